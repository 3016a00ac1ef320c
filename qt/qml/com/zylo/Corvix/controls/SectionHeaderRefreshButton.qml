import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The refresh button of a collapsible section header: a square at the
// header's top right with the refresh glyph, black, blue while hovered and
// black again while held down. The header gives its size, its outline and
// its tool tip (in the header's own words).
Button {
    id: refreshButton

    required property int size
    required property color outlineColor
    property string toolTipText: ""

    width: size
    height: size
    padding: 0
    font.family: ZyloFonts.fontAwesome.name
    font.pixelSize: 22
    text: "\uf021"
    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: toolTipText

    background: Rectangle {
        objectName: "refreshButtonBackground"
        width: refreshButton.size
        radius: 6
        border.width: 1
        border.color: refreshButton.hovered ? "white" : refreshButton.outlineColor
        color: refreshButton.pressed ? "black" : refreshButton.hovered ? ZyloColors.zyloAccentBlue : "black"
    }
}
