import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// A question with a confirm and a deny button, centred over its parent; it
// stays open until one is pressed (neither Escape nor a press outside
// closes it). Confirm accepts, deny rejects; `closed` follows either.
Dialog {
    id: confirmationDialog

    property string text: ""
    property string confirmButtonText: qsTr("OK")
    property string denyButtonText: qsTr("Cancel")

    modal: true
    closePolicy: Popup.NoAutoClose
    width: 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 } }

    contentItem: Label {
        objectName: "messageText"
        text: confirmationDialog.text
        padding: 5
        color: "white"
        font.pixelSize: 13
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }

    footer: DialogFooterRectangle {
        implicitWidth: confirmationDialog.width
        implicitHeight: 44

        RowLayout {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                objectName: "confirmButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: confirmationDialog.confirmButtonText
                onClicked: confirmationDialog.accept()
            }
            Button {
                objectName: "denyButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: confirmationDialog.denyButtonText
                onClicked: confirmationDialog.reject()
            }
        }
    }
}
