import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorcamui

// The small controls of the recorder browser and the batch extract dialog,
// each alone: the sortable column header (arrow table, colours, sizes,
// clicks), the entry progress bar (fill and sweep) and the entry state icon.
Item {
    id: root
    width: 600
    height: 300

    Component {
        id: headerComponent
        HeaderSortButton {
            width: 300
        }
    }
    Component {
        id: barComponent
        BatchExtractEntryProgressBar {
            width: 200
            height: 6
        }
    }
    Component {
        id: iconComponent
        BatchExtractProgressItemIcon {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "BatchExtractControls"
        when: windowShown

        function colour(item) {
            return item.color
        }

        function arrowOf(header) {
            return findChild(header, "sortArrow")
        }

        // ---- The sortable column header -----------------------------------
        function test_arrowTable_data() {
            return [
                { tag: "other column", sorting: false, ascending: true, hover: false, arrow: false, glyph: "\uf106" },
                { tag: "other column hovered, descending flag ignored", sorting: false, ascending: false,
                    hover: true, arrow: true, glyph: "\uf106" },
                { tag: "sort column ascending", sorting: true, ascending: true, hover: false, arrow: true,
                    glyph: "\uf106" },
                { tag: "sort column descending", sorting: true, ascending: false, hover: false, arrow: true,
                    glyph: "\uf107" },
                { tag: "sort column descending hovered", sorting: true, ascending: false, hover: true, arrow: true,
                    glyph: "\uf107" }
            ]
        }

        function test_arrowTable(data) {
            const header = createTemporaryObject(headerComponent, root, { text: "Size",
                                                     sortingByThisHeader: data.sorting,
                                                     sortDirectionIsAscending: data.ascending })
            mouseMove(root, root.width - 1, root.height - 1)
            if (data.hover)
                mouseMove(header, 50, header.height / 2)
            tryCompare(header, "hovered", data.hover)
            const arrow = arrowOf(header)
            compare(arrow.visible, data.arrow)
            compare(arrow.text, data.glyph)
            compare(findChild(header, "headerName").font.underline, data.hover)
            verify(Qt.colorEqual(header.background.color, data.hover ? "#2F2F37" : "transparent"))
            verify(Qt.colorEqual(findChild(header, "sortArrowBackground").color, data.hover ? "#48484F" : "transparent"))
        }

        // Pressed: both grounds darkened as QColor darkens by 200; leaving
        // the button clears them.
        function test_pressedColours() {
            const header = createTemporaryObject(headerComponent, root, { text: "Name", sortingByThisHeader: true })
            mouseMove(header, 40, header.height / 2)
            mousePress(header, 40, header.height / 2)
            verify(Qt.colorEqual(header.background.color, Qt.darker("#2F2F37", 2.0)))
            verify(Qt.colorEqual(findChild(header, "sortArrowBackground").color, Qt.darker("#48484F", 2.0)))
            mouseRelease(header, 40, header.height / 2)
            mouseMove(root, root.width - 1, root.height - 1)
            tryCompare(header, "hovered", false)
            verify(Qt.colorEqual(header.background.color, "transparent"))
            verify(arrowOf(header).visible, "the sort column keeps its arrow")
        }

        function test_sizesAndPlaces() {
            const plain = createTemporaryObject(headerComponent, root, { text: "Name", sortingByThisHeader: true })
            compare(findChild(plain, "headerName").font.pixelSize, 13)
            compare(arrowOf(plain).font.pixelSize, 19)
            const larger = createTemporaryObject(headerComponent, root, { text: "Name", sortingByThisHeader: true })
            larger.font.pixelSize = 16
            compare(arrowOf(larger).font.pixelSize, 22)
            // An empty name keeps its left padding: the arrow starts at 16.
            const empty = createTemporaryObject(headerComponent, root, { text: "", sortingByThisHeader: true })
            waitForRendering(empty)
            compare(arrowOf(empty).mapToItem(empty, 0, 0).x, 16)
            // A wide button keeps name and arrow at its left edge.
            const wide = createTemporaryObject(headerComponent, root, { text: "Date", sortingByThisHeader: true,
                                                   width: 590 })
            waitForRendering(wide)
            compare(findChild(wide, "headerName").mapToItem(wide, 0, 0).x, 0)
            verify(arrowOf(wide).mapToItem(wide, 0, 0).x < 100)
            compare(plain.height, 32)
        }

        function test_clickReportsOnly() {
            const header = createTemporaryObject(headerComponent, root, { text: "Date" })
            const clicks = createTemporaryObject(spyComponent, testCase, { target: header, signalName: "clicked" })
            mouseClick(header)
            compare(clicks.count, 1)
            verify(!header.sortingByThisHeader)
        }

        // ---- The entry progress bar -----------------------------------------
        function test_fillFromTheLeft() {
            const bar = createTemporaryObject(barComponent, root, { value: 0.5 })
            const fill = findChild(bar, "progressFill")
            compare(fill.x, 0)
            compare(fill.width, 100)
            compare(fill.radius, 4)
            bar.value = 0
            compare(fill.width, 0)
            bar.value = 1
            compare(fill.width, 200)
            verify(Qt.colorEqual(bar.background.color, "transparent"))
            verify(!findChild(bar, "sweepTimer").running)
        }

        function test_hiddenBarRunsNoTimer() {
            const bar = createTemporaryObject(barComponent, root, { indeterminate: true, visible: false })
            verify(!findChild(bar, "sweepTimer").running)
            bar.visible = true
            verify(findChild(bar, "sweepTimer").running)
            const fill = findChild(bar, "progressFill")
            compare(fill.width, 20, "a tenth of the width")
        }

        function test_sweepTurnsAtBothEnds() {
            const bar = createTemporaryObject(barComponent, root, { indeterminate: true, value: 0.86 })
            tryCompare(bar, "dir", -1)
            verify(bar.value > 0.8, "turned at nine tenths")
            compare(findChild(bar, "progressFill").x, bar.visualPosition * 200)
            bar.value = 0.03
            tryCompare(bar, "dir", 1)
            verify(bar.value >= 0 && bar.value < 0.05, "turned at the left end")
            tryVerify(() => bar.value > 0.03, 1000, "forwards again")
        }

        // ---- The entry state icon -------------------------------------------
        // The status is compared strictly: a text or an unset value, or a
        // number that is no status, shows nothing at all.
        function test_iconTable_data() {
            const E = BatchExtractEntry
            return [
                { tag: "not started", status: E.STATUS_NOT_STARTED, running: false, shown: ["notStartedGlyph"] },
                { tag: "not started during a run", status: E.STATUS_NOT_STARTED, running: true, shown: [] },
                { tag: "extracting", status: E.STATUS_EXTRACTING, running: true, shown: ["progressDots"] },
                { tag: "extracting without a run", status: E.STATUS_EXTRACTING, running: false, shown: [] },
                { tag: "succeeded", status: E.STATUS_SUCCEEDED, running: true, shown: ["doneGlyph"] },
                { tag: "failed", status: E.STATUS_FAILED, running: false, shown: ["failedGlyph"] },
                { tag: "succeeded as a real number", status: 3.0, running: false, shown: ["doneGlyph"] },
                { tag: "a text", status: "3", running: false, shown: [] },
                { tag: "a text of zero", status: "0", running: false, shown: [] },
                { tag: "unset", status: undefined, running: false, shown: [] },
                { tag: "null", status: null, running: false, shown: [] },
                { tag: "no such status", status: 7, running: true, shown: [] },
            ]
        }

        function test_iconTable(data) {
            const icon = createTemporaryObject(iconComponent, root, { extractionInProgress: data.running })
            icon.status = data.status
            compare([icon.width, icon.height], [30, 30])
            for (const name of ["notStartedGlyph", "progressDots", "doneGlyph", "failedGlyph"])
                compare(findChild(icon, name).visible, data.shown.indexOf(name) >= 0, name)
        }

        function test_anUnsetStatusShowsNothing() {
            const icon = createTemporaryObject(iconComponent, root)
            compare(icon.status, undefined)
            for (const name of ["notStartedGlyph", "progressDots", "doneGlyph", "failedGlyph"])
                verify(!findChild(icon, name).visible, name)
        }

        function test_iconColours() {
            const icon = createTemporaryObject(iconComponent, root, { status: BatchExtractEntry.STATUS_SUCCEEDED })
            verify(Qt.colorEqual(icon.notStartedGray, "#202020"))
            verify(Qt.colorEqual(icon.failedRed, "#78281F"))
            verify(Qt.colorEqual(icon.succeededGreen, "#186A3B"))
            verify(Qt.colorEqual(icon.extractingGray, "#48484F"))
            const glyph = findChild(icon, "doneGlyph")
            verify(Qt.colorEqual(glyph.color, "#186A3B"))
            icon.makeIconsBrighterForBlackBackground = true
            // Compared by their texts: the lighter colour keeps another colour model.
            compare(glyph.color.toString(), Qt.lighter("#186A3B", 1.8).toString())
            icon.enabled = false
            verify(Qt.colorEqual(icon.succeededGreen, "#333333"))
            compare(glyph.color.toString(), Qt.lighter("#333333", 1.8).toString())
            // The style's text: half opacity on top of the grey.
            compare(glyph.opacity, 0.5)
        }
    }
}
