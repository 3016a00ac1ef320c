import QtQuick
import com.zylo.qorui

// The gap between an upper and a lower frame: the left-right handle turned by
// a quarter, for a split view of vertical orientation, which stretches it to
// its width. Its drag mark sits 3 pixels right of the middle.
Rectangle {
    objectName: "splitViewUpDownHandle"
    implicitHeight: 5
    color: ZyloColors.cameraBarBackgroundColor

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: ZyloColors.tabAndFrameHeaderBorderColor
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenterOffset: 3
        width: 20
        height: 1
        color: ZyloColors.tabAndFrameHeaderForegroundColor
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: ZyloColors.tabAndFrameHeaderBorderColor
    }
}
