import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Opens the live source's record settings dialog; a lock shows while a
// recording is prepared, armed or running (or the bar is disabled). The
// icon darkens itself, so the button keeps full opacity.
Button {
    id: recordSettingsButton

    required property Item ivModule

    readonly property var record: ivModule && ivModule.documentModel && ivModule.documentModel.isLive
                                  ? ivModule.documentModel["record"] : null

    Layout.preferredWidth: ivModule ? ivModule.primaryButtonWidth : 28
    Layout.fillHeight: true
    padding: 0
    opacity: 1.0
    hoverEnabled: true
    visible: ivModule ? ivModule.safeGetIsLive() : false
    enabled: !!(record && !record.recording && !record.prepared && !record.armed)
    ToolTip.text: qsTr("Record Settings")
    ToolTip.delay: 500
    ToolTip.visible: hovered

    onClicked: {
        if (ivModule.recordSettingsDialog)
            ivModule.recordSettingsDialog.open()
    }

    contentItem: Item {
        function safeGetSettingsDialogVisible() {
            const dialog = recordSettingsButton.ivModule ? recordSettingsButton.ivModule.recordSettingsDialog : null
            return dialog ? dialog.visible : false
        }
        RecordSettingsButtonIcon {
            objectName: "recordSettingsButtonIcon"
            settingsDialogVisible: parent.safeGetSettingsDialogVisible()
            primaryButtonFontAwesomePixelSize: recordSettingsButton.ivModule
                                               ? recordSettingsButton.ivModule.primaryButtonFontAwesomePixelSize : 22
            enabled: recordSettingsButton.enabled
            settingsLocked: !recordSettingsButton.enabled
        }
    }
    background: ModeButtonBackgroundRectangle {
        selected: !!(recordSettingsButton.ivModule && recordSettingsButton.ivModule.recordSettingsDialog
                     && recordSettingsButton.ivModule.recordSettingsDialog.visible)
    }
}
