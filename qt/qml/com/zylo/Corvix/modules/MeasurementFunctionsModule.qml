import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQml.Models
import com.zylo.Corvix
import com.zylo.Corvix as Corvix
import com.zylo.qorir
import com.zylo.qorui

// The view of a measurement functions module: a table of every function of
// the application (colour, name, live value, edit, plot and delete actions,
// recording conditions), the bar that adds, deletes all, reorders, loads,
// saves and sizes the text, and the dialogs and popups the table opens.
// Rows reach their functions only through the root model's function-view
// list, whose order is the table's; the view keeps view state only. The
// dialogs and popups are made the first time they are asked for and kept
// from then on: most views never open them, and making them with the view
// was a good part of the time the interface stood still when the module
// was placed.
FocusScope {
    id: functionsModule
    objectName: "functionsModule"

    required property var model
    required property MeasurementFunctionsModuleModel moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    readonly property var app: moduleModel?.frame?.tab?.window?.windowView

    // The table's text size, the module model's; kept at its last value
    // while the module closes and its model goes before the view does.
    property int textPixelSize: 16
    Binding on textPixelSize {
        when: functionsModule.moduleModel !== null
        value: functionsModule.moduleModel ? functionsModule.moduleModel.pixelSize : 16
        restoreMode: Binding.RestoreNone
    }

    property int primaryButtonBarHeight: 34
    property int primaryButtonWidth: 32
    property int primaryButtonFontAwesomePixelSize: 22
    property int primaryTextPixelSize: 16
    property double widthMultiplier: 1.0

    //: The filter text for function files in the open and save dialogs
    property string functionsFileTranslatableText: qsTr("Orbanel Functions files")
    property string functionsFileFilterText: functionsFileTranslatableText + " (*.obxfuncs)"

    property bool reorderingActive: false
    property color backgroundColor: "#3B3B43"
    property color nameColumnExpanderIndicatorColor: ZyloColors.tabAndFrameHeaderBorderColor
    property color nameColumnExpanderIndicatorHoveredColor: Qt.lighter(ZyloColors.tabAndFrameHeaderBorderColor, 1.5)
    property bool highlightNameExpanderLine: false
    property bool nameExpanderLineIsBeingDragged: false
    property color nameExpanderLineColor: nameExpanderLineIsBeingDragged ? ZyloColors.zyloAccentBlue
                                          : highlightNameExpanderLine ? nameColumnExpanderIndicatorHoveredColor
                                                                      : nameColumnExpanderIndicatorColor
    property int lastMovedFromIndex: 0
    property int lastMovedToIndex: 0

    //: Recording begins when the function returns true
    property string startsWhenTrueTranslatableText: qsTr("Recording starts when True")
    //: Recording begins when the function returns false
    property string startsWhenFalseTranslatableText: qsTr("Recording starts when False (Inverted)")
    //: Recording ends when the function returns true
    property string stopsWhenTrueTranslatableText: qsTr("Recording stops when True")
    //: Recording ends when the function returns false
    property string stopsWhenFalseTranslatableText: qsTr("Recording stops when False (Inverted)")

    // Live metrics (base value times widthMultiplier, truncated by the int
    // properties) and their base values.
    property int delegateLineHeight: 20
    property int caretColumnWidth: 26
    property int nameColumnWidth: 220
    property int nameColumnExpanderIndicatorWidth: 2
    property int nameColumnExpanderWidth: 10
    property int valueColumnWidth: 120
    property int actionsColumnWidth: 100
    property int conditionsColumnWidth: 110
    property int inlineButtonWidth: 20
    property int swatchWidth: 14
    property int childLeftMargin: 50
    property int childIconWidth: 20
    property int cameraIdentityColumnWidth: 300
    property int conditionVerbiageColumnWidth: 200
    property int childLineHeight: delegateLineHeight * 3
    property int listViewWidth: caretColumnWidth + nameColumnWidth + nameColumnExpanderWidth + valueColumnWidth
                                + actionsColumnWidth + conditionsColumnWidth

    property int baseDelegateLineHeight: 20
    property int baseCaretColumnWidth: 26
    property int baseNameColumnExpanderIndicatorWidth: 2
    property int baseNameColumnExpanderWidth: 10
    property int baseValueColumnWidth: 120
    property int baseActionsColumnWidth: 100
    property int baseConditionsColumnWidth: 110
    property int baseInlineButtonWidth: 20
    property int baseSwatchWidth: 14
    property int baseChildLeftMargin: 50
    property int baseChildIconWidth: 20
    property int baseCameraIdentityColumnWidth: 300
    property int baseConditionVerbiageColumnWidth: 200
    property int baseNameColumnMinWidth: 120
    property int baseNameColumnMaxWidth: 400

    anchors.fill: parent

    // Guarded reads of the function-view list: each gives its fallback as
    // soon as a link is missing, so that bindings never fail while the list
    // changes.
    function functionViewListModelExists() {
        return !!(backend && backend.corvixModel && backend.corvixModel.functionViewListModel)
    }
    function functionViewList() {
        return functionViewListModelExists() ? backend.corvixModel.functionViewListModel : null
    }
    function atLeastOneFunctionExists() {
        return functionViewListModelExists() && backend.corvixModel.functionViewListModel.size > 0
    }
    function atLeastTwoFunctionsExist() {
        return functionViewListModelExists() && backend.corvixModel.functionViewListModel.size >= 2
    }
    function conditionListModelExists(index) {
        const list = functionViewList()
        if (!list || list.size <= index)
            return false
        const view = list.at(index)
        return !!(view && view.conditionListModel)
    }
    function safeGetConditionListModelSize(index) {
        return conditionListModelExists(index) ? functionViewList().at(index).conditionListModel.size : 0
    }
    function safeGetConditionListModel(index) {
        return conditionListModelExists(index) ? functionViewList().at(index).conditionListModel : ({})
    }
    function safeGetFunctionDepsNamesLength(index) {
        const list = functionViewList()
        if (!list || list.size <= index)
            return 0
        const view = list.at(index)
        return view && view.func ? view.func.getFunctionDependenciesNames(true).length : 0
    }
    function getSafeExpanded(index) {
        if (!conditionListModelExists(index))
            return false
        const view = functionViewList().at(index)
        return view ? view.expanded : false
    }

    // The value text of a function's row: "True"/"False" for a boolean, else
    // the number as its unit's settings entry asks, then the unit's symbol.
    // No usable result (also a result that is not finite) reads "N/A"; a unit
    // without an entry (the error unit) is written as unit 0 is.
    function valueText(functionView) {
        const notAvailable = App.notAvailableTranslatableText
        if (!functionView)
            return notAvailable
        const func = functionView.func
        if (!func || !func.valid || !func.hasValue || func.unit < 0)
            return notAvailable
        const unit = func.unit
        const symbol = Utils.standardUnitToSymbol(unit)
        let number
        if (func.isBoolean) {
            number = func.value
        } else {
            const value = func.doubleValue
            if (!isFinite(value))
                return notAvailable
            const precisions = backend && backend.appSettingsModel
                             ? backend.appSettingsModel.functionPrecisionModel.precisionListModel : null
            const entry = precisions ? (precisions.at(unit) || precisions.at(0)) : null
            const representation = entry ? entry.representation : FunctionResultPrecisionModel.RR_INTEGER
            if (representation === FunctionResultPrecisionModel.RR_FIXED_POINT)
                number = backend.safeConvertFloatToLocaleString(value, entry.precision)
            else if (representation === FunctionResultPrecisionModel.RR_EXPONENTIAL)
                number = backend.safeConvertFloatToLocaleExponentialString(value, entry.precision)
            else
                number = LocaleUtil.roundedIntegerText(value)
        }
        return symbol !== "" ? number + " " + symbol : number
    }

    function updateAllSizes() {
        if (!moduleModel)
            return
        widthMultiplier = moduleModel.pixelSize / moduleModel.smallPixelSize
        delegateLineHeight = baseDelegateLineHeight * widthMultiplier * 1.1
        childLineHeight = delegateLineHeight * 3
        caretColumnWidth = baseCaretColumnWidth * widthMultiplier
        nameColumnWidth = moduleModel.baseNameColumnWidth * widthMultiplier
        nameColumnExpanderIndicatorWidth = baseNameColumnExpanderIndicatorWidth * widthMultiplier
        nameColumnExpanderWidth = baseNameColumnExpanderWidth * widthMultiplier
        valueColumnWidth = baseValueColumnWidth * widthMultiplier
        actionsColumnWidth = baseActionsColumnWidth * widthMultiplier
        conditionsColumnWidth = baseConditionsColumnWidth * widthMultiplier
        listViewWidth = caretColumnWidth + nameColumnWidth + nameColumnExpanderWidth + valueColumnWidth
                        + actionsColumnWidth + conditionsColumnWidth
        inlineButtonWidth = baseInlineButtonWidth * widthMultiplier
        swatchWidth = baseSwatchWidth * widthMultiplier
        childLeftMargin = baseChildLeftMargin * widthMultiplier
        childIconWidth = baseChildIconWidth * widthMultiplier
        cameraIdentityColumnWidth = baseCameraIdentityColumnWidth * widthMultiplier
        conditionVerbiageColumnWidth = baseConditionVerbiageColumnWidth * widthMultiplier
        mainListView.contentWidth = listViewWidth
        mainListView.updateContentHeight()
    }

    // The rows on screen in the list's order. The delegate model keeps its
    // own order once rows were moved on screen only, and follows a later
    // move of the list by index, not by position.
    function syncVisualOrder() {
        const items = visualModel.items
        for (let position = 0; position < items.count; ++position) {
            for (let other = position; other < items.count; ++other) {
                if (items.get(other).model.index === position) {
                    if (other !== position)
                        items.move(other, position)
                    break
                }
            }
        }
    }

    // Each of the dialogs and popups, made on first use.
    function editorDialog() {
        return addEditFunctionDialogLoader.make()
    }
    function alignedPlotPopup() {
        return addAlignedPlotFromFunctionPopupLoader.make()
    }
    function deleteWarningDialog() {
        return functionDeleteWarningDialogLoader.make()
    }
    function loadActionsPopup() {
        return functionsLoadActionsPopupLoader.make()
    }
    function saveFileDialog() {
        return saveFunctionsFileDialogLoader.make()
    }
    function loadFileDialog() {
        return loadFunctionsFileDialogLoader.make()
    }
    // Whether the loader's dialog or popup is made and shown; false while it
    // is not made, without making it.
    function shown(loader) {
        return loader.item !== null && loader.item.visible
    }

    function openLoadFileDialog(obliterateFirst) {
        const dialog = loadFileDialog()
        dialog.obliterateFirst = obliterateFirst
        dialog.open()
    }

    function showMessage() {
        if (!moduleModel)
            return
        if (moduleModel.displayMessageIsFromAnError)
            showMessageEx(moduleModel.displayMessage, 5000, ZyloColors.zyloAccentRed)
        else
            showMessageEx(moduleModel.displayMessage, 1800, ZyloColors.zyloAccentBlue)
    }

    function showMessageEx(message, interval, color) {
        if (interval === undefined || interval === 0)
            interval = 5000
        if (message === undefined || message === "")
            return
        model.displayMessage = message
        moduleDisplayMessage.interval = interval
        moduleDisplayMessage.popupBackgroundColor = color
        moduleDisplayMessage.start()
    }

    function disconnectEventHandlers() {
        if (!moduleModel)
            return
        if (moduleModel.pixelSizeChanged)
            moduleModel.pixelSizeChanged.disconnect(updateAllSizes)
        if (moduleModel.displayMessageChanged)
            moduleModel.displayMessageChanged.disconnect(showMessage)
    }

    // The accepted file dialogs, each a call with the chosen file.
    function saveFunctionsTo(fileUrl) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl)
        moduleModel.saveFunctions(fileUrl)
    }
    function loadFunctionsFrom(fileUrl) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl)
        backend.workspaceDirty = true
        moduleModel.loadFunctions(fileUrl, loadFileDialog().obliterateFirst)
    }

    // The add buttons: the editor titled for a new function, over the window
    // that shows the module when there is one.
    function addFunction() {
        moduleModel.functionInDialogIsNew = true
        const dialog = editorDialog()
        const overlay = app ? app.Overlay.overlay : null
        if (overlay)
            dialog.parent = overlay
        dialog.open()
    }

    // A row's delete: the function goes once the click (or the warning's
    // answer) that asked for it has returned, so that the row is never
    // taken down while its own handler runs.
    function removeFunctionView(functionView) {
        Qt.callLater(() => {
            if (!functionsModule.functionViewListModelExists())
                return
            functionsModule.backend.corvixModel.removeFunctionViewModel(functionView)
            functionsModule.backend.workspaceDirty = true
        })
    }

    // A row's two connections to the delete warning, undone once the
    // warning's answer has been delivered: the view engine must not drop a
    // handler of a signal while that signal runs it.
    function dropWarningConnections(onAccepted, onRejected) {
        Qt.callLater(() => {
            const dialog = functionDeleteWarningDialogLoader.item
            if (!dialog)
                return
            dialog.accepted.disconnect(onAccepted)
            dialog.rejected.disconnect(onRejected)
        })
    }

    // The window's question is answered through a callback, not a promise:
    // under the view engine of Qt 6.4 the promise settled by the dialog and
    // followed by the removal of every row left the script heap damaged, and
    // a later garbage collection crashed.
    function deleteAllFunctions() {
        if (!app)
            return
        app.askConfirmation({
            title: qsTr("Confirm"),
            //: Asks whether all measurement functions are to be deleted
            text: qsTr("Delete all functions?"),
            //: The button that deletes all functions
            confirmButtonText: qsTr("Delete All"),
            denyButtonText: qsTr("Don't Delete")
        }, confirmed => {
            if (confirmed && functionsModule.functionViewListModelExists()) {
                functionsModule.backend.corvixModel.removeAllFunctionViewModels()
                functionsModule.backend.workspaceDirty = true
            }
        })
    }

    function toggleReordering() {
        if (reorderingActive)
            backend.workspaceDirty = true
        reorderingActive = !reorderingActive
        backend.collapseAllFunctionConditionExpanders()
    }

    function loadClicked() {
        if (!atLeastOneFunctionExists()) {
            loadFileDialog().open()
            return
        }
        const popup = loadActionsPopup()
        popup.x = 0
        popup.y = 0
        // Without a window the popup keeps its place on the module; the load
        // still goes on.
        if (app) {
            popup.parent = app.Overlay.overlay
            App.placePopup(popup, () => App.findXYToPlacePopupLeftOfButton(popup, functionsModule, loadButton,
                                                                           loadButton.width + 7, popup.height))
        }
        if (popup.visible)
            popup.close()
        else
            popup.open()
        popup.open()
    }

    Component.onCompleted: {
        if (!moduleModel)
            return
        updateAllSizes()
        moduleModel.pixelSizeChanged.connect(updateAllSizes)
        moduleModel.displayMessageChanged.connect(showMessage)
    }
    Component.onDestruction: disconnectEventHandlers()

    Component {
        id: dragDelegate

        MouseArea {
            id: dragArea
            objectName: "functionRow"

            required property var modelData
            required property int index

            property bool held: false
            property int delegateIndex: index

            width: functionsModule.listViewWidth
            height: content.height
            drag.target: held ? content : undefined
            drag.axis: Drag.YAxis
            pressAndHoldInterval: 0

            function safeGetFuncProperty(propName) {
                if (!modelData || !modelData.func)
                    return ""
                const func = modelData.func
                switch (propName) {
                case "expression": return func.expression
                case "name": return func.name
                case "value": return func.value
                case "valid": return func.valid
                case "unit": return func.unit
                case "isBoolean": return func.isBoolean
                case "color": return func.color
                case "isConstant": return func.isConstant
                case "isFile": return func.isFile
                case "isMultiDocument": return func.isMultiDocument
                }
                return ""
            }

            onPressAndHold: {
                if (!functionsModule.reorderingActive)
                    return
                functionsModule.lastMovedFromIndex = delegateIndex
                // A press that enters no other row drops the row where it was.
                functionsModule.lastMovedToIndex = delegateIndex
                held = true
            }

            onReleased: {
                if (!functionsModule.reorderingActive || !held)
                    return
                held = false
                const list = functionsModule.functionViewList()
                const from = functionsModule.lastMovedFromIndex
                const to = functionsModule.lastMovedToIndex
                // One move of the list; a list that changed under the drag is
                // not moved. The screen then follows the list's order.
                if (list && list.at(from) === dragArea.modelData)
                    list.move(from, to)
                functionsModule.syncVisualOrder()
                content.height = Qt.binding(() => content.getHeight())
                content.width = Qt.binding(() => dragArea.width)
                content.anchors.horizontalCenter = Qt.binding(() => dragArea.horizontalCenter)
                content.anchors.verticalCenter = Qt.binding(() => dragArea.verticalCenter)
            }

            // A row going while the delete warning waits for it leaves
            // nothing connected behind, whether it is destroyed or pooled.
            // A pooled row is hidden until it is shown again for a function.
            Component.onDestruction: deleteDelegateButton.disconnectNow()
            ListView.onPooled: {
                held = false
                deleteDelegateButton.disconnectNow()
                visible = false
            }
            ListView.onReused: visible = true

            Rectangle {
                id: content
                objectName: "functionRowContent"

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                width: dragArea.width
                height: getHeight()
                color: dragArea.held ? Qt.darker(ZyloColors.zyloAccentBlue, 1.8) : functionsModule.backgroundColor

                Behavior on color { ColorAnimation { duration: 100 } }

                Drag.active: dragArea.held
                Drag.source: dragArea
                Drag.hotSpot.x: width / 2
                Drag.hotSpot.y: height / 2

                function getHeight() {
                    let h = functionsModule.delegateLineHeight
                    if (functionsModule.getSafeExpanded(dragArea.delegateIndex))
                        h += functionsModule.childLineHeight
                             * functionsModule.safeGetConditionListModelSize(dragArea.delegateIndex)
                    return h
                }

                states: State {
                    when: dragArea.held
                    ParentChange { target: content; parent: functionsModule }
                    AnchorChanges {
                        target: content
                        anchors.horizontalCenter: undefined
                        anchors.verticalCenter: undefined
                    }
                }

                Rectangle {
                    id: functionInfoRectangle
                    anchors.top: parent.top
                    anchors.left: parent.left
                    width: dragArea.width
                    height: functionsModule.delegateLineHeight
                    border.width: 0
                    color: "transparent"

                    Button {
                        id: caretExpanderDelegateButton
                        objectName: "caretExpanderDelegateButton"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: functionsModule.caretColumnWidth
                        enabled: functionsModule.safeGetConditionListModelSize(dragArea.delegateIndex) > 0
                                 && !functionsModule.reorderingActive
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: functionsModule.textPixelSize + 1
                        text: getText()
                        background: Rectangle {
                            border.width: 0
                            color: caretExpanderDelegateButton.hovered && caretExpanderDelegateButton.enabled
                                   ? "#22222b" : "transparent"
                        }

                        function getText() {
                            if (functionsModule.safeGetConditionListModelSize(dragArea.delegateIndex) > 0)
                                return functionsModule.getSafeExpanded(dragArea.delegateIndex) ? "\uf0d7" : "\uf0da"
                            return ""
                        }

                        onClicked: {
                            const view = functionsModule.functionViewList().at(dragArea.delegateIndex)
                            if (!view)
                                return
                            view.expanded = !view.expanded
                            mainListView.updateContentHeight()
                        }
                    }

                    Item {
                        id: nameDelegateItem
                        objectName: "nameDelegateItem"
                        anchors.left: caretExpanderDelegateButton.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: functionsModule.nameColumnWidth
                        height: functionsModule.delegateLineHeight

                        Rectangle {
                            id: colorDelegateRectangle
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: functionsModule.inlineButtonWidth
                            height: functionsModule.inlineButtonWidth
                            color: "transparent"
                            border.width: 0

                            Rectangle {
                                objectName: "functionSwatch"
                                anchors.centerIn: parent
                                width: functionsModule.swatchWidth
                                height: functionsModule.swatchWidth
                                color: dragArea.safeGetFuncProperty("color") || "transparent"
                                border.width: 0
                            }
                        }

                        Label {
                            id: nameDelegateText
                            objectName: "nameDelegateText"
                            anchors.left: colorDelegateRectangle.right
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.verticalCenterOffset: -1
                            width: functionsModule.nameColumnWidth - colorDelegateRectangle.width
                                   - deleteDelegateButton.width
                            height: functionsModule.delegateLineHeight
                            leftPadding: 5
                            rightPadding: 5
                            font.pixelSize: functionsModule.textPixelSize
                            // The texts of a row in the text fonts are laid
                            // out without shaping unless their script needs
                            // it: every row lays them out again at each text
                            // size, and shaping was most of that work. (The
                            // icon font's glyphs need it.)
                            font.preferShaping: false
                            text: dragArea.safeGetFuncProperty("name")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "#FAFAFA"
                            verticalAlignment: Text.AlignVCenter
                            background: Rectangle {
                                border.width: 0
                                color: "transparent"

                                MouseArea {
                                    id: nameMouseArea
                                    objectName: "nameMouseArea"
                                    anchors.fill: parent
                                    visible: !functionsModule.reorderingActive
                                    hoverEnabled: true
                                }
                            }

                            Popup {
                                objectName: "expressionPreviewPopup"
                                x: -colorDelegateRectangle.width - functionsModule.caretColumnWidth
                                y: nameDelegateText.y + nameDelegateText.implicitHeight + 3
                                width: functionsModule.width
                                visible: nameMouseArea.containsMouse && !functionsModule.reorderingActive
                                         && !verticalScrollBar.active
                                enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 80 } }
                                exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 80 } }
                                background: Rectangle {
                                    width: functionsModule.width
                                    color: "black"
                                    border.width: 1
                                    border.color: "#555555"
                                }
                                onAboutToShow: chippedExpressionPreviewTextArea.text =
                                               functionsModule.moduleModel.chipifyFunction(dragArea.safeGetFuncProperty("expression"))

                                // Rich text built only by the module model, which
                                // escapes every character of the expression.
                                Text {
                                    id: chippedExpressionPreviewTextArea
                                    objectName: "chippedExpressionPreviewTextArea"
                                    width: functionsModule.width
                                    font.pixelSize: 16
                                    wrapMode: Text.WrapAnywhere
                                    textFormat: TextEdit.RichText
                                    color: "white"
                                }
                            }
                        }

                        Button {
                            id: deleteDelegateButton
                            objectName: "deleteDelegateButton"
                            implicitHeight: functionsModule.delegateLineHeight
                            implicitWidth: functionsModule.inlineButtonWidth
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: parent.right
                            visible: !functionsModule.reorderingActive
                            //: Removes the measurement function from the application
                            ToolTip.text: qsTr("Delete")
                            ToolTip.visible: hovered
                            ToolTip.delay: 500
                            contentItem: Item {
                                anchors.fill: parent
                                Text {
                                    anchors.centerIn: parent
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: functionsModule.textPixelSize - 1
                                    text: "\uf00d"
                                    color: deleteDelegateButton.hovered ? "black" : ZyloColors.cameraBarForegroundColor
                                }
                            }
                            background: Rectangle {
                                anchors.fill: parent
                                border.width: 0
                                radius: 0
                                color: deleteDelegateButton.pressed
                                       || (deleteDelegateButton.hovered && deleteDelegateButton.highlighted)
                                       ? "#2F2F37"
                                       : deleteDelegateButton.hovered
                                         ? ZyloColors.corvixAccentDestructiveButtonBackground : "transparent"
                            }

                            function getSafeUsedAsStartOrStopCondition() {
                                if (!functionsModule.conditionListModelExists(dragArea.delegateIndex))
                                    return false
                                const view = functionsModule.functionViewList().at(dragArea.delegateIndex)
                                return view.usedAsStartCondition || view.usedAsStopCondition
                            }

                            function deleteFunction() {
                                disconnectAllAndCleanup()
                                if (!dragArea.modelData || !dragArea.modelData.func)
                                    return
                                functionsModule.removeFunctionView(dragArea.modelData)
                            }

                            function disconnectAllAndCleanup() {
                                functionsModule.dropWarningConnections(deleteFunction, disconnectAllAndCleanup)
                            }
                            // Outside the warning's answer (the row going).
                            function disconnectNow() {
                                const dialog = functionDeleteWarningDialogLoader.item
                                if (!dialog)
                                    return
                                dialog.accepted.disconnect(deleteFunction)
                                dialog.rejected.disconnect(disconnectAllAndCleanup)
                            }

                            onClicked: {
                                const confirm = getSafeUsedAsStartOrStopCondition()
                                                || functionsModule.safeGetFunctionDepsNamesLength(dragArea.delegateIndex) !== 0
                                if (!confirm) {
                                    deleteFunction()
                                    return
                                }
                                const dialog = functionsModule.deleteWarningDialog()
                                dialog.accepted.connect(deleteFunction)
                                dialog.rejected.connect(disconnectAllAndCleanup)
                                dialog.functionName = dragArea.safeGetFuncProperty("name")
                                dialog.functionViewListModelIndex = dragArea.delegateIndex
                                dialog.open()
                            }
                        }
                    }

                    Rectangle {
                        id: expanderLineDelegateRectangle
                        objectName: "expanderLineDelegateRectangle"
                        anchors.left: nameDelegateItem.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: functionsModule.nameColumnExpanderWidth
                        height: functionsModule.delegateLineHeight
                        color: "transparent"
                        border.width: 0

                        Rectangle {
                            id: roiDividerLineRectangle
                            objectName: "rowDividerLine"
                            anchors.top: parent.top
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: functionsModule.nameColumnExpanderIndicatorWidth
                            height: functionsModule.delegateLineHeight
                            color: functionsModule.nameExpanderLineColor
                        }
                        Rectangle {
                            anchors.top: parent.top
                            anchors.left: roiDividerLineRectangle.right
                            anchors.right: parent.right
                            height: functionsModule.delegateLineHeight
                            color: "transparent"
                        }
                    }

                    Label {
                        id: valueDelegateLabel
                        objectName: "valueDelegateLabel"
                        anchors.left: expanderLineDelegateRectangle.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: -1
                        width: functionsModule.valueColumnWidth
                        height: functionsModule.delegateLineHeight
                        leftPadding: 5
                        rightPadding: 5
                        font.pixelSize: functionsModule.textPixelSize
                        font.preferShaping: false
                        text: functionsModule.valueText(dragArea.modelData)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "#FAFAFA"
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        background: Rectangle {
                            border.width: 0
                            color: "transparent"
                        }
                    }

                    Item {
                        id: actionsDelegateItem
                        objectName: "actionsDelegateItem"
                        anchors.left: valueDelegateLabel.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: functionsModule.delegateLineHeight
                        width: functionsModule.actionsColumnWidth

                        Rectangle {
                            anchors.fill: parent
                            z: 0
                            border.width: 0
                            color: "transparent"
                        }

                        // A row of the visible controls only, centred in the cell.
                        Row {
                            z: 1
                            anchors.centerIn: parent
                            spacing: 4

                            Button {
                                id: editDelegateButton
                                objectName: "editDelegateButton"
                                height: functionsModule.delegateLineHeight
                                width: functionsModule.inlineButtonWidth
                                visible: !functionsModule.reorderingActive
                                font.pixelSize: functionsModule.textPixelSize
                                font.preferShaping: false
                                font.family: ZyloFonts.zyloCustom.name
                                text: "\uff9d"
                                //: Edit the measurement function
                                ToolTip.text: qsTr("Edit")
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                background: Rectangle {
                                    anchors.fill: parent
                                    border.width: 0
                                    color: editDelegateButton.pressed
                                           || (editDelegateButton.hovered && editDelegateButton.highlighted) ? "#2F2F37"
                                           : editDelegateButton.hovered ? "#48484F"
                                           : editDelegateButton.highlighted ? "#22222B" : "transparent"
                                }
                                onClicked: {
                                    functionsModule.moduleModel.functionInDialogIsNew = false
                                    const dialog = functionsModule.editorDialog()
                                    dialog.editMeasFunc = dragArea.modelData
                                    dialog.open()
                                }
                            }

                            Button {
                                id: temporalPlotButton
                                objectName: "temporalPlotButton"
                                height: functionsModule.delegateLineHeight
                                width: functionsModule.inlineButtonWidth
                                visible: !functionsModule.reorderingActive
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: functionsModule.textPixelSize
                                text: "\uf201"
                                enabled: dragArea.safeGetFuncProperty("isConstant") === false
                                         && dragArea.safeGetFuncProperty("valid") === true
                                //: Create a time-based plot of the data from this function
                                ToolTip.text: qsTr("Create Temporal Plot")
                                ToolTip.visible: hovered
                                ToolTip.delay: 500
                                background: Rectangle {
                                    anchors.fill: parent
                                    border.width: 0
                                    color: temporalPlotButton.pressed
                                           || (temporalPlotButton.hovered && temporalPlotButton.highlighted) ? "#2F2F37"
                                           : temporalPlotButton.hovered ? "#48484F"
                                           : temporalPlotButton.highlighted ? "#22222B" : "transparent"
                                }
                                onClicked: {
                                    if (dragArea.safeGetFuncProperty("isFile") === true
                                            && dragArea.safeGetFuncProperty("isMultiDocument") === true) {
                                        const popup = functionsModule.alignedPlotPopup()
                                        popup.x = 0
                                        popup.y = 0
                                        if (!functionsModule.app)
                                            return
                                        // Below the row; grown, it rises by
                                        // what it grew, its bottom edge kept.
                                        const button = temporalPlotButton
                                        popup.functionIndex = dragArea.delegateIndex
                                        App.togglePlacedPopup(popup, () => App.findXYToPlacePopupLeftOfButton(
                                                                  popup, functionsModule, button,
                                                                  popup.minimalButtonWidth / 2 - 5,
                                                                  popup.expoundedRise - functionsModule.delegateLineHeight))
                                        return
                                    }
                                    const view = functionsModule.functionViewList().at(dragArea.delegateIndex)
                                    //: A generic default name for a new module, expected to be replaced
                                    functionsModule.backend.beginNewModuleInsertOnAllTabs(
                                                ModuleKind.TEMPORAL_PLOT, null, qsTr("None"), null,
                                                view ? view.func : null, false)
                                    functionsModule.backend.workspaceDirty = true
                                }
                            }

                            Label {
                                objectName: "moveHandleLabel"
                                height: functionsModule.delegateLineHeight
                                width: functionsModule.inlineButtonWidth
                                visible: functionsModule.reorderingActive
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: functionsModule.textPixelSize
                                text: "\uf0c9"
                                verticalAlignment: Label.AlignVCenter
                                //: Move this function above or below another function
                                ToolTip.text: qsTr("Move")
                                ToolTip.visible: moveMouseArea.containsMouse && !moveMouseArea.noReallyItsPressed
                                ToolTip.delay: 500
                                background: Rectangle {
                                    color: "transparent"
                                    border.width: 0
                                }

                                PassingPressArea {
                                    id: moveMouseArea
                                    objectName: "moveMouseArea"
                                }
                            }
                        }
                    }

                    Item {
                        id: conditionsDelegateItem
                        objectName: "conditionsDelegateItem"
                        anchors.left: actionsDelegateItem.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: functionsModule.delegateLineHeight
                        width: functionsModule.conditionsColumnWidth

                        // The visible marks side by side, centred in the cell.
                        Row {
                            anchors.centerIn: parent
                            z: 0
                            spacing: 2

                            ConditionMark {
                                objectName: "startConditionLabel"
                                visible: getSafeUsedAsStartCondition()
                                text: "\uf111"
                                color: ZyloColors.corvixAccentRed
                                //: The function starts recording on at least one camera
                                ToolTip.text: qsTr("Used as a start condition")
                                ToolTip.visible: startConditionMouseArea.containsMouse
                                                 && !startConditionMouseArea.noReallyItsPressed

                                function getSafeUsedAsStartCondition() {
                                    const list = functionsModule.functionViewList()
                                    if (dragArea.delegateIndex < 0 || !list || list.size <= dragArea.delegateIndex)
                                        return false
                                    const view = list.at(dragArea.delegateIndex)
                                    return !!(view && view.usedAsStartCondition)
                                }

                                PassingPressArea {
                                    id: startConditionMouseArea
                                    objectName: "startConditionMouseArea"
                                }
                            }

                            ConditionMark {
                                objectName: "stopConditionLabel"
                                visible: getSafeUsedAsStopCondition()
                                text: "\uf04d"
                                color: "white"
                                //: The function stops recording on at least one camera
                                ToolTip.text: qsTr("Used as a stop condition")
                                ToolTip.visible: stopConditionMouseArea.containsMouse
                                                 && !stopConditionMouseArea.noReallyItsPressed

                                function getSafeUsedAsStopCondition() {
                                    const list = functionsModule.functionViewList()
                                    if (dragArea.delegateIndex < 0 || !list || list.size <= dragArea.delegateIndex)
                                        return false
                                    const view = list.at(dragArea.delegateIndex)
                                    return !!(view && view.usedAsStopCondition)
                                }

                                PassingPressArea {
                                    id: stopConditionMouseArea
                                    objectName: "stopConditionMouseArea"
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    id: conditionBreakoutRectangle
                    objectName: "conditionBreakoutRectangle"
                    anchors.top: functionInfoRectangle.bottom
                    anchors.left: parent.left
                    width: dragArea.width
                    height: functionsModule.getSafeExpanded(dragArea.delegateIndex)
                            ? functionsModule.childLineHeight
                              * functionsModule.safeGetConditionListModelSize(dragArea.delegateIndex)
                            : 0
                    visible: functionsModule.getSafeExpanded(dragArea.delegateIndex)
                    border.width: 0
                    color: "transparent"

                    ListView {
                        objectName: "conditionsListView"
                        anchors.fill: parent
                        interactive: false
                        model: functionsModule.safeGetConditionListModel(dragArea.delegateIndex)

                        delegate: RowLayout {
                            id: conditionsListViewDelegate
                            objectName: "conditionLine"

                            required property var modelData

                            height: functionsModule.childLineHeight

                            Text {
                                objectName: "conditionStartIcon"
                                visible: conditionsListViewDelegate.modelData.isStartCondition
                                Layout.preferredHeight: functionsModule.childLineHeight
                                Layout.preferredWidth: functionsModule.childIconWidth
                                Layout.leftMargin: functionsModule.childLeftMargin
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: functionsModule.textPixelSize
                                text: "\uf111"
                                color: ZyloColors.corvixAccentRed
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            Text {
                                objectName: "conditionStopIcon"
                                visible: conditionsListViewDelegate.modelData.isStopCondition
                                Layout.preferredHeight: functionsModule.childLineHeight
                                Layout.preferredWidth: functionsModule.childIconWidth
                                Layout.leftMargin: functionsModule.childLeftMargin
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: functionsModule.textPixelSize
                                text: "\uf04d"
                                color: "white"
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            Text {
                                objectName: "conditionCameraIdentityText"
                                Layout.preferredHeight: functionsModule.childLineHeight
                                Layout.preferredWidth: functionsModule.cameraIdentityColumnWidth
                                Layout.bottomMargin: 1
                                font.pixelSize: functionsModule.textPixelSize
                                // Only the first " + " breaks the line.
                                text: String(conditionsListViewDelegate.modelData.cameraIdentity).replace(" + ", "\n")
                                textFormat: Text.PlainText
                                fontSizeMode: Text.Fit
                                wrapMode: Text.WordWrap
                                elide: Text.ElideRight
                                color: "white"
                                horizontalAlignment: Text.AlignLeft
                                verticalAlignment: Text.AlignVCenter
                            }
                            Text {
                                objectName: "conditionVerbiageText"
                                Layout.preferredHeight: functionsModule.childLineHeight
                                Layout.preferredWidth: functionsModule.conditionVerbiageColumnWidth
                                Layout.bottomMargin: 1
                                font.pixelSize: functionsModule.textPixelSize
                                text: getText()
                                wrapMode: Text.WordWrap
                                elide: Text.ElideNone
                                color: "white"
                                horizontalAlignment: Text.AlignLeft
                                verticalAlignment: Text.AlignVCenter

                                function getText() {
                                    const c = conditionsListViewDelegate.modelData
                                    let text = ""
                                    if (c.inverted) {
                                        if (c.isStartCondition)
                                            text = functionsModule.startsWhenFalseTranslatableText
                                        if (c.isStopCondition)
                                            text = functionsModule.stopsWhenFalseTranslatableText
                                    } else {
                                        if (c.isStartCondition)
                                            text = functionsModule.startsWhenTrueTranslatableText
                                        if (c.isStopCondition)
                                            text = functionsModule.stopsWhenTrueTranslatableText
                                    }
                                    return text
                                }
                            }
                        }
                    }
                }
            }

            DropArea {
                id: dropArea
                anchors.fill: parent
                anchors.margins: 0

                onEntered: drag => {
                    // Only rows are moved here: other drags (files from the
                    // desktop) are refused, so they reach the window's drop.
                    if (!drag.source || drag.source.objectName !== "functionRow") {
                        drag.accepted = false
                        return
                    }
                    functionsModule.lastMovedToIndex = dragArea.DelegateModel.itemsIndex
                    visualModel.items.move(drag.source.DelegateModel.itemsIndex, dragArea.DelegateModel.itemsIndex)
                }
            }
        }
    }

    // A mark on a row the user can drag: it tracks hovering for its tooltip
    // and passes every press on to the row beneath.
    component PassingPressArea: MouseArea {
        property bool noReallyItsPressed: false

        anchors.fill: parent
        enabled: true
        hoverEnabled: true
        propagateComposedEvents: true
        onPressed: mouse => {
            noReallyItsPressed = true
            mouse.accepted = false
        }
        onExited: noReallyItsPressed = false
    }

    component ConditionMark: Label {
        height: functionsModule.delegateLineHeight
        width: functionsModule.inlineButtonWidth
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: functionsModule.textPixelSize
        horizontalAlignment: Label.AlignHCenter
        verticalAlignment: Label.AlignVCenter
        ToolTip.delay: 500
    }

    DelegateModel {
        id: visualModel
        model: functionsModule.functionViewList()
        delegate: dragDelegate
    }

    ListView {
        id: mainListView
        objectName: "mainListView"

        anchors.top: parent.top
        anchors.left: parent.left
        width: functionsModule.width
        height: Math.floor(functionsModule.height - functionsModule.primaryButtonBarHeight)
        visible: functionsModule.atLeastOneFunctionExists()
        model: visualModel
        flickableDirection: Flickable.AutoFlickDirection
        contentWidth: functionsModule.listViewWidth
        clip: true
        headerPositioning: ListView.OverlayHeader
        boundsBehavior: Flickable.StopAtBounds
        spacing: 4
        cacheBuffer: 50
        // Rows that leave the view (scrolled out, or past its end once the
        // text size grew) wait in a pool for the next rows to show instead
        // of being destroyed and made anew.
        reuseItems: true

        // The list lays its rows out again and keeps its own content
        // height: the rows' heights with the spacing between them and the
        // header, so that the last row scrolls fully into view. A height
        // summed here and assigned would be replaced at the list's next
        // layout anyway, and made the view jump between the two.
        function updateContentHeight() {
            forceLayout()
        }

        ScrollBar.vertical: ScrollBar {
            id: verticalScrollBar
            objectName: "verticalScrollBar"
            orientation: Qt.Vertical
            policy: mainListView.height > mainListView.contentHeight ? ScrollBar.AlwaysOff : ScrollBar.AlwaysOn
        }
        ScrollBar.horizontal: ScrollBar {
            objectName: "horizontalScrollBar"
            orientation: Qt.Horizontal
            policy: mainListView.width > mainListView.contentWidth ? ScrollBar.AlwaysOff : ScrollBar.AlwaysOn
        }

        header: Rectangle {
            objectName: "functionsHeader"
            height: functionsModule.delegateLineHeight + 2
            width: functionsModule.listViewWidth
            color: "#2F2F37"
            z: 1000

            Item {
                id: caretColumnHeaderSpacerItem
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: functionsModule.caretColumnWidth
            }
            Text {
                id: nameHeaderText
                objectName: "nameHeaderText"
                anchors.left: caretColumnHeaderSpacerItem.right
                anchors.verticalCenter: parent.verticalCenter
                width: functionsModule.nameColumnWidth
                //: Grid column name: the function's name
                text: qsTr("Name")
                color: "#FAFAFA"
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: functionsModule.textPixelSize - 1
            }
            Rectangle {
                id: headerNameColumnExpanderRectangle
                objectName: "headerNameColumnExpanderRectangle"
                anchors.left: nameHeaderText.right
                anchors.verticalCenter: parent.verticalCenter
                width: functionsModule.nameColumnExpanderWidth
                height: functionsModule.delegateLineHeight + 2
                color: "#2F2F37"

                Rectangle {
                    objectName: "headerDividerLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: functionsModule.nameColumnExpanderIndicatorWidth
                    height: parent.height
                    color: functionsModule.nameExpanderLineColor
                }
                MouseArea {
                    id: headerNameColumnExpanderMouseArea
                    objectName: "headerNameColumnExpanderMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.SizeHorCursor
                    onContainsMouseChanged: functionsModule.highlightNameExpanderLine = containsMouse
                    onPressed: functionsModule.nameExpanderLineIsBeingDragged = pressed
                    onReleased: functionsModule.nameExpanderLineIsBeingDragged = headerNameColumnDragHandler.active
                }
                DragHandler {
                    id: headerNameColumnDragHandler
                    objectName: "headerNameColumnDragHandler"
                    yAxis.enabled: false
                    onActiveChanged: functionsModule.nameExpanderLineIsBeingDragged = active
                    onCentroidChanged: {
                        const model = functionsModule.moduleModel
                        functionsModule.nameColumnWidth += centroid.position.x
                        model.baseNameColumnWidth = Math.floor(functionsModule.nameColumnWidth
                                                               / functionsModule.widthMultiplier)
                        if (model.baseNameColumnWidth < functionsModule.baseNameColumnMinWidth)
                            model.baseNameColumnWidth = functionsModule.baseNameColumnMinWidth
                        if (model.baseNameColumnWidth > functionsModule.baseNameColumnMaxWidth)
                            model.baseNameColumnWidth = functionsModule.baseNameColumnMaxWidth
                        functionsModule.updateAllSizes()
                        functionsModule.backend.workspaceDirty = true
                    }
                }
            }
            Text {
                id: valueHeaderText
                objectName: "valueHeaderText"
                anchors.left: headerNameColumnExpanderRectangle.right
                anchors.verticalCenter: parent.verticalCenter
                width: functionsModule.valueColumnWidth
                //: Grid column name: the function's value
                text: qsTr("Value")
                color: "#FAFAFA"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: functionsModule.textPixelSize - 1
            }
            Text {
                id: actionsHeaderText
                objectName: "actionsHeaderText"
                anchors.left: valueHeaderText.right
                anchors.verticalCenter: parent.verticalCenter
                width: functionsModule.actionsColumnWidth
                //: Grid column name: the function's action buttons
                text: qsTr("Actions")
                color: "#FAFAFA"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: functionsModule.textPixelSize - 1
            }
            Text {
                id: conditionsHeaderText
                objectName: "conditionsHeaderText"
                anchors.left: actionsHeaderText.right
                anchors.verticalCenter: parent.verticalCenter
                width: functionsModule.conditionsColumnWidth
                //: Grid column name: the summary of the function's recording conditions
                text: qsTr("Conditions")
                color: "#FAFAFA"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: functionsModule.textPixelSize - 1
            }
        }
    }

    Rectangle {
        id: noFunctionsRectangle
        objectName: "noFunctionsRectangle"
        anchors.top: parent.top
        anchors.bottom: primaryButtonBarRowLayout.top
        anchors.left: parent.left
        anchors.right: parent.right
        color: "transparent"
        visible: !functionsModule.atLeastOneFunctionExists()

        Label {
            id: noFunctionsLabel
            objectName: "noFunctionsLabel"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -20
            width: functionsModule.width - 60
            //: No measurement function has been added to the application yet
            text: qsTr("There are no functions currently in the application.")
            font.pixelSize: 16
            color: ZyloColors.cameraBarForegroundColor
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Button {
            id: noFunctionsAddButton
            objectName: "noFunctionsAddButton"
            width: 210
            anchors.top: noFunctionsLabel.bottom
            anchors.topMargin: 30
            anchors.horizontalCenter: noFunctionsLabel.horizontalCenter
            //: Adds a new measurement function to the application
            text: qsTr("Add a Function")
            onClicked: functionsModule.addFunction()
        }
    }

    Item {
        id: primaryButtonBarRowLayout
        objectName: "primaryButtonBarRowLayout"

        property int rightMarginSize: 3

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: functionsModule.primaryButtonBarHeight

        Rectangle {
            anchors.fill: parent
            z: -1
            color: ZyloColors.cameraBarBackgroundColor
        }

        Button {
            id: addButton
            objectName: "addButton"
            anchors.right: deleteAllButton.left
            anchors.rightMargin: primaryButtonBarRowLayout.rightMarginSize
            implicitWidth: functionsModule.primaryButtonWidth
            implicitHeight: functionsModule.primaryButtonBarHeight
            padding: 0
            enabled: !functionsModule.reorderingActive
            ToolTip.text: qsTr("Add")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            contentItem: Text {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 1
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: functionsModule.primaryButtonFontAwesomePixelSize
                text: "\uf067"
                color: functionsModule.shown(addEditFunctionDialogLoader) ? ZyloColors.zyloAccentBlue : "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: ModeButtonBackgroundRectangle {
                selected: functionsModule.shown(addEditFunctionDialogLoader)
            }
            onClicked: functionsModule.addFunction()
        }

        Button {
            id: deleteAllButton
            objectName: "deleteAllButton"
            anchors.right: sortToggleButton.left
            anchors.rightMargin: primaryButtonBarRowLayout.rightMarginSize
            implicitWidth: functionsModule.primaryButtonWidth
            implicitHeight: functionsModule.primaryButtonBarHeight
            padding: 0
            enabled: functionsModule.atLeastOneFunctionExists() && !functionsModule.reorderingActive
            //: Delete all of the functions
            ToolTip.text: qsTr("Delete All")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            contentItem: Item {
                // Qualified: the document library has an icon of this name
                // too, which the later import would otherwise give.
                Corvix.DeleteAllItemsIcon {
                    objectName: "deleteAllItemsIcon"
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -1
                    foregroundColor: "white"
                    backgroundColor: "transparent"
                    pixelSize: functionsModule.primaryButtonFontAwesomePixelSize
                }
            }
            background: Rectangle {
                anchors.fill: parent
                border.width: 0
                color: deleteAllButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2) : "transparent"
            }
            onClicked: functionsModule.deleteAllFunctions()
        }

        Button {
            id: sortToggleButton
            objectName: "sortToggleButton"
            anchors.right: loadButton.left
            anchors.rightMargin: primaryButtonBarRowLayout.rightMarginSize
            implicitWidth: functionsModule.primaryButtonWidth
            implicitHeight: functionsModule.primaryButtonBarHeight
            padding: 0
            enabled: functionsModule.atLeastTwoFunctionsExist()
            //: Change the order of the functions
            ToolTip.text: qsTr("Change Order")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            contentItem: Text {
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: functionsModule.primaryButtonFontAwesomePixelSize
                text: "\uf0dc"
                color: functionsModule.reorderingActive ? ZyloColors.zyloAccentBlue : "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: ModeButtonBackgroundRectangle {
                selected: functionsModule.reorderingActive
            }
            onClicked: functionsModule.toggleReordering()
        }

        Button {
            id: loadButton
            objectName: "loadButton"
            anchors.right: saveButton.left
            anchors.rightMargin: primaryButtonBarRowLayout.rightMarginSize
            implicitWidth: functionsModule.primaryButtonWidth
            implicitHeight: functionsModule.primaryButtonBarHeight
            padding: 0
            enabled: !functionsModule.reorderingActive
            //: Opens a file that contains functions
            ToolTip.text: qsTr("Load")
            ToolTip.visible: hovered && !functionsModule.shown(functionsLoadActionsPopupLoader)
            ToolTip.delay: 500
            contentItem: Text {
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: functionsModule.primaryButtonFontAwesomePixelSize
                text: "\uf115"
                color: functionsModule.shown(functionsLoadActionsPopupLoader) ? ZyloColors.zyloAccentBlue : "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: ModeButtonBackgroundRectangle {
                selected: functionsModule.shown(functionsLoadActionsPopupLoader)
            }
            onClicked: functionsModule.loadClicked()
        }

        Button {
            id: saveButton
            objectName: "saveButton"
            anchors.right: textSizeButtonAndPopup.left
            anchors.rightMargin: primaryButtonBarRowLayout.rightMarginSize
            implicitWidth: functionsModule.primaryButtonWidth
            implicitHeight: functionsModule.primaryButtonBarHeight
            padding: 0
            enabled: functionsModule.atLeastOneFunctionExists() && !functionsModule.reorderingActive
            //: Saves a file that contains all of the functions
            ToolTip.text: qsTr("Save")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            contentItem: Text {
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: functionsModule.primaryButtonFontAwesomePixelSize
                text: "\uf0c7"
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                anchors.fill: parent
                border.width: 0
                color: saveButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2) : "transparent"
            }
            onClicked: functionsModule.saveFileDialog().open()
        }

        TextSizeButtonAndPopup {
            id: textSizeButtonAndPopup
            anchors.right: parent.right
            anchors.rightMargin: primaryButtonBarRowLayout.rightMarginSize
            buttonWidth: functionsModule.primaryButtonWidth
            buttonHeight: functionsModule.primaryButtonBarHeight
            enabled: functionsModule.atLeastOneFunctionExists() && !functionsModule.reorderingActive
            backend: functionsModule.backend
            moduleModel: functionsModule.moduleModel
            smallPixelSize: functionsModule.moduleModel ? functionsModule.moduleModel.smallPixelSize
                                                        : functionsModule.primaryTextPixelSize
            mediumPixelSize: functionsModule.moduleModel ? functionsModule.moduleModel.mediumPixelSize
                                                         : functionsModule.primaryTextPixelSize
            largePixelSize: functionsModule.moduleModel ? functionsModule.moduleModel.largePixelSize
                                                        : functionsModule.primaryTextPixelSize
        }
    }

    // A dialog or popup of the module, made the first time it is asked for
    // and kept from then on. One given by its file (whose type is not even
    // loaded before) is a popup over the window that shows the module.
    component PartLoader: Loader {
        property string file
        property var initialProperties: ({})

        active: false

        function make() {
            active = true
            if (!item && file !== "")
                setSource(file, initialProperties)
            return item
        }

        onLoaded: {
            if (file !== "")
                item.parent = Qt.binding(() => functionsModule.app?.Overlay.overlay ?? functionsModule)
        }
    }

    PartLoader {
        id: addEditFunctionDialogLoader
        file: "../dialogs/AddEditFunctionDialog.qml"
        initialProperties: ({ functionsModuleModel: functionsModule.moduleModel, backend: functionsModule.backend })
    }

    PartLoader {
        id: addAlignedPlotFromFunctionPopupLoader
        file: "../popups/AddAlignedPlotFromFunctionPopup.qml"
        initialProperties: ({ objectName: "addAlignedPlotFromFunctionPopup", mfModuleModel: functionsModule.moduleModel,
                              backend: functionsModule.backend })
    }

    PartLoader {
        id: functionDeleteWarningDialogLoader
        file: "../dialogs/FunctionDeleteWarningDialog.qml"
        initialProperties: ({ backend: functionsModule.backend })
    }

    PartLoader {
        id: functionsLoadActionsPopupLoader
        file: "../popups/FunctionsLoadActionsPopup.qml"
        initialProperties: ({ objectName: "functionsLoadActionsPopup" })
    }

    Connections {
        target: functionsLoadActionsPopupLoader.item
        function onExternalOpenLoadFileDialog(value) {
            functionsModule.openLoadFileDialog(value)
        }
    }

    PartLoader {
        id: saveFunctionsFileDialogLoader
        sourceComponent: WidgetFileDialog {
            objectName: "saveFunctionsFileDialog"
            //: Dialog title: save the functions to a file
            title: qsTr("Save Functions")
            selectFolder: false
            selectMultiple: false
            selectExisting: false
            folder: functionsModule.backend.lastDirectoryOpened
            nameFilters: [functionsModule.functionsFileFilterText]
            selectedNameFilter: functionsModule.functionsFileFilterText
            onAccepted: functionsModule.saveFunctionsTo(fileUrl.toString())
        }
    }

    PartLoader {
        id: loadFunctionsFileDialogLoader
        sourceComponent: WidgetFileDialog {
            objectName: "loadFunctionsFileDialog"

            property bool obliterateFirst: false

            //: The title of the dialog that loads functions
            title: qsTr("Load Functions")
            selectFolder: false
            selectMultiple: false
            selectExisting: true
            folder: functionsModule.backend.lastDirectoryOpened
            nameFilters: [functionsModule.functionsFileFilterText]
            selectedNameFilter: functionsModule.functionsFileFilterText
            onAccepted: functionsModule.loadFunctionsFrom(fileUrl.toString())
        }
    }

    ModuleDisplayMessage {
        id: moduleDisplayMessage
        objectName: "moduleDisplayMessage"
        anchors.top: functionsModule.top
        anchors.right: functionsModule.right
        message: functionsModule.model ? functionsModule.model.displayMessage : ""
        onComplete: functionsModule.model.displayMessage = ""
    }
}
