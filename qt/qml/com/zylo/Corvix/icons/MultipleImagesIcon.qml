import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// Several images: a page with a picture in front of a solid page that
// carries an ellipsis. The backing and the dots take the holding button's
// face colour, so the gap round the front page and the dots read as cut out.
Item {
    id: icon

    property bool hovered: false

    width: 46
    height: 40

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
        font.pixelSize: 22
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Rectangle {
        id: inbetweenIconsBackgroundRectangle
        objectName: "inbetweenIconsBackgroundRectangle"
        z: 2
        anchors.top: topFileLabel.top
        anchors.bottom: topFileLabel.bottom
        anchors.bottomMargin: -2
        anchors.left: topFileLabel.left
        anchors.right: topFileLabel.right
        anchors.rightMargin: -2
        radius: 3
        border.width: 0
        color: icon.hovered ? "#48484F" : "#3B3B43"
    }
    Label {
        id: ellipsisLabel
        objectName: "ellipsisLabel"
        z: 2
        anchors.horizontalCenter: bottomFileLabel.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -2
        height: 19
        padding: 0
        text: "\uf141"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 19
        color: inbetweenIconsBackgroundRectangle.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
    }
    Label {
        id: topFileLabel
        objectName: "topFileLabel"
        z: 3
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.leftMargin: 6
        text: "\uf1c5"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
