import QtQuick
import QtQuick.Templates as T

T.MenuSeparator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 4

    contentItem: Rectangle {
        implicitWidth: 188
        implicitHeight: 1
        color: "#22222B"
    }

    background: Rectangle {
        color: "#3B3B43"
    }
}
