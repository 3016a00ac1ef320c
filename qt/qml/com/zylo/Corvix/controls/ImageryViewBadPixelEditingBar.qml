import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The bar over the command bar while the user edits a live document's bad
// pixels on the image: the mode's name, the two correction toggles, and
// accept, cancel and the legend. It takes every press over the bar, so the
// export button under its left end is not reached through it; its buttons
// rest while a cancel waits for the worker to put the maps back.
Rectangle {
    id: editBadPixelsRectangle

    required property Item ivModule
    // The correction menu and the legend, made by their loaders when first
    // asked for.
    required property FirstUseLoader correctionMenuLoader
    required property FirstUseLoader legendLoader
    required property UserBadPixelPickerModel pickerModel

    readonly property int internalButtonWidth: ivModule.primaryButtonWidth + 12
    readonly property int internalButtonHeight: ivModule.primaryButtonBarHeight - 4
    readonly property int faPixelSize: internalButtonHeight - 4
    // The document and preset name the two correction toggles follow.
    readonly property DocumentModel documentModel: ivModule.model ? ivModule.model.documentModel : null
    readonly property string presetOrModeText: ivModule.model ? ivModule.model.effectivePresetOrAllText : ""
    readonly property bool waitingForDiscard: pickerModel ? pickerModel.discarding : false

    width: ivModule.width
    height: ivModule.primaryButtonBarHeight - 1
    visible: ivModule.safeGetBadPixelPickerEnabled()
    color: "#22222b"
    border.width: 1
    border.color: ZyloColors.zyloAccentOrange

    function safeGetPrefWidth() {
        return ivModule.width - 3 * internalButtonWidth - nucToggleDuringEditingButton.Layout.preferredWidth
               - badPixelsToggleDuringEditingButton.Layout.preferredWidth
               - acceptPickingButton.Layout.rightMargin - cancelPickingButton.Layout.rightMargin - 24
               - 7 * editBadPixelRowLayout.spacing
    }

    function toggleLegend() {
        const popup = legendLoader.make()
        App.togglePlacedPopup(popup, () => App.findXYToPlacePopupRightOfButton(popup, ivModule, badPixelsHelpButton, -6,
                                                                               popup.height + 2))
    }

    // Below the row: presses that miss the buttons end here.
    MouseArea {
        objectName: "editBadPixelsPressCatcher"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    RowLayout {
        id: editBadPixelRowLayout
        objectName: "editBadPixelRowLayout"
        anchors.fill: parent
        anchors.margins: 0
        spacing: 5

        Text {
            objectName: "editBadPixelsTitle"
            Layout.preferredWidth: editBadPixelsRectangle.safeGetPrefWidth()
            Layout.fillHeight: true
            Layout.leftMargin: 10
            text: qsTr("Editing User Bad Pixels")
            textFormat: Text.PlainText
            font.pixelSize: 18
            fontSizeMode: Text.Fit
            elide: Text.ElideNone
            wrapMode: Text.NoWrap
            color: ZyloColors.zyloAccentOrange
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: ZyloColors.zyloAccentOrange
            border.width: 0
        }
        // The places of the user-correction and bad-pixel-correction
        // toggles, as wide as their icons: none until the toggles are in.
        NucToggleButton {
            id: nucToggleDuringEditingButton
            objectName: "nucToggleDuringEditingButton"
            documentModel: editBadPixelsRectangle.documentModel
            presetOrModeText: editBadPixelsRectangle.presetOrModeText
            Layout.preferredWidth: nucIcon.paintedWidth
            Layout.fillHeight: true
            Layout.leftMargin: 3
            Layout.topMargin: 1
            Layout.bottomMargin: 1
            enabled: documentModel ? (documentModel.hasNucMask & documentModel.availablePresets) !== 0 : false
            onClicked: documentModel.applyNuc = !documentModel.applyNuc
        }
        BadPixelsToggleButton {
            id: badPixelsToggleDuringEditingButton
            objectName: "badPixelsToggleDuringEditingButton"
            documentModel: editBadPixelsRectangle.documentModel
            presetOrModeText: editBadPixelsRectangle.presetOrModeText
            Layout.preferredWidth: bpIcon.paintedWidth
            Layout.fillHeight: true
            Layout.rightMargin: 3
            Layout.topMargin: 1
            Layout.bottomMargin: 1
            enabled: documentModel ? (documentModel.hasBPMask & documentModel.availablePresets) !== 0 : false
            onClicked: documentModel.applyBP = !documentModel.applyBP
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: ZyloColors.zyloAccentOrange
            border.width: 0
        }
        EditingBarButton {
            id: acceptPickingButton
            objectName: "acceptPickingButton"
            glyph: "\uf00c"
            glyphColor: ZyloColors.corvixAccentGreen
            tip: qsTr("Accept Changes")
            Layout.rightMargin: 10
            onClicked: editBadPixelsRectangle.correctionMenuLoader.make().turnOffBadPixelPicker(true)
        }
        EditingBarButton {
            id: cancelPickingButton
            objectName: "cancelPickingButton"
            glyph: "\uf00d"
            glyphColor: ZyloColors.corvixAccentRed
            tip: qsTr("Cancel")
            Layout.rightMargin: 10
            onClicked: editBadPixelsRectangle.correctionMenuLoader.make().turnOffBadPixelPicker(false)
        }
        EditingBarButton {
            id: badPixelsHelpButton
            objectName: "badPixelsHelpButton"
            glyph: "\uf059"
            glyphPixelSize: editBadPixelsRectangle.faPixelSize - 1
            glyphColor: editBadPixelsRectangle.legendLoader.shown ? ZyloColors.zyloAccentBlue
                                                                        : ZyloColors.cameraBarForegroundColor
            Layout.rightMargin: 2
            // The legend stays at hand while a cancel waits.
            restsWhileDiscarding: false
            onClicked: editBadPixelsRectangle.toggleLegend()
        }
    }

    component EditingBarButton: Button {
        id: barButton
        property string glyph: ""
        property color glyphColor: ZyloColors.cameraBarForegroundColor
        property int glyphPixelSize: editBadPixelsRectangle.faPixelSize
        property string tip: ""
        property bool restsWhileDiscarding: true
        Layout.preferredWidth: editBadPixelsRectangle.internalButtonWidth
        Layout.preferredHeight: editBadPixelsRectangle.internalButtonHeight
        Layout.alignment: Qt.AlignVCenter
        padding: 0
        hoverEnabled: true
        enabled: !(restsWhileDiscarding && editBadPixelsRectangle.waitingForDiscard)
        ToolTip.text: tip
        ToolTip.delay: 500
        ToolTip.visible: hovered && tip !== ""
        contentItem: Text {
            text: barButton.glyph
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: barButton.glyphPixelSize
            color: barButton.glyphColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: barButton.pressed || (barButton.hovered && barButton.highlighted) ? "#2F2F37"
                   : barButton.hovered ? "#48484F" : "transparent"
        }
    }
}
