import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The button for the window's two bars: its icon shows the bars in force
// when its host binds both highlights, a click opens its own arrangement
// popup right aligned under it, or closes it while it shows.
Button {
    id: headerAndFooterConfigButton

    required property WindowModel windowModel
    property color backgroundColor: "transparent"
    property color backgroundHoveredColor: "#13ffffff"
    property alias highlightIconHeader: icon.highlightHeader
    property alias highlightIconFooter: icon.highlightFooter
    property int fontIconSize: 26
    readonly property alias configPopup: headerAndFooterConfigPopup
    // A press outside the popup closes it before the click on this button
    // arrives: a click that soon after a close only closes.
    property double popupHiddenAt: 0

    implicitWidth: 38
    implicitHeight: 32
    padding: 0
    hoverEnabled: true

    background: ModeButtonBackgroundRectangle {
        color: headerAndFooterConfigButton.hovered ? headerAndFooterConfigButton.backgroundHoveredColor
                                                   : headerAndFooterConfigButton.backgroundColor
        selected: headerAndFooterConfigPopup.visible && icon.highlightHeader === undefined
                  && icon.highlightFooter === undefined
    }
    contentItem: WindowHeaderAndFooterIcon {
        id: icon
        objectName: "windowHeaderAndFooterIcon"
        enabled: headerAndFooterConfigButton.enabled
        iconSize: headerAndFooterConfigButton.fontIconSize
        iconHovered: headerAndFooterConfigButton.hovered
    }

    // Its tip would cover the popup's first row, just under the button.
    ToolTip.visible: hovered && !headerAndFooterConfigPopup.visible
    ToolTip.delay: 500
    ToolTip.text: qsTr("Show or Hide Top Toolbar/Thumbnail Bar",
                       "shows or hides the top toolbar and the bottom thumbnail bar")

    function togglePopup() {
        if (headerAndFooterConfigPopup.visible || Date.now() - popupHiddenAt < 250) {
            headerAndFooterConfigPopup.close()
            return
        }
        App.placePopup(headerAndFooterConfigPopup, () => Qt.point(width - headerAndFooterConfigPopup.width, height))
        headerAndFooterConfigPopup.open()
    }

    onClicked: togglePopup()

    HeaderAndFooterConfigPopup {
        id: headerAndFooterConfigPopup
        objectName: "headerAndFooterConfigPopup"
        windowModel: headerAndFooterConfigButton.windowModel
        onAboutToHide: headerAndFooterConfigButton.popupHiddenAt = Date.now()
    }
}
