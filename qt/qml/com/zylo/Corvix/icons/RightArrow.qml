import QtQuick
import "RightArrowShape.js" as RightArrowShape

// A right-pointing arrow filled in `color`. The placing view binds the
// canvas's size to the design size, so a new design size repaints through
// the resize.
Canvas {
    id: arrow

    property color color: "white"
    property int designedWidth: 50
    property int designedHeight: 18
    property int arrowHeadSize: 15

    function paintArrow(colorToPaint) {
        RightArrowShape.paint(getContext("2d"), designedWidth, arrowHeadSize, colorToPaint)
    }

    onColorChanged: requestPaint()
    onPaint: paintArrow(color)
}
