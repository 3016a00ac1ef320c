import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The help of the histogram's configuration: five short paragraphs on what
// a histogram shows and how to set it up, and a Close button. Modal and
// centred in its parent (the window's overlay); its height follows the
// wrapped texts.
Dialog {
    id: dialog

    property int leftOrRightPadding: 18
    property int gutterizedWidth: width - 2 * leftOrRightPadding
    property int labelWidth: gutterizedWidth
    property int textPixelSize: 14
    // The style draws the title as the dialog's header, above the content:
    // the content needs no room of its own for it.
    property int contentTopMargin: 0

    width: 500
    title: qsTr("Histogram Help")
    modal: true
    clip: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 } }

    contentItem: Item {
        implicitWidth: textColumn.implicitWidth
        implicitHeight: textColumn.implicitHeight + dialog.contentTopMargin

        ColumnLayout {
            id: textColumn
            objectName: "helpTextColumn"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: dialog.contentTopMargin
            anchors.leftMargin: dialog.leftOrRightPadding - dialog.leftPadding
            width: dialog.gutterizedWidth
            spacing: 8

            Label {
                objectName: "helpParagraph0"
                Layout.topMargin: 8
                Layout.preferredWidth: dialog.labelWidth
                font.pixelSize: dialog.textPixelSize
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: qsTr("A histogram is a graph that shows the data distribution of an ROI by counting the occurances of measurements and grouping them into intervals. These intervals are called bins.")
            }
            Label {
                Layout.preferredWidth: dialog.labelWidth
                font.pixelSize: dialog.textPixelSize
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: qsTr("The number of bins can be set to a number between 2 and 8192. While the graph has limited screen space, all of the bins will be available on an export to CSV format.")
            }
            Label {
                Layout.preferredWidth: dialog.labelWidth
                font.pixelSize: dialog.textPixelSize
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: qsTr("When viewing multiple ROIs on a graph, you may need to adjust the order of layers to bring some of them in front of the others.")
            }
            Label {
                Layout.preferredWidth: dialog.labelWidth
                font.pixelSize: dialog.textPixelSize
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: qsTr("An ROI can use the secondary Y-axis if has a large difference in scale from other ROIs on the graph.")
            }
            Label {
                objectName: "helpParagraph4"
                Layout.preferredWidth: dialog.labelWidth
                font.pixelSize: dialog.textPixelSize
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: qsTr("When mixing ROIs from difference sources, be sure that the measurement units from both sources match (Celsius and Celsius, Radiance and Radiance), otherwise the graph will distort.")
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: dialog.width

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
                text: qsTr("Close")
                onClicked: dialog.reject()
            }
        }
    }
}
