// The alignment image view: a point drag reports once at the release, a
// mask corner dragged past the opposite
// corner ends normalised and inside the picture, keys and nudges, wheel
// zoom sequences, the zoom and angle properties, and source <-> item
// mapping over the eight orientations, checked against the picture drawn.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 800
    height: 700

    Component {
        id: viewComponent
        AlignmentImageView {
            property int pointsReports: 0
            property int maskReports: 0
            onPointsChanged: pointsReports++
            onMaskRoiChanged: maskReports++
        }
    }

    Component {
        id: probeComponent
        ThreadProbe {}
    }

    TestCase {
        id: test
        name: "AlignmentImageView"
        when: windowShown

        property var probes: []

        function cleanup() {
            for (var k = 0; k < probes.length; ++k) {
                if (probes[k])
                    compare(probes[k].offThreadSignals, 0)
            }
            probes = []
        }

        // A 640 x 480 quadrant picture (red, green / blue, white) in an item
        // of the picture's size: fit scale 1, no offset.
        function makeView(w, h) {
            var view = createTemporaryObject(viewComponent, root, {width: w || 640, height: h || 480})
            verify(view)
            probes.push(createTemporaryObject(probeComponent, test, {target: view}))
            view.image = ViewInspector.quadrantImage(640, 480)
            view.pointsReports = 0
            view.maskReports = 0
            return view
        }

        function comparePoint(actual, x, y, message) {
            fuzzyCompare(actual.x, x, 1e-6, message + " x")
            fuzzyCompare(actual.y, y, 1e-6, message + " y")
        }

        function test_pointDragReportsOnceAtRelease() {
            var view = makeView()
            view.points = [Qt.point(100, 100), Qt.point(200, 200), Qt.point(300, 300)]
            view.pointsReports = 0
            mousePress(view, 102, 101)
            mouseMove(view, 120, 111)
            mouseMove(view, 132, 121)
            compare(view.pointsReports, 0, "no report while dragging")
            comparePoint(view.points[0], 100, 100, "the model's point during the drag")
            mouseRelease(view, 132, 121)
            compare(view.pointsReports, 1)
            comparePoint(view.points[0], 130, 120, "dragged point")
            comparePoint(view.points[1], 200, 200, "other point")
            // A press beside every point drags nothing (fit mode: no pan).
            mousePress(view, 400, 50)
            mouseMove(view, 420, 60)
            mouseRelease(view, 420, 60)
            compare(view.pointsReports, 1)
            // Not interactive: points cannot be grabbed.
            view.interactive = false
            mousePress(view, 130, 120)
            mouseMove(view, 150, 150)
            mouseRelease(view, 150, 150)
            compare(view.pointsReports, 1)
        }

        function test_maskCornerPastTheOppositeCornerNormalises_data() {
            return [
                {tag: "top-left past bottom-right", press: [160, 120], to: [600, 450]},
                {tag: "bottom-right past top-left and out", press: [479, 359], to: [-100, -100]},
                {tag: "top-right past bottom-left", press: [479, 120], to: [20, 470]},
                {tag: "move handle out of the picture", press: [300, 200], to: [900, 900]},
            ]
        }

        function test_maskCornerPastTheOppositeCornerNormalises(data) {
            var view = makeView()
            view.maskRoiEnabled = true
            compare(view.maskRoi, Qt.rect(160, 120, 320, 240), "the centred half-size rectangle")
            view.maskReports = 0
            mousePress(view, data.press[0], data.press[1])
            var steps = 6
            for (var i = 1; i <= steps; ++i) {
                mouseMove(view, data.press[0] + (data.to[0] - data.press[0]) * i / steps,
                          data.press[1] + (data.to[1] - data.press[1]) * i / steps)
                var r = view.maskRoi
                // Edges of QRect: right = x + width - 1, never beyond W x H.
                verify(Math.min(r.x, r.x + r.width - 1) >= 0 && Math.max(r.x, r.x + r.width - 1) <= 640,
                       "x edges inside at step " + i + ": " + r)
                verify(Math.min(r.y, r.y + r.height - 1) >= 0 && Math.max(r.y, r.y + r.height - 1) <= 480,
                       "y edges inside at step " + i + ": " + r)
            }
            compare(view.maskReports, steps, "a mask drag reports at every move")
            mouseRelease(view, data.to[0], data.to[1])
            var n = view.maskRoi
            verify(n.width >= 0 && n.height >= 0, "normalised " + n)
            verify(n.x >= 0 && n.y >= 0 && n.x + n.width <= 641 && n.y + n.height <= 481, "inside " + n)
        }

        function test_keysAndNudges() {
            var view = makeView()
            view.points = [Qt.point(10, 10), Qt.point(20, 20)]
            view.forceActiveFocus()
            view.pointsReports = 0
            keyClick(Qt.Key_Right)
            compare(view.pointsReports, 0, "nothing selected yet")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            comparePoint(view.points[0], 11, 12, "first point nudged")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Up)
            comparePoint(view.points[1], 19, 19, "second point nudged")
            compare(view.pointsReports, 5)
            keyClick(Qt.Key_Tab) // wraps to the first
            view.nudgeLeft()
            comparePoint(view.points[0], 10, 12, "nudgeLeft")
            // Modifiers and the mask mode leave the keys to the parents.
            keyClick(Qt.Key_Right, Qt.ShiftModifier)
            keyClick(Qt.Key_Right, Qt.ControlModifier)
            comparePoint(view.points[0], 10, 12, "modified keys")
            view.interactive = false
            keyClick(Qt.Key_Right)
            comparePoint(view.points[0], 11, 12, "keys act without interactive")
            view.interactive = true
            view.maskRoiEnabled = true
            keyClick(Qt.Key_Right)
            comparePoint(view.points[0], 11, 12, "mask mode")
            view.maskRoiEnabled = false
            // No nudge while a drag is in progress.
            mousePress(view, 20, 19)
            view.nudgeRight()
            mouseRelease(view, 20, 19)
            comparePoint(view.points[1], 19, 19, "nudge during a drag")
            // An empty list: the selection becomes 0, which selects nothing.
            view.points = []
            view.selectNext()
            var reports = view.pointsReports
            view.nudgeRight()
            compare(view.pointsReports, reports)
        }

        function test_wheel_data() {
            return [
                {tag: "one notch up from 1.0", zoom: 1.0, notches: [1], expected: 1.1},
                {tag: "two notches up from 1.0", zoom: 1.0, notches: [1, 1], expected: 1.2},
                {tag: "ten notches up from 0.1", zoom: 0.1, notches: [1, 1, 1, 1, 1, 1, 1, 1, 1, 1], expected: 1.1},
                {tag: "up from 2.95 snaps to 3.0", zoom: 2.95, notches: [1], expected: 3.0},
                {tag: "up from 3.0 in even tenths", zoom: 3.0, notches: [1, 1], expected: 3.4},
                {tag: "up from 4.9 gives 5.0", zoom: 4.9, notches: [1], expected: 5.0},
                {tag: "up from 5.0 gives 5.5", zoom: 5.0, notches: [1], expected: 5.5},
                {tag: "up to the top", zoom: 9.8, notches: [1, 1], expected: 10},
                {tag: "one notch down from 1.0", zoom: 1.0, notches: [-1], expected: 0.9},
                {tag: "down and up again", zoom: 1.2, notches: [-1, -1, 1], expected: 1.1},
                {tag: "down at 0.1 changes nothing", zoom: 0.1, notches: [-1], expected: 0.1},
                {tag: "down from 5.5", zoom: 5.5, notches: [-1], expected: 5.0},
            ]
        }

        function test_wheel(data) {
            var view = makeView()
            view.zoom = data.zoom
            for (var i = 0; i < data.notches.length; ++i)
                mouseWheel(view, 320, 240, 0, 120 * data.notches[i])
            fuzzyCompare(view.zoom, data.expected, 1e-9)
        }

        function test_wheelKeepsThePointUnderThePointer() {
            var view = makeView()
            view.zoom = 2
            var before = view.mapToSource(Qt.point(200, 150))
            mouseWheel(view, 200, 150, 0, 120)
            var after = view.mapToSource(Qt.point(200, 150))
            fuzzyCompare(after.x, before.x, 1e-6)
            fuzzyCompare(after.y, before.y, 1e-6)
        }

        function test_wheelFromATinyFit() {
            var view = makeView(32, 24)
            fuzzyCompare(view.actualZoom, 0.05, 1e-9)
            mouseWheel(view, 16, 12, 0, -120)
            fuzzyCompare(view.zoom, 0.1, 1e-9, "computed -0.1, stored at the floor")
        }

        function test_zoomAndAngleProperties() {
            var view = makeView()
            view.zoom = 0.05
            compare(view.zoom, 0.1)
            view.zoom = 20
            compare(view.zoom, 10)
            view.pan = Qt.point(100, 50)
            var panX = view.pan.x
            var panY = view.pan.y
            view.zoom = 0
            compare(view.zoom, 0)
            compare(view.pan, Qt.point(panX, panY), "fit mode leaves the pan as it was")
            var angles = [[450, 90], [-90, -90], [45, 0], [-360, 0], [270, 270]]
            for (var i = 0; i < angles.length; ++i) {
                view.angle = angles[i][0]
                compare(view.angle, angles[i][1], "angle " + angles[i][0])
            }
            view.angle = -90
            compare(view.adjustedImageSize, Qt.size(480, 640), "-90 transposes like 270")
        }

        function test_emptyImage() {
            var view = createTemporaryObject(viewComponent, root, {width: 320, height: 240})
            var entered = 0
            view.entered.connect(function () { entered++ })
            mouseMove(view, 100, 100)
            mouseMove(view, 110, 100)
            compare(entered, 0, "nothing counts as inside an empty picture")
            var image = grabImage(view)
            compare(image.pixel(100, 100), image.pixel(10, 10))
        }

        // Source (40, 30) lies in the red quadrant, (600, 450) in the white.
        // A 640 x 640 item: the upright picture fills its width at scale 1
        // (offset 0, 80), the turned one its height (offset 80, 0).
        function test_orientation_data() {
            return [
                {tag: "0", angle: 0, hFlip: false, item: [40, 110]},
                {tag: "0 mirrored", angle: 0, hFlip: true, item: [600, 110]},
                {tag: "90", angle: 90, hFlip: false, item: [530, 40]},
                {tag: "90 mirrored", angle: 90, hFlip: true, item: [110, 40]},
                {tag: "180", angle: 180, hFlip: false, item: [600, 530]},
                {tag: "180 mirrored", angle: 180, hFlip: true, item: [40, 530]},
                {tag: "270", angle: 270, hFlip: false, item: [110, 600]},
                {tag: "270 mirrored", angle: 270, hFlip: true, item: [530, 600]},
            ]
        }

        function test_orientation(data) {
            var view = makeView(640, 640)
            view.angle = data.angle
            view.hFlip = data.hFlip
            var mapped = view.mapFromSource(Qt.point(40, 30))
            comparePoint(mapped, data.item[0], data.item[1], "source to item")
            comparePoint(view.mapToSource(mapped), 40, 30, "and back")
            // The pointer over that item position reports the source point
            // (the first move enters, the second moves over the picture).
            mouseMove(view, 320, 320)
            mouseMove(view, data.item[0], data.item[1])
            comparePoint(view.cursorPos, 40, 30, "cursorPos")
            // The picture is drawn where the mapping says.
            var image = grabImage(view)
            compare(image.pixel(data.item[0], data.item[1]), Qt.rgba(1, 0, 0, 1), "red under the red point")
            var white = view.mapFromSource(Qt.point(600, 450))
            compare(image.pixel(white.x, white.y), Qt.rgba(1, 1, 1, 1), "white under the white point")
            var blue = view.mapFromSource(Qt.point(40, 450))
            compare(image.pixel(blue.x, blue.y), Qt.rgba(0, 0, 1, 1), "blue under the blue point")
        }

        function test_zoomedMappingAndPan() {
            var view = makeView(320, 240)
            view.zoom = 2
            // The centre of the picture stays at the item's centre.
            var centre = view.mapFromSource(Qt.point(320, 240))
            comparePoint(centre, 160, 120, "centre")
            // Pan is clamped to the scaled picture.
            view.pan = Qt.point(-50, 5000)
            compare(view.pan, Qt.point(0, 960 - 240))
            // Middle-button drag pans.
            mousePress(view, 100, 100, Qt.MiddleButton)
            mouseMove(view, 90, 110, -1, Qt.MiddleButton)
            mouseRelease(view, 90, 110, Qt.MiddleButton)
            compare(view.pan, Qt.point(10, 710))
        }
    }
}
