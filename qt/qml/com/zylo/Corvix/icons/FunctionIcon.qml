import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle

// "f(x)" in bold inside a rounded outline of the label's colour: the mark
// of a measurement function. Text and outline fade together while disabled.
Label {
    id: functionIcon

    property int designedWidth: 28
    property int designedHeight: 24
    property int borderThickness: 1

    text: "f(x)"
    font.pixelSize: 13
    font.bold: true
    color: "white"
    elide: Text.ElideNone
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    leftPadding: 1
    bottomPadding: 1
    Layout.preferredWidth: designedWidth
    Layout.preferredHeight: designedHeight
    Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

    background: Rectangle {
        objectName: "functionIconBox"
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        radius: 4
        color: "transparent"
        border.width: functionIcon.borderThickness
        border.color: functionIcon.color
    }
}
