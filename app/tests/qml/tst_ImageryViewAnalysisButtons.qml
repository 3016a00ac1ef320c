import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The analysis buttons at the right end of the image view's command bar,
// in the application window of a real root object on recordings the
// project's writers made and on a stand-in camera document: which movable
// buttons the row keeps and which the overflow menu offers, the row's and
// the menu's widths, where the buttons place their popups and which frames
// they dim, what the filter, object-parameter, field-of-view and fusion
// buttons tell, the unit names and glyphs, and the two correction toggles.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: sizedArea
        width: 800
        height: 600
    }

    // A stand-alone button's host: a module-sized item and a popup, made
    // by the loader that the buttons are given.
    Item {
        id: standAlone
        width: 800
        height: 600
        FirstUseLoader {
            id: standAlonePopupLoader
            sourceComponent: Popup {
                parent: standAlone
                width: 100
                height: 50
            }
            Component.onCompleted: make()
        }
    }
    readonly property Popup standAlonePopup: standAlonePopupLoader.item

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "ImageryViewAnalysisButtons"
        when: windowShown

        property var backend: null

        readonly property var movableNames: ["", "ObjectParametersButton", "FiltersButton", "ImageEnhancementButton",
                                             "SpatialCalibrationButton", "PalettesButton", "TablularActionsButton"]

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            standAlonePopup.close()
            for (let i = sizedArea.children.length - 1; i >= 0; --i)
                sizedArea.children[i].destroy()
            for (let i = standAlone.children.length - 1; i >= 0; --i) {
                if (standAlone.children[i] !== standAlonePopupLoader)
                    standAlone.children[i].destroy()
            }
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function windowView() {
            return backend.windows.at(0).windowView
        }

        function openRecording(name, frames, width, height) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, frames, width, height)
        }

        function sizedView(module, width, height) {
            return Flows.sizedView(testCase, TestSupport, sizedArea, backend, module, width, height)
        }

        function spy(target, signalName) {
            return spyComponent.createObject(testCase, { target: target, signalName: signalName })
        }

        function menuOf(view) {
            return TestSupport.findNamed(view, "horizontalEllipsisMenuPopup")
        }

        // The names of the movable buttons in the row and in the (opened)
        // menu, in the bar's order; "" stands for the fusion button.
        function membership(view) {
            const menu = menuOf(view)
            if (!menu.visible)
                menu.open()
            tryVerify(() => menu.opened)
            const row = []
            const copies = []
            for (const name of movableNames) {
                if (Flows.barButton(testCase, view, name).visible)
                    row.push(name)
                if (Flows.menuCopy(testCase, view, name).visible)
                    copies.push(name)
            }
            menu.close()
            tryVerify(() => !menu.visible)
            return { row: row, menu: copies }
        }

        // The shown toggles' icons loaded (a hidden toggle loads none).
        function iconsReady(view) {
            for (const name of ["nucToggleButton", "badPixelsToggleButton"]) {
                const toggle = TestSupport.findNamed(view, name)
                const icon = findChild(toggle, name === "nucToggleButton" ? "nucIcon" : "bpIcon")
                if (toggle.visible)
                    tryVerify(() => icon.status === Image.Ready, 3000, name)
                else
                    compare(icon.paintedWidth, 0, name)
            }
        }

        // ---- the overflow rule: row and menu -------------------------------
        function overflowRows() {
            const all = ["ObjectParametersButton", "FiltersButton", "ImageEnhancementButton", "SpatialCalibrationButton",
                         "PalettesButton", "TablularActionsButton"]
            return [
                { tag: "live 703", live: true, width: 703, menu: [], menuWidth: 10 },
                { tag: "live 702", live: true, width: 702, menu: all.slice(0, 2), menuWidth: 66 },
                { tag: "live 600", live: true, width: 600, menu: all.slice(0, 5), menuWidth: 150 },
                { tag: "live 590", live: true, width: 590, menu: all, menuWidth: 178 },
                { tag: "live, presets 731", live: true, presets: true, width: 731, menu: [], menuWidth: 10 },
                { tag: "live, presets 730", live: true, presets: true, width: 730, menu: all.slice(0, 2),
                  menuWidth: 66 },
                { tag: "live, presets and visible controller 759", live: true, presets: true, controller: true,
                  width: 759, menu: [], menuWidth: 10 },
                { tag: "live, presets and visible controller 758", live: true, presets: true, controller: true,
                  width: 758, menu: all.slice(0, 2), menuWidth: 66 },
                { tag: "file 647", live: false, width: 647, menu: [], menuWidth: 10 },
                { tag: "file 646", live: false, width: 646, menu: all.slice(0, 2), menuWidth: 66 },
                { tag: "file 400", live: false, width: 400, menu: all.slice(0, 2), menuWidth: 66 },
            ]
        }

        function test_overflow() {
            const both = cameraAndRecording("overflow")
            const camera = both.camera
            const recording = both.recording
            for (const data of overflowRows()) {
                const module = data.live ? camera : recording
                module.documentModel.sequencingUpdatedWorker(!!data.presets, false)
                if (data.live)
                    module.documentModel.realtime.visibleControllerQml = data.controller ? "qrc:/controller.qml" : ""
                const view = sizedView(module, data.width, 600)
                const seen = membership(view)
                compare(seen.menu, data.menu, data.tag + ": menu")
                // Every movable button offered once: in the row or in the
                // menu (the fusion button in neither, not offered here).
                const expectedRow = movableNames.filter(n => n !== "" && data.menu.indexOf(n) < 0)
                compare(seen.row, expectedRow, data.tag + ": row")
                compare(TestSupport.findNamed(view, "horizontalEllipsisButton").visible, data.menu.length > 0, data.tag)
                compare(view.calculateHorizontalEllipsisPopupWidth(), data.menuWidth, data.tag)
                compare(menuOf(view).width, data.menuWidth, data.tag)
                compare(TestSupport.findNamed(view, "presetPopupButton").visible, !!data.presets, data.tag)
            }
        }

        // Opens a recording (or an infrared and visible pair) in the
        // window's first frame, beside what it shows already; its module
        // once its file is open.
        function openBeside(url, visibleUrl) {
            const tabs = backend.windows.at(0).tabs
            const before = tabs.size > 0 ? tabs.at(0).frames.at(0).selectedModule : null
            if (visibleUrl)
                backend.openFile(url, visibleUrl)
            else
                backend.openFile(url)
            tryVerify(() => tabs.size > 0, 5000)
            const frame = tabs.at(0).frames.at(0)
            if (backend.newModuleIsWaiting()) {
                backend.insertNewModuleOnTab(backend.windows.at(0).tabs.at(0), 0)
                backend.completeNewModuleInsertOnAllTabs()
            }
            tryVerify(() => frame.selectedModule !== null && frame.selectedModule !== before, 5000)
            const module = frame.selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            return module
        }

        // A camera and a recording, both in the first frame.
        function cameraAndRecording(name) {
            const recording = openRecording(name, 1, 16, 12)
            const camera = ImageViewSupport.addCameraView(backend, true, false, "Cam " + name)
            verify(camera !== null)
            return { camera: camera, recording: recording }
        }

        function rowWidthRows() {
            return [
                // Five movable buttons, image enhancement with its margin,
                // the plot button, the units button.
                { tag: "file 800", live: false, width: 800, sum: 5 * 28 + 31 + 36 + 133 },
                // Object parameters and filters in the menu: the ellipsis.
                { tag: "file 646", live: false, width: 646, sum: 3 * 28 + 31 + 36 + 28 + 133 },
                { tag: "file 800 with both user corrections", live: false, width: 800, masks: true,
                  sum: 5 * 28 + 31 + 36 + 133 + 32 + 32 },
                // A camera: its controller button, both toggles and the
                // correction button as well.
                { tag: "live 800", live: true, width: 800, sum: 28 + 5 * 28 + 31 + 36 + 133 + 32 + 32 + 28 },
            ]
        }

        function test_rowWidth() {
            const both = cameraAndRecording("rowwidth")
            const camera = both.camera
            const recording = both.recording
            for (const data of rowWidthRows()) {
                const module = data.live ? camera : recording
                module.documentModel.updateNucMaskWorker(data.masks ? 1 : 0, data.masks ? 1 : 0)
                const view = sizedView(module, data.width, 600)
                iconsReady(view)
                const row = TestSupport.findNamed(view, "perceptionButtonsRowLayout")
                compare(row.calculateWidth(), data.sum, data.tag)
                // The laid-out row: the sum less the 4 that the plot button
                // counts twice, plus the left margins of shown toggles and
                // of the correction button, which the sum leaves out.
                const toggles = (TestSupport.findNamed(view, "nucToggleButton").visible ? 3 : 0)
                        + (TestSupport.findNamed(view, "badPixelsToggleButton").visible ? 3 : 0)
                        + (TestSupport.findNamed(view, "cocaButton").visible ? 3 : 0)
                tryCompare(row, "width", data.sum - 4 + toggles, 2000, data.tag)
            }
            // While the bad-pixel picker is on, the whole row is hidden.
            const view = sizedView(camera, 800, 600)
            TestSupport.findNamed(view, "imageryView").badPixelPickerEnabled = true
            tryVerify(() => !TestSupport.findNamed(view, "perceptionButtonsRowLayout").visible)
            compare(TestSupport.findNamed(view, "perceptionButtonsRowLayout").calculateWidth(), 0)
        }

        // ---- the overflow menu in the window -------------------------------------
        // Narrowed by a two-frame layout: filters and object parameters
        // leave the row, the ellipsis opens the menu centred over it, and a
        // copy opens its popup with the menu left open.
        function test_narrowedModuleMenuInTheWindow() {
            windowView().width = 1280
            windowView().height = 800
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, "narrow", 3, 64, 48)
            const tab = backend.windows.at(0).tabs.at(0)
            let view = module.view
            verify(Flows.barButton(testCase, view, "FiltersButton").visible)
            tab.layoutType = 7
            tab.frames.at(0).percentageLayoutWidth = 0.47
            tryVerify(() => tab.frames.at(0).selectedModule !== null && tab.frames.at(0).selectedModule.view !== null
                            && tab.frames.at(0).selectedModule.view.width > 0
                            && tab.frames.at(0).selectedModule.view.width <= 646, 5000)
            view = tab.frames.at(0).selectedModule.view
            tryVerify(() => !Flows.barButton(testCase, view, "FiltersButton").visible)
            verify(!Flows.barButton(testCase, view, "ObjectParametersButton").visible)
            const ellipsis = TestSupport.findNamed(view, "horizontalEllipsisButton")
            verify(ellipsis.visible)
            tryVerify(() => view.safeModel.allButtonsEnabled)
            // The row laid out anew without the two buttons.
            waitForItemPolished(TestSupport.findNamed(view, "perceptionButtonsRowLayout"))
            mouseClick(ellipsis)
            const menu = menuOf(view)
            tryVerify(() => menu.opened, 2000)
            verify(ellipsis.active, "the ellipsis lit while the menu is open")
            compare(menu.width, 66)
            // Centred 2 right of the button's centre, one bar above the
            // module's bottom.
            const overlay = menu.parent
            const b = overlay.mapFromItem(ellipsis, 0, 0)
            const m = overlay.mapFromItem(view, 0, 0)
            compare(menu.x + menu.width / 2, b.x + ellipsis.width / 2 + 2)
            compare(menu.y, m.y + view.height - menu.height - ellipsis.height)
            // The filters copy opens the filter chain; the menu stays.
            const copy = Flows.menuCopy(testCase, view, "FiltersButton")
            verify(copy.visible)
            const filters = TestSupport.findNamed(view, "imageryViewManageFiltersPopup")
            mouseClick(copy)
            tryVerify(() => filters.opened, 2000)
            verify(menu.visible, "the menu stays open")
            verify(Qt.colorEqual(findChild(copy, "filterPopupButtonMainIconText").color, ZyloColors.zyloAccentBlue))
            verify(copy.background.selected, "the copy selected while its popup shows")
            filters.close()
            tryVerify(() => !filters.visible)
            // A second click on the ellipsis closes the menu.
            mouseClick(ellipsis)
            tryVerify(() => !menu.visible, 2000)
            // Wider again: the buttons come back to the row.
            tab.layoutType = 0
            tryVerify(() => tab.frames.at(0).selectedModule.view.width > 700, 5000)
            view = tab.frames.at(0).selectedModule.view
            tryVerify(() => Flows.barButton(testCase, view, "FiltersButton").visible)
            verify(!TestSupport.findNamed(view, "horizontalEllipsisButton").visible)
        }

        function test_menuClampedAtTheWindowEdges() {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, "edges", 1, 16, 12)
            const view = sizedView(module, 640, 600)
            const menu = menuOf(view)
            const ellipsis = TestSupport.findNamed(view, "horizontalEllipsisButton")
            const overlay = standAlone
            menu.parent = overlay
            // Near the left edge the menu starts at 0; near the right one it
            // ends at the overlay's edge.
            const left = App.findRelativeCoordsFromPopupToApp(menu, view, ellipsis, -10000, 0, true)
            compare(left.x, 0)
            const right = App.findRelativeCoordsFromPopupToApp(menu, view, ellipsis, 10000, 0, true)
            compare(right.x, overlay.width - menu.width)
        }

        // ---- the units button --------------------------------------------------------
        function unitRows() {
            return [
                { tag: "user Kelvin", unit: DocumentModel.TEMPERATURE_USER, temp: DocumentModel.KELVIN,
                  text: "Kelvin", glyph: "\uf007" },
                { tag: "factory Fahrenheit", unit: DocumentModel.TEMPERATURE_FACTORY, temp: DocumentModel.FAHRENHEIT,
                  text: "Fahrenheit", glyph: "\uf275" },
                { tag: "factory Celsius", unit: DocumentModel.TEMPERATURE_FACTORY, temp: DocumentModel.CELSIUS,
                  text: "Celsius", glyph: "\uf275" },
                { tag: "user Rankine", unit: DocumentModel.TEMPERATURE_USER, temp: DocumentModel.RANKINE,
                  text: "Rankine", glyph: "\uf007" },
                { tag: "user radiance", unit: DocumentModel.RADIANCE_USER, temp: DocumentModel.CELSIUS,
                  text: "Radiance", glyph: "\uf007" },
                { tag: "factory radiance", unit: DocumentModel.RADIANCE_FACTORY, temp: DocumentModel.KELVIN,
                  text: "Radiance", glyph: "\uf275" },
                { tag: "counts", unit: DocumentModel.COUNTS, temp: DocumentModel.CELSIUS, text: "Counts",
                  glyph: "\uf05e" },
                { tag: "object signal", unit: DocumentModel.OBJECT_SIGNAL, temp: DocumentModel.CELSIUS,
                  text: "Object Signal", glyph: "\uf05e" },
                { tag: "green channel", unit: DocumentModel.GREEN_CHANNEL, temp: DocumentModel.CELSIUS,
                  text: "Green Channel", glyph: "\uf05e" },
                { tag: "RGB average", unit: DocumentModel.RGB_AVERAGE, temp: DocumentModel.CELSIUS,
                  text: "RGB Average", glyph: "\uf05e" },
                { tag: "invalid", unit: DocumentModel.UNIT_ERROR, temp: DocumentModel.CELSIUS, text: "Invalid Unit",
                  glyph: "\uf071" },
            ]
        }

        function test_unitsAndGlyphs() {
            const module = openRecording("units", 1, 16, 12)
            const view = module.view
            const doc = module.documentModel
            const text = TestSupport.findNamed(view, "unitsButtonText")
            const glyph = TestSupport.findNamed(view, "unitsButtonGlyph")
            for (const data of unitRows()) {
                doc.initUnitWorker(data.unit, data.temp)
                compare(text.text, data.text, data.tag)
                compare(glyph.text, data.glyph, data.tag)
            }
            // A scale change alone: only the unit's signal, and the name
            // follows it.
            doc.initUnitWorker(DocumentModel.TEMPERATURE_FACTORY, DocumentModel.CELSIUS)
            compare(doc.tempTypeChanged, undefined, "no signal of its own for the scale")
            const changes = spy(doc, "unitChanged")
            doc.tempType = DocumentModel.KELVIN
            compare(changes.count, 1)
            compare(text.text, "Kelvin")
            compare(glyph.text, "\uf275")
            // Plain text: a name is never read as markup.
            compare(text.textFormat, Text.PlainText)
        }

        function test_unitsButtonOpensItsPopup() {
            const module = openRecording("unitspopup", 1, 16, 12)
            const view = module.view
            const button = TestSupport.findNamed(view, "unitsButton")
            const popup = TestSupport.findNamed(view, "unitsPopup")
            tryVerify(() => module.allButtonsEnabled)
            compare(button.width, 130)
            mouseMove(button, 20, 10)
            tryVerify(() => button.ToolTip.visible, 2000)
            compare(button.ToolTip.text, "Units")
            mouseClick(button)
            tryVerify(() => popup.opened, 2000)
            verify(button.background.selected)
            compare(TestSupport.findNamed(view, "unitsButtonGlyph").font.pixelSize, 23)
            verify(Qt.colorEqual(TestSupport.findNamed(view, "unitsButtonText").color, ZyloColors.zyloAccentBlue))
            // Right aligned in the module, standing on the bar.
            const overlay = popup.parent
            const m = overlay.mapFromItem(view, 0, 0)
            compare(popup.x, Math.min(Math.max(0, m.x + view.width - popup.width), overlay.width - popup.width))
            compare(popup.y, Math.max(0, m.y + view.height - popup.height - button.height))
            mouseClick(button)
            tryVerify(() => !popup.visible, 2000)
            compare(TestSupport.findNamed(view, "unitsButtonGlyph").font.pixelSize, 25)
        }

        // ---- the correction toggles ----------------------------------------------
        function toggleRows() {
            return [
                { tag: "file without corrections", live: false, nuc: 0, bp: 0, presets: 1, applyNuc: true,
                  applyBP: true, nucShown: false, bpShown: false },
                { tag: "file, correction for a preset the source lacks", live: false, nuc: 2, bp: 2, presets: 1,
                  applyNuc: true, applyBP: true, nucShown: true, nucEnabled: false, nucState: 0, bpShown: true,
                  bpEnabled: false, bpOn: false },
                { tag: "file, both on", live: false, nuc: 1, bp: 1, presets: 1, applyNuc: true, applyBP: true,
                  nucShown: true, nucEnabled: true, nucState: 1, bpShown: true, bpEnabled: true, bpOn: true },
                { tag: "file, both off", live: false, nuc: 1, bp: 1, presets: 1, applyNuc: false, applyBP: false,
                  nucShown: true, nucEnabled: true, nucState: 0, bpShown: true, bpEnabled: true, bpOn: false },
                { tag: "live without corrections", live: true, nuc: 0, bp: 0, presets: 1, applyNuc: true,
                  applyBP: true, nucShown: true, nucEnabled: false, nucState: 0, bpShown: true, bpEnabled: false,
                  bpOn: false },
                { tag: "live, on, no camera model", live: true, nuc: 1, bp: 0, presets: 1, applyNuc: true,
                  applyBP: true, camera: false, nucShown: true, nucEnabled: true, nucState: 0, bpShown: true,
                  bpEnabled: false, bpOn: false },
                { tag: "live, on, camera without its own", live: true, nuc: 1, bp: 0, presets: 1, applyNuc: true,
                  applyBP: true, camera: true, cameraNuc: 2, nucShown: true, nucEnabled: true, nucState: 1,
                  bpShown: true, bpEnabled: false, bpOn: false },
                { tag: "live, on, camera with its own", live: true, nuc: 1, bp: 0, presets: 1, applyNuc: true,
                  applyBP: true, camera: true, cameraNuc: 1, nucShown: true, nucEnabled: true, nucState: 2,
                  bpShown: true, bpEnabled: false, bpOn: false },
            ]
        }

        readonly property var nucIcons: ["User_NUC_button_bare.png", "User_NUC_button_bare_green.png",
                                         "User_NUC_button_bare_orange.png", "User_NUC_button_bare.png"]
        readonly property var nucGlyphs: ["\uf00d", "\uf00c", "\uf071", "\uf00d"]

        function test_toggles() {
            const both = cameraAndRecording("toggles")
            const camera = both.camera
            const recording = both.recording
            for (const data of toggleRows()) {
                const module = data.live ? camera : recording
                const doc = module.documentModel
                if (data.live) {
                    doc.realtime.setHasCameraModel(!!data.camera)
                    if (data.camera)
                        doc.realtime.cameraModel.hasNucMask = data.cameraNuc
                }
                doc.availablePresetsUpdatedWorker(data.presets)
                doc.updateNucMaskWorker(data.nuc, data.bp)
                doc.initNucConfigWorker(data.applyNuc, data.applyBP)
                const view = sizedView(module, 900, 600)
                const nuc = TestSupport.findNamed(view, "nucToggleButton")
                const bp = TestSupport.findNamed(view, "badPixelsToggleButton")
                compare(nuc.visible, data.nucShown, data.tag)
                compare(bp.visible, data.bpShown, data.tag)
                compare(TestSupport.findNamed(view, "cocaButton").visible, data.live, data.tag)
                if (!data.nucShown)
                    continue
                compare(nuc.enabled, data.nucEnabled, data.tag)
                compare(nuc.conflictState, data.nucState, data.tag)
                verify(String(nuc.nucIcon.source).endsWith(nucIcons[data.nucState]), data.tag + ": " + nuc.nucIcon.source)
                compare(findChild(nuc, "nucGlyph").text, nucGlyphs[data.nucState], data.tag)
                const suffix = " - " + module.effectivePresetOrAllText
                const nucTip = !data.nucEnabled ? "User Correction Not Available"
                             : data.nucState === 2 ? "Warning - Camera NUC and User NUC Are Both Active"
                                                   : "Toggle User Correction On/Off"
                compare(nuc.ToolTip.text, module.effectivePresetOrAllText !== "" ? nucTip + suffix : nucTip, data.tag)
                compare(bp.enabled, data.bpEnabled, data.tag)
                compare(bp.on, data.bpOn, data.tag)
                verify(String(bp.bpIcon.source).endsWith(data.bpOn ? "User_BP_on.png" : "User_BP_off.png"), data.tag)
                compare(findChild(bp, "bpGlyph").text, data.bpOn ? "\uf00c" : "\uf00d", data.tag)
                const bpTip = data.bpEnabled ? "Toggle Bad Pixel Correction On/Off" : "Bad Pixel Correction Not Available"
                compare(bp.ToolTip.text, module.effectivePresetOrAllText !== "" ? bpTip + suffix : bpTip, data.tag)
                // A click inverts the flag, and the look follows at once.
                iconsReady(view)
                if (data.nucEnabled) {
                    mouseClick(nuc)
                    compare(doc.applyNuc, !data.applyNuc, data.tag)
                    if (data.nucState !== 0)
                        compare(nuc.conflictState, 0, data.tag)
                } else {
                    mouseClick(nuc)
                    compare(doc.applyNuc, data.applyNuc, data.tag + ": a disabled toggle ignores the click")
                }
                if (data.bpEnabled) {
                    mouseClick(bp)
                    compare(doc.applyBP, !data.applyBP, data.tag)
                    compare(bp.on, !data.bpOn, data.tag)
                }
            }
        }

        // ---- the indicators --------------------------------------------------------
        Component {
            id: filtersComponent
            FiltersButton {}
        }
        Component {
            id: objectParametersComponent
            ObjectParametersButton {}
        }
        Component {
            id: spatialComponent
            SpatialCalibrationButton {}
        }
        Component {
            id: blixComponent
            BlixActionsButton {}
        }
        Component {
            id: stateIconComponent
            BlixStateIcon {}
        }
        Component {
            id: windowComponent
            Window { width: 50; height: 50 }
        }

        function make(component, module, extra) {
            const props = { ivModule: standAlone, ivModuleModel: module, width: 28, height: 34 }
            for (const key in extra)
                props[key] = extra[key]
            const item = component.createObject(standAlone, props)
            verify(item !== null)
            return item
        }

        function filterRows() {
            const fg = ZyloColors.cameraBarForegroundColor
            const blue = ZyloColors.zyloAccentBlue
            const green = ZyloColors.corvixAccentGreen
            return [
                { tag: "enabled, active, ready", enabled: true, active: true, status: 0, popup: false, main: green,
                  sub: "\uf00c", margin: 1, subColor: green },
                { tag: "enabled, active, busy", enabled: true, active: true, status: 1, popup: false, main: "yellow",
                  sub: "\uf00c", margin: 1, subColor: green },
                { tag: "enabled, active, error", enabled: true, active: true, status: 2, popup: false,
                  main: ZyloColors.corvixAccentRed, sub: "\uf00c", margin: 1, subColor: green },
                { tag: "disabled, active, error", enabled: false, active: true, status: 2, popup: false, main: fg,
                  sub: "\uf00d", margin: 3, subColor: fg },
                { tag: "enabled, none active", enabled: true, active: false, status: 0, popup: false, main: fg,
                  sub: "\uf00d", margin: 3, subColor: fg },
                { tag: "enabled, active, busy, popup open", enabled: true, active: true, status: 1, popup: true,
                  main: blue, sub: "\uf00c", margin: 1, subColor: blue },
                { tag: "disabled, popup open", enabled: false, active: true, status: 0, popup: true, main: blue,
                  sub: "\uf00d", margin: 3, subColor: blue },
            ]
        }

        function test_filtersIndicator() {
            const module = openRecording("filters", 2, 32, 24)
            const doc = module.documentModel
            const chain = doc.filterChain
            const button = make(filtersComponent, module, { popupLoader: standAlonePopupLoader })
            const main = findChild(button, "filterPopupButtonMainIconText")
            const sub = findChild(button, "filterPopupButtonSubIconText")
            // A filter in the chain; its activity is the row's.
            const filter = chain.createFilterByIndex(chain.filterNames.indexOf("Gain"))
            verify(filter !== null)
            chain.addFilter(filter)
            tryVerify(() => chain.atLeastOneFilterInChainIsActive, 3000)
            tryVerify(() => doc.filterStatus === DocumentModel.FILTER_READY, 5000)
            wait(200)
            for (const data of filterRows()) {
                filter.active = data.active
                chain.enabled = data.enabled
                doc.filterStatusChangedWorker(data.status)
                if (data.popup) {
                    standAlonePopup.open()
                    tryVerify(() => standAlonePopup.visible)
                } else {
                    standAlonePopup.close()
                    tryVerify(() => !standAlonePopup.visible)
                }
                verify(Qt.colorEqual(main.color, data.main), data.tag + ": main " + main.color)
                compare(sub.text, data.sub, data.tag)
                compare(sub.anchors.rightMargin, data.margin, data.tag)
                verify(Qt.colorEqual(sub.color, data.subColor), data.tag + ": sub " + sub.color)
                compare(button.background.selected, data.popup, data.tag)
            }
            standAlonePopup.close()
            compare(main.font.pixelSize, 26)
        }

        function test_objectParametersIndicator() {
            const module = openRecording("override", 1, 16, 12)
            const params = module.documentModel.objectParameters
            const button = make(objectParametersComponent, module, { popupLoader: standAlonePopupLoader })
            const main = findChild(button, "objectParametersMainIconText")
            const sub = findChild(button, "objectParametersSubIconText")
            for (const data of [{ override: false, popup: false, colour: ZyloColors.cameraBarForegroundColor },
                                { override: true, popup: false, colour: ZyloColors.corvixAccentGreen },
                                { override: true, popup: true, colour: ZyloColors.zyloAccentBlue }]) {
                params.override = data.override
                if (data.popup)
                    standAlonePopup.open()
                else
                    standAlonePopup.close()
                tryCompare(standAlonePopup, "visible", data.popup)
                const tag = "override " + data.override + ", popup " + data.popup
                verify(Qt.colorEqual(main.color, data.colour), tag)
                verify(Qt.colorEqual(sub.color, data.colour), tag)
                compare(sub.text, data.override ? "\uf00c" : "\uf00d", tag)
                compare(sub.anchors.rightMargin, data.override ? 1 : 3, tag)
            }
            standAlonePopup.close()
            compare(main.font.pixelSize, 24)
        }

        function test_fieldOfViewIndicator() {
            const module = openRecording("fov", 1, 16, 12)
            const window = windowComponent.createObject(standAlone)
            const button = make(spatialComponent, module, { window: window })
            const text = findChild(button, "spatialCalibrationButtonText")
            const sub = findChild(button, "spatialCalibrationButtonSubIcon")
            const calibration = module.spatialCalibrationModel
            for (const data of [{ valid: false, open: false, colour: ZyloColors.cameraBarForegroundColor },
                                { valid: true, open: false, colour: ZyloColors.corvixAccentGreen },
                                { valid: false, open: true, colour: ZyloColors.zyloAccentBlue },
                                { valid: true, open: true, colour: ZyloColors.zyloAccentBlue }]) {
                ImageViewSupport.reportFieldOfView(module.documentModel, data.valid)
                calibration.windowVisible = data.open
                const tag = "valid " + data.valid + ", open " + data.open
                verify(Qt.colorEqual(text.safeGetColorByStatusAndPopupVisibility(), data.colour), tag)
                verify(Qt.colorEqual(sub.color, data.colour), tag)
                compare(sub.text, data.valid ? "\uf00c" : "\uf00d", tag)
            }
            // Two clicks: the model's flag on and off again; the window
            // itself is left to the host.
            calibration.windowVisible = false
            mouseClick(button)
            verify(calibration.windowVisible)
            mouseClick(button)
            verify(!calibration.windowVisible)
            verify(!window.visible)
            // The patch behind the mark: the bar, lighter while hovered.
            const patch = findChild(button, "spatialCalibrationSubIconPatch")
            mouseMove(button, 5, 5)
            tryVerify(() => button.hovered)
            verify(Qt.colorEqual(patch.color, Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.8)))
            mouseMove(root, root.width - 2, root.height - 2)
            tryVerify(() => !button.hovered)
            verify(Qt.colorEqual(patch.color, ZyloColors.cameraBarBackgroundColor))
            window.destroy()
        }

        function blixRows() {
            const fg = ZyloColors.cameraBarForegroundColor
            const green = ZyloColors.corvixAccentGreen
            const gold = ZyloColors.zyloSecondaryGold
            return [
                { tag: "still picture, image aligned", still: true, image: true, time: false, visFrames: 3,
                  crossout: false, fill: true, colour: green },
                { tag: "still picture, one visible frame, time may be invalid", still: true, image: true, time: true,
                  invalid: true, visFrames: 1, crossout: false, fill: true, colour: green },
                { tag: "still picture, not aligned", still: true, image: false, time: true, visFrames: 3,
                  crossout: false, fill: false, colour: fg },
                { tag: "both aligned", still: false, image: true, time: true, visFrames: 3, crossout: false,
                  fill: true, colour: green },
                { tag: "image only", still: false, image: true, time: false, visFrames: 3, crossout: false,
                  fill: false, colour: gold },
                { tag: "time only", still: false, image: false, time: true, visFrames: 3, crossout: false,
                  fill: false, colour: gold },
                { tag: "neither", still: false, image: false, time: false, visFrames: 3, crossout: false,
                  fill: false, colour: fg },
                { tag: "time may be invalid", still: false, image: true, time: true, invalid: true, visFrames: 3,
                  crossout: true, fill: true, colour: fg },
                { tag: "one visible frame, both aligned", still: false, image: true, time: true, visFrames: 1,
                  crossout: true, fill: true, colour: fg },
            ]
        }

        function test_fusionIndicator() {
            // Pairs whose visible recording has three frames and one.
            const three = ImageViewSupport.writePairRecording("fusion3", 3, 3)
            const single = ImageViewSupport.writePairRecording("fusion1", 3, 1)
            const modules = { 3: openBeside(three.ir, three.visible), 1: openBeside(single.ir, single.visible) }
            tryVerify(() => modules[3].documentModel.filePlayer.visNumFrames === 3, 5000)
            compare(modules[1].documentModel.filePlayer.visNumFrames, 1)
            for (const data of blixRows()) {
                const module = modules[data.visFrames]
                const doc = module.documentModel
                doc.staticVisibleFileUrlChangedWorker(data.still ? "file:///still.png" : "")
                doc.hasImageAlignChangedWorker(data.image)
                doc.hasTimeAlignChangedWorker(data.time)
                doc.timeAlignMayBeInvalidChangedWorker(!!data.invalid)
                const button = make(blixComponent, module, { popupLoader: standAlonePopupLoader })
                compare(button.crossoutIcon, data.crossout, data.tag)
                compare(button.fillBlixIcon, data.fill, data.tag)
                verify(Qt.colorEqual(button.blixIconColor, data.colour), data.tag + ": " + button.blixIconColor)
                const icon = findChild(button, "blixStateIcon")
                compare(icon.crossout, data.crossout, data.tag)
                compare(icon.width, 26, data.tag)
                button.destroy()
            }
            // A camera without visible frames: only the time alignment's
            // doubt crosses it out.
            const camera = ImageViewSupport.addCameraView(backend, true, false, "Cam F")
            const live = make(blixComponent, camera, { popupLoader: standAlonePopupLoader })
            verify(!live.crossoutIcon, "not crossed out by the frame count")
            // The icon's size from the button's width, truncated.
            const wide = make(blixComponent, modules[3], { popupLoader: standAlonePopupLoader, width: 28.5 })
            compare(findChild(wide, "blixStateIcon").designedWidth, 26)
            compare(wide.ToolTip.text, "BLIX")
            compare(wide.objectName, "")
        }

        // A cross-out or a fill that comes or goes with the colour unchanged
        // is drawn at once, not at the next colour change.
        function test_stateIconRedrawsOnEveryInput() {
            const icon = stateIconComponent.createObject(standAlone, { x: 10, y: 10 })
            tryVerify(() => icon.paintCount > 0)
            // The bar's middle row: 5 above the centre to 4 below it.
            const redAt = () => {
                const grabbed = grabImage(icon)
                return Qt.colorEqual(grabbed.pixel(2, 14), "#ff0000")
            }
            verify(!redAt())
            let painted = icon.paintCount
            icon.crossout = true
            tryVerify(() => icon.paintCount > painted)
            tryVerify(() => redAt(), 2000, "the cross-out drawn")
            painted = icon.paintCount
            icon.fillOverlap = true
            tryVerify(() => icon.paintCount > painted, 2000, "the fill drawn")
            painted = icon.paintCount
            icon.crossout = false
            tryVerify(() => icon.paintCount > painted)
            tryVerify(() => !redAt(), 2000, "the cross-out gone")
            icon.destroy()
        }

        // The flash of the image enhancement button: one run of five for
        // two starts, and the background's own colour back after it.
        function test_imageEnhancementFlash() {
            const module = openRecording("flash", 1, 16, 12)
            const view = sizedView(module, 900, 600)
            const button = Flows.barButton(testCase, view, "ImageEnhancementButton")
            const background = findChild(button, "imageEnhancementBackground")
            verify(Qt.colorEqual(background.color, "transparent"))
            view.showImageEnhancementChangedIndicator()
            verify(button.changedIndicatorRunning)
            wait(1500)
            view.showImageEnhancementChangedIndicator()
            verify(button.changedIndicatorRunning)
            // Five loops of a second from the first start: not restarted.
            tryVerify(() => !button.changedIndicatorRunning, 4500)
            verify(Qt.colorEqual(background.color, "transparent"), "the rule's colour back: " + background.color)
            verify(!Qt.colorEqual(background.color, ZyloColors.cameraBarBackgroundColor))
        }

        function test_palettesPreviewAndTable() {
            const module = openRecording("palettes", 1, 16, 12)
            const view = sizedView(module, 900, 600)
            const palettes = Flows.barButton(testCase, view, "PalettesButton")
            const image = findChild(palettes, "palettePreviewImage")
            verify(String(image.source).startsWith("image://palettes/"), image.source)
            compare(String(image.source), module.documentModel.paletteSource)
            compare(image.sourceSize.width, 1)
            compare(image.sourceSize.height, 256)
            tryVerify(() => image.status === Image.Ready, 3000)
            // The first colour at the bottom of the strip: the palette's
            // first and last colours differ there.
            const grabbed = grabImage(image)
            verify(!Qt.colorEqual(grabbed.pixel(6, 1), grabbed.pixel(6, 18)), "a strip of colours")
            const table = Flows.barButton(testCase, view, "TablularActionsButton")
            verify(Qt.colorEqual(findChild(table, "tabularActionsButtonText").color,
                                 backend.isPrerelease ? "#cbcbcb" : "#cccccc"))
            compare(table.ToolTip.text, "Table-based Modules")
        }
    }
}
