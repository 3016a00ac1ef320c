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
    // RECORDING, whatever the name says.
    function isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory() {
        if (!recordSettingsExists() || !recordStatusExists())
            return false
        const settings = recordObject().settings
        return statusCode() === RecordStatusModel.RECORDING && settings.periodic === true
                && settings.periodicSingleFile !== true && settings.recordMode === RecordSettingsModel.TO_MEMORY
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
        // The Dashboard's next-file line computes its text again; none
        // until the Dashboard has one.
        const diskLabel = dashboardPage.secondLineDiskDetailsLabel
        if (diskLabel)
            diskLabel.forceEvaluateKludge = !diskLabel.forceEvaluateKludge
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

                // The Dashboard's place. Its data-flow diagram comes later;
                // for now it holds the memory and disk stages' details: the
                // role or file line, the bar with its percentage and the
                // stage's marker. It keeps the label whose file-name text
                // the root asks to recompute.
                Item {
                    id: dashboardPage
                    objectName: "dashboardPage"
                    property var secondLineDiskDetailsLabel: secondLineDiskDetailsLabel
                    readonly property color arrowWhite: "#ffffff"
                    readonly property color arrowGreen: "#00cc00"
                    readonly property color arrowYellow: "#fefe00"
                    readonly property color arrowLightRed: Qt.lighter("red", 1.3)
                    z: 1
                    visible: recordInfoColumnLayout.selectedListViewTabIndex === 0
                    width: panelArea.width
                    height: recordInfoColumnLayout.bothColumnsHeight

                    function wholePercent(value) {
                        return Math.floor(value * 100 + 0.5) + "%"
                    }

                    Item {
                        id: ramDetailsItem
                        objectName: "ramDetailsItem"
                        property int statusIconWidth: 30
                        x: 10
                        y: 20
                        width: 266
                        height: 50

                        ColumnLayout {
                            id: ramDetailsColumnLayout
                            objectName: "ramDetailsColumnLayout"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: ramDetailsItem.width - ramDetailsItem.statusIconWidth
                            height: ramProgressAndIconRowLayout.visible ? 36 : 22
                            spacing: 3

                            Label {
                                objectName: "ramRoleLabel"
                                Layout.preferredWidth: ramDetailsColumnLayout.width
                                Layout.preferredHeight: 14
                                Layout.margins: 1
                                elide: Text.ElideNone
                                wrapMode: Text.NoWrap
                                fontSizeMode: Text.Fit
                                textFormat: Text.PlainText
                                text: {
                                    const item = recordInfoModuleItem
                                    if (!item.recordSettingsExists())
                                        return ""
                                    if (item.exceededMemoryLimit())
                                        return qsTr("Memory limit exceeded")
                                    if (item.isFillingPretrigger())
                                        return qsTr("Pre-Trigger Buffer")
                                    if (item.pretriggerReady())
                                        return qsTr("Pre-Trigger Ready")
                                    const mode = item.recordObject().settings.recordMode
                                    if (mode === RecordSettingsModel.TO_DISK)
                                        //: The memory buffer between the camera's link and the disk
                                        return qsTr("Write Buffer")
                                    if (mode === RecordSettingsModel.TO_MEMORY)
                                        return qsTr("Memory")
                                    return ""
                                }
                            }
                            RowLayout {
                                id: ramProgressAndIconRowLayout
                                objectName: "ramProgressAndIconRowLayout"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredHeight: 14
                                Layout.margins: 1
                                spacing: 8
                                visible: {
                                    const item = recordInfoModuleItem
                                    if (!item.documentModel || !item.recordStatusExists())
                                        return false
                                    switch (item.statusCode()) {
                                    case RecordStatusModel.NOT_STARTED:
                                    case RecordStatusModel.DONE:
                                    case RecordStatusModel.WAITING:
                                        return item.recordSettingsExists()
                                               && item.recordObject().settings.pretriggerEnabled === true
                                    case RecordStatusModel.RECORDING:
                                    case RecordStatusModel.WRITING:
                                        return true
                                    }
                                    return false
                                }

                                BorderedProgressBar {
                                    id: ramBorderedProgressBar
                                    objectName: "ramBorderedProgressBar"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 14
                                    Layout.topMargin: 1
                                    Layout.alignment: Qt.AlignVCenter
                                    from: 0
                                    to: 1
                                    value: {
                                        const item = recordInfoModuleItem
                                        const status = item.recordStatusExists() ? item.recordObject().status : null
                                        if (item.isFillingPretrigger() || item.pretriggerReady())
                                            return Number(status.pretriggerBufferFullPercent) || 0
                                        if (!item.isRecordingOrWriting() || !item.recordSettingsExists())
                                            return 0
                                        const mode = item.recordObject().settings.recordMode
                                        if (mode === RecordSettingsModel.TO_DISK)
                                            return Number(status.queueFullPercent) || 0
                                        if (mode === RecordSettingsModel.TO_MEMORY)
                                            return Number(status.acquireProgress) || 0
                                        return 0
                                    }
                                    innerBarColor: recordInfoModuleItem.exceededMemoryLimit() ? dashboardPage.arrowLightRed
                                                   : recordInfoModuleItem.isFillingPretrigger() ? dashboardPage.arrowYellow
                                                   : recordInfoModuleItem.isRecording() || recordInfoModuleItem.pretriggerReady()
                                                     || recordInfoModuleItem.isWritingToDisk() ? dashboardPage.arrowGreen
                                                   : dashboardPage.arrowWhite
                                }
                                Label {
                                    objectName: "ramProgressPercentageLabel"
                                    Layout.preferredWidth: 40
                                    Layout.preferredHeight: 16
                                    horizontalAlignment: Text.AlignHCenter
                                    text: dashboardPage.wholePercent(ramBorderedProgressBar.value)
                                    color: recordInfoModuleItem.exceededMemoryLimit() ? dashboardPage.arrowLightRed
                                                                                      : dashboardPage.arrowWhite
                                }
                            }
                            Rectangle {
                                Layout.fillHeight: true
                                color: "transparent"
                            }
                        }
                        RecordInfoProgressItemIcon {
                            objectName: "ramStatusIcon"
                            anchors.left: ramDetailsColumnLayout.right
                            anchors.leftMargin: 0
                            anchors.verticalCenter: ramDetailsColumnLayout.verticalCenter
                            anchors.verticalCenterOffset: 10
                            error: recordInfoModuleItem.exceededMemoryLimit()
                            inProgress: !error && recordInfoModuleItem.isRecordingOrFilling()
                            good: !error && !inProgress
                                  && (recordInfoModuleItem.pretriggerReady() || recordInfoModuleItem.isWritingToDisk())
                        }
                    }

                    Item {
                        id: diskDetailsItem
                        objectName: "diskDetailsItem"
                        property int statusIconWidth: 30
                        x: 10
                        y: ramDetailsItem.y + ramDetailsItem.height + 30
                        width: 266
                        height: 50

                        ColumnLayout {
                            id: diskDetailsColumnLayout
                            objectName: "diskDetailsColumnLayout"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: diskDetailsItem.width - diskDetailsItem.statusIconWidth
                            height: 50 - (firstLineDiskDetailsLabel.visible ? 0 : 14)
                                    - (diskProgressAndIconRowLayout.visible ? 0 : 14)
                            spacing: 3

                            Label {
                                id: firstLineDiskDetailsLabel
                                objectName: "firstLineDiskDetailsLabel"
                                Layout.preferredWidth: diskDetailsColumnLayout.width
                                Layout.preferredHeight: 14
                                Layout.margins: 1
                                visible: !recordInfoModuleItem.isRecording() && !recordInfoModuleItem.isWritingToDisk()
                                         && !recordInfoModuleItem.isWaitingAndPeriodicAndSingleFileRecording()
                                //: The next file a recording will write
                                text: qsTr("Next file:")
                            }
                            Label {
                                id: secondLineDiskDetailsLabel
                                objectName: "secondLineDiskDetailsLabel"
                                property bool forceEvaluateKludge: false
                                Layout.preferredWidth: diskDetailsColumnLayout.width
                                Layout.preferredHeight: 14
                                Layout.margins: 1
                                elide: Text.ElideMiddle
                                wrapMode: Text.NoWrap
                                fontSizeMode: Text.Fit
                                textFormat: Text.PlainText
                                text: {
                                    const item = recordInfoModuleItem
                                    const document = item.documentModel
                                    if (!document)
                                        return ""
                                    if (item.isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory())
                                        return item.backend.nextVideoFileBaseNamePreview(document)
                                    if (item.isRecording() || item.isWritingToDisk()
                                            || item.isWaitingAndPeriodicAndSingleFileRecording())
                                        return item.backend.fileNameFromFullPath(String(item.recordObject().status.filename ?? ""))
                                    // Read so that each flip asks for the preview again.
                                    return forceEvaluateKludge ? item.backend.nextVideoFileBaseNamePreview(document)
                                                               : item.backend.nextVideoFileBaseNamePreview(document)
                                }
                            }
                            RowLayout {
                                id: diskProgressAndIconRowLayout
                                objectName: "diskProgressAndIconRowLayout"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredHeight: 14
                                Layout.margins: 1
                                spacing: 8
                                visible: recordInfoModuleItem.isRecording() || recordInfoModuleItem.isWritingToDisk()

                                BorderedProgressBar {
                                    id: diskProgressBar
                                    objectName: "diskProgressBar"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 14
                                    Layout.topMargin: 1
                                    Layout.alignment: Qt.AlignVCenter
                                    from: 0
                                    to: 1
                                    value: {
                                        const item = recordInfoModuleItem
                                        if (!item.documentModel || !item.recordStatusExists())
                                            return 0
                                        const status = item.recordObject().status
                                        const code = status.status
                                        if (code === RecordStatusModel.WRITING)
                                            return Number(status.writeProgress) || 0
                                        const toMemory = item.recordSettingsExists()
                                                         && item.recordObject().settings.recordMode === RecordSettingsModel.TO_MEMORY
                                        if (!toMemory && code === RecordStatusModel.RECORDING)
                                            return Number(status.acquireProgress) || 0
                                        return 0
                                    }
                                    indeterminate: {
                                        const item = recordInfoModuleItem
                                        if (!item.documentModel || !item.recordStatusExists())
                                            return true
                                        const code = item.statusCode()
                                        if (code === RecordStatusModel.WRITING)
                                            return false
                                        if (code !== RecordStatusModel.RECORDING)
                                            return true
                                        const stop = item.recordSettingsExists() ? item.recordObject().settings.stopCondition : -1
                                        return stop !== RecordSettingsModel.STOP_NUM_FRAMES
                                               && stop !== RecordSettingsModel.STOP_DURATION
                                    }
                                }
                                Label {
                                    objectName: "diskProgressPercentageLabel"
                                    Layout.preferredWidth: 40
                                    Layout.preferredHeight: 16
                                    Layout.alignment: Qt.AlignVCenter
                                    horizontalAlignment: Text.AlignHCenter
                                    text: diskProgressBar.indeterminate ? recordInfoModuleItem.notAvailableTranslatedString
                                                                        : dashboardPage.wholePercent(diskProgressBar.value)
                                }
                            }
                            Rectangle {
                                Layout.fillHeight: true
                                color: "transparent"
                            }
                        }
                        RecordInfoProgressItemIcon {
                            objectName: "diskStatusIcon"
                            anchors.left: diskDetailsColumnLayout.right
                            anchors.leftMargin: 0
                            anchors.verticalCenter: diskDetailsColumnLayout.verticalCenter
                            anchors.verticalCenterOffset: 10
                            visible: diskProgressAndIconRowLayout.visible
                            inProgress: !diskProgressBar.indeterminate
                            error: false
                            good: false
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
                                return s.periodic === true ? settingsOverviewGridLayout.fourLineRectHeight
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
                                        if (s.periodic === true)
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
                                        const s = settingsOverviewGridLayout.settings()
                                        return s ? s.periodic === true : false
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
