import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import QtQuick.Templates as T
import "MovableButtons.js" as MovableButtons

// Opens the table-based modules above itself. A pre-release build draws the
// glyph one step darker, so a screenshot tells such a build apart.
Button {
    id: button
    // As the overflow decision compares it.
    objectName: "TablularActionsButton"

    required property Backend backend
    required property Item ivModule
    required property T.Popup popup

    padding: 0
    hoverEnabled: true
    ToolTip.text: qsTr("Table-based Modules")
    ToolTip.visible: hovered && !popup.visible && enabled
    ToolTip.delay: 500

    onClicked: MovableButtons.togglePlacedByButton(App, button.Overlay.overlay, button, popup, ivModule, 0, 0)

    contentItem: Text {
        objectName: "tabularActionsButtonText"
        text: "\uf0ce"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: App.primaryButtonFontAwesomePixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.popup.visible ? ZyloColors.zyloAccentBlue
                                    : button.backend && button.backend.isPrerelease ? "#cbcbcb"
                                                                                   : ZyloColors.cameraBarForegroundColor
    }

    background: ModeButtonBackgroundRectangle {
        selected: button.popup.visible
    }
}
