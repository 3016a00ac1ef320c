import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// How a live camera records: where its videos and snapshots go and how
// they are named, when recordings start and stop, periodic recording, the
// acquisition limits and the trigger buffers. Five pages beside their tab
// list, the memory strip under them, Save and Cancel in the footer.
//
// The pages write the camera's record settings model at once; Save applies
// and saves it, Cancel reverts it. The snapshot file-name options are held
// in the File Handling page's own controls from the opening to Save, which
// alone writes them to the camera's real-time options. The destination
// choices are written at once too: the dialog remembers them at each
// opening and puts them back on Cancel, and only a changed choice marks
// the workspace as changed on Save.
//
// One dialog serves every opening while the document is live: the tab
// shown, the sections opened and the snapshot controls stay between
// openings. Each page is its own file and reaches the dialog through its
// `dialog` property; the dialog reaches the controls the Save rule reads
// through the pages' properties of the same names.
Dialog {
    id: dialog
    objectName: "recordSettingsDialog"

    required property ImageryViewModuleModel imageryViewModuleModel
    required property Backend backend

    // The window that shows the module; undefined while a link is missing.
    readonly property var app: imageryViewModuleModel && imageryViewModuleModel.frame
                               && imageryViewModuleModel.frame.tab && imageryViewModuleModel.frame.tab.window
                               ? imageryViewModuleModel.frame.tab.window.windowView : undefined
    readonly property RecordSettingsModel settingsModel: settingsModelExists() ? documentOf()["record"].settings : null
    readonly property var statusModel: statusModelExists() ? documentOf()["record"].status : null
    property int originalVideoDestIndex: 0
    property int originalSnapshotDestIndex: 0
    // The document's snapshot folder at the opening, given back on Cancel
    // when a destination choice left it empty; whether the record settings
    // and the real-time options were there at the opening.
    property string originalSnapshotDirectory: ""
    property bool openedWithSettings: false
    property bool openedWithRealtime: false
    // Whether the count has outgrown its digits (checkForDigitsSettingIgnored).
    property bool digitsSettingIgnored: false

    readonly property int minimumHeight: 780
    readonly property int maximumHeight: 1000
    readonly property int heightComfortBumper: 20
    readonly property int marginBetweenInputGroups: 15
    readonly property int headerTextPixelSize: 14
    readonly property int sectionHeaderTextSize: 14
    readonly property color regularLineColor: Qt.darker(ZyloColors.cameraBarForegroundColor, 3)

    readonly property int qmlIntMaxValue: 2000000000
    readonly property int filenamePrefixSuffixCharLimit: 50
    readonly property string durationOrIntervalInputMask: "99:99:99"
    readonly property string dateTimeInputMask: "9999-99-99 99:99:99"

    // The memory a new recording may use, the memory this camera's running
    // pre-trigger buffer holds counted as free.
    readonly property double usableGiB: {
        const limit = backend.corvixModel.recordMemoryLimit
        const held = safeGetPretriggerMemoryUsedGiB()
        return Math.min(limit.freeGiB + held, limit.limitGiB - limit.reservedGiB + held)
    }
    readonly property bool expectedEnoughMemoryToRecord: settingsModelExists()
        && settingsModel.expectedMemoryUsageGiB + settingsModel.expectedPretriggerMemoryUsageGiB < usableGiB

    // The working copy of the snapshot file-name options.
    property alias snapshotPrefix: fileHandlingPage.snapshotPrefix
    property alias snapshotSuffix: fileHandlingPage.snapshotSuffix
    property alias snapshotUseSuffix: fileHandlingPage.snapshotUseSuffix
    property alias snapshotUsePrefix: fileHandlingPage.snapshotUsePrefix
    property alias snapshotUseIrigTime: fileHandlingPage.snapshotUseIrigTime
    property alias snapshotUseCount: fileHandlingPage.snapshotUseCount
    property alias snapshotUseCameraIdentity: fileHandlingPage.snapshotUseCameraIdentity

    //: Combo-box item: record a number of frames
    readonly property string numberOfFramesComboBoxItemTranslatableText: qsTr("Number of Frames")
    //: Combo-box item: record for a length of time
    readonly property string durationComboBoxItemTranslatableText: qsTr("Duration")
    //: Field label: number of frames to record
    readonly property string numberOfFramesTranslatableText: qsTr("Number of Frames:")
    //: Field label: duration in hours, minutes and seconds
    readonly property string durationHmsTransatableText: qsTr("Duration (HH:MM:SS):")
    //: Section label: frame rate of the recording
    readonly property string recordingFrameRateTranslatableText: qsTr("Recording Frame Rate")
    //: Radio button: the camera's present frame rate; %1 is the rate in hertz
    readonly property string useCurrentRateRadioTranslatableText: qsTr("Use current frame rate (%1 Hz)")
    //: Radio button: a limited frame rate in hertz
    readonly property string useLimitedRateRadioTranslatableText: qsTr("Use a limited frame rate (Hz):")
    //: Error: the custom frame rate is invalid
    readonly property string limitedRateInvalidTranslatableText: qsTr("The limited frame rate must be less than the camera's current frame rate.")
    //: Radio button; %1 is the number of frames spread over the time
    readonly property string stretchToDurationTranslatableText: qsTr("Stretch %1 frames to fill duration (HH:MM:SS):")
    //: No measurement function exists
    readonly property string noFunctionsAtAllTranslatableText: qsTr("There are no functions available.")
    //: No function can serve as a trigger
    readonly property string noBooleanFunctionsTranslatableText: qsTr("There are no functions that have a boolean result.")
    //: Warning: the remote trigger is not available
    readonly property string remoteTriggerNotEnabledTxText: qsTr("The remote trigger is not set up in the Application Settings.")
    //: Link to information on the cloud-sync service; keep the service name untranslated
    readonly property string whatIsLumoraSyncTxText: qsTr("What is Zylo Lumora Sync?")

    // The pages and the dialogs the pages open.
    readonly property alias recordSettingsRowLayout: recordSettingsRowLayout
    readonly property alias fileHandlingPage: fileHandlingPage
    readonly property alias startStopPage: startStopPage
    readonly property alias performancePage: performancePage
    readonly property alias pretriggerPage: pretriggerPage
    readonly property alias posttriggerPage: posttriggerPage
    readonly property alias lumoraSyncIntroDialog: lumoraSyncIntroDialog
    readonly property alias recordFolders: recordFolders
    readonly property alias videoDirectoryFileDialog: videoDirectoryFileDialog
    readonly property alias snapshotDirectoryFileDialog: snapshotDirectoryFileDialog
    readonly property alias genericNonZeroPositiveIntValidator: genericNonZeroPositiveIntValidator
    readonly property alias maxFramesIntValidator: maxFramesIntValidator
    readonly property alias okButton: okButton
    readonly property alias cancelButton: cancelButton

    width: 800
    height: calculateHeight()
    title: qsTr("Record Settings - %1").arg(cameraIdentity())
    modal: true
    parent: app ? app.Overlay.overlay : null
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.NoAutoClose

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 }
    }

    // ---- Model shortcuts -------------------------------------------------

    function documentOf() {
        return imageryViewModuleModel ? imageryViewModuleModel.documentModel : null
    }

    function destinationsOf() {
        return imageryViewModuleModel ? imageryViewModuleModel.recordDestinationsModel : null
    }

    function cameraIdentity() {
        const identity = imageryViewModuleModel ? imageryViewModuleModel.sourceCameraIdentity : ""
        return identity === undefined || identity === null ? "" : identity
    }

    function recordModelExists() {
        const document = documentOf()
        return !!(document && document["record"])
    }

    function settingsModelExists() {
        return recordModelExists() && !!documentOf()["record"].settings
    }

    function statusModelExists() {
        return recordModelExists() && !!documentOf()["record"].status
    }

    function safeGetPretriggerMemoryUsedGiB() {
        if (!settingsModelExists() || !statusModel)
            return 0
        const held = Number(statusModel.pretriggerMemoryUsedGiB)
        return isFinite(held) ? held : 0
    }

    function safeGetRecordModeIsToMemory() {
        return settingsModelExists() && settingsModel.recordMode === RecordSettingsModel.TO_MEMORY
    }

    function bothFunctionModelsExist() {
        const root = backend ? backend.corvixModel : null
        const functions = root ? root.measurementFunctions : null
        return !!(functions && functions.funcs && functions.boolFuncNames !== undefined && functions.boolFuncNames !== null)
    }

    function setConditionsToManualIfFuncDoesntExist() {
        if (!settingsModelExists() || !bothFunctionModelsExist())
            return
        if (settingsModel.startCondition === RecordSettingsModel.START_MEASUREMENT_FUNCTION && !settingsModel.startFunction)
            settingsModel.startCondition = RecordSettingsModel.START_MANUAL
        if (settingsModel.stopCondition === RecordSettingsModel.STOP_MEASUREMENT_FUNCTION && !settingsModel.stopFunction)
            settingsModel.stopCondition = RecordSettingsModel.STOP_MANUAL
        settingsModel.apply()
    }

    function appSettingsRemoteTriggerEnabled() {
        return !!(backend && backend.appSettingsModel && backend.appSettingsModel.serialTriggerEnabled)
    }

    function convertTimeStringToQTime(text) {
        return Date.fromLocaleTimeString(Qt.locale("en_US"), text, "hh:mm:ss")
    }

    // The digits are clamped before the power: a stored width far outside
    // 3 to 6 would otherwise warn for every count or never.
    function checkForDigitsSettingIgnored() {
        const digits = Math.min(9, Math.max(0, Math.floor(Number(settingsModel.filenameCountDigits)) || 0))
        digitsSettingIgnored = settingsModel.filenameCount > Math.pow(10, digits) - 1
    }

    // The minimum height while the window is not known yet.
    function calculateHeight() {
        if (!app)
            return minimumHeight
        const windowHeight = app.height
        if (windowHeight === minimumHeight)
            return minimumHeight
        if (windowHeight > maximumHeight + heightComfortBumper)
            return maximumHeight
        return windowHeight - heightComfortBumper
    }

    function openDialogFromHotkey() {
        open()
    }

    // A frame count from the camera as a validator's top: a whole number
    // from 0 to the largest int (a larger value would wrap to a negative
    // top, after which no count is acceptable).
    function clampedFrameCount(value) {
        const frames = Math.floor(Number(value))
        return isFinite(frames) ? Math.min(2147483647, Math.max(0, frames)) : 0
    }

    // The pages' controls that the Save rule and the tab list read, with
    // their neutral answer while a page does not have them.
    function fieldAcceptable(field) {
        return !field || field.acceptableInput
    }
    function pretriggerRateInvalid() {
        const label = pretriggerPage.pretriggerLimitRateInvalidLabel
        return !!(label && label.invalidRate())
    }
    function posttriggerRateInvalid() {
        const label = posttriggerPage.posttriggerLimitRateInvalidLabel
        return !!(label && label.invalidRate())
    }
    // The video preview also names the next file in the workflow diagram.
    function setNextVideoFilename(name) {
        const diagram = startStopPage.wpStartStopPeriodic
        if (diagram)
            diagram.nextVideoFilename = name
    }

    function showNotSavedMessage() {
        if (app && app.showGenericMessageDialog)
            app.showGenericMessageDialog(qsTr("The record settings were not saved: the camera's recording settings are no longer available."))
    }

    // ---- Opening, Save, Cancel -------------------------------------------

    onOpened: {
        const document = documentOf()
        openedWithSettings = settingsModelExists()
        openedWithRealtime = !!(document && document["realtime"])
        originalSnapshotDirectory = document ? document.snapshotDirectory : ""
        if (recordModelExists()) {
            if (settingsModelExists()) {
                checkForDigitsSettingIgnored()
                fileHandlingPage.videoFilenamesSectionButton.updateNextFilename()
                fileHandlingPage.videoFilenamesSectionButton.updateChecks()
                setConditionsToManualIfFuncDoesntExist()
            }
            const realtime = document["realtime"]
            if (realtime) {
                snapshotUsePrefix = realtime.filenameUsePrefix
                snapshotPrefix = realtime.filenamePrefix
                snapshotUseSuffix = realtime.filenameUseSuffix
                snapshotSuffix = realtime.filenameSuffix
                snapshotUseIrigTime = realtime.filenameUseTime
                snapshotUseCount = realtime.filenameUseCount
                snapshotUseCameraIdentity = realtime.filenameUseCameraIdentity
                fileHandlingPage.snapshotFilenamesSectionButton.updateNextFilename()
                fileHandlingPage.snapshotFilenamesSectionButton.updateChecks()
            }
        }
        // Remembered at every opening, with or without a record, so that
        // Cancel never restores the choices of an earlier opening.
        const destinations = destinationsOf()
        if (destinations) {
            originalVideoDestIndex = destinations.videoDestinationIndex
            originalSnapshotDestIndex = destinations.snapshotDestinationIndex
        }
    }

    // Each step only with its model. A camera whose record objects went away
    // while the dialog was open gets nothing written, and the window says so.
    onAccepted: {
        const document = documentOf()
        const realtime = document ? document["realtime"] : null
        const settings = settingsModelExists() ? document["record"].settings : null
        const lost = (openedWithSettings && !settings) || (openedWithRealtime && !realtime)
        if (!lost) {
            if (realtime) {
                realtime.filenameUsePrefix = snapshotUsePrefix
                realtime.filenamePrefix = snapshotPrefix
                realtime.filenameUseTime = snapshotUseIrigTime
                realtime.filenameUseSuffix = snapshotUseSuffix
                realtime.filenameSuffix = snapshotSuffix
                realtime.filenameUseCount = snapshotUseCount
                if (settings)
                    realtime.filenameCountDigits = settings.filenameCountDigits
                realtime.filenameUseCameraIdentity = snapshotUseCameraIdentity
            }
            if (settings) {
                if (settings.startCondition !== RecordSettingsModel.START_MEASUREMENT_FUNCTION)
                    settings.startFunction = null
                if (settings.stopCondition !== RecordSettingsModel.STOP_MEASUREMENT_FUNCTION)
                    settings.stopFunction = null
                settings.apply()
                settings.save()
            }
        }
        const destinations = destinationsOf()
        if (destinations && (originalVideoDestIndex !== destinations.videoDestinationIndex
                             || originalSnapshotDestIndex !== destinations.snapshotDestinationIndex))
            backend.workspaceDirty = true
        if (backend && backend.corvixModel)
            backend.corvixModel.updateFuncConditionsForAllCameras()
        if (lost)
            showNotSavedMessage()
    }

    onRejected: {
        if (settingsModelExists())
            documentOf()["record"].settings.revert()
        const destinations = destinationsOf()
        if (destinations) {
            destinations.videoDestinationIndex = originalVideoDestIndex
            destinations.snapshotDestinationIndex = originalSnapshotDestIndex
        }
        // A destination choice (the cloud-sync folder while the client is
        // not ready) leaves the document without a snapshot folder: the
        // folder of the opening comes back. A folder the chooser picked stays.
        const document = documentOf()
        if (document && document.snapshotDirectory === "" && originalSnapshotDirectory !== "")
            document.snapshotDirectory = originalSnapshotDirectory
    }

    // ---- Validators, hosted dialogs, directory choosers ------------------

    RecordFolderTables {
        id: recordFolders
        backend: dialog.backend
    }
    IntValidator {
        id: genericNonZeroPositiveIntValidator
        bottom: 1
        top: 2147483647
    }
    IntValidator {
        id: maxFramesIntValidator
        bottom: 0
        top: dialog.settingsModelExists() ? dialog.clampedFrameCount(dialog.settingsModel.maxFramesPossible) : 0
    }

    LumoraSyncIntroDialog {
        id: lumoraSyncIntroDialog
        objectName: "lumoraSyncIntroDialog"
        parent: dialog.app ? dialog.app.Overlay.overlay : null
        backend: dialog.backend
        windowModel: dialog.imageryViewModuleModel && dialog.imageryViewModuleModel.frame
                     && dialog.imageryViewModuleModel.frame.tab ? dialog.imageryViewModuleModel.frame.tab.window : null
    }

    // A chooser hands over a local folder; anything else is not taken.
    WidgetFileDialog {
        id: videoDirectoryFileDialog
        objectName: "videoDirectoryFileDialog"
        folder: dialog.settingsModel ? dialog.settingsModel.recordDirectoryUrl : ""
        selectExisting: true
        selectMultiple: false
        selectFolder: true
        //: Title of the file dialog that selects the output directory; the argument is the camera's identity (model number and serial number)
        title: qsTr("Video Directory - %1").arg(dialog.cameraIdentity())
        onAccepted: {
            const url = fileUrl.toString()
            if (!recordFolders.isFileFolderUrl(url) || !dialog.settingsModelExists())
                return
            dialog.settingsModel.recordDirectoryUrl = url
            dialog.backend.appSettingsModel.videoRecordingDir = url
            const destinations = dialog.destinationsOf()
            const document = dialog.documentOf()
            if (destinations && document
                    && destinations.snapshotDestinationIndex === RecordDestinationsModel.SDEST_SAME_AS_VIDEO)
                document.snapshotDirectoryUrl = dialog.settingsModel.recordDirectoryUrl.toString()
        }
    }
    WidgetFileDialog {
        id: snapshotDirectoryFileDialog
        objectName: "snapshotDirectoryFileDialog"
        folder: dialog.documentOf() ? dialog.documentOf().snapshotDirectoryUrl : ""
        selectExisting: true
        selectMultiple: false
        selectFolder: true
        //: Title of the file dialog that selects the output directory; the argument is the camera's identity (model number and serial number)
        title: qsTr("Snapshot Directory - %1").arg(dialog.cameraIdentity())
        onAccepted: {
            const url = fileUrl.toString()
            const document = dialog.documentOf()
            if (!recordFolders.isFileFolderUrl(url) || !document)
                return
            document.snapshotDirectoryUrl = url
            dialog.backend.appSettingsModel.snapshotRecordingDir = url
        }
    }

    Component {
        id: memoryView
        RecordSettingsMemoryView {
            dialog: memoryViewLoader.recordSettingsDialog
        }
    }

    // ---- Tab list and pages ------------------------------------------------

    contentItem: RowLayout {
        id: recordSettingsRowLayout
        objectName: "recordSettingsRowLayout"

        readonly property int firstColumnWidth: 200
        readonly property int secondColumnWidth: 580
        readonly property int secondColumnScrollViewWidth: secondColumnWidth - 1
        readonly property int secondColumnInnerColumnLayoutWidth: secondColumnWidth - 20
        readonly property int secondColumnHeight: Math.trunc(dialog.height - 180)
        property int selectedListViewTabIndex: 0
        readonly property int textFieldWidth: 120
        readonly property int genericIndentWidth: 30
        readonly property color tabColor: Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.3)
        readonly property color selectedTabAndPanelColor: ZyloColors.cameraBarBackgroundColor

        Rectangle {
            Layout.preferredWidth: recordSettingsRowLayout.firstColumnWidth
            Layout.fillHeight: true
            color: "transparent"
            border.color: "transparent"
            border.width: 0

            ListView {
                id: settingsKindListView
                objectName: "settingsKindListView"
                anchors.fill: parent
                spacing: 2
                interactive: false
                model: ListModel {
                    //: A list item on the left side of the recording settings
                    ListElement { name: qsTr("File Handling") }
                    //: A list item on the left side of the recording settings
                    ListElement { name: qsTr("Start, Stop, & Periodic Options") }
                    //: A list item on the left side of the recording settings
                    ListElement { name: qsTr("Performance") }
                    //: A list item on the left side of the recording settings
                    ListElement { name: qsTr("Pre-trigger Buffer") }
                    //: A list item on the left side of the recording settings
                    ListElement { name: qsTr("Post-trigger Buffer") }
                }
                delegate: Button {
                    id: settingsKindButton
                    objectName: "settingsKindButton" + index

                    required property string name
                    required property int index
                    readonly property bool selected: index === recordSettingsRowLayout.selectedListViewTabIndex

                    width: recordSettingsRowLayout.firstColumnWidth
                    height: 60
                    padding: 0
                    text: name
                    onClicked: recordSettingsRowLayout.selectedListViewTabIndex = index

                    contentItem: Label {
                        objectName: "settingsKindLabel"
                        width: settingsKindButton.width
                        height: settingsKindButton.height
                        text: settingsKindButton.text
                        padding: 6
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Label.Wrap
                        elide: Label.ElideNone
                        fontSizeMode: Label.Fit
                    }
                    background: Rectangle {
                        id: settingsKindBackRectangle
                        objectName: "settingsKindBackRectangle"

                        // The buffer pages' tabs warn of a limited rate above
                        // the camera's, whether or not the buffer is on.
                        function warned() {
                            return (settingsKindButton.index === 3 && dialog.pretriggerRateInvalid())
                                    || (settingsKindButton.index === 4 && dialog.posttriggerRateInvalid())
                        }
                        function getColor() {
                            const base = settingsKindButton.selected ? recordSettingsRowLayout.selectedTabAndPanelColor
                                                                     : recordSettingsRowLayout.tabColor
                            return settingsKindButton.hovered ? Qt.lighter(base, 1.5) : base
                        }
                        function getBorderColor() {
                            return warned() ? ZyloColors.zyloAccentOrange : "transparent"
                        }

                        radius: 0
                        border.width: 1
                        color: getColor()
                        border.color: getBorderColor()

                        Rectangle {
                            objectName: "settingsKindStripe"
                            z: 1
                            width: 5
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            visible: settingsKindButton.selected
                            color: settingsKindBackRectangle.warned() ? ZyloColors.zyloAccentOrange : ZyloColors.zyloAccentBlue
                        }
                    }
                }
            }
        }

        Item {
            id: secondColumn
            Layout.preferredWidth: recordSettingsRowLayout.secondColumnWidth
            Layout.fillHeight: true

            Rectangle {
                objectName: "panelBackground"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: recordSettingsRowLayout.secondColumnHeight
                color: recordSettingsRowLayout.selectedTabAndPanelColor
                border.width: 0
            }

            RecordSettingsFileHandlingPage {
                id: fileHandlingPage
                dialog: dialog
                recordSettingsRowLayout: recordSettingsRowLayout
            }
            RecordSettingsStartStopPage {
                id: startStopPage
                dialog: dialog
                recordSettingsRowLayout: recordSettingsRowLayout
            }
            RecordSettingsPerformancePage {
                id: performancePage
                dialog: dialog
                recordSettingsRowLayout: recordSettingsRowLayout
            }
            RecordSettingsPretriggerPage {
                id: pretriggerPage
                dialog: dialog
                recordSettingsRowLayout: recordSettingsRowLayout
            }
            RecordSettingsPosttriggerPage {
                id: posttriggerPage
                dialog: dialog
                recordSettingsRowLayout: recordSettingsRowLayout
            }

            Rectangle {
                objectName: "memoryStrip"
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: 80
                color: recordSettingsRowLayout.selectedTabAndPanelColor
                border.width: 0

                Loader {
                    id: memoryViewLoader
                    objectName: "memoryViewLoader"
                    // The view's own `dialog` would hide the dialog's id.
                    readonly property var recordSettingsDialog: dialog
                    anchors.fill: parent
                    anchors.margins: 7
                    sourceComponent: memoryView
                }
            }
        }
    }

    // ---- Footer ------------------------------------------------------------

    footer: DialogFooterRectangle {
        implicitWidth: dialog.width

        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"

                // Every term read live, so that Save follows each edit.
                function enableOkButton() {
                    if (!dialog.settingsModelExists())
                        return true
                    const m = dialog.settingsModel
                    const files = fileHandlingPage
                    if (m.filenameUsePrefix && !files.videoPrefixTextField.acceptableInput)
                        return false
                    if (m.filenameUseSuffix && !files.videoSuffixTextField.acceptableInput)
                        return false
                    if (dialog.snapshotUsePrefix && !files.snapshotPrefixTextField.acceptableInput)
                        return false
                    if (dialog.snapshotUseSuffix && !files.snapshotSuffixTextField.acceptableInput)
                        return false
                    if (!files.filenameCountTextField.acceptableInput)
                        return false
                    if (!dialog.fieldAcceptable(startStopPage.startTimeTextbox))
                        return false
                    if (!dialog.fieldAcceptable(startStopPage.stopTimeTextbox))
                        return false
                    if (!dialog.fieldAcceptable(startStopPage.durationTextbox))
                        return false
                    if (m.pretriggerEnabled && m.pretriggerLimitRecordRate && dialog.pretriggerRateInvalid())
                        return false
                    if (m.posttriggerEnabled && m.posttriggerLimitRecordRate && dialog.posttriggerRateInvalid())
                        return false
                    if (m.startCondition === RecordSettingsModel.START_HEADER_FIELD && m.startHeaderFieldIndex < 0)
                        return false
                    if (m.stopCondition === RecordSettingsModel.STOP_HEADER_FIELD && m.stopHeaderFieldIndex < 0)
                        return false
                    if (m.startCondition === RecordSettingsModel.START_MEASUREMENT_FUNCTION && !m.startFunction)
                        return false
                    if (m.stopCondition === RecordSettingsModel.STOP_MEASUREMENT_FUNCTION && !m.stopFunction)
                        return false
                    if (!files.videoDirectoryEllipsisButton.destinationIsOk())
                        return false
                    return files.snapshotDirectoryEllipsisButton.destinationIsOk()
                }

                //: Saves and closes the dialog
                text: qsTr("Save")
                enabled: enableOkButton()
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                onClicked: dialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                //: Rejects the changes and closes the dialog
                text: qsTr("Cancel")
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                onClicked: dialog.reject()
            }
        }
    }
}
