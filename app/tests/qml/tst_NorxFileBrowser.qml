import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest
import com.zylo.qorcamui

// The recorder file browser over the stand-in recorder, by real clicks and
// keys: the selection rules (before, anchor, modifiers, clicked row), OK's
// enabling replayed event by event, the delete sub-mode with its counts,
// texts and order, the sort headers, the breadcrumbs and their popup, the
// filter and the dialog's frame.
Item {
    id: root
    width: 1200
    height: 800

    // "/day": the folder "sub", then a.seq, b.txt, c.seq, d.seq, e.seq in
    // name order; "/day/sub" holds the folder "deeper".
    readonly property var tree: [
        { name: "day", children: [
                { name: "sub", children: [{ name: "deeper", children: [] }] },
                { name: "c.seq", bytes: 3000, modified: "2024-03-01T12:00:00", frames: 20 },
                { name: "a.seq", bytes: 1000, modified: "2024-03-01T14:00:00", frames: 100 },
                { name: "b.txt", bytes: 2000, modified: "2024-03-01T11:00:00", frames: 1 },
                { name: "e.seq", bytes: 5000, modified: "2024-03-01T09:00:00", frames: 7 },
                { name: "d.seq", bytes: 500, modified: "2024-03-01T13:00:00", frames: 10 }] },
        { name: "other", children: [] },
        { name: "top.seq", bytes: 10, frames: 3 }
    ]

    Component {
        id: browserComponent
        NorxFileBrowserDialog {}
    }
    Component {
        id: batchComponent
        BatchExtractModel {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "NorxFileBrowser"
        when: windowShown

        property var backend: null

        function initTestCase() {
            backend = TestSupport.newBackend()
            // Keys go to the active window; the root object's window took that.
            root.Window.window.requestActivate()
            tryVerify(() => root.Window.active)
        }

        function init() {
            RecorderSupport.seed("NORX", root.tree)
            RecorderSupport.clearCalls()
        }

        function cleanupTestCase() {
            RecorderSupport.clear()
            TestSupport.release()
        }

        // A browser shown at "/day": adding files to a batch (multiple) or
        // picking one to open.
        function openBrowser(adding, batch) {
            const dialog = createTemporaryObject(browserComponent, root, {
                backend: backend,
                selectMultiple: adding,
                dialogBrowserMode: adding ? NorxFileBrowserModel.MODE_ADDING_FILES_TO_BATCH
                                          : NorxFileBrowserModel.MODE_OPENING_FILE_FOR_DISPLAY,
                batchExtractModel: batch || null })
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.dialogModel.path = "/day"
            compare(dialog.dialogModel.nodeList.size, 6)
            waitForRendering(nodeList(dialog))
            return dialog
        }

        function inside(dialog, name) {
            return findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
        }
        function nodeList(dialog) {
            return inside(dialog, "nodeList")
        }
        function row(dialog, i) {
            const list = nodeList(dialog)
            list.positionViewAtIndex(i, ListView.Contain)
            return list.itemAtIndex(i)
        }
        function selection(dialog) {
            const chosen = []
            for (let i = 0; i < dialog.dialogModel.nodeList.size; ++i) {
                if (dialog.dialogModel.nodeList.at(i).selected)
                    chosen.push(i)
            }
            return chosen
        }
        function select(dialog, positions) {
            dialog.dialogModel.unselectAll()
            for (const i of positions)
                dialog.dialogModel.nodeList.at(i).selected = true
        }
        function clickRow(dialog, i, modifiers) {
            mouseClick(row(dialog, i), 100, 20, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
        }
        // A click on a control of the dialog once its row has placed it: a
        // button that has just shown sits at its row's origin until then.
        function press(dialog, name) {
            const item = inside(dialog, name)
            waitForItemPolished(item.parent)
            mouseClick(item)
        }
        function okButton(dialog) {
            return inside(dialog, "okButton")
        }

        // ---- Selection -----------------------------------------------------
        function test_clickRules_data() {
            const C = Qt.ControlModifier
            const S = Qt.ShiftModifier
            const N = Qt.NoModifier
            return [
                { tag: "plain click leaves the clicked file alone", multi: true, before: [1, 3], anchor: -1, mods: N,
                    k: 2, after: [2], ok: true },
                { tag: "Ctrl adds", multi: true, before: [1], anchor: 1, mods: C, k: 3, after: [1, 3], ok: true },
                { tag: "Ctrl on the only selected file", multi: true, before: [1], anchor: 1, mods: C, k: 1,
                    after: [], ok: false },
                { tag: "Shift without an anchor", multi: true, before: [], anchor: -1, mods: S, k: 3, after: [],
                    ok: false },
                { tag: "Shift without an anchor keeps what is selected", multi: true, before: [5], anchor: -1,
                    mods: S, k: 3, after: [5], ok: true },
                { tag: "Shift below the anchor takes the anchor", multi: true, before: [], anchor: 2, mods: S, k: 4,
                    after: [2, 3, 4], ok: true },
                { tag: "Shift above the anchor leaves it", multi: true, before: [], anchor: 4, mods: S, k: 2,
                    after: [2, 3], ok: true },
                { tag: "Shift on the anchor", multi: true, before: [], anchor: 3, mods: S, k: 3, after: [],
                    ok: false },
                { tag: "Shift over a row the filter hides", multi: true, before: [], anchor: 1, mods: S, k: 3,
                    filter: "seq", after: [1, 2, 3], ok: true },
                { tag: "Ctrl+Shift with nothing selected", multi: true, before: [], anchor: -1, mods: C | S, k: 3,
                    after: [3], ok: true },
                { tag: "Ctrl+Shift above the first fills the gap", multi: true, before: [3, 4], anchor: 4,
                    mods: C | S, k: 1, after: [1, 2, 3, 4], ok: true },
                { tag: "Ctrl+Shift below the last fills the gap", multi: true, before: [2, 3], anchor: 2, mods: C | S,
                    k: 5, after: [2, 3, 4, 5], ok: true },
                { tag: "Ctrl+Shift between selects the file alone", multi: true, before: [1, 4], anchor: 4,
                    mods: C | S, k: 3, after: [1, 3, 4], ok: true },
                { tag: "single mode: Ctrl", multi: false, before: [1, 2], anchor: 1, mods: C, k: 4, after: [4],
                    ok: true },
                { tag: "single mode: Shift", multi: false, before: [1], anchor: 1, mods: S, k: 4, after: [4],
                    ok: true },
                { tag: "single mode: Ctrl+Shift", multi: false, before: [1, 2], anchor: 1, mods: C | S, k: 4,
                    after: [4], ok: true }
            ]
        }

        function test_clickRules(data) {
            const dialog = openBrowser(data.multi)
            if (data.filter)
                dialog.dialogModel.filterText = data.filter
            select(dialog, data.before)
            dialog.lastSelected = data.anchor
            clickRow(dialog, data.k, data.mods)
            compare(selection(dialog), data.after)
            compare(dialog.lastSelected, data.k)
            compare(okButton(dialog).enabled, data.ok)
        }

        // A folder row: its click changes nothing; its double click opens it.
        function test_folderRows() {
            const dialog = openBrowser(true)
            select(dialog, [2])
            dialog.lastSelected = 2
            okButton(dialog).enabled = true
            clickRow(dialog, 0, Qt.ShiftModifier)
            compare(selection(dialog), [2])
            compare(dialog.lastSelected, 2)
            verify(okButton(dialog).enabled)
            // Into the delete sub-mode: a folder still opens there.
            press(dialog, "secondaryToolbarDeleteButton")
            mouseDoubleClickSequence(row(dialog, 0), 100, 20)
            compare(dialog.dialogModel.path, "/day/sub")
            compare(dialog.lastSelected, -1)
            verify(!okButton(dialog).enabled)
            verify(dialog.dialogModel.deleteSubModeActive)
        }

        // OK hands over the selected files in list order, hidden ones
        // included; with nothing selected it does nothing.
        function test_okHandsOverTheSelection() {
            const dialog = openBrowser(true)
            const accepted = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "accepted" })
            dialog.dialogModel.filterText = "seq"
            select(dialog, [4, 2, 1])
            okButton(dialog).enabled = true
            press(dialog, "okButton")
            compare(accepted.count, 1)
            compare(dialog.urls.map(String), ["norx:///day/a.seq", "norx:///day/b.txt", "norx:///day/d.seq"])
            tryCompare(dialog, "visible", false)
            compare(dialog.dialogModel.filterText, "", "emptied on hiding")

            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(inside(dialog, "filterField").text, "")
            dialog.dialogModel.unselectAll()
            press(dialog, "okButton")
            compare(accepted.count, 1)
            compare(dialog.urls.length, 0)
            verify(dialog.opened, "OK with nothing chosen leaves it open")
        }

        // A double click on a file picks it alone, whatever was selected.
        function test_doubleClickOnAFile() {
            const dialog = openBrowser(false)
            const accepted = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "accepted" })
            select(dialog, [1, 2])
            mouseDoubleClickSequence(row(dialog, 4), 100, 20, Qt.LeftButton, Qt.ControlModifier)
            compare(accepted.count, 1)
            compare(dialog.urls.map(String), ["norx:///day/d.seq"])
            compare(dialog.lastSelected, 4)
        }

        function test_doubleClickOnAFileInTheDeleteSubMode() {
            const dialog = openBrowser(true)
            const accepted = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "accepted" })
            press(dialog, "secondaryToolbarDeleteButton")
            mouseDoubleClickSequence(row(dialog, 3), 100, 20)
            compare(accepted.count, 0)
            compare(selection(dialog), [3], "the first click of it selected")
            verify(dialog.opened, "the double click leaves it open")
        }

        // Every handler that writes OK, in order; the rest leave it.
        function test_okEnablingEventTable() {
            const dialog = openBrowser(true)
            const ok = okButton(dialog)
            verify(!ok.enabled, "at creation")
            clickRow(dialog, 1)
            verify(ok.enabled, "a file clicked")
            clickRow(dialog, 1, Qt.ControlModifier)
            verify(!ok.enabled, "the only selection taken back")
            press(dialog, "secondaryToolbarSelectAllButton")
            verify(ok.enabled, "Select All")
            compare(dialog.dialogModel.numFilesSelected, 5)
            press(dialog, "secondaryToolbarSelectNoneButton")
            verify(!ok.enabled, "Select None")
            keySequence(StandardKey.SelectAll)
            verify(ok.enabled, "the select-all key")
            compare(dialog.dialogModel.numFilesSelected, 5)
            mouseClick(findChild(inside(dialog, "navList"), "crumbLabel"))
            verify(!ok.enabled, "a breadcrumb")
            compare(dialog.dialogModel.path, "/")
            dialog.dialogModel.path = "/day"
            clickRow(dialog, 2)
            verify(ok.enabled)
            press(dialog, "refreshButton")
            verify(!ok.enabled, "refresh")
            compare(dialog.lastSelected, -1)
            clickRow(dialog, 2)
            const header = nodeList(dialog).headerItem
            mouseClick(findChild(header, "headerSize"))
            verify(ok.enabled, "sorting leaves it")
            dialog.dialogModel.filterText = "a"
            verify(ok.enabled, "filtering leaves it")
            dialog.dialogModel.filterText = ""
            press(dialog, "secondaryToolbarDeleteButton")
            verify(ok.enabled, "the delete sub-mode leaves it")
            press(dialog, "cancelDeleteButton")
            verify(ok.enabled, "leaving the sub-mode leaves it")
            compare(dialog.dialogModel.numFilesSelected, 0)
            press(dialog, "okButton")
            verify(dialog.opened, "OK with nothing selected")
            // The popup entry and a double click on a folder disable it.
            dialog.dialogModel.sortMode = NorxFileBrowserModel.SORT_BY_NAME_ASCENDING
            clickRow(dialog, 1)
            verify(ok.enabled)
            const chevron = findChild(inside(dialog, "navList"), "crumbChevron")
            mouseClick(chevron)
            const popup = findChild(dialog.contentItem, "navPopup")
            tryCompare(popup, "opened", true)
            const entries = findChild(popup.contentItem, "navPopupList")
            waitForRendering(entries)
            mouseClick(entries.itemAtIndex(0))
            verify(!ok.enabled, "a popup entry")
            tryCompare(popup, "visible", false)
            compare(dialog.dialogModel.path, "/day")
            clickRow(dialog, 1)
            mouseDoubleClickSequence(row(dialog, 0), 100, 20)
            verify(!ok.enabled, "a folder double-clicked")
            compare(dialog.dialogModel.path, "/day/sub")
        }

        // In the opening mode the select-all key selects all although Select
        // All is hidden; Select All shows only in the delete sub-mode.
        function test_selectAllKeyInTheOpeningMode() {
            const dialog = openBrowser(false)
            const selectAll = inside(dialog, "secondaryToolbarSelectAllButton")
            verify(!selectAll.visible)
            keySequence(StandardKey.SelectAll)
            compare(dialog.dialogModel.numFilesSelected, 5)
            verify(okButton(dialog).enabled)
            compare(RecorderSupport.calls().filter(c => c === "selectAll").length, 1)
            press(dialog, "secondaryToolbarDeleteButton")
            verify(selectAll.visible)
            press(dialog, "cancelDeleteButton")
            verify(!selectAll.visible)
            verify(!dialog.selectMultiple)
        }

        // ---- Deleting ------------------------------------------------------
        function test_confirmationTexts_data() {
            const warning = "Warning: The batch contains entries (2) that use files you've chosen for deletion. These entries will be removed if you continue.\n\n"
            return [
                { tag: "display, one file", adding: false, files: [1], batch: [], text: "Delete 1 file?" },
                { tag: "display, batch entries ignored", adding: false, files: [1, 3, 4],
                    batch: ["a.seq", "c.seq"], text: "Delete 3 files?" },
                { tag: "batch, three files, two entries", adding: true, files: [1, 3, 4],
                    batch: ["a.seq", "c.seq", "e.seq"], text: warning + "Delete 3 files?" },
                { tag: "batch, no entry affected", adding: true, files: [1], batch: ["e.seq"],
                    text: "Delete 1 file?" },
                { tag: "batch, no file", adding: true, files: [], batch: ["a.seq"], text: "" }
            ]
        }

        function test_confirmationTexts(data) {
            const batch = createTemporaryObject(batchComponent, testCase)
            for (const name of data.batch)
                verify(batch.add("norx:///day/" + name))
            const dialog = openBrowser(data.adding, data.adding ? batch : null)
            press(dialog, "secondaryToolbarDeleteButton")
            select(dialog, data.files)
            const confirm = findChild(dialog.contentItem, "confirmFilesDeleteDialog")
            if (data.files.length === 0) {
                verify(!inside(dialog, "deleteButton").enabled)
                confirm.open()
            } else {
                press(dialog, "deleteButton")
            }
            tryCompare(confirm, "opened", true)
            compare(confirm.text, data.text)
            compare(confirm.title, "Confirm")
            mouseClick(findChild(confirm.footer, "denyButton"))
            tryCompare(confirm, "visible", false)
            compare(confirm.filesForDeleteInBatch, 0)
        }

        function test_deleteInTheBatchMode() {
            const batch = createTemporaryObject(batchComponent, testCase)
            for (const name of ["a.seq", "c.seq", "e.seq", "a.seq"])
                verify(batch.add("norx:///day/" + name))
            const dialog = openBrowser(true, batch)
            clickRow(dialog, 1)
            clickRow(dialog, 3, Qt.ControlModifier)
            clickRow(dialog, 4, Qt.ControlModifier)
            press(dialog, "secondaryToolbarDeleteButton")
            verify(dialog.dialogModel.deleteSubModeActive)
            verify(inside(dialog, "upperDeleteBar").visible)
            verify(inside(dialog, "lowerDeleteBar").visible)
            verify(!okButton(dialog).visible)
            verify(!inside(dialog, "cancelButton").visible)
            verify(!inside(dialog, "secondaryToolbarDeleteButton").enabled)
            const deleteButton = inside(dialog, "deleteButton")
            compare(deleteButton.text, "Delete 3 Files")
            const confirm = findChild(dialog.contentItem, "confirmFilesDeleteDialog")

            // Denied: the sub-mode and the selection stay; the next click counts again.
            press(dialog, "deleteButton")
            tryCompare(confirm, "opened", true)
            compare(confirm.filesForDeleteInBatch, 3)
            mouseClick(findChild(confirm.footer, "denyButton"))
            tryCompare(confirm, "visible", false)
            compare(confirm.filesForDeleteInBatch, 0)
            verify(dialog.dialogModel.deleteSubModeActive)
            compare(selection(dialog), [1, 3, 4])
            verify(batch.remove(batch.entries.at(3)))
            press(dialog, "deleteButton")
            tryCompare(confirm, "opened", true)
            compare(confirm.filesForDeleteInBatch, 2)

            // Confirmed: the batch first, then the recorder.
            RecorderSupport.clearCalls()
            mouseClick(findChild(confirm.footer, "confirmButton"))
            tryCompare(confirm, "visible", false)
            compare(RecorderSupport.calls(), ["remove /day/a.seq", "remove /day/c.seq",
                                              "deleteSelected /day/a.seq|/day/c.seq|/day/d.seq"])
            compare(batch.entries.size, 1)
            verify(!RecorderSupport.holds("/day/a.seq"))
            verify(RecorderSupport.holds("/day/b.txt"))
            compare(dialog.dialogModel.nodeList.size, 3)
            verify(!dialog.dialogModel.deleteSubModeActive)
            verify(dialog.selectMultiple)
            verify(okButton(dialog).visible)
            verify(okButton(dialog).enabled, "a completed deletion leaves OK")
            compare(confirm.filesForDeleteInBatch, 0)
        }

        function test_deleteInTheOpeningMode() {
            const dialog = openBrowser(false)
            clickRow(dialog, 5)
            press(dialog, "secondaryToolbarDeleteButton")
            verify(dialog.selectMultiple, "the sub-mode allows ranges")
            // Above the anchor the range stops short of it, and a range only
            // adds: the anchor's own selection stays.
            clickRow(dialog, 3, Qt.ShiftModifier)
            compare(selection(dialog), [3, 4, 5])
            press(dialog, "deleteButton")
            const confirm = findChild(dialog.contentItem, "confirmFilesDeleteDialog")
            tryCompare(confirm, "opened", true)
            compare(confirm.text, "Delete 3 files?")
            mouseClick(findChild(confirm.footer, "confirmButton"))
            tryCompare(confirm, "visible", false)
            verify(!dialog.selectMultiple)
            verify(!inside(dialog, "secondaryToolbarSelectAllButton").visible)
            verify(!RecorderSupport.holds("/day/c.seq"))
            verify(!RecorderSupport.holds("/day/d.seq"))
            verify(!RecorderSupport.holds("/day/e.seq"))
        }

        // ---- Sorting, navigation, filter, frame ---------------------------
        function test_sortTransitions() {
            const dialog = openBrowser(true)
            dialog.dialogModel.sortMode = NorxFileBrowserModel.SORT_BY_DATE_DESCENDING
            const header = nodeList(dialog).headerItem
            const name = findChild(header, "headerName")
            const size = findChild(header, "headerSize")
            const date = findChild(header, "headerDate")
            verify(date.sortingByThisHeader && !date.sortDirectionIsAscending)
            const steps = [NorxFileBrowserModel.SORT_BY_SIZE_ASCENDING, NorxFileBrowserModel.SORT_BY_SIZE_DESCENDING,
                           NorxFileBrowserModel.SORT_BY_SIZE_ASCENDING]
            for (const expected of steps) {
                mouseClick(size)
                compare(dialog.dialogModel.sortMode, expected)
                verify(size.sortingByThisHeader)
                compare(size.sortDirectionIsAscending, expected === NorxFileBrowserModel.SORT_BY_SIZE_ASCENDING)
                verify(!name.sortingByThisHeader && !date.sortingByThisHeader)
            }
            compare(dialog.dialogModel.nodeList.at(1).name, "d.seq", "the smallest file after the folder")
            mouseClick(name)
            compare(dialog.dialogModel.sortMode, NorxFileBrowserModel.SORT_BY_NAME_ASCENDING)
            compare(size.width, 128)
            compare(date.width, 198)
            compare(date.x + date.width, header.width)
            compare(size.x + size.width, date.x)
            const cell = findChild(row(dialog, 1), "nodeDate")
            compare(cell.width, 192)
            compare(cell.x + cell.width, header.width)
        }

        // The popup under the chevron joins its path and the entry's name
        // with one separator.
        function test_subFolderPopup() {
            const dialog = openBrowser(true)
            const navList = inside(dialog, "navList")
            compare(navList.count, 2)
            const crumbs = [navList.itemAtIndex(0), navList.itemAtIndex(1)]
            const chevron = findChild(crumbs[0], "crumbChevron")
            verify(chevron.visible)
            mouseClick(chevron)
            const popup = findChild(dialog.contentItem, "navPopup")
            tryCompare(popup, "opened", true)
            compare(popup.path, "/")
            const corner = chevron.mapToItem(navList, 0, chevron.height)
            compare(Qt.point(popup.x, popup.y), corner)
            const entries = findChild(popup.contentItem, "navPopupList")
            compare(entries.count, 2)
            waitForRendering(entries)
            compare(entries.itemAtIndex(0).width, entries.itemAtIndex(1).width, "entries as wide as the widest")
            mouseClick(entries.itemAtIndex(1))
            compare(dialog.dialogModel.path, "/other", "a path ending in / gets the name directly")
            tryCompare(popup, "visible", false)
            compare(navList.count, 2)
            // An empty folder's breadcrumb has no chevron and is its label's width.
            waitForItemPolished(navList)
            const last = navList.itemAtIndex(1)
            tryVerify(() => !findChild(last, "crumbChevron").visible)
            compare(last.width, findChild(last, "crumbLabel").width)

            dialog.dialogModel.path = "/day"
            // The breadcrumbs are made anew at the list's next layout.
            waitForItemPolished(navList)
            waitForRendering(navList)
            mouseClick(findChild(navList.itemAtIndex(1), "crumbChevron"))
            tryCompare(popup, "opened", true)
            compare(popup.path, "/day")
            waitForRendering(entries)
            mouseClick(entries.itemAtIndex(0))
            compare(dialog.dialogModel.path, "/day/sub", "a path without / gets one")
        }

        // A listing made anew while its rows are shown deletes the nodes and
        // breadcrumbs it replaced, and those can go before the lists lay out
        // their rows again (deleted here at once): the rows still holding them
        // raise no script error, a click handed such a row's node does
        // nothing, and the next layout shows the new listing.
        function test_rowsOutliveTheirNodes_data() {
            return [
                { tag: "refresh", act: model => model.refresh(), second: "a.seq", crumbGoes: true },
                { tag: "the folder opened again", act: model => { model.path = "/day" }, second: "a.seq",
                  crumbGoes: true },
                { tag: "a file deleted", act: model => { model.nodeList.at(1).selected = true; model.deleteSelected() },
                  second: "b.txt", crumbGoes: false }
            ]
        }

        function test_rowsOutliveTheirNodes(data) {
            failOnWarning(/of null/)
            const dialog = openBrowser(true)
            const list = nodeList(dialog)
            const navList = inside(dialog, "navList")
            waitForItemPolished(navList)
            const oldRow = row(dialog, 1)
            const oldCrumb = navList.itemAtIndex(1)
            compare(findChild(oldRow, "nodeNameText").text, "a.seq")
            compare(findChild(oldCrumb, "crumbLabel").text, "day")

            data.act(dialog.dialogModel)
            RecorderSupport.runDeferredDeletes()
            // The rows are still those of the old listing, their nodes gone.
            compare(oldRow.modelData, null)
            compare(oldCrumb.modelData, data.crumbGoes ? null : dialog.dialogModel.navList.at(1))
            dialog.nodeClicked(oldRow.modelData, Qt.ControlModifier)
            dialog.nodeDoubleClicked(oldRow.modelData)
            compare(selection(dialog), [])
            compare(dialog.dialogModel.path, "/day")
            verify(dialog.opened)

            waitForItemPolished(list)
            waitForRendering(list)
            compare(findChild(row(dialog, 1), "nodeNameText").text, data.second)
            compare(findChild(navList.itemAtIndex(1), "crumbLabel").text, "day")
            clickRow(dialog, 1)
            compare(selection(dialog), [1])
        }

        function test_filterFieldAndModelStayEqual() {
            const dialog = openBrowser(true)
            const field = inside(dialog, "filterField")
            mouseClick(field)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_E)
            compare(dialog.dialogModel.filterText, "se")
            verify(!row(dialog, 2).visible, "b.txt hidden")
            compare(row(dialog, 2).height, 0)
            const clear = inside(dialog, "secondaryToolbarClearFilterButton")
            verify(clear.visible)
            mouseClick(clear)
            compare(field.text, "")
            verify(!clear.visible)
            // An empty folder disables the filter and the three buttons.
            dialog.dialogModel.path = "/other"
            verify(!field.enabled)
            verify(!inside(dialog, "secondaryToolbarDeleteButton").enabled)
            verify(!inside(dialog, "secondaryToolbarSelectAllButton").enabled)
            dialog.dialogModel.filterText = "x"
            verify(inside(dialog, "secondaryToolbarClearFilterButton").visible)
        }

        function test_frame() {
            const dialog = openBrowser(true)
            compare(dialog.width, 900)
            compare(dialog.height, 600)
            compare(dialog.x, (root.width - 900) / 2)
            compare(dialog.y, (root.height - 600) / 2)
            compare(dialog.title, "NORX/SSD File Browser")
            // Key and press are delivered at once: the key to the dialog,
            // which holds the keyboard focus, the press to the overlay.
            verify(dialog.activeFocus, "the keys go to the dialog")
            keyClick(Qt.Key_Escape)
            verify(dialog.opened, "Escape leaves it open")
            const presses = createTemporaryObject(spyComponent, testCase, { target: root.Overlay.overlay,
                                                                           signalName: "pressed" })
            mouseClick(root, 5, 5)
            compare(presses.count, 1, "the press reached the overlay")
            verify(dialog.opened, "a press outside leaves it open")
            compare(okButton(dialog).text, "Add")
            clickRow(dialog, 1)
            compare(okButton(dialog).text, "Add 1 File")
            clickRow(dialog, 3, Qt.ShiftModifier)
            compare(okButton(dialog).text, "Add 3 Files")
            const rejected = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "rejected" })
            press(dialog, "cancelButton")
            compare(rejected.count, 1)
            const picker = openBrowser(false)
            compare(okButton(picker).text, "Select")
            // Names from the device are plain text.
            compare(findChild(row(picker, 1), "nodeNameText").textFormat, Text.PlainText)
            compare(findChild(row(picker, 1), "nodeSize").text, "1000 B")
            verify(!findChild(row(picker, 0), "nodeSize").visible)
            compare(findChild(row(picker, 1), "nodeIcon").text, "\uf016")
            compare(findChild(row(picker, 0), "nodeIcon").text, "\uf114")
        }
    }
}
