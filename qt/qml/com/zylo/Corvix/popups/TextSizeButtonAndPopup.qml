import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// A module bar's text-size control: a button with a large and a small "A"
// that opens a popup of three sizes above itself. A chosen size is written
// to the module model's `pixelSize` and marks the workspace changed; the
// current size starts as the module model's (the medium one without).
Item {
    id: textSizeButtonAndPopup
    objectName: "textSizeButtonAndPopup"

    required property Backend backend
    property var moduleModel: null

    property int buttonWidth: 34
    property int buttonHeight: 32
    property int smallPixelSize: 16
    property int mediumPixelSize: 21
    property int largePixelSize: 26
    property int pixelSize: moduleModel && moduleModel.pixelSize !== undefined ? moduleModel.pixelSize : mediumPixelSize

    readonly property color buttonColor: textSizePopup.opened ? ZyloColors.zyloAccentBlue : "white"

    implicitWidth: buttonWidth
    implicitHeight: buttonHeight

    // A size chosen in the popup: the module model and the workspace follow.
    // The current size stays bound to the module model's, so that a
    // workspace that sets it is followed without marking anything.
    function choose(size) {
        if (moduleModel)
            moduleModel.pixelSize = size
        else
            pixelSize = size
        if (backend)
            backend.workspaceDirty = true
    }

    Button {
        id: textSizeButton
        objectName: "textSizeButton"
        width: textSizeButtonAndPopup.buttonWidth
        height: textSizeButtonAndPopup.buttonHeight
        padding: 0
        //: Tooltip of the button that opens the choice of text sizes
        ToolTip.text: qsTr("Text Size")
        ToolTip.visible: hovered && !textSizePopup.opened
        ToolTip.delay: 500
        background: ModeButtonBackgroundRectangle {
            selected: textSizePopup.opened
        }

        contentItem: Item {
            anchors.fill: parent
            Text {
                anchors.right: parent.horizontalCenter
                anchors.rightMargin: -2
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 3
                font.pixelSize: 22
                text: "A"
                color: textSizeButtonAndPopup.buttonColor
            }
            Text {
                anchors.left: parent.horizontalCenter
                anchors.leftMargin: 2
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4.5
                font.pixelSize: 17
                text: "A"
                color: textSizeButtonAndPopup.buttonColor
            }
        }

        onClicked: {
            if (textSizePopup.opened)
                textSizePopup.close()
            else
                textSizePopup.open()
        }
    }

    Popup {
        id: textSizePopup
        objectName: "textSizePopup"
        padding: 3
        x: textSizeButton.width + 3 - width
        y: -height

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 }
        }

        contentItem: RowLayout {
            spacing: 0
            Repeater {
                model: [textSizeButtonAndPopup.smallPixelSize, textSizeButtonAndPopup.mediumPixelSize,
                    textSizeButtonAndPopup.largePixelSize]
                delegate: Button {
                    required property int modelData
                    required property int index
                    objectName: ["smallTextSizeButton", "mediumTextSizeButton", "largeTextSizeButton"][index]
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    enabled: textSizeButtonAndPopup.enabled
                    highlighted: modelData === textSizeButtonAndPopup.pixelSize
                    font.pixelSize: modelData
                    //: A letter that shows a text size
                    text: qsTr("A")
                    onClicked: textSizeButtonAndPopup.choose(modelData)
                }
            }
        }
    }
}
