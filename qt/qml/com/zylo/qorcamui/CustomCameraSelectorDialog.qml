import QtQuick
import QtQuick.Controls
import com.zylo.qorcamui

// The camera stack's dialog for a camera the scan did not offer. This build
// has no camera stack to describe one, so the dialog offers OK and Cancel
// over an empty description; OK accepts, Cancel and Escape reject. Its
// opener sets `parent` (the window's overlay) and connects `accepted`.
Dialog {
    id: customCameraSelectorDialog
    objectName: "customCameraSelectorDialog"

    // What the user picked: `cameraInfo`, empty here.
    readonly property QtObject cameraSelector: QtObject {
        readonly property CameraDescription cameraInfo: CameraDescription {}
    }

    title: qsTr("Custom Select")
    modal: true
    width: 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.CloseOnEscape
    standardButtons: Dialog.Ok | Dialog.Cancel
}
