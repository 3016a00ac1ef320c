import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The playback bar below an image view: the current frame of the file and a
// slider that moves to another. Least form until the bar with its bounds,
// time and frame entries exists: no entry is ever in progress here.
Rectangle {
    id: scrubBar

    required property var filePlayer
    required property var imageryViewModuleModel
    required property Backend backend

    property int sliderDisplayUnit: 0
    property int frameNumber: 0
    property int numFrames: 0
    property int boundStart: 0
    property int boundEnd: 0
    property int playSpeed: 1
    property bool isSuperframing: false
    property bool isSequencing: false
    property int availablePresets: 0

    readonly property int totalHeight: 72
    readonly property bool editInProgress: false
    property alias frameNumberEditor: frameLabel

    signal combinedEditCancelled()

    implicitHeight: totalHeight

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        Slider {
            id: slider
            objectName: "scrubSlider"
            Layout.fillWidth: true
            from: 0
            to: Math.max(0, scrubBar.numFrames - 1)
            stepSize: 1
            value: scrubBar.frameNumber
            onMoved: {
                if (scrubBar.filePlayer)
                    scrubBar.filePlayer.jumpTo(Math.round(value))
            }
        }
        Label {
            id: frameLabel
            objectName: "frameNumberLabel"
            text: (scrubBar.frameNumber + 1) + " / " + scrubBar.numFrames
            textFormat: Text.PlainText
            color: ZyloColors.cameraBarForegroundColor
            font.pixelSize: 14
        }
    }
}
