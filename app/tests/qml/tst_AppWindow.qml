import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.Corvix as Corvix
import com.zylo.CorvixTest
import "qrc:/qt/qml/com/zylo/Corvix/visualFramework/WindowRules.js" as Rules

// The application window and App: constants and texts, popup placement
// (both clamp orders, the flips), the closing continuations, Escape, focus,
// the hosted dialogs and the drop decisions.
Item {
    id: root
    width: 800
    height: 600

    Item {
        id: area
        width: 800
        height: 600
        Item { id: popup }
        Item { id: module; x: 100; y: 100; width: 400; height: 300 }
        Item { id: button; x: 150; y: 350; width: 40; height: 20 }
        Item { id: placed; width: 200; height: 100 }
        Item { id: control; width: 50; height: 20 }
    }

    TestCase {
        id: testCase
        name: "AppWindow"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        // ---- App ---------------------------------------------------------
        function test_constantsAndTexts() {
            compare(App.minimumFrameWidth, 590)
            compare(App.minimumFrameHeight, 290)
            compare(App.submenuFontPixelSize, 14)
            compare(App.toolbarHeight, 40)
            compare(App.buttonHeight, 40)
            compare(App.primaryButtonFontAwesomePixelSize, 24)
            compare(App.primaryButtonTextPixelSize, 15)
            compare(App.notAvailableTranslatableText, "N/A")
            compare(App.workspaceFileFilterText, "Workspace files (*.obxwsp)")
            compare(App.getWorkspaceFileFilterText(), App.workspaceFileFilterText)
        }

        function test_serviceLinks() {
            const signup = App.generateCodedVisitLumoraAccountSignupHtmlLink()
            verify(signup.startsWith("<style>a:link { color: #18aae2; }</style><a href=\""), signup)
            verify(signup.endsWith(">Sign up for a free Zylo Lumora account</a>"), signup)
            verify(App.generateCodedVisitLumoraSyncHtmlLink().endsWith(">Download Zylo Lumora Sync</a>"))
            // Only https addresses are linked or opened.
            compare(App.codedLink("file:///usr/bin/x", "a<b"), "<style>a:link { color: #18aae2; }</style><a href=\"\">a&lt;b</a>")
            verify(App.codedLink("https://example.org/a?b=1&c", "x").indexOf("href=\"https://example.org/a?b=1&amp;c\"") > 0)
            compare(App.openServiceLink("javascript:alert(1)"), false)
            compare(App.openServiceLink("file:///etc/passwd"), false)
            compare(App.openServiceLink(""), false)
            compare(App.isHttpsLink("https://example.org/x\" onclick=\"y"), false)
        }

        // popup size, module/button rectangles are those of the area above.
        function place(name, w, h, args) {
            popup.width = w
            popup.height = h
            return App[name].apply(App, [popup].concat(args))
        }

        function test_placement_data() {
            const frameAbove = { canDisplayPopupAboveFrame: true, canDisplayPopupBelowFrame: false,
                                 canDisplayPopupToLeftOfFrame: true, canDisplayPopupToRightOfFrame: false }
            const frameLeft = { canDisplayPopupAboveFrame: false, canDisplayPopupBelowFrame: false,
                                canDisplayPopupToLeftOfFrame: true, canDisplayPopupToRightOfFrame: false }
            const frameRight = { canDisplayPopupAboveFrame: false, canDisplayPopupBelowFrame: false,
                                 canDisplayPopupToLeftOfFrame: false, canDisplayPopupToRightOfFrame: true }
            return [
                { tag: "relative, left-aligned", fn: "findRelativeCoordsFromPopupToApp", w: 200, h: 100,
                  args: [module, button, 5, 10, true], x: 155, y: 270 },
                { tag: "relative, right edge inside the module", fn: "findRelativeCoordsFromPopupToApp", w: 200, h: 100,
                  args: [module, button, 5, 10, false], x: 295, y: 270 },
                { tag: "App clamp: a popup wider than its area ends negative", fn: "findRelativeCoordsFromPopupToApp",
                  w: 900, h: 100, args: [module, button, 0, 0, true], x: -100, y: 280 },
                { tag: "outside: above wins over left", fn: "findXYToPlacePopupOutsideOfModule", w: 200, h: 100,
                  args: [module, frameAbove], x: 200, y: 0 },
                { tag: "outside: left, clamped", fn: "findXYToPlacePopupOutsideOfModule", w: 200, h: 100,
                  args: [module, frameLeft], x: 0, y: 200 },
                { tag: "outside: right", fn: "findXYToPlacePopupOutsideOfModule", w: 200, h: 100,
                  args: [module, frameRight], x: 500, y: 200 },
                { tag: "relative to the button", fn: "findXYToPlacePopupRelativeToButton", w: 200, h: 100,
                  args: [button, 7, 30], x: 157, y: 320 },
                { tag: "left of the button", fn: "findXYToPlacePopupLeftOfButton", w: 200, h: 100,
                  args: [module, button, 5, 30], x: 255, y: 320 },
                { tag: "right of the button, 2-pixel gap", fn: "findXYToPlacePopupRightOfButton", w: 200, h: 100,
                  args: [module, button, -2, 0], x: 192, y: 350 },
                { tag: "inside: flipped left when the right has no room", fn: "findCoordsForPopupInsideModule",
                  w: 200, h: 100, button: [700, 100], args: [null, button, Qt.AlignBottom | Qt.AlignRight], x: 500, y: 120 },
                { tag: "inside: no room either side, pulled back", fn: "findCoordsForPopupInsideModule",
                  w: 700, h: 100, button: [150, 100], args: [null, button, Qt.AlignBottom | Qt.AlignRight], x: 100, y: 120 },
                { tag: "inside clamp: a popup wider than its area ends at 0", fn: "findCoordsForPopupInsideModule",
                  w: 900, h: 100, args: [null, button, Qt.AlignBottom | Qt.AlignRight], x: 0, y: 370 },
                { tag: "inside: no horizontal bits is left", fn: "findCoordsForPopupInsideModule", w: 100, h: 50,
                  args: [null, button, Qt.AlignBottom], x: 50, y: 370 },
                { tag: "inside: left flipped right when it has no room", fn: "findCoordsForPopupInsideModule",
                  w: 200, h: 50, args: [null, button, Qt.AlignLeft | Qt.AlignTop], x: 190, y: 300 },
                { tag: "inside: no vertical bits is top, flipped below", fn: "findCoordsForPopupInsideModule",
                  w: 100, h: 50, button: [150, 10], args: [null, button, Qt.AlignRight], x: 190, y: 30 },
                { tag: "inside: centred and kept inside the module", fn: "findCoordsForPopupInsideModule",
                  w: 100, h: 50, button: [480, 150], args: [module, button, Qt.AlignHCenter | Qt.AlignVCenter],
                  x: 400, y: 135 },
                { tag: "inside: an offset", fn: "findCoordsForPopupInsideModule", w: 100, h: 50,
                  args: [null, button, Qt.AlignBottom | Qt.AlignRight, Qt.point(4, 6)], x: 194, y: 376 },
            ]
        }

        function test_placement(data) {
            button.x = data.button ? data.button[0] : 150
            button.y = data.button ? data.button[1] : 350
            const point = place(data.fn, data.w, data.h, data.args)
            compare(point.x, data.x, "x")
            compare(point.y, data.y, "y")
        }

        function test_placeBesideControls() {
            const window = root.Window.window
            const off = { x: 0, aboveY: 0, belowY: 0 }
            placed.parent = root
            control.parent = root
            control.x = 100
            control.y = 300
            App.placeAboveOrBelowControl(placed, control, window)
            compare(placed.x, 100)
            compare(placed.y, 200)
            control.y = 50
            App.placeAboveOrBelowControl(placed, control, window, { x: 3, y: 4 })
            compare(placed.x, 103)
            compare(placed.y, 74)
            control.x = 100
            control.y = 300
            App.placeRightOrLeftOfControl(placed, control, window)
            compare(placed.x, 150)
            compare(placed.y, 220)
            control.x = 700
            control.y = 50
            App.placeRightOrLeftOfControl(placed, control, window, { x: 0, aboveY: 0, belowY: 5 })
            compare(placed.x, 500)
            compare(placed.y, 45)
            const global = App.globalCoords(control)
            const expected = root.mapToGlobal(700, 50)
            compare(global.x, expected.x)
            compare(global.y, expected.y)
        }

        // ---- Rules ---------------------------------------------------------
        function test_closingCovers() {
            compare(Rules.closingCoversWorkspace(1, false), true)
            compare(Rules.closingCoversWorkspace(2, false), false)
            compare(Rules.closingCoversWorkspace(2, true), true)
        }

        function test_escape_data() {
            return [
                { tag: "moving", moving: true, framing: true, kind: 1, action: "cancelMove", close: false },
                { tag: "inserting an image view", moving: false, framing: true, kind: 1, action: "cancelInsert",
                  close: true },
                { tag: "inserting statistics", moving: false, framing: true, kind: 3, action: "cancelInsert",
                  close: false },
                { tag: "nothing", moving: false, framing: false, kind: -1, action: "signal", close: false },
            ]
        }

        function test_escape(data) {
            const step = Rules.escapeAction(data.moving, data.framing, data.kind)
            compare(step.action, data.action)
            compare(step.closeDocument, data.close)
        }

        function test_dragNotice_data() {
            return [
                { tag: "no URLs", urls: [], ok: [], accepted: false },
                { tag: "one", urls: ["file:///a.seq"], ok: [true], accepted: true, warning: false,
                  text: "Dragging item..." },
                { tag: "two in this edition", urls: ["file:///a.seq", "file:///b.tif"], ok: [true, true],
                  accepted: true, warning: false, text: "Dragging two items: only the first one will be opened..." },
                { tag: "two in a beta", urls: ["file:///a.seq", "file:///b.tif"], ok: [true, true], beta: true,
                  accepted: true, warning: false, text: "Dragging an IR and visible pair of items..." },
                { tag: "three", urls: ["file:///a", "file:///b", "file:///c"], ok: [true, true, true], accepted: true,
                  warning: true,
                  text: "Warning:\n\n You may only drag a single image, video, workspace, folder of images, or a pair of IR + visible files." },
                { tag: "not local", urls: ["https://example.org/a.seq"], ok: [false], accepted: true, warning: true,
                  text: "Warning:\n\n Only local files and folders can be opened." },
            ]
        }

        function test_dragNotice(data) {
            const notice = Rules.dragNotice(data.urls, data.ok, data.beta ? "BETA" : "")
            compare(notice.accepted, data.accepted)
            if (!data.accepted)
                return
            compare(notice.warning, data.warning)
            compare(notice.text, data.text)
        }

        function test_drop_data() {
            const quiet = { popupOpen: false, moduleIsMoving: false, newModuleFramingInProgress: false,
                            switchInProgress: false, workspaceUrl: "file:///w/open.obxwsp", workspaceDirty: false,
                            prerelease: "" }
            const withState = changes => Object.assign({}, quiet, changes)
            return [
                { tag: "a file", urls: ["file:///a.seq"], ok: [true], state: quiet, kind: "openFile", url: "file:///a.seq" },
                { tag: "nothing", urls: [], ok: [], state: quiet, kind: "ignore" },
                { tag: "three", urls: ["file:///a", "file:///b", "file:///c"], ok: [true, true, true], state: quiet,
                  kind: "ignore" },
                { tag: "while a popup is open", urls: ["file:///a.seq"], ok: [true], state: withState({ popupOpen: true }),
                  kind: "ignore" },
                { tag: "while a module moves", urls: ["file:///a.seq"], ok: [true],
                  state: withState({ moduleIsMoving: true }), kind: "ignore" },
                { tag: "while a module waits", urls: ["file:///a.seq"], ok: [true],
                  state: withState({ newModuleFramingInProgress: true }), kind: "ignore" },
                { tag: "while a workspace opens", urls: ["file:///a.seq"], ok: [true],
                  state: withState({ switchInProgress: true }), kind: "ignore" },
                { tag: "not a local file or folder", urls: ["https://example.org/a.seq"], ok: [false], state: quiet,
                  kind: "ignore" },
                { tag: "the open workspace, unchanged", urls: ["file:///w/open.obxwsp"], ok: [true], state: quiet,
                  kind: "workspaceUnchanged" },
                { tag: "the open workspace, changed", urls: ["file:///w/open.obxwsp"], ok: [true],
                  state: withState({ workspaceDirty: true }), kind: "reloadWorkspace" },
                { tag: "another workspace", urls: ["file:///w/other.obxwsp"], ok: [true], state: quiet,
                  kind: "switchWorkspace", url: "file:///w/other.obxwsp" },
                { tag: "a workspace in capitals is a file", urls: ["file:///w/OTHER.OBXWSP"], ok: [true], state: quiet,
                  kind: "openFile", url: "file:///w/OTHER.OBXWSP" },
                { tag: "a workspace first, the second ignored", urls: ["file:///w/other.obxwsp", "file:///b.seq"],
                  ok: [true, true], state: quiet, kind: "switchWorkspace", url: "file:///w/other.obxwsp" },
                { tag: "a pair in this edition opens the first", urls: ["file:///ir.seq", "file:///vis.tif"],
                  ok: [true, true], state: quiet, kind: "openFile", url: "file:///ir.seq" },
                { tag: "a pair in a beta", urls: ["file:///ir.seq", "file:///vis.seq"], ok: [true, true],
                  state: withState({ prerelease: "BETA" }), kind: "openPair", ir: "file:///ir.seq", vis: "file:///vis.seq" },
                { tag: "a pair in a beta, visible first", urls: ["file:///vis.tiff", "file:///ir.seq"], ok: [true, true],
                  state: withState({ prerelease: "BETA" }), kind: "openPair", ir: "file:///ir.seq", vis: "file:///vis.tiff" },
                { tag: "a pair in a beta, the second not local", urls: ["file:///ir.seq", "https://x/vis.seq"],
                  ok: [true, false], state: withState({ prerelease: "BETA" }), kind: "ignore" },
            ]
        }

        function test_drop(data) {
            const action = Rules.dropAction(data.urls, data.ok, data.state)
            compare(action.kind, data.kind)
            if (data.url !== undefined)
                compare(action.url, data.url)
            if (data.ir !== undefined) {
                compare(action.irUrl, data.ir)
                compare(action.visibleUrl, data.vis)
            }
        }

        // ---- The window ----------------------------------------------------
        // The window's views are reached through C++: their script
        // functions are called, and their items walked, on the window's own
        // engine, never on the test's (Qt 6.4.2's collectors do not survive
        // the two heaps holding each other's values).
        function call(view, name) {
            return TestSupport.callNamed(view, name)
        }

        function callWith(view, name, argument) {
            return TestSupport.callNamedWith(view, name, argument)
        }

        function named(item, objectName) {
            return TestSupport.findNamed(item, objectName)
        }

        function test_windowProperties() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0).windowView
            compare(window.title, "Zylo Orbanel Player")
            compare(window.minimumWidth, 1200)
            compare(window.minimumHeight, 800)
            compare(window.minimumFrameWidth, 590)
            compare(window.minimumFrameHeight, 290)
            verify(window.model === backend.windows.at(0))
            compare(window.exitAllWindows, false)
            verify(!call(window, "cameraFinderControlPanelAndPopup"))
            verify(call(window, "calcHeightOfLayoutContainer") > 0)
            compare(callWith(window, "workspaceProgressDialogShouldBeOpened", "file:///no/such/workspace.obxwsp"), false)
        }

        function test_messagesAndTheBatchDialog() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0).windowView
            verify(TestSupport.callWithOne(window, "showMessageBoxWithText", ""))
            verify(!window.Overlay.overlay.visible, "an empty text shows nothing")
            verify(TestSupport.callWithOne(window, "showMessageBoxWithText", "Hello"))
            tryVerify(() => window.Overlay.overlay.visible)
            // The modal dialog dims the window.
            const dims = TestSupport.childItemsWith(window.Overlay.overlay, "color")
            compare(dims.length, 1)
            verify(Qt.colorEqual(dims[0].color, "#dd333333"), String(dims[0].color))
            compare(dims[0].width, window.width)
            // Opened by the window's own function, called in its engine.
            const first = RecorderSupport.openBatchExtractDialog(window)
            verify(first !== null)
            compare(RecorderSupport.openBatchExtractDialog(window), first)
        }

        // The window's own message dialog, not the calibration editor's: the
        // product's name as its title; OK puts it back, a press outside
        // keeps a title a view gave it.
        function test_theWindowsMessageDialogIsTitled() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0).windowView
            const dialog = named(window, "genericMessageDialog")
            verify(dialog)
            verify(TestSupport.callWithOne(window, "showMessageBoxWithText", "This file is already open."))
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Zylo Orbanel")
            compare(dialog.defaultTitle, "Zylo Orbanel")
            compare(dialog.text, "This file is already open.")
            verify(dialog.header.visible)
            compare(dialog.width, 400)
            compare(dialog.x, (window.contentItem.width - dialog.width) / 2)
            compare(dialog.y, (window.contentItem.height - dialog.height) / 2)
            mouseClick(named(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)

            dialog.title = "Workspace"
            verify(TestSupport.invokeNamed(window, "reportThatAnUntitledWorkspaceHasBeenCreated"))
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Workspace")
            compare(dialog.text, "An untitled workspace has been created.")
            mouseClick(window.contentItem, 5, 5)
            tryCompare(dialog, "visible", false)
            compare(dialog.title, "Workspace")
            verify(TestSupport.callWithOne(window, "showGenericMessageDialog", "Plain"))
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Zylo Orbanel")
            dialog.title = "Given"
            mouseClick(named(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(dialog.title, "Zylo Orbanel")
        }

        // A record's title, the default for a missing or null one; shown
        // again while open, the texts change in place. Texts are plain.
        function test_messageDialogRecords() {
            const dialog = createTemporaryObject(messageDialogComponent, root)
            dialog.show({ title: "Camera 12", text: "<b>No answer</b>" })
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Camera 12")
            compare(dialog.text, "<b>No answer</b>")
            compare(findChild(dialog.contentItem, "messageText").textFormat, Text.PlainText)
            dialog.show({ title: null, text: "Second" })
            compare(dialog.title, "Zylo Orbanel")
            compare(dialog.text, "Second")
            dialog.show({ text: "Third" })
            compare(dialog.title, "Zylo Orbanel")
            dialog.show({ title: "", text: "Untitled" })
            compare(dialog.title, "")
            verify(!dialog.header.visible)
            verify(dialog.visible)
            mouseClick(findChild(dialog.footer, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(dialog.title, "Zylo Orbanel")
        }

        Component {
            id: messageDialogComponent
            Corvix.GenericMessageDialog {}
        }

        // In one view engine, as the views use them.
        function test_confirmationsResolveAndReject() {
            const dialog = createTemporaryObject(confirmationComponent, root)
            let result = "pending"
            dialog.show({ title: "T", text: "?", needToShow: false }).then(value => result = value)
            tryVerify(() => result === true)
            verify(!dialog.visible)
            let denied = "pending"
            dialog.show({ title: "T", text: "?", confirmButtonText: "Yes", denyButtonText: "No" })
                    .then(() => denied = "confirmed", value => denied = value)
            tryVerify(() => dialog.visible)
            compare(dialog.confirmButtonText, "Yes")
            dialog.answer(false)
            tryVerify(() => denied === false)
            let confirmed = "pending"
            dialog.show({ title: "T", text: "?" }).then(value => confirmed = value)
            dialog.answer(true)
            tryVerify(() => confirmed === true)
        }

        // The callback form: each answer reaches its own callback once, after
        // the dialog has closed.
        function test_confirmationsAnsweredThroughACallback() {
            const dialog = createTemporaryObject(confirmationComponent, root)
            const answers = []
            for (const confirmed of [false, true]) {
                dialog.ask({ title: "T", text: "Sure?", confirmButtonText: "Yes" },
                           value => answers.push([value, dialog.opened]))
                tryVerify(() => dialog.opened)
                compare(dialog.text, "Sure?")
                compare(dialog.confirmButtonText, "Yes")
                dialog.answer(confirmed)
                dialog.answer(confirmed)
            }
            compare(answers, [[false, false], [true, false]])
        }

        // A question put while another waits shows its texts; the one answer
        // settles both, each once, and the next question starts afresh.
        function test_questionsPutWhileOneWaitsShareItsAnswer_data() {
            return [ { tag: "confirmed", confirmed: true }, { tag: "denied", confirmed: false } ]
        }
        function test_questionsPutWhileOneWaitsShareItsAnswer(data) {
            const dialog = createTemporaryObject(confirmationComponent, root)
            const settled = []
            const record = name => [value => settled.push([name, "resolved", value]),
                                    value => settled.push([name, "rejected", value])]
            dialog.show({ title: "First", text: "one?" }).then(...record("first"))
            tryVerify(() => dialog.opened)
            dialog.show({ title: "Second", text: "two?", needToShow: false }).then(...record("unasked"))
            compare(dialog.title, "Second", "the texts change, the question stays")
            dialog.show({ title: "Third", text: "three?", confirmButtonText: "Yes" }).then(...record("third"))
            dialog.ask({ title: "Fourth", text: "four?" }, value => settled.push(["fourth", "called", value]))
            verify(dialog.visible)
            compare(dialog.text, "four?")
            tryCompare(settled, "length", 1)
            compare(settled[0], ["unasked", "resolved", true])
            dialog.answer(data.confirmed)
            const how = data.confirmed ? "resolved" : "rejected"
            tryCompare(settled, "length", 4)
            compare(settled.slice(1).sort(), [["first", how, data.confirmed], ["fourth", "called", data.confirmed],
                                              ["third", how, data.confirmed]])
            tryCompare(dialog, "visible", false)
            // Nothing is left waiting: the next answer settles its own
            // question only.
            dialog.show({ title: "Fifth", text: "five?" }).then(...record("fifth"))
            dialog.answer(!data.confirmed)
            tryCompare(settled, "length", 5)
            compare(settled[4], ["fifth", data.confirmed ? "rejected" : "resolved", !data.confirmed])
        }

        Component {
            id: confirmationComponent
            ConfirmationPromiseDialog {}
        }

        // The save question likewise: a second question joining the open
        // dialog keeps the user's switch, and the one answer settles both.
        function test_saveQuestionsPutWhileOneWaitsShareItsAnswer() {
            const dialog = createTemporaryObject(threeButtonComponent, root)
            const settled = []
            dialog.show({ title: "A", text: "a?" }).then(r => settled.push(["a", r.userWantsToSave, r.dontAskAgain]))
            tryVerify(() => dialog.opened)
            const toggle = findChild(dialog.contentItem, "dontAskAgainSwitch")
            toggle.checked = true
            dialog.show({ title: "B", text: "b?" }).then(r => settled.push(["b", r.userWantsToSave, r.dontAskAgain]))
            verify(toggle.checked, "the switch stays as the user set it")
            dialog.answer(true, false)
            tryCompare(settled, "length", 2)
            compare(settled, [["a", true, true], ["b", true, true]])
            tryCompare(dialog, "visible", false)
            // Shown again: the switch starts off.
            let rejected = null
            dialog.show({ title: "C", text: "c?" }).then(() => rejected = false, r => rejected = r)
            tryVerify(() => dialog.opened)
            verify(!toggle.checked)
            dialog.answer(false, true)
            tryVerify(() => rejected !== null)
            compare(rejected, { userWantsToSave: false, dontAskAgain: false })
            compare(settled.length, 2)
        }

        Component {
            id: threeButtonComponent
            ConfirmationThreeButtonDontAskPromiseDialog {}
        }

        function test_closingOneOfTwoWindowsRemovesOnlyIt() {
            const backend = TestSupport.newBackend()
            backend.newWindow(true, true)
            compare(backend.windows.size, 2)
            const second = backend.windows.at(1)
            second.windowView.close()
            compare(backend.windows.size, 1)
            verify(backend.windows.at(0) !== second)
        }

        function test_quittingAsksOnceForTheWorkspaceAndRemovesAll() {
            const backend = TestSupport.newBackend()
            backend.newWindow(true, true)
            const first = backend.windows.at(0).windowView
            first.exitAllWindows = true
            first.close()
            compare(backend.windows.size, 0)
        }

        function test_aDeclinedQuitKeepsEverythingAndForgetsTheQuit() {
            const backend = TestSupport.newBackend()
            backend.newWindow(true, true)
            backend.appSettingsModel.saveWorkspaceWhenClosing = 0 // ask
            backend.workspaceDirty = true
            const first = backend.windows.at(0).windowView
            first.exitAllWindows = true
            first.close()
            const dialog = first.confirmationComplexSettingsSaveDialog
            tryVerify(() => dialog.visible)
            compare(backend.complexSettingsSaveModel.scope, 2)
            verify(TestSupport.invokeNamed(dialog, "keepOpen"))
            compare(backend.windows.size, 2)
            compare(first.exitAllWindows, false)
            // A later ordinary close covers this window only.
            first.close()
            compare(backend.windows.size, 1)
        }

        function test_aDirtyWorkspaceAsksBeforeTheLastWindowCloses() {
            const backend = TestSupport.newBackend()
            backend.appSettingsModel.saveWorkspaceWhenClosing = 0
            backend.workspaceDirty = true
            const window = backend.windows.at(0).windowView
            window.close()
            const dialog = window.confirmationComplexSettingsSaveDialog
            tryVerify(() => dialog.visible)
            compare(backend.windows.size, 1)
            compare(backend.complexSettingsSaveModel.needToShow, true)
            verify(TestSupport.invokeNamed(dialog, "keepOpen"))
            compare(backend.windows.size, 1)
            compare(backend.complexSettingsSaveModel.needToShow, false)
        }

        function test_escapeReachesOnlyTheActiveWindow() {
            const backend = TestSupport.newBackend()
            backend.newWindow(true, true)
            const a = backend.windows.at(0)
            const b = backend.windows.at(1)
            const spyA = createTemporaryObject(spyComponent, testCase, { target: a.windowView,
                                                                        signalName: "filteredEscapeWasPressedSignal" })
            const spyB = createTemporaryObject(spyComponent, testCase, { target: b.windowView,
                                                                        signalName: "filteredEscapeWasPressedSignal" })
            a.isActive = false
            b.isActive = true
            b.windowView.requestActivate()
            tryVerify(() => b.windowView.active, 2000)
            b.isActive = true
            a.isActive = false
            keyClick(Qt.Key_Escape)
            tryCompare(spyB, "count", 1)
            compare(spyA.count, 0)
        }

        function test_theTabAreaTakesTheFocusBack() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0).windowView
            window.requestActivate()
            tryVerify(() => window.active, 2000)
            tryVerify(() => window.activeFocusItem !== null)
            // A control of the menu bar: the file toolbar's open button.
            const button = named(window.mainMenu.fileToolbarAndPopup, "fileOpenButton")
            verify(button)
            button.forceActiveFocus()
            verify(window.activeFocusControl === button)
            button.focus = false
            tryVerify(() => window.activeFocusControl === null && window.activeFocusItem !== null
                      && window.activeFocusItem.objectName === "tabArea", 2000)
        }

        // ---- Opening files ------------------------------------------------
        // A recording the project's writers made, opened by its document's
        // worker: the window had no tab, so one comes with the image view.
        function verifyOpened(backend, url, frames) {
            verify(backend.isFileUrlOpen(url), url)
            compare(backend.openFilesOverviewListModel.size, 1)
            const document = backend.openFilesOverviewListModel.at(0).document
            verify(document !== null)
            tryVerify(() => document.filePlayer.opened, 20000)
            compare(document.filePlayer.numFrames, frames)
            const tabs = backend.windows.at(0).tabs
            compare(tabs.size, 1)
            const view = tabs.at(0).frames.at(0).selectedModule
            verify(view !== null)
            verify(view.documentModel === document)
        }

        function test_openFileOpensTheChosenRecording() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0).windowView
            const url = TestSupport.writeRecording("chosen", 3)
            verify(url !== "")
            const fileButton = window.mainMenu.fileToolbarAndPopup
            verify(TestSupport.invokeNamed(fileButton, "openImageryFileDialogFromOutsideControl"))
            verify(TestSupport.acceptFileDialog(url), "the file dialog is shown")
            verifyOpened(backend, url, 3)
            // Chosen again, it is not opened twice, and the user is told.
            verify(!window.Overlay.overlay.visible)
            verify(TestSupport.callWithOne(fileButton, "openFile", url))
            tryVerify(() => window.Overlay.overlay.visible)
            compare(backend.openFilesOverviewListModel.size, 1)
        }

        function test_aDroppedRecordingOpens() {
            const backend = TestSupport.newBackend()
            const window = backend.windows.at(0).windowView
            const url = TestSupport.writeRecording("dropped", 2)
            verify(url !== "")
            // A drag without URLs is refused; what the window does not take
            // opens nothing.
            verify(!TestSupport.dropUrls(window, []))
            TestSupport.dropUrls(window, ["https://example.org/dropped.obx"])
            TestSupport.dropUrls(window, [url + ".missing"])
            compare(backend.openFilesOverviewListModel.size, 0)
            verify(TestSupport.dropUrls(window, [url]), "the drag is taken")
            verify(!window.containsDrag)
            verifyOpened(backend, url, 2)
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
