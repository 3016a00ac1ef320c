// The editor's common dialogs and popup: the message popup's timing (fade
// in, hold for its interval, fade out, then complete; the close button at
// once), the outcomes of the three-button dialog with its texts restored,
// the generic message dialog emptied on closing, and the preset-count
// dialog's choice, warning and acceptance.

import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorir 1.0
import com.zylo.qorir 1.0 as Qorir
import QorirViewTests 1.0

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: popupComponent
        MessagePopup {}
    }
    Component {
        id: threeButtonComponent
        ConfirmationThreeButtonDialog {}
    }
    Component {
        id: genericComponent
        Qorir.GenericMessageDialog {}
    }
    Component {
        id: confirmationComponent
        Qorir.ConfirmationDialog {}
    }
    Component {
        id: modelComponent
        UserCalibrationModel {}
    }
    Component {
        id: presetsComponent
        EditNumPresetsDialog {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: test
        name: "UserCalDialogs"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, test, {target: target, signalName: signalName})
        }

        // ---- Message popup ----

        function test_popupRunsItsCourse() {
            var p = createTemporaryObject(popupComponent, root, {message: "Saved", interval: 50})
            var completed = spy(p, "complete")
            verify(!p.visible)
            p.show()
            verify(p.visible, "visible from the start of the fade-in")
            var hold = findChild(p, "holdTimer")
            tryCompare(p, "opacity", 1)
            tryCompare(hold, "running", false)
            completed.wait(3000)
            compare(completed.count, 1)
            verify(!p.visible)
            compare(p.opacity, 0)
        }

        function test_popupHoldsItsInterval() {
            var p = createTemporaryObject(popupComponent, root, {message: "Held", interval: 60000})
            var completed = spy(p, "complete")
            p.show()
            var hold = findChild(p, "holdTimer")
            tryCompare(hold, "running", true)
            // The hold runs for the interval given, not for a default one:
            // nothing ends it before then.
            compare(hold.interval, 60000, "held for the interval given")
            verify(p.visible, "still held")
            compare(completed.count, 0)
            // The close button ends it at once.
            mouseClick(findChild(p, "closeButton"))
            completed.wait(3000)
            verify(!p.visible)
        }

        // ---- Three buttons ----

        function test_threeButtons_data() {
            return [
                {tag: "save", button: "saveButton", save: true, accepted: true},
                {tag: "don't save", button: "dontSaveButton", save: false, accepted: true},
                {tag: "don't close", button: "cancelButton", save: false, accepted: false},
            ]
        }

        function test_threeButtons(data) {
            var d = createTemporaryObject(threeButtonComponent, root)
            var accepted = spy(d, "accepted")
            var rejected = spy(d, "rejected")
            d.userWantsToSave = true
            d.title = "Quit"
            d.text = "Changes to four.cal"
            d.saveButtonText = "Keep"
            d.open()
            tryCompare(d, "opened", true)
            compare(d.userWantsToSave, false, "reset before showing")
            mouseClick(findChild(d, data.button))
            tryCompare(d, "visible", false)
            compare(d.userWantsToSave, data.save)
            compare(accepted.count, data.accepted ? 1 : 0)
            compare(rejected.count, data.accepted ? 0 : 1)
            compare([d.title, d.text, d.saveButtonText, d.dontSaveButtonText, d.cancelButtonText],
                    ["Confirm", "This calibration has unsaved changes.", "Save", "Don't Save", "Don't Close"])
        }

        function test_confirmationStaysUntilAnswered() {
            var d = createTemporaryObject(confirmationComponent, root, {text: "Remove all points?"})
            var accepted = spy(d, "accepted")
            d.open()
            tryCompare(d, "opened", true)
            // A click beside it does not close it.
            mouseClick(root, 5, 5)
            verify(d.visible)
            mouseClick(findChild(d, "confirmButton"))
            tryCompare(d, "visible", false)
            compare(accepted.count, 1)
        }

        function test_genericMessageEmptiedOnClose() {
            var d = createTemporaryObject(genericComponent, root)
            d.title = "Error"
            d.text = "File not opened."
            d.open()
            tryCompare(d, "opened", true)
            compare(findChild(d, "messageText").text, "File not opened.")
            mouseClick(findChild(d, "okButton"))
            tryCompare(d, "visible", false)
            compare([d.title, d.text], ["", ""])
            // As the application's windows open it.
            d.show({title: "Open", text: "This file is already open."})
            tryCompare(d, "opened", true)
            compare([d.title, d.text], ["Open", "This file is already open."])
            mouseClick(findChild(d, "okButton"))
            tryCompare(d, "visible", false)
            d.show("Plain")
            tryCompare(d, "opened", true)
            compare([d.title, d.text], ["", "Plain"])
            mouseClick(findChild(d, "okButton"))
            tryCompare(d, "visible", false)
        }

        // ---- Preset count ----

        function test_presetCount_data() {
            return [
                // An odd count selects 4 but keeps its count until a choice.
                {tag: "three pages, OK at once", pages: 3, checked: "presets4", choose: "", selected: 3, warn: false, ok: true, result: 3},
                {tag: "four to one", pages: 4, checked: "presets4", choose: "presets1", selected: 1, warn: true, ok: true, result: 1},
                {tag: "four to eight", pages: 4, checked: "presets4", choose: "presets8", selected: 8, warn: false, ok: true, result: 8},
                {tag: "eight to four, cancelled", pages: 8, checked: "presets8", choose: "presets4", selected: 4, warn: true, ok: false, result: 8},
                {tag: "one page", pages: 1, checked: "presets1", choose: "", selected: 1, warn: false, ok: true, result: 1},
            ]
        }

        function test_presetCount(data) {
            var model = createTemporaryObject(modelComponent, test)
            model.create(data.pages)
            compare(model.numPages, data.pages)
            var d = createTemporaryObject(presetsComponent, root, {ucModel: model})
            d.open()
            tryCompare(d, "opened", true)
            verify(findChild(d, data.checked).checked)
            compare(d.initialNumPresets, data.pages)
            if (data.choose !== "")
                mouseClick(findChild(d, data.choose))
            compare(d.selectedNumPresets, data.selected)
            compare(findChild(d, "reduceWarning").visible, data.warn)
            mouseClick(findChild(d, data.ok ? "okButton" : "cancelButton"))
            tryCompare(d, "visible", false)
            compare(model.numPages, data.result)
        }
    }
}
