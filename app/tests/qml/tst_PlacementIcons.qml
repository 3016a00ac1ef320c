import QtQuick
import QtTest
import com.zylo.Corvix
import com.zylo.qorui

// The four placement pictures of the frame overlay, in boxes of the
// overlay's size and others, even and odd: every rectangle's place against a
// small reference written from the anchor rules (pane 5 in, frame line 6 in;
// ring 6 in, halves 7 in about the centre line), the picture's pixels against
// the same reference painted, the completion rule of the split pictures, the
// glyphs' centres and ink, plain-text glyphs and the disabled fade.
Item {
    id: root
    width: 400
    height: 300

    Component { id: newInFrame; PlaceModuleNewInCurrentFrameIcon { anchors.fill: parent } }
    Component { id: mergeInFrame; PlaceModuleMergeInCurrentFrameIcon { anchors.fill: parent } }
    Component { id: leftRight; PlaceModuleNewInSplitFrameLeftRightIcon { anchors.fill: parent } }
    Component { id: topBottom; PlaceModuleNewInSplitFrameTopBottomIcon { anchors.fill: parent } }

    Component {
        id: boxComponent
        Rectangle {
            // The placement button's resting background.
            color: "#555555"
        }
    }

    TestCase {
        id: testCase
        name: "PlacementIcons"
        when: windowShown

        readonly property color boxColour: "#555555"

        function component(kind) {
            return { newInFrame: newInFrame, mergeInFrame: mergeInFrame, leftRight: leftRight, topBottom: topBottom }[kind]
        }

        // The shade of the unmarked half: the colour's value divided by 1.3,
        // hue and saturation kept (all channels scale alike).
        function shade(c) {
            return Qt.rgba(c.r / 1.3, c.g / 1.3, c.b / 1.3, c.a)
        }

        // Each element as { name, rect: [left, right, top, bottom], fill,
        // border, borderColour } in drawing order, for a W x H icon with
        // the marked halves `first` and `second`.
        function reference(kind, W, H, fg, bg, first, second) {
            fg = Qt.color(fg)
            bg = Qt.color(bg)
            const transparent = Qt.rgba(0, 0, 0, 0)
            if (kind === "newInFrame" || kind === "mergeInFrame")
                return [{ name: "pane", rect: [5, W - 5, 5, H - 5], fill: fg, border: 0, borderColour: fg },
                        { name: "frameLine", rect: [6, W - 6, 6, H - 6], fill: transparent, border: 1, borderColour: bg }]
            const ring = [{ name: "outline", rect: [6, W - 6, 6, H - 6], fill: fg, border: 0, borderColour: fg },
                          { name: "field", rect: [7, W - 7, 7, H - 7], fill: bg, border: 1, borderColour: bg }]
            // The engine aligns a centre line it anchors to on a whole
            // pixel: half way across an odd size it rounds up.
            const cx = Math.round(W / 2)
            const cy = Math.round(H / 2)
            const halves = kind === "leftRight"
                    ? [[7, cx, 7, H - 7], [cx + 1, W - 7, 7, H - 7]]
                    : [[7, W - 7, 7, cy - 1], [7, W - 7, cy + 1, H - 7]]
            return ring.concat([
                { name: "firstHalf", rect: halves[0], fill: first ? fg : shade(fg), border: 1, borderColour: bg },
                { name: "secondHalf", rect: halves[1], fill: second ? fg : shade(fg), border: 1, borderColour: bg }])
        }

        // The colour the reference paints at pixel (x, y) over the box.
        function painted(elements, x, y) {
            let colour = boxColour
            const px = x + 0.5
            const py = y + 0.5
            for (const e of elements) {
                const [l, r, t, b] = e.rect
                if (px < l || px >= r || py < t || py >= b)
                    continue
                const inBorder = e.border > 0 && (px < l + e.border || px >= r - e.border || py < t + e.border
                                                  || py >= b - e.border)
                const c = inBorder ? e.borderColour : e.fill
                if (c.a > 0)
                    colour = c
            }
            return colour
        }

        function near(a, b, step) {
            a = Qt.color(a)
            b = Qt.color(b)
            const d = (step === undefined ? 2 : step) / 255 + 0.0001
            return Math.abs(a.r - b.r) <= d && Math.abs(a.g - b.g) <= d && Math.abs(a.b - b.b) <= d
        }

        function named(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = named(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function make(kind, w, h, props) {
            const box = createTemporaryObject(boxComponent, root, { width: w, height: h })
            const icon = createTemporaryObject(component(kind), box, props || {})
            return { box: box, icon: icon }
        }

        function flagNames(kind) {
            return kind === "leftRight" ? ["showModuleKindIconOnLeft", "showModuleKindIconOnRight"]
                                        : ["showModuleKindIconOnTop", "showModuleKindIconOnBottom"]
        }

        // ---- Geometry and pixels -------------------------------------------
        function test_geometryAndPixels_data() {
            const rows = []
            const sizes = [
                // The overlay's buttons less their padding, a larger box, an
                // odd box (the split line falls between pixels), and the
                // smallest box whose frame line still has a place.
                { size: "overlay", w: 82, h: 62, pixels: true },
                { size: "larger", w: 120, h: 90, pixels: true },
                { size: "odd", w: 83, h: 63, pixels: true },
            ]
            const colours = [
                { colours: "defaults", fg: "white", bg: "black" },
                { colours: "green on blue", fg: "#80ff00", bg: "#0000ff" },
            ]
            for (const kind of ["newInFrame", "mergeInFrame", "leftRight", "topBottom"]) {
                for (const s of sizes)
                    for (const c of colours)
                        rows.push({ tag: kind + " " + s.size + " " + c.colours, kind: kind, w: s.w, h: s.h, fg: c.fg,
                                    bg: c.bg, pixels: s.pixels, marked: "first" })
                // The second half marked, and a see-through foreground.
                if (kind === "leftRight" || kind === "topBottom")
                    rows.push({ tag: kind + " second marked", kind: kind, w: 82, h: 62, fg: "white", bg: "black",
                                pixels: true, marked: "second" })
                else
                    rows.push({ tag: kind + " smallest", kind: kind, w: 12, h: 12, fg: "white", bg: "black",
                                pixels: true, marked: "first" })
                rows.push({ tag: kind + " transparent foreground", kind: kind, w: 82, h: 62, fg: "transparent",
                            bg: "black", pixels: true, marked: "first" })
            }
            return rows
        }

        function test_geometryAndPixels(data) {
            const props = { fgColor: data.fg, bgColor: data.bg }
            const split = data.kind === "leftRight" || data.kind === "topBottom"
            if (split && data.marked === "second")
                props[flagNames(data.kind)[1]] = true
            const f = make(data.kind, data.w, data.h, props)
            compare(f.icon.implicitWidth, 0, "no implicit size")
            compare(f.icon.implicitHeight, 0, "no implicit size")
            const elements = reference(data.kind, data.w, data.h, data.fg, data.bg, data.marked === "first",
                                       data.marked === "second")
            for (const e of elements) {
                const item = named(f.icon, e.name)
                verify(item !== null, e.name)
                const at = item.mapToItem(f.icon, 0, 0)
                compare([at.x, at.x + item.width, at.y, at.y + item.height], e.rect, e.name)
            }
            if (!data.pixels)
                return
            // No glyph: every pixel is the reference's, but for the merge
            // picture's arrow, always drawn about the centre.
            const image = grabImage(f.box)
            let wrong = 0
            let first = ""
            for (let y = 0; y < data.h; ++y) {
                for (let x = 0; x < data.w; ++x) {
                    if (data.kind === "mergeInFrame" && Math.abs(x - data.w / 2) < 12 && Math.abs(y - data.h / 2) < 10)
                        continue
                    const want = painted(elements, x, y)
                    const p = image.pixel(x, y)
                    if (!near(Qt.rgba(p.r, p.g, p.b, 1), want)) {
                        if (wrong === 0)
                            first = "(" + x + ", " + y + ") is " + p + ", not " + want
                        ++wrong
                    }
                }
            }
            compare(wrong, 0, first)
        }

        // The halves at the overlay's size, as numbers: the left-right
        // picture's left half a pixel wider, the top-bottom halves alike,
        // and the white picture's shade.
        function test_halvesAtTheOverlaysSize() {
            const lr = make("leftRight", 82, 62).icon
            compare(named(lr, "firstHalf").width, 34)
            compare(named(lr, "secondHalf").width, 33)
            const tb = make("topBottom", 82, 62).icon
            compare(named(tb, "firstHalf").height, 23)
            compare(named(tb, "secondHalf").height, 23)
            verify(near(named(tb, "secondHalf").color, "#c4c4c4", 1), "the shade " + named(tb, "secondHalf").color)
        }

        // ---- The completion rule -------------------------------------------
        function test_completionRule_data() {
            const rows = []
            for (const kind of ["leftRight", "topBottom"])
                for (const [first, second, after] of [[false, false, [true, false]], [true, false, [true, false]],
                                                      [false, true, [false, true]], [true, true, [true, false]]])
                    rows.push({ tag: kind + " " + first + ", " + second, kind: kind, first: first, second: second,
                                after: after })
            return rows
        }

        function test_completionRule(data) {
            const [firstName, secondName] = flagNames(data.kind)
            const props = {}
            props[firstName] = data.first
            props[secondName] = data.second
            const icon = make(data.kind, 82, 62, Object.assign({ moduleKindIcon: "\uf15b" }, props)).icon
            compare([icon[firstName], icon[secondName]], data.after)
            const halves = [named(icon, "firstHalf"), named(icon, "secondHalf")]
            const glyphs = [named(icon, "firstGlyph"), named(icon, "secondGlyph")]
            for (let i = 0; i < 2; ++i) {
                verify(near(halves[i].color, data.after[i] ? "white" : "#c4c4c4", 1), "half " + i + ": " + halves[i].color)
                compare(glyphs[i].visible, data.after[i], "glyph " + i)
            }
            // The rule ran once: later values are drawn as they are.
            icon[firstName] = true
            icon[secondName] = true
            verify(glyphs[0].visible && glyphs[1].visible, "both marked")
            verify(Qt.colorEqual(halves[0].color, "white") && Qt.colorEqual(halves[1].color, "white"))
            icon[firstName] = false
            icon[secondName] = false
            compare([icon[firstName], icon[secondName]], [false, false])
            verify(!glyphs[0].visible && !glyphs[1].visible, "none marked")
            verify(near(halves[0].color, "#c4c4c4", 1) && near(halves[1].color, "#c4c4c4", 1))
        }

        // ---- Glyphs --------------------------------------------------------
        // Each glyph's element centre (whole pixels as the engine aligns a
        // centred item) and its ink: dark pixels in the box the reference
        // gives it.
        function inkIn(image, box) {
            let ink = 0
            for (let y = Math.max(0, Math.floor(box[2])); y < box[3]; ++y)
                for (let x = Math.max(0, Math.floor(box[0])); x < box[1]; ++x) {
                    const p = image.pixel(x, y)
                    if (p.r < 0.3 && p.g < 0.3 && p.b < 0.3)
                        ++ink
                }
            return ink
        }

        function centreOf(item, icon) {
            return item.mapToItem(icon, item.width / 2, item.height / 2)
        }

        function test_glyphs_data() {
            return [
                { tag: "newInFrame", kind: "newInFrame", w: 82, h: 62 },
                { tag: "newInFrame odd", kind: "newInFrame", w: 83, h: 63 },
                { tag: "mergeInFrame", kind: "mergeInFrame", w: 82, h: 62 },
                { tag: "mergeInFrame larger", kind: "mergeInFrame", w: 120, h: 90 },
                { tag: "leftRight first", kind: "leftRight", w: 82, h: 62, second: false },
                { tag: "leftRight second", kind: "leftRight", w: 82, h: 62, second: true },
                { tag: "topBottom first", kind: "topBottom", w: 82, h: 62, second: false },
                { tag: "topBottom second", kind: "topBottom", w: 120, h: 90, second: true },
            ]
        }

        function test_glyphs(data) {
            tryCompare(ZyloFonts.fontAwesome, "status", FontLoader.Ready)
            const props = { moduleKindIcon: "\uf15b" }
            if (data.second)
                props[flagNames(data.kind)[1]] = true
            const f = make(data.kind, data.w, data.h, props)
            const icon = f.icon
            const W = data.w
            const H = data.h
            const close = (p, x, y, what) => verify(Math.abs(p.x - x) <= 0.5 && Math.abs(p.y - y) <= 0.5,
                                                     what + " centred at " + p.x + ", " + p.y + " not " + x + ", " + y)
            const image = grabImage(f.box)
            if (data.kind === "newInFrame") {
                const glyph = named(icon, "glyph")
                close(centreOf(glyph, icon), W / 2, H / 2, "the glyph")
                verify(inkIn(image, [8, W - 8, 8, H - 8]) > 30, "the glyph's ink")
                return
            }
            if (data.kind === "mergeInFrame") {
                const left = named(icon, "leftGlyph")
                const right = named(icon, "rightGlyph")
                const arrow = named(icon, "arrow")
                compare(left.mapToItem(icon, 0, 0).x, 9)
                compare(right.mapToItem(icon, right.width, 0).x, W - 9)
                verify(Math.abs(centreOf(left, icon).y - H / 2) <= 0.5, "left glyph on the centre line")
                verify(Math.abs(centreOf(right, icon).y - H / 2) <= 0.5, "right glyph on the centre line")
                close(centreOf(arrow, icon), W / 2, H / 2, "the arrow")
                const l = left.mapToItem(icon, 0, 0)
                const r = right.mapToItem(icon, 0, 0)
                const a = arrow.mapToItem(icon, 0, 0)
                verify(inkIn(image, [l.x, l.x + left.width, 8, H - 8]) > 20, "left glyph's ink")
                verify(inkIn(image, [r.x, r.x + right.width, 8, H - 8]) > 20, "right glyph's ink")
                verify(inkIn(image, [a.x, a.x + arrow.width, 8, H - 8]) > 10, "the arrow's ink")
                return
            }
            const halves = reference(data.kind, W, H, "white", "black", !data.second, !!data.second).slice(2)
            const marked = data.second ? 1 : 0
            const glyph = named(icon, marked === 0 ? "firstGlyph" : "secondGlyph")
            const r = halves[marked].rect
            close(centreOf(glyph, icon), (r[0] + r[1]) / 2, (r[2] + r[3]) / 2, "the marked half's glyph")
            verify(inkIn(image, [r[0] + 1, r[1] - 1, r[2] + 1, r[3] - 1]) > 30, "the glyph's ink")
            const o = halves[1 - marked].rect
            compare(inkIn(image, [o[0] + 1, o[1] - 1, o[2] + 1, o[3] - 1]), 0, "the other half is empty")
        }

        // A glyph text holding markup shows its characters as typed.
        function test_glyphsArePlainText_data() {
            return [
                { tag: "newInFrame", kind: "newInFrame", glyphs: ["glyph"] },
                { tag: "mergeInFrame", kind: "mergeInFrame", glyphs: ["leftGlyph", "rightGlyph"] },
                { tag: "leftRight", kind: "leftRight", glyphs: ["firstGlyph"] },
                { tag: "topBottom", kind: "topBottom", glyphs: ["firstGlyph"] },
            ]
        }

        function test_glyphsArePlainText(data) {
            const icon = make(data.kind, 82, 62, { moduleKindIcon: "B" }).icon
            const plainWidths = data.glyphs.map(name => named(icon, name).contentWidth)
            icon.moduleKindIcon = "<b>B</b>"
            for (let i = 0; i < data.glyphs.length; ++i) {
                const glyph = named(icon, data.glyphs[i])
                compare(glyph.text, "<b>B</b>")
                verify(glyph.contentWidth > 3 * plainWidths[i], data.glyphs[i] + " shows the tags: " + glyph.contentWidth)
            }
        }

        // A disabled picture (a disabled button fades its content) fades the
        // style's glyphs by half; the rectangles and the plain glyph of the
        // in-frame picture keep their opacity.
        function test_disabledFadesTheStyledGlyphs_data() {
            return [
                { tag: "newInFrame", kind: "newInFrame", glyphs: ["glyph"], faded: false },
                { tag: "mergeInFrame", kind: "mergeInFrame", glyphs: ["leftGlyph", "rightGlyph", "arrow"], faded: true },
                { tag: "leftRight", kind: "leftRight", glyphs: ["firstGlyph"], faded: true },
                { tag: "topBottom", kind: "topBottom", glyphs: ["firstGlyph"], faded: true },
            ]
        }

        function test_disabledFadesTheStyledGlyphs(data) {
            const f = make(data.kind, 82, 62, { moduleKindIcon: "\uf15b" })
            for (const name of data.glyphs)
                compare(named(f.icon, name).opacity, 1, name)
            f.box.enabled = false
            for (const name of data.glyphs)
                compare(named(f.icon, name).opacity, data.faded ? 0.5 : 1, name)
            for (const name of ["pane", "frameLine", "outline", "field", "firstHalf", "secondHalf"]) {
                const item = named(f.icon, name)
                if (item)
                    compare(item.opacity, 1, name)
            }
        }
    }
}
