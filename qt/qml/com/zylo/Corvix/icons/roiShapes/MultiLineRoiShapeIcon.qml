import QtQuick

// An open polyline of three segments on a square canvas centred in the icon.
// The square's side is 0.6 of the visual parent's height times the
// multiplier, so inside a layout it follows the layout's height, not the
// icon's; the icon itself has no size of its own.
Item {
    id: icon
    property color iconColor: "white"
    property real sizeMultiplier: 1
    readonly property real reductionFactor: 0.6
    readonly property int rectangleHeight: parent ? Math.trunc(parent.height * reductionFactor * sizeMultiplier) : 0
    CanvasShapeIcon {
        id: canvas
        objectName: "multiLineCanvas"
        anchors.fill: undefined
        anchors.centerIn: parent
        width: icon.rectangleHeight
        height: icon.rectangleHeight
        iconColor: icon.iconColor
        drawShape: function(ctx) {
            const s = canvas.width
            const t = (s - 4) / 3
            const h = (s - 4) / 2
            ctx.moveTo(2, s - 2)
            ctx.lineTo(2 + t, s - 2 - h)
            ctx.lineTo(2 + 2 * t, s - 2)
            ctx.lineTo(s - 2, 2)
        }
    }
}
