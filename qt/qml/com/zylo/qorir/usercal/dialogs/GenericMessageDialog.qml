import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The calibration editor's message with one "OK" button; title and text are
// emptied once it closes. show(params): a string is the text, an object
// gives `text` and, optionally, `title`. The application's windows have a
// message dialog of their own, under the product's name.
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

    // The style's own dimming, as for the other dialogs.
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
