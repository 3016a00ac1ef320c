import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import "ControllerPlacement.js" as ControllerPlacement

// Brings the infrared camera's controller to the user wherever it is: its
// window activated, its layout-frame module highlighted, or the view moved
// into the module's controller popup, which opens or closes. Without a
// connected camera that has a controller it opens or closes the shared
// no-controller popup instead.
Button {
    id: cameraControllerButton

    required property Backend backend
    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel
    required property Popup popup
    required property Item popupContainer
    required property Popup noCntlrPopup
    required property Window controllerWindow
    required property int titleHeight
    required property int xOffset
    required property bool thisIsTheOnlyController

    readonly property bool lit: popup.visible || noCntlrPopup.visible
                                || (ivModuleModel !== null
                                    && ivModuleModel.irCameraControllerLocation !== ImageryViewModuleModel.IN_POPUP)

    hoverEnabled: true
    padding: 0
    ToolTip.text: qsTr("Camera Controller")
    ToolTip.delay: 500
    ToolTip.visible: hovered && !popup.visible && !noCntlrPopup.visible

    function liveTestHolds() {
        const doc = ivModuleModel ? ivModuleModel.documentModel : null
        const source = doc ? doc["realtime"] : null
        return !!(source && source.connected && source.cameraModel)
    }

    function placer() {
        return ivModule && ivModule.app ? ivModule.app : App
    }

    function clearDimming() {
        popup.aboutToHide.disconnect(cameraControllerButton, clearDimming)
        const frame = ivModuleModel ? ivModuleModel.frame : null
        if (frame && frame.tab)
            frame.tab.clearDimmingOnAllFrames()
    }

    onClicked: {
        const w = controllerWindow
        if (w.visible) {
            if (w.visibility === Window.Minimized)
                w.showNormal()
            w.requestActivate()
            return
        }
        if (ivModuleModel.irCameraControllerLocation === ImageryViewModuleModel.IN_MODULE) {
            backend.highlightModule(backend.findModelOfCameraControlFromDocument(ivModuleModel.documentModel, 0))
            return
        }
        const v = ivModuleModel.irControllerView
        // A connected camera without a controller view says so too.
        if (liveTestHolds() && v) {
            ControllerPlacement.showInPopup(cameraControllerButton, v, Overlay.overlay,
                                            () => ivModuleModel && ivModuleModel.irControllerView
                                                  ? ivModuleModel.irControllerView.parent : null, placer())
            return
        }
        ControllerPlacement.toggleNoControllerPopup(cameraControllerButton, Overlay.overlay, placer())
    }

    contentItem: Item {
        InfraredControllerIcon {
            objectName: "infraredControllerIcon"
            anchors.fill: parent
            visible: !cameraControllerButton.thisIsTheOnlyController
            iconColor: cameraControllerButton.lit ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
        }
        Text {
            objectName: "controllerGearGlyph"
            anchors.fill: parent
            visible: cameraControllerButton.thisIsTheOnlyController
            text: "\uf013"
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: App.primaryButtonFontAwesomePixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: cameraControllerButton.lit ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
        }
    }
    background: ModeButtonBackgroundRectangle {
        selected: cameraControllerButton.popup.visible || cameraControllerButton.noCntlrPopup.visible
    }
}
