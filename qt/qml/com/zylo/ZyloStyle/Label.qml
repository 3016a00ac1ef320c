import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.Label {
    font.pixelSize: 13
    color: "#FAFAFA"
    opacity: enabled ? 1 : 0.5
    elide: QQ.Text.ElideRight
    textFormat: QQ.Text.PlainText
    linkColor: "#5AABFF"
}
