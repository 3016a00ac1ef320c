import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The help card of bad-pixel picking: how a pixel is toggled, and the
// legend of the two mark colours for a single shown preset and for several
// (superframing or preset sequencing). The column that applies is white
// and has the arrow under it; the other is dimmed.
Popup {
    id: bpInfoPopup

    required property ImageryViewModuleModel imageryViewModuleModel
    required property DocumentModel documentModel

    // A missing model or an unknown preset counts as preset 0.
    readonly property bool onlyOnePreset: {
        const n = imageryViewModuleModel ? imageryViewModuleModel.effectivePresetNumber : 0
        return (typeof n === "number" ? n : 0) >= 0
    }
    readonly property int swatchColWidth: 40
    readonly property int swatchSideLength: 30
    readonly property int swatchSideMargin: (swatchColWidth - swatchSideLength) / 2
    readonly property int explanationColsWidth: Math.trunc((width - swatchColWidth) / 2 - legendGridLayout.columnSpacing
                                                           - 2 * legendColumnLayout.anchors.leftMargin)
    readonly property string singlePresetColTextColor: onlyOnePreset ? "white" : "dimgray"
    readonly property string multiPresetColTextColor: onlyOnePreset ? "dimgray" : "white"
    readonly property int textPixelSize: 15

    width: 600
    height: legendColumnLayout.implicitHeight + legendColumnLayout.anchors.topMargin + topPadding + bottomPadding
    clip: true
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component Instruction: Label {
        Layout.preferredWidth: legendColumnLayout.width
        font.pixelSize: bpInfoPopup.textPixelSize
        textFormat: Text.PlainText
        elide: Text.ElideNone
        wrapMode: Text.WordWrap
    }

    component LegendText: Label {
        property bool heading: false
        Layout.preferredWidth: bpInfoPopup.explanationColsWidth
        Layout.minimumHeight: heading ? -1 : bpInfoPopup.swatchSideLength
        font.pixelSize: bpInfoPopup.textPixelSize
        font.bold: heading
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
        wrapMode: Text.WordWrap
        background: Rectangle {
            visible: !parent.heading
            color: ZyloColors.cameraBarBackgroundColor
        }
    }

    component Swatch: Rectangle {
        Layout.column: 1
        Layout.preferredWidth: bpInfoPopup.swatchSideLength - 2
        Layout.preferredHeight: bpInfoPopup.swatchSideLength - 2
        Layout.leftMargin: bpInfoPopup.swatchSideMargin
        Layout.rightMargin: bpInfoPopup.swatchSideMargin
        border.width: 1
        border.color: Qt.darker(ZyloColors.cameraBarForegroundColor, 1.2)
    }

    ColumnLayout {
        id: legendColumnLayout
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: 5
        anchors.leftMargin: 5
        width: parent.width - 2 * anchors.topMargin - 2 * anchors.leftMargin

        Instruction {
            text: qsTr("Pixels can be in a \"good\" or \"bad\" state. Zoom in, select a pixel, and then press the spacebar to toggle the pixel's state.")
        }
        Instruction {
            text: qsTr("The grayscale palette is shown to highlight bad pixels in color.")
        }
        Rectangle {
            Layout.preferredWidth: legendColumnLayout.width
            Layout.preferredHeight: 1
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            color: ZyloColors.cameraBarForegroundColor
            border.width: 0
        }
        GridLayout {
            id: legendGridLayout
            objectName: "legendGridLayout"
            rows: 4
            columns: 3
            columnSpacing: 4
            Layout.preferredWidth: legendColumnLayout.width
            Layout.fillHeight: true
            Layout.margins: 0

            LegendText {
                id: singlePresetHeading
                objectName: "singlePresetHeading"
                Layout.row: 0
                Layout.column: 0
                heading: true
                color: bpInfoPopup.singlePresetColTextColor
                text: qsTr("Single Preset")
            }
            LegendText {
                id: multiPresetHeading
                objectName: "multiPresetHeading"
                Layout.row: 0
                Layout.column: 2
                heading: true
                color: bpInfoPopup.multiPresetColTextColor
                text: qsTr("Superframing or Preset Sequencing")
            }
            LegendText {
                Layout.row: 1
                Layout.column: 0
                color: bpInfoPopup.singlePresetColTextColor
                text: qsTr("Bad For Current Preset")
            }
            Swatch {
                objectName: "allPresetsSwatch"
                Layout.row: 1
                color: "#0000ff"
            }
            LegendText {
                Layout.row: 1
                Layout.column: 2
                color: bpInfoPopup.multiPresetColTextColor
                text: qsTr("Bad For All Presets")
            }
            LegendText {
                Layout.row: 2
                Layout.column: 0
                color: bpInfoPopup.singlePresetColTextColor
                text: qsTr("(Not Used)")
            }
            Swatch {
                objectName: "somePresetsSwatch"
                Layout.row: 2
                color: "#ff8000"
            }
            LegendText {
                Layout.row: 2
                Layout.column: 2
                color: bpInfoPopup.multiPresetColTextColor
                text: qsTr("Bad For At Least One Preset")
            }
            // The arrow under the column that applies, moved with it: the
            // grid keeps an item where it first placed it when its column
            // or visibility changes later.
            Item {
                Layout.row: 3
                Layout.column: 0
                Layout.columnSpan: 3
                Layout.fillWidth: true
                Layout.preferredHeight: legendArrow.height
                Label {
                    id: legendArrow
                    objectName: "legendArrow"
                    x: bpInfoPopup.onlyOnePreset ? singlePresetHeading.x : multiPresetHeading.x
                    width: bpInfoPopup.explanationColsWidth
                    height: Math.max(bpInfoPopup.swatchSideLength, implicitHeight)
                    text: "\uf062"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: bpInfoPopup.textPixelSize + 6
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    background: Rectangle {
                        color: "transparent"
                        border.width: 2
                        border.color: ZyloColors.cameraBarBackgroundColor
                    }
                }
            }
        }
        Item {
            Layout.preferredHeight: 1
        }
    }
}
