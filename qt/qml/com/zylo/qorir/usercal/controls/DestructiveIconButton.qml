import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// An unload or remove button: icon glyphs side by side on a dark
// background that turns to the destructive colour, with black glyphs, while
// hovered. Its text is the tool tip.
Button {
    id: destructiveButton

    property var glyphs: ["\uf00d"]
    property int glyphPixelSize: 16
    property int backgroundRadius: 0

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 2
            Repeater {
                model: destructiveButton.glyphs
                Text {
                    required property string modelData
                    text: modelData
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: destructiveButton.glyphPixelSize
                    color: destructiveButton.hovered ? "black" : "white"
                }
            }
        }
    }
    background: Rectangle {
        radius: destructiveButton.backgroundRadius
        color: destructiveButton.down ? "#2F2F37"
               : destructiveButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
    }

    ToolTip.visible: hovered && text.length > 0
    ToolTip.delay: 400
    ToolTip.text: text
}
