import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The main menu button in a real window: the workspace's name in its four
// cases with the unsaved mark, the full path, the popup's toggling and
// closing, the accent while open, the row heights per host, and the order
// of the steps of each state transition.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "MainMenuButton"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        // Walked in C++ (the item's visual tree, then its object children):
        // the test's engine makes no list of the application's objects.
        function findIn(item, name) {
            return TestSupport.findNamed(item, name)
        }

        // The row's menu button of a window whose header is off and that
        // holds two tabs: the row carries it.
        function rowMenu() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            while (model.tabs.size < 2)
                model.addTab()
            model.windowHeader = false
            const area = findIn(model.windowView.contentItem, "tabArea")
            const menu = findIn(area, "tabHamburgerIconAndPopup")
            tryCompare(menu, "state", "REVEALED")
            tryCompare(menu, "width", 40)
            wait(350)
            return { backend: backend, model: model, view: model.windowView, menu: menu,
                     popup: menu.hamburgerPopup, pathPopup: menu.workspaceFullPathPopup,
                     button: findIn(menu, "hamburgerButton") }
        }

        function nameText(m) {
            return findIn(m.popup.contentItem, "workspaceFilenameOrDefaultText")
        }

        function pathText(m) {
            return findIn(m.pathPopup.contentItem, "workspaceFullPathText") || m.pathPopup.contentItem
        }

        function test_theWorkspacesName() {
            const m = rowMenu()
            m.backend.workspaceUntitled = true
            m.backend.workspaceDirty = false
            compare(nameText(m).text, "Untitled Workspace")
            compare(pathText(m).text, "This workspace has not been saved.")
            m.backend.workspaceDirty = true
            compare(nameText(m).text, "Untitled Workspace*")

            // Saved as the default workspace, spelt another way: still it.
            const spelt = m.backend.defaultWorkspaceUrl.replace(/ /g, "%20")
            verify(m.backend.workspace.save(spelt))
            compare(m.backend.workspace.url, m.backend.defaultWorkspaceUrl)
            compare(m.backend.workspaceUntitled, false)
            compare(nameText(m).text, "Default Workspace")
            m.backend.workspaceDirty = true
            compare(nameText(m).text, "Default Workspace*")
            // Untitled comes first, whatever the URL.
            m.backend.workspaceUntitled = true
            compare(nameText(m).text, "Untitled Workspace*")
            m.backend.workspaceUntitled = false

            const folder = m.backend.defaultWorkspaceUrl.substring(0, m.backend.defaultWorkspaceUrl.lastIndexOf("/"))
            const other = folder + "/<i>Lab<i> & run.obxwsp"
            verify(m.backend.workspace.save(other))
            compare(nameText(m).text, "<i>Lab<i> & run.obxwsp")
            compare(nameText(m).textFormat, Text.PlainText)
            compare(nameText(m).elide, Text.ElideMiddle)
            compare(pathText(m).text, m.backend.workspace.nonUrlFullPathFilename)
            verify(pathText(m).text.endsWith("/<i>Lab<i> & run.obxwsp"), pathText(m).text)
            compare(pathText(m).textFormat, Text.PlainText)
        }

        function test_thePopupOpensAndCloses() {
            const m = rowMenu()
            mouseClick(m.button)
            tryCompare(m.popup, "opened", true)
            verify(findIn(m.button.background, "selectedIndicator").visible, "the accent bar while open")
            verify(Qt.colorEqual(m.button.contentItem.color, "#18aae2"), "the glyph in the accent colour")
            // Its rows follow the host's button: 36 in the row.
            compare(findIn(m.popup.contentItem, "openWorkspaceItem").height, 36)
            compare(m.popup.width, 800)
            mouseClick(m.button)
            tryCompare(m.popup, "visible", false)
            verify(!findIn(m.button.background, "selectedIndicator").visible)

            // The name button shows the full path beside the popup; closing
            // the popup closes it.
            mouseClick(m.button)
            tryCompare(m.popup, "opened", true)
            const nameButton = findIn(m.popup.contentItem, "currentWorkspaceFilenameButton")
            mouseClick(nameButton)
            tryCompare(m.pathPopup, "opened", true)
            verify(m.pathPopup.x >= m.popup.width, "beside the popup: " + m.pathPopup.x)
            compare(m.pathPopup.width, m.view.width - 800 - 10)
            verify(Qt.colorEqual(nameText(m).color, "#18aae2"))
            mouseClick(m.popup.contentItem, m.popup.contentItem.width - 5, 3)
            verify(m.popup.visible, "a press inside keeps it")
            m.view.requestActivate()
            tryVerify(() => m.view.active, 2000)
            keyClick(Qt.Key_Escape)
            tryCompare(m.popup, "visible", false)
            tryCompare(m.pathPopup, "visible", false)
            mouseClick(m.button)
            tryCompare(m.popup, "opened", true)
            verify(!m.pathPopup.visible, "reopened with the path closed")
            // A press outside both closes it.
            mouseClick(m.view.contentItem, m.view.width - 5, m.view.height - 60)
            tryCompare(m.popup, "visible", false)
        }

        Component {
            id: menuComponent
            HamburgerIconAndPopup {}
        }

        // Samples the button's area height, the button's visibility and the
        // root's width until the transition has run.
        function sample(menu, ms) {
            const area = findIn(menu, "hamburgerRectangle")
            const button = findIn(menu, "hamburgerButton")
            const samples = []
            const start = Date.now()
            while (Date.now() - start < ms) {
                samples.push({ t: Date.now() - start, h: area.height, w: menu.width, iw: menu.implicitWidth,
                               v: button.visible })
                wait(10)
            }
            return samples
        }

        function firstIndex(samples, test) {
            for (let i = 0; i < samples.length; ++i) {
                if (test(samples[i]))
                    return i
            }
            return -1
        }

        function test_transitionOrder() {
            const backend = TestSupport.newBackend()
            const menu = createTemporaryObject(menuComponent, root, { backend: backend,
                                                                     windowModel: backend.windows.at(0),
                                                                     buttonHeight: 36 })
            compare(menu.width, 40, "the base state shows the button")
            menu.state = "REVEALED"
            compare(menu.width, 40)

            // Up: height first, then the button goes, then the width.
            menu.state = "COLLAPSED_UP"
            let s = sample(menu, 650)
            const heightDone = firstIndex(s, x => x.h === 0)
            const hidden = firstIndex(s, x => !x.v)
            const narrowing = firstIndex(s, x => x.w < 40)
            verify(firstIndex(s, x => x.h > 0 && x.h < 36) >= 0, "the height animates")
            verify(heightDone >= 0 && hidden >= heightDone, "hidden after the height")
            verify(narrowing >= hidden, "narrows after it is hidden")
            verify(s[s.length - 1].w === 0 && s[s.length - 1].iw === 0)
            verify(s[narrowing].t >= 250, "after about 300 ms: " + s[narrowing].t)

            // Back: the width first, then the button, then the height.
            menu.state = "REVEALED"
            s = sample(menu, 650)
            const shown = firstIndex(s, x => x.v)
            const wide = firstIndex(s, x => x.w === 40)
            const growing = firstIndex(s, x => x.h > 0)
            verify(wide >= 0 && shown >= wide - 1 && growing >= shown, "width, button, height")
            compare(s[s.length - 1].h, 36)

            // Left: the width over 300 ms, then the button goes.
            menu.state = "COLLAPSED_LEFT"
            s = sample(menu, 500)
            verify(s[0].v, "still shown while it narrows")
            const leftDone = firstIndex(s, x => x.w === 0)
            const leftHidden = firstIndex(s, x => !x.v)
            verify(leftDone >= 0 && leftHidden >= leftDone)
            verify(s[leftDone].t >= 250, String(s[leftDone].t))

            // And back: shown at once, widening over 300 ms.
            menu.state = "REVEALED"
            s = sample(menu, 450)
            verify(s[0].v, "shown at the start")
            verify(s[0].w < 40)
            compare(s[s.length - 1].w, 40)

            // Between the collapsed states: at once.
            menu.state = "COLLAPSED_UP"
            wait(600)
            menu.state = "COLLAPSED_LEFT"
            compare(menu.width, 0)
            verify(!findIn(menu, "hamburgerButton").visible)
        }
    }
}
