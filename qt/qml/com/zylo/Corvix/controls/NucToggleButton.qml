import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// Shows whether the document's user non-uniformity correction is in force,
// and warns when the camera's own correction is in force as well. Its user
// sets `enabled` and what a click does.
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

    readonly property int conflictState: {
        const doc = documentModel
        if (!doc)
            return NucToggleButton.Indeterminate
        const usable = (doc.hasNucMask & doc.availablePresets) !== 0 && doc.applyNuc
        if (doc.isLive) {
            const source = doc["realtime"]
            const camera = source ? source.cameraModel : null
            if (!usable || !camera)
                return NucToggleButton.UserNucOff
            return (camera.hasNucMask & doc.availablePresets) !== 0 ? NucToggleButton.BothUserNucAndCamNucOn
                                                                   : NucToggleButton.OnlyUserNucOn
        }
        return usable ? NucToggleButton.OnlyUserNucOn : NucToggleButton.UserNucOff
    }

    padding: 0
    hoverEnabled: true
    ToolTip.text: {
        let tip = !enabled ? qsTr("User Correction Not Available")
                           : conflictState === NucToggleButton.BothUserNucAndCamNucOn
                             ? qsTr("Warning - Camera NUC and User NUC Are Both Active")
                             : qsTr("Toggle User Correction On/Off")
        if (presetOrModeText !== "")
            tip += " - " + presetOrModeText
        return tip
    }
    ToolTip.visible: hovered
    ToolTip.delay: 500

    contentItem: Item {
        Image {
            id: nucIconImage
            objectName: "nucIcon"
            anchors.centerIn: parent
            asynchronous: true
            fillMode: Image.Pad
            // Loaded only while the toggle shows.
            source: !nucToggleButton.visible ? "" : nucToggleButton.conflictState === NucToggleButton.OnlyUserNucOn
                    ? "qrc:/icons/userCorrAndBadPixelIcons/User_NUC_button_bare_green.png"
                    : nucToggleButton.conflictState === NucToggleButton.BothUserNucAndCamNucOn
                      ? "qrc:/icons/userCorrAndBadPixelIcons/User_NUC_button_bare_orange.png"
                      : "qrc:/icons/userCorrAndBadPixelIcons/User_NUC_button_bare.png"
        }
        Text {
            objectName: "nucGlyph"
            anchors.centerIn: nucIconImage
            anchors.horizontalCenterOffset: -0.25
            anchors.verticalCenterOffset: -0.5
            width: nucIconImage.paintedWidth
            topPadding: nucToggleButton.conflictState === NucToggleButton.BothUserNucAndCamNucOn ? 1 : 0
            text: nucToggleButton.conflictState === NucToggleButton.OnlyUserNucOn ? "\uf00c"
                  : nucToggleButton.conflictState === NucToggleButton.BothUserNucAndCamNucOn ? "\uf071" : "\uf00d"
            color: nucToggleButton.conflictState === NucToggleButton.OnlyUserNucOn ? "green"
                   : nucToggleButton.conflictState === NucToggleButton.BothUserNucAndCamNucOn
                     ? "#ff9900" : ZyloColors.cameraBarForegroundColor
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
