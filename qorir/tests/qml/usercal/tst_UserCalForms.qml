// The editor's radiometric forms over a calibration model: the camera
// response form's placeholder per method and file state, the bandpass
// fields (reversed bounds turn the arrows orange and are kept as entered;
// tabbing through the fields changes nothing); the atmosphere form's
// placeholder and switches as a MODTRAN file is loaded, used and unloaded.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import com.zylo.qorui 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 900
    height: 600

    Component {
        id: modelComponent
        UserCalibrationModel {}
    }
    Component {
        id: formComponent
        CamSpecResponseConfig {
            designedWidth: 880
            designedHeight: 580
        }
    }
    Component {
        id: atmoComponent
        AtmoCompensationConfig {
            designedWidth: 880
            designedHeight: 580
        }
    }
    Component {
        id: filesComponent
        UserCalTestFiles {}
    }

    TestCase {
        id: test
        name: "UserCalForms"
        when: windowShown

        function make() {
            var files = createTemporaryObject(filesComponent, test)
            var model = createTemporaryObject(modelComponent, test, {bridge: files.bridge})
            model.create()
            var form = createTemporaryObject(formComponent, root, {ucModel: model, specRespGraph: model.createGraph()})
            return {files: files, model: model, form: form}
        }

        function colourText(c) { return Qt.rgba(c.r, c.g, c.b, c.a).toString() }

        function test_placeholder_data() {
            return [
                {tag: "bandpass", method: 0, file: "", graph: true, text: "", error: false},
                {tag: "file method, no file", method: 1, file: "", graph: false, text: "No file loaded", error: false},
                {tag: "file method, missing file", method: 1, file: "missing.prn", graph: false, text: "Error:\nFile not found", error: true},
            ]
        }

        function test_placeholder(data) {
            var f = make()
            f.model.specRespMethodIndex = data.method
            if (data.file !== "")
                f.model.setSpectralResponseFile(f.files.url(data.file))
            compare(findChild(f.form, "graphArea").visible, data.graph)
            var placeholder = findChild(f.form, "placeholder")
            compare(placeholder.visible, !data.graph)
            if (!data.graph) {
                compare(findChild(placeholder, "placeholderText").text, data.text)
                compare(placeholder.error, data.error)
                compare(f.model.specRespMethodIndex, 1, "the method stays")
            }
            compare(findChild(f.form, "unloadFileButton").enabled, data.error)
        }

        function test_reversedBandpassIsKept() {
            var f = make()
            var start = findChild(f.form, "tophatStartField")
            var end = findChild(f.form, "tophatEndField")
            end.text = "5.00"
            end.editingFinished()
            start.text = "5.50"
            start.editingFinished()
            compare(f.model.tophatStart, 5.5)
            compare(f.model.tophatEnd, 5.0)
            compare(colourText(findChild(f.form, "startIcon").iconColor), colourText(ZyloColors.zyloAccentOrange))
            compare(colourText(findChild(f.form, "endIcon").iconColor), colourText(ZyloColors.zyloAccentOrange))
        }

        function test_tabbingThroughChangesNothing() {
            var f = make()
            verify(!f.model.dirty, "a new calibration starts clean")
            var start = findChild(f.form, "tophatStartField")
            start.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            verify(!f.model.dirty)
        }
    
        function test_atmosphere() {
            var files = createTemporaryObject(filesComponent, test)
            var model = createTemporaryObject(modelComponent, test, {bridge: files.bridge})
            model.create()
            var form = createTemporaryObject(atmoComponent, root, {ucModel: model, modtranGraph: model.createGraph()})
            var placeholder = findChild(form, "placeholder")
            var text = findChild(placeholder, "placeholderText")
            var switches = findChild(form, "switches")
            compare(text.text, "No file loaded")
            verify(!switches.enabled)
            model.modtranUrl = files.modtran("atmosphere.tp7")
            compare(model.modtranStatus, UserCalibrationModel.Okay)
            verify(switches.enabled)
            // Loaded with both curves off: said so, and no graph.
            model.modtranUseTotalTrans = false
            model.modtranUsePathThermal = false
            verify(placeholder.visible)
            compare(text.text, "File loaded\nNo items selected")
            mouseClick(findChild(form, "totalTransSwitch"))
            verify(model.modtranUseTotalTrans)
            verify(findChild(form, "graphArea").visible)
            // Unloading disables the switches and says there is no file.
            mouseClick(findChild(form, "unloadFileButton"))
            compare(model.modtranUrl, "")
            verify(!switches.enabled)
            verify(placeholder.visible)
            compare(text.text, "No file loaded")
        }
    }
}
