import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The footer of a window: a one-pixel line along its top and the
// collections bar. It slides open (115) and shut (0) with the window's
// footer flag, takes no input while a module is moved, a new module waits
// for its frame or a workspace is opened or saved, and hands the keys that
// reach it to the hotkey mediator, so hotkeys work while focus is here.
// The window lays its tabs out above its top edge.
Item {
    id: footerBar

    required property Backend backend
    required property WindowModel windowModel
    required property ThumbnailPreviewPopup thumbnailPreviewPopupDelegate

    property bool footerVisible: windowModel.windowFooter
    readonly property int thumbnailBarOpenHeight: 115
    readonly property int thumbnailBarCollapsedHeight: 0
    readonly property int thumbnailBarContentHeight: thumbnailBarOpenHeight - thumbnailBarCollapsedHeight
    property alias collectionsBar: collectionsBarItem

    // The first showing, while the window is built, takes the height at
    // once; every later change slides.
    height: thumbnailBarCollapsedHeight
    enabled: !backend.moduleIsMoving && !backend.newModuleFramingInProgress && !backend.workspace.switchInProgress

    onFooterVisibleChanged: height = footerVisible ? thumbnailBarOpenHeight : 0
    Component.onCompleted: {
        if (footerVisible)
            height = thumbnailBarOpenHeight
        slides = true
    }

    property bool slides: false
    Behavior on height {
        enabled: footerBar.slides
        PropertyAnimation {
            duration: 300
            easing.type: Easing.Linear
        }
    }

    Keys.onPressed: event => {
        event.accepted = footerBar.backend.hotkeyMediatorModel.handleHotkey(event.modifiers, event.key,
                                                                            event.isAutoRepeat)
    }
    Keys.onReleased: event => {
        // A held key's repeated releases go on to the window.
        if (event.isAutoRepeat) {
            event.accepted = false
            return
        }
        event.accepted = footerBar.backend.hotkeyMediatorModel.handleHotkeyReleased(event.modifiers, event.key)
    }

    function pulseRecentlyUsedIndicator() {
        collectionsBarItem.pulseRecentlyUsedIndicator()
    }

    Rectangle {
        id: footerTopBorderRectangle
        objectName: "footerTopBorderRectangle"
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Qt.lighter(ZyloColors.fileBarBaseBackgroundColor, 1.5)
    }

    CollectionsBar {
        id: collectionsBarItem
        objectName: "collectionsBar"
        anchors.top: footerTopBorderRectangle.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        backend: footerBar.backend
        windowModel: footerBar.windowModel
        thumbnailPreviewPopupDelegate: footerBar.thumbnailPreviewPopupDelegate
        footerHeight: footerBar.thumbnailBarContentHeight
    }
}
