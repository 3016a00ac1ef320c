import QtQuick
import QtQuick.Templates as T

T.ProgressBar {
    id: control

    // The indeterminate bar swings between 0 and 0.9 of the width.
    property int dir: 1
    property real indeterminatePos: 0.0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    Timer {
        interval: 50
        repeat: true
        running: control.visible && control.indeterminate
        onTriggered: {
            // Sums of 0.02 miss 0.9 and 0 by rounding.
            if (control.dir > 0) {
                control.indeterminatePos += 0.02
                if (control.indeterminatePos >= 0.9 - 1e-9)
                    control.dir = -1
            } else {
                control.indeterminatePos -= 0.02
                if (control.indeterminatePos <= 1e-9)
                    control.dir = 1
            }
        }
    }

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: 6

        Rectangle {
            x: control.indeterminate ? control.indeterminatePos * parent.width : 0
            width: (control.indeterminate ? 0.1 : control.visualPosition) * parent.width
            height: parent.height
            color: "#1780EC"
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 6
        color: "#e6e6e6"
    }
}
