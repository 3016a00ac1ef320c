import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.TabButton {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    property int orientation: Qt.Horizontal
    property bool flat: false
    property bool rounded: false

    implicitWidth: 100
    implicitHeight: 40

    font.pixelSize: 14
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    contentItem: QQ.Text {
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: control.checked ? "#5AABFF" : "#FAFAFA"
        elide: QQ.Text.ElideRight
        horizontalAlignment: QQ.Text.AlignHCenter
        verticalAlignment: QQ.Text.AlignVCenter
    }

    background: Rectangle {
        color: control.pressed ? "#171720" : control.hovered ? "#2F2F37" : control.flat ? "transparent" : "#22222B"
        radius: control.rounded ? 4 : 0

        // The checked marker along the bottom, or the right edge of a
        // vertical bar.
        CornerRectangle {
            readonly property bool vertical: control.orientation === Qt.Vertical
            visible: control.checked
            x: vertical ? parent.width - width : 0
            y: vertical ? 0 : parent.height - height
            width: vertical ? 4 : parent.width
            height: vertical ? parent.height : 4
            radius: control.rounded ? 4 : 0
            squareTopLeft: true
            squareTopRight: !vertical
            squareBottomLeft: vertical
            color: "#1780EC"
        }
    }
}
