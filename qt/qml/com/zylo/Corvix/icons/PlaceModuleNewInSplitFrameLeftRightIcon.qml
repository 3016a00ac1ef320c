import QtQuick
import com.zylo.qorui

// A frame split into a left and a right half; the flagged half holds the
// glyph of the module that goes there.
Item {
    id: icon

    property string moduleKindIcon: ""
    property bool showModuleKindIconOnLeft: false
    property bool showModuleKindIconOnRight: false
    property color fgColor: "white"
    property color bgColor: "black"

    implicitWidth: 82
    implicitHeight: 62

    Component.onCompleted: {
        if (!showModuleKindIconOnLeft && !showModuleKindIconOnRight)
            showModuleKindIconOnLeft = true
        else if (showModuleKindIconOnLeft && showModuleKindIconOnRight)
            showModuleKindIconOnRight = false
    }

    Row {
        id: halves
        anchors.fill: parent
        anchors.margins: 4
        spacing: 3
        Repeater {
            model: [icon.showModuleKindIconOnLeft, icon.showModuleKindIconOnRight]
            Rectangle {
                required property var modelData
                width: (halves.width - halves.spacing) / 2
                height: halves.height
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
