// The isotherm and segmentation strip on the histogram's colour bar: rows of
// overlapping isotherms, the expansion and its animation under a clock the
// test moves, collapsing after the pointer leaves, reversing halfway, wheel
// and thumb scrolling, drags of isotherm handles and bands and of the
// segmentation range, ROIs leaving the list, and every change signal on the
// interface thread.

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
            property int scrollSignals: 0
            onCanScrollIsothermsChanged: scrollSignals += 1
        }
    }

    Component {
        id: probeComponent
        ThreadProbe {}
    }

    Component {
        id: clockComponent
        FakeClock {}
    }

    TestCase {
        id: test
        name: "IsothermStrip"
        when: windowShown

        property var histogram: null
        property var probe: null
        property var clock: null
        readonly property var rois: doc.rois

        readonly property int collapsed: 0
        readonly property int expanded: 1
        readonly property int expanding: 2
        readonly property int collapsing: 3

        function init() {
            doc.usePalette("Grayscale")
            doc.imageEnhancement.setSyntheticHistogram(20, 80, 2)
            doc.imageEnhancement.levelAndSpan = 0
            doc.imageEnhancement.report(30, 60)
            doc.segmentation.enabled = false
            rois.clear()
            rois.activeRoi = null
            histogram = createTemporaryObject(histogramComponent, root, {document: doc})
            verify(histogram)
            probe = createTemporaryObject(probeComponent, test, {target: histogram})
            clock = createTemporaryObject(clockComponent, test, {target: histogram})
            tryVerify(function () { return state().band.width > 0 })
        }

        function cleanup() {
            mouseMove(root, root.width - 1, root.height - 1)
            compare(probe.offThreadSignals, 0, "every change signal on the interface thread")
        }

        function state() {
            return ViewInspector.histogramState(histogram)
        }

        function settle() {
            wait(50)
        }

        function xOf(value) {
            var s = state()
            return histogram.width * (value - s.axisLow) / (s.axisHigh - s.axisLow)
        }

        function offsetOf(dx) {
            var s = state()
            return (s.axisHigh - s.axisLow) / (histogram.width - 2) * dx
        }

        // The middle of the isotherm strip and of the segmentation strip.
        function isothermY() {
            return state().isotherms[0].collapsedBand.y + 6
        }

        function segmentationY() {
            var band = state().segmentationBand
            return band.y + band.height / 2
        }

        function rows() {
            return state().isotherms.map(function (e) { return e.row })
        }

        function addIsotherms(list) {
            var added = []
            for (var i = 0; i < list.length; ++i)
                added.push(rois.addIsotherm(list[i][0], list[i][1], list[i][2],
                                            list[i].length > 3 ? list[i][3] : Qt.hsla(i / 6, 0.8, 0.5, 1)))
            tryVerify(function () { return state().isotherms.length === list.length })
            // Each band laid out at its own bounds: the bounds reach the view
            // in later polishes than the entry, later still on a busy machine.
            tryVerify(function () {
                var entries = state().isotherms
                for (var k = 0; k < list.length; ++k) {
                    if (!isFinite(list[k][1]) || !isFinite(list[k][2]))
                        continue // never laid out
                    var band = null
                    for (var e = 0; e < entries.length; ++e) {
                        if (entries[e].roi === added[k])
                            band = entries[e].collapsedBand
                    }
                    if (band === null || band.width <= 0)
                        return false
                    var type = list[k][0]
                    if (type !== 1 && Math.abs(band.x - xOf(list[k][1])) > 1.5)
                        return false
                    if (type !== 0 && Math.abs(band.x + band.width - xOf(list[k][2])) > 1.5)
                        return false
                }
                return true
            })
            settle()
            return added
        }

        // Rows shown at once, without the test's clock.
        function expandFully() {
            histogram.keepExpanded = true
            tryVerify(function () { return state().animationTimerActive })
            settle()
            clock.advance(300)
            tryVerify(function () { return state().expansion === expanded })
        }

        function test_noIsotherms() {
            rois.addRoi(0)
            rois.addRoi(5)
            settle()
            compare(state().isotherms.length, 0, "only isotherm ROIs")
            compare(state().rowCount, 0)
            verify(!histogram.canScrollIsotherms)
        }

        function test_rows_data() {
            return [
                {tag: "three overlapping", iso: [[2, 30, 50], [2, 35, 55], [2, 40, 60]], rows: [0, 1, 2], count: 3, scroll: true},
                {tag: "two overlapping, one apart", iso: [[2, 30, 40], [2, 35, 45], [2, 60, 70]], rows: [0, 1, 0], count: 2, scroll: false},
                {tag: "apart", iso: [[2, 20, 30], [2, 40, 50], [2, 60, 70]], rows: [0, 0, 0], count: 1, scroll: false},
                {tag: "above minimum and below maximum apart", iso: [[0, 50, 0], [1, 0, 40]], rows: [0, 0], count: 1, scroll: false},
                {tag: "inside an inverted interval's band", iso: [[3, 40, 50], [2, 42, 48]], rows: [0, 1], count: 2, scroll: false},
                {tag: "beside an inverted interval's extension", iso: [[3, 40, 50], [2, 60, 70]], rows: [0, 1], count: 2, scroll: false},
                {tag: "limits that are no numbers", iso: [[2, NaN, 50], [2, 30, Infinity], [2, 30, 50]], rows: [0, 0, 0], count: 1, scroll: false},
            ]
        }

        function test_rows(data) {
            addIsotherms(data.iso)
            // The rows are laid out at the next polish, which a loaded
            // machine may hold back beyond the settling time.
            tryVerify(function () { return String(rows()) === String(data.rows) && state().rowCount === data.count },
                      5000, "rows " + String(rows()) + ", " + state().rowCount + " of them")
            compare(histogram.canScrollIsotherms, data.scroll)
            compare(histogram.scrollSignals, data.scroll ? 1 : 0)
            var shown = state().isotherms.map(function (e) { return e.shown })
            for (var i = 0; i < data.iso.length; ++i)
                compare(shown[i], isFinite(data.iso[i][1]) && isFinite(data.iso[i][2]), "shown " + i)
        }

        function test_pressWhereIsothermsOverlapOnlyStartsTheExpansion() {
            var added = addIsotherms([[2, 30, 50], [2, 35, 55], [2, 40, 60]])
            mousePress(histogram, xOf(45), isothermY())
            compare(state().expansion, expanding)
            compare(state().pressKind, 0)
            compare(rois.activeRoi, null)
            mouseMove(histogram, xOf(45) + 40, isothermY(), 0, Qt.LeftButton)
            mouseRelease(histogram, xOf(45) + 40, isothermY())
            for (var i = 0; i < added.length; ++i)
                compare(added[i].writes, [], "nothing dragged")
        }

        function test_expandOnHoverAndCollapseAfterLeaving() {
            addIsotherms([[2, 30, 50], [2, 35, 55], [2, 40, 60]])
            var before = state().isotherms[2].collapsedBand.y
            mouseMove(histogram, xOf(45), isothermY())
            compare(state().expansion, expanding)
            settle()
            clock.advance(150)
            // Halfway, eased: row 2 has risen 12 of its 24 pixels.
            tryVerify(function () { return Math.abs(state().isotherms[2].band.y - (before - 12)) < 1e-6 })
            clock.advance(150)
            tryVerify(function () { return state().expansion === expanded })
            compare(state().isotherms[2].band.y, before - 24)
            compare(state().isotherms[1].band.y, before - 12)
            compare(state().isotherms[0].band.y, before)
            // A second after the pointer leaves, the rows collapse over 300 ms.
            mouseMove(root, root.width - 1, root.height - 1)
            verify(state().collapseTimerActive)
            tryVerify(function () { return state().expansion === collapsing }, 3000)
            settle()
            clock.advance(300)
            tryVerify(function () { return state().expansion === collapsed })
            compare(state().isotherms[2].band.y, before)
            compare(state().scrollPosition, 0)
        }

        function test_reversingHalfwayCollapsesFromThere() {
            addIsotherms([[2, 30, 50], [2, 35, 55], [2, 40, 60]])
            var before = state().isotherms[2].collapsedBand.y
            histogram.keepExpanded = true
            compare(state().expansion, expanding)
            settle()
            clock.advance(150)
            tryVerify(function () { return Math.abs(state().isotherms[2].band.y - (before - 12)) < 1e-6 })
            histogram.keepExpanded = false
            compare(state().expansion, collapsing)
            settle()
            fuzzyCompare(state().isotherms[2].band.y, before - 12, 1e-6)
            clock.advance(75)
            tryVerify(function () { return state().isotherms[2].band.y > before - 12 + 1e-6 })
            clock.advance(75)
            tryVerify(function () { return state().expansion === collapsed })
            compare(state().isotherms[2].band.y, before)
        }

        function test_twoOverlappingRowsDoNotScroll() {
            addIsotherms([[2, 30, 50], [2, 35, 55]])
            expandFully()
            mouseWheel(histogram, xOf(40), 10, 0, 120)
            settle()
            compare(state().scrollPosition, 0)
            compare(state().scrollThumb.height, 0)
        }

        function test_scrollingByWheelAndThumb() {
            addIsotherms([[2, 30, 50], [2, 32, 52], [2, 34, 54], [2, 36, 56], [2, 38, 58]])
            compare(state().rowCount, 5)
            doc.segmentation.minValue = 25
            doc.segmentation.maxValue = 70
            doc.segmentation.enabled = true
            expandFully()
            verify(state().scrollThumb.height > 0)
            // Segmentation ends are hit only while the rows are not scrolled.
            var lowHandleX = xOf(25) - 4
            mouseWheel(histogram, xOf(40), 10, 0, 120)
            tryVerify(function () { return state().scrollPosition === 1 })
            mousePress(histogram, lowHandleX, segmentationY())
            verify(state().pressKind !== 2)
            mouseRelease(histogram, lowHandleX, segmentationY())
            mouseWheel(histogram, xOf(40), 10, 0, 240)
            tryVerify(function () { return state().scrollPosition === 3 }, 1000, "held to rows - 2")
            mouseWheel(histogram, xOf(40), 10, 0, -360)
            tryVerify(function () { return state().scrollPosition === 0 })
            settle()
            mousePress(histogram, lowHandleX, segmentationY())
            compare(state().pressKind, 2)
            mouseRelease(histogram, lowHandleX, segmentationY())

            // Dragging the thumb up scrolls towards the higher rows.
            settle()
            var thumb = state().scrollThumb
            var x = thumb.x + thumb.width / 2
            var y = thumb.y + thumb.height / 2
            mousePress(histogram, x, y)
            compare(state().pressKind, 4)
            mouseMove(histogram, x, y - 1, 0, Qt.LeftButton)
            mouseMove(histogram, x, y - 100, 0, Qt.LeftButton)
            tryVerify(function () { return state().scrollPosition === 3 })
            mouseMove(histogram, x, y + 100, 0, Qt.LeftButton)
            tryVerify(function () { return state().scrollPosition === 0 })
            mouseRelease(histogram, x, y + 100)
        }

        function test_aboveMinimumAndBelowMaximumHandlesHaveNoFarLimit() {
            var above = addIsotherms([[0, 40, 0, "red"]])[0]
            var x = xOf(40) + 4
            mousePress(histogram, x, isothermY())
            compare(state().pressKind, 3)
            compare(state().pressPart, 2)
            compare(rois.activeRoi, above)
            mouseMove(histogram, x + 400, isothermY(), 0, Qt.LeftButton)
            var d = offsetOf(400)
            mouseRelease(histogram, x + 400, isothermY())
            compare(above.writes.length, 1)
            fuzzyCompare(Number(above.writes[0].split(" ")[1]), 40 + d, 1e-6)
            verify(40 + d > 80)

            rois.clear()
            var below = addIsotherms([[1, 0, 60, "blue"]])[0]
            x = xOf(60) - 4
            mousePress(histogram, x, isothermY())
            compare(state().pressPart, 4)
            mouseMove(histogram, x - 500, isothermY(), 0, Qt.LeftButton)
            d = offsetOf(-500)
            mouseRelease(histogram, x - 500, isothermY())
            fuzzyCompare(Number(below.writes[0].split(" ")[1]), 60 + d, 1e-6)
            verify(60 + d < 0)
        }

        function test_intervalHandlesStopAtTheOtherEnd() {
            var roi = addIsotherms([[2, 30, 50, "green"]])[0]
            var x = xOf(30) + 4
            mousePress(histogram, x, isothermY())
            compare(state().pressPart, 2)
            mouseMove(histogram, x + 500, isothermY(), 0, Qt.LeftButton)
            mouseRelease(histogram, x + 500, isothermY())
            compare(roi.writes, ["min 50"])
        }

        function test_bandDragSetsBothBoundsAtOnce() {
            var roi = addIsotherms([[2, 30, 50, "green"]])[0]
            mousePress(histogram, xOf(40), isothermY())
            compare(state().pressPart, 3)
            mouseMove(histogram, xOf(40) + 60, isothermY(), 0, Qt.LeftButton)
            var d = offsetOf(60)
            mouseRelease(histogram, xOf(40) + 60, isothermY())
            compare(roi.writes.length, 1)
            var parts = roi.writes[0].split(" ")
            compare(parts[0], "range")
            fuzzyCompare(Number(parts[1]), 30 + d, 1e-6)
            fuzzyCompare(Number(parts[2]), 50 + d, 1e-6)
        }

        function test_extensionPressMakesTheRoiActiveWithoutDrag() {
            var roi = addIsotherms([[3, 40, 50, "orange"]])[0]
            mousePress(histogram, xOf(25), isothermY())
            compare(state().pressKind, 0)
            compare(rois.activeRoi, roi)
            mouseMove(histogram, xOf(25) + 50, isothermY(), 0, Qt.LeftButton)
            mouseRelease(histogram, xOf(25) + 50, isothermY())
            compare(roi.writes, [])
            // Hovering the extension names its part.
            mouseMove(histogram, xOf(70), isothermY())
            compare(state().hoverKind, 3)
            compare(state().hoverPart, 5)
        }

        function test_segmentationDrags() {
            doc.segmentation.minValue = 25
            doc.segmentation.maxValue = 70
            doc.segmentation.enabled = true
            tryVerify(function () { return state().segmentationBand.width > 0 })
            var x = xOf(25) - 4
            mousePress(histogram, x, segmentationY())
            compare(state().pressKind, 2)
            compare(state().pressPart, 2)
            mouseMove(histogram, x + 30, segmentationY(), 0, Qt.LeftButton)
            fuzzyCompare(doc.segmentation.minValue, 25 + offsetOf(30), 1e-6)
            mouseMove(histogram, x + 1000, segmentationY(), 0, Qt.LeftButton)
            compare(doc.segmentation.minValue, 70, "stops at the maximum")
            mouseRelease(histogram, x + 1000, segmentationY())

            doc.segmentation.minValue = 25
            settle()
            var middle = xOf(47)
            mousePress(histogram, middle, segmentationY())
            compare(state().pressPart, 3)
            mouseMove(histogram, middle - 20, segmentationY(), 0, Qt.LeftButton)
            var d = offsetOf(-20)
            fuzzyCompare(doc.segmentation.minValue, 25 + d, 1e-6)
            fuzzyCompare(doc.segmentation.maxValue, 70 + d, 1e-6)
            mouseRelease(histogram, middle - 20, segmentationY())
        }

        function test_roisLeavingTheList() {
            addIsotherms([[2, 30, 50], [2, 60, 70]])
            mouseMove(histogram, xOf(30) + 4, isothermY())
            compare(state().hoverKind, 3)
            compare(state().hoverIndex, 0)
            rois.removeAt(0)
            compare(state().isotherms.length, 1)
            compare(state().hoverKind, 0)
            compare(state().hoverIndex, -1)
            settle()
            rois.clear()
            compare(state().isotherms.length, 0)
            settle()
            compare(state().rowCount, 0)
        }

        function test_hidingTheColourBarCollapsesAndStopsTheStrip() {
            addIsotherms([[2, 30, 50], [2, 35, 55], [2, 40, 60]])
            expandFully()
            histogram.showColorBar = false
            compare(state().expansion, collapsed)
            settle()
            mousePress(histogram, xOf(40), isothermY())
            verify(state().pressKind !== 3)
            mouseRelease(histogram, xOf(40), isothermY())
            histogram.showColorBar = true
            settle()
            compare(state().rowCount, 3)
        }
    }
}
