import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The user correction wizard of a camera image view in a real root
// object's window, over the stand-in camera: its title, its pages as the
// camera's correction model moves on, its step bar and its footer, every
// way out with the exact operations it asks of the model, the source and
// compute pages, the setup page's frame, and whole runs started from the
// image view's correction popup.
Item {
    id: root
    width: 1400
    height: 900

    TestCase {
        id: testCase
        name: "UserCorrectionWizard"
        when: windowShown

        property var backend: null

        function init() {
            // A missing link to the camera is no script error.
            failOnWarning(/TypeError|ReferenceError|Unable to assign/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function named(object, name) {
            const found = TestSupport.findNamed(object, name)
            verify(found !== null, name)
            return found
        }

        // A camera view showing preset 0 of presets 0 and 1, and its wizard
        // (hidden). The model does not move on by itself unless `running`.
        function cameraView(running) {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam <b>7</b>")
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            tryVerify(() => module.allButtonsEnabled, 5000)
            ImageViewSupport.reportPresets(module.documentModel, 0x01, false, false, 0)
            tryVerify(() => module.effectivePresetNumber === 0, 5000)
            module.documentModel.realtime.userCorrection.autoAdvance = running
            return module
        }
        function wizardOf(module) {
            const window = named(module.view, "userCorrectionWindowLoader").item
            verify(window !== null)
            return window
        }
        function modelOf(module) {
            return module.documentModel.realtime.userCorrection
        }
        // The wizard shown for a process of that kind, as the correction
        // popup shows it.
        function showWizard(module, type) {
            const model = modelOf(module)
            model.nucType = type
            model.init()
            model.clearCalls()
            module.userCorrectionWindowModel.windowVisible = true
            const window = wizardOf(module)
            shownWithOneSetupPage(window)
            return window
        }
        // The showing's reset has run.
        function shownWithOneSetupPage(window) {
            tryVerify(() => window.visible && stackOf(window).depth === 1
                            && stackOf(window).get(0).objectName === "setupPage", 5000)
        }
        // The footer's row laid out for the buttons shown now.
        function footerLaidOut(window) {
            const row = named(window, "buttonBarRowLayout")
            tryVerify(() => !isPolishScheduled(row), 5000)
            return row
        }
        function stackOf(window) {
            return named(window, "stackView")
        }
        function pages(window) {
            const stack = stackOf(window)
            const names = []
            for (let i = 0; i < stack.depth; ++i)
                names.push(stack.get(i).objectName)
            return JSON.stringify(names)
        }
        // The top page's form, once loaded.
        function topForm(window) {
            const stack = stackOf(window)
            tryVerify(() => stack.currentItem && stack.currentItem.status === Loader.Ready, 5000)
            return stack.currentItem.item
        }
        function calls(model) {
            return JSON.stringify(model.calls.map(call => call[0]))
        }
        function report(model, states) {
            for (const state of states)
                model.setStateForTest(state)
        }
        function shown(object, name) {
            const item = TestSupport.findNamed(object, name)
            return item !== null && item.visible
        }
        function clickButton(window, name) {
            const button = named(window, name)
            verify(button.visible && button.enabled, name + " can be clicked")
            footerLaidOut(window)
            mouseClick(button)
        }
        function answer(dialog, confirm) {
            tryVerify(() => dialog.opened, 5000)
            mouseClick(named(dialog, confirm ? "confirmButton" : "denyButton"))
            tryVerify(() => !dialog.visible, 5000)
        }

        // ---- The window --------------------------------------------------------

        function test_fixedSizeAndTitle_data() {
            return [
                { tag: "two point", type: UserCorrectionModel.TWO_POINT, realtime: true,
                  title: "User Correction - Cam <b>7</b> - Two Point - Preset 0" },
                { tag: "one point", type: UserCorrectionModel.ONE_POINT, realtime: true,
                  title: "User Correction - Cam <b>7</b> - One Point - Preset 0" },
                { tag: "offset", type: UserCorrectionModel.UPDATE_OFFSET, realtime: true,
                  title: "User Correction - Cam <b>7</b> - Update Offset Only - Preset 0" },
                { tag: "bad pixels", type: UserCorrectionModel.BAD_PIXEL_DETECTION, realtime: true,
                  title: "User Correction - Cam <b>7</b> - Bad Pixel Detection Only - Preset 0" },
                { tag: "no kind", type: UserCorrectionModel.DEFAULT, realtime: true,
                  title: "User Correction - Cam <b>7</b> - Preset 0" },
                // Without the live part neither camera nor kind.
                { tag: "no live part", type: UserCorrectionModel.TWO_POINT, realtime: false,
                  title: "User Correction - Preset 0" },
            ]
        }
        function test_fixedSizeAndTitle(data) {
            const module = cameraView(false)
            const window = wizardOf(module)
            modelOf(module).nucType = data.type
            module.documentModel.setRealtimePresent(data.realtime)
            compare(window.title, data.title)
            compare([window.minimumWidth, window.maximumWidth, window.minimumHeight, window.maximumHeight],
                    [860, 860, 800, 800])
            module.documentModel.setRealtimePresent(true)
        }

        function test_titleWithoutCameraInformation() {
            const module = cameraView(false)
            const window = wizardOf(module)
            modelOf(module).nucType = UserCorrectionModel.ONE_POINT
            // The user correction model gone: the kind goes with it.
            module.documentModel.realtime.setUserCorrectionPresent(false)
            compare(window.title, "User Correction - Cam <b>7</b> - Preset 0")
            module.documentModel.realtime.setUserCorrectionPresent(true)
        }

        function test_badPixelDetectionRule_data() {
            const all = { factory: true, ad: true, twinkle: true, gain: true }
            const gain = { factory: false, ad: false, twinkle: false, gain: true }
            const none = { factory: false, ad: false, twinkle: false, gain: false }
            const ad = { factory: false, ad: true, twinkle: false, gain: false }
            return [
                { tag: "offset, all on", type: UserCorrectionModel.UPDATE_OFFSET, options: all, result: false },
                { tag: "one point, gain only", type: UserCorrectionModel.ONE_POINT, options: gain, result: false },
                { tag: "one point, A/D", type: UserCorrectionModel.ONE_POINT, options: ad, result: true },
                { tag: "two point, gain only", type: UserCorrectionModel.TWO_POINT, options: gain, result: true },
                { tag: "bad pixels, gain only", type: UserCorrectionModel.BAD_PIXEL_DETECTION, options: gain,
                  result: true },
                { tag: "no kind, gain only", type: UserCorrectionModel.DEFAULT, options: gain, result: true },
                { tag: "two point, none", type: UserCorrectionModel.TWO_POINT, options: none, result: false },
            ]
        }
        function test_badPixelDetectionRule(data) {
            const module = cameraView(false)
            const window = showWizard(module, data.type)
            const model = modelOf(module)
            model.useFactoryBadPixels = data.options.factory
            model.detectADBadPixels = data.options.ad
            model.detectTwinklingPixels = data.options.twinkle
            model.detectGainBadPixels = data.options.gain
            compare(ImageViewSupport.resultOfNone(window, "anyBadPixelDetectionPerformed"), data.result)
            // The setup page answers by the same rule.
            compare(ImageViewSupport.resultOfNone(topForm(window), "anyBadPixelDetectionPerformed"), data.result)
            module.documentModel.realtime.setUserCorrectionPresent(false)
            compare(ImageViewSupport.resultOfNone(window, "anyBadPixelDetectionPerformed"), false)
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_resetAndPopBackOne() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.TWO_POINT)
            const model = modelOf(module)
            report(model, [UserCorrectionModel.WAIT_SOURCE_ONE, UserCorrectionModel.WAIT_SOURCE_TWO])
            compare(pages(window), JSON.stringify(["setupPage", "acquireFirstSourcePage", "acquireSecondSourcePage"]))
            ImageViewSupport.resultOfNone(window, "popBackOne")
            compare(pages(window), JSON.stringify(["setupPage", "acquireFirstSourcePage"]))
            window.userClosedWindowButNotFromX = true
            const before = stackOf(window).get(0)
            ImageViewSupport.resultOfNone(window, "reset")
            compare(pages(window), JSON.stringify(["setupPage"]))
            verify(stackOf(window).get(0) !== before, "a new setup page")
            verify(!window.userClosedWindowButNotFromX)
            // The last page stays.
            ImageViewSupport.resultOfNone(window, "popBackOne")
            compare(pages(window), JSON.stringify(["setupPage"]))
            module.userCorrectionWindowModel.windowVisible = false
        }

        // ---- Following the model ------------------------------------------------

        function test_pagesFollowTheStates_data() {
            const S = UserCorrectionModel
            const run = [S.WAIT_SOURCE_ONE, S.ACQUIRE_SOURCE_ONE, S.WAIT_SOURCE_TWO, S.ACQUIRE_SOURCE_TWO,
                         S.ACQUIRE_TWINKLER_SOURCE, S.COMPUTING_COEFFS, S.DONE]
            const onePage = ["setupPage", "acquireOnlySourcePage", "computePage", "previewAcceptPage"]
            const twoPages = ["setupPage", "acquireFirstSourcePage", "acquireSecondSourcePage", "computePage",
                              "previewAcceptPage"]
            return [
                { tag: "one point", type: S.ONE_POINT, states: run, pages: onePage },
                { tag: "offset", type: S.UPDATE_OFFSET, states: run, pages: onePage },
                { tag: "two point", type: S.TWO_POINT, states: run, pages: twoPages },
                { tag: "bad pixels", type: S.BAD_PIXEL_DETECTION, states: run, pages: twoPages },
                { tag: "no kind", type: S.DEFAULT, states: run.concat([S.CANCELED, S.NOT_STARTED]),
                  pages: ["setupPage"] },
                // A restart reported keeps the pages beneath.
                { tag: "restart", type: S.ONE_POINT, states: [S.WAIT_SOURCE_ONE, S.NOT_STARTED],
                  pages: ["setupPage", "acquireOnlySourcePage", "setupPage"] },
                { tag: "canceled", type: S.TWO_POINT, states: [S.WAIT_SOURCE_ONE, S.WAIT_SOURCE_TWO, S.CANCELED],
                  pages: ["setupPage"] },
            ]
        }
        function test_pagesFollowTheStates(data) {
            const module = cameraView(false)
            const window = showWizard(module, data.type)
            report(modelOf(module), data.states)
            compare(pages(window), JSON.stringify(data.pages))
            module.userCorrectionWindowModel.windowVisible = false
        }

        // The cancel steps call init() first: a restart it reports at once is
        // emptied with the rest, one reported later stacks a second setup.
        function test_canceledWithTheRestartInsideOrAfter_data() {
            return [
                { tag: "inside init", later: false, pages: ["setupPage"] },
                { tag: "after init", later: true, pages: ["setupPage", "setupPage"] },
            ]
        }
        function test_canceledWithTheRestartInsideOrAfter(data) {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.ONE_POINT)
            const model = modelOf(module)
            model.reportLater = data.later
            report(model, [UserCorrectionModel.WAIT_SOURCE_ONE, UserCorrectionModel.CANCELED])
            compare(calls(model), JSON.stringify(["init"]))
            tryCompare(model, "nucState", UserCorrectionModel.NOT_STARTED, 5000)
            compare(pages(window), JSON.stringify(data.pages))
            model.reportLater = false
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_doneSwitchesTheCorrectionOnOnlyForASuccess_data() {
            return [
                { tag: "success", result: UserCorrectionModel.SUCCESS, nuc: 0x01, bp: 0x01, apply: true },
                { tag: "failed frames", result: UserCorrectionModel.FAILED_TO_ACQUIRE_FRAMES, nuc: 0x01, bp: 0x01,
                  apply: false },
                // No available preset has a correction: nothing to switch on.
                { tag: "other presets' masks", result: UserCorrectionModel.SUCCESS, nuc: 0x02, bp: 0x02, apply: false },
            ]
        }
        function test_doneSwitchesTheCorrectionOnOnlyForASuccess(data) {
            const module = cameraView(false)
            const doc = module.documentModel
            ImageViewSupport.reportCorrections(doc, data.nuc, data.bp, false)
            tryCompare(doc, "hasNucMask", data.nuc, 5000)
            doc.applyNuc = false
            doc.applyBP = false
            const window = showWizard(module, UserCorrectionModel.ONE_POINT)
            const model = modelOf(module)
            model.setResultForTest(data.result)
            report(model, [UserCorrectionModel.COMPUTING_COEFFS, UserCorrectionModel.DONE])
            compare(doc.applyNuc, data.apply)
            compare(doc.applyBP, data.apply)
            // The preview page tells a failure as well.
            compare(pages(window), JSON.stringify(["setupPage", "computePage", "previewAcceptPage"]))
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_hiddenWindowDoesNotListen() {
            const module = cameraView(false)
            const doc = module.documentModel
            const window = showWizard(module, UserCorrectionModel.TWO_POINT)
            const model = modelOf(module)
            report(model, [UserCorrectionModel.WAIT_SOURCE_ONE])
            doc.showBadPixels = true
            module.userCorrectionWindowModel.windowVisible = false
            // The hiding has run: the bad-pixel display is off.
            tryVerify(() => !window.visible && !doc.showBadPixels, 5000)
            // The report is made (the state is there) and pushes nothing.
            report(model, [UserCorrectionModel.WAIT_SOURCE_TWO])
            compare(model.nucState, UserCorrectionModel.WAIT_SOURCE_TWO)
            compare(pages(window), JSON.stringify(["setupPage", "acquireFirstSourcePage"]))
            // Shown again: one new setup page.
            module.userCorrectionWindowModel.windowVisible = true
            shownWithOneSetupPage(window)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // A camera object that goes and comes back while the window is
        // shown leaves one connection: a report pushes one page.
        function test_replacedModelPushesOnce() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.TWO_POINT)
            const doc = module.documentModel
            doc.realtime.setUserCorrectionPresent(false)
            doc.realtime.setUserCorrectionPresent(true)
            doc.setRealtimePresent(false)
            doc.setRealtimePresent(true)
            report(modelOf(module), [UserCorrectionModel.WAIT_SOURCE_ONE])
            compare(pages(window), JSON.stringify(["setupPage", "acquireFirstSourcePage"]))
            module.userCorrectionWindowModel.windowVisible = false
        }

        // ---- Closing and the ways out --------------------------------------------

        function test_closeRequest_data() {
            const S = UserCorrectionModel
            return [
                { tag: "not started", state: S.NOT_STARTED, flag: false, model: true, dialog: "" },
                { tag: "done", state: S.DONE, flag: false, model: true, dialog: "throwAwayCorrectionDialog" },
                { tag: "waiting", state: S.WAIT_SOURCE_ONE, flag: false, model: true,
                  dialog: "areYouSureYouWantToStopDialog" },
                { tag: "acquiring", state: S.ACQUIRE_SOURCE_TWO, flag: false, model: true,
                  dialog: "areYouSureYouWantToStopDialog" },
                { tag: "computing", state: S.COMPUTING_COEFFS, flag: false, model: true,
                  dialog: "areYouSureYouWantToStopDialog" },
                { tag: "canceled", state: S.CANCELED, flag: false, model: true,
                  dialog: "areYouSureYouWantToStopDialog" },
                { tag: "no model", state: S.NOT_STARTED, flag: false, model: false,
                  dialog: "areYouSureYouWantToStopDialog" },
                { tag: "own way out, done", state: S.DONE, flag: true, model: true, dialog: "" },
            ]
        }
        function test_closeRequest(data) {
            const module = cameraView(false)
            // The kind names no pages, so the states stay as set.
            const window = showWizard(module, UserCorrectionModel.DEFAULT)
            const model = modelOf(module)
            report(model, [data.state])
            window.userClosedWindowButNotFromX = data.flag
            if (!data.model)
                module.documentModel.realtime.setUserCorrectionPresent(false)
            const granted = ImageViewSupport.requestClose(window)
            compare(granted, data.dialog === "")
            compare(module.userCorrectionWindowModel.windowVisible, data.dialog !== "")
            for (const name of ["throwAwayCorrectionDialog", "areYouSureYouWantToStopDialog"]) {
                const dialog = named(window, name)
                if (name === data.dialog) {
                    tryVerify(() => dialog.opened, 5000)
                    answer(dialog, false)
                } else {
                    verify(!dialog.visible, name)
                }
            }
            // A refused close asks nothing of the model.
            compare(calls(model), "[]")
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_waysOut_data() {
            const S = UserCorrectionModel
            return [
                { tag: "close not started", type: S.ONE_POINT, states: [], action: "close", answer: "",
                  calls: [], visible: false },
                { tag: "close done, discard", type: S.ONE_POINT, states: [S.COMPUTING_COEFFS, S.DONE], action: "close",
                  answer: "throwAwayCorrectionDialog", confirm: true, calls: ["discard"], visible: false },
                { tag: "close done, don't close", type: S.ONE_POINT, states: [S.COMPUTING_COEFFS, S.DONE],
                  action: "close", answer: "throwAwayCorrectionDialog", confirm: false, calls: [], visible: true },
                // The cancel's report runs the cancel steps before the discard.
                { tag: "close waiting, stop", type: S.ONE_POINT, states: [S.WAIT_SOURCE_ONE], action: "close",
                  answer: "areYouSureYouWantToStopDialog", confirm: true, calls: ["cancel", "init", "discard"],
                  visible: false },
                { tag: "close waiting, continue", type: S.ONE_POINT, states: [S.WAIT_SOURCE_ONE], action: "close",
                  answer: "areYouSureYouWantToStopDialog", confirm: false, calls: [], visible: true },
                { tag: "cancel not started", type: S.ONE_POINT, states: [], action: "cancelButton", answer: "",
                  calls: [], visible: false },
                { tag: "cancel waiting", type: S.TWO_POINT, states: [S.WAIT_SOURCE_ONE, S.ACQUIRE_SOURCE_ONE,
                  S.WAIT_SOURCE_TWO], action: "cancelButton", answer: "", calls: ["cancel", "init"], visible: true,
                  pages: ["setupPage"] },
                { tag: "discard and close", type: S.ONE_POINT, states: [S.COMPUTING_COEFFS, S.DONE],
                  action: "discardCloseButton", answer: "", calls: ["discard"], visible: false },
                { tag: "accept", type: S.ONE_POINT, states: [S.COMPUTING_COEFFS, S.DONE], action: "acceptButton",
                  answer: "", calls: ["accept", "save"], visible: false },
                { tag: "discard and restart", type: S.ONE_POINT, states: [S.COMPUTING_COEFFS, S.DONE],
                  action: "discardRestartButton", answer: "", calls: ["discardAndRestart"], visible: true,
                  pages: ["setupPage", "computePage", "previewAcceptPage", "setupPage"] },
                { tag: "abort", type: S.ONE_POINT, states: [S.WAIT_SOURCE_ONE, S.ACQUIRE_SOURCE_ONE],
                  action: "abortButton", answer: "", calls: ["cancel", "init"], visible: true, pages: ["setupPage"] },
                { tag: "next", type: S.ONE_POINT, states: [], action: "nextButton", answer: "", calls: ["start"],
                  visible: true, pages: ["setupPage", "acquireOnlySourcePage"] },
                { tag: "acquire", type: S.ONE_POINT, states: [S.WAIT_SOURCE_ONE], action: "acquireButton", answer: "",
                  calls: ["next"], visible: true, pages: ["setupPage", "acquireOnlySourcePage"] },
                { tag: "recompute", type: S.TWO_POINT, states: [S.COMPUTING_COEFFS, S.DONE],
                  action: "recomputeButton", answer: "recomputeBadPixelsDialog", confirm: true, calls: ["recompute"],
                  visible: true, pages: ["setupPage", "computePage", "computePage"] },
            ]
        }
        function test_waysOut(data) {
            const module = cameraView(false)
            const window = showWizard(module, data.type)
            const model = modelOf(module)
            model.detectADBadPixels = true
            report(model, data.states)
            if (data.action === "close")
                ImageViewSupport.requestClose(window)
            else
                clickButton(window, data.action)
            if (data.answer === "recomputeBadPixelsDialog") {
                const dialog = named(window, data.answer)
                tryVerify(() => dialog.opened, 5000)
                mouseClick(named(dialog, "recomputeConfirmButton"))
                tryVerify(() => !dialog.visible, 5000)
            } else if (data.answer !== "") {
                answer(named(window, data.answer), data.confirm)
            }
            compare(calls(model), JSON.stringify(data.calls))
            compare(module.userCorrectionWindowModel.windowVisible, data.visible)
            tryCompare(window, "visible", data.visible, 5000)
            if (data.pages !== undefined)
                compare(pages(window), JSON.stringify(data.pages))
            module.userCorrectionWindowModel.windowVisible = false
        }

        // The camera gone while the wizard is shown: the stop question
        // still lets the user out, and nothing is called on a missing model.
        function test_stopWithoutAModelOnlyHides() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.ONE_POINT)
            const model = modelOf(module)
            report(model, [UserCorrectionModel.WAIT_SOURCE_ONE])
            module.documentModel.setRealtimePresent(false)
            verify(!ImageViewSupport.requestClose(window))
            answer(named(window, "areYouSureYouWantToStopDialog"), true)
            verify(!module.userCorrectionWindowModel.windowVisible)
            tryVerify(() => !window.visible, 5000)
            compare(calls(model), "[]")
            module.documentModel.setRealtimePresent(true)
        }

        // ---- The step bar ----------------------------------------------------------

        // Per step icon: "-" hidden, "t" to do, "p" in progress, "d" done;
        // then the visible arrows' colours (g green, w white) and width.
        function test_stepBar_data() {
            const S = UserCorrectionModel
            return [
                { tag: "no model", type: S.ONE_POINT, state: S.NOT_STARTED, model: false, gain: false,
                  icons: "d---tt", arrows: "gw", width: 207 },
                { tag: "one point, not started", type: S.ONE_POINT, state: S.NOT_STARTED, model: true, gain: false,
                  icons: "pt--tt", arrows: "www", width: 88 },
                { tag: "one point, twinklers", type: S.ONE_POINT, state: S.ACQUIRE_TWINKLER_SOURCE, model: true,
                  gain: false, icons: "dp--tt", arrows: "gww", width: 88 },
                { tag: "two point, twinklers", type: S.TWO_POINT, state: S.ACQUIRE_TWINKLER_SOURCE, model: true,
                  gain: false, icons: "d-ddtt", arrows: "gggw", width: 28 },
                { tag: "two point, second source", type: S.TWO_POINT, state: S.WAIT_SOURCE_TWO, model: true,
                  gain: false, icons: "d-dptt", arrows: "ggww", width: 28 },
                { tag: "offset, computing", type: S.UPDATE_OFFSET, state: S.COMPUTING_COEFFS, model: true,
                  gain: false, icons: "dd--pt", arrows: "ggw", width: 88 },
                { tag: "bad pixels, no gain", type: S.BAD_PIXEL_DETECTION, state: S.WAIT_SOURCE_ONE, model: true,
                  gain: false, icons: "dp--tt", arrows: "gww", width: 88 },
                { tag: "bad pixels, gain", type: S.BAD_PIXEL_DETECTION, state: S.WAIT_SOURCE_ONE, model: true,
                  gain: true, icons: "d-ptt" + "t", arrows: "gwww", width: 28 },
                { tag: "two point, done", type: S.TWO_POINT, state: S.DONE, model: true, gain: false,
                  icons: "d-dddp", arrows: "gggg", width: 28 },
                { tag: "two point, canceled", type: S.TWO_POINT, state: S.CANCELED, model: true, gain: false,
                  icons: "d-tttt", arrows: "gwww", width: 28 },
                { tag: "no kind", type: S.DEFAULT, state: S.WAIT_SOURCE_ONE, model: true, gain: false,
                  icons: "d---tt", arrows: "gw", width: 207 },
            ]
        }
        function test_stepBar(data) {
            const module = cameraView(false)
            const window = wizardOf(module)
            const model = modelOf(module)
            model.nucType = data.type
            model.detectGainBadPixels = data.gain
            report(model, [data.state])
            if (!data.model)
                module.documentModel.realtime.setUserCorrectionPresent(false)
            const names = ["setupPSIcon", "acquireOnlyPSIcon", "acquireFirstPSIcon", "acquireSecondPSIcon",
                           "computePSIcon", "acceptPSIcon"]
            let icons = ""
            for (const name of names) {
                const icon = named(window, name)
                verify(!(icon.inProgress && icon.done), name + " is never both")
                icons += !icon.visible ? "-" : icon.done ? "d" : icon.inProgress ? "p" : "t"
            }
            compare(icons, data.icons)
            let arrows = ""
            let used = 0
            let count = 0
            for (const name of ["setupArrow", "acquireOnlyArrow", "acquireFirstArrow", "acquireSecondArrow",
                                "computeArrow"]) {
                const arrow = named(window, name)
                if (!arrow.visible)
                    continue
                arrows += arrow.done ? "g" : "w"
                compare(arrow.width, data.width, name)
                used += arrow.width
                ++count
            }
            compare(arrows, data.arrows)
            // The visible items fill the bar's row but for what the whole
            // pixels drop.
            const row = named(window, "statesRowLayout")
            compare(row.width, 844)
            const steps = count + 1
            verify(844 - (steps * 130 + used + (steps + count - 1) * 10) < count)
            compare(named(window, "computePSIcon").text,
                    data.type === UserCorrectionModel.BAD_PIXEL_DETECTION && data.model ? "Find Bad Pixels"
                                                                                      : "Compute Coefficients")
            module.documentModel.realtime.setUserCorrectionPresent(true)
        }

        function test_stepBarFollowsTheGainOption() {
            const module = cameraView(false)
            const window = wizardOf(module)
            const model = modelOf(module)
            model.nucType = UserCorrectionModel.BAD_PIXEL_DETECTION
            model.detectGainBadPixels = false
            compare(named(window, "setupArrow").width, 88)
            verify(named(window, "acquireOnlyPSIcon").visible)
            model.detectGainBadPixels = true
            compare(named(window, "setupArrow").width, 28)
            verify(!named(window, "acquireOnlyPSIcon").visible)
            verify(named(window, "acquireSecondPSIcon").visible)
        }

        // ---- The footer --------------------------------------------------------------

        function test_footer_data() {
            const S = UserCorrectionModel
            return [
                { tag: "not started", state: S.NOT_STARTED, result: S.SUCCESS, canNext: true,
                  shown: ["cancelButton", "nextButton"] },
                { tag: "waiting, cannot go on", state: S.WAIT_SOURCE_ONE, result: S.SUCCESS, canNext: false,
                  shown: ["cancelButton", "acquireButton"], disabled: ["acquireButton"] },
                { tag: "waiting second", state: S.WAIT_SOURCE_TWO, result: S.SUCCESS, canNext: true,
                  shown: ["cancelButton", "acquireButton"] },
                { tag: "acquiring", state: S.ACQUIRE_SOURCE_ONE, result: S.SUCCESS, canNext: true,
                  shown: ["abortButton", "trailingSpacer"], centred: true },
                { tag: "twinklers", state: S.ACQUIRE_TWINKLER_SOURCE, result: S.SUCCESS, canNext: true,
                  shown: ["abortButton", "trailingSpacer"], centred: true },
                { tag: "computing", state: S.COMPUTING_COEFFS, result: S.SUCCESS, canNext: true,
                  shown: ["abortButton", "trailingSpacer"], centred: true },
                { tag: "done", state: S.DONE, result: S.SUCCESS, canNext: true,
                  shown: ["discardRestartButton", "discardCloseButton", "recomputeButton", "acceptButton"],
                  disabled: ["recomputeButton"] },
                { tag: "done, no factory map", state: S.DONE, result: S.FAILED_TO_DOWNLOAD_FACTORY_BPL, canNext: true,
                  shown: ["failureSpacer", "discardRestartButton", "discardCloseButton"] },
                { tag: "done, no frames", state: S.DONE, result: S.FAILED_TO_ACQUIRE_FRAMES, canNext: true,
                  shown: ["failureSpacer", "discardRestartButton", "discardCloseButton"] },
                { tag: "done, other failure", state: S.DONE, result: S.FAILED_TO_COMPUTE, canNext: true,
                  shown: ["discardRestartButton"] },
                { tag: "canceled", state: S.CANCELED, result: S.SUCCESS, canNext: true, shown: ["nextButton"] },
                { tag: "no model", state: S.NOT_STARTED, result: S.SUCCESS, canNext: true, model: false, shown: [] },
            ]
        }
        function test_footer(data) {
            const module = cameraView(false)
            // A kind that pushes no pages, so the states stay as set.
            const window = showWizard(module, UserCorrectionModel.DEFAULT)
            const model = modelOf(module)
            model.setResultForTest(data.result)
            model.setCanNext(data.canNext)
            report(model, [data.state])
            if (data.model === false)
                module.documentModel.realtime.setUserCorrectionPresent(false)
            const items = ["failureSpacer", "cancelButton", "discardRestartButton", "discardCloseButton",
                           "leadingSpacer", "abortButton", "trailingSpacer", "nextButton", "acquireButton",
                           "recomputeButton", "acceptButton"]
            const shown = items.filter(name => named(window, name).visible)
            compare(JSON.stringify(shown), JSON.stringify(["leadingSpacer"].concat(data.shown).sort(
                                                                (a, b) => items.indexOf(a) - items.indexOf(b))))
            for (const name of shown) {
                const disabled = data.disabled !== undefined && data.disabled.indexOf(name) >= 0
                compare(named(window, name).enabled, !disabled, name)
            }
            const row = footerLaidOut(window)
            if (data.centred) {
                const abort = named(window, "abortButton")
                verify(Math.abs(abort.x - (row.width - abort.width) / 2) <= 1, "Abort centred")
            }
            // A button shown at the right keeps its margin to the bar's edge.
            const right = ["nextButton", "acquireButton", "acceptButton"].filter(name => named(window, name).visible)
            for (const name of right) {
                const button = named(window, name)
                compare(Math.round(button.x + button.width), Math.round(row.width - 6), name)
            }
            if (data.state === UserCorrectionModel.WAIT_SOURCE_ONE) {
                // Enabled as soon as the model can go on.
                model.setCanNext(true)
                verify(named(window, "acquireButton").enabled)
            }
            model.setCanNext(true)
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // ---- The pages ------------------------------------------------------------------

        function test_sourcePages_data() {
            const S = UserCorrectionModel
            return [
                { tag: "first, waiting", page: "first", state: S.WAIT_SOURCE_ONE, howTo: true, progress: false },
                { tag: "first, acquiring", page: "first", state: S.ACQUIRE_SOURCE_ONE, howTo: false, progress: true,
                  message: "Acquiring frames for NUC\nPreset 0", count: "37 / 100" },
                { tag: "first, twinklers", page: "first", state: S.ACQUIRE_TWINKLER_SOURCE, howTo: false,
                  progress: true, message: "Acquiring frames for twinklers\nPreset 0", count: "37 / 500" },
                { tag: "second, first waiting", page: "second", state: S.WAIT_SOURCE_ONE, howTo: false,
                  progress: false },
                { tag: "second, first acquiring", page: "second", state: S.ACQUIRE_SOURCE_ONE, howTo: false,
                  progress: false },
                { tag: "second, acquiring", page: "second", state: S.ACQUIRE_SOURCE_TWO, howTo: false, progress: true,
                  message: "Acquiring frames for NUC\nPreset 0", count: "37 / 100" },
                { tag: "second, twinklers", page: "second", state: S.ACQUIRE_TWINKLER_SOURCE, howTo: false,
                  progress: true, message: "Acquiring frames for twinklers\nPreset 0", count: "37 / 500" },
                // The preset outside the list: no frame to show.
                { tag: "preset past the list", page: "first", state: S.ACQUIRE_SOURCE_ONE, howTo: false,
                  progress: true, preset: 1, message: "Acquiring frames for NUC\nPreset 1", count: "? / 100" },
                { tag: "negative preset", page: "first", state: S.ACQUIRE_SOURCE_ONE, howTo: false,
                  progress: true, preset: -1, message: "Acquiring frames for NUC\nPreset -1", count: "? / 100" },
                { tag: "computing", page: "first", state: S.COMPUTING_COEFFS, howTo: false, progress: false },
                { tag: "done", page: "first", state: S.DONE, howTo: false, progress: false },
            ]
        }
        function test_sourcePages(data) {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.TWO_POINT)
            const model = modelOf(module)
            model.numFrames = 100
            model.twinklerNumFrames = 500
            report(model, data.page === "first" ? [UserCorrectionModel.WAIT_SOURCE_ONE]
                                                : [UserCorrectionModel.WAIT_SOURCE_ONE,
                                                   UserCorrectionModel.WAIT_SOURCE_TWO])
            const form = topForm(window)
            model.setStateForTest(data.state)
            model.setCurrentFrame(37)
            if (data.preset !== undefined)
                model.setCurrentPresetForTest(data.preset)
            compare(shown(form, "howToAcquireExample"), data.howTo)
            compare(shown(form, "progressArea"), data.progress)
            if (data.progress) {
                compare(named(form, "messageText").text, data.message)
                compare(named(form, "frameCountText").text, data.count)
                verify(named(form, "busyIndicator").running)
            }
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_frameCounterFollowsTheModel() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.ONE_POINT)
            const model = modelOf(module)
            model.numFrames = 100
            report(model, [UserCorrectionModel.WAIT_SOURCE_ONE, UserCorrectionModel.ACQUIRE_SOURCE_ONE])
            const counter = named(topForm(window), "frameCountText")
            model.setCurrentFrame(5)
            compare(counter.text, "5 / 100")
            model.setCurrentFrame(99)
            compare(counter.text, "99 / 100")
            // The model gone: the page is empty.
            module.documentModel.realtime.setUserCorrectionPresent(false)
            verify(!shown(topForm(window), "progressArea"))
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_computePage() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.BAD_PIXEL_DETECTION)
            const model = modelOf(module)
            report(model, [UserCorrectionModel.COMPUTING_COEFFS])
            const form = topForm(window)
            const message = named(form, "messageText")
            compare(message.text, "Finding bad pixels")
            for (const type of [UserCorrectionModel.ONE_POINT, UserCorrectionModel.TWO_POINT,
                                UserCorrectionModel.UPDATE_OFFSET]) {
                model.nucType = type
                compare(message.text, "Computing coefficients")
            }
            model.nucType = UserCorrectionModel.BAD_PIXEL_DETECTION
            compare(message.text, "Finding bad pixels")
            module.documentModel.realtime.setUserCorrectionPresent(false)
            compare(message.text, "Computing coefficients")
            const busy = named(form, "busyIndicator")
            verify(busy.running)
            compare([busy.width, busy.height], [54, 54])
            compare(busy.y, message.y + message.height + 18)
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_howToPanelLayout() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.ONE_POINT)
            report(modelOf(module), [UserCorrectionModel.WAIT_SOURCE_ONE])
            const form = topForm(window)
            const panel = named(form, "howToAcquireExample")
            const images = [named(panel, "justRightImage"), named(panel, "tooFarImage")]
            for (const image of images) {
                tryCompare(image, "status", Image.Ready, 5000)
                // Natural size, not scaled to the cell.
                compare([image.width, image.height], [240, 237])
            }
            compare(named(panel, "instructionText").width, 570)
            compare(named(panel, "howToGridLayout").width, 565)
            compare(named(panel, "checkMarkLabel").text, "\uf00c")
            compare(named(panel, "crossLabel").text, "\uf00d")
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_setupFrame() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.TWO_POINT)
            const form = topForm(window)
            // The page 860 wide, its margins 14 each side.
            compare(form.designedWidth, 832)
            compare(form.paragraphWidth, 817)
            compare(named(form, "setupColumn").width, 784)
            const model = modelOf(module)
            const cases = [["canDetectBadPixels", true], ["canDetectTwinklingPixels", true],
                           ["canDetectGainBadPixels", true], ["canUseFactoryBadPixels", true],
                           ["CanDetectBadPixels", false], ["", false], ["canDetectADBadPixels", false]]
            for (const [name, visible] of cases)
                compare(ImageViewSupport.resultOf(form, "safeGetVisibleFor", name), visible, name)
            model.canDetectBadPixels = false
            compare(ImageViewSupport.resultOf(form, "safeGetVisibleFor", "canUseFactoryBadPixels"), false)
            model.canDetectBadPixels = true
            module.documentModel.realtime.setUserCorrectionPresent(false)
            compare(ImageViewSupport.resultOf(form, "safeGetVisibleFor", "canDetectBadPixels"), false)
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_setupCameraMasks_data() {
            return [
                { tag: "5 and 4, sequencing", presets: 0x05, camera: 4, sequencing: true, masked: 4, warn: true },
                { tag: "5 and 4, single", presets: 0x05, camera: 4, sequencing: false, warn: false },
                { tag: "3 and 12", presets: 0x03, camera: 12, sequencing: true, masked: 0, warn: false },
                // No camera model: a mask of 0, no script error.
                { tag: "no camera model", presets: 0x05, camera: -1, sequencing: true, masked: 0, warn: false },
            ]
        }
        function test_setupCameraMasks(data) {
            const module = cameraView(false)
            const doc = module.documentModel
            const realtime = doc.realtime
            realtime.setHasCameraModel(data.camera >= 0)
            if (data.camera >= 0)
                realtime.cameraModel.hasNucMask = data.camera
            ImageViewSupport.reportPresets(doc, data.presets, data.sequencing, false, 0)
            tryCompare(doc, "availablePresets", data.presets, 5000)
            const window = showWizard(module, UserCorrectionModel.TWO_POINT)
            const form = topForm(window)
            compare(form.multiplePresetsHappening, data.sequencing)
            if (data.masked !== undefined)
                compare(form.availableMaskedWithNucs, data.masked)
            compare(form.multiplePresetsAndAtLeastOneCamNucActive, data.warn)
            realtime.setHasCameraModel(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // What a field shows its validator accepts, in the user's number
        // format (the program's own, and German's decimal comma), and what
        // it reads back is a number. Also run under LC_ALL=de_DE.UTF-8.
        function test_setupNumbersInTheUsersFormat() {
            const module = cameraView(false)
            const window = showWizard(module, UserCorrectionModel.TWO_POINT)
            const form = topForm(window)
            const own = form.gtZeroDoubleValidator.locale
            const point = Qt.locale(own).decimalPoint
            for (const [locale, shownText] of [[own, "0" + point + "5"], ["de_DE", "0,5"], ["C", "0.5"]]) {
                form.gtZeroDoubleValidator.locale = locale
                compare(ImageViewSupport.resultOf(form, "numberText", 0.5), shownText, locale)
                compare(ImageViewSupport.resultOf(form, "numberText", 2000000000), "2000000000", locale)
                compare(ImageViewSupport.resultOf(form, "numberOf", shownText), 0.5, locale)
                verify(isNaN(ImageViewSupport.resultOf(form, "numberOf", "x")), locale)
            }
            form.gtZeroDoubleValidator.locale = own
            module.userCorrectionWindowModel.windowVisible = false
        }

        // ---- The setup page's rows ------------------------------------------------

        // Typed into a field of the wizard's window as a user types: the
        // old text selected and replaced, then Return (or Tab).
        function typeInto(window, field, text, finish) {
            verify(field.visible && field.enabled, field.objectName + " takes input")
            mouseClick(field)
            tryVerify(() => field.activeFocus, 5000)
            ImageViewSupport.keyClick(window, Qt.Key_A, Qt.ControlModifier)
            ImageViewSupport.keyClick(window, Qt.Key_Backspace)
            // Letters by their key (upper case), typed as lower case.
            for (const c of text)
                ImageViewSupport.keyClick(window, c.toUpperCase().charCodeAt(0))
            ImageViewSupport.keyClick(window, finish === undefined ? Qt.Key_Return : finish)
        }
        function writesOf(model) {
            return JSON.stringify(model.writes.map(w => [w[0], w[2]]))
        }
        // The setup page of a Bad Pixel Detection run, every option shown.
        function setupPage(module, type) {
            const window = showWizard(module, type === undefined ? UserCorrectionModel.BAD_PIXEL_DETECTION : type)
            const form = topForm(window)
            tryVerify(() => !isPolishScheduled(named(form, "setupColumn")), 5000)
            return [window, form]
        }

        function test_setupParagraphsByProcess_data() {
            const S = UserCorrectionModel
            return [
                { tag: "one point", type: S.ONE_POINT, shown: [0, 1] },
                { tag: "two point", type: S.TWO_POINT, shown: [2, 3, 4] },
                { tag: "update offset", type: S.UPDATE_OFFSET, shown: [5, 6] },
                { tag: "bad pixels only", type: S.BAD_PIXEL_DETECTION, shown: [7, 8] },
                { tag: "default", type: S.DEFAULT, shown: [] },
                { tag: "no model", type: S.ONE_POINT, noModel: true, shown: [] },
            ]
        }
        function test_setupParagraphsByProcess(data) {
            const module = cameraView(false)
            const [window, form] = setupPage(module, data.type)
            if (data.noModel)
                module.documentModel.realtime.setUserCorrectionPresent(false)
            const shownNow = []
            for (let i = 0; i < 9; ++i) {
                if (named(form, "modeParagraph" + i).visible)
                    shownNow.push(i)
            }
            compare(JSON.stringify(shownNow), JSON.stringify(data.shown))
            if (data.type === UserCorrectionModel.TWO_POINT) {
                compare(named(form, "modeParagraph2").text, "The Two Point correction uses two separate series of "
                        + "frames from the camera (hot and cold) to compute a Non-Uniformity Correction (NUC).  Both "
                        + "an offset and gain are computed.  Bad pixels can optionally be detected.")
                verify(named(form, "modeParagraph4").text.indexOf("be \"cold\" as") > 0)
            }
            // The frames row always shows, right under the last shown paragraph.
            const row = named(form, "numFramesNucRow")
            verify(row.visible)
            tryVerify(() => !isPolishScheduled(named(form, "setupColumn")), 5000)
            if (data.shown.length > 0) {
                const last = named(form, "modeParagraph" + data.shown[data.shown.length - 1])
                verify(Math.abs(row.y - (last.y + last.height + 10 + named(form, "setupColumn").spacing)) <= 1,
                       "no gap where hidden paragraphs stood")
            }
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_setupPresetWarnings_data() {
            return [
                { tag: "one preset, camera's own on", presets: 0x01, sequencing: false, camera: 1,
                  multi: false, single: true },
                { tag: "one preset, camera's own on elsewhere", presets: 0x01, sequencing: false, camera: 2,
                  multi: false, single: false },
                { tag: "sequencing 0 and 2, camera on 2", presets: 0x05, sequencing: true, camera: 4,
                  multi: true, digits: [0, 2], both: true },
                { tag: "sequencing all four, camera off", presets: 0x0f, sequencing: true, camera: 0,
                  multi: true, digits: [0, 1, 2, 3], both: false },
                { tag: "sequencing 0 and 1, camera on 2 and 3", presets: 0x03, sequencing: true, camera: 12,
                  multi: true, digits: [0, 1], both: false },
                // No camera model: a mask of 0, and no script error.
                { tag: "sequencing, no camera model", presets: 0x05, sequencing: true, camera: -1,
                  multi: true, digits: [0, 2], both: false },
                { tag: "one preset, no camera model", presets: 0x01, sequencing: false, camera: -1,
                  multi: false, single: false },
            ]
        }
        function test_setupPresetWarnings(data) {
            const module = cameraView(false)
            const doc = module.documentModel
            doc.realtime.setHasCameraModel(data.camera >= 0)
            if (data.camera >= 0)
                doc.realtime.cameraModel.hasNucMask = data.camera
            // Several presets shown: no single one in effect.
            ImageViewSupport.reportPresets(doc, data.presets, data.sequencing, false, data.multi ? -1 : 0)
            tryCompare(doc, "availablePresets", data.presets, 5000)
            tryVerify(() => (module.effectivePresetNumber === -1) === data.multi, 5000)
            const [window, form] = setupPage(module)
            compare(named(form, "multiPresetWarningRowLayout").visible, data.multi)
            compare(named(form, "singlePresetNucWarning").visible, data.single === true)
            if (data.multi) {
                const digits = []
                for (let i = 0; i < 4; ++i) {
                    if (named(form, "presetDigit" + i).visible)
                        digits.push(i)
                }
                compare(JSON.stringify(digits), JSON.stringify(data.digits))
                compare(named(form, "multiPresetWarningText").text, "Warning: Multiple presets are being shown."
                        + (data.both ? " The camera's NUC is active for at least one of the presets." : ""))
            }
            doc.realtime.setHasCameraModel(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // Each field at its bounds and one past them, empty and negative, in
        // the validators' locale (a decimal comma under de_DE). Also run
        // under LC_ALL=de_DE.UTF-8.
        function test_setupFieldsWriteOnlyNumbersInRange_data() {
            return [
                { tag: "frames lowest", field: "numFramesNucTextField", member: "numFrames", text: "1", value: 1 },
                { tag: "frames 0", field: "numFramesNucTextField", member: "numFrames", text: "0" },
                // Written; the camera keeps the most it can take.
                { tag: "frames highest", field: "numFramesNucTextField", member: "numFrames", text: "2000000000",
                  shown: "100000", value: 100000 },
                { tag: "frames past highest", field: "numFramesNucTextField", member: "numFrames",
                  text: "2000000001" },
                { tag: "frames ten digits", field: "numFramesNucTextField", member: "numFrames",
                  text: "9999999999" },
                { tag: "frames empty", field: "numFramesNucTextField", member: "numFrames", text: "" },
                { tag: "A/D low 0", field: "lowADCountLimitTextField", member: "adMin", text: "0", value: 0 },
                { tag: "A/D low highest", field: "lowADCountLimitTextField", member: "adMin", text: "2000000000",
                  value: 2000000000 },
                { tag: "A/D low past highest", field: "lowADCountLimitTextField", member: "adMin",
                  text: "2000000001" },
                // The minus sign is not taken into the field.
                { tag: "A/D high negative", field: "highADCountLimitTextField", member: "adMax", text: "-1",
                  shown: "1", value: 1 },
                { tag: "A/D high empty", field: "highADCountLimitTextField", member: "adMax", text: "" },
                // Above the high limit: written as entered, the camera decides.
                { tag: "A/D low above high", field: "lowADCountLimitTextField", member: "adMin", text: "20000",
                  value: 20000 },
                { tag: "responsivity lowest", field: "lowResLimitTextField", member: "gainMin",
                  text: "0.000001", value: 0.000001 },
                { tag: "responsivity 0", field: "lowResLimitTextField", member: "gainMin", text: "0" },
                { tag: "responsivity decimal", field: "highResLimitTextField", member: "gainMax", text: "2.25",
                  value: 2.25 },
                { tag: "responsivity huge exponent", field: "highResLimitTextField", member: "gainMax",
                  text: "1e999" },
                { tag: "responsivity past highest", field: "highResLimitTextField", member: "gainMax",
                  text: "2000000001" },
                { tag: "responsivity negative", field: "highResLimitTextField", member: "gainMax", text: "-2",
                  shown: "2", value: 2 },
                { tag: "twinkler frames 0", field: "numFramesAcqTextField", member: "twinklerNumFrames",
                  text: "0" },
                { tag: "twinkler frames", field: "numFramesAcqTextField", member: "twinklerNumFrames",
                  text: "250", value: 250 },
                { tag: "delta 0", field: "maxPixelDeltaTextField", member: "twinklingPixelDelta", text: "0",
                  value: 0 },
                { tag: "delta highest", field: "maxPixelDeltaTextField", member: "twinklingPixelDelta",
                  text: "2000000000", value: 2000000000 },
                { tag: "delta past highest", field: "maxPixelDeltaTextField", member: "twinklingPixelDelta",
                  text: "2000000001" },
            ]
        }
        function test_setupFieldsWriteOnlyNumbersInRange(data) {
            const module = cameraView(false)
            const model = modelOf(module)
            model.detectADBadPixels = true
            model.detectGainBadPixels = true
            model.detectTwinklingPixels = true
            const [window, form] = setupPage(module)
            const field = named(form, data.field)
            const point = Qt.locale(field.validator.locale).decimalPoint
            const before = Number(model[data.member])
            model.clearWrites()
            typeInto(window, field, data.text.replace(".", point))
            compare(field.text, (data.shown === undefined ? data.text : data.shown).replace(".", point))
            if (data.value !== undefined) {
                tryCompare(model.writes, "length", 1, 5000)
                compare(model.writes[0][0], data.member)
                verify(model.writes[0][2], "taken")
                compare(Number(model[data.member]), data.value)
            } else {
                // The field keeps the text, and nothing reached the model.
                compare(model.writes.length, 0)
                compare(Number(model[data.member]), before)
                verify(!field.acceptableInput)
            }
            module.userCorrectionWindowModel.windowVisible = false
        }

        // A number shown in the validators' locale, and typed text replaced
        // only by a change of the field's own member.
        function test_setupFieldsFollowTheirMember() {
            const module = cameraView(false)
            const model = modelOf(module)
            model.detectADBadPixels = true
            model.adMin = 100
            model.gainMin = 0.5
            const [window, form] = setupPage(module)
            const low = named(form, "lowADCountLimitTextField")
            const gain = named(form, "lowResLimitTextField")
            compare(low.text, "100")
            compare(gain.text, "0" + Qt.locale(gain.validator.locale).decimalPoint + "5")
            // The same number again: written, no change, the typed text stays.
            model.clearWrites()
            typeInto(window, low, "0100")
            tryCompare(model.writes, "length", 1, 5000)
            compare(low.text, "0100")
            // Another option changes: the typed text stays.
            model.detectTwinklingPixels = !model.detectTwinklingPixels
            model.adMax = 15000
            compare(low.text, "0100")
            // Its own member changes: the field shows it.
            model.adMin = 300
            compare(low.text, "300")
            // An unacceptable text stays until the member changes.
            typeInto(window, low, "")
            compare(low.text, "")
            compare(Number(model.adMin), 300)
            model.adMin = 301
            compare(low.text, "301")
            module.userCorrectionWindowModel.windowVisible = false
        }

        // The row follows the camera's flag, the fields and arrows the
        // switch; where the two part, each keeps to its own.
        function test_setupLimitRowsFollowSwitchAndModel_data() {
            return [
                { tag: "both on", model: true, switchOn: true, rowEnabled: true, fieldEnabled: true, white: true },
                { tag: "both off", model: false, switchOn: false, rowEnabled: false, fieldEnabled: false,
                  white: false },
                { tag: "switch on, model off", model: false, switchOn: true, rowEnabled: false,
                  fieldEnabled: false, white: true },
                { tag: "switch off, model on", model: true, switchOn: false, rowEnabled: true,
                  fieldEnabled: false, white: false },
            ]
        }
        function test_setupLimitRowsFollowSwitchAndModel(data) {
            const module = cameraView(false)
            const model = modelOf(module)
            const [window, form] = setupPage(module)
            for (const [switchName, rowName, flag, lowName] of
                     [["adCountLimitsSwitch", "adCountLimitsRow", "detectADBadPixels", "lowADCountLimitTextField"],
                      ["responsivityLimitSwitch", "responsivityLimitsRow", "detectGainBadPixels",
                       "lowResLimitTextField"]]) {
                model[flag] = data.model
                const optionSwitch = named(form, switchName)
                compare(optionSwitch.checked, data.model, "the switch follows the model")
                // The camera not taking a toggle over leaves them apart.
                optionSwitch.checked = data.switchOn
                const row = named(form, rowName)
                compare(row.enabled, data.rowEnabled, rowName)
                const field = named(row, lowName)
                compare(field.enabled && row.enabled, data.fieldEnabled, lowName)
                const colour = data.white ? "#ffffff" : "#808080"
                compare(String(named(row, "lowLimitIcon").iconColor), colour)
                compare(String(named(row, "highLimitIcon").iconColor), colour)
                // Indented by the switch's indicator, right of it.
                compare(row.x - optionSwitch.x, optionSwitch.indicator.implicitWidth)
            }
            module.userCorrectionWindowModel.windowVisible = false
        }

        // The switches write their flag on a click; the notice and the
        // previous-map question follow; a radio button writes on every click.
        function test_setupOptionsByClicks() {
            const module = cameraView(false)
            const model = modelOf(module)
            for (const flag of ["useFactoryBadPixels", "detectADBadPixels", "detectGainBadPixels",
                                "detectTwinklingPixels"])
                model[flag] = false
            model.keepExistingBadPixels = false
            const [window, form] = setupPage(module)
            // Bad pixel detection only, no option: skipped.
            verify(named(form, "noneSelectedNotice").visible)
            verify(!named(form, "whatToDoWithNewBadPixelsText").visible)
            compare(named(form, "responsivityLimitSwitch").text,
                    "Responsivity Limit (when turned off, removes the need for a second source)")
            compare(named(form, "detectTwinklingSwitch").text,
                    "Detect Twinkling Pixels (cold source recommended)")
            for (const [name, flag] of [["useCameraBadPixelsSwitch", "useFactoryBadPixels"],
                                        ["adCountLimitsSwitch", "detectADBadPixels"],
                                        ["responsivityLimitSwitch", "detectGainBadPixels"],
                                        ["detectTwinklingSwitch", "detectTwinklingPixels"]]) {
                model.clearWrites()
                mouseClick(named(form, name))
                compare(writesOf(model), JSON.stringify([[flag, true]]), name)
                verify(model[flag])
                verify(!named(form, "noneSelectedNotice").visible)
                verify(named(form, "whatToDoWithNewBadPixelsText").visible)
                mouseClick(named(form, name))
                verify(!model[flag])
                verify(named(form, "noneSelectedNotice").visible, "the notice back with no option")
            }
            model.detectADBadPixels = true
            // The question's block laid out where it now shows.
            tryVerify(() => !isPolishScheduled(named(form, "setupColumn")), 5000)
            const replace = named(form, "replaceBPMRadioButton")
            const merge = named(form, "mergeBPMRadioButton")
            verify(replace.visible && replace.checked && !merge.checked)
            for (const [button, kept] of [[merge, true], [merge, true], [replace, false], [replace, false]]) {
                model.clearWrites()
                mouseClick(button)
                compare(writesOf(model), JSON.stringify([["keepExistingBadPixels", true]]))
                compare(model.writes[0][1], kept, JSON.stringify(model.writes) + button.objectName)
                compare(model.keepExistingBadPixels, kept)
                compare(merge.checked, kept)
                compare(replace.checked, !kept)
            }
            // The twinkling rows disabled with the option off, values kept.
            model.detectTwinklingPixels = false
            verify(named(form, "maxPixelDeltaRow").visible && !named(form, "maxPixelDeltaRow").enabled)
            // Update Offset finds no bad pixels: the notice whatever the options.
            model.nucType = UserCorrectionModel.UPDATE_OFFSET
            verify(named(form, "noneSelectedNotice").visible)
            verify(!named(form, "whatToDoWithNewBadPixelsText").visible)
            compare(named(form, "responsivityLimitSwitch").text, "Responsivity Limit")
            // Without a model every option row is hidden.
            module.documentModel.realtime.setUserCorrectionPresent(false)
            for (const name of ["bpDetectOptionsTitle", "useCameraBadPixelsSwitch", "adCountLimitsSwitch",
                                "adCountLimitsRow", "responsivityLimitSwitch", "responsivityLimitsRow",
                                "detectTwinklingSwitch", "twinklerFramesRow", "maxPixelDeltaRow",
                                "noneSelectedNotice", "whatToDoWithNewBadPixelsText", "replaceBPMRadioButton"])
                verify(!named(form, name).visible, name)
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // ---- The recompute dialog ------------------------------------------------

        // The wizard after a bad-pixel run, its dialog open.
        function openRecompute(module, sources) {
            const window = showWizard(module, UserCorrectionModel.BAD_PIXEL_DETECTION)
            const model = modelOf(module)
            model.setSourcesForTest(sources[0], sources[1], sources[2])
            report(model, [UserCorrectionModel.COMPUTING_COEFFS, UserCorrectionModel.DONE])
            clickButton(window, "recomputeButton")
            const dialog = named(window, "recomputeBadPixelsDialog")
            tryVerify(() => dialog.opened, 5000)
            return [window, dialog]
        }
        function setOptions(model, options) {
            for (const member in options)
                model[member] = options[member]
        }
        readonly property var nineMembers: ["useFactoryBadPixels", "detectADBadPixels", "adMin", "adMax",
                                            "detectGainBadPixels", "gainMin", "gainMax", "detectTwinklingPixels",
                                            "twinklingPixelDelta"]
        readonly property var nineControls: ["useCameraBadPixelsSwitch", "adCountLimitsSwitch",
                                             "lowADCountLimitTextField", "highADCountLimitTextField",
                                             "responsivityLimitSwitch", "lowResLimitTextField",
                                             "highResLimitTextField", "detectTwinklingSwitch",
                                             "maxPixelDeltaTextField"]
        function shownValues(dialog) {
            return nineControls.map(name => {
                const control = named(dialog, name)
                return control.checked !== undefined && control.text !== undefined && control.validator === undefined
                       ? control.checked : control.text
            })
        }

        function test_recomputeDialogCopiesAndWritesBack() {
            const module = cameraView(false)
            const model = modelOf(module)
            setOptions(model, { useFactoryBadPixels: false, detectADBadPixels: true, adMin: 120, adMax: 15000,
                                detectGainBadPixels: true, gainMin: 0.5, gainMax: 1.5, detectTwinklingPixels: true,
                                twinklingPixelDelta: 40, numFrames: 64 })
            const [window, dialog] = openRecompute(module, [true, true, true])
            const point = Qt.locale(named(dialog, "lowResLimitTextField").validator.locale).decimalPoint
            compare(dialog.title, "Recompute Bad Pixels")
            compare(JSON.stringify(shownValues(dialog)),
                    JSON.stringify([false, true, "120", "15000", true, "0" + point + "5", "1" + point + "5", true,
                                    "40"]))
            compare(named(dialog, "framesAcquiredText").text,
                    "64 frames were already acquired from each combination of preset and source.")
            // Centred in the wizard, inside it.
            compare([dialog.width, dialog.height], [700, 700])
            compare(dialog.x, (dialog.parent.width - 700) / 2)
            compare(dialog.y, (dialog.parent.height - 700) / 2)
            // Edited, then Cancel: nothing written.
            model.clearWrites()
            model.clearCalls()
            mouseClick(named(dialog, "useCameraBadPixelsSwitch"))
            typeInto(window, named(dialog, "lowADCountLimitTextField"), "222", Qt.Key_Tab)
            mouseClick(named(dialog, "recomputeCancelButton"))
            tryVerify(() => !dialog.visible, 5000)
            compare(model.writes.length, 0)
            compare(calls(model), "[]")
            // Opened again: the model's values, not the lost edits.
            clickButton(window, "recomputeButton")
            tryVerify(() => dialog.opened, 5000)
            compare(named(dialog, "lowADCountLimitTextField").text, "120")
            verify(!named(dialog, "useCameraBadPixelsSwitch").checked)
            // Edited, then Recompute: the nine rows in order, then one step
            // back and the recompute.
            mouseClick(named(dialog, "useCameraBadPixelsSwitch"))
            typeInto(window, named(dialog, "lowADCountLimitTextField"), "222", Qt.Key_Tab)
            typeInto(window, named(dialog, "highResLimitTextField"), "2" + point + "5", Qt.Key_Tab)
            typeInto(window, named(dialog, "maxPixelDeltaTextField"), "9", Qt.Key_Tab)
            compare(model.writes.length, 0, "the dialog edits copies")
            const depth = stackOf(window).depth
            mouseClick(named(dialog, "recomputeConfirmButton"))
            tryVerify(() => !dialog.visible, 5000)
            compare(JSON.stringify(model.writes.map(w => w[0])), JSON.stringify(nineMembers))
            verify(model.writes.every(w => w[2]), "every row taken")
            compare(calls(model), JSON.stringify(["recompute"]))
            compare(stackOf(window).depth, depth)
            compare(model.useFactoryBadPixels, true)
            compare(Number(model.adMin), 222)
            compare(Number(model.gainMax), 2.5)
            compare(Number(model.twinklingPixelDelta), 9)
            // The setup page below shows what the dialog wrote.
            compare(named(stackOf(window).get(0).item, "lowADCountLimitTextField").text, "222")
            module.userCorrectionWindowModel.windowVisible = false
        }

        // A field shown and enabled without a number its option can take
        // keeps Recompute off; a hidden or switched-off one does not, and its
        // member is left as it was while every other row is still written.
        function test_recomputeUnacceptableFields_data() {
            return [
                { tag: "A/D emptied", field: "lowADCountLimitTextField", text: "", enabled: false },
                { tag: "responsivity 0", field: "lowResLimitTextField", text: "0", enabled: false },
                { tag: "delta emptied", field: "maxPixelDeltaTextField", text: "", enabled: false },
                { tag: "A/D emptied, switched off", field: "lowADCountLimitTextField", text: "",
                  off: "adCountLimitsSwitch", enabled: true, skipped: "adMin" },
                { tag: "delta emptied, switched off", field: "maxPixelDeltaTextField", text: "",
                  off: "detectTwinklingSwitch", enabled: true, skipped: "twinklingPixelDelta" },
            ]
        }
        function test_recomputeUnacceptableFields(data) {
            const module = cameraView(false)
            const model = modelOf(module)
            setOptions(model, { useFactoryBadPixels: true, detectADBadPixels: true, detectGainBadPixels: true,
                                detectTwinklingPixels: true, adMin: 100, twinklingPixelDelta: 50 })
            const [window, dialog] = openRecompute(module, [true, true, true])
            const button = named(dialog, "recomputeConfirmButton")
            verify(button.enabled)
            typeInto(window, named(dialog, data.field), data.text, Qt.Key_Tab)
            if (data.off)
                mouseClick(named(dialog, data.off))
            compare(button.enabled, data.enabled)
            if (!data.enabled) {
                mouseClick(named(dialog, "recomputeCancelButton"))
                tryVerify(() => !dialog.visible, 5000)
                module.userCorrectionWindowModel.windowVisible = false
                return
            }
            model.clearWrites()
            model.clearCalls()
            mouseClick(button)
            tryVerify(() => !dialog.visible, 5000)
            const expected = nineMembers.filter(member => member !== data.skipped)
            compare(JSON.stringify(model.writes.map(w => w[0])), JSON.stringify(expected))
            compare(calls(model), JSON.stringify(["recompute"]))
            module.userCorrectionWindowModel.windowVisible = false
        }

        // Rows by the frames acquired, the notice naming exactly the others.
        function test_recomputeRowsAndNoticeBySources_data() {
            return [
                { tag: "all sources", sources: [true, true, true], lines: [] },
                { tag: "source one only", sources: [true, false, false], lines: ["haveSourceTwo", "haveTwinklerSource"] },
                { tag: "no twinkler", sources: [true, true, false], lines: ["haveTwinklerSource"] },
                { tag: "none", sources: [false, false, false],
                  lines: ["haveSourceOne", "haveSourceTwo", "haveTwinklerSource"] },
            ]
        }
        function test_recomputeRowsAndNoticeBySources(data) {
            const module = cameraView(false)
            const model = modelOf(module)
            model.detectADBadPixels = true
            const [window, dialog] = openRecompute(module, data.sources)
            const rows = [["adCountLimitsSwitch", "adCountLimitsRow"], ["responsivityLimitSwitch", "responsivityLimitsRow"],
                          ["detectTwinklingSwitch", "twinklingRow"]]
            for (let i = 0; i < 3; ++i) {
                for (const name of rows[i])
                    compare(named(dialog, name).visible, data.sources[i], name)
            }
            compare(named(dialog, "cannotChangeNotice").visible, data.lines.length > 0)
            for (const flag of ["haveSourceOne", "haveSourceTwo", "haveTwinklerSource"])
                compare(named(dialog, "cannotChangeLine_" + flag).visible, data.lines.indexOf(flag) >= 0, flag)
            compare(named(dialog, "cannotChangeLine_haveSourceTwo").text, " - Responsivity Limit")
            // Live: the sources change while the dialog is open.
            model.setSourcesForTest(true, true, true)
            verify(!named(dialog, "cannotChangeNotice").visible)
            verify(named(dialog, "twinklingRow").visible)
            mouseClick(named(dialog, "recomputeCancelButton"))
            tryVerify(() => !dialog.visible, 5000)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // The warning and Recompute over the four switches; a hidden switch
        // counts by what was loaded into it.
        function test_recomputeWarningOverTheSwitches_data() {
            return [
                // Opened with one on, then turned off in the dialog.
                { tag: "none on", on: ["detectADBadPixels"], off: "adCountLimitsSwitch", warn: true },
                { tag: "factory map", on: ["useFactoryBadPixels"], warn: false },
                { tag: "A/D", on: ["detectADBadPixels"], warn: false },
                { tag: "responsivity", on: ["detectGainBadPixels"], warn: false },
                { tag: "twinkling", on: ["detectTwinklingPixels"], warn: false },
                // Loaded on, hidden (no twinkler frames): still counts.
                { tag: "twinkling hidden", on: ["detectTwinklingPixels"], sources: [true, true, false], warn: false },
            ]
        }
        function test_recomputeWarningOverTheSwitches(data) {
            const module = cameraView(false)
            const model = modelOf(module)
            for (const flag of ["useFactoryBadPixels", "detectADBadPixels", "detectGainBadPixels",
                                "detectTwinklingPixels"])
                model[flag] = data.on.indexOf(flag) >= 0
            const [window, dialog] = openRecompute(module, data.sources === undefined ? [true, true, true]
                                                                                       : data.sources)
            const warning = named(dialog, "atLeastOneSelectedWarningText")
            if (data.off) {
                verify(!warning.visible)
                const row = named(dialog, "adCountLimitsRow")
                const icons = [named(row, "lowLimitIcon"), named(row, "highLimitIcon")]
                const low = named(dialog, "lowADCountLimitTextField")
                const text = low.text
                verify(icons.every(icon => String(icon.iconColor) === "#ffffff") && low.enabled)
                mouseClick(named(dialog, data.off))
                // Off: the arrows gray, the fields disabled, their texts kept.
                verify(icons.every(icon => String(icon.iconColor) === "#808080"), "gray arrows")
                verify(!low.enabled)
                compare(low.text, text)
            }
            compare(warning.visible, data.warn)
            compare(named(dialog, "recomputeConfirmButton").enabled, !data.warn)
            if (data.warn) {
                mouseClick(named(dialog, "adCountLimitsSwitch"))
                verify(!warning.visible)
                verify(named(dialog, "recomputeConfirmButton").enabled)
                mouseClick(named(dialog, "adCountLimitsSwitch"))
                verify(warning.visible)
            }
            mouseClick(named(dialog, "recomputeCancelButton"))
            tryVerify(() => !dialog.visible, 5000)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // Without a model: no rows, the notice with its three lines, and
        // Recompute off, so nothing is recomputed on nothing.
        function test_recomputeWithoutAModel() {
            const module = cameraView(false)
            modelOf(module).detectADBadPixels = true
            const [window, dialog] = openRecompute(module, [true, true, true])
            const model = modelOf(module)
            model.clearCalls()
            module.documentModel.realtime.setUserCorrectionPresent(false)
            for (const name of ["useCameraBadPixelsSwitch", "adCountLimitsSwitch", "adCountLimitsRow",
                                "responsivityLimitSwitch", "responsivityLimitsRow", "detectTwinklingSwitch",
                                "twinklingRow", "atLeastOneSelectedWarningText"])
                verify(!named(dialog, name).visible, name)
            verify(named(dialog, "cannotChangeNotice").visible)
            compare(named(dialog, "framesAcquiredText").text,
                    "0 frames were already acquired from each combination of preset and source.")
            compare(named(dialog, "responsivityLimitSwitch").text, "Responsivity Limit")
            verify(!named(dialog, "recomputeConfirmButton").enabled)
            mouseClick(named(dialog, "recomputeCancelButton"))
            tryVerify(() => !dialog.visible, 5000)
            compare(calls(model), "[]")
            module.documentModel.realtime.setUserCorrectionPresent(true)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // ---- Whole runs from the image view ------------------------------------------------

        function startFromThePopup(module, kindButton) {
            mouseClick(named(module.view, "cocaButton"))
            const coca = named(module.view, "cocaPopup")
            tryVerify(() => coca.opened, 5000)
            mouseClick(named(coca, "performNewButton"))
            const process = named(coca, "correctionPopup")
            tryVerify(() => process.opened, 5000)
            mouseClick(named(process, kindButton))
            const window = wizardOf(module)
            shownWithOneSetupPage(window)
            tryVerify(() => !coca.visible, 5000)
            return window
        }

        function test_twoPointRunToAccept() {
            const module = cameraView(true)
            const model = modelOf(module)
            model.numFrames = 60
            const window = startFromThePopup(module, "twoPointButton")
            compare(window.title, "User Correction - Cam <b>7</b> - Two Point - Preset 0")
            compare(pages(window), JSON.stringify(["setupPage"]))
            tryVerify(() => topForm(window) !== null, 5000)
            clickButton(window, "nextButton")
            tryCompare(model, "nucState", UserCorrectionModel.WAIT_SOURCE_ONE, 5000)
            verify(shown(topForm(window), "howToAcquireExample"))
            clickButton(window, "acquireButton")
            // The counter counts on its own.
            const counter = named(topForm(window), "frameCountText")
            tryVerify(() => /^[1-9][0-9]* \/ 60$/.test(counter.text), 5000)
            tryCompare(model, "nucState", UserCorrectionModel.WAIT_SOURCE_TWO, 5000)
            compare(pages(window), JSON.stringify(["setupPage", "acquireFirstSourcePage", "acquireSecondSourcePage"]))
            verify(named(window, "acquireFirstPSIcon").done)
            clickButton(window, "acquireButton")
            tryCompare(model, "nucState", UserCorrectionModel.COMPUTING_COEFFS, 5000)
            compare(named(topForm(window), "messageText").text, "Computing coefficients")
            tryCompare(model, "nucState", UserCorrectionModel.DONE, 5000)
            tryVerify(() => named(window, "acceptButton").visible, 5000)
            // The step bar's done arrows are drawn green.
            const image = grabImage(window.contentItem)
            const arrow = named(window, "acquireFirstArrow")
            const at = arrow.mapToItem(window.contentItem, arrow.width / 2, arrow.height - 35 + 9)
            const pixel = image.pixel(Math.round(at.x), Math.round(at.y))
            verify(pixel.g > 0.4 && pixel.r < 0.25 && pixel.b < 0.25, "green arrow: " + pixel)
            model.clearCalls()
            clickButton(window, "acceptButton")
            compare(calls(model), JSON.stringify(["accept", "save"]))
            tryVerify(() => !window.visible, 5000)
            verify(!module.userCorrectionWindowModel.windowVisible)
        }

        function test_onePointRunClosedByTheTitleBar() {
            const module = cameraView(true)
            const model = modelOf(module)
            const window = startFromThePopup(module, "onePointButton")
            clickButton(window, "nextButton")
            tryCompare(model, "nucState", UserCorrectionModel.WAIT_SOURCE_ONE, 5000)
            model.clearCalls()
            verify(!ImageViewSupport.requestClose(window))
            answer(named(window, "areYouSureYouWantToStopDialog"), true)
            compare(calls(model), JSON.stringify(["cancel", "init", "discard"]))
            tryVerify(() => !window.visible, 5000)
        }

        function test_onePointDiscardAndRestart() {
            const module = cameraView(true)
            const model = modelOf(module)
            model.numFrames = 30
            const window = startFromThePopup(module, "onePointButton")
            clickButton(window, "nextButton")
            tryCompare(model, "nucState", UserCorrectionModel.WAIT_SOURCE_ONE, 5000)
            clickButton(window, "acquireButton")
            tryCompare(model, "nucState", UserCorrectionModel.DONE, 10000)
            compare(pages(window), JSON.stringify(["setupPage", "acquireOnlySourcePage", "computePage",
                                                   "previewAcceptPage"]))
            tryVerify(() => named(window, "discardRestartButton").visible, 5000)
            clickButton(window, "discardRestartButton")
            compare(model.nucState, UserCorrectionModel.NOT_STARTED)
            verify(stackOf(window).currentItem.objectName === "setupPage")
            verify(named(window, "nextButton").visible)
            verify(named(window, "setupPSIcon").inProgress)
            module.userCorrectionWindowModel.windowVisible = false
        }

        // The user's whole way: a bad-pixel run set up, run, and recomputed
        // with a changed limit.
        function test_badPixelRunRecomputedWithChangedLimits() {
            const module = cameraView(true)
            const model = modelOf(module)
            setOptions(model, { numFrames: 30, twinklerNumFrames: 30, useFactoryBadPixels: false,
                                detectADBadPixels: false, detectGainBadPixels: false, detectTwinklingPixels: false })
            const window = startFromThePopup(module, "badPixelDetectionButton")
            const form = topForm(window)
            tryVerify(() => !isPolishScheduled(named(form, "setupColumn")), 5000)
            mouseClick(named(form, "adCountLimitsSwitch"))
            verify(model.detectADBadPixels)
            typeInto(window, named(form, "lowADCountLimitTextField"), "500", Qt.Key_Tab)
            typeInto(window, named(form, "highADCountLimitTextField"), "14000", Qt.Key_Tab)
            mouseClick(named(form, "detectTwinklingSwitch"))
            compare([Number(model.adMin), Number(model.adMax), model.detectTwinklingPixels], [500, 14000, true])
            clickButton(window, "nextButton")
            tryCompare(model, "nucState", UserCorrectionModel.WAIT_SOURCE_ONE, 5000)
            clickButton(window, "acquireButton")
            tryCompare(model, "nucState", UserCorrectionModel.DONE, 20000)
            tryVerify(() => named(window, "recomputeButton").visible, 5000)
            verify(model.haveSourceOne && model.haveTwinklerSource && !model.haveSourceTwo)
            const belowBefore = model.nucPresets.at(0).numPixelsBelowADMinSrc1
            model.clearCalls()
            model.clearWrites()
            clickButton(window, "recomputeButton")
            const dialog = named(window, "recomputeBadPixelsDialog")
            tryVerify(() => dialog.opened, 5000)
            compare(named(dialog, "lowADCountLimitTextField").text, "500")
            compare(named(dialog, "highADCountLimitTextField").text, "14000")
            verify(named(dialog, "detectTwinklingSwitch").checked)
            verify(!named(dialog, "responsivityLimitSwitch").visible, "no second source")
            verify(named(dialog, "cannotChangeLine_haveSourceTwo").visible)
            typeInto(window, named(dialog, "lowADCountLimitTextField"), "1500", Qt.Key_Tab)
            mouseClick(named(dialog, "recomputeConfirmButton"))
            // Written before the step back and the recompute.
            compare(Number(model.adMin), 1500)
            compare(calls(model), JSON.stringify(["recompute"]))
            compare(stackOf(window).currentItem.objectName, "computePage")
            tryVerify(() => !dialog.visible, 5000)
            tryCompare(model, "nucState", UserCorrectionModel.DONE, 20000)
            compare(stackOf(window).currentItem.objectName, "previewAcceptPage")
            verify(model.nucPresets.at(0).numPixelsBelowADMinSrc1 > belowBefore, "recomputed with the new limit")
            module.userCorrectionWindowModel.windowVisible = false
        }

        function test_fileViewHasNoWizard() {
            const file = Flows.openRecording(testCase, ImageViewSupport, backend, "file", 3, 32, 24)
            compare(named(file.view, "userCorrectionWindowLoader").item, null)
            compare(named(file.view, "userCorrectionWindowLoader").status, Loader.Null)
        }
    }
}
