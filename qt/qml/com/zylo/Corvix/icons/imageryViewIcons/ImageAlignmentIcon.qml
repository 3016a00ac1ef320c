import QtQuick
import com.zylo.qorui

// The image alignment tool: two outlined frames of one size that overlap,
// one shifted down and to the left, the other up and to the right of the
// icon's centre, stroked in `iconColor`.
Item {
    id: icon

    property int designedWidth: 46
    property int designedHeight: 40
    property color iconColor: ZyloColors.cameraBarForegroundColor

    // The frames, from the icon's size (whole pixels, fractions cut off).
    property int rectHeight: height * 0.4
    property int rectWidth: width * 0.5
    property int startRectX1: width * 0.5 - rectWidth * 0.75
    property int startRectY1: height * 0.5 - rectHeight * 0.25
    property int startRectX2: width * 0.5 - rectWidth * 0.25
    property int startRectY2: height * 0.5 - rectHeight * 0.75
    // How many times the canvas has been drawn; for the tests.
    readonly property alias paintCount: canvas.paintCount

    width: designedWidth
    height: designedHeight

    onIconColorChanged: canvas.requestPaint()
    onVisibleChanged: canvas.requestPaint()
    Component.onCompleted: canvas.requestPaint()

    Canvas {
        id: canvas
        objectName: "canvas"
        property int paintCount: 0
        anchors.centerIn: parent
        width: icon.width
        height: icon.height

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.beginPath()
            ctx.lineWidth = 2.25
            ctx.strokeStyle = icon.iconColor
            ctx.rect(icon.startRectX1, icon.startRectY1, icon.rectWidth, icon.rectHeight)
            ctx.rect(icon.startRectX2, icon.startRectY2, icon.rectWidth, icon.rectHeight)
            ctx.stroke()
            ++paintCount
        }
    }
}
