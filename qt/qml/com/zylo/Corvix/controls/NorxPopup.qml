import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The recorder controller over the footer: this build drives no recorder,
// so it only says whether one is connected.
Popup {
    id: norxPopup

    property var popupModel: null

    width: 260
    height: 60
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: Label {
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        text: norxPopup.popupModel && norxPopup.popupModel.hasConnectedDevices ? qsTr("A NORX is connected")
                                                                                : qsTr("No NORX is connected")
    }
}
