import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The filter chain of an image view's document. Least form until the popup
// with its list exists; the add-filter dialog comes with it.
Popup {
    id: manageFiltersPopup

    required property Backend backend
    required property ImageryViewModuleModel ivmModel
    property var addFilterDlg: null

    width: 420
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
        objectName: "manageFiltersPopupTitle"
        text: qsTr("Manage Filters")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
    }
}
