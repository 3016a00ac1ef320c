import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// What each fusion tool does. Least form until the help page exists.
Dialog {
    id: blixHelpDialog

    required property int blixActionsPopupButtonHeight
    required property string imageAlignmentWindowTxText
    required property string timeAlignmentWindowTxText
    required property string irMonitorModuleTxText
    required property string visibleMonitorModuleTxText
    required property string clearAlignmentsTxText

    width: 1000
    height: 770
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    title: qsTr("BLIX Help")
    standardButtons: Dialog.Close
}
