import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorui

// The style's windows route Escape to their popups (PopupStack): the
// topmost open popup that Escape closes closes, whatever holds the focus;
// a window's own action follows only when no popup took the key. And the
// style's popups keep the place their opener gave them.
TestCase {
    id: testCase
    name: "PopupStack"
    when: windowShown

    Component {
        id: windowComponent
        ApplicationWindow {
            id: window
            width: 400
            height: 300
            visible: true

            property int notTaken: 0
            property alias a: a
            property alias b: b
            property alias c: c
            property alias field: field
            property alias dialog: dialog
            property alias tip: tip

            onEscapeNotTaken: notTaken++

            Popup { id: a; objectName: "a"; x: 10; width: 100; height: 80 }
            Popup {
                id: b
                objectName: "b"
                x: 40
                width: 100
                height: 80
                TextField { id: field; width: 80 }
            }
            Popup { id: c; objectName: "c"; x: 80; width: 100; height: 80 }
            Dialog { id: dialog; objectName: "dialog"; x: 120; width: 150; height: 100 }
            ToolTip { id: tip; objectName: "tip"; text: "tip" }
        }
    }

    function shownWindow() {
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window)
        window.requestActivate()
        // The activation's notification comes after the window reports it
        // active.
        tryVerify(() => window.active && window.escapeEnabled, 3000, "the window is active")
        return window
    }

    function open(popups) {
        for (const popup of popups)
            popup.open()
        tryVerify(() => popups.every(p => p.opened), 2000)
    }

    function names(window) {
        return PopupStack.openPopups(window.contentItem).map(p => p.objectName)
    }

    function pressEscape() {
        keyClick(Qt.Key_Escape)
    }

    // The window's own Escape shortcut: its activation shows the key took
    // the window's route.
    function escapeShortcut(window) {
        const objects = window.contentItem.resources
        for (let i = 0; i < objects.length; ++i)
            if (objects[i].sequence === "Escape")
                return objects[i]
        return null
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_openPopupsTopmostFirst() {
        const window = shownWindow()
        compare(names(window), [])
        open([window.a, window.b])
        compare(names(window), ["b", "a"])
        // Opened again, a popup goes on top; a higher z stays above.
        window.a.close()
        tryVerify(() => !window.a.visible)
        open([window.a])
        compare(names(window), ["a", "b"])
        window.b.z = 1
        compare(names(window), ["b", "a"])
        compare(PopupStack.openPopups(null), [])
    }

    function test_onlyTheTopmostCloses() {
        const window = shownWindow()
        open([window.a, window.b, window.c])
        pressEscape()
        tryVerify(() => !window.c.visible)
        verify(window.a.visible && window.b.visible)
        pressEscape()
        tryVerify(() => !window.b.visible)
        verify(window.a.visible)
        pressEscape()
        tryVerify(() => !window.a.visible)
        compare(window.notTaken, 0)
        // Nothing open: the window's own action.
        pressEscape()
        compare(window.notTaken, 1)
    }

    // The table: the upper popup's kind and what Escape does to it and to
    // the lower one (an ordinary popup), and whether the window's own
    // action runs.
    function test_closePolicyDecides_data() {
        return [
            { tag: "a popup that Escape does not close is passed over",
              policy: Popup.CloseOnPressOutside, modal: false, upperStays: true, lowerStays: false, notTaken: 0 },
            { tag: "a modal one that Escape does not close holds the key",
              policy: Popup.NoAutoClose, modal: true, upperStays: true, lowerStays: true, notTaken: 0 },
            { tag: "a modal one that Escape closes closes",
              policy: Popup.CloseOnEscape, modal: true, upperStays: false, lowerStays: true, notTaken: 0 },
        ]
    }

    function test_closePolicyDecides(data) {
        const window = shownWindow()
        window.b.closePolicy = data.policy
        window.b.modal = data.modal
        open([window.a, window.b])
        const shortcut = escapeShortcut(window)
        verify(shortcut !== null, "the window's Escape shortcut")
        const routed = createTemporaryObject(spyComponent, testCase, { target: shortcut, signalName: "activated" })
        pressEscape()
        // The key is delivered at once: the route has run (a close it asked
        // for has begun, and `opened` is false from then on).
        compare(routed.count, 1, "the Escape went the window's way")
        compare(window.b.opened, data.upperStays, "upper")
        compare(window.a.opened, data.lowerStays, "lower")
        compare(window.notTaken, data.notTaken)
    }

    // When the lower popup has gone too, the press reaches the window.
    function test_aPopupThatEscapeDoesNotCloseLeavesTheKeyToTheWindow() {
        const window = shownWindow()
        window.b.closePolicy = Popup.CloseOnPressOutside
        open([window.b])
        pressEscape()
        tryCompare(window, "notTaken", 1)
        verify(window.b.visible)
    }

    function test_aDialogIsRejected() {
        const window = shownWindow()
        let rejected = 0
        window.dialog.rejected.connect(() => rejected++)
        open([window.a, window.dialog])
        pressEscape()
        tryVerify(() => !window.dialog.visible)
        compare(rejected, 1)
        verify(window.a.visible)
    }

    // A popup opened over a dialog closes alone; the dialog goes with the
    // next press.
    function test_aPopupOverADialog() {
        const window = shownWindow()
        window.dialog.modal = true
        open([window.dialog, window.c])
        pressEscape()
        tryVerify(() => !window.c.visible)
        verify(window.dialog.visible)
        pressEscape()
        tryVerify(() => !window.dialog.visible)
    }

    function test_aTooltipIsPassedOver() {
        const window = shownWindow()
        open([window.a])
        window.tip.open()
        tryVerify(() => window.tip.opened)
        compare(names(window)[0], "tip")
        compare(PopupStack.escapeTarget(window.contentItem), window.a)
        pressEscape()
        tryVerify(() => !window.a.visible)
    }

    // A popup fading out is no longer the one a press closes: two quick
    // presses close two popups.
    function test_aClosingPopupIsPassedOver() {
        const window = shownWindow()
        window.b.exit = fadeOut.createObject(window.b)
        open([window.a, window.b])
        pressEscape()
        verify(window.b.visible, "still fading out")
        compare(PopupStack.escapeTarget(window.contentItem), window.a)
        pressEscape()
        tryVerify(() => !window.a.visible && !window.b.visible)
    }

    Component {
        id: fadeOut
        Transition { NumberAnimation { property: "opacity"; to: 0; duration: 1000 } }
    }

    // A text field in the popup holds the focus: Escape still closes the
    // popup, and only it.
    function test_aFocusedTextFieldDoesNotKeepThePopupOpen() {
        const window = shownWindow()
        open([window.a, window.b])
        window.field.forceActiveFocus()
        verify(window.field.activeFocus)
        keyClick(Qt.Key_X)
        compare(window.field.text, "x")
        pressEscape()
        tryVerify(() => !window.b.visible)
        verify(window.a.visible)
    }

    // Each window routes its own presses: the other window's popups stay.
    // (Both windows are the test's, so both report themselves active while
    // either holds the focus.)
    function test_anotherWindowKeepsItsPopups() {
        const first = shownWindow()
        open([first.a])
        const second = shownWindow()
        tryVerify(() => !first.escapeEnabled)
        verify(first.active)
        open([second.a])
        pressEscape()
        tryVerify(() => !second.a.visible)
        verify(first.a.visible)
        compare(first.notTaken, 0)
    }

    // ---- placement ------------------------------------------------------

    Component {
        id: placedWindowComponent
        ApplicationWindow {
            width: 400
            height: 300
            visible: true
            property alias popup: popup
            Popup {
                id: popup
                width: 100
                height: 60
            }
        }
    }

    function placedWindow() {
        const window = createTemporaryObject(placedWindowComponent, testCase)
        verify(window)
        tryVerify(() => window.visible)
        return window
    }

    // The popup's frame in the window's coordinates lies within the window.
    function inside(window, popup) {
        const r = popup.background.mapToItem(null, 0, 0, popup.background.width, popup.background.height)
        return r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= window.width + 0.5 && r.y + r.height <= window.height + 0.5
    }

    // Its bottom edge stays where the opener put it while it grows, and it
    // follows the window's right edge.
    function test_theRuleRunsAgainWhenSizesChange() {
        const window = placedWindow()
        const popup = window.popup
        let runs = 0
        popup.placement.rule = () => {
            ++runs
            return Qt.point(popup.parent.width - popup.width - 10, 250 - popup.height)
        }
        popup.open()
        tryVerify(() => popup.opened)
        popup.placement.apply()
        compare(popup.x, 290)
        compare(popup.y, 190)
        popup.height = 150
        compare(popup.y, 100, "grown upwards")
        window.width = 300
        tryCompare(popup, "x", 190)
        verify(runs >= 3)
        // Gone with the closing: the next opening keeps what its opener says.
        popup.close()
        tryVerify(() => !popup.visible)
        compare(popup.placement.rule, null)
        const before = runs
        popup.x = 5
        popup.y = 5
        popup.open()
        tryVerify(() => popup.opened)
        popup.height = 120
        compare(popup.x, 5)
        compare(popup.y, 5)
        compare(runs, before)
    }

    // Wherever the rule puts it, it shows inside the window, also after the
    // window has shrunk.
    function test_keptInsideTheWindow_data() {
        return [
            { tag: "past the left edge", x: -50, y: 100 },
            { tag: "past the right edge", x: 350, y: 100 },
            { tag: "past the top edge", x: 100, y: -40 },
            { tag: "past the bottom edge", x: 100, y: 280 },
            { tag: "past a corner", x: 390, y: 290 },
        ]
    }

    function test_keptInsideTheWindow(data) {
        const window = placedWindow()
        const popup = window.popup
        popup.placement.rule = () => Qt.point(data.x, data.y)
        popup.open()
        tryVerify(() => popup.opened)
        popup.placement.apply()
        tryVerify(() => inside(window, popup), 1000, "inside at first")
        popup.height = 200
        tryVerify(() => inside(window, popup), 1000, "inside once grown")
        window.width = 250
        window.height = 220
        tryVerify(() => inside(window, popup), 1000, "inside once the window shrank")
    }
}
