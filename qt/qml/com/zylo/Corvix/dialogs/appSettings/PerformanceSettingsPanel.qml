import QtQuick

// The Performance panel of the full edition. Least form: its frame; the
// dialog copies the record memory limit in and out of the root model.
AppSettingsItemPanel {
    id: performanceSettingsScrollView
    objectName: "performanceSettingsScrollView"
    fullEditionIndex: 8
}
