import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import com.zylo.ZyloStyle
import com.zylo.qorui

// The flat text button of the preset choice: a dark tile that answers hover
// and press, with a blue bar along its bottom edge while it is the chosen
// entry (highlighted or checked). Its text stays white in every state. The
// style's tool button whatever style the program runs with; the text is
// the plain Qt Quick one, so a disabled button is dimmed once, by its own
// opacity.
ToolButton {
    id: control

    font.pixelSize: 13
    opacity: enabled ? 1.0 : 0.5
    hoverEnabled: true
    implicitHeight: 40

    background: Rectangle {
        objectName: "presetToolButtonBackground"
        anchors.fill: parent
        color: control.pressed ? "#171720" : control.hovered ? "#2F2F37" : "#22222B"

        Rectangle {
            objectName: "presetToolButtonMarker"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 4
            color: "#18aae2"
            visible: control.highlighted || control.checked
        }
    }

    contentItem: QQ.Text {
        objectName: "presetToolButtonText"
        text: control.text
        font: control.font
        color: "white"
        textFormat: QQ.Text.PlainText
        elide: QQ.Text.ElideRight
        horizontalAlignment: QQ.Text.AlignHCenter
        verticalAlignment: QQ.Text.AlignVCenter
    }
}
