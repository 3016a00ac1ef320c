import QtQuick

// A downward arrow filled in `color`: a head of `arrowHeadHeight` with a
// 2-pixel flat tip, and a 4-pixel rod that ends inside it. Positions keep
// their halves on an odd width.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 24
    property int designedHeight: 40
    property int arrowHeadHeight: 14

    function paintArrow(colorToPaint) {
        const ctx = getContext("2d")
        const w = designedWidth, h = designedHeight, a = arrowHeadHeight
        ctx.reset()
        ctx.fillStyle = colorToPaint
        ctx.beginPath()
        ctx.moveTo(3, h - a)
        ctx.lineTo(w - 3, h - a)
        ctx.lineTo(w / 2 + 1, h)
        ctx.lineTo(w / 2 - 1, h)
        ctx.closePath()
        ctx.fill()
        ctx.beginPath()
        ctx.moveTo(w / 2 - 2, 0)
        ctx.lineTo(w / 2 + 2, 0)
        ctx.lineTo(w / 2 + 2, h - 5)
        ctx.lineTo(w / 2 - 2, h - 5)
        ctx.closePath()
        ctx.fill()
    }

    onColorChanged: requestPaint()
    onPaint: paintArrow(color)
}
