import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The announcement of a newer version across the top of a window: the
// latest and the running version, and the user's three answers, each of
// which lowers the shared flag (so the banners of every window go at once).
// It takes the size its host gives it; in a narrow window the buttons,
// declared last, lie over the message.
Rectangle {
    id: newVersionBanner

    required property AppUpdateModel appUpdateModel

    signal showAppUpdateDialog()

    color: ZyloColors.zyloBlue

    function getText() {
        const latest = appUpdateModel.latestVersionNumberModel
        const installed = appUpdateModel.installedVersionNumberModel
        return qsTr("Version %1 is now available. (You're running %2)")
               .arg(latest ? latest.versionText : "").arg(installed ? installed.versionText : "")
    }

    Label {
        objectName: "newVersionMessage"
        x: 16
        width: 600
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: newVersionBanner.getText()
    }

    Button {
        id: versionViewDetailsButton
        objectName: "versionViewDetailsButton"
        anchors.right: ignoreThisVersionButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 10
        rightPadding: 10
        focusPolicy: Qt.NoFocus
        text: qsTr("View Details")
        onClicked: {
            newVersionBanner.appUpdateModel.showBanner = false
            newVersionBanner.showAppUpdateDialog()
        }
    }
    Button {
        id: ignoreThisVersionButton
        objectName: "ignoreThisVersionButton"
        anchors.right: dismissVersionBannerButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 10
        rightPadding: 10
        focusPolicy: Qt.NoFocus
        text: qsTr("Ignore This Version")
        onClicked: {
            newVersionBanner.appUpdateModel.showBanner = false
            newVersionBanner.appUpdateModel.updateLastSeenLatestVersionWithLatest()
        }
    }
    Button {
        id: dismissVersionBannerButton
        objectName: "dismissVersionBannerButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 10
        rightPadding: 10
        focusPolicy: Qt.NoFocus
        text: qsTr("Dismiss")
        onClicked: newVersionBanner.appUpdateModel.showBanner = false
    }
}
