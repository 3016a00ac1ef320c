import QtQuick

// Two frames stacked in the left half, one over the right half. The left
// pair gives up the column gap, its upper frame the row gap.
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

    Item {
        id: leftColumn
        anchors.left: icon.left
        anchors.right: icon.horizontalCenter
        anchors.top: icon.top
        anchors.bottom: icon.bottom
        anchors.rightMargin: icon.marginsBetweenRectangles
        Rectangle {
            anchors.left: leftColumn.left
            anchors.right: leftColumn.right
            anchors.top: leftColumn.top
            anchors.bottom: leftColumn.verticalCenter
            anchors.bottomMargin: icon.marginsBetweenRectangles
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
        Rectangle {
            anchors.left: leftColumn.left
            anchors.right: leftColumn.right
            anchors.top: leftColumn.verticalCenter
            anchors.bottom: leftColumn.bottom
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
    }

    Rectangle {
        anchors.left: icon.horizontalCenter
        anchors.right: icon.right
        anchors.top: icon.top
        anchors.bottom: icon.bottom
        color: icon.interiorColor
        border.color: icon.borderColor
        border.width: icon.frameBorderWidth
    }
}
