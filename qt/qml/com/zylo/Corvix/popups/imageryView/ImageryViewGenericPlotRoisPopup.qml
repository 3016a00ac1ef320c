import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The ROI choice of a new analysis module. Least form until the popup with
// its list exists.
Popup {
    id: genericPlotRoisPopup

    required property Backend backend
    required property ImageryViewModuleModel ivmModel
    required property var ivmGenPlotRoisStatPopup
    property int destinationModuleKind: ModuleKind.TEMPORAL_PLOT
    property bool showAllRoisOption: false
    property var parentPopup: null

    signal closeActionsPlotRoisPopups()

    width: 320
    height: 200
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
}
