import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The playback bar under an image view's picture. The top row steps one
// frame back or forward, shows the current position (frame or time),
// scrubs through the play range and opens the edit-playback dialog on the
// button that shows the target rate; the bottom row shows and edits the two
// ends of the play range around the two-handled bounds slider. The bar keeps
// no playback state: the holder fills the read mirrors from the file
// player, and every write and call goes to the file player.
Rectangle {
    id: scrubBar

    required property FilePlayerModel filePlayer
    required property ImageryViewModuleModel imageryViewModuleModel
    required property Backend backend

    property int totalHeight: 72
    property alias frameNumberEditor: currentFrameClickToEditLabel.frameNumberEditor
    property int sliderDisplayUnit: 0
    // True while one of the six position labels is being edited; an editor
    // in a hidden label does not count.
    readonly property bool editInProgress: currentFrameClickToEditLabel.frameNumberEditor.visible
                                           || boundStartClickToEditLabel.frameNumberEditor.visible
                                           || boundEndClickToEditLabel.frameNumberEditor.visible
                                           || frameTimeClickToEditLabel.frameTimeEditor.visible
                                           || boundStartTimeClickToEditLabel.frameTimeEditor.visible
                                           || boundEndTimeClickToEditLabel.frameTimeEditor.visible

    // Read mirrors, set by the holder.
    property int frameNumber: 0
    property int numFrames: 0
    property int boundStart: 0
    property int boundEnd: 0
    property int playSpeed: 1
    property bool isSuperframing: false
    property bool isSequencing: false
    property int availablePresets: 0

    // The display units as the bar compares them.
    readonly property bool showsFrames: sliderDisplayUnit === AppSettingsModel.SLIDER_DISPLAY_FRAME
    readonly property bool showsTimes: sliderDisplayUnit === AppSettingsModel.SLIDER_DISPLAY_ABS_TIME
                                       || sliderDisplayUnit === AppSettingsModel.SLIDER_DISPLAY_REL_TIME
    readonly property bool isRelativeTime: sliderDisplayUnit === AppSettingsModel.SLIDER_DISPLAY_REL_TIME
    readonly property bool hasYear: (filePlayer?.times.yearRolloverExists
                                     && sliderDisplayUnit === AppSettingsModel.SLIDER_DISPLAY_ABS_TIME) ?? false
    // A missing file player counts as stopped.
    readonly property bool playerPlaying: (filePlayer?.playSpeed ?? 0) !== 0

    signal combinedEditCancelled()

    implicitHeight: totalHeight

    // The time label's inputs, the same for all three kinds.
    component TimeLabel: IrigTimeClickToEditLabel {
        required property var bar
        readonly property var playerTimes: bar.filePlayer?.times
        visible: bar.showsTimes
        filePlayer: bar.filePlayer
        frameTime: playerTimes?.frameTime ?? 0
        boundStartTime: playerTimes?.boundStartTime ?? 0
        boundEndTime: playerTimes?.boundEndTime ?? 0
        fileFirstTime: playerTimes?.fileFirstTime ?? 0
        fileLastTime: playerTimes?.fileLastTime ?? 0
        numFrames: bar.numFrames
        boundStart: bar.boundStart
        boundEnd: bar.boundEnd
        frameAbsTimeEditString: playerTimes?.frameAbsTimeEditString ?? ""
        boundStartAbsTimeEditString: playerTimes?.boundStartAbsTimeEditString ?? ""
        boundEndAbsTimeEditString: playerTimes?.boundEndAbsTimeEditString ?? ""
        frameRelTimeEditString: playerTimes?.frameRelTimeEditString ?? ""
        boundStartRelTimeEditString: playerTimes?.boundStartRelTimeEditString ?? ""
        boundEndRelTimeEditString: playerTimes?.boundEndRelTimeEditString ?? ""
        frameAbsTimeDisplayString: playerTimes?.frameAbsTimeDisplayString ?? ""
        boundStartAbsTimeDisplayString: playerTimes?.boundStartAbsTimeDisplayString ?? ""
        boundEndAbsTimeDisplayString: playerTimes?.boundEndAbsTimeDisplayString ?? ""
        frameRelTimeDisplayString: playerTimes?.frameRelTimeDisplayString ?? ""
        boundStartRelTimeDisplayString: playerTimes?.boundStartRelTimeDisplayString ?? ""
        boundEndRelTimeDisplayString: playerTimes?.boundEndRelTimeDisplayString ?? ""
        fileFirstTimeString: playerTimes?.fileFirstTimeString ?? ""
        fileLastTimeString: playerTimes?.fileLastTimeString ?? ""
        fileDurationString: playerTimes?.fileDurationString ?? ""
        showMicrosecondsInTimes: playerTimes?.showMicrosecondsInTimes ?? true
        hasYear: bar.hasYear
        isRelativeTime: bar.isRelativeTime
        inputMaskForAbsTimeFields: playerTimes?.inputMaskForAbsTimeFields ?? ""
        inputMaskForRelTimeFields: playerTimes?.inputMaskForRelTimeFields ?? ""
        onEditCancelled: bar.combinedEditCancelled()
    }

    // The frame-count label's inputs; the numbers come from the file player
    // itself, not from the mirrors.
    component CountLabel: CountsClickToEditLabel {
        required property var bar
        visible: bar.showsFrames
        filePlayer: bar.filePlayer
        frameNumber: bar.filePlayer?.frameNumber ?? 0
        numFrames: bar.filePlayer?.numFrames ?? 0
        boundStart: bar.filePlayer?.boundStart ?? 0
        boundEnd: bar.filePlayer?.boundEnd ?? 0
        onEditCancelled: bar.combinedEditCancelled()
    }

    component StepButton: Button {
        property alias glyph: stepGlyph.text
        Layout.fillHeight: true
        Layout.preferredWidth: 40
        flat: true
        autoRepeat: true
        autoRepeatInterval: 300
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.timeout: 3000
        contentItem: Text {
            id: stepGlyph
            anchors.centerIn: parent
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 14
            color: ZyloColors.cameraBarForegroundColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    component Bracket: Rectangle {
        id: bracket
        required property var slider
        required property var handleOf
        required property bool opensRight
        property bool hovered: false
        property bool pressed: false
        property color handleColor: pressed ? ZyloColors.zyloAccentBlue : hovered ? "#F6F6F5" : "#D2D2D1"
        readonly property alias mouseArea: bracketMouseArea

        width: slider.slidebuttonWidth
        height: slider.slidebuttonHeight
        x: slider.leftPadding + handleOf.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        color: "transparent"

        Rectangle {
            width: 10
            anchors.left: bracket.opensRight ? parent.left : undefined
            anchors.right: bracket.opensRight ? undefined : parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            radius: 1
            color: bracket.handleColor
        }
        Rectangle {
            height: 2
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            radius: 1
            color: bracket.handleColor
        }
        Rectangle {
            height: 2
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            radius: 1
            color: bracket.handleColor
        }
        // Tracks hover and press, and passes every press on to the
        // slider below.
        MouseArea {
            id: bracketMouseArea
            anchors.fill: parent
            z: 1
            hoverEnabled: true
            propagateComposedEvents: true
            onContainsMouseChanged: bracket.hovered = containsMouse
            onPressed: (mouse) => {
                bracket.pressed = true
                mouse.accepted = false
            }
            onPressedChanged: bracket.pressed = pressed
            onReleased: bracket.pressed = false
            onClicked: (mouse) => { mouse.accepted = false }
            onDoubleClicked: (mouse) => { mouse.accepted = false }
            onPositionChanged: (mouse) => { mouse.accepted = false }
            onPressAndHold: (mouse) => { mouse.accepted = false }
        }
    }

    RowLayout {
        id: topRow
        objectName: "scrubBarTopRow"
        anchors.top: parent.top
        anchors.bottom: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        enabled: scrubBar.imageryViewModuleModel?.allButtonsEnabled ?? false

        StepButton {
            id: goToPreviousFrameButton
            objectName: "goToPreviousFrameButton"
            Layout.leftMargin: 10
            topPadding: 0
            bottomPadding: 0
            glyph: "\uf053"
            enabled: safeGetEnabled()
            ToolTip.text: qsTr("Step to previous frame")

            function safeGetEnabled() {
                if (!scrubBar.filePlayer)
                    return false
                return (scrubBar.frameNumber !== 0 && scrubBar.frameNumber > scrubBar.boundStart
                        && !scrubBar.editInProgress)
                        || scrubBar.filePlayer.playSpeed !== 0
            }

            onClicked: {
                const player = scrubBar.filePlayer
                if (!player)
                    return
                player.playSpeed = 0
                if (player.frameNumber !== 0)
                    player.step(-1)
            }
        }

        CountLabel {
            id: currentFrameClickToEditLabel
            bar: scrubBar
            playbackSlider: playbackSlider
            objectName: "currentFrameClickToEditLabel"
            valueKind: CountsClickToEditLabel.ValueKind.FrameNumber
            enabled: !(boundStartClickToEditLabel.frameNumberEditor.visible
                       || boundEndClickToEditLabel.frameNumberEditor.visible)
                     || scrubBar.playerPlaying
        }

        TimeLabel {
            id: frameTimeClickToEditLabel
            bar: scrubBar
            playbackSlider: playbackSlider
            objectName: "frameTimeClickToEditLabel"
            valueKind: IrigTimeClickToEditLabel.ValueKind.FrameTime
            enabled: !(boundStartTimeClickToEditLabel.frameTimeEditor.visible
                       || boundEndTimeClickToEditLabel.frameTimeEditor.visible)
                     || scrubBar.playerPlaying
        }

        StepButton {
            id: goToNextFrameButton
            objectName: "goToNextFrameButton"
            topPadding: 0
            glyph: "\uf054"
            enabled: safeGetEnabled()
            ToolTip.text: qsTr("Step to next frame")

            function safeGetEnabled() {
                if (scrubBar.isSuperframing || scrubBar.isSequencing)
                    return !scrubBar.editInProgress
                if (scrubBar.filePlayer) {
                    if (scrubBar.frameNumber < scrubBar.numFrames - 1 && scrubBar.frameNumber < scrubBar.boundEnd)
                        return !scrubBar.editInProgress
                    return false
                }
                return false
            }

            onClicked: {
                const player = scrubBar.filePlayer
                if (!player)
                    return
                player.playSpeed = 0
                if (player.frameNumber !== player.numFrames - 1)
                    player.step(1)
            }
        }

        Slider {
            id: playbackSlider
            objectName: "playbackSlider"

            property bool active: true
            property int lastFrameNumberActive: 0

            Layout.fillWidth: true
            Layout.leftMargin: 15
            Layout.rightMargin: 15
            from: scrubBar.boundStart
            to: scrubBar.boundEnd
            stepSize: 1
            snapMode: Slider.NoSnap
            wheelEnabled: true
            value: active ? scrubBar.frameNumber : lastFrameNumberActive
            enabled: !scrubBar.editInProgress

            onActiveChanged: {
                if (!active)
                    lastFrameNumberActive = scrubBar.frameNumber
            }
            onMoved: {
                const player = scrubBar.filePlayer
                if (player && isFinite(value) && value >= 0)
                    player.jumpTo(Math.round(value))
            }

            handle: Rectangle {
                implicitWidth: playbackSlider.slidebuttonWidth
                implicitHeight: playbackSlider.slidebuttonHeight
                radius: playbackSlider.slidebuttonHeight / 2
                x: playbackSlider.leftPadding + playbackSlider.visualPosition * (playbackSlider.availableWidth - width)
                y: playbackSlider.topPadding + playbackSlider.availableHeight / 2 - height / 2
                color: playbackSlider.pressed ? ZyloColors.zyloAccentBlue
                                              : playbackSlider.hovered ? "#F6F6F5" : "#D2D2D1"
            }
        }

        Button {
            objectName: "editPlaybackButton"
            Layout.fillHeight: true
            Layout.preferredWidth: 86
            topPadding: 0
            enabled: !scrubBar.editInProgress
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.timeout: 3000
            ToolTip.text: qsTr("Edit Playback Details")
            background: ModeButtonBackgroundRectangle {}
            contentItem: RowLayout {
                anchors.fill: parent
                spacing: 0
                Text {
                    objectName: "rateText"
                    Layout.preferredWidth: 56
                    font.pixelSize: 13
                    text: (scrubBar.filePlayer?.targetDisplayRate ?? 0) + " Hz"
                    color: ZyloColors.cameraBarForegroundColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Text {
                    font.pixelSize: 22
                    font.family: ZyloFonts.zyloCustom.name
                    text: "\uff9d"
                    color: ZyloColors.cameraBarForegroundColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Item {
                    Layout.preferredWidth: 4
                }
            }
            onClicked: {
                const dialog = editPlaybackDialogLoader.make()
                dialog.parent = Overlay.overlay
                dialog.open()
            }
        }
    }

    RowLayout {
        id: bottomRow
        objectName: "scrubBarBottomRow"
        anchors.top: parent.verticalCenter
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        enabled: scrubBar.imageryViewModuleModel?.allButtonsEnabled ?? false

        CountLabel {
            id: boundStartClickToEditLabel
            bar: scrubBar
            playbackSlider: playbackSlider
            objectName: "boundStartClickToEditLabel"
            Layout.leftMargin: 10
            valueKind: CountsClickToEditLabel.ValueKind.BoundStart
            enabled: !(currentFrameClickToEditLabel.frameNumberEditor.visible
                       || boundEndClickToEditLabel.frameNumberEditor.visible)
        }

        TimeLabel {
            id: boundStartTimeClickToEditLabel
            bar: scrubBar
            playbackSlider: playbackSlider
            objectName: "boundStartTimeClickToEditLabel"
            Layout.leftMargin: 10
            valueKind: IrigTimeClickToEditLabel.ValueKind.BoundStartTime
            enabled: !(frameTimeClickToEditLabel.frameTimeEditor.visible
                       || boundEndTimeClickToEditLabel.frameTimeEditor.visible)
                     || scrubBar.playerPlaying
        }

        RangeSlider {
            id: boundsSlider
            objectName: "boundsSlider"

            property int boundStart: scrubBar.boundStart
            property int boundEnd: scrubBar.boundEnd

            // A bound as the file player takes it: the slider's value less
            // one, whole, never below the first frame; nothing for a value
            // that is no number.
            function boundOf(value) {
                return isFinite(value) ? Math.max(0, Math.trunc(value - 1)) : NaN
            }

            slidebuttonHeight: 24
            slidebuttonWidth: 16
            slideHeight: 8
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            // A range of fewer than two frames has nothing to drag.
            enabled: !scrubBar.editInProgress && scrubBar.numFrames >= 2
            from: 1
            to: scrubBar.numFrames
            stepSize: 1
            snapMode: RangeSliderEx.NoSnap
            first.value: boundStart + 1
            second.value: boundEnd + 1
            first.handle: firstHandle
            second.handle: secondHandle

            first.onMoved: {
                const b = boundOf(first.value)
                if (scrubBar.filePlayer && !isNaN(b))
                    scrubBar.filePlayer.boundStart = b
            }
            second.onMoved: {
                const b = boundOf(second.value)
                if (scrubBar.filePlayer && !isNaN(b))
                    scrubBar.filePlayer.boundEnd = b
            }
            // The player keeps the start at most the end it holds, so a move
            // later writes the end first and a move earlier the start first:
            // each write is then taken whole and the range keeps its length.
            onGutterMoved: (firstVal, secondVal) => {
                const player = scrubBar.filePlayer
                const start = boundOf(firstVal)
                const end = boundOf(secondVal)
                if (!player || isNaN(start) || isNaN(end))
                    return
                if (start > player.boundStart) {
                    player.boundEnd = end
                    player.boundStart = start
                } else {
                    player.boundStart = start
                    player.boundEnd = end
                }
            }
            first.onPressedChanged: firstHandle.pressed = !firstHandle.pressed
            second.onPressedChanged: secondHandle.pressed = !secondHandle.pressed

            Bracket {
                id: firstHandle
                slider: boundsSlider
                objectName: "firstHandle"
                handleOf: boundsSlider.first
                opensRight: true
            }
            Bracket {
                id: secondHandle
                slider: boundsSlider
                objectName: "secondHandle"
                handleOf: boundsSlider.second
                opensRight: false
            }
        }

        CountLabel {
            id: boundEndClickToEditLabel
            bar: scrubBar
            playbackSlider: playbackSlider
            objectName: "boundEndClickToEditLabel"
            Layout.rightMargin: 10
            valueKind: CountsClickToEditLabel.ValueKind.BoundEnd
            enabled: !(currentFrameClickToEditLabel.frameNumberEditor.visible
                       || boundStartClickToEditLabel.frameNumberEditor.visible)
        }

        TimeLabel {
            id: boundEndTimeClickToEditLabel
            bar: scrubBar
            playbackSlider: playbackSlider
            objectName: "boundEndTimeClickToEditLabel"
            Layout.rightMargin: 10
            valueKind: IrigTimeClickToEditLabel.ValueKind.BoundEndTime
            enabled: !(frameTimeClickToEditLabel.frameTimeEditor.visible
                       || boundStartTimeClickToEditLabel.frameTimeEditor.visible)
                     || scrubBar.playerPlaying
        }
    }

    // The dialog is made in a turn after the bar's (or at once by its
    // button): made with the bar, it held up the placing of a new view.
    FirstUseLoader {
        id: editPlaybackDialogLoader
        objectName: "editPlaybackDialogLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewEditPlaybackDialog {
            readonly property var playerTimes: scrubBar.filePlayer?.times
            parent: Overlay.overlay
            filePlayer: scrubBar.filePlayer
            imageryViewModuleModel: scrubBar.imageryViewModuleModel
            backend: scrubBar.backend
            frameNumber: scrubBar.filePlayer?.frameNumber ?? 0
            numFrames: scrubBar.filePlayer?.numFrames ?? 0
            boundStart: scrubBar.filePlayer?.boundStart ?? 0
            boundEnd: scrubBar.filePlayer?.boundEnd ?? 0
            frameTime: playerTimes?.frameTime ?? ""
            boundStartTime: playerTimes?.boundStartTime ?? ""
            boundEndTime: playerTimes?.boundEndTime ?? ""
            frameAbsTimeEditString: playerTimes?.frameAbsTimeEditString ?? ""
            boundStartAbsTimeEditString: playerTimes?.boundStartAbsTimeEditString ?? ""
            boundEndAbsTimeEditString: playerTimes?.boundEndAbsTimeEditString ?? ""
            frameRelTimeEditString: playerTimes?.frameRelTimeEditString ?? ""
            boundStartRelTimeEditString: playerTimes?.boundStartRelTimeEditString ?? ""
            boundEndRelTimeEditString: playerTimes?.boundEndRelTimeEditString ?? ""
            frameAbsTimeDisplayString: playerTimes?.frameAbsTimeDisplayString ?? ""
            boundStartAbsTimeDisplayString: playerTimes?.boundStartAbsTimeDisplayString ?? ""
            boundEndAbsTimeDisplayString: playerTimes?.boundEndAbsTimeDisplayString ?? ""
            frameRelTimeDisplayString: playerTimes?.frameRelTimeDisplayString ?? ""
            boundStartRelTimeDisplayString: playerTimes?.boundStartRelTimeDisplayString ?? ""
            boundEndRelTimeDisplayString: playerTimes?.boundEndRelTimeDisplayString ?? ""
            fileFirstTime: playerTimes?.fileFirstTime ?? 0
            fileLastTime: playerTimes?.fileLastTime ?? 0
            fileFirstTimeReadableString: playerTimes?.fileFirstTimeReadableString ?? ""
            fileLastTimeReadableString: playerTimes?.fileLastTimeReadableString ?? ""
            fileDurationReadableString: playerTimes?.fileDurationReadableString ?? ""
            timeZoneTypeExplanationString: playerTimes?.timeZoneTypeExplanationString ?? ""
            timeZoneOffsetString: playerTimes?.timeZoneOffsetString ?? ""
            showMicrosecondsInTimes: playerTimes?.showMicrosecondsInTimes ?? true
            playSpeed: scrubBar.filePlayer?.playSpeed ?? 0
            isSuperframing: scrubBar.isSuperframing
            isSequencing: scrubBar.isSequencing
            targetDisplayRate: scrubBar.filePlayer?.targetDisplayRate ?? 16.0
            availablePresets: scrubBar.availablePresets
            yearAvailable: playerTimes?.yearAvailable ?? false
            yearRolloverExists: playerTimes?.yearRolloverExists ?? false
            timeProblemExists: playerTimes?.timeProblemExists ?? false
            timeProblemDescription: playerTimes?.timeProblemDescription ?? ""
            timeProblem: playerTimes?.timeProblem ?? 0
            inputMaskForAbsTimeFields: playerTimes?.inputMaskForAbsTimeFields ?? ""
            inputMaskForRelTimeFields: playerTimes?.inputMaskForRelTimeFields ?? ""
        }
    }
}
