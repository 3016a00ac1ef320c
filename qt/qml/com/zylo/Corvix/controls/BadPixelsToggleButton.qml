import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// Shows whether the document's user bad-pixel replacement is in force; on
// only while a replacement exists for a preset the source has. Its user
// sets what a click does.
Button {
    id: badPixelsToggleButton

    required property DocumentModel documentModel
    property string presetOrModeText: ""
    property alias bpIcon: bpIconImage

    readonly property bool usable: !!documentModel && (documentModel.hasBPMask & documentModel.availablePresets) !== 0
    readonly property bool on: usable && documentModel.applyBP

    enabled: usable
    padding: 0
    hoverEnabled: true
    ToolTip.text: {
        let tip = enabled ? qsTr("Toggle Bad Pixel Correction On/Off") : qsTr("Bad Pixel Correction Not Available")
        if (presetOrModeText !== "")
            tip += " - " + presetOrModeText
        return tip
    }
    ToolTip.visible: hovered
    ToolTip.delay: 500

    contentItem: Item {
        Image {
            id: bpIconImage
            objectName: "bpIcon"
            anchors.centerIn: parent
            asynchronous: true
            fillMode: Image.Pad
            // Loaded only while the toggle shows.
            source: !badPixelsToggleButton.visible ? "" : badPixelsToggleButton.on ? "qrc:/icons/userCorrAndBadPixelIcons/User_BP_on.png"
                                             : "qrc:/icons/userCorrAndBadPixelIcons/User_BP_off.png"
        }
        Text {
            objectName: "bpGlyph"
            anchors.centerIn: bpIconImage
            anchors.horizontalCenterOffset: -0.25
            anchors.verticalCenterOffset: -0.5
            width: bpIconImage.paintedWidth
            text: badPixelsToggleButton.on ? "\uf00c" : "\uf00d"
            color: badPixelsToggleButton.on ? "green" : ZyloColors.cameraBarForegroundColor
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 17
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    background: ModeButtonBackgroundRectangle {
        selected: false
    }
}
