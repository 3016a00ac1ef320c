import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// Asks before a measurement function is deleted. The functions module sets
// the function's name and its row in the function-view list, connects to
// `accepted` and `rejected`, and opens it; only its two buttons close it.
Dialog {
    id: functionDeleteWarningDialog

    required property Backend backend
    property string functionName: ""
    property int functionViewListModelIndex: -1

    width: 450
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    title: qsTr("Warning")

    contentItem: Label {
        objectName: "questionLabel"
        text: qsTr("Delete the function \"%1\"?").arg(functionDeleteWarningDialog.functionName)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: ZyloColors.cameraBarForegroundColor
    }

    footer: DialogFooterRectangle {
        RowLayout {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                objectName: "deleteButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Delete")
                onClicked: functionDeleteWarningDialog.accept()
            }
            Button {
                objectName: "dontDeleteButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Don't Delete")
                onClicked: functionDeleteWarningDialog.reject()
            }
        }
    }
}
