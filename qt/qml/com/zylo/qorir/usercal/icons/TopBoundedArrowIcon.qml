import QtQuick
import com.zylo.qorui

// An up arrow under a bar: to the top.
Item {
    property color iconColor: "white"

    width: 32
    height: 32

    Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 1
        text: "\uf062"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        color: parent.iconColor
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        width: 26
        height: 4
        radius: 2
        color: parent.iconColor
    }
}
