import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The view of a camera controller module, made by its module model in the
// module's frame. While it stands, the controller view of its stream (0
// infrared, 1 visible) shows here rather than in the image view's popup;
// the model sends it back when this view goes.
Item {
    id: root

    required property Module model
    required property Module moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    readonly property ImageryViewModuleModel imageryView: model.imageryViewModuleModel
    readonly property Item controllerView: !imageryView ? null
                                           : model.stream === 1 ? imageryView.visibleControllerView
                                                                : imageryView.irControllerView

    function claimController() {
        if (!imageryView)
            return
        if (model.stream === 1)
            imageryView.visibleCameraControllerLocation = ImageryViewModuleModel.IN_MODULE
        else
            imageryView.irCameraControllerLocation = ImageryViewModuleModel.IN_MODULE
        if (controllerView) {
            backend.reparentItem(controllerView, content)
            controllerView.anchors.fill = content
        }
    }

    Component.onCompleted: claimController()
    onImageryViewChanged: claimController()
    onControllerViewChanged: claimController()

    Item {
        id: content
        anchors.fill: parent
        clip: true
        // Keys typed into the controller act through the hotkey mediator.
        Keys.onPressed: event => {
            event.accepted = root.backend.hotkeyMediatorModel.handleHotkey(event.modifiers, event.key,
                                                                           event.isAutoRepeat)
        }
        Keys.onReleased: event => {
            if (!event.isAutoRepeat)
                event.accepted = root.backend.hotkeyMediatorModel.handleHotkeyReleased(event.modifiers, event.key)
        }
    }
}
