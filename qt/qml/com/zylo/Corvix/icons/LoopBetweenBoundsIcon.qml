import QtQuick
import com.zylo.qorui

// A base line with a dot at its middle and a thick arrow that arches from
// above the line's right end over the icon down into a head at its left end.
Item {
    id: iconItem

    property color iconColor: ZyloColors.cameraBarForegroundColor

    anchors.fill: parent
    anchors.topMargin: 3
    anchors.leftMargin: 3
    anchors.rightMargin: 3
    anchors.bottomMargin: 5

    onIconColorChanged: iconCanvas.requestPaint()
    onVisibleChanged: iconCanvas.requestPaint()

    Canvas {
        id: iconCanvas
        objectName: "iconCanvas"
        anchors.fill: parent

        function drawFilledEllipse(ctx, x, y, w, h) {
            const kappa = .5522848
            const ox = (w / 2) * kappa
            const oy = (h / 2) * kappa
            const xe = x + w
            const ye = y + h
            const xm = x + w / 2
            const ym = y + h / 2
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = iconItem.iconColor
            ctx.fillStyle = iconItem.iconColor
            ctx.moveTo(x, ym)
            ctx.bezierCurveTo(x, ym - oy, xm - ox, y, xm, y)
            ctx.bezierCurveTo(xm + ox, y, xe, ym - oy, xe, ym)
            ctx.bezierCurveTo(xe, ym + oy, xm + ox, ye, xm, ye)
            ctx.bezierCurveTo(xm - ox, ye, x, ym + oy, x, ym)
            ctx.stroke()
            ctx.fill()
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width
            const h = height
            const y0 = h - 4.5
            const tx = 1.5
            const ty = h - 11
            ctx.strokeStyle = iconItem.iconColor
            ctx.fillStyle = iconItem.iconColor

            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.moveTo(0, y0)
            ctx.lineTo(w, y0)
            ctx.stroke()

            drawFilledEllipse(ctx, w / 2 - 3, y0 - 3, 6, 6)

            ctx.beginPath()
            ctx.lineWidth = 1
            ctx.moveTo(tx, ty)
            ctx.lineTo(tx, ty - 9)
            ctx.lineTo(tx + 9, ty)
            ctx.closePath()
            ctx.fill()

            ctx.beginPath()
            ctx.lineWidth = 3
            ctx.moveTo(w - 2.5, ty)
            ctx.bezierCurveTo(w - 4, 0, 2, 4, 6.5, h - 14)
            ctx.stroke()
        }
    }
}
