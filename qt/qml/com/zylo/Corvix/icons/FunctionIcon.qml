import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// "f(x)" in bold inside a rounded outline of the label's colour: the mark
// of a measurement function.
Label {
    id: functionIcon

    property int designedWidth: 28
    property int designedHeight: 24
    property int borderThickness: 1

    text: "f(x)"
    font.pixelSize: 13
    font.bold: true
    color: "white"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideNone
    leftPadding: 1
    bottomPadding: 1
    width: designedWidth
    height: designedHeight
    Layout.preferredWidth: designedWidth
    Layout.preferredHeight: designedHeight
    Layout.alignment: Qt.AlignCenter

    background: Rectangle {
        color: "transparent"
        radius: 4
        y: 2
        height: functionIcon.height - 4
        width: functionIcon.width
        border.width: functionIcon.borderThickness
        border.color: functionIcon.color
    }
}
