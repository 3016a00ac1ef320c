import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// An empty popup with the frame and fades of the correction popups; no
// view makes one yet.
Popup {
    id: calPopup

    topPadding: 2
    bottomPadding: 6
    leftPadding: 8
    rightPadding: 8
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
}
