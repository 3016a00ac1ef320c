import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The choice of the preset of another calibration file to import into
// `destinationPreset`. The opener sets the source and the destination;
// the presets are read anew at every opening, and no choice is carried
// over from an earlier one (it could pick a preset of another file).
// `imported` reports the import's outcome.
Dialog {
    id: importDialog

    required property UserCalibrationModel ucModel
    property string importCalSourceUrl
    property int destinationPreset: 0
    readonly property string importCalFilenameOnly: PathUtil.fileNameFromFullPath(importCalSourceUrl)
    property var sourcePresetStrings: []
    property int chosenSourcePreset: -1

    signal imported(bool ok)

    title: qsTr("Choose Source Preset")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 480
    anchors.centerIn: parent
    padding: 16

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    onAboutToShow: {
        chosenSourcePreset = -1
        sourcePresetStrings = ucModel ? ucModel.readRangesFromCalFile(importCalSourceUrl) : []
    }

    contentItem: Column {
        spacing: 8

        Label {
            text: qsTr("Source:")
            font.pixelSize: 14
        }
        Rectangle {
            width: parent.width
            height: 32
            color: "transparent"
            border.color: ZyloColors.zyloSecondaryCoolGray
            Text {
                objectName: "sourceName"
                anchors.fill: parent
                anchors.margins: 4
                text: importDialog.importCalFilenameOnly
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: true
                color: "white"
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Rectangle {
            objectName: "noPresetsFrame"
            visible: importDialog.sourcePresetStrings.length === 0
            width: parent.width
            height: 120
            color: "transparent"
            border.color: ZyloColors.zyloAccentOrange
            Text {
                anchors.centerIn: parent
                text: UserCalShared.noPresetsAvailableTxText
                font.pixelSize: 14
                color: ZyloColors.zyloAccentOrange
            }
        }
        Label {
            visible: importDialog.sourcePresetStrings.length > 0
            text: qsTr("Choose a preset to import:")
            font.pixelSize: 14
        }
        Repeater {
            objectName: "sourcePresets"
            model: importDialog.sourcePresetStrings
            Button {
                required property string modelData
                required property int index
                objectName: "sourcePreset" + index
                width: parent.width
                height: 36
                text: modelData
                font.pixelSize: 14
                highlighted: importDialog.chosenSourcePreset === index
                onClicked: importDialog.chosenSourcePreset = index
                background: Rectangle {
                    color: parent.down ? "#2f2f37" : "#3b3b43"
                    radius: 4
                    border.width: parent.highlighted ? 2 : 0
                    border.color: "#5AABFF"
                }
            }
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
                objectName: "importButton"
                text: qsTr("Import")
                enabled: importDialog.chosenSourcePreset >= 0
                         && importDialog.chosenSourcePreset < importDialog.sourcePresetStrings.length
                onClicked: {
                    var ok = importDialog.ucModel.importPage(importDialog.destinationPreset,
                                                             importDialog.importCalSourceUrl,
                                                             importDialog.chosenSourcePreset)
                    importDialog.accept()
                    importDialog.imported(ok)
                }
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: importDialog.reject()
            }
        }
    }
}
