import QtQuick
import com.zylo.Corvix
import com.zylo.qorui

// The contents of a window's tabs, below the tab bar row: one layout
// container per tab, all alive and stacked, only the selected tab's visible
// (each container decides that itself), so that changing tabs rebuilds
// nothing. A liner and a one-pixel border separate the row from the frames;
// the liner narrows to one pixel while the row hides a single tab.
Item {
    id: tabContent

    required property Backend backend
    required property WindowModel windowModel

    Rectangle {
        id: tabLayoutHolder
        objectName: "tabLayoutHolder"
        anchors.fill: parent
        color: "#333333"
        visible: tabContent.windowModel.tabs.size !== 0

        Rectangle {
            id: tabLinerRectangle
            objectName: "tabLinerRectangle"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: tabContent.backend.appSettingsModel.autoHideSingleTab
                    && tabContent.windowModel.tabs.size === 1 ? 1 : 5
            color: ZyloColors.tabAndFrameHeaderBackgroundColor
        }

        Rectangle {
            id: tabBorderRectangle
            objectName: "tabBorderRectangle"
            anchors.top: tabLinerRectangle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: ZyloColors.cameraBarBackgroundColor
        }

        Item {
            objectName: "tabLayouts"
            anchors.top: tabBorderRectangle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            Repeater {
                id: tabbedDynamicFrameLayoutRepeater
                objectName: "tabbedDynamicFrameLayoutRepeater"
                model: tabContent.windowModel.tabs
                delegate: TabLayoutContainer {
                    // The list's single role.
                    required property var item
                    required property int index
                    readonly property var modelData: item
                    tabIndex: index
                    tabModel: tabContent.windowModel.tabs.at(index)
                    backend: tabContent.backend
                    windowModel: tabContent.windowModel
                }
            }
        }
    }
}
