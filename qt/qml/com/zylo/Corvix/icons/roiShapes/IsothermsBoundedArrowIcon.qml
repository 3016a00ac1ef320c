import QtQuick
import com.zylo.qorui

// An arrow over a bar (values above a minimum) or under one (values below a
// maximum). The arrow is centred in a square box of its pixel size, 3 pixels
// off the icon's middle; the bar is 4 high and 3 pixels in from the edge.
Rectangle {
    id: icon
    property color iconColor: "#ffffff"
    property int arrowSize: 22
    property int containingRectWidth: 26
    property bool showMinimumAndUpArrow: false
    property bool showMaximumAndDownArrow: false
    // Shows nothing; kept for the callers that set it.
    property bool showRightArrow: false
    width: 32
    height: 32
    color: "transparent"
    border.width: 0
    Text {
        objectName: "upArrow"
        visible: icon.showMinimumAndUpArrow
        width: icon.arrowSize
        height: icon.arrowSize
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -3
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf062"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.arrowSize
        color: icon.iconColor
    }
    Rectangle {
        objectName: "lowerBar"
        visible: icon.showMinimumAndUpArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 3
        width: icon.containingRectWidth
        height: 4
        radius: 2
        color: icon.iconColor
    }
    Text {
        objectName: "downArrow"
        visible: icon.showMaximumAndDownArrow
        width: icon.arrowSize
        height: icon.arrowSize
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 3
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\uf063"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: icon.arrowSize
        color: icon.iconColor
    }
    Rectangle {
        objectName: "upperBar"
        visible: icon.showMaximumAndDownArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 3
        width: icon.containingRectWidth
        height: 4
        radius: 2
        color: icon.iconColor
    }
}
