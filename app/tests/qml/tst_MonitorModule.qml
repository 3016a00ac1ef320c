import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The monitor module in the application window of a real root object: its
// zoom panel against the real alignment image view on a 640 x 512
// recording, the inline editor, the image of each stream, and, over the
// stand-in camera document, the gear and the controller popup in one and in
// two frames; then the user's road from a pair opened with fusion through
// the fusion button to a placed monitor that plays, zooms and comes back
// with its workspace.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: sentinelComponent
        QtObject {
            property var whenGone: null
            Component.onDestruction: whenGone()
        }
    }

    Component {
        id: controllerViewComponent
        Item {
            implicitWidth: 400
            implicitHeight: 300
        }
    }

    TestCase {
        id: testCase
        name: "MonitorModule"
        when: windowShown

        property var backend: null
        property var kept: []

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            // The image views' figures need the window's height: no footer.
            backend.windows.at(0).windowFooter = false
            tryCompare(backend.windows.at(0).windowView.footer, "height", 0)
            const view = backend.windows.at(0).windowView
            view.width = 1400
            view.height = 900
        }

        function cleanup() {
            kept = []
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function part(module, name) {
            const item = findChild(module.view, name)
            verify(item !== null, name)
            return item
        }

        function firstTab() {
            return backend.windows.at(0).tabs.at(0)
        }

        // A monitor module of the stream of the document in the frame,
        // shown; with its image view once the view is made.
        function monitorIn(frame, document, stream) {
            const module = ImageViewSupport.addStreamModule(backend, frame, ModuleKind.MONITOR, document, stream)
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000, "the monitor's view is made")
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            kept.push(module.view)
            return module
        }

        function imageOf(module) {
            return part(module, "monitorImageView")
        }

        // A 640 x 512 recording in the first frame and a monitor of its
        // infrared stream beside it, showing the picture.
        function fileMonitor(name) {
            Flows.openRecording(testCase, ImageViewSupport, backend, name, 3, 640, 512)
            firstTab().layoutType = 6
            const monitor = monitorIn(firstTab().frames.at(1), firstTab().frames.at(0).selectedModule.documentModel, 0)
            tryCompare(imageOf(monitor).imageSize, "width", 640, 10000, "the picture reaches the monitor")
            compare(imageOf(monitor).imageSize.height, 512)
            return monitor
        }

        // ---- zoom panel ----------------------------------------------------

        function test_sideBarAndFitMode() {
            const monitor = fileMonitor("sidebar")
            const view = imageOf(monitor)
            compare(part(monitor, "monitorSidebar").width, 68)
            compare(part(monitor, "zoomPercentageRectangle").width, 60)
            compare(part(monitor, "zoomPercentageRectangle").height, 90)
            compare(view.zoom, 0)
            verify(view.actualZoom > 0 && view.actualZoom < 10)
            compare(part(monitor, "zoomPercentageLabel").text, Math.round(view.actualZoom * 100) + "%")
            const fit = part(monitor, "zoomResetButton").contentItem
            verify(Qt.colorEqual(fit.color, ZyloColors.zyloAccentBlue), "fit glyph blue in fit mode")
            // No gear for a file.
            verify(!part(monitor, "visibleCameraControllerButton").visible)
            // Resizing the module in fit mode changes the percentage shown.
            const before = view.actualZoom
            backend.windows.at(0).windowView.height = 820
            tryVerify(() => view.actualZoom !== before, 3000)
            compare(part(monitor, "zoomPercentageLabel").text, Math.round(view.actualZoom * 100) + "%")
            backend.windows.at(0).windowView.height = 900
        }

        // start zoom, button -> zoom asked for (held within 0.1 and 10), and
        // which buttons stay enabled afterwards.
        function test_zoomSteps_data() {
            return [
                { tag: "2.9 in (step 0.1)", start: 2.9, button: "zoomInButton", zoom: 3.19 },
                { tag: "3.19 in (step 0.2)", start: 3.19, button: "zoomInButton", zoom: 3.82 },
                { tag: "5 in (step 0.5)", start: 5, button: "zoomInButton", zoom: 7.5 },
                { tag: "9.5 in, held at 10", start: 9.5, button: "zoomInButton", zoom: 10, inDisabled: true },
                { tag: "10 out", start: 10, button: "zoomOutButton", zoom: 5 },
                { tag: "5 out", start: 5, button: "zoomOutButton", zoom: 2.5 },
                { tag: "0.11 out, held at 0.1", start: 0.11, button: "zoomOutButton", zoom: 0.1, outDisabled: true },
                { tag: "1.01 in, cut to hundredths", start: 1.01, button: "zoomInButton", zoom: 1.11 },
                { tag: "0.29 out", start: 0.29, button: "zoomOutButton", zoom: 0.26 },
            ]
        }

        function test_zoomSteps(data) {
            const monitor = fileMonitor("steps-" + data.tag.replace(/[^A-Za-z0-9]+/g, "-"))
            const view = imageOf(monitor)
            view.zoom = data.start
            mouseClick(part(monitor, data.button))
            compare(view.zoom, data.zoom)
            compare(part(monitor, "zoomPercentageLabel").text, Math.round(data.zoom * 100) + "%")
            compare(part(monitor, "zoomInButton").enabled, !data.inDisabled)
            compare(part(monitor, "zoomOutButton").enabled, !data.outDisabled)
            verify(!Qt.colorEqual(part(monitor, "zoomResetButton").contentItem.color, ZyloColors.zyloAccentBlue))
            // Back to fit mode from any zoom.
            mouseClick(part(monitor, "zoomResetButton"))
            compare(view.zoom, 0)
        }

        function test_zoomInFromFitMode() {
            const monitor = fileMonitor("fitstep")
            const view = imageOf(monitor)
            const a = view.actualZoom
            mouseClick(part(monitor, "zoomInButton"))
            compare(view.zoom, Math.floor((a + 0.1 * a) * 100) / 100)
        }

        function typeKeys(window, text) {
            for (const c of text)
                ImageViewSupport.keyClick(window, c.charCodeAt(0))
        }

        function openEditor(monitor) {
            mouseClick(part(monitor, "zoomPercentageButton"))
            const field = part(monitor, "zoomTextField")
            tryVerify(() => field.visible && field.activeFocus, 2000, "the editor opens with the focus")
            return field
        }

        function test_editorTypingEnterAcceptCancel() {
            const monitor = fileMonitor("editor")
            const view = imageOf(monitor)
            const window = monitor.view.Window.window
            const rectangle = part(monitor, "zoomPercentageRectangle")
            const set = part(monitor, "setZoomButton")
            const border = part(monitor, "zoomTextFieldBackground")
            view.zoom = 1.75
            let field = openEditor(monitor)
            compare(rectangle.originalZoom, 1.75)
            compare(field.text, "175")
            compare(field.width, 100)
            compare(part(monitor, "zoomEditStrip").width, 200)
            compare(part(monitor, "zoomEditStrip").height, 31)
            // Typing applies at once while acceptable.
            field.selectAll()
            typeKeys(window, "250")
            compare(field.text, "250")
            compare(view.zoom, 2.5)
            for (const bad of ["5", "1001", ""]) {
                field.text = bad
                compare(view.zoom, 2.5, "unchanged by \"" + bad + "\"")
                verify(!set.enabled, "accept disabled for \"" + bad + "\"")
                verify(Qt.colorEqual(border.border.color, "red"), "red border for \"" + bad + "\"")
            }
            // Enter on unacceptable text leaves the editor open.
            field.text = "5"
            ImageViewSupport.keyClick(window, Qt.Key_Return)
            verify(rectangle.editInProgress)
            // Cancel returns exactly to the zoom the editor opened on.
            mouseClick(part(monitor, "cancelZoomButton"))
            verify(!rectangle.editInProgress)
            compare(view.zoom, 1.75)
            // Enter on acceptable text closes it there.
            field = openEditor(monitor)
            field.text = "320"
            ImageViewSupport.keyClick(window, Qt.Key_Enter)
            verify(!rectangle.editInProgress)
            compare(view.zoom, 3.2)
            // The accept button likewise.
            field = openEditor(monitor)
            field.text = "40"
            verify(set.enabled)
            verify(Qt.colorEqual(border.border.color, "#FFFFFF"))
            mouseClick(set)
            verify(!rectangle.editInProgress)
            compare(view.zoom, 0.4)
            // Focus loss and Escape keep it open.
            field = openEditor(monitor)
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            monitor.view.forceActiveFocus()
            verify(rectangle.editInProgress)
            // The zoom buttons refill the field while it is open.
            mouseClick(part(monitor, "zoomInButton"))
            compare(view.zoom, 0.44)
            compare(field.text, "44")
            mouseClick(part(monitor, "cancelZoomButton"))
            compare(view.zoom, 0.4)
        }

        function test_editorOpenedInFitMode() {
            const monitor = fileMonitor("editorfit")
            const view = imageOf(monitor)
            const fitted = view.actualZoom
            const field = openEditor(monitor)
            compare(part(monitor, "zoomPercentageRectangle").originalZoom, 0)
            compare(field.text, String(Math.round(fitted * 100)))
            // The fill is a text change: applied as a fixed zoom.
            compare(view.zoom, Math.round(fitted * 100) / 100)
            // Zoom to Fit while open: fit mode, refilled with the fitted
            // percentage.
            view.zoom = 2
            field.text = "200"
            mouseClick(part(monitor, "zoomResetButton"))
            compare(field.text, String(Math.round(fitted * 100)))
            compare(view.zoom, Math.round(fitted * 100) / 100, "the refill applied like typing")
            mouseClick(part(monitor, "cancelZoomButton"))
            compare(view.zoom, 0, "Cancel returns to fit mode")
        }

        // A fitted view whose fit factor is under the field's least
        // percentage: the filled number is not acceptable, so the view stays
        // fitted; typing follows digit by digit; a fifth digit is refused;
        // an emptied field changes nothing; the cross returns exactly.
        function test_editorEdgeCases() {
            const monitor = fileMonitor("editoredges")
            const view = imageOf(monitor)
            const window = monitor.view.Window.window
            const rectangle = part(monitor, "zoomPercentageRectangle")
            const set = part(monitor, "setZoomButton")
            const border = part(monitor, "zoomTextFieldBackground")
            // A view too small for the picture: fitted at 6 %.
            view.anchors.fill = undefined
            view.width = 38
            view.height = 30
            tryVerify(() => Math.round(view.actualZoom * 100) === 6, 3000, "fitted at 6 %")
            let field = openEditor(monitor)
            compare(field.text, "6")
            verify(!field.acceptableInput)
            compare(view.zoom, 0, "the view stays fitted")
            verify(!set.enabled)
            verify(Qt.colorEqual(border.border.color, "red"))
            ImageViewSupport.keyClick(window, Qt.Key_Return)
            verify(rectangle.editInProgress, "Enter does nothing with 6")
            mouseClick(part(monitor, "cancelZoomButton"))
            compare(view.zoom, 0)
            view.anchors.fill = view.parent
            tryVerify(() => view.width > 100, 3000)
            // 1.5 -> 300 -> cross: exactly 1.5 again.
            view.zoom = 1.5
            field = openEditor(monitor)
            field.selectAll()
            typeKeys(window, "300")
            compare(view.zoom, 3)
            mouseClick(part(monitor, "cancelZoomButton"))
            compare(view.zoom, 1.5)
            // Typing 2, 0, 0, 0 follows from the second digit on; a fifth
            // digit is refused; 1001 is kept but not applied.
            field = openEditor(monitor)
            field.selectAll()
            const steps = [["2", 1.5], ["20", 0.2], ["200", 2], ["2000", 2]]
            for (const step of steps) {
                typeKeys(window, step[0].slice(-1))
                compare(field.text, step[0])
                compare(view.zoom, step[1], "after " + step[0])
            }
            verify(!field.acceptableInput)
            field.text = "1000"
            compare(view.zoom, 10)
            field.cursorPosition = 4
            typeKeys(window, "0")
            compare(field.text, "1000", "a fifth digit is refused")
            field.text = "1001"
            verify(!field.acceptableInput)
            compare(view.zoom, 10, "the last acceptable zoom stays")
            // Deleting everything: the zoom stays, the border turns red.
            field.selectAll()
            ImageViewSupport.keyClick(window, Qt.Key_Backspace)
            compare(field.text, "")
            compare(view.zoom, 10)
            verify(Qt.colorEqual(border.border.color, "red"))
            mouseClick(part(monitor, "cancelZoomButton"))
            compare(view.zoom, 1.5)
            // A zoom of 0.125 reads 13 %.
            view.zoom = 0.125
            compare(part(monitor, "zoomPercentageLabel").text, "13%")
        }

        // Digits the locale groups never turn into a NaN zoom; acceptable
        // text gives its number. Run again under de_DE.
        function test_zoomFieldLocale() {
            const monitor = fileMonitor("locale")
            const view = imageOf(monitor)
            view.zoom = 1.5
            const field = openEditor(monitor)
            // text -> the zoom when the validator accepts it (grouped digits
            // of the locale give their number).
            const rows = [["1,000", 10], ["1.000", 10], ["1 000", 10], ["2,5", -1], ["12x", -1], ["NaN", -1],
                          ["Infinity", -1], ["1e3", -1], ["-50", -1], ["0250", 2.5]]
            for (const row of rows) {
                view.zoom = 1.5
                field.text = "150"
                field.text = row[0]
                verify(isFinite(view.zoom), row[0] + ": zoom " + view.zoom)
                if (field.acceptableInput && row[1] > 0)
                    compare(view.zoom, row[1], row[0])
                else if (!field.acceptableInput)
                    compare(view.zoom, 1.5, row[0] + " left the zoom")
                verify(view.zoom >= 0.1 && view.zoom <= 10, row[0])
                // German groups thousands with a point: the validator takes
                // "1.000", which must reach the view as 1000 %.
                if (row[0] === "1.000" && Qt.locale().name.startsWith("de")) {
                    verify(field.acceptableInput, "1.000 under " + Qt.locale().name)
                    compare(view.zoom, 10)
                }
                verify(part(monitor, "zoomPercentageLabel").text.indexOf("NaN") < 0)
            }
            mouseClick(part(monitor, "cancelZoomButton"))
        }

        // ---- the image by stream -------------------------------------------

        function test_imageByStream() {
            const urls = ImageViewSupport.writePairRecording("bystream", 4, 4)
            verify(urls.ir !== "" && urls.visible !== "")
            backend.openFile(urls.ir, urls.visible)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const document = tabs.at(0).frames.at(0).selectedModule.documentModel
            tryVerify(() => document.filePlayer.opened, 20000)
            firstTab().layoutType = 2
            const rows = [{ stream: 0, width: 32 }, { stream: 1, width: 64 }, { stream: 5, width: 32 }]
            for (let i = 0; i < rows.length; ++i) {
                const monitor = monitorIn(firstTab().frames.at(i + 1), document, rows[i].stream)
                tryCompare(imageOf(monitor).imageSize, "width", rows[i].width, 10000, "stream " + rows[i].stream)
            }
            // Without a document: the empty picture.
            const empty = monitorIn(firstTab().frames.at(3), null, 0)
            compare(imageOf(empty).imageSize.width, 0)
            verify(part(empty, "monitorImageView").visible)
        }

        // ---- the controller popup over the stand-in camera -----------------

        // A camera's image view in the first frame, with a controller view of
        // the stream; a monitor of that stream in frame `frameIndex` of the
        // layout.
        function cameraMonitor(layoutType, frameIndex, stream) {
            const camera = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            verify(camera !== null)
            tryVerify(() => camera.view !== null && camera.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(camera.view), 5000, "the view's later parts are made")
            firstTab().layoutType = layoutType
            const controller = controllerViewComponent.createObject(testCase)
            ImageViewSupport.setControllerView(camera, stream, controller)
            const monitor = monitorIn(firstTab().frames.at(frameIndex), camera.documentModel, stream)
            return { camera: camera, monitor: monitor, controller: controller }
        }

        function popupOf(monitor) {
            return part(monitor, "visibleCameraControllerPopup")
        }

        function test_gearVisibilityEnablingAndColour() {
            const s = cameraMonitor(0, 0, 0)
            const gear = part(s.monitor, "visibleCameraControllerButton")
            const glyph = part(s.monitor, "visibleCameraControllerButtonText")
            verify(gear.visible)
            verify(gear.enabled)
            compare(glyph.text, "\uf013")
            verify(Qt.colorEqual(glyph.color, ZyloColors.cameraBarForegroundColor))
            ImageViewSupport.setControllerView(s.camera, 0, null)
            verify(!gear.enabled, "no controller view: disabled")
            ImageViewSupport.setControllerView(s.camera, 0, s.controller)
            verify(gear.enabled)
            s.camera.irCameraControllerLocation = ImageryViewModuleModel.IN_WINDOW
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentBlue), "blue while in the window")
            s.camera.irCameraControllerLocation = ImageryViewModuleModel.IN_POPUP
            s.controller.destroy()
        }

        // location x layout -> whether the popup opens, where, and how often
        // the other frame's dimming changes.
        function test_gearByLocationAndLayout_data() {
            return [
                { tag: "popup, one frame", location: 0, layout: 0, frame: 0, opens: true },
                { tag: "popup, two frames", location: 0, layout: 6, frame: 1, opens: true },
                { tag: "popup, two frames, visible stream", location: 0, layout: 6, frame: 1, opens: true, stream: 1 },
                { tag: "window, one frame", location: 1, layout: 0, frame: 0, opens: false },
                { tag: "window, two frames", location: 1, layout: 6, frame: 1, opens: false },
                { tag: "module, one frame", location: 2, layout: 0, frame: 0, opens: false },
                { tag: "module, two frames", location: 2, layout: 6, frame: 1, opens: false },
            ]
        }

        function test_gearByLocationAndLayout(data) {
            const stream = data.stream === undefined ? 0 : data.stream
            const s = cameraMonitor(data.layout, data.frame, stream)
            const popup = popupOf(s.monitor)
            const gear = part(s.monitor, "visibleCameraControllerButton")
            const other = data.layout === 0 ? null : firstTab().frames.at(0)
            const dimmings = other ? spy(other, "dimmedChanged") : null
            const irWindow = spy(s.camera, "showIRCameraControllerInWindow")
            const visWindow = spy(s.camera, "showVisibleCameraControllerInWindow")
            let controllerModule = null
            let highlights = null
            if (data.location === 2) {
                // A camera controller module of the stream in a second tab.
                const tab = backend.windows.at(0).addTab()
                controllerModule = ImageViewSupport.addStreamModule(backend, tab.frames.at(0), ModuleKind.CAMERA_CONTROLLER,
                                                                    s.camera.documentModel, stream)
                tryVerify(() => controllerModule.view !== null, 5000)
                tryVerify(() => TestSupport.laterPartsMade(controllerModule.view), 5000, "the view's later parts are made")
                highlights = spy(controllerModule.frame, "highlightFrameChanged")
                backend.windows.at(0).selectedTabIndex = 0
                tryVerify(() => gear.visible && gear.width > 0, 3000)
            } else if (stream === 0) {
                s.camera.irCameraControllerLocation = data.location
            } else {
                s.camera.visibleCameraControllerLocation = data.location
            }
            mouseClick(gear)
            if (!data.opens) {
                // What the click does instead, then no popup.
                if (data.location === 1) {
                    tryCompare(stream === 1 ? visWindow : irWindow, "count", 1, 3000, "the window is asked for")
                } else {
                    tryCompare(backend.windows.at(0), "selectedTabIndex", 1, 3000, "the module's tab selected")
                    tryVerify(() => highlights.count >= 1, 3000, "the module's frame highlighted")
                }
                verify(!popup.visible)
                if (dimmings)
                    compare(dimmings.count, 0)
                verify(Qt.colorEqual(part(s.monitor, "visibleCameraControllerButtonText").color,
                                     ZyloColors.zyloAccentBlue))
                s.controller.destroy()
                return
            }
            tryVerify(() => popup.opened, 3000)
            compare(s.controller.parent, part(s.monitor, "visibleCameraControllerPopupContainer"))
            compare(popup.width, 402)
            compare(popup.height, 338)
            compare(s.controller.width, 401)
            compare(s.controller.height, 300)
            compare(part(s.monitor, "visTitleLabel").text, stream === 1 ? "Visible Camera Controller" : "Camera Controller")
            verify(gear.background.selected)
            const overlay = popup.parent
            const g = gear.mapToItem(overlay, 0, 0)
            const m = s.monitor.view.mapToItem(overlay, 0, 0)
            if (data.layout === 0) {
                // Below the button, its left edge on the button's.
                compare(popup.x, g.x)
                compare(popup.y, g.y + gear.height + 4)
                verify(popup.x + popup.width <= overlay.width)
            } else {
                // Over the frame above, its bottom edge on the module's top
                // edge, centred horizontally on the module.
                compare(popup.x, Math.max(0, m.x + s.monitor.view.width / 2 - popup.width / 2))
                compare(popup.y, Math.max(0, m.y - popup.height))
                verify(popup.y + popup.height <= m.y + 1, "not over the monitor")
                verify(other.dimmed)
                compare(dimmings.count, 1)
            }
            // The second click closes it and undims once.
            mouseClick(gear)
            tryVerify(() => !popup.visible, 3000)
            if (dimmings) {
                verify(!other.dimmed)
                compare(dimmings.count, 2)
                // Opened again and closed by a press outside: once more.
                mouseClick(gear)
                tryVerify(() => popup.opened, 3000)
                mouseClick(s.monitor.view.Window.contentItem, 2, 2)
                tryVerify(() => !popup.visible, 3000)
                compare(dimmings.count, 4)
                verify(!other.dimmed)
            }
            s.controller.destroy()
        }

        function test_popOutPlaceInFrameAndClosePolicy() {
            const s = cameraMonitor(0, 0, 0)
            const popup = popupOf(s.monitor)
            const gear = part(s.monitor, "visibleCameraControllerButton")
            compare(popup.closePolicy, Popup.CloseOnEscape | Popup.CloseOnPressOutside)
            const camera = s.camera.documentModel.realtime.cameraModel
            camera.allowedToCloseController = false
            compare(popup.closePolicy, Popup.NoAutoClose)
            s.camera.documentModel.realtime.setConnected(false)
            compare(popup.closePolicy, Popup.CloseOnEscape | Popup.CloseOnPressOutside, "not connected")
            s.camera.documentModel.realtime.setConnected(true)
            // The window active, as Escape reaches the popups of the active
            // window only.
            const appWindow = s.monitor.view.Window.window
            appWindow.requestActivate()
            tryVerify(() => appWindow.active, 3000)
            // A press outside leaves it open now; the gear still closes it.
            mouseClick(gear)
            tryVerify(() => popup.opened, 3000)
            const presses = spy(s.monitor.view.Overlay.overlay, "pressed")
            mouseClick(s.monitor.view.Window.contentItem, 700, 500)
            ImageViewSupport.keyClick(s.monitor.view.Window.window, Qt.Key_Escape)
            compare(presses.count, 1, "the press reached the popup's layer")
            verify(popup.opened, "neither a press outside nor Escape closes it")
            mouseClick(gear)
            tryVerify(() => !popup.visible, 3000)
            camera.allowedToCloseController = true
            // Allowed again: Escape closes it.
            mouseClick(gear)
            tryVerify(() => popup.opened, 3000)
            ImageViewSupport.keyClick(s.monitor.view.Window.window, Qt.Key_Escape)
            tryVerify(() => !popup.visible, 3000, "Escape closes it")
            // Place in a layout frame only closes the popup.
            mouseClick(gear)
            tryVerify(() => popup.opened, 3000)
            mouseClick(part(s.monitor, "visModularizeControllerButton"))
            tryVerify(() => !popup.visible, 3000)
            compare(s.camera.irCameraControllerLocation, ImageryViewModuleModel.IN_POPUP)
            verify(!backend.newModuleFramingInProgress)
            // Pop out: the image view's window takes the controller.
            mouseClick(gear)
            tryVerify(() => popup.opened, 3000)
            mouseClick(part(s.monitor, "visPopOutControllerButton"))
            const window = findChild(s.camera.view, "controllerWindow")
            tryVerify(() => window.visible, 3000)
            tryVerify(() => !popup.visible, 3000)
            compare(s.camera.irCameraControllerLocation, ImageryViewModuleModel.IN_WINDOW)
            compare(s.controller.parent, window.viewHost)
            compare(s.controller.width, window.viewHost.width)
            window.close()
            tryVerify(() => !window.visible, 3000)
            compare(s.camera.irCameraControllerLocation, ImageryViewModuleModel.IN_POPUP)
            // The image view's own popup takes it back; this one again after.
            const ivPopup = findChild(s.camera.view, "cameraControllerPopup")
            findChild(s.camera.view, "infraredControllerButton").clicked()
            tryVerify(() => ivPopup.opened, 3000)
            compare(s.controller.parent, ivPopup.container)
            ivPopup.close()
            tryVerify(() => !ivPopup.visible, 3000)
            mouseClick(gear)
            tryVerify(() => popup.opened, 3000)
            compare(s.controller.parent, part(s.monitor, "visibleCameraControllerPopupContainer"))
            mouseClick(gear)
            tryVerify(() => !popup.visible, 3000)
            s.controller.destroy()
        }

        // The monitor goes while its popup dims the tab: no frame stays
        // dimmed.
        function test_monitorDestroyedWhilePopupOpen() {
            const s = cameraMonitor(6, 1, 0)
            const popup = popupOf(s.monitor)
            const other = firstTab().frames.at(0)
            mouseClick(part(s.monitor, "visibleCameraControllerButton"))
            tryVerify(() => popup.opened, 3000)
            verify(other.dimmed)
            kept = []
            firstTab().frames.at(1).deleteModule(s.monitor)
            tryVerify(() => !other.dimmed, 3000, "undimmed when the monitor goes")
            // The borrowed controller outlives the popup: the image view's
            // button shows it again. The deletions the removal left have run
            // once one asked for after it has.
            const state = { gone: false }
            sentinelComponent.createObject(testCase, { whenGone: () => state.gone = true }).destroy()
            tryVerify(() => state.gone, 3000)
            verify(s.controller !== null)
            const ivPopup = findChild(s.camera.view, "cameraControllerPopup")
            mouseClick(findChild(s.camera.view, "infraredControllerButton"))
            tryVerify(() => ivPopup.opened, 3000)
            compare(s.controller.parent, ivPopup.container)
            ivPopup.close()
            tryVerify(() => !ivPopup.visible, 3000)
            s.controller.destroy()
        }

        // ---- the user's road -----------------------------------------------

        function test_fusionButtonPlacesAMonitorThatPlaysZoomsAndComesBack() {
            const urls = ImageViewSupport.writePairRecording("road", 30, 30, 320, 256)
            verify(urls.ir !== "" && urls.visible !== "")
            const windowView = backend.windows.at(0).windowView
            windowView.requestActivate()
            windowView.mainMenu.fileToolbarAndPopup.openDualFile(urls.ir, urls.visible)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const imageView = tabs.at(0).frames.at(0).selectedModule
            verify(imageView.documentModel.isDual)
            tryVerify(() => imageView.view !== null && imageView.documentModel.filePlayer.opened, 20000)
            tryVerify(() => TestSupport.laterPartsMade(imageView.view), 5000, "the view's later parts are made")
            kept.push(imageView.view)
            // The alignment question the opened pair asks is declined.
            const guidance = findChild(windowView, "confirmationPromiseDialog")
            tryVerify(() => guidance.visible, 3000, "the pair asks to be aligned")
            verify(TestSupport.callWithOne(guidance, "answer", false))
            tryVerify(() => !guidance.visible, 3000)
            // The fusion button opens the tools; the infrared monitor row
            // starts placing a monitor.
            const blixButton = Flows.barButton(testCase, imageView.view, "")
            verify(blixButton !== null && blixButton.visible, "the fusion button shows")
            mouseClick(blixButton)
            const blix = findChild(imageView.view, "blixActionsPopup")
            tryVerify(() => blix.opened, 3000)
            mouseClick(findChild(blix.contentItem, "irMonitorModuleButton"))
            tryVerify(() => backend.newModuleFramingInProgress, 3000)
            // Placed to the right of the image view.
            const frameView = windowView.contentItem
            const place = findChild(frameView, "placeModuleAsNewOnRightButton")
            verify(place !== null)
            tryVerify(() => place.visible, 3000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 3000)
            const monitor = backend.findModelOfMonitorFromDocument(imageView.documentModel, 0)
            verify(monitor !== null, "the monitor is in a frame")
            tryVerify(() => monitor.view !== null && monitor.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(monitor.view), 5000, "the view's later parts are made")
            kept.push(monitor.view)
            const view = imageOf(monitor)
            tryCompare(view.imageSize, "width", 320, 10000, "the infrared picture")
            // It plays the infrared stream: new pictures reach it.
            const repaint = spy(imageView.documentModel, "irImageChanged")
            imageView.documentModel.filePlayer.playSpeed = 1
            tryVerify(() => repaint.count >= 3, 10000, "the infrared pictures follow playback")
            imageView.documentModel.filePlayer.playSpeed = 0
            // The fusion row again highlights it instead of making another.
            blix.open()
            tryVerify(() => blix.opened, 3000)
            mouseClick(findChild(blix.contentItem, "irMonitorModuleButton"))
            verify(!backend.newModuleFramingInProgress)
            tryVerify(() => !blix.visible, 3000)
            // Zoom In twice, a typed percentage with Enter, then Fit.
            mouseClick(part(monitor, "zoomInButton"))
            mouseClick(part(monitor, "zoomInButton"))
            verify(view.zoom > 0)
            const field = openEditor(monitor)
            field.selectAll()
            typeKeys(monitor.view.Window.window, "250")
            ImageViewSupport.keyClick(monitor.view.Window.window, Qt.Key_Return)
            verify(!part(monitor, "zoomPercentageRectangle").editInProgress)
            compare(view.zoom, 2.5)
            // Another percentage confirmed with the check, one cancelled with
            // the cross.
            openEditor(monitor)
            field.selectAll()
            typeKeys(monitor.view.Window.window, "120")
            mouseClick(part(monitor, "setZoomButton"))
            verify(!part(monitor, "zoomPercentageRectangle").editInProgress)
            compare(view.zoom, 1.2)
            openEditor(monitor)
            field.selectAll()
            typeKeys(monitor.view.Window.window, "700")
            compare(view.zoom, 7)
            mouseClick(part(monitor, "cancelZoomButton"))
            compare(view.zoom, 1.2)
            mouseClick(part(monitor, "zoomResetButton"))
            compare(view.zoom, 0)
            // Saved and opened again: the monitor is back with its stream.
            const folder = TestSupport.newFolder("monitorworkspace")
            const url = folder + "/monitor.obxwsp"
            verify(backend.workspace.save(url))
            kept = []
            backend.workspace.newUntitled()
            tryCompare(backend.openFilesOverviewListModel, "size", 0, 5000)
            windowView.mainMenu.hamburgerIconAndPopup.externalOpenExistingWorkspace(url)
            tryVerify(() => {
                const tabsNow = backend.windows.at(0).tabs
                if (tabsNow.size !== 1)
                    return false
                const doc = tabsNow.at(0).frames.at(0).selectedModule
                return doc !== null && doc.documentModel !== null
                        && backend.findModelOfMonitorFromDocument(doc.documentModel, 0) !== null
            }, 20000, "the monitor comes back")
            const back = backend.findModelOfMonitorFromDocument(backend.windows.at(0).tabs.at(0).frames.at(0)
                                                                .selectedModule.documentModel, 0)
            tryVerify(() => back.view !== null, 5000)
            tryVerify(() => TestSupport.laterPartsMade(back.view), 5000, "the view's later parts are made")
            kept.push(back.view)
            tryCompare(imageOf(back).imageSize, "width", 320, 20000, "its infrared picture again")
        }
    }
}
