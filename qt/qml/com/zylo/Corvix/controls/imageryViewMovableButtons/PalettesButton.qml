import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import "MovableButtons.js" as MovableButtons

// Opens the palettes. Shows the document's palette as a small upright strip
// (first colour at the bottom) in a light frame, accent blue while open.
PopupLoaderButton {
    id: button
    objectName: "PalettesButton"

    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel

    padding: 0
    hoverEnabled: true
    ToolTip.text: qsTr("Palettes")
    ToolTip.visible: hovered && !popupShown && enabled
    ToolTip.delay: 500

    onClicked: MovableButtons.togglePlacedByFrame(App, button.Overlay.overlay, button, popupLoader.make(), ivModule,
                                                  ivModuleModel, 30, 0)

    Rectangle {
        objectName: "palettePreviewFrame"
        anchors.centerIn: parent
        width: 14
        height: 22
        color: ZyloColors.cameraBarForegroundColor
        border.width: 1
        border.color: button.popupShown ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
    }
    Image {
        objectName: "palettePreviewImage"
        anchors.centerIn: parent
        width: 12
        height: 20
        asynchronous: true
        sourceSize.width: 1
        sourceSize.height: 256
        // One pixel per palette colour; the item stretches it. Loaded only
        // while the button shows (the menu's copy not while the menu is
        // closed).
        source: button.visible ? (button.ivModuleModel?.documentModel?.paletteSource ?? "") : ""
    }

    background: ModeButtonBackgroundRectangle {
        selected: button.popupShown
    }
}
