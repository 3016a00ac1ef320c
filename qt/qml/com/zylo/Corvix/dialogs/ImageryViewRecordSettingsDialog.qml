import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The record settings of a live image view. Least form until the settings
// pages exist (they come with the camera stack): the title names the camera
// as plain text, the recording folder is shown, and only the dialog's own
// button closes it.
Dialog {
    id: recordSettingsDialog

    required property ImageryViewModuleModel imageryViewModuleModel
    required property Backend backend

    readonly property var window: imageryViewModuleModel && imageryViewModuleModel.frame
                                  && imageryViewModuleModel.frame.tab && imageryViewModuleModel.frame.tab.window
                                  ? imageryViewModuleModel.frame.tab.window.windowView : null
    readonly property real windowHeight: window ? window.height : 0
    readonly property var record: imageryViewModuleModel && imageryViewModuleModel.documentModel
                                  ? imageryViewModuleModel.documentModel["record"] : null

    parent: window ? window.Overlay.overlay : null
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 800
    height: windowHeight === 780 ? 780 : windowHeight > 1020 ? 1000 : Math.max(0, windowHeight - 20)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    title: qsTr("Record Settings - %1").arg(imageryViewModuleModel ? imageryViewModuleModel.sourceCameraIdentity : "")

    header: Label {
        objectName: "recordSettingsTitle"
        text: recordSettingsDialog.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        padding: 12
        font.pixelSize: 16
        color: "#FAFAFA"
        background: Rectangle { color: "#22222b" }
    }

    Label {
        objectName: "recordSettingsFolder"
        width: parent.width
        text: recordSettingsDialog.record && recordSettingsDialog.record.settings
              ? recordSettingsDialog.record.settings.recordDirectoryUrl : ""
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        color: ZyloColors.cameraBarForegroundColor
    }

    footer: DialogButtonBox {
        Button {
            objectName: "recordSettingsCloseButton"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
