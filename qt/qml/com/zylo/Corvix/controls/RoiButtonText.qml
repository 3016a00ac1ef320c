import QtQuick
import QtQuick as QQ
import com.zylo.ZyloStyle
import com.zylo.qorui

// The face of a ROI toolbar or popup button: one glyph of the icon font,
// centred, optionally turned about the point (6, 6) and then shifted. As the
// content item of a style Button its glyph turns white while the button is
// hovered; a host that places it elsewhere sets `color` itself.
Text {
    id: roiButtonText

    property alias fontAwesomeUnicode: roiButtonText.text
    property alias rotationAngle: textRotation.angle
    property alias translateX: textTranslate.x
    property alias translateY: textTranslate.y

    readonly property bool parentHovered: parent !== null && parent.hovered !== undefined && parent.hovered

    topPadding: 0
    bottomPadding: 0
    leftPadding: 0
    rightPadding: 0
    verticalAlignment: QQ.Text.AlignVCenter
    horizontalAlignment: QQ.Text.AlignHCenter
    font.family: ZyloFonts.fontAwesome.name
    font.pixelSize: 22
    color: parentHovered ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 2) : ZyloColors.cameraBarForegroundColor

    transform: [
        Rotation {
            id: textRotation
            origin.x: 6
            origin.y: 6
            angle: 0
        },
        Translate {
            id: textTranslate
            x: 0
            y: 0
        }
    ]
}
