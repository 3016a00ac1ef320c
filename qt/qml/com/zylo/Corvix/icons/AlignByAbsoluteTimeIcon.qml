import QtQuick

// Three bars shifted against each other: data lined up by their absolute
// time stamps.
Rectangle {
    id: icon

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
        id: topBar
        objectName: "topBar"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -(icon.barsHeight + 1)
        width: icon.barsWidth
        height: icon.barsHeight
        radius: 4
        border.width: 0
        color: icon.iconColor
    }
    Rectangle {
        id: middleBar
        objectName: "middleBar"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -6
        width: icon.barsWidth
        height: icon.barsHeight
        radius: 4
        border.width: 0
        color: icon.iconColor
    }
    Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: icon.barsHeight + 1
        anchors.horizontalCenterOffset: 6
        width: icon.barsWidth
        height: icon.barsHeight
        radius: 4
        border.width: 0
        color: icon.iconColor
    }
}
