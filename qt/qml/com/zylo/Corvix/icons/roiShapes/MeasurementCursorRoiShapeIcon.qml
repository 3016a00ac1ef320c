import QtQuick

// An outlined square with four thin tines.
Item {
    id: icon
    property color iconColor: "white"
    property real sizeMultiplier: 1
    readonly property int side: {
        const s = Math.floor(height * sizeMultiplier * 0.25)
        return s % 2 === 0 ? s + 1 : s
    }
    readonly property int tine: Math.floor(side / 2)
    anchors.fill: parent
    Rectangle {
        anchors.centerIn: parent
        width: icon.side
        height: icon.side
        color: "transparent"
        border.width: 2
        border.color: icon.iconColor
    }
    Repeater {
        model: 4
        Rectangle {
            required property int index
            readonly property bool vertical: index < 2
            width: vertical ? 1 : icon.tine
            height: vertical ? icon.tine : 1
            x: vertical ? Math.floor(icon.width / 2) : (index === 2 ? (icon.width - icon.side) / 2 - icon.tine
                                                                    : (icon.width + icon.side) / 2)
            y: vertical ? (index === 0 ? (icon.height - icon.side) / 2 - icon.tine : (icon.height + icon.side) / 2)
                        : Math.floor(icon.height / 2)
            color: icon.iconColor
        }
    }
}
