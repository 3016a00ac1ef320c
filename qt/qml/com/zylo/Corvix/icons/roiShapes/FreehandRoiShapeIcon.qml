import QtQuick
import "RoiShapeSizeCheck.js" as SizeCheck

// A closed loop of four quadratic curves through the corners of the middle
// third of a freehandWidth x freehandHeight box drawn from the icon's
// top-left corner (so it is centred only at multiplier 1).
Item {
    id: freehandItem
    property color iconColor: "white"
    property double sizeMultiplier: 1
    property double reductionFactor: 1
    property int freehandHeight: parent ? parent.height * reductionFactor * sizeMultiplier : 0
    property int freehandWidth: parent ? parent.width * reductionFactor * sizeMultiplier : 0

    anchors.fill: parent
    anchors.margins: 0

    onIconColorChanged: freehandCanvas.requestPaint()
    onVisibleChanged: freehandCanvas.requestPaint()

    Component.onCompleted: {
        if (SizeCheck.tooHigh("FreehandRoiShapeIcon", sizeMultiplier, reductionFactor, height, false)) {
            freehandHeight = height * reductionFactor
            freehandWidth = width * reductionFactor
        }
    }

    Canvas {
        id: freehandCanvas
        objectName: "freehandCanvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = freehandItem.freehandWidth
            const h = freehandItem.freehandHeight
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = freehandItem.iconColor
            ctx.moveTo(w / 3, h / 3)
            ctx.quadraticCurveTo(w / 2, 0, 2 * (w / 3), h / 3)
            ctx.quadraticCurveTo(w, h / 2, 2 * (w / 3), 2 * (h / 3))
            ctx.quadraticCurveTo(w / 2, h, w / 3, 2 * (h / 3))
            ctx.quadraticCurveTo(0, h / 2, w / 3, h / 3)
            ctx.stroke()
        }
    }
}
