import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The palette chooser of an image view. Least form until the popup with its
// tiles exists.
Popup {
    id: palettePopup

    required property Backend backend
    required property ImageryViewModuleModel model

    width: 460
    height: 480
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    Label {
        objectName: "palettePopupTitle"
        text: qsTr("Palettes")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
    }
}
