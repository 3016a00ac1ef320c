import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// The preview of a file of the footer's collections. Least form: an empty
// popup that the footer opens, closed by the window's Escape.
Popup {
    id: thumbnailPreviewPopup

    required property Backend backend

    width: 320
    height: 240

    Connections {
        target: thumbnailPreviewPopup.ApplicationWindow.window
        ignoreUnknownSignals: true
        function onFilteredEscapeWasPressedSignal() {
            thumbnailPreviewPopup.close()
        }
    }
}
