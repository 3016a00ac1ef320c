import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The questions before a close, from the root object's save-on-close model
// (filled by the caller): a warning first while a module exports or
// records, then, when the model has anything to ask, the workspace and the
// changed files to save. Proceeding commits the choices and runs `andThen`;
// keeping the window or workspace open runs `orElse`; both then forget the
// continuations and clean the model. An untitled workspace that is to be
// saved gets its file name first, and giving none keeps everything open.
Dialog {
    id: confirmationComplexSettingsSaveDialog

    required property Backend backend
    property var andThen: null
    property var orElse: null

    readonly property ComplexSettingsSaveModel saveModel: backend.complexSettingsSaveModel

    function showIfNeeded() {
        if (saveModel.atLastOneModuleIsExporting || saveModel.atLastOneModuleIsRecording) {
            operationsWarning.show({
                title: qsTr("Warning"),
                text: qsTr("One or more modules have file operations in progress. Closing will stop all file operations."),
                confirmButtonText: qsTr("Stop Operations & Close"),
                denyButtonText: qsTr("Don't Close")
            }).then(() => askOrProceed(), () => keepOpen())
            return
        }
        askOrProceed()
    }

    function askOrProceed() {
        if (saveModel.needToShow)
            open()
        else
            proceed()
    }

    function keepOpenText() {
        switch (saveModel.scope) {
        case ComplexSettingsSaveModel.SCOPE_TAB: return qsTr("Don't Close Tab")
        case ComplexSettingsSaveModel.SCOPE_WINDOW: return qsTr("Don't Close Window")
        case ComplexSettingsSaveModel.SCOPE_WORKSPACE: return qsTr("Don't Close Workspace")
        case ComplexSettingsSaveModel.SCOPE_FILES: return qsTr("Don't Close Files")
        default: return qsTr("Don't Close")
        }
    }

    // After a choice to save: an untitled workspace is named first.
    function proceedAfterChoice() {
        close()
        if (saveModel.saveWorkspace && backend.workspaceUntitled)
            saveWorkspaceAsDialog.open()
        else
            proceed()
    }

    function proceed() {
        saveModel.commitSaveSettings()
        const next = andThen
        andThen = null
        orElse = null
        if (next)
            next()
        saveModel.clean()
    }

    function keepOpen() {
        close()
        const next = orElse
        andThen = null
        orElse = null
        saveModel.clean()
        if (next)
            next()
    }

    title: qsTr("Save Changes?")
    modal: true
    width: 520
    closePolicy: Popup.NoAutoClose

    Column {
        width: confirmationComplexSettingsSaveDialog.availableWidth
        spacing: 8
        CheckBox {
            visible: confirmationComplexSettingsSaveDialog.saveModel.askToSaveWorkspace
                     && confirmationComplexSettingsSaveDialog.backend.workspaceDirty
            text: qsTr("Save the workspace")
            checked: confirmationComplexSettingsSaveDialog.saveModel.saveWorkspace
            onToggled: confirmationComplexSettingsSaveDialog.saveModel.saveWorkspace = checked
        }
        Label {
            visible: fileRepeater.count > 0
            text: qsTr("Save the display settings of these files:")
        }
        Repeater {
            id: fileRepeater
            model: confirmationComplexSettingsSaveDialog.saveModel.fileListModel
            delegate: CheckBox {
                required property var item
                text: item && item.documentModel ? item.documentModel.name : ""
                checked: item ? item.saveWhenClosed : false
                onToggled: item.saveWhenClosed = checked
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            text: confirmationComplexSettingsSaveDialog.keepOpenText()
            onClicked: confirmationComplexSettingsSaveDialog.keepOpen()
        }
        Button {
            text: qsTr("Save None")
            onClicked: {
                confirmationComplexSettingsSaveDialog.saveModel.setAllSaveWhenClosedTo(false)
                confirmationComplexSettingsSaveDialog.proceedAfterChoice()
            }
        }
        Button {
            text: qsTr("Save Selected")
            onClicked: confirmationComplexSettingsSaveDialog.proceedAfterChoice()
        }
        Button {
            text: qsTr("Save All")
            onClicked: {
                confirmationComplexSettingsSaveDialog.saveModel.setAllSaveWhenClosedTo(true)
                confirmationComplexSettingsSaveDialog.proceedAfterChoice()
            }
        }
    }

    ConfirmationPromiseDialog {
        id: operationsWarning
        parent: confirmationComplexSettingsSaveDialog.parent
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
    }

    WidgetFileDialog {
        id: saveWorkspaceAsDialog
        title: qsTr("Save Workspace As")
        selectExisting: false
        nameFilters: [App.workspaceFileFilterText]
        selectedNameFilter: App.workspaceFileFilterText
        defaultSuffix: "obxwsp"
        onAccepted: {
            confirmationComplexSettingsSaveDialog.backend.workspace.save(fileUrl.toString())
            confirmationComplexSettingsSaveDialog.saveModel.saveWorkspace = false
            confirmationComplexSettingsSaveDialog.proceed()
        }
        onRejected: confirmationComplexSettingsSaveDialog.keepOpen()
    }
}
