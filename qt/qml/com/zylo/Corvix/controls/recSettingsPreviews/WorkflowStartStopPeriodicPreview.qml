import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.qorcamui

// How the recording set up under it will run, in words, glyphs and arrows:
// what starts it, what stops it, whether it repeats, which file it writes.
// One recording: the start over a down arrow into the record glyph, the
// stop over a long arrow to the file and its name. Periodic recordings: the
// start over an elbow arrow into the record glyph, a loop of two curved
// arrows with the recording's length above and the number of intervals
// inside, one file or a stack of files with the name, and a strip under
// the frame with the duration of all intervals. It only reads the settings.
Rectangle {
    id: preview

    required property Backend backend
    required property RecordSettingsModel settingsModel
    property string nextVideoFilename: ""
    // Whether the workflow is periodic: the settings' own switch unless the
    // host shows another (the record settings dialog's, held while closed).
    property bool periodic: settingsModelExists() && settingsModel.periodic

    readonly property int workflowWidth: 560
    readonly property int workflowHeight: topRectHeight + (safeGetPeriodic() ? bottomRectangle.height : 0)
    readonly property int topRectWidth: 560
    readonly property int topRectHeight: 230
    readonly property int oneQuarterIntoWidth: Math.floor(topRectWidth / 4)
    readonly property int threeQuartersIntoWidth: Math.floor(topRectWidth / 4 * 3)
    readonly property int nonPeriodicCenterIconsVerticalOffset: 20
    readonly property int glyphPixelSize: 34

    function settingsModelExists() {
        return !!settingsModel
    }
    function safeGetPeriodic() {
        return periodic
    }
    // A time of day as HH:MM:SS; nothing for a time that is none.
    function timeText(time) {
        return Qt.formatTime(time, "hh:mm:ss")
    }
    function inverted(text, invert) {
        return invert ? text + "\n" + qsTr("(Inverted)") : text
    }
    function functionName(func) {
        return func ? String(func.name) : ""
    }

    color: "transparent"
    border.width: 0

    // A glyph of the icon font in a label of its own size.
    component Glyph: Label {
        padding: 0
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: preview.glyphPixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        id: topRectangle
        objectName: "topRectangle"
        x: 0
        y: 0
        width: preview.topRectWidth
        height: preview.topRectHeight
        color: "transparent"
        border.width: 3
        border.color: "white"
        radius: 3

        Label {
            objectName: "workflowTitleLabel"
            anchors.top: parent.top
            anchors.left: parent.left
            padding: 4
            color: "black"
            font.bold: true
            text: qsTr("Workflow")
            background: Rectangle {
                color: "white"
                radius: 3
            }
        }

        // ---- One recording ---------------------------------------------

        Label {
            id: startConditionLabel
            objectName: "startConditionLabel"
            textFormat: Text.PlainText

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
                    return preview.inverted(m.startFunction ? qsTr("Measurement Function\n%1").arg(preview.functionName(m.startFunction))
                                                            : "", m.startFunctionInvert)
                }
                return qsTr("Unknown")
            }

            visible: !preview.safeGetPeriodic()
            width: 130
            height: 66
            anchors.bottom: fromStartConditionToRecordDownArrow.top
            anchors.bottomMargin: 3
            anchors.horizontalCenter: recordIcon.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            text: getText()
        }
        DownArrow {
            id: fromStartConditionToRecordDownArrow
            objectName: "fromStartConditionToRecordDownArrow"
            visible: !preview.safeGetPeriodic()
            designedHeight: 30
            width: designedWidth
            height: designedHeight
            color: "white"
            anchors.bottom: recordIcon.top
            anchors.bottomMargin: 3
            anchors.horizontalCenter: recordIcon.horizontalCenter
        }
        Glyph {
            id: recordIcon
            objectName: "recordIcon"
            x: preview.oneQuarterIntoWidth - 40
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: preview.nonPeriodicCenterIconsVerticalOffset
            color: "red"
            text: "\uf111"
        }
        Label {
            id: stopConditionLabel
            objectName: "stopConditionLabel"
            textFormat: Text.PlainText

            function getText() {
                if (!preview.settingsModelExists())
                    return ""
                const m = preview.settingsModel
                switch (m.stopCondition) {
                case RecordSettingsModel.STOP_MANUAL:
                    return qsTr("Manual Stop")
                case RecordSettingsModel.STOP_NUM_FRAMES:
                    return qsTr("%1 Frames").arg(m.numFrames)
                case RecordSettingsModel.STOP_DURATION:
                    return qsTr("Duration\n%1").arg(preview.timeText(m.duration))
                case RecordSettingsModel.STOP_DATE_TIME:
                    return m.stopTimeString
                case RecordSettingsModel.STOP_HEADER_FIELD:
                    return preview.inverted(qsTr("Header Field\n%1").arg(m.stopHeaderField), m.stopHeaderInvert)
                case RecordSettingsModel.STOP_MEASUREMENT_FUNCTION:
                    return preview.inverted(m.stopFunction ? qsTr("Measurement Function\n%1").arg(preview.functionName(m.stopFunction))
                                                           : "", m.stopFunctionInvert)
                case RecordSettingsModel.STOP_REMOTE_TRIGGER:
                    return preview.inverted(qsTr("Remote Trigger"), m.stopRemoteInvert)
                }
                return ""
            }

            visible: !preview.safeGetPeriodic()
            width: 200
            height: 70
            anchors.bottom: fromRecordToFileRightArrow.top
            anchors.horizontalCenter: fromRecordToFileRightArrow.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            wrapMode: Text.NoWrap
            text: getText()
        }
        RightArrow {
            id: fromRecordToFileRightArrow
            objectName: "fromRecordToFileRightArrow"
            visible: !preview.safeGetPeriodic()
            designedWidth: preview.threeQuartersIntoWidth - preview.oneQuarterIntoWidth - 30
            width: designedWidth
            height: designedHeight
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: preview.nonPeriodicCenterIconsVerticalOffset
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: Math.floor(preview.glyphPixelSize / 2) - 20
        }
        Glyph {
            id: singleFileIcon
            objectName: "singleFileIcon"
            visible: !preview.safeGetPeriodic()
            x: preview.threeQuartersIntoWidth
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: preview.nonPeriodicCenterIconsVerticalOffset
            color: "white"
            text: "\uf15b"
        }
        Label {
            id: filenameLabel
            objectName: "filenameLabel"
            visible: !preview.safeGetPeriodic()
            width: 200
            height: 58
            anchors.top: singleFileIcon.bottom
            anchors.topMargin: 5
            anchors.horizontalCenter: singleFileIcon.horizontalCenter
            font.pixelSize: 13
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            wrapMode: Text.Wrap
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            textFormat: Text.PlainText
            text: preview.nextVideoFilename
        }

        // ---- Periodic recordings ---------------------------------------

        Label {
            id: periodicStartConditionLabel
            objectName: "periodicStartConditionLabel"
            textFormat: Text.PlainText
            visible: preview.safeGetPeriodic()
            width: 130
            height: 66
            anchors.bottom: downRightElbowArrow.top
            anchors.bottomMargin: 6
            anchors.horizontalCenter: downRightElbowArrow.left
            anchors.horizontalCenterOffset: 5
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            text: startConditionLabel.getText()
        }
        DownRightElbowArrow {
            id: downRightElbowArrow
            objectName: "downRightElbowArrow"
            visible: preview.safeGetPeriodic()
            width: designedWidth
            height: designedHeight
            color: "white"
            anchors.right: recordIcon.left
            anchors.rightMargin: 3
            anchors.bottom: recordIcon.bottom
            anchors.bottomMargin: 10
        }
        Label {
            id: howMuchAndHowLongLabel
            objectName: "howMuchAndHowLongLabel"

            function getText() {
                if (!preview.settingsModelExists())
                    return ""
                const m = preview.settingsModel
                switch (m.stopCondition) {
                case RecordSettingsModel.STOP_NUM_FRAMES:
                    return qsTr("Record for %1 frames beginning every %2 interval").arg(m.numFrames)
                        .arg(preview.timeText(m.periodicInterval))
                case RecordSettingsModel.STOP_DURATION:
                    return qsTr("Record for %1 beginning every %2 interval").arg(preview.timeText(m.duration))
                        .arg(preview.timeText(m.periodicInterval))
                }
                return ""
            }

            visible: preview.safeGetPeriodic()
            width: 250
            height: 50
            anchors.bottom: curvedUpRightArrow.top
            anchors.horizontalCenter: curvedUpRightArrow.horizontalCenter
            color: "white"
            font.pixelSize: 13
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
            wrapMode: Text.WordWrap
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            text: getText()
        }
        CurvedUpRightArrow {
            id: curvedUpRightArrow
            objectName: "curvedUpRightArrow"
            visible: preview.safeGetPeriodic()
            designedWidth: preview.threeQuartersIntoWidth - preview.oneQuarterIntoWidth - 30
            width: designedWidth
            height: designedHeight
            color: "white"
            anchors.bottom: parent.verticalCenter
            anchors.bottomMargin: -15
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: Math.floor(preview.glyphPixelSize / 2) - 25
        }
        Label {
            id: intervalCountLabel
            objectName: "intervalCountLabel"

            function getText() {
                if (!preview.settingsModelExists())
                    return ""
                return preview.settingsModel.periodicManualStop ? qsTr("Until Stop is pressed")
                                                                : qsTr("%1 intervals").arg(preview.settingsModel.periodicNumSamples)
            }

            visible: preview.safeGetPeriodic()
            width: 200
            height: 40
            anchors.verticalCenter: recordIcon.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: Math.floor(preview.glyphPixelSize / 2) - 25
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            fontSizeMode: Text.Fit
            text: getText()
        }
        CurvedDownLeftArrow {
            id: curvedDownLeftArrow
            objectName: "curvedDownLeftArrow"
            visible: preview.safeGetPeriodic()
            designedWidth: preview.threeQuartersIntoWidth - preview.oneQuarterIntoWidth - 30
            width: designedWidth
            height: designedHeight
            color: "white"
            anchors.top: parent.verticalCenter
            anchors.topMargin: 25
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: Math.floor(preview.glyphPixelSize / 2) - 25
        }
        Glyph {
            id: periodicSingleFileIcon
            objectName: "periodicSingleFileIcon"
            visible: preview.safeGetPeriodic() && preview.settingsModel.periodicSingleFile
            x: preview.threeQuartersIntoWidth
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: preview.nonPeriodicCenterIconsVerticalOffset
            color: "white"
            text: "\uf15b"
        }
        // Hidden, it keeps its place for the file text under it.
        MultipleFilesIcon {
            id: multipleFilesIcon
            objectName: "multipleFilesIcon"
            visible: preview.safeGetPeriodic() && !preview.settingsModel.periodicSingleFile
            x: preview.threeQuartersIntoWidth - 10
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: preview.nonPeriodicCenterIconsVerticalOffset - 8
        }
        Label {
            id: periodicFilenameLabel
            objectName: "periodicFilenameLabel"

            function getText() {
                if (!preview.settingsModelExists())
                    return ""
                const first = preview.settingsModel.periodicSingleFile ? qsTr("Single File") : qsTr("First file is")
                return first + "\n" + preview.nextVideoFilename
            }

            visible: preview.safeGetPeriodic()
            width: 112
            height: 58
            anchors.top: multipleFilesIcon.bottom
            anchors.topMargin: 5
            anchors.horizontalCenter: multipleFilesIcon.horizontalCenter
            font.pixelSize: 13
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            textFormat: Text.PlainText
            text: getText()
        }
    }

    // The duration of all intervals, under the frame, borders overlapping.
    Rectangle {
        id: bottomRectangle
        objectName: "bottomRectangle"
        visible: preview.safeGetPeriodic()
        anchors.top: topRectangle.bottom
        anchors.topMargin: -topRectangle.border.width
        anchors.left: parent.left
        width: preview.workflowWidth
        height: 32
        color: "transparent"
        border.width: 3
        border.color: "white"
        radius: 3

        Label {
            id: totalDurationLabel
            objectName: "totalDurationLabel"

            function getText() {
                let total = ""
                if (preview.safeGetPeriodic()) {
                    const m = preview.settingsModel
                    total = m.periodicManualStop ? qsTr("N/A", "total duration")
                                                 : preview.backend.sumIntervalDuration(m.periodicInterval,
                                                                                       Math.max(0, m.periodicNumSamples))
                }
                return qsTr("Duration for all intervals: %1").arg(total)
            }

            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            color: ZyloColors.zyloAccentGreen
            text: getText()
        }
    }
}
