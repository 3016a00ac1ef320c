import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The bar's keys, the directory popup opened as its opener opens it, the
// same file reached by another name, and the other edition's file filter,
// in the real window of a real root object.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "MainMenuFiles"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        // The window's items are walked in C++: the test's engine makes no
        // list of the application's objects (Qt 6.4.2's collectors do not
        // survive the two engines' heaps holding each other's values).
        function findAll(item, name) {
            return TestSupport.findAllNamed(item, name)
        }

        function findIn(item, name) {
            const found = findAll(item, name)
            return found.length > 0 ? found[0] : null
        }

        // A window of a new root object, shown with its header.
        function newWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const bar = view.mainMenu
            return { backend: backend, model: model, view: view, bar: bar, files: bar.fileToolbarAndPopup,
                     menu: bar.hamburgerIconAndPopup }
        }

        function messageDialog(w) {
            return TestSupport.findNamed(w.view, "genericMessageDialog")
        }

        function messageText(w) {
            const dialog = messageDialog(w)
            return dialog && dialog.visible ? dialog.text : ""
        }

        function closeMessage(w) {
            const dialog = messageDialog(w)
            if (dialog && dialog.visible) {
                dialog.accept()
                tryCompare(dialog, "visible", false)
            }
        }

        function openMenu(w) {
            mouseClick(findIn(w.menu, "hamburgerButton"))
            tryCompare(w.menu.hamburgerPopup, "opened", true)
            return w.menu.hamburgerPopup.contentItem
        }

        function waitOpened(backend, count) {
            tryCompare(backend.openFilesOverviewListModel, "size", count, 20000)
            for (let i = 0; i < count; ++i)
                tryVerify(() => backend.openFilesOverviewListModel.at(i).document.filePlayer.opened, 20000)
        }

        // A key that reaches the bar from a control inside it goes to the
        // hotkey mediator: the open-file key opens the file dialog; the bar
        // has no key logic of its own.
        function test_theBarHandsItsKeysToTheMediator() {
            const w = newWindow()
            const button = findIn(w.files, "fileOpenButton")
            button.forceActiveFocus()
            verify(w.view.activeFocusItem === button)
            keyClick(Qt.Key_O, Qt.ControlModifier)
            tryVerify(() => TestSupport.fileDialogShown(), 2000)
            verify(TestSupport.rejectFileDialog())
            // An unknown key stays unaccepted and changes nothing.
            button.forceActiveFocus()
            keyClick(Qt.Key_F9)
            verify(!TestSupport.fileDialogShown())
        }

        // ---- Directory popup ------------------------------------------------
        Component {
            id: directoryPopupComponent
            DirectoryActionsPopup {}
        }

        // Opened as the record settings dialog opens it: in the window's
        // overlay, at window coordinates, its width set.
        function test_theDirectoryPopupWrapsCopiesAndOpensLocalFoldersOnly() {
            const w = newWindow()
            TestSupport.recordOpenedUrls()
            // Shown in the window's overlay, owned by the test: it goes
            // before the window does.
            const popup = directoryPopupComponent.createObject(testCase,
                                                               { backend: w.backend, parent: w.view.Overlay.overlay })
            popup.width = 300
            popup.x = 100
            popup.y = 100
            const folder = TestSupport.newFolder("snapshots of the kiln door")
            const cases = [
                { directory: "/data/" + "averyveryverylongfoldernamewithoutanyspaces".repeat(3),
                  url: "https://example.org/", opened: false },
                { directory: "<b>not bold</b>", url: folder + "/missing", opened: false },
                { directory: decodeURIComponent(folder).replace("file://", ""), url: folder, opened: true },
            ]
            for (const c of cases) {
                popup.directory = c.directory
                popup.directoryUrl = c.url
                popup.open()
                tryCompare(popup, "opened", true)
                const label = findIn(popup.contentItem, "directoryLabel")
                compare(label.width, 284)
                compare(findIn(popup.contentItem, "copyToClipboardButton").width, 284)
                compare(label.text, c.directory)
                compare(label.textFormat, Text.PlainText)
                compare(label.elide, Text.ElideNone)
                const before = TestSupport.openedUrls().length
                mouseClick(findIn(popup.contentItem, "openFolderButton"))
                tryCompare(popup, "visible", false)
                compare(TestSupport.openedUrls().length - before, c.opened ? 1 : 0, c.url)
                if (c.opened)
                    compare(decodeURIComponent(TestSupport.openedUrls()[before]), decodeURIComponent(c.url))

                // The path, not the URL, goes to the clipboard.
                popup.open()
                tryCompare(popup, "opened", true)
                mouseClick(findIn(popup.contentItem, "copyToClipboardButton"))
                tryCompare(popup, "visible", false)
                compare(TestSupport.clipboardText(), c.directory)
            }
            // A long path without spaces wraps inside the label.
            popup.directory = cases[0].directory
            popup.open()
            tryCompare(popup, "opened", true)
            verify(findIn(popup.contentItem, "directoryLabel").lineCount > 1)
            // A press outside closes it and does nothing else.
            const opened = TestSupport.openedUrls().length
            mouseClick(w.view.contentItem, 1000, 600)
            tryCompare(popup, "visible", false)
            compare(TestSupport.openedUrls().length, opened)
            popup.destroy()
            wait(0)
        }

        // The same file reached by another name is the open one.
        function test_theSameFileByAnotherNameIsAlreadyOpen() {
            const w = newWindow()
            const url = TestSupport.writeRecording("linked", 2)
            const link = TestSupport.linkTo(url, "link to linked.obx")
            verify(link !== "")
            verify(TestSupport.callWithOne(w.files, "openFile", url))
            tryCompare(w.backend.openFilesOverviewListModel, "size", 1, 20000)
            verify(w.backend.isFileUrlOpen(link))
            verify(w.backend.isFileUrlOpen(url.replace("/linked.obx", "/./linked.obx")))
            verify(TestSupport.callWithOne(w.files, "openFile", link))
            tryVerify(() => messageText(w) === "This file is already open.")
            compare(messageDialog(w).title, "Zylo Orbanel")
            closeMessage(w)
            compare(w.backend.openFilesOverviewListModel.size, 1)
            // A pair's infrared file alone is not that pair.
            verify(!w.backend.isFileUrlOpen(url, link))
        }

        // The other edition's open dialog offers every supported pattern.
        function test_theOtherEditionsFileFilter() {
            const w = newWindow()
            w.files.isPlayer = false
            compare(w.files.openImageryFileDialog.nameFilters[0],
                    "Supported Files (*.sfmov *.sfimg *.abmov *.abimg *.seq *.csq *.ptw *.img *.png *.bmp *.jpg *.jpeg *.tif *.tiff *.fts *.ats *.fcf *.obx)")
            compare(w.files.openImageryFileDialog.nameFilters[1], "All Files (*)")
        }

    }
}
