import QtQuick

// Segmentation: two short vertical bars in the middle with a filled
// triangle pointing at them from each side, on a square canvas as wide as
// the icon.
Rectangle {
    id: icon

    property color iconColor: "#ffffff"

    width: 24
    height: 26
    color: "transparent"
    border.width: 0

    onIconColorChanged: iconCanvas.requestPaint()

    Canvas {
        id: iconCanvas
        objectName: "iconCanvas"
        anchors.centerIn: parent
        anchors.margins: 0
        width: parent.width
        height: parent.width
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width
            const h = height
            const a = w / 3 + 3
            const b = w * 2 / 3 - 3
            const top = h / 3 - 1
            const bottom = h * 2 / 3 + 2
            const mid = h / 2
            ctx.strokeStyle = icon.iconColor
            ctx.fillStyle = icon.iconColor

            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.moveTo(a, 3)
            ctx.lineTo(a, h - 3)
            ctx.stroke()

            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.moveTo(b, 3)
            ctx.lineTo(b, h - 3)
            ctx.stroke()

            ctx.beginPath()
            ctx.moveTo(2, top)
            ctx.lineTo(2, bottom)
            ctx.lineTo(a, mid)
            ctx.closePath()
            ctx.fill()

            ctx.beginPath()
            ctx.moveTo(w - 2, top)
            ctx.lineTo(w - 2, bottom)
            ctx.lineTo(b, mid)
            ctx.closePath()
            ctx.fill()
        }
    }
}
