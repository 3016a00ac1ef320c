import QtQuick
import com.zylo.qorui

// A right arrow against a bar: the upper bound.
Item {
    property color iconColor: "white"

    width: 32
    height: 32

    Text {
        anchors.centerIn: parent
        text: "\uf061"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        color: parent.iconColor
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: parent.width - 2 - width
        width: 4
        height: 24
        radius: 2
        color: parent.iconColor
    }
}
