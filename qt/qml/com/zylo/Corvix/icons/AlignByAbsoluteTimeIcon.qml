import QtQuick

// Three bars shifted against each other: data lined up by their absolute
// time stamps.
Rectangle {
    id: alignByAbsoluteTimeIcon

    property int containingRectWidth: 46
    property int containingRectHeight: 32
    property int barsWidth: 24
    property int barsHeight: 5
    property color iconColor: "#ffffff"

    width: containingRectWidth
    height: containingRectHeight
    color: "transparent"
    border.width: 0

    Rectangle {
        objectName: "topBar"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -(alignByAbsoluteTimeIcon.barsHeight + 1)
        width: alignByAbsoluteTimeIcon.barsWidth
        height: alignByAbsoluteTimeIcon.barsHeight
        radius: 4
        color: alignByAbsoluteTimeIcon.iconColor
    }
    Rectangle {
        objectName: "middleBar"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -6
        width: alignByAbsoluteTimeIcon.barsWidth
        height: alignByAbsoluteTimeIcon.barsHeight
        radius: 4
        color: alignByAbsoluteTimeIcon.iconColor
    }
    Rectangle {
        objectName: "bottomBar"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: alignByAbsoluteTimeIcon.barsHeight + 1
        anchors.horizontalCenterOffset: 6
        width: alignByAbsoluteTimeIcon.barsWidth
        height: alignByAbsoluteTimeIcon.barsHeight
        radius: 4
        color: alignByAbsoluteTimeIcon.iconColor
    }
}
