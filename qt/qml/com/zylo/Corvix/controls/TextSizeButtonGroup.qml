import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts

// Three buttons that each show the same letter in one of three text sizes;
// the chosen size is `pixelSize`, and every button of that size is drawn
// highlighted. Until something assigns it, `pixelSize` follows
// `smallPixelSize`; a click assigns the button's size (replacing whatever
// the user of the group bound to it). The group stores nothing: its users
// read, bind or follow `pixelSize`.
RowLayout {
    id: control
    objectName: "textSizeButtonGroup"

    property int designedButtonWidth: 60
    property int designedButtonHeight: 30
    property int smallPixelSize: 11
    property int mediumPixelSize: 16
    property int largePixelSize: 21
    property int pixelSize: smallPixelSize
    //: The letter drawn on each of the three text size buttons, at the size
    //: it stands for. Latin scripts keep "A"; other scripts use one
    //: character that suits them, the same on all three buttons.
    property string buttonTranslatableText: qsTr("A")

    component SizeButton: Button {
        id: sizeButton
        property int size
        highlighted: size === control.pixelSize

        Layout.preferredWidth: control.designedButtonWidth
        Layout.preferredHeight: control.designedButtonHeight
        padding: 0
        font.pixelSize: size
        text: control.buttonTranslatableText

        contentItem: Text {
            text: sizeButton.text
            textFormat: Text.PlainText
            font: sizeButton.font
            color: sizeButton.highlighted ? "#5AABFF" : "#FAFAFA"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideNone
        }
        // Square corners; the chosen size's border takes the place of the
        // keyboard focus border.
        background: Rectangle {
            radius: 0
            border.width: sizeButton.highlighted ? 1 : 0
            border.color: "#5AABFF"
            color: sizeButton.pressed || (sizeButton.hovered && sizeButton.highlighted) ? "#2F2F37"
                   : sizeButton.hovered ? "#48484F"
                   : sizeButton.highlighted ? "#22222B"
                   : "#3B3B43"
        }
        onClicked: control.pixelSize = size
    }

    SizeButton {
        id: smallButton
        objectName: "smallTextSizeButton"
        size: control.smallPixelSize
    }
    SizeButton {
        id: mediumButton
        objectName: "mediumTextSizeButton"
        size: control.mediumPixelSize
    }
    SizeButton {
        id: largeButton
        objectName: "largeTextSizeButton"
        size: control.largePixelSize
    }
}
