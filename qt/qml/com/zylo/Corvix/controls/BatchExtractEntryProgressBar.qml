import QtQuick
import QtQuick.Templates as T

// The thin bar inside a batch entry's row: a rounded blue fill on a clear
// ground. Indeterminate, it sweeps its own value back and forth (a tenth of
// the width wide) while it is shown. On the templates' bar: the style's bar
// sweeps a position of its own with a timer that would turn `dir` as well.
T.ProgressBar {
    id: control

    // The sweep's direction: forwards above 0, else backwards.
    property int dir: 1
    property int radius: 4

    implicitWidth: 200
    implicitHeight: 6

    background: Rectangle {
        color: "transparent"
    }

    contentItem: Item {
        Timer {
            objectName: "sweepTimer"
            interval: 50
            repeat: true
            running: control.visible && control.indeterminate
            onTriggered: {
                // Sums of 0.02 miss 0.9 and 0 by rounding.
                if (control.dir > 0) {
                    control.value += 0.02
                    if (control.value >= 0.9 - 1e-9)
                        control.dir = -1
                } else {
                    control.value -= 0.02
                    if (control.value <= 1e-9)
                        control.dir = 1
                }
            }
        }

        Rectangle {
            objectName: "progressFill"
            x: control.indeterminate ? control.visualPosition * parent.width : 0
            width: (control.indeterminate ? 0.1 : control.visualPosition) * parent.width
            height: parent.height
            radius: control.radius
            color: "#1780EC"
        }
    }
}
