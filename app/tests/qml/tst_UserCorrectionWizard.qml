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

        function test_fileViewHasNoWizard() {
            const file = Flows.openRecording(testCase, ImageViewSupport, backend, "file", 3, 32, 24)
            compare(named(file.view, "userCorrectionWindowLoader").item, null)
            compare(named(file.view, "userCorrectionWindowLoader").status, Loader.Null)
        }
    }
}
