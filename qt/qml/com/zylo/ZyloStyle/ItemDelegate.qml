import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

// A list entry: the fallback style's measures, the colours of the style's
// combo box entries.
T.ItemDelegate {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 12
    spacing: 8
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
        implicitWidth: 100
        implicitHeight: 40
        color: control.highlighted || control.down ? "#48484F" : control.hovered ? "#3B3B43" : "transparent"
        Rectangle {
            visible: control.highlighted
            width: 4
            height: parent.height
            color: "#18AAE2"
        }
    }
}
