// The calibration points tab over a calibration of 4 presets and 3 rows
// (20, 50 and 80 °C): the table's columns and cells; tabbing through its
// fields changes nothing; a box checked on an empty cell makes no point
// until counts are typed; clearing counts removes a point; removals ask
// first. The point row dialog: which input lets Add or Save through, what
// acceptance writes, and the reflected emissivity kept at two decimals.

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
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: formComponent
        CalPointsConfig {
            designedWidth: 1260
            designedHeight: 780
        }
    }

    TestCase {
        id: test
        name: "UserCalPoints"
        when: windowShown

        property var files: null

        function init() {
            files = createTemporaryObject(filesComponent, test)
        }

        function make(url) {
            var model = createTemporaryObject(modelComponent, test, {bridge: files.bridge})
            verify(model.load(url === undefined ? files.calibration("four.cal") : url))
            var form = createTemporaryObject(formComponent, root, {ucModel: model})
            waitForRendering(form)
            return {model: model, form: form, table: findChild(form, "pointsTable")}
        }

        function rowItem(f, i) {
            var item = null
            tryVerify(function() { item = findChild(f.table, "pointRow" + i); return item !== null })
            return item
        }

        function cell(f, row, page) {
            return findChild(rowItem(f, row), "cell" + page)
        }

        function type(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            if (text === "")
                keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Return)
        }

        // Passes focus through a field as a user tabbing past it would.
        function tabThrough(field) {
            field.forceActiveFocus()
            verify(field.activeFocus)
            keyClick(Qt.Key_Tab)
        }

        function test_table() {
            var f = make()
            compare(f.model.rows.size, 3)
            for (var p = 0; p < 4; ++p)
                compare(findChild(f.table.headerItem, "presetHeader" + p).text, "Preset " + p)
            compare(findChild(f.table.headerItem, "presetHeader4"), null)
            var first = rowItem(f, 0)
            compare(findChild(first, "temperatureField").text, "20.0")
            compare(findChild(first, "reflectedRadianceText").text, "None")
            var counts = findChild(cell(f, 0, 2), "countsField")
            compare(counts.text, LocaleUtil.safeConvertFloatToLocaleString(f.model.rows.at(0).measurements.at(2).value, 2))
            verify(counts.enabled)
            compare(f.table.contentWidth, 80 + 80 + 155 + 130 + 4 * 120 + 30 + 33 + 9 * 4)
            verify(!findChild(f.form, "noPointsPanel").visible)
        }

        function test_twoPresets() {
            var f = make(files.calibrationOf("two.cal", 2, 3))
            verify(findChild(f.table.headerItem, "presetHeader1") !== null)
            compare(findChild(f.table.headerItem, "presetHeader2"), null)
            // A point missing on page 1 shows N/A in a disabled field.
            f.model.rows.at(1).measurements.at(1).exists = false
            var counts = findChild(cell(f, 1, 1), "countsField")
            compare(counts.text, "N/A")
            verify(!counts.enabled)
            verify(!findChild(cell(f, 1, 1), "usedBox").checked)
        }

        // Rows scrolled into view show their own values in reused cells.
        function test_scrolledRowsShowTheirValues() {
            var f = make(files.calibrationOf("big.cal", 8, 200))
            compare(f.model.rows.size, 200)
            compare(findChild(f.table.headerItem, "presetHeader7").text, "Preset 7")
            f.table.positionViewAtEnd()
            var last = rowItem(f, 199)
            compare(last.row, f.model.rows.at(199))
            compare(findChild(last, "temperatureField").text, "418.0")
            var counts = findChild(findChild(last, "cell7"), "countsField")
            compare(counts.text, LocaleUtil.safeConvertFloatToLocaleString(f.model.rows.at(199).measurements.at(7).value, 2))
            f.table.positionViewAtBeginning()
            compare(findChild(rowItem(f, 0), "temperatureField").text, "20.0")
        }

        function test_tabbingThroughChangesNothing() {
            var f = make()
            var row = f.model.rows.at(0)
            var m = row.measurements.at(0)
            // Values finer than the fields show them.
            row.emissivity = 0.987
            m.value = 1234.5678
            var temperature = row.temperature
            var item = rowItem(f, 0)
            tabThrough(findChild(item, "temperatureField"))
            tabThrough(findChild(item, "emissivityField"))
            tabThrough(findChild(cell(f, 0, 0), "countsField"))
            compare(row.emissivity, 0.987)
            compare(row.temperature, temperature)
            compare(m.value, 1234.5678)
            verify(m.enabled)
        }

        function test_editingWritesTheNumber() {
            var f = make()
            var row = f.model.rows.at(2)
            type(findChild(rowItem(f, 2), "emissivityField"), "0.95")
            compare(row.emissivity, 0.95)
            type(findChild(cell(f, 2, 3), "countsField"), "4321.5")
            compare(row.measurements.at(3).value, 4321.5)
        }

        function test_clearingCountsRemovesThePoint() {
            var f = make()
            var m = f.model.rows.at(0).measurements.at(1)
            type(findChild(cell(f, 0, 1), "countsField"), "")
            verify(!m.exists)
            verify(!m.enabled)
            verify(!findChild(cell(f, 0, 1), "usedBox").checked)
            compare(findChild(cell(f, 0, 1), "countsField").text, "N/A")
        }

        // A box checked on a cell without a point makes no point of zero
        // counts: the point comes, enabled, with the counts typed, and
        // leaving the field empty gives up.
        function test_checkingAnEmptyCell_data() {
            return [
                {tag: "counts typed", typed: "2500", exists: true, enabled: true, value: 2500},
                {tag: "left empty", typed: "", exists: false, enabled: false, value: 0},
            ]
        }

        function test_checkingAnEmptyCell(data) {
            var f = make()
            var m = f.model.rows.at(1).measurements.at(2)
            m.exists = false
            var box = findChild(cell(f, 1, 2), "usedBox")
            var counts = findChild(cell(f, 1, 2), "countsField")
            mouseClick(box)
            verify(!m.exists, "no point before counts")
            verify(!m.enabled)
            verify(box.checked)
            verify(counts.enabled)
            compare(counts.text, "")
            tryVerify(function() { return counts.activeFocus })
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed[i])
            keyClick(Qt.Key_Return)
            tryCompare(box, "checked", data.enabled)
            compare(m.exists, data.exists)
            compare(m.enabled, data.enabled)
            if (data.exists)
                compare(m.value, data.value)
            else
                compare(counts.text, "N/A")
        }

        function test_checkingAnExistingDisabledCell() {
            var f = make()
            var m = f.model.rows.at(0).measurements.at(3)
            m.enabled = false
            var box = findChild(cell(f, 0, 3), "usedBox")
            verify(!box.checked)
            mouseClick(box)
            verify(m.enabled)
            verify(m.exists)
            mouseClick(box)
            verify(!m.enabled)
            verify(m.exists, "unchecking keeps the point")
        }

        // Both removals ask first and remove nothing when denied.
        function test_removalsAsk_data() {
            return [
                {tag: "all points, denied", all: true, confirm: false, left: 3},
                {tag: "all points, confirmed", all: true, confirm: true, left: 0},
                {tag: "one row, denied", all: false, confirm: false, left: 3},
                {tag: "one row, confirmed", all: false, confirm: true, left: 2},
            ]
        }

        function test_removalsAsk(data) {
            var f = make()
            var second = f.model.rows.at(1)
            var confirm = findChild(f.form, "confirmRemoval")
            if (data.all)
                mouseClick(findChild(f.form, "removeAllPointsButton"))
            else
                mouseClick(findChild(rowItem(f, 1), "removeRowButton"))
            tryCompare(confirm, "opened", true)
            compare(f.model.rows.size, 3, "nothing removed before the answer")
            mouseClick(findChild(confirm, data.confirm ? "confirmButton" : "denyButton"))
            tryCompare(confirm, "visible", false)
            compare(f.model.rows.size, data.left)
            if (!data.all && data.confirm)
                compare(f.model.rows.indexOf(second), -1, "the row asked about went")
            compare(findChild(f.form, "noPointsPanel").visible, data.left === 0)
        }

        // Removing graphs keeps the last one selected; with none left the
        // placeholder shows and the graph buttons but "Add Graph" are off.
        function test_removingGraphs() {
            var f = make()
            var graphs = f.model.graphs
            verify(graphs.size > 1)
            var box = findChild(f.form, "graphBox")
            box.currentIndex = graphs.size - 1
            var before = graphs.size
            mouseClick(findChild(f.form, "removeGraphButton"))
            compare(graphs.size, before - 1)
            compare(box.currentIndex, graphs.size - 1, "the new last one is selected")
            compare(f.form.selectedGraph, graphs.at(graphs.size - 1))
            while (graphs.size > 0)
                mouseClick(findChild(f.form, "removeGraphButton"))
            verify(!findChild(f.form, "graphArea").visible)
            var placeholder = findChild(f.form, "graphPlaceholder")
            verify(placeholder.visible)
            compare(findChild(placeholder, "placeholderText").text, "No graphs available")
            for (var name of ["editGraphButton", "resetGraphButton", "exportGraphButton", "removeGraphButton"])
                verify(!findChild(f.form, name).enabled, name)
            verify(findChild(f.form, "addGraphButton").enabled)
        }

        // A graph from the graph dialog replaces the edited one at its place.
        function test_takingAGraph() {
            var f = make()
            var graphs = f.model.graphs
            var edited = graphs.at(1)
            var copy = edited.clone()
            copy.name = "Edited"
            f.form.takeGraph(copy, edited)
            compare(graphs.indexOf(copy), 1)
            compare(graphs.indexOf(edited), -1)
            compare(findChild(f.form, "graphBox").currentIndex, 1)
            var added = f.model.createGraph()
            f.form.takeGraph(added, null)
            compare(graphs.indexOf(added), graphs.size - 1)
            compare(f.form.selectedGraph, added)
        }

        function test_exportCsv_data() {
            return [
                {tag: "written", target: "graph.csv", message: "Export successful", interval: 2200, failed: false},
                {tag: "folder missing", target: "", message: "Export failed", interval: 5000, failed: true},
            ]
        }

        function test_exportCsv(data) {
            var f = make()
            var ok = createTemporaryObject(spyComponent, test, {target: f.form, signalName: "showMessage"})
            var failed = createTemporaryObject(spyComponent, test, {target: f.form, signalName: "showMessageEx"})
            var url = data.failed ? files.unwritable("graph.csv") : files.url(data.target)
            compare(f.form.exportCsv(url), !data.failed)
            var spy = data.failed ? failed : ok
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.message)
            compare(spy.signalArguments[0][1], data.interval)
            if (data.failed)
                verify(Qt.colorEqual(spy.signalArguments[0][2], ZyloColors.zyloAccentRed))
            else
                verify(files.exists(data.target))
            compare((data.failed ? ok : failed).count, 0)
        }

        // ---- The row dialog ----

        function openDialog(f, how, rowIndex) {
            var dialog = findChild(f.form, "rowDialog")
            if (how === "add")
                f.form.addPointRow()
            else if (how === "edit")
                f.form.editWholePointRow(f.model.rows.at(rowIndex))
            else
                f.form.onlyEditRRInRow(f.model.rows.at(rowIndex))
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function closeDialog(dialog, accept) {
            mouseClick(findChild(dialog, accept ? "saveButton" : "cancelButton"))
            tryCompare(dialog, "visible", false)
        }

        function line(dialog, i) {
            return findChild(dialog, "measurementLines").itemAt(i)
        }

        // What lets Add or Save through: at least one used point, every used
        // point's counts, the temperature and the chosen reflected fields.
        function test_acceptableInput_data() {
            return [
                {tag: "new row, no preset used", how: "add", use: [], texts: {}, acceptable: false},
                {tag: "new row, one preset used", how: "add", use: [0], texts: {}, acceptable: true},
                {tag: "used counts not a number", how: "add", use: [0, 1], texts: {counts1: "12a"}, acceptable: false},
                {tag: "unused counts not a number", how: "add", use: [0], texts: {counts1: "12a"}, acceptable: true},
                {tag: "temperature below absolute zero", how: "add", use: [0], texts: {temperatureField: "-300"}, acceptable: false},
                {tag: "constant as shown", how: "edit", type: 1, use: [], texts: {}, acceptable: true},
                {tag: "constant not a number", how: "edit", type: 1, use: [], texts: {constantField: "x"}, acceptable: false},
                {tag: "constant out of range", how: "edit", type: 1, use: [], texts: {constantField: "200000"}, acceptable: false},
                {tag: "calculated as shown", how: "edit", type: 2, use: [], texts: {}, acceptable: true},
                {tag: "ambient emissivity above one", how: "edit", type: 2, use: [], texts: {ambientEmissivityField: "1.5"}, acceptable: false},
                {tag: "ambient temperature empty", how: "edit", type: 2, use: [], texts: {ambientTemperatureField: ""}, acceptable: false},
                {tag: "reflected only, points used", how: "rr", use: [], texts: {}, acceptable: true},
                {tag: "reflected only, no point used", how: "rr", unuse: true, use: [], texts: {}, acceptable: false},
            ]
        }

        function test_acceptableInput(data) {
            var f = make()
            if (data.unuse) {
                for (var p = 0; p < 4; ++p)
                    f.model.rows.at(0).measurements.at(p).enabled = false
            }
            var dialog = openDialog(f, data.how, 0)
            if (data.type !== undefined) {
                var box = findChild(dialog, "reflectedTypeBox")
                box.currentIndex = data.type
                box.activated(data.type)
                compare(dialog.row.reflectedRadiance.type, data.type)
            }
            for (var i = 0; i < data.use.length; ++i)
                mouseClick(findChild(line(dialog, data.use[i]), "presetSwitch"))
            for (var name in data.texts) {
                var field = name.indexOf("counts") === 0
                            ? findChild(line(dialog, Number(name.substring(6))), "countsField")
                            : findChild(dialog, name)
                field.text = data.texts[name]
            }
            compare(findChild(dialog, "saveButton").enabled, data.acceptable)
            closeDialog(dialog, false)
        }

        function test_titlesAndSizes_data() {
            return [
                {tag: "add", how: "add", title: "Add Calibration Point", button: "Add", width: 880, height: 200 + 46 * 4},
                {tag: "edit", how: "edit", title: "Edit Calibration Point", button: "Save", width: 880, height: 200 + 46 * 4},
                {tag: "reflected only", how: "rr", title: "Edit Reflected Radiance", button: "Save", width: 410, height: 300},
            ]
        }

        function test_titlesAndSizes(data) {
            var f = make()
            var dialog = openDialog(f, data.how, 0)
            compare(dialog.title, data.title)
            compare(findChild(dialog, "saveButton").text, data.button)
            compare(dialog.width, data.width)
            compare(dialog.height, data.height)
            closeDialog(dialog, false)
            verify(!dialog.onlyEditRR)
            compare(dialog.editRow, null)
        }

        function test_addRow() {
            var f = make()
            var dialog = openDialog(f, "add", 0)
            type(findChild(dialog, "temperatureField"), "65")
            mouseClick(findChild(line(dialog, 2), "presetSwitch"))
            type(findChild(line(dialog, 2), "countsField"), "3100")
            type(findChild(dialog, "emissivityField"), "0.95")
            compare(f.model.rows.size, 3, "nothing reaches the calibration before Add")
            closeDialog(dialog, true)
            compare(f.model.rows.size, 4)
            var added = null
            for (var i = 0; i < f.model.rows.size; ++i) {
                if (Math.abs(f.model.rows.at(i).temperature - 65) < 1e-9)
                    added = f.model.rows.at(i)
            }
            verify(added !== null)
            verify(added.measurements.at(2).exists)
            compare(added.measurements.at(2).value, 3100)
            verify(!added.measurements.at(0).exists)
            compare(f.model.defaultEmissivity, 0.95, "the next row starts from it")
        }

        function test_cancelChangesNothing() {
            var f = make()
            var row = f.model.rows.at(1)
            var temperature = row.temperature
            var dialog = openDialog(f, "edit", 1)
            type(findChild(dialog, "temperatureField"), "51")
            closeDialog(dialog, false)
            compare(row.temperature, temperature)
        }

        function test_switchingAPresetOffRemovesItsPoint() {
            var f = make()
            var row = f.model.rows.at(0)
            var dialog = openDialog(f, "edit", 0)
            var presetSwitch = findChild(line(dialog, 1), "presetSwitch")
            verify(presetSwitch.checked)
            mouseClick(presetSwitch)
            verify(!dialog.row.measurements.at(1).enabled)
            verify(!dialog.row.measurements.at(1).exists)
            closeDialog(dialog, true)
            verify(!row.measurements.at(1).exists)
            verify(row.measurements.at(0).exists)
        }

        // The ambient emissivity shows two decimals, so that passing through
        // the field keeps 0.99 (one decimal would make it 1.0).
        function test_reflectedEmissivityKeepsTwoDecimals() {
            var f = make()
            var row = f.model.rows.at(0)
            row.reflectedRadiance.type = UserCalibrationReflectedRadianceModel.Calculate
            row.reflectedRadiance.emissivity = 0.99
            row.reflectedRadiance.temperature = 22.25
            var dialog = openDialog(f, "rr", 0)
            var emissivity = findChild(dialog, "ambientEmissivityField")
            compare(emissivity.text, "0.99")
            tabThrough(emissivity)
            tabThrough(findChild(dialog, "ambientTemperatureField"))
            closeDialog(dialog, true)
            compare(row.reflectedRadiance.emissivity, 0.99)
            compare(row.reflectedRadiance.temperature, 22.25)
            compare(findChild(rowItem(f, 0), "reflectedRadianceText").text, "22.3 °C e: 0.99")
        }

        function test_constantReflectedRadiance() {
            var f = make()
            var row = f.model.rows.at(2)
            var dialog = openDialog(f, "rr", 2)
            var box = findChild(dialog, "reflectedTypeBox")
            box.currentIndex = 1
            box.activated(1)
            type(findChild(dialog, "constantField"), "1.5e-3")
            closeDialog(dialog, true)
            compare(row.reflectedRadiance.type, UserCalibrationReflectedRadianceModel.Constant)
            compare(row.reflectedRadiance.constant, 0.0015)
            compare(findChild(rowItem(f, 2), "reflectedRadianceText").text,
                    LocaleUtil.safeConvertFloatToLocaleExponentialString(0.0015, 6))
        }
    }
}
