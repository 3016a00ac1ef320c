import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The announcement of a newer version: the two version texts and the
// user's three answers. It takes the size its host gives it.
Rectangle {
    id: newVersionAvailableBanner

    required property AppUpdateModel appUpdateModel

    signal showAppUpdateDialog()

    color: ZyloColors.zyloBlue
    clip: true

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10

        Label {
            objectName: "newVersionMessage"
            Layout.fillWidth: true
            color: "white"
            font.pixelSize: 14
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Version %1 is now available. (You're running %2)")
                  .arg(newVersionAvailableBanner.appUpdateModel.latestVersionNumberModel
                       ? newVersionAvailableBanner.appUpdateModel.latestVersionNumberModel.versionText : "")
                  .arg(newVersionAvailableBanner.appUpdateModel.installedVersionNumberModel
                       ? newVersionAvailableBanner.appUpdateModel.installedVersionNumberModel.versionText : "")
        }
        Button {
            objectName: "viewDetailsButton"
            text: qsTr("View Details")
            focusPolicy: Qt.NoFocus
            onClicked: {
                newVersionAvailableBanner.appUpdateModel.showBanner = false
                newVersionAvailableBanner.showAppUpdateDialog()
            }
        }
        Button {
            objectName: "ignoreThisVersionButton"
            text: qsTr("Ignore This Version")
            focusPolicy: Qt.NoFocus
            onClicked: {
                newVersionAvailableBanner.appUpdateModel.showBanner = false
                newVersionAvailableBanner.appUpdateModel.updateLastSeenLatestVersionWithLatest()
            }
        }
        Button {
            objectName: "dismissButton"
            text: qsTr("Dismiss")
            focusPolicy: Qt.NoFocus
            onClicked: newVersionAvailableBanner.appUpdateModel.showBanner = false
        }
    }
}
