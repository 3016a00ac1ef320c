import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The flat text button of the preset choice: a dark tile that answers hover
// and press, with a blue bar along its bottom edge while it is the chosen
// entry (highlighted or checked). Its text stays white in every state.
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

    contentItem: Text {
        objectName: "presetToolButtonText"
        text: control.text
        font: control.font
        color: "white"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
