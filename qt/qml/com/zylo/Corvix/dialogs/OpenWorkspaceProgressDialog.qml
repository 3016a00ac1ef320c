import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Shown while a workspace with tabs opens. Least form: an indefinite
// progress bar that closes when the opening ends, and "Clear Workspace",
// which gives up the opening for a new untitled workspace.
Dialog {
    id: openWorkspaceProgressDialog

    required property var progressModel
    required property Backend backend

    signal untitledWorkspaceHasBeenCreated()

    title: qsTr("Workspace Progress")
    modal: true
    width: 420
    x: parent ? (parent.width - width) / 2 : 0
    closePolicy: Popup.NoAutoClose

    Connections {
        target: openWorkspaceProgressDialog.backend.workspace
        function onSwitchInProgressChanged() {
            if (!openWorkspaceProgressDialog.backend.workspace.switchInProgress)
                openWorkspaceProgressDialog.close()
        }
    }

    ProgressBar {
        width: openWorkspaceProgressDialog.availableWidth
        indeterminate: true
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Clear Workspace")
            onClicked: {
                openWorkspaceProgressDialog.backend.workspace.abortWorkspaceOpen()
                openWorkspaceProgressDialog.backend.workspace.newUntitled()
                openWorkspaceProgressDialog.close()
                openWorkspaceProgressDialog.untitledWorkspaceHasBeenCreated()
            }
        }
    }
}
