import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// A module bar's text-size control: a button with a large and a small "A"
// that opens a popup of three sizes beside itself (above and right-aligned
// unless the two flags say otherwise). A size the user picks is written to
// the module model's `pixelSize` and marks the workspace changed; the
// highlighted size follows the module model's (the medium one without).
//
// Only a pick marks the workspace: the group's first size, and a size the
// module model takes from a workspace, equal the module's and are ignored,
// so making the view (for example when a workspace opens) leaves the
// workspace clean.
Item {
    id: textSizeButtonAndPopup
    objectName: "textSizeButtonAndPopup"

    required property Backend backend
    property var moduleModel: null

    property int buttonWidth: 34
    property int buttonHeight: 32
    property alias pixelSize: textSizeButtonGroup.pixelSize
    property alias smallPixelSize: textSizeButtonGroup.smallPixelSize
    property alias mediumPixelSize: textSizeButtonGroup.mediumPixelSize
    property alias largePixelSize: textSizeButtonGroup.largePixelSize
    property bool popupAlignToLeftInstead: false
    property bool popupAboveButtonInstead: true

    readonly property color buttonColor: textSizePopupButton.textColor

    // Set once the component is complete: earlier size changes are the
    // bindings settling, not the user's.
    property bool settled: false

    implicitWidth: buttonWidth
    implicitHeight: buttonHeight

    // The module's size, or the medium one without a module model or size.
    function moduleSize() {
        const size = moduleModel ? moduleModel.pixelSize : undefined
        return size === undefined || size === null ? mediumPixelSize : size
    }

    Component.onCompleted: settled = true

    Button {
        id: textSizePopupButton
        objectName: "textSizeButton"

        property color textColor: textSizePopup.visible ? ZyloColors.zyloAccentBlue : "white"

        width: textSizeButtonAndPopup.buttonWidth
        height: textSizeButtonAndPopup.buttonHeight
        padding: 0
        //: Tooltip of the button that opens the choice of text sizes
        ToolTip.text: qsTr("Text Size")
        ToolTip.visible: hovered && !textSizePopup.visible
        ToolTip.delay: 500
        background: ModeButtonBackgroundRectangle {
            selected: textSizePopup.visible
        }

        contentItem: Item {
            implicitWidth: textSizeButtonAndPopup.buttonWidth
            implicitHeight: textSizeButtonAndPopup.buttonHeight
            Text {
                objectName: "largeGlyph"
                anchors.right: parent.horizontalCenter
                anchors.rightMargin: -2
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 3
                font.pixelSize: 22
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignBottom
                text: "A"
                color: textSizePopupButton.textColor
            }
            Text {
                objectName: "smallGlyph"
                anchors.left: parent.horizontalCenter
                anchors.leftMargin: 2
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4.5
                font.pixelSize: 17
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignBottom
                text: "A"
                color: textSizePopupButton.textColor
            }
        }

        onClicked: {
            if (textSizePopup.visible)
                textSizePopup.close()
            else
                textSizePopup.open()
        }
    }

    Popup {
        id: textSizePopup
        objectName: "textSizePopup"
        padding: 3
        // Relative to the button: right edges (or left edges) 3 pixels to the
        // right of the button's, above (or below by the popup's own height).
        x: textSizeButtonAndPopup.popupAlignToLeftInstead ? 3 : textSizePopupButton.width - width + 3
        y: textSizeButtonAndPopup.popupAboveButtonInstead ? -height : height

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 }
        }

        contentItem: Item {
            implicitWidth: textSizeButtonGroup.implicitWidth
            implicitHeight: textSizeButtonGroup.implicitHeight

            TextSizeButtonGroup {
                id: textSizeButtonGroup
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                enabled: textSizeButtonAndPopup.enabled
                pixelSize: textSizeButtonAndPopup.moduleSize()
                smallPixelSize: 16
                mediumPixelSize: 21
                largePixelSize: 26
                designedButtonWidth: 40

                onPixelSizeChanged: {
                    if (!textSizeButtonAndPopup.settled)
                        return
                    const model = textSizeButtonAndPopup.moduleModel
                    if (model && model.pixelSize === pixelSize)
                        return
                    if (model)
                        model.pixelSize = pixelSize
                    textSizeButtonAndPopup.backend.workspaceDirty = true
                    // A pick replaced the binding; the highlight follows the
                    // module's size again (now equal, so nothing changes).
                    if (model)
                        pixelSize = Qt.binding(() => textSizeButtonAndPopup.moduleSize())
                }
            }
        }
    }
}
