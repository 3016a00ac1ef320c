import QtQuick

// Crosshair lines with a small ring at the centre.
Item {
    id: icon
    property color iconColor: "white"
    property real sizeMultiplier: 1
    readonly property real side: height * 0.7 * sizeMultiplier
    anchors.fill: parent
    Rectangle {
        anchors.centerIn: parent
        width: 2
        height: icon.side
        color: icon.iconColor
    }
    Rectangle {
        anchors.centerIn: parent
        width: icon.side
        height: 2
        color: icon.iconColor
    }
    Rectangle {
        anchors.centerIn: parent
        width: 8
        height: 8
        radius: 4
        color: "black"
        border.width: 1
        border.color: icon.iconColor
    }
}
