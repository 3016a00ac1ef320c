import QtQuick
import QtQuick.Templates as T

T.Popup {
    id: control

    // Kept inside its window, also when it or the window changes size; the
    // openers set where it goes (placement.rule).
    margins: 0
    readonly property PopupPlacement placement: PopupPlacement { popup: control }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 8

    background: Rectangle {
        color: "#111111"
        border.width: 1
        border.color: "#22222b"
    }
}
