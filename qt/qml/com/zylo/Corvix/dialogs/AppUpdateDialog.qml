import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The software update. Least form until the update dialogs exist: the
// versions list of the update model (refreshed each time the dialog shows),
// the player download button with its options popup, the save dialog that
// starts a download and the download's progress popup, and "Close". The
// dialog is disabled while a download runs; the progress popup above it is
// not.
Dialog {
    id: appUpdateDialog

    required property Backend backend
    property AppUpdateModel updateModel: backend ? backend.appUpdateModel : null
    readonly property QtObject selectedVersion: updateModel && updateModel.selectedVersionInfoIndex >= 0
                                           ? updateModel.versionInfoListModel.at(updateModel.selectedVersionInfoIndex)
                                           : null
    readonly property string copyToClipboardTxText: qsTr("Copy Link To Clipboard")
    property alias playerDownloadOptionsPopup: playerDownloadOptionsPopupItem
    property alias saveInstallerFileDialog: saveInstallerFileDialogItem
    property alias downloadProgressPopup: downloadProgressPopupItem

    parent: Overlay.overlay
    title: qsTr("Software Update")
    modal: true
    width: 1050
    height: 750
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.NoAutoClose
    enabled: !(updateModel && updateModel.downloadingFile)

    onVisibleChanged: {
        if (visible && updateModel)
            updateModel.beginUpdateVersionInfoListModel()
    }

    // The player download options: above the button, left edges aligned,
    // 2 pixels between, kept inside the window.
    function togglePlayerDownloadOptions() {
        const popup = playerDownloadOptionsPopupItem
        if (popup.opened) {
            popup.close()
            return
        }
        const version = selectedVersion
        popup.playerExecutableUrl = version ? String(version.currentOSPlayerFileUrl) : ""
        popup.playerInstallerUrl = version ? String(version.currentOSPlayerInstallerFileUrl) : ""
        App.placePopup(popup, () => {
            const area = popup.parent
            const point = playerDownloadButton.mapToItem(area, 0, 0)
            return Qt.point(Math.max(0, Math.min(point.x, area.width - popup.width)),
                            Math.max(0, Math.min(point.y - popup.height - 2, area.height - popup.height)))
        })
        popup.open()
    }

    ColumnLayout {
        anchors.fill: parent
        Label {
            objectName: "updateStatusLabel"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: !appUpdateDialog.updateModel ? ""
                  : appUpdateDialog.updateModel.isRefreshingVersions ? qsTr("Checking for updates...")
                  : appUpdateDialog.updateModel.cannotRefreshVersionListing
                    ? qsTr("The list of versions could not be retrieved.")
                    : qsTr("No other versions are listed.")
        }
        ListView {
            id: versionList
            objectName: "versionList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: appUpdateDialog.updateModel ? appUpdateDialog.updateModel.versionInfoListModel : null
            delegate: ItemDelegate {
                required property var item
                required property int index
                width: versionList.width
                text: item && item.versionNumberModel ? String(item.versionNumberModel.versionText) : ""
                highlighted: appUpdateDialog.updateModel && index === appUpdateDialog.updateModel.selectedVersionInfoIndex
                onClicked: appUpdateDialog.updateModel.selectedVersionInfoIndex = index
            }
        }
        // The item of the selected version; its line size sets the labels
        // of the download options.
        Item {
            id: selectedVersionInfoItem
            property int lineItemPixelSize: 15
            Layout.preferredHeight: 0
        }
    }

    footer: DialogButtonBox {
        Button {
            id: playerDownloadButton
            objectName: "playerDownloadButton"
            text: qsTr("Download Player")
            visible: appUpdateDialog.selectedVersion !== null && appUpdateDialog.selectedVersion.playerHasBothInstallAndExeOptions
            enabled: !(appUpdateDialog.updateModel && appUpdateDialog.updateModel.downloadingFile)
            onClicked: appUpdateDialog.togglePlayerDownloadOptions()
        }
        Button {
            objectName: "closeAppUpdateButton"
            text: qsTr("Close")
            onClicked: appUpdateDialog.close()
        }
    }

    PlayerDownloadOptionsPopup {
        id: playerDownloadOptionsPopupItem
        objectName: "playerDownloadOptionsPopup"
        backend: appUpdateDialog.backend
        versionInfoItem: selectedVersionInfoItem
        copyToClipboardTxText: appUpdateDialog.copyToClipboardTxText
        updateModel: appUpdateDialog.updateModel
        saveInstallerFileDialog: saveInstallerFileDialogItem
    }

    WidgetFileDialog {
        id: saveInstallerFileDialogItem
        property bool usePlayerUrl: false
        property bool useWindowsPlayerMsiUrl: false
        title: qsTr("Save")
        selectFolder: false
        selectMultiple: false
        selectExisting: false
        nameFilters: [qsTr("All Files (*)")]
        onAccepted: {
            const model = appUpdateDialog.updateModel
            model.targetLocalFile = fileUrl.toString()
            downloadProgressPopupItem.open()
            model.beginDownloadOfSelectedVersion(usePlayerUrl, useWindowsPlayerMsiUrl)
            usePlayerUrl = false
            useWindowsPlayerMsiUrl = false
        }
    }

    DownloadProgressPopup {
        id: downloadProgressPopupItem
        objectName: "downloadProgressPopup"
        parent: Overlay.overlay
        backend: appUpdateDialog.backend
        x: appUpdateDialog.x + (appUpdateDialog.width - width) / 2
        y: appUpdateDialog.y + (appUpdateDialog.height - height) / 2
    }
}
