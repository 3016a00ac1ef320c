import QtQuick

// A stroked circle.
CanvasShapeIcon {
    id: icon
    drawShape: function(ctx) {
        const base = icon.height * 0.6 * icon.sizeMultiplier
        ctx.arc(icon.width / 2, icon.height / 2, base / 2, 0, 2 * Math.PI)
    }
}
