import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The object parameters that enter the document's temperature calculation,
// overridden by the user: every row shows the document's object-parameters
// model (temperatures in the document's scale) and writes its value back
// when its editing finishes, the model passing it on to the worker. A field
// whose text is still the one shown writes nothing (leaving it by Tab
// changes nothing), and a switch the model did not follow shows the model
// again.
Popup {
    id: objectParametersPopup

    required property Backend backend
    required property DocumentModel documentModel

    readonly property var params: documentModel ? documentModel.objectParameters : null
    property int primaryLabelPixelSize: 12
    property string tempUnits: documentModel ? documentModel.tempUnits : ""

    topPadding: 2
    bottomPadding: 8
    leftPadding: 8
    rightPadding: 8
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    function fmt(value, decimals) {
        return backend ? backend.safeConvertFloatToLocaleString(value, decimals)
                       : LocaleUtil.safeConvertFloatToLocaleString(value, decimals)
    }
    // A kelvin value in the document's scale, "" while there is no scale.
    function temperatureText(kelvin) {
        if (!documentModel || tempUnits === "")
            return ""
        return fmt(documentModel.tempKtoDoc(kelvin), 2)
    }

    // A label of the first column.
    component RowLabel: Label {
        Layout.minimumWidth: 120
        Layout.rightMargin: 10
        font.pixelSize: objectParametersPopup.primaryLabelPixelSize
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    // A value field: shows `shownText`; an edit that finished on another
    // text hands its number (read in the user's locale) to `commit`.
    component ParamField: TextField {
        id: field

        property string shownText: ""
        property real lowest: 0
        property real highest: 1
        property int decimals: 3
        signal commit(real value)

        implicitWidth: 100
        selectByMouse: true
        hoverEnabled: true
        font.pixelSize: objectParametersPopup.primaryLabelPixelSize
        text: shownText
        validator: DoubleValidator { bottom: field.lowest; top: field.highest; decimals: field.decimals }
        onEditingFinished: {
            if (!objectParametersPopup.documentModel || !acceptableInput || text === shownText)
                return
            let value = NaN
            try {
                value = Number.fromLocaleString(Qt.locale(), text)
            } catch (error) {
                return
            }
            if (isFinite(value))
                commit(value)
        }
    }

    GridLayout {
        id: objectParametersGridLayout
        objectName: "objectParametersGridLayout"
        anchors.fill: parent
        columns: 2

        Label {
            objectName: "objectParametersPopupTitle"
            //: Popup title: the variables describing the environment of the scene that can be overridden.
            text: qsTr("Object Parameters")
            color: "white"
            font.pixelSize: 16
            verticalAlignment: Label.AlignVCenter
            Layout.columnSpan: 2
            Layout.preferredHeight: 26
            Layout.fillWidth: true
            background: Rectangle {
                width: parent.width
                height: 1
                anchors.bottom: parent.bottom
                color: ZyloColors.cameraBarBackgroundColor
                border.width: 0
            }
        }

        Switch {
            id: overrideSwitch
            objectName: "overrideSwitch"
            Layout.columnSpan: 2
            Layout.alignment: Qt.AlignVCenter
            //: The override switch that turns on the rest of the controls.
            text: qsTr("Override Camera/File")
            font.pixelSize: objectParametersPopup.primaryLabelPixelSize + 1
            checked: objectParametersPopup.params ? objectParametersPopup.params.override : false
            onToggled: {
                if (objectParametersPopup.params)
                    objectParametersPopup.params.override = checked
                checked = Qt.binding(() => objectParametersPopup.params ? objectParametersPopup.params.override
                                                                        : false)
            }
        }

        // 1. Emissivity.
        RowLabel {
            objectName: "emissivityLabel"
            //: The field takes a real number from 0 to 1.
            text: qsTr("Emissivity (0 to 1):")
            enabled: emissivityField.enabled
        }
        ParamField {
            id: emissivityField
            objectName: "emissivityField"
            Layout.preferredWidth: 100
            enabled: (objectParametersPopup.params?.override ?? false)
                     && objectParametersPopup.params.emissivityEditable
            shownText: objectParametersPopup.params
                       ? LocaleUtil.singleToFixedWithPrecisionRange(objectParametersPopup.params.emissivity, 2) : ""
            lowest: 0.0; highest: 1.0; decimals: 6
            onCommit: (value) => objectParametersPopup.params.emissivity = value
        }

        // 2. Reflected temperature.
        RowLabel {
            objectName: "reflectedTempLabel"
            //: %1 is the unit of temperature.
            text: qsTr("Reflected Temperature (%1):").arg(objectParametersPopup.tempUnits)
            enabled: reflectedTempField.enabled
        }
        ParamField {
            id: reflectedTempField
            objectName: "reflectedTempField"
            enabled: (objectParametersPopup.params?.override ?? false)
                     && objectParametersPopup.params.reflectedTempEditable
            shownText: objectParametersPopup.params
                       ? objectParametersPopup.temperatureText(objectParametersPopup.params.reflectedTemp) : ""
            lowest: -10000000; highest: 10000000; decimals: 3
            onCommit: (value) => objectParametersPopup.params.reflectedTemp
                                 = objectParametersPopup.documentModel.tempDocToK(value)
        }

        // 3. Distance: also editable for the spatial calibration alone.
        RowLabel {
            objectName: "distanceLabel"
            //: Label of an object parameter field.
            text: qsTr("Distance (m):")
            enabled: distanceField.enabled
        }
        ParamField {
            id: distanceField
            objectName: "distanceField"

            readonly property bool onlyForSpatialCalibration: objectParametersPopup.documentModel !== null
                && !(objectParametersPopup.params?.distanceEditable ?? true)
                && (objectParametersPopup.documentModel.fovModel?.valid ?? false)

            enabled: (objectParametersPopup.params?.override ?? false)
                     && (objectParametersPopup.params.distanceEditable
                         || (objectParametersPopup.documentModel.fovModel?.valid ?? false))
            shownText: objectParametersPopup.params ? objectParametersPopup.fmt(objectParametersPopup.params.distance, 5)
                                                    : ""
            lowest: 0; highest: 3e+38; decimals: 5
            onCommit: (value) => objectParametersPopup.params.distance = value
            ToolTip.visible: hovered && onlyForSpatialCalibration
            ToolTip.delay: 500
            //: Shown when the distance can be edited for spatial calibration but not for temperature calibration.
            ToolTip.text: qsTr("Applies to spatial calibration only")
        }

        // 4. Atmosphere temperature.
        RowLabel {
            objectName: "atmosphereTempLabel"
            //: Label of an object parameter field.
            text: qsTr("Atmosphere Temperature (%1):").arg(objectParametersPopup.tempUnits)
            enabled: atmosphereTempField.enabled
        }
        ParamField {
            id: atmosphereTempField
            objectName: "atmosphereTempField"
            enabled: (objectParametersPopup.params?.override ?? false)
                     && objectParametersPopup.params.atmosphereTempEditable
            shownText: objectParametersPopup.params
                       ? objectParametersPopup.temperatureText(objectParametersPopup.params.atmosphereTemp) : ""
            lowest: -10000000; highest: 10000000; decimals: 3
            onCommit: (value) => objectParametersPopup.params.atmosphereTemp
                                 = objectParametersPopup.documentModel.tempDocToK(value)
        }

        // 5. Relative humidity, a percentage.
        RowLabel {
            objectName: "relativeHumidityLabel"
            //: Label of an object parameter field.
            text: qsTr("Relative Humidity (%):")
            enabled: relativeHumidityField.enabled
        }
        ParamField {
            id: relativeHumidityField
            objectName: "relativeHumidityField"
            enabled: (objectParametersPopup.params?.override ?? false)
                     && objectParametersPopup.params.relativeHumidityEditable
            shownText: objectParametersPopup.params
                       ? objectParametersPopup.fmt(objectParametersPopup.params.relativeHumidity * 100.0, 1) : ""
            lowest: 0; highest: 100; decimals: 1
            onCommit: (value) => objectParametersPopup.params.relativeHumidity = value / 100.0
        }

        // 6. Atmospheric transmission: the switch is on while the user's own
        // transmission is used; the field shows the one in use.
        Switch {
            id: transmissionSwitch
            objectName: "transmissionSwitch"
            Layout.minimumWidth: 120
            Layout.rightMargin: 10
            font.pixelSize: objectParametersPopup.primaryLabelPixelSize
            //: The field takes a real number from 0 to 1.
            text: qsTr("Transmission (0 to 1):")
            enabled: (objectParametersPopup.params?.override ?? false)
                     && objectParametersPopup.params.autoAtmosphericTransmissionAvailable
            checked: objectParametersPopup.params ? !objectParametersPopup.params.autoAtmosphericTransmissionEnabled
                                                  : false
            onToggled: {
                if (objectParametersPopup.params)
                    objectParametersPopup.params.autoAtmosphericTransmissionEnabled = !checked
                checked = Qt.binding(() => objectParametersPopup.params
                                           ? !objectParametersPopup.params.autoAtmosphericTransmissionEnabled
                                           : false)
            }
        }
        ParamField {
            id: transmissionField
            objectName: "transmissionField"
            enabled: transmissionSwitch.checked && (objectParametersPopup.params?.override ?? false)
            shownText: objectParametersPopup.params
                       ? objectParametersPopup.fmt(objectParametersPopup.params.atmosphericTransmissionUsed, 3) : ""
            lowest: 0; highest: 1; decimals: 3
            onCommit: (value) => objectParametersPopup.params.atmosphericTransmission = value
        }

        // 7. External optics temperature.
        RowLabel {
            objectName: "externalOpticsTempLabel"
            //: %1 is the unit of temperature.
            text: qsTr("External Optics Temperature (%1)").arg(objectParametersPopup.tempUnits)
            enabled: externalOpticsTempField.enabled
        }
        ParamField {
            id: externalOpticsTempField
            objectName: "externalOpticsTempField"
            enabled: (objectParametersPopup.params?.override ?? false)
                     && objectParametersPopup.params.externalOpticsTempEditable
            shownText: objectParametersPopup.params
                       ? objectParametersPopup.temperatureText(objectParametersPopup.params.externalOpticsTemp) : ""
            lowest: -10000000; highest: 10000000; decimals: 3
            onCommit: (value) => objectParametersPopup.params.externalOpticsTemp
                                 = objectParametersPopup.documentModel.tempDocToK(value)
        }

        // 8. External optics transmission.
        RowLabel {
            objectName: "externalOpticsTransmissionLabel"
            //: Label of an object parameter field.
            text: qsTr("External Optics Transmission (0 to 1):")
            enabled: externalOpticsTransmissionField.enabled
        }
        ParamField {
            id: externalOpticsTransmissionField
            objectName: "externalOpticsTransmissionField"
            enabled: (objectParametersPopup.params?.override ?? false)
                     && objectParametersPopup.params.externalOpticsTransmissionEditable
            shownText: objectParametersPopup.params
                       ? objectParametersPopup.fmt(objectParametersPopup.params.externalOpticsTransmission, 3) : ""
            lowest: 0; highest: 1; decimals: 3
            onCommit: (value) => objectParametersPopup.params.externalOpticsTransmission = value
        }
    }
}
