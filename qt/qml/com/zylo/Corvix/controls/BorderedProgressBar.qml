import QtQuick
import QtQuick.Controls

// A slim progress bar in a grey rounded border around a black well: the
// fill grows from the left with the value; indeterminate, the whole well is
// filled and a small black swimmer glides from end to end and back, 5 s
// each way, restarting from the left each time it turns indeterminate. The
// swimmer moves only while the bar is shown: a hidden bar redraws nothing.
ProgressBar {
    id: control

    property color innerBarColor: "#1780ec"

    implicitWidth: 185
    implicitHeight: 14
    from: 0
    to: 1
    value: 0.5

    background: Rectangle {
        color: "transparent"
        border.width: 1
        border.color: "#666666"
        radius: 4

        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            color: "black"
            border.width: 0
            radius: 4
        }
    }

    contentItem: Item {
        id: progressContentItem
        objectName: "progressContentItem"
        implicitWidth: control.implicitWidth
        implicitHeight: control.implicitHeight

        Rectangle {
            id: progressRectangle
            objectName: "progressRectangle"
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, control.visualPosition * control.width - 4)
            height: control.height - 4
            visible: !control.indeterminate
            color: control.innerBarColor
            radius: 2
        }

        Rectangle {
            id: indeterminateRectangle
            objectName: "indeterminateRectangle"
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            width: control.width - 4
            height: control.height - 4
            visible: control.indeterminate
            color: control.innerBarColor
            radius: 2

            Rectangle {
                id: swimmerRectangle
                objectName: "swimmerRectangle"
                anchors.left: parent.left
                anchors.leftMargin: 0
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: parent.height
                color: "black"
                radius: 1
            }
        }

        SequentialAnimation {
            id: swimAnimation
            objectName: "swimAnimation"
            loops: Animation.Infinite
            alwaysRunToEnd: false
            running: control.indeterminate && control.visible
            onStarted: swimmerRectangle.anchors.leftMargin = 0

            NumberAnimation {
                target: swimmerRectangle; property: "anchors.leftMargin"
                from: 0; to: control.width - 10 - 2; duration: 5000
            }
            NumberAnimation {
                target: swimmerRectangle; property: "anchors.leftMargin"
                from: control.width - 10 - 2; to: 0; duration: 5000
            }
        }
    }
}
