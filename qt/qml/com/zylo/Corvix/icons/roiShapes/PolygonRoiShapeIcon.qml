import QtQuick

// A hexagon outline, a pixel left of centre; `nudge` moves its left vertex
// one pixel further in for small sizes.
CanvasShapeIcon {
    id: icon
    property bool nudge: false
    onNudgeChanged: requestPaint()
    drawShape: function(ctx) {
        const w = icon.width * 0.7 * icon.sizeMultiplier
        const h = icon.height * 0.7 * icon.sizeMultiplier
        const cx = icon.width / 2 - 1
        const cy = icon.height / 2
        ctx.moveTo(cx - w / 2 + (icon.nudge ? 1 : 0), cy)
        ctx.lineTo(cx - w / 4, cy - h / 2)
        ctx.lineTo(cx + w / 4, cy - h / 2)
        ctx.lineTo(cx + w / 2, cy)
        ctx.lineTo(cx + w / 4, cy + h / 2)
        ctx.lineTo(cx - w / 4, cy + h / 2)
        ctx.closePath()
    }
}
