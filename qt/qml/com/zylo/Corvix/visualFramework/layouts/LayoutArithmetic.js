.pragma library

// The arithmetic of the frame layouts: preferred pane sizes from the frames'
// fractions of the whole layout, clamped to the minimum frame size, and the
// fractions to write back after a correction. Pure functions of numbers, so
// that each layout's order of tests and its pixel allowances are kept in one
// place.
//
// Panes are named "f0" to "f3" (the tab's frames 0 to 3), "row0" and "row1"
// (the quadrant's rows) and "pair" (the inner split view of a three-frame
// layout). A result is { sizes: { pane: size }, fractions: { frame: value } }
// with `fractions` null when nothing is to be written.

// Allowance for the gap between two panes (the handle is 5 pixels; a layout
// spends 6 per gap, or 3 per pane where its heights say so).
var kGap = 6
var kHalfGap = 3

// A fraction a layout may size a pane by: finite, above 0 and at most 1. A
// workspace file can hold anything; a frame given another value is sized as
// a new frame is.
function usableFraction(value) {
    return isWritableFraction(value) ? value : 0.5
}

function isWritableFraction(value) {
    return typeof value === "number" && isFinite(value) && value > 0 && value <= 1
}

// Whether the container holds two minimum panes and the gap. Below that a
// correction still sizes the panes, but writes no fraction: the other pane
// would get less than the minimum (below 0 in a very small layout) and the
// user's proportions are kept for when the layout grows again.
function roomForTwo(size, minimum) {
    return size >= 2 * minimum + kGap
}

// Two panes along one axis, the first tested first: the first found below
// the minimum gets it, the other what is left after the gap.
function clampPair(size, first, second, minimum) {
    if (first < minimum)
        return { first: minimum, second: size - kGap - minimum, corrected: true }
    if (second < minimum)
        return { first: size - kGap - minimum, second: minimum, corrected: true }
    return { first: first, second: second, corrected: false }
}

// The fractions of the frames, each preferred size divided by the container
// size, or null when nothing is to be written.
function written(corrected, size, minimum, frames) {
    if (!corrected || !roomForTwo(size, minimum))
        return null
    const fractions = {}
    for (const index in frames)
        fractions[index] = frames[index] / size
    return fractions
}

// ---- Widths (W: the container's width; w: the four width fractions) -------

function restoreWidths(type, W, w, minimum) {
    switch (type) {
    case 1: return twoPlusOneHorizontalWidths(W, w, minimum)
    case 2: return quadrantWidths(W, w, minimum)
    case 3: return onePlusTwoVerticalWidths(W, w, minimum)
    case 4: return twoPlusOneVerticalWidths(W, w, minimum)
    case 5: return onePlusTwoHorizontalWidths(W, w, minimum)
    case 6: return twoHorizontalWidths(W, w)
    case 7: return twoVerticalWidths(W, w, minimum)
    default: return { sizes: {}, fractions: null }
    }
}

// Side by side; the right frame is tested first.
function twoVerticalWidths(W, w, minimum) {
    const r = clampPair(W, W * w[1], W * w[0], minimum)
    return { sizes: { f1: r.first, f0: r.second }, fractions: written(r.corrected, W, minimum, { 0: r.second, 1: r.first }) }
}

// Stacked: both span the layout, nothing to correct.
function twoHorizontalWidths(W, w) {
    return { sizes: { f0: W * w[0], f1: W * w[1] }, fractions: null }
}

// Two rows, each corrected by itself; all four written when either was.
function quadrantWidths(W, w, minimum) {
    const top = clampPair(W, W * w[0], W * w[1], minimum)
    const bottom = clampPair(W, W * w[2], W * w[3], minimum)
    return {
        sizes: { f0: top.first, f1: top.second, f2: bottom.first, f3: bottom.second },
        fractions: written(top.corrected || bottom.corrected, W, minimum,
                           { 0: top.first, 1: top.second, 2: bottom.first, 3: bottom.second })
    }
}

// Frames 0 and 1 above, frame 2 across: the pair's left frame is tested first.
function twoPlusOneHorizontalWidths(W, w, minimum) {
    const r = clampPair(W, W * w[0], W * w[1], minimum)
    return { sizes: { f0: r.first, f1: r.second }, fractions: written(r.corrected, W, minimum, { 0: r.first, 1: r.second }) }
}

// Frame 0 down the left is the remainder; the right column is tested first.
function onePlusTwoVerticalWidths(W, w, minimum) {
    const r = clampPair(W, W * w[1], W - kGap - W * w[1], minimum)
    const f2 = r.corrected ? r.first : W * w[2]
    return {
        sizes: { pair: r.first, f1: r.first, f2: f2, f0: r.second },
        fractions: written(r.corrected, W, minimum, { 0: r.second, 1: r.first, 2: f2 })
    }
}

// The left column takes frame 1's fraction; frame 2 down the right is the
// remainder. The column is tested first.
function twoPlusOneVerticalWidths(W, w, minimum) {
    const r = clampPair(W, W * w[1], W - kGap - W * w[1], minimum)
    return {
        sizes: { pair: r.first, f0: r.first, f1: r.first, f2: r.second },
        fractions: written(r.corrected, W, minimum, { 0: r.first, 1: r.first, 2: r.second })
    }
}

// Frame 0 across the top always spans; the pair's right frame is tested first.
function onePlusTwoHorizontalWidths(W, w, minimum) {
    const r = clampPair(W, W * w[2], W * w[1], minimum)
    return {
        sizes: { f0: W, f1: r.second, f2: r.first },
        fractions: written(r.corrected, W, minimum, { 0: W, 1: r.second, 2: r.first })
    }
}

// ---- Heights (S: the safe height; h: the four height fractions) ------------

function restoreHeights(type, S, h, minimum) {
    switch (type) {
    case 1: return twoPlusOneHorizontalHeights(S, h, minimum)
    case 2: return quadrantHeights(S, h, minimum)
    case 3: return onePlusTwoVerticalHeights(S, h, minimum)
    case 4: return twoPlusOneVerticalHeights(S, h, minimum)
    case 5: return onePlusTwoHorizontalHeights(S, h, minimum)
    case 6: return twoHorizontalHeights(S, h, minimum)
    default: return { sizes: {}, fractions: null }
    }
}

// Stacked; the upper frame is tested first.
function twoHorizontalHeights(S, h, minimum) {
    const r = clampPair(S, S * h[0], S * h[1], minimum)
    return { sizes: { f0: r.first, f1: r.second }, fractions: written(r.corrected, S, minimum, { 0: r.first, 1: r.second }) }
}

// Rows follow the left frame of each; 3 pixels of the allowance per row. A
// corrected row gets the minimum less 3, which the row's own minimum then
// holds.
function quadrantHeights(S, h, minimum) {
    let top = S * h[0] - kHalfGap
    let bottom = S * h[2] - kHalfGap
    const f = [S * h[0] - kHalfGap, S * h[1] - kHalfGap, S * h[2] - kHalfGap, S * h[3] - kHalfGap]
    let corrected = false
    if (top < minimum || f[0] < minimum) {
        top = f[0] = f[1] = minimum - kHalfGap
        bottom = f[2] = f[3] = S - kHalfGap - minimum
        corrected = true
    } else if (bottom < minimum || f[2] < minimum) {
        bottom = f[2] = f[3] = minimum - kHalfGap
        top = f[0] = f[1] = S - kHalfGap - minimum
        corrected = true
    }
    return {
        sizes: { row0: top, row1: bottom, f0: f[0], f1: f[1], f2: f[2], f3: f[3] },
        fractions: written(corrected, S, minimum, { 0: f[0], 1: f[1], 2: f[2], 3: f[3] })
    }
}

// The top row and its frames are tested first, then frame 2 across the bottom.
function twoPlusOneHorizontalHeights(S, h, minimum) {
    const r = clampPair(S, Math.min(S * h[0], S * h[1]), S * h[2], minimum)
    const f0 = r.corrected ? r.first : S * h[0]
    const f1 = r.corrected ? r.first : S * h[1]
    return {
        sizes: { pair: f0, f0: f0, f1: f1, f2: r.second },
        fractions: written(r.corrected, S, minimum, { 0: f0, 1: f1, 2: r.second })
    }
}

// Frame 0 keeps the full height; the right column's upper frame is tested
// first, 3 pixels off each.
function onePlusTwoVerticalHeights(S, h, minimum) {
    const r = clampPair(S, S * h[1] - kHalfGap, S * h[2] - kHalfGap, minimum)
    return {
        sizes: { f1: r.first, f2: r.second, pair: S },
        fractions: written(r.corrected, S, minimum, { 0: S, 1: r.first, 2: r.second })
    }
}

// The left column takes the full height; its upper frame is tested first.
function twoPlusOneVerticalHeights(S, h, minimum) {
    const r = clampPair(S, S * h[0], S * h[1], minimum)
    return {
        sizes: { pair: S, f0: r.first, f1: r.second },
        fractions: written(r.corrected, S, minimum, { 0: r.first, 1: r.second, 2: S })
    }
}

// Frame 0 across the top is tested first, then the bottom row (frame 2
// shares frame 1's row), 3 pixels off each.
function onePlusTwoHorizontalHeights(S, h, minimum) {
    const r = clampPair(S, S * h[0] - kHalfGap, S * h[1] - kHalfGap, minimum)
    const f2 = r.corrected ? r.second : S * h[2] - kHalfGap
    return {
        sizes: { f0: r.first, f1: r.second, f2: f2 },
        fractions: written(r.corrected, S, minimum, { 0: r.first, 1: r.second, 2: f2 })
    }
}
