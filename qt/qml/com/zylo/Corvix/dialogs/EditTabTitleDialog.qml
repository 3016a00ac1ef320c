import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The dialog in which the user edits a tab's title: the field, a button
// that puts the tab's default title back, OK and Cancel. It reads and writes
// no model: the tab bar fills `tabTitle` and `tabDefaultTitle` before it
// shows, places it, and stores `tabTitle` when it is accepted. Only OK,
// Cancel or Return/Enter on an acceptable title close it.
Dialog {
    id: editTabTitleDialog

    property alias tabTitle: tabTitleTextField.text
    property string tabDefaultTitle: ""

    // Where the window is, in the screen's coordinates.
    readonly property var hostWindow: parent && parent.Window ? parent.Window.window : null

    title: qsTr("Tab Title")
    modal: true
    closePolicy: Popup.NoAutoClose

    // Centred horizontally on the window, an eighth of its free height down;
    // the opener may place it itself.
    x: {
        const window = hostWindow
        const host = parent ? parent.parent : null
        if (!window || !host)
            return 0
        return host.mapFromGlobal(window.x + (window.width - width) / 2, 0).x
    }
    y: {
        const window = hostWindow
        const host = parent ? parent.parent : null
        if (!window || !host)
            return 0
        return host.mapFromGlobal(0, window.y + (window.height - height) / 8).y
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.Linear }
    }

    onOpened: tabTitleTextField.forceActiveFocus()

    contentItem: ColumnLayout {
        id: editTabTitleColumnLayout

        RowLayout {
            id: textEditBarRowLayout

            TextField {
                id: tabTitleTextField
                objectName: "tabTitleTextField"
                Layout.preferredWidth: 280
                font.pixelSize: 14
                selectByMouse: true
                // A title is 1 to 30 characters, starts with no white space
                // and holds no white space but plain spaces. White space is
                // the six ASCII characters; \x0B, since \v would stand for
                // every vertical space of Unicode here.
                validator: RegularExpressionValidator {
                    regularExpression: /^[^ \t\n\x0B\f\r][^\t\n\x0B\f\r]{0,29}$/
                }
                Keys.onReturnPressed: event => editTabTitleDialog.acceptOnKey(event)
                Keys.onEnterPressed: event => editTabTitleDialog.acceptOnKey(event)
            }

            Button {
                id: useDefaultTabTitleButton
                objectName: "useDefaultTabTitleButton"
                Layout.preferredWidth: 100
                font.pixelSize: 14
                text: qsTr("Default", "not workspace, but the backup text for a tab")
                enabled: editTabTitleDialog.tabTitle !== editTabTitleDialog.tabDefaultTitle
                onClicked: {
                    tabTitleTextField.text = editTabTitleDialog.tabDefaultTitle
                    tabTitleTextField.forceActiveFocus()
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
                enabled: tabTitleTextField.acceptableInput
                onClicked: editTabTitleDialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Cancel")
                onClicked: editTabTitleDialog.reject()
            }
        }
    }

    // Acceptance belongs to the key press, not to the end of editing, which
    // also comes when the field merely loses the focus.
    function acceptOnKey(event) {
        if (tabTitleTextField.acceptableInput) {
            event.accepted = true
            accept()
        }
    }
}
