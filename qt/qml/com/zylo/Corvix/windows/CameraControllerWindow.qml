import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// A camera controller view in a top-level window of its own. Keys typed
// into it act on its image view module through the hotkey mediator, which
// falls back to the module named here when no application window is
// active. Closing it hands the view back to the popup's container.
ApplicationWindow {
    id: controllerWindow

    required property Item ivModule
    // The item that holds the view while it is in the window.
    readonly property alias viewHost: keyCatcher

    transientParent: null
    visible: false
    width: 640
    height: 480
    color: "#2F2F37"

    Item {
        id: keyCatcher
        objectName: "controllerWindowContent"
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            const mediator = controllerWindow.ivModule.backend.hotkeyMediatorModel
            mediator.setModuleForHotkey(controllerWindow.ivModule.model)
            event.accepted = mediator.handleHotkey(event.modifiers, event.key, event.isAutoRepeat)
        }
        Keys.onReleased: event => {
            if (event.isAutoRepeat)
                return
            const mediator = controllerWindow.ivModule.backend.hotkeyMediatorModel
            mediator.setModuleForHotkey(controllerWindow.ivModule.model)
            event.accepted = mediator.handleHotkeyReleased(event.modifiers, event.key)
        }
    }
}
