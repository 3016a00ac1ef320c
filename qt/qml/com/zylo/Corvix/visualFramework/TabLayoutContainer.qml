import QtQuick
import com.zylo.Corvix

// The content of one tab: the layout view that the tab's layout type names,
// replaced whenever the type changes, and the two overlays all frames of the
// tab share (the module-name dialog and the layout curtain). The window's
// tab area makes one per tab; only the selected tab's is visible, and the
// hidden ones keep their layout views. While a workspace is opened or saved
// it takes no input.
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

        // The old layout view and its frame views go and the new one is made
        // at once, under the curtain, which then fades out.
        function loadLayout(source) {
            layoutChangeTransitionCurtainItem.transitionIn.start()
            if (source === "") {
                layoutLoader.source = ""
            } else {
                layoutLoader.setSource(source, {
                    "tabModel": tabLayoutContainer.tabModel,
                    "backend": tabLayoutContainer.backend,
                    "windowModel": tabLayoutContainer.windowModel,
                    "editModuleNameDialog": editModuleNameDialog,
                    "layoutTransitionItem": layoutChangeTransitionCurtainItem
                })
            }
            layoutChangeTransitionCurtainItem.transitionOut.start()
        }

        Component.onCompleted: loadLayout(tabLayoutContainer.layoutSource())
    }

    EditModuleNameDialog {
        id: editModuleNameDialog
        y: 50
    }

    TabLayoutTransitionCurtain {
        id: layoutChangeTransitionCurtainItem
        z: 10
    }

    Connections {
        target: tabLayoutContainer.tabModel
        function onLayoutTypeChanged() {
            tabLayoutContainer.layoutTypeChanged()
        }
    }
}
