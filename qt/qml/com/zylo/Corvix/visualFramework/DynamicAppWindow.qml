import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
// The library brings a message dialog of the same name, for the
// calibration editor: the window's own is named through this.
import com.zylo.Corvix as Corvix
import com.zylo.qorir
import com.zylo.qorui
import "WindowRules.js" as Rules

// The top-level window of the application, one per window model: banner,
// main menu, tab area and footer, the dialogs every view shares, the closing
// sequence with its save-on-close questions, Escape, the keyboard focus on
// the tab area, files dropped onto it, and the placement and value helpers
// the views reach through their window. Its x, y, width and height are left
// unbound: the window model sets them.
ApplicationWindow {
    id: appWindow

    required property Backend backend
    required property CorvixModel corvixModel
    required property AppSettingsModel appSettingsModel
    required property WindowModel windowModel
    property WindowModel model: windowModel

    readonly property int minimumFrameWidth: App.minimumFrameWidth
    readonly property int minimumFrameHeight: App.minimumFrameHeight
    property alias mainMenu: mainMenuItem
    property alias confirmationComplexSettingsSaveDialog: confirmationComplexSettingsSaveDialogItem
    property alias openWorkspaceProgressDialog: openWorkspaceProgressDialogItem
    property alias containsDrag: fileDropArea.containsDrag
    // Set by the quit command just before it closes the window; a declined
    // close sets it back.
    property bool exitAllWindows: false
    property var batchExtractDialog: null

    // Escape that no popup took and that cancelled no module move or
    // insertion: for the window's controls that are no popups (an open
    // click-to-edit label cancels its edit).
    signal filteredEscapeWasPressedSignal()

    visible: true
    minimumWidth: windowModel.minimumWindowWidth
    minimumHeight: windowModel.minimumWindowHeight
    title: (backend.isPlayer ? "Zylo Orbanel Player" : "Zylo Orbanel")
           + (backend.isPrerelease ? " " + backend.prerelease : "")

    background: Rectangle {
        color: appWindow.containsDrag ? "black" : "transparent"
        border.width: appWindow.containsDrag ? 0 : 1
        border.color: ZyloColors.fileBarBaseBackgroundColor
    }

    // Behind modal and dimmed modeless popups: the window's overlay makes
    // one for every popup whose style brings none.
    Component {
        id: popupDimming
        Rectangle {
            color: "#dd333333"
        }
    }

    menuBar: Banner {
        id: bannerItem
        appUpdateModel: appWindow.backend.appUpdateModel
        onShowAppUpdateDialog: mainMenuItem.showAppUpdateDialog()
    }
    header: MainMenu {
        id: mainMenuItem
        backend: appWindow.backend
        windowModel: appWindow.windowModel
    }
    footer: FooterBar {
        id: footerBarItem
        backend: appWindow.backend
        windowModel: appWindow.windowModel
        thumbnailPreviewPopupDelegate: thumbnailPreviewPopup
    }

    TabArea {
        id: tabAreaItem
        objectName: "tabArea"
        anchors.fill: parent
        focus: true
        backend: appWindow.backend
        windowModel: appWindow.windowModel
    }

    // ---- File drop ---------------------------------------------------------

    DropArea {
        id: fileDropArea
        objectName: "fileDropArea"

        property string dragMetaInfo: ""
        property bool dragMetaWarning: false

        anchors.fill: parent
        visible: appWindow.backend.fileDropAreaVisible

        onEntered: drag => {
            const notice = Rules.dragNotice(drag.urls, FileDropFilter.droppable(drag.urls), appWindow.backend.prerelease)
            if (!notice.accepted) {
                drag.accepted = false
                return
            }
            dragMetaInfo = notice.text
            dragMetaWarning = notice.warning
        }
        onDropped: drop => appWindow.handleDrop(drop.urls)
    }

    Rectangle {
        objectName: "dragOverlay"
        anchors.fill: parent
        visible: appWindow.containsDrag
        color: "black"

        Rectangle {
            anchors.centerIn: parent
            width: 640
            height: 340
            color: "black"
            radius: 5
            border.width: 3
            border.color: fileDropArea.dragMetaWarning ? ZyloColors.zyloAccentOrange : "white"

            Label {
                anchors.centerIn: parent
                width: 600
                height: 320
                text: fileDropArea.dragMetaInfo
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.bold: true
                color: parent.border.color
                wrapMode: Text.WordWrap
                elide: Text.ElideLeft
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    function handleDrop(urls) {
        const action = Rules.dropAction(urls, FileDropFilter.droppable(urls), {
            popupOpen: appWindow.Overlay.overlay ? appWindow.Overlay.overlay.visible : false,
            moduleIsMoving: backend.moduleIsMoving,
            newModuleFramingInProgress: backend.newModuleFramingInProgress,
            switchInProgress: backend.workspace.switchInProgress,
            workspaceUrl: backend.workspace.url,
            workspaceDirty: backend.workspaceDirty,
            prerelease: backend.prerelease
        })
        switch (action.kind) {
        case "reloadWorkspace":
            showConfirmationDialog({
                title: qsTr("Warning"),
                text: qsTr("This workspace is already open but contains unsaved changes.\n\nReload this workspace and lose any changes?"),
                confirmButtonText: qsTr("Reload Workspace"),
                denyButtonText: qsTr("Don't Reload")
            }).then(() => mainMenu.hamburgerIconAndPopup.externalOpenExistingWorkspace(backend.workspace.url),
                    () => {})
            break
        case "workspaceUnchanged":
            showGenericMessageDialog(qsTr("This workspace is already open and has not been changed."))
            break
        case "switchWorkspace":
            showConfirmationDialog({
                title: qsTr("Confirm"),
                text: qsTr("Close the current workspace and open %1?").arg(backend.fileNameFromFullPath(action.url)),
                confirmButtonText: qsTr("Switch Workspaces"),
                denyButtonText: qsTr("Keep Current Workspace Open")
            }).then(() => mainMenu.hamburgerIconAndPopup.externalOpenExistingWorkspace(action.url), () => {})
            break
        case "openPair":
            mainMenu.fileToolbarAndPopup.openDualFile(action.irUrl, action.visibleUrl)
            break
        case "openFile":
            mainMenu.fileToolbarAndPopup.openFile(action.url)
            break
        default:
            break
        }
    }

    // ---- Hosted dialogs ----------------------------------------------------

    PreReleaseDialog {
        id: prereleaseNoticeDlg
        objectName: "prereleaseNoticeDlg"
        backend: appWindow.backend
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
    }
    Corvix.GenericMessageDialog {
        id: genericMessageDialog
        objectName: "genericMessageDialog"
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
    }
    ConfirmationPromiseDialog {
        id: confirmationPromiseDialog
        objectName: "confirmationPromiseDialog"
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
    }
    ConfirmationThreeButtonDontAskPromiseDialog {
        id: confirmationThreeButtonDontAskPromiseDialog
        objectName: "confirmationThreeButtonDontAskPromiseDialog"
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
    }
    ConfirmationComplexSettingsSaveDialog {
        id: confirmationComplexSettingsSaveDialogItem
        objectName: "confirmationComplexSettingsSaveDialog"
        backend: appWindow.backend
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        onWorkspaceSaveFailed: path => appWindow.showGenericMessageDialog(
                                   qsTr("The workspace could not be saved. Nothing has been closed.\n\n%1").arg(path))
    }
    OpenWorkspaceProgressDialog {
        id: openWorkspaceProgressDialogItem
        y: 50
        progressModel: appWindow.backend.workspace.progressModel
        backend: appWindow.backend
        onClosed: appWindow.backend.setTheBestChoiceForTheActiveFrame()
        onUntitledWorkspaceHasBeenCreated: appWindow.reportThatAnUntitledWorkspaceHasBeenCreated()
    }
    ThumbnailPreviewPopup {
        id: thumbnailPreviewPopup
        backend: appWindow.backend
    }

    function showGenericMessageDialog(params) {
        genericMessageDialog.show(params)
    }

    function showMessageBoxWithText(text) {
        if (text !== undefined && text !== null && text !== "")
            showGenericMessageDialog(text)
    }

    function showConfirmationDialog(params) {
        return confirmationPromiseDialog.show(params)
    }

    // The confirmation question with its answer (true or false) passed to the
    // callback; no promise is made.
    function askConfirmation(params, onAnswer) {
        confirmationPromiseDialog.ask(params, onAnswer)
    }

    function showConfirmationThreeButtonDontAskDialog(params) {
        return confirmationThreeButtonDontAskPromiseDialog.show(params)
    }

    // The save-on-close gate as a promise: resolved with true when the
    // closing may go on, rejected with false on refusal. The caller fills
    // the model first; a dead end (the warning's "Don't Close", a cancelled
    // file dialog) leaves it pending.
    function showConfirmationComplexSettingsSaveDialog() {
        const gate = confirmationComplexSettingsSaveDialogItem
        return new Promise((resolve, reject) => {
            gate.andThen = () => resolve(true)
            gate.orElse = () => reject(false)
            gate.showIfNeeded()
        })
    }

    function reportThatWorkspaceIsEmpty() {
        genericMessageDialog.text = qsTr("The workspace was loaded, but it is empty.\n\n%1")
                                    .arg(backend.workspace.nonUrlFullPathFilename)
        genericMessageDialog.open()
    }

    function reportThatAnUntitledWorkspaceHasBeenCreated() {
        genericMessageDialog.text = qsTr("An untitled workspace has been created.")
        genericMessageDialog.open()
    }

    function workspaceProgressDialogShouldBeOpened(fullPathFilename) {
        return backend.workspace.workspaceFileHasAtLeastOneTab(fullPathFilename)
    }

    function requestOpenDefaultWorkspace() {
        mainMenu.hamburgerIconAndPopup.externalOpenDefaultWorkspace()
    }

    function openEditRoiPropertiesWithSelectedRoi() {
        const toolbar = mainMenu.roiSelectionToolbar
        const index = toolbar.roiComboBoxCurrentIndex
        if (index < 0)
            return
        toolbar.editRoiPropertiesDialog.globalRoiModel = backend.globalRoiListModel.at(index)
        toolbar.editRoiPropertiesDialog.open()
    }

    function showBatchExtractDialog() {
        if (!batchExtractDialog) {
            const component = Qt.createComponent("../dialogs/BatchExtractDialog.qml")
            if (component.status !== Component.Ready) {
                console.warn("The batch extract dialog did not load:", component.errorString())
                return
            }
            batchExtractDialog = component.createObject(appWindow, { backend: appWindow.backend })
        }
        if (batchExtractDialog)
            batchExtractDialog.open()
    }

    function cameraFinderControlPanelAndPopup() {
        return mainMenu.cameraFinderControlPanelAndPopup
    }

    // Shows where a newly recorded file is found: the footer's recent files
    // pulse, while the window shows its footer.
    function indicateWhereToFindNewRecordedFile() {
        if (windowModel.windowFooter)
            footerBarItem.collectionsBar.pulseRecentlyUsedIndicator()
    }

    // The height left for a tab's layout.
    function calcHeightOfLayoutContainer() {
        return footerBarItem.y - tabAreaItem.tabContentY
    }

    // ---- Placement and value texts (one implementation, in App) ------------

    function findRelativeCoordsFromPopupToApp(popupControl, moduleControl, buttonControl, xOffset, yOffset, leftAlign) {
        return App.findRelativeCoordsFromPopupToApp(popupControl, moduleControl, buttonControl, xOffset, yOffset,
                                                    leftAlign)
    }
    function findXYToPlacePopupRelativeToButton(popupControl, buttonControl, xOffset, yOffset) {
        return App.findXYToPlacePopupRelativeToButton(popupControl, buttonControl, xOffset, yOffset)
    }
    function findXYToPlacePopupOutsideOfModule(popupControl, moduleControl, frameModel) {
        return App.findXYToPlacePopupOutsideOfModule(popupControl, moduleControl, frameModel)
    }
    function findXYToPlacePopupLeftOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset) {
        return App.findXYToPlacePopupLeftOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset)
    }
    function findXYToPlacePopupRightOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset) {
        return App.findXYToPlacePopupRightOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset)
    }
    function findCoordsForPopupInsideModule(popup, module, button, align, offset) {
        return App.findCoordsForPopupInsideModule(popup, module, button, align, offset)
    }
    function precisionByUnitTypeAndField(unit, field, value) {
        return App.precisionByUnitTypeAndField(unit, field, value, backend)
    }
    function unitNameFromUnitType(unit, showCalibrationSource) {
        return App.unitNameFromUnitType(unit, showCalibrationSource)
    }
    function unitSuffixFromUnitType(unit, subUnit) {
        return App.unitSuffixFromUnitType(unit, subUnit)
    }
    function unitNameAndSuffixFromUnitAndSubUnit(unit, subUnit, showCalibrationSource) {
        return App.unitNameAndSuffixFromUnitAndSubUnit(unit, subUnit, showCalibrationSource)
    }

    // ---- Closing -------------------------------------------------------------

    // Every close is refused: the window goes when its model is removed. The
    // continuation is armed before anything else runs, and a failure on the
    // way removes the window, so that it can always be closed.
    function handleClose() {
        const wholeWorkspace = Rules.closingCoversWorkspace(backend.windows.size, exitAllWindows)
        const dialog = confirmationComplexSettingsSaveDialogItem
        const window = windowModel
        const root = backend
        dialog.andThen = wholeWorkspace ? () => root.deleteAllWindows() : () => root.removeWindow(window)
        dialog.orElse = () => { appWindow.exitAllWindows = false }
        try {
            if (wholeWorkspace)
                root.complexSettingsSaveModel.populateListsWithWorkspace()
            else
                root.complexSettingsSaveModel.populateListsWithWindow(window)
            dialog.showIfNeeded()
        } catch (error) {
            console.warn("Closing the window failed:", error)
            root.removeWindow(window)
        }
    }

    onClosing: close => {
        close.accepted = false
        handleClose()
    }

    // ---- Keys, focus, activity -------------------------------------------------

    // Escape: the style's window shortcut closes the topmost open popup that
    // Escape closes, whatever holds the keyboard focus; only a press that no
    // popup took reaches the window's own action here. The shortcut is
    // enabled only while this window's model is the active one, so that
    // exactly one window reacts, and while the window itself holds the
    // keyboard focus: a window of its own (a controller or calibration
    // window) leaves the window active but routes its own presses.
    escapeEnabled: appWindow.windowModel.isActive && appWindow.activeFocusItem !== null
    onEscapeNotTaken: handleEscape()

    function handleEscape() {
        const waiting = backend.newModuleWaitingToBeFramedByUser
        const step = Rules.escapeAction(backend.moduleIsMoving, backend.newModuleFramingInProgress,
                                        waiting ? waiting.kind : -1)
        if (step.action === "cancelMove") {
            backend.cancelModuleMoveOnAllTabs()
        } else if (step.action === "cancelInsert") {
            if (step.closeDocument)
                backend.closeDocument(waiting.documentModel)
            backend.cancelNewModuleInsertOnAllTabs()
        } else {
            filteredEscapeWasPressedSignal()
        }
    }

    Connections {
        target: appWindow.backend.hotkeyMediatorModel
        function onOpenFile() {
            if (appWindow.active)
                appWindow.mainMenu.fileToolbarAndPopup.openImageryFileDialogFromOutsideControl()
        }
    }

    onActiveChanged: {
        windowModel.isActive = active
        if (active)
            backend.activeWindowIndex = windowModel.currentIndex()
    }
    onActiveFocusControlChanged: {
        if (activeFocusControl === null)
            tabAreaItem.forceActiveFocus()
    }

    Component.onCompleted: {
        Overlay.overlay.modal = popupDimming
        Overlay.overlay.modeless = popupDimming
        tabAreaItem.forceActiveFocus()
        if (backend.workspace.switchInProgress && backend.workspace.somethingToLoad)
            openWorkspaceProgressDialogItem.open()
    }
}
