import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The ROIs a new analysis module receives: all ROIs of the document (with
// or without the image ROI, or every ROI for statistics), the active ROI or
// one ROI of the list. A pick starts the module's placement at once or,
// where the module needs a statistic, hands the ROI to the statistic popup
// beside the pressed button.
Popup {
    id: plotRoisPopup

    required property Backend backend
    required property ImageryViewModuleModel ivmModel
    // The statistic popup's loader (a FirstUseLoader): the popup is made
    // the first time a ROI is handed over, and reads as null until then.
    required property var statPopupLoader
    readonly property var ivmGenPlotRoisStatPopup: statPopupLoader ? statPopupLoader.item : null

    property DocumentModel documentModel: ivmModel ? ivmModel.documentModel : null
    property RoiListModel roiListModel: ivmModel ? ivmModel.roiListModel : null
    property bool showAllRoisOption: false
    property int destinationModuleKind: ModuleKind.TEMPORAL_PLOT
    property bool cursorRoisAreEnabled: destinationModuleKind !== ModuleKind.LINE_PROFILE_PLOT
    property int numRois: hasRoiList() ? roiListModel.rois.size : 0
    property bool activeRoiButtonChosen: false
    property bool allRoisWithImageChosen: false
    property bool allRoisNoImageChosen: false
    property var parentPopup: null
    property int primaryLabelPixelSize: App.submenuFontPixelSize
    readonly property var hostWindow: ApplicationWindow.window ? ApplicationWindow.window
                                      : (parent && parent.Window ? parent.Window.window : null)
    // Without a window there is nothing to cap against.
    property int maxHeight: hostWindow ? Math.trunc(hostWindow.height * 0.75) : 1 << 30
    property int buttonHeight: 40
    property int columnSpacing: 5
    property int buttonWidth: Math.trunc(width - 2 * padding)

    signal closeActionsPlotRoisPopups()

    function hasRoiList() {
        return !!(roiListModel && roiListModel.rois)
    }
    function activeRoi() {
        return hasRoiList() ? roiListModel.activeRoi : null
    }
    function getMinimumHeight() {
        switch (destinationModuleKind) {
        case ModuleKind.TEMPORAL_PLOT:
        case ModuleKind.HISTOGRAM_PLOT:
            return 175
        case ModuleKind.STATS:
            return 130
        case ModuleKind.LINE_PROFILE_PLOT:
            return 125
        }
        return 130
    }
    function getContentHeight() {
        const minimum = getMinimumHeight()
        if (!hasRoiList())
            return minimum
        return minimum + (buttonHeight + columnSpacing) * roiListModel.rois.size
                + (showAllRoisOption ? buttonHeight + 15 : 5)
    }
    function getPopupHeight() {
        const content = getContentHeight()
        return content > maxHeight ? maxHeight : content
    }
    function updatePopupHeight() {
        height = getPopupHeight()
    }
    function getSafeText() {
        switch (destinationModuleKind) {
        case ModuleKind.TEMPORAL_PLOT: return qsTr("Temporal Plot Module")
        case ModuleKind.LINE_PROFILE_PLOT: return qsTr("Line Profile Plot Module")
        case ModuleKind.HISTOGRAM_PLOT: return qsTr("Histogram Plot Module")
        case ModuleKind.STATS: return qsTr("Statistics Module")
        }
        return ""
    }
    function countSuffix(count) {
        return hasRoiList() ? " (" + count + ")" : ""
    }
    // A choice that hands over nothing clears what an earlier one left in
    // the popup, if it was made.
    function clearStatPopupRoi() {
        if (ivmGenPlotRoisStatPopup)
            ivmGenPlotRoisStatPopup.roiModel = null
    }
    function closeCleanUp() {
        closeActionsPlotRoisPopups()
    }
    function insertNow(roi, useAllRoisOnDocument) {
        backend.beginNewModuleInsertOnAllTabs(destinationModuleKind, documentModel, qsTr("None"), roi, null,
                                              useAllRoisOnDocument)
        closeCleanUp()
    }
    // The statistic popup beside the pressed button; the ROI, document and
    // kind are handed over first, since its size follows from them.
    function handOver(button, roi) {
        const stat = statPopupLoader.make()
        stat.roiModel = roi
        stat.documentModel = documentModel
        stat.destinationModuleKind = destinationModuleKind
        stat.parent = Overlay.overlay ? Overlay.overlay : stat.parent
        if (hostWindow)
            App.placeRightOrLeftOfControl(stat, button, hostWindow, { x: 4, aboveY: 10, belowY: 34 })
        stat.open()
    }
    function setPlotOptions(allRois, includesImage) {
        const options = backend.newModuleOptions
        options.hasPlotOptions = allRois
        options.plotAllRois = allRois
        options.plotAllRoisIncludesImageRoi = includesImage
    }

    function chooseTemporalAllRoisWithoutImage(button) {
        setPlotOptions(true, false)
        activeRoiButtonChosen = false
        allRoisWithImageChosen = false
        allRoisNoImageChosen = true
        clearStatPopupRoi()
        if (!documentModel || !documentModel.rois)
            return
        if (documentModel.rois.multiPixelRoisCount - 1 > 0)
            handOver(button, null)
        else
            insertNow(null, false)
    }
    function chooseTemporalAllRoisIncludingImage(button) {
        setPlotOptions(true, true)
        activeRoiButtonChosen = false
        allRoisNoImageChosen = false
        allRoisWithImageChosen = true
        handOver(button, null)
    }
    function chooseHistogramAllRois(includesImage) {
        setPlotOptions(true, includesImage)
        insertNow(null, false)
    }
    // One ROI, from the active-ROI row (fromActiveRow) or a list row. Plot
    // options an earlier all-ROIs choice left behind (its statistic popup
    // dismissed) are cleared first: this module plots this ROI alone.
    function chooseRoi(roi, button, fromActiveRow) {
        const kind = destinationModuleKind
        if (kind === ModuleKind.STATS) {
            setPlotOptions(false, false)
            insertNow(roi, false)
            return
        }
        if (kind !== ModuleKind.TEMPORAL_PLOT && kind !== ModuleKind.LINE_PROFILE_PLOT
                && kind !== ModuleKind.HISTOGRAM_PLOT)
            return
        // A plot needs a ROI: without an active one the row does nothing.
        if (!roi)
            return
        setPlotOptions(false, false)
        if (kind === ModuleKind.TEMPORAL_PLOT) {
            backend.newModuleOptions.hasSliderDisplayUnit = true
            backend.newModuleOptions.sliderDisplayUnit = ivmModel.sliderDisplayUnit
        }
        if (roi.type === RoiModel.CURSOR || (kind === ModuleKind.LINE_PROFILE_PLOT && !roi.isFilled)
                || kind === ModuleKind.HISTOGRAM_PLOT) {
            insertNow(roi, false)
            return
        }
        activeRoiButtonChosen = fromActiveRow
        allRoisWithImageChosen = false
        allRoisNoImageChosen = false
        handOver(button, roi)
    }

    width: 320
    padding: 5
    height: getPopupHeight()
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    onDestinationModuleKindChanged: updatePopupHeight()
    onShowAllRoisOptionChanged: updatePopupHeight()
    onAboutToShow: {
        if (hasRoiList())
            numRois = roiListModel.rois.rowCount()
        // Every opening starts at the title, whatever the list did since.
        plotThisRoiRepeater.positionViewAtBeginning()
    }
    onAboutToHide: {
        activeRoiButtonChosen = false
        allRoisNoImageChosen = false
        allRoisWithImageChosen = false
        if (parentPopup && parentPopup instanceof ImageryViewTabularActionsPopup)
            parentPopup.clearHighlighting()
    }

    // The list this popup follows is the one it was completed with.
    property RoiListModel connectedRoiList: null
    Component.onCompleted: {
        if (roiListModel) {
            connectedRoiList = roiListModel
            roiListModel.roisChanged.connect(plotRoisPopup, updatePopupHeight)
        }
    }
    Component.onDestruction: {
        if (connectedRoiList)
            connectedRoiList.roisChanged.disconnect(plotRoisPopup, updatePopupHeight)
    }

    // The face of a whole-document button: the asterisk box and its text.
    component AllRoisButton: Button {
        id: allRoisButton
        property string label: ""
        property bool hasHighlightLook: true
        property string boxName: ""
        Layout.preferredHeight: plotRoisPopup.buttonHeight
        Layout.preferredWidth: plotRoisPopup.buttonWidth
        contentItem: Item {
            Rectangle {
                objectName: allRoisButton.boxName
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.top: parent.top
                width: 30
                height: 30
                color: "transparent"
                border.width: 1
                border.color: "white"
                Text {
                    anchors.centerIn: parent
                    text: "\uf069"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 22
                    color: "white"
                }
            }
            Text {
                objectName: "allRoisButtonText"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.left: parent.left
                anchors.leftMargin: 46
                text: allRoisButton.label
                textFormat: Text.PlainText
                font.pixelSize: plotRoisPopup.primaryLabelPixelSize
                elide: Text.ElideMiddle
                verticalAlignment: Text.AlignVCenter
                color: allRoisButton.hasHighlightLook && allRoisButton.highlighted ? ZyloColors.zyloAccentBlue : "white"
            }
        }
        Rectangle {
            objectName: "highlightBar"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 5
            color: ZyloColors.zyloAccentBlue
            visible: allRoisButton.hasHighlightLook && allRoisButton.highlighted
        }
    }

    // The face of a ROI button: the ROI's tile and its name.
    component RoiButton: Button {
        id: roiButton
        property var roi: null
        property bool iconCentred: false
        readonly property alias tile: roiTile
        Layout.preferredHeight: plotRoisPopup.buttonHeight
        Layout.preferredWidth: plotRoisPopup.buttonWidth
        contentItem: Item {
            RoiColorShapeIcon {
                id: roiTile
                objectName: "roiTile"
                anchors.left: parent.left
                anchors.verticalCenter: roiButton.iconCentred ? parent.verticalCenter : undefined
                roiType: roiButton.roi ? roiButton.roi.type : 0
                roiIsoType: roiButton.roi ? roiButton.roi.isothermType : 0
                roiColor: roiButton.roi ? roiButton.roi.color : "transparent"
                outlineAndBorderColor: "white"
            }
            Text {
                objectName: "roiNameText"
                anchors.left: roiTile.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                verticalAlignment: Text.AlignVCenter
                text: roiButton.roi ? roiButton.roi.name : ""
                textFormat: Text.PlainText
                font.pixelSize: plotRoisPopup.primaryLabelPixelSize
                color: roiButton.highlighted ? ZyloColors.zyloAccentBlue : "white"
                elide: Text.ElideMiddle
            }
        }
        Rectangle {
            objectName: "highlightBar"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 5
            color: ZyloColors.zyloAccentBlue
            visible: roiButton.highlighted
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        color: ZyloColors.zyloSecondaryCoolGray
        border.width: 0
    }

    // Only the rows in view are made: a document may hold hundreds of ROIs.
    ScrollView {
        id: scrollView
        objectName: "scrollView"
        anchors.fill: parent
        clip: true
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        ListView {
            id: plotThisRoiRepeater
            objectName: "plotThisRoiRepeater"
            width: plotRoisPopup.width - 10
            spacing: plotRoisPopup.columnSpacing
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            model: plotRoisPopup.hasRoiList() ? plotRoisPopup.roiListModel.rois : 0
            header: Item {
                width: plotRoisPopup.width - 10
                height: popupContents.implicitHeight + plotRoisPopup.columnSpacing
                // The list keeps its rows in place when its header grows or
                // shrinks (its layout settles once shown): back to the title.
                // Only while shown: the list is not complete before.
                onHeightChanged: {
                    if (plotRoisPopup.visible)
                        plotThisRoiRepeater.positionViewAtBeginning()
                }
                ColumnLayout {
                    id: popupContents
                    objectName: "popupContents"
                    width: parent.width
                    spacing: plotRoisPopup.columnSpacing

                    Label {
                        objectName: "plotRoisTitle"
                        Layout.preferredWidth: plotRoisPopup.buttonWidth
                        text: plotRoisPopup.getSafeText()
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: plotRoisPopup.primaryLabelPixelSize
                    }
                    Divider {
                        objectName: "initialDividerRectangle"
                    }
                    AllRoisButton {
                        id: temporalPlotAllRoisWithoutImageButton
                        objectName: "temporalPlotAllRoisWithoutImageButton"
                        boxName: "plotAllRoisWithoutImageRectangle"
                        visible: plotRoisPopup.showAllRoisOption && plotRoisPopup.destinationModuleKind === ModuleKind.TEMPORAL_PLOT
                        enabled: plotRoisPopup.numRois > 1
                        highlighted: !!plotRoisPopup.ivmGenPlotRoisStatPopup && plotRoisPopup.allRoisNoImageChosen
                        label: qsTr("All ROIs Without Image") + plotRoisPopup.countSuffix(plotRoisPopup.numRois - 1)
                        onClicked: plotRoisPopup.chooseTemporalAllRoisWithoutImage(temporalPlotAllRoisWithoutImageButton)
                    }
                    AllRoisButton {
                        id: temporalPlotAllRoisIncludingImageButton
                        objectName: "temporalPlotAllRoisIncludingImageButton"
                        boxName: "temporalPlotAllRoisIncludingImageRectangle"
                        visible: plotRoisPopup.showAllRoisOption && plotRoisPopup.destinationModuleKind === ModuleKind.TEMPORAL_PLOT
                        enabled: plotRoisPopup.numRois > 0
                        highlighted: !!plotRoisPopup.ivmGenPlotRoisStatPopup && plotRoisPopup.ivmGenPlotRoisStatPopup.visible
                                     && plotRoisPopup.allRoisWithImageChosen
                        label: qsTr("All ROIs Including Image") + plotRoisPopup.countSuffix(plotRoisPopup.numRois)
                        onClicked: plotRoisPopup.chooseTemporalAllRoisIncludingImage(temporalPlotAllRoisIncludingImageButton)
                    }
                    AllRoisButton {
                        objectName: "histogramPlotAllRoisWithoutImageButton"
                        boxName: "histogramPlotAllRoisWithoutImageRectangle"
                        visible: plotRoisPopup.showAllRoisOption && plotRoisPopup.destinationModuleKind === ModuleKind.HISTOGRAM_PLOT
                        enabled: plotRoisPopup.numRois > 1
                        highlighted: !!plotRoisPopup.ivmGenPlotRoisStatPopup && plotRoisPopup.allRoisNoImageChosen
                        label: qsTr("All ROIs Without Image") + plotRoisPopup.countSuffix(plotRoisPopup.numRois - 1)
                        onClicked: plotRoisPopup.chooseHistogramAllRois(false)
                    }
                    AllRoisButton {
                        objectName: "histogramPlotAllRoisIncludingImageButton"
                        boxName: "histogramPlotAllRoisIncludingImageRectangle"
                        visible: plotRoisPopup.showAllRoisOption && plotRoisPopup.destinationModuleKind === ModuleKind.HISTOGRAM_PLOT
                        enabled: plotRoisPopup.numRois > 0
                        highlighted: !!plotRoisPopup.ivmGenPlotRoisStatPopup && plotRoisPopup.ivmGenPlotRoisStatPopup.visible
                                     && plotRoisPopup.allRoisWithImageChosen
                        label: qsTr("All ROIs Including Image") + plotRoisPopup.countSuffix(plotRoisPopup.numRois)
                        onClicked: plotRoisPopup.chooseHistogramAllRois(true)
                    }
                    AllRoisButton {
                        objectName: "showAllRoisFromDocumentButton"
                        boxName: "sendWholeDocumentButtonRectangle"
                        hasHighlightLook: false
                        visible: plotRoisPopup.showAllRoisOption && plotRoisPopup.destinationModuleKind === ModuleKind.STATS
                        label: qsTr("All ROIs") + plotRoisPopup.countSuffix(plotRoisPopup.numRois)
                        onClicked: plotRoisPopup.insertNow(null, true)
                    }
                    Divider {
                        objectName: "acitveRoiLabelDividerRectangle"
                        visible: plotRoisPopup.showAllRoisOption
                    }
                    Label {
                        objectName: "activeRoiLabel"
                        text: qsTr("Active ROI")
                        textFormat: Text.PlainText
                        color: "white"
                        enabled: plotActiveRoiButton.safeGetEnabled()
                    }
                    RoiButton {
                        id: plotActiveRoiButton
                        objectName: "plotActiveRoiButton"
                        roi: plotRoisPopup.activeRoi()
                        iconCentred: true
                        // Only a cursor is refused for a line profile here; a plot
                        // without an active ROI has nothing to take.
                        function safeGetEnabled() {
                            const active = plotRoisPopup.activeRoi()
                            if (plotRoisPopup.cursorRoisAreEnabled)
                                return plotRoisPopup.destinationModuleKind === ModuleKind.STATS || !!active
                                       || (plotRoisPopup.destinationModuleKind !== ModuleKind.TEMPORAL_PLOT
                                           && plotRoisPopup.destinationModuleKind !== ModuleKind.HISTOGRAM_PLOT)
                            if (active)
                                return active.type !== RoiModel.CURSOR
                            return false
                        }
                        function safeGetHighlighted() {
                            const active = plotRoisPopup.activeRoi()
                            const stat = plotRoisPopup.ivmGenPlotRoisStatPopup
                            return !!active && !!stat && !!stat.roiModel && stat.roiModel === active
                                   && plotRoisPopup.activeRoiButtonChosen
                        }
                        enabled: safeGetEnabled()
                        highlighted: safeGetHighlighted()
                        onClicked: plotRoisPopup.chooseRoi(plotRoisPopup.activeRoi(), plotActiveRoiButton, true)
                    }
                    Divider {
                        objectName: "roiLabelDividerRectangle"
                    }
                    Label {
                        objectName: "roiLabel"
                        text: qsTr("ROIs")
                        textFormat: Text.PlainText
                        color: "white"
                    }
                }
            }
            delegate: RoiButton {
                id: plotRoiButton
                objectName: "plotRoiButton"
                width: plotRoisPopup.buttonWidth
                height: plotRoisPopup.buttonHeight
                required property var modelData
                roi: modelData
                function isCursorFamilyRoi() {
                    return !!modelData && (modelData.type === RoiModel.CURSOR
                                           || modelData.type === RoiModel.MEASUREMENT_CURSOR
                                           || modelData.type === RoiModel.CROSSHAIR)
                }
                enabled: plotRoisPopup.cursorRoisAreEnabled ? true : !isCursorFamilyRoi()
                highlighted: !!plotRoisPopup.ivmGenPlotRoisStatPopup && !!modelData
                             && plotRoisPopup.ivmGenPlotRoisStatPopup.roiModel === modelData
                             && !plotRoisPopup.activeRoiButtonChosen
                onClicked: plotRoisPopup.chooseRoi(modelData, plotRoiButton, false)
            }
        }
    }
}
