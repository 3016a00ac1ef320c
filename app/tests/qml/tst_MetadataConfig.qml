import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The metadata module reached from the image view's table button, and its
// metadata fields dialog: switches that show and hide a document's fields
// live, Select All and Unselect All, OK keeping and Cancel restoring the
// selection, every edit marking the workspace.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: bareDialog
        MetadataConfigDialog {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "MetadataConfig"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(MetadataModule|MetadataConfigDialog)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            if (backend) {
                backend.closeAllOpenFiles()
                wait(100)
            }
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // Table button -> "Metadata Module" -> a new frame: the module.
        function placeMetadata(view) {
            const tables = findChild(view, "imageryViewTabularActionsPopup")
            mouseClick(Flows.barButton(testCase, view, "TablularActionsButton"))
            tryVerify(() => tables.opened, 2000)
            mouseClick(findChild(tables.contentItem, "openMetadataButton"))
            tryVerify(() => !tables.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            compare(waiting.kind, ModuleKind.METADATA)
            const place = findChild(backend.windows.at(0).windowView.contentItem, "placeModuleAsNewButton")
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }

        function shown(parent, name) {
            const found = []
            const visit = item => {
                if (!item || !item.visible)
                    return
                if (item.objectName === name)
                    found.push(item)
                const children = item.children
                for (let i = 0; i < children.length; ++i)
                    visit(children[i])
            }
            visit(parent)
            return found
        }

        function gridNames(view) {
            return shown(view, "metadataFieldName").map(t => t.text)
        }

        function metadataOf() {
            const image = Flows.openRecording(testCase, ImageViewSupport, backend, "meta", 10, 64, 48)
            const document = image.documentModel
            const module = placeMetadata(image.view)
            tryVerify(() => gridNames(module.view).length > 1, 5000, "the grid shows the fields")
            compare(gridNames(module.view).length, document.frameInfo.rowCount())
            const dialog = findChild(module.view, "metadataConfigDialog")
            return { document: document, module: module, view: module.view, dialog: dialog }
        }

        function openFields(m) {
            const gear = shown(m.view, "configSourceButton")[0]
            mouseClick(gear)
            tryVerify(() => m.dialog.opened, 2000)
            verify(gear.selected)
            compare(m.dialog.document, m.document)
            compare(m.dialog.parent, backend.windows.at(0).windowView.Overlay.overlay)
        }

        function switches(m) {
            const list = findChild(m.dialog.contentItem, "frameInfoEnabledList")
            tryVerify(() => list.count === m.document.frameInfo.rowCount(), 2000)
            const found = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const row = list.itemAtIndex(i)
                if (row)
                    found.push(findChild(row, "frameInfoSwitch"))
            }
            list.positionViewAtBeginning()
            return found
        }

        function test_reachable() {
            const m = metadataOf()
            backend.workspaceDirty = false
            openFields(m)
            const list = switches(m)
            verify(list.every(s => s.checked), "a fresh document shows every field")
            const name = m.document.frameInfo.nameAt(0)
            mouseClick(list[0])
            verify(!list[0].checked)
            // The grid drops the field at once, the workspace is marked.
            compare(m.document.frameInfoFilter.filter.indexOf(name), -1)
            tryVerify(() => gridNames(m.view).length === m.document.frameInfo.rowCount() - 1, 1000)
            verify(backend.workspaceDirty)
            // Escape and a press outside, in the window that holds the
            // dialog, leave it open.
            const window = m.dialog.parent.Window.window
            window.requestActivate()
            tryVerify(() => window.active, 2000)
            const presses = createTemporaryObject(spyComponent, testCase, { target: m.dialog.parent,
                                                                            signalName: "pressed" })
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            mouseClick(window.contentItem, 2, 2)
            compare(presses.count, 1, "the press reached the dialog's layer")
            verify(m.dialog.opened)
            // Cancel: the field is back.
            mouseClick(findChild(m.dialog.footer, "cancelButton"))
            tryVerify(() => !m.dialog.visible, 2000)
            tryVerify(() => gridNames(m.view).length === m.document.frameInfo.rowCount(), 1000)
            verify(m.document.frameInfoFilter.isInFilter(name))
            verify(backend.workspaceDirty, "Cancel keeps the mark")
        }

        function test_selectAllUnselectAllOkCancel() {
            const m = metadataOf()
            const filter = m.document.frameInfoFilter
            const all = []
            for (let i = 0; i < m.document.frameInfo.rowCount(); ++i)
                all.push(m.document.frameInfo.nameAt(i))

            // Unselect All, OK: nothing shown, dirty.
            backend.workspaceDirty = false
            openFields(m)
            mouseClick(findChild(m.dialog.contentItem, "unselectAllButton"))
            verify(switches(m).every(s => !s.checked))
            verify(backend.workspaceDirty)
            mouseClick(findChild(m.dialog.footer, "okButton"))
            tryVerify(() => !m.dialog.visible, 2000)
            compare(filter.filter.length, 0)
            tryVerify(() => gridNames(m.view).length === 0, 1000)

            // Select All, Cancel: back to the empty selection.
            openFields(m)
            mouseClick(findChild(m.dialog.contentItem, "selectAllButton"))
            compare(filter.filter, all)
            verify(switches(m).every(s => s.checked))
            mouseClick(findChild(m.dialog.footer, "cancelButton"))
            tryVerify(() => !m.dialog.visible, 2000)
            compare(filter.filter.length, 0)

            // A name that is no field survives OK, not Cancel.
            filter.filter = [all[1], "Restored<b>Name</b>"]
            openFields(m)
            mouseClick(findChild(m.dialog.footer, "okButton"))
            tryVerify(() => !m.dialog.visible, 2000)
            compare(filter.filter, [all[1], "Restored<b>Name</b>"])
            openFields(m)
            mouseClick(findChild(m.dialog.footer, "cancelButton"))
            tryVerify(() => !m.dialog.visible, 2000)
            compare(filter.filter, [all[1]])
        }

        // Without a document every action returns, with no warning.
        function test_noDocument() {
            const dialog = bareDialog.createObject(root, { backend: backend })
            verify(dialog !== null)
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            mouseClick(findChild(dialog.contentItem, "selectAllButton"))
            mouseClick(findChild(dialog.contentItem, "unselectAllButton"))
            compare(findChild(dialog.contentItem, "frameInfoEnabledList").count, 0)
            mouseClick(findChild(dialog.footer, "cancelButton"))
            tryVerify(() => !dialog.visible, 2000)
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            mouseClick(findChild(dialog.footer, "okButton"))
            tryVerify(() => !dialog.visible, 2000)
            dialog.destroy()
        }
    }
}
