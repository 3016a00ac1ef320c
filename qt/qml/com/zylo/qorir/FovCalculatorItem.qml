import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui

// The field-of-view calculator: the method, the inputs that method takes
// and the resulting instantaneous field of view of one pixel. Inputs are
// written as they are finished; the model recalculates on every change.
Item {
    id: fovCalculatorItem

    property FovCalculatorModel calcModel: null

    implicitWidth: 440
    implicitHeight: 400

    // A result can be taken when the chosen method computed one now.
    function choicesValidToSave() {
        return calcModel !== null && calcModel.resultsAreSet
    }

    function resultText(value) {
        return calcModel && calcModel.resultsAreSet
               ? LocaleUtil.safeConvertFloatToLocaleString(value, 4) + " µrad" : UserCalShared.notAvailableTxText
    }

    component Input: CalValueField {
        Layout.preferredWidth: 140
        decimals: 4
        validator: DoubleValidator { bottom: 0; notation: DoubleValidator.StandardNotation }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        enabled: fovCalculatorItem.calcModel !== null

        Label { text: qsTr("Method:"); font.pixelSize: 13 }
        ComboBox {
            objectName: "methodBox"
            Layout.fillWidth: true
            model: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.methodStringList : []
            currentIndex: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.selectedMethodIndex : -1
            onActivated: index => fovCalculatorItem.calcModel.selectedMethodIndex = index
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.selectedMethodIndex : 0

            // From the lens's field of view.
            GridLayout {
                columns: 3
                columnSpacing: 8
                rowSpacing: 8
                Label { text: qsTr("Detector width (pixels):"); font.pixelSize: 13 }
                Input {
                    objectName: "fpaWidthField"
                    decimals: 0
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.fpaWidthInPixels : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.fpaWidthInPixels = Math.round(v)
                }
                Item { width: 1 }
                Label { text: qsTr("Horizontal field of view:"); font.pixelSize: 13 }
                Input {
                    objectName: "horizontalFovField"
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.horizontalFov : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.horizontalFov = v
                }
                ComboBox {
                    model: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.horizontalFovUnitStringList : []
                    currentIndex: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.selectedHorizontalFovUnitIndex : -1
                    onActivated: index => fovCalculatorItem.calcModel.selectedHorizontalFovUnitIndex = index
                }
            }

            // From the pixel pitch and the focal length.
            GridLayout {
                columns: 2
                columnSpacing: 8
                rowSpacing: 8
                Label { text: qsTr("Pixel pitch (µm):"); font.pixelSize: 13 }
                Input {
                    objectName: "pixelPitchField"
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.pixelPitchInMicrons : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.pixelPitchInMicrons = v
                }
                Label { text: qsTr("Focal length (mm):"); font.pixelSize: 13 }
                Input {
                    objectName: "focalLengthField"
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.focalLengthInMillimeters : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.focalLengthInMillimeters = v
                }
            }

            // Entered by hand.
            GridLayout {
                columns: 2
                columnSpacing: 8
                rowSpacing: 8
                Label { text: qsTr("Unit:"); font.pixelSize: 13 }
                ComboBox {
                    model: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.manualFovUnitStringList : []
                    currentIndex: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.selectedManualFovUnitIndex : -1
                    onActivated: index => fovCalculatorItem.calcModel.selectedManualFovUnitIndex = index
                }
                Label { text: qsTr("Horizontal IFOV:"); font.pixelSize: 13 }
                Input {
                    objectName: "manualIhFovField"
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.manualIhFov : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.manualIhFov = v
                }
                Label { text: qsTr("Vertical IFOV:"); font.pixelSize: 13 }
                Input {
                    objectName: "manualIvFovField"
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.manualIvFov : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.manualIvFov = v
                }
            }

            // Measured with a line ROI across an object of known size.
            GridLayout {
                columns: 3
                columnSpacing: 8
                rowSpacing: 8
                Label { text: qsTr("Line ROI:"); font.pixelSize: 13 }
                ComboBox {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    model: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.lineRoiStringList : []
                    currentIndex: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.selectedLineRoiIndex : -1
                    onActivated: index => fovCalculatorItem.calcModel.selectedLineRoiIndex = index
                }
                Label { text: qsTr("Distance to the object:"); font.pixelSize: 13 }
                Input {
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.measuredDistance : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.measuredDistance = v
                }
                ComboBox {
                    model: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.measureUnitStringList : []
                    currentIndex: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.selectedDistanceUnitIndex : -1
                    onActivated: index => fovCalculatorItem.calcModel.selectedDistanceUnitIndex = index
                }
                Label { text: qsTr("Length along the ROI:"); font.pixelSize: 13 }
                Input {
                    value: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.measuredLineRoiLength : 0
                    onValueEdited: v => fovCalculatorItem.calcModel.measuredLineRoiLength = v
                }
                ComboBox {
                    model: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.measureUnitStringList : []
                    currentIndex: fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.selectedLineRoiLengthUnitIndex : -1
                    onActivated: index => fovCalculatorItem.calcModel.selectedLineRoiLengthUnitIndex = index
                }
            }

            // Read from the camera.
            Label {
                text: qsTr("The field of view is read from the recording's camera data.")
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: ZyloColors.zyloSecondaryCoolGray }
        GridLayout {
            columns: 2
            columnSpacing: 8
            Label { text: qsTr("Horizontal IFOV:"); font.pixelSize: 13; font.bold: true }
            Label {
                objectName: "resultIh"
                text: fovCalculatorItem.resultText(fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.resultingIhFov : 0)
                font.pixelSize: 13
            }
            Label { text: qsTr("Vertical IFOV:"); font.pixelSize: 13; font.bold: true }
            Label {
                objectName: "resultIv"
                text: fovCalculatorItem.resultText(fovCalculatorItem.calcModel ? fovCalculatorItem.calcModel.resultingIvFov : 0)
                font.pixelSize: 13
            }
        }
    }
}
