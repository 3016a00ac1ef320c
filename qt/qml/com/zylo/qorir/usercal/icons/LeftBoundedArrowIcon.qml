import QtQuick
import com.zylo.qorui

// A left arrow against a bar: the lower bound.
Item {
    property color iconColor: "white"

    width: 32
    height: 32

    Text {
        anchors.centerIn: parent
        text: "\uf060"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        color: parent.iconColor
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 4
        height: 24
        radius: 2
        color: parent.iconColor
    }
}
