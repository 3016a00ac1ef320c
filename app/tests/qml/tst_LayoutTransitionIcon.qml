import QtQuick
import QtTest
import com.zylo.Corvix
import com.zylo.qorui

// The picture of a layout change: its geometry from the padding and the
// interior sizes, the arrow chosen by its exact word, the layout picture by
// its number, and the pixels of the box, the separator and the picture.
Item {
    id: root
    width: 400
    height: 200

    Component {
        id: iconComponent
        LayoutTransitionFromToIcon {}
    }

    TestCase {
        id: testCase
        name: "LayoutTransitionIcon"
        when: windowShown

        function child(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = child(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function rectIn(item, icon) {
            const at = item.mapToItem(icon, 0, 0)
            return [at.x, at.y, item.width, item.height]
        }

        function test_geometry_data() {
            return [
                { tag: "defaults", props: {}, size: [170, 90], back: [5, 5, 160, 80], arrowSide: [5, 5, 56, 80],
                  line: [61, 5, 1, 80], destination: [61, 5, 104, 80], area: [69, 13, 88, 64] },
                { tag: "wider", props: { interiorWidth: 200 }, size: [210, 90], back: [5, 5, 200, 80],
                  arrowSide: [5, 5, 70, 80], line: [75, 5, 1, 80], destination: [75, 5, 130, 80], area: [83, 13, 114, 64] },
                { tag: "a width a twentieth does not divide", props: { interiorWidth: 150 }, size: [160, 90],
                  back: [5, 5, 150, 80], arrowSide: [5, 5, 52.5, 80], line: [57.5, 5, 1, 80],
                  destination: [57.5, 5, 97.5, 80], area: [65.5, 13, 81.5, 64] },
                { tag: "no padding", props: { padding: 0 }, size: [160, 80], back: [0, 0, 160, 80],
                  arrowSide: [0, 0, 56, 80], line: [56, 0, 1, 80], destination: [56, 0, 104, 80], area: [64, 8, 88, 64] }
            ]
        }

        function test_geometry(data) {
            const icon = createTemporaryObject(iconComponent, root, data.props)
            compare([icon.width, icon.height], data.size)
            compare(icon.implicitWidth, 0, "no implicit size")
            compare(rectIn(child(icon, "transitionBackground"), icon), data.back)
            compare(rectIn(child(icon, "sourceLayoutItem"), icon), data.arrowSide)
            compare(rectIn(child(icon, "transitionSeparator"), icon), data.line)
            compare(rectIn(child(icon, "destinationLayoutItem"), icon), data.destination)
            compare(rectIn(child(icon, "layoutPicture0"), icon), data.area)
        }

        function test_arrowByItsExactWord_data() {
            return [
                { tag: "up", word: "up", shown: "upArrowText" },
                { tag: "down", word: "down", shown: "downArrowText" },
                { tag: "left", word: "left", shown: "leftArrowText" },
                { tag: "right", word: "right", shown: "rightArrowText" },
                { tag: "capitals", word: "Up", shown: "" },
                { tag: "spaces", word: " up ", shown: "" },
                { tag: "empty", word: "", shown: "" },
                { tag: "other", word: "north", shown: "" }
            ]
        }

        function test_arrowByItsExactWord(data) {
            tryCompare(ZyloFonts.fontAwesome, "status", FontLoader.Ready)
            const icon = createTemporaryObject(iconComponent, root, { mergeDirection: data.word })
            for (const name of ["upArrowText", "downArrowText", "leftArrowText", "rightArrowText"]) {
                const arrow = child(icon, name)
                compare(arrow.visible, name === data.shown, name)
                compare(arrow.font.pixelSize, 30)
                // Its glyph box centred on the arrow side.
                const centre = arrow.mapToItem(icon, arrow.width / 2, arrow.height / 2)
                verify(Math.abs(centre.x - 33) <= 0.5 && Math.abs(centre.y - 45) <= 0.5, name + " at " + centre)
            }
        }

        function test_pictureByItsNumber_data() {
            const rows = []
            for (let n = -1; n <= 8; ++n)
                rows.push({ tag: "type " + n, type: n })
            return rows
        }

        function test_pictureByItsNumber(data) {
            const icon = createTemporaryObject(iconComponent, root, { destinationLayoutType: data.type })
            for (let n = 0; n <= 7; ++n) {
                const picture = child(icon, "layoutPicture" + n)
                compare(picture.visible, n === data.type, "picture " + n)
                compare(picture.frameBorderWidth, 2)
                compare(picture.marginsBetweenRectangles, 2)
            }
            icon.frameBorderWidth = 3
            icon.marginsBetweenRectangles = 0
            compare(child(icon, "layoutPicture6").frameBorderWidth, 3)
            compare(child(icon, "layoutPicture6").marginsBetweenRectangles, 0)
        }

        // Up to two stacked frames: the arrow, the white line over the
        // picture side's first column, the box's border, the picture's
        // rectangles and the gap between them.
        function test_pixels() {
            tryCompare(ZyloFonts.fontAwesome, "status", FontLoader.Ready)
            const icon = createTemporaryObject(iconComponent, root, { mergeDirection: "up", destinationLayoutType: 6 })
            const image = grabImage(icon)
            const at = (x, y) => {
                const p = image.pixel(x, y)
                return Qt.rgba(p.r, p.g, p.b, 1)
            }
            const is = (x, y, want, what) => verify(Qt.colorEqual(at(x, y), want), what + ": " + at(x, y))
            const background = ZyloColors.cameraBarBackgroundColor
            is(5, 40, "white", "the box's border")
            is(61, 40, "white", "the separator line")
            is(63, 8, background, "the box inside")
            // Two stacked frames: 88 x 30 at 69, 13 and 88 x 32 at 69, 45.
            is(69, 20, "white", "the upper frame's border")
            is(110, 28, "gray", "the upper frame inside")
            is(110, 43, background, "the gap")
            is(110, 45, "white", "the lower frame's top border")
            is(110, 60, "gray", "the lower frame inside")
            // The arrow's white ink about its centre.
            let ink = 0
            for (let x = 20; x < 46; ++x)
                for (let y = 30; y < 60; ++y)
                    if (Qt.colorEqual(at(x, y), "white"))
                        ++ink
            verify(ink > 30, "the arrow's ink " + ink)
        }
    }
}
