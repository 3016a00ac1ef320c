import QtQuick
import com.zylo.Corvix
import com.zylo.qorir
import "../controls/imageryViewStaticButtons/ControllerPlacement.js" as ControllerPlacement

// The view of a camera controller module, made by its module model in the
// module's frame: the controller view of one stream of a live document (0
// the infrared camera, any other value the visible one), borrowed from the
// document's image view and stretched over the whole module. While it
// stands, the controller buttons highlight this module instead of opening
// their popups; the module model sends the controller back to the popups
// when it goes. Keys the controller view leaves go to the hotkeys, and a
// click beside the controller's own controls makes the frame active.
FocusScope {
    id: cameraControllerModule
    objectName: "cameraControllerModule"
    anchors.fill: parent

    required property CameraControllerModuleModel model
    required property CameraControllerModuleModel moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    readonly property DynamicAppWindow app: {
        const view = moduleModel && moduleModel.frame && moduleModel.frame.tab && moduleModel.frame.tab.window
                     ? moduleModel.frame.tab.window.windowView : null
        return view instanceof DynamicAppWindow ? view : null
    }
    // The controller view this module holds, null until it has one.
    property Item hostedView: null

    readonly property bool infrared: !!moduleModel && moduleModel.stream === 0

    // The location is written before the view is read, so that the buttons
    // already point here when the view moves.
    function claimController() {
        const m = moduleModel
        if (!m || hostedView)
            return
        const ivm = m.imageryViewModuleModel
        if (!ivm)
            return
        if (infrared)
            ivm.irCameraControllerLocation = ImageryViewModuleModel.IN_MODULE
        else
            ivm.visibleCameraControllerLocation = ImageryViewModuleModel.IN_MODULE
        const view = infrared ? ivm.irControllerView : ivm.visibleControllerView
        if (!view)
            return
        ControllerPlacement.moveInto(backend, view, controllerContainer, () => controllerContainer)
        hostedView = view
    }

    Component.onCompleted: claimController()

    // A controller view made after this module (a module restored with a
    // workspace completes before its camera's view exists) is taken as it
    // comes; otherwise the buttons would highlight an empty module and the
    // controller could not be reached.
    Connections {
        target: cameraControllerModule.moduleModel ? cameraControllerModule.moduleModel.imageryViewModuleModel : null
        function onIrControllerViewChanged() {
            if (cameraControllerModule.infrared)
                cameraControllerModule.claimController()
        }
        function onVisibleControllerViewChanged() {
            if (!cameraControllerModule.infrared)
                cameraControllerModule.claimController()
        }
    }

    MouseArea {
        objectName: "frameActivationArea"
        anchors.fill: parent
        onClicked: {
            if (cameraControllerModule.moduleModel)
                cameraControllerModule.moduleModel.setFrameToActive()
        }
    }

    // Holds the focus inside the module, so that keys reach it also when
    // nothing in the controller view has the focus.
    Item {
        objectName: "controllerKeyCatcher"
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            event.accepted = cameraControllerModule.backend.hotkeyMediatorModel.handleHotkey(event.modifiers, event.key,
                                                                                             event.isAutoRepeat)
        }
        Keys.onReleased: event => {
            if (event.isAutoRepeat)
                return
            event.accepted = cameraControllerModule.backend.hotkeyMediatorModel.handleHotkeyReleased(event.modifiers,
                                                                                                     event.key)
        }

        Item {
            id: controllerContainer
            objectName: "controllerContainer"
            anchors.fill: parent
        }
    }
}
