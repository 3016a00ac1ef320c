import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import "ControllerPlacement.js" as ControllerPlacement

// The visible camera's controller, brought to the user as the infrared
// one is; without a visible controller view it opens or closes the shared
// no-controller popup (no connection test).
Button {
    id: button

    required property Backend backend
    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel
    required property Popup popup
    required property Item popupContainer
    required property Popup noCntlrPopup
    required property Window visibleControllerWindow
    required property int titleHeight
    required property int xOffset

    hoverEnabled: true
    padding: 0
    ToolTip.text: qsTr("Visible Camera Controller")
    ToolTip.delay: 500
    ToolTip.visible: hovered && !popup.visible

    function placer() {
        return ivModule && ivModule.app ? ivModule.app : App
    }

    function clearDimming() {
        popup.aboutToHide.disconnect(button, clearDimming)
        const frame = ivModuleModel ? ivModuleModel.frame : null
        if (frame && frame.tab)
            frame.tab.clearDimmingOnAllFrames()
    }

    onClicked: {
        const w = visibleControllerWindow
        if (w.visible) {
            if (w.visibility === Window.Minimized)
                w.showNormal()
            w.requestActivate()
            return
        }
        if (ivModuleModel.visibleCameraControllerLocation === ImageryViewModuleModel.IN_MODULE) {
            backend.highlightModule(backend.findModelOfCameraControlFromDocument(ivModuleModel.documentModel, 1))
            return
        }
        const v = ivModuleModel.visibleControllerView
        if (v) {
            ControllerPlacement.showInPopup(button, v, Overlay.overlay,
                                            () => ivModuleModel.visibleControllerView.parent, placer())
            return
        }
        ControllerPlacement.toggleNoControllerPopup(button, Overlay.overlay, placer())
    }

    contentItem: VisibleControllerIcon {
        objectName: "visibleControllerIcon"
        iconColor: button.popup.visible
                   || (button.ivModuleModel !== null
                       && button.ivModuleModel.visibleCameraControllerLocation !== ImageryViewModuleModel.IN_POPUP)
                   ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
    }
    background: ModeButtonBackgroundRectangle {
        selected: button.popup.visible
    }
}
