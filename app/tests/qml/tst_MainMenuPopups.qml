import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The open-files popup of the main menu bar's file toolbar and the rows of
// the player's main menu, in the real window of a real root object.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "MainMenuPopups"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        // The window's items are walked, and its views' script functions
        // called, in C++ on the window's own engine: the test's engine makes
        // no list of the application's objects and lends none of its values
        // to the views (Qt 6.4.2's collectors do not survive the two heaps
        // holding each other's values).
        function findAll(item, name) {
            return TestSupport.findAllNamed(item, name)
        }

        function findIn(item, name) {
            const found = findAll(item, name)
            return found.length > 0 ? found[0] : null
        }

        function openFile(files, url) {
            verify(TestSupport.callWithOne(files, "openFile", url), url)
        }

        function showFilesPopup(files) {
            verify(TestSupport.invokeNamed(files, "showFilesPopupFromOutsideControl"))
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

        function test_thePopupShowsBringsAndClosesFiles() {
            const w = newWindow()
            const urls = [TestSupport.writeRecording("one", 2), TestSupport.writeRecording("two", 2)]
            for (const url of urls)
                openFile(w.files, url)
            waitOpened(w.backend, 2)
            // The second file's view goes into the first frame, as its
            // placement button puts it.
            tryVerify(() => w.backend.newModuleFramingInProgress, 5000)
            w.backend.insertNewModuleOnTab(w.model.tabs.at(w.model.selectedTabIndex), 0)
            w.backend.completeNewModuleInsertOnAllTabs()
            mouseClick(findIn(w.files, "filesListingButton"))
            const popup = w.files.filesPopup
            tryCompare(popup, "opened", true)
            compare(popup.width, 570)
            compare(popup.height, 550)
            verify(findIn(findIn(w.files, "filesListingButton").background, "selectedIndicator").visible)
            const rows = findAll(popup.contentItem, "fileDelegate")
            compare(rows.length, w.backend.openFilesOverviewListModel.size)
            const image = findIn(rows[0], "thumbnailItemImage")
            verify(String(image.source).startsWith("image://preview/file%3A"), image.source)
            compare(findIn(rows[0], "fileNameText").textFormat, Text.PlainText)
            // A second click closes it.
            mouseClick(findIn(w.files, "filesListingButton"))
            tryCompare(popup, "visible", false)

            // "Show Me" brings the file's view: its document is the active one.
            mouseClick(findIn(w.files, "filesListingButton"))
            tryCompare(popup, "opened", true)
            const document = w.backend.openFilesOverviewListModel.at(0).document
            mouseClick(findIn(findAll(popup.contentItem, "fileDelegate")[0], "showMeButton"))
            tryCompare(popup, "visible", false)
            const frame = w.model.tabs.at(w.model.selectedTabIndex).frames.at(0)
            compare(frame.selectedModule.documentModel, document)

            // "Close" on the first row: gone, the count follows.
            mouseClick(findIn(w.files, "filesListingButton"))
            tryCompare(popup, "opened", true)
            mouseClick(findIn(findAll(popup.contentItem, "fileDelegate")[0], "closeFileButton"))
            tryCompare(popup, "visible", false)
            tryCompare(w.backend.openFilesOverviewListModel, "size", 1, 10000)
            compare(findIn(w.files, "numberOfOpenFilesText").text, "1")
            // An index outside the list does nothing.
            verify(TestSupport.callWithOne(w.files, "askTheImageryViewModuleToCleanup", 5))
            verify(TestSupport.callWithOne(w.files, "askTheImageryViewModuleToCleanup", -1))
            compare(w.backend.openFilesOverviewListModel.size, 1)

            // "Close All Files": nothing to ask here, so all go at once.
            showFilesPopup(w.files)
            tryCompare(popup, "opened", true)
            mouseClick(findIn(popup.contentItem, "closeAllFilesButton"))
            tryCompare(popup, "visible", false)
            tryCompare(w.backend.openFilesOverviewListModel, "size", 0, 10000)
            compare(findIn(w.files, "numberOfOpenFilesText").text, "0")
        }

        // "Close All Files" fills the question for every file before it asks:
        // a changed recording is asked about, and declining closes nothing.
        function test_closeAllFilesAsksFirst() {
            const w = newWindow()
            openFile(w.files, TestSupport.writeRecording("changed", 2))
            waitOpened(w.backend, 1)
            const document = w.backend.openFilesOverviewListModel.at(0).document
            document.paletteIndex = document.paletteIndex + 1
            tryVerify(() => document.workspaceDirty, 5000)
            const question = w.view.confirmationComplexSettingsSaveDialog
            for (const answer of ["Don't Close Files", "Save None"]) {
                showFilesPopup(w.files)
                tryCompare(w.files.filesPopup, "opened", true)
                mouseClick(findIn(w.files.filesPopup.contentItem, "closeAllFilesButton"))
                tryCompare(w.files.filesPopup, "visible", false)
                tryCompare(question, "opened", true)
                const button = TestSupport.findButtonWithText(question.footer, answer)
                verify(button, answer)
                mouseClick(button)
                tryCompare(question, "visible", false)
                tryCompare(w.backend.openFilesOverviewListModel, "size", answer === "Save None" ? 0 : 1, 10000)
            }
        }

        // One list for the application: a file opened in one window flashes
        // and is listed in the other's toolbar, whose "Show Me" brings the
        // first window's view.
        function test_anotherWindowsFileFlashesAndIsListedHere() {
            const w = newWindow()
            const second = w.backend.newWindow(false, true)
            second.addTab()
            const otherFiles = second.windowView.mainMenu.fileToolbarAndPopup
            const flash = createTemporaryObject(spyComponent, testCase,
                                                { target: otherFiles.fileOpenedIndicator, signalName: "runningChanged" })
            openFile(w.files, TestSupport.writeRecording("shared", 2))
            verify(otherFiles.fileOpenedIndicator.running, "the other window's count flashes")
            waitOpened(w.backend, 1)
            compare(findIn(otherFiles, "numberOfOpenFilesText").text, "1")
            showFilesPopup(otherFiles)
            tryCompare(otherFiles.filesPopup, "opened", true)
            const rows = findAll(otherFiles.filesPopup.contentItem, "fileDelegate")
            compare(rows.length, 1)
            mouseClick(findIn(rows[0], "showMeButton"))
            tryCompare(otherFiles.filesPopup, "visible", false)
            const document = w.backend.openFilesOverviewListModel.at(0).document
            const frame = w.model.tabs.at(w.model.selectedTabIndex).frames.at(0)
            compare(frame.selectedModule.documentModel, document)
            flash.target = null
        }

        // ---- The menu -------------------------------------------------------
        function test_theMenuRowsOfThePlayer() {
            const w = newWindow()
            w.backend.workspace.newUntitled()
            const content = openMenu(w)
            for (const name of ["filesHeaderLabel", "openFileButton", "showOpenFilesButton", "currentWorkspaceLabel",
                                "newWorkspaceButton", "openWorkspaceItem", "openDefaultWorkspaceButton",
                                "saveDefaultWorkspaceButton", "saveWorkspaceButton", "saveWorkspaceAsButton",
                                "quitCorvixButton"]) {
                const row = findIn(content, name)
                verify(row && row.visible, name)
                compare(row.height, 46, name)
            }
            for (const name of ["openTwoVideosWithBlixButton", "openFolderOfStillsAsMovieButton", "camerasHeaderLabel",
                                "scanForCamerasButton", "showCamerasFoundButton", "toolsHeaderLabel",
                                "openVemkToolButton"])
                verify(!findIn(content, name).visible, name)
            // Files follow each other: "Show Open Files" right below "Open File...".
            const open = findIn(content, "openFileButton")
            const show = findIn(content, "showOpenFilesButton")
            verify(Math.abs(show.y - (open.y + open.height)) <= 6, open.y + " " + show.y)
            // Untitled: the default can be opened, the save row cannot save.
            verify(findIn(content, "openDefaultWorkspaceButton").enabled)
            verify(!findIn(content, "saveWorkspaceButton").enabled)
            compare(findIn(content, "saveWorkspaceButton").label, "Save Workspace")
            compare(findIn(content, "quitCorvixButton").label, "Exit")

            // "Show Open Files" closes the menu and opens the popup, empty.
            mouseClick(show)
            tryCompare(w.menu.hamburgerPopup, "visible", false)
            tryCompare(w.files.filesPopup, "opened", true)
            w.files.filesPopup.close()
            tryCompare(w.files.filesPopup, "visible", false)

        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
