import QtQuick

// The footer strip of a window.
Rectangle {
    implicitHeight: 44
    color: "#22222b"
}
