import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The Global panel: the check for new versions, the language override
// (written at once, read at the next start), what happens to a file's and a
// camera's settings when they close, the preferred recording formats and
// the time-zone handling, locked while a recording or export runs. The
// dialog loads and saves the rest through the ids it reads here.
AppSettingsPanel {
    id: globalSettingsScrollView
    objectName: "globalSettingsScrollView"
    fullEditionIndex: 0
    playerEditionIndex: 0

    readonly property var model: dialog.model
    property alias checkForNewVersionsSwitch: checkForNewVersionsSwitch
    property alias overrideLanguageLeftSwitch: overrideLanguageLeftSwitch
    property alias languageComboBox: languageComboBox
    property alias askWhenFileIsClosedRadioButton: askWhenFileIsClosedRadioButton
    property alias alwaysWhenFileIsClosedRadioButton: alwaysWhenFileIsClosedRadioButton
    property alias neverWhenFileIsClosedRadioButton: neverWhenFileIsClosedRadioButton
    property alias askWhenCameraIsDisconnectedRadioButton: askWhenCameraIsDisconnectedRadioButton
    property alias alwaysWhenCameraIsDisconnectedRadioButton: alwaysWhenCameraIsDisconnectedRadioButton
    property alias neverWhenCameraIsDisconnectedRadioButton: neverWhenCameraIsDisconnectedRadioButton
    property alias preferAtsRadioButton: preferAtsRadioButton
    property alias preferSfmovRadioButton: preferSfmovRadioButton
    property alias preferAtsOverSeqRadioButton: preferAtsOverSeqRadioButton
    property alias preferSeqOverAtsRadioButton: preferSeqOverAtsRadioButton
    readonly property int radioWidth: secondColumnWidth - 20
    readonly property string askText: qsTr("Ask if the ROIs & imagery settings should be saved")
    readonly property string alwaysText: qsTr("Always save ROIs & imagery settings")
    readonly property string neverText: qsTr("Never save ROIs & imagery settings")
    readonly property string utcText: qsTr("UTC")
    readonly property string localText: qsTr("Local")

    ButtonGroup { id: whenFileIsClosedButtonGroup }
    ButtonGroup { id: whenCameraIsDisconnectedButtonGroup }
    ButtonGroup { id: preferAtsOrSfmovRecordingButtonGroup }
    ButtonGroup { id: preferAtsOverSeqRecordingButtonGroup }

    RowLayout {
        Layout.preferredWidth: globalSettingsScrollView.secondColumnWidth
        Layout.bottomMargin: 10
        Switch {
            id: checkForNewVersionsSwitch
            objectName: "checkForNewVersionsSwitch"
            Layout.fillWidth: true
            Layout.rightMargin: 30
            wrapMode: Text.WordWrap
            text: qsTr("Check for new versions of this software (when connected to the Internet).") + "\n"
                  + qsTr("Notifications will be displayed in a banner at the top of the application.")
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 10
        Switch {
            id: overrideLanguageLeftSwitch
            objectName: "overrideLanguageLeftSwitch"
            text: qsTr("Override Language:")
            checked: globalSettingsScrollView.model ? globalSettingsScrollView.model.overrideLanguage : false
            onToggled: globalSettingsScrollView.model.overrideLanguage = checked
        }
        ComboBox {
            id: languageComboBox
            objectName: "languageComboBox"
            Layout.preferredWidth: 240
            enabled: overrideLanguageLeftSwitch.checked
            model: globalSettingsScrollView.model ? globalSettingsScrollView.model.languageNames : []
            currentIndex: globalSettingsScrollView.model
                          ? globalSettingsScrollView.model.languageTsFileCodes.indexOf(
                                globalSettingsScrollView.model.overrideLanguageTsFileCode)
                          : -1
            onActivated: index => {
                const codes = globalSettingsScrollView.model.languageTsFileCodes
                if (index >= 0 && index < codes.length)
                    globalSettingsScrollView.model.overrideLanguageTsFileCode = codes[index]
            }
        }
        Label {
            objectName: "languageRestartNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            font.pixelSize: 13
            text: qsTr("(Requires Restart)")
        }
    }

    AppSettingsHeading {
        panelWidth: globalSettingsScrollView.secondColumnWidth
        text: qsTr("When a file is closed...")
    }
    RadioButton {
        id: askWhenFileIsClosedRadioButton
        objectName: "askWhenFileIsClosedRadioButton"
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: whenFileIsClosedButtonGroup
        text: globalSettingsScrollView.askText
        onClicked: if (checked) dialog.saveSettingsToFiles = AppSettingsModel.ASK_TO_SAVE_SETTINGS_TO_FILES
    }
    RadioButton {
        id: alwaysWhenFileIsClosedRadioButton
        objectName: "alwaysWhenFileIsClosedRadioButton"
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: whenFileIsClosedButtonGroup
        text: globalSettingsScrollView.alwaysText
        onClicked: if (checked) dialog.saveSettingsToFiles = AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_FILES
    }
    RadioButton {
        id: neverWhenFileIsClosedRadioButton
        objectName: "neverWhenFileIsClosedRadioButton"
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: whenFileIsClosedButtonGroup
        text: globalSettingsScrollView.neverText
        onClicked: if (checked) dialog.saveSettingsToFiles = AppSettingsModel.NEVER_SAVE_SETTINGS_TO_FILES
    }

    AppSettingsHeading {
        visible: !dialog.isPlayer
        Layout.topMargin: 14
        panelWidth: globalSettingsScrollView.secondColumnWidth
        text: qsTr("When a camera is disconnected...")
    }
    RadioButton {
        id: askWhenCameraIsDisconnectedRadioButton
        objectName: "askWhenCameraIsDisconnectedRadioButton"
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: whenCameraIsDisconnectedButtonGroup
        text: globalSettingsScrollView.askText
        onClicked: if (checked)
                       dialog.saveSettingsToCamerasLocally = AppSettingsModel.ASK_TO_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
    }
    RadioButton {
        id: alwaysWhenCameraIsDisconnectedRadioButton
        objectName: "alwaysWhenCameraIsDisconnectedRadioButton"
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: whenCameraIsDisconnectedButtonGroup
        text: globalSettingsScrollView.alwaysText
        onClicked: if (checked)
                       dialog.saveSettingsToCamerasLocally = AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
    }
    RadioButton {
        id: neverWhenCameraIsDisconnectedRadioButton
        objectName: "neverWhenCameraIsDisconnectedRadioButton"
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: whenCameraIsDisconnectedButtonGroup
        text: globalSettingsScrollView.neverText
        onClicked: if (checked)
                       dialog.saveSettingsToCamerasLocally = AppSettingsModel.NEVER_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
    }

    AppSettingsHeading {
        visible: !dialog.isPlayer
        Layout.topMargin: 14
        panelWidth: globalSettingsScrollView.secondColumnWidth
        text: qsTr("When a camera allows the recording of either ATS or SFMOV files...")
    }
    RadioButton {
        id: preferAtsRadioButton
        objectName: "preferAtsRadioButton"
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: preferAtsOrSfmovRecordingButtonGroup
        text: qsTr("Record ATS files")
        onClicked: if (checked) dialog.preferAtsFormat = true
    }
    RadioButton {
        id: preferSfmovRadioButton
        objectName: "preferSfmovRadioButton"
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: preferAtsOrSfmovRecordingButtonGroup
        text: qsTr("Record SFMOV files (ZEZ Movies)")
        onClicked: if (checked) dialog.preferAtsFormat = false
    }

    AppSettingsHeading {
        visible: !dialog.isPlayer
        Layout.topMargin: 14
        panelWidth: globalSettingsScrollView.secondColumnWidth
        text: qsTr("When a camera allows the recording of either ATS or SEQ files...")
    }
    RadioButton {
        id: preferAtsOverSeqRadioButton
        objectName: "preferAtsOverSeqRadioButton"
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: preferAtsOverSeqRecordingButtonGroup
        text: qsTr("Record ATS files")
        onClicked: if (checked) dialog.preferAtsOverSeqFormat = true
    }
    RadioButton {
        id: preferSeqOverAtsRadioButton
        objectName: "preferSeqOverAtsRadioButton"
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.radioWidth
        ButtonGroup.group: preferAtsOverSeqRecordingButtonGroup
        text: qsTr("Record SEQ files")
        onClicked: if (checked) dialog.preferAtsOverSeqFormat = false
    }

    RowLayout {
        objectName: "timezoneLockNotice"
        Layout.fillWidth: true
        Layout.topMargin: 10
        visible: !dialog.canModifyTimezoneProperties
        Label {
            color: ZyloColors.zyloAccentOrange
            text: qsTr("The following settings cannot be changed while a recording or export is in progress:")
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        enabled: dialog.canModifyTimezoneProperties
        Label {
            text: qsTr("Treat unknown timezones as:")
        }
        ComboBox {
            id: treatUnknownTimezoneAsComboBox
            objectName: "treatUnknownTimezoneAsComboBox"
            Layout.preferredWidth: 240
            model: [globalSettingsScrollView.utcText, globalSettingsScrollView.localText, qsTr("Unknown")]
            currentIndex: dialog.treatUnknownTimezoneAs
            onActivated: index => dialog.treatUnknownTimezoneAs = index
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 10
        enabled: dialog.canModifyTimezoneProperties
        Label {
            text: qsTr("Display timezone:")
        }
        ComboBox {
            id: displayTimezoneComboBox
            objectName: "displayTimezoneComboBox"
            Layout.preferredWidth: 240
            model: [globalSettingsScrollView.utcText, globalSettingsScrollView.localText, qsTr("Don't Change")]
            currentIndex: dialog.displayTimezone
            onActivated: index => dialog.displayTimezone = index
        }
    }
    Rectangle {
        visible: !dialog.isPlayer
        Layout.preferredWidth: globalSettingsScrollView.secondColumnWidth - 20
        Layout.preferredHeight: 30
        color: "transparent"
        border.width: 0
    }
}
