// The field-of-view dialog over the calibration's calculator: Save is
// enabled exactly while the chosen method has a result, Save keeps the
// inputs, and Cancel puts back those kept before.

import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorir 1.0
import com.zylo.qorui 1.0

Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: modelComponent
        UserCalibrationModel {}
    }
    Component {
        id: dialogComponent
        CalcFovDialog {}
    }

    TestCase {
        id: test
        name: "UserCalFovDialog"
        when: windowShown

        function make() {
            var model = createTemporaryObject(modelComponent, test)
            model.create()
            var calculator = model.fovCalculatorModel
            var dialog = createTemporaryObject(dialogComponent, root, {fovCalculatorModel: calculator})
            dialog.open()
            tryCompare(dialog, "opened", true)
            return {calculator: calculator, dialog: dialog, save: findChild(dialog, "saveButton")}
        }

        function type(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Return)
        }

        function test_saveNeedsAResult_data() {
            return [
                {tag: "manual, both given", ih: "850", iv: "850", save: true},
                {tag: "manual, vertical zero", ih: "850", iv: "0", save: false},
            ]
        }

        function test_saveNeedsAResult(data) {
            var f = make()
            f.calculator.selectedMethodIndex = FovCalculatorModel.SCM_ENTER_MANUALLY
            f.calculator.selectedManualFovUnitIndex = FovCalculatorModel.SCM_MANUAL_FOV_MICRORADIANS
            type(findChild(f.dialog, "manualIhFovField"), data.ih)
            type(findChild(f.dialog, "manualIvFovField"), data.iv)
            compare(f.calculator.resultsAreSet, data.save)
            compare(f.save.enabled, data.save)
            compare(findChild(f.dialog, "resultIh").text === "N/A", !data.save)
            f.dialog.reject()
            tryCompare(f.dialog, "visible", false)
        }

        function test_cancelPutsBackTheKeptInputs() {
            var f = make()
            f.calculator.selectedMethodIndex = FovCalculatorModel.SCM_ENTER_MANUALLY
            f.calculator.manualIhFov = 500
            f.calculator.manualIvFov = 400
            mouseClick(f.save)
            tryCompare(f.dialog, "visible", false)
            f.dialog.open()
            tryCompare(f.dialog, "opened", true)
            type(findChild(f.dialog, "manualIhFovField"), "900")
            compare(f.calculator.manualIhFov, 900)
            mouseClick(findChild(f.dialog, "cancelButton"))
            tryCompare(f.dialog, "visible", false)
            compare(f.calculator.manualIhFov, 500)
        }
    }
}
