import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// An interval: a down arrow hanging from a top bar on the left and an up
// arrow standing on a bottom bar on the right. Inverted: two close thin
// lines in the middle, an up arrow covering the upper one and a down arrow
// covering the lower one.
Rectangle {
    id: icon
    property int arrowSize: 17
    property int invertedArrowSize: 14
    property int containingRectWidth: 26
    property bool inverted: false
    property color iconColor: "#ffffff"
    width: 32
    height: 32
    color: "transparent"
    border.width: 0

    Rectangle {
        id: topRectangle
        objectName: "topRectangle"
        visible: !icon.inverted
        anchors.top: parent.top
        anchors.topMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: icon.containingRectWidth
        height: 2
        color: icon.iconColor
        border.width: 0
    }
    Text {
        id: downArrowText
        objectName: "downArrowText"
        visible: !icon.inverted
        anchors.top: topRectangle.bottom
        anchors.left: parent.left
        anchors.leftMargin: 1
        width: icon.arrowSize
        height: icon.arrowSize
        font.pixelSize: icon.arrowSize
        font.family: ZyloFonts.fontAwesome.name
        color: icon.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf063"
    }
    Text {
        id: upArrowText
        objectName: "upArrowText"
        visible: !icon.inverted
        anchors.bottom: bottomRectangle.top
        anchors.right: parent.right
        anchors.rightMargin: 1
        width: icon.arrowSize
        height: icon.arrowSize
        font.pixelSize: icon.arrowSize
        font.family: ZyloFonts.fontAwesome.name
        color: icon.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf062"
    }
    Rectangle {
        id: bottomRectangle
        objectName: "bottomRectangle"
        visible: !icon.inverted
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: icon.containingRectWidth
        height: 2
        color: icon.iconColor
        border.width: 0
    }

    Text {
        id: upInvertedArrowText
        objectName: "upInvertedArrowText"
        visible: icon.inverted
        anchors.bottom: topMiddleRectangle.top
        anchors.bottomMargin: -1
        anchors.horizontalCenter: parent.horizontalCenter
        width: icon.invertedArrowSize
        height: icon.invertedArrowSize
        font.pixelSize: icon.invertedArrowSize
        font.family: ZyloFonts.fontAwesome.name
        color: icon.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf062"
    }
    Rectangle {
        id: topMiddleRectangle
        objectName: "topMiddleRectangle"
        visible: icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -1
        width: icon.containingRectWidth
        height: 1
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        id: bottomMiddleRectangle
        objectName: "bottomMiddleRectangle"
        visible: icon.inverted
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 2
        width: icon.containingRectWidth
        height: 1
        color: icon.iconColor
        border.width: 0
    }
    Text {
        id: downInvertedArrowText
        objectName: "downInvertedArrowText"
        visible: icon.inverted
        anchors.top: bottomMiddleRectangle.bottom
        anchors.topMargin: -1
        anchors.horizontalCenter: parent.horizontalCenter
        width: icon.invertedArrowSize
        height: icon.invertedArrowSize
        font.pixelSize: icon.invertedArrowSize
        font.family: ZyloFonts.fontAwesome.name
        color: icon.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf063"
    }
}
