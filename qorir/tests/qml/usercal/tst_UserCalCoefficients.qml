// The coefficients tab over a calibration of 4 presets and 3 rows: its
// pages made the shown one first, the order box with and without the
// override, the coefficient fields, what enables the background controls
// and the lookup fields, a failed automatic fit, and fields that change
// nothing when tabbed through. The additional responses tab inside the
// editor: an unreadable file says so in the editor's message dialog and
// adds nothing; a readable one is drawn.

import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorir 1.0
import com.zylo.qorui 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: filesComponent
        UserCalTestFiles {}
    }
    Component {
        id: modelComponent
        UserCalibrationModel {}
    }
    Component {
        id: formComponent
        CoefficientsConfig {
            designedWidth: 1000
            designedHeight: 780
        }
    }
    Component {
        id: editorComponent
        UserCalConfigItem {
            width: root.width
            height: root.height
            showTutorialPane: false
            documentModel: null
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: test
        name: "UserCalCoefficients"
        when: windowShown

        property var files: null

        function init() {
            files = createTemporaryObject(filesComponent, test)
        }

        function make() {
            var model = createTemporaryObject(modelComponent, test, {bridge: files.bridge})
            verify(model.load(files.calibration("four.cal")))
            var form = createTemporaryObject(formComponent, root, {ucModel: model})
            waitForRendering(form)
            return {model: model, form: form, page: model.pages.at(0), block: findChild(form, "pageBlock0")}
        }

        function field(f, name) {
            return findChild(f.block, name)
        }

        function test_presetBlocks() {
            var f = make()
            var box = findChild(f.form, "presetBox")
            compare(box.count, 4)
            compare(box.currentText, "Preset 0")
            verify(findChild(f.form, "pageBlock0").visible)
            verify(!findChild(f.form, "pageBlock2").visible)
            box.currentIndex = 2
            verify(!findChild(f.form, "pageBlock0").visible)
            verify(findChild(f.form, "pageBlock2").visible)
        }

        // The shown page is made with the form, the others on later turns,
        // and a page shown before its turn at once.
        function test_pagesMadeShownFirst() {
            var model = createTemporaryObject(modelComponent, test, {bridge: files.bridge})
            verify(model.load(files.calibration("four.cal")))
            var form = createTemporaryObject(formComponent, root, {ucModel: model})
            var blocks = [0, 1, 2, 3].map(i => findChild(form, "pageBlock" + i))
            verify(blocks.every(b => b !== null))
            verify(blocks[0].made)
            verify(findChild(blocks[0], "lookupSection") !== null)
            verify(!blocks[2].made)
            compare(findChild(blocks[2], "lookupSection"), null)
            findChild(form, "presetBox").currentIndex = 3
            verify(blocks[3].made)
            verify(findChild(blocks[3], "lookupSection") !== null)
            verify(!blocks[2].made)
            tryVerify(() => blocks.every(b => b.made), 5000, "every page is made")
            verify(findChild(blocks[2], "lookupSection") !== null)
        }

        function test_orderBox_data() {
            return [
                {tag: "fitted order 1", override: false, order: 1, entries: 4, index: 0, text: "1"},
                {tag: "fitted order 2", override: false, order: 2, entries: 4, index: 1, text: "2"},
                {tag: "override -2", override: true, order: -2, entries: 6, index: 0, text: "-2"},
                {tag: "override -1", override: true, order: -1, entries: 6, index: 1, text: "-1"},
                {tag: "override 1", override: true, order: 1, entries: 6, index: 2, text: "1"},
                {tag: "override 3", override: true, order: 3, entries: 6, index: 4, text: "3"},
            ]
        }

        function test_orderBox(data) {
            var f = make()
            f.page.overrideCoeffs = data.override
            if (data.override)
                f.page.overrideOrder = data.order
            else
                f.page.order = data.order
            var box = field(f, "orderBox")
            compare(box.count, data.entries)
            compare(box.currentIndex, data.index)
            compare(box.currentText, data.text)
        }

        // Choosing entry i writes the code it shows.
        function test_orderChoice_data() {
            return [
                {tag: "fitted, entry 1", override: false, entry: 1, order: 2},
                {tag: "override, entry 0", override: true, entry: 0, order: -2},
                {tag: "override, entry 1", override: true, entry: 1, order: -1},
                {tag: "override, entry 5", override: true, entry: 5, order: 4},
            ]
        }

        function test_orderChoice(data) {
            var f = make()
            f.page.overrideCoeffs = data.override
            var box = field(f, "orderBox")
            box.currentIndex = data.entry
            box.activated(data.entry)
            compare(data.override ? f.page.overrideOrder : f.page.order, data.order)
        }

        function test_overrideShowsItsCoefficients() {
            var f = make()
            verify(field(f, "r2Label").text !== "R² = N/A")
            verify(field(f, "coeff0Field").readOnly)
            compare(field(f, "coeff4Field").text, "N/A")
            mouseClick(field(f, "overrideSwitch"))
            verify(f.page.overrideCoeffs)
            compare(field(f, "r2Label").text, "R² = N/A")
            compare(field(f, "coeff0Field").text, LocaleUtil.safeConvertFloatToLocaleExponentialString(0, 7))
            verify(!field(f, "coeff0Field").readOnly)
            verify(field(f, "autoCalculateButton").enabled)
        }

        function test_backgroundControls_data() {
            return [
                {tag: "no override", override: false, order: -1, type: UserCalibrationPageModel.Value, box: false, value: false},
                {tag: "order 2, value", override: true, order: 2, type: UserCalibrationPageModel.Value, box: false, value: false},
                {tag: "order 2, file", override: true, order: 2, type: UserCalibrationPageModel.File, box: false, load: false},
                {tag: "order -1, value", override: true, order: -1, type: UserCalibrationPageModel.Value, box: true, value: true},
                {tag: "order -2, file", override: true, order: -2, type: UserCalibrationPageModel.File, box: true, load: true},
            ]
        }

        function test_backgroundControls(data) {
            var f = make()
            f.page.overrideCoeffs = data.override
            f.page.overrideOrder = data.order
            f.page.backgroundType = data.type
            compare(field(f, "backgroundTypeBox").enabled, data.box)
            compare(field(f, "backgroundDialogButton").enabled, data.box)
            if (data.value !== undefined)
                compare(field(f, "backgroundValueField").enabled, data.value)
            if (data.load !== undefined)
                compare(field(f, "loadBackgroundButton").enabled, data.load)
        }

        function test_backgroundTypeChoiceSetsTheReference() {
            var f = make()
            f.page.overrideCoeffs = true
            f.page.overrideOrder = -1
            var box = field(f, "backgroundTypeBox")
            box.currentIndex = 2
            box.activated(2)
            compare(f.page.backgroundType, UserCalibrationPageModel.File)
            compare(f.page.backgroundCorrection.reference, UserCalibrationBackgroundCorrectionModel.UseFile)
            box.currentIndex = 1
            box.activated(1)
            compare(f.page.backgroundType, UserCalibrationPageModel.Value)
            compare(f.page.backgroundCorrection.reference, UserCalibrationBackgroundCorrectionModel.NewValue)
        }

        // A background file chosen for the background dialog is only taken
        // (its Save applies it); one loaded from the tab applies at once and
        // says when that failed. Either way the folder is remembered.
        function test_backgroundFile_data() {
            return [
                {tag: "for the dialog", atOnce: false, errors: 0},
                {tag: "loaded from the tab", atOnce: true, errors: 1},
            ]
        }

        function test_backgroundFile(data) {
            var f = make()
            var spy = createTemporaryObject(spyComponent, test, {target: f.form, signalName: "showErrorMessage"})
            var bc = f.page.backgroundCorrection
            var url = files.garbage("background.sfmov")
            compare(f.form.takeBackgroundFile(bc, url, data.atOnce), !data.atOnce)
            compare(bc.fileUrl, url)
            compare(files.bridge.lastDirectoryOpened, PathUtil.directoryFromFullPath(url))
            compare(spy.count, data.errors)
            if (data.atOnce)
                compare(spy.signalArguments[0][0], "Background Correction Failed")
            verify(!f.page.backgroundFileLoaded)
        }

        function test_failedAutomaticFit() {
            var f = make()
            var spy = createTemporaryObject(spyComponent, test, {target: f.form, signalName: "showErrorMessage"})
            // One enabled point is too few for a line.
            f.model.rows.at(1).measurements.at(0).enabled = false
            f.model.rows.at(2).measurements.at(0).enabled = false
            f.page.overrideCoeffs = true
            f.page.overrideOrder = 1
            mouseClick(field(f, "autoCalculateButton"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "Calculation Failed")
            compare(spy.signalArguments[0][1], "There are not enough calibration points for the current order setting.")
        }

        function test_lookupAutoRange() {
            var f = make()
            f.page.lookupAutoRange = true
            verify(!field(f, "lookupStartField").enabled)
            verify(!field(f, "lookupEndField").enabled)
            verify(!field(f, "lookupIncrementField").enabled)
            verify(field(f, "lookupEmissivityField").enabled)
            mouseClick(field(f, "lookupAutoSwitch"))
            verify(!f.page.lookupAutoRange)
            verify(field(f, "lookupStartField").enabled)
        }

        // The check fields compute the other two on every write, so passing
        // through them must not write; nor may the range and lookup fields.
        function test_tabbingThroughChangesNothing() {
            var f = make()
            f.page.autoRange = false
            f.page.lookupAutoRange = false
            f.page.checkCounts = 1234.4
            f.page.lookupEmissivity = 0.987
            var names = ["checkCountsField", "checkRadianceField", "checkTemperatureField", "lookupStartField",
                         "lookupEndField", "lookupIncrementField", "lookupEmissivityField", "rangeMinCountsField",
                         "rangeMaxTemperatureField"]
            var spies = []
            for (var s of ["checkCountsChanged", "checkRadianceChanged", "lookupStartChanged", "lookupIncrementChanged",
                           "lookupEmissivityChanged", "rangeMinCountsChanged", "rangeMaxTemperatureChanged"])
                spies.push(createTemporaryObject(spyComponent, test, {target: f.page, signalName: s}))
            for (var name of names) {
                var input = field(f, name)
                verify(input, name)
                input.forceActiveFocus()
                verify(input.activeFocus, name)
                keyClick(Qt.Key_Tab)
            }
            for (var spy of spies)
                compare(spy.count, 0, spy.signalName)
            compare(f.page.checkCounts, 1234.4)
            compare(f.page.lookupEmissivity, 0.987)
        }

        function test_checkFieldComputesTheOthers() {
            var f = make()
            var counts = field(f, "checkCountsField")
            counts.forceActiveFocus()
            counts.selectAll()
            for (var c of "2000")
                keyClick(c)
            keyClick(Qt.Key_Return)
            compare(f.page.checkCounts, 2000)
            compare(field(f, "checkTemperatureField").text,
                    LocaleUtil.safeConvertFloatToLocaleString(f.page.checkTemperature, 1))
        }

        function test_expandAndCollapseAll() {
            var f = make()
            var section = findChild(f.block, "lookupSection")
            verify(field(f, "lookupEmissivityField").visible)
            mouseClick(findChild(f.form, "collapseAllButton"))
            verify(!field(f, "lookupEmissivityField").visible)
            mouseClick(findChild(f.form, "expandAllButton"))
            verify(field(f, "lookupEmissivityField").visible)
        }

        // ---- Additional responses, inside the editor ----

        function makeEditor() {
            var editor = createTemporaryObject(editorComponent, root, {bridgeModel: files.bridge})
            editor.configNewCalWithoutDocumentModel()
            editor.leftTabSelectedIndex = 3
            var form = findChild(editor, "additionalSpecRespConfig")
            waitForRendering(form)
            return {editor: editor, form: form, model: editor.model}
        }

        function responseText() {
            var lines = []
            for (var w = 3.0; w <= 5.0001; w += 0.1)
                lines.push(w.toFixed(2) + "\t" + (w < 3.5 || w > 4.5 ? "0.2" : "0.9"))
            return lines.join("\n") + "\n"
        }

        function test_unreadableResponse() {
            var e = makeEditor()
            verify(!e.form.addResponse(files.garbage("broken.prn")))
            compare(e.model.additionalResponses.size, 0)
            var dialog = findChild(e.editor, "genericMessageDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Error")
            compare(dialog.text, "File not opened. It was empty or malformed.")
            mouseClick(findChild(dialog, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(e.form.errorMessage, "")
            // The same failure again says so again.
            verify(!e.form.addResponse(files.garbage("broken.prn")))
            tryCompare(dialog, "opened", true)
        }

        function test_responsesDrawnAndRemoved() {
            var e = makeEditor()
            verify(!findChild(e.form, "graphArea").visible)
            compare(findChild(findChild(e.form, "placeholder"), "placeholderText").text, "No file(s) loaded")
            verify(!findChild(e.form, "removeAllFilesButton").enabled)
            var entry = e.form.addResponse(files.textFile("filter.prn", responseText()))
            verify(entry)
            compare(entry.status, UserCalibrationResponseModel.Okay)
            verify(findChild(e.form, "graphArea").visible)
            var view = findChild(e.form, "graphView")
            compare(view.items.size, 1)
            // The entry's swatch takes its curve's colour.
            var swatch = null
            tryVerify(function() { swatch = findChild(findChild(e.form, "responseList"), "swatch"); return swatch !== null })
            compare(Qt.colorEqual(swatch.color, view.items.at(0).color), true)
            verify(!Qt.colorEqual(swatch.color, "black"))
            // Switched off, a good entry keeps the graph, without curves.
            entry.enabled = false
            e.form.updateGraph()
            verify(findChild(e.form, "graphArea").visible)
            compare(findChild(e.form, "graphView").items.size, 0)
            mouseClick(findChild(e.form, "removeAllFilesButton"))
            compare(e.model.additionalResponses.size, 0)
            verify(!findChild(e.form, "graphArea").visible)
        }
    }
}
