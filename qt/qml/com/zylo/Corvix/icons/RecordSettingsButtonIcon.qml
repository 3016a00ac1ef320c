import QtQuick
import com.zylo.Corvix
import com.zylo.qorui

// The record settings button's drawing: a cog with a small red dot, or a
// lock while the settings may not be changed. It darkens itself while
// locked or disabled, so its button need not fade it.
Item {
    id: recordSettingsButtonIcon

    property bool settingsDialogVisible: false
    property int primaryButtonFontAwesomePixelSize: 22
    property int circleDiameter: 11
    property bool settingsLocked: false

    readonly property bool dimmed: settingsLocked || !enabled

    anchors.fill: parent

    Text {
        objectName: "recordSettingsGlyph"
        anchors.fill: parent
        text: recordSettingsButtonIcon.settingsLocked ? "\uf023" : "\uf013"
        textFormat: Text.PlainText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: recordSettingsButtonIcon.primaryButtonFontAwesomePixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: recordSettingsButtonIcon.settingsDialogVisible
               ? ZyloColors.zyloAccentBlue
               : recordSettingsButtonIcon.dimmed ? Qt.darker(ZyloColors.cameraBarForegroundColor, 2.5)
                                                 : ZyloColors.cameraBarForegroundColor
    }
    Text {
        objectName: "recordSettingsDot"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        text: "\uf111"
        textFormat: Text.PlainText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 11
        color: recordSettingsButtonIcon.dimmed ? Qt.darker("red", 2) : "red"
    }
}
