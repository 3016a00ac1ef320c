import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A field of the decimal-places grid in a plain row, placed in its layout
// cell: 0 to 4 digits, its frame telling whether the text can be taken, and
// an optional asterisk tab in its top-right corner (the exponential
// notations of the radiance column).
PrecisionTextFieldBase {
    Layout.alignment: Qt.AlignCenter
    Layout.margins: 3
}
