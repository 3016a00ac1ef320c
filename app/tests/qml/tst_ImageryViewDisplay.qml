import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// How an image view shows its recording, in the application window of a
// real root object on recordings the project's writers made: the view
// configuration popup and its help, the zoom popup (typing, steps, fit and
// every way it closes), and the record information dialog of a stand-in
// camera document.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // A view configuration over a configuration of the test's own.
    Component {
        id: configComponent
        QtObject {
            property bool minimapVisible: true
            property bool sidebarHistogramVisible: true
            property bool levelAndSpanHistogramVisible: true
            property bool levelAndSpanColorBarVisible: true
            property bool filePlayerControlsVisible: true
            property bool loopPlayback: true
        }
    }
    Component {
        id: viewConfigComponent
        ViewConfigPopup {}
    }

    // The zoom popup over a document and a view of the test's own: the
    // view follows the document's zoom at once, limits a set zoom to 0.1 to
    // 10 and fits at `fitZoom`.
    Component {
        id: zoomDocumentComponent
        QtObject {
            property real imageViewZoom: 1.0
        }
    }
    Component {
        id: zoomViewComponent
        QtObject {
            property var doc: null
            property real fitZoom: 0.4567
            readonly property real actualZoom: doc.imageViewZoom === 0 ? fitZoom
                                                                       : Math.min(10, Math.max(0.1, doc.imageViewZoom))
        }
    }
    Component {
        id: zoomPopupComponent
        ZoomActionsPopup {}
    }

    TestCase {
        id: testCase
        name: "ImageryViewDisplay"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(ViewConfigPopup|ZoomActionsPopup|ImageryViewConfigHelpDialog|HelpDialogFrame|HelpTopic|HelpParagraph|ImageryViewRecordInfoPopup|RecordInfoModuleItem)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // A key to the test's own window, where the popups made here live
        // (the focus window is the root object's).
        function key(code) {
            ImageViewSupport.keyClick(root.Window.window, code)
        }
        function keyFor(c) {
            const codes = { "+": Qt.Key_Plus, "-": Qt.Key_Minus, ",": Qt.Key_Comma, ".": Qt.Key_Period, " ": Qt.Key_Space }
            if (c in codes)
                return codes[c]
            if (c >= "0" && c <= "9")
                return Qt.Key_0 + (c.charCodeAt(0) - 48)
            return Qt.Key_A + (c.toLowerCase().charCodeAt(0) - 97)
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function openStopped(name, frames, width, height) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, frames, width, height)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            return module
        }

        function windowView() {
            return backend.windows.at(0).windowView
        }

        function part(popup, name) {
            return findChild(popup.contentItem, name)
        }

        // The button makes the popup the first time it opens it.
        function openConfig(module) {
            mouseClick(findChild(module.view, "viewOptionsButton"))
            const popup = findChild(module.view, "viewConfigPopup")
            verify(popup !== null, "the button makes the configuration")
            tryVerify(() => popup.opened, 2000, "the configuration opens")
            return popup
        }

        function closeAndWait(popup) {
            if (popup.visible)
                popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        // Whether `after` is `before` mirrored about the middle of the
        // picture's item, sampled over its middle, a pixel of rounding
        // allowed.
        function mirrored(before, after, width, height, horizontal) {
            let matches = 0
            let samples = 0
            for (let y = Math.floor(height / 4); y < height * 3 / 4; y += 8) {
                for (let x = Math.floor(width / 4); x < width * 3 / 4; x += 8) {
                    const mx = horizontal ? width - 1 - x : x
                    const my = horizontal ? y : height - 1 - y
                    const want = after.pixel(x, y)
                    let found = false
                    for (let d = -1; d <= 1 && !found; ++d) {
                        const got = before.pixel(horizontal ? mx + d : mx, horizontal ? my : my + d)
                        found = Math.abs(got.r - want.r) < 0.04 && Math.abs(got.g - want.g) < 0.04
                                && Math.abs(got.b - want.b) < 0.04
                    }
                    samples += 1
                    if (found)
                        matches += 1
                }
            }
            if (matches < samples * 0.95)
                console.log("mirrored: " + matches + " of " + samples + " in " + width + " x " + height)
            return matches >= samples * 0.95
        }

        // ---- view configuration --------------------------------------------

        // Reached from the view options button: a flip mirrors the picture,
        // a turn swaps its sides, the minimap switch hides the minimap.
        function test_viewConfigFlipsTurnsAndHidesInTheWindow() {
            const module = openStopped("configflip", 4, 64, 48)
            const document = module.documentModel
            const image = findChild(module.view, "imageryView")
            wait(200)
            const upright = grabImage(image)
            let popup = openConfig(module)
            verify(!backend.fileDropAreaVisible, "the drop area is hidden while it shows")
            // The popup lies over the picture: closed before each look.
            mouseClick(part(popup, "flipHorizontallySwitch"))
            verify(document.imageViewHFlip)
            closeAndWait(popup)
            verify(backend.fileDropAreaVisible)
            wait(300)
            tryVerify(() => mirrored(upright, grabImage(image), image.width, image.height, true), 6000,
                      "the picture is mirrored left to right")
            popup = openConfig(module)
            mouseClick(part(popup, "flipHorizontallySwitch"))
            verify(!document.imageViewHFlip)
            mouseClick(part(popup, "flipVerticallySwitch"))
            verify(document.imageViewVFlip)
            closeAndWait(popup)
            tryVerify(() => image.vFlip, 2000)
            tryVerify(() => !grabImage(image).equals(upright), 3000, "the picture turned over")
            popup = openConfig(module)
            // A flip changed elsewhere: the switch follows, and a toggle
            // turns the document's flag over, whatever the switch showed.
            document.imageViewVFlip = false
            verify(!part(popup, "flipVerticallySwitch").checked)
            document.imageViewHFlip = true
            verify(part(popup, "flipHorizontallySwitch").checked)
            mouseClick(part(popup, "flipHorizontallySwitch"))
            verify(!document.imageViewHFlip)

            mouseClick(part(popup, "rotation90Button"))
            compare(document.imageViewAngle, -90)
            tryVerify(() => image.adjustedImageSize.width === 48 && image.adjustedImageSize.height === 64)
            mouseClick(part(popup, "rotation0Button"))
            tryVerify(() => image.adjustedImageSize.width === 64 && image.adjustedImageSize.height === 48)

            const minimap = findChild(module.view, "minimap")
            verify(minimap.visible)
            mouseClick(part(popup, "minimapSwitch"))
            verify(!module.viewConfigModel.minimapVisible)
            tryVerify(() => !minimap.visible, 2000, "the minimap is gone")
            verify(!part(popup, "minimapHiddenIcon").visible, "switched off: no warning sign")
            tryCompare(part(popup, "minimapSwitch"), "width", 339)
            mouseClick(part(popup, "minimapSwitch"))
            tryVerify(() => minimap.visible)
            tryCompare(part(popup, "minimapSwitch"), "width", 374)

            // The palette bars follow the level-and-span histogram.
            const bars = part(popup, "levelAndSpanColorBarSwitch")
            verify(bars.enabled && bars.checked)
            mouseClick(part(popup, "levelAndSpanHistogramSwitch"))
            verify(!module.viewConfigModel.levelAndSpanHistogramVisible)
            verify(!bars.enabled)
            verify(bars.checked, "disabled, it keeps its state")
            mouseClick(part(popup, "levelAndSpanHistogramSwitch"))
            verify(bars.enabled && bars.checked)

            ImageViewSupport.keyClick(windowView(), Qt.Key_Escape)
            tryVerify(() => !popup.visible, 2000, "Escape closes it")
            verify(backend.fileDropAreaVisible)
        }

        // Loop playback: the configuration first, then the file player; the
        // playback switches only for a recording of several frames.
        function test_viewConfigLoopAndPlaybackSwitches() {
            const module = openStopped("configloop", 4, 32, 24)
            const config = module.viewConfigModel
            const player = module.documentModel.filePlayer
            player.loopPlayback = config.loopPlayback
            const popup = openConfig(module)
            const loop = part(popup, "loopPlaybackSwitch")
            verify(loop.visible)
            verify(part(popup, "filePlayerControlsSwitch").visible)
            const order = []
            const onConfig = () => order.push("config")
            const onPlayer = () => order.push("player")
            config.loopPlaybackChanged.connect(onConfig)
            player.loopPlaybackChanged.connect(onPlayer)
            const before = config.loopPlayback
            mouseClick(loop)
            config.loopPlaybackChanged.disconnect(onConfig)
            player.loopPlaybackChanged.disconnect(onPlayer)
            compare(order, ["config", "player"])
            compare(config.loopPlayback, !before)
            compare(player.loopPlayback, !before)
            mouseClick(part(popup, "filePlayerControlsSwitch"))
            verify(!config.filePlayerControlsVisible)
            tryVerify(() => !findChild(module.view, "scrubBar").visible, 2000, "the playback bar is gone")
            mouseClick(part(popup, "filePlayerControlsSwitch"))
            verify(config.filePlayerControlsVisible)
            closeAndWait(popup)

            // One frame: neither playback switch.
            const single = openStopped("configsingle", 1, 32, 24)
            const singlePopup = findChild(single.view, "viewConfigPopup")
            verify(!part(singlePopup, "loopPlaybackSwitch").visible)
            verify(!part(singlePopup, "filePlayerControlsSwitch").visible)
        }

        // The two switches that share a row with a warning sign narrow on
        // "hidden" alone; the sign needs "hidden" and "on".
        function test_viewConfigWidthsAndWarnings_data() {
            return [
                { tag: "shown, on", hidden: false, on: true, width: 374, icon: false },
                { tag: "shown, off", hidden: false, on: false, width: 374, icon: false },
                { tag: "hidden, off", hidden: true, on: false, width: 339, icon: false },
                { tag: "hidden, on", hidden: true, on: true, width: 339, icon: true },
            ]
        }
        function test_viewConfigWidthsAndWarnings(data) {
            const module = openStopped("configwidths", 2, 32, 24)
            const config = createTemporaryObject(configComponent, testCase,
                                                 { minimapVisible: data.on, levelAndSpanHistogramVisible: data.on })
            const popup = createTemporaryObject(viewConfigComponent, root, {
                backend: backend, documentModel: module.documentModel, viewConfigModel: config,
                helpDialog: null, minimapIsHidden: data.hidden, levelAndSpanHistogramIsHidden: data.hidden })
            popup.open()
            tryVerify(() => popup.opened)
            compare(popup.switchTextWidth, 374)
            for (const name of ["minimap", "levelAndSpanHistogram"]) {
                compare(part(popup, name + "Switch").width, data.width, name)
                compare(part(popup, name + "HiddenIcon").visible, data.icon, name)
                compare(part(popup, name + "HiddenIcon").tooltipText, popup.featureIsHiddenTxText)
            }
            compare(part(popup, "flipVerticallySwitch").width, 374)
            compare(part(popup, "levelAndSpanColorBarSwitch").x, 25)
            compare(part(popup, "levelAndSpanColorBarSwitch").enabled, data.on)
            compare(findChild(popup, "viewConfigPopupBackground").border.color,
                    Qt.lighter(ZyloColors.cameraBarBackgroundColor))
            // The document gone: the controls read nothing and throw nothing.
            popup.documentModel = null
            verify(!part(popup, "loopPlaybackSwitch").visible)
            verify(!part(popup, "flipVerticallySwitch").checked)
            popup.close()
        }

        // Help: the popup closes (the drop area back) before the help opens;
        // topics open and close on their own and stay as they were.
        function test_helpClosesThePopupThenOpensWithItsTopics() {
            const module = openStopped("confighelp", 2, 32, 24)
            const popup = openConfig(module)
            const help = findChild(module.view, "viewConfigHelpDialog")
            const seen = []
            const onShow = () => seen.push({ drop: backend.fileDropAreaVisible, popupClosing: !popup.opened })
            help.aboutToShow.connect(onShow)
            mouseClick(part(popup, "viewConfigHelpButton"))
            help.aboutToShow.disconnect(onShow)
            compare(seen.length, 1)
            verify(seen[0].drop, "the drop area is back before the help opens")
            verify(seen[0].popupClosing)
            tryVerify(() => help.opened && !popup.visible, 3000)
            compare(help.width, 600)
            compare(help.height, 700)
            compare(help.scrollViewWidth, 584)
            compare(help.gutterizedWidth, 518)
            verify(help.modal)
            const names = ["rotationSwitchButton", "flipSwitchButton", "minimapSwitchButton", "sideColorBarSwitchButton",
                           "lshSwitchButton", "subLshSwitchButton", "playbackSwitchButton", "loopSwitchButton"]
            const topics = names.map(name => findChild(help.contentItem, name))
            for (const topic of topics)
                verify(topic && !topic.expanded && !findChild(topic, topic.objectName + "Body").visible, "collapsed")
            compare(topics[2].title, "Show Mini Map")
            compare(findChild(topics[2], "minimapSwitchButtonParagraph").text,
                    "This switch toggles the visibility of the minature map in the top left of the module.")
            // Collapsed, the next header follows 4 below.
            const third = topics[3].mapToItem(topics[2], 0, 0)
            compare(third.y, 50 + 4)
            mouseClick(findChild(topics[2], "minimapSwitchButtonHeader"))
            verify(topics[2].expanded)
            tryVerify(() => findChild(topics[2], "minimapSwitchButtonBody").visible)
            tryVerify(() => topics[3].mapToItem(topics[2], 0, 0).y > 54, 2000, "the paragraph takes room")
            mouseClick(findChild(help.footer, "helpCloseButton"))
            tryVerify(() => !help.visible, 2000)
            help.open()
            tryVerify(() => help.opened)
            verify(topics[2].expanded, "reopened with its topic open")
            verify(!topics[1].expanded)
            // All open: taller than the view, which scrolls.
            for (const topic of topics)
                topic.header.sectionExpanded = true
            const column = findChild(help.contentItem, "helpTopicColumn")
            tryVerify(() => column.implicitHeight > help.contentItem.height, 2000)
            ImageViewSupport.keyClick(windowView(), Qt.Key_Escape)
            tryVerify(() => !help.visible, 2000, "Escape closes it")
        }

        // ---- zoom ----------------------------------------------------------

        function zoomFixture(startZoom) {
            const doc = createTemporaryObject(zoomDocumentComponent, testCase, { imageViewZoom: startZoom })
            const view = createTemporaryObject(zoomViewComponent, testCase, { doc: doc })
            const popup = createTemporaryObject(zoomPopupComponent, root, {
                backend: backend, documentModel: doc, imageryViewModuleModel: null, roiImageView: view })
            return { doc: doc, view: view, popup: popup }
        }

        // As the module opens it: the zoom taken before the field's text.
        function openZoom(f) {
            // The popups made here live in the test's window, which takes
            // the keys (Escape is a shortcut of the active window).
            const own = root.Window.window
            const other = windowView()
            // The root object's window activates itself once shown.
            tryVerify(() => other.active || own.active === false || other.visible, 2000)
            wait(50)
            own.requestActivate()
            tryVerify(() => own.active && !other.active, 2000)
            f.popup.originalZoom = f.doc.imageViewZoom
            f.popup.zoomTextFieldText = f.popup.percentText()
            f.popup.open()
            tryVerify(() => f.popup.opened, 2000)
        }

        function closeZoom(f) {
            closeAndWait(f.popup)
        }

        function test_zoomSteps_data() {
            return [
                { tag: "0.15", zoom: 0.15, zoomIn: 0.2, zoomOut: null, outText: "15" },
                { tag: "0.2", zoom: 0.2, zoomIn: 0.3, zoomOut: 0.1, outText: "10" },
                { tag: "fit", zoom: 0, zoomIn: 0.5, zoomOut: 0.3, outText: "30" },
                { tag: "2.95", zoom: 2.95, zoomIn: 3.0, zoomOut: 2.8, outText: "280" },
                { tag: "3.0", zoom: 3.0, zoomIn: 3.2, zoomOut: 2.8, outText: "280" },
                { tag: "4.9", zoom: 4.9, zoomIn: 5.1, zoomOut: 4.7, outText: "470" },
                { tag: "5.0", zoom: 5.0, zoomIn: 5.5, zoomOut: 4.5, outText: "450" },
                // 10.3 written and kept; the view shows 10, the field 1000.
                { tag: "9.8", zoom: 9.8, zoomIn: 10.3, shown: 10, zoomOut: 9.3, outText: "930" },
                { tag: "10", zoom: 10, zoomIn: null, zoomOut: 9.5, outText: "950" },
            ]
        }
        function test_zoomSteps(data) {
            const f = zoomFixture(data.zoom)
            openZoom(f)
            const zoomIn = part(f.popup, "zoomInButton")
            const zoomOut = part(f.popup, "zoomOutButton")
            compare(zoomIn.enabled, data.zoomIn !== null)
            if (data.zoomIn !== null) {
                mouseClick(zoomIn)
                fuzzyCompare(f.doc.imageViewZoom, data.zoomIn, 1e-12)
                fuzzyCompare(f.view.actualZoom, data.shown !== undefined ? data.shown : data.zoomIn, 1e-12)
                compare(f.popup.zoomTextFieldText, String(Math.round(f.view.actualZoom * 100)))
                compare(zoomIn.enabled, f.view.actualZoom < 10)
            }
            mouseClick(part(f.popup, "cancelZoomButton"))
            tryVerify(() => !f.popup.visible, 2000)
            compare(f.doc.imageViewZoom, data.zoom, "cancel returns to the opening's zoom")

            openZoom(f)
            verify(zoomOut.enabled)
            const before = f.doc.imageViewZoom
            mouseClick(zoomOut)
            if (data.zoomOut === null)
                compare(f.doc.imageViewZoom, before, "nothing below 0.1 is written")
            else
                fuzzyCompare(f.doc.imageViewZoom, data.zoomOut, 1e-12)
            compare(f.popup.zoomTextFieldText, data.outText)
            closeZoom(f)
            compare(f.doc.imageViewZoom, data.zoom, "a close without a choice restores")
        }

        // Repeated steps land on whole tenths without residue.
        function test_zoomStepsRepeatInTenths() {
            const f = zoomFixture(0.1)
            openZoom(f)
            const zoomIn = part(f.popup, "zoomInButton")
            const seen = []
            while (zoomIn.enabled && seen.length < 60) {
                mouseClick(zoomIn)
                seen.push(f.doc.imageViewZoom)
            }
            for (const zoom of seen)
                compare(Math.round(zoom * 10) / 10, zoom, "a whole tenth: " + zoom)
            compare(seen.slice(0, 3), [0.2, 0.3, 0.4])
            compare(seen[seen.length - 1], 10)
            closeZoom(f)
        }

        // Every way the popup closes, after typing 250 over 200 %.
        function test_zoomCloses_data() {
            return [
                { tag: "Enter", how: "enter", zoom: 2.5, kept: true },
                { tag: "Return", how: "return", zoom: 2.5, kept: true },
                { tag: "fit", how: "fit", zoom: 0, kept: true },
                { tag: "accept", how: "accept", zoom: 2.5, kept: true },
                { tag: "cancel", how: "cancel", zoom: 2, kept: true },
                { tag: "Escape", how: "escape", zoom: 2, kept: false },
                { tag: "outside press", how: "outside", zoom: 2, kept: false },
                { tag: "opener", how: "opener", zoom: 2, kept: false },
            ]
        }
        function test_zoomCloses(data) {
            const f = zoomFixture(2)
            openZoom(f)
            const field = part(f.popup, "zoomTextField")
            verify(field.activeFocus, "the field takes the keys at once")
            verify(!backend.fileDropAreaVisible)
            field.selectAll()
            key(Qt.Key_2)
            compare(f.doc.imageViewZoom, 2, "2 is not a zoom yet")
            key(Qt.Key_5)
            compare(f.doc.imageViewZoom, 0.25)
            key(Qt.Key_0)
            compare(f.doc.imageViewZoom, 2.5, "the view follows every acceptable text")
            if (data.how === "enter")
                key(Qt.Key_Enter)
            else if (data.how === "return")
                key(Qt.Key_Return)
            else if (data.how === "fit")
                mouseClick(part(f.popup, "zoomFitButton"))
            else if (data.how === "accept")
                mouseClick(part(f.popup, "setZoomButton"))
            else if (data.how === "cancel")
                mouseClick(part(f.popup, "cancelZoomButton"))
            else if (data.how === "escape")
                key(Qt.Key_Escape)
            else if (data.how === "outside")
                mouseClick(root, root.width - 5, root.height - 5)
            else
                f.popup.close()
            compare(f.doc.imageViewZoom, data.zoom, "the zoom as the close leaves it")
            compare(f.popup.keepZoomOnClose, data.kept)
            tryVerify(() => !f.popup.visible, 2000)
            verify(backend.fileDropAreaVisible)
            compare(f.doc.imageViewZoom, data.zoom)
            // The next opening keeps nothing of this one.
            openZoom(f)
            verify(!f.popup.keepZoomOnClose)
            key(Qt.Key_Escape)
            tryVerify(() => !f.popup.visible, 2000)
            compare(f.doc.imageViewZoom, data.zoom)
        }

        // What the field refuses: text set from outside that is not one to
        // four ASCII digits from 10 to 1000 writes no zoom, shows a red
        // border, disables accept and lets Enter pass.
        function test_zoomFieldRefusesJunk_data() {
            return [
                { tag: "group separator", text: "1,000" },
                { tag: "plus", text: "+50" },
                { tag: "leading zeros", text: "0050" },
                { tag: "above 1000", text: "1500" },
                { tag: "negative", text: "-5" },
                { tag: "below 10", text: "5" },
                { tag: "letters", text: "abc" },
                { tag: "space", text: " 50" },
                { tag: "fraction", text: "50.5" },
                { tag: "five digits", text: "10000" },
                { tag: "empty", text: "" },
            ]
        }
        function test_zoomFieldRefusesJunk(data) {
            const f = zoomFixture(2)
            openZoom(f)
            f.popup.zoomTextFieldText = data.text
            compare(f.doc.imageViewZoom, 2, "nothing written for " + data.text)
            verify(!f.popup.inputAcceptable)
            verify(!part(f.popup, "setZoomButton").enabled)
            compare(findChild(f.popup, "zoomTextFieldBackground").border.color, Qt.color("red"))
            key(Qt.Key_Return)
            verify(f.popup.visible, "Enter passes")
            verify(!f.popup.keepZoomOnClose)
            closeZoom(f)
            compare(f.doc.imageViewZoom, 2)
        }

        // Typed keys: the validator keeps all but ASCII digits out, at most
        // four; the text rule writes each acceptable text on the way.
        function test_zoomFieldTyping_data() {
            return [
                { tag: "digits", keys: "250", text: "250", writes: [0.25, 2.5] },
                { tag: "plus", keys: "+50", text: "50", writes: [0.5] },
                { tag: "minus", keys: "-50", text: "50", writes: [0.5] },
                { tag: "leading zeros", keys: "0050", text: "0050", writes: [] },
                { tag: "above 1000", keys: "1500", text: "1500", writes: [0.15, 1.5] },
                { tag: "five digits", keys: "10000", text: "1000", writes: [0.1, 1, 10] },
                { tag: "letters", keys: "a1b", text: "1", writes: [] },
                { tag: "separator", keys: "1,2", text: "12", writes: [0.12] },
            ]
        }
        function test_zoomFieldTyping(data) {
            const f = zoomFixture(2)
            openZoom(f)
            const field = part(f.popup, "zoomTextField")
            field.selectAll()
            key(Qt.Key_Delete)
            compare(field.text, "")
            const writes = []
            const onWrite = () => writes.push(f.doc.imageViewZoom)
            f.doc.imageViewZoomChanged.connect(onWrite)
            for (const c of data.keys)
                key(keyFor(c))
            f.doc.imageViewZoomChanged.disconnect(onWrite)
            compare(field.text, data.text)
            compare(writes.length, data.writes.length, "writes " + writes)
            for (let i = 0; i < writes.length; ++i)
                fuzzyCompare(writes[i], data.writes[i], 1e-12)
            closeZoom(f)
            compare(f.doc.imageViewZoom, 2, "Escape-like close restores")
        }

        // No zoom in effect (no picture): an empty field and no steps.
        function test_zoomWithoutAPicture() {
            const f = zoomFixture(0)
            f.view.fitZoom = Infinity
            openZoom(f)
            compare(f.popup.zoomTextFieldText, "")
            verify(!part(f.popup, "zoomInButton").enabled)
            verify(!part(f.popup, "zoomOutButton").enabled)
            f.view.fitZoom = NaN
            verify(!part(f.popup, "zoomOutButton").enabled)
            compare(f.doc.imageViewZoom, 0)
            closeZoom(f)
            compare(f.doc.imageViewZoom, 0)
            compare(f.popup.width, 218)
            compare(f.popup.height, 67)
        }

        // In the window: the percentage button opens it, typing zooms the
        // view at once, Escape puts it back, Enter keeps it.
        function test_zoomPopupInTheWindow() {
            const module = openStopped("zoomwindow", 2, 160, 120)
            const document = module.documentModel
            const image = findChild(module.view, "imageryView")
            document.imageViewZoom = 2
            tryCompare(image, "zoom", 2)
            const popup = findChild(module.view, "zoomActionsPopup")
            const window = windowView()
            for (const how of ["escape", "enter"]) {
                mouseClick(findChild(module.view, "zoomPercentageButton"))
                tryVerify(() => popup.opened, 2000)
                compare(popup.originalZoom, 2)
                compare(popup.zoomTextFieldText, "200")
                const field = part(popup, "zoomTextField")
                tryVerify(() => field.activeFocus, 2000)
                field.selectAll()
                ImageViewSupport.keyClick(window, Qt.Key_3)
                ImageViewSupport.keyClick(window, Qt.Key_5)
                ImageViewSupport.keyClick(window, Qt.Key_0)
                compare(document.imageViewZoom, 3.5)
                compare(image.actualZoom, 3.5, "the view follows at once")
                mouseClick(part(popup, "zoomInButton"))
                compare(document.imageViewZoom, 3.7)
                compare(popup.zoomTextFieldText, "370")
                ImageViewSupport.keyClick(window, how === "escape" ? Qt.Key_Escape : Qt.Key_Return)
                tryVerify(() => !popup.visible, 2000)
                compare(document.imageViewZoom, how === "escape" ? 2 : 3.7)
                compare(image.actualZoom, how === "escape" ? 2 : 3.7)
            }
        }

        // In the window, near the top: a step from 9.8 writes 10.3, which
        // the document keeps while the view shows its limit, 10, also once
        // Enter has closed the popup; the wheel, the view's own change,
        // still reaches the document.
        function test_zoomNearTheTopKeepsTheStoredZoomInTheWindow() {
            const module = openStopped("zoomtop", 2, 160, 120)
            const document = module.documentModel
            const image = findChild(module.view, "imageryView")
            document.imageViewZoom = 9.8
            tryCompare(image, "zoom", 9.8)
            const popup = findChild(module.view, "zoomActionsPopup")
            mouseClick(findChild(module.view, "zoomPercentageButton"))
            tryVerify(() => popup.opened, 2000)
            const field = part(popup, "zoomTextField")
            tryVerify(() => field.activeFocus, 2000)
            mouseClick(part(popup, "zoomInButton"))
            fuzzyCompare(document.imageViewZoom, 10.3, 1e-12)
            compare(image.zoom, 10)
            compare(image.actualZoom, 10)
            compare(popup.zoomTextFieldText, "1000")
            verify(!part(popup, "zoomInButton").enabled)
            field.forceActiveFocus()
            ImageViewSupport.keyClick(windowView(), Qt.Key_Return)
            tryVerify(() => !popup.visible, 2000)
            fuzzyCompare(document.imageViewZoom, 10.3, 1e-12)
            compare(image.actualZoom, 10)
            mouseWheel(image, image.width / 2, image.height / 2, 0, -120)
            tryVerify(() => Math.abs(document.imageViewZoom - 9.5) < 1e-12, 2000, "the wheel's zoom is stored")
            compare(image.actualZoom, 9.5)
        }

        // ---- record information ----------------------------------------------

        function test_recordInfoDialog() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam <b>A</b> 1234")
            tryVerify(() => module.view !== null && module.view.recordInfoPopup !== null, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const dialog = module.view.recordInfoPopup
            compare(dialog.title, "Record Info - " + module.sourceCameraIdentity)
            compare(findChild(dialog, "recordInfoTitle").textFormat, Text.PlainText)
            compare(dialog.parent, windowView().Overlay.overlay)
            dialog.open()
            tryVerify(() => dialog.opened, 3000)
            compare(dialog.width, 800)
            compare(dialog.height, 500)
            const item = findChild(dialog.contentItem, "recordInfoModuleItem")
            verify(item.documentModel === module.documentModel)
            verify(!item.hasModuleModel)
            compare(findChild(item, "tabButtonsListView").itemAtIndex(2).text, "Show/Hide")
            // Small tab buttons give their room back; large take it again.
            // Each click comes once the tabs are laid out at their new size,
            // as the user sees them (the pages beside them take clicks).
            const toggle = () => {
                waitForItemPolished(findChild(item, "recordInfoColumnLayout"))
                mouseClick(findChild(item, "toggleButtonSizeButton"))
            }
            toggle()
            verify(item.noModelUseSmallTabButtons)
            compare(dialog.width, 650)
            toggle()
            compare(dialog.width, 800)
            toggle()
            compare(dialog.width, 650)
            compare(dialog.height, 500)
            mouseClick(findChild(item, "tabButtonsListView").itemAtIndex(1))
            compare(findChild(item, "recordInfoColumnLayout").selectedListViewTabIndex, 1)
            ImageViewSupport.keyClick(windowView(), Qt.Key_Escape)
            tryVerify(() => !dialog.visible, 2000, "Escape closes it")
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(findChild(item, "recordInfoColumnLayout").selectedListViewTabIndex, 1, "reopened on the tab it had")
            compare(dialog.width, 650)
            dialog.resetIndexOnTabButtonsPassthrough()
            compare(findChild(item, "recordInfoColumnLayout").selectedListViewTabIndex, 0)
            // Pop-out: a record information module for the same document,
            // named after the module, and the dialog closes.
            const name = module.name
            mouseClick(findChild(dialog, "recordInfoPopOutButton"))
            verify(backend.newModuleFramingInProgress)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            compare(waiting.kind, ModuleKind.RECORD_INFO)
            verify(waiting.documentModel === module.documentModel)
            verify(String(waiting.name).startsWith(name))
            tryVerify(() => !dialog.visible, 2000)
            backend.cancelNewModuleInsertOnAllTabs()
            verify(!backend.newModuleFramingInProgress)
        }

        // Without a module model: an empty identity, no call, still open.
        function test_recordInfoWithoutAModuleModel() {
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/popups/ImageryViewRecordInfoPopup.qml")
            verify(component.status === Component.Ready, component.errorString())
            const dialog = createTemporaryObject(component, root, { imageryViewModuleModel: null, backend: backend })
            verify(dialog !== null)
            compare(dialog.title, "Record Info - ")
            compare(dialog.app, null)
            dialog.parent = root
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            mouseClick(findChild(dialog, "recordInfoPopOutButton"))
            verify(!backend.newModuleFramingInProgress)
            verify(dialog.visible)
            dialog.close()
        }
    }
}
