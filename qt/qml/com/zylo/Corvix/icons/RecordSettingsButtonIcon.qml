import QtQuick
import com.zylo.qorui

// The record settings button's drawing: a cog with a small red dot, or a
// padlock while the settings may not be changed. Both are plain texts that
// do not fade: the icon shows its disabled look by darker colours alone.
Item {
    id: icon

    property bool settingsDialogVisible: false
    property bool settingsLocked: false
    property int primaryButtonFontAwesomePixelSize: 22
    // Bound by the image view's bar; the drawing does not use it.
    property int circleDiameter: 11

    anchors.fill: parent

    Text {
        id: recordSettingsCogText
        objectName: "recordSettingsCogText"
        z: 0
        anchors.fill: parent
        text: icon.settingsLocked ? "\uf023" : "\uf013"
        textFormat: Text.PlainText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.primaryButtonFontAwesomePixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: getColor()

        function getColor() {
            if (icon.settingsDialogVisible)
                return ZyloColors.zyloAccentBlue
            if (icon.settingsLocked || !icon.enabled)
                return Qt.darker(ZyloColors.cameraBarForegroundColor, 2.5)
            return ZyloColors.cameraBarForegroundColor
        }
    }
    Text {
        id: recordSettingsRedCircleText
        objectName: "recordSettingsRedCircleText"
        z: 1
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        text: "\uf111"
        textFormat: Text.PlainText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 11
        color: icon.settingsLocked || !icon.enabled ? Qt.darker("red", 2) : "red"
    }
}
