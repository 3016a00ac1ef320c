import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest
import com.zylo.qorui

// The layout dialog of the window's configuration icon bar, opened from the
// main menu's bar of a real window: its grid, its highlight, each way to
// close it, and the tab's modules after a change.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "ChangeLayoutDialog"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        function newWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            model.addTab()
            tryCompare(model, "selectedTabIndex", 0)
            backend.workspaceDirty = false
            const iconBar = TestSupport.findNamed(view.mainMenu, "mainMenuAppConfigIconsBar")
            const button = TestSupport.findNamed(iconBar, "changeLayoutButton")
            tryVerify(() => button && button.visible && button.width > 0, 3000, "the bar shows its layout button")
            // The row laid out again with the button in it, inside the window.
            const addTab = TestSupport.findNamed(iconBar, "addTabButton")
            tryVerify(() => addTab.mapToItem(button, 0, 0).x === button.width
                            && iconBar.mapToItem(null, iconBar.width, 0).x <= view.width, 3000)
            return { backend: backend, model: model, view: view, iconBar: iconBar, button: button,
                     tab: model.tabs.at(model.selectedTabIndex) }
        }

        function openDialog(w) {
            mouseClick(w.button)
            let dialog = null
            tryVerify(() => (dialog = w.iconBar.changeLayoutDialog) !== null && dialog.opened)
            return dialog
        }

        function layoutButton(dialog, name) {
            const button = TestSupport.findNamed(dialog.contentItem, name)
            verify(button, name)
            return button
        }

        // The rectangles a picture draws, depth first.
        function framesOf(item, found) {
            if (item instanceof Rectangle)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                framesOf(item.children[i], found)
            return found
        }

        readonly property var grid: [
            ["singleFrameLayoutButton", 0, 0, 0], ["twoHorizontalLayoutButton", 6, 0, 1],
            ["twoVerticalLayoutButton", 7, 0, 2], ["twoByTwoLayoutButton", 2, 0, 3],
            ["twoPlusOneHorizontalLayoutButton", 1, 1, 0], ["onePlusTwoHorizontalLayoutButton", 5, 1, 1],
            ["onePlusTwoVerticalLayoutButton", 3, 1, 2], ["twoPlusOneVerticalLayoutButton", 4, 1, 3]
        ]

        function test_gridPlacementAndHighlight() {
            const w = newWindow()
            w.tab.layoutType = 6
            const dialog = openDialog(w)
            verify(w.button.selected, "the button shows the open dialog")
            compare(dialog.title, "Layout")
            compare(dialog.height, 320)
            // Centred on the window, an eighth of its spare height down.
            const corner = dialog.background.mapToGlobal(0, 0)
            fuzzyCompare(corner.x, w.view.x + (w.view.width - dialog.width) / 2, 1)
            fuzzyCompare(corner.y, w.view.y + (w.view.height - dialog.height) / 8, 1)
            const first = layoutButton(dialog, grid[0][0])
            for (const [name, code, row, column] of grid) {
                const button = layoutButton(dialog, name)
                compare(button.width, 150, name)
                compare(button.height, 110, name)
                const at = button.mapToItem(first, 0, 0)
                compare(Math.round(at.y / button.height) > 0 ? 1 : 0, row, name + " row")
                compare(Math.round(at.x / button.width), column, name + " column")
                const expected = code === 6 ? Qt.color(ZyloColors.zyloAccentBlue) : Qt.color("transparent")
                compare(button.background.color, expected, name + " highlight")
            }
            // Hovering: lighter blue on the highlighted one, cool grey else.
            const highlighted = layoutButton(dialog, "twoHorizontalLayoutButton")
            mouseMove(highlighted, 20, 20)
            tryCompare(highlighted.background, "color", Qt.lighter(ZyloColors.zyloAccentBlue, 1.2))
            const other = layoutButton(dialog, "twoByTwoLayoutButton")
            mouseMove(other, 20, 20)
            tryCompare(other.background, "color", Qt.color(ZyloColors.zyloAccentCoolGray))
            tryCompare(highlighted.background, "color", Qt.color(ZyloColors.zyloAccentBlue))
            // Each picture is its button's content and fills the button less
            // its own margins of 8, with the grid's border (its frames:
            // tst_LayoutIcons and the iconbar scene).
            for (const [name, code] of grid) {
                const button = layoutButton(dialog, name)
                const icon = TestSupport.findNamed(button, "layoutIcon")
                verify(icon === button.contentItem, name)
                const at = icon.mapToItem(button, 0, 0)
                compare([at.x, at.y, icon.width, icon.height], [8, 8, 134, 94], name)
                compare(icon.frameBorderWidth, 2, name)
                // On whole pixels of the window, and so is each of its
                // frames: a frame half a pixel off is drawn with a side
                // thinner than the others.
                for (const frame of framesOf(icon, [])) {
                    const r = frame.mapToItem(null, 0, 0, frame.width, frame.height)
                    verify([r.x, r.y, r.width, r.height].every(Number.isInteger), name + ": a frame at " + JSON.stringify(r))
                }
            }
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        function test_waysToClose_data() {
            return [
                { tag: "ok", how: "ok", written: true },
                { tag: "double click", how: "double", written: true },
                { tag: "cancel", how: "cancel", written: false },
                { tag: "escape", how: "escape", written: false },
                { tag: "press outside", how: "outside", written: false },
                { tag: "button again", how: "toggle", written: false }
            ]
        }

        function test_waysToClose(data) {
            const w = newWindow()
            compare(w.tab.layoutType, 0)
            const dialog = openDialog(w)
            w.backend.workspaceDirty = false
            const target = layoutButton(dialog, "twoVerticalLayoutButton")
            if (data.how === "double") {
                mouseDoubleClickSequence(target)
            } else {
                mouseClick(layoutButton(dialog, "twoByTwoLayoutButton"))
                mouseClick(target)
                compare(dialog.selectedLayout, 7)
                compare(w.tab.layoutType, 0, "a click only moves the highlight")
                if (data.how === "ok")
                    mouseClick(TestSupport.findNamed(dialog.footer, "okButton"))
                else if (data.how === "cancel")
                    mouseClick(TestSupport.findNamed(dialog.footer, "cancelButton"))
                else if (data.how === "escape")
                    keyClick(Qt.Key_Escape)
                else if (data.how === "outside")
                    mouseClick(w.view.Overlay.overlay, w.view.width / 2, w.view.height - 20)
                else
                    w.button.clicked()
            }
            tryCompare(dialog, "visible", false)
            compare(w.tab.layoutType, data.written ? 7 : 0)
            compare(w.backend.workspaceDirty, data.written)
            // The next opening starts from the tab's layout.
            wait(0)
            const again = openDialog(w)
            compare(again.selectedLayout, w.tab.layoutType)
            again.reject()
            tryCompare(again, "visible", false)
        }

        function test_okOnTheCurrentLayoutChangesNothing() {
            const w = newWindow()
            w.tab.layoutType = 2
            w.backend.workspaceDirty = false
            const dialog = openDialog(w)
            compare(dialog.selectedLayout, 2)
            mouseClick(TestSupport.findNamed(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(w.tab.layoutType, 2)
            verify(!w.backend.workspaceDirty)
        }

        // Frames the new layout hides give their modules to shown ones; none
        // is closed.
        function test_modulesFollowTheLayout_data() {
            return [
                { tag: "four to one", from: 2, button: "singleFrameLayoutButton",
                  after: [["a", "b", "c", "d"], [], [], []] },
                { tag: "two plus one, horizontal to vertical", from: 1, button: "twoPlusOneVerticalLayoutButton",
                  after: [["a"], ["c"], ["b"], []] }
            ]
        }

        function test_modulesFollowTheLayout(data) {
            const w = newWindow()
            w.tab.layoutType = data.from
            const names = ["a", "b", "c", "d"]
            const shown = [1, 3, 4, 3, 3, 3, 2, 2][data.from]
            const modules = []
            for (let f = 0; f < shown; ++f)
                modules.push(TestSupport.addModule(w.tab.frames.at(f), names[f]))
            const dialog = openDialog(w)
            mouseClick(layoutButton(dialog, data.button))
            mouseClick(TestSupport.findNamed(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            for (let f = 0; f < 4; ++f) {
                const frame = w.tab.frames.at(f)
                const held = []
                for (let i = 0; i < frame.modules.size; ++i)
                    held.push(frame.modules.at(i).name)
                compare(held, data.after[f], "frame " + f)
            }
        }

        // The eight pictures as drawn in the open dialog: each layout's first
        // frame (split on the picture's centre lines, the gap of 1 cut from
        // it) has the white border of 2 and the grey inside, and the gap
        // beside it shows the button's background, as its margin does (the
        // pictures' exact pixels: tst_LayoutIcons; every border of every
        // frame as the window draws it: the iconbar scene).
        function test_eightPicturesDrawn() {
            const w = newWindow()
            const dialog = openDialog(w)
            const content = w.view.contentItem
            const firstFrames = {
                0: (W, H, cx, cy) => [0, W, 0, H], 1: (W, H, cx, cy) => [0, cx - 1, 0, cy],
                2: (W, H, cx, cy) => [0, cx - 1, 0, cy - 1], 3: (W, H, cx, cy) => [0, cx - 1, 0, H],
                4: (W, H, cx, cy) => [0, cx - 1, 0, cy - 1], 5: (W, H, cx, cy) => [0, W, 0, cy - 1],
                6: (W, H, cx, cy) => [0, W, 0, cy - 1], 7: (W, H, cx, cy) => [0, cx - 1, 0, H]
            }
            const same = (a, b) => Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02
            const problem = () => {
                const image = grabImage(content)
                // The window's pixel whose middle is that of the item's
                // pixel (x, y).
                const at = (item, x, y) => {
                    const p = item.mapToItem(content, Math.floor(x) + 0.5, Math.floor(y) + 0.5)
                    return image.pixel(Math.floor(p.x), Math.floor(p.y))
                }
                for (const [name, code] of grid) {
                    const button = layoutButton(dialog, name)
                    const icon = TestSupport.findNamed(button, "layoutIcon")
                    const W = icon.width
                    const H = icon.height
                    const [l, r, t, b] = firstFrames[code](W, H, Math.round(W / 2), Math.round(H / 2))
                    const margin = at(button, 3, 3)
                    if (!same(at(icon, l + 1, (t + b) / 2), Qt.color("white")))
                        return name + ": no white border at its first frame's left"
                    if (!same(at(icon, (l + r) / 2, (t + b) / 2), Qt.color("gray")))
                        return name + ": its first frame is not grey inside"
                    const gapAcross = same(at(icon, r, (t + b) / 2), margin)
                    if (r < W && !gapAcross)
                        return name + ": no gap right of the first frame"
                    const gapDown = same(at(icon, (l + r) / 2, b), margin)
                    if (r === W && b < H && !gapDown)
                        return name + ": no gap below the first frame"
                }
                return ""
            }
            let last = ""
            tryVerify(() => (last = problem()) === "", 3000, last)
            if (last !== "")
                fail(last)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // With no selected tab OK writes nothing and is not offered.
        function test_noSelectedTab() {
            const w = newWindow()
            const dialog = openDialog(w)
            w.model.selectedTabIndex = -1
            const ok = TestSupport.findNamed(dialog.footer, "okButton")
            tryCompare(ok, "enabled", false)
            dialog.accept()
            tryCompare(dialog, "visible", false)
            compare(w.tab.layoutType, 0)
        }

        // The bar's layout button: lighter by half while hovered, not
        // offered while a module moves.
        function test_barButtonHoverAndGate() {
            const w = newWindow()
            verify(w.button.enabled)
            mouseMove(w.button, w.button.width / 2, w.button.height / 2)
            tryVerify(() => Qt.colorEqual(w.button.contentItem.color, Qt.lighter(w.iconBar.iconColor, 1.5)))
            mouseMove(w.view.contentItem, w.view.width / 2, w.view.height - 20)
            tryVerify(() => Qt.colorEqual(w.button.contentItem.color, w.iconBar.iconColor))
            const module = TestSupport.addModule(w.tab.frames.at(0), "a")
            w.backend.beginModuleMoveOnAllTabs(module)
            tryCompare(w.button, "enabled", false)
            w.backend.cancelModuleMoveOnAllTabs()
            tryCompare(w.button, "enabled", true)
        }
    }
}
