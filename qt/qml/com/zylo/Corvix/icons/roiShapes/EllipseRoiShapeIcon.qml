import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// An ellipse outline ellipseHeight - 2 wide and ellipseHeight - 8 high
// around the parent's whole-pixel middle, four cubic arcs.
Item {
    id: ellipseItem
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 0.6
    property int ellipseHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0
    property int centerX: parent ? parent.width / 2 : 0
    property int centerY: parent ? parent.height / 2 : 0

    anchors.fill: parent
    anchors.margins: 0

    onIconColorChanged: canvas.requestPaint()
    onVisibleChanged: canvas.requestPaint()

    Component.onCompleted: {
        if (SizeCheck.tooHigh("EllipseRoiShapeIcon", sizeMultiplier, reductionFactor, height, true))
            ellipseHeight = height * reductionFactor
    }

    Canvas {
        id: canvas
        objectName: "canvas"
        anchors.fill: parent

        function drawEllipseByCenter(ctx, cx, cy, w, h) {
            drawEllipse(ctx, cx - w / 2, cy - h / 2, w, h)
        }
        function drawEllipse(ctx, x, y, w, h) {
            const kappa = 0.5522848
            const ox = (w / 2) * kappa
            const oy = (h / 2) * kappa
            const xe = x + w
            const ye = y + h
            const xm = x + w / 2
            const ym = y + h / 2
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = ellipseItem.iconColor
            ctx.moveTo(x, ym)
            ctx.bezierCurveTo(x, ym - oy, xm - ox, y, xm, y)
            ctx.bezierCurveTo(xm + ox, y, xe, ym - oy, xe, ym)
            ctx.bezierCurveTo(xe, ym + oy, xm + ox, ye, xm, ye)
            ctx.bezierCurveTo(xm - ox, ye, x, ym + oy, x, ym)
            ctx.stroke()
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            drawEllipseByCenter(ctx, ellipseItem.centerX, ellipseItem.centerY, ellipseItem.ellipseHeight - 2,
                                ellipseItem.ellipseHeight - 8)
        }
    }
}
