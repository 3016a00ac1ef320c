// The user calibration editor as the hosting window drives it: which tabs
// are enabled and shown for each kind of file and with a document, the file
// summary, tab selection, and the messages of the file operations: a
// failed load, save, export and import each say so in the red accent, and
// a failed save is returned so that the window stays open.
// The calibration is 4 presets of 3 points at the same three temperatures.

import QtQuick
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
        id: editorComponent
        UserCalConfigItem {
            width: root.width
            height: root.height
            showTutorialPane: true
        }
    }

    TestCase {
        id: test
        name: "UserCalEditor"
        when: windowShown

        property var files: null

        function init() {
            files = createTemporaryObject(filesComponent, test)
            verify(files)
        }

        function makeEditor(withDocument) {
            var editor = createTemporaryObject(editorComponent, root, {
                documentModel: withDocument ? files.document : null,
                bridgeModel: files.bridge
            })
            verify(editor)
            return editor
        }

        function tabs(editor) {
            var out = []
            for (var i = 0; i < 8; ++i)
                out.push(findChild(editor, "tab" + i))
            return out
        }

        function enabledTabs(editor) {
            return tabs(editor).map(function (t) { return t.enabled })
        }

        function popup(editor) {
            return findChild(editor, "messagePopup")
        }

        function colourText(c) {
            return Qt.rgba(c.r, c.g, c.b, c.a).toString()
        }

        function test_tabs_data() {
            var all = [true, true, true, true, true, true, true]
            return [
                {tag: "new calibration", start: "new", enabled: all.concat([false]), nucShown: true,
                 summary: "Calibration File\n4 Presets"},
                {tag: "unloaded", start: "unload", enabled: all.concat([false]), nucShown: true,
                 summary: "Calibration File\nNo Calibration"},
                {tag: "calibration file", start: "cal", enabled: all.concat([false]), nucShown: true,
                 summary: "Calibration File\n4 Presets"},
                {tag: "correction pack", start: "pack", enabled: [true, false, false, false, false, false, false, true],
                 nucShown: true, summary: "NUC/Correction Pack File\nNo Calibration"},
                {tag: "with a document", start: "document", enabled: all.concat([false]), nucShown: false,
                 summary: ""},
            ]
        }

        function test_tabs(data) {
            var editor = makeEditor(data.start === "document")
            if (data.start === "new" || data.start === "unload")
                editor.configNewCalWithoutDocumentModel()
            if (data.start === "unload")
                editor.unload()
            if (data.start === "cal")
                verify(editor.load(files.calibration("four.cal")))
            if (data.start === "pack")
                verify(editor.load(files.nucPack("corrections.xnucpk")))
            if (data.start === "document")
                editor.configWithDocumentModel(true)
            compare(enabledTabs(editor), data.enabled)
            compare(tabs(editor)[7].visible, data.nucShown, "the corrections tab")
            var summary = findChild(editor, "fileSummary")
            compare(summary.visible, data.summary !== "")
            if (data.summary !== "")
                compare(findChild(editor, "fileSummaryText").text, data.summary)
            compare(editor.documentModelExists(), data.start === "document")
        }

        function test_tabSelection() {
            var editor = makeEditor(false)
            editor.configNewCalWithoutDocumentModel()
            var t = tabs(editor)
            mouseClick(t[4])
            compare(editor.leftTabSelectedIndex, 4)
            verify(t[4].selected && !t[0].selected)
            compare(findChild(editor, "configStack").currentIndex, 4)
            // A tab that becomes disabled keeps the selection where it was.
            verify(editor.load(files.nucPack("corrections.xnucpk")))
            verify(!t[4].enabled)
            compare(editor.leftTabSelectedIndex, 4)
            mouseClick(t[7])
            compare(editor.leftTabSelectedIndex, 7)
        }

        // The shown page comes with the editor, every other one a turn
        // after it; a tab clicked before its page's turn shows the page
        // whole at once, and only the selected page is shown.
        function test_pagesMadeTurnByTurn() {
            var editor = makeEditor(false)
            verify(editor.load(files.calibration("four.cal")))
            var stack = findChild(editor, "configStack")
            var names = ["camSpecResponseConfig", "atmoCompensationConfig", "additionalSpecRespConfig",
                         "calPointsConfig", "coefficientsConfig", "zezTagsConfig", "nucConfig"]
            verify(stack.children[0].item !== null, "the shown page comes with the editor")
            compare(findChild(editor, "zezTagsConfig"), null, "a later page waits for its turn")
            mouseClick(tabs(editor)[6])
            var zez = findChild(editor, "zezTagsConfig")
            verify(zez !== null, "the clicked tab's page is made at once")
            verify(zez.visible)
            compare([zez.width, zez.height], [stack.width, stack.height], "the page fills the form column")
            tryVerify(() => editor.pagesMade, 5000, "every page made")
            compare(names.map(n => findChild(editor, n) !== null), [true, true, true, true, true, true, true])
            compare(names.map(n => findChild(editor, n).visible), [false, false, false, false, false, true, false])
            verify(!stack.children[0].item.visible)
            compare(findChild(editor, "zezTagsConfig"), zez, "a page once made stays")
        }

        function test_documentUnit() {
            var without = makeEditor(false)
            compare(without.documentModelUnit(), -1)
            compare(without.setDocumentModelUnitToCounts(), -1)
            var editor = makeEditor(true)
            compare(editor.setDocumentModelUnitToCounts(), DocumentModel.COUNTS)
            compare(editor.documentModelUnit(), DocumentModel.COUNTS)
        }

        function test_messages() {
            var editor = makeEditor(false)
            var p = popup(editor)
            editor.showMessageEx("", 100, "red")
            verify(!p.visible, "an empty message shows nothing")
            editor.showMessage("Hello", 0)
            verify(p.visible)
            compare(p.message, "Hello")
            compare(p.interval, 5000, "no interval means five seconds")
            compare(colourText(p.popupBackgroundColor), colourText(ZyloColors.zyloAccentBlue))
        }

        function test_failures_data() {
            return [
                {tag: "load", run: function (e, f) { return e.load(f.garbage("broken.cal")) }, text: "Load failed"},
                {tag: "load of a missing file", run: function (e, f) { return e.load(f.url("missing.cal")) }, text: "Load failed"},
                {tag: "save as", run: function (e, f) { e.configNewCalWithoutDocumentModel(); return e.saveAs(f.unwritable("x.cal")) }, text: "Save failed"},
                {tag: "export", run: function (e, f) { e.configNewCalWithoutDocumentModel(); return e.exportTemplate(f.unwritable("x.cal")) }, text: "Export failed"},
                {tag: "replace", run: function (e, f) { e.configNewCalWithoutDocumentModel(); return e.replaceCalibration(f.garbage("broken.cal")) }, text: "Replacement failed"},
                {tag: "extract", run: function (e, f) { e.configNewCalWithoutDocumentModel(); return e.extractSinglePreset(0, f.unwritable("x.cal")) }, text: "Extract failed"},
            ]
        }

        function test_failures(data) {
            var editor = makeEditor(false)
            var ok = data.run(editor, files)
            compare(ok, false, "the failure is returned")
            var p = popup(editor)
            verify(p.visible)
            compare(p.message, data.text)
            compare(p.interval, 5000)
            compare(colourText(p.popupBackgroundColor), colourText(ZyloColors.zyloAccentRed))
        }

        function test_saveAsWrites() {
            var editor = makeEditor(false)
            editor.configNewCalWithoutDocumentModel()
            verify(editor.saveAs(files.url("saved.cal")))
            verify(files.exists("saved.cal"))
            verify(!popup(editor).visible, "success needs no word")
        }

        function test_importPreset() {
            var editor = makeEditor(false)
            editor.configNewCalWithoutDocumentModel()
            var dialog = findChild(editor, "importPresetDialog")
            // An unreadable source offers nothing to import.
            editor.importPreset(1, files.garbage("broken.cal"))
            tryCompare(dialog, "opened", true)
            verify(findChild(dialog, "noPresetsFrame").visible)
            verify(!findChild(dialog, "importButton").enabled)
            mouseClick(findChild(dialog, "cancelButton"))
            tryCompare(dialog, "visible", false)

            // A readable one lists its presets; the choice is not carried
            // over to the next opening.
            var source = files.calibration("source.cal")
            editor.importPreset(1, source)
            tryCompare(dialog, "opened", true)
            compare(dialog.sourcePresetStrings.length, 4)
            compare(dialog.chosenSourcePreset, -1)
            mouseClick(findChild(dialog, "sourcePresets").itemAt(2))
            compare(dialog.chosenSourcePreset, 2)
            mouseClick(findChild(dialog, "cancelButton"))
            tryCompare(dialog, "visible", false)
            editor.importPreset(1, source)
            tryCompare(dialog, "opened", true)
            compare(dialog.chosenSourcePreset, -1, "a new opening, a new choice")

            // The file gone before the import: the import fails and says so.
            mouseClick(findChild(dialog, "sourcePresets").itemAt(2))
            verify(files.remove("source.cal"))
            mouseClick(findChild(dialog, "importButton"))
            tryCompare(dialog, "visible", false)
            compare(popup(editor).message, "Import failed")

            // And a good import says so too.
            source = files.calibration("source2.cal")
            editor.importPreset(1, source)
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog, "sourcePresets").itemAt(0))
            mouseClick(findChild(dialog, "importButton"))
            tryCompare(dialog, "visible", false)
            compare(popup(editor).message, "Import successful")
        }
    }
}
