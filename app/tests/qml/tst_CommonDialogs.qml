import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.Corvix as Corvix
import com.zylo.qorui
import com.zylo.CorvixTest

// The shared dialogs and small controls on their own: the promise questions
// (needToShow, the answer, a second question joining an open one), the
// signal variants, the message dialog's title, the step markers and their
// dots, the bordered bar's fill and swimmer, the slider handle and the
// removal animation.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: confirmationComponent
        ConfirmationPromiseDialog {}
    }
    Component {
        id: plainConfirmationComponent
        Corvix.ConfirmationDialog {}
    }
    Component {
        id: threeButtonComponent
        ConfirmationThreeButtonDontAskPromiseDialog {}
    }
    Component {
        id: plainThreeButtonComponent
        ConfirmationThreeButtonDontAskDialog {}
    }
    Component {
        id: messageComponent
        Corvix.GenericMessageDialog {}
    }
    Component {
        id: paramsComponent
        ConfirmationDialogParams {}
    }
    Component {
        id: threeButtonParamsComponent
        ConfirmationThreeButtonDontAskDialogParams {}
    }
    Component {
        id: markerComponent
        WorkspaceProgressItemIcon {}
    }
    Component {
        id: recordMarkerComponent
        RecordInfoProgressItemIcon {}
    }
    Component {
        id: barComponent
        BorderedProgressBar {}
    }
    Component {
        id: handleComponent
        VerticalPointingLeftSliderHandle {}
    }
    Component {
        id: fadeComponent
        Rectangle {
            id: fadeEntry
            property alias animation: fade
            property int finishedCount: 0
            width: 100
            height: 40
            opacity: 0.5
            FadeAndShrinkAnimation {
                id: fade
                target: fadeEntry
                onFinished: fadeEntry.finishedCount += 1
            }
        }
    }
    // A probe on the animation clock the views' animations run on: when it
    // ends, that clock has moved on by its duration.
    QtObject {
        id: clockProbeTarget
        property real value: 0
    }
    NumberAnimation {
        id: clockProbe
        target: clockProbeTarget
        property: "value"
        from: 0
        to: 1
        duration: 300
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: gateComponent
        ConfirmationComplexSettingsSaveDialog {}
    }

    TestCase {
        id: testCase
        name: "CommonDialogs"
        when: windowShown

        function walk(item, visit) {
            if (!item)
                return
            visit(item)
            const children = item.children
            for (let i = 0; children && i < children.length; ++i)
                walk(children[i], visit)
        }

        function findIn(item, name) {
            let found = null
            walk(item, o => { if (!found && o.objectName === name) found = o })
            return found
        }

        // The global rectangle of an item.
        function box(item) {
            const p = item.mapToItem(root, 0, 0)
            return { x: p.x, y: p.y, width: item.width, height: item.height }
        }

        // ---- Promise questions ---------------------------------------------
        // needToShow as given (true, false, missing, null, 0) x the answer x
        // a second question put while the first is open: what each promise
        // settles with, and that nothing is left waiting.
        function test_promiseQuestions_data() {
            const rows = []
            const needs = [ { tag: "true", value: true, shows: true },
                            { tag: "false", value: false, shows: false },
                            { tag: "missing", shows: true },
                            { tag: "null", value: null, shows: true },
                            { tag: "0", value: 0, shows: false } ]
            for (const need of needs)
                for (const confirmed of [true, false])
                    for (const second of [false, true])
                        rows.push({ tag: need.tag + (confirmed ? " confirmed" : " denied") + (second ? " + second" : ""),
                                    need: need, confirmed: confirmed, second: second })
            return rows
        }
        function test_promiseQuestions(data) {
            const dialog = createTemporaryObject(confirmationComponent, root)
            const params = { title: "First", text: "one?", confirmButtonText: "Go", denyButtonText: "Stay" }
            if (data.need.value !== undefined || data.need.tag === "null")
                params.needToShow = data.need.value
            const settled = []
            dialog.show(params).then(v => settled.push(["first", "resolved", v]),
                                     v => settled.push(["first", "rejected", v]))
            compare(dialog.title, "First", "the texts are copied first")
            compare(dialog.confirmButtonText, "Go")
            compare(dialog.visible, data.need.shows)
            if (data.second) {
                dialog.show({ title: "Second", text: "two?", confirmButtonText: "Yes", denyButtonText: "No" })
                    .then(v => settled.push(["second", "resolved", v]), v => settled.push(["second", "rejected", v]))
                compare(dialog.text, "two?", "the second question's texts show")
                verify(dialog.visible)
            }
            if (!dialog.visible) {
                tryCompare(settled, "length", 1)
                compare(settled[0], ["first", "resolved", true])
                compare(dialog.acceptHandlers.length, 0)
                return
            }
            const expectedHandlers = (data.need.shows ? 1 : 0) + (data.second ? 1 : 0)
            compare(dialog.acceptHandlers.length, expectedHandlers)
            compare(dialog.rejectHandlers.length, expectedHandlers)
            mouseClick(findIn(dialog.footer, data.confirmed ? "confirmButton" : "denyButton"))
            const how = data.confirmed ? "resolved" : "rejected"
            const expected = []
            if (data.need.shows)
                expected.push(["first", how, data.confirmed])
            else
                expected.push(["first", "resolved", true])
            if (data.second)
                expected.push(["second", how, data.confirmed])
            tryCompare(settled, "length", expected.length)
            compare(settled.slice().sort(), expected.sort())
            compare(dialog.acceptHandlers.length, 0)
            compare(dialog.rejectHandlers.length, 0)
            tryCompare(dialog, "visible", false)
        }

        // Emit, then clear, then close: a handler runs while the dialog is
        // still open and its lists still hold it.
        function test_handlersRunBeforeTheListsAreClearedAndTheDialogCloses() {
            const dialog = createTemporaryObject(confirmationComponent, root)
            const seen = []
            dialog.addAcceptHandler(v => seen.push([v, dialog.acceptHandlers.length, dialog.opened || dialog.visible]))
            dialog.addAcceptHandler(v => seen.push(["second", v]))
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.emitAccept()
            compare(seen, [[true, 2, true], ["second", true]])
            compare(dialog.acceptHandlers.length, 0)
            verify(!dialog.opened)
            // Cleared handlers are disconnected: a later emit calls nobody.
            dialog.resolvePromise(true)
            compare(seen.length, 2)
        }

        // Missing or null fields take the params object's defaults; the
        // params object itself gives them.
        function test_missingTextsTakeTheDefaults() {
            const dialog = createTemporaryObject(confirmationComponent, root)
            for (const params of [{}, { title: null, text: null, confirmButtonText: null, denyButtonText: null },
                                  createTemporaryObject(paramsComponent, root)]) {
                dialog.show(params)
                compare(dialog.title, "Confirm")
                compare(dialog.text, "Are you sure?")
                compare(dialog.confirmButtonText, "Yes")
                compare(dialog.denyButtonText, "No")
                dialog.emitReject()
            }
            const three = createTemporaryObject(threeButtonComponent, root)
            three.show({ title: "T", text: "x", cancelButtonText: null, showDontAskAgain: null })
            compare(three.cancelButtonText, "Don't Close")
            compare(three.showDontAskAgain, true)
            three.emitReject()
            const params = createTemporaryObject(threeButtonParamsComponent, root)
            compare([params.title, params.text, params.cancelButtonText, params.showDontAskAgain, params.needToShow,
                     params.saveIfNotShown], ["Confirm", "Are you sure?", "Don't Close", true, true, false])
        }

        // Closed from elsewhere, the question stays pending; the next click
        // settles it with the question shown then.
        function test_aQuestionClosedFromElsewhereStaysPending() {
            const dialog = createTemporaryObject(confirmationComponent, root)
            const settled = []
            dialog.show({ title: "A", text: "a" }).then(v => settled.push(["a", v]), v => settled.push(["a", "no"]))
            tryCompare(dialog, "opened", true)
            dialog.close()
            tryCompare(dialog, "visible", false)
            // Promise reactions run in their order: once one queued now has
            // run, any the close queued has too.
            let flushed = false
            Promise.resolve().then(() => { flushed = true })
            tryVerify(() => flushed, 2000, "the reactions queued so far ran")
            compare(settled.length, 0)
            dialog.show({ title: "B", text: "b" }).then(v => settled.push(["b", v]), v => settled.push(["b", "no"]))
            tryCompare(dialog, "opened", true)
            mouseClick(findIn(dialog.footer, "confirmButton"))
            tryCompare(settled, "length", 2)
            compare(settled.sort(), [["a", true], ["b", true]])
        }

        // The plain dialogs answer through their own signals only.
        function test_signalVariants() {
            const dialog = createTemporaryObject(plainConfirmationComponent, root,
                                                 { title: "Q", text: "sure?", confirmButtonText: "Yes",
                                                   denyButtonText: "No" })
            const accepted = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "accepted" })
            const rejected = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "rejected" })
            for (const [button, acceptCount, rejectCount] of [["confirmButton", 1, 0], ["denyButton", 1, 1]]) {
                dialog.open()
                tryCompare(dialog, "opened", true)
                mouseClick(findIn(dialog.footer, button))
                compare(accepted.count, acceptCount)
                compare(rejected.count, rejectCount)
                tryCompare(dialog, "visible", false)
            }

            // Three buttons: the answer stays readable after closing, and is
            // cleared when the dialog next shows.
            const three = createTemporaryObject(plainThreeButtonComponent, root, { title: "S", text: "save?" })
            const threeAccepted = createTemporaryObject(spyComponent, testCase, { target: three, signalName: "accepted" })
            const threeRejected = createTemporaryObject(spyComponent, testCase, { target: three, signalName: "rejected" })
            const cases = [ ["saveButton", true, true, 1, 0], ["dontSaveButton", false, true, 2, 0],
                            ["cancelButton", false, true, 2, 1] ]
            for (const [button, save, dontAsk, acceptCount, rejectCount] of cases) {
                three.open()
                tryCompare(three, "opened", true)
                const toggle = findIn(three.contentItem, "dontAskAgainSwitch")
                verify(!toggle.checked, "the switch starts off")
                mouseClick(toggle)
                mouseClick(findIn(three.footer, button))
                compare(threeAccepted.count, acceptCount, button)
                compare(threeRejected.count, rejectCount, button)
                compare(three.userWantsToSave, save, button)
                compare(three.dontAskAgain, dontAsk, "the switch as the user left it")
                tryCompare(three, "visible", false)
                compare(three.dontAskAgain, dontAsk, "kept after closing")
            }
        }

        // The promise form's record: the third button drops the switch;
        // needToShow false answers with saveIfNotShown.
        function test_threeButtonRecords_data() {
            return [
                { tag: "save, switch on", button: "saveButton", toggle: true,
                  resolved: { userWantsToSave: true, dontAskAgain: true } },
                { tag: "don't save", button: "dontSaveButton", toggle: false,
                  resolved: { userWantsToSave: false, dontAskAgain: false } },
                { tag: "don't close, switch on", button: "cancelButton", toggle: true,
                  rejected: { userWantsToSave: false, dontAskAgain: false } },
                { tag: "not shown, save", needToShow: false, saveIfNotShown: true,
                  resolved: { userWantsToSave: true, dontAskAgain: false } },
                { tag: "not shown, missing", needToShow: false,
                  resolved: { userWantsToSave: false, dontAskAgain: false } },
            ]
        }
        function test_threeButtonRecords(data) {
            const dialog = createTemporaryObject(threeButtonComponent, root)
            const params = { title: "T", text: "t?", showDontAskAgain: true }
            if (data.needToShow !== undefined)
                params.needToShow = data.needToShow
            if (data.saveIfNotShown !== undefined)
                params.saveIfNotShown = data.saveIfNotShown
            let result = null
            dialog.show(params).then(r => result = ["resolved", r], r => result = ["rejected", r])
            if (data.button) {
                tryCompare(dialog, "opened", true)
                if (data.toggle)
                    mouseClick(findIn(dialog.contentItem, "dontAskAgainSwitch"))
                mouseClick(findIn(dialog.footer, data.button))
            } else {
                verify(!dialog.visible)
            }
            tryVerify(() => result !== null)
            compare(result, data.resolved ? ["resolved", data.resolved] : ["rejected", data.rejected])
        }

        // Without the don't-ask row the dialog is shorter and the answer
        // carries no switch.
        function test_theDontAskRowTakesNoRoomWhenHidden() {
            const dialog = createTemporaryObject(threeButtonComponent, root)
            dialog.show({ title: "T", text: "t?", showDontAskAgain: true })
            tryCompare(dialog, "opened", true)
            const tall = dialog.height
            dialog.emitReject()
            tryCompare(dialog, "visible", false)
            dialog.show({ title: "T", text: "t?", showDontAskAgain: false })
            tryCompare(dialog, "opened", true)
            tryVerify(() => dialog.height < tall - 10, 2000, dialog.height + " < " + tall)
            dialog.emitReject()
        }

        // Each dialog centred on its parent, its buttons at the footer's right
        // edge, 8 px from it and from each other, in the Part's order.
        function test_geometry_data() {
            return [
                { tag: "confirmation", component: confirmationComponent, width: 400,
                  buttons: ["confirmButton", "denyButton"] },
                { tag: "three buttons", component: threeButtonComponent, width: 500,
                  buttons: ["saveButton", "dontSaveButton", "cancelButton"] },
                { tag: "message", component: messageComponent, width: 400, buttons: ["okButton"] },
            ]
        }
        function test_geometry(data) {
            const dialog = createTemporaryObject(data.component, root)
            dialog.show({ title: "Title", text: "A question\nover two lines <b>not bold</b>" })
            tryCompare(dialog, "opened", true)
            compare(dialog.width, data.width)
            fuzzyCompare(dialog.x, (root.width - dialog.width) / 2, 1)
            fuzzyCompare(dialog.y, (root.height - dialog.height) / 2, 1)
            compare(findIn(dialog.contentItem, "messageText").textFormat, Text.PlainText)
            const footer = dialog.footer
            let right = box(footer).x + footer.width
            for (let i = data.buttons.length - 1; i >= 0; --i) {
                const button = findIn(footer, data.buttons[i])
                const b = box(button)
                fuzzyCompare(b.x + b.width, right - 8, 1, data.buttons[i])
                verify(b.width >= 100)
                right = b.x
            }
            if (dialog.emitReject)
                dialog.emitReject()
            else
                dialog.accept()
        }

        // ---- The save-on-close gate on its own ----------------------------------
        // The continuations and the model are cleared before the closing
        // runs: a closing that arms the gate again (a quit asking anew) keeps
        // its new continuation and its new lists.
        function test_aClosingThatArmsTheGateAgainKeepsItsContinuation() {
            const backend = TestSupport.newBackend()
            const gate = gateComponent.createObject(root, { backend: backend })
            const model = backend.complexSettingsSaveModel
            const order = []
            const again = () => order.push("again")
            gate.andThen = () => {
                order.push("closing")
                model.populateListsWithWorkspace()
                order.push(model.saveWorkspace)
                gate.andThen = again
            }
            gate.orElse = () => order.push("refused")
            backend.workspaceDirty = false
            model.populateListsWithWorkspace()
            verify(!model.needToShow)
            gate.showIfNeeded()
            compare(order, ["closing", true])
            verify(gate.andThen === again, "the new continuation stays")
            compare(gate.orElse, null)
            verify(model.saveWorkspace, "the new choices stay")
            gate.andThen = null
            // The gate goes before its root object.
            const gone = { done: false }
            gate.Component.destruction.connect(() => gone.done = true)
            gate.destroy()
            tryVerify(() => gone.done)
            TestSupport.release()
        }

        // ---- The message dialog ----------------------------------------------
        function test_messageTitles() {
            const dialog = createTemporaryObject(messageComponent, root)
            dialog.show({ title: "Camera 7", text: "lost" })
            compare(dialog.title, "Camera 7")
            dialog.show({ title: "", text: "no title" })
            compare(dialog.title, "", "an empty title stays empty")
            verify(!dialog.header.visible)
            dialog.show({ title: null, text: "default" })
            compare(dialog.title, "Zylo Orbanel")
            dialog.title = "Own"
            tryCompare(dialog, "opened", true)
            // A rejection (Escape, a press outside) keeps the title; OK puts
            // the default back.
            dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(dialog.title, "Own")
            dialog.open()
            tryCompare(dialog, "opened", true)
            mouseClick(findIn(dialog.footer, "okButton"))
            compare(dialog.title, "Zylo Orbanel")
            dialog.show("plain")
            compare(dialog.title, "Zylo Orbanel")
            compare(dialog.text, "plain")
            dialog.accept()
        }

        // ---- Step markers ------------------------------------------------------
        function test_workspaceMarkerStates_data() {
            return [
                { tag: "no progression", will: false, busy: true, done: true, error: true, shown: ["noProgressionGlyph"] },
                { tag: "neither", will: true, busy: false, done: false, error: true, shown: [] },
                { tag: "running", will: true, busy: true, done: false, error: true, shown: ["progressDots"] },
                { tag: "done", will: true, busy: false, done: true, error: false, shown: ["doneGlyph"] },
                { tag: "failed", will: true, busy: false, done: true, error: true, shown: ["failedGlyph"] },
                { tag: "done and busy", will: true, busy: true, done: true, error: false,
                  shown: ["progressDots", "doneGlyph"] },
            ]
        }
        function test_workspaceMarkerStates(data) {
            for (const busy of ["inProgress", "notStartedYet"]) {
                const props = { itemWillHaveAProgression: data.will, done: data.done, error: data.error }
                props[busy] = data.busy
                const marker = createTemporaryObject(markerComponent, root, props)
                compare([marker.width, marker.height], [30, 30])
                for (const name of ["noProgressionGlyph", "progressDots", "doneGlyph", "failedGlyph"])
                    compare(findIn(marker, name).visible, data.shown.indexOf(name) >= 0, busy + " " + name)
            }
        }

        function test_recordMarkerFollowsEachFlag() {
            const marker = createTemporaryObject(recordMarkerComponent, root)
            compare([marker.width, marker.height], [28, 28])
            for (const [flags, shown] of [[[false, false, false], []], [[true, false, false], ["progressDots"]],
                                          [[false, true, true], ["doneGlyph", "failedGlyph"]]]) {
                marker.inProgress = flags[0]
                marker.good = flags[1]
                marker.error = flags[2]
                for (const name of ["progressDots", "doneGlyph", "failedGlyph"])
                    compare(findIn(marker, name).visible, shown.indexOf(name) >= 0, name)
            }
            const failed = findIn(marker, "failedGlyph").color
            verify(Math.abs(failed.r - 1) < 0.005 && Math.abs(failed.g - 0x4d / 255) < 0.005
                   && Math.abs(failed.b - 0x4d / 255) < 0.005, "red lightened by 1.3: " + failed)
        }

        // The dots light one after another, hold all lit, and go dark
        // together; the cycle runs whether the row shows or not.
        function test_theDotCycle() {
            const marker = createTemporaryObject(markerComponent, root, { itemWillHaveAProgression: false })
            const dots = findIn(marker, "progressDots")
            verify(!dots.visible)
            verify(dots.animation.running)
            verify(dots.animation.loops < 0, "endless")
            const lit = d => Qt.colorEqual(d.color, ZyloColors.cameraBarForegroundColor)
            const dark = d => Qt.colorEqual(d.color, "black")
            tryVerify(() => dark(dots.firstDot) && dark(dots.secondDot) && dark(dots.thirdDot), 3000, "dark together")
            tryVerify(() => lit(dots.firstDot) && dark(dots.thirdDot), 3000, "the first lit before the third")
            tryVerify(() => lit(dots.firstDot) && lit(dots.secondDot) && lit(dots.thirdDot), 3000, "all lit")
        }

        // ---- The bordered bar ------------------------------------------------------
        function test_barFill_data() {
            return [ { tag: "empty", value: 0, fill: 0 }, { tag: "tiny", value: 0.02, fill: 0 },
                     { tag: "half", value: 0.5, fill: 185 * 0.5 - 4 }, { tag: "full", value: 1, fill: 181 },
                     { tag: "above", value: 3, fill: 181 } ]
        }
        function test_barFill(data) {
            const bar = createTemporaryObject(barComponent, root, { value: data.value })
            compare([bar.width, bar.height], [185, 14])
            const fill = findIn(bar, "progressRectangle")
            verify(fill.visible)
            fuzzyCompare(fill.width, data.fill, 0.01)
            compare(fill.height, 10)
            compare(box(fill).x - box(bar).x, 2)
            verify(!findIn(bar, "indeterminateRectangle").visible)
        }

        function test_barSwimmer() {
            const bar = createTemporaryObject(barComponent, root, { indeterminate: true })
            const swimmer = findIn(bar, "swimmerRectangle")
            const full = findIn(bar, "indeterminateRectangle")
            verify(full.visible)
            verify(!findIn(bar, "progressRectangle").visible)
            compare(full.width, 181)
            compare(swimmer.width, 10)
            verify(Qt.colorEqual(swimmer.color, "black"))
            tryVerify(() => swimmer.anchors.leftMargin > 5, 3000, "it swims right")
            bar.indeterminate = false
            verify(!full.visible)
            const stoppedAt = swimmer.anchors.leftMargin
            // The animation clock moved on by 300 ms (the swimmer would cross
            // ten pixels meanwhile): still where it stopped.
            clockProbe.restart()
            tryVerify(() => !clockProbe.running, 10000, "the animation clock moved on")
            compare(swimmer.anchors.leftMargin, stoppedAt, "stopped at once")
            bar.indeterminate = true
            compare(swimmer.anchors.leftMargin, 0, "it starts again from the left")
        }

        // ---- Slider handle and removal animation --------------------------------
        function test_sliderHandle() {
            const handle = createTemporaryObject(handleComponent, root)
            compare([handle.width, handle.height], [24, 24])
            const bar = findIn(handle, "sliderBar")
            const canvas = findIn(handle, "leftArrowCanvas")
            fuzzyCompare(bar.x, 6.72, 0.01)
            fuzzyCompare(bar.x + bar.width, 23.52, 0.01)
            fuzzyCompare(canvas.x, -3.12, 0.01)
            fuzzyCompare(canvas.x + canvas.width, 7.68, 0.01)
            for (const [pressed, hovered, colour] of [[false, false, "#D2D2D1"], [false, true, "#F6F6F5"],
                                                      [true, true, ZyloColors.zyloAccentBlue]]) {
                handle.pressed = pressed
                handle.hovered = hovered
                verify(Qt.colorEqual(handle.sliderColor, colour), String(handle.sliderColor))
                verify(Qt.colorEqual(bar.color, colour))
            }
            // The wedge: the canvas is painted in the handle's colour at its
            // right edge, left of the bar.
            handle.pressed = false
            handle.hovered = false
            waitForRendering(handle)
            const image = grabImage(handle)
            verify(Qt.colorEqual(image.pixel(5, 4), "#D2D2D1"), "the wedge near its base: " + image.pixel(5, 4))
            verify(Qt.colorEqual(image.pixel(0, 12), "#D2D2D1"), "the wedge's tip: " + image.pixel(0, 12))
            verify(!Qt.colorEqual(image.pixel(0, 2), "#D2D2D1"), "above the tip: " + image.pixel(0, 2))
        }

        function test_fadeAndShrinkRunsToItsEndOnce() {
            const entry = createTemporaryObject(fadeComponent, root)
            entry.animation.start()
            tryVerify(() => entry.opacity < 0.45 && entry.height < 36, 2000, "under way")
            // A stop half-way lets the run complete: no half-faded entry.
            entry.animation.stop()
            tryCompare(entry, "finishedCount", 1, 2000)
            compare(entry.opacity, 0)
            compare(entry.height, 0)
            // Twice the run's length later on the animation clock, a second
            // run would have ended too.
            clockProbe.restart()
            tryVerify(() => !clockProbe.running, 10000, "the animation clock moved on")
            compare(entry.finishedCount, 1)
        }
    }
}
