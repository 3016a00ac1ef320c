import QtQuick

// An arch from the lower left over to the lower right, its head at the
// right end tilted 45 degrees, in `color`. The rod starts and ends outside
// the canvas, so the edges cut its ends square.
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
        ctx.moveTo(w, h - a - 10)
        ctx.lineTo(w, h - 10)
        ctx.lineTo(w - a, h - 10)
        ctx.lineTo(w, h - a - 10)
        ctx.closePath()
        ctx.fill()
        ctx.beginPath()
        ctx.lineWidth = 5
        ctx.strokeStyle = colorToPaint
        ctx.moveTo(-5, h - 4)
        ctx.bezierCurveTo(0, 0, w, 0, w + 5, h - 4)
        ctx.stroke()
    }

    onColorChanged: requestPaint()
    onPaint: paintArrow(color)
}
