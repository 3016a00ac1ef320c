import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The empty calibration popup in the application window of a real root
// object, over the image view of a recording the project's writer made, on
// the window's overlay as the image view's popups are: its style frame and
// paddings, the picture it draws, its fade in and out, and how it closes
// (the window's Escape, a press outside, which also reaches what lies
// there, as nothing below a popup without modality is held).
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: popupComponent
        ImageryViewCalibrationPopup {
            // Every opacity it takes while shown, in order (the one it gets
            // back once hidden left out).
            property var opacities: []
            onOpacityChanged: {
                if (visible)
                    opacities.push(opacity)
            }
        }
    }

    TestCase {
        id: testCase
        name: "ImageryViewCalibrationPopup"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/ImageryViewCalibrationPopup\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function appWindow() {
            const window = backend.windows.at(0).windowView
            window.requestActivate()
            tryVerify(() => window.active, 3000, "the application window is active")
            return window
        }

        // A still recording's image view in the window, and the popup on the
        // window's overlay at (x, y) over it.
        function popupOverTheView(name, x, y) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, 4, 64, 48)
            module.documentModel.filePlayer.playSpeed = 0
            const window = appWindow()
            const popup = createTemporaryObject(popupComponent, window.Overlay.overlay, { x: x, y: y })
            verify(popup !== null)
            return { module: module, window: window, popup: popup }
        }

        function openAndWait(popup) {
            popup.opacities = []
            popup.open()
            tryVerify(() => popup.opened, 3000, "the popup opens")
        }

        // Faded: every opacity on the way a step further towards `to`, the
        // last `to`; the way in starts from 0 (the way out starts from the
        // shown 1, which sets nothing).
        function verifyFade(values, to, what) {
            verify(values.length >= 1, what + ": " + JSON.stringify(values))
            if (to === 1)
                compare(values[0], 0, what + " starts at 0: " + JSON.stringify(values))
            compare(values[values.length - 1], to, what + " ends at " + to + ": " + JSON.stringify(values))
            for (let i = 1; i < values.length; ++i)
                verify(to === 1 ? values[i] >= values[i - 1] : values[i] <= values[i - 1],
                       what + " in one direction: " + JSON.stringify(values))
        }

        function same(a, b) {
            return Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02
        }

        // ---- frame and picture ----------------------------------------------------

        function test_frameAndPicture() {
            const w = popupOverTheView("frame", 0, 0)
            const popup = w.popup
            // Over the main menu's empty stretch, whose picture stays as it
            // is while the recording's frames come.
            const spacer = TestSupport.findNamed(w.window.mainMenu, "spacer")
            verify(spacer !== null && spacer.width > 40 && spacer.height > 16, "the main menu's stretch")
            const place = spacer.mapToItem(w.window.Overlay.overlay, spacer.width / 2, spacer.height / 2 - 4)
            popup.x = Math.round(place.x)
            popup.y = Math.round(place.y)
            // The style's popup, its paddings and its close policy.
            verify(popup.placement !== undefined, "a popup of the program's style")
            compare([popup.topPadding, popup.bottomPadding, popup.leftPadding, popup.rightPadding], [2, 6, 8, 8])
            compare(popup.closePolicy, Popup.CloseOnEscape | Popup.CloseOnPressOutside)
            verify(!popup.modal)
            verify(!popup.dim)

            // The window's picture before, to find what the popup changed
            // (the overlay covers the whole window, bars included).
            const content = w.window.Overlay.overlay
            const before = grabImage(content)
            openAndWait(popup)
            verifyFade(popup.opacities, 1, "the fade in")
            // Nothing inside: the paddings alone give its size.
            compare([popup.implicitWidth, popup.implicitHeight], [16, 8])
            compare([popup.width, popup.height], [16, 8])
            compare(popup.background.color, Qt.color("black"))
            compare(popup.background.border.width, 1)
            const edge = Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
            compare(popup.background.border.color, edge)

            // Drawn where it stands, on whole pixels: a border of one pixel
            // round a black inside, the rest of the window as it was (no
            // dimming).
            const box = popup.background.mapToItem(content, 0, 0, popup.width, popup.height)
            compare([box.width, box.height], [16, 8])
            verify(box.x === Math.round(box.x) && box.y === Math.round(box.y), JSON.stringify(box))
            const left = box.x
            const top = box.y
            const stretch = spacer.mapToItem(content, 0, 0, spacer.width, spacer.height)
            const problem = () => {
                const image = grabImage(content)
                for (let y = 0; y < 8; ++y) {
                    for (let x = 0; x < 16; ++x) {
                        const border = x === 0 || y === 0 || x === 15 || y === 7
                        const p = image.pixel(left + x, top + y)
                        if (!same(p, border ? edge : Qt.color("black")))
                            return "pixel " + x + ", " + y + " of the popup is " + p
                    }
                }
                for (const [x, y] of [[left - 1, top], [left + 16, top + 7], [left + 7, top - 1], [left + 7, top + 8],
                                      [stretch.x + 1, top + 3], [stretch.x + stretch.width - 2, top + 3]]) {
                    if (!same(image.pixel(x, y), before.pixel(x, y)))
                        return "the window changed at " + x + ", " + y + ": " + image.pixel(x, y) + " for "
                               + before.pixel(x, y)
                }
                return ""
            }
            // Until the window shows it (an earlier frame may still be up);
            // the last problem found is the failure's text.
            tryCompare({ get problem() { return problem() } }, "problem", "", 3000)
            popup.opacities = []
            popup.close()
            tryVerify(() => !popup.visible, 3000, "the popup closes")
            verifyFade(popup.opacities, 0, "the fade out")
        }

        // ---- closing ------------------------------------------------------------

        // The window's Escape closes it, fading, and goes no further: the
        // window's own Escape does not follow.
        function test_escapeInTheWindow() {
            const w = popupOverTheView("escape", 80, 80)
            const filtered = spyComponent.createObject(testCase, { target: w.window,
                                                                   signalName: "filteredEscapeWasPressedSignal" })
            openAndWait(w.popup)
            w.popup.opacities = []
            ImageViewSupport.keyClick(w.window, Qt.Key_Escape)
            tryVerify(() => !w.popup.visible, 3000, "Escape closes the popup")
            verifyFade(w.popup.opacities, 0, "the fade out")
            compare(filtered.count, 0, "the window's own Escape did not follow")
            // Closed, Escape is the window's own again.
            ImageViewSupport.keyClick(w.window, Qt.Key_Escape)
            tryCompare(filtered, "count", 1, 3000)
            filtered.destroy()
        }

        // A press outside closes it, and, the popup holding nothing below,
        // the click reaches the image view's export button, whose popup
        // opens.
        function test_aPressOutsideReachesTheView() {
            const w = popupOverTheView("outside", 10, 10)
            const view = w.module.view
            const actions = findChild(view, "imageryViewExportActionsPopup")
            const button = findChild(view, "exportActionsButton")
            tryVerify(() => w.module.allButtonsEnabled, 5000)
            openAndWait(w.popup)
            verify(!actions.visible)
            mouseClick(button)
            tryVerify(() => !w.popup.visible, 3000, "the press outside closes the popup")
            tryVerify(() => actions.opened, 3000, "the click reached the export button")
            actions.close()
            tryVerify(() => !actions.visible, 3000)
        }
    }
}
