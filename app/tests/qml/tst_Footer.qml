import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest
import com.zylo.qorcamui
import com.zylo.qorui

// The window's footer and its collections bar in the real window of a real
// root object, by clicks: the selector and its pulse, the action columns
// and messages by edition, the quick collection's folder from the folder
// dialog to an opened recording, the recent files' preview, cross and
// clearing, the footer's slide, the recorder browser opened from the
// footer, and the cloud-sync introduction by state. A thumbnail bar of its
// own, over a counting picture provider, shows the cells' sizes, the
// wheel, the retries and the badges.
Item {
    id: root
    width: 900
    height: 300

    StringListModel { id: standaloneList }

    Component {
        id: barComponent
        ThumbnailBar {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: footerComponent
        FooterBar {}
    }
    Component {
        id: previewComponent
        ThumbnailPreviewPopup {}
    }

    // Keeps the key events a footer inside it leaves unaccepted.
    Item {
        id: keyObserver
        width: 900
        height: 200
        property var pressed: []
        property var released: []
        Keys.onPressed: event => pressed.push(event.key + (event.isAutoRepeat ? "r" : ""))
        Keys.onReleased: event => released.push(event.key + (event.isAutoRepeat ? "r" : ""))
    }

    TestCase {
        id: testCase
        name: "Footer"
        when: windowShown

        function init() {
            TestSupport.resetStore()
            FooterSupport.resetPreviews()
            standaloneList.removeAll()
        }

        function cleanup() {
            TestSupport.rejectFileDialog()
            RecorderSupport.clear()
            TestSupport.release()
        }

        function named(item, name) {
            return TestSupport.findNamed(item, name)
        }

        function newWindow() {
            const backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 800
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const footer = view.footer
            tryCompare(footer, "height", 115)
            const bar = named(footer, "collectionsBar")
            return { backend: backend, model: model, view: view, footer: footer, bar: bar,
                     quick: backend.corvixModel.quickCollection,
                     preview: named(footer, "directoryThumbnailBar").thumbnailPreviewPopupDelegate }
        }

        function click(w, name) {
            const item = named(w.footer, name)
            verify(item, name)
            waitForItemPolished(item)
            mouseClick(item)
        }

        function selected(w) {
            return ["userDefinedDirectoryOpenButton", "mostRecentlyUsedFilesButton", "norxFilesButton",
                    "lumoraSyncFilesButton"].filter(n => named(w.footer, n).selected)
        }

        function leftOf(w, name) {
            const item = named(w.footer, name)
            return item.mapToItem(w.bar, 0, 0).x
        }

        // ---- Selector ----------------------------------------------------

        function test_selectorSizes_data() {
            return [
                { tag: "footer", height: 115, width: 67, buttonHeight: 57.5, grid: 134 },
                { tag: "default", height: 98, width: 59, buttonHeight: 49, grid: 118 },
                { tag: "odd", height: 99, width: 59, buttonHeight: 49.5, grid: 118 }
            ]
        }

        function test_selectorSizes(data) {
            const w = newWindow()
            w.bar.footerHeight = data.height
            compare(w.bar.collectionSelectorButtonWidth, data.width)
            const grid = named(w.bar, "footerBarButtonsGridLayout")
            compare(grid.width, data.grid)
            for (const name of ["userDefinedDirectoryOpenButton", "lumoraSyncFilesButton"]) {
                const button = named(w.bar, name)
                tryCompare(button, "width", data.width)
                tryCompare(button, "height", data.buttonHeight)
            }
            // The divider right of the grid, the action column 48 wide behind it.
            compare(leftOf(w, "footerDividerLineRectangle"), data.grid)
            compare(leftOf(w, "browseForImageryDividerLineRectangle"), data.grid + 1 + 48)
        }

        function test_selectionByClickNameAndControl_data() {
            return [
                { tag: "recent", name: "recentlyUsed", selected: "mostRecentlyUsedFilesButton" },
                { tag: "recorder", name: "norxSsd", selected: "norxFilesButton" },
                { tag: "cloud", name: "lumoraSync", selected: "lumoraSyncFilesButton" },
                { tag: "quick", name: "userDefined", selected: "userDefinedDirectoryOpenButton" },
                { tag: "other case", name: "NorxSsd", selected: "userDefinedDirectoryOpenButton" },
                { tag: "empty", name: "", selected: "userDefinedDirectoryOpenButton" },
                { tag: "missing", name: undefined, selected: "userDefinedDirectoryOpenButton" }
            ]
        }

        function test_selectionByClickNameAndControl(data) {
            const w = newWindow()
            compare(selected(w), ["userDefinedDirectoryOpenButton"])
            // Start elsewhere, so the quick collection's rows are a change.
            click(w, "lumoraSyncFilesButton")
            click(w, "lumoraSyncFilesButton")
            compare(selected(w), ["lumoraSyncFilesButton"])
            verify(TestSupport.callWithOne(w.bar, "selectCollectionByName", data.name))
            compare(selected(w), [data.selected])
            // Anything but a selector button changes nothing.
            for (const other of [w.bar, named(w.bar, "footerDividerLineRectangle"), null])
                verify(TestSupport.callWithOne(w.bar, "selectCollectionByButtonControl", other))
            compare(selected(w), [data.selected])
            verify(TestSupport.callWithOne(w.bar, "selectCollectionByButtonControl", named(w.bar, "norxFilesButton")))
            compare(selected(w), ["norxFilesButton"])
        }

        function test_selectorColoursAndPulse() {
            const w = newWindow()
            const recent = named(w.bar, "mostRecentlyUsedFilesButton")
            const background = named(recent, "selectorBackground")
            click(w, "mostRecentlyUsedFilesButton")
            mouseMove(w.view.contentItem, 10, 10)
            tryVerify(() => !recent.hovered)
            verify(Qt.colorEqual(background.color, ZyloColors.fileBarSelectedBackgroundColor))
            verify(named(recent, "selectionMarker").visible)
            // Hovered: hover colours with the marker.
            mouseMove(recent)
            tryVerify(() => recent.hovered)
            verify(Qt.colorEqual(background.color, ZyloColors.fileBarHoveredBackgroundColor))
            verify(named(recent, "selectionMarker").visible)
            mouseMove(w.view.contentItem, 10, 10)
            tryVerify(() => !recent.hovered)

            // Two pulses within its second give one; the selected colour
            // comes back when it ends.
            const pulse = named(w.bar, "fileAddedIndicatorMRUSequentialAnimation")
            const started = createTemporaryObject(spyComponent, testCase, { target: pulse, signalName: "started" })
            const finished = createTemporaryObject(spyComponent, testCase, { target: pulse, signalName: "finished" })
            verify(FooterSupport.callWithNone(w.footer, "pulseRecentlyUsedIndicator"))
            verify(pulse.running)
            verify(FooterSupport.callWithNone(w.footer, "pulseRecentlyUsedIndicator"))
            finished.wait(3000)
            compare(started.count, 1)
            compare(finished.count, 1)
            verify(Qt.colorEqual(background.color, ZyloColors.fileBarSelectedBackgroundColor), String(background.color))

            // The window's indication pulses only while it shows its footer.
            verify(FooterSupport.callWithNone(w.view, "indicateWhereToFindNewRecordedFile"))
            verify(pulse.running)
            finished.wait(3000)
            w.model.windowFooter = false
            verify(FooterSupport.callWithNone(w.view, "indicateWhereToFindNewRecordedFile"))
            verify(!pulse.running)
            compare(started.count, 2)
        }

        // ---- Actions and messages by edition -------------------------------

        function test_recorderColumnByEdition_data() {
            return [
                { tag: "player", player: true, supported: false, column: false, divider: false,
                  text: "NORXs are not supported in Orbanel Player", afterDivider: false },
                { tag: "player with recorder", player: true, supported: true, column: false, divider: false,
                  text: "NORXs are not supported in Orbanel Player", afterDivider: false },
                { tag: "edition without recorder", player: false, supported: false, column: false, divider: true,
                  text: "NORXs are not supported in this edition", afterDivider: true },
                { tag: "edition with recorder", player: false, supported: true, column: true, divider: true,
                  text: "No files recorded", afterDivider: true }
            ]
        }

        function test_recorderColumnByEdition(data) {
            const w = newWindow()
            w.bar.isPlayer = data.player
            w.bar.norxSupported = data.supported
            click(w, "norxFilesButton")
            compare(named(w.bar, "norxButtons").visible, data.column)
            compare(named(w.bar, "norxFilesDividerLineRectangle").visible, data.divider)
            compare(named(w.bar, "browseforImageryFolderButton").visible, false)
            compare(named(w.bar, "clearRecentFilesButton").visible, false)
            const message = named(w.bar, "norxMessage")
            verify(message.visible)
            compare(message.text, data.text)
            const main = leftOf(w, "footerDividerLineRectangle")
            compare(leftOf(w, "norxFilesDividerLineRectangle"), main + 1 + 48)
            compare(leftOf(w, "norxMessage"), data.afterDivider ? main + 1 + 48 + 1 : main + 1)
            if (data.column) {
                verify(!named(w.bar, "norxPopupButton").enabled, "no connected recorder")
                verify(!named(w.bar, "norxOpenFileButton").enabled, "no recorder files")
                w.quick.norxItems.append("norx:///day/a.seq")
                verify(named(w.bar, "norxOpenFileButton").enabled)
                verify(named(w.bar, "norxExtractButton").enabled)
                verify(named(w.bar, "norxThumbnailBar").visible)
                verify(!message.visible)
                w.quick.norxItems.removeAll()
            }
            // The cloud-sync collection has no action column.
            click(w, "lumoraSyncFilesButton")
            for (const name of ["browseforImageryFolderButton", "clearRecentFilesButton", "norxButtons",
                                "browseForImageryDividerLineRectangle", "recentlyUsedFilesDividerLineRectangle",
                                "norxFilesDividerLineRectangle"])
                verify(!named(w.bar, name).visible, name)
            verify(named(w.bar, "footerDividerLineRectangle").visible)
        }

        function test_cloudSyncPaneByState() {
            const w = newWindow()
            click(w, "lumoraSyncFilesButton")
            const state = named(w.bar, "lumoraSyncStateText")
            verify(state.visible)
            // The client model's own message of this edition's state.
            compare(state.text, w.backend.appIntegrationModel.lumoraSyncModel.stateAsLongMessageTranslated)
            verify(state.text.startsWith("Orbanel Player does not support"), state.text)
            compare(state.height, 115)
            verify(!named(w.bar, "lumoraSyncDirectoryLine").visible)
            const main = leftOf(w, "footerDividerLineRectangle")
            compare(leftOf(w, "lumoraSyncColumn"), main + 1)

            // Set up: the empty text, then the strip, with the folder line.
            const folder = TestSupport.newFolder("synced")
            const path = decodeURIComponent(folder).replace("file://", "")
            TestSupport.setLumoraSync(w.backend, 4, path)
            tryCompare(w.quick, "lumoraSyncDirectory", path)
            verify(!state.visible)
            const empty = named(w.bar, "lumoraSyncEmptyText")
            verify(empty.visible)
            compare(empty.height, 95)
            verify(named(w.bar, "lumoraSyncDirectoryLine").visible)
            compare(named(w.bar, "numberOfLumoraSyncFilesLabel").text, "0 files")
            FooterSupport.writeRecordingIn(folder, "synced one", 2)
            tryCompare(named(w.bar, "numberOfLumoraSyncFilesLabel"), "text", "1 file", 5000)
            verify(named(w.bar, "lumoraSyncThumbnailBar").visible)
            compare(named(w.bar, "lumoraSyncThumbnailBar").height, 95)

            // Files while not set up: the strip at full height and the message.
            TestSupport.setLumoraSync(w.backend, 3, path)
            verify(state.visible)
            compare(state.text, w.backend.appIntegrationModel.lumoraSyncModel.stateAsLongMessageTranslated)
            verify(state.text.indexOf("installed, but not configured") >= 0, state.text)
            compare(named(w.bar, "lumoraSyncThumbnailBar").height, 115)
            verify(!named(w.bar, "lumoraSyncDirectoryLine").visible)
        }

        // ---- Quick collection, from the folder dialog to an open file --------

        function test_quickCollectionFolderToOpenedRecording() {
            const w = newWindow()
            const folder = TestSupport.newFolder("quick")
            const rec2 = FooterSupport.writeRecordingIn(folder, "rec2", 3)
            FooterSupport.writeRecordingIn(folder, "Rec10", 3)
            click(w, "browseforImageryFolderButton")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(folder))
            const items = w.quick.userDefinedDirectoryItems
            // The listing of this folder: only its own recordings make it
            // (a listing of the folder shown before may hold two as well).
            tryVerify(() => items.contains(rec2), 5000)
            compare(items.size, 2)
            compare(items.at(0), rec2)
            const count = named(w.bar, "numberOfFilesLabel")
            compare(count.text, "2 files")
            compare(named(named(w.bar, "directoryThumbnailDirectory"), "folderPathLabel").text,
                    w.backend.localPathAndFileFromQmlPath(folder))
            const bar = named(w.bar, "directoryThumbnailBar")
            verify(bar.visible)
            compare(bar.height, 95)

            // A recording written into the folder appears by itself.
            const rec3 = FooterSupport.writeRecordingIn(folder, "rec3", 2)
            tryCompare(count, "text", "3 files", 5000)
            compare(items.at(1), rec3)
            tryVerify(() => FooterSupport.cellCount(bar) === 3, 5000)

            // The same folder again changes nothing.
            const changed = createTemporaryObject(spyComponent, testCase,
                                                  { target: w.quick, signalName: "userDefinedDirectoryChanged" })
            click(w, "browseforImageryFolderButton")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(folder))
            tryVerify(() => !TestSupport.fileDialogShown())
            compare(changed.count, 0)

            // A thumbnail previews its recording; the overlay opens it.
            const cell = FooterSupport.cellOf(bar, rec2)
            verify(cell)
            tryCompare(cell, "imageStatus", Image.Ready, 10000)
            mouseClick(named(cell, "thumbnailButton"))
            tryCompare(w.preview, "opened", true)
            compare(w.preview.imageUrl, rec2)
            const overlay = named(cell, "openFileButton")
            verify(overlay.visible)
            compare(overlay.label, "Open")
            verify(!w.backend.isFileUrlOpen(rec2))
            mousePress(overlay)
            tryVerify(() => w.backend.isFileUrlOpen(rec2), 5000)
            mouseRelease(overlay)
            // The label stays as it was while the preview fades.
            tryCompare(w.preview, "visible", false)
            compare(overlay.label, "")
            tryVerify(() => cell.badgeOpened, 5000)

            // Another folder, empty: its message and a count of 0.
            const other = TestSupport.newFolder("empty")
            click(w, "browseforImageryFolderButton")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(other))
            tryCompare(items, "size", 0)
            compare(changed.count, 1)
            verify(named(w.bar, "directoryEmptyText").visible)
            compare(named(w.bar, "directoryEmptyText").text, "No Orbanel files in directory")
            compare(count.text, "0 files")
        }

        // ---- Recent files ------------------------------------------------------

        function test_recentFilesShowMeRemoveAndClear() {
            const w = newWindow()
            const a = TestSupport.writeRecording("recent a", 2)
            const b = TestSupport.writeRecording("recent b", 2)
            w.backend.openFile(a)
            tryVerify(() => w.quick.recentItems.contains(a), 5000)
            w.quick.addRecentItem(b)
            // Any text from the store: a foreign address is shown, never opened.
            const foreign = "https://example.invalid/x%7C#?.obx"
            w.quick.addRecentItem(foreign)
            click(w, "mostRecentlyUsedFilesButton")
            const bar = named(w.bar, "mostRecentlyUsedThumbnailBar")
            verify(bar.visible)
            compare(leftOf(w, "mostRecentlyUsedThumbnailBar"), leftOf(w, "recentlyUsedFilesDividerLineRectangle") + 1)
            tryVerify(() => FooterSupport.cellCount(bar) === 3, 5000)

            // The open file's overlay reads "Show Me" and opens nothing more.
            const cellA = FooterSupport.cellOf(bar, a)
            mouseClick(named(cellA, "thumbnailButton"))
            tryCompare(w.preview, "opened", true)
            const overlay = named(cellA, "openFileButton")
            compare(overlay.label, "Show Me")
            verify(!named(cellA, "removeFileButton").visible)
            const opened = w.backend.openFilesOverviewListModel.size
            mousePress(overlay)
            mouseRelease(overlay)
            tryCompare(w.preview, "visible", false)
            compare(w.backend.openFilesOverviewListModel.size, opened)

            const cellForeign = FooterSupport.cellOf(bar, foreign)
            verify(cellForeign)
            compare(named(cellForeign, "thumbnailItemText").textFormat, Text.PlainText)
            mouseClick(named(cellForeign, "thumbnailButton"))
            tryCompare(w.preview, "opened", true)
            const foreignOverlay = named(cellForeign, "openFileButton")
            compare(foreignOverlay.label, "Open")
            mousePress(foreignOverlay)
            mouseRelease(foreignOverlay)
            tryCompare(w.preview, "visible", false)
            compare(w.backend.openFilesOverviewListModel.size, opened)
            verify(!w.backend.isFileUrlOpen(foreign))

            // The cross drops the entry at once; the file stays.
            const cross = named(FooterSupport.cellOf(bar, b), "removeFileButton")
            verify(cross.visible)
            compare(cross.ToolTip.text, "Remove from Recent Files")
            mouseClick(cross)
            verify(!w.quick.recentItems.contains(b))
            verify(w.backend.fileExists(b))

            // Clearing asks; "Don't Clear" keeps every entry.
            const size = w.quick.recentItems.size
            click(w, "clearRecentFilesButton")
            let deny = null
            tryVerify(() => (deny = FooterSupport.buttonWithText(w.view, "Don't Clear")) !== null, 3000)
            mouseClick(deny)
            tryVerify(() => FooterSupport.buttonWithText(w.view, "Don't Clear") === null, 3000)
            compare(w.quick.recentItems.size, size)
            click(w, "clearRecentFilesButton")
            let confirm = null
            tryVerify(() => (confirm = FooterSupport.buttonWithText(w.view, "Clear Recent Files")) !== null, 3000)
            mouseClick(confirm)
            tryCompare(w.quick.recentItems, "size", 0)
            verify(!named(w.bar, "clearRecentFilesButton").enabled)
            const empty = named(w.bar, "recentEmptyText")
            verify(empty.visible)
            compare(empty.text, "No recent files")
            compare(leftOf(w, "recentEmptyText"), leftOf(w, "footerDividerLineRectangle") + 1)
            const stored = TestSupport.storedSetting("quickCollectionFiles")
            verify(!stored || stored.length === 0)
        }

        // ---- The footer's slide and enabling ------------------------------------

        function test_footerSlidesAndTakesNoInputWhileBusy() {
            const w = newWindow()
            const tabs = named(w.view.contentItem, "tabArea")
            const openTabs = tabs.height
            w.model.windowFooter = false
            // It slides: a moment later it is between the two heights.
            tryVerify(() => w.footer.height > 0 && w.footer.height < 115, 1000)
            tryCompare(w.footer, "height", 0, 2000)
            tryCompare(tabs, "height", openTabs + 115)
            verify(named(w.footer, "collectionsBar"))
            w.model.windowFooter = true
            tryCompare(w.footer, "height", 115, 2000)
            tryCompare(tabs, "height", openTabs)

            w.backend.workspace.switchInProgress = true
            verify(!w.footer.enabled)
            click(w, "norxFilesButton")
            compare(selected(w), ["userDefinedDirectoryOpenButton"])
            w.backend.workspace.switchInProgress = false
            verify(w.footer.enabled)
            click(w, "norxFilesButton")
            compare(selected(w), ["norxFilesButton"])
        }

        // ---- Recorder files opened from the footer ---------------------------------

        function test_recorderFileOpensFromTheFooter() {
            const w = newWindow()
            RecorderSupport.seed("NORX", [{ name: "day", children: [
                { name: "a.seq", bytes: 1000, modified: "2024-03-01T14:00:00", frames: 10 },
                { name: "b.seq", bytes: 2000, modified: "2024-03-01T15:00:00", frames: 10 }] }])
            w.bar.isPlayer = false
            w.bar.norxSupported = true
            w.quick.norxItems.append("norx:///day/a.seq")
            click(w, "norxFilesButton")
            const openButton = named(w.bar, "norxOpenFileButton")
            waitForItemPolished(named(w.bar, "norxButtons"))
            verify(openButton.enabled && openButton.visible && openButton.height > 0, "h " + openButton.height)
            mouseClick(openButton)
            let dialog = null
            tryVerify(() => (dialog = named(w.view.contentItem, "norxFileBrowserDialog")) !== null, 3000)
            tryCompare(dialog, "opened", true)
            compare(dialog.dialogBrowserMode, NorxFileBrowserModel.MODE_OPENING_FILE_FOR_DISPLAY)
            compare(dialog.selectMultiple, false)
            dialog.dialogModel.path = "/day"
            tryCompare(dialog.dialogModel.nodeList, "size", 2)
            dialog.dialogModel.nodeList.at(1).selected = true
            const url = String(dialog.dialogModel.nodeList.at(1).url)
            const ok = named(dialog.footer, "okButton")
            ok.enabled = true
            mouseClick(ok)
            tryCompare(dialog, "visible", false)
            tryVerify(() => w.backend.isFileUrlOpen(url), 5000)

            // A second press opens the same browser, in the same mode.
            click(w, "norxOpenFileButton")
            tryCompare(dialog, "opened", true)
            compare(named(w.view.contentItem, "norxFileBrowserDialog"), dialog)
            compare(dialog.dialogBrowserMode, NorxFileBrowserModel.MODE_OPENING_FILE_FOR_DISPLAY)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        // ---- The cloud-sync introduction ----------------------------------------------

        function test_cloudSyncIntroductionByState_data() {
            return [
                { tag: "other system", state: 0, height: 500,
                  shown: ["lumoraSyncDescription1", "lumoraSyncDescription2", "lumoraSyncWindowsOnly"] },
                { tag: "player", state: 1, height: 500, shown: [] },
                { tag: "not installed", state: 2, height: 500,
                  shown: ["lumoraSyncDescription1", "lumoraSyncDescription2", "lumoraSyncFollowInstructions",
                          "lumoraSyncInstructions"] },
                { tag: "not set up", state: 3, height: 200, shown: ["lumoraSyncNotSetUp", "lumoraSyncFinishSetUp"] }
            ]
        }

        function test_cloudSyncIntroductionByState(data) {
            const w = newWindow()
            const menu = w.view.mainMenu.hamburgerIconAndPopup
            menu.isPlayer = false
            TestSupport.setLumoraSync(w.backend, data.state, "")
            mouseClick(named(menu, "hamburgerButton"))
            tryCompare(menu.hamburgerPopup, "opened", true)
            const row = named(menu.hamburgerPopup.contentItem, "lumoraSyncButton")
            waitForItemPolished(row)
            mouseClick(row)
            const intro = named(menu, "lumoraSyncIntroDialog")
            tryCompare(intro, "opened", true)
            compare(intro.height, data.height)
            compare(intro.width, 500)
            compare(intro.x, (intro.parent.width - intro.width) / 2)
            compare(intro.y, (intro.parent.height - intro.height) / 2)
            for (const name of ["lumoraSyncDescription1", "lumoraSyncDescription2", "lumoraSyncFollowInstructions",
                                "lumoraSyncWindowsOnly", "lumoraSyncInstructions", "lumoraSyncNotSetUp",
                                "lumoraSyncFinishSetUp"])
                compare(named(intro.contentItem, name).visible, data.shown.includes(name), name)

            if (data.state === 2) {
                // Only the App's https addresses open: an empty one opens
                // nothing, and the next link's address proves the click ran.
                TestSupport.recordOpenedUrls()
                intro.accountSignupLink = ""
                intro.syncDownloadLink = "https://example.invalid/download"
                const signup = named(intro.contentItem, "lumoraSignupLink")
                const download = named(intro.contentItem, "lumoraDownloadLink")
                waitForItemPolished(download)
                mouseClick(signup, 20, signup.height / 2)
                mouseClick(download, 20, download.height / 2)
                tryVerify(() => TestSupport.openedUrls().length > 0, 3000)
                compare(TestSupport.openedUrls(), ["https://example.invalid/download"])
            }
            // A state change while open re-lays it at once.
            TestSupport.setLumoraSync(w.backend, data.state === 3 ? 2 : 3, "")
            compare(intro.height, data.state === 3 ? 500 : 200)
            mouseClick(named(intro.footer, "lumoraSyncCloseButton"))
            tryCompare(intro, "visible", false)
        }

        // ---- Keys -----------------------------------------------------------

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

        function test_keysGoToTheHotkeyMediator() {
            const backend = TestSupport.newBackend()
            // F7 focuses near: the mediator leaves its press and takes its release.
            registerHotkey(backend.appSettingsModel, "hotkeyActiveFocusNear", Qt.Key_F7)
            const preview = createTemporaryObject(previewComponent, keyObserver, { backend: backend })
            const footer = createTemporaryObject(footerComponent, keyObserver, {
                backend: backend, windowModel: backend.windows.at(0), thumbnailPreviewPopupDelegate: preview,
                width: 900 })
            tryCompare(footer, "height", 115)
            // Keys go to the active window; the root object's window took that.
            root.Window.window.requestActivate()
            tryVerify(() => root.Window.active)
            keyObserver.forceActiveFocus()
            // From a control inside the footer that holds the focus.
            const button = named(footer, "mostRecentlyUsedFilesButton")
            button.forceActiveFocus()
            verify(button.activeFocus)
            const window = root.Window.window
            const send = (press, key, repeat) => ImageViewSupport.sendKey(window, press, key, 0, repeat)
            // No hotkey: both go on to the window.
            keyObserver.pressed = []
            keyObserver.released = []
            send(true, Qt.Key_F9, false)
            send(false, Qt.Key_F9, false)
            compare(keyObserver.pressed, [String(Qt.Key_F9)], "no hotkey: left to the window")
            compare(keyObserver.released, [String(Qt.Key_F9)])
            // A hotkey: what the mediator takes stays in the footer; a held
            // key's repeated release is never offered to it and goes on.
            const mediator = backend.hotkeyMediatorModel
            const takesPress = mediator.handleHotkey(0, Qt.Key_F7, false)
            const takesRelease = mediator.handleHotkeyReleased(0, Qt.Key_F7)
            keyObserver.pressed = []
            keyObserver.released = []
            send(true, Qt.Key_F7, false)
            send(true, Qt.Key_F7, true)
            send(false, Qt.Key_F7, true)
            send(false, Qt.Key_F7, false)
            compare(keyObserver.pressed, takesPress ? [] : [String(Qt.Key_F7), Qt.Key_F7 + "r"])
            compare(keyObserver.released, takesRelease ? [Qt.Key_F7 + "r"] : [Qt.Key_F7 + "r", String(Qt.Key_F7)],
                    "the repeated release not offered, the final one as the mediator answers")
            // Gone before its root object is.
            footer.destroy()
            preview.destroy()
            tryVerify(() => keyObserver.children.length === 0)
        }

        // ---- A thumbnail bar of its own ------------------------------------------------

        function newBar(height, width) {
            const backend = TestSupport.newBackend()
            const bar = createTemporaryObject(barComponent, root, {
                backend: backend, windowModel: backend.windows.at(0), width: width || 600, height: height,
                quickCollectionListModel: standaloneList, previewSourcePrefix: "image://countingpreview/" })
            verify(bar)
            return bar
        }

        function test_cellWidths_data() {
            return [ { tag: "45", height: 45, width: 68 }, { tag: "44", height: 44, width: 66 },
                     { tag: "95", height: 95, width: 143 } ]
        }

        function test_cellWidths(data) {
            standaloneList.append(TestSupport.writeRecording("cell", 1))
            const bar = newBar(data.height)
            const cell = FooterSupport.cellOf(bar, standaloneList.at(0))
            verify(cell)
            compare(cell.width, data.width)
            compare(cell.height, data.height)
        }

        function test_wheel_data() {
            return [
                { tag: "toward the end", entries: 20, start: 0, dx: 0, dy: -120, moved: 64 },
                { tag: "at the start", entries: 20, start: 0, dx: 0, dy: 120, moved: 0 },
                { tag: "at the end", entries: 20, start: "end", dx: 0, dy: -120, moved: 0 },
                { tag: "sideways only", entries: 20, start: 0, dx: 120, dy: 0, moved: 0 },
                { tag: "narrow row", entries: 2, start: 0, dx: 0, dy: -120, moved: 0 },
                { tag: "empty row", entries: 0, start: 0, dx: 0, dy: -120, moved: 0 }
            ]
        }

        function test_wheel(data) {
            for (let i = 0; i < data.entries; ++i)
                standaloneList.append("file:///nowhere/entry" + i + ".obx")
            const bar = newBar(60, 600)
            const grid = named(bar, "thumbnailBarGridView")
            const scroll = named(bar, "thumbnailBarGridViewScrollbar")
            waitForItemPolished(grid)
            compare(grid.contentWidth, data.entries * 90)
            if (data.start === "end")
                scroll.position = 1 - scroll.size
            const before = scroll.position
            const wheelArea = named(bar, "thumbnailBarWheelArea")
            const spy = createTemporaryObject(spyComponent, testCase, { target: wheelArea, signalName: "wheel" })
            mouseWheel(bar, 100, 30, data.dx, data.dy)
            if (data.entries > 0)
                spy.wait(1000)
            verify(isFinite(scroll.position))
            const movedPixels = (scroll.position - before) * grid.contentWidth
            fuzzyCompare(movedPixels, data.moved, 0.5)
        }

        function test_retriesAndBadges_data() {
            return [
                { tag: "always fails", failures: 100, requests: 6, ready: false, noPreview: true, remaining: 0 },
                { tag: "fails twice", failures: 2, requests: 3, ready: true, noPreview: false, remaining: 3 },
                { tag: "loads at the last attempt", failures: 5, requests: 6, ready: true, noPreview: false,
                  remaining: 0 }
            ]
        }

        function test_retriesAndBadges(data) {
            const url = TestSupport.writeRecording("retry " + data.failures, 1)
            FooterSupport.setPreviewFailures(url, data.failures)
            standaloneList.append(url)
            const bar = newBar(95)
            const cell = FooterSupport.cellOf(bar, url)
            verify(cell)
            // Done once the last request is answered and no retry waits.
            tryVerify(() => FooterSupport.previewRequests(url) === data.requests && !cell.retryPending
                      && cell.imageStatus === (data.ready ? Image.Ready : Image.Error), 10000)
            compare(FooterSupport.previewRequests(url), data.requests)
            compare(cell.remainingGenerateAttempts, data.remaining)
            compare(cell.badgeNoPreview, data.noPreview)
            verify(!cell.badgeNotFound)
            verify(!cell.badgeOpened)
            compare(named(cell, "thumbnailPlaceholder").visible, !data.ready)
        }

        // A long row's cells get their buttons and pictures over a few turns,
        // the first ones first, so that a folder's worth of cells never holds
        // the interface thread in one turn; a row replaced while its cells
        // are being made ends whole as well.
        function test_longRowIsMadeOverTurns_data() {
            return [ { tag: "row of twenty", replaceWith: 0 },
                     { tag: "replaced by ten while being made", replaceWith: 10 } ]
        }

        function test_longRowIsMadeOverTurns(data) {
            let urls = []
            for (let i = 0; i < 20; ++i)
                urls.push(TestSupport.writeRecording("row " + i, 1))
            for (const url of urls)
                standaloneList.append(url)
            const bar = newBar(45, 20 * 68)
            const made = list => list.map(url => !!named(FooterSupport.cellOf(bar, url), "thumbnailButton"))
            const first = made(urls)
            const pending = first.indexOf(false)
            verify(pending > 0, "made in the bar's turn: " + JSON.stringify(first))
            verify(first.slice(pending).every(m => !m), "made out of order: " + JSON.stringify(first))
            if (data.replaceWith > 0) {
                urls = []
                for (let i = 0; i < data.replaceWith; ++i)
                    urls.push(TestSupport.writeRecording("row " + i + " again", 1))
                standaloneList.removeAll()
                for (const url of urls)
                    standaloneList.append(url)
            }
            tryVerify(() => made(urls).every(m => m), 5000)
            tryVerify(() => urls.every(url => FooterSupport.cellOf(bar, url).imageStatus === Image.Ready), 10000)
            compare(FooterSupport.cellCount(bar), urls.length)
        }

        function test_missingAndOddEntries() {
            const missing = TestSupport.recordingsFolderUrl() + "/gone.obx"
            const pipe = TestSupport.makeFifo("pipe.obx")
            const odd = TestSupport.writeRecording("odd #1 ?a=b %7C c", 1)
            for (const entry of [missing, pipe, "", odd])
                standaloneList.append(entry)
            const bar = newBar(95)
            const missingCell = FooterSupport.cellOf(bar, missing)
            tryCompare(missingCell, "remainingGenerateAttempts", 0, 10000)
            // No file: never asked for, no badge, the glyph and the name.
            for (const entry of [missing, pipe, ""]) {
                const cell = FooterSupport.cellOf(bar, entry)
                tryCompare(cell, "remainingGenerateAttempts", 0, 10000)
                compare(cell.imageStatus, Image.Null)
                verify(!cell.badgeNotFound && !cell.badgeNoPreview && !cell.badgeOpened)
                compare(FooterSupport.previewRequests(entry), 0)
            }
            compare(named(missingCell, "thumbnailItemText").text, "gone.obx")
            // Signs a URL gives meaning to: no crash, a name shown as written.
            const oddCell = FooterSupport.cellOf(bar, odd)
            compare(named(oddCell, "thumbnailItemText").text, "odd #1 ?a=b %7C c.obx")
            tryVerify(() => oddCell.imageStatus === Image.Ready || oddCell.remainingGenerateAttempts === 0, 10000)
        }

        function test_crossPerBar_data() {
            return [
                { tag: "folder", remove: false, recorder: false, cross: false },
                { tag: "recent", remove: true, recorder: false, cross: true, tip: "Remove from Recent Files" },
                { tag: "recorder", remove: true, recorder: true, cross: true, tip: "Delete" }
            ]
        }

        function test_crossPerBar(data) {
            const url = TestSupport.writeRecording("cross", 1)
            standaloneList.append(url)
            const bar = newBar(95)
            bar.showRemoveButton = data.remove
            bar.isNorxOrSsd = data.recorder
            const cell = FooterSupport.cellOf(bar, url)
            const cross = named(cell, "removeFileButton")
            compare(cross.visible, data.cross)
            if (!data.cross)
                return
            compare(cross.ToolTip.text, data.tip)
            if (!data.recorder)
                return
            // The recorder's cross asks first; in this edition nothing can be
            // deleted, which the second dialog says.
            mouseClick(cross)
            const confirm = named(bar, "confirmDeleteDlg")
            tryCompare(confirm, "opened", true)
            compare(confirm.url, url)
            const window = bar.windowModel.windowView
            let yes = null
            tryVerify(() => (yes = FooterSupport.buttonWithText(window, "Yes")) !== null, 3000)
            verify(yes)
            mouseClick(yes)
            const failed = named(bar, "cantDeleteDlg")
            tryCompare(failed, "opened", true)
            compare(standaloneList.size, 1)
            let ok = null
            tryVerify(() => (ok = FooterSupport.buttonWithText(window, "OK")) !== null, 3000)
            mouseClick(ok)
            tryCompare(failed, "visible", false)
        }
    }
}
