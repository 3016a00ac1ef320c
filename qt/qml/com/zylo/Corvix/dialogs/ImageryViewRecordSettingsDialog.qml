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
// openings. The five pages are children of the tab row's right column,
// each a file of its own in recordSettings/ that reaches the dialog
// through its `dialog`; the pre-trigger and post-trigger pages share one
// page, and the File Handling page shows two blocks twice (a destination,
// a file-name section): each page names those controls by what they serve,
// and the dialog reaches them through the page.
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
    property alias snapshotPrefix: fileOptionsScrollView.snapshotPrefix
    property alias snapshotSuffix: fileOptionsScrollView.snapshotSuffix
    property alias snapshotUseSuffix: fileOptionsScrollView.snapshotUseSuffix
    property alias snapshotUsePrefix: fileOptionsScrollView.snapshotUsePrefix
    property alias snapshotUseIrigTime: fileOptionsScrollView.snapshotUseIrigTime
    property alias snapshotUseCount: fileOptionsScrollView.snapshotUseCount
    property alias snapshotUseCameraIdentity: fileOptionsScrollView.snapshotUseCameraIdentity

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
    readonly property alias fileOptionsColumnLayout: fileOptionsScrollView.fileOptionsColumnLayout
    readonly property alias videoDirectoryEllipsisButton: fileOptionsScrollView.videoDirectoryEllipsisButton
    readonly property alias snapshotDirectoryEllipsisButton: fileOptionsScrollView.snapshotDirectoryEllipsisButton
    readonly property alias videoDirectoryActionsPopup: fileOptionsScrollView.videoDirectoryActionsPopup
    readonly property alias snapshotDirectoryActionsPopup: fileOptionsScrollView.snapshotDirectoryActionsPopup
    readonly property alias filenameCountTextField: fileOptionsScrollView.filenameCountTextField
    readonly property alias videoFilenamesSectionButton: fileOptionsScrollView.videoFilenamesSectionButton
    readonly property alias snapshotFilenamesSectionButton: fileOptionsScrollView.snapshotFilenamesSectionButton
    readonly property alias videoPrefixTextField: fileOptionsScrollView.videoPrefixTextField
    readonly property alias videoSuffixTextField: fileOptionsScrollView.videoSuffixTextField
    readonly property alias snapshotPrefixTextField: fileOptionsScrollView.snapshotPrefixTextField
    readonly property alias snapshotSuffixTextField: fileOptionsScrollView.snapshotSuffixTextField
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
        return pretriggerPage.pretriggerLimitRateInvalidLabel.invalidRate()
    }
    function posttriggerRateInvalid() {
        return posttriggerPage.posttriggerLimitRateInvalidLabel.invalidRate()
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
        startStopPage.wpStartStopPeriodic.nextVideoFilename = name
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
                videoFilenamesSectionButton.updateNextFilename()
                videoFilenamesSectionButton.updateChecks()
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
                snapshotFilenamesSectionButton.updateNextFilename()
                snapshotFilenamesSectionButton.updateChecks()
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

            // The five pages, one shown at a time; the File Handling page's
            // controls that the dialog reaches are its own properties.
            RecordFileHandlingPage {
                id: fileOptionsScrollView
                dialog: dialog
            }
            RecordStartStopPage {
                id: startStopPage
                dialog: dialog
            }
            RecordPerformancePage {
                id: performancePage
                dialog: dialog
            }
            RecordPretriggerPage {
                id: pretriggerPage
                dialog: dialog
            }
            RecordPosttriggerPage {
                id: posttriggerPage
                dialog: dialog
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
                    if (!startStopPage.startTimeTextbox.acceptableInput || !startStopPage.stopTimeTextbox.acceptableInput
                            || !startStopPage.durationTextbox.acceptableInput)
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

    // ---- The memory strip's parts ---------------------------------------------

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
