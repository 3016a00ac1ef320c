import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

// A plain button of menus and banners, dark or light.
T.Button {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    property string theme: "dark"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(30, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    leftPadding: 20
    rightPadding: 20
    font.pixelSize: 13
    // A disabled button must not look usable.
    opacity: enabled ? 1 : 0.5

    contentItem: QQ.Text {
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: control.theme === "dark" ? "#f2f2f2" : "#171717"
        horizontalAlignment: QQ.Text.AlignHCenter
        verticalAlignment: QQ.Text.AlignVCenter
    }

    background: Rectangle {
        implicitHeight: 30
        color: control.theme === "dark" ? "#323232" : "#f2f2f2"
    }
}
