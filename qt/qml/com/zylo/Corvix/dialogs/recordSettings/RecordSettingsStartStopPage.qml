import QtQuick

// The "Start, Stop, & Periodic Options" page of the record settings dialog:
// the workflow diagram, one recording or periodic ones, the start and stop
// conditions and the periodic interval. Empty until its controls come.
//
// What the dialog reads of it, null until then: the three text boxes whose
// acceptableInput the Save rule reads, and the workflow diagram that the
// File Handling page tells the next video file name.
Item {
    id: startStopPage
    objectName: "startStopPage"

    required property var dialog
    required property var recordSettingsRowLayout

    property Item startTimeTextbox: null
    property Item stopTimeTextbox: null
    property Item durationTextbox: null
    property Item wpStartStopPeriodic: null

    x: 0
    y: 0
    z: 1
    width: recordSettingsRowLayout.secondColumnScrollViewWidth
    height: recordSettingsRowLayout.secondColumnHeight
    visible: recordSettingsRowLayout.selectedListViewTabIndex === 1
}
