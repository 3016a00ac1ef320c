import QtQuick

// An open zigzag of three segments on a square canvas of side
// rectangleHeight (from the parent's height), centred on the icon. The
// icon takes the size its user gives it and none of its own.
Item {
    id: icon
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 0.6
    property int rectangleHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0

    onIconColorChanged: multiLineCanvas.requestPaint()
    onVisibleChanged: multiLineCanvas.requestPaint()

    Canvas {
        id: multiLineCanvas
        objectName: "multiLineCanvas"
        anchors.centerIn: parent
        anchors.margins: 0
        width: parent.rectangleHeight
        height: parent.rectangleHeight
        Component.onCompleted: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const s = width
            const extraPadding = 2
            const third = (s - 2 * extraPadding) / 3
            const half = (s - 2 * extraPadding) / 2
            ctx.beginPath()
            ctx.moveTo(extraPadding, s - extraPadding)
            ctx.lineTo(extraPadding + third, s - extraPadding - half)
            ctx.lineTo(extraPadding + 2 * third, s - extraPadding)
            ctx.lineTo(s - extraPadding, extraPadding)
            ctx.lineWidth = 2
            ctx.strokeStyle = icon.iconColor
            ctx.stroke()
        }
    }
}
