import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The record information of a live image view. Least form until the
// record information item exists: the title names the camera as plain
// text; the header's pop-out button asks for a record information module
// and closes the popup.
Dialog {
    id: recordInfoPopup

    required property ImageryViewModuleModel imageryViewModuleModel
    required property Backend backend

    readonly property var window: imageryViewModuleModel && imageryViewModuleModel.frame
                                  && imageryViewModuleModel.frame.tab && imageryViewModuleModel.frame.tab.window
                                  ? imageryViewModuleModel.frame.tab.window.windowView : null

    // The record information item would select its first tab.
    function resetIndexOnTabButtonsPassthrough() {}

    parent: window ? window.Overlay.overlay : null
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: 800
    height: 500
    topPadding: 4
    bottomPadding: 4
    rightPadding: 4
    leftPadding: 6
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    title: qsTr("Record Info - %1").arg(imageryViewModuleModel ? imageryViewModuleModel.sourceCameraIdentity : "")
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    header: Rectangle {
        implicitHeight: 40
        color: "#22222b"
        Label {
            objectName: "recordInfoTitle"
            anchors.left: parent.left
            anchors.right: popOutButton.left
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 12
            text: recordInfoPopup.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 16
            color: "#FAFAFA"
        }
        Button {
            id: popOutButton
            objectName: "recordInfoPopOutButton"
            anchors.right: parent.right
            height: parent.height
            width: height
            hoverEnabled: true
            ToolTip.text: qsTr("Popout as New Module")
            ToolTip.delay: 500
            ToolTip.visible: hovered
            contentItem: Text {
                text: "\uf14c"
                textFormat: Text.PlainText
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                color: "#FAFAFA"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                color: popOutButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.8) : "transparent"
            }
            onClicked: {
                const model = recordInfoPopup.imageryViewModuleModel
                recordInfoPopup.backend.beginNewModuleInsertOnAllTabs(ModuleKind.RECORD_INFO, model.documentModel,
                                                                      model.name, null, null, false)
                recordInfoPopup.close()
            }
        }
    }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
}
