// The editor's ZEZ tags and corrections tabs and its batch apply dialog,
// over the calibration files of the tests (4 presets, 3 rows; a correction
// pack with corrections for presets 0 and 2), tag definitions put into the
// tag database and a fake registry of recordings.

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
        id: fixtureComponent
        UserCalViewsFixture {}
    }
    Component {
        id: editorComponent
        UserCalConfigItem {
            width: root.width
            height: root.height
            showTutorialPane: true
            documentModel: null
        }
    }

    TestCase {
        id: test
        name: "UserCalTagsAndCorrections"
        when: windowShown

        property var files: null
        property var fixture: null

        function init() {
            files = createTemporaryObject(filesComponent, test)
            fixture = createTemporaryObject(fixtureComponent, test)
            // Before the editor's model copies the database.
            fixture.fillTagDatabase()
        }

        function cleanup() {
            fixture.release()
        }

        function makeEditor() {
            var editor = createTemporaryObject(editorComponent, root, {bridgeModel: files.bridge})
            verify(editor)
            tryVerify(() => editor.pagesMade, 5000, "every page of the editor made")
            return editor
        }

        // The tab's form shown and laid out, so that clicks land where its
        // controls are.
        function showTab(editor, index) {
            editor.leftTabSelectedIndex = index
            waitForRendering(editor)
        }

        function popup(editor) {
            return findChild(editor, "messagePopup")
        }

        function colourText(c) {
            return Qt.rgba(c.r, c.g, c.b, c.a).toString()
        }

        function expectMessage(editor, text, failed) {
            var p = popup(editor)
            tryCompare(p, "message", text)
            compare(colourText(p.popupBackgroundColor),
                    colourText(failed ? ZyloColors.zyloAccentRed : ZyloColors.zyloAccentBlue))
            p.message = ""
        }

        function visibleNucRows(nuc) {
            var shown = []
            for (var i = 0; i < 8; ++i) {
                var row = findChild(nuc, "nucRow" + i)
                if (row && row.visible)
                    shown.push(i)
            }
            return shown
        }

        // ---- Corrections tab ----

        function test_nucRows_data() {
            return [
                {tag: "correction pack", start: "pack", rows: [0, 1, 2, 3, 4, 5, 6, 7],
                 loaded: [true, false, true, false, false, false, false, false]},
                {tag: "calibration made a pack", start: "convert", rows: [0, 1, 2, 3], loaded: [false, false, false, false]},
                {tag: "three presets", start: "three", rows: [0, 1, 2], loaded: [false, false, false]},
            ]
        }

        function test_nucRows(data) {
            var editor = makeEditor()
            if (data.start === "pack") {
                verify(editor.load(files.nucPack("corrections.xnucpk")))
            } else {
                verify(editor.load(files.calibration("four.cal")))
                if (data.start === "three")
                    editor.model.numPages = 3
                verify(editor.model.convertToPack())
            }
            var nuc = findChild(editor, "nucConfig")
            tryCompare(findChild(editor, "tab7"), "enabled", true)
            showTab(editor, 7)
            compare(visibleNucRows(nuc), data.rows)
            for (var i = 0; i < data.rows.length; ++i) {
                var row = findChild(nuc, "nucRow" + i)
                compare(findChild(row, "exportButton").enabled, data.loaded[i], "export of " + i)
                compare(findChild(row, "unloadButton").enabled, data.loaded[i], "unload of " + i)
                compare(findChild(row, "loadButton").enabled, true)
                compare(findChild(row, "loadedGlyph").text, data.loaded[i] ? "\uf058" : "\uf05e")
            }
        }

        function test_nucUnloadAsks() {
            var editor = makeEditor()
            verify(editor.load(files.nucPack("corrections.xnucpk")))
            showTab(editor, 7)
            var nuc = findChild(editor, "nucConfig")
            var confirmation = findChild(nuc, "unloadConfirmation")
            var entry = editor.model.nucs.at(2)
            verify(entry.loaded)

            mouseClick(findChild(findChild(nuc, "nucRow2"), "unloadButton"))
            tryCompare(confirmation, "opened", true)
            verify(entry.loaded, "nothing is unloaded before the answer")
            mouseClick(findChild(confirmation, "denyButton"))
            tryCompare(confirmation, "visible", false)
            verify(entry.loaded)

            mouseClick(findChild(findChild(nuc, "nucRow2"), "unloadButton"))
            tryCompare(confirmation, "opened", true)
            mouseClick(findChild(confirmation, "confirmButton"))
            tryCompare(entry, "loaded", false)
            compare(nuc.selectedNucIndex, -1)
        }

        function test_nucFiles() {
            var editor = makeEditor()
            verify(editor.load(files.nucPack("corrections.xnucpk")))
            var nuc = findChild(editor, "nucConfig")

            nuc.selectedNucIndex = 0
            nuc.exportChosen(files.unwritable("zero.xnuc"))
            expectMessage(editor, "Export failed", true)
            compare(nuc.selectedNucIndex, -1)

            // Through the dialog's acceptance: the folder goes to the bridge.
            nuc.selectedNucIndex = 0
            findChild(nuc, "exportDialog").choose([files.url("zero.xnuc")])
            expectMessage(editor, "Export successful", false)
            verify(files.exists("zero.xnuc"))
            compare(files.bridge.lastDirectoryOpened, PathUtil.directoryFromFullPath(files.url("zero.xnuc")))

            nuc.selectedNucIndex = 1
            nuc.loadChosen(files.garbage("garbage.xnuc"))
            expectMessage(editor, "Load failed", true)
            verify(!editor.model.nucs.at(1).loaded)

            nuc.selectedNucIndex = 1
            nuc.loadChosen(files.url("zero.xnuc"))
            expectMessage(editor, "Load successful", false)
            verify(editor.model.nucs.at(1).loaded)

            // A row that went away while its dialog was open.
            nuc.selectedNucIndex = 12
            nuc.loadChosen(files.url("zero.xnuc"))
            expectMessage(editor, "Load failed", true)
        }

        // ---- ZEZ tags tab ----

        function test_zezTabbingChangesNothing() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var zez = findChild(editor, "zezTagsConfig")
            editor.model.commonTPFactValid = true
            editor.model.slantRangeValid = true
            editor.model.fovValid = true
            editor.model.bandpassOverride = true
            editor.model.slantRange = 12.345
            editor.model.fovHorz = 1.23456
            editor.model.bandpassOverrideLow = 3.04
            editor.apply()
            verify(!editor.model.dirty)
            var names = ["tpfactField", "slantRangeField", "fovHorzField", "fovVertField", "bandpassLowField",
                         "bandpassHighField"]
            for (var i = 0; i < names.length; ++i)
                findChild(zez, names[i]).editingFinished()
            verify(!editor.model.dirty, "tabbing through wrote nothing")
            compare(editor.model.slantRange, 12.345)
            compare(editor.model.fovHorz, 1.23456)
            compare(editor.model.bandpassOverrideLow, 3.04)

            var slant = findChild(zez, "slantRangeField")
            slant.text = "20.5"
            slant.editingFinished()
            compare(editor.model.slantRange, 20.5)
        }

        function test_zezSwitches() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var zez = findChild(editor, "zezTagsConfig")
            showTab(editor, 6)

            var slant = findChild(zez, "slantRangeField")
            editor.model.slantRangeValid = false
            slant.text = "150"
            var slantSwitch = findChild(zez, "slantRangeSwitch")
            mouseClick(slantSwitch)
            verify(editor.model.slantRangeValid)
            compare(editor.model.slantRange, 150)

            // Switched on with an empty field: on, and the wavelengths kept.
            editor.model.bandpassOverride = false
            var low = editor.model.bandpassOverrideLow
            var high = editor.model.bandpassOverrideHigh
            findChild(zez, "bandpassLowField").text = ""
            mouseClick(findChild(zez, "bandpassSwitch"))
            verify(editor.model.bandpassOverride)
            compare(editor.model.bandpassOverrideLow, low)
            compare(editor.model.bandpassOverrideHigh, high)

            var tp = editor.model.commonTPFactValid
            mouseClick(findChild(zez, "tpfactSwitch"))
            compare(editor.model.commonTPFactValid, !tp)
            compare(findChild(zez, "tpfactField").enabled, !tp)
        }

        function test_zezImportOptions() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var zez = findChild(editor, "zezTagsConfig")
            showTab(editor, 6)
            editor.model.tags.add("KEEP", "1")
            var options = findChild(zez, "importOptions")

            mouseClick(findChild(zez, "importButton"))
            tryCompare(options, "opened", true)
            verify(findChild(zez, "importButton").highlighted)
            mouseClick(findChild(zez, "importButton"))
            tryCompare(options, "visible", false)
            verify(!findChild(zez, "importButton").highlighted)
            compare(editor.model.tags.size, 1, "choosing no file changes nothing")

            zez.exportChosen(files.unwritable("tags.inc"))
            expectMessage(editor, "Export failed", true)
            zez.exportChosen(files.url("tags.inc"))
            expectMessage(editor, "Export successful", false)
            editor.model.tags.add("LATER", "2")
            zez.clearTagsFirst = true
            zez.importChosen(files.url("tags.inc"))
            expectMessage(editor, "Import successful", false)
            compare(editor.model.tags.indexOf("LATER"), -1, "cleared before the import")
            verify(editor.model.tags.indexOf("KEEP") >= 0)
            zez.importChosen(files.url("missing.inc"))
            expectMessage(editor, "Import failed", true)
        }

        function test_zezRemoveAllAsks() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var zez = findChild(editor, "zezTagsConfig")
            showTab(editor, 6)
            editor.model.tags.add("ONE", "1")
            editor.model.pages.at(1).tags.add("TWO", "2")
            var confirmation = findChild(zez, "removeAllConfirmation")

            mouseClick(findChild(zez, "removeAllTagsButton"))
            tryCompare(confirmation, "opened", true)
            compare(confirmation.text, "Are you sure you want to remove all additional ZEZ Tags?")
            mouseClick(findChild(confirmation, "denyButton"))
            tryCompare(confirmation, "visible", false)
            compare(editor.model.tags.size, 1)

            mouseClick(findChild(zez, "removeAllTagsButton"))
            tryCompare(confirmation, "opened", true)
            mouseClick(findChild(confirmation, "confirmButton"))
            tryCompare(editor.model.tags, "size", 0)
            compare(editor.model.pages.at(1).tags.size, 0)
        }

        function test_tagTables() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var zez = findChild(editor, "zezTagsConfig")
            showTab(editor, 6)
            var all = findChild(zez, "allPresetsTags")
            verify(findChild(all, "noTagsBox").visible)
            compare(all.height, 32 + 70)
            editor.model.tags.add("LISTED_TAG", "a")
            editor.model.tags.add("PLAIN_TAG", "p")
            compare(all.height, 32 + 2 * 33)
            verify(!findChild(all, "noTagsBox").visible)
            // A value that must come from its list is not typed here.
            verify(!all.valueFromListOnly("PLAIN_TAG"))
            verify(all.valueFromListOnly("LISTED_TAG"))
            verify(!all.valueFromListOnly("UNKNOWN"))
        }

        Component {
            id: optionsComponent
            ImportOptionsPopup {}
        }
        SignalSpy { id: clearSpy; signalName: "clearPressed" }
        SignalSpy { id: overwriteSpy; signalName: "overwritePressed" }

        function test_importOptionsPopup_data() {
            return [
                {tag: "clear first", button: "clearButton", clear: 1, overwrite: 0},
                {tag: "append and overwrite", button: "overwriteButton", clear: 0, overwrite: 1},
            ]
        }

        function test_importOptionsPopup(data) {
            var options = createTemporaryObject(optionsComponent, root)
            clearSpy.clear()
            overwriteSpy.clear()
            clearSpy.target = options
            overwriteSpy.target = options
            options.open()
            tryCompare(options, "opened", true)
            mouseClick(findChild(options.contentItem, data.button))
            tryCompare(options, "visible", false)
            compare(clearSpy.count, data.clear)
            compare(overwriteSpy.count, data.overwrite)
        }

        // ---- Tag dialog ----

        function definition(dialog, name) {
            var list = dialog.filteredList
            for (var i = 0; i < list.size; ++i)
                if (list.at(i).name === name)
                    return list.at(i)
            return null
        }

        function openTagDialog(editor, allPresets, preset, name, value) {
            var zez = findChild(editor, "zezTagsConfig")
            var dialog = findChild(zez, "tagDialog")
            zez.openTagDialog(allPresets, preset, name, value)
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function closeDialog(dialog) {
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_tagSave_data() {
            return [
                {tag: "nothing chosen", def: "", save: false},
                {tag: "free value, none typed", def: "PLAIN_TAG", save: false, name: "PLAIN_TAG"},
                {tag: "free value typed", def: "PLAIN_TAG", free: "v", save: true, name: "PLAIN_TAG", value: "v"},
                {tag: "list value", def: "LISTED_TAG", save: true, name: "LISTED_TAG", value: "a"},
                {tag: "suggestion", def: "SUGGESTED_TAG", save: true, value: "x"},
                {tag: "own value instead of a suggestion, empty", def: "SUGGESTED_TAG", typed: "", save: false},
                {tag: "own value instead of a suggestion", def: "SUGGESTED_TAG", typed: "z", save: true, value: "z"},
                {tag: "parameter left empty", def: "ROI%Index%_LABEL", free: "v", save: false},
                {tag: "parameter given", def: "ROI%Index%_LABEL", free: "v", params: {Index: "3"}, save: true,
                 name: "ROI3_LABEL"},
                {tag: "set by its switch", def: "SLTRNG", save: false, notice: "notSettableNotice"},
                {tag: "preset tag on a preset", def: "GAIN_%Sub-Frame%", preset: 1, free: "2", save: true, name: "GAIN"},
                {tag: "user defined, no name", user: ["", "v"], save: false},
                {tag: "user defined, no value", user: ["N", ""], save: false},
                {tag: "user defined", user: ["N", "v"], save: true, name: "N", value: "v"},
            ]
        }

        function test_tagSave(data) {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var preset = data.preset === undefined ? -1 : data.preset
            var dialog = openTagDialog(editor, preset < 0, preset)
            compare(dialog.title, preset < 0 ? "Add Tag - All Presets" : "Add Tag - Preset " + preset)
            if (data.def !== "" && data.def !== undefined) {
                var def = definition(dialog, data.def)
                verify(def, data.def + " is listed")
                dialog.selectDefinition(def)
            }
            if (data.user) {
                mouseClick(findChild(dialog, "userDefinedRadio"))
                verify(dialog.userDefinedMode)
                findChild(dialog, "userNameField").text = data.user[0]
                findChild(dialog, "freeValueField").text = data.user[1]
            }
            if (data.free !== undefined)
                findChild(dialog, "freeValueField").text = data.free
            if (data.typed !== undefined) {
                mouseClick(findChild(dialog, "suggestionUserRadio"))
                findChild(dialog, "suggestionField").text = data.typed
            }
            for (var p in (data.params || {}))
                dialog.setParamValue(p, data.params[p])
            if (data.notice)
                verify(findChild(dialog, data.notice).visible)
            var save = findChild(dialog, "saveButton")
            compare(save.enabled, data.save)
            if (data.name !== undefined)
                compare(dialog.resultingTagName, data.name)
            if (!data.save) {
                closeDialog(dialog)
                return
            }
            var value = dialog.resultingTagValue
            if (data.value !== undefined)
                compare(value, data.value)
            var name = dialog.resultingTagName
            mouseClick(save)
            tryCompare(dialog, "visible", false)
            var list = preset < 0 ? editor.model.tags : editor.model.pages.at(preset).tags
            compare(list.valueByName(name), value)
            // Closed: back to its first state.
            compare(dialog.width, 1000)
            verify(!dialog.userDefinedMode)
            compare(dialog.selectedDef, null)
        }

        // The tables' add and edit buttons open the dialog on their list.
        function test_tagTablesOpenTheDialog() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            showTab(editor, 6)
            var zez = findChild(editor, "zezTagsConfig")
            var dialog = findChild(zez, "tagDialog")
            var tables = findChild(zez, "presetTagTables")
            compare(tables.count, 4)
            var second = tables.itemAt(1)
            compare(findChild(second, "tableTitle").text, "Preset 1")
            findChild(second, "addTagButton").clicked()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Add Tag - Preset 1")
            verify(!dialog.addToAllPresets)
            compare(dialog.presetNumber, 1)
            closeDialog(dialog)

            editor.model.pages.at(1).tags.add("MINE", "v")
            waitForRendering(zez)
            findChild(second, "editTagButton").clicked()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Edit Tag - Preset 1")
            compare(dialog.editTagName, "MINE")
            compare(dialog.editTagValue, "v")
            closeDialog(dialog)
            compare(dialog.editTagName, "", "closing clears the edit")
        }

        function test_tagFilter() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var dialog = openTagDialog(editor, true, -1)
            var filter = findChild(dialog, "filterField")
            filter.text = "nothing like it"
            tryCompare(findChild(dialog, "noMatchText"), "visible", true)
            mouseClick(findChild(dialog, "clearFilterButton"))
            compare(filter.text, "")
            tryCompare(findChild(dialog, "noMatchText"), "visible", false)
            closeDialog(dialog)
        }

        function test_tagEdit() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            editor.model.tags.add("MINE", "old")
            editor.model.tags.add("LISTED_TAG", "b")

            // Unknown to the database: the user's own, renamed in place.
            var dialog = openTagDialog(editor, true, -1, "MINE", "old")
            compare(dialog.title, "Edit Tag - All Presets")
            verify(dialog.userDefinedMode)
            compare(dialog.width, 500)
            compare(findChild(dialog, "userNameField").text, "MINE")
            findChild(dialog, "userNameField").text = "YOURS"
            findChild(dialog, "freeValueField").text = "new"
            mouseClick(findChild(dialog, "saveButton"))
            tryCompare(dialog, "visible", false)
            compare(editor.model.tags.indexOf("MINE"), -1)
            compare(editor.model.tags.valueByName("YOURS"), "new")
            compare(editor.model.tags.size, 2)

            // Known: its definition, the stored value chosen in its list.
            dialog = openTagDialog(editor, true, -1, "LISTED_TAG", "b")
            verify(!dialog.userDefinedMode)
            compare(dialog.selectedDef.name, "LISTED_TAG")
            compare(findChild(dialog, "listBox").currentText, "b")
            verify(findChild(dialog, "saveButton").enabled)
            closeDialog(dialog)
        }

        // ---- Batch apply ----

        function applyDialogOf(editor) {
            return findChild(editor, "applyCalDialog")
        }

        function test_applyOpensEmpty() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var queue = editor.model.batchApply
            queue.add("file:///left/over.ats")
            var dialog = applyDialogOf(editor)
            editor.startApplyCalProcess()
            tryCompare(dialog, "opened", true)
            compare(queue.entries.size, 0)
            verify(findChild(dialog, "emptyQueueText").visible)
            verify(!findChild(dialog, "applyButton").enabled)
            verify(!findChild(dialog, "progressRow").enabled)
            dialog.accept()
            tryCompare(dialog, "visible", false)
        }

        function test_applyRun() {
            var editor = makeEditor()
            verify(editor.load(files.calibration("four.cal")))
            var queue = editor.model.batchApply
            fixture.installFakeRegistry(queue)
            var dialog = applyDialogOf(editor)
            editor.startApplyCalProcess()
            tryCompare(dialog, "opened", true)
            findChild(dialog, "filesDialog").choose(["file:///r/one.ats", "file:///r/fail.ats", "file:///r/hold.ats"])
            compare(queue.entries.size, 3)
            compare(files.bridge.lastDirectoryOpened, PathUtil.directoryFromFullPath("file:///r/one.ats"))
            verify(!findChild(dialog, "emptyQueueText").visible)
            verify(findChild(dialog, "emptyQueueButton").enabled)

            mouseClick(findChild(dialog, "applyButton"))
            // Held at the third recording: only Stop is offered.
            tryCompare(fixture, "storeCount", 3)
            verify(queue.applying)
            verify(!findChild(dialog, "closeButton").visible)
            verify(findChild(dialog, "stopButton").visible)
            verify(!findChild(dialog, "addFilesButton").enabled)
            verify(!findChild(dialog, "emptyQueueButton").enabled)
            verify(!findChild(dialog, "applyButton").enabled)
            tryCompare(findChild(dialog, "failedText"), "text", "1 failed")

            fixture.release()
            tryCompare(queue, "applying", false)
            compare(findChild(dialog, "countText").text, "2 / 3")
            verify(findChild(dialog, "failedBox").visible)
            verify(findChild(dialog, "closeButton").visible)
            compare(queue.entries.at(1).status, UserCalibrationBatchApplyEntry.STATUS_FAILED)
            compare(queue.entries.at(2).status, UserCalibrationBatchApplyEntry.STATUS_SUCCEEDED)
            dialog.accept()
            tryCompare(dialog, "visible", false)
        }

        function test_applyWithoutCalibrationAsks() {
            var editor = makeEditor()
            verify(editor.load(files.nucPack("corrections.xnucpk")))
            verify(!editor.model.hasCal)
            var queue = editor.model.batchApply
            fixture.installFakeRegistry(queue)
            var dialog = applyDialogOf(editor)
            editor.startApplyCalProcess()
            tryCompare(dialog, "opened", true)
            dialog.addFiles(["file:///r/one.ats"])
            var confirmation = findChild(dialog, "removalConfirmation")

            mouseClick(findChild(dialog, "applyButton"))
            tryCompare(confirmation, "opened", true)
            verify(!queue.applying)
            mouseClick(findChild(confirmation, "denyButton"))
            tryCompare(confirmation, "visible", false)
            compare(fixture.storeCount, 0)

            mouseClick(findChild(dialog, "applyButton"))
            tryCompare(confirmation, "opened", true)
            mouseClick(findChild(confirmation, "confirmButton"))
            tryCompare(fixture, "storeCount", 1)
            tryCompare(queue, "applying", false)
            compare(queue.entries.at(0).status, UserCalibrationBatchApplyEntry.STATUS_SUCCEEDED)
            dialog.accept()
            tryCompare(dialog, "visible", false)
        }
    }
}
