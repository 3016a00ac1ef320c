import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix

// The two settings controls on their own: the text size group (clicks,
// assignments and bindings by its hosts, the highlight, its colours) and
// the ROI label preview (its label by switch combination, the text's alpha
// and the box's opacity, the markers drawn at their apexes).
Item {
    id: root
    width: 600
    height: 400

    Component {
        id: groupComponent
        TextSizeButtonGroup {}
    }
    Component {
        id: previewComponent
        RoiLabelSettingsPreview {
            width: designedWidth
            height: designedHeight
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: hostComponent
        QtObject {
            property int size: 26
        }
    }

    TestCase {
        id: testCase
        name: "SettingsControls"
        when: windowShown

        function init() {
            failOnWarning(/(TextSizeButtonGroup|RoiLabelSettingsPreview)\.qml/)
        }

        function buttons(group) {
            return [findChild(group, "smallTextSizeButton"), findChild(group, "mediumTextSizeButton"),
                    findChild(group, "largeTextSizeButton")]
        }

        function highlighted(group) {
            return buttons(group).map(b => b.highlighted)
        }

        // ---- the text size group ----------------------------------------------

        function test_theGroupsButtons() {
            const group = createTemporaryObject(groupComponent, root)
            const [small, medium, large] = buttons(group)
            compare(group.pixelSize, 11)
            compare([small.font.pixelSize, medium.font.pixelSize, large.font.pixelSize], [11, 16, 21])
            for (const b of [small, medium, large]) {
                compare(b.width, 60)
                compare(b.height, 30)
                compare(b.text, "A")
            }
            verify(medium.x > small.x && large.x > medium.x)
            compare(medium.x - (small.x + small.width), 5)
            // The chosen size: its letter and border in the accent, the
            // chosen background; the others plain.
            verify(Qt.colorEqual(small.contentItem.color, "#5AABFF"))
            verify(Qt.colorEqual(small.background.border.color, "#5AABFF"))
            compare(small.background.border.width, 1)
            verify(Qt.colorEqual(small.background.color, "#22222B"))
            verify(Qt.colorEqual(medium.contentItem.color, "#FAFAFA"))
            compare(medium.background.border.width, 0)
            verify(Qt.colorEqual(medium.background.color, "#3B3B43"))
            compare(small.background.radius, 0)
            // Hovered: the chosen one darker, another lighter.
            mouseMove(small)
            tryVerify(() => small.hovered)
            verify(Qt.colorEqual(small.background.color, "#2F2F37"))
            mouseMove(medium)
            tryVerify(() => medium.hovered)
            verify(Qt.colorEqual(medium.background.color, "#48484F"))
            mouseMove(root, 500, 350)
        }

        function test_clicksAndAssignments() {
            const group = createTemporaryObject(groupComponent, root)
            const sizes = createTemporaryObject(spyComponent, testCase, { target: group, signalName: "pixelSizeChanged" })
            // Untouched, it follows the small size.
            group.smallPixelSize = 12
            compare(group.pixelSize, 12)
            compare(sizes.count, 1)
            mouseClick(buttons(group)[2])
            compare(group.pixelSize, 21)
            compare(sizes.count, 2)
            compare(highlighted(group), [false, false, true])
            // The chosen one again: nothing changes, nothing is said.
            mouseClick(buttons(group)[2])
            compare(sizes.count, 2)
            // After a click the small size no longer moves it.
            group.smallPixelSize = 11
            compare(group.pixelSize, 21)
            // A host's size no button has: none highlighted, kept until a click.
            group.pixelSize = 13
            compare(highlighted(group), [false, false, false])
            mouseClick(buttons(group)[0])
            compare(group.pixelSize, 11)
            // Two equal sizes are both highlighted.
            group.mediumPixelSize = 11
            compare(highlighted(group), [true, true, false])
            // Disabled: clicks do nothing.
            group.enabled = false
            mouseClick(buttons(group)[2])
            compare(group.pixelSize, 11)
        }

        // A host that binds the size follows its own value until a click.
        function test_aHostsBinding() {
            const host = createTemporaryObject(hostComponent, testCase)
            const group = createTemporaryObject(groupComponent, root, { smallPixelSize: 16, mediumPixelSize: 21,
                                                                       largePixelSize: 26, designedButtonWidth: 40 })
            group.pixelSize = Qt.binding(() => host.size)
            compare(highlighted(group), [false, false, true])
            compare(buttons(group)[0].width, 40)
            host.size = 21
            compare(highlighted(group), [false, true, false])
            mouseClick(buttons(group)[0])
            compare(group.pixelSize, 16)
            host.size = 26
            compare(group.pixelSize, 16)
        }

        // ---- the ROI label preview -----------------------------------------------

        function test_theLabelBySwitches_data() {
            return [
                { tag: "both", name: true, stat: true, text: "Rectangle 1\nMean: 45.42" },
                { tag: "name", name: true, stat: false, text: "Rectangle 1" },
                { tag: "statistic", name: false, stat: true, text: "Mean: 45.42" },
                { tag: "none", name: false, stat: false, text: "" }
            ]
        }

        function test_theLabelBySwitches(data) {
            const preview = createTemporaryObject(previewComponent, root,
                                                  { drawRoiName: data.name, drawOnImageStat: data.stat })
            const label = findChild(preview, "roiLabel")
            const rect = findChild(preview, "roiRectangle")
            compare(label.visible, data.text !== "")
            if (data.text !== "")
                compare(label.text, data.text)
            compare(label.textFormat, Text.PlainText)
            // The ROI: 95 x 42, blue, 4 left of and 20 below the middle.
            compare(rect.width, 95)
            compare(rect.height, 42)
            // (A centred item lands on a whole pixel.)
            fuzzyCompare(rect.x + rect.width / 2, 272 / 2 - 4, 0.5)
            fuzzyCompare(rect.y + rect.height / 2, 194 / 2 + 20, 0.5)
            compare(rect.border.width, 2)
            // The label's bottom 6 above the ROI, centred on it.
            if (label.visible) {
                compare(label.y + label.height, rect.y - 6)
                fuzzyCompare(label.x + label.width / 2, rect.x + rect.width / 2, 0.5)
            }
        }

        function test_theLabelsAlphaAndBox_data() {
            return [
                { tag: "0.1", opacity: 0.1, alpha: (155 * 0.1 + 100) / 255 },
                { tag: "0.7", opacity: 0.7, alpha: (155 * 0.7 + 100) / 255 },
                { tag: "1", opacity: 1.0, alpha: 1 }
            ]
        }

        function test_theLabelsAlphaAndBox(data) {
            const preview = createTemporaryObject(previewComponent, root,
                                                  { roiLabelOpacity: data.opacity, roiLabelPixelSize: 21 })
            const label = findChild(preview, "roiLabel")
            const box = findChild(preview, "backgroundRectangle")
            fuzzyCompare(label.color.a, data.alpha, 0.005)
            compare(label.color.r, 1)
            fuzzyCompare(box.opacity, data.opacity, 1e-6)
            compare(label.opacity, 1, "the box's opacity does not dim the text")
            verify(Qt.colorEqual(box.color, "black"))
            verify(Qt.colorEqual(box.border.color, "#cccccc"))
            compare(box.radius, 4)
            compare(label.font.pixelSize, 21)
            compare(label.topPadding, 4)
            compare(label.leftPadding, 6)
            // Grows upward from its fixed bottom at a larger size.
            const rect = findChild(preview, "roiRectangle")
            compare(label.y + label.height, rect.y - 6)
        }

        function pixelNear(image, x, y, color) {
            const c = image.pixel(x, y)
            return Math.abs(c.r - color.r) < 0.12 && Math.abs(c.g - color.g) < 0.12 && Math.abs(c.b - color.b) < 0.12
        }

        // The markers: blue up with its apex at the markers' top, red down
        // with its apex at (22, 15); hidden with the switch.
        function test_theMarkers() {
            const preview = createTemporaryObject(previewComponent, root, { x: 10, y: 10 })
            const canvas = findChild(preview, "minMaxIndicators")
            compare(canvas.width, 89)
            compare(canvas.height, 36)
            compare(canvas.blueTopX, 54)
            compare(canvas.redBottomY, 15)
            compare(canvas.z, 5)
            waitForRendering(preview)
            let image = null
            tryVerify(() => {
                image = grabImage(preview)
                const at = canvas.mapToItem(preview, 0, 0)
                return pixelNear(image, at.x + 54, at.y + 5, Qt.color("#220ace"))
                       && pixelNear(image, at.x + 22, at.y + 10, Qt.color("#e10a0f"))
            }, 5000, "the two markers drawn")
            preview.drawMinMaxMarkers = false
            verify(!canvas.visible)
            verify(findChild(preview, "roiRectangle").visible)
            verify(findChild(preview, "roiLabel").visible)
        }
    }
}
