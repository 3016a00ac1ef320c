import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The editor of one hotkey, prepared by the settings model
// (prepHotkeyEditor) before it opens: the key field captures every key
// pressed in it, the model tells whether the combination is acceptable and
// which other action already uses it, and Save gives the edited row the
// new combination. Least form of the editor.
Dialog {
    id: hotkeyEditorDialog

    required property Backend backend
    readonly property AppSettingsModel model: backend ? backend.appSettingsModel : null

    title: qsTr("Hotkey Editor")
    modal: true
    width: 500
    height: 230
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.NoAutoClose

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAboutToShow: {
        keyField.text = model ? model.hotkeyEditorKeycodeHumanReadable : ""
        keyField.forceActiveFocus()
    }
    onAccepted: if (model) model.setHotkeyAndMarkAsModified()

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Label {
            objectName: "hotkeyEditorActionName"
            font.bold: true
            font.pixelSize: 16
            text: hotkeyEditorDialog.model ? hotkeyEditorDialog.model.hotkeyEditorActionName : ""
        }
        Label {
            text: qsTr("Select the key or combination to represent this action")
        }
        TextField {
            id: keyField
            objectName: "hotkeyEditorKeyField"
            Layout.fillWidth: true
            readOnly: true
            // Every key is the candidate, also one the window would take as
            // a shortcut.
            Keys.onShortcutOverride: event => event.accepted = true
            Keys.onPressed: event => {
                event.accepted = true
                const model = hotkeyEditorDialog.model
                if (!model)
                    return
                model.hotkeyEditorModifiers = event.modifiers
                model.hotkeyEditorKeycode = event.key
                text = model.hotkeyEditorKeycodeHumanReadable
                model.checkIfPotentialKeycodeIsAlreadyInUse()
            }
        }
        Label {
            objectName: "hotkeyEditorConflict"
            readonly property bool inUse: hotkeyEditorDialog.model ? hotkeyEditorDialog.model.keyAndModifiersAlreadyInUse
                                                                  : false
            font.bold: inUse
            font.italic: !inUse
            color: inUse ? ZyloColors.zyloAccentOrange : ZyloColors.zyloSecondaryCoolGray
            text: inUse ? qsTr("Used by \"%1\"").arg(hotkeyEditorDialog.model.actionNameOfKeycodeAlreadyInUse)
                        : qsTr("No hotkey conflicts")
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: hotkeyEditorDialog.width
        RowLayout {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                objectName: "hotkeyEditorSaveButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Save")
                enabled: hotkeyEditorDialog.model !== null && hotkeyEditorDialog.model.keyAndModifiersAreAcceptable
                         && !hotkeyEditorDialog.model.keyAndModifiersAlreadyInUse
                onClicked: if (hotkeyEditorDialog.model.hotkeyEditorKeycode > 0) hotkeyEditorDialog.accept()
            }
            Button {
                objectName: "hotkeyEditorCancelButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Cancel")
                onClicked: hotkeyEditorDialog.reject()
            }
        }
    }
}
