import QtQuick
import QtQuick.Templates as T
import com.zylo.qorui

T.ApplicationWindow {
    id: window

    // Escape is the window's: a popup's own handling would reach only a
    // popup that holds the keyboard focus. The press closes the topmost open
    // popup whose close policy lets Escape close it (PopupStack); when no
    // popup takes it, escapeNotTaken() is the window's own action. The
    // shortcut is application-wide, since a window-wide one gives way to any
    // popup that Escape closes, and so it is enabled only while its window
    // holds the keyboard focus: a window it opened (reported active with
    // it) routes its own presses.
    property bool escapeEnabled: window.activeFocusItem !== null

    signal escapeNotTaken()

    function routeEscape() {
        if (!PopupStack.takeEscape(window.contentItem))
            window.escapeNotTaken()
    }

    color: "#2F2F37"

    Shortcut {
        sequence: "Escape"
        context: Qt.ApplicationShortcut
        enabled: window.escapeEnabled
        onActivated: window.routeEscape()
    }
}
