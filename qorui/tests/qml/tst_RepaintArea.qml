import QtQuick
import QtTest
import com.zylo.qorui

// The repaint area draws nothing of its own: what lies under it shows as
// it is, whether or not it was told to repaint, also where things under it
// moved in the same frame, and at no size at all.
TestCase {
    id: testCase
    name: "RepaintArea"
    width: 200
    height: 120
    visible: true
    when: windowShown

    Rectangle {
        id: ground
        width: 200
        height: 120
        color: "#2F2F37"

        Rectangle {
            id: mark
            x: 10
            y: 10
            width: 20
            height: 20
            color: "#18AAE2"
        }

        RepaintArea {
            id: area
            anchors.fill: parent
        }
    }

    function near(image, x, y, hex) {
        const p = image.pixel(x, y)
        const c = Qt.color(hex)
        return Math.abs(p.r - c.r) < 0.02 && Math.abs(p.g - c.g) < 0.02 && Math.abs(p.b - c.b) < 0.02
    }

    function test_drawsNothing_data() {
        return [
            { tag: "as made", repaint: false, moveTo: 10, size: 200 },
            { tag: "told to repaint", repaint: true, moveTo: 10, size: 200 },
            { tag: "what is under it moved", repaint: true, moveTo: 120, size: 200 },
            { tag: "moved without a repaint", repaint: false, moveTo: 150, size: 200 },
            { tag: "no size", repaint: true, moveTo: 60, size: 0 },
        ]
    }

    function test_drawsNothing(data) {
        area.anchors.fill = undefined
        area.width = data.size
        area.height = data.size === 0 ? 0 : 120
        mark.x = data.moveTo
        if (data.repaint)
            area.repaint()
        wait(50)
        const image = grabImage(ground)
        verify(near(image, data.moveTo + 10, 20, "#18AAE2"), "the mark at its place")
        for (const x of [2, 40, 100, 190])
            if (x < data.moveTo || x >= data.moveTo + 20)
                verify(near(image, x, 20, "#2F2F37"), "the ground at " + x)
        verify(near(image, 100, 100, "#2F2F37"), "the ground below")
        area.anchors.fill = ground
        mark.x = 10
    }
}
