import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A message with one "OK" button; title and text are emptied once it closes.
// The application's windows use it too, through show(params): a string is
// the text, an object gives `text` and, optionally, `title`.
Dialog {
    id: genericMessageDialog

    property string text

    function show(params) {
        if (typeof params === "string") {
            text = params
        } else {
            title = params && params.title !== undefined ? params.title : ""
            text = params && params.text !== undefined ? params.text : ""
        }
        open()
    }

    title: ""
    modal: true
    width: 400
    anchors.centerIn: parent
    padding: 16

    // The style's own dimming: the application's windows show this dialog
    // too and dim as for their other dialogs.
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    onClosed: {
        title = ""
        text = ""
    }

    contentItem: Text {
        objectName: "messageText"
        text: genericMessageDialog.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }

    footer: Rectangle {
        implicitHeight: 40
        color: "#22222b"
        Button {
            objectName: "okButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("OK")
            onClicked: genericMessageDialog.accept()
        }
    }
}
