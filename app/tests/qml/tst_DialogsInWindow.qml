import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The shared dialogs in the real window of a real root object, reached as a
// user reaches them: quitting asks what to save (an untitled workspace is
// named through the file dialog, a failed save closes nothing), closing a
// changed tab saves only the files left switched on, a long list of files
// is reached by scrolling, opening a workspace
// whose recording has gone shows its phases and error log with Copy and
// Close, and the message dialog closes on Escape while the save question
// holds the key.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "DialogsInWindow"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.rejectFileDialog()
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // The window's items are walked in C++: the test's engine makes no
        // list of the application's objects (Qt 6.4.2's collectors do not
        // survive the two engines' heaps holding each other's values).
        function findAll(item, name) {
            const found = []
            const named = TestSupport.findAllNamed(item, name)
            for (let i = 0; i < named.length; ++i)
                if (named[i].visible)
                    found.push(named[i])
            return found
        }

        function findIn(item, name) {
            const found = findAll(item, name)
            return found.length > 0 ? found[0] : null
        }

        function newWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 860
            view.requestActivate()
            tryVerify(() => view.active, 3000)
            backend.workspace.newUntitled()
            const w = { backend: backend, model: model, view: view, menu: view.mainMenu.hamburgerIconAndPopup,
                        question: view.confirmationComplexSettingsSaveDialog,
                        progress: view.openWorkspaceProgressDialog,
                        message: TestSupport.findNamed(view, "genericMessageDialog") }
            wait(100)
            backend.workspaceDirty = false
            return w
        }

        function clickRow(w, name) {
            if (!w.menu.hamburgerPopup.visible)
                mouseClick(findIn(w.menu, "hamburgerButton"))
            tryCompare(w.menu.hamburgerPopup, "opened", true)
            const row = findIn(w.menu.hamburgerPopup.contentItem, name)
            verify(row, name)
            mouseClick(row)
            tryCompare(w.menu.hamburgerPopup, "visible", false)
        }

        // A recording opened through the main menu's file dialog, its view
        // placed in the current tab.
        function openThroughTheMenu(w, url) {
            clickRow(w, "openFileButton")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(url))
        }

        function openRecording(w, name) {
            const url = TestSupport.writeRecording(name, 2)
            verify(url !== "")
            const before = w.backend.openFilesOverviewListModel.size
            openThroughTheMenu(w, url)
            tryCompare(w.backend.openFilesOverviewListModel, "size", before + 1, 5000)
            const document = w.backend.openFilesOverviewListModel.at(before).document
            tryVerify(() => document.filePlayer.opened, 20000)
            if (w.backend.newModuleIsWaiting()) {
                w.backend.insertNewModuleOnTab(w.model.selectedTab, 0)
                w.backend.completeNewModuleInsertOnAllTabs()
            }
            return { url: url, document: document }
        }

        // The user changes the recording's palette: its settings are changed.
        function changePalette(document) {
            tryVerify(() => !document.workspaceDirty, 10000)
            document.paletteIndex = document.paletteIndex + 1
            tryVerify(() => document.workspaceDirty, 5000)
        }

        function centredIn(w, dialog) {
            fuzzyCompare(dialog.x, (dialog.parent.width - dialog.width) / 2, 1)
        }

        // ---- Quitting: scope workspace x untitled x the buttons ----------------
        function test_quittingAnUntitledChangedWorkspace_data() {
            return [
                { tag: "save all, named", button: "saveAllButton", fileDialog: "accept", gone: true, written: true },
                { tag: "save all, file dialog cancelled", button: "saveAllButton", fileDialog: "cancel", gone: false,
                  written: false },
                { tag: "save selected, named", button: "saveSelectedButton", fileDialog: "accept", gone: true,
                  written: true },
                { tag: "save none", button: "saveNoneButton", gone: true, written: false },
                { tag: "don't close", button: "dontCloseButton", gone: false, written: false },
            ]
        }
        function test_quittingAnUntitledChangedWorkspace(data) {
            const w = newWindow()
            w.model.addTab()
            w.backend.workspaceDirty = true
            const target = TestSupport.newFolder("quit") + "/" + data.tag.replace(/[^a-z]+/g, "-") + ".obxwsp"
            clickRow(w, "quitCorvixButton")
            tryCompare(w.question, "opened", true)
            centredIn(w, w.question)
            compare(w.question.width, 800)
            const workspaceRow = findIn(w.question.contentItem, "workspaceRowLayout")
            verify(workspaceRow, "the workspace row")
            compare(findIn(workspaceRow, "workspaceName").text, "Untitled Workspace")
            verify(findIn(workspaceRow, "saveWorkspaceSwitch").checked, "the switch as the model holds it")
            compare(findIn(w.question.footer, "dontCloseButton").text, "Don't Close Workspace")
            mouseClick(findIn(w.question.footer, data.button))
            if (data.fileDialog) {
                tryVerify(() => TestSupport.fileDialogShown(), 3000, "Save Workspace As")
                if (data.fileDialog === "accept")
                    verify(TestSupport.acceptFileDialog(target))
                else
                    verify(TestSupport.rejectFileDialog())
            } else {
                verify(!TestSupport.fileDialogShown(), "no file dialog")
            }
            if (data.gone) {
                tryCompare(w.backend.windows, "size", 0, 5000)
            } else {
                tryCompare(w.question, "visible", false)
                compare(w.backend.windows.size, 1)
                compare(w.backend.workspaceDirty, true)
                compare(w.backend.workspaceUntitled, true)
            }
            compare(TestSupport.readTextFile(target).indexOf("<workspace") >= 0, data.written, target)
            if (data.fileDialog === "cancel")
                verify(w.question.andThen !== null, "a cancelled name keeps the closing's continuation")
        }

        // A workspace that cannot be written closes nothing and says so with
        // its path; the workspace stays untitled and changed.
        function test_aFailedSaveClosesNothing() {
            const w = newWindow()
            w.model.addTab()
            w.backend.workspaceDirty = true
            const target = "file:///proc/no-such-folder/named.obxwsp"
            clickRow(w, "quitCorvixButton")
            tryCompare(w.question, "opened", true)
            mouseClick(findIn(w.question.footer, "saveAllButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(target))
            tryCompare(w.message, "visible", true)
            verify(w.message.text.startsWith("The workspace could not be saved."), w.message.text)
            verify(w.message.text.endsWith("/proc/no-such-folder/named.obxwsp"), w.message.text)
            compare(w.backend.windows.size, 1)
            compare(w.backend.workspaceUntitled, true)
            compare(w.backend.workspaceDirty, true)
            compare(w.backend.workspace.url, "")
            compare(w.view.exitAllWindows, false, "the quit was given up")
            mouseClick(findIn(w.message.footer, "okButton"))
            tryCompare(w.message, "visible", false)
        }

        // ---- A changed tab: one file switched off ------------------------------
        function test_closingAChangedTabSavesOnlyTheFilesLeftOn() {
            const w = newWindow()
            w.backend.appSettingsModel.saveSettingsToFiles = 0
            const first = openRecording(w, "alpha")
            const second = openRecording(w, "beta")
            changePalette(first.document)
            changePalette(second.document)
            const saved = {}
            const remember = document => () => { saved[document.name] = document.autoSaveWorkspace }
            first.document.autoSaveWorkspaceChanged.connect(remember(first.document))
            second.document.autoSaveWorkspaceChanged.connect(remember(second.document))
            first.document.autoSaveWorkspace = true
            second.document.autoSaveWorkspace = false
            const closer = findIn(w.view.contentItem, "closeTabButton")
            verify(closer, "the tab's close button")
            mouseClick(closer)
            tryCompare(w.question, "opened", true)
            compare(findIn(w.question.footer, "dontCloseButton").text, "Don't Close Tab")
            verify(!findIn(w.question.contentItem, "workspaceRowLayout"), "no workspace row for a tab")
            const rows = findAll(w.question.contentItem, "fileRowLayout")
            compare(rows.length, 2)
            compare(rows.map(r => findIn(r, "rowName").text), [first.document.name, second.document.name])
            compare(findIn(rows[0], "rowName").textFormat, Text.PlainText)
            const firstSwitch = findIn(rows[0], "saveWhenClosedSwitch")
            verify(firstSwitch.checked)
            mouseClick(firstSwitch)
            verify(!firstSwitch.checked)
            mouseClick(findIn(w.question.footer, "saveSelectedButton"))
            tryCompare(w.model.tabs, "size", 0, 5000)
            compare(saved[first.document.name], false, "switched off: not kept")
            compare(saved[second.document.name], true, "left on: kept")
        }

        // ---- A long list: every row reached by scrolling ------------------------
        // Rows out of sight are made only when scrolled to: every file is
        // still reached, in name order, a switch turned off stays off when
        // its row comes back into sight, and only the files left on are kept.
        function test_everyRowOfALongListIsReachedByScrolling() {
            const w = newWindow()
            w.backend.appSettingsModel.saveSettingsToFiles = 0
            const documents = []
            for (let i = 0; i < 28; ++i)
                documents.push(openRecording(w, "long" + String(i).padStart(2, "0")).document)
            const saved = {}
            for (const document of documents) {
                changePalette(document)
                document.autoSaveWorkspace = false
                const changed = document
                changed.autoSaveWorkspaceChanged.connect(() => { saved[changed.name] = changed.autoSaveWorkspace })
            }
            const expected = documents.map(d => d.name).sort((a, b) => a.toLowerCase() < b.toLowerCase() ? -1 : 1)
            mouseClick(findIn(w.view.contentItem, "closeTabButton"))
            tryCompare(w.question, "opened", true)
            const list = findIn(w.question.contentItem, "fileSaveSelectorRepeater")
            compare(list.count, 28)
            // The rows wholly inside the list's viewport, top to bottom.
            const inSight = () => findAll(list, "fileRowLayout").filter(r => {
                const y = r.mapToItem(list, 0, 0).y
                return y >= 0 && y + r.height <= list.height
            }).sort((a, b) => a.y - b.y)
            const nameOf = r => findIn(r, "rowName").text
            const seen = []
            const collect = () => { for (const r of inSight()) if (seen.indexOf(nameOf(r)) < 0) seen.push(nameOf(r)) }
            const scroll = (delta, done) => {
                for (let step = 0; step < 100 && !done(); ++step) {
                    mouseWheel(list, list.width / 2, list.height / 2, 0, delta)
                    tryVerify(() => !list.moving, 3000)
                    collect()
                }
                verify(done(), "the list scrolled to its end")
            }
            collect()
            verify(seen.length < 28, "the list is longer than its viewport")
            scroll(-120, () => list.atYEnd)
            compare(seen, expected)
            const switchOf = name => findIn(inSight().find(r => nameOf(r) === name), "saveWhenClosedSwitch")
            const last = expected[27]
            mouseClick(switchOf(last))
            verify(!switchOf(last).checked)
            scroll(120, () => list.atYBeginning)
            const first = expected[0]
            mouseClick(switchOf(first))
            verify(!switchOf(first).checked)
            scroll(-120, () => list.atYEnd)
            verify(!switchOf(last).checked, "the row made anew shows the choice")
            mouseClick(findIn(w.question.footer, "saveSelectedButton"))
            tryCompare(w.model.tabs, "size", 0, 5000)
            const kept = {}
            for (const name of expected.slice(1, 27))
                kept[name] = true
            compare(saved, kept, "only the files left on are kept")
        }

        // ---- Opening a workspace whose recording has gone ----------------------
        function test_aWorkspaceWithAMissingRecording() {
            const w = newWindow()
            openRecording(w, "kept")
            w.model.addTab()
            w.model.selectedTabIndex = 1
            const gone = openRecording(w, "gone")
            const workspace = TestSupport.newFolder("missing") + "/two.obxwsp"
            verify(w.backend.workspace.save(workspace))
            w.backend.workspace.newUntitled()
            const path = w.backend.localPathAndFileFromQmlPath(gone.url)
            verify(ImageViewSupport.removeFile(path), path)

            clickRow(w, "openWorkspaceItem")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(workspace))
            tryCompare(w.progress, "opened", true, 5000)
            centredIn(w, w.progress)
            compare(w.progress.y, 50)
            const model = w.backend.workspace.progressModel
            tryVerify(() => model.errorLog.indexOf(path) >= 0, 20000, "the log names the missing file")
            tryCompare(w.progress, "height", 500)
            const filesRow = findIn(w.progress.contentItem, "filesRow")
            tryVerify(() => findIn(filesRow, "failedGlyph") !== null, 10000, "the files' phase failed")
            compare(findIn(filesRow, "phaseText").text, "Creating imagery modules for files (1 / 2)")
            verify(findIn(findIn(w.progress.contentItem, "workspaceFileRow"), "doneGlyph"))
            verify(!findIn(w.progress.contentItem, "camerasRow"), "no camera row in the player")
            const log = findIn(w.progress.contentItem, "errorLogText")
            tryVerify(() => log.text.indexOf(path) >= 0)
            compare(log.textFormat, TextEdit.PlainText)
            // Copy: the whole log to the clipboard, "Copied" shown and faded.
            const copy = findIn(w.progress.contentItem, "copyToClipboardButton")
            mouseClick(copy)
            compare(TestSupport.clipboardText(), model.errorLog)
            const copied = findIn(w.progress.contentItem, "copiedVerificationText")
            tryCompare(copied, "opacity", 1.0)
            tryCompare(copied, "opacity", 0.0, 5000)
            // Close once every phase is over; the workspace stays with the
            // recording that opened.
            const close = findIn(w.progress.footer, "closeButton")
            tryVerify(() => close !== null && close.visible, 10000)
            compare(findIn(w.progress.footer, "clearButton").text, "Clear Workspace")
            mouseClick(close)
            tryCompare(w.progress, "visible", false, 3000)
            compare(w.backend.workspace.switchInProgress, false)
            compare(model.errorLog, "")
            compare(w.model.tabs.size, 2)
            compare(w.backend.workspace.url, workspace)
        }

        // ---- The shown part of a long log -----------------------------------
        // At most 200 lines or 20,000 characters are shown, then how many
        // lines are left; lines appended later only raise that count.
        function test_theShownLogIsBounded_data() {
            const lines = (n, from) => { let t = ""; for (let i = 0; i < n; ++i) t += "line " + (from + i) + "\n"; return t }
            const more = n => "\u2026 and " + n + " more line(s); Copy To Clipboard takes the whole log."
            const wide = "x".repeat(30000)
            return [
                { tag: "short", log: lines(3, 0), appended: [], shown: lines(3, 0) },
                { tag: "exactly the limit", log: lines(200, 0), appended: [], shown: lines(200, 0) },
                { tag: "over the limit", log: lines(250, 0), appended: [], shown: lines(200, 0) + more(50) },
                { tag: "lines appended", log: lines(250, 0), appended: [lines(3, 250), "open end"],
                  shown: lines(200, 0) + more(54) },
                { tag: "an open last line", log: lines(250, 0) + "tail", appended: [], shown: lines(200, 0) + more(51) },
                { tag: "one very long line", log: wide, appended: [], shown: wide.slice(0, 20000) + more(1) },
                { tag: "a long line after a few", log: lines(2, 0) + wide + "\n" + lines(5, 2), appended: [],
                  shown: (lines(2, 0) + wide).slice(0, 20000) + more(6) },
            ]
        }
        function test_theShownLogIsBounded(data) {
            const w = newWindow()
            const model = w.backend.workspace.progressModel
            model.errorLog = data.log
            for (const line of data.appended)
                model.appendToErrorLog(line)
            tryVerify(() => w.progress.shownErrorLog === data.shown, 3000,
                      "shown " + w.progress.shownErrorLog.length + " characters ending "
                      + JSON.stringify(w.progress.shownErrorLog.slice(-80)))
            compare(model.errorLog.length, data.log.length + data.appended.join("").length, "the model keeps it all")
            model.reset()
        }

        // ---- Escape ----------------------------------------------------------------
        // The same file twice: the message, which Escape closes as a
        // rejection. The save question holds the key: a later press closes
        // a message opened over it, and the question is still there.
        function test_escapeClosesTheMessageButNotTheQuestion() {
            const w = newWindow()
            const opened = openRecording(w, "twice")
            openThroughTheMenu(w, opened.url)
            tryCompare(w.message, "opened", true)
            compare(w.message.text, "This file is already open.")
            centredIn(w, w.message)
            w.view.requestActivate()
            tryVerify(() => w.view.active && w.model.isActive, 3000, "the window takes the keys")
            const rejected = createTemporaryObject(spyComponent, testCase, { target: w.message, signalName: "rejected" })
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            tryCompare(w.message, "visible", false)
            compare(rejected.count, 1)

            changePalette(opened.document)
            clickRow(w, "quitCorvixButton")
            tryCompare(w.question, "opened", true)
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            // The press has been handled once a later one closes a message
            // opened over the question.
            w.message.open()
            tryCompare(w.message, "opened", true)
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            tryCompare(w.message, "visible", false)
            compare(rejected.count, 2)
            verify(w.question.visible, "the question holds the key")
            mouseClick(findIn(w.question.footer, "dontCloseButton"))
            tryCompare(w.question, "visible", false)
            compare(w.backend.windows.size, 1)
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
