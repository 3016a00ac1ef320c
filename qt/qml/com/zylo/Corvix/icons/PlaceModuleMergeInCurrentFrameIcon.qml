import QtQuick
import com.zylo.qorui

// One frame holding the module's glyph twice with an arrow between them:
// the waiting analysis merges into the module shown.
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
        Row {
            anchors.centerIn: parent
            spacing: 3
            Repeater {
                // The glyph, the right arrow, the glyph.
                model: [icon.moduleKindIcon, "\uf061", icon.moduleKindIcon]
                Text {
                    required property var modelData
                    required property int index
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    textFormat: Text.PlainText
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: index === 1 ? 12 : 18
                    color: icon.bgColor
                }
            }
        }
    }
}
