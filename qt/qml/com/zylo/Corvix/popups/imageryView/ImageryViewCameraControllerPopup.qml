import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The popup that shows one stream's camera controller view under a title
// with two buttons: place in a layout frame, and pop out to the
// controller's own window. It stays open while a connected camera forbids
// closing its controller; keys typed into it go to the hotkey mediator.
Popup {
    id: controllerPopup

    required property Item ivModule
    required property string title
    // 0 for the infrared camera, 1 for the visible one.
    required property int stream
    readonly property alias container: popupContainer
    readonly property alias titleLabel: popupTitleLabel

    signal popOutRequested()

    function cameraModel() {
        const model = ivModule ? ivModule.model : null
        const doc = model ? model.documentModel : null
        const realtime = doc ? doc["realtime"] : null
        if (!realtime)
            return null
        return (stream === 0 ? realtime.cameraModel : realtime.visibleCameraModel) || null
    }
    function policy() {
        const camera = cameraModel()
        // A camera without the flag allows closing.
        if (camera && ivModule.model.documentModel["realtime"].connected && camera.allowedToCloseController === false)
            return Popup.NoAutoClose
        return Popup.CloseOnEscape | Popup.CloseOnPressOutside
    }

    padding: 0
    modal: false
    parent: ivModule && ivModule.app ? ivModule.app.Overlay.overlay : ivModule
    closePolicy: policy()
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    contentItem: Item {
        objectName: "controllerPopupContent"
        Keys.onPressed: event => {
            const mediator = controllerPopup.ivModule.backend.hotkeyMediatorModel
            event.accepted = mediator.handleHotkey(event.modifiers, event.key, event.isAutoRepeat)
        }
        Keys.onReleased: event => {
            if (event.isAutoRepeat)
                return
            const mediator = controllerPopup.ivModule.backend.hotkeyMediatorModel
            event.accepted = mediator.handleHotkeyReleased(event.modifiers, event.key)
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
            border.width: 1
            border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
        }
        Label {
            id: popupTitleLabel
            objectName: "controllerPopupTitle"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            height: 38
            text: controllerPopup.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            background: Item {
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 4
                    height: 1
                    border.width: 0
                    color: ZyloColors.cameraBarBackgroundColor
                }
            }

            ControllerTitleButton {
                id: modularizeButton
                objectName: "modularizeControllerButton"
                anchors.right: popOutButton.left
                glyph: "\uf14c"
                tip: qsTr("Place in a layout frame")
                onClicked: {
                    controllerPopup.close()
                    const model = controllerPopup.ivModule.model
                    controllerPopup.ivModule.backend.beginNewCameraControllerModuleInsertOnAllTabs(
                                model ? model.documentModel : null, controllerPopup.stream)
                }
            }
            ControllerTitleButton {
                id: popOutButton
                objectName: "popOutControllerButton"
                anchors.right: parent.right
                glyph: "\uf2d2"
                tip: qsTr("Pop out to a window")
                onClicked: {
                    controllerPopup.close()
                    controllerPopup.popOutRequested()
                }
            }
        }
        Item {
            id: popupContainer
            objectName: "controllerPopupContainer"
            anchors.top: popupTitleLabel.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.leftMargin: 1
            anchors.right: parent.right
        }
    }

    component ControllerTitleButton: Button {
        id: titleButton
        property string glyph: ""
        property string tip: ""
        y: 5
        width: 28
        height: 28
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
        background: Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 3
            color: titleButton.hovered ? "#48484F" : "transparent"
        }
        contentItem: Text {
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: titleButton.glyph
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 20
            color: !titleButton.enabled ? "#888888" : titleButton.hovered ? ZyloColors.zyloAccentBlue : "#FAFAFA"
        }
    }
}
