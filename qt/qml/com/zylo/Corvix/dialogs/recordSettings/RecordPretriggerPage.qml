import QtQuick
import com.zylo.Corvix
import com.zylo.qorui

// The Pre-trigger Buffer page of the record settings dialog: what the
// camera keeps before a recording starts, the diagram over the controls.
// Its rate check also colours its tab and, with the buffer and its limit
// on, blocks Save.
RecordTriggerBufferPage {
    id: pretriggerPage
    objectName: "pretriggerPage"

    // The shared page's controls by this buffer's names.
    readonly property alias pretriggerScrollView: pretriggerPage.scrollView
    readonly property alias pretriggerColumnLayout: pretriggerPage.columnLayout
    readonly property alias pretriggerEnabledSwitch: pretriggerPage.enabledSwitch
    readonly property alias pretriggerFullConditionCombo: pretriggerPage.conditionCombo
    readonly property alias pretriggerNumFramesTextbox: pretriggerPage.numFramesTextbox
    readonly property alias pretriggerLimitRateInvalidLabel: pretriggerPage.limitRateInvalidLabel

    tabIndex: 3
    bufferName: "pretrigger"
    conditionMember: "pretriggerFullCondition"
    conditionComboName: "pretriggerFullConditionCombo"
    firstStreamOnly: false
    framesValidator: dialog.maxFramesIntValidator
    diagram: pretriggerPreview
    //: Switch: keep the frames captured before the recording's start
    switchText: qsTr("Use Pre-trigger Buffer")
    //: Label: when the pre-trigger buffer counts as full
    conditionText: qsTr("Buffer Full Condition")

    PretriggerPreview {
        id: pretriggerPreview
        objectName: "pretriggerPreview"
        function getOutlineColor() {
            return pretriggerPage.dialog.settingsModelExists() && pretriggerPage.dialog.settingsModel.pretriggerEnabled
                    && pretriggerPage.invalidRate() ? ZyloColors.zyloAccentOrange : "white"
        }
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: 15
        anchors.leftMargin: 10
        width: workflowWidth
        height: workflowHeight
        settingsModel: pretriggerPage.dialog.settingsModel
        documentModel: pretriggerPage.dialog.documentOf()
        outlineColor: getOutlineColor()
    }
}
