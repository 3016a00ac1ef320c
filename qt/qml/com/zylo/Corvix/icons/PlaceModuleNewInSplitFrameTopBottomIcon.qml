import QtQuick
import com.zylo.qorui

// A frame split into an upper and a lower half; the flagged half holds the
// glyph of the module that goes there.
Item {
    id: icon

    property string moduleKindIcon: ""
    property bool showModuleKindIconOnTop: false
    property bool showModuleKindIconOnBottom: false
    property color fgColor: "white"
    property color bgColor: "black"

    implicitWidth: 82
    implicitHeight: 62

    Component.onCompleted: {
        if (!showModuleKindIconOnTop && !showModuleKindIconOnBottom)
            showModuleKindIconOnTop = true
        else if (showModuleKindIconOnTop && showModuleKindIconOnBottom)
            showModuleKindIconOnBottom = false
    }

    Column {
        id: halves
        anchors.fill: parent
        anchors.margins: 4
        spacing: 3
        Repeater {
            model: [icon.showModuleKindIconOnTop, icon.showModuleKindIconOnBottom]
            Rectangle {
                required property var modelData
                width: halves.width
                height: (halves.height - halves.spacing) / 2
                color: modelData ? icon.fgColor : Qt.darker(icon.fgColor, 1.3)
                Text {
                    anchors.centerIn: parent
                    visible: parent.modelData
                    text: icon.moduleKindIcon
                    textFormat: Text.PlainText
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: Math.min(24, parent.height * 0.6)
                    color: icon.bgColor
                }
            }
        }
    }
}
