// The steps the image view's tests share: a recording opened in the real
// window, and a second view of a module model at a size of the test's
// choosing. `test` is the TestCase, `backend` the root object.
.pragma library

// Opens a generated recording through the root object, as the file toolbar
// does; its image view module once the view shows the first picture.
function openRecording(test, support, backend, name, frames, width, height) {
    const url = support.writeRecording(name, frames, width, height)
    test.verify(url !== "", "recording written")
    backend.openFile(url)
    const tabs = backend.windows.at(0).tabs
    test.tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
    const module = tabs.at(0).frames.at(0).selectedModule
    test.tryVerify(() => module.documentModel.filePlayer.opened, 20000)
    test.tryVerify(() => module.view !== null && module.view.width > 0, 5000)
    const image = test.findChild(module.view, "imageryView")
    test.tryVerify(() => !isNaN(image.actualZoom) && image.actualZoom > 0, 10000, "the picture is shown")
    test.tryVerify(() => support.laterPartsMade(module.view), 5000, "the view's later parts are made")
    return module
}

// Another view of the module model in `area`, of that size, made by the
// application's engine (`support` is TestSupport), as the window makes its
// views.
function sizedView(test, support, area, backend, module, width, height) {
    support.deleteViewsIn(area)
    area.width = width
    area.height = height
    const view = support.newViewIn(area, "qrc:/qt/qml/com/zylo/Corvix/modules/ImageryViewModule.qml",
                                   { model: module, moduleModel: module, backend: backend,
                                     corvixModel: backend.corvixModel })
    test.verify(view !== null, "the view was made")
    test.tryVerify(() => support.laterPartsMade(view), 5000, "the view's later parts are made")
    return view
}

// The container's movable button of that component objectName; the fusion
// button, the one without a name, by its fusion state.
function movableIn(test, container, name) {
    test.verify(container !== null, "no container for " + name)
    if (name !== "")
        return test.findChild(container, name)
    const children = container.children
    for (let i = 0; i < children.length; ++i) {
        if (children[i].hasStaticBlixVisibleFile !== undefined)
            return children[i]
    }
    return null
}

// A movable button in the analysis row of the image view `view`.
function barButton(test, view, name) {
    return movableIn(test, test.findChild(view, "perceptionButtonsRowLayout"), name)
}

// Its copy in the view's overflow menu.
function menuCopy(test, view, name) {
    test.tryVerify(() => test.findChild(view, "horizontalEllipsisMenuRow") !== null, 5000, "the menu is made")
    return movableIn(test, test.findChild(view, "horizontalEllipsisMenuRow"), name)
}

let nextSyncToken = 1

// The documents the root object has open.
function openDocuments(backend) {
    const documents = []
    const list = backend ? backend.openFilesOverviewListModel : null
    for (let i = 0; list && i < list.size; ++i)
        if (list.at(i).document)
            documents.push(list.at(i).document)
    return documents
}

// Waits until each document's worker has run what was posted to it so far
// and its reports have arrived: a token sent through the worker comes back
// after them. Each token is one plain request of its worker.
function waitForWorkers(test, documents) {
    const pending = []
    const listeners = []
    for (const document of documents) {
        const token = nextSyncToken++
        pending.push(token)
        const listener = value => {
            const at = pending.indexOf(Number(value))
            if (at >= 0)
                pending.splice(at, 1)
        }
        document.syncTokenOut.connect(listener)
        listeners.push([document, listener])
        document.syncTokenIn(token)
    }
    test.tryVerify(() => pending.length === 0, 10000, "the workers have answered")
    for (const [document, listener] of listeners)
        document.syncTokenOut.disconnect(listener)
}

// The request types the workers ran since the last look, once they have run
// every request posted so far; the tokens' own requests are left out.
function requestsRunSoFar(test, support, backend) {
    const documents = openDocuments(backend)
    waitForWorkers(test, documents)
    const types = Array.from(support.requestsRun())
    for (let n = 0; n < documents.length; ++n) {
        const at = types.lastIndexOf(support.plainRequest)
        if (at >= 0)
            types.splice(at, 1)
    }
    return types
}

// The window's pixel at (x, y) of the item. The window is grabbed from its
// root, which lies at the scene's origin (a grab of a nested item would be
// cut at the item's place in its parent, not in the window).
function windowPixel(test, item, x, y) {
    let top = item
    while (top.parent)
        top = top.parent
    const p = item.mapToItem(null, x, y)
    return test.grabImage(top).pixel(Math.floor(p.x), Math.floor(p.y))
}

function pixelNear(pixel, color) {
    const c = Qt.color(color)
    return Math.abs(pixel.r - c.r) < 0.15 && Math.abs(pixel.g - c.g) < 0.15 && Math.abs(pixel.b - c.b) < 0.15
}

// Waits until the item's pixel shows the colour (a frame may still be
// fading its dimming), or fails.
function expectPixel(test, item, x, y, color, tag) {
    test.tryVerify(() => pixelNear(windowPixel(test, item, x, y), color), 3000,
                   tag + ": (" + x + ", " + y + ") is " + windowPixel(test, item, x, y) + ", not " + color)
}

// After an expected pixel of the same picture has shown: this one is not
// the colour.
function expectNotPixel(test, item, x, y, color, tag) {
    test.verify(!pixelNear(windowPixel(test, item, x, y), color), tag + ": (" + x + ", " + y + ") should not be "
                + color)
}
