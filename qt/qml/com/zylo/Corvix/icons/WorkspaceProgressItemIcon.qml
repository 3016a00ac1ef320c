import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.qorui

// The marker of one phase of a workspace open: a grey cross for a phase
// that has nothing to do, the running dots while it waits or runs, a green
// check when done, a red exclamation mark when done with an error. A phase
// done while still flagged busy shows the dots under its end mark.
Item {
    id: workspaceProgressItemIcon

    property bool itemWillHaveAProgression: false
    property bool notStartedYet: false
    property bool inProgress: false
    property bool done: false
    property bool error: false

    width: 30
    height: 30

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 0

        Text {
            objectName: "noProgressionGlyph"
            anchors.centerIn: parent
            visible: !workspaceProgressItemIcon.itemWillHaveAProgression
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 26
            color: "gray"
            text: "\uf00d"
        }
        ProgressDots {
            objectName: "progressDots"
            anchors.centerIn: parent
            visible: workspaceProgressItemIcon.itemWillHaveAProgression
                     && (workspaceProgressItemIcon.inProgress || workspaceProgressItemIcon.notStartedYet)
        }
        Text {
            objectName: "doneGlyph"
            anchors.centerIn: parent
            visible: workspaceProgressItemIcon.itemWillHaveAProgression && workspaceProgressItemIcon.done
                     && !workspaceProgressItemIcon.error
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 26
            color: "green"
            text: "\uf058"
        }
        Text {
            objectName: "failedGlyph"
            anchors.centerIn: parent
            visible: workspaceProgressItemIcon.itemWillHaveAProgression && workspaceProgressItemIcon.done
                     && workspaceProgressItemIcon.error
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 26
            color: "red"
            text: "\uf06a"
        }
    }
}
