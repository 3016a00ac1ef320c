import QtQuick

// Four frames in two rows of two. The top row gives up the row gap, each
// left frame the column gap.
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
        id: topRow
        anchors.left: icon.left
        anchors.right: icon.right
        anchors.top: icon.top
        anchors.bottom: icon.verticalCenter
        anchors.bottomMargin: icon.marginsBetweenRectangles
        Rectangle {
            anchors.left: topRow.left
            anchors.right: topRow.horizontalCenter
            anchors.top: topRow.top
            anchors.bottom: topRow.bottom
            anchors.rightMargin: icon.marginsBetweenRectangles
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
        Rectangle {
            anchors.left: topRow.horizontalCenter
            anchors.right: topRow.right
            anchors.top: topRow.top
            anchors.bottom: topRow.bottom
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
    }

    Item {
        id: bottomRow
        anchors.left: icon.left
        anchors.right: icon.right
        anchors.top: icon.verticalCenter
        anchors.bottom: icon.bottom
        Rectangle {
            anchors.left: bottomRow.left
            anchors.right: bottomRow.horizontalCenter
            anchors.top: bottomRow.top
            anchors.bottom: bottomRow.bottom
            anchors.rightMargin: icon.marginsBetweenRectangles
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
        Rectangle {
            anchors.left: bottomRow.horizontalCenter
            anchors.right: bottomRow.right
            anchors.top: bottomRow.top
            anchors.bottom: bottomRow.bottom
            color: icon.interiorColor
            border.color: icon.borderColor
            border.width: icon.frameBorderWidth
        }
    }
}
