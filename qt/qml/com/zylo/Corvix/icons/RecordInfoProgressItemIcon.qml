import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.qorui

// The marker of a recording stage: the running dots, a check when good, an
// exclamation mark on error; each follows its own flag, the exclamation
// mark uppermost.
Item {
    id: recordInfoProgressItemIcon

    property bool inProgress: false
    property bool good: false
    property bool error: false

    width: 28
    height: 28

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 0

        ProgressDots {
            objectName: "progressDots"
            anchors.centerIn: parent
            visible: recordInfoProgressItemIcon.inProgress
            running: visible
        }
        Text {
            objectName: "doneGlyph"
            anchors.centerIn: parent
            visible: recordInfoProgressItemIcon.good
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 24
            color: "#00cc00"
            text: "\uf058"
        }
        Text {
            objectName: "failedGlyph"
            anchors.centerIn: parent
            visible: recordInfoProgressItemIcon.error
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 24
            color: Qt.lighter("red", 1.3)
            text: "\uf06a"
        }
    }
}
