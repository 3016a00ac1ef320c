import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The view of one frame of a tab. Least form until the frame view with its
// module selector, placement overlay and actions exists: a header with the
// selected module's name (the top-left frame carries the main-menu mark, the
// top-right one the configuration mark) and a body that shows the selected
// module's view. A layout whose tab holds fewer frames than it shows passes
// no frame: the pane stays empty.
Item {
    id: dynamicFrame
    objectName: "dynamicFrame"

    required property Frame frame
    required property Backend backend
    required property WindowModel windowModel
    required property Tab tabModel
    required property EditModuleNameDialog editModuleNameDialog
    required property TabLayoutTransitionCurtain layoutTransitionItem

    property bool canSplitHorizontally: false
    property bool canSplitVertically: false
    property bool topLeft: false
    property bool topRight: false

    readonly property Module selectedModule: frame ? frame.selectedModule : null
    property Item shownView: null

    clip: true

    // Puts the selected module's view into the body; its view is made on
    // first read, in the view engine of the frame's container.
    function showSelectedModule() {
        const view = selectedModule ? selectedModule.view : null
        if (shownView && shownView !== view)
            shownView.visible = false
        shownView = view
        if (!view)
            return
        view.parent = frameBody
        view.anchors.fill = frameBody
        view.visible = true
    }

    onSelectedModuleChanged: showSelectedModule()
    Component.onCompleted: {
        if (frame)
            frame.container = frameBody
        showSelectedModule()
    }

    Connections {
        target: dynamicFrame.selectedModule
        function onViewChanged() {
            dynamicFrame.showSelectedModule()
        }
    }

    Rectangle {
        id: frameHeader
        anchors.left: parent.left
        anchors.right: parent.right
        height: 30
        color: dynamicFrame.frame && dynamicFrame.frame.isActive ? ZyloColors.activeFrameHeaderBackgroundColor
                                                                 : ZyloColors.tabAndFrameHeaderBackgroundColor

        Text {
            id: menuMark
            visible: dynamicFrame.topLeft
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "\uf0c9"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 16
            color: ZyloColors.tabAndFrameHeaderForegroundColor
        }
        Text {
            anchors.left: menuMark.visible ? menuMark.right : parent.left
            anchors.leftMargin: 8
            anchors.right: configurationMark.visible ? configurationMark.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: dynamicFrame.selectedModule ? dynamicFrame.selectedModule.name
                                              : (dynamicFrame.frame ? qsTr("Empty frame") : "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: ZyloColors.tabAndFrameHeaderForegroundColor
        }
        Text {
            id: configurationMark
            visible: dynamicFrame.topRight
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "\uf013"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 16
            color: ZyloColors.tabAndFrameHeaderForegroundColor
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (dynamicFrame.backend && dynamicFrame.frame)
                    dynamicFrame.backend.setActiveFrame(dynamicFrame.frame)
            }
            onDoubleClicked: {
                if (!dynamicFrame.selectedModule || !dynamicFrame.editModuleNameDialog)
                    return
                dynamicFrame.editModuleNameDialog.moduleToEdit = dynamicFrame.selectedModule
                dynamicFrame.editModuleNameDialog.open()
            }
        }
    }

    Rectangle {
        id: frameBody
        objectName: "frameBody"
        anchors.top: frameHeader.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: ZyloColors.greetingScreenColor
    }
}
