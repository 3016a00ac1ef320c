import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle as Zylo

// What the two decimal-places fields share: the validator of 0 to 4, the
// frame rule (focus blue, red while the text cannot be taken and the field
// is enabled, else dark) and the asterisk tab, whose frame follows the
// field's and whose two rounded corners are the top right and bottom left.
TextField {
    id: field

    property bool showAsteriskIndicator: false
    readonly property color frameColor: acceptableInput ? (activeFocus ? "#1780EC" : "#171720")
                                                        : (enabled ? "red" : "#171720")
    readonly property color asteriskColor: acceptableInput ? "white" : (enabled ? "red" : "#171720")

    horizontalAlignment: TextInput.AlignHCenter
    validator: IntValidator { bottom: 0; top: 4 }
    background: Rectangle {
        objectName: "precisionFieldBackground"
        color: "#3B3B43"
        border.width: 1
        border.color: field.frameColor
        radius: 4

        Label {
            objectName: "asteriskIndicator"
            visible: field.showAsteriskIndicator
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 0
            width: 15
            height: 15
            topPadding: 6
            text: "*"
            color: field.asteriskColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 18
            background: Zylo.CornerRectangle {
                objectName: "asteriskBackground"
                color: "#3B3B43"
                border.width: 1
                border.color: field.frameColor
                radius: 4
                squareTopLeft: true
                squareBottomRight: true
            }
        }
    }
}
