import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The isotherm ROIs of an image view's document. Least form until the popup
// with its isotherm editor exists: it lists the isotherms' names. As it
// hides it clears the dimming of the other frames and the model's request
// to show it.
Popup {
    id: isothermsPopup

    required property Backend backend
    required property var documentModel
    required property var imageryViewModuleModel

    readonly property var isothermsModel: imageryViewModuleModel ? imageryViewModuleModel.isothermsModel : null

    width: 510
    height: 110
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 125 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 125 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    onOpened: {
        if (isothermsModel) {
            isothermsModel.updateActiveRoiWithSelected()
            isothermsModel.recalcColorBarIsoButtonColumns()
        }
    }
    onAboutToHide: {
        const frame = imageryViewModuleModel ? imageryViewModuleModel.frame : null
        if (frame && frame.tab)
            frame.tab.clearDimmingOnAllFrames()
        if (isothermsModel)
            isothermsModel.popupVisible = false
    }

    Label {
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        color: ZyloColors.cameraBarForegroundColor
        text: isothermsPopup.isothermsModel && isothermsPopup.isothermsModel.isothermStringList.length > 0
              ? isothermsPopup.isothermsModel.isothermStringList.join(", ") : qsTr("No isotherms")
    }
}
