import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The file button of the main menu. Least form: it opens recordings and
// images through the file dialog, a single file or an infrared and visible
// pair, each unless it is open already.
Button {
    id: fileToolbarAndPopup

    required property Backend backend

    readonly property var appWindow: ApplicationWindow.window

    function openFile(url) {
        if (backend.isFileUrlOpen(url))
            appWindow.showGenericMessageDialog(qsTr("This file is already open."))
        else
            backend.openFile(url)
    }

    function openDualFile(urlIR, urlVisible) {
        if (backend.isFileUrlOpen(urlIR, urlVisible))
            appWindow.showGenericMessageDialog(qsTr("This pair of files is already open using BLIX."))
        else
            backend.openFile(urlIR, urlVisible)
    }

    function openImageryFileDialogFromOutsideControl() {
        imageryFileDialog.open()
    }

    text: qsTr("Open File")
    onClicked: openImageryFileDialogFromOutsideControl()

    WidgetFileDialog {
        id: imageryFileDialog
        title: qsTr("Open Recording or Image")
        selectExisting: true
        onAccepted: fileToolbarAndPopup.openFile(fileUrl.toString())
    }
}
