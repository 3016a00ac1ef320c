import QtQuick

// An arrow that goes down, then turns right into its head, in `color`.
// Users make the item as large as its designed size.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 32
    property int designedHeight: 30
    property int arrowHeadSize: 20

    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = designedWidth
        const h = designedHeight
        ctx.fillStyle = arrow.color
        ctx.beginPath()
        ctx.moveTo(w - arrowHeadSize + 5, h - arrowHeadSize)
        ctx.lineTo(w, h - arrowHeadSize / 2)
        ctx.lineTo(w - arrowHeadSize + 5, h)
        ctx.closePath()
        ctx.fill()
        ctx.strokeStyle = arrow.color
        ctx.lineWidth = 5
        ctx.beginPath()
        ctx.moveTo(5, 0)
        ctx.lineTo(5, h - arrowHeadSize / 2)
        ctx.lineTo(w - 5, h - arrowHeadSize / 2)
        ctx.stroke()
    }
}
