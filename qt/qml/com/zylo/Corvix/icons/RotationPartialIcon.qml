import QtQuick
import com.zylo.qorui

// Two curved arrows in opposite corners: one bends from the left edge into
// the bottom edge with a half head pointing right, the other from the right
// edge into the top edge with a half head pointing left.
Canvas {
    id: iconCanvas

    property color iconColor: ZyloColors.cameraBarForegroundColor

    anchors.fill: parent

    onIconColorChanged: requestPaint()
    onVisibleChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = width
        const h = height
        const n = w / 5
        const m = w - w / 5
        ctx.strokeStyle = iconColor
        ctx.fillStyle = iconColor

        ctx.beginPath()
        ctx.lineWidth = 2
        ctx.moveTo(0, h * 3 / 4)
        ctx.bezierCurveTo(4, h, 0, h - 4, n - 3, h)
        ctx.stroke()

        ctx.beginPath()
        ctx.lineWidth = 1
        ctx.moveTo(n + 4, h)
        ctx.lineTo(6, h - 6)
        ctx.lineTo(6, h)
        ctx.lineTo(n + 4, h)
        ctx.closePath()
        ctx.fill()

        ctx.beginPath()
        ctx.lineWidth = 2
        ctx.moveTo(w, h / 4)
        ctx.bezierCurveTo(w, 4, w - 4, 0, m - 3, 0)
        ctx.stroke()

        ctx.beginPath()
        ctx.lineWidth = 1
        ctx.moveTo(m - 4, 0)
        ctx.lineTo(w - 6, 6)
        ctx.lineTo(w - 6, 0)
        ctx.lineTo(m - 4, 0)
        ctx.closePath()
        ctx.fill()
    }
}
