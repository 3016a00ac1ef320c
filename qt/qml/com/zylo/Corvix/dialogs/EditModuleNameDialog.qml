import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The dialog in which the user renames an analysis module. The frame view
// sets `moduleToEdit` and opens it; once it has faded in it shows the
// module's name and default name, OK writes the edited name into the module,
// and once it has closed it forgets the module. Only OK, Cancel or
// Return/Enter on an acceptable name close it. It centres itself on its
// parent; the tab's container sets its y.
Dialog {
    id: editModuleNameDialog

    property Module moduleToEdit: null
    property alias moduleName: moduleNameTextField.text
    property string moduleDefaultName: ""

    title: qsTr("Module Name")
    modal: true
    closePolicy: Popup.NoAutoClose
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.Linear }
    }

    onOpened: {
        moduleName = moduleToEdit ? moduleToEdit.name : ""
        moduleDefaultName = moduleToEdit ? moduleToEdit.defaultName : ""
        moduleNameTextField.forceActiveFocus()
    }
    onAccepted: {
        if (moduleToEdit)
            moduleToEdit.name = moduleName
    }
    onClosed: moduleToEdit = null

    contentItem: ColumnLayout {
        id: editModuleNameColumnLayout

        ColumnLayout {
            id: textEditBarRowLayout

            TextField {
                id: moduleNameTextField
                objectName: "moduleNameTextField"
                Layout.preferredWidth: 500
                font.pixelSize: 14
                selectByMouse: true
                // A name is 1 to 261 characters, starts with no white space
                // and holds no white space but plain spaces. White space is
                // the six ASCII characters; \x0B, since \v would stand for
                // every vertical space of Unicode here.
                validator: RegularExpressionValidator {
                    regularExpression: /^[^ \t\n\x0B\f\r][^\t\n\x0B\f\r]{0,260}$/
                }
                Keys.onReturnPressed: event => editModuleNameDialog.acceptOnKey(event)
                Keys.onEnterPressed: event => editModuleNameDialog.acceptOnKey(event)
            }

            Button {
                id: useDefaultmoduleNameButton
                objectName: "useDefaultmoduleNameButton"
                Layout.preferredWidth: 500
                font.pixelSize: 14
                text: qsTr("Reset to Default Name")
                enabled: editModuleNameDialog.moduleName !== editModuleNameDialog.moduleDefaultName
                onClicked: {
                    moduleNameTextField.text = editModuleNameDialog.moduleDefaultName
                    moduleNameTextField.forceActiveFocus()
                }
            }
        }
    }

    footer: DialogFooterRectangle {
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("OK")
                enabled: moduleNameTextField.acceptableInput
                onClicked: editModuleNameDialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Cancel")
                onClicked: editModuleNameDialog.reject()
            }
        }
    }

    // Acceptance belongs to the key press, not to the end of editing, which
    // also comes when the field merely loses the focus.
    function acceptOnKey(event) {
        if (moduleNameTextField.acceptableInput) {
            event.accepted = true
            accept()
        }
    }
}
