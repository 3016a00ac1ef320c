import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQuick.Window
import com.zylo.qorui
import com.zylo.Corvix

// The view of one frame of a tab: a 30-pixel header (`DynamicFrameHeader`:
// the window's main-menu button in the top-left frame, the module selector
// with its count, the close, rename and move buttons, the hotkey indicator,
// and in the top-right frame the close-tab button and the configuration
// icons) over a body that shows the selected module's view, the merge and
// collapse offers of an empty frame (`DynamicFrameEmptyOffers`), a busy
// cover while a view is made, and, while a module is moved or a new one
// waits, the overlay with the placement choices
// (`DynamicFramePlacementOverlay`). The root shows the selected module's
// view, keeps the frame active and focused, answers the models' requests and
// runs the placement choices. Frames flash when the application points at
// them and dim while another frame's popup is open.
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
    readonly property color frameHeaderButtonBackgroundHoveredColor: Qt.darker(dynamicFrameHeader.backgroundColor, 1.15)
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
    // While the frame is dimmed for another frame's popup.
    readonly property bool dimmingShown: dimmingRectangle.visible
    // Set while the tab's layout changes, and for good once the view goes:
    // an empty frame's offers are not made for a view about to go.
    property bool offersHeld: false

    enabled: frame ? !frame.dimmed : true
    clip: true

    function isAppWindow(view) {
        return view !== null && view !== undefined && view.confirmationComplexSettingsSaveDialog !== undefined
               && typeof view.showConfirmationDialog === "function"
    }

    // ---- Main-menu button and configuration icons ------------------------
    function determineMenuButtonState() {
        const menu = dynamicFrameHeader.menuButtonLoader.item
        const icons = dynamicFrameHeader.configIconsLoader.item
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
                dynamicFrameHeader.closeModuleButton.attemptModuleClose(index)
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
        dynamicFrameHeader.highlight()
        highlightFrameAnimation.start()
    }

    function highlightNumberOfModulesInFrame() {
        if (!frame || !frame.modules)
            return
        for (let i = 0; i < frame.modules.rowCount(); ++i) {
            const module = frame.modules.at(i)
            if (module && module.notifyUserThatModuleWasAddedOrMoved) {
                module.notifyUserThatModuleWasAddedOrMoved = false
                dynamicFrameHeader.highlightModuleCount()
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
        dynamicFrameHeader.moduleSelector.currentIndex = thisFrame.selectedModuleIndex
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
        dynamicFrameHeader.moduleSelector.currentIndex = thisFrame.selectedModuleIndex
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

    // ---- Header ------------------------------------------------------------
    DynamicFrameHeader {
        id: dynamicFrameHeader
        frameView: dynamicFrameItem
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

        // Made only while the frame is empty: most frames hold a module.
        Loader {
            id: noModulesLoader
            objectName: "noModulesLoader"
            anchors.fill: parent
            active: !dynamicFrameItem.offersHeld
                    && (dynamicFrameItem.backend && dynamicFrameItem.backend.moduleIsMoving ? false : (dynamicFrameItem.frame ? dynamicFrameItem.frame.modules.size === 0 : false))
            sourceComponent: DynamicFrameEmptyOffers {
                frameView: dynamicFrameItem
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

        // ---- Placement overlay ---------------------------------------------
        DynamicFramePlacementOverlay {
            id: moveHereRectangle
            frameView: dynamicFrameItem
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
}
