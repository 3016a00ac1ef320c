import QtQuick

// An outlined rectangle, four fifths as high as wide.
Item {
    property color iconColor: "white"
    property real sizeMultiplier: 1
    anchors.fill: parent
    Rectangle {
        anchors.centerIn: parent
        width: Math.round(parent.height * 0.5 * parent.sizeMultiplier)
        height: Math.round(width * 0.8)
        color: "transparent"
        border.width: 2
        border.color: parent.iconColor
    }
}
