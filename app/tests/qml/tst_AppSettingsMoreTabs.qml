import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The settings dialog's Logging and Manufacturing tabs, and the other
// edition's Hardware, Performance and Plugins tabs, in the real window of a
// real root object over the real settings model and a sandboxed store,
// opened as a user opens it (the icon bar's settings button, "Application
// Settings"). The other edition's tabs run over stand-ins: a serial trigger,
// a memory budget with amounts, and a plug-in manager over a sandbox folder
// of empty plug-in and producer files.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: remoteStartComponent
        RemoteStartStandIn {}
    }
    Component {
        id: memoryComponent
        MemoryLimitStandIn {}
    }

    TestCase {
        id: testCase
        name: "AppSettingsMoreTabs"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(AppSettingsDialog|SettingsPanel|AppSettings\w+)\.qml/)
            TestSupport.resetStore()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // ---- finding and driving ------------------------------------------

        function findIn(item, name) {
            return TestSupport.findNamed(item, name)
        }

        function newWindow() {
            backend = TestSupport.newBackend()
            const model = backend.windows.at(0)
            const view = model.windowView
            view.width = 1400
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
            const iconBar = findIn(view.mainMenu, "mainMenuAppConfigIconsBar")
            verify(iconBar)
            return { backend: backend, model: model, view: view, iconBar: iconBar, settings: backend.appSettingsModel }
        }

        // Views are driven by clicks, keys and C++ members only: a view's
        // script function called from this engine mixes the two engines'
        // heaps.
        function openSettingsPopup(w) {
            const button = findIn(w.iconBar, "settingsButton")
            verify(button && button.visible)
            mouseClick(button)
            tryVerify(() => w.iconBar.settingsPopup !== null && w.iconBar.settingsPopup.opened, 2000)
            return w.iconBar.settingsPopup
        }

        function openDialog(w) {
            const popup = openSettingsPopup(w)
            mouseClick(findIn(popup.contentItem, "appSettingsButton"))
            const dialog = w.iconBar.appSettingsDialog
            verify(dialog.visible)
            tryCompare(dialog, "opened", true)
            tryCompare(popup, "visible", false)
            return dialog
        }

        // The other edition's dialog over the stand-ins, opened as the
        // settings popup opens it.
        function openFullEdition(w, stands) {
            if (!w.iconBar.appSettingsDialog) {
                const popup = openSettingsPopup(w)
                popup.close()
                tryCompare(popup, "visible", false)
                w.iconBar.settingsPopupHiddenAt = 0
            }
            tryVerify(() => w.iconBar.appSettingsDialog !== null, 5000, "made in the turns after the popup")
            const dialog = w.iconBar.appSettingsDialog
            dialog.isPlayer = false
            dialog.remoteStart = stands && stands.trigger ? stands.trigger : null
            if (stands && stands.memory)
                dialog.memoryLimit = stands.memory
            // The panel's manager is an untyped property: written from C++,
            // so that the view's heap keeps no value of this engine's.
            if (stands && stands.plugins)
                verify(TestSupport.writeObjectProperty(dialog.pluginSettings, "pluginManager", stands.plugins))
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function part(dialog, name) {
            return findIn(dialog.contentItem, name) || findIn(dialog.footer, name)
        }

        function showTab(dialog, text) {
            const list = dialog.tabListView
            for (let i = 0; i < list.tabCount; ++i) {
                tryVerify(() => list.itemAtIndex(i) !== null)
                if (list.itemAtIndex(i).text === text) {
                    mouseClick(list.itemAtIndex(i))
                    compare(dialog.appSettingsColumnLayout.selectedListViewTabIndex, i)
                    return i
                }
            }
            verify(false, "no tab " + text)
            return -1
        }

        function reveal(control) {
            for (let item = control.parent; item; item = item.parent) {
                if (item.contentY === undefined || item.contentHeight === undefined)
                    continue
                const top = control.mapToItem(item.contentItem, 0, 0).y
                if (top < item.contentY || top + control.height > item.contentY + item.height)
                    item.contentY = Math.max(0, Math.min(top - 20, item.contentHeight - item.height))
                waitForRendering(control)
                return
            }
        }

        function clickControl(dialog, name) {
            const control = part(dialog, name)
            verify(control, name)
            tryVerify(() => control.visible && control.width > 0, 2000, name)
            reveal(control)
            mouseClick(control)
            return control
        }

        function save(dialog) {
            verify(dialog.okButton.enabled, "Save is enabled")
            mouseClick(dialog.okButton)
            tryCompare(dialog, "visible", false)
        }

        function cancel(dialog) {
            mouseClick(dialog.cancelButton)
            tryCompare(dialog, "visible", false)
        }

        // Chosen as a user chooses with the keyboard in the open list.
        function pick(combo, index) {
            reveal(combo)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            const steps = index - combo.currentIndex
            for (let i = 0; i < Math.abs(steps); ++i)
                keyClick(steps > 0 ? Qt.Key_Down : Qt.Key_Up)
            keyClick(Qt.Key_Return)
            tryCompare(combo.popup, "visible", false)
        }

        function replaceText(field, text) {
            reveal(field)
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function newTrigger(ports) {
            const trigger = createTemporaryObject(remoteStartComponent, testCase)
            trigger.availablePorts = ports.slice()
            return trigger
        }

        function newMemory(total, safety, inUse) {
            return createTemporaryObject(memoryComponent, testCase,
                                         { totalGiB: total, safetyGiB: safety, inUseGiB: inUse })
        }

        // The button of a dialog's standard button box with the text.
        function boxButton(dialog, text) {
            const box = dialog.footer
            for (let i = 0; i < box.count; ++i)
                if (box.itemAt(i).text === text)
                    return box.itemAt(i)
            verify(false, "no button " + text)
            return null
        }

        function messageDialog(w) {
            return TestSupport.findNamed(w.view, "genericMessageDialog")
        }

        function fileUrlOf(path) {
            return "file://" + path
        }

        // ---- Logging ---------------------------------------------------------

        // The path shown is the log the program writes, whole and inside the
        // panel; the buttons hand the desktop the log, its folder and the
        // crash-report folder.
        function test_theLogButtons_data() {
            return [
                { tag: "view log", button: "viewLogButton", url: log => fileUrlOf(log) },
                { tag: "show log folder", button: "showLogFolderButton",
                  url: log => fileUrlOf(log.substring(0, log.lastIndexOf("/"))) },
                { tag: "show crash dump folder", button: "showCrashDumpFolderButton", url: null }
            ]
        }

        function test_theLogButtons(data) {
            verify(TestSupport.openLogWith("the log buttons' test") !== "")
            const w = newWindow()
            Flows.openRecording(testCase, ImageViewSupport, w.backend, "logging", 1, 32, 24)
            const dialog = openDialog(w)
            showTab(dialog, "Logging")
            const logging = dialog.loggingSettingsScrollView
            const log = w.settings.logFileLocation
            verify(log.startsWith("/") && log.length > 1, log)
            const label = logging.logFileLocationLabel
            compare(label.text, log)
            verify(label.visible && label.width > 0)
            // Never clipped: the wrapped text fits the label, the label the panel.
            verify(label.implicitHeight <= label.height + 0.5, label.implicitHeight + " > " + label.height)
            const right = label.mapToItem(logging, label.width, 0).x
            verify(right <= logging.width, right + " beyond " + logging.width)

            TestSupport.recordOpenedUrls()
            clickControl(dialog, data.button)
            tryVerify(() => TestSupport.openedUrls().length === 1, 3000)
            const opened = decodeURIComponent(TestSupport.openedUrls()[0]).replace(/\/$/, "")
            if (data.url)
                compare(opened, data.url(log))
            else
                verify(opened.startsWith("file:///") && opened !== fileUrlOf(log)
                       && opened.indexOf(log.substring(0, log.lastIndexOf("/"))) < 0, opened)
            cancel(dialog)
        }

        // Saved where the user chose: a new file, a file replaced after the
        // question, a file kept when the user says No, and a place that
        // cannot be written, which is said in the window.
        function test_theLogIsSaved_data() {
            return [
                { tag: "new file", existing: false, replace: true, written: true },
                { tag: "replaced", existing: true, replace: true, written: true },
                { tag: "kept", existing: true, replace: false, written: false },
                { tag: "unwritable", unwritable: true }
            ]
        }

        function test_theLogIsSaved(data) {
            verify(TestSupport.openLogWith("the saved log's test: " + data.tag) !== "")
            const w = newWindow()
            const dialog = openDialog(w)
            showTab(dialog, "Logging")
            let target = TestSupport.recordingsFolderUrl() + "/copy-" + data.tag.replace(" ", "-") + ".log"
            if (data.existing)
                verify(TestSupport.writeTextFile("copy-" + data.tag.replace(" ", "-") + ".log", "older text") !== "")
            if (data.unwritable) {
                const note = TestSupport.writeTextFile("note.txt", "x")
                target = note + "/copy.log"
            }
            clickControl(dialog, "saveLogButton")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            if (data.unwritable) {
                verify(TestSupport.acceptFileDialog(target))
                const message = messageDialog(w)
                tryCompare(message, "visible", true)
                verify(message.text.startsWith("The log could not be saved."), message.text)
                verify(message.text.indexOf("note.txt/copy.log") >= 0, message.text)
                message.accept()
                tryCompare(message, "visible", false)
                cancel(dialog)
                return
            }
            const question = TestSupport.acceptFileDialogAnswering(target, data.replace)
            compare(question !== "", data.existing, "the replace question: " + question)
            if (!data.written) {
                verify(TestSupport.rejectFileDialog())
                tryVerify(() => !TestSupport.fileDialogShown(), 3000)
                compare(TestSupport.readTextFile(target), "older text")
                cancel(dialog)
                return
            }
            tryVerify(() => TestSupport.readTextFile(target) !== "older text"
                      && TestSupport.readTextFile(target) === TestSupport.readTextFile(log()), 3000)
            verify(TestSupport.readTextFile(target).length > 0, "the copy holds the log")
            verify(!messageDialog(w).visible)
            cancel(dialog)

            function log() { return fileUrlOf(w.settings.logFileLocation) }
        }

        // "Clear Log" empties the log at once; Cancel does not bring it back.
        function test_clearLogEmptiesTheLogAtOnce() {
            const firstLine = "a line before the log is cleared"
            const path = TestSupport.openLogWith(firstLine)
            verify(path !== "")
            const log = fileUrlOf(path)
            const w = newWindow()
            const dialog = openDialog(w)
            showTab(dialog, "Logging")
            verify(TestSupport.readTextFile(log).indexOf(firstLine) >= 0)
            clickControl(dialog, "clearLogButton")
            tryVerify(() => TestSupport.readTextFile(log).indexOf(firstLine) < 0, 3000, "the log is emptied")
            cancel(dialog)
            verify(TestSupport.readTextFile(log).indexOf(firstLine) < 0, "Cancel does not bring it back")
            // Lines logged later go on into the same file.
            compare(TestSupport.openLogWith("a line after the log was cleared"), path)
            verify(TestSupport.readTextFile(log).indexOf("a line after the log was cleared") >= 0)
        }

        // Verbose logging waits for Save; the crash-report kind is stored the
        // moment it is picked, and Cancel keeps it.
        function test_verboseIsStagedTheCrashKindIsNot_data() {
            return [{ tag: "cancel", save: false }, { tag: "save", save: true }]
        }

        function test_verboseIsStagedTheCrashKindIsNot(data) {
            const w = newWindow()
            verify(!w.settings.logVerbose)
            const dialog = openDialog(w)
            showTab(dialog, "Logging")
            const combo = dialog.loggingSettingsScrollView.crashDumpTypeComboBox
            verify(part(dialog, "crashDumpSection").visible)
            compare(combo.currentIndex, 1, "a fresh store shows Standard")
            compare(combo.displayText, "Standard")
            clickControl(dialog, "logVerboseSwitch")
            verify(dialog.loggingSettingsScrollView.logVerboseSwitch.checked)
            verify(!w.settings.logVerbose, "not before Save")
            pick(combo, 2)
            compare(w.settings.crashDumpType, 2)
            compare(Number(TestSupport.storedSetting("crashDumpType")), 2)
            if (data.save)
                save(dialog)
            else
                cancel(dialog)
            compare(w.settings.logVerbose, data.save)
            compare(w.settings.crashDumpType, 2)
            // The next opening shows what is stored.
            const again = openDialog(w)
            showTab(again, "Logging")
            compare(again.loggingSettingsScrollView.logVerboseSwitch.checked, data.save)
            compare(again.loggingSettingsScrollView.crashDumpTypeComboBox.currentIndex, 2)
            // The combo follows a change made elsewhere.
            w.settings.crashDumpType = 0
            compare(again.loggingSettingsScrollView.crashDumpTypeComboBox.currentIndex, 0)
            cancel(again)
        }

        // ---- Manufacturing -----------------------------------------------------

        function openManufacturing(w, full) {
            const dialog = full ? openFullEdition(w, full) : openDialog(w)
            if (!w.settings.showManufacturingSettings)
                ImageViewSupport.keyClick(w.view, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            verify(w.settings.showManufacturingSettings)
            showTab(dialog, "Manufacturing")
            verify(dialog.manufacturingSettingsScrollView.visible)
            return dialog
        }

        // "Set" takes each field's leading digits, bounded to what an int
        // carries, with the stored year and month; "Reset All To 0" zeros
        // all six. Both at once, whatever the dialog is closed with.
        function test_theLastSeenVersion_data() {
            return [
                { tag: "digits", typed: ["3", "14", "15", "92"], stored: [3, 14, 15, 92] },
                { tag: "leading digits", typed: ["7x", "08", " 2", "1.5"], stored: [7, 8, 2, 1] },
                { tag: "none", typed: ["", "abc", "-5", "+3"], stored: [0, 0, 0, 0] },
                { tag: "huge", typed: ["99999999999", "2147483648", "2147483647", "4294967297"],
                  stored: [2147483647, 2147483647, 2147483647, 2147483647] }
            ]
        }

        function test_theLastSeenVersion(data) {
            const w = newWindow()
            const update = w.backend.appUpdateModel
            update.setLastSeenLatestVersion(2025, 10, 1, 2, 3, 4)
            const version = update.lastSeenLatestVersionNumberModel
            const dialog = openManufacturing(w)
            const panel = dialog.manufacturingSettingsScrollView
            const fields = [panel.majorNumTextField, panel.minorNumTextField, panel.patchNumTextField,
                            panel.buildNumTextField]
            compare(fields.map(f => f.text), ["1", "2", "3", "4"])
            for (let i = 0; i < 4; ++i)
                replaceText(fields[i], data.typed[i])
            compare(version.majorNum, 1, "typing stores nothing")
            clickControl(dialog, "setLastSeenVersionButton")
            compare([version.majorNum, version.minorNum, version.patchNum, version.buildNum], data.stored)
            compare([version.yearNum, version.monthNum], [2025, 10], "the stored year and month kept")
            compare(fields.map(f => f.text), data.stored.map(String), "the fields show what is stored")
            cancel(dialog)
            compare(version.buildNum, data.stored[3], "Cancel keeps it")

            const again = openManufacturing(w)
            clickControl(again, "resetLastSeenVersionButton")
            compare([version.yearNum, version.monthNum, version.majorNum, version.minorNum, version.patchNum,
                     version.buildNum], [0, 0, 0, 0, 0, 0])
            compare(fields.map(f => f.text), ["0", "0", "0", "0"])
            // The fields still follow the stored version afterwards.
            update.setLastSeenLatestVersion(2026, 1, 5, 6, 7, 8)
            compare(fields.map(f => f.text), ["5", "6", "7", "8"])
            cancel(again)
        }

        // The tag definitions the program knows, written where the user
        // chose and read back whole.
        function test_theTagDefinitionsAreExported() {
            TestSupport.addTagDefinition("Exported.Alpha", "the first of the test's tags")
            TestSupport.addTagDefinition("Exported.Beta", "a second one, with <markup> & quotes \"")
            verify(TestSupport.tagDefinitionCount() >= 2)
            const w = newWindow()
            const dialog = openManufacturing(w)
            const target = TestSupport.recordingsFolderUrl() + "/tags.xml"
            clickControl(dialog, "exportZezTagsButton")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            compare(dialog.saveZezTagsXmlDialog.nameFilters, ["XML Files (*.xml)"])
            verify(TestSupport.acceptFileDialog(target))
            tryVerify(() => TestSupport.readTextFile(target) !== "", 3000)
            verify(TestSupport.holdsTheTagDefinitions(target))
            verify(!messageDialog(w).visible)
            cancel(dialog)
        }

        // Reset all settings asks first: Yes empties the store and says so,
        // its OK closes the settings dialog; No changes nothing.
        function test_resetAllSettingsAsksFirst_data() {
            return [{ tag: "yes", answer: "Yes" }, { tag: "no", answer: "No" }]
        }

        function test_resetAllSettingsAsksFirst(data) {
            const w = newWindow()
            w.settings.drawRoiNames = false
            compare(String(TestSupport.storedSetting("drawRoiNames")), "false")
            const dialog = openManufacturing(w)
            clickControl(dialog, "resetAllSettingsButton")
            tryCompare(dialog.resetDlg, "opened", true)
            compare(dialog.resetDlg.title, "Zylo Orbanel")
            mouseClick(boxButton(dialog.resetDlg, data.answer))
            tryCompare(dialog.resetDlg, "visible", false)
            if (data.answer === "No") {
                compare(String(TestSupport.storedSetting("drawRoiNames")), "false", "nothing reset")
                verify(!dialog.resetDoneDlg.visible)
                cancel(dialog)
                return
            }
            tryCompare(dialog.resetDoneDlg, "opened", true)
            compare(TestSupport.storedSetting("drawRoiNames"), undefined, "the store is empty")
            compare(TestSupport.storedSetting("showManufacturingSettings"), undefined)
            verify(dialog.visible)
            mouseClick(boxButton(dialog.resetDoneDlg, "OK"))
            tryCompare(dialog, "visible", false)
            compare(TestSupport.storedSetting("drawRoiNames"), undefined, "closing saved nothing")
        }

        function test_resetThePrereleaseNotice() {
            const w = newWindow()
            w.backend.prereleaseNoticeAccepted = true
            verify(w.backend.prereleaseNoticeAccepted)
            const dialog = openManufacturing(w)
            clickControl(dialog, "resetPrereleaseNoticeButton")
            verify(!w.backend.prereleaseNoticeAccepted)
            cancel(dialog)
            verify(!w.backend.prereleaseNoticeAccepted)
        }

        // The emulator switches are the other edition's, stored at once.
        function test_theEmulatorSwitches_data() {
            return [{ tag: "player", full: null }, { tag: "full", full: {} }]
        }

        function test_theEmulatorSwitches(data) {
            const w = newWindow()
            const dialog = openManufacturing(w, data.full)
            const cameras = part(dialog, "enableCameraEmulatorsSwitch")
            const norx = part(dialog, "enableNorxEmulatorSwitch")
            compare(cameras.visible, data.full !== null)
            compare(norx.visible, data.full !== null)
            for (const name of ["lastSeenVersionRow", "exportZezTagsButton", "resetAllSettingsButton",
                                "resetPrereleaseNoticeButton"])
                verify(part(dialog, name).visible, name)
            if (data.full !== null) {
                clickControl(dialog, "enableCameraEmulatorsSwitch")
                clickControl(dialog, "enableNorxEmulatorSwitch")
                verify(w.settings.enableCameraEmulators && w.settings.enableNorxEmulator)
                cancel(dialog)
                verify(w.settings.enableCameraEmulators && w.settings.enableNorxEmulator, "Cancel keeps them")
                compare(String(TestSupport.storedSetting("enableCameraEmulators")), "true")
            } else {
                cancel(dialog)
            }
        }

        // ---- the other edition: Hardware ----------------------------------------

        // Without a port the warning shows and the port row stays off; the
        // player never shows it.
        function test_theNoPortWarning_data() {
            return [
                { tag: "no ports", full: true, ports: [], warning: true, row: false },
                { tag: "ports", full: true, ports: ["ttyS0"], warning: false, row: true },
                { tag: "player", full: false, ports: ["ttyS0"], warning: false, row: false }
            ]
        }

        function test_theNoPortWarning(data) {
            TestSupport.storeSetting("serialTriggerEnabled", true)
            const w = newWindow()
            const dialog = data.full ? openFullEdition(w, { trigger: newTrigger(data.ports) }) : openDialog(w)
            const hardware = dialog.hardwareSettingsScrollView
            if (data.full)
                showTab(dialog, "Hardware")
            compare(hardware.noSerialPortsWarning.visible, data.warning && hardware.visible)
            compare(findIn(hardware, "noSerialPortsWarning").visible, data.warning)
            compare(findIn(hardware, "serialPortRow").enabled, data.row)
            if (data.warning) {
                const icon = findIn(hardware, "noSerialPortsIcon")
                compare(icon.text, "\uf071")
                verify(Qt.colorEqual(icon.color, "#ff6a00"))
            }
            cancel(dialog)
        }

        // ---- the other edition: Performance ---------------------------------------

        function openPerformance(w, memory) {
            const dialog = openFullEdition(w, { memory: memory })
            showTab(dialog, "Performance")
            return dialog
        }

        // The handle dragged past total - safety stops there, also when
        // clicked beyond it again; the field follows.
        function test_theSliderIsClampedToTotalLessSafety() {
            const w = newWindow()
            const memory = newMemory(32, 4, 6)
            const dialog = openPerformance(w, memory)
            const panel = dialog.performanceSettingsScrollView
            const slider = panel.memoryLimitSlider
            compare(memory.limitGiB, 0, "the opening writes the stored limit")
            const y = slider.height / 2
            mousePress(slider, slider.leftPadding + 2, y)
            for (let x = slider.leftPadding; x <= slider.width; x += slider.width / 8)
                mouseMove(slider, x, y)
            mouseMove(slider, slider.width - 1, y)
            mouseRelease(slider, slider.width - 1, y)
            compare(memory.limitGiB, 28)
            tryCompare(slider, "value", 28)
            compare(panel.memoryLimitTextField.text, "28.0")
            // A click right of the handle that already stands at the bound.
            const writes = memory.limitWrites
            mouseClick(slider, slider.width - slider.rightPadding - 2, y)
            tryVerify(() => memory.limitWrites > writes)
            compare(memory.limitGiB, 28)
            tryCompare(slider, "value", 28)
            // A move below the bound is taken as it is.
            mouseClick(slider, slider.leftPadding + slider.availableWidth / 4, y)
            tryVerify(() => Math.abs(memory.limitGiB - 8) < 1, 2000, "limit " + memory.limitGiB)
            compare(slider.value, memory.limitGiB)
            cancel(dialog)
        }

        // What the field gives the object: any amount of memory, also above
        // the slider's bound; never NaN or a negative amount.
        function test_theLimitField_data() {
            return [
                { tag: "within", typed: "12.5", limit: 12.5, shown: "12.5" },
                { tag: "above the slider's bound", typed: "31", limit: 31, shown: "31.0" },
                { tag: "zero", typed: "0", limit: 0, shown: "0.0" },
                { tag: "letters", typed: "abc", limit: 2, shown: "2.0" },
                { tag: "negative", typed: "-5", limit: 2, shown: "2.0" },
                { tag: "empty", typed: "", limit: 2, shown: "2.0" }
            ]
        }

        function test_theLimitField(data) {
            TestSupport.resetStore()
            const w = newWindow()
            w.settings.recordMemoryLimit = 2
            const memory = newMemory(32, 4, 6)
            const dialog = openPerformance(w, memory)
            const panel = dialog.performanceSettingsScrollView
            compare(memory.limitGiB, 2)
            const field = panel.memoryLimitTextField
            replaceText(field, data.typed)
            keyClick(Qt.Key_Return)
            compare(memory.limitGiB, data.limit)
            compare(field.text, data.shown)
            verify(panel.memoryLimitSlider.value <= 32)
            // Save keeps what the object holds; the next opening brings it.
            save(dialog)
            compare(w.settings.recordMemoryLimit, data.limit)
        }

        // The four bands and their legends for the object's amounts; none
        // when it reports no memory at all.
        function test_theBandsAndLegends_data() {
            return [
                { tag: "amounts", total: 32, safety: 4, inUse: 6, limit: 8,
                  legends: ["Total 32.0 GB", "Available 20.0 GB", "In Use 6.0 GB", "Safety 4.0 GB"] },
                { tag: "over-committed", total: 16, safety: 4, inUse: 2, limit: 14,
                  legends: ["Total 16.0 GB", "Available -2.0 GB", "In Use 2.0 GB", "Safety 4.0 GB"] },
                { tag: "no memory", total: 0, safety: 0, inUse: 0, limit: 0,
                  legends: ["Total 0.0 GB", "Available 0.0 GB", "In Use 0.0 GB", "Safety 0.0 GB"] }
            ]
        }

        function test_theBandsAndLegends(data) {
            const w = newWindow()
            w.settings.recordMemoryLimit = data.limit
            const memory = newMemory(data.total, data.safety, data.inUse)
            const dialog = openPerformance(w, memory)
            const panel = dialog.performanceSettingsScrollView
            const bands = panel.memoryBands
            const width = bands.width
            verify(width > 200)
            const share = gib => data.total > 0 ? width * gib / data.total : 0
            const band = name => findIn(bands, name)
            compare(band("availableBand").width, width)
            compare(band("limitBand").width, share(Math.min(data.limit, data.total)))
            compare(band("inUseBand").width, share(data.inUse))
            compare(band("safetyBand").width, share(data.safety))
            for (const name of ["inUseBand", "safetyBand"])
                compare(band(name).x + band(name).width, width, name + " at the right end")
            compare([part(dialog, "totalMemoryLabel").text, part(dialog, "availableMemoryLabel").text,
                     part(dialog, "inUseMemoryLabel").text, part(dialog, "safetyMemoryLabel").text], data.legends)
            cancel(dialog)
        }

        // Moved and cancelled: the object has the stored limit again; the
        // packet-resend switch is stored at once and Cancel keeps it.
        function test_cancelRestoresTheLimitNotTheResendSwitch() {
            const w = newWindow()
            w.settings.recordMemoryLimit = 3
            const memory = newMemory(32, 4, 6)
            const dialog = openPerformance(w, memory)
            const slider = dialog.performanceSettingsScrollView.memoryLimitSlider
            mouseClick(slider, slider.leftPadding + slider.availableWidth / 2, slider.height / 2)
            tryVerify(() => Math.abs(memory.limitGiB - 16) < 1)
            clickControl(dialog, "disableGigePacketResendSwitch")
            verify(w.settings.disableGigePacketResend)
            cancel(dialog)
            compare(memory.limitGiB, 3)
            compare(w.settings.recordMemoryLimit, 3)
            verify(w.settings.disableGigePacketResend)
            compare(String(TestSupport.storedSetting("disableGigePacketResend")), "true")
        }

        // ---- the other edition: Plugins ---------------------------------------------

        readonly property var pluginFiles: ["qorcamGenTL.dll", "qorcamLocalTest.dll", "qorcamGEV.dll",
                                            "qorcamui.dll", "qorcamuiExtra.dll", "qorcam.dll", "other.dll"]
        readonly property var producerFiles: ["alpha.cti", "gigelink.cti", "beta.cti", "readme.txt"]

        function openPlugins(w, manager) {
            const dialog = openFullEdition(w, { plugins: manager })
            ImageViewSupport.keyClick(w.view, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            showTab(dialog, "Plugins")
            verify(dialog.pluginSettings.visible)
            return dialog
        }

        function rows(list, count) {
            tryCompare(list, "count", count)
            const found = []
            for (let i = 0; i < count; ++i) {
                tryVerify(() => list.itemAtIndex(i) !== null)
                found.push(list.itemAtIndex(i))
            }
            return found
        }

        function switchOf(row, name) {
            return findIn(row, name)
        }

        // The scanned files as rows: their names, types and descriptions,
        // alternating backgrounds from "#22222b", the producers' paths and
        // built-in defaults.
        function test_theListsShowTheScannedFiles() {
            const w = newWindow()
            const manager = TestSupport.newPluginManager(pluginFiles, producerFiles)
            verify(manager)
            const dialog = openPlugins(w, manager)
            const panel = dialog.pluginSettings
            const plugins = rows(panel.pluginListView, 3)
            compare(plugins.map(r => switchOf(r, "pluginSwitch").text), ["qorcamGenTL", "qorcamGEV", "qorcamLocalTest"])
            for (let i = 0; i < plugins.length; ++i) {
                verify(Qt.colorEqual(plugins[i].color, i % 2 === 0 ? "#22222b" : "transparent"), "row " + i)
                verify(Qt.colorEqual(plugins[i].border.color, plugins[i].color))
                compare(plugins[i].height, 70)
                verify(switchOf(plugins[i], "pluginSwitch").checked)
            }
            compare(findIn(plugins[2], "pluginTypeLabel").text, "Unknown")
            compare(findIn(plugins[2], "pluginDescriptionLabel").text, "N/A")
            compare(findIn(plugins[0], "pluginTypeLabel").text, "Frame Grabber")
            verify(findIn(plugins[0], "pluginDescriptionLabel").text !== "N/A")

            const producers = rows(panel.ctiListView, 3)
            compare(producers.map(r => switchOf(r, "ctiSwitch").text), ["alpha.cti", "beta.cti", "gigelink.cti"])
            compare(producers.map(r => switchOf(r, "ctiSwitch").checked), [true, true, false])
            compare(producers.map(r => findIn(r, "ctiBlacklistedLabel").text), ["", "", "Disabled by default"])
            verify(findIn(producers[0], "ctiPathLabel").text.endsWith("/producers/alpha.cti"))
            compare(findIn(producers[0], "ctiPathLabel").textFormat, Text.PlainText)
            cancel(dialog)
        }

        // Two plug-ins switched off and reverted; switched off and applied
        // (the process and the store hold it, Save and Cancel leave it);
        // reset to the defaults, applied at once.
        function test_applyRevertAndReset() {
            const w = newWindow()
            const manager = TestSupport.newPluginManager(pluginFiles, producerFiles)
            const dialog = openPlugins(w, manager)
            const panel = dialog.pluginSettings
            let plugins = rows(panel.pluginListView, 3)
            mouseClick(switchOf(plugins[0], "pluginSwitch"))
            mouseClick(switchOf(plugins[2], "pluginSwitch"))
            compare(["qorcamGenTL", "qorcamGEV", "qorcamLocalTest"].map(n => manager.isPluginEnabled(n)), [false, true, false])
            verify(!manager.isPluginEnabled("qorcamGenTL") && !manager.isPluginEnabled("qorcamLocalTest"))
            compare(TestSupport.cameraVariable("QORCAM_BLOCKLIST"), "(unset)", "nothing applied yet")
            clickControl(dialog, "revertPluginsButton")
            compare(plugins.map(r => switchOf(r, "pluginSwitch").checked), [true, true, true])

            mouseClick(switchOf(plugins[1], "pluginSwitch"))
            mouseClick(switchOf(plugins[2], "pluginSwitch"))
            clickControl(dialog, "applyPluginsButton")
            compare(TestSupport.cameraVariable("QORCAM_BLOCKLIST"), "qorcamGEV.dll|qorcamLocalTest.dll")
            compare(String(TestSupport.storedSetting("qorcamBlacklist")), "qorcamGEV.dll|qorcamLocalTest.dll")
            // Save neither applies nor reverts; the next opening shows the same.
            mouseClick(switchOf(plugins[0], "pluginSwitch"))
            save(dialog)
            compare(String(TestSupport.storedSetting("qorcamBlacklist")), "qorcamGEV.dll|qorcamLocalTest.dll")
            const again = openFullEdition(w, null)
            showTab(again, "Plugins")
            plugins = rows(again.pluginSettings.pluginListView, 3)
            compare(plugins.map(r => switchOf(r, "pluginSwitch").checked), [false, false, false])
            clickControl(again, "revertPluginsButton")
            compare(plugins.map(r => switchOf(r, "pluginSwitch").checked), [true, false, false])

            clickControl(again, "resetPluginsButton")
            compare(plugins.map(r => switchOf(r, "pluginSwitch").checked), [true, true, true])
            compare(TestSupport.cameraVariable("QORCAM_ALLOWLIST"), "*")
            compare(TestSupport.cameraVariable("QORCAM_BLOCKLIST"), "")
            compare(String(TestSupport.storedSetting("qorcamBlacklist")), "")
            cancel(again)
            compare(String(TestSupport.storedSetting("qorcamBlacklist")), "", "Cancel does not undo the reset")
        }

        // A producer off by default cannot be switched on while the built-in
        // defaults hold; the check box lets it on, and unticked it lands in
        // the block list, so it stays off when ticked again. A reset keeps
        // it blocked.
        function test_theProducerRatchet() {
            const w = newWindow()
            const manager = TestSupport.newPluginManager(pluginFiles, producerFiles)
            const dialog = openPlugins(w, manager)
            const panel = dialog.pluginSettings
            const producers = rows(panel.ctiListView, 3)
            const gigelink = switchOf(producers[2], "ctiSwitch")
            const box = panel.skipBuiltinCtiBlacklistCheckBox
            reveal(gigelink)
            mouseClick(gigelink)
            verify(!gigelink.checked, "switched off again at once")
            // It went to the block list: the box no longer lets it on.
            clickControl(dialog, "skipBuiltinCtiBlacklistCheckBox")
            verify(manager.skipBuiltinCtiBlacklist)
            verify(!gigelink.checked, "blocked")
            compare(TestSupport.cameraVariable("QORCAM_GENTL_BLOCKLIST"), "(unset)", "nothing applied")
            clickControl(dialog, "revertPluginsButton")
            verify(!box.checked)
            // Ticked: on; unticked: off and blocked; ticked again: stays off.
            clickControl(dialog, "skipBuiltinCtiBlacklistCheckBox")
            verify(gigelink.checked, "ticked: on")
            verify(manager.isCtiEnabled("gigelink.cti"))
            clickControl(dialog, "skipBuiltinCtiBlacklistCheckBox")
            verify(!box.checked)
            verify(!gigelink.checked, "unticked: off")
            clickControl(dialog, "skipBuiltinCtiBlacklistCheckBox")
            verify(box.checked)
            verify(!gigelink.checked, "ticked again: stays off")
            verify(manager.isCtiEnabled("alpha.cti") && manager.isCtiEnabled("beta.cti"), "the others untouched")
            // Switched on while the box is ticked, then reset: off again and
            // blocked in what is applied.
            mouseClick(gigelink)
            verify(gigelink.checked)
            clickControl(dialog, "resetPluginsButton")
            verify(!box.checked)
            verify(!gigelink.checked)
            compare(TestSupport.cameraVariable("QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN"), "0")
            verify(TestSupport.cameraVariable("QORCAM_GENTL_BLOCKLIST").indexOf("gigelink.cti") >= 0)
            cancel(dialog)
        }

        // The player never makes a manager; the other edition makes one at
        // the tab's first showing and keeps it.
        function test_theManagerIsMadeAtTheFirstShowing_data() {
            return [{ tag: "player", full: false }, { tag: "full", full: true }]
        }

        function test_theManagerIsMadeAtTheFirstShowing(data) {
            const w = newWindow()
            w.settings.showManufacturingSettings = true
            const dialog = data.full ? openFullEdition(w, null) : openDialog(w)
            compare(dialog.tabListView.tabCount, data.full ? 11 : 8)
            const last = dialog.tabListView.itemAtIndex(dialog.tabListView.tabCount - 1)
            mouseClick(last)
            compare(dialog.pluginSettings.visible, data.full)
            for (let i = 0; i < dialog.tabListView.tabCount; ++i)
                mouseClick(dialog.tabListView.itemAtIndex(i))
            if (!data.full) {
                compare(TestSupport.objectProperty(dialog.pluginSettings, "pluginManager"), null)
                cancel(dialog)
                return
            }
            const manager = TestSupport.objectProperty(dialog.pluginSettings, "pluginManager")
            verify(manager !== null)
            cancel(dialog)
            const again = openFullEdition(w, null)
            showTab(again, "Plugins")
            verify(TestSupport.objectProperty(again.pluginSettings, "pluginManager") === manager, "kept")
            cancel(again)
        }
    }
}
