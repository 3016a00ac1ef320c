import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui

// The inputs of a page's background correction: its type, where the
// reference comes from (values typed in, a recording, a calibration point)
// and the numbers each needs, with the measurement ROIs of the document
// when there is one. Nothing reaches the page before Save: the browse
// button only chooses the recording, and Save applies the correction and,
// when that fails, says so and stays open. The dialog lets go of the model
// when it closes, so that a later clearing of the calibration never meets
// a dialog holding a model that is gone.
Dialog {
    id: bgDialog

    property var pageModel: null
    readonly property var ucModel: pageModel ? pageModel.cal : null
    readonly property var docModel: ucModel ? ucModel.document : null
    property var bcModel: null
    property int lastRoiIndex: -1
    property bool applyFailed: false

    // Kept for hosts that listen to it; the dialog browses by itself, so
    // that choosing a file never applies anything.
    signal showBackgroundFileDialog(var model)

    readonly property int type: bcModel ? bcModel.type : UserCalibrationBackgroundCorrectionModel.Absolute
    readonly property int reference: bcModel ? bcModel.reference : UserCalibrationBackgroundCorrectionModel.NewValue
    readonly property bool absolute: type === UserCalibrationBackgroundCorrectionModel.Absolute
    readonly property bool newValue: reference === UserCalibrationBackgroundCorrectionModel.NewValue
    readonly property bool useFile: reference === UserCalibrationBackgroundCorrectionModel.UseFile
    readonly property bool existingPoint: reference === UserCalibrationBackgroundCorrectionModel.ExistingPoint

    readonly property bool roiShown: (newValue || existingPoint) && docModel !== null
    readonly property bool countsShown: newValue || existingPoint
    readonly property bool temperatureShown: absolute && (newValue || useFile)
    readonly property bool emissivityShown: newValue || (useFile && absolute)
    readonly property bool fileShown: useFile
    readonly property bool pointShown: existingPoint
    readonly property bool roiAverageShown: roiShown && docModel !== null && docModel.unit === DocumentModel.COUNTS
    readonly property bool hasFile: bcModel ? bcModel.fileUrl !== "" : false
    readonly property bool pointChosen: pointBox.currentIndex >= 0 && pageModel !== null
                                        && pointBox.currentIndex < pageModel.points.size

    readonly property bool canSave: {
        if (!bcModel)
            return false
        if (absolute) {
            if (newValue)
                return countsField.acceptableInput && temperatureField.acceptableInput && emissivityField.acceptableInput
            if (useFile)
                return hasFile && temperatureField.acceptableInput && emissivityField.acceptableInput
            return countsField.acceptableInput && pointChosen
        }
        if (newValue)
            return countsField.acceptableInput && emissivityField.acceptableInput
        if (useFile)
            return hasFile
        return countsField.acceptableInput && pointChosen
    }

    title: qsTr("Calculate Background Correction")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 920
    height: 520
    anchors.centerIn: parent
    padding: 14

    Overlay.modal: Rectangle { color: "#dd111111" }

    function shown(value, decimals) {
        return LocaleUtil.safeConvertFloatToLocaleString(value, decimals)
    }

    // The field's number when it holds acceptable text other than the shown
    // value; undefined otherwise.
    function changedNumber(field, current, decimals) {
        if (!field.acceptableInput || field.text === shown(current, decimals))
            return undefined
        return Number.fromLocaleString(Qt.locale(), field.text)
    }

    function roiMean() {
        var rois = ucModel ? ucModel.rois : null
        var roi = rois && roiBox.currentIndex >= 0 && roiBox.currentIndex < rois.size ? rois.at(roiBox.currentIndex) : null
        return roi ? roi.mean : NaN
    }

    function pointText(index) {
        var points = pageModel ? pageModel.points : null
        if (!points || index < 0 || index >= points.size)
            return UserCalShared.notAvailableTxText
        var point = points.at(index)
        return shown(point.row.temperature, 1) + "°C"
    }

    function pickPoint(index) {
        var points = pageModel ? pageModel.points : null
        if (bcModel && points && index >= 0 && index < points.size)
            bcModel.point = points.at(index)
    }

    // The browse button's choice: the recording to read, nothing more.
    function fileChosen(url) {
        if (!bcModel)
            return
        bcModel.fileUrl = ""
        bcModel.fileUrl = url
    }

    function save() {
        if (!bcModel || !bcModel.apply()) {
            applyFailed = true
            return false
        }
        accept()
        return true
    }

    onAboutToShow: {
        bcModel = pageModel ? pageModel.backgroundCorrection : null
        applyFailed = false
        var rois = ucModel ? ucModel.rois.size : 0
        roiBox.currentIndex = rois === 0 ? -1 : lastRoiIndex >= 0 && lastRoiIndex < rois ? lastRoiIndex : 0
        var points = pageModel ? pageModel.points.size : 0
        pointBox.currentIndex = points > 0 ? 0 : -1
        if (points > 0)
            pickPoint(0)
    }
    onClosed: bcModel = null

    component FieldLabel: Label {
        font.pixelSize: 14
        color: "white"
        Layout.preferredWidth: 230
    }

    contentItem: RowLayout {
        spacing: 20

        // Type and reference, each its own choice.
        ButtonGroup { id: typeGroup }
        ButtonGroup { id: referenceGroup }
        ColumnLayout {
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            Label { text: qsTr("Type"); font.bold: true; font.pixelSize: 15 }
            RadioButton {
                objectName: "absoluteRadio"
                ButtonGroup.group: typeGroup
                text: qsTr("Absolute")
                checked: bgDialog.absolute
                onToggled: if (checked) bgDialog.bcModel.type = UserCalibrationBackgroundCorrectionModel.Absolute
            }
            RadioButton {
                objectName: "contrastRadio"
                ButtonGroup.group: typeGroup
                text: qsTr("Contrast")
                checked: !bgDialog.absolute
                onToggled: if (checked) bgDialog.bcModel.type = UserCalibrationBackgroundCorrectionModel.Contrast
            }
            Item { Layout.preferredHeight: 10 }
            Label { text: qsTr("Reference"); font.bold: true; font.pixelSize: 15 }
            RadioButton {
                objectName: "newValueRadio"
                ButtonGroup.group: referenceGroup
                text: qsTr("Use Custom Values")
                checked: bgDialog.newValue
                onToggled: if (checked) bgDialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.NewValue
            }
            RadioButton {
                objectName: "useFileRadio"
                ButtonGroup.group: referenceGroup
                text: qsTr("Import from File")
                checked: bgDialog.useFile
                onToggled: if (checked) bgDialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.UseFile
            }
            RadioButton {
                objectName: "existingPointRadio"
                ButtonGroup.group: referenceGroup
                text: qsTr("Use a Calibration Point")
                checked: bgDialog.existingPoint
                onToggled: if (checked) bgDialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.ExistingPoint
            }
            Item { Layout.fillHeight: true }
            Rectangle { Layout.fillWidth: true; height: 1; color: ZyloColors.zyloSecondaryCoolGray }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("This correction will also modify Coefficient C0.")
            }
        }

        // The numbers of the chosen type and reference.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            RowLayout {
                objectName: "roiRow"
                visible: bgDialog.roiShown
                FieldLabel { text: qsTr("Measurement ROI:") }
                ComboBox {
                    id: roiBox
                    objectName: "roiBox"
                    Layout.preferredWidth: 220
                    enabled: bgDialog.roiAverageShown
                    model: bgDialog.ucModel ? bgDialog.ucModel.roiNames : []
                    onActivated: index => bgDialog.lastRoiIndex = index
                }
            }
            RowLayout {
                objectName: "roiAverageRow"
                visible: bgDialog.roiShown && bgDialog.roiAverageShown
                FieldLabel { text: qsTr("Average Counts in ROI:") }
                Label {
                    objectName: "roiAverage"
                    font.bold: true
                    text: bgDialog.roiAverageShown ? bgDialog.shown(bgDialog.roiMean(), 2) : ""
                }
            }
            RowLayout {
                objectName: "unitsNotice"
                visible: bgDialog.roiShown && !bgDialog.roiAverageShown
                Label {
                    Layout.preferredWidth: 330
                    wrapMode: Text.Wrap
                    color: ZyloColors.zyloAccentOrange
                    text: qsTr("To use ROIs, the source's units must be in Counts.")
                }
                Button {
                    objectName: "setCountsButton"
                    text: qsTr("Set Units to Counts")
                    onClicked: bgDialog.docModel.unit = DocumentModel.COUNTS
                }
            }

            RowLayout {
                objectName: "fileRow"
                visible: bgDialog.fileShown
                FieldLabel { text: qsTr("File:") }
                Label {
                    objectName: "fileName"
                    Layout.preferredWidth: 300
                    horizontalAlignment: bgDialog.hasFile ? Text.AlignLeft : Text.AlignHCenter
                    font.bold: !bgDialog.hasFile
                    elide: Text.ElideMiddle
                    text: bgDialog.hasFile ? PathUtil.fileNameFromFullPath(bgDialog.bcModel.fileUrl)
                                           : UserCalShared.notAvailableTxText
                }
                FaIconButton {
                    objectName: "browseButton"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 36
                    faIconText: "\uf115"
                    faIconPixelSize: 18
                    onClicked: fileDialog.start()
                }
            }

            RowLayout {
                objectName: "countsRow"
                visible: bgDialog.countsShown
                FieldLabel { text: qsTr("Average Counts:") }
                TextField {
                    id: countsField
                    objectName: "countsField"
                    Layout.preferredWidth: 140
                    validator: UserCalShared.bareDoubleValidator
                    text: bgDialog.bcModel ? bgDialog.shown(bgDialog.bcModel.counts, 2) : ""
                    onEditingFinished: {
                        var v = bgDialog.changedNumber(countsField, bgDialog.bcModel.counts, 2)
                        if (v !== undefined)
                            bgDialog.bcModel.counts = v
                    }
                }
                Button {
                    objectName: "copyCountsButton"
                    visible: bgDialog.docModel !== null
                    enabled: bgDialog.roiAverageShown
                    text: qsTr("Copy Counts from ROI")
                    onClicked: {
                        var mean = bgDialog.roiMean()
                        if (isFinite(mean))
                            bgDialog.bcModel.counts = mean
                    }
                }
            }

            RowLayout {
                objectName: "temperatureRow"
                visible: bgDialog.temperatureShown
                FieldLabel { text: qsTr("Average Temperature °C:") }
                TextField {
                    id: temperatureField
                    objectName: "temperatureField"
                    Layout.preferredWidth: 140
                    validator: UserCalShared.temperatureDblValidator
                    text: bgDialog.bcModel ? bgDialog.shown(bgDialog.bcModel.temperature, 1) : ""
                    onEditingFinished: {
                        var v = bgDialog.changedNumber(temperatureField, bgDialog.bcModel.temperature, 1)
                        if (v !== undefined)
                            bgDialog.bcModel.temperature = v
                    }
                }
            }

            RowLayout {
                objectName: "emissivityRow"
                visible: bgDialog.emissivityShown
                FieldLabel { text: qsTr("Emissivity:") }
                TextField {
                    id: emissivityField
                    objectName: "emissivityField"
                    Layout.preferredWidth: 140
                    validator: UserCalShared.emissivityDblValidator
                    text: bgDialog.bcModel ? bgDialog.shown(bgDialog.bcModel.emissivity, 2) : ""
                    onEditingFinished: {
                        var v = bgDialog.changedNumber(emissivityField, bgDialog.bcModel.emissivity, 2)
                        if (v !== undefined)
                            bgDialog.bcModel.emissivity = v
                    }
                }
            }

            RowLayout {
                objectName: "pointRow"
                visible: bgDialog.pointShown
                FieldLabel { text: qsTr("Calibration Point Temperature:") }
                ComboBox {
                    id: pointBox
                    objectName: "pointBox"
                    Layout.preferredWidth: 220
                    model: bgDialog.pageModel ? bgDialog.pageModel.points.size : 0
                    displayText: bgDialog.pointText(currentIndex)
                    delegate: ItemDelegate {
                        required property int index
                        width: pointBox.width
                        text: bgDialog.pointText(index)
                    }
                    onActivated: index => bgDialog.pickPoint(index)
                }
            }

            Item { Layout.fillHeight: true }
            Label {
                objectName: "applyFailedText"
                visible: bgDialog.applyFailed
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: ZyloColors.zyloAccentRed
                text: qsTr("The background correction could not be applied. Check the inputs and try again.")
            }
        }
    }

    footer: Rectangle {
        implicitHeight: 40
        color: "#22222b"
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Button {
                objectName: "saveButton"
                text: qsTr("Save")
                enabled: bgDialog.canSave
                onClicked: bgDialog.save()
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: bgDialog.reject()
            }
        }
    }

    BridgeFileDialog {
        id: fileDialog
        objectName: "fileDialog"
        ucModel: bgDialog.ucModel
        title: qsTr("Open Background Correction File")
        selectExisting: true
        nameFilters: [UserCalShared.imageryFilesTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onChosen: url => bgDialog.fileChosen(url)
    }
}
