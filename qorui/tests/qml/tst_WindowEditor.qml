import QtQuick
import QtTest
import com.zylo.qorui

// The editor is drawn at the sensor's own size unless a case says otherwise,
// so that item and sensor pixels are the same.
TestCase {
    id: testCase
    name: "WindowEditor"
    width: 700
    height: 560
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        WindowEditor {
            width: 640
            height: 512
            maxSize: Qt.size(640, 512)
        }
    }

    Component {
        id: signalSpy
        SignalSpy { }
    }

    function makeEditor(properties) {
        const editor = createTemporaryObject(editorComponent, testCase, properties || {})
        verify(editor)
        return editor
    }

    function drag(editor, x, y, dx, dy) {
        mousePress(editor, x, y)
        mouseMove(editor, x + dx / 2, y + dy / 2)
        mouseMove(editor, x + dx, y + dy)
        mouseRelease(editor, x + dx, y + dy)
    }

    // Each row drags one handle of the window (100, 100, 200, 100) on a
    // 640 x 512 sensor with increment (4, 2) and minimum 16 x 8; the press is
    // in the middle of the handle's 10 x 10 square.
    function test_handles_data() {
        return [
            { tag: "right edge: raw width 101 snaps to 100", window: Qt.rect(100, 100, 200, 100), x: 300, y: 150,
              dx: -99, dy: 0, expect: Qt.rect(100, 100, 100, 100) },
            { tag: "right edge: raw width 102 snaps to 104, halves away from zero", window: Qt.rect(100, 100, 200, 100),
              x: 300, y: 150, dx: -98, dy: 0, expect: Qt.rect(100, 100, 104, 100) },
            { tag: "left edge stops at 0 and keeps the right edge", window: Qt.rect(100, 100, 200, 100), x: 100,
              y: 150, dx: -200, dy: 0, expect: Qt.rect(0, 100, 300, 100) },
            { tag: "top edge snaps to the vertical step", window: Qt.rect(100, 100, 200, 100), x: 200, y: 100,
              dx: 0, dy: 7, expect: Qt.rect(100, 108, 200, 92) },
            { tag: "right edge stops at the maximum", window: Qt.rect(100, 100, 200, 100), x: 300, y: 150,
              dx: 500, dy: 0, expect: Qt.rect(100, 100, 540, 100) },
            { tag: "below the minimum at the right border the window ends there",
              window: Qt.rect(600, 100, 40, 100), x: 600, y: 150, dx: 30, dy: 0, expect: Qt.rect(624, 100, 16, 100) },
            { tag: "a corner dragged across the opposite one turns round", window: Qt.rect(100, 100, 200, 100),
              x: 100, y: 100, dx: 300, dy: 160, expect: Qt.rect(300, 200, 100, 60) },
            { tag: "the whole window moves on the grid", window: Qt.rect(100, 100, 200, 100), x: 150, y: 130,
              dx: 23, dy: 11, expect: Qt.rect(124, 112, 200, 100) },
            { tag: "the whole window stays inside", window: Qt.rect(100, 100, 200, 100), x: 150, y: 130,
              dx: 900, dy: -400, expect: Qt.rect(440, 0, 200, 100) },
        ]
    }

    function test_handles(data) {
        const editor = makeEditor({ increment: Qt.point(4, 2), minSize: Qt.size(16, 8), window: data.window })
        compare(editor.window, data.window)
        const tracking = createTemporaryObject(signalSpy, testCase, { target: editor, signalName: "trackingChanged" })
        drag(editor, data.x, data.y, data.dx, data.dy)
        compare(editor.window, data.expect)
        compare(tracking.count, 2)
        verify(!editor.tracking)
        verify(editor.isWindowValid)
    }

    function test_aDragEndingWhereItBeganChangesNothing() {
        const editor = makeEditor({ window: Qt.rect(100, 100, 200, 100) })
        const changes = createTemporaryObject(signalSpy, testCase, { target: editor, signalName: "windowChanged" })
        mousePress(editor, 300, 150)
        mouseMove(editor, 320, 150)
        mouseMove(editor, 300, 150)
        mouseRelease(editor, 300, 150)
        compare(editor.window, Qt.rect(100, 100, 200, 100))
        compare(changes.count, 2) // out and back; no change for the release
        mousePress(editor, 300, 150)
        mouseRelease(editor, 300, 150)
        compare(changes.count, 2)
    }

    function test_centredMode() {
        const editor = makeEditor({ increment: Qt.point(8, 8), centeredOnly: true })
        editor.window = Qt.rect(0, 0, 100, 96)
        // hx = 270 and 270 - 270 mod 8 = 264; hy = 208.
        compare(editor.window, Qt.rect(264, 208, 100, 96))
        verify(!editor.isWindowValid) // 100 is no multiple of 8
        // The middle is no handle in centred mode.
        mousePress(editor, 314, 256)
        verify(!editor.tracking)
        mouseRelease(editor, 314, 256)
        // The right edge moves twice as far and the window stays centred.
        drag(editor, 364, 256, 10, 0)
        compare(editor.window, Qt.rect(256, 208, 120, 96))
        verify(editor.isWindowValid)
    }

    function test_anItemWithoutSizeIgnoresTheDrag() {
        const editor = makeEditor({ window: Qt.rect(100, 100, 200, 100) })
        mousePress(editor, 300, 150)
        verify(editor.tracking)
        editor.width = 0
        mouseMove(testCase, 320, 150)
        compare(editor.window, Qt.rect(100, 100, 200, 100))
        editor.width = 640
        mouseMove(testCase, 320, 150)
        compare(editor.window, Qt.rect(100, 100, 220, 100))
        mouseRelease(testCase, 320, 150)
    }

    function test_settersIgnoreWhatTheyCannotTake() {
        const editor = makeEditor({ window: Qt.rect(10, 10, 100, 100) })
        editor.window = Qt.rect(10, 10, 0, 100)
        editor.window = Qt.rect(-1, 10, 100, 100)
        compare(editor.window, Qt.rect(10, 10, 100, 100))
        editor.minSize = Qt.size(0, 5)
        compare(editor.minSize, Qt.size(1, 1))
        editor.increment = Qt.point(0, 2)
        compare(editor.increment, Qt.point(1, 1))
    }

    function test_validityFollowsTheLimits() {
        const editor = makeEditor({ window: Qt.rect(100, 100, 200, 100) })
        verify(editor.isWindowValid)
        const validity = createTemporaryObject(signalSpy, testCase, { target: editor, signalName: "isWindowValidChanged" })
        editor.maxSize = Qt.size(250, 512)
        verify(!editor.isWindowValid)
        compare(validity.count, 1)
        editor.maxSize = Qt.size(640, 512)
        verify(editor.isWindowValid)
        editor.increment = Qt.point(3, 1)
        verify(!editor.isWindowValid)
        compare(validity.count, 3)
    }

    function test_handlesStayTenPixelsOnASmallPicture() {
        // A 640-pixel sensor drawn 100 wide: a 10-pixel handle would be 1.6
        // pixels, but it is still picked 4 pixels away from its middle.
        const editor = makeEditor({ width: 100, height: 80, window: Qt.rect(320, 256, 160, 128) })
        mousePress(editor, 78, 50)
        verify(editor.tracking)
        mouseMove(editor, 90, 50)
        mouseRelease(editor, 90, 50)
        verify(editor.window.width > 160)
    }

    function test_flipsMirrorThePicture() {
        // The window covers the whole sensor, so that only the picture
        // differs between the two sides.
        const editor = makeEditor({ window: Qt.rect(0, 0, 640, 512) })
        waitForRendering(editor)
        let plain = grabImage(editor)
        editor.hFlip = true
        waitForRendering(editor)
        let flipped = grabImage(editor)
        verify(Qt.colorEqual(flipped.pixel(100, 200), plain.pixel(639 - 100, 200)))
        verify(Qt.colorEqual(flipped.pixel(500, 300), plain.pixel(639 - 500, 300)))
        verify(!Qt.colorEqual(plain.pixel(100, 200), plain.pixel(539, 200)))
        editor.hFlip = false
        editor.vFlip = true
        waitForRendering(editor)
        flipped = grabImage(editor)
        verify(Qt.colorEqual(flipped.pixel(200, 100), plain.pixel(200, 511 - 100)))
    }
}
