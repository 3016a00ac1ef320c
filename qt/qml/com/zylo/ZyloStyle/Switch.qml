import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.Switch {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    property color zyloAccentBlue: "#18aae2"
    property int wrapMode: QQ.Text.NoWrap

    implicitWidth: text !== "" ? implicitContentWidth + leftPadding + rightPadding
                               : implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: Math.max(32, implicitIndicatorHeight + 12)

    spacing: 8
    font.pixelSize: 13

    indicator: Item {
        implicitWidth: 48
        implicitHeight: 24
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 12
            radius: 10
            color: control.checked ? (control.enabled ? control.zyloAccentBlue : Qt.darker(control.zyloAccentBlue))
                                   : (control.enabled ? "#999999" : "#cccccc")
        }
        Rectangle {
            x: control.checked ? parent.width - width : 0
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            radius: 12
            color: control.down ? "#e2e2e1" : control.enabled ? "#f6f6f5" : "#cccccc"
        }
    }

    contentItem: QQ.Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: "#ffffff"
        opacity: control.enabled ? 1 : 0.5
        wrapMode: control.wrapMode
        horizontalAlignment: QQ.Text.AlignLeft
        verticalAlignment: QQ.Text.AlignVCenter
    }
}
