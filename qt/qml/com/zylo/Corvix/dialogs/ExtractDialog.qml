import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import "OutputNames.js" as OutputNames

// Writing part of a recording to new files: which streams, presets and
// frames, into which folder under which base name, and with two separate
// files the suffixes that tell them apart. Every choice lives in the
// extract model the dialog owns; the dialog asks before existing output is
// replaced and hands the request to the document. The player never makes
// this dialog.
Dialog {
    id: extractDialog

    required property DocumentModel documentModel
    required property Backend backend

    // Made with the dialog: stream, preset and range outlive each showing.
    readonly property ExtractModel model: ExtractModel {
        documentModel: extractDialog.documentModel
    }

    function getFilename(path) {
        return OutputNames.getFilename(path)
    }
    function removeExtension(fname) {
        return OutputNames.removeExtension(fname)
    }
    // Two separate files need two suffixes of their own, as typed in the
    // fields (the model keeps the last accepted ones).
    function canExtract() {
        if (!model.showSuffixes)
            return true
        return irFileSuffixTextField.acceptableInput && visFileSuffixTextField.acceptableInput
                && irFileSuffixTextField.text !== visFileSuffixTextField.text
    }
    function startAndClose() {
        model.start()
        close()
    }

    title: qsTr("Extract File")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    onAboutToShow: {
        model.outputDirUri = backend.lastDirectoryOpened
        const recording = documentModel && documentModel.filePlayer ? documentModel.filePlayer.filename : ""
        model.outputName = OutputNames.recordingBaseName(PathUtil.localPathAndFileFromQmlPath(recording))
    }
    onAccepted: {
        if (model.checkIfOutputExists()) {
            overwriteCheckDialog.open()
            return
        }
        startAndClose()
    }
    onRejected: close()

    OverwriteCheckDialog {
        id: overwriteCheckDialog
        objectName: "overwriteCheckDialog"
        parent: extractDialog.contentItem
        text: extractDialog.model.showSuffixes
              ? qsTr("At least one output file already exists. Do you want to overwrite them?")
              : qsTr("The output file already exists. Do you want to overwrite it?")
        onAccepted: extractDialog.startAndClose()
    }

    WidgetFileDialog {
        id: outDirDialog
        objectName: "outDirDialog"
        folder: extractDialog.model.outputDirUri
        selectFolder: true
        selectExisting: true
        selectMultiple: false
        onAccepted: {
            const chosen = fileUrl.toString()
            extractDialog.backend.lastDirectoryOpened = chosen
            extractDialog.model.outputDirUri = chosen
        }
    }

    GridLayout {
        objectName: "extractGrid"
        anchors.fill: parent
        columns: 2
        columnSpacing: 10

        Label {
            Layout.columnSpan: 2
            text: qsTr("Output Folder")
        }
        OutputLocationRow {
            Layout.columnSpan: 2
            rowWidth: extractDialog.width
            wrapMode: Text.WordWrap
            text: extractDialog.model.outputDir
            label.objectName: "outputDirectoryText"
            button.objectName: "openButton"
            onBrowse: outDirDialog.open()
        }

        Label {
            text: qsTr("Base Filename:")
        }
        TextField {
            objectName: "baseFilenameTextField"
            Layout.fillWidth: true
            text: extractDialog.model.outputName
            onEditingFinished: extractDialog.model.outputName = text
        }

        Label {
            text: qsTr("Extract Stream:")
        }
        ComboBox {
            objectName: "streamComboBox"
            Layout.fillWidth: true
            model: extractDialog.model.streamNames
            currentIndex: extractDialog.model.streamIndex
            onActivated: (index) => { extractDialog.model.streamIndex = index }
        }

        Label {
            Layout.leftMargin: 15
            visible: extractDialog.model.showSuffixes
            text: qsTr("IR File Suffix:")
        }
        TextField {
            id: irFileSuffixTextField
            objectName: "irFileSuffixTextField"
            Layout.fillWidth: true
            visible: extractDialog.model.showSuffixes
            validator: RegularExpressionValidator { regularExpression: /\S+/ }
            text: extractDialog.model.irFileSuffix
            onEditingFinished: extractDialog.model.irFileSuffix = text
        }
        Label {
            Layout.leftMargin: 15
            visible: extractDialog.model.showSuffixes
            text: qsTr("Visible File Suffix:")
        }
        TextField {
            id: visFileSuffixTextField
            objectName: "visFileSuffixTextField"
            Layout.fillWidth: true
            visible: extractDialog.model.showSuffixes
            validator: RegularExpressionValidator { regularExpression: /\S+/ }
            text: extractDialog.model.visFileSuffix
            onEditingFinished: extractDialog.model.visFileSuffix = text
        }

        Label {
            text: qsTr("Extract Preset:")
        }
        ComboBox {
            objectName: "presetComboBox"
            Layout.fillWidth: true
            model: [qsTr("All", "camera preset"), qsTr("Active", "camera preset")]
            currentIndex: extractDialog.model.preset === ExtractModel.PRESET_ALL ? 0 : 1
            onActivated: (index) => {
                extractDialog.model.preset = index === 0 ? ExtractModel.PRESET_ALL : ExtractModel.PRESET_ACTIVE
            }
        }

        Label {
            text: qsTr("Extract Range:")
        }
        ComboBox {
            objectName: "rangeComboBox"
            Layout.fillWidth: true
            model: [qsTr("Entire File", "frames range"), qsTr("Play Limits", "frames range")]
            currentIndex: extractDialog.model.range
            onActivated: (index) => { extractDialog.model.range = index }
        }
    }

    footer: DialogActionFooter {
        actionText: qsTr("Extract")
        actionEnabled: extractDialog.canExtract()
        actionButton.objectName: "extractButton"
        cancelButton.objectName: "cancelButton"
        onAction: extractDialog.accepted()
        onCancel: extractDialog.rejected()
    }
}
