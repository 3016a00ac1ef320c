import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.CorvixTest

// The camera controller module in the application window of a real root
// object, over the stand-in camera document: the controller view of each
// stream claimed and stretched, a view that comes later claimed too, the
// controller back in the image view's popup once the module goes, frame
// activation, and keys handed to the hotkey mediator with the bindings
// registered in the sandbox's settings.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: controllerViewComponent
        Item {
            implicitWidth: 400
            implicitHeight: 300
            property alias button: innerButton
            Button {
                id: innerButton
                objectName: "standInControllerButton"
                x: 10
                y: 10
                width: 120
                height: 40
                text: "Gain"
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // Counts the key events that the module leaves unaccepted.
    Item {
        id: keyObserver
        width: 600
        height: 400
        property var pressed: []
        property var released: []
        Keys.onPressed: event => pressed.push(event.key + (event.isAutoRepeat ? "r" : ""))
        Keys.onReleased: event => released.push(event.key + (event.isAutoRepeat ? "r" : ""))
    }

    TestCase {
        id: testCase
        name: "CameraControllerModule"
        when: windowShown

        property var backend: null
        property var kept: []

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            const view = backend.windows.at(0).windowView
            view.width = 1400
            view.height = 900
        }

        function cleanup() {
            for (let i = keyObserver.children.length - 1; i >= 0; --i)
                keyObserver.children[i].destroy()
            kept = []
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function firstTab() {
            return backend.windows.at(0).tabs.at(0)
        }

        // A camera's image view in the first frame and, when asked, a
        // controller view of the stream handed to it.
        function camera(stream, withView) {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            let view = null
            if (withView) {
                view = controllerViewComponent.createObject(testCase)
                ImageViewSupport.setControllerView(module, stream === 0 ? 0 : 1, view)
            }
            return { module: module, view: view }
        }

        function controllerModuleIn(frame, document, stream) {
            const module = ImageViewSupport.addStreamModule(backend, frame, ModuleKind.CAMERA_CONTROLLER, document, stream)
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            kept.push(module.view)
            return module
        }

        // stream -> the location and the view it claims; the other stream's
        // location is left as it was.
        function test_claimsTheStreamsView_data() {
            return [
                { tag: "infrared", stream: 0, infrared: true },
                { tag: "visible", stream: 1, infrared: false },
                { tag: "another value as visible", stream: 5, infrared: false },
            ]
        }

        function test_claimsTheStreamsView(data) {
            const c = camera(data.stream, true)
            firstTab().layoutType = 6
            if (data.infrared)
                c.module.visibleCameraControllerLocation = ImageryViewModuleModel.IN_WINDOW
            else
                c.module.irCameraControllerLocation = ImageryViewModuleModel.IN_WINDOW
            const module = controllerModuleIn(firstTab().frames.at(1), c.module.documentModel, data.stream)
            const container = findChild(module.view, "controllerContainer")
            compare(c.view.parent, container)
            compare(module.view.app, backend.windows.at(0).windowView)
            compare(data.infrared ? c.module.irCameraControllerLocation : c.module.visibleCameraControllerLocation,
                    ImageryViewModuleModel.IN_MODULE)
            compare(data.infrared ? c.module.visibleCameraControllerLocation : c.module.irCameraControllerLocation,
                    ImageryViewModuleModel.IN_WINDOW, "the other stream untouched")
            // The view fills the module and follows its size.
            compare(c.view.width, module.view.width)
            compare(c.view.height, module.view.height)
            const window = backend.windows.at(0).windowView
            const before = module.view.width * 10000 + module.view.height
            window.width = 1250
            window.height = 820
            tryVerify(() => module.view.width * 10000 + module.view.height !== before, 3000, "the module resized")
            tryVerify(() => c.view.width === module.view.width && c.view.height === module.view.height, 3000)
            window.width = 1400
            window.height = 900
            c.view.destroy()
        }

        // A view made after the module (a module restored before its camera
        // connected) is claimed; the image view does not take it back.
        function test_aLaterViewIsClaimed() {
            const c = camera(0, false)
            firstTab().layoutType = 6
            const module = controllerModuleIn(firstTab().frames.at(1), c.module.documentModel, 0)
            compare(c.module.irCameraControllerLocation, ImageryViewModuleModel.IN_MODULE)
            const view = controllerViewComponent.createObject(testCase)
            ImageViewSupport.setControllerView(c.module, 0, view)
            compare(view.parent, findChild(module.view, "controllerContainer"))
            compare(view.width, module.view.width)
            compare(c.module.irCameraControllerLocation, ImageryViewModuleModel.IN_MODULE)
            // The image view's button highlights the module, opens nothing.
            const popup = findChild(c.module.view, "cameraControllerPopup")
            const highlights = createTemporaryObject(spyComponent, testCase,
                                                     { target: module.frame, signalName: "highlightFrameChanged" })
            mouseClick(findChild(c.module.view, "infraredControllerButton"))
            tryVerify(() => highlights.count >= 1, 3000, "the module's frame highlighted")
            verify(!popup.visible)
            // Closed: the location is IN_POPUP again and the image view's
            // button opens its popup with the same view.
            kept = []
            firstTab().frames.at(1).deleteModule(module)
            tryCompare(c.module, "irCameraControllerLocation", ImageryViewModuleModel.IN_POPUP, 3000)
            verify(view !== null)
            mouseClick(findChild(c.module.view, "infraredControllerButton"))
            tryVerify(() => popup.opened, 3000)
            compare(view.parent, popup.container)
            compare(view.width, popup.container.width)
            mouseClick(findChild(c.module.view, "infraredControllerButton"))
            tryVerify(() => !popup.visible, 3000)
            view.destroy()
        }

        // No image view of the document: nothing written, the module empty.
        function test_withoutAnImageView() {
            const c = camera(0, true)
            const tab = backend.windows.at(0).addTab()
            const module = controllerModuleIn(tab.frames.at(0), null, 0)
            compare(findChild(module.view, "controllerContainer").children.length, 0)
            compare(c.module.irCameraControllerLocation, ImageryViewModuleModel.IN_POPUP)
            c.view.destroy()
        }

        // A second view of a module model, made in the observer of this
        // test's window (where it is the only thing under the pointer), which
        // claims the controller as every view of the module does.
        function isolatedView(c) {
            const tab = backend.windows.at(0).addTab()
            const model = ImageViewSupport.addStreamModule(backend, tab.frames.at(0), ModuleKind.CAMERA_CONTROLLER,
                                                           c.module.documentModel, 0)
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/modules/CameraControllerModule.qml")
            verify(component.status === Component.Ready, component.errorString())
            const view = component.createObject(keyObserver, { model: model, moduleModel: model, backend: backend,
                                                               corvixModel: backend.corvixModel })
            verify(view !== null)
            compare(c.view.parent, findChild(view, "controllerContainer"))
            const window = root.Window.window
            window.requestActivate()
            tryVerify(() => window.active, 3000)
            return { model: model, view: view, window: window }
        }

        function test_aClickBesideTheControllerActivatesTheFrame() {
            const c = camera(0, true)
            const v = isolatedView(c)
            const frame = v.model.frame
            backend.setActiveFrame(backend.windows.at(0).tabs.at(0).frames.at(0))
            verify(!frame.isActive)
            mouseClick(c.view.button)
            verify(!frame.isActive, "a control of the controller takes its click")
            mouseClick(v.view, v.view.width - 20, v.view.height - 20)
            verify(frame.isActive)
            v.view.destroy()
            c.view.destroy()
        }

        // Registers a key for a hotkey of the settings list, as the settings
        // dialog's editor does, into the sandbox's settings.
        function registerHotkey(settings, storageKey, key) {
            const list = settings.hotkeyListModel
            for (let i = 0; i < list.size; ++i) {
                if (list.at(i).qSettingStorageKey === storageKey) {
                    settings.prepHotkeyEditor(i)
                    settings.hotkeyEditorModifiers = 0
                    settings.hotkeyEditorKeycode = key
                    settings.setHotkeyAndMarkAsModified()
                    settings.commitHotkeyChanges()
                    return
                }
            }
            fail("no hotkey " + storageKey)
        }

        // A press is accepted as the mediator answers, repeated presses too;
        // a release is offered only when not auto-repeated.
        function test_keysGoToTheHotkeyMediator() {
            // F8 takes a snapshot (a consumed press), F7 focuses near (a
            // press left alone, its release consumed).
            registerHotkey(backend.appSettingsModel, "hotkeyActiveTakeSnapshot", Qt.Key_F8)
            registerHotkey(backend.appSettingsModel, "hotkeyActiveFocusNear", Qt.Key_F7)
            const c = camera(0, true)
            const v = isolatedView(c)
            const view = v.view
            keyObserver.forceActiveFocus()
            view.forceActiveFocus()
            verify(findChild(view, "controllerKeyCatcher").activeFocus)
            const window = v.window
            keyObserver.pressed = []
            keyObserver.released = []
            const send = (press, key, repeat) => ImageViewSupport.sendKey(window, press, key, 0, repeat)
            send(true, Qt.Key_F8, false)
            send(true, Qt.Key_F8, true)
            send(false, Qt.Key_F8, true)
            send(false, Qt.Key_F8, false)
            compare(keyObserver.pressed, [], "snapshot presses consumed, repeated or not")
            compare(keyObserver.released, [Qt.Key_F8 + "r", String(Qt.Key_F8)], "its releases not consumed")
            keyObserver.pressed = []
            keyObserver.released = []
            send(true, Qt.Key_F7, false)
            send(false, Qt.Key_F7, true)
            send(false, Qt.Key_F7, false)
            compare(keyObserver.pressed, [String(Qt.Key_F7)], "a focus press goes on")
            compare(keyObserver.released, [Qt.Key_F7 + "r"], "the final release consumed, the repeated one not offered")
            keyObserver.pressed = []
            keyObserver.released = []
            send(true, Qt.Key_F9, false)
            send(false, Qt.Key_F9, false)
            compare(keyObserver.pressed, [String(Qt.Key_F9)], "no hotkey: left to the ancestors")
            compare(keyObserver.released, [String(Qt.Key_F9)])
            // A key the controller's own control leaves goes the same way.
            c.view.button.forceActiveFocus()
            verify(c.view.button.activeFocus)
            keyObserver.pressed = []
            send(true, Qt.Key_F8, false)
            compare(keyObserver.pressed, [])
            view.destroy()
            c.view.destroy()
        }
    }
}
