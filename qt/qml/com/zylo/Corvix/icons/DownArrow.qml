import QtQuick

// A downward arrow filled in `color`: a head of `arrowHeadHeight` under a
// rod. Users make the item as large as its designed size.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 24
    property int designedHeight: 40
    property int arrowHeadHeight: 14

    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.fillStyle = arrow.color
        const w = designedWidth
        const h = designedHeight
        ctx.beginPath()
        ctx.moveTo(3, h - arrowHeadHeight)
        ctx.lineTo(w - 3, h - arrowHeadHeight)
        ctx.lineTo(w / 2 + 1, h)
        ctx.lineTo(w / 2 - 1, h)
        ctx.closePath()
        ctx.fill()
        ctx.fillRect(w / 2 - 2, 0, 4, h - 5)
    }
}
