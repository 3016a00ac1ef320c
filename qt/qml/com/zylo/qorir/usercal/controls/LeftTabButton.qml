import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A tab of the editor's tab column; the selected one has an accent bar on
// its left edge.
Button {
    id: leftTabButton

    property string buttonText
    property bool selected: false

    readonly property color baseColor: selected ? ZyloColors.cameraBarBackgroundColor
                                                : Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.3)

    opacity: enabled ? 1.0 : 0.5

    contentItem: Text {
        text: leftTabButton.buttonText
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: leftTabButton.highlighted ? "#5AABFF" : "#FAFAFA"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        color: leftTabButton.hovered ? Qt.lighter(leftTabButton.baseColor, 1.5) : leftTabButton.baseColor
        Rectangle {
            objectName: "selectedBar"
            visible: leftTabButton.selected
            width: 5
            height: parent.height
            color: ZyloColors.zyloAccentBlue
        }
    }
}
