import QtQuick

// A rectangle whose corners are rounded by `radius` except the ones marked
// square; the square corners keep the border. (Rectangle rounds all four
// corners alike.) It has no border unless border.width is set.
Rectangle {
    id: root

    border.width: 0

    property bool squareTopLeft: false
    property bool squareTopRight: false
    property bool squareBottomLeft: false
    property bool squareBottomRight: false

    component SquareCorner: Rectangle {
        id: corner
        property bool atTop
        property bool atLeft
        width: root.radius
        height: root.radius
        x: atLeft ? 0 : root.width - width
        y: atTop ? 0 : root.height - height
        color: root.color
        Rectangle {
            width: parent.width
            height: root.border.width
            y: corner.atTop ? 0 : parent.height - height
            color: root.border.color
        }
        Rectangle {
            width: root.border.width
            height: parent.height
            x: corner.atLeft ? 0 : parent.width - width
            color: root.border.color
        }
    }

    SquareCorner { visible: root.squareTopLeft && root.radius > 0; atTop: true; atLeft: true }
    SquareCorner { visible: root.squareTopRight && root.radius > 0; atTop: true; atLeft: false }
    SquareCorner { visible: root.squareBottomLeft && root.radius > 0; atTop: false; atLeft: true }
    SquareCorner { visible: root.squareBottomRight && root.radius > 0; atTop: false; atLeft: false }
}
