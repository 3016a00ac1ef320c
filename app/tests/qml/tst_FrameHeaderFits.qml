import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The frame header in the real window of a real root object, over a
// recording the project's writer made: in every frame of the shown tab the
// header's controls lie inside the frame; the name field keeps its full
// width where the frame has room for it and gives up what the action row
// needs where it has not (the top-right frame of a quarter layout in the
// smallest window, which also holds the close-tab button and the folded
// configuration icons); widened again, the field takes its full width back.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "FrameHeaderFits"
        when: windowShown

        readonly property int fullNameWidth: 405
        readonly property string recordingName: "a-recording-with-a-long-descriptive-name-from-the-field-campaign"
        // The header's controls, left to right; those a frame does not make
        // or show are left out of the checks.
        readonly property var headerControls: ["frameHamburgerIconAndPopup", "moduleNameRectangle",
            "numberOfModulesInFrameButton", "closeModuleButton", "editModuleNameButton", "moveModuleButton",
            "hotkeysAvailabilityIcon", "closeTabButton", "frameAppConfigIconsBar"]

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        // Walked and called in C++, on the window's own engine.
        function named(item, name) {
            return TestSupport.findNamed(item, name)
        }

        // The frame views of the window's shown tab, in frame order.
        function frameViews(w) {
            const all = TestSupport.findAllNamed(w.view.contentItem, "dynamicFrame")
            const views = []
            for (let i = 0; i < all.length; ++i) {
                const v = all[i]
                if (v.visible && v.frame && v.frame.tab && v.frame.tab === w.model.selectedTab)
                    views.push(v)
            }
            views.sort((a, b) => a.frame.tab.frames.indexOf(a.frame) - b.frame.tab.frames.indexOf(b.frame))
            tryVerify(() => views.every(v => v.width > 0 && v.height > 0), 3000, "the frame views are laid out")
            return views
        }

        function frameViewOf(w, index) {
            const frame = w.model.selectedTab.frames.at(index)
            const views = frameViews(w).filter(v => v.frame === frame)
            verify(views.length === 1, "one view of frame " + index)
            return views[0]
        }

        // A window of that width showing the recording in its only tab,
        // opened through the file button and its file dialog.
        function windowWithRecording(width) {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = width
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const url = TestSupport.writeRecording(recordingName, 3)
            verify(url !== "")
            const open = named(view.mainMenu.fileToolbarAndPopup, "fileOpenButton")
            verify(open)
            mouseClick(open)
            verify(TestSupport.acceptFileDialog(url), "the file dialog is shown")
            tryCompare(backend.openFilesOverviewListModel, "size", 1, 20000)
            tryVerify(() => backend.openFilesOverviewListModel.at(0).document.filePlayer.opened, 20000)
            compare(model.tabs.size, 1)
            return { backend: backend, model: model, view: view }
        }

        // The recording's view moved to the frame with the header's move
        // button and that frame's "Place In This Frame".
        function moveRecordingTo(w, index) {
            const from = frameViewOf(w, 0)
            const to = frameViewOf(w, index)
            const move = named(from, "moveModuleButton")
            tryVerify(() => move.enabled, 5000, "the move button takes clicks")
            mouseClick(move)
            tryVerify(() => w.backend.moduleIsMoving, 3000)
            const place = named(to, "placeModuleAsNewButton")
            tryVerify(() => place && place.visible && place.width > 0, 3000, "the frame offers Place In This Frame")
            mouseClick(place)
            tryVerify(() => !w.backend.moduleIsMoving && to.frame.modules.size === 1, 5000, "the view has moved")
            tryVerify(() => to.frame.actionBarEnabled, 5000)
        }

        // What is wrong with the frame view's header: a shown control that
        // starts or ends outside the frame, or overlaps the one before it,
        // or a count button that does not follow the name field; "" when
        // nothing is.
        function headerProblem(view) {
            let right = -1
            for (const name of headerControls) {
                const item = named(view, name)
                if (!item || !item.visible || item.width <= 0)
                    continue
                const at = item.mapToItem(view, 0, 0)
                if (at.x < -0.5)
                    return name + " starts at " + at.x
                if (at.x + item.width > view.width + 0.5)
                    return name + " ends at " + (at.x + item.width) + " in a frame " + view.width + " wide"
                if (at.x < right - 0.5)
                    return name + " overlaps the control before it"
                right = at.x + item.width
            }
            const nameField = named(view, "moduleNameRectangle")
            const count = named(view, "numberOfModulesInFrameButton")
            if (Math.abs(count.x - (nameField.x + nameField.width)) > 0.5)
                return "the count does not follow the name"
            return ""
        }

        // The header fits, once the animations of the main-menu button and
        // the configuration icons have run.
        function checkHeaderFits(view, what) {
            for (let tries = 0; tries < 30 && headerProblem(view) !== ""; ++tries)
                wait(100)
            compare(headerProblem(view), "", what)
        }

        function test_theHeaderFitsItsFrame_data() {
            return [
                { tag: "one frame", layout: 0, width: 1400, menuBar: true, narrowed: [] },
                { tag: "quarters of a wide window", layout: 2, width: 1600, menuBar: false, narrowed: [] },
                { tag: "quarters of the smallest window, the menu bar shown", layout: 2, width: 1200, menuBar: true,
                  narrowed: [] },
                { tag: "quarters of the smallest window, the menu bar hidden", layout: 2, width: 1200, menuBar: false,
                  narrowed: [1], widenTo: 1600 },
            ]
        }

        function test_theHeaderFitsItsFrame(data) {
            const w = windowWithRecording(data.width)
            const tab = w.model.selectedTab
            tab.layoutType = data.layout
            w.model.windowHeader = data.menuBar
            if (data.layout !== 0)
                moveRecordingTo(w, 1)
            // The user works in the recording's frame: the active frame
            // shows the hotkey indicator too, the widest header there is.
            const shownIndex = data.layout === 0 ? 0 : 1
            const active = frameViewOf(w, shownIndex)
            mouseClick(named(active, "spacer"))
            tryVerify(() => active.frame.isActive, 3000, "the recording's frame is active")
            tryVerify(() => named(active, "hotkeysAvailabilityIcon").visible, 3000, "the hotkey indicator shows")
            const views = frameViews(w)
            compare(views.length, data.layout === 0 ? 1 : 4)
            // The main-menu button and the icons settle over their animations.
            const menu = named(views[0], "frameHamburgerIconAndPopup")
            if (menu)
                tryCompare(menu, "width", data.menuBar ? 0 : 26)
            const bar = named(views[views.length === 1 ? 0 : 1], "frameAppConfigIconsBar")
            if (bar && data.menuBar)
                tryCompare(bar, "width", 0)
            for (let i = 0; i < views.length; ++i) {
                const what = data.tag + ", frame " + i
                const nameField = named(views[i], "moduleNameRectangle")
                if (data.narrowed.indexOf(i) >= 0)
                    tryVerify(() => nameField.width < fullNameWidth, 3000, what + ": the name gives way")
                else
                    tryCompare(nameField, "width", fullNameWidth, 3000, what)
                checkHeaderFits(views[i], what)
            }
            // The recording's name is the field's whole text, elided where
            // the field is short, never cut.
            const shown = views[shownIndex]
            const label = named(shown, "moduleListComboxBoxContentItemText")
            verify(label.text.startsWith(recordingName), label.text)
            verify(label.width <= named(shown, "moduleNameRectangle").width)
            if (data.widenTo) {
                w.view.width = data.widenTo
                const nameField = named(shown, "moduleNameRectangle")
                tryCompare(nameField, "width", fullNameWidth, 3000, "widened, the field takes its full width back")
                checkHeaderFits(shown, data.tag + ", widened")
            }
        }
    }
}
