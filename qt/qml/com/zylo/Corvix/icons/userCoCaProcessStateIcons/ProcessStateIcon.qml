import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// One step of a process bar: its name, under it a circle that turns into a
// green check once the step is done, and along the bottom a white bar while
// the step is the current one. `toDo` is kept for the placing views; the
// drawing does not depend on it. The name is the placing view's text and is
// shown plain, shrunk down to 11 px to fit, never elided.
Rectangle {
    id: icon

    property int designedWidth: 130
    property int designedHeight: 100
    property int textHeight: 60
    property int iconHeight: 35
    property int highlightBarHeight: 5
    property alias text: stateNameText.text
    property bool toDo: true
    property bool inProgress: false
    property bool done: false

    function getIconColor() {
        return done ? "green" : "white"
    }
    function getIconFaChar() {
        return done ? "\uf058" : "\uf1db"
    }
    function getHighlightBarColor() {
        return inProgress ? "white" : "transparent"
    }

    width: designedWidth
    height: designedHeight
    color: "transparent"
    border.width: 0

    Text {
        id: stateNameText
        objectName: "stateNameText"
        anchors.top: parent.top
        anchors.left: parent.left
        width: icon.designedWidth
        height: icon.textHeight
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
        id: iconText
        objectName: "iconText"
        anchors.top: stateNameText.bottom
        anchors.left: parent.left
        width: icon.designedWidth
        height: icon.iconHeight
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 30
        text: icon.getIconFaChar()
        color: icon.getIconColor()
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
    }
    Rectangle {
        id: highlightBarRectangle
        objectName: "highlightBarRectangle"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: icon.designedWidth * 0.25
        width: icon.designedWidth * 0.5
        height: icon.highlightBarHeight
        color: icon.getHighlightBarColor()
    }
}
