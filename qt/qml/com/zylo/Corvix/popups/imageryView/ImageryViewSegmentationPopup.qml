import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The segmentation of an image view's document, switched on and off. Least
// form until the popup with its thresholds exists. It clears the dimming of
// the other frames as it hides.
Popup {
    id: segmentationPopup

    required property Backend backend
    required property var documentModel
    required property var imageryViewModuleModel

    function safeGetEnabled() {
        return !!(documentModel && documentModel.segmentation && documentModel.segmentation.enabled)
    }

    width: 500
    height: 100
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 125 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 125 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    onAboutToHide: {
        const frame = imageryViewModuleModel ? imageryViewModuleModel.frame : null
        if (frame && frame.tab)
            frame.tab.clearDimmingOnAllFrames()
    }

    CheckBox {
        objectName: "segmentationSwitch"
        anchors.centerIn: parent
        text: qsTr("Segmentation")
        checked: segmentationPopup.safeGetEnabled()
        onToggled: {
            if (segmentationPopup.documentModel && segmentationPopup.documentModel.segmentation)
                segmentationPopup.documentModel.segmentation.enabled = checked
        }
    }
}
