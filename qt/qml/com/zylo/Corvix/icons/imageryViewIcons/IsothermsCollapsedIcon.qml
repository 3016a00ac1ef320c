import QtQuick
import com.zylo.ZyloStyle

// One bar made of five pieces: rounded end discs, square overlays over
// their inner halves and a square middle. Narrow, the pieces overlap into
// one bar; wider than 32, it breaks into three segments.
Rectangle {
    id: icon

    property color iconColor: "#ffffff"
    property double tinyIsoRadius: 3
    property int tinyIsoHeight: 6
    property int endPieceTinyIsoWidth: 6
    property int sideMargin: 4

    width: 24
    height: 26
    color: "transparent"
    border.width: 0

    Rectangle {
        objectName: "leftUnderlay"
        z: 0
        anchors.left: parent.left
        anchors.leftMargin: icon.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: icon.endPieceTinyIsoWidth
        height: icon.tinyIsoHeight
        radius: icon.tinyIsoRadius
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "leftOverlay"
        z: 2
        anchors.left: parent.left
        anchors.leftMargin: icon.sideMargin + icon.tinyIsoRadius
        anchors.verticalCenter: parent.verticalCenter
        width: icon.endPieceTinyIsoWidth
        height: icon.tinyIsoHeight
        radius: 0
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "middlePiece"
        z: 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: icon.endPieceTinyIsoWidth
        height: icon.tinyIsoHeight
        radius: 0
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "rightUnderlay"
        z: 0
        anchors.right: parent.right
        anchors.rightMargin: icon.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: icon.endPieceTinyIsoWidth
        height: icon.tinyIsoHeight
        radius: icon.tinyIsoRadius
        color: icon.iconColor
        border.width: 0
    }
    Rectangle {
        objectName: "rightOverlay"
        z: 2
        anchors.right: parent.right
        anchors.rightMargin: icon.sideMargin + icon.tinyIsoRadius
        anchors.verticalCenter: parent.verticalCenter
        width: icon.endPieceTinyIsoWidth
        height: icon.tinyIsoHeight
        radius: 0
        color: icon.iconColor
        border.width: 0
    }
}
