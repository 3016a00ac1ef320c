// The editor's tabs over the dialogs they make on first use, driven through
// their own buttons: the points tab's graph dialog (Add appends and selects,
// Edit replaces in place, Cancel changes nothing) and export popup, the
// coefficients tab's background dialog (Save applies to the page the tab
// chose), and the ZEZ tab's field-of-view calculator (Save writes the
// calibration's fields of view). Any warning fails the test, so a dialog
// that cannot be made, or a host that calls what a dialog lacks, shows.
// The calibration is 4 presets of 3 points.

import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorir 1.0
import com.zylo.qorui 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 1440
    height: 940

    Component {
        id: filesComponent
        UserCalTestFiles {}
    }
    Component {
        id: editorComponent
        UserCalConfigItem {
            width: root.width
            height: root.height
            showTutorialPane: false
        }
    }

    TestCase {
        id: test
        name: "UserCalEditorDialogs"
        when: windowShown

        readonly property int pointsTab: 4
        readonly property int coefficientsTab: 5
        readonly property int zezTab: 6

        property var files: null

        function init() {
            failOnWarning(/.*/)
            files = createTemporaryObject(filesComponent, test)
        }

        function makeEditor(tab) {
            var editor = createTemporaryObject(editorComponent, root, {documentModel: null, bridgeModel: files.bridge})
            verify(editor)
            verify(editor.load(files.calibration("four.cal")))
            editor.leftTabSelectedIndex = tab
            var form = findChild(editor, ["", "", "", "", "calPointsConfig", "coefficientsConfig", "zezTagsConfig"][tab])
            verify(form)
            tryCompare(form, "visible", true)
            waitForRendering(form)
            return {editor: editor, model: editor.model, form: form}
        }

        function graphNames(graphs) {
            var names = []
            for (var i = 0; i < graphs.size; ++i)
                names.push(graphs.at(i).name)
            return names
        }

        function graphList(graphs) {
            var list = []
            for (var i = 0; i < graphs.size; ++i)
                list.push(graphs.at(i))
            return list
        }

        // ---- Points tab: graph dialog ----

        function openGraphDialog(f, button) {
            mouseClick(findChild(f.form, button))
            var dialog = f.form.graphDialog
            verify(dialog, "the graph dialog was made")
            tryCompare(dialog, "opened", true)
            // Sized from the window, not from the tab that opens it.
            var window = f.editor.Window.window
            compare(dialog.width, Math.min(1400, window.width - 40))
            compare(dialog.height, Math.min(900, window.height - 40))
            return dialog
        }

        function firstCurve(dialog) {
            var list = dialog.graph.availableItems
            verify(list.size > 0, "curves are offered")
            return list.at(0)
        }

        function test_addGraphAppendsAndSelects() {
            var f = makeEditor(pointsTab)
            var box = findChild(f.form, "graphBox")
            var before = graphList(f.model.graphs)
            verify(before.length > 0)
            var dialog = openGraphDialog(f, "addGraphButton")
            compare(dialog.title, "Add Calibration Graph")
            compare(dialog.editGraph, null)
            dialog.addCurve(firstCurve(dialog))
            var made = dialog.graph
            mouseClick(findChild(dialog, "okButton"))
            tryCompare(dialog, "visible", false)

            compare(f.model.graphs.size, before.length + 1)
            for (var i = 0; i < before.length; ++i)
                compare(f.model.graphs.at(i), before[i])
            compare(f.model.graphs.at(before.length), made)
            compare(box.currentIndex, before.length)
            compare(f.form.selectedGraph, made)
            compare(findChild(f.form, "graphView").items.size, made.items.size)
            compare(dialog.graph, null)
            compare(dialog.editGraph, null)

            // The same dialog serves a second addition.
            dialog = openGraphDialog(f, "addGraphButton")
            compare(dialog.title, "Add Calibration Graph")
            compare(dialog.displayedCount, 0)
            mouseClick(findChild(dialog, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(f.model.graphs.size, before.length + 2)
            compare(box.currentIndex, before.length + 1)
        }

        function test_editGraphReplacesInPlace_data() {
            return [
                {tag: "first", at: 0},
                {tag: "last", at: -1},
            ]
        }

        function test_editGraphReplacesInPlace(data) {
            var f = makeEditor(pointsTab)
            var box = findChild(f.form, "graphBox")
            var before = graphList(f.model.graphs)
            var at = data.at < 0 ? before.length - 1 : data.at
            box.currentIndex = at
            var original = before[at]
            var originalName = original.name
            var dialog = openGraphDialog(f, "editGraphButton")
            compare(dialog.title, "Edit Calibration Graph")
            compare(dialog.editGraph, original)
            verify(dialog.graph !== original)
            var nameField = findChild(dialog.contentItem, "nameField")
            nameField.text = "Renamed"
            nameField.editingFinished()
            compare(original.name, originalName)
            var copy = dialog.graph
            mouseClick(findChild(dialog, "okButton"))
            tryCompare(dialog, "visible", false)

            compare(f.model.graphs.size, before.length)
            for (var i = 0; i < before.length; ++i)
                compare(f.model.graphs.at(i), i === at ? copy : before[i])
            compare(f.model.graphs.at(at).name, "Renamed")
            compare(box.currentIndex, at)
            compare(f.form.selectedGraph, copy)
        }

        function test_cancelChangesNothing_data() {
            return [
                {tag: "add", button: "addGraphButton"},
                {tag: "edit", button: "editGraphButton"},
            ]
        }

        function test_cancelChangesNothing(data) {
            var f = makeEditor(pointsTab)
            var box = findChild(f.form, "graphBox")
            box.currentIndex = 1
            var before = graphList(f.model.graphs)
            var names = graphNames(f.model.graphs)
            var items = f.form.selectedGraph.items.size
            f.model.apply()
            verify(!f.model.dirty)
            var dialog = openGraphDialog(f, data.button)
            var nameField = findChild(dialog.contentItem, "nameField")
            nameField.text = "Dropped"
            nameField.editingFinished()
            dialog.addCurve(firstCurve(dialog))
            mouseClick(findChild(dialog, "cancelButton"))
            tryCompare(dialog, "visible", false)

            compare(graphList(f.model.graphs), before)
            compare(graphNames(f.model.graphs), names)
            compare(box.currentIndex, 1)
            compare(f.form.selectedGraph.items.size, items)
            verify(!f.model.dirty)
            compare(dialog.graph, null)
            compare(dialog.editGraph, null)
        }

        // ---- Points tab: export popup ----

        function test_exportPopupToggles() {
            var f = makeEditor(pointsTab)
            var button = findChild(f.form, "exportGraphButton")
            mouseClick(button)
            var popup = f.form.exportPopup
            verify(popup, "the export popup was made")
            tryCompare(popup, "opened", true)
            verify(button.highlighted)
            // The popup opens below the button, at its right edge, inside the tab.
            var corner = popup.parent.mapToItem(f.form, popup.x, popup.y)
            var below = button.mapToItem(f.form, button.width, button.height)
            verify(corner.y >= below.y)
            compare(corner.x + popup.width, below.x)
            verify(corner.x >= 0)

            // The same button closes it again, however long the click.
            mouseClick(button)
            tryCompare(popup, "visible", false)
            verify(!button.highlighted)
            mouseClick(button)
            tryCompare(popup, "opened", true)
            // A press held until any closing it caused has run its course.
            mousePress(button)
            tryVerify(function () { return !popup.visible || (popup.opened && popup.opacity === 1) })
            mouseRelease(button)
            tryCompare(popup, "visible", false)
            verify(!popup.opened)

            // A press anywhere else in the tab closes it too.
            mouseClick(button)
            tryCompare(popup, "opened", true)
            mouseClick(findChild(f.form, "pointsTable"), 5, 5)
            tryCompare(popup, "visible", false)
            mouseClick(button)
            tryCompare(popup, "opened", true)
            popup.close()
            tryCompare(popup, "visible", false)
        }

        // ---- Coefficients tab: background dialog ----

        function offsetPage(model, index) {
            var page = model.pages.at(index)
            page.overrideCoeffs = true
            page.overrideOrder = -1
            return page
        }

        function openBackgroundDialog(f, pageIndex) {
            findChild(f.form, "presetBox").currentIndex = pageIndex
            var block = findChild(f.form, "pageBlock" + pageIndex)
            tryCompare(block, "visible", true)
            var button = findChild(block, "backgroundDialogButton")
            tryCompare(button, "enabled", true)
            mouseClick(button)
            var dialog = f.form.backgroundDialog
            verify(dialog, "the background dialog was made")
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function saveCounts(dialog, text) {
            dialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.NewValue
            var counts = findChild(dialog.contentItem, "countsField")
            counts.text = text
            counts.editingFinished()
            var save = findChild(dialog, "saveButton")
            tryCompare(save, "enabled", true)
            mouseClick(save)
            tryCompare(dialog, "visible", false)
        }

        function test_backgroundSaveAppliesToTheChosenPage() {
            var f = makeEditor(coefficientsTab)
            var pages = [offsetPage(f.model, 0), offsetPage(f.model, 1), offsetPage(f.model, 2)]
            var kept = pages.map(function (p) { return p.backgroundValue })

            var dialog = openBackgroundDialog(f, 2)
            compare(dialog.pageModel, pages[2])
            compare(dialog.bcModel, pages[2].backgroundCorrection)
            saveCounts(dialog, "1500")
            compare(pages[2].backgroundValue, 1500)
            compare(pages[0].backgroundValue, kept[0])
            compare(pages[1].backgroundValue, kept[1])

            // Opened again from another preset, it works on that page.
            dialog = openBackgroundDialog(f, 1)
            compare(dialog.pageModel, pages[1])
            saveCounts(dialog, "700")
            compare(pages[1].backgroundValue, 700)
            compare(pages[2].backgroundValue, 1500)
            compare(pages[0].backgroundValue, kept[0])
        }

        function test_backgroundBrowseOnlyChoosesAFile() {
            var f = makeEditor(coefficientsTab)
            var page = offsetPage(f.model, 0)
            f.model.apply()
            var dialog = openBackgroundDialog(f, 0)
            dialog.bcModel.type = UserCalibrationBackgroundCorrectionModel.Contrast
            dialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.UseFile
            findChild(dialog, "fileDialog").choose([files.url("background.ats")])
            compare(dialog.bcModel.fileUrl, files.url("background.ats"))
            verify(!page.backgroundFileLoaded)
            verify(!f.model.dirty)
            // Cancel leaves the page as it was.
            mouseClick(findChild(dialog, "cancelButton"))
            tryCompare(dialog, "visible", false)
            verify(!page.backgroundFileLoaded)
            verify(!f.model.dirty)
        }

        // ---- ZEZ tab: field-of-view calculator ----

        function openFovDialog(f) {
            f.model.fovValid = true
            var button = findChild(f.form, "calculateFovButton")
            tryCompare(button, "enabled", true)
            mouseClick(button)
            var dialog = f.form.fovDialog
            verify(dialog, "the field of view dialog was made")
            tryCompare(dialog, "opened", true)
            var calculator = f.model.fovCalculatorModel
            calculator.selectedMethodIndex = FovCalculatorModel.SCM_ENTER_MANUALLY
            calculator.selectedManualFovUnitIndex = FovCalculatorModel.SCM_MANUAL_FOV_MICRORADIANS
            calculator.manualIhFov = 850
            calculator.manualIvFov = 640
            tryCompare(calculator, "resultsAreSet", true)
            return dialog
        }

        function test_fovSaveWritesTheCalibration() {
            var f = makeEditor(zezTab)
            f.model.fovHorz = 100
            f.model.fovVert = 200
            var calculator = f.model.fovCalculatorModel
            var dialog = openFovDialog(f)
            compare(calculator.calcDestination, FovCalculatorModel.VEMK_USER_CAL_FOV)
            var ih = calculator.resultingIhFov
            var iv = calculator.resultingIvFov
            verify(ih !== 100 && iv !== 200)
            mouseClick(findChild(dialog, "saveButton"))
            tryCompare(f.form, "fovDialog", null)
            compare(f.model.fovHorz, ih)
            compare(f.model.fovVert, iv)
            compare(findChild(f.form, "fovHorzField").text, LocaleUtil.safeConvertFloatToLocaleString(ih, 4))
            compare(findChild(f.form, "fovVertField").text, LocaleUtil.safeConvertFloatToLocaleString(iv, 4))

            // The fields still follow the calibration afterwards.
            f.model.fovHorz = 12.5
            compare(findChild(f.form, "fovHorzField").text, LocaleUtil.safeConvertFloatToLocaleString(12.5, 4))
        }

        function test_fovCancelKeepsTheCalibration() {
            var f = makeEditor(zezTab)
            f.model.fovHorz = 100
            f.model.fovVert = 200
            var dialog = openFovDialog(f)
            mouseClick(findChild(dialog, "cancelButton"))
            tryCompare(f.form, "fovDialog", null)
            compare(f.model.fovHorz, 100)
            compare(f.model.fovVert, 200)

            // A second Calculate after a cancelled one writes only once.
            var spy = createTemporaryObject(spyComponent, test, {target: f.model, signalName: "fovHorzChanged"})
            dialog = openFovDialog(f)
            mouseClick(findChild(dialog, "saveButton"))
            tryCompare(f.form, "fovDialog", null)
            compare(f.model.fovHorz, f.model.fovCalculatorModel.resultingIhFov)
            compare(spy.count, 1)
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
