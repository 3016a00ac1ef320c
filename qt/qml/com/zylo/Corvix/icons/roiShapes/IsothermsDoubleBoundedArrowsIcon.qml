import QtQuick
import com.zylo.qorui

// An interval: a down arrow hanging from a top bar on the left and an up
// arrow standing on a bottom bar on the right. Inverted: two close thin
// lines in the middle, an up arrow above them and a down arrow below.
Rectangle {
    id: icon
    property color iconColor: "#ffffff"
    property bool inverted: false
    property int arrowSize: 17
    property int invertedArrowSize: 14
    property int containingRectWidth: 26
    width: 32
    height: 32
    color: "transparent"
    border.width: 0

    // The interval's bars, 2 high and 2 in from the top and the bottom.
    Rectangle {
        id: topBar
        objectName: "topBar"
        visible: !icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 2
        width: icon.containingRectWidth
        height: 2
        color: icon.iconColor
    }
    Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        visible: !icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        width: icon.containingRectWidth
        height: 2
        color: icon.iconColor
    }
    Text {
        objectName: "downArrow"
        visible: !icon.inverted
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.leftMargin: 1
        width: icon.arrowSize
        height: icon.arrowSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf063"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.arrowSize
        color: icon.iconColor
    }
    Text {
        objectName: "upArrow"
        visible: !icon.inverted
        anchors.bottom: bottomBar.top
        anchors.right: parent.right
        anchors.rightMargin: 1
        width: icon.arrowSize
        height: icon.arrowSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf062"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.arrowSize
        color: icon.iconColor
    }

    // The inverted interval's lines, 1 high, their middles 1 above and 2
    // below the icon's middle.
    Rectangle {
        id: upperLine
        objectName: "upperLine"
        visible: icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -1
        width: icon.containingRectWidth
        height: 1
        color: icon.iconColor
    }
    Rectangle {
        id: lowerLine
        objectName: "lowerLine"
        visible: icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 2
        width: icon.containingRectWidth
        height: 1
        color: icon.iconColor
    }
    Text {
        objectName: "invertedUpArrow"
        visible: icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: upperLine.top
        anchors.bottomMargin: -1
        width: icon.invertedArrowSize
        height: icon.invertedArrowSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf062"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.invertedArrowSize
        color: icon.iconColor
    }
    Text {
        objectName: "invertedDownArrow"
        visible: icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: lowerLine.bottom
        anchors.topMargin: -1
        width: icon.invertedArrowSize
        height: icon.invertedArrowSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf063"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.invertedArrowSize
        color: icon.iconColor
    }
}
