import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// The view of a temporal plot module: one line per plotted ROI statistic or
// measurement function over frames or time, a time-range slider under the
// graph, a side toolbar at the right edge, the view-mode selector, the
// configuration popup with its plotted items, and CSV and PNG export. All
// data lives in the plot model; the view keeps view state only.
FocusScope {
    id: temporalPlotModule

    required property var model
    required property var moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    visible: true
    anchors.fill: parent

    readonly property var temporalPlotModel: model ? model.temporalPlotModel : null
    readonly property var app: moduleModel?.frame?.tab?.window?.windowView ?? null

    //: Tool tip of the buttons that rebuild the plot from scratch.
    property string buildTranslatableText: qsTr("Build")
    //: Appended to tool tips while the plot must be rebuilt.
    property string needRebuildTranslatableText: qsTr("(Need Rebuild)")
    //: Tool tip of a build button while the plot is being built; a click cancels.
    property string cancelBuildTranslatableText: qsTr("Cancel Rebuild")
    //: Tool tip of the buttons that clear older data of live sources.
    property string clearLiveDataTranslatableText: qsTr("Clear Live Data")
    //: Tool tip of the button that opens the plot's configuration.
    property string configureTranslatableText: qsTr("Configure")
    //: Tool tip of the export button.
    property string exportOptionsTranslatableText: qsTr("Export Options")
    //: Title of the CSV save dialog. Keep "CSV" untranslated.
    property string saveCsvDialogTranslatableText: qsTr("Save CSV file")
    //: Title of the PNG save dialog. Keep "PNG" untranslated.
    property string savePngDialogTranslatableText: qsTr("Save PNG file")
    property int primaryButtonFontAwesomePixelSize: 24

    // The export popup, as the toolbar and the Escape handling name it.
    readonly property var exportPopup: plotExport.popup

    readonly property string unitConflictTxText: qsTr("There are multiple units assigned to one of the Y-axes. Only one unit can be displayed on an axis at a time. The axis with a conflict is marked with an asterisk.")

    property ListModel viewModeListModel: ListModel {
        ListElement { text: qsTr("Follow with Manual Span") }
        ListElement { text: qsTr("Fit with Auto Span & Scaling") }
        ListElement { text: qsTr("Manual Span & Scaling") }
    }

    // A value read from a workspace or a model, as an index into `count`
    // entries: -1 for anything that is not a whole number in range.
    function clampedIndex(value, count) {
        const n = Number(value)
        if (!Number.isInteger(n) || n < 0 || n >= count)
            return -1
        return n
    }

    // ---- plot management ---------------------------------------------------

    function documentAndRoiAdded() {
        if (!moduleModel || !moduleModel.documentModelToBeAdded)
            return
        if (moduleModel.options.hasPlotOptions)
            addAllRoisIntoPlot(moduleModel.documentModelToBeAdded)
        else if (moduleModel.roiModelToBeAdded)
            addPlot(moduleModel.documentModelToBeAdded, moduleModel.roiModelToBeAdded)
    }

    function functionAdded() {
        if (moduleModel && moduleModel.functionModelToBeAdded)
            addPlotForFunction(moduleModel.functionModelToBeAdded)
    }

    function showMessage(message) {
        plotExport.showMessage(message)
    }

    function disconnectEventHandlers() {
        if (!moduleModel)
            return
        if (moduleModel.documentModelToBeAddedChanged)
            moduleModel.documentModelToBeAddedChanged.disconnect(documentAndRoiAdded)
        if (moduleModel.functionModelToBeAddedChanged)
            moduleModel.functionModelToBeAddedChanged.disconnect(functionAdded)
    }

    function optionStatistic() {
        return moduleModel.options.hasStatistic ? moduleModel.options.statistic : TemporalPlotItemModel.STAT_MEAN
    }

    function addPlot(doc, roi) {
        if (!doc)
            return
        const plotItem = temporalPlotModel.addPlot(doc, roi, optionStatistic())
        if (plotItem && temporalPlotModel.items.indexOf(plotItem) >= 0)
            addGraphItem(plotItem)
        backend.workspaceDirty = true
    }

    function addAllRoisIntoPlot(doc) {
        if (!doc)
            return
        const stat = optionStatistic()
        const rois = doc.rois.rois
        for (let i = 0; i < rois.size; ++i) {
            const roi = rois.at(i)
            if (!roi)
                continue
            if (roi.type === RoiModel.IMAGE && !moduleModel.options.plotAllRoisIncludesImageRoi)
                continue
            const plotItem = temporalPlotModel.addPlot(doc, roi, stat)
            if (plotItem && temporalPlotModel.items.indexOf(plotItem) >= 0)
                addGraphItem(plotItem)
        }
        backend.workspaceDirty = true
    }

    function addPlotForFunction(func) {
        if (!func)
            return
        const align = moduleModel.options.hasTemporalAlignment ? moduleModel.options.temporalAlignment
                                                                : TemporalPlotItemModel.ALIGN_REL_TIME
        const plotItem = temporalPlotModel.addPlotForFunction(func, align)
        if (plotItem && temporalPlotModel.items.indexOf(plotItem) >= 0)
            addGraphItem(plotItem)
        backend.workspaceDirty = true
    }

    function addGraphItem(plotItem) {
        const graphItem = temporalGraphView.addLineItem(plotItem)
        graphItem.xData = Qt.binding(() => plotItem.xData)
        // The 64-bit base time is copied in C++: a binding would round it.
        graphItem.followBaseTimeOf(plotItem)
        graphItem.axis = Qt.binding(() => plotItem.axis)
        graphItem.yData = Qt.binding(() => plotItem.values)
        if (plotItem.roi)
            graphItem.color = Qt.binding(() => plotItem.roi ? plotItem.roi.color : graphItem.color)
        else if (plotItem.func)
            graphItem.color = Qt.binding(() => plotItem.func ? plotItem.func.color : graphItem.color)
        graphItem.valid = true
        return graphItem
    }

    function labelForAxisUnit(axisUnit) {
        switch (axisUnit) {
        case TemporalPlotItemModel.AXIS_REL_TIME:
            return qsTr("Relative Time (Seconds)")
        case TemporalPlotItemModel.AXIS_ABS_TIME:
            return qsTr("Absolute Time")
        default:
            return qsTr("Frame")
        }
    }

    function showConflictMessage() {
        plotExport.showConflictMessage(unitConflictTxText)
    }

    // ---- export -------------------------------------------------------------

    // Whether a curve is being built: its points are not all there yet.
    function curvesBuilding() {
        const items = temporalPlotModel ? temporalPlotModel.items : null
        if (!items)
            return false
        for (let i = 0; i < items.size; ++i) {
            const item = items.at(i)
            if (item && item.building)
                return true
        }
        return false
    }
    // The accepted CSV dialog: written at once, or, while curves are being
    // built (an export of a plot that needed a rebuild starts one), once
    // they are, so that the file holds their points.
    property string pendingCsvUrl: ""
    function exportCsvWhenBuilt(urlText) {
        if (curvesBuilding()) {
            pendingCsvUrl = urlText
            return
        }
        exportCsvTo(urlText)
    }
    Timer {
        objectName: "pendingCsvTimer"
        interval: 100
        repeat: true
        running: temporalPlotModule.pendingCsvUrl !== ""
        onTriggered: {
            if (temporalPlotModule.curvesBuilding())
                return
            const url = temporalPlotModule.pendingCsvUrl
            temporalPlotModule.pendingCsvUrl = ""
            temporalPlotModule.exportCsvTo(url)
        }
    }

    function exportCsvTo(urlText) {
        return plotExport.exportCsvTo(urlText)
    }

    function restoreGrabbedParts() {
        sideToolbarColumnLayout.visible = Qt.binding(() => true)
        temporalPlotSlider.visible = Qt.binding(() => !temporalGraphView.itemsPopulatedButNoneVisible)
    }

    function exportPngTo(urlText) {
        return plotExport.exportPngTo(urlText)
    }

    Component.onCompleted: {
        moduleModel.documentModelToBeAddedChanged.connect(documentAndRoiAdded)
        moduleModel.functionModelToBeAddedChanged.connect(functionAdded)
        const items = temporalPlotModel ? temporalPlotModel.items : null
        const count = items ? items.rowCount() : 0
        for (let i = 0; i < count; ++i) {
            const plotItem = items.at(i)
            if (!plotItem)
                continue
            if (moduleModel.options.hasStatistic)
                plotItem.stat = moduleModel.options.statistic
            addGraphItem(plotItem)
        }
        moduleModel.options.clear()
    }
    Component.onDestruction: disconnectEventHandlers()

    // ---- children, in order ----------------------------------------------------

    IntValidator {
        id: genericIntValidator
        bottom: 1
        top: 2147483647
    }

    Connections {
        target: temporalPlotModule.temporalPlotModel
        function onLeftUnitConflictChanged() {
            if (temporalPlotModule.temporalPlotModel.leftUnitConflict)
                temporalPlotModule.showConflictMessage()
        }
        function onRightUnitConflictChanged() {
            if (temporalPlotModule.temporalPlotModel.rightUnitConflict)
                temporalPlotModule.showConflictMessage()
        }
        function onAllPlotsRemoved() {
            temporalPlotModule.temporalPlotModel.yLeftAutoScale = true
            temporalPlotModule.temporalPlotModel.yRightAutoScale = true
        }
    }

    ModuleDisplayMessage {
        id: moduleDisplayMessage
        objectName: "moduleDisplayMessage"
        message: temporalPlotModule.moduleModel ? temporalPlotModule.moduleModel.displayMessage : ""
        onComplete: {
            resetSettings()
            if (temporalPlotModule.moduleModel)
                temporalPlotModule.moduleModel.displayMessage = ""
        }
    }

    PlotExport {
        id: plotExport
        module: temporalPlotModule
        moduleModel: temporalPlotModule.moduleModel
        backend: temporalPlotModule.backend
        plotModel: temporalPlotModule.temporalPlotModel
        message: moduleDisplayMessage
        app: temporalPlotModule.app
        csvDialogName: "saveTemporalPlotCSVDialog"
        pngDialogName: "saveTemporalPlotPNGDialog"
        csvDialogTitle: temporalPlotModule.saveCsvDialogTranslatableText
        pngDialogTitle: temporalPlotModule.savePngDialogTranslatableText
        csvFailedText: qsTr("Failed to create CSV file.")
        // A plot that needs a rebuild starts one: the file then waits for
        // its points.
        onCsvExportRequested: {
            const plotModel = temporalPlotModule.temporalPlotModel
            if (plotModel && plotModel.dirty)
                plotModel.buildAll()
        }
        onCsvFileChosen: (urlText) => temporalPlotModule.exportCsvWhenBuilt(urlText)
        onGrabStarting: {
            sideToolbarColumnLayout.visible = false
            temporalPlotSlider.visible = false
            // The graph paints in the background: the grabbed frame paints
            // the present state (the new size included) if its picture is
            // behind.
            temporalGraphView.forceCurrentPicture()
        }
        onGrabEnded: temporalPlotModule.restoreGrabbedParts()
    }

    MouseArea {
        objectName: "activationArea"
        anchors.fill: parent
        onClicked: temporalPlotModule.moduleModel.setFrameToActive()
    }

    Text {
        objectName: "emptyPlotText"
        anchors.centerIn: parent
        font.pixelSize: 16
        wrapMode: Text.Wrap
        width: App.minimumFrameWidth - 100
        height: App.minimumFrameHeight - 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: ZyloColors.cameraBarForegroundColor
        text: qsTr("This Temporal Plot Module is not tracking any items")
        visible: temporalPlotModule.temporalPlotModel ? temporalPlotModule.temporalPlotModel.items.size === 0 : false
    }

    Text {
        objectName: "allHiddenText"
        anchors.centerIn: parent
        font.pixelSize: 16
        wrapMode: Text.Wrap
        width: App.minimumFrameWidth - 100
        height: App.minimumFrameHeight - 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: ZyloColors.zyloAccentOrange
        text: qsTr("All items have been hidden")
        visible: temporalGraphView.itemsPopulatedButNoneVisible
    }

    RowLayout {
        objectName: "plotRowLayout"
        anchors.fill: parent
        visible: (temporalPlotModule.temporalPlotModel?.items?.size ?? 0) > 0

        ColumnLayout {
            Layout.fillHeight: true
            Layout.fillWidth: true

            GraphView {
                id: temporalGraphView
                objectName: "temporalGraphView"
                readonly property var plotModel: temporalPlotModule.temporalPlotModel
                // Lines grow at playback rate: painted off the interface
                // thread, shown when done.
                paintInBackground: true
                Layout.fillHeight: true
                Layout.topMargin: 10
                Layout.fillWidth: true
                visible: !itemsPopulatedButNoneVisible
                xAxisTitle: plotModel ? temporalPlotModule.labelForAxisUnit(plotModel.axisUnit) : ""
                xAxisMode: Math.max(0, temporalPlotModule.clampedIndex(plotModel?.axisUnit ?? 0, 3))
                // The labels' own change signal is the unit's; a conflict
                // that comes or goes with the unit unchanged changes the
                // asterisk only, so the binding reads the conflict as well.
                yAxisLeftTitle: plotModel ? (plotModel.leftUnitConflict, plotModel.leftAxisLabel) : ""
                yAxisRightTitle: plotModel ? (plotModel.rightUnitConflict, plotModel.rightAxisLabel) : ""
                yAxisLeftFormat: plotModel?.leftNumberFormat ?? ""
                yAxisRightFormat: plotModel?.rightNumberFormat ?? ""
                xViewMin: plotModel ? plotModel.xViewMin : 0.0
                xViewMax: plotModel ? plotModel.xViewMax : 1.0
                refLinePos: plotModel ? plotModel.xTarget : 0.0
                showRefLine: plotModel ? plotModel.canBuildAll : false
                autoScale: plotModel ? plotModel.autoScale : true
                xAutoScale: plotModel ? plotModel.xAutoScale : true
                yLeftAutoScale: plotModel ? plotModel.yLeftAutoScale : true
                yRightAutoScale: plotModel ? plotModel.yRightAutoScale : true
                xDisplayOffset: 1

                function updateItemsEnabledFromModels() {
                    if (!items)
                        return
                    for (let i = 0; i < items.rowCount(); ++i) {
                        const item = items.at(i)
                        const ref = item ? item.ref : null
                        if (!ref)
                            continue
                        item.enabled = ref.visible === true
                        ref.updated.connect(initialRefresh)
                    }
                }

                function initialRefresh() {
                    let count = items.rowCount()
                    for (let i = 0; i < items.rowCount(); ++i) {
                        const ref = items.at(i) ? items.at(i).ref : null
                        if (ref && ref.xData && ref.xData.size !== 0)
                            --count
                    }
                    if (count !== 0)
                        return
                    temporalPlotModule.temporalPlotModel.resetView()
                    for (let j = 0; j < items.rowCount(); ++j) {
                        const ref = items.at(j) ? items.at(j).ref : null
                        if (ref)
                            ref.updated.disconnect(initialRefresh)
                    }
                }

                Component.onCompleted: updateItemsEnabledFromModels()
            }

            RangeSlider {
                id: temporalPlotSlider
                objectName: "temporalPlotSlider"
                readonly property var plotModel: temporalPlotModule.temporalPlotModel
                Layout.fillWidth: true
                Layout.leftMargin: 10
                visible: !temporalGraphView.itemsPopulatedButNoneVisible
                first.value: plotModel ? plotModel.xViewMinScaled : 0
                second.value: plotModel ? plotModel.xViewMaxScaled : 1

                //: Tool tip: the span of the graph in camera frames.
                property string spanInFramesTxText: qsTr("Span: %1 frames").arg(plotModel ? plotModel.frameCountViewSpan : 0)
                //: Tool tip: the span of the graph in seconds.
                property string spanInSecondsTxText: qsTr("Span: %1 seconds").arg(
                    temporalPlotModule.backend.safeConvertFloatToLocaleString(plotModel ? plotModel.timeViewSpanInSeconds : 0, 6))
                readonly property string spanText: {
                    const unit = plotModel ? plotModel.axisUnitIndex : -1
                    if (unit === TemporalPlotItemModel.AXIS_FRAME)
                        return spanInFramesTxText
                    if (unit === TemporalPlotItemModel.AXIS_REL_TIME || unit === TemporalPlotItemModel.AXIS_ABS_TIME)
                        return spanInSecondsTxText
                    return ""
                }

                ToolTip.visible: first.pressed || second.pressed
                ToolTip.delay: 0
                ToolTip.text: spanText

                first.onMoved: {
                    if (second.value - first.value < 0.005)
                        return
                    if (plotModel.viewModeIndex !== TemporalPlotModel.VIEW_FOLLOW)
                        plotModel.xAutoScale = false
                    plotModel.xViewMinScaled = first.value
                }
                second.onMoved: {
                    plotModel.xAutoScale = false
                    plotModel.xViewMaxScaled = second.value
                }
                onGutterMoved: {
                    plotModel.xAutoScale = false
                    plotModel.panViewXScaled(first.value, second.value)
                }
            }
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
                        padding: 0
                        Layout.margins: 0
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                        text: "\uf0e2"
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        //: Tool tip: reset the plot to the default view.
                        ToolTip.text: qsTr("Reset View")
                        onClicked: {
                            const plotModel = temporalPlotModule.temporalPlotModel
                            plotModel.xAutoScale = false
                            plotModel.autoScale = false
                            plotModel.yLeftAutoScale = true
                            plotModel.yRightAutoScale = true
                            plotModel.resetView()
                            temporalPlotModule.backend.workspaceDirty = true
                        }
                    }

                    ToolButton {
                        id: viewModeToolButton
                        objectName: "viewModeToolButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                        contentItem: Item {
                            TemporalPlotViewModeIcon {
                                objectName: "viewModeToolButtonIcon"
                                anchors.centerIn: parent
                                index: viewModeComboBox.currentIndex
                                basePixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                                iconColor: viewModeSelectorPopup.visible ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                            }
                        }
                        ToolTip.visible: hovered && !viewModeSelectorPopup.visible
                        ToolTip.delay: 500
                        //: Tool tip: how the plot moves when new data are added.
                        ToolTip.text: qsTr("View Mode")
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 5
                            color: ZyloColors.zyloAccentBlue
                            visible: viewModeSelectorPopup.visible
                        }
                        onClicked: {
                            if (!temporalPlotModule.app)
                                return
                            viewModeSelectorPopup.parent = Overlay.overlay
                            App.togglePlacedPopup(viewModeSelectorPopup, () => App.findXYToPlacePopupLeftOfButton(
                                                      viewModeSelectorPopup, temporalPlotModule, viewModeToolButton, 0, 4))
                        }
                    }

                    ToolButton {
                        id: temporalPlotConfigButton
                        objectName: "temporalPlotConfigButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                        readonly property color glyphColor: {
                            const plotModel = temporalPlotModule.temporalPlotModel
                            if (!plotModel)
                                return "#EE4545"
                            if (plotModel.leftUnitConflict || plotModel.rightUnitConflict)
                                return ZyloColors.zyloAccentOrange
                            if (dflash.on && plotModel.dirty)
                                return "#EE4545"
                            if (temporalPlotConfigPopup.visible)
                                return ZyloColors.zyloAccentBlue
                            return "#FAFAFA"
                        }
                        contentItem: Label {
                            objectName: "configGlyph"
                            text: "\uf0ad"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            color: temporalPlotConfigButton.glyphColor
                        }
                        ToolTip.visible: hovered && !temporalPlotConfigPopup.visible
                        ToolTip.delay: 500
                        ToolTip.text: temporalPlotModule.temporalPlotModel && temporalPlotModule.temporalPlotModel.dirty
                                      ? temporalPlotModule.configureTranslatableText + " " + temporalPlotModule.needRebuildTranslatableText
                                      : temporalPlotModule.configureTranslatableText
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 5
                            color: ZyloColors.zyloAccentBlue
                            visible: temporalPlotConfigPopup.visible
                        }
                        onClicked: temporalPlotModule.toggleConfigPopup()
                    }

                    ToolButton {
                        objectName: "buildAllButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        visible: temporalPlotModule.temporalPlotModel ? temporalPlotModule.temporalPlotModel.canBuildAll : false
                        readonly property bool modelDirty: temporalPlotModule.temporalPlotModel ? temporalPlotModule.temporalPlotModel.dirty : false
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: modelDirty ? temporalPlotModule.buildTranslatableText + " " + temporalPlotModule.needRebuildTranslatableText
                                                 : temporalPlotModule.buildTranslatableText
                        contentItem: Label {
                            id: buildButtonLabel
                            objectName: "buildButtonLabel"
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: "\uf1ad"
                            color: dflash.on && parent && parent.modelDirty ? "#EE4545" : "#FAFAFA"
                        }
                        onClicked: {
                            if (temporalPlotModule.temporalPlotModel)
                                temporalPlotModule.temporalPlotModel.buildAll()
                        }
                    }

                    ToolButton {
                        objectName: "clearLiveDataButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        visible: temporalPlotModule.temporalPlotModel ? temporalPlotModule.temporalPlotModel.canClearLiveDataOnAll : false
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: temporalPlotModule.clearLiveDataTranslatableText
                        contentItem: Label {
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: "\uf12d"
                            color: "#FAFAFA"
                        }
                        onClicked: {
                            if (temporalPlotModule.temporalPlotModel)
                                temporalPlotModule.temporalPlotModel.clearLiveDataOnAll()
                            temporalPlotModule.backend.workspaceDirty = true
                        }
                    }

                    ToolButton {
                        id: exportButton
                        objectName: "exportButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        visible: temporalPlotModule.temporalPlotModel !== null
                        ToolTip.visible: hovered && !exportPopup.visible
                        ToolTip.delay: 500
                        ToolTip.text: temporalPlotModule.temporalPlotModel && temporalPlotModule.temporalPlotModel.dirty
                                      ? "" : temporalPlotModule.exportOptionsTranslatableText
                        contentItem: Label {
                            id: saveButtonLabel
                            objectName: "saveButtonLabel"
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: "\uf064"
                            color: exportPopup.visible ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                        }
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 5
                            color: ZyloColors.zyloAccentBlue
                            visible: exportPopup.visible
                        }
                        onClicked: plotExport.toggleExportPopup(exportButton)
                    }

                    Timer {
                        id: dflash
                        objectName: "dflash"
                        property bool on: true
                        property int count: 10
                        interval: 300
                        repeat: true
                        running: temporalPlotModule.temporalPlotModel ? temporalPlotModule.temporalPlotModel.dirty : false
                        onTriggered: {
                            count = count - 1
                            on = (count % 2) === 0
                            if (count <= 0) {
                                stop()
                                count = 10
                                on = true
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.preferredWidth: App.toolbarHeight
                Layout.fillHeight: true
                color: "#22222b"
                border.width: 0
            }
        }
    }

    // Places and opens or closes the configuration popup, as the wrench does.
    function toggleConfigPopup() {
        plotExport.toggleConfigPopup(temporalPlotConfigPopup, temporalPlotConfigButton)
    }

    Popup {
        id: viewModeSelectorPopup
        objectName: "viewModeSelectorPopup"
        parent: temporalPlotModule.app ? Overlay.overlay : null
        height: App.toolbarHeight + 8
        width: App.toolbarHeight * 3 + 8 * 2 + 4 * 2
        padding: 4
        clip: true
        background: Rectangle {
            color: "black"
            border.width: 1
            border.color: "#22222b"
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

        RowLayout {
            anchors.fill: parent
            spacing: 8
            Repeater {
                model: temporalPlotModule.viewModeListModel
                Button {
                    id: viewModeSelectorButton
                    objectName: "viewModeSelectorButton" + index
                    required property var modelData
                    required property int index
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    ToolTip.text: modelData
                    Layout.preferredWidth: App.toolbarHeight
                    Layout.preferredHeight: App.toolbarHeight
                    contentItem: Item {
                        TemporalPlotViewModeIcon {
                            anchors.centerIn: parent
                            index: viewModeSelectorButton.index
                            basePixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                        }
                    }
                    onClicked: {
                        viewModeComboBox.setCurrentIndex(index)
                        viewModeSelectorPopup.close()
                    }
                }
            }
        }
    }

    Popup {
        id: temporalPlotConfigPopup
        objectName: "temporalPlotConfigPopup"
        visible: false
        width: 590
        height: 400
        parent: temporalPlotModule.app ? Overlay.overlay : null
        padding: 8
        clip: true
        property int viewModeLabelWidth: width * 0.24
        property int viewModeComboBoxWidth: width * 0.72
        property int plotVersusLabelWidth: width * 0.24
        property int plotVersusComboBoxWidth: width * 0.28
        property int spanLabelWidth: width * 0.22
        property int spanTextFieldWidth: width * 0.15
        background: Rectangle {
            color: "black"
            border.width: 1
            border.color: "#22222b"
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

        onClosed: {
            const frame = temporalPlotModule.moduleModel ? temporalPlotModule.moduleModel.frame : null
            if (!frame)
                return
            if (frame.tab)
                frame.tab.clearDimmingOnAllFrames()
            frame.actionBarEnabled = true
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 5

            RowLayout {
                id: followAndPlotVersusRowLayout
                spacing: 10

                Connections {
                    target: temporalGraphView
                    function onEdited() {
                        const plotModel = temporalPlotModule.temporalPlotModel
                        if (!plotModel)
                            return
                        plotModel.xViewMin = temporalGraphView.xViewMin
                        plotModel.xViewMax = temporalGraphView.xViewMax
                    }
                }

                Label {
                    Layout.preferredWidth: temporalPlotConfigPopup.viewModeLabelWidth
                    //: Label of the combo box that sets how the plot moves as new data are added.
                    text: qsTr("View Mode:")
                    wrapMode: Label.WordWrap
                    fontSizeMode: Label.Fit
                }

                ComboBox {
                    id: viewModeComboBox
                    objectName: "viewModeComboBox"
                    Layout.preferredHeight: 40
                    Layout.preferredWidth: temporalPlotConfigPopup.viewModeComboBoxWidth
                    currentIndex: temporalPlotModule.clampedIndex(temporalPlotModule.temporalPlotModel
                                                                  ? temporalPlotModule.temporalPlotModel.viewModeIndex : 0, 3)
                    model: temporalPlotModule.viewModeListModel
                    textRole: "text"

                    function setCurrentIndex(newIndex) {
                        if (temporalPlotModule.temporalPlotModel)
                            temporalPlotModule.temporalPlotModel.viewModeIndex = newIndex
                        temporalPlotModule.backend.workspaceDirty = true
                    }

                    // Keys change the row without a delegate's click.
                    onActivated: (activatedIndex) => setCurrentIndex(activatedIndex)

                    delegate: ItemDelegate {
                        id: comboboxDelegate
                        required property var modelData
                        required property int index
                        width: viewModeComboBox.width
                        highlighted: viewModeComboBox.highlightedIndex === index
                        contentItem: RowLayout {
                            spacing: 8
                            TemporalPlotViewModeIcon {
                                id: tpViewModeIcon
                                index: comboboxDelegate.index
                                Layout.preferredWidth: width
                            }
                            Text {
                                Layout.preferredWidth: viewModeComboBox.Layout.preferredWidth - tpViewModeIcon.width - 10
                                text: comboboxDelegate.modelData
                                color: "#FAFAFA"
                                font: viewModeComboBox.font
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideNone
                                fontSizeMode: Text.Fit
                            }
                        }
                        background: Rectangle {
                            color: comboboxDelegate.highlighted ? "#48484F" : "transparent"
                            Rectangle {
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                                width: 4
                                color: "#18AAE2"
                                visible: comboboxDelegate.highlighted
                            }
                        }
                        onClicked: {
                            viewModeComboBox.setCurrentIndex(comboboxDelegate.index)
                            viewModeComboBox.popup.close()
                        }
                    }

                    contentItem: Item {
                        Rectangle {
                            anchors.fill: parent
                            anchors.rightMargin: 8
                            color: "#3B3B43"
                            border.width: 1
                            border.color: "#22222B"
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.rightMargin: 8
                            spacing: 8
                            TemporalPlotViewModeIcon {
                                id: tpContentItemViewModeIcon
                                objectName: "tpContentItemViewModeIcon"
                                index: viewModeComboBox.currentIndex
                                Layout.preferredWidth: width
                                Layout.leftMargin: 12
                            }
                            Text {
                                Layout.preferredWidth: viewModeComboBox.Layout.preferredWidth - tpContentItemViewModeIcon.width - 100
                                Layout.preferredHeight: 40
                                text: viewModeComboBox.displayText
                                color: "#FAFAFA"
                                font: viewModeComboBox.font
                                verticalAlignment: Text.AlignVCenter
                                wrapMode: Text.WordWrap
                                elide: Text.ElideNone
                                fontSizeMode: Text.Fit
                            }
                        }
                    }
                }
            }

            RowLayout {
                spacing: 10
                readonly property var plotModel: temporalPlotModule.temporalPlotModel
                readonly property int unit: plotModel ? plotModel.axisUnitIndex : -1

                Label {
                    Layout.preferredWidth: temporalPlotConfigPopup.plotVersusLabelWidth
                    //: The Y data is plotted versus X, the frame number or the time chosen beside it.
                    text: qsTr("Plot vs")
                    wrapMode: Label.WordWrap
                    fontSizeMode: Label.Fit
                }

                ComboBox {
                    id: axisUnitComboBox
                    objectName: "axisUnitComboBox"
                    Layout.preferredWidth: temporalPlotConfigPopup.plotVersusComboBoxWidth
                    model: parent.plotModel ? parent.plotModel.axisUnitStrings : null
                    currentIndex: parent.plotModel ? temporalPlotModule.clampedIndex(parent.plotModel.axisUnitIndex, 3) : 0
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    //: Tool tip: unit such as frame number, relative or absolute time.
                    ToolTip.text: qsTr("Unit for the X-Axis")
                    onActivated: (activatedIndex) => {
                        if (temporalPlotModule.temporalPlotModel)
                            temporalPlotModule.temporalPlotModel.axisUnitIndex = activatedIndex
                        temporalPlotModule.backend.workspaceDirty = true
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: "transparent"
                }

                Label {
                    objectName: "framesSpanLabel"
                    Layout.preferredWidth: temporalPlotConfigPopup.spanLabelWidth
                    visible: parent.unit === TemporalPlotItemModel.AXIS_FRAME
                    enabled: parent.plotModel ? !parent.plotModel.autoScale : false
                    //: The number of frames of data shown in the plot.
                    text: qsTr("Span (frames):")
                    horizontalAlignment: Label.AlignRight
                    wrapMode: Label.WordWrap
                    fontSizeMode: Label.Fit
                }

                TextField {
                    id: framesSpanField
                    objectName: "framesSpanField"
                    Layout.preferredWidth: temporalPlotConfigPopup.spanTextFieldWidth
                    visible: parent.unit === TemporalPlotItemModel.AXIS_FRAME
                    enabled: parent.plotModel ? !parent.plotModel.autoScale : false
                    text: parent.plotModel ? String(Math.floor(parent.plotModel.frameCountViewSpan)) : ""
                    validator: genericIntValidator
                    onEditingFinished: temporalPlotModule.writeFramesSpan(text)
                }

                Label {
                    objectName: "secondsSpanLabel"
                    Layout.preferredWidth: temporalPlotConfigPopup.spanLabelWidth
                    visible: parent.unit === TemporalPlotItemModel.AXIS_REL_TIME || parent.unit === TemporalPlotItemModel.AXIS_ABS_TIME
                    enabled: parent.plotModel ? !parent.plotModel.autoScale : false
                    //: The time span of data shown in the plot, in seconds.
                    text: qsTr("Span (seconds):")
                    horizontalAlignment: Label.AlignRight
                    wrapMode: Label.WordWrap
                    fontSizeMode: Label.Fit
                }

                TextField {
                    id: secondsSpanField
                    objectName: "secondsSpanField"
                    Layout.preferredWidth: temporalPlotConfigPopup.spanTextFieldWidth
                    visible: parent.unit === TemporalPlotItemModel.AXIS_REL_TIME || parent.unit === TemporalPlotItemModel.AXIS_ABS_TIME
                    enabled: parent.plotModel ? !parent.plotModel.autoScale : false
                    text: temporalPlotModule.backend.safeConvertFloatToLocaleString(
                              parent.plotModel ? parent.plotModel.timeViewSpanInSeconds : 1, 3)
                    validator: DoubleValidator {
                        bottom: 0.1
                        top: 1000000.0
                    }
                    onEditingFinished: temporalPlotModule.writeSecondsSpan(text)
                }
            }

            ScrollView {
                id: plottedRoisScrollView
                objectName: "plottedRoisScrollView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                padding: 1
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                background: Rectangle {
                    color: "black"
                    border.width: 1
                    border.color: Qt.darker(ZyloColors.zyloSecondaryCoolGray, 3)
                }

                ListView {
                    id: temporalPlotRoiList
                    objectName: "temporalPlotRoiList"
                    model: temporalGraphView.items
                    spacing: 0
                    delegate: Rectangle {
                        id: roiPlotListRectDelegate
                        required property var modelData
                        required property int index
                        readonly property var item: modelData ? modelData.ref : null
                        readonly property bool shown: modelData ? modelData.enabled === true : false
                        objectName: "roiPlotListRectDelegate" + index
                        width: temporalPlotRoiList.width
                        height: 50
                        color: "#111111"
                        border.width: 3
                        border.color: "black"

                        RowLayout {
                            id: temporalPlotRoiListDelegate
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.left
                            anchors.leftMargin: 5
                            width: temporalPlotRoiList.width - 5
                            height: 40
                            spacing: 4

                            Button {
                                objectName: "visibilityButton"
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: 24
                                text: roiPlotListRectDelegate.shown ? "\uf06e" : "\uf070"
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                ToolTip.text: roiPlotListRectDelegate.shown ? qsTr("On") : qsTr("Off")
                                onClicked: {
                                    const ref = roiPlotListRectDelegate.item
                                    if (!ref)
                                        return
                                    const next = !(ref.visible === true)
                                    ref.visible = next
                                    roiPlotListRectDelegate.modelData.enabled = next
                                    temporalPlotModule.backend.workspaceDirty = true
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
                                    function safeGetColor() {
                                        const ref = roiPlotListRectDelegate.item
                                        if (ref && ref.roi)
                                            return ref.roi.color
                                        if (ref && ref.func)
                                            return ref.func.color
                                        return "#ffffff"
                                    }
                                    color: safeGetColor()
                                }
                            }

                            ColumnLayout {
                                id: docRoiSourceColumnLayout
                                Layout.preferredWidth: 185
                                Layout.margins: 0
                                spacing: 0
                                function safeGetVisible() {
                                    const ref = roiPlotListRectDelegate.item
                                    return ref && ref.roi ? true : false
                                }
                                visible: safeGetVisible()
                                Label {
                                    id: documentNameLabel
                                    objectName: "documentNameLabel"
                                    Layout.preferredWidth: 185
                                    Layout.margins: 0
                                    padding: 0
                                    elide: Text.ElideMiddle
                                    color: roiPlotListRectDelegate.shown ? "white" : ZyloColors.zyloAccentOrange
                                    font.strikeout: !roiPlotListRectDelegate.shown
                                    function safeGetDocName() {
                                        const ref = roiPlotListRectDelegate.item
                                        return ref && ref.document ? ref.document.name : ""
                                    }
                                    text: safeGetDocName()
                                }
                                Label {
                                    id: roiNameLabel
                                    objectName: "roiNameLabel"
                                    Layout.preferredWidth: 185
                                    Layout.margins: 0
                                    padding: 0
                                    elide: Text.ElideMiddle
                                    color: roiPlotListRectDelegate.shown ? "white" : ZyloColors.zyloAccentOrange
                                    font.strikeout: !roiPlotListRectDelegate.shown
                                    function safeGetRoiName() {
                                        const ref = roiPlotListRectDelegate.item
                                        return ref && ref.roi ? ref.roi.name : ""
                                    }
                                    text: safeGetRoiName()
                                }
                            }

                            ColumnLayout {
                                id: funcSourceColumnLayout
                                Layout.preferredWidth: 185
                                Layout.margins: 0
                                spacing: 0
                                function safeGetVisible() {
                                    const ref = roiPlotListRectDelegate.item
                                    return ref && ref.func ? true : false
                                }
                                visible: safeGetVisible()
                                Label {
                                    id: funcNameLabel
                                    objectName: "funcNameLabel"
                                    Layout.preferredWidth: 185
                                    Layout.margins: 0
                                    Layout.alignment: Qt.AlignVCenter
                                    padding: 0
                                    elide: Text.ElideMiddle
                                    color: roiPlotListRectDelegate.shown ? "white" : ZyloColors.zyloAccentOrange
                                    font.strikeout: !roiPlotListRectDelegate.shown
                                    function safeGetFuncName() {
                                        const ref = roiPlotListRectDelegate.item
                                        return ref && ref.func ? ref.func.name : ""
                                    }
                                    text: safeGetFuncName()
                                }
                            }

                            ComboBox {
                                id: statComboBox
                                objectName: "statComboBox"
                                Layout.preferredWidth: 140
                                Layout.preferredHeight: 40
                                function safeGetVisible() {
                                    const ref = roiPlotListRectDelegate.item
                                    if (!ref || !ref.roi)
                                        return false
                                    return ref.roi.type !== RoiModel.CURSOR
                                }
                                visible: safeGetVisible()
                                enabled: roiPlotListRectDelegate.shown
                                model: roiPlotListRectDelegate.item ? roiPlotListRectDelegate.item.statStrings : null
                                currentIndex: roiPlotListRectDelegate.item
                                              ? temporalPlotModule.clampedIndex(roiPlotListRectDelegate.item.statIndex, 4) : -1
                                onActivated: (activatedIndex) => {
                                    if (roiPlotListRectDelegate.item)
                                        roiPlotListRectDelegate.item.statIndex = activatedIndex
                                    temporalPlotModule.backend.workspaceDirty = true
                                }
                            }

                            Rectangle {
                                Layout.preferredWidth: 144
                                Layout.preferredHeight: 1
                                visible: !statComboBox.safeGetVisible()
                                color: "transparent"
                                border.width: 0
                            }

                            Button {
                                id: buildButton
                                objectName: "buildButton"
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                function safeGetIsLive() {
                                    const ref = roiPlotListRectDelegate.item
                                    if (ref && ref.document)
                                        return ref.document.isLive === true
                                    if (ref && ref.func)
                                        return !ref.func.isFile
                                    return false
                                }
                                readonly property bool building: roiPlotListRectDelegate.item ? roiPlotListRectDelegate.item.building === true : false
                                readonly property bool itemDirty: roiPlotListRectDelegate.item ? roiPlotListRectDelegate.item.dirty === true : false
                                visible: !safeGetIsLive()
                                enabled: roiPlotListRectDelegate.shown
                                contentItem: Label {
                                    objectName: "buildGlyph"
                                    anchors.centerIn: parent
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                                    text: "\uf1ad"
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    color: buildButton.building ? "#FCF77A"
                                                                : (dflash.on && buildButton.itemDirty ? "#EE4545" : "#FAFAFA")
                                }
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                ToolTip.text: building ? temporalPlotModule.cancelBuildTranslatableText
                                                       : itemDirty ? temporalPlotModule.buildTranslatableText + " " + temporalPlotModule.needRebuildTranslatableText
                                                                   : temporalPlotModule.buildTranslatableText
                                onClicked: {
                                    const ref = roiPlotListRectDelegate.item
                                    if (!ref)
                                        return
                                    if (ref.building)
                                        ref.cancelBuild()
                                    else
                                        ref.build()
                                }
                            }

                            Button {
                                objectName: "clearItemButton"
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                visible: buildButton.safeGetIsLive()
                                enabled: roiPlotListRectDelegate.shown
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: temporalPlotModule.primaryButtonFontAwesomePixelSize
                                text: "\uf12d"
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                ToolTip.text: temporalPlotModule.clearLiveDataTranslatableText
                                onClicked: {
                                    if (roiPlotListRectDelegate.item)
                                        roiPlotListRectDelegate.item.reset()
                                }
                            }

                            Button {
                                id: yAxisLabelSideButton
                                objectName: "yAxisLabelSideButton"
                                Layout.preferredWidth: App.toolbarHeight
                                Layout.preferredHeight: App.toolbarHeight
                                enabled: roiPlotListRectDelegate.shown
                                readonly property int side: roiPlotListRectDelegate.item && temporalPlotModule.clampedIndex(roiPlotListRectDelegate.item.axis, 2) === GraphViewItem.AXIS_RIGHT
                                                           ? GraphViewItem.AXIS_RIGHT : GraphViewItem.AXIS_LEFT
                                //: Tool tip: move the line to the other value axis.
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
                                        const plotModel = temporalPlotModule.temporalPlotModel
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
                                    color: labelSideNeedsToChange() ? ZyloColors.zyloAccentOrange
                                                                    : (yAxisLabelSideButton.checked || yAxisLabelSideButton.highlighted ? "#5AABFF" : "#FAFAFA")
                                }
                                ToolTip.visible: hovered
                                ToolTip.delay: yAxisLabelSideText.labelSideNeedsToChange() ? 0 : 500
                                ToolTip.text: yAxisLabelSideText.labelSideNeedsToChange() ? toggleYAxisTxText + "\n" + unitsConflictTxText
                                                                                          : toggleYAxisTxText
                                onClicked: {
                                    const ref = roiPlotListRectDelegate.item
                                    if (ref)
                                        ref.axis = ref.axis === GraphViewItem.AXIS_LEFT ? GraphViewItem.AXIS_RIGHT : GraphViewItem.AXIS_LEFT
                                    temporalPlotModule.backend.workspaceDirty = true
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
                                    color: removeRoiButton.pressed || (removeRoiButton.hovered && removeRoiButton.highlighted) ? "#2F2F37"
                                           : removeRoiButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
                                }
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                //: Removes the item from the plot only; its ROI stays in its source.
                                ToolTip.text: qsTr("Remove")
                                onClicked: {
                                    const plotModel = temporalPlotModule.temporalPlotModel
                                    if (plotModel) {
                                        plotModel.removePlot(roiPlotListRectDelegate.item)
                                        if (plotModel.items.rowCount() === 0)
                                            temporalPlotConfigPopup.close()
                                    }
                                    temporalPlotModule.backend.workspaceDirty = true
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

    // Span entries: read in the default locale (group separators included),
    // and only a finite, positive number reaches the model.
    function writeFramesSpan(text) {
        if (!temporalPlotModel)
            return
        let value = NaN
        try {
            value = Number.fromLocaleString(Qt.locale(), text)
        } catch (e) {
            return
        }
        if (!isFinite(value) || value < 1)
            return
        temporalPlotModel.frameCountViewSpan = Math.min(Math.floor(value), 2147483647)
    }

    function writeSecondsSpan(text) {
        if (!temporalPlotModel)
            return
        let value = NaN
        try {
            value = Number.fromLocaleString(Qt.locale(), text)
        } catch (e) {
            return
        }
        if (!isFinite(value) || value <= 0)
            return
        temporalPlotModel.timeViewSpanInSeconds = value
    }
}
