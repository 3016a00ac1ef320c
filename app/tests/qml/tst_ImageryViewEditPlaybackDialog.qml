import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The scrub bar's edit-playback dialog in the application window of a real
// root object, on recordings the project's writers made: opened from the
// bar's rate button, loaded, edited, saved and cancelled. What Save sends
// is checked on the file player and where the worker ran it.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: barComponent
        ImageryViewPlaybackScrubBar {
            width: 1200
            height: totalHeight
        }
    }

    TestCase {
        id: testCase
        name: "EditPlaybackDialog"
        when: windowShown

        property var backend: null
        property int serial: 0
        function named(name) {
            return name + "-" + (++serial)
        }

        readonly property int frameUnit: AppSettingsModel.SLIDER_DISPLAY_FRAME
        readonly property int relUnit: AppSettingsModel.SLIDER_DISPLAY_REL_TIME
        readonly property int absUnit: AppSettingsModel.SLIDER_DISPLAY_ABS_TIME
        // 14 March 2024 12:00 UTC, the writer's start, is day 74.
        readonly property double dayMs: 86400000

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            ImageViewSupport.logRequests(backend)
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.requestsRun()
        }

        // ---- helpers -----------------------------------------------------

        // Opens the recording in the window; its image view module once the
        // bar is shown, stopped at the first frame.
        function openUrl(url) {
            verify(url !== "", "recording written")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0 && module.allButtonsEnabled, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            let view = module.view
            for (let i = 0; i < 20; ++i) {
                wait(150)
                if (module.view === view)
                    break
                view = module.view
            }
            tryVerify(() => findChild(module.view, "scrubBar").visible, 5000)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            Flows.requestsRunSoFar(testCase, ImageViewSupport, backend)
            return module
        }

        function openTimed(name, frames, firstMs, stepMs) {
            return openUrl(ImageViewSupport.writeTimedRecording(named(name), frames, firstMs, stepMs))
        }

        function bar(module) {
            return findChild(module.view, "scrubBar")
        }

        function dialogOf(module) {
            const dialog = findChild(bar(module), "editPlaybackDialog")
            verify(dialog !== null)
            return dialog
        }

        function part(dialog, name) {
            const item = findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
            verify(item !== null, name)
            return item
        }

        // The user's way in: a click on the bar's rate button.
        function openDialog(module) {
            const button = findChild(bar(module), "editPlaybackButton")
            tryVerify(() => button.visible && button.enabled && button.width > 0)
            waitForRendering(button)
            mouseClick(button)
            const dialog = dialogOf(module)
            tryVerify(() => dialog.opened)
            waitForRendering(dialog.contentItem)
            return dialog
        }

        function click(item) {
            tryVerify(() => item.visible && item.width > 0)
            mouseClick(item)
        }

        function requestsRun() {
            return Flows.requestsRunSoFar(testCase, ImageViewSupport, backend)
        }
        function countOf(types, type) {
            return types.filter(t => t === type).length
        }

        // The locale's own text of a number with two decimals.
        function twoDecimals(text) {
            return text.replace(".", Qt.locale().decimalPoint)
        }

        // ---- reachable in the window ----------------------------------------

        // Click the rate button: paused, on the overlay; Relative Time, Save:
        // the bar counts relative times and plays on; reopen, change the
        // rate, Cancel: nothing changed.
        function test_theDialogInTheWindow() {
            const module = openTimed("reach", 40, 0, 1000)
            const player = module.documentModel.filePlayer
            const window = backend.windows.at(0).windowView
            player.playSpeed = 1
            const dialog = openDialog(module)
            compare(dialog.parent, window.Overlay.overlay)
            compare(dialog.x, (window.width - 950) / 2)
            compare(dialog.y, (window.height - 600) / 2)
            compare(dialog.width, 950)
            compare(dialog.height, 600)
            compare(player.playSpeed, 0, "paused while open")
            verify(dialog.modal)
            compare(dialog.closePolicy, Popup.NoAutoClose)
            click(part(dialog, "relTimeUnitRadioButton"))
            verify(part(dialog, "relTimeUnitRadioButton").checked)
            tryVerify(() => part(dialog, "frameTimeField").visible)
            compare(part(dialog, "startTimeField").text, player.times.boundStartRelTimeEditString)
            const save = part(dialog, "saveButton")
            tryVerify(() => save.enabled)
            click(save)
            tryVerify(() => !dialog.visible)
            compare(module.sliderDisplayUnit, relUnit)
            verify(backend.workspaceDirty)
            compare(player.playSpeed, 1, "plays on at its speed")
            const timeLabel = findChild(bar(module), "frameTimeClickToEditLabel")
            tryVerify(() => timeLabel.visible)
            tryVerify(() => findChild(timeLabel, "frameTimeText").text === player.times.frameRelTimeDisplayString)
            verify(/^\d\d:\d\d:\d\d\.\d{6}$/.test(findChild(timeLabel, "frameTimeText").text),
                   findChild(timeLabel, "frameTimeText").text)
            player.playSpeed = 0

            backend.workspaceDirty = false
            const reopened = openDialog(module)
            compare(part(reopened, "targetDisplayRateTextField").text, twoDecimals("16.00"))
            const rate = part(reopened, "targetDisplayRateTextField")
            rate.text = twoDecimals("25.00")
            verify(rate.acceptableInput)
            click(part(reopened, "framesUnitRadioButton"))
            click(part(reopened, "cancelButton"))
            tryVerify(() => !reopened.visible)
            compare(player.targetDisplayRate, 16)
            compare(module.sliderDisplayUnit, relUnit)
            verify(!backend.workspaceDirty)
            compare(player.playSpeed, 0, "a paused file stays paused")
        }

        // Without a file player the bar's button leaves the dialog closed;
        // what it would see are the bar's fallbacks.
        function test_noFilePlayer() {
            const module = openTimed("none", 10, 0, 1000)
            const own = createTemporaryObject(barComponent, root, {
                filePlayer: null, imageryViewModuleModel: module, backend: backend })
            verify(own !== null)
            tryVerify(() => TestSupport.laterPartsMade(own), 5000, "the bar's dialog is made")
            const dialog = findChild(own, "editPlaybackDialog")
            const button = findChild(own, "editPlaybackButton")
            tryVerify(() => button.width > 0)
            // Shown, it closes itself at once.
            mouseClick(button)
            tryVerify(() => !dialog.visible, 2000)
            compare(dialog.frameTime, "")
            compare(dialog.fileFirstTime, 0)
            compare(dialog.numFrames, 0)
            compare(dialog.showMicrosecondsInTimes, true)
            compare(dialog.targetDisplayRate, 16)
            compare(findChild(dialog.contentItem, "totalFramesText").text, "0")
            compare(findChild(dialog.contentItem, "irigRelativeEndText").text, "")
            compare(findChild(dialog.contentItem, "timeZoneTypeText").text, "")
            compare(module.documentModel.filePlayer.playSpeed, 0)
        }

        // ---- loading -------------------------------------------------------

        function test_loadPerUnit_data() {
            return [
                { tag: "frames", unit: 0, checked: "framesUnitRadioButton" },
                { tag: "relative", unit: 1, checked: "relTimeUnitRadioButton" },
                { tag: "absolute", unit: 2, checked: "absTimeUnitRadioButton" },
                { tag: "outside the units", unit: 7, checked: "framesUnitRadioButton" },
            ]
        }

        // Positions 0, 9, 99 load one-based; the unit picks its radio; the
        // rate and the precision come from the file player.
        function test_loadPerUnit(data) {
            const module = openTimed("load", 100, 0, 500)
            const player = module.documentModel.filePlayer
            player.boundEnd = 99
            player.jumpTo(9)
            tryCompare(player, "frameNumber", 9)
            player.times.showMicrosecondsInTimes = false
            // The module holds only its three units (a workspace's value is
            // clamped as it is read): any other value reaches the dialog
            // through a stand-in for the module.
            // The stand-in is copied into the view's heap, and read back as a
            // copy, so the view keeps no value of this engine's; the module
            // shows another unit meanwhile, so the dialog's is the stand-in's.
            const standIn = data.unit > absUnit
            module.sliderDisplayUnit = standIn ? 1 : data.unit
            if (standIn)
                verify(TestSupport.writeValueProperty(dialogOf(module), "imageryViewModuleModel",
                                                      { sliderDisplayUnit: data.unit }))
            const shownUnit = () => standIn ? TestSupport.valueProperty(dialogOf(module), "imageryViewModuleModel").sliderDisplayUnit
                                            : module.sliderDisplayUnit
            const dialog = openDialog(module)
            compare(part(dialog, "startFrameTextField").text, "1")
            compare(part(dialog, "currentFrameTextField").text, "10")
            compare(part(dialog, "endFrameTextField").text, "100")
            for (const name of ["framesUnitRadioButton", "relTimeUnitRadioButton", "absTimeUnitRadioButton"])
                compare(part(dialog, name).checked, name === data.checked, name)
            compare(part(dialog, "secondsPrecisionComboBox").currentIndex, 0)
            compare(part(dialog, "secondsPrecisionComboBox").enabled, data.checked !== "framesUnitRadioButton")
            compare(part(dialog, "targetDisplayRateTextField").text, twoDecimals("16.00"))
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
            compare(shownUnit(), data.unit, "Cancel keeps the unit")
            compare(player.times.showMicrosecondsInTimes, false)
        }

        // ---- the rate --------------------------------------------------------

        // Written and read in the locale the program runs under (this file
        // runs once more under a locale with a decimal comma).
        function test_rate() {
            const module = openTimed("rate", 10, 0, 1000)
            const player = module.documentModel.filePlayer
            compare(backend.safeConvertFloatToLocaleString(1.5, 1), "1" + Qt.locale().decimalPoint + "5",
                    "the field's locale is the one the back end writes in")
            player.targetDisplayRate = 29.97
            let dialog = openDialog(module)
            const field = part(dialog, "targetDisplayRateTextField")
            compare(field.text, twoDecimals("29.97"))
            const save = part(dialog, "saveButton")
            const cases = [["0.01", true], ["60.00", true], ["60", true], ["0", false], ["60.01", false],
                           ["1.234", false], ["", false]]
            for (const [text, ok] of cases) {
                field.text = twoDecimals(text)
                compare(field.acceptableInput, ok, text)
                compare(save.enabled, ok, text)
            }
            field.text = twoDecimals("12.50")
            click(save)
            tryVerify(() => !dialog.visible)
            compare(player.targetDisplayRate, 12.5)

            // The player keeps its rate within the field's range itself;
            // the dialog shows what it holds, rounded to two decimals.
            player.targetDisplayRate = 0.001
            dialog = openDialog(module)
            compare(field.text, twoDecimals("0.01"))
            verify(save.enabled)
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
            player.targetDisplayRate = 59.996
            dialog = openDialog(module)
            compare(field.text, twoDecimals("60.00"))
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
            compare(player.targetDisplayRate, Math.fround(59.996), "Cancel leaves the rate")
        }

        // ---- okToSave --------------------------------------------------------

        function test_okToSave_data() {
            return [
                { tag: "frames, all fine", unit: "framesUnitRadioButton", field: "", ok: true },
                { tag: "frames, start past the count", unit: "framesUnitRadioButton", field: "startFrameTextField", text: "40", ok: false },
                { tag: "frames, current outside", unit: "framesUnitRadioButton", field: "currentFrameTextField", text: "41", ok: false },
                { tag: "frames, end empty", unit: "framesUnitRadioButton", field: "endFrameTextField", text: "", ok: false },
                { tag: "frames, a bad time field", unit: "framesUnitRadioButton", field: "frameTimeField", text: "99:99:99.999999", ok: true },
                { tag: "relative, all fine", unit: "relTimeUnitRadioButton", field: "", ok: true },
                { tag: "relative, start blank", unit: "relTimeUnitRadioButton", field: "startTimeField", text: "", ok: false },
                { tag: "relative, current past the end", unit: "relTimeUnitRadioButton", field: "frameTimeField", text: "00:01:00.000000", ok: false },
                { tag: "relative, a bad frame field", unit: "relTimeUnitRadioButton", field: "endFrameTextField", text: "", ok: true },
                { tag: "absolute, all fine", unit: "absTimeUnitRadioButton", field: "", ok: true },
                { tag: "absolute, end past the file", unit: "absTimeUnitRadioButton", field: "endTimeField", text: "074:12:01:00.000000", ok: false },
                { tag: "absolute, a bad rate", unit: "absTimeUnitRadioButton", field: "targetDisplayRateTextField", text: "0", ok: false },
            ]
        }

        function test_okToSave(data) {
            const module = openTimed("ok", 40, 0, 1000)
            const dialog = openDialog(module)
            click(part(dialog, data.unit))
            if (data.field !== "")
                part(dialog, data.field).text = data.text
            compare(part(dialog, "saveButton").enabled, data.ok)
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
        }

        // A time problem: both time units disabled, a time unit restored
        // from the module opens checked but unsaveable until Frame is
        // chosen; the warning frame at the column's bottom.
        function test_timeProblem() {
            const module = openTimed("problem", 10, 100000, -5000)
            const player = module.documentModel.filePlayer
            verify(player.times.timeProblemExists)
            module.sliderDisplayUnit = relUnit
            const dialog = openDialog(module)
            const rel = part(dialog, "relTimeUnitRadioButton")
            verify(rel.checked && !rel.enabled)
            verify(!part(dialog, "absTimeUnitRadioButton").enabled)
            verify(!part(dialog, "secondsPrecisionComboBox").visible)
            verify(!part(dialog, "precisionLabel").visible)
            verify(!part(dialog, "rangeHeader").visible)
            verify(!part(dialog, "rangeGrid").visible)
            verify(!part(dialog, "rangeSpacer").visible)
            const warning = part(dialog, "warningFrame")
            verify(warning.visible)
            compare(part(dialog, "timeProblemText").text, player.times.timeProblemDescription)
            compare(part(dialog, "timeProblemText").text, "The last frame contains a time earlier than the first frame.")
            compare(part(dialog, "timeProblemText").textFormat, Text.PlainText)
            compare(part(dialog, "irigRelativeEndText").text, "N/A")
            compare(part(dialog, "irigFirstFrameTimeText").text, player.times.fileFirstTimeReadableString)
            verify(!part(dialog, "saveButton").enabled)
            click(part(dialog, "framesUnitRadioButton"))
            verify(part(dialog, "rangeGrid").visible)
            verify(part(dialog, "startFrameTextField").visible)
            tryVerify(() => part(dialog, "saveButton").enabled)
            const column = part(dialog, "leftColumn")
            const bottom = () => warning.mapToItem(column, 0, warning.height).y
            tryVerify(() => Math.abs(bottom() - column.height) < 1 && column.height > 400, 2000,
                      "warning at the bottom: " + bottom() + " of " + column.height)
            verify(part(dialog, "rangeGrid").mapToItem(column, 0, part(dialog, "rangeGrid").height).y
                   <= warning.mapToItem(column, 0, 0).y, "the grid above the warning")
            click(part(dialog, "saveButton"))
            tryVerify(() => !dialog.visible)
            compare(module.sliderDisplayUnit, frameUnit)
        }

        // ---- saving ----------------------------------------------------------

        function test_saveFrames_data() {
            return [
                { tag: "inside the stored range", stored: [0, 99], entered: [5, 60, 20] },
                { tag: "wholly after the stored end", stored: [0, 19], entered: [50, 80, 60] },
                { tag: "wholly before the stored start", stored: [60, 99], entered: [5, 30, 10] },
                { tag: "unchanged", stored: [0, 99], entered: [1, 100, 10] },
            ]
        }

        // The range the user typed is the range stored, in either order of
        // the two bounds; then the jump; then the precision and the flag.
        function test_saveFrames(data) {
            const module = openTimed("frames", 100, 0, 500)
            const player = module.documentModel.filePlayer
            player.boundStart = data.stored[0]
            player.boundEnd = data.stored[1]
            player.boundStart = data.stored[0]
            compare(player.boundStart, data.stored[0])
            compare(player.boundEnd, data.stored[1])
            module.sliderDisplayUnit = relUnit
            const dialog = openDialog(module)
            click(part(dialog, "framesUnitRadioButton"))
            part(dialog, "startFrameTextField").text = String(data.entered[0])
            part(dialog, "endFrameTextField").text = String(data.entered[1])
            part(dialog, "currentFrameTextField").text = String(data.entered[2])
            requestsRun()
            click(part(dialog, "saveButton"))
            tryVerify(() => !dialog.visible)
            compare(module.sliderDisplayUnit, frameUnit)
            compare(player.boundStart, data.entered[0] - 1)
            compare(player.boundEnd, data.entered[1] - 1)
            tryCompare(player, "frameNumber", data.entered[2] - 1)
            const run = requestsRun()
            compare(countOf(run, ImageViewSupport.jumpRequest), 1)
            verify(run.indexOf(ImageViewSupport.jumpRequest) > run.lastIndexOf(ImageViewSupport.boundsRequest)
                   || countOf(run, ImageViewSupport.boundsRequest) === 0, JSON.stringify(run))
            verify(backend.workspaceDirty)
        }

        // Relative and absolute times: the texts of the three fields reach
        // the player; the precision chosen is saved with them.
        function test_saveTimes_data() {
            return [
                { tag: "relative", unit: "relTimeUnitRadioButton", value: 1,
                  start: "00:00:05.000000", end: "00:00:20.000000", current: "00:00:07.000000" },
                { tag: "absolute", unit: "absTimeUnitRadioButton", value: 2,
                  start: "074:12:00:05.000000", end: "074:12:00:20.000000", current: "074:12:00:07.000000" },
            ]
        }

        function test_saveTimes(data) {
            const module = openTimed("times", 40, 0, 1000)
            const player = module.documentModel.filePlayer
            const dialog = openDialog(module)
            click(part(dialog, data.unit))
            const combo = part(dialog, "secondsPrecisionComboBox")
            verify(combo.enabled)
            combo.currentIndex = 0
            part(dialog, "startTimeField").text = data.start
            part(dialog, "endTimeField").text = data.end
            part(dialog, "frameTimeField").text = data.current
            for (const name of ["startTimeField", "endTimeField", "frameTimeField"])
                verify(part(dialog, name).acceptableInput, name + " " + part(dialog, name).text)
            click(part(dialog, "saveButton"))
            tryVerify(() => !dialog.visible)
            compare(module.sliderDisplayUnit, data.value)
            tryCompare(player, "boundStart", 5)
            tryCompare(player, "boundEnd", 20)
            tryCompare(player, "frameNumber", 7)
            compare(player.times.showMicrosecondsInTimes, false)
            verify(backend.workspaceDirty)
        }

        // Cancel writes only the speed and the precision of the opening.
        function test_cancel() {
            const module = openTimed("cancel", 40, 0, 1000)
            const player = module.documentModel.filePlayer
            player.playSpeed = 2
            backend.workspaceDirty = false
            const dialog = openDialog(module)
            compare(player.playSpeed, 0)
            part(dialog, "targetDisplayRateTextField").text = twoDecimals("30.00")
            click(part(dialog, "absTimeUnitRadioButton"))
            part(dialog, "secondsPrecisionComboBox").currentIndex = 0
            part(dialog, "startFrameTextField").text = "5"
            // Something else changes the precision while the dialog is open.
            player.times.showMicrosecondsInTimes = false
            requestsRun()
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
            compare(player.playSpeed, 2)
            compare(player.times.showMicrosecondsInTimes, true, "the opening's precision")
            compare(player.targetDisplayRate, 16)
            compare(module.sliderDisplayUnit, frameUnit)
            compare(player.boundStart, 0)
            verify(!backend.workspaceDirty)
            const run = requestsRun()
            compare(countOf(run, ImageViewSupport.boundsRequest) + countOf(run, ImageViewSupport.jumpRequest), 0)
            player.playSpeed = 0
            // Reopened: the model's values again, not the typed ones.
            const again = openDialog(module)
            compare(part(again, "startFrameTextField").text, "1")
            compare(part(again, "targetDisplayRateTextField").text, twoDecimals("16.00"))
            compare(part(again, "secondsPrecisionComboBox").currentIndex, 1)
            click(part(again, "cancelButton"))
            tryVerify(() => !again.visible)
        }

        // A file playing when the dialog opens plays on at its speed after
        // a save in frame units: the jump runs before the play request.
        function test_playingFilePlaysOnAfterSave() {
            const module = openTimed("playing", 200, 0, 100)
            const player = module.documentModel.filePlayer
            player.targetDisplayRate = 60
            player.playSpeed = 1
            tryVerify(() => player.frameNumber > 2, 5000)
            const dialog = openDialog(module)
            part(dialog, "currentFrameTextField").text = "10"
            click(part(dialog, "saveButton"))
            tryVerify(() => !dialog.visible)
            compare(player.playSpeed, 1)
            tryVerify(() => player.frameNumber > 12, 5000, "frame " + player.frameNumber)
            player.playSpeed = 0
        }

        // ---- the range fields ------------------------------------------------

        // Bounds of the frame fields on 100 frames; each follows the other
        // fields as they are typed.
        function test_frameBounds() {
            const module = openTimed("bounds", 100, 0, 500)
            const dialog = openDialog(module)
            const start = part(dialog, "startFrameTextField")
            const current = part(dialog, "currentFrameTextField")
            const end = part(dialog, "endFrameTextField")
            const cases = [
                [start, "1", true], [start, "99", true], [start, "100", false], [start, "0", false],
            ]
            for (const [field, text, ok] of cases) {
                field.text = text
                compare(field.acceptableInput, ok, field.objectName + " " + text)
            }
            start.text = "20"
            end.text = "20"
            verify(end.acceptableInput, "a range of one frame")
            current.text = "20"
            verify(current.acceptableInput)
            end.text = "100"
            verify(end.acceptableInput)
            current.text = "19"
            verify(!current.acceptableInput, "before the start")
            current.text = "50"
            end.text = "40"
            verify(!current.acceptableInput, "after the end")
            end.text = "60"
            verify(current.acceptableInput)
            start.text = "70"
            verify(!end.acceptableInput, "the end before a typed start")
            verify(!current.acceptableInput)
            start.text = "30"
            verify(end.acceptableInput && current.acceptableInput, "both follow the start back")
            start.text = ""
            verify(!start.acceptableInput)
            verify(end.acceptableInput, "an empty start bounds nothing")
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
        }

        function test_timeForms_data() {
            return [
                { tag: "under a day", first: 0, step: 1000, rel: "00:00:00.000000", relMask: 15,
                  abs: "074:12:00:00.000000" },
                { tag: "over a day", first: 0, step: 3600000, rel: "000:00:00:00.000000", relMask: 19,
                  abs: "074:12:00:00.000000" },
                { tag: "across a year", first: 292 * 86400000, step: 3600000, rel: "000:00:00:00.000000", relMask: 19,
                  abs: "2024:366:12:00:00.000000" },
            ]
        }

        // The time fields' forms follow the recording; switching into or out
        // of absolute time rewrites them, relative to frames and back keeps
        // what was typed.
        function test_timeForms(data) {
            const module = openTimed("forms", 40, data.first, data.step)
            const dialog = openDialog(module)
            const start = part(dialog, "startTimeField")
            click(part(dialog, "relTimeUnitRadioButton"))
            tryCompare(start, "text", data.rel)
            compare(start.inputMask.split(";")[0].length, data.relMask)
            verify(start.acceptableInput, start.text)
            click(part(dialog, "absTimeUnitRadioButton"))
            tryCompare(start, "text", data.abs)
            verify(start.acceptableInput, start.text)
            verify(part(dialog, "endTimeField").acceptableInput, part(dialog, "endTimeField").text)
            verify(part(dialog, "frameTimeField").acceptableInput)
            const typed = data.abs.replace(/00\.000000$/, "01.000000")
            start.text = typed
            click(part(dialog, "relTimeUnitRadioButton"))
            tryCompare(start, "text", data.rel)
            const typedRel = data.rel.replace(/00\.000000$/, "02.000000")
            start.text = typedRel
            click(part(dialog, "framesUnitRadioButton"))
            verify(!start.visible)
            click(part(dialog, "relTimeUnitRadioButton"))
            compare(start.text, typedRel, "kept through frame units")
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
        }

        // ---- the information column ------------------------------------------

        function test_presets_data() {
            return [
                { tag: "none", mask: 0, count: 0, listing: "", label: "Presets" },
                { tag: "one", mask: 0x1, count: 1, listing: "0", label: "Preset" },
                { tag: "three", mask: 0x25, count: 3, listing: "0,2,5", label: "Presets" },
                { tag: "all eight", mask: 0xff, count: 8, listing: "0,1,2,3,4,5,6,7", label: "Presets" },
                { tag: "a bit above 7", mask: 0x125, count: 3, listing: "0,2,5", label: "Presets" },
            ]
        }

        function test_presets(data) {
            const module = openTimed("presets", 10, 0, 1000)
            bar(module).availablePresets = data.mask
            const dialog = openDialog(module)
            compare(dialog.numPresets, data.count)
            compare(part(dialog, "presetListingText").text, data.listing)
            compare(part(dialog, "presetsLabel").text, data.label)
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
        }

        function test_mode_data() {
            return [
                { tag: "single", superframing: false, sequencing: false, text: "Single Preset" },
                { tag: "sequencing", superframing: false, sequencing: true, text: "Preset Sequencing" },
                { tag: "superframing", superframing: true, sequencing: false, text: "Superframing" },
                { tag: "both", superframing: true, sequencing: true, text: "Superframing" },
            ]
        }

        function test_mode(data) {
            const module = openTimed("mode", 10, 0, 1000)
            bar(module).isSuperframing = data.superframing
            bar(module).isSequencing = data.sequencing
            const dialog = dialogOf(module)
            compare(part(dialog, "modeText").text, data.text)
        }

        // Resolution and duration from the back end's file information; a
        // duration of a day or more has its blank runs made two blanks.
        function test_fileFacts_data() {
            return [
                { tag: "under a day", step: 1000, frames: 40, collapsed: false },
                { tag: "over a day", step: 3600000, frames: 40, collapsed: true },
                { tag: "a count past a thousand", step: 10, frames: 1200, collapsed: false },
            ]
        }

        function test_fileFacts(data) {
            const module = openTimed("facts", data.frames, 0, data.step)
            const player = module.documentModel.filePlayer
            const dialog = openDialog(module)
            compare(part(dialog, "resolutionText").text, "32 x 24")
            compare(part(dialog, "totalFramesText").text, String(data.frames))
            const duration = backend.getFileInfo(player.filename).duration
            verify(duration !== undefined && duration !== "")
            const shown = part(dialog, "durationText").text
            if (data.collapsed) {
                verify(/\s{3}/.test(duration), "the back end's three blanks: " + duration)
                compare(shown, duration.replace(/\s+/g, "  "))
                verify(!/\s{3}/.test(shown) && !/\S\s\S/.test(shown), shown)
            } else {
                compare(shown, duration)
            }
            compare(part(dialog, "irigFirstFrameTimeText").text, player.times.fileFirstTimeReadableString)
            compare(part(dialog, "irigLastFrameTimeText").text, player.times.fileLastTimeReadableString)
            compare(part(dialog, "irigRelativeEndText").text, player.times.fileDurationReadableString)
            compare(part(dialog, "timeZoneTypeText").text, player.times.timeZoneTypeExplanationString)
            compare(part(dialog, "timeZoneOffsetText").text, player.times.timeZoneOffsetString)
            for (const name of ["timeZoneTypeText", "timeZoneOffsetText", "durationText", "irigRelativeEndText"])
                compare(part(dialog, name).textFormat, Text.PlainText, name)
            click(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible)
        }

        // A long value ends in an ellipsis; the absolute times and the time
        // zone texts are never cut, the zone text wraps under its label's
        // first line.
        function test_eliding() {
            const module = openTimed("elide", 10, 0, 1000)
            const openedDialog = openDialog(module)
            const listing = part(openedDialog, "presetListingText")
            listing.text = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7"
            verify(listing.truncated, "the listing is elided")
            const zone = part(openedDialog, "timeZoneTypeText")
            compare(zone.elide, Text.ElideNone)
            compare(zone.wrapMode, Text.WordWrap)
            compare(part(openedDialog, "irigFirstFrameTimeText").elide, Text.ElideNone)
            compare(part(openedDialog, "irigLastFrameTimeText").elide, Text.ElideNone)
            const label = part(openedDialog, "timeZoneTypeLabel")
            compare(label.mapToItem(zone.parent, 0, 0).y, zone.y)
            click(part(openedDialog, "cancelButton"))
            tryVerify(() => !openedDialog.visible)
        }
    }
}
