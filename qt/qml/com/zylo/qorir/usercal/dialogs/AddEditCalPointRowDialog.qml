import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui

// Adds a calibration point row, or edits one or only its reflected
// radiance. It works on a detached row (a new one or a copy), so nothing
// reaches the calibration before Add or Save; then the row's emissivity and
// reflected radiance become the defaults of the next new row.
Dialog {
    id: rowDialog

    required property UserCalibrationModel ucModel
    property UserCalibrationRowModel row: null
    property UserCalibrationRowModel editRow: null
    property bool onlyEditRR: false
    property int lastRoiIndex: -1
    property var countsAcceptableInput: [true, true, true, true, true, true, true, true]

    readonly property var measurements: row ? row.measurements : null
    readonly property int numMeasurements: measurements ? measurements.size : 0
    readonly property var reflected: row ? row.reflectedRadiance : null
    readonly property int reflectedType: reflected ? reflected.type : UserCalibrationReflectedRadianceModel.None
    readonly property bool hasDocument: ucModel !== null && ucModel.document !== null
    readonly property bool inputAcceptable: {
        if (!row)
            return false
        var used = false
        for (var i = 0; i < numMeasurements; ++i) {
            var m = measurements.at(i)
            if (m.enabled && m.exists) {
                used = true
                if (!countsAcceptableInput[i])
                    return false
            }
        }
        if (!used || !temperatureField.acceptableInput)
            return false
        if (reflectedType === UserCalibrationReflectedRadianceModel.Constant)
            return constantField.acceptableInput
        if (reflectedType === UserCalibrationReflectedRadianceModel.Calculate)
            return ambientTemperatureField.acceptableInput && ambientEmissivityField.acceptableInput
        return true
    }

    title: editRow === null ? qsTr("Add Calibration Point")
           : onlyEditRR ? qsTr("Edit Reflected Radiance") : qsTr("Edit Calibration Point")
    width: onlyEditRR ? 410 : 880
    height: onlyEditRR ? 300 : numMeasurements <= 1 ? 380 : 200 + 46 * numMeasurements + (hasDocument ? 124 : 0)
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 16

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    function setCountsAcceptable(index, acceptable) {
        if (index < 0 || index >= countsAcceptableInput.length || countsAcceptableInput[index] === acceptable)
            return
        var flags = countsAcceptableInput.slice()
        flags[index] = acceptable
        countsAcceptableInput = flags
    }

    onAboutToShow: {
        if (!onlyEditRR && row)
            ucModel.startGrabbingDataForRow(row, editRow !== null)
        if (hasDocument) {
            var count = ucModel.roiNames.length
            ucModel.roiIndex = lastRoiIndex >= 0 && lastRoiIndex < count ? lastRoiIndex : 0
        }
    }

    onAccepted: {
        if (!onlyEditRR)
            ucModel.stopGrabbingData()
        if (editRow)
            editRow.assign(row)
        else
            ucModel.addRow(row)
        ucModel.defaultEmissivity = row.emissivity
        ucModel.defaultReflectedRadiance.assign(row.reflectedRadiance)
    }

    onRejected: {
        if (!onlyEditRR)
            ucModel.stopGrabbingData()
    }

    onClosed: {
        onlyEditRR = false
        editRow = null
    }

    contentItem: RowLayout {
        spacing: 24

        // Temperature, ROI and counts.
        ColumnLayout {
            visible: !rowDialog.onlyEditRR
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            spacing: 6

            Label { text: qsTr("Temperature °C:"); font.pixelSize: 13 }
            CalValueField {
                id: temperatureField
                objectName: "temperatureField"
                Layout.preferredWidth: 160
                value: rowDialog.row ? rowDialog.row.temperature : 0
                decimals: UserCalShared.temperaturePrecision
                validator: UserCalShared.temperatureDblValidator
                onValueEdited: v => rowDialog.row.temperature = v
            }

            ColumnLayout {
                visible: rowDialog.hasDocument
                spacing: 6
                Label { text: qsTr("Measurement ROI for Counts:"); font.pixelSize: 13 }
                ComboBox {
                    objectName: "roiBox"
                    Layout.preferredWidth: 240
                    model: rowDialog.ucModel ? rowDialog.ucModel.roiNames : []
                    currentIndex: rowDialog.ucModel ? rowDialog.ucModel.roiIndex : -1
                    onActivated: index => {
                        rowDialog.ucModel.roiIndex = index
                        rowDialog.lastRoiIndex = index
                    }
                }
                Switch {
                    objectName: "realTimeSwitch"
                    text: qsTr("Real-time update")
                    enabled: rowDialog.ucModel !== null && rowDialog.ucModel.roiIndex >= 0
                    checked: rowDialog.ucModel !== null && rowDialog.ucModel.dataIsBeingGrabbedForARow
                    onToggled: {
                        if (checked)
                            rowDialog.ucModel.startGrabbingDataForRow(rowDialog.row, rowDialog.editRow !== null)
                        else
                            rowDialog.ucModel.stopGrabbingData()
                    }
                }
            }

            Label {
                visible: rowDialog.numMeasurements > 0
                text: qsTr("Counts Correlated to Temperature:")
                font.pixelSize: 13
            }
            Repeater {
                objectName: "measurementLines"
                model: rowDialog.measurements
                RowLayout {
                    id: line
                    required property var item
                    required property int index
                    readonly property var measurement: item
                    objectName: "measurementLine" + index
                    spacing: 8
                    Layout.preferredHeight: 40
                    Switch {
                        objectName: "presetSwitch"
                        Layout.preferredWidth: 130
                        text: qsTr("Preset %1").arg(line.measurement.pageIndex)
                        checked: line.measurement.enabled
                        onToggled: {
                            line.measurement.enabled = checked
                            line.measurement.exists = checked
                        }
                    }
                    CalValueField {
                        objectName: "countsField"
                        Layout.preferredWidth: 160
                        enabled: line.measurement.enabled
                        value: line.measurement.value
                        decimals: UserCalShared.countsPrecision
                        valueAvailable: line.measurement.exists
                        unavailableText: UserCalShared.notAvailableTxText
                        validator: UserCalShared.bareDoubleValidator
                        onCleared: line.measurement.exists = false
                        onValueEdited: v => {
                            line.measurement.exists = true
                            line.measurement.value = v
                        }
                        onAcceptableInputChanged: rowDialog.setCountsAcceptable(line.index, acceptableInput)
                        Component.onCompleted: rowDialog.setCountsAcceptable(line.index, acceptableInput)
                    }
                    Text {
                        objectName: "grabbingGlyph"
                        visible: line.measurement.enabled && rowDialog.ucModel !== null
                                 && rowDialog.ucModel.dataIsBeingGrabbedForARow
                        text: "\uf0e7"
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 18
                        color: "yellow"
                        HoverHandler { id: glyphHover }
                        ToolTip.visible: glyphHover.hovered
                        ToolTip.text: qsTr("Counts are updated in real-time from the ROI")
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }

        // Emissivity and reflected radiance.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            spacing: 6

            Label { visible: !rowDialog.onlyEditRR; text: qsTr("Emissivity:"); font.pixelSize: 13 }
            CalValueField {
                objectName: "emissivityField"
                visible: !rowDialog.onlyEditRR
                Layout.preferredWidth: 160
                value: rowDialog.row ? rowDialog.row.emissivity : 0
                decimals: UserCalShared.emissivityPrecision
                validator: UserCalShared.emissivityDblValidator
                onValueEdited: v => rowDialog.row.emissivity = v
            }
            Label {
                text: rowDialog.onlyEditRR ? qsTr("Type:") : qsTr("Reflected Radiance:")
                font.pixelSize: 13
            }
            ComboBox {
                objectName: "reflectedTypeBox"
                Layout.preferredWidth: 200
                model: [qsTr("None"), qsTr("Constant"), qsTr("Calculated")]
                currentIndex: rowDialog.reflectedType
                onActivated: index => rowDialog.reflected.type = index
            }

            Label {
                visible: constantField.visible
                text: qsTr("Constant Value:")
                font.pixelSize: 13
            }
            CalValueField {
                id: constantField
                objectName: "constantField"
                visible: rowDialog.reflectedType === UserCalibrationReflectedRadianceModel.Constant
                Layout.preferredWidth: 200
                value: rowDialog.reflected ? rowDialog.reflected.constant : 0
                decimals: UserCalShared.radiancePrecision
                exponential: true
                validator: UserCalShared.radianceDblValidator
                onValueEdited: v => rowDialog.reflected.constant = v
            }

            GridLayout {
                visible: rowDialog.reflectedType === UserCalibrationReflectedRadianceModel.Calculate
                columns: 2
                rowSpacing: 6
                columnSpacing: 8
                Label { text: qsTr("Ambient Temperature (°C):"); font.pixelSize: 13 }
                CalValueField {
                    id: ambientTemperatureField
                    objectName: "ambientTemperatureField"
                    Layout.preferredWidth: 140
                    value: rowDialog.reflected ? rowDialog.reflected.temperature : 0
                    decimals: UserCalShared.temperaturePrecision
                    validator: UserCalShared.temperatureDblValidator
                    onValueEdited: v => rowDialog.reflected.temperature = v
                }
                Label { text: qsTr("Ambient Emissivity:"); font.pixelSize: 13 }
                // Two decimals, as the emissivity is entered: with fewer,
                // tabbing through would round 0.99 to 1.0.
                CalValueField {
                    id: ambientEmissivityField
                    objectName: "ambientEmissivityField"
                    Layout.preferredWidth: 140
                    value: rowDialog.reflected ? rowDialog.reflected.emissivity : 0
                    decimals: UserCalShared.emissivityPrecision
                    validator: UserCalShared.emissivityDblValidator
                    onValueEdited: v => rowDialog.reflected.emissivity = v
                }
                Label { text: qsTr("Result:"); font.pixelSize: 13 }
                Text {
                    objectName: "reflectedResult"
                    text: rowDialog.reflected
                          ? LocaleUtil.safeConvertFloatToLocaleExponentialString(rowDialog.reflected.radiance, UserCalShared.radiancePrecision)
                          : ""
                    color: "white"
                    font.pixelSize: 13
                }
            }
            Item { Layout.fillHeight: true }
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
                text: rowDialog.editRow ? qsTr("Save") : qsTr("Add")
                enabled: rowDialog.inputAcceptable
                onClicked: rowDialog.accept()
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: rowDialog.reject()
            }
        }
    }
}
