import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The controls of the alignment windows' views, over a real alignment image
// view of known picture and item sizes: the zoom percentage editor (its
// read-out, what it takes, how an edit ends), the navigation bar (title
// widths, the zoom steps by clicks, fit, the fusion settings, maximize),
// the method card and the question-mark button (their fills).
Item {
    id: root
    width: 1200
    height: 700

    Component {
        id: viewComponent
        AlignmentImageView {}
    }

    Component {
        id: editorComponent
        BlixZoomPercentageEditButton {
            width: designedLongWidth
            height: designedHeight
        }
    }

    Component {
        id: barComponent
        ColumnLayout {
            id: column
            property alias bar: navBar
            property alias view: imageView
            spacing: 0
            AlignmentImageViewNavBar {
                id: navBar
                Layout.fillWidth: true
                Layout.preferredHeight: 32
                imageView: imageView
                name: "Aligned Data"
                alignWindowWidth: 500
                maximizedWidth: 900
                topButtonWidth: 26
                topButtonHeight: 26
                iconPixelSize: 20
            }
            AlignmentImageView {
                id: imageView
                Layout.preferredWidth: 640
                Layout.preferredHeight: 480
            }
        }
    }

    Component {
        id: cardComponent
        DescriptiveStateButton {
            width: 370.5
            height: 100
            title: "Three Points"
            description: "Align the pictures by three points placed on each."
        }
    }

    Component {
        id: questionComponent
        RowLayout {
            property alias button: question
            QuestionMarkButton { id: question }
        }
    }

    TestCase {
        id: testCase
        name: "AlignmentViewControls"
        when: windowShown

        // A view of the item size over a grey picture of the picture size.
        function makeView(itemWidth, itemHeight, pictureWidth, pictureHeight) {
            const view = createTemporaryObject(viewComponent, root, { width: itemWidth, height: itemHeight })
            view.image = ImageViewSupport.plainImage(pictureWidth, pictureHeight)
            return view
        }

        function makeEditor(view) {
            const editor = createTemporaryObject(editorComponent, root, { alignmentImageView: view, x: 700, y: 10 })
            waitForRendering(editor)
            return editor
        }

        function part(item, name) {
            return findChild(item, name)
        }

        function readOut(editor) {
            return part(editor, "zoomPercentageLabel").text
        }

        function startEdit(editor) {
            mouseClick(part(editor, "zoomPercentageButton"))
            verify(editor.editInProgress)
            const field = part(editor, "zoomTextField")
            tryVerify(() => field.activeFocus, 1000, "typing goes to the field")
            return field
        }

        function retype(field, text) {
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        // Equal in 8-bit channels (a computed colour need not be exact).
        function expectColour(actual, expected, what) {
            const a = Qt.color(actual)
            const e = Qt.color(expected)
            const same = [["r", "r"], ["g", "g"], ["b", "b"], ["a", "a"]].every(
                      ([x]) => Math.round(a[x] * 255) === Math.round(e[x] * 255))
            verify(same, what + ": " + actual + ", not " + expected)
        }

        // ---- the zoom percentage editor ------------------------------------
        function test_readOut_data() {
            return [
                { tag: "fit at the picture's size", zoom: 0, item: [640, 480], picture: [640, 480], text: "100%" },
                { tag: "an eighth, a half rounded up", zoom: 0.125, item: [640, 480], picture: [640, 480], text: "13%" },
                { tag: "two and a half", zoom: 2.5, item: [640, 480], picture: [640, 480], text: "250%" },
                { tag: "fit below the range", zoom: 0, item: [100, 50], picture: [2000, 1000], text: "5%" },
            ]
        }

        function test_readOut(data) {
            const view = makeView(data.item[0], data.item[1], data.picture[0], data.picture[1])
            view.zoom = data.zoom
            const editor = makeEditor(view)
            compare(readOut(editor), data.text)
            compare(part(editor, "zoomPercentageButton").width, 63)
            compare(part(editor, "zoomPercentageButton").ToolTip.text, "Edit Zoom Percentage (10% - 1000%)")
            // The read-out follows the view, whatever changes its scale.
            view.zoom = 1
            compare(readOut(editor), "100%")
        }

        function test_typedZooms_data() {
            return [
                { tag: "10 with Return", text: "10", how: "return", zoom: 0.1 },
                { tag: "1000 with the check", text: "1000", how: "check", zoom: 10 },
                { tag: "250 with the keypad's Enter", text: "250", how: "enter", zoom: 2.5 },
            ]
        }

        function test_typedZooms(data) {
            const view = makeView(640, 480, 640, 480)
            const editor = makeEditor(view)
            const field = startEdit(editor)
            compare(field.text, "100", "starts from the scale in use")
            retype(field, data.text)
            verify(field.acceptableInput, data.tag)
            if (data.how === "check")
                mouseClick(part(editor, "setZoomButton"))
            else if (data.how === "enter")
                keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            else
                keyClick(Qt.Key_Return)
            verify(!editor.editInProgress, "the edit ends")
            compare(view.zoom, data.zoom)
            compare(readOut(editor), Math.round(data.zoom * 100) + "%")
        }

        function test_unacceptableText_data() {
            return [
                { tag: "five", text: "5" },
                { tag: "two thousand", text: "2000" },
                { tag: "empty", text: "" },
            ]
        }

        function test_unacceptableText(data) {
            const view = makeView(640, 480, 640, 480)
            view.zoom = 2
            const editor = makeEditor(view)
            const field = startEdit(editor)
            retype(field, data.text)
            compare(field.text, data.text, "kept as typed")
            verify(!field.acceptableInput)
            expectColour(part(editor, "zoomTextFieldBackground").border.color, "red", data.tag)
            verify(!part(editor, "setZoomButton").enabled, data.tag + ": check off")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            verify(editor.editInProgress, data.tag + ": Return does nothing")
            compare(view.zoom, 2)
            // A minus sign is refused outright.
            keyClick(Qt.Key_Minus)
            compare(field.text, data.text)
        }

        function test_howAnEditEnds() {
            const view = makeView(640, 480, 640, 480)
            view.zoom = 1.5
            const editor = makeEditor(view)
            let field = startEdit(editor)
            retype(field, "400")
            // The cross leaves the zoom alone; the next edit starts afresh.
            mouseClick(part(editor, "cancelZoomButton"))
            verify(!editor.editInProgress)
            compare(view.zoom, 1.5)
            field = startEdit(editor)
            compare(field.text, "150")
            // A zoom change elsewhere leaves the typed text as it is.
            view.zoom = 3
            compare(field.text, "150")
            // Focus elsewhere and Escape leave the edit open.
            mouseClick(root, 5, 5)
            keyClick(Qt.Key_Escape)
            verify(editor.editInProgress, "still editing")
            // A user ends it from outside.
            editor.editInProgress = false
            verify(!part(editor, "zoomTextField").visible)
            verify(part(editor, "zoomPercentageButton").visible)
            compare(view.zoom, 3)
            // A fit below the range starts an edit it cannot accept.
            const small = makeView(100, 50, 2000, 1000)
            const smallEditor = makeEditor(small)
            field = startEdit(smallEditor)
            compare(field.text, "5")
            verify(!part(smallEditor, "setZoomButton").enabled)
            keyClick(Qt.Key_Return)
            verify(smallEditor.editInProgress)
            compare(small.zoom, 0)
        }

        // ---- the navigation bar ----------------------------------------------
        function makeBar(props) {
            const column = createTemporaryObject(barComponent, root, { x: 0, y: 0, width: 900 })
            for (const key in props)
                column.bar[key] = props[key]
            column.view.image = ImageViewSupport.plainImage(640, 480)
            waitForRendering(column)
            return column
        }

        function test_titleWidths() {
            const c = makeBar({})
            const title = part(c.bar, "titleLabel")
            compare(title.Layout.preferredWidth, 308, "without the fusion settings")
            c.bar.showBlixOptions = true
            compare(title.Layout.preferredWidth, 282, "with them")
            c.bar.zoomEditInProgress = true
            compare(title.Layout.preferredWidth, 316, "while editing")
            for (const name of ["minusButton", "plusButton", "fitButton", "fusionModePopupButton", "maximizeRestoreButton"])
                verify(!part(c.bar, name).visible, name + " hidden while editing")
            c.bar.zoomEditInProgress = false
            compare(c.bar.zoomEditButtonDesignedShortWidth, 63)
            // The row is as wide as the bar's width, maximized or not.
            compare(part(c.bar, "barRowLayout").width, 500)
            compare(part(c.bar, "maximizeRestoreButton").text, "\uf2d0")
            mouseClick(part(c.bar, "maximizeRestoreButton"))
            verify(c.bar.maximized)
            compare(part(c.bar, "maximizeRestoreButton").text, "\uf2d2")
            compare(part(c.bar, "barRowLayout").width, 900)
            compare(title.Layout.preferredWidth, 682)
        }

        function test_zoomStepsByClicks_data() {
            return [
                { tag: "in from 1", start: 1, button: "plusButton",
                  steps: [1.1, 1.21, 1.33, 1.46, 1.6, 1.76, 1.93, 2.12, 2.33, 2.56, 2.81, 3.09, 3.7, 4.44, 5.32, 7.98, 10, 10] },
                { tag: "out from 1", start: 1, button: "minusButton",
                  steps: [0.9, 0.81, 0.72, 0.64, 0.57, 0.51, 0.45, 0.4, 0.36, 0.32, 0.28, 0.25, 0.22, 0.19, 0.17, 0.15, 0.13,
                          0.11, 0.1, 0.1] },
                { tag: "in from 0.3", start: 0.3, button: "plusButton", steps: [0.32] },
                { tag: "in from 1.2", start: 1.2, button: "plusButton", steps: [1.31] },
                { tag: "out from 3", start: 3, button: "minusButton", steps: [2.4] },
                { tag: "in from 2.95", start: 2.95, button: "plusButton", steps: [3.24] },
                { tag: "in from the fit", start: 0, size: 453.7, button: "plusButton", steps: [0.49] },
                { tag: "out from the fit", start: 0, size: 453.7, button: "minusButton", steps: [0.4] },
            ]
        }

        function test_zoomStepsByClicks(data) {
            const c = makeBar({})
            if (data.size) {
                c.view.Layout.preferredWidth = data.size
                c.view.Layout.preferredHeight = data.size * 0.75
                c.view.image = ImageViewSupport.plainImage(1000, 750)
                tryVerify(() => Math.abs(c.view.width - data.size) < 1e-9)
                fuzzyCompare(c.view.actualZoom, 0.4537, 1e-9)
            }
            c.view.zoom = data.start
            const got = []
            for (let i = 0; i < data.steps.length; ++i) {
                mouseClick(part(c.bar, data.button))
                got.push(c.view.zoom)
            }
            compare(got, data.steps)
            mouseClick(part(c.bar, "fitButton"))
            compare(c.view.zoom, 0)
        }

        function test_noImagery() {
            const c = makeBar({ imageryAvailable: false })
            verify(!part(c.bar, "alignedZoomEditButton").visible)
            const placeholder = part(c.bar, "zoomEditPlaceholder")
            verify(placeholder.visible)
            compare(placeholder.width, 63)
            for (const name of ["minusButton", "plusButton", "fitButton", "maximizeRestoreButton"]) {
                verify(part(c.bar, name).visible, name)
                verify(!part(c.bar, name).enabled, name)
            }
            // The buttons keep their places.
            const withImagery = makeBar({})
            compare(part(c.bar, "minusButton").mapToItem(c.bar, 0, 0).x,
                    part(withImagery.bar, "minusButton").mapToItem(withImagery.bar, 0, 0).x)
        }

        function test_fusionSettings() {
            const c = makeBar({ showBlixOptions: true, fusionMode: 0 })
            const popup = part(c.bar, "fusionModePopup")
            const button = part(c.bar, "fusionModePopupButton")
            compare(button.font.pixelSize, 21)
            mouseClick(button)
            tryCompare(popup, "opened", true)
            verify(button.checked)
            // Just under the bar, flush with its right edge.
            compare(popup.x, c.bar.width - popup.width)
            compare(popup.y, c.bar.height)
            const blend = part(popup.contentItem, "blendSlider")
            const quvo = part(popup.contentItem, "quvoSlider")
            const rows = [
                { mode: 0, blend: [true, true], quvo: false },
                { mode: 1, blend: [false, false], quvo: true },
                { mode: 2, blend: [true, false], quvo: false },
            ]
            for (const data of rows) {
                c.bar.fusionMode = data.mode
                compare(blend.visible, data.blend[0], "blend shown, mode " + data.mode)
                compare(blend.enabled, data.blend[1], "blend on, mode " + data.mode)
                compare(quvo.visible, data.quvo, "QUVO shown, mode " + data.mode)
            }
            // The combo writes the mode; the host hears it.
            const combo = part(popup.contentItem, "fusionModeComboBox")
            compare(combo.model, ["Blend", "QUVO", "Visible"])
            let heard = 0
            const onMode = () => ++heard
            c.bar.fusionModeChanged.connect(onMode)
            combo.activated(1)
            c.bar.fusionModeChanged.disconnect(onMode)
            compare(c.bar.fusionMode, 1)
            compare(heard, 1)
            // A click on the button while open closes it and opens nothing.
            mouseClick(button)
            tryCompare(popup, "visible", false)
            verify(!popup.opened)
            verify(!button.checked)
        }

        // ---- the card and the question mark ------------------------------------
        function test_cardFills() {
            const card = createTemporaryObject(cardComponent, root, { x: 20, y: 20 })
            compare(card.innerTextWidth, 290, "the fraction cut off")
            const background = card.background
            const bar = findChild(card, "highlightedIndicatorRectangle")
            expectColour(background.color, "#22222B", "at rest")
            verify(!bar.visible)
            card.highlighted = true
            expectColour(background.color, "#3B3B43", "highlighted")
            verify(bar.visible)
            compare(bar.width, 8)
            mouseMove(card, 100, 50)
            tryVerify(() => card.hovered)
            expectColour(background.color, "#42424d", "hovered and highlighted")
            card.hoverOnly = true
            expectColour(background.color, card.backgroundHoveredColor, "hover only")
            card.highlighted = false
            card.hoverOnly = false
            expectColour(background.color, card.backgroundHoveredColor, "hovered")
            mousePress(card, 100, 50)
            expectColour(background.color, "#42424d", "pressed")
            mouseRelease(card, 100, 50)
            mouseMove(root, 1, 699)
            tryVerify(() => !card.hovered)
            card.flat = true
            expectColour(background.color, card.backgroundFlatColor, "flat")
            // The texts never size the card; the title ends in an ellipsis.
            card.title = "A title far too long to be shown whole in the card's text width"
            compare(card.height, 100)
            verify(findChild(card, "titleText").truncated)
        }

        function test_questionMarkFills() {
            const row = createTemporaryObject(questionComponent, root, { x: 20, y: 200 })
            const button = row.button
            compare(button.width, 32)
            compare(button.height, 32)
            compare(button.text, "\uf059")
            compare(button.font.pixelSize, 22)
            const background = button.background
            compare(background.color.a, 0, "transparent at rest")
            compare(background.border.width, 0)
            button.highlighted = true
            expectColour(background.color, button.backgroundHighlightedColor, "highlighted")
            mouseMove(button, 16, 16)
            tryVerify(() => button.hovered)
            expectColour(background.color, button.backgroundPressedEtcColor, "hovered and highlighted")
            button.highlighted = false
            expectColour(background.color, button.backgroundHoveredColor, "hovered")
            button.hoverOnly = true
            mousePress(button, 16, 16)
            expectColour(background.color, button.backgroundHoveredColor, "a hovered press, hover only")
            mouseRelease(button, 16, 16)
            button.hoverOnly = false
            mouseMove(root, 1, 699)
            tryVerify(() => !button.hovered)
            // Keyboard focus alone draws the border.
            root.Window.window.requestActivate()
            tryVerify(() => root.Window.window.active, 2000)
            compare(background.border.width, 0, "no border for a press's focus")
            root.forceActiveFocus()
            button.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => button.visualFocus)
            compare(background.border.width, 1)
            expectColour(background.border.color, "#1780EC", "focus border")
            button.designedWidth = 40
            tryCompare(button, "width", 40)
            button.rounded = false
            compare(background.radius, 0)
        }
    }
}
