import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// The Performance page of the record settings dialog: the record rate
// limit, recording to memory first and the display while recording; no
// scrolling, the rows at the top.
Item {
    id: page
    objectName: "performancePage"

    // The dialog whose settings the page edits; the pages reach its members
    // and its tab row's sizes through it.
    required property var dialog
    readonly property var rowLayout: dialog.recordSettingsRowLayout

    x: 0
    y: 0
    z: 1
    width: rowLayout.secondColumnWidth
    height: rowLayout.secondColumnHeight
    visible: rowLayout.selectedListViewTabIndex === 2

    ColumnLayout {
        id: performanceColumnLayout
        objectName: "performanceColumnLayout"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 15
        anchors.bottomMargin: 15
        spacing: 10

        RowLayout {
            RecordModelSwitch {
                id: useAcquisionLimitRateSwitch
                objectName: "useAcquisionLimitRateSwitch"
                text: qsTr("Limit record rate (Hz)")
                checkedByModel: page.dialog.settingsModelExists() && page.dialog.settingsModel.useAcquisitionRate
                onChosen: {
                    if (page.dialog.settingsModelExists())
                        page.dialog.settingsModel.useAcquisitionRate = checked
                }
            }
            RecordRateField {
                id: useAcquisionLimitRateTextField
                objectName: "useAcquisionLimitRateTextField"
                dialog: page.dialog
                member: "acquisitionRate"
                enabled: page.dialog.settingsModelExists() && page.dialog.settingsModel.useAcquisitionRate
            }
        }

        // Recording to memory needs an end the memory can be
        // sized for; under another stop the switch keeps its state.
        RowLayout {
            Layout.topMargin: 20
            Layout.fillWidth: true
            RecordModelSwitch {
                id: recordToMemorySwitch
                objectName: "recordToMemorySwitch"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 54
                checkedByModel: page.dialog.safeGetRecordModeIsToMemory()
                enabled: page.dialog.stopIs(RecordSettingsModel.STOP_NUM_FRAMES)
                         || page.dialog.stopIs(RecordSettingsModel.STOP_DURATION)
                onChosen: {
                    if (page.dialog.settingsModelExists())
                        page.dialog.settingsModel.recordMode = checked ? RecordSettingsModel.TO_MEMORY
                                                                  : RecordSettingsModel.TO_DISK
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 3
                spacing: 0
                PerformanceLabel {
                    text: qsTr("Record to this computer's RAM first, then write to file")
                }
                PerformanceLabel {
                    objectName: "maxFramesPossibleLabel"
                    Layout.topMargin: 8
                    text: qsTr("%1 frames can be recorded to the memory available for this camera and current image size.")
                        .arg(page.dialog.settingsModelExists()
                             ? String(page.dialog.clampedFrameCount(Math.round(Number(page.dialog.settingsModel.maxFramesPossible))))
                             : "0")
                }
                PerformanceLabel {
                    objectName: "recordToMemoryNote"
                    Layout.topMargin: 8
                    visible: page.dialog.settingsModelExists() && !recordToMemorySwitch.enabled
                    color: ZyloColors.zyloSecondaryGold
                    text: qsTr("Available when a Stop Condition is set to Number of Frames or Duration.")
                }
            }
        }

        RowLayout {
            Layout.topMargin: 20
            Layout.fillWidth: true
            RecordModelSwitch {
                id: displayWhileRecordingSwitch
                objectName: "displayWhileRecordingSwitch"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 54
                checkedByModel: page.dialog.settingsModelExists() && page.dialog.settingsModel.displayWhileRecording
                onChosen: {
                    if (page.dialog.settingsModelExists())
                        page.dialog.settingsModel.displayWhileRecording = checked
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 3
                spacing: 0
                PerformanceLabel {
                    text: qsTr("Display images while recording")
                }
                PerformanceLabel {
                    text: qsTr("Turning this off or limiting the display rate may reduce dropped frames.")
                }
                RadioButton {
                    objectName: "displayAtMaximumRateRadioButton"
                    text: qsTr("Display at maximum rate")
                    enabled: page.dialog.settingsModelExists() && page.dialog.settingsModel.displayWhileRecording
                    checked: page.dialog.settingsModelExists() && !page.dialog.settingsModel.useDisplayRate
                    onToggled: page.dialog.settingsModel.useDisplayRate = false
                }
                RadioButton {
                    objectName: "limitDisplayRateRadioButton"
                    text: qsTr("Limit display rate (Hz)")
                    enabled: page.dialog.settingsModelExists() && page.dialog.settingsModel.displayWhileRecording
                    checked: page.dialog.settingsModelExists() && page.dialog.settingsModel.useDisplayRate
                    onToggled: page.dialog.settingsModel.useDisplayRate = true
                }
                RecordRateField {
                    id: displayRateTextField2
                    objectName: "displayRateTextField2"
                    dialog: page.dialog
                    member: "displayRate"
                    Layout.leftMargin: 40
                    enabled: page.dialog.settingsModelExists() && page.dialog.settingsModel.displayWhileRecording
                             && page.dialog.settingsModel.useDisplayRate
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // The page's column (580) less the switch beside the text.
    component PerformanceLabel: Label {
        Layout.preferredWidth: 490
        wrapMode: Text.WordWrap
    }
}
