import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The system information a user sends along with a report. Least form: the
// gathered rows (asked for when the dialog opens, dropped when it closes),
// a copy of their text to the clipboard, and "Close".
Dialog {
    id: gatherInformationDialog

    required property Backend backend

    parent: Overlay.overlay
    title: qsTr("Gather Information")
    modal: true
    width: 1050
    height: 700
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.CloseOnEscape

    onOpened: backend.gatherInformation()
    onClosed: backend.clearGatheredInformation()

    ListView {
        id: gatheredList
        objectName: "gatheredList"
        anchors.fill: parent
        clip: true
        model: gatherInformationDialog.backend.gatherInfoListModel
        delegate: RowLayout {
            required property var item
            width: gatheredList.width
            Label {
                Layout.preferredWidth: 300
                text: item ? item.translatedName : ""
                textFormat: Text.PlainText
                color: item && item.isWarning ? ZyloColors.zyloAccentOrange : "#FAFAFA"
            }
            Label {
                Layout.fillWidth: true
                text: item ? item.translatedValue : ""
                textFormat: Text.PlainText
                color: item && item.isWarning ? ZyloColors.zyloAccentOrange : "#FAFAFA"
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "copyGatheredInformationButton"
            text: qsTr("Copy To Clipboard")
            onClicked: gatherInformationDialog.backend.copyGatheredInformationToClipboard()
        }
        Button {
            objectName: "closeGatherInformationButton"
            text: qsTr("Close")
            onClicked: gatherInformationDialog.close()
        }
    }
}
