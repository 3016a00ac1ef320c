import QtQuick

// A right-pointing arrow filled in `color`: a head of `arrowHeadSize` at the
// right end of a rod. Users make the item as large as its designed size.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 50
    property int designedHeight: 18
    property int arrowHeadSize: 15

    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.fillStyle = arrow.color
        const w = designedWidth
        ctx.beginPath()
        ctx.moveTo(w - arrowHeadSize, 0)
        ctx.lineTo(w, 9)
        ctx.lineTo(w, 10)
        ctx.lineTo(w - arrowHeadSize, 18)
        ctx.closePath()
        ctx.fill()
        ctx.fillRect(0, 7, w - 5, 5)
    }
}
