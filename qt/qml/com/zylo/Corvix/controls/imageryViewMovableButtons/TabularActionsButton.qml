import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import "MovableButtons.js" as MovableButtons

// Opens the table-based modules above itself. A pre-release build draws the
// glyph one step darker, so a screenshot tells such a build apart.
PopupLoaderButton {
    id: button
    // As the overflow decision compares it.
    objectName: "TablularActionsButton"

    required property Backend backend
    required property Item ivModule

    padding: 0
    hoverEnabled: true
    ToolTip.text: qsTr("Table-based Modules")
    ToolTip.visible: hovered && !popupShown && enabled
    ToolTip.delay: 500

    onClicked: MovableButtons.togglePlacedByButton(App, button.Overlay.overlay, button, popupLoader.make(), ivModule, 0, 0)

    contentItem: Text {
        objectName: "tabularActionsButtonText"
        text: "\uf0ce"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: App.primaryButtonFontAwesomePixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.popupShown ? ZyloColors.zyloAccentBlue
                                    : button.backend && button.backend.isPrerelease ? "#cbcbcb"
                                                                                   : ZyloColors.cameraBarForegroundColor
    }

    background: ModeButtonBackgroundRectangle {
        selected: button.popupShown
    }
}
