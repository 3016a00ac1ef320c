import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The alignment wizard's steps that only a live camera pair reaches, over
// the stand-in camera document made a pair, each side a windowing camera
// stand-in: the infrared and visible window pages (fields, options,
// binning, reset, the editor), the optimize page, the window opened on its
// first step with the six- or five-step banner, and Next handing the
// window to a camera that takes it, refuses it or never answers.
Item {
    id: root
    width: 1300
    height: 800

    Component {
        id: infraredComponent
        InfraredWindowForm {
            width: 1200
            height: 700
            alignmentPlateInfoDialog: null
            whenToRealignInfoDialog: null
        }
    }
    Component {
        id: visibleComponent
        VisibleWindowForm {
            width: 1200
            height: 700
        }
    }
    Component {
        id: optimizeComponent
        OptimizeWindowForm {
            width: 1200
            height: 700
        }
    }
    Component {
        id: windowComponent
        AlignmentWindow {}
    }

    TestCase {
        id: testCase
        name: "ImageAlignmentLiveSteps"
        when: windowShown

        property var backend: null
        property var made: []
        // The camera stand-in's answers to an apply.
        readonly property int taken: 0
        readonly property int refused: 1
        readonly property int neverAnswered: 2

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            // The pages are typed into in the test's own window.
            root.Window.window.requestActivate()
            tryVerify(() => root.Window.window.active, 3000)
        }

        function cleanup() {
            for (const window of made) {
                window.visible = false
                window.destroy()
            }
            made = []
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // A 640 x 512 infrared camera (minimum 32 x 16, steps of 4 and 2,
        // binning up to 4) and a 640 x 480 visible one, unless told.
        function pair(ir, visible) {
            const irCamera = ir === undefined ? { maxWidth: 640, maxHeight: 512 } : ir
            const visCamera = visible === undefined ? { maxWidth: 640, maxHeight: 480 } : visible
            return ImageViewSupport.makeLivePair(irCamera, visCamera)
        }

        function form(component, p) {
            const page = createTemporaryObject(component, root, { documentModel: p.document, backend: backend })
            verify(page !== null)
            waitForRendering(page)
            return page
        }

        function part(item, name) {
            const found = TestSupport.findNamed(item, name)
            verify(found !== null, name)
            return found
        }

        // Typed into the field as a user does: everything selected, then key
        // by key.
        function typeInto(field, text) {
            mouseClick(field)
            tryVerify(() => field.activeFocus, 2000)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        function sameRect(a, b) {
            return a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height
        }

        // Every window the model is handed, in order.
        function recordWindows(model, member) {
            const log = []
            const record = () => { const r = model[member]; log.push([r.x, r.y, r.width, r.height]) }
            model[member + "Changed"].connect(record)
            return { log: log, stop: () => model[member + "Changed"].disconnect(record) }
        }

        // ---- the window pages of both cameras ---------------------------------
        function test_windowFields_data() {
            // field, typed, shown after, the model's window member, written.
            const cases = []
            for (const side of ["ir", "vis"]) {
                const component = side === "ir" ? infraredComponent : visibleComponent
                cases.push(
                    { tag: side + " cleared", component: component, side: side, field: "widthField", typed: "",
                      shown: "0", member: "width", value: 0, acceptable: false },
                    // Past the maximum with no more digits than it: typed,
                    // held by the model, not acceptable.
                    { tag: side + " past the maximum", component: component, side: side,
                      field: "widthField", typed: "700", shown: "700", member: "width", value: 700, acceptable: false },
                    // More digits than the maximum: the fourth is refused.
                    { tag: side + " digits past the maximum refused", component: component, side: side,
                      field: "widthField", typed: "7000", shown: "700", member: "width", value: 700, acceptable: false },
                    { tag: side + " letters refused", component: component, side: side, field: "heightField",
                      typed: "2a", shown: "2", member: "height", value: 2, acceptable: false },
                    { tag: side + " off the increment", component: component, side: side, field: "xOffsetField",
                      typed: "3", shown: "3", member: "x", value: 3, acceptable: false },
                    { tag: side + " on the increment", component: component, side: side, field: "yOffsetField",
                      typed: "20", shown: "20", member: "y", value: 20, acceptable: true })
            }
            return cases
        }

        function test_windowFields(data) {
            const p = pair({ maxWidth: 640, maxHeight: 512, incrementX: 4, incrementY: 2 },
                           { maxWidth: 640, maxHeight: 480, incrementX: 4, incrementY: 2 })
            const page = form(data.component, p)
            const model = p.document.alignment
            const key = data.side + "Window"
            const before = model[key]
            mouseClick(part(page, "manualWindowRadioButton"))
            compare(model[data.side + "WindowUseFull"], false)
            verify(part(page, "manualWindowBlock").enabled)
            const field = part(page, data.field)
            typeInto(field, data.typed)
            compare(field.text, data.shown)
            compare(field.acceptableInput, data.acceptable)
            compare(model[key][data.member], data.value)
            for (const other of ["x", "y", "width", "height"])
                if (other !== data.member)
                    compare(model[key][other], before[other], other + " kept")
            compare(part(page, "resetToCurrentButton").enabled, true, "the window differs from the one in effect")
            compare(model[data.side + "WindowValid"], false, "a window off the rules or past the area")
        }

        // The full window after a manual one: the model reads and writes its
        // window four times, x, y, width, height.
        function test_fullWindowAfterManual_data() {
            return [
                { tag: "ir", component: infraredComponent, side: "ir", full: [640, 512] },
                { tag: "vis", component: visibleComponent, side: "vis", full: [640, 480] }
            ]
        }

        function test_fullWindowAfterManual(data) {
            const p = pair()
            const page = form(data.component, p)
            const model = p.document.alignment
            const key = data.side + "Window"
            mouseClick(part(page, "manualWindowRadioButton"))
            model[key] = Qt.rect(100, 50, 200, 100)
            const writes = recordWindows(model, key)
            mouseClick(part(page, "fullWindowRadioButton"))
            writes.stop()
            compare(model[data.side + "WindowUseFull"], true)
            compare(writes.log, [[0, 50, 200, 100], [0, 0, 200, 100], [0, 0, data.full[0], 100],
                                 [0, 0, data.full[0], data.full[1]]])
            compare(part(page, "xOffsetField").text, "0")
            compare(part(page, "widthField").text, String(data.full[0]))
            compare(part(page, "heightField").text, String(data.full[1]))
            compare(part(page, "manualWindowBlock").enabled, false)
        }

        // A corner dragged in the editor switches to the manual window; back
        // to the whole area, to the full window again.
        function test_editorDragsSwitchTheChoice_data() {
            return [
                { tag: "ir", component: infraredComponent, side: "ir" },
                { tag: "vis", component: visibleComponent, side: "vis" }
            ]
        }

        function test_editorDragsSwitchTheChoice(data) {
            const p = pair()
            const page = form(data.component, p)
            const model = p.document.alignment
            const editor = part(page, "windowEditor")
            const full = model[data.side + "WindowMaxSize"]
            verify(model[data.side + "WindowUseFull"])
            mousePress(editor, editor.width - 2, editor.height - 2)
            mouseMove(editor, editor.width / 2, editor.height / 2)
            mouseRelease(editor, editor.width / 2, editor.height / 2)
            const drawn = model[data.side + "Window"]
            verify(drawn.width < full.width && drawn.height < full.height, "a smaller window drawn")
            compare(model[data.side + "WindowUseFull"], false)
            compare(part(page, "widthField").text, String(drawn.width))
            const corner = Qt.point(editor.width * drawn.width / full.width, editor.height * drawn.height / full.height)
            mousePress(editor, corner.x - 2, corner.y - 2)
            mouseMove(editor, editor.width + 40, editor.height + 40)
            mouseRelease(editor, editor.width + 40, editor.height + 40)
            verify(sameRect(model[data.side + "Window"], Qt.rect(0, 0, full.width, full.height)), "the whole area")
            compare(model[data.side + "WindowUseFull"], true)
        }

        // Reset after edits: the window in effect back, the options kept.
        function test_resetToCurrent() {
            const p = pair()
            const page = form(infraredComponent, p)
            const model = p.document.alignment
            mouseClick(part(page, "manualWindowRadioButton"))
            typeInto(part(page, "widthField"), "320")
            const reset = part(page, "resetToCurrentButton")
            verify(reset.enabled)
            mouseClick(reset)
            verify(sameRect(model.irWindow, Qt.rect(0, 0, 640, 512)))
            compare(part(page, "widthField").text, "640")
            compare(reset.enabled, false)
            compare(model.irWindowUseFull, false, "the manual window stays chosen")
        }

        // The binning choice: offered or not; the second entry halves the
        // area and rescales the window the fields show.
        function test_binning_data() {
            return [
                { tag: "ir with binning", component: infraredComponent, side: "ir", available: true,
                  full: "Use full window with current binning (recommended)" },
                { tag: "ir without", component: infraredComponent, side: "ir", available: false,
                  full: "Use full window (recommended)" },
                { tag: "vis with binning", component: visibleComponent, side: "vis", available: true,
                  full: "Use full window with current binning (recommended)" },
                { tag: "vis without", component: visibleComponent, side: "vis", available: false,
                  full: "Use full window (recommended)" }
            ]
        }

        function test_binning(data) {
            const camera = { maxWidth: 640, maxHeight: 512, binningAvailable: data.available }
            const p = data.side === "ir" ? pair(camera, {}) : pair({}, camera)
            const page = form(data.component, p)
            const model = p.document.alignment
            compare(part(page, "fullWindowRadioButton").text, data.full)
            const combo = part(page, "binningComboBox")
            mouseClick(part(page, "manualWindowRadioButton"))
            compare(combo.enabled, data.available)
            compare(part(page, "binningLabel").enabled, data.available)
            if (!data.available)
                return
            compare(combo.model, ["1", "2", "4"])
            mouseClick(combo)
            tryVerify(() => combo.popup.opened, 2000)
            const list = combo.popup.contentItem
            tryVerify(() => list.itemAtIndex(1) !== null, 2000)
            const entry = list.itemAtIndex(1)
            waitForRendering(entry)
            mouseClick(entry)
            tryVerify(() => !combo.popup.visible, 2000)
            compare(model[data.side + "BinningIndex"], 1)
            compare(model[data.side + "WindowMaxSize"], Qt.size(320, 256))
            compare(part(page, "widthField").text, "320")
            compare(part(page, "heightField").text, "256")
            compare(combo.currentIndex, 1)
        }

        // The editor as large as the column allows at the sensor's aspect,
        // centred right of the left column.
        function test_editorSizing_data() {
            return [
                { tag: "ir", component: infraredComponent, cameras: [{ maxWidth: 640, maxHeight: 512 }, {}],
                  size: [740, 592] },
                { tag: "vis", component: visibleComponent, cameras: [{}, { maxWidth: 640, maxHeight: 480 }],
                  size: [760, 570] }
            ]
        }

        function test_editorSizing(data) {
            const p = pair(data.cameras[0], data.cameras[1])
            const page = form(data.component, p)
            const editor = part(page, "windowEditor")
            compare(editor.calcWidth, data.size[0])
            compare(editor.calcHeight, data.size[1])
            compare(editor.secondColumnSlackSpace, 5)
            compare(editor.x, 2.5, "half the slack on the left")
            tryCompare(editor, "width", data.size[0])
            compare(editor.height, data.size[1])
        }

        // The left column's items one under the other, each as tall as its
        // text: no text drawn over the next.
        function test_leftColumnStacks_data() {
            return [
                { tag: "ir", component: infraredComponent },
                { tag: "vis", component: visibleComponent },
                { tag: "optimize", component: optimizeComponent }
            ]
        }

        function test_leftColumnStacks(data) {
            const page = form(data.component, pair())
            const column = part(page, "firstInstruction").parent
            let bottom = 0
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i]
                if (!child.visible)
                    continue
                verify(child.y >= bottom, "item " + i + " starts below the one before")
                verify(child.height >= child.implicitHeight, "item " + i + " as tall as its content")
                bottom = child.y + child.height
            }
        }

        function test_manualInstructionNamesTheIncrements() {
            const p = pair({ maxWidth: 640, maxHeight: 512, incrementX: 2, incrementY: 4 }, {})
            const page = form(infraredComponent, p)
            const text = part(page, "manualWindowInstruction").text
            verify(text.indexOf("multiple of 2, and Y Offset must be a multiple of 4.") > 0, text)
        }

        // ---- the optimize page -------------------------------------------------
        function test_optimizeWithoutAResult() {
            const p = pair()
            const page = form(optimizeComponent, p)
            const model = p.document.alignment
            compare(part(page, "recommendedVisWindowLabel").text, "Resolution of 0x0, Offset of (0,0)")
            for (const name of ["incompleteOverlapWarning", "lensAdviceWarning", "manualReshapeWarning",
                                "manualReshapeRow", "manualWindowBlock", "resetToCurrentButton",
                                "resetToRecommendedButton"])
                compare(part(page, name).visible, false, name + " without an incomplete overlap")
            const autoSwitch = part(page, "autoResizeVisWindowSwitch")
            verify(autoSwitch.enabled && autoSwitch.checked)
            mouseClick(autoSwitch)
            compare(model.autoResizeVisWindow, false)
            mouseClick(autoSwitch)
            compare(model.autoResizeVisWindow, true)
        }

        // A visible camera that cannot window: the switch off and disabled
        // whatever the model holds.
        function test_optimizeVisibleCannotWindow() {
            const p = pair({ maxWidth: 640, maxHeight: 512 }, { canWindow: false })
            const page = form(optimizeComponent, p)
            verify(p.document.alignment.autoResizeVisWindow)
            const autoSwitch = part(page, "autoResizeVisWindowSwitch")
            compare(autoSwitch.enabled, false)
            compare(autoSwitch.checked, false)
        }

        // The editor over the aligned image: dragging it switches manual
        // reshaping on, also with the manual controls hidden; the whole area
        // switches it off and keeps that window.
        function test_optimizeEditorDrags() {
            const p = pair()
            const model = p.document.alignment
            model.manualIRWindow = Qt.rect(0, 0, 640, 512)
            const page = form(optimizeComponent, p)
            const editor = part(page, "windowEditor")
            compare(editor.previewWindow, model.irWindow)
            verify(!model.manualResizeIRWindow)
            mousePress(editor, editor.width - 2, editor.height - 2)
            mouseMove(editor, editor.width / 2, editor.height / 2)
            mouseRelease(editor, editor.width / 2, editor.height / 2)
            verify(model.manualIRWindow.width < 640)
            compare(model.manualResizeIRWindow, true)
            verify(!part(page, "manualWindowBlock").visible, "the controls stay hidden")
            const w = model.manualIRWindow
            mousePress(editor, editor.width * w.width / 640 - 2, editor.height * w.height / 512 - 2)
            mouseMove(editor, editor.width + 40, editor.height + 40)
            mouseRelease(editor, editor.width + 40, editor.height + 40)
            verify(sameRect(model.manualIRWindow, Qt.rect(0, 0, 640, 512)))
            compare(model.manualResizeIRWindow, false)
        }

        function test_optimizeEditorSizing() {
            const p = pair()
            const page = form(optimizeComponent, p)
            const editor = part(page, "windowEditor")
            compare(page.secondColumnTextWidth, 730)
            compare(editor.calcWidth, 710)
            compare(editor.calcHeight, 568)
            compare(editor.x, 2.5, "half the slack on the left")
        }

        // ---- the window over a live pair ---------------------------------------
        function openWindow(p) {
            const view = backend.windows.at(0).windowView
            const window = windowComponent.createObject(root, { documentModel: p.document, backend: backend,
                                                                imageryViewModuleModel: null,
                                                                transientParent: view })
            verify(window !== null)
            made.push(window)
            window.show()
            tryCompare(window, "holdsPictures", true, 5000)
            window.requestActivate()
            tryVerify(() => window.active, 3000)
            return window
        }

        function inWindow(window, name) {
            return part(window.contentItem, name)
        }

        // The six- or five-step banner by the infrared camera's windowing,
        // at two widths; a static visible picture makes it three steps.
        function test_liveBanner_data() {
            return [
                { tag: "six steps", ir: { maxWidth: 640, maxHeight: 512 }, staticFile: false,
                  shown: ["irWindowState", "irWindowArrow", "visWindowState", "visWindowArrow", "optimizeWindowState",
                          "optimizeWindowArrow"],
                  widths: [[1000, 116, 36], [2000, 233, 36]], inProgress: "irWindowState" },
                { tag: "five steps", ir: {}, staticFile: false,
                  shown: ["visWindowState", "visWindowArrow", "optimizeWindowState", "optimizeWindowArrow"],
                  hidden: ["irWindowState", "irWindowArrow"],
                  widths: [[1000, 140, 48], [2000, 280, 48]], inProgress: "" },
                { tag: "static visible picture", ir: { maxWidth: 640, maxHeight: 512 }, staticFile: true,
                  shown: [],
                  hidden: ["irWindowState", "irWindowArrow", "visWindowState", "visWindowArrow",
                           "optimizeWindowState", "optimizeWindowArrow"],
                  widths: [[1000, 266, 72], [1500, 400, 72]], inProgress: "" }
            ]
        }

        function test_liveBanner(data) {
            const p = pair(data.ir, { maxWidth: 640, maxHeight: 480 })
            if (data.staticFile)
                ImageViewSupport.setStaticVisibleFile(p.document, "file:///tmp/still.png")
            const window = openWindow(p)
            const banner = inWindow(window, "progressBanner")
            const item = name => part(banner, name)
            for (const name of data.shown)
                compare(item(name).visible, true, name)
            for (const name of (data.hidden || []))
                compare(item(name).visible, false, name)
            for (const [width, icon, arrow] of data.widths) {
                window.width = width
                tryCompare(item("alignMethodState"), "width", icon)
                compare(item("previewState").width, icon)
                compare(item("alignMethodArrow").width, arrow)
            }
            window.width = 1000
            if (data.inProgress !== "")
                verify(item(data.inProgress).inProgress)
        }

        // The first step in the window with its editor; Next hands the window
        // to the camera: taken, the visible step follows and the banner marks
        // the first step done.
        function test_liveWindowFirstStep() {
            const p = pair()
            const model = p.document.alignment
            const window = openWindow(p)
            compare(model.step, AlignmentModel.STEP_IR_WINDOW)
            compare(inWindow(window, "stepStack").currentIndex, AlignmentModel.STEP_IR_WINDOW)
            const page = inWindow(window, "infraredWindowForm")
            verify(page.visible)
            const editor = part(page, "windowEditor")
            verify(editor.width > 0 && editor.height > 0)
            compare(Math.round(editor.width / editor.height * 512), 640, "the sensor's aspect")
            compare(part(window.contentItem, "previousButton").enabled, false)
            const next = inWindow(window, "nextFinishButton")
            compare(next.text, "Next")
            verify(next.enabled)
            mouseClick(next)
            tryCompare(model, "step", AlignmentModel.STEP_VIS_WINDOW, 5000)
            verify(inWindow(window, "visibleWindowForm").visible)
            const banner = inWindow(window, "progressBanner")
            verify(part(banner, "irWindowState").done)
            verify(part(banner, "visWindowState").inProgress)
        }

        // A width past the sensor typed in the wizard's own window, on each
        // window step: every digit stands, the model holds the number, the
        // field is marked and Next is off; a width in the range takes the
        // mark away and Next is on again.
        function test_liveWindowWidthPastTheSensor_data() {
            return [
                { tag: "ir", side: "ir", page: "infraredWindowForm", step: AlignmentModel.STEP_IR_WINDOW },
                { tag: "vis", side: "vis", page: "visibleWindowForm", step: AlignmentModel.STEP_VIS_WINDOW }
            ]
        }

        function test_liveWindowWidthPastTheSensor(data) {
            const p = pair({ maxWidth: 640, maxHeight: 512, incrementX: 4, incrementY: 2 },
                           { maxWidth: 640, maxHeight: 480, incrementX: 4, incrementY: 2 })
            const model = p.document.alignment
            const window = openWindow(p)
            const next = inWindow(window, "nextFinishButton")
            if (data.step !== AlignmentModel.STEP_IR_WINDOW) {
                mouseClick(next)
                tryCompare(model, "step", data.step, 5000)
            }
            const page = inWindow(window, data.page)
            verify(page.visible)
            mouseClick(part(page, "manualWindowRadioButton"))
            compare(model[data.side + "WindowUseFull"], false)
            const field = part(page, "widthField")
            typeInto(field, "700")
            compare(field.text, "700", "every digit stands")
            compare(field.acceptableInput, false)
            compare(model[data.side + "Window"].width, 700, "the model holds what was typed")
            compare(model[data.side + "WindowValid"], false)
            compare(model.canNext, false)
            compare(next.enabled, false, "Next is off")
            // The field's mark, as the window shows it.
            const border = () => {
                const content = window.contentItem
                waitForRendering(content)
                const at = field.mapToItem(content, 0.5, field.height / 2)
                return grabImage(content).pixel(Math.floor(at.x), Math.floor(at.y))
            }
            const red = c => c.r > 0.8 && c.g < 0.25 && c.b < 0.25
            tryVerify(() => red(border()), 5000, "the field's border is red")
            grabImage(window.contentItem).save(
                        ImageViewSupport.artifactPath("alignment", "width-past-the-sensor-" + data.tag + ".png"))
            typeInto(field, "640")
            compare(field.acceptableInput, true)
            compare(model[data.side + "Window"].width, 640)
            compare(model[data.side + "WindowValid"], true)
            compare(next.enabled, true, "Next is on again")
            tryVerify(() => !red(border()), 5000, "the mark goes with a width in the range")
        }

        // A manual window that the camera takes, refuses or never answers.
        function test_nextHandsTheWindow_data() {
            return [
                { tag: "taken", outcome: taken, step: AlignmentModel.STEP_VIS_WINDOW,
                  message: "" },
                { tag: "refused", outcome: refused, step: AlignmentModel.STEP_VIS_WINDOW,
                  message: "The infrared camera did not take the window chosen." },
                { tag: "never answered", outcome: neverAnswered, step: AlignmentModel.STEP_IR_WINDOW,
                  message: "" }
            ]
        }

        function test_nextHandsTheWindow(data) {
            const p = pair()
            const model = p.document.alignment
            p.ir.outcome = data.outcome
            const window = openWindow(p)
            const page = inWindow(window, "infraredWindowForm")
            mouseClick(part(page, "manualWindowRadioButton"))
            model.irWindow = Qt.rect(0, 0, 320, 256)
            verify(model.irWindowValid && model.canNext)
            mouseClick(inWindow(window, "nextFinishButton"))
            tryCompare(p.ir.applies, "length", 1, 5000)
            compare(p.ir.applies[0][1], 1, "at the pending binning")
            verify(sameRect(p.ir.applies[0][0], Qt.rect(0, 0, 320, 256)))
            const message = TestSupport.findNamed(window, "messageDialog")
            verify(message !== null)
            if (data.message !== "") {
                tryCompare(message, "visible", true, 5000)
                compare(message.text, data.message)
            }
            if (data.step === AlignmentModel.STEP_VIS_WINDOW) {
                tryCompare(model, "step", data.step, 5000)
            } else {
                // A later answer proves the first never moved the wizard: the
                // second Next asks the infrared camera again, not the visible.
                p.ir.outcome = taken
                mouseClick(inWindow(window, "nextFinishButton"))
                tryCompare(model, "step", AlignmentModel.STEP_VIS_WINDOW, 5000)
                compare(p.ir.applies.length, 2)
                compare(p.visible.applies.length, 0)
            }
            if (data.message === "")
                compare(message.visible, false)
        }

        // The advice links of the first step open their dialogs.
        function test_firstStepLinks_data() {
            return [
                { tag: "alignment plate", link: "alignmentPlateLink", dialog: "alignmentPlateInfoDialog" },
                { tag: "realign", link: "realignLink", dialog: "whenToRealignInfoDialog" }
            ]
        }

        function test_firstStepLinks(data) {
            const p = pair()
            const window = openWindow(p)
            const link = part(inWindow(window, "infraredWindowForm"), data.link)
            verify(link.text.indexOf("<a href=\"#advice\">") === 0, link.text)
            mouseClick(link, 10, link.height / 2)
            const dialog = TestSupport.findNamed(window, data.dialog)
            verify(dialog !== null, data.dialog)
            tryCompare(dialog, "visible", true, 3000)
            mouseClick(part(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false, 3000)
        }
    }
}
