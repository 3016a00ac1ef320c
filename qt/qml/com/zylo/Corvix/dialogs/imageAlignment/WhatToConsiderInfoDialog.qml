import QtQuick
import QtQuick.Controls

// An information page of the alignment wizard; its text comes later. It
// closes only through Close.
Dialog {
    modal: true
    closePolicy: Popup.NoAutoClose
    footer: DialogButtonBox {
        Button {
            text: qsTr("Close")
            onClicked: close()
        }
    }
}
