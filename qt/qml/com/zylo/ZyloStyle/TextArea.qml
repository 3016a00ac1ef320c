import QtQuick
import QtQuick.Templates as T

T.TextArea {
    id: control

    property bool rounded: true

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset)

    padding: 4
    font.pixelSize: 13
    color: "#FAFAFA"
    opacity: enabled ? 1 : 0.5
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    selectByMouse: true
    selectionColor: "#1780EC"

    background: Rectangle {
        color: "#3B3B43"
        border.width: 1
        border.color: "#171720"
        radius: control.rounded ? 4 : 0
    }
}
