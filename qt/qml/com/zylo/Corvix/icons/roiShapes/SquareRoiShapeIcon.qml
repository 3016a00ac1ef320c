import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// A square outline, 2 pixels thick, of side squareHeight, centred.
Item {
    id: icon
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 0.5
    property int squareHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0

    anchors.fill: parent
    anchors.margins: 0

    Component.onCompleted: {
        if (SizeCheck.tooHigh("SquareRoiShapeIcon", sizeMultiplier, reductionFactor, height, true))
            squareHeight = height * reductionFactor
    }

    Rectangle {
        id: rectangleRectangle
        objectName: "rectangleRectangle"
        anchors.centerIn: parent
        anchors.margins: 0
        width: icon.squareHeight
        height: icon.squareHeight
        color: "transparent"
        border.width: 2
        border.color: icon.iconColor
    }
}
