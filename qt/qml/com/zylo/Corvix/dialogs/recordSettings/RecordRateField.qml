import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// A rate in hertz of the record settings dialog: shown with one decimal in
// the system locale, typed in the default locale from 0.1 to 100.0 with at
// most one decimal. A rate past the range keeps its red border and is not
// written (not clamped).
TextField {
    required property var dialog
    required property string member
    Layout.preferredWidth: 90
    validator: DoubleValidatorEx {
        bottom: 0.1
        top: 100.0
        decimals: 1
        fixesUp: false
    }
    text: dialog.settingsModelExists() ? dialog.backend.safeConvertFloatToLocaleString(dialog.settingsModel[member], 1) : ""
    onEditingFinished: dialog.writeRate(member, text)
}
