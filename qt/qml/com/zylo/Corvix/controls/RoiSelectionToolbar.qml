import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// The strip of the main menu through which the user picks one ROI of all
// open documents. Least form: the list of the root object's ROIs and a
// properties dialog for the chosen one.
Row {
    id: roiSelectionToolbar

    required property Backend backend
    required property WindowModel windowModel
    // Whether a document is open: the ROI choice acts only then.
    property bool enableButtons: true

    property alias roiComboBoxCurrentIndex: roiComboBox.currentIndex
    property alias editRoiPropertiesDialog: editRoiPropertiesDialog

    spacing: 6
    height: 46

    ComboBox {
        id: roiComboBox
        width: 220
        anchors.verticalCenter: parent.verticalCenter
        enabled: roiSelectionToolbar.enableButtons
        model: roiSelectionToolbar.backend.globalRoiListModel
        textRole: ""
        displayText: currentIndex >= 0 && roiSelectionToolbar.backend.globalRoiListModel.at(currentIndex)
                     ? roiSelectionToolbar.backend.globalRoiListModel.at(currentIndex).roiName : qsTr("No ROI")
        delegate: ItemDelegate {
            required property var item
            required property int index
            width: roiComboBox.width
            text: item ? item.roiName : ""
        }
    }

    Dialog {
        id: editRoiPropertiesDialog
        property var globalRoiModel: null
        title: qsTr("ROI Properties")
        modal: true
        standardButtons: Dialog.Close
        Label {
            text: editRoiPropertiesDialog.globalRoiModel ? editRoiPropertiesDialog.globalRoiModel.roiName : ""
            textFormat: Text.PlainText
        }
    }
}
