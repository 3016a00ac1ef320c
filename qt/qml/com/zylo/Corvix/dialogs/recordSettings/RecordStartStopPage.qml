import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// The Start, Stop, & Periodic Options page of the record settings dialog:
// the workflow diagram over a scrolling column with one recording or
// periodic ones, the start condition, the stop condition and the
// repetition. Every control writes the settings at once.
Item {
    id: page
    objectName: "startStopPage"

    // The dialog whose settings the page edits; the pages reach its members
    // and its tab row's sizes through it.
    required property var dialog
    readonly property var rowLayout: dialog.recordSettingsRowLayout
    // What the dialog reads of the page: the video preview's name goes to
    // the diagram, and the time fields take part in the Save rule.
    readonly property alias wpStartStopPeriodic: wpStartStopPeriodic
    readonly property alias startTimeTextbox: startTimeTextbox
    readonly property alias stopTimeTextbox: stopTimeTextbox
    readonly property alias durationTextbox: durationTextbox

    x: 0
    y: 0
    z: 1
    width: rowLayout.secondColumnScrollViewWidth
    height: rowLayout.secondColumnHeight
    visible: rowLayout.selectedListViewTabIndex === 1

    WorkflowStartStopPeriodicPreview {
        id: wpStartStopPeriodic
        objectName: "wpStartStopPeriodic"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.topMargin: 15
        width: workflowWidth
        height: workflowHeight
        backend: page.dialog.backend
        settingsModel: page.dialog.settingsModel
        periodic: page.dialog.shownPeriodic
        nextVideoFilename: page.dialog.backend.nextVideoFileBaseNamePreview(page.dialog.documentOf())
    }

    ScrollView {
        id: startStopScrollView
        objectName: "startStopScrollView"
        anchors.top: wpStartStopPeriodic.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        width: page.rowLayout.secondColumnScrollViewWidth
        height: page.rowLayout.secondColumnHeight - wpStartStopPeriodic.workflowHeight - 30
        clip: true
        leftPadding: 10
        rightPadding: 10
        contentWidth: availableWidth
        contentHeight: startStopColumnLayout.height
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            id: startStopColumnLayout
            objectName: "startStopColumnLayout"
            width: page.rowLayout.secondColumnInnerColumnLayoutWidth - 14
            height: Math.max(implicitHeight, page.rowLayout.secondColumnHeight
                             - startStopScrollView.topPadding - startStopScrollView.bottomPadding)
            spacing: 4

            // ---- Workflow behaviour ------------------------------
            Separator {}
            SectionTitle {
                text: qsTr("Workflow Behavior")
            }
            ButtonGroup {
                id: workflowBehaviorButtonGroup
                buttons: [recordToOnceToASingleFileRadioButton, recordPeriodicallyRadioButton]
            }
            RadioButton {
                id: recordToOnceToASingleFileRadioButton
                objectName: "recordToOnceToASingleFileRadioButton"
                Layout.leftMargin: 20
                text: qsTr("Record once to a single file")
                checked: page.dialog.settingsModelExists() && !page.dialog.shownPeriodic
                onToggled: {
                    if (!checked || !page.dialog.settingsModelExists())
                        return
                    const m = page.dialog.settingsModel
                    m.periodic = false
                    m.startCondition = RecordSettingsModel.START_MANUAL
                    m.stopCondition = 0
                }
            }
            RadioButton {
                id: recordPeriodicallyRadioButton
                objectName: "recordPeriodicallyRadioButton"
                Layout.leftMargin: 20
                text: qsTr("Record periodically using intervals")
                checked: page.dialog.settingsModelExists() && page.dialog.shownPeriodic
                onToggled: {
                    if (!checked || !page.dialog.settingsModelExists())
                        return
                    const m = page.dialog.settingsModel
                    m.periodic = true
                    m.periodicSingleFile = true
                    // The periodic list offers neither of these.
                    if (m.startCondition === RecordSettingsModel.START_HEADER_FIELD
                            || m.startCondition === RecordSettingsModel.START_MEASUREMENT_FUNCTION)
                        m.startCondition = RecordSettingsModel.START_MANUAL
                    m.stopCondition = 1
                }
            }
            ComboBox {
                id: periodicOneOrManyFilesComboBox
                objectName: "periodicOneOrManyFilesComboBox"
                Layout.leftMargin: 56
                Layout.fillWidth: true
                visible: page.dialog.safeGetPeriodic()
                enabled: page.dialog.safeGetPeriodic()
                model: [qsTr("Save all recordings to a single file"), qsTr("Save each recording to a separate file")]
                currentIndex: page.dialog.settingsModelExists() ? (page.dialog.settingsModel.periodicSingleFile ? 0 : 1) : -1
                onActivated: (index) => {
                    if (page.dialog.settingsModelExists())
                        page.dialog.settingsModel.periodicSingleFile = index !== 1
                }
            }

            // ---- Start -------------------------------------------
            Separator {
                Layout.topMargin: 4
                Layout.bottomMargin: 4
            }
            SectionTitle {
                objectName: "startSettingsTitle"
                text: page.dialog.safeGetPeriodic() ? qsTr("Workflow Start Settings") : qsTr("Start Settings")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                Label {
                    text: qsTr("Condition:")
                }
                ComboBox {
                    id: startConditionCombo
                    objectName: "startConditionCombo"
                    function getModel() {
                        const list = [qsTr("Manual Start", "start condition"), qsTr("Date and Time", "start condition"),
                                      qsTr("Remote Trigger", "start condition")]
                        if (page.dialog.settingsModelExists() && !page.dialog.shownPeriodic)
                            list.push(qsTr("Header Field", "start condition"), qsTr("Measurement Function", "start condition"))
                        return list
                    }
                    function shownIndex() {
                        return page.dialog.settingsModelExists() ? page.dialog.settingsModel.startCondition : -1
                    }
                    Layout.fillWidth: true
                    model: getModel()
                    currentIndex: shownIndex()
                    // A new list puts the box on its first entry.
                    onModelChanged: currentIndex = Qt.binding(() => shownIndex())
                    onActivated: (index) => {
                        if (page.dialog.settingsModelExists())
                            page.dialog.settingsModel.startCondition = index
                    }
                }
            }
            NoSettingsNote {
                objectName: "startManualNote"
                visible: page.dialog.startIs(RecordSettingsModel.START_MANUAL)
            }
            RowLayout {
                objectName: "startTimeRow"
                visible: page.dialog.startIs(RecordSettingsModel.START_DATE_TIME)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                Label {
                    text: qsTr("Date and Time (yyyy-mm-dd HH:MM:SS):")
                }
                TextField {
                    id: startTimeTextbox
                    objectName: "startTimeTextbox"
                    Layout.preferredWidth: 180
                    inputMask: page.dialog.dateTimeInputMask
                    text: page.dialog.settingsModelExists() ? page.dialog.settingsModel.startTimeString : ""
                    onEditingFinished: {
                        if (page.dialog.settingsModelExists())
                            page.dialog.settingsModel.startTimeString = text
                    }
                }
            }
            RedNote {
                objectName: "startNoHeaderFieldsLabel"
                visible: page.dialog.startIs(RecordSettingsModel.START_HEADER_FIELD)
                         && page.dialog.settingsModel.availableHeaderFields.length === 0
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.preferredHeight: 32
                text: qsTr("No usable header fields for this camera.")
            }
            RowLayout {
                objectName: "startHeaderFieldRow"
                visible: page.dialog.startIs(RecordSettingsModel.START_HEADER_FIELD)
                         && page.dialog.settingsModel.availableHeaderFields.length > 0
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Label {
                    text: qsTr("Field:")
                }
                ComboBox {
                    id: startHeaderFieldComboBox
                    objectName: "startHeaderFieldComboBox"
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 32
                    model: page.dialog.settingsModelExists() ? page.dialog.settingsModel.availableHeaderFields : []
                    currentIndex: page.dialog.settingsModelExists() ? page.dialog.settingsModel.startHeaderFieldIndex : -1
                    onActivated: (index) => page.dialog.settingsModel.startHeaderFieldIndex = index
                    onVisibleChanged: {
                        if (visible)
                            page.dialog.defaultHeaderField("startHeaderFieldIndex")
                    }
                }
                InvertSwitch {
                    id: startHeaderInvertSwitch
                    objectName: "startHeaderInvertSwitch"
                    settings: page.dialog.settingsModel
                    member: "startHeaderInvert"
                }
            }
            RedNote {
                id: remoteTriggerNotEnabledLabel
                objectName: "remoteTriggerNotEnabledLabel"
                visible: page.dialog.startIs(RecordSettingsModel.START_REMOTE_TRIGGER) && !page.dialog.appSettingsRemoteTriggerEnabled()
                Layout.minimumHeight: 32
                wrapMode: Text.WordWrap
                text: page.dialog.remoteTriggerNotEnabledTxText
            }
            InvertSwitch {
                id: startRemoteInvertSwitch
                objectName: "startRemoteInvertSwitch"
                settings: page.dialog.settingsModel
                visible: page.dialog.startIs(RecordSettingsModel.START_REMOTE_TRIGGER) && !remoteTriggerNotEnabledLabel.visible
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                member: "startRemoteInvert"
            }
            RedNote {
                id: functionsIssueLabel
                objectName: "functionsIssueLabel"
                function safeGetVisible() {
                    return page.dialog.functionIssueShows(RecordSettingsModel.START_MEASUREMENT_FUNCTION, true)
                }
                function safeGetText() {
                    return page.dialog.functionIssueText()
                }
                visible: safeGetVisible()
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.minimumHeight: 32
                text: safeGetText()
            }
            RowLayout {
                id: startFunctionRow
                objectName: "startFunctionRow"
                visible: page.dialog.functionRowShows(RecordSettingsModel.START_MEASUREMENT_FUNCTION, true)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                onVisibleChanged: page.dialog.chooseShownFunction(startFunctionComboBox, "startFunction", visible)
                Label {
                    text: qsTr("Function:")
                }
                ComboBox {
                    id: startFunctionComboBox
                    objectName: "startFunctionComboBox"
                    Layout.preferredWidth: 270
                    Layout.preferredHeight: 32
                    model: page.dialog.boolFunctionNames()
                    onActivated: page.dialog.settingsModel.startFunction = page.dialog.functionNamed(currentText)
                }
                InvertSwitch {
                    id: startFunctionInvertSwitch
                    objectName: "startFunctionInvertSwitch"
                    settings: page.dialog.settingsModel
                    visible: page.dialog.startIs(RecordSettingsModel.START_MEASUREMENT_FUNCTION)
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    member: "startFunctionInvert"
                }
            }
            Switch {
                id: startAutoRearmSwitch
                objectName: "startAutoRearmSwitch"
                visible: page.dialog.settingsModelExists()
                         && ((page.dialog.startIs(RecordSettingsModel.START_REMOTE_TRIGGER) && !remoteTriggerNotEnabledLabel.visible)
                             || page.dialog.startIs(RecordSettingsModel.START_HEADER_FIELD)
                             || (page.dialog.startIs(RecordSettingsModel.START_MEASUREMENT_FUNCTION) && !functionsIssueLabel.visible))
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                text: qsTr("Re-arm after a recording has finished")
                checked: page.dialog.settingsModelExists() && page.dialog.settingsModel.autoRearm
                onToggled: {
                    if (page.dialog.settingsModelExists())
                        page.dialog.settingsModel.autoRearm = checked
                }
            }

            // ---- Stop --------------------------------------------
            Separator {
                Layout.topMargin: 4
                Layout.bottomMargin: 4
            }
            SectionTitle {
                objectName: "stopSettingsTitle"
                function getText() {
                    return page.dialog.safeGetPeriodic() ? qsTr("Interval Stop Settings") : qsTr("Stop Settings")
                }
                text: getText()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                Label {
                    text: qsTr("Condition:")
                }
                ComboBox {
                    id: stopConditionCombo
                    objectName: "stopConditionCombo"
                    // The periodic list starts at the second
                    // condition: shown index and value differ by one.
                    function getModel() {
                        const list = []
                        if (!page.dialog.settingsModelExists())
                            return list
                        const periodic = page.dialog.shownPeriodic
                        if (!periodic)
                            list.push(qsTr("Manual Stop", "stop condition"))
                        list.push(qsTr("Number of Frames", "stop condition"), qsTr("Duration", "stop condition"))
                        if (!periodic)
                            list.push(qsTr("Date and Time", "stop condition"), qsTr("Remote Trigger", "stop condition"),
                                      qsTr("Header Field", "stop condition"), qsTr("Measurement Function", "stop condition"))
                        return list
                    }
                    function shownIndex() {
                        if (!page.dialog.settingsModelExists())
                            return -1
                        const m = page.dialog.settingsModel
                        return page.dialog.shownPeriodic ? m.stopCondition - 1 : m.stopCondition
                    }
                    Layout.fillWidth: true
                    model: getModel()
                    currentIndex: shownIndex()
                    onModelChanged: currentIndex = Qt.binding(() => shownIndex())
                    onActivated: (index) => {
                        if (page.dialog.settingsModelExists())
                            page.dialog.settingsModel.stopCondition = page.dialog.settingsModel.periodic ? index + 1 : index
                    }
                }
            }
            NoSettingsNote {
                objectName: "stopManualNote"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_MANUAL)
            }
            RowLayout {
                objectName: "numFramesRow"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_NUM_FRAMES)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                Label {
                    text: page.dialog.numberOfFramesTranslatableText
                }
                TextField {
                    id: numFramesTextbox
                    objectName: "numFramesTextbox"
                    Layout.preferredWidth: page.rowLayout.textFieldWidth
                    validator: page.dialog.genericNonZeroPositiveIntValidator
                    text: page.dialog.settingsModelExists() ? String(page.dialog.settingsModel.numFrames) : ""
                    onEditingFinished: page.dialog.settingsModel.numFrames = Number(text)
                }
            }
            Label {
                objectName: "durationMemoryNote"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_DURATION) && page.dialog.safeGetRecordModeIsToMemory()
                Layout.preferredWidth: page.rowLayout.secondColumnWidth - 30
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                maximumLineCount: 1
                text: qsTr("Record to RAM is enabled. Duration is limited to approximately %1.")
                    .arg(page.dialog.settingsModelExists() ? page.dialog.timeText(page.dialog.settingsModel.maxDurationPossible) : "")
            }
            RowLayout {
                objectName: "durationRow"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_DURATION)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                Label {
                    text: page.dialog.durationHmsTransatableText
                }
                RecordTimeField {
                    id: durationTextbox
                    objectName: "durationTextbox"
                    dialog: page.dialog
                    member: "duration"
                }
            }
            Label {
                objectName: "durationPrepareNote"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_DURATION) && page.dialog.safeGetRecordModeIsToMemory()
                Layout.preferredWidth: 550
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                bottomPadding: 10
                wrapMode: Text.WordWrap
                text: qsTr("Use the \"Prepare\" button in the Imagery View to reserve the available memory before recording.")
            }
            RowLayout {
                objectName: "stopTimeRow"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_DATE_TIME)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                Label {
                    text: qsTr("Date and Time (yyyy-mm-dd HH:MM:SS):")
                }
                TextField {
                    id: stopTimeTextbox
                    objectName: "stopTimeTextbox"
                    Layout.preferredWidth: 180
                    inputMask: page.dialog.dateTimeInputMask
                    text: page.dialog.settingsModelExists() ? page.dialog.settingsModel.stopTimeString : ""
                    onEditingFinished: page.dialog.settingsModel.stopTimeString = text
                }
            }
            RedNote {
                objectName: "stopNoHeaderFieldsLabel"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_HEADER_FIELD)
                         && page.dialog.settingsModel.availableHeaderFields.length === 0
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.preferredHeight: 32
                text: qsTr("No usable header fields for this camera.")
            }
            RowLayout {
                objectName: "stopHeaderFieldRow"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_HEADER_FIELD)
                         && page.dialog.settingsModel.availableHeaderFields.length > 0
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Label {
                    text: qsTr("Field:")
                }
                ComboBox {
                    id: stopHeaderFieldComboBox
                    objectName: "stopHeaderFieldComboBox"
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 32
                    model: page.dialog.settingsModelExists() ? page.dialog.settingsModel.availableHeaderFields : []
                    currentIndex: page.dialog.settingsModelExists() ? page.dialog.settingsModel.stopHeaderFieldIndex : -1
                    onActivated: (index) => page.dialog.settingsModel.stopHeaderFieldIndex = index
                    onVisibleChanged: {
                        if (visible)
                            page.dialog.defaultHeaderField("stopHeaderFieldIndex")
                    }
                }
                InvertSwitch {
                    id: stopHeaderInvertSwitch
                    objectName: "stopHeaderInvertSwitch"
                    settings: page.dialog.settingsModel
                    member: "stopHeaderInvert"
                }
            }
            RedNote {
                id: remoteTriggerNotEnabledForStopLabel
                objectName: "remoteTriggerNotEnabledForStopLabel"
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_REMOTE_TRIGGER) && !page.dialog.appSettingsRemoteTriggerEnabled()
                Layout.minimumHeight: 32
                wrapMode: Text.WordWrap
                text: page.dialog.remoteTriggerNotEnabledTxText
            }
            InvertSwitch {
                id: stopRemoteInvertSwitch
                objectName: "stopRemoteInvertSwitch"
                settings: page.dialog.settingsModel
                visible: page.dialog.stopIs(RecordSettingsModel.STOP_REMOTE_TRIGGER) && !remoteTriggerNotEnabledForStopLabel.visible
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                member: "stopRemoteInvert"
            }
            RedNote {
                objectName: "stopFunctionsIssueLabel"
                function safeGetVisible() {
                    return page.dialog.functionIssueShows(RecordSettingsModel.STOP_MEASUREMENT_FUNCTION, false)
                }
                function safeGetText() {
                    return page.dialog.functionIssueText()
                }
                visible: safeGetVisible()
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.preferredHeight: 32
                text: safeGetText()
            }
            RowLayout {
                id: stopFunctionRow
                objectName: "stopFunctionRow"
                visible: page.dialog.functionRowShows(RecordSettingsModel.STOP_MEASUREMENT_FUNCTION, false)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                onVisibleChanged: page.dialog.chooseShownFunction(stopFunctionComboBox, "stopFunction", visible)
                Label {
                    text: qsTr("Function:")
                }
                ComboBox {
                    id: stopFunctionComboBox
                    objectName: "stopFunctionComboBox"
                    Layout.preferredWidth: 270
                    Layout.preferredHeight: 32
                    model: page.dialog.boolFunctionNames()
                    onActivated: page.dialog.settingsModel.stopFunction = page.dialog.functionNamed(currentText)
                }
                InvertSwitch {
                    id: stopFunctionInvertSwitch
                    objectName: "stopFunctionInvertSwitch"
                    settings: page.dialog.settingsModel
                    visible: page.dialog.stopIs(RecordSettingsModel.STOP_MEASUREMENT_FUNCTION)
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    member: "stopFunctionInvert"
                }
            }

            // ---- Repetition --------------------------------------
            Separator {
                visible: page.dialog.safeGetPeriodic()
                Layout.topMargin: 4
                Layout.bottomMargin: 4
            }
            SectionTitle {
                visible: page.dialog.safeGetPeriodic()
                text: qsTr("Repetition Settings")
            }
            RowLayout {
                objectName: "periodicIntervalRow"
                visible: page.dialog.safeGetPeriodic()
                enabled: page.dialog.safeGetPeriodic()
                Label {
                    text: qsTr("Each interval's duration (HH:MM:SS)")
                }
                RecordTimeField {
                    id: periodicIntervalTextbox
                    objectName: "periodicIntervalTextbox"
                    dialog: page.dialog
                    member: "periodicInterval"
                }
            }
            Label {
                visible: page.dialog.safeGetPeriodic()
                text: qsTr("Terminate the workflow...")
            }
            ButtonGroup {
                id: periodicRepeatUntilButtonGroup
                buttons: [recordToDiskPeriodicallyRepeatUntilThisManyRadioButton,
                    recordToDiskPeriodicallyRepeatUntilManuallyStoppedRadioButton]
            }
            RowLayout {
                visible: page.dialog.safeGetPeriodic()
                enabled: page.dialog.safeGetPeriodic()
                Layout.leftMargin: 20
                RadioButton {
                    id: recordToDiskPeriodicallyRepeatUntilThisManyRadioButton
                    objectName: "recordToDiskPeriodicallyRepeatUntilThisManyRadioButton"
                    text: qsTr("After this number of intervals:")
                    checked: page.dialog.settingsModelExists() && !page.dialog.settingsModel.periodicManualStop
                    onToggled: {
                        if (checked)
                            page.dialog.settingsModel.periodicManualStop = false
                    }
                }
                TextField {
                    objectName: "periodicNumSamplesTextbox"
                    Layout.preferredWidth: page.rowLayout.textFieldWidth
                    enabled: recordToDiskPeriodicallyRepeatUntilThisManyRadioButton.checked
                    validator: page.dialog.genericNonZeroPositiveIntValidator
                    text: page.dialog.settingsModelExists() ? String(page.dialog.settingsModel.periodicNumSamples) : ""
                    onEditingFinished: page.dialog.settingsModel.periodicNumSamples = Number(text)
                }
            }
            RadioButton {
                id: recordToDiskPeriodicallyRepeatUntilManuallyStoppedRadioButton
                objectName: "recordToDiskPeriodicallyRepeatUntilManuallyStoppedRadioButton"
                visible: page.dialog.safeGetPeriodic()
                Layout.leftMargin: 20
                text: qsTr("When the user clicks the Stop button")
                checked: page.dialog.settingsModelExists() && page.dialog.settingsModel.periodicManualStop
                onToggled: {
                    if (checked)
                        page.dialog.settingsModel.periodicManualStop = true
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    // ---- Small parts of the page ----------------------------------------

    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Qt.darker(ZyloColors.cameraBarForegroundColor, 3)
        border.width: 0
    }
    component SectionTitle: Label {
        font.pixelSize: 14
    }
    component NoSettingsNote: Item {
        implicitHeight: 32
        Layout.leftMargin: 30
        Layout.fillWidth: true
        Label {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 12
            color: ZyloColors.zyloAccentCoolGray
            text: qsTr("No settings for this condition.")
        }
    }
    component RedNote: Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        color: ZyloColors.zyloAccentRed
    }
    // Reverses the expected input; writes its member of the settings.
    component InvertSwitch: Switch {
        required property var settings
        required property string member
        text: qsTr("Invert Input")
        checked: !!settings && !!settings[member]
        onToggled: {
            if (settings)
                settings[member] = checked
        }
    }
}
