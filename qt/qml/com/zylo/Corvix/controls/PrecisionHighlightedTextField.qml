import QtQuick

// A field of the decimal-places grid in a highlighted row: it covers its
// grey cell but for a 3-pixel border.
PrecisionTextFieldBase {
    anchors.fill: parent
    anchors.margins: 3
}
