import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The application's one-button message: a title (the product's name unless
// one is given), a wrapped plain-text message and OK. show(params): a string
// is the message under the default title; a record gives `text` and
// `title` (the default when missing or null). OK puts the default title
// back; Escape or a press outside closes it and keeps the title. Nothing is
// reset on opening, so a view may also set title and text and call open().
Dialog {
    id: genericMessageDialog

    readonly property string defaultTitle: "Zylo Orbanel"
    property alias text: messageText.text

    function show(params) {
        if (typeof params === "string") {
            title = defaultTitle
            text = params
        } else {
            title = params && params.title !== undefined && params.title !== null ? params.title : defaultTitle
            text = params && params.text !== undefined && params.text !== null ? params.text : ""
        }
        open()
    }

    function resetTitle() {
        title = defaultTitle
    }

    title: defaultTitle
    modal: true
    width: 400
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAccepted: resetTitle()

    contentItem: RowLayout {
        Label {
            id: messageText
            objectName: "messageText"
            Layout.preferredWidth: parent.width
            padding: 5
            color: "white"
            font.pixelSize: 14
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: genericMessageDialog.width
        implicitHeight: 44

        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 14
                text: qsTr("OK")
                onClicked: genericMessageDialog.accept()
            }
        }
    }
}
