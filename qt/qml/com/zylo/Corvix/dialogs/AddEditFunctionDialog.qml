import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The dialog in which the user adds a measurement function or edits one.
// The functions module sets `editMeasFunc` (null for a new function) and
// the module model's `functionInDialogIsNew`, then opens it. This frame
// holds the dialog's members, its titles and its closing; leaving it,
// either way, forgets the function it was opened for.
Dialog {
    id: addEditFunctionDialog

    required property var functionsModuleModel
    required property Backend backend
    property var editMeasFunc: null

    width: 1080
    height: 740
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    title: (functionsModuleModel ? functionsModuleModel.functionInDialogIsNew : true) ? qsTr("Add Measurement Function") : qsTr("Edit Measurement Function")

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.Linear }
    }

    onAccepted: editMeasFunc = null
    onRejected: editMeasFunc = null

    contentItem: Item {}

    footer: DialogFooterRectangle {
        RowLayout {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: confirmButton
                objectName: "confirmButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: (addEditFunctionDialog.functionsModuleModel ? addEditFunctionDialog.functionsModuleModel.functionInDialogIsNew : true) ? qsTr("Add") : qsTr("Save")
                onClicked: addEditFunctionDialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Cancel")
                onClicked: addEditFunctionDialog.reject()
            }
        }
    }
}
