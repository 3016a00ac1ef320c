import QtQuick
import QtQuick.Templates as T

// An open in-place editor among the window's popups, so that the window's
// Escape reaches it the way it reaches a popup: the topmost open popup that
// Escape closes goes first, and an editor opened above a popup is closed
// before it. It draws nothing and holds neither the focus nor the pointer;
// Escape closing it while `editing` holds is the cancel.
T.Popup {
    id: inPlaceEditEscape

    property bool editing: false
    signal cancelled()

    width: 0
    height: 0
    padding: 0
    modal: false
    dim: false
    focus: false
    closePolicy: T.Popup.CloseOnEscape
    enter: null
    exit: null

    onEditingChanged: editing ? open() : close()
    onClosed: {
        if (editing)
            cancelled()
    }
}
