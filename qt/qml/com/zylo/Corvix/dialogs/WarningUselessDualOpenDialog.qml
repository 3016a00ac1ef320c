import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// Warns that the visible recording of an infrared and visible pair holds a
// single frame, so the pair cannot be fused. While it is shown the module's
// buttons are off and playback is paused; "Close Module" closes the module.
Dialog {
    id: warningUselessDualOpenDialog

    required property Backend backend
    required property var documentModel
    required property var imageryViewModuleModel

    property int rememberedPlaySpeed: 0

    width: 450
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    title: qsTr("Visible File Has One Frame")

    onAboutToShow: {
        if (imageryViewModuleModel)
            imageryViewModuleModel.allButtonsEnabled = false
        const player = documentModel ? documentModel.filePlayer : null
        rememberedPlaySpeed = player ? player.playSpeed : 0
        if (player)
            player.playSpeed = 0
    }
    onAboutToHide: {
        if (imageryViewModuleModel)
            imageryViewModuleModel.allButtonsEnabled = true
        const player = documentModel ? documentModel.filePlayer : null
        if (player)
            player.playSpeed = rememberedPlaySpeed
    }
    onAccepted: {
        if (imageryViewModuleModel)
            imageryViewModuleModel.requestClose()
    }

    contentItem: Label {
        text: qsTr("The visible file of this pair holds a single frame, so the pair cannot be used for two-file fusion.")
        wrapMode: Text.WordWrap
        color: ZyloColors.cameraBarForegroundColor
    }
    footer: DialogButtonBox {
        Button {
            objectName: "closeModuleButton"
            text: qsTr("Close Module")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "ignoreButton"
            text: qsTr("Ignore and Continue")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
