import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import "appSettings/RowGroups.js" as RowGroups

// The application settings: a column of tabs on the left, the chosen tab's
// panel on the right (one file per panel in appSettings/), Save and Cancel
// below. Every configuration icon bar has its own instance, reused on each
// opening from that bar; all of them edit the one settings model.
//
// Most preferences are staged: each opening copies them into the dialog's
// own properties and the panels' controls (setLocalsFromStoredQSettings),
// the panels edit the copies, Save writes them back
// (saveLocalsToStoredQSettings) and Cancel drops them. Hotkey and precision
// edits wait in the settings model, committed by Save and reverted by
// Cancel; the language override and the defaults for new ROIs are written
// the moment they are picked. Radio buttons are checked by the loading and
// read by the saving; their click handlers only keep the staged values the
// footer compares.
Dialog {
    id: appSettingsDialog
    objectName: "appSettingsDialog"

    required property WindowModel windowModel
    required property Backend backend

    // The window's view when it is the application window, else null: its
    // overlay holds the dialog, and it asks the window's questions.
    readonly property var appWindow: windowModel && windowModel.windowView
                                     && typeof windowModel.windowView.showConfirmationDialog === "function"
                                     ? windowModel.windowView : null
    property int dialogWidth: 1000
    property int dialogHeight: 700
    readonly property CorvixModel corvixModel: backend ? backend.corvixModel : null
    readonly property AppSettingsModel model: backend ? backend.appSettingsModel : null
    // The edition and the root model's serial trigger, which this edition's
    // root model does not offer; tests stand in for the other edition.
    property bool isPlayer: backend ? backend.isPlayer : true
    property QtObject remoteStart: corvixModel && corvixModel.remoteStart ? corvixModel.remoteStart : null
    // The root model's recording memory budget, which the Performance tab
    // edits live; tests stand in for the other edition's.
    property QtObject memoryLimit: corvixModel ? corvixModel.recordMemoryLimit : null

    readonly property string generateCheatsheetTranslatableText: qsTr("Generate Printable Cheatsheet")
    readonly property string htmlFilesFilterTranslatableText: qsTr("HTML Files") + " (*.html)"
    readonly property string logFilesFilterTranslatableText: qsTr("Log Files") + " (*.log)"
    readonly property string xmlFilesFilterTranslatableText: qsTr("XML Files") + " (*.xml)"
    readonly property string notAvailableTranslatableText: qsTr("N/A")

    // Staged values.
    property int saveSettingsToFiles: 0
    property int saveSettingsToCamerasLocally: 0
    property bool preferAtsFormat: true
    property bool preferAtsOverSeqFormat: false
    property int loadWhichWorkspaceWhenOpeningApp: 0
    property int saveWorkspaceWhenClosing: 0
    property bool resetModuleNumbering: false
    property double roiLabelOpacity: 0.5
    property bool drawRoiNames: false
    property bool drawRoiMaxMin: false
    property bool drawOnImageStat: false
    property bool canModifyTimezoneProperties: true
    property int treatUnknownTimezoneAs: AppSettingsModel.TREAT_UNKNOWN_TIMEZONE_AS_UNKNOWN
    property int displayTimezone: AppSettingsModel.DISPLAY_TIMEZONE_DONT_CHANGE
    property bool appWasSwitchedToLoadDefaultFromANonDefaultOption: false

    // What the panels and the tests reach.
    property alias appSettingsColumnLayout: appSettingsColumnLayout
    property alias tabListView: tabListView
    property alias footerRectangle: footerRectangle
    property alias okButton: okButton
    property alias cancelButton: cancelButton
    property alias globalSettingsScrollView: globalSettingsScrollView
    property alias workspacesSettingsScrollView: workspacesSettingsScrollView
    property alias modulesSettingsScrollView: modulesSettingsScrollView
    property alias roiSettingsScrollView: roiSettingsScrollView
    property alias hardwareSettingsScrollView: hardwareSettingsScrollView
    property alias hotkeysSettingsScrollView: hotkeysSettingsScrollView
    property alias precisionSettingsScrollView: precisionSettingsScrollView
    property alias loggingSettingsScrollView: loggingSettingsScrollView
    property alias performanceSettingsScrollView: performanceSettingsScrollView
    property alias manufacturingSettingsScrollView: manufacturingSettingsScrollView
    property alias pluginSettings: pluginSettings
    property alias hotkeyEditorDialog: hotkeyEditorDialog
    property alias saveCheatsheetFileDialog: saveCheatsheetFileDialog
    property alias saveLogDialog: saveLogDialog
    property alias saveZezTagsXmlDialog: saveZezTagsXmlDialog
    property alias resetDlg: resetDlg
    property alias resetDoneDlg: resetDoneDlg
    property alias manufacturingShortcut: manufacturingShortcut

    title: qsTr("Application Settings")
    parent: appWindow ? appWindow.Overlay.overlay : null
    modal: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.NoAutoClose
    width: dialogWidth
    height: dialogHeight
    // The content column is the dialog's width and leaves 10 below it.
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 10

    // The long lists of rows (the hotkeys' three sections, the precision
    // grid's fields in two halves, the function units in three parts) are
    // made after the dialog, one group a turn of the event loop, in the
    // order of the one list of groups the panels read (RowGroups.js); a
    // panel makes a group once `rowsMade` has reached it. An opening before
    // they are all made makes the rest at once: the dialog always opens
    // whole.
    property int rowsMade: 0
    readonly property int rowLists: RowGroups.count
    readonly property bool whole: rowsMade >= rowLists
    function makeNextRows() {
        if (whole)
            return
        rowsMade = rowsMade + 1
        if (!whole)
            Qt.callLater(makeNextRows)
    }
    Component.onCompleted: Qt.callLater(makeNextRows)
    onAboutToShow: rowsMade = rowLists

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    // Each opening starts on the first tab with the stored values.
    onVisibleChanged: {
        if (!visible)
            return
        appSettingsColumnLayout.selectedListViewTabIndex = 0
        resetModuleNumbering = false
        appWasSwitchedToLoadDefaultFromANonDefaultOption = false
        setLocalsFromStoredQSettings()
        precisionSettingsScrollView.resync()
        canModifyTimezoneProperties = !(backend && backend.atLeastOneDocModelIsRecordingOrExporting())
    }

    // The port names the remote trigger offers; none in this edition.
    function availableSerialPorts() {
        const ports = []
        const offered = !isPlayer && remoteStart ? remoteStart.availablePorts : null
        for (let i = 0; offered && i < offered.length; ++i)
            ports.push(String(offered[i]))
        return ports
    }

    function setLocalsFromStoredQSettings() {
        if (!model)
            return
        const globalPanel = globalSettingsScrollView
        const workspaces = workspacesSettingsScrollView
        // 1
        globalPanel.checkForNewVersionsSwitch.checked = model.checkForNewVersions
        // 2
        saveSettingsToFiles = model.saveSettingsToFiles
        if (saveSettingsToFiles === AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_FILES)
            globalPanel.alwaysWhenFileIsClosedRadioButton.checked = true
        else if (saveSettingsToFiles === AppSettingsModel.NEVER_SAVE_SETTINGS_TO_FILES)
            globalPanel.neverWhenFileIsClosedRadioButton.checked = true
        else
            globalPanel.askWhenFileIsClosedRadioButton.checked = true
        // 3
        saveSettingsToCamerasLocally = model.saveSettingsToCamerasLocally
        if (saveSettingsToCamerasLocally === AppSettingsModel.ASK_TO_SAVE_SETTINGS_TO_CAMERAS_LOCALLY)
            globalPanel.askWhenCameraIsDisconnectedRadioButton.checked = true
        else if (saveSettingsToCamerasLocally === AppSettingsModel.NEVER_SAVE_SETTINGS_TO_CAMERAS_LOCALLY)
            globalPanel.neverWhenCameraIsDisconnectedRadioButton.checked = true
        else
            globalPanel.alwaysWhenCameraIsDisconnectedRadioButton.checked = true
        // 4
        preferAtsFormat = model.preferAtsFormat
        if (preferAtsFormat)
            globalPanel.preferAtsRadioButton.checked = true
        else
            globalPanel.preferSfmovRadioButton.checked = true
        // 5
        preferAtsOverSeqFormat = model.preferAtsOverSeqFormat
        if (preferAtsOverSeqFormat)
            globalPanel.preferAtsOverSeqRadioButton.checked = true
        else
            globalPanel.preferSeqOverAtsRadioButton.checked = true
        // 6
        loadWhichWorkspaceWhenOpeningApp = model.loadWhichWorkspaceWhenOpeningApp
        if (loadWhichWorkspaceWhenOpeningApp === AppSettingsModel.LOAD_DEFAULT_WORKSPACE)
            workspaces.defaultWhenOpeningApplicationLoadWorkspaceRadioButton.checked = true
        else if (loadWhichWorkspaceWhenOpeningApp === AppSettingsModel.CREATE_NEW_WORKSPACE)
            workspaces.newWhenOpeningApplicationLoadWorkspaceRadioButton.checked = true
        else
            workspaces.previousWhenOpeningApplicationLoadWorkspaceRadioButton.checked = true
        // 7
        saveWorkspaceWhenClosing = model.saveWorkspaceWhenClosing
        if (saveWorkspaceWhenClosing === AppSettingsModel.ASK_TO_SAVE_WORKSPACE)
            workspaces.askWhenWorkspaceIsClosedRadioButton.checked = true
        else if (saveWorkspaceWhenClosing === AppSettingsModel.NEVER_SAVE_WORKSPACE)
            workspaces.neverWhenWorkspaceIsClosedRadioButton.checked = true
        else
            workspaces.alwaysWhenWorkspaceIsClosedRadioButton.checked = true
        // 8, 9
        modulesSettingsScrollView.sliderDisplayUnitDefaultComboBox.currentIndex = model.sliderDisplayUnitDefault
        modulesSettingsScrollView.histogramInitialBinsTextField.text = String(model.histogramInitialBins)
        // 10 to 12
        roiLabelOpacity = model.roiLabelOpacity
        roiSettingsScrollView.textSizeButtonGroup.pixelSize = model.roiLabelPixelSize
        drawRoiNames = model.drawRoiNames
        drawRoiMaxMin = model.drawRoiMaxMin
        drawOnImageStat = model.drawOnImageStat
        // 13
        if (memoryLimit)
            memoryLimit.limitGiB = model.recordMemoryLimit
        // 14, 15
        loggingSettingsScrollView.logVerboseSwitch.checked = model.logVerbose
        hardwareSettingsScrollView.useSerialTriggerSwitch.checked = model.serialTriggerEnabled
        // 16: the player edition touches no port list.
        if (!isPlayer) {
            const ports = availableSerialPorts()
            const stored = ports.indexOf(model.serialTriggerPort)
            hardwareSettingsScrollView.serialPortComboBox.currentIndex = stored >= 0 ? stored
                                                                         : ports.length > 0 ? 0 : -1
        }
        // 17
        treatUnknownTimezoneAs = model.treatUnknownTimezoneAs
        displayTimezone = model.displayTimezone
    }

    function saveLocalsToStoredQSettings() {
        if (!model || !backend)
            return
        const globalPanel = globalSettingsScrollView
        const workspaces = workspacesSettingsScrollView
        // 1: before any setting is written.
        if (resetModuleNumbering)
            backend.resetModuleNumbering()
        // 2 to 4
        model.checkForNewVersions = globalPanel.checkForNewVersionsSwitch.checked
        model.saveSettingsToFiles = globalPanel.alwaysWhenFileIsClosedRadioButton.checked
                                    ? AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_FILES
                                    : globalPanel.neverWhenFileIsClosedRadioButton.checked
                                      ? AppSettingsModel.NEVER_SAVE_SETTINGS_TO_FILES
                                      : AppSettingsModel.ASK_TO_SAVE_SETTINGS_TO_FILES
        model.saveSettingsToCamerasLocally = globalPanel.alwaysWhenCameraIsDisconnectedRadioButton.checked
                                             ? AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
                                             : globalPanel.neverWhenCameraIsDisconnectedRadioButton.checked
                                               ? AppSettingsModel.NEVER_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
                                               : AppSettingsModel.ASK_TO_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
        // 5, 6: a count the field cannot give leaves the stored one.
        model.sliderDisplayUnitDefault = modulesSettingsScrollView.sliderDisplayUnitDefaultComboBox.currentIndex
        if (modulesSettingsScrollView.acceptableBins >= 0)
            model.histogramInitialBins = modulesSettingsScrollView.acceptableBins
        // 7, 8
        model.preferAtsFormat = globalPanel.preferAtsRadioButton.checked
        model.preferAtsOverSeqFormat = globalPanel.preferAtsOverSeqRadioButton.checked
        // 9, 10
        model.loadWhichWorkspaceWhenOpeningApp = workspaces.previousWhenOpeningApplicationLoadWorkspaceRadioButton.checked
                                                 ? AppSettingsModel.LOAD_PREVIOUS_WORKSPACE
                                                 : workspaces.defaultWhenOpeningApplicationLoadWorkspaceRadioButton.checked
                                                   ? AppSettingsModel.LOAD_DEFAULT_WORKSPACE
                                                   : AppSettingsModel.CREATE_NEW_WORKSPACE
        model.saveWorkspaceWhenClosing = workspaces.alwaysWhenWorkspaceIsClosedRadioButton.checked
                                         ? AppSettingsModel.ALWAYS_SAVE_WORKSPACE
                                         : workspaces.neverWhenWorkspaceIsClosedRadioButton.checked
                                           ? AppSettingsModel.NEVER_SAVE_WORKSPACE
                                           : AppSettingsModel.ASK_TO_SAVE_WORKSPACE
        // 11
        model.roiLabelOpacity = roiLabelOpacity
        model.roiLabelPixelSize = roiSettingsScrollView.textSizeButtonGroup.pixelSize
        model.drawRoiNames = drawRoiNames
        model.drawRoiMaxMin = drawRoiMaxMin
        model.drawOnImageStat = drawOnImageStat
        // 12, 13
        if (memoryLimit)
            model.recordMemoryLimit = memoryLimit.limitGiB
        model.logVerbose = loggingSettingsScrollView.logVerboseSwitch.checked
        // 14: only the full edition has a trigger.
        if (!isPlayer) {
            const trigger = remoteStart
            const portIndex = hardwareSettingsScrollView.serialPortComboBox.currentIndex
            if (hardwareSettingsScrollView.useSerialTriggerSwitch.checked) {
                model.serialTriggerEnabled = true
                if (trigger) {
                    trigger.enabled = true
                    trigger.portIndex = portIndex
                }
            } else {
                model.serialTriggerEnabled = false
                if (trigger) {
                    trigger.enabled = false
                    trigger.port = ""
                }
            }
            const ports = availableSerialPorts()
            model.serialTriggerPort = portIndex >= 0 && portIndex < ports.length ? ports[portIndex] : ""
        }
        // 15: the lock is decided at the opening, but a recording or export
        // started since (in any window) must not be re-timed either.
        if (!backend.atLeastOneDocModelIsRecordingOrExporting()) {
            model.treatUnknownTimezoneAs = treatUnknownTimezoneAs
            model.displayTimezone = displayTimezone
        }
        // 16
        backend.setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults()
    }

    // A file the settings model could not write is said in the window's
    // message dialog, once the file dialog has gone.
    function reportUnwritten(written, fileUrl, text) {
        if (written || !appWindow)
            return
        const path = backend ? backend.localPathAndFileFromQmlPath(String(fileUrl)) : ""
        const message = text + "\n\n" + (path !== "" ? path : String(fileUrl))
        Qt.callLater(() => {
            if (appWindow)
                appWindow.showGenericMessageDialog(message)
        })
    }

    ConfirmationDialogParams {
        id: openDefaultWorkspaceParams
        title: qsTr("Workspace")
        text: qsTr("Open the default workspace now?")
        confirmButtonText: qsTr("Open Default")
        denyButtonText: qsTr("Don't Open")
    }

    contentItem: ColumnLayout {
        id: appSettingsColumnLayout
        objectName: "appSettingsColumnLayout"

        property int firstColumnWidth: appSettingsDialog.dialogWidth * 0.25 - 10
        property int secondColumnWidth: appSettingsDialog.dialogWidth * 0.75 - 5
        property int bothColumnsHeight: height
        property int selectedListViewTabIndex: 0
        property color tabColor: Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.3)
        property color selectedTabAndPanelColor: ZyloColors.cameraBarBackgroundColor

        spacing: 0

        // The file dialogs the later tabs open, in the content column: a
        // file dialog takes the window of the item it belongs to.
        WidgetFileDialog {
            id: saveCheatsheetFileDialog
            objectName: "saveCheatsheetFileDialog"
            title: appSettingsDialog.generateCheatsheetTranslatableText
            selectFolder: false
            selectMultiple: false
            selectExisting: false
            folder: appSettingsDialog.backend ? appSettingsDialog.backend.lastDirectoryOpened : ""
            nameFilters: [appSettingsDialog.htmlFilesFilterTranslatableText]
            selectedNameFilter: appSettingsDialog.htmlFilesFilterTranslatableText
            onAccepted: appSettingsDialog.reportUnwritten(
                            appSettingsDialog.model.generateHotkeysCheatsheet(fileUrl.toString(), appSettingsDialog.isPlayer),
                            fileUrl, qsTr("The cheat sheet could not be written."))
        }
        WidgetFileDialog {
            id: saveLogDialog
            objectName: "saveLogDialog"
            selectFolder: false
            selectMultiple: false
            selectExisting: false
            folder: appSettingsDialog.backend ? appSettingsDialog.backend.lastDirectoryOpened : ""
            nameFilters: [appSettingsDialog.logFilesFilterTranslatableText]
            selectedNameFilter: appSettingsDialog.logFilesFilterTranslatableText
            onAccepted: appSettingsDialog.reportUnwritten(appSettingsDialog.model.saveLog(fileUrl.toString()),
                                                          fileUrl, qsTr("The log could not be saved."))
        }
        WidgetFileDialog {
            id: saveZezTagsXmlDialog
            objectName: "saveZezTagsXmlDialog"
            selectFolder: false
            selectMultiple: false
            selectExisting: false
            folder: appSettingsDialog.backend ? appSettingsDialog.backend.lastDirectoryOpened : ""
            nameFilters: [appSettingsDialog.xmlFilesFilterTranslatableText]
            selectedNameFilter: appSettingsDialog.xmlFilesFilterTranslatableText
            onAccepted: appSettingsDialog.reportUnwritten(
                            appSettingsDialog.model.generateZezTagsXMLFile(
                                appSettingsDialog.backend.localPathAndFileFromQmlPath(fileUrl.toString())),
                            fileUrl, qsTr("The tag definitions could not be written."))
        }

        // The tab lists of the two editions, without and with the
        // manufacturing tabs. Plain lists of names: the list view's model
        // changes with the manufacturing flag while the dialog shows.
        readonly property var tabNamesList: [qsTr("Global"), qsTr("Workspaces"), qsTr("Modules"), qsTr("ROIs"),
                                             qsTr("Hardware"), qsTr("Hotkeys"), qsTr("Precision"), qsTr("Logging"),
                                             qsTr("Performance")]
        readonly property var tabNamesListMfg: tabNamesList.concat([qsTr("Manufacturing"), qsTr("Plugins")])
        readonly property var tabNamesListPlayer: [qsTr("Global"), qsTr("Workspaces"), qsTr("Modules"), qsTr("ROIs"),
                                                   qsTr("Hotkeys"), qsTr("Precision"), qsTr("Logging")]
        readonly property var tabNamesListPlayerMfg: tabNamesListPlayer.concat([qsTr("Manufacturing")])

        // Shows and hides the manufacturing settings while this dialog shows
        // (every icon bar's dialog has one: only the visible one listens).
        // Hiding them while their panel shows goes back to the first tab.
        Shortcut {
            id: manufacturingShortcut
            sequence: "Ctrl+Shift+M"
            enabled: appSettingsDialog.visible
            onActivated: {
                const model = appSettingsDialog.model
                if (!model)
                    return
                model.showManufacturingSettings = !model.showManufacturingSettings
                if (!model.showManufacturingSettings
                        && (manufacturingSettingsScrollView.visible || pluginSettings.visible))
                    appSettingsColumnLayout.selectedListViewTabIndex = 0
            }
        }

        RowLayout {
            Layout.preferredHeight: appSettingsDialog.dialogHeight - 50
            Layout.preferredWidth: appSettingsDialog.dialogWidth

            Rectangle {
                Layout.preferredWidth: appSettingsColumnLayout.firstColumnWidth
                Layout.fillHeight: true
                color: "transparent"
                border.color: "transparent"
                border.width: 0

                ListView {
                    id: tabListView
                    objectName: "settingsTabListView"
                    anchors.fill: parent
                    spacing: 2
                    interactive: false
                    // The edition's list, with the manufacturing tabs while
                    // their flag is set.
                    model: {
                        const mfg = appSettingsDialog.model ? appSettingsDialog.model.showManufacturingSettings : false
                        if (appSettingsDialog.isPlayer)
                            return mfg ? appSettingsColumnLayout.tabNamesListPlayerMfg
                                       : appSettingsColumnLayout.tabNamesListPlayer
                        return mfg ? appSettingsColumnLayout.tabNamesListMfg : appSettingsColumnLayout.tabNamesList
                    }
                    readonly property int tabCount: count
                    delegate: Button {
                        id: settingsKindButton
                        objectName: "settingsKindButton"
                        required property string modelData
                        required property int index
                        readonly property bool selected: index === appSettingsColumnLayout.selectedListViewTabIndex

                        height: 50
                        width: appSettingsColumnLayout.firstColumnWidth
                        text: modelData
                        background: Rectangle {
                            radius: 0
                            border.width: 1
                            border.color: "transparent"
                            color: settingsKindButton.hovered
                                   ? Qt.lighter(settingsKindButton.baseColor, 1.5) : settingsKindButton.baseColor
                        }
                        readonly property color baseColor: selected ? appSettingsColumnLayout.selectedTabAndPanelColor
                                                                    : appSettingsColumnLayout.tabColor

                        Rectangle {
                            objectName: "selectedTabStrip"
                            z: 1
                            x: 0
                            y: 0
                            width: 5
                            height: settingsKindButton.height
                            color: ZyloColors.zyloAccentBlue
                            visible: settingsKindButton.selected
                        }
                        onClicked: appSettingsColumnLayout.selectedListViewTabIndex = index
                    }
                }
            }

            Item {
                Layout.preferredWidth: appSettingsColumnLayout.secondColumnWidth
                Layout.fillHeight: true

                Rectangle {
                    anchors.fill: parent
                    color: ZyloColors.cameraBarBackgroundColor
                    border.width: 0
                }

                GlobalSettingsPanel {
                    id: globalSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                WorkspacesSettingsPanel {
                    id: workspacesSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                ModulesSettingsPanel {
                    id: modulesSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                RoiSettingsPanel {
                    id: roiSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                HardwareSettingsPanel {
                    id: hardwareSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                HotkeysSettingsPanel {
                    id: hotkeysSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                PrecisionSettingsPanel {
                    id: precisionSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                LoggingSettingsPanel {
                    id: loggingSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                PerformanceSettingsPanel {
                    id: performanceSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                ManufacturingSettingsPanel {
                    id: manufacturingSettingsScrollView
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
                PluginSettingsPanel {
                    id: pluginSettings
                    dialog: appSettingsDialog
                    columnLayout: appSettingsColumnLayout
                }
            }
        }
    }

    footer: DialogFooterRectangle {
        id: footerRectangle
        objectName: "footerRectangle"
        implicitWidth: appSettingsDialog.width

        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"
                // The precision fields, and the bins field, hold values Save
                // can take.
                function enableOkButton() {
                    return precisionSettingsScrollView.allPrecisionTextFieldsValidate()
                           && modulesSettingsScrollView.acceptableBins >= 0
                }
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Save")
                enabled: enableOkButton()
                onClicked: {
                    const model = appSettingsDialog.model
                    // Decided before the saving overwrites the stored choice.
                    const stored = model ? model.loadWhichWorkspaceWhenOpeningApp : AppSettingsModel.LOAD_DEFAULT_WORKSPACE
                    if ((stored === AppSettingsModel.CREATE_NEW_WORKSPACE || stored === AppSettingsModel.LOAD_PREVIOUS_WORKSPACE)
                            && appSettingsDialog.loadWhichWorkspaceWhenOpeningApp === AppSettingsModel.LOAD_DEFAULT_WORKSPACE)
                        appSettingsDialog.appWasSwitchedToLoadDefaultFromANonDefaultOption = true
                    appSettingsDialog.saveLocalsToStoredQSettings()
                    if (model) {
                        model.commitHotkeyChanges()
                        model.commitPrecisionChanges()
                    }
                    appSettingsDialog.accept()
                    const window = appSettingsDialog.appWindow
                    // Opening the default workspace tears the current one
                    // down and makes every view of the new one: that runs
                    // from the event loop once the answer's click is over,
                    // not inside the question's answer, whose script frames
                    // and dialog the teardown would otherwise run under.
                    if (appSettingsDialog.appWasSwitchedToLoadDefaultFromANonDefaultOption && window)
                        window.askConfirmation(openDefaultWorkspaceParams, confirmed => {
                            if (confirmed)
                                Qt.callLater(window.requestOpenDefaultWorkspace)
                        })
                }
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Cancel")
                onClicked: {
                    const model = appSettingsDialog.model
                    if (model) {
                        model.revertHotkeyChanges()
                        model.revertPrecisionChanges()
                    }
                    precisionSettingsScrollView.resync()
                    appSettingsDialog.reject()
                    if (model && appSettingsDialog.memoryLimit)
                        appSettingsDialog.memoryLimit.limitGiB = model.recordMemoryLimit
                }
            }
        }
    }

    // ---- What the later tabs open ------------------------------------------

    HotkeyEditorDialog {
        id: hotkeyEditorDialog
        objectName: "hotkeyEditorDialog"
        parent: appSettingsDialog.parent
        backend: appSettingsDialog.backend
    }

    // Asked by the Manufacturing tab's reset; the program's name is not
    // translated.
    Dialog {
        id: resetDlg
        objectName: "resetDlg"
        parent: appSettingsDialog.parent
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        closePolicy: Popup.NoAutoClose
        title: "Zylo Orbanel"
        standardButtons: Dialog.Yes | Dialog.No
        Label {
            text: qsTr("Are you sure you want to reset all settings, this will also delete PC side corrections and calibrations?")
        }
        // The edits waiting in the model would otherwise go back into the
        // emptied store with the next Save.
        onAccepted: {
            const model = appSettingsDialog.model
            if (!model)
                return
            if (!model.resetAllSettings()) {
                if (appSettingsDialog.appWindow)
                    appSettingsDialog.appWindow.showGenericMessageDialog(qsTr("The settings could not be reset."))
                return
            }
            model.revertHotkeyChanges()
            model.revertPrecisionChanges()
            resetDoneDlg.open()
        }
    }
    Dialog {
        id: resetDoneDlg
        objectName: "resetDoneDlg"
        parent: appSettingsDialog.parent
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        closePolicy: Popup.NoAutoClose
        title: "Zylo Orbanel"
        standardButtons: Dialog.Ok
        Label {
            text: qsTr("Settings reset, close and restart Orbanel to apply the change.")
        }
        onAccepted: appSettingsDialog.close()
    }
}
