import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// An icon that explains itself in a tool tip while the pointer is over it;
// it is a button only for its hover state and is not meant to be clicked.
Button {
    id: control

    required property string iconText
    required property color iconColor
    required property string tooltipText
    property int iconPixelSize: 22

    hoverEnabled: true

    contentItem: Text {
        text: control.iconText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: control.iconPixelSize
        color: control.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        color: control.hovered ? "#22222b" : "transparent"
        border.width: 0
    }

    // Without a delay the tool tip fails to appear when the whole label
    // becomes visible under the pointer.
    ToolTip.delay: 10
    ToolTip.visible: hovered
    ToolTip.text: tooltipText
}
