import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The time alignment wizard of a pair opened in the real window of a real
// root object, reached as the user does (the image view's fusion tools,
// "Perform Time Alignment"): its steps and buttons, the close rules, the
// banner, the configuration choices bound to the model, the offset page's
// panes, playback, frame values and offsets, the offsets export, and the
// live layout over the stand-in camera.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // The wizard over a camera document (no fusion tools offer it there).
    Component {
        id: liveWindowComponent
        TimeAlignmentWindow {}
    }

    TestCase {
        id: testCase
        name: "TimeAlignmentWindow"
        when: windowShown

        property var backend: null
        property var view: null
        property var kept: []
        property var liveWindow: null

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
            if (liveWindow) {
                liveWindow.visible = false
                liveWindow.destroy()
                liveWindow = null
            }
            const dialog = view ? findChild(view, "confirmationPromiseDialog") : null
            if (dialog && dialog.visible)
                clickButtonWithText(dialog.footer, dialog.denyButtonText)
            wait(0)
            kept = []
            view = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // ---- helpers ------------------------------------------------------------

        function buttonWithText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.clicked !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = buttonWithText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function clickButtonWithText(item, text) {
            const button = buttonWithText(item, text)
            verify(button !== null, "a button " + text)
            mouseClick(button)
        }

        // A pair of recordings with frame counters and stamps, the visible
        // one late by `shift` frames (neither with a negative shift), opened
        // in the window; its alignment question declined.
        function openPair(name, irFrames, visFrames, shift) {
            const urls = shift < 0 ? ImageViewSupport.writePairRecording(name, irFrames, visFrames)
                                   : ImageViewSupport.writeCountedPairRecording(name, irFrames, visFrames, shift)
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
            clickButtonWithText(question.footer, question.denyButtonText)
            tryVerify(() => !question.visible, 3000)
            const tools = findChild(module.view, "blixActionsPopup")
            verify(tools !== null)
            return { module: module, doc: module.documentModel, tools: tools, urls: urls,
                     ta: module.documentModel.timeAlignment }
        }

        // The fusion button, then "Perform Time Alignment": the wizard
        // shown.
        function clickPerformTimeAlignment(s) {
            const button = Flows.barButton(testCase, s.module.view, "")
            tryVerify(() => { view.update(); return !s.tools.visible }, 3000, "the tools closed before")
            verify(button !== null && button.visible, "the fusion button shows")
            mouseClick(button)
            tryCompare(s.tools, "opened", true)
            const entry = findChild(s.tools.contentItem, "timeAlignmentButton")
            verify(entry.visible && entry.enabled)
            mouseClick(entry)
            tryVerify(() => s.tools.timeAlignmentWindow !== null && s.tools.timeAlignmentWindow.visible, 5000)
            return s.tools.timeAlignmentWindow
        }

        // The same, the wizard's run started.
        function openWizard(s) {
            const window = clickPerformTimeAlignment(s)
            tryVerify(() => window.active, 3000, "the wizard is the active window")
            tryVerify(() => s.ta.started && !s.ta.busy, 10000, "the run started")
            return window
        }

        function part(window, name) {
            const found = TestSupport.findNamed(window, name)
            verify(found !== null, "the window holds " + name)
            return found
        }

        function closeWizard(window) {
            window.close()
            tryVerify(() => !window.visible, 3000, "hidden")
            view.requestActivate()
            tryVerify(() => view.active, 2000)
        }

        function clickNamed(window, name) {
            const target = part(window, name)
            verify(target.visible && target.enabled, name + " can be clicked")
            mouseClick(target)
        }

        // The visible stream stepped forward `count` times with the mouse.
        function stepVisible(window, s, count) {
            const row = part(window, "visStepRow")
            const forward = findChild(row, "stepForwardButton")
            for (let i = 0; i < count; ++i) {
                const before = s.ta.visFrameNumber
                mouseClick(forward)
                tryVerify(() => s.ta.visFrameNumber === before + 1, 3000, "the visible frame moves")
            }
            showsValue(window, "visTlFrameValue", String(7000 + s.ta.visFrameNumber))
        }

        // A frame's value as its box shows it: a value kept from an earlier
        // frame or run is not shown.
        function showsValue(window, name, text) {
            const box = part(window, name)
            tryVerify(() => box.text === text, 5000, name + " shows " + text)
        }

        function expectButtons(window, expected, tag) {
            const names = ["previousButton", "nextButton", "finishButton", "applyButton"]
            for (let i = 0; i < names.length; ++i)
                compare(part(window, names[i]).enabled, expected[i], tag + ": " + names[i])
            verify(part(window, "cancelButton").enabled, tag + ": Cancel")
        }

        // ---- the user's path ---------------------------------------------------

        // Frame sync, the visible pane stepped until the frames match, Set
        // Offset, Finish: the image view then plays the pair aligned. Opened
        // again: time sync by the transport layer's stamps, and the offsets
        // exported.
        function test_frameSyncFinishedThenTimeSyncExported() {
            const s = openPair("reach", 6, 8, 2)
            const window = openWizard(s)
            compare(window.title, "BLIX Time Alignment - " + s.module.sourceCameraIdentity)
            compare(s.ta.step, TimeAlignmentModel.STEP_ALIGN_METHOD)
            verify(part(window, "configurationForm").visible && !part(window, "adjustConfirmOffsetForm").visible)
            verify(!part(window, "syncCableRow").visible && !part(window, "offsetsGrid").visible, "the file layout")

            clickNamed(window, "frameSyncRadioButton")
            compare(s.ta.alignMode, TimeAlignmentModel.ALIGN_FRAME_COUNTER)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", TimeAlignmentModel.STEP_ALIGN_MANUAL)
            verify(part(window, "adjustConfirmOffsetForm").visible)
            verify(!part(window, "instructionsLabel").visible, "frames on both sides")
            tryCompare(part(window, "tlFrameOffsetText"), "text", "0 frames", 5000, "no offset yet; both frames counted")

            stepVisible(window, s, 2)
            clickNamed(window, "setOffsetButton")
            tryCompare(s.ta, "tlFrameOffsetValid", true)
            compare(part(window, "tlFrameOffsetText").text, "2002 frames")
            compare(part(window, "visTlFrameValue").text, "7002")
            compare(part(window, "irTlFrameValue").text, "5000")
            verify(s.ta.canFinish)
            clickNamed(window, "finishButton")
            tryVerify(() => !window.visible, 3000, "Finish closes the wizard")
            tryVerify(() => s.doc.hasTimeAlign, 10000, "the offset is stored")
            verify(!s.ta.started, "the closing cancel leaves the finished run")

            // The image view pairs infrared frame k with visible frame k + 2
            // (the visible picture asked for, as a visible view does).
            s.doc.pushWantVisible()
            for (const k of [1, 3]) {
                s.doc.filePlayer.jumpTo(k)
                tryVerify(() => s.doc.filePlayer.frameNumber === k, 5000)
                tryVerify(() => ImageViewSupport.redAt(s.doc.visibleImage, 2, 2) === 20 + 20 * (k + 2), 5000,
                          "infrared frame " + k + " shows visible frame " + (k + 2))
            }
            s.doc.popWantVisible()

            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const again = openWizard(s)
            compare(again, window, "the same window, shown again")
            compare(s.ta.step, TimeAlignmentModel.STEP_ALIGN_METHOD, "a new run starts on the first step")
            verify(s.ta.tlTimeAvailable, "the pair carries transport-layer stamps")
            clickNamed(window, "timeSyncRadioButton")
            compare(s.ta.alignMode, TimeAlignmentModel.ALIGN_TIME)
            clickNamed(window, "tlTimeRadioButton")
            compare(s.ta.timeSource, TimeAlignmentModel.TIME_TL)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", TimeAlignmentModel.STEP_ALIGN_MANUAL)
            // The stored offset already pairs the matching frames.
            tryCompare(s.ta, "visFrameNumber", 2, 5000)
            showsValue(window, "irTlFrameValue", "5000")
            showsValue(window, "visTlFrameValue", "7002")
            clickNamed(window, "setOffsetButton")
            tryCompare(s.ta, "tlTimeOffsetValid", true)
            compare(part(window, "tlTimeOffsetText").text,
                    LocaleUtil.safeConvertFloatToLocaleString(2000000, 1) + " \u00b5s")

            clickNamed(window, "exportOffsetsButton")
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            const folder = TestSupport.newFolder("export-reach")
            const url = folder + "/offsets"
            verify(TestSupport.acceptFileDialog(url))
            const message = part(window, "messageDialog")
            tryVerify(() => message.opened, 3000, "the outcome is said")
            compare(message.title, "Export Complete")
            const path = PathUtil.localPathAndFileFromQmlPath(url + ".csv")
            compare(message.text, "The export was successful.\n\n" + path, "names the file written")
            const csv = TestSupport.readTextFile(url + ".csv")
            verify(csv.indexOf("2002") >= 0 && csv.indexOf("2000000") >= 0, "the offsets: " + csv)
            compare(backend.lastDirectoryOpened, folder + "/", "the folder is remembered")
            clickButtonWithText(message.footer, "OK")
            tryVerify(() => !message.visible, 3000)
            clickNamed(window, "cancelButton")
            tryVerify(() => !window.visible, 3000)
        }

        // ---- the window ---------------------------------------------------------

        function test_closeRulesAndShowingAgain() {
            const s = openPair("close", 4, 4, 1)
            const window = openWizard(s)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", TimeAlignmentModel.STEP_ALIGN_MANUAL)
            // A close by the title bar while idle cancels the run and hides.
            closeWizard(window)
            verify(!s.ta.started, "the run ended")
            // Shown again: a fresh run on the first step; the busy start
            // refuses a close until it has finished.
            const busySpy = createTemporaryObject(spyComponent, testCase, { target: s.ta, signalName: "busyChanged" })
            compare(clickPerformTimeAlignment(s), window)
            tryVerify(() => busySpy.count > 0, 5000, "the showing starts a run")
            compare(s.ta.step, TimeAlignmentModel.STEP_ALIGN_METHOD)
            if (s.ta.busy) {
                window.close()
                verify(window.visible, "refused while busy")
                verify(!part(window, "contentColumn").enabled, "the content is locked")
            }
            tryVerify(() => s.ta.started && !s.ta.busy, 10000)
            verify(part(window, "contentColumn").enabled)
            closeWizard(window)
        }

        // A visible recording gone before the wizard starts: the start still
        // ends, so the window can be closed.
        function test_startWithAMissingRecordingEnds() {
            const s = openPair("missing", 4, 4, 1)
            verify(ImageViewSupport.removeFile(PathUtil.localFileOfUrl(s.urls.visible)))
            const window = clickPerformTimeAlignment(s)
            tryVerify(() => !s.ta.busy, 10000, "the start ends")
            verify(part(window, "contentColumn").enabled)
            closeWizard(window)
        }

        function test_titleFollowsTheIdentity() {
            const s = openPair("title", 3, 3, 0)
            const window = openWizard(s)
            for (const identity of ["Bench A", ""]) {
                s.module.sourceCameraIdentity = identity
                compare(window.title, "BLIX Time Alignment - " + identity)
            }
            closeWizard(window)
        }

        // Previous, Next, Finish and Apply, and the banner's marks, for each
        // step with and without an offset to finish with; the banner's
        // widths at three window widths.
        function test_stepButtonsAndBannerWithAStoredOffset() {
            const s = openPair("steps", 4, 4, 1)
            verify(ImageViewSupport.storeAlignments(s.doc, false, true), "a stored alignment gives an offset")
            tryVerify(() => s.doc.hasTimeAlign, 5000)
            const window = openWizard(s)
            verify(s.ta.canFinish, "the stored offset can be finished with")
            const states = [
                { tag: "configuration, offset", step: 0, buttons: [false, true, true, true],
                  marks: [true, true, true, false, true] },
                { tag: "adjust, offset", step: 1, buttons: [true, false, true, true],
                  marks: [false, true, true, true, true] },
            ]
            const banner = part(window, "progressBanner")
            const config = findChild(banner, "configurationState")
            const arrow = findChild(banner, "stepsArrow")
            const adjust = findChild(banner, "adjustConfirmOffsetState")
            const expectMarks = (marks, tag) => {
                // configuration in progress and done, arrow done, adjusting in
                // progress and done
                compare([config.inProgress, config.done, arrow.done, adjust.inProgress, adjust.done],
                        marks, tag + ": banner marks")
            }
            for (const data of states) {
                if (data.step === 1)
                    clickNamed(window, "nextButton")
                tryCompare(s.ta, "step", data.step)
                expectButtons(window, data.buttons, data.tag)
                expectMarks(data.marks, data.tag)
            }
            clickNamed(window, "cancelButton")
            tryVerify(() => !window.visible, 3000)
        }

        // Without an offset: a pair never aligned.
        function test_stepButtonsAndBannerWithoutAnOffset() {
            const t = openPair("steps2", 4, 4, 1)
            const fresh = openWizard(t)
            verify(!t.ta.canFinish)
            expectButtons(fresh, [false, true, false, false], "configuration, no offset")
            const b = part(fresh, "progressBanner")
            compare([findChild(b, "configurationState").done, findChild(b, "stepsArrow").done,
                     findChild(b, "adjustConfirmOffsetState").done], [false, false, false], "nothing done")
            clickNamed(fresh, "nextButton")
            tryCompare(t.ta, "step", 1)
            expectButtons(fresh, [true, false, false, false], "adjust, no offset")
            compare([findChild(b, "configurationState").done, findChild(b, "stepsArrow").done,
                     findChild(b, "adjustConfirmOffsetState").done], [true, true, false], "configuration done")
            clickNamed(fresh, "previousButton")
            tryCompare(t.ta, "step", 0)
            verify(!findChild(b, "configurationState").done, "going back clears the mark")

            for (const data of [{ w: 960, icon: 384, arrow: 72, filler: 60 },
                                { w: 962, icon: 384, arrow: 72, filler: 61 },
                                { w: 1920, icon: 768, arrow: 72, filler: 156 }]) {
                fresh.width = data.w
                tryCompare(b, "width", data.w)
                wait(0)
                compare(findChild(b, "configurationState").width, data.icon, data.w + ": state icon")
                compare(findChild(b, "adjustConfirmOffsetState").width, data.icon, data.w + ": state icon")
                compare(findChild(b, "stepsArrow").width, data.arrow, data.w + ": arrow")
                compare(Math.round(findChild(b, "leftFiller").width), data.filler, data.w + ": filler")
                compare(findChild(b, "configurationState").designedWidth, data.icon)
            }
            compare(fresh.minimumWidth, 960)
            compare(fresh.minimumHeight, 768)
            fresh.width = 960
            closeWizard(fresh)
        }

        // Apply stores the offset in the document; Cancel puts back what was
        // there when the run started.
        function test_applyThenCancelRestores() {
            const s = openPair("apply", 4, 6, 1)
            const window = openWizard(s)
            verify(!s.doc.hasTimeAlign)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", 1)
            stepVisible(window, s, 1)
            clickNamed(window, "setOffsetButton")
            tryCompare(s.ta, "canFinish", true)
            clickNamed(window, "applyButton")
            tryVerify(() => s.doc.hasTimeAlign, 5000, "applied")
            verify(window.visible && s.ta.started, "Apply keeps the run open")
            clickNamed(window, "cancelButton")
            tryVerify(() => !window.visible, 3000)
            tryVerify(() => !s.doc.hasTimeAlign, 5000, "cancelled back to no alignment")
        }

        // A store that fails after Finish has hidden the window brings it back
        // with the reason (the model's report of the worker's answer).
        function test_failedStoreAfterFinishShowsTheWindowAgain() {
            const s = openPair("savefail", 4, 6, 1)
            const window = openWizard(s)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", 1)
            stepVisible(window, s, 1)
            clickNamed(window, "setOffsetButton")
            clickNamed(window, "finishButton")
            tryVerify(() => !window.visible, 3000)
            tryVerify(() => s.doc.hasTimeAlign, 10000)
            s.ta.saveFailed()
            tryVerify(() => window.visible, 3000, "shown again")
            const message = part(window, "messageDialog")
            tryVerify(() => message.opened, 3000)
            compare(message.text, "The alignment could not be saved with the recording; the document keeps it until it is closed.")
            clickButtonWithText(message.footer, "OK")
            tryVerify(() => !message.visible, 3000)
            closeWizard(window)
        }

        // ---- configuration ------------------------------------------------------

        // The checked buttons follow the model after clicks and after the
        // model changes from elsewhere.
        function test_radioBindingsSurviveClicks() {
            const s = openPair("radios", 3, 3, 0)
            const window = openWizard(s)
            const frame = part(window, "frameSyncRadioButton")
            const time = part(window, "timeSyncRadioButton")
            const pc = part(window, "pcTimeRadioButton")
            const tl = part(window, "tlTimeRadioButton")
            verify(!pc.enabled && !tl.enabled, "frame sync: the sources are off")
            verify(pc.checked !== tl.checked || s.ta.timeSource === TimeAlignmentModel.TIME_CAMERA)
            mouseClick(time)
            compare(s.ta.alignMode, TimeAlignmentModel.ALIGN_TIME)
            verify(pc.enabled && tl.enabled)
            s.ta.alignMode = TimeAlignmentModel.ALIGN_FRAME_COUNTER
            verify(frame.checked && !time.checked, "the model's change re-checks frame sync")
            mouseClick(time)
            verify(time.checked && !frame.checked)
            mouseClick(frame)
            s.ta.alignMode = TimeAlignmentModel.ALIGN_TIME
            verify(time.checked && !frame.checked, "after two clicks too")

            mouseClick(tl)
            compare(s.ta.timeSource, TimeAlignmentModel.TIME_TL)
            s.ta.timeSource = TimeAlignmentModel.TIME_PC
            verify(pc.checked && !tl.checked)
            mouseClick(tl)
            mouseClick(pc)
            compare(s.ta.timeSource, TimeAlignmentModel.TIME_PC)
            s.ta.timeSource = TimeAlignmentModel.TIME_TL
            verify(tl.checked && !pc.checked)
            s.ta.timeSource = TimeAlignmentModel.TIME_CAMERA
            verify(!tl.checked && !pc.checked, "camera time checks neither")
            closeWizard(window)
        }

        // The information dialog beside the transport-layer choice: Escape
        // and a press outside leave it open, Close closes it.
        function test_informationDialogClosesOnlyByItsButton() {
            const s = openPair("info", 3, 3, 0)
            const window = openWizard(s)
            clickNamed(window, "transportLayerTimeQuestionMark")
            const dialog = part(window, "transportLayerTimeInfoDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.width, 520)
            compare(findChild(dialog.contentItem, "paragraph0").width, 488)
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
            mouseClick(findChild(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            closeWizard(window)
        }

        // ---- the offset page ----------------------------------------------------

        function test_panesUnderEachMaximisedBar() {
            const s = openPair("panes", 4, 4, 0)
            const window = openWizard(s)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", 1)
            const panes = ["irAlignWindow", "visAlignWindow", "alignedAlignWindow"].map((n) => part(window, n))
            const bars = ["irNavBar", "visNavBar", "alignedNavBar"].map((n) => part(window, n))
            compare(panes.map((p) => p.visible), [true, true, false], "two panes without the aligned data")
            tryCompare(bars[0], "width", 470)
            mouseClick(part(window, "showAlignedDataSwitch"))
            tryCompare(s.ta, "wantFused", true)
            compare(panes.map((p) => p.visible), [true, true, true])
            tryCompare(bars[0], "width", 310)
            // Each title whole in its bar, ending before the zoom control;
            // the aligned bar has a button more than the two others.
            for (let i = 0; i < 3; ++i) {
                const title = findChild(bars[i], "titleLabel")
                const zoom = findChild(bars[i], "alignedZoomEditButton")
                verify(title.text.length > 0 && zoom.visible, bars[i].objectName)
                verify(!title.truncated, bars[i].objectName + ": \"" + title.text + "\" is cut short at "
                       + title.width + " pixels")
                verify(title.x + title.contentWidth <= zoom.x, bars[i].objectName + ": the title runs into the zoom")
            }
            compare(findChild(bars[2], "titleLabel").text, "Aligned Image")
            tryVerify(() => ImageViewSupport.redAt(s.ta.fusedImage, 0, 0) >= 0, 5000, "a fused picture")
            for (let i = 0; i < 3; ++i) {
                mouseClick(findChild(bars[i], "maximizeRestoreButton"))
                tryCompare(bars[i], "maximized", true)
                compare(panes.map((p) => p.visible), [0, 1, 2].map((j) => j === i), "maximised " + i)
                verify(!part(window, "informationRow").visible, "the information row hides")
                verify(part(window, "playbackRow").visible, "the playback row stays")
                tryCompare(bars[i], "width", 944)
                mouseClick(findChild(bars[i], "maximizeRestoreButton"))
                tryCompare(bars[i], "maximized", false)
                verify(part(window, "informationRow").visible)
            }
            // The aligned bar's fusion choice goes to the model.
            bars[2].fusionMode = TimeAlignmentModel.FUSION_QUVO
            compare(s.ta.fusionMode, TimeAlignmentModel.FUSION_QUVO)
            bars[2].fusionAlpha = 4
            compare(s.ta.fusionAlpha, 4)
            mouseClick(part(window, "showAlignedDataSwitch"))
            tryCompare(s.ta, "wantFused", false)
            closeWizard(window)
        }

        // Play runs to the last infrared frame and stops; a step during play
        // stops it; the slider writes whole frames when moved.
        function test_playbackStepsAndSlider() {
            const s = openPair("play", 6, 8, 1)
            const window = openWizard(s)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", 1)
            const play = part(window, "playButton")
            mouseClick(play)
            tryCompare(s.ta, "playing", true)
            compare(part(window, "playButtonText").text, "\uf04d")
            verify(!part(window, "setOffsetButton").enabled && !part(window, "exportOffsetsButton").enabled)
            tryVerify(() => !s.ta.playing, 5000, "playback ends")
            compare(s.ta.irFrameNumber, 5, "at the last frame")
            compare(part(window, "playButtonText").text, "\uf04b")

            mouseClick(part(window, "alignedStepBackButton"))
            tryCompare(s.ta, "irFrameNumber", 4)
            mouseClick(play)
            tryCompare(s.ta, "playing", true)
            mouseClick(part(window, "alignedStepBackButton"))
            tryCompare(s.ta, "playing", false, 3000, "a step stops playback")

            const slider = part(window, "alignedFrameSlider")
            compare(slider.to, 5)
            mouseClick(slider, 2, slider.height / 2)
            tryCompare(s.ta, "irFrameNumber", 0)
            // A stream alone: the infrared step row.
            const irForward = findChild(part(window, "irStepRow"), "stepForwardButton")
            mouseClick(irForward)
            tryCompare(s.ta, "irFrameNumber", 1)
            const irBack = findChild(part(window, "irStepRow"), "stepBackButton")
            mouseClick(irBack)
            mouseClick(irBack)
            tryCompare(s.ta, "irFrameNumber", 0, 3000, "step back on frame 0 stays")
            // Held, a step repeats up to the last frame.
            mousePress(irForward)
            tryCompare(s.ta, "irFrameNumber", 5, 5000, "held: repeated to the last frame")
            mouseRelease(irForward)
            compare(s.ta.playing, false)
            closeWizard(window)
        }

        // The offsets in each unit, after Set Offset on frames that carry
        // transport-layer counters and stamps; in the locale's numbers.
        function test_offsetTexts() {
            const s = openPair("texts", 4, 8, 3)
            const window = openWizard(s)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", 1)
            // The visible side ahead: a negative offset.
            stepVisible(window, s, 1)
            const irForward = findChild(part(window, "irStepRow"), "stepForwardButton")
            for (const k of [1, 2, 3]) {
                mouseClick(irForward)
                tryCompare(s.ta, "irFrameNumber", k)
            }
            showsValue(window, "irTlFrameValue", "5003")
            showsValue(window, "visTlFrameValue", "7001")
            clickNamed(window, "setOffsetButton")
            tryCompare(s.ta, "tlFrameOffsetValid", true)
            const us = (v) => LocaleUtil.safeConvertFloatToLocaleString(v, 1) + " \u00b5s"
            // Visible frame 1 is moment -2, infrared frame 3 moment 3.
            compare(part(window, "tlFrameOffsetText").text, "1998 frames")
            compare(part(window, "tlTimeOffsetText").text, us(2000000 - 5 * 62500))
            compare(part(window, "pcTimeOffsetText").text, us(1000000 - 5 * 62500))
            const decimal = Qt.locale().decimalPoint
            compare(part(window, "pcTimeOffsetText").text, "687500" + decimal + "0 \u00b5s", "the locale's decimal")
            // The frames' own values, shown as text.
            compare(part(window, "irTlFrameValue").text, "5003")
            compare(part(window, "irCameraFrameValue").text, "N/A", "no camera counter")
            verify(part(window, "irPcTimeValue").text !== "N/A", "a computer stamp")
            closeWizard(window)
        }

        // Frames without transport-layer values: Set Offset leaves their
        // offsets not available; the frame offset still finishes.
        function test_setOffsetWithoutTransportLayerValues() {
            const s = openPair("plain", 3, 3, -1)
            const window = openWizard(s)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", 1)
            tryVerify(() => s.ta.irFrameInfo.timeString !== "", 5000, "the frame's values arrive")
            clickNamed(window, "setOffsetButton")
            tryCompare(s.ta, "tlFrameOffsetValid", true)
            for (const name of ["tlTimeOffsetText", "tlFrameOffsetText", "irTlFrameValue", "visTlTimeValue"])
                compare(part(window, name).text, "N/A", name)
            verify(!s.ta.tlTimeOffsetValid, "no transport-layer time offset")
            verify(s.ta.canFinish, "frame sync finishes on the frames' own numbers")
            closeWizard(window)
        }

        // ---- the export ----------------------------------------------------------

        function test_exportOutcomes() {
            const s = openPair("exports", 3, 3, 0)
            const window = openWizard(s)
            clickNamed(window, "nextButton")
            tryCompare(s.ta, "step", 1)
            const message = part(window, "messageDialog")
            // Each failure holds for any user, the superuser too.
            const gone = TestSupport.recordingsFolderUrl() + "/gone.csv"
            const full = TestSupport.newFolder("exp-full")
            const cases = [
                { tag: "a new file", url: TestSupport.newFolder("exp-new") + "/new.csv", title: "Export Complete",
                  text: "The export was successful." },
                { tag: "a link to nowhere", url: TestSupport.linkTo(gone, "nowhere.csv"), title: "Export Failed",
                  text: "Cannot write to file or directory." },
                { tag: "a pipe", url: TestSupport.makeFifo("pipe.csv"), title: "Export Failed",
                  text: "Cannot write to file or directory." },
                // The check lets it through; the model's write fails.
                { tag: "a disk that takes only part of the file", url: full + "/x.csv", title: "Export Failed",
                  text: "Failed to create the file.", room: 4 },
            ]
            for (const data of cases) {
                verify(data.url !== "", data.tag + ": prepared")
                clickNamed(window, "exportOffsetsButton")
                tryVerify(() => TestSupport.fileDialogShown(), 5000)
                if (data.room !== undefined)
                    compare(TestSupport.acceptFileDialogWithRoomFor(data.url, data.room), "", data.tag + ": no question")
                else
                    verify(TestSupport.acceptFileDialogAnswering(data.url, true) !== null)
                tryVerify(() => message.opened, 3000, data.tag + ": said")
                compare(message.title, data.title, data.tag)
                compare(message.text, data.text + "\n\n" + PathUtil.localPathAndFileFromQmlPath(data.url), data.tag)
                clickButtonWithText(message.footer, "OK")
                tryVerify(() => !message.visible, 3000)
            }
            compare(ImageViewSupport.fileSize(PathUtil.localFileOfUrl(gone)), -1, "nothing made where the link points")
            compare(TestSupport.folderEntries(full), [], "nothing left in the full disk's folder")
            closeWizard(window)
        }

        // ---- live cameras ----------------------------------------------------------

        function liveWizard() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            const doc = module.documentModel
            liveWindow = liveWindowComponent.createObject(root, { documentModel: doc, backend: backend,
                                                                   imageryViewModuleModel: module })
            liveWindow.visible = true
            tryVerify(() => liveWindow.active || liveWindow.visible, 3000)
            return { module: module, doc: doc, ta: doc.timeAlignment, window: liveWindow }
        }

        function test_liveLayout() {
            const s = liveWizard()
            verify(s.ta.isLive, "a camera document aligns live")
            const w = s.window
            for (const name of ["syncCableRow", "frameCounterWarning", "liveTimeSourcesDescription", "ptpRow",
                                "ptpStatusRow", "liveInstruction", "offsetActionsRow", "offsetsGrid", "errorLabel"])
                verify(part(w, name).visible, name + " shows live")
            verify(!part(w, "storedTimeSourcesDescription").visible)
            verify(part(w, "ptpNotReadyLabel").visible && !part(w, "ptpReadyLabel").visible)
            verify(!part(w, "ptpSwitch").enabled, "no time protocol here")
            verify(!part(w, "calculateOffsetsButton").enabled && !part(w, "offsetsGrid").enabled)
            mouseClick(part(w, "syncCableSwitch"))
            tryCompare(s.ta, "useExtSyncCable", true)
            verify(part(w, "calculateOffsetsButton").enabled && part(w, "offsetsGrid").enabled)
            mouseClick(part(w, "calculateOffsetsButton"))

            // The offsets exported from this page: CR LF before the name.
            mouseClick(part(w, "exportConfigOffsetsButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            const url = TestSupport.newFolder("export-live") + "/live"
            verify(TestSupport.acceptFileDialog(url))
            const message = part(w, "messageDialog")
            tryVerify(() => message.opened, 3000)
            compare(message.title, "Export Complete")
            compare(message.text, "The export was successful.\r\n\r\n" + PathUtil.localPathAndFileFromQmlPath(url + ".csv"))
            verify(TestSupport.readTextFile(url + ".csv").length > 0, "the file is written")
            // Kept for a look: the carriage returns draw nothing.
            tryCompare(message, "opacity", 1)
            grabImage(w.contentItem).save(ImageViewSupport.artifactPath("timealign", "live-export-message.png"))
            clickButtonWithText(message.footer, "OK")
            tryVerify(() => !message.visible, 3000)

            // Two columns, then the jitter column with manufacturing mode.
            const grid = part(w, "offsetsGrid")
            const mfg = s.doc.alignment.mfgMode
            compare(grid.columns, mfg ? 3 : 2)
            w.requestActivate()
            tryVerify(() => w.active, 3000)
            ImageViewSupport.keyClick(w, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            tryCompare(s.doc.alignment, "mfgMode", !mfg)
            compare(grid.columns, mfg ? 2 : 3)
            compare(part(w, "headerJitterCell").visible, !mfg)
            if (mfg) {
                ImageViewSupport.keyClick(w, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
                tryCompare(s.doc.alignment, "mfgMode", true)
            }
            tryVerify(() => part(w, "headerJitterCell").width === 120, 3000, "the jitter column laid out")
            compare([part(w, "headerItemCell").width, part(w, "headerOffsetCell").width,
                     part(w, "tlTimeJitterCell").width], [200, 120, 120], "the cells' widths")
            compare(part(w, "tlTimeOffsetCell").text, LocaleUtil.safeConvertFloatToLocaleString(0, 3) + " \u00b5s")
            compare(part(w, "tlFrameOffsetCell").text, LocaleUtil.safeConvertFloatToLocaleString(0, 1) + " frames")
            ImageViewSupport.keyClick(w, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            tryCompare(s.doc.alignment, "mfgMode", false)

            // The three question marks open their dialogs.
            for (const [mark, dialog] of [["syncCableQuestionMark", "syncCableInfoDialog"],
                                           ["transportLayerTimeQuestionMark", "transportLayerTimeInfoDialog"],
                                           ["ptpQuestionMark", "precisionTimeProtocolInfoDialog"]]) {
                mouseClick(part(w, mark))
                const d = part(w, dialog)
                tryCompare(d, "opened", true)
                mouseClick(findChild(d.footer, "okButton"))
                tryCompare(d, "visible", false)
            }
        }

        // The record button and the values while the stand-in records; the
        // icon's blink ends its cycle in red.
        function test_liveRecordingBranches() {
            const s = liveWizard()
            const w = s.window
            mouseClick(part(w, "nextButton"))
            tryCompare(s.ta, "step", 1)
            verify(part(w, "recordButton").visible)
            verify(part(w, "instructionsLabel").visible, "no frames: the instructions")
            compare(part(w, "recordingIconText").text, "\uf111")
            mouseClick(part(w, "recordButton"))
            verify(!s.doc.record.recording, "the model's record does nothing")
            s.doc.record.start()
            tryCompare(s.doc.record, "recording", true)
            compare(part(w, "recordingIconText").text, "\uf28d")
            compare(part(w, "tlTimeOffsetText").text, "---")
            compare(part(w, "irTimeValue").text, "---")
            verify(!part(w, "instructionsLabel").visible && !part(w, "informationRow").enabled)
            const blink = part(w, "recordingBlink")
            tryCompare(blink, "running", true)
            mouseClick(part(w, "recordButton"))
            verify(s.doc.record.stopCalled, "stop goes to the recording")
            s.doc.record.recording = false
            tryCompare(blink, "running", false, 3000, "the cycle ends")
            compare(String(part(w, "recordingIconText").color), String(Qt.color("red")), "at rest in red")
        }
    }
}
