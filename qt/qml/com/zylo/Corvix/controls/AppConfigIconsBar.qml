import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The window's configuration icons: the tab's layout, add a tab, open a new
// window, the window's bars, the user's manual and the settings popup with
// its three dialogs. While a module is moved or a new one waits to be
// placed, a new tab or window takes it, and the other buttons rest. The bar
// is spread out, folded into one "Menu Options" button whose popup holds all
// six buttons, or collapsed; the dialogs and popups are made on first use.
Rectangle {
    id: bar

    required property Backend backend
    required property WindowModel windowModel
    // The window view that shows the manual's message, null while the
    // window has none: looked up when asked, not held in a property (a
    // script property holding the window view trips this Qt's collector).
    function appWindow() {
        const view = windowModel ? windowModel.windowView : null
        return view && typeof view.showMessageBoxWithText === "function" ? view : null
    }

    property int buttonWidth: 40
    property int buttonHeight: 46
    property int iconPixelSize: 26
    property color iconColor: ZyloColors.cameraBarForegroundColor
    property color iconHoveredColor: Qt.lighter(iconColor, 1.5)
    property color backgroundColor: "transparent"
    property color bgHoveredColor: "#13ffffff"
    property bool addTabVisible: true
    property bool changeLayoutVisible: true
    property bool newWindowVisible: true
    property bool headAndFootConfigVisible: true
    property bool helpVisible: true
    property bool settingsVisible: true
    property bool headerHighlight: false
    property bool footerHighlight: false
    property bool popupOffsetY: true
    property bool elideBarWhenNecessary: false
    property var parentWidth: parent ? parent.width : 0
    // The row whose other children share parentWidth with the bar; a host
    // that holds the bar in a loader names the row itself.
    property Item widthSharingRow: parent
    property bool elide: false

    // No module moved or waiting for a frame, no workspace opened or saved.
    readonly property bool idle: backend !== null && !backend.moduleIsMoving && !backend.newModuleFramingInProgress
                                 && !backend.workspace.switchInProgress

    color: "transparent"
    border.width: 0
    Layout.margins: 0
    implicitHeight: buttonHeight
    height: buttonHeight
    implicitWidth: calcWidth()
    width: calcWidth()

    readonly property alias elidedBarPopup: elidedBarPopupItem

    function maxWidth() {
        return buttonWidth * ((addTabVisible ? 1 : 0) + (changeLayoutVisible ? 1 : 0) + (newWindowVisible ? 1 : 0)
                              + (headAndFootConfigVisible ? 1 : 0) + (helpVisible ? 1 : 0) + (settingsVisible ? 1 : 0))
    }

    function calcWidth() {
        if (!visible)
            return 0
        return elide ? buttonWidth : maxWidth()
    }

    function checkAvailableWidth() {
        if (!windowModel)
            return
        if (!windowModel.windowHeader && windowModel.tabs.size === 1) {
            // A width that is not a number fails this test too.
            if (parentWidth > 0 && elideBarWhenNecessary) {
                let others = 0
                const row = widthSharingRow
                for (let i = 0; row && i < row.children.length; ++i) {
                    const child = row.children[i]
                    // Hidden neighbours keep their place in the sum.
                    if (child === bar || child === bar.parent || child.objectName === "spacer")
                        continue
                    others += child.width
                }
                elide = others + maxWidth() > parentWidth
                state = elide ? "ELIDED" : "REVEALED"
            }
        } else if (elideBarWhenNecessary) {
            state = "COLLAPSED_RIGHT"
        }
    }

    onParentWidthChanged: if (elideBarWhenNecessary) checkAvailableWidth()
    onVisibleChanged: if (elideBarWhenNecessary && visible) checkAvailableWidth()
    Component.onCompleted: {
        if (rowWanted)
            acibRowLayout.active = true
        if (elideBarWhenNecessary)
            checkAvailableWidth()
    }
    // The row is made once the bar is seen unfolded, and kept.
    readonly property bool rowWanted: visible && !elide
    onRowWantedChanged: if (rowWanted) acibRowLayout.active = true

    // ---- Tab and window actions -------------------------------------------
    // A new tab of this window; a module being moved, else one waiting for
    // its frame, goes into its first frame.
    function addTab() {
        if (!backend || !windowModel)
            return
        if (backend.moduleIsMoving || backend.newModuleFramingInProgress) {
            if (backend.moduleIsMoving) {
                const tabModel = windowModel.addTab()
                backend.completeModuleMoveOnAllTabs(tabModel.frames.at(0))
            } else if (backend.newModuleFramingInProgress) {
                const tabModel = windowModel.addTab()
                backend.insertNewModuleOnTab(tabModel, 0)
                backend.completeNewModuleInsertOnAllTabs()
            }
        } else {
            const tab = windowModel.addTab()
            windowModel.selectedTabIndex = windowModel.tabs.indexOf(tab)
        }
    }

    // A new window at this window's size. A module being moved or placed
    // goes into the first frame of its one tab, after its view is built with
    // no thumbnail bar (and the top toolbar only for an image view); without
    // one it opens with both bars and no tab.
    function newWindow() {
        if (!backend || !windowModel)
            return
        const newWindow = backend.newWindow(false, false)
        newWindow.windowWidth = windowModel.windowWidth
        newWindow.windowHeight = windowModel.windowHeight
        if (backend.moduleIsMoving || backend.newModuleFramingInProgress) {
            newWindow.windowHeader = false
            newWindow.windowFooter = false
            if (backend.moduleIsMoving) {
                const tabModel = newWindow.addTab()
                if (backend.moduleToBeMovedByUser.kind === ModuleKind.IMAGERY_VIEW)
                    newWindow.windowHeader = true
                // A window that could not be built is taken away again: the
                // module stays where it was, still being moved.
                if (!newWindow.createView())
                    return
                backend.completeModuleMoveOnAllTabs(tabModel.frames.at(0))
            } else if (backend.newModuleFramingInProgress) {
                const tabModel = newWindow.addTab()
                if (backend.newModuleWaitingToBeFramedByUser.kind === ModuleKind.IMAGERY_VIEW)
                    newWindow.windowHeader = true
                if (!newWindow.createView())
                    return
                backend.insertNewModuleOnTab(tabModel, 0)
                backend.completeNewModuleInsertOnAllTabs()
            }
        } else {
            newWindow.createView()
        }
        if (newWindow.windowView)
            newWindow.windowView.visible = true
    }

    function openUsersManual() {
        if (!backend)
            return
        const text = backend.openUsersManual()
        const window = appWindow()
        if (window)
            window.showMessageBoxWithText(text)
    }

    // ---- Owned dialogs and popups, made on first use ----------------------
    property SettingsPopup settingsPopup: null
    property AppSettingsDialog appSettingsDialog: null
    property GatherInformationDialog gatherInformationDialog: null
    property AppUpdateDialog appUpdateDialog: null
    property ChangeLayoutDialog changeLayoutDialog: null
    // A press outside the settings popup closes it before the click on its
    // button arrives: such a click only closes.
    property double settingsPopupHiddenAt: 0

    function toggleChangeLayoutDialog() {
        if (!changeLayoutDialog)
            changeLayoutDialog = changeLayoutDialogComponent.createObject(bar, { windowModel: windowModel })
        if (changeLayoutDialog)
            changeLayoutDialog.visible = !changeLayoutDialog.visible
    }

    // The click that first shows the popup makes only the popup: its three
    // dialogs follow in the idle turns after it, one a turn (the settings
    // dialog alone held that click up for about 20 ms), and an entry clicked
    // before its dialog is made makes it then.
    readonly property var settingsDialogNames: ["appSettingsDialog", "gatherInformationDialog", "appUpdateDialog"]

    function ensureSettingsPopup() {
        if (settingsPopup)
            return settingsPopup
        settingsPopup = settingsPopupComponent.createObject(bar, {
            backend: backend,
            windowModel: windowModel,
            dialogOf: name => bar.ensureDialog(name)
        })
        for (const name of settingsDialogNames)
            App.doWhenIdle(bar, () => bar.ensureDialog(name))
        return settingsPopup
    }

    // The dialog of that name, made if it is not yet.
    function ensureDialog(name) {
        if (bar[name])
            return bar[name]
        if (name === "appSettingsDialog")
            appSettingsDialog = appSettingsDialogComponent.createObject(bar, { backend: backend, windowModel: windowModel })
        else if (name === "gatherInformationDialog")
            gatherInformationDialog = gatherInformationDialogComponent.createObject(bar, { backend: backend })
        else if (name === "appUpdateDialog")
            appUpdateDialog = appUpdateDialogComponent.createObject(bar, { backend: backend })
        return bar[name] || null
    }

    function ensureAppUpdateDialog() {
        return ensureDialog("appUpdateDialog")
    }

    // Right edges aligned, just below the button (the row's and the bar's
    // origins are one); a click while it shows closes it. From the folded
    // bar's popup it hangs under the fold button, and the fold popup closes.
    function toggleSettingsPopup(button, fromFold) {
        const popup = ensureSettingsPopup()
        if (!popup)
            return
        if (popup.visible || Date.now() - settingsPopupHiddenAt < 250) {
            popup.close()
            return
        }
        App.placePopup(popup, () => Qt.point(button.x + button.width - popup.width, button.height))
        popup.open()
        if (fromFold)
            elidedBarPopupItem.close()
    }

    function showAppUpdateDialog() {
        const dialog = ensureAppUpdateDialog()
        if (dialog)
            dialog.open()
    }

    Component {
        id: changeLayoutDialogComponent
        ChangeLayoutDialog {}
    }
    Component {
        id: settingsPopupComponent
        SettingsPopup {
            onAboutToHide: bar.settingsPopupHiddenAt = Date.now()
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

    // ---- Buttons -----------------------------------------------------------
    component IconButton: Button {
        id: iconButton
        property string glyph
        property string family: ZyloFonts.zyloCustom.name
        property string tip
        property bool selected: false
        property color glyphColor: selected ? ZyloColors.zyloAccentBlue : hovered ? bar.iconHoveredColor : bar.iconColor
        property int glyphTopPadding: 0
        property bool tipShown: true
        Layout.fillHeight: true
        Layout.margins: 0
        implicitWidth: bar.buttonWidth
        padding: 0
        hoverEnabled: true
        background: ModeButtonBackgroundRectangle {
            color: iconButton.hovered ? bar.bgHoveredColor : bar.backgroundColor
            selected: iconButton.selected
        }
        contentItem: Text {
            text: iconButton.glyph
            textFormat: Text.PlainText
            topPadding: iconButton.glyphTopPadding
            font.family: iconButton.family
            font.pixelSize: bar.iconPixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: iconButton.glyphColor
        }
        ToolTip.visible: hovered && tipShown
        ToolTip.delay: 500
        ToolTip.text: tip
    }

    // The row's six buttons, or their twins in the fold popup: the twins are
    // always shown, light up plainly, keep their plain tooltips and close the
    // popup after adding a tab or a window.
    component ButtonSet: RowLayout {
        id: buttonSet
        property bool inPopup: false
        spacing: 0
        IconButton {
            objectName: "changeLayoutButton"
            visible: buttonSet.inPopup || bar.changeLayoutVisible
            enabled: bar.idle
            glyph: "\uffa0"
            glyphTopPadding: 1
            tip: qsTr("Change Layout", "changes the layout of the frames inside the tab")
            selected: bar.changeLayoutDialog !== null && bar.changeLayoutDialog.visible
            onClicked: bar.toggleChangeLayoutDialog()
        }
        IconButton {
            objectName: "addTabButton"
            readonly property string regularTooltipText: qsTr("Add Tab", "adding a new tab, as in a web browser")
            readonly property string moduleMoveTooltipText: qsTr("Place Module in a New Tab",
                "when moving or adding a new module, place it in a new tab, like opening a page in a new tab of a web browser")
            visible: buttonSet.inPopup || bar.addTabVisible
            glyph: "\uff4b"
            glyphColor: hovered ? (buttonSet.inPopup ? bar.iconHoveredColor : ZyloColors.zyloAccentGreen) : bar.iconColor
            tip: !buttonSet.inPopup && bar.backend && bar.backend.moduleIsMoving ? moduleMoveTooltipText : regularTooltipText
            onClicked: {
                bar.addTab()
                if (buttonSet.inPopup)
                    elidedBarPopupItem.close()
            }
        }
        IconButton {
            objectName: "newWindowButton"
            readonly property string regularTooltipText: qsTr("New Window", "button text, opens a new application window")
            readonly property string moduleMoveTooltipText: qsTr("Place Module in a New Window",
                "when moving or adding a new module, place it in a new window, like opening a page in a new window of a web browser")
            visible: buttonSet.inPopup || bar.newWindowVisible
            glyph: "\uff96"
            glyphColor: hovered ? (buttonSet.inPopup ? bar.iconHoveredColor : ZyloColors.zyloAccentGreen) : bar.iconColor
            tip: !buttonSet.inPopup && bar.backend && bar.backend.moduleIsMoving ? moduleMoveTooltipText : regularTooltipText
            onClicked: {
                bar.newWindow()
                if (buttonSet.inPopup)
                    elidedBarPopupItem.close()
            }
        }
        HeaderAndFooterConfigButton {
            objectName: "headerAndFooterConfigButton"
            Layout.fillHeight: true
            Layout.margins: 0
            implicitWidth: bar.buttonWidth
            visible: buttonSet.inPopup || bar.headAndFootConfigVisible
            enabled: bar.idle
            windowModel: bar.windowModel
            fontIconSize: bar.iconPixelSize
            backgroundColor: bar.backgroundColor
            backgroundHoveredColor: bar.bgHoveredColor
            highlightIconHeader: bar.windowModel ? bar.windowModel.windowHeader : false
            highlightIconFooter: bar.windowModel ? bar.windowModel.windowFooter : false
        }
        IconButton {
            objectName: "manualButton"
            visible: buttonSet.inPopup || bar.helpVisible
            enabled: bar.idle
            glyph: "\uf128"
            family: ZyloFonts.fontAwesome.name
            tip: qsTr("User's Manual", "opens the user's manual")
            onClicked: bar.openUsersManual()
        }
        IconButton {
            id: settingsButton
            objectName: "settingsButton"
            visible: buttonSet.inPopup || bar.settingsVisible
            enabled: bar.idle
            glyph: "\uf013"
            family: ZyloFonts.fontAwesome.name
            tip: qsTr("Settings", "application settings")
            selected: bar.settingsPopup !== null && bar.settingsPopup.visible
            tipShown: !selected
            onClicked: {
                if (buttonSet.inPopup)
                    bar.toggleSettingsPopup(elidedIconBarBtn, true)
                else
                    bar.toggleSettingsPopup(settingsButton, false)
            }
        }
    }

    Item {
        id: acibItem
        objectName: "acibItem"
        anchors.top: parent.top
        anchors.left: parent.left
        width: bar.calcWidth()
        height: bar.buttonHeight
        visible: height !== 0

        IconButton {
            id: elidedIconBarBtn
            objectName: "menuOptionsButton"
            anchors.top: parent.top
            anchors.left: parent.left
            width: bar.buttonWidth
            height: bar.buttonHeight
            visible: bar.elide
            glyph: "\uffa2"
            tip: qsTr("Menu Options",
                      "the button opens a popup holding all the menu buttons that do not fit in the available room")
            selected: elidedBarPopupItem.visible
            glyphColor: hovered ? bar.iconHoveredColor : bar.iconColor
            onClicked: {
                if (!elidedBarPopupItem.visible) {
                    App.placePopup(elidedBarPopupItem, () => Qt.point(elidedIconBarBtn.x + elidedIconBarBtn.width
                                                                      - elidedBarPopupItem.width,
                                                                      elidedIconBarBtn.height))
                    elidedBarPopupItem.visible = true
                } else {
                    elidedBarPopupItem.visible = false
                }
            }
        }

        // The buttons are made once the bar is seen unfolded, and kept while
        // its tab is hidden: a tab switch hides one tab's bar and shows
        // another's, and making the buttons again was a third of the switch.
        Loader {
            id: acibRowLayout
            objectName: "configButtonRow"
            anchors.fill: parent
            active: false
            sourceComponent: ButtonSet {}
        }
    }

    Popup {
        id: elidedBarPopupItem
        objectName: "elidedBarPopup"
        height: elidedIconBarBtn.height + 2
        margins: 0
        padding: 0
        modal: false
        // A press on the bar, the fold button among it, leaves it to the
        // button's click.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            color: "#0f6b8e"
            border.width: 1
            border.color: Qt.lighter("#0f6b8e", 1.5)
        }
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 }
        }
        // Kept once made: the bars popup of its button lives on after the
        // fold popup closes.
        property bool made: false
        onAboutToShow: made = true
        contentItem: Item {
            implicitWidth: elidedPopupRowLoader.item ? elidedPopupRowLoader.item.implicitWidth : bar.buttonWidth * 6
            Loader {
                id: elidedPopupRowLoader
                objectName: "elidedPopupRowLayout"
                anchors.fill: parent
                anchors.margins: 1
                active: elidedBarPopupItem.visible || elidedBarPopupItem.made
                sourceComponent: ButtonSet {
                    inPopup: true
                }
            }
        }
    }

    states: [
        State {
            name: "REVEALED"
            PropertyChanges { target: acibItem; height: bar.buttonHeight }
            PropertyChanges { target: bar; width: bar.maxWidth(); implicitWidth: bar.maxWidth() }
            PropertyChanges { target: elidedIconBarBtn; visible: false }
            PropertyChanges { target: acibRowLayout; visible: true }
        },
        State {
            name: "COLLAPSED_UP"
            PropertyChanges { target: acibItem; height: 0 }
            PropertyChanges { target: bar; width: 0; implicitWidth: 0 }
            PropertyChanges { target: elidedIconBarBtn; visible: false }
            PropertyChanges { target: acibRowLayout; visible: true }
        },
        State {
            name: "COLLAPSED_RIGHT"
            PropertyChanges { target: acibItem; width: 0 }
            PropertyChanges { target: bar; width: 0; implicitWidth: 0 }
            PropertyChanges { target: elidedIconBarBtn; visible: false }
            PropertyChanges { target: acibRowLayout; visible: true }
        },
        State {
            name: "ELIDED"
            PropertyChanges { target: acibItem; width: bar.buttonWidth }
            PropertyChanges { target: bar; width: bar.buttonWidth; implicitWidth: bar.buttonWidth }
            PropertyChanges { target: elidedIconBarBtn; visible: true }
            PropertyChanges { target: acibRowLayout; visible: false }
        }
    ]
    transitions: [
        Transition {
            from: "REVEALED"; to: "COLLAPSED_UP"
            SequentialAnimation {
                PropertyAnimation { target: acibItem; property: "height"; duration: 300 }
                PropertyAnimation { target: bar; property: "implicitWidth"; duration: 150 }
                PropertyAction { target: acibRowLayout; property: "visible"; value: false }
            }
        },
        Transition {
            from: "COLLAPSED_UP"; to: "REVEALED"
            SequentialAnimation {
                PropertyAnimation { target: bar; property: "implicitWidth"; duration: 150 }
                PropertyAction { target: acibRowLayout; property: "visible"; value: true }
                PropertyAnimation { target: acibItem; property: "height"; duration: 300 }
            }
        },
        Transition {
            from: "REVEALED"; to: "COLLAPSED_RIGHT"
            SequentialAnimation {
                PropertyAnimation { target: bar; property: "implicitWidth"; duration: 300 }
                PropertyAction { target: acibRowLayout; property: "visible"; value: false }
            }
        },
        Transition {
            from: "ELIDED"; to: "COLLAPSED_RIGHT"
            PropertyAnimation { target: bar; property: "implicitWidth"; duration: 300 }
        },
        Transition {
            from: "COLLAPSED_RIGHT"; to: "ELIDED"
            SequentialAnimation {
                PropertyAction { target: acibRowLayout; property: "visible"; value: false }
                PropertyAction { target: elidedIconBarBtn; property: "visible"; value: true }
                ParallelAnimation {
                    PropertyAnimation { target: bar; property: "implicitWidth"; duration: 300 }
                    PropertyAnimation { target: bar; property: "width"; duration: 300 }
                    PropertyAnimation { target: acibItem; property: "width"; duration: 300 }
                }
            }
        },
        Transition {
            from: "COLLAPSED_RIGHT"; to: "REVEALED"
            SequentialAnimation {
                PropertyAction { target: acibRowLayout; property: "visible"; value: true }
                PropertyAnimation { target: bar; property: "implicitWidth"; duration: 300 }
            }
        },
        Transition {
            from: "REVEALED"; to: "ELIDED"
            SequentialAnimation {
                ParallelAnimation {
                    PropertyAnimation { target: bar; property: "implicitWidth"; duration: 300 }
                    PropertyAnimation { target: bar; property: "width"; duration: 300 }
                    PropertyAnimation { target: acibItem; property: "width"; duration: 300 }
                }
                PropertyAction { target: acibRowLayout; property: "visible"; value: false }
                PropertyAction { target: elidedIconBarBtn; property: "visible"; value: true }
            }
        },
        Transition {
            from: "ELIDED"; to: "REVEALED"
            PropertyAnimation { target: bar; property: "implicitWidth"; duration: 300 }
        }
    ]
}
