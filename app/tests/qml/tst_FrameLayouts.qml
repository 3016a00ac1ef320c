import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest
import "qrc:/qt/qml/com/zylo/Corvix/visualFramework/layouts/LayoutArithmetic.js" as Arithmetic

// The frame layouts with real tabs and frames: the preferred sizes and the
// fractions each restore gives (a table per family), saving, the handle
// drags and what a layout does with a missing tab.
Item {
    id: root
    width: 2000
    height: 1200

    Component {
        id: hostComponent
        Item {}
    }
    Component {
        id: containerComponent
        TabLayoutContainer {}
    }

    TestCase {
        id: testCase
        name: "FrameLayouts"
        when: windowShown

        property var hosts: []

        function cleanup() {
            for (const host of hosts)
                host.destroy()
            hosts = []
            wait(0)
            TestSupport.release()
        }

        // A tab of the layout type whose frames carry the fractions, shown in
        // a container of the size; the container's layout view.
        function layoutOf(type, widths, heights, w, h) {
            const tab = TestSupport.newTab(type)
            for (let i = 0; i < 4; ++i) {
                const frame = tab.frames.at(i)
                if (widths && widths[i] !== undefined)
                    frame.percentageLayoutWidth = widths[i]
                if (heights && heights[i] !== undefined)
                    frame.percentageLayoutHeight = heights[i]
            }
            const host = hostComponent.createObject(root, { width: w, height: h })
            hosts.push(host)
            const container = containerComponent.createObject(host, {
                backend: null, windowModel: tab.window, tabModel: tab, tabIndex: 0 })
            verify(container.layoutItem !== null, "layout view of type " + type)
            return container.layoutItem
        }

        function widthFractions(layout) {
            const values = []
            for (let i = 0; i < 4; ++i)
                values.push(layout.tabModel.frames.at(i).percentageLayoutWidth)
            return values
        }

        function heightFractions(layout) {
            const values = []
            for (let i = 0; i < 4; ++i)
                values.push(layout.tabModel.frames.at(i).percentageLayoutHeight)
            return values
        }

        function comparePreferred(layout, expected, property, tag) {
            for (const name in expected)
                fuzzyCompare(layout.panes[name].SplitView[property], expected[name], 1e-9, tag + " " + name)
        }

        function compareFractions(actual, expected, tag) {
            for (let i = 0; i < expected.length; ++i) {
                if (expected[i] !== undefined)
                    fuzzyCompare(actual[i], expected[i], 1e-6, tag + " fraction " + i)
            }
        }

        // ---- Widths ------------------------------------------------------
        // type, width fractions, W, preferred widths, fractions afterwards
        // (unlisted ones unchanged). A correction in a layout narrower than
        // two minimum frames and the gap (1186) writes nothing.
        function test_widths_data() {
            return [
                { tag: "two vertical, even", type: 7, w: [0.5, 0.5], W: 2000,
                  sizes: { f0: 1000, f1: 1000 }, after: [0.5, 0.5] },
                { tag: "two vertical, below one but above the other's minimum", type: 7, w: [0.3, 0.5], W: 2000,
                  sizes: { f0: 600, f1: 1000 }, after: [0.3, 0.5] },
                { tag: "two vertical, too narrow for two", type: 7, w: [0.5, 0.5], W: 1000,
                  sizes: { f1: 590, f0: 404 }, after: [0.5, 0.5] },
                { tag: "two vertical, left frame corrected", type: 7, w: [0.2, 0.8], W: 1400,
                  sizes: { f1: 804, f0: 590 }, after: [590 / 1400, 804 / 1400] },
                { tag: "two horizontal corrects no width", type: 6, w: [0.2, 0.3], W: 1000,
                  sizes: { f0: 200, f1: 300 }, after: [0.2, 0.3] },
                { tag: "quadrant, even", type: 2, w: [0.5, 0.5, 0.5, 0.5], W: 1500,
                  sizes: { f0: 750, f1: 750, f2: 750, f3: 750 }, after: [0.5, 0.5, 0.5, 0.5] },
                { tag: "quadrant, both rows too narrow", type: 2, w: [0.5, 0.5, 0.7, 0.3], W: 1000,
                  sizes: { f0: 590, f1: 404, f2: 404, f3: 590 }, after: [0.5, 0.5, 0.7, 0.3] },
                { tag: "quadrant, top row corrected, all four written", type: 2, w: [0.3, 0.7, 0.5, 0.5], W: 1400,
                  sizes: { f0: 590, f1: 804, f2: 700, f3: 700 }, after: [590 / 1400, 804 / 1400, 0.5, 0.5] },
                { tag: "one plus two vertical, new frames", type: 3, w: [0.5, 0.5, 0.5], W: 1600,
                  sizes: { pair: 800, f1: 800, f2: 800, f0: 794 }, after: [0.5, 0.5, 0.5] },
                { tag: "one plus two vertical, too narrow", type: 3, w: [0.5, 0.5, 0.5], W: 1000,
                  sizes: { pair: 590, f1: 590, f2: 590, f0: 404 }, after: [0.5, 0.5, 0.5] },
                { tag: "one plus two vertical, wide column gives way", type: 3, w: [0.5, 0.9, 0.5], W: 1600,
                  sizes: { pair: 1004, f1: 1004, f2: 1004, f0: 590 }, after: [0.36875, 0.6275, 0.6275] },
                { tag: "two plus one horizontal, left of the pair keeps the minimum", type: 1, w: [0.5, 0.5, 0.5],
                  W: 1000, sizes: { f0: 590, f1: 404 }, after: [0.5, 0.5, 0.5] },
                { tag: "two plus one horizontal, right of the pair corrected", type: 1, w: [0.8, 0.1, 0.5],
                  W: 1600, sizes: { f0: 1004, f1: 590 }, after: [1004 / 1600, 590 / 1600, 0.5] },
                { tag: "one plus two horizontal, right of the pair keeps the minimum", type: 5, w: [0.5, 0.5, 0.5],
                  W: 1000, sizes: { f0: 1000, f1: 404, f2: 590 }, after: [0.5, 0.5, 0.5] },
                { tag: "one plus two horizontal, left of the pair corrected", type: 5, w: [0.5, 0.2, 0.5],
                  W: 1600, sizes: { f0: 1600, f1: 590, f2: 1004 }, after: [1, 590 / 1600, 1004 / 1600] },
                { tag: "two plus one vertical, wide column gives way", type: 4, w: [0.5, 0.7, 0.2975], W: 1800,
                  sizes: { pair: 1204, f0: 1204, f1: 1204, f2: 590 }, after: [1204 / 1800, 1204 / 1800, 590 / 1800] },
                { tag: "two plus one vertical, too narrow", type: 4, w: [0.5, 0.5, 0.5], W: 1000,
                  sizes: { pair: 590, f0: 590, f1: 590, f2: 404 }, after: [0.5, 0.5, 0.5] },
            ]
        }

        function test_widths(data) {
            const layout = layoutOf(data.type, data.w, null, 1600, 900)
            // The layout restored its own width at creation; the case's
            // fractions are put back first.
            for (let i = 0; i < data.w.length; ++i)
                layout.tabModel.frames.at(i).percentageLayoutWidth = data.w[i]
            layout.loadFrameWidths(data.W)
            comparePreferred(layout, data.sizes, "preferredWidth", data.tag)
            compareFractions(widthFractions(layout), data.after, data.tag)
        }

        // ---- Heights -----------------------------------------------------
        function test_heights_data() {
            return [
                { tag: "two horizontal, too low for two", type: 6, h: [0.5, 0.5], S: 500,
                  sizes: { f0: 290, f1: 204 }, after: [0.5, 0.5] },
                { tag: "two horizontal, upper frame corrected", type: 6, h: [0.2, 0.8], S: 900,
                  sizes: { f0: 290, f1: 604 }, after: [290 / 900, 604 / 900] },
                { tag: "two horizontal, lower frame corrected", type: 6, h: [0.8, 0.1], S: 900,
                  sizes: { f0: 604, f1: 290 }, after: [604 / 900, 290 / 900] },
                { tag: "quadrant, even", type: 2, h: [0.5, 0.5, 0.5, 0.5], S: 700,
                  sizes: { row0: 347, row1: 347 }, after: [0.5, 0.5, 0.5, 0.5] },
                { tag: "quadrant, top row corrected", type: 2, h: [0.4, 0.4, 0.6, 0.6], S: 700,
                  sizes: { row0: 287, f0: 287, f1: 287, row1: 407, f2: 407, f3: 407 },
                  after: [0.41, 0.41, 407 / 700, 407 / 700] },
                { tag: "quadrant, bottom row corrected", type: 2, h: [0.6, 0.6, 0.4, 0.4], S: 700,
                  sizes: { row0: 407, f0: 407, f1: 407, row1: 287, f2: 287, f3: 287 },
                  after: [407 / 700, 407 / 700, 0.41, 0.41] },
                { tag: "quadrant, too low for two rows", type: 2, h: [0.5, 0.5, 0.5, 0.5], S: 500,
                  sizes: { row0: 287, row1: 207 }, after: [0.5, 0.5, 0.5, 0.5] },
                { tag: "one plus two vertical, too low", type: 3, h: [0.5, 0.5, 0.5], S: 560,
                  sizes: { f1: 290, f2: 264, pair: 560 }, after: [0.5, 0.5, 0.5] },
                { tag: "one plus two vertical, just enough", type: 3, h: [0.5, 0.5, 0.5], S: 600,
                  sizes: { f1: 297, f2: 297 }, after: [0.5, 0.5, 0.5] },
                { tag: "one plus two vertical, upper frame corrected", type: 3, h: [0.5, 0.2, 0.8], S: 900,
                  sizes: { f1: 290, f2: 604 }, after: [1, 290 / 900, 604 / 900] },
                { tag: "two plus one vertical, too low", type: 4, h: [0.5, 0.5, 0.5], S: 560,
                  sizes: { pair: 560, f0: 290, f1: 264 }, after: [0.5, 0.5, 0.5] },
                { tag: "two plus one vertical, lower frame corrected", type: 4, h: [0.9, 0.1, 0.5], S: 900,
                  sizes: { f0: 604, f1: 290 }, after: [604 / 900, 290 / 900, 1] },
                { tag: "two plus one horizontal, too low", type: 1, h: [0.5, 0.5, 0.5], S: 560,
                  sizes: { pair: 290, f0: 290, f1: 290, f2: 264 }, after: [0.5, 0.5, 0.5] },
                { tag: "two plus one horizontal, bottom frame corrected", type: 1, h: [0.8, 0.8, 0.2], S: 900,
                  sizes: { pair: 604, f0: 604, f1: 604, f2: 290 }, after: [604 / 900, 604 / 900, 290 / 900] },
                { tag: "one plus two horizontal, too low", type: 5, h: [0.5, 0.5, 0.5], S: 580,
                  sizes: { f0: 290, f1: 284, f2: 284 }, after: [0.5, 0.5, 0.5] },
                { tag: "one plus two horizontal, bottom row corrected", type: 5, h: [0.9, 0.1, 0.1], S: 900,
                  sizes: { f0: 604, f1: 290, f2: 290 }, after: [604 / 900, 290 / 900, 290 / 900] },
            ]
        }

        function test_heights(data) {
            const layout = layoutOf(data.type, null, data.h, 1600, 900)
            for (let i = 0; i < data.h.length; ++i)
                layout.tabModel.frames.at(i).percentageLayoutHeight = data.h[i]
            layout.loadFrameHeights(data.S)
            comparePreferred(layout, data.sizes, "preferredHeight", data.tag)
            compareFractions(heightFractions(layout), data.after, data.tag)
        }

        // No layout writes a fraction outside (0, 1], whatever it is sized to.
        function test_tinyLayoutsWriteNoFraction_data() {
            const cases = []
            for (let type = 1; type <= 7; ++type)
                cases.push({ tag: "type " + type, type: type })
            return cases
        }

        function test_tinyLayoutsWriteNoFraction(data) {
            const layout = layoutOf(data.type, [0.9, 0.9, 0.9, 0.9], [0.9, 0.9, 0.9, 0.9], 1600, 900)
            const before = widthFractions(layout).concat(heightFractions(layout))
            layout.loadFrameWidths(300)
            layout.loadFrameHeights(100)
            compare(widthFractions(layout).concat(heightFractions(layout)), before)
        }

        // ---- Saving ------------------------------------------------------
        function test_saveWritesEveryFrame() {
            const layout = layoutOf(1, null, null, 1600, 900)
            layout.panes.pair.SplitView.preferredHeight = 450
            layout.panes.f0.SplitView.preferredWidth = 800
            waitForRendering(layout)
            tryCompare(layout.panes.f0, "width", 800)
            layout.saveFrameSizePercentages()
            compareFractions(widthFractions(layout), [0.5, 0.496875, 1])
            compareFractions(heightFractions(layout), [0.5, 0.5, 445 / 900])
        }

        function test_twoVerticalSavesFullHeights() {
            const layout = layoutOf(7, null, [0.3, 0.4], 1600, 900)
            layout.saveFrameSizePercentages()
            compareFractions(heightFractions(layout), [1, 1])
        }

        // ---- Restore triggers ----------------------------------------------
        function test_widthRestoreWaitsForHeightOnlyInTwoPlusOneHorizontal_data() {
            return [{ tag: "two plus one horizontal", type: 1, restores: false },
                    { tag: "one plus two vertical", type: 3, restores: true },
                    { tag: "two plus one vertical", type: 4, restores: true },
                    { tag: "one plus two horizontal", type: 5, restores: true }]
        }

        function test_widthRestoreWaitsForHeightOnlyInTwoPlusOneHorizontal(data) {
            // The right pair frame would be corrected at 1600 pixels.
            const layout = layoutOf(data.type, [0.8, 0.1, 0.1], null, 1600, 0)
            const corrected = layout.panes.f1.SplitView.preferredWidth === 590
                              || layout.panes.f2.SplitView.preferredWidth === 590
            compare(corrected, data.restores)
        }

        function test_restoredFractionsReapplyWidthsOnly() {
            const layout = layoutOf(6, [0.5, 0.5], [0.5, 0.5], 1600, 900)
            const frame0 = layout.tabModel.frames.at(0)
            frame0.percentageLayoutWidth = 0.25
            frame0.percentageLayoutHeight = 0.6
            compare(layout.panes.f0.SplitView.preferredWidth, 800)
            layout.tabModel.frameWidthsAndHeightsChanged()
            compare(layout.panes.f0.SplitView.preferredWidth, 400)
            compare(layout.panes.f0.SplitView.preferredHeight, 450)
        }

        // ---- Missing frames -------------------------------------------------
        function test_aLayoutWithoutTabShowsEmptyPanes_data() {
            const cases = []
            for (let type = 0; type <= 7; ++type)
                cases.push({ tag: "type " + type, type: type })
            return cases
        }

        function test_aLayoutWithoutTabShowsEmptyPanes(data) {
            const names = ["SingleFrameLayout", "TwoPlusOneHorizontalLayout", "TwoByTwoQuadrantLayout",
                           "OnePlusTwoVerticalLayout", "TwoPlusOneVerticalLayout", "OnePlusTwoHorizontalLayout",
                           "TwoHorizontalLayout", "TwoVerticalLayout"]
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/visualFramework/layouts/"
                                                 + names[data.type] + ".qml")
            compare(component.status, Component.Ready, component.errorString())
            const layout = component.createObject(root, {
                tabModel: null, backend: null, windowModel: null, editModuleNameDialog: null,
                layoutTransitionItem: null, width: 1600, height: 900 })
            verify(layout !== null)
            if (layout.loadFrameWidths) {
                layout.loadFrameWidths(1600)
                layout.loadFrameHeights(900)
                layout.saveFrameSizePercentages()
            }
            layout.destroy()
        }

        function test_unusableFractionsSizeAsNewFrames_data() {
            return [{ tag: "NaN", value: NaN }, { tag: "zero", value: 0 }, { tag: "negative", value: -0.5 },
                    { tag: "above one", value: 1.5 }, { tag: "huge", value: 1e300 },
                    { tag: "infinite", value: Infinity }, { tag: "not a number type", value: "0.3" }]
        }

        function test_unusableFractionsSizeAsNewFrames(data) {
            compare(Arithmetic.usableFraction(data.value), 0.5)
            compare(Arithmetic.isWritableFraction(data.value), false)
        }

        // ---- Handle drags -------------------------------------------------
        function dragHandle(layout, milliseconds) {
            const spy = createTemporaryObject(spyComponent, testCase, { target: layout.sizeSaveTimer,
                                                                      signalName: "triggered" })
            const x = layout.panes.f0.width + 2
            const y = layout.panes.f0.height / 2
            const started = Date.now()
            mousePress(layout, x, y)
            const steps = Math.max(2, Math.round(milliseconds / 20))
            for (let i = 1; i <= steps; ++i)
                mouseMove(layout, x - i * 2, y, 20, Qt.LeftButton)
            verify(layout.handleDragInProgress)
            mouseRelease(layout, x - steps * 2, y)
            const elapsed = Date.now() - started
            verify(!layout.handleDragInProgress)
            return { ticks: spy.count, moved: steps * 2, elapsed: elapsed }
        }

        // The save timer's ticks a drag of that length can see: at most one
        // per interval (a loaded machine stretches the drag, not the rule).
        function mostTicks(drag) {
            return Math.floor(drag.elapsed / layoutInterval) + 1
        }
        readonly property int layoutInterval: 190

        Component {
            id: spyComponent
            SignalSpy {}
        }

        function test_aShortDragSavesOnceOnRelease() {
            const layout = layoutOf(7, [0.5, 0.5], null, 1600, 900)
            waitForRendering(layout)
            const drag = dragHandle(layout, 60)
            if (drag.elapsed < layoutInterval)
                compare(drag.ticks, 0)
            verify(drag.ticks < mostTicks(drag), "ticks " + drag.ticks + " in " + drag.elapsed + " ms")
            fuzzyCompare(layout.tabModel.frames.at(0).percentageLayoutWidth, (800 - drag.moved) / 1600, 1 / 1600)
        }

        function test_aLongDragSavesOnTicksAndOnRelease() {
            const layout = layoutOf(2, null, null, 1600, 900)
            waitForRendering(layout)
            const drag = dragHandle(layout, 1000)
            verify(drag.ticks >= 1 && drag.ticks <= mostTicks(drag), "ticks " + drag.ticks + " in " + drag.elapsed + " ms")
            // Only the dragged row moved.
            fuzzyCompare(layout.tabModel.frames.at(0).percentageLayoutWidth, (800 - drag.moved) / 1600, 1 / 1600)
            compare(layout.tabModel.frames.at(2).percentageLayoutWidth, 0.5)
        }

        // ---- Handles -------------------------------------------------------
        function test_handles() {
            const leftRight = createTemporaryObject(leftRightComponent, root, { height: 200 })
            compare(leftRight.implicitWidth, 5)
            compare(leftRight.children[1].x, 2)
            compare(leftRight.children[1].y + leftRight.children[1].height / 2, 110)
            compare(leftRight.children[2].x, 4)
            const upDown = createTemporaryObject(upDownComponent, root, { width: 200 })
            compare(upDown.implicitHeight, 5)
            compare(upDown.children[1].y, 2)
            compare(upDown.children[1].x + upDown.children[1].width / 2, 103)
            compare(upDown.children[2].y, 4)
        }

        Component {
            id: leftRightComponent
            SplitViewLeftRightHandle { width: implicitWidth }
        }
        Component {
            id: upDownComponent
            SplitViewUpDownHandle { height: implicitHeight }
        }
    }
}
