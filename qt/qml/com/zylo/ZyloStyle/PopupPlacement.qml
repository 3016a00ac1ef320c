import QtQuick
import QtQuick.Templates as T

// Where a popup goes while it shows: `rule` gives its top-left corner in
// the popup's parent's space, and runs again whenever the popup's size or
// its parent's changes (content that grows after the opening, a window
// resized), so that the popup keeps its place beside what opened it. The
// rule goes when the popup has closed; the next opener sets its own.
QtObject {
    id: placement

    required property T.Popup popup
    property var rule: null
    // The area changed size: the items the rule measures are laid out
    // again up to the frames that follow, so the rule runs after each
    // frame until the place holds.
    property bool settling: false

    // True when the popup moved.
    function apply() {
        if (typeof rule !== "function" || !popup.visible)
            return false
        const point = rule()
        if (!point || (point.x === popup.x && point.y === popup.y))
            return false
        popup.x = point.x
        popup.y = point.y
        return true
    }

    function areaResized() {
        apply()
        settling = typeof rule === "function" && popup.visible
    }

    readonly property Connections popupChanges: Connections {
        target: placement.popup
        function onWidthChanged() { placement.apply() }
        function onHeightChanged() { placement.apply() }
        function onClosed() {
            placement.rule = null
            placement.settling = false
        }
    }
    readonly property Connections areaChanges: Connections {
        target: placement.popup.parent
        function onWidthChanged() { placement.areaResized() }
        function onHeightChanged() { placement.areaResized() }
    }
    readonly property Connections frames: Connections {
        target: placement.settling && placement.popup.parent ? placement.popup.parent.Window.window : null
        function onFrameSwapped() { placement.settling = placement.apply() }
    }
}
