import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The dialog in which the user adds a measurement function or edits one: its
// name (checked live against the other functions), its colour, its formula
// and the unit of its result. In the formula every symbol (a document's
// value, another function) stands as a chip, an inline image inside a link
// to the symbol's text; the plain expression behind them is what is
// validated and stored. Symbols come from a filterable tree or are typed,
// operators from a keypad and five category panels.
//
// The functions module makes one instance the first time it is asked for
// and keeps it for the rest of its life. It sets `editMeasFunc` (null for a
// new function) and the module model's `functionInDialogIsNew`, then opens
// it. The title and the button text follow `functionInDialogIsNew`; whether
// a save creates or changes a function follows `editMeasFunc` alone. Saving
// and cancelling leave the dialog as the next opening expects it: no
// function, an empty formula, the units switch on, a fresh name. Only OK and
// Cancel close it.
Dialog {
    id: dialog
    objectName: "addEditFunctionDialog"

    required property var functionsModuleModel
    required property Backend backend

    property int textPixelSize: 14
    property color textColor: "white"
    property bool validationAttempted: false
    property bool expressionValid: false
    property var editMeasFunc: null
    property string invalidTranslatableText: qsTr("Invalid")

    readonly property bool addsNewFunction: functionsModuleModel ? functionsModuleModel.functionInDialogIsNew : false

    width: 1080
    height: 740
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    title: addsNewFunction ? qsTr("Add Measurement Function") : qsTr("Edit Measurement Function")

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 }
    }

    // The application's functions, or null while a link is missing.
    function safeFunctions() {
        return functionsModuleModel && functionsModuleModel.measurementFunctions
            ? functionsModuleModel.measurementFunctions : null
    }

    // The function being edited; null for a new one and once the edited
    // function has been removed elsewhere.
    function safeGetMeasFuncFromViewModel() {
        return editMeasFunc && editMeasFunc.func ? editMeasFunc.func : null
    }

    function nextDefaultName() {
        const functions = safeFunctions()
        return functions ? functions.newName() : ""
    }

    // The name field cuts at 30 UTF-16 units and may split a character made
    // of two; the half left at the end is not saved.
    function savedName() {
        let name = measFuncName.text
        if (name.length > 0) {
            const last = name.charCodeAt(name.length - 1)
            if (last >= 0xD800 && last <= 0xDBFF)
                name = name.substring(0, name.length - 1)
        }
        return name
    }

    function overrideUnitToSave() {
        return determineUnitsAutomaticallySwitch.checked ? Enums.StandardUnit.Error : unitsOverrideComboBox.currentIndex
    }

    // What the next opening expects; the flags last, after the formula's
    // change handler has cleared them.
    function cleanUpAfterSave() {
        editMeasFunc = null
        measFuncName.text = nextDefaultName()
        measFuncExpression.text = ""
        validatedAutoUnitsLabel.text = ""
        determineUnitsAutomaticallySwitch.checked = true
        validationAttempted = true
        expressionValid = true
    }

    // Saves the content as a new function or into the edited one and closes
    // on success; on failure the dialog stays open with what was typed. Never
    // throws: a missing link of the models is a failed save.
    function attemptToSave() {
        try {
            const functions = safeFunctions()
            if (!functions)
                return false
            const text = functionsModuleModel.unchipifyFunction(measFuncExpression.text)
            if (!functions.expressionValid(text)) {
                validationAttempted = true
                expressionValid = false
                return false
            }
            const func = safeGetMeasFuncFromViewModel()
            if (!func) {
                // Also when the edited function was removed while the dialog
                // was open: what the user wrote becomes a new function.
                const corvixModel = backend ? backend.corvixModel : null
                const created = corvixModel
                    ? corvixModel.createFunctionViewModel(savedName(), colorPickerButtonAndPopup.selectedQmlColor,
                                                          text, overrideUnitToSave())
                    : null
                if (backend)
                    backend.workspaceDirty = true
                if (!created) {
                    validationAttempted = true
                    expressionValid = true
                    return false
                }
                cleanUpAfterSave()
                accept()
                return true
            }
            const name = savedName()
            if (!functions.canRenameFunc(func, name))
                return false
            func.name = name
            func.expression = text
            func.color = colorPickerButtonAndPopup.selectedQmlColor
            func.overrideUnit = overrideUnitToSave()
            if (backend)
                backend.workspaceDirty = true
            cleanUpAfterSave()
            accept()
            return true
        } catch (error) {
            console.warn("The function could not be saved:", error)
            return false
        }
    }

    onAboutToShow: {
        const func = safeGetMeasFuncFromViewModel()
        if (!func) {
            measFuncName.text = nextDefaultName()
            colorPickerButtonAndPopup.selectedQmlColor = colorPickerButtonAndPopup.nextBestUnusedColor(
                functionsModuleModel ? functionsModuleModel.usedColors() : [])
            colorPickerButtonAndPopup.syncSelectedToQmlColor()
            determineUnitsAutomaticallySwitch.checked = true
        } else {
            measFuncName.text = func.name
            measFuncExpression.text = functionsModuleModel.chipifyFunction(func.expression)
            validateButton.validate()
            colorPickerButtonAndPopup.selectedQmlColor = func.color
            colorPickerButtonAndPopup.syncSelectedToQmlColor()
            if (func.overrideUnit === Enums.StandardUnit.None || func.overrideUnit === Enums.StandardUnit.Error) {
                determineUnitsAutomaticallySwitch.checked = true
                unitsOverrideComboBox.currentIndex = Enums.StandardUnit.None
            } else {
                determineUnitsAutomaticallySwitch.checked = false
                unitsOverrideComboBox.currentIndex = func.overrideUnit
            }
        }
        measFuncVarTree.contentWidth = measFuncVarTreeRectangle.width - 14
    }

    onRejected: {
        editMeasFunc = null
        measFuncName.text = nextDefaultName()
        validatedAutoUnitsLabel.text = ""
        measFuncExpression.text = ""
        determineUnitsAutomaticallySwitch.checked = true
        unitsOverrideComboBox.currentIndex = Enums.StandardUnit.None
        close()
    }

    // One key of the keypad or a category panel: a fixed text handed to the
    // formula's insertion, nothing else.
    component OperatorKey: Button {
        property string insertedText: ""
        property string toolTipText: ""
        property int keyWidth: operationsRowLayout.arithmeticishButtonWidth

        objectName: "operatorKey:" + text
        Layout.preferredWidth: keyWidth
        Layout.preferredHeight: operationsRowLayout.buttonHeight
        ToolTip.text: toolTipText
        ToolTip.delay: 500
        ToolTip.visible: toolTipText !== "" && hovered
        onClicked: measFuncExpression.insertText(insertedText)
    }

    component BlankCell: Rectangle {
        Layout.preferredWidth: operationsRowLayout.arithmeticishButtonWidth
        Layout.preferredHeight: operationsRowLayout.buttonHeight
        color: "transparent"
        border.width: 0
    }

    component UnitBadge: Label {
        height: 28
        topPadding: 4
        bottomPadding: 4
        leftPadding: 8
        rightPadding: 8
        verticalAlignment: Text.AlignVCenter
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }

    contentItem: Item {
        ColumnLayout {
            id: primaryColumnLayout
            anchors.top: parent.top
            anchors.topMargin: 6
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: parent.height - 6
            spacing: 8

            // Name and colour.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 6
                Layout.rightMargin: 6

                Label {
                    text: qsTr("Name:")
                    Layout.rightMargin: 6
                    font.pixelSize: dialog.textPixelSize
                }
                TextField {
                    id: measFuncName
                    objectName: "measFuncName"
                    Layout.preferredWidth: 340
                    maximumLength: 30
                    validator: MeasurementFunctionNameValidator {
                        editFunction: dialog.safeGetMeasFuncFromViewModel()
                        functions: dialog.backend && dialog.backend.corvixModel ? dialog.backend.corvixModel.measurementFunctions : null
                    }
                    errorString: acceptableInput ? "" : (text.length === 0 ? qsTr("Name Cannot Be Blank") : qsTr("Name Already In Use"))
                }
                Rectangle {
                    Layout.fillWidth: true
                    color: "transparent"
                    border.width: 0
                }
                Text {
                    text: qsTr("Color:")
                    font.pixelSize: dialog.textPixelSize
                    color: dialog.textColor
                }
                ColorPickerButtonAndPopup {
                    id: colorPickerButtonAndPopup
                    objectName: "colorPickerButtonAndPopup"
                    Layout.preferredWidth: buttonWidth
                    Layout.preferredHeight: buttonHeight
                    popupAboveButtonInstead: false
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: ZyloColors.cameraBarBackgroundColor
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 6
                Layout.rightMargin: 6
                Layout.preferredHeight: 640

                // The symbol tree with its filter.
                ColumnLayout {
                    id: leftColumnLayout
                    Layout.fillHeight: true
                    Layout.preferredWidth: 0.4 * primaryColumnLayout.width

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 30

                        Text {
                            text: qsTr("Filter:")
                            font.pixelSize: dialog.textPixelSize
                            color: dialog.textColor
                        }
                        TextField {
                            id: filterTextField
                            objectName: "filterTextField"
                            Layout.fillWidth: true
                            onTextChanged: measFuncVariablesTreeModel.filter = text
                        }
                        Button {
                            id: clearFilterButton
                            objectName: "clearFilterButton"
                            Layout.preferredWidth: 30
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 24
                            text: "\uf00d"
                            enabled: filterTextField.text !== ""
                            onClicked: filterTextField.text = ""
                            background: Rectangle {
                                color: clearFilterButton.pressed || (clearFilterButton.hovered && clearFilterButton.highlighted)
                                    ? "#2F2F37"
                                    : clearFilterButton.hovered ? "#48484F"
                                    : clearFilterButton.highlighted ? "#22222B" : "transparent"
                            }
                        }
                    }

                    Rectangle {
                        id: measFuncVarTreeRectangle
                        objectName: "measFuncVarTreeRectangle"
                        Layout.fillHeight: true
                        Layout.preferredHeight: 570
                        Layout.preferredWidth: leftColumnLayout.Layout.preferredWidth
                        color: "#222222"
                        border.width: 2
                        border.color: "black"

                        ListView {
                            id: measFuncVarTree
                            objectName: "measFuncVarTree"

                            property int lineHeight: 24
                            property var treeModel: measFuncVariablesTreeModel
                            readonly property FontMetrics nameMetrics: FontMetrics {
                                font.pixelSize: dialog.textPixelSize
                                font.bold: true
                            }

                            anchors.centerIn: parent
                            width: parent.width - 14
                            height: parent.height - 14
                            flickableDirection: Flickable.HorizontalAndVerticalFlick
                            boundsMovement: Flickable.StopAtBounds
                            boundsBehavior: Flickable.StopAtBounds
                            clip: true
                            currentIndex: -1
                            // Only the visible nodes get rows: a large tree
                            // is mostly closed, and a row for every node
                            // made each rebuild build thousands.
                            model: treeModel.shownNodes

                            // The widest name widens the content at each
                            // rebuild, whether its row is made or not.
                            function widenForEveryName() {
                                if (!dialog.functionsModuleModel)
                                    return
                                let widest = 0
                                for (const name of treeModel.names())
                                    widest = Math.max(widest, nameMetrics.advanceWidth(dialog.functionsModuleModel.translateFromMultipleContexts(name)))
                                if (contentWidth < widest + 20)
                                    contentWidth = widest + 20
                                treeHorizontalScrollBar.policy = contentWidth > width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                            }

                            Connections {
                                target: measFuncVariablesTreeModel.nodes
                                function onSizeChanged() {
                                    if (measFuncVariablesTreeModel.nodes.size > 0)
                                        measFuncVarTree.widenForEveryName()
                                }
                            }

                            MeasFuncVariablesTreeModel {
                                id: measFuncVariablesTreeModel
                                measurementFunctions: dialog.backend && dialog.backend.corvixModel ? dialog.backend.corvixModel.measurementFunctions : null
                                editFunction: dialog.safeGetMeasFuncFromViewModel()
                            }

                            ScrollBar.vertical: ScrollBar {
                                policy: ScrollBar.AlwaysOn
                            }
                            ScrollBar.horizontal: ScrollBar {
                                id: treeHorizontalScrollBar
                                objectName: "treeHorizontalScrollBar"
                                policy: ScrollBar.AsNeeded
                            }

                            delegate: Rectangle {
                                id: measNodeDelegateRectangle

                                required property var model
                                required property int index
                                readonly property var node: model ? model.item : null
                                readonly property bool hoveredRow: rowCells.item ? rowCells.item.hovered : false
                                readonly property string shownName: dialog.functionsModuleModel && modelItemExists()
                                    ? dialog.functionsModuleModel.translateFromMultipleContexts(node.name) : ""

                                objectName: "treeRow:" + (node ? node.name : "")
                                visible: node ? node.visible : false
                                height: visible ? measFuncVarTree.lineHeight : 0
                                width: leftColumnLayout.Layout.preferredWidth - 24
                                color: measFuncVarTree.currentIndex === index && node && !node.expandable
                                    ? "#505050" : hoveredRow ? "#606060" : "transparent"

                                function modelItemExists() {
                                    return !!(model && model.item)
                                }
                                function itemIsExpandable() {
                                    return modelItemExists() ? model.item.expandable : false
                                }
                                function updateContentWidthWithWidestItem(itemWidth) {
                                    if (measFuncVarTree.contentWidth < itemWidth + 20)
                                        measFuncVarTree.contentWidth = itemWidth + 20
                                    treeHorizontalScrollBar.policy = measFuncVarTree.contentWidth > measFuncVarTree.width
                                        ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                                }

                                // The bold name alone, measured once for
                                // all rows.
                                Component.onCompleted: updateContentWidthWithWidestItem(measFuncVarTree.nameMetrics.advanceWidth(shownName))

                                // The cells and the pointer's area only while
                                // the row is shown.
                                Loader {
                                    id: rowCells
                                    anchors.fill: parent
                                    active: measNodeDelegateRectangle.visible
                                    sourceComponent: Item {
                                        readonly property bool hovered: measFuncVarTreeNodeMouseArea.containsMouse

                                        RowLayout {
                                            anchors.fill: parent
                                            anchors.leftMargin: (measNodeDelegateRectangle.node ? measNodeDelegateRectangle.node.depth : 0) * measFuncVarTree.lineHeight
                                                + (measNodeDelegateRectangle.itemIsExpandable() ? 0 : 5)
                                            spacing: 0

                                            Text {
                                                visible: measNodeDelegateRectangle.itemIsExpandable()
                                                Layout.preferredWidth: measFuncVarTree.lineHeight
                                                Layout.preferredHeight: measFuncVarTree.lineHeight
                                                font.family: ZyloFonts.fontAwesome.name
                                                font.pixelSize: 20
                                                text: measNodeDelegateRectangle.node && measNodeDelegateRectangle.node.expanded ? "\uf0d7" : "\uf0da"
                                                color: measNodeDelegateRectangle.hoveredRow ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                                                horizontalAlignment: Text.AlignHCenter
                                                verticalAlignment: Text.AlignVCenter
                                            }
                                            Text {
                                                id: nodeText
                                                Layout.fillWidth: true
                                                Layout.preferredHeight: measFuncVarTree.lineHeight
                                                Layout.preferredWidth: measNodeDelegateRectangle.width - 10
                                                font.pixelSize: dialog.textPixelSize
                                                font.bold: measNodeDelegateRectangle.hoveredRow
                                                text: measNodeDelegateRectangle.shownName
                                                color: "#FAFAFA"
                                                horizontalAlignment: Text.AlignLeft
                                                verticalAlignment: Text.AlignVCenter
                                                elide: Text.ElideMiddle
                                                wrapMode: Text.NoWrap
                                            }
                                            Text {
                                                id: doubleRightArrowText
                                                visible: !measNodeDelegateRectangle.itemIsExpandable()
                                                Layout.preferredWidth: measFuncVarTree.lineHeight
                                                Layout.preferredHeight: measFuncVarTree.lineHeight
                                                font.family: ZyloFonts.fontAwesome.name
                                                font.pixelSize: 16
                                                font.bold: measNodeDelegateRectangle.hoveredRow
                                                text: "\uf101"
                                                color: "#FAFAFA"
                                                horizontalAlignment: Text.AlignLeft
                                                verticalAlignment: Text.AlignVCenter

                                                SequentialAnimation on leftPadding {
                                                    running: measNodeDelegateRectangle.hoveredRow && !measFuncVarTreeNodeMouseArea.clickedYet
                                                    loops: Animation.Infinite
                                                    alwaysRunToEnd: false
                                                    NumberAnimation { from: 0; to: 4; duration: 250 }
                                                    NumberAnimation { from: 4; to: 0; duration: 250 }
                                                    NumberAnimation { from: 0; to: -4; duration: 250 }
                                                    NumberAnimation { from: -4; to: 0; duration: 250 }
                                                    onStopped: doubleRightArrowText.leftPadding = 0
                                                }
                                            }
                                        }

                                        MouseArea {
                                            id: measFuncVarTreeNodeMouseArea

                                            property bool clickedYet: false

                                            anchors.fill: parent
                                            z: -1
                                            hoverEnabled: true
                                            onEntered: clickedYet = false
                                            onClicked: respondToClicking()
                                            onDoubleClicked: respondToClicking()

                                            function respondToClicking() {
                                                measFuncVarTree.currentIndex = measNodeDelegateRectangle.index
                                                if (measNodeDelegateRectangle.itemIsExpandable()) {
                                                    measNodeDelegateRectangle.node.expanded = !measNodeDelegateRectangle.node.expanded
                                                } else if (measNodeDelegateRectangle.modelItemExists() && dialog.functionsModuleModel) {
                                                    const start = measFuncExpression.selectionStart
                                                    const end = measFuncExpression.selectionEnd
                                                    if (end > start)
                                                        measFuncExpression.remove(start, end)
                                                    measFuncExpression.insert(measFuncExpression.selectionStart,
                                                        dialog.functionsModuleModel.chipifyFunction(measNodeDelegateRectangle.node.symbol))
                                                }
                                                measFuncVarTree.currentIndex = -1
                                                clickedYet = true
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.maximumHeight: 0
                        color: "transparent"
                    }
                }

                ColumnLayout {
                    id: rightColumnLayout
                    Layout.fillHeight: true
                    Layout.preferredWidth: 0.6 * primaryColumnLayout.width

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 30
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Formula")
                            font.pixelSize: dialog.textPixelSize
                            color: dialog.textColor
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }

                    // The formula with its validation bar. It takes the
                    // height the keypad and the unit row leave.
                    Rectangle {
                        id: formulaFrame
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredHeight: 320 + 38
                        Layout.topMargin: 2
                        color: "transparent"
                        border.width: 2
                        border.color: ZyloColors.cameraBarBackgroundColor

                        TextArea {
                            id: measFuncExpression
                            objectName: "measFuncExpression"

                            property int lastPressX: -1
                            property int lastPressY: -1
                            // The document as it read right after the change
                            // handler wrote a repair back: a notification
                            // that finds it unchanged repairs nothing, so
                            // the write-back cannot chase its own tail
                            // where the document re-serialises the repair
                            // differently.
                            property bool repairing: false
                            property string textAfterRepair: ""

                            anchors.top: parent.top
                            anchors.left: parent.left
                            anchors.right: parent.right
                            height: parent.height - validationBarRectangle.height
                            font.pixelSize: 16
                            textFormat: TextEdit.RichText
                            // Resting on a chip shows its symbol.
                            hoverEnabled: true
                            background: Rectangle {
                                color: "black"
                                border.width: 3
                                border.color: "black"
                            }
                            ToolTip.visible: hoveredLink !== ""
                            ToolTip.text: hoveredLink
                            ToolTip.delay: 0

                            function rectOf(x, y, w, h) {
                                return Qt.rect(x, y, w, h)
                            }

                            // The neighbouring characters' boxes on the
                            // caret's line (empty when on another line).
                            function neighbourBoxes(textPos) {
                                const rectBefore = positionToRectangle(textPos > 0 ? textPos - 1 : 0)
                                const rectAt = positionToRectangle(textPos)
                                const rectAfter = positionToRectangle(textPos <= 0 ? 0 : textPos + 1)
                                return {
                                    before: rectBefore.y === rectAt.y
                                        ? Qt.rect(rectBefore.x, rectBefore.y, rectAt.x - rectBefore.x, rectBefore.height) : Qt.rect(0, 0, 0, 0),
                                    after: rectAfter.y === rectAt.y
                                        ? Qt.rect(rectAt.x, rectAt.y, rectAfter.x - rectAt.x, rectBefore.height) : Qt.rect(0, 0, 0, 0)
                                }
                            }

                            // Inserts rich text at the caret; next to a line
                            // end the text goes in front of the line's last
                            // character, at the end it is appended.
                            function insertText(extText) {
                                if (cursorPosition < 0)
                                    cursorPosition = 0
                                const model = dialog.functionsModuleModel
                                const caret = Qt.point(cursorRectangle.x, cursorRectangle.y)
                                const textPos = positionAt(caret.x, caret.y)
                                if (length > 0 && textPos >= length) {
                                    insert(length, extText)
                                    return
                                }
                                const boxes = neighbourBoxes(textPos)
                                if (model && model.rectContains(boxes.after, caret))
                                    insert(textPos, extText)
                                else if (model && model.rectContains(boxes.before, caret))
                                    insert(textPos - 1, extText)
                                else
                                    insert(textPos, extText)
                                forceActiveFocus()
                            }

                            // Rich text from outside comes in reduced to
                            // text, line breaks and chips: the document
                            // would read the files its images and styles
                            // name before the change handler sees them.
                            function insertPasted(richText, position) {
                                let at = position
                                if (at < 0) {
                                    at = selectionStart
                                    if (selectionEnd > selectionStart)
                                        remove(selectionStart, selectionEnd)
                                }
                                insert(Math.max(0, Math.min(at, length)), richText)
                            }

                            FormulaPasteGuard {
                                target: measFuncExpression
                                onPasted: function(richText, position) {
                                    measFuncExpression.insertPasted(richText, position)
                                }
                            }

                            onPressed: function(event) {
                                lastPressX = Math.floor(event.x)
                                lastPressY = Math.floor(event.y)
                            }

                            // A clicked chip opens as its symbol's text.
                            onLinkActivated: function(link) {
                                const model = dialog.functionsModuleModel
                                const press = Qt.point(lastPressX, lastPressY)
                                const textPos = positionAt(lastPressX, lastPressY)
                                const rectBefore = positionToRectangle(textPos - 1)
                                const rectAt = positionToRectangle(textPos)
                                const rectAfter = positionToRectangle(textPos + 1)
                                const selBefore = rectBefore.y === rectAt.y
                                    ? Qt.rect(rectBefore.x, rectBefore.y, rectAt.x - rectBefore.x, rectBefore.height) : Qt.rect(0, 0, 0, 0)
                                const selAfter = rectAfter.y === rectAt.y
                                    ? Qt.rect(rectAt.x, rectAt.y, rectAfter.x - rectAt.x, rectBefore.height) : Qt.rect(0, 0, 0, 0)
                                if (textPos === length && textPos > 0) {
                                    remove(textPos - 1, textPos)
                                    insert(textPos - 1, link)
                                } else if (model && model.rectContains(selAfter, press)) {
                                    remove(textPos, textPos + 1)
                                    insert(textPos, link)
                                } else if (model && textPos > 0 && model.rectContains(selBefore, press)) {
                                    remove(textPos - 1, textPos)
                                    insert(textPos - 1, link)
                                }
                                forceActiveFocus()
                            }

                            // Whether a change reached a chip or a link:
                            // only then can the repair find anything, and
                            // only then is the whole document read. It also
                            // lets each paragraph keep its glyphs between
                            // layouts.
                            FormulaDocumentWatch {
                                id: formulaDocumentWatch
                                target: measFuncExpression
                            }

                            onTextChanged: {
                                validationBarRectangle.resetToUnknown()
                                const model = dialog.functionsModuleModel
                                if (!repairing && model && formulaDocumentWatch.takeLinksTouched()) {
                                    const current = text
                                    if (current !== textAfterRepair) {
                                        const newText = model.fixLinks(current)
                                        if (newText !== current) {
                                            const start = selectionStart
                                            const end = selectionEnd
                                            repairing = true
                                            text = newText
                                            textAfterRepair = text
                                            repairing = false
                                            // The write-back is in order.
                                            formulaDocumentWatch.takeLinksTouched()
                                            select(Math.min(start, length), Math.min(end, length))
                                        }
                                    }
                                }
                                dialog.validationAttempted = false
                                dialog.expressionValid = false
                            }
                        }

                        Rectangle {
                            id: validationBarRectangle
                            objectName: "validationBarRectangle"
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.right: parent.right
                            height: 38
                            color: ZyloColors.cameraBarBackgroundColor
                            border.width: 3
                            border.color: "black"

                            function resetToUnknown() {
                                validatedAutoUnitsLabel.text = ""
                                measFuncCameraIconLabel.visible = false
                                measFuncCheckmarkIconLabel.visible = false
                                measFuncXIconLabel.visible = false
                            }

                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 4
                                spacing: 5

                                Button {
                                    id: validateButton
                                    objectName: "validateButton"
                                    Layout.fillHeight: true
                                    Layout.leftMargin: 0
                                    text: qsTr("Validate")
                                    highlighted: !okButton.enabled
                                    onClicked: validate()

                                    // Validates the plain expression, rebuilds
                                    // the chips from it (the caret to the
                                    // start) and shows the outcome with its
                                    // type and unit.
                                    function validate() {
                                        const model = dialog.functionsModuleModel
                                        const functions = dialog.safeFunctions()
                                        if (!model || !functions)
                                            return
                                        const plain = model.unchipifyFunction(measFuncExpression.text)
                                        const res = functions.validateExpression(plain)
                                        measFuncExpression.text = model.chipifyFunction(plain)
                                        measFuncExpression.cursorPosition = 0
                                        dialog.validationAttempted = true
                                        if (!res || !res.valid) {
                                            measFuncCameraIconLabel.visible = false
                                            measFuncCheckmarkIconLabel.visible = false
                                            measFuncXIconLabel.visible = true
                                            dialog.expressionValid = false
                                            return
                                        }
                                        const type = res.isBoolean ? "Boolean" : "Numeric"
                                        const unit = Number(res.unit)
                                        const names = Utils.standardUnitNames
                                        // The error unit has no row: the type
                                        // alone, the list left where it is.
                                        const listed = Number.isInteger(unit) && unit >= 0 && unit < names.length
                                        validatedAutoUnitsLabel.text = listed ? type + ", " + names[unit] : type
                                        if (listed && determineUnitsAutomaticallySwitch.checked)
                                            unitsOverrideComboBox.currentIndex = unit
                                        measFuncCameraIconLabel.visible = !!res.isBoolean
                                        measFuncCheckmarkIconLabel.visible = true
                                        measFuncXIconLabel.visible = false
                                        dialog.expressionValid = true
                                    }

                                    contentItem: Text {
                                        text: validateButton.text
                                        font: validateButton.font
                                        color: "#FAFAFA"
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                    }
                                    background: Rectangle {
                                        color: validateButton.pressed || (validateButton.hovered && validateButton.highlighted)
                                            ? "#2F2F37"
                                            : validateButton.hovered ? "#48484F"
                                            : validateButton.highlighted ? "#22222B" : "#3B3B43"
                                    }
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    color: "transparent"
                                }
                                Label {
                                    id: startStopConditionCapableLabel
                                    objectName: "startStopConditionCapableLabel"
                                    Layout.leftMargin: 8
                                    text: qsTr("Valid for Start/Stop Conditions")
                                    visible: measFuncCameraIconLabel.visible
                                }
                                Label {
                                    id: measFuncCameraIconLabel
                                    objectName: "measFuncCameraIconLabel"
                                    Layout.leftMargin: 8
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: 22
                                    text: "\uf030"
                                    color: "white"
                                    visible: false
                                }
                                Label {
                                    id: measFuncCheckmarkIconLabel
                                    objectName: "measFuncCheckmarkIconLabel"
                                    Layout.leftMargin: 8
                                    Layout.rightMargin: 8
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: 24
                                    text: "\uf00c"
                                    color: ZyloColors.corvixAccentGreen
                                    visible: false
                                }
                                Label {
                                    id: measFuncXIconLabel
                                    objectName: "measFuncXIconLabel"
                                    Layout.leftMargin: 8
                                    Layout.rightMargin: 8
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: 24
                                    text: "\uf00d"
                                    color: ZyloColors.corvixAccentRed
                                    visible: false
                                }
                            }
                        }
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: "#22222b"
                    }

                    // The keypad and the category panels.
                    RowLayout {
                        id: operationsRowLayout
                        objectName: "operationsRowLayout"

                        readonly property int buttonHeight: 32
                        readonly property int arithmeticishButtonWidth: 60
                        readonly property int logicalButtonWidth: 80
                        readonly property int castingButtonWidth: 100
                        readonly property int buttonPixelSize: 22
                        readonly property int verticalSpacing: 4

                        Layout.fillWidth: true
                        // The four rows of keys with a margin; the height
                        // the dialog has left goes to the formula.
                        Layout.preferredHeight: 4 * buttonHeight + 3 * verticalSpacing + 12

                        Rectangle {
                            id: arithmeticishOperatorsRectangle
                            Layout.preferredWidth: 134
                            Layout.fillHeight: true
                            color: "transparent"
                            border.width: 0

                            ColumnLayout {
                                anchors.right: parent.horizontalCenter
                                anchors.rightMargin: 2
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: operationsRowLayout.verticalSpacing
                                OperatorKey { text: "+"; font.pixelSize: operationsRowLayout.buttonPixelSize + 3; bottomPadding: 9; insertedText: "+" }
                                OperatorKey { text: "-"; font.pixelSize: operationsRowLayout.buttonPixelSize + 8; bottomPadding: 10; insertedText: "-" }
                                OperatorKey { text: "*"; font.pixelSize: operationsRowLayout.buttonPixelSize + 4; topPadding: 11; insertedText: "*" }
                                OperatorKey { text: "/"; font.pixelSize: operationsRowLayout.buttonPixelSize - 2; bottomPadding: 8; insertedText: "/" }
                            }
                            ColumnLayout {
                                anchors.left: parent.horizontalCenter
                                anchors.leftMargin: 2
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: operationsRowLayout.verticalSpacing
                                OperatorKey { text: "X**Y"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; insertedText: "**"; toolTipText: qsTr("Exponent") }
                                OperatorKey { text: "X**2"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; insertedText: "**2"; toolTipText: qsTr("Square a value (exponent of 2)") }
                                OperatorKey { text: "%"; font.pixelSize: operationsRowLayout.buttonPixelSize; insertedText: "%" }
                                OperatorKey { text: "//"; font.pixelSize: operationsRowLayout.buttonPixelSize - 2; bottomPadding: 8; insertedText: "//"; toolTipText: qsTr("Floor Division") }
                            }
                        }

                        Rectangle {
                            Layout.preferredWidth: 260
                            Layout.fillHeight: true
                            color: "transparent"

                            ColumnLayout {
                                id: middleSectionFirstColumn
                                anchors.right: middleSectionSecondColumn.left
                                anchors.rightMargin: 4
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: operationsRowLayout.verticalSpacing
                                OperatorKey { text: "abs"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 6; insertedText: "abs" }
                                BlankCell {}
                                OperatorKey { text: ">"; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 8; insertedText: "&gt;" }
                                OperatorKey { text: "<"; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 8; insertedText: "&lt;" }
                            }
                            ColumnLayout {
                                id: middleSectionSecondColumn
                                anchors.right: parent.horizontalCenter
                                anchors.rightMargin: 2
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: operationsRowLayout.verticalSpacing
                                OperatorKey { text: "log"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 6; insertedText: "log" }
                                BlankCell {}
                                OperatorKey { text: ">="; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 8; insertedText: "&gt;=" }
                                OperatorKey { text: "<="; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 8; insertedText: "&lt;=" }
                            }
                            ColumnLayout {
                                id: middleSectionThirdColumn
                                anchors.left: parent.horizontalCenter
                                anchors.leftMargin: 2
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: operationsRowLayout.verticalSpacing
                                OperatorKey { text: "sqrt"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 6; insertedText: "sqrt" }
                                BlankCell {}
                                OperatorKey { text: "=="; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 8; insertedText: "==" }
                                OperatorKey { text: "!="; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 8; insertedText: "!=" }
                            }
                            ColumnLayout {
                                id: middleSectionFourthColumn
                                anchors.left: middleSectionThirdColumn.right
                                anchors.leftMargin: 4
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: operationsRowLayout.verticalSpacing
                                OperatorKey { text: "ln"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 6; insertedText: "ln" }
                                BlankCell {}
                                OperatorKey { text: "("; font.pixelSize: operationsRowLayout.buttonPixelSize - 3; bottomPadding: 8; insertedText: "(" }
                                OperatorKey { text: ")"; font.pixelSize: operationsRowLayout.buttonPixelSize - 3; bottomPadding: 8; insertedText: ")" }
                            }
                        }

                        Rectangle {
                            Layout.preferredWidth: 1
                            Layout.fillHeight: true
                            Layout.leftMargin: 3
                            Layout.rightMargin: 3
                            color: "#22222b"
                        }

                        // The less frequent keys, one category at a time.
                        Rectangle {
                            id: categorySectionRectangle
                            Layout.preferredWidth: 200
                            Layout.fillHeight: true
                            color: "transparent"

                            ColumnLayout {
                                id: categoryColumnLayout
                                objectName: "categoryColumnLayout"
                                width: categorySectionRectangle.Layout.preferredWidth
                                anchors.horizontalCenter: parent.horizontalCenter
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: operationsRowLayout.verticalSpacing

                                ComboBox {
                                    id: opsCategoryComboBox
                                    objectName: "opsCategoryComboBox"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: operationsRowLayout.buttonHeight
                                    font.pixelSize: 15
                                    model: [qsTr("Trigonometric"), qsTr("Logical"), qsTr("Bitwise"), qsTr("Constants"), qsTr("Type Casting")]
                                }
                                Rectangle {
                                    objectName: "categorySpacer"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: operationsRowLayout.buttonHeight
                                    color: "transparent"
                                    visible: trigButtonsRectangle.visible || constantsButtonsRectangle.visible || castingButtonsRectangle.visible
                                }

                                Rectangle {
                                    id: trigButtonsRectangle
                                    objectName: "trigButtonsRectangle"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: operationsRowLayout.buttonHeight * 2 + operationsRowLayout.verticalSpacing
                                    color: "transparent"
                                    border.width: 0
                                    visible: opsCategoryComboBox.currentIndex === 0

                                    ColumnLayout {
                                        id: trigLeftButtonsColumnLayout
                                        anchors.right: trigMiddleButtonsColumnLayout.left
                                        anchors.rightMargin: 4
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { text: "sin"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "sin" }
                                        OperatorKey { text: "asin"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "asin" }
                                    }
                                    ColumnLayout {
                                        id: trigMiddleButtonsColumnLayout
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { text: "cos"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "cos" }
                                        OperatorKey { text: "acos"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "acos" }
                                    }
                                    ColumnLayout {
                                        id: trigRightButtonsColumnLayout
                                        anchors.left: trigMiddleButtonsColumnLayout.right
                                        anchors.leftMargin: 4
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { text: "tan"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "tan" }
                                        OperatorKey { text: "atan"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "atan" }
                                    }
                                }

                                Rectangle {
                                    id: logicalButtonsRectangle
                                    objectName: "logicalButtonsRectangle"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: operationsRowLayout.buttonHeight * 3 + operationsRowLayout.verticalSpacing * 2
                                    color: "transparent"
                                    border.width: 0
                                    visible: opsCategoryComboBox.currentIndex === 1

                                    ColumnLayout {
                                        id: logicalLeftButtonsColumnLayout
                                        anchors.right: parent.horizontalCenter
                                        anchors.rightMargin: 2
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { keyWidth: operationsRowLayout.logicalButtonWidth; text: "True"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "True" }
                                        OperatorKey { keyWidth: operationsRowLayout.logicalButtonWidth; text: "False"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "False" }
                                        OperatorKey { keyWidth: operationsRowLayout.logicalButtonWidth; text: "X ? Y : Z"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "? :"; toolTipText: qsTr("Ternary operator. If X is true, then use Y. If X is false, use Z.") }
                                    }
                                    ColumnLayout {
                                        id: logicaRightButtonsColumnLayout
                                        anchors.left: parent.horizontalCenter
                                        anchors.leftMargin: 2
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { keyWidth: operationsRowLayout.logicalButtonWidth; text: "and"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "and" }
                                        OperatorKey { keyWidth: operationsRowLayout.logicalButtonWidth; text: "or"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "or" }
                                        OperatorKey { keyWidth: operationsRowLayout.logicalButtonWidth; text: "not"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "not" }
                                    }
                                }

                                Rectangle {
                                    id: bitwiseButtonsRectangle
                                    objectName: "bitwiseButtonsRectangle"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: operationsRowLayout.buttonHeight * 3 + operationsRowLayout.verticalSpacing * 2
                                    color: "transparent"
                                    border.width: 0
                                    visible: opsCategoryComboBox.currentIndex === 2

                                    ColumnLayout {
                                        id: bitwiseLeftButtonsColumnLayout
                                        anchors.right: parent.horizontalCenter
                                        anchors.rightMargin: 2
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { text: ">>"; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 9; insertedText: "&gt;&gt;"; toolTipText: qsTr("Shift Right") }
                                        OperatorKey { text: "&"; font.pixelSize: operationsRowLayout.buttonPixelSize - 4; bottomPadding: 3; insertedText: "&"; toolTipText: qsTr("And") }
                                        OperatorKey { text: "~"; font.pixelSize: operationsRowLayout.buttonPixelSize - 2; bottomPadding: 8; insertedText: "~"; toolTipText: qsTr("Not") }
                                    }
                                    ColumnLayout {
                                        id: bitwiseRightButtonsColumnLayout
                                        anchors.left: parent.horizontalCenter
                                        anchors.leftMargin: 2
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { text: "<<"; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 9; insertedText: "&lt;&lt;"; toolTipText: qsTr("Shift Left") }
                                        OperatorKey { text: "|"; font.pixelSize: operationsRowLayout.buttonPixelSize - 4; bottomPadding: 9; insertedText: "|"; toolTipText: qsTr("Or") }
                                        OperatorKey { text: "^"; font.pixelSize: operationsRowLayout.buttonPixelSize; bottomPadding: 0; insertedText: "^"; toolTipText: qsTr("Exclusive Or (Xor)") }
                                    }
                                }

                                Rectangle {
                                    id: constantsButtonsRectangle
                                    objectName: "constantsButtonsRectangle"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: operationsRowLayout.buttonHeight * 2 + operationsRowLayout.verticalSpacing
                                    color: "transparent"
                                    border.width: 0
                                    visible: opsCategoryComboBox.currentIndex === 3

                                    ColumnLayout {
                                        id: constantsButtonsColumnLayout
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { text: "pi"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 9; insertedText: "pi" }
                                        OperatorKey { text: "e"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "e" }
                                    }
                                }

                                Rectangle {
                                    id: castingButtonsRectangle
                                    objectName: "castingButtonsRectangle"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: operationsRowLayout.buttonHeight * 2 + operationsRowLayout.verticalSpacing
                                    color: "transparent"
                                    border.width: 0
                                    visible: opsCategoryComboBox.currentIndex === 4

                                    ColumnLayout {
                                        id: castingButtonsColumnLayout
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: operationsRowLayout.verticalSpacing
                                        OperatorKey { keyWidth: operationsRowLayout.castingButtonWidth; text: "bool"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 9; insertedText: "bool"; toolTipText: qsTr("Cast a value to a boolean") }
                                        OperatorKey { keyWidth: operationsRowLayout.castingButtonWidth; text: "number"; font.pixelSize: operationsRowLayout.buttonPixelSize - 5; bottomPadding: 3; insertedText: "number"; toolTipText: qsTr("Cast a value to a number") }
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: "#22222b"
                    }

                    // The result unit: automatic or chosen, and the state of
                    // the last validation at the right end.
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 36
                        spacing: 0

                        Switch {
                            id: determineUnitsAutomaticallySwitch
                            objectName: "determineUnitsAutomaticallySwitch"
                            Layout.leftMargin: 6
                            Layout.rightMargin: 8
                            text: qsTr("Determine Units Automatically")
                            checked: true
                        }
                        Item {
                            id: unitContainerItem
                            objectName: "unitContainerItem"
                            Layout.fillWidth: true
                            Layout.fillHeight: true

                            ComboBox {
                                id: unitsOverrideComboBox
                                objectName: "unitsOverrideComboBox"
                                width: 230
                                height: 28
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !determineUnitsAutomaticallySwitch.checked
                                model: Utils.standardUnitTranslatedNames
                            }
                            UnitBadge {
                                id: validatedAutoUnitsLabel
                                objectName: "validatedAutoUnitsLabel"
                                text: ""
                                visible: text !== "" && determineUnitsAutomaticallySwitch.checked && dialog.expressionValid && dialog.validationAttempted
                                background: Rectangle {
                                    color: ZyloColors.zyloSecondaryCoolGray
                                    border.width: 0
                                    radius: 8
                                }
                            }
                            UnitBadge {
                                id: expressionIsInvalidLabel
                                objectName: "expressionIsInvalidLabel"
                                text: dialog.invalidTranslatableText
                                visible: !dialog.expressionValid && dialog.validationAttempted
                                background: Rectangle {
                                    color: ZyloColors.zyloAccentOrange
                                    border.width: 0
                                    radius: 8
                                }
                            }
                            UnitBadge {
                                id: unvalidatedNoticeForDeterminedUnitsLabel
                                objectName: "unvalidatedNoticeForDeterminedUnitsLabel"
                                text: qsTr("Not yet validated")
                                visible: validatedAutoUnitsLabel.text === "" && determineUnitsAutomaticallySwitch.checked && !dialog.validationAttempted
                                background: Rectangle {
                                    color: "transparent"
                                    border.width: 1
                                    border.color: ZyloColors.zyloSecondaryCoolGray
                                    radius: 8
                                }
                            }
                        }
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: "#22222b"
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.maximumHeight: 0
                        color: "transparent"
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumHeight: 0
                color: "transparent"
            }
        }
    }

    footer: DialogFooterRectangle {
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "confirmButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: dialog.addsNewFunction ? qsTr("Add") : qsTr("Save")
                enabled: measFuncExpression.length > 0 && measFuncName.length > 0
                onClicked: {
                    if (!dialog.expressionValid) {
                        validateButton.validate()
                        if (!dialog.expressionValid)
                            return
                    }
                    dialog.attemptToSave()
                }
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
}
