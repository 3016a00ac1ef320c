import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorui

// A struck-through eye in place of a label part's show/hide toggle, telling
// the user that the application settings hide that part for every ROI. It
// carries no action: hovering explains it, a click changes nothing.
Button {
    id: button

    property int designedWidth: 32
    property int designedHeight: 32
    //: Small field label telling the user that this part of the ROI label text is made invisible for the whole application
    property string visibilityTurnedOffInAppSettingsTranslatableText: qsTr("For this field, global visibility is turned off in App Settings")

    width: designedWidth
    height: designedHeight
    hoverOnly: true
    text: ""

    ToolTip.visible: hovered || pressed
    ToolTip.delay: 0
    ToolTip.text: visibilityTurnedOffInAppSettingsTranslatableText

    Text {
        objectName: "eyeGlyph"
        anchors.centerIn: parent
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 24
        text: "\uf070"
        color: button.hovered ? ZyloColors.zyloAccentOrange : "black"
    }
}
