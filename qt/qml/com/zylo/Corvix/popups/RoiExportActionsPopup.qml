import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The numeric data of the chosen ROI (its document's active ROI) to a CSV
// file, without or with a header block. Each action hides the menu and asks
// for the file; the chosen file's folder becomes every dialog's start, a
// file that cannot be written is told in the window's message dialog, any
// other goes to the document, whose worker writes it and reports the end.
Popup {
    id: roiExportActionsPopup

    required property Backend backend
    required property WindowModel windowModel
    // The window whose message dialog tells of a file that cannot be written.
    readonly property var appWindow: windowModel && windowModel.windowView
                                     && windowModel.windowView.showGenericMessageDialog !== undefined
                                     ? windowModel.windowView : null
    property DocumentModel documentModel: null
    property int buttonWidth: 360

    property alias roiExportCSVDialog: roiExportCSVDialog

    function startExport(withHeader) {
        visible = false
        roiExportCSVDialog.wHeader = withHeader
        if (!roiExportCSVDialog.visible)
            roiExportCSVDialog.open()
    }

    padding: 5
    height: padding * 3 + exportSelectedRoiCSVButton.Layout.preferredHeight
            + exportSelectedRoiCSVwHeaderButton.Layout.preferredHeight
    modal: false
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    ColumnLayout {
        anchors.top: parent.top

        FaIconWithTextButton {
            id: exportSelectedRoiCSVButton
            objectName: "exportSelectedRoiCSVButton"
            Layout.preferredWidth: roiExportActionsPopup.buttonWidth
            Layout.preferredHeight: designedHeight
            faIconText: "\uf0f6"
            //: Action that saves the values covered by the chosen ROI in a CSV file
            translatableText: qsTr("Export ROI Numeric Data (CSV)")
            onClicked: roiExportActionsPopup.startExport(false)
        }
        FaIconWithTextButton {
            id: exportSelectedRoiCSVwHeaderButton
            objectName: "exportSelectedRoiCSVwHeaderButton"
            Layout.preferredWidth: roiExportActionsPopup.buttonWidth
            Layout.preferredHeight: designedHeight
            faIconText: "\uf0f6"
            //: Action that saves the values covered by the chosen ROI in a CSV file preceded by a header block
            translatableText: qsTr("Export ROI Numeric Data (CSV with Header)")
            onClicked: roiExportActionsPopup.startExport(true)
        }
    }

    WidgetFileDialog {
        id: roiExportCSVDialog
        //: Name of the file type offered in the file dialog of the ROI numeric data export
        property string fileDialogFilterTranslatableTextPrefix: qsTr("CSV Files")
        property string fileDialogNameFilter: fileDialogFilterTranslatableTextPrefix + " (*.csv)"
        property bool wHeader: false

        //: Tooltip for the share icon at top of app, and title of the file dialog, that exports the values of the chosen ROI
        title: qsTr("Export ROI Numeric Data")
        selectExisting: false
        selectMultiple: false
        selectFolder: false
        folder: roiExportActionsPopup.backend.lastDirectoryOpened
        nameFilters: [fileDialogNameFilter]
        selectedNameFilter: fileDialogNameFilter

        onAccepted: {
            const backend = roiExportActionsPopup.backend
            backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl.toString())
            const url = fileUrl.toString()
            if (backend.fileIsWritableOrDoesntExist(url)) {
                if (roiExportActionsPopup.documentModel)
                    roiExportActionsPopup.documentModel.exportRoiCSV(url, wHeader)
            } else if (roiExportActionsPopup.appWindow) {
                // The file's own path, not the URL cut by its scheme's
                // length (which here would lose the path's leading "/").
                roiExportActionsPopup.appWindow.showGenericMessageDialog(
                            //: Message when the file chosen for the ROI numeric data export cannot be written
                            qsTr("Cannot write to file or directory.") + "\r\n" + backend.localFileOfUrl(fileUrl))
            }
            roiExportActionsPopup.close()
        }
        onRejected: roiExportActionsPopup.close()
    }
}
