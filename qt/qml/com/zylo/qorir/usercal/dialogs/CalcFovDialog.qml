import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The field-of-view calculator as a dialog: Save takes the calculator's
// result (and keeps its inputs for next time), Cancel puts the inputs back.
Dialog {
    id: calcFovDialog

    required property FovCalculatorModel fovCalculatorModel
    property string saveButtonText: qsTr("Save")
    property string cancelButtonText: qsTr("Cancel")

    title: qsTr("Calculate IFOV")
    width: 480
    height: 500
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 16

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    onAccepted: fovCalculatorModel.saveInputs()
    onRejected: fovCalculatorModel.cancel()

    contentItem: FovCalculatorItem {
        id: calculator
        objectName: "fovCalculator"
        calcModel: calcFovDialog.fovCalculatorModel
    }

    footer: Rectangle {
        implicitHeight: 40
        color: "#22222b"
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Button {
                objectName: "saveButton"
                text: calcFovDialog.saveButtonText
                enabled: calculator.choicesValidToSave()
                onClicked: calcFovDialog.accept()
            }
            Button {
                objectName: "cancelButton"
                text: calcFovDialog.cancelButtonText
                onClicked: calcFovDialog.reject()
            }
        }
    }
}
