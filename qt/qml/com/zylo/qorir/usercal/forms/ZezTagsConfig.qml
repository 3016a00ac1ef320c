import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// The "ZEZ Tags" tab: the calibration settings that have a tag of their own
// (each behind a switch), the tables of further tags of all presets and of
// each preset, and the import and export of tag files. A field writes only
// when its text differs from the value as shown, so tabbing through
// changes nothing.
Item {
    id: zezConfig

    property int designedWidth: 400
    property int designedHeight: 400
    required property UserCalibrationModel ucModel
    property bool clearTagsFirst: false
    property int fieldWidth: 128
    property int narrowFieldWidth: 70
    property int fovPrecision: 4
    property int generalPrecision: 2
    property int bandpassPrecision: 1
    readonly property string tpfactTag: "TPFACT"
    readonly property string sltrngTag: "SLTRNG"
    readonly property string ihfovTag: "IHFOV"
    readonly property string ivfovTag: "IVFOV"
    readonly property string sbploTag: "SBPLO"
    readonly property string sbpupTag: "SBPUP"
    property DoubleValidator generalValidator: DoubleValidator {
        decimals: 2
        notation: DoubleValidator.StandardNotation
    }
    property DoubleValidator fovValidator: DoubleValidator {
        decimals: 4
        bottom: 0.0001
        notation: DoubleValidator.StandardNotation
    }
    property DoubleValidator bandpassValidator: DoubleValidator {
        decimals: 1
        bottom: 0.01
        top: 20
        notation: DoubleValidator.StandardNotation
    }

    signal showMessage(string message, int interval)
    signal showMessageEx(string message, int interval, color color)

    width: designedWidth
    height: designedHeight

    function report(ok, okText, failedText) {
        if (ok)
            showMessage(okText, 2200)
        else
            showMessageEx(failedText, 5000, ZyloColors.zyloAccentRed)
    }

    function shown(value, decimals) {
        return LocaleUtil.safeConvertFloatToLocaleString(value, decimals)
    }

    function numberOf(field) {
        return Number.fromLocaleString(Qt.locale(), field.text)
    }

    // The field's number when it holds acceptable text other than the
    // shown value; undefined otherwise.
    function changedNumber(field, current, decimals) {
        if (!field.acceptableInput || field.text === shown(current, decimals))
            return undefined
        return numberOf(field)
    }

    function importChosen(url) {
        report(ucModel.importZezFile(PathUtil.localPathAndFileFromQmlPath(url), clearTagsFirst),
               UserCalShared.importOkTxText, UserCalShared.importFailedTxText)
    }

    function exportChosen(url) {
        report(ucModel.exportZezFile(PathUtil.localPathAndFileFromQmlPath(url)),
               UserCalShared.exportOkTxText, UserCalShared.exportFailedTxText)
    }

    function startImport(clearFirst) {
        clearTagsFirst = clearFirst
        importDialog.start()
    }

    function askRemoveAll() {
        removeAllConfirmation.open()
    }

    function openTagDialog(allPresets, preset, tagName, tagValue) {
        tagDialog.addToAllPresets = allPresets
        tagDialog.presetNumber = allPresets ? -1 : preset
        tagDialog.editTagName = tagName === undefined ? "" : tagName
        tagDialog.editTagValue = tagValue === undefined ? "" : tagValue
        tagDialog.open()
    }

    // The field-of-view calculator, from the calibration's document when it
    // has one; its results become the calibration's on acceptance.
    function startFovCalculation() {
        var calculator = ucModel.fovCalculatorModel
        if (ucModel.document) {
            calculator.configureWithDocModel(ucModel.document)
            calculator.calcDestination = FovCalculatorModel.OBX_USER_CAL_FOV
        } else {
            calculator.configureWithDocModel(null)
            calculator.calcDestination = FovCalculatorModel.VEMK_USER_CAL_FOV
        }
        if (!fovDialogComponent)
            fovDialogComponent = Qt.createComponent("../dialogs/CalcFovDialog.qml")
        if (fovDialogComponent.status !== Component.Ready) {
            showMessageEx(qsTr("The field of view calculator is not available."), 5000, ZyloColors.zyloAccentRed)
            return null
        }
        var dialog = fovDialogComponent.createObject(Overlay.overlay, {fovCalculatorModel: calculator})
        dialog.accepted.connect(function () { zezConfig.takeFovResults(calculator) })
        dialog.closed.connect(function () {
            if (zezConfig.fovDialog === dialog)
                zezConfig.fovDialog = null
            dialog.destroy()
        })
        fovDialog = dialog
        dialog.open()
        return dialog
    }
    property var fovDialogComponent: null
    // The open field-of-view dialog, made for one calculation.
    property var fovDialog: null

    function takeFovResults(calculator) {
        ucModel.fovHorz = calculator.resultingIhFov
        ucModel.fovVert = calculator.resultingIvFov
        // The fields show the model through their bindings; an assignment
        // here would cut them off from later changes (a revert, a load).
        fovHorzField.text = Qt.binding(function () { return zezConfig.shown(zezConfig.ucModel.fovHorz, zezConfig.fovPrecision) })
        fovVertField.text = Qt.binding(function () { return zezConfig.shown(zezConfig.ucModel.fovVert, zezConfig.fovPrecision) })
    }

    readonly property int indent: tpfactSwitch.indicator ? tpfactSwitch.indicator.width + 14 : 14

    Column {
        anchors.fill: parent

        RowLayout {
            id: header
            width: parent.width - 8
            height: 40
            spacing: 8
            Button {
                id: importButton
                objectName: "importButton"
                text: qsTr("Import")
                highlighted: importOptions.visible
                onClicked: importOptions.visible ? importOptions.close() : importOptions.open()
                ImportOptionsPopup {
                    id: importOptions
                    objectName: "importOptions"
                    y: importButton.height + 4
                    x: 0
                    onClearPressed: zezConfig.startImport(true)
                    onOverwritePressed: zezConfig.startImport(false)
                }
            }
            Button {
                objectName: "exportButton"
                text: qsTr("Export")
                onClicked: exportDialog.start()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "removeAllTagsButton"
                text: qsTr("Remove All Additional Tags")
                onClicked: zezConfig.askRemoveAll()
            }
        }
        Rectangle {
            width: parent.width
            height: 2
            color: ZyloColors.zyloSecondaryCoolGray
        }

        ScrollView {
            id: scroll
            width: parent.width
            height: parent.height - header.height - 2
            contentWidth: availableWidth
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            clip: true

            Column {
                width: scroll.availableWidth
                topPadding: 10
                spacing: 8

                Switch {
                    id: tpfactSwitch
                    objectName: "tpfactSwitch"
                    text: qsTr("Transmission Path Factor") + " (" + zezConfig.tpfactTag + ")"
                    font.pixelSize: 15
                    checked: zezConfig.ucModel.commonTPFactValid
                    onToggled: zezConfig.ucModel.commonTPFactValid = !zezConfig.ucModel.commonTPFactValid
                }
                TextField {
                    id: tpfactField
                    objectName: "tpfactField"
                    x: zezConfig.indent
                    width: zezConfig.narrowFieldWidth
                    enabled: zezConfig.ucModel.commonTPFactValid
                    validator: zezConfig.generalValidator
                    text: zezConfig.shown(zezConfig.ucModel.commonTPFact, zezConfig.generalPrecision)
                    onEditingFinished: {
                        var v = zezConfig.changedNumber(tpfactField, zezConfig.ucModel.commonTPFact, zezConfig.generalPrecision)
                        if (v !== undefined)
                            zezConfig.ucModel.commonTPFact = v
                    }
                }

                Switch {
                    id: slantSwitch
                    objectName: "slantRangeSwitch"
                    text: qsTr("Slant Range in meters") + " (" + zezConfig.sltrngTag + ")"
                    font.pixelSize: 15
                    checked: zezConfig.ucModel.slantRangeValid
                    onToggled: {
                        zezConfig.ucModel.slantRangeValid = checked
                        if (checked && slantField.acceptableInput)
                            zezConfig.ucModel.slantRange = zezConfig.numberOf(slantField)
                    }
                }
                TextField {
                    id: slantField
                    objectName: "slantRangeField"
                    x: zezConfig.indent
                    width: zezConfig.narrowFieldWidth
                    enabled: slantSwitch.checked
                    validator: zezConfig.generalValidator
                    text: zezConfig.shown(zezConfig.ucModel.slantRange, zezConfig.generalPrecision)
                    onEditingFinished: {
                        var v = zezConfig.changedNumber(slantField, zezConfig.ucModel.slantRange, zezConfig.generalPrecision)
                        if (v !== undefined)
                            zezConfig.ucModel.slantRange = v
                    }
                }

                Switch {
                    id: fovSwitch
                    objectName: "fovSwitch"
                    text: qsTr("Instantaneous Field Of View (microradians)")
                    font.pixelSize: 15
                    checked: zezConfig.ucModel.fovValid
                    onToggled: {
                        if (checked) {
                            zezConfig.ucModel.fovValid = true
                            if (fovHorzField.acceptableInput)
                                zezConfig.ucModel.fovHorz = zezConfig.numberOf(fovHorzField)
                            if (fovVertField.acceptableInput)
                                zezConfig.ucModel.fovVert = zezConfig.numberOf(fovVertField)
                        } else {
                            zezConfig.ucModel.fovValid = false
                        }
                    }
                }
                Button {
                    objectName: "calculateFovButton"
                    x: zezConfig.indent
                    text: qsTr("Calculate")
                    enabled: fovSwitch.checked
                    onClicked: zezConfig.startFovCalculation()
                }
                GridLayout {
                    x: zezConfig.indent
                    columns: 2
                    columnSpacing: 12
                    enabled: fovSwitch.checked
                    Label { text: qsTr("Horizontal") + " (" + zezConfig.ihfovTag + ")"; font.pixelSize: 15 }
                    TextField {
                        id: fovHorzField
                        objectName: "fovHorzField"
                        Layout.preferredWidth: 158
                        validator: zezConfig.fovValidator
                        text: zezConfig.shown(zezConfig.ucModel.fovHorz, zezConfig.fovPrecision)
                        onEditingFinished: {
                            var v = zezConfig.changedNumber(fovHorzField, zezConfig.ucModel.fovHorz, zezConfig.fovPrecision)
                            if (v !== undefined)
                                zezConfig.ucModel.fovHorz = v
                        }
                    }
                    Label { text: qsTr("Vertical") + " (" + zezConfig.ivfovTag + ")"; font.pixelSize: 15 }
                    TextField {
                        id: fovVertField
                        objectName: "fovVertField"
                        Layout.preferredWidth: 158
                        validator: zezConfig.fovValidator
                        text: zezConfig.shown(zezConfig.ucModel.fovVert, zezConfig.fovPrecision)
                        onEditingFinished: {
                            var v = zezConfig.changedNumber(fovVertField, zezConfig.ucModel.fovVert, zezConfig.fovPrecision)
                            if (v !== undefined)
                                zezConfig.ucModel.fovVert = v
                        }
                    }
                }

                Switch {
                    id: bandpassSwitch
                    objectName: "bandpassSwitch"
                    text: qsTr("Bandpass (microns)")
                    font.pixelSize: 15
                    checked: zezConfig.ucModel.bandpassOverride
                    onToggled: {
                        if (checked) {
                            zezConfig.ucModel.bandpassOverride = true
                            if (lowField.acceptableInput)
                                zezConfig.ucModel.bandpassOverrideLow = zezConfig.numberOf(lowField)
                            if (highField.acceptableInput)
                                zezConfig.ucModel.bandpassOverrideHigh = zezConfig.numberOf(highField)
                        } else {
                            zezConfig.ucModel.bandpassOverride = false
                        }
                    }
                }
                GridLayout {
                    x: zezConfig.indent
                    columns: 2
                    columnSpacing: 12
                    enabled: bandpassSwitch.checked
                    Label { text: qsTr("Lower Wavelength") + " (" + zezConfig.sbploTag + ")"; font.pixelSize: 15 }
                    TextField {
                        id: lowField
                        objectName: "bandpassLowField"
                        Layout.preferredWidth: zezConfig.narrowFieldWidth
                        validator: zezConfig.bandpassValidator
                        text: zezConfig.shown(zezConfig.ucModel.bandpassOverrideLow, zezConfig.bandpassPrecision)
                        onEditingFinished: {
                            var v = zezConfig.changedNumber(lowField, zezConfig.ucModel.bandpassOverrideLow, zezConfig.bandpassPrecision)
                            if (v !== undefined)
                                zezConfig.ucModel.bandpassOverrideLow = v
                        }
                    }
                    Label { text: qsTr("Upper Wavelength") + " (" + zezConfig.sbpupTag + ")"; font.pixelSize: 15 }
                    TextField {
                        id: highField
                        objectName: "bandpassHighField"
                        Layout.preferredWidth: zezConfig.narrowFieldWidth
                        validator: zezConfig.bandpassValidator
                        text: zezConfig.shown(zezConfig.ucModel.bandpassOverrideHigh, zezConfig.bandpassPrecision)
                        onEditingFinished: {
                            var v = zezConfig.changedNumber(highField, zezConfig.ucModel.bandpassOverrideHigh, zezConfig.bandpassPrecision)
                            if (v !== undefined)
                                zezConfig.ucModel.bandpassOverrideHigh = v
                        }
                    }
                }

                Item { width: 1; height: 12 }

                Column {
                    width: parent.width - 16
                    spacing: 20
                    AllPresetsTagsTable {
                        objectName: "allPresetsTags"
                        width: parent.width
                        ucModel: zezConfig.ucModel
                        onOpenAddTagDialogForAllPresets: zezConfig.openTagDialog(true, -1)
                        onOpenEditTagDialogForAllPresets: (tagName, tagValue) => zezConfig.openTagDialog(true, -1, tagName, tagValue)
                    }
                    Repeater {
                        objectName: "presetTagTables"
                        model: zezConfig.ucModel.pages
                        PresetTagsTable {
                            required property var item
                            width: parent.width
                            pageModel: item
                            onOpenAddTagDialogSpecificPreset: preset => zezConfig.openTagDialog(false, preset)
                            onOpenEditTagDialogSpecificPreset: (preset, tagName, tagValue) => zezConfig.openTagDialog(false, preset, tagName, tagValue)
                        }
                    }
                }
            }
        }
    }

    BridgeFileDialog {
        id: importDialog
        objectName: "importDialog"
        ucModel: zezConfig.ucModel
        title: qsTr("Import ZEZ File")
        selectExisting: true
        nameFilters: [UserCalShared.incFilesFilterTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onChosen: url => zezConfig.importChosen(url)
    }

    BridgeFileDialog {
        id: exportDialog
        objectName: "exportDialog"
        ucModel: zezConfig.ucModel
        title: qsTr("Export ZEZ File")
        selectExisting: false
        nameFilters: [UserCalShared.incFilesFilterTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onChosen: url => zezConfig.exportChosen(url)
    }

    Qorir.ConfirmationDialog {
        id: removeAllConfirmation
        objectName: "removeAllConfirmation"
        parent: Overlay.overlay
        title: qsTr("Confirm")
        text: qsTr("Are you sure you want to remove all additional ZEZ Tags?")
        confirmButtonText: qsTr("Remove All")
        denyButtonText: qsTr("Don't Remove")
        onAccepted: zezConfig.ucModel.removeAllAdditionalZezTags()
    }

    AddTagDialog {
        id: tagDialog
        objectName: "tagDialog"
        parent: Overlay.overlay
        ucModel: zezConfig.ucModel
    }
}
