import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The content of a window: the tab bar and, below it, one tab layout
// container per tab, all alive, only the selected one visible. Least form of
// the tab bar: a button per tab and one that adds a tab. It passes every key
// press and release to the hotkey mediator, so it holds the focus whenever
// no control does.
FocusScope {
    id: tabArea

    required property Backend backend
    required property WindowModel windowModel

    // Where the selected tab's layout begins, in the window's coordinates.
    readonly property real tabContentY: (ApplicationWindow.window ? ApplicationWindow.window.contentItem.y : 0)
                                        + tabContent.y

    Keys.onPressed: event => {
        event.accepted = tabArea.backend.hotkeyMediatorModel.handleHotkey(event.modifiers, event.key,
                                                                           event.isAutoRepeat)
    }
    Keys.onReleased: event => {
        if (!event.isAutoRepeat)
            event.accepted = tabArea.backend.hotkeyMediatorModel.handleHotkeyReleased(event.modifiers, event.key)
    }

    Rectangle {
        id: tabBar
        width: parent.width
        height: 30
        color: ZyloColors.greetingScreenColor

        Row {
            height: parent.height
            Repeater {
                model: tabArea.windowModel.tabs
                delegate: Button {
                    required property var item
                    required property int index
                    height: tabBar.height
                    focusPolicy: Qt.NoFocus
                    text: item ? item.title : ""
                    highlighted: tabArea.windowModel.selectedTabIndex === index
                    onClicked: tabArea.windowModel.selectedTabIndex = index
                }
            }
            Button {
                height: tabBar.height
                implicitWidth: 36
                focusPolicy: Qt.NoFocus
                text: "+"
                onClicked: tabArea.windowModel.addTab()
            }
        }
    }

    Item {
        id: tabContent
        objectName: "tabContent"
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            model: tabArea.windowModel.tabs
            delegate: TabLayoutContainer {
                required property var item
                required property int index
                backend: tabArea.backend
                windowModel: tabArea.windowModel
                tabModel: item
                tabIndex: index
            }
        }
    }
}
