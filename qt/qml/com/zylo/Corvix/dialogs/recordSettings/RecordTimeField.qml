import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A duration or interval of the record settings dialog typed as HH:MM:SS:
// written to its member of the settings as a time of day once the mask is
// full, but never a time that is none (hours over 23), which keeps its red
// border and leaves the settings as they were.
TextField {
    required property var dialog
    required property string member
    Layout.preferredWidth: 90
    inputMask: dialog.durationOrIntervalInputMask
    text: dialog.settingsModelExists() ? dialog.timeText(dialog.settingsModel[member]) : ""
    extraValidatorAcceptableInput: !acceptableInput || dialog.isTimeOfDayText(text)
    onEditingFinished: {
        if (dialog.settingsModelExists() && dialog.isTimeOfDayText(text))
            dialog.settingsModel[member] = dialog.convertTimeStringToQTime(text)
    }
}
