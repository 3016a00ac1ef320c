import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The cloud-sync client's two places: its local folder (an existing local
// folder only) and the service's web library (an https address only). Each
// closes the popup first. Least form.
Popup {
    id: lumoraSyncSubmenuPopup

    required property Backend backend

    width: 340
    padding: 4

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175; easing.type: Easing.Linear }
    }

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
    }

    contentItem: ColumnLayout {
        spacing: 0
        Button {
            objectName: "openLumoraFolderButton"
            Layout.fillWidth: true
            text: qsTr("Open Local Folder")
            onClicked: {
                lumoraSyncSubmenuPopup.close()
                const model = lumoraSyncSubmenuPopup.backend.appIntegrationModel.lumoraSyncModel
                lumoraSyncSubmenuPopup.backend.openLocalFolder(model.directoryUrl.toString())
            }
        }
        Button {
            objectName: "openLumoraLibraryButton"
            Layout.fillWidth: true
            text: qsTr("Open Web Library")
            onClicked: {
                lumoraSyncSubmenuPopup.close()
                App.openServiceLink(App.lumoraLibraryHtmlLink)
            }
        }
    }
}
