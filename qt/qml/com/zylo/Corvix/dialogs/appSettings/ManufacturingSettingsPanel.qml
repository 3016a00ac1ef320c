import QtQuick

// The Manufacturing panel, listed while the manufacturing settings are
// shown. Least form: its frame; the dialog keeps the reset dialogs and the
// tag-definition file dialog it opens.
AppSettingsPanel {
    id: manufacturingSettingsScrollView
    objectName: "manufacturingSettingsScrollView"
    fullEditionIndex: 9
    playerEditionIndex: 7
}
