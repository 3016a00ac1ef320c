import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle

// The question the export and extract dialogs ask before their output
// replaces files already there: Yes (accepted) or No (rejected), nothing
// else closes it. It stands centred over the content of the dialog that
// asks, which stays open beneath it.
Dialog {
    id: overwriteCheckDialog

    property alias text: questionLabel.text

    title: qsTr("Overwrite?")
    modal: true
    closePolicy: Popup.NoAutoClose
    standardButtons: Dialog.Yes | Dialog.No
    // A width of its own: the button box and the text would otherwise size
    // each other.
    width: parent ? Math.min(440, parent.width) : 440
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    Label {
        id: questionLabel
        objectName: "overwriteQuestionText"
        width: overwriteCheckDialog.availableWidth
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
}
