import QtQuick
import com.zylo.qorui

// A full-size colour curtain over one tab's content that hides the moment a
// layout view is rebuilt or a frame is split, then fades away. Callers start
// `transitionIn`, change the tab and start `transitionOut`, all in one
// handler: the next repaint shows the opaque curtain, which then fades to
// transparent in 300 ms and hides.
//
// Each pass writes a colour of its own, and the curtain shows the colour of
// the pass started last, so the result never depends on the order in which
// two running animations write. A pass that is still running ignores a
// second start; it takes no pointer or keyboard input.
Item {
    id: layoutChangeTransitionCurtainItem

    readonly property alias transitionIn: layoutChangeTransitionSequentialAnimationIn
    readonly property alias transitionOut: layoutChangeTransitionSequentialAnimationOut

    readonly property color curtainColor: ZyloColors.cameraBarBackgroundColor
    // The colours the two passes write, and which of them is shown.
    property color fadeInColor: "transparent"
    property color fadeOutColor: "transparent"
    property bool showFadeOut: false

    anchors.fill: parent
    z: 10
    visible: true

    Rectangle {
        id: curtainRectangle
        objectName: "curtainRectangle"
        anchors.fill: parent
        color: layoutChangeTransitionCurtainItem.showFadeOut ? layoutChangeTransitionCurtainItem.fadeOutColor
                                                             : layoutChangeTransitionCurtainItem.fadeInColor
    }

    SequentialAnimation {
        id: layoutChangeTransitionSequentialAnimationIn
        alwaysRunToEnd: true
        PropertyAction {
            target: layoutChangeTransitionCurtainItem
            property: "showFadeOut"
            value: false
        }
        PropertyAction {
            target: layoutChangeTransitionCurtainItem
            property: "visible"
            value: true
        }
        ColorAnimation {
            target: layoutChangeTransitionCurtainItem
            property: "fadeInColor"
            from: "transparent"
            to: layoutChangeTransitionCurtainItem.curtainColor
            duration: 300
        }
    }

    SequentialAnimation {
        id: layoutChangeTransitionSequentialAnimationOut
        alwaysRunToEnd: true
        PropertyAction {
            target: layoutChangeTransitionCurtainItem
            property: "fadeOutColor"
            value: layoutChangeTransitionCurtainItem.curtainColor
        }
        PropertyAction {
            target: layoutChangeTransitionCurtainItem
            property: "showFadeOut"
            value: true
        }
        ColorAnimation {
            target: layoutChangeTransitionCurtainItem
            property: "fadeOutColor"
            from: layoutChangeTransitionCurtainItem.curtainColor
            to: "transparent"
            duration: 300
        }
        PropertyAction {
            target: layoutChangeTransitionCurtainItem
            property: "visible"
            value: false
        }
    }
}
