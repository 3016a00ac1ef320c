import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T
import com.zylo.qorui

T.TextField {
    id: control

    property bool rounded: true
    // Edited but not yet taken over.
    property bool dirty: false
    // Shown by the question-mark box at the right end while not empty.
    property string errorString: ""
    property bool hasError: errorString !== ""
    // The verdict of a check beyond the validator.
    property bool extraValidatorAcceptableInput: true

    implicitWidth: contentWidth > 0 ? contentWidth + leftPadding + rightPadding : 120
    implicitHeight: 32

    topPadding: 4
    bottomPadding: 4
    leftPadding: 8
    rightPadding: 8 + (hasError ? 24 : 0)

    font.pixelSize: 13
    color: "#FAFAFA"
    opacity: enabled ? 1 : 0.5
    horizontalAlignment: TextInput.AlignLeft
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    selectionColor: "#1780EC"

    background: Rectangle {
        color: "#3B3B43"
        border.width: 1
        radius: control.rounded ? 4 : 0
        border.color: !control.enabled ? "#171720"
                      : !control.acceptableInput || !control.extraValidatorAcceptableInput || control.hasError ? "red"
                      : control.dirty ? "pink"
                      : control.activeFocus ? "#1780EC"
                      : "#171720"

        CornerRectangle {
            objectName: "errorIndicator"
            visible: control.hasError
            x: parent.width - width
            width: 32
            height: parent.height
            radius: control.rounded ? 4 : 0
            squareTopLeft: true
            squareBottomLeft: true
            border.width: 1
            border.color: "red"
            color: errorArea.pressed ? "#171720" : errorArea.containsMouse ? "#2F2F37" : "#22222B"

            QQ.Text {
                anchors.centerIn: parent
                text: "\uf059"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 20
                color: "red"
            }
            MouseArea {
                id: errorArea
                anchors.fill: parent
                hoverEnabled: true
            }
            ToolTip {
                visible: errorArea.containsMouse || errorArea.pressed
                text: control.errorString
            }
        }
    }
}
