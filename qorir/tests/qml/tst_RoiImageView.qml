// ROI editing in the ROI image view, driven through the real item over a
// test document whose ROI list posts to a logging worker: what a press of
// each creating mode makes, the modes kept when editing does not follow an
// add, vertex drags and Shift-snapped segments of multi-lines, adding and
// removing points, the rotate icon's press, the hover cursors over the
// handles under every quarter turn and flip, the key table (what is taken
// and what passes on to the view around), the autofocus rectangle and the
// size cap of the bad-pixel overlay.
// The picture is 40 x 30 in a 400 x 300 item: image pixel p is drawn at
// item pixels 10p .. 10p + 9.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 420
    height: 320

    Component {
        id: docComponent
        RoiTestDocument {}
    }

    Component {
        id: viewComponent
        // Keys the view leaves are logged by the item around it.
        FocusScope {
            property alias view: roiView
            property var passed: []
            width: 400
            height: 300
            Keys.onPressed: (event) => passed.push(event.key)
            RoiImageView {
                id: roiView
                anchors.fill: parent
                focus: true
            }
        }
    }

    TestCase {
        id: test
        name: "RoiImageView"
        when: windowShown

        property var doc: null
        property var scope: null
        property var view: null

        function init() {
            doc = createTemporaryObject(docComponent, test)
            verify(doc)
            verify(doc.ready, "the recording opened")
            scope = createTemporaryObject(viewComponent, root)
            verify(scope)
            view = scope.view
            view.image = ViewInspector.quadrantImage(40, 30)
            view.rois = doc.rois
            scope.forceActiveFocus()
            view.forceActiveFocus()
            mouseMove(view, at(1), at(1))
            doc.takePosted()
        }

        function cleanup() {
            view = null
            scope = null
            doc = null
        }

        // The middle of image pixel p along either axis.
        function at(p) { return 10 * p + 5 }

        function press(x, y) {
            mouseMove(view, at(x), at(y))
            mousePress(view, at(x), at(y))
        }

        function drag(x0, y0, x1, y1, modifiers) {
            press(x0, y0)
            doc.move(view, (at(x0) + at(x1)) / 2, (at(y0) + at(y1)) / 2, Qt.LeftButton, modifiers || 0)
            doc.move(view, at(x1), at(y1), Qt.LeftButton, modifiers || 0)
            mouseRelease(view, at(x1), at(y1))
        }

        function click(x, y, button, modifiers) {
            mouseMove(view, at(x), at(y))
            mouseClick(view, at(x), at(y), button || Qt.LeftButton, modifiers || Qt.NoModifier)
        }

        function pts(roi) {
            return roi.points.map(function (p) { return [p.x, p.y] })
        }

        // ---- Creation ----

        function test_pressCreates_data() {
            // A press without a move: the copies of the pressed pixel the new
            // ROI starts with, and whether the release keeps it.
            return [
                {tag: "rect", mode: RoiImageView.ADD_RECT, type: RoiModel.RECT, copies: 4, after: RoiImageView.EDIT},
                {tag: "square", mode: RoiImageView.ADD_SQUARE, type: RoiModel.SQUARE, copies: 4, after: RoiImageView.EDIT},
                {tag: "ellipse", mode: RoiImageView.ADD_ELLIPSE, type: RoiModel.ELLIPSE, copies: 4, after: RoiImageView.EDIT},
                {tag: "circle", mode: RoiImageView.ADD_CIRCLE, type: RoiModel.CIRCLE, copies: 4, after: RoiImageView.EDIT},
                {tag: "line", mode: RoiImageView.ADD_LINE, type: RoiModel.LINE, copies: 2, after: RoiImageView.EDIT},
                {tag: "cursor", mode: RoiImageView.ADD_CURSOR, type: RoiModel.CURSOR, copies: 1, after: RoiImageView.EDIT},
                {tag: "measurement cursor", mode: RoiImageView.ADD_MEASUREMENT_CURSOR, type: RoiModel.MEASUREMENT_CURSOR, copies: 1, after: RoiImageView.EDIT},
                {tag: "crosshair", mode: RoiImageView.ADD_CROSSHAIR, type: RoiModel.CROSSHAIR, copies: 1, after: RoiImageView.EDIT},
                // Clicked shapes stay open, with the rubber-band vertex.
                {tag: "multi-line", mode: RoiImageView.ADD_MULTI_LINE, type: RoiModel.MULTI_LINE, copies: 2, after: RoiImageView.ADD_MULTI_LINE},
                {tag: "polygon", mode: RoiImageView.ADD_POLYGON, type: RoiModel.POLYGON, copies: 2, after: RoiImageView.ADD_POLYGON},
                // One point is no freehand outline.
                {tag: "freehand", mode: RoiImageView.ADD_FREEHAND, type: RoiModel.FREEHAND, copies: 0, after: RoiImageView.EDIT},
            ]
        }

        function test_pressCreates(data) {
            view.mode = data.mode
            click(7, 6)
            var drawn = doc.drawn()
            compare(view.mode, data.after)
            if (data.copies === 0) {
                compare(drawn.length, 0)
                return
            }
            compare(drawn.length, 1)
            compare(drawn[0].type, data.type)
            var expected = []
            for (var i = 0; i < data.copies; ++i)
                expected.push([7, 6])
            compare(pts(drawn[0]), expected)
            compare(doc.rois.activeRoi, drawn[0])
            verify(drawn[0].isSelected)
            verify(doc.takePosted() > 0, "the new ROI reaches the worker")
        }

        function test_modeKeptWithoutAutoEdit_data() {
            return [
                {tag: "rect", mode: RoiImageView.ADD_RECT, clicked: false},
                {tag: "line", mode: RoiImageView.ADD_LINE, clicked: false},
                {tag: "crosshair", mode: RoiImageView.ADD_CROSSHAIR, clicked: false},
                {tag: "freehand", mode: RoiImageView.ADD_FREEHAND, clicked: false},
                {tag: "polygon", mode: RoiImageView.ADD_POLYGON, clicked: true},
                {tag: "multi-line", mode: RoiImageView.ADD_MULTI_LINE, clicked: true},
            ]
        }

        // With editing not following an add, the mode stays and makes the next ROI.
        function test_modeKeptWithoutAutoEdit(data) {
            view.autoEditAfterAdd = false
            view.mode = data.mode
            for (var n = 1; n <= 2; ++n) {
                var y = 2 + 8 * n
                if (data.clicked) {
                    click(5, y)
                    click(15, y)
                    click(10, y + 6)
                    click(10, y + 6, Qt.RightButton)
                } else {
                    press(5, y)
                    mouseMove(view, at(10), at(y + 3), -1, Qt.LeftButton)
                    mouseMove(view, at(15), at(y + 6), -1, Qt.LeftButton)
                    mouseRelease(view, at(15), at(y + 6))
                }
                compare(view.mode, data.mode)
                compare(doc.drawn().length, n)
            }
        }

        // ---- Multi-lines ----

        function test_shiftSnapsClickedSegments() {
            view.mode = RoiImageView.ADD_MULTI_LINE
            click(5, 5)
            // Nearer to horizontal: the row of the previous vertex is kept.
            click(15, 7, Qt.LeftButton, Qt.ShiftModifier)
            // Nearer to vertical: the column of the previous vertex.
            click(17, 20, Qt.LeftButton, Qt.ShiftModifier)
            click(17, 20, Qt.RightButton)
            var roi = doc.drawn()[0]
            compare(pts(roi), [[5, 5], [15, 5], [15, 20]])
        }

        function test_multiLineVertexDrags_data() {
            return [
                {tag: "first end", vertex: 0, to: [2, 3]},
                {tag: "inner vertex", vertex: 1, to: [18, 12]},
                {tag: "last end", vertex: 2, to: [30, 25]},
            ]
        }

        function test_multiLineVertexDrags(data) {
            var roi = doc.addRoi(RoiModel.MULTI_LINE, [Qt.point(5, 5), Qt.point(20, 5), Qt.point(20, 20)])
            verify(roi)
            var before = pts(roi)
            view.mode = RoiImageView.EDIT
            drag(before[data.vertex][0], before[data.vertex][1], data.to[0], data.to[1])
            var expected = before.slice()
            expected[data.vertex] = data.to
            compare(pts(roi), expected)
            compare(doc.rois.activeRoi, roi)
            verify(doc.takePosted() > 0)
        }

        // ---- Adding and removing points ----

        function test_addRemovePoint_data() {
            return [
                // A triangle keeps its three vertices; a square polygon gives one up.
                {tag: "triangle vertex", type: RoiModel.POLYGON, points: [[5, 5], [25, 5], [15, 20]], at: [25, 5], result: [[5, 5], [25, 5], [15, 20]]},
                {tag: "square vertex", type: RoiModel.POLYGON, points: [[5, 5], [25, 5], [25, 25], [5, 25]], at: [25, 5], result: [[5, 5], [25, 25], [5, 25]]},
                {tag: "two-point line end", type: RoiModel.MULTI_LINE, points: [[5, 5], [25, 5]], at: [25, 5], result: [[5, 5], [25, 5]]},
                {tag: "three-point line end", type: RoiModel.MULTI_LINE, points: [[5, 5], [25, 5], [25, 25]], at: [25, 25], result: [[5, 5], [25, 5]]},
                // A click on a segment inserts the pressed pixel after its first vertex.
                {tag: "first segment", type: RoiModel.POLYGON, points: [[5, 5], [25, 5], [25, 25], [5, 25]], at: [15, 5], result: [[5, 5], [25, 5], [25, 25], [5, 25]], insertAt: 1},
                // The closing segment's midpoint is the nearest: the new vertex goes last.
                {tag: "closing segment", type: RoiModel.POLYGON, points: [[5, 5], [25, 5], [25, 25], [5, 25]], at: [5, 16], result: [[5, 5], [25, 5], [25, 25], [5, 25]], insertAt: 4},
            ]
        }

        function test_addRemovePoint(data) {
            var roi = doc.addRoi(data.type, data.points.map(function (p) { return Qt.point(p[0], p[1]) }))
            verify(roi)
            view.mode = RoiImageView.ADD_REMOVE_POINT
            if (data.insertAt === undefined) {
                click(data.at[0], data.at[1])
                compare(pts(roi), data.result)
                return
            }
            // The inserted vertex follows the mouse until the release.
            press(data.at[0], data.at[1])
            var inserted = data.result.slice()
            inserted.splice(data.insertAt, 0, data.at)
            compare(pts(roi), inserted)
            mouseMove(view, at(data.at[0] + 3), at(data.at[1] + 2), -1, Qt.LeftButton)
            mouseRelease(view, at(data.at[0] + 3), at(data.at[1] + 2))
            inserted[data.insertAt] = [data.at[0] + 3, data.at[1] + 2]
            compare(pts(roi), inserted)
        }

        // ---- Rotation ----

        function test_rotateIconPress() {
            var roi = doc.addRoi(RoiModel.RECT, [Qt.point(10, 10), Qt.point(20, 10), Qt.point(20, 20), Qt.point(10, 20)])
            verify(roi)
            // The icon's place reacts whether or not it is drawn: the ROI is
            // neither hovered nor selected.
            doc.rois.singleSelectRoi(doc.rois.imageRoi)
            doc.rois.activeRoi = doc.rois.imageRoi
            var icon = doc.rotateIconPoint(view, roi)
            verify(icon.x >= 0, "the icon has a pixel of its own")
            mouseMove(view, icon.x, icon.y)
            compare(doc.cursorShape(view), doc.rotateCursorShape(), "the rotate cursor over the icon")
            mousePress(view, icon.x, icon.y)
            compare(doc.rois.activeRoi, roi)
            compare(pts(roi), [[10, 10], [20, 10], [20, 20], [10, 20]], "a press alone turns nothing")
            // Half a turn about the centre of the ROI's bounds: the pointer
            // goes through the centre to the other side.
            var b = roi.bounds
            var centre = doc.itemPoint(view, b.x + b.width * 0.5, b.y + b.height * 0.5)
            var across = Qt.point(2 * centre.x - icon.x, 2 * centre.y - icon.y)
            mouseMove(view, centre.x + 60, centre.y, -1, Qt.LeftButton)
            mouseMove(view, across.x, across.y, -1, Qt.LeftButton)
            compare(doc.cursorShape(view), doc.rotateCursorShape(), "and while turning")
            mouseRelease(view, across.x, across.y)
            // Every corner went to the opposite one, to within the pointer's
            // pixel.
            var cx = b.x + b.width * 0.5
            var cy = b.y + b.height * 0.5
            var start = [[10, 10], [20, 10], [20, 20], [10, 20]]
            var turned = pts(roi)
            for (var i = 0; i < 4; ++i) {
                verify(Math.abs(turned[i][0] - (2 * cx - start[i][0])) < 1.0
                       && Math.abs(turned[i][1] - (2 * cy - start[i][1])) < 1.0, "corner " + i + ": " + turned[i])
            }
            verify(doc.takePosted() > 0)
        }

        function test_pressInsideMovesInEdit() {
            var roi = doc.addRoi(RoiModel.RECT, [Qt.point(10, 10), Qt.point(20, 10), Qt.point(20, 20), Qt.point(10, 20)])
            drag(13, 13, 16, 12)
            compare(pts(roi), [[13, 9], [23, 9], [23, 19], [13, 19]])
        }

        function test_cornerDragUnderOrientations_data() {
            return [
                {tag: "0", angle: 0, h: false, v: false},
                {tag: "90", angle: 90, h: false, v: false},
                {tag: "180", angle: 180, h: false, v: false},
                {tag: "270", angle: 270, h: false, v: false},
                {tag: "0 mirrored", angle: 0, h: true, v: false},
                {tag: "0 upside down", angle: 0, h: false, v: true},
                {tag: "90 mirrored", angle: 90, h: true, v: false},
                {tag: "270 upside down", angle: 270, h: false, v: true},
            ]
        }

        // The corner under the pointer is the one grabbed, and it goes to the
        // pixel drawn under the release, however the picture is shown.
        function test_cornerDragUnderOrientations(data) {
            view.angle = data.angle
            view.hFlip = data.h
            view.vFlip = data.v
            var roi = doc.addRoi(RoiModel.RECT, [Qt.point(10, 10), Qt.point(20, 10), Qt.point(20, 20), Qt.point(10, 20)])
            var from = doc.itemPoint(view, 20.5, 20.5)
            var to = doc.itemPoint(view, 25.5, 24.5)
            mouseMove(view, from.x, from.y)
            mousePress(view, from.x, from.y)
            mouseMove(view, (from.x + to.x) / 2, (from.y + to.y) / 2, -1, Qt.LeftButton)
            mouseMove(view, to.x, to.y, -1, Qt.LeftButton)
            mouseRelease(view, to.x, to.y)
            compare(pts(roi), [[10, 10], [25, 10], [25, 24], [10, 24]])
        }

        // ---- Hover cursors ----

        function test_hoverCursors_data() {
            // Over a rectangle (10, 10) - (20, 20) and a square turned by 45
            // degrees about (20, 15). A quarter turn swaps the side cursors and
            // the diagonals; a flip swaps the diagonals.
            var rows = []
            var orientations = [
                {name: "0", angle: 0, h: false, v: false},
                {name: "90", angle: 90, h: false, v: false},
                {name: "180", angle: 180, h: false, v: false},
                {name: "270", angle: 270, h: false, v: false},
                {name: "0 mirrored", angle: 0, h: true, v: false},
                {name: "0 upside down", angle: 0, h: false, v: true},
                {name: "90 mirrored", angle: 90, h: true, v: false},
                {name: "270 upside down", angle: 270, h: false, v: true},
                {name: "180 both flips", angle: 180, h: true, v: true},
            ]
            for (var i = 0; i < orientations.length; ++i) {
                var o = orientations[i]
                var odd = (o.angle / 90) % 2 === 1
                var diagonalSwapped = ((o.angle / 90) + (o.h ? 1 : 0) + (o.v ? 1 : 0)) % 2 === 1
                var fdiag = diagonalSwapped ? Qt.SizeBDiagCursor : Qt.SizeFDiagCursor
                var bdiag = diagonalSwapped ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor
                var ver = odd ? Qt.SizeHorCursor : Qt.SizeVerCursor
                var hor = odd ? Qt.SizeVerCursor : Qt.SizeHorCursor
                var base = {angle: o.angle, h: o.h, v: o.v}
                var add = function (what, x, y, shape, turned) {
                    rows.push(Object.assign({tag: o.name + ": " + what, x: x, y: y, shape: shape, turned: !!turned}, base))
                }
                add("top-left", 10, 10, fdiag)
                add("bottom-left", 10, 20, bdiag)
                add("top", 15, 10, ver)
                add("right", 20, 15, hor)
                add("inside", 13, 17, Qt.SizeAllCursor)
                // The turned square: its first corner is on top, its top side
                // runs from there down to the right.
                add("turned corner", 20, 15 - 5 * Math.SQRT2, ver, true)
                add("turned top side", 20 + 2.5 * Math.SQRT2, 15 - 2.5 * Math.SQRT2, bdiag, true)
                add("turned left side", 20 - 2.5 * Math.SQRT2, 15 - 2.5 * Math.SQRT2, fdiag, true)
            }
            return rows
        }

        function test_hoverCursors(data) {
            view.angle = data.angle
            view.hFlip = data.h
            view.vFlip = data.v
            var r = 5 * Math.SQRT2
            var points = data.turned
                ? [Qt.point(20, 15 - r), Qt.point(20 + r, 15), Qt.point(20, 15 + r), Qt.point(20 - r, 15)]
                : [Qt.point(10, 10), Qt.point(20, 10), Qt.point(20, 20), Qt.point(10, 20)]
            verify(doc.addRoi(RoiModel.RECT, points))
            // Hover in from empty space: no cursor of its own while fitted.
            var away = doc.itemPoint(view, 35, 3)
            mouseMove(view, away.x, away.y)
            compare(doc.cursorShape(view), Qt.ArrowCursor)
            var p = doc.itemPoint(view, data.x, data.y)
            mouseMove(view, p.x, p.y)
            compare(doc.cursorShape(view), data.shape)
        }

        // ---- Keys ----

        function test_keys_data() {
            return [
                {tag: "left", key: Qt.Key_Left, mods: Qt.NoModifier, move: [-1, 0], passed: false},
                {tag: "right", key: Qt.Key_Right, mods: Qt.NoModifier, move: [1, 0], passed: false},
                {tag: "up", key: Qt.Key_Up, mods: Qt.NoModifier, move: [0, -1], passed: false},
                {tag: "down", key: Qt.Key_Down, mods: Qt.NoModifier, move: [0, 1], passed: false},
                {tag: "shift+left", key: Qt.Key_Left, mods: Qt.ShiftModifier, move: [0, 0], passed: true},
                {tag: "ctrl+down", key: Qt.Key_Down, mods: Qt.ControlModifier, move: [0, 0], passed: true},
                {tag: "alt+right", key: Qt.Key_Right, mods: Qt.AltModifier, move: [0, 0], passed: true},
                {tag: "ctrl+delete", key: Qt.Key_Delete, mods: Qt.ControlModifier, move: [0, 0], passed: true},
                {tag: "letter", key: Qt.Key_A, mods: Qt.NoModifier, move: [0, 0], passed: true},
                {tag: "tab", key: Qt.Key_Tab, mods: Qt.NoModifier, move: [0, 0], passed: false, next: true},
                {tag: "delete", key: Qt.Key_Delete, mods: Qt.NoModifier, move: [0, 0], passed: false, removed: true},
            ]
        }

        function test_keys(data) {
            var first = doc.addRoi(RoiModel.RECT, [Qt.point(5, 5), Qt.point(10, 5), Qt.point(10, 10), Qt.point(5, 10)])
            var roi = doc.addRoi(RoiModel.RECT, [Qt.point(20, 15), Qt.point(25, 15), Qt.point(25, 20), Qt.point(20, 20)])
            doc.takePosted()
            scope.passed = []
            keyClick(data.key, data.mods)
            compare(scope.passed.length > 0, data.passed, "passed on to the view around")
            if (data.removed) {
                compare(doc.drawn(), [first])
                verify(doc.takePosted() > 0)
                return
            }
            if (data.next) {
                // After the last ROI the list starts again: the whole-image ROI.
                compare(doc.rois.activeRoi, doc.rois.imageRoi)
                keyClick(Qt.Key_Tab)
                compare(doc.rois.activeRoi, first)
                verify(first.isSelected && !roi.isSelected)
                return
            }
            compare(pts(roi)[0], [20 + data.move[0], 15 + data.move[1]])
            compare(doc.takePosted() > 0, data.move[0] !== 0 || data.move[1] !== 0)
        }

        function test_arrowsDuringADragDoNothing() {
            var roi = doc.addRoi(RoiModel.RECT, [Qt.point(10, 10), Qt.point(20, 10), Qt.point(20, 20), Qt.point(10, 20)])
            press(15, 15)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            mouseRelease(view, at(15), at(15))
            compare(pts(roi)[0], [10, 10])
        }

        // ---- Autofocus rectangle and bad-pixel overlay ----

        function test_autoFocusRectangle() {
            view.showAutoFocusRoi(10, 5, 10, 10)
            waitForRendering(view)
            var shot = grabImage(view)
            // Its left side runs down item column 100.
            compare([shot.red(100, 100), shot.green(100, 100), shot.blue(100, 100)], [255, 242, 0])
            view.hideAutoFocusRoi()
            waitForRendering(view)
            shot = grabImage(view)
            verify(shot.green(100, 100) !== 242, "hidden")
        }

        function test_badPixelOverlayCap_data() {
            return [
                {tag: "16384 wide", w: 16384, h: 4, drawn: true},
                {tag: "16385 wide", w: 16385, h: 4, drawn: false},
                {tag: "16385 tall", w: 4, h: 16385, drawn: false},
                {tag: "huge both ways", w: 1 << 20, h: 1 << 20, drawn: false},
            ]
        }

        // Every listed pixel flagged, over the whole sensor where it is
        // small enough to list.
        function test_badPixelOverlayCap(data) {
            view.preserveAspectRatio = false
            view.realSize = Qt.size(data.w, data.h)
            view.badPixelPickerEnabled = true
            if (data.w * data.h <= 65536)
                doc.fillBadPixels(view, 0, 0, data.w, data.h, true)
            else
                doc.fillBadPixels(view, 0, 0, 64, 64, true)
            waitForRendering(view)
            var shot = grabImage(view)
            // Away from the picker's cursor marker at the centre.
            var colour = [shot.red(300, 50), shot.green(300, 50), shot.blue(300, 50)]
            if (data.drawn)
                compare(colour, [255, 128, 0])
            else
                compare(colour, [0, 255, 0], "the picture is left alone")
        }
    }
}
