import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The ROI file actions of one image view's document: import a ROI file in
// place of or beside the ROIs it holds, export them all, or remove them all.
// The popup checks nothing itself: the document reads or writes the file on
// its worker and reports the outcome, which the image view shows.
Popup {
    id: imageryViewRoiImportExportPopup

    required property Backend backend
    property DocumentModel documentModel: null
    property int buttonWidth: 310
    //: Name of the ROI file type offered in the ROI import and export file dialogs
    property string roiFileTxFilterText: qsTr("ROI Files") + " (*.sroi)"
    //: Name of the filter that lists every file in the ROI import and export file dialogs
    property string allFilesTxFilterText: qsTr("All files") + " (*.*)"

    property alias importRoisFileDialog: importRoisFileDialog
    property alias exportRoisFileDialog: exportRoisFileDialog

    padding: 5
    modal: false
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    component FileActionButton: FaIconWithTextButton {
        designedWidth: imageryViewRoiImportExportPopup.buttonWidth
        Layout.preferredWidth: designedWidth
        Layout.preferredHeight: designedHeight
        showIcon: false
    }

    ColumnLayout {
        anchors.fill: parent

        FileActionButton {
            objectName: "importReplaceRoisButton"
            //: Action of the image view's ROI file menu: read a ROI file in place of the image's ROIs
            translatableText: qsTr("Import and Replace Existing ROIs")
            onClicked: {
                imageryViewRoiImportExportPopup.close()
                importRoisFileDialog.clearFirst = true
                importRoisFileDialog.open()
            }
        }
        FileActionButton {
            objectName: "importKeepRoisButton"
            //: Action of the image view's ROI file menu: add the ROIs of a ROI file to the image's ROIs
            translatableText: qsTr("Import and Keep Existing ROIs")
            onClicked: {
                imageryViewRoiImportExportPopup.close()
                importRoisFileDialog.clearFirst = false
                importRoisFileDialog.open()
            }
        }
        FileActionButton {
            objectName: "exportRoisButton"
            //: Action of the image view's ROI file menu, and the title of its file dialog: save all ROIs of the image to a ROI file
            translatableText: qsTr("Export ROIs")
            onClicked: {
                imageryViewRoiImportExportPopup.close()
                exportRoisFileDialog.open()
            }
        }
        FileActionButton {
            objectName: "removeAllRoisButton"
            //: Action of the image view's ROI file menu: remove every ROI but the one that covers the whole image
            translatableText: qsTr("Remove All ROIs")
            onClicked: {
                imageryViewRoiImportExportPopup.close()
                const doc = imageryViewRoiImportExportPopup.documentModel
                if (doc && doc.rois)
                    doc.rois.removeAllRois()
            }
        }
    }

    // The chosen file as one local file (a name holding "|" is no pair).
    function chosenLocalFile(dialog) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(dialog.fileUrl.toString())
        return backend.localFileOfUrl(dialog.fileUrl)
    }

    WidgetFileDialog {
        id: importRoisFileDialog
        property bool clearFirst: false
        //: Title of the file dialog that chooses a ROI file to import
        title: qsTr("Import ROIs")
        selectExisting: true
        selectMultiple: false
        selectFolder: false
        folder: imageryViewRoiImportExportPopup.backend.lastDirectoryOpened
        nameFilters: [imageryViewRoiImportExportPopup.roiFileTxFilterText,
                      imageryViewRoiImportExportPopup.allFilesTxFilterText]
        selectedNameFilter: nameFilters[0]
        onAccepted: {
            const path = imageryViewRoiImportExportPopup.chosenLocalFile(importRoisFileDialog)
            const doc = imageryViewRoiImportExportPopup.documentModel
            if (doc)
                doc.loadRois(path, clearFirst, true)
        }
    }

    WidgetFileDialog {
        id: exportRoisFileDialog
        //: Action of the image view's ROI file menu, and the title of its file dialog: save all ROIs of the image to a ROI file
        title: qsTr("Export ROIs")
        selectExisting: false
        selectMultiple: false
        selectFolder: false
        folder: imageryViewRoiImportExportPopup.backend.lastDirectoryOpened
        nameFilters: [imageryViewRoiImportExportPopup.roiFileTxFilterText,
                      imageryViewRoiImportExportPopup.allFilesTxFilterText]
        selectedNameFilter: nameFilters[0]
        onAccepted: {
            const path = imageryViewRoiImportExportPopup.chosenLocalFile(exportRoisFileDialog)
            const doc = imageryViewRoiImportExportPopup.documentModel
            if (doc)
                doc.saveRois(path, true)
        }
    }
}
