import QtQuick as QQ

QQ.Text {
    property string theme: "dark"

    font.pixelSize: 13
    color: "#171717"
    opacity: enabled ? 1 : 0.5
    elide: QQ.Text.ElideRight
    textFormat: QQ.Text.PlainText
}
