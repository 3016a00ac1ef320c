import QtQuick

// A data cell of a highlighted row of the decimal-places grid: the row's
// grey, holding one field or a not-available label.
Rectangle {
    border.width: 0
    color: "#333333"
}
