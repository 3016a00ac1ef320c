import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// The notice a pre-release build puts in front of its user, once per
// version: accept, or quit. Least form. A release never shows it.
Dialog {
    id: prereleaseDialog

    required property Backend backend

    title: qsTr("Pre-Release Software")
    modal: true
    width: 480
    closePolicy: Popup.NoAutoClose
    visible: backend.showPrereleaseNotice

    Label {
        width: prereleaseDialog.availableWidth
        text: qsTr("This is a pre-release build (%1). It is not supported.").arg(prereleaseDialog.backend.prerelease)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Quit")
            onClicked: prereleaseDialog.backend.deleteAllWindows()
        }
        Button {
            text: qsTr("Accept")
            onClicked: prereleaseDialog.backend.prereleaseNoticeAccepted = true
        }
    }
}
