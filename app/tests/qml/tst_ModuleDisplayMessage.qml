import QtQuick
import QtTest
import com.zylo.Corvix

// The module message's cycles: fade in, hold, fade out, one `complete` per
// cycle whatever is called in between, none for a cycle hidden at once.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: messageComponent
        ModuleDisplayMessage {
            interval: 200
        }
    }

    TestCase {
        id: testCase
        name: "ModuleDisplayMessage"
        when: windowShown

        function make() {
            const message = createTemporaryObject(messageComponent, root)
            const spy = createTemporaryObject(spyComponent, testCase, { target: message, signalName: "complete" })
            return { message: message, spy: spy }
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        function closeButtonOf(message) {
            return message.children[0].children[0]
        }

        function test_defaults() {
            const message = createTemporaryObject(messageComponent, root, { interval: 4000 })
            verify(!message.visible)
            compare(message.opacity, 0)
            compare(message.z, 1)
            verify(Qt.colorEqual(message.dimmedBackgroundColor, "#88000000"))
            verify(Qt.colorEqual(message.designedDimmedBackgroundColor, "#88000000"))
            verify(Qt.colorEqual(message.popupBackgroundColor, "#18aae2"))
            const box = message.children[0]
            compare(box.width, 350)
            compare(box.height, 120)
            compare(box.x, root.width - 20 - 350)
            compare(box.y, 20)
            message.interval = 900
            message.popupBackgroundColor = "red"
            message.resetSettings()
            compare(message.interval, 4000)
            verify(Qt.colorEqual(message.popupBackgroundColor, "#18aae2"))
        }

        function holdTimerOf(message) {
            return findChild(message, "displayMessageTimer")
        }

        // Nothing is left running that could end a cycle later.
        function verifyIdle(message) {
            verify(!holdTimerOf(message).running, "the hold")
            verify(!findChild(message, "displayMessageFadeInAnimation").running, "the fade-in")
            verify(!findChild(message, "displayMessageFadeOutAnimation").running, "the fade-out")
        }

        function test_aCycleEndsWithOneComplete() {
            const m = make()
            m.message.message = "Saved."
            m.message.start()
            verify(m.message.visible)
            tryCompare(m.message, "cycleState", "holding", 2000)
            compare(m.message.opacity, 1)
            tryCompare(m.spy, "count", 1, 3000)
            verify(!m.message.visible)
            verifyIdle(m.message)
            compare(m.spy.count, 1)
        }

        // Each case: what is called in which state, and how many `complete`
        // the cycle ends with: one, or none when it is hidden at once.
        function test_interruptions_data() {
            return [
                { tag: "start while holding", state: "holding", action: "start", completes: 1 },
                { tag: "start while fading out", state: "fadingOut", action: "start", completes: 1 },
                { tag: "start while fading in", state: "fadingIn", action: "start", completes: 1 },
                { tag: "close while fading in", state: "fadingIn", action: "close", completes: 1 },
                { tag: "close while holding", state: "holding", action: "close", completes: 1 },
                { tag: "hide while fading in", state: "fadingIn", action: "hide", completes: 0 },
                { tag: "hide while holding", state: "holding", action: "hide", completes: 0 },
                { tag: "hide while fading out", state: "fadingOut", action: "hide", completes: 0 },
            ]
        }

        function test_interruptions(data) {
            const m = make()
            m.message.start()
            tryCompare(m.message, "cycleState", data.state, 3000)
            if (data.action === "start")
                m.message.start()
            else if (data.action === "close")
                mouseClick(closeButtonOf(m.message))
            else
                m.message.hideImmediately()
            if (data.action === "hide") {
                // At once: hidden, nothing running.
                compare(m.message.cycleState, "hidden")
                verify(!m.message.visible)
                verify(!holdTimerOf(m.message).running)
            }
            tryCompare(m.message, "cycleState", "hidden", 3000)
            compare(m.spy.count, data.completes)
            verify(!m.message.visible)
            // Nothing unseen follows.
            verifyIdle(m.message)
            compare(m.spy.count, data.completes)
            verify(!m.message.visible)
        }

        function test_hidingWhenHiddenEmitsNothing() {
            const m = make()
            m.message.hideImmediately()
            verifyIdle(m.message)
            compare(m.spy.count, 0)
        }

        // A hold long enough that only the test ends it.
        function test_startWhileHoldingKeepsTheHoldRunning() {
            const m = make()
            m.message.interval = 600000
            m.message.start()
            tryCompare(m.message, "cycleState", "holding", 2000)
            const timer = holdTimerOf(m.message)
            verify(timer.running)
            m.message.start()
            compare(m.message.cycleState, "fadingIn")
            verify(m.message.visible)
            verify(timer.running, "the hold goes on during the new fade-in")
            verify(m.message.opacity < 1, "it fades in again from transparent")
            // A second start while that fade-in runs changes nothing.
            m.message.start()
            compare(m.message.cycleState, "fadingIn")
            tryCompare(m.message, "cycleState", "holding", 2000)
            verify(timer.running)
            compare(m.spy.count, 0)

            // The hold ending while a replayed fade-in runs fades out: one
            // complete, nothing after it.
            m.message.start()
            compare(m.message.cycleState, "fadingIn")
            timer.triggered()
            compare(m.message.cycleState, "fadingOut")
            tryCompare(m.message, "cycleState", "hidden", 2000)
            compare(m.spy.count, 1)
            verifyIdle(m.message)
            compare(m.spy.count, 1)
        }

        // The hosts' handlers run; the overlay goes on with its cycle and
        // ignores any argument.
        function test_aCompleteEmittedByAViewLeavesTheCycleAlone() {
            const m = make()
            m.message.interval = 600000
            m.message.start()
            tryCompare(m.message, "cycleState", "holding", 2000)
            let called = false
            m.message.complete(() => { called = true })
            compare(m.spy.count, 1)
            compare(m.message.cycleState, "holding")
            verify(m.message.visible)
            verify(holdTimerOf(m.message).running)
            verify(!called)
            mouseClick(closeButtonOf(m.message))
            tryCompare(m.message, "cycleState", "hidden", 2000)
            compare(m.spy.count, 2)
        }

        function test_aRestartShowsTheNewTextAtOnce() {
            const m = make()
            m.message.message = "first"
            m.message.start()
            tryCompare(m.message, "cycleState", "holding", 2000)
            m.message.message = "second"
            m.message.start()
            compare(m.message.cycleState, "fadingIn")
            compare(m.message.children[0].children[1].text, "second")
            tryCompare(m.spy, "count", 1, 3000)
        }
    }
}
