import QtQuick

// A bowl under the item's top from its right end back to its left end,
// with its head pointing up at the left end, in `color`. Users make the
// item as large as its designed size.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 50
    property int designedHeight: 50
    property int arrowHeadSize: 20

    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = designedWidth
        const h = designedHeight
        ctx.fillStyle = arrow.color
        ctx.beginPath()
        ctx.moveTo(0, 6)
        ctx.lineTo(0, arrowHeadSize + 6)
        ctx.lineTo(arrowHeadSize, 6)
        ctx.closePath()
        ctx.fill()
        ctx.strokeStyle = arrow.color
        ctx.lineWidth = 5
        ctx.beginPath()
        ctx.moveTo(w + 5, 0)
        ctx.bezierCurveTo(w, h - 4, 0, h - 4, -5, 0)
        ctx.stroke()
    }
}
