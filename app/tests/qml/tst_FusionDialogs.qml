import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.CorvixTest

// The two dialogs of an infrared and visible pair in the real window of a
// real root object: the pair dialog of the other edition's main menu (what
// each choice of files shows, drops, browsing, opening, the pair already
// open) and the warning about a visible recording of a single frame (the
// speed it pauses and puts back, its buttons, what does not close it).
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: windowlessDialogComponent
        OpenTwoFilesWithBlixDialog {}
    }

    TestCase {
        id: testCase
        name: "FusionDialogs"
        when: windowShown

        property var backend: null
        property var view: null
        property var kept: []
        property int fileCount: 0

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            view = backend.windows.at(0).windowView
            view.width = 1400
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
        }

        function cleanup() {
            TestSupport.rejectFileDialog()
            const message = view ? findChild(view, "genericMessageDialog") : null
            if (message && message.visible)
                message.close()
            kept = []
            view = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function walk(item, visit) {
            if (!item)
                return
            visit(item)
            const children = item.children
            for (let i = 0; children && i < children.length; ++i)
                walk(children[i], visit)
        }

        function part(dialog, name) {
            let found = null
            for (const area of [dialog.contentItem, dialog.footer, dialog.header])
                walk(area, o => { if (!found && o.objectName === name) found = o })
            return found
        }

        // The other edition's menu, and its pair dialog opened as the menu
        // row opens it.
        function menu() {
            const m = view.mainMenu.hamburgerIconAndPopup
            m.isPlayer = false
            return m
        }

        function openFromMenu() {
            const m = menu()
            if (!m.hamburgerPopup.visible)
                mouseClick(part(m, "hamburgerButton") || findChild(m, "hamburgerButton"))
            tryCompare(m.hamburgerPopup, "opened", true)
            let row = null
            walk(m.hamburgerPopup.contentItem, o => { if (!row && o.objectName === "openTwoVideosWithBlixButton") row = o })
            verify(row !== null && row.visible, "the menu row shows in the other edition")
            mouseClick(row)
            tryCompare(m.hamburgerPopup, "visible", false)
            const dialog = m.openTwoFilesWithBlixDialog
            tryCompare(dialog, "opened", true)
            return dialog
        }

        // A file of that name beside the recordings (its content does not
        // matter: the dialog judges names).
        function file(name) {
            const url = TestSupport.writeTextFile(name, "x")
            verify(url !== "", name)
            return url
        }

        // The centre of the section's drop box in the window.
        function boxCentre(dialog, section) {
            const box = part(dialog, section + "FileRectangle")
            return box.mapToItem(null, box.width / 2, box.height / 2)
        }

        function drop(dialog, section, urls, text) {
            const at = boxCentre(dialog, section)
            return TestSupport.dragTo(view, at.x, at.y, urls, text || "", true)
        }

        // Equal in 8-bit channels (a computed colour need not be exact).
        function expectColour(actual, expected, what) {
            const a = Qt.color(actual)
            const e = Qt.color(expected)
            const same = [["r", "r"], ["g", "g"], ["b", "b"], ["a", "a"]].every(
                      ([x]) => Math.round(a[x] * 255) === Math.round(e[x] * 255))
            verify(same, what + ": " + actual + ", not " + expected)
        }

        // What a section shows: its title, box, name, warning.
        function expectSection(dialog, section, state, tag) {
            const orange = ZyloColors.zyloAccentOrange
            const unusable = state === "unusable"
            expectColour(part(dialog, section + "TitleLabel").color, unusable ? orange : "white", tag + " title")
            expectColour(part(dialog, section + "FileRectangle").border.color, unusable ? orange : "black", tag + " border")
            const label = part(dialog, section + "FilenameOnlyLabel")
            expectColour(label.color, unusable ? orange : "white", tag + " name")
            compare(label.font.bold, state !== "empty", tag + " bold")
            compare(part(dialog, section + "WarningLabel").visible, unusable, tag + " warning")
        }

        // ---- what each choice shows ---------------------------------------------
        function choices() {
            const n = ++fileCount
            const ats = file("run" + n + ".ats")
            const sfmov = file("run" + n + ".sfmov")
            const fifo = TestSupport.makeFifo("pipe" + n + ".ats")
            verify(fifo !== "")
            return [
                { tag: "infrared ATS, visible TIF", ir: ats, vis: file("run" + n + ".tif"), irState: "fine", visState: "fine",
                  same: false, open: true },
                { tag: "TIF as the infrared", ir: file("still" + n + ".tif"), vis: file("photo" + n + ".tiff"),
                  irState: "unusable", visState: "fine", same: false, open: false },
                { tag: "upper-case extensions", ir: file("RUN" + n + ".ATS"), vis: file("RUN" + n + "B.ATS"),
                  irState: "unusable", visState: "unusable", same: false, open: false },
                { tag: "visible JPG", ir: ats, vis: file("photo" + n + ".jpg"), irState: "fine", visState: "unusable",
                  same: false, open: false },
                { tag: "one SFMOV twice", ir: sfmov, vis: sfmov, irState: "fine", visState: "fine", same: true, open: false },
                { tag: "no extension", ir: file("run" + n), vis: file("run" + n + "v.tiff"), irState: "unusable",
                  visState: "fine", same: false, open: false },
                { tag: "a folder named as a recording", ir: TestSupport.newFolder("folder" + n + ".ats"), vis: sfmov,
                  irState: "unusable", visState: "fine", same: false, open: false },
                { tag: "a named pipe", ir: fifo, vis: sfmov, irState: "unusable", visState: "fine", same: false, open: false },
                { tag: "a web address", ir: "http://example.com/run" + n + ".ats", vis: "https://example.com/v.tif",
                  irState: "unusable", visState: "unusable", same: false, open: false },
                { tag: "a bar in the name", ir: file("a|b" + n + ".ats"), vis: file("a|b" + n + ".tif"), irState: "fine",
                  visState: "fine", same: false, open: true },
            ]
        }

        function test_eachChoiceOfFiles() {
            const dialog = openFromMenu()
            const openButton = part(dialog, "openButton")
            // A fresh showing: two empty sections and the open button off.
            for (const section of ["ir", "vis"])
                expectSection(dialog, section, "empty", "fresh " + section)
            compare(part(dialog, "irFilenameOnlyLabel").text, "Browse or Drag File\n(ATS, SFMOV)")
            compare(part(dialog, "visFilenameOnlyLabel").text, "Browse or Drag File\n(ATS, SFMOV, TIFF)")
            verify(!part(dialog, "sameFileWarningLabel").visible)
            verify(!openButton.enabled)
            compare(part(dialog, "irFilenameOnlyLabel").width, 573)
            compare(part(dialog, "preambleLabel").width, 680)
            for (const data of choices()) {
                verify(drop(dialog, "ir", [data.ir]), data.tag + ": the box takes the drag")
                verify(drop(dialog, "vis", [data.vis]), data.tag)
                compare(dialog.irFileUrl, data.ir, data.tag)
                compare(dialog.visFileUrl, data.vis, data.tag)
                expectSection(dialog, "ir", data.irState, data.tag + ", infrared")
                expectSection(dialog, "vis", data.visState, data.tag + ", visible")
                compare(part(dialog, "sameFileWarningLabel").visible, data.same, data.tag + ": same file")
                compare(openButton.enabled, data.open, data.tag + ": open button")
            }
            // A bar of a file name travels encoded, and the name shows it.
            verify(dialog.irFileUrl.indexOf("%7C") > 0 && dialog.irFileUrl.indexOf("|") < 0, dialog.irFileUrl)
            compare(part(dialog, "irFilenameOnlyLabel").text, "a|b" + fileCount + ".ats")
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        // Warnings make the dialog taller; it stays centred in the window.
        function test_theDialogGrowsAndStaysCentred() {
            const dialog = openFromMenu()
            const before = dialog.height
            drop(dialog, "ir", [file("grow.jpg")])
            drop(dialog, "vis", [file("grow.png")])
            tryVerify(() => dialog.height > before, 2000, "taller with two warnings")
            fuzzyCompare(dialog.y, (dialog.parent.height - dialog.height) / 2, 0.01)
            fuzzyCompare(dialog.x, (dialog.parent.width - dialog.width) / 2, 0.01)
            compare(dialog.width, 700)
            dialog.reject()
        }

        // ---- drops -------------------------------------------------------------
        function test_dropsOfNoneOneAndTwoFiles() {
            const dialog = openFromMenu()
            const first = file("first.ats")
            drop(dialog, "ir", [first])
            compare(dialog.irFileUrl, first)
            const rows = [
                { tag: "text only", urls: [], text: "run.ats", kept: true },
                { tag: "two files", urls: [file("two-a.ats"), file("two-b.ats")], text: "", kept: true },
                { tag: "one file replaces", urls: [file("second.sfmov")], text: "", kept: false },
            ]
            const folder = backend.lastDirectoryOpened
            for (const data of rows) {
                const before = dialog.irFileUrl
                drop(dialog, "ir", data.urls, data.text)
                compare(dialog.irFileUrl, data.kept ? before : data.urls[0], data.tag)
            }
            compare(backend.lastDirectoryOpened, folder, "a drop leaves the folder alone")
            // Anything dragged over a box turns its border and name blue,
            // and the title keeps its colour; the drag leaving ends it.
            drop(dialog, "vis", [file("over.jpg")])
            expectSection(dialog, "vis", "unusable", "before the drag")
            const at = boxCentre(dialog, "vis")
            TestSupport.dragTo(view, at.x, at.y, [], "just text", false)
            expectColour(part(dialog, "visFileRectangle").border.color, ZyloColors.zyloAccentBlue, "border while dragged")
            expectColour(part(dialog, "visFilenameOnlyLabel").color, ZyloColors.zyloAccentBlue, "name while dragged")
            expectColour(part(dialog, "visTitleLabel").color, ZyloColors.zyloAccentOrange, "title while dragged")
            TestSupport.leaveDrag(view)
            expectSection(dialog, "vis", "unusable", "after the drag")
            dialog.reject()
        }

        // ---- browsing, opening, the window's drop area ----------------------------
        function test_browseOpenAndThePairAlreadyOpen() {
            const pair = ImageViewSupport.writePairRecording("browsed", 3, 3)
            verify(pair.irFile !== "" && pair.visible !== "")
            backend.fileDropAreaVisible = false
            const dialog = openFromMenu()
            compare(backend.fileDropAreaVisible, false, "the window's drops are held back")
            const irDialog = findChild(dialog, "openIRFileDialog")
            compare(irDialog.nameFilters, ["Fusible IR Files (*.ats *.sfmov)", "ATS files (*.ats)", "SFMOV files (*.sfmov)",
                                           "All files (*)"])
            compare(irDialog.selectedNameFilter, "Fusible IR Files (*.ats *.sfmov)")
            compare(findChild(dialog, "openVisFileDialog").nameFilters,
                    ["Fusible Visible Files (*.ats *.sfmov *.tif *.tiff)", "ATS files (*.ats)", "SFMOV files (*.sfmov)",
                     "TIFF files (*.tif *.tiff)"])
            // The folder is stored before the file is taken.
            const order = []
            const folderSpy = () => order.push("folder:" + dialog.irFileUrl)
            backend.lastDirectoryOpenedChanged.connect(folderSpy)
            mouseClick(part(dialog, "irBrowseButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000, "the infrared file dialog")
            verify(TestSupport.acceptFileDialog(pair.irFile))
            backend.lastDirectoryOpenedChanged.disconnect(folderSpy)
            compare(order, ["folder:"], "folder first")
            compare(dialog.irFileUrl, pair.irFile)
            compare(backend.lastDirectoryOpened, backend.directoryFromFullPath(pair.irFile))
            mouseClick(part(dialog, "visBrowseButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 3000, "the visible file dialog")
            verify(TestSupport.acceptFileDialog(pair.visible))
            compare(dialog.visFileUrl, pair.visible)
            const openButton = part(dialog, "openButton")
            verify(openButton.enabled)
            const opened = backend.openFilesOverviewListModel.size
            mouseClick(openButton)
            tryCompare(dialog, "visible", false)
            compare(backend.fileDropAreaVisible, true, "on again, whatever it was")
            // A fused image view of the two files.
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            verify(module.documentModel.isDual, "opened as a pair")
            compare(backend.openFilesOverviewListModel.size, opened + 1)
            verify(backend.isFileUrlOpen(pair.irFile, pair.visible))
            tryVerify(() => module.view !== null, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            kept = [module.view]

            // The same pair again: said so, nothing opened.
            const again = openFromMenu()
            compare(again.irFileUrl, "", "every showing starts empty")
            drop(again, "ir", [pair.irFile])
            drop(again, "vis", [pair.visible])
            mouseClick(part(again, "openButton"))
            tryCompare(again, "visible", false)
            const message = findChild(view, "genericMessageDialog")
            tryVerify(() => message.visible, 2000, "the pair already open is said")
            compare(message.text, "This pair of files is already open using BLIX.")
            compare(backend.openFilesOverviewListModel.size, opened + 1, "no second copy")
            message.close()
            tryCompare(message, "visible", false)

            // Closed with "Close" or Escape: nothing opens.
            for (const how of ["close", "escape"]) {
                // The file dialogs had the keyboard: back to the window.
                view.requestActivate()
                tryVerify(() => view.active, 2000)
                const d = openFromMenu()
                drop(d, "ir", [file("closed-" + how + ".ats")])
                drop(d, "vis", [file("closed-" + how + ".tif")])
                if (how === "close") {
                    mouseClick(part(d, "cancelButton"))
                } else {
                    ImageViewSupport.keyClick(view, Qt.Key_Escape)
                }
                tryCompare(d, "visible", false, 2000, how)
                compare(backend.openFilesOverviewListModel.size, opened + 1, how)
            }
        }

        // Without the application window the pair already open says
        // nothing and opens nothing.
        function test_noWindowNoMessage() {
            const pair = ImageViewSupport.writePairRecording("windowless", 3, 3)
            backend.openFile(pair.irFile, pair.visible)
            const opened = backend.openFilesOverviewListModel.size
            const dialog = createTemporaryObject(windowlessDialogComponent, root,
                                                 { backend: backend, windowModel: TestSupport.newWindowModel() })
            compare(dialog.appWindow, null)
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.irFileUrl = pair.irFile
            dialog.visFileUrl = pair.visible
            verify(dialog.canOpen)
            dialog.accept()
            tryCompare(dialog, "visible", false)
            compare(backend.openFilesOverviewListModel.size, opened)
            verify(!findChild(view, "genericMessageDialog").visible)
            dialog.destroy()
        }

        // ---- the warning of a visible recording of one frame --------------------
        function openUselessPair(name) {
            const urls = ImageViewSupport.writePairRecording(name, 4, 1)
            backend.openFile(urls.ir, urls.visible)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.view !== null && module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            kept = [module.view]
            const warning = findChild(module.view, "warningUselessDualOpenDialog")
            tryVerify(() => warning.opened, 5000, "the warning follows the open")
            // The pair's alignment question, asked beside it, declined.
            const question = findChild(view, "confirmationPromiseDialog")
            tryVerify(() => question.visible, 5000, "the pair asks to be aligned")
            verify(TestSupport.callWithOne(question, "answer", false))
            tryVerify(() => !question.visible, 3000)
            return { module: module, warning: warning, player: module.documentModel.filePlayer }
        }

        function test_theWarningPausesAndPutsTheSpeedBack() {
            const s = openUselessPair("still-speeds")
            compare(s.warning.title, "Warning")
            compare(s.warning.width, 450)
            compare(s.player.playSpeed, 0, "paused")
            verify(!s.module.allButtonsEnabled)
            // The picture of the frame it stands on shows under it.
            const picture = findChild(s.module.view, "imageryView")
            tryVerify(() => picture.actualZoom > 0, 5000, "the paused pair shows its picture")
            // Centred on its module.
            const moduleRect = s.module.view.mapToItem(null, 0, 0, s.module.view.width, s.module.view.height)
            const warningRect = s.warning.contentItem.parent.mapToItem(null, 0, 0, s.warning.width, s.warning.height)
            verify(Math.abs(warningRect.x + warningRect.width / 2 - (moduleRect.x + moduleRect.width / 2)) <= 1, "centred across")
            verify(Math.abs(warningRect.y + warningRect.height / 2 - (moduleRect.y + moduleRect.height / 2)) <= 1, "centred down")
            // The paragraphs are whole; the first ends with a blank.
            const first = findChild(s.warning.contentItem, "singleFrameParagraph")
            verify(first.text.endsWith("single frame. "))
            for (const name of ["singleFrameParagraph", "staticBlixParagraph", "continueParagraph"]) {
                const p = findChild(s.warning.contentItem, name)
                verify(!p.truncated, name + " whole")
            }
            // Neither Escape nor a press outside closes it, and the press
            // reaches the window beneath: the main menu opens.
            ImageViewSupport.keyClick(view, Qt.Key_Escape)
            const hamburger = view.mainMenu.hamburgerIconAndPopup
            mouseClick(findChild(hamburger, "hamburgerButton"))
            tryCompare(hamburger.hamburgerPopup, "opened", true)
            verify(s.warning.visible, "still shown")
            hamburger.hamburgerPopup.close()
            tryCompare(hamburger.hamburgerPopup, "visible", false)
            mouseClick(findChild(s.warning.footer, "ignoreWarningButton"))
            tryCompare(s.warning, "visible", false)
            compare(s.player.playSpeed, 1, "the speed it had when shown")
            verify(s.module.allButtonsEnabled)
            // Any speed comes back after "Ignore and Continue".
            for (const speed of [-10, 0, 1, 10]) {
                s.player.playSpeed = speed
                s.warning.open()
                tryCompare(s.warning, "opened", true)
                compare(s.player.playSpeed, 0, speed + ": paused")
                verify(!s.module.allButtonsEnabled, speed + ": buttons off")
                mouseClick(findChild(s.warning.footer, "ignoreWarningButton"))
                tryCompare(s.warning, "visible", false)
                compare(s.player.playSpeed, speed, speed + ": put back")
                verify(s.module.allButtonsEnabled)
            }
            s.player.playSpeed = 0
        }

        // "Close Module": the module asked once to close through its frame,
        // the speed and the buttons back.
        function test_closeModuleAsksTheModuleToClose() {
            const s = openUselessPair("still-close")
            const frame = s.module.frame
            const asked = []
            const hidden = []
            const onAsked = () => asked.push(true)
            const onHide = () => hidden.push([s.player.playSpeed, s.module.allButtonsEnabled])
            frame.requestCloseModule.connect(onAsked)
            s.warning.aboutToHide.connect(onHide)
            mouseClick(findChild(s.warning.footer, "closeModuleButton"))
            frame.requestCloseModule.disconnect(onAsked)
            compare(asked.length, 1, "asked once")
            compare(hidden, [[1, true]], "the speed and the buttons put back")
            // The module goes by its frame's own close.
            tryVerify(() => frame.modules.indexOf(s.module) < 0, 5000, "closed")
        }
    }
}
