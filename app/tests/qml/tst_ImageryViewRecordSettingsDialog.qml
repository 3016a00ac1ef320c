import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The record settings dialog of a camera's image view in the application
// window of a real root object, over the stand-in camera document: its
// height, closing rules, Save rule, the opening, Save and Cancel, the File
// Handling page (destinations with the cloud-sync states and the actions
// popup, the count and its digits, the file-name sections and previews),
// the tab list and the memory strip; and the user's way to it.
Item {
    id: root
    width: 1400
    height: 900


    SignalSpy {
        id: windowHeightSpy
        signalName: "heightChanged"
    }

    TestCase {
        id: testCase
        name: "ImageryViewRecordSettingsDialog"
        when: windowShown

        property var backend: null

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function appWindow() {
            return backend.windows.at(0).windowView
        }

        function cameraView(identity) {
            const module = ImageViewSupport.addCameraView(backend, true, false, identity === undefined ? "Cam 7" : identity)
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => module.allButtonsEnabled, 5000)
            tryVerify(() => module.view.recordSettingsDialog !== null, 5000)
            return module
        }

        function item(parent, name) {
            const found = findChild(parent, name)
            verify(found !== null, name)
            return found
        }

        // Opened as the user opens it: the record settings button.
        function openDialog(module) {
            const dialog = module.view.recordSettingsDialog
            const button = item(module.view, "recordSettingsButton")
            waitForRendering(button)
            mouseClick(button)
            tryVerify(() => dialog.opened, 5000)
            return dialog
        }

        function closeWith(dialog, name) {
            mouseClick(item(dialog, name))
            tryVerify(() => !dialog.visible, 5000)
        }

        // The File Handling page scrolled so that the control shows, as the
        // user scrolls to it.
        function reveal(dialog, target) {
            const flick = dialog.fileOptionsScrollView.contentItem
            const y = target.mapToItem(flick.contentItem, 0, 0).y
            if (y >= flick.contentY && y + target.height <= flick.contentY + flick.height)
                return
            flick.contentY = Math.max(0, Math.min(y - 60, flick.contentHeight - flick.height))
        }

        function clickIn(dialog, target) {
            reveal(dialog, target)
            waitForRendering(target)
            mouseClick(target)
        }

        // Picks the entry in a combo box as the user does.
        function pick(combo, index, dialog) {
            if (dialog)
                reveal(dialog, combo)
            waitForRendering(combo)
            mouseClick(combo)
            tryVerify(() => combo.popup.opened, 5000)
            const list = combo.popup.contentItem
            list.positionViewAtIndex(index, ListView.Contain)
            tryVerify(() => list.itemAtIndex(index) !== null, 5000)
            waitForRendering(list)
            mouseClick(list.itemAtIndex(index))
            tryVerify(() => !combo.popup.visible, 5000)
        }

        function typeText(text) {
            for (const c of text)
                ImageViewSupport.keyClick(appWindow(), c.toUpperCase().charCodeAt(0))
        }

        // ---- The way to it ----------------------------------------------

        function test_theUsersWayThroughFileHandling() {
            // As the player: a file's image view offers no way to it.
            const file = Flows.openRecording(testCase, ImageViewSupport, backend, "player", 1, 16, 12)
            verify(!item(file.view, "recordSettingsButton").visible)
            compare(file.view.recordSettingsDialog, null)

            const module = cameraView()
            const settings = module.documentModel.record.settings
            const realtime = module.documentModel.realtime
            const destinations = module.recordDestinationsModel
            const dialog = openDialog(module)
            const window = appWindow()
            compare(dialog.parent, window.Overlay.overlay)
            compare(dialog.x, (window.Overlay.overlay.width - dialog.width) / 2)
            compare(dialog.y, (window.Overlay.overlay.height - dialog.height) / 2)
            compare(dialog.title, "Record Settings - Cam 7")
            // The File Handling tab.
            const tabs = item(dialog, "settingsKindListView")
            compare(tabs.itemAtIndex(1).objectName, "settingsKindButton1")
            mouseClick(tabs.itemAtIndex(1))
            verify(!item(dialog, "fileOptionsScrollView").visible)
            mouseClick(tabs.itemAtIndex(0))
            verify(item(dialog, "fileOptionsScrollView").visible)
            // Snapshots to the quick collection.
            pick(item(dialog, "snapshotDestinationComboBox"), RecordDestinationsModel.SDEST_QUICK_COLLECTION, dialog)
            compare(destinations.snapshotDestinationIndex, RecordDestinationsModel.SDEST_QUICK_COLLECTION)
            verify(module.documentModel.snapshotDirectoryUrl !== "")
            compare(module.documentModel.snapshotDirectoryUrl,
                    String(backend.corvixModel.quickCollection.userDefinedDirectory))
            // A video prefix: its switch, then the keys.
            const prefixField = item(dialog, "videoPrefixTextField")
            const prefixSwitch = item(dialog, "videoUsePrefixSwitch")
            clickIn(dialog, prefixSwitch)
            verify(settings.filenameUsePrefix)
            clickIn(dialog, prefixField)
            tryVerify(() => prefixField.activeFocus, 5000)
            typeText("run")
            compare(prefixField.text, "run")
            compare(settings.filenamePrefix, "run")
            verify(item(dialog, "videoFilenamesSectionButton").nextFilename.startsWith("run_"))
            settings.clearCalls()
            closeWith(dialog, "okButton")
            compare(settings.calls.slice(-2), ["apply", "save"])
            compare(settings.savedValue("filenamePrefix"), "run")
            compare(realtime.filenameCountDigits, settings.filenameCountDigits)
            verify(backend.workspaceDirty)

            // Again: a longer prefix, then Cancel.
            backend.workspaceDirty = false
            openDialog(module)
            clickIn(dialog, prefixField)
            tryVerify(() => prefixField.activeFocus, 5000)
            typeText("x")
            compare(settings.filenamePrefix, "runx")
            pick(item(dialog, "videoDestinationComboBox"), RecordDestinationsModel.VDEST_QUICK_COLLECTION, dialog)
            closeWith(dialog, "cancelButton")
            compare(settings.filenamePrefix, "run")
            compare(prefixField.text, "run")
            compare(destinations.videoDestinationIndex, RecordDestinationsModel.VDEST_CUSTOM_DIR)
            compare(destinations.snapshotDestinationIndex, RecordDestinationsModel.SDEST_QUICK_COLLECTION)
            verify(!backend.workspaceDirty)
            // The hotkey opens it again, on the tab last shown.
            item(module.view, "imageryView").forceActiveFocus()
            ImageViewSupport.keyClick(window, Qt.Key_R, Qt.ControlModifier | Qt.AltModifier)
            tryVerify(() => dialog.opened, 5000)
            compare(dialog.recordSettingsRowLayout.selectedListViewTabIndex, 0)
            closeWith(dialog, "cancelButton")
        }

        // ---- The shell ----------------------------------------------------

        function heightRows() {
            return [
                { tag: "700", window: 700, dialog: 680 },
                { tag: "780", window: 780, dialog: 780 },
                { tag: "781", window: 781, dialog: 761 },
                { tag: "900", window: 900, dialog: 880 },
                { tag: "1020", window: 1020, dialog: 1000 },
                { tag: "1021", window: 1021, dialog: 1000 },
                { tag: "1400", window: 1400, dialog: 1000 },
            ]
        }

        function test_heights() {
            const module = cameraView()
            const dialog = module.view.recordSettingsDialog
            const window = appWindow()
            window.minimumHeight = 0
            // The window reads its new height at once but tells of it when
            // the platform has resized it.
            windowHeightSpy.target = window
            for (const row of heightRows()) {
                windowHeightSpy.clear()
                window.height = row.window
                tryVerify(() => windowHeightSpy.count > 0, 5000, row.tag)
                compare(dialog.height, row.dialog, row.tag)
                compare(dialog.recordSettingsRowLayout.secondColumnHeight, row.dialog - 180, row.tag)
            }
            // A module in a frame whose window has no view yet.
            const tab = TestSupport.newTab(0)
            const frame = TestSupport.newAnsweringFrame(tab)
            module.frame.moveModule(0, frame)
            tryVerify(() => !dialog.app, 5000)
            compare(dialog.height, 780)
        }

        function test_escapeAndAPressOutsideKeepItOpen() {
            const module = cameraView()
            const dialog = openDialog(module)
            const window = appWindow()
            // Escape reaches the topmost popup that Escape closes: the actions
            // popup goes, the dialog stays.
            const popup = dialog.videoDirectoryActionsPopup
            mouseClick(item(dialog, "videoDirectoryEllipsisButton"))
            tryVerify(() => popup.opened, 5000)
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            tryVerify(() => !popup.visible, 5000)
            verify(dialog.visible)
            // Key and press events are delivered at once: the dialog was asked.
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            verify(dialog.opened)
            mouseClick(window.contentItem, 3, 3)
            verify(dialog.opened)
            closeWith(dialog, "cancelButton")
        }

        // Each term alone disables Save on a fresh camera, whose settings
        // enable it.
        function saveTermRows() {
            return [
                { tag: "video prefix on and empty", make: (d, s) => { s.filenameUsePrefix = true; s.filenamePrefix = "" } },
                { tag: "video suffix on and empty", make: (d, s) => { s.filenameUseSuffix = true; s.filenameSuffix = "" } },
                { tag: "snapshot prefix on and empty", make: (d, s) => { d.snapshotUsePrefix = true; d.snapshotPrefix = "" } },
                { tag: "snapshot suffix on and empty", make: (d, s) => { d.snapshotUseSuffix = true; d.snapshotSuffix = "" } },
                { tag: "count not acceptable", make: (d, s) => { d.filenameCountTextField.text = "0" } },
                { tag: "start time incomplete", make: (d, s) => { findChild(d, "startTimeTextbox").text = "2027-01-0" } },
                { tag: "stop time incomplete", make: (d, s) => { findChild(d, "stopTimeTextbox").text = "2027" } },
                { tag: "duration incomplete", make: (d, s) => { findChild(d, "durationTextbox").text = "12:3" } },
                { tag: "pre-trigger rate invalid with the buffer and limit on", make: (d, s, m) => {
                    m.documentModel.record.status.setStreamRates([10])
                    s.pretriggerRecordRate = 20
                    s.pretriggerEnabled = true
                    s.pretriggerLimitRecordRate = true } },
                { tag: "post-trigger rate invalid with the buffer and limit on", make: (d, s, m) => {
                    m.documentModel.record.status.setStreamRates([10])
                    s.posttriggerRecordRate = 20
                    s.posttriggerEnabled = true
                    s.posttriggerLimitRecordRate = true } },
                { tag: "start header field without a field", make: (d, s) => { s.startCondition = RecordSettingsModel.START_HEADER_FIELD } },
                { tag: "stop header field without a field", make: (d, s) => { s.stopCondition = RecordSettingsModel.STOP_HEADER_FIELD } },
                { tag: "start function without a function", make: (d, s) => {
                    s.startCondition = RecordSettingsModel.START_MEASUREMENT_FUNCTION } },
                { tag: "stop function without a function", make: (d, s) => {
                    s.stopCondition = RecordSettingsModel.STOP_MEASUREMENT_FUNCTION } },
                { tag: "video to the cloud-sync folder", make: (d, s, m) => {
                    m.recordDestinationsModel.videoDestinationIndex = RecordDestinationsModel.VDEST_LUMORA_DIR } },
                { tag: "snapshots to the cloud-sync folder", make: (d, s, m) => {
                    m.recordDestinationsModel.snapshotDestinationIndex = RecordDestinationsModel.SDEST_LUMORA_DIR } },
            ]
        }

        function test_eachSaveTermAloneDisablesSave() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            const save = dialog.okButton
            for (const row of saveTermRows()) {
                settings.apply()
                verify(save.enabled, "before: " + row.tag)
                row.make(dialog, settings, module)
                verify(!save.enabled, row.tag)
                // Back to a camera that may save.
                settings.revert()
                dialog.snapshotUsePrefix = false
                dialog.snapshotUseSuffix = false
                dialog.filenameCountTextField.text = "1"
                findChild(dialog, "startTimeTextbox").text = settings.startTimeString
                findChild(dialog, "stopTimeTextbox").text = settings.stopTimeString
                findChild(dialog, "durationTextbox").text = "00:00:10"
                module.documentModel.record.status.setStreamRates([])
                module.recordDestinationsModel.videoDestinationIndex = 0
                module.recordDestinationsModel.snapshotDestinationIndex = 0
            }
            verify(save.enabled)
            closeWith(dialog, "cancelButton")
        }

        // The rate checks read the settings and the camera's streams; the
        // tabs follow each change in place, whether or not the buffer is on.
        function test_invalidRatesMarkTheirTabsWhateverTheBuffer() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const status = module.documentModel.record.status
            status.setStreamRates([30, 9])
            const dialog = openDialog(module)
            const tabs = item(dialog, "settingsKindListView")
            const background = index => findChild(tabs.itemAtIndex(index), "settingsKindBackRectangle")
            const stripe = index => findChild(tabs.itemAtIndex(index), "settingsKindStripe")
            const warns = index => Qt.colorEqual(background(index).border.color, ZyloColors.zyloAccentOrange)
            const quiet = index => Qt.colorEqual(background(index).border.color, "transparent")
            settings.pretriggerEnabled = false
            settings.pretriggerRecordRateLimitType = RecordSettingsModel.LIMIT_FRAME_RATE
            settings.pretriggerRecordRate = 9
            settings.pretriggerLimitRecordRate = true
            // Equal to the slower stream: fine.
            verify(quiet(3))
            // Above it: the border warns, Save does not block with the buffer off.
            settings.pretriggerRecordRate = 9.5
            verify(warns(3))
            verify(dialog.okButton.enabled)
            for (const index of [0, 1, 2, 4])
                verify(quiet(index), index)
            // The stream's own rate changed in place.
            status.setStreamRates([30, 12])
            verify(quiet(3))
            status.setStreamRates([30, 8])
            verify(warns(3))
            verify(!stripe(3).visible)
            mouseClick(tabs.itemAtIndex(3))
            verify(stripe(3).visible)
            verify(Qt.colorEqual(stripe(3).color, ZyloColors.zyloAccentOrange))
            verify(!stripe(0).visible)
            verify(item(dialog, "pretriggerPage").visible)
            verify(!item(dialog, "fileOptionsScrollView").visible)
            // A stretched rate is not limited to a frame rate.
            settings.pretriggerRecordRateLimitType = RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION
            verify(Qt.colorEqual(stripe(3).color, ZyloColors.zyloAccentBlue))
            verify(quiet(3))
            // The post-trigger check reads the first stream only.
            settings.posttriggerRecordRateLimitType = RecordSettingsModel.LIMIT_FRAME_RATE
            settings.posttriggerLimitRecordRate = true
            settings.posttriggerRecordRate = 20
            verify(quiet(4))
            status.setStreamRates([10, 30])
            verify(warns(4))
            settings.posttriggerLimitRecordRate = false
            verify(quiet(4))
            // The selected tab joins the panel; the others are darker.
            verify(Qt.colorEqual(background(3).color, ZyloColors.cameraBarBackgroundColor))
            verify(Qt.colorEqual(background(0).color, Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.3)))
            mouseMove(tabs.itemAtIndex(0), 10, 10)
            tryVerify(() => Qt.colorEqual(background(0).color, Qt.lighter(Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.3), 1.5)))
            closeWith(dialog, "cancelButton")
            // The tab stays for the next opening.
            openDialog(module)
            compare(dialog.recordSettingsRowLayout.selectedListViewTabIndex, 3)
            closeWith(dialog, "cancelButton")
        }

        // ---- Opening, Save, Cancel ---------------------------------------

        function test_openingLoadsTheWorkingCopyAndResetsConditionsWithoutAFunction() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const realtime = module.documentModel.realtime
            const destinations = module.recordDestinationsModel
            settings.startCondition = RecordSettingsModel.START_MEASUREMENT_FUNCTION
            settings.stopCondition = RecordSettingsModel.STOP_MEASUREMENT_FUNCTION
            settings.filenameCount = 1000
            settings.filenameCountDigits = 3
            realtime.filenameUsePrefix = true
            realtime.filenamePrefix = "Snap"
            realtime.filenameUseCount = true
            realtime.filenameUseCameraIdentity = false
            destinations.videoDestinationIndex = RecordDestinationsModel.VDEST_QUICK_COLLECTION
            settings.clearCalls()
            const dialog = openDialog(module)
            compare(settings.startCondition, RecordSettingsModel.START_MANUAL)
            compare(settings.stopCondition, RecordSettingsModel.STOP_MANUAL)
            compare(settings.calls, ["set startCondition", "set stopCondition", "apply"])
            verify(item(dialog, "warningDigitsIgnoredLabel").visible)
            verify(dialog.snapshotUsePrefix)
            compare(dialog.snapshotPrefix, "Snap")
            verify(dialog.snapshotUseCount)
            verify(!dialog.snapshotUseCameraIdentity)
            compare(item(dialog, "snapshotFilenamesSectionButton").nextFilename, "Snap_DDD_HH_MM_SS_SSS_1000.jpg")
            compare(dialog.originalVideoDestIndex, RecordDestinationsModel.VDEST_QUICK_COLLECTION)
            // Working copies are dropped by Cancel and loaded again next time.
            dialog.snapshotPrefix = "Edited"
            closeWith(dialog, "cancelButton")
            compare(realtime.filenamePrefix, "Snap")
            openDialog(module)
            compare(dialog.snapshotPrefix, "Snap")
            closeWith(dialog, "cancelButton")
        }

        function test_openingWithoutARecordStillRemembersTheChoices() {
            const module = cameraView()
            const document = module.documentModel
            const destinations = module.recordDestinationsModel
            const dialog = openDialog(module)
            closeWith(dialog, "cancelButton")
            document.setRecordPresent(false)
            destinations.videoDestinationIndex = RecordDestinationsModel.VDEST_QUICK_COLLECTION
            // The button is locked without a record; the hotkey still opens it.
            verify(!item(module.view, "recordSettingsButton").enabled)
            module.openRecordSettingsHotkeyPressed()
            tryVerify(() => dialog.opened, 5000)
            compare(dialog.originalVideoDestIndex, RecordDestinationsModel.VDEST_QUICK_COLLECTION)
            // Without settings Save stays possible.
            verify(dialog.okButton.enabled)
            destinations.videoDestinationIndex = RecordDestinationsModel.VDEST_CUSTOM_DIR
            closeWith(dialog, "cancelButton")
            compare(destinations.videoDestinationIndex, RecordDestinationsModel.VDEST_QUICK_COLLECTION)
        }

        function dirtyRows() {
            return [
                { tag: "a destination changed", change: (d, m) => { m.recordDestinationsModel.snapshotDestinationIndex = 2 }, dirty: true },
                { tag: "changed and changed back", change: (d, m) => {
                    m.recordDestinationsModel.videoDestinationIndex = 1
                    m.recordDestinationsModel.videoDestinationIndex = 0 }, dirty: false },
                { tag: "another setting", change: (d, m) => { m.documentModel.record.settings.filenameCount = 7 }, dirty: false },
            ]
        }

        function test_saveCommitsInOrderAndMarksOnlyDestinations() {
            for (const row of dirtyRows()) {
                const module = cameraView("Cam " + row.tag)
                const settings = module.documentModel.record.settings
                const realtime = module.documentModel.realtime
                const dialog = openDialog(module)
                // A function chosen earlier while the condition is another kind.
                settings.startFunction = dialog
                settings.stopFunction = dialog
                dialog.snapshotUseSuffix = true
                dialog.snapshotSuffix = "end"
                dialog.snapshotUseIrigTime = false
                settings.filenameCountDigits = 6
                row.change(dialog, module)
                backend.workspaceDirty = false
                settings.clearCalls()
                closeWith(dialog, "okButton")
                compare(settings.calls, ["set startFunction", "set stopFunction", "apply", "save"], row.tag)
                compare(settings.startFunction, null)
                verify(realtime.filenameUseSuffix)
                compare(realtime.filenameSuffix, "end")
                verify(!realtime.filenameUseTime)
                compare(realtime.filenameCountDigits, 6)
                compare(backend.workspaceDirty, row.dirty, row.tag)
                compare(settings.savedValue("filenameCountDigits"), 6)
            }
        }

        function test_cancelRevertsAndGivesBackALostSnapshotFolder() {
            const module = cameraView()
            const document = module.documentModel
            const settings = document.record.settings
            const destinations = module.recordDestinationsModel
            const opening = document.snapshotDirectory
            verify(opening !== "")
            const dialog = openDialog(module)
            // Video to the cloud-sync folder while snapshots follow it: both
            // folders go empty, the client not being there.
            pick(item(dialog, "videoDestinationComboBox"), RecordDestinationsModel.VDEST_LUMORA_DIR, dialog)
            compare(document.snapshotDirectory, "")
            compare(settings.recordDirectory, "")
            settings.clearCalls()
            closeWith(dialog, "cancelButton")
            compare(settings.calls[0], "revert")
            verify(!settings.hasUnappliedEdits())
            verify(settings.recordDirectory !== "")
            compare(destinations.videoDestinationIndex, RecordDestinationsModel.VDEST_CUSTOM_DIR)
            compare(document.snapshotDirectory, opening)
            // Nothing is written once the dialog is gone.
            const calls = settings.calls.length
            openDialog(module)
            compare(settings.calls.length, calls + 1)
            compare(settings.calls[calls], "apply")
            // A folder the chooser picked stays.
            const folder = TestSupport.newFolder("picked snapshots")
            verify(folder !== "")
            destinations.snapshotDestinationIndex = RecordDestinationsModel.SDEST_CUSTOM_DIR
            mouseClick(item(dialog, "snapshotDirectoryFolderButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(folder))
            tryVerify(() => document.snapshotDirectoryUrl === folder, 5000)
            compare(backend.appSettingsModel.snapshotRecordingDir, folder)
            closeWith(dialog, "cancelButton")
            compare(document.snapshotDirectoryUrl, folder)
        }

        function test_recordObjectsGoneWhileOpenSaveNothingAndSaySo() {
            const module = cameraView()
            const document = module.documentModel
            const settings = document.record.settings
            const realtime = document.realtime
            const dialog = openDialog(module)
            dialog.snapshotPrefix = "Lost"
            settings.clearCalls()
            document.setRecordPresent(false)
            verify(dialog.okButton.enabled)
            const message = item(appWindow(), "genericMessageDialog")
            closeWith(dialog, "okButton")
            tryVerify(() => message.opened, 5000)
            verify(message.text.indexOf("not saved") >= 0, message.text)
            compare(settings.calls, [])
            verify(realtime.filenamePrefix !== "Lost")
            message.close()
            document.setRecordPresent(true)
        }

        // ---- Destinations -------------------------------------------------

        function destinationRows() {
            return [
                { tag: "video custom", video: 0, snapshot: 0, record: "video", snap: "record" },
                { tag: "video quick collection", video: 1, snapshot: 0, record: "quick", snap: "record" },
                { tag: "snapshot custom", video: 0, snapshot: 1, record: "video", snap: "snapshot" },
                { tag: "snapshot quick collection", video: 0, snapshot: 2, record: "video", snap: "quick" },
                { tag: "snapshots keep their own folder", video: 1, snapshot: 1, record: "quick", snap: "snapshot" },
                { tag: "video cloud-sync", video: 2, snapshot: 1, record: "", snap: "snapshot" },
                { tag: "snapshot cloud-sync", video: 0, snapshot: 3, record: "video", snap: "" },
            ]
        }

        function test_destinationTables() {
            const module = cameraView()
            const document = module.documentModel
            const settings = document.record.settings
            backend.appSettingsModel.videoRecordingDir = TestSupport.newFolder("videos")
            backend.appSettingsModel.snapshotRecordingDir = TestSupport.newFolder("snapshots")
            const folders = {
                video: backend.appSettingsModel.videoRecordingDir,
                snapshot: backend.appSettingsModel.snapshotRecordingDir,
                quick: String(backend.corvixModel.quickCollection.userDefinedDirectory),
                "": ""
            }
            const dialog = openDialog(module)
            const videoCombo = item(dialog, "videoDestinationComboBox")
            const snapshotCombo = item(dialog, "snapshotDestinationComboBox")
            for (const row of destinationRows()) {
                // The snapshot choice first, then the video choice, each
                // activated even when it is the current one.
                snapshotCombo.activated(row.snapshot)
                videoCombo.activated(row.video)
                compare(String(settings.recordDirectoryUrl), folders[row.record], row.tag)
                compare(document.snapshotDirectoryUrl, row.snap === "record" ? folders[row.record] : folders[row.snap], row.tag)
                compare(item(dialog, "videoDirectoryFolderButton").enabled, row.video === 0, row.tag)
                compare(item(dialog, "snapshotDirectoryFolderButton").enabled, row.snapshot === 1, row.tag)
            }
            // "Same as Video Destination" copies the video folder at once; an
            // unknown choice is the first one.
            videoCombo.activated(1)
            snapshotCombo.activated(0)
            compare(document.snapshotDirectoryUrl, folders.quick)
            videoCombo.activated(9)
            compare(String(settings.recordDirectoryUrl), folders.video)
            compare(item(dialog, "snapshotDirectoryLabel").text, document.snapshotDirectory)
            closeWith(dialog, "cancelButton")
        }

        function cloudSyncRows() {
            return [
                { tag: "player edition", state: LumoraSyncModel.LUMSY_PLAYER_NOT_SUPPORTED, ok: false, link: false,
                  message: "Orbanel Player does not support Zylo Lumora Sync" },
                { tag: "not installed", state: LumoraSyncModel.LUMSY_NOT_INSTALLED, ok: false, link: true,
                  message: "Zylo Lumora Sync is not installed" },
                { tag: "not configured", state: LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG, ok: false, link: false,
                  message: "Zylo Lumora Sync is installed, but not configured. Please check that it is set up properly." },
                { tag: "configured", state: LumoraSyncModel.LUMSY_INSTALLED_AND_CONFIGURED, ok: true, link: false,
                  message: "" },
            ]
        }

        function test_cloudSyncStates() {
            const module = cameraView()
            const document = module.documentModel
            const destinations = module.recordDestinationsModel
            const sync = TestSupport.newFolder("sync")
            const dialog = openDialog(module)
            pick(item(dialog, "videoDestinationComboBox"), RecordDestinationsModel.VDEST_LUMORA_DIR, dialog)
            for (const row of cloudSyncRows()) {
                TestSupport.setLumoraSync(backend, row.state, row.state === LumoraSyncModel.LUMSY_INSTALLED_AND_CONFIGURED
                                          ? sync.substring(7) : "")
                // Both blocks, the snapshots following the video.
                for (const kind of ["video", "snapshot"]) {
                    compare(item(dialog, kind + "DirectoryLabel").visible, row.ok, row.tag + " " + kind)
                    compare(item(dialog, kind + "DestinationStateLabel").visible, !row.ok, row.tag + " " + kind)
                    compare(item(dialog, kind + "DestinationSetUpLink").visible, row.link, row.tag + " " + kind)
                    compare(item(dialog, kind + "DirectoryEllipsisButton").enabled, row.ok, row.tag + " " + kind)
                    if (!row.ok)
                        compare(item(dialog, kind + "DestinationStateLabel").text, row.message, row.tag)
                }
                compare(dialog.okButton.enabled, row.ok, row.tag)
            }
            // The link opens the introduction, never its address.
            TestSupport.setLumoraSync(backend, LumoraSyncModel.LUMSY_NOT_INSTALLED, "")
            TestSupport.recordOpenedUrls()
            const link = item(dialog, "videoDestinationSetUpLink")
            verify(link.text.indexOf("What is Zylo Lumora Sync?") >= 0)
            waitForRendering(link)
            mouseClick(link, link.width / 2, link.height / 2)
            const intro = dialog.lumoraSyncIntroDialog
            tryVerify(() => intro.opened, 5000)
            compare(TestSupport.openedUrls(), [])
            intro.close()
            tryVerify(() => !intro.visible, 5000)
            // Video custom, snapshots to the cloud: only the snapshot block warns.
            pick(item(dialog, "videoDestinationComboBox"), RecordDestinationsModel.VDEST_CUSTOM_DIR, dialog)
            pick(item(dialog, "snapshotDestinationComboBox"), RecordDestinationsModel.SDEST_LUMORA_DIR, dialog)
            verify(item(dialog, "videoDirectoryLabel").visible)
            verify(item(dialog, "snapshotDestinationStateLabel").visible)
            verify(!dialog.okButton.enabled)
            closeWith(dialog, "cancelButton")
            compare(destinations.snapshotDestinationIndex, 0)
            verify(document.snapshotDirectory !== "")
        }

        function test_actionsPopupUnderItsRowAndInsideTheWindow() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            const column = dialog.fileOptionsColumnLayout
            const button = item(dialog, "videoDirectoryEllipsisButton")
            const popup = dialog.videoDirectoryActionsPopup
            const window = appWindow()
            const overlay = window.Overlay.overlay
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            compare(popup.width, column.width)
            let columnOrigin = overlay.mapFromItem(column, 0, 0)
            let buttonOrigin = overlay.mapFromItem(button, 0, 0)
            compare(popup.x, columnOrigin.x)
            compare(popup.y, buttonOrigin.y + 32)
            compare(findChild(popup, "directoryLabel").text, settings.recordDirectory)
            verify(item(dialog, "videoDirectoryActionsBar").visible)
            // A click on its button while it shows closes it, no reopening.
            mouseClick(button)
            tryVerify(() => !popup.visible, 5000)
            verify(!popup.opened)
            verify(!item(dialog, "videoDirectoryActionsBar").visible)
            // A low window and a folder so long that the popup would pass the
            // window's bottom: it is moved up into the window.
            window.minimumHeight = 0
            window.height = 500
            tryCompare(overlay, "height", 500)
            settings.recordDirectoryUrl = "file:///" + "folder/".repeat(200)
            waitForRendering(button)
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            buttonOrigin = overlay.mapFromItem(button, 0, 0)
            columnOrigin = overlay.mapFromItem(column, 0, 0)
            verify(buttonOrigin.y + 32 + popup.height > overlay.height, popup.height)
            verify(popup.height < overlay.height, popup.height)
            tryVerify(() => Math.abs(popup.y + popup.height - overlay.height) < 0.5, 5000)
            compare(popup.x, columnOrigin.x)
            // Copy To Clipboard copies the path and closes it.
            mouseClick(findChild(popup, "copyToClipboardButton"))
            tryVerify(() => !popup.visible, 5000)
            compare(TestSupport.clipboardText(), settings.recordDirectory)
            closeWith(dialog, "cancelButton")
        }

        // ---- Count and digits -------------------------------------------

        function countRows() {
            return [
                { tag: "0", text: "0", acceptable: false },
                { tag: "1", text: "1", acceptable: true },
                { tag: "2000000000", text: "2000000000", acceptable: true },
                { tag: "2000000001", text: "2000000001", acceptable: false },
                { tag: "empty", text: "", acceptable: false },
                { tag: "not a number", text: "1e3", acceptable: false },
            ]
        }

        function test_countAndDigits() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            const field = item(dialog, "filenameCountTextField")
            const warning = item(dialog, "warningDigitsIgnoredLabel")
            const combo = item(dialog, "filenameCountDigitsComboBox")
            const header = item(dialog, "videoFilenamesSectionButton")
            // Typed and finished: written, the warning and the previews follow.
            settings.filenameUseCount = true
            settings.filenameCountDigits = 3
            clickIn(dialog, field)
            tryVerify(() => field.activeFocus, 5000)
            field.selectAll()
            typeText("1000")
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Return)
            compare(settings.filenameCount, 1000)
            verify(warning.visible)
            verify(header.nextFilename.endsWith("_1000"), header.nextFilename)
            // 4 digits hide it.
            pick(combo, 1, dialog)
            compare(settings.filenameCountDigits, 4)
            verify(!warning.visible)
            settings.filenameCount = 1000000
            settings.filenameCountDigits = 6
            dialog.checkForDigitsSettingIgnored()
            verify(warning.visible)
            // Reset to 1 always hides it; the field follows the model.
            clickIn(dialog, item(dialog, "resetToOneButton"))
            compare(settings.filenameCount, 1)
            compare(field.text, "1")
            verify(!warning.visible)
            verify(header.nextFilename.endsWith("_000001"), header.nextFilename)
            // The combo box shows the stored width, none outside 3 to 6.
            for (const digits of [2, 3, 6, 7]) {
                settings.filenameCountDigits = digits
                compare(combo.displayText, digits >= 3 && digits <= 6 ? digits + " digits" : "", digits)
            }
            // Widths far outside: the warning's power stays finite.
            settings.filenameCount = 5
            settings.filenameCountDigits = -4
            dialog.checkForDigitsSettingIgnored()
            verify(warning.visible)
            settings.filenameCountDigits = 400
            dialog.checkForDigitsSettingIgnored()
            verify(!warning.visible)
            // Toggling overwrite protection refreshes nothing else.
            const name = header.nextFilename
            clickIn(dialog, item(dialog, "useOverwriteProtectionSwitch"))
            verify(!settings.filenameUseOverwriteProtection)
            compare(header.nextFilename, name)
            // What the field takes, and Save with it.
            for (const row of countRows()) {
                field.text = row.text
                compare(field.acceptableInput, row.acceptable, row.tag)
                compare(dialog.okButton.enabled, row.acceptable, row.tag)
            }
            closeWith(dialog, "cancelButton")
        }

        function test_hostileFrameLimits() {
            const module = cameraView()
            const record = module.documentModel.record
            const dialog = openDialog(module)
            const validator = dialog.maxFramesIntValidator
            for (const row of [[1234.9, 1234], [3e10, 2147483647], [-5, 0], [NaN, 0], [Infinity, 0]]) {
                record.setSettingsFigures({ maxFramesPossible: row[0] })
                compare(validator.top, row[1], String(row[0]))
            }
            closeWith(dialog, "cancelButton")
        }

        // ---- File names ---------------------------------------------------

        function previewRows() {
            return [
                { tag: "identity and time", set: {}, video: "Cam_7_DDD_HH_MM_SS_SSS", snapshot: "Cam_7_DDD_HH_MM_SS_SSS.jpg" },
                { tag: "prefix, count and suffix", set: { filenameUsePrefix: true, filenamePrefix: "Run", filenameUseCount: true,
                      filenameUseSuffix: true, filenameSuffix: "end", filenameUseTime: false },
                  video: "Run_Cam_7_0001_end" },
                { tag: "a prefix that reaches for another folder", set: { filenameUsePrefix: true, filenamePrefix: "../up",
                      filenameUseCameraIdentity: false, filenameUseTime: false },
                  video: "___up" },
                { tag: "a camera pair", figures: { streamCount: 2 }, set: { filenameUseTime: false },
                  video: "Cam_7_1 + Cam_7_2" },
            ]
        }

        function test_previews() {
            for (const row of previewRows()) {
                const module = cameraView("Cam_7")
                const settings = module.documentModel.record.settings
                if (row.figures)
                    module.documentModel.record.setSettingsFigures(row.figures)
                for (const name in row.set)
                    settings[name] = row.set[name]
                const dialog = module.view.recordSettingsDialog
                const diagram = item(dialog, "wpStartStopPeriodic")
                openDialog(module)
                compare(item(dialog, "videoFilenamesSectionButton").nextFilename, row.video, row.tag)
                const header = item(dialog, "videoFilenamesSectionButton")
                compare(findChild(header, "nextFilenameLabel").text, "Next: " + row.video, row.tag)
                compare(findChild(header, "nextFilenameLengthLabel").text, row.video.length + " characters", row.tag)
                compare(diagram.nextVideoFilename, row.video, row.tag)
                if (row.snapshot !== undefined)
                    compare(item(dialog, "snapshotFilenamesSectionButton").nextFilename, row.snapshot, row.tag)
                closeWith(dialog, "cancelButton")
            }
        }

        function willNotChangeRows() {
            return [
                { tag: "count, time and protection off", count: false, time: false, protection: false, warns: true },
                { tag: "count on", count: true, time: false, protection: false, warns: false },
                { tag: "time on", count: false, time: true, protection: false, warns: false },
                { tag: "protection on", count: false, time: false, protection: true, warns: false },
            ]
        }

        function test_willNotChangeWarning() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            const header = item(dialog, "videoFilenamesSectionButton")
            const label = item(dialog, "warningVideoFilenameWillNotChangeLabel")
            const countSwitch = item(dialog, "videoUseCountSwitch")
            const timeSwitch = item(dialog, "videoUseIrigTimeSwitch")
            for (const row of willNotChangeRows()) {
                settings.filenameUseOverwriteProtection = row.protection
                settings.filenameUseCount = !row.count
                settings.filenameUseTime = !row.time
                // The user's toggles run the checks.
                clickIn(dialog, countSwitch)
                clickIn(dialog, timeSwitch)
                compare(settings.filenameUseCount, row.count, row.tag)
                compare(settings.filenameUseTime, row.time, row.tag)
                compare(label.visible, row.warns, row.tag)
                compare(header.showWarningIcon, row.warns, row.tag)
            }
            // Identity, prefix and suffix play no part.
            settings.filenameUseOverwriteProtection = false
            verify(label.visible)
            clickIn(dialog, item(dialog, "videoUseCameraIdentitySwitch"))
            verify(!settings.filenameUseCameraIdentity)
            verify(label.visible)
            verify(header.showWarningIcon)
            // The snapshot section reads its own switches.
            dialog.snapshotUseCount = false
            dialog.snapshotUseIrigTime = false
            verify(item(dialog, "warningSnapshotFilenameWillNotChangeLabel").visible)
            // No other camera's names to collide with.
            verify(!item(dialog, "errorVideoMatchesAnotherLabel").visible)
            closeWith(dialog, "cancelButton")
        }

        function test_nameFields() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            const field = item(dialog, "snapshotPrefixTextField")
            const prefixSwitch = item(dialog, "snapshotUsePrefixSwitch")
            verify(!field.enabled)
            clickIn(dialog, prefixSwitch)
            verify(field.enabled)
            verify(!dialog.okButton.enabled)
            // A blank is refused first, taken later; 50 characters at most.
            clickIn(dialog, field)
            tryVerify(() => field.activeFocus, 5000)
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Space)
            compare(field.text, "")
            typeText("a")
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Space)
            typeText("b")
            compare(field.text, "a b")
            verify(dialog.okButton.enabled)
            compare(item(dialog, "snapshotFilenamesSectionButton").nextFilename, "a b_Cam 7_DDD_HH_MM_SS_SSS.jpg")
            field.text = "x".repeat(60)
            compare(field.text.length, 50)
            // The snapshot section writes nothing until Save.
            compare(settings.filenamePrefix, "")
            verify(!settings.filenameUsePrefix)
            // Off again: Save enabled, the text kept.
            field.text = ""
            verify(!dialog.okButton.enabled)
            clickIn(dialog, prefixSwitch)
            verify(dialog.okButton.enabled)
            compare(field.text, "")
            // The document's name and the time placeholder, as plain text.
            const identity = item(dialog, "videoCameraIdentityLabel")
            compare(identity.textFormat, Text.PlainText)
            compare(identity.text, "Camera Identity (Untitled)")
            compare(item(dialog, "videoCameraTimeLabel").text, "Camera Time (" + backend.previewTimeBlock + ")")
            // A section folds and stays so for the next opening.
            const header = item(dialog, "snapshotFilenamesSectionButton")
            clickIn(dialog, findChild(header, "sectionSwitchableHeaderButton"))
            verify(!header.sectionExpanded)
            verify(!item(dialog, "snapshotFilenamesColumnLayout").visible)
            closeWith(dialog, "cancelButton")
            openDialog(module)
            verify(!header.sectionExpanded)
            closeWith(dialog, "cancelButton")
        }

        // ---- Start, Stop, & Periodic Options ------------------------------

        function startStopPage(dialog) {
            mouseClick(item(dialog, "settingsKindListView").itemAtIndex(1))
            tryVerify(() => item(dialog, "startStopPage").visible, 5000)
            return item(dialog, "startStopScrollView")
        }

        // Scrolled so that the control shows, as the user scrolls to it.
        function revealOnPage(dialog, target) {
            waitForRendering(target)
            const flick = item(dialog, "startStopScrollView").contentItem
            const y = target.mapToItem(flick.contentItem, 0, 0).y
            if (y >= flick.contentY && y + target.height <= flick.contentY + flick.height)
                return
            flick.contentY = Math.max(0, Math.min(y - 40, flick.contentHeight - flick.height))
        }

        function pickOnPage(dialog, name, index) {
            const combo = item(dialog, name)
            revealOnPage(dialog, combo)
            pick(combo, index)
            return combo
        }

        function clickOnPage(dialog, name) {
            const target = item(dialog, name)
            revealOnPage(dialog, target)
            waitForRendering(target)
            mouseClick(target)
            return target
        }

        // A masked field typed over from its start and finished with Return.
        function typeInto(dialog, name, digits) {
            const field = clickOnPage(dialog, name)
            tryVerify(() => field.activeFocus, 5000)
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Home)
            typeText(digits)
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Return)
            return field
        }

        function workflowRows() {
            return [
                { tag: "once from a periodic remote start", periodic: true, start: RecordSettingsModel.START_REMOTE_TRIGGER,
                  stop: RecordSettingsModel.STOP_DURATION, click: "recordToOnceToASingleFileRadioButton",
                  calls: ["set periodic", "set startCondition", "set stopCondition"],
                  after: { periodic: false, startCondition: 0, stopCondition: 0 } },
                { tag: "periodic from a header-field start", periodic: false, start: RecordSettingsModel.START_HEADER_FIELD,
                  stop: RecordSettingsModel.STOP_MANUAL, click: "recordPeriodicallyRadioButton",
                  calls: ["set periodic", "set periodicSingleFile", "set startCondition", "set stopCondition"],
                  after: { periodic: true, periodicSingleFile: true, startCondition: 0, stopCondition: 1 } },
                { tag: "periodic from a function start", periodic: false, start: RecordSettingsModel.START_MEASUREMENT_FUNCTION,
                  stop: RecordSettingsModel.STOP_DATE_TIME, click: "recordPeriodicallyRadioButton",
                  calls: ["set periodic", "set periodicSingleFile", "set startCondition", "set stopCondition"],
                  after: { periodic: true, periodicSingleFile: true, startCondition: 0, stopCondition: 1 } },
                { tag: "periodic from a date-time start", periodic: false, start: RecordSettingsModel.START_DATE_TIME,
                  stop: RecordSettingsModel.STOP_MANUAL, click: "recordPeriodicallyRadioButton",
                  calls: ["set periodic", "set periodicSingleFile", "set stopCondition"],
                  after: { periodic: true, startCondition: RecordSettingsModel.START_DATE_TIME, stopCondition: 1 } },
                { tag: "periodic from a remote start", periodic: false, start: RecordSettingsModel.START_REMOTE_TRIGGER,
                  stop: RecordSettingsModel.STOP_MANUAL, click: "recordPeriodicallyRadioButton",
                  calls: ["set periodic", "set periodicSingleFile", "set stopCondition"],
                  after: { periodic: true, startCondition: RecordSettingsModel.START_REMOTE_TRIGGER, stopCondition: 1 } },
            ]
        }

        function test_workflowChoiceWritesInOrder() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            startStopPage(dialog)
            const startCombo = item(dialog, "startConditionCombo")
            for (const row of workflowRows()) {
                settings.periodic = row.periodic
                settings.periodicSingleFile = false
                settings.startCondition = row.start
                settings.stopCondition = row.stop
                settings.clearCalls()
                clickOnPage(dialog, row.click)
                compare(settings.calls, row.calls, row.tag)
                for (const name in row.after)
                    compare(settings[name], row.after[name], row.tag + ": " + name)
                // The start list follows the workflow and shows the start.
                compare(startCombo.count, row.after.periodic ? 3 : 5, row.tag)
                compare(startCombo.currentIndex, row.after.startCondition, row.tag)
            }
            // The one-or-many-files choice.
            const files = item(dialog, "periodicOneOrManyFilesComboBox")
            verify(files.visible)
            compare(files.currentIndex, 0)
            pickOnPage(dialog, "periodicOneOrManyFilesComboBox", 1)
            verify(!settings.periodicSingleFile)
            pickOnPage(dialog, "periodicOneOrManyFilesComboBox", 0)
            verify(settings.periodicSingleFile)
            settings.periodic = false
            verify(!files.visible)
            closeWith(dialog, "cancelButton")
        }

        function stopComboRows() {
            return [
                { tag: "once, measurement function", periodic: false, stop: 6, count: 7, index: 6, text: "Measurement Function" },
                { tag: "once, manual", periodic: false, stop: 0, count: 7, index: 0, text: "Manual Stop" },
                { tag: "periodic, duration", periodic: true, stop: 2, count: 2, index: 1, text: "Duration" },
                { tag: "periodic, frames", periodic: true, stop: 1, count: 2, index: 0, text: "Number of Frames" },
                { tag: "periodic, a stored manual stop", periodic: true, stop: 0, count: 2, index: -1, text: "" },
                { tag: "periodic, a stored remote stop", periodic: true, stop: 4, count: 2, index: 3, text: "" },
            ]
        }

        function test_conditionListsAndTheirIndexes() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            startStopPage(dialog)
            const stopCombo = item(dialog, "stopConditionCombo")
            for (const row of stopComboRows()) {
                settings.periodic = row.periodic
                settings.stopCondition = row.stop
                compare(stopCombo.count, row.count, row.tag)
                compare(stopCombo.currentIndex, row.index, row.tag)
                compare(stopCombo.displayText, row.text, row.tag)
            }
            // A stored condition outside the periodic list keeps its row.
            verify(item(dialog, "stopRemoteInvertSwitch").visible || item(dialog, "remoteTriggerNotEnabledForStopLabel").visible)
            compare(item(dialog, "stopSettingsTitle").text, "Interval Stop Settings")
            // Picked: converted up in periodic mode, as is otherwise.
            pickOnPage(dialog, "stopConditionCombo", 0)
            compare(settings.stopCondition, RecordSettingsModel.STOP_NUM_FRAMES)
            pickOnPage(dialog, "stopConditionCombo", 1)
            compare(settings.stopCondition, RecordSettingsModel.STOP_DURATION)
            settings.periodic = false
            compare(item(dialog, "stopSettingsTitle").text, "Stop Settings")
            pickOnPage(dialog, "stopConditionCombo", 3)
            compare(settings.stopCondition, RecordSettingsModel.STOP_DATE_TIME)
            pickOnPage(dialog, "startConditionCombo", 4)
            compare(settings.startCondition, RecordSettingsModel.START_MEASUREMENT_FUNCTION)
            compare(item(dialog, "startSettingsTitle").text, "Start Settings")
            settings.periodic = true
            compare(item(dialog, "startSettingsTitle").text, "Workflow Start Settings")
            closeWith(dialog, "cancelButton")
        }

        // Which rows show for a condition: every named row of the column.
        function rowNames() {
            return ["startManualNote", "startTimeRow", "startNoHeaderFieldsLabel", "startHeaderFieldRow",
                    "remoteTriggerNotEnabledLabel", "startRemoteInvertSwitch", "functionsIssueLabel", "startFunctionRow",
                    "startAutoRearmSwitch", "stopManualNote", "numFramesRow", "durationMemoryNote", "durationRow",
                    "durationPrepareNote", "stopTimeRow", "stopNoHeaderFieldsLabel", "stopHeaderFieldRow",
                    "remoteTriggerNotEnabledForStopLabel", "stopRemoteInvertSwitch", "stopFunctionsIssueLabel", "stopFunctionRow"]
        }

        function rowRows() {
            const S = RecordSettingsModel
            return [
                { tag: "manual", start: S.START_MANUAL, stop: S.STOP_MANUAL, shown: ["startManualNote", "stopManualNote"] },
                { tag: "date and time", start: S.START_DATE_TIME, stop: S.STOP_DATE_TIME, shown: ["startTimeRow", "stopTimeRow"] },
                { tag: "remote, not set up", start: S.START_REMOTE_TRIGGER, stop: S.STOP_REMOTE_TRIGGER, remote: false,
                  shown: ["remoteTriggerNotEnabledLabel", "remoteTriggerNotEnabledForStopLabel"] },
                { tag: "remote, set up", start: S.START_REMOTE_TRIGGER, stop: S.STOP_REMOTE_TRIGGER, remote: true,
                  shown: ["startRemoteInvertSwitch", "startAutoRearmSwitch", "stopRemoteInvertSwitch"] },
                { tag: "header fields, none", start: S.START_HEADER_FIELD, stop: S.STOP_HEADER_FIELD, fields: [],
                  shown: ["startNoHeaderFieldsLabel", "startAutoRearmSwitch", "stopNoHeaderFieldsLabel"] },
                { tag: "header fields", start: S.START_HEADER_FIELD, stop: S.STOP_HEADER_FIELD, fields: ["Gain", "Trigger"],
                  shown: ["startHeaderFieldRow", "startAutoRearmSwitch", "stopHeaderFieldRow"] },
                { tag: "functions, none", start: S.START_MEASUREMENT_FUNCTION, stop: S.STOP_MEASUREMENT_FUNCTION,
                  shown: ["functionsIssueLabel", "stopFunctionsIssueLabel"] },
                { tag: "frames to disk", start: S.START_MANUAL, stop: S.STOP_NUM_FRAMES, shown: ["startManualNote", "numFramesRow"] },
                { tag: "duration to disk", start: S.START_MANUAL, stop: S.STOP_DURATION, shown: ["startManualNote", "durationRow"] },
                { tag: "duration to memory", start: S.START_MANUAL, stop: S.STOP_DURATION, toMemory: true,
                  shown: ["startManualNote", "durationMemoryNote", "durationRow", "durationPrepareNote"] },
            ]
        }

        function test_rowsShownPerCondition() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const record = module.documentModel.record
            const dialog = openDialog(module)
            startStopPage(dialog)
            for (const row of rowRows()) {
                backend.appSettingsModel.serialTriggerEnabled = !!row.remote
                record.setSettingsFigures({ availableHeaderFields: row.fields === undefined ? [] : row.fields })
                settings.recordMode = row.toMemory ? RecordSettingsModel.TO_MEMORY : RecordSettingsModel.TO_DISK
                settings.startCondition = row.start
                settings.stopCondition = row.stop
                for (const name of rowNames())
                    compare(item(dialog, name).visible, row.shown.indexOf(name) >= 0, row.tag + ": " + name)
            }
            compare(item(dialog, "functionsIssueLabel").text, "There are no functions available.")
            backend.corvixModel.measurementFunctions.createFunction("Level", "red", "2", 0)
            compare(item(dialog, "functionsIssueLabel").text, "There are no functions that have a boolean result.")
            backend.appSettingsModel.serialTriggerEnabled = false
            closeWith(dialog, "cancelButton")
        }

        function makeFunctions() {
            const functions = backend.corvixModel.measurementFunctions
            const a = functions.createFunction("A", "red", "1 > 0", 0)
            const b = functions.createFunction("B", "green", "2 > 1", 0)
            const c = functions.createFunction("C", "blue", "3", 0)
            compare(functions.boolFuncNames, ["A", "B"])
            return { a: a, b: b, c: c }
        }

        function functionRows(f) {
            return [
                { tag: "B stored", stored: f.b, index: 1, after: f.b },
                { tag: "none stored", stored: null, index: 0, after: f.a },
                { tag: "a stale one that is not boolean", stored: f.c, index: -1, after: f.c },
            ]
        }

        function test_functionChosenByIdentity() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const f = makeFunctions()
            const dialog = openDialog(module)
            startStopPage(dialog)
            for (const side of [{ member: "startFunction", condition: "startCondition", combo: "startFunctionComboBox",
                                  value: RecordSettingsModel.START_MEASUREMENT_FUNCTION },
                                { member: "stopFunction", condition: "stopCondition", combo: "stopFunctionComboBox",
                                  value: RecordSettingsModel.STOP_MEASUREMENT_FUNCTION }]) {
                const combo = item(dialog, side.combo)
                for (const row of functionRows(f)) {
                    settings[side.condition] = 0
                    settings[side.member] = row.stored
                    settings[side.condition] = side.value
                    verify(combo.visible, row.tag)
                    compare(combo.currentIndex, row.index, side.member + ", " + row.tag)
                    verify(settings[side.member] === row.after, side.member + ", " + row.tag)
                }
                // The user's choice is written by identity.
                pickOnPage(dialog, side.combo, 1)
                verify(settings[side.member] === f.b, side.member)
                settings[side.condition] = 0
            }
            // Re-arm shows for a function start with boolean functions.
            settings.startCondition = RecordSettingsModel.START_MEASUREMENT_FUNCTION
            verify(item(dialog, "startAutoRearmSwitch").visible)
            closeWith(dialog, "cancelButton")
        }

        // The function row's handler runs when the dialog closes, too: Cancel
        // and Save leave nothing behind in the settings.
        function test_closingAfterAFunctionLeavesNothingPending() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const f = makeFunctions()
            const dialog = openDialog(module)
            startStopPage(dialog)
            pickOnPage(dialog, "startConditionCombo", RecordSettingsModel.START_MEASUREMENT_FUNCTION)
            verify(settings.startFunction === f.a)
            closeWith(dialog, "cancelButton")
            compare(settings.startFunction, null)
            compare(settings.startCondition, RecordSettingsModel.START_MANUAL)
            verify(!settings.hasUnappliedEdits())
            // Saved with another start: the function is cleared and stays so.
            openDialog(module)
            pickOnPage(dialog, "stopConditionCombo", RecordSettingsModel.STOP_MEASUREMENT_FUNCTION)
            verify(settings.stopFunction === f.a)
            pickOnPage(dialog, "stopConditionCombo", RecordSettingsModel.STOP_MANUAL)
            verify(settings.stopFunction === f.a)
            closeWith(dialog, "okButton")
            compare(settings.stopFunction, null)
            verify(!settings.hasUnappliedEdits())
        }

        function test_headerFieldDefaultWhenTheRowShows() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            module.documentModel.record.setSettingsFigures({ availableHeaderFields: ["Gain", "<b>Trigger</b>"] })
            settings.startHeaderFieldIndex = -1
            settings.stopHeaderFieldIndex = -1
            const dialog = openDialog(module)
            startStopPage(dialog)
            pickOnPage(dialog, "startConditionCombo", RecordSettingsModel.START_HEADER_FIELD)
            compare(settings.startHeaderFieldIndex, 0)
            compare(item(dialog, "startHeaderFieldComboBox").displayText, "Gain")
            pickOnPage(dialog, "startHeaderFieldComboBox", 1)
            compare(settings.startHeaderFieldIndex, 1)
            clickOnPage(dialog, "startHeaderInvertSwitch")
            verify(settings.startHeaderInvert)
            // The field's name is plain text in the diagram.
            const start = item(dialog, "startConditionLabel")
            compare(start.textFormat, Text.PlainText)
            compare(start.text, "Header Field\n<b>Trigger</b>\n(Inverted)")
            pickOnPage(dialog, "stopConditionCombo", RecordSettingsModel.STOP_HEADER_FIELD)
            compare(settings.stopHeaderFieldIndex, 0)
            verify(dialog.okButton.enabled)
            closeWith(dialog, "cancelButton")
        }

        function test_timeFieldsWrittenAsTimes() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            startStopPage(dialog)
            settings.stopCondition = RecordSettingsModel.STOP_DURATION
            const duration = typeInto(dialog, "durationTextbox", "013000")
            compare(backend.secsSinceStartOfDay(settings.duration), 5400)
            compare(duration.text, "01:30:00")
            compare(item(dialog, "stopConditionLabel").text, "Duration\n01:30:00")
            // A time that is none: not written, the border red.
            typeInto(dialog, "durationTextbox", "250000")
            compare(duration.text, "25:00:00")
            verify(!duration.extraValidatorAcceptableInput)
            compare(backend.secsSinceStartOfDay(settings.duration), 5400)
            // The interval, periodic.
            settings.periodic = true
            const interval = typeInto(dialog, "periodicIntervalTextbox", "001500")
            compare(backend.secsSinceStartOfDay(settings.periodicInterval), 900)
            compare(interval.text, "00:15:00")
            // Date and time texts pass as typed.
            settings.periodic = false
            settings.startCondition = RecordSettingsModel.START_DATE_TIME
            typeInto(dialog, "startTimeTextbox", "20270304050607")
            compare(settings.startTimeString, "2027-03-04 05:06:07")
            compare(item(dialog, "startConditionLabel").text, "2027-03-04 05:06:07")
            closeWith(dialog, "cancelButton")
        }

        function startTextRows() {
            const S = RecordSettingsModel
            return [
                { tag: "manual", set: { startCondition: S.START_MANUAL }, text: "Manual Start" },
                { tag: "remote inverted", set: { startCondition: S.START_REMOTE_TRIGGER, startRemoteInvert: true },
                  text: "Remote Trigger\n(Inverted)" },
                { tag: "function none inverted", set: { startCondition: S.START_MEASUREMENT_FUNCTION, startFunctionInvert: true },
                  text: "\n(Inverted)" },
                { tag: "unknown", set: { startCondition: 9 }, text: "Unknown" },
            ]
        }

        function stopTextRows() {
            const S = RecordSettingsModel
            return [
                { tag: "manual", set: { stopCondition: S.STOP_MANUAL }, text: "Manual Stop" },
                { tag: "frames", set: { stopCondition: S.STOP_NUM_FRAMES, numFrames: 250 }, text: "250 Frames" },
                { tag: "date", set: { stopCondition: S.STOP_DATE_TIME, stopTimeString: "2027-01-02 03:04:05" },
                  text: "2027-01-02 03:04:05" },
                { tag: "remote", set: { stopCondition: S.STOP_REMOTE_TRIGGER }, text: "Remote Trigger" },
                { tag: "function none", set: { stopCondition: S.STOP_MEASUREMENT_FUNCTION }, text: "" },
                { tag: "function none inverted", set: { stopCondition: S.STOP_MEASUREMENT_FUNCTION, stopFunctionInvert: true },
                  text: "\n(Inverted)" },
                { tag: "unknown", set: { stopCondition: 9 }, text: "" },
            ]
        }

        // Relations the diagram's parts keep, in the frame's coordinates.
        function checkDiagramGeometry(diagram, periodic, tag) {
            const frame = findChild(diagram, "topRectangle")
            const at = name => { const i = findChild(diagram, name); const p = i.mapToItem(frame, 0, 0);
                                 return { x: p.x, y: p.y, w: i.width, h: i.height, item: i } }
            const record = at("recordIcon")
            compare(record.x, 100, tag)
            compare(record.y + record.h / 2, 135, tag)
            if (!periodic) {
                const down = at("fromStartConditionToRecordDownArrow")
                compare(down.y + down.h, record.y - 3, tag)
                compare(down.x + down.w / 2, record.x + record.w / 2, tag)
                const right = at("fromRecordToFileRightArrow")
                compare(right.w, 250, tag)
                compare(right.x + right.w / 2, 277, tag)
                const file = at("singleFileIcon")
                compare(file.x, 420, tag)
                verify(right.x + right.w <= file.x, tag)
                const name = at("filenameLabel")
                compare(name.y, file.y + file.h + 5, tag)
                compare(diagram.workflowHeight, 230, tag)
            } else {
                const elbow = at("downRightElbowArrow")
                compare(elbow.x + elbow.w, record.x - 3, tag)
                compare(elbow.y + elbow.h, record.y + record.h - 10, tag)
                const start = at("periodicStartConditionLabel")
                compare(start.y + start.h, elbow.y - 6, tag)
                compare(at("curvedUpRightArrow").y + 50, 130, tag)
                compare(at("curvedDownLeftArrow").y, 140, tag)
                const many = at("multipleFilesIcon")
                compare(many.x, 410, tag)
                const name = at("periodicFilenameLabel")
                compare(name.y, many.y + many.h + 5, tag)
                compare(name.x + name.w / 2, many.x + many.w / 2, tag)
                const strip = findChild(diagram, "bottomRectangle")
                compare(strip.y, 227, tag)
                compare(diagram.workflowHeight, 262, tag)
            }
        }

        function test_diagramTextsAndArrangements() {
            const module = cameraView("Cam_7")
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            const scroll = startStopPage(dialog)
            const diagram = item(dialog, "wpStartStopPeriodic")
            const window = appWindow()
            for (const row of startTextRows()) {
                settings.startRemoteInvert = false
                settings.startFunctionInvert = false
                for (const name in row.set)
                    settings[name] = row.set[name]
                compare(item(dialog, "startConditionLabel").text, row.text, row.tag)
            }
            for (const row of stopTextRows()) {
                settings.stopFunctionInvert = false
                for (const name in row.set)
                    settings[name] = row.set[name]
                compare(item(dialog, "stopConditionLabel").text, row.text, row.tag)
            }
            settings.startCondition = RecordSettingsModel.START_REMOTE_TRIGGER
            compare(findChild(diagram, "filenameLabel").text, diagram.nextVideoFilename)
            verify(diagram.nextVideoFilename !== "")
            // Both arrangements at two window widths; the page below follows.
            for (const width of [1400, 1000]) {
                window.width = width
                tryCompare(window.Overlay.overlay, "width", width)
                settings.periodic = false
                waitForRendering(diagram)
                checkDiagramGeometry(diagram, false, "once at " + width)
                const onceTop = scroll.mapToItem(diagram, 0, 0).y
                compare(onceTop, 230 + 10)
                settings.periodic = true
                settings.periodicSingleFile = false
                waitForRendering(diagram)
                checkDiagramGeometry(diagram, true, "periodic at " + width)
                compare(scroll.mapToItem(diagram, 0, 0).y, 262 + 10)
                // Inside the page and its frame.
                const page = item(dialog, "startStopPage")
                verify(diagram.mapToItem(page, 0, 0).y + diagram.height <= page.height)
            }
            // The periodic texts.
            settings.stopCondition = RecordSettingsModel.STOP_DURATION
            const periodicStart = item(dialog, "periodicStartConditionLabel")
            compare(periodicStart.text, "Remote Trigger")
            const name = diagram.nextVideoFilename
            compare(item(dialog, "periodicFilenameLabel").text, "First file is\n" + name)
            verify(item(dialog, "multipleFilesIcon").visible)
            verify(!item(dialog, "periodicSingleFileIcon").visible)
            settings.periodicSingleFile = true
            compare(item(dialog, "periodicFilenameLabel").text, "Single File\n" + name)
            verify(!item(dialog, "multipleFilesIcon").visible)
            verify(item(dialog, "periodicSingleFileIcon").visible)
            settings.periodicManualStop = true
            compare(item(dialog, "intervalCountLabel").text, "Until Stop is pressed")
            compare(item(dialog, "totalDurationLabel").text, "Duration for all intervals: N/A")
            settings.periodicManualStop = false
            settings.periodicNumSamples = 3
            compare(item(dialog, "intervalCountLabel").text, "3 intervals")
            settings.stopCondition = RecordSettingsModel.STOP_DATE_TIME
            compare(item(dialog, "howMuchAndHowLongLabel").text, "")
            // Without settings: one recording, no texts but the file's name.
            module.documentModel.setRecordPresent(false)
            compare(diagram.workflowHeight, 230)
            verify(item(dialog, "fromRecordToFileRightArrow").visible)
            verify(!findChild(diagram, "bottomRectangle").visible)
            compare(item(dialog, "startConditionLabel").text, "")
            compare(item(dialog, "stopConditionLabel").text, "")
            compare(item(dialog, "filenameLabel").text, name)
            compare(item(dialog, "startConditionCombo").count, 3)
            compare(item(dialog, "stopConditionCombo").count, 0)
            for (const rowName of rowNames())
                verify(!item(dialog, rowName).visible, rowName)
            module.documentModel.setRecordPresent(true)
            closeWith(dialog, "cancelButton")
        }

        // ---- The way to it ------------------------------------------------

        function test_theUsersWayThroughStartAndStop() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            backend.appSettingsModel.serialTriggerEnabled = true
            const dialog = openDialog(module)
            const scroll = startStopPage(dialog)
            const diagram = item(dialog, "wpStartStopPeriodic")
            compare(diagram.height, 230)
            const scrollHeight = scroll.height
            clickOnPage(dialog, "recordPeriodicallyRadioButton")
            verify(settings.periodic)
            compare(diagram.height, 262)
            compare(scroll.height, scrollHeight - 32)
            verify(findChild(diagram, "bottomRectangle").visible)
            pickOnPage(dialog, "startConditionCombo", 2)
            compare(settings.startCondition, RecordSettingsModel.START_REMOTE_TRIGGER)
            pickOnPage(dialog, "stopConditionCombo", 1)
            compare(settings.stopCondition, RecordSettingsModel.STOP_DURATION)
            typeInto(dialog, "durationTextbox", "000010")
            compare(backend.secsSinceStartOfDay(settings.duration), 10)
            typeInto(dialog, "periodicIntervalTextbox", "000100")
            compare(backend.secsSinceStartOfDay(settings.periodicInterval), 60)
            clickOnPage(dialog, "recordToDiskPeriodicallyRepeatUntilThisManyRadioButton")
            verify(!settings.periodicManualStop)
            const count = clickOnPage(dialog, "periodicNumSamplesTextbox")
            tryVerify(() => count.activeFocus, 5000)
            count.selectAll()
            typeText("5")
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Return)
            compare(settings.periodicNumSamples, 5)
            compare(item(dialog, "totalDurationLabel").text, "Duration for all intervals: 00:05:00")
            compare(item(dialog, "howMuchAndHowLongLabel").text, "Record for 00:00:10 beginning every 00:01:00 interval")
            compare(item(dialog, "intervalCountLabel").text, "5 intervals")
            settings.clearCalls()
            closeWith(dialog, "okButton")
            compare(settings.calls.slice(-2), ["apply", "save"])
            compare(settings.savedValue("periodic"), true)
            compare(settings.savedValue("startCondition"), RecordSettingsModel.START_REMOTE_TRIGGER)
            compare(settings.savedValue("stopCondition"), RecordSettingsModel.STOP_DURATION)
            compare(settings.savedValue("periodicNumSamples"), 5)
            compare(settings.savedValue("periodicManualStop"), false)

            // A function start, then periodic: back to a manual start.
            makeFunctions()
            openDialog(module)
            clickOnPage(dialog, "recordToOnceToASingleFileRadioButton")
            pickOnPage(dialog, "startConditionCombo", 4)
            compare(settings.startCondition, RecordSettingsModel.START_MEASUREMENT_FUNCTION)
            verify(settings.startFunction !== null)
            clickOnPage(dialog, "recordPeriodicallyRadioButton")
            compare(settings.startCondition, RecordSettingsModel.START_MANUAL)
            compare(item(dialog, "startConditionCombo").displayText, "Manual Start")
            // Cancel gives the saved workflow back.
            closeWith(dialog, "cancelButton")
            compare(settings.startCondition, RecordSettingsModel.START_REMOTE_TRIGGER)
            compare(settings.stopCondition, RecordSettingsModel.STOP_DURATION)
            compare(settings.startFunction, null)
            verify(settings.periodic)
            backend.appSettingsModel.serialTriggerEnabled = false
        }

        // ---- Memory strip -------------------------------------------------

        function test_memoryStripWithAnEmptyBudget() {
            const module = cameraView()
            const record = module.documentModel.record
            record.setSettingsFigures({ expectedMemoryUsageGiB: 1.5, expectedPretriggerMemoryUsageGiB: 0.25,
                                        expectedPosttriggerMemoryUsageGiB: 0.5 })
            const dialog = openDialog(module)
            for (const name of ["memoryTrackBar", "memoryUsableBar", "memoryExpectedBar", "memoryPretriggerBar",
                                "memoryPosttriggerBar", "memoryInUseBar", "memorySafetyBar"]) {
                const bar = item(dialog, name)
                verify(isFinite(bar.width) && isFinite(bar.x), name)
            }
            compare(item(dialog, "memoryTrackBar").width, item(dialog, "memoryBarArea").width)
            compare(item(dialog, "memoryExpectedBar").width, 0)
            // Usable is 0: not enough, the figures as they are.
            verify(!dialog.expectedEnoughMemoryToRecord)
            compare(item(dialog, "memoryPretriggerLabel").text, "Pre-trigger: " + backend.safeConvertFloatToLocaleString(0.25, 2) + " GB")
            compare(item(dialog, "memoryRecordingLabel").text, "Recording: " + backend.safeConvertFloatToLocaleString(1.0, 2) + " GB")
            compare(item(dialog, "memoryUsableLabel").text, "Usable: " + backend.safeConvertFloatToLocaleString(0, 2) + " GB")
            // Without settings: a bare 0 for the settings' figures.
            module.documentModel.setRecordPresent(false)
            compare(item(dialog, "memoryPretriggerLabel").text, "Pre-trigger: 0 GB")
            compare(item(dialog, "memoryPosttriggerLabel").text, "Post-trigger: 0 GB")
            module.documentModel.setRecordPresent(true)
            closeWith(dialog, "cancelButton")
        }
    }
}
