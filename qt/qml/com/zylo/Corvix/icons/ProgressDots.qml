import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.qorui

// The running mark of the step markers: three small squares that light up
// one after another, hold, and go dark together, for as long as the marker
// exists (hiding the row neither stops nor restarts the cycle), unless its
// user ties `running` to something else.
RowLayout {
    id: progressDots

    property alias firstDot: firstDot
    property alias secondDot: secondDot
    property alias thirdDot: thirdDot
    property alias animation: dotAnimation
    property bool running: true

    spacing: 2

    Text {
        id: firstDot
        objectName: "firstDot"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 7
        color: ZyloColors.cameraBarForegroundColor
        text: "\uf0c8"
    }
    Text {
        id: secondDot
        objectName: "secondDot"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 7
        color: ZyloColors.cameraBarForegroundColor
        text: "\uf0c8"
    }
    Text {
        id: thirdDot
        objectName: "thirdDot"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 7
        color: ZyloColors.cameraBarForegroundColor
        text: "\uf0c8"
    }

    SequentialAnimation {
        id: dotAnimation
        objectName: "dotAnimation"
        loops: Animation.Infinite
        running: progressDots.running
        alwaysRunToEnd: false

        ColorAnimation {
            target: firstDot; property: "color"; from: "black"; to: ZyloColors.cameraBarForegroundColor
            duration: 400; easing.type: Easing.InCubic
        }
        ColorAnimation {
            target: secondDot; property: "color"; from: "black"; to: ZyloColors.cameraBarForegroundColor
            duration: 400; easing.type: Easing.InCubic
        }
        ColorAnimation {
            target: thirdDot; property: "color"; from: "black"; to: ZyloColors.cameraBarForegroundColor
            duration: 400; easing.type: Easing.InCubic
        }
        PauseAnimation { duration: 500 }
        PropertyAction { target: firstDot; property: "color"; value: "black" }
        PropertyAction { target: secondDot; property: "color"; value: "black" }
        PropertyAction { target: thirdDot; property: "color"; value: "black" }
    }
}
