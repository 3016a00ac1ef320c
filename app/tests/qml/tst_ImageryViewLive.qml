import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image view's live branches in the application window of a real root
// object, over the stand-in camera document: the live group's record,
// prepare, arm, pause and snapshot buttons, the record information and
// settings buttons, the record dialogs' loaders, the camera controller
// popups, window and buttons, and the bad-pixel editing bar over the real
// picker model and its worker thread.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: sizedArea
        width: 800
        height: 600
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: controllerViewComponent
        Item {
            implicitWidth: 400
            implicitHeight: 300
            property int refreshCameraControllerHotkey: 0
        }
    }

    TestCase {
        id: testCase
        name: "ImageryViewLive"
        when: windowShown

        property var backend: null

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            // The image views' figures need the window's height: no footer.
            backend.windows.at(0).windowFooter = false
            tryCompare(backend.windows.at(0).windowView.footer, "height", 0)
        }

        function cleanup() {
            for (let i = sizedArea.children.length - 1; i >= 0; --i)
                sizedArea.children[i].destroy()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function spy(target, signalName) {
            return spyComponent.createObject(testCase, { target: target, signalName: signalName })
        }

        // A camera in the window's first frame; its view there, shown.
        function cameraView(identity) {
            const module = ImageViewSupport.addCameraView(backend, true, false, identity === undefined ? "Cam" : identity)
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            tryVerify(() => module.allButtonsEnabled, 5000)
            return module
        }

        function child(module, name) {
            const item = findChild(module.view, name)
            verify(item !== null, name)
            return item
        }

        // ---- record button -------------------------------------------------

        function test_recordButtonStatesAndClicks() {
            const module = cameraView()
            const record = module.documentModel.record
            const button = child(module, "recordButton")
            const glyph = child(module, "recordingIconText")
            verify(child(module, "liveButtonsRowLayout").visible)
            // This edition: no glyph, no tooltip, no strip, no blinking.
            compare(glyph.text, "")
            compare(button.safeGetToolTipText(), "")
            verify(backend.isPlayer)
            // Four clicks, the recording still running at the last three,
            // the confirmation accepted.
            mouseClick(button)
            verify(record.recording)
            verify(!record.stopCalled)
            mouseClick(button)
            verify(record.stopCalled)
            verify(!record.abortCalled)
            mouseClick(button)
            verify(record.abortCalled)
            verify(record.recording)
            // The third click brought the record information popup back.
            tryVerify(() => module.view.recordInfoPopup !== null && module.view.recordInfoPopup.opened, 5000)
            module.view.recordInfoPopup.close()
            const window = backend.windows.at(0).windowView
            const confirmation = findChild(window, "confirmationPromiseDialog")
            mouseClick(button)
            tryVerify(() => confirmation.opened, 5000)
            compare(confirmation.title, "Confirm")
            compare(confirmation.text,
                    "Are you sure you want to terminate the recording? Any data not written to disk will be lost.")
            compare(confirmation.confirmButtonText, "Terminate")
            compare(confirmation.denyButtonText, "Don't Terminate")
            // Denied: nothing changes.
            verify(TestSupport.callWithOne(confirmation, "answer", false))
            // The answer's continuations are posted to the event loop in
            // order: a call put off after them has run once they have.
            let answered = false
            Qt.callLater(() => answered = true)
            tryVerify(() => answered)
            verify(record.recording)
            verify(record.abortCalled)
            // The question fades out before the button can be clicked again.
            tryVerify(() => !confirmation.visible, 2000)
            mouseClick(button)
            tryVerify(() => confirmation.opened, 5000)
            verify(TestSupport.callWithOne(confirmation, "answer", true))
            tryVerify(() => !record.recording, 5000)
        }

        // A camera edition's module around a lone record button: the same
        // camera document, a root object that is not the player's.
        Component {
            id: cameraEditionModule
            Item {
                property var model: null
                property var backend: ({ isPlayer: false })
                property var app: null
                property int primaryButtonWidth: 28
                property int primaryButtonFontAwesomePixelSize: 22
                property int infoShown: 0
                function showRecInfoPopup() { ++infoShown }
                RecordButton {
                    objectName: "loneRecordButton"
                    ivModule: parent
                }
            }
        }

        function recordRuleRows() {
            return [
                { tag: "not recording", set: {}, glyph: "\uf111", tip: "Start Recording" },
                { tag: "recording", set: { recording: true }, glyph: "\uf28d", tip: "Stop Recording" },
                { tag: "stop asked", set: { recording: true, stopCalled: true }, glyph: "\uf0c8", tip: "Abort Recording" },
                { tag: "abort asked", set: { recording: true, abortCalled: true }, glyph: "\uf146",
                  tip: "Terminate Recording (Discard Unwritten Frames)" },
                { tag: "both asked", set: { recording: true, stopCalled: true, abortCalled: true }, glyph: "\uf146",
                  tip: "Terminate Recording (Discard Unwritten Frames)" },
            ]
        }

        function test_recordButtonRulesOutsideThePlayerEdition() {
            const module = cameraView()
            const record = module.documentModel.record
            const host = cameraEditionModule.createObject(sizedArea, { model: module })
            const button = findChild(host, "loneRecordButton")
            const glyph = findChild(button, "recordingIconText")
            const blink = findChild(button, "recordBlinkAnimation")
            for (const row of recordRuleRows()) {
                for (const flag of ["recording", "stopCalled", "abortCalled"])
                    record[flag] = row.set[flag] === true
                compare(glyph.text, row.glyph, row.tag)
                compare(button.safeGetToolTipText(), row.tip, row.tag)
                compare(button.background.selected, row.set.recording === true, row.tag)
            }
            // Blinking while recording; when it ends the cycle finishes red.
            record.recording = true
            record.stopCalled = false
            record.abortCalled = false
            tryVerify(() => !Qt.colorEqual(glyph.color, "red"), 1000)
            const blinkAnimation = findChild(glyph, "recordBlinkAnimation")
            let blinkEnded = false
            const onBlinkEnded = () => blinkEnded = true
            blinkAnimation.finished.connect(onBlinkEnded)
            record.recording = false
            tryVerify(() => blinkEnded, 3000, "the cycle runs to its end")
            blinkAnimation.finished.disconnect(onBlinkEnded)
            verify(Qt.colorEqual(glyph.color, "red"))
            // Stop without post-trigger shows no popup; with it, it does.
            record.recording = true
            mouseClick(button)
            compare(host.infoShown, 0)
            record.stopCalled = false
            record.status.posttriggerEnabled = true
            mouseClick(button)
            compare(host.infoShown, 1)
            record.status.posttriggerEnabled = false
            // No module model: no glyph.
            host.model = null
            compare(glyph.text, "")
            host.destroy()
        }

        function test_theOtherLiveButtons() {
            const module = cameraView()
            const doc = module.documentModel
            const record = doc.record
            const prepare = child(module, "prepareButton")
            const arm = child(module, "armButton")
            const pause = child(module, "pauseButton")
            const snapshot = child(module, "snapshotButton")
            mouseClick(prepare)
            verify(record.prepared)
            verify(prepare.highlighted)
            verify(child(module, "preparedSquare").visible)
            mouseClick(prepare)
            verify(!record.prepared)
            // A manual start condition disables the arm button.
            record.settings.startCondition = RecordSettingsModel.START_MANUAL
            verify(!arm.enabled)
            record.settings.startCondition = RecordSettingsModel.START_REMOTE_TRIGGER
            verify(arm.enabled)
            mouseClick(arm)
            verify(record.armed)
            compare(child(module, "armGlyph").text, "\uf28d")
            mouseClick(arm)
            verify(!record.armed)
            compare(child(module, "armGlyph").text, "\uf111")
            mouseClick(pause)
            verify(doc.realtime.isPaused)
            // This edition never lights the pause glyph.
            verify(!pause.active)
            mouseClick(pause)
            verify(!doc.realtime.isPaused)
            mouseClick(snapshot)
            compare(doc.snapshots, 1)
            // Recording disables prepare, pause and snapshot, not arm.
            record.recording = true
            verify(!prepare.enabled)
            verify(!pause.enabled)
            verify(!snapshot.enabled)
            verify(arm.enabled)
            record.recording = false
            // The picker on hides the whole group.
            child(module, "imageryView").badPixelPickerEnabled = true
            verify(!child(module, "liveButtonsRowLayout").visible)
            verify(!child(module, "recordSettingsButton").visible || !child(module, "liveButtonsRowLayout").visible)
            child(module, "imageryView").badPixelPickerEnabled = false
        }

        function placementRows() {
            // The analysis group's width is pinned by a stand-in below.
            return [
                { tag: "700, analysis 300", width: 700, analysis: 300, margin: 95 },
                { tag: "W-A 208", width: 508, analysis: 300, margin: 26 },
                { tag: "W-A 209", width: 509, analysis: 300, margin: -0.5 },
                { tag: "W-A 210", width: 510, analysis: 300, margin: 0 },
                { tag: "W-A 262", width: 562, analysis: 300, margin: 26 },
            ]
        }

        function test_liveGroupPlacement() {
            const module = cameraView()
            const group = child(module, "liveButtonsRowLayout")
            compare(group.width, 182)
            compare(group.offsetFromPerceptionButtons, 26)
            for (const row of placementRows()) {
                // The rule over chosen widths, as the bar computes it.
                const tooNarrow = !(group.width < row.width - row.analysis - group.offsetFromPerceptionButtons)
                const margin = tooNarrow ? group.offsetFromPerceptionButtons
                                         : (row.width - row.analysis - group.width - group.exportButtonWidth) / 2
                compare(margin, row.margin, row.tag)
            }
            // And over the module's own width and analysis group.
            const w = module.view.width
            const a = child(module, "perceptionButtonsRowLayout").calculateWidth()
            const expected = !(182 < w - a - 26) ? 26 : (w - a - 182 - 28) / 2
            compare(group.findRightMargin(), expected)
        }

        // ---- record information and settings buttons ----------------------

        function recordInfoRows() {
            const max = "18446744073709551615"
            return [
                { tag: "nothing", set: {}, color: "#cccccc", suffix: "" },
                { tag: "recording", recording: true, set: {}, color: "#009d0c", suffix: " - Recording" },
                { tag: "no memory", set: { enoughMemoryToRecord: false }, color: "#df6565",
                  suffix: " - Not enough memory to record" },
                { tag: "pre-trigger memory", set: { pretriggerMemoryLimitExceeded: true }, color: "#df6565",
                  suffix: " - Pre-Trigger memory limit exceeded" },
                { tag: "memory limit", set: { memoryLimitExceeded: true }, color: "#df6565",
                  suffix: " - Memory limit exceeded" },
                { tag: "file", set: { unableToWriteFramesToFile: true }, color: "#df6565",
                  suffix: " - Unable to write to file" },
                { tag: "dropped frames", dropped: "3", set: {}, color: "#fefe00",
                  suffix: " - Dropped frames in at least one period" },
                { tag: "dropped frames one below no count", dropped: "18446744073709551614", set: {},
                  color: "#fefe00", suffix: " - Dropped frames in at least one period" },
                { tag: "no count", dropped: max, set: {}, color: "#cccccc", suffix: "" },
                { tag: "zero", dropped: "0", set: {}, color: "#cccccc", suffix: "" },
                { tag: "both problems at once", dropped: "5", recording: true, set: { memoryLimitExceeded: true },
                  color: "#df6565", suffix: " - Memory limit exceeded" },
                { tag: "dropped while recording", dropped: "5", recording: true, set: {}, color: "#fefe00",
                  suffix: " - Dropped frames in at least one period" },
                { tag: "buffer filling", set: { pretriggerEnabled: true }, color: "#fefe00",
                  suffix: " - Pre-Trigger buffer is being filled" },
                { tag: "buffer full", set: { pretriggerEnabled: true, pretriggerBufferFull: true }, color: "#cccccc",
                  suffix: "" },
                { tag: "buffer filling while recording", recording: true, set: { pretriggerEnabled: true },
                  color: "#009d0c", suffix: " - Recording" },
            ]
        }

        function test_recordInfoColourAndSuffix() {
            const module = cameraView()
            const record = module.documentModel.record
            const status = record.status
            const button = child(module, "recordInfoButton")
            const glyph = child(module, "recordInfoGlyph")
            tryVerify(() => module.view.recordInfoPopup !== null, 5000)
            const defaults = { enoughMemoryToRecord: true, pretriggerMemoryLimitExceeded: false,
                               memoryLimitExceeded: false, unableToWriteFramesToFile: false,
                               pretriggerEnabled: false, pretriggerBufferFull: false }
            for (const row of recordInfoRows()) {
                for (const key in defaults)
                    status[key] = row.set[key] !== undefined ? row.set[key] : defaults[key]
                status.setPeriodicDroppedFramesText(row.dropped !== undefined ? row.dropped : "18446744073709551615")
                record.recording = row.recording === true
                compare(button.getTooltipText(), "Record Info" + row.suffix, row.tag)
                verify(Qt.colorEqual(glyph.color, row.color), row.tag + ": " + glyph.color)
            }
            // The popup shown: blue.
            record.recording = false
            mouseClick(button)
            tryVerify(() => module.view.recordInfoPopup.opened, 5000)
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentBlue))
            mouseClick(button)
            tryVerify(() => !module.view.recordInfoPopup.visible, 5000)
        }

        function test_recordInfoToggleDimsAndClearsOncePerOpening() {
            const module = cameraView()
            const view = module.view
            tryVerify(() => view.recordInfoPopup !== null, 5000)
            const popup = view.recordInfoPopup
            const button = child(module, "recordInfoButton")
            const other = module.frame.tab.frames.at(1)
            // Single frame: centred over the module, standing on the bar.
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            verify(other.dimmed)
            const moduleRect = view.mapToItem(popup.parent, 0, 0, view.width, view.height)
            const barTop = moduleRect.y + moduleRect.height - view.primaryButtonBarHeight
            compare(Math.round(popup.x + popup.width / 2), Math.round(Math.max(0, moduleRect.x + moduleRect.width / 2)))
            verify(popup.y + popup.height <= barTop + 1)
            // A press outside closes it; the dimming clears.
            mouseClick(view, 5, 5)
            tryVerify(() => !popup.visible, 5000)
            verify(!other.dimmed)
            // An opening by the module connects nothing: its close clears
            // no dimming.
            other.dimmed = true
            view.showRecInfoPopup()
            tryVerify(() => popup.opened, 5000)
            view.hideRecInfoPopup()
            tryVerify(() => !popup.visible, 5000)
            verify(other.dimmed)
            other.dimmed = false
            // Two openings by the button, each cleared once.
            const changes = spy(other, "dimmedChanged")
            for (let i = 0; i < 2; ++i) {
                mouseClick(button)
                tryVerify(() => popup.opened, 5000)
                mouseClick(button)
                tryVerify(() => !popup.visible, 5000)
            }
            compare(changes.count, 4)
        }

        function test_recordSettingsButtonLock() {
            const module = cameraView("<b>Cam &amp; 4")
            const record = module.documentModel.record
            const button = child(module, "recordSettingsButton")
            const glyph = child(module, "recordSettingsCogText")
            const dot = child(module, "recordSettingsRedCircleText")
            compare(button.opacity, 1.0)
            compare(glyph.text, "\uf013")
            compare(String(dot.color), "#ff0000")
            for (const flag of ["prepared", "armed", "recording"]) {
                record[flag] = true
                verify(!button.enabled, flag)
                compare(glyph.text, "\uf023", flag)
                compare(String(glyph.color), String(Qt.darker(ZyloColors.cameraBarForegroundColor, 2.5)), flag)
                compare(String(dot.color), String(Qt.darker("red", 2)), flag)
                // Plain texts: the disabled look is the colour alone.
                compare([glyph.opacity, dot.opacity], [1, 1], flag)
                record[flag] = false
            }
            // The whole bar disabled: locked too.
            module.allButtonsEnabled = false
            compare(glyph.text, "\uf023")
            module.allButtonsEnabled = true
            tryVerify(() => module.view.recordSettingsDialog !== null, 5000)
            const dialog = module.view.recordSettingsDialog
            verify(!dialog.visible)
            mouseClick(button)
            tryVerify(() => dialog.opened, 5000)
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentBlue))
            // The camera's identity shown as it is, not as markup.
            compare(dialog.title, "Record Settings - <b>Cam &amp; 4")
            compare(dialog.header.textFormat, Text.PlainText)
            compare(dialog.header.text, dialog.title)
            // A press outside leaves it open; only its button closes it.
            mouseClick(module.view, 5, 5)
            verify(dialog.visible)
            dialog.close()
            tryVerify(() => !dialog.visible, 5000)
        }

        // ---- loaders -------------------------------------------------------

        function test_loadersForAFileAndALiveDocument() {
            // Made only when asked for; the view has been set up.
            const file = Flows.openRecording(testCase, ImageViewSupport, backend, "loaders", 1, 16, 12)
            compare(file.view.recordSettingsDialog, null)
            compare(file.view.recordInfoPopup, null)
            // The hotkey opens nothing for a file.
            file.openRecordSettingsHotkeyPressed()
            compare(file.view.recordSettingsDialog, null)
            // A file hides the live group, controller buttons and editing bar.
            verify(!findChild(file.view, "liveButtonsRowLayout").visible)
            verify(!findChild(file.view, "infraredControllerButton").visible)
            verify(!findChild(file.view, "visibleControllerButton").visible)
            findChild(file.view, "imageryView").badPixelPickerEnabled = true
            verify(!findChild(file.view, "editBadPixelsRectangle").visible)
            findChild(file.view, "imageryView").badPixelPickerEnabled = false

            const module = cameraView()
            tryVerify(() => module.view.recordSettingsDialog !== null && module.view.recordInfoPopup !== null, 5000)
            const dialog = module.view.recordSettingsDialog
            const window = backend.windows.at(0).windowView
            compare(dialog.parent, window.Overlay.overlay)
            compare(module.view.recordInfoPopup.parent, window.Overlay.overlay)
            verify(!dialog.visible)
            module.openRecordSettingsHotkeyPressed()
            tryVerify(() => dialog.opened, 5000)
            compare(dialog.x, (dialog.parent.width - dialog.width) / 2)
            dialog.close()
        }

        function patchExtensionRows() {
            return [
                { fname: "shot", ext: ".png", result: "shot.png" },
                { fname: "shot.png", ext: ".png", result: "shot.png" },
                { fname: "shot.png.bak", ext: ".png", result: "shot.png.bak.png" },
                { fname: "SHOT.PNG", ext: ".png", result: "SHOT.PNG.png" },
                { fname: ".png", ext: ".png", result: ".png.png" },
                { fname: "", ext: ".png", result: ".png" },
                { fname: "shot", ext: "", result: "shot" },
                { fname: "../../etc/passwd", ext: ".png", result: "../../etc/passwd.png" },
            ]
        }

        function test_patchExtension() {
            const module = cameraView()
            for (const row of patchExtensionRows())
                compare(module.view.patchExtension(row.fname, row.ext), row.result, row.fname + " " + row.ext)
        }

        // ---- controller popups and window ----------------------------------

        function withController(module) {
            const view = controllerViewComponent.createObject(testCase)
            ImageViewSupport.setControllerView(module, 0, view)
            return view
        }

        function test_controllerSizesPopOutAndWindowClose() {
            const module = cameraView()
            const controller = withController(module)
            const popup = child(module, "cameraControllerPopup")
            const window = findChild(module.view, "controllerWindow")
            verify(window !== null)
            compare(popup.width, 402)
            compare(popup.height, 338)
            compare(window.width, 400)
            compare(window.height, 300)
            compare(window.minimumWidth, 400)
            compare(window.minimumHeight, 300)
            compare(controller.parent, popup.container)
            // The hotkey binding follows the setting.
            compare(controller.refreshCameraControllerHotkey, backend.appSettingsModel.refreshCameraControllerHotkey)
            // The button opens the popup; its pop-out button moves the view.
            const button = child(module, "infraredControllerButton")
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            compare(controller.width, popup.container.width)
            mouseClick(findChild(popup, "popOutControllerButton"))
            tryVerify(() => window.visible, 5000)
            tryVerify(() => !popup.visible, 5000)
            compare(module.irCameraControllerLocation, ImageryViewModuleModel.IN_WINDOW)
            compare(controller.parent, window.viewHost)
            // Again while shown: only activated.
            module.showIRCameraControllerInWindow()
            compare(module.irCameraControllerLocation, ImageryViewModuleModel.IN_WINDOW)
            compare(controller.parent, window.viewHost)
            // A key in the window acts on this module.
            tryVerify(() => module.view.recordSettingsDialog !== null, 5000)
            const content = findChild(window.contentItem, "controllerWindowContent")
            content.forceActiveFocus()
            ImageViewSupport.keyClick(window, Qt.Key_R, Qt.ControlModifier | Qt.AltModifier)
            const dialog = module.view.recordSettingsDialog
            tryVerify(() => dialog.visible, 5000)
            dialog.close()
            // Closing the window hands the view back; the popup stays shut.
            window.close()
            tryVerify(() => !window.visible, 5000)
            compare(controller.parent, popup.container)
            compare(module.irCameraControllerLocation, ImageryViewModuleModel.IN_POPUP)
            verify(!popup.visible)
            controller.destroy()
        }

        function test_showInWindowAnsweredForAViewLoadedBefore() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            const controller = controllerViewComponent.createObject(testCase)
            ImageViewSupport.setControllerView(module, 0, controller)
            // This view completes after the controller view existed.
            const view = Flows.sizedView(testCase, TestSupport, sizedArea, backend, module, 800, 600)
            compare(controller.parent, findChild(view, "cameraControllerPopup").container)
            module.showIRCameraControllerInWindow()
            tryVerify(() => findChild(view, "controllerWindow").visible, 5000)
            compare(module.irCameraControllerLocation, ImageryViewModuleModel.IN_WINDOW)
            findChild(view, "controllerWindow").close()
            view.destroy()
            wait(0)
            controller.destroy()
        }

        function closePolicyRows() {
            return [
                { tag: "allowed", allowed: true, connected: true, closes: true },
                { tag: "forbidden, connected", allowed: false, connected: true, closes: false },
                { tag: "forbidden, not connected", allowed: false, connected: false, closes: true },
            ]
        }

        function test_closePolicy() {
            const module = cameraView()
            const source = module.documentModel.realtime
            const popup = child(module, "cameraControllerPopup")
            for (const row of closePolicyRows()) {
                source.cameraModel.allowedToCloseController = row.allowed
                source.setConnected(row.connected)
                compare(popup.closePolicy === Popup.NoAutoClose, !row.closes, row.tag)
            }
            // Disconnecting gives Escape back.
            source.cameraModel.allowedToCloseController = false
            source.setConnected(true)
            compare(popup.closePolicy, Popup.NoAutoClose)
            source.setConnected(false)
            compare(popup.closePolicy, Popup.CloseOnEscape | Popup.CloseOnPressOutside)
            // A camera model without the flag allows; so does no camera.
            source.setHasCameraModel(false)
            compare(popup.closePolicy, Popup.CloseOnEscape | Popup.CloseOnPressOutside)
            source.setHasCameraModel(true)
            source.cameraModel.allowedToCloseController = true
        }

        function test_controllerButtonProcedure() {
            const module = cameraView()
            const view = module.view
            const button = child(module, "infraredControllerButton")
            const popup = child(module, "cameraControllerPopup")
            const none = child(module, "noCameraControllerPopup")
            const window = findChild(view, "controllerWindow")
            // The only controller: the gear glyph, no icon.
            verify(findChild(button, "controllerGearGlyph").visible)
            verify(!findChild(button, "infraredControllerIcon").visible)
            // A connected camera without a controller view: the notice.
            mouseClick(button)
            tryVerify(() => none.opened, 5000)
            verify(!popup.visible)
            const b = button.mapToItem(none.parent, 0, 0)
            compare(none.x, Math.max(0, b.x + (button.width - none.width) / 2))
            compare(none.y, Math.max(0, b.y - button.height))
            verify(button.lit)
            mouseClick(button)
            tryVerify(() => !none.visible, 5000)
            // Not connected: the notice too, even with a view.
            const controller = withController(module)
            // (The loading overlay covers the module while not connected:
            // the click goes through the code.)
            module.documentModel.realtime.setConnected(false)
            button.clicked()
            tryVerify(() => none.opened, 5000)
            button.clicked()
            tryVerify(() => !none.visible, 5000)
            module.documentModel.realtime.setConnected(true)
            tryVerify(() => module.allButtonsEnabled, 5000)
            // Single frame: inside the module, no dimming.
            const other = module.frame.tab.frames.at(1)
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            verify(!other.dimmed)
            const m = view.mapToItem(popup.parent, 0, 0, view.width, view.height)
            compare(popup.x, Math.max(0, m.x + m.width - popup.width - 2))
            mouseClick(button)
            tryVerify(() => !popup.visible, 5000)
            // A frame above: over it, the others dimmed until it hides.
            module.frame.canDisplayPopupAboveFrame = true
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            verify(other.dimmed)
            compare(popup.y, Math.max(0, m.y - popup.height))
            mouseClick(view, 5, 5)
            tryVerify(() => !popup.visible, 5000)
            verify(!other.dimmed)
            module.frame.canDisplayPopupAboveFrame = false
            // A grown view gets a larger popup at the next click.
            controller.implicitWidth = 500
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            compare(popup.width, 502)
            mouseClick(button)
            tryVerify(() => !popup.visible, 5000)
            // In a layout frame: the module is highlighted, no popup.
            module.irCameraControllerLocation = ImageryViewModuleModel.IN_MODULE
            // The click would open the popup within the click.
            mouseClick(button)
            verify(!popup.visible)
            verify(button.lit)
            // In the window but hidden: the popup as for IN_POPUP, still lit.
            module.irCameraControllerLocation = ImageryViewModuleModel.IN_WINDOW
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            compare(controller.parent, popup.container)
            mouseClick(button)
            tryVerify(() => !popup.visible, 5000)
            // The window shown: a click only activates it.
            module.irCameraControllerLocation = ImageryViewModuleModel.IN_POPUP
            module.showIRCameraControllerInWindow()
            tryVerify(() => window.visible, 5000)
            mouseClick(button)
            verify(!popup.visible)
            compare(controller.parent, window.viewHost)
            window.close()
            tryVerify(() => !window.visible, 5000)
            // The place-in-frame button only closes the popup.
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            mouseClick(findChild(popup, "modularizeControllerButton"))
            tryVerify(() => !popup.visible, 5000)
            compare(module.irCameraControllerLocation, ImageryViewModuleModel.IN_POPUP)
            controller.destroy()
        }

        function test_visibleControllerButton() {
            const module = cameraView()
            const source = module.documentModel.realtime
            source.visibleControllerQml = "stand-in"
            const button = child(module, "visibleControllerButton")
            const infrared = child(module, "infraredControllerButton")
            const none = child(module, "noCameraControllerPopup")
            verify(button.visible)
            verify(!button.enabled)
            // Two controllers: the infrared icon instead of the gear.
            verify(findChild(infrared, "infraredControllerIcon").visible)
            const irIcon = findChild(infrared, "infraredControllerIcon")
            const visIcon = findChild(button, "visibleControllerIcon")
            compare(TestSupport.findNamed(irIcon, "cameraLabelText").text, "IR")
            compare(TestSupport.findNamed(visIcon, "cameraLabelText").text, "VIS")
            for (const icon of [irIcon, visIcon]) {
                compare(String(icon.iconColor), String(ZyloColors.cameraBarForegroundColor))
                // The gear's upper part over the label, on the icon's middle line.
                const gear = TestSupport.findNamed(icon, "cameraControllerButtonText")
                verify(gear.clip)
                compare(gear.mapToItem(icon, 0, gear.height).y, Math.trunc(icon.height) % 2 === 0 ? icon.height / 2
                                                                                              : (icon.height + 1) / 2)
            }
            // Without a view the notice opens (clicked through the code, as
            // the button is disabled then).
            button.clicked()
            tryVerify(() => none.opened, 5000)
            // Not drawn selected for the notice; still its tooltip.
            verify(!button.background.selected)
            // The other button reaching its notice closes it, moved.
            source.setConnected(false)
            module.allButtonsEnabled = true
            infrared.clicked()
            tryVerify(() => !none.visible, 5000)
            source.setConnected(true)
            const controller = controllerViewComponent.createObject(testCase)
            ImageViewSupport.setControllerView(module, 1, controller)
            verify(button.enabled)
            const popup = child(module, "visibleCameraControllerPopup")
            compare(popup.width, 402)
            mouseClick(button)
            tryVerify(() => popup.opened, 5000)
            // Lit while its popup shows.
            compare(String(visIcon.iconColor), String(ZyloColors.zyloAccentBlue))
            compare(findChild(popup, "controllerPopupTitle").text, "Visible Camera Controller")
            mouseClick(findChild(popup, "popOutControllerButton"))
            const window = findChild(module.view, "visibleControllerWindow")
            tryVerify(() => window.visible, 5000)
            compare(module.visibleCameraControllerLocation, ImageryViewModuleModel.IN_WINDOW)
            window.close()
            tryVerify(() => !window.visible, 5000)
            compare(module.visibleCameraControllerLocation, ImageryViewModuleModel.IN_POPUP)
            controller.destroy()
        }

        // ---- bad-pixel editing --------------------------------------------

        // A camera with presets 0 to 2: 0 and 2 with maps that differ,
        // (1, 1) bad in both, (3, 2) bad in preset 0 only; 1 without a
        // correction record.
        function editingCamera() {
            const module = cameraView()
            verify(ImageViewSupport.seedCorrections(module.documentModel, 16, 12, 0x07,
                                                    { "0": [[1, 1], [3, 2]], "2": [[1, 1]] }))
            return module
        }

        // The editor as the user starts it: the correction menu's button,
        // then its row (a view's function called from this engine would mix
        // the two engines' heaps). The menu is waited out of sight: while it
        // fades, a press where it lies is still its own.
        function startEditing(module) {
            const button = child(module, "cocaButton")
            tryVerify(() => button.visible && button.enabled, 5000)
            mouseClick(button)
            const coca = child(module, "cocaPopup")
            tryVerify(() => coca.opened, 5000)
            const row = TestSupport.findNamed(coca, "editBadPixelsMenuButton")
            verify(row !== null && row.visible && row.enabled, "the menu's Edit Bad Pixels... row")
            mouseClick(row)
            tryVerify(() => !coca.visible, 5000)
            const picker = child(module, "imageryView")
            tryVerify(() => picker.badPixelPickerEnabled, 10000)
            tryVerify(() => child(module, "editBadPixelsRectangle").visible, 5000)
            return picker
        }

        // The cursor moved with the arrow keys, as the user moves it.
        function moveCursorTo(picker, x, y) {
            const window = backend.windows.at(0).windowView
            picker.forceActiveFocus()
            while (picker.badPixelCursor.x !== x) {
                const before = picker.badPixelCursor.x
                ImageViewSupport.keyClick(window, picker.badPixelCursor.x > x ? Qt.Key_Left : Qt.Key_Right)
                verify(picker.badPixelCursor.x !== before, "the cursor moves")
            }
            while (picker.badPixelCursor.y !== y) {
                const before = picker.badPixelCursor.y
                ImageViewSupport.keyClick(window, picker.badPixelCursor.y > y ? Qt.Key_Up : Qt.Key_Down)
                verify(picker.badPixelCursor.y !== before, "the cursor moves")
            }
        }

        function marks(picker) {
            const list = []
            for (const p of picker.badPixels)
                list.push([p.x, p.y, p.flag ? 1 : 0])
            return list
        }

        function test_editingBarWorkflowAcceptOverSeveralPresets() {
            const module = editingCamera()
            const doc = module.documentModel
            doc.activePreset = -1
            const grayscale = doc.palettes.indexOf("Grayscale")
            verify(grayscale >= 0)
            doc.paletteIndex = grayscale === 2 ? 3 : 2
            const before = doc.paletteIndex
            const picker = startEditing(module)
            compare(doc.paletteIndex, grayscale)
            const bar = child(module, "editBadPixelsRectangle")
            // The bar: over the command bar, one pixel short of its height.
            compare(bar.width, module.view.width)
            compare(bar.height, 33)
            // The title takes what the two toggles' loaded icons leave.
            tryVerify(() => child(module, "editBadPixelsTitle").Layout.preferredWidth === module.view.width - 263, 5000,
                      "the title's width once the toggles' icons have loaded")
            // The bar's bad-pixel toggle switches the document's correction.
            const bpToggle = child(module, "badPixelsToggleDuringEditingButton")
            verify(bpToggle.enabled)
            const applied = doc.applyBP
            mouseClick(bpToggle)
            compare(doc.applyBP, !applied)
            mouseClick(bpToggle)
            compare(doc.applyBP, applied)
            verify(!child(module, "liveButtonsRowLayout").visible)
            verify(!child(module, "perceptionButtonsRowLayout").visible)
            // Raster order; bad in some presets only: orange (preset 1 got
            // an empty map at entry).
            compare(marks(picker), [[1, 1, 1], [3, 2, 1]])
            // Toggle an orange one: blue, bad in every preset.
            compare(picker.badPixelCursor, Qt.point(8, 6))
            moveCursorTo(picker, 3, 2)
            ImageViewSupport.keyClick(backend.windows.at(0).windowView, Qt.Key_Space)
            compare(marks(picker), [[1, 1, 1], [3, 2, 0]])
            tryVerify(() => JSON.stringify(ImageViewSupport.badPixelStates(doc, 3, 2))
                      === JSON.stringify([1, 1, 1, -1, -1, -1, -1, -1]), 5000)
            // Again: gone, good in every preset.
            ImageViewSupport.keyClick(backend.windows.at(0).windowView, Qt.Key_Space)
            compare(marks(picker), [[1, 1, 1]])
            tryVerify(() => JSON.stringify(ImageViewSupport.badPixelStates(doc, 3, 2))
                      === JSON.stringify([0, 0, 0, -1, -1, -1, -1, -1]), 5000)
            // A press over the export button's place is the bar's.
            const exportButton = child(module, "exportActionsButton")
            const exportPopup = child(module, "imageryViewExportActionsPopup")
            // Its popup would open within the click.
            mouseClick(exportButton)
            verify(!exportPopup.visible)
            // Accept: hidden at once, the message, the palette back.
            mouseClick(child(module, "acceptPickingButton"))
            verify(!bar.visible)
            verify(!picker.badPixelPickerEnabled)
            compare(module.displayMessage, "Bad pixels selections saved.")
            compare(doc.paletteIndex, before)
            // Preset 1 keeps the record entry made for it.
            compare(JSON.stringify(ImageViewSupport.badPixelStates(doc, 3, 2)),
                    JSON.stringify([0, 0, 0, -1, -1, -1, -1, -1]))
        }

        function test_editingBarCancelRestoresAndRestsWhileWaiting() {
            const module = editingCamera()
            const doc = module.documentModel
            doc.activePreset = -1
            const picker = startEditing(module)
            moveCursorTo(picker, 5, 5)
            ImageViewSupport.keyClick(backend.windows.at(0).windowView, Qt.Key_Space)
            compare(marks(picker), [[1, 1, 1], [3, 2, 1], [5, 5, 0]])
            // Cancel at once after the toggle: the message at once, the
            // buttons rest until the worker has put the maps back.
            const bar = child(module, "editBadPixelsRectangle")
            const accept = child(module, "acceptPickingButton")
            mouseClick(child(module, "cancelPickingButton"))
            compare(module.displayMessage, "Bad pixel changes cancelled.")
            // Cancel racing accept: an accept clicked meanwhile does nothing.
            if (bar.visible) {
                verify(!accept.enabled)
                mouseClick(accept)
            }
            tryVerify(() => !bar.visible, 10000)
            verify(!picker.badPixelPickerEnabled)
            // Every toggle undone, also one still queued; preset 1 has no
            // record again.
            compare(JSON.stringify(ImageViewSupport.badPixelStates(doc, 5, 5)),
                    JSON.stringify([0, -1, 0, -1, -1, -1, -1, -1]))
            compare(JSON.stringify(ImageViewSupport.badPixelStates(doc, 3, 2)),
                    JSON.stringify([1, -1, 0, -1, -1, -1, -1, -1]))
            // The pixels not toggled as they were.
            compare(ImageViewSupport.badPixelStates(doc, 1, 1)[2], 1)
        }

        function test_editingBarLegendAndNoSwitchSaved() {
            const module = editingCamera()
            const doc = module.documentModel
            // Back without a saved palette keeps the user's.
            doc.paletteIndex = 3
            module.switchBackToPreviousPalette()
            compare(doc.paletteIndex, 3)
            // A single preset: every mark blue.
            doc.activePreset = 0
            const picker = startEditing(module)
            compare(marks(picker), [[1, 1, 0], [3, 2, 0]])
            const help = child(module, "badPixelsHelpButton")
            const legend = child(module, "badPixelInfoPopup")
            mouseClick(help)
            tryVerify(() => legend.opened, 5000)
            const b = help.mapToItem(legend.parent, 0, 0)
            compare(legend.x, Math.min(Math.max(0, b.x + help.width + 6), legend.parent.width - legend.width))
            mouseClick(help)
            tryVerify(() => !legend.visible, 5000)
            // The active preset changes while editing: a cancel puts back
            // the records of entry and leaves preset 2's record alone.
            doc.activePreset = 2
            mouseClick(child(module, "cancelPickingButton"))
            tryVerify(() => !picker.badPixelPickerEnabled, 10000)
            compare(JSON.stringify(ImageViewSupport.badPixelStates(doc, 1, 1)),
                    JSON.stringify([1, -1, 1, -1, -1, -1, -1, -1]))
        }
    }
}
