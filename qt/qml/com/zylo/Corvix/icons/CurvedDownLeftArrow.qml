import QtQuick

// The loop's lower half: a dip from the upper right to the upper left, its
// head at the upper left, in `color`. The rod starts and ends outside the
// canvas, so the edges cut its ends square.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 50
    property int designedHeight: 50
    property int arrowHeadSize: 20

    function paintArrow(colorToPaint) {
        const ctx = getContext("2d")
        const w = designedWidth, h = designedHeight, a = arrowHeadSize
        ctx.reset()
        ctx.fillStyle = colorToPaint
        ctx.beginPath()
        ctx.moveTo(0, 6)
        ctx.lineTo(0, a + 6)
        ctx.lineTo(a, 6)
        ctx.lineTo(0, 6)
        ctx.fill()
        ctx.beginPath()
        ctx.lineWidth = 5
        ctx.strokeStyle = colorToPaint
        ctx.moveTo(w + 5, 0)
        ctx.bezierCurveTo(w, h - 4, 0, h - 4, -5, 0)
        ctx.stroke()
    }

    onColorChanged: requestPaint()
    onPaint: paintArrow(color)
}
