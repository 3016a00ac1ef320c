import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// Opens an infrared and a visible video together as one fused document.
// Each section takes its file from a file dialog or from one file dropped
// on it, and says at once when the file cannot serve as that source or
// when both sections hold the same file; the pair opens only when both fit
// and differ, and a pair already open is said so instead. A file counts
// only when it is an existing local regular file: a web address, a pipe or
// a folder shows as unusable and never reaches the opening. While the
// dialog shows, the window's own drop area is off.
Dialog {
    id: dialog

    required property Backend backend
    required property WindowModel windowModel
    property var appWindow: windowModel && windowModel.windowView ? (windowModel.windowView as DynamicAppWindow)
                                                                  : null
    property int paragraphWidth: width - 20
    property int paragraphPixelSize: 14
    property int filenamePixelSize: 15
    property int browseButtonWidth: 80
    property int spacingBewteenLabelAndButtonWidth: 7
    property int filenameDragAreaLabelWidth: width - spacingBewteenLabelAndButtonWidth - browseButtonWidth - 20
    property int filenameDragAreaLabelHeight: 60
    property string irFileUrl: ""
    property string visFileUrl: ""
    property string irFilenameOnly: ""
    property string visFilenameOnly: ""
    property var irFileCompatibleList: ["ats", "sfmov"]
    property var visFileCompatibleList: ["ats", "sfmov", "tif", "tiff"]
    //: The first line of an empty file box; the second names the file types.
    property string browseOrDragFileTxText: qsTr("Browse or Drag File")

    // Each test once per change of the URLs, for everything that shows it.
    readonly property bool irCompatible: irFileExtensionIsCompatible()
    readonly property bool visCompatible: visFileExtensionIsCompatible()
    readonly property bool sameFile: irFileAndVisFileAreTheSameFile()
    readonly property bool canOpen: irCompatible && visCompatible && !sameFile

    function clearFields() {
        irFileUrl = ""
        visFileUrl = ""
        irFilenameOnly = ""
        visFilenameOnly = ""
    }

    function setIRFileUrl(url) {
        irFileUrl = String(url)
        irFilenameOnly = backend.fileNameFromFullPath(irFileUrl)
    }

    function setVisFileUrl(url) {
        visFileUrl = String(url)
        visFilenameOnly = backend.fileNameFromFullPath(visFileUrl)
    }

    function getAllowedIRFilesToOpen() {
        const helper = backend.fileDialogHelper
        //: The first file type of the infrared file dialog, followed by its patterns.
        return [qsTr("Fusible IR Files") + " (*.ats *.sfmov)", helper.atsFilter, helper.sfmovFilter, helper.allFilter]
    }

    function getAllowedVisFilesToOpen() {
        const helper = backend.fileDialogHelper
        //: The first file type of the visible file dialog, followed by its patterns.
        return [qsTr("Fusible Visible Files") + " (*.ats *.sfmov *.tif *.tiff)", helper.atsFilter, helper.sfmovFilter,
                helper.tiffFilter]
    }

    // Whether the URL names an existing local regular file whose extension,
    // as written, is one of the list's.
    function fileIsCompatible(url, list) {
        if (url === "" || !backend.fileExists(url))
            return false
        return list.indexOf(backend.extensionFromFullPath(url)) >= 0
    }

    function irFileExtensionIsCompatible() {
        return fileIsCompatible(irFileUrl, irFileCompatibleList)
    }

    function visFileExtensionIsCompatible() {
        return fileIsCompatible(visFileUrl, visFileCompatibleList)
    }

    function irFileAndVisFileAreTheSameFile() {
        return irFileUrl !== "" && visFileUrl !== "" && irFileUrl === visFileUrl
    }

    // The one URL a drop carries, else the empty text. A drop's list
    // arrives as a sequence without a length: counted by index.
    function singleDroppedUrl(drop) {
        if (!drop.hasUrls)
            return ""
        const urls = drop.urls
        let count = 0
        while (count < 2 && urls && urls[count] !== undefined)
            ++count
        return count === 1 ? String(urls[0]) : ""
    }

    width: 700
    modal: true
    // The keyboard is its while it shows, so that Escape reaches it.
    focus: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    title: qsTr("Open Two Videos With BLIX")

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAboutToShow: {
        clearFields()
        backend.fileDropAreaVisible = false
    }
    onAboutToHide: backend.fileDropAreaVisible = true
    onAccepted: {
        if (canOpen)
            App.openPairUnlessOpen(backend, appWindow, irFileUrl, visFileUrl)
    }

    component Paragraph: Label {
        Layout.preferredWidth: dialog.paragraphWidth
        font.pixelSize: dialog.paragraphPixelSize
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }

    component SectionWarning: Paragraph {
        Layout.topMargin: 2
        Layout.bottomMargin: 4
        color: ZyloColors.zyloAccentOrange
    }

    // A section's drop box and browse button: the file it holds, shown by
    // name, or what it takes.
    component FileRow: RowLayout {
        id: fileRow

        property string url
        property string filenameOnly
        property bool compatible
        property string fileTypes
        property alias rectangle: fileRectangle
        property alias dropArea: fileDropArea
        property alias label: filenameOnlyLabel
        property alias browseButton: browseFileButton
        readonly property bool unusable: !compatible && url !== ""
        signal fileDropped(string url)
        signal browse()

        Layout.fillWidth: true
        spacing: dialog.spacingBewteenLabelAndButtonWidth

        Rectangle {
            id: fileRectangle
            Layout.preferredWidth: dialog.filenameDragAreaLabelWidth
            Layout.preferredHeight: dialog.filenameDragAreaLabelHeight
            color: "black"
            radius: 4
            border.width: 1
            border.color: fileDropArea.containsDrag ? ZyloColors.zyloAccentBlue
                          : fileRow.unusable ? ZyloColors.zyloAccentOrange : "black"

            DropArea {
                id: fileDropArea
                anchors.fill: parent
                onDropped: (drop) => {
                    const url = dialog.singleDroppedUrl(drop)
                    if (url === "")
                        return
                    fileRow.fileDropped(url)
                    drop.accept()
                }
            }
            Label {
                id: filenameOnlyLabel
                anchors.centerIn: parent
                width: dialog.filenameDragAreaLabelWidth - 20
                height: dialog.filenameDragAreaLabelHeight
                font.pixelSize: dialog.filenamePixelSize
                font.bold: fileRow.url !== ""
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: fileDropArea.containsDrag ? ZyloColors.zyloAccentBlue
                       : fileRow.unusable ? ZyloColors.zyloAccentOrange : "white"
                text: fileRow.url === "" ? dialog.browseOrDragFileTxText + "\n" + fileRow.fileTypes : fileRow.filenameOnly
            }
        }
        Button {
            id: browseFileButton
            Layout.preferredWidth: dialog.browseButtonWidth
            Layout.preferredHeight: dialog.filenameDragAreaLabelHeight
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 20
            text: "\uf115"
            onClicked: fileRow.browse()
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Paragraph {
            objectName: "preambleLabel"
            Layout.bottomMargin: 16
            text: qsTr("Select two video files, one infrared and one visible. These will be combined using BLIX within the workspace. Files may also be dragged onto each section.")
        }

        Paragraph {
            objectName: "irTitleLabel"
            Layout.bottomMargin: 4
            color: irRow.unusable ? ZyloColors.zyloAccentOrange : "white"
            text: qsTr("IR Video")
        }
        FileRow {
            id: irRow
            objectName: "irRowLayout"
            rectangle.objectName: "irFileRectangle"
            dropArea.objectName: "irFileDropArea"
            label.objectName: "irFilenameOnlyLabel"
            browseButton.objectName: "irBrowseButton"
            url: dialog.irFileUrl
            filenameOnly: dialog.irFilenameOnly
            compatible: dialog.irCompatible
            fileTypes: "(ATS, SFMOV)"
            onFileDropped: (url) => dialog.setIRFileUrl(url)
            onBrowse: openIRFileDialog.open()
        }
        SectionWarning {
            objectName: "irWarningLabel"
            visible: irRow.unusable
            text: qsTr("Only ATS and SFMOV videos can be used as the infrared source of BLIX.")
        }

        Paragraph {
            objectName: "visTitleLabel"
            Layout.topMargin: 22
            Layout.bottomMargin: 4
            color: visRow.unusable ? ZyloColors.zyloAccentOrange : "white"
            text: qsTr("Visible Video")
        }
        FileRow {
            id: visRow
            objectName: "visRowLayout"
            rectangle.objectName: "visFileRectangle"
            dropArea.objectName: "visFileDropArea"
            label.objectName: "visFilenameOnlyLabel"
            browseButton.objectName: "visBrowseButton"
            url: dialog.visFileUrl
            filenameOnly: dialog.visFilenameOnly
            compatible: dialog.visCompatible
            fileTypes: "(ATS, SFMOV, TIFF)"
            onFileDropped: (url) => dialog.setVisFileUrl(url)
            onBrowse: openVisFileDialog.open()
        }
        SectionWarning {
            objectName: "visWarningLabel"
            visible: visRow.unusable
            text: qsTr("Only ATS, SFMOV, and TIF/TIFF videos can be used as the visible source of BLIX.")
        }
        SectionWarning {
            objectName: "sameFileWarningLabel"
            visible: dialog.sameFile
            text: qsTr("Cannot use the same file for both the infrared and visible sources.")
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 10
        }
    }

    footer: DialogFooterRectangle {
        id: footerRectangle
        implicitWidth: parent ? parent.width : 0
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: openButton
                objectName: "openButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Open Files With BLIX")
                enabled: dialog.canOpen
                onClicked: dialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Close")
                onClicked: dialog.reject()
            }
        }
    }

    WidgetFileDialog {
        id: openIRFileDialog
        objectName: "openIRFileDialog"
        title: qsTr("Open IR Video")
        selectFolder: false
        selectMultiple: false
        selectExisting: true
        folder: dialog.backend.lastDirectoryOpened
        nameFilters: dialog.getAllowedIRFilesToOpen()
        selectedNameFilter: nameFilters[0]
        onAccepted: {
            dialog.backend.lastDirectoryOpened = dialog.backend.directoryFromFullPath(String(fileUrl))
            dialog.setIRFileUrl(fileUrl)
        }
    }

    WidgetFileDialog {
        id: openVisFileDialog
        objectName: "openVisFileDialog"
        title: qsTr("Open Visible Video")
        selectFolder: false
        selectMultiple: false
        selectExisting: true
        folder: dialog.backend.lastDirectoryOpened
        nameFilters: dialog.getAllowedVisFilesToOpen()
        selectedNameFilter: nameFilters[0]
        onAccepted: {
            dialog.backend.lastDirectoryOpened = dialog.backend.directoryFromFullPath(String(fileUrl))
            dialog.setVisFileUrl(fileUrl)
        }
    }
}
