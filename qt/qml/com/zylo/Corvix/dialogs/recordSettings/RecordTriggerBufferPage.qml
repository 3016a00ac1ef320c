import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// What the pre-trigger and the post-trigger pages of the record settings
// dialog share: the buffer's diagram (the page's child, which the page
// names as `diagram`) over a scrolling column with the buffer's switch, its
// full or stop condition with the frames or the duration, and the rate it
// records at. Every control writes the settings' members of the buffer
// (named `bufferName` + "Enabled", ...) at once. Each page names the
// controls below by its own buffer's names.
Item {
    id: page

    required property var dialog
    required property int tabIndex
    // "pretrigger" or "posttrigger": the start of the members' and the
    // controls' names.
    required property string bufferName
    required property string conditionMember
    required property string conditionComboName
    // The rate check reads every stream, or the first one alone.
    required property bool firstStreamOnly
    required property var framesValidator
    required property Item diagram
    required property string switchText
    required property string conditionText

    readonly property var settings: dialog.settingsModel
    readonly property bool on: dialog.settingsModelExists() && !!settings && settings[bufferName + "Enabled"]
    readonly property var rowLayout: dialog.recordSettingsRowLayout
    readonly property alias scrollView: scrollView
    readonly property alias columnLayout: columnLayout
    readonly property alias enabledSwitch: enabledSwitch
    readonly property alias conditionCombo: conditionCombo
    readonly property alias numFramesTextbox: numFramesTextbox
    readonly property alias limitRateInvalidLabel: limitRateInvalidLabel

    function member(name) {
        return dialog.settingsModelExists() && settings ? settings[bufferName + name] : undefined
    }
    function conditionIs(condition) {
        return dialog.settingsModelExists() && !!settings && settings[conditionMember] === condition
    }
    function limitedTo(type) {
        return member("LimitRecordRate") === true && member("RecordRateLimitType") === type
    }
    function invalidRate() {
        return limitRateInvalidLabel.invalidRate()
    }
    // Every pick, also of the condition shown: the stretch choice goes
    // with the frames condition, so picking the duration moves a
    // stretched rate to the camera's rate (the type stays).
    function conditionChosen(index) {
        if (!dialog.settingsModelExists())
            return
        settings[conditionMember] = index
        if (index === RecordSettingsModel.FULL_DURATION && limitedTo(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION))
            settings[bufferName + "LimitRecordRate"] = false
    }
    // The limit on first, then its type.
    function chooseLimit(type) {
        if (!dialog.settingsModelExists())
            return
        settings[bufferName + "LimitRecordRate"] = true
        settings[bufferName + "RecordRateLimitType"] = type
    }

    x: 0
    y: 0
    z: 1
    width: rowLayout.secondColumnScrollViewWidth
    height: rowLayout.secondColumnHeight
    visible: rowLayout.selectedListViewTabIndex === tabIndex

    ScrollView {
        id: scrollView
        objectName: page.bufferName + "ScrollView"
        anchors.top: page.diagram.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        width: page.rowLayout.secondColumnScrollViewWidth
        height: page.rowLayout.secondColumnHeight - page.diagram.workflowHeight - 30
        clip: true
        leftPadding: 10
        rightPadding: 10
        contentWidth: availableWidth
        contentHeight: columnLayout.height
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            id: columnLayout
            objectName: page.bufferName + "ColumnLayout"
            readonly property int textFieldLeftMargin: 40
            readonly property int optionIndent: page.rowLayout.genericIndentWidth + 24
            width: page.rowLayout.secondColumnInnerColumnLayoutWidth - 24
            height: Math.max(implicitHeight, page.rowLayout.secondColumnHeight - scrollView.topPadding - scrollView.bottomPadding)
            spacing: 10

            RecordModelSwitch {
                id: enabledSwitch
                objectName: page.bufferName + "EnabledSwitch"
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                text: page.switchText
                checkedByModel: page.on
                onChosen: {
                    if (page.dialog.settingsModelExists())
                        page.settings[page.bufferName + "Enabled"] = checked
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    enabled: page.on
                    text: page.conditionText
                }
                ComboBox {
                    id: conditionCombo
                    objectName: page.conditionComboName
                    Layout.fillWidth: true
                    enabled: page.on
                    model: [page.dialog.numberOfFramesComboBoxItemTranslatableText,
                            page.dialog.durationComboBoxItemTranslatableText]
                    currentIndex: page.dialog.settingsModelExists() && page.settings ? page.settings[page.conditionMember] : -1
                    onActivated: (index) => page.conditionChosen(index)
                }
            }
            RowLayout {
                objectName: page.bufferName + "NumFramesRow"
                visible: page.conditionIs(RecordSettingsModel.FULL_NUM_FRAMES)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Label {
                    enabled: page.on
                    text: page.dialog.numberOfFramesTranslatableText
                }
                TextField {
                    id: numFramesTextbox
                    objectName: page.bufferName + "NumFramesTextbox"
                    Layout.preferredWidth: page.rowLayout.textFieldWidth
                    enabled: page.on
                    validator: page.framesValidator
                    text: page.dialog.settingsModelExists() ? String(page.member("NumFrames")) : ""
                    onEditingFinished: page.dialog.writeFrameCount(page.bufferName + "NumFrames", text)
                }
            }
            RowLayout {
                objectName: page.bufferName + "DurationRow"
                visible: page.conditionIs(RecordSettingsModel.FULL_DURATION)
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Label {
                    enabled: page.on
                    text: page.dialog.durationHmsTransatableText
                }
                RecordTimeField {
                    objectName: page.bufferName + "DurationTextbox"
                    dialog: page.dialog
                    member: page.bufferName + "Duration"
                    enabled: page.on
                }
            }
            Label {
                Layout.leftMargin: page.rowLayout.genericIndentWidth
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                enabled: page.on
                text: page.dialog.recordingFrameRateTranslatableText
            }
            // In a row of its own, outside the other two choices' column.
            RowLayout {
                Layout.leftMargin: columnLayout.optionIndent
                ModelRadioButton {
                    objectName: page.bufferName + "CurrentRateRadioButton"
                    enabled: page.on
                    text: page.dialog.currentRateText()
                    checkedByModel: page.member("LimitRecordRate") === false
                    onChosen: {
                        if (page.dialog.settingsModelExists())
                            page.settings[page.bufferName + "LimitRecordRate"] = false
                    }
                }
            }
            ModelRadioButton {
                objectName: page.bufferName + "LimitedRateRadioButton"
                Layout.leftMargin: columnLayout.optionIndent
                enabled: page.on
                text: page.dialog.useLimitedRateRadioTranslatableText
                checkedByModel: page.limitedTo(RecordSettingsModel.LIMIT_FRAME_RATE)
                onChosen: page.chooseLimit(RecordSettingsModel.LIMIT_FRAME_RATE)
            }
            RecordRateField {
                objectName: page.bufferName + "LimitedRateTextField"
                Layout.leftMargin: columnLayout.optionIndent + columnLayout.textFieldLeftMargin
                dialog: page.dialog
                member: page.bufferName + "RecordRate"
                enabled: page.on && page.limitedTo(RecordSettingsModel.LIMIT_FRAME_RATE)
            }
            Label {
                id: limitRateInvalidLabel
                objectName: page.bufferName + "LimitRateInvalidLabel"
                // A limited rate above a stream's present camera rate
                // (the first stream's alone where it is the one that
                // counts); a rate equal to it is fine. The buffer's
                // switch takes no part: each caller adds its own.
                function invalidRate() {
                    return page.dialog.settingsModelExists()
                            && page.dialog.rateAboveCameraRate(page.limitedTo(RecordSettingsModel.LIMIT_FRAME_RATE),
                                                               page.member("RecordRate"), page.firstStreamOnly)
                }
                Layout.leftMargin: columnLayout.optionIndent
                Layout.preferredWidth: columnLayout.width - 100
                visible: invalidRate()
                color: ZyloColors.zyloAccentOrange
                wrapMode: Text.WordWrap
                text: page.dialog.limitedRateInvalidTranslatableText
            }
            ModelRadioButton {
                objectName: page.bufferName + "StretchRadioButton"
                Layout.leftMargin: columnLayout.optionIndent
                visible: page.conditionIs(RecordSettingsModel.FULL_NUM_FRAMES)
                enabled: page.on
                text: page.dialog.stretchToDurationTranslatableText
                    .arg(page.dialog.settingsModelExists() ? String(page.member("NumFrames")) : "")
                checkedByModel: page.limitedTo(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION)
                onChosen: page.chooseLimit(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION)
            }
            RecordTimeField {
                objectName: page.bufferName + "StretchDurationTextbox"
                Layout.leftMargin: columnLayout.optionIndent + columnLayout.textFieldLeftMargin
                dialog: page.dialog
                member: page.bufferName + "Duration"
                visible: page.conditionIs(RecordSettingsModel.FULL_NUM_FRAMES)
                enabled: page.on && page.limitedTo(RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION)
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    // One of a buffer's rate choices, checked as the settings say: Qt's own
    // exclusivity is off so that it does not fight the binding, and a click
    // on the checked choice leaves it checked.
    component ModelRadioButton: RadioButton {
        property bool checkedByModel: false
        signal chosen()
        autoExclusive: false
        checked: checkedByModel
        onToggled: {
            chosen()
            checked = Qt.binding(() => checkedByModel)
        }
    }
}
