import QtQuick
import QtQuick.Layouts

// A heading over a group of choices on a settings panel: white, 13 pixels,
// wrapped at words within the panel's width less 80.
Text {
    property int panelWidth: 0

    Layout.alignment: Qt.AlignTop
    Layout.preferredWidth: panelWidth - 80
    font.pixelSize: 13
    color: "white"
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
}
