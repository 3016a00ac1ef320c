import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The plot-based analysis modules an image view starts. Least form until
// the popup with its buttons exists.
Popup {
    id: plotActionsPopup

    required property var genericPlotRoisPopup
    property bool plotRoisStatPopupVisible: true
    property bool temporalPlotEnabled: false

    width: 300
    height: 180
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    Label {
        objectName: "plotActionsPopupTitle"
        text: qsTr("Add Plot-Based Analysis")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
    }
}
