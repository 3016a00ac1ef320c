import QtQuick
import com.zylo.Corvix

// The content of one tab: the layout view that the tab's layout type names,
// replaced whenever the type changes, the frame views its panes show, and
// the two overlays all frames of the tab share (the module-name dialog and
// the layout curtain). The window's tab area makes one per tab; only the
// selected tab's is visible, and the hidden ones keep their layout views.
// While a workspace is opened or saved it takes no input.
Item {
    id: tabLayoutContainer

    required property Backend backend
    required property WindowModel windowModel
    required property Tab tabModel
    required property int tabIndex

    anchors.fill: parent
    enabled: !(backend && backend.workspace.switchInProgress)
    visible: windowModel !== null && windowModel.selectedTabIndex === tabIndex

    readonly property alias layoutItem: layoutLoader.item
    // A module waits for a frame or is moved while this tab shows: the split
    // that places it will want a frame view the layout does not show yet.
    readonly property bool placing: visible && backend !== null
                                    && (backend.newModuleFramingInProgress || backend.moduleIsMoving)
    onPlacingChanged: if (placing) framePool.makeAhead()

    // The layout view's file for the tab's layout type; empty for a code that
    // names none.
    function layoutSource() {
        const type = tabModel ? tabModel.layoutType : -1
        const names = ["SingleFrameLayout", "TwoPlusOneHorizontalLayout", "TwoByTwoQuadrantLayout",
                       "OnePlusTwoVerticalLayout", "TwoPlusOneVerticalLayout", "OnePlusTwoHorizontalLayout",
                       "TwoHorizontalLayout", "TwoVerticalLayout"]
        for (let code = 0; code < names.length; ++code) {
            if (type === code)
                return "layouts/" + names[code] + ".qml"
        }
        return ""
    }

    function layoutTypeChanged() {
        layoutLoader.loadLayout(layoutSource())
    }

    Loader {
        id: layoutLoader
        anchors.fill: parent
        asynchronous: false

        // The old layout view goes and the new one is made at once, under the
        // curtain, which then fades out. The frame views move from the old
        // layout's panes to the new one's; those of frames the new layout
        // leaves out go.
        function loadLayout(source) {
            layoutChangeTransitionCurtainItem.transitionIn.start()
            framePool.beginLayout()
            if (source === "") {
                layoutLoader.source = ""
            } else {
                layoutLoader.setSource(source, {
                    "tabModel": tabLayoutContainer.tabModel,
                    "backend": tabLayoutContainer.backend,
                    "windowModel": tabLayoutContainer.windowModel,
                    "editModuleNameDialog": moduleNameDialog,
                    "layoutTransitionItem": layoutChangeTransitionCurtainItem,
                    "framePool": framePool
                })
            }
            framePool.dropUnplaced()
            // The placed frames that are empty now show their offers.
            framePool.offersHeld = false
            layoutChangeTransitionCurtainItem.transitionOut.start()
        }

        Component.onCompleted: loadLayout(tabLayoutContainer.layoutSource())
    }

    // The tab's frame views by frame index. A frame (the tab always holds
    // four) keeps its view while the layouts that follow show it: the view is
    // moved to the new layout's pane for its index and takes that place's
    // flags, and the module views in it stay where they are. Making every
    // frame view anew was most of the cost of a layout change. A view no
    // pane took while a layout was made is hidden and destroyed, after the
    // handler that may have asked for the change has returned.
    Item {
        id: framePool
        objectName: "framePool"
        visible: false

        property var views: []
        property var placed: []
        // While a change of layout moves the modules of the frames it leaves
        // out, an empty frame's offers wait: the frame left empty is one
        // whose view is about to go, and the offers of the frames that stay
        // follow once the new layout stands.
        property bool offersHeld: false

        function beginLayout() {
            placed = []
        }

        // The pool owns the views; the panes only show them, and go with
        // their layout.
        function makeView(index, flags) {
            flags.frameIndex = index
            const view = frameViewComponent.createObject(framePool, flags)
            if (!view)
                return null
            const kept = views.slice()
            kept[index] = view
            views = kept
            return view
        }

        // The view of the pane's frame, made on first use, in the pane.
        function place(pane) {
            const index = pane.frameIndex
            let view = views[index] || null
            const flags = {
                canSplitHorizontally: pane.canSplitHorizontally,
                canSplitVertically: pane.canSplitVertically,
                topLeft: pane.topLeft,
                topRight: pane.topRight
            }
            if (view) {
                for (const name in flags)
                    view[name] = flags[name]
            } else {
                view = makeView(index, flags)
                if (!view)
                    return null
            }
            // The pane fills itself with the view once it has a size.
            view.anchors.fill = undefined
            view.parent = pane
            placed = placed.concat([index])
            return view
        }

        // While a module waits to be placed, the views of the frames the
        // layout leaves out are made here, hidden, one to an idle turn of
        // the event loop (App.doWhenIdle): the click that splits a frame
        // then moves a made view into the new pane instead of making one,
        // along with the new layout and the module's view. One that the
        // next layout leaves out goes with it, as any view left out does.
        function makeAhead() {
            for (let index = 0; index < 4; ++index) {
                if (views[index])
                    continue
                App.doWhenIdle(tabLayoutContainer, () => {
                    // Passed over once the module is placed.
                    if (tabLayoutContainer.placing && !framePool.views[index])
                        framePool.makeView(index, {})
                })
            }
        }

        function dropUnplaced() {
            const kept = []
            for (let index = 0; index < views.length; ++index) {
                const view = views[index] || null
                if (view && placed.indexOf(index) < 0) {
                    // Its offers stay unmade until the view is deleted.
                    view.offersHeld = true
                    view.visible = false
                    view.anchors.fill = undefined
                    view.parent = framePool
                    view.destroy()
                } else {
                    kept[index] = view
                }
            }
            views = kept
        }
    }

    Component {
        id: frameViewComponent

        DynamicFrame {
            property int frameIndex: -1

            frame: tabLayoutContainer.tabModel && tabLayoutContainer.tabModel.frames
                   ? tabLayoutContainer.tabModel.frames.at(frameIndex) : null
            backend: tabLayoutContainer.backend
            windowModel: tabLayoutContainer.windowModel
            tabModel: tabLayoutContainer.tabModel
            editModuleNameDialog: moduleNameDialog
            layoutTransitionItem: layoutChangeTransitionCurtainItem
            offersHeld: framePool.offersHeld
        }
    }

    EditModuleNameDialog {
        id: moduleNameDialog
        y: 50
    }

    TabLayoutTransitionCurtain {
        id: layoutChangeTransitionCurtainItem
        z: 10
    }

    Connections {
        target: tabLayoutContainer.tabModel
        function onLayoutTypeAboutToChange() {
            framePool.offersHeld = true
        }
        function onLayoutTypeChanged() {
            tabLayoutContainer.layoutTypeChanged()
        }
    }
}
