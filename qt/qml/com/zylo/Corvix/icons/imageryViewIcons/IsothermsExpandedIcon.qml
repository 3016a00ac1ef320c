import QtQuick
import com.zylo.ZyloStyle

// Two rounded bars 4 rows apart about the middle, the upper one hanging
// from the left margin, the lower one from the right margin.
Rectangle {
    id: icon

    property color iconColor: "#ffffff"
    property double tinyIsoRadius: 3
    property int tinyIsoWidth: 20
    property int tinyIsoHeight: 6
    property int sideMargin: 4

    width: 24
    height: 26
    color: "transparent"
    border.width: 0

    Rectangle {
        objectName: "upperBar"
        anchors.left: parent.left
        anchors.leftMargin: parent.sideMargin
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: 2
        width: icon.tinyIsoWidth
        height: icon.tinyIsoHeight
        radius: icon.tinyIsoRadius
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "lowerBar"
        anchors.right: parent.right
        anchors.rightMargin: parent.sideMargin
        anchors.top: parent.verticalCenter
        anchors.topMargin: 2
        width: icon.tinyIsoWidth
        height: icon.tinyIsoHeight
        radius: icon.tinyIsoRadius
        color: icon.iconColor
        border.width: 0
    }
}
