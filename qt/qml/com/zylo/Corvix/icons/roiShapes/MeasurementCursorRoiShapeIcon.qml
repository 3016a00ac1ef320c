import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// A small square outline of odd side with four 1-pixel arms against the
// middles of its sides; the odd side puts each arm on a whole pixel.
Item {
    id: icon
    property color iconColor: "white"
    property double reductionFactor: 0.25
    property double sizeMultiplier: 1
    property int squareSideLength: height * sizeMultiplier * reductionFactor
    property int tyneLength: squareSideLength / 2

    anchors.fill: parent
    anchors.margins: 0

    Component.onCompleted: {
        if (squareSideLength > height) {
            SizeCheck.report("MeasurementCursorRoiShapeIcon", sizeMultiplier, true)
            squareSideLength = height * reductionFactor
        }
    }

    Rectangle {
        id: spotCenterRectangle
        objectName: "spotCenterRectangle"
        anchors.centerIn: parent
        anchors.margins: 0
        width: icon.squareSideLength % 2 === 1 ? icon.squareSideLength : icon.squareSideLength + 1
        height: width
        color: "transparent"
        border.width: 2
        border.color: icon.iconColor
    }
    Rectangle {
        objectName: "topArm"
        anchors.bottom: spotCenterRectangle.top
        anchors.horizontalCenter: spotCenterRectangle.horizontalCenter
        anchors.margins: 0
        width: 1
        height: icon.tyneLength
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "bottomArm"
        anchors.top: spotCenterRectangle.bottom
        anchors.horizontalCenter: spotCenterRectangle.horizontalCenter
        anchors.margins: 0
        width: 1
        height: icon.tyneLength
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "leftArm"
        anchors.right: spotCenterRectangle.left
        anchors.verticalCenter: spotCenterRectangle.verticalCenter
        anchors.margins: 0
        width: icon.tyneLength
        height: 1
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "rightArm"
        anchors.left: spotCenterRectangle.right
        anchors.verticalCenter: spotCenterRectangle.verticalCenter
        anchors.margins: 0
        width: icon.tyneLength
        height: 1
        color: icon.iconColor
        border.width: 0
    }
}
