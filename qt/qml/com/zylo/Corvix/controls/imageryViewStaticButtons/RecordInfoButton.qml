import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Tells the recording's state at a glance, by the glyph's colour and the
// tooltip's end (red before yellow before green, the same conditions for
// both), and opens or closes the record information popup, dimming the
// tab's other frames while this button's opening lasts.
Button {
    id: recordInfoButton

    required property Item ivModule

    readonly property var popup: ivModule ? ivModule.recordInfoPopup : null
    readonly property var moduleModel: ivModule ? ivModule.moduleModel : null

    Layout.preferredWidth: ivModule ? ivModule.primaryButtonWidth : 28
    Layout.fillHeight: true
    padding: 0
    hoverEnabled: true
    visible: ivModule ? ivModule.safeGetIsLive() : false
    enabled: visible
    ToolTip.text: getTooltipText()
    ToolTip.delay: 500
    ToolTip.visible: hovered && !!popup && !popup.visible

    function status() {
        const doc = ivModule ? ivModule.documentModel : null
        const record = doc ? doc["record"] : null
        return record && record.status ? record.status : null
    }
    function statusExists() {
        return status() !== null
    }
    function recording() {
        const record = ivModule.documentModel["record"]
        return !!record.recording
    }
    // The first condition that holds, by the tooltip's order: 1 to 4 a
    // memory or file problem, 5 and 6 dropped frames or a filling
    // pre-trigger buffer, 7 recording, 0 none.
    function condition() {
        const s = status()
        if (!s)
            return 0
        if (!s.enoughMemoryToRecord)
            return 1
        if (s.pretriggerMemoryLimitExceeded)
            return 2
        if (s.memoryLimitExceeded)
            return 3
        if (s.unableToWriteFramesToFile)
            return 4
        // Compared as the unsigned 64-bit count it is, not as a JS number;
        // read here only so that the binding follows it.
        void s.periodicDroppedFrames
        if (moduleModel && moduleModel.recordStatusHasDroppedFrames(s))
            return 5
        if (!recording() && s.pretriggerEnabled && !s.pretriggerBufferFull)
            return 6
        if (recording())
            return 7
        return 0
    }
    function colorIsRed() {
        const c = condition()
        return c >= 1 && c <= 4
    }
    function colorIsYellow() {
        const c = condition()
        return c === 5 || c === 6
    }
    function colorIsGreen() {
        return condition() === 7
    }
    function getTooltipText() {
        const suffixes = ["", qsTr(" - Not enough memory to record"), qsTr(" - Pre-Trigger memory limit exceeded"),
                          qsTr(" - Memory limit exceeded"), qsTr(" - Unable to write to file"),
                          qsTr(" - Dropped frames in at least one period"),
                          qsTr(" - Pre-Trigger buffer is being filled"), qsTr(" - Recording")]
        return qsTr("Record Info") + suffixes[condition()]
    }
    function glyphColor() {
        if (!popup)
            return ZyloColors.cameraBarForegroundColor
        if (popup.visible)
            return ZyloColors.zyloAccentBlue
        if (colorIsRed())
            return "#DF6565"
        if (colorIsYellow())
            return "#FEFE00"
        if (colorIsGreen())
            return "#009D0C"
        return ZyloColors.cameraBarForegroundColor
    }

    function clearDimming() {
        if (popup)
            popup.aboutToHide.disconnect(recordInfoButton, clearDimming)
        const frame = moduleModel ? moduleModel.frame : null
        if (frame && frame.tab)
            frame.tab.clearDimmingOnAllFrames()
    }

    onClicked: {
        const p = popup
        const app = ivModule.app
        const frame = moduleModel ? moduleModel.frame : null
        if (!p || !app || !frame)
            return
        // Centred on top of the bar when the frame has no neighbour, else
        // over one; kept there while the popup shows.
        App.placePopup(p, App.frameOffersASide(frame)
                          ? () => App.findXYToPlacePopupOutsideOfModule(p, ivModule, frame)
                          : () => App.findRelativeCoordsFromPopupToApp(p, ivModule, recordInfoButton,
                                                                       ivModule.width / 2 - p.width / 2, 0, false))
        if (p.visible) {
            p.close()
            return
        }
        // Once per opening: a second connection would clear twice.
        p.aboutToHide.disconnect(recordInfoButton, clearDimming)
        p.aboutToHide.connect(recordInfoButton, clearDimming)
        if (frame.tab)
            frame.tab.dimAllFramesExcept(frame)
        p.open()
    }

    contentItem: Item {
        Text {
            objectName: "recordInfoGlyph"
            anchors.fill: parent
            text: "\uf05a"
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: recordInfoButton.ivModule ? recordInfoButton.ivModule.primaryButtonFontAwesomePixelSize : 22
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: recordInfoButton.glyphColor()
        }
    }
    background: ModeButtonBackgroundRectangle {
        selected: !!(recordInfoButton.popup && recordInfoButton.popup.visible)
    }
}
