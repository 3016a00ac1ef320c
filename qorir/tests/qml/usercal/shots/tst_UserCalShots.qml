// Pictures of the user calibration editor for a person to look at: every
// tab over a calibration of 4 presets and 3 rows, the points row dialog, and
// the preset-count and import-source dialogs, written as PNG files into
// QOR_SHOTS_DIR. Each picture is checked first (ShotCheck.js): what it
// photographs lies inside it and shows something, and every tab shows a
// picture of its own.

import QtQuick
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

    UserCalConfigItem {
        id: editor
        anchors.fill: parent
        documentModel: null
        bridgeModel: files.bridge
        showTutorialPane: true
    }

    TestCase {
        id: test
        name: "UserCalShots"
        when: windowShown

        function initTestCase() {
            tryVerify(() => editor.pagesMade, 5000, "every page of the editor made")
        }

        // Checks the picture of the subject (the form or dialog shown) and
        // saves it; returns the picture.
        function shoot(name, subject) {
            waitForRendering(root)
            var folder = files.shotsFolder()
            verify(folder !== "", "QOR_SHOTS_DIR names a folder")
            var image = grabImage(root)
            image.save(folder + "/" + name + ".png")
            ShotCheck.verifyPicture(test, image, root, subject, name)
            return image
        }

        function shownForm() {
            return findChild(editor, "configStack").children[editor.leftTabSelectedIndex]
        }

        function test_tabs() {
            verify(editor.load(files.calibration("four-presets.cal")))
            // No message of an earlier picture over these.
            var popup = findChild(editor, "messagePopup")
            popup.close()
            tryCompare(popup, "visible", false)
            var previous = null
            for (var i = 0; i < 8; ++i) {
                editor.leftTabSelectedIndex = i
                shoot("usercal-tab" + i, shownForm())
                // The form's own picture, without the tab buttons.
                var image = grabImage(shownForm())
                verify(previous === null || !image.equals(previous), "tab " + i + " shows a form of its own")
                previous = image
            }
            editor.leftTabSelectedIndex = 0
        }

        // The points tab with its reflected radiances of both kinds, and its
        // row dialog adding a point and editing one's reflected radiance.
        function test_pointsDialog() {
            verify(editor.load(files.calibration("four-presets.cal")))
            var popup = findChild(editor, "messagePopup")
            popup.close()
            tryCompare(popup, "visible", false)
            var rows = editor.model.rows
            rows.at(1).reflectedRadiance.type = UserCalibrationReflectedRadianceModel.Calculate
            rows.at(2).reflectedRadiance.type = UserCalibrationReflectedRadianceModel.Constant
            rows.at(2).reflectedRadiance.constant = 0.00125
            rows.at(0).measurements.at(3).exists = false
            editor.leftTabSelectedIndex = 4
            shoot("usercal-points", findChild(editor, "calPointsConfig"))
            var form = findChild(editor, "calPointsConfig")
            var dialog = findChild(form, "rowDialog")
            form.editWholePointRow(rows.at(1))
            tryCompare(dialog, "opened", true)
            shoot("usercal-points-row-dialog", dialog)
            dialog.reject()
            tryCompare(dialog, "visible", false)
            form.onlyEditRRInRow(rows.at(2))
            tryCompare(dialog, "opened", true)
            shoot("usercal-points-reflected-dialog", dialog)
            dialog.reject()
            tryCompare(dialog, "visible", false)
            editor.leftTabSelectedIndex = 0
        }

        // Two response files, one switched off.
        function test_additionalResponses() {
            editor.configNewCalWithoutDocumentModel()
            verify(editor.load(files.calibration("four-presets.cal")))
            var popup = findChild(editor, "messagePopup")
            popup.close()
            tryCompare(popup, "visible", false)
            var form = findChild(editor, "additionalSpecRespConfig")
            var filter = [], mirror = []
            for (var i = 0; i <= 30; ++i) {
                var w = 2.5 + 0.1 * i
                filter.push(w.toFixed(2) + "\t" + (w < 3.4 || w > 4.8 ? "0.05" : "0.92"))
                mirror.push(w.toFixed(2) + "\t" + (0.6 + 0.01 * i).toFixed(2))
            }
            verify(form.addResponse(files.textFile("cold-filter.prn", filter.join("\n") + "\n")))
            verify(form.addResponse(files.textFile("gold-mirror.prn", mirror.join("\n") + "\n")))
            editor.leftTabSelectedIndex = 3
            shoot("usercal-additional-responses", form)
            editor.model.removeAllAdditionalResponses()
            form.updateGraph()
            editor.leftTabSelectedIndex = 0
        }

        function test_dialogs() {
            verify(editor.load(files.calibration("four-presets.cal")))
            editor.editNumPresets()
            var presets = findChild(editor, "editNumPresetsDialog")
            tryCompare(presets, "opened", true)
            mouseClick(findChild(presets, "presets1"))
            shoot("usercal-preset-count", presets)
            presets.reject()
            tryCompare(presets, "visible", false)

            editor.importPreset(2, files.calibration("source.cal"))
            var importDialog = findChild(editor, "importPresetDialog")
            tryCompare(importDialog, "opened", true)
            mouseClick(findChild(importDialog, "sourcePresets").itemAt(1))
            shoot("usercal-import-source", importDialog)
            importDialog.reject()
            tryCompare(importDialog, "visible", false)

            editor.exportTemplate(files.unwritable("template.cal"))
            var popup = findChild(editor, "messagePopup")
            tryCompare(popup, "opacity", 1)
            shoot("usercal-export-failed", popup)
        }
    }
}
