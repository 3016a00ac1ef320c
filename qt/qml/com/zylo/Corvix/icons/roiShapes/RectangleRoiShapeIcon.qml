import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// A rectangle outline rectangleHeight wide and four fifths of that high,
// 2 pixels thick, centred.
Item {
    id: icon
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 0.5
    property int rectangleHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0

    anchors.fill: parent
    anchors.margins: 0

    Component.onCompleted: {
        if (SizeCheck.tooHigh("RectangleRoiShapeIcon", sizeMultiplier, reductionFactor, height, true))
            rectangleHeight = height * reductionFactor
    }

    Rectangle {
        id: rectangleRectangle
        objectName: "rectangleRectangle"
        anchors.centerIn: parent
        width: icon.rectangleHeight
        height: icon.rectangleHeight - icon.rectangleHeight * 0.2
        color: "transparent"
        border.width: 2
        border.color: icon.iconColor
    }
}
