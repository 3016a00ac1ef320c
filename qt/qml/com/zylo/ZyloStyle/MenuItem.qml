import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T
import com.zylo.qorui

T.MenuItem {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(28, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    font.pixelSize: 13
    opacity: enabled ? 1 : 0.5

    contentItem: QQ.Text {
        leftPadding: 24
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: "#FAFAFA"
        elide: QQ.Text.ElideRight
        horizontalAlignment: QQ.Text.AlignLeft
        verticalAlignment: QQ.Text.AlignVCenter
    }

    indicator: QQ.Text {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.checked
        text: "\uf00c"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 16
        color: "#FAFAFA"
    }

    background: Rectangle {
        implicitHeight: 28
        color: control.highlighted ? "#48484F" : "#3B3B43"
    }
}
