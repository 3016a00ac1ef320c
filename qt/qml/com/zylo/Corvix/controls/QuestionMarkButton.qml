import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.qorui

// A small square help button, a question mark in a circle with no fill at
// rest; its owner handles the click (as a rule, an information dialog
// about the setting beside it).
Button {
    id: control

    property int designedWidth: 32
    property int designedHeight: 32

    Layout.preferredWidth: designedWidth
    Layout.preferredHeight: designedHeight
    font.family: ZyloFonts.fontAwesome.name
    font.pixelSize: 22
    text: "\uf059"

    background: Rectangle {
        radius: control.rounded ? 4 : 0
        border.width: control.visualFocus ? 1 : 0
        border.color: "#1780EC"
        color: !control.hoverOnly && (control.pressed || (control.hovered && control.highlighted))
               ? control.backgroundPressedEtcColor
               : control.hovered ? control.backgroundHoveredColor
               : control.highlighted ? control.backgroundHighlightedColor
               : control.flat ? control.backgroundFlatColor
               : "transparent"
    }
}
