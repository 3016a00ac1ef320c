import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The tutorial of the additional spectral responses tab.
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
            Repeater {
                model: [
                    qsTr("Further spectral responses compensate for anything between the camera and the blackbody: a bandpass filter, a mirror, or a custom atmosphere file when no MODTRAN file is available."),
                    qsTr("Lenses matched to the camera are already part of its response and are not added here."),
                    qsTr("A lens that does not match the camera is added as a further response."),
                    qsTr("Custom files use the format described in the Camera Spectral Response tutorial."),
                ]
                Text {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    font.pixelSize: 15
                    color: "white"
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
