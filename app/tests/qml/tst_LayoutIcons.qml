import QtQuick
import QtTest
import com.zylo.Corvix

// The eight layout pictures, each in boxes of its users' sizes and others,
// even and odd: every frame's place against a small reference written from
// the anchor rules (split on the centre lines, each gap cut from one frame
// only), and the picture's pixels: fill, border, gap and margin.
Item {
    id: root
    width: 400
    height: 300

    Component { id: singleFrame; SingleFrameIcon {} }
    Component { id: twoHorizontal; TwoHorizontalIcon {} }
    Component { id: twoVertical; TwoVerticalIcon {} }
    Component { id: twoPlusOneHorizontal; TwoPlusOneHorizontalIcon {} }
    Component { id: twoPlusOneVertical; TwoPlusOneVerticalIcon {} }
    Component { id: onePlusTwoHorizontal; OnePlusTwoHorizontalIcon {} }
    Component { id: onePlusTwoVertical; OnePlusTwoVerticalIcon {} }
    Component { id: quadrant; TwoByTwoQuadrantIcon {} }

    Component {
        id: boxComponent
        Rectangle {
            color: "#203040"
        }
    }

    TestCase {
        id: testCase
        name: "LayoutIcons"
        when: windowShown

        // Each frame as [left, right, top, bottom] in the icon's area of
        // W x H, with centre lines cx, cy and the gap m, in drawing order.
        readonly property var reference: ({
            single: (W, H, cx, cy, m) => [[0, W, 0, H]],
            twoHorizontal: (W, H, cx, cy, m) => [[0, W, 0, cy - m], [0, W, cy, H]],
            twoVertical: (W, H, cx, cy, m) => [[0, cx - m, 0, H], [cx, W, 0, H]],
            twoPlusOneHorizontal: (W, H, cx, cy, m) => [[0, cx - m, 0, cy], [cx, W, 0, cy], [0, W, cy + m, H]],
            twoPlusOneVertical: (W, H, cx, cy, m) => [[0, cx - m, 0, cy - m], [0, cx - m, cy, H], [cx, W, 0, H]],
            onePlusTwoHorizontal: (W, H, cx, cy, m) => [[0, W, 0, cy - m], [0, cx - m, cy, H], [cx, W, cy, H]],
            onePlusTwoVertical: (W, H, cx, cy, m) => [[0, cx - m, 0, H], [cx, W, 0, cy - m], [cx, W, cy, H]],
            quadrant: (W, H, cx, cy, m) => [[0, cx - m, 0, cy - m], [cx, W, 0, cy - m], [0, cx - m, cy, H], [cx, W, cy, H]]
        })

        function component(kind) {
            return { single: singleFrame, twoHorizontal: twoHorizontal, twoVertical: twoVertical,
                     twoPlusOneHorizontal: twoPlusOneHorizontal, twoPlusOneVertical: twoPlusOneVertical,
                     onePlusTwoHorizontal: onePlusTwoHorizontal, onePlusTwoVertical: onePlusTwoVertical,
                     quadrant: quadrant }[kind]
        }

        // The frames in drawing order: the icon's rectangles, depth first.
        function frames(item, found) {
            if (item instanceof Rectangle)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                frames(item.children[i], found)
            return found
        }

        function kinds() {
            return ["single", "twoHorizontal", "twoVertical", "twoPlusOneHorizontal", "twoPlusOneVertical",
                    "onePlusTwoHorizontal", "onePlusTwoVertical", "quadrant"]
        }

        function test_geometryAndPixels_data() {
            const sizes = [
                // The chooser's buttons with its border, the transition
                // picture's area with its border and gap, odd boxes, no gap,
                // an overreaching gap, no border, a wide border.
                { size: "chooser", w: 150, h: 110, border: 2, gap: 1, margins: 8, pixels: true },
                { size: "transition", w: 104, h: 80, border: 2, gap: 2, margins: 8, pixels: true },
                { size: "defaults", w: 150, h: 110, border: 1, gap: 1, margins: 8, pixels: true },
                { size: "odd", w: 151, h: 111, border: 1, gap: 1, margins: 8, pixels: false },
                { size: "odd, no margins", w: 77, h: 53, border: 1, gap: 2, margins: 0, pixels: false },
                { size: "no gap", w: 120, h: 90, border: 1, gap: 0, margins: 8, pixels: true },
                { size: "overreaching gap", w: 120, h: 90, border: 1, gap: -2, margins: 8, pixels: false },
                { size: "no border", w: 120, h: 90, border: 0, gap: 2, margins: 4, pixels: true },
                { size: "negative border", w: 120, h: 90, border: -1, gap: 2, margins: 4, pixels: false }
            ]
            const rows = []
            for (const kind of kinds())
                for (const s of sizes)
                    rows.push(Object.assign({ tag: kind + ", " + s.size, kind: kind }, s))
            return rows
        }

        function test_geometryAndPixels(data) {
            const box = createTemporaryObject(boxComponent, root, { width: data.w, height: data.h })
            const icon = createTemporaryObject(component(data.kind), box, {
                frameBorderWidth: data.border, marginsBetweenRectangles: data.gap, outerMargins: data.margins,
                borderColor: "#ff0000", interiorColor: "#00ff00" })
            verify(icon !== null)
            const O = data.margins
            const W = data.w - 2 * O
            const H = data.h - 2 * O
            compare(icon.x, O)
            compare(icon.y, O)
            compare(icon.width, W)
            compare(icon.height, H)
            // Qt 6.4 puts an edge anchored to a centre line on a whole
            // pixel, rounding a half up (what an odd size leaves open).
            const expected = reference[data.kind](W, H, Math.round(W / 2), Math.round(H / 2), data.gap)
            const found = frames(icon, [])
            compare(found.length, expected.length, "frames")
            for (let i = 0; i < found.length; ++i) {
                const at = found[i].mapToItem(box, 0, 0)
                const [left, right, top, bottom] = expected[i]
                compare(at.x, O + left, "frame " + i + " left")
                compare(at.y, O + top, "frame " + i + " top")
                compare(found[i].width, right - left, "frame " + i + " width")
                compare(found[i].height, bottom - top, "frame " + i + " height")
                verify(Qt.colorEqual(found[i].color, "#00ff00"))
                verify(Qt.colorEqual(found[i].border.color, "#ff0000"))
            }
            if (!data.pixels)
                return
            const image = grabImage(box)
            const colour = (x, y) => {
                const p = image.pixel(x, y)
                return Qt.rgba(p.r, p.g, p.b, 1)
            }
            const near = (x, y, want, what) => verify(Qt.colorEqual(colour(x, y), want),
                                                     what + " at " + x + ", " + y + ": " + colour(x, y))
            if (O > 0)
                near(O / 2, O / 2, "#203040", "the margin")
            for (let i = 0; i < expected.length; ++i) {
                const [left, right, top, bottom] = expected[i]
                const midY = O + Math.floor((top + bottom) / 2)
                const midX = O + Math.floor((left + right) / 2)
                near(midX, midY, "#00ff00", "frame " + i + " inside")
                near(O + left, midY, data.border > 0 ? "#ff0000" : "#00ff00", "frame " + i + " left border")
                near(O + right - 1, midY, data.border > 0 ? "#ff0000" : "#00ff00", "frame " + i + " right border")
                // Just past the inset frame's facing edge: the gap, behind.
                if (data.gap > 0 && right === W / 2 - data.gap)
                    near(O + right, midY, "#203040", "frame " + i + " column gap")
                if (data.gap > 0 && bottom === H / 2 - data.gap)
                    near(midX, O + bottom, "#203040", "frame " + i + " row gap")
            }
        }

        // Colours and border followed at once, in every frame.
        function test_bindingsFollow() {
            for (const kind of kinds()) {
                const box = createTemporaryObject(boxComponent, root, { width: 150, height: 110 })
                const icon = createTemporaryObject(component(kind), box)
                compare(icon.frameBorderWidth, 1, kind)
                compare(icon.outerMargins, 8, kind)
                compare(icon.marginsBetweenRectangles, 1, kind)
                verify(Qt.colorEqual(icon.borderColor, "white"), kind)
                verify(Qt.colorEqual(icon.interiorColor, "gray"), kind)
                icon.interiorColor = "blue"
                icon.borderColor = "yellow"
                icon.frameBorderWidth = 3
                box.width = 200
                for (const frame of frames(icon, [])) {
                    verify(Qt.colorEqual(frame.color, "blue"), kind)
                    verify(Qt.colorEqual(frame.border.color, "yellow"), kind)
                    compare(frame.border.width, 3, kind)
                }
                compare(icon.width, 200 - 16, kind)
            }
        }
    }
}
