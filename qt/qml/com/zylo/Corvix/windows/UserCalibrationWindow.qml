import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// The window in which the user builds or edits the user calibration of an
// image view's document: the calibration editor of the document library,
// loaded in the background, between a top bar (import and export menus,
// clear, the tutorial switch) and a bottom bar (Apply, Save, Cancel). The
// window holds no calibration of its own; the editor's model keeps the
// working copy and the state it returns to on a revert (the one made by
// "Edit Calibration" or the last apply).
//
// The editor is made the first time the window shows. Until it has loaded,
// a new, edit or clear asked is kept and run once it is there; Apply, Save and Cancel do nothing; a close hides the
// window. A close with unsaved changes always asks first, and Save closes
// after at most one question: should an apply leave the model unsaved, the
// window says so and stays open instead of asking again.
ApplicationWindow {
    id: userCalibrationWindow

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel

    readonly property UserCalConfigItem userCalConfigItem: userCalConfigItemLoader.status === Loader.Ready
                                                           ? userCalConfigItemLoader.item : null
    readonly property int buttonHeight: 34
    readonly property int iconButtonWidth: buttonHeight + 14
    readonly property int iconButtonPixelSize: buttonHeight - 8
    readonly property int textButtonWidth: 200
    readonly property int topRowHeight: 38
    readonly property int bottomRowHeight: 44
    readonly property int toolTipDelay: 500
    readonly property int designedWidth: 1100
    readonly property int designedHeight: 700
    readonly property string calFilesTranslatableText: qsTr("Calibration Files")
    readonly property string calFileTypesText: " (*.cal)"
    readonly property string packFilesTranslatableText: qsTr("Calibration Pack Files")
    readonly property string packFileTypesText: " (*.xcalpk)"
    readonly property string allFilesTranslatableText: qsTr("All Files")
    readonly property string allFileTypesText: " (*)"
    property bool userCancelOrSave: false
    // "new", "edit" or "clear" asked before the editor had loaded.
    property string pendingRequest: ""

    readonly property alias confirmationDialog: confirmationDialog
    readonly property alias threeButtonConfDialog: threeButtonConfDialog
    readonly property alias userCalLoadMenuPopup: userCalLoadMenuPopup
    readonly property alias userCalSaveMenuPopup: userCalSaveMenuPopup

    function getTitle() {
        let title = qsTr("User Calibration")
        const doc = imageryViewModuleModel ? imageryViewModuleModel.documentModel : null
        if (doc && doc.realtime && doc.realtime.cameraInfo)
            title += " - " + doc.realtime.cameraInfo.identity + " - " + imageryViewModuleModel.effectivePresetOrAllText
        return title
    }

    function newCal() {
        if (!userCalConfigItem) {
            pendingRequest = "new"
            return
        }
        userCalConfigItem.unload()
        userCalConfigItem.configWithDocumentModel(true)
    }
    function editCal() {
        if (!userCalConfigItem) {
            pendingRequest = "edit"
            return
        }
        userCalConfigItem.prepareToEdit()
    }
    function clearCal() {
        if (!userCalConfigItem) {
            pendingRequest = "clear"
            return
        }
        userCalConfigItem.unload()
    }
    function load(url) {
        if (userCalConfigItem)
            userCalConfigItem.load(url)
    }
    function save(url) {
        if (userCalConfigItem)
            userCalConfigItem.saveAs(url)
    }

    // The editor is made the first time the window shows: most image
    // views never show theirs.
    function loadEditor() {
        if (userCalConfigItemLoader.source.toString() !== "")
            return
        userCalConfigItemLoader.setSource("qrc:/qt/qml/com/zylo/qorir/usercal/UserCalConfigItem.qml", {
                                              documentModel: imageryViewModuleModel.documentModel,
                                              bridgeModel: backend,
                                              showTutorialPane: backend.appSettingsModel.userCalShowTutorial
                                          })
    }
    onVisibleChanged: {
        if (visible)
            loadEditorAfterFirstFrame()
    }
    // Making the editor is the longest work of a first showing:
    // the window is made visible, then drawn with its bars and the busy
    // sign, and only a turn after its first frame the editor is made, so
    // that no turn of the interface thread holds all three.
    function loadEditorAfterFirstFrame() {
        if (userCalConfigItemLoader.source.toString() === "")
            firstFrameConnection.enabled = true
    }
    Connections {
        id: firstFrameConnection
        target: userCalibrationWindow
        enabled: false
        function onFrameSwapped() {
            firstFrameConnection.enabled = false
            editorTimer.start()
        }
    }
    Timer {
        id: editorTimer
        interval: 1
        onTriggered: userCalibrationWindow.loadEditor()
    }

    function runPendingRequest() {
        const request = pendingRequest
        pendingRequest = ""
        if (request === "new")
            newCal()
        else if (request === "edit")
            editCal()
        else if (request === "clear")
            clearCal()
    }

    // Applies the working calibration; false, said in the editor, when the
    // model is still unsaved afterwards.
    function applyChanges() {
        userCalConfigItem.apply()
        if (!userCalConfigItem.model.dirty)
            return true
        userCalConfigItem.showFailure(qsTr("The calibration could not be applied."))
        return false
    }

    function disconnectCloseHandlers() {
        threeButtonConfDialog.accepted.disconnect(saveOrDontSaveButClose)
        threeButtonConfDialog.rejected.disconnect(disconnectCloseHandlers)
    }

    function saveOrDontSaveButClose() {
        userCancelOrSave = true
        disconnectCloseHandlers()
        if (threeButtonConfDialog.userWantsToSave) {
            if (!applyChanges())
                return
        } else {
            userCalConfigItem.revert()
        }
        close()
    }

    width: designedWidth
    height: designedHeight
    minimumWidth: designedWidth
    minimumHeight: designedHeight
    title: getTitle()
    visible: imageryViewModuleModel ? imageryViewModuleModel.userCalibrationWindowModel.windowVisible : false

    onClosing: (close) => {
        if (userCalConfigItem && userCalConfigItem.model.dirty) {
            threeButtonConfDialog.showDontAskAgain = false
            threeButtonConfDialog.title = qsTr("Save Changes?")
            threeButtonConfDialog.text = qsTr("You have made changes to the calibration without saving.")
            threeButtonConfDialog.accepted.connect(saveOrDontSaveButClose)
            threeButtonConfDialog.rejected.connect(disconnectCloseHandlers)
            threeButtonConfDialog.open()
            close.accepted = false
            return
        }
        if (userCalConfigItem && !userCancelOrSave)
            userCalConfigItem.revert()
        if (imageryViewModuleModel)
            imageryViewModuleModel.userCalibrationWindowModel.windowVisible = false
        close.accepted = true
    }

    background: Rectangle {
        color: ZyloColors.cameraBarBackgroundColor
        border.width: 0
        BusyIndicator {
            objectName: "userCalBusyIndicator"
            anchors.centerIn: parent
            width: 60
            height: 60
            padding: 0
            running: userCalConfigItemLoader.status !== Loader.Ready
            visible: running
        }
    }

    // An icon button of the top bar.
    component BarIconButton: Button {
        id: barButton
        property string toolTipText
        property bool toolTipAllowed: true
        Layout.preferredWidth: userCalibrationWindow.iconButtonWidth
        Layout.preferredHeight: userCalibrationWindow.buttonHeight
        Layout.maximumHeight: userCalibrationWindow.buttonHeight
        Layout.alignment: Qt.AlignVCenter
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: userCalibrationWindow.iconButtonPixelSize
        background: Rectangle {
            radius: 0
            border.width: 0
            color: barButton.pressed || (barButton.hovered && barButton.highlighted) ? "#2F2F37"
                 : barButton.hovered ? "#48484F"
                 : barButton.highlighted ? "#22222B" : "transparent"
        }
        ToolTip.delay: userCalibrationWindow.toolTipDelay
        ToolTip.text: toolTipText
        ToolTip.visible: hovered && toolTipAllowed
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 0
        spacing: 0

        RowLayout {
            id: topButtonBarRowLayout
            objectName: "topButtonBarRowLayout"
            Layout.preferredHeight: userCalibrationWindow.topRowHeight
            Layout.maximumHeight: userCalibrationWindow.topRowHeight
            Layout.fillWidth: true
            spacing: 0

            BarIconButton {
                id: importMenuButton
                objectName: "importMenuButton"
                Layout.leftMargin: 8
                text: "\uf115"
                highlighted: userCalLoadMenuPopup.visible
                toolTipText: qsTr("Import Calibration Options")
                toolTipAllowed: !userCalLoadMenuPopup.visible
                // The folder glyph looks off-centre without the nudge.
                contentItem: Text {
                    topPadding: 2
                    leftPadding: 1
                    text: importMenuButton.text
                    font: importMenuButton.font
                    color: importMenuButton.highlighted ? "#5AABFF" : "#FAFAFA"
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: {
                    // A press on the button of an open menu closed it; the
                    // menu counts as visible until it has faded out.
                    if (userCalLoadMenuPopup.visible)
                        return
                    userCalLoadMenuPopup.x = importMenuButton.x - 5
                    userCalLoadMenuPopup.y = importMenuButton.y + userCalibrationWindow.buttonHeight + 3
                    userCalLoadMenuPopup.open()
                }
            }
            BarIconButton {
                id: exportMenuButton
                objectName: "exportMenuButton"
                text: "\uf064"
                highlighted: userCalSaveMenuPopup.visible
                toolTipText: qsTr("Export Calibration Options")
                toolTipAllowed: !userCalSaveMenuPopup.visible
                onClicked: {
                    if (userCalSaveMenuPopup.visible)
                        return
                    userCalSaveMenuPopup.x = exportMenuButton.x
                    userCalSaveMenuPopup.y = exportMenuButton.y + userCalibrationWindow.buttonHeight + 3
                    userCalSaveMenuPopup.open()
                }
            }
            BarIconButton {
                id: unloadButton
                objectName: "unloadButton"
                text: "\uf12d"
                toolTipText: qsTr("Clear Calibration")
                function continueToUnload() {
                    disconnectHandlers()
                    if (userCalibrationWindow.userCalConfigItem)
                        userCalibrationWindow.userCalConfigItem.unload()
                }
                function disconnectHandlers() {
                    confirmationDialog.accepted.disconnect(continueToUnload)
                    confirmationDialog.rejected.disconnect(disconnectHandlers)
                }
                onClicked: {
                    confirmationDialog.title = qsTr("Confirm")
                    confirmationDialog.text = qsTr("Are you sure that you want to clear the calibration?")
                    confirmationDialog.confirmButtonText = qsTr("Clear")
                    confirmationDialog.denyButtonText = qsTr("Don't Clear")
                    confirmationDialog.accepted.connect(continueToUnload)
                    confirmationDialog.rejected.connect(disconnectHandlers)
                    confirmationDialog.open()
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: userCalibrationWindow.buttonHeight
            }
            Text {
                Layout.preferredWidth: userCalibrationWindow.textButtonWidth
                Layout.preferredHeight: userCalibrationWindow.buttonHeight
                Layout.maximumHeight: userCalibrationWindow.buttonHeight
                text: UserCalShared.showTutorialTranslatableString
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: "white"
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
            }
            Switch {
                id: tutorialSwitch
                objectName: "tutorialSwitch"
                Layout.preferredWidth: 60
                Layout.preferredHeight: userCalibrationWindow.buttonHeight
                Layout.maximumHeight: userCalibrationWindow.buttonHeight
                Layout.leftMargin: 12
                Layout.rightMargin: 6
                checked: userCalibrationWindow.backend.appSettingsModel.userCalShowTutorial
                // The stored preference decides, not the switch's own
                // state, which the click has already flipped.
                onClicked: {
                    const settings = userCalibrationWindow.backend.appSettingsModel
                    settings.userCalShowTutorial = !settings.userCalShowTutorial
                    checked = Qt.binding(() => userCalibrationWindow.backend.appSettingsModel.userCalShowTutorial)
                }
            }
        }

        // Keeps the bottom bar in its place while the editor loads.
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "transparent"
            border.width: 0
            visible: userCalConfigItemLoader.status !== Loader.Ready
        }

        Loader {
            id: userCalConfigItemLoader
            objectName: "userCalConfigItemLoader"
            asynchronous: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: status === Loader.Ready
            // Parts of the editor placed past its edges would otherwise lie
            // over the bars and take their clicks.
            clip: true
            Component.onCompleted: {
                if (userCalibrationWindow.visible)
                    userCalibrationWindow.loadEditorAfterFirstFrame()
            }
            onLoaded: {
                item.anchors.fill = userCalConfigItemLoader
                item.showTutorialPane = Qt.binding(() => userCalibrationWindow.backend.appSettingsModel.userCalShowTutorial)
                userCalibrationWindow.runPendingRequest()
            }
        }

        RowLayout {
            id: buttonBarRowLayout
            objectName: "buttonBarRowLayout"
            readonly property int minButtonWidth: 100
            Layout.preferredHeight: userCalibrationWindow.bottomRowHeight
            Layout.fillWidth: true

            Rectangle {
                Layout.fillWidth: true
                color: "transparent"
                border.width: 0
            }
            Button {
                id: applyButton
                objectName: "calApplyButton"
                text: qsTr("Apply")
                Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                leftPadding: 10
                rightPadding: 10
                function disconnectHandlers() {
                    confirmationDialog.accepted.disconnect(continueToApply)
                    confirmationDialog.rejected.disconnect(continueToDontApply)
                }
                function continueToApply() {
                    disconnectHandlers()
                    userCalibrationWindow.backend.workspaceDirty = true
                    userCalibrationWindow.applyChanges()
                }
                function continueToDontApply() {
                    disconnectHandlers()
                }
                onClicked: {
                    const editor = userCalibrationWindow.userCalConfigItem
                    if (!editor)
                        return
                    if (editor.model.atLeastOneRowExistsAndAllHavePoints()) {
                        continueToApply()
                        return
                    }
                    confirmationDialog.title = qsTr("Confirm")
                    confirmationDialog.text = qsTr("There are no calibration points set. Apply anyways?")
                    confirmationDialog.confirmButtonText = qsTr("Apply")
                    confirmationDialog.denyButtonText = qsTr("Don't Apply")
                    confirmationDialog.accepted.connect(continueToApply)
                    confirmationDialog.rejected.connect(continueToDontApply)
                    confirmationDialog.open()
                }
            }
            Button {
                id: saveButton
                objectName: "calSaveButton"
                text: qsTr("Save")
                Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                leftPadding: 10
                rightPadding: 10
                function disconnectHandlers() {
                    confirmationDialog.accepted.disconnect(continueToSaveAndClose)
                    confirmationDialog.rejected.disconnect(continueToDontSaveAndClose)
                }
                function continueToSaveAndClose() {
                    disconnectHandlers()
                    userCalibrationWindow.backend.workspaceDirty = true
                    userCalibrationWindow.userCancelOrSave = true
                    if (userCalibrationWindow.applyChanges())
                        userCalibrationWindow.close()
                }
                function continueToDontSaveAndClose() {
                    disconnectHandlers()
                    userCalibrationWindow.userCalConfigItem.revert()
                    userCalibrationWindow.userCancelOrSave = true
                    userCalibrationWindow.close()
                }
                onClicked: {
                    const editor = userCalibrationWindow.userCalConfigItem
                    if (!editor)
                        return
                    if (editor.model.atLeastOneRowExistsAndAllHavePoints()) {
                        continueToSaveAndClose()
                        return
                    }
                    confirmationDialog.title = qsTr("Confirm")
                    confirmationDialog.text = qsTr("There are no calibration points set. Save anyways?")
                    confirmationDialog.confirmButtonText = qsTr("Save")
                    confirmationDialog.denyButtonText = qsTr("Don't Save")
                    confirmationDialog.accepted.connect(continueToSaveAndClose)
                    confirmationDialog.rejected.connect(continueToDontSaveAndClose)
                    confirmationDialog.open()
                }
            }
            Button {
                id: closeButton
                objectName: "calCancelButton"
                text: qsTr("Cancel")
                Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                Layout.rightMargin: 6
                leftPadding: 10
                rightPadding: 10
                onClicked: {
                    const editor = userCalibrationWindow.userCalConfigItem
                    if (!editor)
                        return
                    editor.revert()
                    userCalibrationWindow.userCancelOrSave = true
                    userCalibrationWindow.close()
                }
            }
        }
    }

    // ---- Menus and file dialogs ----

    UserCalImportMenuPopup {
        id: userCalLoadMenuPopup
        objectName: "userCalLoadMenuPopup"
        parent: userCalibrationWindow.Overlay.overlay
        onImportCalButtonClicked: loadFileDialog.open()
        onImportCalPackButtonClicked: loadPackFileDialog.open()
    }
    UserCalExportMenuPopup {
        id: userCalSaveMenuPopup
        objectName: "userCalSaveMenuPopup"
        parent: userCalibrationWindow.Overlay.overlay
        onExportCalButtonClicked: exportCalFileDialog.open()
        onExportTemplateButtonClicked: exportTemplateFileDialog.open()
    }

    // Each opens in the last folder used and moves it to the chosen file's
    // folder when accepted; the editor reads and writes the file and says
    // what went wrong.
    component CalFileDialog: WidgetFileDialog {
        id: calFileDialog
        property string ownFilter
        // What the editor does with the chosen file, as URL text.
        signal chosen(string url)
        folder: userCalibrationWindow.backend ? userCalibrationWindow.backend.lastDirectoryOpened : ""
        selectFolder: false
        selectMultiple: false
        nameFilters: [ownFilter, userCalibrationWindow.allFilesTranslatableText + userCalibrationWindow.allFileTypesText]
        selectedNameFilter: ownFilter
        onAccepted: {
            const url = calFileDialog.fileUrl.toString()
            if (url === "")
                return
            userCalibrationWindow.backend.lastDirectoryOpened = PathUtil.directoryFromFullPath(url)
            if (userCalibrationWindow.userCalConfigItem)
                chosen(url)
        }
    }

    CalFileDialog {
        id: loadFileDialog
        objectName: "loadFileDialog"
        title: qsTr("Load Calibration File")
        selectExisting: true
        ownFilter: userCalibrationWindow.calFilesTranslatableText + userCalibrationWindow.calFileTypesText
        onChosen: (url) => userCalibrationWindow.load(url)
    }
    CalFileDialog {
        id: loadPackFileDialog
        objectName: "loadPackFileDialog"
        title: qsTr("Load Calibration Pack File")
        selectExisting: true
        ownFilter: userCalibrationWindow.packFilesTranslatableText + userCalibrationWindow.packFileTypesText
        onChosen: (url) => userCalibrationWindow.load(url)
    }
    CalFileDialog {
        id: exportCalFileDialog
        objectName: "exportCalFileDialog"
        title: qsTr("Save As Calibration File")
        selectExisting: false
        ownFilter: userCalibrationWindow.calFilesTranslatableText + userCalibrationWindow.calFileTypesText
        onChosen: (url) => userCalibrationWindow.userCalConfigItem.saveAs(url)
    }
    CalFileDialog {
        id: exportTemplateFileDialog
        objectName: "exportTemplateFileDialog"
        title: qsTr("Export As Calibration Template File")
        selectExisting: false
        ownFilter: userCalibrationWindow.calFilesTranslatableText + userCalibrationWindow.calFileTypesText
        onChosen: (url) => userCalibrationWindow.userCalConfigItem.exportTemplate(url)
    }

    // The calibration editor's own question dialog, named through its
    // module so that no dialog of the same name elsewhere takes its place.
    Qorir.ConfirmationDialog {
        id: confirmationDialog
        objectName: "calConfirmationDialog"
        parent: userCalibrationWindow.Overlay.overlay
    }

    ConfirmationThreeButtonDontAskDialog {
        id: threeButtonConfDialog
        objectName: "threeButtonConfDialog"
        parent: userCalibrationWindow.Overlay.overlay
        Overlay.modal: Rectangle { color: "#dd111111" }
    }
}
