import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// The Workspaces panel: which workspace the application starts with, what
// happens to a workspace when it closes, and a restart of the numbering of
// new modules, carried out by Save. Everything here is staged.
AppSettingsPanel {
    id: workspacesSettingsScrollView
    objectName: "workspacesSettingsScrollView"
    fullEditionIndex: 1
    playerEditionIndex: 1
    clipRows: true

    property alias previousWhenOpeningApplicationLoadWorkspaceRadioButton: previousWhenOpeningApplicationLoadWorkspaceRadioButton
    property alias defaultWhenOpeningApplicationLoadWorkspaceRadioButton: defaultWhenOpeningApplicationLoadWorkspaceRadioButton
    property alias newWhenOpeningApplicationLoadWorkspaceRadioButton: newWhenOpeningApplicationLoadWorkspaceRadioButton
    property alias askWhenWorkspaceIsClosedRadioButton: askWhenWorkspaceIsClosedRadioButton
    property alias alwaysWhenWorkspaceIsClosedRadioButton: alwaysWhenWorkspaceIsClosedRadioButton
    property alias neverWhenWorkspaceIsClosedRadioButton: neverWhenWorkspaceIsClosedRadioButton
    readonly property int radioWidth: secondColumnWidth - 20

    ButtonGroup { id: whenOpeningApplicationLoadWorkspaceButtonGroup }
    ButtonGroup { id: whenWorkspaceIsClosedButtonGroup }

    AppSettingsHeading {
        panelWidth: workspacesSettingsScrollView.secondColumnWidth
        text: qsTr("When opening the application...")
    }
    RadioButton {
        id: previousWhenOpeningApplicationLoadWorkspaceRadioButton
        objectName: "previousWhenOpeningApplicationLoadWorkspaceRadioButton"
        Layout.preferredWidth: workspacesSettingsScrollView.radioWidth
        ButtonGroup.group: whenOpeningApplicationLoadWorkspaceButtonGroup
        text: qsTr("Load the previous workspace")
        onClicked: if (checked) dialog.loadWhichWorkspaceWhenOpeningApp = AppSettingsModel.LOAD_PREVIOUS_WORKSPACE
    }
    RadioButton {
        id: defaultWhenOpeningApplicationLoadWorkspaceRadioButton
        objectName: "defaultWhenOpeningApplicationLoadWorkspaceRadioButton"
        Layout.preferredWidth: workspacesSettingsScrollView.radioWidth
        ButtonGroup.group: whenOpeningApplicationLoadWorkspaceButtonGroup
        text: qsTr("Load the default workspace")
        onClicked: if (checked) dialog.loadWhichWorkspaceWhenOpeningApp = AppSettingsModel.LOAD_DEFAULT_WORKSPACE
    }
    RadioButton {
        id: newWhenOpeningApplicationLoadWorkspaceRadioButton
        objectName: "newWhenOpeningApplicationLoadWorkspaceRadioButton"
        Layout.preferredWidth: workspacesSettingsScrollView.radioWidth
        ButtonGroup.group: whenOpeningApplicationLoadWorkspaceButtonGroup
        text: qsTr("Start with a new and untitled workspace")
        onClicked: if (checked) dialog.loadWhichWorkspaceWhenOpeningApp = AppSettingsModel.CREATE_NEW_WORKSPACE
    }

    AppSettingsHeading {
        Layout.topMargin: 14
        panelWidth: workspacesSettingsScrollView.secondColumnWidth
        text: qsTr("When a workspace is closed...")
    }
    RadioButton {
        id: askWhenWorkspaceIsClosedRadioButton
        objectName: "askWhenWorkspaceIsClosedRadioButton"
        Layout.preferredWidth: workspacesSettingsScrollView.radioWidth
        ButtonGroup.group: whenWorkspaceIsClosedButtonGroup
        text: qsTr("Ask if the workspace should be saved")
        onClicked: if (checked) dialog.saveWorkspaceWhenClosing = AppSettingsModel.ASK_TO_SAVE_WORKSPACE
    }
    RadioButton {
        id: alwaysWhenWorkspaceIsClosedRadioButton
        objectName: "alwaysWhenWorkspaceIsClosedRadioButton"
        Layout.preferredWidth: workspacesSettingsScrollView.radioWidth
        ButtonGroup.group: whenWorkspaceIsClosedButtonGroup
        text: qsTr("Always save the workspace")
        onClicked: if (checked) dialog.saveWorkspaceWhenClosing = AppSettingsModel.ALWAYS_SAVE_WORKSPACE
    }
    RadioButton {
        id: neverWhenWorkspaceIsClosedRadioButton
        objectName: "neverWhenWorkspaceIsClosedRadioButton"
        Layout.preferredWidth: workspacesSettingsScrollView.radioWidth
        ButtonGroup.group: whenWorkspaceIsClosedButtonGroup
        text: qsTr("Never save the workspace")
        onClicked: if (checked) dialog.saveWorkspaceWhenClosing = AppSettingsModel.NEVER_SAVE_WORKSPACE
    }

    RowLayout {
        Layout.topMargin: 12
        spacing: 5
        Button {
            id: resetModuleNumberingButton
            objectName: "resetModuleNumberingButton"
            leftPadding: 10
            rightPadding: 10
            text: qsTr("Reset Module Numbering")
            enabled: !dialog.resetModuleNumbering
            onClicked: dialog.resetModuleNumbering = true
        }
        Text {
            objectName: "resetModuleNumberingPendingNote"
            Layout.leftMargin: 15
            Layout.alignment: Qt.AlignVCenter
            visible: dialog.resetModuleNumbering
            font.pixelSize: 13
            color: "white"
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            text: qsTr("Pending save.")
        }
    }
    Rectangle {
        Layout.preferredWidth: workspacesSettingsScrollView.secondColumnWidth - 20
        Layout.preferredHeight: 30
        color: "transparent"
        border.width: 0
    }
}
