import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// An entry of the correction menus: a left-aligned caption that wraps and
// never elides, over which a green check mark can play for 1.8 s to say
// that the button's action was done. A button whose action removes what
// enables it ORs its enabling with stillAnimatingCheckmark and ignores
// clicks meanwhile, so the mark is seen on an undimmed button.
Button {
    id: button

    // Read-only: a host that could write it would stop the mark half way.
    readonly property bool stillAnimatingCheckmark: checkmarkLabelSeqAnimation.running

    function startCheckmarkAnimation() {
        checkmarkLabelSeqAnimation.restart()
    }

    implicitWidth: 200
    implicitHeight: 42
    leftPadding: 8
    rightPadding: 8
    font.pixelSize: 14

    contentItem: Item {
        anchors.fill: parent

        Text {
            id: primaryText
            objectName: "primaryText"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: button.leftPadding
            width: button.width - button.leftPadding - button.rightPadding
            height: button.height
            text: button.text
            font: button.font
            textFormat: Text.PlainText
            color: "white"
            opacity: button.enabled ? 1.0 : 0.5
            elide: Text.ElideNone
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }

        Label {
            id: checkmarkLabel
            objectName: "checkmarkLabel"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            width: button.width
            height: button.height
            visible: false
            opacity: 0.0
            text: "\uf00c"
            font.family: ZyloFonts.fontAwesome.name
            // Follows the designed height, not a stretched one.
            font.pixelSize: Math.trunc(button.implicitHeight - 4)
            color: ZyloColors.zyloAccentGreen
            horizontalAlignment: Label.AlignHCenter
            verticalAlignment: Label.AlignVCenter
            background: Rectangle {
                id: checkmarkBackgroundRectangle
                objectName: "checkmarkBackgroundRectangle"
                anchors.fill: parent
                color: "#3B3B43"
                border.color: ZyloColors.zyloAccentGreen
                border.width: 0
                radius: 0
            }
        }

        SequentialAnimation {
            id: checkmarkLabelSeqAnimation
            onStarted: checkmarkLabel.visible = true
            onStopped: {
                checkmarkLabel.visible = false
                checkmarkBackgroundRectangle.border.width = 0
                checkmarkBackgroundRectangle.radius = 0
            }
            OpacityAnimator { target: checkmarkLabel; from: 0; to: 1; duration: 100 }
            ParallelAnimation {
                PropertyAnimation { target: checkmarkBackgroundRectangle; property: "border.width"; from: 0; to: 2; duration: 300 }
                PropertyAnimation { target: checkmarkBackgroundRectangle; property: "radius"; from: 0; to: 2; duration: 300 }
            }
            PauseAnimation { duration: 800 }
            OpacityAnimator { target: checkmarkLabel; from: 1; to: 0; duration: 600 }
        }
    }
}
