import QtQuick
import QtQuick.Controls

// The tutorial of the non-uniformity corrections tab.
Item {
    id: tutorial

    property int designedWidth: 240
    property int designedHeight: 400

    width: designedWidth
    height: designedHeight

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            width: tutorial.width - 10
            spacing: 12
            Text {
                width: parent.width
                text: qsTr("A calibration pack or correction (NUC) pack can contain a Non-Uniformity Correction for each preset. A regular calibration (not a pack file) will have this tab disabled.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("Each preset will either have a correction loaded or not. Once loaded, the filename of the original correction will not be retained.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
        }
    }
}
