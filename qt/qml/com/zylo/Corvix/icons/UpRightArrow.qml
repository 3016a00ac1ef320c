import QtQuick

// An arrow from the lower left to the upper right corner, filled in
// `color`: a right-angled head in the top right corner and a rod
// `linePseudoWidth` thick along each axis.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 30
    property int designedHeight: 30
    property int arrowHeadSize: 15
    property int linePseudoWidth: 3

    function paintArrow(colorToPaint) {
        const ctx = getContext("2d")
        const w = designedWidth, h = designedHeight, a = arrowHeadSize, p = linePseudoWidth
        ctx.reset()
        ctx.fillStyle = colorToPaint
        ctx.beginPath()
        ctx.moveTo(w - a, 0)
        ctx.lineTo(w, 0)
        ctx.lineTo(w, a)
        ctx.closePath()
        ctx.fill()
        ctx.beginPath()
        ctx.moveTo(0, h - p)
        ctx.lineTo(p, h)
        ctx.lineTo(w, p)
        ctx.lineTo(w - p, 0)
        ctx.closePath()
        ctx.fill()
    }

    onColorChanged: requestPaint()
    onPaint: paintArrow(color)
}
