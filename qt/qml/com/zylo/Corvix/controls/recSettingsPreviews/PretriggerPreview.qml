import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorcamui
import com.zylo.qorui

// What the camera keeps before a recording starts: a long arrow into the
// record dot with the buffer's contents above it, the start condition over
// a short down arrow into the dot, and after it an arrow and an ellipsis
// for the recording that follows. Crossed out while the buffer is off.
TriggerBufferPreview {
    id: preview

    function nudgeTheWholeThingDownALittle() {
        if (!settingsModel)
            return false
        const m = settingsModel
        return (m.startCondition === RecordSettingsModel.START_MEASUREMENT_FUNCTION && m.startFunctionInvert)
                || (m.startCondition === RecordSettingsModel.START_HEADER_FIELD && m.startHeaderInvert)
    }

    bufferName: "pretrigger"
    bufferEnabled: !!settingsModel && settingsModel.pretriggerEnabled
    titleText: qsTr("Pre-trigger")
    titleOffText: qsTr("Pre-trigger (Off)")
    verticalOffsetOfMainline: nudgeTheWholeThingDownALittle() ? 60 : 40

    Label {
        id: pretriggerBehaviorLabel
        objectName: "pretriggerBehaviorLabel"
        function getText() {
            return preview.behaviourText(qsTr("Before recording starts:"), "pretriggerFullCondition")
        }
        visible: preview.mainLineShows()
        width: 300
        height: 150
        anchors.bottom: fromLeftToRecordArrow.top
        anchors.bottomMargin: 3
        anchors.horizontalCenter: fromLeftToRecordArrow.horizontalCenter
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
        id: fromLeftToRecordArrow
        objectName: "fromLeftToRecordArrow"
        visible: preview.mainLineShows()
        designedWidth: preview.threeQuartersIntoWidth - 80
        width: designedWidth
        height: designedHeight
        color: preview.outlineColor
        anchors.right: recordIcon.left
        anchors.rightMargin: 10
        anchors.verticalCenter: recordIcon.verticalCenter
    }
    Label {
        id: startConditionLabel
        objectName: "startConditionLabel"
        function getText() {
            if (!preview.settingsModelExists())
                return ""
            const m = preview.settingsModel
            switch (m.startCondition) {
            case RecordSettingsModel.START_MANUAL:
                return qsTr("Manual Start")
            case RecordSettingsModel.START_DATE_TIME:
                return m.startTimeString
            case RecordSettingsModel.START_HEADER_FIELD:
                return preview.inverted(qsTr("Header Field\n%1").arg(m.startHeaderField), m.startHeaderInvert)
            case RecordSettingsModel.START_REMOTE_TRIGGER:
                return preview.inverted(qsTr("Remote Trigger"), m.startRemoteInvert)
            case RecordSettingsModel.START_MEASUREMENT_FUNCTION:
                return m.startFunction
                        ? preview.inverted(qsTr("Measurement Function\n%1").arg(preview.functionName(m.startFunction)),
                                           m.startFunctionInvert)
                        : ""
            }
            return qsTr("Unknown")
        }
        visible: preview.mainLineShows()
        anchors.bottom: fromStartConditionToRecordDownArrow.top
        anchors.bottomMargin: 10
        anchors.horizontalCenter: recordIcon.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        textFormat: Text.PlainText
        text: getText()
    }
    DownArrow {
        id: fromStartConditionToRecordDownArrow
        objectName: "fromStartConditionToRecordDownArrow"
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
        x: preview.threeQuartersIntoWidth - 30
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: preview.verticalOffsetOfMainline
        color: "red"
        text: "\uf111"
    }
    RightArrow {
        id: fromRecordToEllipsisArrow
        objectName: "fromRecordToEllipsisArrow"
        visible: preview.mainLineShows()
        designedWidth: 56
        width: designedWidth
        height: designedHeight
        color: "white"
        anchors.left: recordIcon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: recordIcon.verticalCenter
    }
    TriggerBufferPreview.Glyph {
        id: ellipsisIcon
        objectName: "ellipsisIcon"
        visible: preview.mainLineShows()
        anchors.left: fromRecordToEllipsisArrow.right
        anchors.leftMargin: 10
        anchors.verticalCenter: recordIcon.verticalCenter
        anchors.verticalCenterOffset: 2
        color: "white"
        text: "\uf141"
    }
}
