// The two popup toggles of the image view's movable buttons. `placement` is
// what gives the rules (the App singleton, or the module's window, which
// forwards to it) and `overlay` the overlay of the window that holds the
// clicked instance, so that the popup opens in that window and every
// coordinate is in that overlay's space. Both place the popup on every
// click, also the one that closes it, and the popup keeps that place while
// it shows (PopupPlacement.js).
.pragma library
.import "../../PopupPlacement.js" as Placement

function frameOffersASide(frame) {
    return Placement.frameOffersASide(frame)
}

// Over a neighbouring frame when the module's frame has one, else right
// aligned in the module on top of its bar; the tab's other frames dim while
// the popup opens (the popup clears the dimming as it hides).
function togglePlacedByFrame(placement, overlay, button, popup, ivModule, ivModuleModel, xOffset, yOffset) {
    popup.parent = overlay
    const frame = ivModuleModel ? ivModuleModel.frame : null
    const rule = frameOffersASide(frame)
            ? () => placement.findXYToPlacePopupOutsideOfModule(popup, ivModule, frame)
            : () => placement.findRelativeCoordsFromPopupToApp(popup, ivModule, button, xOffset, yOffset)
    if (Placement.toggle(popup, rule) && frame && frame.tab)
        frame.tab.dimAllFramesExcept(frame)
}

// Its left edge at the button's, on top of the bar, whatever the frame
// offers; nothing dims.
function togglePlacedByButton(placement, overlay, button, popup, ivModule, xOffset, yOffset) {
    popup.parent = overlay
    Placement.toggle(popup, () => placement.findRelativeCoordsFromPopupToApp(popup, ivModule, button, xOffset, yOffset,
                                                                            true))
}
