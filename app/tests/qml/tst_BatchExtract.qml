import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest
import com.zylo.qorcamui
import "ImageViewFlows.js" as Flows

// The batch extract dialog in the real window, as the window's
// showBatchExtractDialog() opens it (called from C++, in the window's own
// engine, never from this script): without a recorder its empty batch;
// over the stand-in recorder the user's whole road (the browser by its
// breadcrumbs, a Shift range, a duplicate name, a range, Start, the run,
// the results, the batch kept), and the dialog's parts one by one: size,
// file names, status colours, toolbar, output names and their marks, range
// fields with their validators and borders, removal, the footer's faces,
// Cancel pressed three times and the results rows.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }
    // A dialog of this test's own engine, for its script functions: the
    // window's dialog lives in the application's engine, whose functions a
    // test never calls.
    Component {
        id: localDialogComponent
        BatchExtractDialog {
            backend: testCase.localBackend
        }
    }

    // A probe on the animation clock the rows' fades run on: when it ends,
    // that clock has moved on by its duration.
    QtObject {
        id: clockProbeTarget
        property real value: 0
    }
    NumberAnimation {
        id: clockProbe
        target: clockProbeTarget
        property: "value"
        from: 0
        to: 1
        duration: 300
    }

    TestCase {
        id: testCase
        name: "BatchExtract"
        when: windowShown

        property int folders: 0
        property var localBackend: null
        property var localDialogObject: null

        function init() {
            RecorderSupport.clear()
            RecorderSupport.setStepInterval(0)
            RecorderSupport.setStepsPerFile(4)
        }

        function cleanup() {
            // The local dialog goes before the backend it reads.
            if (localDialogObject)
                localDialogObject.destroy()
            localDialogObject = null
            RecorderSupport.clear()
            TestSupport.release()
        }

        // The window of a new root object at that size with its batch dialog
        // opened; the stored output directory a fresh folder.
        function openBatch(width, height) {
            const backend = TestSupport.newBackend()
            backend.appSettingsModel.norxOutputDirectory = TestSupport.newFolder("out" + (++folders))
            const window = backend.windows.at(0).windowView
            window.width = width || 1600
            window.height = height || 1000
            window.requestActivate()
            tryVerify(() => window.active || Qt.platform.pluginName === "offscreen")
            waitForRendering(window.contentItem)
            const dialog = RecorderSupport.openBatchExtractDialog(window)
            verify(dialog)
            tryCompare(dialog, "opened", true)
            return { backend: backend, window: window, dialog: dialog }
        }

        // The footer first: the message dialogs inside the content have an
        // OK button of their own.
        function inside(dialog, name) {
            return findChild(dialog.footer, name) || findChild(dialog.contentItem, name)
        }
        function entryList(dialog) {
            return inside(dialog, "entryList")
        }
        function rowOf(dialog, i) {
            const list = entryList(dialog)
            list.positionViewAtIndex(i, ListView.Contain)
            return list.itemAtIndex(i)
        }
        function field(dialog, i, name) {
            return findChild(rowOf(dialog, i), name)
        }
        function entry(dialog, i) {
            return dialog.dialogBatchModel.entries.at(i)
        }
        function addFiles(dialog, paths) {
            for (const path of paths)
                verify(dialog.dialogBatchModel.add("norx://" + path), path)
            waitForRendering(entryList(dialog))
        }
        function typeInto(item, text) {
            mouseClick(item)
            item.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const c of text)
                keyClick(c)
            keyClick(Qt.Key_Return)
        }
        function borderOf(item) {
            return item.background.border.color
        }
        function chooseRange(dialog, i, index) {
            const chooser = field(dialog, i, "rangeChooser")
            mouseClick(chooser)
            tryCompare(chooser.popup, "opened", true)
            waitForItemPolished(chooser.popup.contentItem)
            waitForRendering(chooser.popup.contentItem)
            const item = chooser.popup.contentItem.itemAtIndex(index)
            verify(item)
            mouseClick(item)
            tryCompare(chooser.popup, "visible", false)
            compare(chooser.currentIndex, index)
            // The fields of the new kind are placed at their rows' next polish.
            waitForRendering(rowOf(dialog, i))
            for (const name of ["startFrameField", "startTimeField"])
                waitForItemPolished(field(dialog, i, name).parent)
        }

        // ---- The player: no recorder ---------------------------------------
        function test_thePlayerShowsAnEmptyBatch() {
            const s = openBatch()
            Flows.openRecording(testCase, TestSupport, s.backend, "shown", 3, 8, 6)
            verify(s.backend.isPlayer)
            verify(!s.backend.norxSupported)
            const empty = inside(s.dialog, "emptyStateLabel")
            verify(empty.visible)
            compare(empty.text, "No output files.")
            verify(!entryList(s.dialog).visible)
            verify(!inside(s.dialog, "okButton").enabled)
            verify(!inside(s.dialog, "removeAllFilesButton").enabled)
            verify(inside(s.dialog, "addFileButton").enabled)
            compare(inside(s.dialog, "fileCountText").text, "0")
            // The browser opens over the window and lists nothing.
            mouseClick(inside(s.dialog, "addFileButton"))
            const shown = findChild(s.dialog, "addFileDialog")
            verify(shown)
            tryCompare(shown, "opened", true)
            compare(shown.dialogModel.nodeList.size, 0)
            compare(shown.dialogModel.navList.size, 0)
            verify(!findChild(shown.contentItem, "filterField").enabled)
            mouseClick(findChild(shown.footer, "cancelButton"))
            tryCompare(shown, "visible", false)
            const cancel = inside(s.dialog, "cancelButton")
            compare(cancel.text, "Close")
            mouseClick(cancel)
            tryCompare(s.dialog, "visible", false)
        }

        function entryNamed(list, name) {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && item.modelData === name)
                    return item
            }
            return null
        }

        function stepUntilDone(dialog) {
            for (let i = 0; i < 200 && dialog.dialogBatchModel.extracting; ++i)
                RecorderSupport.step()
            verify(!dialog.dialogBatchModel.extracting)
        }

        // ---- The user's road over the stand-in recorder -------------------
        function test_theUsersRoadThroughTheStandIn() {
            RecorderSupport.seedSample()
            const s = openBatch(1920, 1080)
            Flows.openRecording(testCase, TestSupport, s.backend, "road", 3, 8, 6)
            const dialog = s.dialog
            mouseClick(inside(dialog, "addFileButton"))
            const browser = findChild(dialog, "addFileDialog")
            tryCompare(browser, "opened", true)
            compare(browser.dialogBrowserMode, NorxFileBrowserModel.MODE_ADDING_FILES_TO_BATCH)
            verify(browser.selectMultiple)
            compare(browser.batchExtractModel, dialog.dialogBatchModel)
            compare(browser.x, (s.window.width - 900) / 2, "centred in the whole window")

            // The folder through the breadcrumbs' popups: "runs", then "day1".
            const navList = findChild(browser.contentItem, "navList")
            const popup = findChild(browser.contentItem, "navPopup")
            const entries = findChild(popup.contentItem, "navPopupList")
            for (const step of [{ crumb: 0, name: "runs", path: "/runs" }, { crumb: 1, name: "day1", path: "/runs/day1" }]) {
                // The breadcrumbs are made anew at the list's next layout.
                waitForItemPolished(navList)
                waitForRendering(navList)
                mouseClick(findChild(navList.itemAtIndex(step.crumb), "crumbChevron"))
                tryCompare(popup, "opened", true)
                waitForRendering(entries)
                mouseClick(entryNamed(entries, step.name))
                tryCompare(browser.dialogModel, "path", step.path)
                tryCompare(popup, "visible", false)
            }
            // Shift-select three files, then OK.
            const nodes = findChild(browser.contentItem, "nodeList")
            waitForRendering(nodes)
            mouseClick(nodes.itemAtIndex(1), 100, 20)
            mouseClick(nodes.itemAtIndex(3), 100, 20, Qt.LeftButton, Qt.ShiftModifier)
            const add = findChild(browser.footer, "okButton")
            compare(add.text, "Add 3 Files")
            mouseClick(add)
            tryCompare(browser, "visible", false)
            compare(dialog.dialogBatchModel.entries.size, 3)
            waitForRendering(entryList(dialog))
            compare(field(dialog, 0, "inputName").text, "a.seq")
            compare(field(dialog, 2, "inputName").text, "c.seq")
            verify(!inside(dialog, "emptyStateLabel").visible)

            // A duplicate name stops Start with the message.
            typeInto(field(dialog, 1, "outFileField"), "a")
            verify(field(dialog, 0, "dupeIndicatorLabel").visible)
            verify(field(dialog, 1, "dupeIndicatorLabel").visible)
            RecorderSupport.clearCalls()
            mouseClick(inside(dialog, "okButton"))
            const dupes = findChild(dialog, "dupesExistDialog")
            tryCompare(dupes, "opened", true)
            compare(dupes.text, "All output filenames must be unique.")
            compare(dupes.title, "Batch Extract")
            verify(!dialog.dialogBatchModel.extracting)
            compare(RecorderSupport.calls().filter(c => c.startsWith("start")).length, 0)
            mouseClick(findChild(dupes.footer, "okButton"))
            tryCompare(dupes, "visible", false)

            // Renamed, a frame range, then Start.
            typeInto(field(dialog, 1, "outFileField"), "b2")
            verify(!field(dialog, 0, "dupeIndicatorLabel").visible)
            chooseRange(dialog, 0, 1)
            compare(entry(dialog, 0).rangeType, BatchExtractEntry.RANGE_FRAMES)
            typeInto(field(dialog, 0, "startFrameField"), "10")
            typeInto(field(dialog, 0, "endFrameField"), "90")
            compare(entry(dialog, 0).startFrame, 10)
            compare(entry(dialog, 0).endFrame, 90)
            verify(entry(dialog, 0).validAll)
            const stored = s.backend.appSettingsModel.norxOutputDirectory
            mouseClick(inside(dialog, "okButton"))
            verify(dialog.dialogBatchModel.extracting)
            compare(s.backend.appSettingsModel.norxOutputDirectory, stored)
            verify(inside(dialog, "overallProgressBar").visible)
            verify(!inside(dialog, "fileCount").visible)
            verify(inside(dialog, "runningCount").visible)
            verify(!inside(dialog, "okButton").enabled)
            compare(inside(dialog, "cancelButton").text, "Cancel")

            // Followed: the current file's number and its row's bar.
            RecorderSupport.step(2)
            compare(inside(dialog, "runningNumber").text, "1")
            compare(inside(dialog, "runningTotal").text, "3")
            const bar = field(dialog, 0, "entryProgressBar")
            verify(bar.visible)
            compare(bar.value, 0.25)
            verify(!field(dialog, 1, "entryProgressBar").visible)
            verify(inside(dialog, "overallProgressBar").value > 0)
            stepUntilDone(dialog)

            const results = findChild(dialog, "extractResultsDialog")
            tryCompare(results, "opened", true)
            compare(findChild(results.contentItem, "succeededCount").text, "3")
            verify(!findChild(results.contentItem, "failedLabel").enabled)
            mouseClick(findChild(results.footer, "resultsOkButton"))
            tryCompare(results, "visible", false)
            verify(inside(dialog, "okButton").enabled)
            compare(inside(dialog, "cancelButton").text, "Close")
            compare(entry(dialog, 2).status, BatchExtractEntry.STATUS_SUCCEEDED)

            // Closed and opened again: the batch is still there.
            mouseClick(inside(dialog, "cancelButton"))
            tryCompare(dialog, "visible", false)
            compare(RecorderSupport.openBatchExtractDialog(s.window), dialog, "one dialog per window")
            tryCompare(dialog, "opened", true)
            compare(dialog.dialogBatchModel.entries.size, 3)
            compare(entry(dialog, 2).status, BatchExtractEntry.STATUS_NOT_STARTED, "Close reset the statuses")
        }

        // ---- Frame -----------------------------------------------------------
        function test_sizeFollowsTheWindow_data() {
            return [
                { tag: "1920 x 1080", w: 1920, h: 1080, dw: 1470, dh: 1050, x: 225, y: 15, columns: 296 },
                { tag: "2560 x 1440", w: 2560, h: 1440, dw: 1470, dh: 1170, x: 545, y: 135, columns: 296 },
                { tag: "1200 x 800", w: 1200, h: 800, dw: 1170, dh: 770, x: 15, y: 15, columns: 233 },
                { tag: "830 x 700", w: 830, h: 700, dw: 800, dh: 670, x: 15, y: 15, columns: 156 }
            ]
        }

        function test_sizeFollowsTheWindow(data) {
            const s = openBatch(1600, 1000)
            s.window.width = data.w
            s.window.height = data.h
            tryCompare(s.dialog, "width", data.dw)
            tryCompare(s.dialog, "height", data.dh)
            compare(s.dialog.x, data.x)
            compare(s.dialog.y, data.y)
            compare(entryList(s.dialog).inputColumnWidth, data.columns)
            compare(entryList(s.dialog).outputColumnWidth, data.columns)
        }

        function test_getFilename_data() {
            return [
                { tag: "slashes", path: "a/b/c", name: "c" },
                { tag: "a backslash first", path: "a\\b/c", name: "c" },
                { tag: "a backslash last", path: "a/b\\c", name: "c" },
                { tag: "no separator", path: "name", name: "name" },
                { tag: "ending in a separator", path: "a/", name: "" },
                { tag: "a recorder path", path: "/runs/day1/a.seq", name: "a.seq" }
            ]
        }

        function localDialog() {
            localBackend = TestSupport.newBackend()
            localDialogObject = createTemporaryObject(localDialogComponent, root)
            return localDialogObject
        }

        function test_getFilename(data) {
            compare(localDialog().getFilename(data.path), data.name)
        }

        function test_statusColours() {
            RecorderSupport.seedSample()
            const local = localDialog()
            verify(Qt.colorEqual(local.safeGetStatusColor(null), "red"))
            verify(Qt.colorEqual(local.safeGetStatusColor(undefined), "red"))
            const s = openBatch()
            addFiles(s.dialog, ["/runs/day1/a.seq"])
            verify(Qt.colorEqual(local.safeGetStatusColor(entry(s.dialog, 0)), "#202020"))
            verify(Qt.colorEqual(field(s.dialog, 0, "entryContent").color, "#202020"))
            mouseClick(inside(s.dialog, "okButton"))
            RecorderSupport.step()
            verify(Qt.colorEqual(local.safeGetStatusColor(entry(s.dialog, 0)), "#48484F"))
            verify(Qt.colorEqual(field(s.dialog, 0, "entryContent").color, "#48484F"))
            stepUntilDone(s.dialog)
            verify(Qt.colorEqual(local.safeGetStatusColor(entry(s.dialog, 0)), "#186A3B"))
            verify(Qt.colorEqual(field(s.dialog, 0, "entryContent").color, "#186A3B"))
            verify(Qt.colorEqual(field(s.dialog, 0, "statusBadge").color, "#111111"))
        }

        // Escape and a press outside close neither the dialog nor its results.
        // Both reach the window at once; each is seen to arrive (the
        // window's Escape route, the overlay's press) before the dialog is
        // found still open (opened: visible lasts through a fade).
        function test_noAutomaticClose() {
            RecorderSupport.seedSample()
            const s = openBatch()
            const escapes = createTemporaryObject(spyComponent, testCase, {
                target: TestSupport.escapeShortcut(s.window), signalName: "activated" })
            const presses = createTemporaryObject(spyComponent, testCase, {
                target: s.window.Overlay.overlay, signalName: "pressed" })
            ImageViewSupport.keyClick(s.window, Qt.Key_Escape)
            compare(escapes.count, 1, "the Escape went the window's way")
            verify(s.dialog.opened, "Escape leaves the dialog open")
            mouseClick(s.window.contentItem, 3, 3)
            compare(presses.count, 1, "the press reached the overlay")
            verify(s.dialog.opened, "a press outside leaves the dialog open")
            addFiles(s.dialog, ["/top.seq"])
            mouseClick(inside(s.dialog, "okButton"))
            stepUntilDone(s.dialog)
            const results = findChild(s.dialog, "extractResultsDialog")
            tryCompare(results, "opened", true)
            ImageViewSupport.keyClick(s.window, Qt.Key_Escape)
            compare(escapes.count, 2, "the second Escape went the window's way")
            const pressed = presses.count
            mouseClick(s.window.contentItem, 3, 3)
            compare(presses.count, pressed + 1, "the second press reached the overlay")
            verify(results.opened, "the results stay open")
            verify(s.dialog.opened, "and so does the dialog")
            compare(results.width, 300)
            compare(results.height, 200)
        }

        // ---- Toolbar and empty state ---------------------------------------
        function test_toolbarStates() {
            RecorderSupport.seedSample()
            const s = openBatch()
            const browse = inside(s.dialog, "outDirBrowseButton")
            const add = inside(s.dialog, "addFileButton")
            const removeAll = inside(s.dialog, "removeAllFilesButton")
            const empty = inside(s.dialog, "emptyStateLabel")
            compare(browse.width, 60)
            compare(browse.height, 60)
            const states = () => [browse.enabled, add.enabled, removeAll.enabled, empty.visible,
                                  entryList(s.dialog).visible]
            compare(states(), [true, true, false, true, false])
            addFiles(s.dialog, ["/runs/day1/a.seq"])
            compare(states(), [true, true, true, false, true])
            mouseClick(inside(s.dialog, "okButton"))
            compare(states(), [false, false, false, false, true])
            compare(removeAll.opacity, 0.25)
            stepUntilDone(s.dialog)
            compare(states(), [true, true, true, false, true])

            // Remove all asks first: denied keeps, confirmed empties.
            const results = findChild(s.dialog, "extractResultsDialog")
            tryCompare(results, "opened", true)
            mouseClick(findChild(results.footer, "resultsOkButton"))
            tryCompare(results, "visible", false)
            const confirm = findChild(s.dialog, "confirmRemoveAllDialog")
            mouseClick(removeAll)
            tryCompare(confirm, "opened", true)
            compare(confirm.text, "Remove all files from the batch?")
            compare(s.dialog.dialogBatchModel.entries.size, 1)
            mouseClick(findChild(confirm.footer, "denyButton"))
            tryCompare(confirm, "visible", false)
            compare(s.dialog.dialogBatchModel.entries.size, 1)
            mouseClick(removeAll)
            tryCompare(confirm, "opened", true)
            mouseClick(findChild(confirm.footer, "confirmButton"))
            tryCompare(confirm, "visible", false)
            compare(states(), [true, true, false, true, false])
        }

        function test_outputDirectoryText_data() {
            return [
                { tag: "a file URL", stored: "file:///C:/Data", shown: "/C:/Data" },
                { tag: "a local URL", stored: "file:///data/run%201", shown: "/data/run 1" },
                { tag: "not a URL", stored: "/plain/path", shown: "/plain/path" },
                { tag: "empty", stored: "", shown: "" }
            ]
        }

        function test_outputDirectoryText(data) {
            const s = openBatch()
            s.dialog.close()
            tryCompare(s.dialog, "visible", false)
            s.backend.appSettingsModel.norxOutputDirectory = data.stored
            compare(RecorderSupport.openBatchExtractDialog(s.window), s.dialog)
            tryCompare(s.dialog, "opened", true)
            const text = inside(s.dialog, "outputDirField")
            compare(text.text, data.shown)
            verify(text.readOnly)
            compare(text.wrapMode, TextInput.WrapAtWordBoundaryOrAnywhere)
        }

        function test_toolbarHover() {
            const s = openBatch()
            const add = inside(s.dialog, "addFileButton")
            mouseMove(add, 30, 30)
            tryCompare(add, "hovered", true)
            verify(Qt.colorEqual(add.contentItem.children[0].color, "#66ff66"))
            verify(Qt.colorEqual(add.background.color, "#48484F"))
            compare(add.ToolTip.text, "Add File(s)")
            compare(add.ToolTip.delay, 500)
            const removeAll = inside(s.dialog, "removeAllFilesButton")
            compare(removeAll.ToolTip.text, "Remove All Files")
            const list = findChild(removeAll, "listGlyph")
            const cross = findChild(removeAll, "crossGlyph")
            const centre = removeAll.width / 2
            compare(list.mapToItem(removeAll, list.width, 0).x, centre + 1)
            compare(cross.mapToItem(removeAll, 0, 0).x, centre + 3)
        }

        // ---- Output names ----------------------------------------------------
        function test_outputNamesAndMarks() {
            RecorderSupport.seedSample()
            const s = openBatch(1920, 1080)
            const dialog = s.dialog
            addFiles(dialog, ["/runs/day1/a.seq", "/runs/day1/b.seq", "/runs/day1/c.seq"])
            const out1 = field(dialog, 1, "outFileField")
            const right = out1.mapToItem(rowOf(dialog, 1), out1.width, 0).x
            compare(out1.width, 296)
            verify(Qt.colorEqual(borderOf(out1), "#171720"))
            verify(Qt.colorEqual(field(dialog, 1, "validityBar").color, dialog.background.color))

            typeInto(out1, "a")
            compare(entry(dialog, 1).outFile, "a")
            verify(entry(dialog, 1).hasDuplicateOutputName)
            // The row's layout takes the new width at its next polish.
            waitForItemPolished(out1.parent)
            compare(out1.width, 261)
            compare(out1.mapToItem(rowOf(dialog, 1), out1.width, 0).x, right, "the right edge stays")
            verify(Qt.colorEqual(borderOf(out1), "red"))
            verify(Qt.colorEqual(borderOf(field(dialog, 0, "outFileField")), "red"))
            verify(!field(dialog, 2, "dupeIndicatorLabel").visible)
            compare(findChild(rowOf(dialog, 0), "dupeIndicatorLabel").ToolTip.text,
                    "Output filename is not unique for this batch.")

            // Emptied: nothing stored, a red border. A leading space is refused.
            typeInto(out1, "")
            compare(entry(dialog, 1).outFile, "a")
            verify(!out1.acceptableInput)
            verify(Qt.colorEqual(borderOf(out1), "red"))
            typeInto(out1, "b")
            mouseClick(out1)
            out1.cursorPosition = 0
            keyClick(Qt.Key_Space)
            compare(out1.text, "b")
            keyClick(Qt.Key_Return)
            verify(!entry(dialog, 1).hasDuplicateOutputName)

            // A name that leaves the output folder makes the entry invalid.
            typeInto(out1, "../b")
            compare(entry(dialog, 1).outFile, "../b")
            verify(!entry(dialog, 1).validAll)
            verify(Qt.colorEqual(field(dialog, 1, "validityBar").color, "#ff0000"))

            // While extracting a duplicate's border is dark.
            typeInto(out1, "a")
            dialog.dialogBatchModel.start()
            verify(!out1.enabled)
            verify(Qt.colorEqual(borderOf(out1), "#171720"))
            stepUntilDone(dialog)
        }

        // ---- Range fields ----------------------------------------------------
        function test_rangeFields() {
            RecorderSupport.seedSample()
            const s = openBatch(1920, 1080)
            const dialog = s.dialog
            addFiles(dialog, ["/runs/day1/a.seq", "/runs/day1/notes.txt"])
            const names = ["startFrameField", "endFrameField", "startTimeField", "endTimeField"]
            const shown = i => names.map(n => field(dialog, i, n).visible)
            compare(shown(0), [false, false, false, false])
            compare(field(dialog, 0, "rangeChooser").currentText, "Entire File")

            chooseRange(dialog, 0, 1)
            compare(shown(0), [true, true, false, false])
            const start = field(dialog, 0, "startFrameField")
            const end = field(dialog, 0, "endFrameField")
            compare(start.width, 90)
            compare(start.validator.top, 99)
            compare(end.validator.top, 100)
            compare(start.text, "0")
            compare(end.text, "100")
            // A number past the start's top is refused as it is typed.
            typeInto(start, "100")
            compare(start.text, "10")
            compare(entry(dialog, 0).startFrame, 10)
            // Out of range but not refused: nothing written, a red border.
            typeInto(end, "150")
            compare(end.text, "150")
            verify(!end.acceptableInput)
            compare(entry(dialog, 0).endFrame, 100)
            verify(Qt.colorEqual(borderOf(end), "red"))
            verify(Qt.colorEqual(borderOf(start), "#171720"))
            typeInto(end, "5")
            compare(entry(dialog, 0).endFrame, 5)
            verify(!entry(dialog, 0).validTimeRange, "the end before the start")
            verify(Qt.colorEqual(borderOf(start), "red"))
            verify(Qt.colorEqual(borderOf(end), "red"))
            typeInto(end, "50")
            verify(Qt.colorEqual(borderOf(start), "#171720"))

            // No frames: the start's top is -1, nothing is acceptable.
            chooseRange(dialog, 1, 1)
            const emptyStart = field(dialog, 1, "startFrameField")
            compare(emptyStart.validator.top, -1)
            compare(field(dialog, 1, "endFrameField").validator.top, 0)
            typeInto(emptyStart, "0")
            verify(!emptyStart.acceptableInput)
            verify(Qt.colorEqual(borderOf(emptyStart), "red"))

            // Times: written as typed; an invalid range turns both red.
            chooseRange(dialog, 0, 2)
            compare(shown(0), [false, false, true, true])
            const startTime = field(dialog, 0, "startTimeField")
            compare(startTime.width, 130)
            compare(startTime.text, "10:00:00.000")
            typeInto(startTime, " 10:00:00")
            compare(entry(dialog, 0).startTimeString, " 10:00:00")
            verify(!entry(dialog, 0).validTimeRange)
            verify(Qt.colorEqual(borderOf(startTime), "red"))
            verify(Qt.colorEqual(borderOf(field(dialog, 0, "endTimeField")), "red"))
            typeInto(startTime, "10:00:00.5")
            verify(entry(dialog, 0).validTimeRange)
            verify(Qt.colorEqual(borderOf(startTime), "#171720"))

            // A change made elsewhere moves the chooser without a write-back.
            entry(dialog, 0).rangeType = BatchExtractEntry.RANGE_ENTIRE_FILE
            compare(field(dialog, 0, "rangeChooser").currentIndex, 0)
            compare(shown(0), [false, false, false, false])

            // While extracting every border is dark, the invalid one too.
            dialog.dialogBatchModel.start()
            verify(!emptyStart.enabled)
            verify(Qt.colorEqual(borderOf(emptyStart), "#171720"))
            verify(!field(dialog, 1, "rangeChooser").enabled)
            stepUntilDone(dialog)
        }

        // ---- Removal ---------------------------------------------------------
        function test_removalOnceOnADoubleClick() {
            RecorderSupport.seedSample()
            const s = openBatch()
            addFiles(s.dialog, ["/runs/day1/a.seq", "/runs/day1/b.seq", "/runs/day1/c.seq"])
            RecorderSupport.clearCalls()
            const remove = field(s.dialog, 1, "removeFileButton")
            mouseMove(remove, remove.width / 2, remove.height / 2)
            tryCompare(remove, "hovered", true)
            verify(Qt.colorEqual(remove.background.color, "#ff6666"))
            verify(Qt.colorEqual(remove.contentItem.color, "black"))
            const clicks = createTemporaryObject(spyComponent, testCase, { target: remove, signalName: "clicked" })
            mouseDoubleClickSequence(remove)
            compare(clicks.count, 2, "both clicks reached the button")
            tryCompare(s.dialog.dialogBatchModel.entries, "size", 2)
            // Twice the row's fade later on the animation clock, a fade the
            // second click started would have ended too.
            clockProbe.restart()
            tryVerify(() => !clockProbe.running, 10000, "the animation clock moved on")
            compare(RecorderSupport.calls(), ["remove /runs/day1/b.seq"])
            compare(field(s.dialog, 1, "inputName").text, "c.seq")
            compare(field(s.dialog, 1, "entryNumber").text, "2")
        }

        // A removal whose fade ends during a run removes nothing.
        function test_removalDuringARunIsRefused() {
            RecorderSupport.seedSample()
            const s = openBatch()
            addFiles(s.dialog, ["/runs/day1/a.seq", "/runs/day1/b.seq"])
            RecorderSupport.clearCalls()
            mouseClick(field(s.dialog, 0, "removeFileButton"))
            s.dialog.dialogBatchModel.start()
            tryVerify(() => RecorderSupport.calls().indexOf("remove refused") >= 0, 2000)
            compare(s.dialog.dialogBatchModel.entries.size, 2)
            const first = rowOf(s.dialog, 0)
            compare(first.height, 44, "the refused row comes back")
            compare(first.opacity, 1)
            stepUntilDone(s.dialog)
        }

        // ---- Start, Cancel, Close and the results --------------------------
        function test_cancelThreeTimesGivesOneResults() {
            RecorderSupport.seedSample()
            const s = openBatch()
            addFiles(s.dialog, ["/runs/day1/a.seq", "/runs/day1/b.seq"])
            const results = findChild(s.dialog, "extractResultsDialog")
            const shown = createTemporaryObject(spyComponent, testCase, { target: results, signalName: "aboutToShow" })
            mouseClick(inside(s.dialog, "okButton"))
            RecorderSupport.step(2)
            const cancel = inside(s.dialog, "cancelButton")
            for (let i = 0; i < 3; ++i) {
                compare(cancel.text, "Cancel")
                mouseClick(cancel)
            }
            verify(s.dialog.dialogBatchModel.extracting)
            compare(RecorderSupport.calls().filter(c => c === "cancel").length, 3)
            RecorderSupport.step()
            verify(!s.dialog.dialogBatchModel.extracting)
            tryCompare(results, "opened", true)
            compare(shown.count, 1)
            compare(RecorderSupport.calls().filter(c => c === "generateResultsForDisplay").length, 1)
            compare(findChild(results.contentItem, "notStartedCount").text, "2")
            verify(findChild(results.contentItem, "notStartedLabel").enabled)
            verify(!findChild(results.contentItem, "succeededLabel").enabled)
            verify(!findChild(results.contentItem, "succeededIcon").enabled)
            mouseClick(findChild(results.footer, "resultsOkButton"))
            tryCompare(results, "visible", false)
            // A later run opens the results once more, once.
            mouseClick(inside(s.dialog, "okButton"))
            stepUntilDone(s.dialog)
            tryCompare(results, "opened", true)
            compare(shown.count, 2)
        }

        function test_resultsRows() {
            RecorderSupport.seedSample()
            const s = openBatch()
            addFiles(s.dialog, ["/runs/day1/a.seq", "/runs/day2/e.seq"])
            mouseClick(inside(s.dialog, "okButton"))
            stepUntilDone(s.dialog)
            const results = findChild(s.dialog, "extractResultsDialog")
            tryCompare(results, "opened", true)
            compare(results.title, "Batch Extract Results")
            const texts = ["succeeded", "failed", "notStarted"].map(
                              n => [findChild(results.contentItem, n + "Count").text,
                                    findChild(results.contentItem, n + "Label").enabled,
                                    findChild(results.contentItem, n + "Icon").enabled])
            compare(texts, [["1", true, true], ["1", true, true], ["0", false, false]])
            verify(Qt.colorEqual(findChild(results.contentItem, "notStartedIcon").notStartedGray, "#333333"))
            compare(entry(s.dialog, 1).status, BatchExtractEntry.STATUS_FAILED)
            verify(Qt.colorEqual(field(s.dialog, 1, "entryContent").color, "#78281F"))
        }

        // An output folder that cannot be written: every entry fails.
        function test_unusableOutputFolder() {
            RecorderSupport.seedSample()
            const s = openBatch()
            s.dialog.dialogBatchModel.outputDir = "file:///no/such/folder"
            addFiles(s.dialog, ["/runs/day1/a.seq", "/runs/day1/b.seq"])
            mouseClick(inside(s.dialog, "okButton"))
            compare(s.backend.appSettingsModel.norxOutputDirectory, "file:///no/such/folder")
            stepUntilDone(s.dialog)
            const results = findChild(s.dialog, "extractResultsDialog")
            tryCompare(results, "opened", true)
            compare(findChild(results.contentItem, "failedCount").text, "2")
        }

        // The message's title: the dialog's own the first time, the product's
        // name after it was acknowledged.
        function test_duplicatesMessageTitle() {
            RecorderSupport.seedSample()
            const s = openBatch()
            addFiles(s.dialog, ["/runs/day1/a.seq", "/runs/day2/a.seq"])
            const dupes = findChild(s.dialog, "dupesExistDialog")
            for (const title of ["Batch Extract", "Zylo Orbanel"]) {
                mouseClick(inside(s.dialog, "okButton"))
                tryCompare(dupes, "opened", true)
                compare(dupes.title, title)
                mouseClick(findChild(dupes.footer, "okButton"))
                tryCompare(dupes, "visible", false)
            }
            verify(!s.dialog.dialogBatchModel.extracting)
        }

        // The current entry's row is scrolled into view.
        function test_theRunFollowsTheCurrentEntry() {
            RecorderSupport.seedSample()
            const s = openBatch(1200, 500)
            const paths = []
            for (let i = 0; i < 20; ++i)
                paths.push("/top.seq")
            addFiles(s.dialog, paths)
            for (let i = 0; i < 20; ++i)
                entry(s.dialog, i).outFile = "out" + i
            RecorderSupport.setStepsPerFile(1)
            mouseClick(inside(s.dialog, "okButton"))
            const list = entryList(s.dialog)
            for (let i = 0; i < 36; ++i)
                RecorderSupport.step()
            const current = s.dialog.dialogBatchModel.currentEntryFileNumber - 1
            verify(current > 10, String(current))
            const item = list.itemAtIndex(current)
            verify(item)
            verify(item.y >= list.contentY && item.y + item.height <= list.contentY + list.height)
            stepUntilDone(s.dialog)
        }
    }
}
