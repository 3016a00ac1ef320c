import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T

T.Menu {
    id: control

    // Kept inside its window, also when it or the window changes size; the
    // openers set where it goes (placement.rule).
    margins: 0
    readonly property PopupPlacement placement: PopupPlacement { popup: control }

    implicitWidth: Math.max(200 + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    delegate: MenuItem { }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height
                                   : false
        clip: true
        currentIndex: control.currentIndex

        T.ScrollIndicator.vertical: Basic.ScrollIndicator { }
    }

    background: Rectangle {
        color: "#3B3B43"
    }
}
