import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The main-menu button and its menu. Least form: open a workspace, the
// default workspace, save the workspace, a new tab, quit. Opening a
// workspace asks the save-on-close questions for the open one first.
Button {
    id: hamburgerIconAndPopup

    required property Backend backend
    required property WindowModel windowModel

    readonly property var appWindow: ApplicationWindow.window

    function externalOpenExistingWorkspace(fileUrl) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl)
        backend.complexSettingsSaveModel.populateListsWithWorkspace()
        const dialog = appWindow.confirmationComplexSettingsSaveDialog
        dialog.andThen = () => {
            const withProgress = appWindow.workspaceProgressDialogShouldBeOpened(fileUrl)
            if (withProgress)
                appWindow.openWorkspaceProgressDialog.open()
            backend.workspace.open(fileUrl, false)
            if (!withProgress)
                appWindow.reportThatWorkspaceIsEmpty()
        }
        dialog.orElse = null
        dialog.showIfNeeded()
    }

    function externalOpenDefaultWorkspace() {
        externalOpenExistingWorkspace(backend.defaultWorkspaceUrl)
    }

    function quit() {
        appWindow.exitAllWindows = true
        appWindow.close()
    }

    text: "\uf0c9"
    font.family: ZyloFonts.fontAwesome.name
    font.pixelSize: 18
    implicitWidth: 40
    onClicked: hamburgerMenu.popup(hamburgerIconAndPopup, 0, height)

    Menu {
        id: hamburgerMenu
        MenuItem {
            text: qsTr("Open Workspace...")
            onTriggered: openWorkspaceDialog.open()
        }
        MenuItem {
            text: qsTr("Open Default Workspace")
            onTriggered: hamburgerIconAndPopup.externalOpenDefaultWorkspace()
        }
        MenuItem {
            text: qsTr("Save Workspace")
            onTriggered: {
                if (hamburgerIconAndPopup.backend.workspaceUntitled)
                    saveWorkspaceDialog.open()
                else
                    hamburgerIconAndPopup.backend.workspace.save(hamburgerIconAndPopup.backend.workspace.url)
            }
        }
        MenuItem {
            text: qsTr("New Tab")
            onTriggered: hamburgerIconAndPopup.windowModel.addTab()
        }
        MenuSeparator {}
        MenuItem {
            text: qsTr("Quit")
            onTriggered: hamburgerIconAndPopup.quit()
        }
    }

    WidgetFileDialog {
        id: openWorkspaceDialog
        title: qsTr("Open Workspace")
        selectExisting: true
        nameFilters: [App.getWorkspaceFileFilterText()]
        selectedNameFilter: App.getWorkspaceFileFilterText()
        onAccepted: hamburgerIconAndPopup.externalOpenExistingWorkspace(fileUrl.toString())
    }
    WidgetFileDialog {
        id: saveWorkspaceDialog
        title: qsTr("Save Workspace As")
        selectExisting: false
        nameFilters: [App.getWorkspaceFileFilterText()]
        selectedNameFilter: App.getWorkspaceFileFilterText()
        defaultSuffix: "obxwsp"
        onAccepted: hamburgerIconAndPopup.backend.workspace.save(fileUrl.toString())
    }
}
