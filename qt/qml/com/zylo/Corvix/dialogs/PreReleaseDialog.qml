import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// The notice a pre-release build puts in front of its user, once per
// version: accept (recorded against the running version) or quit. Not
// modal: the window behind stays usable; only its two buttons close it.
// Shown while the backend asks for it, in every window at once; a reset of
// the acceptance brings it back (a close by a button leaves the binding of
// `visible` in place).
Dialog {
    id: prereleaseNoticeDlg

    required property Backend backend

    title: qsTr("Pre-release Version")
    modal: false
    width: 640
    closePolicy: Popup.NoAutoClose
    visible: backend.showPrereleaseNotice

    onAccepted: backend.prereleaseNoticeAccepted = true
    onRejected: backend.deleteAllWindows()

    Label {
        objectName: "prereleaseNoticeText"
        width: prereleaseNoticeDlg.availableWidth
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: qsTr("This is a pre-release version of Orbanel.\n\nPre-release versions are not officially supported, and the normal support channels will not be able to provide support. Feedback is appreciated; however, we may not be able to provide fixes or changes until the official release. If you have questions or want to provide feedback, please contact your sales representative.")
    }

    footer: DialogButtonBox {
        Button {
            objectName: "prereleaseQuitButton"
            text: qsTr("Quit")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "prereleaseAcceptButton"
            text: qsTr("Accept")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
