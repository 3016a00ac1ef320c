import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// A player package file: a page outline with "OBX" in its lower part. The
// letters live in the page label's background, so the outline is drawn
// over them and they show through the page's empty inside.
Item {
    id: icon

    width: 46
    height: 40

    Label {
        id: topFileLabel
        objectName: "topFileLabel"
        anchors.centerIn: parent
        text: "\uf016"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 24
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter

        background: Rectangle {
            objectName: "obxLetteringBackground"
            color: "transparent"
            border.width: 0
            Text {
                objectName: "obxLettering"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 2
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.horizontalCenterOffset: -0.5
                text: "OBX"
                color: "white"
                font.pixelSize: 9
                font.bold: true
            }
        }
    }
}
