// The segmented palette view: the plain palette, entries wholly below or
// above the segmentation range in its colours, straddling entries kept,
// too few scale values, no document or palette, the strip stretched over
// the item, and every change signal on the interface thread.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 200
    height: 400

    StandInDocument {
        id: doc
    }

    Component {
        id: viewComponent
        SegmentedPaletteView {
            width: 30
            height: 300
        }
    }

    Component {
        id: probeComponent
        ThreadProbe {}
    }

    TestCase {
        id: test
        name: "SegmentedPaletteView"
        when: windowShown

        property var view: null
        property var probe: null
        property var colors: ({})
        readonly property var seg: doc.segmentation

        function init() {
            verify(doc.usePalette("Grayscale"))
            colors = ViewInspector.paletteColors("Grayscale")
            // Boundaries 20 + 60 i / 256: entry i covers 20 + 0.234375 i and on.
            doc.imageEnhancement.setSyntheticHistogram(20, 80, 1)
            seg.enabled = false
            seg.minValue = 0
            seg.maxValue = 0
            view = createTemporaryObject(viewComponent, root, {docModel: doc})
            verify(view)
            probe = createTemporaryObject(probeComponent, test, {target: view})
        }

        function cleanup() {
            compare(probe.offThreadSignals, 0, "every change signal on the interface thread")
        }

        // Entry i of the strip (row 255 - i).
        function entry(i) {
            return ViewInspector.pixel(ViewInspector.segmentedStrip(view), 0, 255 - i)
        }

        function same(a, b) {
            return Math.round(a.r * 255) === Math.round(b.r * 255) && Math.round(a.g * 255) === Math.round(b.g * 255)
                    && Math.round(a.b * 255) === Math.round(b.b * 255)
        }

        function test_plainPaletteWhileSegmentationIsOff() {
            for (var i = 0; i < 256; i += 15)
                verify(same(entry(i), colors.table[i]), "entry " + i)
            verify(same(entry(255), colors.table[255]))
        }

        function test_entriesOutsideTheRange() {
            // 40 lies inside entry 85 (39.921875 .. 40.15625); 60 inside entry 170.
            seg.minValue = 40
            seg.maxValue = 60
            seg.enabled = true
            verify(same(entry(84), colors.below), "wholly below")
            verify(same(entry(0), colors.below))
            verify(same(entry(85), colors.table[85]), "straddling the minimum keeps its colour")
            verify(same(entry(128), colors.table[128]))
            verify(same(entry(170), colors.table[170]), "straddling the maximum keeps its colour")
            verify(same(entry(171), colors.above), "wholly above")
            verify(same(entry(255), colors.above))
        }

        function test_minimumAboveEveryBoundary() {
            seg.minValue = 1000
            seg.maxValue = 2000
            seg.enabled = true
            for (var i = 0; i < 256; i += 17)
                verify(same(entry(i), colors.below), "entry " + i)
        }

        function test_tooFewScaleValuesShowThePlainPalette() {
            seg.minValue = 1000
            seg.maxValue = 2000
            seg.enabled = true
            verify(same(entry(10), colors.below))
            // 256 boundaries are one too few for 256 entries.
            var boundaries = []
            for (var i = 0; i < 256; ++i)
                boundaries.push(20 + i)
            doc.imageEnhancement.setScaleValues(boundaries)
            verify(same(entry(10), colors.table[10]))
            doc.imageEnhancement.setScaleValues([])
            verify(same(entry(200), colors.table[200]), "before the first frame delivers a scale")
        }

        function test_blackWithoutDocumentOrPalette() {
            doc.paletteIndex = -1
            verify(same(entry(0), Qt.rgba(0, 0, 0, 1)))
            verify(same(entry(200), Qt.rgba(0, 0, 0, 1)))
            verify(doc.usePalette("Grayscale"))
            verify(same(entry(255), colors.table[255]))
            view.docModel = null
            verify(same(entry(255), Qt.rgba(0, 0, 0, 1)))
        }

        function test_stretchedOverTheItem() {
            var shot = grabImage(view)
            compare(shot.width, 30)
            compare(shot.height, 300)
            var top = colors.table[255]
            var bottom = colors.table[0]
            compare(shot.red(15, 0), Math.round(top.r * 255))
            compare(shot.red(0, 299), Math.round(bottom.r * 255))
            compare(shot.red(29, 299), Math.round(bottom.r * 255))
            seg.minValue = 1000
            seg.maxValue = 2000
            seg.enabled = true
            shot = grabImage(view)
            compare(shot.red(15, 150), Math.round(colors.below.r * 255))
            compare(shot.green(15, 150), Math.round(colors.below.g * 255))
            compare(shot.blue(15, 150), Math.round(colors.below.b * 255))
        }
    }
}
