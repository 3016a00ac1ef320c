import QtQuick
import com.zylo.ZyloStyle

// Three rounded bars stepping from the top-left to the bottom-right corner,
// with a count badge over the middle while isotherms exist.
Rectangle {
    id: icon

    property int numIsotherms: 0
    property color iconColor: "#ffffff"
    property double tinyIsoRadius: 3
    property int tinyIsoWidth: 16
    property int tinyIsoHeight: 6

    width: 24
    height: 26
    color: "transparent"
    border.width: 0

    Rectangle {
        objectName: "topBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 1
        width: icon.tinyIsoWidth
        height: icon.tinyIsoHeight
        radius: icon.tinyIsoRadius
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "middleBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: icon.tinyIsoWidth
        height: icon.tinyIsoHeight
        radius: icon.tinyIsoRadius
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "bottomBar"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        width: icon.tinyIsoWidth
        height: icon.tinyIsoHeight
        radius: icon.tinyIsoRadius
        color: icon.iconColor
        border.width: 0
    }
    // The count comes from a restored workspace and may be any size: the
    // style's label keeps it plain and elides what the disc cannot hold.
    Label {
        objectName: "countBadge"
        anchors.centerIn: parent
        width: 18
        height: 18
        visible: icon.numIsotherms > 0
        text: icon.numIsotherms
        color: icon.iconColor
        font.pixelSize: 12
        horizontalAlignment: Label.AlignHCenter
        verticalAlignment: Label.AlignVCenter
        background: Rectangle {
            anchors.fill: parent
            color: "black"
            border.width: 1
            border.color: icon.iconColor
            radius: 9
        }
    }
}
