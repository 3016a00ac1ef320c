import QtQuick
import QtQuick.Controls
import QtTest

// Geometry of the horizontal slider below: 232 wide with padding 4, so 224
// available; 24-pixel handles, whose centres run from x 16 to 216 (200
// pixels of track); with the range 0 to 10 one unit is 20 pixels, and the
// pointer moves by whole pixels.
TestCase {
    id: testCase
    name: "RangeSlider"
    width: 400
    height: 300
    visible: true
    when: windowShown

    readonly property real unit: 20

    Component {
        id: horizontalSlider
        RangeSlider {
            width: 232
            from: 0
            to: 10
        }
    }

    Component {
        id: verticalSlider
        RangeSlider {
            height: 232
            from: 0
            to: 10
            orientation: Qt.Vertical
        }
    }

    function makeSlider(component, values) {
        const slider = createTemporaryObject(component, testCase, values || {})
        verify(slider)
        return slider
    }

    // The centre of a handle in slider coordinates.
    function centre(handle) {
        return Qt.point(handle.handle.x + handle.handle.width / 2, handle.handle.y + handle.handle.height / 2)
    }

    function drag(slider, from, dx, dy) {
        mousePress(slider, from.x, from.y)
        mouseMove(slider, from.x + dx / 2, from.y + dy / 2)
        mouseMove(slider, from.x + dx, from.y + dy)
        mouseRelease(slider, from.x + dx, from.y + dy)
    }

    function test_isTheStyledSliderWithItsNativeEnumeration() {
        const slider = makeSlider(horizontalSlider)
        compare(slider.slidebuttonWidth, 24)
        verify(slider.gutter !== null)
        compare(slider.padding, 4)
        compare(RangeSlider.NoSnap, 0)
        compare(RangeSlider.SnapAlways, 1)
        compare(RangeSlider.SnapOnRelease, 2)
        slider.snapMode = RangeSlider.SnapAlways
        compare(slider.snapMode, 1)
    }

    function test_overlappingHandles_data() {
        return [
            { tag: "both at the start: the second opens the pair", orientation: Qt.Horizontal, first: 0, second: 0,
              firstPressed: false },
            { tag: "both at the end: the first", orientation: Qt.Horizontal, first: 10, second: 10,
              firstPressed: true },
            { tag: "mid-range tie, horizontal: the second", orientation: Qt.Horizontal, first: 5, second: 5,
              firstPressed: false },
            { tag: "mid-range tie, vertical: the first", orientation: Qt.Vertical, first: 5, second: 5,
              firstPressed: true },
        ]
    }

    function test_overlappingHandles(data) {
        const slider = makeSlider(data.orientation === Qt.Horizontal ? horizontalSlider : verticalSlider)
        slider.setValues(data.first, data.second)
        // Exactly midway between the outer edges of the two handle items.
        const a = slider.first.handle, b = slider.second.handle
        const point = data.orientation === Qt.Horizontal
                      ? Qt.point((a.x + b.x + b.width) / 2, a.y + a.height / 2)
                      : Qt.point(a.x + a.width / 2, (a.y + a.height + b.y) / 2)
        mousePress(slider, point.x, point.y)
        compare(slider.first.pressed, data.firstPressed)
        compare(slider.second.pressed, !data.firstPressed)
        compare(slider.gutterPressed, false)
        compare((data.firstPressed ? a : b).z, 2)
        compare((data.firstPressed ? b : a).z, 1)
        mouseRelease(slider, point.x, point.y)
        compare(slider.first.pressed, false)
        compare(slider.second.pressed, false)
    }

    function test_aPressOnNothingMovesNothing() {
        const slider = makeSlider(horizontalSlider)
        slider.setValues(2, 5)
        drag(slider, Qt.point(200, 16), -150, 0)
        compare(slider.first.value, 2)
        compare(slider.second.value, 5)
    }

    function test_drags_data() {
        return [
            { tag: "first handle", first: 2, second: 5, which: "first", units: 1.5, expectFirst: 3.5, expectSecond: 5 },
            { tag: "first handle stops at the second", first: 2, second: 5, which: "first", units: 6,
              expectFirst: 5, expectSecond: 5 },
            { tag: "second handle stops at the first", first: 2, second: 5, which: "second", units: -6,
              expectFirst: 2, expectSecond: 2 },
            { tag: "second handle stays in the range", first: 2, second: 5, which: "second", units: 8,
              expectFirst: 2, expectSecond: 10 },
            { tag: "reversed range: rightwards lowers", from: 10, to: 0, first: 8, second: 2, which: "first",
              units: 1, expectFirst: 7, expectSecond: 2 },
            { tag: "reversed range: kept within 0 to 10", from: 10, to: 0, first: 8, second: 2, which: "second",
              units: 6, expectFirst: 8, expectSecond: 0 },
        ]
    }

    function test_drags(data) {
        const slider = makeSlider(horizontalSlider, { from: data.from === undefined ? 0 : data.from,
                                                     to: data.to === undefined ? 10 : data.to })
        slider.setValues(data.first, data.second)
        const handle = slider[data.which]
        const moved = createTemporaryObject(signalSpy, testCase, { target: handle, signalName: "moved" })
        drag(slider, centre(handle), data.units * unit, 0)
        compare(slider.first.value.toFixed(6), data.expectFirst.toFixed(6))
        compare(slider.second.value.toFixed(6), data.expectSecond.toFixed(6))
        verify(moved.count > 0)
    }

    function test_snapping_data() {
        return [
            { tag: "step 0 snaps to tenths, halves away from zero", from: 0, to: 10, first: 2, step: 0, units: 1.25,
              expect: 3.3 },
            { tag: "multiples of the step, not of from", from: 0.05, to: 10.05, first: 2.05, step: 0.1, units: 1.25,
              expect: 3.3 },
            { tag: "step 0.5", from: 0, to: 10, first: 2, step: 0.5, units: 1.3, expect: 3.5 },
        ]
    }

    function test_snapping(data) {
        const slider = makeSlider(horizontalSlider, { from: data.from, to: data.to, stepSize: data.step,
                                                     snapMode: RangeSlider.SnapAlways })
        slider.setValues(data.first, 9)
        drag(slider, centre(slider.first), data.units * unit, 0)
        compare(slider.first.value.toFixed(6), data.expect.toFixed(6))
    }

    function test_gutterDragKeepsTheDistance() {
        const slider = makeSlider(horizontalSlider)
        slider.setValues(2, 5)
        const moves = createTemporaryObject(signalSpy, testCase, { target: slider, signalName: "gutterMoved" })
        const start = Qt.point((centre(slider.first).x + centre(slider.second).x) / 2, 16)
        mousePress(slider, start.x, start.y)
        verify(slider.gutterPressed)
        mouseMove(slider, start.x + 7 * unit, start.y)
        compare(slider.first.value.toFixed(6), "7.000000")
        compare(slider.second.value, 10)
        compare(moves.signalArguments[moves.count - 1][0].toFixed(6), "7.000000")
        compare(moves.signalArguments[moves.count - 1][1], 10)
        // Back at the press point the pair is where it started.
        mouseMove(slider, start.x, start.y)
        compare(slider.first.value, 2)
        compare(slider.second.value, 5)
        mouseRelease(slider, start.x, start.y)
        verify(!slider.gutterPressed)
    }

    function test_noTrackNoMove() {
        // 32 wide: the available 24 pixels hold the handles and no track.
        const slider = makeSlider(horizontalSlider, { width: 32 })
        slider.setValues(3, 6)
        const point = centre(slider.second)
        drag(slider, point, 5, 0)
        compare(slider.first.value, 3)
        compare(slider.second.value, 6)
    }

    function test_hover() {
        const slider = makeSlider(horizontalSlider)
        slider.setValues(2, 8)
        const gutterPoint = Qt.point((centre(slider.first).x + centre(slider.second).x) / 2, 16)
        mouseMove(slider, gutterPoint.x, gutterPoint.y)
        verify(slider.hovered)
        verify(slider.gutterHovered)
        compare(slider.gutter.color, Qt.color("white"))
        mouseMove(slider, centre(slider.first).x, 16)
        verify(slider.first.hovered)
        verify(!slider.gutterHovered)
        compare(slider.first.handle.z, 2)
        compare(slider.first.handle.color, Qt.color("#F6F6F5"))
        mouseMove(testCase, 390, 290)
        verify(!slider.hovered)
        verify(!slider.first.hovered)
    }

    function test_gutterSpansTheHandleCentres() {
        const slider = makeSlider(horizontalSlider)
        slider.setValues(2, 7)
        compare(slider.gutter.x, centre(slider.first).x)
        compare(slider.gutter.x + slider.gutter.width, centre(slider.second).x)
        compare(slider.gutter.color, Qt.lighter("#48484F", 1.8))
    }

    function test_valuesAndPositions() {
        const slider = makeSlider(horizontalSlider)
        slider.setValues(5, 2) // the order is not enforced
        compare(slider.first.value, 5)
        compare(slider.second.value, 2)
        slider.setValues(-3, 20)
        compare(slider.first.value, 0)
        compare(slider.second.value, 10)
        slider.first.value = 14 // any value is taken
        compare(slider.first.position, 1)
        slider.first.value = -1
        compare(slider.first.position, 0)
        slider.second.increase()
        compare(slider.second.value, 10)
        slider.second.decrease()
        compare(slider.second.value.toFixed(6), "9.900000")
        slider.from = 3
        slider.to = 3
        slider.first.value = 3
        compare(slider.first.position, 0)
    }

    function test_paddings() {
        // A fixed height, so that the paddings do not change the size.
        const slider = makeSlider(horizontalSlider, { height: 40 })
        slider.leftPadding = 4
        slider.rightPadding = 4
        slider.topPadding = 0
        slider.bottomPadding = 0
        compare(slider.padding, 2)
        const spies = ["paddingChanged", "leftPaddingChanged", "rightPaddingChanged", "topPaddingChanged",
                       "bottomPaddingChanged", "availableWidthChanged", "availableHeightChanged"].map(
                           name => createTemporaryObject(signalSpy, testCase, { target: slider, signalName: name }))
        slider.padding = 4
        for (const spy of spies)
            compare(spy.count, 1, spy.signalName)
        compare(slider.availableWidth, 224)
    }

    function test_replacedHandleItemIsHiddenAndDetached() {
        const slider = makeSlider(horizontalSlider)
        const old = slider.first.handle
        slider.first.handle = replacement.createObject(testCase)
        verify(!old.visible)
        compare(old.parent, null)
        compare(slider.first.handle.parent, slider)
        old.destroy()
    }

    Component {
        id: replacement
        Rectangle { width: 10; height: 10 }
    }

    Component {
        id: signalSpy
        SignalSpy { }
    }
}
