import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQuick.Window
import com.zylo.qorui
import com.zylo.Corvix
import "CloseFlows.js" as CloseFlows

// The view of one frame of a tab: a 30-pixel header (the window's main-menu
// button in the top-left frame, the module selector with its count, the
// close, rename and move buttons, the hotkey indicator, and in the top-right
// frame the close-tab button and the configuration icons) over a body that
// shows the selected module's view, the merge and collapse offers of an
// empty frame, a busy cover while a view is made, and, while a module is
// moved or a new one waits, the overlay with the placement choices. The
// active frame's header is coloured; frames flash when the application
// points at them and dim while another frame's popup is open.
Item {
    id: dynamicFrameItem
    objectName: "dynamicFrame"

    required property Frame frame
    required property Backend backend
    required property WindowModel windowModel
    required property Tab tabModel
    required property EditModuleNameDialog editModuleNameDialog
    required property TabLayoutTransitionCurtain layoutTransitionItem

    // The window view when it is an application window (it hosts the
    // questions and the save dialog), else null.
    readonly property var appWindow: isAppWindow(windowModel ? windowModel.windowView : null)
                                     ? windowModel.windowView : null
    property bool canSplitVertically: false
    property bool canSplitHorizontally: false
    property bool topLeft: false
    property bool topRight: false
    property color displayTextForegroundColor: "#ffffff"
    readonly property color frameHeaderButtonBackgroundHoveredColor: Qt.darker(dynamicFrameHeaderBackgroundRectangle.color, 1.15)
    property int overlayPrimaryTextPixelSize: 20
    property int overlayFontAwesomeTextPixelSize: 27
    property int underlayPrimaryTextPixelSize: 18
    property int underlaySecondaryTextPixelSize: 16
    readonly property bool mainMenuVisible: windowModel ? windowModel.windowHeader : true
    readonly property int tabCount: windowModel ? windowModel.tabs.size : 0
    readonly property var selectedModule: frame ? frame.selectedModule : null
    // The module whose view is being made for this frame view, if any.
    property var loadingModule: null
    property bool completed: false

    enabled: frame ? !frame.dimmed : true
    clip: true

    function isAppWindow(view) {
        return view !== null && view !== undefined && view.confirmationComplexSettingsSaveDialog !== undefined
               && typeof view.showConfirmationDialog === "function"
    }

    // ---- Main-menu button and configuration icons ------------------------
    function determineMenuButtonState() {
        const menu = frameHamburgerLoader.item
        const icons = frameAppConfigIconsBarLoader.item
        if (mainMenuVisible === false && tabCount === 1) {
            if (topLeft) {
                if (menu)
                    menu.state = "REVEALED"
            } else if (icons) {
                icons.checkAvailableWidth()
            }
        } else {
            if (topLeft) {
                if (menu)
                    menu.state = "COLLAPSED_LEFT"
            } else if (icons) {
                icons.state = "COLLAPSED_RIGHT"
            }
        }
    }

    onTabCountChanged: if (completed && (topLeft || topRight)) determineMenuButtonState()
    onMainMenuVisibleChanged: if (completed && (topLeft || topRight)) determineMenuButtonState()

    // ---- Showing the selected module -------------------------------------
    function placeView(view) {
        view.parent = moduleContainer
        view.anchors.fill = moduleContainer
    }

    function showSelectedModule() {
        if (!frame || !frame.modules)
            return
        const chosen = frame.selectedModule
        for (let i = 0; i < frame.modules.size; ++i) {
            const module = frame.modules.at(i)
            // Only views that exist: reading `view` of another module would
            // start making it.
            if (!module || module === chosen || !module.qmlLoaderDone)
                continue
            if (module.view)
                module.view.visible = false
        }
        if (!chosen)
            return
        const view = chosen.view
        if (view) {
            if (view.parent !== moduleContainer) {
                placeView(view)
                view.visible = true
            }
            view.visible = true
            defaultLoadingRectangle.visible = false
            if (loadingModule === null && chosen.frame)
                chosen.frame.actionBarEnabled = true
            return
        }
        if (chosen.qmlLoaderDone && !chosen.viewLoading) {
            // The view failed to load: nothing will come, the frame stays
            // usable.
            defaultLoadingRectangle.visible = false
            loadingModule = null
            if (chosen.frame)
                chosen.frame.actionBarEnabled = true
            return
        }
        defaultLoadingRectangle.visible = true
        if (chosen.frame)
            chosen.frame.actionBarEnabled = false
        loadingModule = chosen
    }

    function moduleViewLoaded(module) {
        if (module !== loadingModule)
            return
        loadingModule = null
        const view = module.view
        if (view) {
            placeView(view)
            view.visible = frame !== null && frame.selectedModule === module
        }
        defaultLoadingRectangle.visible = false
        if (module.frame)
            module.frame.actionBarEnabled = true
        // Another module may have been chosen meanwhile.
        if (frame && frame.selectedModule !== module)
            showSelectedModule()
    }

    onSelectedModuleChanged: showSelectedModule()

    Connections {
        target: dynamicFrameItem.loadingModule
        ignoreUnknownSignals: true
        function onViewLoaded() {
            dynamicFrameItem.moduleViewLoaded(dynamicFrameItem.loadingModule)
        }
    }

    // ---- Activation and focus --------------------------------------------
    function anyDescendantHasActiveFocus(ancestor) {
        const window = ancestor ? ancestor.Window.window : null
        let item = window ? window.activeFocusItem : null
        while (item) {
            if (item === ancestor)
                return true
            item = item.parent
        }
        return false
    }

    function setFrameToActive() {
        if (backend && frame)
            backend.setActiveFrame(frame)
    }

    function decideWhereTheFocusShouldGo() {
        if (atLeastOneModuleInTheFrame())
            notifyToFocusOnTheSelectedModule()
        else
            dynamicFrameItem.forceActiveFocus()
    }

    function atLeastOneModuleInTheFrame() {
        return frame !== null && frame.modules !== null && frame.modules.size > 0
    }

    function notifyToFocusOnTheSelectedModule() {
        if (!frame || !frame.modules || frame.selectedModuleIndex < 0)
            return
        const module = frame.modules.at(frame.selectedModuleIndex)
        if (module)
            module.sendSignalToFocusOnMe()
    }

    Connections {
        target: dynamicFrameItem.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            if (dynamicFrameItem.anyDescendantHasActiveFocus(dynamicFrameItem)) {
                dynamicFrameItem.setFrameToActive()
                dynamicFrameItem.decideWhereTheFocusShouldGo()
            }
        }
    }

    // ---- Requests of the models ------------------------------------------
    Connections {
        target: dynamicFrameItem.frame
        function onRequestCloseModule(mod) {
            const index = dynamicFrameItem.frame.modules.indexOf(mod)
            if (index !== -1)
                closeModuleButton.attemptModuleClose(index)
        }
        function onHighlightFrameChanged() {
            dynamicFrameItem.highlightFrameAndReset()
        }
        function onDimmedChanged() {
            dimmingRectangle.dimmedChanged()
        }
    }

    Connections {
        target: dynamicFrameItem.frame ? dynamicFrameItem.frame.modules : null
        function onSizeChanged() {
            dynamicFrameItem.highlightNumberOfModulesInFrame()
        }
    }

    function highlightFrameAndReset() {
        if (!frame || !frame.highlightFrame)
            return
        frame.highlightFrame = false
        highlightDynamicFrameHeaderBackgroundRectangleAnimation.start()
        highlightModuleListTextAnimation.start()
        highlightFrameAnimation.start()
    }

    function highlightNumberOfModulesInFrame() {
        if (!frame || !frame.modules)
            return
        for (let i = 0; i < frame.modules.rowCount(); ++i) {
            const module = frame.modules.at(i)
            if (module && module.notifyUserThatModuleWasAddedOrMoved) {
                module.notifyUserThatModuleWasAddedOrMoved = false
                highlightModuleListComboBoxAnimation.start()
                return
            }
        }
    }

    // The index of the frame among the tab's frames; -1 when it is not one.
    function findFrameIndex(someFrame) {
        let found = -1
        if (!tabModel || !tabModel.frames)
            return found
        for (let i = 0; i < tabModel.frames.rowCount(); ++i) {
            if (tabModel.frames.at(i) === someFrame)
                found = i
        }
        return found
    }

    function safeGetIsLive() {
        if (!backend)
            return false
        const module = backend.moduleIsMoving ? backend.moduleToBeMovedByUser : backend.newModuleWaitingToBeFramedByUser
        if (module && module.documentModel)
            return module.documentModel.isLive
        return false
    }

    // ---- Placement choices -----------------------------------------------
    // The handlers change the tab's layout, which moves this frame view to
    // another layout's pane, or drops it, while they run: they use only what
    // they read before the model calls.
    function placeBySplit(direction) {
        const rootObject = backend
        const curtain = layoutTransitionItem
        const tab = tabModel
        const thisFrame = frame
        if (!rootObject)
            return
        const waiting = rootObject.newModuleWaitingToBeFramedByUser
        const moving = rootObject.moduleToBeMovedByUser
        const splitting = (waiting !== null || moving !== null) && tab !== null && thisFrame !== null
        if (splitting && curtain)
            curtain.transitionIn.start()
        if (splitting && waiting !== null) {
            rootObject.splitFrameAndPlaceModule(tab, thisFrame, direction, true)
        } else if (splitting) {
            rootObject.splitFrameAndPlaceModule(tab, thisFrame, direction, false)
            rootObject.completeFrameSplit()
        }
        rootObject.completeNewModuleInsertOnAllTabs()
        if (splitting && curtain)
            curtain.transitionOut.start()
    }

    // An empty frame's merge or collapse: the tab takes the layout with one
    // frame fewer (the last frame's view goes with the old layout).
    function changeLayoutOfEmptyFrame(destination) {
        const tab = tabModel
        if (tab)
            tab.layoutType = destination
    }

    function placeInThisFrame() {
        const rootObject = backend
        const thisFrame = frame
        if (!rootObject || !thisFrame || !thisFrame.mayReceiveModule)
            return
        if (rootObject.newModuleFramingInProgress) {
            const index = findFrameIndex(thisFrame)
            if (index < 0)
                return
            rootObject.insertNewModuleOnTab(tabModel, index)
        } else {
            rootObject.completeModuleMoveOnAllTabs(thisFrame)
        }
        moduleListComboBox.currentIndex = thisFrame.selectedModuleIndex
        rootObject.completeNewModuleInsertOnAllTabs()
    }

    function mergeIntoCurrentModule() {
        const rootObject = backend
        const thisFrame = frame
        if (!rootObject || !thisFrame || !thisFrame.mayReceiveModule)
            return
        const index = findFrameIndex(thisFrame)
        if (index < 0)
            return
        rootObject.mergeNewModuleAndRoi(tabModel, index)
        moduleListComboBox.currentIndex = thisFrame.selectedModuleIndex
        rootObject.completeNewModuleInsertOnAllTabs()
    }

    Component.onCompleted: {
        if (frame)
            frame.container = dynamicFrameBody
        completed = true
        determineMenuButtonState()
        // The views could not be made before the frame had its container.
        showSelectedModule()
        // A frame view made during a placement offers its choices at once.
        if (moveHereRectangle.preVisible) {
            moveHereRectangle.opacity = 1
            moveHereRectangle.visible = true
        }
    }

    // A header button: a glyph of an icon font on a background that darkens
    // while hovered.
    component HeaderButton: Button {
        id: headerButton
        property string glyph
        property string family: ZyloFonts.fontAwesome.name
        property color hoverGlyphColor: "#ffffff"
        property color hoverBackground: "transparent"
        property string tip
        Layout.fillHeight: true
        implicitWidth: 26
        background: Rectangle {
            color: headerButton.hovered ? headerButton.hoverBackground : "transparent"
        }
        contentItem: Text {
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            font.family: headerButton.family
            font.pixelSize: 20
            text: headerButton.glyph
            color: !enabled ? "#888888"
                            : headerButton.hovered ? headerButton.hoverGlyphColor
                                                   : ZyloColors.tabAndFrameHeaderForegroundColor
        }
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
    }

    // ---- Header ------------------------------------------------------------
    Item {
        id: dynamicFrameHeader
        objectName: "dynamicFrameHeader"
        width: dynamicFrameItem.width
        height: 30
        z: 1
        enabled: dynamicFrameItem.frame ? dynamicFrameItem.frame.actionBarEnabled : false

        MouseArea {
            anchors.fill: parent
            propagateComposedEvents: true
            onClicked: mouse => {
                dynamicFrameItem.setFrameToActive()
                dynamicFrameItem.decideWhereTheFocusShouldGo()
                mouse.accepted = false
            }
        }

        Item {
            id: actionBarItem
            objectName: "actionBarItem"
            property int buttonSize: 26
            height: 30
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            z: 1

            // The window's main-menu button: shown in the top-left frame while
            // the window hides its menu bar and holds one tab.
            // Made only in that frame, and when a frame view comes to that
            // place: the menu and its popup are a large part of a frame's
            // making.
            Loader {
                id: frameHamburgerLoader
                objectName: "frameHamburgerLoader"
                active: dynamicFrameItem.topLeft
                visible: dynamicFrameItem.topLeft
                anchors.top: actionBarItem.top
                anchors.left: actionBarItem.left
                z: 2
                onLoaded: if (dynamicFrameItem.completed) dynamicFrameItem.determineMenuButtonState()
                sourceComponent: HamburgerIconAndPopup {
                    objectName: "frameHamburgerIconAndPopup"
                    backend: dynamicFrameItem.backend
                    windowModel: dynamicFrameItem.windowModel
                    buttonWidth: dynamicFrameItem.topLeft ? 26 : 0
                    buttonHeight: dynamicFrameItem.topLeft ? 30 : 0
                    iconPixelSize: 20
                    buttonHoveredBackground: dynamicFrameItem.frameHeaderButtonBackgroundHoveredColor
                }
            }

            Rectangle {
                id: moduleNameRectangle
                objectName: "moduleNameRectangle"
                readonly property color commonHighlightedBackground: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4)
                anchors.top: actionBarItem.top
                anchors.topMargin: 2
                anchors.bottom: actionBarItem.bottom
                anchors.bottomMargin: 2
                anchors.left: frameHamburgerLoader.right
                anchors.leftMargin: 2
                width: 405
                z: 1
                color: ZyloColors.tabAndFrameHeaderBackgroundColor

                function areaHovered() {
                    return moduleListComboBox.hovered || numberOfModulesInFrameButton.hovered
                }

                ComboBox {
                    id: moduleListComboBox
                    objectName: "moduleListComboBox"
                    anchors.fill: parent
                    model: dynamicFrameItem.frame ? dynamicFrameItem.frame.modules : null
                    textRole: "name"
                    enabled: safeGetEnabled()
                    displayText: moduleListComboBox.shownName()
                    hoverEnabled: true
                    rounded: false

                    function safeGetEnabled() {
                        return dynamicFrameItem.frame ? dynamicFrameItem.frame.modules.size > 0 : false
                    }

                    function shownName() {
                        const module = dynamicFrameItem.frame ? dynamicFrameItem.frame.selectedModule : null
                        return module && module.name !== null && module.name !== undefined ? module.name : ""
                    }

                    // The box follows the frame's selection for its whole life;
                    // an assignment from a placement or from the label does not
                    // end the tie.
                    Binding {
                        target: moduleListComboBox
                        property: "currentIndex"
                        value: dynamicFrameItem.frame ? dynamicFrameItem.frame.selectedModuleIndex : -1
                    }

                    // A choice of a row goes to the frame. The box also moves its
                    // index by itself while rows come and go (to -1 when the list
                    // empties, for one): the frame fixes its own selection then,
                    // and an index that names no row is not written back.
                    onCurrentIndexChanged: {
                        const frame = dynamicFrameItem.frame
                        if (frame && currentIndex >= 0 && currentIndex < frame.modules.size
                                && currentIndex !== frame.selectedModuleIndex)
                            frame.selectedModuleIndex = currentIndex
                    }

                    ToolTip.visible: hovered && safeGetEnabled()
                    ToolTip.delay: 300
                    ToolTip.text: displayText

                    contentItem: Label {
                        id: moduleListComboxBoxContentItemText
                        objectName: "moduleListComboxBoxContentItemText"
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        text: moduleListComboBox.shownName()
                        color: "#ffffff"
                        leftPadding: 13
                        rightPadding: 30
                        topPadding: dynamicFrameItem.backend && (dynamicFrameItem.backend.isLinux || dynamicFrameItem.backend.isMacOS) ? 2 : 0
                        font.pixelSize: 14
                        elide: Text.ElideMiddle

                        onTextChanged: {
                            const frame = dynamicFrameItem.frame
                            if (frame && frame.selectedModuleIndex !== moduleListComboBox.currentIndex)
                                moduleListComboBox.currentIndex = frame.selectedModuleIndex
                        }

                        SequentialAnimation {
                            id: highlightModuleListTextAnimation
                            alwaysRunToEnd: true
                            PropertyAction {
                                target: moduleListComboxBoxContentItemText
                                property: "color"
                                value: ZyloColors.zyloAccentBlue
                            }
                            ColorAnimation {
                                target: moduleListComboxBoxContentItemText
                                property: "color"
                                from: ZyloColors.zyloAccentBlue
                                to: dynamicFrameItem.displayTextForegroundColor
                                duration: 1200
                                easing.type: Easing.InCubic
                            }
                        }

                        background: Rectangle {
                            id: moduleListComboBoxContentItemBackgroundRectangle
                            objectName: "moduleListComboBoxContentItemBackgroundRectangle"
                            anchors.fill: parent
                            color: ZyloColors.cameraBarBackgroundColor

                            Rectangle {
                                id: staticBackgroundRectangle
                                objectName: "staticBackgroundRectangle"
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                                width: parent.width
                                color: moduleNameRectangle.areaHovered() ? moduleNameRectangle.commonHighlightedBackground
                                                                         : ZyloColors.cameraBarBackgroundColor
                            }
                            Rectangle {
                                id: movingPulseBackgroundRectangle
                                objectName: "movingPulseBackgroundRectangle"
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                                width: parent.width
                                visible: false
                                color: moduleNameRectangle.areaHovered() ? moduleNameRectangle.commonHighlightedBackground
                                                                         : ZyloColors.cameraBarBackgroundColor

                                SequentialAnimation {
                                    id: highlightModuleListComboBoxAnimation
                                    alwaysRunToEnd: true
                                    PropertyAction {
                                        target: movingPulseBackgroundRectangle
                                        property: "visible"
                                        value: true
                                    }
                                    ParallelAnimation {
                                        PropertyAnimation {
                                            target: movingPulseBackgroundRectangle
                                            property: "width"
                                            from: moduleListComboBoxContentItemBackgroundRectangle.width
                                            to: 0
                                            duration: 1000
                                            easing.type: Easing.InCubic
                                        }
                                        ColorAnimation {
                                            target: movingPulseBackgroundRectangle
                                            property: "color"
                                            from: ZyloColors.cameraBarBackgroundColor
                                            to: ZyloColors.zyloAccentBlue
                                            duration: 1000
                                            easing.type: Easing.InCubic
                                        }
                                    }
                                    PropertyAction {
                                        target: movingPulseBackgroundRectangle
                                        property: "visible"
                                        value: false
                                    }
                                    PropertyAction {
                                        target: movingPulseBackgroundRectangle
                                        property: "color"
                                        value: ZyloColors.cameraBarBackgroundColor
                                    }
                                    onStopped: highlightNumberOfModulesInFrameLabelAnimation.start()
                                }
                            }
                        }
                    }

                    delegate: ItemDelegate {
                        id: moduleItemDelegate
                        required property var item
                        required property int index
                        width: moduleListComboBox.width
                        height: 40
                        hoverEnabled: true
                        highlighted: moduleListComboBox.highlightedIndex === index

                        background: Rectangle {
                            id: moduleListComboBoxBackgroundRectangle
                            anchors.fill: parent
                            color: moduleItemDelegate.highlighted ? "#48484F" : ZyloColors.cameraBarBackgroundColor
                            Rectangle {
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                                width: 4
                                color: ZyloColors.zyloAccentBlue
                                visible: moduleItemDelegate.highlighted
                            }
                        }
                        contentItem: Item {
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            Text {
                                objectName: "moduleRowName"
                                anchors.left: parent.left
                                anchors.leftMargin: 5
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: moduleListComboBox.width - 16
                                text: moduleItemDelegate.item ? moduleItemDelegate.item.name : ""
                                font.pixelSize: 14
                                color: "white"
                                elide: Text.ElideMiddle
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                }
            }

            Button {
                id: numberOfModulesInFrameButton
                objectName: "numberOfModulesInFrameButton"
                readonly property bool areaHighlighted: moduleNameRectangle.areaHovered()
                                                        || !moduleListComboBox.safeGetEnabled()
                // Whether the press that reached the button found the list
                // open (the press itself closes it before the button hears of it).
                property bool listWasOpen: false
                property double listHiddenAt: 0
                anchors.left: moduleNameRectangle.right
                anchors.leftMargin: 0
                anchors.top: actionBarItem.top
                anchors.topMargin: 2
                anchors.bottom: actionBarItem.bottom
                anchors.bottomMargin: 2
                height: actionBarItem.buttonSize
                width: actionBarItem.buttonSize + 8
                ToolTip.visible: hovered
                ToolTip.delay: 200
                ToolTip.text: qsTr("The number of modules in this frame")

                onPressed: listWasOpen = moduleListComboBox.popup.visible || Date.now() - listHiddenAt < 50
                onClicked: moduleListComboBox.popup.visible = !listWasOpen

                Connections {
                    target: moduleListComboBox.popup
                    function onAboutToHide() {
                        numberOfModulesInFrameButton.listHiddenAt = Date.now()
                    }
                }

                padding: 0
                bottomPadding: 1
                contentItem: Text {
                    text: dynamicFrameItem.frame ? String(dynamicFrameItem.frame.modules.size) : "0"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    font.bold: true
                    z: 1
                    color: numberOfModulesInFrameButton.areaHighlighted ? ZyloColors.cameraBarForegroundColor
                                                                        : ZyloColors.cameraBarBackgroundColor
                }
                background: Rectangle {
                    id: numberOfModulesInFrameLabelRectangle
                    objectName: "numberOfModulesInFrameLabelRectangle"
                    anchors.fill: parent
                    border.width: 0
                    color: numberOfModulesInFrameButton.areaHighlighted ? moduleNameRectangle.commonHighlightedBackground
                                                                        : ZyloColors.cameraBarBackgroundColor

                    SequentialAnimation {
                        id: highlightNumberOfModulesInFrameLabelAnimation
                        loops: 1
                        alwaysRunToEnd: true
                        ColorAnimation {
                            target: numberOfModulesInFrameLabelRectangle
                            property: "color"
                            from: ZyloColors.zyloAccentBlue
                            to: ZyloColors.cameraBarBackgroundColor
                            easing.type: Easing.InCubic
                            duration: 1200
                        }
                    }
                    Rectangle {
                        objectName: "numberOfModulesBadge"
                        anchors.centerIn: parent
                        width: 24
                        height: 18
                        radius: 6
                        border.width: 1
                        border.color: ZyloColors.cameraBarForegroundColor
                        color: numberOfModulesInFrameButton.areaHighlighted ? "transparent" : ZyloColors.cameraBarForegroundColor
                    }
                }
            }

            RowLayout {
                id: actionBarButtonArea
                objectName: "actionBarButtonArea"
                anchors.top: actionBarItem.top
                anchors.bottom: actionBarItem.bottom
                anchors.right: actionBarItem.right
                anchors.left: numberOfModulesInFrameButton.right
                anchors.leftMargin: 4
                spacing: 0

                readonly property bool moduleActionsAllowed: moduleListComboBox.currentIndex >= 0
                                                              && dynamicFrameItem.frame !== null
                                                              && dynamicFrameItem.frame.selectedModule !== null
                                                              && !dynamicFrameItem.frame.mayReceiveModule
                                                              && !dynamicFrameItem.frame.isSendingModule

                HeaderButton {
                    hoverBackground: dynamicFrameItem.frameHeaderButtonBackgroundHoveredColor
                    id: closeModuleButton
                    objectName: "closeModuleButton"
                    glyph: "\uf2d3"
                    hoverGlyphColor: ZyloColors.corvixAccentDestructiveButtonBackground
                    tip: qsTr("Close Module")
                    enabled: actionBarButtonArea.moduleActionsAllowed && !dimmingRectangle.visible
                    onClicked: attemptModuleClose(dynamicFrameItem.frame.selectedModuleIndex, true)

                    // Asks what the module's state calls for, one question after
                    // another, and closes it unless the user refuses. Each step
                    // finds the module again and stops when it has gone.
                    function attemptModuleClose(moduleIndexToClose, fromCloseButton = false) {
                        const frame = dynamicFrameItem.frame
                        if (!frame || !frame.modules)
                            return
                        const moduleToClose = frame.modules.at(moduleIndexToClose)
                        if (!moduleToClose)
                            return
                        if (!frame.moduleIsImageryView(moduleIndexToClose)) {
                            frame.deleteModule(moduleToClose)
                            return
                        }
                        const app = dynamicFrameItem.appWindow
                        const rootObject = dynamicFrameItem.backend
                        const key = app ? app : (dynamicFrameItem.windowModel ? dynamicFrameItem.windowModel : frame)
                        const indexNow = () => {
                            const index = frame && frame.modules ? frame.modules.indexOf(moduleToClose) : -1
                            if (index < 0)
                                throw new Error("the module has gone")
                            return index
                        }
                        const ask = (threeButtons, params) => {
                            if (app)
                                return threeButtons ? app.showConfirmationThreeButtonDontAskDialog(params)
                                                    : app.showConfirmationDialog(params)
                            // Without a window to ask in only what needs no
                            // question goes on.
                            if (params.needToShow === false)
                                return Promise.resolve(threeButtons ? { userWantsToSave: params.saveIfNotShown === true,
                                                                        dontAskAgain: false } : true)
                            return Promise.reject(false)
                        }
                        const flow = () => {
                            let index = indexNow()
                            return ask(false, {
                                title: qsTr("Warning"),
                                text: qsTr("This module is recording."),
                                confirmButtonText: qsTr("Stop Recording & Close"),
                                denyButtonText: qsTr("Don't Close"),
                                needToShow: frame.moduleIsRecording(index)
                            }).then(() => {
                                index = indexNow()
                                return ask(false, {
                                    title: qsTr("Warning"),
                                    text: qsTr("This module is exporting."),
                                    confirmButtonText: qsTr("Stop Exporting & Close"),
                                    denyButtonText: qsTr("Don't Close"),
                                    needToShow: frame.moduleIsExporting(index)
                                })
                            }).then(() => {
                                index = indexNow()
                                const isFile = frame.moduleIsFile(index)
                                return ask(true, {
                                    title: isFile ? qsTr("Save File Settings?") : qsTr("Save Camera Settings?"),
                                    text: (isFile ? qsTr("The ROIs and settings loaded from %1 have been modified. Save them to the file?")
                                                  : qsTr("The ROIs and settings loaded from %1 have been modified. Save them before disconnecting?"))
                                          .arg(moduleToClose.name),
                                    showDontAskAgain: true,
                                    needToShow: frame.moduleNeedsConfirmationToSave(index),
                                    saveIfNotShown: frame.moduleIsDirty(index) && !frame.moduleShouldNeverSave(index)
                                })
                            }).then(answer => {
                                index = indexNow()
                                const wantsToSave = answer !== undefined && answer !== null && answer.userWantsToSave === true
                                const dontAskAgain = answer !== undefined && answer !== null && answer.dontAskAgain === true
                                // An image view without a document has nothing
                                // to save.
                                if (moduleToClose.documentModel) {
                                    moduleToClose.documentModel.autoSaveWorkspace = wantsToSave
                                    if (dontAskAgain && rootObject) {
                                        if (frame.moduleIsFile(index))
                                            rootObject.appSettingsModel.saveSettingsToFiles = wantsToSave
                                                    ? AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_FILES
                                                    : AppSettingsModel.NEVER_SAVE_SETTINGS_TO_FILES
                                        else if (frame.moduleIsCamera(index))
                                            rootObject.appSettingsModel.saveSettingsToCamerasLocally = wantsToSave
                                                    ? AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
                                                    : AppSettingsModel.NEVER_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
                                    }
                                }
                                return ask(false, {
                                    title: qsTr("Warning"),
                                    text: qsTr("This will disconnect the camera."),
                                    confirmButtonText: qsTr("Disconnect & Close"),
                                    denyButtonText: qsTr("Don't Close"),
                                    needToShow: frame.moduleIsConnectedCamera(index) && fromCloseButton
                                                && !frame.moduleNeedsConfirmationToSave(index)
                                                && !frame.moduleIsRecording(index) && !frame.moduleIsExporting(index)
                                })
                            }).then(() => {
                                indexNow()
                                frame.deleteModule(moduleToClose)
                            })
                        }
                        // A refusal, or a module that went meanwhile, ends the flow quietly.
                        CloseFlows.runExclusive(key, flow).catch(() => {})
                    }
                }

                HeaderButton {
                    hoverBackground: dynamicFrameItem.frameHeaderButtonBackgroundHoveredColor
                    id: editModuleNameButton
                    objectName: "editModuleNameButton"
                    family: ZyloFonts.zyloCustom.name
                    glyph: "\uff1a"
                    tip: qsTr("Edit Module Name")
                    enabled: actionBarButtonArea.moduleActionsAllowed
                    onClicked: {
                        const dialog = dynamicFrameItem.editModuleNameDialog
                        if (!dialog)
                            return
                        dialog.moduleToEdit = dynamicFrameItem.frame.selectedModule
                        dialog.open()
                    }
                }

                HeaderButton {
                    hoverBackground: dynamicFrameItem.frameHeaderButtonBackgroundHoveredColor
                    id: moveModuleButton
                    objectName: "moveModuleButton"
                    glyph: "\uf14c"
                    tip: qsTr("Move Module To Another Frame")
                    enabled: actionBarButtonArea.moduleActionsAllowed && dynamicFrameItem.backend !== null
                    onClicked: {
                        const frame = dynamicFrameItem.frame
                        const module = frame.modules.at(frame.selectedModuleIndex)
                        if (module)
                            dynamicFrameItem.backend.beginModuleMoveOnAllTabs(module)
                    }
                }

                Item {
                    objectName: "spacer"
                    Layout.fillWidth: true
                }

                HotkeysAvailabilityIcon {
                    id: hotkeysAvailabilityIcon
                    objectName: "hotkeysAvailabilityIcon"
                    Layout.fillHeight: true
                    Layout.margins: 0
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredWidth: 40
                    z: 1
                    visible: getSafeVisible()
                    hotkeysAvailable: getSafeHotkeysAvailable()

                    function getSafeHotkeysAvailable() {
                        const frame = dynamicFrameItem.frame
                        if (frame && frame.modules && frame.modules.size > 0 && moduleListComboBox.currentIndex >= 0) {
                            const module = frame.modules.at(moduleListComboBox.currentIndex)
                            if (module)
                                return module.canRespondToHotkeys
                        }
                        return false
                    }

                    function getSafeVisible() {
                        const frame = dynamicFrameItem.frame
                        if (frame && frame.modules)
                            return frame.modules.size > 0 && frame.isActive
                        return false
                    }
                }

                HeaderButton {
                    hoverBackground: dynamicFrameItem.frameHeaderButtonBackgroundHoveredColor
                    id: closeTabButton
                    objectName: "closeTabButton"
                    Layout.margins: 0
                    z: 1
                    family: ZyloFonts.zyloCustom.name
                    glyph: "\uff4a"
                    hoverGlyphColor: ZyloColors.corvixAccentDestructiveButtonBackground
                    tip: qsTr("Close tab")
                    visible: dynamicFrameItem.topRight && dynamicFrameItem.windowModel !== null
                             && dynamicFrameItem.windowModel.tabs.size === 1
                    enabled: dynamicFrameItem.appWindow !== null && dynamicFrameItem.backend !== null
                             && dynamicFrameItem.windowModel.tabs.size === 1
                             && !dynamicFrameItem.backend.moduleIsMoving
                             && !dynamicFrameItem.backend.newModuleFramingInProgress
                             && !dynamicFrameItem.backend.workspace.switchInProgress
                    onClicked: {
                        const rootObject = dynamicFrameItem.backend
                        const windowModel = dynamicFrameItem.windowModel
                        const app = dynamicFrameItem.appWindow
                        const tab = dynamicFrameItem.frame ? dynamicFrameItem.frame.tab : dynamicFrameItem.tabModel
                        rootObject.complexSettingsSaveModel.populateListsWithSingleTab(
                            windowModel.tabs.at(windowModel.selectedTabIndex))
                        const dialog = app.confirmationComplexSettingsSaveDialog
                        dialog.andThen = () => {
                            const index = app.windowModel.tabs.indexOf(tab)
                            if (index >= 0)
                                app.windowModel.removeTab(index)
                        }
                        dialog.orElse = null
                        dialog.showIfNeeded()
                    }
                }

                // Made only in that frame, as the menu button above.
                Loader {
                    id: frameAppConfigIconsBarLoader
                    objectName: "frameAppConfigIconsBarLoader"
                    active: dynamicFrameItem.topRight
                    visible: dynamicFrameItem.topRight
                    Layout.preferredWidth: item ? item.implicitWidth : 0
                    Layout.preferredHeight: item ? item.implicitHeight : 0
                    onLoaded: if (dynamicFrameItem.completed) dynamicFrameItem.determineMenuButtonState()
                    sourceComponent: AppConfigIconsBar {
                        objectName: "frameAppConfigIconsBar"
                        buttonWidth: 26
                        buttonHeight: 30
                        iconPixelSize: 20
                        iconColor: ZyloColors.cameraBarForegroundColor
                        iconHoveredColor: "#ffffff"
                        bgHoveredColor: dynamicFrameItem.frameHeaderButtonBackgroundHoveredColor
                        parentWidth: actionBarButtonArea.width
                        elideBarWhenNecessary: true
                        backend: dynamicFrameItem.backend
                        windowModel: dynamicFrameItem.frame && dynamicFrameItem.frame.tab ? dynamicFrameItem.frame.tab.window
                                                                                          : dynamicFrameItem.windowModel
                    }
                }
            }
        }

        Rectangle {
            id: dynamicFrameHeaderBackgroundRectangle
            objectName: "dynamicFrameHeaderBackgroundRectangle"
            anchors.fill: parent
            color: dynamicFrameItem.windowModel && dynamicFrameItem.windowModel.isActive
                   && dynamicFrameItem.frame && dynamicFrameItem.frame.isActive
                   ? ZyloColors.activeFrameHeaderBackgroundColor : ZyloColors.tabAndFrameHeaderBackgroundColor

            SequentialAnimation {
                id: highlightDynamicFrameHeaderBackgroundRectangleAnimation
                loops: 1
                alwaysRunToEnd: true
                PropertyAction {
                    target: dynamicFrameHeaderBackgroundRectangle
                    property: "color"
                    value: ZyloColors.zyloAccentBlue
                }
                ColorAnimation {
                    target: dynamicFrameHeaderBackgroundRectangle
                    property: "color"
                    from: ZyloColors.zyloAccentBlue
                    to: dynamicFrameItem.windowModel && dynamicFrameItem.windowModel.isActive
                        && dynamicFrameItem.frame && dynamicFrameItem.frame.isActive
                        ? ZyloColors.activeFrameHeaderBackgroundColor : ZyloColors.tabAndFrameHeaderBackgroundColor
                    easing.type: Easing.InCubic
                    duration: 1200
                }
            }
        }
    }

    // ---- Body --------------------------------------------------------------
    Item {
        id: dynamicFrameBody
        objectName: "dynamicFrameBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: dynamicFrameHeader.bottom

        Rectangle {
            objectName: "bodyBackground"
            anchors.fill: parent
            color: ZyloColors.cameraBarBackgroundColor
        }

        Item {
            id: moduleContainer
            objectName: "moduleContainer"
            anchors.fill: parent

            MouseArea {
                anchors.fill: parent
                z: -1
                onClicked: {
                    dynamicFrameItem.setFrameToActive()
                    dynamicFrameItem.decideWhereTheFocusShouldGo()
                }
            }
        }

        // Made only while the frame is empty: most frames hold a module,
        // and a layout change makes every frame anew.
        Loader {
            id: noModulesLoader
            objectName: "noModulesLoader"
            anchors.fill: parent
            active: dynamicFrameItem.backend && dynamicFrameItem.backend.moduleIsMoving ? false : (dynamicFrameItem.frame ? dynamicFrameItem.frame.modules.size === 0 : false)
            sourceComponent: Item {
                ColumnLayout {
                    id: noModulesButMergeActionsColumnLayout
                    objectName: "noModulesButMergeActionsColumnLayout"
                    anchors.centerIn: parent
                    spacing: 15

                    function getSafeTabModelLayoutType() {
                        if (dynamicFrameItem.tabModel && dynamicFrameItem.tabModel.layoutType !== 0)
                            return dynamicFrameItem.tabModel.layoutType
                        return 0
                    }

                    Text {
                        id: noModulesText
                        objectName: "noModulesText"
                        Layout.alignment: Qt.AlignHCenter
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        //: Text inside a frame with no modules.
                        text: qsTr("This frame doesn't contain any modules.")
                        color: "#ffffff"
                        font.pixelSize: dynamicFrameItem.underlayPrimaryTextPixelSize
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                    }

                    RowLayout {
                        id: canMergeActionsRowLayout
                        objectName: "canMergeActionsRowLayout"
                        Layout.alignment: Qt.AlignHCenter
                        enabled: !(dynamicFrameItem.backend && (dynamicFrameItem.backend.moduleIsMoving
                                                                || dynamicFrameItem.backend.newModuleFramingInProgress
                                                                || dynamicFrameItem.backend.workspace.switchInProgress))

                        MergeCell {
                            buttonName: "mergeLeftButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canMergeLeft : false
                            direction: "left"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.mergeLeftDestinationLayoutType : 0
                            //: Button text. Merge this empty frame with the frame to the left.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Merge Left")
                        }
                        MergeCell {
                            buttonName: "mergeUpButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canMergeUp : false
                            direction: "up"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.mergeUpDestinationLayoutType : 0
                            //: Button text. Merge this empty frame with the frame above it.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Merge Up")
                        }
                        MergeCell {
                            buttonName: "mergeDownButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canMergeDown : false
                            direction: "down"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.mergeDownDestinationLayoutType : 0
                            //: Button text. Merge this empty frame with the frame underneath it.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Merge Down")
                        }
                        MergeCell {
                            buttonName: "mergeRightButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canMergeRight : false
                            direction: "right"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.mergeRightDestinationLayoutType : 0
                            //: Button text. Merge this empty frame with the frame to the right.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Merge Right")
                        }
                        MergeCell {
                            buttonName: "collapseLeftButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canCollapseLeft : false
                            direction: "left"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.collapseLeftDestinationLayoutType : 0
                            //: Button text. Collapse this empty frame to the left.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Collapse Left")
                        }
                        MergeCell {
                            buttonName: "collapseUpButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canCollapseUp : false
                            direction: "up"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.collapseUpDestinationLayoutType : 0
                            //: Button text. Collapse this empty frame to the top.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Collapse Up")
                        }
                        MergeCell {
                            buttonName: "collapseDownButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canCollapseDown : false
                            direction: "down"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.collapseDownDestinationLayoutType : 0
                            //: Button text. Collapse this empty frame down.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Collapse Down")
                        }
                        MergeCell {
                            buttonName: "collapseRightButton"
                            shown: dynamicFrameItem.frame ? dynamicFrameItem.frame.canCollapseRight : false
                            direction: "right"
                            destination: dynamicFrameItem.frame ? dynamicFrameItem.frame.collapseRightDestinationLayoutType : 0
                            //: Button text. Collapse this empty frame to the right.
                            captionPixelSize: dynamicFrameItem.underlaySecondaryTextPixelSize
                            onActivated: destination => dynamicFrameItem.changeLayoutOfEmptyFrame(destination)
                            caption: qsTr("Collapse Right")
                        }
                    }
                }
            }
        }

        Rectangle {
            id: defaultLoadingRectangle
            objectName: "defaultLoadingRectangle"
            visible: false
            anchors.fill: parent
            color: ZyloColors.cameraBarBackgroundColor
            BusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }

        // ---- Move-here overlay ---------------------------------------------
        Rectangle {
            id: moveHereRectangle
            objectName: "moveHereRectangle"
            anchors.fill: parent
            anchors.margins: 0
            radius: 3
            z: 1
            visible: false
            color: "transparent"

            readonly property var waiting: dynamicFrameItem.backend ? dynamicFrameItem.backend.newModuleWaitingToBeFramedByUser : null
            readonly property var moving: dynamicFrameItem.backend ? dynamicFrameItem.backend.moduleToBeMovedByUser : null
            property bool preVisible: dynamicFrameItem.frame
                                      ? dynamicFrameItem.frame.mayReceiveModule || dynamicFrameItem.frame.isSendingModule
                                      : false
            readonly property bool moduleAndAnalysisWaitingAndSelectedModuleCanMergeIt: canMerge()

            function canMerge() {
                const rootObject = dynamicFrameItem.backend
                const frame = dynamicFrameItem.frame
                if (!rootObject || rootObject.moduleIsMoving || !frame)
                    return false
                if (!(frame.modules.size > 0))
                    return false
                const selected = frame.modules.at(frame.selectedModuleIndex)
                if (!selected || !selected.roiAnalysisCanBeAdded)
                    return false
                const waitingModule = rootObject.newModuleWaitingToBeFramedByUser
                if (!waitingModule)
                    return false
                return waitingModule.kind === selected.kind
            }

            function determineModuleKindIcon(kind, isLive) {
                switch (kind) {
                case ModuleKind.IMAGERY_VIEW:
                    return isLive ? "\uf030" : "\uf15b"
                case ModuleKind.METADATA:
                case ModuleKind.STATS:
                case ModuleKind.SOURCE_INFO:
                case ModuleKind.MEASUREMENT_FUNCTIONS:
                    return "\uf0ce"
                case ModuleKind.TEMPORAL_PLOT:
                case ModuleKind.LINE_PROFILE_PLOT:
                    return "\uf201"
                case ModuleKind.RECORD_INFO:
                    return "\uf05a"
                case ModuleKind.CAMERA_CONTROLLER:
                    return "\uf013"
                case ModuleKind.MONITOR:
                    return "\uf26c"
                case ModuleKind.HISTOGRAM_PLOT:
                    return "\uf080"
                }
                return ""
            }

            function determineLiveCameraOrFileIcon(document) {
                if (document === null || document === undefined)
                    return ""
                return document.isLive ? "\uf030" : "\uf15b"
            }

            onPreVisibleChanged: {
                if (preVisible === visible) {
                    if (dynamicFrameItem.frame && !dynamicFrameItem.frame.mayReceiveModule
                            && !dynamicFrameItem.frame.isSendingModule)
                        visible = false
                    return
                }
                // Off screen (a hidden tab) nothing fades: the overlay is
                // simply there or not when the tab is shown.
                if (!dynamicFrameItem.visible) {
                    moveHereButtonFadeInOpacityAnimator.stop()
                    moveHereButtonFadeOutOpacityAnimator.stop()
                    opacity = preVisible ? 1 : 0
                    visible = preVisible
                    return
                }
                if (preVisible) {
                    moveHereButtonFadeOutOpacityAnimator.stop()
                    moveHereButtonFadeInOpacityAnimator.start()
                } else {
                    moveHereButtonFadeInOpacityAnimator.stop()
                    moveHereButtonFadeOutOpacityAnimator.start()
                }
            }

            OpacityAnimator {
                id: moveHereButtonFadeInOpacityAnimator
                target: moveHereRectangle
                from: 0.0
                to: 1.0
                duration: 100
                running: false
                onStarted: moveHereRectangle.visible = true
            }
            OpacityAnimator {
                id: moveHereButtonFadeOutOpacityAnimator
                target: moveHereRectangle
                from: 1.0
                to: 0.0
                duration: 100
                running: false
                onRunningChanged: {
                    if (!running && !moveHereRectangle.preVisible)
                        moveHereRectangle.visible = false
                }
            }

            // The veil and the choices exist only while the overlay shows: a
            // placement marks every frame of every tab, and the frames of tabs
            // not on screen then cost nothing.
            Loader {
                id: moveHereLoader
                anchors.fill: parent
                active: moveHereRectangle.visible
                sourceComponent: moveHereComponent
            }

            Component {
                id: moveHereComponent
            Control {
                id: moveHereItem
                objectName: "moveHereItem"
                property color textAndBorderColor: "white"
                readonly property color hoverColor: hovered ? "#ffffff" : textAndBorderColor
                anchors.fill: parent
                anchors.margins: 0
                hoverEnabled: true

                Rectangle {
                    objectName: "moveHereVeil"
                    anchors.fill: parent
                    color: "black"
                    opacity: 0.9
                }

                ColumnLayout {
                    id: multiFunctionOverlayColumnLayout
                    objectName: "multiFunctionOverlayColumnLayout"
                    anchors.centerIn: parent
                    spacing: 0

                    // The glyph every placement icon shows, worked out once.
                    readonly property string moduleKindIcon: getModuleKindIcon()

                    function getModuleKindIcon() {
                        const waitingModule = moveHereRectangle.waiting
                        if (waitingModule)
                            return moveHereRectangle.determineModuleKindIcon(waitingModule.kind, dynamicFrameItem.safeGetIsLive())
                        const movingModule = moveHereRectangle.moving
                        if (movingModule)
                            return moveHereRectangle.determineModuleKindIcon(movingModule.kind, dynamicFrameItem.safeGetIsLive())
                        return ""
                    }

                    Text {
                        id: moveHereTitle
                        objectName: "moveHereTitle"
                        Layout.preferredHeight: 30
                        Layout.maximumWidth: dynamicFrameItem.width - 40
                        Layout.topMargin: 10
                        Layout.alignment: Qt.AlignHCenter
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: dynamicFrameItem.overlayPrimaryTextPixelSize
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 16
                        wrapMode: Text.NoWrap
                        elide: Text.ElideMiddle
                        color: moveHereItem.hoverColor
                        text: getText()

                        function getText() {
                            if (mergeCell.hovered) {
                                const selected = dynamicFrameItem.frame ? dynamicFrameItem.frame.selectedModule : null
                                return selected ? selected.name : ""
                            }
                            if (moveHereRectangle.waiting)
                                return moveHereRectangle.waiting.name
                            if (moveHereRectangle.moving)
                                return moveHereRectangle.moving.name
                            return ""
                        }
                    }

                    RowLayout {
                        id: roiDetailsRowLayout
                        objectName: "roiDetailsRowLayout"
                        readonly property var w: moveHereRectangle.waiting
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredHeight: 35
                        visible: w !== null && w.kind !== ModuleKind.IMAGERY_VIEW && w.kind !== ModuleKind.CAMERA_CONTROLLER

                        RoiColorShapeIcon {
                            id: genericRoiColorShapeIcon
                            objectName: "genericRoiColorShapeIcon"
                            Layout.alignment: Qt.AlignHCenter
                            visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded !== null
                                     && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                            readonly property var roi: roiDetailsRowLayout.w ? roiDetailsRowLayout.w.roiModelToBeAdded : null
                            roiType: roi ? roi.type : -1
                            roiIsoType: roi ? roi.isothermType : -1
                            roiColor: roi ? roi.color : ""
                            iconColor: "black"
                            outlineAndBorderColor: "black"
                            backgroundColor: moveHereItem.textAndBorderColor
                        }
                        Text {
                            objectName: "roiNameText"
                            visible: genericRoiColorShapeIcon.visible
                            Layout.leftMargin: 10
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: dynamicFrameItem.overlayPrimaryTextPixelSize
                            wrapMode: Text.WordWrap
                            elide: Text.ElideNone
                            color: moveHereItem.hoverColor
                            text: safeGetText()
                            function safeGetText() {
                                const w = roiDetailsRowLayout.w
                                if (!w || !w.roiModelToBeAdded)
                                    return ""
                                const name = w.roiModelToBeAdded.name
                                return name === "Image" ? "Image ROI" : name
                            }
                        }
                        FunctionIcon {
                            objectName: "functionIcon"
                            visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded === null
                                     && roiDetailsRowLayout.w.functionModelToBeAdded !== null
                                     && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                                     && !roiDetailsRowLayout.w.acceptsNothing
                            designedWidth: 40
                            designedHeight: 30
                            borderThickness: 2
                            bottomPadding: 2
                            font.pixelSize: dynamicFrameItem.overlayPrimaryTextPixelSize - 3
                            color: moveHereItem.hoverColor
                        }
                        Text {
                            id: functionTemporalPlotName
                            objectName: "functionTemporalPlotName"
                            visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded === null
                                     && roiDetailsRowLayout.w.functionModelToBeAdded !== null
                                     && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                                     && !roiDetailsRowLayout.w.acceptsNothing
                            Layout.leftMargin: 3
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: dynamicFrameItem.overlayPrimaryTextPixelSize
                            wrapMode: Text.WordWrap
                            elide: Text.ElideNone
                            color: moveHereItem.hoverColor
                            text: safeGetText()
                            function safeGetText() {
                                const w = roiDetailsRowLayout.w
                                if (!w || !w.functionModelToBeAdded)
                                    return ""
                                return w.functionModelToBeAdded.name
                            }
                        }
                        Rectangle {
                            id: genericAllRoisForNewIcon
                            objectName: "genericAllRoisForNewIcon"
                            visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.roiModelToBeAdded === null
                                     && roiDetailsRowLayout.w.functionModelToBeAdded === null
                                     && !roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                                     && !roiDetailsRowLayout.w.acceptsNothing
                            Layout.preferredWidth: 30
                            Layout.preferredHeight: 30
                            color: "transparent"
                            border.width: 1
                            border.color: moveHereItem.hoverColor
                            Text {
                                anchors.centerIn: parent
                                topPadding: 1
                                bottomPadding: 0
                                leftPadding: 0
                                rightPadding: 0
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: dynamicFrameItem.overlayFontAwesomeTextPixelSize
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: "\uf069"
                                color: moveHereItem.hoverColor
                            }
                        }
                        Text {
                            objectName: "allRoisText"
                            visible: genericAllRoisForNewIcon.visible
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: dynamicFrameItem.overlayPrimaryTextPixelSize
                            wrapMode: Text.WordWrap
                            elide: Text.ElideNone
                            color: moveHereItem.hoverColor
                            text: qsTr("All ROIs")
                        }
                        Text {
                            id: documentGlyph
                            objectName: "documentGlyph"
                            visible: roiDetailsRowLayout.w !== null && roiDetailsRowLayout.w.documentModelToBeAdded !== null
                                     && roiDetailsRowLayout.w.analysisOnlyAcceptsDocsAndNoRois
                            topPadding: 2
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: dynamicFrameItem.overlayPrimaryTextPixelSize
                            color: moveHereItem.hoverColor
                            text: roiDetailsRowLayout.w
                                  ? moveHereRectangle.determineLiveCameraOrFileIcon(roiDetailsRowLayout.w.documentModelToBeAdded) : ""
                        }
                        Text {
                            objectName: "documentName"
                            visible: documentGlyph.visible
                            Layout.preferredHeight: 30
                            Layout.maximumWidth: dynamicFrameItem.width - 80
                            leftPadding: 10
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: dynamicFrameItem.overlayPrimaryTextPixelSize
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 16
                            wrapMode: Text.NoWrap
                            elide: Text.ElideMiddle
                            color: moveHereItem.hoverColor
                            text: roiDetailsRowLayout.w && roiDetailsRowLayout.w.documentModelToBeAdded
                                  ? roiDetailsRowLayout.w.documentModelToBeAdded.name : ""
                        }
                    }

                    RowLayout {
                        id: multiFunctionOverlayRowLayout
                        objectName: "multiFunctionOverlayRowLayout"
                        property int buttonHeight: 70
                        property int buttonWidth: 90
                        property int underButtonTextHeight: 70
                        property int underButtonTextFontPixelSize: 13
                        property color thickBorderColor: "#555555"
                        Layout.preferredHeight: buttonHeight + underButtonTextHeight
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 5
                        spacing: 7

                        PlacementCell {
                            visible: dynamicFrameItem.canSplitHorizontally
                            buttonName: "placeModuleAsNewOnLeftButton"
                            //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes to the left of the current frame.
                            label: qsTr("Place Left")
                            labelColor: moveHereItem.textAndBorderColor
                            iconComponent: Component {
                                PlaceModuleNewInSplitFrameLeftRightIcon {
                                    moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                    showModuleKindIconOnLeft: true
                                }
                            }
                            onActivated: dynamicFrameItem.placeBySplit(PlacementDirection.PLACE_ON_LEFT)
                        }
                        PlacementCell {
                            visible: dynamicFrameItem.canSplitVertically
                            buttonName: "placeModuleAsNewOnTopButton"
                            //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes above the current frame.
                            label: qsTr("Place Above")
                            labelColor: moveHereItem.textAndBorderColor
                            iconComponent: Component {
                                PlaceModuleNewInSplitFrameTopBottomIcon {
                                    moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                    showModuleKindIconOnTop: true
                                }
                            }
                            onActivated: dynamicFrameItem.placeBySplit(PlacementDirection.PLACE_ON_TOP)
                        }
                        PlacementCell {
                            buttonName: "placeModuleAsNewButton"
                            //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. The module goes into the current frame.
                            label: qsTr("Place In This Frame")
                            labelColor: moveHereItem.textAndBorderColor
                            iconComponent: Component {
                                PlaceModuleNewInCurrentFrameIcon {
                                    moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                }
                            }
                            onActivated: dynamicFrameItem.placeInThisFrame()
                        }
                        PlacementCell {
                            id: mergeCell
                            visible: moveHereRectangle.moduleAndAnalysisWaitingAndSelectedModuleCanMergeIt
                            buttonName: "placeModuleAsMergedButton"
                            //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. The waiting analysis's source or ROI is merged into the current module so that it tracks it.
                            label: qsTr("Merge Into Current Module")
                            labelColor: moveHereItem.textAndBorderColor
                            iconComponent: Component {
                                PlaceModuleMergeInCurrentFrameIcon {
                                    moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                }
                            }
                            onActivated: dynamicFrameItem.mergeIntoCurrentModule()
                        }
                        PlacementCell {
                            visible: dynamicFrameItem.canSplitVertically
                            buttonName: "placeModuleAsNewOnBottomButton"
                            //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes below the current frame.
                            label: qsTr("Place Below")
                            labelColor: moveHereItem.textAndBorderColor
                            iconComponent: Component {
                                PlaceModuleNewInSplitFrameTopBottomIcon {
                                    moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                    showModuleKindIconOnBottom: true
                                }
                            }
                            onActivated: dynamicFrameItem.placeBySplit(PlacementDirection.PLACE_ON_BOTTOM)
                        }
                        PlacementCell {
                            visible: dynamicFrameItem.canSplitHorizontally
                            buttonName: "placeModuleAsNewOnRightButton"
                            //: Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes to the right of the current frame.
                            label: qsTr("Place Right")
                            labelColor: moveHereItem.textAndBorderColor
                            iconComponent: Component {
                                PlaceModuleNewInSplitFrameLeftRightIcon {
                                    moduleKindIcon: multiFunctionOverlayColumnLayout.moduleKindIcon
                                    showModuleKindIconOnRight: true
                                }
                            }
                            onActivated: dynamicFrameItem.placeBySplit(PlacementDirection.PLACE_ON_RIGHT)
                        }
                    }
                }
            }
            }
        }

        Rectangle {
            id: borderHighlighterRectangle
            objectName: "borderHighlighterRectangle"
            anchors.fill: parent
            visible: false
            color: "transparent"
            border.width: 4
            border.color: "transparent"

            SequentialAnimation {
                id: highlightFrameAnimation
                loops: 1
                alwaysRunToEnd: true
                PropertyAction { target: borderHighlighterRectangle; property: "visible"; value: true }
                PropertyAction { target: borderHighlighterRectangle; property: "border.color"; value: ZyloColors.zyloAccentBlue }
                ColorAnimation {
                    target: borderHighlighterRectangle
                    property: "border.color"
                    from: ZyloColors.zyloAccentBlue
                    to: "transparent"
                    easing.type: Easing.InCubic
                    duration: 1100
                }
                PropertyAction { target: borderHighlighterRectangle; property: "visible"; value: false }
            }
        }
    }

    // ---- Dimming -------------------------------------------------------------
    Rectangle {
        id: dimmingRectangle
        objectName: "dimmingRectangle"
        anchors.fill: parent
        visible: false
        color: "#333333"
        opacity: 0.0
        border.width: 0

        function dimmedChanged() {
            if (!dynamicFrameItem || !dynamicFrameItem.frame)
                return
            if (dynamicFrameItem.frame.dimmed) {
                if (undimNumberAnimation.running)
                    undimNumberAnimation.stop()
                dimNumberAnimation.start()
            } else {
                if (dimNumberAnimation.running)
                    dimNumberAnimation.stop()
                undimNumberAnimation.start()
            }
        }

        PropertyAnimation {
            id: dimNumberAnimation
            target: dimmingRectangle
            property: "opacity"
            to: 0.1
            duration: 175
            alwaysRunToEnd: false
            onStarted: dimmingRectangle.visible = true
        }
        PropertyAnimation {
            id: undimNumberAnimation
            target: dimmingRectangle
            property: "opacity"
            to: 0
            duration: 175
            alwaysRunToEnd: false
            onStopped: dimmingRectangle.visible = false
        }
    }

    // ---- Cells of the body -----------------------------------------------------
    // An offer of an empty frame: the layout change pictured in a button,
    // with its caption below.
    component MergeCell: ColumnLayout {
        id: mergeCellItem
        property string buttonName
        property bool shown
        property string direction
        property int destination
        property string caption
        property int captionPixelSize: 16
        signal activated(int destination)
        visible: shown
        Layout.alignment: Qt.AlignTop | Qt.AlignHCenter

        Button {
            id: mergeButton
            objectName: mergeCellItem.buttonName
            contentItem: ColumnLayout {
                LayoutTransitionFromToIcon {
                    mergeDirection: mergeCellItem.direction
                    destinationLayoutType: mergeCellItem.destination
                }
            }
            background: Rectangle {
                anchors.fill: parent
                anchors.margins: 0
                radius: 5
                color: getBackgroundColor()
                function getBackgroundColor() {
                    return mergeButton.hovered ? ZyloColors.zyloAccentBlue : "#333333"
                }
            }
            onClicked: mergeCellItem.activated(mergeCellItem.destination)
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: mergeCellItem.caption
            color: "#ffffff"
            font.pixelSize: mergeCellItem.captionPixelSize
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }

    // A placement choice: a button picturing where the module goes, with its
    // label below.
    component PlacementCell: Item {
        id: placementCellItem
        property string buttonName
        property string label
        property Component iconComponent
        property color labelColor: "white"
        // The row's sizes and colours.
        readonly property var row: parent
        readonly property alias hovered: placementButton.hovered
        signal activated()
        Layout.preferredHeight: row.buttonHeight + row.underButtonTextHeight
        Layout.preferredWidth: row.buttonWidth

        Button {
            id: placementButton
            objectName: placementCellItem.buttonName
            height: placementCellItem.row.buttonHeight
            width: placementCellItem.row.buttonWidth
            contentItem: Loader {
                anchors.margins: 0
                sourceComponent: placementCellItem.iconComponent
            }
            background: Rectangle {
                anchors.fill: parent
                anchors.margins: 0
                radius: 5
                color: getBackgroundColor()
                function getBackgroundColor() {
                    return placementButton.hovered ? ZyloColors.zyloAccentBlue : placementCellItem.row.thickBorderColor
                }
            }
            onClicked: placementCellItem.activated()
        }
        Text {
            width: placementCellItem.row.buttonWidth
            height: placementCellItem.row.underButtonTextHeight
            anchors.top: placementButton.bottom
            anchors.topMargin: 10
            text: placementCellItem.label
            font.pixelSize: placementCellItem.row.underButtonTextFontPixelSize
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            color: placementCellItem.labelColor
        }
    }
}
