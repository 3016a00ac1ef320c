import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.RadioButton {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(32, implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding

    padding: 0
    spacing: 6
    clip: true
    font.pixelSize: 13
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        implicitWidth: 24
        implicitHeight: 24
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 12
        border.color: "#0A0A14"
        color: control.hovered ? "#48484F" : "#3B3B43"

        Rectangle {
            anchors.centerIn: parent
            visible: control.checked
            width: 14
            height: 14
            radius: 7
            color: "#E2E2E1"
        }
    }

    contentItem: QQ.Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: "#FAFAFA"
        wrapMode: QQ.Text.WordWrap
        verticalAlignment: QQ.Text.AlignVCenter
    }
}
