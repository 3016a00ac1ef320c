import QtQuick

// The canvas the stroked shape icons draw on: repainted when the colour,
// the size or the visibility changes.
Canvas {
    id: canvas
    property color iconColor: "white"
    property real sizeMultiplier: 1
    property var drawShape: function(ctx) {}
    anchors.fill: parent
    onIconColorChanged: requestPaint()
    onSizeMultiplierChanged: requestPaint()
    onVisibleChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.strokeStyle = iconColor
        ctx.lineWidth = 2
        ctx.beginPath()
        drawShape(ctx)
        ctx.stroke()
    }
}
