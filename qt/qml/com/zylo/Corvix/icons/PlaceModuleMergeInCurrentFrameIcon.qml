import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// Merging what waits into the module this frame shows: the framed pane with
// the module's glyph near each side and an arrow from the left one to the
// right one. The glyphs are the style's text, faded with a disabled frame.
Item {
    id: icon

    property string moduleKindIcon: ""
    property color fgColor: "white"
    property color bgColor: "black"

    Rectangle {
        objectName: "pane"
        anchors.fill: parent
        anchors.margins: 5
        color: icon.fgColor
        border.width: 0

        Rectangle {
            objectName: "frameLine"
            anchors.fill: parent
            anchors.margins: 1
            color: "transparent"
            border.width: 1
            border.color: icon.bgColor
        }
    }

    Text {
        objectName: "leftGlyph"
        anchors.verticalCenter: icon.verticalCenter
        anchors.left: icon.left
        anchors.leftMargin: 9
        text: icon.moduleKindIcon
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 20
        color: icon.bgColor
        topPadding: 4
    }

    Text {
        objectName: "rightGlyph"
        anchors.verticalCenter: icon.verticalCenter
        anchors.right: icon.right
        anchors.rightMargin: 9
        text: icon.moduleKindIcon
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 20
        color: icon.bgColor
        topPadding: 4
    }

    Text {
        objectName: "arrow"
        anchors.centerIn: icon
        text: "\uf061"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 15
        color: icon.bgColor
    }
}
