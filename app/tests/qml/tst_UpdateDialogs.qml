import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest
import com.zylo.qorui

// The software update dialog against a server of the test's own on
// 127.0.0.1 (the listing's entries given as a listing reader would give
// them), the gather information dialog, the new-version banner and the
// pre-release notice, all in the real windows of a real root object.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "UpdateDialogs"
        when: windowShown

        readonly property var threeVersions: [
            { version: [2025, 11, 2025, 11, 0, 20], date: "2025-11-03", latest: true,
              features: ["Faster playback", "<img src=\"file:///etc/hostname\">"], fixes: ["A crash on close"],
              file: "/dl/full-2025.11.bin", player: "/dl/player-2025.11.bin", installer: "/dl/player-2025.11.msi" },
            { version: [2025, 10, 2025, 10, 0, 10], date: "2025-10-01", installed: true,
              features: ["Exports"], fixes: [], file: "/dl/full-2025.10.bin" },
            { version: [2025, 8, 2025, 8, 1, 3], date: "2025-08-12", older: true,
              features: [], fixes: ["An old fix"], file: "/dl/full-2025.08.bin" }
        ]

        function init() {
            TestSupport.resetStore()
        }

        function cleanup() {
            TestSupport.release()
            UpdateSupport.stopServer()
        }

        function named(object, name) {
            return TestSupport.findNamed(object, name)
        }

        // Inside a popup: its content, header and footer.
        function inPopup(popup, name) {
            return TestSupport.findNamed(popup.contentItem.parent, name)
        }

        function newWindow(backend) {
            if (!backend)
                backend = TestSupport.newBackend()
            const model = backend.windows.at(backend.windows.size - 1)
            const view = model.windowView
            view.width = 1400
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const iconBar = named(view.mainMenu, "mainMenuAppConfigIconsBar")
            return { backend: backend, model: model, view: view, iconBar: iconBar }
        }

        function openSettings(w, player) {
            mouseClick(named(w.iconBar, "settingsButton"))
            const popup = w.iconBar.settingsPopup
            verify(popup)
            tryCompare(popup, "opened", true)
            if (player !== undefined)
                popup.playerEdition = player
            return popup
        }

        // "Check For Updates" of the settings popup with the edition flag off.
        function openUpdateDialog(w) {
            const popup = openSettings(w, false)
            const entry = named(popup.contentItem, "checkForUpdatesButton")
            tryVerify(() => entry.visible)
            mouseClick(entry)
            const dialog = w.iconBar.appUpdateDialog
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function openGather(w) {
            const popup = openSettings(w)
            mouseClick(named(popup.contentItem, "gatherInformationButton"))
            const dialog = w.iconBar.gatherInformationDialog
            tryCompare(dialog, "opened", true)
            tryCompare(dialog, "loading", false)
            return dialog
        }

        function servedListing(w, entries) {
            UpdateSupport.startServer()
            UpdateSupport.serve("/obx/versions.xml", { body: "<versions/>" })
            UpdateSupport.listVersions(w.backend, entries)
        }

        function tab(dialog, index) {
            return inPopup(dialog, "versionNumberButton" + index)
        }

        function waitForTabs(dialog, count) {
            const model = dialog.updateModel
            tryVerify(() => !model.isRefreshingVersions && model.versionInfoListModel.size === count, 5000)
            tryVerify(() => tab(dialog, count - 1) !== null)
        }

        function closeUpdateDialog(dialog) {
            mouseClick(inPopup(dialog, "closeAppUpdateButton"))
            tryCompare(dialog, "visible", false)
        }

        // ---- Update dialog: states -----------------------------------------------
        function test_cannotConnectRetryAndTheVersionTabs() {
            const w = newWindow()
            // No address: the refresh of the opening ends at once, as for a
            // server that cannot be reached.
            const dialog = openUpdateDialog(w)
            compare(dialog.width, 1050)
            compare(dialog.height, 750)
            verify(dialog.modal)
            compare(dialog.closePolicy, Popup.NoAutoClose)
            const busy = inPopup(dialog, "busyLoadingXmlIndicator")
            const banners = inPopup(dialog, "noNetworkColumnLayout")
            const row = inPopup(dialog, "versionsRow")
            tryVerify(() => banners.visible)
            verify(!busy.visible)
            verify(row.visible)
            verify(!inPopup(dialog, "versionInfoItem").visible)
            compare(banners.upperBannerHeight, 396)
            compare(banners.lowerBannerHeight, 255)
            // No download page configured: the link's words as plain words.
            const link = inPopup(dialog, "linkToDownloadPageLabel")
            compare(link.text, "Orbanel Download Page")
            // Escape and a press outside leave it open.
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            mouseClick(w.view.contentItem, 5, w.view.height - 5)
            verify(dialog.opened)

            // The server down: Retry still cannot connect.
            UpdateSupport.startServer()
            UpdateSupport.stopServer()
            mouseClick(inPopup(dialog, "retryButton"))
            tryVerify(() => !dialog.updateModel.isRefreshingVersions && banners.visible, 5000)

            // The server up, its listing slow: the busy indicator spins alone.
            UpdateSupport.startServer()
            UpdateSupport.serve("/obx/versions.xml", { body: "<versions>" + "x".repeat(600) + "</versions>", trickle: 150 })
            UpdateSupport.listVersions(w.backend, threeVersions)
            mouseClick(inPopup(dialog, "retryButton"))
            verify(busy.visible)
            verify(busy.running)
            verify(!banners.visible)
            verify(!row.visible)
            waitForTabs(dialog, 3)
            verify(!busy.visible && !banners.visible && row.visible)

            // The first tab selected: its marker, the panel with its notes.
            const model = dialog.updateModel
            compare(model.selectedVersionInfoIndex, 0)
            const panel = inPopup(dialog, "versionInfoItem")
            tryVerify(() => panel.visible)
            for (let i = 0; i < 3; ++i) {
                compare(tab(dialog, i).width, 252)
                compare(tab(dialog, i).height, 80)
                compare(named(tab(dialog, i), "selectionMarker").visible, i === 0)
                compare(named(tab(dialog, i), "versionTabText").text,
                        model.versionInfoListModel.at(i).versionNumberModel.versionText)
            }
            compare(named(tab(dialog, 0), "versionTabDate").text, model.versionInfoListModel.at(0).publishDateString)
            verify(named(tab(dialog, 0), "versionTabDate").text !== "")
            compare(panel.width, 778)
            compare(inPopup(dialog, "latestVersionNote").width, 760)
            compare(panel.lineItemWidthMinusIndent, 658)
            verify(inPopup(dialog, "latestVersionNote").visible)
            verify(!inPopup(dialog, "installedVersionNote").visible)
            verify(!inPopup(dialog, "downgradeStepsBox").visible)
            compare(inPopup(dialog, "versionTitle").text, "Zylo Orbanel " + model.versionInfoListModel.at(0).versionNumberModel.versionText)
            compare(inPopup(dialog, "downloadButton").width, 342)
            compare(inPopup(dialog, "playerDownloadOptionsButton").width, 376)
            verify(!inPopup(dialog, "playerDownloadButton").visible)
            // A listing's text is plain: the markup shows as written.
            const features = inPopup(dialog, "featureListView")
            tryCompare(features, "count", 2)
            let markup = null
            tryVerify(() => (markup = TestSupport.findNamed(features.itemAtIndex(1), "featureText")) !== null)
            compare(markup.text, "<img src=\"file:///etc/hostname\">")
            compare(markup.textFormat, Text.PlainText)
            verify(markup.contentWidth > 100, "the markup is drawn as its characters")

            // Tab colours: the installed version's dark green; selection does not colour.
            const panelColour = Qt.color("#272727")
            compare(named(tab(dialog, 0), "versionTabBackground").color, panelColour)
            compare(named(tab(dialog, 1), "versionTabBackground").color, Qt.darker("#8dc63f", 3))
            // Qt's own darkening, as 8-bit channels.
            compare(String(Qt.darker("#8dc63f", 3)), "#2f4215")
            compare(named(tab(dialog, 2), "versionTabBackground").color, panelColour)
            mouseMove(tab(dialog, 2), 100, 40)
            tryCompare(named(tab(dialog, 2), "versionTabBackground"), "color", Qt.lighter(panelColour, 1.5))

            // The installed version: its note; the older one: the downgrade steps.
            mouseClick(tab(dialog, 1))
            compare(model.selectedVersionInfoIndex, 1)
            verify(named(tab(dialog, 1), "selectionMarker").visible && !named(tab(dialog, 0), "selectionMarker").visible)
            mouseMove(tab(dialog, 1), 120, 40)
            tryVerify(() => Qt.colorEqual(named(tab(dialog, 1), "versionTabBackground").color,
                                          Qt.lighter(Qt.darker("#8dc63f", 3), 1.5)))
            verify(inPopup(dialog, "installedVersionNote").visible)
            verify(!inPopup(dialog, "latestVersionNote").visible)
            mouseClick(tab(dialog, 2))
            verify(!inPopup(dialog, "installedVersionNote").visible && !inPopup(dialog, "latestVersionNote").visible)
            const box = inPopup(dialog, "downgradeStepsBox")
            verify(box.visible)
            tryVerify(() => box.height >= 130, 1000, "box " + box.height)
            verify(!inPopup(dialog, "featureStringHeaderText").visible)
            verify(inPopup(dialog, "bugfixHeaderText").visible)
            // The scroll area ends above the box.
            const notes = inPopup(dialog, "notesScrollView")
            verify(notes.mapToItem(panel, 0, notes.height).y <= box.mapToItem(panel, 0, 0).y)

            // Reopened: a new load; the selection back to the first entry.
            closeUpdateDialog(dialog)
            mouseClick(named(w.iconBar, "settingsButton"))
            tryCompare(w.iconBar.settingsPopup, "opened", true)
            w.iconBar.settingsPopup.playerEdition = false
            mouseClick(named(w.iconBar.settingsPopup.contentItem, "checkForUpdatesButton"))
            tryCompare(dialog, "opened", true)
            waitForTabs(dialog, 3)
            compare(model.selectedVersionInfoIndex, 0)
            closeUpdateDialog(dialog)
        }

        // The download page link: the one rich text, its address encoded,
        // opened only when it is https.
        function test_downloadPageLink_data() {
            return [
                { tag: "https", address: "https://dl.example/page?a=1&b=<x>",
                  href: "https://dl.example/page?a=1&b=%3Cx%3E", opened: ["https://dl.example/page?a=1&b=%3Cx%3E"] },
                { tag: "file", address: "file:///etc/hostname", href: "file:///etc/hostname", opened: [] }
            ]
        }

        function test_downloadPageLink(data) {
            TestSupport.storeSetting("updateDownloadPageAddress", data.address)
            const w = newWindow()
            const dialog = openUpdateDialog(w)
            const link = inPopup(dialog, "linkToDownloadPageLabel")
            tryVerify(() => link.visible)
            compare(link.text, "<a href=\"" + data.href + "\">Orbanel Download Page</a>")
            TestSupport.recordOpenedUrls()
            let at = null
            for (let x = link.width / 2 - 60; x < link.width / 2 + 60 && !at; x += 10)
                if (link.linkAt(x, link.height / 2) !== "")
                    at = x
            verify(at !== null, "the link is drawn in the label's middle")
            mouseClick(link, at, link.height / 2)
            mouseClick(inPopup(dialog, "copyDownloadPageButton"))
            tryVerify(() => TestSupport.clipboardText() === data.href || TestSupport.clipboardText() === data.address)
            compare(TestSupport.openedUrls(), data.opened)
            closeUpdateDialog(dialog)
        }

        // The manufacturing shortcut works only while the dialog shows; the
        // test listing's switch writes the negation and loads once.
        function test_manufacturingModeAndTheTestListing() {
            const w = newWindow()
            servedListing(w, threeVersions)
            UpdateSupport.serve("/obx/test_versions.xml", { body: "<versions/>" })
            const model = w.backend.appUpdateModel
            const ctrlShift = Qt.ControlModifier | Qt.ShiftModifier
            ImageViewSupport.keyClick(w.view, Qt.Key_M, ctrlShift)
            const dialog = openUpdateDialog(w)
            waitForTabs(dialog, 3)
            verify(!model.mfgMode, "the hidden dialog's shortcut did nothing")
            const bar = inPopup(dialog, "testListingBar")
            verify(!bar.visible)
            const title = inPopup(dialog, "versionTitle")
            const titleTop = title.mapToItem(null, 0, 0).y
            ImageViewSupport.keyClick(w.view, Qt.Key_M, ctrlShift)
            verify(model.mfgMode)
            compare(TestSupport.storedSetting("AppUpdateMfgMode"), true)
            tryVerify(() => bar.visible && title.mapToItem(null, 0, 0).y > titleTop + 40)
            const requests = UpdateSupport.requestCount()
            const switchControl = inPopup(dialog, "testListingSwitch")
            verify(!switchControl.checked)
            mouseClick(switchControl)
            verify(model.useTestVersionsXml)
            waitForTabs(dialog, 3)
            compare(UpdateSupport.requestCount(), requests + 1)
            mouseClick(inPopup(dialog, "refreshListingButton"))
            waitForTabs(dialog, 3)
            compare(UpdateSupport.requestCount(), requests + 2)
            verify(model.useTestVersionsXml, "refresh leaves the choice")
            ImageViewSupport.keyClick(w.view, Qt.Key_M, ctrlShift)
            verify(!model.mfgMode)
            tryVerify(() => !bar.visible)
            closeUpdateDialog(dialog)
        }

        // Placed over its window before each showing, whatever the host's
        // position in it.
        function test_centredOnItsWindow() {
            const w = newWindow()
            const dialog = openUpdateDialog(w)
            const corner = dialog.contentItem.parent.mapToItem(null, 0, 0)
            fuzzyCompare(corner.x, (w.view.width - dialog.width) / 2, 1)
            fuzzyCompare(corner.y, (w.view.height - dialog.height) / 2, 1)
            closeUpdateDialog(dialog)
        }

        // ---- The selected version's values -----------------------------------------
        function test_safeGetIndexedProperty_data() {
            return [
                { key: "versionText", selected: "2025.11.0", none: "" },
                { key: "featureStringList", selected: ["Faster playback", "<img src=\"file:///etc/hostname\">"], none: [] },
                { key: "featureStringListLength", selected: 2, none: "" },
                { key: "bugFixStringList", selected: ["A crash on close"], none: [] },
                { key: "bugFixStringListLength", selected: 1, none: "" },
                { key: "currentOSFileUrl", selected: "/dl/full-2025.11.bin", none: "" },
                { key: "currentOSPlayerFileUrl", selected: "/dl/player-2025.11.bin", none: "" },
                { key: "currentOSPlayerInstallerFileUrl", selected: "/dl/player-2025.11.msi", none: "" },
                { key: "matchesInstalledVersion", selected: false, none: "" },
                { key: "isLatestVersion", selected: true, none: "" },
                { key: "olderThanInstalled", selected: false, none: "" },
                { key: "playerHasBothInstallAndExeOptions", selected: true, none: "" },
                { key: "versiontext", selected: "", none: "" },
                { key: "publishDate", selected: "", none: "" }
            ]
        }

        function test_safeGetIndexedProperty(data) {
            const w = newWindow()
            servedListing(w, threeVersions)
            const dialog = openUpdateDialog(w)
            waitForTabs(dialog, 3)
            const panel = inPopup(dialog, "versionInfoItem")
            const server = UpdateSupport.startServer()
            const expected = typeof data.selected === "string" && data.selected.startsWith("/dl/")
                             ? server + data.selected : data.selected
            compare(UpdateSupport.callForValue(panel, "safeGetIndexedProperty", data.key), expected)
            mouseClick(tab(dialog, 1))
            dialog.updateModel.selectedVersionInfoIndex = -1
            compare(UpdateSupport.callForValue(panel, "safeGetIndexedProperty", data.key), data.none)
            closeUpdateDialog(dialog)
        }

        // ---- The list heights from character counts ---------------------------------
        function test_listEstimates_data() {
            return [
                { tag: "40, 130, 200", features: [40, 130, 200], rows: [23, 46, 69], texts: [28, 46, 69], list: 156 },
                { tag: "exactly 90", features: [90], rows: [23], texts: [28], list: 26 },
                { tag: "91", features: [91], rows: [46], texts: [46], list: 52 },
                { tag: "empty text", features: [0, 10], rows: [0, 23], texts: [28, 28], list: 26 },
                { tag: "none", features: [], rows: [], texts: [], list: 0 }
            ]
        }

        function test_listEstimates(data) {
            const w = newWindow()
            const texts = data.features.map(n => "w ".repeat(Math.ceil(n / 2)).substring(0, n))
            servedListing(w, [{ version: [2025, 11, 2025, 11, 0, 1], features: texts, fixes: [] }])
            const dialog = openUpdateDialog(w)
            waitForTabs(dialog, 1)
            const list = inPopup(dialog, "featureListView")
            tryCompare(list, "count", data.features.length)
            compare(list.Layout.minimumHeight, data.list)
            compare(inPopup(dialog, "featureStringHeaderText").visible, data.features.length > 0)
            for (let i = 0; i < data.rows.length; ++i) {
                let row = null
                tryVerify(() => (row = list.itemAtIndex(i)) !== null)
                compare(row.height, data.rows[i], "row " + i)
                compare(named(row, "featureText").Layout.minimumHeight, data.texts[i], "text " + i)
            }
            // Neither list: only the 15 pixel spacer.
            if (data.features.length === 0)
                compare(inPopup(dialog, "notesColumn").implicitHeight, 15)
            closeUpdateDialog(dialog)
        }

        // ---- Downloads ------------------------------------------------------------------
        function test_downloads_data() {
            return [
                { tag: "complete", response: { size: 200000 }, done: true },
                { tag: "unknown length", response: { size: 50000, contentLength: false }, done: true },
                { tag: "not found", response: { status: 404, body: "no" }, done: false },
                { tag: "stalled", response: { size: 50000, stallAfter: 1000 }, timeout: 400, done: false },
                { tag: "cancelled", response: { size: 400000, trickle: 4000 }, cancel: true, done: false }
            ]
        }

        function test_downloads(data) {
            const w = newWindow()
            servedListing(w, threeVersions)
            UpdateSupport.serve("/dl/full-2025.11.bin", data.response)
            if (data.timeout)
                UpdateSupport.setTransferTimeout(w.backend, data.timeout)
            const folder = TestSupport.newFolder("downloads")
            const target = TestSupport.writeTextFile("downloads/full-2025.11.bin", "old installer")
            const dialog = openUpdateDialog(w)
            waitForTabs(dialog, 3)
            const model = dialog.updateModel
            mouseClick(inPopup(dialog, "downloadButton"))
            compare(dialog.saveInstallerFileDialog.defaultName, "full-2025.11.bin")
            verify(!dialog.saveInstallerFileDialog.usePlayerUrl)
            compare(dialog.saveInstallerFileDialog.nameFilters, ["All Files (*)"])
            // The server's name is only proposed, in the user's download folder.
            verify(PathUtil.downloadFolderUrl().startsWith("file:///"))
            compare(String(dialog.saveInstallerFileDialog.folder), PathUtil.downloadFolderUrl())
            let question = null
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            question = TestSupport.acceptFileDialogAnswering(folder + "/full-2025.11.bin", true)
            verify(question !== "", "the dialog asks before it replaces")
            const progress = dialog.downloadProgressPopup
            tryCompare(progress, "opened", true)
            compare(model.targetLocalFile, folder + "/full-2025.11.bin")
            verify(model.downloadingFile)
            verify(!dialog.enabled)
            verify(!inPopup(dialog, "closeAppUpdateButton").enabled)
            compare(inPopup(dialog, "versionInfoItem").opacity, 0.3)
            // The popup lies over the dialog and answers.
            verify(progress.enabled)
            const content = progress.contentItem
            if (data.cancel) {
                tryVerify(() => model.downloadPercentage > 0, 5000)
                verify(model.downloadPercentage < 100)
                compare(UpdateSupport.fileBytes(target), "old installer")
                mouseClick(named(content, "cancelButton"))
            } else if (data.done) {
                tryCompare(named(content, "percentDoneText"), "text", "100%", 10000)
                tryVerify(() => named(content, "closeButton").visible)
                compare(UpdateSupport.fileBytes(target), UpdateSupport.generatedBytes(data.response.size))
                verify(!dialog.enabled, "stays disabled until the user is done")
                mouseClick(named(content, "closeButton"))
            } else {
                tryVerify(() => model.errorOccurred, 10000)
                tryVerify(() => named(content, "errorText").visible)
                compare(UpdateSupport.fileBytes(target), "old installer")
                mouseClick(named(content, "closeButton"))
            }
            tryCompare(progress, "visible", false)
            tryCompare(model, "downloadingFile", false)
            verify(dialog.enabled)
            compare(inPopup(dialog, "versionInfoItem").opacity, 1)
            if (!data.done)
                compare(UpdateSupport.fileBytes(target), "old installer")
            closeUpdateDialog(dialog)
        }

        // The copy buttons put the fully encoded address on the clipboard; a
        // dismissed save dialog starts nothing.
        function test_copyLinksAndADismissedSave() {
            const w = newWindow()
            servedListing(w, [{ version: [2025, 11, 2025, 11, 0, 1], file: "https://dl.example/a b/setup\n.bin",
                                player: "https://dl.example/p.bin", installer: "https://dl.example/p.msi" }])
            const dialog = openUpdateDialog(w)
            waitForTabs(dialog, 1)
            mouseClick(inPopup(dialog, "copyLinkButton"))
            compare(TestSupport.clipboardText(), "https://dl.example/a%20b/setup%0A.bin")
            const requests = UpdateSupport.requestCount()
            mouseClick(inPopup(dialog, "downloadButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.rejectFileDialog())
            verify(!dialog.updateModel.downloadingFile)
            verify(!dialog.downloadProgressPopup.visible)
            compare(UpdateSupport.requestCount(), requests)
            // The player's options popup from its button; a second click closes it.
            const options = inPopup(dialog, "playerDownloadOptionsButton")
            mouseClick(options)
            tryCompare(dialog.playerDownloadOptionsPopup, "opened", true)
            verify(named(options, "playerDownloadOptionsStrip").visible)
            compare(dialog.playerDownloadOptionsPopup.playerInstallerUrl, "https://dl.example/p.msi")
            mouseClick(options)
            tryCompare(dialog.playerDownloadOptionsPopup, "visible", false)
            closeUpdateDialog(dialog)
        }

        // One model for every window: a download started in one disables the
        // other window's open dialog; the progress shows only where it started.
        function test_twoWindowsShareTheDownload() {
            const first = newWindow()
            servedListing(first, threeVersions)
            UpdateSupport.serve("/dl/full-2025.11.bin", { size: 400000, trickle: 4000 })
            first.backend.newWindow(false, true)
            const second = newWindow(first.backend)
            verify(second.view !== first.view)
            const otherDialog = openUpdateDialog(second)
            waitForTabs(otherDialog, 3)
            first.view.requestActivate()
            tryVerify(() => first.view.active, 2000)
            const dialog = openUpdateDialog(first)
            waitForTabs(dialog, 3)
            const folder = TestSupport.newFolder("shared")
            mouseClick(inPopup(dialog, "downloadButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(folder + "/full.bin"))
            tryCompare(dialog.downloadProgressPopup, "opened", true)
            verify(!dialog.enabled && !otherDialog.enabled)
            verify(!otherDialog.downloadProgressPopup.visible)
            mouseClick(named(dialog.downloadProgressPopup.contentItem, "cancelButton"))
            tryCompare(first.backend.appUpdateModel, "downloadingFile", false)
            verify(dialog.enabled && otherDialog.enabled)
            closeUpdateDialog(dialog)
            closeUpdateDialog(otherDialog)
        }

        // ---- Gather information ---------------------------------------------------------
        function test_gatherListsTheFactsAndDropsThemOnClose() {
            const w = newWindow()
            const dialog = openGather(w)
            compare(dialog.width, 1050)
            compare(dialog.height, 700)
            const list = w.backend.gatherInfoListModel
            const names = []
            for (let i = 0; i < list.size; ++i)
                names.push(list.at(i).translatedName)
            compare(names.slice(0, 8), ["Zylo Orbanel Version", "Export Classification", "Build Number", "Build ID",
                                        "Build Revision", "Build Date", "OS Version", "Architecture"])
            verify(!named(dialog.contentItem, "gatherInfoLoadingLabel").visible)
            for (let i = 0; i < list.size; ++i) {
                const row = named(dialog.contentItem, "infoDelegate" + i)
                verify(row, "row " + i)
                compare(named(row, "gatherInfoName").text, list.at(i).translatedName)
                compare(named(row, "gatherInfoValue").text, list.at(i).translatedValue)
                compare(named(row, "gatherInfoName").textFormat, Text.PlainText)
                compare(String(row.color), i % 2 === 0 ? "#555555" : "#494949", "row " + i)
            }
            compare(named(dialog.contentItem, "infoColumnLayout").nameWidth, 248)
            compare(named(dialog.contentItem, "infoColumnLayout").valueWidth, 372)
            // Copy: the report on the clipboard, one LF-ended line per fact.
            mouseClick(named(dialog.contentItem, "copyGatheredInformationButton"))
            const report = TestSupport.clipboardText()
            verify(report.endsWith("\n") && report.indexOf("\r") < 0)
            compare(report.split("\n").length - 1, list.size)
            verify(report.startsWith("Zylo Orbanel Version: "), report)
            mouseClick(inPopup(dialog, "okButton"))
            tryCompare(dialog, "visible", false)
            compare(list.size, 0)
            verify(dialog.loading)
            // Opened again: gathered anew.
            const again = openGather(w)
            compare(list.size, names.length)
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            tryCompare(again, "visible", false)
            compare(list.size, 0)
        }

        function test_gatherSaveByFilter_data() {
            return [
                { tag: "text files", filter: 0, typed: "info", written: "info.txt" },
                { tag: "text files, suffix typed", filter: 0, typed: "info.txt", written: "info.txt" },
                { tag: "all files", filter: 1, typed: "info", written: "info" }
            ]
        }

        function test_gatherSaveByFilter(data) {
            const w = newWindow()
            const dialog = openGather(w)
            const folder = TestSupport.newFolder("reports " + data.tag)
            mouseClick(named(dialog.contentItem, "copyGatheredInformationButton"))
            const report = TestSupport.clipboardText()
            const fileDialog = named(dialog, "saveGatheredInformationDialog")
            compare(fileDialog.nameFilters, ["Text Files (*.txt)", "All Files (*)"])
            fileDialog.selectedNameFilter = fileDialog.nameFilters[data.filter]
            mouseClick(named(dialog.contentItem, "saveGatheredInformationButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(folder + "/" + data.typed))
            tryCompare(w.backend, "lastDirectoryOpened", folder + "/")
            compare(TestSupport.readTextFile(folder + "/" + data.written), report)
            verify(dialog.opened, "the dialog stays open")
            mouseClick(inPopup(dialog, "okButton"))
            tryCompare(dialog, "visible", false)
        }

        // A report the backend cannot write is said, with the file's name.
        function test_gatherSaveFailureIsReported() {
            const w = newWindow()
            const dialog = openGather(w)
            // A "folder" in which no file can be made, whoever runs the test:
            // a plain file of the sandbox (nothing is written). Not a system
            // folder: a file dialog that lists it may read its files.
            const notAFolder = ImageViewSupport.writeRecording("gatherblocked", 1, 16, 12)
            verify(notAFolder !== "")
            mouseClick(named(dialog.contentItem, "saveGatheredInformationButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(notAFolder + "/blocked.txt"))
            const message = named(w.view, "genericMessageDialog")
            tryCompare(message, "opened", true)
            verify(message.text.indexOf("\"blocked.txt\"") >= 0, message.text)
            message.close()
            tryCompare(message, "visible", false)
            mouseClick(inPopup(dialog, "okButton"))
            tryCompare(dialog, "visible", false)
        }

        // ---- The new-version banner --------------------------------------------------------
        function test_bannerInTwoWindows_data() {
            return [
                { tag: "view details", button: "versionViewDetailsButton", opens: true, records: false },
                { tag: "ignore this version", button: "ignoreThisVersionButton", opens: false, records: true },
                { tag: "dismiss", button: "dismissVersionBannerButton", opens: false, records: false }
            ]
        }

        function test_bannerInTwoWindows(data) {
            const w = newWindow()
            w.backend.newWindow(false, true)
            const other = newWindow(w.backend)
            w.view.requestActivate()
            tryVerify(() => w.view.active, 2000)
            const model = w.backend.appUpdateModel
            model.setLastSeenLatestVersion(2024, 1, 2024, 1, 5, 7)
            const banners = [named(w.view.contentItem.parent, "newVersionAvailableBanner"),
                             named(other.view.contentItem.parent, "newVersionAvailableBanner")]
            verify(!banners[0].visible && !banners[1].visible)
            model.showBanner = true
            for (const banner of banners) {
                verify(banner.visible)
                compare(banner.height, 40)
                compare(named(banner, "newVersionMessage").text,
                        "Version 0.0.0 is now available. (You're running 2025.10.0)")
                for (const name of ["versionViewDetailsButton", "ignoreThisVersionButton", "dismissVersionBannerButton"]) {
                    const button = named(banner, name)
                    const at = button.mapToItem(null, 0, 0)
                    verify(at.x >= 0 && at.x + button.width <= banner.width && at.y >= 0 && at.y + button.height <= 40, name)
                }
            }
            mouseClick(named(banners[0], data.button))
            verify(!model.showBanner)
            verify(!banners[0].visible && !banners[1].visible)
            const dialog = named(w.view.mainMenu, "mainMenuAppConfigIconsBar").appUpdateDialog
            if (data.opens) {
                tryCompare(dialog, "opened", true)
                verify(!named(other.view.mainMenu, "mainMenuAppConfigIconsBar").appUpdateDialog
                       || !named(other.view.mainMenu, "mainMenuAppConfigIconsBar").appUpdateDialog.visible)
                closeUpdateDialog(dialog)
                verify(!model.showBanner)
            } else {
                verify(!dialog || !dialog.visible)
            }
            const year = TestSupport.storedSetting("lastSeenLatestVersionYear")
            compare(Number(year), data.records ? 0 : 2024)
            compare(Number(TestSupport.storedSetting("lastSeenLatestVersionPatch")), data.records ? 0 : 5)
        }

        // ---- The pre-release notice ----------------------------------------------------------
        function test_prereleaseNoticeInEveryWindow() {
            const w = newWindow()
            w.backend.newWindow(false, true)
            const other = newWindow(w.backend)
            const notices = [named(w.view, "prereleaseNoticeDlg"), named(other.view, "prereleaseNoticeDlg")]
            verify(!notices[0].visible && !notices[1].visible, "a release shows no notice")
            UpdateSupport.setPrereleaseLabel(w.backend, "beta 2")
            for (const notice of notices) {
                tryCompare(notice, "opened", true)
                compare(notice.width, 640)
                verify(!notice.modal)
                compare(notice.title, "Pre-release Version")
                verify(inPopup(notice, "prereleaseNoticeText").text.startsWith("This is a pre-release version of Orbanel.\n\n"))
            }
            // Escape leaves it open.
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            verify(notices[0].opened)
            // The update dialog's footer reminds of the label.
            mouseClick(inPopup(notices[1], "prereleaseAcceptButton"))
            for (const notice of notices)
                tryCompare(notice, "visible", false)
            compare(TestSupport.storedSetting("prereleaseNoticeAccepted"), "2025.10.0+10")
            // The acceptance reset (as the settings' reset button does): back in every window.
            w.backend.prereleaseNoticeAccepted = false
            for (const notice of notices)
                tryCompare(notice, "opened", true)
            w.backend.prereleaseNoticeAccepted = true
            for (const notice of notices)
                tryCompare(notice, "visible", false)
            const dialog = openUpdateDialog(w)
            const reminder = inPopup(dialog, "yourVersionInfoLabel")
            verify(reminder.visible)
            compare(reminder.text, "Reminder - You have a prerelease version: 2025.10.0 beta 2 Build 10")
            closeUpdateDialog(dialog)
        }

        // Quit ends every window of its root object (a root object of the
        // test's own, not the program's).
        function test_prereleaseQuit() {
            const w = newWindow()
            UpdateSupport.setPrereleaseLabel(w.backend, "rc1")
            const notice = named(w.view, "prereleaseNoticeDlg")
            tryCompare(notice, "opened", true)
            mouseClick(inPopup(notice, "prereleaseQuitButton"))
            tryCompare(w.backend.windows, "size", 0, 5000)
            verify(TestSupport.storedSetting("prereleaseNoticeAccepted") !== "2025.10.0+10")
        }
    }
}
