import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorcamui

// The page shown while the camera computes the correction: one busy
// message over a running indicator. The window replaces it when the
// state moves on.
ColumnLayout {
    id: form

    required property ImageryViewModuleModel imageryViewModuleModel
    required property Qorir.DocumentModel documentModel

    readonly property UserCorrectionModel corrModel: {
        const document = imageryViewModuleModel ? imageryViewModuleModel.documentModel : null
        const realtime = document ? document.realtime : null
        return realtime && realtime.userCorrection ? realtime.userCorrection : null
    }
    readonly property int fontPixelSize: 18

    function getText() {
        if (corrModel && corrModel.nucType === UserCorrectionModel.BAD_PIXEL_DETECTION)
            //: Busy: bad pixels are being found in the collected data.
            return qsTr("Finding bad pixels")
        //: Busy: the coefficients of the correction are being calculated.
        return qsTr("Computing coefficients")
    }

    anchors.fill: parent

    Item {
        Layout.preferredWidth: 300
        Layout.preferredHeight: 120
        Layout.alignment: Qt.AlignHCenter

        Text {
            id: messageText
            objectName: "messageText"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: form.fontPixelSize
            color: "white"
            text: form.getText()
        }
        BusyIndicator {
            objectName: "busyIndicator"
            anchors.top: messageText.bottom
            anchors.topMargin: 18
            anchors.horizontalCenter: parent.horizontalCenter
            width: 3 * form.fontPixelSize
            height: 3 * form.fontPixelSize
            padding: 0
            running: true
        }
    }
}
