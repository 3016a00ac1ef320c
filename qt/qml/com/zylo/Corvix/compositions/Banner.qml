import QtQuick
import com.zylo.Corvix

// The strip at the very top of a window that announces a newer version: 40
// pixels high while the update model asks for it, no room otherwise.
Rectangle {
    id: banner
    objectName: "banner"

    required property AppUpdateModel appUpdateModel

    signal showAppUpdateDialog()

    visible: appUpdateModel.showBanner
    height: visible ? 40 : 0

    NewVersionAvailableBanner {
        objectName: "newVersionAvailableBanner"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: banner.appUpdateModel.showBanner
        height: visible ? 40 : 0
        appUpdateModel: banner.appUpdateModel
        onShowAppUpdateDialog: banner.showAppUpdateDialog()
    }
}
