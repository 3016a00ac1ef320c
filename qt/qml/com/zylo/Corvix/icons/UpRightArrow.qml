import QtQuick

// An arrow up to the right filled in `color`: a head of `arrowHeadSize` in
// the top right corner at the end of a slanted rod `linePseudoWidth` thick.
// Users make the item as large as its designed size.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 30
    property int designedHeight: 30
    property int linePseudoWidth: 3
    property int arrowHeadSize: 15

    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.fillStyle = arrow.color
        const w = designedWidth
        const h = designedHeight
        ctx.beginPath()
        ctx.moveTo(w - arrowHeadSize, 0)
        ctx.lineTo(w, 0)
        ctx.lineTo(w, arrowHeadSize)
        ctx.closePath()
        ctx.fill()
        ctx.beginPath()
        ctx.moveTo(0, h - linePseudoWidth)
        ctx.lineTo(linePseudoWidth, h)
        ctx.lineTo(w, linePseudoWidth)
        ctx.lineTo(w - linePseudoWidth, 0)
        ctx.closePath()
        ctx.fill()
    }
}
