import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui
import com.zylo.ZyloStyle as Style

// The record information of one live camera document, hosted by a record
// information module (with its module model: two tabs, the tab size kept in
// the module) and by the image view's record information popup (no module
// model: a third tab with the show/hide preferences, the tab size kept
// here). The root turns the document's recording objects into guarded
// predicates and a status text that every page calls by name; a missing
// object anywhere gives the fallback, never an error. The recording objects
// are the camera stack's and may say anything: their texts are shown as
// plain text. Each page is a file of its own in recordInfo/, given the
// item and its tab column.
FocusScope {
    id: recordInfoModuleItem

    required property DocumentModel documentModel
    required property Backend backend
    property RecordInfoModuleModel recordInfoModuleModel: null
    property bool hasModuleModel: false
    property int moduleWidth: 800
    property color perimeterColor: "gray"
    property bool noModelUseSmallTabButtons: false

    readonly property var statusModel: recordStatusExists() ? recordObject().status : ({})
    //: Abbreviation: a value is missing or does not apply
    readonly property string notAvailableTranslatedString: qsTr("N/A")
    //: No data moves between camera, memory and disk
    readonly property string idleTranslatedString: qsTr("Idle")

    // What the next recording will do before the first one, what the
    // recording did after it.
    readonly property bool periodic: Boolean(periodicValue("periodic", false))
    readonly property bool periodicManualStop: Boolean(periodicValue("periodicManualStop", false))
    readonly property int periodicNumSamples: Number(periodicValue("periodicNumSamples", 0)) || 0

    // The objects connected at completion, so that destruction lets go of
    // exactly those, whatever the host has made of `documentModel` since.
    property var completionConnections: null

    anchors.fill: parent

    // ---- guards -----------------------------------------------------------

    // A property an object lacks counts as missing.
    function realtimeObject() {
        return documentModel ? (documentModel["realtime"] ?? null) : null
    }
    function recordObject() {
        return documentModel ? (documentModel["record"] ?? null) : null
    }
    function realtimeExists() {
        return realtimeObject() !== null
    }
    function isConnected() {
        const realtime = realtimeObject()
        return realtime !== null && realtime.connected === true
    }
    function recordModelExists() {
        return recordObject() !== null
    }
    function recordSettingsExists() {
        const record = recordObject()
        return record !== null && !!record.settings
    }
    function recordStatusExists() {
        const record = recordObject()
        return record !== null && !!record.status
    }

    // ---- state predicates -------------------------------------------------

    function statusCode() {
        return recordObject().status.status
    }
    function isIdleCode(code) {
        return code === RecordStatusModel.NOT_STARTED || code === RecordStatusModel.DONE
                || code === RecordStatusModel.WAITING
    }
    function isFillingPretrigger() {
        if (!recordSettingsExists() || !recordStatusExists())
            return false
        const record = recordObject()
        return isIdleCode(record.status.status) && record.settings.pretriggerEnabled === true
                && record.status.pretriggerBufferFull !== true
    }
    function pretriggerReady() {
        if (!recordSettingsExists() || !recordStatusExists())
            return false
        const record = recordObject()
        return isIdleCode(record.status.status) && record.settings.pretriggerEnabled === true
                && record.status.pretriggerBufferFull === true
    }
    function isRecording() {
        return recordStatusExists() && !isFillingPretrigger() && statusCode() === RecordStatusModel.RECORDING
    }
    function isRecordingOrWriting() {
        if (!recordStatusExists() || isFillingPretrigger())
            return false
        const code = statusCode()
        return code === RecordStatusModel.RECORDING || code === RecordStatusModel.WRITING
    }
    function isRecordingOrFilling() {
        return recordStatusExists() && (statusCode() === RecordStatusModel.RECORDING || isFillingPretrigger())
    }
    function hasRecorded() {
        return recordStatusExists() && statusCode() !== RecordStatusModel.NOT_STARTED
    }
    function isDone() {
        return recordStatusExists() && statusCode() === RecordStatusModel.DONE
    }
    function isDoneOrWaiting() {
        if (!recordStatusExists())
            return false
        const code = statusCode()
        return code === RecordStatusModel.DONE || code === RecordStatusModel.WAITING
    }
    // Needs the settings although it reads the status only.
    function isWritingToDisk() {
        return recordSettingsExists() && recordStatusExists() && statusCode() === RecordStatusModel.WRITING
    }
    function isWaitingAndPeriodicAndSingleFileRecording() {
        if (!recordSettingsExists() || !recordStatusExists())
            return false
        const settings = recordObject().settings
        return statusCode() === RecordStatusModel.WAITING && settings.periodic === true
                && settings.periodicSingleFile === true
    }
    // RECORDING, whatever the name says. The mode is asked before the
    // periodic flags, so that the stages of a recording straight to disk do
    // not depend on them (and are not worked out again when they change).
    function isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory() {
        if (!recordSettingsExists() || !recordStatusExists())
            return false
        const settings = recordObject().settings
        return statusCode() === RecordStatusModel.RECORDING && settings.recordMode === RecordSettingsModel.TO_MEMORY
                && settings.periodic === true && settings.periodicSingleFile !== true
    }
    function isPeriodic() {
        return recordSettingsExists() && recordObject().settings.periodic === true
    }
    // The status's own pre-trigger flag, not the settings'.
    function exceededMemoryLimit() {
        if (!recordStatusExists())
            return false
        const status = recordObject().status
        return (status.pretriggerEnabled === true && status.pretriggerMemoryLimitExceeded === true)
                || status.memoryLimitExceeded === true
    }

    // The first matching row; an unknown code gives no text.
    function getStatusText(status, pretriggerEnabled, pretriggerFull, posttriggerRecording, stopCalled, abortCalled) {
        if (isIdleCode(status) && pretriggerEnabled && !pretriggerFull)
            return qsTr("Filling Pre-Trigger")
        switch (status) {
        case RecordStatusModel.NOT_STARTED:
        case RecordStatusModel.DONE:
            return qsTr("Ready")
        case RecordStatusModel.RECORDING:
            if (posttriggerRecording)
                return qsTr("Acquiring Post-Trigger")
            //: The user stopped the recording; processing continues
            if (stopCalled)
                return qsTr("User Stop...")
            //: The user aborted the recording; processing continues
            if (abortCalled)
                return qsTr("User Abort...")
            return qsTr("Acquiring")
        case RecordStatusModel.WRITING:
            return qsTr("Writing File To Disk")
        case RecordStatusModel.STOPPING:
            return qsTr("Stopping")
        case RecordStatusModel.STARTING:
            return qsTr("Starting")
        case RecordStatusModel.WAITING:
            return qsTr("Waiting")
        }
        return ""
    }

    // ---- dashboard helpers ----------------------------------------------

    // The status's streams' rates of that name, in stream order, each with
    // one decimal in the system locale, joined by " : "; null without a
    // status or a stream list. A broken list is read no further than 16
    // entries, and an entry that is missing is left out.
    function streamRatesText(rateName) {
        if (!backend || !recordStatusExists())
            return null
        const streams = recordObject().status.streams
        if (!streams)
            return null
        const count = Math.min(Math.max(Number(streams.size) || 0, 0), 16)
        const parts = []
        for (let i = 0; i < count; ++i) {
            const stream = streams.at(i)
            if (stream)
                parts.push(backend.safeConvertFloatToLocaleString(Number(stream[rateName]), 1))
        }
        return parts.join(" : ")
    }
    // A recorder's fraction for a bar: anything not finite is 0 (the bar
    // itself keeps the rest within 0 to 1).
    function finiteFraction(value) {
        const number = Number(value)
        return isFinite(number) ? number : 0
    }
    // A bar's value as a whole percentage, halves upward.
    function percentText(value) {
        return Math.round(value * 100) + "%"
    }

    function periodicValue(name, fallback) {
        if (!recordStatusExists())
            return fallback
        const record = recordObject()
        if (record.status.status === RecordStatusModel.NOT_STARTED)
            return recordSettingsExists() ? (record.settings[name] ?? fallback) : fallback
        return record.status[name] ?? fallback
    }

    // ---- file names -------------------------------------------------------

    function updateLastFilenameWithRecordedFile() {
        if (!recordStatusExists())
            return
        settingsOverviewScrollView.lastFilenameLabel.text = backend.fileNameFromFullPath(String(recordObject().status.filename ?? ""))
    }
    function updateLastFilenameWithSnapshot() {
        if (!documentModel)
            return
        settingsOverviewScrollView.lastFilenameLabel.text = String(documentModel.lastSnapshotFilename ?? "")
    }
    function updateNextVideoFilePreview() {
        settingsOverviewScrollView.recordingFilenamePreviewLabel.text = backend.nextVideoFileBaseNamePreview(documentModel)
        // The Dashboard's next-file line computes its text again.
        const nextFileLine = dashboardScrollView.secondLineDiskDetailsLabel
        nextFileLine.forceEvaluateKludge = !nextFileLine.forceEvaluateKludge
    }
    function updateNextSnapshotFilePreview() {
        settingsOverviewScrollView.snapshotFilenamePreviewLabel.text = backend.nextSnapshotFileBaseNamePreview(documentModel)
    }
    function updateNextFiles() {
        updateNextVideoFilePreview()
        updateNextSnapshotFilePreview()
    }

    // ---- tab strip --------------------------------------------------------

    function resetIndexOnTabButtons() {
        recordInfoColumnLayout.selectedListViewTabIndex = 0
    }
    function safeGetUseSmallTabButtons() {
        if (hasModuleModel && recordInfoModuleModel && recordInfoModuleModel.useSmallTabButtons === true)
            return true
        return noModelUseSmallTabButtons
    }
    function safeSetUseSmallTabButtons(value) {
        if (hasModuleModel) {
            if (recordInfoModuleModel)
                recordInfoModuleModel.useSmallTabButtons = value
            return
        }
        noModelUseSmallTabButtons = value
    }

    // ---- completion and destruction ---------------------------------------

    // Each step needs the object it names; the first one missing ends the
    // sequence.
    Component.onCompleted: {
        updateLastFilenameWithRecordedFile()
        const made = { status: null, document: null, root: null, settings: null, realtime: null }
        completionConnections = made
        const document = documentModel
        if (!document)
            return
        const record = recordObject()
        const status = record ? (record.status ?? null) : null
        if (!status)
            return
        status.filenameChanged.connect(recordInfoModuleItem, updateLastFilenameWithRecordedFile)
        made.status = status
        document.lastSnapshotFilenameChanged.connect(recordInfoModuleItem, updateLastFilenameWithSnapshot)
        made.document = document
        const root = backend ? (backend.corvixModel ?? null) : null
        if (!root)
            return
        root.globalRecordCountChanged.connect(recordInfoModuleItem, updateNextFiles)
        made.root = root
        const settings = record.settings ?? null
        if (!settings)
            return
        settings.recordSettingsChanged.connect(recordInfoModuleItem, updateNextVideoFilePreview)
        made.settings = settings
        const realtime = realtimeObject()
        if (!realtime)
            return
        realtime.snapshotFilenameSettingsChanged.connect(recordInfoModuleItem, updateNextSnapshotFilePreview)
        made.realtime = realtime
    }

    // The document's objects first, the root model's last; an object gone
    // since took its connection with it.
    Component.onDestruction: {
        const made = completionConnections
        completionConnections = null
        if (!made)
            return
        const release = (object, signalName, handler) => {
            try {
                if (object)
                    object[signalName].disconnect(recordInfoModuleItem, handler)
            } catch (error) {
            }
        }
        release(made.status, "filenameChanged", updateLastFilenameWithRecordedFile)
        release(made.document, "lastSnapshotFilenameChanged", updateLastFilenameWithSnapshot)
        release(made.settings, "recordSettingsChanged", updateNextVideoFilePreview)
        release(made.realtime, "snapshotFilenameSettingsChanged", updateNextSnapshotFilePreview)
        release(made.root, "globalRecordCountChanged", updateNextFiles)
    }

    // ---- connection-failed panel ------------------------------------------

    Rectangle {
        id: connectionFailedRectangle
        objectName: "connectionFailedRectangle"

        function safeGetVisible() {
            return !recordInfoModuleItem.isConnected()
        }

        z: 10
        anchors.fill: parent
        color: "transparent"
        border.width: 15
        border.color: "transparent"
        visible: safeGetVisible()

        Rectangle {
            objectName: "connectionFailedPanel"
            anchors.fill: parent
            anchors.margins: 15
            color: "black"
            border.width: 5
            border.color: ZyloColors.zyloAccentOrange

            ColumnLayout {
                anchors.centerIn: parent
                spacing: 0

                Style.Text {
                    objectName: "connectionFailedModuleNameText"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: connectionFailedRectangle.width - 50
                    Layout.topMargin: 10
                    color: "white"
                    font.pixelSize: 18
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: recordInfoModuleItem.recordInfoModuleModel
                          ? String(recordInfoModuleItem.recordInfoModuleModel.name) : ""
                }
                Style.Text {
                    id: typeOfSourceErrorMessageText
                    objectName: "typeOfSourceErrorMessageText"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: connectionFailedRectangle.width - 50
                    Layout.topMargin: 10
                    color: "white"
                    font.pixelSize: 18
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    //: Information: the camera was disconnected
                    text: qsTr("Camera Disconnected")
                }
                Style.Text {
                    objectName: "connectionFailedHintText"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: connectionFailedRectangle.width - 50
                    Layout.topMargin: 40
                    Layout.bottomMargin: 20
                    color: "white"
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    fontSizeMode: Text.Fit
                    text: qsTr("Display will resume when camera is reconnected.")
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 40
                    Layout.topMargin: 10
                    Layout.fillHeight: false

                    Button {
                        objectName: "connectionFailedCloseModuleButton"
                        leftPadding: 10
                        rightPadding: 10
                        //: Give up on the disconnected camera and close the module that showed its information
                        text: qsTr("Close Module")
                        // In the popup there is no module to close.
                        onClicked: {
                            const module = recordInfoModuleItem.recordInfoModuleModel
                            if (module && module.frame)
                                module.frame.deleteModule(module)
                        }
                    }
                }
            }
        }
    }

    // ---- tab column and pages ---------------------------------------------

    ColumnLayout {
        id: recordInfoColumnLayout
        objectName: "recordInfoColumnLayout"

        function safeGetTabButtonHeight() {
            return recordInfoModuleItem.safeGetUseSmallTabButtons() ? 36 : 50
        }
        function safeGetFirstColumnWidth() {
            return recordInfoModuleItem.safeGetUseSmallTabButtons() ? tabButtonHeight
                                                                    : recordInfoModuleItem.moduleWidth * 0.25 - 10
        }

        readonly property int tabButtonHeight: safeGetTabButtonHeight()
        readonly property int firstColumnWidth: safeGetFirstColumnWidth()
        readonly property int secondColumnWidth: recordInfoModuleItem.moduleWidth * 0.75 - 5
        readonly property int bothColumnsHeight: height
        property int selectedListViewTabIndex: 0
        readonly property color tabColor: Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.3)
        readonly property color selectedTabAndPanelColor: ZyloColors.cameraBarBackgroundColor

        anchors.fill: parent
        anchors.topMargin: spacing
        anchors.leftMargin: spacing
        enabled: !connectionFailedRectangle.visible

        ListModel {
            id: selectionsWhenModuleListModel
            ListElement { name: QT_TR_NOOP("Dashboard"); iconText: "\uf0e4"; iconSize: 22 }
            ListElement { name: QT_TR_NOOP("Settings Overview"); iconText: "\uf05a"; iconSize: 24 }
        }
        ListModel {
            id: selectionsWhenInsidePopupListModel
            ListElement { name: QT_TR_NOOP("Dashboard"); iconText: "\uf0e4"; iconSize: 22 }
            ListElement { name: QT_TR_NOOP("Settings Overview"); iconText: "\uf05a"; iconSize: 24 }
            ListElement { name: QT_TR_NOOP("Show/Hide"); iconText: "\uf06e"; iconSize: 20 }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            Rectangle {
                objectName: "recordInfoTabColumn"
                Layout.preferredWidth: recordInfoColumnLayout.firstColumnWidth
                Layout.fillHeight: true
                color: "transparent"
                border.color: "transparent"
                border.width: 0

                ListView {
                    id: tabButtonsListView
                    objectName: "tabButtonsListView"

                    // None while the item is torn down.
                    function safeGetModel() {
                        if (!recordInfoModuleItem)
                            return null
                        return recordInfoModuleItem.hasModuleModel ? selectionsWhenModuleListModel
                                                                   : selectionsWhenInsidePopupListModel
                    }

                    anchors.left: parent.left
                    anchors.top: parent.top
                    spacing: 2
                    width: recordInfoColumnLayout.firstColumnWidth
                    height: count * recordInfoColumnLayout.tabButtonHeight + count * 2
                    interactive: false
                    model: safeGetModel()

                    delegate: Button {
                        id: settingsKindButton

                        required property string name
                        required property string iconText
                        required property int iconSize
                        required property int index

                        readonly property bool small: sillySafeGetUseSmallTabButtons()
                        readonly property bool selected: index === recordInfoColumnLayout.selectedListViewTabIndex

                        function sillySafeGetUseSmallTabButtons() {
                            return recordInfoModuleItem ? recordInfoModuleItem.safeGetUseSmallTabButtons() : false
                        }
                        function getColor() {
                            const base = selected ? recordInfoColumnLayout.selectedTabAndPanelColor
                                                  : recordInfoColumnLayout.tabColor
                            return hovered ? Qt.lighter(base, 1.5) : base
                        }

                        objectName: "settingsKindButton" + index
                        width: tabButtonsListView.width
                        height: recordInfoColumnLayout.tabButtonHeight
                        hoverEnabled: true
                        font.family: small ? ZyloFonts.fontAwesome.name : typeOfSourceErrorMessageText.font.family
                        font.pixelSize: small ? iconSize : 13
                        text: small ? iconText : qsTr(name)
                        ToolTip.text: qsTr(name)
                        ToolTip.delay: 500
                        ToolTip.visible: hovered && small
                        background: Rectangle {
                            radius: 0
                            border.color: "transparent"
                            border.width: 1
                            color: settingsKindButton.getColor()

                            Rectangle {
                                objectName: "selectionBar"
                                z: 1
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                                width: settingsKindButton.small ? 3 : 5
                                color: ZyloColors.zyloAccentBlue
                                visible: settingsKindButton.selected
                            }
                        }
                        onClicked: recordInfoColumnLayout.selectedListViewTabIndex = index
                    }
                }

                Button {
                    id: toggleButtonSizeButton
                    objectName: "toggleButtonSizeButton"
                    anchors.top: tabButtonsListView.bottom
                    anchors.left: parent.left
                    width: recordInfoColumnLayout.firstColumnWidth
                    height: 15
                    hoverEnabled: true
                    font.pixelSize: 10
                    text: recordInfoModuleItem.safeGetUseSmallTabButtons() ? ">" : "<"
                    background: Rectangle {
                        color: toggleButtonSizeButton.hovered ? Qt.lighter(recordInfoColumnLayout.tabColor, 1.5)
                                                              : recordInfoColumnLayout.tabColor
                        border.color: "transparent"
                        border.width: 1
                    }
                    onClicked: recordInfoModuleItem.safeSetUseSmallTabButtons(
                                   !recordInfoModuleItem.safeGetUseSmallTabButtons())
                }
            }

            Item {
                id: panelArea
                objectName: "recordInfoPanelArea"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Rectangle {
                    anchors.fill: parent
                    color: recordInfoColumnLayout.selectedTabAndPanelColor
                }

                // The three pages, one shown at a time, each a file of its own in
                // recordInfo/.
                RecordInfoDashboard {
                    id: dashboardScrollView
                    recordInfoModuleItem: recordInfoModuleItem
                    recordInfoColumnLayout: recordInfoColumnLayout
                    visible: recordInfoColumnLayout.selectedListViewTabIndex === 0
                    width: panelArea.width
                    height: recordInfoColumnLayout.bothColumnsHeight
                }
                RecordInfoSettingsOverview {
                    id: settingsOverviewScrollView
                    recordInfoModuleItem: recordInfoModuleItem
                    recordInfoColumnLayout: recordInfoColumnLayout
                    visible: recordInfoColumnLayout.selectedListViewTabIndex === 1
                    width: panelArea.width
                    height: recordInfoColumnLayout.bothColumnsHeight
                }
                RecordInfoShowHide {
                    id: showHideScrollView
                    recordInfoModuleItem: recordInfoModuleItem
                    visible: recordInfoColumnLayout.selectedListViewTabIndex === 2
                    width: panelArea.width
                    height: recordInfoColumnLayout.bothColumnsHeight
                }
            }
        }
    }
}
