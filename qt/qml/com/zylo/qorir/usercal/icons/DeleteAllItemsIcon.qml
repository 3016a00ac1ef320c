import QtQuick
import com.zylo.qorui

// A list of four bars with a cross beside it: remove every entry.
Rectangle {
    id: deleteAllItemsIcon

    property color backgroundColor: "black"
    property color foregroundColor: "white"
    property int pixelSize: 26

    width: 38
    height: 32
    color: backgroundColor

    Column {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Repeater {
            model: 4
            Rectangle {
                width: 7
                height: 3
                color: deleteAllItemsIcon.foregroundColor
            }
        }
    }
    Text {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: "\uf00d"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: deleteAllItemsIcon.pixelSize
        color: deleteAllItemsIcon.foregroundColor
    }
}
