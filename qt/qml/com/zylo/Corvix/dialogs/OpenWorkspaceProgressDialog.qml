import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// Follows the restore of a workspace phase by phase: the file, the tabs and
// layouts, the recordings' image views, the cameras' (not in the player)
// and the analysis modules, each with its marker and counter; below them
// the error log with Copy To Clipboard. It polls the workspace every half
// second while shown and closes itself once the restore has finished
// without an error; otherwise Close (once every phase is over and the log
// holds something) or Clear, which gives up the restore for an untitled
// workspace. Every reset of the progress model closes it.
Dialog {
    id: openWorkspaceProgressDialog

    required property var progressModel
    required property Backend backend
    property bool fadeOutWhenClosed: true

    // The log as shown: at most this many lines, and a count of the rest;
    // the model keeps the whole text for the clipboard.
    readonly property int shownLogLineLimit: 200
    readonly property int shownLogCharacterLimit: 20000
    // A file name longer than this is cut before it is shown.
    readonly property int shownNameLimit: 260
    // The shown head of the log and the line that counts the rest: apart,
    // so that a line arriving past the head lays out the count alone.
    property string shownErrorLogHead: ""
    property string shownErrorLogRest: ""
    readonly property string shownErrorLog: shownErrorLogHead + shownErrorLogRest

    property alias keepShowingDialogTimer: keepShowingDialogTimer
    property alias clearButton: clearButton
    property alias closeButton: closeButton

    signal untitledWorkspaceHasBeenCreated()

    function safeGetHeight() {
        if (!progressModel)
            return 300
        return progressModel.hasErrorLog ? 500 : 300
    }

    function getSafeWorkspaceFilename() {
        if (!backend || !backend.workspace)
            return ""
        const name = backend.workspace.filenameOnly
        return name.length > shownNameLimit ? name.slice(0, shownNameLimit) + "\u2026" : name
    }

    function allPhasesDone() {
        return progressModel.doneConnectingToCameras && progressModel.doneOpeningFiles
               && progressModel.doneCreatingAnalysisModules
    }

    function getText() {
        if (!progressModel.xmlFileExists || allPhasesDone())
            return qsTr("Clear Workspace")
        return qsTr("Stop & Clear Workspace")
    }

    // The shown part of the log, brought up to date once per pass of the
    // event loop however many lines arrived in it. Only the bounded head is
    // read here; the lines past it are counted by the model as they arrive,
    // so an append to a long log costs the same as one to a short log.
    function updateShownErrorLog() {
        // One character past the limit tells whether there is more.
        const log = progressModel ? progressModel.errorLogStart(shownLogCharacterLimit + 1) : ""
        let end = Math.min(log.length, shownLogCharacterLimit)
        let headLineBreaks = 0
        for (let at = log.indexOf("\n"); at >= 0 && at < end; at = log.indexOf("\n", at + 1)) {
            if (++headLineBreaks === shownLogLineLimit) {
                end = at + 1
                break
            }
        }
        const whole = log.length <= shownLogCharacterLimit && end >= log.length
        const head = whole ? log : log.slice(0, end)
        if (head !== shownErrorLogHead)
            shownErrorLogHead = head
        shownErrorLogRest = whole ? ""
            : qsTr("\u2026 and %n more line(s); Copy To Clipboard takes the whole log.", "",
                   progressModel.errorLogLineCount - headLineBreaks)
    }

    function poll() {
        if (!backend.workspace.updateProgressModel())
            return
        keepShowingDialogTimer.stop()
        if (!progressModel.hasErrorLog && progressModel.xmlFileExists)
            close()
    }

    function clearWorkspace() {
        // Set first, so that the closing the abort starts is already the
        // quick one.
        fadeOutWhenClosed = false
        backend.workspace.abortWorkspaceOpen()
        backend.workspace.newUntitled()
        backend.workspace.progressModel.reset()
        close()
        untitledWorkspaceHasBeenCreated()
    }

    function closeAfterReading() {
        close()
        backend.workspace.switchInProgress = false
        backend.workspace.progressModel.reset()
    }

    // Set while the dialog fades out. The window is the user's again from
    // the moment it starts to close: a press outside reaches what lies
    // below (held by a modal dialog, the first click after a restore that
    // closed it by itself would be lost for the second of the fade), and
    // its own buttons rest, so a press on a fading Clear clears nothing.
    property bool fadingOut: false

    title: qsTr("Workspace Progress")
    modal: !fadingOut
    enabled: !fadingOut
    closePolicy: Popup.NoAutoClose
    clip: true
    transformOrigin: Item.Top
    width: 500
    height: safeGetHeight()
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition {
        NumberAnimation {
            property: "opacity"; from: 1.0; to: 0.0
            duration: openWorkspaceProgressDialog.fadeOutWhenClosed ? 1000 : 0
        }
    }

    onAboutToShow: {
        fadingOut = false
        fadeOutWhenClosed = true
        updateShownErrorLog()
        keepShowingDialogTimer.start()
    }
    onAboutToHide: {
        fadingOut = true
        keepShowingDialogTimer.stop()
    }
    onClosed: fadingOut = false

    // Every reset of the model closes the dialog, for as long as it lives.
    Connections {
        target: openWorkspaceProgressDialog.progressModel
        function onCloseAllDialogs() {
            openWorkspaceProgressDialog.close()
        }
        function onErrorLogChanged() {
            shownErrorLogTimer.start()
        }
    }

    // Lines that arrive together are shown together.
    Timer {
        id: shownErrorLogTimer
        interval: 0
        onTriggered: openWorkspaceProgressDialog.updateShownErrorLog()
    }

    Timer {
        id: keepShowingDialogTimer
        interval: 500
        repeat: true
        triggeredOnStart: false
        onTriggered: openWorkspaceProgressDialog.poll()
    }

    contentItem: ColumnLayout {
        id: progressColumnLayout
        objectName: "progressColumnLayout"
        spacing: 0

        WorkspaceProgressPhaseRow {
            objectName: "workspaceFileRow"
            text: qsTr("Workspace file exists  (%1)").arg(openWorkspaceProgressDialog.getSafeWorkspaceFilename())
            itemWillHaveAProgression: true
            done: true
            error: !openWorkspaceProgressDialog.progressModel.xmlFileExists
        }
        WorkspaceProgressPhaseRow {
            objectName: "tabsAndLayoutsRow"
            text: qsTr("Restoring tabs and layouts")
            itemWillHaveAProgression: openWorkspaceProgressDialog.progressModel.xmlFileExists
            notStartedYet: !openWorkspaceProgressDialog.progressModel.tabsAndLayoutsCreated
            done: openWorkspaceProgressDialog.progressModel.tabsAndLayoutsCreated
        }
        WorkspaceProgressPhaseRow {
            objectName: "filesRow"
            text: qsTr("Creating imagery modules for files (%1 / %2)").arg(openWorkspaceProgressDialog.progressModel.filesOpened).arg(openWorkspaceProgressDialog.progressModel.totalFilesToOpen)
            itemWillHaveAProgression: openWorkspaceProgressDialog.progressModel.totalFilesToOpen > 0
            notStartedYet: !openWorkspaceProgressDialog.progressModel.openingFiles && !openWorkspaceProgressDialog.progressModel.doneOpeningFiles
            inProgress: openWorkspaceProgressDialog.progressModel.openingFiles
            done: openWorkspaceProgressDialog.progressModel.doneOpeningFiles
            error: openWorkspaceProgressDialog.progressModel.errorOnFileOpen
        }
        WorkspaceProgressPhaseRow {
            objectName: "camerasRow"
            visible: !openWorkspaceProgressDialog.backend.isPlayer
            text: qsTr("Creating imagery modules for cameras (%1 / %2)").arg(openWorkspaceProgressDialog.progressModel.camerasConnected)
                                                                          .arg(openWorkspaceProgressDialog.progressModel.totalCamerasToConnect)
            itemWillHaveAProgression: openWorkspaceProgressDialog.progressModel.totalCamerasToConnect > 0
            notStartedYet: !openWorkspaceProgressDialog.progressModel.connectingToCameras && !openWorkspaceProgressDialog.progressModel.doneConnectingToCameras
            inProgress: openWorkspaceProgressDialog.progressModel.connectingToCameras
            done: openWorkspaceProgressDialog.progressModel.doneConnectingToCameras
            error: openWorkspaceProgressDialog.progressModel.errorOnCameraConnect
        }
        WorkspaceProgressPhaseRow {
            objectName: "analysisModulesRow"
            text: qsTr("Creating analysis modules (%1 / %2)").arg(openWorkspaceProgressDialog.progressModel.analysisModulesCreated)
                                                             .arg(openWorkspaceProgressDialog.progressModel.totalAnalysisModulesToCreate)
            itemWillHaveAProgression: openWorkspaceProgressDialog.progressModel.totalAnalysisModulesToCreate > 0
            notStartedYet: !openWorkspaceProgressDialog.progressModel.creatingAnalysisModules && !openWorkspaceProgressDialog.progressModel.doneCreatingAnalysisModules
            inProgress: openWorkspaceProgressDialog.progressModel.creatingAnalysisModules
            done: openWorkspaceProgressDialog.progressModel.doneCreatingAnalysisModules
            error: openWorkspaceProgressDialog.progressModel.errorOnAnalysisModuleCreation
        }

        WorkspaceProgressErrorLog {
            id: errorLogRowLayout
            objectName: "errorLogRowLayout"
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            visible: openWorkspaceProgressDialog.progressModel.hasErrorLog
            progressModel: openWorkspaceProgressDialog.progressModel
            shownText: openWorkspaceProgressDialog.shownErrorLogHead
            shownRest: openWorkspaceProgressDialog.shownErrorLogRest
        }

        Item {
            Layout.fillHeight: true
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: openWorkspaceProgressDialog.width
        implicitHeight: 44

        RowLayout {
            id: buttonBarRowLayout
            objectName: "buttonBarRowLayout"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.rightMargin: 0
            spacing: 0

            Button {
                id: clearButton
                objectName: "clearButton"
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: 7
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: openWorkspaceProgressDialog.getText()
                onClicked: openWorkspaceProgressDialog.clearWorkspace()
            }
            Button {
                id: closeButton
                objectName: "closeButton"
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: 7
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                visible: openWorkspaceProgressDialog.allPhasesDone()
                         && openWorkspaceProgressDialog.progressModel.hasErrorLog
                text: qsTr("Close")
                onClicked: openWorkspaceProgressDialog.closeAfterReading()
            }
        }
    }
}
