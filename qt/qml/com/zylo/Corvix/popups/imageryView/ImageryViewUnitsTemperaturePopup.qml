import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The unit and temperature scale of an image view's document. Least form
// until the popup with its choices exists.
Popup {
    id: unitsPopup

    required property DocumentModel documentModel

    width: 260
    height: 300
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    Label {
        objectName: "unitsPopupTitle"
        text: qsTr("Units")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
    }
}
