import QtQuick
import com.zylo.Corvix
import com.zylo.qorui

// The Post-trigger Buffer page of the record settings dialog: what the
// camera keeps recording after a recording stops, the diagram over the
// controls. Its rate check (of the first stream alone) also colours its
// tab and, with the buffer and its limit on, blocks Save.
RecordTriggerBufferPage {
    id: posttriggerPage
    objectName: "posttriggerPage"

    // The shared page's controls by this buffer's names.
    readonly property alias posttriggerScrollView: posttriggerPage.scrollView
    readonly property alias posttriggerColumnLayout: posttriggerPage.columnLayout
    readonly property alias posttriggerEnabledSwitch: posttriggerPage.enabledSwitch
    readonly property alias posttriggerStopConditionCombo: posttriggerPage.conditionCombo
    readonly property alias posttriggerNumFramesTextbox: posttriggerPage.numFramesTextbox
    readonly property alias posttriggerLimitRateInvalidLabel: posttriggerPage.limitRateInvalidLabel

    tabIndex: 4
    bufferName: "posttrigger"
    conditionMember: "posttriggerStopCondition"
    conditionComboName: "posttriggerStopConditionCombo"
    firstStreamOnly: true
    // Recording to memory the count may be 0, up to what fits.
    framesValidator: dialog.safeGetRecordModeIsToMemory() ? dialog.maxFramesIntValidator
                                                          : dialog.genericNonZeroPositiveIntValidator
    diagram: posttriggerPreview
    //: Switch: keep capturing video after the primary recording ends ("post-trigger": starting after)
    switchText: qsTr("Use Post-trigger Buffer")
    //: Label: the condition that decides how far or how long the post-trigger buffer is filled
    conditionText: qsTr("Stop Condition")

    PosttriggerPreview {
        id: posttriggerPreview
        objectName: "posttriggerPreview"
        function getOutlineColor() {
            return posttriggerPage.dialog.settingsModelExists() && posttriggerPage.dialog.settingsModel.posttriggerEnabled
                    && posttriggerPage.invalidRate() ? ZyloColors.zyloAccentOrange : "white"
        }
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: 15
        anchors.leftMargin: 10
        width: workflowWidth
        height: workflowHeight
        settingsModel: posttriggerPage.dialog.settingsModel
        documentModel: posttriggerPage.dialog.documentOf()
        outlineColor: getOutlineColor()
    }
}
