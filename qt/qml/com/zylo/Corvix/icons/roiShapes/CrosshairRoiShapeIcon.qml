import QtQuick

// Two thin crossing bars in a squareHeight square, the horizontal one 2
// pixels shorter at each end, with a black ring over the crossing. No size
// check: a large multiplier overhangs the parent unless the user clips.
Item {
    id: icon
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 0.7
    property int squareHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0

    anchors.fill: parent
    anchors.margins: 0

    Rectangle {
        id: rectangleRectangle
        objectName: "rectangleRectangle"
        anchors.centerIn: parent
        anchors.margins: 0
        width: icon.squareHeight
        height: icon.squareHeight
        color: "transparent"
        border.width: 0

        Rectangle {
            objectName: "verticalBar"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 2
            color: icon.iconColor
            border.width: 0
        }
        Rectangle {
            objectName: "horizontalBar"
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            height: 2
            color: icon.iconColor
            border.width: 0
        }
        Rectangle {
            objectName: "centerRing"
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: "#000000"
            border.width: 1
            border.color: icon.iconColor
        }
    }
}
