import QtQuick

// Four thick tines around an empty centre.
Item {
    id: icon
    property color iconColor: "white"
    property real sizeMultiplier: 1
    readonly property real tine: 6 * sizeMultiplier
    anchors.fill: parent
    Repeater {
        model: 4
        Rectangle {
            required property int index
            readonly property bool vertical: index < 2
            width: vertical ? 4 : icon.tine
            height: vertical ? icon.tine : 4
            x: vertical ? icon.width / 2 - 2 : (index === 2 ? icon.width / 2 - 2 - icon.tine : icon.width / 2 + 2)
            y: vertical ? (index === 0 ? icon.height / 2 - 2 - icon.tine : icon.height / 2 + 2) : icon.height / 2 - 2
            color: icon.iconColor
        }
    }
}
