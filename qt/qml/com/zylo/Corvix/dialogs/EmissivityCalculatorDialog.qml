import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Finds the emissivity at which one ROI reads a temperature the user knows.
// The search runs on the document's worker; the dialog asks for it, shows
// the answer beside the values in use and hands a usable emissivity back
// through setRoiEmissivityProperties, which it emits before it closes.
Dialog {
    id: emissivityCalculatorDialog

    property GlobalRoiModel globalRoiModel: null
    property int primaryColumnWidth: 370
    property int innerColumnWidth: 350
    property int rowHeight: 36
    property int indicatorSize: 34
    property color textColor: "#FFFFFF"
    property color backgroundRectangleColor: "#222222"
    property string tempUnits: ""
    property string knownTemp: ""
    property double calculatedEmissivity: 0.00
    property double resultingTemp: 0.00
    property bool calculated: false
    property bool calculationValid: false

    // Raised at every showing, hiding and change of ROI: an answer asked
    // for under another number belongs to another opening or ROI and is
    // dropped, so that Use can never hand it to the wrong ROI.
    property int generation: 0

    signal setRoiEmissivityProperties(bool visible, bool useEmissivity, double emissivity)

    function getTitle() {
        //: Dialog title
        const t = qsTr("Emissivity Calculator")
        if (globalRoiModel && globalRoiModel.roiModel)
            return t + " - " + globalRoiModel.roiModel.name
        return t
    }
    function getTemperatureUnits() {
        if (globalRoiModel && globalRoiModel.documentModel)
            return "(" + globalRoiModel.documentModel.tempUnits + ")"
        //: Question mark indicating unknown temperature unit
        return qsTr("(?)")
    }
    function getDefaultKnownTemperature() {
        const d = globalRoiModel && globalRoiModel.documentModel ? globalRoiModel.documentModel.tempUnits : ""
        if (knownTemp === "" || tempUnits !== d) {
            if (tempUnits !== d) {
                tempUnits = d
                calculated = false
                calculationValid = false
            }
            switch (tempUnits) {
            case "\u00B0C": return 20
            case "\u00B0F": return 68
            case "K": return 294
            case "\u00B0R": return 528
            default: return 0
            }
        }
        return knownTemp
    }
    function calcEmissivityCallback(success, emissivity, temp) {
        if (success) {
            calculatedEmissivity = emissivity
            resultingTemp = temp
            calculationValid = !(emissivity >= 1.00 || emissivity < 0.005)
        } else {
            calculationValid = false
        }
        calculated = true
    }
    function getIconByStatus() {
        if (globalRoiModel && calculated)
            return calculationValid ? "\uf058" : "\uf071"
        return "\uf059"
    }
    function getColorByStatus() {
        if (globalRoiModel && calculated)
            return calculationValid ? "green" : "yellow"
        return "#cccccc"
    }
    function getCharacterFromComparison(a, b) {
        if (a > b)
            return ">"
        if (a < b)
            return "<"
        if (a === b)
            return "="
        return ""
    }
    function getNumberStringIfCalculated(value) {
        if (calculated)
            return Number(value).toLocaleString(Qt.locale(), 'f', 2)
        //: Result when the value has no meaning (not available)
        return qsTr("N/A")
    }
    function currentValueText(value) {
        return globalRoiModel && globalRoiModel.roiModel ? Number(value).toLocaleString(Qt.locale(), 'f', 2) : ""
    }
    // Asks the document's worker for the search. The answer may come at
    // once (no ROI) or later: nothing after the call depends on which.
    function calculate() {
        const g = globalRoiModel
        if (!g || !g.roiModel || !g.documentModel)
            return
        const x = App.numberFromLocaleText(knownTemp)
        // Beyond the single-precision range every trial would be equally far
        // off and the start value would come back as an answer.
        if (!isFinite(x) || Math.abs(x) > 3.4028234663852886e38) {
            console.debug("EmissivityCalculatorDialog: known temperature refused:", knownTemp)
            calcEmissivityCallback(false, 0, 0)
            return
        }
        const asked = generation
        g.documentModel.calculateEmissivityThen(g.roiModel, x, (success, emissivity, temp) => {
            if (asked !== emissivityCalculatorDialog.generation) {
                console.debug("EmissivityCalculatorDialog: an answer of an earlier opening dropped")
                return
            }
            emissivityCalculatorDialog.calcEmissivityCallback(success, emissivity, temp)
        })
    }

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: 800
    height: 400
    modal: true
    closePolicy: Dialog.NoAutoClose
    title: getTitle()
    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onGlobalRoiModelChanged: ++generation
    onAboutToShow: {
        ++generation
        knownTemp = getDefaultKnownTemperature()
        knownTempTextField.forceActiveFocus()
    }
    onAboutToHide: {
        ++generation
        calculated = false
        calculationValid = false
        calculatedEmissivity = 0
        resultingTemp = 0
    }

    contentItem: ColumnLayout {
        id: primaryColumnLayout
        Layout.fillHeight: true
        Layout.fillWidth: true

        RowLayout {
            id: calculatorRowLayout
            Layout.preferredWidth: 780
            Layout.preferredHeight: emissivityCalculatorDialog.rowHeight * 6
            Layout.alignment: Qt.AlignHCenter

            Rectangle {
                id: calculatorRectangleLayout
                objectName: "calculatorRectangleLayout"
                Layout.preferredWidth: emissivityCalculatorDialog.primaryColumnWidth
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignLeft
                color: emissivityCalculatorDialog.backgroundRectangleColor
                ColumnLayout {
                    id: calculatorInnerColumnLayout
                    width: emissivityCalculatorDialog.innerColumnWidth
                    height: emissivityCalculatorDialog.rowHeight * 6
                    anchors.centerIn: parent
                    spacing: 5
                    CalculatorRow {
                        ValueText { text: qsTr("Known Temperature") }
                        ValueText {
                            Layout.fillWidth: true
                            text: emissivityCalculatorDialog.getTemperatureUnits()
                        }
                        TextField {
                            id: knownTempTextField
                            objectName: "knownTempTextField"
                            Layout.alignment: Qt.AlignRight
                            Layout.preferredWidth: 110
                            font.pixelSize: 13
                            selectByMouse: true
                            text: emissivityCalculatorDialog.knownTemp
                            validator: DoubleValidator { locale: Qt.locale().name; decimals: 2 }
                            onEditingFinished: {
                                emissivityCalculatorDialog.knownTemp = text
                                if (acceptableInput)
                                    calculateButton.forceActiveFocus()
                            }
                            onActiveFocusChanged: {
                                if (activeFocus)
                                    selectAll()
                            }
                        }
                    }
                    CalculatorRow {
                        id: calcButtonRowLayout
                        Rectangle {
                            id: leftDividerRectangle
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: ZyloColors.zyloSecondaryCoolGray
                        }
                        Button {
                            id: calculateButton
                            objectName: "calculateButton"
                            //: Button that performs an emissivity calculation
                            text: qsTr("Calculate")
                            enabled: knownTempTextField.acceptableInput
                            onClicked: emissivityCalculatorDialog.calculate()
                        }
                        Rectangle {
                            id: rightDividerRectangle
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: ZyloColors.zyloSecondaryCoolGray
                        }
                    }
                    CalculatorRow {
                        StatusGlyph {
                            id: calcEmissivityIndicator
                            objectName: "calcEmissivityIndicator"
                        }
                        //: Label for the calculated emissivity
                        ValueText { text: qsTr("Calculated Emissivity") }
                        Item { Layout.fillWidth: true }
                        ValueText {
                            objectName: "calculatedEmissivityText"
                            text: emissivityCalculatorDialog.getNumberStringIfCalculated(emissivityCalculatorDialog.calculatedEmissivity)
                        }
                    }
                    CalculatorRow {
                        StatusGlyph {
                            id: resultTempStatusButton
                            objectName: "resultTempStatusButton"
                        }
                        //: Label for the resulting temperature when using the calculated emissivity
                        ValueText { text: qsTr("Resulting Temperature") }
                        ValueText {
                            Layout.fillWidth: true
                            text: emissivityCalculatorDialog.getTemperatureUnits()
                        }
                        ValueText {
                            objectName: "resultingTempText"
                            text: emissivityCalculatorDialog.getNumberStringIfCalculated(emissivityCalculatorDialog.resultingTemp)
                        }
                    }
                }
            }

            ColumnLayout {
                id: comparisonColumnLayout
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 5
                CalculatorRow {
                    ValueText {
                        objectName: "temperatureComparisonText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        topPadding: 13
                        text: {
                            const g = emissivityCalculatorDialog.globalRoiModel
                            if (!g || !g.roiModel)
                                return ""
                            const k = App.numberFromLocaleText(emissivityCalculatorDialog.knownTemp)
                            return isNaN(k) ? "" : emissivityCalculatorDialog.getCharacterFromComparison(k, g.roiModel.mean)
                        }
                    }
                }
                CalculatorRow {}
                CalculatorRow {
                    ValueText {
                        objectName: "emissivityComparisonText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        topPadding: 13
                        text: {
                            const g = emissivityCalculatorDialog.globalRoiModel
                            return g && g.roiModel ? emissivityCalculatorDialog.getCharacterFromComparison(
                                                         emissivityCalculatorDialog.calculatedEmissivity, g.roiModel.emissivity)
                                                   : ""
                        }
                    }
                }
                CalculatorRow {}
            }

            Rectangle {
                id: currentValuesRectangleLayout
                objectName: "currentValuesRectangleLayout"
                Layout.preferredWidth: emissivityCalculatorDialog.primaryColumnWidth
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignRight
                color: emissivityCalculatorDialog.backgroundRectangleColor
                ColumnLayout {
                    id: currentValuesInnerColumnLayout
                    width: emissivityCalculatorDialog.innerColumnWidth
                    height: emissivityCalculatorDialog.rowHeight * 6
                    anchors.centerIn: parent
                    spacing: 5
                    CalculatorRow {
                        ValueText {
                            objectName: "shownTemperatureText"
                            // A width of its own: a value that changes with
                            // every frame was left squeezed to nothing.
                            Layout.preferredWidth: 100
                            topPadding: 13
                            text: emissivityCalculatorDialog.currentValueText(emissivityCalculatorDialog.globalRoiModel?.roiModel?.mean ?? 0)
                        }
                        Item { Layout.fillWidth: true }
                        ValueText {
                            topPadding: 13
                            //: Label for the temperature as currently shown in the application
                            text: qsTr("Shown Temperature")
                        }
                        ValueText { topPadding: 13; text: emissivityCalculatorDialog.getTemperatureUnits() }
                    }
                    CalculatorRow {}
                    CalculatorRow {
                        ValueText {
                            objectName: "currentEmissivityText"
                            // A width of its own: a value that changes with
                            // every frame was left squeezed to nothing.
                            Layout.preferredWidth: 100
                            topPadding: 13
                            text: emissivityCalculatorDialog.currentValueText(emissivityCalculatorDialog.globalRoiModel?.roiModel?.emissivity ?? 0)
                        }
                        Item { Layout.fillWidth: true }
                        ValueText {
                            topPadding: 13
                            //: Label for the emissivity value that is already being used
                            text: qsTr("Current Emissivity")
                        }
                    }
                    CalculatorRow {}
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: emissivityCalculatorDialog.rowHeight * 2.5
            Layout.alignment: Qt.AlignCenter
            ColumnLayout {
                spacing: 5
                Layout.alignment: Qt.AlignCenter
                Text {
                    id: errorMessageText
                    objectName: "errorMessageText"
                    Layout.alignment: Qt.AlignCenter
                    color: "yellow"
                    visible: emissivityCalculatorDialog.calculated && !emissivityCalculatorDialog.calculationValid
                    //: Message notifying the user that the performed calculation is not correct
                    text: qsTr("Warning: Calculation Failed.")
                }
                Text {
                    id: errorMessageSubText
                    objectName: "errorMessageSubText"
                    Layout.alignment: Qt.AlignCenter
                    color: "yellow"
                    visible: emissivityCalculatorDialog.calculated && !emissivityCalculatorDialog.calculationValid
                    //: Message explaining why the performed calculation is not correct
                    text: qsTr("Resulting emissivity is outside the valid range of 0 to 1.")
                }
            }
        }
    }

    footer: DialogFooterRectangle {
        id: footerRectangle
        implicitWidth: parent ? parent.width : 0
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: useCalculationButton
                objectName: "useCalculationButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                //: Use the calculated value in the previous dialog
                text: qsTr("Use Calculated Emissivity")
                enabled: emissivityCalculatorDialog.calculationValid
                onClicked: {
                    const e = Math.round(emissivityCalculatorDialog.calculatedEmissivity * 100) / 100
                    emissivityCalculatorDialog.setRoiEmissivityProperties(true, true, e)
                    emissivityCalculatorDialog.accept()
                }
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.alignment: Qt.AlignRight
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                //: Do not use values and return to the previous dialog
                text: qsTr("Cancel")
                onClicked: {
                    emissivityCalculatorDialog.setRoiEmissivityProperties(false, undefined, undefined)
                    emissivityCalculatorDialog.reject()
                }
            }
        }
    }

    component CalculatorRow: RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: emissivityCalculatorDialog.rowHeight
        spacing: 5
    }
    component ValueText: Text {
        font.pixelSize: 13
        color: emissivityCalculatorDialog.textColor
    }
    component StatusGlyph: Item {
        Layout.preferredWidth: emissivityCalculatorDialog.indicatorSize
        Layout.preferredHeight: emissivityCalculatorDialog.indicatorSize
        Text {
            objectName: parent.objectName + "Glyph"
            anchors.fill: parent
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 28
            text: emissivityCalculatorDialog.getIconByStatus()
            color: emissivityCalculatorDialog.getColorByStatus()
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
