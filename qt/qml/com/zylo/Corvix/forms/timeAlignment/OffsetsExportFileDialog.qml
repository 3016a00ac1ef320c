import QtQuick
import com.zylo.qorui
import com.zylo.Corvix as Corvix

// The save dialog of the time offsets and the message that reports how the
// export went; both steps of the time alignment use it with their own
// writer. The dialog appends ".csv" from its filter before it asks about
// replacing a file, so the check, the written file and the message name one
// file; the message shows it by its local path.
WidgetFileDialog {
    id: exportDialog

    required property var backend
    required property Corvix.GenericMessageDialog genericMessageDialog
    // (file URL text) -> whether the model wrote the offsets there.
    property var writeOffsets: null
    // Between the outcome and the file's name.
    property string lineBreaks: "\n\n"

    function report(title, text, shownName) {
        genericMessageDialog.title = title
        genericMessageDialog.text = text + lineBreaks + shownName
        genericMessageDialog.open()
    }

    folder: backend ? backend.lastDirectoryOpened : ""
    selectExisting: false
    selectMultiple: false
    selectFolder: false
    title: qsTr("Export CSV")
    nameFilters: backend ? [backend.fileDialogHelper.csvFilter] : []
    selectedNameFilter: backend ? backend.fileDialogHelper.csvFilter : ""

    onAccepted: {
        const name = fileUrl.toString()
        backend.lastDirectoryOpened = backend.directoryFromFullPath(name)
        const shownName = PathUtil.localPathAndFileFromQmlPath(name)
        if (!backend.fileIsWritableOrDoesntExist(name))
            report(qsTr("Export Failed"), qsTr("Cannot write to file or directory."), shownName)
        else if (writeOffsets(name))
            report(qsTr("Export Complete"), qsTr("The export was successful."), shownName)
        else
            report(qsTr("Export Failed"), qsTr("Failed to create the file."), shownName)
    }
}
