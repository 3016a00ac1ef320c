.pragma library

// The right-pointing arrow: a head of `headSize` with a one-pixel flat tip
// at x `width`, and a 5-pixel rod that ends inside the head. Its band is
// fixed at y 0 to 18, whatever the height of the canvas.
function paint(ctx, width, headSize, color) {
    ctx.reset()
    ctx.fillStyle = color
    ctx.beginPath()
    ctx.moveTo(width - headSize, 0)
    ctx.lineTo(width, 9)
    ctx.lineTo(width, 10)
    ctx.lineTo(width - headSize, 18)
    ctx.closePath()
    ctx.fill()
    ctx.beginPath()
    ctx.moveTo(0, 7)
    ctx.lineTo(0, 12)
    ctx.lineTo(width - 5, 12)
    ctx.lineTo(width - 5, 7)
    ctx.closePath()
    ctx.fill()
}
