import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A message with one "OK" button; title and text are emptied once it closes.
Dialog {
    id: genericMessageDialog

    property string text

    title: ""
    modal: true
    width: 400
    anchors.centerIn: parent
    padding: 16

    Overlay.modal: Rectangle { color: "#dd111111" }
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
