import QtQuick

// A polyline of three segments, centred; the host sizes it.
CanvasShapeIcon {
    id: icon
    anchors.fill: undefined
    drawShape: function(ctx) {
        const s = icon.height * 0.6 * icon.sizeMultiplier
        const x0 = (icon.width - s) / 2
        const y0 = (icon.height - s) / 2
        ctx.moveTo(x0, y0 + s)
        ctx.lineTo(x0 + s * 0.35, y0)
        ctx.lineTo(x0 + s * 0.65, y0 + s * 0.75)
        ctx.lineTo(x0 + s, y0 + s * 0.1)
    }
}
