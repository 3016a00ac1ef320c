import QtQuick
import com.zylo.qorui

// The handle of a vertical slider: a bar with a wedge pointing left, both
// in one colour that follows the pressed and hovered state the embedding
// slider sets.
Rectangle {
    id: verticalPointingLeftSliderHandle

    property bool hovered: false
    property bool pressed: false
    property color sliderColor: pressed ? ZyloColors.zyloAccentBlue : hovered ? "#F6F6F5" : "#D2D2D1"

    implicitWidth: 24
    implicitHeight: 24
    color: "transparent"

    onSliderColorChanged: leftArrowCanvas.requestPaint()

    Rectangle {
        objectName: "sliderBar"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: 0.13 * parent.width
        width: 0.70 * parent.width
        color: verticalPointingLeftSliderHandle.sliderColor
        radius: 2
    }

    Canvas {
        id: leftArrowCanvas
        objectName: "leftArrowCanvas"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: -0.13 * parent.width
        width: 0.45 * parent.width

        onPaint: {
            const context = getContext("2d")
            context.reset()
            const middle = verticalPointingLeftSliderHandle.height / 2
            context.fillStyle = verticalPointingLeftSliderHandle.sliderColor
            context.beginPath()
            context.moveTo(width, 0)
            context.lineTo(0, middle - 1)
            context.lineTo(0, middle + 1)
            context.lineTo(width, height)
            context.closePath()
            context.fill()
        }
    }
}
