import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// Save, don't save or don't close, with a switch by which the answer is
// applied from then on without asking. The caller reads userWantsToSave and
// dontAskAgain in its handler of accepted ("Save", "Don't Save") or
// rejected (the third button). Each showing starts with the switch off and
// no wish to save. Neither Escape nor a press outside answers it. The
// promise form is this dialog with `settlesItself` false.
Dialog {
    id: confirmationThreeButtonDontAskDialog

    property alias text: messageText.text
    property alias cancelButtonText: cancelButton.text
    property alias showDontAskAgain: dontAskAgainRowLayout.visible
    property alias dontAskAgain: dontAskAgainSwitch.checked
    property bool userWantsToSave: false
    // False: the buttons set userWantsToSave and only announce the click.
    property bool settlesItself: true
    property alias saveButton: saveButton
    property alias dontSaveButton: dontSaveButton
    property alias cancelButton: cancelButton

    signal saveClicked()
    signal dontSaveClicked()
    signal cancelClicked()

    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    width: 500
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 } }

    onAboutToShow: {
        dontAskAgainSwitch.checked = false
        userWantsToSave = false
    }

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            id: messageText
            objectName: "messageText"
            Layout.fillWidth: true
            padding: 5
            color: "white"
            font.pixelSize: 13
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        RowLayout {
            id: dontAskAgainRowLayout
            objectName: "dontAskAgainRowLayout"
            Layout.fillWidth: true

            Switch {
                id: dontAskAgainSwitch
                objectName: "dontAskAgainSwitch"
                Layout.preferredWidth: 50
                checked: false
            }
            Label {
                Layout.fillWidth: true
                bottomPadding: 2
                color: "white"
                font.pixelSize: 12
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                text: qsTr("Don't ask this again. (This can be changed in Application Settings)")
            }
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: confirmationThreeButtonDontAskDialog.width
        implicitHeight: 44

        RowLayout {
            id: buttonBarRowLayout
            objectName: "buttonBarRowLayout"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: saveButton
                objectName: "saveButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Save")
                onClicked: {
                    confirmationThreeButtonDontAskDialog.userWantsToSave = true
                    confirmationThreeButtonDontAskDialog.saveClicked()
                    if (confirmationThreeButtonDontAskDialog.settlesItself)
                        confirmationThreeButtonDontAskDialog.accept()
                }
            }
            Button {
                id: dontSaveButton
                objectName: "dontSaveButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Don't Save")
                onClicked: {
                    confirmationThreeButtonDontAskDialog.userWantsToSave = false
                    confirmationThreeButtonDontAskDialog.dontSaveClicked()
                    if (confirmationThreeButtonDontAskDialog.settlesItself)
                        confirmationThreeButtonDontAskDialog.accept()
                }
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Don't Close")
                onClicked: {
                    confirmationThreeButtonDontAskDialog.userWantsToSave = false
                    confirmationThreeButtonDontAskDialog.cancelClicked()
                    if (confirmationThreeButtonDontAskDialog.settlesItself)
                        confirmationThreeButtonDontAskDialog.reject()
                }
            }
        }
    }
}
