import QtQuick
import com.zylo.qorui

// The fusion state: two overlapping rings, their overlap filled once the
// pair is aligned, and a red bar across them while fusion cannot be used.
// Drawn again whenever one of its inputs changes, so a cross-out or a fill
// that comes or goes with an unchanged colour is never left stale.
Item {
    id: blixStateIcon

    property int designedWidth: 28
    property int designedHeight: 28
    property color iconColor: ZyloColors.cameraBarForegroundColor
    property bool fillOverlap: false
    property bool crossout: false
    property color crossoutColor: ZyloColors.corvixAccentRed
    // How many times the canvas has been drawn; for the tests.
    readonly property alias paintCount: canvas.paintCount

    width: designedWidth
    height: designedHeight

    onIconColorChanged: canvas.requestPaint()
    onFillOverlapChanged: canvas.requestPaint()
    onCrossoutChanged: canvas.requestPaint()
    onCrossoutColorChanged: canvas.requestPaint()
    onVisibleChanged: canvas.requestPaint()
    Component.onCompleted: canvas.requestPaint()

    Canvas {
        id: canvas
        objectName: "blixStateCanvas"
        property int paintCount: 0
        width: blixStateIcon.width
        height: blixStateIcon.height
        anchors.centerIn: parent

        onPaint: {
            const ctx = getContext("2d")
            const w = Math.trunc(width)
            const h = Math.trunc(height)
            ctx.clearRect(0, 0, width, height)
            const circleWidth = w * 0.5
            const circleHeight = h * 0.5
            const r = circleWidth / 2
            const x1 = Math.floor(w * 0.4), y1 = Math.floor(h * 0.6)
            const x2 = Math.floor(w * 0.6), y2 = Math.floor(h * 0.4)
            ctx.lineWidth = 2
            ctx.strokeStyle = blixStateIcon.iconColor
            ctx.fillStyle = blixStateIcon.iconColor
            ctx.beginPath()
            ctx.arc(x1, y1, r, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.beginPath()
            ctx.arc(x2, y2, r, 0, 2 * Math.PI)
            ctx.stroke()
            if (blixStateIcon.fillOverlap) {
                ctx.beginPath()
                ctx.arc(x2, y2, r, Math.PI / 2, Math.PI)
                ctx.arc(x1, y1, r, 1.5 * Math.PI, 2 * Math.PI)
                ctx.closePath()
                ctx.fill()
            }
            if (blixStateIcon.crossout) {
                ctx.fillStyle = blixStateIcon.crossoutColor
                ctx.fillRect(0, h * 0.5 - 5, w, 9)
            }
            ++paintCount
        }
    }
}
