import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The window's main menu bar, its header: the menu button, the file
// toolbar, the camera finder (outside the player edition), the two ROI
// toolbars and, at the right end, the configuration icons. The hosted
// controls are locked while a module moves, a new one waits to be placed or
// a workspace is opened or saved; the ROI buttons act only while a document
// is open. The bar slides away with the window's header setting, and key
// presses that reach it go to the hotkey mediator.
Rectangle {
    id: menu
    objectName: "mainMenuBar"

    required property Backend backend
    required property WindowModel windowModel

    property bool menuVisible: windowModel.windowHeader
    property int menuBarHeight: 46

    property alias cameraFinderControlPanelAndPopup: cameraFinderControlPanelAndPopupLoader.item
    property alias fileToolbarAndPopup: fileToolbarAndPopupItem
    property alias hamburgerIconAndPopup: hamburgerIconAndPopup
    property alias roiSelectionToolbar: roiSelectionToolbar

    readonly property bool controlsEnabled: !backend.moduleIsMoving && !backend.newModuleFramingInProgress
                                            && !backend.workspace.switchInProgress
    readonly property bool documentsOpen: backend.corvixModel.documents.size > 0

    function showAppUpdateDialog() {
        mainMenuAppConfigIconsBar.showAppUpdateDialog()
    }

    width: parent ? parent.width : 0
    height: menuBarHeight
    visible: true
    color: ZyloColors.greetingScreenColor

    Behavior on height {
        NumberAnimation { duration: 300 }
    }

    onMenuVisibleChanged: height = menuVisible ? menuBarHeight : 0
    Component.onCompleted: height = windowModel.windowHeader ? menuBarHeight : 0

    Keys.onPressed: event => {
        event.accepted = backend.hotkeyMediatorModel.handleHotkey(event.modifiers, event.key, event.isAutoRepeat)
    }
    Keys.onReleased: event => {
        if (!event.isAutoRepeat)
            event.accepted = backend.hotkeyMediatorModel.handleHotkeyReleased(event.modifiers, event.key)
    }

    component Divider: Rectangle {
        Layout.fillHeight: true
        Layout.margins: 0
        implicitWidth: mainMenu.dividerWidth
        color: mainMenu.dividerColor
        border.width: 0
    }

    Rectangle {
        id: mainMenuContainer
        objectName: "mainMenuContainer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: menu.menuBarHeight
        color: ZyloColors.cameraBarBackgroundColor

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            z: 10
            color: ZyloColors.greetingScreenColor
            visible: menu.backend.isWindows
        }

        RowLayout {
            id: mainMenu
            objectName: "mainMenuRow"
            property int dividerWidth: 1
            property color dividerColor: "#555555"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 0

            HamburgerIconAndPopup {
                id: hamburgerIconAndPopup
                Layout.preferredWidth: 40
                Layout.fillHeight: true
                Layout.margins: 0
                buttonHeight: menu.menuBarHeight
                state: "REVEALED"
                enabled: menu.controlsEnabled
                backend: menu.backend
                windowModel: menu.windowModel
            }
            Divider {}
            FileToolbarAndPopup {
                id: fileToolbarAndPopupItem
                objectName: "fileToolbarAndPopup"
                Layout.preferredWidth: 80
                Layout.fillHeight: true
                Layout.margins: 0
                enabled: menu.controlsEnabled
                backend: menu.backend
                windowModel: menu.windowModel
            }
            Divider {}
            Loader {
                id: cameraFinderControlPanelAndPopupLoader
                objectName: "cameraFinderControlPanelAndPopupLoader"
                Layout.preferredWidth: active ? 80 : 0
                Layout.fillHeight: true
                Layout.margins: 0
                enabled: menu.controlsEnabled
                // The source is set in every edition and loaded outside the
                // player only.
                active: !menu.backend.isPlayer
                Component.onCompleted: setSource("../popups/CameraFinderToolbarAndPopup.qml",
                                                 { backend: menu.backend, windowModel: menu.windowModel })
            }
            Divider {}
            RoiModeToolbar {
                id: roiToolBarControlPanel
                objectName: "roiModeToolbar"
                Layout.fillHeight: true
                Layout.margins: 0
                enabled: menu.controlsEnabled
                enableButtons: menu.documentsOpen
                backend: menu.backend
            }
            Rectangle {
                id: dividerBetweenRoiModeToolBarAndShowHideAllRectangle
                Layout.fillHeight: true
                Layout.margins: 0
                implicitWidth: mainMenu.dividerWidth
                color: "transparent"
                border.width: 0
                Rectangle {
                    anchors.top: parent.top
                    width: 1
                    height: 6
                    color: mainMenu.dividerColor
                    border.width: 0
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: 1
                    height: 6
                    color: mainMenu.dividerColor
                    border.width: 0
                }
            }
            RoiSelectionToolbar {
                id: roiSelectionToolbar
                objectName: "roiSelectionToolbar"
                Layout.fillHeight: true
                Layout.margins: 0
                enabled: menu.controlsEnabled
                enableButtons: menu.documentsOpen
                backend: menu.backend
                windowModel: menu.windowModel
            }
            Divider {}
            Item {
                objectName: "spacer"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 0
            }
            AppConfigIconsBar {
                id: mainMenuAppConfigIconsBar
                objectName: "mainMenuAppConfigIconsBar"
                Layout.fillHeight: true
                Layout.margins: 0
                state: "REVEALED"
                backend: menu.backend
                windowModel: menu.windowModel
                changeLayoutVisible: menu.windowModel.tabs.size > 0
            }
        }

        Rectangle {
            anchors.bottom: mainMenu.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: mainMenu.dividerColor
        }
    }
}
