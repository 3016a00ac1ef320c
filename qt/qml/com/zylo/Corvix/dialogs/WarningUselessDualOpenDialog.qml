import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Warns that the visible file of an infrared and visible pair holds a
// single still frame, so the pair cannot be fused, and says how to use the
// still picture instead. While it shows, the module's buttons are off and
// playback is paused; every way it hides turns them back on and puts the
// speed back. Only its buttons close it: "Close Module" asks the module to
// close (with the module's own confirmations), "Ignore and Continue" keeps
// it. Not modal: the other modules stay usable.
Dialog {
    id: dialog

    required property Backend backend
    required property DocumentModel documentModel
    required property ImageryViewModuleModel imageryViewModuleModel
    property int oldPlaySpeed: 1

    title: qsTr("Warning")
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: 450
    closePolicy: Popup.NoAutoClose
    dim: true
    modal: false

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 } }

    onAboutToShow: {
        imageryViewModuleModel.allButtonsEnabled = false
        oldPlaySpeed = documentModel.filePlayer.playSpeed
        documentModel.filePlayer.playSpeed = 0
    }
    onAboutToHide: {
        imageryViewModuleModel.allButtonsEnabled = true
        documentModel.filePlayer.playSpeed = oldPlaySpeed
    }
    onAccepted: imageryViewModuleModel.requestClose()

    component Paragraph: Text {
        Layout.preferredWidth: parent.width
        padding: 5
        color: "white"
        font.pixelSize: 13
        textFormat: Text.PlainText
        elide: Text.ElideNone
        wrapMode: Text.Wrap
    }

    contentItem: ColumnLayout {
        Paragraph {
            objectName: "singleFrameParagraph"
            //: Ends with a blank.
            text: qsTr("Zylo BLIX must be used with two videos, not a video and a still image. The visible file chosen contains only a single frame. ")
        }
        Paragraph {
            objectName: "staticBlixParagraph"
            text: qsTr("To use these files with Static BLIX, close the module, and open the infrared video by itself. When it has loaded, open the Image Enhancement popup, and use Static BLIX to overlay the visible still image.")
        }
        Paragraph {
            objectName: "continueParagraph"
            text: qsTr("If you continue, BLIX will not function as expected.")
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: parent ? parent.width : 0
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: closeModuleButton
                objectName: "closeModuleButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Close Module")
                onClicked: dialog.accept()
            }
            Button {
                id: ignoreWarningButton
                objectName: "ignoreWarningButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Ignore and Continue")
                onClicked: dialog.reject()
            }
        }
    }
}
