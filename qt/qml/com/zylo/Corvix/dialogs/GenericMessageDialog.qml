import QtQuick
import QtQuick.Controls

// The message every view shares: a modal dialog 400 pixels wide with one
// text and OK. show(params): a string is the text under the default title;
// an object gives `text` and, optionally, `title`. Texts are plain.
Dialog {
    id: genericMessageDialog

    readonly property string defaultTitle: "Zylo Orbanel"
    property string text: ""

    function show(params) {
        if (typeof params === "string") {
            title = defaultTitle
            text = params
        } else {
            title = params && params.title !== undefined ? params.title : defaultTitle
            text = params && params.text !== undefined ? params.text : ""
        }
        open()
    }

    title: defaultTitle
    modal: true
    width: 400
    standardButtons: Dialog.Ok
    onAccepted: title = defaultTitle

    Label {
        width: genericMessageDialog.availableWidth
        text: genericMessageDialog.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 14
    }
}
