import QtQuick
import com.zylo.qorui

// A down arrow over a bar: to the bottom.
Item {
    property color iconColor: "white"

    width: 32
    height: 32

    Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -1
        text: "\uf063"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        color: parent.iconColor
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - 4 - height
        width: 26
        height: 4
        radius: 2
        color: parent.iconColor
    }
}
