import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Which camera preset, or which multi-preset mode, an image view shows. Its
// buttons set the document's active preset; the superframe discard settings
// of a file come with the full popup.
Popup {
    id: presetPopup

    required property DocumentModel documentModel

    readonly property int buttonHeight: 36
    readonly property int buttonWidth: 90
    readonly property int labelWidth: 160
    readonly property int fullWidth: 510

    function activePreset() {
        return documentModel ? documentModel.activePreset : DocumentModel.PRESET_ALL
    }
    function presetAvailable(n) {
        return !!(documentModel && documentModel.isSequencing && (documentModel.availablePresets & (1 << n)) !== 0)
    }
    function choose(preset) {
        if (documentModel)
            documentModel.activePreset = preset
    }

    topPadding: 2
    bottomPadding: 6
    leftPadding: 8
    rightPadding: 8
    width: fullWidth + leftPadding + rightPadding
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    ColumnLayout {
        spacing: 6
        width: presetPopup.fullWidth

        Label {
            text: qsTr("Preset Modes")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: ZyloColors.cameraBarBackgroundColor }

        GridLayout {
            id: modesGrid
            columns: 3
            columnSpacing: 4
            Label {
                text: qsTr("Show Multiple Presets")
                textFormat: Text.PlainText
                color: "white"
                Layout.preferredWidth: presetPopup.labelWidth
            }
            PresetToolButton {
                objectName: "allInSeriesPresetButton"
                text: qsTr("All in Series")
                Layout.preferredWidth: 2 * presetPopup.buttonWidth + modesGrid.columnSpacing
                Layout.preferredHeight: presetPopup.buttonHeight
                enabled: !!(presetPopup.documentModel && presetPopup.documentModel.isSequencing)
                highlighted: presetPopup.activePreset() === DocumentModel.PRESET_ALL
                onClicked: presetPopup.choose(DocumentModel.PRESET_ALL)
            }
            PresetToolButton {
                objectName: "superframingPresetButton"
                text: qsTr("Superframing")
                Layout.preferredWidth: 2 * presetPopup.buttonWidth + modesGrid.columnSpacing
                Layout.preferredHeight: presetPopup.buttonHeight
                enabled: !!(presetPopup.documentModel && presetPopup.documentModel.isSuperframing)
                highlighted: presetPopup.activePreset() === DocumentModel.PRESET_SUPERFRAME
                onClicked: presetPopup.choose(DocumentModel.PRESET_SUPERFRAME)
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: ZyloColors.cameraBarBackgroundColor }

        RowLayout {
            spacing: 4
            Label {
                text: qsTr("Show Single Preset")
                textFormat: Text.PlainText
                color: "white"
                Layout.preferredWidth: presetPopup.labelWidth
                Layout.alignment: Qt.AlignTop
            }
            GridLayout {
                columns: 4
                columnSpacing: 4
                rowSpacing: 4
                Repeater {
                    model: 8
                    PresetToolButton {
                        required property int index
                        objectName: "presetButton" + index
                        text: String(index)
                        Layout.preferredWidth: presetPopup.buttonWidth
                        Layout.preferredHeight: presetPopup.buttonHeight
                        // 0 to 3 fade while unavailable, 4 to 7 go.
                        enabled: index > 3 || presetPopup.presetAvailable(index)
                        visible: index <= 3 || presetPopup.presetAvailable(index)
                        highlighted: presetPopup.activePreset() === index
                        onClicked: presetPopup.choose(index)
                    }
                }
            }
        }
    }
}
