// What the two camera controller buttons share: the controller view moved
// into the button's popup, the popup sized and placed and then toggled, and
// the no-controller popup toggled over the button. `button` is the
// controller button with its required properties; `overlay` the overlay
// layer of the button's window; `app` what gives the placement rules (the
// module's window view, else the shared rules). Each popup keeps its place
// while it shows (PopupPlacement.js).
.pragma library
.import "../../PopupPlacement.js" as Placement

function frameHasNoNeighbourSide(frame) {
    return !Placement.frameOffersASide(frame)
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
        Placement.toggle(popup, () => app.findRelativeCoordsFromPopupToApp(popup, button.ivModule, button, button.xOffset,
                                                                          0, false))
        return
    }
    const rule = () => app.findXYToPlacePopupOutsideOfModule(popup, button.ivModule, frame)
    if (popup.visible) {
        Placement.toggle(popup, rule)
        return
    }
    popup.aboutToHide.connect(button, button.clearDimming)
    Placement.toggle(popup, rule)
    if (frame.tab)
        frame.tab.dimAllFramesExcept(frame)
}

function toggleNoControllerPopup(button, overlay, app) {
    const popup = button.noCntlrPopup
    if (overlay)
        popup.parent = overlay
    Placement.toggle(popup, () => app.findXYToPlacePopupRelativeToButton(popup, button, (button.width - popup.width) / 2,
                                                                        button.height))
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
