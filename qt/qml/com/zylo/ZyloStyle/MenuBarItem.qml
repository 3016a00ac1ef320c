import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.MenuBarItem {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(28, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 4
    font.pixelSize: 13

    contentItem: QQ.Text {
        leftPadding: 4
        rightPadding: 4
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: "#FAFAFA"
        opacity: control.enabled ? 1 : 0.25
        elide: QQ.Text.ElideRight
        horizontalAlignment: QQ.Text.AlignHCenter
        verticalAlignment: QQ.Text.AlignVCenter
    }

    background: Rectangle {
        color: control.highlighted || control.down ? "#2F2F37" : "transparent"
    }
}
