import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts

// Three buttons that each show an "A" in one of three text sizes; the chosen
// size is `pixelSize`, and every button of that size is drawn highlighted.
// A click assigns the button's size to `pixelSize` (replacing whatever the
// user of the group bound to it); a click on the chosen one changes nothing.
RowLayout {
    id: textSizeButtonGroup
    objectName: "textSizeButtonGroup"

    property int smallPixelSize: 11
    property int mediumPixelSize: 16
    property int largePixelSize: 21
    property int pixelSize: smallPixelSize
    property int designedButtonWidth: 60
    property int designedButtonHeight: 30

    function choose(size) {
        if (size !== pixelSize)
            pixelSize = size
    }

    Repeater {
        model: [
            { name: "smallTextSizeButton", size: textSizeButtonGroup.smallPixelSize },
            { name: "mediumTextSizeButton", size: textSizeButtonGroup.mediumPixelSize },
            { name: "largeTextSizeButton", size: textSizeButtonGroup.largePixelSize }
        ]
        delegate: Button {
            id: sizeButton
            required property var modelData
            objectName: modelData.name
            readonly property int size: modelData.size

            Layout.preferredWidth: textSizeButtonGroup.designedButtonWidth
            Layout.preferredHeight: textSizeButtonGroup.designedButtonHeight
            enabled: textSizeButtonGroup.enabled
            highlighted: size === textSizeButtonGroup.pixelSize
            padding: 0
            font.pixelSize: size
            //: A letter drawn in each of the offered text sizes
            text: qsTr("A")

            contentItem: Text {
                text: sizeButton.text
                font: sizeButton.font
                color: sizeButton.highlighted ? "#5AABFF" : "#FAFAFA"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideNone
            }
            background: Rectangle {
                radius: 0
                border.width: sizeButton.highlighted ? 1 : 0
                border.color: "#5AABFF"
                color: sizeButton.pressed || (sizeButton.hovered && sizeButton.highlighted) ? "#2F2F37"
                       : sizeButton.hovered ? "#48484F"
                       : sizeButton.highlighted ? "#22222B"
                       : "#3B3B43"
            }
            onClicked: textSizeButtonGroup.choose(size)
        }
    }
}
