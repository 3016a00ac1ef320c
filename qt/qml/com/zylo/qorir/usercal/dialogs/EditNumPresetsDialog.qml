import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The number of presets of the calibration: 1, 4 or 8. Fewer than now
// drops the presets at the end, which the dialog warns about.
Dialog {
    id: numPresetsDialog

    required property UserCalibrationModel ucModel
    property int initialNumPresets: 4
    property int selectedNumPresets: 4
    property int rowHeight: 40
    property int textPixelSize: 14

    title: qsTr("Edit Number of Presets")
    modal: true
    width: 400
    height: 320
    anchors.centerIn: parent
    padding: 16

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    onAboutToShow: {
        initialNumPresets = ucModel.numPages
        selectedNumPresets = ucModel.numPages
        if (selectedNumPresets === 1)
            oneButton.checked = true
        else if (selectedNumPresets === 8)
            eightButton.checked = true
        else
            fourButton.checked = true
    }
    onAccepted: ucModel.numPages = selectedNumPresets

    contentItem: Column {
        spacing: 4

        Text {
            width: parent.width
            height: numPresetsDialog.rowHeight
            text: qsTr("Number of presets supported by this calibration:")
            font.pixelSize: numPresetsDialog.textPixelSize
            color: "white"
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
        }
        ButtonGroup { id: presetGroup }
        RadioButton {
            id: oneButton
            objectName: "presets1"
            height: numPresetsDialog.rowHeight
            text: "1"
            ButtonGroup.group: presetGroup
            onToggled: if (checked) numPresetsDialog.selectedNumPresets = 1
        }
        RadioButton {
            id: fourButton
            objectName: "presets4"
            height: numPresetsDialog.rowHeight
            text: "4"
            ButtonGroup.group: presetGroup
            onToggled: if (checked) numPresetsDialog.selectedNumPresets = 4
        }
        RadioButton {
            id: eightButton
            objectName: "presets8"
            height: numPresetsDialog.rowHeight
            text: "8"
            ButtonGroup.group: presetGroup
            onToggled: if (checked) numPresetsDialog.selectedNumPresets = 8
        }
        Text {
            objectName: "reduceWarning"
            width: parent.width
            visible: numPresetsDialog.selectedNumPresets < numPresetsDialog.initialNumPresets
            text: qsTr("Warning: Reducing the number of presets will result in those calibrations being lost.")
            font.pixelSize: numPresetsDialog.textPixelSize
            color: ZyloColors.zyloAccentOrange
            wrapMode: Text.Wrap
        }
    }

    footer: Rectangle {
        implicitHeight: 40
        color: "#22222b"
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Button {
                objectName: "okButton"
                text: qsTr("OK")
                onClicked: numPresetsDialog.accept()
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: numPresetsDialog.reject()
            }
        }
    }
}
