import QtQuick

// The "Post-trigger Buffer" page of the record settings dialog: whether
// frames from after the stop are recorded too, how many or for how long,
// at which rate. Empty until its controls come.
//
// What the dialog reads of it, null until then: the label whose
// invalidRate() colours the page's tab and, with the buffer and its rate
// limit on, blocks Save.
Item {
    id: posttriggerPage
    objectName: "posttriggerPage"

    required property var dialog
    required property var recordSettingsRowLayout

    property Item posttriggerLimitRateInvalidLabel: null

    x: 0
    y: 0
    z: 1
    width: recordSettingsRowLayout.secondColumnScrollViewWidth
    height: recordSettingsRowLayout.secondColumnHeight
    visible: recordSettingsRowLayout.selectedListViewTabIndex === 4
}
