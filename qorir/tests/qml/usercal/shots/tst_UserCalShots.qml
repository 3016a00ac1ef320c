// Pictures of the user calibration editor for a person to look at: every
// tab over a calibration of 4 presets and 3 rows, and the preset-count and
// import-source dialogs, written as PNG files into QOR_SHOTS_DIR.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0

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
        name: "UserCalShots"
        when: windowShown

        function shoot(name) {
            waitForRendering(root)
            var folder = files.shotsFolder()
            verify(folder !== "", "QOR_SHOTS_DIR names a folder")
            var image = grabImage(root)
            image.save(folder + "/" + name + ".png")
        }

        function test_tabs() {
            verify(editor.load(files.calibration("four-presets.cal")))
            // No message of an earlier picture over these.
            var popup = findChild(editor, "messagePopup")
            popup.close()
            tryCompare(popup, "visible", false)
            for (var i = 0; i < 8; ++i) {
                editor.leftTabSelectedIndex = i
                shoot("usercal-tab" + i)
            }
            editor.leftTabSelectedIndex = 0
        }

        function test_dialogs() {
            verify(editor.load(files.calibration("four-presets.cal")))
            editor.editNumPresets()
            var presets = findChild(editor, "editNumPresetsDialog")
            tryCompare(presets, "opened", true)
            mouseClick(findChild(presets, "presets1"))
            shoot("usercal-preset-count")
            presets.reject()
            tryCompare(presets, "visible", false)

            editor.importPreset(2, files.calibration("source.cal"))
            var importDialog = findChild(editor, "importPresetDialog")
            tryCompare(importDialog, "opened", true)
            mouseClick(findChild(importDialog, "sourcePresets").itemAt(1))
            shoot("usercal-import-source")
            importDialog.reject()
            tryCompare(importDialog, "visible", false)

            editor.exportTemplate(files.unwritable("template.cal"))
            var popup = findChild(editor, "messagePopup")
            tryCompare(popup, "opacity", 1)
            shoot("usercal-export-failed")
        }
    }
}
