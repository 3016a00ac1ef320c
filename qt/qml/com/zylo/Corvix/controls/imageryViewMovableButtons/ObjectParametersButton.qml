import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import "MovableButtons.js" as MovableButtons

// Opens the object parameters; green with a check while the user's
// parameters override the recording's.
PopupLoaderButton {
    id: button
    objectName: "ObjectParametersButton"

    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel
    property var paramsOverride: ivModuleModel?.documentModel?.objectParameters?.override ?? false

    function overrideColor() {
        if (popupShown)
            return ZyloColors.zyloAccentBlue
        return paramsOverride ? ZyloColors.corvixAccentGreen : ZyloColors.cameraBarForegroundColor
    }

    // Right aligned in a frame without neighbours: clear of a camera's
    // wider group, or 20 in from the module's edge for a file.
    function togglePopup() {
        MovableButtons.togglePlacedByFrame(App, button.Overlay.overlay, button, popupLoader.make(), ivModule, ivModuleModel,
                                           ivModuleModel.documentModel.isLive ? 120 : 20, 0)
    }

    padding: 0
    hoverEnabled: true
    ToolTip.text: qsTr("Object Parameters")
    ToolTip.visible: hovered && !popupShown && enabled
    ToolTip.delay: 500

    onClicked: togglePopup()

    contentItem: Item {
        id: buttonText
        objectName: "objectParametersButtonText"

        Text {
            objectName: "objectParametersMainIconText"
            anchors.fill: parent
            anchors.rightMargin: 8
            text: "\uf2c7"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: App.primaryButtonFontAwesomePixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: button.overrideColor()
        }
        Text {
            objectName: "objectParametersSubIconText"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: (button.ivModuleModel?.documentModel?.objectParameters?.override ?? false) ? 1 : 3
            text: button.paramsOverride ? "\uf00c" : "\uf00d"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 12
            color: button.overrideColor()
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    background: ModeButtonBackgroundRectangle {
        selected: button.popupShown
    }
}
