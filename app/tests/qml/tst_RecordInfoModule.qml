import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui
import com.zylo.CorvixTest

// The record information item over the stand-in camera document and a real
// root object: the state table to predicates and status text, the guards
// with each recording object missing, the completion connections and their
// release, the tab strip of each host, the disconnected panel, the Settings
// Overview and the Show/Hide page. Then the user's road through the real
// window: the image view's record information popup, its pages and its
// pop-out placed as a module, the camera lost and back, and the module
// saved, restored from the workspace through the main menu without its
// camera, and closed from its panel.
Item {
    id: root
    width: 1200
    height: 800

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "RecordInfoModule"
        when: windowShown

        property var backend: null
        readonly property string itemUrl: "qrc:/qt/qml/com/zylo/Corvix/modules/RecordInfoModuleItem.qml"

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            TestSupport.rejectFileDialog()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function part(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // A tab button: a delegate of the tab list, which is no parent of it.
        function tab(item, index) {
            const list = part(item, "tabButtonsListView")
            tryVerify(() => list.itemAtIndex(index) !== null, 2000, "tab " + index)
            return list.itemAtIndex(index)
        }

        // Waits for the item's end, which destroy() defers.
        function destroyAndWait(item) {
            let gone = false
            createTemporaryQmlObject("import QtQuick; QtObject { property var whenGone: null; "
                                     + "Component.onDestruction: whenGone() }", item).whenGone = () => { gone = true }
            item.destroy()
            tryVerify(() => gone, 3000, "the item is destroyed")
        }

        // The item as a host makes it: in this window, 800 x 500.
        function newItem(properties) {
            const component = Qt.createComponent(itemUrl)
            verify(component.status === Component.Ready, component.errorString())
            const host = createTemporaryQmlObject("import QtQuick; Item { width: 800; height: 500 }", root)
            const all = Object.assign({ documentModel: null, backend: backend }, properties)
            const item = component.createObject(host, all)
            verify(item !== null)
            return item
        }

        function camera(connected) {
            const document = ImageViewSupport.newCameraDocument(connected === undefined ? true : connected)
            verify(document !== null)
            return document
        }

        // A record information module model of the document, outside any
        // frame; the root object hands it over.
        function moduleModelOf(document, name) {
            const module = backend.newModule(ModuleKind.RECORD_INFO, document, name)
            verify(module !== null)
            return module
        }

        // ---- state table -----------------------------------------------------

        function test_stateTable_data() {
            const codes = [
                { code: RecordStatusModel.NOT_STARTED, name: "NOT_STARTED", idle: true, text: "Ready" },
                { code: RecordStatusModel.STARTING, name: "STARTING", text: "Starting" },
                { code: RecordStatusModel.RECORDING, name: "RECORDING", text: "Acquiring" },
                { code: RecordStatusModel.STOPPING, name: "STOPPING", text: "Stopping" },
                { code: RecordStatusModel.WRITING, name: "WRITING", text: "Writing File To Disk" },
                { code: RecordStatusModel.DONE, name: "DONE", idle: true, text: "Ready" },
                { code: RecordStatusModel.WAITING, name: "WAITING", idle: true, text: "Waiting" },
            ]
            const rows = []
            for (const c of codes) {
                for (const p of [false, true]) {
                    for (const f of [false, true]) {
                        const filling = c.idle === true && p && !f
                        const ready = c.idle === true && p && f
                        const recording = c.code === RecordStatusModel.RECORDING
                        const writing = c.code === RecordStatusModel.WRITING
                        rows.push({
                            tag: c.name + (p ? " pre-trigger" : "") + (f ? " full" : ""),
                            code: c.code, p: p, f: f,
                            text: filling ? "Filling Pre-Trigger" : c.text,
                            expected: {
                                hasRecorded: c.code !== RecordStatusModel.NOT_STARTED,
                                isRecording: recording,
                                isRecordingOrWriting: recording || writing,
                                isWritingToDisk: writing,
                                isDone: c.code === RecordStatusModel.DONE,
                                isDoneOrWaiting: c.code === RecordStatusModel.DONE
                                                 || c.code === RecordStatusModel.WAITING,
                                isFillingPretrigger: filling,
                                isRecordingOrFilling: recording || filling,
                                pretriggerReady: ready,
                            }
                        })
                    }
                }
            }
            return rows
        }

        function test_stateTable(data) {
            const document = camera()
            const status = document.record.status
            const settings = document.record.settings
            settings.pretriggerEnabled = data.p
            status.pretriggerBufferFull = data.f
            status.status = data.code
            const item = newItem({ documentModel: document })
            for (const name in data.expected)
                compare(item[name](), data.expected[name], name)
            compare(item.getStatusText(status.status, settings.pretriggerEnabled, status.pretriggerBufferFull,
                                       status.posttriggerRecording, document.record.stopCalled,
                                       document.record.abortCalled), data.text)
            verify(item.statusModel === status)
        }

        // The recording's own flags, the first match winning; the periodic
        // and memory predicates; an unknown code.
        function test_statusTextOrderAndOtherPredicates() {
            const document = camera()
            const item = newItem({ documentModel: document })
            const R = RecordStatusModel.RECORDING
            compare(item.getStatusText(R, false, false, true, true, true), "Acquiring Post-Trigger")
            compare(item.getStatusText(R, false, false, false, true, true), "User Stop...")
            compare(item.getStatusText(R, false, false, false, false, true), "User Abort...")
            compare(item.getStatusText(R, true, false, false, false, false), "Acquiring", "filling needs an idle code")
            compare(item.getStatusText(42, false, false, false, false, false), "")

            const status = document.record.status
            const settings = document.record.settings
            status.status = 42
            verify(item.hasRecorded())
            for (const name of ["isRecording", "isRecordingOrWriting", "isDone", "isDoneOrWaiting", "isWritingToDisk",
                                "isFillingPretrigger", "isRecordingOrFilling", "pretriggerReady"])
                verify(!item[name](), name + " with an unknown code")

            settings.periodic = true
            settings.periodicSingleFile = false
            settings.recordMode = RecordSettingsModel.TO_MEMORY
            status.status = RecordStatusModel.RECORDING
            verify(item.isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory())
            verify(item.isPeriodic())
            status.status = RecordStatusModel.WAITING
            verify(!item.isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory())
            verify(!item.isWaitingAndPeriodicAndSingleFileRecording())
            settings.periodicSingleFile = true
            verify(item.isWaitingAndPeriodicAndSingleFileRecording())

            // The status's own pre-trigger flag decides, not the settings'.
            settings.pretriggerEnabled = true
            status.pretriggerEnabled = false
            status.pretriggerMemoryLimitExceeded = true
            verify(!item.exceededMemoryLimit())
            status.pretriggerEnabled = true
            verify(item.exceededMemoryLimit())
            status.pretriggerEnabled = false
            status.memoryLimitExceeded = true
            verify(item.exceededMemoryLimit())
        }

        // Before the first recording the settings' values, after it the
        // status's; the bindings follow.
        function test_periodicValues() {
            const document = camera()
            const status = document.record.status
            const settings = document.record.settings
            settings.periodic = true
            settings.periodicManualStop = true
            settings.periodicNumSamples = 7
            status.periodic = false
            status.periodicManualStop = false
            status.periodicNumSamples = 3
            const item = newItem({ documentModel: document })
            compare([item.periodic, item.periodicManualStop, item.periodicNumSamples], [true, true, 7])
            status.status = RecordStatusModel.STARTING
            compare([item.periodic, item.periodicManualStop, item.periodicNumSamples], [false, false, 3])
            document.record.setStatusPresent(false)
            compare([item.periodic, item.periodicManualStop, item.periodicNumSamples], [false, false, 0])
            document.record.setStatusPresent(true)
            status.status = RecordStatusModel.NOT_STARTED
            document.record.setSettingsPresent(false)
            compare([item.periodic, item.periodicManualStop, item.periodicNumSamples], [false, false, 0])
        }

        // ---- guards ----------------------------------------------------------

        function test_guards_data() {
            return [
                { tag: "everything", missing: "", guards: [true, true, true, true, true] },
                { tag: "no document", missing: "document", guards: [false, false, false, false, false] },
                { tag: "no realtime", missing: "realtime", guards: [false, false, true, true, true] },
                { tag: "disconnected", missing: "connection", guards: [true, false, true, true, true] },
                { tag: "no record", missing: "record", guards: [true, true, false, false, false] },
                { tag: "no settings", missing: "settings", guards: [true, true, true, false, true] },
                { tag: "no status", missing: "status", guards: [true, true, true, true, false] },
            ]
        }

        // Each guard false exactly with its object missing; the predicates
        // that need a missing object false even in a state that would make
        // them true.
        function test_guards(data) {
            const document = camera(data.missing !== "connection")
            const status = document.record.status
            const settings = document.record.settings
            status.status = RecordStatusModel.WRITING
            settings.periodic = true
            const item = newItem({ documentModel: data.missing === "document" ? null : document })
            if (data.missing === "realtime")
                document.setRealtimePresent(false)
            if (data.missing === "record")
                document.setRecordPresent(false)
            if (data.missing === "settings")
                document.record.setSettingsPresent(false)
            if (data.missing === "status")
                document.record.setStatusPresent(false)
            compare([item.realtimeExists(), item.isConnected(), item.recordModelExists(), item.recordSettingsExists(),
                     item.recordStatusExists()], data.guards)
            const statusThere = data.guards[4]
            const settingsThere = data.guards[3]
            compare(item.isRecordingOrWriting(), statusThere, "needs the status only")
            compare(item.hasRecorded(), statusThere)
            compare(item.isWritingToDisk(), statusThere && settingsThere, "needs the settings too")
            compare(item.isPeriodic(), settingsThere)
            compare(item.statusModel === status, statusThere)
            if (!statusThere)
                compare(Object.keys(item.statusModel).length, 0, "an empty object")
            compare(part(item, "connectionFailedRectangle").visible, !data.guards[1])
        }

        // ---- completion and destruction --------------------------------------

        function test_completionConnections_data() {
            return [
                { tag: "everything", missing: "", moved: { recorded: true, snapshot: true, count: true, settings: true,
                                                          realtime: true } },
                { tag: "no document", missing: "document", moved: {} },
                { tag: "no status", missing: "status", moved: {} },
                { tag: "no settings", missing: "settings", moved: { recorded: true, snapshot: true, count: true } },
                { tag: "no realtime", missing: "realtime", moved: { recorded: true, snapshot: true, count: true,
                                                                   settings: true } },
            ]
        }

        // Each signal in turn: which label it moved. The object missing at
        // creation comes back first, so that its signal can fire.
        function test_completionConnections(data) {
            // Every refresh runs without a word, the Dashboard's label not
            // there yet.
            failOnWarning(/RecordInfoModuleItem/)
            const document = camera()
            const record = document.record
            if (data.missing === "status")
                record.setStatusPresent(false)
            if (data.missing === "settings")
                record.setSettingsPresent(false)
            if (data.missing === "realtime")
                document.setRealtimePresent(false)
            const item = newItem({ documentModel: data.missing === "document" ? null : document })
            const last = part(item, "lastFilenameLabel")
            const video = part(item, "recordingFilenamePreviewLabel")
            const snapshot = part(item, "snapshotFilenamePreviewLabel")
            compare(last.text, data.missing === "document" || data.missing === "status" ? "N/A" : "",
                    "the empty file name of a status, not N/A")
            record.setStatusPresent(true)
            record.setSettingsPresent(true)
            document.setRealtimePresent(true)

            last.text = "before"
            record.status.filename = "/data/runs/first.obx|/data/runs/first_vis.obx"
            compare(last.text, data.moved.recorded ? "first.obx + first_vis.obx" : "before", "filenameChanged")
            last.text = "before"
            document.setLastSnapshotFilenameForTest("/data/shots/shot 1.png")
            compare(last.text, data.moved.snapshot ? "/data/shots/shot 1.png" : "before", "lastSnapshotFilenameChanged")

            video.text = "before"
            snapshot.text = "before"
            record.settings.apply()
            compare(video.text, data.moved.settings ? "" : "before", "recordSettingsChanged: the video name")
            compare(snapshot.text, "before", "recordSettingsChanged leaves the snapshot name")
            video.text = "before"
            document.realtime.filenamePrefix = "x"
            compare(snapshot.text, data.moved.realtime ? "" : "before", "snapshotFilenameSettingsChanged")
            compare(video.text, "before", "snapshotFilenameSettingsChanged leaves the video name")
            video.text = "before"
            snapshot.text = "before"
            backend.corvixModel.someDocumentModelWorkerUpdatedTheGlobalRecordCount(2)
            compare([video.text, snapshot.text], data.moved.count ? ["", ""] : ["before", "before"],
                    "globalRecordCountChanged")
            item.destroy()
        }

        // The host moved the document before the item went: its release
        // touches only what it connected, nothing is said, and neither the
        // old objects' signals nor the new ones' reach the dead item.
        function test_destructionAfterTheDocumentWasReplaced() {
            failOnWarning(/RecordInfoModuleItem/)
            const first = camera()
            const second = camera()
            second.setRealtimePresent(false)
            const item = newItem({ documentModel: first })
            const witness = newItem({ documentModel: first })
            const witnessLabel = part(witness, "lastFilenameLabel")
            item.documentModel = second
            destroyAndWait(item)
            // The witness, connected to the same objects, proves each signal
            // ran.
            first.record.status.filename = "/a/one.obx"
            compare(witnessLabel.text, "one.obx")
            first.setLastSnapshotFilenameForTest("/a/shot.png")
            compare(witnessLabel.text, "/a/shot.png")
            first.record.settings.apply()
            first.realtime.filenamePrefix = "y"
            backend.corvixModel.someDocumentModelWorkerUpdatedTheGlobalRecordCount(3)
            second.record.status.filename = "/b/two.obx"
            destroyAndWait(witness)
            first.record.status.filename = "/a/three.obx"
            backend.corvixModel.someDocumentModelWorkerUpdatedTheGlobalRecordCount(4)
        }

        // ---- tab strip -------------------------------------------------------

        function test_tabStrip_data() {
            return [
                { tag: "module", module: true, count: 2, small: true, height: 36, column: 36, list: 76, toggle: ">" },
                { tag: "popup", module: false, count: 3, small: false, height: 50, column: 190, list: 156, toggle: "<" },
            ]
        }

        function test_tabStrip(data) {
            const document = camera()
            const module = data.module ? moduleModelOf(document, "Record Info 1") : null
            const item = newItem({ documentModel: document, hasModuleModel: data.module,
                                   recordInfoModuleModel: module })
            const column = part(item, "recordInfoColumnLayout")
            const list = part(item, "tabButtonsListView")
            const toggle = part(item, "toggleButtonSizeButton")
            tryCompare(list, "count", data.count)
            compare(column.tabButtonHeight, data.height)
            compare(column.firstColumnWidth, data.column)
            compare(column.secondColumnWidth, 595)
            compare(list.height, data.list)
            compare(toggle.text, data.toggle)
            compare(toggle.height, 15)
            compare(toggle.y, list.y + list.height)
            verify(Qt.colorEqual(column.tabColor, "#1e1e1e"))
            const first = tab(item, 0)
            compare(first.height, data.height)
            compare(first.text, data.small ? "\uf0e4" : "Dashboard")
            compare(part(first, "selectionBar").width, data.small ? 3 : 5)
            verify(Qt.colorEqual(first.background.color, "#272727"), "the selected tab")
            verify(Qt.colorEqual(tab(item, 1).background.color, "#1e1e1e"))

            // A tab click selects; hovering lightens.
            mouseClick(tab(item, 1))
            compare(column.selectedListViewTabIndex, 1)
            verify(!part(first, "selectionBar").visible)
            mouseMove(first, 10, 10)
            tryVerify(() => first.hovered, 1000)
            verify(Qt.colorEqual(first.background.color, "#2d2d2d"))
            // The size switch: in the module model, or the item's own flag.
            mouseClick(toggle)
            compare(item.safeGetUseSmallTabButtons(), !data.small)
            if (data.module) {
                compare(module.useSmallTabButtons, !data.small)
                verify(!item.noModelUseSmallTabButtons)
            } else {
                verify(item.noModelUseSmallTabButtons)
            }
            compare(column.tabButtonHeight, data.small ? 50 : 36)
            compare(column.firstColumnWidth, data.small ? 190 : 36)
            compare(list.height, data.count * (data.small ? 52 : 38))
            compare(toggle.text, data.small ? "<" : ">")
            compare(column.selectedListViewTabIndex, 1, "the selection stays")
            // A tool tip only with small tabs, after its delay; switched
            // to large tabs under the mouse it goes.
            const setSmall = value => {
                if (data.module)
                    module.useSmallTabButtons = value
                else
                    item.noModelUseSmallTabButtons = value
            }
            compare(first.ToolTip.delay, 500)
            setSmall(true)
            mouseMove(first, 10, 10)
            tryVerify(() => first.hovered, 1000)
            tryVerify(() => first.ToolTip.visible, 3000, "small: the name shows")
            compare(first.ToolTip.text, "Dashboard")
            setSmall(false)
            tryVerify(() => !first.ToolTip.visible, 3000, "large: no tool tip")
            setSmall(!data.small)

            item.resetIndexOnTabButtons()
            compare(column.selectedListViewTabIndex, 0)
            if (module)
                ImageViewSupport.deleteModule(module)
        }

        // A module model given without the module host is no tab size; a
        // module host without a model keeps its own flag and ignores the
        // switch.
        function test_tabSizeWithoutItsModel() {
            const document = camera()
            const module = moduleModelOf(document, "Record Info 2")
            const popup = newItem({ documentModel: document, recordInfoModuleModel: module })
            verify(!popup.safeGetUseSmallTabButtons())
            const bare = newItem({ documentModel: document, hasModuleModel: true })
            verify(!bare.safeGetUseSmallTabButtons())
            mouseClick(part(bare, "toggleButtonSizeButton"))
            verify(!bare.safeGetUseSmallTabButtons())
            verify(!bare.noModelUseSmallTabButtons)
            compare(part(bare, "tabButtonsListView").count, 2)
            ImageViewSupport.deleteModule(module)
        }

        // ---- disconnected panel ------------------------------------------------

        function test_overlay_data() {
            return [
                { tag: "no document", document: false, shows: true },
                { tag: "no realtime", realtime: false, shows: true },
                { tag: "disconnected", connected: false, shows: true },
                { tag: "connected", shows: false },
            ]
        }

        function test_overlay(data) {
            const document = camera(data.connected !== false)
            if (data.realtime === false)
                document.setRealtimePresent(false)
            const module = moduleModelOf(document, "Record <b>Info</b> 3")
            const item = newItem({ documentModel: data.document === false ? null : document, hasModuleModel: true,
                                   recordInfoModuleModel: module })
            const overlay = part(item, "connectionFailedRectangle")
            compare(overlay.visible, data.shows)
            compare(part(item, "recordInfoColumnLayout").enabled, !data.shows)
            compare(overlay.z, 10)
            const name = part(item, "connectionFailedModuleNameText")
            compare(name.text, String(module.name))
            module.name = "Record <b>Info</b> 3"
            compare(name.text, "Record <b>Info</b> 3", "the name line follows, as plain text")
            compare(name.textFormat, Text.PlainText)
            compare(part(item, "typeOfSourceErrorMessageText").text, "Camera Disconnected")
            const panel = part(item, "connectionFailedPanel")
            compare([panel.x, panel.y, panel.width, panel.height], [15, 15, item.width - 30, item.height - 30])
            if (data.shows) {
                // Nothing behind it reacts.
                mouseClick(tab(item, 1))
                compare(part(item, "recordInfoColumnLayout").selectedListViewTabIndex, 0)
            }
            if (data.connected === false) {
                document.realtime.setConnected(true)
                verify(!overlay.visible)
                mouseClick(tab(item, 1))
                compare(part(item, "recordInfoColumnLayout").selectedListViewTabIndex, 1)
            }
            ImageViewSupport.deleteModule(module)
        }

        // In the popup: an empty name line and a button that changes nothing.
        function test_overlayInThePopup() {
            const item = newItem({})
            const overlay = part(item, "connectionFailedRectangle")
            verify(overlay.visible)
            compare(part(item, "connectionFailedModuleNameText").text, "")
            const clicks = spy(part(item, "connectionFailedCloseModuleButton"), "clicked")
            mouseClick(part(item, "connectionFailedCloseModuleButton"))
            compare(clicks.count, 1)
            verify(overlay.visible)
            compare(item.documentModel, null)
        }

        // ---- Settings Overview -------------------------------------------------

        function overviewOf(item) {
            mouseClick(tab(item, 1))
            const view = part(item, "settingsOverviewScrollView")
            verify(view.visible)
            return view
        }

        // Without settings: empty values, the periodic box 0 high, both
        // trigger boxes 130; the file name N/A without a status.
        // ---- Dashboard: the memory and disk stages' bars and markers ----------
        // The recording states of the stand-in camera x record mode x stop
        // condition -> each stage's line, bar (value, colour, indeterminate),
        // percentage and marker. "none" marks a hidden progress row.
        function test_stageBars_data() {
            const S = RecordStatusModel, M = RecordSettingsModel
            const green = "#00cc00", yellow = "#fefe00", white = "#ffffff", lightRed = Qt.lighter("red", 1.3)
            return [
                { tag: "filling the pre-trigger buffer", code: S.NOT_STARTED, pre: true, full: false,
                  fill: 0.125, ram: { role: "Pre-Trigger Buffer", value: 0.125, colour: yellow, percent: "13%", marker: "progressDots" },
                  disk: { heading: true, row: false } },
                { tag: "pre-trigger ready", code: S.DONE, pre: true, full: true, fill: 1,
                  ram: { role: "Pre-Trigger Ready", value: 1, colour: green, percent: "100%", marker: "doneGlyph" },
                  disk: { heading: true, row: false } },
                { tag: "recording to disk, frame count", code: S.RECORDING, mode: M.TO_DISK, stop: M.STOP_NUM_FRAMES,
                  queue: 0.034, acquire: 0.5,
                  ram: { role: "Write Buffer", value: 0.034, colour: green, percent: "3%", marker: "progressDots" },
                  disk: { heading: false, row: true, value: 0.5, indeterminate: false, percent: "50%", marker: "progressDots" } },
                { tag: "recording to disk, manual stop", code: S.RECORDING, mode: M.TO_DISK, stop: 0, acquire: 0.5,
                  ram: { role: "Write Buffer", value: 0, colour: green, percent: "0%", marker: "progressDots" },
                  disk: { heading: false, row: true, indeterminate: true, percent: "N/A", marker: "" } },
                { tag: "recording to memory, duration", code: S.RECORDING, mode: M.TO_MEMORY, stop: M.STOP_DURATION,
                  acquire: 0.25,
                  ram: { role: "Memory", value: 0.25, colour: green, percent: "25%", marker: "progressDots" },
                  disk: { heading: false, row: true, value: 0, indeterminate: false, percent: "0%", marker: "progressDots" } },
                { tag: "writing, memory mode", code: S.WRITING, mode: M.TO_MEMORY, acquire: 0.75, write: 0.4,
                  ram: { role: "Memory", value: 0.75, colour: green, percent: "75%", marker: "doneGlyph" },
                  disk: { heading: false, row: true, value: 0.4, indeterminate: false, percent: "40%", marker: "progressDots" } },
                { tag: "memory limit exceeded", code: S.RECORDING, mode: M.TO_MEMORY, stop: M.STOP_DURATION,
                  acquire: 0.5, exceeded: true,
                  ram: { role: "Memory limit exceeded", value: 0.5, colour: lightRed, percent: "50%", marker: "failedGlyph",
                         percentColour: lightRed },
                  disk: { heading: false, row: true, value: 0, indeterminate: false, percent: "0%", marker: "progressDots" } },
                { tag: "ready without a pre-trigger buffer", code: S.NOT_STARTED,
                  ram: { role: "Write Buffer", row: false, marker: "" }, disk: { heading: true, row: false } },
                { tag: "starting", code: S.STARTING, ram: { role: "Write Buffer", row: false, marker: "" },
                  disk: { heading: true, row: false } },
                { tag: "an unknown mode while recording", code: S.RECORDING, mode: 7, stop: M.STOP_NUM_FRAMES,
                  acquire: 0.5, queue: 0.5,
                  ram: { role: "", value: 0, colour: green, percent: "0%", marker: "progressDots" },
                  disk: { heading: false, row: true, value: 0.5, indeterminate: false, percent: "50%", marker: "progressDots" } },
            ]
        }

        function test_stageBars(data) {
            const document = camera()
            const status = document.record.status
            const settings = document.record.settings
            settings.pretriggerEnabled = data.pre === true
            settings.recordMode = data.mode === undefined ? RecordSettingsModel.TO_DISK : data.mode
            settings.stopCondition = data.stop === undefined ? 0 : data.stop
            status.pretriggerBufferFull = data.full === true
            status.pretriggerBufferFullPercent = data.fill || 0
            status.queueFullPercent = data.queue || 0
            status.acquireProgress = data.acquire || 0
            status.writeProgress = data.write || 0
            status.memoryLimitExceeded = data.exceeded === true
            status.status = data.code
            const item = newItem({ documentModel: document })
            const markers = ["progressDots", "doneGlyph", "failedGlyph"]

            compare(part(item, "firstLineRamDetailsLabel").text, data.ram.role)
            const ramRow = part(item, "ramProgressAndIconRowLayout")
            compare(ramRow.visible, data.ram.row !== false, "memory row")
            compare(part(item, "ramDetailsColumnLayout").height, data.ram.row !== false ? 36 : 22)
            if (data.ram.row !== false) {
                const bar = part(item, "ramBorderedProgressBar")
                fuzzyCompare(bar.value, data.ram.value, 1e-9)
                verify(Qt.colorEqual(bar.innerBarColor, data.ram.colour), "memory bar " + bar.innerBarColor)
                compare(part(item, "ramProgressPercentageLabel").text, data.ram.percent)
                const percentColour = part(item, "ramProgressPercentageLabel").color
                const wantedPercentColour = data.ram.percentColour === undefined ? "#ffffff" : data.ram.percentColour
                // By their texts: the lighter colour keeps another colour model.
                verify(String(percentColour) === String(wantedPercentColour),
                       "percentage " + percentColour + " wanted " + wantedPercentColour)
            }
            const ramIcon = part(item, "ramStatusIcon")
            for (const name of markers)
                compare(findChild(ramIcon, name).visible, data.ram.marker === name, "memory " + name)

            compare(part(item, "firstLineDiskDetailsLabel").visible, data.disk.heading, "heading")
            const diskRow = part(item, "diskProgressAndIconRowLayout")
            compare(diskRow.visible, data.disk.row, "disk row")
            compare(part(item, "diskDetailsColumnLayout").height, data.disk.heading || data.disk.row ? 36 : 22)
            const diskIcon = part(item, "diskStatusIcon")
            compare(diskIcon.visible, data.disk.row)
            if (data.disk.row) {
                const bar = part(item, "diskProgressBar")
                compare(bar.indeterminate, data.disk.indeterminate)
                if (!data.disk.indeterminate)
                    fuzzyCompare(bar.value, data.disk.value, 1e-9)
                compare(part(item, "diskProgressPercentageLabel").text, data.disk.percent)
                for (const name of markers)
                    compare(findChild(diskIcon, name).visible, data.disk.marker === name, "disk " + name)
            }
        }

        // The marker sits on the details column's right edge, 10 below its
        // middle; the file being written is shown plain and elided.
        function test_stageMarkerPlaceAndFileName() {
            const document = camera()
            const status = document.record.status
            document.record.settings.stopCondition = RecordSettingsModel.STOP_NUM_FRAMES
            status.filename = "/data/<i>take<i> 1.obx"
            status.status = RecordStatusModel.RECORDING
            const item = newItem({ documentModel: document })
            for (const stage of ["ram", "disk"]) {
                const column = part(item, stage + "DetailsColumnLayout")
                const icon = part(item, stage + "StatusIcon")
                compare(icon.x, column.x + column.width, stage)
                compare(icon.y + icon.height / 2, column.y + column.height / 2 + 10, stage)
            }
            const name = part(item, "secondLineDiskDetailsLabel")
            compare(name.text, "<i>take<i> 1.obx")
            compare(name.textFormat, Text.PlainText)
            compare(name.elide, Text.ElideMiddle)
        }

        function test_overviewWithoutSettings() {
            const document = camera()
            document.record.setSettingsPresent(false)
            document.record.setStatusPresent(false)
            const item = newItem({ documentModel: document })
            overviewOf(item)
            const grid = part(item, "settingsOverviewGridLayout")
            compare(grid.fillBothColumnsWidth, 575)
            compare(grid.fillSingleColumnWidth, 285)
            for (const name of ["modeLabel", "startConditionLabel", "stopConditionLabel", "lineOneOfPeriodicLabel",
                                "preTrigLabel", "postTrigLabel"])
                compare(part(item, name).text, "", name)
            for (const name of ["startConditionDetailsLabel", "stopConditionDetailsLabel", "lineTwoOfPeriodicLabel",
                                "lineThreeOfPeriodicLabel", "preTrigDetailsLabel", "postTrigDetailsLabel"])
                verify(!part(item, name).visible, name)
            compare(part(item, "periodicSection").height, 0)
            compare(part(item, "preTriggerSection").height, 130)
            compare(part(item, "postTriggerSection").height, 130)
            compare(part(item, "lastFilenameLabel").text, "N/A")
            verify(!grid.bothPreAndPostTriggersAreOff())
        }

        function test_overviewTexts() {
            const document = camera()
            const settings = document.record.settings
            const item = newItem({ documentModel: document })
            overviewOf(item)
            compare(part(item, "modeLabel").text, "Direct To Disk")
            compare(part(item, "startConditionLabel").text, "Manual")
            verify(!part(item, "startConditionDetailsLabel").visible)
            settings.recordMode = RecordSettingsModel.TO_MEMORY
            settings.stopCondition = RecordSettingsModel.STOP_DURATION
            compare(part(item, "modeLabel").text, "To Memory First, Then Disk")
            compare(part(item, "stopConditionLabel").text, "Duration")
            settings.setDescriptions({ stopConditionDetailsString: "after 00:01:00",
                                       startConditionDetailsString: " ",
                                       pretriggerString: "<i>5 s</i> at 10 Hz", posttriggerDetailsString: "" })
            compare(part(item, "stopConditionDetailsLabel").text, "after 00:01:00")
            verify(part(item, "stopConditionDetailsLabel").visible)
            verify(part(item, "startConditionDetailsLabel").visible, "blanks are a text")
            compare(part(item, "preTrigLabel").text, "<i>5 s</i> at 10 Hz")
            compare(part(item, "preTrigLabel").textFormat, Text.PlainText)
            verify(!part(item, "postTrigDetailsLabel").visible)
            // The half boxes of a row line up with the full boxes, whatever
            // room the page has beside them.
            const mode = part(item, "modeSection")
            const startBox = part(item, "startConditionSection")
            const stopBox = part(item, "stopConditionSection")
            tryCompare(mode, "width", 575)
            compare([startBox.width, stopBox.width], [285, 285])
            compare(startBox.x, mode.x)
            compare(stopBox.x + stopBox.width, mode.x + mode.width)
            compare(part(item, "preTriggerSection").x, mode.x)
            // The start lines at the column's left, the stop lines centred.
            const start = part(item, "startConditionLabel")
            const stop = part(item, "stopConditionLabel")
            compare(start.width, 279)
            compare(start.x, 0)
            compare(stop.x, 3)
        }

        function test_overviewPeriodic_data() {
            return [
                { tag: "not periodic", set: { periodic: false }, height: 60, lines: ["No"] },
                { tag: "ten into one file", set: { periodic: true, periodicManualStop: false, periodicNumSamples: 10,
                                                    periodicSingleFile: true },
                  height: 120, lines: ["Interval of 00:10:00", "Repeating 10 times", "One file"] },
                { tag: "manual stop, separate files", set: { periodic: true, periodicManualStop: true,
                                                              periodicSingleFile: false },
                  height: 120, lines: ["Interval of 00:10:00", "Until manually stopped", "Separate files"] },
                { tag: "once", set: { periodic: true, periodicManualStop: false, periodicNumSamples: 1 },
                  height: 120, lines: ["Interval of 00:10:00", "Repeating 1 times", "Separate files"] },
                // Switched while the Dashboard shows: the hidden page keeps
                // its layout until it is shown.
                { tag: "switched on behind the Dashboard", hidden: true,
                  set: { periodic: true, periodicManualStop: false, periodicNumSamples: 10, periodicSingleFile: true },
                  height: 120, lines: ["Interval of 00:10:00", "Repeating 10 times", "One file"] },
            ]
        }

        function test_overviewPeriodic(data) {
            const document = camera()
            const settings = document.record.settings
            const item = newItem({ documentModel: document })
            if (!data.hidden)
                overviewOf(item)
            for (const key in data.set)
                settings[key] = data.set[key]
            if (data.hidden) {
                verify(part(item, "dashboardScrollView").visible)
                compare(part(item, "lineOneOfPeriodicLabel").text, "No", "held while hidden")
                overviewOf(item)
            }
            tryCompare(part(item, "periodicSection"), "height", data.height)
            const names = ["lineOneOfPeriodicLabel", "lineTwoOfPeriodicLabel", "lineThreeOfPeriodicLabel"]
            for (let i = 0; i < names.length; ++i) {
                const line = part(item, names[i])
                compare(line.visible, i < data.lines.length, names[i])
                if (i < data.lines.length)
                    compare(line.text, data.lines[i], names[i])
            }
        }

        // 90 only with both buffers off; the rows below move with them.
        function test_overviewTriggerHeights() {
            const document = camera()
            const settings = document.record.settings
            const item = newItem({ documentModel: document })
            overviewOf(item)
            const pre = part(item, "preTriggerSection")
            const post = part(item, "postTriggerSection")
            const previous = part(item, "previousFileSection")
            const heights = expected => tryVerify(() => pre.height === expected && post.height === expected, 2000,
                                                  "both " + expected)
            heights(90)
            const previousY = previous.y
            settings.pretriggerEnabled = true
            heights(130)
            tryCompare(previous, "y", previousY + 40)
            settings.posttriggerEnabled = true
            settings.pretriggerEnabled = false
            heights(130)
            settings.posttriggerEnabled = false
            heights(90)
        }

        // ---- Show/Hide -----------------------------------------------------------

        function showHideOf(item) {
            mouseClick(tab(item, 2))
            verify(part(item, "showHideScrollView").visible)
        }

        function test_showHide() {
            const settings = backend.appSettingsModel
            const item = newItem({ documentModel: camera() })
            showHideOf(item)
            const show = part(item, "showWhenRecBeginsSwitch")
            const hide = part(item, "hideWhenRecEndsSwitch")
            verify(show.checked && hide.checked, "an empty store: both on")
            compare(part(item, "showHideGridLayout").switchLabelWidth, part(item, "showHideScrollView").width - 88)

            const order = []
            const asWhat = () => order.push("asWhat " + settings.recInfoShowAsWhat)
            const begins = () => order.push("begins " + settings.recInfoShowWhenRecBegins)
            const ends = () => order.push("ends " + settings.recInfoHideWhenRecEnds)
            settings.recInfoShowAsWhatChanged.connect(asWhat)
            settings.recInfoShowWhenRecBeginsChanged.connect(begins)
            settings.recInfoHideWhenRecEndsChanged.connect(ends)
            try {
                mouseClick(show)
                compare(order, ["asWhat 0", "begins false"])
                verify(!show.checked)
                compare(TestSupport.storedSetting("ivmRecInfoShowWhenRecBegins"), false)
                compare(Number(TestSupport.storedSetting("ivmRecInfoShowAsWhat")), 0)
                mouseClick(show)
                compare(order, ["asWhat 0", "begins false", "asWhat 0", "begins true"])
                order.length = 0
                mouseClick(hide)
                compare(order, ["ends false"], "only its own preference")
                compare(TestSupport.storedSetting("ivmRecInfoHideWhenRecEnds"), false)
                // A change from elsewhere moves the switch and writes nothing.
                order.length = 0
                settings.recInfoShowWhenRecBegins = false
                verify(!show.checked)
                compare(order, ["begins false"])
                mouseClick(show)
                verify(show.checked, "the binding stands after the user's toggles")
            } finally {
                settings.recInfoShowAsWhatChanged.disconnect(asWhat)
                settings.recInfoShowWhenRecBeginsChanged.disconnect(begins)
                settings.recInfoHideWhenRecEndsChanged.disconnect(ends)
            }
        }

        // ---- the user's road in the real window ---------------------------------

        function windowView() {
            return backend.windows.at(0).windowView
        }

        function clickIn(item) {
            verify(item !== null)
            mouseClick(item)
        }

        // The record information modules of every tab of the window.
        function recordInfoModules() {
            const found = []
            const tabs = backend.windows.at(0).tabs
            for (let t = 0; t < tabs.size; ++t) {
                const frames = tabs.at(t).frames
                for (let f = 0; f < frames.size; ++f) {
                    const modules = frames.at(f).modules
                    for (let m = 0; m < modules.size; ++m)
                        if (modules.at(m).kind === ModuleKind.RECORD_INFO)
                            found.push(modules.at(m))
                }
            }
            return found
        }

        function moduleItemOf(module) {
            tryVerify(() => module.view !== null, 5000, "the module's view is made")
            return part(module.view, "recordInfoModuleItem")
        }

        function test_popupPopOutDisconnectAndRestoredModuleCloses() {
            const view = windowView()
            view.width = 1400
            view.height = 900
            const ivModule = ImageViewSupport.addCameraView(backend, true, false, "Cam 7")
            tryVerify(() => ivModule.view !== null && ivModule.view.width > 0 && ivModule.view.recordInfoPopup !== null,
                      5000)
            tryVerify(() => ivModule.allButtonsEnabled, 5000)
            const document = ivModule.documentModel
            document.record.settings.setDescriptions({ stopConditionDetailsString: "after 100 frames" })
            document.record.settings.stopCondition = RecordSettingsModel.STOP_NUM_FRAMES
            // The record info button opens the popup on three wide tabs.
            clickIn(findChild(ivModule.view, "recordInfoButton"))
            const popup = ivModule.view.recordInfoPopup
            tryVerify(() => popup.opened, 3000)
            const popupItem = part(popup.contentItem, "recordInfoModuleItem")
            tryCompare(part(popupItem, "tabButtonsListView"), "count", 3)
            clickIn(tab(popupItem, 1))
            compare(part(popupItem, "stopConditionLabel").text, "Number of Frames")
            compare(part(popupItem, "stopConditionDetailsLabel").text, "after 100 frames")
            clickIn(tab(popupItem, 2))
            clickIn(part(popupItem, "hideWhenRecEndsSwitch"))
            compare(TestSupport.storedSetting("ivmRecInfoHideWhenRecEnds"), false)

            // Popped out and placed: the module's two small tabs.
            clickIn(findChild(popup, "recordInfoPopOutButton"))
            verify(backend.newModuleFramingInProgress)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            tryVerify(() => !popup.visible, 3000)
            const placeRight = () => TestSupport.findNamed(view.contentItem, "placeModuleAsNewOnRightButton")
            tryVerify(() => placeRight() !== null && placeRight().visible, 3000, "the frame offers its places")
            clickIn(placeRight())
            verify(!backend.newModuleFramingInProgress)
            const item = moduleItemOf(waiting)
            verify(item.hasModuleModel)
            verify(item.recordInfoModuleModel === waiting)
            tryCompare(part(item, "tabButtonsListView"), "count", 2)
            compare(tab(item, 0).width, 36)
            compare(tab(item, 0).height, 36)
            verify(!part(item, "connectionFailedRectangle").visible)

            // The camera lost: the panel with the module's name; back: usable.
            document.realtime.setConnected(false)
            const overlay = part(item, "connectionFailedRectangle")
            verify(overlay.visible)
            compare(part(item, "connectionFailedModuleNameText").text, waiting.name)
            document.realtime.setConnected(true)
            verify(!overlay.visible)
            clickIn(tab(item, 1))
            compare(part(item, "recordInfoColumnLayout").selectedListViewTabIndex, 1)
            clickIn(part(item, "toggleButtonSizeButton"))
            verify(!waiting.useSmallTabButtons)
            compare(tab(item, 0).height, 50)

            // Saved by the workspace's own writer, then opened through the
            // main menu: the module comes back without its camera.
            const name = waiting.name
            const folder = TestSupport.newFolder("recordinfoworkspace")
            const url = folder + "/recordinfo.obxwsp"
            verify(backend.workspace.save(url))
            backend.workspace.newUntitled()
            tryCompare(recordInfoModules(), "length", 0)
            const menu = view.mainMenu.hamburgerIconAndPopup
            clickIn(findChild(menu, "hamburgerButton"))
            tryCompare(menu.hamburgerPopup, "opened", true)
            clickIn(findChild(menu.hamburgerPopup.contentItem, "openWorkspaceItem"))
            verify(TestSupport.acceptFileDialog(url), "the open dialog is shown")
            let restored = null
            tryVerify(() => {
                const found = recordInfoModules()
                restored = found.length === 1 ? found[0] : null
                return restored !== null && restored.view !== null
            }, 20000, "the record information module comes back")
            compare(restored.name, name)
            compare(restored.documentModel, null)
            const back = moduleItemOf(restored)
            const panel = part(back, "connectionFailedRectangle")
            tryVerify(() => panel.visible && panel.width > 0, 5000)
            compare(part(back, "connectionFailedModuleNameText").text, name)
            const frame = restored.frame
            const modulesBefore = frame.modules.size
            tryVerify(() => !backend.workspace.switchInProgress, 10000)
            // The open's progress dialog stays up over the window while it
            // lists the camera that is missing; the user closes it first.
            const progress = view.openWorkspaceProgressDialog
            if (progress.visible)
                progress.close()
            tryCompare(progress, "visible", false, 3000)
            backend.workspaceDirty = false
            clickIn(part(back, "connectionFailedCloseModuleButton"))
            tryCompare(frame.modules, "size", modulesBefore - 1, 5000, "the module is gone")
            verify(backend.workspaceDirty, "the workspace changed")
        }
    }
}
