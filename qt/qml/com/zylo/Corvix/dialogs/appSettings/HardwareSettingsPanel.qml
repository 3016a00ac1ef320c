import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The Hardware panel of the full edition: the serial remote trigger, staged
// in its two controls, which the dialog loads and saves, and a warning while
// the computer offers no serial port.
AppSettingsPanel {
    id: hardwareSettingsScrollView
    objectName: "hardwareSettingsScrollView"
    fullEditionIndex: 4
    clipRows: true

    property alias useSerialTriggerSwitch: useSerialTriggerSwitch
    property alias serialPortComboBox: serialPortComboBox
    property alias noSerialPortsWarning: noSerialPortsWarning

    Switch {
        id: useSerialTriggerSwitch
        objectName: "useSerialTriggerSwitch"
        Layout.preferredWidth: hardwareSettingsScrollView.secondColumnWidth - 80
        text: qsTr("Enable Remote Trigger")
    }
    RowLayout {
        objectName: "serialPortRow"
        Layout.preferredWidth: hardwareSettingsScrollView.secondColumnWidth - 80
        Layout.leftMargin: 60
        enabled: useSerialTriggerSwitch.checked && serialPortComboBox.count > 0
        Label {
            Layout.alignment: Qt.AlignVCenter
            font.pixelSize: 13
            color: "white"
            text: qsTr("Serial port:")
        }
        ComboBox {
            id: serialPortComboBox
            objectName: "serialPortComboBox"
            Layout.fillWidth: true
            Layout.rightMargin: 40
            model: dialog.availableSerialPorts()
            enabled: useSerialTriggerSwitch.checked && count > 0
        }
    }
    RowLayout {
        id: noSerialPortsWarning
        objectName: "noSerialPortsWarning"
        Layout.topMargin: 8
        Layout.leftMargin: 60
        Layout.preferredWidth: 500
        visible: !hardwareSettingsScrollView.dialog.isPlayer && serialPortComboBox.count === 0
        Label {
            objectName: "noSerialPortsIcon"
            Layout.preferredWidth: 40
            Layout.alignment: Qt.AlignVCenter
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 26
            color: ZyloColors.zyloAccentOrange
            text: "\uf071"
        }
        Label {
            Layout.preferredWidth: 460
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: qsTr("There are no serial ports available for triggering. Please check the drivers on your operating system.")
        }
    }
}
