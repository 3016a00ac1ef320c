import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// The live group of the command bar: prepare, arm, record, pause and
// snapshot, then the record settings and record information buttons. It
// holds no state: each button reads and drives the live source. It shows
// for a live document while the bad-pixel picker is off, centred between
// the export button and the analysis group while there is room, else 26
// left of the analysis group.
RowLayout {
    id: liveButtonsRowLayout

    required property Item ivModule
    // The analysis group the live group stands left of, and the width of
    // whatever else stands between them.
    required property Item analysisGroup
    property real analysisGroupExtraWidth: 0
    required property real exportButtonWidth

    readonly property var doc: ivModule ? ivModule.documentModel : null
    readonly property bool live: !!(doc && doc.isLive)
    readonly property var record: live ? doc["record"] : null
    readonly property var realtime: live ? doc["realtime"] : null
    readonly property bool recording: !!(record && record.recording)
    readonly property int buttonWidth: ivModule ? ivModule.primaryButtonWidth : 28
    readonly property int offsetFromPerceptionButtons: prepareButton.visible ? 40 - buttonWidth / 2 : 40

    width: prepareButton.visible ? buttonWidth / 2 + buttonWidth * 6 : buttonWidth / 2 + buttonWidth * 5
    spacing: 0
    visible: live && !(ivModule && ivModule.safeGetBadPixelPickerEnabled())

    function analysisWidth() {
        return analysisGroup.calculateWidth() + analysisGroupExtraWidth
    }
    function moduleTooNarrowForCenteredLiveButtons() {
        return !(width < ivModule.width - analysisWidth() - offsetFromPerceptionButtons)
    }
    function findRightMargin() {
        if (moduleTooNarrowForCenteredLiveButtons())
            return offsetFromPerceptionButtons
        return (ivModule.width - analysisWidth() - width - exportButtonWidth) / 2
    }

    Button {
        id: prepareButton
        objectName: "prepareButton"
        Layout.preferredWidth: liveButtonsRowLayout.buttonWidth
        Layout.fillHeight: true
        padding: 0
        hoverEnabled: true
        visible: liveButtonsRowLayout.live
        enabled: liveButtonsRowLayout.live && !liveButtonsRowLayout.recording
        highlighted: liveButtonsRowLayout.live && !!liveButtonsRowLayout.record && liveButtonsRowLayout.record.prepared
        ToolTip.text: qsTr("Prepare/Unprepare RAM for Recording")
        ToolTip.delay: 500
        ToolTip.visible: hovered
        onClicked: {
            const rec = liveButtonsRowLayout.record
            if (rec.prepared)
                rec.unprepare()
            else
                rec.prepare()
        }
        background: Rectangle {
            color: prepareButton.hovered ? "#48484F" : prepareButton.highlighted ? "#3B3B43" : "transparent"
            Text {
                objectName: "prepareGlyph"
                anchors.centerIn: parent
                topPadding: 2
                text: "\uf2db"
                textFormat: Text.PlainText
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: (liveButtonsRowLayout.ivModule ? liveButtonsRowLayout.ivModule.primaryButtonFontAwesomePixelSize : 22) + 1
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: liveButtonsRowLayout.record && liveButtonsRowLayout.record.prepared
                       ? ZyloColors.corvixAccentGreen : "yellow"
            }
        }
        contentItem: Rectangle {
            color: "transparent"
            border.width: 0
            visible: !!(liveButtonsRowLayout.record && liveButtonsRowLayout.record.prepared)
            Rectangle {
                objectName: "preparedSquare"
                anchors.centerIn: parent
                width: 10
                height: 10
                border.width: 0
                color: "#3B3B43"
            }
        }
    }

    Button {
        id: armButton
        objectName: "armButton"
        Layout.preferredWidth: liveButtonsRowLayout.buttonWidth
        Layout.fillHeight: true
        padding: 0
        hoverEnabled: true
        visible: liveButtonsRowLayout.live
        enabled: liveButtonsRowLayout.live && !!liveButtonsRowLayout.record && !!liveButtonsRowLayout.record.settings
                 && liveButtonsRowLayout.record.settings.startCondition !== RecordSettingsModel.START_MANUAL
        highlighted: liveButtonsRowLayout.live && !!liveButtonsRowLayout.record && liveButtonsRowLayout.record.armed
        ToolTip.text: qsTr("Arm/Disarm Recording (Start Condition)")
        ToolTip.delay: 500
        ToolTip.visible: hovered
        onClicked: {
            const rec = liveButtonsRowLayout.record
            if (rec.armed)
                rec.disarm()
            else
                rec.arm()
        }
        background: Rectangle {
            color: armButton.hovered ? "#48484F" : armButton.highlighted ? "#3B3B43" : "transparent"
        }
        contentItem: Text {
            objectName: "armGlyph"
            text: liveButtonsRowLayout.live && liveButtonsRowLayout.record && liveButtonsRowLayout.record.armed
                  ? "\uf28d" : "\uf111"
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: liveButtonsRowLayout.ivModule ? liveButtonsRowLayout.ivModule.primaryButtonFontAwesomePixelSize : 22
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "yellow"
        }
    }

    RecordButton {
        id: recordButton
        objectName: "recordButton"
        ivModule: liveButtonsRowLayout.ivModule
        visible: liveButtonsRowLayout.live
    }

    CommandBarButton {
        id: pauseButton
        objectName: "pauseButton"
        ivModule: liveButtonsRowLayout.ivModule
        visible: liveButtonsRowLayout.live
        enabled: liveButtonsRowLayout.live && !liveButtonsRowLayout.recording
        glyph: "\uf04c"
        tip: qsTr("Pause")
        active: !!(liveButtonsRowLayout.ivModule && liveButtonsRowLayout.ivModule.backend
                   && !liveButtonsRowLayout.ivModule.backend.isPlayer
                   && liveButtonsRowLayout.realtime && liveButtonsRowLayout.realtime.isPaused)
        onClicked: liveButtonsRowLayout.realtime.isPaused = !liveButtonsRowLayout.realtime.isPaused
    }

    CommandBarButton {
        id: snapshotButton
        objectName: "snapshotButton"
        ivModule: liveButtonsRowLayout.ivModule
        visible: liveButtonsRowLayout.live
        enabled: liveButtonsRowLayout.live && !liveButtonsRowLayout.recording
        glyph: "\uf030"
        glyphPixelSize: 18
        glyphTopPadding: 2
        tip: qsTr("Take Snapshot (Radiometric JPEG)")
        active: pressed
        onClicked: liveButtonsRowLayout.doc.saveSnapshot()
    }

    RecordSettingsButton {
        id: recordSettingsButton
        objectName: "recordSettingsButton"
        ivModule: liveButtonsRowLayout.ivModule
    }

    RecordInfoButton {
        id: recordInfoButton
        objectName: "recordInfoButton"
        ivModule: liveButtonsRowLayout.ivModule
    }
}
