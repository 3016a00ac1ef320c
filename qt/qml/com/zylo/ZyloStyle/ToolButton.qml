import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.ToolButton {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    property bool rounded: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 6
    font.pixelSize: 13
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    contentItem: QQ.Text {
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: control.checked || control.highlighted ? "#5AABFF" : "#FAFAFA"
        elide: QQ.Text.ElideRight
        horizontalAlignment: QQ.Text.AlignHCenter
        verticalAlignment: QQ.Text.AlignVCenter
    }

    background: Rectangle {
        color: control.pressed ? "#171720" : control.hovered ? "#2F2F37" : control.flat ? "transparent" : "#22222B"
        radius: control.rounded ? 4 : 0

        Rectangle {
            visible: control.checked
            y: parent.height - height
            width: parent.width
            height: 4
            color: "#1780EC"
        }
    }
}
