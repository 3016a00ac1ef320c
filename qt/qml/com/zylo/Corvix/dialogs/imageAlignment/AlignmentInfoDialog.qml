import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorui

// A page of fixed advice of the alignment wizard: wrapped paragraphs, list
// items indented, and Close, the only way out (neither Escape nor a press
// outside closes it). The advice pages give their title and paragraphs:
// { text, indented }.
Dialog {
    id: dialog

    property var paragraphs: []
    property color textColor: "white"
    property int marginsWidth: 16
    property int paragraphWidth: width - 2 * marginsWidth
    property int indentWidth: 30
    property int indentedParagraphWidth: paragraphWidth - indentWidth
    property int textPixelSize: 14

    x: (parent.width - width) / 2
    y: (parent.height - height) / 2
    width: 520
    closePolicy: Dialog.NoAutoClose
    modal: true
    clip: true
    leftPadding: marginsWidth
    rightPadding: marginsWidth

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Repeater {
            id: paragraphRepeater
            objectName: "paragraphRepeater"
            model: dialog.paragraphs
            delegate: Label {
                required property var modelData
                required property int index
                font.pixelSize: dialog.textPixelSize
                color: dialog.textColor
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: modelData.text
                Layout.preferredWidth: modelData.indented ? dialog.indentedParagraphWidth : dialog.paragraphWidth
                Layout.leftMargin: modelData.indented ? dialog.indentWidth : 0
                Layout.topMargin: index === 0 ? 10 : 0
                Layout.bottomMargin: index === paragraphRepeater.count - 1 ? 10 : 0
            }
        }
    }

    footer: DialogFooterRectangle {
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"
                text: qsTr("Close")
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                Layout.rightMargin: 8
                onClicked: dialog.accept()
            }
        }
    }
}
