import QtQuick

// A stroked circle of the parent's height times 0.6 and the multiplier (less
// 3 pixels), drawn from four cubic arcs around the parent's whole-pixel
// middle. A multiplier that would draw past the parent's height is dropped
// for 1 when the icon is made.
CanvasShapeIcon {
    id: icon
    Component.onCompleted: {
        if (sizeMultiplier * 0.6 * height > height) {
            console.log("CircleRoiShapeIcon: sizeMultiplier was set too high for parent height: " + sizeMultiplier
                        + ". Resetting.")
            sizeMultiplier = 1
        }
    }
    readonly property int diameter: parent ? Math.trunc(parent.height * 0.6 * sizeMultiplier) - 3 : 0
    onDiameterChanged: repaint()
    drawShape: function(ctx) {
        if (!icon.parent || icon.diameter <= 0)
            return
        const r = icon.diameter / 2
        const k = 0.5522848 * r
        const cx = Math.trunc(icon.parent.width / 2)
        const cy = Math.trunc(icon.parent.height / 2)
        ctx.moveTo(cx + r, cy)
        ctx.bezierCurveTo(cx + r, cy + k, cx + k, cy + r, cx, cy + r)
        ctx.bezierCurveTo(cx - k, cy + r, cx - r, cy + k, cx - r, cy)
        ctx.bezierCurveTo(cx - r, cy - k, cx - k, cy - r, cx, cy - r)
        ctx.bezierCurveTo(cx + k, cy - r, cx + r, cy - k, cx + r, cy)
    }
}
