import QtQuick
import com.zylo.qorui

// Arrows into a band between two bars (an interval) or, inverted, out of a
// narrow band.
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
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: icon.inverted ? icon.height / 2 - 2 : 2
        width: icon.containingRectWidth
        height: icon.inverted ? 1 : 2
        color: icon.iconColor
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: icon.inverted ? icon.height / 2 + 1 : icon.height - 4
        width: icon.containingRectWidth
        height: icon.inverted ? 1 : 2
        color: icon.iconColor
    }
    Text {
        x: icon.inverted ? (icon.width - width) / 2 : (icon.width - icon.containingRectWidth) / 2
        y: icon.inverted ? icon.height / 2 - 2 - height + 3 : 2
        text: icon.inverted ? "\uf062" : "\uf063"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.inverted ? icon.invertedArrowSize : icon.arrowSize
        color: icon.iconColor
    }
    Text {
        x: icon.inverted ? (icon.width - width) / 2 : (icon.width + icon.containingRectWidth) / 2 - width
        y: icon.inverted ? icon.height / 2 + 2 - 3 : icon.height - 2 - height
        text: icon.inverted ? "\uf063" : "\uf062"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.inverted ? icon.invertedArrowSize : icon.arrowSize
        color: icon.iconColor
    }
}
