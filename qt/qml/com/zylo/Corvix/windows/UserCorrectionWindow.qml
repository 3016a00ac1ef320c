import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The correction wizard of a live camera. Least form until the wizard
// exists; only a camera document loads it.
ApplicationWindow {
    id: userCorrectionWindow

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    visible: imageryViewModuleModel && imageryViewModuleModel.userCorrectionWindowModel
             ? imageryViewModuleModel.userCorrectionWindowModel.windowVisible : false

    width: 860
    height: 800
    minimumWidth: 860
    minimumHeight: 800
    maximumWidth: 860
    maximumHeight: 800
    title: qsTr("User Correction")
    color: ZyloColors.cameraBarBackgroundColor
}
