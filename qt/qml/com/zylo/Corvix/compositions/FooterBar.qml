import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The footer of a window. Least form until the collections bar exists: the
// number of open files, the thumbnails of the recent files (a click
// previews one in the window's preview popup) and the workspace's name. Its
// y is the bottom of the area left for a tab's layout.
Rectangle {
    id: footerBar

    required property Backend backend
    required property WindowModel windowModel
    required property ThumbnailPreviewPopup thumbnailPreviewPopupDelegate

    visible: windowModel.windowFooter
    height: visible ? 40 : 0
    color: ZyloColors.fileBarBaseBackgroundColor

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: ZyloColors.tabAndFrameHeaderBorderColor
    }
    Label {
        id: openFilesLabel
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: footerBar.backend.openFilesOverviewListModel.size === 1
              ? qsTr("1 open file")
              : qsTr("%1 open files").arg(footerBar.backend.openFilesOverviewListModel.size)
        color: ZyloColors.fileBarBaseForegroundColor
    }
    ThumbnailBar {
        id: recentFilesThumbnailBar
        objectName: "recentFilesThumbnailBar"
        anchors.left: openFilesLabel.right
        anchors.leftMargin: 16
        anchors.right: workspaceNameLabel.left
        anchors.rightMargin: 16
        anchors.top: parent.top
        anchors.topMargin: 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        backend: footerBar.backend
        thumbnailPreviewPopupDelegate: footerBar.thumbnailPreviewPopupDelegate
        model: footerBar.backend.corvixModel.quickCollection.recentItems
    }
    Label {
        id: workspaceNameLabel
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: footerBar.backend.workspaceUntitled ? qsTr("Untitled workspace")
                                                   : footerBar.backend.workspace.filenameOnly
        color: ZyloColors.fileBarBaseForegroundColor
    }
}
