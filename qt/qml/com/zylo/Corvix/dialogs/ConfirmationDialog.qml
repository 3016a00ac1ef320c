import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// A yes-or-no question with two buttons: the caller fills in the texts,
// listens to accepted and rejected and opens it. Neither Escape nor a press
// outside answers it. The promise form (ConfirmationPromiseDialog) is this
// dialog with `settlesItself` false: its buttons then only announce the
// click, and the promise machinery answers.
Dialog {
    id: confirmationDialog

    property alias text: messageText.text
    property alias confirmButtonText: confirmButton.text
    property alias denyButtonText: denyButton.text
    // False: the buttons do not accept or reject; the clicks are only
    // announced through the two signals below.
    property bool settlesItself: true
    property alias confirmButton: confirmButton
    property alias denyButton: denyButton

    signal confirmClicked()
    signal denyClicked()

    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    width: 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 } }

    contentItem: RowLayout {
        Label {
            id: messageText
            objectName: "messageText"
            Layout.preferredWidth: parent.width
            padding: 5
            color: "white"
            font.pixelSize: 13
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: confirmationDialog.width
        implicitHeight: 44

        RowLayout {
            id: buttonBarRowLayout
            objectName: "buttonBarRowLayout"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: confirmButton
                objectName: "confirmButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                onClicked: {
                    confirmationDialog.confirmClicked()
                    if (confirmationDialog.settlesItself)
                        confirmationDialog.accept()
                }
            }
            Button {
                id: denyButton
                objectName: "denyButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                onClicked: {
                    confirmationDialog.denyClicked()
                    if (confirmationDialog.settlesItself)
                        confirmationDialog.reject()
                }
            }
        }
    }
}
