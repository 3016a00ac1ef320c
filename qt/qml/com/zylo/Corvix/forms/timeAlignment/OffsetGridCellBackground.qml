import QtQuick

// Behind a value cell of the time offsets grid.
Rectangle {
    anchors.fill: parent
    color: "black"
}
