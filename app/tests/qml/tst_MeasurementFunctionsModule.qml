import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The measurement functions module in the application window of a real root
// object: its metrics per text size, its guarded reads of the function list,
// its messages, the rows' reordering, deleting, values and conditions, the
// name column's divider, the bar and its file flows, and the aligned-plot
// popup over two generated recordings.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // What the value text reads of a row's function view model and function.
    Component {
        id: resultComponent
        QtObject { property var func: null }
    }
    Component {
        id: functionComponent
        QtObject {
            property bool valid
            property bool hasValue
            property int unit
            property bool isBoolean
            property string value
            property double doubleValue
        }
    }

    Item {
        id: area
        width: 800
        height: 400
    }

    TestCase {
        id: testCase
        name: "MeasurementFunctionsModule"
        when: windowShown

        property var backend: null
        property var list: null
        readonly property string dp: Qt.locale().decimalPoint

        function init() {
            failOnWarning(/(MeasurementFunctionsModule|FunctionsLoadActionsPopup|AddAlignedPlotFromFunctionPopup|AddEditFunctionDialog|FunctionDeleteWarningDialog|AlignBy\w+Icon)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            list = backend.corvixModel.functionViewListModel
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            if (TestSupport.fileDialogShown())
                TestSupport.rejectFileDialog()
            if (backend) {
                backend.corvixModel.removeAllFunctionViewModels()
                backend.closeAllOpenFiles()
                wait(50)
            }
            backend = null
            list = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function windowView() {
            return backend.windows.at(0).windowView
        }

        // The first visible item of that name under the item.
        function findVisible(item, name) {
            if (!item || !item.visible)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findVisible(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        // Places the waiting module beside the image view, as a user does
        // through the frame's "Place Left".
        function placeWaiting(buttonName) {
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting, "a module waits to be placed")
            const name = buttonName || "placeModuleAsNewOnLeftButton"
            tryVerify(() => findVisible(windowView().contentItem, name) !== null, 3000)
            const place = findVisible(windowView().contentItem, name)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }

        function openRecording(name, frames) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, frames === undefined ? 10 : frames,
                                       64, 48)
        }

        // Image view's table button -> "Measurement Functions Module" -> a
        // new frame: the functions module's view. A recording is opened
        // first unless the image view is given.
        function placeFunctions(image) {
            if (!image)
                image = openRecording("run", 10)
            const tables = findChild(image.view, "imageryViewTabularActionsPopup")
            const button = Flows.barButton(testCase, image.view, "TablularActionsButton")
            mouseClick(button)
            tryVerify(() => tables.opened, 2000)
            mouseClick(findChild(tables.contentItem, "openMeasurementFunctionsButton"))
            tryVerify(() => !tables.visible, 2000)
            const module = placeWaiting()
            compare(module.kind, ModuleKind.MEASUREMENT_FUNCTIONS)
            waitForRendering(module.view)
            return module.view
        }

        function add(name, expression, unit) {
            const view = backend.corvixModel.createFunctionViewModel(name, "#e74c3c", expression,
                                                                     unit === undefined ? 58 : unit)
            verify(view, "function " + name + " made")
            return view
        }

        function names() {
            const result = []
            for (let i = 0; i < list.size; ++i)
                result.push(list.at(i).func.name)
            return result
        }

        // The rows the table has made, top to bottom on screen.
        function rowsOnScreen(view) {
            const listView = findChild(view, "mainListView")
            const rows = []
            const items = listView.contentItem.children
            for (let i = 0; i < items.length; ++i)
                if (items[i].objectName === "functionRow" && items[i].visible)
                    rows.push(items[i])
            rows.sort((a, b) => a.y - b.y)
            return rows
        }

        function rowOf(view, name) {
            const rows = rowsOnScreen(view)
            for (let i = 0; i < rows.length; ++i)
                if (rows[i].modelData && rows[i].modelData.func && rows[i].modelData.func.name === name)
                    return rows[i]
            return null
        }

        function screenNames(view) {
            return rowsOnScreen(view).map(r => r.modelData.func.name)
        }


        function center(item, view) {
            return item.mapToItem(view, item.width / 2, item.height / 2)
        }

        // Presses on the row's value cell (no cell takes presses there),
        // moves to the given heights in the view in small steps, releases.
        function dragRow(view, row, targetYs) {
            const start = center(findChild(row, "valueDelegateLabel"), view)
            mousePress(view, start.x, start.y)
            wait(20)
            let y = start.y
            for (const target of targetYs) {
                const step = target > y ? 4 : -4
                while (Math.abs(target - y) > 4) {
                    y += step
                    mouseMove(view, start.x, y)
                    wait(5)
                }
                // The row follows the pointer only past the drag threshold.
                y = target + (target > start.y ? 12 : -12)
                mouseMove(view, start.x, y)
                wait(20)
            }
            mouseRelease(view, start.x, y)
            wait(50)
        }

        function test_metricsScaleWithTheTextSizeByTruncation_data() {
            // pixel size, base name width, then line, child line, caret, name, divider line, divider, value,
            // actions, conditions, row width, inline, swatch, child margin, child icon, camera, condition text
            return [
                { tag: "small", size: 16, base: 220, m: [22, 66, 26, 220, 2, 10, 120, 100, 110, 586, 20, 14, 50, 20, 300, 200] },
                { tag: "medium", size: 21, base: 220, m: [28, 84, 34, 288, 2, 13, 157, 131, 144, 767, 26, 18, 65, 26, 393, 262] },
                { tag: "large", size: 26, base: 220, m: [35, 105, 42, 357, 3, 16, 195, 162, 178, 950, 32, 22, 81, 32, 487, 325] },
                { tag: "large, widest names", size: 26, base: 400, m: [35, 105, 42, 650, 3, 16, 195, 162, 178, 1243, 32, 22, 81, 32, 487, 325] },
            ]
        }

        function test_metricsScaleWithTheTextSizeByTruncation(data) {
            const view = placeFunctions()
            view.moduleModel.baseNameColumnWidth = data.base
            view.moduleModel.pixelSize = data.size
            if (data.size === 16)
                view.updateAllSizes()
            const names = ["delegateLineHeight", "childLineHeight", "caretColumnWidth", "nameColumnWidth",
                           "nameColumnExpanderIndicatorWidth", "nameColumnExpanderWidth", "valueColumnWidth",
                           "actionsColumnWidth", "conditionsColumnWidth", "listViewWidth", "inlineButtonWidth",
                           "swatchWidth", "childLeftMargin", "childIconWidth", "cameraIdentityColumnWidth",
                           "conditionVerbiageColumnWidth"]
            for (let i = 0; i < names.length; ++i)
                compare(view[names[i]], data.m[i], names[i])
            compare(findChild(view, "mainListView").contentWidth, data.m[9])
            // Back and forth: the child lines stay three lines of the current size.
            view.moduleModel.pixelSize = 16
            compare(view.delegateLineHeight, 22)
            compare(view.childLineHeight, 66)
        }

        function test_guardedReadsGiveTheirFallbacks() {
            const view = placeFunctions()
            const cases = [
                { count: 0, one: false, two: false },
                { count: 1, one: true, two: false },
                { count: 2, one: true, two: true },
            ]
            for (const c of cases) {
                while (list.size < c.count)
                    add("f" + list.size, "1 + " + list.size)
                compare(view.atLeastOneFunctionExists(), c.one, "one of " + c.count)
                compare(view.atLeastTwoFunctionsExist(), c.two, "two of " + c.count)
                // The index equal to the size, and one below 0.
                for (const index of [c.count, -1]) {
                    compare(view.conditionListModelExists(index), false)
                    compare(view.safeGetConditionListModelSize(index), 0)
                    compare(JSON.stringify(view.safeGetConditionListModel(index)), "{}")
                    compare(view.safeGetFunctionDepsNamesLength(index), 0)
                    compare(view.getSafeExpanded(index), false)
                }
            }
            add("dependant", "meas[\"f0\"] + 1")
            compare(view.safeGetFunctionDepsNamesLength(0), 1)
            compare(view.safeGetFunctionDepsNamesLength(1), 0)
            // Expanded without conditions counts as expanded only with a list.
            list.at(1).expanded = true
            compare(view.getSafeExpanded(1), true)
            compare(view.safeGetConditionListModelSize(1), 0)
        }

        function test_messagesShowByTheirErrorFlagAndClearWhenDone() {
            const view = placeFunctions()
            const overlay = findChild(view, "moduleDisplayMessage")
            view.moduleModel.loadFunctions("file:///no/such/file.obxfuncs", false)
            compare(view.moduleModel.displayMessage, "Unable to open file")
            compare(overlay.interval, 5000)
            verify(Qt.colorEqual(overlay.popupBackgroundColor, ZyloColors.zyloAccentRed))
            overlay.hideImmediately()
            view.model.displayMessage = ""
            const url = TestSupport.writeTextFile("two.obxfuncs", "")
            add("one", "1")
            view.moduleModel.saveFunctions(url)
            view.moduleModel.loadFunctions(url, false)
            verify(!view.moduleModel.displayMessageIsFromAnError)
            compare(overlay.interval, 1800)
            verify(Qt.colorEqual(overlay.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            overlay.hideImmediately()
            view.model.displayMessage = ""
            // An empty message shows nothing; a shown one is cleared when done,
            // so the same text is shown again later.
            view.showMessageEx("", 200, "red")
            verify(!overlay.visible)
            view.showMessageEx("hello", 200, ZyloColors.zyloAccentBlue)
            tryCompare(view.model, "displayMessage", "", 3000)
            view.showMessageEx("hello", 0, ZyloColors.zyloAccentBlue)
            compare(overlay.interval, 5000)
            compare(view.model.displayMessage, "hello")
        }

        // A second view of the module, in no window.
        function extraView(module) {
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/modules/MeasurementFunctionsModule.qml")
            verify(component.status === Component.Ready, component.errorString())
            const view = component.createObject(area, { model: module, moduleModel: module, backend: backend,
                                                        corvixModel: backend.corvixModel })
            verify(view)
            return view
        }

        function test_aDestroyedViewNoLongerFollowsItsModel() {
            const placed = placeFunctions()
            const module = placed.moduleModel
            const view = extraView(module)
            module.pixelSize = 21
            compare(view.delegateLineHeight, 28)
            view.destroy()
            wait(0)
            // Neither reaches the destroyed view (a warning would fail the test).
            module.pixelSize = 26
            module.displayMessage = "after"
            compare(placed.delegateLineHeight, 35)
        }

        function test_rowsReorderOnlyInSortModeAndBothOrdersAgree_data() {
            return [
                { tag: "worked example", functions: ["A", "B", "C"], from: 0, over: [1, 2], expected: ["B", "C", "A"] },
                { tag: "two up", functions: ["A", "B", "C", "D"], from: 3, over: [2, 1], expected: ["A", "D", "B", "C"] },
                { tag: "down and back", functions: ["A", "B", "C"], from: 0, over: [1, 0], expected: ["A", "B", "C"] },
                { tag: "no crossing", functions: ["A", "B", "C"], from: 1, over: [], expected: ["A", "B", "C"] },
                { tag: "outside sort mode", functions: ["A", "B", "C"], from: 0, over: [1, 2], expected: ["A", "B", "C"],
                  noSort: true },
            ]
        }

        function test_rowsReorderOnlyInSortModeAndBothOrdersAgree(data) {
            const view = placeFunctions()
            for (let i = 0; i < data.functions.length; ++i)
                add(data.functions[i], String(i + 1))
            tryVerify(() => rowsOnScreen(view).length === data.functions.length)
            waitForRendering(view)
            if (!data.noSort)
                mouseClick(findChild(view, "sortToggleButton"))
            compare(view.reorderingActive, !data.noSort)
            view.lastMovedFromIndex = 7
            view.lastMovedToIndex = 7
            const rows = rowsOnScreen(view)
            const ys = data.over.map(i => center(rows[i], view).y)
            const lifted = findChild(rows[data.from], "functionRowContent")
            dragRow(view, rows[data.from], ys)
            compare(names(), data.expected)
            tryVerify(() => screenNames(view).join(",") === data.expected.join(","), 1000,
                      "on screen " + screenNames(view).join(","))
            if (data.noSort) {
                compare(view.lastMovedFromIndex, 7)
                compare(view.lastMovedToIndex, 7)
                return
            }
            // The moved row follows a later text size like the others.
            view.moduleModel.pixelSize = 26
            tryVerify(() => rowsOnScreen(view).every(r => findChild(r, "functionRowContent").height === 35
                                                      && findChild(r, "functionRowContent").x === 0))
        }

        function test_aDragWithoutARowLeavesTheOrderAndTheFileDropReachesTheWindow() {
            const view = placeFunctions()
            add("A", "1")
            add("B", "2")
            mouseClick(findChild(view, "sortToggleButton"))
            view.lastMovedToIndex = 5
            const url = ImageViewSupport.writeRecording("dropped", 3, 16, 12)
            const documents = backend.corvixModel.documents
            const before = documents.size
            const rows = rowsOnScreen(view)
            // The window's drop lands in its middle: put the table there.
            verify(TestSupport.dropUrls(windowView(), [url]), "the window takes the dropped file")
            tryVerify(() => documents.size === before + 1, 10000)
            compare(view.lastMovedToIndex, 5)
            compare(names(), ["A", "B"])
        }


        // The first visible button under the item whose text is that.
        function buttonWithText(item, text) {
            if (!item)
                return null
            if (item.visible && item.text === text && item.clicked !== undefined)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = buttonWithText(kids[i], text)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const found = buttonWithText(item.contentItem, text)
                if (found)
                    return found
            }
            return null
        }

        function test_addAndEditOpenTheEditorInTheirMode() {
            const view = placeFunctions()
            add("one", "1")
            tryVerify(() => rowsOnScreen(view).length === 1)
            const row = rowsOnScreen(view)[0]
            // Made by the first edit: the add buttons open the same one.
            compare(findChild(view, "addEditFunctionDialog"), null)
            mouseClick(findChild(row, "editDelegateButton"))
            const dialog = findChild(view, "addEditFunctionDialog")
            verify(dialog !== null)
            tryVerify(() => dialog.opened)
            compare(view.moduleModel.functionInDialogIsNew, false)
            compare(dialog.editMeasFunc, row.modelData)
            compare(dialog.title, "Edit Measurement Function")
            compare(dialog.parent, windowView().Overlay.overlay)
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryVerify(() => !dialog.visible)
            compare(dialog.editMeasFunc, null)
            for (const name of ["addButton", "noFunctionsAddButton"]) {
                if (name === "noFunctionsAddButton")
                    backend.corvixModel.removeAllFunctionViewModels()
                mouseClick(findVisible(view, name))
                compare(findChild(view, "addEditFunctionDialog"), dialog, name)
                tryVerify(() => dialog.opened)
                compare(view.moduleModel.functionInDialogIsNew, true, name)
                compare(dialog.editMeasFunc, null)
                compare(dialog.title, "Add Measurement Function")
                mouseClick(findChild(dialog.footer, "cancelButton"))
                tryVerify(() => !dialog.visible)
            }
        }

        function test_deletingAsksOnlyWhenOthersDependAndDeletesTheRowThatAsked() {
            const view = placeFunctions()
            add("alone", "1")
            add("base", "2")
            add("middle", "meas[\"base\"] + 1")
            add("top", "meas[\"middle\"] + 1")
            tryVerify(() => rowsOnScreen(view).length === 4)
            const deleteOf = name => findChild(rowOf(view, name), "deleteDelegateButton")
            // Nothing depends on it: gone at once, no dialog.
            backend.workspaceDirty = false
            mouseClick(deleteOf("alone"))
            tryVerify(() => names().join(",") === ["base", "middle", "top"].join(","), 2000, names().join(","))
            compare(findChild(view, "functionDeleteWarningDialog"), null, "no warning made")
            verify(backend.workspaceDirty)
            // Asked for base, declined.
            mouseClick(deleteOf("base"))
            const dialog = findChild(view, "functionDeleteWarningDialog")
            verify(dialog !== null)
            tryVerify(() => dialog.opened)
            compare(dialog.functionName, "base")
            compare(dialog.functionViewListModelIndex, 0)
            mouseClick(findChild(dialog.footer, "dontDeleteButton"))
            tryVerify(() => !dialog.visible)
            // A removal would come one turn of the event loop after the
            // answer: a call put after it has run once it would have.
            let later = false
            Qt.callLater(() => later = true)
            tryVerify(() => later)
            compare(names(), ["base", "middle", "top"])
            // Asked for middle, confirmed: middle only.
            tryVerify(() => rowOf(view, "middle") !== null)
            mouseClick(deleteOf("middle"))
            tryVerify(() => dialog.opened)
            compare(dialog.functionName, "middle")
            mouseClick(findChild(dialog.footer, "deleteButton"))
            tryVerify(() => !dialog.visible)
            tryVerify(() => names().join(",") === ["base", "top"].join(","), 2000, names().join(","))
        }

        function test_aRowGoneWhileItsWarningWaitsLeavesNothingConnected() {
            const view = placeFunctions()
            add("a", "1")
            add("b", "2")
            add("c", "meas[\"a\"] + meas[\"b\"]")
            tryVerify(() => rowsOnScreen(view).length === 3)
            mouseClick(findChild(rowOf(view, "a"), "deleteDelegateButton"))
            const dialog = findChild(view, "functionDeleteWarningDialog")
            verify(dialog !== null)
            tryVerify(() => dialog.opened)
            // Another module removes the function meanwhile.
            backend.corvixModel.removeFunctionViewModel(list.at(0))
            tryVerify(() => rowOf(view, "a") === null)
            mouseClick(findChild(dialog.footer, "dontDeleteButton"))
            tryVerify(() => !dialog.visible)
            mouseClick(findChild(rowOf(view, "b"), "deleteDelegateButton"))
            tryVerify(() => dialog.opened)
            mouseClick(findChild(dialog.footer, "deleteButton"))
            tryVerify(() => !dialog.visible)
            tryVerify(() => names().join(",") === ["c"].join(","), 2000, names().join(","))
        }

        function test_valueTextsFollowTheUnitsSettings_data() {
            const F = FunctionResultPrecisionModel.RR_FIXED_POINT
            const E = FunctionResultPrecisionModel.RR_EXPONENTIAL
            const I = FunctionResultPrecisionModel.RR_INTEGER
            return [
                { tag: "Celsius fixed 2", expression: "23.456", unit: 9, rep: F, prec: 2, text: "23,46 °C" },
                { tag: "Kelvin fixed 0", expression: "300.5", unit: 11, rep: F, prec: 0, text: "301 K" },
                { tag: "None fixed 2, no groups", expression: "1234567.891", unit: 0, rep: F, prec: 2, text: "1234567,89" },
                { tag: "Counts integer", expression: "1234.5", unit: 4, rep: I, prec: 3, text: "1235" },
                { tag: "integer half up", expression: "2.5", unit: 4, rep: I, prec: 0, text: "3" },
                { tag: "integer half down", expression: "-2.5", unit: 4, rep: I, prec: 0, text: "-3" },
                { tag: "integer never an exponent", expression: "1e21", unit: 4, rep: I, prec: 0, text: "1000000000000000000000" },
                { tag: "radiance exponential", expression: "0.000123", unit: 31, rep: E, prec: 2, text: "1,23e-04 W/(sr·cm²)" },
                { tag: "boolean", expression: "1 < 2", unit: 0, rep: F, prec: 2, text: "True" },
                { tag: "invalid", expression: "1 +", unit: 9, rep: F, prec: 2, text: "N/A" },
            ]
        }

        function test_valueTextsFollowTheUnitsSettings(data) {
            const view = placeFunctions()
            const precisions = backend.appSettingsModel.functionPrecisionModel.precisionListModel
            const entry = precisions.at(data.unit)
            const saved = { rep: entry.representation, prec: entry.precision }
            entry.representation = data.rep
            entry.precision = data.prec
            add("f", data.expression, data.unit)
            tryVerify(() => rowsOnScreen(view).length === 1)
            const label = findChild(rowsOnScreen(view)[0], "valueDelegateLabel")
            const expected = data.text.replace(",", dp)
            tryCompare(label, "text", expected)
            if (data.tag === "Celsius fixed 2") {
                // A change of the unit's precision reaches every row at once.
                entry.precision = 4
                compare(label.text, "23" + dp + "4560 °C")
            }
            entry.representation = saved.rep
            entry.precision = saved.prec
        }

        function test_valueTextsWithoutAUsableResultOrSettingsEntry() {
            const view = placeFunctions()
            const none = backend.appSettingsModel.functionPrecisionModel.precisionListModel.at(0)
            const saved = { rep: none.representation, prec: none.precision }
            none.representation = FunctionResultPrecisionModel.RR_FIXED_POINT
            none.precision = 2
            // Stand-ins of a function view model and its function, as the
            // rows hand them over: objects with the properties read.
            const result = (unit, value, isBoolean, text) => resultComponent.createObject(root, {
                "func": functionComponent.createObject(root, { valid: true, hasValue: true, unit: unit,
                                                               isBoolean: isBoolean, value: text || String(value),
                                                               doubleValue: value })
            })
            const cases = [
                // The error unit has no settings entry: written as unit 0 is.
                [result(58, 2.345, false), "2" + dp + "35"],
                [result(58, 1, true, "True"), "True"],
                [result(9, Infinity, false), "N/A"],
                [result(9, -Infinity, false), "N/A"],
                [result(9, NaN, false), "N/A"],
                [result(-1, 3, false), "N/A"],
                [resultComponent.createObject(root, { "func": null }), "N/A"],
                [null, "N/A"],
            ]
            for (const [view_, text] of cases)
                compare(view.valueText(view_), text, view_ && view_.func ? view_.func.unit + " " + view_.func.doubleValue
                                                                         : "no function")
            none.representation = saved.rep
            none.precision = saved.prec
        }

        function test_theLastOfManyRowsScrollsFullyIntoView() {
            const view = placeFunctions()
            for (let i = 0; i < 48; ++i)
                add("f" + i, String(i))
            const three = [{ identity: "cam A", start: true }, { identity: "cam B", stop: true },
                           { identity: "cam C", start: true, inverted: true }]
            FunctionsSupport.addConditionedFunction(backend.corvixModel, "c1", "1", true, false, three)
            FunctionsSupport.addConditionedFunction(backend.corvixModel, "c2", "2", false, true, three)
            add("last", "99")
            const listView = findChild(view, "mainListView")
            tryVerify(() => rowsOnScreen(view).length > 0)
            list.at(20).expanded = true
            for (const name of ["c1", "c2"]) {
                listView.positionViewAtIndex(name === "c1" ? 48 : 49, ListView.Contain)
                tryVerify(() => rowOf(view, name) !== null)
                const row = rowOf(view, name)
                mouseClick(findChild(row, "caretExpanderDelegateButton"))
            }
            tryVerify(() => list.at(48).expanded && list.at(49).expanded)
            const bar = findChild(view, "verticalScrollBar")
            compare(bar.policy, ScrollBar.AlwaysOn)
            // Dragged to the end (the list works its height out again as the
            // rows there are made).
            tryVerify(() => {
                bar.position = 1 - bar.size
                return listView.atYEnd && rowOf(view, "last") !== null
            }, 3000)
            wait(50)
            verify(listView.atYEnd)
            const last = rowOf(view, "last")
            const top = last.mapToItem(listView, 0, 0).y
            verify(top >= view.delegateLineHeight + 2, "below the header: " + top)
            verify(top + last.height <= listView.height, "inside the list: " + (top + last.height) + " of "
                   + listView.height)
        }

        // Rows leave the view (a scroll, a larger text size) and come back
        // for other functions: every row shown reads, sizes and deletes its
        // own function, in the list's order.
        function test_rowsBackInViewShowAndActOnTheirOwnFunction() {
            const view = placeFunctions()
            for (let i = 0; i < 60; ++i)
                add("f" + i, String(i))
            const listView = findChild(view, "mainListView")
            tryVerify(() => rowsOnScreen(view).length > 0)
            // The rows in the list's window (the list keeps its current
            // row, the first, made wherever the list is).
            const checkRows = tag => {
                const rows = rowsOnScreen(view).filter(r => r.y + r.height > listView.contentY
                                                       && r.y < listView.contentY + listView.height)
                verify(rows.length > 5, tag)
                const order = names()
                for (let i = 0; i < rows.length; ++i) {
                    const name = rows[i].modelData.func.name
                    compare(findChild(rows[i], "nameDelegateText").text, name, tag)
                    compare(findChild(rows[i], "nameDelegateText").font.pixelSize, view.moduleModel.pixelSize, tag)
                    compare(findChild(rows[i], "valueDelegateLabel").text, view.valueText(rows[i].modelData), tag)
                    compare(rows[i].delegateIndex, order.indexOf(name), tag)
                    compare(rows[i].height, view.delegateLineHeight, tag)
                    if (i > 0)
                        compare(rows[i].delegateIndex, rows[i - 1].delegateIndex + 1, tag)
                }
            }
            for (const size of [26, 16, 21]) {
                view.moduleModel.pixelSize = size
                waitForRendering(view)
                checkRows("size " + size)
            }
            listView.positionViewAtIndex(40, ListView.Beginning)
            waitForRendering(view)
            checkRows("scrolled")
            tryVerify(() => rowOf(view, "f45") !== null)
            mouseClick(findChild(rowOf(view, "f45"), "deleteDelegateButton"))
            tryVerify(() => names().indexOf("f45") < 0)
            compare(list.size, 59)
            waitForRendering(view)
            checkRows("after the delete")
        }

        function test_theDividerHoldsTheNameColumnToItsLimits_data() {
            return [
                { tag: "small, far left", size: 16, dx: -400, base: 120, live: 120 },
                { tag: "small, far right", size: 16, dx: 600, base: 400, live: 400 },
                { tag: "medium, far left", size: 21, dx: -400, base: 120, live: 157 },
                { tag: "medium, far right", size: 21, dx: 800, base: 400, live: 525 },
            ]
        }

        function test_theDividerHoldsTheNameColumnToItsLimits(data) {
            const view = placeFunctions()
            add("one", "1")
            view.moduleModel.pixelSize = data.size
            tryVerify(() => rowsOnScreen(view).length === 1)
            const divider = findChild(view, "headerNameColumnExpanderRectangle")
            const handler = findChild(view, "headerNameColumnDragHandler")
            const rowLine = findChild(rowsOnScreen(view)[0], "rowDividerLine")
            backend.workspaceDirty = false
            const start = center(divider, view)
            mousePress(view, start.x, start.y)
            verify(view.nameExpanderLineIsBeingDragged)
            let x = start.x
            const step = data.dx > 0 ? 10 : -10
            for (let moved = 0; Math.abs(moved) < Math.abs(data.dx); moved += step) {
                x += step
                mouseMove(view, x, start.y)
                wait(5)
            }
            verify(handler.active)
            verify(Qt.colorEqual(rowLine.color, ZyloColors.zyloAccentBlue), "the rows' lines take the drag colour")
            mouseRelease(view, x, start.y)
            tryVerify(() => !view.nameExpanderLineIsBeingDragged)
            compare(view.moduleModel.baseNameColumnWidth, data.base)
            compare(view.nameColumnWidth, data.live)
            verify(backend.workspaceDirty)
            // Header and row dividers stay in one line.
            const headerLine = findChild(view, "headerDividerLine")
            compare(headerLine.mapToItem(view, 0, 0).x, rowLine.mapToItem(view, 0, 0).x)
        }

        function test_theBarEnablesItsControlsByModeAndCount_data() {
            // add, delete all, sort, load, save, text size
            return [
                { tag: "none", count: 0, sort: false, on: [true, false, false, true, false, false] },
                { tag: "one", count: 1, sort: false, on: [true, true, false, true, true, true] },
                { tag: "two", count: 2, sort: false, on: [true, true, true, true, true, true] },
                { tag: "two, sorting", count: 2, sort: true, on: [false, false, true, false, false, false] },
            ]
        }

        function test_theBarEnablesItsControlsByModeAndCount(data) {
            const view = placeFunctions()
            for (let i = 0; i < data.count; ++i)
                add("f" + i, String(i))
            backend.workspaceDirty = false
            if (data.sort) {
                mouseClick(findChild(view, "sortToggleButton"))
                verify(!backend.workspaceDirty, "entering the mode marks nothing")
            }
            const controls = ["addButton", "deleteAllButton", "sortToggleButton", "loadButton", "saveButton"]
            for (let i = 0; i < controls.length; ++i)
                compare(findChild(view, controls[i]).enabled, data.on[i], controls[i])
            compare(findChild(view, "textSizeButtonAndPopup").enabled, data.on[5], "text size")
            if (data.sort) {
                // The rows show their move handles only.
                tryVerify(() => rowsOnScreen(view).length === 2)
                const row = rowsOnScreen(view)[0]
                verify(findChild(row, "moveHandleLabel").visible)
                verify(!findChild(row, "editDelegateButton").visible)
                verify(!findChild(row, "deleteDelegateButton").visible)
                // Below two functions the toggle is off but the mode stays.
                backend.corvixModel.removeFunctionViewModel(list.at(1))
                verify(!findChild(view, "sortToggleButton").enabled)
                verify(view.reorderingActive)
                add("again", "3")
                mouseClick(findChild(view, "sortToggleButton"))
                verify(!view.reorderingActive)
                verify(backend.workspaceDirty, "leaving the mode marks the workspace")
            }
        }

        function test_deleteAllAsksTheWindowFirst() {
            const view = placeFunctions()
            add("a", "1")
            add("b", "2")
            const confirmation = findChild(windowView(), "confirmationPromiseDialog")
            backend.workspaceDirty = false
            mouseClick(findChild(view, "deleteAllButton"))
            tryVerify(() => confirmation.opened)
            compare(confirmation.text, "Delete all functions?")
            mouseClick(buttonWithText(confirmation.footer, "Don't Delete"))
            tryVerify(() => !confirmation.visible)
            compare(list.size, 2)
            verify(!backend.workspaceDirty)
            mouseClick(findChild(view, "deleteAllButton"))
            tryVerify(() => confirmation.opened)
            mouseClick(buttonWithText(confirmation.footer, "Delete All"))
            tryVerify(() => list.size === 0)
            verify(backend.workspaceDirty)
            verify(findChild(view, "noFunctionsRectangle").visible)
        }

        // The bar's Delete All symbol with and without functions, the
        // warning's chips beside dependants' names, and the chip of a plot
        // waiting to be placed: in the window, by clicks.
        function test_drawnSymbolsInTheWindow() {
            const image = openRecording("symbols", 10)
            const view = placeFunctions(image)
            const button = findChild(view, "deleteAllButton")
            const icon = TestSupport.findNamed(view, "deleteAllItemsIcon")
            const cross = TestSupport.findNamed(icon, "deleteAllCross")
            const bars = TestSupport.findNamed(icon, "deleteAllBars")
            verify(icon && cross && bars)
            compare([icon.width, icon.height, icon.pixelSize], [38, 32, 22])
            verify(Qt.colorEqual(TestSupport.findNamed(icon, "deleteAllBackground").color, "transparent"))
            // Centred on the button, one pixel up.
            const centre = icon.mapToItem(button, icon.width / 2, icon.height / 2)
            fuzzyCompare(centre.y, button.height / 2 - 1, 1.01)
            // Nothing to delete: the cross fades, the bars do not.
            verify(!button.enabled)
            compare([cross.opacity, bars.opacity], [0.5, 1])
            const content = windowView().contentItem
            // A module's message dims the module while it shows.
            const settled = () => {
                const message = findChild(view, "moduleDisplayMessage")
                if (message)
                    tryVerify(() => !message.visible, 10000, "the message is gone")
                waitForRendering(content)
            }
            const barPixel = () => {
                settled()
                const p = bars.mapToItem(content, 3, 1)
                return grabImage(content).pixel(p.x, p.y)
            }
            // The style's button fades itself too while disabled.
            const dim = barPixel().r
            verify(dim > 0.05 && dim < 0.6, "a faded bar while disabled: " + dim)
            add("base", "doc[\"" + image.documentModel.moduleName + "\"].roi[\"Image\"].maxx", 0)
            add("<b>middle</b>", "meas[\"base\"] + 1")
            tryVerify(() => button.enabled)
            compare(cross.opacity, 1)
            // The button's face comes back with the enabled state.
            tryVerify(() => barPixel().r > 0.9, 5000, "a white bar once enabled")
            const crossCentre = cross.mapToItem(content, cross.width / 2, cross.height / 2)
            settled()
            verify(grabImage(content).pixel(crossCentre.x, crossCentre.y).r > 0.9, "the cross drawn white")
            // The dependant's name beside its chip, shown as written.
            tryVerify(() => rowOf(view, "base") !== null)
            mouseClick(findChild(rowOf(view, "base"), "deleteDelegateButton"))
            const dialog = findChild(view, "functionDeleteWarningDialog")
            tryVerify(() => dialog && dialog.opened)
            const chip = TestSupport.findNamed(dialog.contentItem, "dependantFunctionIcon")
            const name = TestSupport.findNamed(dialog.contentItem, "dependantName")
            verify(chip && chip.visible)
            compare([chip.width, chip.height, chip.text], [28, 24, "f(x)"])
            compare(name.text, "<b>middle</b>")
            compare(name.textFormat, Text.PlainText)
            verify(chip.mapToItem(name, chip.width, 0).x <= 0.01, "the chip stands before the name")
            mouseClick(findChild(dialog.footer, "dontDeleteButton"))
            tryVerify(() => !dialog.visible)
            // A plot of a function waits to be placed: the overlay's larger chip.
            const plotButton = findChild(rowOf(view, "base"), "temporalPlotButton")
            tryVerify(() => plotButton.enabled)
            mouseClick(plotButton)
            tryVerify(() => backend.newModuleFramingInProgress)
            tryVerify(() => findVisible(content, "functionIcon") !== null, 3000)
            const overlayChip = findVisible(content, "functionIcon")
            compare([overlayChip.width, overlayChip.height], [40, 30])
            compare([overlayChip.borderThickness, overlayChip.bottomPadding, overlayChip.font.pixelSize], [2, 2, 17])
            verify(Qt.colorEqual(overlayChip.color, "white"))
            const plotName = findVisible(content, "functionTemporalPlotName")
            verify(plotName.text.indexOf("base") >= 0, plotName.text)
            backend.cancelNewModuleInsertOnAllTabs()
        }

        function test_loadOpensThePopupOrTheDialogAndKeepsItsMode() {
            const view = placeFunctions()
            const loadButton = findChild(view, "loadButton")
            // Empty: straight to the file dialog.
            mouseClick(loadButton)
            tryVerify(() => TestSupport.fileDialogShown())
            compare(findChild(view, "functionsLoadActionsPopup"), null, "no popup made")
            verify(TestSupport.rejectFileDialog())
            const fileDialog = findChild(view, "loadFunctionsFileDialog")
            compare(fileDialog.obliterateFirst, false)
            add("a", "1")
            mouseClick(loadButton)
            const popup = findChild(view, "functionsLoadActionsPopup")
            verify(popup !== null)
            tryVerify(() => popup.opened)
            compare(popup.height, 123)
            const overlay = windowView().Overlay.overlay
            const buttonTop = loadButton.mapToItem(overlay, 0, 0)
            compare(popup.y + popup.height, buttonTop.y)
            compare(popup.x + popup.width, buttonTop.x + loadButton.width + 2)
            // A click while it shows leaves it open (the press outside
            // closes it, the click opens it again).
            mouseClick(loadButton)
            tryVerify(() => popup.opened, 2000)
            mouseClick(findChild(popup.contentItem, "deleteAllBeforeLoadingButton"))
            tryVerify(() => TestSupport.fileDialogShown())
            compare(fileDialog.obliterateFirst, true)
            verify(TestSupport.rejectFileDialog())
            tryVerify(() => !popup.visible)
            // Deleted, then loaded from the empty module: the mode is kept.
            const url = TestSupport.writeTextFile("saved.obxfuncs", "")
            view.moduleModel.saveFunctions(url)
            backend.corvixModel.removeAllFunctionViewModels()
            backend.workspaceDirty = false
            mouseClick(loadButton)
            tryVerify(() => TestSupport.fileDialogShown())
            compare(fileDialog.obliterateFirst, true)
            verify(TestSupport.acceptFileDialog(url))
            tryCompare(list, "size", 1)
            verify(backend.workspaceDirty)
            compare(backend.lastDirectoryOpened, backend.directoryFromFullPath(url))
        }

        function test_saveWritesTheFileAndLeavesTheWorkspaceAsItWas() {
            const view = placeFunctions()
            add("saved one", "1 + 2")
            backend.workspaceDirty = false
            mouseClick(findChild(view, "saveButton"))
            tryVerify(() => TestSupport.fileDialogShown())
            const url = TestSupport.recordingsFolderUrl() + "/written.obxfuncs"
            verify(TestSupport.acceptFileDialog(url))
            tryVerify(() => TestSupport.readTextFile(url).indexOf("saved one") >= 0)
            verify(!backend.workspaceDirty)
        }

        function test_recordingConditionsShowAsMarksAndLines() {
            const view = placeFunctions()
            FunctionsSupport.addConditionedFunction(backend.corvixModel, "both", "1 < 2", true, true, [
                { identity: "cam A + cam B + cam C", start: true, stop: false, inverted: false },
                { identity: "cam D", start: true, stop: false, inverted: true },
                { identity: "cam E", start: true, stop: true, inverted: false },
            ])
            FunctionsSupport.addConditionedFunction(backend.corvixModel, "plain", "2", false, false, [])
            tryVerify(() => rowsOnScreen(view).length === 2)
            const row = rowOf(view, "both")
            const plain = rowOf(view, "plain")
            verify(findChild(row, "startConditionLabel").visible)
            verify(findChild(row, "stopConditionLabel").visible)
            verify(!findChild(plain, "startConditionLabel").visible)
            verify(!findChild(plain, "stopConditionLabel").visible)
            const start = findChild(row, "startConditionLabel")
            const stop = findChild(row, "stopConditionLabel")
            compare(stop.x - (start.x + start.width), 2)
            const caret = findChild(row, "caretExpanderDelegateButton")
            compare(caret.text, "\uf0da")
            verify(!findChild(plain, "caretExpanderDelegateButton").enabled)
            compare(findChild(plain, "caretExpanderDelegateButton").text, "")
            const listView = findChild(view, "mainListView")
            const before = listView.contentHeight
            mouseClick(caret)
            compare(caret.text, "\uf0d7")
            compare(row.height, view.delegateLineHeight + 3 * view.childLineHeight)
            compare(listView.contentHeight, before + 3 * view.childLineHeight)
            const conditionLines = () => Array.from(findChild(row, "conditionsListView").contentItem.children)
                                             .filter(c => c.objectName === "conditionLine")
            tryVerify(() => conditionLines().length === 3)
            const lines = conditionLines()
            lines.sort((a, b) => a.y - b.y)
            const textOf = (line, name) => findChild(line, name).text
            compare(textOf(lines[0], "conditionCameraIdentityText"), "cam A\ncam B + cam C")
            compare(textOf(lines[0], "conditionVerbiageText"), "Recording starts when True")
            compare(textOf(lines[1], "conditionVerbiageText"), "Recording starts when False (Inverted)")
            compare(textOf(lines[2], "conditionVerbiageText"), "Recording stops when True")
            // A condition function asks before it goes, though nothing depends on it.
            mouseClick(findChild(row, "deleteDelegateButton"))
            const dialog = findChild(view, "functionDeleteWarningDialog")
            verify(dialog !== null)
            tryVerify(() => dialog.opened)
            mouseClick(findChild(dialog.footer, "dontDeleteButton"))
            tryVerify(() => !dialog.visible)
            // In sort mode a press on a mark picks the row up.
            mouseClick(caret)
            compare(row.height, view.delegateLineHeight)
            mouseClick(findChild(view, "sortToggleButton"))
            const mark = findChild(rowOf(view, "both"), "startConditionLabel")
            const p = center(mark, view)
            mousePress(view, p.x, p.y)
            wait(20)
            verify(rowOf(view, "both").held)
            verify(findChild(rowOf(view, "both"), "startConditionMouseArea").noReallyItsPressed)
            mouseRelease(view, p.x, p.y)
        }

        // Two recordings open, and a function over both of them.
        function twoRecordingFunction(view) {
            const second = ImageViewSupport.writeRecording("second", 10, 64, 48)
            backend.openFile(second)
            const documents = backend.corvixModel.documents
            tryVerify(() => documents.size === 2, 10000)
            tryVerify(() => documents.at(1).filePlayer.opened, 20000)
            // Its image view waits to be placed: the user places it in a frame.
            tryVerify(() => backend.newModuleFramingInProgress, 5000)
            placeWaiting("placeModuleAsNewOnBottomButton")
            const a = documents.at(0).moduleName
            const b = documents.at(1).moduleName
            const expression = "doc[\"" + a + "\"].roi[\"Image\"].mean + doc[\"" + b + "\"].roi[\"Image\"].mean"
            const fvm = add("both files", expression, 58)
            tryVerify(() => fvm.func.valid && fvm.func.isFile && fvm.func.isMultiDocument, 5000)
            return fvm
        }

        function test_alignedPlotPopupPlacesExpoundsAndResets() {
            const view = placeFunctions()
            add("constant", "1")
            twoRecordingFunction(view)
            tryVerify(() => rowOf(view, "both files") !== null)
            const row = rowOf(view, "both files")
            verify(!findChild(rowOf(view, "constant"), "temporalPlotButton").enabled, "a constant has no plot")
            const button = findChild(row, "temporalPlotButton")
            tryVerify(() => button.enabled)
            compare(findChild(view, "addAlignedPlotFromFunctionPopup"), null)
            mouseClick(button)
            const popup = findChild(view, "addAlignedPlotFromFunctionPopup")
            verify(popup !== null)
            tryVerify(() => popup.opened)
            compare(popup.implicitWidth, 272)
            compare(popup.implicitHeight, 158)
            compare(popup.functionIndex, 1)
            const overlay = windowView().Overlay.overlay
            const moduleRight = view.mapToItem(overlay, view.width, 0).x
            const buttonTop = button.mapToItem(overlay, 0, 0).y
            compare(popup.x + popup.width, moduleRight - button.width - 125)
            compare(popup.y, buttonTop + view.delegateLineHeight)
            const opened = Qt.point(popup.x, popup.y)
            mouseClick(findChild(popup.contentItem, "expoundButton"))
            compare(popup.width, 372)
            compare(popup.height, 320)
            // It grows upwards by 162; the window keeps it on screen.
            compare(popup.y, Math.max(0, opened.y - 162))
            verify(findChild(popup.contentItem, "absTimeDescriptionText").visible)
            // A press outside closes it: nothing made, minimal again at its place.
            backend.workspaceDirty = false
            mouseClick(findChild(view, "primaryButtonBarRowLayout"), 5, 5)
            tryVerify(() => !popup.visible)
            verify(!backend.newModuleFramingInProgress)
            verify(!backend.workspaceDirty)
            // Shown again as it was left: minimal, at its opening place.
            popup.open()
            tryVerify(() => popup.opened)
            compare(popup.width, 272)
            compare(popup.height, 158)
            compare(Qt.point(popup.x, popup.y), opened)
            popup.close()
            tryVerify(() => !popup.visible)
            mouseClick(button)
            tryVerify(() => popup.opened)
            mouseClick(button)
            tryVerify(() => !popup.visible)
        }

        function test_alignedPlotChoicesMakeTheirPlot_data() {
            return [
                { tag: "absolute", button: "absTimeButton", align: 2 },
                { tag: "relative", button: "relTimeButton", align: 1 },
                { tag: "frame", button: "frmTimeButton", align: 0 },
            ]
        }

        function test_alignedPlotChoicesMakeTheirPlot(data) {
            const view = placeFunctions()
            add("first", "2")
            const fvm = twoRecordingFunction(view)
            // Reordered first: the plot is of the row's function.
            list.move(1, 0)
            tryVerify(() => rowOf(view, "both files") !== null && rowOf(view, "both files").delegateIndex === 0)
            const row = rowOf(view, "both files")
            backend.workspaceDirty = false
            mouseClick(findChild(row, "temporalPlotButton"))
            const popup = findChild(view, "addAlignedPlotFromFunctionPopup")
            verify(popup !== null)
            tryVerify(() => popup.opened)
            mouseClick(findChild(popup.contentItem, data.button))
            tryVerify(() => !popup.visible)
            verify(backend.workspaceDirty)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting)
            compare(waiting.kind, ModuleKind.TEMPORAL_PLOT)
            const plot = waiting.temporalPlotModel
            compare(plot.items.at(0).func, fvm.func)
            compare(Number(plot.items.at(0).align), data.align)
            compare(backend.newModuleOptions.hasTemporalAlignment, false)
            compare(backend.newModuleOptions.temporalAlignment, 1)
            backend.cancelNewModuleInsertOnAllTabs()
        }

        // The user's path through the window: the module placed from the
        // image view's table button, functions loaded from a file the
        // module wrote, live values while the recording plays, a reorder by
        // dragging, a delete, the large text size and a function's
        // temporal plot placed and drawn.
        function test_theUsersPathThroughTheWindow() {
            const image = openRecording("path", 30)
            const document = image.documentModel
            document.filePlayer.playSpeed = 0
            const view = placeFunctions(image)
            verify(findChild(view, "noFunctionsRectangle").visible)
            verify(findChild(view, "noFunctionsLabel").visible)
            // A file of five functions the module model wrote, then emptied.
            const peak = "doc[\"" + document.moduleName + "\"].roi[\"Image\"].maxx"
            add("peak x", peak, 0)
            add("two", "2", 0)
            add("three", "3", 0)
            add("four", "4", 0)
            add("five", "5", 0)
            const url = TestSupport.recordingsFolderUrl() + "/five.obxfuncs"
            view.moduleModel.saveFunctions(url)
            backend.corvixModel.removeAllFunctionViewModels()
            tryVerify(() => findChild(view, "noFunctionsRectangle").visible)
            // Load: with no function the file dialog opens straight away.
            mouseClick(findChild(view, "loadButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(url))
            tryCompare(list, "size", 5, 5000)
            compare(names(), ["peak x", "two", "three", "four", "five"])
            tryVerify(() => rowsOnScreen(view).length === 5)
            // The values follow the recording as it plays.
            const peakLabel = () => findChild(rowOf(view, "peak x"), "valueDelegateLabel")
            tryVerify(() => peakLabel().text !== "N/A", 10000, "a value for the first frame")
            const first = peakLabel().text
            document.filePlayer.playSpeed = 1
            tryVerify(() => peakLabel().text !== first, 10000, "the value changes while playing: " + first)
            document.filePlayer.playSpeed = 0
            compare(findChild(rowOf(view, "two"), "valueDelegateLabel").text, "2" + dp + "00")
            // Sort, then the first row dragged below the third.
            mouseClick(findChild(view, "sortToggleButton"))
            verify(view.reorderingActive)
            const rows = rowsOnScreen(view)
            dragRow(view, rows[0], [center(rows[1], view).y, center(rows[2], view).y])
            compare(names(), ["two", "three", "peak x", "four", "five"])
            tryVerify(() => screenNames(view).join(",") === names().join(","), 1000)
            mouseClick(findChild(view, "sortToggleButton"))
            verify(!view.reorderingActive)
            // A row deleted by its button: nothing depends on it.
            tryVerify(() => findChild(rowOf(view, "four"), "deleteDelegateButton").visible)
            mouseClick(findChild(rowOf(view, "four"), "deleteDelegateButton"))
            tryVerify(() => names().join(",") === ["two", "three", "peak x", "five"].join(","), 2000, names().join(","))
            tryVerify(() => rowOf(view, "four") === null)
            // The plot button of a function over one recording: placed, drawn.
            const plotButton = findChild(rowOf(view, "peak x"), "temporalPlotButton")
            tryVerify(() => plotButton.enabled)
            verify(plotButton.mapToItem(view, plotButton.width, 0).x <= view.width, "the plot button is in view")
            mouseClick(plotButton)
            const plot = placeWaiting("placeModuleAsNewOnBottomButton")
            compare(plot.kind, ModuleKind.TEMPORAL_PLOT)
            compare(plot.temporalPlotModel.items.at(0).func, list.at(2).func)
            const graph = findChild(plot.view, "temporalGraphView")
            tryVerify(() => graph.items.size === 1, 5000)
            const line = graph.items.at(0)
            tryVerify(() => line.xData && line.xData.size === 30, 20000, "the plot's line is built")
            tryVerify(() => graph.width > 100 && graph.height > 100, 5000)
            waitForRendering(graph)
            // The modules' messages (the load's among them) dim their
            // modules while they show.
            for (const shown of [view, plot.view]) {
                const message = findChild(shown, "moduleDisplayMessage")
                if (message)
                    tryVerify(() => !message.visible, 10000, "the message is gone")
            }
            wait(200)
            // The graph paints on a worker: the grab's frame paints the
            // present state.
            graph.forceCurrentPicture()
            // The window's picture (a grab of an item is cut at its own x, y,
            // not at its place in the window).
            const content = windowView().contentItem
            const picture = grabImage(content)
            const area = graph.mapToItem(content, 0, 0)
            let drawn = 0
            const colour = Qt.color("#e74c3c")
            for (let y = area.y + 10; y < area.y + graph.height - 10; y += 2)
                for (let x = area.x + 40; x < area.x + graph.width - 40; x += 2) {
                    const c = picture.pixel(x, y)
                    if (Math.abs(c.r - colour.r) < 0.16 && Math.abs(c.g - colour.g) < 0.16
                            && Math.abs(c.b - colour.b) < 0.16)
                        ++drawn
                }
            verify(drawn > 10, "the function's line is drawn in its colour: " + drawn)
            // The large text size through the bar's control.
            const sizes = findChild(view, "textSizeButtonAndPopup")
            const sizePopup = findChild(sizes, "textSizePopup")
            mouseClick(findChild(sizes, "textSizeButton"))
            tryVerify(() => sizePopup.opened)
            mouseClick(findChild(sizePopup.contentItem, "largeTextSizeButton"))
            tryCompare(view.moduleModel, "pixelSize", 26)
            tryVerify(() => rowsOnScreen(view).every(r => findChild(r, "functionRowContent").height === 35))
            compare(findChild(rowOf(view, "two"), "nameDelegateText").font.pixelSize, 26)
        }

        // A workspace's name column width is held to the divider's limits.
        function test_aRestoredNameColumnWidthStaysInTheDividersLimits_data() {
            return [
                { tag: "huge", stored: 2000000000, base: 400 },
                { tag: "negative", stored: -5, base: 120 },
                { tag: "inside", stored: 250, base: 250 },
            ]
        }

        function test_aRestoredNameColumnWidthStaysInTheDividersLimits(data) {
            // A workspace of one window whose only frame holds a functions
            // module of that stored width at the large text size.
            const xml = "<workspace><windows><window><tabs><tab><title>t</title><layouttype>0</layouttype><frames>"
                      + "<frame index=\"0\" selectedmoduleindex=\"0\"><modules><module><name>F</name>"
                      + "<defaultName>F</defaultName><kind>8</kind><kinddetails><config><basenamecolumnwidth>"
                      + data.stored + "</basenamecolumnwidth><textsize>2</textsize></config></kinddetails>"
                      + "</module></modules></frame></frames></tab></tabs></window></windows></workspace>"
            const url = TestSupport.writeTextFile("hostile-" + data.tag + ".obxwsp", xml)
            verify(backend.workspace.open(url, false), "workspace opened")
            const functionsModuleOf = () => {
                const tabs = backend.windows.at(0).tabs
                for (let t = 0; t < tabs.size; ++t)
                    for (let f = 0; f < tabs.at(t).frames.size; ++f) {
                        const m = tabs.at(t).frames.at(f).selectedModule
                        if (m && m.kind === ModuleKind.MEASUREMENT_FUNCTIONS && m.view)
                            return m
                    }
                return null
            }
            tryVerify(() => functionsModuleOf() !== null, 10000)
            const module = functionsModuleOf()
            compare(module.baseNameColumnWidth, data.base)
            compare(module.pixelSize, 26)
            compare(module.view.nameColumnWidth, Math.floor(data.base * 26 / 16))
            verify(module.view.listViewWidth > 0 && module.view.listViewWidth < 2000, module.view.listViewWidth)
        }

        function test_anEmptyModuleShowsItsEmptyStateAndItsRowsReachTheirFunctions() {
            const view = placeFunctions()
            const listView = findChild(view, "mainListView")
            const empty = findChild(view, "noFunctionsRectangle")
            verify(empty.visible)
            verify(!listView.visible)
            add("one", "1 + 2")
            tryVerify(() => listView.visible && !empty.visible)
            tryVerify(() => rowsOnScreen(view).length === 1)
            const row = rowsOnScreen(view)[0]
            compare(row.modelData.func.name, "one")
            compare(findChild(row, "nameDelegateText").text, "one")
        }

        // The player ends with the views still shown: the modules' models go
        // before their views, whose bindings must then read no gone model
        // (the image view's bars and popups, the table's text sizes).
        function test_closingTheWorkspaceLeavesNoViewReadingAGoneModel() {
            failOnWarning(/TypeError|ReferenceError/)
            const image = openRecording("run", 10)
            const view = placeFunctions(image)
            add("one", "1 + 2")
            tryVerify(() => rowsOnScreen(view).length === 1)
            backend = null
            list = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
            wait(50)
        }
    }
}
