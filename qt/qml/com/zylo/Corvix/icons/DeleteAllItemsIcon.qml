import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorui

// A list of four bars with a cross beside it: remove every entry. The cross
// is the style's text and fades while disabled; the bars and the
// background keep their full colour.
Item {
    id: icon

    property color foregroundColor: "white"
    property color backgroundColor: "black"
    property int pixelSize: 26

    width: 38
    height: 32

    Rectangle {
        objectName: "deleteAllBackground"
        z: 0
        anchors.fill: parent
        border.width: 0
        color: icon.backgroundColor
    }
    ColumnLayout {
        objectName: "deleteAllBars"
        z: 1
        anchors.left: parent.left
        anchors.leftMargin: 3
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 1
        spacing: 2
        Repeater {
            model: 4
            Rectangle {
                Layout.preferredWidth: 7
                Layout.preferredHeight: 3
                color: icon.foregroundColor
            }
        }
    }
    Text {
        objectName: "deleteAllCross"
        z: 1
        anchors.right: parent.right
        anchors.rightMargin: 3
        anchors.verticalCenter: parent.verticalCenter
        text: "\uf00d"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.pixelSize
        color: icon.foregroundColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
