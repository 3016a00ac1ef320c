import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.ZyloStyle

// A button of an image view's command bar: one glyph of the icon font,
// accent blue with the selected strip below while its active condition
// holds, a tooltip after 500 ms while hovered and enabled (withheld while
// the popup it opens is shown). The glyph is the style's text, faded with
// the button while disabled; its offsets are the button's own.
Button {
    id: barButton

    required property Item ivModule
    property string glyph: ""
    property string tip: ""
    // What lights the button: its popup shown, its mode in force, or for a
    // one-shot action the button held down.
    property bool active: false
    // The popup the button opens, whose visibility withholds the tooltip.
    property var popup: null
    property int glyphPixelSize: ivModule ? ivModule.primaryButtonFontAwesomePixelSize : 22
    property string glyphFontFamily: ZyloFonts.fontAwesome.name
    property real glyphLeftMargin: 0
    property real glyphRightMargin: 0
    property real glyphTopPadding: 0
    property real glyphBottomPadding: 0
    // Turned by half a turn about (13, 17) of the glyph's text.
    property bool glyphTurned: false
    readonly property alias glyphItem: glyphText

    Layout.preferredWidth: ivModule ? ivModule.primaryButtonWidth : 28
    Layout.fillHeight: true
    padding: 0
    hoverEnabled: true
    ToolTip.text: tip
    ToolTip.delay: 500
    ToolTip.visible: hovered && enabled && tip !== "" && !(popup && popup.visible)

    contentItem: Item {
        Text {
            id: glyphText
            objectName: "barButtonGlyph"
            anchors.fill: parent
            anchors.leftMargin: barButton.glyphLeftMargin
            anchors.rightMargin: barButton.glyphRightMargin
            topPadding: barButton.glyphTopPadding
            bottomPadding: barButton.glyphBottomPadding
            text: barButton.glyph
            font.family: barButton.glyphFontFamily
            font.pixelSize: barButton.glyphPixelSize
            color: barButton.active ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            transform: Rotation {
                origin.x: 13
                origin.y: 17
                angle: barButton.glyphTurned ? 180 : 0
            }
        }
    }
    background: ModeButtonBackgroundRectangle {
        selected: barButton.active
    }
}
