import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A transient message over its parent: the parent dimmed, a box at the top
// right that fades in, stays `interval` milliseconds and fades out, then
// `complete`. The close button fades it out at once.
Rectangle {
    id: messagePopup

    property string message
    property int interval: 2000
    property color popupBackgroundColor: ZyloColors.zyloAccentBlue
    property color dimmedBackgroundColor: "#88000000"

    signal complete()

    function show() {
        fadeOut.stop()
        holdTimer.stop()
        opacity = 0
        visible = true
        fadeIn.restart()
    }

    function close() {
        holdTimer.stop()
        fadeIn.stop()
        fadeOut.restart()
    }

    anchors.fill: parent
    color: dimmedBackgroundColor
    visible: false
    opacity: 0

    // Takes the clicks meant for what is under the dimmed area.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    Rectangle {
        id: box
        objectName: "messageBox"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 20
        width: 350
        height: 120
        radius: 6
        color: messagePopup.popupBackgroundColor

        Text {
            objectName: "messageText"
            anchors.fill: parent
            anchors.margins: 24
            text: messagePopup.message
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: "black"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Button {
            objectName: "closeButton"
            anchors.top: parent.top
            anchors.left: parent.left
            width: 22
            height: 22
            flat: true
            padding: 0
            contentItem: Text {
                text: "\uf00d"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 14
                color: "black"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Item {}
            onClicked: messagePopup.close()
        }
    }

    NumberAnimation {
        id: fadeIn
        target: messagePopup
        property: "opacity"
        from: 0
        to: 1
        duration: 400
        onFinished: holdTimer.restart()
    }

    Timer {
        id: holdTimer
        objectName: "holdTimer"
        repeat: false
        interval: messagePopup.interval
        onTriggered: fadeOut.restart()
    }

    NumberAnimation {
        id: fadeOut
        target: messagePopup
        property: "opacity"
        to: 0
        duration: 400
        onFinished: {
            messagePopup.visible = false
            messagePopup.complete()
        }
    }
}
