import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Fusion, level and span and scaling of an image view's document. Least
// form until the popup with its controls exists.
Popup {
    id: imageEnhancementPopup

    required property Backend backend
    required property DocumentModel documentModel
    required property bool pipRoiEditorEnabled
    required property string unitName
    required property var windowModel

    width: 420
    height: 520
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    Label {
        objectName: "imageEnhancementPopupTitle"
        text: qsTr("Image Enhancement")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
    }
}
