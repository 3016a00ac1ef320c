import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The two ways of exporting the shown graph: its measurements as CSV or
// its picture as PNG.
Popup {
    id: exportGraphPopup

    signal exportCsvButtonPressed()
    signal exportPngButtonPressed()

    padding: 5
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    contentItem: Column {
        spacing: 4
        Repeater {
            model: [
                {text: qsTr("Export measurements to CSV"), glyph: "\uf0f6", csv: true},
                {text: qsTr("Export image to PNG"), glyph: "\uf1c5", csv: false},
            ]
            FaIconWithTextButton {
                required property var modelData
                objectName: modelData.csv ? "exportCsvButton" : "exportPngButton"
                width: 280
                faIconText: modelData.glyph
                translatableText: modelData.text
                onClicked: {
                    if (modelData.csv)
                        exportGraphPopup.exportCsvButtonPressed()
                    else
                        exportGraphPopup.exportPngButtonPressed()
                    exportGraphPopup.close()
                }
            }
        }
    }
}
