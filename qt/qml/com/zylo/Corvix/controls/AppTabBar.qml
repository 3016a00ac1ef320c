import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import com.zylo.Corvix
import com.zylo.qorui

// The row of a window's tabs: one button per tab of the window model, in
// its order. The user selects a tab, renames the current one, moves it out
// into a window of its own, and closes any tab after the save-on-close
// question. While a module moves or a new one waits to be placed, the other
// tabs show a destination mark and stay clickable. The selection is the
// window model's: bound both ways, never assigned here.
TabBar {
    id: tabBar

    required property Backend backend
    required property WindowModel windowModel

    // The window view, for its save-on-close question; null before it exists.
    readonly property var appWindow: windowModel && windowModel.windowView
                                     && windowModel.windowView.confirmationComplexSettingsSaveDialog !== undefined
                                     ? windowModel.windowView : null
    readonly property alias editTabTitleDialog: editTabTitleDialogItem
    readonly property bool moduleMoveUnderway: backend.moduleIsMoving || backend.newModuleFramingInProgress

    height: backend.appSettingsModel.autoHideSingleTab ? 0 : 36
    implicitHeight: backend.appSettingsModel.autoHideSingleTab ? 0 : 36
    Layout.fillWidth: true
    padding: 0
    spacing: 1
    background: null
    focusPolicy: Qt.NoFocus
    enabled: !backend.workspace.switchInProgress
    currentIndex: windowModel.selectedTabIndex
    onCurrentIndexChanged: windowModel.selectedTabIndex = currentIndex

    // A glyph button of a tab: the rename, new-window and close buttons.
    component SmallButton: Button {
        property alias glyph: glyphText.text
        property alias glyphFont: glyphText.font
        property alias glyphColor: glyphText.color
        property alias glyphTopPadding: glyphText.topPadding
        property alias glyphBottomPadding: glyphText.bottomPadding
        property real backgroundRadius: 4
        // The present colour of its tab, the flash included.
        property color tabBackgroundColor: "transparent"
        property string toolTipText: ""

        Layout.alignment: Qt.AlignRight
        implicitWidth: 24
        implicitHeight: 24
        padding: 0
        focusPolicy: Qt.NoFocus
        ToolTip.visible: hovered && toolTipText !== ""
        ToolTip.delay: 500
        ToolTip.text: toolTipText

        background: Rectangle {
            radius: parent.backgroundRadius
            color: parent.hovered ? Qt.darker(parent.tabBackgroundColor, 1.15)
                                  : "transparent"
        }
        contentItem: Text {
            id: glyphText
            padding: 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            opacity: 1
        }
    }

    EditTabTitleDialog {
        id: editTabTitleDialogItem
        objectName: "editTabTitleDialog"
        parent: tabBar
        y: 50

        // Centred on the window, an eighth of its free height down; not held
        // inside the window. Placed again while its header and footer take
        // their sizes, which they do only once it shows.
        function placeOnWindow() {
            const window = tabBar.Window.window
            if (!window)
                return
            const point = tabBar.mapFromGlobal(window.x + (window.width - width) / 2,
                                               window.y + (window.height - height) / 8)
            x = point.x
            y = point.y
        }
        onWidthChanged: if (visible) placeOnWindow()
        onHeightChanged: if (visible) placeOnWindow()
        onAboutToShow: {
            placeOnWindow()
            const tab = tabBar.windowModel.selectedTab
            tabTitle = tab ? tab.title : ""
            tabDefaultTitle = tab ? tab.defaultTitle : ""
        }
        onAccepted: {
            const tab = tabBar.windowModel.selectedTab
            if (tab)
                tab.title = tabTitle
        }
    }

    Repeater {
        id: tabBarRepeater
        model: tabBar.windowModel.tabs

        delegate: TabButton {
            id: tabButton

            required property int index
            readonly property Tab tab: tabBar.windowModel.tabs.size > 0 ? tabBar.windowModel.tabs.at(index) : null
            readonly property bool current: checked
            property color hoveredItemColor: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4)

            objectName: "tabButton" + index
            width: 250
            height: 32
            topPadding: 0
            bottomPadding: 0
            leftPadding: 6
            rightPadding: 6
            hoverEnabled: true

            // The flash of a tab that asked to be noticed, once, when its
            // button takes the focus the list gives the current tab.
            onFocusChanged: {
                if (!focus || !tab || !tab.highlightTabOnNextFocus)
                    return
                tab.highlightTabOnNextFocus = false
                highlightTabBackground.start()
            }

            background: Item {
                id: tabButtonBackgroundInteriorRectangle
                objectName: "tabButtonBackground"

                property color color: tabButton.hovered && tabBar.backend.moduleIsMoving ? tabButton.hoveredItemColor
                                      : tabButton.current ? ZyloColors.tabAndFrameHeaderBackgroundColor
                                      : ZyloColors.cameraBarBackgroundColor
                readonly property color borderColor: ZyloColors.cameraBarBackgroundColor
                readonly property int borderWidth: tabButton.current ? 0 : 1
                // The corners as the view engine rounds them: never more
                // than half the shorter side.
                readonly property real topLeftRadius: Math.min(55, width / 2, height / 2)
                readonly property real topRightRadius: Math.min(3, width / 2, height / 2)

                SequentialAnimation {
                    id: highlightTabBackground
                    objectName: "tabHighlightAnimation"
                    loops: 1
                    alwaysRunToEnd: true
                    PropertyAction {
                        target: tabButtonBackgroundInteriorRectangle
                        property: "color"
                        value: ZyloColors.zyloAccentBlue
                    }
                    ColorAnimation {
                        target: tabButtonBackgroundInteriorRectangle
                        property: "color"
                        from: ZyloColors.zyloAccentBlue
                        to: ZyloColors.tabAndFrameHeaderBackgroundColor
                        duration: 500
                        easing.type: Easing.InCubic
                    }
                }

                // The path's corners and the inset that keeps the border's
                // stroke inside the button.
                readonly property real inset: borderWidth / 2
                readonly property real rightEdge: width - inset
                readonly property real bottomEdge: height - inset

                Shape {
                    anchors.fill: parent
                    ShapePath {
                        fillColor: tabButtonBackgroundInteriorRectangle.color
                        strokeColor: tabButtonBackgroundInteriorRectangle.borderWidth > 0
                                     ? tabButtonBackgroundInteriorRectangle.borderColor : "transparent"
                        strokeWidth: tabButtonBackgroundInteriorRectangle.borderWidth
                        startX: tabButtonBackgroundInteriorRectangle.inset
                        startY: tabButtonBackgroundInteriorRectangle.bottomEdge
                        PathLine {
                            x: tabButtonBackgroundInteriorRectangle.inset
                            y: tabButtonBackgroundInteriorRectangle.inset + tabButtonBackgroundInteriorRectangle.topLeftRadius
                        }
                        PathArc {
                            x: tabButtonBackgroundInteriorRectangle.inset + tabButtonBackgroundInteriorRectangle.topLeftRadius
                            y: tabButtonBackgroundInteriorRectangle.inset
                            radiusX: tabButtonBackgroundInteriorRectangle.topLeftRadius
                            radiusY: tabButtonBackgroundInteriorRectangle.topLeftRadius
                        }
                        PathLine {
                            x: tabButtonBackgroundInteriorRectangle.rightEdge - tabButtonBackgroundInteriorRectangle.topRightRadius
                            y: tabButtonBackgroundInteriorRectangle.inset
                        }
                        PathArc {
                            x: tabButtonBackgroundInteriorRectangle.rightEdge
                            y: tabButtonBackgroundInteriorRectangle.inset + tabButtonBackgroundInteriorRectangle.topRightRadius
                            radiusX: tabButtonBackgroundInteriorRectangle.topRightRadius
                            radiusY: tabButtonBackgroundInteriorRectangle.topRightRadius
                        }
                        PathLine {
                            x: tabButtonBackgroundInteriorRectangle.rightEdge
                            y: tabButtonBackgroundInteriorRectangle.bottomEdge
                        }
                        PathLine {
                            x: tabButtonBackgroundInteriorRectangle.inset
                            y: tabButtonBackgroundInteriorRectangle.bottomEdge
                        }
                    }
                }
            }

            contentItem: RowLayout {
                id: tabButtonRowLayout

                property int closeIndicatorHeight: 24
                property int closeIndicatorWidth: 24
                property int changeLayoutIndicatorHeight: 24
                property int changeLayoutIndicatorWidth: 24

                spacing: 0

                Text {
                    id: textTabButton
                    objectName: "textTabButton"
                    Layout.leftMargin: 15
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    text: tabButton.tab ? tabButton.tab.title : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    elide: Text.ElideRight
                    clip: false
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    color: tabButton.current ? ZyloColors.tabAndFrameHeaderForegroundColor
                                             : Qt.darker(ZyloColors.tabAndFrameHeaderForegroundColor, 1.8)
                }

                Item {
                    Layout.fillWidth: true
                }

                Item {
                    id: moveModuleToTabItem
                    objectName: "moveModuleToTabItem"
                    Layout.alignment: Qt.AlignRight
                    implicitWidth: tabButtonRowLayout.changeLayoutIndicatorWidth
                    implicitHeight: tabButtonRowLayout.changeLayoutIndicatorHeight
                    visible: tabBar.moduleMoveUnderway && !tabButton.current

                    Text {
                        objectName: "moveModuleToTabGlyph"
                        anchors.fill: parent
                        text: "\uf090"
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 22
                        topPadding: 0
                        bottomPadding: 0
                        leftPadding: 2
                        rightPadding: 0
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        opacity: 1
                        color: tabButton.hovered && tabBar.moduleMoveUnderway ? ZyloColors.zyloAccentBlue : "#ffffff"
                        transform: Rotation { origin.x: 0; origin.y: 0; angle: 90 }
                    }
                }

                SmallButton {
                    id: editTabTitleButton
                    tabBackgroundColor: tabButtonBackgroundInteriorRectangle.color
                    objectName: "editTabTitleButton"
                    visible: !tabBar.moduleMoveUnderway
                    enabled: tabButton.current
                    implicitWidth: tabButtonRowLayout.changeLayoutIndicatorWidth
                    implicitHeight: tabButtonRowLayout.changeLayoutIndicatorHeight
                    glyph: "\uff15"
                    glyphFont.family: ZyloFonts.zyloCustom.name
                    glyphFont.pixelSize: 22
                    glyphColor: tabButton.current && hovered ? "#ffffff"
                                : tabButton.current ? ZyloColors.tabAndFrameHeaderForegroundColor
                                : "#999999"
                    toolTipText: qsTr("Edit Tab Title")
                    onClicked: editTabTitleDialogItem.open()
                }

                SmallButton {
                    id: windowTabButton
                    tabBackgroundColor: tabButtonBackgroundInteriorRectangle.color
                    objectName: "windowTabButton"
                    visible: !tabBar.moduleMoveUnderway
                    enabled: tabButton.current
                    implicitWidth: tabButtonRowLayout.changeLayoutIndicatorWidth
                    implicitHeight: tabButtonRowLayout.changeLayoutIndicatorHeight
                    glyph: "\uff1e"
                    glyphFont.family: ZyloFonts.zyloCustom.name
                    glyphFont.pixelSize: 22
                    glyphTopPadding: 1
                    glyphColor: tabButton.current && hovered ? ZyloColors.zyloAccentGreen
                                : tabButton.current ? ZyloColors.tabAndFrameHeaderForegroundColor
                                : "#999999"
                    toolTipText: qsTr("Open tab in a new window")
                    onClicked: tabBar.openTabInNewWindow(tabButton.index)
                }

                SmallButton {
                    id: closeTabButton
                    tabBackgroundColor: tabButtonBackgroundInteriorRectangle.color
                    objectName: "closeTabButton"
                    visible: !tabBar.moduleMoveUnderway
                    implicitWidth: tabButtonRowLayout.closeIndicatorWidth
                    implicitHeight: tabButtonRowLayout.closeIndicatorHeight
                    backgroundRadius: 6
                    glyph: "\uf00d"
                    glyphFont.family: ZyloFonts.fontAwesome.name
                    glyphFont.pixelSize: 24
                    glyphBottomPadding: 2
                    glyphColor: hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                                        : ZyloColors.tabAndFrameHeaderForegroundColor
                    toolTipText: qsTr("Close Tab")

                    function closeTab() {
                        tabBar.windowModel.removeTab(tabButton.index)
                    }

                    onClicked: {
                        const dialog = tabBar.appWindow ? tabBar.appWindow.confirmationComplexSettingsSaveDialog : null
                        tabBar.backend.complexSettingsSaveModel.populateListsWithSingleTab(
                                    tabBar.windowModel.tabs.at(tabButton.index))
                        if (!dialog) {
                            closeTab()
                            return
                        }
                        const button = closeTabButton
                        dialog.andThen = () => button.closeTab()
                        dialog.showIfNeeded()
                    }
                }
            }
        }
    }

    // The tab, with its frames and modules, becomes the only tab of a new
    // window of this window's size and header and footer settings.
    function openTabInNewWindow(index) {
        const newWindowModel = backend.newWindow()
        newWindowModel.windowWidth = windowModel.windowWidth
        newWindowModel.windowHeight = windowModel.windowHeight
        newWindowModel.windowHeader = windowModel.windowHeader
        newWindowModel.windowFooter = windowModel.windowFooter
        windowModel.moveTab(index, newWindowModel)
        const window = newWindowModel.createView()
        if (window)
            window.show()
    }
}
