import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The Hotkeys panel. Least form: its frame; the dialog keeps its editor and
// its cheat-sheet file dialog.
AppSettingsPanel {
    id: hotkeysSettingsScrollView
    objectName: "hotkeysSettingsScrollView"
    fullEditionIndex: 5
    playerEditionIndex: 4

    // The section-title size the dialog's panels share.
    readonly property int sectionTitlePixelSize: 17
}
