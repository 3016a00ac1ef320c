import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T

T.Button {
    id: control

    // The label shows its text as it is: a name read from a file or a
    // workspace may hold markup. Only the program's own styled titles set it.
    property bool richText: false

    property bool rounded: true
    // Only the hovered look, never the pressed one.
    property bool hoverOnly: false
    property color backgroundNormalColor: "#3B3B43"
    property color backgroundPressedEtcColor: "#2F2F37"
    property color backgroundHoveredColor: "#48484F"
    property color backgroundHighlightedColor: "#22222B"
    property color backgroundFlatColor: "transparent"

    implicitWidth: Math.max(100, implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(32, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 4
    font.pixelSize: 13
    hoverEnabled: true
    opacity: enabled ? 1 : 0.25

    // On macOS a click does not take the focus from a text field, so a
    // pending edit is committed here first.
    onClicked: {
        if (Qt.platform.os !== "osx")
            return
        const item = control.Window.window ? control.Window.window.activeFocusItem : null
        if (item && item.acceptableInput !== undefined && item.acceptableInput && item.editingFinished)
            item.editingFinished()
    }

    contentItem: QQ.Text {
        text: control.text
        textFormat: control.richText ? QQ.Text.StyledText : QQ.Text.PlainText
        font: control.font
        color: control.checked || control.highlighted ? "#5AABFF" : "#FAFAFA"
        elide: QQ.Text.ElideRight
        horizontalAlignment: QQ.Text.AlignHCenter
        verticalAlignment: QQ.Text.AlignVCenter
    }

    background: Rectangle {
        radius: control.rounded ? 4 : 0
        border.width: control.visualFocus ? 1 : 0
        border.color: "#1780EC"
        color: !control.hoverOnly && (control.pressed || (control.hovered && control.highlighted))
               ? control.backgroundPressedEtcColor
               : control.hovered ? control.backgroundHoveredColor
               : control.highlighted ? control.backgroundHighlightedColor
               : control.flat ? control.backgroundFlatColor
               : control.backgroundNormalColor
    }
}
