import QtQuick

// One frame across the upper half, two side by side below it. The gaps
// are cut from the frame before each centre line.
Item {
    id: icon

    property int frameBorderWidth: 1
    property int outerMargins: 8
    property int marginsBetweenRectangles: 1
    property color borderColor: "white"
    property color interiorColor: "gray"

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.leftMargin: outerMargins
    anchors.rightMargin: outerMargins
    anchors.topMargin: outerMargins
    anchors.bottomMargin: outerMargins

    Rectangle {
        anchors.left: icon.left
        anchors.right: icon.right
        anchors.top: icon.top
        anchors.bottom: icon.verticalCenter
        anchors.bottomMargin: icon.marginsBetweenRectangles
        color: icon.interiorColor
        border.color: icon.borderColor
        border.width: icon.frameBorderWidth
    }

    Item {
        id: pairRow
        anchors.left: icon.left
        anchors.right: icon.right
        anchors.top: icon.verticalCenter
        anchors.bottom: icon.bottom
        Rectangle {
            anchors.left: pairRow.left
            anchors.right: pairRow.horizontalCenter
            anchors.top: pairRow.top
            anchors.bottom: pairRow.bottom
            anchors.rightMargin: icon.marginsBetweenRectangles
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
        Rectangle {
            anchors.left: pairRow.horizontalCenter
            anchors.right: pairRow.right
            anchors.top: pairRow.top
            anchors.bottom: pairRow.bottom
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
    }
}
