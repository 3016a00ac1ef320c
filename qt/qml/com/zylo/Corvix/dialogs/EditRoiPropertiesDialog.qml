import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The properties of one ROI of the application-wide list: for now its
// source and its name. Just before it shows it loads the ROI through
// `globalRoiModel` and focuses the name; Save (or Return in the name) writes
// the name back when no other ROI of the same source bears it in any letter
// case, else says so and stays open. Only its own buttons close it.
Dialog {
    id: editRoiPropertiesDialog

    required property Backend backend
    required property WindowModel windowModel
    property GlobalRoiModel globalRoiModel: null
    property alias roiName: roiNameTextField.text

    readonly property var appWindow: windowModel && windowModel.windowView
                                     && windowModel.windowView.showGenericMessageDialog !== undefined
                                     ? windowModel.windowView : null
    readonly property bool isImageRoi: globalRoiModel !== null && globalRoiModel.roiType === RoiModel.IMAGE

    function safeGetSourceName() {
        return globalRoiModel && globalRoiModel.documentModel ? globalRoiModel.documentModel.name : ""
    }

    function attemptToSave() {
        if (!globalRoiModel) {
            reject()
            return
        }
        if (!roiNameTextField.acceptableInput)
            return
        if (backend.isRoiNameUniqueWithinSource(roiName, globalRoiModel.documentModel, globalRoiModel.roiModel)) {
            accept()
            return
        }
        //: A validation error shown in a smaller dialog when the user enters a duplicate ROI name and tries to save
        const text = qsTr("Another ROI from the same source uses this name. Please choose a different name.")
        if (appWindow)
            appWindow.showGenericMessageDialog(text)
    }

    parent: windowModel && windowModel.windowView ? windowModel.windowView.Overlay.overlay : null
    anchors.centerIn: parent
    width: 800
    modal: true
    closePolicy: Popup.NoAutoClose
    //: Tooltip for the pencil icon at top of app, and title of the dialog it opens, that edits the chosen ROI
    title: qsTr("ROI Properties")

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    onAboutToShow: {
        roiName = globalRoiModel ? globalRoiModel.roiName : ""
        roiNameTextField.forceActiveFocus()
    }
    onAccepted: {
        if (globalRoiModel && !isImageRoi)
            globalRoiModel.roiName = roiName
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        Label {
            //: Label of the file (source) whose ROI the ROI properties dialog edits
            text: qsTr("Source")
            color: "white"
        }
        Label {
            id: sourceNameText
            objectName: "sourceNameText"
            Layout.fillWidth: true
            text: editRoiPropertiesDialog.safeGetSourceName()
            textFormat: QQ.Text.PlainText
            wrapMode: QQ.Text.NoWrap
            elide: QQ.Text.ElideMiddle
            color: "white"
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 6
            implicitHeight: 1
            color: ZyloColors.zyloSecondaryCoolGray
        }
        Label {
            Layout.topMargin: 8
            //: Label of the ROI name field in the ROI properties dialog
            text: qsTr("Name")
            color: "white"
        }
        TextField {
            id: roiNameTextField
            objectName: "roiNameTextField"
            Layout.fillWidth: true
            enabled: !editRoiPropertiesDialog.isImageRoi
            validator: RegularExpressionValidator { regularExpression: /^\S[\S ]{0,29}$/ }
            Keys.onReturnPressed: editRoiPropertiesDialog.attemptToSave()
            Keys.onEnterPressed: editRoiPropertiesDialog.attemptToSave()
        }
    }

    footer: DialogFooterRectangle {
        RowLayout {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                //: Button of the ROI properties dialog that saves the edits
                text: qsTr("Save")
                enabled: editRoiPropertiesDialog.isImageRoi || roiNameTextField.acceptableInput
                onClicked: editRoiPropertiesDialog.attemptToSave()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                //: Button of the ROI properties dialog that closes it without saving
                text: qsTr("Cancel")
                onClicked: editRoiPropertiesDialog.reject()
            }
        }
    }
}
