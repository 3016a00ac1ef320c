import QtQuick

// Three bars of different lengths starting at one left edge: data lined up
// from the start of each file.
Rectangle {
    id: alignByRelativeTimeIcon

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
        objectName: "topBar"
        anchors.left: parent.left
        anchors.leftMargin: alignByRelativeTimeIcon.rectLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -(alignByRelativeTimeIcon.barsHeight + 1)
        width: alignByRelativeTimeIcon.barsWidth + 2
        height: alignByRelativeTimeIcon.barsHeight
        radius: 4
        color: alignByRelativeTimeIcon.iconColor
    }
    Rectangle {
        objectName: "middleBar"
        anchors.left: parent.left
        anchors.leftMargin: alignByRelativeTimeIcon.rectLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        width: alignByRelativeTimeIcon.barsWidth - 6
        height: alignByRelativeTimeIcon.barsHeight
        radius: 4
        color: alignByRelativeTimeIcon.iconColor
    }
    Rectangle {
        objectName: "bottomBar"
        anchors.left: parent.left
        anchors.leftMargin: alignByRelativeTimeIcon.rectLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: alignByRelativeTimeIcon.barsHeight + 1
        width: alignByRelativeTimeIcon.barsWidth + 10
        height: alignByRelativeTimeIcon.barsHeight
        radius: 4
        color: alignByRelativeTimeIcon.iconColor
    }
}
