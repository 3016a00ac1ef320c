import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Exporting the image, images or a movie of a document. Least form until
// the dialog with its settings exists: its export model and mode, its
// title and height by the mode, and the hotkey entry.
Dialog {
    id: exportDialog

    required property var roiImageView
    required property DocumentModel documentModel
    required property Backend backend
    property ExportModel model: ExportModel {
        documentModel: exportDialog.documentModel
        roiImageView: exportDialog.roiImageView
    }

    function titleForMode(mode) {
        switch (mode) {
        case ExportModel.MODE_CURRENT_IMAGE: return qsTr("Export Current Image")
        case ExportModel.MODE_MULTIPLE_IMAGES: return qsTr("Export Multiple Images")
        case ExportModel.MODE_MOVIE: return qsTr("Export Movie")
        case ExportModel.MODE_OBX_PLAYER: return qsTr("Export for Orbanel Player")
        }
        return qsTr("File Export")
    }
    function heightForMode(mode) {
        switch (mode) {
        case ExportModel.MODE_CURRENT_IMAGE: return 700
        case ExportModel.MODE_MOVIE: return 740
        case ExportModel.MODE_OBX_PLAYER: return 182
        }
        return 780
    }
    function exportImageHotkey() {
        model.exportMode = ExportModel.MODE_CURRENT_IMAGE
        open()
    }

    width: 548
    height: Math.min(heightForMode(model.exportMode), parent ? parent.height : 780)
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    title: titleForMode(model.exportMode)
    standardButtons: Dialog.Close
}
