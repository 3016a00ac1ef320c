import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A button that shows only an icon glyph; its text is the tool tip.
Button {
    id: faIconButton

    property string faIconText: "\uf14b"
    property int faIconPixelSize: 22
    property color faIconColor: highlighted ? ZyloColors.zyloAccentBlue : "white"
    property int iconDownBy: 0

    contentItem: Text {
        topPadding: faIconButton.iconDownBy
        text: faIconButton.faIconText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: faIconButton.faIconPixelSize
        color: faIconButton.faIconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    ToolTip.visible: hovered && text.length > 0
    ToolTip.delay: 500
    ToolTip.text: text
}
