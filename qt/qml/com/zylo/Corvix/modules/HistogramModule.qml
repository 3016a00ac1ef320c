import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// The view of a histogram module: the value distribution of each plotted
// ROI as bars on one graph with two count axes, a warning while the plotted
// sources do not share one unit, a side toolbar (reset view, configuration
// popup, export popup) and CSV and PNG export. The data live in the
// module's histogram model; the view keeps view state only.
FocusScope {
    id: histogramModule

    required property var model
    required property var moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    anchors.fill: parent

    readonly property var histogramModel: moduleModel ? moduleModel.histogramModel : null
    readonly property var app: model?.frame?.tab?.window?.windowView ?? null
    property int primaryButtonFontAwesomePixelSize: 24
    property int primaryTextPixelSize: 16

    //: Tool tip of the button that opens the histogram's configuration.
    property string configureTranslatableText: qsTr("Configure")
    //: Title of both vertical axes: how often a value is seen in the data.
    property string numOccurancesTxText: qsTr("Number of Occurrances")
    //: Tool tip of the export button.
    property string exportOptionsTranslatableText: qsTr("Export Options")
    //: Title of the PNG save dialog. Keep "PNG" untranslated.
    property string savePngDialogTranslatableText: qsTr("Save PNG file")

    // The export popup, as the toolbar and the Escape handling name it.
    readonly property var exportPopup: plotExport.popup

    readonly property string unitConflictTxText: qsTr("There are multiple units plotted on the X-axis. The sources of all ROIs do not have matching units. The plot will be invalid until the units match.")

    // ---- messages -------------------------------------------------------------

    function showMessage(message) {
        plotExport.showMessage(message)
    }

    function showConflictMessage() {
        plotExport.showConflictMessage(unitConflictTxText)
    }

    // Hides whatever message shows, at once, and gives the overlay its
    // normal time and colour again.
    function removeConflictMessageIfAny() {
        moduleDisplayMessage.hideImmediately()
        moduleDisplayMessage.resetSettings()
    }

    // ---- plots --------------------------------------------------------------

    function disconnectEventHandlers() {
        if (moduleModel && moduleModel.documentModelToBeAddedChanged)
            moduleModel.documentModelToBeAddedChanged.disconnect(documentModelAdded)
    }

    function addGraphItem(plotItem) {
        const graphItem = histogramGraphView.addLineItem(plotItem)
        graphItem.xData = Qt.binding(() => plotItem.values)
        graphItem.yData = Qt.binding(() => plotItem.counts)
        graphItem.color = Qt.binding(() => plotItem.roi ? plotItem.roi.color : graphItem.color)
        graphItem.axis = Qt.binding(() => plotItem.axis)
        graphItem.valid = true
        return graphItem
    }

    function addPlot(doc, roi) {
        if (!histogramModel)
            return
        const plotItem = histogramModel.addPlot(doc, roi)
        if (plotItem)
            addGraphItem(plotItem)
    }

    function addAllRoisIntoPlot(doc) {
        if (!doc || !histogramModel)
            return
        const rois = doc.rois.rois
        for (let i = 0; i < rois.rowCount(); ++i) {
            const roi = rois.at(i)
            if (!roi)
                continue
            if (roi.type === RoiModel.IMAGE && !moduleModel.options.plotAllRoisIncludesImageRoi)
                continue
            const plotItem = histogramModel.addPlot(doc, roi)
            if (plotItem)
                addGraphItem(plotItem)
        }
    }

    function documentModelAdded() {
        if (!moduleModel || !moduleModel.documentModelToBeAdded)
            return
        if (moduleModel.options.plotAllRois)
            addAllRoisIntoPlot(moduleModel.documentModelToBeAdded)
        else if (moduleModel.roiModelToBeAdded)
            addPlot(moduleModel.documentModelToBeAdded, moduleModel.roiModelToBeAdded)
    }

    // ---- toolbar actions ------------------------------------------------------

    function resetView() {
        histogramGraphView.xAutoScale = true
        histogramGraphView.autoScale = true
        histogramGraphView.yLeftAutoScale = true
        histogramGraphView.yRightAutoScale = true
        moduleModel.backend.workspaceDirty = true
    }

    // Places and opens or closes the configuration popup, as the wrench does.
    function toggleConfigPopup() {
        if (moduleModel && moduleModel.frame && app)
            plotExport.toggleConfigPopup(configPopupLoader.make(), configButton)
    }

    function toggleExportPopup() {
        plotExport.toggleExportPopup(exportButton)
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
        moduleModel.documentModelToBeAddedChanged.connect(documentModelAdded)
        const items = histogramModel ? histogramModel.items : null
        const count = items ? items.rowCount() : 0
        for (let i = 0; i < count; ++i) {
            const plotItem = items.at(i)
            if (plotItem)
                addGraphItem(plotItem)
        }
        moduleModel.options.clear()
    }
    Component.onDestruction: disconnectEventHandlers()

    // ---- children, in order ----------------------------------------------------

    Connections {
        target: histogramModule.histogramModel
        function onXAxisChanged() {
            if (histogramModule.histogramModel.xAxisUnitConflict)
                histogramModule.showConflictMessage()
            else
                histogramModule.removeConflictMessageIfAny()
        }
    }

    ModuleDisplayMessage {
        id: moduleDisplayMessage
        objectName: "moduleDisplayMessage"
        message: histogramModule.moduleModel ? histogramModule.moduleModel.displayMessage : ""
        onComplete: {
            resetSettings()
            if (histogramModule.moduleModel)
                histogramModule.moduleModel.displayMessage = ""
        }
    }

    PlotExport {
        id: plotExport
        module: histogramModule
        moduleModel: histogramModule.moduleModel
        backend: histogramModule.backend
        plotModel: histogramModule.histogramModel
        message: moduleDisplayMessage
        app: histogramModule.app
        csvDialogName: "saveCSVDialog"
        pngDialogName: "savePNGDialog"
        pngDialogTitle: histogramModule.savePngDialogTranslatableText
        onCsvFileChosen: (urlText) => histogramModule.exportCsvTo(urlText)
        onGrabStarting: sideToolbarColumnLayout.visible = false
        onGrabEnded: sideToolbarColumnLayout.visible = Qt.binding(() => histogramGraphView.visible)
    }

    MouseArea {
        objectName: "activationArea"
        anchors.fill: parent
        onClicked: histogramModule.moduleModel.setFrameToActive()
        // Nothing here scrolls; the graph takes the wheel over itself.
        onWheel: (wheel) => wheel.accepted = true
    }

    RowLayout {
        objectName: "plotRowLayout"
        anchors.fill: parent

        GraphView {
            id: histogramGraphView
            objectName: "histogramGraphView"
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: (histogramModule.histogramModel?.items?.size ?? -1) > 0
            plotType: GraphView.PLOT_BAR
            plotTitle: ""
            xAxisTitle: histogramModule.histogramModel ? histogramModule.histogramModel.xAxisTitle : ""
            xAxisFormat: histogramModule.histogramModel ? histogramModule.histogramModel.xAxisFormat : ""
            xAxisMode: GraphView.XAXIS_NORMAL
            yAxisLeftTitle: histogramModule.numOccurancesTxText
            yAxisRightTitle: histogramModule.numOccurancesTxText
        }

        Text {
            objectName: "emptyPlotText"
            Layout.fillHeight: true
            Layout.fillWidth: true
            visible: !histogramGraphView.visible
            font.pixelSize: histogramModule.primaryTextPixelSize
            color: ZyloColors.cameraBarForegroundColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("This Histogram Module is not tracking any items")
        }

        Text {
            objectName: "allHiddenText"
            Layout.fillHeight: true
            Layout.fillWidth: true
            visible: histogramGraphView.itemsPopulatedButNoneVisible
            font.pixelSize: histogramModule.primaryTextPixelSize
            color: ZyloColors.cameraBarForegroundColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("All items have been hidden")
        }

        ColumnLayout {
            id: sideToolbarColumnLayout
            objectName: "sideToolbarColumnLayout"
            Layout.preferredWidth: App.toolbarHeight
            Layout.fillHeight: true
            spacing: 0
            visible: histogramGraphView.visible

            ToolBar {
                Layout.preferredWidth: App.toolbarHeight
                Layout.fillHeight: true

                ColumnLayout {
                    spacing: 0

                    ToolButton {
                        objectName: "resetViewButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        padding: 0
                        Layout.margins: 0
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: histogramModule.primaryButtonFontAwesomePixelSize
                        text: "\uf0e2"
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        //: Tool tip: reset the plot to the default view.
                        ToolTip.text: qsTr("Reset View")
                        onClicked: histogramModule.resetView()
                    }

                    ToolButton {
                        id: configButton
                        objectName: "configButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        readonly property color glyphColor: histogramModule.histogramModel && histogramModule.histogramModel.xAxisUnitConflict
                                                            ? ZyloColors.zyloAccentOrange
                                                            : configPopupLoader.shown ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                        contentItem: Label {
                            objectName: "configGlyph"
                            anchors.centerIn: parent
                            text: "\uf0ad"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: histogramModule.primaryButtonFontAwesomePixelSize
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            color: configButton.glyphColor
                        }
                        ToolTip.visible: hovered && !configPopupLoader.shown
                        ToolTip.delay: 500
                        ToolTip.text: histogramModule.configureTranslatableText
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 5
                            color: ZyloColors.zyloAccentBlue
                            visible: configPopupLoader.shown
                        }
                        onClicked: histogramModule.toggleConfigPopup()
                    }

                    ToolButton {
                        id: exportButton
                        objectName: "exportButton"
                        implicitWidth: App.toolbarHeight
                        implicitHeight: App.toolbarHeight
                        visible: histogramModule.histogramModel !== null
                        contentItem: Label {
                            objectName: "exportGlyph"
                            anchors.centerIn: parent
                            text: "\uf064"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: App.primaryButtonFontAwesomePixelSize
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            color: exportPopup.visible ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                        }
                        ToolTip.visible: hovered && !exportPopup.visible
                        ToolTip.delay: 500
                        ToolTip.text: histogramModule.exportOptionsTranslatableText
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 5
                            color: ZyloColors.zyloAccentBlue
                            visible: exportPopup.visible
                        }
                        onClicked: histogramModule.toggleExportPopup()
                    }
                }
            }
        }
    }

    // Made the first time the wrench opens it.
    FirstUseLoader {
        id: configPopupLoader
        sourceComponent: HistogramConfigPopup {
            objectName: "histogramConfigPopup"
            parent: histogramModule.app ? Overlay.overlay : null
            moduleModel: histogramModule.moduleModel
            backend: histogramModule.backend
            corvixModel: histogramModule.corvixModel
            histogramModel: histogramModule.histogramModel
            app: histogramModule.app
            graphView: histogramGraphView
            primaryButtonFontAwesomePixelSize: histogramModule.primaryButtonFontAwesomePixelSize
        }
    }
}
