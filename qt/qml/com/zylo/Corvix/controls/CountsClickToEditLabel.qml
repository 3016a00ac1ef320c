import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// One frame number of the played recording (the current frame or an end of
// the play range), shown one-based. A click stops playback and puts an
// editor in its place: accepting jumps to the typed frame or moves the
// range end, cancelling writes back the value of the moment the editor
// opened. Positions are read from the pass-through properties; writes go to
// the file player only.
Item {
    id: editLabel

    enum ValueKind {
        BoundStart,
        FrameNumber,
        BoundEnd
    }

    property FilePlayerModel filePlayer: null
    property var playbackSlider
    property int valueKind: CountsClickToEditLabel.ValueKind.FrameNumber
    property int frameNumber: 0
    property int numFrames: 0
    property int boundStart: 0
    property int boundEnd: 0
    property bool forceBorderHighlight: false
    property int minFieldWidth: 90
    property int nonEditablePixelSize: valueKind === CountsClickToEditLabel.ValueKind.FrameNumber ? 17 : 16
    property color nonEditableTextColor: valueKind === CountsClickToEditLabel.ValueKind.FrameNumber
                                         ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
    property alias frameNumberEditor: frameNumberEditorRowLayout

    readonly property bool isFrameNumber: valueKind === CountsClickToEditLabel.ValueKind.FrameNumber
    readonly property bool isBoundStart: valueKind === CountsClickToEditLabel.ValueKind.BoundStart
    readonly property bool isBoundEnd: valueKind === CountsClickToEditLabel.ValueKind.BoundEnd
    // The field's validator by kind; any other kind validates as the frame.
    readonly property IntValidator activeValidator: isBoundStart ? boundStartIntValidator
                                                  : isBoundEnd ? boundEndIntValidator : frameNumberIntValidator

    signal editCancelled()

    Layout.fillHeight: true
    Layout.preferredWidth: frameNumberEditorRowLayout.visible
                           ? frameNumberEditorRowLayout.implicitWidth + frameNumberEditorRowLayout.Layout.leftMargin
                           : minFieldWidth
    implicitWidth: Layout.preferredWidth

    // The shown value: the pass-through number + 1, for the current frame
    // the slider's kept frame while the slider is not active.
    function shownValue() {
        if (isFrameNumber) {
            const slider = playbackSlider
            if (slider && slider.active === false)
                return slider.lastFrameNumberActive + 1
            return frameNumber + 1
        }
        if (isBoundStart)
            return boundStart + 1
        if (isBoundEnd)
            return boundEnd + 1
        return 0
    }

    // The typed one-based number read by the validator's own locale rules;
    // NaN for anything that is not a whole number of at least 1, so that
    // nothing unchecked is ever written.
    function typedNumber() {
        let n = NaN
        try {
            n = Number.fromLocaleString(Qt.locale(activeValidator.locale), frameNumberTextField.text)
        } catch (e) {
            n = NaN
        }
        return (isFinite(n) && Number.isInteger(n) && n >= 1) ? n : NaN
    }

    function openEditor() {
        if (!filePlayer)
            return
        filePlayer.playSpeed = 0
        let value = 0
        if (isFrameNumber)
            value = frameNumber
        else if (isBoundStart)
            value = boundStart
        else if (isBoundEnd)
            value = boundEnd
        frameNumberEditorRowLayout.oldValue = value
        frameNumberTextField.text = String(value + 1)
        frameNumberText.visible = false
        frameNumberEditorRowLayout.visible = true
        frameNumberTextField.forceActiveFocus()
        frameNumberTextField.cursorPosition = frameNumberTextField.text.length
        frameNumberTextField.deselect()
    }

    IntValidator {
        id: frameNumberIntValidator
        bottom: editLabel.boundStart + 1
        top: editLabel.boundEnd + 1
    }
    IntValidator {
        id: boundStartIntValidator
        bottom: 1
        top: editLabel.boundEnd + 1
    }
    IntValidator {
        id: boundEndIntValidator
        bottom: editLabel.boundStart + 1
        top: editLabel.numFrames
    }

    // Escape anywhere in the window cancels an open edit.
    InPlaceEditEscape {
        editing: frameNumberEditorRowLayout.visible
        onCancelled: frameNumberEditorRowLayout.cancelInput()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            id: frameNumberText
            objectName: "frameNumberText"
            Layout.alignment: Qt.AlignVCenter
            Layout.fillHeight: true
            Layout.preferredWidth: editLabel.minFieldWidth
            text: String(editLabel.shownValue())
            font.pixelSize: editLabel.nonEditablePixelSize
            font.bold: editLabel.isFrameNumber
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: editLabel.enabled ? editLabel.nonEditableTextColor
                                     : Qt.darker(ZyloColors.cameraBarForegroundColor, 1.3)
            background: Rectangle {
                anchors.fill: parent
                anchors.topMargin: 2
                color: frameNumberTextMouseArea.containsMouse ? "#000000" : "#222222"
                radius: 6
                border.width: 1
                border.color: frameNumberTextMouseArea.containsMouse || editLabel.forceBorderHighlight
                              ? ZyloColors.zyloAccentBlue : "transparent"
            }

            MouseArea {
                id: frameNumberTextMouseArea
                objectName: "frameNumberTextMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                ToolTip.visible: containsMouse
                ToolTip.delay: 500
                ToolTip.text: editLabel.isFrameNumber ? qsTr("Current Frame")
                            : editLabel.isBoundStart ? qsTr("First Frame of the Selected Range")
                            : editLabel.isBoundEnd ? qsTr("Last Frame of the Selected Range") : ""
                onClicked: editLabel.openEditor()
            }
        }

        RowLayout {
            id: frameNumberEditorRowLayout
            objectName: "frameNumberEditor"
            visible: false
            Layout.leftMargin: 5
            Layout.fillHeight: true
            spacing: 0

            property int oldValue: 0

            function acceptInput() {
                const n = editLabel.typedNumber()
                if (editLabel.filePlayer && !isNaN(n)) {
                    if (editLabel.isFrameNumber)
                        editLabel.filePlayer.jumpTo(n - 1)
                    else if (editLabel.isBoundStart)
                        editLabel.filePlayer.boundStart = n - 1
                    else if (editLabel.isBoundEnd)
                        editLabel.filePlayer.boundEnd = n - 1
                }
                frameNumberEditorRowLayout.visible = false
                frameNumberText.visible = true
            }

            function cancelInput() {
                const player = editLabel.filePlayer
                if (player) {
                    if (editLabel.isFrameNumber)
                        player.jumpTo(oldValue)
                    else if (editLabel.isBoundStart)
                        player.boundStart = oldValue
                    else if (editLabel.isBoundEnd)
                        player.boundEnd = oldValue
                }
                frameNumberEditorRowLayout.visible = false
                frameNumberText.visible = true
                editLabel.editCancelled()
            }

            // Sets the field and accepts: the quick buttons.
            function acceptText(text) {
                frameNumberTextField.text = text
                acceptInput()
            }

            TextField {
                id: frameNumberTextField
                objectName: "frameNumberTextField"
                Layout.alignment: Qt.AlignVCenter
                Layout.fillHeight: true
                Layout.minimumWidth: 50
                Layout.preferredWidth: editLabel.minFieldWidth
                font.pixelSize: 14
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                selectionColor: "#000080"
                validator: editLabel.activeValidator
                background: Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 2
                    border.width: 1
                    border.color: ZyloColors.cameraBarForegroundColor
                    radius: 6
                    color: frameNumberTextField.acceptableInput ? "#000000" : "#660000"
                }
                // Runs before the field's own handling and leaves every key
                // to it.
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        if (frameNumberTextField.acceptableInput)
                            frameNumberEditorRowLayout.acceptInput()
                    } else if (event.key === Qt.Key_Escape) {
                        frameNumberEditorRowLayout.cancelInput()
                    }
                    event.accepted = false
                }
            }

            Button {
                id: setFrameNumberButton
                objectName: "setFrameNumberButton"
                Layout.fillHeight: true
                Layout.preferredWidth: 30
                Layout.leftMargin: 5
                topPadding: 0
                bottomPadding: 0
                enabled: frameNumberTextField.acceptableInput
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
                onClicked: frameNumberEditorRowLayout.acceptInput()
            }

            Button {
                id: cancelFrameNumberButton
                objectName: "cancelFrameNumberButton"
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
                onClicked: frameNumberEditorRowLayout.cancelInput()
            }

            Rectangle {
                visible: editLabel.isBoundStart || editLabel.isBoundEnd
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
                visible: editLabel.isBoundStart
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
                ToolTip.text: qsTr("Set Start to Current Frame (%1)")
                              .arg(editLabel.filePlayer ? editLabel.filePlayer.frameNumber + 1 : 0)
                onClicked: frameNumberEditorRowLayout.acceptText(String(editLabel.frameNumber + 1))
            }

            Button {
                id: setEndFromCurrentButton
                objectName: "setEndFromCurrentButton"
                visible: editLabel.isBoundEnd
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
                ToolTip.text: qsTr("Set End to Current Frame (%1)")
                              .arg(editLabel.filePlayer ? editLabel.filePlayer.frameNumber + 1 : 0)
                onClicked: frameNumberEditorRowLayout.acceptText(String(editLabel.frameNumber + 1))
            }

            Button {
                id: resetToFirstButton
                objectName: "resetToFirstButton"
                visible: editLabel.isBoundStart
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
                ToolTip.text: qsTr("Reset Playback Start Range to 1")
                onClicked: frameNumberEditorRowLayout.acceptText("1")
            }

            Button {
                id: resetToLastButton
                objectName: "resetToLastButton"
                visible: editLabel.isBoundEnd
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
                ToolTip.text: qsTr("Reset Playback End Range to %1").arg(editLabel.numFrames)
                onClicked: frameNumberEditorRowLayout.acceptText(String(editLabel.numFrames))
            }
        }
    }
}
