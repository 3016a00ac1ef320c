import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image view's command bar in the application window of a real root
// object, on recordings the project's writers made: the export button and
// its popup, the playback buttons and the file player, where the playback
// group stands, and the popups, dialogs and windows the module hosts.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: sizedArea
        width: 800
        height: 600
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "ImageryViewCommandBar"
        when: windowShown

        property var backend: null

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            // The image views' figures need the window's height: no footer.
            backend.windows.at(0).windowFooter = false
            tryCompare(backend.windows.at(0).windowView.footer, "height", 0)
        }

        function cleanup() {
            for (let i = sizedArea.children.length - 1; i >= 0; --i)
                sizedArea.children[i].destroy()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function openRecording(name, frames, width, height) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, frames, width, height)
        }

        function sizedView(module, width, height) {
            return Flows.sizedView(testCase, TestSupport, sizedArea, backend, module, width, height)
        }

        function spy(target, signalName) {
            return spyComponent.createObject(testCase, { target: target, signalName: signalName })
        }

        readonly property var speedButtons: ({ "-10": "fastReversePlayButton", "-1": "reversePlayButton",
                                                "0": "stopButton", "1": "forwardPlayButton",
                                                "10": "fastForwardPlayButton" })

        // The names of the speed buttons that are lit.
        function litSpeedButtons(view) {
            const lit = []
            for (const speed in speedButtons) {
                const button = findChild(view, speedButtons[speed])
                if (button.active) {
                    lit.push(speedButtons[speed])
                    verify(Qt.colorEqual(button.glyphItem.color, ZyloColors.zyloAccentBlue), speedButtons[speed])
                } else {
                    verify(Qt.colorEqual(button.glyphItem.color, ZyloColors.cameraBarForegroundColor), speedButtons[speed])
                }
            }
            return lit
        }

        // ---- reachable in the window -----------------------------------------
        function test_playbackFromTheBarInTheWindow() {
            const module = openRecording("bar", 12, 64, 48)
            const view = module.view
            const player = module.documentModel.filePlayer
            const group = findChild(view, "playbackButtonsRowLayout")
            tryVerify(() => module.allButtonsEnabled)
            // A recording of several frames plays forwards once open.
            verify(group.visible)
            compare(group.width, 196)
            compare(player.playSpeed, 1)
            compare(litSpeedButtons(view), ["forwardPlayButton"])
            player.loopPlayback = true
            mouseClick(findChild(view, "reversePlayButton"))
            compare(player.playSpeed, -1)
            compare(litSpeedButtons(view), ["reversePlayButton"])
            tryVerify(() => player.frameNumber !== 0, 5000, "playing backwards")
            mouseClick(findChild(view, "stopButton"))
            compare(player.playSpeed, 0)
            compare(litSpeedButtons(view), ["stopButton"])
            // The first frame, from a later one.
            player.playSpeed = 10
            tryVerify(() => player.frameNumber > 2, 5000)
            mouseClick(findChild(view, "goToFirstFrameButton"))
            tryCompare(player, "playSpeed", 0, 5000)
            tryCompare(player, "frameNumber", 0, 5000)
            compare(litSpeedButtons(view), ["stopButton"])
            mouseClick(findChild(view, "goToLastFrameButton"))
            tryCompare(player, "frameNumber", player.numFrames - 1, 5000)
            // A disabled bar takes no clicks.
            module.allButtonsEnabled = false
            mouseClick(findChild(view, "forwardPlayButton"))
            compare(player.playSpeed, 0)
            // Its glyphs fade to an eighth: the button's quarter of the
            // style's half.
            const forward = findChild(view, "forwardPlayButton")
            compare(forward.opacity * forward.glyphItem.opacity, 0.125)
            module.allButtonsEnabled = true
        }

        function test_noPlaybackButtonsForOneFrame() {
            const module = openRecording("one", 1, 32, 24)
            const view = module.view
            verify(!findChild(view, "playbackButtonsRowLayout").visible)
            verify(findChild(view, "exportActionsButton").visible)
        }

        // Each speed button from each speed: straight to its own speed; a
        // click on the lit one changes nothing.
        function test_eachSpeedButtonFromEachSpeed() {
            const module = openRecording("speeds", 40, 32, 24)
            const view = module.view
            const player = module.documentModel.filePlayer
            player.loopPlayback = true
            tryVerify(() => module.allButtonsEnabled)
            const changes = spy(player, "playSpeedChanged")
            for (const from of [-10, -1, 0, 1, 10]) {
                for (const to of [-10, -1, 0, 1, 10]) {
                    player.playSpeed = from
                    changes.clear()
                    mouseClick(findChild(view, speedButtons[String(to)]))
                    const tag = from + " to " + to
                    compare(player.playSpeed, to, tag)
                    compare(changes.count, from === to ? 0 : 1, tag)
                    compare(litSpeedButtons(view), [speedButtons[String(to)]], tag)
                }
            }
            // A speed no button stands for lights none.
            player.playSpeed = 3
            compare(litSpeedButtons(view), [])
            player.playSpeed = 0
        }

        // The worker stops at the end of the range without loop: the stop
        // button lights when its report arrives.
        function test_endOfTheRangeLightsStop() {
            const module = openRecording("ends", 6, 32, 24)
            const view = module.view
            const player = module.documentModel.filePlayer
            player.loopPlayback = false
            mouseClick(findChild(view, "stopButton"))
            mouseClick(findChild(view, "goToFirstFrameButton"))
            tryCompare(player, "frameNumber", 0, 5000)
            mouseClick(findChild(view, "forwardPlayButton"))
            compare(player.playSpeed, 1)
            tryCompare(player, "playSpeed", 0, 5000)
            compare(litSpeedButtons(view), ["stopButton"])
            compare(player.frameNumber, player.numFrames - 1)
        }

        // ---- placement of the playback group ---------------------------------
        function playbackMarginRows() {
            return [
                { tag: "700, 300", w: 700, a: 300, margin: 88 },
                { tag: "W - A 254", w: 554, a: 300, margin: 15 },
                { tag: "W - A 253", w: 553, a: 300, margin: 14.5 },
                { tag: "W - A 224", w: 524, a: 300, margin: 0 },
                { tag: "W - A 212", w: 512, a: 300, margin: -6 },
                { tag: "W - A 211.5", w: 511.5, a: 300, margin: -6.25 },
                { tag: "W - A 211", w: 511, a: 300, margin: 15 },
                { tag: "W - A 100", w: 400, a: 300, margin: 15 },
            ]
        }

        function test_playbackGroupPlacement() {
            const module = openRecording("placed", 3, 32, 24)
            const view = sizedView(module, 900, 600)
            const group = findChild(view, "playbackButtonsRowLayout")
            const row = findChild(view, "perceptionButtonsRowLayout")
            for (const data of playbackMarginRows())
                compare(group.rightMarginFor(data.w, data.a), data.margin, data.tag)
            // In the bar: the group's right edge that margin left of the
            // analysis row, following the module's width.
            for (const width of [900, 760, 640, 560]) {
                sizedArea.width = width
                const margin = group.rightMarginFor(width, row.calculateWidth())
                compare(group.findRightMargin(), margin, "width " + width)
                tryCompare(group, "x", row.x - margin - 196, 1000, "width " + width)
            }
            // The analysis row's width is that of its shown buttons: its
            // laid-out width, less the 4 that the sum counts twice for the
            // plot button.
            for (const width of [900, 600]) {
                sizedArea.width = width
                tryCompare(row, "width", row.calculateWidth() - 4, 1000, "width " + width)
            }
            // The group follows a button that leaves the row at once.
            sizedArea.width = 900
            const margin = group.findRightMargin()
            Flows.barButton(testCase, view, "PalettesButton").visible = false
            compare(group.findRightMargin(), margin + 14)
        }

        // ---- the export button and its popup -----------------------------------
        function test_exportButtonTogglesItsPopupOnTheBar() {
            const module = openRecording("export", 3, 32, 24)
            const view = module.view
            const button = findChild(view, "exportActionsButton")
            const popup = findChild(view, "imageryViewExportActionsPopup")
            const overlay = popup.parent
            verify(overlay !== view, "the popup is on the window's overlay")
            tryVerify(() => module.allButtonsEnabled)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => button.ToolTip.visible, 2000, "the tooltip while closed")
            compare(button.ToolTip.text, "Export")
            mouseClick(button)
            tryVerify(() => popup.opened, 2000)
            verify(button.active)
            verify(!button.ToolTip.visible, "no tooltip while open")
            // On top of the bar, its left edge on the module's.
            const bar = findChild(view, "primaryButtonBarRectangle")
            const barTop = bar.mapToItem(overlay, 0, 0)
            const moduleLeft = view.mapToItem(overlay, 0, 0)
            compare(popup.y + popup.height, barTop.y)
            compare(popup.x, Math.max(0, moduleLeft.x))
            // The player's choices: the current image, images and a movie.
            verify(findChild(popup.contentItem, "exportCurrentImageButton").visible)
            verify(findChild(popup.contentItem, "exportMovieButton").visible)
            verify(!findChild(popup.contentItem, "extractButton").visible)
            verify(!findChild(popup.contentItem, "exportOBXButton").visible)
            compare(popup.height, 3 * 40 + 2 * 5 + 10)
            mouseClick(button)
            tryVerify(() => !popup.visible, 2000)
            verify(!button.active)
            // A choice closes the popup and opens the export dialog in that mode.
            mouseClick(button)
            tryVerify(() => popup.opened, 2000)
            const dialog = findChild(view, "exportDialog")
            mouseClick(findChild(popup.contentItem, "exportMovieButton"))
            tryVerify(() => dialog.opened, 2000)
            tryVerify(() => !popup.visible, 2000)
            compare(dialog.model.exportMode, ExportModel.MODE_MOVIE)
            compare(dialog.title, "Export Movie")
            dialog.close()
            tryVerify(() => !dialog.visible, 2000)
        }

        // ---- hosted items ---------------------------------------------------------
        function test_hostedItemsParentsAndBindings() {
            const module = openRecording("hosted", 3, 32, 24)
            const view = module.view
            const overlay = view.app.Overlay.overlay
            for (const name of ["blixActionsPopup", "objectParametersPopup", "presetPopup",
                                "unitsPopup", "palettePopup", "imageryViewTabularActionsPopup",
                                "imageryViewExportActionsPopup", "imageryViewManageFiltersPopup",
                                "imageryViewPlotActionsPopup", "imageryViewGenericPlotRoisPopup",
                                "zoomActionsPopup",
                                "segmentationPopup", "badPixelInfoPopup",
                                "viewConfigHelpDialog", "blixHelpDialog", "exportDialog", "roiImportExportPopup"]) {
                const item = findChild(view, name)
                verify(item !== null, name)
                compare(item.parent, overlay, name)
                verify(!item.visible, name)
            }
            // The ROI statistic popup is made by the ROI chooser's first
            // hand-over (its own tests follow that path).
            compare(findChild(view, "imageryViewGenericPlotRoisStatPopup"), null)
            // The image enhancement, the isotherms and the configuration are
            // made when their buttons first open them, over the same overlay.
            for (const entry of [["imageEnhancementPopup", Flows.barButton(testCase, view, "ImageEnhancementButton")],
                                 ["isothermsPopup", findChild(view, "isothermsButton")],
                                 ["viewConfigPopup", findChild(view, "viewOptionsButton")]]) {
                compare(findChild(view, entry[0]), null, entry[0])
                mouseClick(entry[1])
                const popup = findChild(view, entry[0])
                verify(popup !== null, entry[0])
                compare(popup.parent, overlay, entry[0])
                tryVerify(() => popup.opened, 2000, entry[0])
                popup.close()
                tryVerify(() => !popup.visible, 2000, entry[0])
            }
            for (const name of ["moduleProgressPopup", "warningUselessDualOpenDialog"])
                compare(findChild(view, name).parent, view, name)
            // The player loads no extract dialog; a file no correction window,
            // no correction menu and no calibration window.
            compare(view.extractDialog, null)
            view.showExtractDialog()
            compare(findChild(view, "userCorrectionWindowLoader").item, null)
            compare(findChild(view, "cocaPopup"), null)
            compare(TestSupport.findNamed(view, "userCalibrationWindow"), null)
            // Plot actions: the temporal plot for several frames, the ROI
            // choice while the statistic popup is hidden.
            const plots = findChild(view, "imageryViewPlotActionsPopup")
            verify(plots.temporalPlotEnabled)
            verify(plots.plotRoisStatPopupVisible)
            const blix = findChild(view, "blixActionsPopup")
            verify(!blix.needToRealignImage)
            compare(blix.needToRealignTime, module.documentModel.timeAlignMayBeInvalid)
            compare(findChild(view, "blixHelpDialog").clearAlignmentsTxText, "Clear Alignments")
            compare(findChild(view, "viewConfigPopup").helpDialog, findChild(view, "viewConfigHelpDialog"))
        }

        // A camera document gets its correction window at creation, a live
        // temporal plot and no playback buttons.
        function test_cameraDocumentHostsItsCorrectionWindow() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            const view = sizedView(module, 900, 700)
            const loader = findChild(view, "userCorrectionWindowLoader")
            verify(loader.item !== null)
            verify(!loader.item.visible)
            compare(loader.item.imageryViewModuleModel, module)
            verify(findChild(view, "imageryViewPlotActionsPopup").temporalPlotEnabled)
            verify(!findChild(view, "playbackButtonsRowLayout").visible)
            verify(findChild(view, "exportActionsButton").visible)
            compare(view.extractDialog, null)
        }

        // Over the level-and-span histogram a press outside leaves the
        // segmentation and isotherm popups open; elsewhere it closes them.
        function test_analysisPopupsStayOpenOverTheHistogram() {
            const module = openRecording("strip", 3, 32, 24)
            const view = module.view
            const strip = findChild(view, "levelAndSpanHistogram")
            const image = findChild(view, "imageryView")
            // The isotherms popup is made by its button.
            mouseClick(findChild(view, "isothermsButton"))
            findChild(view, "isothermsPopup").close()
            for (const name of ["segmentationPopup", "isothermsPopup"]) {
                const popup = findChild(view, name)
                mouseMove(image, image.width / 2, image.height / 2)
                tryVerify(() => !strip.containsMouse)
                compare(popup.closePolicy, Popup.CloseOnEscape | Popup.CloseOnPressOutside, name)
                mouseMove(strip, strip.width / 2, strip.height / 2)
                tryVerify(() => strip.containsMouse, 2000)
                compare(popup.closePolicy, Popup.CloseOnEscape, name)
            }
        }

        function test_plotActionsOfASingleFrame() {
            const module = openRecording("single", 1, 32, 24)
            verify(!findChild(module.view, "imageryViewPlotActionsPopup").temporalPlotEnabled)
        }

        function test_exportDialogRequestWhileShownIsIgnored() {
            const module = openRecording("twice", 3, 32, 24)
            const view = module.view
            const dialog = findChild(view, "exportDialog")
            view.showExportDialog(ExportModel.MODE_MULTIPLE_IMAGES)
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.title, "Export Multiple Images")
            view.showExportDialog(ExportModel.MODE_CURRENT_IMAGE)
            compare(dialog.model.exportMode, ExportModel.MODE_MULTIPLE_IMAGES)
            dialog.close()
            tryVerify(() => !dialog.visible, 2000)
            // The hotkey: the current image.
            module.exportNonradioImageHotkeyPressed()
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.exportMode, ExportModel.MODE_CURRENT_IMAGE)
            dialog.close()
        }

        function test_closeActionAndPlotPopupsClosesOnlyTheOpenOnes() {
            const module = openRecording("chain", 3, 32, 24)
            const view = module.view
            const plots = findChild(view, "imageryViewPlotActionsPopup")
            // Before the statistic popup is made too.
            view.closeActionAndPlotPopups()
            const stat = findChild(view, "roiStatPopupLoader").make()
            view.closeActionAndPlotPopups()
            stat.open()
            tryVerify(() => stat.opened)
            verify(!plots.plotRoisStatPopupVisible)
            findChild(view, "imageryViewGenericPlotRoisPopup").closeActionsPlotRoisPopups()
            tryVerify(() => !stat.visible)
            verify(plots.plotRoisStatPopupVisible)
            verify(!plots.visible)
        }

        function test_correctionMenuMessagesAndCalibrationWindow() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0 && module.allButtonsEnabled, 5000)
            const view = module.view
            const button = findChild(view, "cocaButton")
            tryVerify(() => button.visible && button.enabled, 5000)
            mouseClick(button)
            const coca = findChild(view, "cocaPopup")
            verify(coca !== null, "the menu made by its button")
            tryVerify(() => coca.opened, 5000)
            const box = findChild(view, "moduleDisplayMessage")
            coca.showSuccessMessage("imported")
            compare(module.displayMessage, "imported")
            compare(box.interval, 3000)
            verify(Qt.colorEqual(box.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            coca.showFailureMessage("failed")
            compare(box.interval, 6000)
            verify(Qt.colorEqual(box.popupBackgroundColor, ZyloColors.zyloAccentRed))
            // The calibration window is made by its first request: a clear
            // before makes none; its editor is made when it first shows.
            const windowModel = module.userCalibrationWindowModel
            coca.clearCal()
            compare(TestSupport.findNamed(view, "userCalibrationWindow"), null)
            verify(!windowModel.windowVisible)
            coca.newCal()
            verify(windowModel.windowVisible)
            const calibration = TestSupport.findNamed(view, "userCalibrationWindow")
            verify(calibration !== null, "the window made by the new calibration")
            tryVerify(() => calibration.visible)
            coca.clearCal()
            verify(windowModel.windowVisible, "clearing leaves a shown window shown")
            windowModel.windowVisible = false
            tryVerify(() => !calibration.visible)
            coca.close()
            tryVerify(() => !coca.visible)
        }

        // Made by the button's first click; closed by the user, shown again by
        // the model.
        function test_spatialCalibrationWindowClosedByTheUser() {
            const module = openRecording("spatial", 3, 32, 24)
            compare(findChild(module.view, "spatialCalibrationWindow"), null)
            const flag = module.spatialCalibrationModel
            const button = Flows.barButton(testCase, module.view, "SpatialCalibrationButton")
            verify(!button.background.selected)
            mouseClick(button)
            verify(flag.windowVisible)
            const window = findChild(module.view, "spatialCalibrationWindow")
            verify(window !== null)
            tryVerify(() => window.visible)
            verify(window.transientParent === module.view.Window.window, "over the module's window")
            tryVerify(() => button.background.selected, 2000, "the button shows it open")
            window.close()
            tryVerify(() => !flag.windowVisible)
            flag.windowVisible = true
            tryVerify(() => window.visible, 2000, "shown again by the next toggle")
            flag.windowVisible = false
        }

        // The six analysis popups clear the tab's dimming when they hide.
        function test_popupsClearTheDimmingWhenTheyHide() {
            const module = openRecording("dim", 3, 32, 24)
            const view = module.view
            const frame = module.frame
            // The image enhancement is made by its button.
            mouseClick(Flows.barButton(testCase, view, "ImageEnhancementButton"))
            findChild(view, "imageEnhancementPopup").close()
            for (const name of ["blixActionsPopup", "objectParametersPopup", "imageEnhancementPopup", "presetPopup",
                                "palettePopup", "imageryViewManageFiltersPopup"]) {
                const popup = findChild(view, name)
                popup.open()
                tryVerify(() => popup.opened, 2000, name)
                frame.dimmed = true
                popup.close()
                tryVerify(() => !frame.dimmed, 2000, name)
                tryVerify(() => !popup.visible, 2000, name)
            }
            // The units popup leaves it.
            const units = findChild(view, "unitsPopup")
            units.open()
            tryVerify(() => units.opened, 2000)
            frame.dimmed = true
            units.close()
            tryVerify(() => !units.visible, 2000)
            verify(frame.dimmed)
            frame.dimmed = false
        }

        function test_picturesInPictureEditingFlowsFromThePopup() {
            const module = openRecording("pip", 3, 32, 24)
            const view = module.view
            mouseClick(Flows.barButton(testCase, view, "ImageEnhancementButton"))
            const popup = findChild(view, "imageEnhancementPopup")
            const image = findChild(view, "imageryView")
            compare(popup.pipRoiEditorEnabled, image.pipRoiEditorEnabled)
            popup.pipRoiEditorEnabled = true
            verify(image.pipRoiEditorEnabled)
            popup.pipRoiEditorEnabled = false
            verify(!image.pipRoiEditorEnabled)
        }

        // An abort asks the document once; the end of the export closes the
        // progress popup and gives the bar back.
        function test_abortedExportClosesTheProgressAndEnablesTheBar() {
            const module = openRecording("abort", 6, 32, 24)
            const view = module.view
            const popup = findChild(view, "moduleProgressPopup")
            const aborts = spy(popup, "abortCalled")
            view.filePlayerExportProgress(2, 6, 1, 1, true, false)
            tryVerify(() => popup.opened, 2000)
            verify(!module.allButtonsEnabled)
            verify(!findChild(view, "primaryButtonBarRectangle").enabled)
            const abort = findChild(popup.contentItem, "abortButton")
            mouseClick(abort)
            mouseClick(abort)
            compare(aborts.count, 1)
            compare(abort.text, "Aborting...")
            verify(popup.visible, "the popup stays until the export ends")
            module.documentModel.exportDone(false, "Export aborted")
            tryVerify(() => !popup.visible, 2000)
            verify(module.allButtonsEnabled)
            verify(findChild(view, "primaryButtonBarRectangle").enabled)
            compare(module.displayMessage, "Export aborted")
        }

        // ---- preset popup and its buttons -------------------------------------------
        function test_presetPopupButtons() {
            const module = openRecording("presets", 3, 32, 24)
            const popup = findChild(module.view, "presetPopup")
            popup.open()
            tryVerify(() => popup.opened)
            // A recording of one preset: the modes and presets unavailable.
            const all = findChild(popup.contentItem, "allInSeriesPresetButton")
            verify(!all.enabled)
            compare(all.opacity, 0.5)
            verify(all.highlighted)
            verify(findChild(all, "presetToolButtonMarker").visible)
            for (let n = 0; n < 8; ++n) {
                const button = findChild(popup.contentItem, "presetButton" + n)
                compare(button.enabled, n > 3, "preset " + n)
                compare(button.visible, n <= 3, "preset " + n)
                verify(!findChild(button, "presetToolButtonMarker").visible)
            }
            popup.close()
        }
    }
}
