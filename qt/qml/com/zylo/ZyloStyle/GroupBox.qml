import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.GroupBox {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitLabelWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 8
    spacing: 4
    topPadding: padding + implicitLabelHeight + spacing
    font.pixelSize: 13
    opacity: enabled ? 1 : 0.5

    label: QQ.Text {
        x: control.leftPadding
        width: control.availableWidth
        text: control.title
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: "#FAFAFA"
        elide: QQ.Text.ElideRight
        verticalAlignment: QQ.Text.AlignVCenter
    }

    background: Rectangle {
        y: control.topPadding - control.padding
        width: parent.width
        height: parent.height - control.topPadding + control.padding
        color: "transparent"
        border.color: "#D2CFCD"
    }
}
