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

        // A closed dialog holds its pages as they were when the workflow is
        // switched elsewhere (no page laid out for a dialog nobody sees);
        // opened again, it shows the workflow set meanwhile.
        function test_workflowSetWhileClosedShowsOnOpening() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            let dialog = openDialog(module)
            startStopPage(dialog)
            closeWith(dialog, "cancelButton")
            verify(!settings.periodic)
            settings.clearCalls()
            settings.periodic = true
            compare(settings.calls, ["set periodic"])
            compare(item(dialog, "stopSettingsTitle").text, "Stop Settings", "held while closed")
            dialog = openDialog(module)
            compare(item(dialog, "startConditionCombo").count, 3)
            compare(item(dialog, "stopConditionCombo").count, 2)
            compare(item(dialog, "stopSettingsTitle").text, "Interval Stop Settings")
            compare(item(dialog, "startSettingsTitle").text, "Workflow Start Settings")
            verify(item(dialog, "periodicOneOrManyFilesComboBox").visible)
            verify(item(dialog, "recordPeriodicallyRadioButton").checked)
            verify(item(dialog, "wpStartStopPeriodic").periodic)
            // Shown, it follows the setting at once again.
            settings.periodic = false
            compare(item(dialog, "stopSettingsTitle").text, "Stop Settings")
            compare(item(dialog, "startConditionCombo").count, 5)
            verify(!item(dialog, "wpStartStopPeriodic").periodic)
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

        // ---- Performance and the two trigger buffers ----------------------

        function named(parent, name) {
            const found = TestSupport.findNamed(parent, name)
            verify(found !== null, name)
            return found
        }

        function showPage(dialog, index, page) {
            mouseClick(named(dialog, "settingsKindListView").itemAtIndex(index))
            tryVerify(() => named(dialog, page).visible, 5000)
        }

        // A time of day from its HH:MM:SS text, as the duration fields write it.
        function time(text) {
            return Date.fromLocaleTimeString(Qt.locale("en_US"), text, "hh:mm:ss")
        }

        // The control scrolled into its buffer page's view, as the user
        // scrolls to it; the performance page does not scroll.
        function revealIn(dialog, target) {
            waitForRendering(target)
            const page = ["pretrigger", "posttrigger"].find(name => target.objectName.startsWith(name))
            if (!page)
                return
            const flick = named(dialog, page + "ScrollView").contentItem
            const y = target.mapToItem(flick.contentItem, 0, 0).y
            if (y >= flick.contentY && y + target.height <= flick.contentY + flick.height)
                return
            flick.contentY = Math.max(0, Math.min(y - 40, flick.contentHeight - flick.height))
            waitForRendering(target)
        }

        function clickNamed(dialog, name) {
            const target = named(dialog, name)
            revealIn(dialog, target)
            mouseClick(target)
            return target
        }

        function pickNamed(dialog, name, index) {
            const combo = named(dialog, name)
            revealIn(dialog, combo)
            pick(combo, index)
            return combo
        }

        // The field's text replaced by typing, then Return; `shows`, where
        // the field refuses a keystroke, what it shows then.
        function typeOver(dialog, name, text, shows) {
            const field = clickNamed(dialog, name)
            tryVerify(() => field.activeFocus, 5000)
            ImageViewSupport.keyClick(appWindow(), Qt.Key_A, Qt.ControlModifier)
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Backspace)
            typeText(text)
            // The keys arrived: the field shows what was typed.
            compare(field.text, shows === undefined ? text : shows, name)
            ImageViewSupport.keyClick(appWindow(), Qt.Key_Return)
            return field
        }

        // A decimal text in the system locale.
        function local(text) {
            return text.replace(".", Qt.locale().decimalPoint)
        }

        function rateFieldRows() {
            return [
                { tag: "record rate", page: 2, pageName: "performancePage", field: "useAcquisionLimitRateTextField",
                  member: "acquisitionRate", on: { useAcquisitionRate: true } },
                { tag: "display rate", page: 2, pageName: "performancePage", field: "displayRateTextField2",
                  member: "displayRate", on: { displayWhileRecording: true, useDisplayRate: true } },
                { tag: "pre-trigger rate", page: 3, pageName: "pretriggerPage", field: "pretriggerLimitedRateTextField",
                  member: "pretriggerRecordRate", on: { pretriggerEnabled: true, pretriggerLimitRecordRate: true,
                                                        pretriggerRecordRateLimitType: RecordSettingsModel.LIMIT_FRAME_RATE } },
                { tag: "post-trigger rate", page: 4, pageName: "posttriggerPage", field: "posttriggerLimitedRateTextField",
                  member: "posttriggerRecordRate", on: { posttriggerEnabled: true, posttriggerLimitRecordRate: true,
                                                         posttriggerRecordRateLimitType: RecordSettingsModel.LIMIT_FRAME_RATE } },
            ]
        }

        function rateTextRows() {
            return [
                { tag: "lowest", text: "0.1", stored: 0.1 },
                { tag: "highest", text: "100", stored: 100 },
                { tag: "highest with its decimal", text: "100.0", stored: 100 },
                { tag: "one decimal", text: "12.5", stored: 12.5 },
                { tag: "past the top", text: "100.1", stored: null },
                { tag: "under the bottom", text: "0.05", shows: "0.0", stored: null },
                { tag: "zero", text: "0", stored: null },
                // The second decimal is refused as it is typed.
                { tag: "two decimals", text: "12.25", shows: "12.2", stored: 12.2 },
                { tag: "empty", text: "", stored: null },
            ]
        }

        // Each rate field takes 0.1 to 100.0 with at most one decimal, typed
        // in the system locale; what it does not accept is never written.
        function test_rateFieldsTakeTheirRange() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            for (const field of rateFieldRows()) {
                for (const name in field.on)
                    settings[name] = field.on[name]
                showPage(dialog, field.page, field.pageName)
                for (const row of rateTextRows()) {
                    const tag = field.tag + ", " + row.tag
                    settings[field.member] = 50
                    const typed = typeOver(dialog, field.field, local(row.text), row.shows && local(row.shows))
                    compare(typed.acceptableInput, row.stored !== null, tag)
                    compare(settings[field.member], row.stored !== null ? row.stored : 50, tag)
                }
            }
            closeWith(dialog, "cancelButton")
        }

        // Stored rates with one decimal in the system locale, no grouping; a
        // stored 0 shows but is not acceptable until edited.
        function test_storedRatesAndCameraRatesShown() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const status = module.documentModel.record.status
            const dialog = openDialog(module)
            const rows = [
                { value: 7.25, text: "7.3", acceptable: true },
                { value: 12.25, text: "12.3", acceptable: true },
                { value: 99.96, text: "100.0", acceptable: true },
                { value: 0, text: "0.0", acceptable: false },
                { value: 1500, text: "1500.0", acceptable: false },
            ]
            for (const field of rateFieldRows()) {
                for (const row of rows) {
                    settings[field.member] = row.value
                    const shown = named(dialog, field.field)
                    compare(shown.text, local(row.text), field.tag + " " + row.value)
                    compare(shown.acceptableInput, row.acceptable, field.tag + " " + row.value)
                }
            }
            // The current-rate choices quote every stream.
            const choices = ["pretriggerCurrentRateRadioButton", "posttriggerCurrentRateRadioButton"]
            for (const [rates, text] of [[[29.97, 60], "30.0, 60.0"], [[1500], "1500.0"], [[], ""]]) {
                status.setStreamRates(rates)
                for (const name of choices)
                    compare(named(dialog, name).text, "Use current frame rate (" + text.replace(/\./g, Qt.locale().decimalPoint) + " Hz)",
                            name + " " + rates)
            }
            module.documentModel.record.setStatusPresent(false)
            for (const name of choices)
                compare(named(dialog, name).text, "", name + " without a status")
            module.documentModel.record.setStatusPresent(true)
            closeWith(dialog, "cancelButton")
        }

        function rateCheckRows() {
            const S = RecordSettingsModel
            return [
                { tag: "equal to the one stream", streams: [25], limited: true, type: S.LIMIT_FRAME_RATE, rate: 25, pre: false, post: false },
                { tag: "above the one stream", streams: [25], limited: true, type: S.LIMIT_FRAME_RATE, rate: 25.1, pre: true, post: true },
                { tag: "above the second stream only", streams: [60, 30], limited: true, type: S.LIMIT_FRAME_RATE, rate: 45,
                  pre: true, post: false },
                { tag: "above the first stream", streams: [30, 60], limited: true, type: S.LIMIT_FRAME_RATE, rate: 45,
                  pre: true, post: true },
                { tag: "stretched", streams: [30], limited: true, type: S.LIMIT_STRETCH_TO_FILL_DURATION, rate: 45,
                  pre: false, post: false },
                { tag: "not limited", streams: [30], limited: false, type: S.LIMIT_FRAME_RATE, rate: 45, pre: false, post: false },
                { tag: "no streams", streams: [], limited: true, type: S.LIMIT_FRAME_RATE, rate: 45, pre: false, post: false },
                { tag: "no status", streams: null, limited: true, type: S.LIMIT_FRAME_RATE, rate: 45, pre: false, post: false },
            ]
        }

        // The rate checks by scope (every stream before the start, the first
        // one after the stop): the notice and the tab's border and stripe
        // follow the check whatever the buffer's switch, the diagram's
        // outline and Save only with the buffer on. No script error, also
        // without a status or its streams.
        function test_rateChecksPerScope() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const record = module.documentModel.record
            const dialog = openDialog(module)
            const tabs = named(dialog, "settingsKindListView")
            TestSupport.keepDebugLines()
            for (const scope of [{ name: "pretrigger", tab: 3, page: "pretriggerPage", expected: "pre" },
                                 { name: "posttrigger", tab: 4, page: "posttriggerPage", expected: "post" }]) {
                showPage(dialog, scope.tab, scope.page)
                const background = TestSupport.findNamed(tabs.itemAtIndex(scope.tab), "settingsKindBackRectangle")
                const stripe = TestSupport.findNamed(tabs.itemAtIndex(scope.tab), "settingsKindStripe")
                const notice = named(dialog, scope.name + "LimitRateInvalidLabel")
                const diagram = named(dialog, scope.name + "Preview")
                for (const row of rateCheckRows()) {
                    if (row.streams === null) {
                        record.setStatusPresent(false)
                    } else {
                        record.setStatusPresent(true)
                        record.status.setStreamRates(row.streams)
                    }
                    settings[scope.name + "RecordRateLimitType"] = row.type
                    settings[scope.name + "LimitRecordRate"] = row.limited
                    settings[scope.name + "RecordRate"] = row.rate
                    const invalid = row[scope.expected]
                    for (const enabled of [false, true]) {
                        settings[scope.name + "Enabled"] = enabled
                        const tag = scope.name + ", " + row.tag + (enabled ? ", on" : ", off")
                        compare(notice.visible, invalid, tag)
                        verify(Qt.colorEqual(background.border.color, invalid ? ZyloColors.zyloAccentOrange : "transparent"), tag)
                        verify(Qt.colorEqual(stripe.color, invalid ? ZyloColors.zyloAccentOrange : ZyloColors.zyloAccentBlue), tag)
                        verify(Qt.colorEqual(diagram.outlineColor, enabled && invalid ? ZyloColors.zyloAccentOrange : "white"), tag)
                        compare(dialog.okButton.enabled, !(enabled && row.limited && invalid), tag)
                    }
                }
                settings[scope.name + "Enabled"] = false
                settings[scope.name + "LimitRecordRate"] = false
                record.setStatusPresent(true)
            }
            compare(TestSupport.debugLines().filter(line => line.indexOf("Error") >= 0 || line.indexOf("TypeError") >= 0), [])
            closeWith(dialog, "cancelButton")
        }

        function checkedChoices(dialog, name) {
            return ["CurrentRate", "LimitedRate", "Stretch"].filter(choice => {
                const button = named(dialog, name + choice + "RadioButton")
                return button.visible && button.checked
            })
        }

        // The three rate choices follow the settings alone: after each click
        // exactly one shows checked, the limit written before its type; the
        // duration condition drops a stretched rate, on every pick.
        function test_rateChoicesAndTheDurationFixUp() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const S = RecordSettingsModel
            const dialog = openDialog(module)
            for (const scope of [{ name: "pretrigger", tab: 3, combo: "pretriggerFullConditionCombo", condition: "pretriggerFullCondition" },
                                 { name: "posttrigger", tab: 4, combo: "posttriggerStopConditionCombo", condition: "posttriggerStopCondition" }]) {
                const n = scope.name
                showPage(dialog, scope.tab, n + "Page")
                clickNamed(dialog, n + "EnabledSwitch")
                verify(settings[n + "Enabled"], n)
                compare(checkedChoices(dialog, n), ["CurrentRate"], n)
                for (const [click, limited, type, checked] of [
                         ["LimitedRate", true, S.LIMIT_FRAME_RATE, "LimitedRate"],
                         ["LimitedRate", true, S.LIMIT_FRAME_RATE, "LimitedRate"],
                         ["Stretch", true, S.LIMIT_STRETCH_TO_FILL_DURATION, "Stretch"],
                         ["CurrentRate", false, S.LIMIT_STRETCH_TO_FILL_DURATION, "CurrentRate"],
                         ["CurrentRate", false, S.LIMIT_STRETCH_TO_FILL_DURATION, "CurrentRate"],
                         ["Stretch", true, S.LIMIT_STRETCH_TO_FILL_DURATION, "Stretch"]]) {
                    clickNamed(dialog, n + click + "RadioButton")
                    const tag = n + " " + click
                    compare(settings[n + "LimitRecordRate"], limited, tag)
                    compare(settings[n + "RecordRateLimitType"], type, tag)
                    compare(checkedChoices(dialog, n), [checked], tag)
                }
                verify(named(dialog, n + "StretchDurationTextbox").enabled)
                verify(!named(dialog, n + "LimitedRateTextField").enabled)
                // Duration while stretched: the camera's rate, the type kept.
                pickNamed(dialog, scope.combo, 1)
                compare(settings[scope.condition], S.FULL_DURATION, n)
                compare(settings[n + "LimitRecordRate"], false, n)
                compare(settings[n + "RecordRateLimitType"], S.LIMIT_STRETCH_TO_FILL_DURATION, n)
                compare(checkedChoices(dialog, n), ["CurrentRate"], n)
                verify(!named(dialog, n + "StretchRadioButton").visible)
                verify(named(dialog, n + "DurationRow").visible)
                verify(!named(dialog, n + "NumFramesRow").visible)
                // Back to frames: still the camera's rate.
                pickNamed(dialog, scope.combo, 0)
                compare(settings[n + "LimitRecordRate"], false, n)
                compare(checkedChoices(dialog, n), ["CurrentRate"], n)
                verify(!named(dialog, n + "StretchDurationTextbox").enabled)
                // Duration while limited: only the condition changes.
                clickNamed(dialog, n + "LimitedRateRadioButton")
                pickNamed(dialog, scope.combo, 1)
                compare(settings[n + "LimitRecordRate"], true, n)
                compare(checkedChoices(dialog, n), ["LimitedRate"], n)
                verify(named(dialog, n + "LimitedRateTextField").enabled)
                // Stretched under Duration from elsewhere: nothing checked,
                // until the shown item is picked again.
                settings[n + "RecordRateLimitType"] = S.LIMIT_STRETCH_TO_FILL_DURATION
                compare(checkedChoices(dialog, n), [], n)
                pickNamed(dialog, scope.combo, 1)
                compare(settings[n + "LimitRecordRate"], false, n)
                compare(checkedChoices(dialog, n), ["CurrentRate"], n)
                // Off: everything kept, only the switch and the notice usable.
                pickNamed(dialog, scope.combo, 0)
                clickNamed(dialog, n + "EnabledSwitch")
                verify(!settings[n + "Enabled"], n)
                for (const name of [scope.combo, n + "NumFramesTextbox", n + "CurrentRateRadioButton",
                                    n + "LimitedRateRadioButton", n + "StretchRadioButton"])
                    verify(!named(dialog, name).enabled, name)
                compare(settings[scope.condition], S.FULL_NUM_FRAMES, n)
                compare(checkedChoices(dialog, n), ["CurrentRate"], n)
            }
            closeWith(dialog, "cancelButton")
        }

        function framesRows() {
            return [
                { tag: "post, to memory, none", field: "posttriggerNumFramesTextbox", memory: true, text: "0", ok: true },
                { tag: "post, to memory, all that fit", field: "posttriggerNumFramesTextbox", memory: true, text: "5000", ok: true },
                { tag: "post, to memory, one too many", field: "posttriggerNumFramesTextbox", memory: true, text: "5001", ok: false },
                { tag: "post, to disk, none", field: "posttriggerNumFramesTextbox", memory: false, text: "0", ok: false },
                { tag: "post, to disk, the most", field: "posttriggerNumFramesTextbox", memory: false, text: "2147483647", ok: true },
                { tag: "pre, to disk, one too many", field: "pretriggerNumFramesTextbox", memory: false, text: "5001", ok: false },
                { tag: "pre, to disk, none", field: "pretriggerNumFramesTextbox", memory: false, text: "0", ok: true },
            ]
        }

        // The post-trigger frames follow the record mode (0 to what fits in
        // memory, else 1 up), the pre-trigger frames what fits; a mode
        // changed on the performance page re-validates without an edit.
        function test_framesValidatorsByRecordMode() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            module.documentModel.record.setSettingsFigures({ maxFramesPossible: 5000 })
            settings.pretriggerEnabled = true
            settings.posttriggerEnabled = true
            const dialog = openDialog(module)
            for (const row of framesRows()) {
                settings.recordMode = row.memory ? RecordSettingsModel.TO_MEMORY : RecordSettingsModel.TO_DISK
                const pre = row.field.startsWith("pre")
                showPage(dialog, pre ? 3 : 4, pre ? "pretriggerPage" : "posttriggerPage")
                const member = pre ? "pretriggerNumFrames" : "posttriggerNumFrames"
                settings[member] = 77
                const field = typeOver(dialog, row.field, row.text)
                compare(field.acceptableInput, row.ok, row.tag)
                compare(settings[member], row.ok ? Number(row.text) : 77, row.tag)
                // The stretch choice quotes the count as it is.
                compare(named(dialog, (pre ? "pretrigger" : "posttrigger") + "StretchRadioButton").text,
                        "Stretch " + (row.ok ? row.text : "77") + " frames to fill duration (HH:MM:SS):", row.tag)
            }
            // A stored count past what fits: shown, not acceptable, until the
            // performance page records to disk.
            settings.stopCondition = RecordSettingsModel.STOP_NUM_FRAMES
            settings.recordMode = RecordSettingsModel.TO_MEMORY
            settings.posttriggerNumFrames = 6000
            showPage(dialog, 4, "posttriggerPage")
            const frames = named(dialog, "posttriggerNumFramesTextbox")
            compare(frames.text, "6000")
            verify(!frames.acceptableInput)
            showPage(dialog, 2, "performancePage")
            clickNamed(dialog, "recordToMemorySwitch")
            compare(settings.recordMode, RecordSettingsModel.TO_DISK)
            verify(frames.acceptableInput)
            closeWith(dialog, "cancelButton")
        }

        function stopRows() {
            const S = RecordSettingsModel
            return [
                { tag: "manual", stop: S.STOP_MANUAL, enabled: false },
                { tag: "date and time", stop: S.STOP_DATE_TIME, enabled: false },
                { tag: "frames", stop: S.STOP_NUM_FRAMES, enabled: true },
                { tag: "duration", stop: S.STOP_DURATION, enabled: true },
                { tag: "remote", stop: S.STOP_REMOTE_TRIGGER, enabled: false },
                { tag: "header field", stop: S.STOP_HEADER_FIELD, enabled: false },
                { tag: "function", stop: S.STOP_MEASUREMENT_FUNCTION, enabled: false },
            ]
        }

        // Recording to memory only for a stop the memory can be sized for;
        // the switch keeps its state meanwhile and the gold note says why.
        function test_recordToMemoryPerStopCondition() {
            const module = cameraView()
            const settings = module.documentModel.record.settings
            const dialog = openDialog(module)
            TestSupport.keepDebugLines()
            showPage(dialog, 2, "performancePage")
            const toMemory = named(dialog, "recordToMemorySwitch")
            const note = named(dialog, "recordToMemoryNote")
            settings.recordMode = RecordSettingsModel.TO_MEMORY
            for (const row of stopRows()) {
                settings.stopCondition = row.stop
                compare(toMemory.enabled, row.enabled, row.tag)
                compare(note.visible, !row.enabled, row.tag)
                verify(toMemory.checked, row.tag)
                compare(settings.recordMode, RecordSettingsModel.TO_MEMORY, row.tag)
            }
            verify(Qt.colorEqual(note.color, ZyloColors.zyloSecondaryGold))
            // Under a frame count the click writes the mode.
            settings.stopCondition = RecordSettingsModel.STOP_NUM_FRAMES
            mouseClick(toMemory)
            compare(settings.recordMode, RecordSettingsModel.TO_DISK)
            mouseClick(toMemory)
            compare(settings.recordMode, RecordSettingsModel.TO_MEMORY)
            // The frame count that fits: a whole number without grouping,
            // clamped to what an int holds.
            const label = named(dialog, "maxFramesPossibleLabel")
            for (const [frames, text] of [[12345.6, "12346"], [1234.4, "1234"], [1e12, "2147483647"], [-5, "0"]]) {
                module.documentModel.record.setSettingsFigures({ maxFramesPossible: frames })
                verify(label.text.startsWith(text + " frames can be recorded"), label.text)
            }
            // The display: its choices follow the setting, also while off.
            const maximum = named(dialog, "displayAtMaximumRateRadioButton")
            const limit = named(dialog, "limitDisplayRateRadioButton")
            mouseClick(limit)
            verify(settings.useDisplayRate)
            verify(limit.checked && !maximum.checked)
            verify(named(dialog, "displayRateTextField2").enabled)
            mouseClick(named(dialog, "displayWhileRecordingSwitch"))
            verify(!settings.displayWhileRecording)
            verify(!limit.enabled && !maximum.enabled && !named(dialog, "displayRateTextField2").enabled)
            verify(limit.checked)
            mouseClick(named(dialog, "useAcquisionLimitRateSwitch"))
            verify(settings.useAcquisitionRate)
            verify(named(dialog, "useAcquisionLimitRateTextField").enabled)
            // Without settings: all off, the note hidden, 0 frames.
            module.documentModel.record.setSettingsPresent(false)
            verify(!toMemory.checked && !toMemory.enabled && !note.visible)
            verify(label.text.startsWith("0 frames"))
            compare(named(dialog, "displayRateTextField2").text, "")
            verify(!maximum.checked && !limit.checked)
            // Its switches stay usable and take no toggle.
            const display = named(dialog, "displayWhileRecordingSwitch")
            mouseClick(display)
            verify(!display.checked)
            module.documentModel.record.setSettingsPresent(true)
            verify(!display.checked)
            // No binding of the window broke on the way.
            compare(TestSupport.debugLines().filter(line => line.indexOf("Error") >= 0), [])
            closeWith(dialog, "cancelButton")
        }

        // What both diagrams say of their buffer, `b` standing for the
        // buffer's name at the start of each member.
        function bufferTextRows() {
            const S = RecordSettingsModel
            return [
                { tag: "frames at the camera's rate", set: { FullCondition: S.FULL_NUM_FRAMES, LimitRecordRate: false, NumFrames: 100 },
                  text: "Include 100 frames at the camera's rate (30.0, 59.9 Hz)\nApproximate duration 00:00:03, 00:00:02" },
                { tag: "frames stretched", set: { FullCondition: S.FULL_NUM_FRAMES, LimitRecordRate: true,
                                                  RecordRateLimitType: S.LIMIT_STRETCH_TO_FILL_DURATION, NumFrames: 100, Duration: "00:00:10" },
                  text: "Stretch 100 frames over 00:00:10\nEffective rate is 12.5, 30.0 Hz" },
                { tag: "frames at a limited rate", set: { FullCondition: S.FULL_NUM_FRAMES, LimitRecordRate: true,
                                                          RecordRateLimitType: S.LIMIT_FRAME_RATE, NumFrames: 200, RecordRate: 12.34 },
                  text: "Include 200 frames, limit rate to 12.3 Hz\nApproximate duration 00:00:03, 00:00:02" },
                { tag: "frames with an unknown limit", set: { FullCondition: S.FULL_NUM_FRAMES, LimitRecordRate: true,
                                                              RecordRateLimitType: 7 },
                  text: "" },
                { tag: "duration at the camera's rate", set: { FullCondition: S.FULL_DURATION, LimitRecordRate: false, Duration: "00:00:05" },
                  text: "Include 00:00:05 at the camera's rate (30.0, 59.9 Hz)\nApproximately 150, 300 frames" },
                { tag: "duration limited, the type stretched", set: { FullCondition: S.FULL_DURATION, LimitRecordRate: true,
                                                                      RecordRateLimitType: S.LIMIT_STRETCH_TO_FILL_DURATION,
                                                                      RecordRate: 12.34 },
                  text: "Include 00:00:05, limit rate to 12.3 Hz\nApproximately 150, 300 frames" },
                { tag: "an unknown condition", set: { FullCondition: 5 }, text: "" },
                { tag: "no status", noStatus: true, set: { FullCondition: S.FULL_NUM_FRAMES, LimitRecordRate: false, NumFrames: 100 },
                  text: "Include 100 frames at the camera's rate ( Hz)\nApproximate duration 00:00:03, 00:00:02" },
                { tag: "no settings streams", streamCount: 0, set: { FullCondition: S.FULL_NUM_FRAMES, LimitRecordRate: true,
                                                                     RecordRateLimitType: S.LIMIT_STRETCH_TO_FILL_DURATION },
                  text: "Stretch 100 frames over 00:00:05\nEffective rate is  Hz" },
            ]
        }

        function conditionTextRows(f) {
            const S = RecordSettingsModel
            return [
                { tag: "manual", pre: { startCondition: S.START_MANUAL }, post: { stopCondition: S.STOP_MANUAL },
                  preText: "Manual Start", postText: "Manual Stop", nudged: false },
                { tag: "date and time", pre: { startCondition: S.START_DATE_TIME, startTimeString: "2027-01-02 03:04:05" },
                  post: { stopCondition: S.STOP_DATE_TIME, stopTimeString: "2027-01-02 03:04:05" },
                  preText: "2027-01-02 03:04:05", postText: "2027-01-02 03:04:05", nudged: false },
                { tag: "header field inverted", pre: { startCondition: S.START_HEADER_FIELD, startHeaderInvert: true },
                  post: { stopCondition: S.STOP_HEADER_FIELD, stopHeaderInvert: true },
                  preText: "Header Field\n\n(Inverted)", postText: "Header Field\n\n(Inverted)", nudged: true },
                { tag: "header field, the function inverted", pre: { startCondition: S.START_HEADER_FIELD, startFunctionInvert: true },
                  post: { stopCondition: S.STOP_HEADER_FIELD, stopFunctionInvert: true },
                  preText: "Header Field\n", postText: "Header Field\n", nudged: false },
                { tag: "remote inverted", pre: { startCondition: S.START_REMOTE_TRIGGER, startRemoteInvert: true },
                  post: { stopCondition: S.STOP_REMOTE_TRIGGER, stopRemoteInvert: true },
                  preText: "Remote Trigger\n(Inverted)", postText: "Remote Trigger\n(Inverted)", nudged: false },
                { tag: "function", pre: { startCondition: S.START_MEASUREMENT_FUNCTION, startFunction: f.a },
                  post: { stopCondition: S.STOP_MEASUREMENT_FUNCTION, stopFunction: f.a },
                  preText: "Measurement Function\nA", postText: "Measurement Function\nA", nudged: false },
                { tag: "function inverted", pre: { startCondition: S.START_MEASUREMENT_FUNCTION, startFunction: f.b, startFunctionInvert: true },
                  post: { stopCondition: S.STOP_MEASUREMENT_FUNCTION, stopFunction: f.b, stopFunctionInvert: true },
                  preText: "Measurement Function\nB\n(Inverted)", postText: "Measurement Function\nB\n(Inverted)", nudged: true },
                { tag: "no function, inverted", pre: { startCondition: S.START_MEASUREMENT_FUNCTION, startFunctionInvert: true },
                  post: { stopCondition: S.STOP_MEASUREMENT_FUNCTION, stopFunctionInvert: true },
                  preText: "", postText: "", nudged: true },
                { tag: "frames", pre: { startCondition: 9 }, post: { stopCondition: S.STOP_NUM_FRAMES, numFrames: 1234567 },
                  preText: "Unknown", postText: "1234567 Frames", nudged: false },
                { tag: "duration", pre: { startCondition: 9 }, post: { stopCondition: S.STOP_DURATION, duration: "00:00:10" },
                  preText: "Unknown", postText: "00:00:10", nudged: false },
                { tag: "unknown", pre: { startCondition: 9 }, post: { stopCondition: 9 },
                  preText: "Unknown", postText: "Unknown", nudged: false },
            ]
        }

        function resetConditions(settings) {
            for (const name of ["startHeaderInvert", "startFunctionInvert", "startRemoteInvert",
                                "stopHeaderInvert", "stopFunctionInvert", "stopRemoteInvert"])
                settings[name] = false
            settings.startFunction = null
            settings.stopFunction = null
        }

        function setMember(settings, name, value) {
            settings[name] = typeof value === "string" && /^\d\d:\d\d:\d\d$/.test(value) ? time(value) : value
        }

        // Both diagrams: their buffer's text per condition with the streams'
        // lists, their condition's text and the nudge of the main line, the
        // arrangement at two widths, crossed out while off, empty without
        // settings.
        function test_bufferDiagrams() {
            const module = cameraView()
            const record = module.documentModel.record
            const settings = record.settings
            const f = makeFunctions()
            record.status.setStreamRates([30, 59.94])
            record.setSettingsFigures({ streamCount: 2 })
            const dialog = openDialog(module)
            for (const scope of [{ name: "pretrigger", tab: 3, condition: "pretriggerFullCondition", heading: "Before recording starts:",
                                   conditions: "pre", conditionLabel: "startConditionLabel", centre: 150, nudge: 20,
                                   recordX: 390, long: "fromLeftToRecordArrow", title: "Pre-trigger" },
                                 { name: "posttrigger", tab: 4, condition: "posttriggerStopCondition", heading: "After recording ends:",
                                   conditions: "post", conditionLabel: "stopConditionLabel", centre: 165, nudge: 15,
                                   recordX: 140, long: "fromRecordToRightSideArrow", title: "Post-trigger" }]) {
                const b = scope.name
                showPage(dialog, scope.tab, b + "Page")
                const diagram = named(dialog, b + "Preview")
                const inDiagram = name => named(diagram, name)
                const frame = inDiagram("topRectangle")
                settings[b + "Enabled"] = true
                // The buffer's text.
                for (let i = 0; i < 2; ++i) {
                    const stream = settings.streams.at(i)
                    stream[b + "ExpectedDuration"] = time(i === 0 ? "00:00:03" : "00:00:02")
                    stream[b + "ExpectedRecordRate"] = i === 0 ? 12.5 : 29.97
                    stream[b + "ExpectedNumFrames"] = i === 0 ? 150 : 300
                }
                for (const row of bufferTextRows()) {
                    settings[b + "NumFrames"] = 100
                    settings[b + "Duration"] = time("00:00:05")
                    for (const name in row.set)
                        setMember(settings, name === "FullCondition" ? scope.condition : b + name, row.set[name])
                    if (row.streamCount !== undefined)
                        record.setSettingsFigures({ streamCount: row.streamCount })
                    if (row.noStatus)
                        record.setStatusPresent(false)
                    compare(inDiagram(b + "BehaviorLabel").text, scope.heading + "\n" + row.text, b + ": " + row.tag)
                    record.setSettingsFigures({ streamCount: 2 })
                    record.setStatusPresent(true)
                }
                // Re-made streams have no figures: seed them again next time.
                // The condition's text and the main line's height.
                settings[scope.condition] = RecordSettingsModel.FULL_NUM_FRAMES
                for (const row of conditionTextRows(f)) {
                    resetConditions(settings)
                    const set = row[scope.conditions]
                    for (const name in set)
                        setMember(settings, name, set[name])
                    const label = inDiagram(scope.conditionLabel)
                    compare(label.text, row[scope.conditions + "Text"], b + ": " + row.tag)
                    const icon = inDiagram("recordIcon")
                    const centre = icon.mapToItem(frame, 0, 0).y + icon.height / 2
                    compare(centre, scope.centre + (row.nudged ? scope.nudge : 0), b + ": " + row.tag)
                }
                resetConditions(settings)
                settings.startCondition = RecordSettingsModel.START_MANUAL
                settings.stopCondition = RecordSettingsModel.STOP_MANUAL
                // The arrangement: the record sign, its arrows and gaps.
                for (const width of [560, 800]) {
                    diagram.topRectWidth = width
                    const at = name => { const i = inDiagram(name); const p = i.mapToItem(frame, 0, 0)
                                         return { x: p.x, y: p.y, w: i.width, h: i.height, cy: p.y + i.height / 2 } }
                    const icon = at("recordIcon")
                    const longArrow = at(scope.long)
                    const down = at(b === "pretrigger" ? "fromStartConditionToRecordDownArrow" : "fromStopConditionToRecordDownArrow")
                    const text = at(b + "BehaviorLabel")
                    const tag = b + " at " + width
                    compare(icon.x, b === "pretrigger" ? Math.floor(width / 4 * 3) - 30 : Math.floor(width / 4), tag)
                    compare(longArrow.w, Math.floor(width / 4 * 3) - 80, tag)
                    compare(longArrow.cy, icon.cy, tag)
                    compare(down.y + down.h, icon.y - 3, tag)
                    compare(down.h, 60, tag)
                    compare(text.y + text.h, longArrow.y - 3, tag)
                    compare(text.x + text.w / 2, longArrow.x + longArrow.w / 2, tag)
                    compare(text.w, 300, tag)
                    if (b === "pretrigger") {
                        compare(longArrow.x + longArrow.w, icon.x - 10, tag)
                        const shortArrow = at("fromRecordToEllipsisArrow")
                        compare(shortArrow.x, icon.x + icon.w + 10, tag)
                        compare(at("ellipsisIcon").x, shortArrow.x + shortArrow.w + 10, tag)
                    } else {
                        compare(longArrow.x, icon.x + icon.w + 10, tag)
                        const bar = at("posttriggerEndBar")
                        compare(bar.x, longArrow.x + longArrow.w, tag)
                        compare(bar.cy, icon.cy, tag)
                        compare(at("fromEllipsisToRecordArrow").x + 36, icon.x - 10, tag)
                    }
                }
                diagram.topRectWidth = 560
                compare(diagram.threeQuartersIntoWidth, 420)
                // Off: crossed out, the main line gone.
                const canvas = inDiagram(b + "IsOffCanvas")
                const title = inDiagram(b + "TitleLabel")
                compare(title.text, scope.title)
                verify(!canvas.visible)
                settings[b + "Enabled"] = false
                compare(title.text, scope.title + " (Off)")
                verify(canvas.visible)
                compare(canvas.width, 560)
                compare(canvas.height, 220)
                for (const name of ["recordIcon", scope.long, b + "BehaviorLabel", scope.conditionLabel])
                    verify(!inDiagram(name).visible, b + " off: " + name)
                verify(Qt.colorEqual(frame.border.color, "white"))
                // Without settings: the empty frame, its title plain.
                record.setSettingsPresent(false)
                compare(title.text, scope.title)
                verify(!canvas.visible)
                verify(!inDiagram("recordIcon").visible)
                compare(inDiagram(b + "BehaviorLabel").text, scope.heading + "\n")
                compare(inDiagram(scope.conditionLabel).text, "")
                // The page's fallbacks: nothing chosen, the condition rows
                // hidden, the fields empty; its switch writes nothing.
                compare(named(dialog, b === "pretrigger" ? "pretriggerFullConditionCombo" : "posttriggerStopConditionCombo").currentIndex, -1)
                for (const name of ["NumFramesRow", "DurationRow", "StretchRadioButton", "StretchDurationTextbox"])
                    verify(!named(dialog, b + name).visible, b + name)
                compare(named(dialog, b + "LimitedRateTextField").text, "")
                verify(!named(dialog, b + "LimitedRateTextField").enabled)
                compare(checkedChoices(dialog, b), [])
                const enabledSwitch = clickNamed(dialog, b + "EnabledSwitch")
                verify(!enabledSwitch.checked)
                verify(!settings[b + "Enabled"])
                record.setSettingsPresent(true)
                verify(!enabledSwitch.checked)
            }
            closeWith(dialog, "cancelButton")
        }

        // The pixel colour of the grabbed window at the item's point.
        function pixelAt(picture, item, x, y) {
            const p = item.mapToItem(appWindow().contentItem, x, y)
            return picture.pixel(Math.round(p.x), Math.round(p.y))
        }

        // The user's way: the record settings button, the pre-trigger page,
        // its switch, a limited rate above the slower of two streams (the
        // notice, the tab's border, the diagram's outline in orange, Save
        // disabled), a rate both keep up with, Save; then the post-trigger
        // buffer switched off and the performance page under a manual stop.
        function test_theUsersWayThroughTheBuffers() {
            const module = cameraView()
            const record = module.documentModel.record
            const settings = record.settings
            record.status.setStreamRates([30, 9])
            const dialog = openDialog(module)
            showPage(dialog, 3, "pretriggerPage")
            clickNamed(dialog, "pretriggerEnabledSwitch")
            verify(settings.pretriggerEnabled)
            compare(named(dialog, "pretriggerCurrentRateRadioButton").text, "Use current frame rate (" + local("30.0") + ", " + local("9.0") + " Hz)")
            clickNamed(dialog, "pretriggerLimitedRateRadioButton")
            verify(settings.pretriggerLimitRecordRate)
            typeOver(dialog, "pretriggerLimitedRateTextField", local("20"))
            compare(settings.pretriggerRecordRate, 20)
            const notice = named(dialog, "pretriggerLimitRateInvalidLabel")
            const diagram = named(dialog, "pretriggerPreview")
            const frame = named(diagram, "topRectangle")
            const tab = named(dialog, "settingsKindListView").itemAtIndex(3)
            verify(notice.visible)
            verify(!dialog.okButton.enabled)
            verify(Qt.colorEqual(diagram.outlineColor, ZyloColors.zyloAccentOrange))
            compare(named(diagram, "pretriggerBehaviorLabel").text,
                    "Before recording starts:\nInclude 100 frames, limit rate to 20.0 Hz\nApproximate duration 00:00:00")
            // The picture: the frame's top border, the tab's bottom border
            // and the notice's text in orange.
            waitForRendering(frame)
            let picture = grabImage(appWindow().contentItem)
            const orange = ZyloColors.zyloAccentOrange
            verify(Qt.colorEqual(pixelAt(picture, frame, frame.width / 2, 1), orange), "outline")
            verify(Qt.colorEqual(pixelAt(picture, tab, tab.width / 2, tab.height - 1), orange), "tab border")
            picture.save(ImageViewSupport.artifactPath("recordsettings", "view-test-pretrigger-invalid.png"))
            // A rate both streams keep up with.
            typeOver(dialog, "pretriggerLimitedRateTextField", local("8.5"))
            compare(settings.pretriggerRecordRate, 8.5)
            verify(!notice.visible)
            verify(dialog.okButton.enabled)
            verify(Qt.colorEqual(diagram.outlineColor, "white"))
            waitForRendering(frame)
            picture = grabImage(appWindow().contentItem)
            verify(Qt.colorEqual(pixelAt(picture, frame, frame.width / 2, 1), "white"), "outline back to white")
            settings.clearCalls()
            closeWith(dialog, "okButton")
            compare(settings.calls.slice(-2), ["apply", "save"])
            compare(settings.savedValue("pretriggerEnabled"), true)
            compare(settings.savedValue("pretriggerLimitRecordRate"), true)
            compare(settings.savedValue("pretriggerRecordRate"), 8.5)

            // The post-trigger buffer on, then off: crossed out.
            openDialog(module)
            showPage(dialog, 4, "posttriggerPage")
            clickNamed(dialog, "posttriggerEnabledSwitch")
            verify(settings.posttriggerEnabled)
            const post = named(dialog, "posttriggerPreview")
            verify(!named(post, "posttriggerIsOffCanvas").visible)
            const stopSign = named(post, "recordIcon")
            waitForRendering(stopSign)
            picture = grabImage(appWindow().contentItem)
            picture.save(ImageViewSupport.artifactPath("recordsettings", "view-test-posttrigger-on.png"))
            let red = 0
            for (let y = 0; y < stopSign.height; y += 2)
                for (let x = 0; x < stopSign.width; x += 2)
                    red += Qt.colorEqual(pixelAt(picture, stopSign, x, y), "red") ? 1 : 0
            verify(red > 20, "stop sign drawn: " + red)
            clickNamed(dialog, "posttriggerEnabledSwitch")
            verify(!settings.posttriggerEnabled)
            const canvas = named(post, "posttriggerIsOffCanvas")
            verify(canvas.visible)
            compare(named(post, "posttriggerTitleLabel").text, "Post-trigger (Off)")
            waitForRendering(canvas)
            // The line's middle, white on the dark page.
            tryVerify(() => Qt.colorEqual(pixelAt(grabImage(appWindow().contentItem), canvas, canvas.width / 2, canvas.height / 2),
                                          "white"), 5000, "cross line")

            // The performance page under a manual stop.
            compare(settings.stopCondition, RecordSettingsModel.STOP_MANUAL)
            showPage(dialog, 2, "performancePage")
            const toMemory = named(dialog, "recordToMemorySwitch")
            const note = named(dialog, "recordToMemoryNote")
            verify(!toMemory.enabled)
            verify(note.visible)
            mouseClick(toMemory)
            compare(settings.recordMode, RecordSettingsModel.TO_DISK)
            closeWith(dialog, "cancelButton")
            verify(!settings.posttriggerEnabled)
            compare(settings.pretriggerRecordRate, 8.5)
        }
    }
}
