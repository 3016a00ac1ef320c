import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// One time of the played recording (the current frame's, or an end of the
// play range), absolute or relative to the first frame. A click stops
// playback and puts a masked editor in its place; accepting writes the
// typed text to the file player's edit text of the kind, which jumps or
// moves the range end; cancelling writes nothing. The shown texts come from
// the pass-through properties; the click reads the file player's own.
Item {
    id: editLabel

    enum ValueKind {
        BoundStartTime,
        FrameTime,
        BoundEndTime
    }

    property FilePlayerModel filePlayer: null
    property var playbackSlider
    property int valueKind: IrigTimeClickToEditLabel.ValueKind.FrameTime
    property var frameTime: 0
    property var boundStartTime: 0
    property var boundEndTime: 0
    property var fileFirstTime: 0
    property var fileLastTime: 0
    property var numFrames
    property var boundStart
    property var boundEnd
    property string frameAbsTimeEditString: ""
    property string boundStartAbsTimeEditString: ""
    property string boundEndAbsTimeEditString: ""
    property string frameRelTimeEditString: ""
    property string boundStartRelTimeEditString: ""
    property string boundEndRelTimeEditString: ""
    property string frameAbsTimeDisplayString: ""
    property string boundStartAbsTimeDisplayString: ""
    property string boundEndAbsTimeDisplayString: ""
    property string frameRelTimeDisplayString: ""
    property string boundStartRelTimeDisplayString: ""
    property string boundEndRelTimeDisplayString: ""
    property string fileFirstTimeString: ""
    property string fileLastTimeString: ""
    property string fileDurationString: ""
    property bool showMicrosecondsInTimes: true
    property bool hasYear: false
    property bool isRelativeTime: false
    property string inputMaskForAbsTimeFields: ""
    property string inputMaskForRelTimeFields: ""
    property string fileFirstRelTimeString: showMicrosecondsInTimes ? "000:00:00:00.000000" : "000:00:00:00.000"
    property bool forceBorderHighlight: false
    property string tooltipSetToCurrentTimeText: isRelativeTime ? frameRelTimeEditString : frameAbsTimeEditString
    property int minFieldWidth: (isFrameTime || frameTimeEditorRowLayout.visible) ? 210 : 182
    property int nonEditablePixelSize: (isFrameTime || frameTimeEditorRowLayout.visible) ? 15 : 14
    property color nonEditableTextColor: isFrameTime ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
    property alias frameTimeEditor: frameTimeEditorRowLayout

    readonly property bool isFrameTime: valueKind === IrigTimeClickToEditLabel.ValueKind.FrameTime
    readonly property bool isBoundStartTime: valueKind === IrigTimeClickToEditLabel.ValueKind.BoundStartTime
    readonly property bool isBoundEndTime: valueKind === IrigTimeClickToEditLabel.ValueKind.BoundEndTime
    readonly property var times: filePlayer ? filePlayer.times : null
    readonly property IrigRangeValidator activeValidator: isBoundStartTime ? boundStartTimeValidator
                                                        : isBoundEndTime ? boundEndTimeValidator : frameTimeValidator

    signal editCancelled()

    Layout.fillHeight: true
    Layout.preferredWidth: frameTimeEditorRowLayout.visible
                           ? frameTimeEditorRowLayout.implicitWidth + frameTimeEditorRowLayout.Layout.leftMargin
                           : minFieldWidth
    implicitWidth: Layout.preferredWidth

    function shownText() {
        if (isFrameTime)
            return isRelativeTime ? frameRelTimeDisplayString : frameAbsTimeDisplayString
        if (isBoundStartTime)
            return isRelativeTime ? boundStartRelTimeDisplayString : boundStartAbsTimeDisplayString
        if (isBoundEndTime)
            return isRelativeTime ? boundEndRelTimeDisplayString : boundEndAbsTimeDisplayString
        return "0"
    }

    // The file player's edit text of the label's kind and mode, read now;
    // undefined for a kind outside the enumeration.
    function playerEditText() {
        const t = times
        if (!t)
            return undefined
        if (isFrameTime)
            return isRelativeTime ? t.frameRelTimeEditString : t.frameAbsTimeEditString
        if (isBoundStartTime)
            return isRelativeTime ? t.boundStartRelTimeEditString : t.boundStartAbsTimeEditString
        if (isBoundEndTime)
            return isRelativeTime ? t.boundEndRelTimeEditString : t.boundEndAbsTimeEditString
        return undefined
    }

    // A relative text with its day field cut to the field's layout: the
    // field of a recording shorter than a day has none.
    function relativeForField(text) {
        const lessThanADay = times ? times.durationIsLessThanADay : false
        if (lessThanADay && /^\d{3}:/.test(text))
            return text.substring(4)
        return text
    }

    // The texts the reset buttons put into the field, in the field's layout.
    function resetToFirstText() {
        if (isRelativeTime)
            return relativeForField("000:00:00:00.000000")
        if (!times)
            return ""
        return hasYear ? times.fileFirstAbsTimeEditString : times.fileFirstTimeString
    }
    function resetToLastText() {
        if (isRelativeTime)
            return relativeForField(fileDurationString)
        if (hasYear)
            return times ? times.fileLastAbsTimeEditString : ""
        return fileLastTimeString
    }

    function openEditor() {
        if (!filePlayer)
            return
        filePlayer.playSpeed = 0
        const text = playerEditText()
        if (text !== undefined)
            frameTimeTextField.text = text
        frameTimeText.visible = false
        frameTimeEditorRowLayout.visible = true
        frameTimeTextField.forceActiveFocus()
        frameTimeTextField.cursorPosition = frameTimeTextField.text.length
        frameTimeTextField.deselect()
    }

    IrigRangeValidator {
        id: frameTimeValidator
        inputHasMicrosecondPrecision: true
        inputHasYear: editLabel.hasYear
        inputHasRelativeTime: editLabel.isRelativeTime
        durationIsLessThanADay: editLabel.times ? editLabel.times.durationIsLessThanADay : false
    }
    IrigRangeValidator {
        id: boundStartTimeValidator
        inputHasMicrosecondPrecision: true
        inputHasYear: editLabel.hasYear
        inputHasRelativeTime: editLabel.isRelativeTime
        durationIsLessThanADay: editLabel.times ? editLabel.times.durationIsLessThanADay : false
    }
    IrigRangeValidator {
        id: boundEndTimeValidator
        inputHasMicrosecondPrecision: true
        inputHasYear: editLabel.hasYear
        inputHasRelativeTime: editLabel.isRelativeTime
        durationIsLessThanADay: editLabel.times ? editLabel.times.durationIsLessThanADay : false
    }

    // The validators' bounds hold only while the editor is open; closed,
    // each returns to what it had before.
    Binding { target: frameTimeValidator; property: "earliest"; value: editLabel.boundStartTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: frameTimeValidator; property: "latest"; value: editLabel.boundEndTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: frameTimeValidator; property: "fileFirstTime"; value: editLabel.fileFirstTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: frameTimeValidator; property: "fileLastTime"; value: editLabel.fileLastTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundStartTimeValidator; property: "earliest"; value: editLabel.fileFirstTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundStartTimeValidator; property: "latest"; value: editLabel.boundEndTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundStartTimeValidator; property: "fileFirstTime"; value: editLabel.fileFirstTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundStartTimeValidator; property: "fileLastTime"; value: editLabel.fileLastTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundEndTimeValidator; property: "earliest"; value: editLabel.boundStartTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundEndTimeValidator; property: "latest"; value: editLabel.fileLastTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundEndTimeValidator; property: "fileFirstTime"; value: editLabel.fileFirstTime; when: frameTimeEditorRowLayout.visible }
    Binding { target: boundEndTimeValidator; property: "fileLastTime"; value: editLabel.fileLastTime; when: frameTimeEditorRowLayout.visible }

    // The field's mask and validator, also only while the editor is open.
    Binding {
        target: frameTimeTextField
        property: "inputMask"
        value: editLabel.isRelativeTime ? editLabel.inputMaskForRelTimeFields : editLabel.inputMaskForAbsTimeFields
        when: frameTimeEditorRowLayout.visible
    }
    Binding {
        target: frameTimeTextField
        property: "validator"
        value: editLabel.activeValidator
        when: frameTimeEditorRowLayout.visible
    }

    // Escape anywhere in the window cancels an open edit.
    InPlaceEditEscape {
        editing: frameTimeEditorRowLayout.visible
        onCancelled: frameTimeEditorRowLayout.cancelInput()
    }

    RowLayout {
        anchors.fill: parent

        Label {
            id: frameTimeText
            objectName: "frameTimeText"
            Layout.alignment: Qt.AlignVCenter
            Layout.fillHeight: true
            Layout.preferredWidth: editLabel.minFieldWidth
            text: editLabel.shownText()
            font.pixelSize: editLabel.nonEditablePixelSize
            font.bold: editLabel.isFrameTime
            // A time with its year and six fraction digits is wider than the
            // label's fixed width at that size: it is drawn smaller rather
            // than cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: enabled ? editLabel.nonEditableTextColor : Qt.darker(ZyloColors.cameraBarForegroundColor, 1.3)
            background: Rectangle {
                anchors.fill: parent
                anchors.topMargin: 2
                color: frameTimeTextMouseArea.containsMouse ? "#000000" : "#222222"
                radius: 6
                border.width: 1
                border.color: frameTimeTextMouseArea.containsMouse || editLabel.forceBorderHighlight
                              ? ZyloColors.zyloAccentBlue : "transparent"
            }

            MouseArea {
                id: frameTimeTextMouseArea
                objectName: "frameTimeTextMouseArea"
                anchors.fill: parent
                hoverEnabled: editLabel.enabled
                acceptedButtons: Qt.LeftButton
                ToolTip.visible: containsMouse
                ToolTip.delay: 500
                ToolTip.text: editLabel.isFrameTime ? qsTr("Current Time")
                            : editLabel.isBoundStartTime ? qsTr("Start Time of the Selected Range")
                            : editLabel.isBoundEndTime ? qsTr("End Time of the Selected Range") : ""
                onClicked: editLabel.openEditor()
            }
        }

        RowLayout {
            id: frameTimeEditorRowLayout
            objectName: "frameTimeEditor"
            visible: false
            Layout.leftMargin: 5
            Layout.fillHeight: true
            spacing: 0

            // Writes the text when the field takes it as a time of the
            // range; closes the editor either way.
            function acceptInput() {
                const t = editLabel.times
                if (t && frameTimeTextField.acceptableInput) {
                    const text = frameTimeTextField.text
                    if (editLabel.isFrameTime) {
                        if (editLabel.isRelativeTime)
                            t.frameRelTimeEditString = text
                        else
                            t.frameAbsTimeEditString = text
                    } else if (editLabel.isBoundStartTime) {
                        if (editLabel.isRelativeTime)
                            t.boundStartRelTimeEditString = text
                        else
                            t.boundStartAbsTimeEditString = text
                    } else if (editLabel.isBoundEndTime) {
                        if (editLabel.isRelativeTime)
                            t.boundEndRelTimeEditString = text
                        else
                            t.boundEndAbsTimeEditString = text
                    }
                }
                frameTimeEditorRowLayout.visible = false
                frameTimeText.visible = true
            }

            function cancelInput() {
                frameTimeEditorRowLayout.visible = false
                frameTimeText.visible = true
                editLabel.editCancelled()
            }

            // The quick buttons: the text goes into the field and is taken
            // when it reads as a time of the range; a text that does not
            // (a recording's damaged times) stays in the field, unwritten.
            function acceptText(text) {
                frameTimeTextField.text = text
                if (frameTimeTextField.acceptableInput)
                    acceptInput()
            }

            TextField {
                id: frameTimeTextField
                objectName: "frameTimeTextField"
                Layout.alignment: Qt.AlignVCenter
                Layout.fillHeight: true
                Layout.minimumWidth: 50
                Layout.preferredWidth: editLabel.minFieldWidth
                font.pixelSize: 14
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                selectionColor: "#000080"
                background: Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 2
                    border.width: 1
                    border.color: ZyloColors.cameraBarForegroundColor
                    radius: 6
                    color: frameTimeTextField.acceptableInput ? "#000000" : "#660000"
                }
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        if (frameTimeTextField.acceptableInput)
                            frameTimeEditorRowLayout.acceptInput()
                    } else if (event.key === Qt.Key_Escape) {
                        frameTimeEditorRowLayout.cancelInput()
                    }
                    event.accepted = false
                }
            }

            Button {
                id: setFrameTimeButton
                objectName: "setFrameTimeButton"
                Layout.fillHeight: true
                Layout.preferredWidth: 30
                Layout.leftMargin: 5
                topPadding: 0
                bottomPadding: 0
                enabled: frameTimeTextField.acceptableInput
                background: ModeButtonBackgroundRectangle {}
                contentItem: Text {
                    anchors.fill: parent
                    text: "\uf00c"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 16
                    color: ZyloColors.corvixAccentGreen
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Apply")
                onClicked: frameTimeEditorRowLayout.acceptInput()
            }

            Button {
                id: cancelFrameTimeButton
                objectName: "cancelFrameTimeButton"
                Layout.fillHeight: true
                Layout.preferredWidth: 30
                topPadding: 0
                bottomPadding: 0
                background: ModeButtonBackgroundRectangle {}
                contentItem: Text {
                    anchors.fill: parent
                    text: "\uf00d"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 16
                    color: ZyloColors.corvixAccentRed
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Cancel")
                onClicked: frameTimeEditorRowLayout.cancelInput()
            }

            Rectangle {
                visible: editLabel.isBoundStartTime || editLabel.isBoundEndTime
                Layout.preferredWidth: 2
                Layout.preferredHeight: 5
                Layout.leftMargin: 1
                Layout.rightMargin: 1
                radius: 1
                color: Qt.darker(ZyloColors.cameraBarForegroundColor, 2)
            }

            Button {
                id: setStartFromCurrentButton
                objectName: "setStartFromCurrentButton"
                visible: editLabel.isBoundStartTime
                Layout.preferredWidth: 30
                Layout.fillHeight: true
                background: ModeButtonBackgroundRectangle {}
                contentItem: Text {
                    anchors.centerIn: parent
                    text: "{"
                    font.bold: true
                    font.pixelSize: 18
                    bottomPadding: 4
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                ToolTip.visible: hovered
                ToolTip.delay: 100
                ToolTip.text: qsTr("Set Start to Current Time (%1)").arg(editLabel.tooltipSetToCurrentTimeText)
                onClicked: frameTimeEditorRowLayout.acceptText(
                               editLabel.times ? (editLabel.isRelativeTime ? editLabel.times.frameRelTimeEditString
                                                                           : editLabel.times.frameAbsTimeEditString) : "")
            }

            Button {
                id: setEndFromCurrentButton
                objectName: "setEndFromCurrentButton"
                visible: editLabel.isBoundEndTime
                Layout.preferredWidth: 40
                Layout.fillHeight: true
                background: ModeButtonBackgroundRectangle {}
                contentItem: Text {
                    anchors.centerIn: parent
                    text: "}"
                    font.bold: true
                    font.pixelSize: 18
                    bottomPadding: 4
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Set End to Current Time (%1)").arg(editLabel.tooltipSetToCurrentTimeText)
                onClicked: frameTimeEditorRowLayout.acceptText(
                               editLabel.times ? (editLabel.isRelativeTime ? editLabel.times.frameRelTimeEditString
                                                                           : editLabel.times.frameAbsTimeEditString) : "")
            }

            Button {
                id: resetToFirstButton
                objectName: "resetToFirstButton"
                visible: editLabel.isBoundStartTime
                enabled: editLabel.boundStart !== 0
                Layout.fillHeight: true
                Layout.preferredWidth: 30
                leftPadding: 10
                rightPadding: 10
                topPadding: 0
                bottomPadding: 0
                text: "\uf0e2"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 16
                background: ModeButtonBackgroundRectangle {}
                ToolTip.visible: hovered
                ToolTip.delay: 100
                ToolTip.text: qsTr("Reset Start To First Time")
                onClicked: frameTimeEditorRowLayout.acceptText(editLabel.resetToFirstText())
            }

            Button {
                id: resetToLastButton
                objectName: "resetToLastButton"
                visible: editLabel.isBoundEndTime
                enabled: editLabel.boundEnd !== editLabel.numFrames - 1
                Layout.fillHeight: true
                Layout.preferredWidth: 30
                leftPadding: 10
                rightPadding: 10
                topPadding: 0
                bottomPadding: 0
                text: "\uf0e2"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 16
                background: ModeButtonBackgroundRectangle {}
                ToolTip.visible: hovered
                ToolTip.delay: 100
                ToolTip.text: qsTr("Reset End To Last Time")
                onClicked: frameTimeEditorRowLayout.acceptText(editLabel.resetToLastText())
            }
        }
    }
}
