import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorui

// The footer of a dialog whose buttons only announce the user's answer: the
// action button and Cancel at the right of the strip. The dialog's own
// handlers act on them and close it, so that a question can keep it open.
DialogFooterRectangle {
    id: dialogActionFooter

    property alias actionText: actionButton.text
    property alias actionEnabled: actionButton.enabled
    property alias actionButton: actionButton
    property alias cancelButton: cancelButton

    signal action()
    signal cancel()

    implicitWidth: parent ? parent.width : 0

    RowLayout {
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter

        Button {
            id: actionButton
            onClicked: dialogActionFooter.action()
        }
        Button {
            id: cancelButton
            text: qsTr("Cancel")
            onClicked: dialogActionFooter.cancel()
        }
    }
}
