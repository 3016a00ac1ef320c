import QtQuick

// A plus sign of four arms, lineThickness thick and tyneLength x
// sizeMultiplier long, around an empty lineThickness square in the middle
// of whatever area the icon fills. Its size does not follow the parent.
Item {
    id: icon
    property color iconColor: "white"
    property double sizeMultiplier: 1.0
    property int lineThickness: 4
    property int tyneLength: 6

    anchors.fill: parent
    anchors.margins: 0

    // A cross taller than the icon goes back to the default arm length; it
    // logs nothing and leaves the multiplier alone.
    Component.onCompleted: {
        if ((tyneLength * sizeMultiplier) * 2 + lineThickness > height)
            tyneLength = 6
    }

    Rectangle {
        id: spotCenterRectangle
        objectName: "spotCenterRectangle"
        anchors.centerIn: parent
        anchors.margins: 0
        width: icon.lineThickness
        height: icon.lineThickness
        color: "transparent"
        border.width: 0
    }
    Rectangle {
        objectName: "topArm"
        anchors.bottom: spotCenterRectangle.top
        anchors.horizontalCenter: spotCenterRectangle.horizontalCenter
        anchors.margins: 0
        width: icon.lineThickness
        height: icon.tyneLength * icon.sizeMultiplier
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "bottomArm"
        anchors.top: spotCenterRectangle.bottom
        anchors.horizontalCenter: spotCenterRectangle.horizontalCenter
        anchors.margins: 0
        width: icon.lineThickness
        height: icon.tyneLength * icon.sizeMultiplier
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "leftArm"
        anchors.right: spotCenterRectangle.left
        anchors.verticalCenter: spotCenterRectangle.verticalCenter
        anchors.margins: 0
        width: icon.tyneLength * icon.sizeMultiplier
        height: icon.lineThickness
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "rightArm"
        anchors.left: spotCenterRectangle.right
        anchors.verticalCenter: spotCenterRectangle.verticalCenter
        anchors.margins: 0
        width: icon.tyneLength * icon.sizeMultiplier
        height: icon.lineThickness
        color: icon.iconColor
        border.width: 0
    }
}
