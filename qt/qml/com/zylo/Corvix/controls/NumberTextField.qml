import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle

// A number field over a model value: it shows `shownText` (the value in the
// form the view gives it) and hands the typed text on when editing ends.
// The field then shows the model's value again, so a text the model
// refused (not a number, or one the export cannot use) does not stay on
// screen as if it were in force.
TextField {
    id: numberTextField

    required property string shownText

    signal committed(string typed)

    Layout.fillWidth: true
    text: shownText

    onEditingFinished: {
        committed(text)
        text = Qt.binding(() => numberTextField.shownText)
    }
}
