import QtQuick
import QtTest
import com.zylo.Corvix
import com.zylo.qorui

// The picture of a window's two bars: its whole truth table over the two
// highlights and the hover flag, a disabled icon at half opacity, and the
// three glyphs' ink and centres in the custom font.
Item {
    id: root
    width: 200
    height: 200

    Component {
        id: iconComponent
        Rectangle {
            property alias icon: theIcon
            width: 38
            height: 32
            color: "black"
            WindowHeaderAndFooterIcon {
                id: theIcon
                anchors.fill: parent
            }
        }
    }

    TestCase {
        id: testCase
        name: "WindowBarsIcon"
        when: windowShown

        readonly property color accent: ZyloColors.zyloAccentBlue
        readonly property color plain: ZyloColors.cameraBarForegroundColor

        function glyph(icon, name) {
            for (let i = 0; i < icon.children.length; ++i)
                if (icon.children[i].objectName === name)
                    return icon.children[i]
            fail("no " + name)
        }

        // [header, footer, top colour, top shown at rest, bottom colour,
        // bottom shown at rest]; hovered, both bars always show.
        function test_truthTable_data() {
            const A = "accent", P = "plain"
            const rows = [
                ["undefined, undefined", undefined, undefined, A, false, A, false],
                ["undefined, false", undefined, false, P, false, P, false],
                ["undefined, true", undefined, true, P, false, P, true],
                ["false, undefined", false, undefined, P, false, P, false],
                ["false, false", false, false, P, false, P, false],
                ["false, true", false, true, P, false, A, true],
                ["true, undefined", true, undefined, P, true, P, false],
                ["true, false", true, false, A, true, P, false],
                ["true, true", true, true, A, true, A, true],
                // Null is false and given; truthy values count as true.
                ["null, true", null, true, P, false, A, true],
                ["1, \"\"", 1, "", A, true, P, false]
            ]
            const data = []
            for (const hovered of [false, true])
                for (const r of rows)
                    data.push({ tag: r[0] + (hovered ? ", hovered" : ""), header: r[1], footer: r[2], top: r[3],
                                topShown: r[4] || hovered, bottom: r[5], bottomShown: r[6] || hovered,
                                hovered: hovered })
            return data
        }

        function test_truthTable(data) {
            const box = createTemporaryObject(iconComponent, root)
            const icon = box.icon
            icon.highlightHeader = data.header
            icon.highlightFooter = data.footer
            icon.iconHovered = data.hovered
            const colour = c => c === "accent" ? accent : plain
            const frame = glyph(icon, "windowOutlineGlyph")
            verify(frame.visible)
            verify(Qt.colorEqual(frame.color, data.hovered ? "#ffffff" : plain), "frame colour")
            const top = glyph(icon, "headerGlyph")
            const bottom = glyph(icon, "footerGlyph")
            compare(top.visible, data.topShown, "top shown")
            compare(bottom.visible, data.bottomShown, "bottom shown")
            verify(Qt.colorEqual(top.color, colour(data.top)), "top colour " + top.color)
            verify(Qt.colorEqual(bottom.color, colour(data.bottom)), "bottom colour " + bottom.color)
        }

        function test_disabledAtHalfOpacityAndSizes() {
            const box = createTemporaryObject(iconComponent, root)
            const icon = box.icon
            compare(icon.implicitWidth, 38)
            compare(icon.implicitHeight, 32)
            for (const name of ["windowOutlineGlyph", "headerGlyph", "footerGlyph"])
                compare(glyph(icon, name).opacity, 1, name)
            box.enabled = false
            for (const name of ["windowOutlineGlyph", "headerGlyph", "footerGlyph"])
                compare(glyph(icon, name).opacity, 0.5, name)
            icon.iconSize = 40
            for (const name of ["windowOutlineGlyph", "headerGlyph", "footerGlyph"])
                compare(glyph(icon, name).font.pixelSize, 40, name)
            compare(icon.implicitWidth, 38)
        }

        // Each glyph draws ink, centred in the box: the frame white while
        // hovered, the two bars red (given and off, shown by the hover).
        function test_glyphsHaveInkAndShareACentre() {
            tryCompare(ZyloFonts.zyloCustom, "status", FontLoader.Ready)
            const box = createTemporaryObject(iconComponent, root)
            const icon = box.icon
            icon.iconColor = "#ff0000"
            icon.highlightHeader = false
            icon.highlightFooter = false
            icon.iconHovered = true
            const image = grabImage(box)
            let white = 0, red = 0
            let whiteX = 0, whiteY = 0
            for (let x = 0; x < box.width; ++x) {
                for (let y = 0; y < box.height; ++y) {
                    const p = image.pixel(x, y)
                    if (p.r > 0.9 && p.g > 0.9 && p.b > 0.9) {
                        ++white
                        whiteX += x
                        whiteY += y
                    } else if (p.r > 0.9 && p.g < 0.2 && p.b < 0.2) {
                        ++red
                    }
                }
            }
            verify(white > 20, "the frame's ink: " + white)
            verify(red > 20, "the bars' ink: " + red)
            // The frame's ink centred in the box, within two pixels.
            verify(Math.abs(whiteX / white - box.width / 2) < 2, "frame centre x " + whiteX / white)
            verify(Math.abs(whiteY / white - box.height / 2) < 2.5, "frame centre y " + whiteY / white)
            // The top bar alone, then the bottom bar alone: ink above and
            // below the middle.
            icon.iconHovered = false
            icon.iconColor = "black"
            icon.highlightHeader = true
            icon.highlightFooter = false
            const topOnly = grabImage(box)
            icon.highlightHeader = false
            icon.highlightFooter = true
            const bottomOnly = grabImage(box)
            const blueRows = img => {
                let sum = 0, n = 0
                for (let x = 0; x < box.width; ++x)
                    for (let y = 0; y < box.height; ++y) {
                        const p = img.pixel(x, y)
                        if (p.b > 0.6 && p.r < 0.4) {
                            sum += y
                            ++n
                        }
                    }
                return n > 0 ? sum / n : -1
            }
            const topY = blueRows(topOnly)
            const bottomY = blueRows(bottomOnly)
            verify(topY >= 0 && topY < box.height / 2, "top bar ink at " + topY)
            verify(bottomY > box.height / 2, "bottom bar ink at " + bottomY)
        }
    }
}
