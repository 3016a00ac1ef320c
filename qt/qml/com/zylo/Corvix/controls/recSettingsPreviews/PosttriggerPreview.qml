import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorcamui
import com.zylo.qorui

// What the camera keeps after a recording stops: an ellipsis and an arrow
// into the stop sign, the stop condition over a short down arrow into it,
// and after it a long arrow to an end bar with the buffer's contents above
// it. Crossed out while the buffer is off.
TriggerBufferPreview {
    id: preview

    function nudgeTheWholeThingDownALittle() {
        if (!settingsModel)
            return false
        const m = settingsModel
        return (m.stopCondition === RecordSettingsModel.STOP_MEASUREMENT_FUNCTION && m.stopFunctionInvert)
                || (m.stopCondition === RecordSettingsModel.STOP_HEADER_FIELD && m.stopHeaderInvert)
    }

    bufferName: "posttrigger"
    bufferEnabled: !!settingsModel && settingsModel.posttriggerEnabled
    titleText: qsTr("Post-trigger")
    titleOffText: qsTr("Post-trigger (Off)")
    verticalOffsetOfMainline: nudgeTheWholeThingDownALittle() ? 70 : 55

    TriggerBufferPreview.Glyph {
        id: ellipsisIcon
        objectName: "ellipsisIcon"
        visible: preview.mainLineShows()
        anchors.right: fromEllipsisToRecordArrow.left
        anchors.rightMargin: 10
        anchors.verticalCenter: fromEllipsisToRecordArrow.verticalCenter
        anchors.verticalCenterOffset: 2
        color: "white"
        text: "\uf141"
    }
    RightArrow {
        id: fromEllipsisToRecordArrow
        objectName: "fromEllipsisToRecordArrow"
        visible: preview.mainLineShows()
        designedWidth: 36
        width: designedWidth
        height: designedHeight
        color: "white"
        anchors.right: recordIcon.left
        anchors.rightMargin: 10
        anchors.verticalCenter: recordIcon.verticalCenter
    }
    Label {
        id: stopConditionLabel
        objectName: "stopConditionLabel"
        function getText() {
            if (!preview.settingsModelExists())
                return ""
            const m = preview.settingsModel
            switch (m.stopCondition) {
            case RecordSettingsModel.STOP_MANUAL:
                return qsTr("Manual Stop")
            case RecordSettingsModel.STOP_DATE_TIME:
                return m.stopTimeString
            case RecordSettingsModel.STOP_NUM_FRAMES:
                return qsTr("%1 Frames").arg(preview.plainNumber(m.numFrames))
            case RecordSettingsModel.STOP_DURATION:
                return preview.timeText(m.duration)
            case RecordSettingsModel.STOP_HEADER_FIELD:
                return preview.inverted(qsTr("Header Field\n%1").arg(m.stopHeaderField), m.stopHeaderInvert)
            case RecordSettingsModel.STOP_REMOTE_TRIGGER:
                return preview.inverted(qsTr("Remote Trigger"), m.stopRemoteInvert)
            case RecordSettingsModel.STOP_MEASUREMENT_FUNCTION:
                return m.stopFunction
                        ? preview.inverted(qsTr("Measurement Function\n%1").arg(preview.functionName(m.stopFunction)),
                                           m.stopFunctionInvert)
                        : ""
            }
            return qsTr("Unknown")
        }
        visible: preview.mainLineShows()
        anchors.bottom: fromStopConditionToRecordDownArrow.top
        anchors.bottomMargin: 10
        anchors.horizontalCenter: recordIcon.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        textFormat: Text.PlainText
        text: getText()
    }
    DownArrow {
        id: fromStopConditionToRecordDownArrow
        objectName: "fromStopConditionToRecordDownArrow"
        visible: preview.mainLineShows()
        designedHeight: 60
        width: designedWidth
        height: designedHeight
        color: "white"
        anchors.bottom: recordIcon.top
        anchors.bottomMargin: 3
        anchors.horizontalCenter: recordIcon.horizontalCenter
    }
    TriggerBufferPreview.Glyph {
        id: recordIcon
        objectName: "recordIcon"
        visible: preview.mainLineShows()
        x: preview.oneQuarterIntoWidth
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: preview.verticalOffsetOfMainline
        color: "red"
        text: "\uf28d"
    }
    Label {
        id: posttriggerBehaviorLabel
        objectName: "posttriggerBehaviorLabel"
        function getText() {
            return preview.behaviourText(qsTr("After recording ends:"), "posttriggerStopCondition")
        }
        visible: preview.mainLineShows()
        width: 300
        height: 150
        anchors.bottom: fromRecordToRightSideArrow.top
        anchors.bottomMargin: 3
        anchors.horizontalCenter: fromRecordToRightSideArrow.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        font.pixelSize: 13
        fontSizeMode: Text.Fit
        textFormat: Text.PlainText
        color: preview.outlineColor
        text: getText()
    }
    RightArrow {
        id: fromRecordToRightSideArrow
        objectName: "fromRecordToRightSideArrow"
        visible: preview.mainLineShows()
        designedWidth: preview.threeQuartersIntoWidth - 80
        width: designedWidth
        height: designedHeight
        color: preview.outlineColor
        anchors.left: recordIcon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: recordIcon.verticalCenter
    }
    Rectangle {
        objectName: "posttriggerEndBar"
        visible: preview.mainLineShows()
        width: 6
        height: 24
        color: preview.outlineColor
        anchors.left: fromRecordToRightSideArrow.right
        anchors.verticalCenter: recordIcon.verticalCenter
    }
}
