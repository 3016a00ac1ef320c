import QtQuick
import com.zylo.qorui

// One step of a wizard's progress row: its name, under it a circle that
// turns into a green check once the step is done, and along the bottom a
// white bar while the step is in progress. toDo shows nothing; it only
// tells the row's readers what is still ahead.
Rectangle {
    id: stateIcon

    property int designedWidth: 130
    property int designedHeight: 100
    property int textHeight: 60
    property int iconHeight: 35
    property int highlightBarHeight: 5
    property alias text: nameText.text
    property bool toDo: true
    property bool inProgress: false
    property bool done: false

    width: designedWidth
    height: designedHeight
    color: "transparent"
    border.width: 0

    Text {
        id: nameText
        objectName: "nameText"
        anchors.top: parent.top
        anchors.left: parent.left
        width: stateIcon.designedWidth
        height: stateIcon.textHeight
        font.pixelSize: 14
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        fontSizeMode: Text.Fit
        minimumPixelSize: 11
    }
    Text {
        objectName: "stateGlyph"
        anchors.top: nameText.bottom
        anchors.left: parent.left
        width: stateIcon.designedWidth
        height: stateIcon.iconHeight
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 30
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        text: stateIcon.done ? "\uf058" : "\uf1db"
        color: stateIcon.done ? "green" : "white"
    }
    Rectangle {
        objectName: "progressBar"
        anchors.bottom: parent.bottom
        x: stateIcon.designedWidth * 0.25
        width: stateIcon.designedWidth * 0.5
        height: stateIcon.highlightBarHeight
        color: stateIcon.inProgress ? "white" : "transparent"
    }
}
