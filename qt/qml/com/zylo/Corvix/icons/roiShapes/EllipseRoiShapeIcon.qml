import QtQuick

// A stroked ellipse, wider than high.
CanvasShapeIcon {
    id: icon
    drawShape: function(ctx) {
        const base = icon.height * 0.6 * icon.sizeMultiplier
        ctx.ellipse((icon.width - base) / 2, (icon.height - base * 0.7) / 2, base, base * 0.7)
    }
}
