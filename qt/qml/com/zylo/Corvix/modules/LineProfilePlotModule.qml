pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The view of a line profile module: the values along each plotted ROI as
// one curve against pixels or a length unit, on two value axes; a side
// toolbar (reset view, configuration popup, export popup), messages for unit
// and length conflicts, CSV and PNG export, and the configuration popup with
// the length unit and one row per curve. The data live in the module's line
// profile model; the view keeps view state only.
FocusScope {
    id: lineProfilePlotModule

    required property var model
    required property var moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    visible: true
    anchors.fill: parent

    readonly property var app: moduleModel?.frame?.tab?.window?.windowView ?? null
    property int primaryButtonFontAwesomePixelSize: 24
    readonly property var lineProfileModel: model ? model.lineProfileModel : null
    //: Tool tip of the export button.
    property string exportOptionsTranslatableText: qsTr("Export Options")

    // The export popup, as the toolbar and the Escape handling name it.
    readonly property var exportPopup: plotExport.popup

    readonly property string unitConflictTxText: qsTr("There are multiple units assigned to one of the Y-axes. Only one unit can be displayed on an axis at a time. The axis with a conflict is marked with an asterisk.")

    // A value read from a workspace or a model, as an index into `count`
    // entries: -1 for anything that is not a whole number in range.
    function clampedIndex(value, count) {
        const n = Number(value)
        if (!Number.isInteger(n) || n < 0 || n >= count)
            return -1
        return n
    }

    // ---- titles and number formats -------------------------------------------

    function labelForLengthUnit(lengthUnit, conflict) {
        const mark = conflict ? "*" : ""
        switch (lengthUnit) {
        case LineProfileItemModel.LENGTH_PIXEL:
            return qsTr("Pixel")
        case LineProfileItemModel.LENGTH_CENTIMETERS:
            return qsTr("Centimeters") + mark
        case LineProfileItemModel.LENGTH_FEET:
            return qsTr("Feet") + mark
        case LineProfileItemModel.LENGTH_INCHES:
            return qsTr("Inches") + mark
        case LineProfileItemModel.LENGTH_METERS:
            return qsTr("Meters") + mark
        default:
            return qsTr("Unknown Length Unit: %1").arg(lengthUnit)
        }
    }

    function numberFormatForLengthUnit(lengthUnit) {
        switch (lengthUnit) {
        case LineProfileItemModel.LENGTH_CENTIMETERS:
        case LineProfileItemModel.LENGTH_FEET:
        case LineProfileItemModel.LENGTH_INCHES:
        case LineProfileItemModel.LENGTH_METERS:
            return "%0.2f"
        default:
            return "%d"
        }
    }

    function numberFormatForUnit(unit) {
        switch (unit) {
        case DocumentModel.OBJECT_SIGNAL:
        case DocumentModel.TEMPERATURE_FACTORY:
        case DocumentModel.TEMPERATURE_USER:
            return "%0.2f"
        case DocumentModel.RADIANCE_FACTORY:
        case DocumentModel.RADIANCE_USER:
            return "%0.2:1e"
        default:
            return "%d"
        }
    }

    // The window's unit names, the same for factory and user calibrations.
    function labelForUnit(unit, conflict, tempType) {
        const names = app && app.unitNameAndSuffixFromUnitAndSubUnit !== undefined ? app : App
        let text = names.unitNameAndSuffixFromUnitAndSubUnit(unit, tempType)
        if (conflict)
            text += " *"
        return text
    }

    // ---- plots --------------------------------------------------------------

    function documentAndRoiAdded() {
        if (moduleModel && moduleModel.documentModelToBeAdded)
            addPlot(moduleModel.documentModelToBeAdded, moduleModel.roiModelToBeAdded)
    }

    function addPlot(doc, roi) {
        if (!doc || !lineProfileModel)
            return
        const options = moduleModel.options
        const plotItem = options.hasThickProfileType && options.hasThickProfileStatistic
                ? lineProfileModel.addPlot(doc, roi, options.thickProfileType, options.thickProfileStatistic)
                : lineProfileModel.addPlot(doc, roi, LineProfileItemModel.TYPE_VERT, LineProfileItemModel.STAT_MEAN)
        const foundIndex = lineProfileModel.items.indexOf(plotItem)
        if (plotItem && foundIndex >= 0)
            addGraphItem(plotItem)
        backend.workspaceDirty = true
    }

    function addGraphItem(plotItem) {
        const graphItem = graphView.addLineItem(plotItem)
        graphItem.xData = Qt.binding(() => plotItem.length)
        graphItem.yData = Qt.binding(() => plotItem.values)
        graphItem.axis = Qt.binding(() => plotItem.axis)
        graphItem.color = Qt.binding(() => plotItem.roi ? plotItem.roi.color : graphItem.color)
        graphItem.valid = true
        return graphItem
    }

    function showMessage(message) {
        plotExport.showMessage(message)
    }

    function showConflictMessage() {
        plotExport.showConflictMessage(unitConflictTxText)
    }

    // A popup lies above the module's messages: it closes first.
    function lengthUnitConflictChanged() {
        if (!lineProfileModel || !lineProfileModel.lengthUnitConflict)
            return
        lineProfileConfigPopup.close()
        showMessage(qsTr("At least one ROI has an invalid length."))
    }

    function disconnectEventHandlers() {
        if (!moduleModel)
            return
        if (moduleModel.documentModelToBeAddedChanged)
            moduleModel.documentModelToBeAddedChanged.disconnect(documentAndRoiAdded)
        if (lineProfileModel)
            lineProfileModel.lengthUnitConflictChanged.disconnect(lengthUnitConflictChanged)
    }

    // ---- toolbar actions ------------------------------------------------------

    // The model's flag: the graph follows it through its binding, which
    // stays, so that later rescale requests of the model still reach it.
    function resetView() {
        if (lineProfileModel)
            lineProfileModel.autoScale = true
        else
            graphView.autoScale = true
        backend.workspaceDirty = true
    }

    function toggleConfigPopup() {
        plotExport.toggleConfigPopup(lineProfileConfigPopup, lineProfileConfigButton)
    }

    function toggleExportPopup() {
        plotExport.toggleExportPopup(exportButton)
    }

    // "Plot vs" picked: the graph's window is carried into the new unit.
    function changeLengthUnit(newIndex) {
        if (lineProfileModel) {
            const oldUnit = lineProfileModel.lengthUnitIndex
            const oldScale = Qt.point(graphView.xViewMin, graphView.xViewMax)
            const newScale = lineProfileModel.rescaleView(oldUnit, oldScale, newIndex)
            lineProfileModel.lengthUnitIndex = newIndex
            graphView.xViewMin = newScale.x
            graphView.xViewMax = newScale.y
        }
        backend.workspaceDirty = true
    }

    // ---- export -------------------------------------------------------------

    function exportCsvTo(urlText) {
        return plotExport.exportCsvTo(urlText)
    }

    function exportPngTo(urlText) {
        return plotExport.exportPngTo(urlText)
    }

    Component.onCompleted: {
        if (!moduleModel)
            return
        moduleModel.documentModelToBeAddedChanged.connect(documentAndRoiAdded)
        if (!lineProfileModel)
            return
        lineProfileModel.lengthUnitConflictChanged.connect(lengthUnitConflictChanged)
        const options = moduleModel.options
        const items = lineProfileModel.items
        for (let i = 0; i < items.rowCount(); ++i) {
            const plotItem = items.at(i)
            if (!plotItem)
                continue
            if (options.hasThickProfileType)
                plotItem.thickProfileTypeIndex = options.thickProfileType
            if (options.hasThickProfileStatistic)
                plotItem.thickProfileStatIndex = options.thickProfileStatistic
            addGraphItem(plotItem)
        }
        // The graph completed before the lines existed: copy the saved
        // visibility into them now.
        graphView.updateItemsEnabledFromModels()
    }
    Component.onDestruction: disconnectEventHandlers()

    // ---- children, in order ----------------------------------------------------

    ModuleDisplayMessage {
        id: moduleDisplayMessage
        objectName: "moduleDisplayMessage"
        message: lineProfilePlotModule.moduleModel ? lineProfilePlotModule.moduleModel.displayMessage : ""
        onComplete: {
            if (lineProfilePlotModule.moduleModel)
                lineProfilePlotModule.moduleModel.displayMessage = ""
            resetSettings()
        }
    }

    Connections {
        target: lineProfilePlotModule.lineProfileModel
        function onLeftUnitConflictChanged() {
            if (lineProfilePlotModule.lineProfileModel.leftUnitConflict)
                lineProfilePlotModule.showConflictMessage()
        }
        function onRightUnitConflictChanged() {
            if (lineProfilePlotModule.lineProfileModel.rightUnitConflict)
                lineProfilePlotModule.showConflictMessage()
        }
    }

    PlotExport {
        id: plotExport
        module: lineProfilePlotModule
        moduleModel: lineProfilePlotModule.moduleModel
        backend: lineProfilePlotModule.backend
        plotModel: lineProfilePlotModule.lineProfileModel
        message: moduleDisplayMessage
        app: lineProfilePlotModule.app
        csvDialogName: "saveLineProfilePlotCSVDialog"
        pngDialogName: "saveLineProfilePlotPNGDialog"
        onCsvFileChosen: (urlText) => lineProfilePlotModule.exportCsvTo(urlText)
        onGrabStarting: sideToolbarColumnLayout.visible = false
        onGrabEnded: sideToolbarColumnLayout.visible = Qt.binding(() => true)
    }

    MouseArea {
        objectName: "activationArea"
        anchors.fill: parent
        onClicked: lineProfilePlotModule.moduleModel.setFrameToActive()
    }

    Text {
        objectName: "emptyPlotText"
        anchors.centerIn: parent
        visible: lineProfilePlotModule.lineProfileModel ? lineProfilePlotModule.lineProfileModel.items.size === 0 : false
        text: qsTr("This Line Profile Plot Module is not tracking any ROIs")
        font.pixelSize: 16
        color: ZyloColors.cameraBarForegroundColor
        wrapMode: Text.Wrap
        width: App.minimumFrameWidth - 100
        height: App.minimumFrameHeight - 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Text {
        objectName: "allHiddenText"
        anchors.centerIn: parent
        visible: graphView.itemsPopulatedButNoneVisible
        text: qsTr("All items have been hidden")
        font.pixelSize: 16
        color: ZyloColors.zyloAccentOrange
        wrapMode: Text.Wrap
        width: App.minimumFrameWidth - 100
        height: App.minimumFrameHeight - 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    RowLayout {
        objectName: "plotRowLayout"
        anchors.fill: parent
        visible: (lineProfilePlotModule.lineProfileModel?.items?.size ?? 0) > 0

        GraphView {
            id: graphView
            objectName: "lineProfileGraphView"
            readonly property var plotModel: lineProfilePlotModule.lineProfileModel
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: !itemsPopulatedButNoneVisible
            xAxisTitle: plotModel ? lineProfilePlotModule.labelForLengthUnit(plotModel.lengthUnit, plotModel.lengthUnitConflict) : ""
            xAxisFormat: plotModel ? lineProfilePlotModule.numberFormatForLengthUnit(plotModel.lengthUnit) : ""
            yAxisLeftTitle: plotModel ? lineProfilePlotModule.labelForUnit(plotModel.leftUnit, plotModel.leftUnitConflict, plotModel.leftTempType) : ""
            yAxisRightTitle: plotModel ? lineProfilePlotModule.labelForUnit(plotModel.rightUnit, plotModel.rightUnitConflict, plotModel.rightTempType) : ""
            yAxisLeftFormat: plotModel ? lineProfilePlotModule.numberFormatForUnit(plotModel.leftUnit) : ""
            yAxisRightFormat: plotModel ? lineProfilePlotModule.numberFormatForUnit(plotModel.rightUnit) : ""
            autoScale: plotModel ? plotModel.autoScale : true
            xDisplayOffset: 0
            // The graph switches its three flags one by one: the model hears
            // of the result once they have settled.
            function writeAutoScaleBack() {
                if (plotModel && plotModel.autoScale !== autoScale)
                    plotModel.autoScale = autoScale
            }
            onAutoScaleChanged: Qt.callLater(writeAutoScaleBack)

            function updateItemsEnabledFromModels() {
                if (!items)
                    return
                for (let i = 0; i < items.rowCount(); ++i) {
                    const item = items.at(i)
                    if (item && item.ref)
                        item.enabled = item.ref.visible === true
                }
            }

            Component.onCompleted: updateItemsEnabledFromModels()
        }

        Item {
            Layout.fillWidth: true
            visible: graphView.itemsPopulatedButNoneVisible
        }

        ColumnLayout {
            id: sideToolbarColumnLayout
            objectName: "sideToolbarColumnLayout"
            Layout.preferredWidth: App.toolbarHeight
            Layout.fillHeight: true
            spacing: 0

            ToolBar {
                Layout.preferredWidth: App.toolbarHeight

                ColumnLayout {
                    spacing: 0

                    ToolButton {
                        objectName: "resetViewButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: App.primaryButtonFontAwesomePixelSize
                        text: "\uf0e2"
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        //: Tool tip: reset the plot to the default view.
                        ToolTip.text: qsTr("Reset View")
                        onClicked: lineProfilePlotModule.resetView()
                    }

                    ToolButton {
                        id: lineProfileConfigButton
                        objectName: "lineProfileConfigButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: App.primaryButtonFontAwesomePixelSize
                        readonly property color glyphColor: {
                            const plotModel = lineProfilePlotModule.lineProfileModel
                            if (!plotModel)
                                return "#EE4545"
                            if (plotModel.leftUnitConflict || plotModel.rightUnitConflict)
                                return ZyloColors.zyloAccentOrange
                            if (lineProfileConfigPopup.visible)
                                return ZyloColors.zyloAccentBlue
                            return "#FAFAFA"
                        }
                        contentItem: Label {
                            objectName: "configGlyph"
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: App.primaryButtonFontAwesomePixelSize
                            text: "\uf0ad"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: lineProfileConfigButton.glyphColor
                        }
                        ToolTip.visible: hovered && !lineProfileConfigPopup.visible
                        ToolTip.delay: 500
                        ToolTip.text: qsTr("Configure")
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 5
                            color: ZyloColors.zyloAccentBlue
                            visible: lineProfileConfigPopup.visible
                        }
                        onClicked: lineProfilePlotModule.toggleConfigPopup()
                    }

                    ToolButton {
                        id: exportButton
                        objectName: "exportButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        visible: lineProfilePlotModule.lineProfileModel !== null
                        contentItem: Label {
                            objectName: "exportGlyph"
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: App.primaryButtonFontAwesomePixelSize
                            text: "\uf064"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: !lineProfilePlotModule.lineProfileModel ? "#EE4545"
                                                                           : exportPopup.visible ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                        }
                        ToolTip.visible: hovered && !exportPopup.visible
                        ToolTip.delay: 500
                        ToolTip.text: lineProfilePlotModule.exportOptionsTranslatableText
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 5
                            color: ZyloColors.zyloAccentBlue
                            visible: exportPopup.visible
                        }
                        onClicked: lineProfilePlotModule.toggleExportPopup()
                    }
                }
            }

            // Below the buttons clicks reach the module's mouse area.
            Rectangle {
                Layout.preferredWidth: App.toolbarHeight
                Layout.fillHeight: true
                color: "#22222b"
                border.width: 0
            }
        }
    }

    Popup {
        id: lineProfileConfigPopup
        objectName: "lineProfileConfigPopup"
        width: 625
        height: 280
        parent: lineProfilePlotModule.app ? Overlay.overlay : null
        padding: 8
        clip: true
        background: Rectangle {
            color: "black"
            border.width: 1
            border.color: "#22222b"
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

        onClosed: {
            const frame = lineProfilePlotModule.moduleModel ? lineProfilePlotModule.moduleModel.frame : null
            if (!frame)
                return
            if (frame.tab)
                frame.tab.clearDimmingOnAllFrames()
            frame.actionBarEnabled = true
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 10

            RowLayout {
                id: plotVersusRowLayout
                Layout.preferredHeight: 40

                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    //: The profile's values are plotted versus the length unit chosen beside it.
                    text: qsTr("Plot vs")
                }

                ComboBox {
                    id: plotVersusComboBox
                    objectName: "plotVersusComboBox"
                    readonly property var plotModel: lineProfilePlotModule.lineProfileModel
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredWidth: 200
                    enabled: plotModel ? plotModel.lengthValid : false
                    model: plotModel ? plotModel.lengthUnitStrings : null
                    currentIndex: plotModel ? lineProfilePlotModule.clampedIndex(plotModel.lengthUnitIndex, 5) : 0
                    onActivated: (activatedIndex) => lineProfilePlotModule.changeLengthUnit(activatedIndex)
                }
            }

            ScrollView {
                id: plottedRoisScrollView
                Layout.fillHeight: true
                Layout.fillWidth: true
                clip: true
                padding: 1
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                background: Rectangle {
                    anchors.fill: parent
                    color: "black"
                    border.width: 1
                    border.color: Qt.darker(ZyloColors.zyloSecondaryCoolGray, 3)
                }

                ListView {
                    id: lineProfileRoiList
                    objectName: "lineProfileRoiList"
                    anchors.fill: parent
                    spacing: 0
                    model: graphView.items

                    delegate: Rectangle {
                        id: lineProfileRoiRectDelegate
                        objectName: "lineProfileRoiRow"
                        required property var modelData
                        required property int index
                        readonly property var item: modelData ? modelData.ref : null
                        readonly property bool shown: modelData ? modelData.enabled === true : false
                        readonly property bool thick: item ? item.isThick === true : false
                        width: lineProfileRoiList.width
                        height: 50
                        color: "#111111"
                        border.width: 3
                        border.color: "black"

                        RowLayout {
                            id: lineProfileRoiListDelegate
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.left
                            anchors.leftMargin: 5
                            width: lineProfileRoiList.width - 5
                            height: 40
                            spacing: 4

                            Button {
                                objectName: "visibilityButton"
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                //: Tool tip of the button of a shown item.
                                property string onTranslatableText: qsTr("On")
                                //: Tool tip of the button of a hidden item.
                                property string offTranslatableText: qsTr("Off")
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: App.primaryButtonFontAwesomePixelSize
                                text: lineProfileRoiRectDelegate.shown ? "\uf06e" : "\uf070"
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                ToolTip.text: lineProfileRoiRectDelegate.shown ? onTranslatableText : offTranslatableText
                                onClicked: {
                                    const ref = lineProfileRoiRectDelegate.item
                                    if (ref) {
                                        const isEnabled = ref.visible
                                        ref.visible = !isEnabled
                                        lineProfileRoiRectDelegate.modelData.enabled = !isEnabled
                                    }
                                    lineProfilePlotModule.backend.workspaceDirty = true
                                }
                            }

                            Item {
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                Rectangle {
                                    objectName: "colorSwatch"
                                    anchors.centerIn: parent
                                    width: 34
                                    height: 34
                                    color: lineProfileRoiRectDelegate.item && lineProfileRoiRectDelegate.item.roi
                                           ? lineProfileRoiRectDelegate.item.roi.color : "#ffffff"
                                }
                            }

                            ColumnLayout {
                                Layout.preferredWidth: 155
                                Layout.margins: 0
                                spacing: 0
                                Label {
                                    objectName: "documentNameLabel"
                                    Layout.preferredWidth: 155
                                    Layout.margins: 0
                                    padding: 0
                                    elide: Label.ElideMiddle
                                    text: lineProfileRoiRectDelegate.item && lineProfileRoiRectDelegate.item.document
                                          ? lineProfileRoiRectDelegate.item.document.name : ""
                                    color: lineProfileRoiRectDelegate.shown ? "white" : ZyloColors.zyloAccentOrange
                                    font.strikeout: !lineProfileRoiRectDelegate.shown
                                }
                                Label {
                                    objectName: "roiNameLabel"
                                    Layout.preferredWidth: 155
                                    Layout.margins: 0
                                    padding: 0
                                    elide: Label.ElideMiddle
                                    text: lineProfileRoiRectDelegate.item && lineProfileRoiRectDelegate.item.roi
                                          ? lineProfileRoiRectDelegate.item.roi.name : ""
                                    color: lineProfileRoiRectDelegate.shown ? "white" : ZyloColors.zyloAccentOrange
                                    font.strikeout: !lineProfileRoiRectDelegate.shown
                                }
                            }

                            ComboBox {
                                objectName: "thickProfileStatComboBox"
                                Layout.preferredWidth: 120
                                Layout.preferredHeight: App.toolbarHeight
                                visible: lineProfileRoiRectDelegate.thick
                                enabled: lineProfileRoiRectDelegate.shown
                                model: lineProfileRoiRectDelegate.item ? lineProfileRoiRectDelegate.item.thickProfileStatStrings : null
                                currentIndex: lineProfileRoiRectDelegate.item
                                              ? lineProfilePlotModule.clampedIndex(lineProfileRoiRectDelegate.item.thickProfileStatIndex, 5) : 0
                                onActivated: (activatedIndex) => {
                                    if (lineProfileRoiRectDelegate.item)
                                        lineProfileRoiRectDelegate.item.thickProfileStatIndex = activatedIndex
                                    lineProfilePlotModule.backend.workspaceDirty = true
                                }
                            }

                            ComboBox {
                                objectName: "thickProfileTypeComboBox"
                                Layout.preferredWidth: 120
                                Layout.preferredHeight: App.toolbarHeight
                                visible: lineProfileRoiRectDelegate.thick
                                enabled: lineProfileRoiRectDelegate.shown
                                model: lineProfileRoiRectDelegate.item ? lineProfileRoiRectDelegate.item.thickProfileTypeStrings : null
                                currentIndex: lineProfileRoiRectDelegate.item
                                              ? lineProfilePlotModule.clampedIndex(lineProfileRoiRectDelegate.item.thickProfileTypeIndex, 2) : 0
                                onActivated: (activatedIndex) => {
                                    if (lineProfileRoiRectDelegate.item)
                                        lineProfileRoiRectDelegate.item.thickProfileTypeIndex = activatedIndex
                                    lineProfilePlotModule.backend.workspaceDirty = true
                                }
                            }

                            Rectangle {
                                objectName: "thinProfileSpacer"
                                Layout.preferredWidth: 244
                                Layout.preferredHeight: 1
                                visible: !lineProfileRoiRectDelegate.thick
                                color: "transparent"
                                border.width: 0
                            }

                            Button {
                                id: yAxisLabelSideButton
                                objectName: "yAxisLabelSideButton"
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                enabled: lineProfileRoiRectDelegate.shown
                                readonly property int side: lineProfileRoiRectDelegate.item
                                                            && lineProfileRoiRectDelegate.item.axis === GraphViewItem.AXIS_RIGHT
                                                            ? GraphViewItem.AXIS_RIGHT : GraphViewItem.AXIS_LEFT
                                //: Tool tip: move the curve to the other value axis.
                                property string toggleYAxisTxText: qsTr("Toggle Y-Axis Label Side")
                                //: Second line of the tool tip while the axis has units in conflict.
                                property string unitsConflictTxText: qsTr("This ROI's units are in conflict with another ROI's units. Click to change the unit label's side.")
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: 24
                                text: side === GraphViewItem.AXIS_LEFT ? "\uf036" : "\uf038"
                                contentItem: Text {
                                    id: yAxisLabelSideText
                                    objectName: "yAxisLabelSideText"
                                    function labelSideNeedsToChange() {
                                        const plotModel = lineProfilePlotModule.lineProfileModel
                                        if (!plotModel)
                                            return false
                                        return (plotModel.leftUnitConflict && yAxisLabelSideButton.side === GraphViewItem.AXIS_LEFT)
                                                || (plotModel.rightUnitConflict && yAxisLabelSideButton.side === GraphViewItem.AXIS_RIGHT)
                                    }
                                    text: yAxisLabelSideButton.text
                                    font: yAxisLabelSideButton.font
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    color: labelSideNeedsToChange() ? ZyloColors.zyloAccentOrange : "#FAFAFA"
                                }
                                ToolTip.visible: hovered
                                ToolTip.delay: yAxisLabelSideText.labelSideNeedsToChange() ? 0 : 500
                                ToolTip.text: yAxisLabelSideText.labelSideNeedsToChange() ? toggleYAxisTxText + "\n" + unitsConflictTxText
                                                                                          : toggleYAxisTxText
                                onClicked: {
                                    const ref = lineProfileRoiRectDelegate.item
                                    if (ref)
                                        ref.axis = ref.axis === GraphViewItem.AXIS_LEFT ? GraphViewItem.AXIS_RIGHT : GraphViewItem.AXIS_LEFT
                                    lineProfilePlotModule.backend.workspaceDirty = true
                                }
                            }

                            Button {
                                id: removeRoiButton
                                objectName: "removeRoiButton"
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                contentItem: Item {
                                    Text {
                                        anchors.centerIn: parent
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        font.family: ZyloFonts.fontAwesome.name
                                        font.pixelSize: 24
                                        text: "\uf00d"
                                        color: removeRoiButton.hovered ? "black" : "white"
                                    }
                                }
                                background: Rectangle {
                                    radius: 4
                                    color: removeRoiButton.pressed ? "#2F2F37"
                                           : removeRoiButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
                                }
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                //: Removes the curve from the plot only; its ROI stays in its source.
                                ToolTip.text: qsTr("Remove")
                                onClicked: {
                                    const plotModel = lineProfilePlotModule.lineProfileModel
                                    if (plotModel) {
                                        plotModel.removePlot(lineProfileRoiRectDelegate.item)
                                        if (plotModel.items.rowCount() === 0)
                                            lineProfileConfigPopup.close()
                                    }
                                    lineProfilePlotModule.backend.workspaceDirty = true
                                }
                            }

                            Item {
                                Layout.preferredWidth: 8
                                Layout.preferredHeight: App.toolbarHeight
                            }
                        }
                    }
                }
            }
        }
    }
}
