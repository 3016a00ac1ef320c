import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// Shows whether the document's user bad-pixel replacement is in force; on
// only while a replacement exists for a preset the source has. Its user
// sets what a click does; the button never writes the document.
Button {
    id: badPixelsToggleButton

    required property DocumentModel documentModel
    property string presetOrModeText: ""
    property alias bpIcon: bpIconImage

    readonly property bool usable: !!documentModel && (documentModel.hasBPMask & documentModel.availablePresets) !== 0
    readonly property bool on: usable && documentModel.applyBP

    function getToolTipText() {
        let tip = enabled ? qsTr("Toggle Bad Pixel Correction On/Off") : qsTr("Bad Pixel Correction Not Available")
        if (presetOrModeText !== "")
            tip += " - " + presetOrModeText
        return tip
    }

    enabled: usable
    padding: 0
    hoverEnabled: true
    font.pixelSize: 22
    font.family: ZyloFonts.zyloCustom.name
    // The button's text is never painted: the icon and glyph stand for it.
    text: "\uff9d"
    ToolTip.text: getToolTipText()
    ToolTip.visible: hovered
    ToolTip.delay: 500

    contentItem: Rectangle {
        color: "transparent"
        anchors.centerIn: parent

        Image {
            id: bpIconImage
            objectName: "bpIcon"
            anchors.centerIn: parent
            asynchronous: true
            fillMode: Image.Pad

            function safeGetSource() {
                return badPixelsToggleButton.on ? "qrc:/icons/userCorrAndBadPixelIcons/User_BP_on.png"
                                                : "qrc:/icons/userCorrAndBadPixelIcons/User_BP_off.png"
            }

            // Loaded only while the toggle shows.
            source: badPixelsToggleButton.visible ? safeGetSource() : ""
        }
        Text {
            objectName: "bpGlyph"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -0.25
            anchors.verticalCenterOffset: -0.5
            width: bpIconImage.paintedWidth

            function safeGetText() {
                return badPixelsToggleButton.on ? "\uf00c" : "\uf00d"
            }
            function safeGetColor() {
                return badPixelsToggleButton.on ? "green" : ZyloColors.cameraBarForegroundColor
            }

            text: safeGetText()
            color: safeGetColor()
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
