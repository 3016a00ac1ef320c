import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The "Edit Playback Bar" dialog of an image view's scrub bar. While open
// it keeps the file paused; the user sets the target display rate, the unit
// the bar counts in (frames, relative or absolute time), the fractional
// digits of shown times, the play range and the current position in that
// unit, and reads the recording's playback facts. Save writes the edits to
// the file player, the module and the workspace's modified flag; Cancel
// puts back only the play speed and the fractional digits of the opening.
// Every value it reads is handed in by its owner; it writes only to the
// models.
Dialog {
    id: editPlaybackDialog
    objectName: "editPlaybackDialog"

    required property FilePlayerModel filePlayer
    required property var imageryViewModuleModel
    required property Backend backend
    required property int frameNumber
    required property int numFrames
    required property int boundStart
    required property int boundEnd
    required property var frameTime
    required property var boundStartTime
    required property var boundEndTime
    required property string frameAbsTimeEditString
    required property string boundStartAbsTimeEditString
    required property string boundEndAbsTimeEditString
    required property string frameRelTimeEditString
    required property string boundStartRelTimeEditString
    required property string boundEndRelTimeEditString
    required property string frameAbsTimeDisplayString
    required property string boundStartAbsTimeDisplayString
    required property string boundEndAbsTimeDisplayString
    required property string frameRelTimeDisplayString
    required property string boundStartRelTimeDisplayString
    required property string boundEndRelTimeDisplayString
    required property var fileFirstTime
    required property var fileLastTime
    required property string fileFirstTimeReadableString
    required property string fileLastTimeReadableString
    required property string fileDurationReadableString
    required property string timeZoneTypeExplanationString
    required property string timeZoneOffsetString
    required property bool showMicrosecondsInTimes
    required property int playSpeed
    required property bool isSuperframing
    required property bool isSequencing
    required property double targetDisplayRate
    required property int availablePresets
    required property bool yearAvailable
    required property bool yearRolloverExists
    required property bool timeProblemExists
    required property string timeProblemDescription
    required property var timeProblem
    required property string inputMaskForAbsTimeFields
    required property string inputMaskForRelTimeFields

    // What the opening found and the presets the recording uses.
    property int numPresets: 1
    property int previousPlaySpeed: 0
    property bool originalShowMicrosecondsInTimes: false

    // Layout metrics; the widths follow the dialog's width.
    readonly property int textPixelSize: 14
    readonly property int leftColWidth: width * 0.47 - 20
    readonly property int rightColWidth: width * 0.53 - 30
    readonly property int rightFirstColWidth: rightColWidth * 0.45 - 20
    readonly property int rightSecondColWidth: rightColWidth * 0.55 - 20
    readonly property int indentWidth: 16
    readonly property int sectionDistanceHeight: 16
    readonly property int oneLinersDistanceHeight: 10
    readonly property int frameNumberFieldWidth: 90
    readonly property int rateFieldWidth: 90
    readonly property int timeFieldWidth: 200

    // The time fields show and take absolute times only while that unit is
    // chosen; relative and frame units both keep the relative texts.
    readonly property bool absoluteChosen: absTimeUnitRadioButton.checked
    readonly property bool relativeChosen: relTimeUnitRadioButton.checked
    // The conditional bindings of the time fields hold only while the
    // dialog is shown for a file player (its times are typed values).
    readonly property bool bindTimes: visible && filePlayer !== null

    title: qsTr("Edit Playback Bar")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 950
    height: 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    function countAvailablePresets(presets) {
        let count = 0
        for (let i = 0; i < 8; ++i) {
            if (presets & (1 << i))
                ++count
        }
        return count
    }

    function formatPresetListing(presets) {
        let listing = ""
        for (let i = 0; i < 8; ++i) {
            if (presets & (1 << i))
                listing += i + ","
        }
        return listing.slice(0, -1)
    }

    // A field's text as a number by the locale's rules; the fallback while
    // it holds no number (empty, a sign alone).
    function numberIn(field, fallback) {
        try {
            const value = Number.fromLocaleString(Qt.locale(), field.text)
            return isFinite(value) ? value : fallback
        } catch (e) {
            return fallback
        }
    }

    function loadStaticValues() {
        numPresets = countAvailablePresets(availablePresets)
        presetListingText.text = formatPresetListing(availablePresets)
        const info = backend.getFileInfo(filePlayer.filename)
        const xPixels = info.xPixels
        const yPixels = info.yPixels
        if (xPixels !== undefined && yPixels !== undefined && Number(xPixels) !== 0 && Number(yPixels) !== 0)
            resolutionText.text = String(xPixels) + " x " + String(yPixels)
        const duration = info.duration
        if (duration !== undefined && duration !== null && String(duration) !== "") {
            durationText.text = filePlayer.times.durationIsLessThanADay ? String(duration)
                                                                        : String(duration).replace(/\s+/g, "  ")
        }
    }

    function loadEditableValues() {
        targetDisplayRateTextField.text = backend.safeConvertFloatToLocaleString(filePlayer.targetDisplayRate, 2)
        startFrameTextField.text = String(boundStart + 1)
        currentFrameTextField.text = String(frameNumber + 1)
        endFrameTextField.text = String(boundEnd + 1)
        const unit = imageryViewModuleModel ? imageryViewModuleModel.sliderDisplayUnit : AppSettingsModel.SLIDER_DISPLAY_FRAME
        if (unit === AppSettingsModel.SLIDER_DISPLAY_ABS_TIME)
            absTimeUnitRadioButton.checked = true
        else if (unit === AppSettingsModel.SLIDER_DISPLAY_REL_TIME)
            relTimeUnitRadioButton.checked = true
        else
            framesUnitRadioButton.checked = true
        secondsPrecisionComboBox.currentIndex = showMicrosecondsInTimes ? 1 : 0
        originalShowMicrosecondsInTimes = showMicrosecondsInTimes
    }

    function saveToModel() {
        filePlayer.targetDisplayRate = Number.fromLocaleString(Qt.locale(), targetDisplayRateTextField.text)
        if (framesUnitRadioButton.checked) {
            imageryViewModuleModel.sliderDisplayUnit = AppSettingsModel.SLIDER_DISPLAY_FRAME
            const start = Number.fromLocaleString(Qt.locale(), startFrameTextField.text) - 1
            const end = Number.fromLocaleString(Qt.locale(), endFrameTextField.text) - 1
            // The player limits each bound by the other one it holds: a
            // range wholly after the stored end takes its end first, or its
            // start would stop at the old end.
            if (start > filePlayer.boundEnd) {
                filePlayer.boundEnd = end
                filePlayer.boundStart = start
            } else {
                filePlayer.boundStart = start
                filePlayer.boundEnd = end
            }
            filePlayer.frameNumber = Number.fromLocaleString(Qt.locale(), currentFrameTextField.text) - 1
        } else if (absTimeUnitRadioButton.checked) {
            imageryViewModuleModel.sliderDisplayUnit = AppSettingsModel.SLIDER_DISPLAY_ABS_TIME
            filePlayer.setBoundsStartAndEndAbsTimeEditStrings(startTimeField.text, endTimeField.text)
            filePlayer.times.frameAbsTimeEditString = frameTimeField.text
        } else if (relTimeUnitRadioButton.checked) {
            imageryViewModuleModel.sliderDisplayUnit = AppSettingsModel.SLIDER_DISPLAY_REL_TIME
            filePlayer.times.boundStartRelTimeEditString = startTimeField.text
            filePlayer.times.boundEndRelTimeEditString = endTimeField.text
            filePlayer.times.frameRelTimeEditString = frameTimeField.text
        } else {
            imageryViewModuleModel.sliderDisplayUnit = AppSettingsModel.SLIDER_DISPLAY_FRAME
        }
        filePlayer.times.showMicrosecondsInTimes = secondsPrecisionComboBox.currentIndex === 1
        backend.workspaceDirty = true
    }

    function revertSpecialValuesThatArentLocalToQml() {
        filePlayer.times.showMicrosecondsInTimes = originalShowMicrosecondsInTimes
    }

    // The dialog has nothing to edit without a file player: it stays closed.
    onAboutToShow: {
        if (!filePlayer) {
            Qt.callLater(close)
            return
        }
        previousPlaySpeed = filePlayer.playSpeed
        filePlayer.playSpeed = 0
        loadStaticValues()
        loadEditableValues()
    }

    onAccepted: {
        if (!filePlayer)
            return
        saveToModel()
        filePlayer.playSpeed = previousPlaySpeed
    }

    onRejected: {
        if (!filePlayer)
            return
        filePlayer.playSpeed = previousPlaySpeed
        revertSpecialValuesThatArentLocalToQml()
    }

    // A text of the body: white, wrapped.
    // Each takes the dialog as its host: its metrics and choices.
    component BodyText: Text {
        required property var host
        font.pixelSize: host.textPixelSize
        color: "white"
        wrapMode: Text.WordWrap
    }

    // A time field of the range grid: its texts and validator bounds hold
    // while the dialog is shown.
    component TimeField: TextField {
        id: timeField
        required property var host
        required property string absText
        required property string relText
        required property var earliestTime
        required property var latestTime
        readonly property string modelText: host.absoluteChosen ? absText : relText

        visible: host.absoluteChosen || host.relativeChosen
        // An absolute time with its year is wider than the field's width
        // at this size: the field grows to show it whole.
        Layout.preferredWidth: Math.max(host.timeFieldWidth, Math.ceil(contentWidth) + leftPadding + rightPadding + 2)
        font.pixelSize: host.textPixelSize
        inputMask: host.absoluteChosen ? host.inputMaskForAbsTimeFields : host.inputMaskForRelTimeFields
        // A new mask reshapes the text it finds: the model's text goes in
        // again after it, whichever of the two changed first.
        onInputMaskChanged: {
            if (host.bindTimes)
                text = modelText
        }
        validator: IrigRangeValidator {
            id: rangeValidator
            inputHasMicrosecondPrecision: true
            inputHasYear: host.yearRolloverExists && host.absoluteChosen
            inputHasRelativeTime: host.relativeChosen
            durationIsLessThanADay: host.filePlayer ? host.filePlayer.times.durationIsLessThanADay : false
        }
        Binding { target: timeField; property: "text"; value: timeField.modelText; when: host.bindTimes }
        Binding { target: rangeValidator; property: "earliest"; value: timeField.earliestTime; when: host.bindTimes }
        Binding { target: rangeValidator; property: "latest"; value: timeField.latestTime; when: host.bindTimes }
        Binding { target: rangeValidator; property: "fileFirstTime"; value: host.fileFirstTime; when: host.bindTimes }
        Binding { target: rangeValidator; property: "fileLastTime"; value: host.fileLastTime; when: host.bindTimes }
    }

    // A label of the information grid.
    component InfoLabel: Text {
        required property var host
        Layout.preferredWidth: host.rightFirstColWidth
        font.pixelSize: host.textPixelSize
        color: "white"
        wrapMode: Text.WordWrap
    }

    // A value of the information grid: one line, right-aligned.
    component InfoValue: Text {
        required property var host
        Layout.preferredWidth: host.rightSecondColWidth
        font.pixelSize: host.textPixelSize
        color: "white"
        horizontalAlignment: Text.AlignRight
    }

    ButtonGroup {
        id: unitsButtonGroup
    }

    contentItem: RowLayout {
        spacing: 0

        ColumnLayout {
            id: leftColumn
            objectName: "leftColumn"
            Layout.preferredWidth: editPlaybackDialog.leftColWidth
            Layout.leftMargin: 10
            Layout.fillHeight: true

            GridLayout {
                Layout.preferredWidth: editPlaybackDialog.leftColWidth
                Layout.topMargin: 8
                columns: 3
                columnSpacing: 0

                BodyText {

                    host: editPlaybackDialog
                    Layout.preferredWidth: editPlaybackDialog.rightFirstColWidth + editPlaybackDialog.indentWidth - 20
                    text: qsTr("Target Display Rate")
                }
                Button {
                    id: rateInfoButton
                    objectName: "rateInfoButton"
                    Layout.preferredWidth: 24
                    Layout.alignment: Qt.AlignRight
                    Layout.rightMargin: 3
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 20
                    text: "\uf05a"
                    background: ModeButtonBackgroundRectangle {
                        selected: false
                    }
                    ToolTip.delay: 0
                    ToolTip.visible: hovered || pressed
                    ToolTip.text: qsTr("Rate not guaranteed. Actual rate depends on the computer and other files being played concurrently. Accepts 0.01 to 60 Hz.")
                }
                TextField {
                    id: targetDisplayRateTextField
                    objectName: "targetDisplayRateTextField"
                    Layout.preferredWidth: editPlaybackDialog.rateFieldWidth
                    Layout.leftMargin: 0
                    font.pixelSize: editPlaybackDialog.textPixelSize
                    validator: DoubleValidator {
                        bottom: 0.01
                        top: 60.0
                        decimals: 2
                    }
                }
            }

            Item {
                Layout.preferredHeight: editPlaybackDialog.sectionDistanceHeight - 10
            }

            BodyText {

                host: editPlaybackDialog
                Layout.preferredWidth: editPlaybackDialog.leftColWidth - editPlaybackDialog.indentWidth
                text: qsTr("Display Unit")
            }
            RadioButton {
                id: framesUnitRadioButton
                objectName: "framesUnitRadioButton"
                Layout.preferredWidth: editPlaybackDialog.leftColWidth - editPlaybackDialog.indentWidth
                Layout.leftMargin: editPlaybackDialog.indentWidth
                text: editPlaybackDialog.backend?.appSettingsModel.sliderDisplayUnitStringList[AppSettingsModel.SLIDER_DISPLAY_FRAME] ?? ""
                ButtonGroup.group: unitsButtonGroup
                checked: true
            }
            RadioButton {
                id: relTimeUnitRadioButton
                objectName: "relTimeUnitRadioButton"
                Layout.preferredWidth: editPlaybackDialog.leftColWidth - editPlaybackDialog.indentWidth
                Layout.leftMargin: editPlaybackDialog.indentWidth
                text: editPlaybackDialog.backend?.appSettingsModel.sliderDisplayUnitStringList[AppSettingsModel.SLIDER_DISPLAY_REL_TIME] ?? ""
                ButtonGroup.group: unitsButtonGroup
                enabled: !editPlaybackDialog.timeProblemExists
            }
            RadioButton {
                id: absTimeUnitRadioButton
                objectName: "absTimeUnitRadioButton"
                Layout.preferredWidth: editPlaybackDialog.leftColWidth - editPlaybackDialog.indentWidth
                Layout.leftMargin: editPlaybackDialog.indentWidth
                text: editPlaybackDialog.backend?.appSettingsModel.sliderDisplayUnitStringList[AppSettingsModel.SLIDER_DISPLAY_ABS_TIME] ?? ""
                ButtonGroup.group: unitsButtonGroup
                enabled: !editPlaybackDialog.timeProblemExists
            }

            Item {
                Layout.preferredHeight: editPlaybackDialog.sectionDistanceHeight / 2
            }

            BodyText {

                host: editPlaybackDialog
                objectName: "precisionLabel"
                Layout.preferredWidth: editPlaybackDialog.leftColWidth
                text: qsTr("Show Fractional Seconds As...")
                visible: !editPlaybackDialog.timeProblemExists
            }
            ComboBox {
                id: secondsPrecisionComboBox
                objectName: "secondsPrecisionComboBox"
                Layout.preferredWidth: editPlaybackDialog.leftColWidth - 52
                Layout.leftMargin: editPlaybackDialog.indentWidth
                model: [qsTr("Milliseconds (3 Digits)"), qsTr("Microseconds (6 Digits)")]
                visible: !editPlaybackDialog.timeProblemExists
                enabled: absTimeUnitRadioButton.checked || relTimeUnitRadioButton.checked
                currentIndex: editPlaybackDialog.showMicrosecondsInTimes ? 1 : 0
            }

            // ---- the range --------------------------------------------------

            Item {
                objectName: "rangeSpacer"
                Layout.preferredHeight: editPlaybackDialog.sectionDistanceHeight
                visible: !editPlaybackDialog.timeProblemExists
            }
            BodyText {
                host: editPlaybackDialog
                objectName: "rangeHeader"
                Layout.preferredWidth: editPlaybackDialog.rightFirstColWidth
                Layout.bottomMargin: 6
                text: qsTr("Range Settings")
                visible: !editPlaybackDialog.timeProblemExists || framesUnitRadioButton.checked
            }
            GridLayout {
                id: rangeGrid
                objectName: "rangeGrid"
                Layout.preferredWidth: editPlaybackDialog.leftColWidth
                columns: 2
                visible: !editPlaybackDialog.timeProblemExists || framesUnitRadioButton.checked

                Text {
                    Layout.preferredWidth: editPlaybackDialog.rightFirstColWidth
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    font.pixelSize: editPlaybackDialog.textPixelSize
                    color: "white"
                    text: qsTr("Start")
                }
                TextField {
                    id: startFrameTextField
                    objectName: "startFrameTextField"
                    visible: framesUnitRadioButton.checked
                    Layout.preferredWidth: editPlaybackDialog.frameNumberFieldWidth
                    font.pixelSize: editPlaybackDialog.textPixelSize
                    validator: IntValidator {
                        bottom: 1
                        top: editPlaybackDialog.numFrames - 1
                    }
                }
                TimeField {
                    host: editPlaybackDialog
                    id: startTimeField
                    objectName: "startTimeField"
                    absText: editPlaybackDialog.boundStartAbsTimeEditString
                    relText: editPlaybackDialog.boundStartRelTimeEditString
                    earliestTime: editPlaybackDialog.fileFirstTime
                    latestTime: editPlaybackDialog.boundEndTime
                }

                Text {
                    Layout.preferredWidth: editPlaybackDialog.rightFirstColWidth
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    font.pixelSize: editPlaybackDialog.textPixelSize
                    color: "white"
                    text: qsTr("Current")
                }
                TextField {
                    id: currentFrameTextField
                    objectName: "currentFrameTextField"
                    visible: framesUnitRadioButton.checked
                    Layout.preferredWidth: editPlaybackDialog.frameNumberFieldWidth
                    font.pixelSize: editPlaybackDialog.textPixelSize
                    validator: IntValidator {
                        bottom: editPlaybackDialog.numberIn(startFrameTextField, 1)
                        top: editPlaybackDialog.numberIn(endFrameTextField, editPlaybackDialog.numFrames)
                    }
                }
                TimeField {
                    host: editPlaybackDialog
                    id: frameTimeField
                    objectName: "frameTimeField"
                    absText: editPlaybackDialog.frameAbsTimeEditString
                    relText: editPlaybackDialog.frameRelTimeEditString
                    earliestTime: editPlaybackDialog.boundStartTime
                    latestTime: editPlaybackDialog.boundEndTime
                }

                Text {
                    Layout.preferredWidth: editPlaybackDialog.rightFirstColWidth
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    font.pixelSize: editPlaybackDialog.textPixelSize
                    color: "white"
                    text: qsTr("End")
                }
                TextField {
                    id: endFrameTextField
                    objectName: "endFrameTextField"
                    visible: framesUnitRadioButton.checked
                    Layout.preferredWidth: editPlaybackDialog.frameNumberFieldWidth
                    font.pixelSize: editPlaybackDialog.textPixelSize
                    validator: IntValidator {
                        bottom: editPlaybackDialog.numberIn(startFrameTextField, 1)
                        top: editPlaybackDialog.numFrames
                    }
                }
                TimeField {
                    host: editPlaybackDialog
                    id: endTimeField
                    objectName: "endTimeField"
                    absText: editPlaybackDialog.boundEndAbsTimeEditString
                    relText: editPlaybackDialog.boundEndRelTimeEditString
                    earliestTime: editPlaybackDialog.boundStartTime
                    latestTime: editPlaybackDialog.fileLastTime
                }
            }

            Item {
                Layout.fillHeight: true
            }

            Rectangle {
                id: warningFrame
                objectName: "warningFrame"
                Layout.preferredWidth: editPlaybackDialog.leftColWidth
                Layout.preferredHeight: 160
                visible: editPlaybackDialog.timeProblemExists
                color: "transparent"
                border.width: 1
                border.color: ZyloColors.zyloAccentOrange
                radius: 3

                ColumnLayout {
                    id: warningColumnLayout
                    anchors.centerIn: parent
                    Layout.leftMargin: 10
                    width: editPlaybackDialog.leftColWidth - 2 * Layout.leftMargin

                    Item {
                        Layout.minimumHeight: 8
                    }
                    Text {
                        objectName: "warningText"
                        Layout.preferredWidth: warningColumnLayout.width - 10
                        font.pixelSize: editPlaybackDialog.textPixelSize
                        color: ZyloColors.zyloAccentOrange
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        text: qsTr("Time display units are not available.")
                    }
                    Text {
                        objectName: "timeProblemText"
                        Layout.preferredWidth: warningColumnLayout.width - 10
                        font.pixelSize: editPlaybackDialog.textPixelSize
                        color: ZyloColors.zyloAccentOrange
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        text: editPlaybackDialog.timeProblemDescription
                    }
                    Item {
                        Layout.minimumHeight: 8
                    }
                }
            }
        }

        // ---- the file's playback facts --------------------------------------

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.leftMargin: 0
            Layout.rightMargin: 10
            color: Qt.darker(ZyloColors.cameraBarForegroundColor, 3)
            border.width: 0
        }

        ColumnLayout {
            id: informationColumn
            objectName: "informationColumn"
            Layout.preferredWidth: editPlaybackDialog.rightColWidth
            Layout.fillHeight: true

            Text {
                Layout.preferredWidth: editPlaybackDialog.rightColWidth
                Layout.topMargin: 3
                Layout.bottomMargin: 5
                font.pixelSize: editPlaybackDialog.textPixelSize
                font.bold: true
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("File Playback Information")
            }
            Rectangle {
                Layout.preferredWidth: 240
                Layout.preferredHeight: 1
                Layout.bottomMargin: 14
                Layout.alignment: Qt.AlignHCenter
                color: Qt.darker(ZyloColors.cameraBarForegroundColor, 3)
                border.width: 0
            }

            GridLayout {
                objectName: "informationGrid"
                columns: 2
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 8

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                    text: qsTr("Mode")
                }
                InfoValue {
                    host: editPlaybackDialog
                    objectName: "modeText"
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                    text: editPlaybackDialog.isSuperframing ? qsTr("Superframing")
                        : editPlaybackDialog.isSequencing ? qsTr("Preset Sequencing") : qsTr("Single Preset")
                }

                InfoLabel {

                    host: editPlaybackDialog
                    objectName: "presetsLabel"
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                    text: editPlaybackDialog.numPresets === 1 ? qsTr("Preset") : qsTr("Presets")
                }
                InfoValue {
                    host: editPlaybackDialog
                    id: presetListingText
                    objectName: "presetListingText"
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                }

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                    text: qsTr("Resolution")
                }
                InfoValue {
                    host: editPlaybackDialog
                    id: resolutionText
                    objectName: "resolutionText"
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                }

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                    text: qsTr("Total Frames")
                }
                InfoValue {
                    host: editPlaybackDialog
                    objectName: "totalFramesText"
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                    text: String(editPlaybackDialog.numFrames)
                }

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                    text: qsTr("Duration")
                }
                InfoValue {
                    host: editPlaybackDialog
                    id: durationText
                    objectName: "durationText"
                    Layout.bottomMargin: editPlaybackDialog.oneLinersDistanceHeight
                }

                InfoLabel {

                    host: editPlaybackDialog
                    text: qsTr("Absolute Time")
                }
                Item {}

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    text: qsTr("First Frame")
                }
                InfoValue {
                    host: editPlaybackDialog
                    id: irigFirstFrameTimeText
                    objectName: "irigFirstFrameTimeText"
                    elide: Text.ElideNone
                    text: editPlaybackDialog.fileFirstTimeReadableString
                }

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    Layout.bottomMargin: editPlaybackDialog.sectionDistanceHeight
                    text: qsTr("Last Frame")
                }
                InfoValue {
                    host: editPlaybackDialog
                    id: irigLastFrameTimeText
                    objectName: "irigLastFrameTimeText"
                    Layout.bottomMargin: editPlaybackDialog.sectionDistanceHeight
                    elide: Text.ElideNone
                    text: editPlaybackDialog.fileLastTimeReadableString
                }

                InfoLabel {

                    host: editPlaybackDialog
                    text: qsTr("Relative Time")
                }
                Item {}

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    Layout.bottomMargin: editPlaybackDialog.sectionDistanceHeight
                    text: qsTr("Last Frame")
                }
                InfoValue {
                    host: editPlaybackDialog
                    id: irigRelativeEndText
                    objectName: "irigRelativeEndText"
                    Layout.bottomMargin: editPlaybackDialog.sectionDistanceHeight
                    function getText() {
                        return editPlaybackDialog.timeProblemExists ? qsTr("N/A")
                                                                    : editPlaybackDialog.fileDurationReadableString
                    }
                    text: getText()
                }

                InfoLabel {

                    host: editPlaybackDialog
                    elide: Text.ElideNone
                    text: qsTr("Time Zone Details")
                }
                Item {}

                InfoLabel {

                    host: editPlaybackDialog
                    objectName: "timeZoneTypeLabel"
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                    elide: Text.ElideNone
                    text: qsTr("Type")
                }
                InfoValue {
                    host: editPlaybackDialog
                    id: timeZoneTypeText
                    objectName: "timeZoneTypeText"
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: editPlaybackDialog.timeZoneTypeExplanationString
                }

                InfoLabel {

                    host: editPlaybackDialog
                    Layout.leftMargin: editPlaybackDialog.indentWidth
                    elide: Text.ElideNone
                    text: qsTr("Offset")
                }
                InfoValue {
                    host: editPlaybackDialog
                    objectName: "timeZoneOffsetText"
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: editPlaybackDialog.timeZoneOffsetString
                }
            }

            Item {
                Layout.fillHeight: true
            }
        }
    }

    footer: DialogFooterRectangle {
        id: footerRectangle
        implicitWidth: parent ? parent.width : 0

        RowLayout {
            id: buttonBarRowLayout
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.fillWidth: true
            }
            Button {
                id: saveButton
                objectName: "saveButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Save")
                // Reads every input it depends on, so the binding follows
                // each of them.
                function okToSave() {
                    const rateOk = targetDisplayRateTextField.acceptableInput
                    const frames = framesUnitRadioButton.checked
                    const times = absTimeUnitRadioButton.checked || relTimeUnitRadioButton.checked
                    const framesOk = startFrameTextField.acceptableInput & currentFrameTextField.acceptableInput
                                     & endFrameTextField.acceptableInput
                    const timesOk = startTimeField.acceptableInput & frameTimeField.acceptableInput
                                    & endTimeField.acceptableInput
                    const problem = editPlaybackDialog.timeProblemExists
                    if (!rateOk)
                        return false
                    if (frames)
                        return framesOk === 1
                    if (times)
                        return timesOk === 1 && !problem
                    return false
                }
                enabled: okToSave()
                onClicked: editPlaybackDialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Cancel")
                onClicked: editPlaybackDialog.reject()
            }
        }
    }
}
