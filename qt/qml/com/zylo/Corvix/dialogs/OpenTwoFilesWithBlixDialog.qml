import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// Opens an infrared and a visible video together. Least form: the two files
// are chosen by browsing or typed as URLs; the pair opens when both
// extensions fit and the files differ, and a pair already open is said so.
// While it shows, files dropped on the window are not taken.
Dialog {
    id: openTwoFilesWithBlixDialog

    required property Backend backend
    required property WindowModel windowModel

    property string irFileUrl: ""
    property string visFileUrl: ""

    readonly property var appWindow: windowModel && windowModel.windowView
                                     && windowModel.windowView.confirmationComplexSettingsSaveDialog !== undefined
                                     ? windowModel.windowView : null

    // The extension of the file the URL names, lower case ("" for none):
    // the name read by the one URL rule.
    function extensionOf(url) {
        const name = PathUtil.fileNameFromFullPath(String(url))
        const dot = name.lastIndexOf(".")
        return dot < 0 ? "" : name.substring(dot + 1).toLowerCase()
    }
    readonly property bool irFits: ["ats", "sfmov"].indexOf(extensionOf(irFileUrl)) >= 0
    readonly property bool visFits: ["ats", "sfmov", "tif", "tiff"].indexOf(extensionOf(visFileUrl)) >= 0
    readonly property bool canOpen: irFits && visFits && irFileUrl !== visFileUrl

    function openPair() {
        if (!canOpen)
            return
        if (backend.isFileUrlOpen(irFileUrl, visFileUrl)) {
            appWindow.showGenericMessageDialog(qsTr("This pair of files is already open using BLIX."))
        } else {
            backend.openFile(irFileUrl, visFileUrl)
        }
        close()
    }

    title: qsTr("Open Two Videos With BLIX")
    modal: true
    width: 700
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.Linear }
    }

    onAboutToShow: {
        irFileUrl = ""
        visFileUrl = ""
        backend.fileDropAreaVisible = false
    }
    onAboutToHide: backend.fileDropAreaVisible = true

    component FileRow: RowLayout {
        id: fileRow
        property string caption
        property string url
        property var dialog
        signal edited(string url)
        Label {
            Layout.preferredWidth: 120
            color: "white"
            text: fileRow.caption
        }
        TextField {
            Layout.fillWidth: true
            text: fileRow.url
            onTextEdited: fileRow.edited(text)
        }
        Button {
            text: qsTr("Browse...")
            onClicked: fileRow.dialog.open()
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        FileRow {
            objectName: "irFileRow"
            caption: qsTr("Infrared Video")
            url: openTwoFilesWithBlixDialog.irFileUrl
            dialog: irFileDialog
            onEdited: url => openTwoFilesWithBlixDialog.irFileUrl = url
        }
        FileRow {
            objectName: "visFileRow"
            caption: qsTr("Visible Video")
            url: openTwoFilesWithBlixDialog.visFileUrl
            dialog: visFileDialog
            onEdited: url => openTwoFilesWithBlixDialog.visFileUrl = url
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "openFilesWithBlixButton"
            text: qsTr("Open Files With BLIX")
            enabled: openTwoFilesWithBlixDialog.canOpen
            onClicked: openTwoFilesWithBlixDialog.openPair()
        }
        Button {
            text: qsTr("Close")
            onClicked: openTwoFilesWithBlixDialog.reject()
        }
    }

    WidgetFileDialog {
        id: irFileDialog
        title: qsTr("Infrared Video")
        selectExisting: true
        folder: openTwoFilesWithBlixDialog.backend.lastDirectoryOpened
        nameFilters: [qsTr("Infrared Videos") + " (*.ats *.sfmov)"]
        onAccepted: {
            openTwoFilesWithBlixDialog.backend.lastDirectoryOpened =
                openTwoFilesWithBlixDialog.backend.directoryFromFullPath(fileUrl.toString())
            openTwoFilesWithBlixDialog.irFileUrl = fileUrl.toString()
        }
    }
    WidgetFileDialog {
        id: visFileDialog
        title: qsTr("Visible Video")
        selectExisting: true
        folder: openTwoFilesWithBlixDialog.backend.lastDirectoryOpened
        nameFilters: [qsTr("Visible Videos") + " (*.ats *.sfmov *.tif *.tiff)"]
        onAccepted: {
            openTwoFilesWithBlixDialog.backend.lastDirectoryOpened =
                openTwoFilesWithBlixDialog.backend.directoryFromFullPath(fileUrl.toString())
            openTwoFilesWithBlixDialog.visFileUrl = fileUrl.toString()
        }
    }
}
