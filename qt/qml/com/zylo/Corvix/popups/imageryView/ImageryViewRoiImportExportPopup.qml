import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// Importing and exporting the ROIs of an image view's document. Least form
// until the popup with its file choices exists.
Popup {
    id: roiImportExportPopup

    required property Backend backend
    required property var documentModel

    width: 260
    height: 90
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    Label {
        anchors.centerIn: parent
        color: ZyloColors.cameraBarForegroundColor
        text: qsTr("ROI Import and Export Actions")
    }
}
