import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import "MovableButtons.js" as MovableButtons

// Opens the document's filter chain. The funnel tells how the chain's last
// run went while the chain is in use (green ready, yellow busy, red error);
// the check or cross beside it tells whether the chain is in use at all.
PopupLoaderButton {
    id: button
    objectName: "FiltersButton"

    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel

    function togglePopup() {
        MovableButtons.togglePlacedByFrame(App, button.Overlay.overlay, button, popupLoader.make(), ivModule, ivModuleModel, 30, 0)
    }

    padding: 0
    hoverEnabled: true
    ToolTip.text: qsTr("Manage Filters")
    ToolTip.visible: hovered && !popupShown && enabled
    ToolTip.delay: 500

    onClicked: togglePopup()

    contentItem: Item {
        id: filterButtonText
        objectName: "filterButtonText"

        Text {
            id: filterPopupButtonMainIconText
            objectName: "filterPopupButtonMainIconText"
            function safeGetColorByStatusAndPopupVisibility() {
                let color = ZyloColors.cameraBarForegroundColor
                if (button.popupShown)
                    return ZyloColors.zyloAccentBlue
                const doc = button.ivModuleModel ? button.ivModuleModel.documentModel : null
                if (doc && doc.filterChain.enabled && doc.filterChain.atLeastOneFilterInChainIsActive) {
                    if (doc.filterStatus === DocumentModel.FILTER_READY)
                        color = ZyloColors.corvixAccentGreen
                    else if (doc.filterStatus === DocumentModel.FILTER_BUSY)
                        color = "yellow"
                    else if (doc.filterStatus === DocumentModel.FILTER_ERROR)
                        color = ZyloColors.corvixAccentRed
                }
                return color
            }
            anchors.fill: parent
            anchors.rightMargin: 7
            anchors.bottomMargin: 3
            text: "\uf0b0"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: App.primaryButtonFontAwesomePixelSize + 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: safeGetColorByStatusAndPopupVisibility()
        }
        Text {
            id: filterPopupButtonSubIconText
            objectName: "filterPopupButtonSubIconText"
            // A view outliving its module during teardown reads no chain.
            function inUse() {
                const chain = button.ivModuleModel?.documentModel?.filterChain
                return !!chain && chain.enabled && chain.atLeastOneFilterInChainIsActive
            }
            function getText() {
                return inUse() ? "\uf00c" : "\uf00d"
            }
            function getRightMargin() {
                return inUse() ? 1 : 3
            }
            function getColor() {
                if (button.popupShown)
                    return ZyloColors.zyloAccentBlue
                return inUse() ? ZyloColors.corvixAccentGreen : ZyloColors.cameraBarForegroundColor
            }
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: getRightMargin()
            text: getText()
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 12
            color: getColor()
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    background: ModeButtonBackgroundRectangle {
        selected: button.popupShown
    }
}
