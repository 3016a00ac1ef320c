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
// plain text.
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
        lastFilenameLabel.text = backend.fileNameFromFullPath(String(recordObject().status.filename ?? ""))
    }
    function updateLastFilenameWithSnapshot() {
        if (!documentModel)
            return
        lastFilenameLabel.text = String(documentModel.lastSnapshotFilename ?? "")
    }
    function updateNextVideoFilePreview() {
        recordingFilenamePreviewLabel.text = backend.nextVideoFileBaseNamePreview(documentModel)
        // The Dashboard's next-file line computes its text again.
        secondLineDiskDetailsLabel.forceEvaluateKludge = !secondLineDiskDetailsLabel.forceEvaluateKludge
    }
    function updateNextSnapshotFilePreview() {
        snapshotFilenamePreviewLabel.text = backend.nextSnapshotFileBaseNamePreview(documentModel)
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

                // ---- Dashboard ------------------------------------------------

                ScrollView {
                    id: dashboardScrollView
                    objectName: "dashboardScrollView"
                    z: 1
                    visible: recordInfoColumnLayout.selectedListViewTabIndex === 0
                    width: panelArea.width
                    height: recordInfoColumnLayout.bothColumnsHeight
                    clip: true
                    // The column's rows decide how far the page scrolls.
                    contentWidth: dashboardColumnLayout.width
                    contentHeight: dashboardColumnLayout.implicitHeight
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                    ScrollBar.horizontal.policy: ScrollBar.AsNeeded

                    ColumnLayout {
                        id: dashboardColumnLayout
                        objectName: "dashboardColumnLayout"

                        readonly property int tableFirstColumnWidth: width / 3 - 4 - 20
                        readonly property int tableRestOfColumnsWidth: width / 3 - 4 + 10

                        visible: recordInfoColumnLayout.selectedListViewTabIndex === 0
                        width: recordInfoColumnLayout.secondColumnWidth + 6
                        // At least the page; taller when its rows need it.
                        height: Math.max(recordInfoColumnLayout.bothColumnsHeight, implicitHeight)
                        spacing: 10

                        Rectangle {
                            objectName: "dashboardTopDivider"
                            Layout.preferredHeight: 1
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            Layout.leftMargin: 10
                            Layout.rightMargin: 10
                            color: recordInfoModuleItem.perimeterColor
                            border.width: 0
                        }

                        GridLayout {
                            id: diagramGridLayout
                            objectName: "diagramGridLayout"

                            readonly property int diagramHeight: 230
                            readonly property int textHeaderHeight: 24
                            readonly property int smallPixelSize: 14
                            readonly property int largePixelSize: 18
                            readonly property int graphicalAreaHeight: diagramHeight - textHeaderHeight
                            readonly property int diagramFirstColumnWidth: 180
                            readonly property int diagramSecondColumnWidth: recordInfoColumnLayout.secondColumnWidth
                                                                            - diagramFirstColumnWidth - columnSpacing
                            readonly property int computerIconPixelSize: 34
                            readonly property int computerIconAreaSize: 38
                            readonly property int genericIconPixelSize: 34
                            readonly property int genericIconAreaSize: 38
                            readonly property int cameraIconPixelSize: 28
                            readonly property int diskIconPixelSize: 32
                            readonly property int indentComputerIcon: computerIconPixelSize / 2
                            readonly property color arrowWhite: "#ffffff"
                            readonly property color arrowGreen: "#00cc00"
                            readonly property color arrowYellow: "#fefe00"
                            readonly property color arrowLightRed: Qt.lighter("red", 1.3)

                            // The path from the camera into the computer: yellow
                            // while the pre-trigger buffer fills, else green.
                            function cameraPathColor() {
                                return recordInfoModuleItem.isFillingPretrigger() ? arrowYellow : arrowGreen
                            }

                            columns: 2
                            rows: 2
                            Layout.preferredWidth: parent.width - 10
                            Layout.preferredHeight: diagramHeight

                            Label {
                                id: recordModeLabel
                                objectName: "recordModeLabel"

                                function safeGetText() {
                                    let text = qsTr("Unknown Mode")
                                    if (recordInfoModuleItem.recordSettingsExists()) {
                                        const mode = recordInfoModuleItem.recordObject().settings.recordMode
                                        if (mode === RecordSettingsModel.TO_DISK)
                                            text = qsTr("Record to Disk Mode")
                                        else if (mode === RecordSettingsModel.TO_MEMORY)
                                            //: The frames are recorded to memory first
                                            text = qsTr("Record to Memory Mode")
                                    }
                                    return text
                                }

                                Layout.row: 0
                                Layout.column: 1
                                Layout.preferredHeight: 12
                                Layout.preferredWidth: diagramGridLayout.diagramSecondColumnWidth
                                font.pixelSize: diagramGridLayout.smallPixelSize
                                horizontalAlignment: Label.AlignHCenter
                                verticalAlignment: Label.AlignVCenter
                                elide: Label.ElideNone
                                wrapMode: Label.NoWrap
                                fontSizeMode: Label.Fit
                                textFormat: Text.PlainText
                                text: safeGetText()
                            }

                            // ---- the camera ----

                            Item {
                                id: leftSideDiagramItem
                                objectName: "leftSideDiagramItem"
                                Layout.row: 1
                                Layout.column: 0
                                Layout.preferredWidth: diagramGridLayout.diagramFirstColumnWidth
                                Layout.preferredHeight: diagramGridLayout.textHeaderHeight

                                Label {
                                    id: cameraSequencingModeLabel
                                    objectName: "cameraSequencingModeLabel"

                                    function safeGetText() {
                                        let text = qsTr("Not Connected")
                                        if (recordInfoModuleItem.isConnected()) {
                                            const document = recordInfoModuleItem.documentModel
                                            if (document.isSequencing === true)
                                                text = document.isSuperframing === true
                                                        //: The presets are collapsed into a single frame
                                                        ? qsTr("Superframing")
                                                        //: All of the camera's presets in series
                                                        : qsTr("Preset Sequencing")
                                            else
                                                //: Recording in one preset
                                                text = qsTr("Single Preset")
                                        }
                                        return text
                                    }

                                    // A hidden frame-rate label still lends its edge.
                                    anchors.bottom: cameraFrameRatelabel.top
                                    anchors.bottomMargin: 0
                                    anchors.horizontalCenter: cameraIconLabel.horizontalCenter
                                    height: 44
                                    width: diagramGridLayout.diagramFirstColumnWidth - 20
                                    font.pixelSize: diagramGridLayout.smallPixelSize
                                    verticalAlignment: Label.AlignBottom
                                    horizontalAlignment: Label.AlignHCenter
                                    wrapMode: Label.WordWrap
                                    fontSizeMode: Label.Fit
                                    textFormat: Text.PlainText
                                    text: safeGetText()
                                }

                                Label {
                                    id: cameraFrameRatelabel
                                    objectName: "cameraFrameRatelabel"

                                    // The fallback also for a connected camera
                                    // whose status or streams are missing.
                                    function safeGetText() {
                                        let text = "0.0 Hz"
                                        if (recordInfoModuleItem.isConnected()) {
                                            const rates = recordInfoModuleItem.streamRatesText("cameraFrameRate")
                                            if (rates !== null)
                                                text = rates + " Hz"
                                        }
                                        return text
                                    }

                                    anchors.bottom: cameraIconLabel.top
                                    anchors.bottomMargin: 10
                                    anchors.horizontalCenter: cameraIconLabel.horizontalCenter
                                    height: 20
                                    font.pixelSize: diagramGridLayout.smallPixelSize
                                    verticalAlignment: Label.AlignTop
                                    horizontalAlignment: Label.AlignHCenter
                                    visible: recordInfoModuleItem.isConnected()
                                    textFormat: Text.PlainText
                                    text: safeGetText()
                                }

                                Label {
                                    id: cameraIconLabel
                                    objectName: "cameraIconLabel"

                                    function safeGetColor() {
                                        return diagramGridLayout.cameraPathColor()
                                    }

                                    anchors.centerIn: parent
                                    width: diagramGridLayout.genericIconAreaSize
                                    height: diagramGridLayout.genericIconAreaSize
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: diagramGridLayout.cameraIconPixelSize
                                    horizontalAlignment: Label.AlignHCenter
                                    verticalAlignment: Label.AlignVCenter
                                    color: safeGetColor()
                                    text: "\uf030"
                                }

                                Label {
                                    id: cameraStatusLabel
                                    objectName: "cameraStatusLabel"

                                    function safeGetText() {
                                        if (!recordInfoModuleItem.recordStatusExists())
                                            return ""
                                        const record = recordInfoModuleItem.recordObject()
                                        const settings = record.settings
                                        return recordInfoModuleItem.getStatusText(
                                                    record.status.status, settings ? settings.pretriggerEnabled : false,
                                                    record.status.pretriggerBufferFull, record.status.posttriggerRecording,
                                                    record.stopCalled, record.abortCalled)
                                    }

                                    anchors.top: cameraIconLabel.bottom
                                    anchors.topMargin: 10
                                    anchors.horizontalCenter: cameraIconLabel.horizontalCenter
                                    width: diagramGridLayout.diagramFirstColumnWidth - 10
                                    height: 65
                                    font.pixelSize: diagramGridLayout.largePixelSize
                                    horizontalAlignment: Label.AlignHCenter
                                    verticalAlignment: Label.AlignTop
                                    elide: Label.ElideNone
                                    wrapMode: Label.WordWrap
                                    fontSizeMode: Label.Fit
                                    textFormat: Text.PlainText
                                    text: safeGetText()
                                }

                                RightArrow {
                                    id: cameraToComputerRightArrow
                                    objectName: "cameraToComputerRightArrow"

                                    function safeGetColor() {
                                        return diagramGridLayout.cameraPathColor()
                                    }

                                    anchors.left: cameraIconLabel.right
                                    anchors.leftMargin: 14
                                    anchors.verticalCenter: cameraIconLabel.verticalCenter
                                    width: designedWidth
                                    height: designedHeight
                                    color: safeGetColor()
                                }
                            }

                            // ---- the computer, its memory and its disk ----

                            Item {
                                id: graphicalAreaItem
                                objectName: "graphicalAreaItem"
                                Layout.row: 1
                                Layout.column: 1
                                Layout.preferredHeight: diagramGridLayout.graphicalAreaHeight
                                Layout.preferredWidth: diagramGridLayout.diagramSecondColumnWidth
                                Layout.topMargin: 0
                                Layout.bottomMargin: 0

                                Rectangle {
                                    objectName: "computerFrameRectangle"
                                    anchors.fill: parent
                                    anchors.leftMargin: diagramGridLayout.indentComputerIcon
                                    anchors.rightMargin: 6
                                    anchors.topMargin: 0
                                    anchors.bottomMargin: 0
                                    color: "transparent"
                                    border.width: 4
                                    border.color: recordInfoModuleItem.perimeterColor
                                    radius: 2
                                }

                                // The page's grey, over the frame's left side
                                // where the computer sits on it.
                                Rectangle {
                                    id: computerIconHolderRectangle
                                    objectName: "computerIconHolderRectangle"
                                    z: 1
                                    anchors.left: parent.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: diagramGridLayout.computerIconAreaSize
                                    height: diagramGridLayout.computerIconAreaSize + 40
                                    border.width: 0
                                    color: "#272727"

                                    Label {
                                        id: computerIconLabel
                                        objectName: "computerIconLabel"

                                        function safeGetColor() {
                                            return diagramGridLayout.cameraPathColor()
                                        }

                                        anchors.centerIn: parent
                                        width: diagramGridLayout.computerIconAreaSize
                                        height: diagramGridLayout.computerIconAreaSize
                                        font.family: ZyloFonts.fontAwesome.name
                                        font.pixelSize: diagramGridLayout.computerIconPixelSize
                                        horizontalAlignment: Label.AlignHCenter
                                        verticalAlignment: Label.AlignVCenter
                                        color: safeGetColor()
                                        text: "\uf108"
                                    }
                                }

                                UpRightArrow {
                                    id: computerToMemoryUpRightArrow
                                    objectName: "computerToMemoryUpRightArrow"

                                    function safeGetColor() {
                                        if (recordInfoModuleItem.isFillingPretrigger())
                                            return diagramGridLayout.arrowYellow
                                        if (recordInfoModuleItem.isRecording() || recordInfoModuleItem.pretriggerReady())
                                            return diagramGridLayout.arrowGreen
                                        return diagramGridLayout.arrowWhite
                                    }

                                    anchors.left: computerIconHolderRectangle.right
                                    anchors.leftMargin: 8
                                    anchors.verticalCenter: computerIconHolderRectangle.top
                                    anchors.verticalCenterOffset: 10
                                    width: designedWidth
                                    height: designedHeight
                                    color: safeGetColor()
                                }

                                // -- memory --

                                Label {
                                    id: ramWriteRateLabel
                                    objectName: "ramWriteRateLabel"

                                    function safeGetText() {
                                        let text = recordInfoModuleItem.idleTranslatedString
                                        if (recordInfoModuleItem.realtimeExists()
                                                && recordInfoModuleItem.realtimeObject().connected === true
                                                && recordInfoModuleItem.isRecordingOrFilling()) {
                                            const rates = recordInfoModuleItem.streamRatesText("measuredFrameRate")
                                            if (rates !== null)
                                                text = rates + " Hz"
                                        }
                                        return text
                                    }

                                    anchors.bottom: ramIconLabel.top
                                    anchors.bottomMargin: 6
                                    anchors.horizontalCenter: ramIconLabel.horizontalCenter
                                    width: 120
                                    font.pixelSize: diagramGridLayout.smallPixelSize
                                    horizontalAlignment: Label.AlignHCenter
                                    elide: Label.ElideNone
                                    wrapMode: Label.NoWrap
                                    fontSizeMode: Label.HorizontalFit
                                    textFormat: Text.PlainText
                                    text: safeGetText()
                                }

                                Label {
                                    id: ramIconLabel
                                    objectName: "ramIconLabel"

                                    function safeGetColor() {
                                        if (recordInfoModuleItem.exceededMemoryLimit())
                                            return diagramGridLayout.arrowLightRed
                                        if (recordInfoModuleItem.isFillingPretrigger() || recordInfoModuleItem.isWritingToDisk())
                                            return diagramGridLayout.arrowYellow
                                        if (recordInfoModuleItem.isRecording() || recordInfoModuleItem.pretriggerReady())
                                            return diagramGridLayout.arrowGreen
                                        return diagramGridLayout.arrowWhite
                                    }

                                    anchors.top: parent.top
                                    anchors.topMargin: 36
                                    anchors.left: parent.left
                                    anchors.leftMargin: computerToMemoryUpRightArrow.width + computerIconHolderRectangle.width + 12
                                    width: diagramGridLayout.genericIconAreaSize
                                    height: diagramGridLayout.genericIconAreaSize
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: diagramGridLayout.genericIconPixelSize
                                    horizontalAlignment: Label.AlignHCenter
                                    verticalAlignment: Label.AlignVCenter
                                    color: safeGetColor()
                                    text: "\uf2db"
                                }

                                Item {
                                    id: ramDetailsItem
                                    objectName: "ramDetailsItem"
                                    readonly property int statusIconWidth: 30

                                    anchors.left: ramIconLabel.right
                                    anchors.leftMargin: 10
                                    anchors.top: ramIconLabel.top
                                    anchors.topMargin: -4
                                    width: 266
                                    height: 50

                                    ColumnLayout {
                                        id: ramDetailsColumnLayout
                                        objectName: "ramDetailsColumnLayout"

                                        function getHeight() {
                                            let height = ramDetailsItem.height
                                            if (!secondLineRamDetailsLabel.visible)
                                                height -= secondLineRamDetailsLabel.Layout.preferredHeight
                                            if (!ramProgressAndIconRowLayout.visible)
                                                height -= ramProgressAndIconRowLayout.Layout.preferredHeight
                                            return height
                                        }

                                        anchors.left: parent.left
                                        anchors.leftMargin: 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: ramDetailsItem.width - ramDetailsItem.statusIconWidth
                                        height: getHeight()
                                        spacing: 3

                                        Label {
                                            id: firstLineRamDetailsLabel
                                            objectName: "firstLineRamDetailsLabel"

                                            function safeGetText() {
                                                if (!recordInfoModuleItem.recordSettingsExists())
                                                    return ""
                                                if (recordInfoModuleItem.exceededMemoryLimit())
                                                    //: There is no more memory to fill: an error
                                                    return qsTr("Memory limit exceeded")
                                                if (recordInfoModuleItem.isFillingPretrigger())
                                                    //: The buffer that keeps the frames from before the trigger is filling
                                                    return qsTr("Pre-Trigger Buffer")
                                                if (recordInfoModuleItem.pretriggerReady())
                                                    //: The buffer of the frames from before the trigger is full
                                                    return qsTr("Pre-Trigger Ready")
                                                const mode = recordInfoModuleItem.recordObject().settings.recordMode
                                                if (mode === RecordSettingsModel.TO_DISK)
                                                    //: The memory buffer between the camera link and the disk
                                                    return qsTr("Write Buffer")
                                                if (mode === RecordSettingsModel.TO_MEMORY)
                                                    //: Recording straight into memory
                                                    return qsTr("Memory")
                                                return ""
                                            }

                                            Layout.preferredWidth: ramDetailsColumnLayout.width
                                            Layout.preferredHeight: 14
                                            Layout.margins: 1
                                            elide: Label.ElideNone
                                            wrapMode: Label.NoWrap
                                            fontSizeMode: Label.Fit
                                            textFormat: Text.PlainText
                                            text: safeGetText()
                                        }

                                        // Kept for a second line; never shown.
                                        Label {
                                            id: secondLineRamDetailsLabel
                                            objectName: "secondLineRamDetailsLabel"

                                            function safeGetText() {
                                                return ""
                                            }
                                            function safeGetVisible() {
                                                return false
                                            }

                                            Layout.preferredWidth: ramDetailsColumnLayout.width
                                            Layout.preferredHeight: 14
                                            Layout.margins: 1
                                            elide: Label.ElideNone
                                            wrapMode: Label.NoWrap
                                            fontSizeMode: Label.Fit
                                            visible: safeGetVisible()
                                            textFormat: Text.PlainText
                                            text: safeGetText()
                                        }

                                        RowLayout {
                                            id: ramProgressAndIconRowLayout
                                            objectName: "ramProgressAndIconRowLayout"

                                            function getVisible() {
                                                const record = recordInfoModuleItem.recordObject()
                                                if (!record || !record.status)
                                                    return false
                                                const code = record.status.status
                                                if (recordInfoModuleItem.isIdleCode(code))
                                                    return !!record.settings && record.settings.pretriggerEnabled === true
                                                return code === RecordStatusModel.RECORDING || code === RecordStatusModel.WRITING
                                            }

                                            Layout.fillWidth: true
                                            Layout.alignment: Qt.AlignTop
                                            Layout.preferredHeight: 14
                                            Layout.margins: 1
                                            spacing: 8
                                            visible: getVisible()

                                            BorderedProgressBar {
                                                id: ramBorderedProgressBar
                                                objectName: "ramBorderedProgressBar"

                                                function safeGetValue() {
                                                    const item = recordInfoModuleItem
                                                    if (item.isFillingPretrigger() || item.pretriggerReady())
                                                        return item.finiteFraction(item.recordObject().status.pretriggerBufferFullPercent)
                                                    if (item.isRecordingOrWriting() && item.recordSettingsExists()) {
                                                        const record = item.recordObject()
                                                        const mode = record.settings.recordMode
                                                        if (mode === RecordSettingsModel.TO_DISK)
                                                            return item.finiteFraction(record.status.queueFullPercent)
                                                        if (mode === RecordSettingsModel.TO_MEMORY)
                                                            return item.finiteFraction(record.status.acquireProgress)
                                                    }
                                                    return 0
                                                }
                                                function safeGetInnerBarColor() {
                                                    const item = recordInfoModuleItem
                                                    if (item.exceededMemoryLimit())
                                                        return diagramGridLayout.arrowLightRed
                                                    if (item.isFillingPretrigger())
                                                        return diagramGridLayout.arrowYellow
                                                    if (item.isRecording() || item.pretriggerReady() || item.isWritingToDisk())
                                                        return diagramGridLayout.arrowGreen
                                                    return diagramGridLayout.arrowWhite
                                                }

                                                Layout.fillWidth: true
                                                Layout.preferredHeight: 14
                                                Layout.topMargin: 1
                                                Layout.alignment: Qt.AlignVCenter
                                                value: safeGetValue()
                                                innerBarColor: safeGetInnerBarColor()
                                            }

                                            Label {
                                                id: ramProgressPercentageLabel
                                                objectName: "ramProgressPercentageLabel"

                                                // The bar's own value, within its range.
                                                function getText() {
                                                    return recordInfoModuleItem.percentText(ramBorderedProgressBar.value)
                                                }
                                                function getColor() {
                                                    return recordInfoModuleItem.exceededMemoryLimit() ? diagramGridLayout.arrowLightRed
                                                                                                      : diagramGridLayout.arrowWhite
                                                }

                                                Layout.preferredWidth: 40
                                                Layout.preferredHeight: 16
                                                horizontalAlignment: Label.AlignHCenter
                                                color: getColor()
                                                textFormat: Text.PlainText
                                                text: getText()
                                            }
                                        }

                                        Rectangle {
                                            Layout.fillHeight: true
                                            color: "transparent"
                                        }
                                    }

                                    RecordInfoProgressItemIcon {
                                        id: ramStatusIcon
                                        objectName: "ramStatusIcon"
                                        anchors.left: ramDetailsColumnLayout.right
                                        anchors.leftMargin: 0
                                        anchors.verticalCenter: ramDetailsColumnLayout.verticalCenter
                                        anchors.verticalCenterOffset: 10
                                        error: recordInfoModuleItem.exceededMemoryLimit()
                                        inProgress: !error && recordInfoModuleItem.isRecordingOrFilling()
                                        good: !error && !inProgress && (recordInfoModuleItem.isRecording()
                                                                         || recordInfoModuleItem.pretriggerReady()
                                                                         || recordInfoModuleItem.isWritingToDisk())
                                    }
                                }

                                // -- disk --

                                DownArrow {
                                    id: memoryToDiskDownArrow
                                    objectName: "memoryToDiskDownArrow"

                                    function getColor() {
                                        let color = diagramGridLayout.arrowWhite
                                        if (recordInfoModuleItem.isWritingToDisk())
                                            color = diagramGridLayout.arrowYellow
                                        else if (recordInfoModuleItem.isRecording() && recordInfoModuleItem.recordSettingsExists()
                                                 && recordInfoModuleItem.recordObject().settings.recordMode === RecordSettingsModel.TO_DISK)
                                            color = diagramGridLayout.arrowGreen
                                        return color
                                    }

                                    anchors.horizontalCenter: ramIconLabel.horizontalCenter
                                    anchors.verticalCenter: computerIconHolderRectangle.verticalCenter
                                    width: designedWidth
                                    height: designedHeight
                                    color: getColor()
                                }

                                Label {
                                    id: diskIconLabel
                                    objectName: "diskIconLabel"
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 36
                                    anchors.horizontalCenter: ramIconLabel.horizontalCenter
                                    width: diagramGridLayout.genericIconAreaSize
                                    height: diagramGridLayout.genericIconAreaSize
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: diagramGridLayout.diskIconPixelSize
                                    horizontalAlignment: Label.AlignHCenter
                                    verticalAlignment: Label.AlignVCenter
                                    color: memoryToDiskDownArrow.color
                                    text: "\uf1c0"
                                }

                                Label {
                                    id: diskWriteRateLabel
                                    objectName: "diskWriteRateLabel"

                                    function getText() {
                                        const item = recordInfoModuleItem
                                        let text = item.idleTranslatedString
                                        if (item.realtimeExists() && !item.isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory()
                                                && item.realtimeObject().connected === true
                                                && (item.isRecording() || item.isWritingToDisk())) {
                                            const rates = item.streamRatesText("writeRate")
                                            if (rates !== null)
                                                text = rates + " Hz"
                                        }
                                        return text
                                    }

                                    anchors.top: diskIconLabel.bottom
                                    anchors.topMargin: 6
                                    anchors.horizontalCenter: diskIconLabel.horizontalCenter
                                    width: 120
                                    font.pixelSize: diagramGridLayout.smallPixelSize
                                    elide: Label.ElideNone
                                    wrapMode: Label.NoWrap
                                    fontSizeMode: Label.HorizontalFit
                                    horizontalAlignment: Label.AlignHCenter
                                    textFormat: Text.PlainText
                                    text: getText()
                                }

                                Item {
                                    id: diskDetailsItem
                                    objectName: "diskDetailsItem"
                                    readonly property int statusIconWidth: 30

                                    anchors.left: diskIconLabel.right
                                    anchors.leftMargin: 10
                                    anchors.verticalCenter: diskIconLabel.verticalCenter
                                    width: 266
                                    height: 50

                                    ColumnLayout {
                                        id: diskDetailsColumnLayout
                                        objectName: "diskDetailsColumnLayout"

                                        function getHeight() {
                                            let height = diskDetailsItem.height
                                            if (!firstLineDiskDetailsLabel.visible)
                                                height -= firstLineDiskDetailsLabel.Layout.preferredHeight
                                            if (!diskProgressAndIconRowLayout.visible)
                                                height -= diskProgressAndIconRowLayout.Layout.preferredHeight
                                            return height
                                        }

                                        anchors.left: parent.left
                                        anchors.leftMargin: 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: diskDetailsItem.width - diskDetailsItem.statusIconWidth
                                        height: getHeight()
                                        spacing: 3

                                        Label {
                                            id: firstLineDiskDetailsLabel
                                            objectName: "firstLineDiskDetailsLabel"
                                            Layout.preferredWidth: diskDetailsColumnLayout.width
                                            Layout.preferredHeight: 14
                                            Layout.margins: 1
                                            visible: !(recordInfoModuleItem.isRecording() || recordInfoModuleItem.isWritingToDisk()
                                                       || recordInfoModuleItem.isWaitingAndPeriodicAndSingleFileRecording())
                                            //: Above the name of the next file that a recording will write
                                            text: qsTr("Next file:")
                                        }

                                        Label {
                                            id: secondLineDiskDetailsLabel
                                            objectName: "secondLineDiskDetailsLabel"

                                            // Flipped by the root whenever the next
                                            // file may have changed: the preview is a
                                            // call that announces nothing.
                                            property bool forceEvaluateKludge: false

                                            function safeGetFilename() {
                                                const item = recordInfoModuleItem
                                                const document = item.documentModel
                                                if (!document || !item.backend)
                                                    return ""
                                                if (item.isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory())
                                                    return item.backend.nextVideoFileBaseNamePreview(document)
                                                if (item.isRecording() || item.isWritingToDisk()
                                                        || item.isWaitingAndPeriodicAndSingleFileRecording())
                                                    return item.backend.fileNameFromFullPath(
                                                                String(item.recordObject().status.filename ?? ""))
                                                return forceEvaluateKludge ? item.backend.nextVideoFileBaseNamePreview(document)
                                                                           : item.backend.nextVideoFileBaseNamePreview(document)
                                            }

                                            Layout.preferredHeight: 14
                                            Layout.preferredWidth: diskDetailsColumnLayout.width
                                            Layout.margins: 1
                                            elide: Label.ElideMiddle
                                            wrapMode: Label.NoWrap
                                            fontSizeMode: Label.Fit
                                            textFormat: Text.PlainText
                                            text: safeGetFilename()
                                        }

                                        RowLayout {
                                            id: diskProgressAndIconRowLayout
                                            objectName: "diskProgressAndIconRowLayout"

                                            function getVisible() {
                                                return recordInfoModuleItem.isRecording() || recordInfoModuleItem.isWritingToDisk()
                                            }

                                            Layout.fillWidth: true
                                            Layout.alignment: Qt.AlignTop
                                            Layout.preferredHeight: 14
                                            Layout.margins: 1
                                            spacing: 8
                                            visible: getVisible()

                                            BorderedProgressBar {
                                                id: diskProgressBar
                                                objectName: "diskProgressBar"

                                                function safeGetValue() {
                                                    const record = recordInfoModuleItem.recordObject()
                                                    if (!record || !record.status)
                                                        return 0
                                                    const code = record.status.status
                                                    const fraction = recordInfoModuleItem.finiteFraction
                                                    if (code === RecordStatusModel.WRITING)
                                                        return fraction(record.status.writeProgress)
                                                    const toMemory = !!record.settings
                                                            && record.settings.recordMode === RecordSettingsModel.TO_MEMORY
                                                    if (code === RecordStatusModel.RECORDING && !toMemory)
                                                        return fraction(record.status.acquireProgress)
                                                    return 0
                                                }
                                                function safeGetIndeterminate() {
                                                    const record = recordInfoModuleItem.recordObject()
                                                    if (!record || !record.status)
                                                        return true
                                                    const code = record.status.status
                                                    if (code === RecordStatusModel.WRITING)
                                                        return false
                                                    if (code === RecordStatusModel.RECORDING) {
                                                        const stop = record.settings ? record.settings.stopCondition : -1
                                                        return stop !== RecordSettingsModel.STOP_NUM_FRAMES
                                                                && stop !== RecordSettingsModel.STOP_DURATION
                                                    }
                                                    return true
                                                }

                                                Layout.fillWidth: true
                                                Layout.preferredHeight: 14
                                                Layout.topMargin: 1
                                                Layout.alignment: Qt.AlignVCenter
                                                value: safeGetValue()
                                                indeterminate: safeGetIndeterminate()
                                            }

                                            Label {
                                                id: diskProgressPercentageLabel
                                                objectName: "diskProgressPercentageLabel"

                                                function getText() {
                                                    return diskProgressBar.indeterminate ? recordInfoModuleItem.notAvailableTranslatedString
                                                                                         : recordInfoModuleItem.percentText(diskProgressBar.value)
                                                }

                                                Layout.preferredWidth: 40
                                                Layout.preferredHeight: 16
                                                Layout.alignment: Qt.AlignVCenter
                                                horizontalAlignment: Label.AlignHCenter
                                                textFormat: Text.PlainText
                                                text: getText()
                                            }
                                        }

                                        Rectangle {
                                            Layout.fillHeight: true
                                            color: "transparent"
                                        }
                                    }

                                    RecordInfoProgressItemIcon {
                                        id: diskStatusIcon
                                        objectName: "diskStatusIcon"
                                        anchors.left: diskDetailsColumnLayout.right
                                        anchors.leftMargin: 0
                                        anchors.verticalCenter: diskDetailsColumnLayout.verticalCenter
                                        anchors.verticalCenterOffset: 10
                                        visible: diskProgressAndIconRowLayout.getVisible()
                                        inProgress: !diskProgressBar.indeterminate
                                        error: false
                                    }
                                }
                            }
                        }

                        // ---- period headers ----

                        Rectangle {
                            objectName: "dashboardBottomDivider"
                            Layout.preferredHeight: 1
                            Layout.fillWidth: true
                            Layout.leftMargin: 10
                            Layout.rightMargin: 10
                            color: recordInfoModuleItem.perimeterColor
                            border.width: 0
                        }

                        GridLayout {
                            id: periodicHeaderGridLayout
                            objectName: "periodicHeaderGridLayout"
                            columns: 3
                            rows: 1
                            visible: tableStatsGridLayout.periodicColumns
                            Layout.topMargin: 2
                            Layout.leftMargin: 10
                            Layout.preferredWidth: recordInfoColumnLayout.secondColumnWidth
                            // Within the column: a row wider than the column
                            // would widen every other row of it, so that the
                            // header's coming and going laid out and drew the
                            // whole page again instead of moving what is below.
                            Layout.maximumWidth: dashboardColumnLayout.width - Layout.leftMargin
                            Layout.preferredHeight: 20

                            Rectangle {
                                Layout.preferredWidth: dashboardColumnLayout.tableFirstColumnWidth
                                color: "transparent"
                            }
                            Label {
                                objectName: "thisPeriodHeaderLabel"
                                Layout.preferredWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                                font.bold: true
                                horizontalAlignment: Label.AlignHCenter
                                //: The values of the current period of the recording
                                text: qsTr("This Period")
                            }
                            Label {
                                objectName: "allPeriodsHeaderLabel"
                                Layout.preferredWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                                font.bold: true
                                horizontalAlignment: Label.AlignHCenter
                                //: The values summed over all periods of the recording
                                text: qsTr("All Periods")
                            }
                        }

                        // ---- statistics ----

                        GridLayout {
                            id: tableStatsGridLayout
                            objectName: "tableStatsGridLayout"

                            // Whether the table has the period columns (and the
                            // header above it shows): read once here, so that a
                            // switch evaluates the predicate once, not per cell.
                            readonly property bool periodicColumns: recordInfoModuleItem.isPeriodic()

                            function getSecondColumnWidth() {
                                return periodicColumns ? dashboardColumnLayout.tableRestOfColumnsWidth
                                                       : 2 * dashboardColumnLayout.tableRestOfColumnsWidth
                            }
                            function status() {
                                return recordInfoModuleItem.recordObject().status
                            }
                            // The root object's formatting, while there is one.
                            function formats(shows) {
                                return shows && recordInfoModuleItem.backend ? recordInfoModuleItem.backend : null
                            }
                            function timeText(shows, name) {
                                const backend = formats(shows)
                                return backend ? backend.convertDateTimeToLocaleTimeString(status()[name])
                                               : recordInfoModuleItem.notAvailableTranslatedString
                            }
                            function dateText(shows, name) {
                                const backend = formats(shows)
                                return backend ? backend.convertDateTimeToLocaleDateString(status()[name]) : ""
                            }
                            function durationText(name) {
                                const backend = formats(recordInfoModuleItem.hasRecorded())
                                return backend ? backend.convertTimeToFriendlyString(status()[name], false)
                                               : recordInfoModuleItem.notAvailableTranslatedString
                            }
                            // Counts in plain digits.
                            function countText(name) {
                                if (!recordInfoModuleItem.hasRecorded())
                                    return recordInfoModuleItem.notAvailableTranslatedString
                                const value = Number(status()[name])
                                return isFinite(value) ? value.toFixed(0) : recordInfoModuleItem.notAvailableTranslatedString
                            }
                            // The recorder's unsigned count read in C++: every
                            // 64-bit value exact, all bits set for no count.
                            function droppedText(name) {
                                const backend = formats(recordInfoModuleItem.hasRecorded())
                                if (!backend)
                                    return recordInfoModuleItem.notAvailableTranslatedString
                                const digits = backend.recordDroppedFramesText(status(), name)
                                return digits !== "" ? digits : recordInfoModuleItem.notAvailableTranslatedString
                            }
                            function ratesText(name) {
                                if (!recordInfoModuleItem.hasRecorded())
                                    return recordInfoModuleItem.notAvailableTranslatedString
                                return recordInfoModuleItem.streamRatesText(name) ?? ""
                            }

                            readonly property int firstColumnWidth: dashboardColumnLayout.tableFirstColumnWidth
                            readonly property int restColumnWidth: dashboardColumnLayout.tableRestOfColumnsWidth

                            columns: 3
                            rowSpacing: 7
                            Layout.preferredWidth: dashboardColumnLayout.width - 10
                            Layout.fillHeight: true
                            Layout.leftMargin: 10

                            StatsName { Layout.row: 0; text: qsTr("Start Time:") }
                            StatsTimeCell {
                                Layout.row: 0
                                Layout.column: 1
                                cellWidth: tableStatsGridLayout.getSecondColumnWidth()
                                timeObjectName: "startTimeCurrentLabel"
                                dateObjectName: "startTimeDateCurrentLabel"
                                timeText: tableStatsGridLayout.timeText(recordInfoModuleItem.hasRecorded(), "startTime")
                                dateText: tableStatsGridLayout.dateText(recordInfoModuleItem.hasRecorded(), "startTime")
                            }
                            StatsTimeCell {
                                Layout.row: 0
                                Layout.column: 2
                                visible: tableStatsGridLayout.periodicColumns
                                cellWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                                timeObjectName: "startTimePeriodicLabel"
                                dateObjectName: "startTimeDatePeriodicLabel"
                                timeText: tableStatsGridLayout.timeText(recordInfoModuleItem.hasRecorded(), "periodicStartTime")
                                dateText: tableStatsGridLayout.dateText(recordInfoModuleItem.hasRecorded(), "periodicStartTime")
                            }

                            StatsName { Layout.row: 1; text: qsTr("End Time:") }
                            StatsTimeCell {
                                Layout.row: 1
                                Layout.column: 1
                                cellWidth: tableStatsGridLayout.getSecondColumnWidth()
                                timeObjectName: "endTimeCurrentLabel"
                                dateObjectName: "endTimeDateCurrentLabel"
                                timeText: tableStatsGridLayout.timeText(recordInfoModuleItem.isDoneOrWaiting(), "endTime")
                                dateText: tableStatsGridLayout.dateText(recordInfoModuleItem.isDoneOrWaiting(), "endTime")
                            }
                            StatsTimeCell {
                                Layout.row: 1
                                Layout.column: 2
                                visible: tableStatsGridLayout.periodicColumns
                                cellWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                                timeObjectName: "endTimePeriodicLabel"
                                dateObjectName: "endTimeDatePeriodicLabel"
                                timeText: tableStatsGridLayout.timeText(recordInfoModuleItem.isDone(), "periodicEndTime")
                                dateText: tableStatsGridLayout.dateText(recordInfoModuleItem.isDone(), "periodicEndTime")
                            }

                            StatsName { Layout.row: 2; text: qsTr("Duration:") }
                            StatsValue {
                                objectName: "durationCurrentLabel"
                                Layout.row: 2
                                Layout.column: 1
                                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                                text: tableStatsGridLayout.durationText("totalDuration")
                            }
                            StatsValue {
                                objectName: "durationPeriodicLabel"
                                Layout.row: 2
                                Layout.column: 2
                                visible: tableStatsGridLayout.periodicColumns
                                text: tableStatsGridLayout.durationText("periodicTotalDuration")
                            }

                            StatsName {
                                objectName: "periodCountNameLabel"
                                Layout.row: 4
                                visible: tableStatsGridLayout.periodicColumns
                                text: qsTr("Period Count:")
                            }
                            StatsValue {
                                objectName: "periodCountCurrentLabel"
                                Layout.row: 4
                                Layout.column: 1
                                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                                visible: tableStatsGridLayout.periodicColumns
                                text: tableStatsGridLayout.countText("periodicSamplesAcquired")
                            }
                            StatsValue {
                                objectName: "periodCountPeriodicLabel"
                                Layout.row: 4
                                Layout.column: 2
                                visible: tableStatsGridLayout.periodicColumns
                                text: recordInfoModuleItem.hasRecorded() && tableStatsGridLayout.status().periodicManualStop === true
                                      //: The periodic recording ends only when the user stops it
                                      ? qsTr("Manual Stop") : tableStatsGridLayout.countText("periodicNumSamples")
                            }

                            StatsName { objectName: "framesAcquiredNameLabel"; Layout.row: 5; text: qsTr("Frames Acquired:") }
                            StatsValue {
                                objectName: "framesAcquiredCurrentLabel"
                                Layout.row: 5
                                Layout.column: 1
                                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                                text: tableStatsGridLayout.countText("totalFramesAcquired")
                            }
                            StatsValue {
                                objectName: "framesAcquiredPeriodicLabel"
                                Layout.row: 5
                                Layout.column: 2
                                visible: tableStatsGridLayout.periodicColumns
                                text: tableStatsGridLayout.countText("periodicTotalFramesAcquired")
                            }

                            StatsName { Layout.row: 6; text: qsTr("Frames Dropped:") }
                            StatsValue {
                                objectName: "framesDroppedCurrentLabel"
                                Layout.row: 6
                                Layout.column: 1
                                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                                text: tableStatsGridLayout.droppedText("droppedFrames")
                            }
                            StatsValue {
                                objectName: "framesDroppedPeriodicLabel"
                                Layout.row: 6
                                Layout.column: 2
                                visible: tableStatsGridLayout.periodicColumns
                                text: tableStatsGridLayout.droppedText("periodicDroppedFrames")
                            }

                            StatsName { Layout.row: 7; text: qsTr("Average Frame Rate (Hz):") }
                            StatsValue {
                                objectName: "frameRateCurrentLabel"
                                Layout.row: 7
                                Layout.column: 1
                                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                                text: tableStatsGridLayout.ratesText("frameRate")
                            }
                            StatsValue {
                                objectName: "frameRatePeriodicLabel"
                                Layout.row: 7
                                Layout.column: 2
                                visible: tableStatsGridLayout.periodicColumns
                                text: tableStatsGridLayout.ratesText("periodicFrameRate")
                            }

                            Rectangle {
                                objectName: "tableStatsSeparator"
                                Layout.row: 8
                                Layout.column: 0
                                Layout.columnSpan: tableStatsGridLayout.periodicColumns ? 3 : 2
                                Layout.preferredHeight: 1
                                Layout.fillWidth: true
                                Layout.rightMargin: 10
                                color: recordInfoModuleItem.perimeterColor
                                border.width: 0
                            }
                        }

                        // ---- memory ----

                        GridLayout {
                            id: memoryUsageGridLayout
                            objectName: "memoryUsageGridLayout"

                            // The computer's memory for recording; the root
                            // model's, reporting 0 GiB throughout here.
                            property QtObject memoryBudget: recordInfoModuleItem.backend && recordInfoModuleItem.backend.corvixModel
                                                            ? recordInfoModuleItem.backend.corvixModel.recordMemoryLimit : null

                            readonly property bool hasStatus: recordInfoModuleItem.recordStatusExists()
                            readonly property double totalGiB: budgetValue("totalGiB")
                            readonly property double pretriggerGiB: statusValue("pretriggerMemoryUsedGiB")
                            readonly property double recordingGiB: {
                                const record = recordInfoModuleItem.recordObject()
                                return statusValue(record && record.recording === true ? "memoryUsedGiB"
                                                                                       : "expectedMemoryUsageGiB")
                            }
                            readonly property double posttriggerGiB: statusValue("expectedPosttriggerMemoryUsageGiB")
                            readonly property double usableGiB: budgetValue("usableGiB") + pretriggerGiB
                            readonly property double inUseGiB: budgetValue("inUseGiB") - pretriggerGiB
                            readonly property double safetyGiB: budgetValue("safetyGiB")
                            readonly property bool enough: hasStatus
                                                           && recordInfoModuleItem.recordObject().status.enoughMemoryToRecord !== false
                            readonly property color notEnoughColor: "#800000"

                            function statusValue(name) {
                                return recordInfoModuleItem.recordStatusExists()
                                        ? Number(recordInfoModuleItem.recordObject().status[name]) : 0
                            }
                            function budgetValue(name) {
                                return memoryBudget ? Number(memoryBudget[name]) : 0
                            }
                            // The width that stands for that amount: within the
                            // bar, none for a total or an amount that gives no
                            // finite width.
                            function segmentWidth(amount) {
                                const total = totalGiB
                                if (!isFinite(total) || total <= 0)
                                    return 0
                                const width = memoryBarItem.width * amount / total
                                return isFinite(width) ? Math.min(Math.max(width, 0), memoryBarItem.width) : 0
                            }
                            // Two decimals after a point in every locale.
                            function figure(value) {
                                return Number(value).toFixed(2)
                            }

                            columns: 6
                            Layout.fillWidth: true
                            Layout.leftMargin: 20
                            Layout.rightMargin: 20

                            Item {
                                id: memoryBarItem
                                objectName: "memoryBarItem"
                                Layout.columnSpan: 6
                                Layout.fillWidth: true
                                Layout.preferredHeight: 24

                                MemorySegment {
                                    objectName: "memoryTrackSegment"
                                    implicitWidth: 200
                                    width: memoryBarItem.width
                                    color: "#48484F"
                                }
                                MemorySegment {
                                    objectName: "memoryUsableSegment"
                                    width: memoryUsageGridLayout.hasStatus
                                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.usableGiB) : 0
                                    color: "#436743"
                                }
                                MemorySegment {
                                    id: memoryRecordingSegment
                                    objectName: "memoryRecordingSegment"
                                    width: memoryUsageGridLayout.hasStatus
                                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.recordingGiB
                                                                                + memoryUsageGridLayout.pretriggerGiB) : 0
                                    color: !memoryUsageGridLayout.hasStatus ? "transparent"
                                                                             : memoryUsageGridLayout.enough ? "#009E0F"
                                                                                                            : memoryUsageGridLayout.notEnoughColor
                                }
                                MemorySegment {
                                    objectName: "memoryPretriggerSegment"
                                    width: memoryUsageGridLayout.hasStatus
                                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.pretriggerGiB) : 0
                                    color: !memoryUsageGridLayout.hasStatus ? "transparent"
                                                                             : memoryUsageGridLayout.enough ? "#E06666"
                                                                                                            : memoryUsageGridLayout.notEnoughColor
                                }
                                // Its right end on the recording's.
                                MemorySegment {
                                    objectName: "memoryPosttriggerSegment"
                                    x: memoryUsageGridLayout.hasStatus ? Math.max(0, memoryRecordingSegment.width - width) : 0
                                    width: memoryUsageGridLayout.hasStatus
                                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.posttriggerGiB) : 0
                                    color: !memoryUsageGridLayout.hasStatus ? "transparent"
                                                                             : memoryUsageGridLayout.enough ? "#2B78E4"
                                                                                                            : memoryUsageGridLayout.notEnoughColor
                                }
                                MemorySegment {
                                    objectName: "memoryInUseSegment"
                                    x: memoryBarItem.width - width
                                    width: memoryUsageGridLayout.hasStatus
                                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.inUseGiB) : 0
                                    color: "#9999FF"
                                }
                                MemorySegment {
                                    objectName: "memorySafetySegment"
                                    x: memoryBarItem.width - width
                                    width: memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.safetyGiB)
                                    color: "#FF9900"
                                }
                            }

                            MemoryDot { color: "#E06666" }
                            MemoryLegendLabel {
                                objectName: "pretriggerLegendLabel"
                                text: memoryUsageGridLayout.hasStatus
                                      ? qsTr("Pre-trigger: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.pretriggerGiB)) : ""
                            }
                            MemoryDot { color: "#009E0F" }
                            MemoryLegendLabel {
                                objectName: "recordingLegendLabel"
                                text: memoryUsageGridLayout.hasStatus
                                      ? qsTr("Recording: %1 GB").arg(memoryUsageGridLayout.figure(
                                                                         memoryUsageGridLayout.recordingGiB - memoryUsageGridLayout.posttriggerGiB)) : ""
                            }
                            MemoryDot { color: "#2B78E4" }
                            MemoryLegendLabel {
                                objectName: "posttriggerLegendLabel"
                                text: memoryUsageGridLayout.hasStatus
                                      ? qsTr("Post-trigger: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.posttriggerGiB)) : ""
                            }
                            MemoryDot { color: "#436743" }
                            MemoryLegendLabel {
                                objectName: "usableLegendLabel"
                                text: memoryUsageGridLayout.hasStatus
                                      ? qsTr("Usable: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.usableGiB)) : ""
                            }
                            MemoryDot { color: "#9999FF" }
                            MemoryLegendLabel {
                                objectName: "inUseLegendLabel"
                                text: memoryUsageGridLayout.hasStatus
                                      ? qsTr("In Use: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.inUseGiB)) : ""
                            }
                            MemoryDot { color: "#FF9900" }
                            MemoryLegendLabel {
                                objectName: "safetyLegendLabel"
                                text: qsTr("Safety: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.safetyGiB))
                            }
                        }

                        Rectangle {
                            objectName: "dashboardFiller"
                            color: "transparent"
                            border.width: 0
                            Layout.fillHeight: true
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                        }
                    }
                }

                ScrollView {
                    id: settingsOverviewScrollView
                    objectName: "settingsOverviewScrollView"
                    z: 1
                    visible: recordInfoColumnLayout.selectedListViewTabIndex === 1
                    width: panelArea.width
                    height: recordInfoColumnLayout.bothColumnsHeight
                    clip: true
                    ScrollBar.vertical.policy: ScrollBar.AsNeeded

                    GridLayout {
                        id: settingsOverviewGridLayout
                        objectName: "settingsOverviewGridLayout"

                        readonly property int fillBothColumnsWidth: recordInfoColumnLayout.secondColumnWidth - 20
                        readonly property int fillSingleColumnWidth: recordInfoColumnLayout.secondColumnWidth / 2 - 12
                        readonly property int oneLineRectHeight: 30
                        readonly property int twoLineRectHeight: 60
                        readonly property int threeLineRectHeight: 90
                        readonly property int fourLineRectHeight: 120
                        readonly property int middleBarTopOffset: 30
                        readonly property int smallerSpacing: 0
                        readonly property color rectBorderColor: "#333333"
                        readonly property color fieldNameBackColor: "#1b1b1b"
                        readonly property int textPixelSize: 14

                        function settings() {
                            return recordInfoModuleItem.recordSettingsExists() ? recordInfoModuleItem.recordObject().settings
                                                                               : null
                        }
                        // The periodic switch as the page shows it: followed
                        // while the page shows, taken up as it shows again, so
                        // that a switch seen on the Dashboard lays out nothing
                        // on this hidden page.
                        property bool shownPeriodic: false
                        Binding on shownPeriodic {
                            when: settingsOverviewScrollView.visible
                            value: {
                                const s = settingsOverviewGridLayout.settings()
                                return !!s && s.periodic === true
                            }
                            restoreMode: Binding.RestoreNone
                        }
                        // A settings text, empty without settings.
                        function settingsText(name) {
                            const s = settings()
                            return s ? String(s[name] ?? "") : ""
                        }
                        function bothPreAndPostTriggersAreOff() {
                            const s = settings()
                            return s ? s.pretriggerEnabled !== true && s.posttriggerEnabled !== true : false
                        }
                        function preAndPostTriggerSectionHeight() {
                            return bothPreAndPostTriggersAreOff() ? threeLineRectHeight : fourLineRectHeight + 10
                        }

                        // As wide as a full-width box: the cells then get no
                        // spare width, and the half boxes of a row line up
                        // with the full ones.
                        x: 10
                        width: fillBothColumnsWidth
                        columns: 2
                        rowSpacing: 10

                        Rectangle {
                            Layout.columnSpan: 2
                            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
                            Layout.preferredHeight: 3
                            color: "transparent"
                            border.width: 0
                        }

                        SettingsSection {
                            objectName: "modeSection"
                            grid: settingsOverviewGridLayout
                            middleBar: modeMiddleBarRectangle
                            Layout.columnSpan: 2
                            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
                            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
                            //: The recording mode
                            headerText: qsTr("Mode")

                            SectionBar {
                                id: modeMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                                centred: true
                            }
                            SectionValue {
                                objectName: "modeLabel"
                                grid: settingsOverviewGridLayout
                                anchors.top: modeMiddleBarRectangle.bottom
                                anchors.bottom: parent.bottom
                                anchors.left: parent.left
                                anchors.right: parent.right
                                text: settingsOverviewGridLayout.settingsText("recordModeString")
                            }
                        }

                        SettingsSection {
                            objectName: "startConditionSection"
                            grid: settingsOverviewGridLayout
                            middleBar: startConMiddleBarRectangle
                            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
                            Layout.preferredHeight: settingsOverviewGridLayout.threeLineRectHeight
                            //: How the recording will be started
                            headerText: qsTr("Start Condition")

                            SectionBar {
                                id: startConMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                            }
                            SectionColumn {
                                bar: startConMiddleBarRectangle
                                spacing: settingsOverviewGridLayout.smallerSpacing

                                SectionValue {
                                    id: startConditionLabel
                                    objectName: "startConditionLabel"
                                    grid: settingsOverviewGridLayout
                                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                                    text: settingsOverviewGridLayout.settingsText("startConditionString")
                                }
                                SectionValue {
                                    id: startConditionDetailsLabel
                                    objectName: "startConditionDetailsLabel"
                                    grid: settingsOverviewGridLayout
                                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                                    visible: text !== ""
                                    text: settingsOverviewGridLayout.settingsText("startConditionDetailsString")
                                }
                            }
                        }

                        SettingsSection {
                            objectName: "stopConditionSection"
                            grid: settingsOverviewGridLayout
                            middleBar: stopConMiddleBarRectangle
                            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
                            Layout.preferredHeight: settingsOverviewGridLayout.threeLineRectHeight
                            //: How the recording will be stopped
                            headerText: qsTr("Stop Condition")

                            SectionBar {
                                id: stopConMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                            }
                            SectionColumn {
                                bar: stopConMiddleBarRectangle
                                spacing: settingsOverviewGridLayout.smallerSpacing

                                SectionValue {
                                    id: stopConditionLabel
                                    objectName: "stopConditionLabel"
                                    grid: settingsOverviewGridLayout
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                                    text: settingsOverviewGridLayout.settingsText("stopConditionString")
                                }
                                SectionValue {
                                    id: stopConditionDetailsLabel
                                    objectName: "stopConditionDetailsLabel"
                                    grid: settingsOverviewGridLayout
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                                    visible: text !== ""
                                    text: settingsOverviewGridLayout.settingsText("stopConditionDetailsString")
                                }
                            }
                        }

                        SettingsSection {
                            id: periodicSection
                            objectName: "periodicSection"

                            function getPreferredHeight() {
                                const s = settingsOverviewGridLayout.settings()
                                if (!s)
                                    return 0
                                return settingsOverviewGridLayout.shownPeriodic ? settingsOverviewGridLayout.fourLineRectHeight
                                                                                : settingsOverviewGridLayout.twoLineRectHeight
                            }

                            grid: settingsOverviewGridLayout
                            middleBar: periodicMiddleBarRectangle
                            Layout.columnSpan: 2
                            Layout.topMargin: 2
                            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
                            Layout.preferredHeight: getPreferredHeight()
                            //: Details of repeated recording
                            headerText: qsTr("Periodic")

                            SectionBar {
                                id: periodicMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                            }
                            SectionColumn {
                                bar: periodicMiddleBarRectangle
                                spacing: settingsOverviewGridLayout.smallerSpacing

                                SectionValue {
                                    objectName: "lineOneOfPeriodicLabel"

                                    function getText() {
                                        const s = settingsOverviewGridLayout.settings()
                                        if (!s)
                                            return ""
                                        //: %1 is the length of the interval, HH:MM:SS
                                        if (settingsOverviewGridLayout.shownPeriodic)
                                            return qsTr("Interval of %1").arg(String(s.periodicIntervalString ?? ""))
                                        //: Periodic recording is off
                                        return qsTr("No")
                                    }

                                    grid: settingsOverviewGridLayout
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth - 6
                                    text: getText()
                                }
                                SectionValue {
                                    id: lineTwoOfPeriodicLabel
                                    objectName: "lineTwoOfPeriodicLabel"

                                    function safeGetVisible() {
                                        return !!settingsOverviewGridLayout.settings() && settingsOverviewGridLayout.shownPeriodic
                                    }
                                    function getText() {
                                        const s = settingsOverviewGridLayout.settings()
                                        if (!s)
                                            return ""
                                        if (s.periodicManualStop === true)
                                            //: The series ends when the user stops it
                                            return qsTr("Until manually stopped")
                                        //: The series ends after %1 repetitions
                                        return qsTr("Repeating %1 times").arg(String(Math.trunc(Number(s.periodicNumSamples) || 0)))
                                    }

                                    grid: settingsOverviewGridLayout
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth - 6
                                    visible: safeGetVisible()
                                    text: getText()
                                }
                                SectionValue {
                                    objectName: "lineThreeOfPeriodicLabel"

                                    function getText() {
                                        const s = settingsOverviewGridLayout.settings()
                                        if (!s)
                                            return ""
                                        //: All recordings of the series go into one file
                                        return s.periodicSingleFile === true ? qsTr("One file")
                                                                               //: A file for each recording of the series
                                                                             : qsTr("Separate files")
                                    }

                                    grid: settingsOverviewGridLayout
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth - 6
                                    visible: lineTwoOfPeriodicLabel.safeGetVisible()
                                    text: getText()
                                }
                            }
                        }

                        TriggerSection {
                            objectName: "preTriggerSection"
                            grid: settingsOverviewGridLayout
                            middleBar: preTrigMiddleBarRectangle
                            //: Details of the pre-trigger buffer
                            headerText: qsTr("Pre-trigger Buffer")

                            SectionBar {
                                id: preTrigMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                            }
                            SectionColumn {
                                bar: preTrigMiddleBarRectangle
                                spacing: 2

                                TriggerValue {
                                    id: preTrigLabel
                                    objectName: "preTrigLabel"
                                    grid: settingsOverviewGridLayout
                                    text: settingsOverviewGridLayout.settingsText("pretriggerString")
                                }
                                TriggerValue {
                                    id: preTrigDetailsLabel
                                    objectName: "preTrigDetailsLabel"
                                    grid: settingsOverviewGridLayout
                                    visible: text !== ""
                                    text: settingsOverviewGridLayout.settingsText("pretriggerDetailsString")
                                }
                            }
                        }

                        TriggerSection {
                            objectName: "postTriggerSection"
                            grid: settingsOverviewGridLayout
                            middleBar: postTrigMiddleBarRectangle
                            //: Details of the post-trigger buffer
                            headerText: qsTr("Post-trigger Buffer")

                            SectionBar {
                                id: postTrigMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                            }
                            SectionColumn {
                                bar: postTrigMiddleBarRectangle
                                spacing: 2

                                TriggerValue {
                                    id: postTrigLabel
                                    objectName: "postTrigLabel"
                                    grid: settingsOverviewGridLayout
                                    text: settingsOverviewGridLayout.settingsText("posttriggerString")
                                }
                                TriggerValue {
                                    id: postTrigDetailsLabel
                                    objectName: "postTrigDetailsLabel"
                                    grid: settingsOverviewGridLayout
                                    visible: text !== ""
                                    text: settingsOverviewGridLayout.settingsText("posttriggerDetailsString")
                                }
                            }
                        }

                        // The three file names start from their bindings;
                        // the root's functions write them from then on.
                        SettingsSection {
                            objectName: "previousFileSection"
                            grid: settingsOverviewGridLayout
                            middleBar: previousFileMiddleBarRectangle
                            Layout.columnSpan: 2
                            Layout.topMargin: 5
                            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
                            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
                            //: The name of the previous file written
                            headerText: qsTr("Previous File")

                            SectionBar {
                                id: previousFileMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                                centred: true
                            }
                            SectionValue {
                                id: lastFilenameLabel
                                objectName: "lastFilenameLabel"
                                grid: settingsOverviewGridLayout
                                anchors.top: previousFileMiddleBarRectangle.bottom
                                anchors.bottom: parent.bottom
                                anchors.left: parent.left
                                anchors.right: parent.right
                                text: recordInfoModuleItem.notAvailableTranslatedString
                            }
                        }

                        SettingsSection {
                            objectName: "nextVideoFileSection"
                            grid: settingsOverviewGridLayout
                            middleBar: nextVideoFileMiddleBarRectangle
                            Layout.topMargin: 4
                            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
                            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
                            //: The name of the next video to be written
                            headerText: qsTr("Next Video File")

                            SectionBar {
                                id: nextVideoFileMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                            }
                            PreviewValue {
                                id: recordingFilenamePreviewLabel
                                objectName: "recordingFilenamePreviewLabel"
                                grid: settingsOverviewGridLayout
                                anchors.top: nextVideoFileMiddleBarRectangle.bottom
                                text: recordInfoModuleItem.backend
                                      ? recordInfoModuleItem.backend.nextVideoFileBaseNamePreview(recordInfoModuleItem.documentModel)
                                      : ""
                            }
                        }

                        SettingsSection {
                            objectName: "nextSnapshotFileSection"
                            grid: settingsOverviewGridLayout
                            middleBar: nextSnapshotFileMiddleBarRectangle
                            Layout.topMargin: 4
                            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
                            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
                            //: The name of the next still image to be written
                            headerText: qsTr("Next Snapshot File")

                            SectionBar {
                                id: nextSnapshotFileMiddleBarRectangle
                                grid: settingsOverviewGridLayout
                            }
                            PreviewValue {
                                id: snapshotFilenamePreviewLabel
                                objectName: "snapshotFilenamePreviewLabel"
                                grid: settingsOverviewGridLayout
                                anchors.top: nextSnapshotFileMiddleBarRectangle.bottom
                                text: recordInfoModuleItem.backend
                                      ? recordInfoModuleItem.backend.nextSnapshotFileBaseNamePreview(recordInfoModuleItem.documentModel)
                                      : ""
                            }
                        }
                    }
                }

                ScrollView {
                    id: showHideScrollView
                    objectName: "showHideScrollView"
                    z: 1
                    visible: recordInfoColumnLayout.selectedListViewTabIndex === 2
                    width: panelArea.width
                    height: recordInfoColumnLayout.bothColumnsHeight
                    clip: true

                    ColumnLayout {
                        id: showHideGridLayout
                        objectName: "showHideGridLayout"

                        readonly property int textSize: 13
                        readonly property int switchWidth: 60
                        readonly property int switchLabelWidth: showHideScrollView.width - switchWidth - 2 * 14
                        readonly property var settings: recordInfoModuleItem.backend
                                                        ? recordInfoModuleItem.backend.appSettingsModel : null

                        x: 14
                        width: showHideScrollView.availableWidth - 14
                        spacing: 5

                        Label {
                            Layout.topMargin: 10
                            font.pixelSize: showHideGridLayout.textSize
                            textFormat: Text.PlainText
                            text: qsTr("These values affect all connected cameras.")
                        }
                        RowLayout {
                            Layout.topMargin: 10
                            // Only the user's toggle writes; a change from
                            // elsewhere moves the switch through its binding.
                            Switch {
                                objectName: "showWhenRecBeginsSwitch"
                                Layout.preferredWidth: showHideGridLayout.switchWidth
                                checked: showHideGridLayout.settings
                                         ? showHideGridLayout.settings.recInfoShowWhenRecBegins : false
                                onToggled: {
                                    const settings = showHideGridLayout.settings
                                    if (!settings)
                                        return
                                    settings.recInfoShowAsWhat = 0
                                    settings.recInfoShowWhenRecBegins = checked
                                }
                            }
                            Label {
                                objectName: "showWhenRecBeginsLabel"
                                Layout.preferredWidth: showHideGridLayout.switchLabelWidth
                                font.pixelSize: showHideGridLayout.textSize
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                                text: qsTr("Show popup when recording begins (ignored if popped out as a module)")
                            }
                        }
                        RowLayout {
                            Layout.topMargin: 10
                            Switch {
                                objectName: "hideWhenRecEndsSwitch"
                                Layout.preferredWidth: showHideGridLayout.switchWidth
                                checked: showHideGridLayout.settings
                                         ? showHideGridLayout.settings.recInfoHideWhenRecEnds : false
                                onToggled: {
                                    const settings = showHideGridLayout.settings
                                    if (settings)
                                        settings.recInfoHideWhenRecEnds = checked
                                }
                            }
                            Label {
                                objectName: "hideWhenRecEndsLabel"
                                Layout.preferredWidth: showHideGridLayout.switchLabelWidth
                                font.pixelSize: showHideGridLayout.textSize
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                                text: qsTr("Hide popup when recording ends from a stop condition")
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- the Dashboard's pieces ---------------------------------------------

    // A row name of the statistics table, in its first column.
    component StatsName: Label {
        Layout.column: 0
        Layout.preferredWidth: parent ? parent.firstColumnWidth : 0
        verticalAlignment: Label.AlignVCenter
        textFormat: Text.PlainText
    }

    // A value of the statistics table; the width of a period column unless
    // it says otherwise.
    component StatsValue: Label {
        Layout.preferredWidth: parent ? parent.restColumnWidth : 0
        horizontalAlignment: Label.AlignHCenter
        verticalAlignment: Label.AlignVCenter
        textFormat: Text.PlainText
    }

    // A moment: its time over its date, the date 2 pixels smaller and shown
    // only with a text. The cell keeps two lines' height either way (an
    // empty label still measures one line).
    component StatsTimeCell: ColumnLayout {
        id: timeCell
        property int cellWidth: 0
        property string timeText: ""
        property string dateText: ""
        property string timeObjectName: ""
        property string dateObjectName: ""

        spacing: 2
        Layout.preferredWidth: cellWidth
        Layout.preferredHeight: timeLine.contentHeight + timeLine.topPadding + timeLine.bottomPadding
                                + dateLine.contentHeight + dateLine.topPadding + dateLine.bottomPadding + spacing

        Label {
            id: timeLine
            objectName: timeCell.timeObjectName
            Layout.preferredWidth: timeCell.cellWidth
            horizontalAlignment: Label.AlignHCenter
            verticalAlignment: Label.AlignVCenter
            textFormat: Text.PlainText
            text: timeCell.timeText
        }
        Label {
            id: dateLine
            objectName: timeCell.dateObjectName
            Layout.preferredWidth: timeCell.cellWidth
            font.pixelSize: timeLine.font.pixelSize - 2
            horizontalAlignment: Label.AlignHCenter
            verticalAlignment: Label.AlignVCenter
            visible: text !== ""
            textFormat: Text.PlainText
            text: timeCell.dateText
        }
    }

    // A part of the memory bar, 8 high in the bar's middle; none drawn
    // without a width.
    component MemorySegment: Rectangle {
        implicitHeight: 8
        height: implicitHeight
        radius: 4
        y: parent ? parent.height / 2 - height / 2 : 0
        visible: width > 0
        border.width: 0
    }

    component MemoryDot: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        border.width: 0
    }

    component MemoryLegendLabel: Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
    }

    // ---- the Settings Overview's section pattern ---------------------------

    // A framed section: a header band above its dividing bar (a SectionBar
    // child named by middleBar), the values below it.
    component SettingsSection: Rectangle {
        id: section
        required property Item grid
        property Item middleBar: null
        property string headerText: ""

        Layout.alignment: Qt.AlignHCenter
        color: "transparent"
        border.width: 1
        border.color: grid.rectBorderColor
        radius: 4

        Label {
            objectName: "sectionHeader"
            anchors.top: parent.top
            anchors.bottom: section.middleBar ? section.middleBar.top : parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            font.pixelSize: section.grid.textPixelSize
            font.bold: false
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: section.headerText
            background: Item {
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: 3
                    border.width: 0
                    color: section.grid.fieldNameBackColor
                }
            }
        }
    }

    // A trigger buffer's section: its height shared with its neighbour.
    component TriggerSection: SettingsSection {
        Layout.topMargin: 2
        Layout.preferredWidth: grid.fillSingleColumnWidth
        Layout.preferredHeight: grid.preAndPostTriggerSectionHeight()
    }

    // Centred in its section, or 30 below its top.
    component SectionBar: Rectangle {
        required property Item grid
        property bool centred: false

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: centred ? parent.verticalCenter : undefined
        anchors.top: centred ? undefined : parent.top
        anchors.topMargin: centred ? 0 : grid.middleBarTopOffset
        height: 1
        border.width: 0
        color: grid.rectBorderColor
    }

    // The value lines below a section's bar.
    component SectionColumn: ColumnLayout {
        required property Item bar

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
    }

    // A value line: the camera's words, bold, wrapped, cut at the end.
    component SectionValue: Label {
        required property Item grid

        font.pixelSize: grid.textPixelSize
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    // A trigger buffer's line: shrunk to fit its 40 pixels, never cut.
    component TriggerValue: SectionValue {
        Layout.preferredWidth: grid.fillSingleColumnWidth - 6
        Layout.preferredHeight: 40
        elide: Text.ElideNone
        fontSizeMode: Text.Fit
    }

    // A next file's name: one line, its middle elided.
    component PreviewValue: SectionValue {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        leftPadding: 10
        rightPadding: 10
        wrapMode: Text.NoWrap
        elide: Text.ElideMiddle
    }
}
