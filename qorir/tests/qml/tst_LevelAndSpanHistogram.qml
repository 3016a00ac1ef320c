// The level-and-span histogram without its strip's isotherms: drags of the
// zones and the band, the axis that only grows during a drag, the wheel,
// the double-click, hover, the label row, hostile lists and sizes, and
// every change signal on the interface thread.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 700
    height: 200

    StandInDocument {
        id: doc
    }

    Component {
        id: histogramComponent
        LevelAndSpanHistogram {
            width: 600
            height: 72
            property int manualSignals: 0
            property int fromImageSignals: 0
            property var modeAtManualSignal: []
            onLevelAndSpanSetToManual: {
                manualSignals += 1
                modeAtManualSignal.push(document ? document.imageEnhancement.levelAndSpan : -1)
            }
            onLevelAndSpanSetToFromImage: fromImageSignals += 1
        }
    }

    Component {
        id: probeComponent
        ThreadProbe {}
    }

    TestCase {
        id: test
        name: "LevelAndSpanHistogram"
        when: windowShown

        property var probe: null
        property var histogram: null
        readonly property var ie: doc.imageEnhancement

        function init() {
            doc.usePalette("Grayscale")
            ie.setSyntheticHistogram(20, 80, 2)
            ie.levelAndSpan = 0
            ie.report(30, 60)
            ie.clearWrites()
            doc.segmentation.enabled = false
            histogram = createTemporaryObject(histogramComponent, root, {document: doc})
            verify(histogram)
            probe = createTemporaryObject(probeComponent, test, {target: histogram})
            // Laid out at the first frame.
            tryVerify(function () { return state().band.width > 0 })
        }

        function cleanup() {
            mouseMove(root, root.width - 1, root.height - 1)
            compare(probe.offThreadSignals, 0, "every change signal on the interface thread")
        }

        // Lets a frame or two pass (waitForRendering misses a frame the
        // threaded loop renders before it listens).
        function settle() {
            wait(50)
        }

        function state() {
            return ViewInspector.histogramState(histogram)
        }

        // The item x of a value on the axis of the last layout.
        function xOf(value) {
            var s = state()
            return histogram.width * (value - s.axisLow) / (s.axisHigh - s.axisLow)
        }

        // The value offset a pointer travel of dx gives.
        function offsetOf(dx) {
            var s = state()
            return (s.axisHigh - s.axisLow) / (histogram.width - 2) * dx
        }

        function writtenValue(entry) {
            return Number(entry.split(" ")[1])
        }

        function test_axisCoversHistogramAndWindowWithAMargin() {
            // Histogram 20..80, window 30..60: a tenth of 60 on each side.
            fuzzyCompare(state().axisLow, 14, 1e-9)
            fuzzyCompare(state().axisHigh, 86, 1e-9)
            ie.report(0, 100)
            tryVerify(function () { return state().axisLow === -10 })
            fuzzyCompare(state().axisHigh, 110, 1e-9)
            var band = state().band
            fuzzyCompare(band.x, xOf(0), 1e-6)
            fuzzyCompare(band.x + band.width, xOf(100), 1e-6)
            fuzzyCompare(state().leftZone.width, 32, 1e-9)
            fuzzyCompare(state().rightZone.x, band.x + band.width, 1e-9)
        }

        function test_leftZoneDragStopsAtTheMaximumOfThePress() {
            var s = state()
            var y = s.band.y + s.band.height / 2
            var x = s.leftZone.x + 16
            mousePress(histogram, x, y)
            compare(state().pressKind, 1)
            compare(state().pressPart, 2)
            mouseMove(histogram, x + 50, y, 0, Qt.LeftButton)
            mouseMove(histogram, x + 450, y, 0, Qt.LeftButton)
            mouseRelease(histogram, x + 450, y)
            compare(histogram.manualSignals, 1)
            compare(histogram.modeAtManualSignal, [0], "announced before the mode changes")
            compare(ie.writes[0], "mode 2")
            fuzzyCompare(writtenValue(ie.writes[1]), 30 + offsetOf(50), 1e-6)
            compare(ie.writes[2], "min 60", "past the band the minimum stops at the maximum")
            compare(ie.writes.length, 3)
            compare(state().pressKind, 0)
        }

        function test_rightZoneDragStopsAtTheMinimumOfThePress() {
            var s = state()
            var y = s.band.y + 2
            var x = s.rightZone.x + 16
            mousePress(histogram, x, y)
            mouseMove(histogram, x - 500, y, 0, Qt.LeftButton)
            mouseRelease(histogram, x - 500, y)
            compare(ie.writes, ["mode 2", "max 30"])
        }

        function test_bandDragMovesBothByTheSameOffset() {
            var s = state()
            var y = s.band.y + s.band.height / 2
            var x = s.band.x + s.band.width / 2
            mousePress(histogram, x, y)
            compare(state().pressPart, 3)
            mouseMove(histogram, x + 40, y, 0, Qt.LeftButton)
            mouseRelease(histogram, x + 40, y)
            var d = offsetOf(40)
            compare(ie.writes.length, 3)
            compare(ie.writes[0], "mode 2")
            verify(ie.writes[1].indexOf("max") === 0, "the maximum first")
            fuzzyCompare(writtenValue(ie.writes[1]), 60 + d, 1e-6)
            fuzzyCompare(writtenValue(ie.writes[2]), 30 + d, 1e-6)
        }

        function test_axisOnlyGrowsDuringADrag() {
            ie.report(0, 100)
            tryVerify(function () { return state().axisLow === -10 })
            var s = state()
            var y = s.band.y + 2
            var x = s.rightZone.x + 10
            mousePress(histogram, x, y)
            mouseMove(histogram, x - 400, y, 0, Qt.LeftButton)
            settle()
            // The window narrowed to about 20: without the press the axis
            // would shrink to the histogram's 80.
            verify(ie.levelAndSpanMax < 50)
            compare(state().axisLow, -10)
            compare(state().axisHigh, 110)
            mouseRelease(histogram, x - 400, y)
            tryVerify(function () { return state().axisHigh < 110 })
        }

        function test_wheelWidensTheWindowByATenthOfItsSpan() {
            ie.report(20, 40)
            ie.clearWrites()
            mouseWheel(histogram, 300, 10, 0, 120)
            compare(ie.writes, ["mode 2", "max 42", "min 18"])
            compare(histogram.manualSignals, 1)
            ie.clearWrites()
            mouseWheel(histogram, 300, 10, 0, -60)
            compare(ie.writes, ["max 40.8", "min 19.2"], "half a notch back, already manual")
            compare(histogram.manualSignals, 1)
        }

        function test_doubleClickReturnsToLevelAndSpanFromTheImage() {
            ie.levelAndSpan = 2
            ie.clearWrites()
            mouseDoubleClickSequence(histogram, 5, 5)
            compare(histogram.fromImageSignals, 1)
            compare(ie.writes, ["mode 0"])
            mouseDoubleClickSequence(histogram, 5, 5)
            compare(histogram.fromImageSignals, 1, "no signal when already from the image")
            compare(ie.writes, ["mode 0"])
        }

        function test_hoverAndContainsMouse() {
            verify(!histogram.containsMouse)
            var s = state()
            mouseMove(histogram, s.band.x + s.band.width / 2, s.band.y + 2)
            verify(histogram.containsMouse)
            compare(state().hoverKind, 1)
            compare(state().hoverPart, 3)
            mouseMove(histogram, s.leftZone.x + 2, s.band.y + 2)
            compare(state().hoverPart, 2)
            mouseMove(root, root.width - 1, root.height - 1)
            verify(!histogram.containsMouse)
            compare(state().hoverKind, 0)
            compare(state().hoverIndex, -1)
        }

        function test_withoutDocumentNothingHappens() {
            histogram.document = null
            mousePress(histogram, 300, 10)
            mouseRelease(histogram, 300, 10)
            mouseWheel(histogram, 300, 10, 0, 120)
            mouseDoubleClickSequence(histogram, 300, 10)
            compare(ie.writes, [])
            compare(histogram.manualSignals + histogram.fromImageSignals, 0)
            settle()
        }

        function test_labels() {
            var plain = state().labelCount
            verify(plain > 0)
            verify(plain <= 200)
            // The labels are painted into one picture across the label row.
            compare(state().labelPicture.width, Math.ceil(histogram.width))
            verify(state().labelPicture.height > 0)
            histogram.numberPrecision = 6
            tryVerify(function () { return state().labelCount < plain }, 2000, "wider labels, fewer of them")
            // Held to what a number can show.
            histogram.numberPrecision = 99
            settle()
            verify(state().labelCount >= 0)
            histogram.numberPrecision = -5
            settle()
            histogram.numberFormat = "e"
            compare(histogram.numberFormat, "e")
            histogram.numberFormat = ""
            compare(histogram.numberFormat, "f")
            histogram.width = 0
            tryVerify(function () { return state().labelCount === 0 })
            compare(state().labelPicture.width, 0)
            histogram.width = 600
            tryVerify(function () { return state().labelCount > 0 })
        }

        function test_hostileLists_data() {
            return [
                {tag: "lists shorter than 1024", values: [20, 40, 80], counts: [1, 2, 3], colors: [0, 1, 2]},
                {tag: "no counts", values: [20, 80], counts: [], colors: []},
                {tag: "a value that is no number", values: [NaN, 80], counts: [1], colors: [0]},
                {tag: "an infinite value", values: [20, Infinity], counts: [1], colors: [0]},
                {tag: "no values", values: [], counts: [1, 2], colors: [0, 1]},
            ]
        }

        function test_hostileLists(data) {
            ie.setHistogramLists(data.values, data.counts, data.colors)
            settle()
            var s = state()
            mousePress(histogram, s.band.x + 2, s.band.y + 2)
            mouseMove(histogram, s.band.x + 30, s.band.y + 2, 0, Qt.LeftButton)
            mouseRelease(histogram, s.band.x + 30, s.band.y + 2)
            for (var i = 0; i < ie.writes.length; ++i)
                verify(isFinite(writtenValue(ie.writes[i])), ie.writes[i])
        }

        function test_zeroSpanGetsAMargin() {
            ie.setSyntheticHistogram(50, 50, 1)
            ie.report(50, 50)
            tryVerify(function () { return Math.abs(state().axisLow - 45) < 1e-9 })
            fuzzyCompare(state().axisHigh, 55, 1e-9)
            ie.setSyntheticHistogram(0, 0, 1)
            ie.report(0, 0)
            tryVerify(function () { return Math.abs(state().axisLow + 1) < 1e-9 })
        }

        function test_twoPixelsWideDragsNothing() {
            ie.setSyntheticHistogram(0, 100, 1)
            ie.report(0, 100)
            histogram.width = 2
            settle()
            tryVerify(function () { return state().band.width > 0 })
            mousePress(histogram, 1, 2)
            mouseMove(histogram, 1, 3, 0, Qt.LeftButton)
            mouseRelease(histogram, 1, 3)
            for (var i = 0; i < ie.writes.length; ++i)
                verify(isFinite(writtenValue(ie.writes[i])), ie.writes[i])
            compare(ie.levelAndSpanMin, 0)
            compare(ie.levelAndSpanMax, 100)
        }

        function test_paletteAndShownColourBar() {
            doc.paletteIndex = -1
            settle()
            doc.paletteIndex = 100000
            settle()
            histogram.showColorBar = false
            settle()
            histogram.showColorBar = true
            settle()
            compare(probe.offThreadSignals, 0)
            verify(probe.framesRendered > 0)
            compare(probe.rendersOnOwnThread, ViewInspector.renderLoop() === "threaded")
        }
    }
}
