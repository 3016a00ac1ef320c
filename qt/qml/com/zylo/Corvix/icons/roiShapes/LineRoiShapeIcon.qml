import QtQuick

// A diagonal bar.
Item {
    property color iconColor: "white"
    property real sizeMultiplier: 1
    anchors.fill: parent
    Rectangle {
        anchors.centerIn: parent
        width: 2.5
        height: parent.height * 0.6 * parent.sizeMultiplier
        rotation: 45
        antialiasing: true
        color: parent.iconColor
    }
}
