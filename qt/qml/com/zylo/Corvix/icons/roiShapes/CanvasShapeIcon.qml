import QtQuick

// The canvas the stroked shape icons draw on: repainted when the colour,
// the size or the visibility changes. A hidden canvas waits until it shows:
// icons that swap shapes by visibility keep many of them hidden.
Canvas {
    id: canvas
    property color iconColor: "white"
    property real sizeMultiplier: 1
    property var drawShape: function(ctx) {}
    function repaint() {
        if (visible)
            requestPaint()
    }
    anchors.fill: parent
    onIconColorChanged: repaint()
    onSizeMultiplierChanged: repaint()
    onVisibleChanged: repaint()
    onWidthChanged: repaint()
    onHeightChanged: repaint()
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
