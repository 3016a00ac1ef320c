import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A section of a settings panel: its title at the dialog's section-title
// size over a 3-pixel rule, 10 above the section's first row.
ColumnLayout {
    property alias text: titleLabel.text
    // The panel's width, of which the rule leaves 30.
    property int panelWidth: 0

    spacing: 5

    Label {
        id: titleLabel
        font.pixelSize: 17
    }
    Rectangle {
        Layout.preferredWidth: panelWidth - 30
        Layout.preferredHeight: 3
        Layout.bottomMargin: 10
        color: "#444444"
    }
}
