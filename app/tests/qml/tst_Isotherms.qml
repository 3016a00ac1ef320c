import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image view's isotherms and segmentation popups, the add isotherm
// dialog with its colour swatches, reached as a user reaches them: the
// buttons of the image view's bar in the real window of a real root object
// on a recording the project's writer made. Then the colour button with its
// own swatches and the visibility-off indicator, which their hosts embed.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: pickerButtonComponent
        ColorPickerButtonAndPopup {}
    }
    Component {
        id: pickerPopupComponent
        ColorPickerPopup {}
    }
    Component {
        id: visibilityOffComponent
        GlobalVisibilityOffButton {}
    }
    Component {
        id: globalRoiComponent
        GlobalRoiModel {}
    }

    TestCase {
        id: testCase
        name: "Isotherms"
        when: windowShown

        property var backend: null

        function init() {
            // No binding or handler of these views may throw or warn.
            failOnWarning(/(ImageryViewIsothermsPopup|ImageryViewSegmentationPopup|AddIsothermRoiDialog|ColorPickerPopup|ColorPickerButtonAndPopup|GlobalVisibilityOffButton)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            const view = backend.windows.at(0).windowView
            view.width = 1600
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 3000)
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
        }

        function windowView() {
            return backend.windows.at(0).windowView
        }
        function openStopped(name) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, 4, 640, 512)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            return module
        }
        function popupOf(module) {
            return findChild(module.view, "isothermsPopup")
        }
        function part(popup, name) {
            return findChild(popup.contentItem, name)
        }
        // The button makes the popup the first time it opens it.
        function openIsotherms(module) {
            mouseClick(findChild(module.view, "isothermsButton"))
            const popup = popupOf(module)
            verify(popup !== null)
            tryCompare(popup, "opened", true)
            return popup
        }
        // Types into the field as a user does, replacing its text, and
        // finishes with Return.
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
            keyClick(Qt.Key_Return)
        }
        // The field's text replaced as typing does, without finishing.
        function replaceText(field, text) {
            field.remove(0, field.length)
            field.insert(0, text)
        }
        // The picker open and laid out.
        function waitPicker(picker) {
            tryCompare(picker, "opened", true)
            waitForItemPolished(picker.contentItem.children[0])
            wait(50)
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
        // Pixels of the picture near the colour, sampled on a grid.
        function pixelsNear(item, color) {
            const picture = grabImage(item)
            let count = 0
            for (let y = 2; y < picture.height; y += 6)
                for (let x = 2; x < picture.width; x += 6) {
                    const p = picture.pixel(x, y)
                    if (Math.abs(p.r - color.r) < 0.1 && Math.abs(p.g - color.g) < 0.1 && Math.abs(p.b - color.b) < 0.1)
                        ++count
                }
            return count
        }
        // Opens the add dialog through the popup's add button.
        function openAddDialog(module) {
            const popup = openIsotherms(module)
            mouseClick(part(popup, "addIsothermButton"))
            const dialog = popup.addDialog
            tryCompare(dialog, "opened", true)
            tryCompare(popup, "visible", false)
            return dialog
        }
        function dialogPart(dialog, name) {
            return findChild(dialog.contentItem, name)
        }

        // ---- the user's path through the window ----------------------------------

        function test_addRetypeEditDelete() {
            const module = openStopped("isoflow")
            const doc = module.documentModel
            const isotherms = module.isothermsModel
            const image = findChild(module.view, "imageryView")
            // The empty popup.
            let popup = openIsotherms(module)
            const names = part(popup, "isothermStringsComboBox")
            verify(!names.enabled)
            compare(names.displayText, "No Isotherms Available")
            verify(!part(popup, "editIsothermButton").enabled)
            verify(!part(popup, "deleteIsothermButton").enabled)
            verify(!part(popup, "firstTextField").visible)
            // Info popup directly above, as wide.
            mouseClick(part(popup, "isothermsInfoButton"))
            tryCompare(popup.infoPopup, "opened", true)
            compare(popup.infoPopup.y + popup.infoPopup.height, popup.y)
            compare(popup.infoPopup.width, popup.width)
            mouseClick(part(popup, "isothermsInfoButton"))
            tryCompare(popup.infoPopup, "visible", false)
            popup.close()
            tryCompare(popup, "visible", false)

            // Add through the dialog with a custom colour from a swatch.
            const dialog = openAddDialog(module)
            const name = dialogPart(dialog, "roiNameTextField")
            compare(name.text, "Isotherm 1")
            verify(name.activeFocus)
            compare(isotherms.selectedNewIsothermTypeIndex, RoiModel.ISO_INTERVAL)
            mouseClick(dialogPart(dialog, "useRgbColorRadioButton"))
            compare(isotherms.usePaletteIndex, false)
            mouseClick(dialogPart(dialog, "userDefinedRgbColorButton"))
            const picker = dialog.roiColorPickerPopup
            waitPicker(picker)
            compare(picker.height, 10 + 40 * 5 + 48)
            const green = findChild(picker.contentItem, "swatch27")
            mouseClick(green)
            tryCompare(picker, "visible", false)
            verify(Qt.colorEqual(isotherms.color, "#00ff00"))
            mouseClick(findChild(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(isotherms.isothermStringList, ["Isotherm 1"])
            const roi = doc.rois.activeRoi
            verify(roi !== null)
            compare(roi.type, RoiModel.ISOTHERM)
            compare(roi.name, "Isotherm 1")
            // Drawn on the picture in its colour.
            tryVerify(() => pixelsNear(image, Qt.color("#00ff00")) > 50, 5000, "the isotherm is drawn in green")
            const interval = pixelsNear(image, Qt.color("#00ff00"))

            // Another type, a limit typed: the drawn pixels change.
            popup = openIsotherms(module)
            compare(part(popup, "isothermStringsComboBox").displayText, "Isotherm 1")
            const type = part(popup, "isothermTypeComboBox")
            type.currentIndex = RoiModel.ISO_ABOVE
            type.activated(RoiModel.ISO_ABOVE)
            compare(roi.isothermType, RoiModel.ISO_ABOVE)
            verify(!part(popup, "secondTextField").visible)
            verify(part(popup, "minimumMark").visible)
            const middle = (roi.isothermMin + roi.isothermMax) / 2
            typeInto(part(popup, "firstTextField"), String(Math.round(middle)))
            tryCompare(roi, "isothermMin", Math.round(middle))
            tryVerify(() => pixelsNear(image, Qt.color("#00ff00")) !== interval, 5000, "the drawn pixels change")

            // Edit: the properties dialog opens on it.
            mouseClick(part(popup, "editIsothermButton"))
            const properties = windowView().mainMenu.roiSelectionToolbar.editRoiPropertiesDialog
            tryCompare(properties, "opened", true)
            compare(properties.globalRoiModel.roiModel, roi)
            mouseClick(findChild(properties.footer, "cancelButton"))
            tryCompare(properties, "visible", false)

            // Delete: gone at once, the popup stays open on the empty state.
            popup = openIsotherms(module)
            mouseClick(part(popup, "deleteIsothermButton"))
            compare(isotherms.isothermStringList, [])
            verify(popup.visible)
            compare(part(popup, "isothermStringsComboBox").displayText, "No Isotherms Available")
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            compare(isotherms.popupVisible, false)
        }

        // type x first text x second text -> red borders (extra check
        // false), what finishing the first field writes.
        function test_pairRule_data() {
            return [
                { tag: "interval below", type: RoiModel.ISO_INTERVAL, first: "20", second: "30", ok: true },
                { tag: "interval equal", type: RoiModel.ISO_INTERVAL, first: "20", second: "20", ok: false },
                { tag: "interval above", type: RoiModel.ISO_INTERVAL, first: "30", second: "20", ok: false },
                { tag: "interval empty", type: RoiModel.ISO_INTERVAL, first: "", second: "20", ok: false },
                { tag: "inverted below", type: RoiModel.ISO_INVERTED_INTERVAL, first: "20", second: "30", ok: true },
                { tag: "inverted above", type: RoiModel.ISO_INVERTED_INTERVAL, first: "30", second: "20", ok: false },
                { tag: "above any", type: RoiModel.ISO_ABOVE, first: "90", second: "20", ok: true },
                { tag: "below any", type: RoiModel.ISO_BELOW, first: "90", second: "20", ok: true },
            ]
        }
        function test_pairRule(data) {
            const module = openStopped("pair")
            const doc = module.documentModel
            const isotherms = module.isothermsModel
            isotherms.prepareForTheUserToEnterNewIsotherm()
            isotherms.newMinimum = 5
            isotherms.newMaximum = 10
            isotherms.addIsotherm()
            const iso = doc.rois.activeRoi
            iso.isothermType = data.type
            const popup = openIsotherms(module)
            const first = part(popup, "firstTextField")
            const second = part(popup, "secondTextField")
            // Typed, not assigned: the fields keep their bindings.
            replaceText(second, data.second)
            replaceText(first, data.first)
            compare(popup.minMaxValuesAcceptable(), data.ok)
            compare(first.extraValidatorAcceptableInput, data.ok)
            compare(second.extraValidatorAcceptableInput, data.ok)
            if (first.visible && data.first !== "") {
                first.forceActiveFocus()
                keyClick(Qt.Key_Return)
                compare(iso.isothermMin, data.ok ? Number(data.first) : 5)
                compare(iso.isothermMax, 10, "only the finished field writes")
            }
            // Closing restores an unacceptable pair.
            popup.close()
            tryCompare(popup, "visible", false)
            if (!data.ok) {
                compare(first.text, popup.limitText(iso.isothermMin))
                compare(second.text, popup.limitText(iso.isothermMax))
            }
        }

        // A name from a file is shown as it is, never as markup; a limit that
        // is no finite number shows empty and is never written back.
        function test_hostileNameAndLimits() {
            const module = openStopped("hostile")
            const isotherms = module.isothermsModel
            isotherms.prepareForTheUserToEnterNewIsotherm()
            isotherms.newName = "<b>hot</b>"
            isotherms.addIsotherm()
            const iso = module.documentModel.rois.activeRoi
            const popup = openIsotherms(module)
            const label = findChild(popup.contentItem, "isothermNameLabel")
            compare(label.text, "<b>hot</b>")
            compare(label.textFormat, Text.PlainText)
            compare(label.elide, Text.ElideRight)
            iso.isothermMax = Infinity
            const second = part(popup, "secondTextField")
            if (!isFinite(iso.isothermMax)) {
                compare(second.text, "")
                const first = part(popup, "firstTextField")
                first.forceActiveFocus()
                keyClick(Qt.Key_Return)
                verify(!isFinite(iso.isothermMax), "nothing written back")
            }
            popup.close()
            tryCompare(popup, "visible", false)
        }

        // ---- the add dialog -------------------------------------------------------

        function test_dialogNameRuleAndDuplicate() {
            const module = openStopped("names")
            const doc = module.documentModel
            const other = doc.rois.createRoi(RoiModel.RECT)
            other.name = "Hot Spot"
            const dialog = openAddDialog(module)
            const name = dialogPart(dialog, "roiNameTextField")
            const save = findChild(dialog.footer, "okButton")
            verify(save.enabled)
            // Another letter case: the message, the dialog stays.
            name.forceActiveFocus()
            name.selectAll()
            keyClick(Qt.Key_Delete)
            name.insert(0, "hot spot")
            mouseClick(save)
            const message = messageDialog()
            tryVerify(() => message.visible, 3000)
            compare(message.text, "Another ROI from the same source uses this name. Please choose a different name.")
            message.accept()
            tryCompare(message, "visible", false)
            verify(dialog.visible)
            compare(doc.rois.rois.size, 2)
            // Typed and Save clicked without Return: saved under the typed name.
            name.forceActiveFocus()
            name.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of "Warm x")
                keyClick(c)
            mouseClick(save)
            tryCompare(dialog, "visible", false)
            compare(doc.rois.activeRoi.name, "Warm x")
            // An empty name or a leading space never passes.
            const again = openAddDialog(module)
            name.selectAll()
            keyClick(Qt.Key_Delete)
            verify(!name.acceptableInput)
            verify(!save.enabled)
            keyClick(Qt.Key_Space)
            compare(name.text, "")
            mouseClick(findChild(again.footer, "cancelButton"))
            tryCompare(again, "visible", false)
        }

        function test_dialogLimitsRedRuleAndPalette() {
            const module = openStopped("limits")
            const isotherms = module.isothermsModel
            const dialog = openAddDialog(module)
            const save = findChild(dialog.footer, "okButton")
            const upper = dialogPart(dialog, "maximumTextField")
            const lower = dialogPart(dialog, "minimumTextField")
            // Equal limits: red, Save off; Above Minimum hides the upper row and clears it.
            typeInto(upper, "100")
            typeInto(lower, "100")
            compare(isotherms.newMinimum, 100)
            compare(dialog.minMaxValuesAcceptable(), false)
            verify(!upper.extraValidatorAcceptableInput)
            verify(Qt.colorEqual(findChild(dialog.contentItem, "lowerMinimumMark").iconColor, "red"))
            verify(!save.enabled)
            const type = dialogPart(dialog, "isothermTypeComboBox")
            type.currentIndex = RoiModel.ISO_ABOVE
            type.activated(RoiModel.ISO_ABOVE)
            verify(!findChild(dialog.contentItem, "upperRow").visible)
            verify(save.enabled)
            // Inverted: Above over Below.
            type.currentIndex = RoiModel.ISO_INVERTED_INTERVAL
            type.activated(RoiModel.ISO_INVERTED_INTERVAL)
            compare(findChild(dialog.contentItem, "upperLabel").text, "Above")
            compare(findChild(dialog.contentItem, "lowerLabel").text, "Below")
            // Junk never writes.
            upper.text = "1e"
            verify(!upper.acceptableInput)
            verify(!save.enabled)
            dialog.writeLimit(upper, false)
            compare(isotherms.newMaximum, 100)
            // The palette swatches: picking one stores its index.
            mouseClick(dialogPart(dialog, "usePaletteColorRadioButton"))
            verify(isotherms.usePaletteIndex)
            mouseClick(dialogPart(dialog, "paletteColorButton"))
            const picker = dialog.roiColorPickerPopup
            waitPicker(picker)
            const n = isotherms.globalRoiModel.colorPickerPopupModel.numberOfColors()
            verify(n > 2)
            compare(picker.width, 330)
            compare(picker.height, 10 + 40 * Math.ceil(n / 8))
            mouseClick(findChild(picker.contentItem, "swatch2"))
            tryCompare(picker, "visible", false)
            compare(isotherms.paletteIndex, 2)
            verify(Qt.colorEqual(findChild(dialog.contentItem, "previewItem").safeGetColor(),
                                 module.documentModel.rois.getRoiColor(2)))
            // An empty colour list selects nothing; closing keeps the colour.
            const pickerModel = isotherms.globalRoiModel.colorPickerPopupModel
            pickerModel.clearColors()
            picker.globalRoiModel = isotherms.globalRoiModel
            picker.showUserDefinedRgbColorPickerOption = false
            picker.open()
            waitPicker(picker)
            compare(pickerModel.selectedIndex, -1)
            keyClick(Qt.Key_Escape)
            picker.close()
            tryCompare(picker, "visible", false)
            compare(isotherms.paletteIndex, 2, "never palette index 0 unasked")
            // The preview's palette name goes into the URL encoded.
            verify(String(findChild(dialog.contentItem, "previewImage").source).startsWith("image://palettes/"))
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryCompare(dialog, "visible", false)
            compare(isotherms.isothermStringList, [])
        }

        // ---- the ROI colour swatch popup alone -----------------------------------

        // colour count x user option -> size, and the selection the initial
        // colour gives.
        function test_pickerSizeAndSelection_data() {
            return [
                { tag: "none", colors: [], user: false, w: 50, h: 50, initial: "#123456", selected: -1 },
                { tag: "none user", colors: [], user: true, w: 50, h: 98, initial: "#123456", selected: -1 },
                { tag: "one", colors: ["#ff0000"], user: false, w: 50, h: 50, initial: "#ff0000", selected: 0 },
                { tag: "two", colors: ["#ff0000", "#00ff00"], user: false, w: 90, h: 50, initial: "#00ff00", selected: 1 },
                { tag: "nine", colors: ["#000001", "#000002", "#000003", "#000004", "#000005", "#000006", "#000007",
                                        "#000008", "#000009"], user: false, w: 330, h: 90, initial: "#777777", selected: 0 },
                { tag: "nine user", colors: ["#000001", "#000002", "#000003", "#000004", "#000005", "#000006", "#000007",
                                             "#000008", "#000009"], user: true, w: 330, h: 138, initial: "#777777",
                  selected: -1 },
            ]
        }
        function test_pickerSizeAndSelection(data) {
            const global = createTemporaryObject(globalRoiComponent, testCase)
            const model = global.colorPickerPopupModel
            model.clearColors()
            model.addColors(data.colors.map(c => Qt.color(c)))
            model.initialColorToSetIndexFrom = data.initial
            const picker = createTemporaryObject(pickerPopupComponent, root,
                                                 { globalRoiModel: global, showUserDefinedRgbColorPickerOption: data.user })
            picker.open()
            tryCompare(picker, "opened", true)
            compare(picker.width, data.w)
            compare(picker.height, data.h)
            compare(model.selectedIndex, data.selected)
            if (data.user && data.selected === -1)
                verify(Qt.colorEqual(model.userDefinedRgbColor, data.initial))
            picker.close()
        }

        function test_pickerWithoutModelWritesNothing() {
            const picker = createTemporaryObject(pickerPopupComponent, root, { showUserDefinedRgbColorPickerOption: true })
            picker.open()
            tryCompare(picker, "opened", true)
            compare(picker.width, 50)
            compare(picker.height, 98)
            picker.userDefinedRgbColorDialog.color = "#abcdef"
            picker.close()
            // A model set later keeps its own colour: no echo from the dialog.
            const global = createTemporaryObject(globalRoiComponent, testCase)
            global.colorPickerPopupModel.loadDefaultColors()
            global.colorPickerPopupModel.userDefinedRgbColor = "#102030"
            global.colorPickerPopupModel.selectedIndex = 3
            picker.globalRoiModel = global
            verify(Qt.colorEqual(global.colorPickerPopupModel.userDefinedRgbColor, "#102030"))
            compare(global.colorPickerPopupModel.selectedIndex, 3, "the selection stays")
        }

        // ---- the colour button with its own swatches -----------------------------

        function test_nextBestUnusedColor_data() {
            const all = ["#ff0000", "#ff9900", "#99cc00", "#339966", "#33cccc", "#3366ff", "#800080", "#999999",
                         "#ff00ff", "#ffcc00", "#ffff00", "#00ff00", "#00ffff", "#00ccff", "#993366", "#c0c0c0",
                         "#ff99cc"]
            return [
                { tag: "empty", used: [], expected: "#ff0000" },
                { tag: "two used", used: ["#ff0000", "#ff9900"], expected: "#99cc00" },
                { tag: "all used", used: all.concat(["#ffffff"]), expected: "#ff0000" },
                { tag: "last free", used: all.slice(0, 16), expected: "#ff99cc" },
                { tag: "upper case", used: ["#FF0000"], expected: "#ff0000" },
                { tag: "others only", used: ["#000000", "#993300"], expected: "#ff0000" },
            ]
        }
        function test_nextBestUnusedColor(data) {
            const button = createTemporaryObject(pickerButtonComponent, root)
            compare(button.nextBestUnusedColor(data.used), data.expected)
        }

        function test_pickerButtonSyncAndSwatches() {
            const button = createTemporaryObject(pickerButtonComponent, root, { x: 400, y: 400 })
            button.selectedQmlColor = "#3366ff"
            button.syncSelectedToQmlColor()
            compare(button.selectedIndex, 21)
            compare(button.selectedColorString, "#3366ff")
            button.selectedQmlColor = "#123456"
            button.syncSelectedToQmlColor()
            compare(button.selectedIndex, -1)
            mouseClick(findChild(button, "colorPickerButton"))
            tryCompare(button.popup, "opened", true)
            compare(button.popup.width, 330)
            compare(button.popup.height, 256)
            compare(button.popup.y, -256)
            mouseClick(findChild(button.popup.contentItem, "swatch9"))
            tryCompare(button.popup, "visible", false)
            verify(Qt.colorEqual(button.selectedQmlColor, "#ff6600"))
            compare(button.selectedIndex, 9)
            // The user's swatch keeps the colour and takes the tick.
            mouseClick(findChild(button, "colorPickerButton"))
            tryCompare(button.popup, "opened", true)
            mouseClick(findChild(button.popup.contentItem, "userDefinedRgbColorButton"))
            compare(button.selectedIndex, -1)
            verify(Qt.colorEqual(button.selectedQmlColor, "#ff6600"))
            button.showUserDefinedRgbColorPickerOption = false
            compare(button.popup.height, 216)
        }

        // ---- the visibility-off indicator ----------------------------------------

        function test_visibilityOffIndicator() {
            const button = createTemporaryObject(visibilityOffComponent, root, { x: 100, y: 100 })
            compare(button.width, 32)
            compare(button.height, 32)
            const glyph = findChild(button, "eyeGlyph")
            verify(Qt.colorEqual(glyph.color, "black"))
            mouseMove(button, 16, 16)
            tryCompare(button, "hovered", true)
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentOrange))
            verify(button.ToolTip.visible)
            compare(button.ToolTip.text, "For this field, global visibility is turned off in App Settings")
            mouseClick(button)
            mouseMove(root, 5, 5)
            tryCompare(button, "hovered", false)
            verify(Qt.colorEqual(glyph.color, "black"))
        }

        // ---- segmentation --------------------------------------------------------

        // Bounds typed in the system locale reach the document; junk writes
        // nothing, raises nothing and shows the stored bound again. Run
        // again under de_DE.
        function test_segmentationLocale() {
            const module = openStopped("seg")
            const doc = module.documentModel
            const segmentation = doc.segmentation
            const popup = findChild(module.view, "segmentationPopup")
            mouseClick(findChild(module.view, "segmentationButton"))
            tryCompare(popup, "opened", true)
            const min = findChild(popup.contentItem, "minTextField")
            const max = findChild(popup.contentItem, "maxTextField")
            verify(!findChild(popup.contentItem, "segmentationBoundRow").enabled)
            mouseClick(findChild(popup.contentItem, "segmentationSwitch"))
            tryCompare(segmentation, "enabled", true)
            verify(findChild(popup.contentItem, "segmentationBoundRow").enabled)
            const image = doc.rois.imageRoi
            const lo = Math.round(image.minValue + (image.maxValue - image.minValue) * 0.25)
            const hi = Math.round(image.minValue + (image.maxValue - image.minValue) * 0.75)
            const point = Qt.locale().decimalPoint
            typeInto(min, String(lo) + point + "5")
            compare(segmentation.minValue, lo + 0.5)
            typeInto(max, String(hi))
            compare(segmentation.maxValue, hi)
            // The image ROI's statistics come back inside the range.
            tryVerify(() => image.minValue >= lo + 0.5 && image.maxValue <= hi, 10000, "statistics inside the bounds")
            // Junk: nothing written, no error, the stored bound shows again.
            for (const junk of ["abc", "", "1e999", "Infinity"]) {
                typeInto(min, junk)
                compare(segmentation.minValue, lo + 0.5, junk)
                compare(min.text, popup.boundText(lo + 0.5), junk)
            }
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
        }

        // ---- the drawn icons of the isotherm controls, in the real window --------
        function pixelIs(item, x, y, color, tag) {
            Flows.expectPixel(testCase, item, x, y, color, tag)
        }
        function pixelIsNot(item, x, y, color, tag) {
            Flows.expectNotPixel(testCase, item, x, y, color, tag)
        }
        function addIsothermThroughTheDialog(module) {
            const dialog = openAddDialog(module)
            mouseClick(findChild(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
        }

        function test_panelIconsBadgeToggleAndMarkers() {
            const module = openStopped("isoicons")
            const isotherms = module.isothermsModel
            const icon = findChild(module.view, "isothermsIcon")
            const badge = findChild(icon, "countBadge")
            // No isotherm: three gray bars and no badge.
            verify(!badge.visible)
            verify(Qt.colorEqual(icon.iconColor, ZyloColors.cameraBarForegroundColor))
            compare([icon.width, icon.height], [24, 26])
            pixelIs(icon, 12, 13, "#cccccc", "the middle bar")

            // One: the badge counts it, green while the popup is closed.
            addIsothermThroughTheDialog(module)
            compare(isotherms.isothermStringList.length, 1)
            tryCompare(badge, "visible", true)
            compare(badge.text, "1")
            verify(Qt.colorEqual(icon.iconColor, ZyloColors.corvixAccentGreen))
            waitForRendering(icon)
            pixelIs(icon, 1, 4, "#00ff00", "the top bar beside the badge")
            pixelIs(icon, 6, 13, "black", "the badge's disc over the middle bar")
            // Blue while the popup is open.
            const popup = openIsotherms(module)
            tryVerify(() => Qt.colorEqual(icon.iconColor, ZyloColors.zyloAccentBlue))
            waitForRendering(icon)
            pixelIs(icon, 1, 4, "#18aae2", "the top bar, popup open")

            // A kind switch changes the popup's markers, all in the default white.
            const type = part(popup, "isothermTypeComboBox")
            const markers = {
                minimumMark: part(popup, "minimumMark"), maximumMark: part(popup, "maximumMark"),
                endMark: part(popup, "endMark")
            }
            const rows = [
                { kind: RoiModel.ISO_INTERVAL, shown: { minimumMark: "upArrowText", endMark: "downArrowText" } },
                { kind: RoiModel.ISO_INVERTED_INTERVAL, shown: { maximumMark: "downArrowText", endMark: "upArrowText" } },
                { kind: RoiModel.ISO_ABOVE, shown: { minimumMark: "upArrowText" } },
                { kind: RoiModel.ISO_BELOW, shown: { maximumMark: "downArrowText" } }
            ]
            for (const row of rows) {
                type.currentIndex = row.kind
                type.activated(row.kind)
                for (const name in markers) {
                    const mark = markers[name]
                    const arrow = row.shown[name]
                    compare(mark.visible, arrow !== undefined, name + " of kind " + row.kind)
                    if (!arrow)
                        continue
                    verify(findChild(mark, arrow).visible, name + " " + arrow)
                    const other = arrow === "upArrowText" ? "downArrowText" : "upArrowText"
                    verify(!findChild(mark, other).visible, name + " " + other)
                    verify(Qt.colorEqual(mark.iconColor, "#ffffff"))
                    compare([mark.width, mark.height], [32, 32])
                }
            }
            type.currentIndex = RoiModel.ISO_INTERVAL
            type.activated(RoiModel.ISO_INTERVAL)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)

            // Two, the colour bar shown, the pointer over the strip: the
            // toggle fades in on the collapsed picture; a click expands.
            addIsothermThroughTheDialog(module)
            compare(isotherms.isothermStringList.length, 2)
            compare(badge.text, "2")
            module.viewConfigModel.levelAndSpanColorBarVisible = true
            module.viewConfigModel.keepMultipleHistogramsExpanded = false
            const strip = findChild(module.view, "levelAndSpanHistogram")
            const toggle = findChild(module.view, "expandToggleButton")
            tryVerify(() => strip.visible && strip.width > 0, 5000)
            mouseMove(strip, strip.width / 2, strip.height / 2)
            tryCompare(toggle, "opacity", 1, 3000)
            compare([toggle.width, toggle.height], [36, 36])
            const collapsed = findChild(toggle, "isothermsCollapsedIcon")
            const expanded = findChild(toggle, "isothermsExpandedIcon")
            verify(collapsed.visible)
            verify(!expanded.visible)
            compare([collapsed.width, collapsed.height], [36, 36])
            waitForRendering(toggle)
            // Three segments at y 15-21: x 4-13, 15-21, 23-32.
            pixelIs(toggle, 8, 18, "white", "collapsed left segment")
            pixelIs(toggle, 18, 18, "white", "collapsed middle")
            pixelIs(toggle, 28, 18, "white", "collapsed right segment")
            pixelIsNot(toggle, 14, 18, "white", "collapsed gap")
            mouseClick(toggle)
            verify(module.viewConfigModel.keepMultipleHistogramsExpanded)
            verify(expanded.visible)
            verify(!collapsed.visible)
            waitForRendering(toggle)
            // The upper bar x 4-24 at y 10-16, the lower x 12-32 at y 20-26.
            pixelIs(toggle, 6, 13, "white", "expanded upper bar")
            pixelIs(toggle, 30, 23, "white", "expanded lower bar")
            pixelIsNot(toggle, 6, 23, "white", "left of the lower bar")
            pixelIsNot(toggle, 30, 13, "white", "right of the upper bar")
            mouseClick(toggle)
            verify(!module.viewConfigModel.keepMultipleHistogramsExpanded)
        }

        // Segmentation: the drawn icon, blue while its popup is open, green
        // while segmentation is on and the popup closed.
        function test_segmentationIconColours() {
            const module = openStopped("segicon")
            const icon = findChild(module.view, "segmentationIcon")
            verify(Qt.colorEqual(icon.iconColor, ZyloColors.cameraBarForegroundColor))
            compare([icon.width, icon.height], [24, 26])
            const canvas = findChild(icon, "iconCanvas")
            compare([canvas.width, canvas.height], [24, 24])
            waitForRendering(icon)
            // The left triangle (canvas y + 1 in the icon), empty above it.
            pixelIs(icon, 4, 13, "#cccccc", "left triangle")
            const popup = findChild(module.view, "segmentationPopup")
            mouseClick(findChild(module.view, "segmentationButton"))
            tryCompare(popup, "opened", true)
            verify(Qt.colorEqual(icon.iconColor, ZyloColors.zyloAccentBlue))
            mouseClick(findChild(popup.contentItem, "segmentationSwitch"))
            tryCompare(module.documentModel.segmentation, "enabled", true)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            tryVerify(() => Qt.colorEqual(icon.iconColor, ZyloColors.corvixAccentGreen))
            waitForRendering(icon)
            pixelIs(icon, 4, 13, "#00ff00", "left triangle, segmentation on")
            pixelIs(icon, 12, 12, "#00ff00", "the bars")
        }
    }
}
