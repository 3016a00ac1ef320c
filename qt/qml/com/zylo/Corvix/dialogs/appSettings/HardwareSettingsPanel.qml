import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// The Hardware panel of the full edition: the serial remote trigger, staged
// in its two controls, which the dialog loads and saves. Least form: the
// switch and the port choice.
AppSettingsPanel {
    id: hardwareSettingsScrollView
    objectName: "hardwareSettingsScrollView"
    fullEditionIndex: 4
    clipRows: true

    property alias useSerialTriggerSwitch: useSerialTriggerSwitch
    property alias serialPortComboBox: serialPortComboBox

    Switch {
        id: useSerialTriggerSwitch
        objectName: "useSerialTriggerSwitch"
        Layout.preferredWidth: hardwareSettingsScrollView.secondColumnWidth - 80
        text: qsTr("Enable Remote Trigger")
    }
    RowLayout {
        Layout.preferredWidth: hardwareSettingsScrollView.secondColumnWidth - 80
        Layout.leftMargin: 60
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
}
