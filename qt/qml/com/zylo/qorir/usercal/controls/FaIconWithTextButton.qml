import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// A wide button: an icon glyph in a 46-pixel area, then a wrapped text.
Button {
    id: iconTextButton

    property int designedWidth: 250
    property int designedHeight: 40
    property string faIconText
    property int faIconTextPixelSize: 24
    property bool showIcon: true
    property string translatableText
    property int iconTextHorizontalCenterOffset: 0
    property bool rounded: true

    implicitWidth: designedWidth
    implicitHeight: designedHeight
    Layout.preferredHeight: designedHeight
    Layout.fillWidth: true
    opacity: enabled ? 1.0 : 0.8
    padding: 0

    contentItem: Item {
        Item {
            id: iconArea
            width: iconTextButton.showIcon ? 46 : 0
            height: parent.height
            visible: iconTextButton.showIcon
            Text {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: iconTextButton.iconTextHorizontalCenterOffset
                text: iconTextButton.faIconText
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: iconTextButton.faIconTextPixelSize
                color: iconTextButton.highlighted ? "#5AABFF" : "#FAFAFA"
            }
        }
        Text {
            anchors.left: iconArea.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: iconTextButton.showIcon ? 0 : 14
            rightPadding: 6
            text: iconTextButton.translatableText
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: iconTextButton.highlighted ? "#5AABFF" : "#FAFAFA"
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
    }

    background: Rectangle {
        readonly property color normal: "#3b3b43"
        radius: iconTextButton.rounded ? 4 : 0
        color: !iconTextButton.enabled ? Qt.darker(normal, 2)
             : iconTextButton.down ? "#2f2f37"
             : iconTextButton.highlighted ? "#1f4f7f"
             : iconTextButton.hovered ? "#4b4b55"
             : iconTextButton.flat ? "transparent" : normal
        border.width: iconTextButton.visualFocus ? 1 : 0
        border.color: "#1780EC"
    }
}
