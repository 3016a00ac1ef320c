import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The view of a statistics module, made by its module model in the module's
// frame: one table of the tracked ROIs' statistics per document, with a
// names side and a values side. The names side never moves sideways; the
// values and their titles move together under one horizontal bar, and both
// sides under one vertical bar. Every size comes from the module's text
// size; the names column widens by dragging either expander between the
// two sides. The view keeps only view state: what it shows and changes
// lives in the module model, its documents and the root object.
FocusScope {
    id: statsModule

    required property var model
    required property StatsModuleModel moduleModel
    // Given by the module loader; a frame made without a root object (the
    // frame's own tests) leaves them null rather than failing the view
    // half-made, which its dialogs' combo boxes do not survive.
    property Backend backend: null
    property CorvixModel corvixModel: null

    anchors.fill: parent

    readonly property var app: model?.frame?.tab?.window?.windowView

    readonly property int primaryButtonBarHeight: 34
    readonly property int primaryButtonWidth: 30
    readonly property int primaryButtonFontAwesomePixelSize: 24
    readonly property int primaryTextPixelSize: 16
    readonly property int nameColumnExpanderIndicatorWidth: 5
    readonly property int nameColumnExpanderWidth: 8

    // Strict equality in this order; without a module model both sides are
    // 1, which picks the small sizes.
    readonly property real fieldWidthMultiplier: {
        const size = moduleModel ? moduleModel.pixelSize : 1
        if (size === (moduleModel ? moduleModel.smallPixelSize : 1))
            return 1.1
        if (size === (moduleModel ? moduleModel.mediumPixelSize : 1))
            return 1.5
        if (size === (moduleModel ? moduleModel.largePixelSize : 1))
            return 2.0
        return 2.0
    }
    readonly property real fieldHeightMultiplier: {
        const size = moduleModel ? moduleModel.pixelSize : 1
        if (size === (moduleModel ? moduleModel.smallPixelSize : 1))
            return 1
        if (size === (moduleModel ? moduleModel.mediumPixelSize : 1))
            return 1.6
        if (size === (moduleModel ? moduleModel.largePixelSize : 1))
            return 2.1
        return 2.0
    }

    // Int properties: the products are truncated, never rounded, so that
    // the titles and the cells, which share these numbers, stay aligned.
    property int lineHeight: 24 * fieldHeightMultiplier
    property int headerHeight: 28 * fieldHeightMultiplier
    property int deltasLineHeight: 44 * fieldHeightMultiplier
    property int roiFullSwatchAreaWidth: 20 * fieldWidthMultiplier
    property int roiSwatchWidthHeight: 12 * fieldWidthMultiplier
    property int roiSelectedIndicatorWidth: 4 * fieldWidthMultiplier
    property int nameColumnMinWidth: 120 * fieldWidthMultiplier
    property int nameColumnMaxWidth: 600 * fieldWidthMultiplier
    property int docNameAsteriskPixelSize: 18 * fieldWidthMultiplier
    property int idkWidth: 30 * fieldWidthMultiplier
    property int removeRoiWidth: 30 * fieldWidthMultiplier
    // The value columns' widths, from the column table's base widths.
    readonly property var valueColumns: StatsColumns.columns
    function baseWidthOf(widthProperty) {
        for (const column of valueColumns) {
            if (column.widthProperty === widthProperty)
                return column.baseWidth
        }
        return 0
    }
    property int meanWidth: baseWidthOf("meanWidth") * fieldWidthMultiplier
    property int sumWidth: baseWidthOf("sumWidth") * fieldWidthMultiplier
    property int intensityWidth: baseWidthOf("intensityWidth") * fieldWidthMultiplier
    property int stdDevWidth: baseWidthOf("stdDevWidth") * fieldWidthMultiplier
    property int minPosWidth: baseWidthOf("minPosWidth") * fieldWidthMultiplier
    property int maxPosWidth: baseWidthOf("maxPosWidth") * fieldWidthMultiplier
    property int centerPosWidth: baseWidthOf("centerPosWidth") * fieldWidthMultiplier
    property int numPixelsWidth: baseWidthOf("numPixelsWidth") * fieldWidthMultiplier
    property int singlePixelAreaWidth: baseWidthOf("singlePixelAreaWidth") * fieldWidthMultiplier
    property int areaWidth: baseWidthOf("areaWidth") * fieldWidthMultiplier
    property int lengthWidth: baseWidthOf("lengthWidth") * fieldWidthMultiplier
    property int emissivityWidth: baseWidthOf("emissivityWidth") * fieldWidthMultiplier
    property int distanceWidth: baseWidthOf("distanceWidth") * fieldWidthMultiplier

    property color nameColumnExpanderIndicatorColor: ZyloColors.tabAndFrameHeaderBorderColor
    property color nameColumnExpanderIndicatorHoveredColor: Qt.lighter(nameColumnExpanderIndicatorColor, 1.5)
    property color nameExpanderLineColor: nameExpanderLineIsBeingDragged ? ZyloColors.zyloAccentBlue
                                          : highlightNameExpanderLine ? nameColumnExpanderIndicatorHoveredColor
                                                                      : nameColumnExpanderIndicatorColor

    //: Abbreviation for "not available". Used in the cells of the table.
    property string notAvailableTranslatableText: qsTr("N/A")
    property bool highlightNameExpanderLine: false
    property bool nameExpanderLineIsBeingDragged: false

    // Where the names column's edge was when an expander was pressed.
    property int nameExpanderPressWidth: 0
    property real nameExpanderPressOffset: 0
    property real nameExpanderPressSceneX: 0

    function findLeftSideContentWidth() {
        return roiFullSwatchAreaWidth + (moduleModel ? moduleModel.nameColumnWidth : 0) + idkWidth + removeRoiWidth
    }

    // The widths of the shown value columns.
    function findRightSideContentWidth() {
        if (!moduleModel)
            return 0
        let width = 0
        for (const column of valueColumns) {
            if (moduleModel[column.flag])
                width += statsModule[column.widthProperty]
        }
        return width
    }

    function findContentWidth() {
        return findLeftSideContentWidth() + nameColumnExpanderWidth + findRightSideContentWidth()
    }

    function neededModelsExist() {
        return app ? true : false
    }

    // The width is an int: the sum loses its fraction when stored.
    function updateNameColumnWidth(addMe) {
        moduleModel.nameColumnWidth = moduleModel.nameColumnWidth + addMe
        const width = moduleModel.nameColumnWidth
        if (width < nameColumnMinWidth)
            moduleModel.nameColumnWidth = nameColumnMinWidth
        else if (width > nameColumnMaxWidth)
            moduleModel.nameColumnWidth = nameColumnMaxWidth
        backend.workspaceDirty = true
    }

    // An expander pressed at `pressX` of its own width: the names column's
    // edge then follows the pointer, computed from scene positions, so
    // that neither the layout's timing nor a limit lets the strip wander.
    function beginNameExpanderDrag(expander, pressX) {
        nameExpanderPressWidth = moduleModel.nameColumnWidth
        nameExpanderPressOffset = pressX
        nameExpanderPressSceneX = expander.mapToItem(null, pressX, 0).x
        followNameExpander(nameExpanderPressSceneX)
    }

    function followNameExpander(sceneX) {
        const wanted = nameExpanderPressWidth + nameExpanderPressOffset + (sceneX - nameExpanderPressSceneX)
        updateNameColumnWidth(wanted - moduleModel.nameColumnWidth)
    }

    // The pointer is over either expander.
    function updateNameExpanderHover() {
        highlightNameExpanderLine = headerExpanderRectangle.containsMouse || mainExpanderRectangle.containsMouse
    }

    function documentModelAdded() {
        const document = moduleModel.documentModelToBeAdded
        if (document) {
            moduleModel.attachDocumentAndRoiModel(document, moduleModel.roiModelToBeAdded)
            connectRoiList(document.rois)
        }
        backend.workspaceDirty = true
    }

    function showMessage() {
        if (moduleModel && moduleModel.displayMessage !== "")
            moduleDisplayMessage.start()
    }

    function roiChanged() {
        moduleModel.removeTrackedRoisNoLongerInDocument()
    }

    function disconnectEventHandlers() {
        if (!moduleModel)
            return
        if (moduleModel.documentModelToBeAddedChanged)
            moduleModel.documentModelToBeAddedChanged.disconnect(documentModelAdded)
        if (moduleModel.displayMessageChanged)
            moduleModel.displayMessageChanged.disconnect(showMessage)
    }

    // A ROI list's changes reach the view through a connection that is the
    // view's child: it goes with the view, so a change after the view is
    // gone calls nothing.
    function connectRoiList(rois) {
        if (rois)
            roiListConnection.createObject(statsModule, { target: rois })
    }

    Component {
        id: roiListConnection
        Connections {
            function onRoisChanged() {
                statsModule.roiChanged()
            }
        }
    }

    Component.onCompleted: {
        if (!moduleModel)
            return
        moduleModel.documentModelToBeAddedChanged.connect(documentModelAdded)
        moduleModel.displayMessageChanged.connect(showMessage)
        const document = moduleModel.documentModelToBeAdded
        if (document && document.rois)
            connectRoiList(document.rois)
    }

    Component.onDestruction: disconnectEventHandlers()

    ModuleDisplayMessage {
        id: moduleDisplayMessage
        objectName: "moduleDisplayMessage"
        anchors.fill: parent
        z: 1
        message: moduleModel ? moduleModel.displayMessage : ""
        onComplete: moduleModel.displayMessage = ""
    }

    // Clicks that nothing above takes make the module's frame the active one.
    MouseArea {
        objectName: "statsModuleMouseArea"
        anchors.fill: parent
        propagateComposedEvents: true
        onClicked: moduleModel.setFrameToActive()
    }

    // One of the two strips between the names and the values: hovering
    // either lights both, pressing either drags the names column's edge.
    component NameExpander: Rectangle {
        id: expander

        readonly property bool containsMouse: expanderMouseArea.containsMouse

        color: statsModule.nameExpanderLineColor

        MouseArea {
            id: expanderMouseArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            onContainsMouseChanged: statsModule.updateNameExpanderHover()
            onPressed: mouse => {
                statsModule.nameExpanderLineIsBeingDragged = true
                statsModule.beginNameExpanderDrag(expander, mouse.x)
            }
            onPositionChanged: mouse => {
                if (pressed)
                    statsModule.followNameExpander(expander.mapToItem(null, mouse.x, 0).x)
            }
            onReleased: statsModule.nameExpanderLineIsBeingDragged = expanderDragHandler.active
            // The drag handler took the grab: only its own end clears the
            // flag then, and the hover is read again.
            onCanceled: {
                statsModule.nameExpanderLineIsBeingDragged = expanderDragHandler.active
                statsModule.updateNameExpanderHover()
            }
        }

        DragHandler {
            id: expanderDragHandler
            target: null
            xAxis.minimum: 2
            yAxis.enabled: false
            onActiveChanged: {
                statsModule.nameExpanderLineIsBeingDragged = active
                statsModule.updateNameExpanderHover()
            }
            onCentroidChanged: {
                if (active)
                    statsModule.followNameExpander(centroid.scenePosition.x)
            }
        }
    }

    ColumnLayout {
        id: columnLayout
        objectName: "statsColumnLayout"
        anchors.top: parent.top
        anchors.left: parent.left
        height: statsModule.height - primaryButtonBarHeight
        width: findContentWidth()
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: headerHeight
            spacing: 0

            StatsLeftSideHeader {
                objectName: "statsLeftSideHeader"
                Layout.preferredWidth: findLeftSideContentWidth()
                Layout.preferredHeight: headerHeight
                moduleModel: statsModule.moduleModel
                headerHeight: statsModule.headerHeight
                roiFullSwatchAreaWidth: statsModule.roiFullSwatchAreaWidth
                idkWidth: statsModule.idkWidth
                removeRoiWidth: statsModule.removeRoiWidth
            }

            NameExpander {
                id: headerExpanderRectangle
                objectName: "headerExpanderRectangle"
                Layout.preferredWidth: nameColumnExpanderIndicatorWidth
                Layout.preferredHeight: headerHeight
            }

            ListView {
                id: headerValueListView
                objectName: "headerValueListView"
                Layout.preferredWidth: statsModule.width - findLeftSideContentWidth() - nameColumnExpanderIndicatorWidth
                Layout.preferredHeight: headerHeight
                contentWidth: findRightSideContentWidth()
                contentHeight: headerHeight
                ScrollBar.horizontal: horizontalScrollBar
                clip: true
                interactive: false
                model: 1
                delegate: StatsRightSideHeader {
                    moduleModel: statsModule.moduleModel
                    headerHeight: statsModule.headerHeight
                    meanWidth: statsModule.meanWidth
                    sumWidth: statsModule.sumWidth
                    intensityWidth: statsModule.intensityWidth
                    stdDevWidth: statsModule.stdDevWidth
                    minPosWidth: statsModule.minPosWidth
                    maxPosWidth: statsModule.maxPosWidth
                    centerPosWidth: statsModule.centerPosWidth
                    numPixelsWidth: statsModule.numPixelsWidth
                    singlePixelAreaWidth: statsModule.singlePixelAreaWidth
                    areaWidth: statsModule.areaWidth
                    lengthWidth: statsModule.lengthWidth
                    emissivityWidth: statsModule.emissivityWidth
                    distanceWidth: statsModule.distanceWidth
                }
            }
        }

        RowLayout {
            Layout.fillHeight: true
            Layout.fillWidth: true
            spacing: 0

            ListView {
                id: leftSideListView
                objectName: "leftSideListView"
                Layout.preferredWidth: findLeftSideContentWidth()
                Layout.fillHeight: true
                ScrollBar.vertical: verticalScrollBar
                ScrollBar.horizontal: null
                boundsBehavior: Flickable.StopAtBounds
                model: moduleModel ? moduleModel.statsMixedDisplayListModel : null
                visible: moduleModel ? moduleModel.statsMixedDisplayListModel.size > 0 : false
                spacing: 0
                clip: true

                delegate: Item {
                    id: leftSideSplitDelegate
                    objectName: "leftSideSplitDelegate"

                    required property StatsMixedDisplayModel modelData

                    function safeGetHeight() {
                        if (!modelData)
                            return 0
                        return modelData.useRoiTrackerModel ? documentNamesListDelegate.height
                                                            : deltaNamesListDelegate.height
                    }

                    height: safeGetHeight()
                    width: findLeftSideContentWidth()

                    DocumentNamesListDelegate {
                        id: documentNamesListDelegate
                        objectName: "documentNamesListDelegate"
                        shownTop: leftSideListView.contentY - leftSideSplitDelegate.y
                        shownBottom: leftSideListView.contentY + leftSideListView.height - leftSideSplitDelegate.y
                        statsModel: statsModule.model
                        moduleModel: statsModule.moduleModel
                        backend: statsModule.backend
                        roiTrackerModel: leftSideSplitDelegate.modelData?.roiTrackerModel ?? null
                        headerHeight: statsModule.headerHeight
                        docNameAsteriskPixelSize: statsModule.docNameAsteriskPixelSize
                        roiFullSwatchAreaWidth: statsModule.roiFullSwatchAreaWidth
                        roiSwatchWidthHeight: statsModule.roiSwatchWidthHeight
                        roiSelectedIndicatorWidth: statsModule.roiSelectedIndicatorWidth
                        idkWidth: statsModule.idkWidth
                        removeRoiWidth: statsModule.removeRoiWidth
                        lineHeight: statsModule.lineHeight
                        sectionSeparatorHeight: 10
                        nameExpanderLineIsBeingDragged: statsModule.nameExpanderLineIsBeingDragged
                        visible: leftSideSplitDelegate.modelData ? leftSideSplitDelegate.modelData.useRoiTrackerModel
                                                                 : false
                    }

                    DeltaNamesListDelegate {
                        id: deltaNamesListDelegate
                        objectName: "deltaNamesListDelegate"
                        statsModel: statsModule.model
                        moduleModel: statsModule.moduleModel
                        deltaListModel: leftSideSplitDelegate.modelData?.deltaListModel ?? null
                        backend: statsModule.backend
                        headerHeight: statsModule.headerHeight
                        roiFullSwatchAreaWidth: statsModule.roiFullSwatchAreaWidth
                        idkWidth: statsModule.idkWidth
                        removeRoiWidth: statsModule.removeRoiWidth
                        lineHeight: statsModule.deltasLineHeight
                        sectionSeparatorHeight: 10
                        nameExpanderLineIsBeingDragged: statsModule.nameExpanderLineIsBeingDragged
                        visible: leftSideSplitDelegate.modelData ? leftSideSplitDelegate.modelData.useDeltaListModel
                                                                 : false
                    }
                }
            }

            NameExpander {
                id: mainExpanderRectangle
                objectName: "mainExpanderRectangle"
                Layout.preferredWidth: nameColumnExpanderIndicatorWidth
                Layout.fillHeight: true
            }

            ListView {
                id: rightSideListView
                objectName: "rightSideListView"
                Layout.preferredWidth: statsModule.width - findLeftSideContentWidth() - nameColumnExpanderIndicatorWidth
                Layout.fillHeight: true
                contentWidth: findRightSideContentWidth()
                clip: true
                flickableDirection: Flickable.HorizontalAndVerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    id: verticalScrollBar
                    objectName: "verticalScrollBar"
                    anchors.right: parent.right
                    height: parent.height
                    policy: ScrollBar.AlwaysOn
                    active: true
                }
                ScrollBar.horizontal: horizontalScrollBar
                model: moduleModel ? moduleModel.statsMixedDisplayListModel : null
                visible: moduleModel ? moduleModel.statsMixedDisplayListModel.size > 0 : false

                delegate: Item {
                    id: rightSideSplitDelegate
                    objectName: "rightSideSplitDelegate"

                    required property StatsMixedDisplayModel modelData

                    function safeGetHeight() {
                        if (!modelData)
                            return 0
                        return modelData.useRoiTrackerModel ? documentStatsListDelegate.height
                                                            : deltaStatsListDelegate.height
                    }

                    height: safeGetHeight()
                    width: findRightSideContentWidth()

                    DocumentStatsListDelegate {
                        id: documentStatsListDelegate
                        objectName: "documentStatsListDelegate"
                        shownTop: rightSideListView.contentY - rightSideSplitDelegate.y
                        shownBottom: rightSideListView.contentY + rightSideListView.height - rightSideSplitDelegate.y
                        statsModel: statsModule.model
                        moduleModel: statsModule.moduleModel
                        roiTrackerModel: rightSideSplitDelegate.modelData?.roiTrackerModel ?? null
                        headerHeight: statsModule.headerHeight
                        lineHeight: statsModule.lineHeight
                        sectionSeparatorHeight: 10
                        notAvailableTranslatableText: statsModule.notAvailableTranslatableText
                        meanWidth: statsModule.meanWidth
                        sumWidth: statsModule.sumWidth
                        intensityWidth: statsModule.intensityWidth
                        stdDevWidth: statsModule.stdDevWidth
                        minPosWidth: statsModule.minPosWidth
                        maxPosWidth: statsModule.maxPosWidth
                        centerPosWidth: statsModule.centerPosWidth
                        numPixelsWidth: statsModule.numPixelsWidth
                        singlePixelAreaWidth: statsModule.singlePixelAreaWidth
                        areaWidth: statsModule.areaWidth
                        lengthWidth: statsModule.lengthWidth
                        emissivityWidth: statsModule.emissivityWidth
                        distanceWidth: statsModule.distanceWidth
                        // Unrounded: a whole-pixel margin makes the label
                        // oscillate while the table scrolls.
                        scrollingLeftMarginForUnitsLabel: horizontalScrollBar.visualPosition * rightSideSplitDelegate.width
                        visible: rightSideSplitDelegate.modelData
                                 ? rightSideSplitDelegate.modelData.useRoiTrackerModel : false
                    }

                    DeltaStatsListDelegate {
                        id: deltaStatsListDelegate
                        objectName: "deltaStatsListDelegate"
                        statsModel: statsModule.model
                        moduleModel: statsModule.moduleModel
                        deltaListModel: rightSideSplitDelegate.modelData?.deltaListModel ?? null
                        headerHeight: statsModule.headerHeight
                        lineHeight: statsModule.deltasLineHeight
                        sectionSeparatorHeight: 10
                        notAvailableTranslatableText: statsModule.notAvailableTranslatableText
                        meanWidth: statsModule.meanWidth
                        sumWidth: statsModule.sumWidth
                        intensityWidth: statsModule.intensityWidth
                        stdDevWidth: statsModule.stdDevWidth
                        minPosWidth: statsModule.minPosWidth
                        maxPosWidth: statsModule.maxPosWidth
                        centerPosWidth: statsModule.centerPosWidth
                        numPixelsWidth: statsModule.numPixelsWidth
                        singlePixelAreaWidth: statsModule.singlePixelAreaWidth
                        areaWidth: statsModule.areaWidth
                        lengthWidth: statsModule.lengthWidth
                        emissivityWidth: statsModule.emissivityWidth
                        distanceWidth: statsModule.distanceWidth
                        visible: rightSideSplitDelegate.modelData
                                 ? rightSideSplitDelegate.modelData.useDeltaListModel : false
                    }
                }
            }
        }

        ScrollBar {
            id: horizontalScrollBar
            objectName: "horizontalScrollBar"
            Layout.preferredWidth: statsModule.width
            Layout.preferredHeight: 10
            orientation: Qt.Horizontal
            policy: ScrollBar.AlwaysOn
            active: true
        }
    }

    // The strip of the module's buttons along its bottom edge, right to
    // left: configure, text size, add delta, scroll home. Its background
    // takes no input, so a press on the empty part reaches the module's
    // own mouse area.
    Item {
        id: primaryButtonBarRowLayout
        objectName: "primaryButtonBarRowLayout"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: primaryButtonBarHeight

        Button {
            id: scrollHomeButton
            objectName: "scrollHomeButton"
            anchors.right: addDeltaButton.left
            implicitWidth: primaryButtonWidth
            implicitHeight: primaryButtonBarHeight
            padding: 0
            enabled: (corvixModel ? corvixModel.documents.size > 0 : false)
                     && (verticalScrollBar.position !== 0.0 || horizontalScrollBar.position !== 0.0)
            hoverEnabled: true
            //: Tooltip of the button that scrolls the table back to its first row and column
            ToolTip.text: qsTr("Reset Scrollbars")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            background: ModeButtonBackgroundRectangle {
                selected: false
            }
            contentItem: Text {
                anchors.fill: parent
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: primaryButtonFontAwesomePixelSize
                text: "\uf015"
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                verticalScrollBar.position = 0.0
                horizontalScrollBar.position = 0.0
            }
        }

        Button {
            id: addDeltaButton
            objectName: "addDeltaButton"

            property color textColor: statsAddDeltaDialogLoader.shown ? ZyloColors.zyloAccentBlue : "white"

            anchors.right: textSizeButtonAndPopup.left
            implicitWidth: primaryButtonWidth
            implicitHeight: primaryButtonBarHeight
            padding: 0
            enabled: corvixModel ? corvixModel.documents.size > 0 : false
            hoverEnabled: true
            //: Tooltip of the button that opens the dialog adding a difference of two ROIs' statistics
            ToolTip.text: qsTr("Add Delta Measurements")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            background: ModeButtonBackgroundRectangle {
                selected: statsAddDeltaDialogLoader.shown
            }
            contentItem: Item {
                anchors.fill: parent
                Text {
                    anchors.bottom: parent.verticalCenter
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 15
                    text: "a-b"
                    color: addDeltaButton.textColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Text {
                    anchors.top: parent.verticalCenter
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 15
                    text: "\uf0fe"
                    color: addDeltaButton.textColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            // Every opening starts from the first document's first ROI and
            // the first document with no ROI chosen.
            onClicked: {
                const dialog = statsAddDeltaDialogLoader.make()
                dialog.firstDocIndex = 0
                dialog.firstRoiIndex = 0
                dialog.secondDocIndex = 0
                dialog.secondRoiIndex = -1
                dialog.open()
            }
        }

        TextSizeButtonAndPopup {
            id: textSizeButtonAndPopup
            anchors.right: statsConfigButton.left
            anchors.rightMargin: 0
            implicitWidth: buttonWidth
            implicitHeight: buttonHeight
            enabled: true
            backend: statsModule.backend
            moduleModel: statsModule.moduleModel
            smallPixelSize: moduleModel?.smallPixelSize ?? primaryTextPixelSize
            mediumPixelSize: moduleModel?.mediumPixelSize ?? primaryTextPixelSize
            largePixelSize: moduleModel?.largePixelSize ?? primaryTextPixelSize
        }

        Button {
            id: statsConfigButton
            objectName: "statsConfigButton"
            anchors.right: parent.right
            anchors.rightMargin: 0
            implicitWidth: primaryButtonWidth
            implicitHeight: primaryButtonBarHeight
            padding: 0
            enabled: moduleModel ? moduleModel.statsMixedDisplayListModel.size > 0 : false
            hoverEnabled: true
            //: Tooltip of the button that opens the choice of the table's columns
            ToolTip.text: qsTr("Configure Statistics")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            background: ModeButtonBackgroundRectangle {
                selected: statsConfigDialogLoader.shown
            }
            contentItem: Text {
                anchors.fill: parent
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: primaryButtonFontAwesomePixelSize - 2
                text: "\uf013"
                color: statsConfigDialogLoader.shown ? ZyloColors.zyloAccentBlue : "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: statsConfigDialogLoader.make().open()
        }

        Rectangle {
            z: -1
            anchors.fill: parent
            color: ZyloColors.cameraBarBackgroundColor
        }
    }

    FirstUseLoader {
        id: statsConfigDialogLoader
        sourceComponent: StatsConfigDialog {
            parent: statsModule.neededModelsExist() ? statsModule.app.Overlay.overlay : statsModule
            model: statsModule.moduleModel
        }
    }

    // A delta is kept by the workspace: adding one marks it changed.
    FirstUseLoader {
        id: statsAddDeltaDialogLoader
        sourceComponent: StatsAddDeltaDialog {
            parent: statsModule.neededModelsExist() ? statsModule.app.Overlay.overlay : statsModule
            backend: statsModule.backend
            onAccepted: {
                statsModule.moduleModel.addDeltaMeasurement(firstDocIndex, firstRoiIndex, secondDocIndex,
                                                            secondRoiIndex, prefixSourceName)
                statsModule.backend.workspaceDirty = true
            }
        }
    }
}
