import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The ROI properties dialog and its emissivity calculator in the real window
// of a real root object, on calibrated recordings the project's writers
// made: loading per kind of ROI, the order and extent of the writes at Save,
// names, limits, colours, the object-parameter overrides, the calculator's
// answers and the whole path a user takes from the ROI selection toolbar.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // Every write that reaches a ROI, in order, by its change signal.
    Component {
        id: writeLogComponent
        Item {
            id: writeLog
            property var roi: null
            property var log: []
            Connections {
                target: writeLog.roi
                function onNameChanged() { writeLog.log.push("name") }
                function onUseEmissivityChanged() { writeLog.log.push("useEmissivity") }
                function onEmissivityChanged() { writeLog.log.push("emissivity") }
                function onUseDistanceChanged() { writeLog.log.push("useDistance") }
                function onDistanceChanged() { writeLog.log.push("distance") }
                function onPaletteIndexChanged() { writeLog.log.push("paletteIndex") }
                function onColorChanged() { writeLog.log.push("color") }
                function onIsothermTypeChanged() { writeLog.log.push("isothermType") }
                function onIsothermMinChanged() { writeLog.log.push("isothermMin") }
                function onIsothermMaxChanged() { writeLog.log.push("isothermMax") }
                function onNamePosChanged() { writeLog.log.push("namePos") }
                function onOnImageStatChanged() { writeLog.log.push("onImageStat") }
                function onDrawNameChanged() { writeLog.log.push("drawName") }
                function onDrawMinMaxMarkersChanged() { writeLog.log.push("drawMinMaxMarkers") }
            }
        }
    }

    TestCase {
        id: testCase
        name: "RoiProperties"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(EditRoiPropertiesDialog|EmissivityCalculatorDialog|ColorPickerPopup|GlobalVisibilityOffButton|IsothermsBoundedArrowIcon)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            const view = backend.windows.at(0).windowView
            view.width = 1600
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 3000)
        }

        function cleanup() {
            const d = backend ? dialog() : null
            if (d) {
                d.emissivityCalculatorDialog.close()
                d.roiColorPickerPopup.close()
                d.close()
            }
            closeMessage()
            if (backend) {
                backend.closeAllOpenFiles()
                wait(100)
            }
            backend = null
            TestSupport.release()
        }

        // ---- Helpers -----------------------------------------------------------
        function windowView() {
            return backend.windows.at(0).windowView
        }
        function selectionBar() {
            return windowView().mainMenu.roiSelectionToolbar
        }
        function dialog() {
            return selectionBar().editRoiPropertiesDialog
        }
        function calculator() {
            return dialog().emissivityCalculatorDialog
        }
        // By the items drawn in the dialog only: the popups it hosts have
        // buttons of the same names.
        function visualChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const children = item.children
            for (let i = 0; children && i < children.length; ++i) {
                const found = visualChild(children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function part(name) {
            return visualChild(dialog().contentItem, name) || visualChild(dialog().footer, name)
        }
        function calcPart(name) {
            return findChild(calculator().contentItem, name) || findChild(calculator().footer, name)
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }
        function writeLog(roi) {
            return createTemporaryObject(writeLogComponent, testCase, { roi: roi })
        }

        function messageDialog() {
            if (!backend)
                return null
            const view = windowView()
            for (const list of [view.contentData, view.data]) {
                for (let i = 0; list && i < list.length; ++i)
                    if (list[i] && list[i].objectName === "genericMessageDialog")
                        return list[i]
            }
            return null
        }
        function messageText() {
            const d = messageDialog()
            return d && d.visible ? d.text : ""
        }
        function closeMessage() {
            const d = messageDialog()
            if (d && d.visible) {
                d.accept()
                tryCompare(d, "visible", false)
            }
        }

        // A calibrated recording (degrees Celsius) in the window's image view.
        function openCalibrated(name) {
            const url = MeasureSupport.writeCalibratedRecording(name, 3, 64, 48)
            verify(url !== "", "recording written")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            const image = findChild(module.view, "imageryView")
            tryVerify(() => !isNaN(image.actualZoom) && image.actualZoom > 0, 10000, "the picture is shown")
            tryVerify(() => module.documentModel.unit === DocumentModel.TEMPERATURE_FACTORY, 5000)
            return module
        }
        function box(left, top, right, bottom) {
            return [Qt.point(left, top), Qt.point(right, top), Qt.point(right, bottom), Qt.point(left, bottom)]
        }
        function makeRoi(doc, kind) {
            switch (kind) {
            case "image":
                return doc.rois.imageRoi
            case "isotherm":
                return doc.rois.createIsothermRoi("iso", RoiModel.ISO_INTERVAL, 20, 30, true, 2, "#00ff00")
            case "cursor":
            case "crosshair": {
                const roi = doc.rois.createRoi(kind === "cursor" ? RoiModel.CURSOR : RoiModel.CROSSHAIR)
                roi.points = [Qt.point(10, 10)]
                return roi
            }
            default: {
                const roi = doc.rois.createRoi(RoiModel.RECT)
                roi.points = box(4, 4, 40, 30)
                if (kind === "custom")
                    roi.color = "#123456"
                return roi
            }
            }
        }
        function entryOf(roi) {
            const list = backend.globalRoiListModel
            for (let i = 0; i < list.size; ++i)
                if (list.at(i).roiModel === roi)
                    return list.at(i)
            return null
        }
        // As the openers do: the entry, then open().
        function showFor(roi) {
            const d = dialog()
            const entry = entryOf(roi)
            verify(entry !== null, "the ROI has an entry")
            d.globalRoiModel = entry
            d.open()
            tryCompare(d, "opened", true)
            return d
        }
        function cancel() {
            mouseClick(part("cancelButton"))
            tryCompare(dialog(), "visible", false)
        }
        function save() {
            const ok = part("okButton")
            verify(ok.enabled, "Save is enabled")
            mouseClick(ok)
        }
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            if (text !== "")
                field.insert(0, text)
        }
        function colorText(c) {
            return Qt.color(c).toString()
        }

        // ---- Loading -------------------------------------------------------------
        function test_loadingPerKind_data() {
            return [
                { tag: "rect palette", kind: "rect", height: 540, image: false, iso: false, cursor: false, statRow: true, markers: true, objectRows: true },
                { tag: "rect custom", kind: "custom", height: 540, image: false, iso: false, cursor: false, statRow: true, markers: true, objectRows: true },
                { tag: "image", kind: "image", height: 400, image: true, iso: false, cursor: false, statRow: false, markers: true, objectRows: false },
                { tag: "isotherm", kind: "isotherm", height: 400, image: false, iso: true, cursor: false, statRow: false, markers: false, objectRows: false },
                { tag: "cursor", kind: "cursor", height: 540, image: false, iso: false, cursor: true, statRow: true, markers: false, objectRows: true },
                { tag: "crosshair", kind: "crosshair", height: 540, image: false, iso: false, cursor: true, statRow: true, markers: false, objectRows: true }
            ]
        }
        function test_loadingPerKind(data) {
            const doc = openCalibrated("load").documentModel
            const roi = makeRoi(doc, data.kind)
            roi.emissivity = 0.87
            roi.distance = 3.256
            roi.namePos = RoiModel.BOTTOM
            const d = showFor(roi)
            compare(d.height, data.height)
            compare(d.y, (d.parent.height - d.height) / 2)
            compare(d.isImageRoi, data.image)
            compare(d.isIsotherm, data.iso)
            compare(d.isCursorOrCrosshairRoi, data.cursor)
            compare(d.usePaletteColor, roi.paletteIndex >= 0)
            compare(d.roiName, roi.name)
            compare(d.emissivity, "0.87")
            compare(d.distance, "3.26")
            // A disabled field takes no focus.
            compare(part("roiNameTextField").activeFocus, !data.image)
            compare(part("roiNameTextField").enabled, !data.image)
            compare(part("onImageStatRow").visible, data.statRow)
            compare(part("markersRow").visible, data.markers)
            compare(part("emissivityRow").visible, data.objectRows)
            compare(part("onImageStatCombo").visible, data.statRow && !data.cursor)
            compare(part("onImageStatCursorCrosshairCasesCombo").visible, data.statRow && data.cursor)
            const picker = entryOf(roi).colorPickerPopupModel
            const rois = doc.rois
            if (!d.usePaletteColor) {
                compare(picker.numberOfColors(), 40)
                compare(colorText(d.rgbColor), colorText(roi.color))
                if (data.kind === "custom")
                    compare(colorText(d.rgbColor), "#123456")
            } else if (data.kind === "image") {
                compare(picker.numberOfColors(), 1)
                compare(colorText(d.rgbColor), colorText(rois.imageRoiColor))
            } else {
                compare(picker.numberOfColors(), rois.palette.length - 1)
                compare(colorText(d.rgbColor), colorText(rois.getRoiColor(roi.paletteIndex)))
            }
            if (data.iso) {
                compare(part("isothermTypeComboBox").currentIndex, RoiModel.ISO_INTERVAL)
                compare(part("minimumTextField").text, App.precisionByUnitTypeAndField(doc.unit, AppSettingsPrecisionModel.BASE, 20, backend))
                compare(part("maximumTextField").text, App.precisionByUnitTypeAndField(doc.unit, AppSettingsPrecisionModel.BASE, 30, backend))
            } else {
                compare(d.namePos, RoiModel.BOTTOM)
            }
            cancel()
        }

        // What a showing does not load stays from the one before.
        function test_twoShowingsInARow() {
            const doc = openCalibrated("twice").documentModel
            const first = makeRoi(doc, "rect")
            first.paletteIndex = 3
            const second = makeRoi(doc, "custom")
            const iso = makeRoi(doc, "isotherm")
            let d = showFor(first)
            compare(d.paletteIndex, 3)
            cancel()
            d = showFor(second)
            compare(d.usePaletteColor, false)
            compare(d.paletteIndex, 3, "a custom colour keeps the index of the showing before")
            compare(colorText(d.rgbColor), "#123456")
            cancel()
            d = showFor(iso)
            typeInto(part("minimumTextField"), "25")
            cancel()
            d = showFor(first)
            compare(part("minimumTextField").text, "25", "the limit fields keep their text for other ROIs")
            compare(colorText(d.rgbColor), colorText(doc.rois.getRoiColor(3)))
            cancel()
            d = showFor(iso)
            compare(part("minimumTextField").text, App.precisionByUnitTypeAndField(doc.unit, AppSettingsPrecisionModel.BASE, 20, backend))
            cancel()
        }

        // Hostile stored values load as they are, keep Save off, never throw.
        function test_hostileStoredValues() {
            const doc = openCalibrated("hostile").documentModel
            const roi = makeRoi(doc, "rect")
            roi.name = "<b>bold</b>"
            roi.useEmissivity = true
            roi.emissivity = NaN
            roi.useDistance = true
            roi.distance = Infinity
            const log = writeLog(roi)
            const d = showFor(roi)
            compare(part("roiNameTextField").text, "<b>bold</b>")
            verify(!part("okButton").enabled, "an unacceptable stored emissivity keeps Save off")
            // With the overrides off the stored values are not looked at.
            mouseClick(part("emissivitySwitch"))
            mouseClick(part("distanceSwitch"))
            verify(part("okButton").enabled)
            save()
            tryCompare(d, "visible", false)
            compare(log.log, ["useEmissivity", "useDistance"])
            verify(isNaN(roi.emissivity), "the stored emissivity is not repaired")
            compare(roi.distance, Infinity)

            const iso = doc.rois.createIsothermRoi("odd", RoiModel.ISO_ABOVE, NaN, 1e300, true, 1, "#000000")
            showFor(iso)
            compare(part("maximumTextField").text, App.precisionByUnitTypeAndField(doc.unit, AppSettingsPrecisionModel.BASE, 1e300, backend))
            verify(!part("minimumTextField").acceptableInput)
            verify(!part("okButton").enabled, "a stored NaN limit keeps Save off")
            part("minimumTextField").text = "5"
            verify(part("okButton").enabled)
            part("isothermTypeComboBox").currentIndex = -1
            verify(!part("okButton").enabled, "no isotherm type keeps Save off")
            cancel()
            compare(iso.isothermType, RoiModel.ISO_ABOVE)
            compare(iso.isothermMax, 1e300)
        }

        // ---- Saving ----------------------------------------------------------------
        function test_saveOrderAndUntouchedValues() {
            const doc = openCalibrated("order").documentModel
            const roi = makeRoi(doc, "rect")
            roi.distance = 1.005
            backend.appSettingsModel.drawRoiMaxMin = true
            const log = writeLog(roi)
            let d = showFor(roi)
            typeInto(part("roiNameTextField"), "renamed")
            mouseClick(part("emissivitySwitch"))
            typeInto(part("emissivityTextField"), "0.5")
            mouseClick(part("distanceSwitch"))
            typeInto(part("distanceTextField"), "7.25")
            d.usePaletteColor = false
            d.rgbColor = "#ff00ff"
            d.namePos = RoiModel.RIGHT
            d.onImageStat = RoiModel.STAT_MAXIMUM
            mouseClick(part("nameVisibilityButton"))
            mouseClick(part("markersVisibilityButton"))
            save()
            tryCompare(d, "visible", false)
            compare(log.log, ["name", "useEmissivity", "emissivity", "useDistance", "distance", "paletteIndex", "color",
                              "namePos", "onImageStat", "drawName", "drawMinMaxMarkers"])
            compare(roi.name, "renamed")
            compare(roi.emissivity, 0.5)
            compare(roi.distance, 7.25)
            compare(colorText(roi.color), "#ff00ff")
            compare(roi.paletteIndex, -1)

            // A showing saved untouched writes nothing, a rounded distance
            // and limit included.
            log.log = []
            roi.distance = 1.005
            log.log = []
            d = showFor(roi)
            compare(d.distance, backend.safeConvertFloatToLocaleString(1.005, 2))
            save()
            tryCompare(d, "visible", false)
            compare(log.log, [])
            compare(roi.distance, 1.005)

            // Overrides switched off keep the stored values whatever the
            // fields show.
            d = showFor(roi)
            mouseClick(part("emissivitySwitch"))
            typeInto(part("emissivityTextField"), "0.25")
            mouseClick(part("distanceSwitch"))
            save()
            tryCompare(d, "visible", false)
            verify(!roi.useEmissivity)
            compare(roi.emissivity, 0.5)
            verify(!roi.useDistance)

            // An isotherm: the limits after the type, in order; a rounded
            // limit untouched stays as stored.
            const iso = doc.rois.createIsothermRoi("isoOrder", RoiModel.ISO_INTERVAL, 20.123456, 30, true, 1, "#000000")
            const isoLog = writeLog(iso)
            showFor(iso)
            part("isothermTypeComboBox").currentIndex = RoiModel.ISO_INVERTED_INTERVAL
            typeInto(part("maximumTextField"), "31")
            save()
            tryCompare(d, "visible", false)
            compare(isoLog.log, ["isothermType", "isothermMax"])
            compare(iso.isothermMin, 20.123456)
            compare(iso.isothermMax, 31)
            compare(iso.isothermType, RoiModel.ISO_INVERTED_INTERVAL)
        }

        function test_cancelWritesNothing() {
            const doc = openCalibrated("cancel").documentModel
            const roi = makeRoi(doc, "rect")
            const log = writeLog(roi)
            const d = showFor(roi)
            typeInto(part("roiNameTextField"), "other")
            mouseClick(part("emissivitySwitch"))
            cancel()
            compare(log.log, [])
            showFor(roi)
            compare(d.roiName, roi.name)
            compare(d.useEmissivity, false)
            cancel()
        }

        function test_duplicateNames_data() {
            return [
                { tag: "own name", name: "first", written: true },
                { tag: "other ROI, other case", name: "SECOND", written: false },
                { tag: "other ROI, same case", name: "second", written: false },
                { tag: "other document's ROI", name: "elsewhere", written: true }
            ]
        }
        function test_duplicateNames(data) {
            const doc = openCalibrated("dupes").documentModel
            const first = makeRoi(doc, "rect")
            first.name = "first"
            makeRoi(doc, "rect").name = "second"
            const url = MeasureSupport.writeCalibratedRecording("dupesOther", 3, 64, 48)
            const other = backend.corvixModel.createDocument(url)
            tryVerify(() => other.filePlayer.opened, 20000)
            const foreign = other.rois.createRoi(RoiModel.RECT)
            foreign.name = "elsewhere"
            const log = writeLog(first)
            const d = showFor(first)
            typeInto(part("roiNameTextField"), data.name)
            keyClick(Qt.Key_Return)
            if (data.written) {
                tryCompare(d, "visible", false)
                compare(first.name, data.name)
                compare(messageText(), "")
            } else {
                tryVerify(() => messageText() !== "", 3000)
                compare(messageText(), "Another ROI from the same source uses this name. Please choose a different name.")
                closeMessage()
                verify(d.visible)
                compare(log.log, [])
                compare(first.name, "first")
            }
        }

        function test_nameValidator_data() {
            const thirty = "abcdefghij".repeat(3)
            return [
                { tag: "30 characters", text: thirty, ok: true },
                { tag: "inner blank", text: "a b", ok: true },
                { tag: "trailing blank", text: "ab ", ok: true },
                { tag: "no-break space", text: "a\u00a0b", ok: true },
                { tag: "empty", text: "", ok: false },
                { tag: "leading blank", text: " ab", ok: false },
                { tag: "tab", text: "a\tb", ok: false },
                { tag: "31 characters", text: thirty + "k", ok: false }
            ]
        }
        function test_nameValidator(data) {
            const doc = openCalibrated("names").documentModel
            const roi = makeRoi(doc, "rect")
            const d = showFor(roi)
            const field = part("roiNameTextField")
            field.text = data.text
            compare(field.acceptableInput, data.ok)
            compare(part("okButton").enabled, data.ok)
            // Enter and Return save only while every field is acceptable.
            keyClick(Qt.Key_Enter)
            if (data.ok) {
                tryCompare(d, "visible", false)
                compare(roi.name, data.text)
            } else {
                // A save would start the close within the key.
                verify(d.opened)
            }
        }

        function test_statisticButtonCycles() {
            const doc = openCalibrated("stat").documentModel
            const rect = makeRoi(doc, "rect")
            rect.onImageStat = RoiModel.STAT_SUM
            const d = showFor(rect)
            const button = part("onImageStatVisibilityButton")
            compare(button.text, "\uf06e")
            mouseClick(button)
            compare(d.onImageStat, RoiModel.STAT_NONE)
            compare(button.text, "\uf070")
            mouseClick(button)
            compare(d.onImageStat, RoiModel.STAT_MEAN, "switching back on gives Mean, not Sum")
            cancel()
            const cursor = makeRoi(doc, "cursor")
            cursor.onImageStat = RoiModel.STAT_NONE
            showFor(cursor)
            const twoEntries = part("onImageStatCursorCrosshairCasesCombo")
            mouseClick(part("onImageStatVisibilityButton"))
            compare(d.onImageStat, RoiModel.STAT_MEAN)
            compare(twoEntries.currentIndex, 1, "Value")
            compare(twoEntries.currentText, "Value")
            cancel()
        }

        function test_visibilityFollowsPreferences() {
            const doc = openCalibrated("prefs").documentModel
            const settings = backend.appSettingsModel
            const iso = makeRoi(doc, "isotherm")
            const rect = makeRoi(doc, "rect")
            showFor(iso)
            verify(!part("nameVisibilityButton").visible)
            verify(!part("nameVisibilityOffButton").visible)
            settings.drawRoiNames = false
            verify(part("nameVisibilityOffButton").visible, "an isotherm shows the global indicator")
            cancel()
            showFor(rect)
            const cell = part("markersCell")
            const button = part("markersVisibilityButton")
            const off = part("markersVisibilityOffButton")
            settings.drawRoiMaxMin = true
            verify(button.visible && !off.visible)
            const place = button.mapToItem(null, button.width / 2, button.height / 2)
            settings.drawRoiMaxMin = false
            verify(!button.visible && off.visible)
            const offPlace = off.mapToItem(null, off.width / 2, off.height / 2)
            compare(offPlace.x, place.x)
            compare(offPlace.y, place.y)
            settings.drawOnImageStat = false
            verify(part("onImageStatVisibilityOffButton").visible)
            verify(!part("onImageStatVisibilityButton").visible)
            cancel()
            settings.drawRoiNames = true
            settings.drawOnImageStat = true
        }

        // ---- Isotherm limits ---------------------------------------------------------
        function test_limitsByType_data() {
            return [
                { tag: "above", type: RoiModel.ISO_ABOVE, min: "50", max: "0", ok: true, upper: false, lower: true, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "above, hidden maximum empty", type: RoiModel.ISO_ABOVE, min: "50", max: "", ok: true, save: false, upper: false, lower: true, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "below", type: RoiModel.ISO_BELOW, min: "0", max: "5", ok: true, upper: true, lower: false, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "interval ordered", type: RoiModel.ISO_INTERVAL, min: "5", max: "10", ok: true, upper: true, lower: true, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "interval equal", type: RoiModel.ISO_INTERVAL, min: "10", max: "10", ok: false, upper: true, lower: true, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "interval empty", type: RoiModel.ISO_INTERVAL, min: "", max: "10", ok: false, upper: true, lower: true, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "interval minus only", type: RoiModel.ISO_INTERVAL, min: "-", max: "10", ok: false, upper: true, lower: true, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "interval half exponent", type: RoiModel.ISO_INTERVAL, min: "1e", max: "10", ok: false, upper: true, lower: true, upperLabel: "Maximum", lowerLabel: "Minimum" },
                { tag: "inverted ordered", type: RoiModel.ISO_INVERTED_INTERVAL, min: "1", max: "2", ok: true, upper: true, lower: true, upperLabel: "Above", lowerLabel: "Below" },
                { tag: "inverted reversed", type: RoiModel.ISO_INVERTED_INTERVAL, min: "3", max: "2", ok: false, upper: true, lower: true, upperLabel: "Above", lowerLabel: "Below" }
            ]
        }
        function test_limitsByType(data) {
            const doc = openCalibrated("limits").documentModel
            const iso = makeRoi(doc, "isotherm")
            const d = showFor(iso)
            part("isothermTypeComboBox").currentIndex = data.type
            part("minimumTextField").text = data.min
            part("maximumTextField").text = data.max
            compare(d.minMaxValuesAcceptable(), data.ok)
            // Both fields count for Save, the hidden one too.
            compare(part("okButton").enabled, data.save ?? data.ok)
            compare(part("maximumRow").visible, data.upper)
            compare(part("minimumRow").visible, data.lower)
            compare(part("maximumRowLabel").text, data.upperLabel)
            compare(part("minimumRowLabel").text, data.lowerLabel)
            const arrowColor = data.ok ? "#ffffff" : "#ff0000"
            for (const name of ["maximumRowFirstArrow", "maximumRowSecondArrow", "minimumRowFirstArrow", "minimumRowSecondArrow"])
                compare(colorText(part(name).iconColor), arrowColor, name)
            const inverted = data.type === RoiModel.ISO_INVERTED_INTERVAL
            compare(part("maximumRowSecondArrow").visible, inverted && data.upper)
            compare(part("minimumRowSecondArrow").visible, inverted && data.lower)
            compare(part("maximumRowFirstArrow").visible, data.upper && !inverted)
            compare(part("minimumRowFirstArrow").visible, data.lower && !inverted)
            compare(part("minimumTextField").extraValidatorAcceptableInput, data.ok)
            cancel()
        }

        // ---- Colour ---------------------------------------------------------------------
        function test_colourModes_data() {
            return [
                { tag: "palette, drawn", kind: "rect", mode: "palette" },
                { tag: "palette, image", kind: "image", mode: "palette" },
                { tag: "custom, drawn", kind: "rect", mode: "custom" },
                { tag: "custom, image", kind: "image", mode: "custom" }
            ]
        }
        function test_colourModes(data) {
            const doc = openCalibrated("colours").documentModel
            const rois = doc.rois
            const roi = makeRoi(doc, data.kind)
            if (data.kind === "rect")
                roi.paletteIndex = rois.palette.length - 2 + 3  // wraps around
            const d = showFor(roi)
            const picker = entryOf(roi).colorPickerPopupModel
            const popup = d.roiColorPickerPopup
            const paletteColor = data.kind === "image" ? rois.imageRoiColor : rois.getRoiColor(d.paletteIndex)
            let button
            if (data.mode === "custom") {
                mouseClick(part("useRgbColorRadioButton"))
                compare(d.usePaletteColor, false)
                compare(picker.numberOfColors(), 40)
                verify(!part("paletteColorButton").enabled)
                d.rgbColor = "#345678"
                compare(colorText(part("previewItem").safeGetColor()), "#345678")
                button = part("userDefinedRgbColorButton")
            } else {
                // The whole-image ROI may keep a colour of its own.
                if (!d.usePaletteColor)
                    mouseClick(part("usePaletteColorRadioButton"))
                verify(d.usePaletteColor)
                compare(colorText(part("previewItem").safeGetColor()), colorText(paletteColor))
                verify(!part("userDefinedRgbColorButton").enabled)
                button = part("paletteColorButton")
            }
            // The palette well shows the palette colour whatever the mode.
            compare(colorText(findChild(part("paletteColorButton"), "paletteColorPreviewRectangle").color), colorText(paletteColor))
            mouseClick(button)
            tryCompare(popup, "opened", true)
            compare(popup.showUserDefinedRgbColorPickerOption, data.mode === "custom")
            const expectedCount = data.mode === "custom" ? 40 : data.kind === "image" ? 1 : rois.palette.length - 1
            compare(picker.numberOfColors(), expectedCount)
            // Under the button of the chosen source.
            const under = button.mapToItem(null, 0, button.height)
            const at = popup.contentItem.mapToItem(null, -popup.leftPadding, -popup.topPadding)
            compare(Math.round(at.x), Math.round(under.x))
            compare(Math.round(at.y), Math.round(under.y))
            if (data.mode === "custom") {
                compare(picker.selectedIndex, -1, "a colour outside the defaults selects none")
                popup.close()
                tryCompare(popup, "visible", false)
                compare(colorText(d.rgbColor), "#345678", "closing without a pick keeps the colour")
            } else {
                popup.close()
                tryCompare(popup, "visible", false)
                compare(colorText(part("previewItem").safeGetColor()), colorText(paletteColor))
                if (data.kind === "rect")
                    compare(d.paletteIndex, 2, "the wrapped index becomes its swatch")
            }
            cancel()
        }

        function test_fromPaletteOnImageAndEmptyPicker() {
            const doc = openCalibrated("fromPalette").documentModel
            const image = doc.rois.imageRoi
            const d = showFor(image)
            mouseClick(part("useRgbColorRadioButton"))
            d.rgbColor = "#abcdef"
            d.paletteIndex = 5
            mouseClick(part("usePaletteColorRadioButton"))
            compare(d.paletteIndex, 0)
            compare(colorText(d.rgbColor), colorText(doc.rois.imageRoiColor))
            mouseClick(part("useRgbColorRadioButton"))
            compare(colorText(findChild(part("userDefinedRgbColorButton"), "userDefinedRgbColorPreviewRectangle").color),
                    colorText(doc.rois.imageRoiColor))
            cancel()
            // A picker closed on an empty list names no entry: the index stays.
            const rect = makeRoi(doc, "rect")
            rect.paletteIndex = 4
            showFor(rect)
            const picker = entryOf(rect).colorPickerPopupModel
            picker.clearColors()
            compare(picker.numberOfColors(), 0)
            d.roiColorPickerPopup.globalRoiModel = entryOf(rect)
            d.roiColorPickerPopup.open()
            tryCompare(d.roiColorPickerPopup, "opened", true)
            d.roiColorPickerPopup.close()
            tryCompare(d.roiColorPickerPopup, "visible", false)
            compare(d.paletteIndex, 4)
            save()
            tryCompare(d, "visible", false)
            compare(rect.paletteIndex, 4)
        }

        function test_stripAndPaletteNames() {
            const doc = openCalibrated("strip").documentModel
            const roi = makeRoi(doc, "rect")
            const d = showFor(roi)
            const image = findChild(part("previewItem"), "previewImage")
            const name = doc.palettes.paletteNames[doc.paletteIndex]
            compare(part("paletteNameLabel").text, name)
            compare(image.source.toString(), "image://palettes/" + encodeURIComponent(name))
            compare(image.sourceSize.width, 368)
            compare(image.sourceSize.height, 30)
            cancel()
            d.globalRoiModel = null
            compare(image.source.toString(), "image://palettes/Grayscale")
            compare(d.safeGetCurrentPaletteName(), "Grayscale")
            compare(colorText(part("previewItem").safeGetColor()), "#000000")
        }

        // ---- Emissivity and distance ---------------------------------------------------
        function test_overrideTable_data() {
            return [
                { tag: "plain, switch off", kind: "rect", ignored: false, on: false },
                { tag: "plain, switch on", kind: "rect", ignored: false, on: true },
                { tag: "ignored, switch on", kind: "rect", ignored: true, on: true },
                { tag: "image", kind: "image", ignored: false, on: false },
                { tag: "isotherm", kind: "isotherm", ignored: true, on: false }
            ]
        }
        function test_overrideTable(data) {
            const doc = openCalibrated("overrides").documentModel
            const roi = makeRoi(doc, data.kind)
            roi.useEmissivity = data.on
            const chain = doc.filterChain
            if (data.ignored) {
                chain.addFilter(chain.createFilterByIndex(18))
                chain.enabled = true
                tryVerify(() => chain.atLeastOneFilterInChainIsActive, 3000)
            }
            showFor(roi)
            const shown = data.kind === "rect"
            compare(part("emissivityRow").visible, shown)
            compare(part("distanceRow").visible, shown)
            compare(part("objectParametersSeparator").visible, shown)
            compare(part("parametersIgnoredNote").visible, shown && data.ignored)
            if (shown) {
                const heading = part("emissivityHeading")
                compare(heading.font.strikeout, data.ignored)
                compare(heading.enabled, !data.ignored)
                compare(part("emissivitySwitch").enabled, !data.ignored)
                compare(part("emissivitySwitch").checked, data.on)
                compare(part("emissivityTextField").enabled, data.on && !data.ignored)
                compare(part("distanceTextField").enabled, false)
                verify(part("calculateEmissivityButton").enabled, "the unit alone enables Calculate")
            }
            cancel()
        }

        function test_overrideTextsAndUnit() {
            const doc = openCalibrated("texts").documentModel
            const roi = makeRoi(doc, "rect")
            roi.useEmissivity = true
            roi.useDistance = true
            showFor(roi)
            const e = part("emissivityTextField")
            const dist = part("distanceTextField")
            const point = Qt.locale().decimalPoint
            for (const [text, ok] of [["0", true], ["1", true], ["0" + point + "95", true], ["", false],
                                      ["1" + point + "01", false]]) {
                e.text = text
                compare(e.acceptableInput, ok, "emissivity " + text)
                compare(part("okButton").enabled, ok)
            }
            e.text = "0" + point + "5"
            for (const [text, ok] of [["0", true], ["10000", true], ["", false]]) {
                dist.text = text
                compare(dist.acceptableInput, ok, "distance " + text)
            }
            doc.unit = DocumentModel.COUNTS
            tryVerify(() => !part("calculateEmissivityButton").enabled)
            doc.unit = DocumentModel.TEMPERATURE_FACTORY
            tryVerify(() => part("calculateEmissivityButton").enabled)
            cancel()
        }

        // In the locale of the run: the emissivity as shown and as saved.
        function test_localeRoundTrip() {
            const doc = openCalibrated("locale").documentModel
            const roi = makeRoi(doc, "rect")
            roi.emissivity = 0.95
            roi.useEmissivity = true
            const d = showFor(roi)
            const point = Qt.locale().decimalPoint
            compare(d.emissivity, "0" + point + "95")
            verify(part("emissivityTextField").acceptableInput)
            typeInto(part("emissivityTextField"), "0" + point + "75")
            save()
            tryCompare(d, "visible", false)
            compare(roi.emissivity, 0.75)
            compare(App.numberFromLocaleText("-"), NaN)
            compare(App.numberFromLocaleText("1e"), NaN)
            compare(App.numberFromLocaleText("0" + point + "5"), 0.5)
            // The calculator's answer comes back in the same text form.
            showFor(roi)
            mouseClick(part("calculateEmissivityButton"))
            tryCompare(calculator(), "opened", true)
            calculator().calcEmissivityCallback(true, 0.9499999880790710, 30.5)
            compare(findChild(calculator().contentItem, "calculatedEmissivityText").text, (0.95).toLocaleString(Qt.locale(), 'f', 2))
            mouseClick(calcPart("useCalculationButton"))
            tryCompare(d, "opened", true)
            compare(roi.emissivity, 0.95)
            compare(d.emissivity, "0" + point + "95")
            cancel()
        }

        // ---- The calculator --------------------------------------------------------------
        function openCalculatorFor(roi) {
            showFor(roi)
            mouseClick(part("calculateEmissivityButton"))
            tryCompare(calculator(), "opened", true)
            verify(!dialog().visible)
            return calculator()
        }

        function test_calculatorAnswers_data() {
            return [
                { tag: "usable", success: true, e: 0.95, t: 31.2, valid: true },
                { tag: "one", success: true, e: 1.0, t: 40, valid: false },
                { tag: "below the least", success: true, e: 0.0049, t: 40, valid: false },
                { tag: "the least", success: true, e: 0.005, t: 40, valid: true },
                { tag: "failed", success: false, e: 0.5, t: 1, valid: false }
            ]
        }
        function test_calculatorAnswers(data) {
            const doc = openCalibrated("answers").documentModel
            const roi = makeRoi(doc, "rect")
            roi.name = "<i>probe</i>"
            const c = openCalculatorFor(roi)
            compare(c.title, "Emissivity Calculator - <i>probe</i>")
            compare(calcPart("knownTempTextField").text, "20")
            verify(calcPart("knownTempTextField").activeFocus)
            compare(calcPart("calculatedEmissivityText").text, "N/A")
            compare(calcPart("shownTemperatureText").text, Number(roi.mean).toLocaleString(Qt.locale(), 'f', 2))
            compare(calcPart("currentEmissivityText").text, Number(roi.emissivity).toLocaleString(Qt.locale(), 'f', 2))
            compare(calcPart("shownTemperatureText").visible, true)
            verify(calcPart("shownTemperatureText").width > 20)
            compare(findChild(calcPart("calcEmissivityIndicator"), "calcEmissivityIndicatorGlyph").text, "\uf059")
            verify(!calcPart("useCalculationButton").enabled)
            verify(calcPart("calculateButton").enabled)
            c.calcEmissivityCallback(data.success, data.e, data.t)
            const glyph = findChild(calcPart("resultTempStatusButton"), "resultTempStatusButtonGlyph")
            compare(glyph.text, data.valid ? "\uf058" : "\uf071")
            compare(colorText(glyph.color), colorText(data.valid ? "green" : "yellow"))
            compare(calcPart("errorMessageText").visible, !data.valid)
            compare(calcPart("errorMessageSubText").visible, !data.valid)
            compare(calcPart("useCalculationButton").enabled, data.valid)
            const shownE = data.success ? data.e : 0
            const shownT = data.success ? data.t : 0
            compare(calcPart("calculatedEmissivityText").text, Number(shownE).toLocaleString(Qt.locale(), 'f', 2))
            compare(calcPart("resultingTempText").text, Number(shownT).toLocaleString(Qt.locale(), 'f', 2))
            const answers = spy(c, "setRoiEmissivityProperties")
            mouseClick(calcPart("cancelButton"))
            compare(answers.count, 1)
            compare(answers.signalArguments[0][0], false)
            compare(answers.signalArguments[0][1], false)
            verify(isNaN(answers.signalArguments[0][2]))
            tryCompare(dialog(), "opened", true)
        }

        function test_calculatorDefaultsPerScale() {
            const doc = openCalibrated("scales").documentModel
            const roi = makeRoi(doc, "rect")
            for (const [scale, text, units] of [[DocumentModel.FAHRENHEIT, "68", "\u00B0F"], [DocumentModel.KELVIN, "294", "K"],
                                                [DocumentModel.RANKINE, "528", "\u00B0R"], [DocumentModel.CELSIUS, "20", "\u00B0C"]]) {
                doc.tempType = scale
                tryCompare(doc, "tempUnits", units)
                const c = openCalculatorFor(roi)
                compare(c.knownTemp, text, doc.tempUnits)
                mouseClick(calcPart("cancelButton"))
                tryCompare(dialog(), "opened", true)
                cancel()
            }
            // The same scale keeps the committed text.
            const c = openCalculatorFor(roi)
            typeInto(calcPart("knownTempTextField"), "25")
            keyClick(Qt.Key_Return)
            compare(c.knownTemp, "25")
            verify(calcPart("calculateButton").activeFocus)
            mouseClick(calcPart("cancelButton"))
            tryCompare(dialog(), "opened", true)
            cancel()
            openCalculatorFor(roi)
            compare(calcPart("knownTempTextField").text, "25")
            typeInto(calcPart("knownTempTextField"), "1" + Qt.locale().decimalPoint + "234")
            verify(!calcPart("knownTempTextField").acceptableInput || calcPart("knownTempTextField").text.length < 5)
            calcPart("knownTempTextField").text = ""
            verify(!calcPart("calculateButton").enabled)
        }

        // Real searches on the worker: an answer of an earlier opening is
        // dropped; a known temperature beyond a float is refused unasked.
        function test_calculatorSearchAndLateAnswer() {
            const doc = openCalibrated("search").documentModel
            const a = makeRoi(doc, "rect")
            const b = makeRoi(doc, "rect")
            b.points = box(30, 20, 60, 44)
            tryVerify(() => a.statsValid && b.statsValid, 5000)
            let c = openCalculatorFor(a)
            typeInto(calcPart("knownTempTextField"), "30")
            mouseClick(calcPart("calculateButton"))
            // Cancelled before the worker answers: the answer is A's.
            mouseClick(calcPart("cancelButton"))
            tryCompare(dialog(), "opened", true)
            cancel()
            c = openCalculatorFor(b)
            // The worker answers in order: once a search asked after A's has
            // been answered, A's answer has arrived too.
            let later = false
            doc.calculateEmissivityThen(b, 30, () => later = true)
            tryVerify(() => later, 10000, "a later search answered")
            verify(!c.calculated, "an answer of an earlier opening is dropped")
            verify(!calcPart("useCalculationButton").enabled)
            // A search of this opening answers.
            mouseClick(calcPart("calculateButton"))
            tryVerify(() => c.calculated, 10000)
            verify(c.calculatedEmissivity > 0 && c.calculatedEmissivity <= 1)
            // Beyond the single-precision range: refused, nothing posted.
            c.knownTemp = "1e39"
            c.calculated = false
            c.calculate()
            verify(c.calculated)
            verify(!c.calculationValid)
            mouseClick(calcPart("cancelButton"))
            tryCompare(dialog(), "opened", true)
            cancel()
        }

        // A calculated emissivity reaches the ROI only with inputs that Save
        // would take; otherwise the dialog shows again with edits and value.
        function test_usedEmissivityWithABadName() {
            const doc = openCalibrated("badName").documentModel
            const roi = makeRoi(doc, "rect")
            roi.name = "keep"
            makeRoi(doc, "rect").name = "taken"
            const log = writeLog(roi)
            const d = showFor(roi)
            typeInto(part("roiNameTextField"), "TAKEN")
            mouseClick(part("calculateEmissivityButton"))
            tryCompare(calculator(), "opened", true)
            calculator().calcEmissivityCallback(true, 0.8, 30)
            mouseClick(calcPart("useCalculationButton"))
            tryCompare(d, "opened", true)
            tryVerify(() => messageText() !== "", 3000)
            compare(messageText(), "Another ROI from the same source uses this name. Please choose a different name.")
            closeMessage()
            compare(log.log, [])
            compare(d.roiName, "TAKEN", "the edit is kept")
            compare(d.useEmissivity, true)
            compare(App.numberFromLocaleText(d.emissivity), 0.8)
            // Fixed: Save takes all of it.
            typeInto(part("roiNameTextField"), "fresh")
            save()
            tryCompare(d, "visible", false)
            compare(roi.name, "fresh")
            verify(roi.useEmissivity)
            compare(roi.emissivity, 0.8)

            // An empty name: nothing written, no message.
            log.log = []
            showFor(roi)
            typeInto(part("roiNameTextField"), "")
            mouseClick(part("calculateEmissivityButton"))
            tryCompare(calculator(), "opened", true)
            calculator().calcEmissivityCallback(true, 0.6, 30)
            mouseClick(calcPart("useCalculationButton"))
            tryCompare(d, "opened", true)
            compare(log.log, [])
            compare(messageText(), "")
            compare(d.roiName, "")
            cancel()
        }

        // ---- The user's path through the window ---------------------------------------
        function test_userPathThroughTheWindow() {
            const module = openCalibrated("path")
            const doc = module.documentModel
            const first = makeRoi(doc, "rect")
            first.name = "first"
            first.drawName = true
            const second = makeRoi(doc, "rect")
            second.points = box(30, 20, 60, 44)
            second.name = "second"
            tryVerify(() => first.statsValid, 5000)
            doc.rois.activeRoi = second
            const bar = selectionBar()
            const chosen = () => bar.roiComboBox.currentIndex >= 0 ? backend.globalRoiListModel.at(bar.roiComboBox.currentIndex) : null
            tryVerify(() => chosen() === entryOf(second), 3000)
            // The first ROI picked in the toolbar's chooser, as a user does.
            mouseClick(bar.roiComboBox)
            tryCompare(bar.roiComboBox.popup, "opened", true)
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            let firstIndex = -1
            for (let i = 0; i < backend.globalRoiListModel.size; ++i)
                if (backend.globalRoiListModel.at(i) === entryOf(first))
                    firstIndex = i
            let row = null
            const visit = item => {
                if (row || !item)
                    return
                if (item.objectName === "roiComboBoxItemDelegate" && item.index === firstIndex)
                    row = item
                for (let i = 0; item.children && i < item.children.length; ++i)
                    visit(item.children[i])
            }
            tryVerify(() => { visit(bar.roiComboBox.popup.contentItem); return row !== null }, 3000, "the first ROI's row")
            mouseClick(row)
            tryCompare(doc.rois, "activeRoi", first)
            tryVerify(() => chosen() === entryOf(first), 3000)
            tryCompare(bar.roiComboBox.popup, "visible", false)
            const image = findChild(module.view, "imageryView")
            wait(200)
            const before = grabImage(image)

            // Rename and change the statistic: the label on the picture changes.
            mouseClick(findChild(bar, "editRoiPropertiesButton"))
            const d = dialog()
            tryCompare(d, "opened", true)
            compare(d.roiName, "first")
            typeInto(part("roiNameTextField"), "renamed")
            const combo = part("onImageStatCombo")
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            combo.currentIndex = RoiModel.STAT_MAXIMUM
            combo.activated(RoiModel.STAT_MAXIMUM)
            combo.popup.close()
            mouseClick(part("okButton"))
            tryCompare(d, "visible", false)
            compare(first.name, "renamed")
            compare(first.onImageStat, RoiModel.STAT_MAXIMUM)
            tryVerify(() => {
                const after = grabImage(image)
                for (let y = 0; y < after.height; y += 2)
                    for (let x = 0; x < after.width; x += 2)
                        if (!Qt.colorEqual(after.pixel(x, y), before.pixel(x, y)))
                            return true
                return false
            }, 5000, "the picture changes with the label")

            // Calculate with a known temperature and use it: the override
            // is set and the ROI's mean follows.
            const meanBefore = first.mean
            mouseClick(findChild(bar, "editRoiPropertiesButton"))
            tryCompare(d, "opened", true)
            mouseClick(part("calculateEmissivityButton"))
            const c = calculator()
            tryCompare(c, "opened", true)
            const target = Math.round(meanBefore + 3)
            typeInto(calcPart("knownTempTextField"), String(target))
            mouseClick(calcPart("calculateButton"))
            tryVerify(() => c.calculated, 10000)
            verify(c.calculationValid, "a usable answer for a target above the mean")
            const expected = Math.round(c.calculatedEmissivity * 100) / 100
            mouseClick(calcPart("useCalculationButton"))
            tryCompare(d, "opened", true)
            verify(first.useEmissivity)
            compare(first.emissivity, expected)
            tryVerify(() => Math.abs(first.mean - meanBefore) > 0.5, 5000, "the mean follows the emissivity")
            verify(part("roiNameTextField").activeFocus)

            // The other ROI's name in other case: said, nothing written.
            const log = writeLog(first)
            typeInto(part("roiNameTextField"), "SECOND")
            mouseClick(part("okButton"))
            tryVerify(() => messageText() !== "", 3000)
            closeMessage()
            verify(d.visible)
            compare(log.log, [])
            mouseClick(part("cancelButton"))
            tryCompare(d, "visible", false)
            compare(first.name, "renamed")
        }
    }
}
