import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// Escape and popup placement in the application window of a real root
// object, on a recording the project's writer made: the window gives
// Escape to the topmost open popup that Escape closes before its own
// action, and the image view's popups keep the place their buttons give
// them, inside the window, as they or the window change size.
Item {
    id: root
    width: 600
    height: 400

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // A popup of the test's own in the application window's overlay, with
    // a text field that can hold the focus.
    Component {
        id: probeComponent
        Popup {
            property alias field: probeField
            width: 160
            height: 90
            TextField {
                id: probeField
                objectName: "probeField"
                width: 140
            }
        }
    }

    TestCase {
        id: testCase
        name: "PopupEscapeAndPlacement"
        when: windowShown

        property var backend: null

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            // The image views' figures need the window's height: no footer.
            backend.windows.at(0).windowFooter = false
            tryCompare(backend.windows.at(0).windowView.footer, "height", 0)
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function appWindow() {
            return backend.windows.at(0).windowView
        }

        function activeWindow() {
            const window = appWindow()
            window.requestActivate()
            tryVerify(() => window.active, 3000, "the application window is active")
            tryVerify(() => backend.windows.at(0).isActive)
            return window
        }

        function pressEscape(window) {
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
        }

        function openRecording(name) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, 4, 64, 48)
        }

        function probe(window, x, y) {
            const popup = createTemporaryObject(probeComponent, window.Overlay.overlay, { x: x || 0, y: y || 0 })
            verify(popup)
            return popup
        }

        function openAndWait(popup) {
            popup.open()
            tryVerify(() => popup.opened, 3000, popup.objectName)
        }

        // The popup's frame, in the window's coordinates.
        function frameOf(popup) {
            const item = popup.background
            return item.mapToItem(null, 0, 0, item.width, item.height)
        }

        function verifyInside(window, popup, what) {
            const r = frameOf(popup)
            verify(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= window.width + 0.5
                   && r.y + r.height <= window.height + 0.5,
                   what + ": " + JSON.stringify(r) + " in " + window.width + " x " + window.height)
        }

        // ---- Escape ----------------------------------------------------------

        // Each popup the image view hosts, opened in the window: Escape
        // closes it when its close policy says so and leaves it open
        // otherwise, and the window's own Escape follows only then (for a
        // popup that is not modal).
        function test_escapeOnEveryPopupOfTheImageView() {
            const module = openRecording("every")
            const view = module.view
            const window = activeWindow()
            const filtered = spyComponent.createObject(testCase, { target: window,
                                                                   signalName: "filteredEscapeWasPressedSignal" })
            // Those made the first time their opener asks.
            for (const loader of ["imageEnhancementPopupLoader", "viewConfigPopupLoader", "roiStatPopupLoader"])
                findChild(view, loader).make()
            mouseClick(findChild(view, "isothermsButton"))
            tryVerify(() => findChild(view, "isothermsPopup") !== null)
            findChild(view, "isothermsPopup").close()
            tryVerify(() => !findChild(view, "isothermsPopup").visible)
            // The camera's correction menu, which a recording's view never
            // makes, closes on Escape in the correction views' tests.
            const names = ["cameraControllerPopup", "visibleCameraControllerPopup", "noCameraControllerPopup",
                           "horizontalEllipsisMenuPopup", "moduleProgressPopup", "warningUselessDualOpenDialog",
                           "zoomActionsPopup", "segmentationPopup", "isothermsPopup", "roiImportExportPopup",
                           "viewConfigPopup", "blixActionsPopup", "objectParametersPopup", "imageEnhancementPopup",
                           "presetPopup", "unitsPopup", "palettePopup", "imageryViewTabularActionsPopup",
                           "imageryViewExportActionsPopup", "imageryViewManageFiltersPopup",
                           "imageryViewAddFilterDialog", "imageryViewPlotActionsPopup",
                           "imageryViewGenericPlotRoisPopup", "imageryViewGenericPlotRoisStatPopup",
                           "badPixelInfoPopup", "viewConfigHelpDialog", "blixHelpDialog", "exportDialog"]
            for (const name of names) {
                const popup = findChild(view, name)
                verify(popup !== null, name)
                openAndWait(popup)
                verifyInside(window, popup, name)
                const before = filtered.count
                pressEscape(window)
                if (popup.closePolicy & Popup.CloseOnEscape) {
                    tryVerify(() => !popup.visible, 3000, name + " closes on Escape")
                    compare(filtered.count, before, name + ": the window's own Escape does not follow")
                    continue
                }
                if (!popup.modal) {
                    tryCompare(filtered, "count", before + 1, 3000, name + ": passed over")
                } else {
                    // A modal popup holds the key: a second press reaches
                    // nothing either.
                    pressEscape(window)
                    compare(filtered.count, before, name + ": held")
                }
                verify(popup.visible, name + " stays open")
                popup.close()
                tryVerify(() => !popup.visible, 3000, name)
            }
        }

        // Two popups of the image view, the second opened over the first:
        // one press closes the upper only, the next the lower.
        function test_onlyTheTopmostCloses() {
            const module = openRecording("topmost")
            const view = module.view
            const window = activeWindow()
            const lower = findChild(view, "palettePopup")
            const upper = findChild(view, "presetPopup")
            openAndWait(lower)
            openAndWait(upper)
            pressEscape(window)
            tryVerify(() => !upper.visible)
            verify(lower.visible)
            pressEscape(window)
            tryVerify(() => !lower.visible)
        }

        // The add-filter dialog opened from the filters popup: Escape
        // rejects the dialog alone; a popup opened over the dialog goes
        // before it.
        function test_nestedPopupsAndDialogs() {
            const module = openRecording("nested")
            const view = module.view
            const window = activeWindow()
            const filters = findChild(view, "imageryViewManageFiltersPopup")
            const dialog = findChild(view, "imageryViewAddFilterDialog")
            const rejected = spyComponent.createObject(testCase, { target: dialog, signalName: "rejected" })
            mouseClick(Flows.barButton(testCase, view, "FiltersButton"))
            tryVerify(() => filters.opened)
            openAndWait(dialog)
            const over = probe(window, 40, 40)
            openAndWait(over)
            pressEscape(window)
            tryVerify(() => !over.visible)
            verify(dialog.visible && filters.visible)
            pressEscape(window)
            tryVerify(() => !dialog.visible)
            compare(rejected.count, 1)
            verify(filters.visible)
            pressEscape(window)
            tryVerify(() => !filters.visible)
        }

        // A modal dialog that Escape does not close holds the key: the
        // isotherms popup below it stays, and so does the dialog.
        function test_aModalDialogThatEscapeDoesNotCloseHoldsTheKey() {
            const module = openRecording("held")
            const view = module.view
            const window = activeWindow()
            mouseClick(findChild(view, "isothermsButton"))
            const isotherms = findChild(view, "isothermsPopup")
            tryVerify(() => isotherms && isotherms.opened)
            const add = isotherms.addDialog
            openAndWait(add)
            compare(add.closePolicy, Popup.NoAutoClose)
            pressEscape(window)
            const over = probe(window)
            // The press has been handled once a later one closes a popup
            // opened over the dialog.
            openAndWait(over)
            pressEscape(window)
            tryVerify(() => !over.visible)
            verify(add.visible && isotherms.visible)
            add.close()
            tryVerify(() => !add.visible)
            pressEscape(window)
            tryVerify(() => !isotherms.visible)
        }

        // The keyboard focus in a text field of the popup: Escape closes the
        // popup all the same.
        function test_aTextFieldWithTheFocus() {
            const module = openRecording("field")
            const view = module.view
            const window = activeWindow()
            mouseClick(findChild(view, "zoomPercentageButton"))
            const popup = findChild(view, "zoomActionsPopup")
            tryVerify(() => popup.opened)
            const field = findChild(popup.contentItem, "zoomTextField")
            mouseClick(field)
            tryVerify(() => field.activeFocus)
            pressEscape(window)
            tryVerify(() => !popup.visible)
            // And in a popup of the test's own.
            const own = probe(window)
            openAndWait(own)
            own.field.forceActiveFocus()
            verify(own.field.activeFocus)
            pressEscape(window)
            tryVerify(() => !own.visible)
        }

        // Without an open popup Escape is the window's: it cancels a module
        // move; with one open it closes the popup first and the move goes
        // on until the next press.
        function test_theWindowsOwnEscapeComesAfterThePopups() {
            const module = openRecording("move")
            const window = activeWindow()
            const filtered = spyComponent.createObject(testCase, { target: window,
                                                                   signalName: "filteredEscapeWasPressedSignal" })
            const popup = probe(window)
            openAndWait(popup)
            backend.beginModuleMoveOnAllTabs(module)
            verify(backend.moduleIsMoving)
            pressEscape(window)
            tryVerify(() => !popup.visible)
            verify(backend.moduleIsMoving, "the move goes on")
            pressEscape(window)
            tryVerify(() => !backend.moduleIsMoving, 3000, "the second press cancels the move")
            compare(filtered.count, 0)
            pressEscape(window)
            tryCompare(filtered, "count", 1)
        }

        // A window of the image view's own (the spatial calibration window,
        // a window of the application window's) routes its own presses:
        // its popup closes, the application window's stays, and the
        // application window's own Escape does not follow.
        function test_aWindowOfItsOwnRoutesItsOwnEscape() {
            const module = openRecording("own")
            const main = activeWindow()
            const filtered = spyComponent.createObject(testCase, { target: main,
                                                                   signalName: "filteredEscapeWasPressedSignal" })
            const mainPopup = probe(main)
            openAndWait(mainPopup)
            module.spatialCalibrationModel.windowVisible = true
            const loader = findChild(module.view, "spatialCalibrationWindowLoader")
            tryVerify(() => loader.item !== null && loader.item.visible, 3000)
            const calibration = loader.item
            calibration.requestActivate()
            tryVerify(() => calibration.active && calibration.escapeEnabled, 3000)
            tryVerify(() => !main.escapeEnabled, 3000, "the application window steps aside")
            const ownPopup = probe(calibration)
            openAndWait(ownPopup)
            pressEscape(calibration)
            tryVerify(() => !ownPopup.visible)
            verify(mainPopup.visible)
            compare(filtered.count, 0)
            module.spatialCalibrationModel.windowVisible = false
            main.requestActivate()
            tryVerify(() => main.escapeEnabled, 3000)
            pressEscape(main)
            tryVerify(() => !mainPopup.visible)
        }

        // ---- placement -------------------------------------------------------

        // The enhancement popup stands on the bar, its bottom edge on the
        // bar's top; a still picture adds the fusion rows after the opening,
        // and the popup grows upwards, inside the window.
        function test_theEnhancementPopupGrowsInsideTheWindow() {
            const module = openRecording("grows")
            const window = activeWindow()
            const view = module.view
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            tryVerify(() => module.documentModel.canUseStaticFusion, 5000)
            const button = Flows.barButton(testCase, view, "ImageEnhancementButton")
            mouseClick(button)
            const popup = findChild(view, "imageEnhancementPopup")
            tryVerify(() => popup && popup.opened, 3000)
            const barTop = button.mapToItem(null, 0, 0).y
            const first = frameOf(popup)
            fuzzyCompare(first.y + first.height, barTop, 1)
            verifyInside(window, popup, "opened")
            const enhancement = module.documentModel.imageEnhancement
            verify(!enhancement.quvoFusionAvailable)
            popup.visibleFileDialog.openFile(ImageViewSupport.writeStillPicture("growsstill", 64, 48))
            tryVerify(() => enhancement.quvoFusionAvailable, 10000)
            tryVerify(() => popup.height > first.height, 3000, "the fusion rows add to the popup")
            const grown = frameOf(popup)
            fuzzyCompare(grown.y + grown.height, barTop, 1)
            verifyInside(window, popup, "grown")
            // As the user sees it: the popup's lower border drawn just above
            // the bar, inside the window.
            wait(300)
            const shot = grabImage(window.Overlay.overlay.parent)
            const path = ImageViewSupport.artifactPath("popup-placement", "enhancement-grown.png")
            verify(path !== "")
            shot.save(path)
            const border = Qt.lighter(ZyloColors.cameraBarBackgroundColor)
            const drawn = shot.pixel(Math.round(grown.x + grown.width / 2), Math.floor(grown.y + grown.height) - 1)
            verify(Math.abs(drawn.r - border.r) < 0.05 && Math.abs(drawn.g - border.g) < 0.05
                   && Math.abs(drawn.b - border.b) < 0.05, "the lower border " + drawn + ", expected " + border)
        }

        // Opened by its bar button in a large window, the palette popup stays
        // inside the window as the window shrinks, on the bar again.
        function test_aShrinkingWindowKeepsThePopupInside() {
            const module = openRecording("shrink")
            const window = activeWindow()
            const view = module.view
            const small = Qt.size(window.width, window.height)
            window.width = small.width + 500
            window.height = small.height + 300
            tryVerify(() => view.width > small.width + 100, 3000, "the view follows the window")
            waitForRendering(view)
            const button = Flows.barButton(testCase, view, "PalettesButton")
            mouseClick(button)
            const popup = findChild(view, "palettePopup")
            tryVerify(() => popup.opened, 3000)
            verifyInside(window, popup, "opened")
            const onTheBar = () => Math.abs(frameOf(popup).y + frameOf(popup).height - button.mapToItem(null, 0, 0).y) <= 1
            verify(onTheBar(), "on the bar")
            verify(frameOf(popup).x + frameOf(popup).width > small.width, "right of where the window's edge will be")
            window.width = small.width
            window.height = small.height
            tryVerify(() => window.width === small.width && window.height === small.height)
            tryVerify(() => {
                const r = frameOf(popup)
                return r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= window.width + 0.5
                        && r.y + r.height <= window.height + 0.5
            }, 3000, "inside the shrunk window")
            tryVerify(onTheBar, 3000, "on the bar again")
        }

        // A rule that puts the popup past an edge: the popup shows inside the
        // window all the same, also as it grows.
        function test_nearEachEdge_data() {
            return [
                { tag: "left", x: -80, y: 100 },
                { tag: "right", x: 10000, y: 100 },
                { tag: "top", x: 100, y: -60 },
                { tag: "bottom", x: 100, y: 10000 },
            ]
        }

        function test_nearEachEdge(data) {
            const window = activeWindow()
            const popup = probe(window)
            App.placePopup(popup, () => Qt.point(data.x, data.y))
            openAndWait(popup)
            verifyInside(window, popup, "opened")
            popup.height = 300
            popup.width = 400
            tryVerify(() => {
                const r = frameOf(popup)
                return r.height >= 299 && r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= window.width + 0.5
                        && r.y + r.height <= window.height + 0.5
            }, 3000, "inside once grown")
        }
    }
}
