import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorcamui
import com.zylo.qorui

// The last step: how the process ended. For now it only says whether the
// correction is ready; the preview of the new correction comes later.
ColumnLayout {
    id: form

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    required property Qorir.DocumentModel documentModel

    readonly property UserCorrectionModel corrModel: documentModel && documentModel.realtime
                                                     && documentModel.realtime.userCorrection
                                                     ? documentModel.realtime.userCorrection : null
    readonly property bool succeeded: corrModel !== null && corrModel.nucResult === UserCorrectionModel.SUCCESS

    anchors.fill: parent

    Text {
        objectName: "outcomeText"
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
        font.pixelSize: 18
        color: form.succeeded ? "white" : ZyloColors.corvixAccentRed
        text: form.succeeded ? qsTr("The new correction is ready.") : qsTr("The correction failed.")
    }
}
