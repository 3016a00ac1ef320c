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
        function placeWaiting() {
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting, "a module waits to be placed")
            let place = null
            tryVerify(() => (place = findVisible(windowView().contentItem, "placeModuleAsNewOnLeftButton")) !== null,
                      3000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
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
