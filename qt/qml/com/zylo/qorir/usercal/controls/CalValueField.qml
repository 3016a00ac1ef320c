import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A number field of the calibration forms. It shows value with decimals
// (in exponential form when asked), or placeholderValueText when the value
// is not available, and reports an edit only when the finished text holds
// acceptable input that differs from what it showed: tabbing through, or
// leaving a field untouched, changes nothing in the calibration (a text shown
// with fewer decimals than the value holds would otherwise round it).
TextField {
    id: field

    property real value: 0
    property int decimals: 2
    property bool exponential: false
    // Shown instead of the number, e.g. "N/A" for a missing point.
    property bool valueAvailable: true
    property string unavailableText: ""

    readonly property string formattedText: !valueAvailable ? unavailableText
                                            : exponential ? LocaleUtil.safeConvertFloatToLocaleExponentialString(value, decimals)
                                            : LocaleUtil.safeConvertFloatToLocaleString(value, decimals)

    // A number that differs from the shown one, read in the system locale.
    signal valueEdited(real value)
    // The text was emptied (only where the validator allows an empty text).
    signal cleared()

    text: formattedText
    selectByMouse: true
    horizontalAlignment: valueAvailable ? TextInput.AlignLeft : TextInput.AlignHCenter

    // Shows the value again, e.g. when an edit was refused by the model.
    function restore() {
        text = Qt.binding(function() { return field.formattedText })
    }

    onEditingFinished: {
        if (!acceptableInput || text === formattedText) {
            restore()
            return
        }
        var typed = text.trim()
        if (typed === "") {
            restore()
            cleared()
            return
        }
        var number = Number.fromLocaleString(Qt.locale(), typed)
        restore()
        if (!isNaN(number))
            valueEdited(number)
    }
}
