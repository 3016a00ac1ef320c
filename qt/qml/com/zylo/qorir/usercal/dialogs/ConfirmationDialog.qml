import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A question with a confirm and a deny button; it stays open until one is
// pressed. Confirm accepts, deny rejects.
Dialog {
    id: confirmationDialog

    property string text
    property string confirmButtonText: qsTr("OK")
    property string denyButtonText: qsTr("Cancel")

    modal: true
    closePolicy: Popup.NoAutoClose
    width: 400
    anchors.centerIn: parent
    padding: 16
    bottomPadding: 16

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    contentItem: Text {
        objectName: "messageText"
        text: confirmationDialog.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 13
        wrapMode: Text.Wrap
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
                objectName: "confirmButton"
                text: confirmationDialog.confirmButtonText
                onClicked: confirmationDialog.accept()
            }
            Button {
                objectName: "denyButton"
                text: confirmationDialog.denyButtonText
                onClicked: confirmationDialog.reject()
            }
        }
    }
}
