import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// A block of the record settings dialog's File Handling page, shown once
// for videos and once for snapshots; the page names its controls by the
// kind they serve.
//
// How one kind of file (videos or snapshots) is named: a collapsible
// section whose header previews the next file name, its length and a
// warning, over the two warnings and the five name elements (prefix,
// camera identity, camera time, count, suffix), each with its switch.
//
// The video section shows the record settings and writes every edit
// through at once; the snapshot section keeps its values in its own
// controls, which the dialog loads at the opening and writes on Save. The
// record settings compose both previews. Every change runs in the order:
// write (video only), preview, checks.
ColumnLayout {
    id: section

    required property var dialog
    required property bool isSnapshot
    // "video" or "snapshot": the start of the controls' object names.
    required property string kind
    required property string title
    required property string willNotChangeText
    required property string cameraTimeText
    // The page's overwrite protection switch.
    required property Item overwriteProtectionSwitch
    property real headerTopMargin: 0
    // Whether the section is open; opening the dialog leaves it as it is.
    property bool expanded: true

    readonly property alias headerButton: headerButton
    readonly property alias columnLayout: columnLayout
    readonly property alias willNotChangeLabel: willNotChangeLabel
    readonly property alias matchesAnotherLabel: matchesAnotherLabel
    readonly property alias prefixTextField: prefixTextField
    readonly property alias usePrefixSwitch: usePrefixSwitch
    readonly property alias useCameraIdentitySwitch: useCameraIdentitySwitch
    readonly property alias useIrigTimeSwitch: useIrigTimeSwitch
    readonly property alias useCountSwitch: useCountSwitch
    readonly property alias suffixTextField: suffixTextField
    readonly property alias useSuffixSwitch: useSuffixSwitch
    property alias prefixText: prefixTextField.text
    property alias suffixText: suffixTextField.text
    property alias usePrefix: usePrefixSwitch.checked
    property alias useSuffix: useSuffixSwitch.checked
    property alias useIrigTime: useIrigTimeSwitch.checked
    property alias useCount: useCountSwitch.checked
    property alias useCameraIdentity: useCameraIdentitySwitch.checked

    // The document's name as the camera identity element shows it: its
    // first blank (only the first) replaced.
    readonly property string identityName: {
        const model = dialog.imageryViewModuleModel
        const name = model && model.documentModel ? model.documentModel.name : ""
        return String(name === undefined || name === null ? "" : name).replace(" ", "_")
    }

    function settingText(name) {
        return dialog.settingsModel ? dialog.settingsModel[name] : ""
    }
    function settingFlag(name) {
        return dialog.settingsModelExists() ? !!dialog.settingsModel[name] : false
    }

    // A change of the user's: the video section writes the setting first.
    function edited(setting, value) {
        if (!dialog.settingsModelExists())
            return
        if (!isSnapshot)
            dialog.settingsModel[setting] = value
        headerButton.updateNextFilename()
        headerButton.updateChecks()
    }

    Layout.fillWidth: true
    spacing: 5

    // Only the video controls follow the settings.
    Component.onCompleted: {
        if (isSnapshot)
            return
        prefixTextField.text = Qt.binding(() => section.settingText("filenamePrefix"))
        suffixTextField.text = Qt.binding(() => section.settingText("filenameSuffix"))
        usePrefixSwitch.checked = Qt.binding(() => section.settingFlag("filenameUsePrefix"))
        useSuffixSwitch.checked = Qt.binding(() => section.settingFlag("filenameUseSuffix"))
        useIrigTimeSwitch.checked = Qt.binding(() => section.settingFlag("filenameUseTime"))
        useCountSwitch.checked = Qt.binding(() => section.settingFlag("filenameUseCount"))
        useCameraIdentitySwitch.checked = Qt.binding(() => section.settingFlag("filenameUseCameraIdentity"))
    }

    SectionSwitchableRecFileHandlingHeaderButton {
        id: headerButton
        objectName: section.kind + "FilenamesSectionButton"

        function updateNextFilename() {
            if (!section.dialog.settingsModelExists())
                return
            const model = section.dialog.settingsModel
            const backend = section.dialog.backend
            const answer = model.generatePreviewFilename(usePrefixSwitch.checked, prefixTextField.text,
                                                         useCameraIdentitySwitch.checked, useIrigTimeSwitch.checked,
                                                         backend.previewTimeBlock, useCountSwitch.checked,
                                                         model.filenameCountDigits, useSuffixSwitch.checked,
                                                         suffixTextField.text)
            const name = backend.fileNameFromFullPath(answer)
            if (section.isSnapshot) {
                nextFilename = name + ".jpg"
            } else {
                nextFilename = name
                section.dialog.setNextVideoFilename(name)
            }
        }
        // The collision query runs only while the name would change.
        function updateChecks() {
            showWarningIcon = nextFileWillNotChange() || settingsCollisionExists()
        }
        function nextFileWillNotChange() {
            return !useCountSwitch.checked && !useIrigTimeSwitch.checked && !section.overwriteProtectionSwitch.checked
        }
        function settingsCollisionExists() {
            const model = section.dialog.imageryViewModuleModel
            const backend = section.dialog.backend
            matchesAnotherLabel.identityWithMatchingFilename = backend.nextFilenameMatchesAnotherCamera(
                        model ? model.sourceCameraIdentity : "", nextFilename, backend.previewTimeBlock,
                        section.isSnapshot)
            return matchesAnotherLabel.identityWithMatchingFilename !== ""
        }

        Layout.topMargin: section.headerTopMargin
        Layout.bottomMargin: section.expanded ? 5 : 15
        sectionTitle: section.title
        sectionExpanded: section.expanded
        onClicked: section.expanded = !section.expanded
    }

    ColumnLayout {
        id: columnLayout
        objectName: section.kind + "FilenamesColumnLayout"
        visible: section.expanded
        Layout.fillWidth: true
        Layout.topMargin: 0
        Layout.leftMargin: 8
        Layout.bottomMargin: 15

        Warning {
            id: willNotChangeLabel
            objectName: section.isSnapshot ? "warningSnapshotFilenameWillNotChangeLabel"
                                           : "warningVideoFilenameWillNotChangeLabel"
            visible: headerButton.nextFileWillNotChange()
            text: section.willNotChangeText
        }
        Warning {
            id: matchesAnotherLabel
            objectName: section.isSnapshot ? "errorSnapshotMatchesAnotherLabel" : "errorVideoMatchesAnotherLabel"
            property string identityWithMatchingFilename: ""
            visible: identityWithMatchingFilename !== ""
            text: qsTr("Warning: The settings below match the %1.").arg(identityWithMatchingFilename)
        }

        Label {
            Layout.topMargin: 3
            color: "white"
            text: qsTr("Prefix")
        }
        RowLayout {
            Layout.topMargin: 3
            Layout.fillWidth: true
            spacing: 15

            NameField {
                id: prefixTextField
                objectName: section.kind + "PrefixTextField"
                maximumLength: section.dialog.filenamePrefixSuffixCharLimit
                enabled: usePrefixSwitch.checked
                onTextEdited: section.edited("filenamePrefix", text)
                onEditingFinished: section.edited("filenamePrefix", text)
            }
            Item {
                Layout.preferredWidth: 20
            }
            Switch {
                id: usePrefixSwitch
                objectName: section.kind + "UsePrefixSwitch"
                onToggled: section.edited("filenameUsePrefix", checked)
            }
        }
        RowLayout {
            Layout.topMargin: 3
            Layout.fillWidth: true
            spacing: 15

            Label {
                objectName: section.kind + "CameraIdentityLabel"
                color: "white"
                text: qsTr("Camera Identity (%1)").arg(section.identityName)
            }
            Item {
                Layout.fillWidth: true
            }
            Switch {
                id: useCameraIdentitySwitch
                objectName: section.kind + "UseCameraIdentitySwitch"
                Layout.alignment: Qt.AlignRight
                onToggled: section.edited("filenameUseCameraIdentity", checked)
            }
        }
        RowLayout {
            Layout.topMargin: 3
            Layout.fillWidth: true
            spacing: 15

            Label {
                objectName: section.kind + "CameraTimeLabel"
                color: "white"
                text: section.cameraTimeText
            }
            Item {
                Layout.fillWidth: true
            }
            Switch {
                id: useIrigTimeSwitch
                objectName: section.kind + "UseIrigTimeSwitch"
                Layout.alignment: Qt.AlignRight
                onToggled: section.edited("filenameUseTime", checked)
            }
        }
        RowLayout {
            Layout.topMargin: 3
            Layout.fillWidth: true
            spacing: 15

            Label {
                color: "white"
                text: qsTr("Count")
            }
            Item {
                Layout.fillWidth: true
            }
            Switch {
                id: useCountSwitch
                objectName: section.kind + "UseCountSwitch"
                Layout.alignment: Qt.AlignRight
                onToggled: section.edited("filenameUseCount", checked)
            }
        }

        Label {
            Layout.topMargin: 3
            color: "white"
            text: qsTr("Suffix")
        }
        RowLayout {
            Layout.topMargin: 3
            Layout.fillWidth: true
            spacing: 15

            NameField {
                id: suffixTextField
                objectName: section.kind + "SuffixTextField"
                maximumLength: section.dialog.filenamePrefixSuffixCharLimit
                enabled: useSuffixSwitch.checked
                onTextEdited: section.edited("filenameSuffix", text)
                onEditingFinished: section.edited("filenameSuffix", text)
            }
            Item {
                Layout.preferredWidth: 20
            }
            Switch {
                id: useSuffixSwitch
                objectName: section.kind + "UseSuffixSwitch"
                Layout.alignment: Qt.AlignRight
                onToggled: section.edited("filenameUseSuffix", checked)
            }
        }
        // Room at the bottom of the scrolling page.
        Item {
            visible: section.isSnapshot
            Layout.preferredHeight: 20
        }
    }

    component NameField: TextField {
        Layout.fillWidth: true
        color: "white"
        font.pixelSize: 13
        validator: RegularExpressionValidator { regularExpression: /\S.*/ }
    }
    component Warning: Label {
        Layout.topMargin: 3
        Layout.preferredWidth: 500
        Layout.alignment: Qt.AlignHCenter
        padding: 10
        color: "yellow"
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        horizontalAlignment: Text.AlignHCenter
        background: Rectangle {
            color: "transparent"
            border.width: 1
            border.color: "yellow"
            radius: 6
        }
    }
}
