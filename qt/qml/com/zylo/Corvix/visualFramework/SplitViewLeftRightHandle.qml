import QtQuick
import com.zylo.qorui

// The gap between a left and a right frame, drawn for a split view of
// horizontal orientation, which stretches it to its height and drags it. Five
// pixels across: border, fill, drag mark (the middle pixel), fill, border. The
// drag mark sits 10 pixels below the middle.
Rectangle {
    objectName: "splitViewLeftRightHandle"
    implicitWidth: 5
    color: ZyloColors.cameraBarBackgroundColor

    Rectangle {
        anchors.left: parent.left
        width: 1
        height: parent.height
        color: ZyloColors.tabAndFrameHeaderBorderColor
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 10
        width: 1
        height: 20
        color: ZyloColors.tabAndFrameHeaderForegroundColor
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: ZyloColors.tabAndFrameHeaderBorderColor
    }
}
