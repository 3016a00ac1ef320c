import QtQuick
import QtTest
import com.zylo.Corvix

// The module message's cycles: fade in, hold, fade out, one `complete` per
// cycle whatever is called in between.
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

        function test_aCycleEndsWithOneComplete() {
            const m = make()
            m.message.message = "Saved."
            m.message.start()
            verify(m.message.visible)
            tryCompare(m.message, "cycleState", "holding", 2000)
            compare(m.message.opacity, 1)
            tryCompare(m.spy, "count", 1, 3000)
            verify(!m.message.visible)
            wait(700)
            compare(m.spy.count, 1)
        }

        // Each case: what is called in which state; always one complete.
        function test_interruptionsStillCompleteOnce_data() {
            return [
                { tag: "start while holding", state: "holding", action: "start" },
                { tag: "start while fading out", state: "fadingOut", action: "start" },
                { tag: "start while fading in", state: "fadingIn", action: "start" },
                { tag: "close while fading in", state: "fadingIn", action: "close" },
                { tag: "close while holding", state: "holding", action: "close" },
                { tag: "hide while fading in", state: "fadingIn", action: "hide" },
                { tag: "hide while holding", state: "holding", action: "hide" },
                { tag: "hide while fading out", state: "fadingOut", action: "hide" },
            ]
        }

        function test_interruptionsStillCompleteOnce(data) {
            const m = make()
            m.message.start()
            tryCompare(m.message, "cycleState", data.state, 3000)
            if (data.action === "start")
                m.message.start()
            else if (data.action === "close")
                mouseClick(closeButtonOf(m.message))
            else
                m.message.hideImmediately()
            tryCompare(m.message, "cycleState", "hidden", 3000)
            compare(m.spy.count, 1)
            verify(!m.message.visible)
            // Nothing unseen follows.
            wait(1200)
            compare(m.spy.count, 1)
        }

        function test_hidingWhenHiddenEmitsNothing() {
            const m = make()
            m.message.hideImmediately()
            wait(50)
            compare(m.spy.count, 0)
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
