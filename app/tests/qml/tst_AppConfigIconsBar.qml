import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest
import com.zylo.qorui

// The window's configuration icon bar: its width over its flags, the fold
// decision over its row, its states and their transitions, the fold popup,
// the tab and window actions with a module moved or placed, the gate of the
// other buttons and the settings popup's place. A bar of this file's own
// stands in a row beside neighbours; the real window's bars are driven by
// clicks only.
Item {
    id: root
    width: 900
    height: 400

    Component {
        id: rowComponent
        Item {
            id: row
            property Backend backendValue: null
            property WindowModel windowModelValue: null
            property bool elideValue: false
            property alias bar: theBar
            property alias neighbour: neighbourItem
            property alias hiddenNeighbour: hiddenItem
            property alias spacer: spacerItem
            width: 800
            height: 60
            Rectangle {
                id: neighbourItem
                width: 300
                height: 10
                color: "grey"
            }
            Item {
                id: spacerItem
                objectName: "spacer"
                width: 700
            }
            Item {
                id: hiddenItem
                visible: false
                width: 0
            }
            AppConfigIconsBar {
                id: theBar
                x: 300
                backend: row.backendValue
                windowModel: row.windowModelValue
                elideBarWhenNecessary: row.elideValue
            }
        }
    }

    TestCase {
        id: testCase
        name: "AppConfigIconsBar"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        function part(item, name) {
            const found = TestSupport.findNamed(item, name)
            verify(found !== null, name)
            return found
        }

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, root, properties || {})
            verify(row !== null)
            return row
        }

        // A window model without a root object, with that many tabs.
        function windowWithTabs(count, header) {
            const window = TestSupport.newWindowModel()
            for (let i = 0; i < count; ++i)
                window.addTab()
            window.windowHeader = header
            return window
        }

        // ---- Width ----------------------------------------------------------
        function test_widthFollowsTheFlags_data() {
            return [
                { tag: "all six", off: [], elide: false, visible: true, width: 240, max: 240 },
                { tag: "no layout, no manual", off: ["changeLayoutVisible", "helpVisible"], elide: false, visible: true,
                  width: 160, max: 160 },
                { tag: "none", off: ["addTabVisible", "changeLayoutVisible", "newWindowVisible",
                                     "headAndFootConfigVisible", "helpVisible", "settingsVisible"],
                  elide: false, visible: true, width: 0, max: 0 },
                { tag: "none, folded", off: ["addTabVisible", "changeLayoutVisible", "newWindowVisible",
                                             "headAndFootConfigVisible", "helpVisible", "settingsVisible"],
                  elide: true, visible: true, width: 40, max: 0 },
                { tag: "folded", off: [], elide: true, visible: true, width: 40, max: 240 },
                { tag: "hidden", off: [], elide: false, visible: false, width: 0, max: 240 },
                { tag: "hidden, folded", off: [], elide: true, visible: false, width: 0, max: 240 }
            ]
        }

        function test_widthFollowsTheFlags(data) {
            const row = makeRow({ windowModelValue: windowWithTabs(1, true) })
            const bar = row.bar
            compare(bar.state, "")
            for (const flag of data.off)
                bar[flag] = false
            bar.elide = data.elide
            bar.visible = data.visible
            compare(bar.calcWidth(), data.width)
            compare(bar.maxWidth(), data.max)
            compare(bar.width, data.width)
            compare(bar.implicitWidth, data.width)
            compare(bar.height, 46)
            // The frame header's smaller buttons.
            bar.buttonWidth = 26
            compare(bar.maxWidth(), data.max * 26 / 40)
        }

        // ---- Folding --------------------------------------------------------
        function test_foldDecision_data() {
            return [
                { tag: "exact fit", header: false, tabs: 1, width: 540, enabled: true, state: "REVEALED", elide: false },
                { tag: "a pixel short", header: false, tabs: 1, width: 539, enabled: true, state: "ELIDED", elide: true },
                { tag: "a hidden neighbour counts", header: false, tabs: 1, width: 540, hidden: 1, enabled: true,
                  state: "ELIDED", elide: true },
                { tag: "the spacer does not", header: false, tabs: 1, width: 540, spacer: 5000, enabled: true,
                  state: "REVEALED", elide: false },
                { tag: "no room known", header: false, tabs: 1, width: 0, enabled: true, state: "COLLAPSED_UP",
                  elide: true },
                { tag: "not a number", header: false, tabs: 1, width: NaN, enabled: true, state: "COLLAPSED_UP",
                  elide: true },
                { tag: "header shown", header: true, tabs: 1, width: 2000, enabled: true, state: "COLLAPSED_RIGHT",
                  elide: true },
                { tag: "no tab", header: false, tabs: 0, width: 2000, enabled: true, state: "COLLAPSED_RIGHT",
                  elide: true },
                { tag: "two tabs", header: false, tabs: 2, width: 2000, enabled: true, state: "COLLAPSED_RIGHT",
                  elide: true },
                { tag: "not allowed to fold", header: false, tabs: 1, width: 100, enabled: false, state: "COLLAPSED_UP",
                  elide: true },
                { tag: "not allowed, header shown", header: true, tabs: 1, width: 100, enabled: false,
                  state: "COLLAPSED_UP", elide: true }
            ]
        }

        function test_foldDecision(data) {
            const row = makeRow({ windowModelValue: windowWithTabs(data.tabs, data.header) })
            const bar = row.bar
            // A marked start: what the call leaves alone shows.
            bar.state = "COLLAPSED_UP"
            bar.elide = true
            row.hiddenNeighbour.width = data.hidden || 0
            row.spacer.width = data.spacer || 700
            bar.parentWidth = data.width
            bar.elideBarWhenNecessary = data.enabled
            bar.checkAvailableWidth()
            compare(bar.state, data.state)
            compare(bar.elide, data.elide)
        }

        // With folding allowed the bar decides by itself when its room
        // changes and when it is shown again; without, never.
        function test_theBarDecidesByItself() {
            const row = makeRow({ windowModelValue: windowWithTabs(1, false), elideValue: true })
            const bar = row.bar
            compare(bar.state, "REVEALED", "decided when made")
            row.width = 500
            compare(bar.state, "ELIDED", "the room shrank")
            bar.visible = false
            row.width = 900
            compare(bar.state, "REVEALED")
            row.width = 500
            bar.state = "COLLAPSED_UP"
            bar.visible = true
            compare(bar.state, "ELIDED", "shown again")

            const fixed = makeRow({ windowModelValue: windowWithTabs(1, false), elideValue: false })
            compare(fixed.bar.state, "")
            fixed.width = 100
            fixed.bar.visible = false
            fixed.bar.visible = true
            compare(fixed.bar.state, "")
            compare(fixed.bar.elide, false)
        }

        // ---- States -----------------------------------------------------------
        function running(bar) {
            for (let i = 0; i < bar.transitions.length; ++i)
                if (bar.transitions[i].running)
                    return true
            return false
        }

        function look(bar) {
            const item = part(bar, "acibItem")
            return { barWidth: bar.width, implicitWidth: bar.implicitWidth, itemWidth: item.width,
                     itemHeight: item.height, itemShown: item.visible, row: part(bar, "configButtonRow").visible,
                     fold: part(bar, "menuOptionsButton").visible }
        }

        function test_transitions_data() {
            const revealed = { barWidth: 240, implicitWidth: 240, itemWidth: 240, itemHeight: 46, row: true, fold: false }
            // Folded up, the row's own flag cannot be read: its item is hidden.
            const up = { barWidth: 0, implicitWidth: 0, itemHeight: 0, itemShown: false, row: false, fold: false }
            const right = { barWidth: 0, implicitWidth: 0, itemWidth: 0, fold: false }
            const elided = { barWidth: 40, implicitWidth: 40, itemWidth: 40, row: false, fold: true }
            const withRow = (look, shown) => Object.assign({}, look, { row: shown })
            return [
                { tag: "revealed to up", from: "REVEALED", to: "COLLAPSED_UP", animated: true, end: up },
                { tag: "up to revealed", from: "COLLAPSED_UP", to: "REVEALED", animated: true, end: revealed },
                { tag: "revealed to right", from: "REVEALED", to: "COLLAPSED_RIGHT", animated: true,
                  end: withRow(right, false) },
                { tag: "elided to right", from: "ELIDED", to: "COLLAPSED_RIGHT", animated: true, end: withRow(right, true) },
                { tag: "right to elided", from: "COLLAPSED_RIGHT", to: "ELIDED", animated: true, end: elided },
                { tag: "right to revealed", from: "COLLAPSED_RIGHT", to: "REVEALED", animated: true, end: revealed },
                { tag: "revealed to elided", from: "REVEALED", to: "ELIDED", animated: true, end: elided },
                { tag: "elided to revealed", from: "ELIDED", to: "REVEALED", animated: true, end: revealed },
                { tag: "up to right", from: "COLLAPSED_UP", to: "COLLAPSED_RIGHT", animated: false,
                  end: withRow(right, true) },
                { tag: "right to up", from: "COLLAPSED_RIGHT", to: "COLLAPSED_UP", animated: false, end: up },
                { tag: "up to elided", from: "COLLAPSED_UP", to: "ELIDED", animated: false, end: elided },
                { tag: "elided to up", from: "ELIDED", to: "COLLAPSED_UP", animated: false, end: up },
                { tag: "none to revealed", from: "", to: "REVEALED", animated: false, end: revealed },
                { tag: "elided to none", from: "ELIDED", to: "", animated: false,
                  end: { barWidth: 240, implicitWidth: 240, itemWidth: 240, itemHeight: 46, row: true, fold: false } }
            ]
        }

        function test_transitions(data) {
            const row = makeRow({ windowModelValue: windowWithTabs(1, true) })
            const bar = row.bar
            tryVerify(() => part(bar, "configButtonRow").item !== null)
            bar.state = data.from
            wait(0)
            // Let the way there end first.
            tryVerify(() => !running(bar), 2000)
            const before = look(bar)
            bar.state = data.to
            const now = look(bar)
            const keys = Object.keys(data.end)
            const settled = () => keys.every(k => now[k] === data.end[k])
            if (data.animated) {
                const moving = running(bar)
                verify(moving, "a transition runs")
                verify(!settled() || before.implicitWidth === data.end.implicitWidth, "not there at once")
                tryVerify(() => !running(bar), 2000)
            } else {
                verify(!running(bar), "no transition")
            }
            const end = look(bar)
            for (const k of keys)
                compare(end[k], data.end[k], k)
        }

        // ---- The fold popup -----------------------------------------------------
        function test_theFoldButtonTogglesItsPopup() {
            const row = makeRow({ windowModelValue: windowWithTabs(1, false), backendValue: null })
            const bar = row.bar
            bar.state = "ELIDED"
            const fold = part(bar, "menuOptionsButton")
            tryVerify(() => fold.visible && bar.width === 40)
            const popup = bar.elidedBarPopup
            mouseClick(fold)
            tryCompare(popup, "opened", true)
            compare(popup.x + popup.width, fold.x + fold.width, "right edges lined up")
            compare(popup.y, fold.height)
            compare(popup.height, 48)
            compare(popup.width, 240)
            verify(Qt.colorEqual(popup.background.color, "#0f6b8e"))
            verify(Qt.colorEqual(popup.background.border.color, Qt.lighter("#0f6b8e", 1.5)))
            verify(fold.background.selected, "the button shows its open popup")
            // Every twin shows, whatever the row's flags.
            bar.addTabVisible = false
            bar.settingsVisible = false
            const twins = part(popup.contentItem, "elidedPopupRowLayout").item
            for (const name of ["changeLayoutButton", "addTabButton", "newWindowButton", "headerAndFooterConfigButton",
                                "manualButton", "settingsButton"])
                verify(part(twins, name).visible, name)
            // The press on the bar's own button leaves the popup to the click.
            mouseClick(fold)
            tryCompare(popup, "visible", false)
            mouseClick(fold)
            tryCompare(popup, "opened", true)
            // A change of state does not close it: once the change's
            // transition has run, it is still open.
            bar.state = "REVEALED"
            tryVerify(() => !running(bar), 2000, "the change's transition ended")
            verify(popup.opened, "the popup stays open")
            mouseClick(root, root.width - 5, root.height - 5)
            tryCompare(popup, "visible", false)
        }

        // ---- Tab and window actions ------------------------------------------------
        // A window showing an image view of a new recording in its one tab.
        function backendWithRecording(name) {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0)
            backend.openFile(TestSupport.writeRecording(name, 3))
            const tab = window.tabs.at(0)
            verify(tab !== null)
            const module = tab.frames.at(0).selectedModule
            verify(module !== null && module.kind === ModuleKind.IMAGERY_VIEW)
            tryVerify(() => module.documentModel !== null && module.documentModel.filePlayer.opened, 20000)
            return { backend: backend, window: window, tab: tab, module: module, document: module.documentModel }
        }

        // What the test sets under way: the module that should travel.
        function startMode(s, mode) {
            if (mode === "move image view") {
                s.backend.beginModuleMoveOnAllTabs(s.module)
                return s.module
            }
            if (mode === "move other") {
                const other = TestSupport.addModule(s.tab.frames.at(1), "Statistics 9")
                s.backend.beginModuleMoveOnAllTabs(other)
                return other
            }
            if (mode === "place image view") {
                s.backend.openFile(TestSupport.writeRecording("waiting", 2))
                verify(s.backend.newModuleFramingInProgress)
                return s.backend.newModuleWaitingToBeFramedByUser
            }
            if (mode === "place other") {
                s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.STATS, s.document, "", null, null, true)
                return s.backend.newModuleWaitingToBeFramedByUser
            }
            return null
        }

        function modes() {
            return [
                { tag: "nothing under way", mode: "", header: true, footer: true },
                { tag: "an image view moved", mode: "move image view", header: true, footer: false },
                { tag: "another kind moved", mode: "move other", header: false, footer: false },
                { tag: "an image view placed", mode: "place image view", header: true, footer: false },
                { tag: "another kind placed", mode: "place other", header: false, footer: false }
            ]
        }

        function barFor(s) {
            const row = makeRow({ backendValue: s.backend, windowModelValue: s.window })
            tryVerify(() => part(row.bar, "configButtonRow").item !== null)
            return row.bar
        }

        function test_addTab_data() {
            return modes()
        }

        function test_addTab(data) {
            const s = backendWithRecording("addtab")
            s.tab.layoutType = 2
            const bar = barFor(s)
            const module = startMode(s, data.mode)
            const oldFrame = data.mode === "move image view" ? s.tab.frames.at(0)
                           : data.mode === "move other" ? s.tab.frames.at(1) : null
            const nameBefore = data.mode === "place other" ? module.name : ""
            const tabs = s.window.tabs.size
            // The buttons take the click also while a module travels.
            const button = part(bar, "addTabButton")
            verify(button.enabled)
            mouseClick(button)
            compare(s.window.tabs.size, tabs + 1)
            compare(s.window.selectedTabIndex, tabs, "the new tab, last, is selected")
            const first = s.window.tabs.at(tabs).frames.at(0)
            compare(first.selectedModule, module)
            verify(!s.backend.moduleIsMoving && !s.backend.newModuleFramingInProgress, "the mode ended")
            if (oldFrame)
                compare(oldFrame.modules.indexOf(module), -1, "gone from its old frame")
            if (data.mode === "place other") {
                // The name counter of its kind moved on once.
                s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.STATS, s.document, "", null, null, true)
                const next = s.backend.newModuleWaitingToBeFramedByUser.name
                verify(next !== nameBefore, next)
                const number = n => parseInt(n.replace(/^\D*/, ""))
                compare(number(next), number(nameBefore) + 1, next)
                s.backend.cancelNewModuleInsertOnAllTabs()
            }
        }

        function test_newWindow_data() {
            return modes()
        }

        function test_newWindow(data) {
            const s = backendWithRecording("newwindow")
            s.tab.layoutType = 2
            s.window.windowWidth = 1111
            s.window.windowHeight = 666
            const bar = barFor(s)
            const module = startMode(s, data.mode)
            const windows = s.backend.windows.size
            const tabs = s.window.tabs.size
            mouseClick(part(bar, "newWindowButton"))
            compare(s.backend.windows.size, windows + 1)
            const made = s.backend.windows.at(windows)
            verify(made.windowView !== null && made.windowView.visible)
            compare(made.windowWidth, 1111)
            compare(made.windowHeight, 666)
            compare(made.windowHeader, data.header)
            compare(made.windowFooter, data.footer)
            compare(made.tabs.size, module ? 1 : 0)
            if (module) {
                compare(made.tabs.at(0).title, "1")
                compare(made.selectedTabIndex, 0)
                compare(made.tabs.at(0).frames.at(0).selectedModule, module)
            }
            verify(!s.backend.moduleIsMoving && !s.backend.newModuleFramingInProgress, "the mode ended")
            compare(s.backend.moduleToBeMovedByUser, null)
            compare(s.window.tabs.size, tabs, "the bar's window keeps its tabs")
            verify(s.window.windowHeader && s.window.windowFooter)
            made.windowView.visible = false
        }

        // The twins add first, then close the fold popup; the row's buttons
        // name the move while one is under way, the twins never.
        function test_twinsAndTooltips() {
            const s = backendWithRecording("twins")
            const bar = barFor(s)
            const addTab = part(bar, "addTabButton")
            const newWindow = part(bar, "newWindowButton")
            compare(addTab.ToolTip.text, "Add Tab")
            compare(newWindow.ToolTip.text, "New Window")
            bar.state = "ELIDED"
            const fold = part(bar, "menuOptionsButton")
            tryVerify(() => fold.visible)
            mouseClick(fold)
            tryCompare(bar.elidedBarPopup, "opened", true)
            const twins = part(bar.elidedBarPopup.contentItem, "elidedPopupRowLayout").item
            s.backend.beginModuleMoveOnAllTabs(s.module)
            compare(addTab.ToolTip.text, "Place Module in a New Tab")
            compare(newWindow.ToolTip.text, "Place Module in a New Window")
            compare(part(twins, "addTabButton").ToolTip.text, "Add Tab")
            compare(part(twins, "newWindowButton").ToolTip.text, "New Window")
            // Hover: green on the row, plainly lighter on a twin.
            mouseMove(part(twins, "addTabButton"), 5, 5)
            tryVerify(() => Qt.colorEqual(part(twins, "addTabButton").contentItem.color, bar.iconHoveredColor))
            const tabs = s.window.tabs.size
            mouseClick(part(twins, "addTabButton"))
            compare(s.window.tabs.size, tabs + 1)
            compare(s.window.tabs.at(tabs).frames.at(0).selectedModule, s.module)
            tryCompare(bar.elidedBarPopup, "visible", false)
            compare(addTab.ToolTip.text, "Add Tab", "the move ended")
        }

        // Layout, bars, manual and settings rest while a module moves, one
        // waits for its frame or a workspace is switched; add tab and new
        // window stay.
        function test_theGate_data() {
            return [{ tag: "move" }, { tag: "placement" }, { tag: "workspace switch" }]
        }

        function test_theGate(data) {
            const s = backendWithRecording("gate")
            const bar = barFor(s)
            bar.state = "ELIDED"
            mouseClick(part(bar, "menuOptionsButton"))
            tryCompare(bar.elidedBarPopup, "opened", true)
            const sets = [part(bar, "configButtonRow").item, part(bar.elidedBarPopup.contentItem, "elidedPopupRowLayout").item]
            const gated = ["changeLayoutButton", "headerAndFooterConfigButton", "manualButton", "settingsButton"]
            for (const set of sets)
                for (const name of gated)
                    verify(part(set, name).enabled, name + " before")
            if (data.tag === "move")
                s.backend.beginModuleMoveOnAllTabs(s.module)
            else if (data.tag === "placement")
                s.backend.beginNewModuleInsertOnAllTabs(ModuleKind.STATS, s.document, "", null, null, true)
            else
                s.backend.workspace.switchInProgress = true
            for (const set of sets) {
                for (const name of gated)
                    verify(!part(set, name).enabled, name)
                verify(part(set, "addTabButton").enabled)
                verify(part(set, "newWindowButton").enabled)
            }
            if (data.tag === "move")
                s.backend.cancelModuleMoveOnAllTabs()
            else if (data.tag === "placement")
                s.backend.cancelNewModuleInsertOnAllTabs()
            else
                s.backend.workspace.switchInProgress = false
            verify(part(sets[0], "settingsButton").enabled)
        }

        // The settings popup hangs under the button it came from, right edges
        // lined up; from the fold popup under the fold button, which closes.
        function test_settingsPlacement() {
            const s = backendWithRecording("settings")
            const bar = barFor(s)
            const settings = part(part(bar, "configButtonRow").item, "settingsButton")
            mouseClick(settings)
            let popup = null
            tryVerify(() => (popup = bar.settingsPopup) !== null && popup.opened)
            compare(popup.x + popup.width, settings.x + settings.width)
            compare(popup.y, settings.height)
            verify(settings.background.selected)
            mouseClick(settings)
            tryCompare(popup, "visible", false)
            wait(300)
            bar.state = "ELIDED"
            const fold = part(bar, "menuOptionsButton")
            tryVerify(() => fold.visible)
            mouseClick(fold)
            tryCompare(bar.elidedBarPopup, "opened", true)
            mouseClick(part(bar.elidedBarPopup.contentItem, "settingsButton"))
            tryCompare(popup, "opened", true)
            compare(popup.x + popup.width, fold.x + fold.width)
            verify(popup.x < 0, "wider than the fold button: out to its left")
            compare(popup.y, fold.height)
            tryCompare(bar.elidedBarPopup, "visible", false)
            popup.close()
            tryCompare(popup, "visible", false)
        }
    
        // ---- The user's road in the real window ------------------------------
        function visibleNamed(item, name) {
            let found = null
            tryVerify(() => (found = TestSupport.findNamed(item, name)) !== null && found.visible, 5000, name)
            return found
        }

        // The bars chosen from the main menu's bar; the bar then stands in
        // the frame's header, folds in a narrow window, and its popup adds a
        // tab; a module moved from its frame goes to a new window from the tab
        // bar's bar; the manual's message comes through the window.
        function test_theUsersRoad() {
            TestSupport.recordOpenedUrls()
            const s = backendWithRecording("road")
            // Two frames side by side: the bar stands in the right one.
            s.tab.layoutType = 7
            const view = s.window.windowView
            view.width = 1800
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const menuBar = visibleNamed(view.mainMenu, "mainMenuAppConfigIconsBar")
            const barsButton = visibleNamed(menuBar, "headerAndFooterConfigButton")
            tryVerify(() => barsButton.width > 0 && menuBar.mapToItem(null, menuBar.width, 0).x <= view.width)
            mouseClick(barsButton)
            tryCompare(barsButton.configPopup, "opened", true)
            mouseClick(visibleNamed(barsButton.configPopup.contentItem, "onlyFooterButton"))
            tryVerify(() => !s.window.windowHeader && s.window.windowFooter)
            tryCompare(barsButton.configPopup, "visible", false)
            tryCompare(view.mainMenu, "height", 0)

            const frameBar = visibleNamed(view.contentItem, "frameAppConfigIconsBar")
            tryCompare(frameBar, "state", "REVEALED")
            tryCompare(frameBar, "width", 6 * 26)
            // Read once the frames have taken the window's new size.
            tryVerify(() => frameBar.mapToItem(null, frameBar.width, 0).x <= view.width, 3000, "inside the window")
            // A narrow window: the bar folds into its one button.
            // A narrower window: room in the frame's header for its other
            // buttons and one more, not for the whole bar.
            view.width = 1400
            tryVerify(() => frameBar.parentWidth > 0 && frameBar.parentWidth < 300, 3000, "row " + frameBar.parentWidth)
            tryCompare(frameBar, "state", "ELIDED")
            tryCompare(frameBar, "width", 26)
            const fold = visibleNamed(frameBar, "menuOptionsButton")
            mouseClick(fold)
            const popup = frameBar.elidedBarPopup
            tryCompare(popup, "opened", true)
            const left = popup.background.mapToItem(null, 0, 0)
            verify(left.x >= 0 && left.x + popup.width <= view.width, "the popup inside the window")
            // Escape closes it; the fold button opens it again.
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            mouseClick(fold)
            tryCompare(popup, "opened", true)
            const tabs = s.window.tabs.size
            mouseClick(visibleNamed(popup.contentItem, "addTabButton"))
            tryCompare(s.window.tabs, "size", tabs + 1)
            compare(s.window.selectedTabIndex, tabs)
            tryCompare(popup, "visible", false)

            // Two tabs and no header: the tab bar carries the bar.
            s.window.selectedTabIndex = 0
            const tabBar = visibleNamed(view.contentItem, "tabAppConfigIconsBar")
            tryCompare(tabBar, "state", "REVEALED")
            let move = null
            tryVerify(() => (move = TestSupport.findNamed(view.contentItem, "moveModuleButton")) !== null
                            && move.visible && move.enabled, 5000)
            mouseClick(move)
            tryVerify(() => s.backend.moduleIsMoving)
            const windows = s.backend.windows.size
            // The bar unfolded from the tab row in full first.
            const newWindowButton = visibleNamed(tabBar, "newWindowButton")
            tryVerify(() => tabBar.implicitWidth === 240 && newWindowButton.height === 36
                            && TestSupport.findNamed(tabBar, "acibItem").height === 36, 5000)
            mouseClick(newWindowButton)
            tryCompare(s.backend.windows, "size", windows + 1)
            const made = s.backend.windows.at(windows)
            compare(made.tabs.at(0).frames.at(0).selectedModule, s.module)
            verify(!s.backend.moduleIsMoving)
            made.windowView.visible = false

            // No manual in the program's folder: the message, and nothing
            // handed to the desktop.
            mouseClick(visibleNamed(tabBar, "manualButton"))
            const message = visibleNamed(view, "genericMessageDialog")
            verify(TestSupport.findNamed(message, "messageText").text.startsWith(
                       "There is no user manual available for this locale: "))
            compare(TestSupport.openedUrls().length, 0)
        }
    }
}
