import QtQuick
import com.zylo.qorui

// The ROI import and export actions: four small ROI shapes (rectangle,
// ellipse, spot cursor, line) in two rows on a 26 x 26 canvas, beside a
// file glyph at the right edge.
Item {
    id: iconItem

    property color iconColor: ZyloColors.cameraBarForegroundColor

    anchors.fill: parent

    onIconColorChanged: iconCanvas.requestPaint()
    onVisibleChanged: iconCanvas.requestPaint()

    Canvas {
        id: iconCanvas
        objectName: "iconCanvas"
        width: 26
        height: 26
        anchors.left: parent.left
        anchors.leftMargin: 2
        anchors.top: parent.top
        anchors.topMargin: 2

        function drawEmptyEllipse(ctx, x, y, w, h) {
            const kappa = .5522848
            const ox = (w / 2) * kappa
            const oy = (h / 2) * kappa
            const xe = x + w
            const ye = y + h
            const xm = x + w / 2
            const ym = y + h / 2
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = iconItem.iconColor
            ctx.fillStyle = iconItem.iconColor
            ctx.moveTo(x, ym)
            ctx.bezierCurveTo(x, ym - oy, xm - ox, y, xm, y)
            ctx.bezierCurveTo(xm + ox, y, xe, ym - oy, xe, ym)
            ctx.bezierCurveTo(xe, ym + oy, xm + ox, ye, xm, ye)
            ctx.bezierCurveTo(xm - ox, ye, x, ym + oy, x, ym)
            ctx.closePath()
            ctx.stroke()
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width
            const h = height
            const xHalfwayOver = Math.floor(w / 2)
            const yHalfwayDown = Math.floor(h * 0.50)
            const yThreeQuarterswayDown = Math.floor(h * 0.75)

            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = iconItem.iconColor
            ctx.strokeRect(1, 2, xHalfwayOver - 3, yHalfwayDown - 3)

            drawEmptyEllipse(ctx, xHalfwayOver + 2, 2, xHalfwayOver - 3, yHalfwayDown - 2)

            ctx.lineWidth = 1
            ctx.fillStyle = iconItem.iconColor
            ctx.strokeStyle = iconItem.iconColor
            ctx.fillRect(0, yThreeQuarterswayDown, 4, 4)
            ctx.fillRect(4, yThreeQuarterswayDown - 3, 4, 3)
            ctx.fillRect(8, yThreeQuarterswayDown, 4, 4)
            ctx.fillRect(4, yThreeQuarterswayDown + 4, 4, 3)

            ctx.beginPath()
            ctx.lineWidth = 3
            ctx.strokeStyle = iconItem.iconColor
            ctx.moveTo(xHalfwayOver + 2, h)
            ctx.lineTo(w - 1, yHalfwayDown + 3)
            ctx.stroke()
        }
    }

    Text {
        id: fileIconText
        objectName: "fileIconText"
        width: 26
        height: 26
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 2
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        text: "\uf15b"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: iconItem.iconColor
    }
}
