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
    property string shownErrorLog: ""

    property alias keepShowingDialogTimer: keepShowingDialogTimer
    property alias clearButton: clearButton
    property alias closeButton: closeButton
    property alias copyToClipboardButton: copyToClipboardButton

    signal untitledWorkspaceHasBeenCreated()

    function safeGetHeight() {
        if (!progressModel)
            return 300
        return progressModel.errorLog === "" ? 300 : 500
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
    // event loop however many lines arrived in it.
    function updateShownErrorLog() {
        const log = progressModel ? progressModel.errorLog : ""
        let end = Math.min(log.length, shownLogCharacterLimit)
        let lines = 0
        for (let at = log.indexOf("\n"); at >= 0 && at < end; at = log.indexOf("\n", at + 1)) {
            if (++lines === shownLogLineLimit) {
                end = at + 1
                break
            }
        }
        if (end >= log.length) {
            shownErrorLog = log
            return
        }
        let rest = 0
        for (let at = log.indexOf("\n", end); at >= 0; at = log.indexOf("\n", at + 1))
            ++rest
        if (!log.endsWith("\n"))
            ++rest
        shownErrorLog = log.slice(0, end) + qsTr("\u2026 and %n more line(s); Copy To Clipboard takes the whole log.", "", rest)
    }

    function poll() {
        if (!backend.workspace.updateProgressModel())
            return
        keepShowingDialogTimer.stop()
        if (progressModel.errorLog === "" && progressModel.xmlFileExists)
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

    title: qsTr("Workspace Progress")
    modal: true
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
        fadeOutWhenClosed = true
        updateShownErrorLog()
        keepShowingDialogTimer.start()
    }
    onAboutToHide: keepShowingDialogTimer.stop()

    // Every reset of the model closes the dialog, for as long as it lives.
    Connections {
        target: openWorkspaceProgressDialog.progressModel
        function onCloseAllDialogs() {
            openWorkspaceProgressDialog.close()
        }
        function onErrorLogChanged() {
            Qt.callLater(openWorkspaceProgressDialog.updateShownErrorLog)
        }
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

        PhaseRow {
            objectName: "workspaceFileRow"
            text: qsTr("Workspace file exists  (%1)").arg(openWorkspaceProgressDialog.getSafeWorkspaceFilename())
            itemWillHaveAProgression: true
            done: true
            error: !openWorkspaceProgressDialog.progressModel.xmlFileExists
        }
        PhaseRow {
            objectName: "tabsAndLayoutsRow"
            readonly property var model: openWorkspaceProgressDialog.progressModel
            text: qsTr("Restoring tabs and layouts")
            itemWillHaveAProgression: model.xmlFileExists
            notStartedYet: !model.tabsAndLayoutsCreated
            done: model.tabsAndLayoutsCreated
        }
        PhaseRow {
            objectName: "filesRow"
            readonly property var model: openWorkspaceProgressDialog.progressModel
            text: qsTr("Creating imagery modules for files (%1 / %2)").arg(model.filesOpened).arg(model.totalFilesToOpen)
            itemWillHaveAProgression: model.totalFilesToOpen > 0
            notStartedYet: !model.openingFiles && !model.doneOpeningFiles
            inProgress: model.openingFiles
            done: model.doneOpeningFiles
            error: model.errorOnFileOpen
        }
        PhaseRow {
            objectName: "camerasRow"
            readonly property var model: openWorkspaceProgressDialog.progressModel
            visible: !openWorkspaceProgressDialog.backend.isPlayer
            text: qsTr("Creating imagery modules for cameras (%1 / %2)").arg(model.camerasConnected)
                                                                          .arg(model.totalCamerasToConnect)
            itemWillHaveAProgression: model.totalCamerasToConnect > 0
            notStartedYet: !model.connectingToCameras && !model.doneConnectingToCameras
            inProgress: model.connectingToCameras
            done: model.doneConnectingToCameras
            error: model.errorOnCameraConnect
        }
        PhaseRow {
            objectName: "analysisModulesRow"
            readonly property var model: openWorkspaceProgressDialog.progressModel
            text: qsTr("Creating analysis modules (%1 / %2)").arg(model.analysisModulesCreated)
                                                             .arg(model.totalAnalysisModulesToCreate)
            itemWillHaveAProgression: model.totalAnalysisModulesToCreate > 0
            notStartedYet: !model.creatingAnalysisModules && !model.doneCreatingAnalysisModules
            inProgress: model.creatingAnalysisModules
            done: model.doneCreatingAnalysisModules
            error: model.errorOnAnalysisModuleCreation
        }

        ColumnLayout {
            id: errorLogRowLayout
            objectName: "errorLogRowLayout"
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            spacing: 0
            visible: openWorkspaceProgressDialog.progressModel.errorLog !== ""

            ToolSeparator {
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                orientation: Qt.Horizontal
            }
            Label {
                Layout.preferredHeight: 20
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 8
                verticalAlignment: Text.AlignVCenter
                color: "white"
                text: qsTr("Error Log")
            }
            ScrollView {
                id: errorLogScrollView
                objectName: "errorLogScrollView"
                Layout.preferredHeight: 120
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.bottomMargin: 0
                bottomPadding: 0
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn

                TextArea {
                    objectName: "errorLogText"
                    text: openWorkspaceProgressDialog.shownErrorLog
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    color: "white"
                    topPadding: 7
                    bottomPadding: 7
                    leftPadding: 5
                    rightPadding: 20
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 1
                Layout.leftMargin: 1
                spacing: 0

                Button {
                    id: copyToClipboardButton
                    objectName: "copyToClipboardButton"
                    Layout.alignment: Qt.AlignLeft
                    Layout.topMargin: 0
                    leftPadding: 10
                    rightPadding: 10
                    font.pixelSize: 14
                    text: qsTr("Copy To Clipboard")
                    onClicked: {
                        openWorkspaceProgressDialog.progressModel.copyErrorLogToClipboard()
                        fadeCopiedVerificationtextAnimation.restart()
                    }
                }
                Label {
                    id: copiedVerificationText
                    objectName: "copiedVerificationText"
                    Layout.alignment: Qt.AlignLeft
                    Layout.topMargin: 0
                    Layout.leftMargin: 10
                    verticalAlignment: Text.AlignVCenter
                    color: "white"
                    opacity: 0.0
                    text: qsTr("Copied")

                    SequentialAnimation {
                        id: fadeCopiedVerificationtextAnimation
                        loops: 1
                        alwaysRunToEnd: true
                        PropertyAction { target: copiedVerificationText; property: "opacity"; value: 1.0 }
                        PauseAnimation { duration: 1500 }
                        NumberAnimation {
                            target: copiedVerificationText; property: "opacity"; from: 1.0; to: 0.0; duration: 1000
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }

    // One phase: its marker and its text, elided in the middle.
    component PhaseRow: RowLayout {
        id: phaseRow
        property alias text: phaseText.text
        property alias itemWillHaveAProgression: marker.itemWillHaveAProgression
        property alias notStartedYet: marker.notStartedYet
        property alias inProgress: marker.inProgress
        property alias done: marker.done
        property alias error: marker.error
        property alias marker: marker

        Layout.fillWidth: true
        Layout.preferredHeight: 40
        spacing: 0

        Item {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            WorkspaceProgressItemIcon {
                id: marker
                objectName: "marker"
                anchors.centerIn: parent
            }
        }
        Label {
            id: phaseText
            objectName: "phaseText"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            font.pixelSize: 13
            color: "white"
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            wrapMode: Text.NoWrap
            maximumLineCount: 1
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
                         && openWorkspaceProgressDialog.progressModel.errorLog !== ""
                text: qsTr("Close")
                onClicked: openWorkspaceProgressDialog.closeAfterReading()
            }
        }
    }
}
