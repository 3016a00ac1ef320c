import QtQuick

// An arch over the item from its lower left to its lower right, with its
// head pointing down at the right end, in `color`. Users make the item as
// large as its designed size.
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
        ctx.moveTo(w, h - arrowHeadSize - 10)
        ctx.lineTo(w, h - 10)
        ctx.lineTo(w - arrowHeadSize, h - 10)
        ctx.closePath()
        ctx.fill()
        ctx.strokeStyle = arrow.color
        ctx.lineWidth = 5
        ctx.beginPath()
        ctx.moveTo(-5, h - 4)
        ctx.bezierCurveTo(0, 0, w, 0, w + 5, h - 4)
        ctx.stroke()
    }
}
