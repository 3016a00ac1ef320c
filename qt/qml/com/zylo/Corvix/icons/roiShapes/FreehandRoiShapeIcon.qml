import QtQuick

// A closed loop of four curves.
CanvasShapeIcon {
    id: icon
    drawShape: function(ctx) {
        const w = icon.width * icon.sizeMultiplier
        const h = icon.height * icon.sizeMultiplier
        const x0 = (icon.width - w) / 2 + w * 0.2
        const y0 = (icon.height - h) / 2 + h * 0.25
        const cw = w * 0.6
        const ch = h * 0.5
        ctx.moveTo(x0, y0 + ch / 2)
        ctx.quadraticCurveTo(x0, y0, x0 + cw / 2, y0 + ch * 0.1)
        ctx.quadraticCurveTo(x0 + cw, y0 - ch * 0.1, x0 + cw, y0 + ch / 2)
        ctx.quadraticCurveTo(x0 + cw, y0 + ch, x0 + cw / 2, y0 + ch * 0.85)
        ctx.quadraticCurveTo(x0, y0 + ch * 1.1, x0, y0 + ch / 2)
    }
}
