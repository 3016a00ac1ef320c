import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// The configuration icon bar's settings and bars popups, the footer's file
// preview, the cloud-sync submenu, the player download options and the
// download progress popup, in the real window of a real root object. The
// last three have no opener in this edition: they are opened as their
// openers open them.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "ShellPopups"
        when: windowShown

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
        }

        function walk(item, visit) {
            if (!item)
                return
            visit(item)
            const children = item.children
            for (let i = 0; children && i < children.length; ++i)
                walk(children[i], visit)
        }

        function findAll(item, name) {
            const found = []
            walk(item, o => { if (o.objectName === name) found.push(o) })
            return found
        }

        function findIn(item, name) {
            const found = findAll(item, name)
            return found.length > 0 ? found[0] : null
        }

        function newWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const iconBar = findIn(view.mainMenu, "mainMenuAppConfigIconsBar")
            return { backend: backend, model: model, view: view, iconBar: iconBar,
                     footer: view.footer, preview: findIn(view.footer, "mostRecentlyUsedThumbnailBar").thumbnailPreviewPopupDelegate }
        }

        // A press in the window's middle, outside every popup.
        function pressOutside(w) {
            mouseClick(w.view.contentItem, w.view.width / 2, w.view.height / 2)
        }

        // A press in the window below a popup, which a centred popup would
        // otherwise take on one of its own buttons.
        function pressBelow(w, popup) {
            const box = popup.background
            const at = box.mapToItem(w.view.contentItem, box.width / 2, box.height + 40)
            verify(at.y < w.view.height, "room below the popup")
            mouseClick(w.view.contentItem, at.x, at.y)
        }

        function openSettings(w, player) {
            const button = findIn(w.iconBar, "settingsButton")
            verify(button && button.visible)
            // Made by its first opening.
            mouseClick(button)
            tryVerify(() => w.iconBar.settingsPopup !== null && w.iconBar.settingsPopup.opened, 3000)
            const popup = w.iconBar.settingsPopup
            if (player !== undefined && popup.playerEdition !== player) {
                // Its rows change: laid out and placed anew before a click.
                popup.playerEdition = player
                waitForItemPolished(popup.contentItem)
                waitForRendering(popup.contentItem)
            }
            return popup
        }

        // ---- Settings popup ---------------------------------------------------
        function test_settingsRowsByEdition_data() {
            return [
                { tag: "player", player: true,
                  rows: ["appSettingsButton", "gatherInformationButton", "testingTopSeparator"] },
                { tag: "full", player: false,
                  rows: ["appSettingsButton", "gatherInformationButton", "checkForUpdatesButton", "testingTopSeparator"] }
            ]
        }

        function test_settingsRowsByEdition(data) {
            const w = newWindow()
            verify(w.backend.isPlayer)
            const button = findIn(w.iconBar, "settingsButton")
            compare(button.tip, "Settings")
            let popup = openSettings(w, data.player)
            // Right edges aligned, just below the button; inside the window.
            const corner = button.mapToItem(w.iconBar, 0, 0)
            compare(popup.x + popup.width, corner.x + button.width)
            compare(popup.y, button.height)
            const inWindow = popup.contentItem.mapToItem(null, 0, 0)
            verify(inWindow.x >= 0 && inWindow.x + popup.contentItem.width <= w.view.width, inWindow.x)
            // The button is drawn selected while the popup shows.
            verify(button.selected)
            compare(button.contentItem.color, Qt.color("#18aae2"))
            // The rows in order, one after the other: a hidden row takes no room.
            waitForRendering(popup.contentItem)
            let previous = null
            for (const name of data.rows) {
                const row = findIn(popup.contentItem, name)
                verify(row && row.visible, name)
                if (previous) {
                    const gap = row.mapToItem(popup.contentItem, 0, 0).y
                                - previous.mapToItem(popup.contentItem, 0, previous.height).y
                    verify(gap >= 0 && gap <= 6, name + " " + gap)
                }
                if (name.endsWith("Button")) {
                    compare(row.height, 40, name)
                    verify(row.width >= 170, name)
                }
                previous = row
            }
            verify(findIn(popup.contentItem, "checkForUpdatesButton").visible === !data.player)
            compare(findIn(popup.contentItem, "testingToolsHeading").text, "Testing Tools")
            for (const name of ["risingEdgeButton", "fallingEdgeButton", "crashMeButton"])
                verify(findIn(popup.contentItem, name).visible, name)
            // The testing buttons leave it open; this edition has no trigger.
            mouseClick(findIn(popup.contentItem, "risingEdgeButton"))
            mouseClick(findIn(popup.contentItem, "fallingEdgeButton"))
            verify(popup.opened)
            // A press outside closes it with no action; a click on the button
            // while it shows closes it too.
            pressOutside(w)
            tryCompare(popup, "visible", false)
            verify(!button.selected)
            for (const name of ["appSettingsDialog", "gatherInformationDialog"])
                verify(!w.iconBar[name] || !w.iconBar[name].visible, name)
            wait(300)
            popup = openSettings(w)
            mouseClick(button)
            tryCompare(popup, "visible", false)
            // Escape reaches it through the window.
            wait(300)
            popup = openSettings(w)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
        }

        // A bar shrunk to its "Menu Options" button: the overflow's settings
        // button opens the same popup under that button and closes the
        // overflow; its bars button opens a popup of its own.
        function test_theOverflowsButtons() {
            const w = newWindow()
            w.iconBar.state = "ELIDED"
            const options = findIn(w.iconBar, "menuOptionsButton")
            tryVerify(() => options.visible)
            mouseClick(options)
            const overflowSettings = () => findAll(w.view.Overlay.overlay, "settingsButton").filter(b => b.visible)[0]
            tryVerify(() => overflowSettings() !== undefined)
            mouseClick(overflowSettings())
            tryVerify(() => w.iconBar.settingsPopup !== null && w.iconBar.settingsPopup.opened, 3000)
            const popup = w.iconBar.settingsPopup
            const corner = options.mapToItem(w.iconBar, 0, 0)
            compare(popup.x + popup.width, corner.x + options.width)
            compare(popup.y, options.height)
            tryVerify(() => overflowSettings() === undefined)
            popup.close()
            tryCompare(popup, "visible", false)
            wait(300)
            mouseClick(options)
            let bars = null
            tryVerify(() => (bars = findAll(w.view.Overlay.overlay, "headerAndFooterConfigButton").filter(b => b.visible)[0]) !== undefined)
            mouseClick(bars)
            tryCompare(bars.configPopup, "opened", true)
            mouseClick(findIn(bars.configPopup.contentItem, "onlyHeaderButton"))
            tryCompare(bars.configPopup, "visible", false)
            verify(w.model.windowHeader && !w.model.windowFooter)
        }

        function test_entriesCloseThenOpenTheirDialog_data() {
            return [
                { tag: "settings", row: "appSettingsButton", dialog: "appSettingsDialog", title: "Application Settings" },
                { tag: "information", row: "gatherInformationButton", dialog: "gatherInformationDialog",
                  title: "Gather Information" },
                { tag: "updates", row: "checkForUpdatesButton", dialog: "appUpdateDialog", title: "Software Update" }
            ]
        }

        function test_entriesCloseThenOpenTheirDialog(data) {
            const w = newWindow()
            let popup = openSettings(w, false)
            // The dialogs follow the popup in the turns after its click.
            const before = w.iconBar[data.dialog]
            verify(!before || !before.visible)
            mouseClick(findIn(popup.contentItem, data.row))
            const dialog = w.iconBar[data.dialog]
            verify(dialog)
            // The popup closes and its dialog opens at once, modal.
            verify(!popup.opened)
            verify(dialog.visible)
            compare(dialog.title, data.title)
            verify(dialog.modal)
            tryCompare(popup, "visible", false)
            if (data.dialog === "gatherInformationDialog")
                tryVerify(() => w.backend.gatherInfoListModel.size > 0)
            if (data.dialog === "appSettingsDialog")
                compare(dialog.appSettingsColumnLayout.selectedListViewTabIndex, 0)
            dialog.close()
            tryCompare(dialog, "visible", false)
            if (data.dialog === "gatherInformationDialog")
                compare(w.backend.gatherInfoListModel.size, 0)
            // Reopened, the popup shows the same rows.
            wait(300)
            popup = openSettings(w)
            verify(findIn(popup.contentItem, data.row).visible)
            popup.close()
        }

        // ---- Header and footer popup -------------------------------------------
        function test_barsChoices_data() {
            // From both bars shown: the flags written and the signals heard.
            return [
                { tag: "both", row: "bothHeaderAndFooterButton", header: true, footer: true, headerSignals: 0,
                  footerSignals: 0 },
                { tag: "top", row: "onlyHeaderButton", header: true, footer: false, headerSignals: 0, footerSignals: 1 },
                { tag: "bottom", row: "onlyFooterButton", header: false, footer: true, headerSignals: 1,
                  footerSignals: 0 },
                { tag: "none", row: "noHeaderOrFooterButton", header: false, footer: false, headerSignals: 1,
                  footerSignals: 1 }
            ]
        }

        function test_barsChoices(data) {
            const w = newWindow()
            w.backend.workspace.newUntitled()
            w.backend.workspaceDirty = false
            const button = findIn(w.iconBar, "headerAndFooterConfigButton")
            compare(button.ToolTip.text, "Show or Hide Top Toolbar/Thumbnail Bar")
            // The icon shows the bars in force.
            verify(findIn(button, "headerGlyph").visible && findIn(button, "footerGlyph").visible)
            mouseClick(button)
            const popup = button.configPopup
            tryCompare(popup, "opened", true)
            compare(popup.x, button.width - popup.width)
            compare(popup.y, button.height)
            // Escape, handled as the window takes it, leaves it open.
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            verify(popup.opened)
            const headerSpy = createTemporaryObject(spyComponent, testCase, { target: w.model, signalName: "windowHeaderChanged" })
            const footerSpy = createTemporaryObject(spyComponent, testCase, { target: w.model, signalName: "windowFooterChanged" })
            mouseClick(findIn(popup.contentItem, data.row))
            tryCompare(popup, "visible", false)
            compare(w.model.windowHeader, data.header)
            compare(w.model.windowFooter, data.footer)
            compare(headerSpy.count, data.headerSignals)
            compare(footerSpy.count, data.footerSignals)
            if (data.headerSignals + data.footerSignals > 0)
                verify(w.backend.workspaceDirty)
            // The window follows: the menu bar and the footer go with their flags.
            tryCompare(w.view.mainMenu, "height", data.header ? 46 : 0)
            tryCompare(w.footer, "height", data.footer ? 115 : 0)
        }

        function test_hideBothBarsByClicks() {
            const w = newWindow()
            w.model.addTab()
            const button = findIn(w.iconBar, "headerAndFooterConfigButton")
            mouseClick(button)
            tryCompare(button.configPopup, "opened", true)
            // The rows' icons: outline always, the bars each row shows.
            const rows = [["bothHeaderAndFooterButton", true, true], ["onlyHeaderButton", true, false],
                          ["onlyFooterButton", false, true], ["noHeaderOrFooterButton", false, false]]
            for (const [name, header, footer] of rows) {
                const row = findIn(button.configPopup.contentItem, name)
                compare(row.height, 40, name)
                verify(findIn(row, "windowOutlineGlyph").visible, name)
                compare(findIn(row, "headerGlyph").visible, header, name)
                compare(findIn(row, "footerGlyph").visible, footer, name)
                if (header)
                    compare(findIn(row, "headerGlyph").color, Qt.color("#18aae2"), name)
            }
            // A press outside closes it and changes nothing.
            pressOutside(w)
            tryCompare(button.configPopup, "visible", false)
            verify(w.model.windowHeader && w.model.windowFooter)
            wait(300)
            mouseClick(button)
            tryCompare(button.configPopup, "opened", true)
            mouseClick(findIn(button.configPopup.contentItem, "noHeaderOrFooterButton"))
            tryCompare(w.view.mainMenu, "height", 0)
            tryCompare(w.footer, "height", 0)
            // One tab: the top-left frame's header takes the menu button.
            const frameMenu = findIn(w.view.contentItem, "frameHamburgerIconAndPopup")
            verify(frameMenu)
            tryCompare(frameMenu, "state", "REVEALED")
            tryVerify(() => frameMenu.width > 0)
            // Back through the frame's own icon bar.
            const frameBar = findAll(w.view.contentItem, "frameAppConfigIconsBar").filter(b => b.visible)[0]
            verify(frameBar)
            const frameButton = findIn(frameBar, "headerAndFooterConfigButton")
            tryVerify(() => frameButton && frameButton.visible && frameButton.width > 0)
            verify(!findIn(frameButton, "headerGlyph").visible && !findIn(frameButton, "footerGlyph").visible)
            // The frame alone until the pointer is over it: then both bars.
            mouseMove(frameButton, frameButton.width / 2, frameButton.height / 2)
            tryVerify(() => findIn(frameButton, "headerGlyph").visible && findIn(frameButton, "footerGlyph").visible,
                      2000, "the hovered button shows both bars")
            mouseClick(frameButton)
            tryCompare(frameButton.configPopup, "opened", true)
            mouseClick(findIn(frameButton.configPopup.contentItem, "bothHeaderAndFooterButton"))
            tryCompare(w.view.mainMenu, "height", 46)
            tryCompare(w.footer, "height", 115)
        }

        // ---- Thumbnail preview -------------------------------------------------
        function thumbnailOf(w, url) {
            mouseClick(findIn(w.footer, "mostRecentlyUsedFilesButton"))
            const list = findIn(findIn(w.footer, "mostRecentlyUsedThumbnailBar"), "thumbnailBarGridView")
            let found = null
            tryVerify(() => {
                found = findAll(list, "thumbnailButton").filter(b => b.modelData === url)[0] || null
                return found !== null
            }, 5000)
            return found
        }

        function waitForValues(w) {
            tryVerify(() => w.preview.frameCountText !== "---" || w.preview.fileSizeText !== "---", 10000)
        }

        // The backend's answers about files, from now on.
        function fileAnswers(w) {
            return createTemporaryObject(spyComponent, testCase, { target: w.backend, signalName: "fileInfoReady" })
        }

        // Waits until the file's facts have been answered.
        function waitForAnswerAbout(answers, url) {
            const answered = () => {
                for (let i = 0; i < answers.count; ++i)
                    if (answers.signalArguments[i][0] === url)
                        return true
                return false
            }
            tryVerify(answered, 10000, "the facts of " + url + " are answered")
        }

        function test_aFooterThumbnailPreviewsItsFile() {
            const w = newWindow()
            const url = TestSupport.writeRecording("three frames", 3)
            w.backend.openFile(url)
            const thumbnail = thumbnailOf(w, url)
            mouseClick(thumbnail)
            tryCompare(w.preview, "opened", true)
            // Centred on the thumbnail (clamped at the left edge here), its
            // bottom on the footer bar's top.
            const centre = thumbnail.mapToItem(w.preview.parent, thumbnail.width / 2, 0).x
            compare(w.preview.xOffset, centre)
            compare(w.preview.x, Math.max(0, centre - w.preview.width / 2))
            compare(w.preview.width, 510)
            compare(w.preview.y + w.preview.height, w.footer.mapToItem(w.preview.parent, 0, 0).y)
            waitForValues(w)
            compare(w.preview.frameCountText, "3  @  8 x 6")
            verify(w.preview.durationText.endsWith("ms"), w.preview.durationText)
            verify(w.preview.fileSizeText.endsWith(" bytes)"), w.preview.fileSizeText)
            compare(findIn(w.preview.contentItem, "thumbnailItemText").text, "three frames.obx")
            compare(findIn(w.preview.contentItem, "pathText").text, w.backend.localPathAndFileFromQmlPath(url))
            const image = findIn(w.preview.contentItem, "thumbnailItemImage")
            compare(image.safeGetSource(), "image://preview/" + url)
            tryVerify(() => image.hasPicture, 10000)
            compare(Qt.size(image.implicitWidth, image.implicitHeight), Qt.size(8, 6))
            tryVerify(() => image.height > 300)
            // The footer's thumbnail shows its picture too.
            tryVerify(() => findIn(thumbnail, "thumbnailItemImage").status === Image.Ready, 10000)
            // The previewed thumbnail offers its open file.
            const overlay = findIn(thumbnail.parent, "openFileButton")
            verify(overlay.visible)
            compare(overlay.label, "Show Me")
            // One Escape closes it; later ones do nothing to it.
            keyClick(Qt.Key_Escape)
            tryCompare(w.preview, "visible", false)
            verify(!overlay.visible)
            keyClick(Qt.Key_Escape)
            verify(!w.preview.visible)
        }

        function test_previewValues_data() {
            return [
                { tag: "one frame", kind: "recording", frames: 1, frameText: "1  @  8 x 6", duration: "None",
                  picture: true },
                { tag: "foreign", kind: "text", frameText: "---", duration: "---", size: "---", picture: false },
                { tag: "pipe", kind: "fifo", frameText: "---", duration: "---", size: "---", picture: false },
                { tag: "missing", kind: "missing", frameText: "---", duration: "---", size: "---", picture: false },
                { tag: "pair", kind: "pair", frameText: "2  @  8 x 6", picture: true },
                // Signs that a URL gives meaning to, kept as the name's.
                { tag: "odd name", kind: "odd", frames: 2, frameText: "2  @  8 x 6", picture: true }
            ]
        }

        function test_previewValues(data) {
            const w = newWindow()
            const bar = findIn(w.footer, "mostRecentlyUsedThumbnailBar")
            let url = ""
            let title = ""
            if (data.kind === "recording") {
                url = TestSupport.writeRecording("single", data.frames)
                title = "single.obx"
            } else if (data.kind === "text") {
                url = TestSupport.writeTextFile("notes.obx", "OBX_ but no container <b>bold</b>")
                title = "notes.obx"
            } else if (data.kind === "fifo") {
                url = TestSupport.makeFifo("pipe.obx")
                title = "pipe.obx"
            } else if (data.kind === "odd") {
                url = TestSupport.writeRecording("odd #1 100% ?a=b", data.frames)
                title = "odd #1 100% ?a=b.obx"
            } else if (data.kind === "missing") {
                url = TestSupport.recordingsFolderUrl() + "/gone.obx"
                title = "gone.obx"
            } else {
                url = TestSupport.writeRecording("ir", 2) + "|" + TestSupport.writeRecording("visible", 4)
                title = "ir.obx + visible.obx"
            }
            verify(url !== "")
            // First a recording of five frames, then the case: none of the
            // first file's values may stay.
            const first = TestSupport.writeRecording("five", 5)
            bar.showPopup(100, first)
            tryCompare(w.preview, "opened", true)
            waitForValues(w)
            compare(w.preview.frameCountText, "5  @  8 x 6")
            const answers = fileAnswers(w)
            bar.showPopup(100, url)
            compare(w.preview.frameCountText, "---")
            // An answer with nothing in it leaves the values as they are.
            waitForAnswerAbout(answers, url)
            if (data.size !== "---")
                waitForValues(w)
            compare(w.preview.frameCountText, data.frameText)
            if (data.duration !== undefined)
                compare(w.preview.durationText, data.duration)
            if (data.size !== undefined)
                compare(w.preview.fileSizeText, data.size)
            compare(findIn(w.preview.contentItem, "thumbnailItemText").text, title)
            const image = findIn(w.preview.contentItem, "thumbnailItemImage")
            if (data.picture) {
                compare(image.safeGetSource(), "image://preview/" + url)
                tryVerify(() => image.hasPicture, 10000)
            } else if (data.kind !== "text") {
                // Not there (a pipe is no file): no picture is asked for.
                compare(image.safeGetSource(), "")
                compare(image.status, Image.Null)
                verify(!image.hasPicture)
            } else {
                // Asked for; the provider answers that it has none.
                compare(image.safeGetSource(), "image://preview/" + url)
                tryCompare(image, "status", Image.Error, 10000)
                verify(!image.hasPicture)
            }
            if (data.kind === "pair")
                compare(findIn(w.preview.contentItem, "pathText").text, w.backend.localPathAndFileFromQmlPath(url))
            verify(findIn(w.preview.contentItem, "pathText").text.indexOf("\n") >= 0 === (data.kind === "pair"))
            w.preview.close()
        }

        function test_previewClampedAtBothEdges_data() {
            return [
                { tag: "left", offset: 10, x: 0 },
                { tag: "middle", offset: 700, x: 700 - 255 },
                { tag: "right", offset: 1390, x: 1400 - 510 }
            ]
        }

        function test_previewClampedAtBothEdges(data) {
            const w = newWindow()
            const url = TestSupport.writeRecording("edge", 2)
            findIn(w.footer, "mostRecentlyUsedThumbnailBar").showPopup(data.offset, url)
            tryCompare(w.preview, "opened", true)
            compare(w.preview.width, 510)
            compare(w.preview.x, data.x)
            w.preview.close()
            tryCompare(w.preview, "visible", false)
        }

        // A later answer for an earlier file is not shown for the file now
        // previewed.
        function test_previewShowsOnlyTheAnswersOfItsFile() {
            const w = newWindow()
            const bar = findIn(w.footer, "mostRecentlyUsedThumbnailBar")
            const a = TestSupport.writeRecording("a", 7)
            const b = TestSupport.writeRecording("b", 2)
            const answers = fileAnswers(w)
            bar.showPopup(100, a)
            bar.showPopup(100, b)
            waitForAnswerAbout(answers, a)
            waitForAnswerAbout(answers, b)
            compare(w.preview.frameCountText, "2  @  8 x 6")
            compare(w.preview.imageUrl, b)
        }

        // ---- Cloud-sync submenu -------------------------------------------------
        Component {
            id: submenuComponent
            LumoraSyncSubmenuPopup {}
        }

        function newSubmenu(w) {
            const submenu = createTemporaryObject(submenuComponent, testCase,
                                                  { parent: w.view.Overlay.overlay, backend: w.backend })
            // Placed as the main menu places it, beside its entry.
            const entry = findIn(w.view.mainMenu, "hamburgerButton")
            const point = w.view.findXYToPlacePopupRightOfButton(submenu, null, entry, 0, 0)
            submenu.x = point.x
            submenu.y = point.y
            submenu.open()
            tryCompare(submenu, "opened", true)
            return submenu
        }

        function test_submenuOpensOnlyLocalFoldersAndHttps() {
            const w = newWindow()
            TestSupport.recordOpenedUrls()
            let submenu = newSubmenu(w)
            compare(submenu.width, 340)
            compare(submenu.buttonWidth, 324)
            const folderButton = findIn(submenu.contentItem, "openSyncFolderButton")
            const siteButton = findIn(submenu.contentItem, "openWebsiteButton")
            compare(folderButton.translatableText, "Open Sync Folder")
            compare(siteButton.translatableText, "Open Zylo Lumora")
            compare(folderButton.height, 40)
            // Not configured: the folder is empty, nothing is opened.
            mouseClick(folderButton)
            tryCompare(submenu, "visible", false)
            compare(TestSupport.openedUrls(), [])
            // Configured with a folder: the file manager gets it.
            const folder = w.backend.localPathAndFileFromQmlPath(TestSupport.recordingsFolderUrl())
            TestSupport.setLumoraSync(w.backend, 4 /* installed and configured */, folder)
            submenu = newSubmenu(w)
            mouseClick(findIn(submenu.contentItem, "openSyncFolderButton"))
            tryCompare(submenu, "visible", false)
            compare(TestSupport.openedUrls(), [TestSupport.recordingsFolderUrl()])
            // A file as the folder, and the web library of this build (no
            // address): nothing.
            TestSupport.setLumoraSync(w.backend, 4 /* installed and configured */, w.backend.localPathAndFileFromQmlPath(
                                               TestSupport.writeRecording("not a folder", 1)))
            submenu = newSubmenu(w)
            mouseClick(findIn(submenu.contentItem, "openSyncFolderButton"))
            tryCompare(submenu, "visible", false)
            submenu = newSubmenu(w)
            mouseClick(findIn(submenu.contentItem, "openWebsiteButton"))
            tryCompare(submenu, "visible", false)
            compare(TestSupport.openedUrls().length, 1)
            // The service links: https only.
            for (const [link, opened] of [["https://library.example/x", true], ["http://library.example/x", false],
                                          ["file:///tmp", false], ["javascript:alert(1)", false], ["", false]]) {
                const before = TestSupport.openedUrls().length
                App.openServiceLink(link)
                compare(TestSupport.openedUrls().length, before + (opened ? 1 : 0), link)
            }
            compare(TestSupport.openedUrls()[1], "https://library.example/x")
        }

        function test_submenuPushedBackInsideTheWindow() {
            const w = newWindow()
            const submenu = createTemporaryObject(submenuComponent, testCase,
                                                  { parent: w.view.Overlay.overlay, backend: w.backend })
            const corner = findIn(w.iconBar, "settingsButton")
            const point = w.view.findXYToPlacePopupRightOfButton(submenu, null, corner, 0, 0)
            compare(point.x, w.view.Overlay.overlay.width - submenu.width)
        }

        // ---- Player download options --------------------------------------------
        function updateDialog(w) {
            w.iconBar.showAppUpdateDialog()
            const dialog = w.iconBar.appUpdateDialog
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function openDownloadOptions(dialog, installer, executable) {
            const popup = dialog.playerDownloadOptionsPopup
            dialog.togglePlayerDownloadOptions()
            popup.playerInstallerUrl = installer
            popup.playerExecutableUrl = executable
            tryCompare(popup, "opened", true)
            return popup
        }

        Component {
            id: fakeVersionChoice
            QtObject {
                property int selectedVersionInfoIndex: 0
            }
        }

        Component {
            id: fakeSaveDialog
            QtObject {
                property bool usePlayerUrl: false
                property bool useWindowsPlayerMsiUrl: false
                property string defaultName: ""
                property int opens: 0
                function open() { opens++ }
            }
        }

        function test_downloadOptionsLayoutAndLinks() {
            const w = newWindow()
            const dialog = updateDialog(w)
            const popup = openDownloadOptions(dialog, "https://dl.example/player/OBX Player Setup.msi",
                                              "https://dl.example/player/OBX Player ü.exe")
            compare(popup.width, 377)
            compare(popup.height, 120)
            compare(popup.downloadButtonWidth, 331)
            compare(popup.innerButtonTextPortionWidth, 265)
            compare(findIn(popup.contentItem, "downloadLabel").font.pixelSize, 14)
            compare(findIn(popup.contentItem, "installerCopyLinkButton").ToolTip.text, "Copy Link To Clipboard")
            // The installer's address as it is, the executable's encoded.
            mouseClick(findIn(popup.contentItem, "installerCopyLinkButton"))
            tryCompare(popup, "visible", false)
            compare(TestSupport.clipboardText(), "https://dl.example/player/OBX Player Setup.msi")
            openDownloadOptions(dialog, popup.playerInstallerUrl, popup.playerExecutableUrl)
            mouseClick(findIn(popup.contentItem, "executableCopyLinkButton"))
            tryCompare(popup, "visible", false)
            compare(TestSupport.clipboardText(), "https://dl.example/player/OBX%20Player%20%C3%BC.exe")
            // No version chosen: a download button only closes.
            openDownloadOptions(dialog, popup.playerInstallerUrl, popup.playerExecutableUrl)
            compare(w.backend.appUpdateModel.selectedVersionInfoIndex, -1)
            mouseClick(findIn(popup.contentItem, "installerDownloadButton"))
            tryCompare(popup, "visible", false)
            verify(!TestSupport.acceptFileDialog(TestSupport.recordingsFolderUrl() + "/x.msi"))
            dialog.close()
        }

        function test_downloadPreparesTheSaveDialog_data() {
            return [
                { tag: "installer", button: "installerDownloadButton", msi: true, name: "setup.msi" },
                { tag: "executable", button: "executableDownloadButton", msi: false, name: "OBX Player.exe" },
                { tag: "no name", button: "executableDownloadButton", msi: false, executable: "https://dl.example/p/",
                  name: "OBXPlayerDownload" },
                { tag: "dots", button: "installerDownloadButton", msi: true, installer: "https://dl.example/p/..",
                  name: "OBXPlayerDownload" }
            ]
        }

        function test_downloadPreparesTheSaveDialog(data) {
            const w = newWindow()
            const dialog = updateDialog(w)
            const popup = openDownloadOptions(dialog, data.installer || "https://dl.example/p/setup.msi",
                                              data.executable || "https://dl.example/p/OBX Player.exe")
            const save = createTemporaryObject(fakeSaveDialog, testCase)
            popup.saveInstallerFileDialog = save
            popup.updateModel = createTemporaryObject(fakeVersionChoice, testCase)
            mouseClick(findIn(popup.contentItem, data.button))
            tryCompare(popup, "visible", false)
            compare(save.opens, 1)
            verify(save.usePlayerUrl)
            compare(save.useWindowsPlayerMsiUrl, data.msi)
            compare(save.defaultName, data.name)
            dialog.close()
        }

        // The update dialog's save dialog, accepted: the target set, the
        // progress popup open, the download asked for (this edition lists no
        // version, so none starts).
        function test_acceptedSaveDialogOpensTheProgress() {
            const w = newWindow()
            const dialog = updateDialog(w)
            const popup = openDownloadOptions(dialog, "https://dl.example/p/setup.msi", "https://dl.example/p/p.exe")
            popup.updateModel = createTemporaryObject(fakeVersionChoice, testCase)
            mouseClick(findIn(popup.contentItem, "installerDownloadButton"))
            const target = TestSupport.recordingsFolderUrl() + "/setup.msi"
            compare(dialog.saveInstallerFileDialog.defaultName, "setup.msi")
            let accepted = false
            tryVerify(() => accepted || (accepted = TestSupport.acceptFileDialog(target)), 5000)
            tryCompare(dialog.downloadProgressPopup, "opened", true)
            compare(w.backend.appUpdateModel.targetLocalFile, target)
            verify(!dialog.saveInstallerFileDialog.usePlayerUrl && !dialog.saveInstallerFileDialog.useWindowsPlayerMsiUrl)
            compare(findIn(dialog.downloadProgressPopup.contentItem, "percentDoneText").text, "0%")
            mouseClick(findIn(dialog.downloadProgressPopup.contentItem, "cancelButton"))
            tryCompare(dialog.downloadProgressPopup, "visible", false)
            dialog.close()
        }

        // ---- Download progress ---------------------------------------------------
        Component {
            id: fakeUpdateModel
            QtObject {
                property real downloadPercentage: 0
                property bool errorOccurred: false
                property string errorMessage: ""
                property string targetLocalFile: ""
                property string calls: ""
                property QtObject popup: null
                function cancelDownloadOfSelectedVersion() { calls += "cancel:" + popup.opened + " " }
                function userDoneWithDownloadOfSelectedVersion() { calls += "done:" + popup.opened + " " }
            }
        }

        function progressPopup(w) {
            const dialog = updateDialog(w)
            const popup = dialog.downloadProgressPopup
            const model = createTemporaryObject(fakeUpdateModel, testCase, { popup: popup })
            popup.updateModel = model
            popup.open()
            tryCompare(popup, "opened", true)
            return { dialog: dialog, popup: popup, model: model }
        }

        function test_downloadStates_data() {
            return [
                { tag: "started", pct: 0, error: false, text: "0%", bar: true, check: false, buttons: ["cancelButton"] },
                { tag: "99", pct: 99, error: false, text: "99%", bar: true, check: false, buttons: ["cancelButton"] },
                { tag: "complete", pct: 100, error: false, text: "100%", bar: false, check: true,
                  buttons: ["openFolderButton", "closeButton"] },
                { tag: "above", pct: 101, error: false, text: "101%", bar: false, check: false,
                  buttons: ["openFolderButton", "closeButton"] },
                { tag: "failed", pct: 40, error: true, bar: false, check: false, buttons: ["closeButton"] },
                { tag: "failed at 100", pct: 100, error: true, bar: false, check: false, buttons: ["closeButton"] }
            ]
        }

        function test_downloadStates(data) {
            const w = newWindow()
            const p = progressPopup(w)
            compare(p.popup.width, 450)
            compare(p.popup.height, 160)
            p.model.downloadPercentage = data.pct
            p.model.errorMessage = "Unable to download the file <b>"
            p.model.errorOccurred = data.error
            const content = p.popup.contentItem
            compare(findIn(content, "progressRow").visible, !data.error)
            if (!data.error)
                compare(findIn(content, "percentDoneText").text, data.text)
            compare(findIn(content, "progressBar").visible, data.bar)
            compare(findIn(content, "completeBar").visible, data.check)
            compare(findIn(content, "errorText").visible, data.error)
            if (data.error)
                compare(findIn(content, "errorText").text, "Unable to download the file <b>")
            for (const name of ["cancelButton", "openFolderButton", "closeButton"])
                compare(findIn(content, name).visible, data.buttons.indexOf(name) >= 0, name)
            // Neither Escape nor a press outside closes it.
            const presses = createTemporaryObject(spyComponent, testCase, { target: w.view.Overlay.overlay,
                                                                            signalName: "pressed" })
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            pressBelow(w, p.popup)
            compare(presses.count, 1, "the press reached the popup's layer")
            verify(p.popup.opened)
            p.popup.close()
            p.dialog.close()
        }

        function test_downloadButtonsCloseFirst() {
            const w = newWindow()
            TestSupport.recordOpenedUrls()
            let p = progressPopup(w)
            mouseClick(findIn(p.popup.contentItem, "cancelButton"))
            tryCompare(p.popup, "visible", false)
            compare(p.model.calls, "cancel:false ")
            // Complete: the folder of the file opens after the model is told.
            p.popup.open()
            tryCompare(p.popup, "opened", true)
            p.model.calls = ""
            p.model.targetLocalFile = TestSupport.recordingsFolderUrl() + "/setup.msi"
            p.model.downloadPercentage = 100
            mouseClick(findIn(p.popup.contentItem, "openFolderButton"))
            tryCompare(p.popup, "visible", false)
            compare(p.model.calls, "done:false ")
            compare(TestSupport.openedUrls().length, 1)
            compare(TestSupport.openedUrls()[0].replace(/\/$/, ""), TestSupport.recordingsFolderUrl())
            // A target whose folder is gone opens nothing.
            p.popup.open()
            tryCompare(p.popup, "opened", true)
            p.model.targetLocalFile = TestSupport.recordingsFolderUrl() + "/gone/setup.msi"
            mouseClick(findIn(p.popup.contentItem, "openFolderButton"))
            tryCompare(p.popup, "visible", false)
            compare(TestSupport.openedUrls().length, 1)
            p.popup.open()
            tryCompare(p.popup, "opened", true)
            mouseClick(findIn(p.popup.contentItem, "closeButton"))
            tryCompare(p.popup, "visible", false)
            compare(p.model.calls, "done:false done:false done:false ")
            p.dialog.close()
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
