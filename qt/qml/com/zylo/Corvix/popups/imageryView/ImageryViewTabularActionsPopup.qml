import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The table-based analysis modules an image view starts. Least form until
// the popup with its buttons exists.
Popup {
    id: tabularActionsPopup

    required property Backend backend
    required property DocumentModel documentModel
    required property var genericPlotRoisPopup

    function clearHighlighting() {}

    width: 300
    height: 220
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    Label {
        objectName: "tabularActionsPopupTitle"
        text: qsTr("Add Table-Based Analysis")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
    }
}
