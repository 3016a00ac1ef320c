import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The configuration icon bar's button for the window's two bars: its icon
// shows the bars in force, a click opens its own arrangement popup right
// aligned under it, or closes it while it shows.
Button {
    id: headerAndFooterConfigButton

    required property WindowModel windowModel
    property alias highlightHeader: windowIcon.highlightHeader
    property alias highlightFooter: windowIcon.highlightFooter
    property color iconColor: ZyloColors.cameraBarForegroundColor
    property color bgHoveredColor: "#13ffffff"
    readonly property alias configPopup: configPopupItem
    // A press outside the popup closes it before the click on this button
    // arrives: a click that soon after a close only closes.
    property double popupHiddenAt: 0

    width: 40
    height: 46
    implicitWidth: width
    implicitHeight: height
    padding: 0
    hoverEnabled: true

    background: Rectangle {
        color: headerAndFooterConfigButton.hovered ? headerAndFooterConfigButton.bgHoveredColor : "transparent"
    }
    contentItem: Item {
        WindowHeaderAndFooterIcon {
            id: windowIcon
            anchors.centerIn: parent
            iconColor: configPopupItem.visible ? ZyloColors.zyloAccentBlue : headerAndFooterConfigButton.iconColor
            iconHovered: headerAndFooterConfigButton.hovered
        }
    }

    ToolTip.visible: hovered && !configPopupItem.visible
    ToolTip.delay: 500
    ToolTip.text: qsTr("Show or Hide Top Toolbar/Thumbnail Bar")

    function togglePopup() {
        if (configPopupItem.visible || Date.now() - popupHiddenAt < 250) {
            configPopupItem.close()
            return
        }
        App.placePopup(configPopupItem, () => Qt.point(width - configPopupItem.width, height))
        configPopupItem.open()
    }

    onClicked: togglePopup()

    HeaderAndFooterConfigPopup {
        id: configPopupItem
        objectName: "headerAndFooterConfigPopup"
        windowModel: headerAndFooterConfigButton.windowModel
        onAboutToHide: headerAndFooterConfigButton.popupHiddenAt = Date.now()
    }
}
