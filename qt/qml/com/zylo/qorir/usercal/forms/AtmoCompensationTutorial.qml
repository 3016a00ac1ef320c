import QtQuick
import QtQuick.Controls

// The tutorial of the atmospheric compensation tab.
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
                text: qsTr("The atmosphere between the blackbody and the camera absorbs some of the energy on its way and adds some of its own.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("The total transmission and the path thermal radiance of a MODTRAN file account for both. They matter most when the blackbody is far from the camera.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
        }
    }
}
