import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// An arrow over a bar (values above a minimum) or under one (values below a
// maximum). The arrow is centred in a square box of its pixel size, 3 pixels
// off the icon's middle; the bar is 4 high and 3 pixels in from the edge.
Rectangle {
    id: icon
    property int arrowSize: 22
    property int containingRectWidth: 26
    property color iconColor: "#ffffff"
    property bool showMinimumAndUpArrow: false
    property bool showMaximumAndDownArrow: false
    width: 32
    height: 32
    color: "transparent"
    border.width: 0
    Text {
        id: upArrowText
        objectName: "upArrowText"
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
        objectName: "minimumBar"
        visible: icon.showMinimumAndUpArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 3
        width: icon.containingRectWidth
        height: 4
        radius: 2
        border.width: 0
        color: icon.iconColor
    }
    Text {
        objectName: "downArrowText"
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
        objectName: "maximumBar"
        visible: icon.showMaximumAndDownArrow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 3
        width: icon.containingRectWidth
        height: 4
        radius: 2
        border.width: 0
        color: icon.iconColor
    }
}
