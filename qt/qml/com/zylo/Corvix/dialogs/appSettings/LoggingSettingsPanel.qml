import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The Logging panel: where the log is written, four buttons that act on it
// at once, the staged verbose switch (loaded and saved by the dialog), and
// the crash-report kind, stored the moment it is picked.
//
// The model reports the crash-report section's platform as one that offers
// the kinds; our crash handler writes one text report whatever the kind, so
// the choice is stored for the next start and changes nothing else here.
AppSettingsItemPanel {
    id: loggingSettingsScrollView
    objectName: "loggingSettingsScrollView"
    fullEditionIndex: 7
    playerEditionIndex: 6

    readonly property var model: dialog.model
    property alias logVerboseSwitch: logVerboseSwitch
    property alias logFileLocationLabel: logFileLocationLabel
    property alias crashDumpTypeComboBox: crashDumpTypeComboBox

    // A button of the log grid, at the grid's button width.
    component LogButton: Button {
        Layout.preferredWidth: parent ? parent.buttonWidth : 250
        leftPadding: 10
        rightPadding: 10
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 15
        spacing: 5

        Label {
            font.pixelSize: 13
            text: qsTr("The log file is located at:")
        }
        Label {
            id: logFileLocationLabel
            objectName: "logFileLocationLabel"
            Layout.preferredWidth: loggingSettingsScrollView.secondColumnWidth
            Layout.maximumWidth: loggingSettingsScrollView.width - 40
            Layout.leftMargin: 20
            font.pixelSize: 13
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            elide: Text.ElideNone
            text: loggingSettingsScrollView.model ? loggingSettingsScrollView.model.logFileLocation : ""
        }
        GridLayout {
            id: loggingGridLayout
            objectName: "loggingGridLayout"
            property int buttonWidth: 250
            Layout.fillWidth: true
            Layout.topMargin: 10
            rows: 2
            columns: 2
            flow: GridLayout.LeftToRight

            LogButton {
                objectName: "viewLogButton"
                text: qsTr("View Log")
                onClicked: loggingSettingsScrollView.model.showLog()
            }
            LogButton {
                objectName: "showLogFolderButton"
                text: qsTr("Show Log Folder")
                onClicked: loggingSettingsScrollView.model.showLogFolder()
            }
            LogButton {
                objectName: "saveLogButton"
                text: qsTr("Save Log As...")
                onClicked: loggingSettingsScrollView.dialog.saveLogDialog.open()
            }
            LogButton {
                objectName: "clearLogButton"
                text: qsTr("Clear Log")
                onClicked: loggingSettingsScrollView.model.clearLog()
            }
        }
        Switch {
            id: logVerboseSwitch
            objectName: "logVerboseSwitch"
            Layout.fillWidth: true
            Layout.topMargin: 22
            text: qsTr("Enable verbose logging")
        }
        ColumnLayout {
            objectName: "crashDumpSection"
            Layout.fillWidth: true
            Layout.topMargin: 22
            spacing: 10
            visible: loggingSettingsScrollView.model ? loggingSettingsScrollView.model.isWindows : false

            Label {
                text: qsTr("Crash Dump Type:")
            }
            RowLayout {
                spacing: 16
                ComboBox {
                    id: crashDumpTypeComboBox
                    objectName: "crashDumpTypeComboBox"
                    Layout.leftMargin: 20
                    model: [qsTr("Minimal"), qsTr("Standard"), qsTr("Full")]
                    currentIndex: loggingSettingsScrollView.model ? loggingSettingsScrollView.model.crashDumpType : 1
                    // A pick by the user only; the binding follows the store.
                    onActivated: index => loggingSettingsScrollView.model.crashDumpType = index
                }
                Label {
                    text: qsTr("(Requires Restart)")
                }
            }
            Button {
                objectName: "showCrashDumpFolderButton"
                Layout.leftMargin: 20
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Show Crash Dump Folder")
                onClicked: loggingSettingsScrollView.dialog.backend.appSettingsModel.showCrashDumpFolder()
            }
        }
    }
}
