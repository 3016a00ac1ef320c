import QtQuick
import QtQuick.Controls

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
    // with its apex on the hottest, 8 pixels high and wide. The geometry
    // never changes, so one painting serves.
    Canvas {
        id: minMaxIndicatorsCanvas
        objectName: "minMaxIndicatorsCanvas"
        property int triangleHeight: 8
        property int blueTopX: Math.floor(width / 2) + 10
        property int blueTopY: 0
        property int redBottomX: 22
        property int redBottomY: Math.floor(height / 2) - 3

        anchors.centerIn: roiRectangle
        width: roiRectangle.width - 6
        height: roiRectangle.height - 6
        z: 5
        visible: preview.drawMinMaxMarkers

        onPaint: {
            const context = getContext("2d")
            context.reset()
            const half = triangleHeight / 2
            context.beginPath()
            context.moveTo(blueTopX, blueTopY)
            context.lineTo(blueTopX + half, blueTopY + triangleHeight)
            context.lineTo(blueTopX - half, blueTopY + triangleHeight)
            context.lineTo(blueTopX, blueTopY)
            context.closePath()
            context.strokeStyle = "#ffffff"
            context.fillStyle = "#220ace"
            context.fill()
            context.stroke()
            context.beginPath()
            context.moveTo(redBottomX, redBottomY)
            context.lineTo(redBottomX + half, redBottomY - triangleHeight)
            context.lineTo(redBottomX - half, redBottomY - triangleHeight)
            context.lineTo(redBottomX, redBottomY)
            context.closePath()
            context.strokeStyle = "#ffffff"
            context.fillStyle = "#e10a0f"
            context.fill()
            context.stroke()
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

    Component.onCompleted: minMaxIndicatorsCanvas.requestPaint()
}
