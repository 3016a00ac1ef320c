import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import "../../controls/imageryViewMovableButtons/MovableButtons.js" as MovableButtons

// The image view's command bar: the export button at its left end, the
// playback group of a recording of several frames, the live group of a
// camera, and at its right end the analysis row (the controller buttons,
// the movable buttons, the preset, plot and ellipsis buttons, the
// correction toggles, the units button, the camera's correction button),
// with the overflow menu of the movable buttons that have no room and the
// bad-pixel editing bar over it all while the picker is on. Its buttons
// open the popups the module's family hosts hold.
Rectangle {
    id: commandBar
    objectName: "primaryButtonBarRectangle"

    // The module view (`ImageryViewModule`) whose bar this is.
    required property Item ivModule
    // The module's picture and scrub bar.
    required property RoiImageView pictureView
    required property Item scrubBar
    // The hosts whose popups the bar opens.
    required property ImageryViewDisplayHost displayHost
    required property ImageryViewProcessingHost processingHost
    required property ImageryViewAnalysisHost analysisHost
    required property ImageryViewExportHost exportHost
    required property ImageryViewLiveHost liveHost

    // The movable buttons of the row, which the module's room rules weigh,
    // and the overflow menu that holds their copies.
    readonly property alias blixActionsButton: blixActionsButton
    readonly property alias objectParametersButton: objectParametersButton
    readonly property alias filtersButton: filtersButton
    readonly property alias imageEnhancementButton: imageEnhancementButton
    readonly property alias spatialCalibrationButton: spatialCalibrationButton
    readonly property alias palettesButton: palettesButton
    readonly property alias tabularActionsButton: tabularActionsButton
    // Made in a turn after the bar's, or at once by its button (its
    // loader); null until then.
    readonly property alias horizontalEllipsisMenuPopupLoader: horizontalEllipsisMenuPopupLoader
    readonly property var horizontalEllipsisMenuPopup: horizontalEllipsisMenuPopupLoader.item

    Layout.fillWidth: true
    Layout.preferredHeight: commandBar.ivModule.primaryButtonBarHeight
    Layout.margins: 0
    color: ZyloColors.cameraBarBackgroundColor
    enabled: commandBar.ivModule.liveModel().allButtonsEnabled && !commandBar.scrubBar.editInProgress

    // Export group: the export choices, always there.
    RowLayout {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 0
        width: commandBar.ivModule.primaryButtonWidth
        spacing: 0

        CommandBarButton {
            id: exportActionsButton
            objectName: "exportActionsButton"
            ivModule: commandBar.ivModule
            glyph: "\uf064"
            glyphPixelSize: 20
            tip: qsTr("Export")
            popup: commandBar.exportHost.imageryViewExportActionsPopup
            active: commandBar.exportHost.exportActionsPopupLoader.shown
            onClicked: commandBar.ivModule.togglePopup(commandBar.exportHost.exportActionsPopupLoader.make(),
                                                     exportActionsButton, 0, 0, true)
        }
    }

    // Playback group of a recording of several frames: centred
    // between the export button and the analysis row while there
    // is room, else 15 left of the analysis row.
    RowLayout {
        id: playbackButtonsRowLayout
        objectName: "playbackButtonsRowLayout"
        readonly property int comfortZoneBetweenPlaybackAndPerceptionButtons: 15
        readonly property var filePlayer: commandBar.ivModule.documentModel
                                          ? commandBar.ivModule.documentModel.filePlayer : null
        readonly property int playSpeed: filePlayer ? filePlayer.playSpeed : 0
        readonly property bool shown: commandBar.ivModule.safeGetIsFile() && commandBar.ivModule.isMultipleFrameFile()

        // For a module w wide whose analysis row is a wide: the test
        // leaves the export button out while the margin takes it off,
        // so the margin dips below 0 just above the narrow end; kept.
        function tooNarrowFor(w, a) {
            return !(width < w - a - comfortZoneBetweenPlaybackAndPerceptionButtons)
        }
        function rightMarginFor(w, a) {
            if (tooNarrowFor(w, a))
                return comfortZoneBetweenPlaybackAndPerceptionButtons
            return (w - width - a - exportActionsButton.Layout.preferredWidth) / 2
        }
        function moduleTooNarrowForCenteredPlaybackButtons() {
            return tooNarrowFor(commandBar.ivModule.width, perceptionButtonsRowLayout.calculateWidth())
        }
        function findRightMargin() {
            return rightMarginFor(commandBar.ivModule.width, perceptionButtonsRowLayout.calculateWidth())
        }
        function setPlaySpeed(speed) {
            if (filePlayer)
                filePlayer.playSpeed = speed
        }

        anchors.right: perceptionButtonsRowLayout.left
        anchors.rightMargin: findRightMargin()
        width: 7 * commandBar.ivModule.primaryButtonWidth
        height: commandBar.ivModule.primaryButtonBarHeight
        spacing: 0
        visible: shown

        CommandBarButton {
            id: goToFirstFrameButton
            objectName: "goToFirstFrameButton"
            ivModule: commandBar.ivModule
            glyph: "\uf049"
            glyphBottomPadding: 3
            tip: qsTr("Go to first frame")
            active: pressed
            onClicked: {
                if (playbackButtonsRowLayout.filePlayer)
                    playbackButtonsRowLayout.filePlayer.jumpToFirst()
            }
        }
        CommandBarButton {
            id: fastReversePlayButton
            objectName: "fastReversePlayButton"
            ivModule: commandBar.ivModule
            visible: playbackButtonsRowLayout.shown
            glyph: "\uf04a"
            glyphRightMargin: 4
            glyphBottomPadding: 3
            tip: qsTr("Fast play reverse (10x)")
            active: playbackButtonsRowLayout.playSpeed === -10
            onClicked: playbackButtonsRowLayout.setPlaySpeed(-10)
        }
        CommandBarButton {
            id: reversePlayButton
            objectName: "reversePlayButton"
            ivModule: commandBar.ivModule
            visible: playbackButtonsRowLayout.shown
            glyph: "\uf04b"
            glyphTopPadding: 3
            glyphTurned: true
            tip: qsTr("Play reverse")
            active: playbackButtonsRowLayout.playSpeed === -1
            onClicked: playbackButtonsRowLayout.setPlaySpeed(-1)
        }
        CommandBarButton {
            id: stopButton
            objectName: "stopButton"
            ivModule: commandBar.ivModule
            visible: playbackButtonsRowLayout.shown
            glyph: "\uf04d"
            glyphBottomPadding: 3
            tip: qsTr("Stop")
            active: playbackButtonsRowLayout.playSpeed === 0
            onClicked: playbackButtonsRowLayout.setPlaySpeed(0)
        }
        CommandBarButton {
            id: forwardPlayButton
            objectName: "forwardPlayButton"
            ivModule: commandBar.ivModule
            visible: playbackButtonsRowLayout.shown
            glyph: "\uf04b"
            glyphLeftMargin: 3
            glyphBottomPadding: 3
            tip: qsTr("Play forward")
            active: playbackButtonsRowLayout.playSpeed === 1
            onClicked: playbackButtonsRowLayout.setPlaySpeed(1)
        }
        CommandBarButton {
            id: fastForwardPlayButton
            objectName: "fastForwardPlayButton"
            ivModule: commandBar.ivModule
            visible: playbackButtonsRowLayout.shown
            glyph: "\uf04e"
            glyphLeftMargin: 4
            glyphBottomPadding: 3
            tip: qsTr("Fast play forward (10x)")
            active: playbackButtonsRowLayout.playSpeed === 10
            onClicked: playbackButtonsRowLayout.setPlaySpeed(10)
        }
        CommandBarButton {
            id: goToLastFrameButton
            objectName: "goToLastFrameButton"
            ivModule: commandBar.ivModule
            visible: playbackButtonsRowLayout.shown
            glyph: "\uf050"
            glyphBottomPadding: 3
            tip: qsTr("Go to the last frame")
            active: pressed
            onClicked: {
                if (playbackButtonsRowLayout.filePlayer)
                    playbackButtonsRowLayout.filePlayer.jumpToLast()
            }
        }
    }

    // The live group, between the playback group and the analysis
    // group, placed by its own rule.
    LiveButtonsRow {
        id: liveButtonsRowLayout
        objectName: "liveButtonsRowLayout"
        ivModule: commandBar.ivModule
        analysisGroup: perceptionButtonsRowLayout
        exportButtonWidth: exportActionsButton.Layout.preferredWidth
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: 0
        anchors.right: perceptionButtonsRowLayout.left
        anchors.rightMargin: findRightMargin()
    }

    RowLayout {
        id: perceptionButtonsRowLayout
        objectName: "perceptionButtonsRowLayout"
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 0
        visible: !commandBar.pictureView.badPixelPickerEnabled

        // The width of the shown buttons, with the margins that count.
        function calculateWidth() {
            let actualWidth = 0
            for (const button of [infraredControllerButton, visibleControllerButton,
                                  blixActionsButton, objectParametersButton, presetPopupButton, filtersButton,
                                  spatialCalibrationButton, palettesButton, tabularActionsButton,
                                  horizontalEllipsisButton, nucToggleButton, badPixelsToggleButton,
                                  cocaButton]) {
                if (button.visible)
                    actualWidth += button.Layout.preferredWidth
            }
            if (imageEnhancementButton.visible)
                actualWidth += imageEnhancementButton.Layout.preferredWidth + imageEnhancementButton.Layout.rightMargin
            if (plotActionsButton.visible)
                actualWidth += plotActionsButton.Layout.preferredWidth + 4
            if (unitsButton.visible)
                actualWidth += unitsButton.Layout.preferredWidth + unitsButton.Layout.leftMargin
            return actualWidth
        }

        // Items 1-2: the camera controller buttons of a live document.
        InfraredControllerButton {
            id: infraredControllerButton
            objectName: "infraredControllerButton"
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            backend: commandBar.ivModule.backend
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.model
            popup: commandBar.liveHost.cameraControllerPopup
            popupContainer: commandBar.liveHost.cameraControllerPopup.container
            noCntlrPopup: commandBar.liveHost.noCameraControllerPopup
            controllerWindow: commandBar.liveHost.controllerWindow
            titleHeight: commandBar.liveHost.cameraControllerPopup.titleLabel.height
            xOffset: 2
            thisIsTheOnlyController: !commandBar.ivModule.visibleControllerExists()
            visible: commandBar.ivModule.safeGetIsLive()
            enabled: !(commandBar.ivModule.model && commandBar.ivModule.model.irControllerViewLoading)
        }
        VisibleControllerButton {
            id: visibleControllerButton
            objectName: "visibleControllerButton"
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            backend: commandBar.ivModule.backend
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.model
            popup: commandBar.liveHost.visibleCameraControllerPopup
            popupContainer: commandBar.liveHost.visibleCameraControllerPopup.container
            noCntlrPopup: commandBar.liveHost.noCameraControllerPopup
            visibleControllerWindow: commandBar.liveHost.visibleControllerWindow
            titleHeight: commandBar.liveHost.visibleCameraControllerPopup.titleLabel.height
            xOffset: 2
            visible: commandBar.ivModule.visibleControllerExists()
            enabled: !!(commandBar.ivModule.model && commandBar.ivModule.model.visibleControllerView)
        }
        BlixActionsButton {
            id: blixActionsButton
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.moduleModel
            popupLoader: commandBar.processingHost.blixActionsPopupLoader
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            visible: commandBar.ivModule.blixOffered()
                     && commandBar.ivModule.thereIsSpaceForThisHorizontalButton(blixActionsButton)
        }
        ObjectParametersButton {
            id: objectParametersButton
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.moduleModel
            popupLoader: commandBar.processingHost.objectParametersPopupLoader
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            Layout.bottomMargin: 1
            visible: commandBar.ivModule.thereIsSpaceForThisHorizontalButton(objectParametersButton)
        }
        CommandBarButton {
            id: presetPopupButton
            objectName: "presetPopupButton"
            ivModule: commandBar.ivModule
            glyph: commandBar.ivModule.presetText(commandBar.ivModule.documentModel
                                                ? commandBar.ivModule.documentModel.activePreset : 0)
            glyphPixelSize: commandBar.ivModule.primaryButtonFontAwesomePixelSize - 2
            tip: qsTr("Presets")
            popup: commandBar.displayHost.presetPopup
            active: commandBar.displayHost.presetPopupLoader.shown
            visible: commandBar.ivModule.presetSelectionExists()
            onClicked: MovableButtons.togglePlacedByFrame(commandBar.ivModule.app ? commandBar.ivModule.app : App,
                                                          commandBar.ivModule.hostedPopupParent, presetPopupButton,
                                                          commandBar.displayHost.presetPopupLoader.make(), commandBar.ivModule,
                                                          commandBar.ivModule.moduleModel, 0, 0)
        }
        FiltersButton {
            id: filtersButton
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.moduleModel
            popupLoader: commandBar.processingHost.manageFiltersPopupLoader
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            visible: commandBar.ivModule.thereIsSpaceForThisHorizontalButton(filtersButton)
        }
        ImageEnhancementButton {
            id: imageEnhancementButton
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.moduleModel
            popupLoader: commandBar.processingHost.imageEnhancementPopupLoader
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            Layout.rightMargin: 3
            Layout.bottomMargin: 1
            visible: commandBar.ivModule.thereIsSpaceForThisHorizontalButton(imageEnhancementButton)
        }
        SpatialCalibrationButton {
            id: spatialCalibrationButton
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.moduleModel
            window: commandBar.processingHost.spatialCalibrationWindowLoader.item
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            visible: commandBar.ivModule.thereIsSpaceForThisHorizontalButton(spatialCalibrationButton)
        }
        PalettesButton {
            id: palettesButton
            ivModule: commandBar.ivModule
            ivModuleModel: commandBar.ivModule.moduleModel
            popupLoader: commandBar.displayHost.palettePopupLoader
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            Layout.bottomMargin: 1
            visible: commandBar.ivModule.thereIsSpaceForThisHorizontalButton(palettesButton)
        }
        TabularActionsButton {
            id: tabularActionsButton
            ivModule: commandBar.ivModule
            backend: commandBar.ivModule.backend
            popupLoader: commandBar.analysisHost.tabularActionsPopupLoader
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
            Layout.fillHeight: true
            visible: commandBar.ivModule.thereIsSpaceForThisHorizontalButton(tabularActionsButton)
        }
        CommandBarButton {
            id: plotActionsButton
            objectName: "plotActionsButton"
            ivModule: commandBar.ivModule
            glyph: "\uf201"
            tip: qsTr("Plot-based Modules")
            popup: commandBar.analysisHost.imageryViewPlotActionsPopup
            active: commandBar.analysisHost.plotActionsPopupLoader.shown
            Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth + 4
            Layout.bottomMargin: 1
            // Above the button, or below it without room; flush with
            // the window's right edge when it does not fit.
            onClicked: {
                const popup = commandBar.analysisHost.plotActionsPopupLoader.make()
                if (popup.visible) {
                    popup.close()
                    return
                }
                App.placeAboveOrBelowControl(popup, plotActionsButton, plotActionsButton.Window.window,
                                             { x: commandBar.ivModule.safeGetIsLive() ? -30 : -131, y: 0 })
                popup.open()
            }
        }
        CommandBarButton {
            id: horizontalEllipsisButton
            objectName: "horizontalEllipsisButton"
            ivModule: commandBar.ivModule
            glyph: "\uf141"
            glyphPixelSize: commandBar.ivModule.primaryButtonFontAwesomePixelSize + 4
            tip: qsTr("More Actions")
            popup: commandBar.horizontalEllipsisMenuPopup
            active: horizontalEllipsisMenuPopupLoader.shown
            Layout.bottomMargin: 1
            visible: commandBar.ivModule.showHorizontalEllipsisButton()
            // Centred over the button, on top of the bar, also when
            // the click closes it.
            onClicked: {
                const menu = horizontalEllipsisMenuPopupLoader.make()
                menu.parent = commandBar.ivModule.hostedPopupParent
                App.togglePlacedPopup(menu, () => App.findRelativeCoordsFromPopupToApp(
                                          menu, commandBar.ivModule, horizontalEllipsisButton,
                                          commandBar.ivModule.calculateHorizontalEllipsisPopupXOffset(), 0, true))
            }
        }
        NucToggleButton {
            id: nucToggleButton
            objectName: "nucToggleButton"
            documentModel: commandBar.ivModule.documentModel
            presetOrModeText: commandBar.ivModule.model ? commandBar.ivModule.model.effectivePresetOrAllText : ""
            Layout.preferredWidth: nucIcon.paintedWidth
            Layout.fillHeight: true
            Layout.leftMargin: 3
            Layout.bottomMargin: 1
            visible: commandBar.ivModule.safeGetIsLive()
                     || (commandBar.ivModule.documentModel ? commandBar.ivModule.documentModel.hasNucMask !== 0 : false)
            enabled: commandBar.ivModule.documentModel
                     ? (commandBar.ivModule.documentModel.hasNucMask
                        & commandBar.ivModule.documentModel.availablePresets) !== 0 : false
            onClicked: commandBar.ivModule.documentModel.applyNuc = !commandBar.ivModule.documentModel.applyNuc
        }
        BadPixelsToggleButton {
            id: badPixelsToggleButton
            objectName: "badPixelsToggleButton"
            documentModel: commandBar.ivModule.documentModel
            presetOrModeText: commandBar.ivModule.model ? commandBar.ivModule.model.effectivePresetOrAllText : ""
            Layout.preferredWidth: bpIcon.paintedWidth
            Layout.fillHeight: true
            Layout.leftMargin: 3
            Layout.bottomMargin: 1
            visible: commandBar.ivModule.safeGetIsLive()
                     || (commandBar.ivModule.documentModel ? commandBar.ivModule.documentModel.hasBPMask !== 0 : false)
            onClicked: commandBar.ivModule.documentModel.applyBP = !commandBar.ivModule.documentModel.applyBP
        }
        Button {
            id: unitsButton
            objectName: "unitsButton"
            Layout.preferredWidth: 130
            Layout.minimumWidth: 130
            Layout.maximumWidth: 130
            Layout.fillHeight: true
            Layout.leftMargin: 3
            Layout.bottomMargin: 1
            padding: 0
            hoverEnabled: true
            ToolTip.text: qsTr("Units")
            ToolTip.visible: hovered && !commandBar.displayHost.unitsPopupLoader.shown && enabled
            ToolTip.delay: 500
            // Right aligned in the module on top of the bar; placed
            // on every click, also the one that closes it.
            onClicked: {
                const unitsPopup = commandBar.displayHost.unitsPopupLoader.make()
                unitsPopup.parent = commandBar.ivModule.hostedPopupParent
                App.togglePlacedPopup(unitsPopup, () => App.findRelativeCoordsFromPopupToApp(
                                          unitsPopup, commandBar.ivModule, unitsButton, 0, 0))
            }
            contentItem: Item {
                RowLayout {
                    anchors.centerIn: parent
                    width: 130
                    height: 30
                    spacing: 3
                    Text {
                        id: unitsButtonText
                        objectName: "unitsButtonText"
                        Layout.preferredWidth: 97
                        Layout.preferredHeight: 30
                        text: commandBar.ivModule.getUnitName()
                        textFormat: Text.PlainText
                        color: commandBar.displayHost.unitsPopupLoader.shown ? ZyloColors.zyloAccentBlue
                                                              : ZyloColors.cameraBarForegroundColor
                        font.pixelSize: commandBar.ivModule.primaryButtonTextPixelSize
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Text {
                        id: unitsButtonGlyph
                        objectName: "unitsButtonGlyph"
                        function safeGetIconText() {
                            switch (commandBar.ivModule.safeGetUnit()) {
                            case DocumentModel.TEMPERATURE_FACTORY:
                            case DocumentModel.RADIANCE_FACTORY: return "\uf275"
                            case DocumentModel.TEMPERATURE_USER:
                            case DocumentModel.RADIANCE_USER: return "\uf007"
                            case DocumentModel.COUNTS:
                            case DocumentModel.OBJECT_SIGNAL:
                            case DocumentModel.RGB_AVERAGE:
                            case DocumentModel.RED_CHANNEL:
                            case DocumentModel.GREEN_CHANNEL:
                            case DocumentModel.BLUE_CHANNEL: return "\uf05e"
                            }
                            return "\uf071"
                        }
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: 30
                        text: safeGetIconText()
                        textFormat: Text.PlainText
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: commandBar.displayHost.unitsPopupLoader.shown ? 23 : 25
                        bottomPadding: commandBar.displayHost.unitsPopupLoader.shown ? 2 : 0
                        color: commandBar.displayHost.unitsPopupLoader.shown ? ZyloColors.zyloAccentBlue
                                                              : ZyloColors.cameraBarForegroundColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            background: ModeButtonBackgroundRectangle {
                selected: commandBar.displayHost.unitsPopupLoader.shown
            }
        }
        CommandBarButton {
            id: cocaButton
            objectName: "cocaButton"
            ivModule: commandBar.ivModule
            glyph: "\uff9d"
            glyphFontFamily: ZyloFonts.zyloCustom.name
            glyphPixelSize: 24
            tip: qsTr("User Correction and User Calibration")
            popup: commandBar.processingHost.cocaPopup
            active: commandBar.processingHost.cocaPopupLoader.shown
            Layout.leftMargin: 3
            Layout.bottomMargin: 1
            visible: commandBar.ivModule.safeGetIsLive()
            // Never dims the other frames; a closing click leaves the
            // popup where it is.
            onClicked: {
                const cocaPopup = commandBar.processingHost.correctionMenu()
                if (!cocaPopup)
                    return
                if (cocaPopup.visible) {
                    cocaPopup.close()
                    return
                }
                cocaPopup.parent = commandBar.ivModule.hostedPopupParent
                const frame = commandBar.ivModule.moduleModel ? commandBar.ivModule.moduleModel.frame : null
                App.placePopup(cocaPopup, () => App.frameOffersASide(frame)
                                   ? App.findXYToPlacePopupOutsideOfModule(cocaPopup, commandBar.ivModule, frame)
                                   : App.findRelativeCoordsFromPopupToApp(cocaPopup, commandBar.ivModule, cocaButton, 0, 0))
                cocaPopup.open()
            }
        }
    }

    // Over the whole bar while bad pixels are edited; the last child,
    // so drawn above the groups.
    ImageryViewBadPixelEditingBar {
        id: editBadPixelsRectangle
        objectName: "editBadPixelsRectangle"
        ivModule: commandBar.ivModule
        correctionMenuLoader: commandBar.processingHost.cocaPopupLoader
        legendLoader: commandBar.processingHost.badPixelInfoPopupLoader
        pickerModel: commandBar.ivModule.badPixelPickerModel
    }

    // The movable buttons that have no room in the bar, in the bar's order;
    // each a second instance bound to the same popup or window.
    FirstUseLoader {
        id: horizontalEllipsisMenuPopupLoader
        objectName: "horizontalEllipsisMenuPopupLoader"
        makeWhenIdle: true
        sourceComponent: Popup {
            objectName: "horizontalEllipsisMenuPopup"
            parent: commandBar.ivModule.hostedPopupParent
            padding: 0
            margins: 0
            width: commandBar.ivModule.calculateHorizontalEllipsisPopupWidth()
            height: commandBar.ivModule.primaryButtonBarHeight
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
            exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
            background: Rectangle {
                color: ZyloColors.cameraBarBackgroundColor
                border.width: 0
            }
            contentItem: Rectangle {
                color: ZyloColors.cameraBarBackgroundColor
                border.width: 0
                RowLayout {
                    objectName: "horizontalEllipsisMenuRow"
                    anchors.centerIn: parent
                    height: parent.height
                    spacing: 0

                    BlixActionsButton {
                        id: blixActionsEllipsisButton
                        ivModule: commandBar.ivModule
                        ivModuleModel: commandBar.ivModule.moduleModel
                        popupLoader: commandBar.processingHost.blixActionsPopupLoader
                        Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
                        Layout.fillHeight: true
                        visible: commandBar.ivModule.blixOffered()
                                 && !commandBar.ivModule.thereIsSpaceForThisHorizontalButton(blixActionsButton)
                    }
                    ObjectParametersButton {
                        id: objectParametersEllipsisButton
                        ivModule: commandBar.ivModule
                        ivModuleModel: commandBar.ivModule.moduleModel
                        popupLoader: commandBar.processingHost.objectParametersPopupLoader
                        Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
                        Layout.fillHeight: true
                        Layout.bottomMargin: 1
                        visible: !commandBar.ivModule.thereIsSpaceForThisHorizontalButton(objectParametersButton)
                    }
                    FiltersButton {
                        id: filtersEllipsisButton
                        ivModule: commandBar.ivModule
                        ivModuleModel: commandBar.ivModule.moduleModel
                        popupLoader: commandBar.processingHost.manageFiltersPopupLoader
                        Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
                        Layout.fillHeight: true
                        visible: !commandBar.ivModule.thereIsSpaceForThisHorizontalButton(filtersButton)
                    }
                    ImageEnhancementButton {
                        id: imageEnhancementEllipsisButton
                        ivModule: commandBar.ivModule
                        ivModuleModel: commandBar.ivModule.moduleModel
                        popupLoader: commandBar.processingHost.imageEnhancementPopupLoader
                        Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
                        Layout.fillHeight: true
                        Layout.rightMargin: spatialCalibrationPopupEllipsisButton.visible ? 3 : 0
                        Layout.bottomMargin: 1
                        visible: !commandBar.ivModule.thereIsSpaceForThisHorizontalButton(imageEnhancementEllipsisButton)
                    }
                    SpatialCalibrationButton {
                        id: spatialCalibrationPopupEllipsisButton
                        ivModule: commandBar.ivModule
                        ivModuleModel: commandBar.ivModule.moduleModel
                        window: commandBar.processingHost.spatialCalibrationWindowLoader.item
                        Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
                        Layout.fillHeight: true
                        visible: !commandBar.ivModule.thereIsSpaceForThisHorizontalButton(spatialCalibrationPopupEllipsisButton)
                    }
                    PalettesButton {
                        id: palettesEllipsisButton
                        ivModule: commandBar.ivModule
                        ivModuleModel: commandBar.ivModule.moduleModel
                        popupLoader: commandBar.displayHost.palettePopupLoader
                        Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
                        Layout.fillHeight: true
                        Layout.bottomMargin: 1
                        visible: !commandBar.ivModule.thereIsSpaceForThisHorizontalButton(palettesButton)
                    }
                    TabularActionsButton {
                        id: tabularActionsEllipsisButton
                        ivModule: commandBar.ivModule
                        backend: commandBar.ivModule.backend
                        popupLoader: commandBar.analysisHost.tabularActionsPopupLoader
                        Layout.preferredWidth: commandBar.ivModule.primaryButtonWidth
                        Layout.fillHeight: true
                        Layout.bottomMargin: 1
                        visible: !commandBar.ivModule.thereIsSpaceForThisHorizontalButton(tabularActionsButton)
                    }
                }
            }
        }
    }
}
