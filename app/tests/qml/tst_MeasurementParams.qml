import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The measurement parameters of a document, set from the image view: the
// units popup, the object parameters popup and the spatial calibration
// window, on real documents of factory-calibrated recordings in the real
// application window (the worker's requests logged), and the calibration
// window also over a stand-in document whose field of view, line ROIs and
// worker the test drives.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: unitsComponent
        ImageryViewUnitsTemperaturePopup {}
    }
    Component {
        id: parametersComponent
        ImageryViewObjectParametersPopup {}
    }
    Component {
        id: windowComponent
        SpatialCalibrationWindow {}
    }

    TestCase {
        id: testCase
        name: "MeasurementParams"
        when: windowShown

        property var backend: null
        readonly property string dp: Qt.locale().decimalPoint

        function init() {
            failOnWarning(/(ImageryViewUnitsTemperaturePopup|ImageryViewObjectParametersPopup|SpatialCalibrationWindow)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            ImageViewSupport.logRequests(backend)
        }

        function cleanup() {
            backend = null
            TestSupport.release()
            wait(0)
            MeasureSupport.releaseFakeCalibrations()
        }

        // A factory-calibrated recording opened in the window; its module.
        function openCalibrated(name, frames) {
            const url = MeasureSupport.writeCalibratedRecording(name, frames === undefined ? 3 : frames, 64, 48)
            verify(url !== "", "recording written")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const image = findChild(module.view, "imageryView")
            tryVerify(() => !isNaN(image.actualZoom) && image.actualZoom > 0, 10000, "the picture is shown")
            tryVerify(() => module.documentModel.rois.imageRoi !== null
                            && module.documentModel.rois.imageRoi.statsValid, 10000)
            tryVerify(() => module.allButtonsEnabled, 5000)
            return module
        }

        // The plain requests the workers ran since the last call, once they
        // have run every one posted so far.
        function plainRequests() {
            return Flows.requestsRunSoFar(testCase, ImageViewSupport, backend)
                    .filter(type => type === ImageViewSupport.plainRequest).length
        }

        // The stand-in's requests once its worker has run every one posted
        // so far and the outcomes it handed back have arrived.
        function settledRequests(fake) {
            const requests = fake.requestsSoFar()
            let ran = false
            Promise.resolve().then(() => ran = true)
            tryVerify(() => ran)
            return requests
        }

        function part(popup, name) {
            return findChild(popup.contentItem, name)
        }

        function openPopup(popup) {
            popup.open()
            tryVerify(() => popup.opened, 2000)
        }

        // Picks the row of an open-able combo box as a user does.
        function pick(combo, index) {
            tryVerify(() => combo.visible && combo.width > 0)
            waitForRendering(combo)
            mouseClick(combo)
            tryVerify(() => combo.popup.opened, 2000)
            const list = combo.popup.contentItem
            tryVerify(() => list.itemAtIndex(index) !== null, 2000)
            const row = list.itemAtIndex(index)
            list.positionViewAtIndex(index, ListView.Contain)
            waitForRendering(row)
            mouseClick(row)
            tryVerify(() => !combo.popup.visible, 2000)
        }

        // The field's text replaced as typing replaces it (its binding to the
        // model stays).
        function setText(field, text) {
            field.remove(0, field.length)
            field.insert(0, text)
        }

        // Text typed into a field of that window, as keys of the keyboard.
        function typeInto(window, field, text) {
            mouseClick(field)
            tryVerify(() => field.activeFocus, 2000)
            field.selectAll()
            for (let i = 0; i < text.length; ++i)
                ImageViewSupport.keyClick(window, text.charCodeAt(i))
        }

        // ---- units popup -----------------------------------------------------

        function test_unitsWithoutADocument() {
            const popup = createTemporaryObject(unitsComponent, root)
            openPopup(popup)
            const unit = part(popup, "unitComboBox")
            const scale = part(popup, "tempSelectorComboBox")
            const saturation = part(popup, "saturationColorsSwitch")
            compare(unit.count, 0)
            compare(unit.currentIndex, 0)
            compare(part(popup, "unitComboBoxCalIcon").text, "")
            verify(!scale.enabled)
            compare(scale.displayText, "")
            verify(!saturation.checked)
            unit.activated(0)
            scale.activated(1)
            mouseClick(saturation)
            verify(!saturation.checked, "a switch without a model shows the model's neutral value")
            compare(part(popup, "unitsPopupTitle").text, "Units")
        }

        function test_unitsFollowTheDocument() {
            const module = openCalibrated("units")
            const document = module.documentModel
            const view = module.view
            const popup = findChild(view, "unitsPopup")
            mouseClick(findChild(view, "unitsButton"))
            tryVerify(() => popup.opened, 2000)
            const unit = part(popup, "unitComboBox")
            const scale = part(popup, "tempSelectorComboBox")
            const icon = part(popup, "unitComboBoxCalIcon")
            compare(document.unit, DocumentModel.TEMPERATURE_FACTORY)
            compare(unit.currentText, "Temperature")
            compare(icon.text, "\uf275")
            verify(scale.enabled)
            compare(scale.displayText, "\u00b0C")
            compare(scale.getText("K"), "K")
            compare(scale.getText("R"), "\u00b0R")
            const counts = document.availableUnits.indexOf(DocumentModel.COUNTS)
            verify(counts >= 0, "the recording offers counts")
            plainRequests()

            // The scale through its list, as a user picks it: one request,
            // the picture re-rendered in degrees Fahrenheit.
            const roi = document.rois.imageRoi
            const celsius = roi.mean
            // The spot meter over the picture's middle.
            const image = findChild(view, "imageryView")
            mouseMove(image, image.width / 4, image.height / 4)
            wait(300)
            const quarter = document.cursorValue
            mouseMove(image, image.width / 2, image.height / 2)
            tryVerify(() => document.cursorValue !== quarter, 5000)
            wait(300)
            const spot = document.cursorValue
            verify(spot > 10 && spot < 60, "" + spot)
            plainRequests()
            pick(scale, 1)
            compare(document.tempTypeIndex, 1)
            compare(scale.displayText, "\u00b0F")
            compare(findChild(view, "unitsButtonText").text, "Fahrenheit")
            tryVerify(() => Math.abs(roi.mean - (celsius * 1.8 + 32)) < 0.05, 5000, "mean " + roi.mean)
            compare(plainRequests(), 1)
            // The spot meter and the colour bar's limits in Fahrenheit too.
            mouseMove(image, image.width / 4, image.height / 4)
            tryVerify(() => Math.abs(document.cursorValue - (spot * 1.8 + 32)) > 0.01, 5000)
            mouseMove(image, image.width / 2, image.height / 2)
            tryVerify(() => Math.abs(document.cursorValue - (spot * 1.8 + 32)) < 0.05, 5000,
                      spot + " C, " + document.cursorValue + " F")
            const meter = findChild(view, "spotMeter")
            compare(meter.text, meter.textFor(document.unit, document.cursorValue, document.cursorPos))
            plainRequests()
            const max = Number.fromLocaleString(Qt.locale(), findChild(view, "maxReadOnlyValue").text)
            verify(max > 70, "colour bar maximum " + max)

            // The current scale and the current unit again: nothing posted.
            pick(scale, 1)
            pick(unit, unit.currentIndex)
            compare(plainRequests(), 0)

            // The rows: the model's texts by index, 260 wide.
            mouseClick(unit)
            tryVerify(() => unit.popup.opened, 2000)
            // The list lays its entries out once it shows.
            tryVerify(() => unit.popup.contentItem.itemAtIndex(counts) !== null, 2000)
            const row = unit.popup.contentItem.itemAtIndex(counts)
            compare(row.width, 260)
            compare(findChild(row, "unitDelegateShortText").text, "Counts")
            compare(findChild(row, "unitDelegateDescription").text, "No Calibration")
            compare(findChild(row, "calIconDelegateText").text, "\uf05e")
            unit.popup.close()
            tryVerify(() => !unit.popup.visible, 2000)

            // Counts: the scale box dims and empties, the picture in counts.
            pick(unit, counts)
            compare(document.unit, DocumentModel.COUNTS)
            compare(unit.currentText, "Counts")
            compare(icon.text, "\uf05e")
            verify(!scale.enabled)
            compare(scale.displayText, "")
            compare(findChild(view, "unitsButtonText").text, "Counts")
            tryVerify(() => roi.mean > 200, 5000, "counts " + roi.mean)
            compare(plainRequests(), 1)

            // The saturation switch: one write, the document's flag.
            const saturation = part(popup, "saturationColorsSwitch")
            compare(saturation.checked, document.showSaturationColors)
            const before = document.showSaturationColors
            mouseClick(saturation)
            compare(document.showSaturationColors, !before)
            compare(saturation.checked, !before)
            verify(plainRequests() >= 1)

            // A unit the document does not list: no text, no glyph.
            document.unit = DocumentModel.RED_CHANNEL
            compare(document.unitIndex, -1)
            compare(unit.currentIndex, -1)
            compare(icon.text, "")
            compare(unit.currentText, "")
            popup.close()
        }

        // Factory and user temperatures: two rows of one text, told apart by
        // their glyph and description; the user's one enables the scale.
        function test_unitsWithBothTemperatures() {
            const module = openCalibrated("both")
            const document = module.documentModel
            document.filePlayer.playSpeed = 0
            const popup = findChild(module.view, "unitsPopup")
            MeasureSupport.reportAvailableUnits(document, [DocumentModel.COUNTS, DocumentModel.TEMPERATURE_FACTORY,
                                                           DocumentModel.TEMPERATURE_USER])
            compare(document.unit, DocumentModel.TEMPERATURE_FACTORY)
            openPopup(popup)
            const unit = part(popup, "unitComboBox")
            compare(unit.count, 3)
            compare(unit.currentIndex, 1)
            mouseClick(unit)
            tryVerify(() => unit.popup.opened, 2000)
            const list = unit.popup.contentItem
            tryVerify(() => list.itemAtIndex(1) !== null && list.itemAtIndex(2) !== null, 2000)
            const rows = [list.itemAtIndex(1), list.itemAtIndex(2)]
            for (const row of rows)
                compare(findChild(row, "unitDelegateShortText").text, "Temperature")
            compare(findChild(rows[0], "unitDelegateDescription").text, "Factory Calibration")
            compare(findChild(rows[1], "unitDelegateDescription").text, "User Calibration")
            compare(findChild(rows[0], "calIconDelegateText").text, "\uf275")
            compare(findChild(rows[1], "calIconDelegateText").text, "\uf007")
            list.positionViewAtIndex(2, ListView.Contain)
            waitForRendering(rows[1])
            mouseClick(rows[1])
            tryVerify(() => !unit.popup.visible, 2000)
            compare(document.unitIndex, 2)
            compare(document.unit, DocumentModel.TEMPERATURE_USER)
            compare(part(popup, "unitComboBoxCalIcon").text, "\uf007")
            verify(part(popup, "tempSelectorComboBox").enabled)
            popup.close()
        }

        // ---- object parameters popup -----------------------------------------

        function test_objectParametersWithoutADocument() {
            const popup = createTemporaryObject(parametersComponent, root, { backend: backend, documentModel: null })
            openPopup(popup)
            for (const name of ["emissivityField", "reflectedTempField", "distanceField", "atmosphereTempField",
                                "relativeHumidityField", "transmissionField", "externalOpticsTempField",
                                "externalOpticsTransmissionField"]) {
                const field = part(popup, name)
                verify(!field.enabled, name)
                compare(field.text, "", name)
            }
            const override = part(popup, "overrideSwitch")
            verify(override.enabled)
            mouseClick(override)
            verify(!override.checked, "the switch shows the model, not the click")
            compare(part(popup, "reflectedTempLabel").text, "Reflected Temperature ():")
        }

        function enabledRows() {
            const all = 0xff
            return [
                { tag: "override off", override: false, mask: all, fov: false,
                  enabled: [false, false, false, false, false, false, false, false], auto: false, tip: false },
                { tag: "override on", override: true, mask: all, fov: false,
                  enabled: [true, true, true, true, true, false, true, true], auto: true, tip: false },
                { tag: "own transmission", override: true, mask: all, fov: false, transmission: 0.8,
                  enabled: [true, true, true, true, true, true, true, true], auto: true, tip: false },
                { tag: "emissivity and humidity fixed", override: true, mask: all & ~0x01 & ~0x80, fov: false,
                  enabled: [false, true, true, true, false, false, true, true], auto: true, tip: false },
                { tag: "distance for the calibration only", override: true, mask: all & ~0x02, fov: true,
                  enabled: [true, true, true, true, true, false, true, true], auto: true, tip: true },
                { tag: "distance fixed, no field of view", override: true, mask: all & ~0x02, fov: false,
                  enabled: [true, true, false, true, true, false, true, true], auto: true, tip: false },
                { tag: "no automatic transmission", override: true, mask: all | 0x100, fov: false, transmission: 0.5,
                  enabled: [true, true, true, true, true, true, true, true], auto: false, tip: false },
            ]
        }

        function test_objectParametersEnabledRows_data() {
            return enabledRows()
        }

        function test_objectParametersEnabledRows(data) {
            const module = openCalibrated("enabled")
            const document = module.documentModel
            const popup = findChild(module.view, "objectParametersPopup")
            // No frame rendered from now on reports the recording's own flags.
            document.filePlayer.playSpeed = 0
            wait(300)
            MeasureSupport.reportObjectParameters(document, data.override,
                                                  { editableMask: data.mask,
                                                    atmosphericTransmission: data.transmission || 0 })
            ImageViewSupport.reportFieldOfView(document, data.fov)
            openPopup(popup)
            const names = ["emissivityField", "reflectedTempField", "distanceField", "atmosphereTempField",
                           "relativeHumidityField", "transmissionField", "externalOpticsTempField",
                           "externalOpticsTransmissionField"]
            for (let i = 0; i < names.length; ++i)
                compare(part(popup, names[i]).enabled, data.enabled[i], data.tag + ": " + names[i])
            compare(part(popup, "transmissionSwitch").enabled, data.auto, data.tag + ": transmission switch")
            compare(part(popup, "emissivityLabel").enabled, data.enabled[0])
            const distance = part(popup, "distanceField")
            compare(distance.onlyForSpatialCalibration, data.tip, data.tag)
            if (data.tip) {
                mouseMove(distance, 10, 10)
                tryVerify(() => distance.ToolTip.visible, 2000)
                compare(distance.ToolTip.text, "Applies to spatial calibration only")
                compare(distance.ToolTip.delay, 500)
            }
            popup.close()
        }

        function displayRows() {
            return [
                { tag: "Celsius", scale: 0, units: "\u00b0C", temp: "20" + dp + "00" },
                { tag: "Fahrenheit", scale: 1, units: "\u00b0F", temp: "68" + dp + "00" },
                { tag: "Kelvin", scale: 2, units: "K", temp: "293" + dp + "15" },
                { tag: "Rankine", scale: 3, units: "\u00b0R", temp: "527" + dp + "67" },
            ]
        }

        // What each row shows per scale in the user's locale, and what a
        // typed text writes.
        function test_objectParametersTexts() {
            const module = openCalibrated("texts")
            const document = module.documentModel
            const params = document.objectParameters
            document.filePlayer.playSpeed = 0
            wait(300)
            MeasureSupport.reportObjectParameters(document, false, { emissivity: 0.9512, distance: 2.0,
                                                                     relativeHumidity: 0.3, transmissionUsed: 0.95,
                                                                     extOpticsTransmission: 1.0 })
            const popup = findChild(module.view, "objectParametersPopup")
            openPopup(popup)
            for (const row of displayRows()) {
                document.tempTypeIndex = row.scale
                compare(part(popup, "reflectedTempLabel").text, "Reflected Temperature (" + row.units + "):", row.tag)
                compare(part(popup, "externalOpticsTempLabel").text, "External Optics Temperature (" + row.units + ")")
                for (const name of ["reflectedTempField", "atmosphereTempField", "externalOpticsTempField"])
                    compare(part(popup, name).text, row.temp, row.tag + " " + name)
            }
            compare(part(popup, "emissivityField").text, "0" + dp + "9512")
            compare(part(popup, "distanceField").text, "2" + dp + "00000")
            compare(part(popup, "relativeHumidityField").text, "30" + dp + "0")
            compare(part(popup, "transmissionField").text, "0" + dp + "950")
            compare(part(popup, "externalOpticsTransmissionField").text, "1" + dp + "000")

            // Typed texts, in the document's scale and as percentages.
            document.tempTypeIndex = 0
            params.override = true
            const typed = [
                ["emissivityField", "0" + dp + "5", () => params.emissivity, 0.5],
                ["reflectedTempField", "25", () => params.reflectedTemp, 298.15],
                ["relativeHumidityField", "45" + dp + "5", () => params.relativeHumidity, 0.455],
                ["distanceField", "3" + dp + "25", () => params.distance, 3.25],
                ["externalOpticsTransmissionField", "0" + dp + "8", () => params.externalOpticsTransmission, 0.8],
            ]
            for (const entry of typed) {
                const field = part(popup, entry[0])
                field.forceActiveFocus()
                setText(field, entry[1])
                verify(field.acceptableInput, entry[0])
                field.editingFinished()
                fuzzyCompare(entry[2](), entry[3], 1e-4, entry[0])
            }
            // The written value shown in its own form; an equal value keeps
            // the typed text.
            const emissivity = part(popup, "emissivityField")
            compare(emissivity.text, "0" + dp + "50")
            setText(emissivity, "0" + dp + "500")
            emissivity.editingFinished()
            compare(emissivity.text, "0" + dp + "500")
            // Out of range: not accepted, nothing written.
            setText(emissivity, "1" + dp + "5")
            verify(!emissivity.acceptableInput)
            emissivity.editingFinished()
            compare(params.emissivity, 0.5)
            // A transmission of 0 asks for the automatic one.
            const transmission = part(popup, "transmissionSwitch")
            params.autoAtmosphericTransmissionEnabled = false
            verify(transmission.checked)
            const field = part(popup, "transmissionField")
            setText(field, "0")
            field.editingFinished()
            verify(params.autoAtmosphericTransmissionEnabled)
            verify(!transmission.checked)
            verify(!field.enabled)

            // A recording's value that is no input: shown, not accepted, not
            // rewritten.
            params.override = false
            MeasureSupport.reportObjectParameters(document, true, { emissivity: NaN })
            verify(emissivity.text !== "")
            verify(!emissivity.acceptableInput)
            emissivity.editingFinished()
            verify(isNaN(params.emissivity))
            popup.close()
        }

        // The user's path: the button, the override, emissivity 0.5 and Tab;
        // the image ROI's mean follows. Tabbing on through fields whose text
        // is still the shown one posts nothing.
        function test_objectParametersInTheWindow() {
            const module = openCalibrated("override")
            const document = module.documentModel
            const view = module.view
            const popup = findChild(view, "objectParametersPopup")
            const button = Flows.barButton(testCase, view, "ObjectParametersButton")
            verify(button.visible)
            mouseClick(button)
            tryVerify(() => popup.opened, 2000)
            const roi = document.rois.imageRoi
            const before = roi.mean
            plainRequests()
            mouseClick(part(popup, "overrideSwitch"))
            verify(document.objectParameters.override)
            compare(plainRequests(), 1)
            const emissivity = part(popup, "emissivityField")
            mouseClick(emissivity)
            tryVerify(() => emissivity.activeFocus, 2000)
            emissivity.selectAll()
            keyClick(Qt.Key_0)
            keyClick(dp === "," ? Qt.Key_Comma : Qt.Key_Period)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_Tab)
            compare(document.objectParameters.emissivity, 0.5)
            tryVerify(() => Math.abs(roi.mean - before) > 0.5, 5000, "mean " + before + " -> " + roi.mean)
            compare(plainRequests(), 1)
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Tab)
            compare(plainRequests(), 0, "fields left as shown write nothing")
            popup.close()
        }

        // ---- spatial calibration window over a stand-in document -----------

        function fakeWindow(fake) {
            const window = createTemporaryObject(windowComponent, root,
                                                 { imageryViewModuleModel: null, spatialCalModel: fake.model })
            fake.model.windowVisible = true
            // As the image view binds and closes it.
            window.visible = Qt.binding(() => fake.model.windowVisible)
            window.closing.connect(() => fake.model.windowVisible = false)
            tryVerify(() => window.visible)
            window.requestActivate()
            tryVerify(() => window.active, 2000)
            return window
        }

        function inside(window, name) {
            return findChild(window.contentItem, name)
        }

        // Method x field texts: the rule, Apply and Save, the status row.
        function ruleRows() {
            return [
                { tag: "off", method: 0, valid: true },
                { tag: "fov", method: 1, field: "fpaWidthInPixelsTextField", text: "640", valid: true },
                { tag: "fov, width 0", method: 1, field: "fpaWidthInPixelsTextField", text: "0", valid: false },
                { tag: "fov 360", method: 1, field: "horizontalFovTextField", text: "360", valid: true },
                { tag: "fov 0.05", method: 1, field: "horizontalFovTextField", text: "0" + dp + "05", valid: false },
                { tag: "focal length 10000", method: 2, field: "focalLengthInMillimetersTextField", text: "10000",
                  valid: true },
                { tag: "focal length 10001", method: 2, field: "focalLengthInMillimetersTextField", text: "10001",
                  valid: false },
                { tag: "focal length 0.5", method: 2, field: "focalLengthInMillimetersTextField", text: "0" + dp + "5",
                  valid: false },
                { tag: "pitch 0", method: 2, field: "pixelPitchInMicronsTextField", text: "0", valid: false },
                { tag: "manual", method: 3, field: "manualIhFovTextField", text: "12", valid: true },
                { tag: "manual empty", method: 3, field: "manualIvFovTextField", text: "", valid: false },
                // Acceptable but no result: the model would refuse it.
                { tag: "manual 0", method: 3, field: "manualIhFovTextField", text: "0", commit: true, valid: false },
                { tag: "measure without a line", method: 4, valid: false },
                { tag: "measure", method: 4, line: true, valid: true },
                { tag: "measure, distance 0", method: 4, line: true, field: "measuredDistanceTextField", text: "0",
                  valid: false },
                // The camera's own flag is read through the module's document,
                // which a stand-in has not: never valid here (see the camera
                // test in the window); the results follow the model.
                { tag: "camera without values", method: 5, valid: false, result: "N/A" },
                { tag: "camera", method: 5, camera: [300, 200], valid: false, result: "300" + dp + "0000" },
                { tag: "camera, not a number", method: 5, camera: [NaN, 200], valid: false, result: "N/A" },
                { tag: "camera, negative", method: 5, camera: [300, -1], valid: false, result: "N/A" },
                { tag: "camera, huge", method: 5, camera: [1e300, 200], valid: false, result: "N/A" },
            ]
        }

        function test_theRule_data() {
            return ruleRows()
        }

        function test_theRule(data) {
            const fake = MeasureSupport.newFakeCalibration()
            if (data.line)
                fake.addLineRoi("Ln1", 30, 40)
            if (data.camera)
                fake.reportFov({ valid: true, ihFov: 10, ivFov: 10, autoFovValid: true, useAutoFov: false,
                                 autoIhFov: data.camera[0], autoIvFov: data.camera[1] })
            const window = fakeWindow(fake)
            fake.model.selectedMethodIndex = data.method
            if (data.field) {
                const field = inside(window, data.field)
                verify(field.visible, data.field + " shown for its method")
                setText(field, data.text)
                if (data.commit)
                    field.editingFinished()
            }
            compare(window.choicesValidToApplyOrSave(), data.valid, data.tag)
            compare(inside(window, "applyButton").enabled, data.valid)
            compare(inside(window, "saveButton").enabled, data.valid)
            compare(inside(window, "statusRow").visible, data.valid)
            verify(inside(window, "cancelButton").enabled)
            compare(inside(window, "lensReminderRow").visible, data.method !== 0)
            // Exactly the chosen method's section.
            const sections = ["fovSection", "focalLengthSection", "manualSection", "measureSection", "cameraSection"]
            for (let i = 0; i < sections.length; ++i)
                compare(inside(window, sections[i]).visible, data.method === i + 1, sections[i])
            if (data.result !== undefined)
                compare(inside(window, "resultIhFovText").text, data.result)
            fake.model.windowVisible = false
        }

        function test_theWindowWithoutModels() {
            const window = createTemporaryObject(windowComponent, root,
                                                 { imageryViewModuleModel: null, spatialCalModel: null })
            window.visible = true
            tryVerify(() => window.visible)
            const method = inside(window, "methodComboBox")
            compare(method.count, 0)
            compare(method.currentIndex, -1)
            verify(inside(window, "lensReminderRow").visible)
            compare(inside(window, "resultIhFovText").text, "N/A")
            compare(inside(window, "statusIconLabel").text, "\uf00d")
            compare(inside(window, "statusText").text, "Spatial calibration is not set.")
            compare(inside(window, "sourceNameText").text, "")
            verify(inside(window, "saveButton").enabled)
            // Every handler does nothing without a model.
            mouseClick(inside(window, "applyButton"))
            mouseClick(inside(window, "saveButton"))
            mouseClick(inside(window, "cancelButton"))
            method.activated(3)
            verify(window.visible)
            window.visible = false
        }

        // The entered values, written when editing finishes; where each
        // field marks the change; the sensor width with group separators.
        function test_enteredValues() {
            const fake = MeasureSupport.newFakeCalibration()
            const model = fake.model
            const window = fakeWindow(fake)
            model.selectedMethodIndex = 1
            const width = inside(window, "fpaWidthInPixelsTextField")
            compare(width.text, "1")
            setText(width, "2" + Qt.locale().groupSeparator + "000")
            verify(width.acceptableInput)
            width.editingFinished()
            compare(model.fpaWidthInPixels, 2000)
            verify(model.userMadeChanges)
            setText(width, "2000000000")
            width.editingFinished()
            compare(model.fpaWidthInPixels, 2000000000)
            compare(width.text, "2000000000")
            const fov = inside(window, "horizontalFovTextField")
            compare(fov.text, "75" + dp + "0000")
            setText(fov, "30")
            fov.editingFinished()
            compare(model.horizontalFov, 30)
            compare(fov.text, "30" + dp + "0000")
            inside(window, "horizontalFovUnitComboBox").activated(1)
            compare(model.selectedHorizontalFovUnitIndex, 1)
            compare(fov.text, "30" + dp + "0000", "a unit does not convert the number")

            // Pitch: the keystroke marks the change, the finish writes.
            model.cancel()
            verify(!model.userMadeChanges)
            // The opening's record (no field of view) comes back and turns
            // the calibration off first.
            tryVerify(() => fake.requests().length === 1, 2000)
            compare(settledRequests(fake).length, 1)
            compare(model.selectedMethodIndex, 0)
            model.selectedMethodIndex = 2
            const pitch = inside(window, "pixelPitchInMicronsTextField")
            typeInto(window, pitch, "17")
            verify(model.userMadeChanges)
            compare(model.pixelPitchInMicrons, 1)
            pitch.editingFinished()
            compare(model.pixelPitchInMicrons, 17)
            fuzzyCompare(model.resultingIhFov, 17 / 28 * 1000, 1e-9)
            compare(inside(window, "resultIhFovText").text, LocaleUtil.safeConvertFloatToLocaleString(17 / 28 * 1000, 4))
            compare(inside(window, "statusIconLabel").text, "\uf071")
            compare(inside(window, "statusText").text, "Changes have not been saved.")
            verify(Qt.colorEqual(inside(window, "statusIconLabel").color, "yellow"))
            model.windowVisible = false
        }

        // A refused commit stores nothing and keeps the window open; Apply
        // then Cancel posts the applied record, then the opening one; a
        // close by the window's frame cancels nothing.
        function test_applySaveCancelAndClose() {
            const fake = MeasureSupport.newFakeCalibration()
            const model = fake.model
            fake.reportFov({ valid: true, ihFov: 500, ivFov: 400 })
            const window = fakeWindow(fake)
            compare(model.selectedMethodIndex, 3)
            const ih = inside(window, "manualIhFovTextField")
            setText(ih, "0")
            ih.editingFinished()
            verify(!model.resultsAreSet)
            verify(!inside(window, "saveButton").enabled)
            window.save()
            verify(window.visible, "a refused commit leaves the window open")
            compare(settledRequests(fake).length, 0)

            setText(ih, "650")
            ih.editingFinished()
            mouseClick(inside(window, "applyButton"))
            tryVerify(() => fake.requests().length === 1, 2000)
            verify(window.visible)
            // The status line the Apply shows moves the buttons: the click
            // goes where Cancel is drawn.
            waitForRendering(window.contentItem, 2000)
            mouseClick(inside(window, "cancelButton"))
            tryVerify(() => !window.visible, 2000)
            tryVerify(() => fake.requests().length === 2, 2000)
            const requests = fake.requests()
            compare(requests[0].ihFov, 650)
            verify(!requests[0].save)
            verify(!requests[1].save, "Cancel, not Save: " + JSON.stringify(requests[1]))
            compare(requests[1].ihFov, 500, "Cancel goes back past the Apply")
            compare(requests[1].ivFov, 400)
            compare(model.manualIhFov, 500)

            model.windowVisible = true
            tryVerify(() => window.visible)
            model.userMadeChanges = true
            window.close()
            tryVerify(() => !model.windowVisible, 2000)
            compare(settledRequests(fake).length, 2, "a close by the frame cancels nothing")
            verify(model.userMadeChanges)
        }

        // Measuring from a line: the empty-list warning, the first line
        // drawn, and the followed line removed.
        function test_measureFromALine() {
            const fake = MeasureSupport.newFakeCalibration()
            const model = fake.model
            fake.reportFov({ valid: true, ihFov: 500, ivFov: 400 })
            const window = fakeWindow(fake)
            inside(window, "methodComboBox").activated(4)
            compare(model.selectedMethodIndex, 4)
            verify(model.userMadeChanges)
            verify(model.userUpdatedMethodViaWindow)
            verify(inside(window, "noLineRoisWarning").visible)
            verify(!inside(window, "lineRoiComboBox").enabled)
            verify(Qt.colorEqual(inside(window, "lineRoiLabel").color, "gray"))
            verify(!window.choicesValidToApplyOrSave())
            // A name from a file is shown as it is.
            fake.addLineRoi("<b>Ln1</b>", 30, 40)
            const line = inside(window, "lineRoiComboBox")
            tryCompare(line, "currentIndex", 0)
            compare(line.currentText, "<b>Ln1</b>")
            verify(!inside(window, "noLineRoisWarning").visible)
            verify(window.choicesValidToApplyOrSave())
            fuzzyCompare(model.resultingIhFov, 1 / 1 / 1 / 50 * 1e6, 1e-6)
            inside(window, "distanceUnitComboBox").activated(2)
            compare(model.selectedDistanceUnitIndex, 2)
            fake.removeRoi("<b>Ln1</b>")
            tryCompare(model, "selectedMethodIndex", 3)
            verify(inside(window, "manualSection").visible)
            verify(!inside(window, "measureSection").visible)
            compare(model.manualIhFov, 500)
            compare(inside(window, "manualIhFovTextField").text, "500" + dp + "0000")
            model.windowVisible = false
        }

        // Stored values that are no usable input show as they are, stay
        // unaccepted and are not rewritten.
        function test_storedValuesThatAreNoInput() {
            const fake = MeasureSupport.newFakeCalibration()
            const model = fake.model
            const window = fakeWindow(fake)
            model.selectedMethodIndex = 3
            model.manualIhFov = NaN
            model.manualIvFov = 1e300
            const ih = inside(window, "manualIhFovTextField")
            const iv = inside(window, "manualIvFovTextField")
            verify(ih.text !== "")
            verify(!ih.acceptableInput)
            verify(!iv.acceptableInput)
            compare(inside(window, "resultIhFovText").text, "N/A")
            verify(!window.choicesValidToApplyOrSave())
            verify(isNaN(model.manualIhFov))
            compare(model.manualIvFov, 1e300)
            // A manual unit outside its list: no unit shown, no result.
            model.manualIhFov = 2
            model.manualIvFov = 2
            model.selectedManualFovUnitIndex = 5
            compare(inside(window, "manualFovUnitComboBox").currentText, "")
            compare(inside(window, "resultIhFovText").text, "N/A")
            model.windowVisible = false
            compare(settledRequests(fake).length, 0)
        }

        function test_readFromTheCamera() {
            const fake = MeasureSupport.newFakeCalibration()
            fake.reportFov({ valid: true, ihFov: 10, ivFov: 10, autoFovValid: false })
            const window = fakeWindow(fake)
            fake.model.selectedMethodIndex = 5
            // No field-of-view model reachable: neither message.
            verify(!inside(window, "cameraSetMessage").visible)
            verify(!inside(window, "noCameraCalibrationMessage").visible)
            compare(inside(window, "cameraIhFovText").text, "")
            fake.model.windowVisible = false
        }

        // ---- the calibration in the real window ------------------------------

        // The camera's own pair from the recording: shown unconverted as
        // microradians, applied when usable, never when it is no field of
        // view.
        function test_readFromTheCameraInTheWindow() {
            const module = openCalibrated("camera")
            const document = module.documentModel
            const model = module.spatialCalibrationModel
            MeasureSupport.reportCameraFov(document, 0.5, 1e-7)
            // Asking the model for the window makes it.
            model.windowVisible = true
            const calWindow = findChild(module.view, "spatialCalibrationWindow")
            tryVerify(() => calWindow.visible)
            calWindow.requestActivate()
            tryVerify(() => calWindow.active, 2000)
            pick(inside(calWindow, "methodComboBox"), 5)
            compare(model.selectedMethodIndex, 5)
            verify(inside(calWindow, "cameraSetMessage").visible)
            verify(!inside(calWindow, "noCameraCalibrationMessage").visible)
            compare(inside(calWindow, "cameraIhFovText").text, "0.5")
            compare(inside(calWindow, "cameraIvFovText").text, "1e-7")
            compare(inside(calWindow, "resultIhFovText").text, "0" + dp + "5000")
            verify(calWindow.choicesValidToApplyOrSave())
            verify(inside(calWindow, "applyButton").enabled)

            // A new report of the document's field of view shows it as a
            // manual entry; the camera method picked again.
            MeasureSupport.reportCameraFov(document, NaN, 300)
            compare(model.selectedMethodIndex, 3)
            pick(inside(calWindow, "methodComboBox"), 5)
            compare(inside(calWindow, "cameraIhFovText").text, "NaN")
            compare(inside(calWindow, "resultIhFovText").text, "N/A")
            verify(!inside(calWindow, "saveButton").enabled)
            verify(!model.commitToDocModel(true), "no caller can commit it")

            ImageViewSupport.reportFieldOfView(document, true)
            pick(inside(calWindow, "methodComboBox"), 5)
            verify(!inside(calWindow, "cameraSetMessage").visible)
            verify(inside(calWindow, "noCameraCalibrationMessage").visible)
            verify(!calWindow.choicesValidToApplyOrSave())
            model.windowVisible = false
        }

        function test_calibrationInTheWindow() {
            const module = openCalibrated("calibration")
            const document = module.documentModel
            const view = module.view
            const roi = document.rois.imageRoi
            const model = module.spatialCalibrationModel
            verify(!document.fovModel.valid)
            const button = Flows.barButton(testCase, view, "SpatialCalibrationButton")
            verify(button.visible)
            mouseClick(button)
            const calWindow = findChild(view, "spatialCalibrationWindow")
            tryVerify(() => calWindow.visible, 2000)
            const source = inside(calWindow, "sourceNameText")
            compare(source.text, module.defaultName)
            // A name from a file: plain text, two lines at most.
            module.defaultName = "<b>" + "a_very_long_recording_name ".repeat(12) + "</b>"
            compare(source.textFormat, Text.PlainText)
            verify(source.lineCount <= 2, "lines " + source.lineCount)
            verify(source.height <= 2 * 13 + 7)
            compare(inside(calWindow, "statusIconLabel").text, "\uf00d")
            verify(Qt.colorEqual(inside(calWindow, "statusIconLabel").color, ZyloColors.zyloSecondaryCoolGray))
            calWindow.requestActivate()
            tryVerify(() => calWindow.active, 2000)
            pick(inside(calWindow, "methodComboBox"), 3)
            compare(model.selectedMethodIndex, 3)
            const units = inside(calWindow, "manualFovUnitComboBox")
            pick(units, 1)
            typeInto(calWindow, inside(calWindow, "manualIhFovTextField"), "450")
            typeInto(calWindow, inside(calWindow, "manualIvFovTextField"), "380")
            // The press on Save finishes the typing first.
            mouseClick(inside(calWindow, "saveButton"))
            tryVerify(() => !calWindow.visible, 2000)
            verify(backend.workspaceDirty)
            tryVerify(() => document.fovModel.valid, 5000)
            fuzzyCompare(document.fovModel.ihFov, 450, 1e-9)
            fuzzyCompare(document.fovModel.ivFov, 380, 1e-9)
            tryVerify(() => roi.statsValid && roi.area > 0, 5000, "the ROI's area")
            // Shown again: the calibration is set.
            mouseClick(button)
            tryVerify(() => calWindow.visible, 2000)
            compare(inside(calWindow, "statusIconLabel").text, "\uf058")
            verify(Qt.colorEqual(inside(calWindow, "statusIconLabel").color, ZyloColors.corvixAccentGreen))
            compare(inside(calWindow, "statusText").text, "Spatial calibration is set.")
            mouseClick(inside(calWindow, "cancelButton"))
            tryVerify(() => !calWindow.visible, 2000)
        }
    }
}
