import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The Manufacturing panel, listed while the manufacturing settings are
// shown. Nothing on it is staged: the emulator switches (full edition) and
// the last-seen latest version are stored at once, and its buttons export
// the tag definitions, reset all settings (asked first, by the dialog's
// reset dialogs) and the pre-release notice.
AppSettingsPanel {
    id: manufacturingSettingsScrollView
    objectName: "manufacturingSettingsScrollView"
    fullEditionIndex: 9
    playerEditionIndex: 7
    topMargin: 10

    readonly property var model: dialog.model
    readonly property var version: dialog.backend && dialog.backend.appUpdateModel
                                   ? dialog.backend.appUpdateModel.lastSeenLatestVersionNumberModel : null
    readonly property int rowWidth: secondColumnWidth - 20
    property alias majorNumTextField: majorNumTextField
    property alias minorNumTextField: minorNumTextField
    property alias patchNumTextField: patchNumTextField
    property alias buildNumTextField: buildNumTextField

    // The field's leading digits as a number an int argument can carry
    // (a script number beyond it would wrap); 0 without leading digits.
    function leadingNumber(text) {
        const digits = /^\s*(\d+)/.exec(text)
        return digits ? Math.min(2147483647, Number(digits[1])) : 0
    }

    // The fields follow the stored version again, also where a typed text
    // stored an unchanged number.
    function bindFields() {
        const panel = manufacturingSettingsScrollView
        majorNumTextField.text = Qt.binding(() => panel.version ? String(panel.version.majorNum) : "")
        minorNumTextField.text = Qt.binding(() => panel.version ? String(panel.version.minorNum) : "")
        patchNumTextField.text = Qt.binding(() => panel.version ? String(panel.version.patchNum) : "")
        buildNumTextField.text = Qt.binding(() => panel.version ? String(panel.version.buildNum) : "")
    }

    // The stored year and month go with the typed numbers: the row edits
    // only what it shows.
    function setVersion() {
        const update = dialog.backend.appUpdateModel
        const stored = version
        update.setLastSeenLatestVersion(stored ? stored.yearNum : 0, stored ? stored.monthNum : 0,
                                        leadingNumber(majorNumTextField.text), leadingNumber(minorNumTextField.text),
                                        leadingNumber(patchNumTextField.text), leadingNumber(buildNumTextField.text))
        bindFields()
    }

    function resetVersion() {
        for (const field of [majorNumTextField, minorNumTextField, patchNumTextField, buildNumTextField])
            field.text = "0"
        dialog.backend.appUpdateModel.setLastSeenLatestVersion(0, 0, 0, 0, 0, 0)
        bindFields()
    }

    component VersionField: TextField {
        font.pixelSize: 13
        inputMethodHints: Qt.ImhDigitsOnly
    }
    component VersionLabel: Label {
        font.pixelSize: 13
        elide: Text.ElideNone
    }

    Switch {
        objectName: "enableCameraEmulatorsSwitch"
        Layout.preferredWidth: manufacturingSettingsScrollView.rowWidth
        visible: !manufacturingSettingsScrollView.dialog.isPlayer
        text: qsTr("Enable camera emulators (Requires Restart)")
        checked: manufacturingSettingsScrollView.model ? manufacturingSettingsScrollView.model.enableCameraEmulators : false
        onToggled: manufacturingSettingsScrollView.model.enableCameraEmulators = checked
    }
    Switch {
        objectName: "enableNorxEmulatorSwitch"
        Layout.preferredWidth: manufacturingSettingsScrollView.rowWidth
        visible: !manufacturingSettingsScrollView.dialog.isPlayer
                 && (manufacturingSettingsScrollView.model ? manufacturingSettingsScrollView.model.isWindows : false)
        text: qsTr("Enable NORX emulator (Requires Restart)")
        checked: manufacturingSettingsScrollView.model ? manufacturingSettingsScrollView.model.enableNorxEmulator : false
        onToggled: manufacturingSettingsScrollView.model.enableNorxEmulator = checked
    }
    RowLayout {
        objectName: "lastSeenVersionRow"
        Layout.preferredWidth: manufacturingSettingsScrollView.rowWidth
        Layout.bottomMargin: 20

        VersionLabel {
            text: qsTr("Last Seen Latest Version from XML:")
        }
        VersionField {
            id: majorNumTextField
            objectName: "majorNumTextField"
            Layout.preferredWidth: 60
        }
        VersionLabel {
            Layout.preferredWidth: 4
            text: "."
        }
        VersionField {
            id: minorNumTextField
            objectName: "minorNumTextField"
            Layout.preferredWidth: 40
        }
        VersionLabel {
            Layout.preferredWidth: 4
            text: "."
        }
        VersionField {
            id: patchNumTextField
            objectName: "patchNumTextField"
            Layout.preferredWidth: 40
        }
        VersionLabel {
            objectName: "buildLabel"
            Layout.preferredWidth: 30
            horizontalAlignment: Text.AlignRight
            // Wider than its 30 pixels at this size: it reaches left into
            // the row's spacing rather than be cut.
            elide: Text.ElideNone
            text: "Build"
        }
        VersionField {
            id: buildNumTextField
            objectName: "buildNumTextField"
            Layout.preferredWidth: 50
        }
        Button {
            objectName: "setLastSeenVersionButton"
            Layout.preferredWidth: 80
            Layout.leftMargin: 20
            leftPadding: 10
            rightPadding: 10
            font.pixelSize: 13
            text: "Set"
            onClicked: manufacturingSettingsScrollView.setVersion()
        }
        Button {
            objectName: "resetLastSeenVersionButton"
            Layout.preferredWidth: 120
            Layout.leftMargin: 10
            leftPadding: 10
            rightPadding: 10
            font.pixelSize: 13
            text: "Reset All To 0"
            onClicked: manufacturingSettingsScrollView.resetVersion()
        }
    }
    Button {
        objectName: "exportZezTagsButton"
        Layout.preferredWidth: manufacturingSettingsScrollView.rowWidth
        text: qsTr("Export ZEZ Tag Definitions to XML")
        onClicked: manufacturingSettingsScrollView.dialog.saveZezTagsXmlDialog.open()
    }
    Button {
        objectName: "resetAllSettingsButton"
        Layout.preferredWidth: manufacturingSettingsScrollView.rowWidth
        text: qsTr("Reset all settings (Requires Restart)")
        onClicked: manufacturingSettingsScrollView.dialog.resetDlg.open()
    }
    Button {
        objectName: "resetPrereleaseNoticeButton"
        Layout.preferredWidth: manufacturingSettingsScrollView.rowWidth
        text: qsTr("Reset Pre-Release notice")
        onClicked: manufacturingSettingsScrollView.dialog.backend.prereleaseNoticeAccepted = false
    }

    Component.onCompleted: bindFields()
}
