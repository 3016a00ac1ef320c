import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import "../../controls/imageryViewStaticButtons/ControllerPlacement.js" as ControllerPlacement

// The image view's camera family: what a live document's controls open.
// The two camera controller popups and windows with the shared
// no-controller popup, and the moves of a controller view between its
// popup's container and its window; the record settings dialog and the
// record information popup (loaded for a live document only); the record
// and snapshot folders the recorder writes to. Dialogs of the camera and
// the recorder go here.
Item {
    id: liveHost

    // The module view (`ImageryViewModule`) whose popups these are.
    required property Item ivModule

    readonly property alias controllerWindow: controllerWindow
    readonly property alias visibleControllerWindow: visibleControllerWindow
    readonly property alias cameraControllerPopup: cameraControllerPopup
    readonly property alias visibleCameraControllerPopup: visibleCameraControllerPopup
    readonly property alias noCameraControllerPopup: noCameraControllerPopup
    // The record settings dialog and the record information popup of a
    // live document, from their loaders; null while nothing is loaded.
    readonly property Dialog recordSettingsDialog: recordSettingsDialogLoader.item
    readonly property ImageryViewRecordInfoPopup recordInfoPopup: recordInfoPopupLoader.item

    anchors.fill: parent

    // ---- Record information and settings ----------------------------------

    function showRecInfoPopup() {
        if (!recordInfoPopup)
            return
        if (ivModule.backend.recInfoModuleExists(ivModule.model.defaultName))
            return
        recordInfoPopup.resetIndexOnTabButtonsPassthrough()
        recordInfoPopup.open()
    }

    function hideRecInfoPopup() {
        if (recordInfoPopup)
            recordInfoPopup.close()
    }

    function openRecordSettingsDialogFromHotkey() {
        if (recordSettingsDialog)
            recordSettingsDialog.open()
    }

    // ---- Record and snapshot folders of a live document -----------------

    RecordFolderTables {
        id: recordFolders
        backend: liveHost.ivModule.backend
    }

    function videoPreferenceFolder() {
        return ivModule.backend.appSettingsModel.videoRecordingDir
    }

    function chooseRecordAndSnapshotFolders() {
        const destinations = ivModule.model.recordDestinationsModel
        let record = recordFolders.videoFolderFor(destinations.videoDestinationIndex)
        let fellBack = false
        if (!recordFolders.isFileFolderUrl(record)) {
            record = videoPreferenceFolder()
            fellBack = true
        }
        const recorder = ivModule.recorder
        if (recorder && recorder.settings)
            recorder.settings.recordDirectoryUrl = record
        let snapshot = recordFolders.snapshotFolderFor(destinations.snapshotDestinationIndex, record)
        if (!recordFolders.isFileFolderUrl(snapshot)) {
            snapshot = ivModule.backend.appSettingsModel.snapshotRecordingDir
            fellBack = true
        }
        ivModule.documentModel.snapshotDirectoryUrl = snapshot
        if (fellBack)
            ivModule.showMessageEx(qsTr("The chosen recording folder is not available; the folder of the preferences is used instead."),
                                   5000, ZyloColors.zyloAccentRed)
    }

    // ---- Camera controller views: the module's popup or their window ------

    function controllerViewOf(stream) {
        const model = ivModule.model
        if (!model)
            return null
        return stream === 0 ? model.irControllerView : model.visibleControllerView
    }
    function controllerPopupOf(stream) {
        return stream === 0 ? cameraControllerPopup : visibleCameraControllerPopup
    }
    function controllerWindowOf(stream) {
        return stream === 0 ? controllerWindow : visibleControllerWindow
    }
    function setControllerLocation(stream, location) {
        const model = ivModule.model
        if (!model)
            return
        if (stream === 0)
            model.irCameraControllerLocation = location
        else
            model.visibleCameraControllerLocation = location
    }
    // The view fills whatever item it is moved into, now and later.
    function moveControllerView(stream, target) {
        ControllerPlacement.moveInto(ivModule.backend, controllerViewOf(stream), target, () => {
            const v = controllerViewOf(stream)
            return v ? v.parent : null
        })
    }

    function controllerViewLoaded(stream) {
        const view = controllerViewOf(stream)
        if (!view)
            return
        const model = ivModule.model
        const backend = ivModule.backend
        const popup = controllerPopupOf(stream)
        const window = controllerWindowOf(stream)
        // A camera controller module that has claimed the view keeps it.
        const location = stream === 0 ? model.irCameraControllerLocation : model.visibleCameraControllerLocation
        if (location !== ImageryViewModuleModel.IN_MODULE)
            moveControllerView(stream, popup.container)
        popup.width = view.implicitWidth + 2
        popup.height = view.implicitHeight + popup.titleLabel.height
        window.width = view.implicitWidth
        window.minimumWidth = view.implicitWidth
        window.height = view.implicitHeight
        window.minimumHeight = view.implicitHeight
        if (view.refreshCameraControllerHotkey !== undefined && backend)
            view.refreshCameraControllerHotkey = Qt.binding(() => backend.appSettingsModel.refreshCameraControllerHotkey)
    }

    function showControllerInWindow(stream) {
        const window = controllerWindowOf(stream)
        if (window.visible) {
            window.requestActivate()
            return
        }
        const view = controllerViewOf(stream)
        if (!view)
            return
        moveControllerView(stream, window.viewHost)
        window.show()
        setControllerLocation(stream, ImageryViewModuleModel.IN_WINDOW)
    }

    // The view goes back to the popup's container (the popup stays closed)
    // before the window hides.
    function controllerWindowClosing(stream) {
        const view = controllerViewOf(stream)
        if (!view)
            return
        ivModule.backend.reparentItem(view, controllerPopupOf(stream).container)
        view.width = view.implicitWidth
        view.height = view.implicitHeight
        setControllerLocation(stream, ImageryViewModuleModel.IN_POPUP)
    }

    function onIRControllerViewLoaded() {
        controllerViewLoaded(0)
    }
    function onShowIRCameraControllerInWindow() {
        showControllerInWindow(0)
    }
    function onVisibleControllerViewLoaded() {
        controllerViewLoaded(1)
    }
    function onShowVisibleCameraControllerInWindow() {
        showControllerInWindow(1)
    }

    CameraControllerWindow {
        id: controllerWindow
        objectName: "controllerWindow"
        ivModule: liveHost.ivModule
        title: qsTr("Camera Controller")
        onClosing: liveHost.controllerWindowClosing(0)
    }
    CameraControllerWindow {
        id: visibleControllerWindow
        objectName: "visibleControllerWindow"
        ivModule: liveHost.ivModule
        title: qsTr("Visible Camera Controller")
        onClosing: liveHost.controllerWindowClosing(1)
    }
    ImageryViewCameraControllerPopup {
        id: cameraControllerPopup
        objectName: "cameraControllerPopup"
        ivModule: liveHost.ivModule
        title: qsTr("Camera Controller")
        stream: 0
        onPopOutRequested: liveHost.onShowIRCameraControllerInWindow()
    }
    ImageryViewCameraControllerPopup {
        id: visibleCameraControllerPopup
        objectName: "visibleCameraControllerPopup"
        ivModule: liveHost.ivModule
        title: qsTr("Visible Camera Controller")
        stream: 1
        onPopOutRequested: liveHost.onShowVisibleCameraControllerInWindow()
    }
    // One for both controller buttons.
    Popup {
        id: noCameraControllerPopup
        objectName: "noCameraControllerPopup"
        parent: liveHost.ivModule.hostedPopupParent
        padding: 8
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
        background: Rectangle {
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 1
            border.color: ZyloColors.zyloSecondaryCoolGray
        }
        contentItem: Text {
            objectName: "noCameraControllerText"
            text: qsTr("No controller available for this camera")
            textFormat: Text.PlainText
            color: ZyloColors.cameraBarForegroundColor
            font.pixelSize: 14
        }
    }

    // ---- Record dialogs of a live document --------------------------------

    Loader {
        id: recordSettingsDialogLoader
        objectName: "recordSettingsDialogLoader"
        active: !!(liveHost.ivModule.model && liveHost.ivModule.model.documentModel
                   && liveHost.ivModule.model.documentModel.isLive)
        asynchronous: true
        Component.onCompleted: {
            const module = liveHost.ivModule
            setSource("../../dialogs/ImageryViewRecordSettingsDialog.qml",
                      { imageryViewModuleModel: module.model, backend: module.backend })
            if (module.model)
                module.model.openRecordSettingsHotkeyPressed.connect(module, module.openRecordSettingsDialogFromHotkey)
        }
        onLoaded: item.parent = liveHost.ivModule.app ? liveHost.ivModule.app.Overlay.overlay : null
    }
    Loader {
        id: recordInfoPopupLoader
        objectName: "recordInfoPopupLoader"
        active: !!(liveHost.ivModule.model && liveHost.ivModule.model.documentModel
                   && liveHost.ivModule.model.documentModel.isLive)
        asynchronous: true
        Component.onCompleted: setSource("../../popups/ImageryViewRecordInfoPopup.qml",
                                         { imageryViewModuleModel: liveHost.ivModule.model,
                                           backend: liveHost.ivModule.backend })
        onLoaded: item.parent = liveHost.ivModule.app ? liveHost.ivModule.app.Overlay.overlay : null
    }
}
