import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorui
// The style's own Text: QtQuick's takes precedence over the one the controls
// import brings.
import com.zylo.ZyloStyle as Style

TestCase {
    id: testCase
    name: "StyledControls"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: fieldComponent
        TextField { }
    }

    Component {
        id: intValidator
        IntValidator { bottom: 0; top: 10 }
    }

    // The first rule that matches gives the border colour.
    function test_textFieldBorder_data() {
        return [
            { tag: "plain", expect: "#171720" },
            { tag: "disabled wins over everything", enabled: false, errorString: "bad", dirty: true,
              expect: "#171720" },
            { tag: "input the validator refuses", text: "12", expect: "red" },
            { tag: "an extra check fails", extra: false, dirty: true, expect: "red" },
            { tag: "an error text", errorString: "bad", focus: true, expect: "red" },
            { tag: "dirty over focus", dirty: true, focus: true, expect: "pink" },
            { tag: "focus", focus: true, expect: "#1780EC" },
        ]
    }

    function test_textFieldBorder(data) {
        const field = createTemporaryObject(fieldComponent, testCase, {
            validator: createTemporaryObject(intValidator, testCase),
            text: data.text === undefined ? "5" : data.text,
            enabled: data.enabled === undefined ? true : data.enabled,
            errorString: data.errorString || "",
            dirty: !!data.dirty,
            extraValidatorAcceptableInput: data.extra === undefined ? true : data.extra,
        })
        if (data.focus)
            field.forceActiveFocus()
        verify(Qt.colorEqual(field.background.border.color, data.expect),
               "border " + field.background.border.color + ", expected " + data.expect)
    }

    function test_anErrorShowsTheQuestionMarkBox() {
        const field = createTemporaryObject(fieldComponent, testCase)
        compare(field.rightPadding, 8)
        const box = findChild(field.background, "errorIndicator")
        verify(box)
        verify(!box.visible)
        field.errorString = "Out of range"
        verify(field.hasError)
        compare(field.rightPadding, 32)
        verify(box.visible)
        compare(box.width, 32)
        compare(box.x + box.width, field.width)
    }

    Component {
        id: disabledControls
        Column {
            Button { objectName: "Button"; enabled: false }
            CheckBox { objectName: "CheckBox"; enabled: false }
            ComboBox { objectName: "ComboBox"; enabled: false }
            GroupBox { objectName: "GroupBox"; enabled: false }
            Label { objectName: "Label"; enabled: false }
            RadioButton { objectName: "RadioButton"; enabled: false }
            RangeSlider { objectName: "RangeSlider"; enabled: false }
            Slider { objectName: "Slider"; enabled: false }
            TabButton { objectName: "TabButton"; enabled: false }
            Style.Text { objectName: "Text"; enabled: false }
            TextArea { objectName: "TextArea"; enabled: false }
            TextField { objectName: "TextField"; enabled: false }
            ToolButton { objectName: "ToolButton"; enabled: false }
            WrappingDropdown { objectName: "WrappingDropdown"; enabled: false }
        }
    }

    function test_disabledOpacities() {
        const column = createTemporaryObject(disabledControls, testCase)
        for (let i = 0; i < column.children.length; ++i) {
            const control = column.children[i]
            compare(control.opacity, control.objectName === "Button" ? 0.25 : 0.5, control.objectName)
            control.enabled = true
            compare(control.opacity, 1, control.objectName)
        }
    }

    Component {
        id: dropdownWindow
        Item {
            property alias dropdown: dropdown
            property alias combo: combo
            anchors.fill: parent
            WrappingDropdown {
                id: dropdown
                width: 150
                model: 20
            }
            ComboBox {
                id: combo
                x: 200
                width: 150
                model: 20
            }
        }
    }

    function placementCase(control, top, natural) {
        control.y = top
        control.popup.open()
        tryVerify(() => control.popup.opened)
        const popup = control.popup
        const above = top
        const below = testCase.height - (top + control.height)
        if (natural <= below || below > above) {
            compare(popup.y, control.height, "opens below")
            verify(popup.height <= below + 0.5)
        } else {
            compare(popup.y, -popup.height, "opens above")
            verify(popup.height <= above + 0.5)
            verify(popup.height > 0)
        }
        control.popup.close()
        tryVerify(() => !control.popup.visible)
        compare(popup.height, 0)
    }

    function test_listPlacement_data() {
        return [
            { tag: "near the bottom, more room above: opens above within that room", top: 330 },
            { tag: "near the top: opens below within the room there", top: 20 },
            { tag: "in the middle, as much room either way: opens above", top: 180 },
        ]
    }

    function test_listPlacement(data) {
        const content = createTemporaryObject(dropdownWindow, testCase)
        // Twenty entries are taller than the window either way.
        placementCase(content.dropdown, data.top, 20 * 32)
        placementCase(content.combo, data.top, 20 * 32)
    }

    // A closed box makes no entries, even when its choices change; opened,
    // its list shows the current entry however far down it is.
    function test_closedListMakesNoEntries() {
        const content = createTemporaryObject(dropdownWindow, testCase)
        const combo = content.combo
        const list = combo.popup.contentItem
        compare(list.count, 0)
        combo.model = 30
        combo.currentIndex = 25
        compare(list.count, 0)
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        compare(list.count, 30)
        tryVerify(() => list.itemAtIndex(25) !== null)
        const entry = list.itemAtIndex(25)
        const top = entry.mapToItem(list, 0, 0).y
        verify(top >= -0.5 && top + entry.height <= list.height + 0.5,
               "the current entry lies within the list: " + top + " of " + list.height)
        combo.popup.close()
        tryVerify(() => !combo.popup.visible)
        compare(list.count, 0)
    }

    Component {
        id: roleDropdowns
        Item {
            property alias arrayDropdown: arrayDropdown
            property alias modelDropdown: modelDropdown
            WrappingDropdown {
                id: arrayDropdown
                textRole: "label"
                model: [{ label: "First entry" }, { label: "Second entry" }]
            }
            WrappingDropdown {
                id: modelDropdown
                y: 60
                textRole: "label"
                model: ListModel {
                    ListElement { label: "From the model" }
                }
            }
        }
    }

    function test_dropdownShowsTheTextRole() {
        const content = createTemporaryObject(roleDropdowns, testCase)
        for (const [dropdown, expected] of [[content.arrayDropdown, "First entry"],
                                            [content.modelDropdown, "From the model"]]) {
            compare(dropdown.displayText, expected)
            dropdown.popup.open()
            tryVerify(() => dropdown.popup.opened)
            const entry = dropdown.popup.contentItem.itemAtIndex(0)
            verify(entry)
            compare(entry.contentItem.text, expected)
            compare(entry.contentItem.wrapMode, Text.WordWrap)
            dropdown.popup.close()
        }
    }

    Component {
        id: dialogComponent
        Dialog { }
    }

    function test_dialogHeaderAndFooterOnlyWhenNeeded() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.open()
        tryVerify(() => dialog.opened)
        verify(!dialog.header.visible)
        verify(!dialog.footer.visible)
        dialog.title = "Title"
        dialog.standardButtons = Dialog.Ok
        verify(dialog.header.visible)
        verify(dialog.footer.visible)
    }

    Component {
        id: sectionComponent
        TutorialSectionSwitchButton {
            width: 300
            sectionTitle: "Section"
        }
    }

    function test_sectionHeaderTogglesBeforeItSignals() {
        const header = createTemporaryObject(sectionComponent, testCase)
        let expandedWhenSignalled = []
        header.clicked.connect(() => expandedWhenSignalled.push(header.sectionExpanded))
        mouseClick(header, 100, 25)
        mouseClick(header, 100, 25)
        compare(expandedWhenSignalled, [true, false])
        compare(header.implicitHeight, 50)
    }

    Component {
        id: progressComponent
        ProgressBar { indeterminate: true; width: 200 }
    }

    function test_indeterminateProgressSwingsWhileVisible() {
        const bar = createTemporaryObject(progressComponent, testCase)
        // It turns back at 0.9 after 45 steps of 0.02, one each 50 ms. The
        // position is taken when the direction turns: a loaded machine may
        // let the next step run before a poll would see the turn.
        let turnedAt = -1
        bar.dirChanged.connect(function() {
            if (bar.dir === -1 && turnedAt < 0)
                turnedAt = bar.indeterminatePos
        })
        tryVerify(function() { return turnedAt >= 0 }, 20000)
        fuzzyCompare(turnedAt, 0.9, 1e-6)
        // Hidden, the timer that steps it stops.
        bar.visible = false
        const steppers = []
        for (let i = 0; i < bar.data.length; ++i) {
            const o = bar.data[i]
            if (o && o.interval !== undefined && o.repeat !== undefined && o.triggered !== undefined)
                steppers.push(o)
        }
        compare(steppers.length, 1, "one timer steps the swing")
        verify(!steppers[0].running)
    }

    // Each control whose label shows a text; the text a file gave reaches
    // any of them.
    Component { id: buttonComponent; Button { width: 600 } }
    Component { id: checkBoxComponent; CheckBox { width: 600 } }
    Component { id: menuItemComponent; MenuItem { width: 600 } }
    Component { id: radioButtonComponent; RadioButton { width: 600 } }
    Component { id: tabButtonComponent; TabButton { width: 600 } }
    Component { id: toolButtonComponent; ToolButton { width: 600 } }
    Component { id: itemDelegateComponent; ItemDelegate { width: 600 } }
    Component { id: menuBarItemComponent; MenuBarItem { width: 600 } }
    Component { id: menuButtonComponent; Style.MenuButton { width: 600 } }
    Component { id: switchComponent; Switch { width: 600 } }
    Component { id: groupBoxComponent; GroupBox { width: 600 } }
    Component { id: toolTipComponent; ToolTip { } }

    TextMetrics {
        id: literalMetrics
    }

    function labelCases() {
        return [
            { tag: "Button", component: buttonComponent },
            { tag: "CheckBox", component: checkBoxComponent },
            { tag: "MenuItem", component: menuItemComponent },
            { tag: "RadioButton", component: radioButtonComponent },
            { tag: "TabButton", component: tabButtonComponent },
            { tag: "ToolButton", component: toolButtonComponent },
            { tag: "ItemDelegate", component: itemDelegateComponent },
            { tag: "MenuBarItem", component: menuBarItemComponent },
            { tag: "MenuButton", component: menuButtonComponent },
            { tag: "Switch", component: switchComponent },
            { tag: "GroupBox", component: groupBoxComponent, title: true },
            { tag: "ToolTip", component: toolTipComponent, noOptIn: true },
        ]
    }

    function labelOf(data, properties) {
        const text = properties.text
        if (data.title) {
            properties.title = text
            delete properties.text
        }
        const control = createTemporaryObject(data.component, testCase, properties)
        verify(control, data.tag)
        return data.title ? control.label : control.contentItem
    }

    // Texts that come from files reach these labels: markup shows as typed,
    // one line as wide as the literal characters.
    function test_labelsShowPlainText_data() {
        return labelCases()
    }

    function test_labelsShowPlainText(data) {
        const text = "<b>Preset</b> &amp; <i>1</i>"
        const label = labelOf(data, { text: text })
        literalMetrics.font = label.font
        literalMetrics.text = text
        compare(label.lineCount, 1)
        fuzzyCompare(label.contentWidth, literalMetrics.advanceWidth, 1)
    }

    // The program's own styled titles ask for it: the tags go, the words
    // stay.
    function test_labelsShowStyledTextOnRequest_data() {
        return labelCases().filter(c => !c.noOptIn)
    }

    function test_labelsShowStyledTextOnRequest(data) {
        const label = labelOf(data, { text: "<b>Preset</b> &amp; 1", richText: true })
        literalMetrics.font = label.font
        literalMetrics.text = "Preset & 1"
        verify(label.contentWidth < literalMetrics.advanceWidth + 8,
               "styled " + label.contentWidth + ", words alone " + literalMetrics.advanceWidth)
        literalMetrics.text = "<b>Preset</b> &amp; 1"
        verify(label.contentWidth < literalMetrics.advanceWidth - 40)
    }

    function test_coloursAndFontsAreShared() {
        compare(ZyloColors.fileBarSelectedBackgroundColor, Qt.lighter("#272727", 1.3))
        compare(ZyloFonts.fontAwesome.status, FontLoader.Ready)
        compare(ZyloFonts.materialIcons.status, FontLoader.Ready)
        compare(ZyloFonts.zyloCustom.status, FontLoader.Ready)
        compare(ZyloFonts.fontAwesome.name, "FontAwesome")
        compare(ZyloFonts.materialIcons.name, "Material Icons")
        compare(ZyloFonts.zyloCustom.name, "ZyloCustom")
    }
}
