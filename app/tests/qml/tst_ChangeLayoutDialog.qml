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
            // Each icon fills its button less its margins, with the grid's
            // border (its frames: tst_LayoutIcons and the iconbar scene).
            for (const [name, code] of grid) {
                const button = layoutButton(dialog, name)
                const loader = TestSupport.findNamed(button, "layoutIconLoader")
                const icon = loader.item
                compare(icon.width, loader.width - 2 * icon.outerMargins, name)
                compare(icon.height, loader.height - 2 * icon.outerMargins, name)
                compare(icon.frameBorderWidth, 2, name)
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
