import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// A directory's path, with the two things to do with it: copy the path to
// the clipboard, or open the directory in the desktop's file manager. Either
// closes the popup. The opener sets the width, the place and the directory.
Popup {
    id: popup
    objectName: "directoryActionsPopup"

    required property Backend backend
    property string directory: ""
    property string directoryUrl: ""

    width: 400
    padding: 8
    modal: false
    focus: false

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175; easing.type: Easing.Linear }
    }

    background: Rectangle {
        color: "black"
        border.width: 2
        border.color: "black"
    }

    contentItem: ColumnLayout {
        id: interiorColumnLayout
        property int itemWidth: Math.trunc(popup.width - 2 * popup.padding)

        Label {
            id: directoryLabel
            objectName: "directoryLabel"
            Layout.preferredWidth: interiorColumnLayout.itemWidth
            padding: 6
            color: "white"
            font.pixelSize: 14
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideNone
            text: popup.directory
            background: Rectangle {
                color: "black"
                border.width: 0
            }
        }
        Button {
            objectName: "copyToClipboardButton"
            Layout.preferredWidth: interiorColumnLayout.itemWidth
            text: qsTr("Copy To Clipboard")
            onClicked: {
                popup.backend.copyToClipboard(popup.directory)
                popup.close()
            }
        }
        Button {
            objectName: "openFolderButton"
            Layout.preferredWidth: interiorColumnLayout.itemWidth
            text: qsTr("Open Folder")
            onClicked: {
                // Only an existing local folder is handed to the desktop: a
                // recording's settings could name any address or program.
                popup.backend.openLocalFolder(popup.directoryUrl)
                popup.close()
            }
        }
    }
}
