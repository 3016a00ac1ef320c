import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// A stroked circle of diameter circleHeight - 3 around the parent's
// whole-pixel middle, four cubic arcs that end where they began.
Item {
    id: circleItem
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 0.6
    property int circleHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0
    property int centerX: parent ? parent.width / 2 : 0
    property int centerY: parent ? parent.height / 2 : 0

    anchors.fill: parent
    anchors.margins: 0

    onIconColorChanged: circleCanvas.requestPaint()
    onVisibleChanged: circleCanvas.requestPaint()

    // Once: a multiplier that would outgrow the icon falls back to the size
    // of multiplier 1 at this height, and the size stays there.
    Component.onCompleted: {
        if (SizeCheck.tooHigh("CircleRoiShapeIcon", sizeMultiplier, reductionFactor, height, true))
            circleHeight = height * reductionFactor
    }

    Canvas {
        id: circleCanvas
        objectName: "circleCanvas"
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
            ctx.strokeStyle = circleItem.iconColor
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
            drawEllipseByCenter(ctx, circleItem.centerX, circleItem.centerY, circleItem.circleHeight - 3,
                                circleItem.circleHeight - 3)
        }
    }
}
