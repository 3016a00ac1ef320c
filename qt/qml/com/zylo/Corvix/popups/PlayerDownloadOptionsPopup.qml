import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The two published forms of the player for the version chosen in the
// update dialog: the installer and the executable, each with a download
// button (the update dialog's save dialog, prepared for that form) and a
// copy-link button (the installer's address as it is, the executable's
// fully encoded). Every button closes the popup after its action.
Popup {
    id: playerDownloadOptionsPopup

    required property Backend backend
    property string playerExecutableUrl: ""
    property string playerInstallerUrl: ""
    property int copyLinkButtonWidth: 30
    property int downloadButtonWidth: width - copyLinkButtonWidth - 16
    property int downloadButtonHeight: 50
    property int innerButtonDownloadIconWidth: 26
    property int innerButtonTextPortionWidth: downloadButtonWidth - innerButtonDownloadIconWidth - copyLinkButtonWidth - 10
    property QtObject versionInfoItem: null
    property string copyToClipboardTxText: ""
    property QtObject updateModel: null
    // The update dialog's save dialog, through which a download starts.
    property QtObject saveInstallerFileDialog: null

    // What a download proposes when the address ends in no usable name.
    readonly property string fallbackFileName: "OBXPlayerDownload"

    parent: Overlay.overlay
    width: 377
    height: 120
    padding: 5

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 }
    }

    // The last part of the address; an empty or dot name (nothing after the
    // last "/", ".", "..") is never proposed.
    function proposedFileName(address) {
        const name = backend ? String(backend.fileNameFromFullPath(String(address))) : ""
        return /^\.*$/.test(name.trim()) ? fallbackFileName : name
    }

    function download(installer) {
        const dialog = saveInstallerFileDialog
        if (updateModel && updateModel.selectedVersionInfoIndex >= 0 && dialog) {
            dialog.usePlayerUrl = true
            dialog.useWindowsPlayerMsiUrl = installer
            dialog.defaultName = proposedFileName(installer ? playerInstallerUrl : playerExecutableUrl)
            dialog.open()
        }
        close()
    }

    function copyLink(installer) {
        if (backend)
            backend.copyToClipboard(installer ? playerInstallerUrl : backend.encodeUrl(playerExecutableUrl))
        close()
    }

    component DownloadButton: Button {
        id: downloadButton
        property string label
        Layout.preferredWidth: playerDownloadOptionsPopup.downloadButtonWidth
        Layout.preferredHeight: playerDownloadOptionsPopup.downloadButtonHeight
        Layout.rightMargin: 0
        contentItem: Item {
            Text {
                width: playerDownloadOptionsPopup.innerButtonDownloadIconWidth
                anchors.left: parent.left
                anchors.leftMargin: 2
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\uf019"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 22
                color: "white"
            }
            Text {
                objectName: "downloadLabel"
                width: playerDownloadOptionsPopup.innerButtonTextPortionWidth
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: playerDownloadOptionsPopup.innerButtonDownloadIconWidth / 2
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: downloadButton.label
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: playerDownloadOptionsPopup.versionInfoItem
                                ? playerDownloadOptionsPopup.versionInfoItem.lineItemPixelSize - 1 : 14
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
        }
    }

    component CopyLinkButton: Button {
        id: copyLinkButton
        Layout.preferredWidth: playerDownloadOptionsPopup.copyLinkButtonWidth
        Layout.preferredHeight: playerDownloadOptionsPopup.downloadButtonHeight
        Layout.rightMargin: 2
        implicitWidth: playerDownloadOptionsPopup.copyLinkButtonWidth
        contentItem: Text {
            text: "\uf0c5"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 20
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        ToolTip.visible: hovered && ToolTip.text !== ""
        ToolTip.delay: 500
        ToolTip.text: playerDownloadOptionsPopup.copyToClipboardTxText
    }

    contentItem: ColumnLayout {
        RowLayout {
            DownloadButton {
                objectName: "installerDownloadButton"
                label: qsTr("OBX Player Installer")
                onClicked: playerDownloadOptionsPopup.download(true)
            }
            CopyLinkButton {
                objectName: "installerCopyLinkButton"
                onClicked: playerDownloadOptionsPopup.copyLink(true)
            }
        }
        RowLayout {
            DownloadButton {
                objectName: "executableDownloadButton"
                label: qsTr("OBX Player Executable")
                onClicked: playerDownloadOptionsPopup.download(false)
            }
            CopyLinkButton {
                objectName: "executableCopyLinkButton"
                onClicked: playerDownloadOptionsPopup.copyLink(false)
            }
        }
    }
}
