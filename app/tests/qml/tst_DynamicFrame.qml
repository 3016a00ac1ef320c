import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The frame view in the real application window: placing, moving and
// closing a recording's image view, the empty-frame offers, the placement
// choices, the main-menu button and configuration icons, the selector and
// its count, the close questions, the loading cover, highlighting and
// dimming.
Item {
    id: root
    width: 1600
    height: 900

    Component {
        id: containerComponent
        TabLayoutContainer {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "DynamicFrame"
        when: windowShown

        // The test's engine is not the application's: what the test reads of
        // the application's window and module views it keeps referenced, or
        // its garbage collector would take them.
        property var keep: []

        function kept(object) {
            if (object)
                keep.push(object)
            return object
        }

        function viewOf(module) {
            return module ? kept(module.view) : null
        }

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
            keep = []
        }

        // ---- Finding things ------------------------------------------------
        function descendants(item, objectName, found) {
            if (!item)
                return found
            if (item.objectName === objectName)
                found.push(item)
            const children = item.children
            if (!children)
                return found
            for (let i = 0; i < children.length; ++i)
                descendants(children[i], objectName, found)
            return found
        }

        function part(view, objectName) {
            const found = descendants(view, objectName, [])
            return found.length > 0 ? found[0] : null
        }

        // Parts made only while they show count as hidden when absent.
        function isShown(view, objectName) {
            const found = part(view, objectName)
            return found !== null && found.visible
        }

        // The frame views of the window's shown tab, in frame order.
        function frameViewsOf(window) {
            kept(window)
            const content = window.contentItem ? window.contentItem : window
            const views = descendants(content, "dynamicFrame", []).filter(v => v.visible && v.parent !== null
                                                                    && v.Window.window === window
                                                                    && v.frame !== null && v.frame.tab
                                                                    && v.frame.tab === v.windowModel.selectedTab)
                    .sort((a, b) => a.frame.tab.frames.indexOf(a.frame) - b.frame.tab.frames.indexOf(b.frame))
            return laidOut(views)
        }

        function frameViewOf(window, frame) {
            const views = frameViewsOf(window).filter(v => v.frame === frame)
            return views.length > 0 ? laidOut(views)[0] : null
        }

        function containerOf(tab, backend) {
            return createTemporaryObject(containerComponent, root, {
                backend: backend === undefined ? null : backend, windowModel: tab ? tab.window : null,
                tabModel: tab, tabIndex: 0 })
        }

        // The frame views of a container, once the layout has given them
        // their sizes.
        function viewsIn(container) {
            const views = descendants(container.layoutItem, "dynamicFrame", [])
                    .sort((a, b) => a.frameIndex - b.frameIndex)
            tryVerify(() => views.every(v => v.width > 0 && v.height > 0), 2000, "the frame views are laid out")
            return views
        }

        function laidOut(views) {
            tryVerify(() => views.every(v => v.width > 0 && v.height > 0), 2000, "the frame views are laid out")
            return views
        }

        // Adds statistics modules and waits until the frame's header takes
        // input again (the last one's view has been made, or failed).
        function addModules(frame, names) {
            const added = names.map(name => TestSupport.addModule(frame, name))
            tryVerify(() => frame.actionBarEnabled, 3000, "the header takes input")
            return added
        }

        function clickItem(item) {
            verify(item !== null, "an item to click")
            verify(item.visible, item.objectName + " is visible")
            mouseClick(item)
        }

        // A backend whose window shows an image view of a new recording in
        // its only tab.
        function windowWithRecording(name) {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const url = TestSupport.writeRecording(name, 3)
            verify(url !== "")
            backend.openFile(url)
            const tab = window.tabs.at(0)
            verify(tab !== null)
            const module = tab.frames.at(0).selectedModule
            verify(module !== null)
            tryVerify(() => module.documentModel !== null && module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => viewOf(module) !== null, 5000)
            return { backend: backend, window: window, view: kept(window.windowView), tab: tab, module: module }
        }

        // ---- The user's road: place, move back, close ------------------------
        function test_placeMoveAndCloseARecordingsView() {
            const s = windowWithRecording("first")
            const secondUrl = TestSupport.writeRecording("second", 2)
            const first = frameViewsOf(s.view)
            compare(first.length, 1)
            tryVerify(() => viewOf(s.module).parent === part(first[0], "moduleContainer"), 3000)

            // The second recording waits to be placed: every frame offers.
            s.backend.openFile(secondUrl)
            verify(s.backend.newModuleFramingInProgress)
            const waiting = s.backend.newModuleWaitingToBeFramedByUser
            const overlay = part(first[0], "moveHereRectangle")
            tryVerify(() => overlay.visible && overlay.opacity === 1, 2000)
            compare(part(first[0], "moveHereTitle").text, waiting.name)
            for (const name of ["placeModuleAsNewOnLeftButton", "placeModuleAsNewOnTopButton", "placeModuleAsNewButton",
                                "placeModuleAsNewOnBottomButton", "placeModuleAsNewOnRightButton"])
                verify(part(first[0], name).parent.visible, name)
            verify(!part(first[0], "placeModuleAsMergedButton").parent.visible, "image views do not merge")
            verify(!part(first[0], "closeModuleButton").enabled, "module actions wait for the placement")

            // The idle turns before the click make the waiting module's view,
            // shown nowhere yet; the placement shows that view.
            tryVerify(() => App.idleLoaders.length === 0 && waiting.view !== null, 5000, "the module's view made ahead")
            const madeAhead = kept(waiting.view)
            verify(madeAhead.parent === null, "the view made ahead is in no pane")

            // Place Right: the tab splits side by side, the new view on the right.
            clickItem(part(first[0], "placeModuleAsNewOnRightButton"))
            compare(s.tab.layoutType, 7)
            verify(!s.backend.newModuleFramingInProgress)
            verify(s.tab.frames.at(1).selectedModule === waiting)
            verify(s.tab.frames.at(0).selectedModule === s.module)
            let views = frameViewsOf(s.view)
            compare(views.length, 2)
            tryVerify(() => viewOf(waiting) !== null && viewOf(waiting).parent === part(views[1], "moduleContainer"), 5000)
            verify(viewOf(waiting) === madeAhead, "the placement shows the view made ahead")
            tryVerify(() => viewOf(s.module).parent === part(views[0], "moduleContainer"), 3000)
            tryVerify(() => !part(views[0], "moveHereRectangle").visible && !part(views[1], "moveHereRectangle").visible,
                      2000)

            // Move it back: the move button, then Place In This Frame in the left frame.
            tryVerify(() => part(views[1], "moveModuleButton").enabled, 3000)
            clickItem(part(views[1], "moveModuleButton"))
            verify(s.backend.moduleIsMoving)
            verify(s.tab.frames.at(1).isSendingModule && s.tab.frames.at(0).mayReceiveModule)
            tryVerify(() => part(views[0], "moveHereRectangle").visible && part(views[1], "moveHereRectangle").visible, 2000)
            compare(part(views[0], "moveHereTitle").text, waiting.name)
            verify(!part(views[0], "placeModuleAsMergedButton").parent.visible, "no merge during a move")
            // The sending frame's in-frame choice does nothing.
            mouseClick(part(views[1], "placeModuleAsNewButton"))
            verify(s.backend.moduleIsMoving)
            clickItem(part(views[0], "placeModuleAsNewButton"))
            verify(!s.backend.moduleIsMoving)
            compare(s.tab.layoutType, 7)
            compare(s.tab.frames.at(0).modules.size, 2)
            compare(s.tab.frames.at(1).modules.size, 0)
            verify(s.tab.frames.at(0).selectedModule === waiting)
            compare(part(views[0], "moduleListComboBox").currentIndex, 1)
            tryVerify(() => viewOf(waiting).parent === part(views[0], "moduleContainer") && viewOf(waiting).visible, 3000)
            verify(!viewOf(s.module).visible, "the other view of the frame is hidden")
            // The emptied frame offers its merge.
            tryVerify(() => part(views[1], "noModulesButMergeActionsColumnLayout").visible, 2000)
            verify(part(views[1], "mergeLeftButton").parent.visible)

            // Close it: an unchanged recording closes without a question.
            tryVerify(() => part(views[0], "closeModuleButton").enabled, 3000)
            tryVerify(() => !waiting.documentModel.workspaceDirty, 10000)
            clickItem(part(views[0], "closeModuleButton"))
            tryCompare(s.tab.frames.at(0).modules, "size", 1)
            verify(s.tab.frames.at(0).selectedModule === s.module)
            tryCompare(s.backend.openFilesOverviewListModel, "size", 1)

            // A changed recording asks first; "Don't Close" keeps it.
            const document = s.module.documentModel
            tryVerify(() => !document.workspaceDirty, 10000)
            document.imageViewHFlip = !document.imageViewHFlip
            tryVerify(() => document.workspaceDirty, 10000)
            clickItem(part(views[0], "closeModuleButton"))
            waitForQuestion(s.view, "Save File Settings?")
            verify(questionText(s.view, s.module.name) !== null)
            answerQuestion(s.view, "Don't Close", false)
            closeAgainAfterTheRefusal(s, views[0], "Save File Settings?")
            compare(s.tab.frames.at(0).modules.size, 1)
            answerQuestion(s.view, "Don't Close", false)
        }

        // ---- Empty-frame offers --------------------------------------------
        // type and frame -> the cells shown in row order, "caption:destination".
        function test_emptyFrameOffers_data() {
            return [
                { tag: "0/0", type: 0, frame: 0, cells: [] },
                { tag: "1/0", type: 1, frame: 0, cells: ["mergeRightButton:6"] },
                { tag: "1/1", type: 1, frame: 1, cells: ["mergeLeftButton:6"] },
                { tag: "1/2", type: 1, frame: 2, cells: ["collapseDownButton:7"] },
                { tag: "2/0", type: 2, frame: 0, cells: ["mergeDownButton:3", "mergeRightButton:5"] },
                { tag: "2/1", type: 2, frame: 1, cells: ["mergeLeftButton:5", "mergeDownButton:4"] },
                { tag: "2/2", type: 2, frame: 2, cells: ["mergeUpButton:3", "mergeRightButton:1"] },
                { tag: "2/3", type: 2, frame: 3, cells: ["mergeLeftButton:1", "mergeUpButton:4"] },
                { tag: "3/0", type: 3, frame: 0, cells: ["collapseLeftButton:6"] },
                { tag: "3/1", type: 3, frame: 1, cells: ["mergeDownButton:7"] },
                { tag: "3/2", type: 3, frame: 2, cells: ["mergeUpButton:7"] },
                { tag: "4/0", type: 4, frame: 0, cells: ["mergeDownButton:7"] },
                { tag: "4/1", type: 4, frame: 1, cells: ["mergeUpButton:7"] },
                { tag: "4/2", type: 4, frame: 2, cells: ["collapseRightButton:6"] },
                { tag: "5/0", type: 5, frame: 0, cells: ["collapseUpButton:7"] },
                { tag: "5/1", type: 5, frame: 1, cells: ["mergeRightButton:6"] },
                { tag: "5/2", type: 5, frame: 2, cells: ["mergeLeftButton:6"] },
                { tag: "6/0", type: 6, frame: 0, cells: ["mergeDownButton:0"] },
                { tag: "6/1", type: 6, frame: 1, cells: ["mergeUpButton:0"] },
                { tag: "7/0", type: 7, frame: 0, cells: ["mergeRightButton:0"] },
                { tag: "7/1", type: 7, frame: 1, cells: ["mergeLeftButton:0"] },
            ]
        }

        function test_emptyFrameOffers(data) {
            const order = ["mergeLeftButton", "mergeUpButton", "mergeDownButton", "mergeRightButton",
                           "collapseLeftButton", "collapseUpButton", "collapseDownButton", "collapseRightButton"]
            const tab = TestSupport.newTab(data.type)
            const container = containerOf(tab)
            const view = viewsIn(container)[data.frame]
            verify(part(view, "noModulesButMergeActionsColumnLayout").visible)
            compare(part(view, "noModulesText").text, "This frame doesn't contain any modules.")
            const shown = []
            let previousX = -1
            for (const name of order) {
                // An offer not shown has no button.
                const button = part(view, name)
                if (!button || !button.parent.visible)
                    continue
                const icon = button.contentItem.children[0]
                shown.push(name + ":" + icon.destinationLayoutType)
                const x = button.mapToItem(view, 0, 0).x
                verify(x > previousX, name + " lies right of the cell before it")
                previousX = x
                compare(icon.width, 170)
                compare(icon.height, 90)
            }
            compare(shown, data.cells)
            if (data.cells.length === 0)
                return
            // A frame with a module offers nothing.
            const module = TestSupport.addModule(tab.frames.at(data.frame), "Statistics")
            verify(!isShown(view, "noModulesButMergeActionsColumnLayout"))
            tab.frames.at(data.frame).deleteModule(module)
            verify(part(view, "noModulesButMergeActionsColumnLayout").visible)
            // The first offer changes the tab's layout.
            const first = data.cells[0].split(":")
            mouseClick(part(view, first[0]))
            compare(tab.layoutType, Number(first[1]))
        }

        function test_emptyFrameOffersWaitDuringAPlacement() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            tab.layoutType = 7
            const views = frameViewsOf(window.windowView)
            compare(views.length, 2)
            const row = part(views[0], "canMergeActionsRowLayout")
            verify(row.enabled)
            const module = backend.newModule(ModuleKind.STATS, null, "Statistics Waiting")
            backend.beginModuleInsertOnAllTabs(module)
            verify(part(views[0], "noModulesButMergeActionsColumnLayout").visible)
            verify(!row.enabled)
            backend.cancelNewModuleInsertOnAllTabs()
            verify(row.enabled)
            TestSupport.addModule(tab.frames.at(1), "Statistics 1")
            backend.beginModuleMoveOnAllTabs(tab.frames.at(1).selectedModule)
            verify(!isShown(views[0], "noModulesButMergeActionsColumnLayout"), "hidden during a move")
            backend.cancelModuleMoveOnAllTabs()
            verify(part(views[0], "noModulesButMergeActionsColumnLayout").visible)
        }

        // ---- Placement choices ---------------------------------------------
        // layout and frame -> the choices in row order (merge: a statistics
        // module waits and the frame shows one).
        function test_placementChoices_data() {
            return [
                { tag: "single frame", type: 0, frame: 0, merge: false,
                  shown: ["OnLeft", "OnTop", "", "OnBottom", "OnRight"] },
                { tag: "single frame, merge", type: 0, frame: 0, merge: true,
                  shown: ["OnLeft", "OnTop", "", "Merged", "OnBottom", "OnRight"] },
                { tag: "quadrant", type: 2, frame: 3, merge: false, shown: [""] },
                { tag: "quadrant, merge", type: 2, frame: 1, merge: true, shown: ["", "Merged"] },
                { tag: "two vertical: only vertical splits", type: 7, frame: 0, merge: false,
                  shown: ["OnTop", "", "OnBottom"] },
                { tag: "two horizontal: only horizontal splits", type: 6, frame: 1, merge: false,
                  shown: ["OnLeft", "", "OnRight"] },
            ]
        }

        function test_placementChoices(data) {
            const order = ["OnLeft", "OnTop", "", "Merged", "OnBottom", "OnRight"]
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            tab.layoutType = data.type
            const frame = tab.frames.at(data.frame)
            if (data.merge)
                TestSupport.addModule(frame, "Statistics Shown")
            const view = frameViewOf(window.windowView, frame)
            verify(view !== null)
            const module = backend.newModule(ModuleKind.STATS, null, "Statistics Waiting")
            backend.beginModuleInsertOnAllTabs(module)
            tryVerify(() => part(view, "moveHereRectangle").visible, 2000)
            wait(50)
            const shown = []
            const xs = []
            for (const name of order) {
                const button = part(view, "placeModuleAs" + (name === "" ? "New" : name === "Merged" ? "Merged" : "New" + name) + "Button")
                verify(button !== null, name)
                if (!button.parent.visible)
                    continue
                shown.push(name)
                xs.push(button.mapToItem(view, 0, 0).x)
                compare(button.width, 90)
                compare(button.height, 70)
            }
            compare(shown, data.shown)
            for (let i = 1; i < xs.length; ++i)
                compare(xs[i] - xs[i - 1], 97, "90 wide, 7 apart")
            // The row is centred in the frame.
            const rowItem = part(view, "multiFunctionOverlayRowLayout")
            compare(rowItem.width, shown.length * 90 + (shown.length - 1) * 7)
            const centre = rowItem.mapToItem(view, rowItem.width / 2, 0).x
            verify(Math.abs(centre - view.width / 2) <= 1, "centred: " + centre + " in " + view.width)
            // Hovering the merge choice names the module it merges into.
            if (data.merge) {
                const merge = part(view, "placeModuleAsMergedButton")
                compare(part(view, "moveHereTitle").text, module.name)
                mouseMove(merge, 10, 10)
                tryCompare(part(view, "moveHereTitle"), "text", "Statistics Shown")
                clickItem(merge)
                compare(frame.modules.size, 1, "merged, not added")
                verify(!backend.newModuleFramingInProgress)
            } else {
                backend.cancelNewModuleInsertOnAllTabs()
            }
            tryVerify(() => !part(view, "moveHereRectangle").visible, 2000)
        }

        // The glyph of each module kind, and the ROI row of a waiting module.
        function test_kindGlyphs() {
            const tab = TestSupport.newTab(0)
            const view = viewsIn(containerOf(tab))[0]
            const overlay = part(view, "moveHereRectangle")
            const table = [[ModuleKind.IMAGERY_VIEW, true, "\uf030"], [ModuleKind.IMAGERY_VIEW, false, "\uf15b"],
                           [ModuleKind.METADATA, false, "\uf0ce"], [ModuleKind.STATS, false, "\uf0ce"],
                           [ModuleKind.SOURCE_INFO, false, "\uf0ce"], [ModuleKind.MEASUREMENT_FUNCTIONS, false, "\uf0ce"],
                           [ModuleKind.TEMPORAL_PLOT, false, "\uf201"], [ModuleKind.LINE_PROFILE_PLOT, false, "\uf201"],
                           [ModuleKind.RECORD_INFO, false, "\uf05a"], [ModuleKind.CAMERA_CONTROLLER, false, "\uf013"],
                           [ModuleKind.MONITOR, false, "\uf26c"], [ModuleKind.HISTOGRAM_PLOT, false, "\uf080"],
                           [ModuleKind.EMPTY_TEST, false, ""], [99, false, ""]]
            for (const row of table)
                compare(overlay.determineModuleKindIcon(row[0], row[1]), row[2], "kind " + row[0])
            compare(overlay.determineLiveCameraOrFileIcon(null), "")
            compare(view.findFrameIndex(tab.frames.at(0)), 0)
            compare(view.findFrameIndex(TestSupport.newTab(0).frames.at(0)), -1, "a frame of another tab")
            compare(view.safeGetIsLive(), false)
        }

        // A module waiting for its frame has its view made ahead, shown
        // nowhere; a placement given up takes that view with the module.
        function test_aViewMadeAheadGoesWithAPlacementGivenUp() {
            const s = windowWithRecording("given up")
            failOnWarning(/TypeError|ReferenceError|Cannot read/)
            s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.STATS, s.module.documentModel, "", null, null, true)
            const waiting = s.backend.newModuleWaitingToBeFramedByUser
            verify(waiting !== null)
            tryVerify(() => App.idleLoaders.length === 0 && waiting.view !== null, 5000, "the module's view made ahead")
            // A typed property lets go of a deleted object.
            const made = createTemporaryQmlObject("import QtQml; QtObject { property QtObject view }", root)
            made.view = waiting.view
            verify(made.view.parent === null, "the view made ahead is in no pane")
            s.backend.cancelNewModuleInsertOnAllTabs()
            tryVerify(() => made.view === null, 3000, "the view made ahead goes with the module")
            compare(s.tab.frames.at(0).modules.size, 1)
            verify(viewOf(s.module).visible, "the frame's own view still shows")
        }

        function test_waitingAnalysisDetails() {
            const s = windowWithRecording("details")
            const view = frameViewsOf(s.view)[0]
            const document = s.module.documentModel
            const roi = document.roiListModel ? document.roiListModel.at(0) : null
            // Statistics of all ROIs: the asterisk box and "All ROIs".
            s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.STATS, document, "", null, null, true)
            tryVerify(() => part(view, "moveHereRectangle").visible, 2000)
            verify(part(view, "roiDetailsRowLayout").visible)
            verify(part(view, "genericAllRoisForNewIcon").visible)
            compare(part(view, "allRoisText").text, "All ROIs")
            verify(!part(view, "genericRoiColorShapeIcon").visible)
            s.backend.cancelNewModuleInsertOnAllTabs()
            // A metadata module for the file: the file glyph and its name.
            s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.METADATA, document, "", null, null, true)
            verify(part(view, "documentGlyph").visible)
            compare(part(view, "documentGlyph").text, "\uf15b")
            compare(part(view, "documentName").text, document.name)
            s.backend.cancelNewModuleInsertOnAllTabs()
            // Statistics of the whole-image ROI: its swatch and "Image ROI".
            if (roi !== null) {
                s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.STATS, document, "", roi, null, false)
                verify(part(view, "genericRoiColorShapeIcon").visible)
                compare(part(view, "roiNameText").text, roi.name === "Image" ? "Image ROI" : roi.name)
                s.backend.cancelNewModuleInsertOnAllTabs()
            }
            // A record-information module: an empty band.
            s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.RECORD_INFO, document, "", null, null, true)
            verify(part(view, "roiDetailsRowLayout").visible)
            for (const name of ["genericRoiColorShapeIcon", "functionIcon", "genericAllRoisForNewIcon", "documentGlyph"])
                verify(!part(view, name).visible, name)
            s.backend.cancelNewModuleInsertOnAllTabs()
        }

        // ---- Main-menu button and configuration icons ----------------------
        function test_menuButtonAndConfigurationIcons() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            tab.layoutType = 2
            window.windowHeader = false
            let views = frameViewsOf(window.windowView)
            compare(views.length, 4)
            const menu = part(views[0], "frameHamburgerIconAndPopup")
            const bar = part(views[1], "frameAppConfigIconsBar")
            compare(menu.state, "REVEALED")
            tryCompare(menu, "width", 26)
            // The menu and the icons are made only in the frames that show them.
            compare(part(views[1], "frameHamburgerIconAndPopup"), null, "made only in the top-left frame")
            verify(bar.state === "REVEALED" || bar.state === "ELIDED", bar.state)
            compare(part(views[0], "frameAppConfigIconsBar"), null, "made only in the top-right frame")
            compare(part(views[2], "frameAppConfigIconsBar"), null, "made only in the top-right frame")
            compare(part(views[2], "frameAppConfigIconsBarLoader").width, 0)
            compare(part(views[1], "frameHamburgerLoader").width, 0)
            // The name area starts 2 pixels after the button.
            tryCompare(part(views[0], "moduleNameRectangle"), "x", 28)
            compare(part(views[1], "moduleNameRectangle").x, 2)
            compare(part(views[0], "moduleNameRectangle").width, 405)
            // The close-tab button shows in the top-right frame of the only tab.
            verify(part(views[1], "closeTabButton").visible)
            verify(!part(views[0], "closeTabButton").visible)
            // A second tab, or the menu bar, folds them away.
            window.windowHeader = true
            compare(menu.state, "COLLAPSED_LEFT")
            compare(bar.state, "COLLAPSED_RIGHT")
            tryCompare(menu, "width", 0)
            tryCompare(bar, "width", 0)
            tryCompare(part(views[0], "moduleNameRectangle"), "x", 2)
            window.windowHeader = false
            compare(menu.state, "REVEALED")
            tryCompare(menu, "width", 26)
            window.addTab()
            window.selectedTabIndex = 0
            compare(menu.state, "COLLAPSED_LEFT")
            compare(bar.state, "COLLAPSED_RIGHT")
            verify(!part(views[1], "closeTabButton").visible)
        }

        function test_configurationBarElidesInANarrowFrame() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            window.windowHeader = false
            tab.layoutType = 0
            const view = frameViewsOf(window.windowView)[0]
            TestSupport.addModule(tab.frames.at(0), "Statistics 1")
            const bar = part(view, "frameAppConfigIconsBar")
            bar.checkAvailableWidth()
            compare(bar.state, "REVEALED")
            tryCompare(bar, "width", 6 * 26)
            // Not enough room beside the buttons of the row: one menu button.
            bar.parentWidth = 60
            compare(bar.state, "ELIDED")
            tryCompare(bar, "width", 26)
            verify(part(bar, "menuOptionsButton").visible)
        }

        // ---- Selector and count --------------------------------------------
        function test_selectorFollowsTheFrame() {
            const tab = TestSupport.newTab(0)
            const frame = tab.frames.at(0)
            const view = viewsIn(containerOf(tab))[0]
            const box = part(view, "moduleListComboBox")
            const count = part(view, "numberOfModulesInFrameButton")
            verify(!box.enabled)
            compare(box.currentIndex, -1)
            compare(count.contentItem.text, "0")
            addModules(frame, ["<i>First", "Second", "Third"])
            verify(box.enabled)
            compare(frame.selectedModuleIndex, 2)
            compare(box.currentIndex, 2)
            compare(count.contentItem.text, "3")
            // A name from a workspace is plain text.
            frame.selectedModuleIndex = 0
            compare(box.currentIndex, 0)
            const label = part(view, "moduleListComboxBoxContentItemText")
            compare(label.text, "<i>First")
            compare(label.textFormat, Text.PlainText)
            compare(label.elide, Text.ElideMiddle)
            // A placement's assignment does not end the tie.
            box.currentIndex = 1
            compare(frame.selectedModuleIndex, 1)
            frame.selectedModuleIndex = 2
            compare(box.currentIndex, 2)
            // Renaming shows at once.
            frame.selectedModule.name = "Renamed"
            compare(label.text, "Renamed")
            // A restored index outside the list enables no module action.
            frame.selectedModuleIndex = 7
            verify(frame.selectedModule === null)
            for (const name of ["closeModuleButton", "editModuleNameButton", "moveModuleButton"])
                verify(!part(view, name).enabled, name)
            compare(label.text, "")
        }

        function test_countButtonTogglesTheList() {
            const tab = TestSupport.newTab(0)
            const frame = tab.frames.at(0)
            const view = viewsIn(containerOf(tab))[0]
            addModules(frame, ["<b>One", "Two"])
            const box = part(view, "moduleListComboBox")
            const count = part(view, "numberOfModulesInFrameButton")
            compare(count.width, 34)
            compare(count.height, 26)
            mouseClick(count)
            tryVerify(() => box.popup.visible, 1000)
            // The list's rows show the names as they are, markup and all.
            tryVerify(() => descendants(box.popup.contentItem, "moduleRowName", []).length === 2, 1000)
            const rows = descendants(box.popup.contentItem, "moduleRowName", [])
            compare(rows.map(row => row.text).sort(), ["<b>One", "Two"])
            for (const row of rows)
                compare(row.textFormat, Text.PlainText, row.text)
            // The click closes the list and does not open it again (that
            // would happen within the click).
            mouseClick(count)
            tryVerify(() => !box.popup.visible, 1000)
            // A press just after the list closed counts as the one that
            // closed it; the user's next click comes later.
            wait(100)
            mouseClick(count)
            tryVerify(() => box.popup.visible, 1000)
            box.popup.close()
        }

        function test_arrivalSweepsThenFlashesTheCount() {
            const tab = TestSupport.newTab(0)
            const frame = tab.frames.at(0)
            const view = viewsIn(containerOf(tab))[0]
            const pulse = part(view, "movingPulseBackgroundRectangle")
            const module = TestSupport.addModule(frame, "Arrived")
            verify(!pulse.visible, "a module not marked flashes nothing")
            module.notifyUserThatModuleWasAddedOrMoved = true
            TestSupport.addModule(frame, "Second")
            verify(!module.notifyUserThatModuleWasAddedOrMoved, "the mark is cleared")
            tryVerify(() => pulse.visible, 500)
            tryVerify(() => !pulse.visible, 2000)
            const badge = part(view, "numberOfModulesInFrameLabelRectangle")
            tryVerify(() => Qt.colorEqual(badge.color, "#272727"), 2500)
        }

        // ---- Loading cover -------------------------------------------------
        function test_theLoadingRace() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            const frame = tab.frames.at(0)
            const view = frameViewsOf(window.windowView)[0]
            const cover = part(view, "defaultLoadingRectangle")
            const first = TestSupport.addModule(frame, "First")
            // Chosen before its view exists: the cover shows and the header waits.
            verify(cover.visible || viewOf(first) !== null)
            const second = TestSupport.addModule(frame, "Second")
            tryVerify(() => viewOf(first) !== null && viewOf(second) !== null, 5000)
            tryVerify(() => !cover.visible, 2000)
            verify(frame.actionBarEnabled)
            verify(viewOf(second).visible)
            verify(!viewOf(first).visible, "the view that loaded late stays hidden")
            compare(viewOf(first).parent, part(view, "moduleContainer"))
            frame.selectedModuleIndex = 0
            verify(viewOf(first).visible && !viewOf(second).visible)
            verify(!cover.visible)
        }

        // ---- Close questions -----------------------------------------------
        // What the window's overlay shows: the open dialogs' items.
        function overlayItem(window, test) {
            const visit = item => {
                if (!item || !item.visible)
                    return null
                if (test(item))
                    return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = visit(item.children[i])
                    if (found)
                        return found
                }
                return null
            }
            return visit(window.Overlay.overlay)
        }

        function overlayText(window, text) {
            return overlayItem(window, item => item.text === text)
        }

        // The save question is open with this title.
        function waitForQuestion(window, title) {
            tryVerify(() => overlayText(window, title) !== null, 3000, "the question " + title)
        }

        function questionText(window, fragment) {
            return overlayItem(window, item => typeof item.text === "string" && item.text.indexOf(fragment) >= 0
                                           && item.text.length > fragment.length)
        }

        // Answers the open save question as a user does.
        function answerQuestion(window, button, dontAskAgain) {
            if (dontAskAgain) {
                const toggle = overlayItem(window, item => item.checked !== undefined && item.objectName === "dontAskAgainSwitch"
                                                           && item.visible)
                verify(toggle !== null, "the don't-ask switch")
                mouseClick(toggle)
                verify(toggle.checked)
            }
            const target = overlayItem(window, item => item.text === button && item.clicked !== undefined)
            verify(target !== null, "the button " + button)
            const asking = ["confirmationPromiseDialog", "confirmationThreeButtonDontAskPromiseDialog",
                            "confirmationComplexSettingsSaveDialog"]
                .map(name => TestSupport.findNamed(window, name)).filter(dialog => dialog && dialog.visible)
            verify(asking.length > 0, "a dialog asks")
            mouseClick(target)
            // The click answers at once: the dialog that asked is closing
            // (a next question may open it again while it fades).
            for (const dialog of asking)
                verify(!dialog.opened, "the question closes")
        }

        // Closes the frame's selected module once more after a refused close
        // and waits for its question: the window asks one close after the
        // other, so the refused one has run to its end by then. The caller
        // checks what the refusal left and answers the question.
        function closeAgainAfterTheRefusal(s, frameView, title) {
            const closer = part(frameView, "closeModuleButton")
            tryVerify(() => closer.enabled, 3000)
            clickItem(closer)
            waitForQuestion(s.view, title)
        }

        // answer -> what the module, the document and the setting end with.
        function test_closeAnswers_data() {
            return [
                { tag: "save", answer: "save", dontAsk: false, closed: true, autoSave: true, setting: 0 },
                { tag: "don't save", answer: "dontSave", dontAsk: false, closed: true, autoSave: false, setting: 0 },
                { tag: "save, don't ask again", answer: "save", dontAsk: true, closed: true, autoSave: true, setting: 1 },
                { tag: "don't save, don't ask again", answer: "dontSave", dontAsk: true, closed: true, autoSave: false,
                  setting: 2 },
                { tag: "don't close", answer: "cancel", dontAsk: false, closed: false, autoSave: false, setting: 0 },
            ]
        }

        function test_closeAnswers(data) {
            const s = windowWithRecording("answers")
            const view = frameViewsOf(s.view)[0]
            const document = s.module.documentModel
            tryVerify(() => !document.workspaceDirty, 10000)
            document.imageViewHFlip = true
            tryVerify(() => document.workspaceDirty, 10000)
            const spy = createTemporaryObject(spyComponent, testCase, { target: document, signalName: "autoSaveWorkspaceChanged" })
            tryVerify(() => part(view, "closeModuleButton").enabled, 3000)
            clickItem(part(view, "closeModuleButton"))
            waitForQuestion(s.view, "Save File Settings?")
            verify(overlayText(s.view, "The ROIs and settings loaded from " + s.module.name
                               + " have been modified. Save them to the file?") !== null)
            answerQuestion(s.view, data.answer === "cancel" ? "Don't Close" : data.answer === "save" ? "Save" : "Don't Save",
                           data.dontAsk)
            if (data.closed) {
                tryCompare(s.tab.frames.at(0).modules, "size", 0)
                compare(s.backend.appSettingsModel.saveSettingsToFiles, data.setting)
                verify(spy.count >= (data.autoSave ? 1 : 0))
            } else {
                closeAgainAfterTheRefusal(s, view, "Save File Settings?")
                compare(s.tab.frames.at(0).modules.size, 1)
                compare(document.autoSaveWorkspace, false)
                compare(spy.count, 0, "a refusal changes nothing")
                answerQuestion(s.view, "Don't Close", false)
            }
        }

        // Two closes in one window ask one after the other; a module that
        // goes while its question is open is not asked about again.
        function test_closeFlowsTakeTurns() {
            const s = windowWithRecording("turns")
            const url = TestSupport.writeRecording("turns2", 2)
            s.backend.openFile(url)
            const second = s.backend.newModuleWaitingToBeFramedByUser
            s.backend.insertNewModuleOnTab(s.tab, 0)
            s.backend.completeNewModuleInsertOnAllTabs()
            const frame = s.tab.frames.at(0)
            compare(frame.modules.size, 2)
            tryVerify(() => second.documentModel.filePlayer.opened, 20000)
            for (const module of [s.module, second]) {
                tryVerify(() => !module.documentModel.workspaceDirty, 10000)
                module.documentModel.imageViewHFlip = true
                tryVerify(() => module.documentModel.workspaceDirty, 10000)
            }
            const view = frameViewsOf(s.view)[0]
            const closer = part(view, "closeModuleButton")
            closer.attemptModuleClose(0)
            closer.attemptModuleClose(1)
            waitForQuestion(s.view, "Save File Settings?")
            verify(questionText(s.view, s.module.name) !== null, "the first flow asks first")
            answerQuestion(s.view, "Don't Save", false)
            tryCompare(frame.modules, "size", 1)
            tryVerify(() => questionText(s.view, second.name) !== null, 3000, "then the second")
            answerQuestion(s.view, "Save", false)
            tryCompare(frame.modules, "size", 0)
        }

        // The frame holds [statistics, image view]; closing the image view
        // while the statistics go first follows the image view to its new
        // index; a module moved away meanwhile is not closed.
        function test_theFlowFindsItsModuleAgain() {
            const s = windowWithRecording("again")
            const frame = s.tab.frames.at(0)
            const spare = s.tab.frames.at(1)
            const stats = TestSupport.addModule(frame, "Statistics 1")
            frame.moveModule(0, spare)
            spare.moveModule(0, frame)
            compare(frame.modules.indexOf(s.module), 1)
            const document = s.module.documentModel
            tryVerify(() => !document.workspaceDirty, 10000)
            document.imageViewHFlip = true
            tryVerify(() => document.workspaceDirty, 10000)
            const view = frameViewsOf(s.view)[0]
            const closer = part(view, "closeModuleButton")
            closer.attemptModuleClose(1)
            waitForQuestion(s.view, "Save File Settings?")
            frame.deleteModule(stats)
            compare(frame.modules.indexOf(s.module), 0)
            answerQuestion(s.view, "Don't Save", false)
            tryCompare(frame.modules, "size", 0)
        }

        function test_aModuleMovedAwayIsNotClosed() {
            const s = windowWithRecording("away")
            const frame = s.tab.frames.at(0)
            const document = s.module.documentModel
            tryVerify(() => !document.workspaceDirty, 10000)
            document.imageViewHFlip = true
            tryVerify(() => document.workspaceDirty, 10000)
            const view = frameViewsOf(s.view)[0]
            part(view, "closeModuleButton").attemptModuleClose(0)
            waitForQuestion(s.view, "Save File Settings?")
            frame.moveModule(0, s.tab.frames.at(1))
            answerQuestion(s.view, "Save", false)
            // Asked about again where it went (through a view of that frame
            // in the window): the first close has ended.
            s.tab.frames.at(1).selectedModuleIndex = 0
            const there = kept(TestSupport.newFrameView(s.tab.frames.at(1), s.window, s.tab))
            verify(there !== null)
            laidOut([there])
            closeAgainAfterTheRefusal(s, there, "Save File Settings?")
            compare(s.tab.frames.at(1).modules.size, 1, "the module that went is not closed")
            compare(document.autoSaveWorkspace, false, "nor is it asked about")
            answerQuestion(s.view, "Don't Close", false)
        }

        function test_otherModulesCloseAtOnce() {
            const tab = TestSupport.newTab(0)
            const frame = tab.frames.at(0)
            const view = viewsIn(containerOf(tab))[0]
            addModules(frame, ["Statistics 1", "Statistics 2"])
            mouseClick(part(view, "closeModuleButton"))
            compare(frame.modules.size, 1)
            compare(frame.selectedModule.name, "Statistics 1")
            // A request from the models closes the module named.
            part(view, "closeModuleButton").attemptModuleClose(0)
            compare(frame.modules.size, 0)
            verify(!part(view, "closeModuleButton").enabled)
        }

        // The questions this edition's frame model never calls for, from a
        // frame that answers as set: each step -> [what it shows, the button].
        function test_recordingAndCameraQuestions_data() {
            return [
                { tag: "recording, refused", set: { recording: true }, button: true,
                  steps: [["This module is recording.", "Don't Close"]], closed: false },
                { tag: "recording, confirmed", set: { recording: true }, button: true,
                  steps: [["This module is recording.", "Stop Recording & Close"]], closed: true },
                { tag: "exporting, then the save question", set: { exporting: true, needsConfirmation: true }, button: true,
                  steps: [["This module is exporting.", "Stop Exporting & Close"], ["Save File Settings?", "Don't Save"]],
                  closed: true },
                { tag: "a camera's settings, saved from now on", set: { camera: true, needsConfirmation: true }, button: true,
                  steps: [["Save Camera Settings?", "Save", true]], closed: true, cameraSetting: 1 },
                { tag: "a camera's settings, never saved", set: { camera: true, needsConfirmation: true }, button: true,
                  steps: [["Save Camera Settings?", "Don't Save", true]], closed: true, cameraSetting: 2 },
                { tag: "a connected camera, from the close button", set: { camera: true, connectedCamera: true },
                  button: true, steps: [["This will disconnect the camera.", "Disconnect & Close"]], closed: true },
                { tag: "a connected camera, kept", set: { camera: true, connectedCamera: true }, button: true,
                  steps: [["This will disconnect the camera.", "Don't Close"]], closed: false },
                { tag: "a connected camera, closed by the models", set: { camera: true, connectedCamera: true },
                  button: false, steps: [], closed: true },
            ]
        }

        function test_recordingAndCameraQuestions(data) {
            const s = windowWithRecording("answering")
            const frame = TestSupport.newAnsweringFrame(s.tab)
            for (const name in data.set)
                frame[name] = data.set[name]
            s.tab.frames.at(0).moveModule(0, frame)
            compare(frame.modules.size, 1)
            frame.selectedModuleIndex = 0
            // Made by the application's view engine, in its window, so that its
            // questions reach the window's dialogs as in the program.
            const view = kept(TestSupport.newFrameView(frame, s.window, s.tab))
            verify(view !== null)
            laidOut([view])
            tryVerify(() => frame.actionBarEnabled, 3000)
            if (data.button)
                clickItem(part(view, "closeModuleButton"))
            else
                s.module.requestClose()
            for (const step of data.steps) {
                waitForQuestion(s.view, step[0])
                answerQuestion(s.view, step[1], step.length > 2 && step[2])
            }
            if (data.closed) {
                tryCompare(frame.modules, "size", 0)
            } else {
                closeAgainAfterTheRefusal(s, view, data.steps[0][0])
                compare(frame.modules.size, 1)
                answerQuestion(s.view, "Don't Close", false)
            }
            if (data.cameraSetting !== undefined)
                compare(s.backend.appSettingsModel.saveSettingsToCamerasLocally, data.cameraSetting)
            compare(s.backend.appSettingsModel.saveSettingsToFiles, 0, "a camera's answer leaves the files' setting")

        }

        // An image view without a document closes without a question; a frame
        // that is not one of its tab's places nothing into the tab.
        function test_framesThatAreNotQuiteWhole() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            const frame = TestSupport.newAnsweringFrame(tab)
            addModules(frame, ["Statistics 1"])
            const view = kept(TestSupport.newFrameView(frame, window, tab))
            verify(view !== null)
            laidOut([view])
            tryVerify(() => frame.actionBarEnabled, 3000)
            verify(frame.moduleIsImageryView(0) && frame.selectedModule.documentModel === null)
            clickItem(part(view, "closeModuleButton"))
            tryCompare(frame.modules, "size", 0)

            compare(view.findFrameIndex(frame), -1)
            backend.beginModuleInsertOnAllTabs(backend.newModule(ModuleKind.STATS, null, "Waiting"))
            frame.mayReceiveModule = true
            tryVerify(() => part(view, "moveHereRectangle").visible, 2000)
            clickItem(part(view, "placeModuleAsNewButton"))
            verify(backend.newModuleFramingInProgress, "nothing placed, the user may choose again")
            compare(frame.modules.size, 0)
            for (let i = 0; i < 4; ++i)
                compare(tab.frames.at(i).modules.size, 0, "frame " + i)
            backend.cancelNewModuleInsertOnAllTabs()
        }

        // ---- Tab closing, hotkeys, placing into a new tab ----------------
        function test_closeTabAsksOnlyWhatNeedsAsking() {
            const s = windowWithRecording("tabclose")
            const view = frameViewsOf(s.view)[0]
            const closer = part(view, "closeTabButton")
            verify(closer.visible)
            tryVerify(() => closer.enabled, 2000)
            // A changed recording with the setting "ask": the save dialog, kept.
            const document = s.module.documentModel
            tryVerify(() => !document.workspaceDirty, 10000)
            document.imageViewHFlip = true
            tryVerify(() => document.workspaceDirty, 10000)
            clickItem(closer)
            waitForQuestion(s.view, "Don't Close Tab")
            answerQuestion(s.view, "Don't Close Tab", false)
            compare(s.window.tabs.size, 1)
            // Once the refused question has faded out, "Save None" closes the tab.
            tryVerify(() => overlayText(s.view, "Don't Close Tab") === null, 2000)
            clickItem(closer)
            waitForQuestion(s.view, "Save None")
            answerQuestion(s.view, "Save None", false)
            tryCompare(s.window.tabs, "size", 0)
            compare(s.window.selectedTabIndex, -1)
        }

        function test_closeTabClosesAnUnchangedTabAtOnce() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            addModules(tab.frames.at(0), ["Statistics 1"])
            const view = frameViewsOf(window.windowView)[0]
            const closer = part(view, "closeTabButton")
            // While a module waits to be placed the tab stays.
            backend.beginModuleInsertOnAllTabs(backend.newModule(ModuleKind.STATS, null, "Waiting"))
            verify(!closer.enabled)
            backend.cancelNewModuleInsertOnAllTabs()
            verify(closer.enabled)
            clickItem(closer)
            tryCompare(window.tabs, "size", 0)
        }

        function test_closeTabNeedsTheApplicationWindow() {
            const tab = TestSupport.newTab(0)
            const view = viewsIn(containerOf(tab))[0]
            const closer = part(view, "closeTabButton")
            verify(closer.visible)
            verify(view.appWindow === null)
            verify(!closer.enabled, "no window to ask in: the button does nothing")
        }

        function test_hotkeyIndicatorFollowsTheActiveFrame() {
            const s = windowWithRecording("hotkeys")
            s.tab.layoutType = 7
            const views = frameViewsOf(s.view)
            const stats = addModules(s.tab.frames.at(1), ["Statistics 1"])[0]
            const left = part(views[0], "hotkeysAvailabilityIcon")
            const right = part(views[1], "hotkeysAvailabilityIcon")
            s.backend.setActiveFrame(s.tab.frames.at(0))
            verify(left.visible && !right.visible)
            verify(left.hotkeysAvailable, "an image view answers hotkeys")
            s.backend.setActiveFrame(s.tab.frames.at(1))
            verify(!left.visible && right.visible)
            verify(!right.hotkeysAvailable)
            s.tab.frames.at(1).deleteModule(stats)
            verify(!right.visible, "an empty active frame shows none")
        }

        // During a move the top-right frame's configuration bar places the
        // module in a new tab.
        function test_aMoveEndsInANewTab() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            window.windowHeader = false
            const module = addModules(tab.frames.at(0), ["Statistics 1", "Statistics 2"])[1]
            const view = frameViewsOf(window.windowView)[0]
            const bar = part(view, "frameAppConfigIconsBar")
            tryVerify(() => bar.state === "REVEALED" || bar.state === "ELIDED", 2000)
            backend.beginModuleMoveOnAllTabs(module)
            compare(bar.elide ? "" : part(bar, "addTabButton").ToolTip.text, bar.elide ? "" : "Place Module in a New Tab")
            bar.addTab()
            verify(!backend.moduleIsMoving)
            compare(window.tabs.size, 2)
            verify(window.tabs.at(1).frames.at(0).selectedModule === module)
            compare(tab.frames.at(0).modules.size, 1)
            verify(!tab.frames.at(0).mayReceiveModule && !tab.frames.at(0).isSendingModule)
        }

        // A frame view made while a module waits (a layout rebuilt meanwhile)
        // offers its choices at once.
        function test_aFrameViewMadeDuringAPlacementOffers() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            backend.beginModuleInsertOnAllTabs(backend.newModule(ModuleKind.STATS, null, "Waiting"))
            tab.layoutType = 7
            const views = frameViewsOf(window.windowView)
            compare(views.length, 2)
            for (const view of views) {
                const overlay = part(view, "moveHereRectangle")
                verify(overlay.visible && overlay.opacity === 1)
            }
            backend.cancelNewModuleInsertOnAllTabs()
            tryVerify(() => !part(views[0], "moveHereRectangle").visible, 2000)
        }

        // ---- Highlight and dimming ----------------------------------------
        function test_highlightFlashesOnce() {
            const tab = TestSupport.newTab(0)
            const frame = tab.frames.at(0)
            const view = viewsIn(containerOf(tab))[0]
            TestSupport.addModule(frame, "Statistics 1")
            const header = part(view, "dynamicFrameHeaderBackgroundRectangle")
            const border = part(view, "borderHighlighterRectangle")
            verify(!border.visible)
            frame.highlightFrame = true
            compare(frame.highlightFrame, false)
            verify(border.visible)
            verify(Qt.colorEqual(header.color, "#18aae2"), String(header.color))
            tryVerify(() => !border.visible, 2000)
            tryVerify(() => Qt.colorEqual(header.color, "#555859"), 2000)
        }

        function test_activeHeaderColour() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            tab.layoutType = 7
            const views = frameViewsOf(window.windowView)
            window.isActive = true
            backend.setActiveFrame(tab.frames.at(0))
            const first = part(views[0], "dynamicFrameHeaderBackgroundRectangle")
            const second = part(views[1], "dynamicFrameHeaderBackgroundRectangle")
            verify(Qt.colorEqual(first.color, "#0d607d"))
            verify(Qt.colorEqual(second.color, "#555859"))
            mouseClick(part(views[1], "dynamicFrameBody"))
            verify(tab.frames.at(1).isActive && !tab.frames.at(0).isActive)
            verify(Qt.colorEqual(second.color, "#0d607d"))
            window.isActive = false
            verify(Qt.colorEqual(second.color, "#555859"))
        }

        // Focus that lands in a frame view makes its frame the active one.
        function test_focusActivatesTheFrame() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            const tab = window.addTab()
            tab.layoutType = 7
            addModules(tab.frames.at(0), ["Statistics 1"])
            const views = frameViewsOf(window.windowView)
            const view = kept(window.windowView)
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            backend.activeWindowIndex = 0
            views[1].forceActiveFocus()
            tryVerify(() => tab.frames.at(1).isActive && !tab.frames.at(0).isActive, 2000)
            verify(views[1].activeFocus, "an empty frame keeps the focus itself")
            // A click on the header where no control is.
            const spacer = part(views[0], "spacer")
            verify(spacer.width > 10)
            mouseClick(spacer)
            tryVerify(() => tab.frames.at(0).isActive && !tab.frames.at(1).isActive, 2000)
            compare(tab.frames.at(0).modules.size, 1)
        }

        function test_dimmingReversedMidFade() {
            const tab = TestSupport.newTab(7)
            const container = containerOf(tab)
            const views = viewsIn(container)
            addModules(tab.frames.at(0), ["Statistics 1"])
            const shade = part(views[0], "dimmingRectangle")
            tab.dimAllFramesExcept(tab.frames.at(1))
            verify(!views[0].enabled, "a dimmed frame takes no input")
            verify(views[1].enabled)
            verify(shade.visible)
            verify(!part(views[0], "closeModuleButton").enabled)
            wait(60)
            const reached = shade.opacity
            verify(reached > 0 && reached < 0.1, "mid-fade: " + reached)
            tab.clearDimmingOnAllFrames()
            verify(shade.visible, "visible until the fade back ends")
            verify(shade.opacity <= reached + 0.001)
            tryVerify(() => !shade.visible, 1000)
            compare(shade.opacity, 0)
            verify(part(views[0], "closeModuleButton").enabled)
            // Full dimming reaches 0.1.
            tab.dimAllFramesExcept(tab.frames.at(1))
            tryCompare(shade, "opacity", 0.1)
            tab.clearDimmingOnAllFrames()
            tryVerify(() => !shade.visible, 1000)
        }

        // ---- Rename --------------------------------------------------------
        function test_renameThroughTheTabsDialog() {
            const tab = TestSupport.newTab(7)
            const container = containerOf(tab)
            const views = viewsIn(container)
            const module = addModules(tab.frames.at(1), ["Statistics 1"])[0]
            const dialog = container.layoutItem.editModuleNameDialog
            mouseClick(part(views[1], "editModuleNameButton"))
            verify(dialog.moduleToEdit === module)
            tryVerify(() => dialog.opened, 2000)
            dialog.reject()
            tryVerify(() => !dialog.visible, 2000)
            verify(dialog.moduleToEdit === null)
            verify(!part(views[0], "editModuleNameButton").enabled, "an empty frame renames nothing")
        }
    }
}
