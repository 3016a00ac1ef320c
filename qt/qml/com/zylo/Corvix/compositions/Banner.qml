import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The strip at the very top of a window that announces a newer version: 40
// pixels high while the update model asks for it, no room otherwise. Least
// form of its announcement: the message, the way to the update dialog and
// dismissing it.
Rectangle {
    id: banner

    required property AppUpdateModel appUpdateModel

    signal showAppUpdateDialog()

    visible: appUpdateModel !== null && appUpdateModel.showBanner
    height: visible ? 40 : 0
    color: ZyloColors.zyloAccentBlue

    Row {
        anchors.centerIn: parent
        spacing: 16
        visible: banner.visible
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("A new version of %1 is available.").arg("Zylo Orbanel Player")
            color: "black"
            font.pixelSize: 14
        }
        Button {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Details")
            onClicked: banner.showAppUpdateDialog()
        }
        Button {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Dismiss")
            onClicked: banner.appUpdateModel.showBanner = false
        }
    }
}
