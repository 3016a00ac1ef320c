import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// Save, don't save or stay: the question asked before unsaved changes would
// be lost. `userWantsToSave` tells the first two apart after acceptance;
// the third rejects. Title, text and button texts return to their defaults
// once it closes.
Dialog {
    id: threeButtonDialog

    readonly property string defaultTitle: qsTr("Confirm")
    readonly property string defaultText: qsTr("This calibration has unsaved changes.")
    readonly property string defaultSaveButtonText: qsTr("Save")
    readonly property string defaultDontSaveButtonText: qsTr("Don't Save")
    readonly property string defaultCancelButtonText: qsTr("Don't Close")

    property string text: defaultText
    property string saveButtonText: defaultSaveButtonText
    property string dontSaveButtonText: defaultDontSaveButtonText
    property string cancelButtonText: defaultCancelButtonText
    property bool userWantsToSave: false

    title: defaultTitle
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 500
    anchors.centerIn: parent
    padding: 16

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    onAboutToShow: userWantsToSave = false
    onClosed: {
        title = defaultTitle
        text = defaultText
        saveButtonText = defaultSaveButtonText
        dontSaveButtonText = defaultDontSaveButtonText
        cancelButtonText = defaultCancelButtonText
    }

    contentItem: Text {
        objectName: "messageText"
        text: threeButtonDialog.text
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
                objectName: "saveButton"
                text: threeButtonDialog.saveButtonText
                onClicked: {
                    threeButtonDialog.userWantsToSave = true
                    threeButtonDialog.accept()
                }
            }
            Button {
                objectName: "dontSaveButton"
                text: threeButtonDialog.dontSaveButtonText
                onClicked: {
                    threeButtonDialog.userWantsToSave = false
                    threeButtonDialog.accept()
                }
            }
            Button {
                objectName: "cancelButton"
                text: threeButtonDialog.cancelButtonText
                onClicked: {
                    threeButtonDialog.userWantsToSave = false
                    threeButtonDialog.reject()
                }
            }
        }
    }
}
