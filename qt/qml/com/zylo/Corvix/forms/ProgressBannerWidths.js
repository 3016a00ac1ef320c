// The widths in a wizard's progress banner, the one rule of the image and
// the time alignment banners: the step icons share a part of the window's
// width equally, and the arrows between them share another, each arrow no
// wider than its banner allows.
.pragma library

// The window's width times the icons' part, divided among the icons.
function stateIconWidth(windowWidth, iconsFactor, iconsUsed) {
    return windowWidth * iconsFactor / iconsUsed
}

// The window's width times the arrows' part, divided among the arrows
// between the icons, at most `maxArrowWidth`.
function arrowIconWidth(windowWidth, arrowsFactor, iconsUsed, maxArrowWidth) {
    return Math.min(windowWidth * arrowsFactor / (iconsUsed - 1), maxArrowWidth)
}
