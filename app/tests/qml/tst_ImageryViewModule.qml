import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image view module in the application window of a real root object,
// on recordings the project's writers made and on a stand-in camera
// document: the picture, the left bar, zoom and pan with the document,
// the spot meter, messages and export progress, the failure overlay, the
// placement of buttons and bar items by the module's size, unit names and
// the alignment questions.
Item {
    id: root
    width: 1400
    height: 900

    // A second view of a module model, at a size of the test's choosing.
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
        name: "ImageryViewModule"
        when: windowShown

        property var backend: null
        property string lastUrl: ""

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            for (let i = sizedArea.children.length - 1; i >= 0; --i)
                sizedArea.children[i].destroy()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // ---- helpers -----------------------------------------------------
        // Looked up from C++: a walk of the window's items by this test's
        // own engine leaves it holding the application engine's objects,
        // and the collector then frees live objects mid-test.
        function findChild(parent, name) {
            return TestSupport.findNamed(parent, name)
        }

        function windowView() {
            return backend.windows.at(0).windowView
        }

        // Opens a recording in the window; its image view module once its
        // view shows the first picture.
        function openRecording(name, frames, width, height) {
            const url = ImageViewSupport.writeRecording(name, frames, width, height)
            verify(url !== "", "recording written")
            lastUrl = url
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            // The picture item may come a moment after the view.
            tryVerify(() => picture(module.view) !== null, 5000, "the picture item is made")
            const view = picture(module.view)
            tryVerify(() => !isNaN(view.actualZoom) && view.actualZoom > 0, 10000, "the picture is shown")
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            return module
        }

        function picture(moduleView) {
            return TestSupport.findNamed(moduleView, "imageryView")
        }

        // Another view of the module model in the test's area, of that size,
        // made by the application's engine as the window makes its views.
        function sizedView(module, width, height) {
            return Flows.sizedView(testCase, TestSupport, sizedArea, backend, module, width, height)
        }

        // Where the fitted picture lies in the image view.
        function shownRect(image) {
            const w = image.adjustedImageSize.width * image.actualZoom
            const h = image.adjustedImageSize.height * image.actualZoom
            return Qt.rect((image.width - w) / 2, (image.height - h) / 2, w, h)
        }

        function centreOf(item) {
            return item.mapToItem(windowView().contentItem, item.width / 2, item.height / 2)
        }

        // ---- reachable in the window ----------------------------------------
        function test_openedRecordingShowsPictureLeftBarAndHistogram() {
            const module = openRecording("shown", 4, 160, 120)
            const view = module.view
            const image = picture(view)
            verify(view.visible)
            verify(TestSupport.findNamed(view, "leftBarRectangle").visible, "left bar")
            verify(TestSupport.findNamed(view, "levelAndSpanHistogramRectangle").visible, "histogram strip")
            verify(TestSupport.findNamed(view, "colorBarRectangle").width >= 96)
            compare(image.x, 68)
            // The recording's picture is drawn inside the picture area: a
            // row across it holds several colours, none of them black.
            const grabbed = grabImage(image)
            const rect = shownRect(image)
            const colours = {}
            for (let i = 1; i < 10; ++i) {
                const pixel = grabbed.pixel(rect.x + rect.width * i / 10, rect.y + rect.height / 2)
                verify(!Qt.colorEqual(pixel, "black"), "picture pixel " + i + ": " + pixel)
                colours[pixel.toString()] = true
            }
            verify(Object.keys(colours).length >= 3, "colours: " + Object.keys(colours))
            // The buttons come on once the file is open.
            tryVerify(() => module.allButtonsEnabled)
            verify(!TestSupport.findNamed(view, "connectionOrFileFailedRectangle").visible)
            compare(TestSupport.findNamed(view, "unitsButtonText").text, view.getUnitName())
        }

        // The view is made once the open has started, so that its completion
        // does not take a file that is still to open for one that failed.
        function test_theViewIsMadeAfterTheOpenStarted() {
            const url = ImageViewSupport.writeRecording("order", 2, 16, 12)
            backend.openFile(url)
            const module = backend.windows.at(0).tabs.at(0).frames.at(0).selectedModule
            const player = module.documentModel.filePlayer
            verify(player.opening || player.opened)
            tryVerify(() => module.view !== null)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            tryVerify(() => player.opened, 20000)
            verify(!module.view.fileOpenFailed)
            verify(!TestSupport.findNamed(module.view, "connectionOrFileFailedRectangle").visible)
        }

        function test_wheelZoomFollowedByPercentageAndDocument() {
            const module = openRecording("wheel", 2, 160, 120)
            const document = module.documentModel
            const image = picture(module.view)
            const zoomSpy = createTemporaryObject(spyComponent, testCase, { target: document,
                                                                           signalName: "imageViewZoomChanged" })
            compare(document.imageViewZoom, 0)
            const fitted = image.actualZoom
            mouseWheel(image, image.width / 2, image.height / 2, 0, 120)
            tryVerify(() => image.zoom > 0)
            verify(image.actualZoom > fitted)
            // One write to the document for the step, no echo.
            tryCompare(document, "imageViewZoom", image.zoom)
            compare(zoomSpy.count, 1)
            compare(TestSupport.findNamed(module.view, "zoomPercentageLabel").text, Math.round(image.actualZoom * 100) + "%")
            // The fit glyph leaves its blue.
            verify(!Qt.colorEqual(TestSupport.findNamed(module.view, "zoomResetGlyph").color, "#18aae2"))
            // Fit: the document's zoom 0, the picture fitted again.
            mouseClick(TestSupport.findNamed(module.view, "zoomResetButton"))
            compare(document.imageViewZoom, 0)
            tryCompare(image, "zoom", 0)
            tryVerify(() => Math.abs(image.actualZoom - fitted) < 1e-9)
            verify(Qt.colorEqual(TestSupport.findNamed(module.view, "zoomResetGlyph").color, "#18aae2"))
        }

        function test_minimapPansAndZoomAndPanComeBackAfterSaveAndReopen() {
            const module = openRecording("kept", 2, 320, 240)
            const document = module.documentModel
            const url = lastUrl
            const image = picture(module.view)
            // Zoomed so far that the view shows less than the whole picture both
            // ways: only then is the shown part framed.
            document.imageViewZoom = 5
            tryCompare(image, "zoom", 5)
            // Presses near the minimap's corners pan the picture there.
            const minimap = TestSupport.findNamed(module.view, "minimap")
            verify(minimap.visible)
            verify(TestSupport.findNamed(module.view, "minimapFrame").visible, "the shown part is framed")
            mouseClick(minimap, 2, 2)
            tryVerify(() => image.pan.y === 0, 2000, "the minimap panned up: " + image.pan)
            mouseClick(minimap, minimap.width - 2, minimap.height - 2)
            tryVerify(() => image.pan.y > 0, 2000, "the minimap panned: " + image.pan)
            tryCompare(document, "imageViewPan", image.pan)
            // Plain numbers: the item goes with the closed module.
            const keptX = image.pan.x
            const keptY = image.pan.y
            document.autoSaveWorkspace = true
            document.saveWorkspace()
            // The worker writes the settings with the recording.
            wait(1500)
            backend.closeDocument(document)
            tryVerify(() => !backend.isFileUrlOpen(url), 5000)
            wait(200)
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size > 0)
            const tab = tabs.at(0)
            const frames = tab.frames
            // A window with a tab: the user places the view in the first frame.
            if (backend.newModuleIsWaiting()) {
                backend.insertNewModuleOnTab(tab, 0)
                backend.completeNewModuleInsertOnAllTabs()
            }
            tryVerify(() => frames.at(0).selectedModule !== null && frames.at(0).selectedModule.view !== null, 10000)
            const again = frames.at(0).selectedModule
            tryVerify(() => again.documentModel.filePlayer.opened, 20000)
            tryVerify(() => picture(again.view) !== null, 5000)
            const image2 = picture(again.view)
            tryVerify(() => again.documentModel.imageViewZoom === 5, 10000, "zoom " + again.documentModel.imageViewZoom)
            tryVerify(() => image2.zoom === 5, 5000)
            tryVerify(() => Math.abs(image2.pan.x - keptX) < 1 && Math.abs(image2.pan.y - keptY) < 1, 5000,
                      "pan " + image2.pan + " kept " + keptX + ", " + keptY)
        }

        function test_hoverShowsTheSpotMeterBesideThePointer() {
            const module = openRecording("hover", 2, 160, 120)
            const view = module.view
            const image = picture(view)
            const meter = TestSupport.findNamed(view, "spotMeter")
            verify(!meter.visible)
            const inside = Qt.point(image.width / 2, image.height / 2)
            mouseMove(image, inside.x, inside.y)
            mouseMove(image, inside.x + 1, inside.y + 1)
            tryVerify(() => meter.visible, 2000, "spot meter shown")
            compare(meter.x, image.hoverPos.x + image.x + 16)
            compare(meter.y, image.hoverPos.y + image.y + 16)
            verify(meter.text.indexOf("(") > 0, meter.text)
            compare(module.documentModel.cursorPos, image.cursorPos)
        }

        function test_damagedRecordingShowsTheFailureOverlayAndRetries() {
            const url = ImageViewSupport.writeDamagedRecording("damaged")
            verify(url !== "")
            backend.openFile(url)
            const frames = backend.windows.at(0).tabs.at(0).frames
            tryVerify(() => frames.at(0).selectedModule !== null && frames.at(0).selectedModule.view !== null, 5000)
            const module = frames.at(0).selectedModule
            const view = module.view
            const overlay = TestSupport.findNamed(view, "connectionOrFileFailedRectangle")
            tryVerify(() => overlay.visible, 20000, "failure overlay")
            verify(view.fileOpenFailed)
            verify(!module.allButtonsEnabled)
            verify(!TestSupport.findNamed(view, "bodyColumnLayout").visible)
            compare(TestSupport.findNamed(view, "typeOfSourceErrorMessageText").text, "File open failed or unrecognized format")
            compare(TestSupport.findNamed(view, "sourceErrorMessageText").text, module.documentModel.filePlayer.filename)
            const retry = TestSupport.findNamed(view, "retryButton")
            verify(retry.visible)
            verify(TestSupport.findNamed(view, "closeModuleButton").visible)
            // The panel inside the 15-pixel margin, with its orange border.
            const panel = TestSupport.findNamed(view, "failurePanel")
            compare(panel.x, 15)
            compare(panel.width, view.width - 30)
            mouseClick(retry)
            compare(view.fileOpenFailed, false)
            verify(!overlay.visible)
            tryVerify(() => overlay.visible, 20000, "the retry fails again")
            // A view made after the failure shows it at once.
            const late = sizedView(module, 700, 500)
            verify(TestSupport.findNamed(late, "connectionOrFileFailedRectangle").visible)
        }

        function test_messagesShowInTheModuleCorner() {
            const module = openRecording("message", 2, 160, 120)
            const view = module.view
            const box = TestSupport.findNamed(view, "moduleDisplayMessage")
            view.showMessageEx("", 0, "red")
            compare(module.displayMessage, "")
            compare(box.cycleState, "hidden")
            view.showMessageEx("<b>saved</b>", 0, "#18aae2")
            compare(module.displayMessage, "<b>saved</b>")
            compare(box.interval, 5000)
            tryCompare(box, "cycleState", "holding", 2000)
            // The box 30 below the top and 30 left of the right edge, 350 by 120.
            const text = TestSupport.findNamed(box, "displayMessageText")
            compare(text.textFormat, Text.PlainText)
            const boxRect = text.parent
            const topRight = boxRect.mapToItem(view, boxRect.width, 0)
            compare(topRight.x, view.width - 30)
            compare(topRight.y, 30)
            compare(boxRect.width, 350)
            compare(boxRect.height, 120)
            view.showMessageFromDocModel(false, "failed")
            compare(module.displayMessage, "failed")
            verify(Qt.colorEqual(box.popupBackgroundColor, "#ff6666"))
        }

        // ---- export progress -------------------------------------------------
        function exportProgressRows() {
            return [
                { tag: "one pass, frames", report: [10, 40, 1, 1, true, false], primary: "Exporting file",
                  details: "Writing frame 10...", enabled: false, open: true, percent: "25%" },
                { tag: "second of two passes", report: [1, 4, 2, 2, false, false], primary: "Exporting file pass 2 of 2",
                  details: "Writing file...", enabled: false, open: true, percent: "25%" },
                { tag: "all written", report: [40, 40, 1, 1, true, false], primary: "Exporting file",
                  details: "Encoding and packaging images...", enabled: true, open: true, percent: "100%" },
                { tag: "past the total", report: [41, 40, 1, 1, true, false], primary: "Exporting file",
                  details: "Encoding and packaging images...", enabled: false, open: true, percent: "100%" },
                { tag: "done at once", report: [5, 5, 1, 1, true, true], primary: "Exporting file",
                  details: "Done.", enabled: true, open: false, percent: "100%" },
                { tag: "an empty range", report: [0, 0, 1, 1, true, false], primary: "Exporting file",
                  details: "Encoding and packaging images...", enabled: true, open: true, percent: "0%" },
            ]
        }

        function test_exportProgress() {
            const module = openRecording("export", 3, 16, 12)
            const view = module.view
            const popup = TestSupport.findNamed(view, "moduleProgressPopup")
            for (const data of exportProgressRows()) {
                const r = data.report
                view.filePlayerExportProgress(r[0], r[1], r[2], r[3], r[4], r[5])
                compare(popup.primaryActionText, data.primary, data.tag)
                compare(popup.progressDetailsText, data.details, data.tag)
                compare(module.allButtonsEnabled, data.enabled, data.tag)
                if (data.open)
                    verify(popup.opened || popup.visible)
                else
                    tryCompare(popup, "visible", false)
                compare(TestSupport.findNamed(popup.contentItem, "percentDoneText").text, data.percent, data.tag)
                // The end of the export ends the progress state, however it ended.
                view.exportDone(false, "Export stopped")
                tryCompare(popup, "visible", false)
                verify(module.allButtonsEnabled)
                compare(module.displayMessage, "Export stopped")
                compare(TestSupport.findNamed(view, "moduleDisplayMessage").interval, 10000)
            }
        }

        function test_exportProgressOfASingleFrameFileChangesNothing() {
            const module = openRecording("single", 1, 16, 12)
            const view = module.view
            const popup = TestSupport.findNamed(view, "moduleProgressPopup")
            view.filePlayerExportProgress(1, 4, 1, 1, true, false)
            verify(!popup.visible)
            verify(module.allButtonsEnabled)
            view.exportDone(true, "Exported")
            compare(TestSupport.findNamed(view, "moduleDisplayMessage").interval, 5000)
        }

        // ---- zoom and pan exchange ---------------------------------------------
        function test_zoomPanExchangeEndsAfterOneEcho() {
            const module = openRecording("echo", 2, 160, 120)
            const document = module.documentModel
            const image = picture(module.view)
            const docSpy = createTemporaryObject(spyComponent, testCase, { target: document,
                                                                          signalName: "imageViewZoomChanged" })
            const itemSpy = createTemporaryObject(spyComponent, testCase, { target: image, signalName: "zoomChanged" })
            // Document to item.
            document.imageViewZoom = 2
            compare(image.zoom, 2)
            compare(docSpy.count, 1)
            compare(itemSpy.count, 1)
            compare(TestSupport.findNamed(module.view, "zoomPercentageLabel").text, "200%")
            // Item to document, once.
            image.zoom = 2.5
            compare(document.imageViewZoom, 2.5)
            compare(docSpy.count, 2)
            compare(itemSpy.count, 2)
            compare(TestSupport.findNamed(module.view, "zoomPercentageLabel").text, "250%")
            // The pan the same way, once the zoom's pan correction settled.
            wait(0)
            const panSpy = createTemporaryObject(spyComponent, testCase, { target: document,
                                                                          signalName: "imageViewPanChanged" })
            image.pan = Qt.point(10, 5)
            compare(document.imageViewPan, image.pan)
            // What the view puts off after the document's change has run
            // once a call put off after it has.
            let later = false
            Qt.callLater(() => later = true)
            tryVerify(() => later)
            compare(document.imageViewPan, image.pan)
            verify(panSpy.count <= 1, panSpy.count)
        }

        // The item raises its own start flag only when its pan first moves; the
        // first wheel step from a fitted picture must reach the document all the
        // same.
        function test_firstZoomFromFitReachesTheDocument() {
            const module = openRecording("firstzoom", 2, 160, 120)
            const view = sizedView(module, 800, 600)
            const image = picture(view)
            tryVerify(() => !isNaN(image.actualZoom) && image.actualZoom > 0)
            compare(image.zoom, 0)
            image.zoom = 1.5
            compare(module.documentModel.imageViewZoom, 1.5)
        }

        // ---- the spot meter at the edges -----------------------------------------
        function spotMeterPlacementRows() {
            return [
                { tag: "middle", fx: 0.5, fy: 0.5, right: true, below: true },
                { tag: "right edge", fx: 0.99, fy: 0.5, right: false, below: true },
                { tag: "bottom edge", fx: 0.5, fy: 0.99, right: true, below: false },
                { tag: "bottom right", fx: 0.99, fy: 0.99, right: false, below: false },
            ]
        }

        function test_spotMeterPlacement() {
            // A module whose picture area has the recording's 4:3 shape: the
            // fitted picture reaches every edge of the image view.
            const module = openRecording("meter", 1, 160, 120)
            module.viewConfigModel.sidebarHistogramVisible = true
            const view = sizedView(module, 640 + 68 + 128, 480 + 72 + 34)
            const image = picture(view)
            tryVerify(() => image.width === 640 && image.height === 480, 2000, image.width + " x " + image.height)
            const meter = TestSupport.findNamed(view, "spotMeter")
            for (const data of spotMeterPlacementRows()) {
                const rect = shownRect(image)
                const x = rect.x + rect.width * data.fx
                const y = rect.y + rect.height * data.fy
                mouseMove(image, x - 3, y - 3)
                mouseMove(image, x, y)
                tryVerify(() => meter.visible && meter.width > 0)
                view.placeSpotMeter()
                const pos = image.hoverPos
                if (data.right)
                    compare(meter.x, pos.x + image.x + 16)
                else
                    compare(meter.x, pos.x + image.x - (2 + meter.width))
                if (data.below)
                    compare(meter.y, pos.y + image.y + 16)
                else
                    compare(meter.y, pos.y + image.y - (2 + meter.height))
            }
        }

        // ---- placement by the module's size -------------------------------------
        function barState(view) {
            const names = ["", "ObjectParametersButton", "FiltersButton", "ImageEnhancementButton",
                           "SpatialCalibrationButton", "PalettesButton", "TablularActionsButton"]
            return names.map(n => Flows.barButton(testCase, view, n).visible)
        }

        function liveButtonPlacementRows() {
            // Room by kind for a camera without optional buttons (E = 0).
            return [
                { tag: "703: everything in the bar", width: 703, shown: [false, true, true, true, true, true, true],
                  ellipsis: false },
                { tag: "702: filters and object parameters leave", width: 702,
                  shown: [false, false, false, true, true, true, true], ellipsis: true, popup: 66 },
                { tag: "675", width: 675, shown: [false, false, false, true, true, true, true], ellipsis: true },
                { tag: "674: image enhancement leaves", width: 674,
                  shown: [false, false, false, false, true, true, true], ellipsis: true },
                { tag: "647", width: 647, shown: [false, false, false, false, true, true, true], ellipsis: true },
                { tag: "646: spatial calibration leaves", width: 646,
                  shown: [false, false, false, false, false, true, true], ellipsis: true },
                { tag: "619", width: 619, shown: [false, false, false, false, false, true, true], ellipsis: true },
                { tag: "618: palettes leave", width: 618, shown: [false, false, false, false, false, false, true],
                  ellipsis: true },
                { tag: "591: tabular actions stay", width: 591, shown: [false, false, false, false, false, false, true],
                  ellipsis: true },
                { tag: "590: all in the popup", width: 590, shown: [false, false, false, false, false, false, false],
                  ellipsis: true, popup: 178 },
            ]
        }

        function test_liveButtonPlacement() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam A")
            verify(module !== null)
            for (const data of liveButtonPlacementRows()) {
                const view = sizedView(module, data.width, 700)
                compare(barState(view), data.shown, data.tag)
                compare(TestSupport.findNamed(view, "horizontalEllipsisButton").visible, data.ellipsis, data.tag)
                if (data.popup !== undefined)
                    compare(view.calculateHorizontalEllipsisPopupWidth(), data.popup, data.tag)
                // A popup copy gets its bar button's answer.
                for (const pair of [["FiltersButton", 2], ["ImageEnhancementButton", 3],
                                    ["SpatialCalibrationButton", 4], ["TablularActionsButton", 6]])
                    compare(ImageViewSupport.resultOf(view, "thereIsSpaceForThisHorizontalButton", Flows.menuCopy(testCase, view, pair[0])),
                            data.shown[pair[1]], pair[0])
            }
        }

        function blixRoomForALiveDocumentRows() {
            return [ { tag: "563", width: 563, room: true }, { tag: "562", width: 562, room: false } ]
        }

        function test_blixRoomForALiveDocument() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam B")
            for (const data of blixRoomForALiveDocumentRows()) {
                const view = sizedView(module, data.width, 700)
                compare(ImageViewSupport.resultOf(view, "thereIsSpaceForThisHorizontalButton", Flows.barButton(testCase, view, "")), data.room, data.tag)
                compare(ImageViewSupport.resultOf(view, "thereIsSpaceForThisHorizontalButton", Flows.menuCopy(testCase, view, "")), data.room, data.tag)
                // No movable kind: room.
                verify(ImageViewSupport.resultOf(view, "thereIsSpaceForThisHorizontalButton", TestSupport.findNamed(view, "unitsButton")))
            }
        }

        function test_visibleControllerWidensTheRule() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam C")
            module.documentModel.realtime.visibleControllerQml = "qrc:/controller.qml"
            const view = sizedView(module, 731, 700)
            verify(view.visibleControllerExists())
            verify(Flows.barButton(testCase, view, "FiltersButton").visible)
            sizedArea.width = 730
            verify(!Flows.barButton(testCase, view, "FiltersButton").visible)
            verify(TestSupport.findNamed(view, "horizontalEllipsisButton").visible)
        }

        function fileButtonPlacementRows() {
            return [
                { tag: "647", width: 647, filters: true },
                { tag: "646", width: 646, filters: false },
                { tag: "400", width: 400, filters: false },
            ]
        }

        function test_fileButtonPlacement() {
            const module = openRecording("placement", 1, 16, 12)
            for (const data of fileButtonPlacementRows()) {
                const view = sizedView(module, data.width, 700)
                compare(Flows.barButton(testCase, view, "FiltersButton").visible, data.filters, data.tag)
                compare(Flows.barButton(testCase, view, "ObjectParametersButton").visible, data.filters, data.tag)
                compare(TestSupport.findNamed(view, "horizontalEllipsisButton").visible, !data.filters)
                // The other five kinds never leave the bar of a file.
                for (const name of ["ImageEnhancementButton", "SpatialCalibrationButton", "PalettesButton",
                                    "TablularActionsButton"])
                    verify(Flows.barButton(testCase, view, name).visible, name)
                verify(!Flows.menuCopy(testCase, view, "").visible)
                compare(view.calculateHorizontalEllipsisPopupXOffset(), -view.calculateHorizontalEllipsisPopupWidth() / 2 + 16)
            }
        }

        function verticalPlacementRows() {
            return [
                { tag: "histogram at 293", minimap: false, histogram: true, height: 293, shownHistogram: false },
                { tag: "histogram at 294", minimap: false, histogram: true, height: 294, shownHistogram: true },
                { tag: "minimap with histogram at 339", minimap: true, histogram: true, height: 339,
                  shownMinimap: false, shownHistogram: true },
                { tag: "minimap with histogram at 340", minimap: true, histogram: true, height: 340,
                  shownMinimap: true, shownHistogram: true },
                { tag: "minimap alone at 267", minimap: true, histogram: false, height: 267, shownMinimap: false,
                  shownHistogram: false },
                { tag: "minimap alone at 268", minimap: true, histogram: false, height: 268, shownMinimap: true,
                  shownHistogram: false },
            ]
        }

        function test_verticalPlacement() {
            const module = openRecording("vertical", 1, 16, 12)
            for (const data of verticalPlacementRows()) {
                module.viewConfigModel.minimapVisible = data.minimap
                module.viewConfigModel.levelAndSpanHistogramVisible = data.histogram
                const view = sizedView(module, 800, data.height)
                compare(view.alwaysShownLeftBarButtonsHeight(), 179)
                tryVerify(() => TestSupport.findNamed(view, "leftBarRectangle").visible)
                if (data.shownMinimap !== undefined)
                    compare(TestSupport.findNamed(view, "minimap").visible, data.shownMinimap, data.tag)
                compare(TestSupport.findNamed(view, "levelAndSpanHistogramRectangle").visible, data.shownHistogram, data.tag)
                // A single-frame file shows no playback bar and always the fit button.
                verify(!TestSupport.findNamed(view, "scrubBar").visible)
                verify(TestSupport.findNamed(view, "zoomResetButton").visible)
                // The zoom block below the minimap, or 3 from the top without it.
            const expectedY = TestSupport.findNamed(view, "minimap").visible ? 54 + 2 : 3
            tryCompare(TestSupport.findNamed(view, "zoomPercentageRectangle"), "y", expectedY)
                verify(!ImageViewSupport.resultOf(view, "showVerticalItem", TestSupport.findNamed(view, "unitsButton")))
            }
        }

        function fitButtonGivesWayInAShortModuleWithPlaybackControlsRows() {
            return [ { tag: "285", height: 285, fit: false, box: 30 }, { tag: "286", height: 286, fit: true, box: 60 } ]
        }

        function test_fitButtonGivesWayInAShortModuleWithPlaybackControls() {
            const module = openRecording("shortplay", 3, 16, 12)
            tryVerify(() => module.viewConfigModel.filePlayerControlsVisible)
            for (const data of fitButtonGivesWayInAShortModuleWithPlaybackControlsRows()) {
                const view = sizedView(module, 800, data.height)
                tryVerify(() => TestSupport.findNamed(view, "leftBarRectangle").visible)
                verify(TestSupport.findNamed(view, "scrubBar").visible)
                compare(TestSupport.findNamed(view, "zoomResetButton").visible, data.fit, data.tag)
                tryCompare(TestSupport.findNamed(view, "zoomPercentageRectangle"), "height", data.box)
            }
        }

        // ---- a camera document -------------------------------------------------
        function test_cameraCompletionAndConnection() {
            // Neither connecting nor connected when the view is made: failed.
            const module = ImageViewSupport.addCameraView(backend, false, false, "<i>Cam</i> 7")
            const source = module.documentModel.realtime
            const view = sizedView(module, 800, 600)
            const overlay = TestSupport.findNamed(view, "connectionOrFileFailedRectangle")
            verify(overlay.visible)
            verify(view.cameraConnectFailed)
            compare(TestSupport.findNamed(view, "typeOfSourceErrorMessageText").text, "Connection failed")
            compare(TestSupport.findNamed(view, "sourceErrorMessageText").text, "<i>Cam</i> 7")
            compare(TestSupport.findNamed(view, "sourceErrorMessageText").textFormat, Text.PlainText)
            verify(!module.viewConfigModel.filePlayerControlsVisible)
            // A connection while the failure holds keeps the buttons off.
            source.setConnected(true)
            verify(!module.allButtonsEnabled)
            source.setConnected(false)
            // Retry: the flag goes, the overlay goes, a new attempt starts.
            mouseClick(TestSupport.findNamed(view, "retryButton"))
            compare(source.reconnects, 1)
            verify(!overlay.visible)
            verify(!view.cameraConnectFailed)
            source.failConnection()
            verify(overlay.visible)
            // A new attempt clears the failure; the connection brings the buttons.
            source.setConnecting(true)
            verify(!overlay.visible)
            source.setConnected(true)
            verify(module.allButtonsEnabled)
            // The fit button always has room for a camera.
            verify(ImageViewSupport.resultOf(view, "showVerticalItem", TestSupport.findNamed(view, "zoomResetButton")))
        }

        function test_cameraStillConnectingIsNoFailure() {
            const module = ImageViewSupport.addCameraView(backend, false, true, "Cam 8")
            const view = sizedView(module, 800, 600)
            verify(!TestSupport.findNamed(view, "connectionOrFileFailedRectangle").visible)
            verify(!view.cameraConnectFailed)
        }

        function recordAndSnapshotFoldersRows() {
            return [
                { tag: "custom, with the recordings", video: 0, snapshot: 0, record: "video", snap: "video" },
                { tag: "no such record index", video: 5, snapshot: 0, record: "video", snap: "video" },
                { tag: "custom snapshot folder", video: 0, snapshot: 1, record: "video", snap: "snapshot" },
                { tag: "no such snapshot index", video: 0, snapshot: 4, record: "video", snap: "video" },
                { tag: "cloud folder not there: preference and a message", video: 2, snapshot: 3, record: "video",
                  snap: "snapshot", message: true },
            ]
        }

        function test_recordAndSnapshotFolders() {
            const settings = backend.appSettingsModel
            settings.videoRecordingDir = "file:///tmp/videos"
            settings.snapshotRecordingDir = "file:///tmp/snapshots"
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam 9")
            for (const data of recordAndSnapshotFoldersRows()) {
                module.recordDestinationsModel.videoDestinationIndex = data.video
                module.recordDestinationsModel.snapshotDestinationIndex = data.snapshot
                const folders = { video: "file:///tmp/videos", snapshot: "file:///tmp/snapshots" }
                module.displayMessage = ""
                const view = sizedView(module, 800, 600)
                compare(String(module.documentModel.record.settings.recordDirectoryUrl), folders[data.record])
                verify(module.documentModel.snapshotDirectoryUrl.indexOf(folders[data.snap].substring(7)) >= 0,
                       module.documentModel.snapshotDirectoryUrl)
                compare(module.displayMessage !== "", data.message === true)
            }
        }

        // The recordings' folder is any file URL of this machine: the scheme
        // in any case, "localhost" for this machine; a share elsewhere or a
        // web address is not written to, the preferences' folder is, and a
        // message says so.
        function test_recordFolderIsAFileOfThisMachine_data() {
            return [
                { tag: "localhost", folder: "file://localhost/tmp/quick", used: true },
                { tag: "scheme in capitals", folder: "FILE:///tmp/quick", used: true },
                { tag: "a share elsewhere", folder: "file://server/share/quick", used: false },
                { tag: "a web address", folder: "https://example.org/quick", used: false },
            ]
        }

        function test_recordFolderIsAFileOfThisMachine(data) {
            backend.appSettingsModel.videoRecordingDir = "file:///tmp/videos"
            backend.appSettingsModel.snapshotRecordingDir = "file:///tmp/snapshots"
            backend.corvixModel.quickCollection.userDefinedDirectory = data.folder
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam Q")
            module.recordDestinationsModel.videoDestinationIndex = 1
            module.recordDestinationsModel.snapshotDestinationIndex = 0
            module.displayMessage = ""
            sizedView(module, 800, 600)
            // The settings hold a URL, which writes its scheme in small letters.
            compare(String(module.documentModel.record.settings.recordDirectoryUrl).toLowerCase(),
                    (data.used ? data.folder : "file:///tmp/videos").toLowerCase())
            compare(module.displayMessage !== "", !data.used)
            backend.corvixModel.quickCollection.userDefinedDirectory = ""
        }

        // ---- unit names and guidance ---------------------------------------------
        function unitNamesRows() {
            return [
                { tag: "factory Celsius", unit: DocumentModel.TEMPERATURE_FACTORY, temp: DocumentModel.CELSIUS, name: "Celsius" },
                { tag: "user Kelvin", unit: DocumentModel.TEMPERATURE_USER, temp: DocumentModel.KELVIN, name: "Kelvin" },
                { tag: "factory Kelvin", unit: DocumentModel.TEMPERATURE_FACTORY, temp: DocumentModel.KELVIN, name: "Kelvin" },
                { tag: "Fahrenheit", unit: DocumentModel.TEMPERATURE_USER, temp: DocumentModel.FAHRENHEIT, name: "Fahrenheit" },
                { tag: "Rankine", unit: DocumentModel.TEMPERATURE_FACTORY, temp: DocumentModel.RANKINE, name: "Rankine" },
                { tag: "scale outside", unit: DocumentModel.TEMPERATURE_FACTORY, temp: 7, name: "" },
                { tag: "user radiance", unit: DocumentModel.RADIANCE_USER, temp: DocumentModel.KELVIN, name: "Radiance" },
                { tag: "factory radiance", unit: DocumentModel.RADIANCE_FACTORY, temp: DocumentModel.CELSIUS, name: "Radiance" },
                { tag: "counts", unit: DocumentModel.COUNTS, temp: DocumentModel.CELSIUS, name: "Counts" },
                { tag: "object signal", unit: DocumentModel.OBJECT_SIGNAL, temp: 0, name: "Object Signal" },
                { tag: "RGB average", unit: DocumentModel.RGB_AVERAGE, temp: 0, name: "RGB Average" },
                { tag: "red", unit: DocumentModel.RED_CHANNEL, temp: 0, name: "Red Channel" },
                { tag: "green", unit: DocumentModel.GREEN_CHANNEL, temp: 0, name: "Green Channel" },
                { tag: "blue", unit: DocumentModel.BLUE_CHANNEL, temp: 0, name: "Blue Channel" },
                { tag: "error", unit: DocumentModel.UNIT_ERROR, temp: 0, name: "Invalid Unit" },
                { tag: "24-bit colour", unit: 6, temp: 0, name: "" },
                { tag: "48-bit colour", unit: 7, temp: 0, name: "" },
            ]
        }

        function test_unitNames() {
            const module = openRecording("units", 1, 16, 12)
            for (const data of unitNamesRows()) {
                compare(module.view.unitNameFor(data.unit, data.temp), data.name, data.tag)
            }
        }

        function test_alignmentQuestionsAndClearing() {
            const module = openRecording("align", 1, 16, 12)
            const view = module.view
            // A plain recording can align nothing: no question.
            view.checkIfNeedToGuideUserTowardsAlignment()
            view.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly()
            verify(!view.blixExists())
            verify(!view.presetSelectionExists())
            verify(!view.visibleControllerExists())
            const lines = view.alignmentQuestionText("first", "last").split("\r\n")
            compare(lines.length, 6)
            compare(lines[0], "first")
            compare(lines[1], "")
            verify(lines[2].startsWith("  - "))
            verify(lines[3].startsWith("  - "))
            compare(lines[5], "last")
            // The clearing question goes through the window's confirmation dialog.
            view.askUserIfTheyWantToClearAlignments()
            const overlay = windowView().Overlay.overlay
            tryVerify(() => overlay.visible, 2000, "the confirmation dialog is shown")
        }

        // ---- colour bar, histogram strip ---------------------------------------
        function test_colourBarEnablingAndWidth() {
            const module = openRecording("colourbar", 1, 16, 12)
            const view = sizedView(module, 800, 600)
            const colorBar = TestSupport.findNamed(view, "colorBar")
            const image = picture(view)
            tryVerify(() => module.allButtonsEnabled)
            verify(colorBar.enabled)
            module.allButtonsEnabled = false
            verify(!colorBar.enabled)
            verify(!image.enabled)
            compare(image.opacity, 1.0)
            module.allButtonsEnabled = true
            verify(colorBar.enabled)
            // The side histogram chooses the colour bar's width.
            module.viewConfigModel.sidebarHistogramVisible = true
            compare(view.colorBarWidth, 128)
            tryCompare(TestSupport.findNamed(view, "colorBarRectangle"), "width", 128)
            tryCompare(colorBar, "width", 121)
            module.viewConfigModel.sidebarHistogramVisible = false
            compare(view.colorBarWidth, 96)
            tryCompare(TestSupport.findNamed(view, "colorBarRectangle"), "width", 96)
            tryCompare(colorBar, "width", 89)
        }

        function test_expandToggleStaysHiddenWithFewerThanTwoIsotherms() {
            const module = openRecording("toggle", 1, 16, 12)
            const view = module.view
            const toggle = TestSupport.findNamed(view, "expandToggleButton")
            compare(module.isothermsModel.isothermStringList.length, 0)
            // A fade-in would show it as it starts, within the call.
            TestSupport.findNamed(view, "levelAndSpanHistogramRectangle").revealToggle()
            verify(!toggle.visible)
            compare(toggle.opacity, 0)
            // A click flips the kept-expanded choice.
            const before = module.viewConfigModel.keepMultipleHistogramsExpanded
            toggle.clicked()
            compare(module.viewConfigModel.keepMultipleHistogramsExpanded, !before)
            compare(TestSupport.findNamed(view, "levelAndSpanHistogram").keepExpanded, !before)
        }

        // ---- zoom popup ------------------------------------------------------------
        function test_zoomPopupOpensOverTheBlockAndRestores() {
            const module = openRecording("zoompopup", 2, 160, 120)
            const view = module.view
            const document = module.documentModel
            const image = picture(view)
            document.imageViewZoom = 3.333
            tryCompare(image, "zoom", 3.333)
            const popup = TestSupport.findNamed(view, "zoomActionsPopup")
            mouseClick(TestSupport.findNamed(view, "zoomPercentageButton"))
            tryVerify(() => popup.opened)
            compare(popup.zoomTextFieldText, "333")
            compare(popup.originalZoom, 3.333)
            compare(document.imageViewZoom, 3.33)
            popup.close()
            tryCompare(document, "imageViewZoom", 3.333)
            tryVerify(() => !popup.visible)
            // A wheel step closes an open popup.
            mouseClick(TestSupport.findNamed(view, "zoomPercentageButton"))
            tryVerify(() => popup.opened)
            mouseWheel(image, image.width / 2, image.height / 2, 0, 120)
            tryVerify(() => !popup.visible)
        }
    }
}
