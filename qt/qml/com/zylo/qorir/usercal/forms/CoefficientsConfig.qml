import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui

// The "Coefficients" tab: per preset page, how counts become radiance (the
// fitted or overridden polynomial and the offset correction), the lookup
// table, a three-way conversion check and the page's range. Every field
// writes only when its text differs from the number it shows.
Item {
    id: coefficientsConfig

    required property UserCalibrationModel ucModel
    property int designedWidth: 400
    property int designedHeight: 400

    signal expandAllSections()
    signal collapseAllSections()
    signal showErrorMessage(string title, string message)

    readonly property int r2Precision: 4
    readonly property int coeffPrecision: 7
    readonly property int emissivityPrecision: 2
    readonly property int lookupPrecision: 2
    readonly property int checkCountsPrecision: 0
    readonly property int temperaturePrecision: 1
    readonly property int radiancePrecision: 6

    readonly property int graphCount: graphBox.graphCount
    readonly property var selectedGraph: graphBox.selectedGraph
    property var backgroundDialog: null

    width: designedWidth
    height: designedHeight

    // Releases the next page not yet made, one per turn.
    Timer {
        id: pageQueue
        interval: 1
        repeat: true
        onTriggered: {
            for (let i = 0; i < pageBlocks.count; ++i) {
                const block = pageBlocks.itemAt(i)
                if (!block || block.released)
                    continue
                const made = block.made
                block.released = true
                if (!made)
                    return
            }
            stop()
        }
    }

    // Order codes as the combo box lists them.
    function orderEntries(override) {
        return override ? ["-2", "-1", "1", "2", "3", "4"] : ["1", "2", "3", "4"]
    }

    function orderEntryIndex(page) {
        if (page.overrideCoeffs)
            return page.overrideOrder > 0 ? page.overrideOrder + 1 : page.overrideOrder + 2
        return page.order - 1
    }

    function writeOrderEntry(page, index) {
        if (page.overrideCoeffs)
            page.overrideOrder = index >= 2 ? index - 1 : index - 2
        else
            page.order = index + 1
    }

    function offsetOrder(page) {
        return page.overrideOrder === -1 || page.overrideOrder === -2
    }

    function coefficient(page, k) {
        return page.overrideCoeffs ? page["overrideCoeff" + k] : page["coeff" + k]
    }

    function coefficientAvailable(page, k) {
        return page.overrideCoeffs ? page.numOverrideCoeffs > k : page.numCoeffs > k
    }

    function autoCalculate(page) {
        if (!page.calculateOverrideCoeffs())
            showErrorMessage(qsTr("Calculation Failed"),
                             qsTr("There are not enough calibration points for the current order setting."))
    }

    function chooseBackgroundType(page, index) {
        page.backgroundType = index + 1
        page.backgroundCorrection.reference = page.backgroundType === UserCalibrationPageModel.File
                                              ? UserCalibrationBackgroundCorrectionModel.UseFile
                                              : UserCalibrationBackgroundCorrectionModel.NewValue
    }

    function configureView() {
        if (selectedGraph)
            selectedGraph.configureGraphView(graphView)
        else
            graphView.removeAllItems()
    }

    // The background file dialog serves the Load button, which applies the
    // file at once and says when that failed. The background dialog browses
    // by itself and applies only on its Save.
    function openBackgroundFileDialog(bcModel) {
        backgroundFileDialog.bcModel = bcModel
        backgroundFileDialog.folder = ucModel.bridge ? ucModel.bridge.lastDirectoryOpened : ""
        backgroundFileDialog.open()
    }

    function takeBackgroundFile(bcModel, url, applyAtOnce) {
        if (ucModel.bridge)
            ucModel.bridge.lastDirectoryOpened = PathUtil.directoryFromFullPath(url)
        // Emptied first, so that the same file chosen again counts as a change.
        bcModel.fileUrl = ""
        bcModel.fileUrl = url
        if (applyAtOnce && !bcModel.apply()) {
            showErrorMessage(qsTr("Background Correction Failed"),
                             qsTr("The background correction could not be computed from this file."))
            return false
        }
        return true
    }

    // The background dialog is made on first use.
    function openBackgroundDialog(page) {
        if (!backgroundDialog) {
            var component = Qt.createComponent(Qt.resolvedUrl("../dialogs/CalcBackgroundCorrectionDialog.qml"))
            if (component.status !== Component.Ready) {
                console.warn("Cannot make the background dialog: " + component.errorString())
                return false
            }
            backgroundDialog = component.createObject(coefficientsConfig, {})
            if (!backgroundDialog)
                return false
        }
        backgroundDialog.pageModel = page
        backgroundDialog.open()
        return true
    }

    onSelectedGraphChanged: configureView()

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            ComboBox {
                id: presetBox
                objectName: "presetBox"
                Layout.preferredWidth: 160
                model: {
                    var names = []
                    var n = coefficientsConfig.ucModel ? coefficientsConfig.ucModel.numPages : 0
                    for (var i = 0; i < n; ++i)
                        names.push(qsTr("Preset %1").arg(i))
                    return names
                }
                onModelChanged: if (currentIndex < 0 || currentIndex >= model.length) currentIndex = model.length > 0 ? 0 : -1
            }
            Item { Layout.fillWidth: true }
            Switch {
                id: showGraphs
                objectName: "showGraphsSwitch"
                text: qsTr("Show Graphs")
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            color: ZyloColors.zyloSecondaryCoolGray
        }

        // Graphs, shared with the points tab.
        ColumnLayout {
            visible: showGraphs.checked
            Layout.fillWidth: true
            Layout.preferredHeight: coefficientsConfig.height * 0.45
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                GraphSelectorBox {
                    id: graphBox
                    objectName: "graphBox"
                    Layout.preferredWidth: 260
                    ucModel: coefficientsConfig.ucModel
                }
                Item { Layout.fillWidth: true }
                FaIconButton {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 30
                    faIconText: "\uf0e2"
                    faIconPixelSize: 16
                    text: UserCalShared.resetGraphViewTxText
                    enabled: coefficientsConfig.graphCount > 0
                    onClicked: if (coefficientsConfig.selectedGraph) coefficientsConfig.selectedGraph.resetGraphView(graphView)
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Rectangle {
                    id: graphArea
                    anchors.fill: parent
                    color: "#22222b"
                    visible: coefficientsConfig.graphCount > 0
                    GraphView {
                        id: graphView
                        anchors.fill: parent
                        anchors.margins: 4
                    }
                }
                GraphMissingPlaceholder {
                    objectName: "graphPlaceholder"
                    anchors.fill: parent
                    visible: !graphArea.visible
                    text: qsTr("No graphs available")
                }
            }
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            Column {
                width: scroll.availableWidth
                spacing: 8

                RowLayout {
                    visible: coefficientsConfig.ucModel !== null && coefficientsConfig.ucModel.document !== null
                    spacing: 8
                    Label { text: qsTr("Measurement ROI:"); font.pixelSize: 13 }
                    ComboBox {
                        objectName: "roiBox"
                        Layout.preferredWidth: 200
                        model: coefficientsConfig.ucModel ? coefficientsConfig.ucModel.roiNames : []
                        currentIndex: coefficientsConfig.ucModel ? coefficientsConfig.ucModel.roiIndex : -1
                        onActivated: index => coefficientsConfig.ucModel.roiIndex = index
                    }
                }

                Repeater {
                    id: pageBlocks
                    model: coefficientsConfig.ucModel ? coefficientsConfig.ucModel.pages : null
                    onItemAdded: pageQueue.start()
                    PageBlock {
                        width: parent.width
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                objectName: "expandAllButton"
                text: qsTr("Expand All")
                onClicked: coefficientsConfig.expandAllSections()
            }
            Button {
                objectName: "collapseAllButton"
                text: qsTr("Collapse All")
                onClicked: coefficientsConfig.collapseAllSections()
            }
        }
    }

    // A collapsible section with its title; its content goes below.
    component Section: Column {
        id: section
        property alias title: header.sectionTitle
        property alias expanded: header.sectionExpanded
        default property alias content: body.data
        spacing: 6
        TutorialSectionSwitchButton {
            id: header
            width: section.width
            buttonHeight: 36
            sectionExpanded: true
            onClicked: sectionExpanded = !sectionExpanded
        }
        Column {
            id: body
            visible: header.sectionExpanded
            width: section.width
            leftPadding: 12
            spacing: 6
        }
        Connections {
            target: coefficientsConfig
            function onExpandAllSections() { header.sectionExpanded = true }
            function onCollapseAllSections() { header.sectionExpanded = false }
        }
    }

    component FieldLabel: Label {
        font.pixelSize: 13
        Layout.preferredWidth: 30
    }

    // The limits of one quantity of the range section.
    component RangeLine: RowLayout {
        id: rangeLine
        property var page
        property string label
        property string minName
        property string maxName
        property int decimals: 2
        property bool exponential: false
        property var validator: null
        spacing: 6
        Label { text: rangeLine.label; font.pixelSize: 13; Layout.preferredWidth: 150 }
        LeftBoundedArrowIcon {}
        CalValueField {
            objectName: rangeLine.minName + "Field"
            Layout.preferredWidth: 128
            enabled: !rangeLine.page.autoRange
            value: rangeLine.page[rangeLine.minName]
            decimals: rangeLine.decimals
            exponential: rangeLine.exponential
            validator: rangeLine.validator
            onValueEdited: v => rangeLine.page[rangeLine.minName] = v
        }
        CalValueField {
            objectName: rangeLine.maxName + "Field"
            Layout.preferredWidth: 128
            enabled: !rangeLine.page.autoRange
            value: rangeLine.page[rangeLine.maxName]
            decimals: rangeLine.decimals
            exponential: rangeLine.exponential
            validator: rangeLine.validator
            onValueEdited: v => rangeLine.page[rangeLine.maxName] = v
        }
        RightBoundedArrowIcon {}
    }

    // A preset's page holds some hundred controls: made all at once, the
    // four pages held the editor's opening and a revert for several frames.
    // The shown page is made at once, the others one per turn after it, and
    // a page the moment it is shown.
    component PageBlock: Item {
        id: block
        required property var item
        required property int index
        readonly property var page: item
        readonly property bool override: page.overrideCoeffs
        readonly property bool offsetOrder: override && coefficientsConfig.offsetOrder(page)
        readonly property bool shown: index === presetBox.currentIndex
        property bool released: false
        readonly property bool made: content.status === Loader.Ready
        objectName: "pageBlock" + index
        visible: shown
        implicitHeight: content.height

        Loader {
            id: content
            width: block.width
            active: block.shown || block.released
            sourceComponent: Column {
                spacing: 10
                Section {
                    objectName: "radianceSection"
                    width: block.width
                    title: qsTr("Counts to Radiance")

                    RowLayout {
                        spacing: 10
                        Label { text: qsTr("Order:"); font.pixelSize: 13 }
                        ComboBox {
                            objectName: "orderBox"
                            Layout.preferredWidth: 70
                            model: coefficientsConfig.orderEntries(block.override)
                            currentIndex: coefficientsConfig.orderEntryIndex(block.page)
                            onActivated: index => coefficientsConfig.writeOrderEntry(block.page, index)
                        }
                        Label {
                            objectName: "r2Label"
                            text: "R² = " + (block.override ? UserCalShared.notAvailableTxText
                                             : LocaleUtil.safeConvertFloatToLocaleString(block.page.coeffR2, coefficientsConfig.r2Precision))
                            font.pixelSize: 13
                        }
                        Switch {
                            objectName: "overrideSwitch"
                            text: qsTr("Override")
                            checked: block.override
                            onToggled: block.page.overrideCoeffs = checked
                        }
                    }
                    RowLayout {
                        spacing: 10
                        Button {
                            objectName: "autoCalculateButton"
                            text: qsTr("Auto Calculate Coefficients")
                            enabled: block.override
                            onClicked: coefficientsConfig.autoCalculate(block.page)
                        }
                        Button {
                            objectName: "backgroundDialogButton"
                            text: qsTr("Calculate Background Correction...")
                            enabled: block.offsetOrder
                            onClicked: coefficientsConfig.openBackgroundDialog(block.page)
                        }
                    }
                    GridLayout {
                        columns: 4
                        columnSpacing: 8
                        rowSpacing: 6
                        Repeater {
                            model: 5
                            RowLayout {
                                id: coeffLine
                                required property int index
                                readonly property bool available: coefficientsConfig.coefficientAvailable(block.page, index)
                                Layout.columnSpan: 2
                                spacing: 6
                                FieldLabel { text: "C%1:".arg(coeffLine.index) }
                                CalValueField {
                                    objectName: "coeff" + coeffLine.index + "Field"
                                    Layout.preferredWidth: 128
                                    value: coefficientsConfig.coefficient(block.page, coeffLine.index)
                                    valueAvailable: coeffLine.available
                                    unavailableText: UserCalShared.notAvailableTxText
                                    decimals: coefficientsConfig.coeffPrecision
                                    exponential: true
                                    readOnly: !(block.override && coeffLine.available)
                                    onValueEdited: v => block.page["overrideCoeff" + coeffLine.index] = v
                                }
                            }
                        }
                    }
                    RowLayout {
                        spacing: 8
                        Label { text: qsTr("Background Correction:"); font.pixelSize: 13 }
                        ComboBox {
                            objectName: "backgroundTypeBox"
                            Layout.preferredWidth: 128
                            enabled: block.offsetOrder
                            model: [qsTr("None"), qsTr("From Value"), qsTr("From File")]
                            currentIndex: block.page.backgroundType - 1
                            onActivated: index => coefficientsConfig.chooseBackgroundType(block.page, index)
                        }
                    }
                    RowLayout {
                        visible: block.page.backgroundType === UserCalibrationPageModel.Value
                        spacing: 8
                        Label { text: qsTr("Counts:"); font.pixelSize: 13 }
                        CalValueField {
                            objectName: "backgroundValueField"
                            Layout.preferredWidth: 128
                            enabled: block.offsetOrder && block.page.backgroundType === UserCalibrationPageModel.Value
                            value: block.page.backgroundValue
                            decimals: coefficientsConfig.checkCountsPrecision
                            validator: UserCalShared.bareDoubleValidator
                            onValueEdited: v => block.page.backgroundValue = v
                        }
                    }
                    RowLayout {
                        visible: block.page.backgroundType === UserCalibrationPageModel.File
                        spacing: 8
                        Button {
                            objectName: "loadBackgroundButton"
                            text: qsTr("Load")
                            enabled: block.offsetOrder && block.page.backgroundType === UserCalibrationPageModel.File
                            onClicked: coefficientsConfig.openBackgroundFileDialog(block.page.backgroundCorrection)
                        }
                        Button {
                            objectName: "unloadBackgroundButton"
                            text: qsTr("Unload")
                            enabled: block.page.backgroundFileLoaded
                            onClicked: block.page.unloadBackgroundFile()
                        }
                        Label {
                            text: block.page.backgroundFileLoaded ? qsTr("File Loaded") : qsTr("No File")
                            font.pixelSize: 13
                        }
                        Text {
                            readonly property bool good: block.page.backgroundFileLoaded && block.override
                            text: good ? "\uf058" : "\uf05e"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 24
                            color: good ? ZyloColors.corvixAccentGreen : ZyloColors.zyloSecondaryCoolGray
                        }
                    }
                }

                Section {
                    objectName: "lookupSection"
                    width: block.width
                    title: qsTr("Lookup Table")

                    Switch {
                        objectName: "lookupAutoSwitch"
                        text: qsTr("Auto Start/End")
                        checked: block.page.lookupAutoRange
                        onToggled: block.page.lookupAutoRange = checked
                    }
                    GridLayout {
                        columns: 2
                        columnSpacing: 8
                        rowSpacing: 6
                        Label { text: qsTr("Start:"); font.pixelSize: 13 }
                        CalValueField {
                            objectName: "lookupStartField"
                            Layout.preferredWidth: 128
                            enabled: !block.page.lookupAutoRange
                            value: block.page.lookupStart
                            decimals: coefficientsConfig.lookupPrecision
                            validator: UserCalShared.bareDoubleValidator
                            onValueEdited: v => block.page.lookupStart = v
                        }
                        Label { text: qsTr("End:"); font.pixelSize: 13 }
                        CalValueField {
                            objectName: "lookupEndField"
                            Layout.preferredWidth: 128
                            enabled: !block.page.lookupAutoRange
                            value: block.page.lookupEnd
                            decimals: coefficientsConfig.lookupPrecision
                            validator: UserCalShared.bareDoubleValidator
                            onValueEdited: v => block.page.lookupEnd = v
                        }
                        Label { text: qsTr("Increment:"); font.pixelSize: 13 }
                        // Two fixed decimals whatever the locale, as the table stores it.
                        TextField {
                            id: incrementField
                            objectName: "lookupIncrementField"
                            readonly property string shown: block.page.lookupIncrement.toFixed(coefficientsConfig.lookupPrecision)
                            Layout.preferredWidth: 128
                            enabled: !block.page.lookupAutoRange
                            text: shown
                            validator: UserCalShared.bareDoubleValidator
                            onEditingFinished: {
                                var typed = text
                                text = Qt.binding(function() { return incrementField.shown })
                                if (typed !== shown && !isNaN(Number(typed)))
                                    block.page.lookupIncrement = Number(typed)
                            }
                        }
                        Label { text: qsTr("Emissivity:"); font.pixelSize: 13 }
                        CalValueField {
                            objectName: "lookupEmissivityField"
                            Layout.preferredWidth: 128
                            value: block.page.lookupEmissivity
                            decimals: coefficientsConfig.emissivityPrecision
                            validator: UserCalShared.emissivityDblValidator
                            onValueEdited: v => block.page.lookupEmissivity = v
                        }
                    }
                }

                Section {
                    objectName: "checkSection"
                    width: block.width
                    title: qsTr("Check")

                    Repeater {
                        model: [
                            {label: qsTr("Counts"), name: "checkCounts", decimals: coefficientsConfig.checkCountsPrecision,
                             exponential: false, validator: UserCalShared.bareDoubleValidator},
                            {label: qsTr("Radiance (W/m²/sr)"), name: "checkRadiance", decimals: coefficientsConfig.radiancePrecision,
                             exponential: true, validator: UserCalShared.radianceDblValidator},
                            {label: qsTr("Temperature (°C)"), name: "checkTemperature", decimals: coefficientsConfig.temperaturePrecision,
                             exponential: false, validator: UserCalShared.temperatureDblValidator},
                        ]
                        Column {
                            required property var modelData
                            spacing: 4
                            Rectangle { width: block.width - 24; height: 1; color: "#333333" }
                            RowLayout {
                                spacing: 8
                                Label { text: modelData.label; font.pixelSize: 13; Layout.preferredWidth: 150 }
                                CalValueField {
                                    objectName: modelData.name + "Field"
                                    Layout.preferredWidth: 160
                                    value: block.page[modelData.name]
                                    decimals: modelData.decimals
                                    exponential: modelData.exponential
                                    validator: modelData.validator
                                    onValueEdited: v => block.page[modelData.name] = v
                                }
                            }
                        }
                    }
                }

                Section {
                    objectName: "rangeSection"
                    width: block.width
                    title: qsTr("Range")

                    Switch {
                        objectName: "autoRangeSwitch"
                        text: qsTr("Automatic")
                        checked: block.page.autoRange
                        onToggled: block.page.autoRange = checked
                    }
                    RangeLine {
                        page: block.page
                        label: qsTr("Counts")
                        minName: "rangeMinCounts"
                        maxName: "rangeMaxCounts"
                        decimals: UserCalShared.countsPrecision
                        validator: UserCalShared.bareDoubleValidator
                    }
                    RangeLine {
                        page: block.page
                        label: qsTr("Radiance (W/m²/sr)")
                        minName: "rangeMinRadiance"
                        maxName: "rangeMaxRadiance"
                        decimals: coefficientsConfig.radiancePrecision
                        exponential: true
                        validator: UserCalShared.radianceDblValidator
                    }
                    RangeLine {
                        page: block.page
                        label: qsTr("Temperature (°C)")
                        minName: "rangeMinTemperature"
                        maxName: "rangeMaxTemperature"
                        decimals: UserCalShared.temperaturePrecision
                        validator: UserCalShared.temperatureDblValidator
                    }
                }
            }
        }
    }

    WidgetFileDialog {
        id: backgroundFileDialog
        property var bcModel: null
        title: qsTr("Open Background Correction File")
        selectExisting: true
        nameFilters: [UserCalShared.supportedFilesFilterTxText, UserCalShared.sfmovFilterTxText,
                      UserCalShared.atsFilterTxText, UserCalShared.seqFilterTxText, UserCalShared.fitsFilterTxText,
                      UserCalShared.ptwFilterTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onAccepted: {
            if (bcModel)
                coefficientsConfig.takeBackgroundFile(bcModel, String(fileUrl), true)
        }
    }
}
