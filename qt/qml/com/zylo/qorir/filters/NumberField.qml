import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// A number in the system locale's form (decimal comma or point) with a fixed
// number of decimals; the text the user finishes is read in the current
// locale and handed to `written`.
TextField {
    id: field

    required property real value
    property int decimals: 2
    signal written(real value)

    Layout.fillWidth: true
    text: LocaleUtil.safeConvertFloatToLocaleString(value, decimals)
    validator: DoubleValidator {}
    onEditingFinished: {
        let number = NaN
        try {
            number = Number.fromLocaleString(Qt.locale(), text)
        } catch (error) {
            number = NaN
        }
        if (!isNaN(number))
            field.written(number)
        // A text that reads as the value already held shows its own form again.
        field.text = Qt.binding(() => LocaleUtil.safeConvertFloatToLocaleString(field.value, field.decimals))
    }
}
