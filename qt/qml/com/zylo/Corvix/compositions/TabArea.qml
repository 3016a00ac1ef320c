import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The central area of a window: the tab bar row (menu button, tab bar,
// pre-release label, configuration icon bar), the tabs' contents below it,
// and behind both the logo a window without tabs shows. The row closes while
// a single tab is auto-hidden; its menu button and icon bar show only while
// the window's header is off and the window holds other than one tab (the
// header, or the top-left frame, carries them otherwise). It passes every key
// press and release that reaches it to the hotkey mediator, and holds the
// focus whenever no control does.
Rectangle {
    id: tabArea

    required property Backend backend
    required property WindowModel windowModel

    property bool mainMenuVisible: windowModel.windowHeader
    property Tab selectedTab: windowModel.selectedTab
    property int selectedTabIndex: windowModel.selectedTabIndex
    property int tabCount: windowModel.tabs.size
    property alias tabBarVisible: tabBarContainer.visible
    // Where the tabs' contents begin, in the window's coordinates: the
    // window takes the layouts' height from it and its footer's top.
    readonly property real tabContentY: (Window.window && Window.window.contentItem ? Window.window.contentItem.y : 0)
                                        + tabContentContainer.y
    readonly property alias tabHamburgerIconAndPopup: tabHamburgerIconAndPopupItem
    // The configuration icon bar of the row; null where the view has none.
    property Item tabAppConfigIconsBar: null
    property bool completed: false

    color: ZyloColors.greetingScreenColor

    function determineMenuButtonState() {
        if (!mainMenuVisible && tabCount !== 1) {
            if (tabAppConfigIconsBar)
                tabAppConfigIconsBar.state = "REVEALED"
            tabHamburgerIconAndPopupItem.state = "REVEALED"
            tabBarContainer.height = 36
        } else {
            if (tabAppConfigIconsBar)
                tabAppConfigIconsBar.state = "COLLAPSED_UP"
            tabHamburgerIconAndPopupItem.state = "COLLAPSED_UP"
        }
    }

    onTabCountChanged: {
        determineMenuButtonState()
        tabBarContainer.height = backend.appSettingsModel.autoHideSingleTab && tabCount === 1 ? 0 : 36
    }
    onMainMenuVisibleChanged: determineMenuButtonState()

    Keys.onPressed: event => {
        event.accepted = tabArea.backend.hotkeyMediatorModel.handleHotkey(event.modifiers, event.key,
                                                                           event.isAutoRepeat)
    }
    Keys.onReleased: event => {
        if (!event.isAutoRepeat)
            event.accepted = tabArea.backend.hotkeyMediatorModel.handleHotkeyReleased(event.modifiers, event.key)
    }

    // The logo, white on the area's colour, 8 by 5: the lens of the
    // application's icon with its reticle, and three scan lines that fall off
    // like a thermal trace; its middle is left empty. Drawn, not a picture:
    // it costs no texture.
    Item {
        id: tabAreaLogo
        objectName: "tabAreaLogo"
        anchors.centerIn: parent
        width: 800
        height: 500
        z: 1

        component Disc: Rectangle {
            property real centreX: 200
            property real centreY: 250
            property real discRadius: 0
            x: centreX - discRadius
            y: centreY - discRadius
            width: 2 * discRadius
            height: 2 * discRadius
            radius: discRadius
            color: "transparent"
            border.color: "white"
            antialiasing: true
        }

        Disc { discRadius: 115 + 8.5; border.width: 17 }
        Disc { discRadius: 60 + 4.5; border.width: 9 }
        Disc { discRadius: 23; color: "white"; border.width: 0 }

        // The reticle's ticks, [x, y, width, height].
        Repeater {
            model: [[195.5, 75, 9, 40], [195.5, 385, 9, 40], [25, 245.5, 40, 9], [335, 245.5, 40, 9]]
            delegate: Rectangle {
                required property var modelData
                x: modelData[0]
                y: modelData[1]
                width: modelData[2]
                height: modelData[3]
                radius: 4.5
                color: "white"
                antialiasing: true
            }
        }

        Repeater {
            model: [330, 255, 180]
            delegate: Rectangle {
                required property int modelData
                required property int index
                x: 440
                y: 190 + 60 * index - height / 2
                width: modelData
                height: 28
                radius: 14
                color: "white"
                opacity: 1 - 0.22 * index
                antialiasing: true
            }
        }
    }

    Rectangle {
        id: tabBarContainer
        objectName: "tabBarContainer"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 0
        z: 2
        color: ZyloColors.greetingScreenColor
        border.width: 0
        visible: height !== 0

        Behavior on height {
            enabled: tabArea.completed && tabArea.backend.appSettingsModel.autoHideSingleTab
            NumberAnimation { duration: 300 }
        }

        RowLayout {
            id: tabBarButtonsRowLayout
            objectName: "tabBarButtonsRowLayout"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 36
            spacing: 0

            HamburgerIconAndPopup {
                id: tabHamburgerIconAndPopupItem
                objectName: "tabHamburgerIconAndPopup"
                z: 1
                buttonHeight: 36
                iconBackground: ZyloColors.greetingScreenColor
                backend: tabArea.backend
                windowModel: tabArea.windowModel
                Component.onCompleted: tabArea.determineMenuButtonState()
            }

            AppTabBar {
                id: appTabBar
                objectName: "appTabBar"
                implicitWidth: tabBarButtonsRowLayout.width
                implicitHeight: tabBarButtonsRowLayout.height
                // The row decides when it shows; the tab bar stays as tall.
                height: tabBarButtonsRowLayout.height
                backend: tabArea.backend
                windowModel: tabArea.windowModel
            }

            Text {
                id: betaText
                objectName: "betaText"
                Layout.fillHeight: true
                z: 1
                visible: tabArea.backend.isPrerelease
                text: tabArea.backend.prerelease
                textFormat: Text.PlainText
                font.pixelSize: 34
                font.bold: true
                font.italic: true
                color: "#C0C0C0"
                opacity: 0.5
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideNone
                wrapMode: Text.NoWrap
                clip: true
            }
        }
    }

    AppTabContent {
        id: tabContentContainer
        objectName: "tabContent"
        anchors.top: tabBarContainer.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 2
        visible: tabArea.windowModel.tabs.size > 0
        backend: tabArea.backend
        windowModel: tabArea.windowModel
    }

    // The configuration icon bar closes the row; a build without it leaves
    // the row without it.
    function createIconBar() {
        const component = Qt.createComponent("../controls/AppConfigIconsBar.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready)
            return
        tabAppConfigIconsBar = component.createObject(tabBarButtonsRowLayout, {
            objectName: "tabAppConfigIconsBar",
            buttonHeight: 36,
            backend: tabArea.backend,
            windowModel: tabArea.windowModel,
            changeLayoutVisible: Qt.binding(() => tabArea.tabCount > 0)
        })
        if (tabAppConfigIconsBar)
            determineMenuButtonState()
    }

    Component.onCompleted: {
        createIconBar()
        // A window that holds its tabs already shows its row as they say,
        // at once.
        if (tabCount !== 0) {
            determineMenuButtonState()
            tabBarContainer.height = backend.appSettingsModel.autoHideSingleTab && tabCount === 1 ? 0 : 36
        }
        completed = true
    }
}
