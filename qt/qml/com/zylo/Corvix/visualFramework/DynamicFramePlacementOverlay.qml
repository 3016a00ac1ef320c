import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQuick.Window
import com.zylo.qorui
import com.zylo.Corvix

// A frame body's placement overlay, shown while a module is moved or a new
// one waits to be placed: the veil and the module's kind and name, the ROI
// or source an analysis brings, and the placement choices (split the
// frame, place in it, merge into its module). It fades in and out with the
// placement.
Rectangle {
    id: moveHereRectangle
    objectName: "moveHereRectangle"

    // The frame view (`DynamicFrame`) this body belongs to.
    required property Item frameView
    readonly property Frame frame: frameView.frame
    readonly property Backend backend: frameView.backend

    anchors.fill: parent
    anchors.margins: 0
    radius: 3
    z: 1
    visible: false
    color: "transparent"

    readonly property var waiting: moveHereRectangle.backend ? moveHereRectangle.backend.newModuleWaitingToBeFramedByUser : null
    readonly property var moving: moveHereRectangle.backend ? moveHereRectangle.backend.moduleToBeMovedByUser : null
    property bool preVisible: moveHereRectangle.frame
                              ? moveHereRectangle.frame.mayReceiveModule || moveHereRectangle.frame.isSendingModule
                              : false
    readonly property bool moduleAndAnalysisWaitingAndSelectedModuleCanMergeIt: canMerge()

    function canMerge() {
        const rootObject = moveHereRectangle.backend
        const frame = moveHereRectangle.frame
        if (!rootObject || rootObject.moduleIsMoving || !frame)
            return false
        if (!(frame.modules.size > 0))
            return false
        const selected = frame.modules.at(frame.selectedModuleIndex)
        if (!selected || !selected.roiAnalysisCanBeAdded)
            return false
        const waitingModule = rootObject.newModuleWaitingToBeFramedByUser
        if (!waitingModule)
            return false
        return waitingModule.kind === selected.kind
    }

    function determineModuleKindIcon(kind, isLive) {
        switch (kind) {
        case ModuleKind.IMAGERY_VIEW:
            return isLive ? "\uf030" : "\uf15b"
        case ModuleKind.METADATA:
        case ModuleKind.STATS:
        case ModuleKind.SOURCE_INFO:
        case ModuleKind.MEASUREMENT_FUNCTIONS:
            return "\uf0ce"
        case ModuleKind.TEMPORAL_PLOT:
        case ModuleKind.LINE_PROFILE_PLOT:
            return "\uf201"
        case ModuleKind.RECORD_INFO:
            return "\uf05a"
        case ModuleKind.CAMERA_CONTROLLER:
            return "\uf013"
        case ModuleKind.MONITOR:
            return "\uf26c"
        case ModuleKind.HISTOGRAM_PLOT:
            return "\uf080"
        }
        return ""
    }

    function determineLiveCameraOrFileIcon(document) {
        if (document === null || document === undefined)
            return ""
        return document.isLive ? "\uf030" : "\uf15b"
    }

    onPreVisibleChanged: {
        if (preVisible === visible) {
            if (moveHereRectangle.frame && !moveHereRectangle.frame.mayReceiveModule
                    && !moveHereRectangle.frame.isSendingModule)
                visible = false
            return
        }
        // Off screen (a hidden tab) nothing fades: the overlay is
        // simply there or not when the tab is shown.
        if (!moveHereRectangle.frameView.visible) {
            moveHereButtonFadeInOpacityAnimator.stop()
            moveHereButtonFadeOutOpacityAnimator.stop()
            opacity = preVisible ? 1 : 0
            visible = preVisible
            return
        }
        if (preVisible) {
            moveHereButtonFadeOutOpacityAnimator.stop()
            moveHereButtonFadeInOpacityAnimator.start()
        } else {
            moveHereButtonFadeInOpacityAnimator.stop()
            moveHereButtonFadeOutOpacityAnimator.start()
        }
    }

    OpacityAnimator {
        id: moveHereButtonFadeInOpacityAnimator
        target: moveHereRectangle
        from: 0.0
        to: 1.0
        duration: 100
        running: false
        onStarted: moveHereRectangle.visible = true
    }
    OpacityAnimator {
        id: moveHereButtonFadeOutOpacityAnimator
        target: moveHereRectangle
        from: 1.0
        to: 0.0
        duration: 100
        running: false
        onRunningChanged: {
            if (!running && !moveHereRectangle.preVisible)
                moveHereRectangle.visible = false
        }
    }

    // The veil and the choices exist only while the overlay shows: a
    // placement marks every frame of every tab, and the frames of tabs
    // not on screen then cost nothing.
    Loader {
        id: moveHereLoader
        anchors.fill: parent
        active: moveHereRectangle.visible
        sourceComponent: moveHereComponent
    }

    Component {
        id: moveHereComponent
        Control {
            id: moveHereItem
            objectName: "moveHereItem"
            property color textAndBorderColor: "white"
            readonly property color hoverColor: hovered ? "#ffffff" : textAndBorderColor
            anchors.fill: parent
            anchors.margins: 0
            hoverEnabled: true

            Rectangle {
                objectName: "moveHereVeil"
                anchors.fill: parent
                color: "black"
                opacity: 0.9
            }

            ColumnLayout {
                id: multiFunctionOverlayColumnLayout
                objectName: "multiFunctionOverlayColumnLayout"
                anchors.centerIn: parent
                spacing: 0

                // The glyph every placement icon shows, worked out once.
                readonly property string moduleKindIcon: getModuleKindIcon()

                function getModuleKindIcon() {
                    const waitingModule = moveHereRectangle.waiting
                    if (waitingModule)
                        return moveHereRectangle.determineModuleKindIcon(waitingModule.kind, moveHereRectangle.frameView.safeGetIsLive())
                    const movingModule = moveHereRectangle.moving
                    if (movingModule)
                        return moveHereRectangle.determineModuleKindIcon(movingModule.kind, moveHereRectangle.frameView.safeGetIsLive())
                    return ""
                }

                Text {
                    id: moveHereTitle
                    objectName: "moveHereTitle"
                    Layout.preferredHeight: 30
                    Layout.maximumWidth: moveHereRectangle.frameView.width - 40
                    Layout.topMargin: 10
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: moveHereRectangle.frameView.overlayPrimaryTextPixelSize
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 16
                    wrapMode: Text.NoWrap
                    elide: Text.ElideMiddle
                    color: moveHereItem.hoverColor
                    text: getText()

                    function getText() {
                        if (mergeCell.hovered) {
                            const selected = moveHereRectangle.frame ? moveHereRectangle.frame.selectedModule : null
                            return selected ? selected.name : ""
                        }
                        if (moveHereRectangle.waiting)
                            return moveHereRectangle.waiting.name
                        if (moveHereRectangle.moving)
                            return moveHereRectangle.moving.name
                        return ""
                    }
                }

                RowLayout {
                    id: roiDetailsRowLayout
                    objectName: "roiDetailsRowLayout"
                    readonly property var w: moveHereRectangle.waiting
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 35
                    visible: w !== null && w.kind !== ModuleKind.IMAGERY_VIEW && w.kind !== ModuleKind.CAMERA_CONTROLLER

                    RoiColorShapeIcon {
                        id: genericRoiColorShapeIcon
                        objectName: "genericRoiColorShapeIcon"
                        Layout.alignment: Qt.AlignHCenter
                        visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded !== null
                                 && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                        readonly property var roi: roiDetailsRowLayout.w ? roiDetailsRowLayout.w.roiModelToBeAdded : null
                        roiType: roi ? roi.type : -1
                        roiIsoType: roi ? roi.isothermType : -1
                        roiColor: roi ? roi.color : ""
                        iconColor: "black"
                        outlineAndBorderColor: "black"
                        backgroundColor: moveHereItem.textAndBorderColor
                    }
                    Text {
                        objectName: "roiNameText"
                        visible: genericRoiColorShapeIcon.visible
                        Layout.leftMargin: 10
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: moveHereRectangle.frameView.overlayPrimaryTextPixelSize
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        color: moveHereItem.hoverColor
                        text: safeGetText()
                        function safeGetText() {
                            const w = roiDetailsRowLayout.w
                            if (!w || !w.roiModelToBeAdded)
                                return ""
                            const name = w.roiModelToBeAdded.name
                            return name === "Image" ? "Image ROI" : name
                        }
                    }
                    FunctionIcon {
                        objectName: "functionIcon"
                        visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded === null
                                 && roiDetailsRowLayout.w.functionModelToBeAdded !== null
                                 && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                                 && !roiDetailsRowLayout.w.acceptsNothing
                        designedWidth: 40
                        designedHeight: 30
                        borderThickness: 2
                        bottomPadding: 2
                        font.pixelSize: moveHereRectangle.frameView.overlayPrimaryTextPixelSize - 3
                        color: moveHereItem.hoverColor
                    }
                    Text {
                        id: functionTemporalPlotName
                        objectName: "functionTemporalPlotName"
                        visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded === null
                                 && roiDetailsRowLayout.w.functionModelToBeAdded !== null
                                 && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                                 && !roiDetailsRowLayout.w.acceptsNothing
                        Layout.leftMargin: 3
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: moveHereRectangle.frameView.overlayPrimaryTextPixelSize
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        color: moveHereItem.hoverColor
                        text: safeGetText()
                        function safeGetText() {
                            const w = roiDetailsRowLayout.w
                            if (!w || !w.functionModelToBeAdded)
                                return ""
                            return w.functionModelToBeAdded.name
                        }
                    }
                    Rectangle {
                        id: genericAllRoisForNewIcon
                        objectName: "genericAllRoisForNewIcon"
                        visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded === null
                                 && roiDetailsRowLayout.w.functionModelToBeAdded === null
                                 && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                                 && !roiDetailsRowLayout.w.acceptsNothing
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: 30
                        color: "transparent"
                        border.width: 1
                        border.color: moveHereItem.hoverColor
                        Text {
                            anchors.centerIn: parent
                            topPadding: 1
                            bottomPadding: 0
                            leftPadding: 0
                            rightPadding: 0
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: moveHereRectangle.frameView.overlayFontAwesomeTextPixelSize
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: "\uf069"
                            color: moveHereItem.hoverColor
                        }
                    }
                    Text {
                        objectName: "allRoisText"
                        visible: genericAllRoisForNewIcon.visible
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: moveHereRectangle.frameView.overlayPrimaryTextPixelSize
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        color: moveHereItem.hoverColor
                        text: qsTr("All ROIs")
                    }
                    Text {
                        id: documentGlyph
                        objectName: "documentGlyph"
                        visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.documentModelToBeAdded !== null
                                 && roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                        topPadding: 2
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: moveHereRectangle.frameView.overlayPrimaryTextPixelSize
                        color: moveHereItem.hoverColor
                        text: roiDetailsRowLayout.w
                              ? moveHereRectangle.determineLiveCameraOrFileIcon(roiDetailsRowLayout.w.documentModelToBeAdded) : ""
                    }
                    Text {
                        objectName: "documentName"
                        visible: documentGlyph.visible
                        Layout.preferredHeight: 30
                        Layout.maximumWidth: moveHereRectangle.frameView.width - 80
                        leftPadding: 10
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: moveHereRectangle.frameView.overlayPrimaryTextPixelSize
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 16
                        wrapMode: Text.NoWrap
                        elide: Text.ElideMiddle
                        color: moveHereItem.hoverColor
                        text: roiDetailsRowLayout.w && roiDetailsRowLayout.w.documentModelToBeAdded
                              ? roiDetailsRowLayout.w.documentModelToBeAdded.name : ""
                    }
                }

                RowLayout {
                    id: multiFunctionOverlayRowLayout
                    objectName: "multiFunctionOverlayRowLayout"
                    property int buttonHeight: 70
                    property int buttonWidth: 90
                    property int underButtonTextHeight: 70
                    property int underButtonTextFontPixelSize: 13
                    property color thickBorderColor: "#555555"
                    Layout.preferredHeight: buttonHeight + underButtonTextHeight
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 5
                    spacing: 7

                    PlacementCell {
                        visible: moveHereRectangle.frameView.canSplitHorizontally
                        buttonName: "placeModuleAsNewOnLeftButton"
                        //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes to the left of the current frame.
                        label: qsTr("Place Left")
                        labelColor: moveHereItem.textAndBorderColor
                        iconComponent: Component {
                            PlaceModuleNewInSplitFrameLeftRightIcon {
                                moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                showModuleKindIconOnLeft: true
                            }
                        }
                        onActivated: moveHereRectangle.frameView.placeBySplit(PlacementDirection.PLACE_ON_LEFT)
                    }
                    PlacementCell {
                        visible: moveHereRectangle.frameView.canSplitVertically
                        buttonName: "placeModuleAsNewOnTopButton"
                        //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes above the current frame.
                        label: qsTr("Place Above")
                        labelColor: moveHereItem.textAndBorderColor
                        iconComponent: Component {
                            PlaceModuleNewInSplitFrameTopBottomIcon {
                                moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                showModuleKindIconOnTop: true
                            }
                        }
                        onActivated: moveHereRectangle.frameView.placeBySplit(PlacementDirection.PLACE_ON_TOP)
                    }
                    PlacementCell {
                        buttonName: "placeModuleAsNewButton"
                        //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. The module goes into the current frame.
                        label: qsTr("Place In This Frame")
                        labelColor: moveHereItem.textAndBorderColor
                        iconComponent: Component {
                            PlaceModuleNewInCurrentFrameIcon {
                                moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                            }
                        }
                        onActivated: moveHereRectangle.frameView.placeInThisFrame()
                    }
                    PlacementCell {
                        id: mergeCell
                        visible: moveHereRectangle.moduleAndAnalysisWaitingAndSelectedModuleCanMergeIt
                        buttonName: "placeModuleAsMergedButton"
                        //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. The waiting analysis's source or ROI is merged into the current module so that it tracks it.
                        label: qsTr("Merge Into Current Module")
                        labelColor: moveHereItem.textAndBorderColor
                        iconComponent: Component {
                            PlaceModuleMergeInCurrentFrameIcon {
                                moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                            }
                        }
                        onActivated: moveHereRectangle.frameView.mergeIntoCurrentModule()
                    }
                    PlacementCell {
                        visible: moveHereRectangle.frameView.canSplitVertically
                        buttonName: "placeModuleAsNewOnBottomButton"
                        //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes below the current frame.
                        label: qsTr("Place Below")
                        labelColor: moveHereItem.textAndBorderColor
                        iconComponent: Component {
                            PlaceModuleNewInSplitFrameTopBottomIcon {
                                moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                showModuleKindIconOnBottom: true
                            }
                        }
                        onActivated: moveHereRectangle.frameView.placeBySplit(PlacementDirection.PLACE_ON_BOTTOM)
                    }
                    PlacementCell {
                        visible: moveHereRectangle.frameView.canSplitHorizontally
                        buttonName: "placeModuleAsNewOnRightButton"
                        //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes to the right of the current frame.
                        label: qsTr("Place Right")
                        labelColor: moveHereItem.textAndBorderColor
                        iconComponent: Component {
                            PlaceModuleNewInSplitFrameLeftRightIcon {
                                moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                showModuleKindIconOnRight: true
                            }
                        }
                        onActivated: moveHereRectangle.frameView.placeBySplit(PlacementDirection.PLACE_ON_RIGHT)
                    }
                }
            }
        }
    }

    // A placement choice: a button picturing where the module goes, with its
    // label below.
    component PlacementCell: Item {
        id: placementCellItem
        property string buttonName
        property string label
        property Component iconComponent
        property color labelColor: "white"
        // The row's sizes and colours.
        readonly property var row: parent
        readonly property alias hovered: placementButton.hovered
        signal activated()
        Layout.preferredHeight: row.buttonHeight + row.underButtonTextHeight
        Layout.preferredWidth: row.buttonWidth

        Button {
            id: placementButton
            objectName: placementCellItem.buttonName
            height: placementCellItem.row.buttonHeight
            width: placementCellItem.row.buttonWidth
            contentItem: Loader {
                anchors.margins: 0
                sourceComponent: placementCellItem.iconComponent
            }
            background: Rectangle {
                anchors.fill: parent
                anchors.margins: 0
                radius: 5
                color: getBackgroundColor()
                function getBackgroundColor() {
                    return placementButton.hovered ? ZyloColors.zyloAccentBlue : placementCellItem.row.thickBorderColor
                }
            }
            onClicked: placementCellItem.activated()
        }
        Text {
            width: placementCellItem.row.buttonWidth
            height: placementCellItem.row.underButtonTextHeight
            anchors.top: placementButton.bottom
            anchors.topMargin: 10
            text: placementCellItem.label
            font.pixelSize: placementCellItem.row.underButtonTextFontPixelSize
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            color: placementCellItem.labelColor
        }
    }
}
