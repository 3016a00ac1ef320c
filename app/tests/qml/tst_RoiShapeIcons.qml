import QtQuick
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.CorvixTest

// The drawn ROI, isotherm and tool icons alone, each in a plain item of the
// size its users give it. The expected numbers are worked out by hand from
// the drawing rules (products truncated, whole-pixel centring), not read
// back from the icons; canvas pixels are read from the canvas after it
// painted: on the stroke, inside and outside the shape.
Item {
    id: root
    width: 400
    height: 300

    Component { id: hostComponent; Item {} }
    Component { id: spyComponent; SignalSpy {} }

    Component { id: circleComponent; CircleRoiShapeIcon {} }
    Component { id: squareComponent; SquareRoiShapeIcon {} }
    Component { id: freehandComponent; FreehandRoiShapeIcon {} }
    Component { id: polygonComponent; PolygonRoiShapeIcon {} }
    Component { id: multiLineComponent; MultiLineRoiShapeIcon {} }
    Component { id: crosshairComponent; CrosshairRoiShapeIcon {} }
    Component { id: cursorComponent; CursorRoiShapeIcon {} }
    Component { id: lineComponent; LineRoiShapeIcon {} }
    Component { id: ellipseComponent; EllipseRoiShapeIcon {} }
    Component { id: rectangleComponent; RectangleRoiShapeIcon {} }
    Component { id: measurementComponent; MeasurementCursorRoiShapeIcon {} }
    Component { id: addRemoveComponent; AddRemovePointsIcon {} }
    Component { id: importExportComponent; RoiImportExportActionsIcon {} }
    Component { id: isothermsComponent; IsothermsIcon {} }
    Component { id: collapsedComponent; IsothermsCollapsedIcon {} }
    Component { id: expandedComponent; IsothermsExpandedIcon {} }
    Component { id: boundedComponent; IsothermsBoundedArrowIcon {} }
    Component { id: doubleComponent; IsothermsDoubleBoundedArrowsIcon {} }
    Component { id: segmentationComponent; SegmentationIcon {} }
    Component { id: rotationComponent; RotationPartialIcon {} }
    Component { id: loopComponent; LoopBetweenBoundsIcon {} }
    Component { id: multiRoiComponent; GenericMultiRoiIcon {} }

    TestCase {
        id: testCase
        name: "RoiShapeIcons"
        when: windowShown

        // The size check's lines are debug-level: kept for the tests to read.
        function init() {
            TestSupport.keepDebugLines()
        }
        function cleanup() {
            TestSupport.release()
        }
        function sizeCheckLines() {
            return TestSupport.debugLines().filter(line => line.indexOf("sizeMultiplier was set too high") >= 0)
        }

        function components() {
            return {
                circle: circleComponent, square: squareComponent, freehand: freehandComponent,
                polygon: polygonComponent, multiLine: multiLineComponent, crosshair: crosshairComponent,
                cursor: cursorComponent, line: lineComponent, ellipse: ellipseComponent,
                rectangle: rectangleComponent, measurement: measurementComponent, addRemove: addRemoveComponent,
                importExport: importExportComponent, isotherms: isothermsComponent, collapsed: collapsedComponent,
                expanded: expandedComponent, bounded: boundedComponent, double: doubleComponent,
                segmentation: segmentationComponent, rotation: rotationComponent, loop: loopComponent,
                multiRoi: multiRoiComponent
            }
        }

        function host(w, h) {
            return createTemporaryObject(hostComponent, root, { x: 10, y: 10, width: w, height: h })
        }
        // The icon `kind` made in a fresh host of w x h.
        function make(kind, w, h, props) {
            const holder = host(w, h)
            const icon = createTemporaryObject(components()[kind], holder, props || {})
            verify(icon, kind)
            return icon
        }
        function child(item, name) {
            const found = findChild(item, name)
            verify(found, name)
            return found
        }
        // An item's box in the coordinates of `space`, before its own
        // transform (the line bars turn about a point of their own).
        function box(item, space) {
            const p = item.parent.mapToItem(space, item.x, item.y)
            return [p.x, p.y, item.width, item.height]
        }
        function compareBox(item, space, expected, tag) {
            const b = box(item, space)
            for (let i = 0; i < 4; ++i)
                fuzzyCompare(b[i], expected[i], 0.001, tag + " [" + i + "] " + JSON.stringify(b))
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }
        // The canvas the icon draws on, once it has painted at least `count` times.
        function paintedCanvas(canvas, paintSpy, count) {
            tryVerify(() => paintSpy.count >= count && canvas.available, 5000)
            return canvas
        }
        function pixel(canvas, x, y) {
            const d = canvas.getContext("2d").getImageData(x, y, 1, 1).data
            return [d[0], d[1], d[2], d[3]]
        }
        // The pixel (x, y) holds `color` nearly opaque, or nothing when color is null.
        function probe(canvas, x, y, color, tag) {
            const p = pixel(canvas, x, y)
            if (color === null) {
                compare(p[3], 0, tag + " (" + x + ", " + y + ") should stay empty: " + p)
                return
            }
            const c = Qt.color(color)
            verify(p[3] >= 200, tag + " (" + x + ", " + y + ") should be drawn: " + p)
            // Premultiplied or not, an opaque pixel holds the colour itself.
            verify(Math.abs(p[0] - Math.round(c.r * 255)) <= 40 && Math.abs(p[1] - Math.round(c.g * 255)) <= 40
                   && Math.abs(p[2] - Math.round(c.b * 255)) <= 40, tag + " (" + x + ", " + y + ") colour " + p)
        }
        function canvasOf(icon, name) {
            if (name === "")
                return icon
            return child(icon, name)
        }

        // ---- Geometry of the rectangle-drawn icons --------------------------------
        function test_geometry_data() {
            return [
                // The outline shapes in the shapes popup's 30 x 40 buttons.
                { tag: "square 30x40", kind: "square", w: 30, h: 40, props: {},
                  boxes: { rectangleRectangle: [5, 10, 20, 20] } },
                { tag: "square swatch 30x30 x1.4", kind: "square", w: 30, h: 30, props: { sizeMultiplier: 1.4 },
                  boxes: { rectangleRectangle: [4, 4, 21, 21] } },
                { tag: "crosshair 30x40", kind: "crosshair", w: 30, h: 40, props: {},
                  boxes: { rectangleRectangle: [1, 6, 28, 28], verticalBar: [14, 6, 2, 28], horizontalBar: [3, 19, 24, 2],
                           centerRing: [11, 16, 8, 8] } },
                { tag: "crosshair height 24 truncates", kind: "crosshair", w: 24, h: 24, props: {},
                  boxes: { rectangleRectangle: [4, 4, 16, 16] } },
                { tag: "crosshair swatch x1.6 overhangs", kind: "crosshair", w: 30, h: 30, props: { sizeMultiplier: 1.6 },
                  boxes: { rectangleRectangle: [-2, -2, 33, 33], centerRing: [11, 11, 8, 8] } },
                { tag: "crosshair ring wider than its bars", kind: "crosshair", w: 10, h: 10, props: {},
                  boxes: { rectangleRectangle: [1, 1, 7, 7], centerRing: [1, 1, 8, 8] } },
                { tag: "cursor 30x40", kind: "cursor", w: 30, h: 40, props: {},
                  boxes: { spotCenterRectangle: [13, 18, 4, 4], topArm: [13, 12, 4, 6], bottomArm: [13, 22, 4, 6],
                           leftArm: [7, 18, 6, 4], rightArm: [17, 18, 6, 4] } },
                { tag: "cursor toolbar 40x46", kind: "cursor", w: 40, h: 46, props: {},
                  boxes: { spotCenterRectangle: [18, 21, 4, 4] } },
                { tag: "cursor x1.5 real arms", kind: "cursor", w: 30, h: 40, props: { sizeMultiplier: 1.5 },
                  boxes: { topArm: [13, 9, 4, 9], leftArm: [4, 18, 9, 4] } },
                { tag: "cursor x1.25 keeps the fraction", kind: "cursor", w: 30, h: 40, props: { sizeMultiplier: 1.25 },
                  boxes: { rightArm: [17, 18, 7.5, 4] } },
                { tag: "line 30x40", kind: "line", w: 30, h: 40, props: {},
                  boxes: { lineButtonRectangle: [13.75, 8, 2.5, 24] } },
                { tag: "line swatch x1.3", kind: "line", w: 30, h: 30, props: { sizeMultiplier: 1.3 },
                  boxes: { lineButtonRectangle: [13.75, 3, 2.5, 23] } },
                { tag: "line toolbar 40x46", kind: "line", w: 40, h: 46, props: {},
                  boxes: { lineButtonRectangle: [18.75, 9, 2.5, 27] } },
                { tag: "rectangle 30x40", kind: "rectangle", w: 30, h: 40, props: {},
                  boxes: { rectangleRectangle: [5, 12, 20, 16] } },
                { tag: "rectangle swatch x1.5", kind: "rectangle", w: 30, h: 30, props: { sizeMultiplier: 1.5 },
                  boxes: { rectangleRectangle: [4, 5.7, 22, 17.6] } },
                { tag: "rectangle toolbar 40x46", kind: "rectangle", w: 40, h: 46, props: {},
                  boxes: { rectangleRectangle: [8, 13.8, 23, 18.4] } },
                { tag: "measurement 30x40 odd side", kind: "measurement", w: 30, h: 40, props: {},
                  boxes: { spotCenterRectangle: [9, 14, 11, 11], topArm: [14, 9, 1, 5], bottomArm: [14, 25, 1, 5],
                           leftArm: [4, 19, 5, 1], rightArm: [20, 19, 5, 1] } },
                { tag: "measurement swatch x1.5", kind: "measurement", w: 30, h: 30, props: { sizeMultiplier: 1.5 },
                  boxes: { spotCenterRectangle: [9, 9, 11, 11], topArm: [14, 4, 1, 5] } },
                { tag: "measurement toolbar 40x46", kind: "measurement", w: 40, h: 46, props: {},
                  boxes: { spotCenterRectangle: [14, 17, 11, 11], topArm: [19, 12, 1, 5] } },
                // Isotherm panel icons at their own 24 x 26 and in the 36 x 36 toggle.
                { tag: "isotherms 24x26", kind: "isotherms", w: 24, h: 26, props: { numIsotherms: 3 },
                  boxes: { topBar: [0, 1, 16, 6], middleBar: [4, 10, 16, 6], bottomBar: [8, 19, 16, 6],
                           countBadge: [3, 4, 18, 18] } },
                { tag: "collapsed 24x26 one bar", kind: "collapsed", w: 24, h: 26, props: {},
                  boxes: { leftUnderlay: [4, 10, 6, 6], leftOverlay: [7, 10, 6, 6], middlePiece: [9, 10, 6, 6],
                           rightUnderlay: [14, 10, 6, 6], rightOverlay: [11, 10, 6, 6] } },
                { tag: "collapsed 36x36 three segments", kind: "collapsed", w: 36, h: 36, fill: true, props: {},
                  boxes: { leftUnderlay: [4, 15, 6, 6], leftOverlay: [7, 15, 6, 6], middlePiece: [15, 15, 6, 6],
                           rightUnderlay: [26, 15, 6, 6], rightOverlay: [23, 15, 6, 6] } },
                { tag: "collapsed width 40 wider gaps", kind: "collapsed", w: 40, h: 26, fill: true, props: {},
                  boxes: { leftOverlay: [7, 10, 6, 6], middlePiece: [17, 10, 6, 6], rightOverlay: [27, 10, 6, 6] } },
                { tag: "expanded 24x26", kind: "expanded", w: 24, h: 26, props: {},
                  boxes: { upperBar: [4, 5, 20, 6], lowerBar: [0, 15, 20, 6] } },
                { tag: "expanded 36x36", kind: "expanded", w: 36, h: 36, fill: true, props: {},
                  boxes: { upperBar: [4, 10, 20, 6], lowerBar: [12, 20, 20, 6] } },
                { tag: "expanded no side margin", kind: "expanded", w: 36, h: 36, fill: true, props: { sideMargin: 0 },
                  boxes: { upperBar: [0, 10, 20, 6], lowerBar: [16, 20, 20, 6] } },
                // Isotherm kind icons at the 32 x 32 of the dialogs and popups...
                { tag: "lower bound 32", kind: "bounded", w: 32, h: 32, props: { showMinimumAndUpArrow: true },
                  boxes: { upArrowText: [5, 2, 22, 22], minimumBar: [3, 25, 26, 4] } },
                { tag: "upper bound 32", kind: "bounded", w: 32, h: 32, props: { showMaximumAndDownArrow: true },
                  boxes: { downArrowText: [5, 8, 22, 22], maximumBar: [3, 3, 26, 4] } },
                { tag: "lower bound slice cell 26", kind: "bounded", w: 26, h: 26, fill: true,
                  props: { showMinimumAndUpArrow: true, arrowSize: 16, containingRectWidth: 20 },
                  boxes: { upArrowText: [5, 2, 16, 16], minimumBar: [3, 19, 20, 4] } },
                { tag: "lower bound swatch 30", kind: "bounded", w: 30, h: 30, fill: true,
                  props: { showMinimumAndUpArrow: true, containingRectWidth: 24 },
                  boxes: { upArrowText: [4, 1, 22, 22], minimumBar: [3, 23, 24, 4] } },
                { tag: "interval 32", kind: "double", w: 32, h: 32, props: {},
                  boxes: { topRectangle: [3, 2, 26, 2], downArrowText: [1, 4, 17, 17], upArrowText: [14, 11, 17, 17],
                           bottomRectangle: [3, 28, 26, 2] } },
                { tag: "interval swatch 30", kind: "double", w: 30, h: 30, fill: true, props: {},
                  boxes: { topRectangle: [2, 2, 26, 2], downArrowText: [1, 4, 17, 17], upArrowText: [12, 9, 17, 17],
                           bottomRectangle: [2, 26, 26, 2] } },
                { tag: "interval slice cell full width", kind: "double", w: 26, h: 26, fill: true,
                  props: { arrowSize: 14 }, boxes: { topRectangle: [0, 2, 26, 2], bottomRectangle: [0, 22, 26, 2] } },
                // ...the inverted interval on the engine's whole pixels: the
                // lines at 14 and 17, not 14.5 and 17.5.
                { tag: "inverted interval 32", kind: "double", w: 32, h: 32, props: { inverted: true },
                  boxes: { topMiddleRectangle: [3, 14, 26, 1], bottomMiddleRectangle: [3, 17, 26, 1],
                           upInvertedArrowText: [9, 1, 14, 14], downInvertedArrowText: [9, 17, 14, 14] } },
                // The multi-ROI icon at height 32.
                { tag: "multi-ROI 32 high", kind: "multiRoi", w: 32, h: 32, fill: true, props: {},
                  boxes: { miniCursorBox: [2, 2, 12, 12], spotCenterRectangle: [7, 7, 2, 2], miniTopArm: [7, 3, 2, 4],
                           miniBottomArm: [7, 9, 2, 4], miniLeftArm: [3, 7, 4, 2], miniRightArm: [9, 7, 4, 2],
                           lineButtonRectangle: [18, -2, 0.7, 16], circleRectangle: [2, 18, 12, 12],
                           rectangleRectangle: [18, 18, 12, 12] } },
                { tag: "multi-ROI 40 high", kind: "multiRoi", w: 32, h: 40, fill: true, props: { strikeout: true },
                  boxes: { miniTopArm: [7, 7, 2, 4], circleRectangle: [2, 22, 12, 12],
                           upperStrikeoutRectangle: [0, 11, 32, 1], lowerStrikeoutRectangle: [0, 28, 32, 1] } }
            ]
        }

        function test_geometry(data) {
            const holder = host(data.w, data.h)
            const props = Object.assign({}, data.props)
            const icon = createTemporaryObject(components()[data.kind], holder, props)
            verify(icon)
            if (data.fill)
                icon.anchors.fill = holder
            waitForRendering(icon)
            for (const name in data.boxes)
                compareBox(child(icon, name), holder, data.boxes[name], name)
        }

        // ---- Derived sizes: int, multiplied left to right, truncated -------------
        function test_derivedSizes_data() {
            return [
                { tag: "circle 30x40", kind: "circle", w: 30, h: 40, props: {},
                  expect: { circleHeight: 24, centerX: 15, centerY: 20 } },
                { tag: "circle 26 x1.6 gives 24.96", kind: "circle", w: 26, h: 26, props: { sizeMultiplier: 1.6 },
                  expect: { circleHeight: 24, centerX: 13, centerY: 13 } },
                { tag: "circle odd parent", kind: "circle", w: 31, h: 41, props: {},
                  expect: { circleHeight: 24, centerX: 15, centerY: 20 } },
                { tag: "freehand 30x40", kind: "freehand", w: 30, h: 40, props: {},
                  expect: { freehandWidth: 30, freehandHeight: 40 } },
                { tag: "freehand x0.5", kind: "freehand", w: 30, h: 40, props: { sizeMultiplier: 0.5 },
                  expect: { freehandWidth: 15, freehandHeight: 20 } },
                { tag: "polygon 30x40", kind: "polygon", w: 30, h: 40, props: {},
                  expect: { polygonWidth: 21, polygonHeight: 28 } },
                { tag: "polygon swatch x1.2", kind: "polygon", w: 30, h: 30, props: { sizeMultiplier: 1.2 },
                  expect: { polygonWidth: 25, polygonHeight: 25 } },
                { tag: "multi-line 40 high", kind: "multiLine", w: 30, h: 40, props: {},
                  expect: { rectangleHeight: 24 } },
                { tag: "multi-line swatch x1.3", kind: "multiLine", w: 30, h: 30, props: { sizeMultiplier: 1.3 },
                  expect: { rectangleHeight: 23 } },
                { tag: "line 46 high is 27 not 28", kind: "line", w: 40, h: 46, props: {},
                  expect: { rectangleHeight: 27 } },
                { tag: "ellipse 30x40", kind: "ellipse", w: 30, h: 40, props: {},
                  expect: { ellipseHeight: 24, centerX: 15, centerY: 20 } },
                { tag: "ellipse toolbar", kind: "ellipse", w: 40, h: 46, props: {},
                  expect: { ellipseHeight: 27, centerX: 20, centerY: 23 } },
                { tag: "measurement 46 high", kind: "measurement", w: 40, h: 46, props: {},
                  expect: { squareSideLength: 11, tyneLength: 5 } },
                { tag: "crosshair 30 x1.6", kind: "crosshair", w: 30, h: 30, props: { sizeMultiplier: 1.6 },
                  expect: { squareHeight: 33 } }
            ]
        }

        function test_derivedSizes(data) {
            const icon = make(data.kind, data.w, data.h, data.props)
            for (const name in data.expect)
                compare(icon[name], data.expect[name], name)
        }

        // ---- The start-up size check ---------------------------------------------
        // icon, parent, multiplier -> the exact line (or none) and the size
        // it freezes; the parent then grows and a frozen size stays.
        function test_sizeCheck_data() {
            const C = "CircleRoiShapeIcon: sizeMultiplier was set too high for parent height: "
            const S = "SquareRoiShapeIcon: sizeMultiplier was set too high for parent height: "
            const F = "FreehandRoiShapeIcon: sizeMultiplier was set too high: "
            const P = "PolygonRoiShapeIcon: sizeMultiplier was set too high: "
            const L = "LineRoiShapeIcon: sizeMultiplier was set too high for parent height: "
            const E = "EllipseRoiShapeIcon: sizeMultiplier was set too high for parent height: "
            const R = "RectangleRoiShapeIcon: sizeMultiplier was set too high for parent height: "
            const M = "MeasurementCursorRoiShapeIcon: sizeMultiplier was set too high for parent height: "
            return [
                { tag: "circle x2 in 40", kind: "circle", w: 30, h: 40, m: 2, log: C + "2. Resetting.",
                  frozen: { circleHeight: 24 } },
                { tag: "circle x1.75", kind: "circle", w: 30, h: 40, m: 1.75, log: C + "1.75. Resetting.",
                  frozen: { circleHeight: 24 } },
                { tag: "square x2.5", kind: "square", w: 30, h: 40, m: 2.5, log: S + "2.5. Resetting.",
                  frozen: { squareHeight: 20 } },
                { tag: "freehand x1.2", kind: "freehand", w: 30, h: 40, m: 1.2, log: F + "1.2. Resetting.",
                  frozen: { freehandHeight: 40, freehandWidth: 30 } },
                { tag: "polygon x1.5", kind: "polygon", w: 30, h: 40, m: 1.5, log: P + "1.5. Resetting.",
                  frozen: { polygonHeight: 28, polygonWidth: 21 } },
                { tag: "line x1.7 in 30", kind: "line", w: 30, h: 30, m: 1.7, log: L + "1.7. Resetting.",
                  frozen: { rectangleHeight: 18 } },
                { tag: "ellipse x1.7 in 30", kind: "ellipse", w: 30, h: 30, m: 1.7, log: E + "1.7. Resetting.",
                  frozen: { ellipseHeight: 18 } },
                { tag: "rectangle x2.5 in 40", kind: "rectangle", w: 30, h: 40, m: 2.5, log: R + "2.5. Resetting.",
                  frozen: { rectangleHeight: 20 } },
                { tag: "measurement x5 in 40", kind: "measurement", w: 30, h: 40, m: 5, log: M + "5. Resetting.",
                  frozen: { squareSideLength: 10, tyneLength: 5 } },
                // Strict comparisons: these stay bound and follow the parent.
                { tag: "freehand exactly 1", kind: "freehand", w: 30, h: 40, m: 1, log: "",
                  follows: { freehandHeight: 60, freehandWidth: 30 } },
                { tag: "rectangle exactly 2", kind: "rectangle", w: 30, h: 40, m: 2, log: "",
                  follows: { rectangleHeight: 60 } },
                { tag: "line x1.6 in 30", kind: "line", w: 30, h: 30, m: 1.6, log: "",
                  follows: { rectangleHeight: 57 } },
                // The icons without the check never reset.
                { tag: "crosshair x5", kind: "crosshair", w: 30, h: 40, m: 5, log: "",
                  follows: { squareHeight: 210 } },
                { tag: "multi-line x5", kind: "multiLine", w: 30, h: 40, m: 5, log: "",
                  follows: { rectangleHeight: 180 } }
            ]
        }

        function test_sizeCheck(data) {
            const holder = host(data.w, data.h)
            const icon = createTemporaryObject(components()[data.kind], holder, { sizeMultiplier: data.m })
            verify(icon)
            // Written once, at completion, or not at all.
            compare(sizeCheckLines(), data.log !== "" ? [data.log] : [])
            holder.height = 60
            const expected = data.log !== "" ? data.frozen : data.follows
            for (const name in expected)
                compare(icon[name], expected[name], name)
        }

        // A height of 0 at completion never fires: the sizes stay bound and
        // take the parent's size once it has one, past the icon's edges.
        function test_sizeCheckAtHeightZero_data() {
            return [
                { tag: "circle", kind: "circle", expect: { circleHeight: 120 } },
                { tag: "square", kind: "square", expect: { squareHeight: 100 } },
                { tag: "freehand", kind: "freehand", expect: { freehandHeight: 200, freehandWidth: 150 } },
                { tag: "polygon", kind: "polygon", expect: { polygonHeight: 140, polygonWidth: 105 } },
                { tag: "line", kind: "line", expect: { rectangleHeight: 120 } },
                { tag: "ellipse", kind: "ellipse", expect: { ellipseHeight: 120 } },
                { tag: "rectangle", kind: "rectangle", expect: { rectangleHeight: 100 } },
                { tag: "measurement", kind: "measurement", expect: { squareSideLength: 50 } }
            ]
        }

        function test_sizeCheckAtHeightZero(data) {
            const holder = host(0, 0)
            const icon = createTemporaryObject(components()[data.kind], holder, { sizeMultiplier: 5 })
            compare(sizeCheckLines(), [])
            holder.width = 30
            holder.height = 40
            for (const name in data.expect)
                compare(icon[name], data.expect[name], name)
        }

        // The cursor's own check: a cross taller than the icon puts the arm
        // length back to 6, and touches nothing else.
        function test_cursorTyneCheck_data() {
            return [
                { tag: "default in 10 keeps 6", h: 10, tyne: 6, m: 1, expect: 6 },
                { tag: "10 in 20 goes back", h: 20, tyne: 10, m: 1, expect: 6 },
                { tag: "10 in 24 is not greater", h: 24, tyne: 10, m: 1, expect: 10 },
                { tag: "multiplier counts", h: 30, tyne: 10, m: 1.5, expect: 6 },
                { tag: "height 0 resets a custom length", h: 0, tyne: 10, m: 1, expect: 6 }
            ]
        }

        function test_cursorTyneCheck(data) {
            const icon = make("cursor", 30, data.h, { tyneLength: data.tyne, sizeMultiplier: data.m })
            compare(icon.tyneLength, data.expect)
            compare(icon.sizeMultiplier, data.m)
            compare(TestSupport.debugLines(), [])
        }

        // ---- Canvas pictures: probes on the stroke, inside and outside -----------
        function test_canvasPixels_data() {
            const W = "white"
            return [
                { tag: "circle 30x40", kind: "circle", w: 30, h: 40, props: {}, canvas: "circleCanvas",
                  on: [[4, 20], [15, 9], [25, 20], [15, 30]], off: [[15, 20], [1, 1], [28, 38]] },
                { tag: "circle slice cell x1.6", kind: "circle", w: 26, h: 26, props: { sizeMultiplier: 1.6 },
                  canvas: "circleCanvas", on: [[2, 13], [23, 13], [13, 2]], off: [[13, 13], [0, 0]] },
                { tag: "ellipse 30x40", kind: "ellipse", w: 30, h: 40, props: {}, canvas: "canvas",
                  on: [[4, 20], [15, 12], [25, 20], [15, 27]], off: [[15, 20], [15, 9], [1, 1]] },
                { tag: "freehand 30x40", kind: "freehand", w: 30, h: 40, props: {}, canvas: "freehandCanvas",
                  on: [[15, 6], [4, 20], [25, 20], [15, 33]], off: [[15, 20], [1, 1], [28, 2]] },
                { tag: "freehand x0.5 top-left", kind: "freehand", w: 30, h: 40, props: { sizeMultiplier: 0.5 },
                  canvas: "freehandCanvas", on: [[7, 3], [2, 10]], off: [[15, 20], [7, 10], [25, 30]] },
                // Canvas coordinates: 21 x 28 at (3, 6) of the icon.
                { tag: "polygon 30x40 closed", kind: "polygon", w: 30, h: 40, props: {}, canvas: "polygonCanvas",
                  on: [[10, 2], [10, 25], [19, 14], [3, 8], [3, 19]], off: [[10, 14], [0, 0], [20, 27]] },
                { tag: "polygon nudge", kind: "polygon", w: 30, h: 40, props: { nudge: true }, canvas: "polygonCanvas",
                  on: [[11, 2], [2, 14]], off: [[10, 14]] },
                { tag: "multi-line open", kind: "multiLine", w: 30, h: 40, props: {}, canvas: "multiLineCanvas",
                  on: [[2, 21], [5, 17], [12, 17], [18, 12], [21, 2]], off: [[12, 12], [2, 2], [21, 21]] },
                { tag: "add/remove points 40x40", kind: "addRemove", w: 40, h: 40, props: {}, canvas: "iconCanvas",
                  on: [[20, 13], [6, 20], [33, 20], [16, 13]], off: [[20, 30], [2, 2], [20, 20]],
                  black: [[13, 13]] },
                { tag: "import/export 54x30", kind: "importExport", w: 54, h: 30, props: {}, canvas: "iconCanvas",
                  color: "#cccccc", on: [[0, 7], [6, 2], [24, 7], [20, 1], [1, 20], [9, 20], [5, 24], [20, 21]],
                  off: [[6, 7], [20, 7], [5, 20], [13, 20], [25, 25]] },
                { tag: "segmentation 24x26", kind: "segmentation", w: 24, h: 26, props: {}, canvas: "iconCanvas",
                  on: [[12, 4], [12, 20], [4, 12], [19, 12]], off: [[1, 2], [6, 3], [6, 21], [22, 2]] },
                { tag: "segmentation square in 30 high", kind: "segmentation", w: 24, h: 30, props: {},
                  canvas: "iconCanvas", on: [[4, 12]], off: [[6, 3]] },
                { tag: "rotation 30x30", kind: "rotation", w: 30, h: 30, fill: true, props: {}, canvas: "",
                  color: "#cccccc", on: [[7, 28], [22, 1], [0, 23], [29, 6]], off: [[15, 15], [2, 2], [27, 27]] },
                // Canvas 24 x 22 at (3, 3) of the 30 x 30 parent.
                { tag: "loop 30x30", kind: "loop", w: 30, h: 30, props: {}, canvas: "iconCanvas", color: "#cccccc",
                  on: [[1, 17], [22, 17], [12, 15], [12, 20], [3, 9], [19, 6]], off: [[20, 14], [12, 12], [8, 0]] }
            ]
        }

        function test_canvasPixels(data) {
            const holder = host(data.w, data.h)
            const icon = createTemporaryObject(components()[data.kind], holder, data.props)
            verify(icon)
            const canvas = canvasOf(icon, data.canvas)
            const painted = spy(canvas, "painted")
            if (data.fill)
                icon.anchors.fill = holder
            paintedCanvas(canvas, painted, 1)
            const color = data.color || "white"
            for (const p of data.on)
                probe(canvas, p[0], p[1], color, "stroke")
            for (const p of data.off)
                probe(canvas, p[0], p[1], null, "empty")
            for (const p of (data.black || []))
                probe(canvas, p[0], p[1], "black", "marker centre")
        }

        // The polygon canvas sits a pixel left of the icon's middle, on the
        // engine's whole pixels (x 3 for a 21-wide canvas in 30, not 3.5).
        function test_polygonAndMultiLinePlaces() {
            const polygon = make("polygon", 30, 40, {})
            compareBox(child(polygon, "polygonCanvas"), polygon, [3, 6, 21, 28], "polygon canvas")
            // Unsized, the multi-line icon is 0 x 0 at its parent's corner and
            // its canvas is centred on that corner.
            const line = make("multiLine", 30, 40, {})
            compare(line.width, 0)
            compare(line.height, 0)
            compareBox(child(line, "multiLineCanvas"), line.parent, [-12, -12, 24, 24], "multi-line canvas")
        }

        // ---- Repaints: a colour change and hide/show, nothing for the rest --------
        function test_repaints_data() {
            return [
                { tag: "circle", kind: "circle", w: 30, h: 40, canvas: "circleCanvas", probe: [4, 20], hide: true },
                { tag: "ellipse", kind: "ellipse", w: 30, h: 40, canvas: "canvas", probe: [4, 20], hide: true },
                { tag: "freehand", kind: "freehand", w: 30, h: 40, canvas: "freehandCanvas", probe: [15, 6], hide: true },
                { tag: "polygon", kind: "polygon", w: 30, h: 40, canvas: "polygonCanvas", probe: [10, 2], hide: true },
                { tag: "multi-line", kind: "multiLine", w: 30, h: 40, canvas: "multiLineCanvas", probe: [5, 17],
                  hide: true },
                { tag: "import/export", kind: "importExport", w: 54, h: 30, canvas: "iconCanvas", probe: [0, 7],
                  hide: true },
                { tag: "loop", kind: "loop", w: 30, h: 30, canvas: "iconCanvas", probe: [1, 17], hide: true },
                { tag: "rotation", kind: "rotation", w: 30, h: 30, canvas: "", probe: [7, 28], hide: true, fill: true },
                // These two repaint on colour only.
                { tag: "add/remove points", kind: "addRemove", w: 40, h: 40, canvas: "iconCanvas", probe: [20, 13],
                  hide: false },
                { tag: "segmentation", kind: "segmentation", w: 24, h: 26, canvas: "iconCanvas", probe: [4, 12],
                  hide: false }
            ]
        }

        function test_repaints(data) {
            const holder = host(data.w, data.h)
            const icon = createTemporaryObject(components()[data.kind], holder, {})
            const canvas = canvasOf(icon, data.canvas)
            const painted = spy(canvas, "painted")
            if (data.fill)
                icon.anchors.fill = holder
            paintedCanvas(canvas, painted, 1)
            // Nothing more is pending once the first paint is in.
            waitForRendering(icon)
            const first = painted.count
            icon.iconColor = "red"
            tryCompare(painted, "count", first + 1)
            probe(canvas, data.probe[0], data.probe[1], "red", "after a colour change")
            icon.iconColor = "#00ff00"
            tryCompare(painted, "count", first + 2)
            probe(canvas, data.probe[0], data.probe[1], "#00ff00", "second colour")
            if (data.hide) {
                icon.visible = false
                icon.visible = true
                tryVerify(() => painted.count > first + 2)
            }
        }

        // A hidden canvas icon still paints once it is shown.
        function test_hiddenAtCreationPaintsWhenShown() {
            const holder = host(30, 40)
            const icon = createTemporaryObject(circleComponent, holder, { visible: false })
            const canvas = child(icon, "circleCanvas")
            const painted = spy(canvas, "painted")
            icon.visible = true
            paintedCanvas(canvas, painted, 1)
            probe(canvas, 4, 20, "white", "shown")
        }

        // The rectangle icons recolour by binding alone.
        function test_rectangleIconsRecolour_data() {
            return [
                { tag: "square", kind: "square", parts: { rectangleRectangle: "border" } },
                { tag: "rectangle", kind: "rectangle", parts: { rectangleRectangle: "border" } },
                { tag: "crosshair", kind: "crosshair", parts: { verticalBar: "fill", horizontalBar: "fill",
                                                                centerRing: "border" } },
                { tag: "cursor", kind: "cursor", parts: { topArm: "fill", bottomArm: "fill", leftArm: "fill",
                                                          rightArm: "fill" } },
                { tag: "line", kind: "line", parts: { lineButtonRectangle: "fill" } },
                { tag: "measurement", kind: "measurement", parts: { spotCenterRectangle: "border", topArm: "fill" } },
                { tag: "multi-ROI", kind: "multiRoi", parts: { miniTopArm: "fill", lineButtonRectangle: "fill",
                                                               circleRectangle: "border", rectangleRectangle: "border",
                                                               upperStrikeoutRectangle: "fill" } }
            ]
        }

        function test_rectangleIconsRecolour(data) {
            const icon = make(data.kind, 30, 40, {})
            icon.iconColor = "red"
            for (const name in data.parts) {
                const part = child(icon, name)
                const c = data.parts[name] === "border" ? part.border.color : part.color
                verify(Qt.colorEqual(c, "red"), name)
            }
            if (data.kind === "crosshair")
                verify(Qt.colorEqual(child(icon, "centerRing").color, "black"))
            if (data.kind === "multiRoi")
                verify(Qt.colorEqual(child(icon, "selectedRectangle").color, "#18aae2"))
        }

        // ---- The line's rotation about a point a pixel left of its centre ---------
        function test_lineRotation() {
            const icon = make("line", 30, 40, {})
            const bar = child(icon, "lineButtonRectangle")
            const rotation = bar.transform[0]
            compare(rotation.angle, 45)
            fuzzyCompare(rotation.origin.x, 0.25, 0.0001)
            compare(rotation.origin.y, 12)
            // The bar's ends after the turn: top end up right, bottom end down left.
            const top = bar.mapToItem(icon, 1.25, 0)
            const bottom = bar.mapToItem(icon, 1.25, 24)
            fuzzyCompare(top.x, 23.19, 0.01)
            fuzzyCompare(top.y, 12.22, 0.01)
            fuzzyCompare(bottom.x, 6.22, 0.01)
            fuzzyCompare(bottom.y, 29.19, 0.01)
        }

        // ---- The point-editing glyph row and the import/export glyph --------------
        function test_addRemovePointsGlyphRow() {
            // As a button's content item the root has the content area's size.
            const icon = make("addRemove", 40, 40, { width: 40, height: 40 })
            const row = child(icon, "glyphRow")
            const canvas = child(icon, "iconCanvas")
            compare(canvas.width, 40)
            compare(canvas.height, 40)
            // The row's bottom 2 above the canvas's bottom edge.
            const rowBox = box(row, canvas)
            fuzzyCompare(rowBox[1] + rowBox[3], 38, 0.001)
            const plus = child(icon, "plusGlyph")
            const slash = child(icon, "slashGlyph")
            const minus = child(icon, "minusGlyph")
            compare(plus.text, "\uf067")
            compare(minus.text, "\uf068")
            compare(plus.font.family, ZyloFonts.fontAwesome.name)
            compare(slash.font.pixelSize, 16)
            verify(slash.font.bold)
            // The top margin wins over the margins: the signs stand 3 lower.
            compare(plus.Layout.topMargin, 3)
            verify(plus.y > slash.y)
            // Side by side without gaps, centred on the canvas's middle line.
            fuzzyCompare(plus.x + plus.width, slash.x, 0.001)
            fuzzyCompare(slash.x + slash.width, minus.x, 0.001)
            const middle = (box(plus, icon)[0] + box(minus, icon)[0] + minus.width) / 2
            fuzzyCompare(middle, 20, 0.6)
            // A taller canvas, the row still 2 above its bottom.
            icon.iconHeight = 60
            compare(canvas.width, 60)
            const tall = box(row, canvas)
            fuzzyCompare(tall[1] + tall[3], 58, 0.001)
        }

        function test_importExportFileGlyph_data() {
            return [
                { tag: "toolbar 54x30", w: 54, h: 30, glyphX: 28 },
                { tag: "narrower parent overlaps", w: 40, h: 30, glyphX: 14 }
            ]
        }

        function test_importExportFileGlyph(data) {
            const icon = make("importExport", data.w, data.h, {})
            compareBox(child(icon, "fileIconText"), icon, [data.glyphX, 2, 26, 26], "file glyph")
            compareBox(child(icon, "iconCanvas"), icon, [2, 2, 26, 26], "canvas")
            compare(child(icon, "fileIconText").text, "\uf15b")
            verify(Qt.colorEqual(icon.iconColor, "#cccccc"))
        }

        // ---- The isotherm count badge ---------------------------------------------
        function test_isothermBadge_data() {
            return [
                { tag: "none", count: 0, shown: false },
                { tag: "negative", count: -4, shown: false },
                { tag: "three", count: 3, shown: true, text: "3" },
                { tag: "huge restored count", count: 2147483647, shown: true, text: "2147483647" }
            ]
        }

        function test_isothermBadge(data) {
            const icon = make("isotherms", 24, 26, { numIsotherms: data.count, iconColor: "#00ff00" })
            const badge = child(icon, "countBadge")
            compare(badge.visible, data.shown)
            if (!data.shown)
                return
            compare(badge.text, data.text)
            compare(badge.textFormat, Text.PlainText)
            compare(badge.elide, Text.ElideRight)
            compare(badge.font.pixelSize, 12)
            verify(Qt.colorEqual(badge.color, "#00ff00"))
            verify(Qt.colorEqual(badge.background.border.color, "#00ff00"))
            verify(Qt.colorEqual(badge.background.color, "black"))
            compare(badge.background.radius, 9)
            // However long the number, it stays inside its disc.
            compareBox(badge, icon, [3, 4, 18, 18], "badge")
            if (data.text.length > 2)
                verify(badge.truncated)
            // Disabled: the badge fades, the bars do not.
            icon.enabled = false
            compare(badge.opacity, 0.5)
            compare(child(icon, "topBar").opacity, 1)
        }

        // Over the collapsed bar, the overlays lie above the other pieces.
        function test_collapsedOverlaysOnTop() {
            const icon = make("collapsed", 24, 26, {})
            compare(child(icon, "leftOverlay").z, 2)
            compare(child(icon, "rightOverlay").z, 2)
            compare(child(icon, "leftUnderlay").z, 0)
            compare(child(icon, "leftUnderlay").radius, 3)
            compare(child(icon, "middlePiece").radius, 0)
        }

        // ---- Kind icons: visibility per flag, colour, glyphs ----------------------
        function test_kindIconsSwitch() {
            const bounded = make("bounded", 32, 32, {})
            const names = ["upArrowText", "minimumBar", "downArrowText", "maximumBar"]
            for (const n of names)
                verify(!child(bounded, n).visible, n + " hidden by default")
            compare(bounded.width, 32)
            compare(bounded.implicitWidth, 0)
            bounded.showMinimumAndUpArrow = true
            bounded.showMaximumAndDownArrow = true
            for (const n of names)
                verify(child(bounded, n).visible, n + " both shown")
            compare(child(bounded, "upArrowText").text, "\uf062")
            compare(child(bounded, "downArrowText").text, "\uf063")
            bounded.iconColor = "red"
            for (const n of names)
                verify(Qt.colorEqual(child(bounded, n).color, "red"), n)
            // The style's text: half opacity while disabled.
            bounded.enabled = false
            compare(child(bounded, "upArrowText").opacity, 0.5)

            const pair = make("double", 32, 32, {})
            const interval = ["topRectangle", "downArrowText", "upArrowText", "bottomRectangle"]
            const invertedParts = ["upInvertedArrowText", "topMiddleRectangle", "bottomMiddleRectangle",
                                   "downInvertedArrowText"]
            for (const inverted of [false, true]) {
                pair.inverted = inverted
                for (const n of interval)
                    compare(child(pair, n).visible, !inverted, n)
                for (const n of invertedParts)
                    compare(child(pair, n).visible, inverted, n)
            }
            compare(child(pair, "upInvertedArrowText").font.family, ZyloFonts.fontAwesome.name)
        }

        // ---- The multi-ROI icon's states --------------------------------------------
        function test_multiRoiStates() {
            const holder = host(32, 32)
            const icon = createTemporaryObject(multiRoiComponent, holder, { height: 32 })
            compare(icon.width, 32)
            verify(!icon.selected)
            verify(!child(icon, "upperStrikeoutRectangle").visible)
            icon.strikeout = true
            verify(child(icon, "upperStrikeoutRectangle").visible)
            verify(child(icon, "lowerStrikeoutRectangle").visible)
            compareBox(child(icon, "upperStrikeoutRectangle"), icon, [0, 9, 32, 1], "upper strike-out")
            compareBox(child(icon, "lowerStrikeoutRectangle"), icon, [0, 22, 32, 1], "lower strike-out")
            icon.selected = true
            verify(child(icon, "selectedRectangle").visible)
            compareBox(child(icon, "selectedRectangle"), icon, [0, 27, 32, 5], "selection bar")
            // An alias of the bar's visibility: hidden with its holder.
            holder.visible = false
            verify(!icon.selected)
            holder.visible = true
            verify(icon.selected)
            // The line turns about its bottom-left corner.
            const line = child(icon, "lineButtonRectangle")
            const far = line.mapToItem(icon, 0, 0)
            fuzzyCompare(far.x, 29.31, 0.01)
            fuzzyCompare(far.y, 2.69, 0.01)
        }
    }
}
