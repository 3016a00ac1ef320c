import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Extracting part of a recording into a file of its own. Least form until
// the dialog with its choices exists; the player never loads it.
Dialog {
    id: extractDialog

    required property DocumentModel documentModel
    required property Backend backend

    width: 600
    height: 400
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    title: qsTr("Extract File")
    standardButtons: Dialog.Close
}
