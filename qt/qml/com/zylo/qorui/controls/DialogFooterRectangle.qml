import QtQuick

// The footer strip of a dialog with rounded corners.
Rectangle {
    implicitHeight: 44
    color: "#22222b"
    radius: 8

    // Square top corners: only the bottom ones are rounded.
    Rectangle {
        width: parent.width
        height: parent.radius
        color: parent.color
    }
}
