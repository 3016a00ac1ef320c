import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// The dialog in which the user renames an analysis module. Least form: the
// name field, the default name, OK and Cancel. The frame views set
// `moduleToEdit` and open it; OK writes the edited name into the module, and
// closing forgets the module. It centres itself horizontally in its parent;
// the creator sets its y.
Dialog {
    id: editModuleNameDialog

    property Module moduleToEdit: null

    title: qsTr("Module Name")
    modal: true
    width: 400
    x: parent ? (parent.width - width) / 2 : 0
    standardButtons: Dialog.Ok | Dialog.Cancel

    onAboutToShow: nameField.text = moduleToEdit ? moduleToEdit.name : ""
    onAccepted: {
        const name = nameField.text.trim()
        if (moduleToEdit && name !== "")
            moduleToEdit.name = name
    }
    onClosed: moduleToEdit = null

    Row {
        spacing: 8
        TextField {
            id: nameField
            width: 260
            selectByMouse: true
            onAccepted: editModuleNameDialog.accept()
        }
        Button {
            text: qsTr("Default")
            enabled: editModuleNameDialog.moduleToEdit !== null
            onClicked: nameField.text = editModuleNameDialog.moduleToEdit.defaultName
        }
    }
}
