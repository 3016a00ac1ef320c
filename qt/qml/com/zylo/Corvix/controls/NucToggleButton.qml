import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// Shows whether the document's user non-uniformity correction is in force,
// and warns when the camera's own correction is in force as well. Its user
// sets `enabled` and what a click does; the button never writes the
// document.
Button {
    id: nucToggleButton

    enum NucConflictStateEnum {
        UserNucOff = 0,
        OnlyUserNucOn = 1,
        BothUserNucAndCamNucOn = 2,
        Indeterminate = 3
    }

    required property DocumentModel documentModel
    property string presetOrModeText: ""
    property alias nucIcon: nucIconImage

    // The state every part of the picture is drawn from.
    readonly property int conflictState: nucToggleRectangle.getNucConflictState()

    function getToolTipText() {
        let tip = !enabled ? qsTr("User Correction Not Available")
                           : conflictState === NucToggleButton.BothUserNucAndCamNucOn
                             ? qsTr("Warning - Camera NUC and User NUC Are Both Active")
                             : qsTr("Toggle User Correction On/Off")
        if (presetOrModeText !== "")
            tip += " - " + presetOrModeText
        return tip
    }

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
        id: nucToggleRectangle
        color: "transparent"
        anchors.centerIn: parent

        // A live document warns when the camera corrects an available
        // preset itself; a recording has no camera to ask.
        function getNucConflictState() {
            const doc = nucToggleButton.documentModel
            if (!doc)
                return NucToggleButton.Indeterminate
            const usable = (doc.hasNucMask & doc.availablePresets) !== 0 && doc.applyNuc
            if (doc.isLive) {
                const camera = doc.realtime?.cameraModel ?? null
                if (!usable || !camera)
                    return NucToggleButton.UserNucOff
                return (camera.hasNucMask & doc.availablePresets) !== 0 ? NucToggleButton.BothUserNucAndCamNucOn
                                                                       : NucToggleButton.OnlyUserNucOn
            }
            return usable ? NucToggleButton.OnlyUserNucOn : NucToggleButton.UserNucOff
        }

        Image {
            id: nucIconImage
            objectName: "nucIcon"
            anchors.centerIn: parent
            asynchronous: true
            fillMode: Image.Pad

            function safeGetSource() {
                switch (nucToggleButton.conflictState) {
                case NucToggleButton.OnlyUserNucOn:
                    return "qrc:/icons/userCorrAndBadPixelIcons/User_NUC_button_bare_green.png"
                case NucToggleButton.BothUserNucAndCamNucOn:
                    return "qrc:/icons/userCorrAndBadPixelIcons/User_NUC_button_bare_orange.png"
                default:
                    return "qrc:/icons/userCorrAndBadPixelIcons/User_NUC_button_bare.png"
                }
            }

            // Loaded only while the toggle shows.
            source: nucToggleButton.visible ? safeGetSource() : ""
        }
        Text {
            objectName: "nucGlyph"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -0.25
            anchors.verticalCenterOffset: -0.5
            width: nucIconImage.paintedWidth

            function safeGetText() {
                switch (nucToggleButton.conflictState) {
                case NucToggleButton.OnlyUserNucOn:
                    return "\uf00c"
                case NucToggleButton.BothUserNucAndCamNucOn:
                    return "\uf071"
                default:
                    return "\uf00d"
                }
            }
            function safeGetColor() {
                switch (nucToggleButton.conflictState) {
                case NucToggleButton.OnlyUserNucOn:
                    return "green"
                case NucToggleButton.BothUserNucAndCamNucOn:
                    return "#ff9900"
                default:
                    return ZyloColors.cameraBarForegroundColor
                }
            }

            // The warning triangle sits a pixel low in its box.
            topPadding: text === "\uf071" ? 1 : 0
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
