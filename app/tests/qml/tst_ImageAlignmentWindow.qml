import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image alignment wizard of a generated infrared and visible pair, in
// the real window of a real root object with the document's real alignment
// model: opened by the fusion tools as the user does; showing and hiding
// against the document's picture demands; the close refused while busy;
// the button row through the steps, Finish in its order; the mode copy;
// the manufacturing shortcut; the palette of the points page; the method
// page's cards, radios and fields; the progress banner of a recording.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "ImageAlignmentWindow"
        when: windowShown

        property var backend: null
        property var view: null
        property var kept: []
        property var shown: null

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            view = backend.windows.at(0).windowView
            view.width = 1400
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
        }

        function cleanup() {
            if (shown) {
                const dialog = findChild(shown, "confirmationPromiseDialog")
                if (dialog && dialog.visible)
                    dialog.answer(false)
                const model = shown.documentModel ? shown.documentModel.alignment : null
                if (shown.visible) {
                    tryVerify(() => !model || !model.busy, 20000)
                    shown.close()
                }
            }
            const dialog = view ? findChild(view, "confirmationPromiseDialog") : null
            if (dialog && dialog.visible)
                dialog.answer(false)
            wait(0)
            shown = null
            kept = []
            view = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // A 640 x 512 pair opened in the window; its alignment question is
        // declined.
        function openPair(name) {
            const urls = ImageViewSupport.writePairRecording(name, 3, 3, 640, 512)
            verify(urls.ir !== "" && urls.visible !== "")
            backend.openFile(urls.ir, urls.visible)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.view !== null && module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            kept = [module.view]
            const question = findChild(view, "confirmationPromiseDialog")
            tryVerify(() => question.visible, 5000, "the pair asks to be aligned")
            question.answer(false)
            tryVerify(() => !question.visible, 3000)
            const tools = findChild(module.view, "blixActionsPopup")
            verify(tools !== null)
            return { module: module, doc: module.documentModel, model: module.documentModel.alignment, tools: tools,
                     urls: urls }
        }

        // The wizard opened by the fusion button and its image alignment row,
        // as the user does; back once the alignment has started.
        function openWizard(s) {
            const button = Flows.barButton(testCase, s.module.view, "")
            tryVerify(() => { view.update(); return !s.tools.visible }, 3000, "tools closed before")
            mouseClick(button)
            tryCompare(s.tools, "opened", true)
            const row = findChild(s.tools.contentItem, "imageAlignmentButton")
            verify(row !== null && row.enabled)
            mouseClick(row)
            tryVerify(() => s.tools.imageAlignmentWindow !== null && s.tools.imageAlignmentWindow.visible, 5000)
            const window = s.tools.imageAlignmentWindow
            shown = window
            tryVerify(() => !s.model.busy && s.model.started, 20000, "the alignment starts")
            window.requestActivate()
            tryVerify(() => window.active, 3000)
            return window
        }

        function part(window, name) {
            return findChild(window.contentItem, name)
        }

        function clickButton(window, name) {
            const button = part(window, name)
            verify(button !== null && button.visible && button.enabled, name + " can be pressed")
            mouseClick(button)
        }

        function waitIdle(model) {
            tryVerify(() => !model.busy, 20000, "the alignment's work ends")
        }

        // Method page, Next, the points page with a first alignment.
        function toPoints(window, model) {
            compare(model.step, AlignmentModel.STEP_ALIGN_METHOD)
            clickButton(window, "nextFinishButton")
            tryCompare(model, "step", AlignmentModel.STEP_ALIGN, 20000)
            waitIdle(model)
            tryVerify(() => model.hasAlignment, 20000, "a first alignment")
        }

        function toPreview(window, model) {
            toPoints(window, model)
            clickButton(window, "nextFinishButton")
            tryCompare(model, "step", AlignmentModel.STEP_PREVIEW, 20000)
            waitIdle(model)
            tryCompare(model, "canFinish", true, 20000)
        }

        // ---- reached and shown ------------------------------------------------
        function test_openedOnTheMethodStep() {
            const s = openPair("wizard-open")
            const window = openWizard(s)
            compare(window.width, 1000)
            compare(window.height, 768)
            compare(window.minimumWidth, 1000)
            compare(window.minimumHeight, 768)
            verify(window.title.startsWith("BLIX Image Alignment - "), window.title)
            verify(window.title.length > "BLIX Image Alignment - ".length, "the recording's name follows")
            compare(part(window, "stepStack").currentIndex, AlignmentModel.STEP_ALIGN_METHOD)
            verify(part(window, "alignmentMethodForm").visible)
            // The other steps' pages follow the first show turn by turn:
            // every one is there, only the current one shown.
            const pages = ["infraredWindowForm", "visibleWindowForm", "alignmentMethodForm", "alignmentPointsForm",
                           "optimizeWindowForm", "previewAndAcceptForm"]
            tryVerify(() => pages.every(name => part(window, name) !== null), 3000, "every step's page made")
            compare(pages.map(name => part(window, name).visible), [false, false, true, false, false, false])
            compare(part(window, "previousButton").enabled, false, "the first step")
            compare(part(window, "restartButton").enabled, false)
            compare(part(window, "nextFinishButton").text, "Next")
            verify(part(window, "nextFinishButton").enabled)
            compare(part(window, "alignmentFailedBanner").visible, false)
            for (const name of ["importButton", "exportButton", "testButton"])
                compare(part(window, name).visible, false, name + " outside manufacturing mode")
        }

        // The holds on each picture, counted by taking them off one by one
        // (and putting them back).
        function holds(doc) {
            const count = (want, pop, push) => {
                let n = 0
                while (doc[want] && n < 20) {
                    doc[pop]()
                    ++n
                }
                for (let i = 0; i < n; ++i)
                    doc[push]()
                return n
            }
            return [count("wantIR", "popWantIR", "pushWantIR"), count("wantVisible", "popWantVisible", "pushWantVisible")]
        }

        // Closed as from the title bar, once the hiding has run.
        function closeAndWait(window) {
            window.close()
            tryCompare(window, "visible", false)
            tryCompare(window, "holdsPictures", false, 5000)
        }

        function showAgain(s, window) {
            verify(s.tools.showImageAlignmentWindow())
            tryCompare(window, "holdsPictures", true, 5000)
            waitIdle(s.model)
        }

        // Show, hide and show again: one push of each picture per showing, one
        // pop per hiding.
        function test_showHideKeepsTheDemandsEven() {
            const s = openPair("wizard-demands")
            const window = openWizard(s)
            closeAndWait(window)
            const hidden = holds(s.doc)
            showAgain(s, window)
            const shown = holds(s.doc)
            compare(shown, [hidden[0] + 2, hidden[1] + 2], "the window's hold and the started alignment's")
            for (let round = 0; round < 2; ++round) {
                verify(s.tools.showImageAlignmentWindow()) // shown again while shown: nothing more pushed
                compare(holds(s.doc), shown)
                closeAndWait(window)
                compare(holds(s.doc), hidden, "every push popped, nothing popped twice")
                showAgain(s, window)
            }
        }

        // Gone with its module's windows while shown: what it pushed is
        // popped and the started alignment cancelled.
        function test_destroyedWhileShown() {
            const s = openPair("wizard-destroyed")
            const window = openWizard(s)
            closeAndWait(window)
            const hidden = holds(s.doc)
            showAgain(s, window)
            verify(s.model.started)
            const destroyed = spyComponent.createObject(testCase, { target: s.model, signalName: "startedChanged" })
            findChild(s.module.view, "processingHost").destroyAlignmentWindows()
            tryVerify(() => s.tools.imageAlignmentWindow === null, 5000, "the window gone")
            shown = null
            tryVerify(() => destroyed.count >= 1, 5000, "the alignment cancelled")
            compare(s.model.started, false)
            compare(holds(s.doc), hidden, "every push popped")
            destroyed.destroy()
        }

        function test_closeRefusedWhileBusy() {
            const s = openPair("wizard-busy")
            const window = openWizard(s)
            closeAndWait(window)
            const busySpy = spyComponent.createObject(testCase, { target: s.model, signalName: "busyChanged" })
            // Shown again: the start reads the stored alignment on the worker.
            verify(s.tools.showImageAlignmentWindow())
            tryCompare(window, "holdsPictures", true, 5000)
            verify(s.model.busy, "the start reads on the worker")
            window.close()
            verify(window.visible, "a busy alignment keeps the window")
            waitIdle(s.model)
            verify(busySpy.count >= 2, "the start ran")
            compare(s.model.started, true)
            closeAndWait(window)
            compare(s.model.started, false, "closing cancels")
            compare(s.model.step, AlignmentModel.STEP_IR_WINDOW)
            verify(!window.holdsPictures)
            busySpy.destroy()
        }

        // ---- the button row ---------------------------------------------------
        // Finish: the model's finish, the window hidden, the preview's mode
        // copied, then the time-alignment guidance, in that order.
        function test_finishInOrder() {
            const s = openPair("wizard-finish")
            const window = openWizard(s)
            toPreview(window, s.model)
            s.model.fusionMode = AlignmentModel.FUSION_QUVO
            const log = []
            const enhancement = s.doc.imageEnhancement
            const onStarted = () => { if (!s.model.started) log.push("finish") }
            const onVisible = () => { if (!window.visible) log.push("hidden") }
            const onMode = () => log.push(window.visible ? "copy while shown" : "copy")
            const onGuide = () => log.push("guidance")
            s.model.startedChanged.connect(onStarted)
            window.visibleChanged.connect(onVisible)
            enhancement.quvoFusionModeChanged.connect(onMode)
            window.imageryViewModuleModel.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly.connect(onGuide)
            compare(part(window, "nextFinishButton").text, "Finish")
            clickButton(window, "nextFinishButton")
            s.model.startedChanged.disconnect(onStarted)
            enhancement.quvoFusionModeChanged.disconnect(onMode)
            window.imageryViewModuleModel.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly.disconnect(onGuide)
            tryVerify(() => log.indexOf("hidden") >= 0, 5000, "the window hides")
            window.visibleChanged.disconnect(onVisible)
            compare(log.filter(entry => entry !== "hidden"), ["finish", "copy", "guidance"])
            compare(enhancement.quvoFusionMode, ImageEnhancementModel.QUVO_FUSION_THERMAL_QUVO)
            tryCompare(s.doc, "hasImageAlign", true, 20000)
        }

        // A store that fails after Finish is told in the application window,
        // the wizard being hidden by then.
        function test_failedStoreIsTold() {
            const s = openPair("wizard-store-fails")
            const window = openWizard(s)
            toPreview(window, s.model)
            // A tail past what the recording's settings may hold: the store
            // refuses to rewrite it.
            verify(ImageViewSupport.extendFile(s.urls.ir, 17 * 1024 * 1024))
            const failed = spyComponent.createObject(testCase, { target: s.model, signalName: "saveFailed" })
            clickButton(window, "nextFinishButton")
            tryCompare(window, "visible", false)
            tryCompare(failed, "count", 1, 20000)
            failed.destroy()
            const message = findChild(view, "genericMessageDialog")
            verify(message !== null)
            tryCompare(message, "visible", true, 5000)
            compare(message.text, "The image alignment could not be stored with the recording.")
            compare(findChild(window, "messageDialog").visible, false, "not in the hidden wizard")
        }

        function test_applyCopiesEachPress() {
            const s = openPair("wizard-apply")
            const window = openWizard(s)
            toPreview(window, s.model)
            const enhancement = s.doc.imageEnhancement
            s.model.fusionMode = AlignmentModel.FUSION_VISIBLE
            clickButton(window, "applyButton")
            compare(enhancement.quvoFusionMode, ImageEnhancementModel.QUVO_FUSION_DIGITAL_IMAGE)
            waitIdle(s.model)
            // Changed in the image view meanwhile: the next press copies again.
            enhancement.quvoFusionMode = ImageEnhancementModel.QUVO_FUSION_NONE
            clickButton(window, "applyButton")
            compare(enhancement.quvoFusionMode, ImageEnhancementModel.QUVO_FUSION_DIGITAL_IMAGE)
            compare(enhancement.quvoFusionBlend, s.model.fusionBlend)
            compare(enhancement.quvoFusionHcfAlpha, s.model.fusionAlpha)
            verify(window.visible)
            compare(s.model.step, AlignmentModel.STEP_PREVIEW, "the window stays on its step")
        }

        function test_previewModeTable_data() {
            return [
                { tag: "blend", mode: AlignmentModel.FUSION_BLENDING, expected: ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING },
                { tag: "quvo", mode: AlignmentModel.FUSION_QUVO, expected: ImageEnhancementModel.QUVO_FUSION_THERMAL_QUVO },
                { tag: "visible", mode: AlignmentModel.FUSION_VISIBLE, expected: ImageEnhancementModel.QUVO_FUSION_DIGITAL_IMAGE },
                { tag: "above the range", mode: 7, expected: ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING },
                { tag: "negative", mode: -1, expected: ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING },
            ]
        }

        function test_previewModeTable(data) {
            const s = openPair("wizard-table-" + data.tag.replace(/ /g, "-"))
            const window = openWizard(s)
            compare(window.convertPreviewFusionModeToFullOptionedMode(data.mode), data.expected)
        }

        // Restart asks first; declined, nothing happens; confirmed, the
        // process starts again on the method step.
        function test_restartThroughTheQuestion() {
            const s = openPair("wizard-restart")
            const window = openWizard(s)
            toPoints(window, s.model)
            const dialog = findChild(window.contentItem, "confirmationPromiseDialog")
                    || findChild(window, "confirmationPromiseDialog")
            verify(dialog !== null)
            clickButton(window, "restartButton")
            tryCompare(dialog, "visible", true)
            compare(dialog.text, "Revert changes in this window and restart the Image Alignment process?")
            compare(dialog.confirmButtonText, "Restart")
            compare(dialog.denyButtonText, "Don't Restart")
            // The answer's handlers run with its signal; whatever they
            // asked of the alignment has ended before its step is read.
            const declined = createTemporaryObject(spyComponent, testCase, { target: dialog,
                                                                            signalName: "rejectPromise" })
            dialog.answer(false)
            compare(declined.count, 1, "the decline was handled")
            tryCompare(dialog, "visible", false)
            waitIdle(s.model)
            compare(s.model.step, AlignmentModel.STEP_ALIGN, "declined: nothing happens")
            clickButton(window, "restartButton")
            tryCompare(dialog, "visible", true)
            dialog.answer(true)
            tryCompare(s.model, "step", AlignmentModel.STEP_ALIGN_METHOD, 20000)
            waitIdle(s.model)
            verify(window.visible)
        }

        // ---- manufacturing mode -----------------------------------------------
        function test_manufacturingShortcutBothWays() {
            const s = openPair("wizard-mfg")
            const window = openWizard(s)
            compare(s.model.mfgMode, false)
            keySequence("Ctrl+Shift+M")
            tryCompare(s.model, "mfgMode", true)
            for (const name of ["importButton", "exportButton", "testButton"])
                verify(part(window, name).visible, name + " in manufacturing mode")
            // Already three points at one distance: the switch-off writes them
            // anyway, so a method changed meanwhile is reset too.
            s.model.method = AlignmentModel.ALIGN_GEOMETRIC
            s.model.numPoints = 4
            s.model.numDistances = 2
            keySequence("Ctrl+Shift+M")
            tryCompare(s.model, "mfgMode", false)
            compare(s.model.method, AlignmentModel.ALIGN_POINTS)
            compare(s.model.numPoints, 3)
            compare(s.model.numDistances, 1)
            for (const name of ["importButton", "exportButton", "testButton"])
                compare(part(window, name).visible, false, name + " hidden again")
        }

        // Exported to a file of the sandbox and imported back through the
        // manufacturing buttons and their file dialogs; a file the model
        // refuses is said in the window's message.
        function test_exportAndImportBack() {
            const s = openPair("wizard-file")
            const window = openWizard(s)
            keySequence("Ctrl+Shift+M")
            tryCompare(s.model, "mfgMode", true)
            toPoints(window, s.model)
            const asText = list => list.map(point => point.x + "," + point.y).join(";")
            const exported = asText(s.model.irPoints)
            const scratch = TestSupport.writeTextFile("scratch.txt", "x")
            const folder = scratch.substring(0, scratch.lastIndexOf("/"))
            const target = folder + "/alignment.json"
            clickButton(window, "exportButton")
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(target))
            tryVerify(() => TestSupport.readTextFile(target).indexOf("{") >= 0, 5000, "the alignment written")
            const view = findChild(pointsPage(window), "irImageView")
            view.selectNext()
            view.nudgeRight()
            waitIdle(s.model)
            verify(asText(s.model.irPoints) !== exported, "changed since the export")
            clickButton(window, "importButton")
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(target))
            tryVerify(() => asText(s.model.irPoints) === exported, 10000, "the exported points back")
            waitIdle(s.model)
            const message = findChild(window, "messageDialog") || findChild(window.contentItem, "messageDialog")
            compare(message.visible, false, "a good file says nothing")
            // A pipe is no alignment file: the import says so.
            const pipe = TestSupport.makeFifo("alignment-pipe.json")
            verify(pipe !== "")
            clickButton(window, "importButton")
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(pipe))
            tryCompare(message, "visible", true)
            compare(message.text, "The image alignment could not be read from this file.")
            message.close()
        }

        // ---- the palette of the points page -----------------------------------
        function test_paletteFollowsThePointsPage_data() {
            return [ { tag: "with Grayscale", grayscale: true }, { tag: "without Grayscale", grayscale: false } ]
        }

        function test_paletteFollowsThePointsPage(data) {
            const s = openPair("wizard-palette-" + (data.grayscale ? "grey" : "none"))
            const grey = s.doc.palettes.indexOf("Grayscale")
            verify(grey >= 0, "the document has the grey palette")
            const other = grey === 0 ? 1 : 0
            s.doc.paletteIndex = other
            const window = openWizard(s)
            compare(window.originalPaletteIndex, other)
            compare(window.grayscalePaletteIndex, grey)
            if (!data.grayscale)
                window.grayscalePaletteIndex = -1 // as a document without it gives
            toPoints(window, s.model)
            compare(s.doc.paletteIndex, data.grayscale ? grey : other)
            // Changed by the user meanwhile: leaving the page puts the first back.
            s.doc.paletteIndex = grey === 2 ? 3 : 2
            clickButton(window, "previousButton")
            tryCompare(s.model, "step", AlignmentModel.STEP_ALIGN_METHOD, 20000)
            compare(s.doc.paletteIndex, other, "Previous restores")
            waitIdle(s.model)
            toPoints(window, s.model)
            clickButton(window, "cancelButton")
            tryCompare(window, "visible", false)
            compare(s.doc.paletteIndex, other, "Cancel restores")
        }

        // ---- the method page --------------------------------------------------
        function test_methodCardsWrite() {
            const s = openPair("wizard-cards")
            const window = openWizard(s)
            const form = part(window, "alignmentMethodForm")
            const three = findChild(form, "threePointCard")
            const four = findChild(form, "fourPointCard")
            verify(three.visible && four.visible)
            verify(three.highlighted && !four.highlighted)
            const methodSpy = spyComponent.createObject(testCase, { target: s.model, signalName: "methodChanged" })
            mouseClick(four)
            compare(s.model.numPoints, 4)
            compare(methodSpy.count, 0, "the method unchanged: the alignment so far stays")
            verify(four.highlighted && !three.highlighted)
            mouseClick(three)
            compare(s.model.numPoints, 3)
            verify(three.highlighted)
            methodSpy.destroy()
        }

        function test_methodRadiosWrite() {
            const s = openPair("wizard-radios")
            const window = openWizard(s)
            const form = part(window, "alignmentMethodForm")
            keySequence("Ctrl+Shift+M")
            tryCompare(s.model, "mfgMode", true)
            compare(findChild(form, "threePointCard").visible, false)
            const radio = name => findChild(form, name)
            // Laid out once shown: the radios stand under the heading.
            tryVerify(() => radio("threePointRadio").y > 0 && radio("twoDistancesRadio").y > radio("singleDistanceRadio").y)
            verify(radio("threePointRadio").checked && radio("singleDistanceRadio").checked)
            mouseClick(radio("geometricRadio"))
            compare(s.model.method, AlignmentModel.ALIGN_GEOMETRIC)
            compare(s.model.numPoints, 3, "the geometric choice keeps the points")
            mouseClick(radio("fourPointRadio"))
            compare(s.model.method, AlignmentModel.ALIGN_POINTS)
            compare(s.model.numPoints, 4)
            mouseClick(radio("featuresRadio"))
            compare(s.model.method, AlignmentModel.ALIGN_FEATURES)
            compare(s.model.numPoints, 4)
            mouseClick(radio("twoDistancesRadio"))
            compare(s.model.numDistances, 2)
            mouseClick(radio("singleDistanceRadio"))
            compare(s.model.numDistances, 1)
        }

        // Texts as the language converts them; the model shows what it took.
        function test_parameterTexts_data() {
            return [
                { tag: "blanks around a number", field: "irFocalLengthField", text: "  12.5  ", value: 12.5, shown: "12.5" },
                { tag: "three digits, a tie away from zero", field: "mountOffsetXField", text: "0.0625", value: 0.0625, shown: "0.063" },
                { tag: "negative", field: "mountOffsetYField", text: "-2.25", value: -2.25, shown: "-2.250" },
                { tag: "exponent", field: "visPixelPitchField", text: "1e-3", value: 0.001, shown: "0.0" },
                { tag: "empty", field: "visFocalLengthField", text: "", value: 0, shown: "0.0" },
                { tag: "decimal comma", field: "irPixelPitchField", text: "1,5", value: NaN, shown: "NaN" },
                { tag: "letters", field: "mountOffsetZField", text: "abc", value: NaN, shown: "NaN" },
            ]
        }

        function test_parameterTexts(data) {
            const s = openPair("wizard-field-" + data.field)
            const window = openWizard(s)
            const form = part(window, "alignmentMethodForm")
            keySequence("Ctrl+Shift+M")
            tryCompare(s.model, "mfgMode", true)
            const field = findChild(form, data.field)
            verify(field !== null && field.visible)
            const property = data.field.replace("Field", "")
            tryVerify(() => findChild(form, "parameterGrid").y > 0 && field.width > 0, 3000, "laid out")
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of data.text)
                keyClick(character)
            keyClick(Qt.Key_Return)
            if (isNaN(data.value))
                verify(isNaN(s.model[property]), property + " is not-a-number")
            else
                compare(s.model[property], data.value)
            compare(field.text, data.shown)
            waitIdle(s.model)
        }

        // ---- the points page --------------------------------------------------
        function pointsPage(window) {
            const form = part(window, "alignmentPointsForm")
            verify(form !== null && form.visible)
            return form
        }

        // The view laid out with its picture: its first point lies inside it.
        function viewReady(view, points) {
            tryVerify(() => {
                if (view.width <= 0 || view.imageSize.width <= 0 || points.length === 0)
                    return false
                const at = view.mapFromSource(points[0])
                return at.x > 0 && at.y > 0 && at.x < view.width && at.y < view.height
            }, 10000, "the picture and its points shown")
        }

        // A point dragged with the mouse on each image: one write each, at the
        // release; the preview painted again.
        function test_pointDragsWriteOnceAndRenderThePreview() {
            const s = openPair("wizard-drag")
            const window = openWizard(s)
            toPoints(window, s.model)
            const form = pointsPage(window)
            const cases = [["irImageView", "irPoints", "irPointsChanged"],
                           ["visibleImageView", "visiblePoints", "visiblePointsChanged"]]
            const spies = []
            for (const [name, property, signal] of cases) {
                const view = findChild(form, name)
                viewReady(view, s.model[property])
                waitIdle(s.model)
                const spy = spyComponent.createObject(testCase, { target: s.model, signalName: signal })
                const imageSpy = spyComponent.createObject(testCase, { target: s.model, signalName: "alignedImageChanged" })
                const before = s.model[property][0]
                const at = view.mapFromSource(before)
                mousePress(view, at.x, at.y)
                for (let step = 1; step <= 5; ++step)
                    mouseMove(view, at.x + 4 * step, at.y + 3 * step)
                compare(spy.count, 0, name + ": nothing written during the drag")
                mouseRelease(view, at.x + 20, at.y + 15)
                compare(spy.count, 1, name + ": one write at the release")
                verify(s.model[property][0].x > before.x, name + ": the point moved right")
                tryVerify(() => imageSpy.count >= 1, 20000, name + ": the preview painted again")
                waitIdle(s.model)
                // A drag that comes back where it began writes nothing.
                const again = view.mapFromSource(s.model[property][0])
                mousePress(view, again.x, again.y)
                mouseMove(view, again.x + 12, again.y)
                mouseMove(view, again.x, again.y)
                mouseRelease(view, again.x, again.y)
                compare(spy.count, 1, name + ": a drag back writes nothing")
                spies.push(spy, imageSpy)
            }
            waitIdle(s.model)
            for (const spy of spies)
                spy.destroy()
        }

        function test_nudgesWriteOnceEach() {
            const s = openPair("wizard-nudge")
            const window = openWizard(s)
            toPoints(window, s.model)
            const view = findChild(pointsPage(window), "irImageView")
            viewReady(view, s.model.irPoints)
            const spy = spyComponent.createObject(testCase, { target: s.model, signalName: "irPointsChanged" })
            const start = s.model.irPoints[0]
            view.selectNext() // the first point, as Tab selects it
            for (let i = 1; i <= 3; ++i) {
                view.nudgeRight()
                compare(spy.count, i, "one write per nudge")
                waitIdle(s.model)
            }
            compare(s.model.irPoints[0].x, start.x + 3)
            spy.destroy()
        }

        function test_showPointsOffLocksThePoints() {
            const s = openPair("wizard-showpoints")
            const window = openWizard(s)
            toPoints(window, s.model)
            const form = pointsPage(window)
            const settings = backend.appSettingsModel.blixSettingsModel
            const toggle = findChild(form, "showPointsSwitch")
            verify(toggle.checked)
            mouseClick(toggle)
            compare(settings.showAlignmentPoints, false)
            for (const name of ["irImageView", "visibleImageView"]) {
                const view = findChild(form, name)
                compare(view.interactive, false, name)
                compare(view.showPoints, false, name)
            }
            for (const name of ["useColorBlindSafeCrosshairsSwitch", "showCrosshairsThroughPointsSwitch",
                                "crosshairThicknessLabel", "crosshairThicknessSlider"])
                compare(findChild(form, name).enabled, false, name + " off with the points")
            mouseClick(toggle)
            compare(settings.showAlignmentPoints, true)
            verify(findChild(form, "irImageView").interactive)
        }

        // A maximised pane hides the others, the rows that need room and the
        // window's buttons; restoring brings them back.
        function test_maximisedPaneHidesTheRest() {
            const s = openPair("wizard-maximise")
            const window = openWizard(s)
            toPoints(window, s.model)
            const form = pointsPage(window)
            compare(findChild(form, "alignedAlignWindow").visible, true, "the preview shown by default")
            form.irAlignWindowMaximized = true
            for (const name of ["visAlignWindow", "alignedAlignWindow", "showAlignedPreviewSwitch",
                                "showGrayscalePaletteSwitch", "whatToConsiderLink"])
                compare(findChild(form, name).visible, false, name + " hidden")
            verify(findChild(form, "showPointsSwitch").visible, "the point options stay")
            compare(part(window, "buttonRow").visible, false, "the window's buttons hidden")
            form.irAlignWindowMaximized = false
            verify(part(window, "buttonRow").visible)
            verify(findChild(form, "visAlignWindow").visible && findChild(form, "alignedAlignWindow").visible)
        }

        function test_whatToConsiderLinkOpensItsDialog() {
            const s = openPair("wizard-link")
            const window = openWizard(s)
            toPoints(window, s.model)
            const link = findChild(pointsPage(window), "whatToConsiderLink")
            compare(link.text.indexOf("What to consider while placing points") >= 0, true)
            link.linkActivated("anything")
            const dialog = findChild(window, "whatToConsiderInfoDialog")
                    || findChild(window.contentItem, "whatToConsiderInfoDialog")
            tryCompare(dialog, "visible", true)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // ---- the preview page and the whole road -------------------------------
        // The mode chosen on the list with the keyboard, as a user can.
        function chooseMode(window, combo, index) {
            combo.forceActiveFocus()
            tryVerify(() => combo.activeFocus, 2000)
            let guard = 0
            while (combo.currentIndex !== index && guard++ < 4)
                keyClick(combo.currentIndex < index ? Qt.Key_Down : Qt.Key_Up)
            compare(combo.currentIndex, index)
        }

        function test_previewModesAndSliders() {
            const s = openPair("wizard-modes")
            const window = openWizard(s)
            toPreview(window, s.model)
            const form = part(window, "previewAndAcceptForm")
            const combo = findChild(form, "previewModeComboBox")
            const blend = findChild(form, "blendSlider")
            const alpha = findChild(form, "alphaSlider")
            for (const [mode, blendShown, blendOn, alphaShown] of [[1, false, false, true], [2, true, false, false],
                                                                  [0, true, true, false]]) {
                chooseMode(window, combo, mode)
                compare(s.model.fusionMode, mode)
                compare(backend.appSettingsModel.alignmentPreviewFusionMode, mode, "remembered")
                compare([blend.visible, blend.enabled, alpha.visible], [blendShown, blendOn, alphaShown], "mode " + mode)
            }
        }

        // The view's box keeps the aligned picture's ratio; an empty picture
        // gives an empty box, never a number that is not one.
        function test_previewSizing() {
            const s = openPair("wizard-sizing")
            const window = openWizard(s)
            toPreview(window, s.model)
            const form = part(window, "previewAndAcceptForm")
            const view = findChild(form, "previewImageView")
            tryVerify(() => s.model.alignedImageSize.width > 0, 20000, "an aligned picture")
            const size = s.model.alignedImageSize
            const column = findChild(form, "windowRectangle")
            const maxWidth = Math.min(form.secondColumnTextWidth, Math.trunc(column.width))
            verify(column.x + column.width <= form.width, "the picture's column inside the page")
            const maxHeight = form.height - 32 - 20
            compare(view.maxWidth, maxWidth)
            compare(view.maxHeight, maxHeight)
            compare(view.calcWidth, Math.min(maxWidth, Math.trunc(maxHeight / size.height * size.width)))
            compare(view.calcHeight, Math.min(maxHeight, Math.trunc(maxWidth / size.width * size.height)))
            compare(form.wholePixels(100 / 0 * 0), 0)
            compare(form.wholePixels(100 / 0), 0)
            compare(form.wholePixels(-7.9), -7)
        }

        // The user's whole road: the three-point card, a point moved on each
        // image, the preview in QUVO, Finish; the alignment stored, the image
        // view fused in QUVO and the time alignment offered.
        function test_threePointRoadToFinish() {
            const s = openPair("wizard-road")
            const window = openWizard(s)
            mouseClick(findChild(part(window, "alignmentMethodForm"), "threePointCard"))
            compare(s.model.numPoints, 3)
            toPoints(window, s.model)
            const form = pointsPage(window)
            for (const [name, property] of [["irImageView", "irPoints"], ["visibleImageView", "visiblePoints"]]) {
                const view = findChild(form, name)
                viewReady(view, s.model[property])
                waitIdle(s.model)
                const before = s.model[property][1]
                const at = view.mapFromSource(before)
                mouseDrag(view, at.x, at.y, 10, 6)
                const after = s.model[property][1]
                verify(after.x !== before.x || after.y !== before.y, name + " moved")
                waitIdle(s.model)
            }
            tryVerify(() => s.model.hasAlignment, 20000)
            clickButton(window, "nextFinishButton")
            tryCompare(s.model, "step", AlignmentModel.STEP_PREVIEW, 20000)
            waitIdle(s.model)
            const preview = part(window, "previewAndAcceptForm")
            chooseMode(window, findChild(preview, "previewModeComboBox"), AlignmentModel.FUSION_QUVO)
            waitIdle(s.model)
            tryCompare(s.model, "canFinish", true, 20000)
            clickButton(window, "nextFinishButton")
            tryCompare(window, "visible", false)
            tryCompare(s.doc, "hasImageAlign", true, 20000)
            compare(s.doc.imageEnhancement.quvoFusionMode, ImageEnhancementModel.QUVO_FUSION_THERMAL_QUVO)
            const question = findChild(view, "confirmationPromiseDialog")
            tryVerify(() => question.visible, 10000, "the time alignment offered")
            question.answer(false)
            tryVerify(() => !question.visible, 3000)
            waitIdle(s.model)

            // The recording opened again: the alignment stored with it.
            shown = null
            kept = []
            backend.closeAllOpenFiles()
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 0 || tabs.at(0).frames.at(0).selectedModule === null, 10000, "closed")
            backend.openFile(s.urls.ir, s.urls.visible)
            // Into the tab that stayed, where the user would place it.
            if (tabs.size === 1 && backend.newModuleIsWaiting()) {
                backend.insertNewModuleOnTab(tabs.at(0), 0)
                backend.completeNewModuleInsertOnAllTabs()
            }
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const again = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => again.documentModel !== s.doc && again.documentModel.filePlayer.opened, 20000)
            kept = [again.view]
            tryCompare(again.documentModel, "hasImageAlign", true, 20000)
            verify(again.documentModel.isDual, "shown as the fused pair")
        }

        // ---- the advice dialogs -----------------------------------------------
        function test_adviceDialogsCloseOnlyThroughClose_data() {
            return [
                { tag: "plate", name: "alignmentPlateInfoDialog", title: "Alignment Plate", paragraphs: 3 },
                { tag: "realign", name: "whenToRealignInfoDialog", title: "When To Realign", paragraphs: 5 },
                { tag: "consider", name: "whatToConsiderInfoDialog", title: "Considerations", paragraphs: 6 },
            ]
        }

        function test_adviceDialogsCloseOnlyThroughClose(data) {
            const s = openPair("wizard-advice-" + data.tag)
            const window = openWizard(s)
            const dialog = findChild(window, data.name) || findChild(window.contentItem, data.name)
            verify(dialog !== null)
            compare(dialog.title, data.title)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(findChild(dialog.contentItem, "paragraphRepeater").count, data.paragraphs)
            compare(dialog.width, 520)
            compare(dialog.x, Math.round((window.width - 520) / 2))
            // Both are delivered at once; each is seen to arrive (the
            // window's Escape route, the overlay's press) before the dialog
            // is found still open.
            const escapes = createTemporaryObject(spyComponent, testCase, {
                target: TestSupport.escapeShortcut(window), signalName: "activated" })
            const presses = createTemporaryObject(spyComponent, testCase, {
                target: window.Overlay.overlay, signalName: "pressed" })
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            compare(escapes.count, 1, "the Escape went the window's way")
            verify(dialog.opened, "Escape leaves it open")
            mouseClick(window.contentItem, 5, 5)
            compare(presses.count, 1, "the press reached the overlay")
            verify(dialog.opened, "a press outside leaves it open")
            const close = findChild(dialog.footer, "okButton")
            mouseClick(close)
            tryCompare(dialog, "visible", false)
        }

        // ---- the progress banner of a recording -------------------------------
        function test_recordingBanner() {
            const s = openPair("wizard-banner")
            const window = openWizard(s)
            const banner = part(window, "progressBanner")
            const item = name => findChild(banner, name)
            for (const name of ["irWindowState", "irWindowArrow", "visWindowState", "visWindowArrow",
                                "optimizeWindowState", "optimizeWindowArrow"])
                compare(item(name).visible, false, name + " only for a live pair")
            for (const [width, icon] of [[1000, 266], [1500, 400]]) {
                window.width = width
                tryCompare(item("alignMethodState"), "width", icon)
                compare(item("alignPointsState").width, icon)
                compare(item("previewState").width, icon)
                compare(item("alignMethodArrow").width, 72)
                compare(item("alignPointsArrow").width, 72)
            }
            window.width = 1000
            verify(item("alignMethodState").inProgress && !item("alignMethodState").done)
            compare(item("alignMethodArrow").done, false)
            toPreview(window, s.model)
            verify(item("alignMethodState").done && item("alignPointsState").done)
            verify(item("alignMethodArrow").done && item("alignPointsArrow").done)
            verify(item("previewState").inProgress && !item("previewState").done)
        }
    }
}
