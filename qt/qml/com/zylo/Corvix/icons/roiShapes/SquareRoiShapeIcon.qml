import QtQuick

// An outlined square of half the parent's height times the multiplier,
// centred. A multiplier above 2 is dropped for 1 when the icon is made.
Item {
    id: icon
    property color iconColor: "white"
    property real sizeMultiplier: 1
    readonly property int side: parent ? Math.trunc(parent.height * 0.5 * sizeMultiplier) : 0
    anchors.fill: parent
    Component.onCompleted: {
        if (sizeMultiplier * 0.5 > 1) {
            console.log("SquareRoiShapeIcon: sizeMultiplier was set too high for parent height: " + sizeMultiplier
                        + ". Resetting.")
            sizeMultiplier = 1
        }
    }
    Rectangle {
        objectName: "squareOutline"
        anchors.centerIn: parent
        width: icon.side
        height: icon.side
        color: "transparent"
        border.width: 2
        border.color: icon.iconColor
    }
}
