import QtQuick
import com.zylo.qorui

// One frame holding the glyph of the module placed into it.
Item {
    id: icon

    property string moduleKindIcon: ""
    property color fgColor: "white"
    property color bgColor: "black"

    implicitWidth: 82
    implicitHeight: 62

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        color: icon.fgColor
        Text {
            anchors.centerIn: parent
            text: icon.moduleKindIcon
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: Math.min(26, parent.height * 0.5)
            color: icon.bgColor
        }
    }
}
