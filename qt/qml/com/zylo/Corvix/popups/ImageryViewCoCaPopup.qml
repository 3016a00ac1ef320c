import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// The user correction and user calibration menu of a live camera's image
// view: a header with the shown preset and the camera's preset mode, then
// a column for the user correction (non-uniformity correction and bad
// pixels) and one for the user calibration, each with its status and its
// actions. Every status is derived from the module model, its document and
// the camera side (`documentModel.realtime`); every action calls one of
// them, opens a file dialog or tells the host.
//
// One confirmation dialog serves every question. A flow sets its texts,
// connects its own continue-function to `accepted` and its own
// disconnectHandlers() to `rejected`, then opens it; each of those first
// removes both connections, so an answer only reaches the flow that asked.
Popup {
    id: cocaPopup

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    required property UserBadPixelPickerModel bppModel

    readonly property var buttonsEnabled: !!imageryViewModuleModel && !!imageryViewModuleModel.userCorrectionWindowModel
                                          && !!imageryViewModuleModel.userCalibrationWindowModel
                                          && !imageryViewModuleModel.userCorrectionWindowModel.windowVisible
                                          && !imageryViewModuleModel.userCalibrationWindowModel.windowVisible
    readonly property int buttonWidth: 260
    readonly property int titlePixelSize: 16
    readonly property int subtitlePixelSize: 14

    readonly property string noneTranslatableText: qsTr("None")
    readonly property string inProgressTranslatableText: qsTr("In Progress")
    readonly property string activeTranslatableText: qsTr("Active")
    readonly property string notActiveTranslatableText: qsTr("Not Active")

    readonly property string importCorrectionTranslatableText: qsTr("Import Correction")
    readonly property string exportCorrectionTranslatableText: qsTr("Export Correction")
    readonly property string importCorrectionPackTranslatableText: qsTr("Import Correction Pack")
    readonly property string exportCorrectionPackTranslatableText: qsTr("Export Correction Pack")
    readonly property string importCalibrationTranslatableText: qsTr("Import Calibration")
    readonly property string exportCalibrationTranslatableText: qsTr("Export Calibration")
    readonly property string importCalibrationPackTranslatableText: qsTr("Import Calibration Pack")
    readonly property string exportCalibrationPackTranslatableText: qsTr("Export Calibration Pack")

    readonly property string allCorrectionFilterTranslatableText: qsTr("All Correction Files") + " (*.xnuc *.scg *.sco *.sbp)"
    readonly property string ytoolsCorrFilterTranslatableText: qsTr("YTools Correction Files") + " (*.scg *.sco *.sbp)"
    readonly property string xnucCorrFilterTranslatableText: qsTr("Correction Files") + " (*.xnuc)"
    readonly property string correctionPackFilterTranslatableText: qsTr("Correction Pack Files") + " (*.xnucpk)"
    readonly property string vemkFilesTranslatableText: qsTr("Calibration Files") + " (*.cal)"
    readonly property string packFilesTranslatableText: qsTr("Calibration Pack Files") + " (*.xcalpk)"
    readonly property string allFilesFilterTxText: qsTr("All Files") + " (*)"

    // The menu's dialog of questions.
    readonly property alias cocaConfirmationDialog: cocaConfirmationDialog

    signal showSuccessMessage(string message)
    signal showFailureMessage(string message)
    signal newCal()
    signal editCal()
    signal clearCal()

    // ---- Derived state ---------------------------------------------------

    function documentModel() {
        return imageryViewModuleModel ? imageryViewModuleModel.documentModel : null
    }

    // Whether the preset (-1: any available one) has a user correction; a
    // bad-pixel map alone counts.
    function presetHasUserNuc(presetNum) {
        const doc = documentModel()
        if (!doc)
            return false
        const m = doc.hasNucMask | doc.hasBPMask
        if (presetNum === -1)
            return (m & doc.availablePresets) !== 0
        if (presetNum < 0 || presetNum > 7)
            return false
        return ((m >> presetNum) & 1) === 1
    }

    function safeGetCorrectionIsInProgress() {
        return !!imageryViewModuleModel && !!imageryViewModuleModel.userCorrectionWindowModel
               && imageryViewModuleModel.userCorrectionWindowModel.windowVisible
    }

    function safeGetCalibrationIsInProgress() {
        return !!imageryViewModuleModel && !!imageryViewModuleModel.userCalibrationWindowModel
               && imageryViewModuleModel.userCalibrationWindowModel.windowVisible
    }

    function userCorrectionModelExists() {
        const doc = documentModel()
        return !!doc && !!doc.realtime && !!doc.realtime.userCorrection
    }

    function safeGetCorrectionIsActive() {
        return userCorrectionModelExists() && documentModel().applyNuc
               && presetHasUserNuc(imageryViewModuleModel.effectivePresetNumber)
    }

    function safeGetCorrectionIsAvailableButNotActive() {
        return userCorrectionModelExists() && !documentModel().applyNuc
               && presetHasUserNuc(imageryViewModuleModel.effectivePresetNumber)
    }

    function safeGetCalibrationIsActive() {
        const doc = documentModel()
        return !!doc && doc.hasUserCal
    }

    function statusColor(inProgress, active) {
        return inProgress ? ZyloColors.zyloAccentOrange : (active ? ZyloColors.zyloAccentGreen : "white")
    }

    // ---- Callbacks of the camera's file operations ------------------------

    // The camera answers later, also after the menu has closed, and maybe
    // once its view is gone: the menu is made by the view's loader and
    // deleted a turn after the view, its script context torn down first.
    // So the camera is handed a function that calls the menu's callback only
    // while the menu stands; it reads nothing of the menu's context itself.
    readonly property var answerGate: ({ open: true })
    function answerThrough(callback) {
        const gate = answerGate
        return (success) => {
            if (gate.open)
                callback(success)
        }
    }
    Component.onDestruction: answerGate.open = false

    function report(success, successText, failureText) {
        if (success)
            showSuccessMessage(successText)
        else
            showFailureMessage(failureText)
    }
    function importFileCallback(success) {
        report(success, qsTr("User correction imported successfully"), qsTr("User correction import failed"))
    }
    function exportFileCallback(success) {
        report(success, qsTr("User correction exported successfully"), qsTr("User correction export failed"))
    }
    function importPackCallback(success) {
        report(success, qsTr("User correction pack imported successfully"), qsTr("User correction pack import failed"))
    }
    function exportPackCallback(success) {
        report(success, qsTr("User correction pack exported successfully"), qsTr("User correction pack export failed"))
    }
    function importCalFileCallback(success) {
        report(success, qsTr("User calibration imported successfully"), qsTr("User calibration import failed"))
    }
    function exportCalFileCallback(success) {
        report(success, qsTr("User calibration exported successfully"), qsTr("User calibration export failed"))
    }
    function importCalPackCallback(success) {
        report(success, qsTr("User calibration pack imported successfully"), qsTr("User calibration pack import failed"))
    }
    function exportCalPackCallback(success) {
        report(success, qsTr("User calibration pack exported successfully"), qsTr("User calibration pack export failed"))
    }

    // ---- Bad-pixel editing ---------------------------------------------------

    // The first palette named "Grayscale", also at the list's first place.
    function grayscaleIndex(names) {
        if (!names)
            return -1
        for (let i = 0; i < names.length; ++i) {
            if (names[i] === "Grayscale")
                return i
        }
        return -1
    }

    // Bad pixels are edited on the grayscale palette, where their marks
    // stand out; the module model remembers the palette it replaced.
    function editBadPixels() {
        if (imageryViewModuleModel) {
            const palettes = backend && backend.corvixModel ? backend.corvixModel.palettes : null
            const index = grayscaleIndex(palettes ? palettes.paletteNames : null)
            if (index >= 0)
                imageryViewModuleModel.switchToThisPaletteTemporarily(index)
        }
        bppModel.enabled = true
        close()
    }

    // The palette comes back only where the edit replaced it: the module
    // model switches back nothing it did not switch.
    function turnOffBadPixelPicker(acceptPixels) {
        if (acceptPixels) {
            bppModel.accept()
            showSuccessMessage(qsTr("Bad pixels selections saved."))
        } else {
            bppModel.discard()
            showSuccessMessage(qsTr("Bad pixel changes cancelled."))
        }
        if (imageryViewModuleModel)
            imageryViewModuleModel.switchBackToPreviousPalette()
    }

    // ---- File dialogs ------------------------------------------------------

    // The accepted file as "file:" URL text; empty when the dialog gave
    // none, and then nothing is done.
    function acceptedUrl(dialog) {
        const url = dialog.fileUrl.toString()
        if (url !== "")
            backend.lastDirectoryOpened = PathUtil.directoryFromFullPath(url)
        return url
    }

    // A one-preset operation acts on the preset shown when its dialog
    // opened; if the view no longer shows one preset, nothing is done.
    function presetStillSingle(preset) {
        return preset >= 0 && preset <= 3 && imageryViewModuleModel
               && imageryViewModuleModel.effectivePresetNumber === preset
    }

    width: 2 * buttonWidth + 2 * 20 - 2
    height: 454
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        Layout.margins: 0
        color: ZyloColors.cameraBarBackgroundColor
    }

    component MenuButton: CoCaMenuButton {
        Layout.preferredWidth: cocaPopup.buttonWidth
    }

    // The in-progress overlays start 80 below the content's top. The preset
    // line and the column titles, words without descenders, take rows as
    // high as their pixel size (their font's leading left out), so that
    // the status words below them show whole above an overlay.
    component ColumnTitle: Text {
        Layout.preferredWidth: cocaPopup.buttonWidth
        Layout.preferredHeight: font.pixelSize
        font.pixelSize: cocaPopup.titlePixelSize
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    component InProgressOverlay: Rectangle {
        property alias text: overlayText.text
        anchors.fill: parent
        anchors.leftMargin: 50
        anchors.rightMargin: 50
        anchors.topMargin: 80
        anchors.bottomMargin: 40
        color: "black"
        border.width: 4
        border.color: ZyloColors.zyloAccentOrange
        radius: 2
        Text {
            id: overlayText
            anchors.centerIn: parent
            width: 300
            height: 300
            font.pixelSize: cocaPopup.titlePixelSize + 4
            textFormat: Text.PlainText
            color: "white"
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // The grid is made when the menu first opens: most image views never
    // open it.
    onAboutToShow: menuContentLoader.active = true

    contentItem: Loader {
        id: menuContentLoader
        active: false
        sourceComponent: menuContentComponent
    }

    Component {
        id: menuContentComponent
        Rectangle {
            color: "transparent"
            border.width: 0

            GridLayout {
                id: cocaGridLayout
                objectName: "cocaGridLayout"
                anchors.fill: parent
                columns: 2
                columnSpacing: 20
                rowSpacing: 3

                // ---- Header ----
                ColumnLayout {
                    Layout.row: 0
                    Layout.column: 0
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    spacing: 1
                    Label {
                        objectName: "cocaPresetLine"
                        Layout.preferredWidth: cocaPopup.width - 20
                        Layout.preferredHeight: font.pixelSize
                        Layout.alignment: Qt.AlignHCenter
                        Layout.margins: 0
                        leftPadding: 0
                        rightPadding: 0
                        text: cocaPopup.imageryViewModuleModel ? cocaPopup.imageryViewModuleModel.effectivePresetOrAllText : ""
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: cocaPopup.titlePixelSize + 1
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Label {
                        objectName: "cocaModeLine"
                        Layout.preferredWidth: cocaPopup.width - 20
                        Layout.alignment: Qt.AlignHCenter
                        Layout.margins: 0
                        leftPadding: 0
                        rightPadding: 0
                        bottomPadding: 4
                        text: cocaPopup.imageryViewModuleModel ? cocaPopup.imageryViewModuleModel.cameraModeText : ""
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: cocaPopup.titlePixelSize - 1
                        horizontalAlignment: Text.AlignHCenter
                        background: Item {
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: ZyloColors.cameraBarBackgroundColor
                            }
                        }
                    }
                }

                // ---- User correction (column 0) ----
                ColumnTitle {
                    objectName: "correctionTitle"
                    Layout.row: 1
                    Layout.column: 0
                    text: qsTr("User Correction")
                    color: cocaPopup.safeGetCorrectionIsInProgress() ? ZyloColors.zyloAccentOrange : "white"
                }
                Text {
                    id: correctionStatus
                    objectName: "correctionStatus"
                    Layout.row: 2
                    Layout.column: 0
                    Layout.preferredWidth: cocaPopup.buttonWidth
                    function getText() {
                        if (cocaPopup.safeGetCorrectionIsInProgress())
                            return cocaPopup.inProgressTranslatableText
                        if (cocaPopup.safeGetCorrectionIsActive())
                            return cocaPopup.activeTranslatableText
                        if (cocaPopup.safeGetCorrectionIsAvailableButNotActive())
                            return cocaPopup.notActiveTranslatableText
                        return cocaPopup.noneTranslatableText
                    }
                    text: getText()
                    textFormat: Text.PlainText
                    font.pixelSize: cocaPopup.subtitlePixelSize
                    font.bold: cocaPopup.safeGetCorrectionIsActive()
                    color: cocaPopup.statusColor(cocaPopup.safeGetCorrectionIsInProgress(),
                                                 cocaPopup.safeGetCorrectionIsActive())
                    horizontalAlignment: Text.AlignHCenter
                }
                Separator {
                    Layout.row: 3
                    Layout.column: 0
                }
                MenuButton {
                    id: performNewButton
                    objectName: "performNewButton"
                    Layout.row: 4
                    Layout.column: 0
                    text: qsTr("Perform New Correction...")
                    enabled: cocaPopup.buttonsEnabled
                    onClicked: {
                        if (correctionPopup.visible) {
                            correctionPopup.close()
                            return
                        }
                        // Right and bottom edges on the menu's.
                        correctionPopup.x = cocaPopup.x + (cocaPopup.width - correctionPopup.width)
                        correctionPopup.y = cocaPopup.y - (correctionPopup.height - cocaPopup.height)
                        correctionPopup.open()
                    }
                }
                Item {
                    Layout.row: 5
                    Layout.column: 0
                    Layout.preferredWidth: cocaPopup.buttonWidth
                    Layout.preferredHeight: 42

                    MenuButton {
                        id: clearCorrectionAllButton
                        objectName: "clearCorrectionAllButton"
                        anchors.fill: parent
                        text: qsTr("Clear Corrections (All)")
                        visible: !!cocaPopup.imageryViewModuleModel && cocaPopup.imageryViewModuleModel.effectivePresetNumber === -1
                        enabled: (cocaPopup.buttonsEnabled && !!cocaPopup.documentModel()
                                  && ((cocaPopup.documentModel().hasNucMask & cocaPopup.documentModel().availablePresets) !== 0
                                      || (cocaPopup.documentModel().hasBPMask & cocaPopup.documentModel().availablePresets) !== 0))
                                 || stillAnimatingCheckmark
                        function continueClearingAllCorr() {
                            disconnectHandlers()
                            const doc = cocaPopup.documentModel()
                            for (let k = 0; k < 8; ++k) {
                                // Read anew: each clear changes the masks.
                                if (((doc.hasNucMask | doc.hasBPMask) & (1 << k)) !== 0)
                                    doc.realtime.clearCorrection(k)
                            }
                            startCheckmarkAnimation()
                        }
                        function disconnectHandlers() {
                            cocaConfirmationDialog.accepted.disconnect(continueClearingAllCorr)
                            cocaConfirmationDialog.rejected.disconnect(disconnectHandlers)
                        }
                        onClicked: {
                            if (stillAnimatingCheckmark)
                                return
                            cocaConfirmationDialog.title = qsTr("Confirm")
                            cocaConfirmationDialog.text = qsTr("Are you sure you want to clear the corrections for all presets?")
                            cocaConfirmationDialog.confirmButtonText = qsTr("Clear")
                            cocaConfirmationDialog.denyButtonText = qsTr("Don't Clear")
                            cocaConfirmationDialog.accepted.connect(continueClearingAllCorr)
                            cocaConfirmationDialog.rejected.connect(disconnectHandlers)
                            cocaConfirmationDialog.open()
                        }
                    }
                    MenuButton {
                        id: clearCorrectionOnePresetButton
                        objectName: "clearCorrectionOnePresetButton"
                        anchors.fill: parent
                        text: qsTr("Clear Correction")
                        visible: !clearCorrectionAllButton.visible
                        readonly property int preset: cocaPopup.imageryViewModuleModel ? cocaPopup.imageryViewModuleModel.effectivePresetNumber : -1
                        // The preset asked about, taken when the question opens.
                        property int askedPreset: -1
                        enabled: (cocaPopup.buttonsEnabled && !!cocaPopup.documentModel() && preset >= 0 && preset <= 7
                                  && (((cocaPopup.documentModel().hasNucMask | cocaPopup.documentModel().hasBPMask) >> preset) & 1) === 1)
                                 || stillAnimatingCheckmark
                        function continueClearingOnePresetCorr() {
                            disconnectHandlers()
                            if (cocaPopup.presetStillSingle(askedPreset))
                                cocaPopup.documentModel().realtime.clearCorrection(askedPreset)
                            startCheckmarkAnimation()
                        }
                        function disconnectHandlers() {
                            cocaConfirmationDialog.accepted.disconnect(continueClearingOnePresetCorr)
                            cocaConfirmationDialog.rejected.disconnect(disconnectHandlers)
                        }
                        onClicked: {
                            if (stillAnimatingCheckmark)
                                return
                            askedPreset = preset
                            cocaConfirmationDialog.title = qsTr("Confirm")
                            cocaConfirmationDialog.text = qsTr("Are you sure you want to clear the correction for preset %1?").arg(preset)
                            cocaConfirmationDialog.confirmButtonText = qsTr("Clear")
                            cocaConfirmationDialog.denyButtonText = qsTr("Don't Clear")
                            cocaConfirmationDialog.accepted.connect(continueClearingOnePresetCorr)
                            cocaConfirmationDialog.rejected.connect(disconnectHandlers)
                            cocaConfirmationDialog.open()
                        }
                    }
                }
                MenuButton {
                    objectName: "editBadPixelsMenuButton"
                    Layout.row: 6
                    Layout.column: 0
                    text: qsTr("Edit Bad Pixels...")
                    enabled: cocaPopup.buttonsEnabled
                    onClicked: cocaPopup.editBadPixels()
                }
                Item {
                    Layout.row: 7
                    Layout.column: 0
                    Layout.preferredHeight: 20
                }
                MenuButton {
                    objectName: "importCorrectionButton"
                    Layout.row: 8
                    Layout.column: 0
                    text: cocaPopup.importCorrectionTranslatableText
                    enabled: cocaPopup.buttonsEnabled && cocaPopup.imageryViewModuleModel.effectivePresetNumber >= 0
                             && cocaPopup.imageryViewModuleModel.effectivePresetNumber <= 3
                    onClicked: importCorrectionFileDialog.openFor(cocaPopup.imageryViewModuleModel.effectivePresetNumber)
                }
                MenuButton {
                    objectName: "importCorrectionPackButton"
                    Layout.row: 9
                    Layout.column: 0
                    text: cocaPopup.importCorrectionPackTranslatableText
                    enabled: cocaPopup.buttonsEnabled
                    onClicked: importCorrectionPackFileDialog.open()
                }
                MenuButton {
                    objectName: "exportCorrectionButton"
                    Layout.row: 10
                    Layout.column: 0
                    text: cocaPopup.exportCorrectionTranslatableText
                    enabled: cocaPopup.buttonsEnabled && cocaPopup.imageryViewModuleModel.effectivePresetNumber >= 0
                             && cocaPopup.imageryViewModuleModel.effectivePresetNumber <= 3
                             && cocaPopup.presetHasUserNuc(cocaPopup.imageryViewModuleModel.effectivePresetNumber)
                    onClicked: exportCorrectionFileDialog.openFor(cocaPopup.imageryViewModuleModel.effectivePresetNumber)
                }
                MenuButton {
                    objectName: "exportCorrectionPackButton"
                    Layout.row: 11
                    Layout.column: 0
                    text: cocaPopup.exportCorrectionPackTranslatableText
                    enabled: cocaPopup.buttonsEnabled && !!cocaPopup.documentModel()
                             && (cocaPopup.documentModel().hasNucMask !== 0 || cocaPopup.documentModel().hasBPMask !== 0)
                    onClicked: exportCorrectionPackFileDialog.open()
                }

                // ---- User calibration (column 1) ----
                ColumnTitle {
                    objectName: "calibrationTitle"
                    Layout.row: 1
                    Layout.column: 1
                    text: qsTr("User Calibration")
                    color: "white"
                }
                Text {
                    objectName: "calibrationStatus"
                    Layout.row: 2
                    Layout.column: 1
                    Layout.preferredWidth: cocaPopup.buttonWidth
                    text: cocaPopup.safeGetCalibrationIsActive() ? cocaPopup.activeTranslatableText : cocaPopup.noneTranslatableText
                    textFormat: Text.PlainText
                    font.pixelSize: cocaPopup.subtitlePixelSize
                    font.bold: cocaPopup.safeGetCalibrationIsActive()
                    color: cocaPopup.statusColor(cocaPopup.safeGetCalibrationIsInProgress(),
                                                 cocaPopup.safeGetCalibrationIsActive())
                    horizontalAlignment: Text.AlignHCenter
                }
                Separator {
                    Layout.row: 3
                    Layout.column: 1
                }
                MenuButton {
                    id: newCalButton
                    objectName: "newCalButton"
                    Layout.row: 4
                    Layout.column: 1
                    text: qsTr("Perform New Calibration...")
                    enabled: cocaPopup.buttonsEnabled
                    function continueMakingNewCal() {
                        disconnectHandlers()
                        cocaPopup.close()
                        cocaPopup.newCal()
                    }
                    function disconnectHandlers() {
                        cocaConfirmationDialog.accepted.disconnect(continueMakingNewCal)
                        cocaConfirmationDialog.rejected.disconnect(disconnectHandlers)
                    }
                    onClicked: {
                        if (!cocaPopup.safeGetCalibrationIsActive()) {
                            continueMakingNewCal()
                            return
                        }
                        cocaConfirmationDialog.title = qsTr("Warning")
                        cocaConfirmationDialog.text = qsTr("This camera already has a User Calibration. Replace it?")
                        cocaConfirmationDialog.confirmButtonText = qsTr("Replace")
                        cocaConfirmationDialog.denyButtonText = qsTr("Don't Replace")
                        cocaConfirmationDialog.accepted.connect(continueMakingNewCal)
                        cocaConfirmationDialog.rejected.connect(disconnectHandlers)
                        cocaConfirmationDialog.open()
                    }
                }
                MenuButton {
                    objectName: "editCalButton"
                    Layout.row: 5
                    Layout.column: 1
                    text: qsTr("Edit Calibration")
                    enabled: cocaPopup.buttonsEnabled && cocaPopup.safeGetCalibrationIsActive()
                    onClicked: {
                        cocaPopup.editCal()
                        cocaPopup.close()
                    }
                }
                MenuButton {
                    id: clearCalButton
                    objectName: "clearCalButton"
                    Layout.row: 6
                    Layout.column: 1
                    text: qsTr("Clear Calibration")
                    enabled: (cocaPopup.buttonsEnabled && cocaPopup.safeGetCalibrationIsActive()) || stillAnimatingCheckmark
                    function continueClearingCal() {
                        disconnectHandlers()
                        cocaPopup.clearCal()
                        startCheckmarkAnimation()
                    }
                    function disconnectHandlers() {
                        cocaConfirmationDialog.accepted.disconnect(continueClearingCal)
                        cocaConfirmationDialog.rejected.disconnect(disconnectHandlers)
                    }
                    onClicked: {
                        if (stillAnimatingCheckmark)
                            return
                        if (!cocaPopup.safeGetCalibrationIsActive()) {
                            continueClearingCal()
                            return
                        }
                        cocaConfirmationDialog.title = qsTr("Confirm")
                        cocaConfirmationDialog.text = qsTr("Are you sure you want to clear this calibration?")
                        cocaConfirmationDialog.confirmButtonText = qsTr("Clear")
                        cocaConfirmationDialog.denyButtonText = qsTr("Don't Clear")
                        cocaConfirmationDialog.accepted.connect(continueClearingCal)
                        cocaConfirmationDialog.rejected.connect(disconnectHandlers)
                        cocaConfirmationDialog.open()
                    }
                }
                MenuButton {
                    objectName: "importCalibrationButton"
                    Layout.row: 8
                    Layout.column: 1
                    text: cocaPopup.importCalibrationTranslatableText
                    enabled: cocaPopup.buttonsEnabled
                    onClicked: importCalibrationFileDialog.open()
                }
                MenuButton {
                    objectName: "importCalibrationPackButton"
                    Layout.row: 9
                    Layout.column: 1
                    text: cocaPopup.importCalibrationPackTranslatableText
                    enabled: cocaPopup.buttonsEnabled
                    onClicked: importCalibrationPackFileDialog.open()
                }
                MenuButton {
                    objectName: "exportCalibrationButton"
                    Layout.row: 10
                    Layout.column: 1
                    text: cocaPopup.exportCalibrationTranslatableText
                    enabled: cocaPopup.buttonsEnabled && cocaPopup.safeGetCalibrationIsActive()
                    onClicked: exportCalibrationFileDialog.open()
                }
                MenuButton {
                    objectName: "exportCalibrationPackButton"
                    Layout.row: 11
                    Layout.column: 1
                    text: cocaPopup.exportCalibrationPackTranslatableText
                    enabled: cocaPopup.buttonsEnabled && cocaPopup.safeGetCalibrationIsActive()
                    onClicked: exportCalibrationPackFileDialog.open()
                }

                // The grid fills the content: what its rows leave goes
                // below them, so every row keeps its own height and place.
                Item {
                    Layout.row: 12
                    Layout.column: 0
                    Layout.columnSpan: 2
                    Layout.fillHeight: true
                }
            }

            InProgressOverlay {
                objectName: "correctionInProgressRectangle"
                visible: cocaPopup.safeGetCorrectionIsInProgress()
                text: qsTr("User Correction In Progress")
            }
            InProgressOverlay {
                objectName: "calibrationInProgressRectangle"
                visible: cocaPopup.safeGetCalibrationIsInProgress()
                text: qsTr("User Calibration In Progress")
            }

            // Made with the grid, the first time the menu opens.
        ImageryViewCorrectionPopup {
            id: correctionPopup
            objectName: "correctionPopup"
            parent: cocaPopup.parent
            imageryViewModuleModel: cocaPopup.imageryViewModuleModel
            onClosed: cocaPopup.close()
        }

        FileDialog {
            id: importCorrectionFileDialog
            objectName: "importCorrectionFileDialog"
            title: cocaPopup.importCorrectionTranslatableText
            selectExisting: true
            onePreset: true
            nameFilters: [cocaPopup.allCorrectionFilterTranslatableText, cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.loadCorrectionThen(preset, url,
                cocaPopup.answerThrough(cocaPopup.importFileCallback))
        }
        FileDialog {
            id: exportCorrectionFileDialog
            objectName: "exportCorrectionFileDialog"
            title: cocaPopup.exportCorrectionTranslatableText
            selectExisting: false
            onePreset: true
            nameFilters: [cocaPopup.xnucCorrFilterTranslatableText, cocaPopup.ytoolsCorrFilterTranslatableText,
                          cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.saveCorrectionThen(preset, url,
                cocaPopup.answerThrough(cocaPopup.exportFileCallback))
        }
        FileDialog {
            id: importCorrectionPackFileDialog
            objectName: "importCorrectionPackFileDialog"
            title: cocaPopup.importCorrectionPackTranslatableText
            selectExisting: true
            nameFilters: [cocaPopup.correctionPackFilterTranslatableText, cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.loadCorrectionPackThen(url,
                cocaPopup.answerThrough(cocaPopup.importPackCallback))
        }
        FileDialog {
            id: exportCorrectionPackFileDialog
            objectName: "exportCorrectionPackFileDialog"
            title: cocaPopup.exportCorrectionPackTranslatableText
            selectExisting: false
            nameFilters: [cocaPopup.correctionPackFilterTranslatableText, cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.saveCorrectionPackThen(url,
                cocaPopup.answerThrough(cocaPopup.exportPackCallback))
        }
        FileDialog {
            id: importCalibrationFileDialog
            objectName: "importCalibrationFileDialog"
            title: cocaPopup.importCalibrationTranslatableText
            selectExisting: true
            nameFilters: [cocaPopup.vemkFilesTranslatableText, cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.loadCalibrationThen(url,
                cocaPopup.answerThrough(cocaPopup.importCalFileCallback))
        }
        FileDialog {
            id: exportCalibrationFileDialog
            objectName: "exportCalibrationFileDialog"
            title: cocaPopup.exportCalibrationTranslatableText
            selectExisting: false
            nameFilters: [cocaPopup.vemkFilesTranslatableText, cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.saveCalibrationThen(url,
                cocaPopup.answerThrough(cocaPopup.exportCalFileCallback))
        }
        FileDialog {
            id: importCalibrationPackFileDialog
            objectName: "importCalibrationPackFileDialog"
            title: cocaPopup.importCalibrationPackTranslatableText
            selectExisting: true
            nameFilters: [cocaPopup.packFilesTranslatableText, cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.loadCalibrationPackThen(url,
                cocaPopup.answerThrough(cocaPopup.importCalPackCallback))
        }
        FileDialog {
            id: exportCalibrationPackFileDialog
            objectName: "exportCalibrationPackFileDialog"
            title: cocaPopup.exportCalibrationPackTranslatableText
            selectExisting: false
            nameFilters: [cocaPopup.packFilesTranslatableText, cocaPopup.allFilesFilterTxText]
            onChosen: (url) => cocaPopup.documentModel().realtime.saveCalibrationPackThen(url,
                cocaPopup.answerThrough(cocaPopup.exportCalPackCallback))
        }
        }
    }


    // ---- The eight file dialogs ----
    // The camera's answer comes later through the callback.

    // Opens in the last folder used; when accepted, moves it to the chosen
    // file's folder, hands the file on (chosen) and closes the menu. A
    // dialog that acts on one preset keeps the one shown when it opened and
    // does nothing if the view no longer shows it.
    component FileDialog: WidgetFileDialog {
        id: fileDialog
        property bool onePreset: false
        property int preset: -1
        signal chosen(string url)
        function openFor(shownPreset) {
            preset = shownPreset
            open()
        }
        folder: cocaPopup.backend ? cocaPopup.backend.lastDirectoryOpened : ""
        selectFolder: false
        selectMultiple: false
        selectedNameFilter: nameFilters.length > 0 ? nameFilters[0] : ""
        onAccepted: {
            const url = cocaPopup.acceptedUrl(fileDialog)
            if (url === "" || (onePreset && !cocaPopup.presetStillSingle(preset)))
                return
            chosen(url)
            cocaPopup.close()
        }
    }

    // The calibration editor's dialog of questions, named through its
    // module so that no dialog of the same name elsewhere can take its
    // place; centred in the window, not in the menu.
    Qorir.ConfirmationDialog {
        id: cocaConfirmationDialog
        objectName: "cocaConfirmationDialog"
        parent: cocaPopup.parent
    }
}
