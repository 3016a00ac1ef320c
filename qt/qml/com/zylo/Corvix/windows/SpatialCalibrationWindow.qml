import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The spatial calibration of an image view's document. Least form until
// the window with its methods exists.
ApplicationWindow {
    id: spatialCalibrationWindow

    required property ImageryViewModuleModel imageryViewModuleModel
    required property var spatialCalModel

    width: 480
    height: 650
    minimumWidth: 480
    minimumHeight: 650
    maximumWidth: 480
    maximumHeight: 650
    title: qsTr("Spatial Calibration")
    color: ZyloColors.cameraBarBackgroundColor
}
