import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The main menu's workspace rows, its tools and the other edition's rows, in
// the real window of a real root object: enabling and labels as the
// workspace changes, the save-changes question before each replacing action
// (declined, nothing happens), the two workspace file dialogs, saving and
// opening that fail, and the cloud-sync row by the client's state.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "MainMenuWorkspaces"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.rejectFileDialog()
            TestSupport.release()
        }

        // The window's items are walked, and its views' script functions
        // called, in C++ on the window's own engine: the test's engine makes
        // no list of the application's objects and lends the views none of
        // its values (Qt 6.4.2's collectors do not survive the two heaps
        // holding each other's values).
        function findIn(item, name) {
            const found = TestSupport.findAllNamed(item, name)
            return found.length > 0 ? found[0] : null
        }

        function findButton(item, text) {
            return TestSupport.findButtonWithText(item, text)
        }

        // A window of a new root object, its workspace new and untitled.
        function newWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            backend.workspace.newUntitled()
            const menu = view.mainMenu.hamburgerIconAndPopup
            const w = { backend: backend, model: model, view: view, menu: menu }
            settle(w)
            return w
        }

        // The window's late changes (its size, a new tab's frames) are in:
        // the workspace then counts as unchanged.
        function settle(w) {
            wait(100)
            w.backend.workspaceDirty = false
        }

        function openMenu(w) {
            if (!w.menu.hamburgerPopup.visible)
                mouseClick(findIn(w.menu, "hamburgerButton"))
            tryCompare(w.menu.hamburgerPopup, "opened", true)
            return w.menu.hamburgerPopup.contentItem
        }

        function clickRow(w, name) {
            const row = findIn(openMenu(w), name)
            verify(row && row.visible, name)
            mouseClick(row)
            tryCompare(w.menu.hamburgerPopup, "visible", false)
        }

        function messageDialog(w) {
            return TestSupport.findNamed(w.view, "genericMessageDialog")
        }

        // The message on screen, closed after reading; empty when none shows.
        function takeMessage(w) {
            const dialog = messageDialog(w)
            if (!dialog || !dialog.visible)
                return ""
            const text = dialog.text
            compare(dialog.title, "Zylo Orbanel", "the application's own title")
            dialog.accept()
            tryCompare(dialog, "visible", false)
            return text
        }

        function folderOf(url) {
            return url.substring(0, url.lastIndexOf("/") + 1)
        }

        // ---- Enabling and labels --------------------------------------------
        function test_rowsFollowTheWorkspace() {
            const w = newWindow()
            const folder = TestSupport.newFolder("rows")
            const other = folder + "/run.obxwsp"
            const content = openMenu(w)
            const openDefault = findIn(content, "openDefaultWorkspaceButton")
            const save = findIn(content, "saveWorkspaceButton")
            const name = findIn(content, "workspaceFilenameOrDefaultText")
            const cases = [
                { what: "untitled", act: () => {}, openDefault: true, save: false,
                  label: "Save Workspace", name: "Untitled Workspace" },
                { what: "another file", act: () => verify(w.backend.workspace.save(other)), openDefault: true,
                  save: true, label: "Save Workspace (run.obxwsp)", name: "run.obxwsp" },
                { what: "changed", act: () => { w.backend.workspaceDirty = true }, openDefault: true, save: true,
                  label: "Save Workspace (run.obxwsp*)", name: "run.obxwsp*" },
                { what: "saved as the default", act: () => clickRow(w, "saveDefaultWorkspaceButton"),
                  openDefault: false, save: false, label: "Save Workspace", name: "Default Workspace" },
            ]
            for (const c of cases) {
                c.act()
                openMenu(w)
                compare(openDefault.enabled, c.openDefault, c.what)
                compare(save.enabled, c.save, c.what)
                compare(save.label, c.label, c.what)
                compare(name.text, c.name, c.what)
            }
            // No save row asks a question: nothing is waiting.
            verify(!w.view.confirmationComplexSettingsSaveDialog.visible)
        }

        // ---- Save As --------------------------------------------------------
        function test_saveAsThroughItsDialog() {
            const w = newWindow()
            w.backend.workspaceDirty = true
            const folder = TestSupport.newFolder("chosen place")
            const url = folder + "/Kiln study.obxwsp"
            clickRow(w, "saveWorkspaceAsButton")
            // At once, without the save-changes question.
            verify(!w.view.confirmationComplexSettingsSaveDialog.visible)
            verify(TestSupport.acceptFileDialog(url), "the save dialog is shown")
            tryCompare(w.backend, "workspaceUntitled", false)
            compare(w.backend.workspace.url, url)
            compare(w.backend.workspaceDirty, false)
            verify(w.backend.fileExists(url))
            compare(findIn(openMenu(w), "workspaceFilenameOrDefaultText").text, "Kiln study.obxwsp")
            // The next file dialog starts in its folder.
            compare(decodeURIComponent(w.backend.lastDirectoryOpened), decodeURIComponent(folder + "/"))
            w.menu.hamburgerPopup.close()
        }

        function test_savingThatCannotWriteSaysSoAndKeepsTheWorkspace() {
            const w = newWindow()
            w.backend.workspaceDirty = true
            const cases = [
                { url: "https://example.org/run.obxwsp", text: "Workspaces can only be saved to local files." },
                { url: "file://server/share/run.obxwsp", text: "Workspaces can only be saved to local files." },
                { url: "file:///nonexistent-folder/inner/run.obxwsp",
                  text: "The workspace could not be saved.\n\n/nonexistent-folder/inner/run.obxwsp" },
            ]
            for (const c of cases) {
                findIn(w.menu.hamburgerPopup.contentItem, "saveWorkspaceAsButton").saveWorkspaceOnlyStep(c.url)
                compare(takeMessage(w), c.text, c.url)
                compare(w.backend.workspace.url, "", c.url)
                compare(w.backend.workspaceUntitled, true, c.url)
                compare(w.backend.workspaceDirty, true, c.url)
            }
        }

        // A file URL of this machine however it is written: the scheme in
        // capitals, the machine named "localhost". The saved file's name
        // is shown in the save row as it is, markup and all.
        function test_savingToAFileOfThisMachineByAnyName() {
            const w = newWindow()
            const folder = TestSupport.newFolder("any name")
            verify(folder.startsWith("file:///"), folder)
            const cases = [{ url: folder.replace("file:///", "FILE:///") + "/<i>capitals.obxwsp",
                             name: "<i>capitals.obxwsp" },
                           { url: folder.replace("file:///", "file://localhost/") + "/localhost.obxwsp",
                             name: "localhost.obxwsp" }]
            for (const c of cases) {
                w.backend.workspaceDirty = true
                findIn(w.menu.hamburgerPopup.contentItem, "saveWorkspaceAsButton").saveWorkspaceOnlyStep(c.url)
                compare(takeMessage(w), "", c.url)
                verify(w.backend.fileExists(folder + "/" + encodeURIComponent(c.name)), c.url)
                compare(w.backend.workspaceDirty, false, c.url)
                const save = findIn(openMenu(w), "saveWorkspaceButton")
                compare(save.label, "Save Workspace (" + c.name + ")", c.url)
                compare(save.contentItem.text, save.label)
                compare(save.contentItem.textFormat, Text.PlainText)
                w.menu.hamburgerPopup.close()
                tryCompare(w.menu.hamburgerPopup, "visible", false)
            }
        }

        // ---- The question before replacing -------------------------------
        function test_aDeclinedQuestionChangesNothing() {
            const w = newWindow()
            w.model.addTab()
            w.backend.workspaceDirty = true
            const question = w.view.confirmationComplexSettingsSaveDialog
            for (const row of ["openWorkspaceItem", "newWorkspaceButton", "openDefaultWorkspaceButton"]) {
                clickRow(w, row)
                tryCompare(question, "opened", true)
                verify(!TestSupport.fileDialogShown(), row)
                mouseClick(findButton(question.footer, "Don't Close Workspace"))
                tryCompare(question, "visible", false)
                // The declined step was dropped as the answer came.
                compare(question.andThen, null, row)
                verify(!TestSupport.fileDialogShown(), row + ": no file dialog after declining")
                compare(w.model.tabs.size, 1, row)
                compare(w.backend.workspaceDirty, true, row)
            }
            // Nothing to ask: "Open Workspace..." shows its dialog at once.
            w.backend.workspaceDirty = false
            clickRow(w, "openWorkspaceItem")
            verify(!question.visible)
            tryVerify(() => TestSupport.fileDialogShown())
            verify(TestSupport.rejectFileDialog())
            compare(w.model.tabs.size, 1)
        }

        function test_newWorkspaceFromTheSecondWindowKeepsTheFirst() {
            const w = newWindow()
            w.model.addTab()
            const second = w.backend.newWindow(false, true)
            second.addTab()
            settle(w)
            const view = second.windowView
            const menu = view.mainMenu.hamburgerIconAndPopup
            mouseClick(findIn(menu, "hamburgerButton"))
            tryCompare(menu.hamburgerPopup, "opened", true)
            mouseClick(findIn(menu.hamburgerPopup.contentItem, "newWorkspaceButton"))
            tryCompare(w.backend.windows, "size", 1)
            compare(w.backend.windows.at(0), w.model)
            compare(w.model.tabs.size, 0)
            compare(w.backend.workspaceUntitled, true)
        }

        function test_exitDeclinedKeepsEveryWindow() {
            const w = newWindow()
            w.model.addTab()
            w.backend.newWindow(false, true)
            w.backend.workspaceDirty = true
            clickRow(w, "quitCorvixButton")
            const question = w.view.confirmationComplexSettingsSaveDialog
            tryCompare(question, "opened", true)
            mouseClick(findButton(question.footer, "Don't Close Workspace"))
            tryCompare(question, "visible", false)
            compare(w.backend.windows.size, 2)
            // A later close of this one window is the window's alone again.
            compare(w.view.exitAllWindows, false)
        }

        // ---- Opening ---------------------------------------------------------
        function test_openingWorkspacesReportsWhatHappened() {
            const w = newWindow()
            w.model.addTab()
            settle(w)
            const folder = TestSupport.newFolder("opened")
            // A workspace of one tab, and one of none.
            const full = folder + "/full.obxwsp"
            verify(w.backend.workspace.save(full))
            w.backend.workspace.newUntitled()
            const empty = folder + "/empty.obxwsp"
            verify(w.backend.workspace.save(empty))
            // Untitled again: the question's commit saves nothing over them.
            w.backend.workspace.newUntitled()
            w.model.addTab()
            w.model.addTab()
            settle(w)

            // A file that is not there: the empty-workspace message with the
            // current (untitled) workspace's path, the tabs stay.
            const missing = folder + "/missing.obxwsp"
            verify(TestSupport.callWithOne(w.menu, "externalOpenExistingWorkspace", missing))
            compare(takeMessage(w), "The workspace was loaded, but it is empty.\n\n")
            compare(w.model.tabs.size, 2)
            compare(w.backend.workspaceUntitled, true)
            compare(decodeURIComponent(w.backend.lastDirectoryOpened), decodeURIComponent(folder + "/"))

            // A file that is there but damaged is not called loaded: said,
            // the tabs stay.
            const damaged = TestSupport.writeTextFile("damaged.obxwsp", "<workspace")
            verify(damaged !== "")
            settle(w)
            verify(TestSupport.callWithOne(w.menu, "externalOpenExistingWorkspace", damaged))
            const text = takeMessage(w)
            verify(text.startsWith("The workspace could not be opened."), text)
            verify(text.endsWith("/damaged.obxwsp"), text)
            compare(w.model.tabs.size, 2)
            compare(w.backend.workspaceUntitled, true)

            // No tab in it: opened, and said so with its path.
            settle(w)
            verify(TestSupport.callWithOne(w.menu, "externalOpenExistingWorkspace", empty))
            const emptyText = takeMessage(w)
            verify(emptyText.startsWith("The workspace was loaded, but it is empty."), emptyText)
            verify(emptyText.endsWith("/empty.obxwsp"), "text: " + emptyText)
            compare(w.backend.workspace.url, empty)

            // Through the dialog: the progress dialog, then its tab.
            const progress = createTemporaryObject(spyComponent, testCase,
                                                   { target: w.view.openWorkspaceProgressDialog,
                                                     signalName: "aboutToShow" })
            settle(w)
            clickRow(w, "openWorkspaceItem")
            verify(TestSupport.acceptFileDialog(full), "the open dialog is shown")
            compare(progress.count, 1, "the progress dialog")
            tryCompare(w.backend.windows.at(0).tabs, "size", 1, 10000)
            compare(w.backend.workspace.url, full)
            w.view.openWorkspaceProgressDialog.close()
            tryCompare(w.view.openWorkspaceProgressDialog, "visible", false, 3000)
            compare(takeMessage(w), "")
        }

        function test_theDefaultWorkspace() {
            const w = newWindow()
            // The start made the default file; the user has removed it since.
            TestSupport.resetStore()
            w.model.addTab()
            w.backend.newWindow(true, true)
            compare(w.backend.windows.size, 2)
            settle(w)
            // None saved yet: after the question, an empty untitled
            // workspace in one window, and the empty-workspace message
            // without a path.
            clickRow(w, "openDefaultWorkspaceButton")
            compare(takeMessage(w), "The workspace was loaded, but it is empty.\n\n")
            compare(w.backend.windows.size, 1)
            compare(w.model.tabs.size, 0)
            compare(w.backend.workspaceUntitled, true)
            compare(w.backend.workspace.url, "")

            w.model.addTab()
            clickRow(w, "saveDefaultWorkspaceButton")
            compare(w.backend.workspace.url, w.backend.defaultWorkspaceUrl)
            w.model.addTab()
            settle(w)
            // From outside, while it is the current one: reopened all the same.
            // The question's commit saves the current one first (it has a
            // file of its own), then the default is opened again.
            const progress = createTemporaryObject(spyComponent, testCase,
                                                   { target: w.view.openWorkspaceProgressDialog,
                                                     signalName: "aboutToShow" })
            verify(TestSupport.invokeNamed(w.menu, "externalOpenDefaultWorkspace"))
            compare(progress.count, 1)
            tryCompare(w.backend.windows.at(0).tabs, "size", 2, 10000)
            compare(w.backend.workspace.url, w.backend.defaultWorkspaceUrl)
            w.view.openWorkspaceProgressDialog.close()
            tryCompare(w.view.openWorkspaceProgressDialog, "visible", false, 3000)
            compare(findIn(openMenu(w), "workspaceFilenameOrDefaultText").text, "Default Workspace")
            w.menu.hamburgerPopup.close()
        }

        // ---- The other edition ------------------------------------------------
        function test_theOtherEditionsRowsAndTheirTargets() {
            const w = newWindow()
            w.menu.isPlayer = false
            const content = openMenu(w)
            const order = ["filesHeaderLabel", "openFileButton", "openTwoVideosWithBlixButton",
                           "openFolderOfStillsAsMovieButton", "showOpenFilesButton", "camerasHeaderLabel",
                           "scanForCamerasButton", "showCamerasFoundButton", "toolsHeaderLabel",
                           "openVemkToolButton", "lumoraSyncButton"]
            let y = -1
            for (const name of order) {
                const row = findIn(content, name)
                verify(row && row.visible, name)
                verify(row.y > y, name + " below the row before")
                compare(row.height, 46, name)
                y = row.y
            }
            const fusion = findIn(content, "openTwoVideosWithBlixButton")
            verify(Qt.colorEqual(fusion.background.color, "#3B3B43"), "at rest: " + fusion.background.color)

            // The pair dialog outlives the menu, over the window, and holds
            // the window's drops back while it shows.
            mouseClick(fusion)
            tryCompare(w.menu.hamburgerPopup, "visible", false)
            const dialog = w.menu.openTwoFilesWithBlixDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.width, 700)
            compare(dialog.title, "Open Two Videos With BLIX")
            compare(w.backend.fileDropAreaVisible, false)
            const button = findIn(dialog.footer, "openButton")
            verify(!button.enabled)
            const ats = TestSupport.writeTextFile("a.ats", "x")
            dialog.irFileUrl = ats
            dialog.visFileUrl = ats
            verify(!button.enabled, "the same file twice")
            dialog.visFileUrl = TestSupport.writeTextFile("a.tiff", "x")
            verify(button.enabled)
            dialog.visFileUrl = TestSupport.writeTextFile("a.png", "x")
            verify(!button.enabled, "no visible video")
            dialog.visFileUrl = "file:///data/missing.tiff"
            verify(!button.enabled, "no such file")
            dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(w.backend.fileDropAreaVisible, true)

            // The calibration tool's row only closes the menu here: there is
            // no such program beside this one.
            clickRow(w, "openVemkToolButton")
        }

        function test_theCloudSyncRowByState() {
            const w = newWindow()
            w.menu.isPlayer = false
            const folder = TestSupport.newFolder("synced")
            const row = findIn(openMenu(w), "lumoraSyncButton")
            const glyph = findIn(row, "toolRowGlyph")
            const cases = [
                { state: 0, label: "Zylo Lumora Sync", glyph: "\uf05a", color: "white" },
                { state: 1, label: "Zylo Lumora Sync", glyph: "\uf05a", color: "white" },
                { state: 2, label: "Zylo Lumora Sync", glyph: "\uf05a", color: "white" },
                { state: 3, label: "Zylo Lumora Sync", glyph: "\uf071", color: "yellow" },
                { state: 4, label: "Zylo Lumora Sync...", glyph: "", color: "white" },
                { state: 9, label: "", glyph: "", color: "white" },
            ]
            for (const c of cases) {
                TestSupport.setLumoraSync(w.backend, c.state, "")
                compare(row.label, c.label, "state " + c.state)
                compare(glyph.text, c.glyph, "state " + c.state)
                verify(Qt.colorEqual(glyph.color, c.color), "state " + c.state + ": " + glyph.color)
            }

            // Not set up: the introduction, the menu closed.
            TestSupport.setLumoraSync(w.backend, 3, "")
            mouseClick(row)
            tryCompare(w.menu.hamburgerPopup, "visible", false)
            const intro = w.menu.lumoraSyncIntroDialog
            tryCompare(intro, "opened", true)
            compare(intro.height, 200)
            intro.close()
            tryCompare(intro, "visible", false)

            // Set up: the sub-popup beside the row, the menu open under it;
            // closing it closes the menu.
            TestSupport.setLumoraSync(w.backend, 4, decodeURIComponent(folder).replace("file://", ""))
            openMenu(w)
            mouseClick(row)
            const sub = w.menu.lumoraSyncSubmenuPopup
            tryCompare(sub, "opened", true)
            verify(w.menu.hamburgerPopup.visible)
            verify(row.highlighted)
            const corner = row.mapToItem(sub.parent, row.width, 0)
            compare(sub.x, Math.max(0, Math.min(corner.x, sub.parent.width - sub.width)))
            compare(sub.y, Math.max(0, corner.y))
            TestSupport.recordOpenedUrls()
            mouseClick(findIn(sub.contentItem, "openSyncFolderButton"))
            tryCompare(sub, "visible", false)
            tryCompare(w.menu.hamburgerPopup, "visible", false)
            const opened = TestSupport.openedUrls()
            compare(opened.length, 1)
            compare(decodeURIComponent(opened[0]), decodeURIComponent(folder))
        }
    
        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
