import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The Logging panel. Least form: the staged verbose switch, which the
// dialog loads and saves.
AppSettingsItemPanel {
    id: loggingSettingsScrollView
    objectName: "loggingSettingsScrollView"
    fullEditionIndex: 7
    playerEditionIndex: 6

    property alias logVerboseSwitch: logVerboseSwitch

    Switch {
        id: logVerboseSwitch
        objectName: "logVerboseSwitch"
        x: 10
        y: 15
        text: qsTr("Enable verbose logging")
    }
}
