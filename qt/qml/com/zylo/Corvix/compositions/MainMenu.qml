import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The window's main menu bar (its header). Least form: the main-menu
// button, the file button and the ROI selection. The camera finder is not
// part of the player edition.
Rectangle {
    id: mainMenu

    required property Backend backend
    required property WindowModel windowModel

    property alias fileToolbarAndPopup: fileToolbarAndPopupItem
    property alias hamburgerIconAndPopup: hamburgerIconAndPopupItem
    property alias roiSelectionToolbar: roiSelectionToolbarItem
    readonly property var cameraFinderControlPanelAndPopup: null

    // The update dialog of the configuration icon bar; least form: the
    // update check is reached from the banner only.
    function showAppUpdateDialog() {
        backend.appUpdateModel.showBanner = false
    }

    visible: windowModel.windowHeader
    height: visible ? 40 : 0
    color: ZyloColors.cameraBarBackgroundColor

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        HamburgerIconAndPopup {
            id: hamburgerIconAndPopupItem
            backend: mainMenu.backend
            windowModel: mainMenu.windowModel
        }
        FileToolbarAndPopup {
            id: fileToolbarAndPopupItem
            backend: mainMenu.backend
        }
        RoiSelectionToolbar {
            id: roiSelectionToolbarItem
            backend: mainMenu.backend
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: ZyloColors.tabAndFrameHeaderBorderColor
    }
}
