import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The error log of a workspace open in its progress dialog: a read-only
// plain-text area and Copy To Clipboard, with "Copied" shown and faded.
ColumnLayout {
    id: workspaceProgressErrorLog

    required property var progressModel
    // The part of the log shown; the model keeps the whole for Copy.
    property string shownText: ""
    // How many lines are not shown, or nothing.
    property string shownRest: ""

    spacing: 0

    ToolSeparator {
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        orientation: Qt.Horizontal
    }
    Label {
        Layout.preferredHeight: 20
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 8
        verticalAlignment: Text.AlignVCenter
        color: "white"
        text: qsTr("Error Log")
    }
    ScrollView {
        id: errorLogScrollView
        objectName: "errorLogScrollView"
        Layout.preferredHeight: 120
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.bottomMargin: 0
        bottomPadding: 0
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        TextArea {
            objectName: "errorLogText"
            text: workspaceProgressErrorLog.shownText
            textFormat: TextEdit.PlainText
            readOnly: true
            color: "white"
            topPadding: 7
            bottomPadding: 7
            leftPadding: 5
            rightPadding: 20
        }
    }
    Label {
        objectName: "errorLogRestLabel"
        Layout.fillWidth: true
        Layout.topMargin: 2
        visible: workspaceProgressErrorLog.shownRest !== ""
        color: "white"
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: workspaceProgressErrorLog.shownRest
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 1
        Layout.leftMargin: 1
        spacing: 0

        Button {
            id: copyToClipboardButton
            objectName: "copyToClipboardButton"
            Layout.alignment: Qt.AlignLeft
            Layout.topMargin: 0
            leftPadding: 10
            rightPadding: 10
            font.pixelSize: 14
            text: qsTr("Copy To Clipboard")
            onClicked: {
                workspaceProgressErrorLog.progressModel.copyErrorLogToClipboard()
                fadeCopiedVerificationtextAnimation.restart()
            }
        }
        Label {
            id: copiedVerificationText
            objectName: "copiedVerificationText"
            Layout.alignment: Qt.AlignLeft
            Layout.topMargin: 0
            Layout.leftMargin: 10
            verticalAlignment: Text.AlignVCenter
            color: "white"
            opacity: 0.0
            text: qsTr("Copied")

            SequentialAnimation {
                id: fadeCopiedVerificationtextAnimation
                loops: 1
                alwaysRunToEnd: true
                PropertyAction { target: copiedVerificationText; property: "opacity"; value: 1.0 }
                PauseAnimation { duration: 1500 }
                NumberAnimation {
                    target: copiedVerificationText; property: "opacity"; from: 1.0; to: 0.0; duration: 1000
                }
            }
        }
    }
}
