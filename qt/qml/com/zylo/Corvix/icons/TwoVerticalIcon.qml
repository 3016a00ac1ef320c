import QtQuick

// Two frames side by side; the gap is cut from the left one.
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
