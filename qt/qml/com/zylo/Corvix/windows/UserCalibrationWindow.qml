import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The user calibration editor of an image view's document. Least form
// until the window with its editor exists: it keeps the three entries
// its module calls, which count here.
ApplicationWindow {
    id: userCalibrationWindow

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    property int newCalls: 0
    property int editCalls: 0
    property int clearCalls: 0
    function newCal() {
        ++newCalls
    }
    function editCal() {
        ++editCalls
    }
    function clearCal() {
        ++clearCalls
    }

    width: 1100
    height: 700
    minimumWidth: 1100
    minimumHeight: 700
    title: qsTr("User Calibration")
    color: ZyloColors.cameraBarBackgroundColor
}
