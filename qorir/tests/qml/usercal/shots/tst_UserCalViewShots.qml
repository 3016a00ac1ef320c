// Pictures of the editor's ZEZ tags and corrections tabs and of its graph,
// tag, background and batch apply dialogs (the last midway through a run
// over a fake registry), written as PNG files into QOR_SHOTS_DIR. Each
// picture is checked first (ShotCheck.js): what it photographs lies inside
// it and shows something.

import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0
import "ShotCheck.js" as ShotCheck

Item {
    id: root
    width: 1280
    height: 800

    UserCalTestFiles {
        id: files
    }
    UserCalViewsFixture {
        id: fixture
        Component.onCompleted: fillTagDatabase()
    }

    Component {
        id: editorComponent
        UserCalConfigItem {
            anchors.fill: parent
            documentModel: null
            showTutorialPane: true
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

    TestCase {
        id: test
        name: "UserCalViewShots"
        when: windowShown

        function cleanup() {
            fixture.release()
        }

        // Checks the picture of the subject (the form or dialog shown) and
        // saves it.
        function shoot(name, subject) {
            waitForRendering(root)
            var folder = files.shotsFolder()
            verify(folder !== "", "QOR_SHOTS_DIR names a folder")
            var image = grabImage(root)
            image.save(folder + "/" + name + ".png")
            ShotCheck.verifyPicture(test, image, root, subject, name)
        }

        function shownForm(editor) {
            return findChild(editor, "configStack").children[editor.leftTabSelectedIndex]
        }

        function makeEditor(url) {
            var editor = createTemporaryObject(editorComponent, root, {bridgeModel: files.bridge})
            tryVerify(() => editor.pagesMade, 5000, "every page of the editor made")
            verify(editor.load(url))
            var popup = findChild(editor, "messagePopup")
            popup.close()
            tryCompare(popup, "visible", false)
            return editor
        }

        // The response and atmosphere forms with their curves, as a window
        // that starts the editor and then loads a file shows them.
        function test_radiometricGraphs() {
            var editor = createTemporaryObject(editorComponent, root, {bridgeModel: files.bridge})
            tryVerify(() => editor.pagesMade, 5000, "every page of the editor made")
            editor.configNewCalWithoutDocumentModel()
            verify(editor.load(files.calibration("four-presets.cal")))
            var popup = findChild(editor, "messagePopup")
            popup.close()
            tryCompare(popup, "visible", false)
            editor.leftTabSelectedIndex = 1
            shoot("usercal-response-graph", shownForm(editor))
            editor.model.modtranUrl = files.modtran("atmosphere.txt")
            editor.model.modtranUseTotalTrans = true
            editor.model.modtranUsePathThermal = true
            findChild(editor, "atmoCompensationConfig").updateGraph()
            editor.leftTabSelectedIndex = 2
            shoot("usercal-atmosphere-graph", shownForm(editor))
        }

        function test_zezTab() {
            var editor = makeEditor(files.calibration("four-presets.cal"))
            editor.model.slantRangeValid = true
            editor.model.slantRange = 1250
            editor.model.fovValid = true
            editor.model.fovHorz = 410.5
            editor.model.fovVert = 410.5
            editor.model.tags.add("PLAIN_TAG", "site 4")
            editor.model.tags.add("LISTED_TAG", "b")
            editor.model.pages.at(1).tags.add("GAIN", "2")
            editor.leftTabSelectedIndex = 6
            shoot("usercal-zez-tags", shownForm(editor))
        }

        function test_nucTab() {
            var editor = makeEditor(files.nucPack("corrections.xnucpk"))
            editor.leftTabSelectedIndex = 7
            shoot("usercal-corrections", shownForm(editor))
        }

        function test_tagDialog() {
            var editor = makeEditor(files.calibration("four-presets.cal"))
            editor.leftTabSelectedIndex = 6
            var zez = findChild(editor, "zezTagsConfig")
            var dialog = findChild(zez, "tagDialog")
            zez.openTagDialog(true, -1)
            tryCompare(dialog, "opened", true)
            var list = dialog.filteredList
            for (var i = 0; i < list.size; ++i)
                if (list.at(i).name === "SUGGESTED_TAG")
                    dialog.selectDefinition(list.at(i))
            shoot("usercal-tag-dialog", dialog)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_graphDialog() {
            var editor = makeEditor(files.calibration("four-presets.cal"))
            var dialog = createTemporaryObject(graphDialogComponent, root)
            dialog.startAdd(editor.model)
            tryCompare(dialog, "opened", true)
            var list = dialog.graph.availableItems
            var wanted = [UserCalibrationGraphItem.TYPE_COUNTS_VS_TEMPERATURE,
                          UserCalibrationGraphItem.TYPE_COUNTS_VS_TEMPERATURE_FIT,
                          UserCalibrationGraphItem.TYPE_COUNTS_VS_RADIANCE]
            for (var w = 0; w < wanted.length; ++w) {
                for (var i = 0; i < list.size; ++i) {
                    if (list.at(i).type === wanted[w]) {
                        dialog.addCurve(list.at(i))
                        break
                    }
                }
            }
            shoot("usercal-graph-dialog", dialog)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_backgroundDialog() {
            var editor = makeEditor(files.calibration("four-presets.cal"))
            var dialog = createTemporaryObject(backgroundDialogComponent, root)
            dialog.pageModel = editor.model.pages.at(0)
            dialog.open()
            tryCompare(dialog, "opened", true)
            shoot("usercal-background-dialog", dialog)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_applyDialogMidRun() {
            var editor = makeEditor(files.calibration("four-presets.cal"))
            var queue = editor.model.batchApply
            fixture.installFakeRegistry(queue)
            var dialog = findChild(editor, "applyCalDialog")
            editor.startApplyCalProcess()
            tryCompare(dialog, "opened", true)
            dialog.addFiles(["file:///data/runs/run-001.ats", "file:///data/runs/run-002-fail.ats",
                             "file:///data/runs/run-003.ats", "file:///data/runs/run-004-hold.ats",
                             "file:///data/runs/run-005.ats"])
            queue.start()
            tryCompare(fixture, "storeCount", 4)
            tryCompare(queue, "numFailed", 1)
            shoot("usercal-apply-midrun", dialog)
            fixture.release()
            tryCompare(queue, "applying", false)
            dialog.accept()
            tryCompare(dialog, "visible", false)
        }
    }
}
