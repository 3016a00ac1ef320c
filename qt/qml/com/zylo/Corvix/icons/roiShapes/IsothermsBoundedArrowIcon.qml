import QtQuick
import com.zylo.qorui

// An arrow over a bar (values above a minimum) or under one (values below a
// maximum).
Rectangle {
    id: icon
    property color iconColor: "#ffffff"
    property int arrowSize: 22
    property int containingRectWidth: 26
    property bool showMinimumAndUpArrow: false
    property bool showMaximumAndDownArrow: false
    width: 32
    height: 32
    color: "transparent"
    Text {
        visible: icon.showMinimumAndUpArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -3
        text: "\uf062"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.arrowSize
        color: icon.iconColor
    }
    Rectangle {
        visible: icon.showMinimumAndUpArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 3
        width: icon.containingRectWidth
        height: 4
        radius: 2
        color: icon.iconColor
    }
    Text {
        visible: icon.showMaximumAndDownArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 3
        text: "\uf063"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.arrowSize
        color: icon.iconColor
    }
    Rectangle {
        visible: icon.showMaximumAndDownArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 3
        width: icon.containingRectWidth
        height: 4
        radius: 2
        color: icon.iconColor
    }
}
