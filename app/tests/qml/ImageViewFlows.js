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
    return module
}

// Another view of the module model in `area`, of that size.
function sizedView(test, area, backend, module, width, height) {
    for (let i = area.children.length - 1; i >= 0; --i)
        area.children[i].destroy()
    area.width = width
    area.height = height
    const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/modules/ImageryViewModule.qml")
    test.verify(component.status === 1, component.errorString())
    const view = component.createObject(area, { model: module, moduleModel: module, backend: backend,
                                                corvixModel: backend.corvixModel })
    test.verify(view !== null)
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
    return movableIn(test, test.findChild(view, "horizontalEllipsisMenuRow"), name)
}
