import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The edit-playback dialog of an image view's scrub bar: it pauses the file
// while open and sets the target display rate and the bar's display unit
// (frames, relative or absolute time). Least form: it takes every value the
// full dialog needs, but edits only the rate and the unit; the range, the
// position, the fractional digits and the file's facts come with the full
// dialog.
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

    // What opening found, restored by Save and Cancel.
    property int previousPlaySpeed: 0
    property bool previousShowMicroseconds: true

    width: 950
    height: 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    title: qsTr("Edit Playback Bar")

    function loadValues() {
        rateField.text = filePlayer ? backend.safeConvertFloatToLocaleString(filePlayer.targetDisplayRate, 2) : ""
        const unit = imageryViewModuleModel ? imageryViewModuleModel.sliderDisplayUnit : 0
        relativeRadio.checked = unit === AppSettingsModel.SLIDER_DISPLAY_REL_TIME && !timeProblemExists
        absoluteRadio.checked = unit === AppSettingsModel.SLIDER_DISPLAY_ABS_TIME && !timeProblemExists
        frameRadio.checked = !relativeRadio.checked && !absoluteRadio.checked
    }

    function chosenUnit() {
        return absoluteRadio.checked ? AppSettingsModel.SLIDER_DISPLAY_ABS_TIME
             : relativeRadio.checked ? AppSettingsModel.SLIDER_DISPLAY_REL_TIME
             : AppSettingsModel.SLIDER_DISPLAY_FRAME
    }

    function okToSave() {
        const rateOk = rateField.acceptableInput
        const timeUnit = relativeRadio.checked || absoluteRadio.checked
        return rateOk && !(timeUnit && timeProblemExists)
    }

    function saveToModel() {
        if (!filePlayer)
            return
        let rate = NaN
        try {
            rate = Number.fromLocaleString(Qt.locale(rateValidator.locale), rateField.text)
        } catch (e) {
            rate = NaN
        }
        if (isFinite(rate))
            filePlayer.targetDisplayRate = rate
        if (imageryViewModuleModel)
            imageryViewModuleModel.sliderDisplayUnit = chosenUnit()
        backend.workspaceDirty = true
        filePlayer.playSpeed = previousPlaySpeed
    }

    // The dialog has nothing to edit without a file player: it stays closed.
    onAboutToShow: {
        if (!filePlayer) {
            Qt.callLater(close)
            return
        }
        previousPlaySpeed = filePlayer.playSpeed
        previousShowMicroseconds = filePlayer.times.showMicrosecondsInTimes
        filePlayer.playSpeed = 0
        loadValues()
    }

    onRejected: {
        if (!filePlayer)
            return
        filePlayer.playSpeed = previousPlaySpeed
        filePlayer.times.showMicrosecondsInTimes = previousShowMicroseconds
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Label {
                text: qsTr("Target Display Rate (Hz)")
                Layout.preferredWidth: 188
            }
            TextField {
                id: rateField
                objectName: "rateField"
                Layout.preferredWidth: 120
                validator: DoubleValidator {
                    id: rateValidator
                    bottom: 0.01
                    top: 60
                    decimals: 2
                }
            }
        }

        Label {
            text: qsTr("Display Units")
        }
        RadioButton {
            id: frameRadio
            objectName: "frameRadio"
            text: qsTr("Frame")
        }
        RadioButton {
            id: relativeRadio
            objectName: "relativeRadio"
            text: qsTr("Relative Time")
            enabled: !editPlaybackDialog.timeProblemExists
        }
        RadioButton {
            id: absoluteRadio
            objectName: "absoluteRadio"
            text: qsTr("Absolute Time")
            enabled: !editPlaybackDialog.timeProblemExists
        }
        Label {
            visible: editPlaybackDialog.timeProblemExists
            text: qsTr("Time display units are not available.") + "\n" + editPlaybackDialog.timeProblemDescription
            color: ZyloColors.corvixAccentRed
        }
        Item {
            Layout.fillHeight: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "saveButton"
            text: qsTr("Save")
            enabled: editPlaybackDialog.okToSave()
            onClicked: {
                editPlaybackDialog.saveToModel()
                editPlaybackDialog.close()
            }
        }
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: editPlaybackDialog.reject()
        }
    }
}
