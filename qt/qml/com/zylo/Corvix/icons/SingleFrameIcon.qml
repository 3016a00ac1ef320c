import QtQuick

// One frame filling the picture: the root is the frame. The gap between
// frames has nothing to cut here.
Rectangle {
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

    color: interiorColor
    border.color: borderColor
    border.width: frameBorderWidth
}
