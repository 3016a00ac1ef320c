import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The camera's user correction and calibration views in the application
// window of a real root object, over the stand-in camera document: the
// correction and calibration menu with its two columns, its questions and
// its file operations, the correction process popup, the bad-pixel
// legend, and the user calibration window with its bars and menus. A
// recording beside the camera makes none of them, the camera's view makes
// the menu and the calibration window on their first use.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: menuButtonComponent
        CoCaMenuButton {
            width: 200
            height: 42
            text: "Clear Calibration"
        }
    }

    Component {
        id: gridLabelComponent
        CorrectionGridLabel {
            width: 80
            height: 40
        }
    }

    TestCase {
        id: testCase
        name: "CorrectionPopups"
        when: windowShown

        property var backend: null
        // What the calibration editor's loader found when it finished: its
        // tutorials' status, the window's frames by then.
        property int tutorialsWhenEditorLoaded: -1
        property int framesWhenEditorLoaded: -1
        // The calibration window's frames from its making on, and its
        // editor's loader.
        property var calibrationFrames: null
        Connections {
            id: calibrationWindowMade
            target: null
            function onLoaded() {
                const window = calibrationWindowMade.target.item
                testCase.calibrationFrames = testCase.spy(window, "frameSwapped")
                editorLoaded.target = TestSupport.findNamed(window, "userCalConfigItemLoader")
            }
        }
        Connections {
            id: editorLoaded
            target: null
            function onLoaded() {
                const tutorials = TestSupport.findNamed(editorLoaded.target.item, "tutorialLoader")
                testCase.tutorialsWhenEditorLoaded = tutorials ? tutorials.status : -2
                testCase.framesWhenEditorLoaded = testCase.calibrationFrames ? testCase.calibrationFrames.count : -2
            }
        }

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

        function spy(target, signalName) {
            return spyComponent.createObject(testCase, { target: target, signalName: signalName })
        }

        // Popups and dialogs of a view are made in turns after it.
        function named(object, name) {
            tryVerify(() => TestSupport.findNamed(object, name) !== null, 5000, name)
            return TestSupport.findNamed(object, name)
        }

        // A camera in the window's first frame showing preset `preset` of
        // presets 0 to 3 (-1: all of them), with these corrections.
        function cameraView(preset, nucMask, bpMask, hasUserCal) {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam <b>7</b>")
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            tryVerify(() => module.allButtonsEnabled, 5000)
            const doc = module.documentModel
            // One preset shown out of a sequence, or all of them.
            ImageViewSupport.reportPresets(doc, 0x0f, preset >= 0, false, preset)
            tryVerify(() => module.effectivePresetNumber === preset, 5000)
            ImageViewSupport.reportCorrections(doc, nucMask, bpMask, hasUserCal)
            return module
        }

        function openMenu(module) {
            mouseClick(named(module.view, "cocaButton"))
            const coca = named(module.view, "cocaPopup")
            tryVerify(() => coca.opened, 5000)
            return coca
        }

        function clickIn(popup, name) {
            const button = named(popup, name)
            verify(button.visible && button.enabled, name + " can be clicked")
            mouseClick(button)
        }

        function answerQuestion(dialog, confirm) {
            tryVerify(() => dialog.opened, 5000)
            mouseClick(named(dialog, confirm ? "confirmButton" : "denyButton"))
            tryVerify(() => !dialog.visible, 5000)
        }

        function lastCall(realtime) {
            const calls = realtime.correctionCalls
            return calls.length > 0 ? JSON.stringify(calls[calls.length - 1]) : ""
        }

        // ---- The file's view and the camera's ---------------------------------

        function absent(object, name) {
            return TestSupport.findNamed(object, name) === null
        }

        // The recording's view makes neither the menu nor the calibration
        // window, not after its later parts, not when its module model asks
        // for the window, not while the camera beside it uses its own.
        function test_fileViewOffersNone() {
            const file = Flows.openRecording(testCase, ImageViewSupport, backend, "file", 3, 32, 24)
            const camera = cameraView(0, 0, 0, false)
            verify(!named(file.view, "cocaButton").visible)
            verify(named(camera.view, "cocaButton").visible)
            verify(absent(file.view, "cocaPopup"), "the file's view made a correction menu")
            verify(absent(file.view, "userCalibrationWindow"), "the file's view made a calibration window")
            file.userCalibrationWindowModel.windowVisible = true
            verify(absent(file.view, "userCalibrationWindow"), "asked for shown, the file's view made one")
            file.userCalibrationWindowModel.windowVisible = false
            const coca = openMenu(camera)
            clickIn(coca, "newCalButton")
            tryVerify(() => camera.userCalibrationWindowModel.windowVisible, 5000)
            tryVerify(() => named(camera.view, "userCalibrationWindow").visible, 5000)
            verify(absent(file.view, "cocaPopup"))
            verify(absent(file.view, "userCalibrationWindow"))
            compare(file.documentModel.realtime, undefined)
            camera.userCalibrationWindowModel.windowVisible = false
        }

        // The camera's view makes its menu on the first click of its
        // button: it opens whole, inside the window, and closes on Escape;
        // its calibration window is made by the menu's entry.
        function test_firstClickMakesTheMenuWhole() {
            const camera = cameraView(0, 0, 0, false)
            verify(absent(camera.view, "cocaPopup"), "made before its first use")
            verify(absent(camera.view, "userCalibrationWindow"), "made before its first use")
            const button = named(camera.view, "cocaButton")
            verify(!button.active)
            const coca = openMenu(camera)
            verify(button.active, "the button shows its menu open")
            compare(coca.parent, camera.view.app.Overlay.overlay)
            compare(coca.width, 558)
            compare(coca.height, 454)
            for (const name of ["cocaPresetLine", "cocaModeLine", "correctionStatus", "calibrationStatus",
                                "performNewButton", "clearCorrectionOnePresetButton", "editBadPixelsMenuButton",
                                "importCorrectionButton", "importCorrectionPackButton", "exportCorrectionButton",
                                "exportCorrectionPackButton", "newCalButton", "editCalButton", "clearCalButton",
                                "importCalibrationButton", "importCalibrationPackButton", "exportCalibrationButton",
                                "exportCalibrationPackButton"]) {
                const item = named(coca, name)
                verify(item.visible && item.width > 0 && item.height > 0, name + " shown")
                const r = item.mapToItem(coca.contentItem, 0, 0, item.width, item.height)
                verify(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= coca.contentItem.width + 0.5
                       && r.y + r.height <= coca.contentItem.height + 0.5, name + " inside the menu: " + JSON.stringify(r))
            }
            const window = backend.windows.at(0).windowView
            const frame = coca.background.mapToItem(null, 0, 0, coca.background.width, coca.background.height)
            verify(frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= window.width
                   && frame.y + frame.height <= window.height, "the menu inside the window: " + JSON.stringify(frame))
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            tryVerify(() => !coca.visible, 5000, "Escape closes the menu")
            verify(!button.active)
            // Opened again: the same menu.
            compare(openMenu(camera), coca)
            verify(absent(camera.view, "userCalibrationWindow"))
            clickIn(coca, "newCalButton")
            verify(camera.userCalibrationWindowModel.windowVisible)
            const calibration = named(camera.view, "userCalibrationWindow")
            tryVerify(() => calibration.visible, 5000)
            tryVerify(() => named(calibration, "userCalConfigItemLoader").status === Loader.Ready, 10000)
            calibration.close()
            tryVerify(() => !camera.userCalibrationWindowModel.windowVisible, 5000)
        }

        // ---- Status, masks and enabling ----------------------------------------

        function test_statusAndMasks_data() {
            return [
                { tag: "active", preset: 2, nuc: 0x04, bp: 0, apply: true, busy: false,
                  text: "Active", colour: ZyloColors.zyloAccentGreen, bold: true,
                  clearAll: false, clearOne: true, exportOne: true, importOne: true, exportPack: true },
                { tag: "bad pixels alone", preset: 2, nuc: 0, bp: 0x04, apply: true, busy: false,
                  text: "Active", colour: ZyloColors.zyloAccentGreen, bold: true,
                  clearAll: false, clearOne: true, exportOne: true, importOne: true, exportPack: true },
                { tag: "switched off", preset: 2, nuc: 0x04, bp: 0, apply: false, busy: false,
                  text: "Not Active", colour: "white", bold: false,
                  clearAll: false, clearOne: true, exportOne: true, importOne: true, exportPack: true },
                { tag: "another preset's", preset: 2, nuc: 0x02, bp: 0, apply: true, busy: false,
                  text: "None", colour: "white", bold: false,
                  clearAll: false, clearOne: false, exportOne: false, importOne: true, exportPack: true },
                { tag: "all presets, an available one", preset: -1, nuc: 0x04, bp: 0, apply: true, busy: false,
                  text: "Active", colour: ZyloColors.zyloAccentGreen, bold: true,
                  clearAll: true, clearOne: false, exportOne: false, importOne: false, exportPack: true },
                // Preset 4 is not offered: nothing to clear among the shown,
                // but the pack holds it.
                { tag: "all presets, an unavailable one", preset: -1, nuc: 0x10, bp: 0, apply: true, busy: false,
                  text: "None", colour: "white", bold: false,
                  clearAll: false, clearOne: false, exportOne: false, importOne: false, exportPack: true },
                { tag: "none", preset: 1, nuc: 0, bp: 0, apply: true, busy: false,
                  text: "None", colour: "white", bold: false,
                  clearAll: false, clearOne: false, exportOne: false, importOne: true, exportPack: false },
                { tag: "correction running", preset: 2, nuc: 0x04, bp: 0, apply: true, busy: true,
                  text: "In Progress", colour: ZyloColors.zyloAccentOrange, bold: true,
                  clearAll: false, clearOne: false, exportOne: false, importOne: false, exportPack: false }
            ]
        }

        function test_statusAndMasks(data) {
            const module = cameraView(data.preset, data.nuc, data.bp, false)
            module.documentModel.applyNuc = data.apply
            const coca = openMenu(module)
            if (data.busy)
                module.userCorrectionWindowModel.windowVisible = true
            const status = named(coca, "correctionStatus")
            compare(status.text, data.text)
            verify(Qt.colorEqual(status.color, data.colour), "status colour " + status.color)
            compare(status.font.bold, data.bold)
            verify(Qt.colorEqual(named(coca, "correctionTitle").color, data.busy ? ZyloColors.zyloAccentOrange : "white"))
            const all = named(coca, "clearCorrectionAllButton")
            const one = named(coca, "clearCorrectionOnePresetButton")
            compare(all.visible, data.preset === -1)
            compare(one.visible, data.preset !== -1)
            if (all.visible)
                compare(all.enabled, data.clearAll)
            else
                compare(one.enabled, data.clearOne)
            compare(named(coca, "exportCorrectionButton").enabled, data.exportOne)
            compare(named(coca, "importCorrectionButton").enabled, data.importOne)
            compare(named(coca, "exportCorrectionPackButton").enabled, data.exportPack)
            compare(named(coca, "importCorrectionPackButton").enabled, !data.busy)
            compare(named(coca, "correctionInProgressRectangle").visible, data.busy)
            compare(named(coca, "calibrationInProgressRectangle").visible, false)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // A running calibration disables both columns; its status keeps its
        // word in orange, the correction title stays white.
        function test_calibrationRunningDisablesEverything() {
            const module = cameraView(1, 0x02, 0, true)
            const coca = openMenu(module)
            compare(named(coca, "calibrationStatus").text, "Active")
            verify(named(coca, "calibrationStatus").font.bold)
            module.userCalibrationWindowModel.windowVisible = true
            const calStatus = named(coca, "calibrationStatus")
            compare(calStatus.text, "Active")
            verify(Qt.colorEqual(calStatus.color, ZyloColors.zyloAccentOrange))
            verify(Qt.colorEqual(named(coca, "correctionTitle").color, "white"))
            const overlay = named(coca, "calibrationInProgressRectangle")
            verify(overlay.visible)
            compare(overlay.y, 80)
            // Both status words show whole above the overlay.
            for (const name of ["correctionStatus", "calibrationStatus"]) {
                const status = named(coca, name)
                const bottom = status.mapToItem(overlay.parent, 0, status.height).y
                verify(bottom <= overlay.y, name + " ends at " + bottom + " below the overlay's top " + overlay.y)
            }
            for (const name of ["performNewButton", "clearCorrectionOnePresetButton", "editBadPixelsMenuButton",
                                "importCorrectionButton", "importCorrectionPackButton", "exportCorrectionButton",
                                "exportCorrectionPackButton", "newCalButton", "editCalButton", "clearCalButton",
                                "importCalibrationButton", "importCalibrationPackButton", "exportCalibrationButton",
                                "exportCalibrationPackButton"])
                verify(!named(coca, name).enabled, name + " disabled")
            // The header: the module model's texts, plain.
            compare(named(coca, "cocaPresetLine").text, module.effectivePresetOrAllText)
            compare(named(coca, "cocaPresetLine").textFormat, Text.PlainText)
            compare(named(coca, "cocaModeLine").text, module.cameraModeText)
            const window = named(module.view, "userCalibrationWindow")
            window.close()
            tryVerify(() => !module.userCalibrationWindowModel.windowVisible, 5000)
            verify(named(coca, "newCalButton").enabled)
        }

        // ---- File operations and their messages ----------------------------------

        function test_fileOperations_data() {
            const rows = [
                { button: "importCorrectionButton", dialog: "importCorrectionFileDialog", op: "loadCorrectionThen", suffix: ".xnuc",
                  load: true, preset: true, ok: "User correction imported successfully", bad: "User correction import failed" },
                { button: "exportCorrectionButton", dialog: "exportCorrectionFileDialog", op: "saveCorrectionThen", suffix: ".xnuc",
                  load: false, preset: true, ok: "User correction exported successfully", bad: "User correction export failed" },
                { button: "importCorrectionPackButton", dialog: "importCorrectionPackFileDialog", op: "loadCorrectionPackThen", suffix: ".xnucpk",
                  load: true, preset: false, ok: "User correction pack imported successfully", bad: "User correction pack import failed" },
                { button: "exportCorrectionPackButton", dialog: "exportCorrectionPackFileDialog", op: "saveCorrectionPackThen", suffix: ".xnucpk",
                  load: false, preset: false, ok: "User correction pack exported successfully", bad: "User correction pack export failed" },
                { button: "importCalibrationButton", dialog: "importCalibrationFileDialog", op: "loadCalibrationThen", suffix: ".cal",
                  load: true, preset: false, ok: "User calibration imported successfully", bad: "User calibration import failed" },
                { button: "exportCalibrationButton", dialog: "exportCalibrationFileDialog", op: "saveCalibrationThen", suffix: ".cal",
                  load: false, preset: false, ok: "User calibration exported successfully", bad: "User calibration export failed" },
                { button: "importCalibrationPackButton", dialog: "importCalibrationPackFileDialog", op: "loadCalibrationPackThen", suffix: ".xcalpk",
                  load: true, preset: false, ok: "User calibration pack imported successfully", bad: "User calibration pack import failed" },
                { button: "exportCalibrationPackButton", dialog: "exportCalibrationPackFileDialog", op: "saveCalibrationPackThen", suffix: ".xcalpk",
                  load: false, preset: false, ok: "User calibration pack exported successfully", bad: "User calibration pack export failed" }
            ]
            const table = []
            for (const row of rows) {
                for (const success of [true, false]) {
                    const r = Object.assign({}, row)
                    r.tag = row.op + (success ? " succeeds" : " fails")
                    r.success = success
                    table.push(r)
                }
            }
            return table
        }

        function test_fileOperations(data) {
            const module = cameraView(1, 0x02, 0, true)
            const realtime = module.documentModel.realtime
            const existing = TestSupport.writeTextFile("cam-" + data.op + ".xnuc", "x")
            const url = data.load ? existing : existing.replace(/[^/]*$/, "out-" + data.op + (data.success ? "-ok" : "-bad") + data.suffix)
            const folder = existing.replace(/[^/]*$/, "")
            const coca = openMenu(module)
            const dialog = named(coca, data.dialog)
            verify(dialog.nameFilters.length >= 2)
            compare(dialog.nameFilters[dialog.nameFilters.length - 1], "All Files (*)")
            compare(dialog.selectedNameFilter, dialog.nameFilters[0])
            compare(dialog.selectExisting, data.load)
            clickIn(coca, data.button)
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            // The menu waits for the answer.
            verify(coca.visible)
            verify(TestSupport.acceptFileDialog(url))
            tryVerify(() => !coca.visible, 5000)
            compare(lastCall(realtime), JSON.stringify(data.preset ? [data.op, 1, url] : [data.op, url]))
            compare(backend.lastDirectoryOpened, folder)
            compare(realtime.waitingAnswers, 1)
            const called = realtime.callbacksCalled
            verify(realtime.answer(data.success))
            tryVerify(() => realtime.callbacksCalled === called + 1, 5000)
            compare(module.displayMessage, data.success ? data.ok : data.bad)
            // A blue note for 3 s, a red one for 6 s.
            const box = named(module.view, "moduleDisplayMessage")
            verify(Qt.colorEqual(box.popupBackgroundColor, data.success ? ZyloColors.zyloAccentBlue : ZyloColors.zyloAccentRed))
            compare(box.interval, data.success ? 3000 : 6000)
            if (data.success && !data.load)
                verify(ImageViewSupport.fileSize(url.replace("file://", "")) > 0, "written")
        }

        // A cancelled dialog does nothing; the preset taken at the opening
        // is the one the answer acts on, and none is taken once the view
        // shows all presets; the camera refuses what is not a local file.
        function test_fileDialogGuards() {
            const module = cameraView(1, 0x02, 0, false)
            const realtime = module.documentModel.realtime
            const before = backend.lastDirectoryOpened
            const coca = openMenu(module)
            clickIn(coca, "importCorrectionPackButton")
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.rejectFileDialog())
            compare(backend.lastDirectoryOpened, before)
            compare(realtime.correctionCalls.length, 0)
            verify(coca.visible)
            // Opened on preset 1; the camera shows all presets at the answer.
            const url = TestSupport.writeTextFile("preset.xnuc", "x")
            clickIn(coca, "importCorrectionButton")
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            ImageViewSupport.reportPresets(module.documentModel, 0x0f, false, false, -1)
            tryVerify(() => module.effectivePresetNumber === -1, 5000)
            verify(TestSupport.acceptFileDialog(url))
            // The acceptance ran (the folder moved), and called nothing.
            compare(backend.lastDirectoryOpened, url.replace(/[^/]*$/, ""))
            compare(realtime.correctionCalls.length, 0)
            // The camera answers a preset outside 0 to 7 and a URL that is
            // not a file with false, later, on its own.
            realtime.loadCorrectionThen(9, url, null)
            realtime.saveCalibrationThen("http://example.invalid/a.cal", null)
            realtime.loadCalibrationThen(url.replace(/[^/]*$/, ""), null)
            compare(realtime.waitingAnswers, 0)
        }

        // The camera answers after the image view that asked has gone:
        // while the view is being taken down, the moment it is deleted, and
        // the moment the menu's loader goes with it, when the menu itself
        // still waits for its deferred deletion. The answer reaches nothing
        // and no script runs in a torn-down context.
        function test_answerAfterTheViewIsGone_data() {
            return [
                { tag: "while the view goes", when: "going" },
                { tag: "the view deleted", when: "view" },
                { tag: "the menu's loader deleted", when: "loader" }
            ]
        }

        function test_answerAfterTheViewIsGone(data) {
            failOnWarning(/Error|invalid context|torn/)
            const module = cameraView(1, 0x02, 0, false)
            const realtime = module.documentModel.realtime
            const url = TestSupport.writeTextFile("late.xnucpk", "x")
            const coca = openMenu(module)
            clickIn(coca, "importCorrectionPackButton")
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(url))
            compare(realtime.waitingAnswers, 1)
            const called = realtime.callbacksCalled
            if (data.when === "view")
                verify(realtime.answerWhenGone(module.view, false))
            else if (data.when === "loader")
                verify(realtime.answerWhenGone(named(module.view, "cocaPopupLoader"), false))
            const frame = module.frame
            frame.deleteAllModules()
            tryVerify(() => frame.modules.size === 0, 5000)
            if (data.when === "going")
                verify(realtime.answer(false))
            tryVerify(() => realtime.callbacksCalled === called + 1, 5000)
            compare(realtime.waitingAnswers, 0)
            // The window still answers.
            verify(backend.windows.at(0).windowView.visible)
        }

        // ---- Questions of the shared dialog ------------------------------------------

        function test_clearQuestionsReachOnlyTheirFlow() {
            const module = cameraView(-1, 0x03, 0x04, true)
            const realtime = module.documentModel.realtime
            const coca = openMenu(module)
            const dialog = named(coca, "cocaConfirmationDialog")
            // The calibration editor's dialog, not the application's.
            compare(dialog.settlesItself, undefined)
            verify(dialog.confirmButtonText !== undefined)
            const clearCal = spy(coca, "clearCal")
            const newCal = spy(coca, "newCal")
            clickIn(coca, "clearCorrectionAllButton")
            compare(dialog.text, "Are you sure you want to clear the corrections for all presets?")
            compare(dialog.confirmButtonText, "Clear")
            compare(dialog.denyButtonText, "Don't Clear")
            answerQuestion(dialog, false)
            compare(realtime.correctionCalls.length, 0)
            // Another button's question: only its own action.
            clickIn(coca, "newCalButton")
            compare(dialog.title, "Warning")
            compare(dialog.text, "This camera already has a User Calibration. Replace it?")
            answerQuestion(dialog, false)
            compare(newCal.count, 0)
            verify(coca.visible)
            clickIn(coca, "clearCalButton")
            compare(dialog.text, "Are you sure you want to clear this calibration?")
            answerQuestion(dialog, true)
            compare(clearCal.count, 1)
            compare(realtime.correctionCalls.length, 0)
            verify(coca.visible)
            // Clear all: presets 0, 1, 2 in order, then the check mark; the
            // menu stays open.
            const all = named(coca, "clearCorrectionAllButton")
            clickIn(coca, "clearCorrectionAllButton")
            answerQuestion(dialog, true)
            compare(JSON.stringify(realtime.correctionCalls),
                    JSON.stringify([["clearCorrection", 0], ["clearCorrection", 1], ["clearCorrection", 2]]))
            compare(clearCal.count, 1)
            verify(coca.visible)
            verify(all.stillAnimatingCheckmark)
            // Cleared, yet enabled while the mark plays; a click asks nothing.
            compare(module.documentModel.hasNucMask | module.documentModel.hasBPMask, 0)
            verify(all.enabled)
            mouseClick(all)
            verify(!dialog.visible)
            tryVerify(() => !all.stillAnimatingCheckmark, 5000)
            verify(!all.enabled)
        }

        function test_clearOnePresetNamesIt() {
            const module = cameraView(2, 0x04, 0, false)
            const realtime = module.documentModel.realtime
            const coca = openMenu(module)
            const dialog = named(coca, "cocaConfirmationDialog")
            clickIn(coca, "clearCorrectionOnePresetButton")
            compare(dialog.text, "Are you sure you want to clear the correction for preset 2?")
            answerQuestion(dialog, true)
            compare(JSON.stringify(realtime.correctionCalls), JSON.stringify([["clearCorrection", 2]]))
            verify(named(coca, "clearCorrectionOnePresetButton").stillAnimatingCheckmark)
        }

        // "Edit Calibration" tells the host before the menu closes; "Perform
        // New Calibration..." closes it first.
        function test_calibrationSignalsAndClose() {
            const module = cameraView(0, 0, 0, true)
            let coca = openMenu(module)
            const edit = spy(coca, "editCal")
            const closed = spy(coca, "closed")
            clickIn(coca, "editCalButton")
            compare(edit.count, 1)
            verify(module.userCalibrationWindowModel.windowVisible)
            tryVerify(() => closed.count === 1, 5000)
            const window = named(module.view, "userCalibrationWindow")
            tryVerify(() => named(window, "userCalConfigItemLoader").status === Loader.Ready, 10000)
            mouseClick(named(window, "calCancelButton"))
            tryVerify(() => !module.userCalibrationWindowModel.windowVisible, 5000)
            ImageViewSupport.reportCorrections(module.documentModel, 0, 0, false)
            coca = openMenu(module)
            const order = []
            const onHide = () => order.push("close")
            const onNew = () => order.push("newCal")
            coca.aboutToHide.connect(onHide)
            coca.newCal.connect(onNew)
            clickIn(coca, "newCalButton")
            coca.aboutToHide.disconnect(onHide)
            coca.newCal.disconnect(onNew)
            compare(order, ["close", "newCal"])
            verify(!named(coca, "cocaConfirmationDialog").visible)
        }

        // ---- Bad-pixel editing ----------------------------------------------

        function test_grayscaleLookup_data() {
            return [
                { tag: "present", names: ["Iron", "Rainbow", "Grayscale"], index: 2 },
                { tag: "first", names: ["Grayscale", "Iron"], index: 0 },
                { tag: "absent", names: ["Iron", "Rainbow"], index: -1 },
                { tag: "only a near name", names: ["grayscale", "Grayscale Inverted"], index: -1 }
            ]
        }

        function test_grayscaleLookup(data) {
            const module = cameraView(0, 0, 0, false)
            const coca = openMenu(module)
            compare(ImageViewSupport.resultOf(coca, "grayscaleIndex", data.names), data.index)
        }

        function test_editBadPixelsThroughTheMenu() {
            const module = cameraView(0, 0, 0, false)
            verify(ImageViewSupport.seedCorrections(module.documentModel, 16, 12, 0x07, { "0": [[1, 1]] }))
            const doc = module.documentModel
            const grayscale = doc.palettes.indexOf("Grayscale")
            doc.paletteIndex = grayscale === 2 ? 3 : 2
            const before = doc.paletteIndex
            const coca = openMenu(module)
            clickIn(coca, "editBadPixelsMenuButton")
            tryVerify(() => !coca.visible, 5000)
            compare(doc.paletteIndex, grayscale)
            const picker = named(module.view, "imageryView")
            tryVerify(() => picker.badPixelPickerEnabled, 10000)
            // The legend: single preset.
            mouseClick(named(module.view, "badPixelsHelpButton"))
            const legend = named(module.view, "badPixelInfoPopup")
            tryVerify(() => legend.opened, 5000)
            verify(Qt.colorEqual(named(legend, "singlePresetHeading").color, "white"))
            mouseClick(named(module.view, "acceptPickingButton"))
            tryVerify(() => !picker.badPixelPickerEnabled, 10000)
            compare(module.displayMessage, "Bad pixels selections saved.")
            compare(doc.paletteIndex, before)
        }

        function test_legendByEffectivePreset_data() {
            return [
                { tag: "one preset", preset: 0, single: "white", multi: "dimgray", arrowColumn: 0 },
                { tag: "preset 3", preset: 3, single: "white", multi: "dimgray", arrowColumn: 0 },
                { tag: "all presets", preset: -1, single: "dimgray", multi: "white", arrowColumn: 2 }
            ]
        }

        function test_legendByEffectivePreset(data) {
            const module = cameraView(data.preset, 0, 0, false)
            const legend = named(module.view, "badPixelInfoPopup")
            verify(Qt.colorEqual(named(legend, "singlePresetHeading").color, data.single))
            verify(Qt.colorEqual(named(legend, "multiPresetHeading").color, data.multi))
            const arrow = named(legend, "legendArrow")
            const single = named(legend, "singlePresetHeading")
            const multi = named(legend, "multiPresetHeading")
            legend.open()
            tryVerify(() => legend.opened, 5000)
            compare(arrow.x, data.arrowColumn === 0 ? single.x : multi.x)
            verify(multi.x > single.x + 266)
            compare(legend.explanationColsWidth, 266)
            compare(single.width, 266)
            compare(named(legend, "allPresetsSwatch").width, 28)
            compare(named(legend, "allPresetsSwatch").height, 28)
            tryVerify(() => arrow.height >= 30, 5000, "arrow height " + arrow.height + " y " + arrow.y + " legend " + legend.height)
            // The other presentation follows at once, while open.
            ImageViewSupport.reportPresets(module.documentModel, 0x0f, data.preset === -1, false, data.preset === -1 ? 1 : -1)
            tryVerify(() => arrow.x === (data.arrowColumn === 0 ? multi.x : single.x), 5000)
            legend.close()
        }

        // ---- The correction process popup ----------------------------------------

        function test_processPopupHover_data() {
            return [
                { tag: "One Point", button: "onePointButton", offset: "Computed", gain: "Set to 1", bp: "Optional",
                  subdue: [false, false, false] },
                { tag: "Two Point", button: "twoPointButton", offset: "Computed", gain: "Computed", bp: "Optional",
                  subdue: [false, false, false] },
                { tag: "Update Offset Only", button: "updateOffsetButton", offset: "Computed", gain: "Not Changed",
                  bp: "Not Changed", subdue: [false, true, true] },
                { tag: "Bad Pixel Detection Only", button: "badPixelDetectionButton", offset: "Not Changed",
                  gain: "Not Changed", bp: "Computed", subdue: [true, true, false] }
            ]
        }

        function test_processPopupHover(data) {
            const module = cameraView(0, 0, 0, false)
            const coca = openMenu(module)
            clickIn(coca, "performNewButton")
            const process = named(coca, "correctionPopup")
            tryVerify(() => process.opened, 5000)
            // Right and bottom edges on the menu's.
            compare(process.x + process.width, coca.x + coca.width)
            compare(process.y + process.height, coca.y + coca.height)
            compare(process.width, 340)
            compare(process.height, 538)
            verify(named(process, "processHint").visible)
            verify(!named(process, "processGrid").visible)
            mouseMove(named(process, data.button))
            tryVerify(() => named(process, "processGrid").visible, 5000)
            verify(!named(process, "processHint").visible)
            verify(!named(process, "bottomSeparator").visible)
            const cells = ["offsetValueCell", "gainValueCell", "badPixelValueCell"].map(name => named(process, name))
            compare([cells[0].text, cells[1].text, cells[2].text], [data.offset, data.gain, data.bp])
            compare([cells[0].subdue, cells[1].subdue, cells[2].subdue], data.subdue)
        }

        function test_processStartsTheWizard() {
            const module = cameraView(0, 0, 0, false)
            const realtime = module.documentModel.realtime
            let coca = openMenu(module)
            clickIn(coca, "performNewButton")
            let process = named(coca, "correctionPopup")
            tryVerify(() => process.opened, 5000)
            // Without a correction model: nothing, the popup stays.
            realtime.setUserCorrectionPresent(false)
            clickIn(process, "updateOffsetButton")
            verify(process.visible)
            verify(!module.userCorrectionWindowModel.windowVisible)
            realtime.setUserCorrectionPresent(true)
            compare(realtime.userCorrection.calls.length, 0)
            // A second click of the menu's button closes both.
            clickIn(coca, "performNewButton")
            tryVerify(() => !process.visible && !coca.visible, 5000)
            coca = openMenu(module)
            clickIn(coca, "performNewButton")
            tryVerify(() => process.opened, 5000)
            clickIn(process, "onePointButton")
            compare(JSON.stringify(realtime.userCorrection.calls), JSON.stringify([["init", UserCorrectionModel.ONE_POINT]]))
            compare(realtime.userCorrection.nucType, UserCorrectionModel.ONE_POINT)
            verify(module.userCorrectionWindowModel.windowVisible)
            tryVerify(() => !process.visible && !coca.visible, 5000)
            tryVerify(() => named(module.view, "userCorrectionWindowLoader").item.visible, 5000)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // ---- The user calibration window -----------------------------------------

        function calibrationWindow(module) {
            const coca = openMenu(module)
            clickIn(coca, "newCalButton")
            tryVerify(() => module.userCalibrationWindowModel.windowVisible, 5000)
            const window = named(module.view, "userCalibrationWindow")
            tryVerify(() => named(window, "userCalConfigItemLoader").status === Loader.Ready, 10000)
            tryVerify(() => window.visible, 5000)
            return window
        }

        function editorModel(window) {
            return named(window, "userCalConfigItemLoader").item.model
        }

        // A calibration point row: one measurement on the first page.
        function addRow(model) {
            const row = model.createRow()
            row.temperature = 30
            const measurement = row.measurements.at(0)
            measurement.exists = true
            measurement.value = 1000
            model.addRow(row)
            verify(model.dirty)
            verify(model.atLeastOneRowExistsAndAllHavePoints())
        }

        function test_newCalibrationSavedClosesAfterOneQuestion() {
            const module = cameraView(0, 0, 0, false)
            const window = calibrationWindow(module)
            // The camera's identity as it is, in a plain window title.
            compare(window.title, "User Calibration - Cam <b>7</b> - " + module.effectivePresetOrAllText)
            compare(window.width, 1100)
            compare(window.height, 700)
            const model = editorModel(window)
            addRow(model)
            const rows = model.rows.size
            const question = named(window, "calConfirmationDialog")
            const closing = named(window, "threeButtonConfDialog")
            const closingShown = spy(closing, "aboutToShow")
            const questionShown = spy(question, "aboutToShow")
            compare(question.settlesItself, undefined)
            compare(closing.settlesItself, true)
            mouseClick(named(window, "calSaveButton"))
            tryVerify(() => !module.userCalibrationWindowModel.windowVisible, 5000)
            verify(!window.visible)
            compare(closingShown.count, 0)
            compare(questionShown.count, 0)
            verify(!model.dirty)
            compare(model.rows.size, rows)
            verify(backend.workspaceDirty)
        }

        function test_closingMatrix_data() {
            return [
                { tag: "X, Don't Close, then X, Don't Save", way: "x", answers: ["dontClose", "dontSave"], kept: false },
                { tag: "X, Save", way: "x", answers: ["save"], kept: true },
                { tag: "Cancel", way: "cancel", answers: [], kept: false },
                { tag: "Save with Don't Save", way: "saveDeny", answers: [], kept: false }
            ]
        }

        function test_closingMatrix(data) {
            const module = cameraView(0, 0, 0, false)
            const window = calibrationWindow(module)
            const model = editorModel(window)
            // Applied once: the state a revert returns to.
            mouseClick(named(window, "calApplyButton"))
            answerQuestion(named(window, "calConfirmationDialog"), true)
            verify(!model.dirty)
            verify(backend.workspaceDirty)
            const rowsAtStart = model.rows.size
            const pagesAtStart = model.pages.size
            if (data.way === "saveDeny") {
                // Changed, but without a calibration point.
                model.addPage()
                verify(model.dirty)
            } else {
                addRow(model)
            }
            const closing = named(window, "threeButtonConfDialog")
            if (data.way === "x") {
                for (const answer of data.answers) {
                    window.close()
                    tryVerify(() => closing.opened, 5000)
                    verify(!closing.showDontAskAgain)
                    compare(closing.title, "Save Changes?")
                    verify(window.visible)
                    const button = answer === "save" ? "saveButton" : answer === "dontSave" ? "dontSaveButton" : "cancelButton"
                    mouseClick(named(closing, button))
                    tryVerify(() => !closing.visible, 5000)
                    if (answer === "dontClose") {
                        verify(window.visible)
                        verify(module.userCalibrationWindowModel.windowVisible)
                        verify(model.dirty)
                    }
                }
            } else if (data.way === "cancel") {
                mouseClick(named(window, "calCancelButton"))
            } else {
                mouseClick(named(window, "calSaveButton"))
                const question = named(window, "calConfirmationDialog")
                compare(question.text, "There are no calibration points set. Save anyways?")
                answerQuestion(question, false)
                compare(model.pages.size, pagesAtStart)
            }
            tryVerify(() => !module.userCalibrationWindowModel.windowVisible, 5000)
            verify(!window.visible)
            verify(!model.dirty)
            compare(model.rows.size, data.kept ? rowsAtStart + 1 : rowsAtStart)
            // Shown again and closed clean by the frame: asks nothing.
            module.userCalibrationWindowModel.windowVisible = true
            tryVerify(() => window.visible, 5000)
            window.close()
            tryVerify(() => !module.userCalibrationWindowModel.windowVisible, 5000)
            verify(!closing.visible)
        }

        // The calibration window's first frame from the moment a test
        // follows it: the frame that starts the editor's making, which runs
        // a turn later. What the window held at that frame, and, when asked,
        // the window closed right there.
        Connections {
            id: firstFrame
            target: null
            property bool closeThere: false
            property var seen: null
            function onFrameSwapped() {
                const window = firstFrame.target
                firstFrame.target = null
                const loader = TestSupport.findNamed(window, "userCalConfigItemLoader")
                const seen = { status: loader.status, pending: window.pendingRequest }
                if (firstFrame.closeThere) {
                    window.close()
                    seen.visible = window.visible
                }
                firstFrame.seen = seen
            }
        }

        function test_windowBeforeItsEditor_data() {
            return [
                // Before it shows; shown again, its first frame starts the editor.
                { tag: "closed in the request's turn", closeAtFirstFrame: false },
                // Shown and drawn, its editor a turn away.
                { tag: "closed at its first frame", closeAtFirstFrame: true }
            ]
        }

        // The module's window before its editor: made by the first request,
        // its editor not until a turn after its first frame. A new
        // calibration asked then waits for the editor, and a close hides the
        // window and says so.
        function test_windowBeforeItsEditor(data) {
            const module = cameraView(0, 0, 0, false)
            const coca = openMenu(module)
            coca.close()
            tryVerify(() => !coca.visible, 5000)
            verify(absent(module.view, "userCalibrationWindow"))
            coca.newCal()
            // Still the request's turn: the parts are looked up without a
            // wait, which would let the later turns run. The request makes
            // the window and asks it shown; its showing and its first frame
            // come in later turns.
            const window = TestSupport.findNamed(module.view, "userCalibrationWindow")
            verify(window !== null, "the window made by the request")
            const loader = TestSupport.findNamed(window, "userCalConfigItemLoader")
            verify(loader !== null)
            verify(module.userCalibrationWindowModel.windowVisible)
            compare(loader.status, Loader.Null)
            compare(window.pendingRequest, "new")
            firstFrame.seen = null
            firstFrame.closeThere = data.closeAtFirstFrame
            firstFrame.target = window
            if (!data.closeAtFirstFrame) {
                window.close()
                verify(!window.visible, "the window hidden by the close")
                verify(!module.userCalibrationWindowModel.windowVisible, "the model told of the close")
                compare(window.pendingRequest, "new")
                module.userCalibrationWindowModel.windowVisible = true
            }
            tryVerify(() => firstFrame.seen !== null, 5000, "the window's first frame")
            compare(firstFrame.seen.status, Loader.Null, "the editor not made before the window's first frame")
            compare(firstFrame.seen.pending, "new")
            if (data.closeAtFirstFrame) {
                verify(!firstFrame.seen.visible, "the window hidden by the close")
                verify(!module.userCalibrationWindowModel.windowVisible, "the model told of the close")
                module.userCalibrationWindowModel.windowVisible = true
            }
            // Shown again: the editor completes, the request runs.
            tryVerify(() => loader.status === Loader.Ready, 10000)
            tryVerify(() => window.visible, 5000)
            compare(window.pendingRequest, "")
            verify(editorModel(window).hasCal, "the new calibration made once loaded")
            window.close()
            tryVerify(() => !module.userCalibrationWindowModel.windowVisible, 5000)
        }

        // The first "Perform New Calibration..." shows the window at once and
        // makes its editor only after the window's first frame, its tutorials
        // a turn later; the new calibration asked in the click still runs.
        function test_firstNewShowsTheWindowBeforeItsEditor() {
            const module = cameraView(0, 0, 0, false)
            const coca = openMenu(module)
            // The window is made by the click: its frames are counted from
            // its making on.
            calibrationFrames = null
            framesWhenEditorLoaded = -1
            calibrationWindowMade.target = named(module.view, "userCalibrationWindowLoader")
            clickIn(coca, "newCalButton")
            calibrationWindowMade.target = null
            verify(module.userCalibrationWindowModel.windowVisible)
            const window = named(module.view, "userCalibrationWindow")
            const loader = named(window, "userCalConfigItemLoader")
            verify(calibrationFrames !== null, "the window made in the click")
            compare(editorLoaded.target, loader)
            compare(loader.status, Loader.Null)
            compare(window.pendingRequest, "new")
            tryVerify(() => loader.status === Loader.Ready, 10000)
            verify(framesWhenEditorLoaded > 0, "the editor made after the window's first frame")
            editorLoaded.target = null
            compare(tutorialsWhenEditorLoaded, Loader.Null, "the tutorials made a turn after the editor")
            compare(window.pendingRequest, "")
            verify(editorModel(window).hasCal, "the new calibration made once loaded")
            const tutorials = named(loader.item, "tutorialLoader")
            tryVerify(() => tutorials.status === Loader.Ready, 5000)
            verify(tutorials.item.width > 0 && tutorials.item.height > 0, "the tutorials laid out")
            window.close()
            tryVerify(() => !module.userCalibrationWindowModel.windowVisible, 5000)
        }

        function test_topBarMenusAndClear() {
            const module = cameraView(0, 0, 0, false)
            const window = calibrationWindow(module)
            const importMenu = named(window, "userCalLoadMenuPopup")
            const exportMenu = named(window, "userCalSaveMenuPopup")
            mouseClick(named(window, "importMenuButton"))
            tryVerify(() => importMenu.opened, 5000)
            compare(Qt.point(importMenu.x, importMenu.y), Qt.point(3, 39))
            verify(named(window, "importMenuButton").highlighted)
            const chosen = spy(importMenu, "importCalPackButtonClicked")
            const other = spy(importMenu, "importCalButtonClicked")
            mouseClick(named(importMenu, "importCalPackButton"))
            compare(chosen.count, 1)
            compare(other.count, 0)
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.rejectFileDialog())
            tryVerify(() => !importMenu.visible, 5000)
            mouseClick(named(window, "exportMenuButton"))
            tryVerify(() => exportMenu.opened, 5000)
            compare(Qt.point(exportMenu.x, exportMenu.y), Qt.point(56, 39))
            // A click on the button of the open menu closes it, not reopens.
            mouseClick(named(window, "exportMenuButton"))
            tryVerify(() => !exportMenu.visible, 5000)
            // Clear, declined then confirmed; the window stays open.
            const model = editorModel(window)
            verify(model.hasCal)
            const question = named(window, "calConfirmationDialog")
            mouseClick(named(window, "unloadButton"))
            compare(question.text, "Are you sure that you want to clear the calibration?")
            answerQuestion(question, false)
            verify(model.hasCal)
            mouseClick(named(window, "unloadButton"))
            answerQuestion(question, true)
            verify(!model.hasCal)
            verify(window.visible)
            // The next question runs its own flow only.
            mouseClick(named(window, "calApplyButton"))
            compare(question.text, "There are no calibration points set. Apply anyways?")
            answerQuestion(question, false)
            verify(window.visible)
        }

        function test_tutorialSwitchAcrossWindows() {
            const first = cameraView(0, 0, 0, false)
            const second = ImageViewSupport.addCameraView(backend, true, false, "Second")
            tryVerify(() => second.view !== null, 5000)
            tryVerify(() => TestSupport.laterPartsMade(second.view), 5000, "the view's later parts are made")
            first.userCalibrationWindowModel.windowVisible = true
            second.userCalibrationWindowModel.windowVisible = true
            const a = named(first.view, "userCalibrationWindow")
            const b = named(second.view, "userCalibrationWindow")
            tryVerify(() => a.visible && b.visible, 5000)
            const settings = backend.appSettingsModel
            const start = settings.userCalShowTutorial
            compare(named(a, "tutorialSwitch").checked, start)
            mouseClick(named(a, "tutorialSwitch"))
            compare(settings.userCalShowTutorial, !start)
            compare(named(a, "tutorialSwitch").checked, !start)
            compare(named(b, "tutorialSwitch").checked, !start)
            // Changed elsewhere: both follow.
            settings.userCalShowTutorial = start
            compare(named(a, "tutorialSwitch").checked, start)
            mouseClick(named(b, "tutorialSwitch"))
            compare(named(a, "tutorialSwitch").checked, !start)
            first.userCalibrationWindowModel.windowVisible = false
            second.userCalibrationWindowModel.windowVisible = false
        }

        // ---- The two small controls ---------------------------------------------

        function test_checkmarkTimeline() {
            const button = menuButtonComponent.createObject(root)
            const label = named(button, "checkmarkLabel")
            const plate = named(button, "checkmarkBackgroundRectangle")
            verify(!label.visible)
            verify(!button.stillAnimatingCheckmark)
            compare(label.font.pixelSize, 38)
            button.startCheckmarkAnimation()
            verify(label.visible)
            verify(button.stillAnimatingCheckmark)
            tryVerify(() => plate.border.width === 2 && plate.radius === 2, 2000)
            tryVerify(() => label.opacity === 1, 2000)
            // Restarted during the run: the stop step, then a full run.
            button.startCheckmarkAnimation()
            verify(label.visible)
            compare(plate.border.width, 0)
            tryVerify(() => !button.stillAnimatingCheckmark, 4000)
            verify(!label.visible)
            compare(plate.border.width, 0)
            compare(plate.radius, 0)
            button.destroy()
        }

        function test_gridLabelFills_data() {
            const bar = ZyloColors.cameraBarBackgroundColor
            return [
                { tag: "plain", subdue: false, second: false, fill: bar, border: false },
                { tag: "value column", subdue: false, second: true, fill: Qt.lighter(bar, 1.7), border: false },
                { tag: "subdued title", subdue: true, second: false, fill: "transparent", border: false },
                { tag: "subdued value", subdue: true, second: true, fill: "transparent", border: true }
            ]
        }

        function test_gridLabelFills(data) {
            const cell = gridLabelComponent.createObject(root, { subdue: data.subdue, secondColumn: data.second,
                                                                x: 10, y: 10 })
            waitForRendering(cell)
            const image = grabImage(cell)
            const inside = image.pixel(40, 20)
            const edge = image.pixel(0, 20)
            const ground = grabImage(root).pixel(5, 5)
            const near = (a, b) => Math.abs(a.r - b.r) < 0.01 && Math.abs(a.g - b.g) < 0.01 && Math.abs(a.b - b.b) < 0.01
            if (data.fill === "transparent")
                verify(near(inside, ground), "no fill: " + inside)
            else
                verify(near(inside, Qt.color(data.fill)), "fill " + inside + " against " + data.fill)
            if (data.border)
                verify(near(edge, ZyloColors.cameraBarBackgroundColor), "border " + edge)
            else
                verify(near(edge, data.fill === "transparent" ? ground : Qt.color(data.fill)), "no border " + edge)
            cell.visible = false
            cell.destroy()
        }
    }
}
