import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// How a subtraction shows its result: the plain differences ("Relative") or
// lifted above zero ("Absolute"); `chosen` tells the user's pick.
ComboBox {
    id: box

    required property bool isAbsolute
    signal chosen(bool absolute)

    Layout.fillWidth: true
    model: [qsTr("Relative"), qsTr("Absolute")]
    currentIndex: isAbsolute ? 1 : 0
    onActivated: index => box.chosen(index === 1)
}
