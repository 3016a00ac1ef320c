import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorui

// The active frame's small keyboard: its three rows of keys, solid or
// outlined, the colour pairs, white while hovered, the tooltip after its
// delay, and a press that stops at the icon.
Item {
    id: root
    width: 300
    height: 200

    Component {
        id: fixture
        Rectangle {
            color: "#202020"
            property alias icon: theIcon
            property alias beneath: beneathArea
            property int pressesBeneath: 0
            width: 200
            height: 100
            MouseArea {
                id: beneathArea
                anchors.fill: parent
                onPressed: parent.pressesBeneath++
            }
            HotkeysAvailabilityIcon {
                id: theIcon
                x: 20
                y: 20
            }
        }
    }

    TestCase {
        id: testCase
        name: "HotkeysIcon"
        when: windowShown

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

        function keysOf(row) {
            const keys = []
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i] instanceof Rectangle)
                    keys.push(row.children[i])
            return keys
        }

        function test_keysAndLooks_data() {
            return [
                { tag: "available", available: true, hovered: false, colour: "#cccccc", solid: true },
                { tag: "available, hovered", available: true, hovered: true, colour: "#ffffff", solid: true },
                { tag: "not available", available: false, hovered: false, colour: Qt.rgba(128 / 255, 132 / 255, 133 / 255, 1),
                  solid: false },
                { tag: "not available, hovered", available: false, hovered: true, colour: "#ffffff", solid: false }
            ]
        }

        function test_keysAndLooks(data) {
            const f = createTemporaryObject(fixture, root)
            const icon = f.icon
            compare(icon.width, 40)
            compare(icon.height, 26)
            icon.hotkeysAvailable = data.available
            if (data.hovered)
                mouseMove(icon, 20, 13)
            // Qt's lightening by half of the cool grey: within one step of
            // red 128, green 132, blue 133 (Qt 6.4 gives red 127).
            const close = (a, b) => Math.abs(a.r - b.r) <= 1.01 / 255 && Math.abs(a.g - b.g) <= 1.01 / 255
                                    && Math.abs(a.b - b.b) <= 1.01 / 255
            const want = Qt.color(data.colour)
            tryVerify(() => close(icon.iconColor, want), 2000, "colour " + icon.iconColor)
            const block = named(icon, "keyboardLookingThing")
            tryCompare(block, "width", 29)
            compare(block.height, 14)
            // Centred on whole pixels, as the engine aligns a centred item.
            compare(block.x, Math.floor((40 - 29) / 2))
            compare(block.y, (26 - 14) / 2)
            const rows = [["firstRowLayout", 6, 29], ["secondRowLayout", 5, 24], ["thirdRowLayout", 4, 19]]
            for (const [name, count, width] of rows) {
                const row = named(icon, name)
                compare(row.width, width, name)
                // A layout rounds a half pixel up.
                compare(row.x, Math.round((29 - width) / 2), name + " centred")
                const keys = keysOf(row)
                compare(keys.length, count, name)
                for (const key of keys) {
                    compare(key.width, 4)
                    compare(key.height, 4)
                    compare(key.border.width, data.solid ? 0 : 1)
                    verify(close(key.border.color, want))
                    verify(data.solid ? close(key.color, want) : key.color.a === 0)
                }
            }
            // The picture: a solid key's middle in the key colour, an
            // outlined key's middle empty.
            const image = grabImage(f)
            const key = keysOf(named(icon, "firstRowLayout"))[0]
            const at = key.mapToItem(f, 0, 0)
            const p = image.pixel(at.x + 2, at.y + 2)
            if (data.solid)
                verify(close(Qt.rgba(p.r, p.g, p.b, 1), want), "solid key " + p)
            else
                verify(!close(Qt.rgba(p.r, p.g, p.b, 1), want), "an outlined key is empty inside: " + p)
        }

        // The tooltip after 100 ms of hover, with the state's text, changed
        // at once with the state.
        function test_tooltip() {
            const f = createTemporaryObject(fixture, root)
            const icon = f.icon
            mouseMove(icon, 20, 13)
            tryVerify(() => icon.ToolTip.toolTip.visible, 2000)
            compare(icon.ToolTip.toolTip.text, "In this Active Frame, the selected module will respond to Hotkeys.")
            icon.hotkeysAvailable = false
            compare(icon.ToolTip.toolTip.text,
                    "There are no Hotkeys available for the selected module in this Active Frame.")
            mouseMove(f, 150, 80)
            tryVerify(() => !icon.ToolTip.toolTip.visible, 2000)
        }

        // A press on the icon stops there; a press beside it, which proves
        // the area beneath takes presses, arrives.
        function test_thePressStopsAtTheIcon() {
            const f = createTemporaryObject(fixture, root)
            mouseClick(f.icon, 20, 13)
            mouseClick(f, 150, 80)
            tryCompare(f, "pressesBeneath", 1)
        }

        function test_keySize() {
            const f = createTemporaryObject(fixture, root)
            const icon = f.icon
            icon.keySideLength = 0
            for (const key of keysOf(named(icon, "firstRowLayout")))
                verify(key.width === 0 && key.height === 0, "no key drawn")
            icon.keySideLength = 8
            const block = named(icon, "keyboardLookingThing")
            tryCompare(block, "width", 6 * 8 + 5)
            compare(block.x, Math.floor((40 - block.width) / 2), "still centred, past the icon's edges")
        }
    }
}
