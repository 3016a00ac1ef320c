import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// The File Handling page of the record settings dialog: where videos and
// snapshots go, overwrite protection and the shared file count with its
// digits, and how videos and snapshots are named.
//
// A destination choice takes effect at once: it stores the choice in the
// image view's record destinations and writes the folder the recorder
// reads, the video folder into the record settings, the snapshot folder
// into the document. Every other control writes the record settings at once
// too, but for the snapshot names, which wait in their controls for Save.
ScrollView {
    id: fileOptionsScrollView
    objectName: "fileOptionsScrollView"

    // The dialog whose settings the page edits; the pages reach its members
    // and its tab row's sizes through it.
    required property var dialog
    readonly property var rowLayout: dialog.recordSettingsRowLayout

    readonly property var destinations: dialog.destinationsOf()
    readonly property var documentModel: dialog.documentOf()

    // The page's own controls that the dialog reaches: the column, the
    // count, and those of the two blocks each shown twice (a destination,
    // a file-name section), by the names they serve under.
    readonly property alias fileOptionsColumnLayout: fileOptionsColumnLayout
    readonly property alias filenameCountTextField: filenameCountTextField
    readonly property alias videoDirectoryEllipsisButton: videoDestinationBlock.ellipsisButton
    readonly property alias videoDirectoryActionsPopup: videoDestinationBlock.actionsPopup
    readonly property alias snapshotDirectoryEllipsisButton: snapshotDestinationBlock.ellipsisButton
    readonly property alias snapshotDirectoryActionsPopup: snapshotDestinationBlock.actionsPopup
    readonly property alias videoFilenamesSectionButton: videoFilenamesSection.headerButton
    readonly property alias videoFilenamesColumnLayout: videoFilenamesSection.columnLayout
    readonly property alias warningVideoFilenameWillNotChangeLabel: videoFilenamesSection.willNotChangeLabel
    readonly property alias errorVideoMatchesAnotherLabel: videoFilenamesSection.matchesAnotherLabel
    readonly property alias videoPrefixTextField: videoFilenamesSection.prefixTextField
    readonly property alias videoUsePrefixSwitch: videoFilenamesSection.usePrefixSwitch
    readonly property alias videoUseCameraIdentitySwitch: videoFilenamesSection.useCameraIdentitySwitch
    readonly property alias videoUseIrigTimeSwitch: videoFilenamesSection.useIrigTimeSwitch
    readonly property alias videoUseCountSwitch: videoFilenamesSection.useCountSwitch
    readonly property alias videoSuffixTextField: videoFilenamesSection.suffixTextField
    readonly property alias videoUseSuffixSwitch: videoFilenamesSection.useSuffixSwitch
    readonly property alias snapshotFilenamesSectionButton: snapshotFilenamesSection.headerButton
    readonly property alias snapshotFilenamesColumnLayout: snapshotFilenamesSection.columnLayout
    readonly property alias warningSnapshotFilenameWillNotChangeLabel: snapshotFilenamesSection.willNotChangeLabel
    readonly property alias errorSnapshotMatchesAnotherLabel: snapshotFilenamesSection.matchesAnotherLabel
    readonly property alias snapshotPrefixTextField: snapshotFilenamesSection.prefixTextField
    readonly property alias snapshotUsePrefixSwitch: snapshotFilenamesSection.usePrefixSwitch
    readonly property alias snapshotUseCameraIdentitySwitch: snapshotFilenamesSection.useCameraIdentitySwitch
    readonly property alias snapshotUseIrigTimeSwitch: snapshotFilenamesSection.useIrigTimeSwitch
    readonly property alias snapshotUseCountSwitch: snapshotFilenamesSection.useCountSwitch
    readonly property alias snapshotSuffixTextField: snapshotFilenamesSection.suffixTextField
    readonly property alias snapshotUseSuffixSwitch: snapshotFilenamesSection.useSuffixSwitch
    // The working copy of the snapshot file-name options: the snapshot
    // section's own controls, which only the opening and the user change.
    property alias snapshotPrefix: snapshotFilenamesSection.prefixText
    property alias snapshotSuffix: snapshotFilenamesSection.suffixText
    property alias snapshotUseSuffix: snapshotFilenamesSection.useSuffix
    property alias snapshotUsePrefix: snapshotFilenamesSection.usePrefix
    property alias snapshotUseIrigTime: snapshotFilenamesSection.useIrigTime
    property alias snapshotUseCount: snapshotFilenamesSection.useCount
    property alias snapshotUseCameraIdentity: snapshotFilenamesSection.useCameraIdentity

    function syncReady() {
        const backend = dialog.backend
        const sync = backend && backend.appIntegrationModel ? backend.appIntegrationModel.lumoraSyncModel : null
        return !!sync && sync.state === LumoraSyncModel.LUMSY_INSTALLED_AND_CONFIGURED
    }

    // Unusable only while the cloud-sync folder is chosen and the client is
    // not ready; without destinations the video block counts as usable and
    // the snapshot block as not.
    function videoDestinationIsOk() {
        const index = destinations ? destinations.videoDestinationIndex : -1
        return index === RecordDestinationsModel.VDEST_LUMORA_DIR ? syncReady() : true
    }
    function snapshotDestinationIsOk() {
        if (!destinations)
            return false
        if (destinations.snapshotDestinationIndex === RecordDestinationsModel.SDEST_SAME_AS_VIDEO
                && destinations.videoDestinationIndex === RecordDestinationsModel.VDEST_LUMORA_DIR)
            return syncReady()
        if (destinations.snapshotDestinationIndex === RecordDestinationsModel.SDEST_LUMORA_DIR)
            return syncReady()
        return true
    }

    // On every activation, the current choice included: picking it again
    // reads its folder again. Without record settings only the choice is
    // stored.
    function videoDestinationActivated(index) {
        if (!destinations)
            return
        destinations.videoDestinationIndex = index
        if (!dialog.settingsModelExists())
            return
        const settings = dialog.settingsModel
        settings.recordDirectoryUrl = dialog.recordFolders.videoFolderFor(index)
        if (documentModel && destinations.snapshotDestinationIndex === RecordDestinationsModel.SDEST_SAME_AS_VIDEO)
            documentModel.snapshotDirectoryUrl = settings.recordDirectoryUrl.toString()
    }
    function snapshotDestinationActivated(index) {
        if (!destinations)
            return
        destinations.snapshotDestinationIndex = index
        if (!documentModel)
            return
        const videoFolder = dialog.settingsModel ? dialog.settingsModel.recordDirectoryUrl.toString() : ""
        documentModel.snapshotDirectoryUrl = dialog.recordFolders.snapshotFolderFor(index, videoFolder)
    }

    // After a change of the count or of its digits: the warning and both
    // previews (not the checks).
    function countChanged() {
        dialog.checkForDigitsSettingIgnored()
        videoFilenamesSectionButton.updateNextFilename()
        snapshotFilenamesSectionButton.updateNextFilename()
    }

    x: 0
    y: 0
    z: 1
    visible: rowLayout.selectedListViewTabIndex === 0
    width: rowLayout.secondColumnScrollViewWidth
    height: rowLayout.secondColumnHeight
    clip: true
    contentWidth: availableWidth
    contentHeight: fileOptionsColumnLayout.implicitHeight + fileOptionsColumnLayout.y
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    ColumnLayout {
        id: fileOptionsColumnLayout
        objectName: "fileOptionsColumnLayout"
        x: 10
        y: 15
        // Room for the scroll bar and the sections' cues.
        width: fileOptionsScrollView.rowLayout.secondColumnInnerColumnLayoutWidth - 24
        spacing: 5

        RecordDestinationBlock {
            id: videoDestinationBlock
            dialog: fileOptionsScrollView.dialog
            kind: "video"
            //: Field label - where video files will be written to
            headerText: qsTr("Video Destination")
            destinationList: fileOptionsScrollView.destinations
                             ? fileOptionsScrollView.destinations.videoDestinationStringList : []
            destinationIndex: fileOptionsScrollView.destinations
                              ? fileOptionsScrollView.destinations.videoDestinationIndex : -1
            customIndex: RecordDestinationsModel.VDEST_CUSTOM_DIR
            destinationOk: fileOptionsScrollView.videoDestinationIsOk()
            directory: fileOptionsScrollView.dialog.settingsModelExists()
                       ? fileOptionsScrollView.dialog.settingsModel.recordDirectory : ""
            directoryUrl: fileOptionsScrollView.dialog.settingsModelExists()
                          ? fileOptionsScrollView.dialog.settingsModel.recordDirectoryUrl.toString() : ""
            column: fileOptionsColumnLayout
            separatorBottomMargin: 5
            onDestinationActivated: (index) => fileOptionsScrollView.videoDestinationActivated(index)
            onFolderButtonClicked: fileOptionsScrollView.dialog.videoDirectoryFileDialog.open()
        }
        RecordDestinationBlock {
            id: snapshotDestinationBlock
            dialog: fileOptionsScrollView.dialog
            kind: "snapshot"
            //: Field label - where snapshot will be written to
            headerText: qsTr("Snapshot Destination")
            destinationList: fileOptionsScrollView.destinations
                             ? fileOptionsScrollView.destinations.snapshotDestinationStringList : []
            destinationIndex: fileOptionsScrollView.destinations
                              ? fileOptionsScrollView.destinations.snapshotDestinationIndex : -1
            customIndex: RecordDestinationsModel.SDEST_CUSTOM_DIR
            destinationOk: fileOptionsScrollView.snapshotDestinationIsOk()
            directory: fileOptionsScrollView.documentModel
                       ? fileOptionsScrollView.documentModel.snapshotDirectory : ""
            directoryUrl: fileOptionsScrollView.documentModel
                          ? fileOptionsScrollView.documentModel.snapshotDirectoryUrl : ""
            column: fileOptionsColumnLayout
            separatorBottomMargin: 3
            onDestinationActivated: (index) => fileOptionsScrollView.snapshotDestinationActivated(index)
            onFolderButtonClicked: fileOptionsScrollView.dialog.snapshotDirectoryFileDialog.open()
        }

        // ---- Overwrite protection and the file count -------------------

        RowLayout {
            Layout.topMargin: 5
            Layout.fillWidth: true

            Label {
                text: qsTr("Overwrite Protection")
            }
            Label {
                objectName: "overwriteProtectionHelpIcon"
                Layout.leftMargin: 10
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 25
                text: "\uf059"
                color: overwriteProtectionTooltipMouseArea.containsMouse ? ZyloColors.zyloAccentBlue : "white"
                ToolTip.visible: overwriteProtectionTooltipMouseArea.containsMouse
                ToolTip.delay: 0
                ToolTip.text: qsTr("Prevents existing files from being overwritten. If necessary, appends a number to make the filename unique.")

                MouseArea {
                    id: overwriteProtectionTooltipMouseArea
                    objectName: "overwriteProtectionTooltipMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Switch {
                id: useOverwriteProtectionSwitch
                objectName: "useOverwriteProtectionSwitch"
                checked: fileOptionsScrollView.dialog.settingsModelExists()
                         && fileOptionsScrollView.dialog.settingsModel.filenameUseOverwriteProtection
                onToggled: {
                    if (fileOptionsScrollView.dialog.settingsModelExists())
                        fileOptionsScrollView.dialog.settingsModel.filenameUseOverwriteProtection = checked
                }
            }
        }
        Label {
            id: filenameCountLabel
            objectName: "filenameCountLabel"
            topPadding: 7
            color: "white"
            text: qsTr("Filename Count (shared by all connected cameras)")
        }
        RowLayout {
            TextField {
                id: filenameCountTextField
                objectName: "filenameCountTextField"
                Layout.preferredWidth: 90
                Layout.fillWidth: false
                horizontalAlignment: TextInput.AlignRight
                font.pixelSize: 13
                text: fileOptionsScrollView.dialog.settingsModelExists()
                      ? String(fileOptionsScrollView.dialog.settingsModel.filenameCount) : ""
                validator: IntValidator {
                    bottom: 1
                    top: fileOptionsScrollView.dialog.qmlIntMaxValue
                }
                onEditingFinished: {
                    if (!fileOptionsScrollView.dialog.settingsModelExists())
                        return
                    fileOptionsScrollView.dialog.settingsModel.filenameCount = Number(text)
                    fileOptionsScrollView.countChanged()
                }
            }
            Button {
                id: resetToOneButton
                objectName: "resetToOneButton"
                Layout.fillWidth: false
                font.pixelSize: 12
                text: qsTr("Reset to 1")
                onClicked: {
                    if (!fileOptionsScrollView.dialog.settingsModelExists())
                        return
                    fileOptionsScrollView.dialog.settingsModel.filenameCount = 1
                    fileOptionsScrollView.countChanged()
                }
            }
            ComboBox {
                id: filenameCountDigitsComboBox
                objectName: "filenameCountDigitsComboBox"
                readonly property int indexToDigitsOffset: 3
                Layout.preferredWidth: 120
                model: [qsTr("3 digits", "filename counter number width"), qsTr("4 digits", "filename counter number width"),
                        qsTr("5 digits", "filename counter number width"), qsTr("6 digits", "filename counter number width")]
                currentIndex: fileOptionsScrollView.dialog.settingsModelExists()
                              ? fileOptionsScrollView.dialog.settingsModel.filenameCountDigits - indexToDigitsOffset
                              : -1
                onActivated: (index) => {
                    if (!fileOptionsScrollView.dialog.settingsModelExists())
                        return
                    fileOptionsScrollView.dialog.settingsModel.filenameCountDigits = index + indexToDigitsOffset
                    fileOptionsScrollView.countChanged()
                }
            }
        }
        Label {
            id: warningDigitsIgnoredLabel
            objectName: "warningDigitsIgnoredLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: ZyloColors.zyloAccentOrange
            visible: fileOptionsScrollView.dialog.digitsSettingIgnored
            text: qsTr("Count is too large for the digits setting. Digits will be ignored.")
        }

        // ---- File names ---------------------------------------------------

        RecordFilenameSection {
            id: videoFilenamesSection
            dialog: fileOptionsScrollView.dialog
            isSnapshot: false
            kind: "video"
            title: qsTr("Video Filenames")
            willNotChangeText: qsTr("Warning: This filename will not change between recordings, and Overwrite Protection is off. Data may be lost. To avoid this, turn on Count or Camera Time.")
            cameraTimeText: qsTr("Camera Time (%1)").arg(fileOptionsScrollView.dialog.backend.previewTimeBlock)
            overwriteProtectionSwitch: useOverwriteProtectionSwitch
            headerTopMargin: fileOptionsScrollView.dialog.marginBetweenInputGroups
        }
        RecordFilenameSection {
            id: snapshotFilenamesSection
            dialog: fileOptionsScrollView.dialog
            isSnapshot: true
            kind: "snapshot"
            title: qsTr("Snapshot Filenames (Radiometric JPEG)")
            willNotChangeText: qsTr("This filename will not change between recordings, and Overwrite Protection is off. Data may be lost. To avoid this, turn on Count or Camera Time.")
            cameraTimeText: qsTr("Camera Time (DDD_HH_MM_SS_SSS)")
            overwriteProtectionSwitch: useOverwriteProtectionSwitch
            headerTopMargin: 0
        }
    }
}
