import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// The batch extract dialog for files of the high-speed data recorder. Least
// form: this edition has no recorder, which the dialog says.
Dialog {
    id: batchExtractDialog

    required property Backend backend

    title: qsTr("Batch Extract")
    modal: true
    width: 480
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    standardButtons: Dialog.Close

    Label {
        width: batchExtractDialog.availableWidth
        text: qsTr("Batch extraction reads files of the high-speed data recorder, which this edition does not include.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
}
