import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui
import com.zylo.CorvixTest

// The record information item's Dashboard over the stand-in camera document
// and a real root object: the page's widths and the diagram's places, one
// table per stage over the recording's states, the stream rates, the
// statistics table per state with and without periods, the memory bar and
// its legend, the page scrolling in a short module, and the animations
// resting while their stage is idle. Then the user's road through the real
// window: prepare, arm and record with the image view's buttons, open the
// record information, and follow the recording to its end.
// Run again under de_DE (rates and legend) and under a time zone whose 1970
// offset is not today's (the durations).
Item {
    id: root
    width: 1200
    height: 900

    TestCase {
        id: testCase
        name: "RecordInfoDashboard"
        when: windowShown

        property var backend: null
        readonly property string itemUrl: "qrc:/qt/qml/com/zylo/Corvix/modules/RecordInfoModuleItem.qml"
        readonly property bool decimalComma: Qt.locale().decimalPoint === ","
        readonly property color white: "#ffffff"
        readonly property color green: "#00cc00"
        readonly property color yellow: "#fefe00"
        readonly property color lightRed: Qt.lighter("red", 1.3)

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function part(item, name) {
            const found = TestSupport.findNamed(item, name)
            verify(found !== null, name)
            return found
        }

        function sameColor(actual, expected, message) {
            compare(String(actual), String(Qt.color(expected)), message)
        }

        // The item as a host makes it: in this window, 800 wide.
        function newItem(properties, hostHeight) {
            const component = Qt.createComponent(itemUrl)
            verify(component.status === Component.Ready, component.errorString())
            const host = createTemporaryQmlObject("import QtQuick; Item { width: 1000; height: "
                                                  + (hostHeight || 800) + " }", root)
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

        // A recording's state as a row names it: status code, record mode,
        // stop condition, pre-trigger on and full, the memory limit
        // exceeded, periodic (single file or not), the fractions.
        function applyState(document, row) {
            const status = document.record.status
            const settings = document.record.settings
            settings.recordMode = row.mode ?? RecordSettingsModel.TO_DISK
            settings.stopCondition = row.stop ?? RecordSettingsModel.STOP_NUM_FRAMES
            settings.pretriggerEnabled = row.p === true
            settings.periodic = row.periodic === true
            settings.periodicSingleFile = row.singleFile === true
            status.pretriggerBufferFull = row.f === true
            status.memoryLimitExceeded = row.x === true
            status.pretriggerBufferFullPercent = row.pretriggerFill ?? 0.456
            status.queueFullPercent = row.queue ?? 0.125
            status.acquireProgress = row.acquire ?? 0.034
            status.writeProgress = row.write ?? 0.25
            status.filename = "/data/runs/first.obx"
            status.status = row.code
        }

        function at(item, name, relativeTo) {
            const found = part(item, name)
            return found.mapToItem(relativeTo, 0, 0)
        }

        // ---- widths and places -------------------------------------------------

        function test_widthsAndColours_data() {
            return [
                { tag: "800 wide", moduleWidth: 800, second: 595, column: 601, first: 176, rest: 206, diagram: 410 },
                { tag: "1000 wide", moduleWidth: 1000, second: 745, column: 751, first: 226, rest: 256, diagram: 560 },
            ]
        }
        function test_widthsAndColours(data) {
            const item = newItem({ documentModel: camera(), moduleWidth: data.moduleWidth })
            const column = part(item, "dashboardColumnLayout")
            compare(part(item, "recordInfoColumnLayout").secondColumnWidth, data.second)
            compare(column.width, data.column)
            compare(column.tableFirstColumnWidth, data.first)
            compare(column.tableRestOfColumnsWidth, data.rest)
            const grid = part(item, "diagramGridLayout")
            compare(grid.diagramSecondColumnWidth, data.diagram)
            compare(grid.graphicalAreaHeight, 206)
            compare(grid.indentComputerIcon, 17)
            sameColor(grid.arrowLightRed, Qt.lighter("red", 1.3), "light red is Qt's lightening of red")
            compare(String(grid.arrowLightRed), "#ff4c4c")
            sameColor(grid.arrowYellow, "#fefe00")
            // Only the Dashboard shows on its tab.
            verify(part(item, "dashboardScrollView").visible)
            part(item, "recordInfoColumnLayout").selectedListViewTabIndex = 1
            verify(!part(item, "dashboardScrollView").visible)
        }

        // Each element against the diagram's own coordinates: the camera's
        // around its icon, the others in the graphical area.
        function test_placements() {
            const item = newItem({ documentModel: camera() })
            const left = part(item, "leftSideDiagramItem")
            compare([left.width, left.height], [180, 24])
            const rows = [
                ["cameraIconLabel", 71, -7, 38, 38],
                ["cameraSequencingModeLabel", 10, -81, 160, 44],
                ["cameraStatusLabel", 5, 41, 170, 65],
                ["cameraToComputerRightArrow", 123, 3, 50, 18],
            ]
            for (const r of rows) {
                const p = at(item, r[0], left)
                const found = part(item, r[0])
                compare([p.x, p.y, found.width, found.height], [r[1], r[2], r[3], r[4]], r[0])
            }
            const rate = part(item, "cameraFrameRatelabel")
            compare(rate.mapToItem(left, 0, 0).y, -37)
            compare(rate.mapToItem(left, rate.width / 2, 0).x, 90)

            const area = part(item, "graphicalAreaItem")
            compare(area.height, 206)
            const areaRows = [
                ["computerIconHolderRectangle", 0, 64, 38, 78],
                ["computerIconLabel", 0, 84, 38, 38],
                ["computerToMemoryUpRightArrow", 46, 59, 30, 30],
                ["ramIconLabel", 80, 36, 38, 38],
                ["memoryToDiskDownArrow", 87, 83, 24, 40],
                ["diskIconLabel", 80, 132, 38, 38],
                ["ramDetailsItem", 128, 32, 266, 50],
                ["diskDetailsItem", 128, 126, 266, 50],
                ["computerFrameRectangle", 17, 0, area.width - 23, 206],
            ]
            for (const r of areaRows) {
                const p = at(item, r[0], area)
                const found = part(item, r[0])
                compare([p.x, p.y, found.width, found.height], [r[1], r[2], r[3], r[4]], r[0])
            }
            const ramRate = part(item, "ramWriteRateLabel")
            compare(ramRate.mapToItem(area, 0, ramRate.height).y, 30)
            compare(ramRate.mapToItem(area, ramRate.width / 2, 0).x, 99)
            const diskRate = part(item, "diskWriteRateLabel")
            compare(diskRate.mapToItem(area, 0, 0).y, 176)
            // The camera, its arrow and the computer on one centre line.
            const line = y => part(item, y).mapToItem(item, 0, part(item, y).height / 2).y
            compare(line("cameraToComputerRightArrow"), line("cameraIconLabel"))
            compare(line("computerIconLabel"), line("cameraIconLabel"))
        }

        // ---- the camera and the computer ---------------------------------------

        function test_cameraAndComputerStage_data() {
            const W = white, G = green, Y = yellow
            return [
                { tag: "not started", code: RecordStatusModel.NOT_STARTED, colours: [G, G, W], text: "Ready" },
                { tag: "filling", code: RecordStatusModel.NOT_STARTED, p: true, colours: [Y, Y, Y],
                  text: "Filling Pre-Trigger" },
                { tag: "ready", code: RecordStatusModel.DONE, p: true, f: true, colours: [G, G, G], text: "Ready" },
                { tag: "waiting, filling", code: RecordStatusModel.WAITING, p: true, colours: [Y, Y, Y],
                  text: "Filling Pre-Trigger" },
                { tag: "starting", code: RecordStatusModel.STARTING, p: true, colours: [G, G, W], text: "Starting" },
                { tag: "recording", code: RecordStatusModel.RECORDING, colours: [G, G, G], text: "Acquiring" },
                { tag: "recording, limit", code: RecordStatusModel.RECORDING, x: true, colours: [G, G, G],
                  text: "Acquiring" },
                { tag: "stopping", code: RecordStatusModel.STOPPING, colours: [G, G, W], text: "Stopping" },
                { tag: "writing", code: RecordStatusModel.WRITING, colours: [G, G, W], text: "Writing File To Disk" },
                { tag: "done", code: RecordStatusModel.DONE, colours: [G, G, W], text: "Ready" },
            ]
        }
        function test_cameraAndComputerStage(data) {
            const document = camera()
            const item = newItem({ documentModel: document })
            applyState(document, data)
            sameColor(part(item, "cameraIconLabel").color, data.colours[0], "camera icon")
            sameColor(part(item, "cameraToComputerRightArrow").color, data.colours[0], "camera arrow")
            sameColor(part(item, "computerIconLabel").color, data.colours[1], "computer icon")
            sameColor(part(item, "computerToMemoryUpRightArrow").color, data.colours[2], "computer to memory")
            compare(part(item, "cameraStatusLabel").text, data.text)
            compare(part(item, "recordModeLabel").text, "Record to Disk Mode")
        }

        // The mode texts, the fallbacks and the status or streams missing.
        function test_cameraTextsAndFallbacks() {
            const document = camera()
            const item = newItem({ documentModel: document })
            const mode = part(item, "cameraSequencingModeLabel")
            const title = part(item, "recordModeLabel")
            const rate = part(item, "cameraFrameRatelabel")
            compare(mode.text, "Single Preset")
            ImageViewSupport.reportPresets(document, 3, true, false, 0)
            tryCompare(mode, "text", "Preset Sequencing")
            ImageViewSupport.reportPresets(document, 3, true, true, 0)
            tryCompare(mode, "text", "Superframing")
            ImageViewSupport.reportPresets(document, 3, false, true, 0)
            tryCompare(mode, "text", "Single Preset")
            document.record.settings.recordMode = RecordSettingsModel.TO_MEMORY
            compare(title.text, "Record to Memory Mode")
            document.record.settings.recordMode = 7
            compare(title.text, "Unknown Mode")
            document.record.setSettingsPresent(false)
            compare(title.text, "Unknown Mode")
            compare(part(item, "firstLineRamDetailsLabel").text, "")
            // Connected, the status gone: the fallback rate, no status text,
            // the icons green and the arrows white.
            document.record.setStatusPresent(false)
            verify(rate.visible)
            compare(rate.text, "0.0 Hz")
            compare(part(item, "cameraStatusLabel").text, "")
            sameColor(part(item, "cameraIconLabel").color, green)
            sameColor(part(item, "computerToMemoryUpRightArrow").color, white)
            sameColor(part(item, "memoryToDiskDownArrow").color, white)
            document.record.setStatusPresent(true)
            document.record.status.setStreamCount(0)
            compare(rate.text, " Hz")
            document.setRecordPresent(false)
            compare(rate.text, "0.0 Hz")
            verify(!part(item, "ramProgressAndIconRowLayout").visible)
            compare(part(item, "secondLineDiskDetailsLabel").text, "")
            document.setRecordPresent(true)
            // Not connected: "Not Connected" and the rate hidden.
            document.realtime.setConnected(false)
            compare(mode.text, "Not Connected")
            verify(!rate.visible)
            compare(rate.text, "0.0 Hz")
            // Without a document every rule keeps its fallback.
            const bare = newItem({})
            compare(part(bare, "cameraSequencingModeLabel").text, "Not Connected")
            compare(part(bare, "ramWriteRateLabel").text, "Idle")
            compare(part(bare, "diskWriteRateLabel").text, "Idle")
            compare(part(bare, "secondLineDiskDetailsLabel").text, "")
            verify(part(bare, "diskProgressBar").indeterminate)
        }

        // ---- rates --------------------------------------------------------------

        // Each rate rule over 0, 1 and 2 streams, in stream order, in the
        // system locale; a missing entry and a huge count do not stop it.
        function test_rates_data() {
            const c = decimalComma
            return [
                { tag: "none", rates: [], text: " Hz" },
                { tag: "one", rates: [29.94], text: c ? "29,9 Hz" : "29.9 Hz" },
                { tag: "two", rates: [59.96, 30.04], text: c ? "60,0 : 30,0 Hz" : "60.0 : 30.0 Hz" },
                { tag: "no group separator", rates: [1234.56], text: c ? "1234,6 Hz" : "1234.6 Hz" },
            ]
        }
        function test_rates(data) {
            const document = camera()
            const item = newItem({ documentModel: document })
            const status = document.record.status
            status.setStreamCount(data.rates.length)
            for (let i = 0; i < data.rates.length; ++i) {
                const stream = status.streams.at(i)
                stream.cameraFrameRate = data.rates[i]
                stream.measuredFrameRate = data.rates[i]
                stream.writeRate = data.rates[i]
                stream.frameRate = data.rates[i]
                stream.periodicFrameRate = data.rates[i]
            }
            applyState(document, { code: RecordStatusModel.RECORDING })
            compare(part(item, "cameraFrameRatelabel").text, data.text, "camera")
            compare(part(item, "ramWriteRateLabel").text, data.text, "memory")
            compare(part(item, "diskWriteRateLabel").text, data.text, "disk")
            const table = data.text.slice(0, data.text.length - 3)
            compare(part(item, "frameRateCurrentLabel").text, table, "statistics")
            // The camera lost while the status still records: idle.
            document.realtime.setConnected(false)
            compare(part(item, "ramWriteRateLabel").text, "Idle")
            compare(part(item, "diskWriteRateLabel").text, "Idle")
        }

        // ---- memory -------------------------------------------------------------

        function test_memoryStage_data() {
            const W = white, G = green, Y = yellow, R = lightRed
            const disk = RecordSettingsModel.TO_DISK, memory = RecordSettingsModel.TO_MEMORY
            const rates = decimalComma ? "59,9 Hz" : "59.9 Hz"
            // icon, role line, row shown, percentage, bar colour, marks
            // [inProgress, good, error], rate
            return [
                { tag: "filling", code: RecordStatusModel.NOT_STARTED, p: true, icon: Y, role: "Pre-Trigger Buffer",
                  row: true, percent: "46%", bar: Y, marks: [true, false, false], rate: rates },
                { tag: "ready", code: RecordStatusModel.NOT_STARTED, p: true, f: true, pretriggerFill: 1, icon: G,
                  role: "Pre-Trigger Ready", row: true, percent: "100%", bar: G, marks: [false, true, false],
                  rate: "Idle" },
                { tag: "done, ready", code: RecordStatusModel.DONE, p: true, f: true, icon: G, role: "Pre-Trigger Ready",
                  row: true, percent: "46%", bar: G, marks: [false, true, false], rate: "Idle" },
                { tag: "recording to disk", code: RecordStatusModel.RECORDING, icon: G, role: "Write Buffer", row: true,
                  percent: "13%", bar: G, marks: [true, false, false], rate: rates },
                { tag: "recording to memory", code: RecordStatusModel.RECORDING, mode: memory, icon: G, role: "Memory",
                  row: true, percent: "3%", bar: G, marks: [true, false, false], rate: rates },
                { tag: "writing, disk", code: RecordStatusModel.WRITING, icon: Y, role: "Write Buffer", row: true,
                  percent: "13%", bar: G, marks: [false, true, false], rate: "Idle" },
                { tag: "writing, memory", code: RecordStatusModel.WRITING, mode: memory, icon: Y, role: "Memory",
                  row: true, percent: "3%", bar: G, marks: [false, true, false], rate: "Idle" },
                { tag: "idle", code: RecordStatusModel.NOT_STARTED, icon: W, role: "Write Buffer", row: false,
                  percent: "0%", bar: W, marks: [false, false, false], rate: "Idle" },
                { tag: "waiting, memory", code: RecordStatusModel.WAITING, mode: memory, icon: W, role: "Memory",
                  row: false, percent: "0%", bar: W, marks: [false, false, false], rate: "Idle" },
                { tag: "starting", code: RecordStatusModel.STARTING, p: true, icon: W, role: "Write Buffer",
                  row: false, percent: "0%", bar: W, marks: [false, false, false], rate: "Idle" },
                { tag: "stopping", code: RecordStatusModel.STOPPING, p: true, mode: memory, icon: W, role: "Memory",
                  row: false, percent: "0%", bar: W, marks: [false, false, false], rate: "Idle" },
                { tag: "limit, recording to memory", code: RecordStatusModel.RECORDING, mode: memory, x: true, icon: R,
                  role: "Memory limit exceeded", row: true, percent: "3%", bar: R, marks: [false, false, true],
                  rate: rates },
                { tag: "limit, idle", code: RecordStatusModel.NOT_STARTED, x: true, icon: R,
                  role: "Memory limit exceeded", row: false, percent: "0%", bar: R, marks: [false, false, true],
                  rate: "Idle" },
                { tag: "another mode", code: RecordStatusModel.RECORDING, mode: 5, icon: G, role: "", row: true,
                  percent: "0%", bar: G, marks: [true, false, false], rate: rates },
                { tag: "fill above 1", code: RecordStatusModel.RECORDING, queue: 1.3, icon: G, role: "Write Buffer",
                  row: true, percent: "100%", bar: G, marks: [true, false, false], rate: rates },
                { tag: "fill not a number", code: RecordStatusModel.RECORDING, queue: NaN, icon: G,
                  role: "Write Buffer", row: true, percent: "0%", bar: G, marks: [true, false, false], rate: rates },
                { tag: "fill infinite", code: RecordStatusModel.RECORDING, queue: Infinity, icon: G,
                  role: "Write Buffer", row: true, percent: "0%", bar: G, marks: [true, false, false], rate: rates },
                { tag: "fill below 0", code: RecordStatusModel.RECORDING, queue: -0.5, icon: G, role: "Write Buffer",
                  row: true, percent: "0%", bar: G, marks: [true, false, false], rate: rates },
            ]
        }
        function test_memoryStage(data) {
            const document = camera()
            const item = newItem({ documentModel: document })
            document.record.status.setStreamCount(1)
            document.record.status.streams.at(0).measuredFrameRate = 59.94
            applyState(document, data)
            sameColor(part(item, "ramIconLabel").color, data.icon, "memory icon")
            compare(part(item, "firstLineRamDetailsLabel").text, data.role)
            const row = part(item, "ramProgressAndIconRowLayout")
            compare(row.visible, data.row, "progress row")
            compare(part(item, "ramDetailsColumnLayout").height, data.row ? 36 : 22)
            const bar = part(item, "ramBorderedProgressBar")
            verify(isFinite(bar.value))
            compare(part(item, "ramProgressPercentageLabel").text, data.percent)
            sameColor(part(item, "ramProgressPercentageLabel").color, data.x ? lightRed : white, "percentage")
            sameColor(bar.innerBarColor, data.bar, "bar")
            const icon = part(item, "ramStatusIcon")
            compare([icon.inProgress, icon.good, icon.error], data.marks, "marks")
            compare(part(item, "ramWriteRateLabel").text, data.rate)
            verify(!part(item, "secondLineRamDetailsLabel").visible)
            // The bar's fill drawn at its value.
            const fill = part(bar, "progressRectangle")
            compare(fill.width, Math.max(0, bar.visualPosition * bar.width - 4))
        }

        // ---- disk ---------------------------------------------------------------

        function test_diskStage_data() {
            const W = white, G = green, Y = yellow
            const disk = RecordSettingsModel.TO_DISK, memory = RecordSettingsModel.TO_MEMORY
            const frames = RecordSettingsModel.STOP_NUM_FRAMES, manual = RecordSettingsModel.STOP_MANUAL
            const rates = decimalComma ? "59,9 : 30,0 Hz" : "59.9 : 30.0 Hz"
            // arrow, rate, heading, file ("next" for the preview), row,
            // indeterminate, percentage, dots, column height
            return [
                { tag: "not started", code: RecordStatusModel.NOT_STARTED, arrow: W, rate: "Idle", heading: true,
                  file: "next", row: false, indeterminate: true, percent: "N/A", dots: false, height: 36 },
                { tag: "done", code: RecordStatusModel.DONE, arrow: W, rate: "Idle", heading: true, file: "next",
                  row: false, indeterminate: true, percent: "N/A", dots: false, height: 36 },
                { tag: "starting", code: RecordStatusModel.STARTING, arrow: W, rate: "Idle", heading: true,
                  file: "next", row: false, indeterminate: true, percent: "N/A", dots: false, height: 36 },
                { tag: "to disk, frames", code: RecordStatusModel.RECORDING, stop: frames, acquire: 0.5, arrow: G,
                  rate: rates, heading: false, file: "first.obx", row: true, indeterminate: false, percent: "50%",
                  dots: true, height: 36 },
                { tag: "to disk, duration", code: RecordStatusModel.RECORDING, stop: RecordSettingsModel.STOP_DURATION,
                  acquire: 0.125, arrow: G, rate: rates, heading: false, file: "first.obx", row: true,
                  indeterminate: false, percent: "13%", dots: true, height: 36 },
                { tag: "to disk, by hand", code: RecordStatusModel.RECORDING, stop: manual, arrow: G, rate: rates,
                  heading: false, file: "first.obx", row: true, indeterminate: true, percent: "N/A", dots: false,
                  height: 36 },
                { tag: "to memory, frames", code: RecordStatusModel.RECORDING, mode: memory, stop: frames, acquire: 0.5,
                  arrow: W, rate: rates, heading: false, file: "first.obx", row: true, indeterminate: false,
                  percent: "0%", dots: true, height: 36 },
                { tag: "to memory, periodic separate files", code: RecordStatusModel.RECORDING, mode: memory,
                  stop: manual, periodic: true, arrow: W, rate: "Idle", heading: false, file: "next", row: true,
                  indeterminate: true, percent: "N/A", dots: false, height: 36 },
                { tag: "writing", code: RecordStatusModel.WRITING, mode: memory, write: 0.25, arrow: Y, rate: rates,
                  heading: false, file: "first.obx", row: true, indeterminate: false, percent: "25%", dots: true,
                  height: 36 },
                { tag: "writing beyond its end", code: RecordStatusModel.WRITING, write: 7, arrow: Y, rate: rates,
                  heading: false, file: "first.obx", row: true, indeterminate: false, percent: "100%", dots: true,
                  height: 36 },
                { tag: "waiting, single file", code: RecordStatusModel.WAITING, periodic: true, singleFile: true,
                  arrow: W, rate: "Idle", heading: false, file: "first.obx", row: false, indeterminate: true,
                  percent: "N/A", dots: false, height: 22 },
                { tag: "waiting, separate files", code: RecordStatusModel.WAITING, periodic: true, arrow: W,
                  rate: "Idle", heading: true, file: "next", row: false, indeterminate: true, percent: "N/A",
                  dots: false, height: 36 },
            ]
        }
        function test_diskStage(data) {
            const document = camera()
            const item = newItem({ documentModel: document })
            document.record.status.setStreamCount(2)
            document.record.status.streams.at(0).writeRate = 59.94
            document.record.status.streams.at(1).writeRate = 30
            applyState(document, data)
            const arrow = part(item, "memoryToDiskDownArrow")
            sameColor(arrow.color, data.arrow, "arrow")
            sameColor(part(item, "diskIconLabel").color, data.arrow, "disk icon")
            compare(part(item, "diskWriteRateLabel").text, data.rate)
            compare(part(item, "firstLineDiskDetailsLabel").visible, data.heading, "heading")
            compare(part(item, "secondLineDiskDetailsLabel").text,
                    data.file === "next" ? backend.nextVideoFileBaseNamePreview(document) : data.file)
            compare(part(item, "diskProgressAndIconRowLayout").visible, data.row, "progress row")
            const bar = part(item, "diskProgressBar")
            compare(bar.indeterminate, data.indeterminate, "indeterminate")
            if (data.row)
                compare(part(item, "diskProgressPercentageLabel").text, data.percent)
            const icon = part(item, "diskStatusIcon")
            compare(icon.visible, data.row, "status icon")
            compare(icon.inProgress && icon.visible, data.dots, "dots")
            verify(!icon.good && !icon.error)
            compare(part(item, "diskDetailsColumnLayout").height, data.height)
            // The marker moves only while the indeterminate bar shows.
            compare(part(bar, "swimAnimation").running, data.row && data.indeterminate, "marker")
        }

        // A pair's two files; the preview asked again on each flip.
        function test_diskFileNames() {
            const document = camera()
            const item = newItem({ documentModel: document })
            applyState(document, { code: RecordStatusModel.RECORDING })
            const line = part(item, "secondLineDiskDetailsLabel")
            document.record.status.filename = "/data/runs/pair_ir.obx|/data/runs/pair_vis.obx"
            compare(line.text, "pair_ir.obx + pair_vis.obx")
            verify(line.elide === Text.ElideMiddle)
            applyState(document, { code: RecordStatusModel.DONE })
            const flag = line.forceEvaluateKludge
            document.record.settings.apply()
            compare(line.forceEvaluateKludge, !flag, "a settings change flips the flag")
            compare(line.text, backend.nextVideoFileBaseNamePreview(document))
        }

        // ---- animations at rest ---------------------------------------------------

        // An idle item runs no animation; the dots run while their stage
        // works and stop again when it rests or the page is hidden.
        function test_idleItemRunsNoAnimation() {
            const document = camera()
            const item = newItem({ documentModel: document })
            applyState(document, { code: RecordStatusModel.NOT_STARTED, stop: RecordSettingsModel.STOP_MANUAL })
            const dots = part(part(item, "ramStatusIcon"), "dotAnimation")
            const diskDots = part(part(item, "diskStatusIcon"), "dotAnimation")
            const marker = part(part(item, "diskProgressBar"), "swimAnimation")
            verify(part(item, "diskProgressBar").indeterminate)
            verify(!dots.running && !diskDots.running && !marker.running)
            applyState(document, { code: RecordStatusModel.RECORDING, stop: RecordSettingsModel.STOP_MANUAL })
            tryVerify(() => dots.running && marker.running)
            verify(!diskDots.running, "no dots beside the moving marker")
            part(item, "recordInfoColumnLayout").selectedListViewTabIndex = 1
            tryVerify(() => !dots.running && !marker.running)
            part(item, "recordInfoColumnLayout").selectedListViewTabIndex = 0
            tryVerify(() => dots.running && marker.running)
            applyState(document, { code: RecordStatusModel.DONE, stop: RecordSettingsModel.STOP_MANUAL })
            tryVerify(() => !dots.running && !marker.running)
        }

        // ---- period headers and statistics ----------------------------------------

        function test_statistics_data() {
            const rows = []
            const states = [
                { name: "no status", code: -1, start: false, end: false, endAll: false, values: false },
                { name: "NOT_STARTED", code: RecordStatusModel.NOT_STARTED, start: false, end: false, endAll: false,
                  values: false },
                { name: "STARTING", code: RecordStatusModel.STARTING, start: true, end: false, endAll: false, values: true },
                { name: "RECORDING", code: RecordStatusModel.RECORDING, start: true, end: false, endAll: false,
                  values: true },
                { name: "STOPPING", code: RecordStatusModel.STOPPING, start: true, end: false, endAll: false, values: true },
                { name: "WRITING", code: RecordStatusModel.WRITING, start: true, end: false, endAll: false, values: true },
                { name: "WAITING", code: RecordStatusModel.WAITING, start: true, end: true, endAll: false, values: true },
                { name: "DONE", code: RecordStatusModel.DONE, start: true, end: true, endAll: true, values: true },
            ]
            for (const s of states)
                for (const periodic of [false, true])
                    rows.push(Object.assign({ tag: s.name + (periodic ? ", periodic" : ""), periodic: periodic }, s))
            return rows
        }
        function test_statistics(data) {
            const document = camera()
            const item = newItem({ documentModel: document })
            const status = document.record.status
            document.record.settings.periodic = data.periodic
            ImageViewSupport.setStatusTimes(status, {
                startTime: "2025-03-03T14:05:09.250", endTime: "2025-03-03T15:07:12.500",
                periodicStartTime: "2025-03-03T13:00:00.000", periodicEndTime: "2025-03-04T01:00:00.125",
                totalDuration: "01:02:03.000", periodicTotalDuration: "00:00:07.400" })
            status.totalFramesAcquired = 1200
            status.periodicTotalFramesAcquired = 54321
            status.setDroppedFramesText("18446744073709551614")
            status.setPeriodicDroppedFramesText("0")
            status.periodicSamplesAcquired = 3
            status.periodicNumSamples = 12
            status.setStreamCount(2)
            status.streams.at(0).frameRate = 30
            status.streams.at(0).periodicFrameRate = 29.94
            status.streams.at(1).frameRate = 29.94
            status.streams.at(1).periodicFrameRate = 9
            if (data.code < 0)
                document.record.setStatusPresent(false)
            else
                status.status = data.code
            const NA = "N/A"
            const c = decimalComma
            const english = Qt.locale().name.startsWith("en") || Qt.locale().name === "C"
            const text = name => part(item, name).text
            compare(text("startTimeCurrentLabel"), data.start ? "14:05:09.250" : NA)
            compare(text("startTimePeriodicLabel"), data.start ? "13:00:00.000" : NA)
            compare(text("endTimeCurrentLabel"), data.end ? "15:07:12.500" : NA)
            compare(text("endTimePeriodicLabel"), data.endAll ? "01:00:00.125" : NA)
            if (english) {
                compare(text("startTimeDateCurrentLabel"), data.start ? "03 Mar 2025" : "")
                compare(text("endTimeDatePeriodicLabel"), data.endAll ? "04 Mar 2025" : "")
            }
            compare(part(item, "startTimeDateCurrentLabel").visible, data.start, "the date line with its text")
            compare(part(item, "endTimeDateCurrentLabel").visible, data.end)
            compare(text("durationCurrentLabel"), data.values ? "01 h 02 min 03 s" : NA)
            compare(text("durationPeriodicLabel"), data.values ? " 07 s" : NA)
            compare(text("periodCountCurrentLabel"), data.values ? "3" : NA)
            compare(text("periodCountPeriodicLabel"), data.values ? "12" : NA)
            compare(text("framesAcquiredCurrentLabel"), data.values ? "1200" : NA)
            compare(text("framesAcquiredPeriodicLabel"), data.values ? "54321" : NA)
            compare(text("framesDroppedCurrentLabel"), data.values ? "18446744073709551614" : NA)
            compare(text("framesDroppedPeriodicLabel"), data.values ? "0" : NA)
            compare(text("frameRateCurrentLabel"), data.values ? (c ? "30,0 : 29,9" : "30.0 : 29.9") : NA)
            compare(text("frameRatePeriodicLabel"), data.values ? (c ? "29,9 : 9,0" : "29.9 : 9.0") : NA)

            // Columns, header, separator, rows.
            const column = part(item, "dashboardColumnLayout")
            const rest = column.tableRestOfColumnsWidth
            const table = part(item, "tableStatsGridLayout")
            waitForRendering(table)
            waitForItemPolished(table)
            compare(part(item, "periodicHeaderGridLayout").visible, data.periodic)
            compare(part(item, "framesAcquiredCurrentLabel").width, data.periodic ? rest : 2 * rest)
            compare(part(item, "startTimeCurrentLabel").width, data.periodic ? rest : 2 * rest)
            compare(part(item, "framesAcquiredPeriodicLabel").visible, data.periodic)
            compare(part(item, "startTimePeriodicLabel").visible, data.periodic)
            compare(part(item, "periodCountNameLabel").visible, data.periodic)
            const separator = part(item, "tableStatsSeparator")
            compare(separator.Layout.columnSpan, data.periodic ? 3 : 2)
            const name0 = part(item, "framesAcquiredNameLabel")
            const spacing = 7
            const durationLabel = part(item, "durationCurrentLabel")
            const above = data.periodic ? part(item, "periodCountCurrentLabel") : durationLabel
            compare(name0.mapToItem(table, 0, 0).y,
                    above.mapToItem(table, 0, 0).y + above.height + spacing, "no room for a hidden row")
            compare(separator.width, data.periodic ? column.tableFirstColumnWidth + 2 * rest + 2 * 5 - 10
                                                   : column.tableFirstColumnWidth + 2 * rest + 5 - 10)
            // The header keeps within the column: the rows around it keep the
            // column's width whether it shows or not.
            waitForItemPolished(column)
            if (data.periodic)
                verify(part(item, "periodicHeaderGridLayout").width <= column.width - 10)
            compare(part(item, "dashboardTopDivider").width, column.width - 20)
            compare(part(item, "dashboardBottomDivider").width, column.width - 20)
            compare(table.width, column.width - 10)
            // The time cells keep two lines while "N/A" shows.
            const startCell = part(item, "startTimeCurrentLabel").parent
            const time = part(item, "startTimeCurrentLabel"), date = part(item, "startTimeDateCurrentLabel")
            compare(startCell.Layout.preferredHeight,
                    time.contentHeight + time.topPadding + time.bottomPadding + date.contentHeight
                    + date.topPadding + date.bottomPadding + 2)
            compare(date.font.pixelSize, time.font.pixelSize - 2)
            verify(startCell.height >= 2 * date.contentHeight)
        }

        // Unknown in one column only; a manual periodic stop; the periodic
        // switch after the end; the header over its columns; no streams.
        function test_statisticsEdges() {
            const document = camera()
            const item = newItem({ documentModel: document })
            const status = document.record.status
            document.record.settings.periodic = true
            status.setDroppedFramesText("18446744073709551615")
            status.setPeriodicDroppedFramesText("12")
            status.periodicManualStop = true
            status.periodicSamplesAcquired = 4
            ImageViewSupport.setStatusTimes(status, { totalDuration: "00:00:00.400", periodicTotalDuration: "bad" })
            status.setStreamCount(0)
            status.status = RecordStatusModel.DONE
            compare(part(item, "framesDroppedCurrentLabel").text, "N/A")
            compare(part(item, "framesDroppedPeriodicLabel").text, "12")
            compare(part(item, "periodCountPeriodicLabel").text, "Manual Stop")
            compare(part(item, "periodCountCurrentLabel").text, "4")
            compare(part(item, "durationCurrentLabel").text, "", "under a second")
            compare(part(item, "durationPeriodicLabel").text, "", "not a time")
            compare(part(item, "frameRateCurrentLabel").text, "", "no streams: empty, not N/A")
            compare(part(item, "startTimeCurrentLabel").text, "", "no time: an empty line")
            verify(!part(item, "startTimeDateCurrentLabel").visible)
            // The headers stand over their columns.
            const table = part(item, "tableStatsGridLayout")
            const head = part(item, "thisPeriodHeaderLabel")
            const all = part(item, "allPeriodsHeaderLabel")
            waitForItemPolished(table)
            waitForRendering(table)
            compare(head.mapToItem(table, 0, 0).x, part(item, "framesDroppedCurrentLabel").mapToItem(table, 0, 0).x)
            compare(all.mapToItem(table, 0, 0).x, part(item, "framesDroppedPeriodicLabel").mapToItem(table, 0, 0).x)
            compare(head.font.bold, true)
            // Periodic switched off after the end: at once, values kept.
            document.record.settings.periodic = false
            verify(!part(item, "periodicHeaderGridLayout").visible)
            verify(!part(item, "framesDroppedPeriodicLabel").visible)
            verify(!part(item, "periodCountNameLabel").visible)
            compare(part(item, "framesDroppedCurrentLabel").text, "N/A")
            // Without a non-periodic header the table follows the divider.
            waitForRendering(table)
            waitForItemPolished(part(item, "dashboardColumnLayout"))
            const divider = part(item, "dashboardBottomDivider")
            compare(table.mapToItem(item, 0, 0).y, divider.mapToItem(item, 0, 0).y + 1 + 10)
        }

        // ---- memory bar and legend --------------------------------------------------

        function legendTexts(item) {
            return ["pretriggerLegendLabel", "recordingLegendLabel", "posttriggerLegendLabel", "usableLegendLabel",
                    "inUseLegendLabel", "safetyLegendLabel"].map(name => part(item, name).text)
        }
        function segments(item) {
            const names = ["memoryTrackSegment", "memoryUsableSegment", "memoryRecordingSegment",
                           "memoryPretriggerSegment", "memoryPosttriggerSegment", "memoryInUseSegment",
                           "memorySafetySegment"]
            return names.map(name => {
                const s = part(item, name)
                return { x: s.x, width: s.visible ? s.width : 0, color: String(s.color) }
            })
        }

        // The worked example on a bar 640 wide; not enough memory; no status;
        // a total of 0, below 0 or not a number.
        function test_memoryLegend_data() {
            const ok = { totalGiB: 64, usableGiB: 40, inUseGiB: 16, safetyGiB: 4 }
            return [
                { tag: "worked example", budget: ok, enough: true,
                  widths: [640, 420, 120, 20, 30, 140, 40], xs: [0, 0, 0, 0, 90, 500, 600],
                  colours: ["#48484f", "#436743", "#009e0f", "#e06666", "#2b78e4", "#9999ff", "#ff9900"],
                  texts: ["Pre-trigger: 2.00 GB", "Recording: 7.00 GB", "Post-trigger: 3.00 GB", "Usable: 42.00 GB",
                          "In Use: 14.00 GB", "Safety: 4.00 GB"] },
                { tag: "not enough memory", budget: ok, enough: false,
                  widths: [640, 420, 120, 20, 30, 140, 40], xs: [0, 0, 0, 0, 90, 500, 600],
                  colours: ["#48484f", "#436743", "#800000", "#800000", "#800000", "#9999ff", "#ff9900"] },
                { tag: "no status", budget: ok, noStatus: true, widths: [640, 0, 0, 0, 0, 0, 40],
                  texts: ["", "", "", "", "", "Safety: 4.00 GB"] },
                { tag: "the root model's empty budget", widths: [640, 0, 0, 0, 0, 0, 0],
                  texts: ["Pre-trigger: 2.00 GB", "Recording: 7.00 GB", "Post-trigger: 3.00 GB", "Usable: 2.00 GB",
                          "In Use: -2.00 GB", "Safety: 0.00 GB"] },
                { tag: "total below 0", budget: { totalGiB: -8, usableGiB: 40, inUseGiB: 16, safetyGiB: 4 },
                  widths: [640, 0, 0, 0, 0, 0, 0] },
                { tag: "total not a number", budget: { totalGiB: NaN, usableGiB: 40, inUseGiB: 16, safetyGiB: 4 },
                  widths: [640, 0, 0, 0, 0, 0, 0] },
                { tag: "use beyond the total", budget: { totalGiB: 8, usableGiB: 40, inUseGiB: 16, safetyGiB: 4 },
                  widths: [640, 640, 640, 160, 240, 640, 320], xs: [0, 0, 0, 0, 400, 0, 320] },
            ]
        }
        function test_memoryLegend(data) {
            const document = camera()
            // 906 wide: the column 680, the bar 640 between its margins.
            const item = newItem({ documentModel: document, moduleWidth: 906 })
            const status = document.record.status
            status.pretriggerMemoryUsedGiB = 2
            status.expectedMemoryUsageGiB = 10
            status.memoryUsedGiB = 5
            status.expectedPosttriggerMemoryUsageGiB = 3
            status.enoughMemoryToRecord = data.enough !== false
            if (data.budget)
                part(item, "memoryUsageGridLayout").memoryBudget = ImageViewSupport.newMemoryBudget(data.budget)
            if (data.noStatus)
                document.record.setStatusPresent(false)
            compare(part(item, "memoryBarItem").width, 640)
            const drawn = segments(item)
            for (let i = 0; i < 7; ++i) {
                verify(isFinite(drawn[i].width) && isFinite(drawn[i].x), "segment " + i + " finite")
                compare(drawn[i].width, data.widths[i], "width of segment " + i)
                if (data.xs)
                    compare(drawn[i].x, data.xs[i], "x of segment " + i)
                if (data.colours)
                    compare(drawn[i].color, data.colours[i], "colour of segment " + i)
                verify(drawn[i].x >= 0 && drawn[i].x + drawn[i].width <= 640, "segment " + i + " inside the bar")
            }
            if (data.texts)
                compare(legendTexts(item), data.texts)
        }

        // Running, R is the memory used; the figures' own rule for text.
        function test_memoryLegendFigures() {
            const document = camera()
            const item = newItem({ documentModel: document, moduleWidth: 906 })
            const status = document.record.status
            part(item, "memoryUsageGridLayout").memoryBudget = ImageViewSupport.newMemoryBudget(
                        { totalGiB: 16, usableGiB: 8, inUseGiB: 4, safetyGiB: 1.005 })
            status.expectedMemoryUsageGiB = 3
            status.memoryUsedGiB = 2.5
            status.expectedPosttriggerMemoryUsageGiB = 0.125
            status.pretriggerMemoryUsedGiB = 0
            compare(part(item, "recordingLegendLabel").text, "Recording: 2.88 GB")
            compare(part(item, "memoryRecordingSegment").width, 640 * 3 / 16)
            document.record.start()
            compare(part(item, "recordingLegendLabel").text, "Recording: 2.38 GB", "running: the memory used")
            compare(part(item, "memoryRecordingSegment").width, 640 * 2.5 / 16)
            compare(part(item, "posttriggerLegendLabel").text, "Post-trigger: 0.13 GB", "a half away from zero")
            compare(part(item, "safetyLegendLabel").text, "Safety: 1.00 GB", "1.005 lies below its half")
            compare(part(item, "usableLegendLabel").text, "Usable: 8.00 GB")
            status.expectedPosttriggerMemoryUsageGiB = 2.5
            compare(part(item, "posttriggerLegendLabel").text, "Post-trigger: 2.50 GB", "a point in every locale")
            // The dots keep their colours when the recording does not fit.
            status.enoughMemoryToRecord = false
            const legend = part(item, "memoryUsageGridLayout")
            const dots = []
            for (let i = 0; i < legend.children.length; ++i)
                if (legend.children[i].implicitWidth === 8 && legend.children[i].radius === 4)
                    dots.push(String(legend.children[i].color))
            compare(dots, ["#e06666", "#009e0f", "#2b78e4", "#436743", "#9999ff", "#ff9900"])
        }

        // A short module scrolls its Dashboard down to the legend.
        function test_shortModuleScrollsToTheLegend() {
            const item = newItem({ documentModel: camera() }, 300)
            const scroll = part(item, "dashboardScrollView")
            const flick = scroll.contentItem
            verify(scroll.height < 300)
            verify(flick.contentHeight > scroll.height, "the column is taller than the page")
            verify(scroll.ScrollBar.vertical.visible, "the scroll bar always shows")
            const legend = part(item, "safetyLegendLabel")
            const inView = () => {
                const p = legend.mapToItem(scroll, 0, 0)
                return p.y >= 0 && p.y + legend.height <= scroll.height
            }
            verify(!inView())
            for (let i = 0; i < 40 && !inView(); ++i) {
                mouseWheel(scroll, scroll.width / 2, scroll.height / 2, 0, -120)
                wait(20)
            }
            tryVerify(inView, 3000, "the legend scrolled into the page")
        }

        // ---- the user's road in the real window --------------------------------------

        function windowView() {
            return backend.windows.at(0).windowView
        }

        function clickNamed(within, name) {
            const found = part(within, name)
            verify(found.visible && found.enabled, name + " can be clicked")
            mouseClick(found)
        }

        function test_recordingFollowedInTheWindow() {
            const view = windowView()
            view.width = 1400
            view.height = 1000
            // A recording open in the window beside the camera.
            const url = TestSupport.writeRecording("beside", 3)
            verify(url !== "")
            backend.openFile(url)
            const ivModule = ImageViewSupport.addCameraView(backend, true, false, "Cam 9")
            tryVerify(() => ivModule.view !== null && ivModule.view.width > 0 && ivModule.view.recordInfoPopup !== null,
                      10000)
            tryVerify(() => ivModule.allButtonsEnabled, 5000)
            const document = ivModule.documentModel
            const record = document.record
            const status = record.status
            record.settings.startCondition = RecordSettingsModel.START_REMOTE_TRIGGER
            record.settings.stopCondition = RecordSettingsModel.STOP_NUM_FRAMES
            status.setStreamCount(2)
            for (let i = 0; i < 2; ++i) {
                status.streams.at(i).cameraFrameRate = 60 / (i + 1)
                status.streams.at(i).measuredFrameRate = 59.96 / (i + 1)
                status.streams.at(i).writeRate = 59.94 / (i + 1)
                status.streams.at(i).frameRate = 59.9 / (i + 1)
            }

            // Prepare, arm, record: the image view's own buttons.
            clickNamed(ivModule.view, "prepareButton")
            verify(record.prepared)
            clickNamed(ivModule.view, "armButton")
            verify(record.armed)
            clickNamed(ivModule.view, "recordButton")
            verify(record.recording)
            compare(status.status, RecordStatusModel.RECORDING)

            clickNamed(ivModule.view, "recordInfoButton")
            const popup = ivModule.view.recordInfoPopup
            tryVerify(() => popup.opened, 3000)
            const item = part(popup.contentItem, "recordInfoModuleItem")
            tryVerify(() => part(item, "dashboardScrollView").visible && part(item, "dashboardScrollView").width > 0)
            compare(part(item, "cameraStatusLabel").text, "Acquiring")
            for (const name of ["cameraIconLabel", "cameraToComputerRightArrow", "computerIconLabel",
                                "computerToMemoryUpRightArrow", "ramIconLabel", "memoryToDiskDownArrow"])
                sameColor(part(item, name).color, green, name)
            compare(part(item, "cameraFrameRatelabel").text, decimalComma ? "60,0 : 30,0 Hz" : "60.0 : 30.0 Hz")
            compare(part(item, "diskProgressPercentageLabel").text, "0%")
            // The arrows repaint in their new colour (their pixels are checked
            // in the window's screenshots, where the window is drawn).
            const upArrow = part(item, "computerToMemoryUpRightArrow")
            // Between periods the pre-trigger buffer fills: yellow.
            record.settings.pretriggerEnabled = true
            status.pretriggerBufferFullPercent = 0.5
            status.status = RecordStatusModel.WAITING
            compare(part(item, "cameraStatusLabel").text, "Filling Pre-Trigger")
            for (const name of ["cameraIconLabel", "computerIconLabel", "computerToMemoryUpRightArrow", "ramIconLabel"])
                sameColor(part(item, name).color, yellow, name)
            compare(part(item, "ramProgressPercentageLabel").text, "50%")
            sameColor(upArrow.color, yellow, "the arrow to memory")
            // The memory limit reached: light red.
            status.status = RecordStatusModel.RECORDING
            status.memoryLimitExceeded = true
            sameColor(part(item, "ramIconLabel").color, lightRed)
            compare(part(item, "firstLineRamDetailsLabel").text, "Memory limit exceeded")
            verify(part(item, "ramStatusIcon").error)
            // Written to disk, then done.
            status.memoryLimitExceeded = false
            status.writeProgress = 0.75
            status.status = RecordStatusModel.WRITING
            sameColor(part(item, "memoryToDiskDownArrow").color, yellow)
            sameColor(part(item, "diskIconLabel").color, yellow)
            compare(part(item, "diskProgressPercentageLabel").text, "75%")
            status.totalFramesAcquired = 600
            status.setDroppedFramesText("2")
            ImageViewSupport.setStatusTimes(status, { endTime: "2027-01-01T12:00:10.000", totalDuration: "00:00:10.000" })
            record.recording = false
            status.status = RecordStatusModel.DONE
            compare(part(item, "cameraStatusLabel").text, "Filling Pre-Trigger")
            compare(part(item, "endTimeCurrentLabel").text, "12:00:10.000")
            verify(part(item, "startTimeCurrentLabel").text.match(/^\d\d:\d\d:\d\d\.\d\d\d$/), "started by the button")
            compare(part(item, "framesAcquiredCurrentLabel").text, "600")
            compare(part(item, "framesDroppedCurrentLabel").text, "2")
            compare(part(item, "durationCurrentLabel").text, " 10 s")
            compare(part(item, "frameRateCurrentLabel").text, decimalComma ? "59,9 : 30,0" : "59.9 : 30.0")
            // A periodic recording shows both period columns.
            verify(!part(item, "periodicHeaderGridLayout").visible)
            record.settings.periodic = true
            verify(part(item, "periodicHeaderGridLayout").visible)
            verify(part(item, "framesAcquiredPeriodicLabel").visible)
            verify(part(item, "endTimePeriodicLabel").visible)
            popup.close()
            tryVerify(() => !popup.visible, 3000)
        }
    }
}
