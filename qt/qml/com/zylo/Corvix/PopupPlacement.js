// Where the views' popups go. place() is the one way a popup is placed: it
// gives the popup a rule, a function of no arguments that returns its
// top-left corner in the popup's parent (the placement area, the window's
// overlay for most popups), applies it and keeps it while the popup shows:
// the style's popups run the rule again whenever their size or their
// area's changes, and keep themselves inside their window. The other
// functions are the rules' geometry: each returns a point in the popup's
// parent item, worked out from the sizes of that moment.
.pragma library

// Places the popup by `rule` now and whenever its size or its area's
// changes while it shows. A popup that is not the style's is placed once.
function place(popup, rule) {
    if (popup.placement && popup.placement.rule !== undefined)
        popup.placement.rule = rule
    const point = rule()
    popup.x = point.x
    popup.y = point.y
}

// The toggle of a popup's button: placed for this click (also when it
// closes), then closed when shown, else opened. True when it opened.
function toggle(popup, rule) {
    place(popup, rule)
    if (popup.visible) {
        popup.close()
        return false
    }
    popup.open()
    return true
}

function areaOf(popup) {
    const area = popup.parent
    return { w: area ? area.width : 0, h: area ? area.height : 0 }
}

// A control's rectangle in the popup's area.
function rectIn(area, control) {
    const origin = area ? area.mapFromItem(control, 0, 0) : Qt.point(0, 0)
    return { x: origin.x, y: origin.y, w: control.width, h: control.height }
}

// Negatives to 0, then an overflow to the right or bottom pulled back: a
// popup larger than its area ends at a negative coordinate, flush with
// the area's far edge.
function clampNegativesFirst(x, y, popup) {
    const a = areaOf(popup)
    if (x < 0)
        x = 0
    if (y < 0)
        y = 0
    if (x + popup.width > a.w)
        x = a.w - popup.width
    if (y + popup.height > a.h)
        y = a.h - popup.height
    return Qt.point(x, y)
}

// On top of the button's bar: its bottom edge a button's height (and
// yOffset) above the module's bottom; right aligned in the module (xOffset
// from its right edge), or with its left edge xOffset from the button's.
function aboveBar(popup, module, button, xOffset, yOffset, leftAlign) {
    const m = rectIn(popup.parent, module)
    const b = rectIn(popup.parent, button)
    const x = leftAlign ? b.x + xOffset : m.x + m.w - popup.width - xOffset
    const y = m.y + m.h - popup.height - b.h - yOffset
    return clampNegativesFirst(x, y, popup)
}

// Over a neighbouring frame: the first side the frame allows, in the order
// above, below, left, right, centred along that side.
function outsideOfModule(popup, module, frameModel) {
    const m = rectIn(popup.parent, module)
    const pw = popup.width
    const ph = popup.height
    let x = 0
    let y = 0
    if (frameModel.canDisplayPopupAboveFrame) {
        x = m.x + m.w / 2 - pw / 2
        y = m.y - ph
    } else if (frameModel.canDisplayPopupBelowFrame) {
        x = m.x + m.w / 2 - pw / 2
        y = m.y + m.h
    } else if (frameModel.canDisplayPopupToLeftOfFrame) {
        x = m.x - pw
        y = m.y + m.h / 2 - ph / 2
    } else if (frameModel.canDisplayPopupToRightOfFrame) {
        x = m.x + m.w
        y = m.y + m.h / 2 - ph / 2
    }
    return clampNegativesFirst(x, y, popup)
}

// Whether the frame has a neighbour for a popup on any side.
function frameOffersASide(frame) {
    return !!frame && (frame.canDisplayPopupAboveFrame || frame.canDisplayPopupBelowFrame
                       || frame.canDisplayPopupToLeftOfFrame || frame.canDisplayPopupToRightOfFrame)
}

function relativeToButton(popup, button, xOffset, yOffset) {
    const b = rectIn(popup.parent, button)
    return clampNegativesFirst(b.x + xOffset, b.y - yOffset, popup)
}

function leftOfButton(popup, module, button, xOffset, yOffset) {
    const m = rectIn(popup.parent, module)
    const b = rectIn(popup.parent, button)
    return clampNegativesFirst(m.x + m.w - popup.width - b.w - xOffset, b.y - yOffset, popup)
}

function rightOfButton(popup, module, button, xOffset, yOffset) {
    const b = rectIn(popup.parent, button)
    return clampNegativesFirst(b.x + b.w - xOffset, b.y - yOffset, popup)
}

// Beside the button by the alignment's horizontal bits (align & 0x0F) and
// vertical bits (align & 0xF0), flipped when the first side has no room;
// the overflow is pulled back before negatives become 0, so a popup
// larger than its area ends at 0. A centred popup smaller than the module
// is then kept inside it.
function insideModule(popup, module, button, align, offset) {
    const off = offset === undefined ? Qt.point(0, 0) : offset
    const a = areaOf(popup)
    const b = rectIn(popup.parent, button)
    const horizontal = align & 0x0F
    const vertical = align & 0xF0
    let x = alongAxis(b.x, b.w, popup.width, off.x, a.w, horizontal === Qt.AlignRight, horizontal === Qt.AlignHCenter)
    let y = alongAxis(b.y, b.h, popup.height, off.y, a.h, vertical === Qt.AlignBottom, vertical === Qt.AlignVCenter)
    x = Math.max(0, Math.min(x, a.w - popup.width))
    y = Math.max(0, Math.min(y, a.h - popup.height))
    if (module) {
        const m = rectIn(popup.parent, module)
        if (horizontal === Qt.AlignHCenter)
            x = keptWithin(x, popup.width, m.x, m.w)
        if (vertical === Qt.AlignVCenter)
            y = keptWithin(y, popup.height, m.y, m.h)
    }
    return Qt.point(x, y)
}

// One axis of insideModule: the popup's start along it, after the button
// (before it when that has no room and before has), centred on it, or
// before it (after it when that has no room and after has).
function alongAxis(start, length, size, offset, room, after, centred) {
    if (centred)
        return start + length / 2 - size / 2 + offset
    if (after) {
        const behind = start + length + offset
        return behind + size > room && start - size - offset >= 0 ? start - size - offset : behind
    }
    const ahead = start - size + offset
    return ahead < 0 && start + length - offset <= room ? start + length - offset : ahead
}

// A popup shorter than the module along an axis kept within the module.
function keptWithin(position, size, start, length) {
    if (size >= length)
        return position
    return Math.max(start, Math.min(position, start + length - size))
}

// The object's top-left corner in global (screen) coordinates.
function globalCoords(obj) {
    const p = obj.parent.mapToGlobal(obj.x, obj.y)
    return { x: p.x, y: p.y }
}

function fromGlobal(obj, x, y) {
    const p = obj.parent.mapFromGlobal(x, y)
    return Qt.point(p.x, p.y)
}

// Right of the control when the object fits before the window's right
// edge, else left of it; bottom edges aligned when there is room above,
// else top edges, else flush with the window's bottom.
function rightOrLeftOfControl(obj, cntrl, window, offset) {
    const off = offset === undefined ? { x: 0, aboveY: 0, belowY: 0 } : offset
    const c = globalCoords(cntrl)
    let x = 0
    let y = 0
    if (c.x + cntrl.width + obj.width < window.x + window.width)
        x = c.x + cntrl.width + off.x
    else
        x = c.x - obj.width - off.x
    if (c.y - cntrl.height - window.y > obj.height)
        y = c.y + cntrl.height - obj.height + off.aboveY
    else if (window.y + window.height - c.y > obj.height)
        y = c.y - off.belowY
    else
        y = window.y + window.height - obj.height
    return fromGlobal(obj, x, y)
}

// Above the control when there is room, else below it; left edges
// aligned unless that would pass the window's right edge.
function aboveOrBelowControl(obj, cntrl, window, offset) {
    const off = offset === undefined ? { x: 0, y: 0 } : offset
    const c = globalCoords(cntrl)
    let x = 0
    let y = 0
    if (c.y - window.y > obj.height)
        y = c.y - obj.height - off.y
    else
        y = c.y + cntrl.height + off.y
    if (window.x + window.width - c.x + cntrl.width > obj.width)
        x = c.x + off.x
    else
        x = window.x + window.width - obj.width
    return fromGlobal(obj, x, y)
}
