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
            framePool.liftFromPanes()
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

        // The old layout leaves the window when the loader lets it go, and
        // with it whatever its panes hold: every item of a frame view (an
        // image view's thousands) would give up its scene-graph nodes and
        // make them all again in the new pane. Lifted out of the panes first
        // into a holder that stays in the window and shown, the views keep
        // their nodes, and the new panes take them as they are.
        function liftFromPanes() {
            for (let index = 0; index < views.length; ++index) {
                const view = views[index] || null
                if (view && view.parent !== framePool && view.parent !== viewHolder) {
                    view.anchors.fill = undefined
                    view.parent = viewHolder
                }
            }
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

        // While a module waits to be placed, what the click that places it
        // would make is made here in idle turns of the event loop, one part
        // a turn (App.doWhenIdle): the view of the frame a split adds (a
        // layout of n frames shows frames 0 to n - 1, and each split shows
        // frame n as well), hidden, and the waiting module's own view,
        // unplaced. The click then moves both into their panes instead of
        // making them, along with the new layout. A view the next layout
        // leaves out goes with it, as any view left out does.
        readonly property var shownFrames: [1, 3, 4, 3, 3, 3, 2, 2]

        function makeAhead() {
            const type = tabLayoutContainer.tabModel ? tabLayoutContainer.tabModel.layoutType : -1
            const added = type >= 0 && type < shownFrames.length ? shownFrames[type] : 4
            if (added < 4 && !views[added]) {
                App.doWhenIdle(tabLayoutContainer, () => {
                    // Passed over once the module is placed.
                    if (tabLayoutContainer.placing && !framePool.views[added])
                        framePool.makeView(added, {})
                })
            }
            App.doWhenIdle(tabLayoutContainer, () => {
                const waiting = tabLayoutContainer.backend ? tabLayoutContainer.backend.newModuleWaitingToBeFramedByUser
                                                           : null
                if (tabLayoutContainer.placing && waiting && !waiting.frame)
                    waiting.makeViewAhead(framePool)
            })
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

    // Where the frame views wait while one layout view replaces another
    // (see liftFromPanes); empty between changes.
    Item {
        id: viewHolder
        objectName: "frameViewHolder"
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
