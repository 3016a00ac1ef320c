import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The main menu bar, its file toolbar with the open-files popup, the main
// menu's files, workspaces and exit, the banner and the directory popup, in
// the real window of a real root object, driven by clicks and the file
// dialogs as a user drives them.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: sentinelComponent
        QtObject {
            property var whenGone: null
            Component.onDestruction: whenGone()
        }
    }

    TestCase {
        id: testCase
        name: "MainMenu"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        // The window's items are walked in C++: the test's engine makes no
        // list of the application's objects (Qt 6.4.2's collectors do not
        // survive the two engines' heaps holding each other's values).
        function findAll(item, name) {
            return TestSupport.findAllNamed(item, name)
        }

        function findIn(item, name) {
            const found = findAll(item, name)
            return found.length > 0 ? found[0] : null
        }

        // A window of a new root object, shown with its header.
        function newWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const bar = view.mainMenu
            return { backend: backend, model: model, view: view, bar: bar, files: bar.fileToolbarAndPopup,
                     menu: bar.hamburgerIconAndPopup }
        }

        function messageDialog(w) {
            return TestSupport.findNamed(w.view, "genericMessageDialog")
        }

        function messageText(w) {
            const dialog = messageDialog(w)
            return dialog && dialog.visible ? dialog.text : ""
        }

        function closeMessage(w) {
            const dialog = messageDialog(w)
            if (dialog && dialog.visible) {
                dialog.accept()
                tryCompare(dialog, "visible", false)
            }
        }

        function openMenu(w) {
            mouseClick(findIn(w.menu, "hamburgerButton"))
            tryCompare(w.menu.hamburgerPopup, "opened", true)
            return w.menu.hamburgerPopup.contentItem
        }

        function waitOpened(backend, count) {
            tryCompare(backend.openFilesOverviewListModel, "size", count, 20000)
            for (let i = 0; i < count; ++i)
                tryVerify(() => backend.openFilesOverviewListModel.at(i).document.filePlayer.opened, 20000)
        }

        // A window reached from this test engine and then forgotten by it is
        // not taken by the engine's next garbage collection.
        function test_aCollectionKeepsTheWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const before = (() => String(model.windowView))()
            // Until an object only this engine held has gone: the
            // collection, and the deletions it leaves, have run.
            const state = { gone: false }
            ;(() => { sentinelComponent.createObject(null, { whenGone: () => state.gone = true }) })()
            tryVerify(() => { gc(); return state.gone }, 5000, "a collection ran")
            verify(model.windowView)
            compare(String(model.windowView), before)
        }

        // ---- The bar ------------------------------------------------------
        function test_theBarsRulesFollowTheModels() {
            const w = newWindow()
            compare(w.bar.height, 46)
            compare(w.bar.menuBarHeight, 46)
            compare(w.bar.cameraFinderControlPanelAndPopup, null)
            compare(findIn(w.bar, "cameraFinderControlPanelAndPopupLoader").width, 0)
            compare(w.menu.buttonHeight, 46)
            compare(w.menu.state, "REVEALED")
            compare(w.files.width, 80)
            compare(w.files.height, 46)
            // Nothing open: the ROI toolbars enabled, their buttons not.
            const modeBar = findIn(w.bar, "roiModeToolbar")
            verify(modeBar.enabled)
            verify(!modeBar.enableButtons)
            verify(!w.bar.roiSelectionToolbar.enableButtons)
            // A workspace switch locks the hosted controls, not the icons.
            w.backend.workspace.switchInProgress = true
            verify(!w.menu.enabled)
            verify(!w.files.enabled)
            verify(!modeBar.enabled)
            verify(!w.bar.roiSelectionToolbar.enabled)
            verify(findIn(w.bar, "mainMenuAppConfigIconsBar").enabled)
            w.backend.workspace.switchInProgress = false
            verify(w.menu.enabled && w.files.enabled && modeBar.enabled)
            // The header off slides the bar to 0 over 300 ms; off and on
            // again within that time ends at 46.
            w.model.windowHeader = false
            wait(100)
            verify(w.bar.height > 0 && w.bar.height < 46, "animated: " + w.bar.height)
            tryCompare(w.bar, "height", 0, 1000)
            verify(w.bar.visible)
            compare(findIn(w.bar, "mainMenuContainer").height, 46)
            w.model.windowHeader = true
            wait(100)
            w.model.windowHeader = false
            wait(50)
            w.model.windowHeader = true
            tryCompare(w.bar, "height", 46, 1000)

            // A window made with its header off settles at 0; switching it
            // on then slides the bar open.
            const hidden = w.backend.newWindow(false, false)
            hidden.windowHeader = false
            hidden.createView()
            const hiddenBar = hidden.windowView.mainMenu
            tryCompare(hiddenBar, "height", 0, 1000)
            hidden.windowHeader = true
            wait(100)
            verify(hiddenBar.height > 0 && hiddenBar.height < 46, "animated: " + hiddenBar.height)
            tryCompare(hiddenBar, "height", 46, 1000)
        }

        // ---- Opening, counting, the popup ----------------------------------
        function test_openThroughTheToolbarCountsFlashesAndLists() {
            const w = newWindow()
            const count = findIn(w.files, "numberOfOpenFilesText")
            const glyph = findIn(w.files, "iconOfOpenFilesText")
            const listing = findIn(w.files, "filesListingButton")
            compare(count.text, "0")
            compare(glyph.text, "\uff00")
            verify(!listing.enabled)
            compare(w.files.openImageryFileDialog.nameFilters, ["Supported Files (*.obx)", "All Files (*)"])
            compare(w.files.openImageryFileDialog.selectedNameFilter, "Supported Files (*.obx)")

            const spy = createTemporaryObject(spyComponent, testCase,
                                              { target: w.files.fileOpenedIndicator, signalName: "runningChanged" })
            const first = TestSupport.writeRecording("first", 3)
            const second = TestSupport.writeRecording("second", 2)
            mouseClick(findIn(w.files, "fileOpenButton"))
            verify(TestSupport.acceptFileDialog(first), "the file dialog is shown")
            // The dialog remembers the folder for every file dialog.
            verify(decodeURIComponent(first).startsWith(decodeURIComponent(w.backend.lastDirectoryOpened)),
                   w.backend.lastDirectoryOpened + " " + first)
            waitOpened(w.backend, 1)
            compare(count.text, "1")
            compare(glyph.text, "\uff01")
            verify(listing.enabled)
            verify(w.files.fileOpenedIndicator.running, "the count flashes")
            // A second open within the flash gives no second flash.
            verify(TestSupport.callWithOne(w.files, "openFile", second))
            tryCompare(w.backend.openFilesOverviewListModel, "size", 2, 20000)
            tryCompare(w.files.fileOpenedIndicator, "running", false, 3000)
            compare(spy.count, 2, "one flash: started once, stopped once")
            // The same file again: said, not opened, no flash.
            verify(TestSupport.callWithOne(w.files, "openFile", first))
            tryVerify(() => messageText(w) === "This file is already open.")
            closeMessage(w)
            compare(w.backend.openFilesOverviewListModel.size, 2)
            compare(spy.count, 2)
            // The spy outlives the window: let go of its target first.
            spy.target = null
        }

        function test_aNameWithABarOpensAsOneFile() {
            const w = newWindow()
            const url = TestSupport.writeRecording("a|b", 2)
            verify(url !== "")
            verify(TestSupport.callWithOne(w.files, "openFile", url))
            tryCompare(w.backend.openFilesOverviewListModel, "size", 1, 20000)
            const entry = w.backend.openFilesOverviewListModel.at(0)
            verify(!entry.isDual, "a pair: " + entry.fileUrl)
        }

        function test_exitFromOneOfTwoWindowsClosesBoth() {
            const w = newWindow()
            const second = w.backend.newWindow(false, true)
            compare(w.backend.windows.size, 2)
            const view = second.windowView
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const menu = view.mainMenu.hamburgerIconAndPopup
            mouseClick(findIn(menu, "hamburgerButton"))
            tryCompare(menu.hamburgerPopup, "opened", true)
            mouseClick(findIn(menu.hamburgerPopup.contentItem, "quitCorvixButton"))
            tryCompare(w.backend.windows, "size", 0, 5000)
        }

        // ---- Banner ---------------------------------------------------------
        function test_theBannerShowsAndForwards() {
            const w = newWindow()
            const banner = findIn(w.view.contentItem.parent, "banner")
            verify(banner)
            verify(!banner.visible)
            compare(banner.height, 0)
            const barTop = w.bar.mapToItem(null, 0, 0).y
            // Every window's banner follows the one update model.
            const other = w.backend.newWindow(false, true)
            const otherBanner = findIn(other.windowView.contentItem.parent, "banner")
            w.backend.appUpdateModel.showBanner = true
            verify(banner.visible)
            compare(banner.height, 40)
            verify(otherBanner.visible)
            compare(otherBanner.height, 40)
            tryVerify(() => w.bar.mapToItem(null, 0, 0).y === barTop + 40)
            const message = findIn(banner, "newVersionMessage")
            verify(message.text.startsWith("Version "), message.text)
            verify(message.text.indexOf("is now available. (You're running ") > 0, message.text)
            const spy = createTemporaryObject(spyComponent, testCase, { target: banner, signalName: "showAppUpdateDialog" })
            mouseClick(findIn(banner, "versionViewDetailsButton"))
            compare(w.backend.appUpdateModel.showBanner, false)
            compare(spy.count, 1)
            verify(!banner.visible)
            // "View Details" opened the update dialog of the bar's icons.
            const updateDialog = findIn(w.bar, "mainMenuAppConfigIconsBar").appUpdateDialog
            tryCompare(updateDialog, "opened", true)
            updateDialog.close()
            tryCompare(updateDialog, "visible", false)
            w.backend.appUpdateModel.showBanner = true
            mouseClick(findIn(banner, "dismissVersionBannerButton"))
            verify(!banner.visible)
            compare(spy.count, 1)
            spy.target = null
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
