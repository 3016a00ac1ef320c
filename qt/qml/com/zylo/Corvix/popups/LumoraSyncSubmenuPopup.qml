import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The main menu's cloud-sync submenu: the synchronised folder in the file
// manager, the cloud service's web library in the browser. Each button
// closes the submenu first. Only an existing local folder and an https
// address are ever handed to the desktop; the folder is read at the click.
Popup {
    id: lumoraSyncSubmenuPopup

    required property Backend backend
    property int buttonWidth: width - 2 * padding
    // The web library's host as its address names it (the address is a
    // setting of the deployment; this build has none).
    readonly property string libraryHostName: {
        const match = /^https:\/\/([^\/:?#\s]+)/.exec(App.lumoraLibraryHtmlLink)
        return match ? match[1] : "Zylo Lumora"
    }

    width: 340
    modal: false

    function openSyncFolder() {
        close()
        const sync = backend && backend.appIntegrationModel ? backend.appIntegrationModel.lumoraSyncModel : null
        const folder = sync ? String(sync.directoryUrl) : ""
        if (folder !== "")
            backend.openLocalFolder(folder)
    }

    function openWebsite() {
        close()
        App.openServiceLink(App.lumoraLibraryHtmlLink)
    }

    contentItem: ColumnLayout {
        spacing: 5
        FaIconWithTextButton {
            id: openSyncFolderButton
            objectName: "openSyncFolderButton"
            Layout.preferredWidth: lumoraSyncSubmenuPopup.buttonWidth
            Layout.preferredHeight: designedHeight
            faIconText: "\uf114"
            translatableText: qsTr("Open Sync Folder")
            onClicked: lumoraSyncSubmenuPopup.openSyncFolder()
        }
        FaIconWithTextButton {
            id: openWebsiteButton
            objectName: "openWebsiteButton"
            Layout.preferredWidth: lumoraSyncSubmenuPopup.buttonWidth
            Layout.preferredHeight: designedHeight
            faIconText: "\uf0ac"
            translatableText: qsTr("Open %1").arg(lumoraSyncSubmenuPopup.libraryHostName)
            onClicked: lumoraSyncSubmenuPopup.openWebsite()
        }
    }
}
