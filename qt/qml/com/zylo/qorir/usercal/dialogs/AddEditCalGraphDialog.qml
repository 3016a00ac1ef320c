import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// Composes a calibration graph: the curves still fitting its axes on the
// left (of the chosen preset, and Planck curves of a given temperature and
// emissivity), the displayed ones in the middle, which can be removed or
// put in another order, and a preview on the right. The dialog works on
// `graph`: a new graph, or a copy of `editGraph`; the host keeps it on OK
// (`commitTo` does that) and drops it on Cancel.
Dialog {
    id: graphDialog

    property var graph: null
    property var editGraph: null
    property bool reordering: false
    // Bumped whenever the preview was configured, so that the swatches
    // read the preview's colours again.
    property int previewRevision: 0
    readonly property int displayedCount: graph ? graph.items.size : 0
    readonly property bool previewHoldsItems: previewView.items.size > 0

    title: editGraph ? qsTr("Edit Calibration Graph") : qsTr("Add Calibration Graph")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: Math.min(1400, (parent ? parent.width : 1440) - 40)
    height: Math.min(900, (parent ? parent.height : 940) - 40)
    anchors.centerIn: parent
    padding: 10

    Overlay.modal: Rectangle { color: "#dd111111" }

    // Opens on a new graph of the calibration.
    function startAdd(ucModel) {
        editGraph = null
        graph = ucModel.createGraph()
        open()
    }

    // Opens on a copy of a graph of the calibration.
    function startEdit(existing) {
        editGraph = existing
        graph = existing.clone()
        open()
    }

    // What OK keeps: a new graph appended to the list, an edited one put in
    // place of the graph it copies.
    function commitTo(graphs) {
        if (!graph)
            return
        var kept = graph
        if (editGraph) {
            var at = graphs.indexOf(editGraph)
            graphs.insertAt(at < 0 ? graphs.size : at, kept)
            if (at >= 0)
                graphs.remove(editGraph)
        } else {
            graphs.append(kept)
        }
        graph = null
        editGraph = null
    }

    function configurePreview() {
        if (!graph)
            return
        graph.configureGraphView(previewView)
        ++previewRevision
    }

    function colorOf(curve) {
        var dummy = previewRevision
        var line = previewView.itemWithRef(curve)
        if (!line)
            return "transparent"
        return reordering ? Qt.darker(line.color, 1.5) : line.color
    }

    function addCurve(curve) {
        graph.addItem(curve)
        configurePreview()
    }

    function addPlanck(isFinal, temperatureText, emissivityText) {
        graph.addItemPlanck(isFinal, Number.fromLocaleString(Qt.locale(), temperatureText),
                            Number.fromLocaleString(Qt.locale(), emissivityText))
        configurePreview()
    }

    function removeCurve(curve) {
        graph.removeItem(curve)
        configurePreview()
    }

    function removeAll() {
        graph.removeAllItems()
    }

    function moveCurve(from, to) {
        if (from === to || from < 0 || to < 0 || from >= displayedCount || to >= displayedCount)
            return
        graph.items.move(from, to)
    }

    function setReordering(on) {
        if (reordering === on)
            return
        reordering = on
        if (!on)
            configurePreview()
    }

    function swap() {
        graph.swapYAxis()
        configurePreview()
    }

    function resetPreview() {
        graph.resetGraphView(previewView)
    }

    onAboutToShow: {
        reordering = false
        configurePreview()
    }
    onRejected: {
        graph = null
        editGraph = null
    }

    component SectionLabel: Label {
        font.pixelSize: 15
        font.bold: true
        color: "white"
    }

    contentItem: GridLayout {
        columns: 3
        columnSpacing: 12
        rowSpacing: 8

        // Top row. A row layout fills its cell unless told not to, which
        // would widen the first column past the list under it.
        RowLayout {
            Layout.preferredWidth: 300
            Layout.fillWidth: false
            SectionLabel { text: qsTr("Name") }
            TextField {
                objectName: "nameField"
                Layout.fillWidth: true
                text: graphDialog.graph ? graphDialog.graph.name : ""
                onEditingFinished: if (graphDialog.graph && text !== graphDialog.graph.name) graphDialog.graph.name = text
            }
        }
        SectionLabel {
            Layout.preferredWidth: 300
            text: qsTr("Graph Items")
            horizontalAlignment: Text.AlignHCenter
        }
        RowLayout {
            Layout.fillWidth: true
            SectionLabel { text: qsTr("Preview"); Layout.fillWidth: true }
            FaIconButton {
                objectName: "swapButton"
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
                faIconText: "\uf0ec"
                faIconPixelSize: 18
                text: qsTr("Swap Y Axis Units")
                enabled: graphDialog.graph !== null && graphDialog.graph.yAxisRightTypeString !== "" && !graphDialog.reordering
                onClicked: graphDialog.swap()
            }
            FaIconButton {
                objectName: "resetButton"
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
                faIconText: "\uf0e2"
                faIconPixelSize: 18
                text: UserCalShared.resetGraphViewTxText
                enabled: graphDialog.previewHoldsItems && !graphDialog.reordering
                onClicked: graphDialog.resetPreview()
            }
        }

        // Available curves.
        Rectangle {
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            color: "#111111"
            border.color: ZyloColors.zyloSecondaryCoolGray
            enabled: !graphDialog.reordering
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 6
                SectionLabel { text: qsTr("Available") }
                ComboBox {
                    id: presetBox
                    objectName: "presetBox"
                    Layout.fillWidth: true
                    model: {
                        var names = []
                        var n = graphDialog.graph && graphDialog.graph.cal ? graphDialog.graph.cal.numPages : 0
                        for (var i = 0; i < n; ++i)
                            names.push(qsTr("Preset %1").arg(i))
                        return names
                    }
                    currentIndex: graphDialog.graph ? graphDialog.graph.filterPage : -1
                    onActivated: index => graphDialog.graph.filterPage = index
                }
                ListView {
                    id: availableList
                    objectName: "availableList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: graphDialog.graph ? graphDialog.graph.availableItems : null
                    delegate: Rectangle {
                        id: availableRow
                        required property var item
                        required property int index
                        width: availableList.width
                        height: 32
                        color: availableHover.hovered ? "#33333b" : (index & 1) === 0 ? "transparent" : "#1a1a20"
                        HoverHandler { id: availableHover }
                        Text {
                            anchors.left: parent.left
                            anchors.leftMargin: 6
                            anchors.right: addButton.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: availableRow.item.name
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 13
                            elide: Text.ElideRight
                        }
                        FaIconButton {
                            id: addButton
                            objectName: "addButton"
                            anchors.right: parent.right
                            width: 32
                            height: 32
                            faIconText: "\uf054"
                            faIconPixelSize: 16
                            onClicked: graphDialog.addCurve(availableRow.item)
                        }
                    }
                }
                Repeater {
                    objectName: "planckRows"
                    model: graphDialog.graph && graphDialog.graph.canAddPlanckItem
                           ? [{text: qsTr("Planck"), final: false}, {text: qsTr("Planck (Final)"), final: true}] : []
                    Rectangle {
                        id: planckRow
                        required property var modelData
                        required property int index
                        objectName: "planckRow" + index
                        Layout.fillWidth: true
                        Layout.preferredHeight: 64
                        color: planckHover.hovered ? "#33333b" : "#1a1a20"
                        HoverHandler { id: planckHover }
                        GridLayout {
                            anchors.fill: parent
                            anchors.margins: 4
                            columns: 3
                            Label { text: planckRow.modelData.text; Layout.columnSpan: 2; color: "white" }
                            FaIconButton {
                                objectName: "addPlanckButton"
                                Layout.rowSpan: 2
                                Layout.preferredWidth: 32
                                faIconText: "\uf054"
                                faIconPixelSize: 16
                                enabled: temperatureField.acceptableInput && emissivityField.acceptableInput
                                onClicked: graphDialog.addPlanck(planckRow.modelData.final, temperatureField.text,
                                                                 emissivityField.text)
                            }
                            RowLayout {
                                Label { text: qsTr("Temperature"); font.pixelSize: 12 }
                                TextField {
                                    id: temperatureField
                                    objectName: "temperatureField"
                                    Layout.preferredWidth: 60
                                    text: "30.0"
                                    validator: UserCalShared.temperatureDblValidator
                                }
                            }
                            RowLayout {
                                Label { text: qsTr("Emissivity"); font.pixelSize: 12 }
                                TextField {
                                    id: emissivityField
                                    objectName: "emissivityField"
                                    Layout.preferredWidth: 50
                                    text: "1.0"
                                    validator: UserCalShared.emissivityDblValidator
                                }
                            }
                        }
                    }
                }
            }
        }

        // Displayed curves.
        Rectangle {
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            color: "#111111"
            border.color: ZyloColors.zyloSecondaryCoolGray
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 6
                RowLayout {
                    SectionLabel { text: qsTr("Displayed") }
                    Label {
                        objectName: "countText"
                        Layout.fillWidth: true
                        text: graphDialog.displayedCount === 1 ? qsTr("1 item") : qsTr("%1 items").arg(graphDialog.displayedCount)
                        color: "#aaaaaa"
                    }
                    FaIconButton {
                        objectName: "reorderButton"
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        faIconText: "\uf0dc"
                        faIconPixelSize: 16
                        faIconColor: graphDialog.reordering ? ZyloColors.zyloAccentBlue : "white"
                        text: qsTr("Reorder Items")
                        enabled: graphDialog.displayedCount >= 2
                        onClicked: graphDialog.setReordering(!graphDialog.reordering)
                    }
                    Button {
                        id: removeAllButton
                        objectName: "removeAllButton"
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 36
                        text: qsTr("Remove All")
                        enabled: graphDialog.displayedCount >= 1 && !graphDialog.reordering
                        onClicked: graphDialog.removeAll()
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: text
                        contentItem: Item {
                            Qorir.DeleteAllItemsIcon {
                                anchors.centerIn: parent
                                scale: 0.8
                                backgroundColor: "transparent"
                                opacity: removeAllButton.enabled ? 1 : 0.4
                            }
                        }
                    }
                }
                ListView {
                    id: displayedList
                    objectName: "displayedList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    interactive: !graphDialog.reordering
                    model: graphDialog.graph ? graphDialog.graph.items : null
                    property int pressedIndex: -1
                    property int currentDragIndex: -1
                    delegate: Rectangle {
                        id: displayedRow
                        required property var item
                        required property int index
                        width: displayedList.width
                        height: 32
                        color: displayedList.currentDragIndex === index ? "#2a4d73"
                               : displayedHover.hovered ? "#33333b" : (index & 1) === 0 ? "transparent" : "#1a1a20"
                        HoverHandler { id: displayedHover }
                        Rectangle {
                            id: swatch
                            objectName: "swatch"
                            anchors.left: parent.left
                            anchors.leftMargin: 6
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20
                            height: 20
                            radius: 4
                            color: graphDialog.colorOf(displayedRow.item)
                        }
                        Text {
                            anchors.left: swatch.right
                            anchors.leftMargin: 8
                            anchors.right: parent.right
                            anchors.rightMargin: 40
                            anchors.verticalCenter: parent.verticalCenter
                            text: displayedRow.item.name
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 13
                            elide: Text.ElideRight
                        }
                        FaIconButton {
                            objectName: "removeButton"
                            visible: !graphDialog.reordering
                            anchors.right: parent.right
                            width: 32
                            height: 32
                            faIconText: "\uf00d"
                            faIconPixelSize: 16
                            onClicked: graphDialog.removeCurve(displayedRow.item)
                        }
                        Text {
                            objectName: "dragHandle"
                            visible: graphDialog.reordering
                            anchors.right: parent.right
                            width: 32
                            height: 32
                            text: "\uf0c9"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 16
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            ToolTip.visible: dragArea.containsMouse && !dragArea.pressed
                            ToolTip.delay: 500
                            ToolTip.text: qsTr("Move")
                        }
                        // While reordering, the whole row is the handle: the
                        // curve follows the pointer through the list.
                        MouseArea {
                            id: dragArea
                            objectName: "dragArea"
                            anchors.fill: parent
                            enabled: graphDialog.reordering
                            hoverEnabled: true
                            onPressed: {
                                displayedList.pressedIndex = displayedRow.index
                                displayedList.currentDragIndex = displayedRow.index
                            }
                            onPositionChanged: mouse => {
                                if (!pressed)
                                    return
                                var p = mapToItem(displayedList.contentItem, mouse.x, mouse.y)
                                var entered = displayedList.indexAt(p.x, p.y)
                                if (entered >= 0)
                                    displayedList.currentDragIndex = entered
                            }
                            onReleased: {
                                graphDialog.moveCurve(displayedList.pressedIndex, displayedList.currentDragIndex)
                                displayedList.pressedIndex = -1
                                displayedList.currentDragIndex = -1
                            }
                        }
                    }
                }
            }
        }

        // Preview.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "#22222b"
                opacity: graphDialog.reordering ? 0.3 : 1
                GraphView {
                    id: previewView
                    objectName: "previewView"
                    anchors.fill: parent
                    anchors.margins: 4
                    visible: graphDialog.previewHoldsItems
                }
                GraphMissingPlaceholder {
                    objectName: "previewPlaceholder"
                    anchors.centerIn: parent
                    designedWidth: parent.width - 20
                    designedHeight: Math.min(220, parent.height - 20)
                    visible: !graphDialog.previewHoldsItems
                    text: qsTr("No items graphed")
                }
            }
            Label {
                objectName: "axisSummary"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: "#cccccc"
                readonly property var g: graphDialog.graph
                function named(s) { return s === "" ? "Undefined" : s }
                text: !g ? ""
                      : g.yAxisRightTypeString !== ""
                        ? qsTr("X Axis") + ": " + named(g.xAxisTypeString) + "\n" + qsTr("Left Y Axis") + ": "
                          + named(g.yAxisLeftTypeString) + "    " + qsTr("Right Y Axis") + ": " + named(g.yAxisRightTypeString)
                        : qsTr("Left Y Axis") + ": " + named(g.yAxisLeftTypeString) + "    " + qsTr("X Axis") + ": "
                          + named(g.xAxisTypeString)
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
                objectName: "okButton"
                text: qsTr("OK")
                enabled: !graphDialog.reordering
                onClicked: graphDialog.accept()
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: graphDialog.reject()
            }
        }
    }
}
