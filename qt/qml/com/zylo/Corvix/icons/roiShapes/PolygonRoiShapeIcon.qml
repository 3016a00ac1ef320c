import QtQuick

// A hexagon outline on a canvas of 0.7 of the parent's size times the
// multiplier, centred in the icon and a pixel left of it; `nudge` moves the
// left vertices one pixel further in for small sizes. A multiplier whose
// product with 0.7 passes 1 is dropped for 1 when the icon is made.
Item {
    id: icon
    property color iconColor: "white"
    property real sizeMultiplier: 1
    property bool nudge: false
    readonly property int canvasWidth: parent ? Math.trunc(parent.width * 0.7 * sizeMultiplier) : 0
    readonly property int canvasHeight: parent ? Math.trunc(parent.height * 0.7 * sizeMultiplier) : 0
    anchors.fill: parent
    Component.onCompleted: {
        if (sizeMultiplier * 0.7 > 1) {
            console.log("PolygonRoiShapeIcon: sizeMultiplier was set too high: " + sizeMultiplier + ". Resetting.")
            sizeMultiplier = 1
        }
    }
    CanvasShapeIcon {
        id: canvas
        objectName: "polygonCanvas"
        anchors.fill: undefined
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -1
        width: icon.canvasWidth
        height: icon.canvasHeight
        iconColor: icon.iconColor
        Connections {
            target: icon
            function onNudgeChanged() { canvas.repaint() }
        }
        drawShape: function(ctx) {
            const w = canvas.width
            const h = canvas.height
            const xl = icon.nudge ? 2 : 1
            const xr = w - 1
            const q = (w - 2 * xl) / 4 + xl
            const m = (h - 6) / 2 + 3
            ctx.moveTo(xl + q, 3)
            ctx.lineTo(xr - q, 3)
            ctx.lineTo(xr, m)
            ctx.lineTo(xr - q, h - 3)
            ctx.lineTo(xl + q, h - 3)
            ctx.lineTo(xl, m)
            ctx.closePath()
        }
    }
}
