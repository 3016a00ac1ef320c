import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// The "Calibration Points" tab: a graph of the calibration above the table
// of its point rows, one column of counts per preset, and the dialog that
// adds a row or edits one or its reflected radiance. Removing points asks
// first; a box checked on an empty cell enables the point only once counts
// were typed into it, so that no point of zero counts slips into the fit.
Item {
    id: calPointsConfig

    required property UserCalibrationModel ucModel
    property int designedWidth: 400
    property int designedHeight: 400
    // For the host; this view never sets it.
    property string errorMessage: ""

    signal showMessage(string message, int interval)
    signal showMessageEx(string message, int interval, color color)

    readonly property int rowHeight: 32
    readonly property int rowGap: 2
    readonly property int columnSpacing: 4
    readonly property int numPages: ucModel ? ucModel.numPages : 0
    readonly property var fixedColumnWidths: [80, 80, 155, 130]
    readonly property int presetColumnWidth: 120
    readonly property int editColumnWidth: 30
    readonly property int removeColumnWidth: 33
    readonly property int tableContentWidth: 80 + 80 + 155 + 130 + numPages * presetColumnWidth + editColumnWidth
                                             + removeColumnWidth + (5 + numPages) * columnSpacing
    readonly property int rowCount: ucModel ? ucModel.rows.size : 0
    readonly property int graphCount: graphBox.graphCount
    readonly property var selectedGraph: graphBox.selectedGraph

    // The graph dialog and the export popup are made on first use.
    property var graphDialog: null
    property var exportPopup: null

    width: designedWidth
    height: designedHeight

    function addPointRow() {
        openRowDialog(ucModel.createRow(), null, false)
    }

    function editWholePointRow(row) {
        openRowDialog(row.clone(), row, false)
    }

    function onlyEditRRInRow(row) {
        openRowDialog(row.clone(), row, true)
    }

    function openRowDialog(row, editRow, onlyEditRR) {
        rowDialog.row = row
        rowDialog.editRow = editRow
        rowDialog.onlyEditRR = onlyEditRR
        rowDialog.open()
    }

    // Removals ask first: one click must not lose measured points.
    function askRemoveAllRows() {
        confirmRemoval.removeAll = true
        confirmRemoval.rowToRemove = null
        confirmRemoval.text = qsTr("Remove all calibration points of every preset?")
        confirmRemoval.open()
    }

    function askRemoveRow(row) {
        confirmRemoval.removeAll = false
        confirmRemoval.rowToRemove = row
        confirmRemoval.text = qsTr("Remove the calibration point at %1 °C from every preset?")
                                  .arg(LocaleUtil.safeConvertFloatToLocaleString(row.temperature, UserCalShared.temperaturePrecision))
        confirmRemoval.open()
    }

    function reflectedRadianceText(rr) {
        if (rr.type === UserCalibrationReflectedRadianceModel.Constant)
            return LocaleUtil.safeConvertFloatToLocaleExponentialString(rr.constant, UserCalShared.radiancePrecision)
        if (rr.type === UserCalibrationReflectedRadianceModel.Calculate)
            return [LocaleUtil.safeConvertFloatToLocaleString(rr.temperature, UserCalShared.temperaturePrecision), "°C",
                    qsTr("e:"), LocaleUtil.safeConvertFloatToLocaleString(rr.emissivity, UserCalShared.emissivityPrecision)].join(" ")
        return qsTr("None")
    }

    function configureView() {
        if (selectedGraph)
            selectedGraph.configureGraphView(graphView)
        else
            graphView.removeAllItems()
    }

    // ---- Graphs ----

    function make(path, properties) {
        var component = Qt.createComponent(Qt.resolvedUrl(path))
        if (component.status !== Component.Ready) {
            console.warn("Cannot make " + path + ": " + component.errorString())
            return null
        }
        return component.createObject(calPointsConfig, properties)
    }

    // The graph dialog takes its size from the window, as the editor's other
    // dialogs do: sized from this tab, its preview was squeezed to a strip.
    function ensureGraphDialog() {
        if (graphDialog)
            return graphDialog
        graphDialog = make("../dialogs/AddEditCalGraphDialog.qml", {parent: Overlay.overlay})
        if (graphDialog) {
            graphDialog.accepted.connect(graphDialogAccepted)
            graphDialog.rejected.connect(clearGraphDialog)
        }
        return graphDialog
    }

    function openGraphDialog(graph, editGraph) {
        if (!ensureGraphDialog())
            return false
        graphDialog.editGraph = editGraph
        graphDialog.graph = graph
        graphDialog.open()
        return true
    }

    function addGraph() {
        return openGraphDialog(ucModel.createGraph(), null)
    }

    function editGraph() {
        return selectedGraph ? openGraphDialog(selectedGraph.clone(), selectedGraph) : false
    }

    // An edited graph is replaced by the dialog's copy at its place; a new
    // one is appended; either way the copy is selected.
    function takeGraph(graph, editGraph) {
        var index
        if (editGraph) {
            index = ucModel.graphs.indexOf(editGraph)
            ucModel.graphs.remove(editGraph)
            ucModel.graphs.insertAt(index, graph)
        } else {
            ucModel.graphs.append(graph)
            index = ucModel.graphs.size - 1
        }
        graphBox.currentIndex = index
        configureView()
    }

    function graphDialogAccepted() {
        takeGraph(graphDialog.graph, graphDialog.editGraph)
        clearGraphDialog()
    }

    function clearGraphDialog() {
        graphDialog.graph = null
        graphDialog.editGraph = null
    }

    function removeSelectedGraph() {
        var index = graphBox.currentIndex
        if (index < 0 || index >= graphCount)
            return
        ucModel.graphs.removeAt(index)
        graphBox.currentIndex = Math.min(index, ucModel.graphs.size - 1)
        configureView()
    }

    // The popup hangs from the export button, right-aligned below it. A
    // press on the button itself does not close it, so that the button's
    // click alone decides: else a press closed it and the click reopened it.
    function toggleExportPopup() {
        if (!exportPopup) {
            var button = exportButtonHolder.button
            exportPopup = make("../popups/ExportGraphPopup.qml",
                               {parent: button, closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent})
            if (!exportPopup)
                return
            exportPopup.exportCsvButtonPressed.connect(openCsvDialog)
            exportPopup.exportPngButtonPressed.connect(openPngDialog)
        }
        if (exportPopup.visible) {
            exportPopup.close()
            return
        }
        exportPopup.x = exportPopup.parent.width - exportPopup.width
        exportPopup.y = exportPopup.parent.height + 2
        exportPopup.open()
    }

    function lastFolder() {
        return ucModel.bridge ? ucModel.bridge.lastDirectoryOpened : ""
    }

    function rememberFolder(url) {
        if (ucModel.bridge)
            ucModel.bridge.lastDirectoryOpened = PathUtil.directoryFromFullPath(url)
    }

    function reportExport(ok) {
        if (ok)
            showMessage(UserCalShared.exportOkTxText, 2200)
        else
            showMessageEx(UserCalShared.exportFailedTxText, 5000, ZyloColors.zyloAccentRed)
        return ok
    }

    function openCsvDialog() {
        csvDialog.folder = lastFolder()
        csvDialog.open()
    }

    function openPngDialog() {
        pngDialog.folder = lastFolder()
        pngDialog.open()
    }

    function exportCsv(url) {
        return reportExport(selectedGraph !== null && selectedGraph.exportToCsv(url))
    }

    // The grab is asynchronous; the message follows the write. The graph
    // writes the picture, through the one writer of the program's files.
    function exportPng(url) {
        var graph = selectedGraph
        if (!graph
                || !graphArea.grabToImage(function(result) { reportExport(graph.exportPicture(result.image, url)) }))
            reportExport(false)
    }

    onSelectedGraphChanged: configureView()

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        // Graph controls.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            spacing: 4
            GraphSelectorBox {
                id: graphBox
                objectName: "graphBox"
                Layout.preferredWidth: 260
                Layout.preferredHeight: 30
                ucModel: calPointsConfig.ucModel
            }
            Item { Layout.fillWidth: true }
            Repeater {
                model: [
                    {name: "addGraphButton", glyph: "\uf067", tip: qsTr("Add Graph"), needsGraph: false},
                    {name: "editGraphButton", glyph: "\uf040", tip: qsTr("Edit Graph"), needsGraph: true},
                    {name: "resetGraphButton", glyph: "\uf0e2", tip: UserCalShared.resetGraphViewTxText, needsGraph: true},
                    {name: "exportGraphButton", glyph: "\uf064", tip: qsTr("Export Graph"), needsGraph: true},
                    {name: "removeGraphButton", glyph: "\uf00d", tip: qsTr("Remove Graph"), needsGraph: true},
                ]
                FaIconButton {
                    required property var modelData
                    objectName: modelData.name
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 30
                    faIconText: modelData.glyph
                    faIconPixelSize: 16
                    text: modelData.tip
                    enabled: !modelData.needsGraph || calPointsConfig.graphCount > 0
                    highlighted: modelData.name === "exportGraphButton" && calPointsConfig.exportPopup !== null
                                 && calPointsConfig.exportPopup.visible
                    onClicked: {
                        switch (modelData.name) {
                        case "addGraphButton": calPointsConfig.addGraph(); break
                        case "editGraphButton": calPointsConfig.editGraph(); break
                        case "resetGraphButton":
                            if (calPointsConfig.selectedGraph)
                                calPointsConfig.selectedGraph.resetGraphView(graphView)
                            break
                        case "exportGraphButton": calPointsConfig.toggleExportPopup(); break
                        case "removeGraphButton": calPointsConfig.removeSelectedGraph(); break
                        }
                    }
                    Component.onCompleted: if (modelData.name === "exportGraphButton") exportButtonHolder.button = this
                }
            }
            QtObject {
                id: exportButtonHolder
                property var button: null
            }
        }

        SplitView {
            id: split
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Vertical

            handle: Rectangle {
                implicitHeight: 11
                color: "black"
                Rectangle { width: parent.width; height: 1; color: "#444444" }
                Rectangle { width: parent.width; height: 1; y: parent.height - 1; color: "#444444" }
                Rectangle {
                    anchors.centerIn: parent
                    width: 30
                    height: 3
                    radius: 1
                    color: SplitHandle.pressed ? ZyloColors.zyloAccentBlue : "#777777"
                }
            }

            // Graph.
            Item {
                SplitView.minimumHeight: 200
                SplitView.preferredHeight: split.height * 0.45
                Rectangle {
                    id: graphArea
                    objectName: "graphArea"
                    anchors.fill: parent
                    color: "#22222b"
                    visible: calPointsConfig.graphCount > 0
                    GraphView {
                        id: graphView
                        objectName: "graphView"
                        anchors.fill: parent
                        anchors.margins: 4
                    }
                }
                GraphMissingPlaceholder {
                    objectName: "graphPlaceholder"
                    anchors.fill: parent
                    anchors.topMargin: 5
                    anchors.bottomMargin: 12
                    visible: !graphArea.visible
                    text: qsTr("No graphs available")
                }
            }

            // Points.
            Item {
                SplitView.minimumHeight: 200
                SplitView.fillHeight: true

                RowLayout {
                    id: pointsTitle
                    width: parent.width
                    height: 36
                    spacing: 6
                    Label {
                        text: qsTr("Calibration Points")
                        font.bold: true
                        font.pixelSize: 14
                    }
                    FaIconButton {
                        objectName: "addPointButton"
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 30
                        faIconText: "\uf067"
                        faIconPixelSize: 16
                        text: qsTr("Add Point")
                        onClicked: calPointsConfig.addPointRow()
                    }
                    DestructiveIconButton {
                        objectName: "removeAllPointsButton"
                        Layout.preferredWidth: 50
                        Layout.preferredHeight: 30
                        enabled: calPointsConfig.rowCount > 0
                        glyphs: ["\uf03a", "\uf00d"]
                        glyphPixelSize: 14
                        backgroundRadius: 4
                        text: qsTr("Remove All Points")
                        onClicked: calPointsConfig.askRemoveAllRows()
                    }
                    Item { Layout.fillWidth: true }
                }

                // No rows: a short note and a way to add one.
                Rectangle {
                    objectName: "noPointsPanel"
                    anchors.top: pointsTitle.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    color: "black"
                    visible: calPointsConfig.rowCount === 0
                    Column {
                        anchors.centerIn: parent
                        spacing: 12
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("There are no points in this calibration.")
                            font.pixelSize: 14
                        }
                        Button {
                            objectName: "noPointsAddButton"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Add Point")
                            onClicked: calPointsConfig.addPointRow()
                        }
                    }
                }

                ListView {
                    id: pointsTable
                    objectName: "pointsTable"
                    anchors.top: pointsTitle.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    visible: calPointsConfig.rowCount > 0
                    clip: true
                    model: calPointsConfig.ucModel ? calPointsConfig.ucModel.rows : null
                    spacing: calPointsConfig.rowGap
                    contentWidth: calPointsConfig.tableContentWidth
                    flickableDirection: Flickable.AutoFlickIfNeeded
                    boundsBehavior: Flickable.StopAtBounds
                    headerPositioning: ListView.OverlayHeader
                    reuseItems: true
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

                    header: Rectangle {
                        z: 2
                        width: calPointsConfig.tableContentWidth
                        height: 34
                        color: "#272727"
                        Row {
                            height: parent.height
                            spacing: calPointsConfig.columnSpacing
                            Repeater {
                                model: [qsTr("Temperature"), qsTr("Emissivity"), qsTr("Reflected Radiance"), qsTr("In-band Radiance")]
                                HeaderText {
                                    required property string modelData
                                    required property int index
                                    width: calPointsConfig.fixedColumnWidths[index]
                                    text: modelData
                                }
                            }
                            Repeater {
                                model: calPointsConfig.ucModel ? calPointsConfig.ucModel.pages : null
                                HeaderText {
                                    required property var item
                                    objectName: "presetHeader" + item.index
                                    width: calPointsConfig.presetColumnWidth
                                    text: qsTr("Preset %1").arg(item.index)
                                }
                            }
                        }
                    }

                    delegate: Rectangle {
                        id: rowItem
                        required property var item
                        required property int index
                        readonly property var row: item
                        objectName: "pointRow" + index
                        width: calPointsConfig.tableContentWidth
                        height: calPointsConfig.rowHeight
                        color: (index & 1) === 1 ? "#070707" : "#171717"

                        Row {
                            height: parent.height
                            spacing: calPointsConfig.columnSpacing

                            CalValueField {
                                objectName: "temperatureField"
                                width: 80
                                height: parent.height
                                value: rowItem.row?.temperature ?? 0
                                decimals: UserCalShared.temperaturePrecision
                                validator: UserCalShared.temperatureDblValidator
                                onValueEdited: v => rowItem.row.temperature = v
                            }
                            CalValueField {
                                objectName: "emissivityField"
                                width: 80
                                height: parent.height
                                value: rowItem.row?.emissivity ?? 0
                                decimals: UserCalShared.emissivityPrecision
                                validator: UserCalShared.emissivityDblValidator
                                onValueEdited: v => rowItem.row.emissivity = v
                            }
                            Item {
                                width: 155
                                height: parent.height
                                Text {
                                    objectName: "reflectedRadianceText"
                                    anchors.left: parent.left
                                    anchors.right: rrButton.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    leftPadding: 4
                                    text: rowItem.row ? calPointsConfig.reflectedRadianceText(rowItem.row.reflectedRadiance) : ""
                                    color: "white"
                                    font.pixelSize: 13
                                    elide: Text.ElideRight
                                }
                                FaIconButton {
                                    id: rrButton
                                    objectName: "editReflectedButton"
                                    anchors.right: parent.right
                                    width: 30
                                    height: parent.height
                                    faIconPixelSize: 16
                                    text: qsTr("Edit Reflected Radiance")
                                    onClicked: calPointsConfig.onlyEditRRInRow(rowItem.row)
                                }
                            }
                            Text {
                                objectName: "radianceText"
                                width: 130
                                height: parent.height
                                leftPadding: 4
                                verticalAlignment: Text.AlignVCenter
                                text: LocaleUtil.safeConvertFloatToLocaleExponentialString(rowItem.row?.radiance ?? 0, UserCalShared.radiancePrecision)
                                color: "white"
                                font.pixelSize: 13
                            }
                            Repeater {
                                model: rowItem.row?.measurements ?? null
                                PointCell {
                                    objectName: "cell" + index
                                    width: calPointsConfig.presetColumnWidth
                                    height: rowItem.height
                                }
                            }
                            FaIconButton {
                                id: editButton
                                objectName: "editRowButton"
                                width: 30
                                height: parent.height
                                faIconPixelSize: 16
                                faIconColor: hovered ? ZyloColors.zyloAccentBlue : "white"
                                text: qsTr("Edit Calibration Point")
                                onClicked: calPointsConfig.editWholePointRow(rowItem.row)
                            }
                            FaIconButton {
                                objectName: "removeRowButton"
                                width: 33
                                height: parent.height
                                faIconText: "\uf2d3"
                                faIconPixelSize: 16
                                faIconColor: hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "white"
                                text: qsTr("Remove Calibration Point")
                                onClicked: calPointsConfig.askRemoveRow(rowItem.row)
                            }
                        }
                    }
                }
            }
        }
    }

    // One preset's measurement of a row: whether it is used, and its counts.
    component PointCell: Item {
        id: cell
        required property var item
        required property int index
        readonly property var measurement: item
        // Checked on a cell without a point: the point is made and enabled
        // once counts were typed; leaving the field empty gives up.
        property bool enableOnValue: false
        onMeasurementChanged: enableOnValue = false

        Row {
            anchors.fill: parent
            spacing: 2
            CheckBox {
                objectName: "usedBox"
                width: 30
                height: parent.height
                checked: (cell.measurement?.enabled ?? false) || cell.enableOnValue
                onToggled: {
                    if (!checked) {
                        cell.enableOnValue = false
                        cell.measurement.enabled = false
                    } else if (cell.measurement.exists) {
                        cell.measurement.enabled = true
                    } else {
                        cell.enableOnValue = true
                        countsField.forceActiveFocus()
                    }
                }
            }
            CalValueField {
                id: countsField
                objectName: "countsField"
                width: parent.width - 32
                height: parent.height
                enabled: (cell.measurement?.exists ?? false) || cell.enableOnValue
                value: cell.measurement?.value ?? 0
                decimals: UserCalShared.countsPrecision
                valueAvailable: cell.measurement?.exists ?? false
                unavailableText: cell.enableOnValue ? "" : UserCalShared.notAvailableTxText
                validator: UserCalShared.countsDoubleValidator
                onCleared: {
                    cell.enableOnValue = false
                    cell.measurement.exists = false
                }
                onValueEdited: v => {
                    cell.measurement.exists = true
                    cell.measurement.value = v
                    if (cell.enableOnValue)
                        cell.measurement.enabled = true
                    cell.enableOnValue = false
                }
                onEditingFinished: Qt.callLater(function() { cell.enableOnValue = false })
            }
        }
    }

    // Narrow columns shrink their title rather than cut it.
    component HeaderText: Text {
        height: parent ? parent.height : 34
        leftPadding: 4
        rightPadding: 2
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: 13
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideRight
    }

    AddEditCalPointRowDialog {
        id: rowDialog
        objectName: "rowDialog"
        ucModel: calPointsConfig.ucModel
    }

    Qorir.ConfirmationDialog {
        id: confirmRemoval
        objectName: "confirmRemoval"
        property bool removeAll: false
        property var rowToRemove: null
        parent: Overlay.overlay
        confirmButtonText: qsTr("Remove")
        denyButtonText: qsTr("Cancel")
        onAccepted: {
            if (removeAll)
                calPointsConfig.ucModel.removeAllRows()
            else if (rowToRemove)
                calPointsConfig.ucModel.removeRow(rowToRemove)
            rowToRemove = null
        }
        onRejected: rowToRemove = null
    }

    WidgetFileDialog {
        id: csvDialog
        title: qsTr("Export to CSV File")
        selectExisting: false
        nameFilters: [UserCalShared.csvFilesFilterTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onAccepted: {
            var url = String(fileUrl)
            calPointsConfig.rememberFolder(url)
            calPointsConfig.exportCsv(url)
        }
    }

    WidgetFileDialog {
        id: pngDialog
        title: qsTr("Export to PNG File")
        selectExisting: false
        nameFilters: [UserCalShared.pngFilesFilterTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onAccepted: {
            var url = String(fileUrl)
            calPointsConfig.rememberFolder(url)
            calPointsConfig.exportPng(url)
        }
    }
}
