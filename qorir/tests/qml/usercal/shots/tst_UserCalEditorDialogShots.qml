// Pictures of the graph dialog as the points tab opens it (Edit Graph on
// the selected graph) and of the background dialog as the coefficients tab
// opens it, over the whole editor, written as PNG files into QOR_SHOTS_DIR.
// Each picture is checked first (ShotCheck.js): the dialog lies inside it
// and shows something.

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

    Component {
        id: editorComponent
        UserCalConfigItem {
            anchors.fill: parent
            documentModel: null
            showTutorialPane: true
        }
    }

    TestCase {
        id: test
        name: "UserCalEditorDialogShots"
        when: windowShown

        // Checks the picture of the dialog and saves it.
        function shoot(name, subject) {
            waitForRendering(root)
            var folder = files.shotsFolder()
            verify(folder !== "", "QOR_SHOTS_DIR names a folder")
            var image = grabImage(root)
            image.save(folder + "/" + name + ".png")
            ShotCheck.verifyPicture(test, image, root, subject, name)
        }

        function makeEditor(tab) {
            var editor = createTemporaryObject(editorComponent, root, {bridgeModel: files.bridge})
            tryVerify(() => editor.pagesMade, 5000, "every page of the editor made")
            verify(editor.load(files.calibration("four-presets.cal")))
            var popup = findChild(editor, "messagePopup")
            popup.close()
            tryCompare(popup, "visible", false)
            editor.leftTabSelectedIndex = tab
            return editor
        }

        function test_graphDialogFromThePointsTab() {
            var editor = makeEditor(4)
            var form = findChild(editor, "calPointsConfig")
            tryCompare(form, "visible", true)
            mouseClick(findChild(form, "editGraphButton"))
            var dialog = form.graphDialog
            verify(dialog)
            tryCompare(dialog, "opened", true)
            shoot("usercal-points-graph-dialog", dialog)
            mouseClick(findChild(dialog, "cancelButton"))
            tryCompare(dialog, "visible", false)
        }

        function test_backgroundDialogFromTheCoefficientsTab() {
            var editor = makeEditor(5)
            var form = findChild(editor, "coefficientsConfig")
            tryCompare(form, "visible", true)
            var page = editor.model.pages.at(0)
            page.overrideCoeffs = true
            page.overrideOrder = -1
            var button = findChild(findChild(form, "pageBlock0"), "backgroundDialogButton")
            tryCompare(button, "enabled", true)
            mouseClick(button)
            var dialog = form.backgroundDialog
            verify(dialog)
            tryCompare(dialog, "opened", true)
            shoot("usercal-coefficients-background-dialog", dialog)
            mouseClick(findChild(dialog, "cancelButton"))
            tryCompare(dialog, "visible", false)
        }
    }
}
