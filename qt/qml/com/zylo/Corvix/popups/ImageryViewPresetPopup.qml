import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Which presets of a multi-preset recording or camera the image view shows:
// all frames with the presets in series, superframes, or the frames of one
// preset. For a file it also switches the discarding of incomplete
// superframes and shows whether any were discarded, with a reset of that
// status. Every control is bound to the document and writes back to it; the
// highlight follows the document's active preset, so a preset outside what
// the popup offers (a restored value) highlights nothing.
Popup {
    id: presetPopup

    required property DocumentModel documentModel

    property int buttonHeight: 36
    property int buttonWidth: 90
    property int labelWidth: 160
    property int fullWidth: 510

    function activePreset() {
        return documentModel ? documentModel.activePreset : DocumentModel.PRESET_ALL
    }
    function isSequencing() {
        return documentModel ? documentModel.isSequencing === true : false
    }
    function isSuperframing() {
        return documentModel ? documentModel.isSuperframing === true : false
    }
    function isFile() {
        return documentModel ? documentModel.isFile === true : false
    }
    // Whether the recording offers preset n; the mask is one byte.
    function presetInMask(n) {
        const mask = documentModel ? documentModel.availablePresets : 0
        return n >= 0 && n < 8 && (mask & (1 << n)) !== 0
    }
    function choose(preset) {
        if (documentModel)
            documentModel.activePreset = preset
    }
    // The one condition of the discard status: superframes shown and
    // incomplete ones discarded.
    function discarding() {
        return activePreset() === DocumentModel.PRESET_SUPERFRAME
               && !!documentModel && documentModel.discardIncompleteSuperframes === true
    }
    function discarded() {
        return !!documentModel && documentModel.didDiscardIncompleteSuperframes === true
    }

    topPadding: 2
    bottomPadding: 6
    leftPadding: 8
    rightPadding: 8

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        objectName: "presetPopupBackground"
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component SinglePresetButton: PresetToolButton {
        required property int preset
        objectName: "presetButton" + preset
        text: String(preset)
        Layout.preferredWidth: presetPopup.buttonWidth
        Layout.preferredHeight: presetPopup.buttonHeight
        // 0 to 3 keep their place and fade while unavailable; 4 to 7 go.
        enabled: preset > 3 || (presetPopup.isSequencing() && presetPopup.presetInMask(preset))
        visible: preset <= 3 || (presetPopup.isSequencing() && presetPopup.presetInMask(preset))
        highlighted: presetPopup.activePreset() === preset
        onClicked: presetPopup.choose(preset)
    }

    contentItem: GridLayout {
        id: presetGridLayout
        objectName: "presetGridLayout"
        rows: 9
        columns: 5

        Label {
            objectName: "presetPopupTitle"
            Layout.row: 0
            Layout.column: 0
            Layout.columnSpan: 5
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            text: qsTr("Preset Modes")
            color: "white"
            font.pixelSize: 16
            fontSizeMode: Text.Fit
            verticalAlignment: Text.AlignVCenter
            background: Item {
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    border.width: 0
                    color: ZyloColors.cameraBarBackgroundColor
                }
            }
        }

        Label {
            Layout.row: 1
            Layout.column: 0
            Layout.preferredWidth: presetPopup.labelWidth
            text: qsTr("Show Multiple Presets")
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        PresetToolButton {
            objectName: "allInSeriesPresetButton"
            Layout.row: 1
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.preferredWidth: 2 * presetPopup.buttonWidth + presetGridLayout.columnSpacing
            Layout.preferredHeight: presetPopup.buttonHeight
            //: Shows each of the presets in series
            text: qsTr("All in Series")
            enabled: presetPopup.isSequencing()
            highlighted: presetPopup.activePreset() === DocumentModel.PRESET_ALL
            onClicked: presetPopup.choose(DocumentModel.PRESET_ALL)
        }
        PresetToolButton {
            objectName: "superframingPresetButton"
            Layout.row: 1
            Layout.column: 3
            Layout.columnSpan: 2
            Layout.preferredWidth: 2 * presetPopup.buttonWidth + presetGridLayout.columnSpacing
            Layout.preferredHeight: presetPopup.buttonHeight
            //: Collapses the presets of each cycle into one frame
            text: qsTr("Superframing")
            enabled: presetPopup.isSuperframing()
            highlighted: presetPopup.activePreset() === DocumentModel.PRESET_SUPERFRAME
            onClicked: presetPopup.choose(DocumentModel.PRESET_SUPERFRAME)
        }

        Rectangle {
            Layout.row: 2
            Layout.column: 0
            Layout.columnSpan: 5
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            border.width: 0
            color: "#444444"
        }

        Label {
            Layout.row: 3
            Layout.column: 0
            Layout.preferredWidth: presetPopup.labelWidth
            text: qsTr("Show Single Preset")
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        SinglePresetButton { preset: 0; Layout.row: 3; Layout.column: 1 }
        SinglePresetButton { preset: 1; Layout.row: 3; Layout.column: 2 }
        SinglePresetButton { preset: 2; Layout.row: 3; Layout.column: 3 }
        SinglePresetButton { preset: 3; Layout.row: 3; Layout.column: 4 }
        SinglePresetButton { preset: 4; Layout.row: 4; Layout.column: 1 }
        SinglePresetButton { preset: 5; Layout.row: 4; Layout.column: 2 }
        SinglePresetButton { preset: 6; Layout.row: 4; Layout.column: 3 }
        SinglePresetButton { preset: 7; Layout.row: 4; Layout.column: 4 }

        Rectangle {
            objectName: "discardSeparator"
            Layout.row: 5
            Layout.column: 0
            Layout.columnSpan: 5
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: presetPopup.isFile()
            border.width: 0
            color: "#444444"
        }

        Switch {
            objectName: "discardIncompleteSuperframesSwitch"
            Layout.row: 6
            Layout.column: 0
            Layout.columnSpan: 5
            Layout.preferredHeight: presetPopup.buttonHeight
            Layout.preferredWidth: presetPopup.fullWidth
            visible: presetPopup.isFile()
            enabled: presetPopup.activePreset() === DocumentModel.PRESET_SUPERFRAME
            //: File playback skips the sets of frames that miss one of their frames
            text: qsTr("Discard Incomplete Superframes")
            checked: presetPopup.documentModel ? presetPopup.documentModel.discardIncompleteSuperframes : false
            onToggled: {
                if (presetPopup.documentModel)
                    presetPopup.documentModel.discardIncompleteSuperframes = checked
            }
        }

        Switch {
            objectName: "ignoreFirstAndLastSuperframesSwitch"
            Layout.row: 7
            Layout.column: 0
            Layout.columnSpan: 5
            Layout.preferredHeight: presetPopup.buttonHeight
            Layout.preferredWidth: presetPopup.fullWidth
            Layout.leftMargin: 30
            visible: presetPopup.isFile()
            enabled: presetPopup.discarding()
            //: An incomplete first or last set of frames of the file is kept out of the discard status
            text: qsTr("Ignore First and Last Superframes In Discard Status")
            checked: presetPopup.documentModel ? presetPopup.documentModel.okToDiscardFirstAndLastSuperframe : false
            onToggled: {
                if (presetPopup.documentModel)
                    presetPopup.documentModel.okToDiscardFirstAndLastSuperframe = checked
            }
        }

        RowLayout {
            objectName: "discardStatusRow"
            Layout.row: 8
            Layout.column: 0
            Layout.columnSpan: 5
            Layout.preferredHeight: presetPopup.buttonHeight
            Layout.preferredWidth: presetPopup.fullWidth
            visible: presetPopup.isFile()
            enabled: presetPopup.discarding()

            Label {
                text: qsTr("Discard Status: ")
                color: "white"
                font.pixelSize: 13
            }
            Label {
                id: statusLabel
                objectName: "discardStatusLabel"
                function getText() {
                    if (!presetPopup.discarding())
                        return qsTr("N/A")
                    //: Some superframes of the file were left out of playback
                    return presetPopup.discarded() ? qsTr("Superframes Were Discarded")
                                                   : qsTr("No Superframes Discarded")
                }
                function getColor() {
                    return presetPopup.discarding() && presetPopup.discarded() ? ZyloColors.zyloAccentOrange : "white"
                }
                font.pixelSize: 13
                text: getText()
                color: getColor()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                id: resetButton
                objectName: "resetDiscardStatusButton"
                Layout.preferredWidth: presetPopup.buttonHeight
                Layout.preferredHeight: presetPopup.buttonHeight
                padding: 0
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 22
                text: "\uf021"
                enabled: presetPopup.discarded()
                hoverEnabled: true
                ToolTip.text: qsTr("Reset Discard Status")
                ToolTip.visible: hovered
                ToolTip.delay: 400
                background: ModeButtonBackgroundRectangle {
                    selected: false
                }
                onClicked: {
                    if (presetPopup.documentModel)
                        presetPopup.documentModel.clearDidDiscardIncompleteSuperframeFlag()
                }
            }
        }
    }
}
