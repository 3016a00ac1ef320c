// The graph dialog (curves added, removed, reordered, the y axes swapped,
// the preview reset, the graph kept by the host) and the background
// correction dialog (which inputs each type and reference shows, when Save
// is enabled, what browsing and saving do), over the test calibration of
// 4 presets and 3 rows.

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
    Component {
        id: graphDialogComponent
        AddEditCalGraphDialog {}
    }
    Component {
        id: backgroundDialogComponent
        CalcBackgroundCorrectionDialog {}
    }
    Component {
        id: exportPopupComponent
        ExportGraphPopup {}
    }
    SignalSpy { id: csvSpy; signalName: "exportCsvButtonPressed" }
    SignalSpy { id: pngSpy; signalName: "exportPngButtonPressed" }

    TestCase {
        id: test
        name: "UserCalGraphAndBackground"
        when: windowShown

        property var files: null

        function init() {
            files = createTemporaryObject(filesComponent, test)
        }

        function makeEditor(withDocument) {
            var editor = createTemporaryObject(editorComponent, root, {
                documentModel: withDocument ? files.document : null,
                bridgeModel: files.bridge
            })
            verify(editor)
            tryVerify(() => editor.pagesMade, 5000, "every page of the editor made")
            verify(editor.load(files.calibration("four.cal")))
            return editor
        }

        // ---- The radiometric forms' graphs ----

        function colourText(c) {
            return Qt.rgba(c.r, c.g, c.b, c.a).toString()
        }

        function test_formGraphs() {
            var editor = createTemporaryObject(editorComponent, root, {documentModel: null, bridgeModel: files.bridge})
            tryVerify(() => editor.pagesMade, 5000, "every page of the editor made")
            editor.configNewCalWithoutDocumentModel()
            var response = findChild(editor, "camSpecResponseConfig")
            var responseView = findChild(response, "graphView")
            compare(responseView.items.size, 1)
            compare(colourText(responseView.items.at(0).color), colourText(response.responseColor))
            compare(responseView.items.at(0).ref.type, UserCalibrationGraphItem.TYPE_SPECTRAL_RESPONSE)

            var atmo = findChild(editor, "atmoCompensationConfig")
            var atmoView = findChild(atmo, "graphView")
            editor.model.modtranUrl = files.modtran("atmosphere.txt")
            compare(editor.model.modtranStatus, UserCalibrationModel.Okay)
            editor.model.modtranUseTotalTrans = true
            editor.model.modtranUsePathThermal = false
            atmo.updateGraph()
            compare(atmoView.items.size, 1)
            compare(colourText(atmoView.items.at(0).color), colourText(atmo.totalTransColor))
            editor.model.modtranUsePathThermal = true
            atmo.updateGraph()
            compare(atmoView.items.size, 2)
            for (var i = 0; i < 2; ++i) {
                var line = atmoView.items.at(i)
                var expected = line.ref.type === UserCalibrationGraphItem.TYPE_MODTRAN_TOTAL_TRANS ? atmo.totalTransColor
                                                                                               : atmo.pathThermalColor
                compare(colourText(line.color), colourText(expected))
            }
            verify(atmo.graphShown)
        }

        // ---- Graph dialog ----

        function openGraphDialog(editor) {
            var dialog = createTemporaryObject(graphDialogComponent, root)
            dialog.startAdd(editor.model)
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function available(dialog, type) {
            var list = dialog.graph.availableItems
            for (var i = 0; i < list.size; ++i)
                if (list.at(i).type === type)
                    return list.at(i)
            return null
        }

        function addByType(dialog, type) {
            var curve = available(dialog, type)
            verify(curve, "curve of type " + type + " is offered")
            dialog.addCurve(curve)
        }

        function test_graphPresets() {
            var editor = makeEditor(false)
            var dialog = openGraphDialog(editor)
            compare(dialog.title, "Add Calibration Graph")
            var box = findChild(dialog.contentItem, "presetBox")
            compare(box.count, 4)
            for (var i = 0; i < 4; ++i)
                compare(box.textAt(i), "Preset " + i)
            compare(box.currentIndex, dialog.graph.filterPage)
            dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(dialog.graph, null, "cancel drops the working graph")
        }

        function test_graphSwapAndReset() {
            var editor = makeEditor(false)
            var dialog = openGraphDialog(editor)
            var swap = findChild(dialog.contentItem, "swapButton")
            var reset = findChild(dialog.contentItem, "resetButton")
            var preview = findChild(dialog.contentItem, "previewView")
            var placeholder = findChild(dialog.contentItem, "previewPlaceholder")
            var count = findChild(dialog.contentItem, "countText")

            // Empty: nothing to swap or reset.
            verify(!swap.enabled)
            verify(!reset.enabled)
            verify(placeholder.visible)
            compare(placeholder.text, "No items graphed")
            compare(count.text, "0 items")

            addByType(dialog, UserCalibrationGraphItem.TYPE_COUNTS_VS_TEMPERATURE)
            compare(count.text, "1 item")
            verify(reset.enabled)
            verify(!swap.enabled, "no right axis with one curve")
            verify(preview.visible)
            verify(!placeholder.visible)

            addByType(dialog, UserCalibrationGraphItem.TYPE_COUNTS_VS_RADIANCE)
            compare(count.text, "2 items")
            verify(swap.enabled)
            var left = dialog.graph.yAxisLeftType
            var right = dialog.graph.yAxisRightType
            verify(left !== right)
            var firstCurve = dialog.graph.items.at(0)
            compare(preview.itemWithRef(firstCurve).axis, 0)
            mouseClick(swap)
            compare(dialog.graph.yAxisLeftType, right)
            compare(dialog.graph.yAxisRightType, left)
            compare(preview.itemWithRef(firstCurve).axis, 1, "the preview follows the swap")
            verify(findChild(dialog.contentItem, "axisSummary").text.indexOf("Right Y Axis") >= 0)

            // A panned preview comes back to its fitted ranges.
            preview.autoScale = false
            verify(!preview.autoScale)
            mouseClick(reset)
            verify(preview.autoScale)

            // The swatches show the preview's colours.
            var displayed = findChild(dialog.contentItem, "displayedList")
            for (var i = 0; i < 2; ++i) {
                var curve = dialog.graph.items.at(i)
                compare(dialog.colorOf(curve), preview.itemWithRef(curve).color)
            }

            // Removing the last curve shows the placeholder again.
            dialog.removeCurve(dialog.graph.items.at(1))
            dialog.removeCurve(dialog.graph.items.at(0))
            tryCompare(placeholder, "visible", true)
            verify(!reset.enabled)
            verify(!swap.enabled)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_graphRemoveAllAndReorder() {
            var editor = makeEditor(false)
            var dialog = openGraphDialog(editor)
            addByType(dialog, UserCalibrationGraphItem.TYPE_COUNTS_VS_TEMPERATURE)
            addByType(dialog, UserCalibrationGraphItem.TYPE_COUNTS_VS_TEMPERATURE_FIT)
            var first = dialog.graph.items.at(0)
            var second = dialog.graph.items.at(1)
            var reorder = findChild(dialog.contentItem, "reorderButton")
            var removeAll = findChild(dialog.contentItem, "removeAllButton")
            var preview = findChild(dialog.contentItem, "previewView")

            verify(reorder.enabled)
            mouseClick(reorder)
            verify(dialog.reordering)
            verify(!removeAll.enabled)
            verify(!findChild(dialog.footer, "okButton").enabled)
            compare(preview.parent.opacity, 0.3)
            var firstColour = preview.itemWithRef(first).color
            dialog.moveCurve(0, 1)
            compare(dialog.graph.items.at(0), second)
            compare(dialog.graph.items.at(1), first)
            mouseClick(reorder)
            verify(!dialog.reordering)
            // Colours follow the new order once the mode is off.
            compare(preview.itemWithRef(second).color, firstColour)

            verify(removeAll.enabled)
            mouseClick(removeAll)
            compare(dialog.graph.items.size, 0)
            tryCompare(dialog, "previewHoldsItems", false)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_graphPlanck() {
            var editor = makeEditor(false)
            var dialog = openGraphDialog(editor)
            addByType(dialog, UserCalibrationGraphItem.TYPE_SPECTRAL_RESPONSE)
            dialog.addPlanck(false, "30.0", "1.0")
            verify(dialog.graph.canAddPlanckItem)
            dialog.addPlanck(true, "50.0", "0.5")
            compare(dialog.graph.items.size, 3)
            compare(dialog.graph.items.at(1).type, UserCalibrationGraphItem.TYPE_PLANCK)
            compare(dialog.graph.items.at(2).type, UserCalibrationGraphItem.TYPE_PLANCK_FINAL)
            compare(dialog.graph.items.at(2).temperature, 50)
            compare(dialog.graph.items.at(2).emissivity, 0.5)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_graphKeptByTheHost() {
            var editor = makeEditor(false)
            var graphs = editor.model.graphs
            var before = graphs.size
            var dialog = openGraphDialog(editor)
            addByType(dialog, UserCalibrationGraphItem.TYPE_COUNTS_VS_TEMPERATURE)
            var made = dialog.graph
            dialog.accept()
            tryCompare(dialog, "visible", false)
            dialog.commitTo(graphs)
            compare(graphs.size, before + 1)
            compare(graphs.at(before), made)

            // An edit works on a copy, which takes the original's place.
            dialog.startEdit(made)
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Edit Calibration Graph")
            verify(dialog.graph !== made)
            compare(dialog.graph.items.size, 1)
            findChild(dialog.contentItem, "nameField").text = "Renamed"
            findChild(dialog.contentItem, "nameField").editingFinished()
            compare(made.name !== "Renamed", true, "the original is untouched before OK")
            var copy = dialog.graph
            dialog.accept()
            tryCompare(dialog, "visible", false)
            dialog.commitTo(graphs)
            compare(graphs.size, before + 1)
            compare(graphs.at(before), copy)
            compare(graphs.at(before).name, "Renamed")
        }

        function test_exportPopup_data() {
            return [
                {tag: "csv", button: "exportCsvButton", csv: 1, png: 0},
                {tag: "png", button: "exportPngButton", csv: 0, png: 1},
            ]
        }

        function test_exportPopup(data) {
            var popup = createTemporaryObject(exportPopupComponent, root)
            csvSpy.clear()
            pngSpy.clear()
            csvSpy.target = popup
            pngSpy.target = popup
            popup.open()
            tryCompare(popup, "opened", true)
            mouseClick(findChild(popup.contentItem, data.button))
            tryCompare(popup, "visible", false)
            compare(csvSpy.count, data.csv)
            compare(pngSpy.count, data.png)
        }

        // ---- Background correction dialog ----

        function openBackground(editor, page) {
            var dialog = createTemporaryObject(backgroundDialogComponent, root)
            dialog.pageModel = editor.model.pages.at(page)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function rows(dialog) {
            var names = ["roiRow", "countsRow", "temperatureRow", "emissivityRow", "fileRow", "pointRow"]
            var shown = []
            for (var i = 0; i < names.length; ++i)
                if (findChild(dialog.contentItem, names[i]).visible)
                    shown.push(names[i])
            return shown
        }

        function test_backgroundVisibility_data() {
            var A = UserCalibrationBackgroundCorrectionModel.Absolute
            var C = UserCalibrationBackgroundCorrectionModel.Contrast
            var N = UserCalibrationBackgroundCorrectionModel.NewValue
            var F = UserCalibrationBackgroundCorrectionModel.UseFile
            var P = UserCalibrationBackgroundCorrectionModel.ExistingPoint
            return [
                {tag: "absolute, custom", type: A, ref: N, doc: false, rows: ["countsRow", "temperatureRow", "emissivityRow"],
                 save: true, saveWithFile: true},
                {tag: "absolute, file", type: A, ref: F, doc: false, rows: ["temperatureRow", "emissivityRow", "fileRow"],
                 save: false, saveWithFile: true},
                {tag: "absolute, point", type: A, ref: P, doc: false, rows: ["countsRow", "pointRow"], save: true,
                 saveWithFile: true},
                {tag: "contrast, custom", type: C, ref: N, doc: false, rows: ["countsRow", "emissivityRow"], save: true,
                 saveWithFile: true},
                {tag: "contrast, file", type: C, ref: F, doc: false, rows: ["fileRow"], save: false, saveWithFile: true},
                {tag: "contrast, point", type: C, ref: P, doc: false, rows: ["countsRow", "pointRow"], save: true,
                 saveWithFile: true},
                {tag: "custom with a document", type: A, ref: N, doc: true,
                 rows: ["roiRow", "countsRow", "temperatureRow", "emissivityRow"], save: true, saveWithFile: true},
                {tag: "point with a document", type: C, ref: P, doc: true, rows: ["roiRow", "countsRow", "pointRow"],
                 save: true, saveWithFile: true},
                {tag: "file with a document", type: C, ref: F, doc: true, rows: ["fileRow"], save: false, saveWithFile: true},
            ]
        }

        function test_backgroundVisibility(data) {
            var editor = makeEditor(data.doc)
            var dialog = openBackground(editor, 0)
            dialog.bcModel.type = data.type
            dialog.bcModel.reference = data.ref
            compare(rows(dialog), data.rows)
            var radios = ["newValueRadio", "useFileRadio", "existingPointRadio"]
            for (var i = 0; i < radios.length; ++i)
                compare(findChild(dialog.contentItem, radios[i]).checked, i === data.ref, radios[i])
            compare(findChild(dialog.contentItem, "absoluteRadio").checked,
                    data.type === UserCalibrationBackgroundCorrectionModel.Absolute)
            compare(findChild(dialog.contentItem, "contrastRadio").checked,
                    data.type === UserCalibrationBackgroundCorrectionModel.Contrast)
            var save = findChild(dialog, "saveButton")
            compare(save.enabled, data.save)
            dialog.fileChosen(files.url("background.ats"))
            compare(save.enabled, data.saveWithFile)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_backgroundFieldsDecideSave() {
            var editor = makeEditor(false)
            var dialog = openBackground(editor, 0)
            dialog.bcModel.type = UserCalibrationBackgroundCorrectionModel.Absolute
            dialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.NewValue
            // The two choices are apart: picking a reference keeps the type.
            waitForRendering(dialog.contentItem)
            mouseClick(findChild(dialog.contentItem, "existingPointRadio"))
            compare(dialog.bcModel.reference, UserCalibrationBackgroundCorrectionModel.ExistingPoint)
            verify(findChild(dialog.contentItem, "absoluteRadio").checked)
            mouseClick(findChild(dialog.contentItem, "contrastRadio"))
            compare(dialog.bcModel.type, UserCalibrationBackgroundCorrectionModel.Contrast)
            verify(findChild(dialog.contentItem, "existingPointRadio").checked)
            dialog.bcModel.type = UserCalibrationBackgroundCorrectionModel.Absolute
            dialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.NewValue
            var save = findChild(dialog, "saveButton")
            var emissivity = findChild(dialog.contentItem, "emissivityField")
            verify(save.enabled)
            emissivity.text = "2"
            verify(!save.enabled, "an emissivity above 1 is not acceptable")
            emissivity.text = "0.95"
            verify(save.enabled)
            // Tabbing through writes nothing; a changed text does.
            var counts = findChild(dialog.contentItem, "countsField")
            var before = dialog.bcModel.counts
            counts.editingFinished()
            compare(dialog.bcModel.counts, before)
            counts.text = "1234.5"
            counts.editingFinished()
            compare(dialog.bcModel.counts, 1234.5)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_backgroundPoints() {
            var editor = makeEditor(false)
            var page = editor.model.pages.at(0)
            var dialog = openBackground(editor, 0)
            var box = findChild(dialog.contentItem, "pointBox")
            compare(box.count, page.points.size)
            compare(box.currentIndex, 0)
            compare(box.displayText, "20.0°C")
            compare(dialog.bcModel.point, page.points.at(0))
            dialog.pickPoint(2)
            compare(dialog.bcModel.point, page.points.at(2))
            compare(dialog.pointText(7), "N/A")
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_backgroundUnitsNotice() {
            var editor = makeEditor(true)
            files.document.unit = DocumentModel.TEMPERATURE_FACTORY
            var dialog = openBackground(editor, 0)
            var notice = findChild(dialog.contentItem, "unitsNotice")
            verify(notice.visible)
            verify(!findChild(dialog.contentItem, "roiAverageRow").visible)
            verify(!findChild(dialog.contentItem, "copyCountsButton").enabled)
            mouseClick(findChild(dialog.contentItem, "setCountsButton"))
            compare(files.document.unit, DocumentModel.COUNTS)
            verify(!notice.visible)
            verify(findChild(dialog.contentItem, "roiAverageRow").visible)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_backgroundSave() {
            var editor = makeEditor(false)
            var page = editor.model.pages.at(0)
            var dialog = openBackground(editor, 0)
            var model = dialog.bcModel
            dialog.bcModel.type = UserCalibrationBackgroundCorrectionModel.Absolute
            dialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.UseFile

            // Choosing a file changes nothing of the page.
            editor.model.apply()
            verify(!editor.model.dirty)
            findChild(dialog, "fileDialog").choose([files.url("no-such-recording.ats")])
            compare(model.fileUrl, files.url("no-such-recording.ats"))
            compare(findChild(dialog.contentItem, "fileName").text, "no-such-recording.ats")
            verify(!page.backgroundFileLoaded)
            verify(!editor.model.dirty)
            compare(files.bridge.lastDirectoryOpened, PathUtil.directoryFromFullPath(files.url("x")))

            // A page of no offset form: Save says it failed and stays open.
            var save = findChild(dialog, "saveButton")
            verify(save.enabled)
            mouseClick(save)
            verify(dialog.opened)
            verify(findChild(dialog.contentItem, "applyFailedText").visible)

            // An offset form takes the custom values; the dialog lets go.
            page.overrideCoeffs = true
            page.overrideOrder = -1
            dialog.bcModel.reference = UserCalibrationBackgroundCorrectionModel.NewValue
            var counts = findChild(dialog.contentItem, "countsField")
            counts.text = "1500"
            counts.editingFinished()
            mouseClick(save)
            tryCompare(dialog, "visible", false)
            compare(dialog.bcModel, null)
            compare(page.backgroundValue, 1500)
        }
    }
}
