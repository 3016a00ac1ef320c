import QtQuick

// One frame over the left half, two stacked to its right. The gaps are
// cut from the frame before each centre line.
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
        anchors.right: icon.horizontalCenter
        anchors.top: icon.top
        anchors.bottom: icon.bottom
        anchors.rightMargin: icon.marginsBetweenRectangles
        color: icon.interiorColor
        border.color: icon.borderColor
        border.width: icon.frameBorderWidth
    }

    Item {
        id: pairColumn
        anchors.left: icon.horizontalCenter
        anchors.right: icon.right
        anchors.top: icon.top
        anchors.bottom: icon.bottom
        Rectangle {
            anchors.left: pairColumn.left
            anchors.right: pairColumn.right
            anchors.top: pairColumn.top
            anchors.bottom: pairColumn.verticalCenter
            anchors.bottomMargin: icon.marginsBetweenRectangles
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
        Rectangle {
            anchors.left: pairColumn.left
            anchors.right: pairColumn.right
            anchors.top: pairColumn.verticalCenter
            anchors.bottom: pairColumn.bottom
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
    }
}
