import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T
import com.zylo.qorui

T.CheckBox {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(32, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 4
    spacing: 4
    font.pixelSize: 13
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        implicitWidth: 24
        implicitHeight: 24
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 4
        border.width: 1
        border.color: "#0A0A14"
        color: control.hovered ? "#48484F" : "#3B3B43"

        QQ.Text {
            anchors.centerIn: parent
            visible: control.checkState === Qt.Checked
            text: "\uf00c"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 20
            color: "#E2E2E1"
        }
        Rectangle {
            anchors.centerIn: parent
            visible: control.checkState === Qt.PartiallyChecked
            width: 16
            height: 16
            color: "#E2E2E1"
        }
    }

    contentItem: QQ.Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: "#FAFAFA"
        horizontalAlignment: QQ.Text.AlignLeft
        verticalAlignment: QQ.Text.AlignVCenter
    }
}
