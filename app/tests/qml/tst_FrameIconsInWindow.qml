import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.CorvixTest

// The frame view's pictures in the real application window, reached as a
// user reaches them: an empty frame's merge pictures and the layout a click
// gives, the placement pictures of a move with the moved module's glyph (a
// recording's file, the stand-in camera's camera) and Place Left, and the
// header's keyboard following the module selector.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "FrameIconsInWindow"
        when: windowShown

        // What the test reads of the application's window it keeps
        // referenced, or this engine's collector would take it.
        property var keep: []

        function kept(object) {
            if (object)
                keep.push(object)
            return object
        }

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
            keep = []
        }

        function part(item, name) {
            return kept(TestSupport.findNamed(item, name))
        }

        // The visible frame views of the window's shown tab, in frame order.
        function frameViews(window, tab) {
            const views = []
            for (let i = 0; i < tab.frames.size; ++i) {
                const frame = tab.frames.at(i)
                const view = frame.container ? kept(frame.container.parent) : null
                if (view && view.visible && view.width > 0)
                    views.push(view)
            }
            return views
        }

        function laidOut(window, tab, count) {
            let views = []
            tryVerify(() => (views = frameViews(window, tab)).length === count, 3000, "the frame views are laid out")
            return views
        }

        function pixel(image, x, y) {
            const p = image.pixel(x, y)
            return Qt.rgba(p.r, p.g, p.b, 1)
        }

        // The item's part of the picture of its whole window: pixel(x, y)
        // in the item's own coordinates.
        function grabOf(item) {
            const content = kept(item.Window.window.contentItem)
            const whole = grabImage(content)
            const at = item.mapToItem(content, 0, 0)
            return { pixel: (x, y) => whole.pixel(Math.round(at.x + x), Math.round(at.y + y)) }
        }

        // Grabs the item's window until `problem(image)` finds none (the
        // window may still show an earlier frame), failing with the last.
        function pictureShows(item, problem) {
            let last = ""
            tryVerify(() => (last = problem(grabOf(item))) === "", 3000, last)
            if (last !== "")
                fail(last)
        }

        function near(a, b, step) {
            const d = (step === undefined ? 3 : step) / 255 + 0.0001
            a = Qt.color(a)
            b = Qt.color(b)
            return Math.abs(a.r - b.r) <= d && Math.abs(a.g - b.g) <= d && Math.abs(a.b - b.b) <= d
        }

        // "" when the pixel is near the colour, else what is wrong.
        function expect(image, x, y, colour, what, step) {
            const p = pixel(image, x, y)
            return near(p, colour, step) ? "" : what + " is " + p + ", not " + colour
        }

        function first(...problems) {
            return problems.find(p => p !== "") || ""
        }

        function count(image, x0, x1, y0, y1, colour, step) {
            let n = 0
            for (let x = x0; x < x1; ++x)
                for (let y = y0; y < y1; ++y)
                    if (near(pixel(image, x, y), colour, step))
                        ++n
            return n
        }

        // A window showing an image view of a new recording, or of the
        // stand-in camera, in the first frame of its first tab.
        function windowWith(camera) {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            let module = null
            if (camera) {
                module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            } else {
                const url = TestSupport.writeRecording("icons", 3)
                verify(url !== "")
                backend.openFile(url)
                module = window.tabs.at(0).frames.at(0).selectedModule
                verify(module !== null)
                tryVerify(() => module.documentModel !== null && module.documentModel.filePlayer.opened, 20000)
            }
            verify(module !== null)
            tryVerify(() => module.view !== null, 5000)
            const view = kept(window.windowView)
            view.width = 1600
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            return { backend: backend, window: window, view: view, tab: window.tabs.at(0), module: module }
        }

        // ---- Empty frames' merge pictures -----------------------------------
        function test_mergePicturesShowTheLayoutAClickGives_data() {
            return [
                { tag: "two vertical, merge left", type: 7, frame: 1, button: "mergeLeftButton", arrow: "leftArrowText" },
                { tag: "two plus one, collapse down", type: 1, frame: 2, button: "collapseDownButton",
                  arrow: "downArrowText" },
                { tag: "quadrant, merge up", type: 2, frame: 3, button: "mergeUpButton", arrow: "upArrowText" },
            ]
        }

        function test_mergePicturesShowTheLayoutAClickGives(data) {
            const s = windowWith(false)
            s.tab.layoutType = data.type
            const views = laidOut(s.window, s.tab, data.type === 2 ? 4 : data.type === 1 ? 3 : 2)
            const view = views[data.frame]
            const button = part(view, data.button)
            tryVerify(() => button !== null && button.visible && button.width > 0, 3000, "the offer shows")
            const picture = part(view, data.button + "Picture")
            compare([picture.width, picture.height], [170, 90])
            // The merge button takes its size from the picture.
            compare(button.contentItem.width, 170)
            const pictured = picture.destinationLayoutType
            for (const name of ["upArrowText", "downArrowText", "leftArrowText", "rightArrowText"])
                compare(part(picture, name).visible, name === data.arrow, name)
            for (let n = 0; n < 8; ++n)
                compare(part(picture, "layoutPicture" + n).visible, n === pictured, "picture " + n)
            // The picture drawn: the white separator and, in the destination
            // area, the first frame's white corner over the dark box.
            tryCompare(ZyloFonts.fontAwesome, "status", FontLoader.Ready)
            pictureShows(picture, image => first(
                             expect(image, 61, 40, "white", "the separator"),
                             expect(image, 69, 13, "white", "the picture's first frame"),
                             expect(image, 66, 10, ZyloColors.cameraBarBackgroundColor, "the box"),
                             count(image, 15, 52, 25, 65, "white", 40) > 30 ? "" : "the arrow has no ink"))
            mouseClick(button)
            compare(s.tab.layoutType, pictured, "the layout the picture showed")
        }

        // ---- A move's placement pictures ------------------------------------
        function test_moveShowsTheGlyphAndPlacesLeft_data() {
            return [
                { tag: "recording", camera: false, glyph: "\uf15b" },
                { tag: "stand-in camera", camera: true, glyph: "\uf030" },
            ]
        }

        function test_moveShowsTheGlyphAndPlacesLeft(data) {
            const s = windowWith(data.camera)
            // Two frames stacked: the empty lower one may be split left-right.
            s.tab.layoutType = 6
            let views = laidOut(s.window, s.tab, 2)
            verify(s.tab.frames.at(0).selectedModule === s.module)
            const move = part(views[0], "moveModuleButton")
            tryVerify(() => move.enabled, 5000, "the move button takes clicks")
            mouseClick(move)
            verify(s.backend.moduleIsMoving)
            const overlay = part(views[1], "moveHereRectangle")
            tryVerify(() => overlay.visible && overlay.opacity === 1, 2000)
            const shown = ["placeModuleAsNewOnLeftButton", "placeModuleAsNewButton", "placeModuleAsNewOnRightButton"]
            for (const name of ["placeModuleAsNewOnLeftButton", "placeModuleAsNewOnTopButton", "placeModuleAsNewButton",
                                "placeModuleAsMergedButton", "placeModuleAsNewOnBottomButton",
                                "placeModuleAsNewOnRightButton"]) {
                const button = part(views[1], name)
                compare(button.parent.visible, shown.indexOf(name) >= 0, name)
                if (!button.parent.visible)
                    continue
                // The picture fills the 90 x 70 button less its padding of
                // 4 and shows the moved module's glyph.
                const icon = kept(button.contentItem.item)
                verify(icon !== null, name + " has its picture")
                compare(icon.moduleKindIcon, data.glyph, name)
                const at = icon.mapToItem(button, 0, 0)
                compare([at.x, at.y, icon.width, icon.height], [4, 4, 82, 62], name)
                compare(button.background.color, Qt.color("#555555"), name + " at rest")
                compare(button.background.radius, 5)
            }
            // The marked half of Place Left is the left one, and its glyph
            // is drawn.
            const placeLeft = part(views[1], "placeModuleAsNewOnLeftButton")
            pictureShows(placeLeft, image => first(
                             expect(image, 2, 35, "#555555", "the resting background"),
                             expect(image, 4 + 10, 4 + 10, "white", "the marked left half"),
                             expect(image, 4 + 70, 4 + 10, "#c4c4c4", "the shaded right half"),
                             expect(image, 4 + 41, 4 + 10, "black", "the gap"),
                             expect(image, 4 + 6, 4 + 30, "white", "the ring"),
                             count(image, 12, 44, 12, 58, "black", 60) > 30 ? "" : "the glyph has no ink"))
            mouseMove(placeLeft, 45, 35)
            tryCompare(placeLeft.background, "color", Qt.color(ZyloColors.zyloAccentBlue))
            mouseClick(placeLeft)
            verify(!s.backend.moduleIsMoving)
            // The lower frame split side by side: one across the top, two below.
            compare(s.tab.layoutType, 5)
            views = laidOut(s.window, s.tab, 3)
            const holder = views.filter(v => v.frame === s.module.frame)[0]
            verify(holder !== undefined, "the module's frame is shown")
            const others = views.filter(v => v !== holder)
            const place = holder.mapToItem(null, 0, 0)
            const top = views[0].mapToItem(null, 0, 0)
            verify(holder.frame !== s.tab.frames.at(0), "it left the upper frame")
            verify(place.y > top.y, "below")
            verify(others.every(v => v.mapToItem(null, 0, 0).x >= place.x), "on the left")
            tryVerify(() => s.module.view.parent === part(holder, "moduleContainer"), 3000, "its view followed it")
        }

        // ---- The header's keyboard ------------------------------------------
        // The first key's middle and left edge in the picture of the icon
        // must be these colours (a null: anything but the edge colour).
        function keysShow(icon, middle, edge, what) {
            const row = part(icon, "firstRowLayout")
            const at = row.mapToItem(icon, 0, 0)
            pictureShows(icon, image => first(
                             middle === null
                             ? (near(pixel(image, at.x + 2, at.y + 2), edge) ? what + ": the key is filled" : "")
                             : expect(image, at.x + 2, at.y + 2, middle, what + ": the key's middle"),
                             expect(image, at.x, at.y + 2, edge, what + ": the key's edge", 4)))
        }

        function choose(view, box, index) {
            mouseClick(box)
            const popup = kept(box.popup)
            tryVerify(() => popup.opened, 2000, "the list opens")
            let rows = []
            tryVerify(() => {
                rows = []
                const list = popup.contentItem
                for (let i = 0; i < box.count; ++i) {
                    const row = list.itemAtIndex ? list.itemAtIndex(i) : null
                    if (row)
                        rows.push(kept(row))
                }
                return rows.length === box.count
            }, 2000, "the rows are made")
            mouseMove(rows[index])
            tryVerify(() => box.highlightedIndex === index, 2000, "the pointer highlights the row")
            mouseClick(rows[index])
            tryVerify(() => !popup.visible, 2000, "the list closes")
            compare(box.currentIndex, index)
        }

        function test_keyboardFollowsTheSelector() {
            const s = windowWith(false)
            const frame = s.tab.frames.at(0)
            const view = laidOut(s.window, s.tab, 1)[0]
            mouseClick(part(view, "moduleContainer"))
            tryVerify(() => frame.isActive, 2000)
            const icon = part(view, "hotkeysAvailabilityIcon")
            tryVerify(() => icon.visible, 2000)
            // It fills the header row's height, at the row's right end.
            compare(icon.width, 40)
            tryCompare(icon, "height", icon.parent.height)
            verify(icon.hotkeysAvailable, "an image view answers hotkeys")
            keysShow(icon, "#cccccc", "#cccccc", "solid keys")

            TestSupport.addModule(frame, "Statistics 1")
            tryVerify(() => frame.actionBarEnabled, 3000)
            const box = part(view, "moduleListComboBox")
            choose(view, box, 0)
            verify(icon.hotkeysAvailable)
            keysShow(icon, "#cccccc", "#cccccc", "solid keys again")
            choose(view, box, 1)
            verify(!icon.hotkeysAvailable, "statistics take no hotkeys")
            const grey = Qt.rgba(128 / 255, 132 / 255, 133 / 255, 1)
            keysShow(icon, null, grey, "outlined keys in the lightened grey")
            // Hovered: white keys and the tooltip with the state's words.
            mouseMove(icon, 20, 13)
            keysShow(icon, null, "white", "outlined keys, white while hovered")
            const tip = "There are no Hotkeys available for the selected module in this Active Frame."
            tryVerify(() => findText(s.view, tip), 2000, "the tooltip")
        }

        function findText(window, text) {
            const visit = item => {
                if (!item || !item.visible)
                    return false
                if (item.text === text)
                    return true
                for (let i = 0; i < item.children.length; ++i)
                    if (visit(item.children[i]))
                        return true
                return false
            }
            return visit(window.Overlay.overlay)
        }
    }
}
