import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The playback scrub bar of the image view: in the application window of a
// real root object on recordings the project's writers made (steps, scrub,
// bounds, typed frames and times), and as a bar of its own on the same real
// file player where a rule reads the holder's mirrors apart from the
// player. Requests are checked where the worker ran them.
Item {
    id: root
    width: 1400
    height: 400

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: sentinelComponent
        QtObject {
            property var whenGone: null
            Component.onDestruction: whenGone()
        }
    }

    Component {
        id: barComponent
        ImageryViewPlaybackScrubBar {
            width: 1200
            height: totalHeight
            color: "#272727"
        }
    }

    TestCase {
        id: testCase
        name: "ImageryViewScrubBar"
        when: windowShown

        property var backend: null
        // Every recording gets a name of its own: a file that a released
        // root object still holds open is not the test's.
        property int serial: 0
        function named(name) {
            return name + "-" + (++serial)
        }

        readonly property int frameUnit: AppSettingsModel.SLIDER_DISPLAY_FRAME
        readonly property int relUnit: AppSettingsModel.SLIDER_DISPLAY_REL_TIME
        readonly property int absUnit: AppSettingsModel.SLIDER_DISPLAY_ABS_TIME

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

        // Opens the recording at the URL in the window; its image view
        // module once the picture is shown and the buttons are on.
        function openUrl(url, withBar) {
            verify(url !== "", "recording written")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            tryVerify(() => module.allButtonsEnabled, 5000)
            if (withBar !== false)
                tryVerify(() => findChild(module.view, "scrubBar").visible, 5000)
            // The frame may make the module's view again as the window
            // settles: go on with the view that stays.
            let view = module.view
            for (let i = 0; i < 20; ++i) {
                wait(150)
                if (module.view === view)
                    break
                view = module.view
            }
            if (withBar !== false)
                tryVerify(() => findChild(module.view, "scrubBar").visible, 5000)
            // Stopped at the first frame, whatever the open started.
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            Flows.requestsRunSoFar(testCase, ImageViewSupport, backend)
            return module
        }

        function openRecording(name, frames) {
            return openUrl(ImageViewSupport.writeRecording(named(name), frames, 64, 48), frames > 1)
        }

        function windowBar(module) {
            return findChild(module.view, "scrubBar")
        }

        // A bar of its own on the module's file player; its mirrors are the
        // test's to set.
        function ownBar(module, player) {
            const bar = createTemporaryObject(barComponent, root, {
                filePlayer: player === undefined ? module.documentModel.filePlayer : player,
                imageryViewModuleModel: module, backend: backend })
            verify(bar !== null)
            return bar
        }

        function label(bar, name) {
            const item = findChild(bar, name)
            verify(item !== null, name)
            return item
        }

        // The requests the worker ran since the last look, once it has run
        // the ones posted so far.
        function requestsRun(player) {
            return Flows.requestsRunSoFar(testCase, ImageViewSupport, backend)
        }
        // Collects this engine's garbage until an object only it held has
        // gone: the collection, and the deletions it leaves, have run.
        function collectGarbage() {
            const state = { gone: false }
            ;(() => { sentinelComponent.createObject(null, { whenGone: () => state.gone = true }) })()
            tryVerify(() => { gc(); return state.gone }, 5000, "a collection ran")
        }

        function countOf(types, type) {
            return types.filter(t => t === type).length
        }

        // Opens a label's editor with a click on its shown value, once the
        // row has given the label its place.
        function activeWindow() {
            const window = backend.windows.at(0).windowView
            window.requestActivate()
            tryVerify(() => window.active && backend.windows.at(0).isActive, 3000, "the application window is active")
            return window
        }

        function openEditor(item, textName) {
            tryVerify(() => item.visible && item.width > 0 && findChild(item, textName).width > 0)
            waitForRendering(item)
            mouseClick(findChild(item, textName))
        }

        function clickButton(button) {
            verify(button !== null)
            tryVerify(() => button.visible && button.width > 0)
            waitForRendering(button)
            mouseClick(button)
        }

        function typeInto(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // ---- reachable in the window ----------------------------------------

        // The user's path on a 100-frame recording: step, scrub, type a
        // frame, drag the range start, then the same bar in relative time.
        function test_theBarInTheWindow() {
            const module = openRecording("reach", 100)
            const player = module.documentModel.filePlayer
            const bar = windowBar(module)
            compare(player.numFrames, 100)
            compare(bar.totalHeight, 72)
            compare(bar.height, 72)

            // Step forward.
            const next = label(bar, "goToNextFrameButton")
            verify(next.enabled)
            verify(!label(bar, "goToPreviousFrameButton").enabled, "nothing before frame 1")
            mouseClick(next)
            tryCompare(player, "frameNumber", 1)
            const current = label(bar, "currentFrameClickToEditLabel")
            compare(findChild(current, "frameNumberText").text, "2")
            tryVerify(() => label(bar, "goToPreviousFrameButton").enabled)

            // Drag the playback slider to about its middle.
            const slider = label(bar, "playbackSlider")
            const y = slider.height / 2
            const handle = slider.handle
            mousePress(slider, handle.x + handle.width / 2, y)
            mouseMove(slider, slider.width * 0.3, y)
            mouseMove(slider, slider.width / 2, y)
            mouseRelease(slider, slider.width / 2, y)
            tryVerify(() => player.frameNumber > 35 && player.frameNumber < 65, 5000, "frame " + player.frameNumber)
            tryCompare(findChild(current, "frameNumberText"), "text", String(player.frameNumber + 1))

            // Type a frame into the current-frame label.
            openEditor(current, "frameNumberText")
            const field = findChild(current, "frameNumberTextField")
            verify(current.frameNumberEditor.visible)
            verify(field.activeFocus)
            verify(bar.editInProgress)
            verify(!slider.enabled, "no scrubbing during an edit")
            field.selectAll()
            typeInto("42")
            keyClick(Qt.Key_Return)
            verify(!current.frameNumberEditor.visible)
            tryCompare(player, "frameNumber", 41)
            compare(findChild(current, "frameNumberText").text, "42")

            // Drag the range start handle to the right.
            const bounds = label(bar, "boundsSlider")
            const first = label(bar, "firstHandle")
            const from = first.mapToItem(bounds, first.width / 2, first.height / 2)
            mousePress(bounds, from.x, from.y)
            mouseMove(bounds, from.x + bounds.availableWidth * 0.1, from.y)
            mouseMove(bounds, from.x + bounds.availableWidth * 0.2, from.y)
            mouseRelease(bounds, from.x + bounds.availableWidth * 0.2, from.y)
            tryVerify(() => player.boundStart > 10 && player.boundStart < 30, 5000, "start " + player.boundStart)
            compare(findChild(label(bar, "boundStartClickToEditLabel"), "frameNumberText").text,
                    String(player.boundStart + 1))
            compare(bar.boundStart, player.boundStart)

            // Relative time: the time labels take the count labels' places.
            module.sliderDisplayUnit = relUnit
            const timeLabel = label(bar, "frameTimeClickToEditLabel")
            tryVerify(() => timeLabel.visible)
            verify(!current.visible)
            tryCompare(timeLabel, "x", 50)
            compare(findChild(timeLabel, "frameTimeText").text, player.times.frameRelTimeDisplayString)
            compare(player.times.frameRelTimeDisplayString, "00:00:41.000000")
            openEditor(timeLabel, "frameTimeText")
            const timeField = findChild(timeLabel, "frameTimeTextField")
            verify(timeLabel.frameTimeEditor.visible)
            compare(timeField.inputMask, "99:99:99.999999;_")
            compare(timeField.text, "00:00:41.000000")
            verify(timeField.acceptableInput)
            timeField.text = "00:00:70.000000"
            verify(!timeField.acceptableInput, "seconds past 59")
            timeField.text = "00:01:10.000000"
            verify(timeField.acceptableInput)
            timeField.forceActiveFocus()
            keyClick(Qt.Key_Enter)
            verify(!timeLabel.frameTimeEditor.visible)
            tryCompare(player, "frameNumber", 70)
            tryCompare(findChild(timeLabel, "frameTimeText"), "text", "00:01:10.000000")
        }

        // A garbage collection leaves the shown module view alone.
        function test_aCollectionKeepsTheModuleView() {
            const module = openRecording("collect", 3)
            const before = String(module.view)
            collectGarbage()
            compare(String(module.view), before)
        }

        // Holding a step button steps every 300 ms.
        function test_heldStepButtonRepeats() {
            const module = openRecording("held", 100)
            const player = module.documentModel.filePlayer
            const next = label(windowBar(module), "goToNextFrameButton")
            requestsRun()
            mousePress(next)
            wait(1100)
            mouseRelease(next)
            // Released, the button repeats no more; the steps it asked for
            // have all been answered.
            verify(!next.down)
            Flows.waitForWorkers(testCase, [module.documentModel])
            verify(player.frameNumber >= 2 && player.frameNumber <= 6, "frame " + player.frameNumber)
            const steps = player.frameNumber
            Flows.waitForWorkers(testCase, [module.documentModel])
            compare(player.frameNumber, steps, "no step after the release")
        }

        // Stepping stops playback first; at an end it only stops.
        function test_stepClicksStopPlaybackAndStopAtTheEnds() {
            const module = openRecording("stops", 10)
            const player = module.documentModel.filePlayer
            const bar = windowBar(module)
            const previous = label(bar, "goToPreviousFrameButton")
            const next = label(bar, "goToNextFrameButton")

            player.playSpeed = 1
            tryVerify(() => previous.enabled, 2000, "enabled while playing")
            tryVerify(() => player.frameNumber > 0, 5000)
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            // At frame 0 while playing: the click stops and does not step.
            player.playSpeed = 1
            tryVerify(() => previous.enabled)
            requestsRun()
            player.jumpTo(0)
            mouseClick(previous)
            compare(player.playSpeed, 0)
            tryCompare(player, "frameNumber", 0)

            player.jumpTo(9)
            tryCompare(player, "frameNumber", 9)
            verify(!next.enabled, "nothing after the last frame")
            player.playSpeed = 1
            next.clicked()
            compare(player.playSpeed, 0)
            Flows.waitForWorkers(testCase, [module.documentModel])
            compare(player.frameNumber, 9)
        }

        // The enabling rules of both step buttons: the mirrors set apart
        // from the player, which plays or not.
        function test_stepButtonEnabling_data() {
            return [
                { tag: "frame 0", frame: 0, start: 0, end: 99, frames: 100, playing: false, edit: false, superf: false, prev: false, next: true },
                { tag: "at the range start", frame: 5, start: 5, end: 99, frames: 100, playing: false, edit: false, superf: false, prev: false, next: true },
                { tag: "inside", frame: 6, start: 5, end: 99, frames: 100, playing: false, edit: false, superf: false, prev: true, next: true },
                { tag: "at the range end", frame: 50, start: 0, end: 50, frames: 100, playing: false, edit: false, superf: false, prev: true, next: false },
                { tag: "at the last frame", frame: 99, start: 0, end: 200, frames: 100, playing: false, edit: false, superf: false, prev: true, next: false },
                { tag: "editing", frame: 6, start: 5, end: 99, frames: 100, playing: false, edit: true, superf: false, prev: false, next: false },
                { tag: "playing at frame 0", frame: 0, start: 0, end: 99, frames: 100, playing: true, edit: false, superf: false, prev: true, next: true },
                { tag: "playing while editing", frame: 0, start: 0, end: 0, frames: 100, playing: true, edit: true, superf: false, prev: true, next: false },
                { tag: "superframes at the end", frame: 99, start: 0, end: 99, frames: 100, playing: false, edit: false, superf: true, prev: true, next: true },
                { tag: "superframes while editing", frame: 9, start: 0, end: 99, frames: 100, playing: false, edit: true, superf: true, prev: false, next: false },
                { tag: "nothing open", frame: 0, start: 0, end: 0, frames: 0, playing: false, edit: false, superf: false, prev: false, next: false },
                { tag: "nothing open, superframes", frame: 0, start: 0, end: 0, frames: 0, playing: false, edit: false, superf: true, prev: false, next: true },
            ]
        }
        function test_stepButtonEnabling(data) {
            const module = openRecording("enable", 3)
            const player = module.documentModel.filePlayer
            const bar = ownBar(module)
            bar.frameNumber = data.frame
            bar.boundStart = data.start
            bar.boundEnd = data.end
            bar.numFrames = data.frames
            bar.isSuperframing = data.superf
            bar.sliderDisplayUnit = relUnit
            if (data.edit)
                openEditor(label(bar, "boundEndTimeClickToEditLabel"), "frameTimeText")
            compare(bar.editInProgress, data.edit)
            player.playSpeed = data.playing ? 1 : 0
            compare(label(bar, "goToPreviousFrameButton").enabled, data.prev, "previous")
            compare(label(bar, "goToNextFrameButton").enabled, data.next, "next")
            player.playSpeed = 0
        }

        // Without a file player: the bar is inert, the rate reads 0 Hz,
        // the counts show 1 and the time texts are empty.
        function test_barWithoutAFilePlayer() {
            const module = openRecording("none", 3)
            const bar = ownBar(module, null)
            bar.numFrames = 3
            bar.boundEnd = 2
            verify(!label(bar, "goToPreviousFrameButton").enabled)
            verify(!label(bar, "goToNextFrameButton").enabled)
            compare(label(bar, "rateText").text, "0 Hz")
            for (const name of ["currentFrameClickToEditLabel", "boundStartClickToEditLabel", "boundEndClickToEditLabel"])
                compare(findChild(label(bar, name), "frameNumberText").text, "1", name)
            openEditor(label(bar, "currentFrameClickToEditLabel"), "frameNumberText")
            verify(!bar.editInProgress, "no editor without a player")
            bar.sliderDisplayUnit = absUnit
            const time = label(bar, "boundEndTimeClickToEditLabel")
            compare(findChild(time, "frameTimeText").text, "")
            compare(time.showMicrosecondsInTimes, true)
            compare(time.hasYear, false)
            compare(time.inputMaskForAbsTimeFields, "")
            compare(time.numFrames, 3, "from the bar's mirrors")
            openEditor(time, "frameTimeText")
            verify(!bar.editInProgress)
            compare(label(bar, "boundsSlider").first.value, 1)
            compare(label(bar, "boundsSlider").second.value, 3)
            compare(label(bar, "editPlaybackDialog").targetDisplayRate, 16)
            compare(label(bar, "editPlaybackDialog").showMicrosecondsInTimes, true)
        }

        // The rate on the edit-playback button: the engine's own number
        // text of the widened single-precision rate.
        function test_rateText_data() {
            return [
                { tag: "16", rate: 16, text: "16 Hz" },
                { tag: "29.97", rate: 29.97, text: "29.969999313354492 Hz" },
                { tag: "0.5", rate: 0.5, text: "0.5 Hz" },
            ]
        }
        function test_rateText(data) {
            const module = openRecording("rate", 3)
            const player = module.documentModel.filePlayer
            player.targetDisplayRate = data.rate
            const text = label(windowBar(module), "rateText")
            compare(text.text, data.text)
            compare(text.width, 56)
            compare(text.elide, Text.ElideRight)
        }

        // One wheel notch jumps one frame; at the end of the range in the
        // wheel's direction nothing is asked.
        function test_wheelOverThePlaybackSlider() {
            const module = openRecording("wheel", 20)
            const player = module.documentModel.filePlayer
            const slider = label(windowBar(module), "playbackSlider")
            player.boundEnd = 9
            player.jumpTo(9)
            tryCompare(player, "frameNumber", 9)
            requestsRun()
            mouseWheel(slider, slider.width / 2, slider.height / 2, 0, 120)
            compare(countOf(requestsRun(), ImageViewSupport.jumpRequest), 0, "no jump past the range end")
            mouseWheel(slider, slider.width / 2, slider.height / 2, 0, -120)
            tryCompare(player, "frameNumber", 8)
            compare(countOf(requestsRun(), ImageViewSupport.jumpRequest), 1)
        }

        // ---- bounds slider --------------------------------------------------

        function dragIn(item, fromX, toX, y) {
            mousePress(item, fromX, y)
            const steps = 6
            for (let i = 1; i <= steps; ++i)
                mouseMove(item, fromX + (toX - fromX) * i / steps, y)
            mouseRelease(item, toX, y)
        }
        function centreIn(item, within) {
            return item.mapToItem(within, item.width / 2, item.height / 2)
        }

        function test_boundsHandlesAndDrags() {
            const module = openRecording("bounds", 100)
            const player = module.documentModel.filePlayer
            const bar = windowBar(module)
            const slider = label(bar, "boundsSlider")
            const first = label(bar, "firstHandle")
            const second = label(bar, "secondHandle")
            compare(slider.first.value, 1)
            compare(slider.second.value, 100)
            compare(first.x, slider.leftPadding)
            compare(second.x + second.width, slider.leftPadding + slider.availableWidth)
            compare([first.width, first.height, slider.height], [16, 24, 16])

            // Each handle to its far end writes the ends of the recording.
            let c = centreIn(second, slider)
            dragIn(slider, c.x, slider.width / 2, c.y)
            tryVerify(() => player.boundEnd < 60 && player.boundEnd > 40, 3000, "end " + player.boundEnd)
            c = centreIn(second, slider)
            dragIn(slider, c.x, slider.width + 50, c.y)
            tryCompare(player, "boundEnd", 99)
            c = centreIn(first, slider)
            dragIn(slider, c.x, slider.width * 0.3, c.y)
            tryVerify(() => player.boundStart > 20, 3000)
            c = centreIn(first, slider)
            dragIn(slider, c.x, -50, c.y)
            tryCompare(player, "boundStart", 0)
            // The start stops at the end it met at the press.
            player.boundEnd = 49
            c = centreIn(first, slider)
            dragIn(slider, c.x, slider.width, c.y)
            tryCompare(player, "boundStart", 49)
            compare(player.boundEnd, 49)
        }

        // A gutter drag moves both bounds by the same frames; a flick later
        // by more than the range's length keeps the length (the end is
        // written first when moving later).
        function test_gutterMovesKeepTheLength() {
            const module = openRecording("gutter", 100)
            const player = module.documentModel.filePlayer
            const slider = label(windowBar(module), "boundsSlider")
            player.boundStart = 10
            player.boundEnd = 19
            tryCompare(slider.second, "value", 20)
            const y = slider.height / 2
            const perFrame = slider.availableWidth / 99
            const middle = slider.gutter.x + slider.gutter.width / 2
            const spy = createTemporaryObject(spyComponent, testCase, { target: slider.first, signalName: "moved" })

            // A flick far later in one move.
            mousePress(slider, middle, y)
            mouseMove(slider, middle + perFrame * 50, y)
            mouseRelease(slider, middle + perFrame * 50, y)
            tryVerify(() => player.boundStart >= 55 && player.boundStart <= 65, 3000, "start " + player.boundStart)
            compare(player.boundEnd - player.boundStart, 9, "length kept")
            compare(spy.count, 0, "no handle moves during a gutter drag")

            // Back earlier past the left end: the range stops with its length.
            const again = slider.gutter.x + slider.gutter.width / 2
            mousePress(slider, again, y)
            mouseMove(slider, again - perFrame * 200, y)
            mouseRelease(slider, again - perFrame * 200, y)
            tryCompare(player, "boundStart", 0)
            compare(player.boundEnd, 9)
        }

        // Fewer than two frames: nothing to drag; the handles rest at the
        // left end.
        function test_boundsSliderOfOneFrame() {
            const module = openRecording("single", 1)
            const player = module.documentModel.filePlayer
            const bar = ownBar(module)
            bar.numFrames = 1
            const slider = label(bar, "boundsSlider")
            verify(!slider.enabled)
            compare(label(bar, "firstHandle").x, slider.leftPadding)
            compare(label(bar, "secondHandle").x, slider.leftPadding)
            bar.numFrames = 0
            verify(!slider.enabled)
            compare(label(bar, "secondHandle").x, slider.leftPadding)
            requestsRun()
            dragIn(slider, slider.leftPadding + 8, slider.width, slider.height / 2)
            compare(countOf(requestsRun(), ImageViewSupport.boundsRequest), 0)
        }

        // ---- frame-count labels -------------------------------------------

        // Shown values per kind and slider state; the numbers come from
        // the player, not the mirrors.
        function test_countLabelValues() {
            const module = openRecording("counts", 100)
            const player = module.documentModel.filePlayer
            const bar = ownBar(module)
            bar.frameNumber = 7
            bar.boundEnd = 3
            bar.numFrames = 5
            const texts = () => ["currentFrameClickToEditLabel", "boundStartClickToEditLabel", "boundEndClickToEditLabel"]
                                .map(n => findChild(label(bar, n), "frameNumberText").text)
            compare(texts(), ["1", "1", "100"])
            compare(label(bar, "boundEndClickToEditLabel").numFrames, 100)
            const slider = label(bar, "playbackSlider")
            player.jumpTo(30)
            tryCompare(player, "frameNumber", 30)
            slider.active = false
            compare(slider.lastFrameNumberActive, 7, "the bar's frame when it froze")
            compare(texts()[0], "8")
            // The editor still opens on the player's frame.
            openEditor(label(bar, "currentFrameClickToEditLabel"), "frameNumberText")
            compare(findChild(label(bar, "currentFrameClickToEditLabel"), "frameNumberTextField").text, "31")
            label(bar, "currentFrameClickToEditLabel").frameNumberEditor.cancelInput()
            slider.active = true
            compare(texts()[0], "31")
            // Widths and fonts per kind.
            compare(label(bar, "currentFrameClickToEditLabel").width, 90)
            compare(findChild(label(bar, "currentFrameClickToEditLabel"), "frameNumberText").font.pixelSize, 17)
            verify(findChild(label(bar, "currentFrameClickToEditLabel"), "frameNumberText").font.bold)
            compare(findChild(label(bar, "boundEndClickToEditLabel"), "frameNumberText").font.pixelSize, 16)
        }

        // Which typed numbers each kind takes.
        function test_countValidators_data() {
            return [
                { tag: "frame inside", label: "currentFrameClickToEditLabel", text: "30", ok: true },
                { tag: "frame below the range", label: "currentFrameClickToEditLabel", text: "10", ok: false },
                { tag: "frame above the range", label: "currentFrameClickToEditLabel", text: "61", ok: false },
                { tag: "frame at the range end", label: "currentFrameClickToEditLabel", text: "60", ok: true },
                { tag: "start at 1", label: "boundStartClickToEditLabel", text: "1", ok: true },
                { tag: "start at the end", label: "boundStartClickToEditLabel", text: "60", ok: true },
                { tag: "start past the end", label: "boundStartClickToEditLabel", text: "61", ok: false },
                { tag: "end at the start", label: "boundEndClickToEditLabel", text: "20", ok: true },
                { tag: "end before the start", label: "boundEndClickToEditLabel", text: "19", ok: false },
                { tag: "end at the last frame", label: "boundEndClickToEditLabel", text: "100", ok: true },
                { tag: "end past the last frame", label: "boundEndClickToEditLabel", text: "101", ok: false },
                { tag: "empty", label: "boundEndClickToEditLabel", text: "", ok: false },
            ]
        }
        function test_countValidators(data) {
            const module = openRecording("valid", 100)
            const player = module.documentModel.filePlayer
            player.boundStart = 19
            player.boundEnd = 59
            player.jumpTo(30)
            tryCompare(player, "frameNumber", 30)
            const bar = windowBar(module)
            const item = label(bar, data.label)
            openEditor(item, "frameNumberText")
            const field = findChild(item, "frameNumberTextField")
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            typeInto(data.text)
            compare(field.acceptableInput, data.ok, field.text)
            compare(findChild(item, "setFrameNumberButton").enabled, data.ok)
            requestsRun()
            keyClick(Qt.Key_Return)
            compare(item.frameNumberEditor.visible, !data.ok, "Enter closes only acceptable input")
            if (!data.ok) {
                // Nothing written: even a direct accept writes no unchecked text.
                field.text = ""
                item.frameNumberEditor.acceptInput()
                compare([player.boundStart, player.boundEnd], [19, 59])
                const run = requestsRun()
                compare(countOf(run, ImageViewSupport.boundsRequest) + countOf(run, ImageViewSupport.jumpRequest), 0)
            }
        }

        // Accept and cancel per kind; one combined cancel per cancel;
        // the window's Escape cancels an open editor only.
        function test_countAcceptAndCancel() {
            const module = openRecording("accept", 100)
            const player = module.documentModel.filePlayer
            const bar = windowBar(module)
            const spy = createTemporaryObject(spyComponent, testCase, { target: bar, signalName: "combinedEditCancelled" })
            const start = label(bar, "boundStartClickToEditLabel")
            const end = label(bar, "boundEndClickToEditLabel")
            const current = label(bar, "currentFrameClickToEditLabel")
            player.jumpTo(41)
            tryCompare(player, "frameNumber", 41)

            // "{" sets the start to the current frame.
            openEditor(start, "frameNumberText")
            verify(!current.enabled && !end.enabled, "the other count labels are off")
            verify(label(bar, "frameTimeClickToEditLabel").enabled, "time labels are not")
            compare(findChild(start, "setStartFromCurrentButton").ToolTip.text, "Set Start to Current Frame (42)")
            verify(!findChild(start, "resetToFirstButton").enabled)
            clickButton(findChild(start, "setStartFromCurrentButton"))
            compare(player.boundStart, 41)
            verify(current.enabled && end.enabled)
            compare(spy.count, 0)

            // Cancel of the end writes back the value of the opening.
            openEditor(end, "frameNumberText")
            compare(findChild(end, "resetToLastButton").ToolTip.text, "Reset Playback End Range to 100")
            verify(!findChild(end, "resetToLastButton").enabled)
            const field = findChild(end, "frameNumberTextField")
            field.selectAll()
            typeInto("60")
            clickButton(findChild(end, "setFrameNumberButton"))
            compare(player.boundEnd, 59)
            openEditor(end, "frameNumberText")
            verify(findChild(end, "resetToLastButton").enabled)
            player.boundEnd = 70
            clickButton(findChild(end, "cancelFrameNumberButton"))
            compare(player.boundEnd, 59)
            compare(spy.count, 1)

            // Cancel of the current frame asks for a jump back even unchanged.
            openEditor(current, "frameNumberText")
            verify(!start.enabled && !end.enabled)
            player.playSpeed = 1
            verify(!start.enabled, "bound labels have no play-speed term")
            player.playSpeed = 0
            requestsRun()
            // Escape pressed in the application window.
            const window = activeWindow()
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            verify(!current.frameNumberEditor.visible)
            compare(spy.count, 2)
            compare(countOf(requestsRun(), ImageViewSupport.jumpRequest), 1)
            // Closed: Escape reaches no label any more; the window's own
            // Escape action, which runs only when nothing took the key,
            // proves the press arrived.
            const untaken = createTemporaryObject(spyComponent, testCase, { target: window,
                                                                           signalName: "filteredEscapeWasPressedSignal" })
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            compare(untaken.count, 1)
            compare(spy.count, 2)

            // Escape in the field cancels, once.
            openEditor(start, "frameNumberText")
            keyClick(Qt.Key_Escape)
            verify(!start.frameNumberEditor.visible)
            compare(spy.count, 3)
            compare(player.boundStart, 41)
            openEditor(start, "frameNumberText")
            clickButton(findChild(start, "resetToFirstButton"))
            compare(player.boundStart, 0)
            compare(spy.count, 3)
        }

        // A label destroyed with its editor open leaves nothing behind on
        // the window's Escape.
        function test_escapeGoesWithTheLabel() {
            const module = openRecording("gone", 10)
            const window = backend.windows.at(0).windowView
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/controls/CountsClickToEditLabel.qml")
            verify(component.status === Component.Ready, component.errorString())
            const item = component.createObject(window.contentItem, { filePlayer: module.documentModel.filePlayer,
                                                                        width: 90, height: 30 })
            openEditor(item, "frameNumberText")
            verify(item.frameNumberEditor.visible)
            item.destroy()
            wait(0)
            failOnWarning(/TypeError|ReferenceError|CountsClickToEditLabel/)
            activeWindow()
            window.contentItem.forceActiveFocus()
            const untaken = createTemporaryObject(spyComponent, testCase, { target: window,
                                                                           signalName: "filteredEscapeWasPressedSignal" })
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            compare(untaken.count, 1, "no popup of the gone label takes the key")
            // The window's own label still opens and closes.
            const current = label(windowBar(module), "currentFrameClickToEditLabel")
            openEditor(current, "frameNumberText")
            window.contentItem.forceActiveFocus()
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            verify(!current.frameNumberEditor.visible)
            compare(untaken.count, 1, "the label's editor took the key")
        }

        // ---- time labels -----------------------------------------------------

        function test_unitsShowAndHide_data() {
            return [
                { tag: "frames", unit: 0, counts: true, times: false, relative: false },
                { tag: "relative", unit: 1, counts: false, times: true, relative: true },
                { tag: "absolute", unit: 2, counts: false, times: true, relative: false },
                { tag: "other", unit: 7, counts: false, times: false, relative: false },
            ]
        }
        function test_unitsShowAndHide(data) {
            const module = openUrl(ImageViewSupport.writeTimedRecording(named("year"), 10, 292 * 86400000 + 43140000, 20000))
            const player = module.documentModel.filePlayer
            verify(player.times.yearRolloverExists)
            const bar = ownBar(module)
            bar.sliderDisplayUnit = data.unit
            for (const n of ["currentFrameClickToEditLabel", "boundStartClickToEditLabel", "boundEndClickToEditLabel"])
                compare(label(bar, n).visible, data.counts, n)
            for (const n of ["frameTimeClickToEditLabel", "boundStartTimeClickToEditLabel", "boundEndTimeClickToEditLabel"]) {
                const item = label(bar, n)
                compare(item.visible, data.times, n)
                compare(item.isRelativeTime, data.relative)
                compare(item.hasYear, data.unit === 2, "year only in absolute time")
            }
            const time = label(bar, "frameTimeClickToEditLabel")
            if (data.times) {
                const shown = findChild(time, "frameTimeText")
                compare(shown.text, data.relative ? player.times.frameRelTimeDisplayString
                                                  : player.times.frameAbsTimeDisplayString)
                // Drawn whole in its fixed width, also with the year.
                tryCompare(time, "width", 210)
                tryVerify(() => !shown.truncated, 2000, shown.text + " at " + shown.font.pixelSize)
            }
        }

        // Time editors lock each other unless the file plays; count editors
        // take no part; widths per kind and state.
        function test_timeLabelEnablingAndWidths() {
            const module = openUrl(ImageViewSupport.writeTimedRecording(named("lock"), 20, 0, 1000))
            const player = module.documentModel.filePlayer
            const bar = windowBar(module)
            module.sliderDisplayUnit = absUnit
            const frame = label(bar, "frameTimeClickToEditLabel")
            const start = label(bar, "boundStartTimeClickToEditLabel")
            const end = label(bar, "boundEndTimeClickToEditLabel")
            tryVerify(() => frame.visible)
            compare([frame.width, start.width, end.width], [210, 182, 182])
            compare(findChild(start, "frameTimeText").font.pixelSize, 14)
            verify(!findChild(start, "frameTimeText").font.bold)
            openEditor(start, "frameTimeText")
            verify(!frame.enabled && !end.enabled && start.enabled)
            compare(start.minFieldWidth, 210)
            tryCompare(findChild(start, "frameTimeTextField"), "width", 210)
            tryVerify(() => start.width === start.frameTimeEditor.width + 5, 2000, "width " + start.width)
            verify(!label(bar, "boundsSlider").enabled)
            player.playSpeed = 1
            verify(frame.enabled && end.enabled, "enabled while playing")
            player.playSpeed = 0
            start.frameTimeEditor.cancelInput()
            verify(frame.enabled && end.enabled)
            tryCompare(start, "width", 182)
            module.allButtonsEnabled = false
            verify(!label(bar, "scrubBarTopRow").enabled && !label(bar, "scrubBarBottomRow").enabled)
            module.allButtonsEnabled = true
        }

        // The texts the quick buttons put into the end and start editors
        // in the four time layouts, and where the range then lies.
        function test_resetTexts_data() {
            return [
                { tag: "relative under a day", first: 0, step: 1000, unit: 1, mask: "99:99:99.999999;_",
                  lastText: "00:00:09.000000", firstText: "00:00:00.000000" },
                { tag: "relative over a day", first: 0, step: 12000000, unit: 1, mask: "999:99:99:99.999999;_",
                  lastText: "001:06:00:00.000000", firstText: "000:00:00:00.000000" },
                { tag: "absolute", first: 0, step: 1000, unit: 2, mask: "999:99:99:99.999999;_",
                  lastText: "", firstText: "" },
                { tag: "absolute across a year", first: 292 * 86400000 + 43140000, step: 20000, unit: 2,
                  mask: "9999:999:99:99:99.999999;_", lastText: "", firstText: "" },
            ]
        }
        function test_resetTexts(data) {
            const module = openUrl(ImageViewSupport.writeTimedRecording(named("reset"), 10, data.first, data.step))
            const player = module.documentModel.filePlayer
            const times = player.times
            const bar = windowBar(module)
            module.sliderDisplayUnit = data.unit
            player.boundStart = 2
            player.boundEnd = 6
            const start = label(bar, "boundStartTimeClickToEditLabel")
            const end = label(bar, "boundEndTimeClickToEditLabel")
            tryVerify(() => end.visible)
            const lastText = data.lastText !== "" ? data.lastText : times.fileLastAbsTimeEditString
            const firstText = data.firstText !== "" ? data.firstText : times.fileFirstAbsTimeEditString
            if (data.unit === 2 && data.mask.length > 22)
                verify(/^20\d\d:/.test(lastText), "with the year: " + lastText)

            openEditor(end, "frameTimeText")
            const endField = findChild(end, "frameTimeTextField")
            compare(endField.inputMask, data.mask)
            compare(endField.text, data.unit === 1 ? times.boundEndRelTimeEditString : times.boundEndAbsTimeEditString)
            verify(endField.acceptableInput, endField.text)
            compare(end.resetToLastText(), lastText)
            verify(findChild(end, "resetToLastButton").enabled)
            clickButton(findChild(end, "resetToLastButton"))
            verify(!end.frameTimeEditor.visible)
            tryCompare(player, "boundEnd", 9)

            openEditor(start, "frameTimeText")
            compare(start.resetToFirstText(), firstText)
            clickButton(findChild(start, "resetToFirstButton"))
            verify(!start.frameTimeEditor.visible)
            tryCompare(player, "boundStart", 0)

            // "{" takes the current time.
            player.jumpTo(4)
            tryCompare(player, "frameNumber", 4)
            openEditor(start, "frameTimeText")
            compare(findChild(start, "setStartFromCurrentButton").ToolTip.text,
                    "Set Start to Current Time (%1)".arg(data.unit === 1 ? times.frameRelTimeEditString
                                                                       : times.frameAbsTimeEditString))
            clickButton(findChild(start, "setStartFromCurrentButton"))
            tryCompare(player, "boundStart", 4)
        }

        // Which typed relative times each kind takes: the current time
        // inside the range, a start from the first time to the end, an end
        // from the start to the last time (range frames 2 to 6 of 0 to 9).
        function test_timeValidators_data() {
            return [
                { tag: "frame before the range", label: "frameTimeClickToEditLabel", text: "00:00:01.999999", ok: false },
                { tag: "frame at the range start", label: "frameTimeClickToEditLabel", text: "00:00:02.000000", ok: true },
                { tag: "frame at the range end", label: "frameTimeClickToEditLabel", text: "00:00:06.000000", ok: true },
                { tag: "frame after the range", label: "frameTimeClickToEditLabel", text: "00:00:06.000001", ok: false },
                { tag: "start at the first time", label: "boundStartTimeClickToEditLabel", text: "00:00:00.000000", ok: true },
                { tag: "start at the end", label: "boundStartTimeClickToEditLabel", text: "00:00:06.000000", ok: true },
                { tag: "start after the end", label: "boundStartTimeClickToEditLabel", text: "00:00:07.000000", ok: false },
                { tag: "end before the start", label: "boundEndTimeClickToEditLabel", text: "00:00:01.000000", ok: false },
                { tag: "end at the last time", label: "boundEndTimeClickToEditLabel", text: "00:00:09.000000", ok: true },
                { tag: "end after the last time", label: "boundEndTimeClickToEditLabel", text: "00:00:09.500000", ok: false },
                { tag: "minute 60", label: "boundEndTimeClickToEditLabel", text: "00:60:05.000000", ok: false },
            ]
        }
        function test_timeValidators(data) {
            const module = openUrl(ImageViewSupport.writeTimedRecording(named("tvalid"), 10, 0, 1000))
            const player = module.documentModel.filePlayer
            player.boundStart = 2
            player.boundEnd = 6
            player.jumpTo(4)
            tryCompare(player, "frameNumber", 4)
            const bar = windowBar(module)
            module.sliderDisplayUnit = relUnit
            const item = label(bar, data.label)
            openEditor(item, "frameTimeText")
            const field = findChild(item, "frameTimeTextField")
            compare(field.inputMask, "99:99:99.999999;_")
            verify(field.acceptableInput, "opens on an acceptable time: " + field.text)
            field.text = data.text
            compare(field.acceptableInput, data.ok, field.text)
            compare(findChild(item, "setFrameTimeButton").enabled, data.ok)
            item.frameTimeEditor.cancelInput()
        }

        // Cancel writes nothing and is forwarded once; a blank position of
        // the mask is not acceptable.
        function test_timeCancelAndBlankPositions() {
            const module = openUrl(ImageViewSupport.writeTimedRecording(named("blank"), 10, 0, 1000))
            const player = module.documentModel.filePlayer
            const bar = windowBar(module)
            const spy = createTemporaryObject(spyComponent, testCase, { target: bar, signalName: "combinedEditCancelled" })
            module.sliderDisplayUnit = relUnit
            const frame = label(bar, "frameTimeClickToEditLabel")
            tryVerify(() => frame.visible)
            player.playSpeed = 1
            openEditor(frame, "frameTimeText")
            compare(player.playSpeed, 0, "a click stops playback")
            const field = findChild(frame, "frameTimeTextField")
            // Deleting the last digit leaves a blank where the mask wants one.
            field.cursorPosition = field.text.length
            keyClick(Qt.Key_Backspace)
            compare(field.displayText.substring(field.displayText.length - 1), "_")
            verify(!field.acceptableInput, "blank position: " + field.text)
            requestsRun()
            keyClick(Qt.Key_Return)
            verify(frame.frameTimeEditor.visible, "Enter does nothing")
            keyClick(Qt.Key_Escape)
            verify(!frame.frameTimeEditor.visible)
            compare(spy.count, 1)
            compare(requestsRun().length, 0, "a time cancel writes nothing")
            // Accepting the text as opened still asks for the jump.
            openEditor(frame, "frameTimeText")
            frame.frameTimeEditor.acceptInput()
            compare(countOf(requestsRun(), ImageViewSupport.jumpRequest), 1)
            compare(spy.count, 1)
        }

        // A recording whose last time lies before its first: a time problem.
        // Its relative texts fit no mask; nothing is ever written from them.
        function test_timeProblemTextsAreNeverWritten() {
            const module = openUrl(ImageViewSupport.writeTimedRecording(named("problem"), 10, 100000, -5000))
            const player = module.documentModel.filePlayer
            verify(player.times.timeProblemExists)
            const bar = windowBar(module)
            module.sliderDisplayUnit = relUnit
            const end = label(bar, "boundEndTimeClickToEditLabel")
            tryVerify(() => end.visible)
            player.boundEnd = 5
            openEditor(end, "frameTimeText")
            const field = findChild(end, "frameTimeTextField")
            verify(!field.acceptableInput, field.text)
            requestsRun()
            clickButton(findChild(end, "resetToLastButton"))
            verify(end.frameTimeEditor.visible, "the damaged text stays in the field")
            keyClick(Qt.Key_Return)
            compare(requestsRun().filter(t => t === ImageViewSupport.boundsRequest).length, 0)
            compare(player.boundEnd, 5)
            end.frameTimeEditor.cancelInput()
        }

        // ---- the edit-playback dialog ---------------------------------------

        function test_editPlaybackDialog() {
            const module = openUrl(ImageViewSupport.writeTimedRecording(named("dialog"), 10, 0, 1000))
            const player = module.documentModel.filePlayer
            const bar = windowBar(module)
            const window = backend.windows.at(0).windowView
            player.playSpeed = 1
            mouseClick(label(bar, "editPlaybackButton"))
            const dialog = label(bar, "editPlaybackDialog")
            tryVerify(() => dialog.opened)
            compare(dialog.parent, window.Overlay.overlay)
            compare(player.playSpeed, 0, "paused while open")
            compare(dialog.x, (window.width - 950) / 2)
            compare(dialog.y, (window.height - 600) / 2)
            compare(dialog.numFrames, 10)
            compare(dialog.targetDisplayRate, player.targetDisplayRate)
            mouseClick(findChild(dialog, "relTimeUnitRadioButton"))
            clickButton(findChild(dialog, "saveButton"))
            tryVerify(() => !dialog.visible)
            compare(module.sliderDisplayUnit, relUnit)
            compare(player.playSpeed, 1, "speed restored")
            verify(backend.workspaceDirty)
            verify(label(bar, "frameTimeClickToEditLabel").visible)
            player.playSpeed = 0
            // Followed while closed.
            player.jumpTo(6)
            tryCompare(dialog, "frameNumber", 6)
        }
    }
}
