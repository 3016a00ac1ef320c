import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// A bar 2.5 wide and rectangleHeight long, centred, turned 45 degrees
// about a point a pixel left of its centre line: it rises to the right.
Item {
    id: icon
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 0.6
    property int rectangleHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0

    anchors.fill: parent
    anchors.margins: 0

    Component.onCompleted: {
        if (SizeCheck.tooHigh("LineRoiShapeIcon", sizeMultiplier, reductionFactor, height, true))
            rectangleHeight = height * reductionFactor
    }

    Rectangle {
        id: lineButtonRectangle
        objectName: "lineButtonRectangle"
        anchors.centerIn: parent
        width: 2.5
        height: icon.rectangleHeight
        color: icon.iconColor
        border.width: 0
        transform: Rotation {
            objectName: "lineRotation"
            angle: 45
            origin.x: lineButtonRectangle.width / 2 - 1
            origin.y: lineButtonRectangle.height / 2
        }
    }
}
