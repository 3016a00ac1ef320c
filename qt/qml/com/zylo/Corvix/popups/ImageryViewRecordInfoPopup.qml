import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The record information of the live source an image view shows, over its
// window, with a pop-out that hands it to a new record information module
// the user then places. The dialog is hidden between openings, so its tab
// and its width (which follows the size of the tab buttons) stay.
Dialog {
    id: recordInfoPopup

    required property ImageryViewModuleModel imageryViewModuleModel
    required property Backend backend

    readonly property var app: imageryViewModuleModel?.frame?.tab?.window?.windowView ?? null
    property int moduleWidth: 800
    property int moduleHeight: 500

    function resetIndexOnTabButtonsPassthrough() {
        recordInfoModuleItem.resetIndexOnTabButtons()
    }

    parent: app ? app.Overlay.overlay : null
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: moduleWidth
    height: moduleHeight
    topPadding: 4
    bottomPadding: 4
    rightPadding: 4
    leftPadding: 6
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    //: Recording video; %1 is the camera's unique identity, its model number and serial number
    title: qsTr("Record Info - %1").arg(String(imageryViewModuleModel?.sourceCameraIdentity ?? ""))
    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    header: Label {
        objectName: "recordInfoTitle"
        visible: recordInfoPopup.title !== ""
        padding: 8
        font.pixelSize: 16
        color: "#FAFAFA"
        text: recordInfoPopup.title
        textFormat: Text.PlainText
        background: Rectangle {
            x: 1
            y: 1
            width: parent.width - 2
            height: parent.height - 1
            color: "#22222b"
            border.width: 1
            border.color: "black"

            Button {
                id: popOutButton
                objectName: "recordInfoPopOutButton"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 3
                width: parent.height
                height: parent.height
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                text: "\uf14c"
                hoverEnabled: true
                //: Tooltip of the button that creates a new module from the record info popup
                ToolTip.text: qsTr("Popout as New Module")
                ToolTip.delay: 500
                ToolTip.visible: hovered
                background: Rectangle {
                    color: popOutButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.8) : "transparent"
                }
                // Without a module model there is nothing to pop out: no
                // call, and the dialog stays.
                onClicked: {
                    const model = recordInfoPopup.imageryViewModuleModel
                    if (!model)
                        return
                    recordInfoPopup.backend.beginNewModuleInsertOnAllTabs(ModuleKind.RECORD_INFO, model.documentModel,
                                                                          model.name, null, null, false)
                    recordInfoPopup.close()
                }
            }
        }
    }

    contentItem: Item {
        RecordInfoModuleItem {
            id: recordInfoModuleItem
            objectName: "recordInfoModuleItem"
            documentModel: recordInfoPopup.imageryViewModuleModel?.documentModel ?? null
            hasModuleModel: false
            backend: recordInfoPopup.backend
            // The dialog gives the small buttons' room back, or takes it.
            onNoModelUseSmallTabButtonsChanged: {
                const width = recordInfoPopup.width
                recordInfoPopup.width = safeGetUseSmallTabButtons() ? width - 150 : width + 150
            }
        }
    }
}
