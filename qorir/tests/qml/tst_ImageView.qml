// The image view: angle and flip table with sizes and signal order, the
// display rectangle, hover to cursorPos (edges, letterbox, flips, turns,
// real size), entered and exited, the picture as drawn, and every change
// signal on the interface thread.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 640
    height: 480

    Component {
        id: viewComponent
        ImageView {
            property var log: []
            onCursorPosChanged: log.push("cursorPos")
            onHoverPosChanged: log.push("hoverPos")
            onPreserveAspectRatioChanged: log.push("preserveAspectRatio")
            onHFlipChanged: log.push("hFlip")
            onVFlipChanged: log.push("vFlip")
            onAngleChanged: log.push("angle")
            onRealSizeChanged: log.push("realSize")
            onImageSizeChanged: log.push("imageSize")
            onAdjustedRealSizeChanged: log.push("adjustedRealSize")
            onAdjustedImageSizeChanged: log.push("adjustedImageSize")
            onDisplayRectChanged: log.push("displayRect")
            onEntered: log.push("entered")
            onExited: log.push("exited")
        }
    }

    Component {
        id: probeComponent
        ThreadProbe {}
    }

    TestCase {
        id: test
        name: "ImageView"
        when: windowShown

        property var probes: []

        // Every signal of every view arrived on the interface thread.
        function cleanup() {
            for (var k = 0; k < probes.length; ++k) {
                if (probes[k])
                    compare(probes[k].offThreadSignals, 0)
            }
            probes = []
        }

        function makeView(w, h, props) {
            var p = props || {}
            p.width = w
            p.height = h
            var view = createTemporaryObject(viewComponent, root, p)
            verify(view)
            var probe = createTemporaryObject(probeComponent, test, {target: view})
            probes.push(probe)
            view.image = ViewInspector.quadrantImage(640, 480)
            view.log = []
            return view
        }

        // The signals of the table below, without the others.
        function sizeSignals(log) {
            var kept = ["angle", "realSize", "adjustedRealSize", "imageSize", "adjustedImageSize"]
            return log.filter(function (name) { return kept.indexOf(name) >= 0 })
        }

        function test_angles_data() {
            return [
                {tag: "0 to 90", from: 0, to: 90, angle: 90, signals: ["angle", "adjustedImageSize", "adjustedRealSize"], w: 480, h: 640},
                {tag: "0 to -90", from: 0, to: -90, angle: -90, signals: ["angle", "adjustedImageSize", "adjustedRealSize"], w: 480, h: 640},
                {tag: "90 to 270", from: 90, to: 270, angle: 270, signals: ["angle"], w: 480, h: 640},
                {tag: "0 to 180", from: 0, to: 180, angle: 180, signals: ["angle"], w: 640, h: 480},
                {tag: "0 to 360", from: 0, to: 360, angle: 0, signals: [], w: 640, h: 480},
                {tag: "0 to 450", from: 0, to: 450, angle: 90, signals: ["angle", "adjustedImageSize", "adjustedRealSize"], w: 480, h: 640},
                {tag: "0 to 100", from: 0, to: 100, angle: 90, signals: ["angle", "adjustedImageSize", "adjustedRealSize"], w: 480, h: 640},
                {tag: "0 to -45", from: 0, to: -45, angle: 0, signals: [], w: 640, h: 480},
                {tag: "-90 to -100", from: -90, to: -100, angle: -90, signals: [], w: 480, h: 640},
                {tag: "270 to 0", from: 270, to: 0, angle: 0, signals: ["angle", "adjustedImageSize", "adjustedRealSize"], w: 640, h: 480},
            ]
        }

        function test_angles(data) {
            var view = makeView(320, 240)
            view.angle = data.from
            view.log = []
            view.angle = data.to
            compare(view.angle, data.angle)
            compare(sizeSignals(view.log), data.signals)
            compare(view.adjustedImageSize, Qt.size(data.w, data.h))
            compare(view.adjustedRealSize, Qt.size(data.w, data.h))
            compare(view.imageSize, Qt.size(640, 480))
        }

        function test_sizeSignals() {
            var view = makeView(320, 240)
            view.image = ViewInspector.quadrantImage(640, 480)
            compare(sizeSignals(view.log), [], "the same size announces no size")
            view.image = ViewInspector.quadrantImage(320, 200)
            compare(sizeSignals(view.log), ["realSize", "adjustedRealSize", "imageSize", "adjustedImageSize"])
            compare(view.realSize, Qt.size(320, 200))
            // Set once, even to the picture's own size, the real size stays.
            view.log = []
            view.realSize = Qt.size(320, 200)
            compare(sizeSignals(view.log), [])
            view.image = ViewInspector.quadrantImage(100, 50)
            compare(sizeSignals(view.log), ["imageSize", "adjustedImageSize"])
            compare(view.realSize, Qt.size(320, 200))
            view.log = []
            view.realSize = Qt.size(64, 48)
            compare(sizeSignals(view.log), ["realSize", "adjustedRealSize"])
        }

        function test_flips() {
            var view = makeView(320, 240)
            view.hFlip = true
            view.hFlip = true
            view.vFlip = true
            view.preserveAspectRatio = false
            view.preserveAspectRatio = false
            compare(view.log, ["hFlip", "vFlip", "preserveAspectRatio"])
        }

        function test_displayRect_data() {
            return [
                {tag: "fit, wide item", w: 400, h: 240, angle: 0, keep: true, rect: Qt.rect(40, 0, 320, 240)},
                {tag: "fit, tall item", w: 320, h: 400, angle: 0, keep: true, rect: Qt.rect(0, 80, 320, 240)},
                {tag: "fit, turned", w: 400, h: 240, angle: 90, keep: true, rect: Qt.rect(110, 0, 180, 240)},
                {tag: "stretched", w: 400, h: 240, angle: 90, keep: false, rect: Qt.rect(0, 0, 400, 240)},
            ]
        }

        function test_displayRect(data) {
            var view = makeView(data.w, data.h, {angle: data.angle, preserveAspectRatio: data.keep})
            compare(view.displayRect, data.rect)
            // Announced at once with the item's new size, not at a paint.
            view.log = []
            view.width = data.w * 2
            verify(view.log.indexOf("displayRect") >= 0)
            view.width = data.w
            compare(view.displayRect, data.rect)
        }

        function test_pictureWithoutPixels() {
            var view = makeView(400, 240)
            view.image = ViewInspector.emptyImage()
            compare(view.imageSize, Qt.size(0, 0))
            compare(view.displayRect, Qt.rect(0, 0, 0, 0))
            view.log = []
            mouseMove(view, 200, 120)
            compare(view.log, [], "no hover reports")
            wait(50)
            view.image = ViewInspector.quadrantImage(640, 480)
            compare(view.displayRect, Qt.rect(40, 0, 320, 240))
            wait(50)
            mouseMove(root, root.width - 1, root.height - 1)
        }

        function test_hover_data() {
            // Item 400 x 240, picture 640 x 480: unturned it lies at
            // (40, 0, 320, 240), a quarter turn at (110, 0, 180, 240); in an
            // item 320 x 300 at (0, 30, 320, 240).
            return [
                {tag: "top-left", angle: 0, h: false, v: false, at: [40, 0], pixel: [0, 0]},
                {tag: "centre", angle: 0, h: false, v: false, at: [200, 120], pixel: [320, 240]},
                {tag: "inside", angle: 0, h: false, v: false, at: [50, 20], pixel: [20, 40]},
                {tag: "the right edge gives the last column", angle: 0, h: false, v: false, at: [360, 120], pixel: [639, 240]},
                {tag: "the bottom edge gives the last row", size: [320, 300], angle: 0, h: false, v: false, at: [160, 270], pixel: [320, 479]},
                {tag: "mirrored bottom edge", size: [320, 300], angle: 0, h: false, v: true, at: [160, 270], pixel: [320, 0]},
                {tag: "mirrored left edge", angle: 0, h: true, v: false, at: [40, 0], pixel: [639, 0]},
                {tag: "mirrored right edge", angle: 0, h: true, v: false, at: [360, 0], pixel: [0, 0]},
                {tag: "mirrored top-bottom", angle: 0, h: false, v: true, at: [40, 0], pixel: [0, 479]},
                {tag: "quarter turn", angle: 90, h: false, v: false, at: [110, 0], pixel: [0, 479]},
                {tag: "quarter turn, mirrored", angle: 90, h: true, v: false, at: [110, 0], pixel: [0, 0]},
                {tag: "half turn", angle: 180, h: false, v: false, at: [40, 0], pixel: [639, 479]},
                {tag: "three quarters", angle: 270, h: false, v: false, at: [110, 0], pixel: [639, 0]},
                {tag: "three quarters, mirrored top-bottom", angle: -90, h: false, v: true, at: [110, 0], pixel: [0, 0]},
            ]
        }

        function test_hover(data) {
            var size = data.size || [400, 240]
            var view = makeView(size[0], size[1], {angle: data.angle, hFlip: data.h, vFlip: data.v})
            mouseMove(view, size[0] / 2, size[1] / 2)
            mouseMove(view, data.at[0], data.at[1])
            compare(view.cursorPos, Qt.point(data.pixel[0], data.pixel[1]))
            compare(view.hoverPos, Qt.point(data.at[0], data.at[1]))
            mouseMove(root, root.width - 1, root.height - 1)
        }

        function test_hoverInRealSizeUnits() {
            var view = makeView(400, 240)
            view.realSize = Qt.size(64, 48)
            mouseMove(view, 200, 120)
            compare(view.cursorPos, Qt.point(32, 24))
            mouseMove(view, 360, 120)
            compare(view.cursorPos, Qt.point(63, 24))
            mouseMove(root, root.width - 1, root.height - 1)
        }

        function test_enteredAndExited() {
            var view = makeView(400, 240)
            mouseMove(root, root.width - 1, root.height - 1)
            view.log = []
            mouseMove(view, 200, 120)
            mouseMove(view, 210, 130)
            compare(view.log.filter(function (n) { return n === "entered" || n === "exited" }), ["entered"])
            // The letterbox beside the picture changes neither position.
            var cursor = view.cursorPos
            var hover = view.hoverPos
            view.log = []
            mouseMove(view, 20, 120)
            compare(view.log, ["exited"])
            compare(view.cursorPos, cursor)
            compare(view.hoverPos, hover)
            mouseMove(root, root.width - 1, root.height - 1)
            compare(view.log, ["exited"], "exited once")
        }

        function colourAt(image, x, y) {
            var c = ViewInspector.pixel(image, x, y)
            return [Math.round(c.r * 255), Math.round(c.g * 255), Math.round(c.b * 255)]
        }

        function test_drawn_data() {
            // What shows at the top-left and top-right of the drawn picture:
            // red, green over blue, white unturned.
            return [
                {tag: "unturned", angle: 0, h: false, v: false, left: [255, 0, 0], right: [0, 255, 0]},
                {tag: "mirrored", angle: 0, h: true, v: false, left: [0, 255, 0], right: [255, 0, 0]},
                {tag: "mirrored top-bottom", angle: 0, h: false, v: true, left: [0, 0, 255], right: [255, 255, 255]},
                {tag: "quarter turn", angle: 90, h: false, v: false, left: [0, 0, 255], right: [255, 0, 0]},
                {tag: "half turn", angle: 180, h: false, v: false, left: [255, 255, 255], right: [0, 0, 255]},
                {tag: "three quarters", angle: 270, h: false, v: false, left: [0, 255, 0], right: [255, 255, 255]},
                {tag: "quarter turn, mirrored", angle: 90, h: true, v: false, left: [255, 0, 0], right: [0, 0, 255]},
            ]
        }

        function test_drawn(data) {
            var view = makeView(240, 240, {angle: data.angle, hFlip: data.h, vFlip: data.v})
            var d = view.displayRect
            waitForRendering(view)
            var shot = grabImage(view)
            var left = [shot.red(d.x + 4, d.y + 4), shot.green(d.x + 4, d.y + 4), shot.blue(d.x + 4, d.y + 4)]
            var rx = d.x + d.width - 5
            var right = [shot.red(rx, d.y + 4), shot.green(rx, d.y + 4), shot.blue(rx, d.y + 4)]
            compare(left, data.left)
            compare(right, data.right)
        }

        function test_zzSignalsOnTheInterfaceThread() {
            var view = makeView(400, 240)
            for (var i = 0; i < 8; ++i) {
                view.width = 300 + 20 * i
                view.angle = 90 * i
                view.image = ViewInspector.quadrantImage(100 + i, 80)
                mouseMove(view, 150, 100 + i)
                wait(30)
            }
            var probe = probes[probes.length - 1]
            verify(probe.signalCount > 0)
            verify(probe.framesRendered > 0)
            compare(probe.rendersOnOwnThread, ViewInspector.renderLoop() === "threaded")
        }
    }
}
