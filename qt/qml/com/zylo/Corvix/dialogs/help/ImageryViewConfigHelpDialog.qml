import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// What each control of the view configuration does. Least form until the
// help page exists.
Dialog {
    id: configHelpDialog


    width: 600
    height: 700
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    title: qsTr("Imagery View Configuration Help")
    standardButtons: Dialog.Close
}
