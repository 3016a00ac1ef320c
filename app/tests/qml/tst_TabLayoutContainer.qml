import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The tab layout container: the layout view of each type with its frame
// views and their flags, reloads on a change (none for an equal value) that
// keep the frame views of the frames shown before and after, the views made
// ahead while a module waits for a frame, the curtain around a reload,
// visibility and input.
Item {
    id: root
    width: 1600
    height: 900

    Component {
        id: containerComponent
        TabLayoutContainer {}
    }

    TestCase {
        id: testCase
        name: "TabLayoutContainer"
        when: windowShown

        property var keptView: null

        function cleanup() {
            TestSupport.release()
        }

        function containerOf(tab, backend) {
            return createTemporaryObject(containerComponent, root, {
                backend: backend === undefined ? null : backend, windowModel: tab ? tab.window : null,
                tabModel: tab, tabIndex: 0 })
        }

        function frameViews(item) {
            const found = []
            const visit = node => {
                if (node.objectName === "dynamicFrame")
                    found.push(node)
                for (let i = 0; i < node.children.length; ++i)
                    visit(node.children[i])
            }
            if (item)
                visit(item)
            return found.sort((a, b) => a.frameIndex - b.frameIndex)
        }

        // type: the frame views in frame order with their split permissions
        // (H horizontally, V vertically) and corner flags (L top-left, R
        // top-right).
        function test_eachTypeShowsItsFrames_data() {
            return [
                { tag: "single", type: 0, frames: ["HVLR"] },
                { tag: "two plus one horizontal", type: 1, frames: ["L", "R", "H"] },
                { tag: "quadrant", type: 2, frames: ["L", "R", "", ""] },
                { tag: "one plus two vertical", type: 3, frames: ["VL", "R", ""] },
                { tag: "two plus one vertical", type: 4, frames: ["L", "", "VR"] },
                { tag: "one plus two horizontal", type: 5, frames: ["HLR", "", ""] },
                { tag: "two horizontal", type: 6, frames: ["HLR", "H"] },
                { tag: "two vertical", type: 7, frames: ["VL", "VR"] },
            ]
        }

        function test_eachTypeShowsItsFrames(data) {
            const tab = TestSupport.newTab(data.type)
            const container = containerOf(tab)
            const views = frameViews(container.layoutItem)
            compare(views.length, data.frames.length)
            // The tab's one module-name dialog, 50 pixels from the top.
            const dialog = container.layoutItem.editModuleNameDialog
            dialog.open()
            tryCompare(dialog, "y", 50)
            dialog.close()
            for (let i = 0; i < views.length; ++i) {
                const flags = (views[i].canSplitHorizontally ? "H" : "") + (views[i].canSplitVertically ? "V" : "")
                        + (views[i].topLeft ? "L" : "") + (views[i].topRight ? "R" : "")
                compare(flags, data.frames[i], "frame " + i)
                verify(views[i].frame === tab.frames.at(i), "frame " + i + " shows the tab's frame " + i)
                verify(views[i].tabModel === tab)
                verify(views[i].layoutTransitionItem !== null)
                verify(views[i].editModuleNameDialog !== null)
            }
        }

        function test_aChangeRebuildsAndAnEqualValueDoesNot() {
            const tab = TestSupport.newTab(0)
            const container = containerOf(tab)
            const first = container.layoutItem
            tab.layoutType = 0
            verify(container.layoutItem === first)
            tab.layoutType = 2
            verify(container.layoutItem !== first)
            compare(frameViews(container.layoutItem).length, 4)
            const second = container.layoutItem
            tab.layoutType = 99
            verify(container.layoutItem === second, "a code that names no layout is not taken")
        }

        function test_withoutTabNothingIsShown() {
            const container = containerOf(null)
            compare(container.layoutSource(), "")
            verify(container.layoutItem === null)
            verify(!container.visible)
        }

        function test_layoutSourceNamesTheView() {
            const tab = TestSupport.newTab(5)
            const container = containerOf(tab)
            compare(container.layoutSource(), "layouts/OnePlusTwoHorizontalLayout.qml")
        }

        function curtainOf(container) {
            for (let i = 0; i < container.children.length; ++i) {
                if (container.children[i].transitionIn !== undefined)
                    return container.children[i]
            }
            return null
        }

        function curtainColor(curtain) {
            return curtain.children[0].color
        }

        function test_theCurtainCoversAReloadAndFades() {
            const tab = TestSupport.newTab(0)
            const container = containerOf(tab)
            const curtain = curtainOf(container)
            compare(curtain.z, 10)
            tryCompare(curtain, "visible", false, 2000)
            tab.layoutType = 7
            // Right after the change: shown and opaque.
            verify(curtain.visible)
            verify(Qt.colorEqual(curtainColor(curtain), "#272727"), String(curtainColor(curtain)))
            wait(150)
            verify(curtain.visible)
            verify(curtainColor(curtain).a > 0 && curtainColor(curtain).a < 1, "fading")
            tryCompare(curtain, "visible", false, 1000)
            verify(Qt.colorEqual(curtainColor(curtain), "transparent"))
        }

        function test_aSecondChangeWithinTheFadeDoesNotRestartIt() {
            const tab = TestSupport.newTab(0)
            const container = containerOf(tab)
            const curtain = curtainOf(container)
            tryCompare(curtain, "visible", false, 2000)
            tab.layoutType = 7
            wait(100)
            const partly = curtainColor(curtain).a
            verify(partly < 1, "fading")
            tab.layoutType = 6
            compare(frameViews(container.layoutItem).length, 2)
            // Not back to opaque: the running passes go on.
            verify(curtainColor(curtain).a <= partly)
            tryCompare(curtain, "visible", false, 1000)
        }

        function test_inAloneLeavesTheCurtainOpaque() {
            const tab = TestSupport.newTab(0)
            const container = containerOf(tab)
            const curtain = curtainOf(container)
            tryCompare(curtain, "visible", false, 2000)
            curtain.transitionIn.start()
            wait(400)
            verify(curtain.visible)
            verify(Qt.colorEqual(curtainColor(curtain), "#272727"))
            curtain.transitionOut.start()
            tryCompare(curtain, "visible", false, 1000)
        }

        function test_onlyTheSelectedTabIsVisible() {
            const window = TestSupport.newWindowModel()
            const first = window.addTab()
            const second = window.addTab()
            const a = createTemporaryObject(containerComponent, root, {
                backend: null, windowModel: window, tabModel: first, tabIndex: 0 })
            const b = createTemporaryObject(containerComponent, root, {
                backend: null, windowModel: window, tabModel: second, tabIndex: 1 })
            verify(!a.visible && b.visible)
            window.selectedTabIndex = 0
            verify(a.visible && !b.visible)
            window.selectedTabIndex = -1
            verify(!a.visible && !b.visible)
        }

        function test_aWorkspaceSwitchTakesTheInput() {
            const backend = TestSupport.newBackend()
            const tab = backend.windows.at(0).addTab()
            const container = containerOf(tab, backend)
            verify(container.enabled)
            backend.workspace.switchInProgress = true
            verify(!container.enabled)
            backend.workspace.switchInProgress = false
            verify(container.enabled)
        }

        // The first item of that name in the view, or null.
        function part(view, objectName) {
            const visit = node => {
                if (node.objectName === objectName)
                    return node
                for (let i = 0; i < node.children.length; ++i) {
                    const found = visit(node.children[i])
                    if (found)
                        return found
                }
                return null
            }
            return visit(view)
        }

        // The item of the frame view that holds the module views.
        function bodyOf(view) {
            return part(view, "moduleContainer")
        }

        function test_aFrameViewShowsItsSelectedModule() {
            const backend = TestSupport.newBackend()
            const tab = backend.windows.at(0).addTab()
            tab.layoutType = 7
            const module = TestSupport.addModule(tab.frames.at(1), "Statistics 1")
            const container = containerOf(tab, backend)
            const views = frameViews(container.layoutItem)
            tryVerify(() => module.view !== null, 3000)
            // Held for the whole test: this engine is not the application's,
            // and its collector would take a view it alone refers to.
            keptView = module.view
            tryVerify(() => keptView.parent === bodyOf(views[1]), 3000, "in the frame's body")
            compare(keptView.width, bodyOf(views[1]).width)
            // The next layout's frame view takes it over.
            tab.layoutType = 6
            const next = frameViews(container.layoutItem)
            tryVerify(() => module.view === keptView && keptView.parent === bodyOf(next[1]), 3000)
            keptView = null
        }

        function flagsOf(view) {
            return (view.canSplitHorizontally ? "H" : "") + (view.canSplitVertically ? "V" : "")
                    + (view.topLeft ? "L" : "") + (view.topRight ? "R" : "")
        }

        // from, to: layout types; flags: the frames of `to` as in the table of
        // test_eachTypeShowsItsFrames. The frames both layouts show keep their
        // frame views (and the module view in frame 0), which take the new
        // place's flags and corner buttons; the views of the frames `to`
        // leaves out go.
        function test_aLayoutChangeKeepsTheFrameViewsItShows_data() {
            return [
                { tag: "single to two vertical", from: 0, to: 7, flags: ["VL", "VR"] },
                { tag: "quadrant to two horizontal", from: 2, to: 6, flags: ["HLR", "H"] },
                { tag: "two horizontal to two vertical", from: 6, to: 7, flags: ["VL", "VR"] },
                { tag: "two plus one vertical to single", from: 4, to: 0, flags: ["HVLR"] },
                { tag: "two vertical to quadrant", from: 7, to: 2, flags: ["L", "R", "", ""] },
                { tag: "one plus two horizontal to two plus one vertical", from: 5, to: 4, flags: ["L", "", "VR"] },
            ]
        }

        function test_aLayoutChangeKeepsTheFrameViewsItShows(data) {
            const backend = TestSupport.newBackend()
            const tab = backend.windows.at(0).addTab()
            tab.layoutType = data.from
            const module = TestSupport.addModule(tab.frames.at(0), "Statistics 1")
            const container = containerOf(tab, backend)
            const before = frameViews(container.layoutItem)
            tryVerify(() => module.view !== null && module.view.parent === bodyOf(before[0]), 3000)
            keptView = module.view

            // A kept view goes from its old size to its new place's size,
            // never through no size (which would lay its content out for
            // nothing).
            let sizeless = 0
            const watch = view => () => {
                if (view.width === 0 || view.height === 0)
                    ++sizeless
            }
            const watchers = before.map(view => {
                const handler = watch(view)
                view.widthChanged.connect(handler)
                view.heightChanged.connect(handler)
                return handler
            })
            // A kept view never leaves the window on its way (it would give
            // up every scene-graph node of its items and make them again).
            let windowChanges = 0
            const countWindow = () => ++windowChanges
            before.forEach(view => view.windowChanged.connect(countWindow))
            tab.layoutType = data.to
            const after = frameViews(container.layoutItem)
            compare(after.length, data.flags.length)
            for (let i = 0; i < after.length; ++i) {
                if (i < before.length)
                    verify(after[i] === before[i], "frame " + i + " keeps its view")
                compare(flagsOf(after[i]), data.flags[i], "frame " + i)
                verify(after[i].frame === tab.frames.at(i))
                compare(after[i].visible, true)
                const menu = part(after[i], "frameHamburgerIconAndPopup")
                const icons = part(after[i], "frameAppConfigIconsBar")
                compare(menu !== null, after[i].topLeft, "frame " + i + " main-menu button")
                compare(icons !== null, after[i].topRight, "frame " + i + " configuration icons")
            }
            verify(module.view === keptView && keptView.parent === bodyOf(after[0]), "the module view stays")
            for (let i = 0; i < after.length; ++i) {
                const pane = after[i].parent
                tryVerify(() => pane.width > 0 && after[i].width === pane.width && after[i].height === pane.height,
                          2000, "frame " + i + " fills its pane")
                compare(after[i].x, 0)
                compare(after[i].y, 0)
            }
            before.forEach((view, i) => {
                view.widthChanged.disconnect(watchers[i])
                view.heightChanged.disconnect(watchers[i])
            })
            compare(sizeless, 0, "size changes of kept views through no size")
            before.forEach(view => view.windowChanged.disconnect(countWindow))
            compare(windowChanges, 0, "kept views that left the window on the way")
            // The views of the frames left out go once the change is over;
            // no view waits anywhere else in the container.
            tryVerify(() => frameViews(container).length === after.length, 2000, "the left-out views go")
            keptView = null
        }

        // A change that leaves a frame out moves that frame's modules before
        // the new layout stands: its view, about to go, makes no offers of an
        // empty frame meanwhile. A frame left empty that the next layout
        // shows offers its merges once that layout stands.
        function test_aViewLeftOutMakesNoOffers() {
            const backend = TestSupport.newBackend()
            const tab = backend.windows.at(0).addTab()
            tab.layoutType = 2
            for (let f = 0; f < 4; ++f)
                TestSupport.addModule(tab.frames.at(f), "Statistics " + (f + 1))
            const container = containerOf(tab, backend)
            const before = frameViews(container.layoutItem)
            compare(before.length, 4)
            const loader = part(before[3], "noModulesLoader")
            verify(loader !== null && !loader.active)
            let made = 0
            const count = () => ++made
            loader.loaded.connect(count)
            tab.layoutType = 1
            compare(tab.frames.at(3).modules.size, 0, "the frame left out gave its modules away")
            compare(made, 0, "the view left out made the empty frame's offers")
            loader.loaded.disconnect(count)
            tryVerify(() => frameViews(container).length === 3, 2000, "the view left out goes")
            tab.layoutType = 2
            const after = frameViews(container.layoutItem)
            compare(after.length, 4)
            const offers = part(after[3], "noModulesButMergeActionsColumnLayout")
            verify(offers !== null && offers.visible, "the empty frame shown offers its merges")
            verify(part(after[3], "mergeLeftButton") !== null && part(after[3], "mergeUpButton") !== null)
        }

        // While a module waits for a frame (here: one being moved), the view
        // of the frame a split would add is made ahead, hidden, in the turns
        // after the placement began, and no other; the split takes the made
        // view. A placement that ends before those turns makes none, and a
        // tab gone by then is passed over.
        function test_aPlacementMakesTheMissingFrameViewsAhead_data() {
            return [{ tag: "split" }, { tag: "cancelled before its turns", cancelAtOnce: true },
                    { tag: "the tab gone before its turns", gone: true }]
        }

        function test_aPlacementMakesTheMissingFrameViewsAhead(data) {
            const backend = TestSupport.newBackend()
            const tab = backend.windows.at(0).addTab()
            const module = TestSupport.addModule(tab.frames.at(0), "Statistics 1")
            const container = containerOf(tab, backend)
            tryVerify(() => App.idleLoaders.length === 0, 3000, "the parts of the start are made")
            compare(frameViews(container).length, 1)
            failOnWarning(/Error/)
            backend.beginModuleMoveOnAllTabs(module)
            compare(frameViews(container).length, 1, "none made in the call that began the placement")
            if (data.gone) {
                container.destroy()
                tryVerify(() => App.idleLoaders.length === 0, 3000, "the turns passed it over")
                backend.cancelModuleMoveOnAllTabs()
                return
            }
            if (data.cancelAtOnce) {
                backend.cancelModuleMoveOnAllTabs()
                tryVerify(() => App.idleLoaders.length === 0, 3000, "the turns ran")
                compare(frameViews(container).length, 1, "none made once the placement ended")
                return
            }
            tryVerify(() => frameViews(container).length === 2, 3000, "the view a split adds is made")
            tryVerify(() => App.idleLoaders.length === 0, 3000, "the turns ran")
            const ahead = frameViews(container)
            compare(ahead.length, 2, "only the view a split adds is made")
            compare(ahead[1].frameIndex, 1)
            verify(!ahead[1].visible, "the view made ahead is hidden")
            const shown = frameViews(container.layoutItem)
            compare(shown.length, 1)
            tab.layoutType = 7
            const after = frameViews(container.layoutItem)
            compare(after.length, 2)
            verify(after[0] === ahead[0] && after[1] === ahead[1], "the split takes the view made ahead")
            compare(flagsOf(after[1]), "VR")
            tryVerify(() => after[1].visible && after[1].width > 0, 2000, "the made view shows in its pane")
            compare(frameViews(container).length, 2, "no view beside the layout's")
            backend.cancelModuleMoveOnAllTabs()
        }
    }
}
