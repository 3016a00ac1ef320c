import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The function editor and the delete warning over the real models of a
// root object: two generated recordings opened in its window, with line,
// cursor, isotherm and rectangle ROIs and their frame-information fields,
// and functions made through the root model. The dialogs are made here over
// a functions module model of that root object.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: editorComponent
        AddEditFunctionDialog {}
    }
    Component {
        id: warningComponent
        FunctionDeleteWarningDialog {}
    }
    // The warning over a view model of the test's own, for the counts the
    // models of this program never report (cameras, conditions).
    Component {
        id: stubWarningComponent
        FunctionDeleteWarningDialog {
            property var stub: null
            function viewModelAt(index) {
                return index === functionViewListModelIndex ? stub : null
            }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "FunctionEditor"
        when: windowShown

        property var backend: null
        property var module: null
        property var dialog: null
        property bool ownDialog: false
        property var documents: []

        function init() {
            failOnWarning(/(AddEditFunctionDialog|FunctionDeleteWarningDialog|FunctionIcon)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            documents = []
        }

        function cleanup() {
            if (dialog && ownDialog)
                dialog.destroy()
            dialog = null
            ownDialog = false
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            // A functions module made here is in no frame: it goes as one
            // the user declined to place.
            if (backend && module && !module.frame) {
                backend.beginModuleInsertOnAllTabs(module)
                backend.cancelNewModuleInsertOnAllTabs()
            }
            wait(0)
            if (backend) {
                backend.corvixModel.measurementFunctions.removeAllFunctions()
                backend.closeAllOpenFiles()
                wait(100)
            }
            module = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // Two recordings with four ROI shapes each, the functions module
        // model, and the editor over them.
        function prepare(withDocuments) {
            if (withDocuments !== false) {
                for (const name of ["alpha", "beta"]) {
                    const view = Flows.openRecording(testCase, ImageViewSupport, backend, name, 6, 64, 48)
                    const document = view.documentModel
                    const line = document.rois.createRoi(RoiModel.LINE)
                    line.points = [Qt.point(5, 40), Qt.point(50, 44)]
                    const cursor = document.rois.createRoi(RoiModel.CURSOR)
                    cursor.points = [Qt.point(10, 10)]
                    document.rois.createRoi(RoiModel.ISOTHERM)
                    const rect = document.rois.createRoi(RoiModel.RECT)
                    rect.points = [Qt.point(4, 14), Qt.point(24, 14), Qt.point(24, 34), Qt.point(4, 34)]
                    documents.push(document)
                }
            }
            module = backend.newModule(ModuleKind.MEASUREMENT_FUNCTIONS, null, "")
            verify(module !== null)
            dialog = editorComponent.createObject(root, { functionsModuleModel: module, backend: backend })
            verify(dialog !== null)
            ownDialog = true
            return dialog
        }

        function functions() {
            return backend.corvixModel.measurementFunctions
        }
        function addFunction(name, expression, unit) {
            const viewModel = backend.corvixModel.createFunctionViewModel(name, "#123456", expression,
                                                                           unit === undefined ? Enums.StandardUnit.Error : unit)
            verify(viewModel !== null, "made " + name)
            return viewModel
        }
        function item(name) {
            const found = findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
            verify(found !== null, "no " + name)
            return found
        }
        function editor() {
            return item("measFuncExpression")
        }
        function plain() {
            return module.unchipifyFunction(editor().text)
        }
        function openFor(viewModel, isNew) {
            // The recordings' window took the keyboard; the dialog's window
            // gets it back.
            const window = root.Window.window
            window.requestActivate()
            tryVerify(() => window.active, 2000)
            module.functionInDialogIsNew = isNew
            dialog.editMeasFunc = viewModel
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
        }
        function closeDialog() {
            tryVerify(() => !dialog.visible, 2000)
        }
        // The row of the first shown node of that name, once the list has
        // laid it out.
        function treeRow(name) {
            const tree = item("measFuncVarTree")
            let index = -1
            for (let i = 0; i < tree.model.size && index < 0; ++i) {
                if (tree.model.at(i).visible && tree.model.at(i).name === name)
                    index = i
            }
            verify(index >= 0, "no shown node " + name + " in " + JSON.stringify(shownRows()))
            // The rows move while the list lays out what the last click
            // opened: the row is brought into view, wherever the list was
            // scrolled before, at every look until its row is there.
            let found = null
            tryVerify(() => {
                tree.positionViewAtIndex(index, ListView.Contain)
                for (let i = 0; i < tree.contentItem.children.length; ++i) {
                    const row = tree.contentItem.children[i]
                    if (row.index === index && row.visible && row.height > 0) {
                        found = row
                        return true
                    }
                }
                return false
            }, 5000, "row " + name)
            return found
        }
        function shownRows() {
            const tree = item("measFuncVarTree")
            const names = []
            for (let i = 0; i < tree.model.size; ++i) {
                const node = tree.model.at(i)
                if (node.visible)
                    names.push(node.name)
            }
            return names
        }
        function roiMean(document, roiIndex) {
            return "doc[\"" + document.moduleName + "\"].roi[\"" + document.rois.rois.at(roiIndex).name + "\"].mean"
        }

        // --- In the application window ------------------------------------

        function windowView() {
            return backend.windows.at(0).windowView
        }
        function findVisible(item, name) {
            if (!item || !item.visible)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findVisible(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        // Image view's table button -> "Measurement Functions Module" ->
        // "Place Left": the functions module's view.
        function placeFunctions(image) {
            const tables = findChild(image.view, "imageryViewTabularActionsPopup")
            mouseClick(Flows.barButton(testCase, image.view, "TablularActionsButton"))
            tryVerify(() => tables.opened, 2000)
            mouseClick(findChild(tables.contentItem, "openMeasurementFunctionsButton"))
            tryVerify(() => !tables.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting, "a module waits to be placed")
            let place = null
            tryVerify(() => (place = findVisible(windowView().contentItem, "placeModuleAsNewOnLeftButton")) !== null, 3000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            waitForRendering(waiting.view)
            return waiting
        }
        function functionRow(view, name) {
            const rows = findChild(view, "mainListView").contentItem.children
            for (let i = 0; i < rows.length; ++i) {
                if (rows[i].objectName === "functionRow" && rows[i].visible && rows[i].modelData
                        && rows[i].modelData.func && rows[i].modelData.func.name === name)
                    return rows[i]
            }
            return null
        }
        function clickTreeRows(names) {
            for (const name of names)
                mouseClick(treeRow(name))
        }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Add from the tree and the keys, validate, add; the value follows
        // playback; edit and rename; a second function on the first; delete
        // the first through the warning.
        function test_theUsersPathInTheWindow() {
            const image = Flows.openRecording(testCase, ImageViewSupport, backend, "walk", 30, 64, 48)
            const document = image.documentModel
            document.filePlayer.playSpeed = 0
            const rect = document.rois.createRoi(RoiModel.RECT)
            rect.points = [Qt.point(4, 14), Qt.point(40, 14), Qt.point(40, 34), Qt.point(4, 34)]
            const roiName = rect.name
            // The functions resolve the new ROI (and the tree rebuilds) once
            // the document has reported it.
            tryVerify(() => backend.corvixModel.measurementFunctions.isValidSymbolName(
                          "doc[\"" + document.moduleName + "\"].roi[\"" + roiName + "\"].mean"), 5000)
            module = placeFunctions(image)
            const view = module.view
            // The editor and the warning are made when first asked for; the
            // first opening works as every later one.
            compare(findChild(view, "addEditFunctionDialog"), null)
            compare(findChild(view, "functionDeleteWarningDialog"), null)
            const window = windowView()
            window.requestActivate()
            tryVerify(() => window.active, 2000)

            mouseClick(findVisible(view, "addButton"))
            dialog = findChild(view, "addEditFunctionDialog")
            verify(dialog !== null)
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.parent, window.Overlay.overlay)
            compare(dialog.title, "Add Measurement Function")
            item("filterTextField").text = ""
            clickTreeRows([document.moduleName, "Region of Interest", roiName, "Mean"])
            compare(plain(), "doc[\"" + document.moduleName + "\"].roi[\"" + roiName + "\"].mean")
            compare(editor().length, 1, "the symbol went in as a chip")
            mouseClick(item("operatorKey:*"))
            const end = editor().positionToRectangle(editor().length)
            mouseClick(editor(), end.x + 2, end.y + end.height / 2)
            typeText("2")
            compare(module.unchipifyFunction(editor().text), plain())
            verify(plain().endsWith(".mean*2"), plain())
            mouseClick(item("validateButton"))
            verify(item("measFuncCheckmarkIconLabel").visible)
            const firstName = item("measFuncName").text
            mouseClick(item("confirmButton"))
            tryVerify(() => !dialog.visible, 2000)
            const first = functions().getByName(firstName)
            verify(first !== null)
            verify(first.expression.endsWith(".mean*2"), first.expression)
            let row = null
            tryVerify(() => (row = functionRow(view, firstName)) !== null, 3000)
            const value = findChild(row, "valueDelegateLabel")
            document.filePlayer.frameNumber = 0
            tryVerify(() => value.text !== "", 5000)
            const atStart = value.text
            document.filePlayer.frameNumber = 20
            tryVerify(() => value.text !== atStart, 5000, "the value follows playback")

            // Edit: rename and save.
            mouseClick(findChild(row, "editDelegateButton"))
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.title, "Edit Measurement Function")
            compare(item("measFuncName").text, firstName)
            verify(item("measFuncCheckmarkIconLabel").visible, "validated at opening")
            const field = item("measFuncName")
            mouseClick(field)
            field.selectAll()
            typeText("Doubled")
            compare(field.text, "Doubled")
            mouseClick(item("confirmButton"))
            tryVerify(() => !dialog.visible, 2000)
            compare(first.name, "Doubled")
            tryCompare(findChild(functionRow(view, "Doubled"), "nameDelegateText"), "text", "Doubled")

            // A second function on the first, from the tree's functions.
            mouseClick(findVisible(view, "addButton"))
            tryVerify(() => dialog.opened, 2000)
            clickTreeRows(["Measurement Functions", "Doubled"])
            mouseClick(item("operatorKey:+"))
            const tail = editor().positionToRectangle(editor().length)
            mouseClick(editor(), tail.x + 2, tail.y + tail.height / 2)
            typeText("1")
            compare(plain(), "meas[\"Doubled\"]+1")
            mouseClick(item("confirmButton"))
            tryVerify(() => !dialog.visible, 2000)
            const secondName = functions().funcs.at(1).name
            compare(functions().funcs.at(1).expression, "meas[\"Doubled\"]+1")

            // Delete the first: the warning lists the second.
            mouseClick(findChild(functionRow(view, "Doubled"), "deleteDelegateButton"))
            const warning = findChild(view, "functionDeleteWarningDialog")
            verify(warning !== null)
            tryVerify(() => warning.opened, 2000)
            const names = findChild(warning.contentItem, "dependantName")
            verify(names !== null)
            compare(names.text, secondName)
            compare(findChild(warning.contentItem, "questionLabel").text, "Delete \"Doubled\"?")
            mouseClick(findChild(warning.footer, "deleteButton"))
            tryVerify(() => !warning.visible, 2000)
            compare(functions().getByName("Doubled"), null)
            compare(functions().funcs.size, 1)
            verify(backend.workspaceDirty)
            dialog = null
        }

        // --- Opening, OK and Cancel ---------------------------------------

        function test_openingForANewFunction() {
            prepare(false)
            // The first colour of the preferred range is taken.
            verify(backend.corvixModel.createFunctionViewModel("Function 1", "#ff0000", "1", Enums.StandardUnit.Error) !== null)
            const picker = item("colorPickerButtonAndPopup")
            openFor(null, true)
            compare(dialog.title, "Add Measurement Function")
            compare(item("confirmButton").text, "Add")
            compare(item("measFuncName").text, "Function 2")
            compare(String(picker.selectedQmlColor), "#ff9900")
            compare(picker.selectedIndex, 17)
            verify(item("determineUnitsAutomaticallySwitch").checked)
            compare(editor().length, 0)
            verify(!item("confirmButton").enabled, "an empty formula cannot be added")
            verify(item("unvalidatedNoticeForDeterminedUnitsLabel").visible)
            // Escape closes nothing.
            keyClick(Qt.Key_Escape)
            verify(dialog.opened)
            mouseClick(item("cancelButton"))
            closeDialog()
            compare(functions().funcs.size, 1)
            verify(!backend.workspaceDirty)
            // With every colour of the range taken, the range's first.
            for (let i = 17; i <= 32; ++i)
                verify(backend.corvixModel.createFunctionViewModel("Taken " + i, picker.defaultColors[i], "1",
                                                                   Enums.StandardUnit.Error) !== null)
            openFor(null, true)
            compare(String(picker.selectedQmlColor), "#ff0000")
            compare(item("measFuncName").text, "Function 2")
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        function test_editingPerOverrideUnit_data() {
            return [
                { tag: "none", unit: Enums.StandardUnit.None, automatic: true, index: 0 },
                { tag: "error", unit: Enums.StandardUnit.Error, automatic: true, index: 0 },
                { tag: "celsius", unit: Enums.StandardUnit.Celsius, automatic: false, index: 9 },
            ]
        }
        function test_editingPerOverrideUnit(data) {
            prepare(false)
            const viewModel = addFunction("Edited", "2 * 3", data.unit)
            addFunction("Other", "1")
            openFor(viewModel, false)
            compare(dialog.title, "Edit Measurement Function")
            compare(item("confirmButton").text, "Save")
            compare(item("measFuncName").text, "Edited")
            compare(plain(), "2 * 3")
            verify(dialog.validationAttempted && dialog.expressionValid, "validated at opening")
            verify(item("measFuncCheckmarkIconLabel").visible)
            compare(item("determineUnitsAutomaticallySwitch").checked, data.automatic)
            compare(item("unitsOverrideComboBox").currentIndex, data.index)
            compare(String(item("colorPickerButtonAndPopup").selectedQmlColor), "#123456")
            compare(item("colorPickerButtonAndPopup").selectedIndex, -1)
            // The edited function is not offered to itself.
            verify(shownRows().indexOf("Measurement Functions") >= 0)
            item("measFuncName").text = "Renamed"
            mouseClick(item("confirmButton"))
            closeDialog()
            compare(viewModel.func.name, "Renamed")
            compare(Number(viewModel.func.overrideUnit), data.automatic ? Enums.StandardUnit.Error : data.unit)
            verify(backend.workspaceDirty)
            compare(dialog.editMeasFunc, null)
            // Cleaned up for the next use.
            compare(editor().length, 0)
            verify(item("determineUnitsAutomaticallySwitch").checked)
        }

        function test_savingUnderNames_data() {
            return [
                { tag: "own name", name: "Edited", saved: true },
                { tag: "another's exact name", name: "Taken", saved: false },
                { tag: "a case variant", name: "TAKEN", saved: true },
            ]
        }
        function test_savingUnderNames(data) {
            prepare(false)
            const viewModel = addFunction("Edited", "4")
            addFunction("Taken", "5")
            openFor(viewModel, false)
            item("measFuncName").text = data.name
            mouseClick(item("confirmButton"))
            if (data.saved) {
                closeDialog()
                compare(viewModel.func.name, data.name)
            } else {
                // The click's save is refused within the click.
                verify(dialog.opened, "stays open")
                compare(viewModel.func.name, "Edited")
                compare(item("measFuncName").errorString, "Name Already In Use")
                mouseClick(item("cancelButton"))
                closeDialog()
                verify(!backend.workspaceDirty, "cancel changes nothing")
            }
        }

        function test_newFunctionSaves() {
            prepare(false)
            addFunction("Taken", "5")
            openFor(null, true)
            // The switch off stores the list's unit.
            editor().insertText("7")
            item("determineUnitsAutomaticallySwitch").checked = false
            item("unitsOverrideComboBox").currentIndex = Enums.StandardUnit.Kelvin
            // A taken name: nothing made, still marked modified.
            item("measFuncName").text = "Taken"
            mouseClick(item("confirmButton"))
            // The creation was tried (and refused) within the click.
            verify(backend.workspaceDirty, "a failed creation still marks the workspace")
            verify(dialog.opened)
            compare(functions().funcs.size, 1)
            backend.workspaceDirty = false
            item("measFuncName").text = "Made"
            mouseClick(item("confirmButton"))
            closeDialog()
            const made = functions().getByName("Made")
            verify(made !== null)
            compare(made.expression, "7")
            compare(Number(made.overrideUnit), Enums.StandardUnit.Kelvin)
            verify(backend.workspaceDirty)
            // The next opening is a fresh one; with the switch on the
            // stored unit is the automatic one.
            openFor(null, true)
            compare(item("measFuncName").text, "Function 1")
            compare(editor().length, 0)
            editor().insertText("8")
            mouseClick(item("confirmButton"))
            closeDialog()
            compare(Number(functions().getByName("Function 1").overrideUnit), Enums.StandardUnit.Error)
        }

        function test_staleValidationAndAFunctionRemovedElsewhere() {
            prepare(true)
            const document = documents[0]
            openFor(null, true)
            editor().insert(0, module.chipifyFunction(roiMean(document, 3)))
            mouseClick(item("validateButton"))
            verify(dialog.expressionValid)
            // The ROI goes while the dialog is open: OK finds it invalid.
            document.rois.removeRoi(document.rois.rois.at(3))
            mouseClick(item("confirmButton"))
            // Checked again, and refused, within the click.
            verify(item("expressionIsInvalidLabel").visible)
            verify(dialog.opened, "nothing saved")
            compare(functions().funcs.size, 0)
            mouseClick(item("cancelButton"))
            closeDialog()

            // The edited function is removed elsewhere: saving makes it anew.
            const viewModel = addFunction("Gone", "3 + 4")
            openFor(viewModel, false)
            backend.corvixModel.removeFunctionViewModel(viewModel)
            editor().cursorPosition = editor().length
            editor().insertText("+1")
            mouseClick(item("confirmButton"))
            closeDialog()
            const made = functions().getByName("Gone")
            verify(made !== null, "what was typed is kept")
            compare(made.expression, "3 + 4+1")
        }

        // --- Name and colour ----------------------------------------------

        function test_nameField_data() {
            return [
                { tag: "empty", text: "", error: "Name Cannot Be Blank", saved: "" },
                { tag: "taken", text: "Taken", error: "Name Already In Use", saved: "Taken" },
                { tag: "case variant", text: "taken", error: "", saved: "taken" },
                { tag: "markup characters", text: "a&<b>", error: "", saved: "a&<b>" },
                { tag: "31 characters", text: "abcdefghijabcdefghijabcdefghijK", error: "", saved: "abcdefghijabcdefghijabcdefghij" },
                // The cut splits the last character in two: its half is not saved.
                { tag: "split pair", text: "abcdefghijabcdefghijabcdefghi\ud83d\ude00", error: "", saved: "abcdefghijabcdefghijabcdefghi" },
            ]
        }
        function test_nameField(data) {
            prepare(false)
            addFunction("Taken", "1")
            openFor(null, true)
            const field = item("measFuncName")
            field.selectAll()
            field.remove(0, field.length)
            field.insert(0, data.text)
            compare(field.errorString, data.error)
            if (data.error === "" && data.saved !== "") {
                editor().insertText("1")
                mouseClick(item("confirmButton"))
                closeDialog()
                verify(functions().getByName(data.saved) !== null, "saved as " + data.saved)
            } else {
                if (data.text === "")
                    verify(!item("confirmButton").enabled)
                mouseClick(item("cancelButton"))
                closeDialog()
            }
        }

        // --- Symbol tree --------------------------------------------------

        function test_filter_data() {
            return [
                { tag: "empty", filter: "", shown: ["alpha.obx", "beta.obx", "Measurement Functions"], absent: ["Emissivity"] },
                { tag: "spaces only", filter: "  ", shown: ["Object Parameters", "Frame Info", "Mean", "Sine"] },
                { tag: "two words at two levels", filter: "object emiss", shown: ["Object Parameters", "Emissivity"],
                  absent: ["Region of Interest", "Distance"] },
                { tag: "a function by its name", filter: "sine", shown: ["Sine"], absent: ["alpha.obx", "Object Parameters"] },
                { tag: "letter case", filter: "ISOTHERM", shown: ["Isotherm Min", "Isotherm Max"], absent: ["Object Parameters"] },
            ]
        }
        function test_filter(data) {
            prepare(true)
            addFunction("Sine", "1")
            openFor(null, true)
            const field = item("filterTextField")
            field.text = data.filter
            const shown = shownRows()
            for (const name of data.shown)
                verify(shown.indexOf(name) >= 0, name + " shown in " + JSON.stringify(shown))
            for (const name of (data.absent || []))
                verify(shown.indexOf(name) < 0, name + " hidden")
            compare(item("clearFilterButton").enabled, data.filter !== "")
            field.text = ""
            compare(shownRows(), ["alpha.obx", "beta.obx", "Measurement Functions"])
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        function test_treeClicks() {
            prepare(true)
            const document = documents[0]
            openFor(null, true)
            item("filterTextField").text = "alpha.obx"
            const mean = treeRow("Mean")
            verify(mean !== null)
            // At the caret.
            editor().insertText("1 + 2")
            editor().cursorPosition = 2
            mouseClick(mean)
            compare(plain(), "1 " + roiMean(document, 0) + "+ 2")
            // In place of the selection.
            editor().select(0, 1)
            mouseClick(mean)
            compare(plain(), roiMean(document, 0) + " " + roiMean(document, 0) + "+ 2")
            // A double click goes in twice.
            editor().text = ""
            mouseDoubleClickSequence(mean)
            compare(plain(), roiMean(document, 0) + roiMean(document, 0))
            // A double click on a group leaves it as it was; a click opens or
            // closes it.
            item("filterTextField").text = ""
            const group = treeRow("alpha.obx")
            verify(group !== null)
            mouseDoubleClickSequence(group)
            verify(shownRows().indexOf("Object Parameters") < 0)
            mouseClick(group)
            verify(shownRows().indexOf("Object Parameters") >= 0)
            // Opened groups widen the content; the next opening resets it.
            const tree = item("measFuncVarTree")
            mouseClick(item("cancelButton"))
            closeDialog()
            openFor(null, true)
            compare(tree.contentWidth, item("measFuncVarTreeRectangle").width - 14)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        // The list makes rows for the shown nodes only, yet a rebuild sizes
        // the content for every name, the hidden ones too.
        function test_treeRowsAndContentWidth() {
            prepare(true)
            openFor(null, true)
            const tree = item("measFuncVarTree")
            const frameWidth = item("measFuncVarTreeRectangle").width - 14
            compare(tree.contentWidth, frameWidth)
            compare(tree.count, shownRows().length)
            compare(tree.count, 2)
            const longName = "A region named at great length so that it is wider than the list"
            const roi = documents[1].rois.rois.at(0)
            roi.name = longName
            tryVerify(() => tree.treeModel.names().indexOf(longName) >= 0, 5000, "rebuilt")
            verify(shownRows().indexOf(longName) < 0)
            for (let i = 0; i < tree.contentItem.children.length; ++i) {
                const row = tree.contentItem.children[i]
                verify(!row.node || row.node.name !== longName, "no row for the hidden ROI")
            }
            const metrics = tree.nameMetrics
            tryVerify(() => tree.contentWidth >= metrics.advanceWidth(longName) + 20, 2000)
            verify(tree.contentWidth > tree.width)
            compare(item("treeHorizontalScrollBar").policy, ScrollBar.AlwaysOn)
            // Opening groups adds rows for what they show, and only that.
            const nodes = tree.treeModel.nodes
            let holder = ""
            let rois = 0
            for (let i = 0; i < nodes.size; ++i) {
                const node = nodes.at(i)
                if (node.depth === 0)
                    holder = node.name
                if (node.name === longName)
                    break
            }
            for (let i = 0, inHolder = false, inRois = false; i < nodes.size; ++i) {
                const node = nodes.at(i)
                if (node.depth === 0)
                    inHolder = node.name === holder
                if (node.depth === 1)
                    inRois = inHolder && node.name === "Region of Interest"
                if (inRois && node.depth === 2)
                    ++rois
            }
            verify(rois > 1, rois + " ROIs in " + holder)
            mouseClick(treeRow(holder))
            tryCompare(tree, "count", 5, 2000)
            mouseClick(treeRow("Region of Interest"))
            tryCompare(tree, "count", 5 + rois, 2000)
            compare(tree.count, shownRows().length)
            verify(treeRow(longName) !== null)
            mouseClick(treeRow(holder))
            tryCompare(tree, "count", 2, 2000)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        // --- Formula editor -----------------------------------------------

        function test_insertText_data() {
            return [
                { tag: "middle of a line", start: "abcd", caret: 2, text: "+", expected: "ab+cd", focus: true },
                { tag: "end of the formula", start: "abcd", caret: 4, text: "+", expected: "abcd+", focus: false },
                { tag: "empty formula", start: "", caret: 0, text: "&gt;", expected: ">", focus: true },
                { tag: "end of the first of two lines", start: "ab<br/>cd", caret: 2, text: "+", expected: "a+b\ncd", focus: true },
            ]
        }
        function test_insertText(data) {
            prepare(false)
            openFor(null, true)
            const area = editor()
            area.text = data.start
            item("measFuncName").forceActiveFocus()
            area.cursorPosition = data.caret
            area.insertText(data.text)
            compare(plain(), data.expected)
            compare(area.focus, data.focus)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        function test_chipsInTheEditor() {
            prepare(true)
            const document = documents[0]
            openFor(null, true)
            const area = editor()
            const symbol = roiMean(document, 0)
            area.text = module.chipifyFunction(symbol + "+" + symbol)
            compare(area.length, 3, "a chip is one character")
            // Text typed after a chip is not part of its link: the chip
            // shows its symbol as a tooltip, the typed text none.
            area.cursorPosition = 1
            area.insert(1, "*")
            verify(area.text.indexOf("*</a>") < 0, "typed text left the link")
            compare(plain(), symbol + "*+" + symbol)
            waitForRendering(area)
            const chipLeft = area.positionToRectangle(0)
            const chipRight = area.positionToRectangle(1)
            const typedRight = area.positionToRectangle(2)
            const middle = chipLeft.y + chipLeft.height / 2
            mouseMove(area, (chipLeft.x + chipRight.x) / 2, middle)
            tryCompare(area, "hoveredLink", symbol)
            verify(area.ToolTip.visible)
            mouseMove(area, (chipRight.x + typedRight.x) / 2, middle)
            tryCompare(area, "hoveredLink", "")
            // Backspace after a chip removes it whole.
            area.forceActiveFocus()
            area.cursorPosition = area.length
            keyClick(Qt.Key_Backspace)
            compare(plain(), symbol + "*+")
            // A click on a chip opens it as text, the caret after it;
            // Validate makes it a chip again, the caret at the start.
            mouseClick(area, (chipLeft.x + chipRight.x) / 2, middle)
            compare(plain(), symbol + "*+")
            compare(area.length, symbol.length + 2)
            compare(area.cursorPosition, symbol.length)
            mouseClick(item("validateButton"))
            compare(area.length, 3)
            compare(area.cursorPosition, 0)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        // Rich text from another program goes in as text and chips, naming
        // no file; chips copied within the editor paste as chips.
        function test_pastedRichText() {
            prepare(true)
            const document = documents[0]
            openFor(null, true)
            const area = editor()
            const symbol = roiMean(document, 0)
            const picture = TestSupport.writeTextFile("picture.png", "not a picture")
            verify(picture !== "")
            area.text = "1+"
            area.forceActiveFocus()
            area.cursorPosition = area.length
            TestSupport.setClipboardHtml("<html><head><style>p{color:red}</style></head><body><p>2*<img src=\"" + picture
                                         + "\" alt=\"" + symbol.replace(/"/g, "&quot;") + "\"></p></body></html>", "2*x")
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(plain(), "1+2*" + symbol)
            compare(area.length, 5, "the image went in as a chip")
            verify(area.text.indexOf(picture) < 0)
            area.selectAll()
            area.copy()
            area.cursorPosition = area.length
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(plain(), "1+2*" + symbol + "1+2*" + symbol)
            compare(area.length, 10)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        function test_validation_data() {
            return [
                { tag: "switch on, numeric", formula: "1 + 2", automatic: true, valid: true, boolean: false },
                { tag: "switch off keeps the list", formula: "1 + 2", automatic: false, valid: true, boolean: false },
                { tag: "boolean", formula: "1 &lt; 2", automatic: true, valid: true, boolean: true },
                { tag: "invalid", formula: "1 +", automatic: true, valid: false, boolean: false },
                { tag: "empty", formula: "", automatic: true, valid: false, boolean: false },
            ]
        }
        function test_validation(data) {
            prepare(true)
            openFor(null, true)
            const units = item("unitsOverrideComboBox")
            const automatic = item("determineUnitsAutomaticallySwitch")
            automatic.checked = data.automatic
            units.currentIndex = Enums.StandardUnit.Kelvin
            editor().text = data.formula
            item("validateButton").validate()
            verify(dialog.validationAttempted)
            compare(dialog.expressionValid, data.valid)
            compare(item("measFuncCheckmarkIconLabel").visible, data.valid)
            compare(item("measFuncXIconLabel").visible, !data.valid)
            compare(item("measFuncCameraIconLabel").visible, data.boolean)
            compare(item("startStopConditionCapableLabel").visible, data.boolean)
            if (data.valid) {
                const res = functions().validateExpression(module.unchipifyFunction(editor().text))
                compare(typeof res.unit, "number")
                const type = data.boolean ? "Boolean" : "Numeric"
                const listed = res.unit < Utils.standardUnitNames.length
                compare(item("validatedAutoUnitsLabel").text, listed ? type + ", " + Utils.standardUnitNames[res.unit] : type)
                compare(units.currentIndex, data.automatic && listed ? res.unit : Enums.StandardUnit.Kelvin)
            }
            // Any change discards the validation.
            editor().insertText("1")
            verify(!dialog.validationAttempted && !dialog.expressionValid)
            verify(!item("measFuncCheckmarkIconLabel").visible && !item("measFuncXIconLabel").visible)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        // The change handler writes a repair back once and stops, also where
        // the document gives back a form the repair would change again (two
        // equal chips side by side, text inside a link, a pasted fragment).
        function test_textChangedCounts_data() {
            return [
                { tag: "empty", html: "", most: 1 },
                { tag: "text after a chip", html: "<a href=\"meas[&quot;F&quot;]\"><img src=\"image://function_chip/F\" alt=\"meas[&quot;F&quot;]\">tail</a>", most: 2 },
                { tag: "equal chips side by side", html: "CHIPS", most: 2 },
                { tag: "browser fragment", html: "<html><head><style>p{color:red}</style></head><body><p><a href=\"http://example.invalid\">x</a><img src=\"http://example.invalid/a.png\" alt=\"1\"></p></body></html>", most: 2 },
            ]
        }
        function laidOutAndDrawn(item) {
            waitForItemPolished(item)
            item.Window.window.update()
            verify(waitForRendering(item, 5000), "drawn")
        }

        function test_textChangedCounts(data) {
            prepare(false)
            addFunction("F", "1")
            openFor(null, true)
            const area = editor()
            const spy = spyComponent.createObject(testCase, { target: area, signalName: "textChanged" })
            const html = data.html === "CHIPS" ? module.chipifyFunction("meas[\"F\"]meas[\"F\"]") : data.html
            // The texts the editor went through: the one set and at most
            // one repair; a chip image arriving later re-announces the same
            // text and repairs nothing.
            const texts = []
            const seen = () => { if (texts.indexOf(area.text) < 0) texts.push(area.text) }
            area.textChanged.connect(seen)
            area.text = html
            // The chips' images are drawn (synchronously) as the editor lays
            // out: laid out and drawn, the editor has asked for all of them.
            laidOutAndDrawn(area)
            verify(texts.length <= data.most, "distinct texts: " + texts.length)
            const settled = spy.count
            verify(settled <= data.most + 2, "text changes: " + settled)
            laidOutAndDrawn(area)
            compare(spy.count, settled, "no change after it settled")
            area.textChanged.disconnect(seen)
            // Every image is a chip now: nothing loads from a pasted source.
            verify(area.text.indexOf("http://example.invalid/a.png") < 0)
            spy.destroy()
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        // --- Keys -----------------------------------------------------------

        function test_keys_data() {
            return [
                { tag: "+", category: -1, expected: "+" }, { tag: "-", category: -1, expected: "-" },
                { tag: "*", category: -1, expected: "*" }, { tag: "/", category: -1, expected: "/" },
                { tag: "X**Y", category: -1, expected: "**", tip: "Exponent" },
                { tag: "X**2", category: -1, expected: "**2", tip: "Square a value (exponent of 2)" },
                { tag: "%", category: -1, expected: "%" }, { tag: "//", category: -1, expected: "//", tip: "Floor Division" },
                { tag: "abs", category: -1, expected: "abs" }, { tag: ">", category: -1, expected: ">" },
                { tag: "<", category: -1, expected: "<" }, { tag: "log", category: -1, expected: "log" },
                { tag: ">=", category: -1, expected: ">=" }, { tag: "<=", category: -1, expected: "<=" },
                { tag: "sqrt", category: -1, expected: "sqrt" }, { tag: "==", category: -1, expected: "==" },
                { tag: "!=", category: -1, expected: "!=" }, { tag: "ln", category: -1, expected: "ln" },
                { tag: "(", category: -1, expected: "(" }, { tag: ")", category: -1, expected: ")" },
                { tag: "sin", category: 0, expected: "sin" }, { tag: "asin", category: 0, expected: "asin" },
                { tag: "cos", category: 0, expected: "cos" }, { tag: "acos", category: 0, expected: "acos" },
                { tag: "tan", category: 0, expected: "tan" }, { tag: "atan", category: 0, expected: "atan" },
                { tag: "True", category: 1, expected: "True" }, { tag: "False", category: 1, expected: "False" },
                { tag: "X ? Y : Z", category: 1, expected: "? :", tip: "Ternary operator. If X is true, then use Y. If X is false, use Z." },
                { tag: "and", category: 1, expected: "and" }, { tag: "or", category: 1, expected: "or" },
                { tag: "not", category: 1, expected: "not" },
                { tag: ">>", category: 2, expected: ">>", tip: "Shift Right" },
                { tag: "&", category: 2, expected: "&", tip: "And" },
                { tag: "~", category: 2, expected: "~", tip: "Not" },
                { tag: "<<", category: 2, expected: "<<", tip: "Shift Left" },
                { tag: "|", category: 2, expected: "|", tip: "Or" },
                { tag: "^", category: 2, expected: "^", tip: "Exclusive Or (Xor)" },
                { tag: "pi", category: 3, expected: "pi" }, { tag: "e", category: 3, expected: "e" },
                { tag: "bool", category: 4, expected: "bool", tip: "Cast a value to a boolean" },
                { tag: "number", category: 4, expected: "number", tip: "Cast a value to a number" },
            ]
        }
        function test_keys(data) {
            prepare(false)
            openFor(null, true)
            if (data.category >= 0)
                item("opsCategoryComboBox").currentIndex = data.category
            const key = item("operatorKey:" + data.tag)
            verify(key.visible)
            compare(key.width, data.category === 1 ? 80 : data.category === 4 ? 100 : 60)
            compare(key.height, 32)
            compare(key.ToolTip.text, data.tip === undefined ? "" : data.tip)
            // With a selection nothing is deleted, and text is taken at the
            // caret.
            editor().text = "q"
            editor().select(0, 1)
            mouseClick(key)
            compare(plain(), "q" + data.expected)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        function test_categoryPanels() {
            prepare(false)
            openFor(null, true)
            const chooser = item("opsCategoryComboBox")
            const panels = ["trigButtonsRectangle", "logicalButtonsRectangle", "bitwiseButtonsRectangle",
                            "constantsButtonsRectangle", "castingButtonsRectangle"]
            const column = item("categoryColumnLayout")
            const chooserY = chooser.mapToItem(dialog.contentItem, 0, 0).y
            for (let category = 0; category < 5; ++category) {
                chooser.currentIndex = category
                for (let panel = 0; panel < 5; ++panel)
                    compare(item(panels[panel]).visible, panel === category, panels[panel] + " for " + category)
                compare(item("categorySpacer").visible, category === 0 || category === 3 || category === 4)
                tryCompare(column, "implicitHeight", 140)
                compare(chooser.mapToItem(dialog.contentItem, 0, 0).y, chooserY, "the chooser keeps its place")
            }
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        // --- Result unit section --------------------------------------------

        function test_unitDisplay_data() {
            return [
                { tag: "on, not validated", on: true, attempted: false, valid: false, label: "", shown: "unvalidatedNoticeForDeterminedUnitsLabel" },
                { tag: "on, valid with unit", on: true, attempted: true, valid: true, label: "Numeric", shown: "validatedAutoUnitsLabel" },
                { tag: "on, valid without unit", on: true, attempted: true, valid: true, label: "", shown: "" },
                { tag: "on, invalid", on: true, attempted: true, valid: false, label: "x", shown: "expressionIsInvalidLabel" },
                { tag: "off, not validated", on: false, attempted: false, valid: false, label: "x", shown: "unitsOverrideComboBox" },
                { tag: "off, valid", on: false, attempted: true, valid: true, label: "x", shown: "unitsOverrideComboBox" },
                { tag: "off, invalid", on: false, attempted: true, valid: false, label: "x", shown: "unitsOverrideComboBox+expressionIsInvalidLabel" },
            ]
        }
        function test_unitDisplay(data) {
            prepare(false)
            openFor(null, true)
            item("determineUnitsAutomaticallySwitch").checked = data.on
            item("validatedAutoUnitsLabel").text = data.label
            dialog.validationAttempted = data.attempted
            dialog.expressionValid = data.valid
            const shown = data.shown === "" ? [] : data.shown.split("+")
            for (const name of ["unitsOverrideComboBox", "validatedAutoUnitsLabel", "expressionIsInvalidLabel",
                                "unvalidatedNoticeForDeterminedUnitsLabel"])
                compare(item(name).visible, shown.indexOf(name) >= 0, name)
            compare(item("unitsOverrideComboBox").count, 58)
            mouseClick(item("cancelButton"))
            closeDialog()
        }

        // --- Delete warning ---------------------------------------------------

        function test_warningHeight_data() {
            return [
                { tag: "none", dependants: 0, list: 0, bar: false },
                { tag: "three", dependants: 3, list: 147, bar: false },
                { tag: "fifteen", dependants: 15, list: 495, bar: false },
                { tag: "sixteen", dependants: 16, list: 500, bar: true },
            ]
        }
        function test_warningHeight(data) {
            const viewModel = addFunction("Base", "1")
            // A chain: each dependant refers to the one before, so the
            // transitive walk finds them all.
            let previous = "Base"
            for (let i = 0; i < data.dependants; ++i) {
                const name = "Dependant " + i
                addFunction(name, "meas[\"" + previous + "\"] + 1")
                previous = name
            }
            const warning = warningComponent.createObject(root, { backend: backend })
            warning.functionName = "Base"
            warning.functionViewListModelIndex = 0
            warning.open()
            tryVerify(() => warning.opened, 2000)
            const scroll = findChild(warning.contentItem, "warningListScrollView")
            compare(scroll.height, data.list)
            compare(scroll.ScrollBar.vertical.policy === ScrollBar.AlwaysOn, data.bar)
            compare(warning.height, warning.header.implicitHeight + 44 + 20 + data.list + 24)
            const question = findChild(warning.contentItem, "questionLabel")
            compare(question.visible, data.dependants > 0)
            compare(question.text, "Delete \"Base\"?")
            keyClick(Qt.Key_Escape)
            verify(warning.opened, "Escape keeps it open")
            const rejected = spyComponent.createObject(testCase, { target: warning, signalName: "rejected" })
            mouseClick(findChild(warning.footer, "dontDeleteButton"))
            tryVerify(() => !warning.visible, 2000)
            compare(rejected.count, 1)
            compare(backend.corvixModel.functionViewListModel.size, data.dependants + 1, "the warning deletes nothing")
            // Reopened for the same row after the dependants changed.
            if (data.dependants > 0) {
                backend.corvixModel.functionViewListModel.at(1).func.expression = "2"
                warning.open()
                tryVerify(() => warning.opened, 2000)
                compare(scroll.height, 0)
                mouseClick(findChild(warning.footer, "dontDeleteButton"))
                tryVerify(() => !warning.visible, 2000)
            }
            rejected.destroy()
            warning.destroy()
        }

        // (cameras, conditions, dependants): the camera allowance follows the
        // camera list, the conditions warning the condition list.
        function test_warningHeightWithStubCounts_data() {
            return [
                { tag: "13 cameras", cameras: 13, conditions: 13, dependants: 0, list: 477, bar: false },
                { tag: "14 cameras", cameras: 14, conditions: 14, dependants: 0, list: 500, bar: true },
                { tag: "2 and 2", cameras: 2, conditions: 2, dependants: 2, list: 276, bar: false },
                { tag: "0 and 15", cameras: 0, conditions: 0, dependants: 15, list: 495, bar: false },
                { tag: "conditions without cameras", cameras: 0, conditions: 3, dependants: 0, list: 0, bar: false },
                { tag: "cameras without conditions", cameras: 3, conditions: 0, dependants: 0, list: 187, bar: false },
            ]
        }
        function test_warningHeightWithStubCounts(data) {
            const cameras = []
            for (let i = 0; i < data.cameras; ++i)
                cameras.push("Camera <b>" + i + "</b>")
            const dependants = []
            for (let i = 0; i < data.dependants; ++i)
                dependants.push("F" + i)
            const warning = stubWarningComponent.createObject(root, { backend: backend })
            warning.stub = {
                conditionListModel: { size: data.conditions },
                dependentCamerasStringList: cameras,
                func: { getFunctionDependenciesNames: function(transitive) { return transitive ? dependants : [] } }
            }
            warning.functionName = "Base"
            warning.functionViewListModelIndex = 0
            warning.open()
            tryVerify(() => warning.opened, 2000)
            const scroll = findChild(warning.contentItem, "warningListScrollView")
            compare(scroll.height, data.list)
            compare(scroll.ScrollBar.vertical.policy === ScrollBar.AlwaysOn, data.bar)
            compare(warning.height, warning.header.implicitHeight + 44 + 20 + data.list + 24)
            compare(findChild(warning.contentItem, "conditionsWarningText").visible, data.conditions > 0)
            compare(findChild(warning.contentItem, "dependantsWarningText").visible, data.dependants > 0)
            compare(findChild(warning.contentItem, "questionLabel").visible, data.conditions > 0 || data.dependants > 0)
            // Camera rows first, their names as plain text.
            const column = findChild(warning.contentItem, "contentColumnLayout")
            let cameraRows = 0
            let firstDependant = -1
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i]
                if (child.objectName === "cameraRow") {
                    ++cameraRows
                    verify(firstDependant < 0, "cameras before dependants")
                } else if (child.objectName === "dependantRow" && firstDependant < 0) {
                    firstDependant = i
                }
            }
            compare(cameraRows, data.cameras)
            if (data.cameras > 0) {
                const row = findChild(column, "cameraRow")
                verify(row.children[1].text === "Camera <b>0</b>" && row.children[1].textFormat !== Text.RichText)
            }
            mouseClick(findChild(warning.footer, "deleteButton"))
            tryVerify(() => !warning.visible, 2000)
            warning.destroy()
        }

        function test_warningOutOfRangeAndEmptyName() {
            const warning = warningComponent.createObject(root, { backend: backend })
            for (const index of [-1, 5]) {
                warning.functionViewListModelIndex = index
                warning.functionName = ""
                warning.open()
                tryVerify(() => warning.opened, 2000)
                compare(findChild(warning.contentItem, "warningListScrollView").height, 0)
                compare(findChild(warning.contentItem, "questionLabel").text, "Delete \"\"?")
                verify(!findChild(warning.contentItem, "questionLabel").visible)
                mouseClick(findChild(warning.footer, "deleteButton"))
                tryVerify(() => !warning.visible, 2000)
            }
            warning.destroy()
        }
    }
}
