import QtQuick
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.Corvix as Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The drawn icons of the tools, states, files, arrows and steps alone, each
// in a plain item of the size its users give it. The expected numbers come
// from reference functions written from the drawing rules (products
// truncated toward zero, whole-pixel centring), not read back from the
// icons. Canvas pixels are read from the canvas after it painted.
Item {
    id: root
    width: 700
    height: 400

    // Changed to make the window render one more frame.
    Rectangle { id: ticker; width: 2; height: 2; color: "black" }

    Component { id: hostComponent; Item {} }
    Component { id: spyComponent; SignalSpy {} }
    Component { id: layoutComponent; RowLayout { spacing: 0 } }

    Component { id: absoluteComponent; AlignByAbsoluteTimeIcon {} }
    Component { id: relativeComponent; AlignByRelativeTimeIcon {} }
    Component { id: imageAlignComponent; ImageAlignmentIcon {} }
    Component { id: timeAlignComponent; TimeAlignmentIcon {} }
    Component { id: irControllerComponent; InfraredControllerIcon {} }
    Component { id: visControllerComponent; VisibleControllerIcon {} }
    Component { id: blixComponent; BlixStateIcon {} }
    Component { id: imagesComponent; MultipleImagesIcon {} }
    Component { id: filesComponent; MultipleFilesIcon {} }
    Component { id: obxComponent; ObxFileIcon {} }
    Component { id: curvedUpComponent; CurvedUpRightArrow { width: designedWidth; height: designedHeight } }
    Component { id: curvedDownComponent; CurvedDownLeftArrow { width: designedWidth; height: designedHeight } }
    Component { id: downComponent; DownArrow { width: designedWidth; height: designedHeight } }
    Component { id: elbowComponent; DownRightElbowArrow { width: designedWidth; height: designedHeight } }
    Component { id: rightComponent; RightArrow { width: designedWidth; height: designedHeight } }
    Component { id: upRightComponent; UpRightArrow { width: designedWidth; height: designedHeight } }
    Component { id: stepComponent; ProcessStateIcon {} }
    Component { id: stepArrowComponent; ProcessRightArrow {} }
    Component { id: functionComponent; FunctionIcon {} }
    Component { id: recordSettingsComponent; RecordSettingsButtonIcon {} }
    Component { id: viewModeComponent; TemporalPlotViewModeIcon {} }
    Component { id: deleteAllComponent; Corvix.DeleteAllItemsIcon {} }
    Component { id: libraryDeleteAllComponent; Qorir.DeleteAllItemsIcon {} }

    TestCase {
        id: testCase
        name: "DrawnIcons"
        when: windowShown

        function cleanup() {
            TestSupport.release()
        }

        // ---- References -------------------------------------------------------------
        // Whole-pixel centring: the distance from an item's near edge to its
        // centre line for a size s.
        function half(s) {
            return Math.trunc(s) % 2 === 0 ? s / 2 : (s + 1) / 2
        }
        // The near edge of an item of size s centred on a parent of size p,
        // moved by offset.
        function centred(p, s, offset) {
            return half(p) - half(s) + (offset || 0)
        }
        // An int property's store: fractions cut toward zero, non-numbers 0.
        function toInt(v) {
            return isFinite(v) ? Math.trunc(v) : 0
        }

        // ---- Helpers ------------------------------------------------------------------
        function host(w, h) {
            return createTemporaryObject(hostComponent, root, { x: 10, y: 10, width: w, height: h })
        }
        // Sizes go in through bindings, as the placing views give them: a
        // binding's fraction is cut toward zero where an int stores it.
        function make(component, props, w, h) {
            const icon = createTemporaryObject(component, host(w || 0, h || 0), bound(props))
            verify(icon)
            return icon
        }
        function bound(props) {
            const out = {}
            for (const key in (props || {})) {
                const value = props[key]
                out[key] = typeof value === "number" ? Qt.binding(() => value) : value
            }
            return out
        }
        function child(item, name) {
            const found = TestSupport.findNamed(item, name)
            verify(found, name)
            return found
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }
        function box(item, space) {
            const p = item.mapToItem(space, 0, 0)
            return [p.x, p.y, item.width, item.height]
        }
        function compareBox(item, space, expected, tolerance, tag) {
            const b = box(item, space)
            for (let i = 0; i < 4; ++i)
                fuzzyCompare(b[i], expected[i], tolerance, tag + " [" + i + "] " + JSON.stringify(b))
        }
        // Renders `frames` more frames, so that a repaint that was asked
        // for would have happened.
        function settle(frames) {
            for (let i = 0; i < (frames || 2); ++i) {
                ticker.color = Qt.colorEqual(ticker.color, "black") ? "white" : "black"
                waitForRendering(ticker, 5000)
            }
        }
        function waitPainted(canvas, paints, count) {
            tryVerify(() => paints.count >= count && canvas.available, 5000, "painted " + count)
        }
        // The canvas's pixels as [r, g, b, a] by (x, y).
        function pixels(canvas) {
            const w = Math.trunc(canvas.width), h = Math.trunc(canvas.height)
            const data = canvas.getContext("2d").getImageData(0, 0, w, h).data
            return { w: w, h: h, at: (x, y) => { const i = (y * w + x) * 4; return [data[i], data[i + 1], data[i + 2], data[i + 3]] } }
        }
        function near(p, color, tolerance) {
            const c = Qt.color(color)
            return Math.abs(p[0] - Math.round(c.r * 255)) <= tolerance && Math.abs(p[1] - Math.round(c.g * 255)) <= tolerance
                    && Math.abs(p[2] - Math.round(c.b * 255)) <= tolerance
        }
        // The pixel (x, y) holds `color` nearly opaque, or nothing when color is null.
        function probe(picture, x, y, color, tag) {
            const p = picture.at(x, y)
            if (color === null) {
                verify(p[3] <= 8, tag + " (" + x + ", " + y + ") should stay empty: " + p)
                return
            }
            verify(p[3] >= 200 && near(p, color, 40), tag + " (" + x + ", " + y + ") should be " + color + ": " + p)
        }

        // ---- Time alignment methods -------------------------------------------------
        // The bars' boxes [x, y, w, h] from the drawing rules.
        function methodBars(kind, w, h, barsWidth, barsHeight, leftMargin) {
            const offsets = [-(barsHeight + 1), 0, barsHeight + 1]
            const widths = kind === "absolute" ? [barsWidth, barsWidth, barsWidth]
                                               : [barsWidth + 2, barsWidth - 6, barsWidth + 10]
            const shifts = [0, -6, 6]
            return [0, 1, 2].map(i => [kind === "absolute" ? centred(w, widths[i], shifts[i]) : leftMargin,
                                       centred(h, barsHeight, offsets[i]), widths[i], barsHeight])
        }

        function test_alignmentMethodBars_data() {
            return [
                { tag: "absolute default", kind: "absolute", props: {},
                  literal: [[11, 7, 24, 5], [5, 13, 24, 5], [17, 19, 24, 5]] },
                { tag: "relative default", kind: "relative", props: {},
                  literal: [[8, 7, 26, 5], [8, 13, 18, 5], [8, 19, 34, 5]] },
                { tag: "absolute bars 6 high", kind: "absolute", props: { barsHeight: 6 } },
                { tag: "relative bars 6 high", kind: "relative", props: { barsHeight: 6 } },
                { tag: "absolute wider icon", kind: "absolute", props: { containingRectWidth: 61 } },
                { tag: "relative wider icon", kind: "relative", props: { containingRectWidth: 61 } },
                { tag: "relative short bars", kind: "relative", props: { barsWidth: 6 } },
                { tag: "fractional size truncated", kind: "absolute", props: { containingRectWidth: 46.9, containingRectHeight: 33.6 } },
            ]
        }
        function test_alignmentMethodBars(data) {
            const icon = make(data.kind === "absolute" ? absoluteComponent : relativeComponent, data.props)
            const w = toInt(data.props.containingRectWidth !== undefined ? data.props.containingRectWidth : 46)
            const h = toInt(data.props.containingRectHeight !== undefined ? data.props.containingRectHeight : 32)
            compare([icon.width, icon.height], [w, h])
            const expected = data.literal || methodBars(data.kind, w, h, icon.barsWidth, icon.barsHeight, icon.rectLeftMargin)
            if (data.props.barsHeight === 6)
                compare(expected.map(b => b[1]), [6, 13, 20])
            const names = ["topBar", "middleBar", "bottomBar"]
            for (let i = 0; i < 3; ++i) {
                const bar = child(icon, names[i])
                compareBox(bar, icon, expected[i], 0.001, data.tag + " " + names[i])
                compare(bar.radius, 4)
                verify(Qt.colorEqual(bar.color, "#ffffff"))
            }
            if (data.props.barsWidth === 6)
                verify(child(icon, "middleBar").width <= 0, "the middle bar vanishes")
            // The colour goes to the bars alone; the root stays transparent.
            icon.iconColor = "#ff6a00"
            for (const name of names)
                verify(Qt.colorEqual(child(icon, name).color, "#ff6a00"), name)
            verify(Qt.colorEqual(icon.color, "transparent"))
            compare(icon.border.width, 0)
        }

        // ---- Alignment tools --------------------------------------------------------
        function timeDerived(w, h) {
            const d = {}
            d.rectHeight = toInt(Math.floor(h * 0.2))
            d.rectThinWidth = 3
            d.rectWideWidth = toInt(w * 0.44)
            d.startRectMidX = 0
            d.startRectMidY = toInt(h * 0.5 - d.rectHeight * 0.5)
            d.startRectTopWideX = toInt(w - d.rectWideWidth)
            d.startRectTopWideY = d.startRectMidY - d.rectHeight - 1
            d.startRectTopThinX = d.startRectTopWideX - d.rectThinWidth - 1
            d.startRectTopThinY = d.startRectTopWideY
            d.startRectBottomWideX = 0
            d.startRectBottomWideY = d.startRectMidY + d.rectHeight + 1
            d.startRectBottomThinX = d.startRectBottomWideX + d.rectWideWidth + 1
            d.startRectBottomThinY = d.startRectBottomWideY
            d.rects = [[0, d.startRectMidY, w, d.rectHeight],
                       [d.startRectTopThinX, d.startRectTopThinY, 3, d.rectHeight],
                       [d.startRectTopWideX, d.startRectTopWideY, d.rectWideWidth, d.rectHeight],
                       [d.startRectBottomThinX, d.startRectBottomThinY, 3, d.rectHeight],
                       [0, d.startRectBottomWideY, d.rectWideWidth, d.rectHeight]]
            return d
        }
        function imageDerived(w, h) {
            const d = {}
            d.rectHeight = toInt(h * 0.4)
            d.rectWidth = toInt(w * 0.5)
            d.startRectX1 = toInt(w * 0.5 - d.rectWidth * 0.75)
            d.startRectY1 = toInt(h * 0.5 - d.rectHeight * 0.25)
            d.startRectX2 = toInt(w * 0.5 - d.rectWidth * 0.25)
            d.startRectY2 = toInt(h * 0.5 - d.rectHeight * 0.75)
            d.rects = [[d.startRectX1, d.startRectY1, d.rectWidth, d.rectHeight],
                       [d.startRectX2, d.startRectY2, d.rectWidth, d.rectHeight]]
            return d
        }
        // Distance of a point from a rectangle's outline, with square
        // (mitred) outer corners.
        function outlineDistance(px, py, r) {
            const dx = Math.max(r[0] - px, 0, px - (r[0] + r[2]))
            const dy = Math.max(r[1] - py, 0, py - (r[1] + r[3]))
            if (dx > 0 || dy > 0)
                return Math.max(dx, dy)
            return Math.min(px - r[0], r[0] + r[2] - px, py - r[1], r[1] + r[3] - py)
        }

        function test_alignmentToolDerived_data() {
            return [
                { tag: "time default", kind: "time", w: 46, h: 40,
                  literal: { rectHeight: 8, rectWideWidth: 20, startRectMidY: 16, startRectTopWideX: 26, startRectTopWideY: 7,
                             startRectTopThinX: 22, startRectBottomWideY: 25, startRectBottomThinX: 21 } },
                { tag: "time fusion popup 28x36", kind: "time", w: 28, h: 36,
                  literal: { rectHeight: 7, rectWideWidth: 12, startRectMidY: 14, startRectTopWideX: 16, startRectTopWideY: 6,
                             startRectTopThinX: 12, startRectBottomWideY: 22, startRectBottomThinX: 13 } },
                { tag: "time fractional 28.9x36.7", kind: "time", w: 28.9, h: 36.7 },
                { tag: "time low 4: nothing", kind: "time", w: 46, h: 4 },
                { tag: "time narrow 5: clipped block", kind: "time", w: 5, h: 40 },
                { tag: "image default", kind: "image", w: 46, h: 40,
                  literal: { rectHeight: 16, rectWidth: 23, startRectX1: 5, startRectY1: 16, startRectX2: 17, startRectY2: 8 } },
                { tag: "image fusion popup 32x36", kind: "image", w: 32, h: 36,
                  literal: { rectHeight: 14, rectWidth: 16, startRectX1: 4, startRectY1: 14, startRectX2: 12, startRectY2: 7 } },
                { tag: "image odd 33x37", kind: "image", w: 33, h: 37 },
            ]
        }
        function test_alignmentToolDerived(data) {
            const icon = make(data.kind === "time" ? timeAlignComponent : imageAlignComponent,
                              { designedWidth: data.w, designedHeight: data.h })
            const w = toInt(data.w), h = toInt(data.h)
            compare([icon.width, icon.height], [w, h])
            const d = data.kind === "time" ? timeDerived(w, h) : imageDerived(w, h)
            for (const key in d) {
                if (key === "rects")
                    continue
                compare(icon[key], d[key], key)
                if (data.literal && data.literal[key] !== undefined)
                    compare(d[key], data.literal[key], "reference " + key)
            }
            if (data.tag === "time low 4: nothing")
                compare(icon.rectHeight, 0)
            if (data.tag === "time narrow 5: clipped block")
                verify(icon.startRectTopThinX < 0)
            verify(Qt.colorEqual(icon.iconColor, "#cccccc"))
            const canvas = child(icon, "canvas")
            compare([canvas.width, canvas.height], [w, h])
        }

        function test_alignmentToolPixels_data() {
            return [
                { tag: "time default", kind: "time", w: 46, h: 40 },
                { tag: "time 28x36", kind: "time", w: 28, h: 36 },
                { tag: "time low 4", kind: "time", w: 46, h: 4 },
                { tag: "time narrow 5", kind: "time", w: 5, h: 40 },
                { tag: "image default", kind: "image", w: 46, h: 40 },
                { tag: "image 32x36", kind: "image", w: 32, h: 36 },
            ]
        }
        // Every pixel against the reference: inside a filled rectangle (or
        // on a stroke's core) drawn, clear of every shape empty.
        function test_alignmentToolPixels(data) {
            const icon = make(data.kind === "time" ? timeAlignComponent : imageAlignComponent,
                              { designedWidth: data.w, designedHeight: data.h, iconColor: "#ff6a00" })
            const canvas = child(icon, "canvas")
            const paints = spy(canvas, "painted")
            waitPainted(canvas, paints, 1)
            const picture = pixels(canvas)
            let drawn = 0
            for (let y = 0; y < picture.h; ++y) {
                for (let x = 0; x < picture.w; ++x) {
                    const cx = x + 0.5, cy = y + 0.5
                    if (data.kind === "time") {
                        const inside = timeDerived(data.w, data.h).rects.some(
                                r => cx > r[0] && cx < r[0] + r[2] && cy > r[1] && cy < r[1] + r[3])
                        probe(picture, x, y, inside ? "#ff6a00" : null, data.tag)
                        drawn += inside ? 1 : 0
                    } else {
                        const d = Math.min(...imageDerived(data.w, data.h).rects.map(r => outlineDistance(cx, cy, r)))
                        if (d <= 0.6) {
                            probe(picture, x, y, "#ff6a00", data.tag)
                            ++drawn
                        } else if (d >= 1.9) {
                            probe(picture, x, y, null, data.tag)
                        }
                    }
                }
            }
            if (data.tag === "time low 4")
                compare(drawn, 0)
            else
                verify(drawn > 0)
            if (data.tag === "time default") {
                // The rows the drawing leaves empty, as the layout says.
                for (const row of [0, 6, 15, 24, 33, 39])
                    probe(picture, 30, row, null, "empty row")
                probe(picture, 23, 10, "#ff6a00", "upper thin block")
                probe(picture, 25, 10, null, "gap before the upper bar")
            }
        }

        // Repaints come on completion, colour and visibility; a resize
        // repaints through the canvas; nothing else does.
        function test_alignmentToolRepaints_data() {
            return [ { tag: "time", component: timeAlignComponent }, { tag: "image", component: imageAlignComponent } ]
        }
        function test_alignmentToolRepaints(data) {
            const icon = make(data.component, {})
            const canvas = child(icon, "canvas")
            const paints = spy(canvas, "painted")
            waitPainted(canvas, paints, 1)
            settle()
            let count = paints.count
            icon.iconColor = ZyloColors.zyloAccentOrange
            waitPainted(canvas, paints, ++count)
            probe(pixels(canvas), data.tag === "time" ? 10 : 5, 20, ZyloColors.zyloAccentOrange, "new colour")
            icon.visible = false
            icon.visible = true
            waitPainted(canvas, paints, ++count)
            icon.designedWidth = 50
            waitPainted(canvas, paints, ++count)
            compare(pixels(canvas).w, 50)
            // An overwritten derived value shows only at the next repaint.
            icon.rectHeight = 2
            settle()
            compare(paints.count, count)
        }

        // ---- Camera controllers -------------------------------------------------------
        function test_controllerIcons_data() {
            return [
                { tag: "IR in a 40x46 button", component: irControllerComponent, label: "IR", w: 40, h: 46 },
                { tag: "VIS in a 40x46 button", component: visControllerComponent, label: "VIS", w: 40, h: 46 },
                { tag: "IR odd 37x41", component: irControllerComponent, label: "IR", w: 37, h: 41 },
                { tag: "IR no size", component: irControllerComponent, label: "IR", w: 0, h: 0 },
            ]
        }
        function test_controllerIcons(data) {
            const holder = host(data.w, data.h)
            const icon = createTemporaryObject(data.component, holder, { width: data.w, height: data.h, iconColor: "#18aae2" })
            const gear = child(icon, "cameraControllerButtonText")
            const label = child(icon, "cameraLabelText")
            const p = App.primaryButtonFontAwesomePixelSize
            compare(p, 24)
            compare([gear.font.pixelSize, gear.height, label.height, label.font.pixelSize], [24, 14, 12, 13])
            compare(gear.text, "\uf013")
            compare(label.text, data.label)
            verify(label.font.bold)
            verify(gear.clip, "the gear is cut at its own box")
            verify(!label.clip && !icon.clip && !child(icon, "controllerGlyphHolder").clip)
            // Gear box above the middle line, label below it.
            const middle = half(data.h)
            fuzzyCompare(gear.mapToItem(icon, 0, 0).y, middle - 14, 0.001, "gear top")
            fuzzyCompare(label.mapToItem(icon, 0, 0).y, middle, 0.001, "label top")
            // Centred: the gear on the icon's centre line, the label half a
            // pixel left of it; neither cut at the sides.
            fuzzyCompare(gear.mapToItem(icon, 0, 0).x, centred(data.w, gear.width), 0.001, "gear x")
            fuzzyCompare(label.mapToItem(icon, 0, 0).x, centred(data.w, label.width, -0.5), 0.001, "label x")
            verify(label.width >= label.contentWidth - 0.01 && gear.width >= gear.contentWidth - 0.01)
            fuzzyCompare(gear.width, 1536 / 1792 * 24, 0.6, "the gear's advance")
            for (const text of [gear, label])
                verify(Qt.colorEqual(text.color, "#18aae2"))
            // Style texts: both fade while disabled.
            icon.enabled = false
            compare([gear.opacity, label.opacity], [0.5, 0.5])
        }
        function test_controllerLabelsWidth() {
            const ir = make(irControllerComponent, { iconColor: "white" }, 40, 46)
            const vis = make(visControllerComponent, { iconColor: "white" }, 40, 46)
            verify(child(vis, "cameraLabelText").width > child(ir, "cameraLabelText").width)
        }

        // ---- Fusion state -----------------------------------------------------------------
        function blixDerived(w, h) {
            return { circleWidth: toInt(w * 0.5), circleCenterX1: toInt(Math.floor(w * 0.4)),
                     circleCenterY1: toInt(Math.floor(h * 0.6)), circleCenterX2: toInt(Math.floor(w * 0.6)),
                     circleCenterY2: toInt(Math.floor(h * 0.4)), crossoutBarLeftTopX: 0,
                     crossoutBarLeftTopY: toInt(h * 0.5 - 5) }
        }
        function test_blixDerived_data() {
            return [
                { tag: "default 28", w: 28, h: 28,
                  literal: { circleWidth: 14, circleCenterX1: 11, circleCenterY1: 16, circleCenterX2: 16, circleCenterY2: 11,
                             crossoutBarLeftTopY: 9 } },
                { tag: "odd 27", w: 27, h: 27,
                  literal: { circleWidth: 13, circleCenterX1: 10, circleCenterY1: 16, circleCenterX2: 16, circleCenterY2: 10,
                             crossoutBarLeftTopY: 8 } },
                { tag: "tall 28x40", w: 28, h: 40,
                  literal: { circleCenterX1: 11, circleCenterY1: 24, circleCenterX2: 16, circleCenterY2: 16 } },
                { tag: "button width - 2 of 37.5", w: 37.5, h: 37.5 },
                { tag: "height 9: bar top 0", w: 28, h: 9, literal: { crossoutBarLeftTopY: 0 } },
                { tag: "height 8: bar top -1", w: 28, h: 8, literal: { crossoutBarLeftTopY: -1 } },
            ]
        }
        function test_blixDerived(data) {
            const icon = make(blixComponent, { designedWidth: data.w, designedHeight: data.h })
            compare([icon.width, icon.height], [toInt(data.w), toInt(data.h)])
            const d = blixDerived(toInt(data.w), toInt(data.h))
            for (const key in d) {
                compare(icon[key], d[key], key)
                if (data.literal && data.literal[key] !== undefined)
                    compare(d[key], data.literal[key], "reference " + key)
            }
            verify(Qt.colorEqual(icon.iconColor, "#cccccc"))
            verify(Qt.colorEqual(icon.crossoutColor, "#ff0000"))
        }

        function test_blixPixels_data() {
            return [
                { tag: "rings", fill: false, cross: false, w: 28, h: 28 },
                { tag: "filled", fill: true, cross: false, w: 28, h: 28 },
                { tag: "crossed", fill: false, cross: true, w: 28, h: 28 },
                { tag: "filled and crossed odd 27", fill: true, cross: true, w: 27, h: 27 },
                { tag: "bar above the canvas cut, 28x8", fill: false, cross: true, w: 28, h: 8 },
            ]
        }
        function test_blixPixels(data) {
            const icon = make(blixComponent, { designedWidth: data.w, designedHeight: data.h, fillOverlap: data.fill,
                                               crossout: data.cross, iconColor: "#00ff00" })
            const canvas = child(icon, "circleCanvas")
            const paints = spy(canvas, "painted")
            waitPainted(canvas, paints, 1)
            const picture = pixels(canvas)
            const d = blixDerived(data.w, data.h)
            const r = d.circleWidth / 2
            const barTop = d.crossoutBarLeftTopY
            for (let y = 0; y < picture.h; ++y) {
                for (let x = 0; x < picture.w; ++x) {
                    const cx = x + 0.5, cy = y + 0.5
                    const inBar = data.cross && cy > barTop && cy < barTop + 9
                    if (inBar) {
                        probe(picture, x, y, "#ff0000", data.tag + " bar")
                        continue
                    }
                    if (data.cross && (Math.abs(cy - barTop) < 1 || Math.abs(cy - barTop - 9) < 1))
                        continue
                    const d1 = Math.hypot(cx - d.circleCenterX1, cy - d.circleCenterY1)
                    const d2 = Math.hypot(cx - d.circleCenterX2, cy - d.circleCenterY2)
                    if (Math.abs(d1 - r) <= 0.3 || Math.abs(d2 - r) <= 0.3)
                        probe(picture, x, y, "#00ff00", data.tag + " ring")
                    else if (Math.abs(d1 - r) >= 1.8 && Math.abs(d2 - r) >= 1.8 && !(data.fill && d1 < r && d2 < r))
                        probe(picture, x, y, null, data.tag + " outside the rings")
                }
            }
            // The lens's middle: filled only with the overlap flag.
            const lensX = Math.trunc((d.circleCenterX1 + d.circleCenterX2) / 2)
            const lensY = Math.trunc((d.circleCenterY1 + d.circleCenterY2) / 2)
            if (!(data.cross && lensY + 0.5 > barTop && lensY + 0.5 < barTop + 9))
                probe(picture, lensX, lensY, data.fill ? "#00ff00" : null, data.tag + " lens")
            if (data.w === 28 && data.h === 28 && data.fill) {
                // Inside circle 1 only: never filled.
                probe(picture, 7, 18, null, "circle 1 alone")
                probe(picture, 16, 16, "#00ff00", "lens near its lower tip")
            }
        }

        // Every input asks for exactly one repaint, a flag with the colour
        // unchanged included.
        function test_blixRepaints() {
            const icon = make(blixComponent, {})
            const canvas = child(icon, "circleCanvas")
            const paints = spy(canvas, "painted")
            waitPainted(canvas, paints, 1)
            settle()
            let count = paints.count
            // [change, probe x, y, colour or null]: the picture after each.
            const steps = [[() => { icon.fillOverlap = true }, 13, 13, "#cccccc"],
                           [() => { icon.fillOverlap = false }, 13, 13, null],
                           [() => { icon.crossout = true }, 13, 13, "#ff0000"],
                           [() => { icon.iconColor = "#ffa300" }, 11, 23, "#ffa300"],
                           [() => { icon.crossoutColor = "#ff00ff" }, 1, 13, "#ff00ff"],
                           [() => { icon.visible = false; icon.visible = true }, 1, 13, "#ff00ff"],
                           [() => { icon.designedWidth = 30 }, 29, 13, "#ff00ff"]]
            for (let i = 0; i < steps.length; ++i) {
                steps[i][0]()
                waitPainted(circleCanvasOf(icon), paints, ++count)
                settle(1)
                compare(paints.count, count, "one repaint for step " + i)
                probe(pixels(canvas), steps[i][1], steps[i][2], steps[i][3], "after step " + i)
            }
        }
        function circleCanvasOf(icon) {
            return child(icon, "circleCanvas")
        }

        // ---- Export and file icons ------------------------------------------------------
        function test_exportIconLayout_data() {
            const p22 = 22 * 6 / 7, p34 = 34 * 6 / 7
            return [
                { tag: "multiple images", component: imagesComponent, size: [46, 40],
                  boxes: { topFileLabel: [6, 4, p22, 22], inbetweenIconsBackgroundRectangle: [6, 4, p22 + 2, 24],
                           bottomFileLabel: [17.43, 13, p22, 22], ellipsisLabel: [19.39, 23, 19 * 11 / 14, 19] },
                  z: { bottomFileLabel: 1, inbetweenIconsBackgroundRectangle: 2, ellipsisLabel: 2, topFileLabel: 3 } },
                { tag: "multiple images stretched to 50", component: imagesComponent, size: [46, 50], stretch: 50,
                  boxes: { topFileLabel: [6, 4, p22, 22], bottomFileLabel: [17.43, 13, p22, 22],
                           ellipsisLabel: [19.39, 33, 19 * 11 / 14, 19] } },
                { tag: "multiple files", component: filesComponent, size: [50, 50],
                  boxes: { topFileLabel: [0, 0, p34, 34], filesBackingRectangle: [0, 0, p34 + 2, 36],
                           bottomFileLabel: [16.57, 15, p34, 34], ellipsisLabel: [21.71, 30, 24 * 11 / 14, 24] },
                  z: { bottomFileLabel: 1, filesBackingRectangle: 2, ellipsisLabel: 2, topFileLabel: 3 } },
                { tag: "player package", component: obxComponent, size: [46, 40],
                  boxes: { topFileLabel: [12.71, 8, 24 * 6 / 7, 24] } },
                { tag: "player package in a larger item keeps centred", component: obxComponent, size: [60, 60], stretch: 60,
                  boxes: { topFileLabel: [19.71, 18, 24 * 6 / 7, 24] } },
            ]
        }
        function test_exportIconLayout(data) {
            const props = data.stretch ? { height: data.stretch, width: data.size[0] } : {}
            const icon = make(data.component, props)
            compare([icon.width, icon.height], data.size)
            // Glyph boxes within a pixel: how text rounds its advance is the
            // font engine's.
            for (const name in data.boxes)
                compareBox(child(icon, name), icon, data.boxes[name], 1.05, data.tag + " " + name)
            for (const name in (data.z || {}))
                compare(child(icon, name).z, data.z[name], name + " z")
            verify(!icon.clip)
        }
        function test_multipleImagesHover() {
            const icon = make(imagesComponent, {})
            const backing = child(icon, "inbetweenIconsBackgroundRectangle")
            const dots = child(icon, "ellipsisLabel")
            compare([child(icon, "topFileLabel").text, child(icon, "bottomFileLabel").text, dots.text], ["\uf1c5", "\uf15b", "\uf141"])
            for (const hovered of [false, true, false]) {
                icon.hovered = hovered
                const expected = hovered ? "#48484F" : "#3B3B43"
                verify(Qt.colorEqual(backing.color, expected), "backing " + hovered)
                verify(Qt.colorEqual(dots.color, expected), "dots " + hovered)
            }
            compare(backing.radius, 3)
        }
        function test_filesAndPackageLooks() {
            const files = make(filesComponent, {})
            verify(Qt.colorEqual(child(files, "filesBackingRectangle").color, "#272727"))
            verify(Qt.colorEqual(child(files, "ellipsisLabel").color, "black"))
            const obx = make(obxComponent, {})
            const page = child(obx, "topFileLabel")
            const lettering = child(obx, "obxLettering")
            compare([page.text, lettering.text], ["\uf016", "OBX"])
            verify(lettering.font.bold)
            compare(lettering.font.pixelSize, 9)
            // Under the page: the letters belong to its background.
            compare(lettering.parent, page.background)
            const bottom = lettering.mapToItem(obx, 0, lettering.height).y
            fuzzyCompare(bottom, 30, 0.6, "ends 2 px above the page's bottom")
            const centre = lettering.mapToItem(obx, lettering.width / 2, 0).x
            fuzzyCompare(centre, 22.5, 0.6, "half a pixel left of the page's centre")
        }

        // ---- Arrows -----------------------------------------------------------------------
        // Probes [x, y, drawn] per arrow and size, worked out from the paths.
        function test_arrowPixels_data() {
            return [
                { tag: "right default", component: rightComponent, props: {},
                  probes: [[47, 9, true], [47, 2, false], [47, 16, false], [10, 9, true], [10, 5, false], [10, 13, false],
                           [49, 9, true]] },
                { tag: "right 36 wide", component: rightComponent, props: { designedWidth: 36 },
                  probes: [[33, 9, true], [20, 9, true], [30, 9, true], [33, 1, false], [35, 9, true], [20, 5, false]] },
                { tag: "right 40 high keeps its band", component: rightComponent, props: { designedHeight: 40 },
                  probes: [[10, 9, true], [47, 9, true], [47, 25, false], [10, 30, false]] },
                { tag: "right narrower than its head", component: rightComponent, props: { designedWidth: 10 },
                  probes: [[8, 9, true], [0, 9, true], [2, 1, false]] },
                { tag: "down default", component: downComponent, props: {},
                  probes: [[12, 10, true], [8, 10, false], [15, 10, false], [12, 30, true], [4, 27, true], [2, 27, false],
                           [12, 39, true], [15, 38, false]] },
                { tag: "down 60 high", component: downComponent, props: { designedHeight: 60 },
                  probes: [[12, 40, true], [12, 55, true], [4, 47, true], [4, 44, false]] },
                { tag: "up right default", component: upRightComponent, props: {},
                  probes: [[20, 1, true], [18, 5, false], [14, 14, true], [5, 5, false], [20, 20, false], [1, 27, true]] },
                { tag: "elbow default", component: elbowComponent, props: {},
                  probes: [[4, 5, true], [9, 5, false], [12, 20, true], [12, 24, false], [28, 20, true], [25, 12, false],
                           [3, 21, true]] },
                { tag: "curved up right default", component: curvedUpComponent, props: {},
                  probes: [[48, 38, true], [25, 11, true], [25, 20, false], [25, 5, false], [35, 44, false]] },
                { tag: "curved down left default", component: curvedDownComponent, props: {},
                  probes: [[2, 8, true], [25, 34, true], [25, 28, false], [25, 40, false], [12, 18, false]] },
                { tag: "curved 250 wide", component: curvedUpComponent, props: { designedWidth: 250 },
                  probes: [[125, 11, true], [125, 20, false], [248, 38, true]] },
            ]
        }
        function test_arrowPixels(data) {
            const arrow = make(data.component, Object.assign({ color: "white" }, data.props))
            compare([arrow.width, arrow.height], [arrow.designedWidth, arrow.designedHeight])
            const paints = spy(arrow, "painted")
            waitPainted(arrow, paints, 1)
            const picture = pixels(arrow)
            for (const p of data.probes)
                probe(picture, p[0], p[1], p[2] ? "white" : null, data.tag)
        }
        // An odd width keeps the halves: the rod's edge columns are half covered.
        function test_downArrowHalfPixels() {
            const arrow = make(downComponent, { designedWidth: 25, color: "white" })
            const paints = spy(arrow, "painted")
            waitPainted(arrow, paints, 1)
            const picture = pixels(arrow)
            for (const x of [11, 12, 13])
                probe(picture, x, 10, "white", "rod core")
            for (const x of [10, 14]) {
                const a = picture.at(x, 10)[3]
                verify(a > 60 && a < 200, "column " + x + " half covered: " + a)
            }
            probe(picture, 9, 10, null, "left of the rod")
        }
        // Only a colour change asks for a repaint; a new design size
        // arrives through the resize the placing views bind.
        function test_arrowRepaints_data() {
            return [ { tag: "right", component: rightComponent, probe: [10, 9] }, { tag: "down", component: downComponent, probe: [12, 10] },
                     { tag: "up right", component: upRightComponent, probe: [14, 14] },
                     { tag: "elbow", component: elbowComponent, probe: [4, 5] },
                     { tag: "curved up", component: curvedUpComponent, probe: [25, 11] },
                     { tag: "curved down", component: curvedDownComponent, probe: [25, 34] } ]
        }
        function test_arrowRepaints(data) {
            const arrow = make(data.component, { color: "white" })
            const paints = spy(arrow, "painted")
            waitPainted(arrow, paints, 1)
            settle()
            let count = paints.count
            arrow.color = "#fefe00"
            waitPainted(arrow, paints, ++count)
            probe(pixels(arrow), data.probe[0], data.probe[1], "#fefe00", "recoloured")
            // The head too: nothing of the old colour left.
            const picture = pixels(arrow)
            for (let y = 0; y < picture.h; ++y)
                for (let x = 0; x < picture.w; ++x)
                    verify(!(picture.at(x, y)[3] > 200 && near(picture.at(x, y), "white", 30)), "white left at " + x + "," + y)
            if (data.tag === "down")
                arrow.arrowHeadHeight = 10
            else
                arrow.arrowHeadSize = 10
            settle()
            compare(paints.count, count, "a head size alone asks for nothing")
        }

        // ---- Process steps ------------------------------------------------------------
        function test_stepStates_data() {
            return [
                { tag: "waiting", done: false, inProgress: false, glyph: "\uf1db", color: "white", bar: "transparent" },
                { tag: "current", done: false, inProgress: true, glyph: "\uf1db", color: "white", bar: "white" },
                { tag: "done", done: true, inProgress: false, glyph: "\uf058", color: "green", bar: "transparent" },
                { tag: "done and current", done: true, inProgress: true, glyph: "\uf058", color: "green", bar: "white" },
            ]
        }
        function test_stepStates(data) {
            const step = make(stepComponent, { text: "Setup", done: data.done, inProgress: data.inProgress })
            const glyph = child(step, "iconText")
            const bar = child(step, "highlightBarRectangle")
            compare(glyph.text, data.glyph)
            verify(Qt.colorEqual(glyph.color, data.color), "glyph colour")
            verify(Qt.colorEqual(bar.color, data.bar), "bar colour")
            compare(glyph.font.pixelSize, 30)
            compare(glyph.verticalAlignment, Text.AlignTop)
            // toDo is only kept.
            step.toDo = !step.toDo
            compare(glyph.text, data.glyph)
            verify(Qt.colorEqual(bar.color, data.bar))
        }
        function test_stepGeometry_data() {
            return [
                { tag: "default", w: 130 },
                { tag: "banner third of 650 x 0.8", w: 650 * 0.8 / 3 },
                { tag: "odd 131", w: 131 },
            ]
        }
        function test_stepGeometry(data) {
            const step = make(stepComponent, { designedWidth: data.w, text: "Alignment Points" })
            const w = toInt(data.w)
            compare([step.width, step.height], [w, 100])
            compareBox(child(step, "stateNameText"), step, [0, 0, w, 60], 0.001, "name")
            compareBox(child(step, "iconText"), step, [0, 60, w, 35], 0.001, "glyph row")
            compareBox(child(step, "highlightBarRectangle"), step, [w * 0.25, 95, w * 0.5, 5], 0.001, "bar")
            if (w === 130)
                compareBox(child(step, "highlightBarRectangle"), step, [32.5, 95, 65, 5], 0.001, "bar literal")
        }
        function test_stepName() {
            const step = make(stepComponent, { text: "Preview & Accept" })
            const name = child(step, "stateNameText")
            compare(name.textFormat, Text.PlainText)
            compare(name.elide, Text.ElideNone)
            compare(name.fontSizeMode, Text.Fit)
            compare([name.font.pixelSize, name.minimumPixelSize], [14, 11])
            compare(name.wrapMode, Text.WordWrap)
            // Markup from the placing view stays text.
            step.text = "<b>Acquire</b> Images"
            compare(name.text, "<b>Acquire</b> Images")
            tryVerify(() => name.contentWidth > 0)
            verify(name.lineCount >= 1)
            // A name too long for the area shrinks, not below 11, and is not cut.
            step.designedWidth = 60
            step.text = "Acquire Images From Second Source Again And Again"
            tryVerify(() => name.fontInfo.pixelSize < 14, 5000, "shrunk")
            verify(name.fontInfo.pixelSize >= 11, "not below 11: " + name.fontInfo.pixelSize)
            verify(!name.truncated)
            // Style texts fade, the bar does not.
            step.inProgress = true
            step.enabled = false
            compare([name.opacity, child(step, "iconText").opacity, child(step, "highlightBarRectangle").opacity], [0.5, 0.5, 1])
        }

        function test_stepArrow_data() {
            return [
                { tag: "default", props: {}, w: 80 },
                { tag: "fractional 33.7", props: { designedWidth: 33.7 }, w: 33 },
                { tag: "narrower than the head", props: { designedWidth: 10 }, w: 10 },
            ]
        }
        function test_stepArrow(data) {
            const slot = make(stepArrowComponent, data.props)
            const arrow = child(slot, "arrow")
            compare([slot.width, arrow.width, arrow.designedWidth, arrow.height], [data.w, data.w, data.w, 35])
            compareBox(arrow, slot, [0, 65, data.w, 35], 0.001, "canvas")
            const paints = spy(arrow, "painted")
            waitPainted(arrow, paints, 1)
            let picture = pixels(arrow)
            const w = data.w
            probe(picture, w - 3, 9, "white", "head")
            probe(picture, w - 3, 2, null, "above the tip")
            if (w > 20) {
                probe(picture, 5, 9, "white", "rod")
                probe(picture, 5, 4, null, "above the rod")
                probe(picture, 5, 20, null, "below the band")
            }
            settle()
            let count = paints.count
            slot.done = true
            waitPainted(arrow, paints, ++count)
            probe(pixels(arrow), w - 3, 9, "green", "green once done")
            slot.visible = false
            slot.visible = true
            waitPainted(arrow, paints, ++count)
            slot.designedWidth = w + 20
            waitPainted(arrow, paints, ++count)
            probe(pixels(arrow), w + 17, 9, "green", "head at the new width")
            slot.designedHeight = 90
            waitPainted(arrow, paints, ++count)
            compareBox(arrow, slot, [0, 55, w + 20, 35], 0.001, "canvas at the bottom")
        }

        // Hostile sizes: nothing drawn, nothing complained about.
        function test_hostileSizes_data() {
            return [
                { tag: "time zero", component: timeAlignComponent, props: { designedWidth: 0, designedHeight: 0 } },
                { tag: "image negative", component: imageAlignComponent, props: { designedWidth: -12, designedHeight: -3 } },
                { tag: "blix zero", component: blixComponent, props: { designedWidth: 0, designedHeight: 0, crossout: true, fillOverlap: true } },
                { tag: "blix negative", component: blixComponent, props: { designedWidth: -28, designedHeight: -28 } },
                { tag: "step arrow negative", component: stepArrowComponent, props: { designedWidth: -40 } },
                { tag: "step zero", component: stepComponent, props: { designedWidth: 0, designedHeight: 0, text: "Setup" } },
                { tag: "right arrow zero", component: rightComponent, props: { designedWidth: 0, designedHeight: 0 } },
                { tag: "down arrow negative", component: downComponent, props: { designedWidth: -5, designedHeight: -5 } },
            ]
        }
        function test_hostileSizes(data) {
            failOnWarning(/.*/)
            const icon = make(data.component, data.props)
            verify(icon.width <= 0 || icon.height <= 0)
            settle()
        }

        // ---- Glyph and label icons -----------------------------------------------------
        function test_functionIcon() {
            const row = createTemporaryObject(layoutComponent, root)
            const icon = createTemporaryObject(functionComponent, row, {})
            const box = child(icon, "functionIconBox")
            compare(icon.text, "f(x)")
            verify(icon.font.bold)
            compare([icon.font.pixelSize, icon.leftPadding, icon.bottomPadding], [13, 1, 1])
            compare(icon.elide, Text.ElideNone)
            compare(icon.textFormat, Text.PlainText)
            tryCompare(icon, "width", 28)
            compare(icon.height, 24)
            compareBox(box, icon, [0, 2, 28, 20], 0.001, "box")
            compare([box.radius, box.border.width], [4, 1])
            verify(Qt.colorEqual(box.color, "transparent"))
            // Text and border share one colour.
            icon.color = "#ffa300"
            verify(Qt.colorEqual(box.border.color, "#ffa300"))
            // The overlay's larger chip.
            icon.designedWidth = 40
            icon.designedHeight = 30
            icon.borderThickness = 2
            tryCompare(icon, "width", 40)
            compareBox(box, icon, [0, 2, 40, 26], 0.001, "larger box")
            compare(box.border.width, 2)
            // Disabled: text and box at half opacity together.
            icon.enabled = false
            compare(icon.opacity, 0.5)
        }

        function test_recordSettingsStates_data() {
            // As texts: colour values do not survive the data rows.
            const grey = String(ZyloColors.cameraBarForegroundColor)
            const dark = String(Qt.darker(ZyloColors.cameraBarForegroundColor, 2.5))
            const blue = String(ZyloColors.zyloAccentBlue), darkRed = String(Qt.darker("red", 2))
            return [
                { tag: "idle", visible: false, locked: false, enabled: true, glyph: "\uf013", color: grey, dot: "red" },
                { tag: "disabled", visible: false, locked: false, enabled: false, glyph: "\uf013", color: dark, dot: darkRed },
                { tag: "locked", visible: false, locked: true, enabled: true, glyph: "\uf023", color: dark, dot: darkRed },
                { tag: "locked disabled", visible: false, locked: true, enabled: false, glyph: "\uf023", color: dark, dot: darkRed },
                { tag: "dialog open", visible: true, locked: false, enabled: true, glyph: "\uf013", color: blue, dot: "red" },
                { tag: "dialog open disabled", visible: true, locked: false, enabled: false, glyph: "\uf013", color: blue, dot: darkRed },
                { tag: "dialog open locked", visible: true, locked: true, enabled: true, glyph: "\uf023", color: blue, dot: darkRed },
            ]
        }
        function test_recordSettingsStates(data) {
            const holder = host(28, 40)
            const icon = createTemporaryObject(recordSettingsComponent, holder,
                                               { settingsDialogVisible: data.visible, settingsLocked: data.locked, enabled: data.enabled })
            const cog = child(icon, "recordSettingsCogText")
            const dot = child(icon, "recordSettingsRedCircleText")
            compare(cog.text, data.glyph)
            verify(Qt.colorEqual(cog.color, data.color), "glyph " + cog.color)
            verify(Qt.colorEqual(dot.color, data.dot), "dot " + dot.color)
            compare([cog.font.pixelSize, dot.font.pixelSize, icon.circleDiameter], [22, 11, 11])
            compare(dot.text, "\uf111")
            // Plain texts: no fade, the colours say it.
            compare([cog.opacity, dot.opacity], [1, 1])
            compareBox(cog, icon, [0, 0, 28, 40], 0.001, "cog fills")
            const d = box(dot, icon)
            fuzzyCompare(d[0], 4, 0.001, "dot left")
            fuzzyCompare(d[1] + d[3], 35, 0.001, "dot bottom")
            verify(dot.z > cog.z)
        }

        function test_viewModeIcon_data() {
            return [
                { tag: "follow", index: 0, shown: "followGlyph" },
                { tag: "fit", index: 1, shown: "fitGlyph" },
                { tag: "manual", index: 2, shown: "manualGlyph" },
                { tag: "below", index: -1, shown: "" },
                { tag: "above", index: 3, shown: "" },
                { tag: "follow 25 rotates about 12.5", index: 0, shown: "followGlyph", size: 25 },
                { tag: "fractional index truncated", index: 1.7, shown: "fitGlyph" },
            ]
        }
        function test_viewModeIcon(data) {
            const props = { index: data.index }
            if (data.size)
                props.basePixelSize = data.size
            const icon = make(viewModeComponent, props)
            const size = data.size || 20
            compare([icon.width, icon.height], [size + 4, size + 4])
            const glyphs = { followGlyph: "\uf160", fitGlyph: "\uf0b2", manualGlyph: "\uf256" }
            for (const name in glyphs) {
                const glyph = child(icon, name)
                compare(glyph.visible, name === data.shown, name)
                compare(glyph.text, glyphs[name])
                compare(glyph.font.pixelSize, size)
            }
            const follow = child(icon, "followGlyph")
            const turn = follow.transform[0]
            compare([turn.origin.x, turn.origin.y, turn.angle], [size / 2, size / 2, -90])
            compare(child(icon, "fitGlyph").transform.length, 0)
            // The glyph's top left corner turns about the point: to (0, size).
            const corner = follow.mapToItem(follow.parent, 0, 0)
            fuzzyCompare(corner.x, follow.x, 0.01)
            fuzzyCompare(corner.y, follow.y + size, 0.01)
            icon.iconColor = ZyloColors.zyloAccentBlue
            verify(Qt.colorEqual(child(icon, "manualGlyph").color, ZyloColors.zyloAccentBlue))
            icon.enabled = false
            compare(follow.opacity, 0.5)
        }

        // The functions module's icon and the calibration editor's draw the
        // same picture.
        function test_deleteAllIcon_data() {
            return [ { tag: "application", component: deleteAllComponent },
                     { tag: "document library", component: libraryDeleteAllComponent } ]
        }
        function test_deleteAllIcon(data) {
            const icon = make(data.component, { foregroundColor: "white", backgroundColor: "transparent", pixelSize: 22 })
            compare([icon.width, icon.height], [38, 32])
            const bars = child(icon, "deleteAllBars")
            // Four 7 x 3 bars 2 apart: a 7 x 18 block, one below the centre.
            compareBox(bars, icon, [3, centred(32, 18, 1), 7, 18], 0.001, "bars")
            const cross = child(icon, "deleteAllCross")
            compare([cross.text, cross.font.pixelSize], ["\uf00d", 22])
            fuzzyCompare(box(cross, icon)[0] + cross.width, 35, 0.001, "cross right edge")
            fuzzyCompare(box(cross, icon)[1], centred(32, cross.height), 0.001, "cross centred")
            icon.enabled = false
            compare([cross.opacity, bars.opacity, child(icon, "deleteAllBackground").opacity], [0.5, 1, 1])
        }
        function test_deleteAllIconsAlike() {
            const a = createTemporaryObject(deleteAllComponent,
                                            createTemporaryObject(hostComponent, root, { x: 100, y: 100, width: 38, height: 32 }))
            const b = createTemporaryObject(libraryDeleteAllComponent,
                                            createTemporaryObject(hostComponent, root, { x: 200, y: 100, width: 38, height: 32 }))
            settle()
            // One grab of the window, the two places compared pixel for pixel.
            const shot = grabImage(root)
            const rgb = (x, y) => [shot.red(x, y), shot.green(x, y), shot.blue(x, y)]
            let differing = 0
            for (let y = 0; y < 32; ++y)
                for (let x = 0; x < 38; ++x)
                    differing += rgb(100 + x, 100 + y).join() === rgb(200 + x, 100 + y).join() ? 0 : 1
            compare(differing, 0, "the two icons draw alike")
            // Probes: black background, a white bar, the gap under it, the cross.
            verify(near(rgb(101, 101), "black", 10), "background")
            verify(near(rgb(106, 109), "white", 40), "first bar")
            verify(near(rgb(106, 111), "black", 10), "between bars")
            verify(near(rgb(101, 116), "black", 10), "left of the bars")
            verify(near(rgb(124, 116), "white", 40), "the cross's middle")
        }
    }
}
