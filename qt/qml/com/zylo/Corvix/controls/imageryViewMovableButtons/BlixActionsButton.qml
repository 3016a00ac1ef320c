import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import "MovableButtons.js" as MovableButtons

// Opens the fusion actions; its drawn icon tells how far the infrared
// recording is fused with a visible one: green and filled when aligned in
// image and time (or in image with a still visible picture), gold when half
// done, crossed out when fusion cannot be used.
PopupLoaderButton {
    id: button
    objectName: ""

    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel

    readonly property bool imageAligned: ivModuleModel?.documentModel?.hasImageAlign ?? false
    readonly property bool timeAligned: ivModuleModel?.documentModel?.hasTimeAlign ?? false
    property bool hasStaticBlixVisibleFile: (ivModuleModel?.documentModel?.staticVisibleFileUrl ?? "") !== ""
    property bool crossoutIcon: {
        if (hasStaticBlixVisibleFile)
            return false
        if ((ivModuleModel?.documentModel?.isFile ?? false)
                && (ivModuleModel?.documentModel?.filePlayer?.visNumFrames ?? 0) <= 1)
            return true
        return ivModuleModel?.documentModel?.timeAlignMayBeInvalid ?? false
    }
    property bool fillBlixIcon: hasStaticBlixVisibleFile ? imageAligned : imageAligned && timeAligned
    property color blixIconColor: {
        if (crossoutIcon)
            return ZyloColors.cameraBarForegroundColor
        if (hasStaticBlixVisibleFile)
            return imageAligned ? ZyloColors.corvixAccentGreen : ZyloColors.cameraBarForegroundColor
        if (imageAligned && timeAligned)
            return ZyloColors.corvixAccentGreen
        if (imageAligned !== timeAligned)
            return ZyloColors.zyloSecondaryGold
        return ZyloColors.cameraBarForegroundColor
    }

    // One pixel lower than the other button-placed popups; nothing dims.
    function togglePopup() {
        MovableButtons.togglePlacedByButton(App, button.Overlay.overlay, button, popupLoader.make(), ivModule, 0, -1)
    }

    padding: 0
    hoverEnabled: true
    ToolTip.text: "BLIX"
    ToolTip.visible: hovered && !popupShown
    ToolTip.delay: 500

    onClicked: togglePopup()

    contentItem: Item {
        anchors.centerIn: parent

        BlixStateIcon {
            objectName: "blixStateIcon"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 1
            designedWidth: Math.trunc(button.width - 2)
            designedHeight: Math.trunc(button.width - 2)
            fillOverlap: button.fillBlixIcon
            iconColor: button.blixIconColor
            crossout: button.crossoutIcon
        }
    }

    background: ModeButtonBackgroundRectangle {
        selected: button.popupShown
    }
}
