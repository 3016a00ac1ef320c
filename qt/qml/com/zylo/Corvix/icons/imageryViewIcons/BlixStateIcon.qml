import QtQuick
import com.zylo.qorui

// The fusion state: two overlapping rings, their overlap filled once the
// pair is aligned, and a red bar across them while fusion cannot be used.
// Drawn again whenever one of its inputs changes, so a cross-out or a fill
// that comes or goes with an unchanged colour is never left stale.
Item {
    id: icon

    property int designedWidth: 28
    property int designedHeight: 28
    property color iconColor: ZyloColors.cameraBarForegroundColor
    property bool fillOverlap: false
    property bool crossout: false
    property color crossoutColor: ZyloColors.corvixAccentRed

    // Geometry from the real-valued size; the int properties cut fractions
    // off toward zero, so a bar top of -0.5 is 0, not -1.
    property int circleWidth: width * 0.5
    property int circleCenterX1: Math.floor(width * 0.4)
    property int circleCenterY1: Math.floor(height * 0.6)
    property int circleCenterX2: Math.floor(width * 0.6)
    property int circleCenterY2: Math.floor(height * 0.4)
    property int crossoutBarLeftTopX: 0
    property int crossoutBarLeftTopY: height * 0.5 - 5

    // How many times the canvas has been drawn; for the tests.
    readonly property alias paintCount: circleCanvas.paintCount

    width: designedWidth
    height: designedHeight

    onIconColorChanged: circleCanvas.requestPaint()
    onFillOverlapChanged: circleCanvas.requestPaint()
    onCrossoutChanged: circleCanvas.requestPaint()
    onCrossoutColorChanged: circleCanvas.requestPaint()
    onVisibleChanged: circleCanvas.requestPaint()
    Component.onCompleted: circleCanvas.requestPaint()

    Canvas {
        id: circleCanvas
        objectName: "circleCanvas"
        property int paintCount: 0
        anchors.centerIn: parent
        width: icon.width
        height: icon.height

        function drawCircle(ctx, centerX, centerY, radius) {
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = icon.iconColor
            ctx.arc(centerX, centerY, radius, 0, 2 * Math.PI, false)
            ctx.stroke()
        }

        // The lens between the rings, its two tips cut off by straight
        // segments: circle 2 from its lowest to its leftmost point, then
        // circle 1 from its top to its rightmost point.
        function drawOverlap(ctx, x1, y1, x2, y2, circleWidth) {
            const radius = circleWidth / 2
            ctx.beginPath()
            ctx.fillStyle = icon.iconColor
            ctx.arc(x2, y2, radius, 0.5 * Math.PI, Math.PI, false)
            ctx.arc(x1, y1, radius, 1.5 * Math.PI, 2 * Math.PI, false)
            ctx.closePath()
            ctx.fill()
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const radius = icon.circleWidth / 2
            drawCircle(ctx, icon.circleCenterX1, icon.circleCenterY1, radius)
            drawCircle(ctx, icon.circleCenterX2, icon.circleCenterY2, radius)
            if (icon.fillOverlap)
                drawOverlap(ctx, icon.circleCenterX1, icon.circleCenterY1,
                            icon.circleCenterX2, icon.circleCenterY2, icon.circleWidth)
            if (icon.crossout) {
                ctx.beginPath()
                ctx.fillStyle = icon.crossoutColor
                ctx.fillRect(icon.crossoutBarLeftTopX, icon.crossoutBarLeftTopY, icon.width, 9)
            }
            ++paintCount
        }
    }
}
