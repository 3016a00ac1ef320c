import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// The application settings. Least form until the settings dialog exists:
// the modal frame with its first tab selected each time it shows, and
// "Close".
Dialog {
    id: appSettingsDialog

    required property Backend backend

    parent: Overlay.overlay
    title: qsTr("Application Settings")
    modal: true
    width: 1000
    height: 700
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.NoAutoClose

    onVisibleChanged: if (visible) settingsTabBar.currentIndex = 0

    ColumnLayout {
        anchors.fill: parent
        TabBar {
            id: settingsTabBar
            objectName: "settingsTabBar"
            Layout.fillWidth: true
            TabButton {
                text: qsTr("General")
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "closeAppSettingsButton"
            text: qsTr("Close")
            onClicked: appSettingsDialog.close()
        }
    }
}
