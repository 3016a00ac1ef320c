import QtQuick

// The "Performance" page of the record settings dialog: the record rate
// limit, recording to memory first and the display while recording. Empty
// until its controls come.
Item {
    id: performancePage
    objectName: "performancePage"

    required property var dialog
    required property var recordSettingsRowLayout

    x: 0
    y: 0
    z: 1
    width: recordSettingsRowLayout.secondColumnWidth
    height: recordSettingsRowLayout.secondColumnHeight
    visible: recordSettingsRowLayout.selectedListViewTabIndex === 2
}
