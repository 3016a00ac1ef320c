import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The editor of one hotkey, prepared by the settings model
// (prepHotkeyEditor) before it opens: the key field captures every key
// pressed in it, the model tells whether the combination is acceptable and
// which other action already uses it, and Save gives the edited row the
// new combination. The key field takes every key, Tab and Return
// included, and the shortcuts of the dialog below do not fire while the
// editor is open. A bare Escape is not captured: it closes the editor as
// Cancel does, through the window's one Escape (the default close policy),
// since Escape is the fixed key of cancelling a module's placement and so
// could never be saved; a press outside closes it too.
Dialog {
    id: dialog

    required property Backend backend
    readonly property AppSettingsModel model: backend ? backend.appSettingsModel : null
    property alias keycodeTextField: keycodeTextField

    title: qsTr("Hotkey Editor")
    modal: true
    width: 500
    height: 230
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAboutToShow: {
        keycodeTextField.text = model ? model.hotkeyEditorKeycodeHumanReadable : ""
        keycodeTextField.forceActiveFocus()
    }
    onAccepted: if (model) model.setHotkeyAndMarkAsModified()

    ColumnLayout {
        id: columnLayout
        anchors.fill: parent
        spacing: 10

        Label {
            objectName: "hotkeyEditorActionName"
            Layout.alignment: Qt.AlignHCenter
            font.bold: true
            font.pixelSize: 16
            textFormat: Text.PlainText
            text: dialog.model ? dialog.model.hotkeyEditorActionName : ""
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            //: The action's name stands by itself above the instruction.
            text: qsTr("Select the key or combination to represent this action")
        }
        TextField {
            id: keycodeTextField
            objectName: "hotkeyEditorKeyField"
            Layout.fillWidth: true
            horizontalAlignment: TextField.AlignHCenter
            focus: true
            // Typed text and input methods never edit it: it shows the
            // captured combination only.
            readOnly: true
            text: dialog.model ? dialog.model.hotkeyEditorKeycodeHumanReadable : ""
            Keys.onShortcutOverride: event => event.accepted = true
            // Modifiers first: the model merges the key with the stored
            // modifiers.
            Keys.onPressed: event => {
                const model = dialog.model
                if (model) {
                    model.hotkeyEditorModifiers = event.modifiers
                    model.hotkeyEditorKeycode = event.key
                    text = model.hotkeyEditorKeycodeHumanReadable
                    model.checkIfPotentialKeycodeIsAlreadyInUse()
                }
                event.accepted = true
            }
        }
        Label {
            id: warningText
            objectName: "hotkeyEditorConflict"
            visible: dialog.model !== null && dialog.model.keyAndModifiersAlreadyInUse
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 30
            verticalAlignment: Text.AlignVCenter
            font.bold: true
            color: ZyloColors.zyloAccentOrange
            textFormat: Text.PlainText
            //: %1 is the name of the other action that already uses the keys.
            text: qsTr("Used by \"%1\"").arg(dialog.model ? dialog.model.actionNameOfKeycodeAlreadyInUse : "")
        }
        Label {
            objectName: "hotkeyEditorNoConflict"
            visible: !warningText.visible
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: warningText.Layout.preferredHeight
            verticalAlignment: Text.AlignVCenter
            font.italic: true
            color: ZyloColors.zyloSecondaryCoolGray
            text: qsTr("No hotkey conflicts")
        }
        Rectangle {
            visible: !warningText.visible
            Layout.preferredHeight: warningText.Layout.preferredHeight
            color: "transparent"
            border.width: 0
        }
    }

    footer: DialogFooterRectangle {
        id: footerRectangle
        implicitWidth: dialog.width
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: okButton
                objectName: "hotkeyEditorSaveButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                //: Saves and closes the dialog.
                text: qsTr("Save")
                enabled: dialog.model !== null && dialog.model.keyAndModifiersAreAcceptable
                         && !dialog.model.keyAndModifiersAlreadyInUse
                onClicked: if (dialog.model.hotkeyEditorKeycode > 0) dialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "hotkeyEditorCancelButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                //: Rejects the changes and closes the dialog.
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
}
