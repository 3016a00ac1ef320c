import QtQuick
import com.zylo.qorui

// Placing the module in this frame, beside the modules it holds: a white
// pane with a thin frame line and the module's glyph in its middle. It
// draws into the size its user gives it.
Item {
    id: icon

    property string moduleKindIcon: ""
    property color fgColor: "white"
    property color bgColor: "black"

    Rectangle {
        id: pane
        objectName: "pane"
        anchors.fill: parent
        anchors.margins: 5
        color: icon.fgColor
        border.width: 0

        Rectangle {
            id: frameLine
            objectName: "frameLine"
            anchors.fill: parent
            anchors.margins: 1
            color: "transparent"
            border.width: 1
            border.color: icon.bgColor

            Text {
                objectName: "glyph"
                anchors.centerIn: parent
                // The glyph is chosen by the frame view, never read from a
                // file; plain text all the same.
                textFormat: Text.PlainText
                text: icon.moduleKindIcon
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 27
                color: icon.bgColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                // Sits the glyph a pixel below the centre, on the pane's
                // optical middle.
                topPadding: 2
            }
        }
    }
}
