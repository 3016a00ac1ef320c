import QtQuick
import QtQuick.Controls
import QtQuick.Shapes

// How an ROI's label looks with the label settings being edited: a sample
// rectangle ROI on a sample thermal picture, its label (name and on-image
// statistic, above the ROI) and its minimum and maximum markers, drawn from
// the five inputs alone, as the image view draws them. The host gives it
// its size (designedWidth x designedHeight, the picture's own).
Item {
    id: preview
    objectName: "roiLabelSettingsPreview"

    property int designedWidth: 272
    property int designedHeight: 194
    property int roiLabelPixelSize: 11
    property double roiLabelOpacity: 0.7
    property bool drawRoiName: true
    property bool drawOnImageStat: true
    property bool drawMinMaxMarkers: true

    Image {
        objectName: "roiLabelExampleBackground"
        anchors.fill: parent
        source: "qrc:/images/RoiLabelExampleBackground.png"
        fillMode: Image.Stretch
    }

    Rectangle {
        id: roiRectangle
        objectName: "roiRectangle"
        width: 95
        height: 42
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -4
        anchors.verticalCenterOffset: 20
        color: "transparent"
        border.width: 2
        border.color: "blue"
    }

    // Blue pointing up with its apex on the coldest pixel, red pointing down
    // with its apex on the hottest, 8 pixels high and wide, white-edged.
    Shape {
        id: minMaxIndicators
        objectName: "minMaxIndicators"
        property int triangleHeight: 8
        property int blueTopX: Math.floor(width / 2) + 10
        property int blueTopY: 0
        property int redBottomX: 22
        property int redBottomY: Math.floor(height / 2) - 3
        readonly property real half: triangleHeight / 2

        anchors.centerIn: roiRectangle
        width: roiRectangle.width - 6
        height: roiRectangle.height - 6
        z: 5
        visible: preview.drawMinMaxMarkers

        ShapePath {
            strokeColor: "#ffffff"
            strokeWidth: 1
            fillColor: "#220ace"
            startX: minMaxIndicators.blueTopX
            startY: minMaxIndicators.blueTopY
            PathLine { x: minMaxIndicators.blueTopX + minMaxIndicators.half; y: minMaxIndicators.blueTopY + minMaxIndicators.triangleHeight }
            PathLine { x: minMaxIndicators.blueTopX - minMaxIndicators.half; y: minMaxIndicators.blueTopY + minMaxIndicators.triangleHeight }
            PathLine { x: minMaxIndicators.blueTopX; y: minMaxIndicators.blueTopY }
        }
        ShapePath {
            strokeColor: "#ffffff"
            strokeWidth: 1
            fillColor: "#e10a0f"
            startX: minMaxIndicators.redBottomX
            startY: minMaxIndicators.redBottomY
            PathLine { x: minMaxIndicators.redBottomX + minMaxIndicators.half; y: minMaxIndicators.redBottomY - minMaxIndicators.triangleHeight }
            PathLine { x: minMaxIndicators.redBottomX - minMaxIndicators.half; y: minMaxIndicators.redBottomY - minMaxIndicators.triangleHeight }
            PathLine { x: minMaxIndicators.redBottomX; y: minMaxIndicators.redBottomY }
        }
    }

    Label {
        id: roiLabel
        objectName: "roiLabel"

        function getText() {
            let text = ""
            if (preview.drawRoiName)
                //: The name of a sample ROI in the label preview.
                text += qsTr("Rectangle 1")
            if (preview.drawOnImageStat) {
                if (preview.drawRoiName)
                    text += "\n"
                //: The on-image statistic of a sample ROI in the label preview; the mean is the average.
                text += qsTr("Mean: 45.42")
            }
            return text
        }

        anchors.bottom: roiRectangle.top
        anchors.bottomMargin: 6
        anchors.horizontalCenter: roiRectangle.horizontalCenter
        visible: preview.drawRoiName || preview.drawOnImageStat
        text: getText()
        textFormat: Text.PlainText
        elide: Text.ElideNone
        font.pixelSize: preview.roiLabelPixelSize
        // The image view's rule for the label's text.
        color: Qt.rgba(1, 1, 1, (155 * preview.roiLabelOpacity + 100) / 255)
        topPadding: 4
        bottomPadding: 4
        leftPadding: 6
        rightPadding: 6
        // The box is faded as a whole; the text keeps its own alpha.
        background: Rectangle {
            id: backgroundRectangle
            objectName: "backgroundRectangle"
            radius: 4
            color: "black"
            border.width: 1
            border.color: "#cccccc"
            opacity: preview.roiLabelOpacity
        }
    }

}
