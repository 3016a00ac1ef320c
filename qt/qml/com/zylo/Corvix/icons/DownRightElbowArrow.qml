import QtQuick

// An arrow that goes down from the top left, turns right and ends in a
// head pointing right, in `color`.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 32
    property int designedHeight: 30
    property int arrowHeadSize: 20

    function paintArrow(colorToPaint) {
        const ctx = getContext("2d")
        const w = designedWidth, h = designedHeight, a = arrowHeadSize
        ctx.reset()
        ctx.fillStyle = colorToPaint
        ctx.beginPath()
        ctx.moveTo(w - a + 5, h - a)
        ctx.lineTo(w, h - a / 2)
        ctx.lineTo(w - a + 5, h)
        ctx.lineTo(w - a + 5, h - a)
        ctx.closePath()
        ctx.fill()
        ctx.beginPath()
        ctx.lineWidth = 5
        ctx.strokeStyle = colorToPaint
        ctx.moveTo(5, 0)
        ctx.lineTo(5, h - a / 2)
        ctx.lineTo(w - 5, h - a / 2)
        ctx.stroke()
    }

    onColorChanged: requestPaint()
    onPaint: paintArrow(color)
}
