// What the two camera controller buttons share: the controller view moved
// into the button's popup, the popup sized and placed and then toggled, and
// the no-controller popup toggled over the button. `button` is the
// controller button with its required properties; `overlay` the overlay
// layer of the button's window; `app` what places popups (the module's
// window view, else the shared rules).
.pragma library

function frameHasNoNeighbourSide(frame) {
    return !frame || (!frame.canDisplayPopupAboveFrame && !frame.canDisplayPopupBelowFrame
                      && !frame.canDisplayPopupToLeftOfFrame && !frame.canDisplayPopupToRightOfFrame)
}

// fillTarget gives the item the view is to fill, read again whenever the
// view moves to another parent.
function showInPopup(button, view, overlay, fillTarget, app) {
    const popup = button.popup
    if (overlay)
        popup.parent = overlay
    moveInto(button.backend, view, button.popupContainer, fillTarget)
    popup.width = view.implicitWidth + 2
    popup.height = view.implicitHeight + button.titleHeight
    const frame = button.ivModuleModel ? button.ivModuleModel.frame : null
    if (frameHasNoNeighbourSide(frame)) {
        const point = app.findRelativeCoordsFromPopupToApp(popup, button.ivModule, button, button.xOffset, 0, false)
        popup.x = point.x
        popup.y = point.y
        if (popup.visible)
            popup.close()
        else
            popup.open()
        return
    }
    const point = app.findXYToPlacePopupOutsideOfModule(popup, button.ivModule, frame)
    popup.x = point.x
    popup.y = point.y
    if (popup.visible) {
        popup.close()
        return
    }
    popup.aboutToHide.connect(button, button.clearDimming)
    popup.open()
    if (frame.tab)
        frame.tab.dimAllFramesExcept(frame)
}

function toggleNoControllerPopup(button, overlay, app) {
    const popup = button.noCntlrPopup
    if (overlay)
        popup.parent = overlay
    const point = app.findXYToPlacePopupRelativeToButton(popup, button, (button.width - popup.width) / 2, button.height)
    popup.x = point.x
    popup.y = point.y
    if (popup.visible)
        popup.close()
    else
        popup.open()
}

// Moves a borrowed controller view into `target` and makes it fill what
// `fillTarget` gives, now and after its later moves. The anchors its last
// place set go first: a view still anchored to an item that is no longer
// its parent takes that item's size and warns. The view itself is never
// called into.
function moveInto(backend, view, target, fillTarget) {
    view.anchors.fill = undefined
    view.anchors.centerIn = undefined
    if (backend)
        backend.reparentItem(view, target)
    else
        view.parent = target
    view.anchors.fill = Qt.binding(fillTarget)
}
