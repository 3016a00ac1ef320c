import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorui

// How to present the reference source: fill the camera's view with it. A
// picture of the right framing with a check mark beside one taken from too
// far away with a cross. Fixed layout; it reads no model.
ColumnLayout {
    id: form

    readonly property int fontPixelSize: 15
    readonly property int columnWidth: 280
    readonly property int imageColumnHeight: 300
    readonly property int indicatorColumnHeight: 50
    readonly property int indicatorPixelSize: 32
    readonly property color notSoBackgroundColor: Qt.darker(ZyloColors.cameraBarBackgroundColor, 2)

    Item {
        Layout.fillHeight: true
    }
    Text {
        objectName: "instructionText"
        Layout.preferredWidth: 2 * form.columnWidth + 2 * howToGridLayout.columnSpacing
        Layout.preferredHeight: 90
        Layout.alignment: Qt.AlignHCenter
        font.pixelSize: form.fontPixelSize
        color: "white"
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        //: How to position the camera in front of a target whose surface is
        //: all at one temperature.
        text: qsTr("Fill the field of view of your camera with the uniform temperature source (i.e. blackbody, calibration plate, etc) before proceeding.")
    }
    GridLayout {
        id: howToGridLayout
        objectName: "howToGridLayout"
        Layout.alignment: Qt.AlignHCenter
        rows: 2
        columns: 2

        Rectangle {
            Layout.preferredWidth: form.columnWidth
            Layout.preferredHeight: form.imageColumnHeight
            color: form.notSoBackgroundColor
            border.width: 0
            Image {
                objectName: "justRightImage"
                anchors.centerIn: parent
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
                source: "qrc:/images/BlackbodyJustRight.png"
            }
        }
        Rectangle {
            Layout.preferredWidth: form.columnWidth
            Layout.preferredHeight: form.imageColumnHeight
            color: form.notSoBackgroundColor
            border.width: 0
            Image {
                objectName: "tooFarImage"
                anchors.centerIn: parent
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
                source: "qrc:/images/BlackbodyTooFar.png"
            }
        }
        Label {
            objectName: "checkMarkLabel"
            Layout.preferredWidth: form.columnWidth
            Layout.preferredHeight: form.indicatorColumnHeight
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: form.indicatorPixelSize
            color: ZyloColors.corvixAccentGreen
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "\uf00c"
            background: Rectangle {
                color: form.notSoBackgroundColor
                border.width: 0
            }
        }
        Label {
            objectName: "crossLabel"
            Layout.preferredWidth: form.columnWidth
            Layout.preferredHeight: form.indicatorColumnHeight
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: form.indicatorPixelSize
            color: ZyloColors.corvixAccentRed
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "\uf00d"
            background: Rectangle {
                color: form.notSoBackgroundColor
                border.width: 0
            }
        }
    }
    Item {
        Layout.preferredHeight: 100
    }
    Item {
        Layout.fillHeight: true
    }
}
