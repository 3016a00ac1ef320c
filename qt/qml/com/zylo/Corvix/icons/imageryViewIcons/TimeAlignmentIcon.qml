import QtQuick
import com.zylo.qorui

// The time alignment tool: a full-width bar between two rows of a thin
// block and a wide bar, the upper row flush right, the lower flush left,
// filled in `iconColor`.
Item {
    id: icon

    property int designedWidth: 46
    property int designedHeight: 40
    property color iconColor: ZyloColors.cameraBarForegroundColor

    // The bars, from the icon's size (whole pixels, fractions cut off).
    property int rectHeight: Math.floor(height * 0.2)
    property int rectThinWidth: 3
    property int rectWideWidth: width * 0.44
    property int startRectMidX: 0
    property int startRectMidY: height * 0.5 - rectHeight * 0.5
    property int startRectTopWideX: width - rectWideWidth
    property int startRectTopWideY: startRectMidY - rectHeight - 1
    property int startRectTopThinX: startRectTopWideX - rectThinWidth - 1
    property int startRectTopThinY: startRectTopWideY
    property int startRectBottomWideX: 0
    property int startRectBottomWideY: startRectMidY + rectHeight + 1
    property int startRectBottomThinX: startRectBottomWideX + rectWideWidth + 1
    property int startRectBottomThinY: startRectBottomWideY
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
            ctx.fillStyle = icon.iconColor
            ctx.fillRect(icon.startRectMidX, icon.startRectMidY, width, icon.rectHeight)
            ctx.fillRect(icon.startRectTopThinX, icon.startRectTopThinY, icon.rectThinWidth, icon.rectHeight)
            ctx.fillRect(icon.startRectTopWideX, icon.startRectTopWideY, icon.rectWideWidth, icon.rectHeight)
            ctx.fillRect(icon.startRectBottomThinX, icon.startRectBottomThinY, icon.rectThinWidth, icon.rectHeight)
            ctx.fillRect(icon.startRectBottomWideX, icon.startRectBottomWideY, icon.rectWideWidth, icon.rectHeight)
            ++paintCount
        }
    }
}
