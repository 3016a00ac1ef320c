import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui
import "RowGroups.js" as RowGroups

// The Precision panel: the digits after the decimal separator of every
// displayed value per unit family (temperature, radiance, counts) in a grid
// of fields, then the representation and digits of every measurement
// function unit. The fields edit the settings model's precision models at
// once; the dialog's Save commits them and its Cancel reverts them; Reset
// writes the store at once after a confirmation.
//
// A field shows its value bounded to the 0 to 4 it can take (a hand-edited
// store may hold up to 16) until the user edits it; typed text the
// validator does not take never reaches the model and keeps its red frame
// until the dialog closes or cancels, when every field (and every digits
// field of the function list) shows its model value again (resync).
AppSettingsPanel {
    id: precisionSettingsScrollView
    objectName: "precisionSettingsScrollView"
    fullEditionIndex: 6
    playerEditionIndex: 5
    topMargin: 12

    readonly property AppSettingsModel model: dialog.model
    property alias precisionColumnLayout: precisionColumnLayout
    property alias functionPrecisionListView: functionPrecisionListView
    property alias precisionGridRepeater: gridRows

    // Every field shows its model's value again (each opening, Cancel).
    signal resync()

    // The 33 fields Save depends on each hold what they can take.
    function allPrecisionTextFieldsValidate() {
        if (gridRows.count !== precisionRows.length)
            return true
        for (let i = 0; i < gridRows.count; ++i) {
            const row = gridRows.itemAt(i)
            if (row && precisionRows[i].validated && !row.acceptable)
                return false
        }
        return true
    }

    // The grid's rows: the model property and the field ids' stem, the
    // kind (general, section, band or plain), the cells without a value in
    // a unit family, the radiance field's exponential asterisk, and whether
    // Save checks the row's fields.
    readonly property var precisionRows: [
        { label: qsTr("General"), kind: "general", property: "precisionBase", stem: "base", asterisk: true, validated: true },
        { label: qsTr("Imagery View Module"), kind: "section" },
        { label: qsTr("General"), kind: "band", property: "imgViewGeneral", stem: "imgViewGeneral", asterisk: true, temperatureInset: 2 },
        { label: qsTr("Color Bar"), kind: "plain", property: "imgViewColorBar", stem: "imgViewColorBar", asterisk: true,
          radianceName: "imgViewColorBarTextField" },
        { label: qsTr("ROI On Image Statistic"), kind: "band", property: "imgViewRoiOnImageStat", stem: "imgViewRoiOnImageStat", asterisk: true },
        { label: qsTr("Statistics Module"), kind: "section" },
        { label: qsTr("Mean"), kind: "band", property: "statsMean", stem: "mean", asterisk: true, validated: true },
        { label: qsTr("Sum"), kind: "plain", property: "statsSum", stem: "sum", temperatureNa: true, radianceNa: true },
        { label: qsTr("Intensity"), kind: "band", property: "statsIntensity", stem: "intensity", asterisk: true,
          temperatureNa: true, countsNa: true },
        { label: qsTr("Standard Deviation"), kind: "plain", property: "statsStdDev", stem: "stdDev", asterisk: true, validated: true },
        { label: qsTr("Minimum"), kind: "band", property: "statsMinimum", stem: "min", asterisk: true, validated: true },
        { label: qsTr("Maximum"), kind: "plain", property: "statsMaximum", stem: "max", asterisk: true, validated: true },
        { label: qsTr("Center"), kind: "band", property: "statsCenter", stem: "center", asterisk: true, validated: true },
        { label: qsTr("Pixel Area"), kind: "plain", property: "statsPixelArea", stem: "pixelArea", validated: true },
        { label: qsTr("Area"), kind: "band", property: "statsArea", stem: "area", validated: true },
        { label: qsTr("Length"), kind: "plain", property: "statsLength", stem: "length", validated: true },
        { label: qsTr("Emissivity"), kind: "band", property: "statsEmissivity", stem: "emissivity", validated: true },
        { label: qsTr("Distance"), kind: "plain", property: "statsDistance", stem: "distance", validated: true }
    ]

    // A "N/A" cell: on the dark rounded ground, lined up with the fields
    // of its column.
    component NotAvailableLabel: Label {
        text: precisionSettingsScrollView.dialog.notAvailableTranslatableText
        color: ZyloColors.zyloAccentCoolGray
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        background: Rectangle {
            color: "#22222b"
            border.width: 0
            radius: 4
        }
    }

    // What a field shows: its model value bounded to what it can take.
    function shownValue(precisionModel, name) {
        if (!precisionModel)
            return ""
        return String(Math.max(0, Math.min(4, Number(precisionModel[name]))))
    }

    // One data cell of the grid: a field of the row's kind over one unit
    // family's property, or "N/A".
    component PrecisionCell: Item {
        id: cell
        property QtObject precisionModel: null
        property string propertyName: ""
        property string fieldName: ""
        property bool highlighted: false
        property bool notAvailable: false
        property bool asterisk: false
        property int inset: 3
        // The dialog's group of rows with which the field is made.
        property int madeWith: RowGroups.madeAt.precisionGridFirstHalf
        readonly property var field: notAvailable ? null : fieldLoader.item
        readonly property bool acceptable: !field || field.acceptableInput

        function bind(f) {
            f.text = Qt.binding(() => precisionSettingsScrollView.shownValue(cell.precisionModel, cell.propertyName))
        }
        function take(f) {
            if (f.acceptableInput && cell.precisionModel)
                cell.precisionModel[cell.propertyName] = parseInt(f.text, 10)
        }

        Layout.preferredWidth: precisionColumnLayout.dataHighlightedCellWidth
        Layout.preferredHeight: precisionColumnLayout.normalFitWrappableHeight

        PrecisionHighlightedRectangle {
            anchors.fill: parent
            visible: cell.highlighted
        }
        Loader {
            id: fieldLoader
            anchors.fill: parent
            active: !cell.notAvailable && precisionSettingsScrollView.dialog.rowsMade >= cell.madeWith
            sourceComponent: cell.highlighted ? highlightedField : plainField
        }
        Component {
            id: highlightedField
            PrecisionHighlightedTextField {
                id: highlightedPrecisionField
                objectName: cell.fieldName
                anchors.margins: cell.inset
                showAsteriskIndicator: cell.asterisk
                Component.onCompleted: cell.bind(highlightedPrecisionField)
                onEditingFinished: cell.take(highlightedPrecisionField)
                Connections {
                    target: precisionSettingsScrollView
                    function onResync() { cell.bind(highlightedPrecisionField) }
                }
            }
        }
        Component {
            id: plainField
            RowLayout {
                spacing: 0
                readonly property alias acceptableInput: precisionField.acceptableInput
                readonly property alias fieldItem: precisionField
                PrecisionTextField {
                    id: precisionField
                    objectName: cell.fieldName
                    Layout.preferredWidth: precisionColumnLayout.textFieldWidth
                    Layout.preferredHeight: precisionColumnLayout.textFieldHeight
                    showAsteriskIndicator: cell.asterisk
                    Component.onCompleted: cell.bind(precisionField)
                    onEditingFinished: cell.take(precisionField)
                    Connections {
                        target: precisionSettingsScrollView
                        function onResync() { cell.bind(precisionField) }
                    }
                }
            }
        }
        // The plain row's N/A sits in the field's place, the band's is
        // centred on the grey.
        NotAvailableLabel {
            visible: cell.notAvailable
            anchors.centerIn: parent
            width: cell.highlighted ? precisionColumnLayout.textFieldWidth - 2 : precisionColumnLayout.textFieldWidth
            height: cell.highlighted ? precisionColumnLayout.normalFitWrappableHeight - 4
                                     : precisionColumnLayout.textFieldHeight
        }
    }

    // The column is clipped. Its clip window is as wide as the column and
    // taller than it, in whole steps of 4096 pixels: nothing in the column
    // draws below its last row, so the picture is the same, and a filter
    // keystroke, which changes the list's and so the column's height, leaves
    // the clip where it was (a clip that changes makes the renderer update
    // and repaint everything under it, the grid included).
    Item {
        Layout.preferredWidth: precisionColumnLayout.width
        Layout.preferredHeight: precisionColumnLayout.implicitHeight
        Item {
            objectName: "precisionColumnClip"
            width: precisionColumnLayout.width
            height: (Math.floor(precisionColumnLayout.height / 4096) + 1) * 4096
            clip: true

            ColumnLayout {
                id: precisionColumnLayout
                objectName: "precisionColumnLayout"
                width: precisionSettingsScrollView.width - 24
                spacing: 5

                readonly property int interiorWidth: width - 20
                readonly property int quarterWidth: interiorWidth / 4
                readonly property int threeQuartersWidth: interiorWidth * 3 / 4
                readonly property int textFieldWidth: quarterWidth - 6
                readonly property int indentLeftMargin: 20
                readonly property int labelHighlightedCellWidth: quarterWidth + 20
                readonly property int dataHighlightedCellWidth: quarterWidth
                readonly property int normalFitWrappableHeight: 38
                readonly property int textFieldHeight: 32
                readonly property int thickHeight: 88

                GridLayout {
                    Layout.preferredWidth: precisionColumnLayout.width
                    rows: 2
                    columns: 2
                    rowSpacing: 0
                    Label {
                        Layout.row: 0
                        Layout.column: 0
                        text: qsTr("Decimal Places")
                        font.pixelSize: 17
                    }
                    Button {
                        id: resetPrecisionButton
                        objectName: "resetPrecisionButton"
                        Layout.row: 0
                        Layout.column: 1
                        Layout.alignment: Qt.AlignRight
                        Layout.bottomMargin: 4
                        leftPadding: 10
                        rightPadding: 10
                        text: qsTr("Reset")
                        onClicked: {
                            const dialog = precisionSettingsScrollView.dialog
                            const model = dialog.model
                            if (!dialog.appWindow || !model)
                                return
                            dialog.appWindow.showConfirmationDialog({
                                title: qsTr("Confirm"),
                                text: qsTr("Reset all precision values to their defaults? This cannot be undone by canceling out of the Application Settings dialog. "),
                                confirmButtonText: qsTr("Reset"),
                                denyButtonText: qsTr("Don't Reset")
                            }).then(() => {
                                model.resetAllPrecisionToFactoryDefaults()
                                precisionSettingsScrollView.resync()
                            }, () => {})
                        }
                    }
                    Rectangle {
                        Layout.row: 1
                        Layout.column: 0
                        Layout.columnSpan: 2
                        Layout.preferredWidth: precisionColumnLayout.width
                        Layout.preferredHeight: 3
                        color: "#444444"
                    }
                }
                Label {
                    Layout.alignment: Qt.AlignCenter
                    Layout.preferredWidth: precisionColumnLayout.width
                    Layout.topMargin: 4
                    Layout.bottomMargin: 16
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("This application supports up to 4 digits of precision after the decimal.")
                }

                // The column headers and the rule under them.
                ColumnLayout {
                    objectName: "precisionGrid"
                    Layout.preferredWidth: precisionColumnLayout.width - 20
                    Layout.topMargin: 8
                    spacing: 0

                    RowLayout {
                        spacing: 0
                        Item {
                            Layout.preferredWidth: precisionColumnLayout.labelHighlightedCellWidth
                            Layout.preferredHeight: precisionColumnLayout.thickHeight
                        }
                        Repeater {
                            model: [[qsTr("Temperature"), qsTr("Fixed Notation")],
                                    [qsTr("Radiance"), qsTr("Fixed and Exponential(*) Notations")],
                                    [qsTr("Counts"), qsTr("Fixed Notation")]]
                            delegate: ColumnLayout {
                                required property var modelData
                                Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                                Layout.preferredWidth: precisionColumnLayout.quarterWidth
                                Layout.preferredHeight: precisionColumnLayout.thickHeight
                                spacing: 3
                                Label {
                                    Layout.preferredWidth: precisionColumnLayout.quarterWidth
                                    Layout.preferredHeight: precisionColumnLayout.thickHeight / 3
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.bold: true
                                    text: modelData[0]
                                }
                                Label {
                                    Layout.preferredWidth: precisionColumnLayout.quarterWidth
                                    Layout.preferredHeight: precisionColumnLayout.thickHeight * 2 / 3 - 3
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignTop
                                    wrapMode: Text.WordWrap
                                    fontSizeMode: Text.Fit
                                    font.pixelSize: 12
                                    text: modelData[1]
                                }
                            }
                        }
                    }
                    Rectangle {
                        Layout.leftMargin: precisionColumnLayout.labelHighlightedCellWidth
                        Layout.preferredWidth: precisionColumnLayout.threeQuartersWidth
                        Layout.preferredHeight: 1
                        color: ZyloColors.zyloAccentCoolGray
                    }

                    Repeater {
                        id: gridRows
                        model: precisionSettingsScrollView.dialog.rowsMade >= RowGroups.madeAt.precisionGridFirstHalf
                               ? precisionSettingsScrollView.precisionRows : []
                        delegate: RowLayout {
                            id: gridRow
                            required property var modelData
                            required property int index
                            readonly property string kind: modelData.kind
                            readonly property bool highlighted: kind === "band"
                            readonly property int fieldsMadeWith: index < precisionSettingsScrollView.precisionRows.length / 2
                                                       ? RowGroups.madeAt.precisionGridFirstHalf
                                                       : RowGroups.madeAt.precisionGridSecondHalf
                            readonly property bool acceptable: kind === "section"
                                                               || (temperatureCell.acceptable && radianceCell.acceptable
                                                                   && countsCell.acceptable)
                            objectName: "precisionRow_" + (modelData.stem || index)
                            spacing: 0
                            Layout.topMargin: kind === "general" || kind === "section" ? 10 : 0
                            Layout.bottomMargin: kind === "section" ? 10 : 0

                            Label {
                                visible: gridRow.kind !== "band"
                                Layout.preferredWidth: gridRow.kind === "section" ? precisionColumnLayout.threeQuartersWidth
                                                                                  : precisionColumnLayout.labelHighlightedCellWidth
                                Layout.preferredHeight: gridRow.kind === "section" ? implicitHeight
                                                                                   : precisionColumnLayout.normalFitWrappableHeight
                                leftPadding: gridRow.kind === "plain" ? precisionColumnLayout.indentLeftMargin : 0
                                verticalAlignment: Text.AlignVCenter
                                font.bold: gridRow.kind !== "plain"
                                text: gridRow.modelData.label
                            }
                            PrecisionHighlightedLabel {
                                visible: gridRow.highlighted
                                Layout.preferredWidth: precisionColumnLayout.labelHighlightedCellWidth
                                text: gridRow.modelData.label
                            }
                            PrecisionCell {
                                id: temperatureCell
                                visible: gridRow.kind !== "section"
                                madeWith: gridRow.fieldsMadeWith
                                highlighted: gridRow.highlighted
                                precisionModel: precisionSettingsScrollView.model ? precisionSettingsScrollView.model.temperaturePrecisionModel : null
                                propertyName: gridRow.modelData.property || ""
                                fieldName: (gridRow.modelData.stem || "") + "TemperatureTextField"
                                notAvailable: gridRow.kind === "section" || gridRow.modelData.temperatureNa === true
                                inset: gridRow.modelData.temperatureInset || 3
                            }
                            PrecisionCell {
                                id: radianceCell
                                visible: gridRow.kind !== "section"
                                madeWith: gridRow.fieldsMadeWith
                                highlighted: gridRow.highlighted
                                precisionModel: precisionSettingsScrollView.model ? precisionSettingsScrollView.model.radiancePrecisionModel : null
                                propertyName: gridRow.modelData.property || ""
                                fieldName: gridRow.modelData.radianceName || ((gridRow.modelData.stem || "") + "RadianceTextField")
                                notAvailable: gridRow.kind === "section" || gridRow.modelData.radianceNa === true
                                asterisk: gridRow.modelData.asterisk === true
                            }
                            PrecisionCell {
                                id: countsCell
                                visible: gridRow.kind !== "section"
                                madeWith: gridRow.fieldsMadeWith
                                highlighted: gridRow.highlighted
                                precisionModel: precisionSettingsScrollView.model ? precisionSettingsScrollView.model.countsAndColorsPrecisionModel : null
                                propertyName: gridRow.modelData.property || ""
                                fieldName: (gridRow.modelData.stem || "") + "CountsTextField"
                                notAvailable: gridRow.kind === "section" || gridRow.modelData.countsNa === true
                            }
                        }
                    }
                }

                // ---- The measurement functions' units --------------------------
                Label {
                    Layout.preferredWidth: precisionColumnLayout.quarterWidth * 3
                    Layout.topMargin: 14
                    font.bold: true
                    text: qsTr("Measurement Functions Module")
                }
                Label {
                    Layout.preferredWidth: precisionColumnLayout.quarterWidth * 3
                    Layout.topMargin: 8
                    Layout.bottomMargin: 4
                    wrapMode: Text.WordWrap
                    text: qsTr("For each unit, you may choose a representation and a precision, if applicable.")
                }
                Rectangle {
                    id: filterRectangle
                    objectName: "filterRectangle"
                    readonly property int exteriorHeight: 38
                    readonly property int interiorHeight: 32
                    readonly property int interiorMargins: (exteriorHeight - interiorHeight) / 2
                    readonly property var functions: precisionSettingsScrollView.model ? precisionSettingsScrollView.model.functionPrecisionModel
                                                                                       : null
                    Layout.preferredWidth: precisionColumnLayout.width
                    Layout.preferredHeight: exteriorHeight
                    color: Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.2)
                    border.width: 0
                    radius: 4
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: filterRectangle.interiorMargins
                        Label {
                            Layout.preferredHeight: filterRectangle.interiorHeight
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: qsTr("Filter:")
                        }
                        TextField {
                            objectName: "functionPrecisionFilterField"
                            Layout.preferredWidth: 180
                            Layout.preferredHeight: filterRectangle.interiorHeight
                            text: filterRectangle.functions ? filterRectangle.functions.filter : ""
                            onTextEdited: if (filterRectangle.functions) filterRectangle.functions.filter = text
                        }
                        Button {
                            objectName: "clearFilterButton"
                            Layout.preferredWidth: 32
                            Layout.preferredHeight: filterRectangle.interiorHeight
                            enabled: filterRectangle.functions !== null && filterRectangle.functions.filter !== ""
                            text: "\uf00d"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 20
                            ToolTip.visible: hovered
                            ToolTip.delay: 500
                            ToolTip.text: qsTr("Clear Filter")
                            onClicked: filterRectangle.functions.clearFilter()
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
                Label {
                    objectName: "noFilterResultsLabel"
                    visible: filterRectangle.functions !== null && !filterRectangle.functions.filterHasResults
                    Layout.preferredWidth: functionPrecisionListView.tableWidth - 2
                    Layout.preferredHeight: 36
                    Layout.bottomMargin: 4
                    font.bold: true
                    color: ZyloColors.zyloAccentOrange
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("No results from filter.")
                    background: Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        border.width: 1
                        border.color: ZyloColors.zyloAccentOrange
                        radius: 4
                    }
                }
                ListView {
                    id: functionPrecisionListView
                    objectName: "functionPrecisionListView"
                    readonly property int tableWidth: precisionSettingsScrollView.secondColumnWidth - 20
                    readonly property int quarterWidth: tableWidth / 4
                    readonly property int delegateColumnSpacing: 7
                    readonly property int unitColumnWidth: quarterWidth * 2 - delegateColumnSpacing - 20
                    readonly property int repColumnWidth: quarterWidth - delegateColumnSpacing
                    readonly property int precisionColumnWidth: quarterWidth - delegateColumnSpacing
                    readonly property int headerHeight: 56
                    readonly property int delegateHeight: 38
                    readonly property color oddRowHighlightedColor: "#333333"
                    readonly property bool hasResults: filterRectangle.functions !== null && filterRectangle.functions.filterHasResults

                    // The rows come in three of the dialog's groups, each made
                    // in its own turn (not in the dialog's first picture):
                    // those of the list's first 480 pixels, of its first
                    // 1200, then all.
                    readonly property int rowsMade: precisionSettingsScrollView.dialog.rowsMade

                    Layout.preferredWidth: tableWidth
                    Layout.preferredHeight: implicitHeight
                    implicitHeight: Math.max(480, contentHeight)
                    spacing: 0
                    interactive: false
                    // Every row is made: the panel scrolls the list with the rest.
                    cacheBuffer: rowsMade >= RowGroups.madeAt.functionUnitsAll ? 100000
                                 : rowsMade >= RowGroups.madeAt.functionUnitsFirst1200 ? 1200 : 480
                    model: filterRectangle.functions && rowsMade >= RowGroups.madeAt.functionUnitsFirst480
                           ? filterRectangle.functions.precisionListModel : null
                    onModelChanged: if (model) forceLayout()
                    onCacheBufferChanged: if (model) forceLayout()
                    header: Item {
                        width: functionPrecisionListView.tableWidth
                        height: functionPrecisionListView.headerHeight + 3
                        visible: functionPrecisionListView.hasResults
                        RowLayout {
                            width: functionPrecisionListView.tableWidth
                            height: functionPrecisionListView.headerHeight
                            spacing: 0
                            Repeater {
                                model: [[qsTr("Unit"), functionPrecisionListView.unitColumnWidth, 2],
                                        [qsTr("Representation"), functionPrecisionListView.repColumnWidth, 0],
                                        [qsTr("Digits of Precision"), functionPrecisionListView.precisionColumnWidth, 0]]
                                delegate: Label {
                                    required property var modelData
                                    Layout.preferredWidth: modelData[1]
                                    Layout.preferredHeight: functionPrecisionListView.headerHeight
                                    Layout.leftMargin: modelData[2]
                                    topPadding: 2
                                    font.bold: true
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    wrapMode: Text.WordWrap
                                    elide: Text.ElideNone
                                    text: modelData[0]
                                }
                            }
                        }
                        Rectangle {
                            width: functionPrecisionListView.tableWidth
                            height: 1
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 6
                            border.width: 0
                            color: ZyloColors.cameraBarForegroundColor
                        }
                    }
                    delegate: Rectangle {
                        id: functionPrecisionDelegate
                        objectName: "functionPrecisionDelegate"
                        required property FunctionResultPrecisionModel modelData
                        required property int index
                        readonly property bool isInteger: modelData.representation === FunctionResultPrecisionModel.RR_INTEGER
                        width: functionPrecisionListView.tableWidth
                        height: modelData.visible ? functionPrecisionListView.delegateHeight : 0
                        visible: modelData.visible
                        color: modelData.oddRowHighlight ? functionPrecisionListView.oddRowHighlightedColor : "transparent"
                        border.width: 0

                        // The row's cells keep their size while it is filtered out:
                        // the hidden row draws nothing, and a keystroke then lays out
                        // no row's cells again, only the list's positions.
                        RowLayout {
                            id: delegatePrecisionRowLayout
                            readonly property int innerDelegateHeight: functionPrecisionListView.delegateHeight - 6
                            width: functionPrecisionListView.tableWidth
                            height: innerDelegateHeight
                            y: (functionPrecisionListView.delegateHeight - innerDelegateHeight) / 2
                            spacing: functionPrecisionListView.delegateColumnSpacing

                            Label {
                                Layout.alignment: Qt.AlignVCenter
                                Layout.preferredWidth: functionPrecisionListView.unitColumnWidth
                                Layout.preferredHeight: delegatePrecisionRowLayout.innerDelegateHeight
                                leftPadding: precisionColumnLayout.indentLeftMargin
                                verticalAlignment: Text.AlignVCenter
                                textFormat: Text.PlainText
                                text: functionPrecisionDelegate.modelData.translatedName
                            }
                            ComboBox {
                                objectName: "representationComboBox"
                                Layout.alignment: Qt.AlignVCenter
                                Layout.preferredWidth: functionPrecisionListView.repColumnWidth
                                model: filterRectangle.functions ? filterRectangle.functions.resultRepresentationStrings : []
                                currentIndex: functionPrecisionDelegate.modelData.representation
                                onActivated: index => functionPrecisionDelegate.modelData.representation = index
                            }
                            TextField {
                                id: digitsField
                                objectName: "functionDigitsField"
                                visible: !functionPrecisionDelegate.isInteger
                                Layout.alignment: Qt.AlignVCenter
                                Layout.preferredWidth: functionPrecisionListView.precisionColumnWidth
                                horizontalAlignment: TextInput.AlignHCenter
                                validator: IntValidator { bottom: 0; top: 4 }
                                function bind() {
                                    text = Qt.binding(() => String(Math.max(0, Math.min(4, functionPrecisionDelegate.modelData.precision))))
                                }
                                Component.onCompleted: bind()
                                onEditingFinished: if (acceptableInput) functionPrecisionDelegate.modelData.precision = parseInt(text, 10)
                                Connections {
                                    target: precisionSettingsScrollView
                                    function onResync() { digitsField.bind() }
                                }
                            }
                            Text {
                                objectName: "functionDigitsNotAvailable"
                                visible: functionPrecisionDelegate.isInteger
                                Layout.alignment: Qt.AlignVCenter
                                Layout.preferredWidth: functionPrecisionListView.precisionColumnWidth
                                color: ZyloColors.cameraBarForegroundColor
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: precisionSettingsScrollView.dialog.notAvailableTranslatableText
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.preferredHeight: 15
                    color: "transparent"
                    border.width: 0
                }
            }
        }
    }
}
