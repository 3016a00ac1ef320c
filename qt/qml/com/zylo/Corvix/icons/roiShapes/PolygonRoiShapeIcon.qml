import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// A closed hexagon with a flat top and bottom on a polygonWidth x
// polygonHeight canvas, centred a pixel left of the icon's middle. `nudge`
// moves the left point a pixel in, for the small cells that clip it.
Item {
    id: polygonItem
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property bool nudge: false
    property double reductionFactor: 0.7
    property int polygonHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0
    property int polygonWidth: parent ? parent.width * reductionFactor * sizeMultiplier : 0

    anchors.fill: parent
    anchors.margins: 0

    onIconColorChanged: polygonCanvas.requestPaint()
    onVisibleChanged: polygonCanvas.requestPaint()

    Component.onCompleted: {
        if (SizeCheck.tooHigh("PolygonRoiShapeIcon", sizeMultiplier, reductionFactor, height, false)) {
            polygonHeight = height * reductionFactor
            polygonWidth = width * reductionFactor
        }
    }

    Canvas {
        id: polygonCanvas
        objectName: "polygonCanvas"
        width: polygonItem.polygonWidth
        height: polygonItem.polygonHeight
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: -1
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width
            const h = height
            const l = polygonItem.nudge ? 2 : 1
            const r = polygonItem.nudge ? w - 1 : w - l
            const t = 3
            const b = h - 3
            const q = (w - 2 * l) / 4 + l
            const m = (h - 6) / 2 + 3
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = polygonItem.iconColor
            ctx.moveTo(l + q, t)
            ctx.lineTo(r - q, t)
            ctx.lineTo(r, m)
            ctx.lineTo(r - q, b)
            ctx.lineTo(l + q, b)
            ctx.lineTo(l, m)
            ctx.closePath()
            ctx.stroke()
        }
    }
}
