import QtQuick

// Three bars of different lengths starting at one left edge: data lined up
// from the start of each file.
Rectangle {
    id: icon

    property int containingRectWidth: 46
    property int containingRectHeight: 32
    property int barsWidth: 24
    property int barsHeight: 5
    property int rectLeftMargin: 8
    property color iconColor: "#ffffff"

    width: containingRectWidth
    height: containingRectHeight
    color: "transparent"
    border.width: 0

    Rectangle {
        id: topBar
        objectName: "topBar"
        anchors.left: parent.left
        anchors.leftMargin: icon.rectLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -(icon.barsHeight + 1)
        width: icon.barsWidth + 2
        height: icon.barsHeight
        radius: 4
        border.width: 0
        color: icon.iconColor
    }
    Rectangle {
        id: middleBar
        objectName: "middleBar"
        anchors.left: parent.left
        anchors.leftMargin: icon.rectLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        width: icon.barsWidth - 6
        height: icon.barsHeight
        radius: 4
        border.width: 0
        color: icon.iconColor
    }
    Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        anchors.left: parent.left
        anchors.leftMargin: icon.rectLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: icon.barsHeight + 1
        width: icon.barsWidth + 10
        height: icon.barsHeight
        radius: 4
        border.width: 0
        color: icon.iconColor
    }
}
