.pragma library

// The decisions of the application window, as functions of plain values so
// that they can be tried without a window: what a close covers, what Escape
// does, and what a drag shows and a drop does.

// A close of the only window, or any close once the quit command asked for
// all windows, covers the whole workspace; any other covers the window.
function closingCoversWorkspace(windowCount, exitAllWindows) {
    return windowCount === 1 || exitAllWindows === true
}

// "cancelMove", "cancelInsert" (closing the waiting module's document first
// when it is an image view, kind 1) or "signal".
function escapeAction(moduleIsMoving, newModuleFramingInProgress, waitingModuleKind) {
    if (moduleIsMoving)
        return { action: "cancelMove", closeDocument: false }
    if (newModuleFramingInProgress)
        return { action: "cancelInsert", closeDocument: waitingModuleKind === 1 }
    return { action: "signal", closeDocument: false }
}

// What a drag over the window shows: { accepted, text, warning }. `droppable`
// holds, per URL, whether it names a local file or folder.
function dragNotice(urls, droppable, prerelease) {
    if (!urls || urls.length === 0)
        return { accepted: false, text: "", warning: false }
    if (urls.length > 2)
        return { accepted: true, warning: true,
                 text: qsTr("Warning:\n\n You may only drag a single image, video, workspace, folder of images, or a pair of IR + visible files.") }
    for (let i = 0; i < urls.length; ++i) {
        if (!droppable || droppable[i] !== true)
            return { accepted: true, warning: true, text: qsTr("Warning:\n\n Only local files and folders can be opened.") }
    }
    if (urls.length === 2) {
        // A pair opens as infrared and visible files only in beta builds;
        // otherwise the first item opens alone, and the notice says so.
        if (prerelease === "BETA")
            return { accepted: true, warning: false, text: qsTr("Dragging an IR and visible pair of items...") }
        return { accepted: true, warning: false, text: qsTr("Dragging two items: only the first one will be opened...") }
    }
    return { accepted: true, warning: false, text: qsTr("Dragging item...") }
}

// What a drop does: { kind, url, irUrl, visibleUrl }, kind one of "ignore",
// "reloadWorkspace" (the open workspace, changed: ask first),
// "workspaceUnchanged", "switchWorkspace" (ask first), "openPair",
// "openFile". `state` holds popupOpen, moduleIsMoving,
// newModuleFramingInProgress, switchInProgress, workspaceUrl,
// workspaceDirty and prerelease.
function dropAction(urls, droppable, state) {
    const ignore = { kind: "ignore" }
    if (!urls || urls.length === 0 || urls.length > 2)
        return ignore
    if (state.popupOpen || state.moduleIsMoving || state.newModuleFramingInProgress || state.switchInProgress)
        return ignore
    if (!droppable || droppable[0] !== true)
        return ignore
    const first = String(urls[0])
    if (first.endsWith(".obxwsp")) {
        if (first === String(state.workspaceUrl))
            return { kind: state.workspaceDirty ? "reloadWorkspace" : "workspaceUnchanged", url: first }
        return { kind: "switchWorkspace", url: first }
    }
    if (state.prerelease === "BETA" && urls.length === 2) {
        if (droppable[1] !== true)
            return ignore
        const second = String(urls[1])
        if (first.endsWith(".tif") || first.endsWith(".tiff"))
            return { kind: "openPair", irUrl: second, visibleUrl: first }
        return { kind: "openPair", irUrl: first, visibleUrl: second }
    }
    return { kind: "openFile", url: first }
}
