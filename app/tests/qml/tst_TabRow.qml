import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The tab row of a real window (root object, window view, tab and frame
// models): the row's height and the menu button's and icon bar's states by
// header, tab count and auto-hide, at creation and later; the liner; one
// container per tab kept across switches; the tab buttons' colours and
// visibility, during a move too; selecting, closing (the current, another,
// the only tab, declined), moving a tab into a new window; the flash; the
// rename dialog.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "TabRow"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        // Items below `item`, visual children and data alike.
        function findIn(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const lists = [item.children, item.data, item.contentChildren]
            for (const list of lists) {
                if (!list)
                    continue
                for (let i = 0; i < list.length; ++i) {
                    if (list[i] === item)
                        continue
                    const found = findIn(list[i], name)
                    if (found)
                        return found
                }
            }
            return null
        }

        function findAll(item, name, found) {
            found = found || []
            if (!item)
                return found
            if (item.objectName === name && found.indexOf(item) < 0)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], name, found)
            return found
        }

        // A root object whose window shows `tabs` tabs, the header and the
        // auto-hide setting as given, settled.
        function windowWith(tabs, header, autoHide) {
            const backend = TestSupport.newBackend()
            backend.appSettingsModel.autoHideSingleTab = autoHide
            const model = backend.windows.at(0)
            const view = model.windowView
            verify(view)
            while (model.tabs.size > tabs)
                model.removeTab(0)
            while (model.tabs.size < tabs)
                model.addTab()
            model.windowHeader = header
            const area = findIn(view.contentItem, "tabArea")
            verify(area)
            const row = findIn(area, "tabBarContainer")
            wait(400)
            return { backend: backend, model: model, view: view, area: area, row: row,
                     menu: findIn(area, "tabHamburgerIconAndPopup") }
        }

        function tabButton(w, index) {
            return findIn(findIn(w.area, "appTabBar"), "tabButton" + index)
        }

        // ---- The row --------------------------------------------------------
        function test_rowTable_data() {
            return [
                { tag: "header off, no tab", header: false, tabs: 0, autoHide: true, height: 36, state: "REVEALED" },
                { tag: "header off, two tabs", header: false, tabs: 2, autoHide: true, height: 36, state: "REVEALED" },
                { tag: "header off, three tabs, no auto-hide", header: false, tabs: 3, autoHide: false, height: 36,
                  state: "REVEALED" },
                { tag: "header off, one tab, auto-hide", header: false, tabs: 1, autoHide: true, height: 0,
                  state: "COLLAPSED_UP" },
                { tag: "header off, one tab", header: false, tabs: 1, autoHide: false, height: 36,
                  state: "COLLAPSED_UP" },
                { tag: "header on, one tab, auto-hide", header: true, tabs: 1, autoHide: true, height: 0,
                  state: "COLLAPSED_UP" },
                { tag: "header on, one tab", header: true, tabs: 1, autoHide: false, height: 36,
                  state: "COLLAPSED_UP" },
                { tag: "header on, two tabs", header: true, tabs: 2, autoHide: true, height: 36, state: "COLLAPSED_UP" },
                { tag: "header on, no tab", header: true, tabs: 0, autoHide: false, height: 36, state: "COLLAPSED_UP" },
            ]
        }

        // Reached later, by tab count changes after the header is set.
        function test_rowTable(data) {
            const backend = TestSupport.newBackend()
            backend.appSettingsModel.autoHideSingleTab = data.autoHide
            const model = backend.windows.at(0)
            model.windowHeader = data.header
            model.addTab()
            model.addTab()
            while (model.tabs.size > data.tabs)
                model.removeTab(0)
            const area = findIn(model.windowView.contentItem, "tabArea")
            const row = findIn(area, "tabBarContainer")
            tryCompare(row, "height", data.height, 1000)
            compare(row.visible, data.height !== 0)
            compare(area.tabBarVisible, data.height !== 0)
            tryCompare(findIn(area, "tabHamburgerIconAndPopup"), "state", data.state)
            const bar = findIn(area, "appTabBar")
            if (data.height !== 0)
                compare(bar.height, 36, "the tab bar is as tall as its row")
            // The contents start below the row and its liner.
            const content = findIn(area, "tabContent")
            compare(content.visible, data.tabs > 0)
            compare(content.y, data.height)
            compare(findIn(content, "tabLinerRectangle").height, data.autoHide && data.tabs === 1 ? 1 : 5)
        }

        // A window whose model holds its tabs before its view exists shows
        // its row at once, without the animation.
        function test_rowAtCreation_data() {
            return [
                { tag: "one tab, auto-hide", tabs: 1, autoHide: true, header: true, height: 0, state: "COLLAPSED_UP" },
                { tag: "two tabs, auto-hide, header off", tabs: 2, autoHide: true, header: false, height: 36,
                  state: "REVEALED" },
                { tag: "one tab, header off", tabs: 1, autoHide: false, header: false, height: 36,
                  state: "COLLAPSED_UP" },
            ]
        }

        function test_rowAtCreation(data) {
            const backend = TestSupport.newBackend()
            backend.appSettingsModel.autoHideSingleTab = data.autoHide
            const model = backend.newWindow(false, false)
            for (let i = 0; i < data.tabs; ++i)
                model.addTab()
            model.windowHeader = data.header
            const view = model.createView()
            verify(view)
            const area = findIn(view.contentItem, "tabArea")
            const row = findIn(area, "tabBarContainer")
            compare(row.height, data.height, "at once")
            compare(findIn(area, "tabHamburgerIconAndPopup").state, data.state)
        }

        function test_rowAnimatesOnlyWithAutoHide() {
            const w = windowWith(1, true, true)
            compare(w.row.height, 0)
            compare(w.row.visible, false)
            w.model.addTab()
            wait(100)
            verify(w.row.height > 0 && w.row.height < 36, "opening over 300 ms: " + w.row.height)
            verify(w.row.visible, "shown from the start of the opening")
            tryCompare(w.row, "height", 36, 1000)
            w.model.removeTab(1)
            wait(100)
            verify(w.row.height > 0 && w.row.height < 36, "closing over 300 ms: " + w.row.height)
            tryCompare(w.row, "visible", false, 1000)

            // Turning auto-hide off changes the liner at once, the row only
            // with the next tab count change, and then at once.
            w.backend.appSettingsModel.autoHideSingleTab = false
            compare(findIn(w.area, "tabLinerRectangle").height, 5)
            compare(w.row.height, 0)
            w.model.addTab()
            compare(w.row.height, 36)
            w.model.removeTab(1)
            compare(w.row.height, 36)
        }

        function test_headerSwitchAlone() {
            const w = windowWith(1, true, false)
            w.model.windowHeader = false
            compare(w.menu.state, "COLLAPSED_UP", "one tab: the top-left frame carries the button")
            compare(w.row.height, 36)
            w.model.addTab()
            compare(w.menu.state, "REVEALED")
            w.model.windowHeader = true
            compare(w.menu.state, "COLLAPSED_UP")
            compare(w.row.height, 36)
        }

        // ---- Keys -----------------------------------------------------------
        // The focused tab area hands Ctrl+O to the hotkey mediator, which
        // asks the window for the file dialog.
        function test_theTabAreaPassesKeysToTheMediator() {
            const w = windowWith(2, false, true)
            w.view.requestActivate()
            tryVerify(() => w.view.active, 2000)
            w.area.forceActiveFocus()
            verify(w.area.activeFocus)
            const url = TestSupport.writeRecording("byKey", 2)
            keyClick(Qt.Key_O, Qt.ControlModifier)
            verify(TestSupport.acceptFileDialog(url), "Ctrl+O opened the file dialog")
        }

        // ---- Contents -------------------------------------------------------
        function containers(w) {
            return findAll(findIn(w.area, "tabLayouts"), "").filter(c => c.tabIndex !== undefined
                                                                          && c.layoutItem !== undefined)
        }

        function test_oneContainerPerTabKeptAcrossSwitches() {
            const w = windowWith(3, true, true)
            let list = containers(w)
            compare(list.length, 3)
            const first = list.find(c => c.tabIndex === 0)
            const layout = first.layoutItem
            w.model.selectedTabIndex = 0
            verify(first.visible)
            compare(list.filter(c => c.visible).length, 1)
            w.model.selectedTabIndex = 2
            verify(!first.visible)
            verify(first.layoutItem === layout, "a hidden tab keeps its layout")
            // Removing an earlier tab keeps the others' containers.
            const third = list.find(c => c.tabIndex === 2)
            w.model.removeTab(0)
            list = containers(w)
            compare(list.length, 2)
            verify(list.indexOf(third) >= 0)
            compare(third.tabIndex, 1)
            verify(third.tabModel === w.model.tabs.at(1))
            verify(third.visible)
            // A selection outside the tabs shows none.
            w.model.selectedTabIndex = 7
            compare(containers(w).filter(c => c.visible).length, 0)
        }

        function test_noTabShowsTheLogo() {
            const w = windowWith(0, true, true)
            verify(!findIn(w.area, "tabContent").visible)
            compare(containers(w).length, 0)
            const logo = findIn(w.area, "tabAreaLogo")
            verify(logo.visible)
            compare(logo.width, 800)
            compare(logo.height, 500)
            compare(logo.x, (w.area.width - 800) / 2)
        }

        // ---- Tab buttons ------------------------------------------------------
        function test_colourAndVisibilityTables() {
            const w = windowWith(2, false, true)
            w.model.selectedTabIndex = 0
            const current = tabButton(w, 0)
            const other = tabButton(w, 1)
            verify(current && other)
            compare(current.width, 250)
            compare(current.height, 32)
            const bg = b => findIn(b, "tabButtonBackground")
            verify(Qt.colorEqual(bg(current).color, "#555859"), String(bg(current).color))
            verify(Qt.colorEqual(bg(other).color, "#272727"))
            compare(bg(current).borderWidth, 0)
            compare(bg(other).borderWidth, 1)
            verify(Qt.colorEqual(findIn(current, "textTabButton").color, "#cccccc"))
            compare(String(findIn(other, "textTabButton").color), String(Qt.darker("#cccccc", 1.8)))
            for (const name of ["editTabTitleButton", "windowTabButton", "closeTabButton"]) {
                verify(findIn(current, name).visible && findIn(current, name).enabled, name)
                verify(findIn(other, name).visible, name)
            }
            verify(!findIn(other, "editTabTitleButton").enabled)
            verify(!findIn(other, "windowTabButton").enabled)
            verify(findIn(other, "closeTabButton").enabled, "any tab can be closed")
            verify(!findIn(current, "moveModuleToTabItem").visible)
            verify(!findIn(other, "moveModuleToTabItem").visible)

            // During a module move: only titles, and the mark on the others;
            // hovering another tab lightens it and turns its mark blue.
            const module = TestSupport.addModule(w.model.tabs.at(0).frames.at(0), "Moving")
            w.backend.beginModuleMoveOnAllTabs(module)
            verify(w.backend.moduleIsMoving)
            for (const name of ["editTabTitleButton", "windowTabButton", "closeTabButton"])
                verify(!findIn(current, name).visible, name)
            verify(!findIn(current, "moveModuleToTabItem").visible)
            verify(findIn(other, "moveModuleToTabItem").visible)
            mouseMove(other, other.width / 2, other.height / 2)
            tryVerify(() => other.hovered)
            compare(String(bg(other).color), String(Qt.lighter("#272727", 1.4)))
            verify(Qt.colorEqual(findIn(other, "moveModuleToTabGlyph").color, "#18aae2"))
            // The user changes tabs during the move by clicking.
            mouseClick(other)
            compare(w.model.selectedTabIndex, 1)
            w.backend.cancelModuleMoveOnAllTabs()
            verify(!findIn(other, "moveModuleToTabItem").visible)

            // During a workspace switch nothing of the bar takes input.
            w.backend.workspace.switchInProgress = true
            verify(!findIn(w.area, "appTabBar").enabled)
            w.backend.workspace.switchInProgress = false
        }

        // A new module waiting for its frame: the other tabs show the mark,
        // which turns blue on hover, but the tab is not lightened.
        function test_framingANewModuleMarksTheOtherTabs() {
            const w = windowWith(2, false, true)
            w.model.selectedTabIndex = 0
            const other = tabButton(w, 1)
            w.backend.beginNewModuleInsertOnAllTabs(3, null, "")
            verify(w.backend.newModuleFramingInProgress)
            verify(!w.backend.moduleIsMoving)
            verify(findIn(other, "moveModuleToTabItem").visible)
            verify(!findIn(tabButton(w, 0), "moveModuleToTabItem").visible)
            verify(!findIn(other, "closeTabButton").visible)
            mouseMove(other, other.width / 2, other.height / 2)
            tryVerify(() => other.hovered)
            verify(Qt.colorEqual(findIn(other, "moveModuleToTabGlyph").color, "#18aae2"))
            verify(Qt.colorEqual(findIn(other, "tabButtonBackground").color, "#272727"))
            w.backend.cancelNewModuleInsertOnAllTabs()
            verify(!findIn(other, "moveModuleToTabItem").visible)
            verify(findIn(other, "closeTabButton").visible)
        }

        function test_clickingSelectsAndTheModelMovesTheBar() {
            const w = windowWith(3, false, true)
            const bar = findIn(w.area, "appTabBar")
            mouseClick(tabButton(w, 0), 40, 16)
            compare(w.model.selectedTabIndex, 0)
            compare(bar.currentIndex, 0)
            // A disabled small button passes the click to its tab.
            mouseClick(findIn(tabButton(w, 1), "editTabTitleButton"))
            compare(w.model.selectedTabIndex, 1)
            verify(!bar.editTabTitleDialog.visible)
            w.model.selectedTabIndex = 2
            compare(bar.currentIndex, 2)
            verify(tabButton(w, 2).checked)
        }

        // The tab buttons' titles: plain text, elided at the right.
        function test_titlesArePlainAndElided() {
            const w = windowWith(2, false, true)
            w.model.tabs.at(1).title = "<b>bold</b> and a very long title that cannot fit beside the buttons"
            const text = findIn(tabButton(w, 1), "textTabButton")
            compare(text.textFormat, Text.PlainText)
            verify(text.truncated)
            verify(text.x + text.width <= findIn(tabButton(w, 1), "editTabTitleButton").x + 1)
        }

        // ---- Closing ------------------------------------------------------------
        function test_closing_data() {
            return [
                { tag: "the current, its right neighbour takes over", tabs: 3, selected: 1, close: 1, left: 2,
                  selectedAfter: 1, title: "3" },
                { tag: "the current and last, its left neighbour", tabs: 3, selected: 2, close: 2, left: 2,
                  selectedAfter: 1, title: "2" },
                { tag: "another to its left, the current stays", tabs: 3, selected: 2, close: 0, left: 2,
                  selectedAfter: 1, title: "3" },
                { tag: "another to its right, not selected", tabs: 3, selected: 0, close: 2, left: 2, selectedAfter: 0,
                  title: "1" },
                { tag: "the only tab", tabs: 1, selected: 0, close: 0, left: 0, selectedAfter: -1 },
            ]
        }

        function test_closing(data) {
            const w = windowWith(data.tabs, false, false)
            w.model.selectedTabIndex = data.selected
            mouseClick(findIn(tabButton(w, data.close), "closeTabButton"))
            compare(w.model.tabs.size, data.left)
            compare(w.model.selectedTabIndex, data.selectedAfter)
            if (data.title !== undefined)
                compare(w.model.selectedTab.title, data.title)
            verify(!w.view.confirmationComplexSettingsSaveDialog.visible, "nothing to ask")
        }

        // A tab holding a recording whose settings changed asks first;
        // "Don't Close Tab" keeps it with its modules.
        function test_closingAChangedRecordingAsks() {
            const w = windowWith(2, false, false)
            w.backend.appSettingsModel.saveSettingsToFiles = 0
            const url = TestSupport.writeRecording("changed", 2)
            verify(url !== "")
            w.model.selectedTabIndex = 1
            w.backend.openFile(url)
            tryVerify(() => w.backend.openFilesOverviewListModel.size === 1)
            const document = w.backend.openFilesOverviewListModel.at(0).document
            tryVerify(() => document.filePlayer.opened, 20000)
            // The user changes the recording's palette.
            wait(300)
            document.paletteIndex = document.paletteIndex + 1
            tryVerify(() => document.workspaceDirty, 5000)
            if (w.backend.newModuleIsWaiting()) {
                w.backend.insertNewModuleOnTab(w.model.tabs.at(1), 0)
                w.backend.completeNewModuleInsertOnAllTabs()
            }
            const tab = w.model.tabs.at(1)
            verify(tab.frames.at(0).selectedModule !== null)
            const dialog = w.view.confirmationComplexSettingsSaveDialog
            mouseClick(findIn(tabButton(w, 1), "closeTabButton"))
            tryVerify(() => dialog.visible)
            compare(dialog.keepOpenText(), "Don't Close Tab")
            dialog.keepOpen()
            tryCompare(dialog, "visible", false)
            compare(w.model.tabs.size, 2)
            verify(w.model.tabs.at(1) === tab)
            verify(tab.frames.at(0).selectedModule !== null)
            // Asked again and accepted, the tab goes.
            mouseClick(findIn(tabButton(w, 1), "closeTabButton"))
            tryVerify(() => dialog.visible)
            dialog.proceedAfterChoice()
            tryCompare(w.model.tabs, "size", 1)
        }

        // ---- A new window -------------------------------------------------------
        function test_openingTheCurrentTabInANewWindow() {
            const w = windowWith(2, false, true)
            w.model.windowWidth = 1300
            w.model.windowHeight = 850
            w.model.windowFooter = false
            w.model.selectedTabIndex = 1
            const tab = w.model.tabs.at(1)
            tab.title = "Moved"
            const defaultTitle = tab.defaultTitle
            mouseClick(findIn(tabButton(w, 1), "windowTabButton"))
            compare(w.backend.windows.size, 2)
            const second = w.backend.windows.at(1)
            compare(second.windowWidth, 1300)
            compare(second.windowHeight, 850)
            compare(second.windowHeader, false)
            compare(second.windowFooter, false)
            compare(second.tabs.size, 1)
            verify(second.tabs.at(0) === tab)
            compare(tab.title, "1")
            compare(tab.defaultTitle, defaultTitle)
            compare(second.selectedTabIndex, 0)
            verify(second.windowView && second.windowView.visible)
            compare(w.model.tabs.size, 1)
            compare(w.model.selectedTabIndex, 0)
            // The only tab leaves its window empty and open.
            mouseClick(findIn(tabButton(w, 0), "windowTabButton"))
            compare(w.backend.windows.size, 3)
            compare(w.model.tabs.size, 0)
            compare(w.model.selectedTabIndex, -1)
            verify(w.view.visible)
        }

        // ---- The flash ----------------------------------------------------------
        function test_aTabAskingToBeNoticedFlashesOnce() {
            const w = windowWith(2, false, true)
            w.model.selectedTabIndex = 0
            const tab = w.model.tabs.at(1)
            tab.highlightTabOnNextFocus = true
            const bg = findIn(tabButton(w, 1), "tabButtonBackground")
            w.model.selectedTabIndex = 1
            compare(tab.highlightTabOnNextFocus, false)
            // Slow at first: still all but the accent blue.
            wait(60)
            verify(bg.color.b - bg.color.r > 0.3, "starts at the accent blue: " + bg.color)
            wait(200)
            verify(!Qt.colorEqual(bg.color, "#555859"), "still fading")
            tryVerify(() => Qt.colorEqual(bg.color, "#555859"), 1000)
            // Selecting it again later does not flash: a flash would start
            // as the button takes the focus.
            w.model.selectedTabIndex = 0
            w.model.selectedTabIndex = 1
            tryVerify(() => tabButton(w, 1).focus, 2000)
            verify(!findChild(bg, "tabHighlightAnimation").running)
            verify(Qt.colorEqual(bg.color, "#555859"))
        }

        // ---- Renaming -----------------------------------------------------------
        function test_renamingTheCurrentTab() {
            const w = windowWith(2, false, true)
            w.model.selectedTabIndex = 1
            const tab = w.model.tabs.at(1)
            tab.title = "Custom"
            const dialog = findIn(w.area, "appTabBar").editTabTitleDialog
            mouseClick(findIn(tabButton(w, 1), "editTabTitleButton"))
            tryCompare(dialog, "opened", true)
            compare(dialog.tabTitle, "Custom")
            compare(dialog.tabDefaultTitle, tab.defaultTitle)
            // Placed on the window: centred, an eighth of the free height down.
            const topLeft = dialog.parent.mapToGlobal(dialog.x, dialog.y)
            fuzzyCompare(topLeft.x, w.view.x + (w.view.width - dialog.width) / 2, 1)
            fuzzyCompare(topLeft.y, w.view.y + (w.view.height - dialog.height) / 8, 1)
            const field = findIn(dialog.contentItem, "tabTitleTextField")
            verify(field.activeFocus)
            const useDefault = findIn(dialog.contentItem, "useDefaultTabTitleButton")
            verify(useDefault.enabled)
            mouseClick(useDefault)
            compare(dialog.tabTitle, tab.defaultTitle)
            verify(!useDefault.enabled)
            verify(field.activeFocus)
            mouseClick(findIn(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(tab.title, tab.defaultTitle)
            compare(findIn(tabButton(w, 1), "textTabButton").text, tab.defaultTitle)
            // Cancel keeps the title, whatever was typed.
            mouseClick(findIn(tabButton(w, 1), "editTabTitleButton"))
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_X)
            mouseClick(findIn(dialog.footer, "cancelButton"))
            tryCompare(dialog, "visible", false)
            compare(tab.title, tab.defaultTitle)
            // Escape and a press outside leave it open; Return accepts.
            mouseClick(findIn(tabButton(w, 1), "editTabTitleButton"))
            tryCompare(dialog, "opened", true)
            compare(dialog.tabTitle, tab.defaultTitle, "filled anew")
            keyClick(Qt.Key_Escape)
            mouseClick(w.view.contentItem, 3, w.view.contentItem.height - 3)
            verify(dialog.visible)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(tab.title, tab.defaultTitle + "a")
            // OK on an unchanged title changes nothing of the workspace.
            w.backend.workspaceDirty = false
            mouseClick(findIn(tabButton(w, 1), "editTabTitleButton"))
            tryCompare(dialog, "opened", true)
            mouseClick(findIn(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(tab.title, tab.defaultTitle + "a")
            compare(w.backend.workspaceDirty, false)
        }
    }
}
