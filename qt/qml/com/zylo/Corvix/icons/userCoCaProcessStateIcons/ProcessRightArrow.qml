import QtQuick
import "../RightArrowShape.js" as RightArrowShape

// The arrow between two steps of a process bar: white until the step before
// it is done, green after. Its band lies level with the steps' glyph row.
Rectangle {
    id: icon

    property int designedWidth: 80
    property int designedHeight: 100
    property int iconHeight: 35
    property bool done: false

    function getIconColor() {
        return done ? "green" : "white"
    }

    width: designedWidth
    height: designedHeight
    color: "transparent"
    border.width: 0

    onVisibleChanged: arrow.requestPaint()
    onDesignedWidthChanged: arrow.requestPaint()
    onDesignedHeightChanged: arrow.requestPaint()

    Canvas {
        id: arrow
        objectName: "arrow"

        property color color: icon.getIconColor()
        property int designedWidth: icon.width
        property int arrowHeadSize: 15
        // How many times the arrow has been drawn; for the tests.
        property int paintCount: 0

        function paintArrow(colorToPaint) {
            RightArrowShape.paint(getContext("2d"), designedWidth, arrowHeadSize, colorToPaint)
            ++paintCount
        }

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        height: icon.iconHeight
        width: designedWidth

        onColorChanged: requestPaint()
        onPaint: paintArrow(color)
    }
}
