import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The tab title and module name dialogs: both validators at their limits
// and with each kind of white space, what typing refuses, the Default and
// Reset buttons, Return and Enter on the key press only, and the module
// dialog's reading and writing of a real module.
Item {
    id: root
    width: 900
    height: 600

    Component {
        id: tabDialogComponent
        EditTabTitleDialog {}
    }
    Component {
        id: moduleDialogComponent
        EditModuleNameDialog {}
    }

    TestCase {
        id: testCase
        name: "RenameDialogs"
        when: windowShown

        function cleanup() {
            TestSupport.release()
        }

        function field(dialog) {
            return findChild(dialog.contentItem, dialog.moduleToEdit !== undefined ? "moduleNameTextField"
                                                                                 : "tabTitleTextField")
        }

        function openTabDialog(title, defaultTitle) {
            const dialog = createTemporaryObject(tabDialogComponent, root)
            dialog.open()
            dialog.tabTitle = title
            dialog.tabDefaultTitle = defaultTitle
            tryCompare(dialog, "opened", true)
            return dialog
        }

        // limit: the longest acceptable text of the dialog.
        function test_validators_data() {
            const rows = []
            for (const d of [{ name: "tab", limit: 30 }, { name: "module", limit: 261 }]) {
                const add = (tag, text, ok) => rows.push({ tag: d.name + ": " + tag, dialog: d.name, text: text,
                                                          ok: ok })
                add("one character", "a", true)
                add("at the limit", "x".repeat(d.limit), true)
                add("past the limit", "x".repeat(d.limit + 1), false)
                add("inner double and trailing spaces", "a  b ", true)
                add("a leading space", " ab", false)
                add("a tab inside", "a\tb", false)
                add("a line feed", "a\nb", false)
                add("a vertical tab", "a\u000bb", false)
                add("a form feed", "a\u000cb", false)
                add("a carriage return", "a\rb", false)
                add("a no-break space first", "\u00a0ab", true)
                add("a line separator inside", "a\u2028b", true)
                add("an emoji counts once", "\ud83d\ude00" + "x".repeat(d.limit - 1), true)
                add("empty", "", false)
            }
            rows.push({ tag: "module: a 31-character name", dialog: "module", text: "y".repeat(31), ok: true })
            return rows
        }

        function test_validators(data) {
            const dialog = createTemporaryObject(data.dialog === "tab" ? tabDialogComponent : moduleDialogComponent,
                                                 root)
            const input = field(dialog)
            input.text = data.text
            compare(input.acceptableInput, data.ok)
            compare(findChild(dialog.footer, "okButton").enabled, data.ok)
        }

        // A restored title the validator refuses stays, with OK disabled.
        function test_aRefusedRestoredTitleStays() {
            const tooLong = "t".repeat(40)
            const dialog = openTabDialog(tooLong, "1")
            compare(dialog.tabTitle, tooLong)
            verify(!findChild(dialog.footer, "okButton").enabled)
            keyClick(Qt.Key_Return)
            verify(dialog.visible, "Return does not accept it")
            mouseClick(findChild(dialog.contentItem, "useDefaultTabTitleButton"))
            verify(findChild(dialog.footer, "okButton").enabled)
        }

        function test_typingRefusesWhatCannotBecomeATitle() {
            const dialog = openTabDialog("", "1")
            const input = field(dialog)
            verify(input.activeFocus)
            keyClick(Qt.Key_Space)
            compare(dialog.tabTitle, "", "no leading space")
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Space)
            compare(dialog.tabTitle, "a  b ")
            verify(input.acceptableInput)
            input.text = "z".repeat(30)
            input.cursorPosition = 30
            keyClick(Qt.Key_Z)
            compare(dialog.tabTitle.length, 30, "a 31st character is refused")
        }

        function test_defaultButtonFollowsTheText() {
            const dialog = openTabDialog("2", "2")
            const useDefault = findChild(dialog.contentItem, "useDefaultTabTitleButton")
            verify(!useDefault.enabled)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_X)
            verify(useDefault.enabled)
            keyClick(Qt.Key_Backspace)
            verify(!useDefault.enabled, "typed back by hand")
            dialog.tabTitle = ""
            verify(useDefault.enabled)
            verify(!findChild(dialog.footer, "okButton").enabled)
            keyClick(Qt.Key_Enter)
            verify(dialog.visible, "an empty title is not accepted")
        }

        function test_returnAndEnterAcceptOnTheKeyPress_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "keypad Enter", key: Qt.Key_Enter }]
        }

        function test_returnAndEnterAcceptOnTheKeyPress(data) {
            const dialog = openTabDialog("Title", "1")
            const accepted = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "accepted" })
            keyPress(data.key)
            compare(accepted.count, 1, "on the press")
            keyRelease(data.key)
            tryCompare(dialog, "visible", false)
            compare(accepted.count, 1)
        }

        // Leaving the field on the way to Cancel accepts nothing.
        function test_cancelAfterEditing() {
            const dialog = openTabDialog("Title", "1")
            const accepted = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "accepted" })
            const rejected = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "rejected" })
            keyClick(Qt.Key_Y)
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryCompare(dialog, "visible", false)
            compare(accepted.count, 0)
            compare(rejected.count, 1)
        }

        // ---- The module name dialog --------------------------------------------
        function moduleOf(name) {
            const tab = TestSupport.newTab(0)
            return TestSupport.addModule(tab.frames.at(0), name)
        }

        function test_moduleDialogReadsAndWritesTheModule() {
            const module = moduleOf("Statistics 1")
            module.defaultName = "Statistics 1"
            const dialog = createTemporaryObject(moduleDialogComponent, root)
            dialog.moduleToEdit = module
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.moduleName, "Statistics 1")
            compare(dialog.moduleDefaultName, "Statistics 1")
            const reset = findChild(dialog.contentItem, "useDefaultmoduleNameButton")
            verify(!reset.enabled)
            verify(field(dialog).activeFocus)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Q)
            verify(reset.enabled)
            compare(module.name, "Statistics 1", "changed only on OK")
            keyClick(Qt.Key_Return)
            compare(module.name, "Statistics 1 q")
            tryCompare(dialog, "visible", false)
            compare(dialog.moduleToEdit, null)

            // Reset, then Cancel: nothing is written.
            dialog.moduleToEdit = module
            dialog.open()
            tryCompare(dialog, "opened", true)
            mouseClick(reset)
            compare(dialog.moduleName, "Statistics 1")
            verify(field(dialog).activeFocus)
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryCompare(dialog, "visible", false)
            compare(module.name, "Statistics 1 q")
            compare(dialog.moduleToEdit, null)

            // OK with an unchanged name still tells the module.
            const renamed = createTemporaryObject(spyComponent, testCase, { target: module, signalName: "nameChanged" })
            dialog.moduleToEdit = module
            dialog.open()
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "okButton"))
            compare(renamed.count, 1)
            tryCompare(dialog, "visible", false)
        }

        // The fill comes once the dialog has opened: until then it shows what
        // it held; without a module it starts empty and stores nothing.
        function test_moduleDialogFillsWhenOpened() {
            const first = moduleOf("First")
            const second = moduleOf("Second")
            const dialog = createTemporaryObject(moduleDialogComponent, root)
            dialog.moduleToEdit = first
            dialog.open()
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryCompare(dialog, "visible", false)
            dialog.moduleToEdit = second
            dialog.open()
            compare(dialog.moduleName, "First", "during the fade-in")
            tryCompare(dialog, "opened", true)
            compare(dialog.moduleName, "Second")
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryCompare(dialog, "visible", false)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.moduleName, "")
            compare(dialog.moduleDefaultName, "")
            verify(!findChild(dialog.footer, "okButton").enabled)
            keyClick(Qt.Key_Escape)
            verify(dialog.visible)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_moduleNameTypingLimit() {
            const module = moduleOf("m")
            const dialog = createTemporaryObject(moduleDialogComponent, root)
            dialog.moduleToEdit = module
            dialog.open()
            tryCompare(dialog, "opened", true)
            const input = field(dialog)
            input.text = "n".repeat(261)
            input.cursorPosition = 261
            keyClick(Qt.Key_N)
            compare(dialog.moduleName.length, 261, "a 262nd character is refused")
            input.text = ""
            keyClick(Qt.Key_Space)
            compare(dialog.moduleName, "")
            dialog.reject()
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
