import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The frame every help dialog shares: a modal, centred dialog whose content
// is a scrolling column of topics, packed at the top, and a footer with one
// button that closes it. The dialog that uses it keeps its own texts (and so
// its own translation context): it sets the title and `closeButtonText` and
// puts its paragraphs and topics (HelpParagraph, HelpTopic) into the frame,
// ending them with a filler (`Item { Layout.fillHeight: true }`).
Dialog {
    id: dialog

    // The column of topics, for the dialog's own items.
    default property alias topics: topicColumn.data
    // The text of the one footer button; the using dialog translates it.
    property string closeButtonText: ""

    property int leftOrRightPadding: 16
    // Room for the always-shown scroll bar at the right.
    property int scrollViewWidth: width - leftOrRightPadding
    property int gutterizedWidth: width - 2 * leftOrRightPadding - 50
    property int labelWidth: gutterizedWidth
    property int textPixelSize: 14
    property int paragraphIndentWidth: 20

    width: 600
    height: 700
    modal: true
    clip: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 } }

    contentItem: ScrollView {
        id: scrollView
        objectName: "helpScrollView"
        width: dialog.scrollViewWidth
        contentWidth: topicColumn.width
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            id: topicColumn
            objectName: "helpTopicColumn"
            width: dialog.gutterizedWidth
            // At least the visible height, so that the filler keeps the
            // topics at the top.
            height: Math.max(implicitHeight, scrollView.availableHeight)
            spacing: 4
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: parent ? parent.width : dialog.width

        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: cancelButton
                objectName: "helpCloseButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 14
                text: dialog.closeButtonText
                onClicked: dialog.reject()
            }
        }
    }
}
