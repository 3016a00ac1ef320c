import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The window's configuration icons: add a tab, open a new window, the
// window's bars, the user's manual and the settings popup with its three
// dialogs, made on first use (the layout chooser comes with its dialog). While a module is moved or a new one
// waits to be placed, a new tab or window takes it. Spread out, shrunk to
// one "Menu Options" button whose popup holds the buttons, or collapsed.
Item {
    id: appConfigIconsBar

    required property Backend backend
    required property WindowModel windowModel

    property int buttonWidth: 40
    property int buttonHeight: 46
    property int iconPixelSize: 26
    property color iconColor: ZyloColors.cameraBarForegroundColor
    property color iconHoveredColor: Qt.lighter(iconColor, 1.5)
    property color bgHoveredColor: "#13ffffff"
    property real parentWidth: parent ? parent.width : 0
    property bool elideBarWhenNecessary: false
    property bool changeLayoutVisible: true
    property bool elide: false

    // Buttons whose dialogs are not part of the program yet stay hidden.
    readonly property bool layoutDialogAvailable: true
    readonly property bool headerFooterDialogAvailable: true
    readonly property bool settingsPopupAvailable: true

    readonly property bool placementInProgress: backend !== null
                                                && (backend.moduleIsMoving || backend.newModuleFramingInProgress)
    readonly property bool locked: backend !== null
                                   && (backend.moduleIsMoving || backend.newModuleFramingInProgress
                                       || backend.workspace.switchInProgress)
    readonly property int shownButtonCount: (changeLayoutVisible && layoutDialogAvailable ? 1 : 0) + 1 + 1
                                            + (headerFooterDialogAvailable ? 1 : 0) + 1
                                            + (settingsPopupAvailable ? 1 : 0)
    readonly property int fullWidth: buttonWidth * shownButtonCount
    property real barWidth: elide ? buttonWidth : fullWidth
    property real barHeight: buttonHeight

    // A row layout sizes the bar by these; elsewhere they are its size.
    implicitWidth: visible ? barWidth : 0
    implicitHeight: barHeight
    Layout.preferredWidth: implicitWidth
    Layout.preferredHeight: implicitHeight
    clip: true

    signal appUpdateDialogRequested()

    // The settings popup and the dialogs it opens, one set per bar.
    property SettingsPopup settingsPopup: null
    property AppSettingsDialog appSettingsDialog: null
    property GatherInformationDialog gatherInformationDialog: null
    property AppUpdateDialog appUpdateDialog: null
    // A press outside the settings popup closes it before the click on its
    // button arrives: such a click only closes.
    property double settingsPopupHiddenAt: 0

    // The layout dialog, made on first use.
    property ChangeLayoutDialog changeLayoutDialog: null

    function toggleChangeLayoutDialog() {
        if (!changeLayoutDialog)
            changeLayoutDialog = changeLayoutDialogComponent.createObject(appConfigIconsBar, { windowModel: windowModel })
        if (changeLayoutDialog)
            changeLayoutDialog.visible = !changeLayoutDialog.visible
    }

    Component {
        id: changeLayoutDialogComponent
        ChangeLayoutDialog {}
    }

    function ensureSettingsPopup() {
        if (settingsPopup)
            return settingsPopup
        appSettingsDialog = appSettingsDialogComponent.createObject(appConfigIconsBar, { backend: backend,
                                                                                    windowModel: windowModel })
        gatherInformationDialog = gatherInformationDialogComponent.createObject(appConfigIconsBar, { backend: backend })
        ensureAppUpdateDialog()
        settingsPopup = settingsPopupComponent.createObject(appConfigIconsBar, {
            backend: backend,
            windowModel: windowModel,
            appSettingsDialog: appSettingsDialog,
            gatherInfoDialog: gatherInformationDialog,
            appUpdateDialog: appUpdateDialog
        })
        return settingsPopup
    }

    function ensureAppUpdateDialog() {
        if (!appUpdateDialog)
            appUpdateDialog = appUpdateDialogComponent.createObject(appConfigIconsBar, { backend: backend })
        return appUpdateDialog
    }

    // Right edges aligned, just below the button; a click while it shows
    // closes it.
    function toggleSettingsPopup(button) {
        const popup = ensureSettingsPopup()
        if (!popup)
            return
        if (popup.visible || Date.now() - settingsPopupHiddenAt < 250) {
            popup.close()
            return
        }
        App.placePopup(popup, () => {
            const corner = button.mapToItem(appConfigIconsBar, 0, 0)
            return Qt.point(corner.x + button.width - popup.width, button.height)
        })
        popup.open()
    }

    function showAppUpdateDialog() {
        appUpdateDialogRequested()
        const dialog = ensureAppUpdateDialog()
        if (dialog)
            dialog.open()
    }

    Component {
        id: settingsPopupComponent
        SettingsPopup {
            onAboutToHide: appConfigIconsBar.settingsPopupHiddenAt = Date.now()
        }
    }
    Component {
        id: appSettingsDialogComponent
        AppSettingsDialog {}
    }
    Component {
        id: gatherInformationDialogComponent
        GatherInformationDialog {}
    }
    Component {
        id: appUpdateDialogComponent
        AppUpdateDialog {}
    }

    function checkAvailableWidth() {
        if (!windowModel)
            return
        if (!windowModel.windowHeader && windowModel.tabs.size === 1) {
            if (parentWidth > 0 && elideBarWhenNecessary && parent) {
                let others = 0
                for (let i = 0; i < parent.children.length; ++i) {
                    const child = parent.children[i]
                    if (child === appConfigIconsBar || child.objectName === "spacer" || !child.visible)
                        continue
                    others += child.width
                }
                elide = others + fullWidth > parentWidth
                state = elide ? "ELIDED" : "REVEALED"
            }
        } else if (elideBarWhenNecessary) {
            state = "COLLAPSED_RIGHT"
        }
    }

    onParentWidthChanged: if (elideBarWhenNecessary) checkAvailableWidth()
    // The window's menu bar carries these buttons while it is shown, and the
    // tab bar while there are several tabs: the bar checks again then.
    Connections {
        target: appConfigIconsBar.elideBarWhenNecessary && appConfigIconsBar.visible ? appConfigIconsBar.windowModel : null
        function onWindowHeaderChanged() {
            appConfigIconsBar.checkAvailableWidth()
        }
    }
    Connections {
        target: appConfigIconsBar.elideBarWhenNecessary && appConfigIconsBar.visible && appConfigIconsBar.windowModel
                ? appConfigIconsBar.windowModel.tabs : null
        function onSizeChanged() {
            appConfigIconsBar.checkAvailableWidth()
        }
    }
    onVisibleChanged: if (elideBarWhenNecessary && visible) checkAvailableWidth()
    Component.onCompleted: if (elideBarWhenNecessary) checkAvailableWidth()

    // A new tab of this window; a module being placed goes into its first
    // frame.
    function addTab() {
        if (!windowModel)
            return
        const tab = windowModel.addTab()
        if (!tab || !backend)
            return
        placeInto(tab)
    }

    // A new window; a module being placed goes into the first frame of its
    // tab, else it opens empty at this window's size.
    function newWindow() {
        if (!backend)
            return
        const moving = backend.moduleIsMoving ? backend.moduleToBeMovedByUser : null
        const waiting = backend.newModuleFramingInProgress ? backend.newModuleWaitingToBeFramedByUser : null
        const window = backend.newWindow(false, false)
        if (windowModel) {
            window.windowWidth = windowModel.windowWidth
            window.windowHeight = windowModel.windowHeight
        }
        if (moving || waiting) {
            const module = moving ? moving : waiting
            const imageView = module.kind === ModuleKind.IMAGERY_VIEW
            window.windowHeader = imageView
            window.windowFooter = false
            const tab = window.addTab()
            window.createView()
            placeInto(tab)
        } else {
            window.addTab()
            window.createView()
        }
        if (window.windowView)
            window.windowView.show()
    }

    function placeInto(tab) {
        if (backend.moduleIsMoving) {
            backend.completeModuleMoveOnAllTabs(tab.frames.at(0))
            backend.completeNewModuleInsertOnAllTabs()
        } else if (backend.newModuleFramingInProgress) {
            backend.insertNewModuleOnTab(tab, 0)
            backend.completeNewModuleInsertOnAllTabs()
        }
    }

    component BarButton: Button {
        id: barButton
        property string glyph
        property string family: ZyloFonts.zyloCustom.name
        property string tip
        property bool selected: false
        width: appConfigIconsBar.buttonWidth
        height: appConfigIconsBar.buttonHeight
        implicitWidth: width
        implicitHeight: height
        padding: 0
        background: Rectangle {
            color: barButton.hovered ? appConfigIconsBar.bgHoveredColor : "transparent"
        }
        contentItem: Text {
            text: barButton.glyph
            textFormat: Text.PlainText
            font.family: barButton.family
            font.pixelSize: appConfigIconsBar.iconPixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: barButton.selected ? ZyloColors.zyloAccentBlue
                                      : barButton.hovered ? appConfigIconsBar.iconHoveredColor : appConfigIconsBar.iconColor
        }
        ToolTip.visible: hovered && !selected
        ToolTip.delay: 500
        ToolTip.text: tip
    }

    component ButtonSet: Row {
        property bool inPopup: false
        signal used()
        spacing: 0
        BarButton {
            objectName: "changeLayoutButton"
            visible: appConfigIconsBar.changeLayoutVisible && appConfigIconsBar.layoutDialogAvailable
            glyph: "\uffa0"
            tip: qsTr("Change Layout")
            enabled: !appConfigIconsBar.locked
            selected: appConfigIconsBar.changeLayoutDialog !== null && appConfigIconsBar.changeLayoutDialog.visible
            // In the overflow popup the popup stays open.
            onClicked: appConfigIconsBar.toggleChangeLayoutDialog()
        }
        BarButton {
            objectName: "addTabButton"
            glyph: "\uff4b"
            tip: appConfigIconsBar.backend && appConfigIconsBar.backend.moduleIsMoving
                 ? qsTr("Place Module in a New Tab") : qsTr("Add Tab")
            enabled: !(appConfigIconsBar.backend && appConfigIconsBar.backend.workspace.switchInProgress)
            onClicked: {
                parent.used()
                appConfigIconsBar.addTab()
            }
        }
        BarButton {
            objectName: "newWindowButton"
            glyph: "\uff96"
            tip: appConfigIconsBar.backend && appConfigIconsBar.backend.moduleIsMoving
                 ? qsTr("Place Module in a New Window") : qsTr("New Window")
            enabled: !(appConfigIconsBar.backend && appConfigIconsBar.backend.workspace.switchInProgress)
            onClicked: {
                parent.used()
                appConfigIconsBar.newWindow()
            }
        }
        HeaderAndFooterConfigButton {
            objectName: "headerAndFooterConfigButton"
            visible: appConfigIconsBar.headerFooterDialogAvailable
            width: appConfigIconsBar.buttonWidth
            height: appConfigIconsBar.buttonHeight
            windowModel: appConfigIconsBar.windowModel
            highlightHeader: appConfigIconsBar.windowModel ? appConfigIconsBar.windowModel.windowHeader : undefined
            highlightFooter: appConfigIconsBar.windowModel ? appConfigIconsBar.windowModel.windowFooter : undefined
            iconColor: appConfigIconsBar.iconColor
            bgHoveredColor: appConfigIconsBar.bgHoveredColor
        }
        BarButton {
            objectName: "manualButton"
            glyph: "\uf128"
            family: ZyloFonts.fontAwesome.name
            tip: qsTr("User's Manual")
            enabled: !appConfigIconsBar.locked
            onClicked: {
                parent.used()
                if (appConfigIconsBar.backend)
                    appConfigIconsBar.backend.openUsersManual()
            }
        }
        BarButton {
            id: settingsButton
            objectName: "settingsButton"
            visible: appConfigIconsBar.settingsPopupAvailable
            glyph: "\uf013"
            family: ZyloFonts.fontAwesome.name
            tip: qsTr("Settings")
            selected: appConfigIconsBar.settingsPopup !== null && appConfigIconsBar.settingsPopup.visible
            onClicked: {
                if (parent.inPopup) {
                    // The overflow's button places the popup under the
                    // overflow button and closes the overflow.
                    parent.used()
                    appConfigIconsBar.toggleSettingsPopup(menuOptionsButton)
                } else {
                    appConfigIconsBar.toggleSettingsPopup(settingsButton)
                }
            }
        }
    }

    // The buttons are made once the bar is seen unshrunk, and kept while
    // its tab is hidden: a tab switch hides one tab's bar and shows
    // another's, and making the buttons again was a third of the switch.
    Loader {
        id: buttonRow
        objectName: "configButtonRow"
        property bool seen: false
        height: appConfigIconsBar.barHeight
        active: !appConfigIconsBar.elide && (appConfigIconsBar.visible || seen)
        visible: active
        onLoaded: seen = true
        sourceComponent: ButtonSet {}
    }

    BarButton {
        id: menuOptionsButton
        objectName: "menuOptionsButton"
        visible: appConfigIconsBar.elide
        glyph: "\uffa2"
        tip: qsTr("Menu Options")
        onClicked: overflowPopup.visible = !overflowPopup.visible
    }

    Popup {
        id: overflowPopup
        y: appConfigIconsBar.buttonHeight
        x: appConfigIconsBar.buttonWidth - width
        padding: 0
        background: Rectangle {
            color: ZyloColors.cameraBarBackgroundColor
        }
        // Kept once made: the header-and-footer popup of its button lives
        // on after the overflow closes.
        property bool made: false
        onAboutToShow: made = true
        contentItem: Loader {
            active: overflowPopup.visible || overflowPopup.made
            sourceComponent: ButtonSet {
                inPopup: true
                onUsed: overflowPopup.close()
            }
        }
    }

    states: [
        State {
            name: "REVEALED"
            PropertyChanges { target: appConfigIconsBar; elide: false; barWidth: appConfigIconsBar.fullWidth
                              barHeight: appConfigIconsBar.buttonHeight }
        },
        State {
            name: "COLLAPSED_UP"
            PropertyChanges { target: appConfigIconsBar; barWidth: 0; barHeight: 0 }
        },
        State {
            name: "COLLAPSED_RIGHT"
            PropertyChanges { target: appConfigIconsBar; barWidth: 0 }
        },
        State {
            name: "ELIDED"
            PropertyChanges { target: appConfigIconsBar; elide: true; barWidth: appConfigIconsBar.buttonWidth }
        }
    ]
    transitions: [
        Transition {
            from: ""
            to: "*"
        },
        Transition {
            to: "COLLAPSED_RIGHT"
            NumberAnimation { properties: "barWidth"; duration: 300 }
        },
        Transition {
            NumberAnimation { properties: "barWidth,barHeight"; duration: 150 }
        }
    ]
}
