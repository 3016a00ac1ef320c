import QtQuick
import QtQuick.Templates as T

T.Dialog {
    id: control

    // Kept inside its window, also when it or the window changes size; the
    // openers set where it goes (placement.rule).
    margins: 0
    readonly property PopupPlacement placement: PopupPlacement { popup: control }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    padding: 8
    font.pixelSize: 13

    background: Rectangle {
        color: "#111111"
        border.width: 1
        border.color: "#22222b"
        radius: 8
    }

    header: Label {
        text: control.title
        visible: control.title !== ""
        padding: 8
        font.pixelSize: 16
        color: "#FAFAFA"
        background: CornerRectangle {
            x: 1
            y: 1
            width: parent.width - 2
            height: parent.height - 1
            color: "#22222b"
            border.width: 1
            border.color: "black"
            radius: 8
            squareBottomLeft: true
            squareBottomRight: true
        }
    }

    footer: DialogButtonBox {
        visible: count > 0
    }
}
