import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.qorcamui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The camera finder in the main menu bar of a real root object's window,
// over the camera stack the tests drive: the player's empty stack and the
// edition's hidden finder first, then, with the stand-in stack installed and
// the bar's loader switched on, the tool bar's cells, the listing with its
// sections, cover and empty state, the single and pair cards, the pairing
// lists and the footer, and the user's road through all of them by clicks.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // A probe on the animation clock the finder's pulses run on: when it
    // ends, that clock has moved on by its duration.
    QtObject {
        id: clockProbeTarget
        property real value: 0
    }
    NumberAnimation {
        id: clockProbe
        target: clockProbeTarget
        property: "value"
        from: 0
        to: 1
        duration: 600
    }

    TestCase {
        id: testCase
        name: "CameraFinder"
        when: windowShown

        readonly property color bg: ZyloColors.cameraBarBackgroundColor
        readonly property color fg: ZyloColors.cameraBarForegroundColor
        readonly property color blue: ZyloColors.zyloAccentBlue
        readonly property color orange: ZyloColors.zyloAccentOrange

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // Walked in C++: the test's engine makes no list of the
        // application's objects and calls none of its views' functions.
        function findAll(item, name) {
            return TestSupport.findAllNamed(item, name)
        }

        function findIn(item, name) {
            const found = findAll(item, name)
            return found.length > 0 ? found[0] : null
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        // A window of a new root object, the stand-in stack installed and the
        // finder loaded in its bar, as outside the player edition.
        function newFinder() {
            const backend = TestSupport.newBackend()
            const view = backend.windows.at(0).windowView
            view.width = 1400
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const stack = ImageViewSupport.installCameraStack(backend)
            verify(stack !== null)
            const loader = findIn(view.mainMenu, "cameraFinderControlPanelAndPopupLoader")
            loader.active = true
            tryVerify(() => loader.item !== null && loader.status === Loader.Ready, 5000, "the finder loads")
            const finder = loader.item
            verify(TestSupport.callNamed(view, "cameraFinderControlPanelAndPopup") === finder)
            tryCompare(finder, "width", 80, 3000, "the bar gives it its width")
            const popup = TestSupport.findNamed(finder, "cameraListingPopup")
            verify(popup !== null)
            return { backend: backend, view: view, stack: stack, finder: finder, popup: popup, loader: loader }
        }

        function part(f, name) {
            const item = findIn(f.finder, name) || findIn(f.popup.contentItem, name)
            verify(item !== null, name)
            return item
        }

        function openListing(f) {
            TestSupport.callNamed(f.finder, "openCameraListingFromOutsideControl")
            tryVerify(() => f.popup.opened, 3000, "the listing opens")
        }

        function closeListing(f) {
            f.popup.close()
            tryVerify(() => !f.popup.visible, 3000)
        }

        // The cards that stand for the overview (one per list it is in).
        function cardsOf(f, overview, name) {
            return findAll(f.popup.contentItem, name || "cameraDelegate").filter(c => c.modelData === overview)
        }

        function cardOf(f, overview, name) {
            const cards = cardsOf(f, overview, name)
            verify(cards.length > 0, "a card for the camera")
            return cards[0]
        }

        function inCard(card, name) {
            const item = findIn(card, name)
            verify(item !== null, name)
            return item
        }

        function sectionShown(f, name) {
            return part(f, name).visible
        }

        function messageDialog(f) {
            for (const list of [f.view.contentData, f.view.data]) {
                for (let i = 0; list && i < list.length; ++i)
                    if (list[i] && list[i].objectName === "genericMessageDialog")
                        return list[i]
            }
            return null
        }

        function selectorDialog(f) {
            const dialog = TestSupport.findNamed(f.finder, "customCameraSelectorDialog")
            verify(dialog !== null)
            return dialog
        }

        // Colours as the views hold them, to eight bits a channel (a shade
        // worked out afresh carries more).
        function sameColor(a, b) {
            return String(Qt.tint(a, "transparent")) === String(Qt.tint(b, "transparent"))
        }

        function okButtonOf(dialog) {
            const ok = dialog.standardButton(Dialog.Ok)
            verify(ok !== null && ok.visible, "the dialog's OK")
            return ok
        }

        function camera(identity, extra) {
            const fields = { identity: identity, interface: "GigE 192.168.0." + identity.length }
            for (const key in extra)
                fields[key] = extra[key]
            return fields
        }

        // ---- The player edition ---------------------------------------------

        // The player loads no finder and offers no camera entries; its stack
        // is empty, never scans and takes every call without effect; the
        // views cannot write any of it.
        function test_thePlayerShowsNoFinderAndItsStackIsEmpty() {
            const backend = TestSupport.newBackend()
            const view = backend.windows.at(0).windowView
            const loader = findIn(view.mainMenu, "cameraFinderControlPanelAndPopupLoader")
            verify(!loader.active)
            compare(loader.width, 0)
            compare(loader.item, null)
            verify(!TestSupport.callNamed(view, "cameraFinderControlPanelAndPopup"))
            const menu = view.mainMenu.hamburgerIconAndPopup
            for (const name of ["camerasHeaderLabel", "scanForCamerasButton", "showCamerasFoundButton"])
                verify(!findIn(menu.hamburgerPopup.contentItem, name).visible, name + " hidden")

            for (const name of ["connectedCameras", "recentCameras", "availableCameras", "availableIRCameras",
                                "availableVisibleCameras"]) {
                verify(backend[name] !== null, name)
                compare(backend[name].size, 0, name)
            }
            verify(!backend.anyConnectedOrRecentCamerasAreDual)
            verify(!backend.firstScanOfSessionHasOccurred)
            const finder = backend.corvixModel.cameraFinder
            verify(finder !== null)
            verify(!finder.scanning)
            finder.scan()
            verify(!finder.scanning, "this build's stack does not scan")
            backend.updateConnectedCameraDurations()
            backend.connectToCamera(null)
            backend.connectToCamera(null, null)
            backend.removeAndForgetCameraOverview(null)
            backend.forgetAllDisconnectedCameras()
            backend.connectToCustomCamera(null, backend.windows.at(0))
            compare(backend.connectedCameras.size + backend.availableCameras.size, 0)
            // Read-only to the views.
            for (const write of [() => { backend.connectedCameras = null },
                                 () => { backend.firstScanOfSessionHasOccurred = true },
                                 () => { backend.corvixModel.cameraFinder = null },
                                 () => { finder.scanning = true }]) {
                let refused = false
                try {
                    write()
                } catch (e) {
                    refused = true
                }
                verify(refused, "a view's write is refused")
            }
            verify(!finder.scanning)
        }

        // ---- The tool bar -----------------------------------------------------

        // (connected cameras, listing open, workspace switch) -> the camera
        // glyph, its colour, the count and its colour.
        function test_detectedCamerasCell_data() {
            const dim = String(Qt.darker(ZyloColors.cameraBarForegroundColor, 1.3))
            return [
                { tag: "0 closed", n: 0, open: false, sw: false, glyph: "\uff93", glyphColor: dim, text: "0", textColor: dim },
                { tag: "0 open", n: 0, open: true, sw: false, glyph: "\uff93", glyphColor: blue, text: "0", textColor: blue },
                { tag: "2 closed", n: 2, open: false, sw: false, glyph: "\uff94", glyphColor: fg, text: "2", textColor: bg },
                { tag: "2 open", n: 2, open: true, sw: false, glyph: "\uff94", glyphColor: blue, text: "2", textColor: bg },
                { tag: "0 closed switching", n: 0, open: false, sw: true, glyph: "\uff93", glyphColor: dim, text: "--", textColor: dim },
                { tag: "0 open switching", n: 0, open: true, sw: true, glyph: "\uff93", glyphColor: blue, text: "--", textColor: blue },
                { tag: "2 closed switching", n: 2, open: false, sw: true, glyph: "\uff94", glyphColor: fg, text: "--", textColor: bg },
                { tag: "2 open switching", n: 2, open: true, sw: true, glyph: "\uff94", glyphColor: blue, text: "--", textColor: bg },
            ]
        }

        function test_detectedCamerasCell(data) {
            const f = newFinder()
            compare(f.finder.width, 80)
            compare(f.finder.height, 46)
            compare(part(f, "scanRectangle").width, 40)
            compare(part(f, "detectedCamerasRectangle").width, 40)
            for (let i = 0; i < data.n; ++i)
                f.stack.add(CameraStack.CONNECTED, camera("Cam " + i, { document: "connected" }))
            if (data.open)
                openListing(f)
            f.backend.workspace.switchInProgress = data.sw
            const glyph = part(f, "iconOfCamera")
            const count = part(f, "numberOfCamerasConnected")
            compare(glyph.text, data.glyph)
            verify(sameColor(glyph.color, data.glyphColor), "glyph colour " + glyph.color)
            compare(count.text, data.text)
            verify(sameColor(count.color, data.textColor), "count colour " + count.color)
            verify(count.z > glyph.z)
            compare(glyph.font.family, ZyloFonts.zyloCustom.name)
            compare(findIn(part(f, "showCameraListingPopupButton").background, "selectedIndicator").visible, data.open)
            // The switch also locks the whole finder.
            compare(f.loader.enabled, !data.sw)
            f.backend.workspace.switchInProgress = false
        }

        function test_tooltipsAndToggle() {
            const f = newFinder()
            f.stack.add(CameraStack.CONNECTED, camera("Cam 1", { document: "connected" }))
            for (let i = 0; i < 3; ++i)
                f.stack.addAvailable(camera("Free " + i, { visible: i === 0 }))
            const button = part(f, "showCameraListingPopupButton")
            compare(f.finder.totalCameras, 4)
            compare(button.ToolTip.text, "Cameras Connected vs. All Detected Cameras:  1 / 4")
            compare(part(f, "refreshScanButton").ToolTip.text, "Scan For Cameras")
            // Hovered: the tip shows only while the listing is closed.
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => button.hovered, 2000)
            tryVerify(() => button.ToolTip.visible, 3000, "the tip shows")
            mouseClick(button)
            tryVerify(() => f.popup.opened, 3000)
            tryVerify(() => !button.ToolTip.visible, 3000, "no tip over the open listing")
            // A click on the cell while open closes, a second opens again.
            mouseClick(button)
            tryVerify(() => !f.popup.visible, 3000)
            mouseClick(button)
            tryVerify(() => f.popup.opened, 3000)
            // It hangs below the bar at the cell's left edge.
            const at = f.popup.parent.mapToItem(f.view.contentItem, f.popup.x, f.popup.y)
            const cell = part(f, "detectedCamerasRectangle").mapToItem(f.view.contentItem, 0, 0)
            compare(f.popup.y, 46)
            compare(Math.round(at.x), Math.round(cell.x))
            compare(f.popup.height, 700)
            compare(f.popup.margins, 0)
        }

        // A scan that ends mid-pulse: both cells come to rest on the bar's
        // colour and the refresh glyph upright.
        function test_scanningStoppedMidPulse() {
            const f = newFinder()
            const scanCell = part(f, "scanRectangle")
            const countCell = part(f, "detectedCamerasRectangle")
            const glyph = part(f, "refreshScanButtonText")
            f.stack.setScanningForTest(true)
            tryVerify(() => !sameColor(scanCell.color, bg) && glyph.rotation > 20, 2000, "pulsing")
            verify(sameColor(scanCell.color, countCell.color), "the cells pulse together: " + scanCell.color
                   + " and " + countCell.color)
            f.stack.setScanningForTest(false)
            tryVerify(() => sameColor(scanCell.color, bg) && sameColor(countCell.color, bg)
                      && glyph.rotation % 360 === 0, 2500, "at rest")
            // At rest for good: while the animation clock runs on past the
            // length of a pulse's half, nothing of the pulse moves.
            const changes = [spy(scanCell, "colorChanged"), spy(countCell, "colorChanged"),
                             spy(glyph, "rotationChanged")]
            clockProbe.restart()
            tryVerify(() => !clockProbe.running, 10000, "the animation clock moved on")
            for (const changed of changes)
                compare(changed.count, 0, changed.signalName + " after the rest")
            verify(sameColor(scanCell.color, bg))
            compare(glyph.rotation % 360, 0)
            verify(f.backend.firstScanOfSessionHasOccurred, "the end of the first scan is noted")
        }

        // The scan cell opens the listing on its cover and scans; a second
        // scan while one runs is not started.
        function test_scanCellOpensTheCoverAndScansOnce() {
            const f = newFinder()
            const button = part(f, "refreshScanButton")
            mouseClick(button)
            tryVerify(() => f.popup.opened, 3000)
            compare(f.stack.scansStarted, 1)
            verify(part(f, "popupCoverRectangle").visible)
            verify(!part(f, "noCamerasPanel").visible)
            // Pressing the cell closes the listing (a press outside it), the
            // click opens it again; the scan asked for is ignored.
            mouseClick(button)
            tryVerify(() => f.popup.opened, 3000)
            compare(f.stack.scansStarted, 1)
            f.stack.finishScan([camera("Found", {})])
            verify(!part(f, "popupCoverRectangle").visible)
            verify(part(f, "filesPopupScrollableRectangle").visible)
            mouseClick(button)
            tryVerify(() => f.stack.scansStarted === 2, 3000)
        }

        // ---- The listing ------------------------------------------------------

        // The cameras known -> which sections show and how wide the listing is.
        function test_sectionsAndWidth_data() {
            return [
                { tag: "only recent", recent: [{}], sections: ["recentCamerasSection"], width: 670 },
                { tag: "a recent pair", recent: [{ pair: { identity: "V" } }], sections: ["recentCamerasSection"],
                  width: 900 },
                { tag: "a connected pair", connected: [{ pair: { identity: "V" }, document: "connected" }],
                  sections: ["connectedCamerasSection"], width: 900 },
                { tag: "all three", connected: [{ document: "connected" }], recent: [{}], available: [{}],
                  sections: ["connectedCamerasSection", "recentCamerasSection", "availableCamerasSection"], width: 670 },
                { tag: "one kind, pairing on", available: [{}], blix: true, sections: ["availableCamerasSection"],
                  width: 900 },
                { tag: "both kinds, pairing off", available: [{}, { visible: true }], sections: ["availableCamerasSection"],
                  width: 670 },
                { tag: "both kinds, pairing on", available: [{}, { visible: true }], blix: true,
                  sections: ["availableCamerasSection"], width: 900 },
            ]
        }

        function test_sectionsAndWidth(data) {
            const f = newFinder()
            let n = 0
            for (const fields of data.connected || [])
                f.stack.add(CameraStack.CONNECTED, camera("C" + ++n, fields))
            for (const fields of data.recent || [])
                f.stack.add(CameraStack.RECENT, camera("R" + ++n, fields))
            for (const fields of data.available || [])
                f.stack.addAvailable(camera("A" + ++n, fields))
            openListing(f)
            const blix = part(f, "useBlixSwitch")
            if (data.blix)
                mouseClick(blix)
            compare(blix.checked, !!data.blix)
            for (const name of ["connectedCamerasSection", "recentCamerasSection", "availableCamerasSection"])
                compare(sectionShown(f, name), data.sections.indexOf(name) >= 0, name)
            compare(f.popup.width, data.width)
            // Cards are the scroll view's width less 20; headers too.
            const scroll = part(f, "filesPopupScrollableRectangle")
            compare(scroll.width, data.width - 20)
            for (const card of findAll(f.popup.contentItem, "cameraDelegate"))
                compare(card.width, scroll.width - 20)
            if (data.tag === "only recent") {
                // The list, then a 12-pixel gap before the section ends.
                const section = part(f, "recentCamerasSection")
                const list = part(f, "recentCamerasSectionList")
                compare(section.height - (list.y + list.height), 12)
            }
            if (data.tag === "one kind, pairing on") {
                verify(!part(f, "connectWithBlixButton").enabled)
                verify(part(f, "blixVisibleCameraListEmptyMessage").visible)
                // Off again: 670 at once.
                mouseClick(blix)
                compare(f.popup.width, 670)
            }
        }

        // A scan hides the lists behind the cover, the footer stays with
        // cameras known; without cameras the empty panel shows instead.
        function test_coverFooterAndEmptyState_data() {
            return [
                { tag: "cameras, no scan", cameras: 2, scanning: false, footer: true, enabled: true, panel: false,
                  cover: false, lists: true },
                { tag: "cameras, scanning", cameras: 2, scanning: true, footer: true, enabled: false, panel: false,
                  cover: true, lists: false },
                { tag: "none, no scan", cameras: 0, scanning: false, footer: false, panel: true, cover: false,
                  lists: false },
                { tag: "none, scanning", cameras: 0, scanning: true, footer: false, panel: false, cover: true,
                  lists: false },
            ]
        }

        function test_coverFooterAndEmptyState(data) {
            const f = newFinder()
            for (let i = 0; i < data.cameras; ++i)
                f.stack.add(CameraStack.RECENT, camera("R" + i, {}))
            f.stack.setScanningForTest(data.scanning)
            openListing(f)
            compare(part(f, "separatorRectangle").visible, data.footer)
            compare(part(f, "footerRowLayout").visible, data.footer)
            compare(part(f, "noCamerasPanel").visible, data.panel)
            compare(part(f, "popupCoverRectangle").visible, data.cover)
            compare(part(f, "filesPopupScrollableRectangle").visible, data.lists)
            if (data.footer) {
                for (const name of ["forgetAllDisconnectedCamerasButton", "customSelectButton"]) {
                    compare(part(f, name).enabled, data.enabled, name)
                    compare(part(f, name).opacity, data.enabled ? 1 : 0.25, name)
                }
                // The scroll view ends 8 above the separator, which ends 8
                // above the footer at the bottom.
                const scroll = part(f, "filesPopupScrollableRectangle")
                const separator = part(f, "separatorRectangle")
                const footer = part(f, "footerRowLayout")
                compare(separator.y - (scroll.y + scroll.height), 8)
                compare(footer.y - (separator.y + separator.height), 8)
                compare(footer.y + footer.height, f.popup.contentItem.height)
                compare(footer.height, 32)
            }
            if (data.panel) {
                const scan = part(f, "outsideScanButton")
                compare(scan.text, "Scan For Cameras")
                verify(sameColor(scan.background.color, "#3B3B43"))
                compare(scan.background.radius, 6)
                // The panel's scan: the cover while it runs, the panel back
                // after a scan that found nothing.
                mouseClick(scan)
                tryVerify(() => part(f, "popupCoverRectangle").visible, 2000)
                verify(!part(f, "noCamerasPanel").visible)
                f.stack.finishScan([])
                verify(part(f, "noCamerasPanel").visible)
                verify(f.popup.opened, "the listing stays open")
            }
        }

        // Scrolled down and reopened: the top again; the durations are
        // refreshed once at the opening and the timer stops with the close.
        function test_reopenAtTheTopAndTheDurationTimer() {
            const f = newFinder()
            for (let i = 0; i < 8; ++i)
                f.stack.add(CameraStack.CONNECTED, camera("Cam " + i, { document: "connected" }))
            const before = f.stack.durationUpdates
            openListing(f)
            compare(f.stack.durationUpdates, before + 1, "a refresh at once, before the first second")
            const timer = TestSupport.findNamed(f.popup.contentItem, "connectedDurationTimer")
                          || f.popup.contentItem.data.find(o => o.interval === 1000)
            verify(timer.running)
            const bar = part(f, "filesPopupScrollableRectangle").ScrollBar.vertical
            bar.position = 0.5
            tryVerify(() => bar.position > 0.4, 2000)
            closeListing(f)
            verify(!timer.running)
            openListing(f)
            compare(bar.position, 0)
        }

        // Escape closes the listing; a press elsewhere in the window closes
        // it and reaches what lies below; a press inside does not.
        function test_closePolicy() {
            const f = newFinder()
            f.stack.add(CameraStack.RECENT, camera("R", {}))
            openListing(f)
            mouseClick(part(f, "recentCamerasSection"), 20, 16)
            // The press is delivered at once: a close it started would have
            // ended opened already (visible lasts through the fade).
            verify(f.popup.opened, "a press inside keeps it")
            ImageViewSupport.keyClick(f.view, Qt.Key_Escape)
            tryVerify(() => !f.popup.visible, 3000, "Escape closes it")
            openListing(f)
            const menu = f.view.mainMenu.hamburgerIconAndPopup
            mouseClick(findIn(menu, "hamburgerButton"))
            tryVerify(() => !f.popup.visible, 3000, "a press outside closes it")
            tryVerify(() => menu.hamburgerPopup.opened, 3000, "and reaches the menu button")
            menu.hamburgerPopup.close()
        }

        // ---- The camera card --------------------------------------------------

        // (canConnect, connected) -> stripes, rows and buttons.
        function test_cardStates_data() {
            return [
                { tag: "ready", canConnect: true, connected: false, blue: false, orange: false, uptime: false,
                  error: false, buttons: ["connectToCameraButton", "forgetCameraButton"] },
                { tag: "connected", canConnect: true, connected: true, blue: true, orange: false, uptime: true,
                  error: false, buttons: ["disconnectCameraButton"] },
                { tag: "error", canConnect: false, connected: false, blue: false, orange: true, uptime: false,
                  error: true, buttons: ["errorDetailsButton", "forgetCameraButton"] },
                { tag: "connected with error", canConnect: false, connected: true, blue: true, orange: true,
                  uptime: true, error: true, buttons: ["errorDetailsButton"] },
            ]
        }

        function test_cardStates(data) {
            const f = newFinder()
            const overview = f.stack.add(data.connected ? CameraStack.CONNECTED : CameraStack.RECENT,
                                         camera("Cam", { canConnect: data.canConnect, errorSummary: "Link down",
                                                         document: data.connected ? "connected" : undefined }))
            openListing(f)
            const card = cardOf(f, overview)
            const cell = inCard(card, "iconColumnLayout")
            compare(findIn(cell, "connectedStripe").visible, data.blue)
            compare(findIn(cell, "errorStripe").visible, data.orange)
            // The error stripe lies above the connected one.
            const stripes = findIn(cell, "connectedStripe").parent.children
            verify(Array.prototype.indexOf.call(stripes, findIn(cell, "errorStripe"))
                   > Array.prototype.indexOf.call(stripes, findIn(cell, "connectedStripe")))
            compare(inCard(card, "uptimeRowLayout").visible, data.uptime)
            compare(inCard(card, "errorSummaryText").visible, data.error)
            if (data.error) {
                compare(inCard(card, "errorSummaryText").text, "Link down")
                verify(sameColor(inCard(card, "errorSummaryText").color, orange))
            }
            const shown = ["connectToCameraButton", "disconnectCameraButton", "errorDetailsButton", "forgetCameraButton"]
                          .filter(name => inCard(card, name).visible)
            compare(shown, data.buttons)
            compare(inCard(card, "visibleIconColumnLayout").visible, false)
            compare(inCard(card, "kindLabel").text, "IR")
            // The shade of the picture cell.
            verify(sameColor(cell.shade, Qt.lighter(bg, data.connected ? 1.4 : 1.2)))
        }

        // (document, connected, pair) -> the connect button's text and width.
        function test_connectButtonText_data() {
            return [
                { tag: "single", document: undefined, pair: false, text: "Connect", minimum: 160 },
                { tag: "pair", document: undefined, pair: true, text: "Connect With BLIX", minimum: 200 },
                { tag: "single with a document", document: "disconnected", pair: false, text: "Retry", minimum: 160 },
                { tag: "pair with a document", document: "disconnected", pair: true, text: "Retry", minimum: 200 },
            ]
        }

        function test_connectButtonText(data) {
            const f = newFinder()
            const fields = camera("Cam", { document: data.document })
            if (data.pair)
                fields.pair = { identity: "Vis cam", interface: "USB" }
            const overview = f.stack.add(CameraStack.RECENT, fields)
            openListing(f)
            const card = cardOf(f, overview)
            const button = inCard(card, "connectToCameraButton")
            verify(button.visible)
            compare(button.text, data.text)
            verify(button.width >= data.minimum)
            compare(inCard(card, "visibleIconColumnLayout").visible, data.pair)
            compare(inCard(card, "cameraDelegateIdentityText").font.pixelSize, data.pair ? 18 : 24)
            if (data.pair) {
                compare(inCard(card, "cameraDelegateVisibleIdentityText").text, "Vis cam")
                compare(inCard(card, "visibleKindLabel").text, "Vis")
            }
            // One argument, the overview, also for a pair; then the listing goes.
            mouseClick(button)
            compare(f.stack.connectCalls.length, 1)
            verify(f.stack.connectCalls[0][0] === overview)
            compare(f.stack.connectCalls[0][1], null)
            tryVerify(() => !f.popup.visible, 3000)
        }

        // (h, min, s) -> the three texts and which are dimmed.
        function test_uptime_data() {
            return [
                { tag: "0 0 0", t: [0, 0, 0], texts: ["00 h", "00 min", "00 s"], lit: [false, false, false] },
                { tag: "0 5 3", t: [0, 5, 3], texts: ["00 h", "05 min", "03 s"], lit: [false, true, true] },
                { tag: "2 0 0", t: [2, 0, 0], texts: ["02 h", "00 min", "00 s"], lit: [true, true, true] },
                { tag: "123 7 59", t: [123, 7, 59], texts: ["123 h", "07 min", "59 s"], lit: [true, true, true] },
                { tag: "0 0 42", t: [0, 0, 42], texts: ["00 h", "00 min", "42 s"], lit: [false, false, true] },
                { tag: "negative", t: [-5, -1, 7], texts: ["00 h", "00 min", "07 s"], lit: [false, false, true] },
                { tag: "huge", t: [2147483647, 0, -2147483648], texts: ["2147483647 h", "00 min", "00 s"],
                  lit: [true, true, true] },
            ]
        }

        function test_uptime(data) {
            const f = newFinder()
            const overview = f.stack.add(CameraStack.CONNECTED, camera("Cam", { document: "connected" }))
            f.stack.setConnectedTime(overview, data.t[0], data.t[1], data.t[2])
            openListing(f)
            const card = cardOf(f, overview)
            const names = ["cameraDelegateUptimeHoursText", "cameraDelegateUptimeMinutesText",
                           "cameraDelegateUptimeSecondsText"]
            const dim = Qt.darker(fg, 2)
            for (let i = 0; i < 3; ++i) {
                const text = inCard(card, names[i])
                compare(text.text, data.texts[i], names[i])
                verify(sameColor(text.color, data.lit[i] ? fg : dim), names[i] + " " + text.color)
            }
            // The stack's refresh shows at once.
            f.stack.setConnectedTime(overview, 0, 0, 9)
            compare(inCard(card, "cameraDelegateUptimeSecondsText").text, "09 s")
        }

        // (wasRecent, connected, foundInScan, first scan over) -> the note.
        function test_missingNote_data() {
            return [
                { tag: "all four", recent: true, connected: false, found: false, scanned: true, shown: true },
                { tag: "not recent", recent: false, connected: false, found: false, scanned: true, shown: false },
                { tag: "connected", recent: true, connected: true, found: false, scanned: true, shown: false },
                { tag: "found", recent: true, connected: false, found: true, scanned: true, shown: false },
                { tag: "before the first scan", recent: true, connected: false, found: false, scanned: false,
                  shown: false },
            ]
        }

        function test_missingNote(data) {
            const f = newFinder()
            const overview = f.stack.add(CameraStack.RECENT, camera("Cam", {
                wasRecent: data.recent, foundInScan: data.found, document: data.connected ? "connected" : undefined }))
            if (data.scanned) {
                f.stack.setScanningForTest(true)
                f.stack.finishScan([])
            }
            compare(f.backend.firstScanOfSessionHasOccurred, data.scanned)
            openListing(f)
            const note = inCard(cardOf(f, overview), "foundOrNotText")
            compare(note.visible, data.shown)
            compare(note.text, "Missing In Last Scan")
        }

        // Error Details: the window's message dialog under the camera's
        // identity, plain text; without a description both empty. The
        // listing stays open.
        function test_errorDetails() {
            const f = newFinder()
            const hostile = "<b>Cam</b> <img src=\"http://example.invalid/x.png\">"
            const a = f.stack.add(CameraStack.RECENT, camera(hostile, {
                canConnect: false, errorSummary: "<i>Link</i> down", errorMessage: "<h1>No</h1> route" }))
            const b = f.stack.add(CameraStack.RECENT, { noInfo: true })
            openListing(f)
            const dialog = messageDialog(f)
            verify(dialog !== null)
            const cardA = cardOf(f, a)
            compare(inCard(cardA, "cameraDelegateIdentityText").text, hostile)
            compare(inCard(cardA, "cameraDelegateIdentityText").textFormat, Text.PlainText)
            compare(inCard(cardA, "errorSummaryText").textFormat, Text.PlainText)
            mouseClick(inCard(cardA, "errorDetailsButton"))
            tryVerify(() => dialog.opened, 3000)
            compare(dialog.title, hostile)
            compare(dialog.text, "<h1>No</h1> route")
            verify(f.popup.opened, "the listing stays open under the message")
            dialog.accept()
            tryVerify(() => !dialog.visible, 3000)
            // No description: an error card with empty texts.
            const cardB = cardOf(f, b)
            verify(inCard(cardB, "errorSummaryText").visible)
            compare(inCard(cardB, "errorSummaryText").text, "")
            compare(inCard(cardB, "cameraDelegateIdentityText").text, "")
            compare(inCard(cardB, "kindLabel").text, "IR")
            mouseClick(inCard(cardB, "errorDetailsButton"))
            tryVerify(() => dialog.opened, 3000)
            compare(dialog.title, "")
            compare(dialog.text, "")
            dialog.accept()
            tryVerify(() => !dialog.visible, 3000)
        }

        // Hovering a button brightens the texts and the picture's shade,
        // not the error line.
        function test_hoverFeedback() {
            const f = newFinder()
            const overview = f.stack.add(CameraStack.RECENT, camera("Cam", { canConnect: false, errorSummary: "E",
                                                                              wasRecent: true }))
            openListing(f)
            const card = cardOf(f, overview)
            const identity = inCard(card, "cameraDelegateIdentityText")
            const cell = inCard(card, "iconColumnLayout")
            verify(sameColor(identity.color, fg))
            verify(sameColor(cell.shade, Qt.lighter(bg, 1.2)))
            const button = inCard(card, "errorDetailsButton")
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => button.hovered, 2000)
            verify(sameColor(identity.color, Qt.lighter(fg, 1.2)))
            verify(sameColor(cell.shade, Qt.lighter(bg, 1.4)))
            verify(sameColor(inCard(card, "errorSummaryText").color, orange))
        }

        // The camera's picture: only from the resources, an image provider
        // or a local regular file, decoded at the card's size.
        function test_pictureSources() {
            const f = newFinder()
            const png = ImageViewSupport.writeStillPicture("camera-picture", 400, 300)
            const fifo = TestSupport.makeFifo("camera-picture-fifo")
            verify(png !== "" && fifo !== "")
            const rows = [["qrc:/images/Corvix_64x64.png", true], ["image://palettes/Iron", true],
                          [png, true], [fifo, false], ["http://example.invalid/cam.png", false],
                          [png + ".missing", false], ["ftp://example.invalid/cam.png", false]]
            const overviews = rows.map((row, i) => f.stack.add(CameraStack.RECENT, camera("Cam " + i, { icon: row[0] })))
            openListing(f)
            for (let i = 0; i < rows.length; ++i) {
                const picture = inCard(cardOf(f, overviews[i]), "cameraPicture")
                compare(String(picture.source), rows[i][1] ? rows[i][0] : "", rows[i][0])
                verify(picture.asynchronous)
                compare(picture.sourceSize.width, 100)
                compare(picture.sourceSize.height, 100)
            }
            tryCompare(inCard(cardOf(f, overviews[2]), "cameraPicture"), "status", Image.Ready, 5000)
        }

        // Forget: disabled at once, faded and shrunk over 250 ms, then one
        // call; the listing stays open.
        function test_forget() {
            const f = newFinder()
            const a = f.stack.add(CameraStack.RECENT, camera("A", {}))
            const b = f.stack.add(CameraStack.RECENT, camera("B", {}))
            openListing(f)
            const card = cardOf(f, a)
            const forget = inCard(card, "forgetCameraButton")
            mouseClick(forget)
            verify(!card.enabled)
            verify(!inCard(card, "connectToCameraButton").enabled, "no button of the card reacts")
            compare(f.stack.forgetCalls.length, 0, "not before the card has gone")
            tryVerify(() => f.stack.forgetCalls.length === 1, 3000)
            verify(f.stack.forgetCalls[0] === a)
            tryVerify(() => cardsOf(f, a).length === 0, 3000, "the card goes with its camera")
            verify(f.popup.opened, "the listing stays open")
            compare(f.backend.recentCameras.size, 1)
            // A scan disables Forget.
            f.stack.setScanningForTest(true)
            verify(!inCard(cardOf(f, b), "forgetCameraButton").enabled)
            f.stack.setScanningForTest(false)
            verify(inCard(cardOf(f, b), "forgetCameraButton").enabled)
        }

        // The stack drops the camera while its card fades: the camera is
        // still forgotten, once.
        function test_forgetRacingRemoval() {
            const f = newFinder()
            const a = f.stack.add(CameraStack.RECENT, camera("A", {}))
            const b = f.stack.add(CameraStack.RECENT, camera("B", {}))
            openListing(f)
            mouseClick(inCard(cardOf(f, a), "forgetCameraButton"))
            f.stack.removeAt(CameraStack.RECENT, 0)
            tryVerify(() => cardsOf(f, a).length === 0, 3000)
            tryVerify(() => f.stack.forgetCalls.length === 1, 3000, "forgotten from the card's end")
            verify(f.stack.forgetCalls[0] === a)
            // A later forget runs its whole course: by then the first one's
            // animation would have ended too.
            mouseClick(inCard(cardOf(f, b), "forgetCameraButton"))
            tryVerify(() => f.stack.forgetCalls.length === 2, 3000)
            verify(f.stack.forgetCalls[1] === b)
        }

        // Disconnect: the overview marked first, then one close request for
        // its document; the listing closes without waiting.
        function test_disconnectOrder() {
            const f = newFinder()
            const module = ImageViewSupport.addCameraView(f.backend, true, false, "Live cam")
            verify(module !== null)
            const frame = module.frame
            const overview = f.stack.add(CameraStack.CONNECTED, camera("Live cam", {}))
            f.stack.setDocument(overview, module.documentModel)
            const seen = []
            const onClose = m => seen.push([m, overview.wasRecent, overview.foundInScan])
            frame.requestCloseModule.connect(onClose)
            openListing(f)
            const card = cardOf(f, overview)
            verify(card.isConnected)
            mouseClick(inCard(card, "disconnectCameraButton"))
            frame.requestCloseModule.disconnect(onClose)
            compare(seen.length, 1)
            verify(seen[0][0] === module)
            verify(seen[0][1] && seen[0][2], "marked before the close was asked for")
            tryVerify(() => !f.popup.visible, 3000)
        }

        // ---- The pairing lists and their cards -------------------------------

        function pairing(f, ir, visible) {
            const made = { ir: [], visible: [] }
            for (let i = 0; i < ir; ++i)
                made.ir.push(f.stack.addAvailable(camera("IR " + i, { visible: false })))
            for (let i = 0; i < visible; ++i)
                made.visible.push(f.stack.addAvailable(camera("Vis " + i, { visible: true })))
            openListing(f)
            const blix = part(f, "useBlixSwitch")
            if (!blix.checked)
                mouseClick(blix)
            made.irList = part(f, "blixIRCameraList")
            made.visibleList = part(f, "blixVisibleCameraList")
            return made
        }

        // (overview kind, description kind, picture) -> the cell's side, the
        // texts' alignment and the kind label.
        function test_pairCardSide_data() {
            const png = "image://palettes/Iron"
            return [
                { tag: "infrared", visible: false, infoVisible: false, icon: png, right: false, label: "IR" },
                { tag: "visible", visible: true, infoVisible: true, icon: png, right: true, label: "Vis" },
                { tag: "infrared entry, visible description", visible: false, infoVisible: true, icon: png,
                  right: false, label: "Vis" },
                { tag: "no picture", visible: true, infoVisible: true, icon: "", right: true, label: "" },
            ]
        }

        function test_pairCardSide(data) {
            const f = newFinder()
            const overview = f.stack.addAvailable(camera("Cam", { visible: data.visible, infoVisible: data.infoVisible,
                                                                   icon: data.icon, canConnect: false,
                                                                   errorSummary: "E" }))
            openListing(f)
            mouseClick(part(f, "useBlixSwitch"))
            const card = cardOf(f, overview, "blixCameraDelegate")
            verify(card.ownList === (data.visible ? part(f, "blixVisibleCameraList") : part(f, "blixIRCameraList")))
            compare(card.height, 110)
            const left = inCard(card, "iconColumnLayout")
            const right = inCard(card, "rightIconColumnLayout")
            compare(left.visible, !data.right)
            compare(right.visible, data.right)
            const cell = data.right ? right : left
            const stripe = findIn(cell, "errorStripe")
            verify(stripe.visible)
            compare(stripe.x, data.right ? cell.width - 8 : 0)
            const align = data.right ? Text.AlignRight : Text.AlignLeft
            compare(inCard(card, "blixCameraDelegateIdentityText").horizontalAlignment, align)
            compare(inCard(card, "blixCameraDelegateInterfaceText").horizontalAlignment, align)
            compare(inCard(card, "blixCameraDelegateIdentityText").font.pixelSize, 18)
            const label = findIn(cell, "kindLabel")
            compare(label.visible, data.label !== "")
            if (data.label !== "")
                compare(label.text, data.label)
            compare(findIn(cell, "cameraGlyph").visible, data.icon === "")
            // Error Details stands before Forget, which always shows.
            const details = inCard(card, "errorDetailsButton")
            const forget = inCard(card, "forgetCameraButton")
            verify(details.visible && forget.visible)
            verify(details.mapToItem(card, 0, 0).x < forget.mapToItem(card, 0, 0).x)
        }

        // Heights by card count; the choice outline; a click chooses, only in
        // the card's own list; button clicks do not.
        function test_pairListsChoiceAndOutline() {
            const f = newFinder()
            const made = pairing(f, 3, 1)
            compare(made.irList.height, 381)
            compare(made.visibleList.height, 155)
            compare(made.irList.width, made.visibleList.width)
            compare(made.irList.currentIndex, 0, "the first camera is chosen")
            compare(made.visibleList.currentIndex, 0)
            const cards = made.ir.map(o => cardOf(f, o, "blixCameraDelegate"))
            verify(sameColor(cards[0].border.color, blue))
            verify(sameColor(cards[1].border.color, "transparent"))
            compare(cards[0].border.width, 3)
            // The visible list's index 0 does not outline the second
            // infrared card when the infrared choice moves there.
            mouseClick(inCard(cards[1], "blixCameraDelegateIdentityText"))
            compare(made.irList.currentIndex, 1)
            compare(made.visibleList.currentIndex, 0)
            verify(sameColor(cards[1].border.color, blue))
            verify(!sameColor(cards[0].border.color, blue))
            // Hovered, not chosen: the light outline and the dark fill.
            mouseMove(cards[2], 300, 10)
            tryVerify(() => sameColor(cards[2].border.color, Qt.lighter(fg, 1.2)), 2000)
            verify(sameColor(cards[2].color, "#0c0c0c"))
            // Forget on a card that is not chosen leaves the choice.
            mouseClick(inCard(cards[2], "forgetCameraButton"))
            compare(made.irList.currentIndex, 1)
            tryVerify(() => f.stack.forgetCalls.length === 1, 3000)
            tryCompare(made.irList, "height", 45 + 2 * 110 + 3, 3000)
            // Off and on: the same choice.
            mouseClick(part(f, "useBlixSwitch"))
            verify(!part(f, "blixDualListsRowLayout").visible)
            mouseClick(part(f, "useBlixSwitch"))
            compare(made.irList.currentIndex, 1)
        }

        // The choice follows its camera through inserts and removals before
        // and at it; an emptied list has none until a camera comes.
        function test_pairChoiceFollowsRowChanges() {
            const f = newFinder()
            const made = pairing(f, 3, 1)
            const list = made.irList
            mouseClick(inCard(cardOf(f, made.ir[1], "blixCameraDelegate"), "blixCameraDelegateIdentityText"))
            compare(list.currentIndex, 1)
            const chosen = made.ir[1]
            // An insert before it.
            f.stack.add(CameraStack.AVAILABLE_IR, camera("IR new", {}), 0)
            tryCompare(list, "currentIndex", 2)
            verify(f.backend.availableIRCameras.at(list.currentIndex) === chosen)
            // A removal before it.
            f.stack.removeAt(CameraStack.AVAILABLE_IR, 0)
            tryCompare(list, "currentIndex", 1)
            verify(f.backend.availableIRCameras.at(list.currentIndex) === chosen)
            // An insert after it changes nothing.
            f.stack.add(CameraStack.AVAILABLE_IR, camera("IR end", {}))
            compare(list.currentIndex, 1)
            // The chosen one removed: another camera, in the list.
            f.stack.removeAt(CameraStack.AVAILABLE_IR, 1)
            tryVerify(() => list.currentIndex >= 0 && list.currentIndex < f.backend.availableIRCameras.size, 2000)
            // All gone: none; the next one chosen.
            while (f.backend.availableIRCameras.size > 0)
                f.stack.removeAt(CameraStack.AVAILABLE_IR, 0)
            tryCompare(list, "currentIndex", -1)
            tryVerify(() => part(f, "blixIRCameraListEmptyMessage").visible, 2000, "the empty list says so")
            compare(list.height, 45)
            verify(!part(f, "connectWithBlixButton").enabled)
            f.stack.add(CameraStack.AVAILABLE_IR, camera("IR back", {}))
            tryCompare(list, "currentIndex", 0)
            verify(!part(f, "blixIRCameraListEmptyMessage").visible)
        }

        // The enable order of "Connect with BLIX" and its call, infrared
        // first.
        function test_connectWithBlix_data() {
            return [
                { tag: "both can connect", ir: [true], visible: [true], enabled: true },
                { tag: "no visible camera", ir: [true], visible: [], enabled: false },
                { tag: "no infrared camera", ir: [], visible: [true], enabled: false },
                { tag: "the infrared cannot", ir: [false], visible: [true], enabled: false },
                { tag: "the visible cannot", ir: [true], visible: [false], enabled: false },
                { tag: "second of each", ir: [false, true], visible: [false, true], pick: [1, 1], enabled: true },
            ]
        }

        function test_connectWithBlix(data) {
            const f = newFinder()
            const ir = data.ir.map((can, i) => f.stack.addAvailable(camera("IR " + i, { canConnect: can })))
            const visible = data.visible.map((can, i) => f.stack.addAvailable(camera("Vis " + i, { visible: true,
                                                                                                 canConnect: can })))
            openListing(f)
            mouseClick(part(f, "useBlixSwitch"))
            if (data.pick) {
                mouseClick(inCard(cardOf(f, ir[data.pick[0]], "blixCameraDelegate"), "blixCameraDelegateIdentityText"))
                mouseClick(inCard(cardOf(f, visible[data.pick[1]], "blixCameraDelegate"),
                                  "blixCameraDelegateIdentityText"))
            }
            const button = part(f, "connectWithBlixButton")
            compare(button.text, "Connect with BLIX")
            tryCompare(button, "enabled", data.enabled, 2000)
            if (!data.enabled)
                return
            mouseClick(button)
            compare(f.stack.connectCalls.length, 1)
            const pick = data.pick || [0, 0]
            verify(f.stack.connectCalls[0][0] === ir[pick[0]], "the infrared camera first")
            verify(f.stack.connectCalls[0][1] === visible[pick[1]])
            tryVerify(() => !f.popup.visible, 3000)
        }

        // ---- The footer and the custom selector --------------------------------

        function test_forgetAllAndCustomSelect() {
            const f = newFinder()
            f.stack.add(CameraStack.RECENT, camera("R", {}))
            f.stack.addAvailable(camera("A", {}))
            openListing(f)
            mouseClick(part(f, "forgetAllDisconnectedCamerasButton"))
            compare(f.stack.forgetAllCalls, 1)
            // Nothing left: the panel in the open listing.
            tryVerify(() => part(f, "noCamerasPanel").visible, 3000)
            verify(f.popup.opened, "the listing stays open")
            verify(!part(f, "footerRowLayout").visible)
            const dialog = selectorDialog(f)
            // The panel's Custom Select: the dialog opens, the listing goes;
            // Cancel: no call, the listing stays closed.
            mouseClick(part(f, "outsideCustomSelectButton"))
            tryVerify(() => dialog.opened && !f.popup.visible, 3000)
            compare(dialog.parent, f.finder.Overlay.overlay)
            dialog.reject()
            tryVerify(() => !dialog.visible, 3000)
            compare(f.stack.customCalls.length, 0)
            verify(!f.popup.visible)
            // The footer's, then OK: exactly one call with the window's model.
            f.stack.add(CameraStack.RECENT, camera("R2", {}))
            openListing(f)
            mouseClick(part(f, "customSelectButton"))
            tryVerify(() => dialog.opened && !f.popup.visible, 3000)
            mouseClick(okButtonOf(dialog))
            tryVerify(() => !dialog.visible, 3000)
            compare(f.stack.customCalls.length, 1)
            verify(f.stack.customCalls[0][0] === dialog.cameraSelector.cameraInfo)
            verify(f.stack.customCalls[0][1] === f.backend.windows.at(0))
        }

        // ---- The user's road --------------------------------------------------

        function test_theUsersPathThroughTheWindow() {
            const backend = TestSupport.newBackend()
            const view = backend.windows.at(0).windowView
            view.width = 1400
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            Flows.openRecording(testCase, ImageViewSupport, backend, "finder-road", 3, 64, 48)
            // The player: no finder, nothing in its place, no menu entries.
            const loader = findIn(view.mainMenu, "cameraFinderControlPanelAndPopupLoader")
            compare(loader.width, 0)
            verify(!TestSupport.callNamed(view, "cameraFinderControlPanelAndPopup"))
            const menu = view.mainMenu.hamburgerIconAndPopup
            mouseClick(findIn(menu, "hamburgerButton"))
            tryVerify(() => menu.hamburgerPopup.opened, 3000)
            verify(!findIn(menu.hamburgerPopup.contentItem, "scanForCamerasButton").visible)
            verify(!findIn(menu.hamburgerPopup.contentItem, "showCamerasFoundButton").visible)
            ImageViewSupport.keyClick(view, Qt.Key_Escape)
            tryVerify(() => !menu.hamburgerPopup.visible, 3000)

            // Switched on: the stand-in stack and the loader.
            const stack = ImageViewSupport.installCameraStack(backend)
            loader.active = true
            tryVerify(() => loader.item !== null, 5000)
            tryCompare(loader, "width", 80, 3000)
            const f = { backend: backend, view: view, stack: stack, finder: loader.item,
                        popup: TestSupport.findNamed(loader.item, "cameraListingPopup") }
            // The scan cell: the listing on its cover while the stack scans.
            mouseClick(part(f, "refreshScanButton"))
            tryVerify(() => f.popup.opened, 3000)
            compare(stack.scansStarted, 1)
            verify(part(f, "popupCoverRectangle").visible)
            stack.finishScan([camera("IR A", {}), camera("Vis V1", { visible: true }),
                              camera("Vis V2", { visible: true })])
            verify(!part(f, "popupCoverRectangle").visible)
            const a = backend.availableCameras.at(0)
            tryVerify(() => cardsOf(f, a).length === 1 && cardsOf(f, a)[0].visible, 3000, "three cards")
            compare(findAll(part(f, "availableCamerasSectionList"), "cameraDelegate").length, 3)
            // A card's Connect.
            mouseClick(inCard(cardOf(f, a), "connectToCameraButton"))
            compare(stack.connectCalls.length, 1)
            verify(stack.connectCalls[0][0] === a)
            tryVerify(() => !f.popup.visible, 3000)
            // Reopened through the count's cell, pairing on, the second
            // visible camera clicked, then connected as a pair.
            mouseClick(part(f, "showCameraListingPopupButton"))
            tryVerify(() => f.popup.opened, 3000)
            mouseClick(part(f, "useBlixSwitch"))
            compare(f.popup.width, 900)
            const v2 = backend.availableVisibleCameras.at(1)
            mouseClick(inCard(cardOf(f, v2, "blixCameraDelegate"), "blixCameraDelegateIdentityText"))
            compare(part(f, "blixVisibleCameraList").currentIndex, 1)
            mouseClick(part(f, "connectWithBlixButton"))
            compare(stack.connectCalls.length, 2)
            verify(stack.connectCalls[1][0] === a && stack.connectCalls[1][1] === v2)
            tryVerify(() => !f.popup.visible, 3000)
            // Forget: the card fades and goes.
            mouseClick(part(f, "showCameraListingPopupButton"))
            tryVerify(() => f.popup.opened, 3000)
            const v1 = backend.availableVisibleCameras.at(0)
            const card = cardOf(f, v1, "blixCameraDelegate")
            mouseClick(inCard(card, "forgetCameraButton"))
            tryVerify(() => card.opacity < 1 && card.opacity > 0, 2000, "fading")
            tryVerify(() => stack.forgetCalls.length === 1, 3000)
            tryVerify(() => cardsOf(f, v1, "blixCameraDelegate").length === 0, 3000)
            ImageViewSupport.keyClick(view, Qt.Key_Escape)
            tryVerify(() => !f.popup.visible, 3000)
            // What the hidden menu entry calls.
            TestSupport.callNamed(TestSupport.callNamed(view, "cameraFinderControlPanelAndPopup"),
                                  "openCameraListingFromOutsideControl")
            tryVerify(() => f.popup.opened, 3000)
            // Custom Select, accepted.
            mouseClick(part(f, "customSelectButton"))
            const dialog = selectorDialog(f)
            tryVerify(() => dialog.opened && !f.popup.visible, 3000)
            mouseClick(okButtonOf(dialog))
            tryVerify(() => !dialog.visible, 3000)
            compare(stack.customCalls.length, 1)
            verify(stack.customCalls[0][1] === backend.windows.at(0))
        }
    }
}
