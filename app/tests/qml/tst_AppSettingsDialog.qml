import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The application settings dialog in the real window of a real root
// object, over the real settings model and a sandboxed store, opened as a
// user opens it (the icon bar's settings button, "Application Settings"):
// the tab lists by edition, the opening, loading and saving of every staged
// preference (fresh, stored and hand-edited values), Save and Cancel, the
// default-workspace question, the choices written at once, the bins field,
// the time-zone lock, the manufacturing shortcut, the other edition's
// serial trigger over a stand-in, and what the window does after Save.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // The other edition's serial trigger, as its root model would offer it.
    Component {
        id: remoteStartComponent
        RemoteStartStandIn {}
    }

    TestCase {
        id: testCase
        name: "AppSettingsDialog"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(AppSettingsDialog|SettingsPanel|AppSettings\w+|TextSizeButtonGroup|RoiLabelSettingsPreview|HotkeyEditorDialog|ConfirmationDialogParams)\.qml/)
            TestSupport.resetStore()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // ---- finding and driving ------------------------------------------

        // Walked in C++: no list of the application's objects is made on
        // the test's engine.
        function findIn(item, name) {
            return TestSupport.findNamed(item, name)
        }

        function newWindow() {
            backend = TestSupport.newBackend()
            return currentWindow()
        }

        // The root object's first window, shown and active.
        function currentWindow() {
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

        // The settings popup, opened by the icon bar's settings button.
        //
        // The test drives the application's views only through clicks,
        // keys and C++ members, never by calling their script functions:
        // the test's engine is not the application's, and a view's script
        // function called from here runs on the test's engine with the
        // application's objects, mixing the two engines' heaps (Qt 6.4.2's
        // collectors then crash, in whichever test allocates next).
        function openSettingsPopup(w) {
            const button = findIn(w.iconBar, "settingsButton")
            verify(button && button.visible)
            mouseClick(button)
            tryVerify(() => w.iconBar.settingsPopup !== null && w.iconBar.settingsPopup.opened, 2000)
            return w.iconBar.settingsPopup
        }

        // The bar's dialog, made (by opening and closing the settings popup)
        // but not shown.
        function madeDialog(w) {
            if (!w.iconBar.appSettingsDialog) {
                const popup = openSettingsPopup(w)
                popup.close()
                tryCompare(popup, "visible", false)
                // The next click on the button opens the popup again.
                w.iconBar.settingsPopupHiddenAt = 0
            }
            tryVerify(() => w.iconBar.appSettingsDialog !== null, 5000, "made in the turns after the popup")
            return w.iconBar.appSettingsDialog
        }

        // The icon bar's settings button, then "Application Settings".
        function openDialog(w) {
            const popup = openSettingsPopup(w)
            mouseClick(findIn(popup.contentItem, "appSettingsButton"))
            const dialog = w.iconBar.appSettingsDialog
            verify(dialog.visible)
            tryCompare(dialog, "opened", true)
            tryCompare(popup, "visible", false)
            return dialog
        }

        // A dialog for the other edition, opened as the settings popup does.
        function openFullEdition(w, trigger) {
            const dialog = madeDialog(w)
            dialog.isPlayer = false
            dialog.remoteStart = trigger !== undefined ? trigger : null
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function part(dialog, name) {
            return findIn(dialog.contentItem, name) || findIn(dialog.footer, name)
        }

        function tabButton(dialog, index) {
            const list = dialog.tabListView
            tryVerify(() => list.itemAtIndex(index) !== null)
            return list.itemAtIndex(index)
        }

        function showTab(dialog, index) {
            const button = tabButton(dialog, index)
            mouseClick(button)
            compare(dialog.appSettingsColumnLayout.selectedListViewTabIndex, index)
        }

        // Scrolls the panel that holds the control until it shows, as a user
        // scrolls a long panel.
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
            const ok = dialog.okButton
            verify(ok.enabled, "Save is enabled")
            mouseClick(ok)
            tryCompare(dialog, "visible", false)
        }

        function cancel(dialog) {
            mouseClick(dialog.cancelButton)
            tryCompare(dialog, "visible", false)
        }

        function pick(combo, index) {
            reveal(combo)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            combo.currentIndex = index
            combo.activated(index)
            combo.popup.close()
            tryCompare(combo.popup, "visible", false)
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }

        function replaceText(field, text) {
            reveal(field)
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            typeText(text)
        }

        function newTrigger(ports) {
            const trigger = createTemporaryObject(remoteStartComponent, testCase)
            trigger.availablePorts = ports.slice()
            return trigger
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        // The button of a dialog's footer with the text, found in C++: the
        // test's engine walks none of the window's items.
        function footerButton(dialog, text) {
            const found = TestSupport.findButtonWithText(dialog.footer, text)
            verify(found !== null, "no button " + text)
            return found
        }

        function windowPopup(w, name) {
            return TestSupport.findNamed(w.view, name)
        }

        // ---- the tab lists ------------------------------------------------

        function test_tabListsByEditionAndManufacturing_data() {
            const player = ["Global", "Workspaces", "Modules", "ROIs", "Hotkeys", "Precision", "Logging"]
            const full = ["Global", "Workspaces", "Modules", "ROIs", "Hardware", "Hotkeys", "Precision", "Logging",
                          "Performance"]
            const playerPanels = ["globalSettingsScrollView", "workspacesSettingsScrollView", "modulesSettingsScrollView",
                                  "roiSettingsScrollView", "hotkeysSettingsScrollView", "precisionSettingsScrollView",
                                  "loggingSettingsScrollView"]
            const fullPanels = ["globalSettingsScrollView", "workspacesSettingsScrollView", "modulesSettingsScrollView",
                                "roiSettingsScrollView", "hardwareSettingsScrollView", "hotkeysSettingsScrollView",
                                "precisionSettingsScrollView", "loggingSettingsScrollView",
                                "performanceSettingsScrollView"]
            return [
                { tag: "player", player: true, mfg: false, names: player, panels: playerPanels },
                { tag: "player with manufacturing", player: true, mfg: true, names: player.concat(["Manufacturing"]),
                  panels: playerPanels.concat(["manufacturingSettingsScrollView"]) },
                { tag: "full", player: false, mfg: false, names: full, panels: fullPanels },
                { tag: "full with manufacturing", player: false, mfg: true,
                  names: full.concat(["Manufacturing", "Plugins"]),
                  panels: fullPanels.concat(["manufacturingSettingsScrollView", "pluginSettings"]) }
            ]
        }

        function test_tabListsByEditionAndManufacturing(data) {
            const w = newWindow()
            w.settings.showManufacturingSettings = data.mfg
            const dialog = data.player ? openDialog(w) : openFullEdition(w)
            const list = dialog.tabListView
            compare(list.tabCount, data.names.length)
            const layout = dialog.appSettingsColumnLayout
            compare(layout.firstColumnWidth, 240)
            compare(layout.secondColumnWidth, 745)
            const allPanels = ["globalSettingsScrollView", "workspacesSettingsScrollView", "modulesSettingsScrollView",
                               "roiSettingsScrollView", "hardwareSettingsScrollView", "hotkeysSettingsScrollView",
                               "precisionSettingsScrollView", "loggingSettingsScrollView",
                               "performanceSettingsScrollView", "manufacturingSettingsScrollView", "pluginSettings"]
            for (let i = 0; i < data.names.length; ++i) {
                const button = tabButton(dialog, i)
                compare(button.text, data.names[i], "tab " + i)
                compare(button.height, 50)
                compare(button.width, 240)
                showTab(dialog, i)
                // Exactly the tab's panel shows, at the right column's size.
                for (const name of allPanels)
                    compare(dialog[name].visible, name === data.panels[i], name + " with tab " + i)
                const shown = dialog[data.panels[i]]
                compare(shown.width, 745)
                compare(shown.height, layout.height)
                compare(shown.z, 1)
                // The selected tab has the panel's colour and the strip; the
                // others the darker tab colour.
                for (let j = 0; j < list.tabCount; ++j) {
                    const other = tabButton(dialog, j)
                    compare(findIn(other, "selectedTabStrip").visible, j === i, "strip on " + j)
                    if (other.hovered)
                        continue
                    verify(Qt.colorEqual(other.background.color, j === i ? "#272727" : Qt.darker("#272727", 1.3)),
                           "tab " + j + ": " + other.background.color)
                }
            }
            // Hovering lightens the colour of the tab's state.
            showTab(dialog, 0)
            const second = tabButton(dialog, 1)
            mouseMove(second)
            tryVerify(() => second.hovered)
            verify(Qt.colorEqual(second.background.color, Qt.lighter(Qt.darker("#272727", 1.3), 1.5)))
            const first = tabButton(dialog, 0)
            mouseMove(first)
            tryVerify(() => first.hovered)
            verify(Qt.colorEqual(first.background.color, Qt.lighter("#272727", 1.5)))
            cancel(dialog)
        }

        // ---- opening -------------------------------------------------------

        function test_everyOpeningStartsOnGlobalWithTheStoredValues() {
            const w = newWindow()
            let dialog = openDialog(w)
            compare(dialog.title, "Application Settings")
            compare(dialog.width, 1000)
            compare(dialog.height, 700)
            verify(dialog.modal)
            compare(dialog.closePolicy, Popup.NoAutoClose)
            // Centred in the window, on its overlay.
            const overlay = w.view.Overlay.overlay
            compare(dialog.parent, overlay)
            compare(dialog.x, (overlay.width - 1000) / 2)
            compare(dialog.y, (overlay.height - 700) / 2)
            compare(dialog.footerRectangle.height, 44)
            compare(dialog.appSettingsColumnLayout.height, 700 - 44 - dialog.header.height - 10)
            // Escape, taken by the window's route to its popups, does not
            // close it (the key is delivered at once).
            const escapes = spy(TestSupport.escapeShortcut(w.view), "activated")
            ImageViewSupport.keyClick(w.view, Qt.Key_Escape)
            compare(escapes.count, 1, "the Escape went the window's way")
            verify(dialog.opened, "Escape leaves it open")

            showTab(dialog, 3)
            clickControl(dialog, "drawRoiNamesSwitch")
            verify(!dialog.drawRoiNames)
            showTab(dialog, 1)
            clickControl(dialog, "resetModuleNumberingButton")
            verify(dialog.resetModuleNumbering)
            verify(part(dialog, "resetModuleNumberingPendingNote").visible)
            verify(!part(dialog, "resetModuleNumberingButton").enabled)
            clickControl(dialog, "defaultWhenOpeningApplicationLoadWorkspaceRadioButton")
            compare(dialog.loadWhichWorkspaceWhenOpeningApp, AppSettingsModel.LOAD_DEFAULT_WORKSPACE)
            cancel(dialog)

            dialog = openDialog(w)
            compare(dialog.appSettingsColumnLayout.selectedListViewTabIndex, 0)
            verify(dialog.globalSettingsScrollView.visible)
            verify(!dialog.resetModuleNumbering)
            verify(!dialog.appWasSwitchedToLoadDefaultFromANonDefaultOption)
            verify(dialog.canModifyTimezoneProperties)
            verify(dialog.drawRoiNames, "the cancelled edit is gone")
            showTab(dialog, 3)
            verify(part(dialog, "drawRoiNamesSwitch").checked)
            compare(dialog.loadWhichWorkspaceWhenOpeningApp, AppSettingsModel.LOAD_PREVIOUS_WORKSPACE)
            verify(dialog.workspacesSettingsScrollView.previousWhenOpeningApplicationLoadWorkspaceRadioButton.checked)
            showTab(dialog, 1)
            verify(part(dialog, "resetModuleNumberingButton").enabled)
            verify(!part(dialog, "resetModuleNumberingPendingNote").visible)
            cancel(dialog)
        }

        // The first click on the settings button makes the popup; the dialog
        // follows in a turn after it, and its long row lists in the turns
        // after that. Opened through the popup's entry, or at once after the
        // click that shows the popup, before the lists have come, the dialog
        // shows every list whole at its opening, and a field of the last part
        // made takes an edit that Save stores.
        function test_theFirstOpeningIsWhole_data() {
            return [{ tag: "through the popup's entry", atOnce: false },
                    { tag: "before its rows are made", atOnce: true }]
        }

        function test_theFirstOpeningIsWhole(data) {
            const w = newWindow()
            verify(w.iconBar.appSettingsDialog === null, "nothing is made before the first click")
            let dialog = null
            if (data.atOnce) {
                // The icon, and the entry at once, before the dialog's rows
                // (or the dialog itself) have come in the turns after it.
                mouseClick(findIn(w.iconBar, "settingsButton"))
                const popup = w.iconBar.settingsPopup
                verify(popup !== null && popup.visible, "the click showed the popup")
                compare(w.iconBar.appSettingsDialog, null, "the click made only the popup")
                const entry = findIn(popup.contentItem, "appSettingsButton")
                if (!(entry.width > 0))
                    waitForRendering(popup.contentItem)
                const early = w.iconBar.appSettingsDialog
                verify(early === null || early.rowsMade < early.rowLists, "the rows are not all made")
                mouseClick(entry)
                dialog = w.iconBar.appSettingsDialog
                verify(dialog !== null, "the entry made the dialog")
            } else {
                dialog = openDialog(w)
            }
            // Whole the moment it opens.
            verify(dialog.visible)
            verify(dialog.whole)
            const hotkeys = w.settings.hotkeyListModel.size
            verify(hotkeys > 0)
            const panel = dialog.hotkeysSettingsScrollView
            for (const name of ["appWideHotkeyDelegate", "allContextHotkeyDelegate", "frameHotkeyDelegate"])
                compare(TestSupport.findAllNamed(panel, name).length, hotkeys, name)
            for (const name of ["baseTemperatureTextField", "distanceCountsTextField"])
                verify(part(dialog, name) !== null, name)
            const functions = dialog.precisionSettingsScrollView.functionPrecisionListView
            verify(functions.count > 20)
            compare(TestSupport.findAllNamed(functions, "functionPrecisionDelegate").length, functions.count)

            tryCompare(dialog, "opened", true)
            showPrecision(dialog)
            // The last function row, scrolled to, is drawn in its place:
            // its unit's name shows on the row.
            const rows = TestSupport.findAllNamed(functions, "functionPrecisionDelegate")
            let last = rows[0]
            for (const row of rows)
                if (row.visible && row.y > last.y)
                    last = row
            // The list shows all its rows; the panel scrolls it.
            for (let item = functions.parent; item; item = item.parent) {
                if (item.contentY === undefined || item.contentHeight === undefined)
                    continue
                const top = last.mapToItem(item.contentItem, 0, 0).y
                item.contentY = Math.max(0, Math.min(top - 20, item.contentHeight - item.height))
                waitForRendering(last)
                break
            }
            verify(last.height > 0 && last.y + last.height <= functions.contentItem.height + 1, "the last row lies in the list")
            // The grab holds the window's rectangle at the content item's
            // place in its parent.
            const content = w.view.contentItem
            const picture = grabImage(content)
            picture.save(ImageViewSupport.artifactPath("settings", "first-opening-" + (data.atOnce ? "at-once" : "entry") + ".png"))
            const at = last.mapToItem(null, 0, 0)
            const left = Math.round(at.x - content.x)
            const middle = Math.round(at.y + last.height / 2 - content.y)
            const ground = picture.pixel(left + 4, middle)
            let drawn = 0
            for (let x = left + 20; x < left + last.width / 2; ++x)
                if (!Qt.colorEqual(picture.pixel(x, middle), ground))
                    ++drawn
            verify(drawn > 3, "the last function row's name is drawn: " + drawn)
            const distance = part(dialog, "distanceCountsTextField")
            const stored = w.settings.countsAndColorsPrecisionModel.statsDistance
            const edited = stored === 3 ? 1 : 3
            clearField(distance)
            keyClick(String(edited))
            keyClick(Qt.Key_Return)
            save(dialog)
            compare(w.settings.countsAndColorsPrecisionModel.statsDistance, edited)
        }

        // ---- loading -------------------------------------------------------

        // The control or staged value of each preference on a fresh store.
        function test_aFreshStoreLoadsTheDefaults() {
            const w = newWindow()
            const dialog = openDialog(w)
            const g = dialog.globalSettingsScrollView
            const ws = dialog.workspacesSettingsScrollView
            const checked = [g.checkForNewVersionsSwitch, g.askWhenFileIsClosedRadioButton,
                             g.alwaysWhenCameraIsDisconnectedRadioButton, g.preferAtsRadioButton,
                             g.preferSeqOverAtsRadioButton,
                             ws.previousWhenOpeningApplicationLoadWorkspaceRadioButton,
                             ws.alwaysWhenWorkspaceIsClosedRadioButton]
            for (const control of checked)
                verify(control.checked, control.objectName)
            const unchecked = [g.alwaysWhenFileIsClosedRadioButton, g.neverWhenFileIsClosedRadioButton,
                               g.askWhenCameraIsDisconnectedRadioButton, g.neverWhenCameraIsDisconnectedRadioButton,
                               g.preferSfmovRadioButton, g.preferAtsOverSeqRadioButton,
                               ws.defaultWhenOpeningApplicationLoadWorkspaceRadioButton,
                               ws.newWhenOpeningApplicationLoadWorkspaceRadioButton,
                               ws.askWhenWorkspaceIsClosedRadioButton, ws.neverWhenWorkspaceIsClosedRadioButton,
                               dialog.loggingSettingsScrollView.logVerboseSwitch,
                               dialog.hardwareSettingsScrollView.useSerialTriggerSwitch,
                               g.overrideLanguageLeftSwitch]
            for (const control of unchecked)
                verify(!control.checked, control.objectName)
            compare(dialog.modulesSettingsScrollView.sliderDisplayUnitDefaultComboBox.currentIndex, 0)
            compare(dialog.modulesSettingsScrollView.histogramInitialBinsTextField.text, "1024")
            fuzzyCompare(dialog.roiLabelOpacity, 0.7, 1e-6)
            compare(dialog.roiSettingsScrollView.textSizeButtonGroup.pixelSize, 11)
            verify(dialog.drawRoiNames && dialog.drawOnImageStat && !dialog.drawRoiMaxMin)
            compare(dialog.treatUnknownTimezoneAs, 2)
            compare(dialog.displayTimezone, 2)
            compare(dialog.saveSettingsToFiles, 0)
            compare(dialog.saveSettingsToCamerasLocally, 1)
            // The language: off, the list disabled and showing nothing.
            compare(g.languageComboBox.currentIndex, -1)
            verify(!g.languageComboBox.enabled)
            compare(part(dialog, "languageRestartNotice").text, "(Requires Restart)")
            compare(part(dialog, "treatUnknownTimezoneAsComboBox").currentIndex, 2)
            compare(part(dialog, "displayTimezoneComboBox").currentIndex, 2)
            verify(!part(dialog, "timezoneLockNotice").visible)
            // The ROIs tab: small size highlighted, 70 %, first defaults.
            showTab(dialog, 3)
            verify(findIn(dialog.roiSettingsScrollView, "smallTextSizeButton").highlighted)
            compare(part(dialog, "opacityCaption").text, "Label Opacity (70%)")
            compare(part(dialog, "defaultRoiLabelPositionComboBox").currentIndex, 0)
            compare(part(dialog, "defaultRoiOnImageStatComboBox").currentIndex, 0)
            // The player edition: no camera sections, only the histogram's.
            showTab(dialog, 0)
            verify(!g.askWhenCameraIsDisconnectedRadioButton.visible)
            verify(!g.preferAtsRadioButton.visible)
            showTab(dialog, 2)
            verify(!dialog.modulesSettingsScrollView.sliderDisplayUnitDefaultComboBox.visible)
            verify(dialog.modulesSettingsScrollView.histogramInitialBinsTextField.visible)
            cancel(dialog)
        }

        // Hand-edited values: what the opening shows, and what Save stores.
        function test_storedAndOutOfRangeValues_data() {
            return [
                { tag: "files 1", key: "saveSettingsToFiles", stored: 1, control: "alwaysWhenFileIsClosedRadioButton",
                  saved: 1 },
                { tag: "files 2", key: "saveSettingsToFiles", stored: 2, control: "neverWhenFileIsClosedRadioButton",
                  saved: 2 },
                { tag: "files 7", key: "saveSettingsToFiles", stored: 7, control: "askWhenFileIsClosedRadioButton",
                  saved: 0 },
                { tag: "files -1", key: "saveSettingsToFiles", stored: -1, control: "askWhenFileIsClosedRadioButton",
                  saved: 0 },
                { tag: "cameras 0", key: "saveSettingsToCamerasLocally", stored: 0,
                  control: "askWhenCameraIsDisconnectedRadioButton", saved: 0 },
                { tag: "cameras 7", key: "saveSettingsToCamerasLocally", stored: 7,
                  control: "alwaysWhenCameraIsDisconnectedRadioButton", saved: 1 },
                { tag: "opening 2", key: "loadWhichWorkspaceWhenOpeningApp", stored: 2,
                  control: "newWhenOpeningApplicationLoadWorkspaceRadioButton", saved: 2 },
                { tag: "opening 7", key: "loadWhichWorkspaceWhenOpeningApp", stored: 7,
                  control: "previousWhenOpeningApplicationLoadWorkspaceRadioButton", saved: 0 },
                { tag: "closing 0", key: "saveWorkspaceWhenClosing", stored: 0,
                  control: "askWhenWorkspaceIsClosedRadioButton", saved: 0 },
                { tag: "closing -1", key: "saveWorkspaceWhenClosing", stored: -1,
                  control: "alwaysWhenWorkspaceIsClosedRadioButton", saved: 1 },
                { tag: "ats false", key: "preferAtsFormat", stored: false, control: "preferSfmovRadioButton",
                  saved: false },
                { tag: "seq true", key: "preferAtsOverSeqFormat", stored: true, control: "preferAtsOverSeqRadioButton",
                  saved: true },
                { tag: "unit 2", key: "ivmPlaybackSliderDisplayUnit", stored: 2,
                  combo: "sliderDisplayUnitDefaultComboBox", index: 2, saved: 2 },
                { tag: "unit 7", key: "ivmPlaybackSliderDisplayUnit", stored: 7,
                  combo: "sliderDisplayUnitDefaultComboBox", index: 0, saved: 0 },
                { tag: "unit -1", key: "ivmPlaybackSliderDisplayUnit", stored: -1,
                  combo: "sliderDisplayUnitDefaultComboBox", index: 0, saved: 0 },
                { tag: "unknown zone 7", key: "treatUnknownTimezoneAs", stored: 7,
                  combo: "treatUnknownTimezoneAsComboBox", index: 2, saved: 2 },
                { tag: "display zone -1", key: "displayTimezone", stored: -1, combo: "displayTimezoneComboBox",
                  index: 2, saved: 2 },
                { tag: "display zone 0", key: "displayTimezone", stored: 0, combo: "displayTimezoneComboBox",
                  index: 0, saved: 0 },
                { tag: "label position 7", key: "roiDefaultLabelPosition", stored: 7,
                  combo: "defaultRoiLabelPositionComboBox", index: 7, saved: 7 },
                { tag: "label position 8", key: "roiDefaultLabelPosition", stored: 8,
                  combo: "defaultRoiLabelPositionComboBox", index: 0, saved: 8 },
                { tag: "statistic -1", key: "roiDefaultOnImageStat", stored: -1, combo: "defaultRoiOnImageStatComboBox",
                  index: 0, saved: -1 },
                { tag: "bins junk", key: "hpmInitialBins", stored: "abc", field: "1024", saved: 1024 },
                { tag: "bins 9000", key: "hpmInitialBins", stored: 9000, field: "8192", saved: 8192 },
                { tag: "bins 1", key: "hpmInitialBins", stored: 1, field: "2", saved: 2 },
                { tag: "size 0", key: "roiDefaultLabelPixelSize", stored: 0, size: 6, saved: 6 },
                { tag: "size 4e9", key: "roiDefaultLabelPixelSize", stored: "4000000000", size: 200, saved: 200 },
                { tag: "size 13", key: "roiDefaultLabelPixelSize", stored: 13, size: 13, saved: 13 },
                { tag: "size 16", key: "roiDefaultLabelPixelSize", stored: 16, size: 16, saved: 16 },
                { tag: "opacity 5", key: "roiLabelOpacity", stored: 5, opacity: 1, caption: "100", saved: 1 },
                { tag: "opacity nan", key: "roiLabelOpacity", stored: "nan", opacity: 0.7, caption: "70", saved: 0.7 },
                { tag: "opacity 0", key: "roiLabelOpacity", stored: 0, opacity: 0, caption: "10", saved: 0 },
                { tag: "language junk", key: "overrideLanguageTsFileCode", stored: "xx_YY", language: -1,
                  saved: "xx_YY" },
                { tag: "language German", key: "overrideLanguageTsFileCode", stored: "de_DE", language: 5,
                  saved: "de_DE" }
            ]
        }

        function test_storedAndOutOfRangeValues(data) {
            TestSupport.storeSetting(data.key, data.stored)
            const w = newWindow()
            const dialog = openFullEdition(w)
            for (let tab = 0; tab < 4; ++tab) {
                showTab(dialog, tab)
                if (data.control) {
                    const control = part(dialog, data.control)
                    if (control && control.visible)
                        verify(control.checked, data.control)
                }
            }
            if (data.combo) {
                const combo = part(dialog, data.combo)
                compare(combo.currentIndex, data.index)
                verify(combo.currentIndex < combo.count)
            }
            if (data.field !== undefined)
                compare(dialog.modulesSettingsScrollView.histogramInitialBinsTextField.text, data.field)
            if (data.size !== undefined) {
                const group = dialog.roiSettingsScrollView.textSizeButtonGroup
                compare(group.pixelSize, data.size)
                compare(dialog.roiSettingsScrollView.roiLabelSettingsPreview.roiLabelPixelSize, data.size)
                // Only a size a button has is highlighted.
                compare(findIn(group, "smallTextSizeButton").highlighted, data.size === 11)
                compare(findIn(group, "mediumTextSizeButton").highlighted, data.size === 16)
                compare(findIn(group, "largeTextSizeButton").highlighted, data.size === 21)
            }
            if (data.opacity !== undefined) {
                fuzzyCompare(dialog.roiLabelOpacity, data.opacity, 1e-6)
                compare(part(dialog, "opacityCaption").text, "Label Opacity (" + data.caption + "%)")
            }
            if (data.language !== undefined)
                compare(dialog.globalSettingsScrollView.languageComboBox.currentIndex, data.language)
            save(dialog)
            const stored = TestSupport.storedSetting(data.key)
            if (typeof data.saved === "number")
                fuzzyCompare(Number(stored), data.saved, 1e-6)
            else
                compare(String(stored), String(data.saved))
        }

        // ---- saving --------------------------------------------------------

        // An unchanged Save writes every staged preference again, each with
        // its change signal; the player writes no serial trigger.
        function test_saveRewritesEveryPreference() {
            const w = newWindow()
            const dialog = openDialog(w)
            const signalsOnce = ["checkForNewVersions", "saveSettingsToFiles", "saveSettingsToCamerasLocally",
                                 "preferAtsFormat", "preferAtsOverSeqFormat", "loadWhichWorkspaceWhenOpeningApp",
                                 "saveWorkspaceWhenClosing", "sliderDisplayUnitDefault", "histogramInitialBins",
                                 "roiLabelOpacity", "roiLabelPixelSize", "drawRoiNames", "drawRoiMaxMin",
                                 "drawOnImageStat", "logVerbose", "treatUnknownTimezoneAs", "displayTimezone"]
            const silent = ["serialTriggerEnabled", "serialTriggerPort", "recordMemoryLimit",
                            "defaultRoiLabelPosition", "overrideLanguage"]
            const spies = {}
            for (const name of signalsOnce.concat(silent).concat(["precision"]))
                spies[name] = spy(w.settings, name + "Changed")
            save(dialog)
            for (const name of signalsOnce)
                compare(spies[name].count, 1, name)
            for (const name of silent)
                compare(spies[name].count, 0, name)
            compare(spies.precision.count, 1, "the precisions are committed")
            // Written into the store, with the defaults.
            const keys = { checkForNewVersions: "true", saveSettingsToFiles: "0", saveSettingsToCamerasLocally: "1",
                           loadWhichWorkspaceWhenOpeningApp: "0", saveWorkspaceWhenClosing: "1",
                           ivmPlaybackSliderDisplayUnit: "0", hpmInitialBins: "1024", roiDefaultLabelPixelSize: "11",
                           drawRoiNames: "true", drawRoiMaxMin: "false", drawOnImageStat: "true",
                           logVerbose: "false", treatUnknownTimezoneAs: "2", displayTimezone: "2",
                           preferAtsFormat: "true", preferAtsOverSeqFormat: "false" }
            for (const key in keys)
                compare(String(TestSupport.storedSetting(key)), keys[key], key)
            compare(TestSupport.storedSetting("serialTriggerEnabled"), undefined)
            compare(TestSupport.storedSetting("serialTriggerPort"), undefined)
        }

        // The user changes every staged preference of the full edition; Save
        // stores each, Cancel none.
        function editEverything(dialog) {
            showTab(dialog, 0)
            clickControl(dialog, "checkForNewVersionsSwitch")
            clickControl(dialog, "neverWhenFileIsClosedRadioButton")
            compare(dialog.saveSettingsToFiles, 2)
            clickControl(dialog, "neverWhenCameraIsDisconnectedRadioButton")
            compare(dialog.saveSettingsToCamerasLocally, 2)
            clickControl(dialog, "preferSfmovRadioButton")
            verify(!dialog.preferAtsFormat)
            clickControl(dialog, "preferAtsOverSeqRadioButton")
            verify(dialog.preferAtsOverSeqFormat)
            // The two buttons that record ATS files are independent.
            verify(part(dialog, "preferSfmovRadioButton").checked)
            pick(part(dialog, "treatUnknownTimezoneAsComboBox"), 0)
            pick(part(dialog, "displayTimezoneComboBox"), 1)
            compare(dialog.treatUnknownTimezoneAs, 0)
            compare(dialog.displayTimezone, 1)
            showTab(dialog, 1)
            clickControl(dialog, "newWhenOpeningApplicationLoadWorkspaceRadioButton")
            clickControl(dialog, "neverWhenWorkspaceIsClosedRadioButton")
            showTab(dialog, 2)
            pick(part(dialog, "sliderDisplayUnitDefaultComboBox"), 2)
            replaceText(part(dialog, "histogramInitialBinsTextField"), "300")
            showTab(dialog, 3)
            clickControl(dialog, "largeTextSizeButton")
            clickControl(dialog, "drawRoiNamesSwitch")
            clickControl(dialog, "drawOnImageStatSwitch")
            clickControl(dialog, "drawRoiMaxMinSwitch")
            const slider = part(dialog, "opacitySlider")
            mouseClick(slider, slider.width - 2, slider.height / 2)
            fuzzyCompare(dialog.roiLabelOpacity, slider.value, 1e-6)
            verify(slider.value > 0.95, slider.value)
            dialog.loggingSettingsScrollView.logVerboseSwitch.checked = true
        }

        function test_everyStagedPreferenceIsSavedOrDropped_data() {
            return [{ tag: "save", save: true }, { tag: "cancel", save: false }]
        }

        function test_everyStagedPreferenceIsSavedOrDropped(data) {
            const w = newWindow()
            const s = w.settings
            const trigger = newTrigger(["ttyS0"])
            const dialog = openFullEdition(w, trigger)
            editEverything(dialog)
            if (data.save)
                save(dialog)
            else
                cancel(dialog)
            const expected = data.save
                  ? { checkForNewVersions: false, saveSettingsToFiles: 2, saveSettingsToCamerasLocally: 2,
                      preferAtsFormat: false, preferAtsOverSeqFormat: true, treatUnknownTimezoneAs: 0,
                      displayTimezone: 1, loadWhichWorkspaceWhenOpeningApp: 2, saveWorkspaceWhenClosing: 2,
                      sliderDisplayUnitDefault: 2, histogramInitialBins: 300, roiLabelPixelSize: 21,
                      drawRoiNames: false, drawOnImageStat: false, drawRoiMaxMin: true, logVerbose: true }
                  : { checkForNewVersions: true, saveSettingsToFiles: 0, saveSettingsToCamerasLocally: 1,
                      preferAtsFormat: true, preferAtsOverSeqFormat: false, treatUnknownTimezoneAs: 2,
                      displayTimezone: 2, loadWhichWorkspaceWhenOpeningApp: 0, saveWorkspaceWhenClosing: 1,
                      sliderDisplayUnitDefault: 0, histogramInitialBins: 1024, roiLabelPixelSize: 11,
                      drawRoiNames: true, drawOnImageStat: true, drawRoiMaxMin: false, logVerbose: false }
            for (const name in expected)
                compare(s[name], expected[name], name)
            compare(s.roiLabelOpacity > 0.95, data.save, "opacity " + s.roiLabelOpacity)
            compare(TestSupport.storedSetting("logVerbose") !== undefined, data.save)
            // The root model follows what was saved.
            compare(w.backend.corvixModel.drawRoiNames, !data.save)
            compare(w.backend.corvixModel.drawMinMaxMarkers, data.save)
            s.logVerbose = false
            // The next opening shows what is stored.
            const again = openFullEdition(w, trigger)
            compare(again.modulesSettingsScrollView.histogramInitialBinsTextField.text, data.save ? "300" : "1024")
            compare(again.roiSettingsScrollView.textSizeButtonGroup.pixelSize, data.save ? 21 : 11)
            showTab(again, 3)
            compare(part(again, "drawRoiNamesSwitch").checked, !data.save)
            compare(part(again, "drawRoiMaxMinSwitch").checked, data.save)
            cancel(again)
        }

        // ---- the default workspace -------------------------------------------

        function test_theDefaultWorkspaceQuestion_data() {
            const toDefault = "defaultWhenOpeningApplicationLoadWorkspaceRadioButton"
            const toPrevious = "previousWhenOpeningApplicationLoadWorkspaceRadioButton"
            return [
                { tag: "previous to default", stored: 0, clicks: [toDefault], asked: true },
                { tag: "new to default", stored: 2, clicks: [toDefault], asked: true },
                { tag: "default kept", stored: 1, clicks: [toDefault], asked: false },
                { tag: "to default and back", stored: 0, clicks: [toDefault, toPrevious], asked: false },
                { tag: "default to previous", stored: 1, clicks: [toPrevious], asked: false }
            ]
        }

        function test_theDefaultWorkspaceQuestion(data) {
            const w = newWindow()
            w.settings.loadWhichWorkspaceWhenOpeningApp = data.stored
            const dialog = openDialog(w)
            showTab(dialog, 1)
            for (const name of data.clicks)
                clickControl(dialog, name)
            const question = windowPopup(w, "confirmationPromiseDialog")
            verify(question)
            const shown = spy(question, "aboutToShow")
            save(dialog)
            compare(dialog.appWasSwitchedToLoadDefaultFromANonDefaultOption, data.asked)
            if (!data.asked) {
                // The question is put in the same turn as the saving.
                compare(shown.count, 0)
                return
            }
            tryCompare(question, "opened", true)
            compare(question.title, "Workspace")
            compare(question.text, "Open the default workspace now?")
            compare(question.confirmButtonText, "Open Default")
            compare(question.denyButtonText, "Don't Open")
            compare(w.settings.loadWhichWorkspaceWhenOpeningApp, AppSettingsModel.LOAD_DEFAULT_WORKSPACE)
            mouseClick(footerButton(question, "Don't Open"))
            tryCompare(question, "visible", false)
        }

        // "Open Default" opens the default workspace.
        function test_openDefaultOpensTheDefaultWorkspace() {
            newWindow()
            // A default workspace of two tabs; the current one is new and empty.
            backend.workspace.newUntitled()
            backend.windows.at(0).addTab()
            backend.windows.at(0).addTab()
            verify(backend.workspace.save(backend.defaultWorkspaceUrl))
            backend.workspace.newUntitled()
            const w = currentWindow()
            wait(200)
            w.backend.workspaceDirty = false
            compare(w.model.tabs.size, 0)
            const dialog = openDialog(w)
            showTab(dialog, 1)
            clickControl(dialog, "defaultWhenOpeningApplicationLoadWorkspaceRadioButton")
            save(dialog)
            const question = windowPopup(w, "confirmationPromiseDialog")
            tryCompare(question, "opened", true)
            mouseClick(footerButton(question, "Open Default"))
            tryCompare(question, "visible", false)

            tryVerify(() => w.backend.workspace.url === w.backend.defaultWorkspaceUrl, 10000)
            tryCompare(w.backend.windows.at(0).tabs, "size", 2, 10000)
            if (w.view.openWorkspaceProgressDialog.visible)
                w.view.openWorkspaceProgressDialog.close()
        }

        // ---- the choices written at once --------------------------------------

        function test_theLanguageIsWrittenAtOnceAndNamesTheManual() {
            const w = newWindow()
            const dialog = openDialog(w)
            const g = dialog.globalSettingsScrollView
            clickControl(dialog, "overrideLanguageLeftSwitch")
            verify(w.settings.overrideLanguage, "stored at once")
            compare(w.settings.overrideLanguageTsFileCode, "")
            compare(g.languageComboBox.currentIndex, -1)
            verify(g.languageComboBox.enabled)
            compare(g.languageComboBox.count, 22)
            compare(g.languageComboBox.textAt(5), "German")
            pick(g.languageComboBox, 5)
            compare(w.settings.overrideLanguageTsFileCode, "de_DE")
            cancel(dialog)
            verify(w.settings.overrideLanguage, "kept by Cancel")
            compare(w.settings.overrideLanguageTsFileCode, "de_DE")
            // Off keeps the code; the list is disabled but shows it.
            const again = openDialog(w)
            compare(again.globalSettingsScrollView.languageComboBox.currentIndex, 5)
            clickControl(again, "overrideLanguageLeftSwitch")
            verify(!w.settings.overrideLanguage)
            compare(again.globalSettingsScrollView.languageComboBox.currentIndex, 5)
            verify(!again.globalSettingsScrollView.languageComboBox.enabled)
            clickControl(again, "overrideLanguageLeftSwitch")
            verify(w.settings.overrideLanguage)
            cancel(again)
            // The icon bar's manual button now asks for the German manual;
            // the program's folder holds none, so the message names the
            // language and the desktop is asked for nothing.
            TestSupport.recordOpenedUrls()
            mouseClick(findIn(w.iconBar, "manualButton"))
            const message = windowPopup(w, "genericMessageDialog")
            tryVerify(() => message.visible, 3000)
            const text = TestSupport.findNamed(message, "messageText").text
            verify(text.indexOf("de_DE") >= 0, text)
            compare(TestSupport.openedUrls().length, 0)
            message.accept()
        }

        function test_theRoiDefaultsAreWrittenAtOnce() {
            const w = newWindow()
            const dialog = openDialog(w)
            showTab(dialog, 3)
            const position = part(dialog, "defaultRoiLabelPositionComboBox")
            const statistic = part(dialog, "defaultRoiOnImageStatComboBox")
            compare(position.count, 8)
            compare(statistic.count, 15)
            compare(position.textAt(7), "Bottom Right")
            compare(statistic.textAt(14), "Bottom Right Value")
            pick(position, 7)
            compare(w.settings.defaultRoiLabelPosition, 7, "stored at once")
            pick(statistic, 3)
            compare(w.settings.defaultRoiOnImageStat, 3)
            cancel(dialog)
            compare(w.settings.defaultRoiLabelPosition, 7, "kept by Cancel")
            compare(w.settings.defaultRoiOnImageStat, 3)
            const again = openDialog(w)
            showTab(again, 3)
            compare(part(again, "defaultRoiLabelPositionComboBox").currentIndex, 7)
            compare(part(again, "defaultRoiOnImageStatComboBox").currentIndex, 3)
            cancel(again)
        }

        // ---- the Workspaces and Modules tabs ---------------------------------

        function test_resetModuleNumbering_data() {
            return [{ tag: "cancel", save: false, suffix: "3" }, { tag: "save", save: true, suffix: "1" }]
        }

        function test_resetModuleNumbering(data) {
            const w = newWindow()
            w.backend.incrementModuleNameSuffix(ModuleKind.HISTOGRAM_PLOT)
            w.backend.incrementModuleNameSuffix(ModuleKind.HISTOGRAM_PLOT)
            verify(w.backend.getNextModuleName(ModuleKind.HISTOGRAM_PLOT).endsWith("3"),
                   w.backend.getNextModuleName(ModuleKind.HISTOGRAM_PLOT))
            w.backend.workspaceDirty = false
            const dialog = openDialog(w)
            showTab(dialog, 1)
            clickControl(dialog, "resetModuleNumberingButton")
            compare(part(dialog, "resetModuleNumberingPendingNote").text, "Pending save.")
            if (data.save)
                save(dialog)
            else
                cancel(dialog)
            verify(w.backend.getNextModuleName(ModuleKind.HISTOGRAM_PLOT).endsWith(data.suffix),
                   w.backend.getNextModuleName(ModuleKind.HISTOGRAM_PLOT))
            // Saved, the reset marks the workspace changed.
            if (data.save)
                verify(w.backend.workspaceDirty)
        }

        // What the bins field lets the user type, and what Save does with it.
        function test_theBinsField_data() {
            return [
                { tag: "8192", typed: "8192", text: "8192", acceptable: true, stored: 8192 },
                { tag: "2", typed: "2", text: "2", acceptable: true, stored: 2 },
                { tag: "1", typed: "1", text: "1", acceptable: false },
                { tag: "0", typed: "0", text: "0", acceptable: false },
                { tag: "9000", typed: "9000", text: "9000", acceptable: false },
                { tag: "8193", typed: "8193", text: "8193", acceptable: false },
                { tag: "empty", typed: "", text: "", acceptable: false },
                { tag: "five digits", typed: "10000", text: "1000", acceptable: true, stored: 1000 },
                { tag: "group separator", typed: "1,024", text: "1024", acceptable: true, stored: 1024 },
                { tag: "sign", typed: "-5", text: "5", acceptable: true, stored: 5 },
                { tag: "plus", typed: "+12", text: "12", acceptable: true, stored: 12 },
                { tag: "letters", typed: "abc", text: "", acceptable: false }
            ]
        }

        function test_theBinsField(data) {
            const w = newWindow()
            w.settings.histogramInitialBins = 500
            const dialog = openDialog(w)
            showTab(dialog, 2)
            const field = part(dialog, "histogramInitialBinsTextField")
            replaceText(field, data.typed)
            compare(field.text, data.text)
            compare(field.extraValidatorAcceptableInput, data.acceptable)
            // A count Save cannot take holds Save back, as a precision would.
            compare(dialog.okButton.enabled, data.acceptable)
            if (data.acceptable) {
                save(dialog)
                compare(w.settings.histogramInitialBins, data.stored)
            } else {
                verify(Qt.colorEqual(field.background.border.color, "red"))
                cancel(dialog)
                compare(w.settings.histogramInitialBins, 500)
            }
        }

        // ---- the ROIs tab ------------------------------------------------------

        function test_theOpacityCaption_data() {
            return [
                { tag: "0.7", value: 0.7, caption: "70" },
                { tag: "0.537", value: 0.537, caption: "54" },
                { tag: "0.125", value: 0.125, caption: "13" },
                { tag: "1", value: 1, caption: "100" }
            ]
        }

        function test_theOpacityCaption(data) {
            const w = newWindow()
            const dialog = openDialog(w)
            showTab(dialog, 3)
            const slider = part(dialog, "opacitySlider")
            compare(slider.from, 0.1)
            compare(slider.to, 1.0)
            compare(slider.stepSize, 0.1)
            compare(slider.snapMode, Slider.NoSnap)
            dialog.roiLabelOpacity = data.value
            compare(part(dialog, "opacityCaption").text, "Label Opacity (" + data.caption + "%)")
            // Dragged to the left end: 0.1 and 10 %, staged only.
            mouseDrag(slider.handle, slider.handle.width / 2, slider.handle.height / 2, -slider.width, 0)
            tryCompare(part(dialog, "opacityCaption"), "text", "Label Opacity (10%)")
            fuzzyCompare(dialog.roiLabelOpacity, 0.1, 1e-6)
            fuzzyCompare(w.settings.roiLabelOpacity, 0.7, 1e-6)
            cancel(dialog)
        }

        // The preview follows the staged values before anything is saved.
        function test_thePreviewFollowsTheStagedValues() {
            const w = newWindow()
            const dialog = openDialog(w)
            showTab(dialog, 3)
            const preview = dialog.roiSettingsScrollView.roiLabelSettingsPreview
            compare(preview.width, 272)
            compare(preview.height, 194)
            clickControl(dialog, "largeTextSizeButton")
            compare(preview.roiLabelPixelSize, 21)
            clickControl(dialog, "drawRoiMaxMinSwitch")
            verify(preview.drawMinMaxMarkers)
            clickControl(dialog, "drawRoiNamesSwitch")
            verify(!preview.drawRoiName)
            dialog.roiLabelOpacity = 0.4
            fuzzyCompare(preview.roiLabelOpacity, 0.4, 1e-6)
            compare(w.settings.roiLabelPixelSize, 11, "nothing stored")
            verify(w.settings.drawRoiNames)
            cancel(dialog)
        }

        // ---- the manufacturing shortcut ----------------------------------------

        function test_theManufacturingShortcut_data() {
            const rows = []
            for (let tab = 0; tab < 8; ++tab)
                rows.push({ tag: "player tab " + tab, player: true, tab: tab, after: tab === 7 ? 0 : tab })
            for (const tab of [4, 8, 9, 10])
                rows.push({ tag: "full tab " + tab, player: false, tab: tab, after: tab >= 9 ? 0 : tab })
            return rows
        }

        function test_theManufacturingShortcut(data) {
            const w = newWindow()
            // Hidden, the dialog's shortcut is off.
            verify(!madeDialog(w).manufacturingShortcut.enabled)
            ImageViewSupport.keyClick(w.view, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            verify(!w.settings.showManufacturingSettings)

            const dialog = data.player ? openDialog(w) : openFullEdition(w)
            verify(dialog.manufacturingShortcut.enabled)
            const count = dialog.tabListView.tabCount
            ImageViewSupport.keyClick(w.view, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            verify(w.settings.showManufacturingSettings, "shown")
            compare(String(TestSupport.storedSetting("showManufacturingSettings")), "true", "and stored")
            compare(dialog.tabListView.tabCount, count + (data.player ? 1 : 2))
            showTab(dialog, data.tab)
            ImageViewSupport.keyClick(w.view, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            verify(!w.settings.showManufacturingSettings)
            compare(dialog.tabListView.tabCount, count)
            compare(dialog.appSettingsColumnLayout.selectedListViewTabIndex, data.after)
            cancel(dialog)
        }

        // ---- the other edition's serial trigger ------------------------------

        function test_theSerialTrigger_data() {
            return [
                { tag: "stored port offered", ports: ["ttyS0", "ttyUSB1"], stored: "ttyUSB1", on: true, index: 1,
                  savedPort: "ttyUSB1" },
                { tag: "stored port gone", ports: ["ttyS0", "ttyUSB1"], stored: "ttyACM9", on: true, index: 0,
                  savedPort: "ttyS0" },
                { tag: "off keeps the port", ports: ["ttyS0"], stored: "", on: false, index: 0, savedPort: "ttyS0" },
                { tag: "no ports", ports: [], stored: "ttyS0", on: true, index: -1, savedPort: "" }
            ]
        }

        function test_theSerialTrigger(data) {
            TestSupport.storeSetting("serialTriggerPort", data.stored)
            TestSupport.storeSetting("serialTriggerEnabled", data.on)
            const w = newWindow()
            const trigger = newTrigger(data.ports)
            const dialog = openFullEdition(w, trigger)
            const hardware = dialog.hardwareSettingsScrollView
            compare(hardware.useSerialTriggerSwitch.checked, data.on)
            compare(hardware.serialPortComboBox.currentIndex, data.index)
            save(dialog)
            compare(w.settings.serialTriggerEnabled, data.on)
            compare(trigger.enabled, data.on)
            if (data.on) {
                compare(trigger.portIndex, data.index)
                compare(trigger.port, "untouched")
            } else {
                compare(trigger.portIndex, -2)
                compare(trigger.port, "")
            }
            compare(w.settings.serialTriggerPort, data.savedPort)
        }

        // The player edition leaves the trigger and its preferences alone.
        function test_thePlayerTouchesNoTrigger() {
            TestSupport.storeSetting("serialTriggerPort", "ttyS0")
            const w = newWindow()
            const trigger = newTrigger(["ttyS0"])
            madeDialog(w).remoteStart = trigger
            const dialog = openDialog(w)
            verify(dialog.isPlayer)
            compare(dialog.hardwareSettingsScrollView.serialPortComboBox.count, 0)
            const enabledSpy = spy(w.settings, "serialTriggerEnabledChanged")
            const portSpy = spy(w.settings, "serialTriggerPortChanged")
            save(dialog)
            compare(enabledSpy.count, 0)
            compare(portSpy.count, 0)
            compare(trigger.port, "untouched")
            compare(trigger.portIndex, -2)
            compare(TestSupport.storedSetting("serialTriggerEnabled"), undefined)
        }

        // ---- the time-zone lock -------------------------------------------------

        function test_anExportLocksTheTimeZones() {
            const w = newWindow()
            const module = Flows.openRecording(testCase, ImageViewSupport, w.backend, "zones", 1, 32, 24)
            const document = module.documentModel
            // Opened while nothing exports, an export starts, Save: the two
            // time-zone preferences stay as stored, the rest is saved.
            let dialog = openDialog(w)
            verify(dialog.canModifyTimezoneProperties)
            pick(part(dialog, "treatUnknownTimezoneAsComboBox"), 0)
            clickControl(dialog, "neverWhenFileIsClosedRadioButton")
            verify(TestSupport.holdExport(document))
            verify(w.backend.atLeastOneDocModelIsRecordingOrExporting())
            const zoneSpy = spy(w.settings, "treatUnknownTimezoneAsChanged")
            save(dialog)
            compare(zoneSpy.count, 0)
            compare(w.settings.treatUnknownTimezoneAs, 2)
            compare(w.settings.saveSettingsToFiles, 2)
            // Opened during the export: locked with the notice until the next
            // opening, even after the export has ended.
            dialog = openDialog(w)
            verify(!dialog.canModifyTimezoneProperties)
            verify(part(dialog, "timezoneLockNotice").visible)
            verify(!part(dialog, "treatUnknownTimezoneAsComboBox").enabled)
            verify(!part(dialog, "displayTimezoneComboBox").enabled)
            verify(TestSupport.releaseExport(), "the held export ended")
            verify(!w.backend.atLeastOneDocModelIsRecordingOrExporting())
            verify(!dialog.canModifyTimezoneProperties)
            cancel(dialog)
            dialog = openDialog(w)
            verify(dialog.canModifyTimezoneProperties)
            verify(!part(dialog, "timezoneLockNotice").visible)
            pick(part(dialog, "displayTimezoneComboBox"), 0)
            save(dialog)
            compare(w.settings.displayTimezone, 0)
        }

        // ---- the nested dialogs --------------------------------------------------

        // Once the store is emptied the pending edits are dropped, so that the
        // next Save cannot write them back.
        function test_resetAllSettingsDropsThePendingEdits() {
            const w = newWindow()
            const dialog = openDialog(w)
            w.settings.drawRoiNames = false
            const hotkeys = w.settings.hotkeyListModel
            w.settings.prepHotkeyEditor(19)
            w.settings.hotkeyEditorModifiers = 0
            w.settings.hotkeyEditorKeycode = Qt.Key_F12
            w.settings.setHotkeyAndMarkAsModified()
            verify(hotkeys.at(19).hasBeenModified)
            w.settings.temperaturePrecisionModel.statsMean = 4
            dialog.resetDlg.open()
            tryCompare(dialog.resetDlg, "opened", true)
            compare(dialog.resetDlg.title, "Zylo Orbanel")
            dialog.resetDlg.accept()
            tryCompare(dialog.resetDoneDlg, "opened", true)
            compare(TestSupport.storedSetting("drawRoiNames"), undefined, "the store is empty")
            verify(!hotkeys.at(19).hasBeenModified, "the hotkey edit is dropped")
            compare(w.settings.temperaturePrecisionModel.statsMean, 2, "the precision edit is dropped")
            verify(dialog.opened, "the dialog stays open behind the notice")
            dialog.resetDoneDlg.accept()
            tryCompare(dialog, "visible", false)
            w.settings.commitHotkeyChanges()
            w.settings.commitPrecisionChanges()
            compare(TestSupport.storedSetting("hotkeyActiveExportNonradioImage"), undefined)
            compare(TestSupport.storedSetting("temperatureStatsMean"), undefined)
        }

        // A file the model could not write is said in the window's message.
        function test_anUnwrittenFileIsReported() {
            const w = newWindow()
            const dialog = openDialog(w)
            const note = TestSupport.writeTextFile("note.txt", "x")
            verify(note !== "")
            dialog.saveZezTagsXmlDialog.open()
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(note + "/tags.xml"))
            const message = windowPopup(w, "genericMessageDialog")
            tryCompare(message, "visible", true)
            verify(message.text.startsWith("The tag definitions could not be written."), message.text)
            verify(message.text.indexOf("note.txt/tags.xml") >= 0, message.text)
            message.accept()
            tryCompare(message, "visible", false)
            // One that was written says nothing.
            const sheet = TestSupport.recordingsFolderUrl() + "/sheet.html"
            dialog.saveCheatsheetFileDialog.open()
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(sheet))
            tryVerify(() => TestSupport.readTextFile(sheet) !== "", 3000)
            verify(!message.visible)
            cancel(dialog)
        }

        // ---- the Hotkeys tab and the hotkey editor ------------------------

        function hotkeyIndex(w, actionName) {
            const list = w.settings.hotkeyListModel
            for (let i = 0; i < list.size; ++i)
                if (list.at(i).actionName === actionName)
                    return i
            verify(false, "no hotkey " + actionName)
            return -1
        }

        // The shown row of the action, in whichever section shows it.
        function hotkeyRow(dialog, w, actionName) {
            const index = hotkeyIndex(w, actionName)
            const repeaters = dialog.hotkeysSettingsScrollView.sectionRepeaters
            // The view's list reaches this engine without its length.
            for (let i = 0; i < 3; ++i) {
                const row = repeaters[i].itemAt(index)
                if (row && row.visible)
                    return row
            }
            return null
        }

        // The row's edit button clicked: the editor open on it.
        function editHotkey(dialog, w, actionName) {
            showTab(dialog, 4)
            const row = hotkeyRow(dialog, w, actionName)
            verify(row, actionName)
            const button = findIn(row, row.editButtonName)
            verify(button && button.visible, actionName + " has an edit button")
            reveal(button)
            mouseClick(button)
            const editor = dialog.hotkeyEditorDialog
            tryCompare(editor, "opened", true)
            tryVerify(() => editor.keycodeTextField.activeFocus)
            return editor
        }

        function editorPart(editor, name) {
            return findIn(editor.contentItem, name) || findIn(editor.footer, name)
        }

        // The player's sections: the synchronized one hidden, the active
        // frame's only what the player has; each row in exactly one
        // section, its edit button for the editable ones.
        function test_theHotkeySections() {
            const w = newWindow()
            const dialog = openDialog(w)
            showTab(dialog, 4)
            const panel = dialog.hotkeysSettingsScrollView
            verify(panel.visible)
            compare(findIn(panel, "appWideHotkeysTitle").visible, true)
            compare(findIn(panel, "allContextHotkeysTitle").visible, false)
            compare(findIn(panel, "frameHotkeysTitle").visible, true)
            const list = w.settings.hotkeyListModel
            const contexts = [HotkeyModel.HOTKEY_CONTEXT_APP_WIDE, HotkeyModel.HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES,
                              HotkeyModel.HOTKEY_CONTEXT_ACTIVE_FRAME]
            for (let i = 0; i < list.size; ++i) {
                const hotkey = list.at(i)
                const expected = hotkey.context === HotkeyModel.HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES ? -1
                               : hotkey.context === HotkeyModel.HOTKEY_CONTEXT_ACTIVE_FRAME && !hotkey.availableToPlayer ? -1
                               : contexts.indexOf(hotkey.context)
                for (let section = 0; section < 3; ++section) {
                    const row = panel.sectionRepeaters[section].itemAt(i)
                    compare(row.visible, section === expected, hotkey.actionName + " in section " + section)
                    compare(row.height, section === expected ? 48 : 0)
                    if (section === expected)
                        compare(findIn(row, row.editButtonName).visible, hotkey.editable, hotkey.actionName)
                }
            }
            // The first app-wide row passes its index in the whole list.
            const openFile = hotkeyRow(dialog, w, "Open File")
            compare(openFile.index, hotkeyIndex(w, "Open File"))
            cancel(dialog)
        }

        // The editor over "Step Forward 1 Frame" (Ctrl+Right), each case a
        // press or a row of presses: the field's text, the conflict named
        // (or none) and whether Save can be pressed.
        function test_theHotkeyEditorCaptures_data() {
            const ctrl = Qt.ControlModifier
            const shift = Qt.ShiftModifier
            return [
                // The model's text of a code without key part is empty.
                { tag: "a modifier alone", keys: [[Qt.Key_Control, ctrl]], text: "", conflict: "", save: false },
                { tag: "a modifier with a key", keys: [[Qt.Key_Control, ctrl], [Qt.Key_F11, ctrl | shift]],
                  text: "Ctrl+Shift+F11", conflict: "", save: true },
                { tag: "a modifier added to the row's own key", keys: [[Qt.Key_Right, ctrl | shift]],
                  text: "Ctrl+Shift+Right", conflict: "", save: true },
                { tag: "a modifier taken from the row's own key", keys: [[Qt.Key_Right, 0]], text: "Right",
                  conflict: "Move ROI Right", save: false },
                { tag: "the row's own combination", keys: [[Qt.Key_Right, ctrl]], text: "Ctrl+Right", conflict: "",
                  save: true },
                { tag: "in use", keys: [[Qt.Key_Space, 0]], text: "Space", conflict: "Start/Stop Playback", save: false },
                { tag: "Tab", keys: [[Qt.Key_Tab, 0]], text: "Tab", conflict: "Select Next ROI", save: false },
                { tag: "the manufacturing shortcut", keys: [[Qt.Key_M, ctrl | shift]], text: "Ctrl+Shift+M", conflict: "",
                  save: true }
            ]
        }

        function test_theHotkeyEditorCaptures(data) {
            const w = newWindow()
            const dialog = openDialog(w)
            const editor = editHotkey(dialog, w, "Step Forward 1 Frame")
            compare(editor.width, 500)
            compare(editor.height, 230)
            compare(editor.title, "Hotkey Editor")
            compare(editorPart(editor, "hotkeyEditorActionName").text, "Step Forward 1 Frame")
            compare(editor.keycodeTextField.text, "Ctrl+Right")
            verify(editorPart(editor, "hotkeyEditorNoConflict").visible)
            // Saving at once keeps the row's own keys.
            verify(editorPart(editor, "hotkeyEditorSaveButton").enabled)
            for (const key of data.keys)
                keyClick(key[0], key[1])
            compare(editor.keycodeTextField.text, data.text)
            const conflict = editorPart(editor, "hotkeyEditorConflict")
            compare(conflict.visible, data.conflict !== "")
            compare(editorPart(editor, "hotkeyEditorNoConflict").visible, data.conflict === "")
            if (data.conflict !== "")
                compare(conflict.text, "Used by \"" + data.conflict + "\"")
            compare(editorPart(editor, "hotkeyEditorSaveButton").enabled, data.save)
            // The field took the key: the dialogs stay, nothing else fired.
            verify(editor.opened && dialog.opened, "the dialogs stay open")
            verify(!w.settings.showManufacturingSettings)
            verify(editor.keycodeTextField.activeFocus, "the focus stays in the key field")
            mouseClick(editorPart(editor, "hotkeyEditorCancelButton"))
            tryCompare(editor, "visible", false)
            verify(!w.settings.hotkeyListModel.at(hotkeyIndex(w, "Step Forward 1 Frame")).hasBeenModified)
            cancel(dialog)
        }

        // A bare Escape closes the editor as Cancel does (Escape is a fixed
        // binding: it could never be saved) and nothing below it.
        function test_escapeClosesTheEditorAlone() {
            const w = newWindow()
            const dialog = openDialog(w)
            const editor = editHotkey(dialog, w, "Step Forward 1 Frame")
            keyClick(Qt.Key_F11, Qt.ControlModifier | Qt.ShiftModifier)
            keyClick(Qt.Key_Escape)
            tryCompare(editor, "visible", false)
            verify(dialog.opened, "the dialog stays open")
            const hotkey = w.settings.hotkeyListModel.at(hotkeyIndex(w, "Step Forward 1 Frame"))
            compare(hotkey.keycodeHumanReadable, "Ctrl+Right")
            verify(!hotkey.hasBeenModified)
            cancel(dialog)
        }

        // A saved edit shows in the accent colour until the dialog's Save
        // stores it or its Cancel drops it.
        function test_anEditIsStagedUntilSaveOrCancel_data() {
            return [{ tag: "save", save: true }, { tag: "cancel", save: false }]
        }

        function test_anEditIsStagedUntilSaveOrCancel(data) {
            const w = newWindow()
            const dialog = openDialog(w)
            const editor = editHotkey(dialog, w, "Step Forward 1 Frame")
            keyClick(Qt.Key_F11, Qt.ControlModifier | Qt.ShiftModifier)
            mouseClick(editorPart(editor, "hotkeyEditorSaveButton"))
            tryCompare(editor, "visible", false)
            const index = hotkeyIndex(w, "Step Forward 1 Frame")
            const hotkey = w.settings.hotkeyListModel.at(index)
            verify(hotkey.hasBeenModified)
            const keys = findIn(hotkeyRow(dialog, w, "Step Forward 1 Frame"), "hotkeyKeysLabel")
            compare(keys.text, "Ctrl+Shift+F11")
            verify(Qt.colorEqual(keys.color, ZyloColors.zyloAccentBlue))
            const code = Qt.ControlModifier | Qt.ShiftModifier | Qt.Key_F11
            if (data.save) {
                save(dialog)
                compare(Number(TestSupport.storedSetting("hotkeyActiveForwardFrame")), code)
            } else {
                cancel(dialog)
                compare(TestSupport.storedSetting("hotkeyActiveForwardFrame"), undefined)
            }
            const again = openDialog(w)
            showTab(again, 4)
            const row = hotkeyRow(again, w, "Step Forward 1 Frame")
            compare(findIn(row, "hotkeyKeysLabel").text, data.save ? "Ctrl+Shift+F11" : "Ctrl+Right")
            verify(Qt.colorEqual(findIn(row, "hotkeyKeysLabel").color, "white"))
            cancel(again)
        }

        // Reset asks first; confirmed, every key is its default at once and
        // Cancel does not bring the stored ones back.
        function test_resetHotkeys_data() {
            return [{ tag: "confirmed", answer: "Reset" }, { tag: "refused", answer: "Don't Reset" }]
        }

        function test_resetHotkeys(data) {
            TestSupport.storeSetting("hotkeyActiveForwardFrame", Qt.Key_F9)
            const w = newWindow()
            const dialog = openDialog(w)
            const editor = editHotkey(dialog, w, "Open File")
            keyClick(Qt.Key_F11, Qt.ControlModifier | Qt.ShiftModifier)
            mouseClick(editorPart(editor, "hotkeyEditorSaveButton"))
            tryCompare(editor, "visible", false)
            clickControl(dialog, "resetToDefaultHotkeysButton")
            const question = windowPopup(w, "confirmationPromiseDialog")
            tryCompare(question, "opened", true)
            compare(question.title, "Confirm")
            compare(question.text, "Reset all hotkeys to their defaults? This cannot be undone by canceling out of the Application Settings dialog. ")
            mouseClick(footerButton(question, data.answer))
            tryCompare(question, "visible", false)
            const list = w.settings.hotkeyListModel
            const forwardIndex = hotkeyIndex(w, "Step Forward 1 Frame")
            if (data.answer === "Reset")
                tryVerify(() => list.at(forwardIndex).keycodeHumanReadable === "Ctrl+Right", 3000, "the keys reset")
            const forward = list.at(forwardIndex)
            const open = list.at(hotkeyIndex(w, "Open File"))
            if (data.answer === "Reset") {
                compare(forward.keycodeHumanReadable, "Ctrl+Right")
                compare(open.keycodeHumanReadable, "Ctrl+O")
                verify(!open.hasBeenModified)
                compare(TestSupport.storedSetting("hotkeyActiveForwardFrame"), undefined)
                // The rows were made anew over the rebuilt list.
                compare(findIn(hotkeyRow(dialog, w, "Open File"), "hotkeyKeysLabel").text, "Ctrl+O")
            } else {
                compare(forward.keycodeHumanReadable, "F9")
                compare(open.keycodeHumanReadable, "Ctrl+Shift+F11")
                verify(open.hasBeenModified)
            }
            cancel(dialog)
            compare(w.settings.hotkeyListModel.at(hotkeyIndex(w, "Step Forward 1 Frame")).keycodeHumanReadable,
                    data.answer === "Reset" ? "Ctrl+Right" : "F9")
        }

        // The cheat sheet through the footer's file dialog, with an unsaved
        // edit; a file that cannot be written is said in the window's
        // message dialog.
        function test_theCheatSheet_data() {
            return [{ tag: "written", writable: true }, { tag: "unwritable", writable: false }]
        }

        function test_theCheatSheet(data) {
            const w = newWindow()
            const dialog = openDialog(w)
            const editor = editHotkey(dialog, w, "Step Forward 1 Frame")
            keyClick(Qt.Key_F11, Qt.ControlModifier | Qt.ShiftModifier)
            mouseClick(editorPart(editor, "hotkeyEditorSaveButton"))
            tryCompare(editor, "visible", false)
            // Below a file no sheet can be written.
            const note = TestSupport.writeTextFile("sheet-note.txt", "x")
            const sheet = data.writable ? TestSupport.recordingsFolderUrl() + "/keys.html" : note + "/keys.html"
            clickControl(dialog, "generateCheatsheetButton")
            tryVerify(() => TestSupport.fileDialogShown(), 3000)
            verify(TestSupport.acceptFileDialog(sheet))
            const message = windowPopup(w, "genericMessageDialog")
            if (data.writable) {
                tryVerify(() => TestSupport.readTextFile(sheet) !== "", 3000)
                const html = TestSupport.readTextFile(sheet)
                verify(html.indexOf("Ctrl+Shift+F11") > 0, "the unsaved edit is listed")
                verify(html.indexOf("Step Forward 1 Frame") > 0)
                verify(!message || !message.visible)
            } else {
                tryVerify(() => message && message.visible, 3000)
                verify(message.text.indexOf("The cheat sheet could not be written.") === 0, message.text)
                message.accept()
                tryCompare(message, "visible", false)
            }
            cancel(dialog)
        }

        // ---- the Precision tab ---------------------------------------------

        readonly property var validatedPrecisionFields: {
            const stems = ["base", "mean", "stdDev", "min", "max", "center", "pixelArea", "area", "length",
                           "emissivity", "distance"]
            const names = []
            for (const stem of stems)
                for (const unit of ["Temperature", "Radiance", "Counts"])
                    names.push(stem + unit + "TextField")
            return names
        }

        function showPrecision(dialog) {
            showTab(dialog, 5)
            verify(dialog.precisionSettingsScrollView.visible)
        }

        function clearField(field) {
            reveal(field)
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
        }

        // Typed input against the validator of 0 to 4: what stays in the
        // field, whether it can be taken, and the frame and asterisk
        // colours with the focus elsewhere.
        function test_thePrecisionFieldsValidator_data() {
            return [
                { tag: "empty", typed: "", text: "", acceptable: false },
                { tag: "lower bound", typed: "0", text: "0", acceptable: true },
                { tag: "upper bound", typed: "4", text: "4", acceptable: true },
                { tag: "one above", typed: "5", text: "5", acceptable: false },
                { tag: "two digits", typed: "12", text: "1", acceptable: true },
                { tag: "a sign", typed: "-", text: "", acceptable: false },
                { tag: "letters", typed: "ab", text: "", acceptable: false },
                { tag: "a plus sign", typed: "+3", text: "+3", acceptable: true, stored: 3 },
                { tag: "a leading zero", typed: "03", text: "03", acceptable: true, stored: 3 }
            ]
        }

        function test_thePrecisionFieldsValidator(data) {
            const w = newWindow()
            const dialog = openDialog(w)
            showPrecision(dialog)
            const field = part(dialog, "meanRadianceTextField")
            verify(field.showAsteriskIndicator)
            clearField(field)
            typeText(data.typed)
            compare(field.text, data.text)
            compare(field.acceptableInput, data.acceptable)
            keyClick(Qt.Key_Return)
            // The focus elsewhere: the frame is no longer the focus's.
            mouseClick(part(dialog, "meanCountsTextField"))
            tryVerify(() => !field.activeFocus)
            const frame = field.background.border.color
            verify(Qt.colorEqual(frame, data.acceptable ? "#171720" : "red"), "frame " + frame)
            const asterisk = findIn(field, "asteriskIndicator")
            verify(asterisk.visible)
            verify(Qt.colorEqual(asterisk.color, data.acceptable ? "white" : "red"))
            verify(Qt.colorEqual(findIn(field, "asteriskBackground").border.color, frame))
            compare(dialog.okButton.enabled, data.acceptable)
            if (data.stored !== undefined)
                compare(w.settings.radiancePrecisionModel.statsMean, data.stored)
            else if (!data.acceptable)
                compare(w.settings.radiancePrecisionModel.statsMean, 3)
            cancel(dialog)
        }

        // Each of the fields Save depends on, cleared, disables it until it
        // holds a digit again; the others do not.
        function test_everyValidatedFieldGatesSave() {
            const w = newWindow()
            const dialog = openDialog(w)
            showPrecision(dialog)
            for (const name of validatedPrecisionFields) {
                const field = part(dialog, name)
                verify(field, name)
                clearField(field)
                verify(!dialog.okButton.enabled, name + " cleared disables Save")
                keyClick("2")
                verify(dialog.okButton.enabled, name + " with a digit enables Save")
            }
            for (const name of ["imgViewGeneralTemperatureTextField", "imgViewColorBarTextField",
                                "imgViewRoiOnImageStatCountsTextField", "sumCountsTextField", "intensityRadianceTextField"]) {
                const field = part(dialog, name)
                verify(field, name)
                clearField(field)
                verify(!field.acceptableInput)
                verify(dialog.okButton.enabled, name + " takes no part in Save's check")
                keyClick("1")
            }
            cancel(dialog)
        }

        // The grid's rows: N/A where a family has no value, the asterisk
        // on the radiance fields of exponential notation only.
        function test_theGridsCells() {
            const w = newWindow()
            const dialog = openDialog(w)
            showPrecision(dialog)
            for (const name of ["sumTemperatureTextField", "sumRadianceTextField", "intensityTemperatureTextField",
                                "intensityCountsTextField"])
                verify(!part(dialog, name), name + " is N/A")
            const starred = ["base", "imgViewGeneral", "imgViewRoiOnImageStat", "mean", "intensity", "stdDev", "min",
                             "max", "center"]
            for (const stem of starred.concat(["pixelArea", "area", "length", "emissivity", "distance"])) {
                const field = part(dialog, stem + "RadianceTextField")
                compare(field.showAsteriskIndicator, starred.indexOf(stem) >= 0, stem)
                compare(part(dialog, stem === "intensity" ? "intensityRadianceTextField" : stem + "CountsTextField")
                        .showAsteriskIndicator, stem === "intensity", stem + " counts")
            }
            verify(part(dialog, "imgViewColorBarTextField").showAsteriskIndicator)
            cancel(dialog)
        }

        // An edit reaches the model on Return; Save stores it (a value at
        // its default leaves no key), Cancel reverts it and the field
        // shows the stored value again, also over text it never took.
        function test_precisionEditsSavedOrReverted_data() {
            return [{ tag: "save", save: true }, { tag: "cancel", save: false }]
        }

        function test_precisionEditsSavedOrReverted(data) {
            TestSupport.storeSetting("temperatureStatsMinimum", 3)
            const w = newWindow()
            const dialog = openDialog(w)
            showPrecision(dialog)
            const mean = part(dialog, "meanTemperatureTextField")
            clearField(mean)
            keyClick("4")
            keyClick(Qt.Key_Return)
            compare(w.settings.temperaturePrecisionModel.statsMean, 4)
            // Back to the default: nothing stays stored for it.
            const minimum = part(dialog, "minTemperatureTextField")
            compare(minimum.text, "3")
            clearField(minimum)
            keyClick("2")
            keyClick(Qt.Key_Return)
            // Text never taken.
            const area = part(dialog, "imgViewGeneralRadianceTextField")
            clearField(area)
            keyClick("7")
            if (data.save) {
                save(dialog)
                compare(w.settings.temperaturePrecisionModel.statsMean, 4)
                compare(Number(TestSupport.storedSetting("temperatureStatsMean")), 4)
                // A value at its default leaves no key behind.
                compare(TestSupport.storedSetting("temperatureStatsMinimum"), undefined)
            } else {
                cancel(dialog)
                compare(w.settings.temperaturePrecisionModel.statsMean, 2)
                compare(w.settings.temperaturePrecisionModel.statsMinimum, 3)
            }
            const again = openDialog(w)
            showPrecision(again)
            compare(part(again, "meanTemperatureTextField").text, data.save ? "4" : "2")
            compare(part(again, "imgViewGeneralRadianceTextField").text, "3")
            verify(part(again, "imgViewGeneralRadianceTextField").acceptableInput)
            if (data.save)
                compare(part(again, "minTemperatureTextField").text, "2")
            cancel(again)
        }

        // A hand-edited store's 9 is shown as the 4 a field can take: the
        // dialog opens with Save enabled.
        function test_aStoredPrecisionAboveFourIsShownBounded() {
            TestSupport.storeSetting("temperatureStatsMean", 9)
            const w = newWindow()
            compare(w.settings.temperaturePrecisionModel.statsMean, 9)
            const dialog = openDialog(w)
            verify(dialog.okButton.enabled)
            showPrecision(dialog)
            const field = part(dialog, "meanTemperatureTextField")
            compare(field.text, "4")
            verify(field.acceptableInput)
            cancel(dialog)
        }

        // Reset asks first; confirmed, every field shows its default.
        function test_resetPrecision_data() {
            return [{ tag: "confirmed", answer: "Reset" }, { tag: "refused", answer: "Don't Reset" }]
        }

        function test_resetPrecision(data) {
            TestSupport.storeSetting("temperatureStatsMean", 3)
            const w = newWindow()
            const dialog = openDialog(w)
            showPrecision(dialog)
            clickControl(dialog, "resetPrecisionButton")
            const question = windowPopup(w, "confirmationPromiseDialog")
            tryCompare(question, "opened", true)
            compare(question.text, "Reset all precision values to their defaults? This cannot be undone by canceling out of the Application Settings dialog. ")
            mouseClick(footerButton(question, data.answer))
            tryCompare(question, "visible", false)
            const field = part(dialog, "meanTemperatureTextField")
            if (data.answer === "Reset") {
                tryCompare(field, "text", "2")
                compare(TestSupport.storedSetting("temperatureStatsMean"), undefined)
            } else {
                compare(field.text, "3")
            }
            cancel(dialog)
            compare(w.settings.temperaturePrecisionModel.statsMean, data.answer === "Reset" ? 2 : 3)
        }

        // The function list's filter: the rows shown, their highlight
        // pattern, the header, the notice and the list's height.
        function test_theFunctionFilter_data() {
            return [
                { tag: "all", typed: "", rows: 58, highlighted: 29 },
                { tag: "lower case", typed: "cel", rows: 1, highlighted: 1, names: ["Celsius"] },
                { tag: "upper case", typed: "CELSIUS", rows: 1, highlighted: 1, names: ["Celsius"] },
                { tag: "a unit sign", typed: "\u00b0", rows: 4, highlighted: 2 },
                { tag: "spectral", typed: "spectral", rows: 6, highlighted: 3 },
                { tag: "no match", typed: "zzz", rows: 0, highlighted: 0 }
            ]
        }

        function test_theFunctionFilter(data) {
            const w = newWindow()
            const dialog = openDialog(w)
            showPrecision(dialog)
            const functions = w.settings.functionPrecisionModel
            const filter = part(dialog, "functionPrecisionFilterField")
            reveal(filter)
            mouseClick(filter)
            typeText(data.typed)
            compare(functions.filter, data.typed)
            const list = dialog.precisionSettingsScrollView.functionPrecisionListView
            let shown = 0
            let highlighted = 0
            let expectHighlight = true
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                verify(row, "row " + i + " is made")
                if (!row.visible) {
                    compare(row.height, 0)
                    continue
                }
                ++shown
                compare(Qt.colorEqual(row.color, "#333333"), expectHighlight, "row " + i)
                if (expectHighlight)
                    ++highlighted
                expectHighlight = !expectHighlight
            }
            compare(shown, data.rows)
            compare(highlighted, data.highlighted)
            compare(list.headerItem.visible, data.rows > 0)
            compare(part(dialog, "noFilterResultsLabel").visible, data.rows === 0)
            tryCompare(list, "height", data.rows === 58 ? 59 + 58 * 38 : 480)
            const clear = part(dialog, "clearFilterButton")
            compare(clear.enabled, data.typed !== "")
            if (clear.enabled) {
                mouseClick(clear)
                compare(functions.filter, "")
                compare(filter.text, "")
            }
            cancel(dialog)
        }

        // A row of the Integer representation shows N/A; switched to Fixed
        // Point its digits field shows, takes a digit, and Cancel brings
        // the stored representation back.
        function test_aFunctionRowsRepresentationAndDigits() {
            const w = newWindow()
            const dialog = openDialog(w)
            showPrecision(dialog)
            const functions = w.settings.functionPrecisionModel
            const filter = part(dialog, "functionPrecisionFilterField")
            reveal(filter)
            mouseClick(filter)
            typeText("counts")
            const list = dialog.precisionSettingsScrollView.functionPrecisionListView
            let row = null
            for (let i = 0; i < list.count; ++i)
                if (list.itemAtIndex(i).visible && list.itemAtIndex(i).modelData.translatedName === "Counts")
                    row = list.itemAtIndex(i)
            verify(row, "the Counts row")
            compare(row.modelData.representation, FunctionResultPrecisionModel.RR_INTEGER)
            verify(findIn(row, "functionDigitsNotAvailable").visible)
            verify(!findIn(row, "functionDigitsField").visible)
            pick(findIn(row, "representationComboBox"), FunctionResultPrecisionModel.RR_FIXED_POINT)
            compare(row.modelData.representation, FunctionResultPrecisionModel.RR_FIXED_POINT)
            const digits = findIn(row, "functionDigitsField")
            verify(digits.visible)
            compare(digits.text, "0")
            clearField(digits)
            keyClick("5")
            keyClick(Qt.Key_Return)
            compare(row.modelData.precision, 0)
            clearField(digits)
            keyClick("3")
            keyClick(Qt.Key_Return)
            compare(row.modelData.precision, 3)
            pick(findIn(row, "representationComboBox"), FunctionResultPrecisionModel.RR_INTEGER)
            verify(findIn(row, "functionDigitsNotAvailable").visible)
            compare(row.modelData.precision, 3)
            cancel(dialog)
            compare(row.modelData.precision, 0)
            compare(functions.filter, "counts", "the filter is not staged")
            functions.clearFilter()
        }

        // ---- the window follows the Hotkeys and Precision tabs -------------

        // "Step Forward 1 Frame" given Ctrl+Shift+F11 in the editor, then
        // the dialog saved or cancelled: with Save the new keys step the
        // recording and the old ones no longer do; with Cancel the old ones
        // still do and the new ones do not. Each check that a key did
        // nothing is proved by a later key that did.
        function test_aNewStepKeyInTheWindow_data() {
            return [{ tag: "save", save: true }, { tag: "cancel", save: false }]
        }

        function test_aNewStepKeyInTheWindow(data) {
            const w = newWindow()
            const module = Flows.openRecording(testCase, ImageViewSupport, w.backend, "steps", 12, 160, 120)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            tryCompare(player, "playSpeed", 0)
            // Back at the first frame: a busy machine plays further before
            // the stop, and two steps from the end would find no frame.
            player.jumpTo(0)
            Flows.waitForWorkers(testCase, [module.documentModel])
            tryCompare(player, "frameNumber", 0)
            const dialog = openDialog(w)
            const editor = editHotkey(dialog, w, "Step Forward 1 Frame")
            keyClick(Qt.Key_F11, Qt.ControlModifier | Qt.ShiftModifier)
            mouseClick(editorPart(editor, "hotkeyEditorSaveButton"))
            tryCompare(editor, "visible", false)
            if (data.save)
                save(dialog)
            else
                cancel(dialog)
            // The picture clicked, as a user does before pressing keys.
            mouseClick(findIn(module.view, "imageryView"))
            const start = player.frameNumber
            const newKeys = () => ImageViewSupport.keyClick(w.view, Qt.Key_F11, Qt.ControlModifier | Qt.ShiftModifier)
            const oldKeys = () => ImageViewSupport.keyClick(w.view, Qt.Key_Right, Qt.ControlModifier)
            const working = data.save ? newKeys : oldKeys
            const dead = data.save ? oldKeys : newKeys
            working()
            tryCompare(player, "frameNumber", start + 1)
            dead()
            working()
            tryCompare(player, "frameNumber", start + 2)
            // Every step asked for so far answered: the other keys asked none.
            Flows.waitForWorkers(testCase, [module.documentModel])
            compare(player.frameNumber, start + 2, "the other keys did not step")
        }

        // The statistics module of a ROI shows its mean with the digits the
        // Precision tab's counts field of "Mean" was given, once saved.
        function test_aNewMeanPrecisionInTheStatistics() {
            const w = newWindow()
            const module = Flows.openRecording(testCase, ImageViewSupport, w.backend, "stats", 1, 64, 48)
            const document = module.documentModel
            const roi = document.rois.createRoi(RoiModel.RECT)
            roi.points = [Qt.point(4, 14), Qt.point(24, 14), Qt.point(24, 34), Qt.point(4, 34)]
            const stats = placeStatistics(module.view)
            const meanText = () => {
                const cell = findIn(stats.view, "meanCell")
                const text = cell ? findIn(cell, "cellText") : null
                return text ? text.text : ""
            }
            const decimals = text => { const dot = text.search(/[.,]/); return dot < 0 ? 0 : text.length - dot - 1 }
            tryVerify(() => meanText() !== "", 5000, "a mean is shown")
            compare(decimals(meanText()), w.settings.countsAndColorsPrecisionModel.statsMean, meanText())
            const dialog = openDialog(w)
            showPrecision(dialog)
            const field = part(dialog, "meanCountsTextField")
            clearField(field)
            verify(!dialog.okButton.enabled, "an empty field disables Save")
            keyClick("4")
            verify(dialog.okButton.enabled)
            save(dialog)
            compare(w.settings.countsAndColorsPrecisionModel.statsMean, 4)
            tryVerify(() => decimals(meanText()) === 4, 5000, "the mean with four decimals: " + meanText())
        }

        // The table button, "Statistics Module", "All ROIs", a new frame.
        function placeStatistics(view) {
            tryVerify(() => TestSupport.laterPartsMade(view), 5000, "the view's later parts are made")
            const tables = findIn(view, "imageryViewTabularActionsPopup")
            const chooser = findIn(view, "imageryViewGenericPlotRoisPopup")
            const button = Flows.barButton(testCase, view, "TablularActionsButton")
            mouseClick(button)
            tryVerify(() => tables.opened, 2000)
            mouseClick(findIn(tables.contentItem, "openStatsButton"))
            tryVerify(() => chooser.opened, 2000)
            mouseClick(findIn(chooser.contentItem, "showAllRoisFromDocumentButton"))
            tryVerify(() => !tables.visible && !chooser.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            const place = findIn(backend.windows.at(0).windowView.contentItem, "placeModuleAsNewButton")
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }

        // ---- what the window does after Save -------------------------------------

        // The label grows on the picture with the name, and a new histogram
        // starts with the saved bins.
        // Each of the four tabs in the real window, kept for a look
        // (artifacts/settings/): the chosen tab carries the accent strip at
        // its left edge, the others none, and the ROIs tab's preview shows
        // the name and statistic over the sample picture.
        function test_eachTabInTheWindow_data() {
            return [{ tag: "global", index: 0 }, { tag: "workspaces", index: 1 },
                    { tag: "modules", index: 2 }, { tag: "rois", index: 3 }]
        }

        function test_eachTabInTheWindow(data) {
            const w = newWindow()
            const dialog = openDialog(w)
            showTab(dialog, data.index)
            const panels = [dialog.globalSettingsScrollView, dialog.workspacesSettingsScrollView,
                            dialog.modulesSettingsScrollView, dialog.roiSettingsScrollView]
            for (let i = 0; i < panels.length; ++i)
                compare(panels[i].visible, i === data.index, "panel " + i)
            waitForRendering(dialog.contentItem)
            const picture = grabImage(w.view.contentItem)
            picture.save(ImageViewSupport.artifactPath("settings", "view-test-tab-" + data.tag + ".png"))
            const accent = Qt.color(ZyloColors.zyloAccentBlue)
            for (let i = 0; i < 4; ++i) {
                const button = tabButton(dialog, i)
                const at = button.mapToItem(w.view.contentItem, 2, button.height / 2)
                const c = picture.pixel(at.x, at.y)
                const isAccent = Math.abs(c.r - accent.r) < 0.08 && Math.abs(c.g - accent.g) < 0.08
                                 && Math.abs(c.b - accent.b) < 0.08
                compare(isAccent, i === data.index, "the strip on tab " + i)
            }
            if (data.tag === "rois") {
                const preview = dialog.roiSettingsScrollView.roiLabelSettingsPreview
                const label = findIn(preview, "roiLabel")
                verify(label.visible && label.text.indexOf("\n") > 0, label.text)
                // The two markers' colours at their apexes.
                const markers = findIn(preview, "minMaxIndicators")
                const blue = markers.mapToItem(w.view.contentItem, markers.blueTopX, markers.blueTopY + 5)
                const red = markers.mapToItem(w.view.contentItem, markers.redBottomX, markers.redBottomY - 5)
                const b = picture.pixel(blue.x, blue.y)
                const r = picture.pixel(red.x, red.y)
                verify(markers.visible === dialog.drawRoiMaxMin)
                if (markers.visible) {
                    verify(b.b > 0.6 && b.r < 0.3, "blue apex " + b)
                    verify(r.r > 0.7 && r.b < 0.3, "red apex " + r)
                }
            }
            cancel(dialog)
        }

        function test_theWindowFollowsASave() {
            const w = newWindow()
            w.settings.drawRoiNames = false
            w.settings.drawOnImageStat = false
            const module = Flows.openRecording(testCase, ImageViewSupport, w.backend, "labels", 1, 160, 120)
            const document = module.documentModel
            const roi = document.rois.createRoi(RoiModel.RECT)
            roi.points = [Qt.point(40, 60), Qt.point(120, 60), Qt.point(120, 100), Qt.point(40, 100)]
            // A new ROI draws no statistic until one is chosen for it.
            roi.onImageStat = RoiModel.STAT_MEAN
            tryVerify(() => roi.statsValid, 5000, "the ROI's statistics")
            const image = findIn(module.view, "imageryView")
            waitForSettledPicture(w.view)
            let bare = grabImage(image)
            // The statistic alone, small.
            w.settings.drawOnImageStat = true
            let small = null
            tryVerify(() => { small = grabImage(image); return labelHeight(image, bare, small) > 0 }, 5000, "a small label")
            const smallHeight = labelHeight(image, bare, small)

            const dialog = openDialog(w)
            showTab(dialog, 3)
            clickControl(dialog, "largeTextSizeButton")
            clickControl(dialog, "drawRoiNamesSwitch")
            verify(dialog.drawRoiNames)
            dialog.roiLabelOpacity = 1.0
            showTab(dialog, 2)
            replaceText(part(dialog, "histogramInitialBinsTextField"), "300")
            save(dialog)
            compare(w.settings.roiLabelPixelSize, 21)
            verify(w.settings.drawRoiNames)
            let large = null
            tryVerify(() => { large = grabImage(image); return labelHeight(image, bare, large) > smallHeight * 2 }, 5000,
                      "the label grows from " + smallHeight + " rows")
            grabImage(w.view.contentItem).save(ImageViewSupport.artifactPath("settings", "view-test-labels-applied.png"))

            // A new histogram module starts with the saved bins.
            const histogram = placeHistogram(module.view, roi)
            compare(histogram.histogramModel.numClasses, 300)
        }

        // A freshly opened recording's tab shows its picture under a curtain
        // that fades for a moment, and its frame's border flashes: the
        // picture is settled once both have gone.
        function waitForSettledPicture(view) {
            const curtain = findIn(view.contentItem, "curtainRectangle")
            const border = findIn(view.contentItem, "borderHighlighterRectangle")
            verify(curtain && border)
            tryVerify(() => !curtain.visible && !border.visible, 5000, "the tab's curtain and the frame's flash end")
        }

        // The height of the rows of the picture in which the two grabs of
        // it differ, 0 when none does. The grabs hold the window's corner of
        // the item's size; only the part the item covers counts, so the
        // bars' own flashes above it are no label.
        function labelHeight(item, a, b) {
            const origin = item.mapToItem(null, 0, 0)
            const left = Math.max(0, Math.ceil(origin.x - item.x))
            const first = Math.max(0, Math.ceil(origin.y - item.y))
            let top = -1
            let bottom = -1
            for (let y = first; y < a.height; ++y) {
                for (let x = left; x < a.width; x += 2) {
                    if (!Qt.colorEqual(a.pixel(x, y), b.pixel(x, y))) {
                        if (top < 0)
                            top = y
                        bottom = y
                        break
                    }
                }
            }
            return top < 0 ? 0 : bottom - top + 1
        }

        function placeHistogram(view, roi) {
            const plots = findIn(view, "imageryViewPlotActionsPopup")
            const chooser = findIn(view, "imageryViewGenericPlotRoisPopup")
            mouseClick(findIn(view, "plotActionsButton"))
            tryVerify(() => plots.opened, 2000)
            mouseClick(findIn(plots.contentItem, "openHistogramPlotButton"))
            tryVerify(() => chooser.opened, 2000)
            const list = findIn(chooser.contentItem, "plotThisRoiRepeater")
            let row = null
            for (let i = 0; i < list.count; ++i)
                if (list.itemAtIndex(i) && list.itemAtIndex(i).roi === roi)
                    row = list.itemAtIndex(i)
            verify(row)
            mouseClick(row)
            tryVerify(() => !chooser.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting !== null, "a module waits to be placed")
            const place = findIn(backend.windows.at(0).windowView.contentItem, "placeModuleAsNewOnBottomButton")
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view !== undefined && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }
    }
}
