import QtQuick

// Two frames side by side in the upper half, one across the lower half.
// The lower frame gives up the row gap, the upper-left frame the column gap.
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
        id: upperRow
        anchors.left: icon.left
        anchors.right: icon.right
        anchors.top: icon.top
        anchors.bottom: icon.verticalCenter
        Rectangle {
            anchors.left: upperRow.left
            anchors.right: upperRow.horizontalCenter
            anchors.top: upperRow.top
            anchors.bottom: upperRow.bottom
            anchors.rightMargin: icon.marginsBetweenRectangles
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
        Rectangle {
            anchors.left: upperRow.horizontalCenter
            anchors.right: upperRow.right
            anchors.top: upperRow.top
            anchors.bottom: upperRow.bottom
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
    }

    Rectangle {
        anchors.left: icon.left
        anchors.right: icon.right
        anchors.top: icon.verticalCenter
        anchors.bottom: icon.bottom
        anchors.topMargin: icon.marginsBetweenRectangles
        color: icon.interiorColor
        border.color: icon.borderColor
        border.width: icon.frameBorderWidth
    }
}
