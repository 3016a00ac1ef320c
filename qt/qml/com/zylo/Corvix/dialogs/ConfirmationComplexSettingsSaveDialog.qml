import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.Corvix as Corvix
import com.zylo.qorui

// The gate of every closing (a tab, a window, all files, the workspace):
// the caller fills the root object's save-on-close model, sets `andThen`
// (the closing) and maybe `orElse` (run on refusal), and calls
// showIfNeeded(). A running export or recording is warned about first;
// then, when the model has anything to ask, the workspace and the changed
// files are listed with a switch each. A save button commits the choices
// and runs `andThen`; the refusal runs `orElse`. An untitled workspace that
// is to be saved is named first; cancelling that, or the warning's "Don't
// Close", abandons the closing and keeps everything as it was.
Dialog {
    id: dialog

    required property Backend backend
    property int dialogWidth: 800
    property int dialogHeight: 550
    property bool saveAll: false
    property bool saveSelected: false
    property bool saveNone: false
    property string dontCloseTabButtonTextReplacement: qsTr("Don't Close Tab")
    property string dontCloseWorkspaceButtonTextReplacement: qsTr("Don't Close Workspace")
    property string dontCloseAllFilesButtonTextReplacement: qsTr("Don't Close Files")
    property string dontCloseWindowButtonTextReplacement: qsTr("Don't Close Window")
    property var andThen: null
    property var orElse: null

    readonly property ComplexSettingsSaveModel saveModel: backend.complexSettingsSaveModel
    property alias fileOperationsDialog: fileOperationsDialog
    property alias saveUntitledWorkspaceFileDialog: saveUntitledWorkspaceFileDialog

    // The chosen workspace save failed: the closing does not go on.
    signal workspaceSaveFailed(string path)

    function showIfNeeded() {
        if (saveModel.atLastOneModuleIsExporting || saveModel.atLastOneModuleIsRecording) {
            fileOperationsDialog.open()
            return
        }
        askOrCommit()
    }

    function askOrCommit() {
        if (saveModel.needToShow)
            open()
        else
            postAccept()
    }

    // Commits the choices, then runs the closing. The continuations and the
    // model are cleared before the closing runs, so that a closing that puts
    // a new question (a quit asking again) keeps its own. A failed
    // workspace save stops here: nothing is closed that could not be kept.
    function postAccept() {
        const saved = saveModel.commitSaveSettings()
        const next = saved ? andThen : orElse
        andThen = null
        orElse = null
        saveModel.clean()
        if (!saved)
            workspaceSaveFailed(backend.workspace.nonUrlFullPathFilename)
        if (next)
            next()
        return saved
    }

    function refuse() {
        reject()
        const next = orElse
        andThen = null
        orElse = null
        saveModel.clean()
        if (next)
            next()
    }

    // After a save button: an untitled workspace that is to be saved gets
    // its file first.
    function commitOrName() {
        if (backend.workspaceUntitled && saveModel.saveWorkspace)
            saveUntitledWorkspaceFileDialog.open()
        else
            postAccept()
    }

    function chooseSaveAll() {
        saveAll = true
        accept()
        saveModel.setAllSaveWhenClosedTo(true)
        commitOrName()
    }

    function chooseSaveSelected() {
        saveSelected = true
        accept()
        commitOrName()
    }

    // "Save None" saves nothing, the workspace included, whatever the
    // preferences and the switch say.
    function chooseSaveNone() {
        saveNone = true
        accept()
        saveModel.setAllSaveWhenClosedTo(false)
        saveModel.saveWorkspace = false
        commitOrName()
    }

    function keepOpenText() {
        switch (saveModel.scope) {
        case ComplexSettingsSaveModel.SCOPE_TAB: return dontCloseTabButtonTextReplacement
        case ComplexSettingsSaveModel.SCOPE_WINDOW: return dontCloseWindowButtonTextReplacement
        case ComplexSettingsSaveModel.SCOPE_WORKSPACE: return dontCloseWorkspaceButtonTextReplacement
        case ComplexSettingsSaveModel.SCOPE_FILES: return dontCloseAllFilesButtonTextReplacement
        default: return qsTr("Don't Close")
        }
    }

    // Earlier names of the refusal and of "Save Selected", kept for callers.
    function keepOpen() {
        refuse()
    }
    function proceedAfterChoice() {
        chooseSaveSelected()
    }

    title: qsTr("Save Settings?")
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    width: dialogWidth
    height: dialogHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 } }

    onAboutToShow: {
        saveAll = false
        saveSelected = false
        saveNone = false
    }

    contentItem: ColumnLayout {
        spacing: 10

        Label {
            id: messageText
            objectName: "messageText"
            Layout.fillWidth: true
            padding: 5
            color: "white"
            font.pixelSize: 13
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            text: qsTr("Some items have been modified. Save them?")
        }

        ScrollView {
            id: listScrollView
            objectName: "listScrollView"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            background: Rectangle {
                color: ZyloColors.cameraBarBackgroundColor
                border.width: 1
                border.color: "black"
            }

            // The file rows are a list view, so that only the rows in sight
            // are made: a closing of hundreds of changed files opens at
            // once, and every row is still reached by scrolling. The
            // workspace and camera sections head the list, the end spacer
            // follows it; the list keeps the repeater's name, which the
            // files heading counts.
            ListView {
                id: fileSaveSelectorRepeater
                objectName: "fileSaveSelectorRepeater"
                spacing: 7
                boundsBehavior: Flickable.StopAtBounds
                model: dialog.saveModel.fileListModel
                delegate: SaveSelectorRow {
                    objectName: "fileRowLayout"
                    implicitWidth: dialog.dialogWidth - 30
                }

                header: ColumnLayout {
                    width: fileSaveSelectorRepeater.width
                    spacing: 7

                    Label {
                        Layout.topMargin: 8
                        Layout.leftMargin: 8
                        visible: workspaceRowLayout.visible
                        text: qsTr("Workspace")
                        font.pixelSize: 13
                        color: "white"
                        wrapMode: Text.WordWrap
                    }
                    RowLayout {
                        id: workspaceRowLayout
                        objectName: "workspaceRowLayout"
                        implicitWidth: dialog.dialogWidth - 30
                        visible: dialog.saveModel.askToSaveWorkspace && dialog.backend.workspaceDirty

                        Switch {
                            id: saveWorkspaceSwitch
                            objectName: "saveWorkspaceSwitch"
                            Layout.alignment: Qt.AlignVCenter
                            Layout.preferredWidth: 50
                            Layout.leftMargin: 15
                            Layout.fillWidth: false
                            onToggled: dialog.saveModel.saveWorkspace = checked

                            // Set anew each time the dialog is about to show.
                            Connections {
                                target: dialog
                                function onAboutToShow() {
                                    saveWorkspaceSwitch.checked = dialog.saveModel.saveWorkspace
                                }
                            }
                        }
                        Label {
                            objectName: "workspaceName"
                            Layout.alignment: Qt.AlignVCenter
                            Layout.leftMargin: 10
                            Layout.fillWidth: true
                            color: "white"
                            font.pixelSize: 13
                            textFormat: Text.PlainText
                            elide: Text.ElideNone
                            wrapMode: Text.Wrap
                            text: dialog.backend.workspaceUntitled ? qsTr("Untitled Workspace")
                                                                   : dialog.backend.workspace.filenameOnly
                        }
                    }

                    Label {
                        Layout.topMargin: 8
                        Layout.leftMargin: 8
                        visible: cameraSaveSelectorRepeater.count > 0
                        text: qsTr("Cameras")
                        font.pixelSize: 13
                        color: "white"
                        wrapMode: Text.WordWrap
                    }
                    Repeater {
                        id: cameraSaveSelectorRepeater
                        objectName: "cameraSaveSelectorRepeater"
                        model: dialog.saveModel.cameraListModel
                        delegate: SaveSelectorRow {
                            objectName: "cameraRowLayout"
                            implicitWidth: dialog.dialogWidth - 30
                        }
                    }

                    Label {
                        Layout.topMargin: 8
                        Layout.leftMargin: 8
                        // The list's own spacing lies between its rows only.
                        Layout.bottomMargin: 7
                        visible: fileSaveSelectorRepeater.count > 0
                        text: qsTr("Files")
                        font.pixelSize: 13
                        color: "white"
                        wrapMode: Text.WordWrap
                    }
                }

                footer: Item {
                    width: 30
                    height: 30 + fileSaveSelectorRepeater.spacing
                }
            }
        }
    }

    // One save choice of the model: its switch and its file's name.
    component SaveSelectorRow: RowLayout {
        id: row
        required property var item
        readonly property var modelData: item

        function getSafeName() {
            return modelData && modelData.documentModel ? modelData.documentModel.name : ""
        }

        Switch {
            objectName: "saveWhenClosedSwitch"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 50
            Layout.leftMargin: 15
            Layout.fillWidth: false
            checked: row.modelData ? row.modelData.saveWhenClosed : false
            onToggled: {
                if (row.modelData)
                    row.modelData.saveWhenClosed = checked
            }
        }
        Label {
            objectName: "rowName"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 710
            Layout.leftMargin: 10
            color: "white"
            font.pixelSize: 13
            textFormat: Text.PlainText
            elide: Text.ElideNone
            wrapMode: Text.Wrap
            text: row.getSafeName()
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: dialog.width
        implicitHeight: 44

        RowLayout {
            id: buttonBarRowLayout
            objectName: "buttonBarRowLayout"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: saveAllButton
                objectName: "saveAllButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Save All")
                onClicked: dialog.chooseSaveAll()
            }
            Button {
                id: saveSelectedButton
                objectName: "saveSelectedButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Save Selected")
                onClicked: dialog.chooseSaveSelected()
            }
            Button {
                id: saveNoneButton
                objectName: "saveNoneButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Save None")
                onClicked: dialog.chooseSaveNone()
            }
            Button {
                id: dontCloseButton
                objectName: "dontCloseButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: dialog.keepOpenText()
                onClicked: dialog.refuse()
            }
        }
    }

    Corvix.ConfirmationDialog {
        id: fileOperationsDialog
        objectName: "fileOperationsDialog"
        parent: dialog.parent
        y: 50
        title: qsTr("Warning")
        text: qsTr("One or more modules have file operations in progress. Closing will stop all file operations.")
        confirmButtonText: qsTr("Stop Operations & Close")
        denyButtonText: qsTr("Don't Close")
        onAccepted: dialog.askOrCommit()
    }

    // The default suffix stays: a name typed without one still makes a
    // workspace file. Only a local file is taken.
    WidgetFileDialog {
        id: saveUntitledWorkspaceFileDialog
        title: qsTr("Save Workspace As")
        selectExisting: false
        selectFolder: false
        selectMultiple: false
        folder: dialog.backend.lastDirectoryOpened
        nameFilters: [App.workspaceFileFilterText]
        selectedNameFilter: App.workspaceFileFilterText
        defaultSuffix: "obxwsp"
        onAccepted: {
            const url = fileUrl.toString()
            if (PathUtil.localFileOfUrl(url) === "")
                return
            const before = dialog.backend.workspace.url
            dialog.backend.lastDirectoryOpened = dialog.backend.directoryFromFullPath(url)
            dialog.backend.workspace.url = url
            // A name that could not be written is not the workspace's.
            if (!dialog.postAccept() && dialog.backend.workspaceUntitled)
                dialog.backend.workspace.url = before
        }
    }
}
