import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The fusion tools of an infrared and visible pair's image view, opened by
// its fusion button in the real window of a real root object: which rows
// show, are on and are marked for each state of the document and of the
// two alignment windows; the windows made once and shown again, made anew
// after the module gave them up, refused while they cannot be made; the
// monitor rows; the clearing question; and the help with its two columns.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // Tools whose windows cannot be made: their view does not load.
    Component {
        id: brokenToolsComponent
        ImageryViewBlixActionsPopup {
            function windowComponent(timeAlignment) {
                return Qt.createComponent("NoSuchAlignmentWindow.qml", Component.PreferSynchronous)
            }
        }
    }

    Component {
        id: helpComponent
        BlixHelpDialog {
            blixActionsPopupButtonHeight: 40
            imageAlignmentWindowTxText: "Perform Image Alignment"
            timeAlignmentWindowTxText: "Perform Time Alignment"
            irMonitorModuleTxText: "IR Monitor Module"
            visibleMonitorModuleTxText: "Visible Monitor Module"
            clearAlignmentsTxText: "Clear Alignments"
        }
    }

    TestCase {
        id: testCase
        name: "FusionToolsPopup"
        when: windowShown

        property var backend: null
        property var view: null
        property var kept: []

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
            const dialog = view ? findChild(view, "confirmationPromiseDialog") : null
            if (dialog && dialog.visible)
                dialog.answer(false)
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            wait(0)
            kept = []
            view = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // A pair of three frames each opened in the window; the alignment
        // question it asks is declined.
        function openPair(name) {
            const urls = ImageViewSupport.writePairRecording(name, 3, 3)
            verify(urls.ir !== "" && urls.visible !== "")
            backend.openFile(urls.ir, urls.visible)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.view !== null && module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            kept = [module.view]
            const question = findChild(view, "confirmationPromiseDialog")
            tryVerify(() => question.visible, 5000, "the pair asks to be aligned")
            question.answer(false)
            tryVerify(() => !question.visible, 3000)
            const tools = findChild(module.view, "blixActionsPopup")
            verify(tools !== null)
            return { module: module, doc: module.documentModel, tools: tools }
        }

        function part(tools, name) {
            return findChild(tools.contentItem, name)
        }

        // Opened by the fusion button, as the user does.
        function openTools(s) {
            const button = Flows.barButton(testCase, s.module.view, "")
            // A fade ends with the window's frames, which the offscreen
            // platform draws only when asked once another window was shown.
            tryVerify(() => { view.update(); return !s.tools.visible }, 3000, "closed before")
            verify(button !== null && button.visible, "the fusion button shows")
            mouseClick(button)
            tryCompare(s.tools, "opened", true)
            return s.tools
        }

        function closeTools(tools) {
            if (tools.visible)
                tools.close()
            tryCompare(tools, "visible", false)
        }

        // Closed once its alignment step is done, as the user can.
        function closeWindow(window, model) {
            tryVerify(() => !model.busy, 10000, "the alignment step ends")
            window.close()
            tryVerify(() => !window.visible, 3000, "hidden")
            // The application window again, as the user comes back to it.
            view.requestActivate()
            tryVerify(() => view.active, 2000)
        }

        // Equal in 8-bit channels (a computed colour need not be exact).
        function expectColour(actual, expected, what) {
            const a = Qt.color(actual)
            const e = Qt.color(expected)
            const same = [["r", "r"], ["g", "g"], ["b", "b"], ["a", "a"]].every(
                      ([x]) => Math.round(a[x] * 255) === Math.round(e[x] * 255))
            verify(same, what + ": " + actual + ", not " + expected)
        }

        function setFlags(doc, flags) {
            doc.canImageAlignChangedWorker(flags[0])
            doc.canTimeAlignChangedWorker(flags[1])
            doc.hasImageAlignChangedWorker(flags[2])
            doc.hasTimeAlignChangedWorker(flags[3])
        }

        // ---- the rows ---------------------------------------------------------
        // flags: can image, can time, has image, has time.
        function rowCases() {
            return [
                { tag: "a pair, nothing aligned", flags: [true, true, false, false], open: "", height: 260,
                  image: [true, true, false], time: [true, true, false], clear: false },
                { tag: "images aligned", flags: [true, true, true, false], open: "", height: 260,
                  image: [true, true, false], time: [true, true, false], clear: true },
                { tag: "time aligned", flags: [true, true, false, true], open: "", height: 260,
                  image: [true, true, false], time: [true, true, false], clear: true },
                { tag: "image window open", flags: [true, true, true, true], open: "image", height: 260,
                  image: [true, true, true], time: [true, false, false], clear: false },
                { tag: "time window open", flags: [true, true, true, true], open: "time", height: 260,
                  image: [true, false, false], time: [true, true, true], clear: false },
                { tag: "images only", flags: [true, false, true, false], open: "", height: 215,
                  image: [true, true, false], time: [false], clear: true },
                { tag: "time but not images", flags: [false, true, false, false], open: "", height: 260,
                  image: [false], time: [true, true, false], clear: false },
                { tag: "neither", flags: [false, false, false, false], open: "", height: 215,
                  image: [false], time: [false], clear: false },
            ]
        }

        function expectRow(tools, kind, expected, tag) {
            const row = part(tools, kind + "AlignmentRowLayout")
            compare(row.visible, expected[0], tag + ": " + kind + " row shown")
            if (!expected[0])
                return
            const button = part(tools, kind + "AlignmentButton")
            compare(button.width, 340, tag + ": " + kind + " width")
            compare(button.enabled, expected[1], tag + ": " + kind + " on")
            compare(button.highlighted, expected[2], tag + ": " + kind + " marked")
            const base = kind === "image" ? "Perform Image Alignment" : "Perform Time Alignment"
            compare(findChild(row, "rowText").text, expected[2] ? base + " (In Progress)" : base, tag)
            const colour = expected[2] ? ZyloColors.zyloAccentOrange : "#FAFAFA"
            expectColour(findChild(row, "rowText").color, colour, tag + ": " + kind + " text")
            expectColour(findChild(row, kind + "AlignmentIcon").iconColor, colour, tag + ": " + kind + " icon")
        }

        function test_rowsByStateAndWindow() {
            const s = openPair("rows")
            const help = part(s.tools, "blixHelpButton")
            for (const data of rowCases()) {
                setFlags(s.doc, data.flags)
                let window = null
                if (data.open === "image") {
                    verify(s.tools.showImageAlignmentWindow())
                    window = s.tools.imageAlignmentWindow
                } else if (data.open === "time") {
                    verify(s.tools.showTimeAlignmentWindow())
                    window = s.tools.timeAlignmentWindow
                }
                // Without either alignment the fusion button is not offered:
                // the tools opened as the module's toggle does.
                const tools = data.flags[0] || data.flags[1] ? openTools(s) : s.tools
                if (tools.visible === false) {
                    tools.open()
                    tryCompare(tools, "opened", true)
                }
                compare(tools.height, data.height, data.tag + ": height")
                compare(tools.width, 350)
                expectRow(tools, "image", data.image, data.tag)
                expectRow(tools, "time", data.time, data.tag)
                for (const name of ["irMonitorModuleButton", "visibleMonitorModuleButton"]) {
                    const monitor = part(tools, name)
                    verify(monitor.visible && monitor.enabled && !monitor.highlighted, data.tag + ": " + name)
                    compare(monitor.width, 340)
                    compare(monitor.height, 40)
                }
                compare(part(tools, "clearAlignmentsButton").enabled, data.clear, data.tag + ": clear")
                compare(help.width, 52)
                compare(help.height, 24)
                compare(help.font.pixelSize, 20)
                closeTools(tools)
                if (window)
                    closeWindow(window, data.open === "image" ? s.doc.alignment : s.doc.timeAlignment)
            }
        }

        // ---- the windows ----------------------------------------------------
        function test_alignmentWindowShownReusedAndMadeAnew_data() {
            return [
                { tag: "image", button: "imageAlignmentButton", title: "BLIX Image Alignment", size: [1000, 768] },
                { tag: "time", button: "timeAlignmentButton", title: "BLIX Time Alignment", size: [960, 768] },
            ]
        }

        function test_alignmentWindowShownReusedAndMadeAnew(data) {
            const s = openPair("windows-" + data.tag)
            const model = data.tag === "image" ? s.doc.alignment : s.doc.timeAlignment
            const windowOf = () => data.tag === "image" ? s.tools.imageAlignmentWindow : s.tools.timeAlignmentWindow
            mouseClick(part(openTools(s), data.button))
            tryCompare(s.tools, "visible", false, 2000, "the click closes the tools")
            const window = windowOf()
            verify(window !== null, "made")
            tryVerify(() => window.visible && window.active, 5000, "shown and active")
            compare(window.transientParent, view, "over the application window")
            compare(window.title, data.title + " - " + s.module.sourceCameraIdentity)
            compare(window.width, data.size[0])
            compare(window.minimumWidth, data.size[0])
            compare(window.minimumHeight, data.size[1])
            verify(model.started || model.busy, "showing starts the alignment")
            // Refused while a step is busy; closed afterwards, cancelling.
            if (model.busy) {
                window.close()
                verify(window.visible, "a close while busy is refused")
            }
            closeWindow(window, model)
            verify(!model.started, "closing cancels the alignment")
            // The row again: the same window, shown, raised and active.
            mouseClick(part(openTools(s), data.button))
            tryVerify(() => window.visible && window.active, 5000, "the same window again")
            compare(windowOf(), window, "no second window")
            closeWindow(window, model)
            // The module gives its windows up; the next click makes one anew.
            findChild(s.module.view, "processingHost").destroyAlignmentWindows()
            tryVerify(() => windowOf() === null, 3000, "the reference empties")
            verify(!s.tools.imageAlignmentWindowIsOpen() && !s.tools.timeAlignmentWindowIsOpen())
            const tools = openTools(s)
            compare(findChild(part(tools, data.tag + "AlignmentRowLayout"), "rowText").text,
                    data.tag === "image" ? "Perform Image Alignment" : "Perform Time Alignment")
            mouseClick(part(tools, data.button))
            tryVerify(() => windowOf() !== null && windowOf().visible, 5000, "made anew")
            closeWindow(windowOf(), model)
        }

        // The window's picture at an item's point, as the user sees it.
        function pixelOf(item, x, y) {
            const content = item.Window.window.contentItem
            waitForRendering(content)
            const p = item.mapToItem(content, x, y)
            return grabImage(content).pixel(p.x, p.y)
        }
        function looksLike(pixel, colour, tolerance) {
            const c = Qt.color(colour)
            return Math.abs(pixel.r - c.r) <= tolerance && Math.abs(pixel.g - c.g) <= tolerance
                    && Math.abs(pixel.b - c.b) <= tolerance
        }

        // A pair: the fusion button's state symbol, its tools' two symbols
        // (orange while their window is open), and the steps across the
        // image alignment window's top.
        function test_drawnSymbolsOnTheFusionPath() {
            const s = openPair("symbols")
            const button = Flows.barButton(testCase, s.module.view, "")
            const state = TestSupport.findNamed(button, "blixStateIcon")
            verify(state)
            const side = Math.trunc(button.width - 2)
            compare([state.designedWidth, state.designedHeight], [side, side])
            const middle = state.mapToItem(button.contentItem, state.width / 2, 0).x
            verify(Math.abs(middle - (button.contentItem.width / 2 + 1)) <= 0.51, "one pixel right of centre: " + middle)
            // Circle 1's ring at its left (the pixel whose near edge lies on
            // the ring's middle line), in the state's colour; its inside
            // (clear of circle 2) not.
            const r = state.circleWidth / 2
            tryVerify(() => looksLike(pixelOf(state, state.circleCenterX1 - r, state.circleCenterY1),
                                      state.iconColor, 0.2), 5000, "ring drawn")
            verify(!looksLike(pixelOf(state, state.circleCenterX1 - r + 3.5, state.circleCenterY1 + 1.5), state.iconColor, 0.2),
                   "inside the ring")
            // The tools: the two symbols at their design sizes.
            const tools = openTools(s)
            const image = part(tools, "imageAlignmentIcon")
            const time = part(tools, "timeAlignmentIcon")
            compare([image.width, image.height, time.width, time.height], [32, 36, 28, 36])
            tryVerify(() => looksLike(pixelOf(time, 14, time.startRectMidY + 3), "#FAFAFA", 0.1), 5000, "time bar drawn")
            tryVerify(() => looksLike(pixelOf(image, image.startRectX1 + 0.5, image.startRectY1 + image.rectHeight / 2),
                                      "#FAFAFA", 0.15), 5000, "image frame drawn")
            verify(!looksLike(pixelOf(image, image.startRectX1 + 4, image.startRectY1 + image.rectHeight - 3), "#FAFAFA", 0.3),
                   "the frame is not filled")
            // "Perform Image Alignment": the window's step banner.
            mouseClick(part(tools, "imageAlignmentButton"))
            tryCompare(s.tools, "visible", false, 2000)
            const window = s.tools.imageAlignmentWindow
            tryVerify(() => window && window.visible, 5000)
            const banner = TestSupport.findNamed(window.contentItem, "progressBanner")
            const steps = ["alignMethodState", "alignPointsState", "previewState"].map(n => TestSupport.findNamed(banner, n))
            const arrows = ["alignMethodArrow", "alignPointsArrow"].map(n => TestSupport.findNamed(banner, n))
            for (const hidden of ["irWindowState", "visWindowState", "optimizeWindowState", "visWindowArrow"])
                verify(!TestSupport.findNamed(banner, hidden).visible, hidden)
            const stepWidth = Math.trunc(window.width * 0.8 / 3)
            for (const step of steps) {
                verify(step.visible)
                compare(step.width, stepWidth, step.objectName)
                compare(TestSupport.findNamed(step, "stateNameText").textFormat, Text.PlainText)
            }
            compare(TestSupport.findNamed(steps[2], "stateNameText").text, "Preview & Accept")
            for (const arrow of arrows)
                compare(arrow.width, Math.min(Math.trunc(window.width * 0.2 / 2), 72))
            // The current step's white bar, in the window's picture.
            const current = steps.find(step => step.inProgress)
            verify(current, "a step in progress")
            const bar = TestSupport.findNamed(current, "highlightBarRectangle")
            tryVerify(() => looksLike(pixelOf(bar, bar.width / 2, 2), "white", 0.1), 5000, "the highlight bar")
            // The arrow's head, white or green by its step.
            const arrow = TestSupport.findNamed(arrows[0], "arrow")
            tryVerify(() => looksLike(pixelOf(arrow, arrow.width - 3, 9.5), arrows[0].done ? "green" : "white", 0.2), 5000,
                      "the arrow drawn")
            // Back to the tools while the window is open: orange symbols.
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            openTools(s)
            expectColour(image.iconColor, ZyloColors.zyloAccentOrange, "image symbol")
            tryVerify(() => looksLike(pixelOf(image, image.startRectX1 + 0.5, image.startRectY1 + image.rectHeight / 2),
                                      ZyloColors.zyloAccentOrange, 0.15), 5000, "orange frame")
            closeTools(s.tools)
            closeWindow(window, s.doc.alignment)
        }

        // A window that cannot be made is said once per try; the tools close.
        function test_aWindowThatCannotBeMade() {
            const s = openPair("broken")
            const tools = createTemporaryObject(brokenToolsComponent, testCase, {
                parent: view.Overlay.overlay, documentModel: s.doc, backend: backend,
                blixHelpDialog: createTemporaryObject(helpComponent, testCase), imageryViewModuleModel: s.module })
            const message = findChild(view, "genericMessageDialog")
            for (let attempt = 1; attempt <= 2; ++attempt) {
                tools.open()
                tryCompare(tools, "opened", true)
                ignoreWarning(new RegExp("The alignment window cannot be loaded"))
                mouseClick(part(tools, "imageAlignmentButton"))
                tryCompare(tools, "visible", false, 2000, "the tools close")
                tryVerify(() => message.visible, 2000, "said")
                compare(message.text, "The alignment window could not be opened.")
                compare(tools.imageAlignmentWindow, null, "nothing kept: the next click tries again")
                mouseClick(findChild(message.footer, "okButton"))
                tryCompare(message, "visible", false)
            }
        }

        // The warning of a time alignment that may be invalid opens its
        // window, also while the image alignment runs and the time row's
        // own button is off.
        function test_theTimeWarning() {
            const s = openPair("warning")
            s.doc.timeAlignMayBeInvalidChangedWorker(true)
            let tools = openTools(s)
            const row = part(tools, "timeAlignmentRowLayout")
            const warning = findChild(row, "warningButton")
            verify(warning.visible)
            verify(!findChild(part(tools, "imageAlignmentRowLayout"), "warningButton").visible, "no image warning")
            compare(part(tools, "timeAlignmentButton").width, 283)
            compare(warning.width, 52)
            compare(warning.ToolTip.text, "Time Alignment may be invalid. Open the Time Alignment window and repeat the process.")
            compare(warning.ToolTip.delay, 0)
            mouseClick(warning)
            tryCompare(tools, "visible", false)
            tryVerify(() => s.tools.timeAlignmentWindowIsOpen(), 5000, "the warning opens the time window")
            closeWindow(s.tools.timeAlignmentWindow, s.doc.timeAlignment)
            // Closing puts the alignment before back, which takes the
            // warning away; the document raises it again.
            tryVerify(() => !s.doc.timeAlignMayBeInvalid, 5000, "the warning cleared")
            s.doc.timeAlignMayBeInvalidChangedWorker(true)
            // With the image window open the time row is off, its warning not.
            verify(s.tools.showImageAlignmentWindow())
            const imageWindow = s.tools.imageAlignmentWindow
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            tools = openTools(s)
            const timeButton = part(tools, "timeAlignmentButton")
            const offWarning = findChild(part(tools, "timeAlignmentRowLayout"), "warningButton")
            verify(!timeButton.enabled, "the time row is off")
            verify(offWarning.visible, "its warning shows")
            const timeWindow = s.tools.timeAlignmentWindow
            mouseClick(offWarning)
            tryCompare(tools, "visible", false, 2000, "the warning closes the tools")
            tryVerify(() => s.tools.timeAlignmentWindowIsOpen(), 5000, "the warning opens the time window")
            compare(s.tools.timeAlignmentWindow, timeWindow, "the same window as before")
            verify(imageWindow.visible, "the image window stays open")
            closeWindow(s.tools.timeAlignmentWindow, s.doc.timeAlignment)
            closeWindow(imageWindow, s.doc.alignment)
        }

        // ---- monitors, clearing, help ---------------------------------------
        function test_monitorRows() {
            const s = openPair("monitors")
            // None of the infrared stream: one is offered for placing, and
            // placed to the right of the image view.
            mouseClick(part(openTools(s), "irMonitorModuleButton"))
            tryCompare(s.tools, "visible", false)
            tryVerify(() => backend.newModuleFramingInProgress, 3000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            compare(waiting.documentModel, s.doc)
            compare(waiting.stream, 0)
            const place = findChild(view.contentItem, "placeModuleAsNewOnRightButton")
            tryVerify(() => place !== null && place.visible, 3000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 3000)
            const monitor = backend.findModelOfMonitorFromDocument(s.doc, 0)
            verify(monitor !== null, "placed in a frame")
            tryVerify(() => monitor.view !== null && monitor.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(monitor.view), 5000, "the view's later parts are made")
            kept.push(monitor.view)
            // One there: brought forward, none added.
            mouseClick(part(openTools(s), "irMonitorModuleButton"))
            tryCompare(s.tools, "visible", false)
            verify(!backend.newModuleFramingInProgress, "none added")
            compare(backend.findModelOfMonitorFromDocument(s.doc, 0), monitor)
            // The visible stream has none yet.
            mouseClick(part(openTools(s), "visibleMonitorModuleButton"))
            tryVerify(() => backend.newModuleFramingInProgress, 3000)
            compare(backend.newModuleWaitingToBeFramedByUser.stream, 1)
            backend.cancelNewModuleInsertOnAllTabs()
        }

        function test_monitorRowsWithoutADocument() {
            const s = openPair("nodocument")
            const tools = createTemporaryObject(brokenToolsComponent, testCase, {
                parent: view.Overlay.overlay, documentModel: null, backend: backend,
                blixHelpDialog: createTemporaryObject(helpComponent, testCase), imageryViewModuleModel: null })
            compare(tools.height, 215)
            tools.open()
            tryCompare(tools, "opened", true)
            verify(!part(tools, "imageAlignmentRowLayout").visible && !part(tools, "timeAlignmentRowLayout").visible)
            verify(!part(tools, "clearAlignmentsButton").enabled)
            mouseClick(part(tools, "irMonitorModuleButton"))
            tryCompare(tools, "visible", false)
            verify(!backend.newModuleFramingInProgress, "nothing asked of the root object")
        }

        function test_clearAlignments() {
            const s = openPair("clear")
            verify(ImageViewSupport.storeAlignments(s.doc, true, true))
            tryVerify(() => s.doc.hasImageAlign && s.doc.hasTimeAlign, 5000)
            const tools = openTools(s)
            const clear = part(tools, "clearAlignmentsButton")
            verify(clear.enabled)
            mouseClick(clear)
            tryCompare(tools, "visible", false)
            const question = findChild(view, "confirmationPromiseDialog")
            tryVerify(() => question.visible, 3000, "asked first")
            compare(question.confirmButtonText, "Clear Alignments")
            question.answer(true)
            tryVerify(() => !s.doc.hasImageAlign && !s.doc.hasTimeAlign, 5000, "both cleared")
        }

        function test_helpFromTheTools() {
            const s = openPair("help")
            const help = findChild(s.module.view, "blixHelpDialog")
            const order = []
            const onHide = () => order.push("tools hide")
            const onShow = () => order.push("help show")
            s.tools.aboutToHide.connect(onHide)
            help.aboutToShow.connect(onShow)
            const tools = openTools(s)
            compare(part(tools, "blixHelpButton").ToolTip.text, "BLIX Help")
            mouseClick(part(tools, "blixHelpButton"))
            tryCompare(help, "opened", true)
            s.tools.aboutToHide.disconnect(onHide)
            help.aboutToShow.disconnect(onShow)
            compare(order, ["tools hide", "help show"])
            tryVerify(() => !s.tools.visible, 1000, "the tools gone")
            // Both columns whole inside the dialog.
            const area = help.contentItem
            for (const column of ["toolsColumn", "indicatorsColumn"]) {
                const c = findChild(area, column)
                const r = c.mapToItem(area, 0, 0, c.width, c.height)
                verify(r.x >= 0 && r.x + r.width <= area.width + 0.5, column + " across")
                const last = c.children[c.children.length - 2]
                const bottom = last.mapToItem(area, 0, last.height).y
                verify(bottom <= area.height, column + " unclipped: " + bottom + " in " + area.height)
                // Each line below the one before: wrapped texts take their
                // whole height.
                for (let i = 1; i < c.children.length - 1; ++i) {
                    const above = c.children[i - 1]
                    const below = c.children[i]
                    verify(below.y >= above.y + above.height - 0.5,
                           column + " line " + i + " at " + below.y + " over the one above, to " + (above.y + above.height))
                }
            }
            help.close()
            tryCompare(help, "visible", false)
        }

        // ---- the help's geometry ----------------------------------------------
        function test_helpGeometry_data() {
            return [ { tag: "1000", width: 1000 }, { tag: "1001", width: 1001 } ]
        }

        function test_helpGeometry(data) {
            const help = createTemporaryObject(helpComponent, root, { width: data.width })
            compare(help.outerColumnWidth, 490)
            compare(help.innerColumnWidth, 464)
            compare(help.descriptionIndent, 42)
            compare(help.indentedDescriptionWidth, 412)
            compare(help.height, 770)
            help.open()
            tryCompare(help, "opened", true)
            const row = findChild(help.contentItem, "imageAlignmentSectionRowLayout")
            const caption = findChild(row, "caption")
            compare(caption.width, 402)
            compare(caption.mapToItem(row, 0, 0).x, 40)
            const image = findChild(help.contentItem, "imageAlignmentIcon")
            const time = findChild(help.contentItem, "timeAlignmentIcon")
            compare([image.width, image.height, time.width, time.height], [32, 36, 28, 36])
            help.blixActionsPopupButtonHeight = 50
            compare([image.width, image.height, time.width, time.height], [42, 46, 38, 46])
            // The legend's icons keep their own size.
            const state = findChild(findChild(help.contentItem, "invalidSectionRowLayout"), "circleCanvas")
            compare([state.width, state.height], [28, 28])
            help.close()
        }
    }
}
