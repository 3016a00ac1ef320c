import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A timed message over a whole view: it dims the view, shows a coloured box
// with a text near the top-right corner, fades in (400 ms), holds for
// `interval` milliseconds, fades out (400 ms), hides and reports `complete`.
// The close button ends the hold early. The views that show such messages
// wrap it with their own names and defaults.
//
// One cycle runs at a time. beginCycle() while fading in does nothing; while
// holding it fades in again from transparent with the hold timer still
// running (the end of that fade-in starts the hold afresh, a timer that fires
// first fades out); while fading out it fades in again. hideImmediately()
// ends the cycle at once without `complete`; every other cycle ends with
// exactly one `complete`, after the overlay is hidden. An animator's end
// that no longer matches the state is ignored, and a `complete` that a host
// emits itself leaves the cycle alone. The fades are plain animations of the
// interface thread, whose ends arrive in order with the timer's. The overlay
// keeps no queue: it shows whatever `message` holds. The dimming and the box
// take no pointer input.
Rectangle {
    id: displayMessageRectangle

    property alias message: displayMessageText.text
    property alias interval: displayMessageTimer.interval
    property alias popupBackgroundColor: displayMessageBackgroundRectangle.color
    property alias dimmedBackgroundColor: displayMessageRectangle.color
    property color designedDimmedBackgroundColor: "#88000000"
    // "hidden", "fadingIn", "holding" or "fadingOut"; set by the overlay only.
    property string cycleState: "hidden"

    signal complete()

    function beginCycle() {
        if (cycleState === "fadingIn")
            return
        displayMessageFadeOutAnimation.stop()
        cycleState = "fadingIn"
        visible = true
        displayMessageFadeInAnimation.restart()
    }

    // Hides at once and ends the cycle; nothing follows, not even `complete`.
    function hideImmediately() {
        cycleState = "hidden"
        visible = false
        displayMessageTimer.stop()
        displayMessageFadeInAnimation.stop()
        displayMessageFadeOutAnimation.stop()
        opacity = 0
    }

    function fadeOut() {
        displayMessageTimer.stop()
        displayMessageFadeInAnimation.stop()
        cycleState = "fadingOut"
        displayMessageFadeOutAnimation.restart()
    }

    anchors.fill: parent
    z: 1
    visible: false
    opacity: 0
    color: "#88000000"
    border.width: 0

    Rectangle {
        id: displayMessageBackgroundRectangle
        width: 350
        height: 120
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 20
        anchors.rightMargin: 20
        radius: 6
        color: ZyloColors.zyloAccentBlue
        border.width: 0

        Button {
            id: closeButton
            objectName: "displayMessageCloseButton"
            width: 22
            height: 22
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: 3
            anchors.leftMargin: 3
            hoverEnabled: true
            contentItem: Text {
                anchors.fill: parent
                text: "\uf00d"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: closeButton.hovered ? "white" : ZyloColors.cameraBarBackgroundColor
            }
            background: Rectangle {
                anchors.fill: parent
                radius: displayMessageBackgroundRectangle.radius
                color: closeButton.pressed ? "#2F2F37" : (closeButton.hovered ? "#48484F" : "transparent")
                border.width: 1
                border.color: closeButton.hovered ? "white" : "#272727"
            }
            onClicked: {
                if (displayMessageRectangle.cycleState === "fadingIn"
                        || displayMessageRectangle.cycleState === "holding")
                    displayMessageRectangle.fadeOut()
            }
        }

        Text {
            id: displayMessageText
            objectName: "displayMessageText"
            anchors.fill: parent
            anchors.margins: 10
            font.pixelSize: 13
            color: "black"
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    NumberAnimation {
        id: displayMessageFadeInAnimation
        objectName: "displayMessageFadeInAnimation"
        target: displayMessageRectangle
        property: "opacity"
        from: 0
        to: 1
        duration: 400
        onFinished: {
            if (displayMessageRectangle.cycleState !== "fadingIn")
                return
            displayMessageRectangle.cycleState = "holding"
            displayMessageTimer.restart()
        }
    }

    Timer {
        id: displayMessageTimer
        objectName: "displayMessageTimer"
        interval: 4000
        repeat: false
        triggeredOnStart: false
        onTriggered: {
            // Also while a fade-in replays over the hold.
            if (displayMessageRectangle.cycleState === "holding"
                    || displayMessageRectangle.cycleState === "fadingIn")
                displayMessageRectangle.fadeOut()
        }
    }

    NumberAnimation {
        id: displayMessageFadeOutAnimation
        objectName: "displayMessageFadeOutAnimation"
        target: displayMessageRectangle
        property: "opacity"
        to: 0
        duration: 400
        onFinished: {
            if (displayMessageRectangle.cycleState !== "fadingOut")
                return
            displayMessageRectangle.cycleState = "hidden"
            displayMessageRectangle.visible = false
            displayMessageRectangle.complete()
        }
    }
}
