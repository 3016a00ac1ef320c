import QtQuick

// A closed loop of four quadratic curves through the thirds of the parent's
// size times the multiplier, from the icon's top-left corner. A multiplier
// above 1 is dropped for 1 when the icon is made.
CanvasShapeIcon {
    id: icon
    Component.onCompleted: {
        if (sizeMultiplier > 1) {
            console.log("FreehandRoiShapeIcon: sizeMultiplier was set too high: " + sizeMultiplier + ". Resetting.")
            sizeMultiplier = 1
        }
    }
    drawShape: function(ctx) {
        if (!icon.parent)
            return
        const w = Math.trunc(icon.parent.width * icon.sizeMultiplier)
        const h = Math.trunc(icon.parent.height * icon.sizeMultiplier)
        ctx.moveTo(w / 3, h / 3)
        ctx.quadraticCurveTo(w / 2, 0, 2 * w / 3, h / 3)
        ctx.quadraticCurveTo(w, h / 2, 2 * w / 3, 2 * h / 3)
        ctx.quadraticCurveTo(w / 2, h, w / 3, 2 * h / 3)
        ctx.quadraticCurveTo(0, h / 2, w / 3, h / 3)
    }
}
