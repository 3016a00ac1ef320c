import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The Precision panel. Least form: its frame and the check Save asks, which
// holds while no precision field is shown.
AppSettingsPanel {
    id: precisionSettingsScrollView
    objectName: "precisionSettingsScrollView"
    fullEditionIndex: 6
    playerEditionIndex: 5

    function allPrecisionTextFieldsValidate() {
        return true
    }
}
