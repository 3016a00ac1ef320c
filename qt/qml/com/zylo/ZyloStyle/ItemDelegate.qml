import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

// A list entry, as the entries of the style's combo box look.
T.ItemDelegate {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(32, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 8
    font.pixelSize: 13
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    contentItem: QQ.Text {
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: "#FAFAFA"
        elide: QQ.Text.ElideRight
        verticalAlignment: QQ.Text.AlignVCenter
    }

    background: Rectangle {
        color: control.highlighted || control.down ? "#48484F" : control.hovered ? "#3B3B43" : "transparent"
        Rectangle {
            visible: control.highlighted
            width: 4
            height: parent.height
            color: "#18AAE2"
        }
    }
}
