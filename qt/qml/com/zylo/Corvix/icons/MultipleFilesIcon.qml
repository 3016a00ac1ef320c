import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// Several files: a solid page in front of a second one that carries a black
// ellipsis, parted by a backing in the camera bar's colour (the colour of
// the panel the icon stands on).
Item {
    id: icon

    width: 50
    height: 50

    Label {
        id: bottomFileLabel
        objectName: "bottomFileLabel"
        z: 1
        anchors.top: topFileLabel.verticalCenter
        anchors.topMargin: -2
        anchors.left: topFileLabel.horizontalCenter
        anchors.leftMargin: 2
        text: "\uf15b"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 34
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Rectangle {
        objectName: "filesBackingRectangle"
        z: 2
        anchors.top: topFileLabel.top
        anchors.bottom: topFileLabel.bottom
        anchors.bottomMargin: -2
        anchors.left: topFileLabel.left
        anchors.right: topFileLabel.right
        anchors.rightMargin: -2
        radius: 3
        border.width: 0
        color: ZyloColors.cameraBarBackgroundColor
    }
    Label {
        objectName: "ellipsisLabel"
        z: 2
        anchors.horizontalCenter: bottomFileLabel.horizontalCenter
        anchors.bottom: bottomFileLabel.bottom
        anchors.bottomMargin: -5
        height: 24
        padding: 0
        text: "\uf141"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 24
        color: "black"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
    }
    Label {
        id: topFileLabel
        objectName: "topFileLabel"
        z: 3
        anchors.top: parent.top
        anchors.topMargin: 0
        anchors.left: parent.left
        anchors.leftMargin: 0
        text: "\uf15b"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 34
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
