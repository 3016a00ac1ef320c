import QtQuick

// The Plugins panel of the full edition, listed while the manufacturing
// settings are shown. Least form: its frame.
AppSettingsItemPanel {
    id: pluginSettings
    objectName: "pluginSettings"
    fullEditionIndex: 10
}
