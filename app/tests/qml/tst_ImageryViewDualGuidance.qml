import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.CorvixTest

// An infrared and visible pair opened in the application window as the
// application opens one (a dual document of the real root object): the
// alignment questions its image view asks when the pair opens or the image
// wizard finishes, what answering them does, the clearing question, and the
// warning about a visible recording of a single frame.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "ImageryViewDualGuidance"
        when: windowShown

        property var backend: null
        // The window and the module view come from the application's own
        // engine, which owns them; a wrapper this test's engine made and then
        // collected would destroy them. Held here until the test ends.
        property var kept: []

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            const dialog = backend ? confirmation() : null
            if (dialog && dialog.visible)
                verify(TestSupport.callWithOne(dialog, "answer", false))
            wait(0)
            kept = []
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // ---- helpers -----------------------------------------------------
        function windowView() {
            return backend.windows.at(0).windowView
        }

        function confirmation() {
            return findChild(windowView(), "confirmationPromiseDialog")
        }

        // Opens a pair written with that many infrared and visible frames;
        // its image view module once the view is made, with whether the
        // warning was up before the player had opened (it must not be).
        function openPair(name, irFrames, visibleFrames) {
            const urls = ImageViewSupport.writePairRecording(name, irFrames, visibleFrames)
            verify(urls.ir !== "" && urls.visible !== "", "pair written")
            backend.openFile(urls.ir, urls.visible)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            verify(module.documentModel.isDual, "opened as a pair")
            tryVerify(() => module.view !== null, 5000, "the view is made")
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            kept = [windowView(), module.view]
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const warning = findChild(module.view, "warningUselessDualOpenDialog")
            verify(warning !== null)
            const warnedEarly = !module.documentModel.filePlayer.opened && warning.visible
            tryVerify(() => module.documentModel.filePlayer.opened, 20000, "the pair opens")
            return { module: module, warnedEarly: warnedEarly }
        }

        function fileName(prefix, tag) {
            return prefix + "-" + tag.replace(/[^A-Za-z0-9]+/g, "-")
        }

        function blix(module) {
            return findChild(module.view, "blixActionsPopup")
        }

        function buttonNamed(item, text) {
            if (!item)
                return null
            if (item.text === text && typeof item.clicked === "function")
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = buttonNamed(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        // Presses the dialog's button with that text, as the user does.
        function press(dialog, text) {
            const button = buttonNamed(dialog.footer, text)
            verify(button !== null, "button " + text)
            mouseClick(button)
            tryVerify(() => !dialog.visible, 2000, "the dialog closes on " + text)
        }

        // The continuations of an answer given are posted to the event loop
        // in order: once one posted after them has run, they have run too.
        function afterTheAnswersContinuations() {
            let ran = false
            Promise.resolve().then(() => ran = true)
            tryVerify(() => ran, 2000, "the answer's continuations ran")
        }

        // The wizard windows the answers asked for, shown over the window
        // (and those not asked for, not made); the answer's continuation
        // runs once the click has been handled.
        function expectRequests(module, image, time) {
            afterTheAnswersContinuations()
            const tools = blix(module)
            const windows = [[tools.imageAlignmentWindow, image, "image"], [tools.timeAlignmentWindow, time, "time"]]
            for (const [window, asked, what] of windows) {
                if (!asked) {
                    compare(window, null, "no " + what + " wizard")
                    continue
                }
                verify(window !== null, "the " + what + " wizard is made")
                tryVerify(() => window.visible, 2000, "the " + what + " wizard shows")
                compare(window.transientParent, windowView(), "over the application window")
                // Closed again once its first step is done, as the user can.
                const model = what === "image" ? module.documentModel.alignment : module.documentModel.timeAlignment
                tryVerify(() => !model.busy, 10000)
                window.close()
                tryVerify(() => !window.visible, 2000)
            }
        }

        function questionLines(first, last, module) {
            const alignment = module.documentModel.alignment
            return [first, "", "  - " + alignment.irDisplayName, "  - " + alignment.visDisplayName, "", last]
        }

        // The question on show, checked whole: title, lines, buttons.
        function expectQuestion(module, question) {
            const dialog = confirmation()
            tryVerify(() => dialog.visible, 5000, "the " + question.title + " question is asked")
            compare(dialog.title, question.title)
            compare(dialog.text.split("\r\n"), questionLines(question.first, question.last, module))
            verify(dialog.text.indexOf("\r\n") > 0 && dialog.text.split("\n").length === 6, "CR LF lines")
            compare(dialog.confirmButtonText, question.confirm)
            compare(dialog.denyButtonText, "Don't Align")
            const confirm = buttonNamed(dialog.footer, question.confirm)
            const deny = buttonNamed(dialog.footer, "Don't Align")
            verify(confirm.mapToItem(null, 0, 0).x < deny.mapToItem(null, 0, 0).x, "confirm left of deny")
            return dialog
        }

        // The question as the window shows it, kept as a picture: centred,
        // inside the window, its text not clipped, drawn over the dimmed
        // window.
        function lookAtQuestion(dialog, fileName) {
            const window = windowView()
            tryVerify(() => dialog.opacity === 1, 2000, "faded in")
            wait(50)
            // Centred in the window's content area, below its header.
            const content = window.contentItem
            compare(dialog.parent, content)
            const area = dialog.contentItem.mapToItem(content, 0, 0, dialog.contentItem.width, dialog.contentItem.height)
            const outer = Qt.rect(dialog.x, dialog.y, dialog.width, dialog.height)
            verify(Math.abs(outer.x + outer.width / 2 - content.width / 2) <= 1, "centred across")
            verify(Math.abs(outer.y + outer.height / 2 - content.height / 2) <= 1, "centred down")
            verify(outer.x >= 0 && outer.y >= 0 && outer.x + outer.width <= content.width
                   && outer.y + outer.height <= content.height, "inside the window")
            const label = dialog.contentChildren[0]
            verify(label.implicitHeight <= dialog.availableHeight + 0.5,
                   "text not clipped: " + label.implicitHeight + " in " + dialog.availableHeight)
            const shot = grabImage(content)
            const path = ImageViewSupport.artifactPath("dualguide", fileName)
            verify(path !== "")
            shot.save(path)
            // The dialog's panel differs from the dimmed window beside it,
            // and its text draws more than one colour.
            const inside = shot.pixel(outer.x + 6, outer.y + outer.height / 2)
            const beside = shot.pixel(outer.x - 20, outer.y + outer.height / 2)
            verify(!Qt.colorEqual(inside, beside), "panel " + inside + " over the dim " + beside)
            const colours = {}
            for (let y = area.y; y < area.y + Math.min(area.height, 40); y += 2)
                for (let x = area.x; x < area.x + area.width; x += 3)
                    colours[shot.pixel(x, y).toString()] = true
            verify(Object.keys(colours).length >= 2, "the question's text is drawn")
        }

        // Stores the alignments into the pair's recording and opens it again.
        function storeAndReopen(module, image, time) {
            const doc = module.documentModel
            verify(ImageViewSupport.storeAlignments(doc, image, time), "alignments stored")
            tryVerify(() => doc.hasImageAlign === image && doc.hasTimeAlign === time, 5000)
            const player = doc.filePlayer
            player.close()
            tryVerify(() => !player.opened, 5000, "closed")
            // A close asks nothing: the view looks as the player reports it.
            verify(!confirmation().visible, "no question when the pair closes")
            player.reopen()
            tryVerify(() => player.opened, 20000, "reopened")
            compare(doc.hasImageAlign, image, "the image alignment is read back")
            compare(doc.hasTimeAlign, time, "the time alignment is read back")
        }

        readonly property var imageQuestion: ({
            title: "BLIX Image Alignment", confirm: "Align Images",
            first: "These sources have not had their images aligned with BLIX:", last: "Align their images now?" })
        readonly property var timeQuestion: ({
            title: "BLIX Time Alignment", confirm: "Align Time",
            first: "These sources have not had their time aligned with BLIX:", last: "Align their time now?" })

        // ---- the question on open ------------------------------------------
        function test_openingAPairAsksToAlignItsImages_data() {
            return [ { tag: "accepted", accept: true }, { tag: "declined", accept: false } ]
        }

        function test_openingAPairAsksToAlignItsImages(data) {
            const opened = openPair(fileName("images", data.tag), 3, 3)
            const module = opened.module
            const doc = module.documentModel
            verify(doc.canImageAlign && doc.canTimeAlign, "a pair can be aligned both ways")
            compare(doc.alignment.irDisplayName, "IR Source")
            compare(doc.alignment.visDisplayName, "Visible Source")
            const dialog = expectQuestion(module, imageQuestion)
            press(dialog, data.accept ? "Align Images" : "Don't Align")
            // The time question waits for the images.
            expectRequests(module, data.accept ? 1 : 0, 0)
            // One question per open; declining changes nothing.
            verify(!dialog.visible, "a single question")
            verify(!doc.hasImageAlign && !doc.hasTimeAlign)
            // Asked again at the next check while the images are not
            // aligned; the question as the window shows it.
            if (data.accept) {
                module.view.checkIfNeedToGuideUserTowardsAlignment()
                lookAtQuestion(expectQuestion(module, imageQuestion), "dualguide-image-question.png")
            }
        }

        // After each later open the question follows what the recording
        // has: the image question first, the time question once the images
        // are aligned, none when both are.
        function test_reopenedPairAsksWhatIsMissing_data() {
            return [
                { tag: "nothing aligned", image: false, time: false, question: "image" },
                { tag: "images aligned", image: true, time: false, question: "time" },
                { tag: "both aligned", image: true, time: true, question: "" },
            ]
        }

        function test_reopenedPairAsksWhatIsMissing(data) {
            const module = openPair(fileName("reopen", data.tag), 3, 3).module
            press(expectQuestion(module, imageQuestion), "Don't Align")
            storeAndReopen(module, data.image, data.time)
            const dialog = confirmation()
            if (data.question === "") {
                // The view looked as the player reported its open.
                verify(!dialog.visible, "nothing to ask")
                return
            }
            const question = data.question === "image" ? imageQuestion : timeQuestion
            expectQuestion(module, question)
            press(dialog, question.confirm)
            expectRequests(module, data.question === "image" ? 1 : 0, data.question === "time" ? 1 : 0)
        }

        // A pair opened while its view waits to be placed: the view is made
        // after the pair has opened, and a later open asks again all the same.
        function test_aViewMadeAfterThePairOpenedAsksAgainOnReopen() {
            const first = openPair(fileName("first", "placed"), 3, 3).module
            press(expectQuestion(first, imageQuestion), "Don't Align")
            // Closed, its tab stays: the next recording waits to be placed.
            backend.closeDocument(first.documentModel)
            tryVerify(() => backend.windows.at(0).tabs.at(0).frames.at(0).selectedModule === null, 5000)
            const urls = ImageViewSupport.writePairRecording(fileName("later", "placed"), 3, 3)
            backend.openFile(urls.ir, urls.visible)
            tryVerify(() => backend.newModuleWaitingToBeFramedByUser !== null, 5000, "the new view waits")
            const module = backend.newModuleWaitingToBeFramedByUser
            tryVerify(() => module.documentModel.filePlayer.opened, 20000, "the pair opens unplaced")
            const tab = backend.windows.at(0).tabs.at(0)
            backend.insertNewModuleOnTab(tab, 0)
            backend.completeNewModuleInsertOnAllTabs()
            tryVerify(() => tab.frames.at(0).selectedModule === module && module.view !== null, 5000)
            kept = [windowView(), module.view]
            press(expectQuestion(module, imageQuestion), "Don't Align")
            storeAndReopen(module, false, false)
            press(expectQuestion(module, imageQuestion), "Don't Align")
        }

        // The image wizard's finish leads on to the time question while
        // the pair has no time alignment.
        function test_finishedImageWizardAsksForTheTime_data() {
            return [
                { tag: "no time alignment", time: false, accept: true },
                { tag: "no time alignment, declined", time: false, accept: false },
                { tag: "time aligned already", time: true },
            ]
        }

        function test_finishedImageWizardAsksForTheTime(data) {
            const module = openPair(fileName("wizard", data.tag), 3, 3).module
            press(expectQuestion(module, imageQuestion), "Don't Align")
            const doc = module.documentModel
            verify(ImageViewSupport.storeAlignments(doc, true, data.time))
            tryVerify(() => doc.hasImageAlign && doc.hasTimeAlign === data.time, 5000)
            module.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly()
            const dialog = confirmation()
            if (data.time) {
                // Asked within the check, if at all.
                verify(!dialog.visible, "the time is aligned already")
                return
            }
            expectQuestion(module, timeQuestion)
            press(dialog, data.accept ? "Align Time" : "Don't Align")
            expectRequests(module, 0, data.accept ? 1 : 0)
            verify(!doc.hasTimeAlign)
        }

        // ---- clearing --------------------------------------------------------
        function test_clearingBothAlignments_data() {
            return [ { tag: "confirmed", confirm: true }, { tag: "kept", confirm: false } ]
        }

        function test_clearingBothAlignments(data) {
            const module = openPair(fileName("clear", data.tag), 3, 3).module
            press(expectQuestion(module, imageQuestion), "Don't Align")
            const doc = module.documentModel
            verify(ImageViewSupport.storeAlignments(doc, true, true))
            tryVerify(() => doc.hasImageAlign && doc.hasTimeAlign, 5000)
            const order = []
            const onTime = () => order.push("time")
            const onImage = () => order.push("image")
            doc.hasTimeAlignChanged.connect(onTime)
            doc.hasImageAlignChanged.connect(onImage)
            module.view.askUserIfTheyWantToClearAlignments()
            const dialog = confirmation()
            tryVerify(() => dialog.visible, 2000)
            compare(dialog.title, "Confirm")
            compare(dialog.text, "Are you sure that you want to clear the Image Alignment and Time Alignment?")
            compare(dialog.confirmButtonText, "Clear Alignments")
            compare(dialog.denyButtonText, "Keep Alignments")
            press(dialog, data.confirm ? "Clear Alignments" : "Keep Alignments")
            if (data.confirm) {
                tryVerify(() => !doc.hasImageAlign && !doc.hasTimeAlign, 5000, "both cleared")
                compare(order, ["time", "image"], "the time alignment goes first")
            } else {
                // What the recording holds after it is opened again is
                // checked below.
                afterTheAnswersContinuations()
                verify(doc.hasImageAlign && doc.hasTimeAlign, "both kept")
                compare(order, [])
            }
            doc.hasTimeAlignChanged.disconnect(onTime)
            doc.hasImageAlignChanged.disconnect(onImage)
            // The recording holds what the answer left.
            const player = doc.filePlayer
            player.close()
            tryVerify(() => !player.opened, 5000)
            player.reopen()
            tryVerify(() => player.opened, 20000)
            compare(doc.hasImageAlign, !data.confirm)
            compare(doc.hasTimeAlign, !data.confirm)
        }

        // ---- a visible recording of one frame ---------------------------------
        function test_uselessPairWarningWaitsForTheOpen_data() {
            return [
                { tag: "one visible frame", visibleFrames: 1, warned: true },
                { tag: "three visible frames", visibleFrames: 3, warned: false },
            ]
        }

        function test_uselessPairWarningWaitsForTheOpen(data) {
            const opened = openPair("useless-" + data.visibleFrames, 4, data.visibleFrames)
            const module = opened.module
            const player = module.documentModel.filePlayer
            verify(!opened.warnedEarly, "no warning before the pair has opened")
            compare(player.visNumFrames, data.visibleFrames)
            const warning = findChild(module.view, "warningUselessDualOpenDialog")
            if (!data.warned) {
                compare(findChild(module.view, "processingHost").uselessPairCheckPending, false,
                        "the opened pair was looked at")
                verify(!warning.visible, "a pair of several visible frames is not warned about")
                tryVerify(() => module.allButtonsEnabled, 5000)
                return
            }
            tryVerify(() => warning.visible, 5000, "the warning follows the open")
            verify(!module.allButtonsEnabled, "the buttons are off while it is shown")
            compare(player.playSpeed, 0, "playback pauses")
            mouseClick(findChild(warning, "ignoreWarningButton"))
            tryVerify(() => !warning.visible, 2000)
            verify(module.allButtonsEnabled)
            compare(player.playSpeed, 1, "playback resumes")
        }
    }
}
