import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// Drawing and choosing ROIs from the main menu of the real window of a real
// root object, on recordings the project's writers made: the ROI mode
// toolbar, the shapes and tools popup, the ROI selection toolbar with its
// chooser, properties, delete and CSV export, and the image view's ROI file
// popup, driven by clicks, drags and the file dialogs as a user drives them.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: modeToolbarComponent
        RoiModeToolbar {}
    }

    // The order in which the root object reports its ROI changes.
    Component {
        id: orderComponent
        Item {
            id: order
            property var backend
            property var log: []
            Connections {
                target: order.backend
                function onShowAllRoisChanged() { order.log.push("show") }
                function onRoiModeChanged() { order.log.push("mode") }
            }
        }
    }

    TestCase {
        id: testCase
        name: "RoiTools"
        when: windowShown

        property var backend: null

        function init() {
            // No binding or click of these views may throw or warn.
            failOnWarning(/(RoiModeToolbar|RoiSelectorButton|RoiButtonText|RoiSelectionToolbar|RoiEllipsisPopup|RoiExportActionsPopup|ImageryViewRoiImportExportPopup|EditRoiPropertiesDialog|AddRemovePointsIcon)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            const view = backend.windows.at(0).windowView
            view.width = 1600
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 3000)
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            while (TestSupport.fileDialogShown())
                TestSupport.rejectFileDialog()
            backend = null
            TestSupport.release()
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function windowView() {
            return backend.windows.at(0).windowView
        }
        function modeBar() {
            return findChild(windowView().mainMenu, "roiModeToolbar")
        }
        function selectionBar() {
            return windowView().mainMenu.roiSelectionToolbar
        }
        function chooser() {
            return selectionBar().roiComboBox
        }

        function messageDialog() {
            const view = windowView()
            for (const list of [view.contentData, view.data]) {
                for (let i = 0; list && i < list.length; ++i)
                    if (list[i] && list[i].objectName === "genericMessageDialog")
                        return list[i]
            }
            return null
        }
        function messageText() {
            const dialog = messageDialog()
            return dialog && dialog.visible ? dialog.text : ""
        }
        function closeMessage() {
            const dialog = messageDialog()
            if (dialog && dialog.visible) {
                dialog.accept()
                tryCompare(dialog, "visible", false)
            }
        }

        function openFirst(name) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, 3, 64, 48)
        }

        // A second recording in a second image view beside the first.
        function openSecond(name) {
            const url = ImageViewSupport.writeRecording(name, 3, 64, 48)
            verify(url !== "")
            const tab = backend.windows.at(0).tabs.at(0)
            tab.layoutType = 7
            tryVerify(() => tab.frames.size >= 2, 3000)
            backend.openFile(url)
            tryVerify(() => backend.newModuleIsWaiting(), 5000)
            backend.insertNewModuleOnTab(tab, 1)
            backend.completeNewModuleInsertOnAllTabs()
            const frame = tab.frames.at(1)
            tryVerify(() => frame.selectedModule !== null, 5000)
            const module = frame.selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const image = findChild(module.view, "imageryView")
            tryVerify(() => !isNaN(image.actualZoom) && image.actualZoom > 0, 10000)
            return module
        }

        function entryIndexOf(roi) {
            const list = backend.globalRoiListModel
            for (let i = 0; i < list.size; ++i)
                if (list.at(i).roiModel === roi)
                    return i
            return -1
        }

        function resetFamilies() {
            const f = backend.roiFamilySelectorsModel
            f.cursorFamilySelectedRoiType = RoiImageView.ADD_CURSOR
            f.lineFamilySelectedRoiType = RoiImageView.ADD_LINE
            f.roundFamilySelectedRoiType = RoiImageView.ADD_ELLIPSE
            f.polygonFamilySelectedRoiType = RoiImageView.ADD_RECT
        }

        // ---- The mode toolbar -------------------------------------------------
        function familyNames() {
            return ["spotButton", "lineButton", "ellipseButton", "rectangleButton"]
        }

        function test_modeToolbarMarksIconsAndTooltips_data() {
            const def = [RoiImageView.ADD_CURSOR, RoiImageView.ADD_LINE, RoiImageView.ADD_ELLIPSE, RoiImageView.ADD_RECT]
            const defIcons = ["CursorRoiShapeIcon", "LineRoiShapeIcon", "EllipseRoiShapeIcon", "RectangleRoiShapeIcon"]
            const defTips = ["Draw Cursor ROI (1 pixel)", "Draw Line ROI", "Draw Ellipse ROI", "Draw Rectangle ROI"]
            return [
                { tag: "edit", mode: RoiImageView.EDIT, enable: true, families: def, marks: [1, 0, 0, 0, 0],
                  icons: defIcons, tips: defTips },
                { tag: "select", mode: RoiImageView.SELECT, enable: true, families: def, marks: [1, 0, 0, 0, 0],
                  icons: defIcons, tips: defTips },
                { tag: "rotate", mode: RoiImageView.ROTATE, enable: true, families: def, marks: [1, 0, 0, 0, 0],
                  icons: defIcons, tips: defTips },
                { tag: "points", mode: RoiImageView.ADD_REMOVE_POINT, enable: true, families: def,
                  marks: [0, 0, 0, 0, 0], icons: defIcons, tips: defTips },
                { tag: "edit disabled", mode: RoiImageView.EDIT, enable: false, families: def, marks: [0, 0, 0, 0, 0],
                  icons: defIcons, tips: defTips },
                { tag: "line disabled keeps its mark", mode: RoiImageView.ADD_LINE, enable: false, families: def,
                  marks: [0, 0, 1, 0, 0], icons: defIcons, tips: defTips },
                { tag: "cursor", mode: RoiImageView.ADD_CURSOR, enable: true, families: def, marks: [0, 1, 0, 0, 0],
                  icons: defIcons, tips: defTips },
                { tag: "freehand remembered", mode: RoiImageView.ADD_FREEHAND, enable: true,
                  families: [def[0], def[1], RoiImageView.ADD_FREEHAND, def[3]], marks: [0, 0, 0, 1, 0],
                  icons: [defIcons[0], defIcons[1], "FreehandRoiShapeIcon", defIcons[3]],
                  tips: [defTips[0], defTips[1], "Draw Freehand ROI", defTips[3]] },
                { tag: "others", mode: RoiImageView.ADD_SQUARE, enable: true,
                  families: [RoiImageView.ADD_CROSSHAIR, RoiImageView.ADD_MULTI_LINE, RoiImageView.ADD_CIRCLE,
                             RoiImageView.ADD_SQUARE], marks: [0, 0, 0, 0, 1],
                  icons: ["CrosshairRoiShapeIcon", "MultiLineRoiShapeIcon", "CircleRoiShapeIcon", "SquareRoiShapeIcon"],
                  tips: ["Draw Crosshairs ROI", "Draw Multi-segment Line ROI", "Draw Circle ROI", "Draw Square ROI"] },
                { tag: "measurement and polygon", mode: RoiImageView.ADD_POLYGON, enable: true,
                  families: [RoiImageView.ADD_MEASUREMENT_CURSOR, def[1], def[2], RoiImageView.ADD_POLYGON],
                  marks: [0, 0, 0, 0, 1],
                  icons: ["MeasurementCursorRoiShapeIcon", defIcons[1], defIcons[2], "PolygonRoiShapeIcon"],
                  tips: ["Draw Measurement Cursor ROI (3x3 pixels)", defTips[1], defTips[2], "Draw Polygon ROI"] },
                // Another family's shape: its icon, no tooltip, marked with
                // the button whose family holds it too.
                { tag: "rectangle in the cursor family", mode: RoiImageView.ADD_RECT, enable: true,
                  families: [RoiImageView.ADD_RECT, def[1], def[2], def[3]], marks: [0, 1, 0, 0, 1],
                  icons: ["RectangleRoiShapeIcon", defIcons[1], defIcons[2], defIcons[3]],
                  tips: ["", defTips[1], defTips[2], defTips[3]] },
            ]
        }

        function test_modeToolbarMarksIconsAndTooltips(data) {
            const bar = createTemporaryObject(modeToolbarComponent, root, { backend: backend })
            verify(bar)
            compare(bar.width, 200)
            compare(bar.height, 46)
            const f = backend.roiFamilySelectorsModel
            f.cursorFamilySelectedRoiType = data.families[0]
            f.lineFamilySelectedRoiType = data.families[1]
            f.roundFamilySelectedRoiType = data.families[2]
            f.polygonFamilySelectedRoiType = data.families[3]
            backend.roiMode = data.mode
            bar.enableButtons = data.enable
            const move = findChild(bar, "moveButton")
            compare(move.background.selected, data.marks[0] === 1, "move mark")
            compare(move.enabled, data.enable)
            compare(move.ToolTip.text, "Select/Move ROI")
            for (let i = 0; i < 4; ++i) {
                const button = findChild(bar, familyNames()[i])
                compare(button.enabled, data.enable)
                compare(button.background.selected, data.marks[i + 1] === 1, familyNames()[i] + " mark")
                const loader = findChild(button, "iconLoader")
                // Relative to the controls folder, as the Part gives them.
                compare(String(loader.source), "../icons/roiShapes/" + data.icons[i] + ".qml", familyNames()[i])
                tryCompare(loader, "status", Loader.Ready)
                verify(Qt.colorEqual(loader.item.iconColor, ZyloColors.cameraBarForegroundColor))
                compare(button.getToolTipText(), data.tips[i], familyNames()[i] + " tooltip")
                compare(button.ToolTip.text, data.tips[i])
            }
            resetFamilies()
            backend.roiMode = RoiImageView.EDIT
        }

        // The glyph turned about (6, 6), then shifted; white while its
        // button is hovered.
        function test_buttonTextTransformsAndHover() {
            const bar = createTemporaryObject(modeToolbarComponent, root, { backend: backend })
            const move = findChild(bar, "moveButton")
            const text = move.contentItem
            compare(text.translateX, 1)
            compare(text.font.pixelSize, 22)
            compare(text.text, "\uf245")
            text.rotationAngle = 90
            text.translateX = 3
            text.translateY = 4
            // About (6, 6) first, then shifted by (3, 4): (6, 6) lands on
            // (9, 10), (6, 0) on (15, 10) (the other order gives (2, 9)).
            const q = text.mapToItem(move, 6, 6)
            const p = text.mapToItem(move, 6, 0)
            fuzzyCompare(q.x - text.x, 9, 0.01)
            fuzzyCompare(q.y - text.y, 10, 0.01)
            fuzzyCompare(p.x - text.x, 15, 0.01)
            fuzzyCompare(p.y - text.y, 10, 0.01)
            compare(text.transform[0].origin.x, 6)
            compare(text.transform[0].origin.y, 6)
            compare(text.transform[1].x, 3)
            compare(text.transform[1].y, 4)
            verify(Qt.colorEqual(text.color, ZyloColors.cameraBarForegroundColor))
            mouseMove(move, move.width / 2, move.height / 2)
            tryVerify(() => Qt.colorEqual(text.color, "white"))
            mouseMove(root, 1, root.height - 1)
            tryVerify(() => Qt.colorEqual(text.color, ZyloColors.cameraBarForegroundColor))
        }

        // A shape outside the table leaves the button without icon.
        function test_familyButtonWithoutAShape() {
            const bar = createTemporaryObject(modeToolbarComponent, root, { backend: backend })
            const spot = findChild(bar, "spotButton")
            backend.roiFamilySelectorsModel.cursorFamilySelectedRoiType = RoiImageView.ADD_REMOVE_POINT
            compare(String(findChild(spot, "iconLoader").source), "")
            compare(findChild(spot, "iconLoader").item, null)
            compare(spot.getToolTipText(), "")
            mouseClick(spot)
            compare(backend.roiMode, RoiImageView.ADD_REMOVE_POINT)
            resetFamilies()
            backend.roiMode = RoiImageView.EDIT
        }

        // Clicks: ROIs shown first, then the mode; a value already held
        // signals nothing.
        function test_modeToolbarClicksShowThenSetTheMode() {
            const bar = createTemporaryObject(modeToolbarComponent, root, { backend: backend })
            const order = createTemporaryObject(orderComponent, testCase, { backend: backend })
            const modeSpy = spy(backend, "roiModeChanged")
            backend.showAllRois = false
            order.log = []
            mouseClick(findChild(bar, "lineButton"))
            compare(order.log, ["show", "mode"])
            compare(backend.roiMode, RoiImageView.ADD_LINE)
            verify(backend.showAllRois)
            // Again: nothing changes, nothing is signalled.
            order.log = []
            mouseClick(findChild(bar, "lineButton"))
            compare(order.log, [])
            // The move button: shown, then EDIT.
            backend.showAllRois = false
            order.log = []
            mouseClick(findChild(bar, "moveButton"))
            compare(order.log, ["show", "mode"])
            compare(backend.roiMode, RoiImageView.EDIT)
            // In EDIT already with ROIs hidden: only shown again.
            backend.showAllRois = false
            order.log = []
            modeSpy.clear()
            mouseClick(findChild(bar, "moveButton"))
            compare(order.log, ["show"])
            compare(modeSpy.count, 0)
            // A family of the remembered freehand shape draws it.
            backend.roiFamilySelectorsModel.roundFamilySelectedRoiType = RoiImageView.ADD_FREEHAND
            mouseClick(findChild(bar, "ellipseButton"))
            compare(backend.roiMode, RoiImageView.ADD_FREEHAND)
            resetFamilies()
            backend.roiMode = RoiImageView.EDIT
        }

        // ---- The shapes and tools popup -----------------------------------------
        function openShapesPopup() {
            const bar = selectionBar()
            const button = findChild(bar, "showRoisEllipsisPopupButton")
            tryVerify(() => button.enabled, 5000)
            mouseClick(button)
            const popup = bar.roiEllipsisPopup
            tryCompare(popup, "opened", true)
            return popup
        }

        function test_shapesPopupButtons_data() {
            const C = "cursorFamilySelectedRoiType", L = "lineFamilySelectedRoiType"
            const R = "roundFamilySelectedRoiType", P = "polygonFamilySelectedRoiType"
            return [
                { tag: "spotButton", mode: RoiImageView.ADD_CURSOR, family: C },
                { tag: "lineButton", mode: RoiImageView.ADD_LINE, family: L },
                { tag: "ellipseButton", mode: RoiImageView.ADD_ELLIPSE, family: R },
                { tag: "rectangleButton", mode: RoiImageView.ADD_RECT, family: P },
                { tag: "measurementCursorButton", mode: RoiImageView.ADD_MEASUREMENT_CURSOR, family: C },
                { tag: "multiLineButton", mode: RoiImageView.ADD_MULTI_LINE, family: L },
                { tag: "circleButton", mode: RoiImageView.ADD_CIRCLE, family: R },
                { tag: "squareButton", mode: RoiImageView.ADD_SQUARE, family: P },
                { tag: "crosshairsButton", mode: RoiImageView.ADD_CROSSHAIR, family: C },
                { tag: "freehandButton", mode: RoiImageView.ADD_FREEHAND, family: R },
                { tag: "polygonButton", mode: RoiImageView.ADD_POLYGON, family: P },
            ]
        }

        function test_shapesPopupButtons(data) {
            openFirst("shapes")
            resetFamilies()
            backend.roiMode = RoiImageView.EDIT
            backend.showAllRois = false
            const popup = openShapesPopup()
            compare(popup.width, 230)
            compare(popup.height, 360)
            // Under the more-shapes button, its right edge 30 right of the
            // button's.
            const button = findChild(selectionBar(), "showRoisEllipsisPopupButton")
            compare(popup.x, button.x + button.width - popup.width + 30)
            compare(popup.y, 46)
            const others = ["cursorFamilySelectedRoiType", "lineFamilySelectedRoiType", "roundFamilySelectedRoiType",
                            "polygonFamilySelectedRoiType"].filter(p => p !== data.family)
            const before = others.map(p => backend.roiFamilySelectorsModel[p])
            mouseClick(findChild(popup.contentItem, data.tag))
            compare(backend.roiMode, data.mode)
            compare(backend.roiFamilySelectorsModel[data.family], data.mode)
            compare(others.map(p => backend.roiFamilySelectorsModel[p]), before, "other families untouched")
            verify(backend.showAllRois)
            tryCompare(popup, "visible", false)
            // The mode toolbar's family button shows the shape, marked.
            const families = { cursorFamilySelectedRoiType: "spotButton", lineFamilySelectedRoiType: "lineButton",
                               roundFamilySelectedRoiType: "ellipseButton", polygonFamilySelectedRoiType: "rectangleButton" }
            const familyButton = findChild(modeBar(), families[data.family])
            verify(familyButton.background.selected)
            compare(String(findChild(familyButton, "iconLoader").source), familyButton.iconSourceOf(data.mode))
            verify(familyButton.iconSourceOf(data.mode) !== "")
            // The same shape again: nothing signalled, still closes.
            const modeSpy = spy(backend, "roiModeChanged")
            const familySpy = spy(backend.roiFamilySelectorsModel, data.family + "Changed")
            openShapesPopup()
            mouseClick(findChild(popup.contentItem, data.tag))
            tryCompare(popup, "visible", false)
            compare(modeSpy.count, 0)
            compare(familySpy.count, 0)
            resetFamilies()
            backend.roiMode = RoiImageView.EDIT
        }

        function test_shapesPopupTools() {
            const popup = selectionBar().roiEllipsisPopup
            const showHide = findChild(popup.contentItem, "showHideRoisButton")
            const points = findChild(popup.contentItem, "addRemovePointsButton")
            // No document: both tools off, the shapes on.
            popup.open()
            tryCompare(popup, "opened", true)
            verify(!showHide.enabled)
            verify(!points.enabled)
            verify(findChild(popup.contentItem, "spotButton").enabled)
            verify(!findChild(popup.contentItem, "nothingHereButton").enabled)
            popup.close()
            tryCompare(popup, "visible", false)
            openFirst("tools")
            backend.roiMode = RoiImageView.EDIT
            openShapesPopup()
            verify(showHide.enabled)
            verify(points.enabled)
            // Show/hide toggles and stays open; its glyph and bar follow.
            const glyph = findChild(popup.contentItem, "showHideRoisGlyph")
            compare(glyph.text, "\uf06e")
            mouseClick(showHide)
            verify(!backend.showAllRois)
            verify(popup.visible)
            compare(glyph.text, "\uf070")
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentOrange))
            verify(showHide.background.selected)
            mouseClick(showHide)
            verify(backend.showAllRois)
            verify(!showHide.background.selected)
            // In a drawing mode the show/hide tool is off.
            backend.roiMode = RoiImageView.ADD_RECT
            verify(!showHide.enabled)
            verify(points.enabled)
            // Points: ADD_REMOVE_POINT, green, ROIs shown, closed; again EDIT.
            backend.showAllRois = false
            mouseClick(points)
            compare(backend.roiMode, RoiImageView.ADD_REMOVE_POINT)
            verify(backend.showAllRois)
            tryCompare(popup, "visible", false)
            verify(Qt.colorEqual(findChild(popup.contentItem, "addRemovePointsIcon").iconColor, ZyloColors.zyloAccentGreen))
            verify(!showHide.enabled)
            openShapesPopup()
            // The green bar, seen while the popup shows.
            verify(points.background.selected)
            mouseClick(points)
            compare(backend.roiMode, RoiImageView.EDIT)
            tryCompare(popup, "visible", false)
            compare(backend.roiFamilySelectorsModel.polygonFamilySelectedRoiType, RoiImageView.ADD_RECT)
        }

        function test_shapesPopupDescriptions() {
            openFirst("hover")
            const popup = openShapesPopup()
            const nameLabel = findChild(popup.contentItem, "roiShapeNameLabel")
            const description = findChild(popup.contentItem, "roiShapeDescriptionLabel")
            const hint = findChild(popup.contentItem, "hoverHintLabel")
            mouseMove(popup.contentItem, popup.width - 5, popup.height - 5)
            tryCompare(nameLabel, "text", "")
            verify(hint.visible)
            const rows = [["rectangleButton", "Rectangle", "Height and width are independent."],
                          ["ellipseButton", "Ellipse", "Height and width are independent."],
                          ["circleButton", "Circle", "Height and width stay equal during resizing."],
                          ["polygonButton", "Polygon", "Custom polygon. Left click and drag to add first vertex. Right click to finish."],
                          ["showHideRoisButton", "Show/Hide All ROIs", "Toggle the visibility of all ROIs. Forced on when the user is adding a new ROI."],
                          ["nothingHereButton", "", ""]]
            for (const row of rows) {
                const button = findChild(popup.contentItem, row[0])
                mouseMove(button, button.width / 2, button.height / 2)
                tryCompare(nameLabel, "text", row[1], 2000, row[0])
                compare(description.text, row[2], row[0])
                compare(hint.visible, row[1] === "", row[0])
            }
            popup.close()
        }

        // ---- The selection toolbar ----------------------------------------------
        function test_selectionToolbarSizeAndColours() {
            const bar = selectionBar()
            compare(bar.width, 554)
            compare(bar.height, 46)
            // Nothing open: every control disabled, the face blank.
            verify(!findChild(bar, "showRoisEllipsisPopupButton").enabled)
            verify(!chooser().enabled)
            verify(!findChild(bar, "editRoiPropertiesButton").enabled)
            verify(!findChild(bar, "deleteRoiButton").enabled)
            verify(!findChild(bar, "exportROIActionsButton").enabled)
            compare(chooser().currentIndex, -1)
            verify(!findChild(bar, "contentItemRoiColorShapeIcon").visible)
            compare(findChild(bar, "contentItemRoiName").text, "")
            openFirst("colours")
            const background = findChild(bar, "ellipsisModeButtonBackgroundRectangle")
            const glyph = findChild(bar, "ellipsisGlyph")
            const popup = bar.roiEllipsisPopup
            backend.roiMode = RoiImageView.EDIT
            verify(!background.selected)
            verify(Qt.colorEqual(glyph.color, ZyloColors.cameraBarForegroundColor))
            // Precedence: point editing, hidden ROIs, the open popup.
            popup.open()
            tryCompare(popup, "opened", true)
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentBlue))
            verify(background.selected)
            backend.showAllRois = false
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentOrange))
            verify(Qt.colorEqual(background.selectedIndicatorColor, ZyloColors.zyloAccentOrange))
            backend.roiMode = RoiImageView.ADD_REMOVE_POINT
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentGreen))
            popup.close()
            tryCompare(popup, "visible", false)
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentGreen))
            backend.roiMode = RoiImageView.EDIT
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentOrange))
            backend.showAllRois = true
            verify(!background.selected)
        }

        function test_faceAndDeleteRules() {
            const module = openFirst("face")
            const bar = selectionBar()
            const doc = module.documentModel
            tryCompare(chooser(), "currentIndex", 0)
            // The whole-image ROI by its type: "Image ROI", never deleted.
            compare(findChild(bar, "contentItemRoiName").text, "Image ROI")
            compare(findChild(bar, "contentItemCameraIdentity").text, doc.name)
            verify(findChild(bar, "contentItemRoiColorShapeIcon").visible)
            verify(!findChild(bar, "deleteRoiButton").enabled)
            verify(findChild(bar, "editRoiPropertiesButton").enabled)
            verify(findChild(bar, "exportROIActionsButton").enabled)
            // A name that reads as markup is shown as it is.
            const roi = doc.rois.createRoi(RoiModel.RECT)
            roi.name = "<b>bold</b>"
            doc.rois.activeRoi = roi
            tryCompare(chooser(), "currentIndex", entryIndexOf(roi))
            compare(findChild(bar, "contentItemRoiName").text, "<b>bold</b>")
            compare(findChild(bar, "contentItemRoiName").textFormat, Text.PlainText)
            compare(findChild(bar, "contentItemRoiColorShapeIcon").roiType, RoiModel.RECT)
            verify(findChild(bar, "deleteRoiButton").enabled)
            // Delete: gone, the image ROI active and chosen.
            mouseClick(findChild(bar, "deleteRoiButton"))
            compare(doc.rois.rois.size, 1)
            tryCompare(chooser(), "currentIndex", 0)
            compare(doc.rois.activeRoi, doc.rois.imageRoi)
        }

        // The chooser follows the root object's index through inserts and
        // removals above and below it, a closed document, and a user's pick.
        function test_chooserFollowsTheBackend() {
            const a = openFirst("b-second")
            const b = openSecond("a-first")
            const docA = a.documentModel
            const docB = b.documentModel
            const list = backend.globalRoiListModel
            const r1 = docA.rois.createRoi(RoiModel.RECT)
            r1.name = "m"
            docA.rois.activeRoi = r1
            tryCompare(chooser(), "currentIndex", entryIndexOf(r1))
            compare(backend.selectedGlobalRoiModelIndex, chooser().currentIndex)
            // Inserted above (the other document sorts first): still r1.
            const above = docB.rois.createRoi(RoiModel.LINE)
            tryCompare(list, "size", 4)
            compare(chooser().currentIndex, entryIndexOf(r1))
            compare(findChild(selectionBar(), "contentItemRoiName").text, "m")
            // Inserted below: unchanged.
            const below = docA.rois.createRoi(RoiModel.ELLIPSE)
            below.name = "z"
            tryCompare(list, "size", 5)
            compare(chooser().currentIndex, entryIndexOf(r1))
            // Removed above: lowered with it.
            docB.rois.removeRoi(above)
            tryCompare(list, "size", 4)
            compare(chooser().currentIndex, entryIndexOf(r1))
            compare(findChild(selectionBar(), "contentItemRoiName").text, "m")
            // A pick with the pointer: the other document's ROI, active there,
            // its image view highlighted, the binding kept.
            const frameB = backend.windows.at(0).tabs.at(0).frames.at(1)
            const highlight = spy(frameB, "highlightFrameChanged")
            openChooser()
            const targetIndex = entryIndexOf(docB.rois.imageRoi)
            const row = rowAt(targetIndex)
            verify(row, "row " + targetIndex)
            mouseClick(row)
            tryCompare(chooser().popup, "visible", false)
            compare(chooser().currentIndex, targetIndex)
            compare(docB.rois.activeRoi, docB.rois.imageRoi)
            verify(highlight.count > 0, "the image view of the picked ROI is highlighted")
            // Still bound: a ROI made active elsewhere moves the chooser.
            docA.rois.activeRoi = below
            tryCompare(chooser(), "currentIndex", entryIndexOf(below))
            // A keyboard-free change after a pick without change highlights
            // nothing: the flag went with the closed list.
            openChooser()
            mouseClick(rowAt(chooser().currentIndex))
            tryCompare(chooser().popup, "visible", false)
            verify(!chooser().itemDelegateWasSelectedManually)
            highlight.clear()
            docB.rois.activeRoi = docB.rois.createRoi(RoiModel.CURSOR)
            tryCompare(chooser(), "currentIndex", entryIndexOf(docB.rois.activeRoi))
            compare(highlight.count, 0)
            // The chosen entry removed: the active document's active ROI.
            const chosen = docB.rois.activeRoi
            docB.rois.removeRoi(chosen)
            tryVerify(() => chooser().currentIndex >= 0, 3000)
            const active = backend.corvixModel.activeDocument.rois.activeRoi
            compare(chooser().currentIndex, entryIndexOf(active))
            // A document closed: its entries go, the chooser on what remains.
            backend.closeDocument(docB)
            tryVerify(() => { for (let i = 0; i < list.size; ++i) if (list.at(i).documentModel === docB) return false
                              return true }, 5000)
            tryVerify(() => chooser().currentIndex >= 0 && list.at(chooser().currentIndex).documentModel === docA, 5000)
        }

        // Opened by a click; the row's click comes later than a double
        // click would.
        function openChooser() {
            mouseClick(chooser())
            tryCompare(chooser().popup, "opened", true)
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
        }

        function rowAt(index) {
            const popup = chooser().popup
            let found = null
            const visit = item => {
                if (found || !item)
                    return
                if (item.objectName === "roiComboBoxItemDelegate" && item.index === index)
                    found = item
                for (let i = 0; item.children && i < item.children.length; ++i)
                    visit(item.children[i])
            }
            visit(popup.contentItem)
            return found
        }

        function test_propertiesDialogLoadsAndWritesTheName() {
            const module = openFirst("props")
            const doc = module.documentModel
            const r1 = doc.rois.createRoi(RoiModel.RECT)
            r1.name = "first"
            const r2 = doc.rois.createRoi(RoiModel.ELLIPSE)
            r2.name = "second"
            doc.rois.activeRoi = r2
            tryCompare(chooser(), "currentIndex", entryIndexOf(r2))
            const dialog = selectionBar().editRoiPropertiesDialog
            mouseClick(findChild(selectionBar(), "editRoiPropertiesButton"))
            tryCompare(dialog, "opened", true)
            compare(dialog.width, 800)
            compare(dialog.title, "ROI Properties")
            const field = findChild(dialog.contentItem, "roiNameTextField")
            compare(field.text, "second")
            verify(field.activeFocus)
            compare(findChild(dialog.contentItem, "sourceNameText").text, backend.findDefaultNameOfImageryViewFromRoi(r2))
            verify(findChild(dialog.contentItem, "sourceNameText").text !== "")
            // Another ROI's name in other letters: said, the dialog stays.
            field.selectAll()
            keyClick(Qt.Key_Delete)
            field.insert(0, "FIRST")
            keyClick(Qt.Key_Return)
            tryVerify(() => messageText() !== "", 3000)
            compare(messageText(), "Another ROI from the same source uses this name. Please choose a different name.")
            closeMessage()
            verify(dialog.visible)
            compare(r2.name, "second")
            // A new name: written back.
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            field.insert(0, "renamed")
            mouseClick(findChild(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(r2.name, "renamed")
            compare(findChild(selectionBar(), "contentItemRoiName").text, "renamed")
            // The window's entry for other views opens it the same way.
            windowView().openEditRoiPropertiesWithSelectedRoi()
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryCompare(dialog, "visible", false)
        }

        // ---- CSV export ---------------------------------------------------------
        function exportThrough(withHeader, url) {
            const bar = selectionBar()
            const popup = bar.roiExportActionsPopup
            const button = findChild(bar, "exportROIActionsButton")
            mouseClick(button)
            tryCompare(popup, "opened", true)
            compare(popup.width, 370)
            compare(popup.height, 95)
            compare(popup.x, button.x + button.width - popup.width + 2)
            compare(popup.y, 46)
            mouseClick(findChild(popup.contentItem, withHeader ? "exportSelectedRoiCSVwHeaderButton"
                                                               : "exportSelectedRoiCSVButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            tryCompare(popup, "visible", false)
            verify(TestSupport.acceptFileDialog(url))
            return popup
        }

        function test_csvExport() {
            const module = openFirst("csv")
            const doc = module.documentModel
            const roi = doc.rois.createRoi(RoiModel.RECT)
            roi.points = [Qt.point(2, 2), Qt.point(10, 2), Qt.point(10, 8), Qt.point(2, 8)]
            doc.rois.activeRoi = roi
            tryCompare(chooser(), "currentIndex", entryIndexOf(roi))
            const folder = TestSupport.newFolder("csv")
            const done = spy(doc, "exportDone")
            // With the header: its first line names the recording.
            const popup = exportThrough(true, folder + "/with.csv")
            compare(popup.documentModel, doc)
            tryCompare(done, "count", 1, 10000)
            verify(done.signalArguments[0][0], done.signalArguments[0][1])
            const text = TestSupport.readTextFile(folder + "/with.csv")
            verify(text.startsWith("Filename = "), text.substring(0, 60))
            compare(backend.lastDirectoryOpened.replace(/\/$/, ""), folder)
            // Without: numbers from the first line.
            exportThrough(false, folder + "/without.csv")
            tryCompare(done, "count", 2, 10000)
            verify(/^[-0-9]/.test(TestSupport.readTextFile(folder + "/without.csv")))
            // A folder under the name: told at once with its local path.
            const sub = TestSupport.newFolder("csv/sub.csv")
            exportThrough(false, sub)
            // The dialog opens a folder typed as its name instead of
            // accepting it: then nothing is asked of the document.
            if (TestSupport.fileDialogShown())
                TestSupport.rejectFileDialog()
            compare(done.count, 2)
            // A name nothing can be written to, for any user (a link to a
            // file that does not exist): refused with the path it names,
            // nothing asked of the document, nothing made where it points.
            const gone = folder + "/gone.csv"
            const nowhere = TestSupport.linkTo(gone, "nowhere.csv")
            verify(nowhere !== "")
            exportThrough(false, nowhere)
            tryVerify(() => messageText() !== "", 3000)
            const path = decodeURIComponent(nowhere.replace(/^file:\/\//, ""))
            compare(messageText(), "Cannot write to file or directory.\r\n" + path)
            closeMessage()
            compare(done.count, 2)
            compare(ImageViewSupport.fileSize(decodeURIComponent(gone.replace(/^file:\/\//, ""))), -1)
        }

        // The file's own question, under the name written (the extension the
        // filter adds), in both save dialogs.
        function test_overwriteQuestionUnderTheFinalName() {
            const module = openFirst("replace")
            const folder = TestSupport.newFolder("replace")
            const done = spy(module.documentModel, "exportDone")
            exportThrough(false, folder + "/kept.csv")
            tryCompare(done, "count", 1, 10000)
            const bar = selectionBar()
            mouseClick(findChild(bar, "exportROIActionsButton"))
            tryCompare(bar.roiExportActionsPopup, "opened", true)
            mouseClick(findChild(bar.roiExportActionsPopup.contentItem, "exportSelectedRoiCSVButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            compare(TestSupport.acceptFileDialogAnswering(folder + "/kept", false),
                    "kept.csv already exists.\nDo you want to replace it?")
            verify(TestSupport.fileDialogShown(), "No keeps the dialog open")
            TestSupport.rejectFileDialog()
            // The ROI file dialog asks about "rois.sroi" for "rois".
            const popup = openRoiFilePopup(module)
            const messages = spy(module.documentModel, "sendMessageToUser")
            mouseClick(findChild(popup.contentItem, "exportRoisButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(folder + "/rois"))
            tryCompare(messages, "count", 1, 10000)
            verify(messages.signalArguments[0][0])
            openRoiFilePopup(module)
            mouseClick(findChild(popup.contentItem, "exportRoisButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            compare(TestSupport.acceptFileDialogAnswering(folder + "/rois", true),
                    "rois.sroi already exists.\nDo you want to replace it?")
            tryCompare(messages, "count", 2, 10000)
        }

        // ---- ROI files ----------------------------------------------------------
        function openRoiFilePopup(module) {
            const popup = findChild(module.view, "roiImportExportPopup")
            // A click while it still fades out would close it again.
            tryCompare(popup, "visible", false)
            mouseClick(findChild(module.view, "roiActionsButton"))
            tryCompare(popup, "opened", true)
            compare(popup.width, 320)
            compare(popup.height, 185)
            return popup
        }

        function test_roiFilesExportRemoveImport() {
            const module = openFirst("files")
            const doc = module.documentModel
            const messages = spy(doc, "sendMessageToUser")
            for (const type of [RoiModel.RECT, RoiModel.ELLIPSE, RoiModel.LINE])
                doc.rois.createRoi(type)
            compare(doc.rois.rois.size, 4)
            const names = []
            for (let i = 0; i < 4; ++i)
                names.push(doc.rois.rois.at(i).name)
            const folder = TestSupport.newFolder("rois")
            // A name holding "|" is one file, not a pair.
            const saved = folder + "/a%7Cb.sroi"
            let popup = openRoiFilePopup(module)
            mouseClick(findChild(popup.contentItem, "exportRoisButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            tryCompare(popup, "visible", false)
            verify(TestSupport.acceptFileDialog(saved))
            tryCompare(messages, "count", 1, 10000)
            compare(messages.signalArguments[0][0], true)
            compare(messages.signalArguments[0][1], "ROIs saved successfully.")
            verify(TestSupport.readTextFile(saved) !== "", "written under its own name")
            // Remove all: only the whole-image ROI, active.
            popup = openRoiFilePopup(module)
            mouseClick(findChild(popup.contentItem, "removeAllRoisButton"))
            compare(doc.rois.rois.size, 1)
            compare(doc.rois.activeRoi, doc.rois.imageRoi)
            // Put two back to see them kept.
            doc.rois.createRoi(RoiModel.SQUARE)
            compare(doc.rois.rois.size, 2)
            // Replace with a file that does not read: the ROIs stay.
            popup = openRoiFilePopup(module)
            mouseClick(findChild(popup.contentItem, "importReplaceRoisButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            compare(popup.importRoisFileDialog.clearFirst, true)
            const broken = TestSupport.writeTextFile("broken.sroi", "no ROI list")
            verify(TestSupport.acceptFileDialog(broken))
            tryCompare(messages, "count", 2, 10000)
            compare(messages.signalArguments[1][0], false)
            compare(messages.signalArguments[1][1], "ROIs failed to load.")
            Flows.waitForWorkers(testCase, [doc])
            compare(doc.rois.rois.size, 2)
            // The open dialog refuses a name that names no file; a file gone
            // by the time the worker reads it is the document's case: the
            // ROIs stay too.
            doc.loadRois(decodeURIComponent(folder.replace(/^file:\/\//, "")) + "/missing.sroi", true, true)
            tryCompare(messages, "count", 3, 10000)
            compare(messages.signalArguments[2][1], "ROIs failed to load.")
            Flows.waitForWorkers(testCase, [doc])
            compare(doc.rois.rois.size, 2)
            // Replace with the saved file: back to the four.
            popup = openRoiFilePopup(module)
            mouseClick(findChild(popup.contentItem, "importReplaceRoisButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(saved))
            tryCompare(messages, "count", 4, 10000)
            compare(messages.signalArguments[3][1], "ROIs loaded successfully.")
            tryCompare(doc.rois.rois, "size", 4, 5000)
            for (let i = 0; i < 4; ++i)
                compare(doc.rois.rois.at(i).name, names[i])
            // Keep: added after the four.
            popup = openRoiFilePopup(module)
            mouseClick(findChild(popup.contentItem, "importKeepRoisButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            compare(popup.importRoisFileDialog.clearFirst, false)
            verify(TestSupport.acceptFileDialog(saved))
            tryCompare(messages, "count", 5, 10000)
            tryVerify(() => doc.rois.rois.size > 4, 5000)
            // A cancelled dialog changes nothing.
            const size = doc.rois.rois.size
            popup = openRoiFilePopup(module)
            mouseClick(findChild(popup.contentItem, "importReplaceRoisButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            TestSupport.rejectFileDialog()
            Flows.waitForWorkers(testCase, [doc])
            compare(doc.rois.rois.size, size)
            compare(messages.count, 5)
        }

        // ---- The user's path, end to end ----------------------------------------
        // Drags on the picture of the image view at `view`'s middle.
        function dragOnPicture(module, dx, dy) {
            const image = findChild(module.view, "imageryView")
            const x = image.width / 2 - dx / 2
            const y = image.height / 2 - dy / 2
            mouseMove(image, x, y)
            mouseDrag(image, x, y, dx, dy, Qt.LeftButton, Qt.NoModifier, 20)
        }

        function test_drawChooseDeleteThroughTheMenu() {
            const first = openFirst("draw-b")
            const second = openSecond("draw-a")
            const bar = modeBar()
            const docA = first.documentModel
            // A family button, a drag: a rectangle, shown in the face.
            mouseClick(findChild(bar, "rectangleButton"))
            compare(backend.roiMode, RoiImageView.ADD_RECT)
            dragOnPicture(first, 120, 80)
            tryCompare(docA.rois.rois, "size", 2, 3000)
            const rect = docA.rois.rois.at(1)
            compare(rect.type, RoiModel.RECT)
            tryCompare(chooser(), "currentIndex", entryIndexOf(rect))
            compare(findChild(selectionBar(), "contentItemRoiColorShapeIcon").roiType, RoiModel.RECT)
            compare(backend.roiMode, RoiImageView.EDIT)
            // The shapes popup: a circle, shown on its family button, drawn
            // by the next drag.
            const popup = openShapesPopup()
            mouseClick(findChild(popup.contentItem, "circleButton"))
            tryCompare(popup, "visible", false)
            const ellipseButton = findChild(bar, "ellipseButton")
            compare(String(findChild(ellipseButton, "iconLoader").source), "../icons/roiShapes/CircleRoiShapeIcon.qml")
            verify(ellipseButton.background.selected)
            dragOnPicture(first, 60, 60)
            tryCompare(docA.rois.rois, "size", 3, 3000)
            compare(docA.rois.rois.at(2).type, RoiModel.CIRCLE)
            // The family button draws the remembered circle again, in the
            // other view too.
            mouseClick(ellipseButton)
            compare(backend.roiMode, RoiImageView.ADD_CIRCLE)
            dragOnPicture(second, 50, 50)
            tryCompare(second.documentModel.rois.rois, "size", 2, 3000)
            compare(second.documentModel.rois.rois.at(1).type, RoiModel.CIRCLE)
            // The chooser: the first document's rectangle, active there,
            // its image view highlighted.
            const frameA = backend.windows.at(0).tabs.at(0).frames.at(0)
            const highlight = spy(frameA, "highlightFrameChanged")
            openChooser()
            mouseClick(rowAt(entryIndexOf(rect)))
            tryCompare(chooser().popup, "visible", false)
            compare(docA.rois.activeRoi, rect)
            verify(highlight.count > 0)
            // The export popup keeps the document of the ROI chosen at its
            // click.
            const exportPopup = selectionBar().roiExportActionsPopup
            mouseClick(findChild(selectionBar(), "exportROIActionsButton"))
            tryCompare(exportPopup, "opened", true)
            compare(exportPopup.documentModel, docA)
            second.documentModel.rois.activeRoi = second.documentModel.rois.imageRoi
            tryCompare(chooser(), "currentIndex", entryIndexOf(second.documentModel.rois.imageRoi))
            compare(exportPopup.documentModel, docA)
            exportPopup.close()
            tryCompare(exportPopup, "visible", false)
            // Chosen again (it is still its document's active ROI).
            backend.selectedGlobalRoiModelIndex = entryIndexOf(rect)
            tryCompare(chooser(), "currentIndex", entryIndexOf(rect))
            // Delete: gone.
            mouseClick(findChild(selectionBar(), "deleteRoiButton"))
            compare(docA.rois.rois.size, 2)
            compare(entryIndexOf(rect), -1)
            tryCompare(chooser(), "currentIndex", entryIndexOf(docA.rois.imageRoi))
        }

        // ---- The drawn shape icons in the real window -------------------------------
        function pixelIs(item, x, y, color, tag) {
            Flows.expectPixel(testCase, item, x, y, color, tag)
        }
        function pixelIsNot(item, x, y, color, tag) {
            Flows.expectNotPixel(testCase, item, x, y, color, tag)
        }

        function test_shapeIconsInTheWindow() {
            const module = openFirst("icons")
            resetFamilies()
            backend.roiMode = RoiImageView.EDIT
            const bar = modeBar()
            mouseMove(findChild(module.view, "imageryView"), 5, 5)
            // The toolbar's family buttons (40 x 46) in the camera-bar gray:
            // a probe on each shape and one where it leaves the ground.
            const toolbar = [
                { button: "spotButton", on: [19, 17], off: [19, 22] },
                { button: "lineButton", on: [19, 23], off: [10, 12] },
                { button: "ellipseButton", on: [7, 23], off: [20, 23] },
                { button: "rectangleButton", on: [8, 23], off: [20, 23] }
            ]
            for (const row of toolbar) {
                const button = findChild(bar, row.button)
                tryCompare(findChild(button, "iconLoader"), "status", Loader.Ready)
                pixelIs(button, row.on[0], row.on[1], "#cccccc", row.button)
                pixelIsNot(button, row.off[0], row.off[1], "#cccccc", row.button)
            }

            // The shapes popup shows every shape in white, in the cells its
            // host sizes as the toolbar's buttons (40 x 46).
            const popup = openShapesPopup()
            mouseMove(findChild(popup.contentItem, "descriptionRectangle"), 2, 2)
            const cells = [
                { button: "spotButton", on: [19, 17], off: [19, 22] },
                { button: "lineButton", on: [19, 23], off: [10, 12] },
                { button: "ellipseButton", on: [7, 23], off: [20, 23] },
                { button: "rectangleButton", on: [8, 23], off: [20, 23] },
                { button: "measurementCursorButton", on: [14, 22], off: [19, 22] },
                { button: "circleButton", on: [7, 23], off: [20, 23] },
                { button: "squareButton", on: [8, 23], off: [20, 23] },
                // The vertical bar; the ring's black middle.
                { button: "crosshairsButton", on: [19, 10], off: [20, 23] },
                { button: "freehandButton", on: [6, 23], off: [20, 23] },
                { button: "polygonButton", on: [6, 23], off: [20, 23] }
            ]
            const grid = findChild(popup.contentItem, "shapeButtonsGridLayout")
            for (const cell of cells) {
                const button = findChild(grid, cell.button)
                compare([button.width, button.height], [40, 46], cell.button)
                pixelIs(button, cell.on[0], cell.on[1], "white", cell.button)
                pixelIsNot(button, cell.off[0], cell.off[1], "white", cell.button)
            }
            // The multi-line zigzag, on its own 27-pixel canvas.
            const zigzag = findChild(findChild(grid, "multiLineButton"), "multiLineCanvas")
            compare(zigzag.width, 27)
            pixelIs(zigzag, 5, 19, "white", "multi-line")
            pixelIsNot(zigzag, 13, 13, "white", "multi-line, not closed")

            // The circle chosen: its family button shows it.
            mouseClick(findChild(grid, "circleButton"))
            tryCompare(popup, "visible", false)
            const ellipseButton = findChild(bar, "ellipseButton")
            tryCompare(findChild(ellipseButton, "iconLoader"), "status", Loader.Ready)
            verify(Qt.colorEqual(findChild(ellipseButton, "iconLoader").item.iconColor, "#cccccc"))
            // A 24-wide circle around (20, 23).
            pixelIs(ellipseButton, 7, 23, "#cccccc", "circle on its family button")
            pixelIs(ellipseButton, 31, 23, "#cccccc", "circle's right side")
            pixelIsNot(ellipseButton, 20, 23, "#cccccc", "circle's middle")

            // Drawn: the chooser's row shows the circle in its swatch.
            dragOnPicture(module, 60, 60)
            const rois = module.documentModel.rois.rois
            tryCompare(rois, "size", 2, 3000)
            const circle = rois.at(1)
            compare(circle.type, RoiModel.CIRCLE)
            tryCompare(chooser(), "currentIndex", entryIndexOf(circle))
            openChooser()
            const row = rowAt(entryIndexOf(circle))
            verify(row)
            const swatch = findChild(row, "delegateItemRoiColorShapeIcon")
            const glyph = findChild(swatch, "circleGlyph")
            verify(glyph.visible)
            compare(glyph.circleHeight, 23)
            const box = findChild(swatch, "roiShapeBox")
            // A 20-wide circle around (15, 15) of the 30 x 30 cell.
            pixelIs(box, 5, 15, swatch.iconColor, "the swatch's circle")
            pixelIs(box, 24, 15, swatch.iconColor, "the swatch's circle, right")
            pixelIsNot(box, 15, 15, swatch.iconColor, "the swatch's middle")
            keyClick(Qt.Key_Escape)
            tryCompare(chooser().popup, "visible", false)

            // A multi-line ROI: its zigzag fills its own 30 x 30 cell, on a
            // 23-pixel canvas (30 * 0.6 * 1.3) centred in it, and is drawn
            // there, not over the swatch or the row above.
            const zigzagRoi = module.documentModel.rois.createRoi(RoiModel.MULTI_LINE)
            tryVerify(() => entryIndexOf(zigzagRoi) >= 0, 3000)
            openChooser()
            const zigzagRow = rowAt(entryIndexOf(zigzagRoi))
            verify(zigzagRow)
            const zigzagSwatch = findChild(zigzagRow, "delegateItemRoiColorShapeIcon")
            const zigzagBox = findChild(zigzagSwatch, "roiShapeBox")
            const zigzagGlyph = findChild(zigzagBox, "multiLineGlyph")
            verify(zigzagGlyph && zigzagGlyph.visible)
            const glyphAt = zigzagGlyph.mapToItem(zigzagBox, 0, 0)
            compare([glyphAt.x, glyphAt.y, zigzagGlyph.width, zigzagGlyph.height], [0, 0, 30, 30])
            const swatchCanvas = findChild(zigzagGlyph, "multiLineCanvas")
            compare([swatchCanvas.width, swatchCanvas.height], [23, 23])
            const canvasAt = swatchCanvas.mapToItem(zigzagBox, 0, 0)
            verify(Math.abs(canvasAt.x - 3.5) <= 0.5 && Math.abs(canvasAt.y - 3.5) <= 0.5,
                   "the zigzag's canvas is centred in its cell: " + canvasAt.x + ", " + canvasAt.y)
            // Probes on the canvas's path: the last segment, (14.67, 21) to
            // (21, 2), at its middle, and the first, (2, 21) to (8.33, 11.5);
            // the open middle of the cell stays empty.
            pixelIs(zigzagBox, canvasAt.x + 17.5, canvasAt.y + 11.5, zigzagSwatch.iconColor, "the zigzag's last segment")
            pixelIs(zigzagBox, canvasAt.x + 4.5, canvasAt.y + 17.5, zigzagSwatch.iconColor, "the zigzag's first segment")
            pixelIsNot(zigzagBox, 15, 15, zigzagSwatch.iconColor, "the zigzag's open middle")
            keyClick(Qt.Key_Escape)
            tryCompare(chooser().popup, "visible", false)

            // Add/Remove Points: the icon turns accent green.
            const shapes = openShapesPopup()
            const points = findChild(shapes.contentItem, "addRemovePointsButton")
            const pointsIcon = findChild(shapes.contentItem, "addRemovePointsIcon")
            const pointsCanvas = findChild(pointsIcon, "iconCanvas")
            pixelIs(pointsCanvas, 20, 13, "white", "points icon")
            mouseClick(points)
            compare(backend.roiMode, RoiImageView.ADD_REMOVE_POINT)
            tryCompare(shapes, "visible", false)
            openShapesPopup()
            verify(Qt.colorEqual(pointsIcon.iconColor, ZyloColors.zyloAccentGreen))
            pixelIs(pointsCanvas, 20, 13, "#8dc63f", "points icon in its mode")
            pixelIs(pointsCanvas, 13, 13, "black", "the marked vertex")
            mouseClick(points)
            tryCompare(shapes, "visible", false)
            compare(backend.roiMode, RoiImageView.EDIT)

            // The ROI file button: its icon blue while its popup is open.
            const fileButton = findChild(module.view, "roiActionsButton")
            const fileIcon = findChild(fileButton, "roiImportExportActionsIcon")
            compare([fileIcon.width, fileIcon.height], [54, 30])
            verify(Qt.colorEqual(fileIcon.iconColor, "#cccccc"))
            // The file glyph's page, right of the canvas.
            pixelIs(fileIcon, 40, 16, "#cccccc", "file glyph")
            mouseClick(fileButton)
            const filePopup = findChild(module.view, "roiImportExportPopup")
            tryCompare(filePopup, "opened", true)
            verify(Qt.colorEqual(fileIcon.iconColor, ZyloColors.zyloAccentBlue))
            pixelIs(fileIcon, 40, 16, "#18aae2", "file glyph, popup open")
            pixelIs(findChild(fileIcon, "iconCanvas"), 1, 20, "#18aae2", "the spot cursor, popup open")
            keyClick(Qt.Key_Escape)
            tryCompare(filePopup, "visible", false)
            verify(Qt.colorEqual(fileIcon.iconColor, "#cccccc"))
            resetFamilies()
        }
    }
}
