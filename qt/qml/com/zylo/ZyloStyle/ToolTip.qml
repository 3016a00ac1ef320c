import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.ToolTip {
    id: control

    // Centred above the item it explains.
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    // Kept inside the window near its edges.
    margins: 6
    padding: 8
    font.pixelSize: 15

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: QQ.Text {
        text: control.text
        textFormat: QQ.Text.PlainText
        font: control.font
        wrapMode: QQ.Text.Wrap
        color: "#FAFAFA"
    }

    background: Rectangle {
        color: "#22222B"
        border.width: 1
        border.color: "#606060"
    }
}
