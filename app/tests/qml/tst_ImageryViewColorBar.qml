import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The colour bar's limit editors and the spot meter's text in the window of
// a real root object, in the locale of the run (also run with a decimal
// comma): an edit pauses playback or a stand-in camera and gives it back,
// typed limits are checked against the other limit and parsed in the
// locale, the user is told of a switch to manual, the scale's labels take
// the settings' number form.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: sizedArea
        width: 800
        height: 600
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "ImageryViewColorBar"
        when: windowShown

        property var backend: null
        readonly property string dp: Qt.locale().decimalPoint

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            for (let i = sizedArea.children.length - 1; i >= 0; --i)
                sizedArea.children[i].destroy()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function openRecording(name, frames) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, frames, 64, 48)
        }

        function spy(target, signalName) {
            return spyComponent.createObject(testCase, { target: target, signalName: signalName })
        }

        // Manual limits 20 and 30, so that the worker's limits stay out.
        function manualLimits(document, low, high) {
            const levels = document.imageEnhancement
            levels.levelAndSpanIndex = ImageEnhancementModel.LS_MANUAL
            levels.levelAndSpanMin = low
            levels.levelAndSpanMax = high
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }

        // ---- edits and playback ---------------------------------------------
        function editRows() {
            return [
                { tag: "speed 10, set", speed: 10, finish: "set" },
                { tag: "speed -10, cancel", speed: -10, finish: "cancel" },
                { tag: "paused, Enter", speed: 0, finish: "enter" },
                { tag: "speed 1, cancel", speed: 1, finish: "cancel" },
            ]
        }

        function test_anEditPausesPlaybackAndGivesItBack() {
            const module = openRecording("edits", 30)
            const view = module.view
            const player = module.documentModel.filePlayer
            player.loopPlayback = true
            const bar = findChild(view, "colorBar")
            const field = findChild(bar, "maxLevelAndSpanTextField")
            tryVerify(() => module.allButtonsEnabled)
            for (const data of editRows()) {
                player.playSpeed = data.speed
                mouseClick(findChild(bar, "maxEditButton"))
                compare(player.playSpeed, 0, data.tag)
                verify(bar.maxEditInProgress && bar.maxOrMinEditInProgress, data.tag)
                verify(!module.allButtonsEnabled, data.tag)
                verify(!findChild(view, "primaryButtonBarRectangle").enabled, data.tag)
                verify(!findChild(view, "imageryView").enabled, data.tag)
                verify(bar.enabled, "the colour bar stays usable")
                verify(field.visible && field.activeFocus, data.tag)
                verify(!findChild(bar, "maxEditButton").visible, data.tag)
                verify(findChild(bar, "setMaxButtonsRowLayout").visible, data.tag)
                verify(!findChild(bar, "minEditButton").enabled, "one edit at a time")
                if (data.finish === "set")
                    mouseClick(findChild(bar, "setMaxButton"))
                else if (data.finish === "cancel")
                    mouseClick(findChild(bar, "cancelMaxButton"))
                else
                    keyClick(Qt.Key_Return)
                compare(player.playSpeed, data.speed, data.tag)
                verify(!bar.maxEditInProgress && !bar.maxOrMinEditInProgress, data.tag)
                verify(module.allButtonsEnabled, data.tag)
            }
            // A second start while one is open keeps the speed before the first.
            player.playSpeed = 10
            bar.startEdit(field, true)
            bar.startEdit(findChild(bar, "minLevelAndSpanTextField"), false)
            compare(bar.oldPlaySpeed, 10)
            bar.editMinDone(false)
            bar.editMaxDone(false)
            compare(player.playSpeed, 10)
            player.playSpeed = 0
        }

        function liveRows() {
            return [ { tag: "running", paused: false, starts: 1 }, { tag: "paused", paused: true, starts: 0 } ]
        }

        function test_anEditPausesACameraUnlessItWasPaused() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            const source = module.documentModel.realtime
            const view = Flows.sizedView(testCase, TestSupport, sizedArea, backend, module, 900, 700)
            const bar = findChild(view, "colorBar")
            for (const data of liveRows()) {
                source.isPaused = data.paused
                const stops = source.stops
                const starts = source.starts
                mouseClick(findChild(bar, "maxEditButton"))
                verify(bar.maxEditInProgress, data.tag)
                compare(source.stops, stops + 1, data.tag)
                compare(bar.oldPlaySpeed, data.paused ? 0 : 1, data.tag)
                mouseClick(findChild(bar, "cancelMaxButton"))
                compare(source.starts, starts + data.starts, data.tag)
                verify(!bar.maxEditInProgress, data.tag)
            }
        }

        // ---- typed limits -------------------------------------------------------
        function upperBoundRows() {
            return [
                { tag: "the lower limit", text: "20", ok: true },
                { tag: "below it", text: "19" + dp + "9", ok: false },
                { tag: "the top", text: "1e9", ok: true },
                { tag: "past the top", text: "1" + dp + "5e9", ok: false },
                { tag: "empty", text: "", ok: false },
                { tag: "a decimal", text: "23" + dp + "5", ok: true },
            ]
        }

        function test_upperLimitBounds() {
            const module = openRecording("bounds", 2)
            const view = module.view
            manualLimits(module.documentModel, 20, 30)
            const bar = findChild(view, "colorBar")
            const field = findChild(bar, "maxLevelAndSpanTextField")
            mouseClick(findChild(bar, "maxEditButton"))
            for (const data of upperBoundRows()) {
                field.text = data.text
                compare(field.acceptableInput, data.ok, data.tag)
                compare(findChild(bar, "setMaxButton").enabled, data.ok, data.tag)
                const border = findChild(field, "limitFieldBackground").border.color
                verify(Qt.colorEqual(border, data.ok ? "#FFFFFF" : "red"), data.tag + ": " + border)
            }
            // Enter with input out of range does nothing.
            field.text = "19"
            keyClick(Qt.Key_Return)
            verify(bar.maxEditInProgress)
            // While the lower limit is 0 or more, no minus at the start.
            field.text = ""
            keyClick(Qt.Key_Minus)
            compare(field.text, "")
            mouseClick(findChild(bar, "cancelMaxButton"))
            compare(module.documentModel.imageEnhancement.levelAndSpanMax, 30)
            // The lower field: up to the upper limit, no plus while it is negative.
            manualLimits(module.documentModel, -10, -5)
            const low = findChild(bar, "minLevelAndSpanTextField")
            mouseClick(findChild(bar, "minEditButton"))
            low.text = "-5"
            verify(low.acceptableInput)
            low.text = "-4"
            verify(!low.acceptableInput)
            low.text = ""
            keyClick(Qt.Key_Plus)
            compare(low.text, "")
            low.text = "-1e9"
            verify(low.acceptableInput)
            mouseClick(findChild(bar, "cancelMinButton"))
        }

        // A typed upper limit in the real window: the mode turns manual, the
        // limit is the number in the locale, the user is told once, and the
        // picture is drawn anew.
        function test_typedUpperLimitRescalesThePicture() {
            const module = openRecording("typed", 2)
            const view = module.view
            const document = module.documentModel
            const levels = document.imageEnhancement
            const bar = findChild(view, "colorBar")
            const image = findChild(view, "imageryView")
            const messages = spy(bar, "setMessageToShow")
            tryVerify(() => levels.levelAndSpanMax > levels.levelAndSpanMin, 5000)
            compare(levels.levelAndSpanIndex, ImageEnhancementModel.LS_FROM_IMAGE)
            const before = grabImage(image)
            const low = levels.levelAndSpanMin
            const high = levels.levelAndSpanMax
            // A limit a quarter of the way up, with a decimal fraction.
            const wanted = Math.round((low + (high - low) / 4) * 10) / 10 + 0.5
            const text = Number(wanted).toLocaleString(Qt.locale(), "f", 1)
            mouseClick(findChild(bar, "maxEditButton"))
            const field = findChild(bar, "maxLevelAndSpanTextField")
            field.selectAll()
            typeText(text)
            compare(field.text, text)
            keyClick(Qt.Key_Return)
            compare(levels.levelAndSpanIndex, ImageEnhancementModel.LS_MANUAL)
            compare(levels.levelAndSpanMax, wanted)
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Level & Span switched to Manual")
            compare(messages.signalArguments[0][1], 3000)
            tryCompare(module, "displayMessage", "Level & Span switched to Manual")
            tryVerify(() => {
                const after = grabImage(image)
                return after.pixel(image.width / 2, image.height / 2) !== before.pixel(image.width / 2, image.height / 2)
                       || !after.equals(before)
            }, 5000, "the picture is drawn with the new limit")
            // Already manual: no message; cancelling: nothing changes.
            mouseClick(findChild(bar, "maxEditButton"))
            field.selectAll()
            typeText(Number(wanted + 1).toLocaleString(Qt.locale(), "f", 1))
            mouseClick(findChild(bar, "setMaxButton"))
            compare(levels.levelAndSpanMax, wanted + 1)
            compare(messages.count, 1)
            mouseClick(findChild(bar, "maxEditButton"))
            field.selectAll()
            typeText("5")
            mouseClick(findChild(bar, "cancelMaxButton"))
            compare(levels.levelAndSpanMax, wanted + 1)
            compare(messages.count, 1)
            // A new limit arriving while the user types (a new picture) leaves
            // the typing alone; the field shows the limit again afterwards.
            mouseClick(findChild(bar, "maxEditButton"))
            field.selectAll()
            typeText("7")
            levels.levelAndSpanMax = wanted + 2
            tryCompare(bar, "printedMax", module.precisionPrintedLevelAndSpanMax)
            verify(bar.printedMax !== "7")
            compare(field.text, "7")
            mouseClick(findChild(bar, "cancelMaxButton"))
            compare(levels.levelAndSpanMax, wanted + 2)
            compare(field.text, bar.printedMax)
        }

        // A cancelled edit leaves none of its typing for the next one.
        function test_cancelledTypingIsGoneAtTheNextEdit() {
            const module = openRecording("cancel", 2)
            const view = module.view
            manualLimits(module.documentModel, 20, 30)
            const bar = findChild(view, "colorBar")
            const field = findChild(bar, "maxLevelAndSpanTextField")
            const printed = module.precisionPrintedLevelAndSpanMax
            mouseClick(findChild(bar, "maxEditButton"))
            compare(field.text, printed)
            field.selectAll()
            typeText("2")
            keyClick(Qt.Key_Left)
            typeText("1")
            verify(field.text !== printed)
            mouseClick(findChild(bar, "cancelMaxButton"))
            mouseClick(findChild(bar, "maxEditButton"))
            compare(field.text, printed)
            mouseClick(findChild(bar, "cancelMaxButton"))
            // Out of an edit the field still follows the limit.
            module.documentModel.imageEnhancement.levelAndSpanMax = 40
            compare(field.text, module.precisionPrintedLevelAndSpanMax)
            mouseClick(findChild(bar, "maxEditButton"))
            compare(field.text, module.precisionPrintedLevelAndSpanMax)
            mouseClick(findChild(bar, "cancelMaxButton"))
        }

        function test_noDocumentEndsAnEditCleanly() {
            const module = openRecording("nodoc", 2)
            const view = module.view
            const bar = findChild(view, "colorBar")
            bar.document = null
            bar.startEdit(findChild(bar, "maxLevelAndSpanTextField"), true)
            verify(!bar.maxEditInProgress)
            module.allButtonsEnabled = false
            bar.editMaxDone(true)
            verify(module.allButtonsEnabled)
        }

        // ---- the scale's number form -----------------------------------------------
        function test_scaleLabelsFollowTheUnitsNumberForm() {
            const module = openRecording("form", 2)
            const scale = findChild(module.view, "colorBarHistogram")
            const document = module.documentModel
            const settings = backend.appSettingsModel
            for (const data of [{ unit: DocumentModel.RADIANCE_FACTORY, form: "e" }, { unit: DocumentModel.COUNTS, form: "f" },
                                { unit: DocumentModel.RADIANCE_USER, form: "e" },
                                { unit: DocumentModel.TEMPERATURE_FACTORY, form: "f" }]) {
                document.unit = data.unit
                compare(scale.numberFormat, data.form, "unit " + data.unit)
                compare(scale.numberPrecision,
                        settings.getPrecisionForUnitTypeAndField(data.unit, AppSettingsPrecisionModel.IMG_VIEW_COLOR_BAR))
            }
        }

        // A saved precision reaches both scales' labels at once, a cancelled
        // edit brings the saved one back: the labels are no binding over
        // values that never notify.
        function test_scaleLabelsFollowASavedPrecision() {
            const module = openRecording("saved", 2)
            const scales = [findChild(module.view, "colorBarHistogram"), findChild(module.view, "levelAndSpanHistogram")]
            module.documentModel.unit = DocumentModel.TEMPERATURE_FACTORY
            const settings = backend.appSettingsModel
            const temperature = settings.temperaturePrecisionModel
            const saved = temperature.imgViewColorBar === 4 ? 1 : 4
            temperature.imgViewColorBar = saved
            settings.commitPrecisionChanges()
            for (const scale of scales)
                compare(scale.numberPrecision, saved, scale.objectName + " after the save")
            temperature.imgViewColorBar = saved === 4 ? 0 : 3
            settings.revertPrecisionChanges()
            for (const scale of scales)
                compare(scale.numberPrecision, saved, scale.objectName + " after the cancel")
        }

        // ---- the spot meter's text -------------------------------------------------
        function spotMeterRows() {
            return [
                { tag: "counts", unit: DocumentModel.COUNTS, value: 1234.6, pos: Qt.point(10, 20), text: "1235\n(10, 20)" },
                { tag: "temperature", unit: DocumentModel.TEMPERATURE_FACTORY, value: 23.456, pos: Qt.point(0, 0),
                  text: "23" + dp + "46\n(0, 0)" },
                { tag: "no group separator", unit: DocumentModel.TEMPERATURE_USER, value: 1234.5, pos: Qt.point(3, 4),
                  text: "1234" + dp + "50\n(3, 4)" },
                { tag: "whole radiance", unit: DocumentModel.RADIANCE_FACTORY, value: 3, pos: Qt.point(1, 1),
                  text: "3\n(1, 1)" },
                // The exponent letter is "e" in every locale.
                { tag: "radiance", unit: DocumentModel.RADIANCE_USER, value: 0.000123, pos: Qt.point(5, 6),
                  text: (dp === "," ? "1,230e-04" : "1.230e-04") + "\n(5, 6)" },
                { tag: "24-bit colour", unit: 6, value: 12, pos: Qt.point(7, 8), text: "Unit error\n(7, 8)" },
            ]
        }

        function test_spotMeterText() {
            const module = openRecording("spot", 2)
            const meter = findChild(module.view, "spotMeter")
            const settings = backend.appSettingsModel
            settings.countsAndColorsPrecisionModel.imgViewGeneral = 0
            settings.temperaturePrecisionModel.imgViewGeneral = 2
            settings.radiancePrecisionModel.imgViewGeneral = 3
            settings.commitPrecisionChanges()
            for (const data of spotMeterRows())
                compare(meter.textFor(data.unit, data.value, data.pos), data.text, data.tag)
            // The binding: the document's unit, value and pixel.
            const document = module.documentModel
            compare(meter.text, meter.textFor(document.unit, document.cursorValue, document.cursorPos))
        }
    }
}
