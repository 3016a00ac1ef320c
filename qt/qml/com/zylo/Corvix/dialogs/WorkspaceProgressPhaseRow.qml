import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// One phase of a workspace open in its progress dialog: the phase's marker
// and its text, on one line elided in the middle.
RowLayout {
    id: workspaceProgressPhaseRow
    property alias text: phaseText.text
    property alias itemWillHaveAProgression: marker.itemWillHaveAProgression
    property alias notStartedYet: marker.notStartedYet
    property alias inProgress: marker.inProgress
    property alias done: marker.done
    property alias error: marker.error
    property alias marker: marker

    Layout.fillWidth: true
    Layout.preferredHeight: 40
    spacing: 0

    Item {
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        WorkspaceProgressItemIcon {
            id: marker
            objectName: "marker"
            anchors.centerIn: parent
        }
    }
    Label {
        id: phaseText
        objectName: "phaseText"
        Layout.fillWidth: true
        Layout.preferredHeight: 40
        font.pixelSize: 13
        color: "white"
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        wrapMode: Text.NoWrap
        maximumLineCount: 1
    }
}
