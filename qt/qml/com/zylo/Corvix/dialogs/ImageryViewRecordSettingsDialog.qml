import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui
import "../controls/recSettingsPreviews/StreamLists.js" as StreamLists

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
// openings. The five pages are children of the tab row's right column and
// reach the dialog and one another by id; the two blocks that each page
// shows twice (a destination, a file-name section) are components of this
// file, their controls named for what they serve.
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
    // True while Save or Cancel runs its steps.
    property bool settling: false
    // The periodic switch as the pages show it: followed while the dialog is
    // shown, taken up again as it opens. A closed dialog thus lays out none
    // of its pages when the setting changes elsewhere (the record
    // information reads it too).
    property bool shownPeriodic: false
    Binding on shownPeriodic {
        when: dialog.visible
        value: !!dialog.settingsModel && dialog.settingsModel.periodic
        restoreMode: Binding.RestoreNone
    }
    onAboutToShow: shownPeriodic = !!settingsModel && settingsModel.periodic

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
    property alias snapshotPrefix: snapshotFilenamesSection.prefixText
    property alias snapshotSuffix: snapshotFilenamesSection.suffixText
    property alias snapshotUseSuffix: snapshotFilenamesSection.useSuffix
    property alias snapshotUsePrefix: snapshotFilenamesSection.usePrefix
    property alias snapshotUseIrigTime: snapshotFilenamesSection.useIrigTime
    property alias snapshotUseCount: snapshotFilenamesSection.useCount
    property alias snapshotUseCameraIdentity: snapshotFilenamesSection.useCameraIdentity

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

    // The controls that the Save rule, the opening and other views reach.
    readonly property alias recordSettingsRowLayout: recordSettingsRowLayout
    readonly property alias fileOptionsScrollView: fileOptionsScrollView
    readonly property alias fileOptionsColumnLayout: fileOptionsColumnLayout
    readonly property alias videoDirectoryEllipsisButton: videoDestinationBlock.ellipsisButton
    readonly property alias snapshotDirectoryEllipsisButton: snapshotDestinationBlock.ellipsisButton
    readonly property alias videoDirectoryActionsPopup: videoDestinationBlock.actionsPopup
    readonly property alias snapshotDirectoryActionsPopup: snapshotDestinationBlock.actionsPopup
    readonly property alias filenameCountTextField: filenameCountTextField
    readonly property alias videoFilenamesSectionButton: videoFilenamesSection.headerButton
    readonly property alias snapshotFilenamesSectionButton: snapshotFilenamesSection.headerButton
    readonly property alias videoPrefixTextField: videoFilenamesSection.prefixTextField
    readonly property alias videoSuffixTextField: videoFilenamesSection.suffixTextField
    readonly property alias snapshotPrefixTextField: snapshotFilenamesSection.prefixTextField
    readonly property alias snapshotSuffixTextField: snapshotFilenamesSection.suffixTextField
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

    function pretriggerRateInvalid() {
        return pretriggerPage.invalidRate()
    }
    function posttriggerRateInvalid() {
        return posttriggerPage.invalidRate()
    }
    // Whether a limited record rate is above a stream's present camera rate
    // (only the first stream's with `firstStreamOnly`); equal is fine, and
    // without a status or its streams nothing is above.
    function rateAboveCameraRate(limited, rate, firstStreamOnly) {
        if (!limited || !statusModelExists())
            return false
        const status = statusModel
        const streams = StreamLists.streamsOf(status.streams)
        if (firstStreamOnly) {
            const first = streams.length > 0 ? status.streamAt(0) : null
            return !!first && Number(rate) > Number(first.cameraFrameRate)
        }
        return streams.some(stream => Number(rate) > Number(stream.cameraFrameRate))
    }
    // "Use current frame rate (%1 Hz)" with every stream's present rate,
    // or nothing without a status.
    function currentRateText() {
        if (!statusModelExists())
            return ""
        const rates = StreamLists.streamsOf(statusModel.streams)
            .map(stream => backend.safeConvertFloatToLocaleString(stream.cameraFrameRate, 1))
        return useCurrentRateRadioTranslatableText.arg(rates.join(", "))
    }
    // A number typed in the default locale, or NaN for a text the locale
    // cannot read (which the reader reports by throwing).
    function localeNumber(text) {
        try {
            return Number.fromLocaleString(Qt.locale(), text)
        } catch (error) {
            return NaN
        }
    }
    function writeRate(member, text) {
        const value = localeNumber(text)
        if (settingsModelExists() && isFinite(value))
            settingsModel[member] = value
    }
    // A whole number its validator accepted, group separators of the locale
    // included.
    function writeFrameCount(member, text) {
        const value = localeNumber(text)
        if (settingsModelExists() && isFinite(value))
            settingsModel[member] = Math.round(value)
    }
    // The video preview also names the next file in the workflow diagram.
    function setNextVideoFilename(name) {
        wpStartStopPeriodic.nextVideoFilename = name
    }

    // ---- The start and stop page's rules ------------------------------------

    // These read the settings property itself, which follows the record
    // objects a moment after settingsModelExists() does.
    function safeGetPeriodic() {
        return shownPeriodic
    }
    function startIs(condition) {
        return !!settingsModel && settingsModel.startCondition === condition
    }
    function stopIs(condition) {
        return !!settingsModel && settingsModel.stopCondition === condition
    }
    // A time of day as HH:MM:SS; nothing for a time that is none.
    function timeText(time) {
        return Qt.formatTime(time, "hh:mm:ss")
    }
    function isTimeOfDayText(text) {
        return /^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$/.test(text)
    }
    // On showing a header-field row: the first field for a camera that has
    // fields and none chosen yet.
    function defaultHeaderField(member) {
        if (settingsModelExists() && settingsModel.availableHeaderFields.length > 0 && settingsModel[member] < 0)
            settingsModel[member] = 0
    }
    function measurementFunctions() {
        return bothFunctionModelsExist() ? backend.corvixModel.measurementFunctions : null
    }
    function boolFunctionNames() {
        return settingsModelExists() && bothFunctionModelsExist() ? measurementFunctions().boolFuncNames : []
    }
    function functionNamed(name) {
        return bothFunctionModelsExist() ? measurementFunctions().getByName(name) : null
    }
    function functionCondition(condition, isStart) {
        return isStart ? startIs(condition) : stopIs(condition)
    }
    function functionIssueShows(condition, isStart) {
        return settingsModelExists() && bothFunctionModelsExist() && functionCondition(condition, isStart)
                && boolFunctionNames().length === 0
    }
    function functionIssueText() {
        if (!settingsModelExists() || !bothFunctionModelsExist())
            return ""
        return measurementFunctions().funcs.size === 0 ? noFunctionsAtAllTranslatableText : noBooleanFunctionsTranslatableText
    }
    function functionRowShows(condition, isStart) {
        return settingsModelExists() && bothFunctionModelsExist() && functionCondition(condition, isStart)
                && boolFunctionNames().length > 0
    }
    // When a function row shows or hides: the combo box shows the stored
    // function (no entry for one that is not boolean), or the first one,
    // which a model without a function then takes. That write happens only
    // while the dialog is open and not settling its Save or Cancel, so that
    // closing leaves no edit behind.
    function chooseShownFunction(combo, member, shown) {
        if (!settingsModelExists() || !bothFunctionModelsExist())
            return
        const functions = measurementFunctions()
        const names = functions.boolFuncNames
        if (names.length === 0) {
            combo.currentIndex = -1
            return
        }
        const stored = settingsModel[member]
        let index = 0
        if (shown && stored) {
            index = -1
            for (let i = 0; i < names.length; ++i) {
                if (functions.getByName(names[i]) === stored) {
                    index = i
                    break
                }
            }
        }
        combo.currentIndex = index
        if (!stored && opened && !settling)
            settingsModel[member] = functions.getByName(names[index])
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
                videoFilenamesSection.headerButton.updateNextFilename()
                videoFilenamesSection.headerButton.updateChecks()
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
                snapshotFilenamesSection.headerButton.updateNextFilename()
                snapshotFilenamesSection.headerButton.updateChecks()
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
        settling = true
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
        settling = false
    }

    onRejected: {
        settling = true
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
        settling = false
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

    // The memory strip under the pages: how much memory the camera's next
    // recording is expected to take against what the computer can give.
    Component {
        id: memoryViewComponent
        // How much memory the camera's next recording is expected to take against
        // what the computer can give to recordings: one bar of overlapping
        // segments over the budget's total, and a legend of six figures. The
        // expected use grows from the left (pre-trigger part, recording, then the
        // post-trigger part, all dark red when there is not enough), over the
        // usable memory; the memory in use and the safety margin grow from the
        // right. It only reads.
        GridLayout {
            id: memoryView
            objectName: "memoryView"

            readonly property var budget: dialog.backend.corvixModel.recordMemoryLimit
            readonly property var settings: dialog.settingsModel
            readonly property bool hasSettings: !!settings
            readonly property double pretriggerGiB: settings ? settings.expectedPretriggerMemoryUsageGiB : 0
            readonly property double posttriggerGiB: settings ? settings.expectedPosttriggerMemoryUsageGiB : 0
            readonly property double expectedGiB: settings ? settings.expectedMemoryUsageGiB : 0
            readonly property double inUseGiB: budget.inUseGiB - dialog.safeGetPretriggerMemoryUsedGiB()
            readonly property bool ok: dialog.expectedEnoughMemoryToRecord
            readonly property color notEnoughColor: "#800000"

            // The width that stands for that amount of the budget's total: none for
            // an empty budget or an amount that gives no finite width. Not capped at
            // the track, so an expected use beyond the total shows past its end.
            function barWidth(amount) {
                const total = budget.totalGiB
                if (!(total > 0))
                    return 0
                const width = barArea.width * amount / total
                return isFinite(width) ? Math.max(0, width) : 0
            }

            // A figure with two decimals in the system locale; without settings the
            // first three read a bare 0.
            function figure(value, needsSettings) {
                if (needsSettings && !hasSettings)
                    return 0
                return dialog.backend.safeConvertFloatToLocaleString(value, 2)
            }

            // A segment of the bar, centred on the bar area's height; a legend dot.

            columns: 6

            Item {
                id: barArea
                objectName: "memoryBarArea"
                Layout.columnSpan: 6
                Layout.fillWidth: true
                Layout.preferredHeight: 24

                Bar {
                    objectName: "memoryTrackBar"
                    implicitWidth: 200
                    width: barArea.width
                    color: "#48484F"
                }
                Bar {
                    objectName: "memoryUsableBar"
                    width: memoryView.barWidth(dialog.usableGiB)
                    color: "#436743"
                }
                Bar {
                    objectName: "memoryExpectedBar"
                    width: memoryView.barWidth(memoryView.expectedGiB + memoryView.pretriggerGiB)
                    color: memoryView.ok ? "#009E0F" : memoryView.notEnoughColor
                }
                Bar {
                    objectName: "memoryPretriggerBar"
                    width: memoryView.barWidth(memoryView.pretriggerGiB)
                    color: memoryView.ok ? "#E06666" : memoryView.notEnoughColor
                }
                Bar {
                    objectName: "memoryPosttriggerBar"
                    x: memoryView.barWidth(memoryView.expectedGiB + memoryView.pretriggerGiB) - width
                    width: memoryView.barWidth(memoryView.posttriggerGiB)
                    color: memoryView.ok ? "#2B78E4" : memoryView.notEnoughColor
                }
                Bar {
                    objectName: "memoryInUseBar"
                    anchors.right: parent.right
                    width: memoryView.barWidth(memoryView.inUseGiB)
                    color: "#9999FF"
                }
                Bar {
                    objectName: "memorySafetyBar"
                    anchors.right: parent.right
                    width: memoryView.barWidth(memoryView.budget.safetyGiB)
                    color: "#FF9900"
                }
            }

            Dot { color: "#E06666" }
            Label {
                objectName: "memoryPretriggerLabel"
                Layout.fillWidth: true
                //: Amount of memory used for pre-trigger recording
                text: qsTr("Pre-trigger: %1 GB").arg(memoryView.figure(memoryView.pretriggerGiB, true))
            }
            Dot { color: "#009E0F" }
            Label {
                objectName: "memoryRecordingLabel"
                Layout.fillWidth: true
                //: Amount of memory used for the primary recording
                text: qsTr("Recording: %1 GB").arg(memoryView.figure(memoryView.expectedGiB - memoryView.posttriggerGiB, true))
            }
            Dot { color: "#2B78E4" }
            Label {
                objectName: "memoryPosttriggerLabel"
                Layout.fillWidth: true
                //: Amount of memory used for post-trigger recording
                text: qsTr("Post-trigger: %1 GB").arg(memoryView.figure(memoryView.posttriggerGiB, true))
            }
            Dot { color: "#436743" }
            Label {
                objectName: "memoryUsableLabel"
                Layout.fillWidth: true
                //: Usable memory on the computer
                text: qsTr("Usable: %1 GB").arg(memoryView.figure(dialog.usableGiB, false))
            }
            Dot { color: "#9999FF" }
            Label {
                objectName: "memoryInUseLabel"
                Layout.fillWidth: true
                //: Memory currently used up on the computer
                text: qsTr("In Use: %1 GB").arg(memoryView.figure(memoryView.inUseGiB, false))
            }
            Dot { color: "#FF9900" }
            Label {
                objectName: "memorySafetyLabel"
                Layout.fillWidth: true
                //: Memory the application leaves available to the system as a safety precaution
                text: qsTr("Safety: %1 GB").arg(memoryView.figure(memoryView.budget.safetyGiB, false))
            }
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

            // The File Handling page of the record settings dialog: where videos and
            // snapshots go, overwrite protection and the shared file count with its
            // digits, and how videos and snapshots are named.
            //
            // A destination choice takes effect at once: it stores the choice in the
            // image view's record destinations and writes the folder the recorder
            // reads, the video folder into the record settings, the snapshot folder
            // into the document. Every other control writes the record settings at once
            // too, but for the snapshot names, which wait in their controls for Save.
            ScrollView {
                id: fileOptionsScrollView
                objectName: "fileOptionsScrollView"

                readonly property var destinations: dialog.destinationsOf()
                readonly property var documentModel: dialog.documentOf()

                function syncReady() {
                    const backend = dialog.backend
                    const sync = backend && backend.appIntegrationModel ? backend.appIntegrationModel.lumoraSyncModel : null
                    return !!sync && sync.state === LumoraSyncModel.LUMSY_INSTALLED_AND_CONFIGURED
                }

                // Unusable only while the cloud-sync folder is chosen and the client is
                // not ready; without destinations the video block counts as usable and
                // the snapshot block as not.
                function videoDestinationIsOk() {
                    const index = destinations ? destinations.videoDestinationIndex : -1
                    return index === RecordDestinationsModel.VDEST_LUMORA_DIR ? syncReady() : true
                }
                function snapshotDestinationIsOk() {
                    if (!destinations)
                        return false
                    if (destinations.snapshotDestinationIndex === RecordDestinationsModel.SDEST_SAME_AS_VIDEO
                            && destinations.videoDestinationIndex === RecordDestinationsModel.VDEST_LUMORA_DIR)
                        return syncReady()
                    if (destinations.snapshotDestinationIndex === RecordDestinationsModel.SDEST_LUMORA_DIR)
                        return syncReady()
                    return true
                }

                // On every activation, the current choice included: picking it again
                // reads its folder again. Without record settings only the choice is
                // stored.
                function videoDestinationActivated(index) {
                    if (!destinations)
                        return
                    destinations.videoDestinationIndex = index
                    if (!dialog.settingsModelExists())
                        return
                    const settings = dialog.settingsModel
                    settings.recordDirectoryUrl = dialog.recordFolders.videoFolderFor(index)
                    if (documentModel && destinations.snapshotDestinationIndex === RecordDestinationsModel.SDEST_SAME_AS_VIDEO)
                        documentModel.snapshotDirectoryUrl = settings.recordDirectoryUrl.toString()
                }
                function snapshotDestinationActivated(index) {
                    if (!destinations)
                        return
                    destinations.snapshotDestinationIndex = index
                    if (!documentModel)
                        return
                    const videoFolder = dialog.settingsModel ? dialog.settingsModel.recordDirectoryUrl.toString() : ""
                    documentModel.snapshotDirectoryUrl = dialog.recordFolders.snapshotFolderFor(index, videoFolder)
                }

                // After a change of the count or of its digits: the warning and both
                // previews (not the checks).
                function countChanged() {
                    dialog.checkForDigitsSettingIgnored()
                    videoFilenamesSection.headerButton.updateNextFilename()
                    snapshotFilenamesSection.headerButton.updateNextFilename()
                }

                x: 0
                y: 0
                z: 1
                visible: recordSettingsRowLayout.selectedListViewTabIndex === 0
                width: recordSettingsRowLayout.secondColumnScrollViewWidth
                height: recordSettingsRowLayout.secondColumnHeight
                clip: true
                contentWidth: availableWidth
                contentHeight: fileOptionsColumnLayout.implicitHeight + fileOptionsColumnLayout.y
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                ColumnLayout {
                    id: fileOptionsColumnLayout
                    objectName: "fileOptionsColumnLayout"
                    x: 10
                    y: 15
                    // Room for the scroll bar and the sections' cues.
                    width: recordSettingsRowLayout.secondColumnInnerColumnLayoutWidth - 24
                    spacing: 5

                    RecordDestinationBlock {
                        id: videoDestinationBlock
                        dialog: dialog
                        kind: "video"
                        //: Field label - where video files will be written to
                        headerText: qsTr("Video Destination")
                        destinationList: fileOptionsScrollView.destinations
                                         ? fileOptionsScrollView.destinations.videoDestinationStringList : []
                        destinationIndex: fileOptionsScrollView.destinations
                                          ? fileOptionsScrollView.destinations.videoDestinationIndex : -1
                        customIndex: RecordDestinationsModel.VDEST_CUSTOM_DIR
                        destinationOk: fileOptionsScrollView.videoDestinationIsOk()
                        directory: dialog.settingsModelExists()
                                   ? dialog.settingsModel.recordDirectory : ""
                        directoryUrl: dialog.settingsModelExists()
                                      ? dialog.settingsModel.recordDirectoryUrl.toString() : ""
                        column: fileOptionsColumnLayout
                        separatorBottomMargin: 5
                        onDestinationActivated: (index) => fileOptionsScrollView.videoDestinationActivated(index)
                        onFolderButtonClicked: dialog.videoDirectoryFileDialog.open()
                    }
                    RecordDestinationBlock {
                        id: snapshotDestinationBlock
                        dialog: dialog
                        kind: "snapshot"
                        //: Field label - where snapshot will be written to
                        headerText: qsTr("Snapshot Destination")
                        destinationList: fileOptionsScrollView.destinations
                                         ? fileOptionsScrollView.destinations.snapshotDestinationStringList : []
                        destinationIndex: fileOptionsScrollView.destinations
                                          ? fileOptionsScrollView.destinations.snapshotDestinationIndex : -1
                        customIndex: RecordDestinationsModel.SDEST_CUSTOM_DIR
                        destinationOk: fileOptionsScrollView.snapshotDestinationIsOk()
                        directory: fileOptionsScrollView.documentModel ? fileOptionsScrollView.documentModel.snapshotDirectory : ""
                        directoryUrl: fileOptionsScrollView.documentModel ? fileOptionsScrollView.documentModel.snapshotDirectoryUrl : ""
                        column: fileOptionsColumnLayout
                        separatorBottomMargin: 3
                        onDestinationActivated: (index) => fileOptionsScrollView.snapshotDestinationActivated(index)
                        onFolderButtonClicked: dialog.snapshotDirectoryFileDialog.open()
                    }

                    // ---- Overwrite protection and the file count -------------------

                    RowLayout {
                        Layout.topMargin: 5
                        Layout.fillWidth: true

                        Label {
                            text: qsTr("Overwrite Protection")
                        }
                        Label {
                            objectName: "overwriteProtectionHelpIcon"
                            Layout.leftMargin: 10
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 25
                            text: "\uf059"
                            color: overwriteProtectionTooltipMouseArea.containsMouse ? ZyloColors.zyloAccentBlue : "white"
                            ToolTip.visible: overwriteProtectionTooltipMouseArea.containsMouse
                            ToolTip.delay: 0
                            ToolTip.text: qsTr("Prevents existing files from being overwritten. If necessary, appends a number to make the filename unique.")

                            MouseArea {
                                id: overwriteProtectionTooltipMouseArea
                                objectName: "overwriteProtectionTooltipMouseArea"
                                anchors.fill: parent
                                hoverEnabled: true
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        Switch {
                            id: useOverwriteProtectionSwitch
                            objectName: "useOverwriteProtectionSwitch"
                            checked: dialog.settingsModelExists()
                                     && dialog.settingsModel.filenameUseOverwriteProtection
                            onToggled: {
                                if (dialog.settingsModelExists())
                                    dialog.settingsModel.filenameUseOverwriteProtection = checked
                            }
                        }
                    }
                    Label {
                        id: filenameCountLabel
                        objectName: "filenameCountLabel"
                        topPadding: 7
                        color: "white"
                        text: qsTr("Filename Count (shared by all connected cameras)")
                    }
                    RowLayout {
                        TextField {
                            id: filenameCountTextField
                            objectName: "filenameCountTextField"
                            Layout.preferredWidth: 90
                            Layout.fillWidth: false
                            horizontalAlignment: TextInput.AlignRight
                            font.pixelSize: 13
                            text: dialog.settingsModelExists()
                                  ? String(dialog.settingsModel.filenameCount) : ""
                            validator: IntValidator {
                                bottom: 1
                                top: dialog.qmlIntMaxValue
                            }
                            onEditingFinished: {
                                if (!dialog.settingsModelExists())
                                    return
                                dialog.settingsModel.filenameCount = Number(text)
                                fileOptionsScrollView.countChanged()
                            }
                        }
                        Button {
                            id: resetToOneButton
                            objectName: "resetToOneButton"
                            Layout.fillWidth: false
                            font.pixelSize: 12
                            text: qsTr("Reset to 1")
                            onClicked: {
                                if (!dialog.settingsModelExists())
                                    return
                                dialog.settingsModel.filenameCount = 1
                                fileOptionsScrollView.countChanged()
                            }
                        }
                        ComboBox {
                            id: filenameCountDigitsComboBox
                            objectName: "filenameCountDigitsComboBox"
                            readonly property int indexToDigitsOffset: 3
                            Layout.preferredWidth: 120
                            model: [qsTr("3 digits", "filename counter number width"), qsTr("4 digits", "filename counter number width"),
                                    qsTr("5 digits", "filename counter number width"), qsTr("6 digits", "filename counter number width")]
                            currentIndex: dialog.settingsModelExists()
                                          ? dialog.settingsModel.filenameCountDigits - indexToDigitsOffset : -1
                            onActivated: (index) => {
                                if (!dialog.settingsModelExists())
                                    return
                                dialog.settingsModel.filenameCountDigits = index + indexToDigitsOffset
                                fileOptionsScrollView.countChanged()
                            }
                        }
                    }
                    Label {
                        id: warningDigitsIgnoredLabel
                        objectName: "warningDigitsIgnoredLabel"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        color: ZyloColors.zyloAccentOrange
                        visible: dialog.digitsSettingIgnored
                        text: qsTr("Count is too large for the digits setting. Digits will be ignored.")
                    }

                    // ---- File names ---------------------------------------------------

                    RecordFilenameSection {
                        id: videoFilenamesSection
                        dialog: dialog
                        isSnapshot: false
                        kind: "video"
                        title: qsTr("Video Filenames")
                        willNotChangeText: qsTr("Warning: This filename will not change between recordings, and Overwrite Protection is off. Data may be lost. To avoid this, turn on Count or Camera Time.")
                        cameraTimeText: qsTr("Camera Time (%1)").arg(dialog.backend.previewTimeBlock)
                        overwriteProtectionSwitch: useOverwriteProtectionSwitch
                        headerTopMargin: dialog.marginBetweenInputGroups
                    }
                    RecordFilenameSection {
                        id: snapshotFilenamesSection
                        dialog: dialog
                        isSnapshot: true
                        kind: "snapshot"
                        title: qsTr("Snapshot Filenames (Radiometric JPEG)")
                        willNotChangeText: qsTr("This filename will not change between recordings, and Overwrite Protection is off. Data may be lost. To avoid this, turn on Count or Camera Time.")
                        cameraTimeText: qsTr("Camera Time (DDD_HH_MM_SS_SSS)")
                        overwriteProtectionSwitch: useOverwriteProtectionSwitch
                        headerTopMargin: 0
                    }
                }
            }

            // ---- Start, Stop, & Periodic Options ------------------------------
            // The workflow diagram over a scrolling column: one recording or
            // periodic ones, the start condition, the stop condition and the
            // repetition. Every control writes the settings at once.
            Item {
                id: startStopPage
                objectName: "startStopPage"
                x: 0
                y: 0
                z: 1
                width: recordSettingsRowLayout.secondColumnScrollViewWidth
                height: recordSettingsRowLayout.secondColumnHeight
                visible: recordSettingsRowLayout.selectedListViewTabIndex === 1

                WorkflowStartStopPeriodicPreview {
                    id: wpStartStopPeriodic
                    objectName: "wpStartStopPeriodic"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.topMargin: 15
                    width: workflowWidth
                    height: workflowHeight
                    backend: dialog.backend
                    settingsModel: dialog.settingsModel
                    periodic: dialog.shownPeriodic
                    nextVideoFilename: dialog.backend.nextVideoFileBaseNamePreview(dialog.documentOf())
                }

                ScrollView {
                    id: startStopScrollView
                    objectName: "startStopScrollView"
                    anchors.top: wpStartStopPeriodic.bottom
                    anchors.topMargin: 10
                    anchors.left: parent.left
                    width: recordSettingsRowLayout.secondColumnScrollViewWidth
                    height: recordSettingsRowLayout.secondColumnHeight - wpStartStopPeriodic.workflowHeight - 30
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
                        width: recordSettingsRowLayout.secondColumnInnerColumnLayoutWidth - 14
                        height: Math.max(implicitHeight, recordSettingsRowLayout.secondColumnHeight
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
                            checked: dialog.settingsModelExists() && !dialog.shownPeriodic
                            onToggled: {
                                if (!checked || !dialog.settingsModelExists())
                                    return
                                const m = dialog.settingsModel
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
                            checked: dialog.settingsModelExists() && dialog.shownPeriodic
                            onToggled: {
                                if (!checked || !dialog.settingsModelExists())
                                    return
                                const m = dialog.settingsModel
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
                            visible: dialog.safeGetPeriodic()
                            enabled: dialog.safeGetPeriodic()
                            model: [qsTr("Save all recordings to a single file"), qsTr("Save each recording to a separate file")]
                            currentIndex: dialog.settingsModelExists() ? (dialog.settingsModel.periodicSingleFile ? 0 : 1) : -1
                            onActivated: (index) => {
                                if (dialog.settingsModelExists())
                                    dialog.settingsModel.periodicSingleFile = index !== 1
                            }
                        }

                        // ---- Start -------------------------------------------
                        Separator {
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                        }
                        SectionTitle {
                            objectName: "startSettingsTitle"
                            text: dialog.safeGetPeriodic() ? qsTr("Workflow Start Settings") : qsTr("Start Settings")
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
                                    if (dialog.settingsModelExists() && !dialog.shownPeriodic)
                                        list.push(qsTr("Header Field", "start condition"), qsTr("Measurement Function", "start condition"))
                                    return list
                                }
                                function shownIndex() {
                                    return dialog.settingsModelExists() ? dialog.settingsModel.startCondition : -1
                                }
                                Layout.fillWidth: true
                                model: getModel()
                                currentIndex: shownIndex()
                                // A new list puts the box on its first entry.
                                onModelChanged: currentIndex = Qt.binding(() => shownIndex())
                                onActivated: (index) => {
                                    if (dialog.settingsModelExists())
                                        dialog.settingsModel.startCondition = index
                                }
                            }
                        }
                        NoSettingsNote {
                            objectName: "startManualNote"
                            visible: dialog.startIs(RecordSettingsModel.START_MANUAL)
                        }
                        RowLayout {
                            objectName: "startTimeRow"
                            visible: dialog.startIs(RecordSettingsModel.START_DATE_TIME)
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 2
                            Layout.bottomMargin: 2
                            Label {
                                text: qsTr("Date and Time (yyyy-mm-dd HH:MM:SS):")
                            }
                            TextField {
                                id: startTimeTextbox
                                objectName: "startTimeTextbox"
                                Layout.preferredWidth: 180
                                inputMask: dialog.dateTimeInputMask
                                text: dialog.settingsModelExists() ? dialog.settingsModel.startTimeString : ""
                                onEditingFinished: {
                                    if (dialog.settingsModelExists())
                                        dialog.settingsModel.startTimeString = text
                                }
                            }
                        }
                        RedNote {
                            objectName: "startNoHeaderFieldsLabel"
                            visible: dialog.startIs(RecordSettingsModel.START_HEADER_FIELD)
                                     && dialog.settingsModel.availableHeaderFields.length === 0
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.preferredHeight: 32
                            text: qsTr("No usable header fields for this camera.")
                        }
                        RowLayout {
                            objectName: "startHeaderFieldRow"
                            visible: dialog.startIs(RecordSettingsModel.START_HEADER_FIELD)
                                     && dialog.settingsModel.availableHeaderFields.length > 0
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Label {
                                text: qsTr("Field:")
                            }
                            ComboBox {
                                id: startHeaderFieldComboBox
                                objectName: "startHeaderFieldComboBox"
                                Layout.preferredWidth: 200
                                Layout.preferredHeight: 32
                                model: dialog.settingsModelExists() ? dialog.settingsModel.availableHeaderFields : []
                                currentIndex: dialog.settingsModelExists() ? dialog.settingsModel.startHeaderFieldIndex : -1
                                onActivated: (index) => dialog.settingsModel.startHeaderFieldIndex = index
                                onVisibleChanged: {
                                    if (visible)
                                        dialog.defaultHeaderField("startHeaderFieldIndex")
                                }
                            }
                            InvertSwitch {
                                id: startHeaderInvertSwitch
                                objectName: "startHeaderInvertSwitch"
                                settings: dialog.settingsModel
                                member: "startHeaderInvert"
                            }
                        }
                        RedNote {
                            id: remoteTriggerNotEnabledLabel
                            objectName: "remoteTriggerNotEnabledLabel"
                            visible: dialog.startIs(RecordSettingsModel.START_REMOTE_TRIGGER) && !dialog.appSettingsRemoteTriggerEnabled()
                            Layout.minimumHeight: 32
                            wrapMode: Text.WordWrap
                            text: dialog.remoteTriggerNotEnabledTxText
                        }
                        InvertSwitch {
                            id: startRemoteInvertSwitch
                            objectName: "startRemoteInvertSwitch"
                            settings: dialog.settingsModel
                            visible: dialog.startIs(RecordSettingsModel.START_REMOTE_TRIGGER) && !remoteTriggerNotEnabledLabel.visible
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            member: "startRemoteInvert"
                        }
                        RedNote {
                            id: functionsIssueLabel
                            objectName: "functionsIssueLabel"
                            function safeGetVisible() {
                                return dialog.functionIssueShows(RecordSettingsModel.START_MEASUREMENT_FUNCTION, true)
                            }
                            function safeGetText() {
                                return dialog.functionIssueText()
                            }
                            visible: safeGetVisible()
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.minimumHeight: 32
                            text: safeGetText()
                        }
                        RowLayout {
                            id: startFunctionRow
                            objectName: "startFunctionRow"
                            visible: dialog.functionRowShows(RecordSettingsModel.START_MEASUREMENT_FUNCTION, true)
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            onVisibleChanged: dialog.chooseShownFunction(startFunctionComboBox, "startFunction", visible)
                            Label {
                                text: qsTr("Function:")
                            }
                            ComboBox {
                                id: startFunctionComboBox
                                objectName: "startFunctionComboBox"
                                Layout.preferredWidth: 270
                                Layout.preferredHeight: 32
                                model: dialog.boolFunctionNames()
                                onActivated: dialog.settingsModel.startFunction = dialog.functionNamed(currentText)
                            }
                            InvertSwitch {
                                id: startFunctionInvertSwitch
                                objectName: "startFunctionInvertSwitch"
                                settings: dialog.settingsModel
                                visible: dialog.startIs(RecordSettingsModel.START_MEASUREMENT_FUNCTION)
                                Layout.topMargin: 4
                                Layout.bottomMargin: 4
                                member: "startFunctionInvert"
                            }
                        }
                        Switch {
                            id: startAutoRearmSwitch
                            objectName: "startAutoRearmSwitch"
                            visible: dialog.settingsModelExists()
                                     && ((dialog.startIs(RecordSettingsModel.START_REMOTE_TRIGGER) && !remoteTriggerNotEnabledLabel.visible)
                                         || dialog.startIs(RecordSettingsModel.START_HEADER_FIELD)
                                         || (dialog.startIs(RecordSettingsModel.START_MEASUREMENT_FUNCTION) && !functionsIssueLabel.visible))
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            text: qsTr("Re-arm after a recording has finished")
                            checked: dialog.settingsModelExists() && dialog.settingsModel.autoRearm
                            onToggled: {
                                if (dialog.settingsModelExists())
                                    dialog.settingsModel.autoRearm = checked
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
                                return dialog.safeGetPeriodic() ? qsTr("Interval Stop Settings") : qsTr("Stop Settings")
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
                                    if (!dialog.settingsModelExists())
                                        return list
                                    const periodic = dialog.shownPeriodic
                                    if (!periodic)
                                        list.push(qsTr("Manual Stop", "stop condition"))
                                    list.push(qsTr("Number of Frames", "stop condition"), qsTr("Duration", "stop condition"))
                                    if (!periodic)
                                        list.push(qsTr("Date and Time", "stop condition"), qsTr("Remote Trigger", "stop condition"),
                                                  qsTr("Header Field", "stop condition"), qsTr("Measurement Function", "stop condition"))
                                    return list
                                }
                                function shownIndex() {
                                    if (!dialog.settingsModelExists())
                                        return -1
                                    const m = dialog.settingsModel
                                    return dialog.shownPeriodic ? m.stopCondition - 1 : m.stopCondition
                                }
                                Layout.fillWidth: true
                                model: getModel()
                                currentIndex: shownIndex()
                                onModelChanged: currentIndex = Qt.binding(() => shownIndex())
                                onActivated: (index) => {
                                    if (dialog.settingsModelExists())
                                        dialog.settingsModel.stopCondition = dialog.settingsModel.periodic ? index + 1 : index
                                }
                            }
                        }
                        NoSettingsNote {
                            objectName: "stopManualNote"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_MANUAL)
                        }
                        RowLayout {
                            objectName: "numFramesRow"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_NUM_FRAMES)
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 2
                            Layout.bottomMargin: 2
                            Label {
                                text: dialog.numberOfFramesTranslatableText
                            }
                            TextField {
                                id: numFramesTextbox
                                objectName: "numFramesTextbox"
                                Layout.preferredWidth: recordSettingsRowLayout.textFieldWidth
                                validator: genericNonZeroPositiveIntValidator
                                text: dialog.settingsModelExists() ? String(dialog.settingsModel.numFrames) : ""
                                onEditingFinished: dialog.settingsModel.numFrames = Number(text)
                            }
                        }
                        Label {
                            objectName: "durationMemoryNote"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_DURATION) && dialog.safeGetRecordModeIsToMemory()
                            Layout.preferredWidth: recordSettingsRowLayout.secondColumnWidth - 30
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 2
                            Layout.bottomMargin: 2
                            maximumLineCount: 1
                            text: qsTr("Record to RAM is enabled. Duration is limited to approximately %1.")
                                .arg(dialog.settingsModelExists() ? dialog.timeText(dialog.settingsModel.maxDurationPossible) : "")
                        }
                        RowLayout {
                            objectName: "durationRow"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_DURATION)
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 2
                            Layout.bottomMargin: 2
                            Label {
                                text: dialog.durationHmsTransatableText
                            }
                            TimeField {
                                id: durationTextbox
                                objectName: "durationTextbox"
                                dialog: dialog
                                member: "duration"
                            }
                        }
                        Label {
                            objectName: "durationPrepareNote"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_DURATION) && dialog.safeGetRecordModeIsToMemory()
                            Layout.preferredWidth: 550
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 2
                            Layout.bottomMargin: 2
                            bottomPadding: 10
                            wrapMode: Text.WordWrap
                            text: qsTr("Use the \"Prepare\" button in the Imagery View to reserve the available memory before recording.")
                        }
                        RowLayout {
                            objectName: "stopTimeRow"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_DATE_TIME)
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 2
                            Layout.bottomMargin: 2
                            Label {
                                text: qsTr("Date and Time (yyyy-mm-dd HH:MM:SS):")
                            }
                            TextField {
                                id: stopTimeTextbox
                                objectName: "stopTimeTextbox"
                                Layout.preferredWidth: 180
                                inputMask: dialog.dateTimeInputMask
                                text: dialog.settingsModelExists() ? dialog.settingsModel.stopTimeString : ""
                                onEditingFinished: dialog.settingsModel.stopTimeString = text
                            }
                        }
                        RedNote {
                            objectName: "stopNoHeaderFieldsLabel"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_HEADER_FIELD)
                                     && dialog.settingsModel.availableHeaderFields.length === 0
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.preferredHeight: 32
                            text: qsTr("No usable header fields for this camera.")
                        }
                        RowLayout {
                            objectName: "stopHeaderFieldRow"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_HEADER_FIELD)
                                     && dialog.settingsModel.availableHeaderFields.length > 0
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Label {
                                text: qsTr("Field:")
                            }
                            ComboBox {
                                id: stopHeaderFieldComboBox
                                objectName: "stopHeaderFieldComboBox"
                                Layout.preferredWidth: 200
                                Layout.preferredHeight: 32
                                model: dialog.settingsModelExists() ? dialog.settingsModel.availableHeaderFields : []
                                currentIndex: dialog.settingsModelExists() ? dialog.settingsModel.stopHeaderFieldIndex : -1
                                onActivated: (index) => dialog.settingsModel.stopHeaderFieldIndex = index
                                onVisibleChanged: {
                                    if (visible)
                                        dialog.defaultHeaderField("stopHeaderFieldIndex")
                                }
                            }
                            InvertSwitch {
                                id: stopHeaderInvertSwitch
                                objectName: "stopHeaderInvertSwitch"
                                settings: dialog.settingsModel
                                member: "stopHeaderInvert"
                            }
                        }
                        RedNote {
                            id: remoteTriggerNotEnabledForStopLabel
                            objectName: "remoteTriggerNotEnabledForStopLabel"
                            visible: dialog.stopIs(RecordSettingsModel.STOP_REMOTE_TRIGGER) && !dialog.appSettingsRemoteTriggerEnabled()
                            Layout.minimumHeight: 32
                            wrapMode: Text.WordWrap
                            text: dialog.remoteTriggerNotEnabledTxText
                        }
                        InvertSwitch {
                            id: stopRemoteInvertSwitch
                            objectName: "stopRemoteInvertSwitch"
                            settings: dialog.settingsModel
                            visible: dialog.stopIs(RecordSettingsModel.STOP_REMOTE_TRIGGER) && !remoteTriggerNotEnabledForStopLabel.visible
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            member: "stopRemoteInvert"
                        }
                        RedNote {
                            objectName: "stopFunctionsIssueLabel"
                            function safeGetVisible() {
                                return dialog.functionIssueShows(RecordSettingsModel.STOP_MEASUREMENT_FUNCTION, false)
                            }
                            function safeGetText() {
                                return dialog.functionIssueText()
                            }
                            visible: safeGetVisible()
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            Layout.preferredHeight: 32
                            text: safeGetText()
                        }
                        RowLayout {
                            id: stopFunctionRow
                            objectName: "stopFunctionRow"
                            visible: dialog.functionRowShows(RecordSettingsModel.STOP_MEASUREMENT_FUNCTION, false)
                            Layout.leftMargin: recordSettingsRowLayout.genericIndentWidth
                            onVisibleChanged: dialog.chooseShownFunction(stopFunctionComboBox, "stopFunction", visible)
                            Label {
                                text: qsTr("Function:")
                            }
                            ComboBox {
                                id: stopFunctionComboBox
                                objectName: "stopFunctionComboBox"
                                Layout.preferredWidth: 270
                                Layout.preferredHeight: 32
                                model: dialog.boolFunctionNames()
                                onActivated: dialog.settingsModel.stopFunction = dialog.functionNamed(currentText)
                            }
                            InvertSwitch {
                                id: stopFunctionInvertSwitch
                                objectName: "stopFunctionInvertSwitch"
                                settings: dialog.settingsModel
                                visible: dialog.stopIs(RecordSettingsModel.STOP_MEASUREMENT_FUNCTION)
                                Layout.topMargin: 4
                                Layout.bottomMargin: 4
                                member: "stopFunctionInvert"
                            }
                        }

                        // ---- Repetition --------------------------------------
                        Separator {
                            visible: dialog.safeGetPeriodic()
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                        }
                        SectionTitle {
                            visible: dialog.safeGetPeriodic()
                            text: qsTr("Repetition Settings")
                        }
                        RowLayout {
                            objectName: "periodicIntervalRow"
                            visible: dialog.safeGetPeriodic()
                            enabled: dialog.safeGetPeriodic()
                            Label {
                                text: qsTr("Each interval's duration (HH:MM:SS)")
                            }
                            TimeField {
                                id: periodicIntervalTextbox
                                objectName: "periodicIntervalTextbox"
                                dialog: dialog
                                member: "periodicInterval"
                            }
                        }
                        Label {
                            visible: dialog.safeGetPeriodic()
                            text: qsTr("Terminate the workflow...")
                        }
                        ButtonGroup {
                            id: periodicRepeatUntilButtonGroup
                            buttons: [recordToDiskPeriodicallyRepeatUntilThisManyRadioButton,
                                recordToDiskPeriodicallyRepeatUntilManuallyStoppedRadioButton]
                        }
                        RowLayout {
                            visible: dialog.safeGetPeriodic()
                            enabled: dialog.safeGetPeriodic()
                            Layout.leftMargin: 20
                            RadioButton {
                                id: recordToDiskPeriodicallyRepeatUntilThisManyRadioButton
                                objectName: "recordToDiskPeriodicallyRepeatUntilThisManyRadioButton"
                                text: qsTr("After this number of intervals:")
                                checked: dialog.settingsModelExists() && !dialog.settingsModel.periodicManualStop
                                onToggled: {
                                    if (checked)
                                        dialog.settingsModel.periodicManualStop = false
                                }
                            }
                            TextField {
                                objectName: "periodicNumSamplesTextbox"
                                Layout.preferredWidth: recordSettingsRowLayout.textFieldWidth
                                enabled: recordToDiskPeriodicallyRepeatUntilThisManyRadioButton.checked
                                validator: genericNonZeroPositiveIntValidator
                                text: dialog.settingsModelExists() ? String(dialog.settingsModel.periodicNumSamples) : ""
                                onEditingFinished: dialog.settingsModel.periodicNumSamples = Number(text)
                            }
                        }
                        RadioButton {
                            id: recordToDiskPeriodicallyRepeatUntilManuallyStoppedRadioButton
                            objectName: "recordToDiskPeriodicallyRepeatUntilManuallyStoppedRadioButton"
                            visible: dialog.safeGetPeriodic()
                            Layout.leftMargin: 20
                            text: qsTr("When the user clicks the Stop button")
                            checked: dialog.settingsModelExists() && dialog.settingsModel.periodicManualStop
                            onToggled: {
                                if (checked)
                                    dialog.settingsModel.periodicManualStop = true
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                        }
                    }
                }
            }

            // ---- Performance ---------------------------------------------------
            // The record rate limit, recording to memory first and the display
            // while recording; no scrolling, the rows at the top.
            Item {
                id: performancePage
                objectName: "performancePage"
                x: 0
                y: 0
                z: 1
                width: recordSettingsRowLayout.secondColumnWidth
                height: recordSettingsRowLayout.secondColumnHeight
                visible: recordSettingsRowLayout.selectedListViewTabIndex === 2

                ColumnLayout {
                    id: performanceColumnLayout
                    objectName: "performanceColumnLayout"
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    anchors.topMargin: 15
                    anchors.bottomMargin: 15
                    spacing: 10

                    RowLayout {
                        ModelSwitch {
                            id: useAcquisionLimitRateSwitch
                            objectName: "useAcquisionLimitRateSwitch"
                            text: qsTr("Limit record rate (Hz)")
                            checkedByModel: dialog.settingsModelExists() && dialog.settingsModel.useAcquisitionRate
                            onChosen: {
                                if (dialog.settingsModelExists())
                                    dialog.settingsModel.useAcquisitionRate = checked
                            }
                        }
                        RateField {
                            id: useAcquisionLimitRateTextField
                            objectName: "useAcquisionLimitRateTextField"
                            dialog: dialog
                            member: "acquisitionRate"
                            enabled: dialog.settingsModelExists() && dialog.settingsModel.useAcquisitionRate
                        }
                    }

                    // Recording to memory needs an end the memory can be
                    // sized for; under another stop the switch keeps its state.
                    RowLayout {
                        Layout.topMargin: 20
                        Layout.fillWidth: true
                        ModelSwitch {
                            id: recordToMemorySwitch
                            objectName: "recordToMemorySwitch"
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 54
                            checkedByModel: dialog.safeGetRecordModeIsToMemory()
                            enabled: dialog.stopIs(RecordSettingsModel.STOP_NUM_FRAMES)
                                     || dialog.stopIs(RecordSettingsModel.STOP_DURATION)
                            onChosen: {
                                if (dialog.settingsModelExists())
                                    dialog.settingsModel.recordMode = checked ? RecordSettingsModel.TO_MEMORY
                                                                              : RecordSettingsModel.TO_DISK
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 3
                            spacing: 0
                            PerformanceLabel {
                                text: qsTr("Record to this computer's RAM first, then write to file")
                            }
                            PerformanceLabel {
                                objectName: "maxFramesPossibleLabel"
                                Layout.topMargin: 8
                                text: qsTr("%1 frames can be recorded to the memory available for this camera and current image size.")
                                    .arg(dialog.settingsModelExists()
                                         ? String(dialog.clampedFrameCount(Math.round(Number(dialog.settingsModel.maxFramesPossible))))
                                         : "0")
                            }
                            PerformanceLabel {
                                objectName: "recordToMemoryNote"
                                Layout.topMargin: 8
                                visible: dialog.settingsModelExists() && !recordToMemorySwitch.enabled
                                color: ZyloColors.zyloSecondaryGold
                                text: qsTr("Available when a Stop Condition is set to Number of Frames or Duration.")
                            }
                        }
                    }

                    RowLayout {
                        Layout.topMargin: 20
                        Layout.fillWidth: true
                        ModelSwitch {
                            id: displayWhileRecordingSwitch
                            objectName: "displayWhileRecordingSwitch"
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 54
                            checkedByModel: dialog.settingsModelExists() && dialog.settingsModel.displayWhileRecording
                            onChosen: {
                                if (dialog.settingsModelExists())
                                    dialog.settingsModel.displayWhileRecording = checked
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 3
                            spacing: 0
                            PerformanceLabel {
                                text: qsTr("Display images while recording")
                            }
                            PerformanceLabel {
                                text: qsTr("Turning this off or limiting the display rate may reduce dropped frames.")
                            }
                            RadioButton {
                                objectName: "displayAtMaximumRateRadioButton"
                                text: qsTr("Display at maximum rate")
                                enabled: dialog.settingsModelExists() && dialog.settingsModel.displayWhileRecording
                                checked: dialog.settingsModelExists() && !dialog.settingsModel.useDisplayRate
                                onToggled: dialog.settingsModel.useDisplayRate = false
                            }
                            RadioButton {
                                objectName: "limitDisplayRateRadioButton"
                                text: qsTr("Limit display rate (Hz)")
                                enabled: dialog.settingsModelExists() && dialog.settingsModel.displayWhileRecording
                                checked: dialog.settingsModelExists() && dialog.settingsModel.useDisplayRate
                                onToggled: dialog.settingsModel.useDisplayRate = true
                            }
                            RateField {
                                id: displayRateTextField2
                                objectName: "displayRateTextField2"
                                dialog: dialog
                                member: "displayRate"
                                Layout.leftMargin: 40
                                enabled: dialog.settingsModelExists() && dialog.settingsModel.displayWhileRecording
                                         && dialog.settingsModel.useDisplayRate
                            }
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                }
            }

            // ---- Pre-trigger and post-trigger buffers -------------------------
            // What the camera keeps before a recording starts and after it
            // stops: one page each, their diagrams over their controls. Their
            // rate checks also colour their tabs and, with the buffer and its
            // limit on, block Save.
            BufferPage {
                id: pretriggerPage
                objectName: "pretriggerPage"
                dialog: dialog
                tabIndex: 3
                bufferName: "pretrigger"
                conditionMember: "pretriggerFullCondition"
                conditionComboName: "pretriggerFullConditionCombo"
                firstStreamOnly: false
                framesValidator: maxFramesIntValidator
                diagram: pretriggerPreview
                //: Switch: keep the frames captured before the recording's start
                switchText: qsTr("Use Pre-trigger Buffer")
                //: Label: when the pre-trigger buffer counts as full
                conditionText: qsTr("Buffer Full Condition")

                PretriggerPreview {
                    id: pretriggerPreview
                    objectName: "pretriggerPreview"
                    function getOutlineColor() {
                        return dialog.settingsModelExists() && dialog.settingsModel.pretriggerEnabled
                                && pretriggerPage.invalidRate() ? ZyloColors.zyloAccentOrange : "white"
                    }
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.topMargin: 15
                    anchors.leftMargin: 10
                    width: workflowWidth
                    height: workflowHeight
                    settingsModel: dialog.settingsModel
                    documentModel: dialog.documentOf()
                    outlineColor: getOutlineColor()
                }
            }
            BufferPage {
                id: posttriggerPage
                objectName: "posttriggerPage"
                dialog: dialog
                tabIndex: 4
                bufferName: "posttrigger"
                conditionMember: "posttriggerStopCondition"
                conditionComboName: "posttriggerStopConditionCombo"
                firstStreamOnly: true
                // Recording to memory the count may be 0, up to what fits.
                framesValidator: dialog.safeGetRecordModeIsToMemory() ? maxFramesIntValidator
                                                                      : genericNonZeroPositiveIntValidator
                diagram: posttriggerPreview
                //: Switch: keep capturing video after the primary recording ends ("post-trigger": starting after)
                switchText: qsTr("Use Post-trigger Buffer")
                //: Label: the condition that decides how far or how long the post-trigger buffer is filled
                conditionText: qsTr("Stop Condition")

                PosttriggerPreview {
                    id: posttriggerPreview
                    objectName: "posttriggerPreview"
                    function getOutlineColor() {
                        return dialog.settingsModelExists() && dialog.settingsModel.posttriggerEnabled
                                && posttriggerPage.invalidRate() ? ZyloColors.zyloAccentOrange : "white"
                    }
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.topMargin: 15
                    anchors.leftMargin: 10
                    width: workflowWidth
                    height: workflowHeight
                    settingsModel: dialog.settingsModel
                    documentModel: dialog.documentOf()
                    outlineColor: getOutlineColor()
                }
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
                    anchors.fill: parent
                    anchors.margins: 7
                    sourceComponent: memoryViewComponent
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
                    const files = dialog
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
                    if (!startTimeTextbox.acceptableInput || !stopTimeTextbox.acceptableInput
                            || !durationTextbox.acceptableInput)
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

    // ---- Small parts of the start and stop page -------------------------------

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
    // A duration or interval typed as HH:MM:SS: written as a time of day
    // once the mask is full, but never a time that is none (hours over 23),
    // which keeps its red border and leaves the settings as they were.
    component TimeField: TextField {
        required property var dialog
        required property string member
        Layout.preferredWidth: 90
        inputMask: dialog.durationOrIntervalInputMask
        text: dialog.settingsModelExists() ? dialog.timeText(dialog.settingsModel[member]) : ""
        extraValidatorAcceptableInput: !acceptableInput || dialog.isTimeOfDayText(text)
        onEditingFinished: {
            if (dialog.settingsModelExists() && dialog.isTimeOfDayText(text))
                dialog.settingsModel[member] = dialog.convertTimeStringToQTime(text)
        }
    }

    // ---- Small parts of the performance and buffer pages ----------------------

    // A rate in hertz: shown with one decimal in the system locale, typed in
    // the default locale from 0.1 to 100.0 with at most one decimal. A rate
    // past the range keeps its red border and is not written (not clamped).
    component RateField: TextField {
        required property var dialog
        required property string member
        Layout.preferredWidth: 90
        validator: DoubleValidatorEx {
            bottom: 0.1
            top: 100.0
            decimals: 1
            fixesUp: false
        }
        text: dialog.settingsModelExists() ? dialog.backend.safeConvertFloatToLocaleString(dialog.settingsModel[member], 1) : ""
        onEditingFinished: dialog.writeRate(member, text)
    }
    // The page's column (580) less the switch beside the text.
    component PerformanceLabel: Label {
        Layout.preferredWidth: 490
        wrapMode: Text.WordWrap
    }
    // A switch checked as the settings say: a toggle the settings do not
    // take (there are none) leaves it as they are.
    component ModelSwitch: Switch {
        property bool checkedByModel: false
        signal chosen()
        checked: checkedByModel
        onToggled: {
            chosen()
            checked = Qt.binding(() => checkedByModel)
        }
    }
    // One of a buffer's rate choices, checked as the settings say: Qt's own
    // exclusivity is off so that it does not fight the binding, and a click
    // on the checked choice leaves it checked.
    component ModelRadioButton: RadioButton {
        property bool checkedByModel: false
        signal chosen()
        autoExclusive: false
        checked: checkedByModel
        onToggled: {
            chosen()
            checked = Qt.binding(() => checkedByModel)
        }
    }

    // A trigger buffer's page: its diagram (the page's child, which the
    // page names as `diagram`) over a scrolling column with the buffer's
    // switch, its full or stop condition with the frames or the duration,
    // and the rate it records at. Every control writes the settings' members
    // of the buffer (named `bufferName` + "Enabled", ...) at once.
    component BufferPage: Item {
        id: page

        required property var dialog
        required property int tabIndex
        // "pretrigger" or "posttrigger": the start of the members' and the
        // controls' names.
        required property string bufferName
        required property string conditionMember
        required property string conditionComboName
        // The rate check reads every stream, or the first one alone.
        required property bool firstStreamOnly
        required property var framesValidator
        required property Item diagram
        required property string switchText
        required property string conditionText

        readonly property var settings: dialog.settingsModel
        readonly property bool on: dialog.settingsModelExists() && !!settings && settings[bufferName + "Enabled"]
        readonly property var rowLayout: dialog.recordSettingsRowLayout
        readonly property alias limitRateInvalidLabel: limitRateInvalidLabel

        function member(name) {
            return dialog.settingsModelExists() && settings ? settings[bufferName + name] : undefined
        }
        function conditionIs(condition) {
            return dialog.settingsModelExists() && !!settings && settings[conditionMember] === condition
        }
        function limitedTo(type) {
            return member("LimitRecordRate") === true && member("RecordRateLimitType") === type
        }
        function invalidRate() {
            return limitRateInvalidLabel.invalidRate()
        }
        // Every pick, also of the condition shown: the stretch choice goes
        // with the frames condition, so picking the duration moves a
        // stretched rate to the camera's rate (the type stays).
        function conditionChosen(index) {
            if (!dialog.settingsModelExists())
                return
            settings[conditionMember] = index
            if (index === RecordSettingsModel.FULL_DURATION && limitedTo(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION))
                settings[bufferName + "LimitRecordRate"] = false
        }
        // The limit on first, then its type.
        function chooseLimit(type) {
            if (!dialog.settingsModelExists())
                return
            settings[bufferName + "LimitRecordRate"] = true
            settings[bufferName + "RecordRateLimitType"] = type
        }

        x: 0
        y: 0
        z: 1
        width: rowLayout.secondColumnScrollViewWidth
        height: rowLayout.secondColumnHeight
        visible: rowLayout.selectedListViewTabIndex === tabIndex

        ScrollView {
            id: scrollView
            objectName: page.bufferName + "ScrollView"
            anchors.top: page.diagram.bottom
            anchors.topMargin: 10
            anchors.left: parent.left
            width: page.rowLayout.secondColumnScrollViewWidth
            height: page.rowLayout.secondColumnHeight - page.diagram.workflowHeight - 30
            clip: true
            leftPadding: 10
            rightPadding: 10
            contentWidth: availableWidth
            contentHeight: columnLayout.height
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ColumnLayout {
                id: columnLayout
                objectName: page.bufferName + "ColumnLayout"
                readonly property int textFieldLeftMargin: 40
                readonly property int optionIndent: page.rowLayout.genericIndentWidth + 24
                width: page.rowLayout.secondColumnInnerColumnLayoutWidth - 24
                height: Math.max(implicitHeight, page.rowLayout.secondColumnHeight - scrollView.topPadding - scrollView.bottomPadding)
                spacing: 10

                ModelSwitch {
                    objectName: page.bufferName + "EnabledSwitch"
                    Layout.topMargin: 2
                    Layout.bottomMargin: 2
                    text: page.switchText
                    checkedByModel: page.on
                    onChosen: {
                        if (page.dialog.settingsModelExists())
                            page.settings[page.bufferName + "Enabled"] = checked
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        enabled: page.on
                        text: page.conditionText
                    }
                    ComboBox {
                        objectName: page.conditionComboName
                        Layout.fillWidth: true
                        enabled: page.on
                        model: [page.dialog.numberOfFramesComboBoxItemTranslatableText,
                                page.dialog.durationComboBoxItemTranslatableText]
                        currentIndex: page.dialog.settingsModelExists() && page.settings ? page.settings[page.conditionMember] : -1
                        onActivated: (index) => page.conditionChosen(index)
                    }
                }
                RowLayout {
                    objectName: page.bufferName + "NumFramesRow"
                    visible: page.conditionIs(RecordSettingsModel.FULL_NUM_FRAMES)
                    Layout.leftMargin: page.rowLayout.genericIndentWidth
                    Label {
                        enabled: page.on
                        text: page.dialog.numberOfFramesTranslatableText
                    }
                    TextField {
                        objectName: page.bufferName + "NumFramesTextbox"
                        Layout.preferredWidth: page.rowLayout.textFieldWidth
                        enabled: page.on
                        validator: page.framesValidator
                        text: page.dialog.settingsModelExists() ? String(page.member("NumFrames")) : ""
                        onEditingFinished: page.dialog.writeFrameCount(page.bufferName + "NumFrames", text)
                    }
                }
                RowLayout {
                    objectName: page.bufferName + "DurationRow"
                    visible: page.conditionIs(RecordSettingsModel.FULL_DURATION)
                    Layout.leftMargin: page.rowLayout.genericIndentWidth
                    Label {
                        enabled: page.on
                        text: page.dialog.durationHmsTransatableText
                    }
                    TimeField {
                        objectName: page.bufferName + "DurationTextbox"
                        dialog: page.dialog
                        member: page.bufferName + "Duration"
                        enabled: page.on
                    }
                }
                Label {
                    Layout.leftMargin: page.rowLayout.genericIndentWidth
                    Layout.topMargin: 2
                    Layout.bottomMargin: 2
                    enabled: page.on
                    text: page.dialog.recordingFrameRateTranslatableText
                }
                // In a row of its own, outside the other two choices' column.
                RowLayout {
                    Layout.leftMargin: columnLayout.optionIndent
                    ModelRadioButton {
                        objectName: page.bufferName + "CurrentRateRadioButton"
                        enabled: page.on
                        text: page.dialog.currentRateText()
                        checkedByModel: page.member("LimitRecordRate") === false
                        onChosen: {
                            if (page.dialog.settingsModelExists())
                                page.settings[page.bufferName + "LimitRecordRate"] = false
                        }
                    }
                }
                ModelRadioButton {
                    objectName: page.bufferName + "LimitedRateRadioButton"
                    Layout.leftMargin: columnLayout.optionIndent
                    enabled: page.on
                    text: page.dialog.useLimitedRateRadioTranslatableText
                    checkedByModel: page.limitedTo(RecordSettingsModel.LIMIT_FRAME_RATE)
                    onChosen: page.chooseLimit(RecordSettingsModel.LIMIT_FRAME_RATE)
                }
                RateField {
                    objectName: page.bufferName + "LimitedRateTextField"
                    Layout.leftMargin: columnLayout.optionIndent + columnLayout.textFieldLeftMargin
                    dialog: page.dialog
                    member: page.bufferName + "RecordRate"
                    enabled: page.on && page.limitedTo(RecordSettingsModel.LIMIT_FRAME_RATE)
                }
                Label {
                    id: limitRateInvalidLabel
                    objectName: page.bufferName + "LimitRateInvalidLabel"
                    // A limited rate above a stream's present camera rate
                    // (the first stream's alone where it is the one that
                    // counts); a rate equal to it is fine. The buffer's
                    // switch takes no part: each caller adds its own.
                    function invalidRate() {
                        return page.dialog.settingsModelExists()
                                && page.dialog.rateAboveCameraRate(page.limitedTo(RecordSettingsModel.LIMIT_FRAME_RATE),
                                                                   page.member("RecordRate"), page.firstStreamOnly)
                    }
                    Layout.leftMargin: columnLayout.optionIndent
                    Layout.preferredWidth: columnLayout.width - 100
                    visible: invalidRate()
                    color: ZyloColors.zyloAccentOrange
                    wrapMode: Text.WordWrap
                    text: page.dialog.limitedRateInvalidTranslatableText
                }
                ModelRadioButton {
                    objectName: page.bufferName + "StretchRadioButton"
                    Layout.leftMargin: columnLayout.optionIndent
                    visible: page.conditionIs(RecordSettingsModel.FULL_NUM_FRAMES)
                    enabled: page.on
                    text: page.dialog.stretchToDurationTranslatableText
                        .arg(page.dialog.settingsModelExists() ? String(page.member("NumFrames")) : "")
                    checkedByModel: page.limitedTo(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION)
                    onChosen: page.chooseLimit(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION)
                }
                TimeField {
                    objectName: page.bufferName + "StretchDurationTextbox"
                    Layout.leftMargin: columnLayout.optionIndent + columnLayout.textFieldLeftMargin
                    dialog: page.dialog
                    member: page.bufferName + "Duration"
                    visible: page.conditionIs(RecordSettingsModel.FULL_NUM_FRAMES)
                    enabled: page.on && page.limitedTo(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION)
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }

    // ---- Blocks each shown twice -------------------------------------------

    // Where the camera writes one kind of file (videos or snapshots): the
    // destination choice, the button that picks the custom folder, the actions
    // button whose popup copies the folder's path or opens the folder, and
    // under them the folder in use, or, while the chosen cloud-sync folder is
    // not usable, the client's state (with a link to what the service is while
    // the client is not installed). The page decides what each choice writes.
    component RecordDestinationBlock: ColumnLayout {
        id: block

        required property var dialog
        // "video" or "snapshot": the start of the controls' object names.
        required property string kind
        required property string headerText
        required property var destinationList
        required property int destinationIndex
        // The choice for which the folder button picks a folder.
        required property int customIndex
        required property bool destinationOk
        required property string directory
        required property string directoryUrl
        // The page's column: the popup is as wide and opens at its left edge.
        required property Item column
        property int separatorBottomMargin: 5

        readonly property alias ellipsisButton: ellipsisButton
        readonly property alias actionsPopup: actionsPopup
        readonly property int comboBoxAndButtonCommonHeight: 32
        readonly property var syncModel: dialog.backend && dialog.backend.appIntegrationModel
                                         ? dialog.backend.appIntegrationModel.lumoraSyncModel : null

        signal destinationActivated(int index)
        signal folderButtonClicked()

        // Placed under the row, flush with the column's left edge, and kept
        // inside the window; a click while it shows (its closing fade included)
        // does nothing, as the press that closed it was that click's.
        function openActions() {
            if (actionsPopup.visible)
                return
            actionsPopup.width = column.width
            App.placePopup(actionsPopup, () => App.findXYToPlacePopupLeftOfButton(
                               actionsPopup, block.column, ellipsisButton,
                               -block.comboBoxAndButtonCommonHeight, -block.comboBoxAndButtonCommonHeight))
            actionsPopup.open()
        }

        Layout.fillWidth: true
        spacing: 5

        Label {
            objectName: block.kind + "DestinationHeader"
            text: block.headerText
            font.pixelSize: block.dialog.headerTextPixelSize
            color: "white"
            bottomPadding: 3
        }

        RowLayout {
            Layout.fillWidth: true

            ComboBox {
                objectName: block.kind + "DestinationComboBox"
                Layout.fillWidth: true
                Layout.preferredHeight: block.comboBoxAndButtonCommonHeight
                model: block.destinationList
                currentIndex: block.destinationIndex
                onActivated: (index) => block.destinationActivated(index)
            }
            Button {
                objectName: block.kind + "DirectoryFolderButton"
                Layout.preferredWidth: 80
                Layout.preferredHeight: block.comboBoxAndButtonCommonHeight
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 20
                text: "\uf115"
                enabled: block.destinationIndex === block.customIndex
                onClicked: block.folderButtonClicked()
            }
            Button {
                id: ellipsisButton
                objectName: block.kind + "DirectoryEllipsisButton"

                function destinationIsOk() {
                    return block.destinationOk
                }

                Layout.preferredWidth: block.comboBoxAndButtonCommonHeight
                Layout.preferredHeight: block.comboBoxAndButtonCommonHeight
                implicitWidth: block.comboBoxAndButtonCommonHeight
                padding: 0
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                text: "\uf142"
                enabled: destinationIsOk()
                onClicked: block.openActions()

                background: Rectangle {
                    radius: 4
                    color: ellipsisButton.pressed || (ellipsisButton.hovered && ellipsisButton.highlighted) ? "#2F2F37"
                           : ellipsisButton.hovered ? "#48484F"
                           : ellipsisButton.highlighted ? "#22222B"
                           : "#3B3B43"

                    Rectangle {
                        objectName: block.kind + "DirectoryActionsBar"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 5
                        color: ZyloColors.zyloAccentBlue
                        visible: actionsPopup.opened
                    }
                }
            }
            DirectoryActionsPopup {
                id: actionsPopup
                objectName: block.kind + "DirectoryActionsPopup"
                parent: block.dialog.app ? block.dialog.app.Overlay.overlay : null
                backend: block.dialog.backend
                directory: block.directory
                directoryUrl: block.directoryUrl
            }
        }

        Label {
            objectName: block.kind + "DirectoryLabel"
            visible: block.destinationOk
            Layout.fillWidth: true
            Layout.preferredWidth: block.dialog.width
            Layout.preferredHeight: 23
            topPadding: 5
            bottomPadding: 2
            leftPadding: 5
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideMiddle
            font.pixelSize: 13
            color: "white"
            text: block.directory
        }
        Label {
            objectName: block.kind + "DestinationStateLabel"
            visible: !block.destinationOk
            Layout.fillWidth: true
            Layout.preferredWidth: block.dialog.width
            topPadding: 5
            bottomPadding: 2
            leftPadding: 5
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            font.pixelSize: 14
            color: ZyloColors.zyloAccentOrange
            text: block.syncModel ? block.syncModel.stateAsLongMessageTranslated : ""
        }
        // The link's text is the program's own, escaped; its address only makes
        // it a link and is never opened.
        Label {
            id: setUpLink
            objectName: block.kind + "DestinationSetUpLink"
            visible: !block.destinationOk && !!block.syncModel
                     && block.syncModel.state === LumoraSyncModel.LUMSY_NOT_INSTALLED
            Layout.fillWidth: true
            Layout.preferredWidth: block.dialog.width
            Layout.preferredHeight: 26
            topPadding: 5
            bottomPadding: 2
            leftPadding: 5
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideMiddle
            font.pixelSize: 14
            color: "white"
            linkColor: ZyloColors.zyloAccentBlue
            textFormat: Text.StyledText
            text: "<a href=\"file:///lumora-sync\">" + App.escapeHtml(block.dialog.whatIsLumoraSyncTxText) + "</a>"
            onLinkActivated: block.dialog.lumoraSyncIntroDialog.open()

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: setUpLink.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: 3
            Layout.bottomMargin: block.separatorBottomMargin
            color: block.dialog.regularLineColor
            border.width: 0
        }
    }

    // How one kind of file (videos or snapshots) is named: a collapsible
    // section whose header previews the next file name, its length and a
    // warning, over the two warnings and the five name elements (prefix,
    // camera identity, camera time, count, suffix), each with its switch.
    //
    // The video section shows the record settings and writes every edit
    // through at once; the snapshot section keeps its values in its own
    // controls, which the dialog loads at the opening and writes on Save. The
    // record settings compose both previews. Every change runs in the order:
    // write (video only), preview, checks.
    component RecordFilenameSection: ColumnLayout {
        id: section

        required property var dialog
        required property bool isSnapshot
        // "video" or "snapshot": the start of the controls' object names.
        required property string kind
        required property string title
        required property string willNotChangeText
        required property string cameraTimeText
        // The page's overwrite protection switch.
        required property Item overwriteProtectionSwitch
        property real headerTopMargin: 0
        // Whether the section is open; opening the dialog leaves it as it is.
        property bool expanded: true

        readonly property alias headerButton: headerButton
        readonly property alias prefixTextField: prefixTextField
        readonly property alias suffixTextField: suffixTextField
        property alias prefixText: prefixTextField.text
        property alias suffixText: suffixTextField.text
        property alias usePrefix: usePrefixSwitch.checked
        property alias useSuffix: useSuffixSwitch.checked
        property alias useIrigTime: useIrigTimeSwitch.checked
        property alias useCount: useCountSwitch.checked
        property alias useCameraIdentity: useCameraIdentitySwitch.checked

        // The document's name as the camera identity element shows it: its
        // first blank (only the first) replaced.
        readonly property string identityName: {
            const model = dialog.imageryViewModuleModel
            const name = model && model.documentModel ? model.documentModel.name : ""
            return String(name === undefined || name === null ? "" : name).replace(" ", "_")
        }

        function settingText(name) {
            return dialog.settingsModel ? dialog.settingsModel[name] : ""
        }
        function settingFlag(name) {
            return dialog.settingsModelExists() ? !!dialog.settingsModel[name] : false
        }

        // A change of the user's: the video section writes the setting first.
        function edited(setting, value) {
            if (!dialog.settingsModelExists())
                return
            if (!isSnapshot)
                dialog.settingsModel[setting] = value
            headerButton.updateNextFilename()
            headerButton.updateChecks()
        }

        Layout.fillWidth: true
        spacing: 5

        // Only the video controls follow the settings.
        Component.onCompleted: {
            if (isSnapshot)
                return
            prefixTextField.text = Qt.binding(() => section.settingText("filenamePrefix"))
            suffixTextField.text = Qt.binding(() => section.settingText("filenameSuffix"))
            usePrefixSwitch.checked = Qt.binding(() => section.settingFlag("filenameUsePrefix"))
            useSuffixSwitch.checked = Qt.binding(() => section.settingFlag("filenameUseSuffix"))
            useIrigTimeSwitch.checked = Qt.binding(() => section.settingFlag("filenameUseTime"))
            useCountSwitch.checked = Qt.binding(() => section.settingFlag("filenameUseCount"))
            useCameraIdentitySwitch.checked = Qt.binding(() => section.settingFlag("filenameUseCameraIdentity"))
        }

        SectionSwitchableRecFileHandlingHeaderButton {
            id: headerButton
            objectName: section.kind + "FilenamesSectionButton"

            function updateNextFilename() {
                if (!section.dialog.settingsModelExists())
                    return
                const model = section.dialog.settingsModel
                const backend = section.dialog.backend
                const answer = model.generatePreviewFilename(usePrefixSwitch.checked, prefixTextField.text,
                                                             useCameraIdentitySwitch.checked, useIrigTimeSwitch.checked,
                                                             backend.previewTimeBlock, useCountSwitch.checked,
                                                             model.filenameCountDigits, useSuffixSwitch.checked,
                                                             suffixTextField.text)
                const name = backend.fileNameFromFullPath(answer)
                if (section.isSnapshot) {
                    nextFilename = name + ".jpg"
                } else {
                    nextFilename = name
                    section.dialog.setNextVideoFilename(name)
                }
            }
            // The collision query runs only while the name would change.
            function updateChecks() {
                showWarningIcon = nextFileWillNotChange() || settingsCollisionExists()
            }
            function nextFileWillNotChange() {
                return !useCountSwitch.checked && !useIrigTimeSwitch.checked && !section.overwriteProtectionSwitch.checked
            }
            function settingsCollisionExists() {
                const model = section.dialog.imageryViewModuleModel
                const backend = section.dialog.backend
                matchesAnotherLabel.identityWithMatchingFilename = backend.nextFilenameMatchesAnotherCamera(
                            model ? model.sourceCameraIdentity : "", nextFilename, backend.previewTimeBlock,
                            section.isSnapshot)
                return matchesAnotherLabel.identityWithMatchingFilename !== ""
            }

            Layout.topMargin: section.headerTopMargin
            Layout.bottomMargin: section.expanded ? 5 : 15
            sectionTitle: section.title
            sectionExpanded: section.expanded
            onClicked: section.expanded = !section.expanded
        }

        ColumnLayout {
            objectName: section.kind + "FilenamesColumnLayout"
            visible: section.expanded
            Layout.fillWidth: true
            Layout.topMargin: 0
            Layout.leftMargin: 8
            Layout.bottomMargin: 15

            Warning {
                objectName: section.isSnapshot ? "warningSnapshotFilenameWillNotChangeLabel"
                                               : "warningVideoFilenameWillNotChangeLabel"
                visible: headerButton.nextFileWillNotChange()
                text: section.willNotChangeText
            }
            Warning {
                id: matchesAnotherLabel
                objectName: section.isSnapshot ? "errorSnapshotMatchesAnotherLabel" : "errorVideoMatchesAnotherLabel"
                property string identityWithMatchingFilename: ""
                visible: identityWithMatchingFilename !== ""
                text: qsTr("Warning: The settings below match the %1.").arg(identityWithMatchingFilename)
            }

            Label {
                Layout.topMargin: 3
                color: "white"
                text: qsTr("Prefix")
            }
            RowLayout {
                Layout.topMargin: 3
                Layout.fillWidth: true
                spacing: 15

                NameField {
                    id: prefixTextField
                    objectName: section.kind + "PrefixTextField"
                    maximumLength: section.dialog.filenamePrefixSuffixCharLimit
                    enabled: usePrefixSwitch.checked
                    onTextEdited: section.edited("filenamePrefix", text)
                    onEditingFinished: section.edited("filenamePrefix", text)
                }
                Item {
                    Layout.preferredWidth: 20
                }
                Switch {
                    id: usePrefixSwitch
                    objectName: section.kind + "UsePrefixSwitch"
                    onToggled: section.edited("filenameUsePrefix", checked)
                }
            }
            RowLayout {
                Layout.topMargin: 3
                Layout.fillWidth: true
                spacing: 15

                Label {
                    objectName: section.kind + "CameraIdentityLabel"
                    color: "white"
                    text: qsTr("Camera Identity (%1)").arg(section.identityName)
                }
                Item {
                    Layout.fillWidth: true
                }
                Switch {
                    id: useCameraIdentitySwitch
                    objectName: section.kind + "UseCameraIdentitySwitch"
                    Layout.alignment: Qt.AlignRight
                    onToggled: section.edited("filenameUseCameraIdentity", checked)
                }
            }
            RowLayout {
                Layout.topMargin: 3
                Layout.fillWidth: true
                spacing: 15

                Label {
                    objectName: section.kind + "CameraTimeLabel"
                    color: "white"
                    text: section.cameraTimeText
                }
                Item {
                    Layout.fillWidth: true
                }
                Switch {
                    id: useIrigTimeSwitch
                    objectName: section.kind + "UseIrigTimeSwitch"
                    Layout.alignment: Qt.AlignRight
                    onToggled: section.edited("filenameUseTime", checked)
                }
            }
            RowLayout {
                Layout.topMargin: 3
                Layout.fillWidth: true
                spacing: 15

                Label {
                    color: "white"
                    text: qsTr("Count")
                }
                Item {
                    Layout.fillWidth: true
                }
                Switch {
                    id: useCountSwitch
                    objectName: section.kind + "UseCountSwitch"
                    Layout.alignment: Qt.AlignRight
                    onToggled: section.edited("filenameUseCount", checked)
                }
            }

            Label {
                Layout.topMargin: 3
                color: "white"
                text: qsTr("Suffix")
            }
            RowLayout {
                Layout.topMargin: 3
                Layout.fillWidth: true
                spacing: 15

                NameField {
                    id: suffixTextField
                    objectName: section.kind + "SuffixTextField"
                    maximumLength: section.dialog.filenamePrefixSuffixCharLimit
                    enabled: useSuffixSwitch.checked
                    onTextEdited: section.edited("filenameSuffix", text)
                    onEditingFinished: section.edited("filenameSuffix", text)
                }
                Item {
                    Layout.preferredWidth: 20
                }
                Switch {
                    id: useSuffixSwitch
                    objectName: section.kind + "UseSuffixSwitch"
                    Layout.alignment: Qt.AlignRight
                    onToggled: section.edited("filenameUseSuffix", checked)
                }
            }
            // Room at the bottom of the scrolling page.
            Item {
                visible: section.isSnapshot
                Layout.preferredHeight: 20
            }
        }
    }

    component NameField: TextField {
        Layout.fillWidth: true
        color: "white"
        font.pixelSize: 13
        validator: RegularExpressionValidator { regularExpression: /\S.*/ }
    }
    component Warning: Label {
        Layout.topMargin: 3
        Layout.preferredWidth: 500
        Layout.alignment: Qt.AlignHCenter
        padding: 10
        color: "yellow"
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        horizontalAlignment: Text.AlignHCenter
        background: Rectangle {
            color: "transparent"
            border.width: 1
            border.color: "yellow"
            radius: 6
        }
    }

    component Bar: Rectangle {
        implicitHeight: 8
        height: implicitHeight
        radius: 4
        y: parent ? parent.height / 2 - height / 2 : 0
    }
    component Dot: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
    }
}
