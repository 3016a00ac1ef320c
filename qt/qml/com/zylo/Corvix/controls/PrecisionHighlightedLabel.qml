import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The name of a highlighted row of the decimal-places grid, on the row's
// grey; a long name wraps and shrinks, never elides.
Label {
    Layout.preferredHeight: 38
    leftPadding: 20
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: Label.Fit
    elide: Label.ElideNone
    wrapMode: Label.WordWrap
    background: Rectangle {
        anchors.fill: parent
        border.width: 0
        color: "#333333"
    }
}
