import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image view's preset popup and palette popup in the application window
// of a real root object, on recordings the project's writers made: which
// presets a recording offers and which one shows, the superframe discard
// controls of a file, and the palette preview under the pointer with its
// restore, the kept choice, the recently used palettes, the categories and
// the grids.
Item {
    id: root
    width: 1000
    height: 800

    TestCase {
        id: testCase
        name: "ImageryViewPresetsPalettes"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(ImageryViewPresetPopup|PalettePopup|PresetToolButton)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function openStopped(name, frames, width, height) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, frames, width, height)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            return module
        }

        function part(popup, name) {
            return TestSupport.findNamed(popup.contentItem, name)
        }

        function closeAndWait(popup) {
            if (popup.visible)
                popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        // ---- presets -------------------------------------------------------

        // A recording whose frames cycle presets 0, 1 and 2: the presets
        // button, one preset, then only its frames.
        function test_presetRecordingShowsOnePreset() {
            const url = ImageViewSupport.writePresetRecording("cycle", [0, 1, 2], 4, 32, 24)
            verify(url !== "")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            const document = module.documentModel
            const player = document.filePlayer
            tryVerify(() => player.opened, 20000)
            // Stopped at its first frame: a recording played on to its last
            // cycle leaves no frame of the preset to step to.
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            tryVerify(() => document.isSequencing, 5000, "the recording sequences")
            compare(document.availablePresets, 0x07)
            compare(document.activePreset, DocumentModel.PRESET_ALL)
            const button = TestSupport.findNamed(module.view, "presetPopupButton")
            tryVerify(() => button.visible, 3000, "the presets button shows")
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const popup = TestSupport.findNamed(module.view, "presetPopup")
            mouseClick(button)
            tryVerify(() => popup.opened, 2000)
            verify(part(popup, "allInSeriesPresetButton").highlighted)
            for (let n = 0; n < 8; ++n) {
                const preset = part(popup, "presetButton" + n)
                compare(preset.enabled, n > 3 || n < 3, "preset " + n)
                compare(preset.visible, n <= 3, "preset " + n)
            }
            mouseClick(part(popup, "presetButton1"))
            compare(document.activePreset, 1)
            verify(part(popup, "presetButton1").highlighted)
            verify(!part(popup, "allInSeriesPresetButton").highlighted)
            tryVerify(() => player.frameNumber % 3 === 1, 5000, "a frame of preset 1: " + player.frameNumber)
            const seen = [player.frameNumber]
            for (let i = 0; i < 3; ++i) {
                const before = player.frameNumber
                player.step(1)
                tryVerify(() => player.frameNumber !== before, 5000, "a step from " + before)
                seen.push(player.frameNumber)
            }
            for (const frame of seen)
                compare(frame % 3, 1, "only frames of preset 1: " + seen)
            mouseClick(part(popup, "allInSeriesPresetButton"))
            compare(document.activePreset, DocumentModel.PRESET_ALL)
            closeAndWait(popup)
        }

        // Mask x sequencing x superframing x active preset: usable, shown,
        // highlighted, and the height without row 4.
        function test_presetButtonRules_data() {
            return [
                { tag: "neither", mask: 0x01, seq: false, sf: false, active: -1, enabled: [false, false, false, false, false, false],
                  shown: [], highlight: "all" },
                { tag: "0-3 sequencing", mask: 0x0F, seq: true, sf: false, active: -1, enabled: [true, false, true, true, true, true],
                  shown: [], highlight: "all" },
                { tag: "0, 2, 5", mask: 0x25, seq: true, sf: false, active: 2, enabled: [true, false, true, false, true, false],
                  shown: [5], highlight: 2 },
                { tag: "superframing", mask: 0x07, seq: true, sf: true, active: -2, enabled: [true, true, true, true, true, false],
                  shown: [], highlight: "super" },
                { tag: "all eight", mask: 0xFF, seq: true, sf: false, active: 7, enabled: [true, false, true, true, true, true],
                  shown: [4, 5, 6, 7], highlight: 7 },
                { tag: "restored out of range", mask: 0x0F, seq: true, sf: false, active: 9,
                  enabled: [true, false, true, true, true, true], shown: [], highlight: "none" },
                { tag: "mask beyond 0-3 only", mask: 0xF0, seq: true, sf: false, active: 4,
                  enabled: [true, false, false, false, false, false], shown: [4, 5, 6, 7], highlight: 4 },
            ]
        }
        function test_presetButtonRules(data) {
            const module = openStopped("presetrules", 2, 32, 24)
            const document = module.documentModel
            const popup = TestSupport.findNamed(module.view, "presetPopup")
            popup.open()
            tryVerify(() => popup.opened, 2000)
            const collapsed = popup.height
            ImageViewSupport.reportPresets(document, data.mask, data.seq, data.sf, data.active)
            compare(document.activePreset, data.active)
            // "All in Series", "Superframing", then 0 to 3 usable.
            const names = ["allInSeriesPresetButton", "superframingPresetButton", "presetButton0", "presetButton1",
                           "presetButton2", "presetButton3"]
            for (let i = 0; i < names.length; ++i)
                compare(part(popup, names[i]).enabled, data.enabled[i], names[i])
            for (let n = 4; n < 8; ++n) {
                const button = part(popup, "presetButton" + n)
                compare(button.visible, data.shown.indexOf(n) >= 0, "preset " + n + " shown")
                verify(button.enabled, "preset " + n + " always usable")
            }
            for (let n = 0; n < 4; ++n)
                verify(part(popup, "presetButton" + n).visible)
            const highlighted = []
            if (part(popup, "allInSeriesPresetButton").highlighted) highlighted.push("all")
            if (part(popup, "superframingPresetButton").highlighted) highlighted.push("super")
            for (let n = 0; n < 8; ++n)
                if (part(popup, "presetButton" + n).highlighted) highlighted.push(n)
            compare(highlighted, data.highlight === "none" ? [] : [data.highlight])
            // Row 4 takes room only with one of its buttons.
            tryVerify(() => popup.height === (data.shown.length > 0 ? collapsed + 36 + 5 : collapsed), 2000,
                      "height " + popup.height + " from " + collapsed)
            compare(part(popup, "allInSeriesPresetButton").width, 185)
            compare(part(popup, "presetButton0").width, 90)
            // A click writes the mode; the restored value is not written
            // back by anything.
            if (data.seq) {
                mouseClick(part(popup, "presetButton0"))
                compare(document.activePreset, (data.mask & 1) ? 0 : data.active)
            }
            closeAndWait(popup)
        }

        // The discard controls of a file: usable only while superframes
        // show; the status from one condition; reset only by its button.
        function test_presetDiscardControls() {
            const module = openStopped("presetdiscard", 2, 32, 24)
            const document = module.documentModel
            const popup = TestSupport.findNamed(module.view, "presetPopup")
            popup.open()
            tryVerify(() => popup.opened, 2000)
            const discard = part(popup, "discardIncompleteSuperframesSwitch")
            const ignore = part(popup, "ignoreFirstAndLastSuperframesSwitch")
            const row = part(popup, "discardStatusRow")
            const status = part(popup, "discardStatusLabel")
            const reset = part(popup, "resetDiscardStatusButton")
            verify(discard.visible && ignore.visible && row.visible, "a file shows them")
            ImageViewSupport.reportPresets(document, 0x07, true, true, DocumentModel.PRESET_ALL)
            // Not superframes: both disabled, showing the document's values.
            verify(!discard.enabled && !ignore.enabled && !row.enabled)
            verify(discard.checked && ignore.checked)
            compare(status.text, "N/A")
            ImageViewSupport.reportDiscardedSuperframe(document)
            verify(!reset.enabled, "a disabled row disables the reset")
            compare(status.color, Qt.color("white"))

            mouseClick(part(popup, "superframingPresetButton"))
            compare(document.activePreset, DocumentModel.PRESET_SUPERFRAME)
            verify(discard.enabled && ignore.enabled && row.enabled)
            compare(status.text, "Superframes Were Discarded")
            compare(status.color, ZyloColors.zyloAccentOrange)
            verify(reset.enabled)
            // Discarding off: the second switch and the status row go.
            mouseClick(discard)
            verify(!document.discardIncompleteSuperframes)
            verify(!ignore.enabled && !row.enabled)
            compare(status.text, "N/A")
            mouseClick(discard)
            verify(document.discardIncompleteSuperframes)
            compare(status.text, "Superframes Were Discarded", "only the reset clears it")
            mouseClick(ignore)
            verify(!document.okToDiscardFirstAndLastSuperframe)
            mouseClick(reset)
            verify(!document.didDiscardIncompleteSuperframes)
            compare(status.text, "No Superframes Discarded")
            compare(status.color, Qt.color("white"))
            verify(!reset.enabled)
            closeAndWait(popup)
        }

        // A live source: the discard rows are hidden.
        function test_presetPopupOfALiveSource() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam 1")
            tryVerify(() => module.view !== null, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            // Looked up in C++: the walk of a camera view's whole tree, its
            // record settings dialog included, in this engine is not needed.
            const popup = TestSupport.findNamed(module.view, "presetPopup")
            popup.open()
            tryVerify(() => popup.opened, 2000)
            for (const name of ["discardSeparator", "discardIncompleteSuperframesSwitch",
                                "ignoreFirstAndLastSuperframesSwitch", "discardStatusRow"])
                verify(!part(popup, name).visible, name)
            closeAndWait(popup)
        }

        // ---- palettes ------------------------------------------------------

        function paletteIndexOf(name) {
            return backend.corvixModel.palettes.paletteNames.indexOf(name)
        }

        function openPalettes(module) {
            const popup = TestSupport.findNamed(module.view, "palettePopup")
            const button = Flows.barButton(testCase, module.view, "PalettesButton")
            tryVerify(() => module.view.safeModel.allButtonsEnabled, 3000)
            verify(button.visible, "the palettes button is in the bar")
            mouseClick(button)
            tryVerify(() => popup.opened, 2000, "the palette popup opens")
            return popup
        }

        function entry(popup, name) {
            return TestSupport.findNamed(popup.contentItem, "allPalettesSelectionButton_" + name)
        }

        // Puts the pointer over an entry of the list, scrolled into view.
        function hoverEntry(popup, button) {
            const scroll = TestSupport.findNamed(popup.contentItem, "allPalettesScrollView")
            const flick = scroll.contentItem
            const inView = button.mapToItem(scroll, 0, 0)
            if (inView.y < 0 || inView.y + button.height > scroll.height) {
                flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height,
                                                      flick.contentY + inView.y - 20))
                wait(50)
            }
            mouseMove(button, button.width / 2, button.height / 2)
        }

        function test_palettePreviewRestoreAndKeep() {
            const module = openStopped("palettes", 2, 64, 48)
            const document = module.documentModel
            const ironbow = paletteIndexOf("Ironbow")
            const rainbow = paletteIndexOf("Rainbow")
            const lava = paletteIndexOf("Lava")
            verify(ironbow >= 0 && rainbow >= 0 && lava >= 0)
            document.paletteIndex = ironbow
            wait(300)
            let pictures = 0
            // The palette each published picture came with.
            const shownWith = []
            const onPicture = () => { pictures += 1; shownWith.push(document.paletteIndex) }
            document.imageChanged.connect(onPicture)
            const popup = openPalettes(module)
            const writes = []
            const onWrite = () => writes.push(document.paletteIndex)
            document.paletteIndexChanged.connect(onWrite)
            const inUseName = TestSupport.findNamed(popup.contentItem, "paletteInUseName")
            const previewName = TestSupport.findNamed(popup.contentItem, "palettePreviewName")
            verify(inUseName.visible && !previewName.visible)
            compare(inUseName.text, "Ironbow")
            compare(inUseName.color, ZyloColors.zyloAccentBlue)
            verify(!popup.previewingPalette)
            compare(TestSupport.findNamed(popup, "palettePopupBackground").border.color, Qt.lighter(ZyloColors.cameraBarBackgroundColor))
            compare(popup.width, 460)
            compare(popup.height, 480)

            // Resting on Rainbow previews it, framed orange beside Ironbow's
            // blue frame.
            const rainbowEntry = entry(popup, "Rainbow")
            const ironbowEntry = entry(popup, "Ironbow")
            hoverEntry(popup, rainbowEntry)
            tryCompare(document, "paletteIndex", rainbow)
            verify(popup.previewingPalette)
            verify(previewName.visible && !inUseName.visible)
            compare(previewName.text, "Rainbow (Previewing)")
            compare(previewName.color, ZyloColors.zyloAccentOrange)
            const rainbowFrame = TestSupport.findNamed(rainbowEntry, "paletteButtonFrame")
            const ironbowFrame = TestSupport.findNamed(ironbowEntry, "paletteButtonFrame")
            verify(rainbowFrame.visible && ironbowFrame.visible)
            compare(rainbowFrame.border.color, ZyloColors.zyloAccentOrange)
            compare(ironbowFrame.border.color, ZyloColors.zyloAccentBlue)
            tryVerify(() => pictures > 0, 3000, "the picture is rendered with the previewed palette")

            // Straight on to the next entry: no restore in between.
            const next = TestSupport.findNamed(popup.contentItem, "allPalettesSelectionButton_Double Rainbow")
            hoverEntry(popup, next)
            tryCompare(document, "paletteIndex", paletteIndexOf("Double Rainbow"))
            compare(popup.hoveredCount, 1)
            verify(writes.indexOf(ironbow) < 0, "the palette in use never showed in between: " + writes)

            // Away: 100 ms later the palette in use is back.
            mouseMove(TestSupport.findNamed(popup.contentItem, "paletteTitleRectangle"), 5, 5)
            compare(popup.hoveredCount, 0)
            tryCompare(document, "paletteIndex", ironbow, 1000)
            verify(!popup.previewingPalette)
            tryVerify(() => shownWith.length > 0 && shownWith[shownWith.length - 1] === ironbow, 3000,
                      "the picture is rendered with the palette in use again")
            document.imageChanged.disconnect(onPicture)

            // A click keeps it, first in recently used; moving on while
            // it fades out writes nothing.
            hoverEntry(popup, entry(popup, "Lava"))
            tryCompare(document, "paletteIndex", lava)
            mouseClick(entry(popup, "Lava"))
            verify(popup.closing && popup.newIndexChosen)
            compare(document.paletteIndex, lava)
            writes.length = 0
            hoverEntry(popup, rainbowEntry)
            compare(popup.originalIndexWhichIsHovered, -1)
            compare(popup.hoveredCount, 0)
            tryVerify(() => !popup.visible, 2000)
            // Nothing is left to write one later.
            verify(!TestSupport.findNamed(popup, "paletteRestoreTimer").running, "no restore pending")
            compare(writes, [], "no palette written during the fade-out")
            compare(document.paletteIndex, lava)
            const recent = backend.paletteRecentlyUsedModel.lastFourPalettesListModel
            compare(recent.at(0).internalName, "Lava")
            document.paletteIndexChanged.disconnect(onWrite)

            // Reopened: Lava in use, named in blue.
            mouseMove(module.view, 5, 5)
            const again = openPalettes(module)
            compare(TestSupport.findNamed(again.contentItem, "paletteInUseName").text, "Lava")
            compare(again.oldIndex, lava)
            closeAndWait(again)
        }

        // Escape and a press outside put the palette back at once; a restore
        // still pending when the popup hides never undoes a later change.
        function test_paletteClosesWithoutAChoice() {
            const module = openStopped("paletteclose", 2, 32, 24)
            const document = module.documentModel
            const grey = document.paletteIndex
            const window = backend.windows.at(0).windowView
            for (const how of ["escape", "outside"]) {
                const popup = openPalettes(module)
                hoverEntry(popup, entry(popup, "Arctic"))
                tryCompare(document, "paletteIndex", paletteIndexOf("Arctic"))
                if (how === "escape")
                    ImageViewSupport.keyClick(window, Qt.Key_Escape)
                else
                    mouseClick(module.view, 5, module.view.height / 2)
                compare(document.paletteIndex, grey, how + ": put back as it closes")
                tryVerify(() => !popup.visible, 2000)
                mouseMove(module.view, 5, 5)
            }
            // The pointer leaves an entry (the timer starts), the popup
            // closes, another view writes a palette: it stays.
            const popup = openPalettes(module)
            hoverEntry(popup, entry(popup, "Flames"))
            tryCompare(document, "paletteIndex", paletteIndexOf("Flames"))
            mouseMove(TestSupport.findNamed(popup.contentItem, "paletteTitleRectangle"), 5, 5)
            popup.close()
            compare(document.paletteIndex, grey)
            document.paletteIndex = paletteIndexOf("Greyred")
            // The restore that was pending went with the close.
            verify(!TestSupport.findNamed(popup, "paletteRestoreTimer").running, "no restore pending")
            compare(document.paletteIndex, paletteIndexOf("Greyred"), "no late restore")
            tryVerify(() => !popup.visible, 2000)
            // A leave without its enter never drives the count below 0.
            const p = openPalettes(module)
            compare(p.hoveredCount, 0)
            p.paletteHovered(false, 3)
            compare(p.hoveredCount, 0)
            closeAndWait(p)
        }

        // The recently used palettes: 2 x 2, the most recent first; a click
        // keeps their order; "(none)" while empty.
        function test_recentlyUsedPalettes() {
            const module = openStopped("paletterecent", 2, 32, 24)
            const document = module.documentModel
            const recentModel = backend.paletteRecentlyUsedModel
            const recent = recentModel.lastFourPalettesListModel
            let popup = openPalettes(module)
            if (recent.size === 0) {
                verify(TestSupport.findNamed(popup.contentItem, "noRecentlyUsedPalettesLabel").visible)
                verify(!TestSupport.findNamed(popup.contentItem, "recentlyUsedPalettesGridLayout").visible)
            }
            closeAndWait(popup)
            for (const name of ["Arctic", "Flames", "Lava", "Ironbow", "Rainbow"]) {
                popup = openPalettes(module)
                const button = entry(popup, name)
                hoverEntry(popup, button)
                mouseClick(button)
                tryVerify(() => !popup.visible, 2000)
                mouseMove(module.view, 5, 5)
            }
            compare(recent.size, 4)
            const order = []
            for (let i = 0; i < recent.size; ++i)
                order.push(recent.at(i).internalName)
            compare(order, ["Rainbow", "Ironbow", "Lava", "Flames"])
            popup = openPalettes(module)
            verify(!TestSupport.findNamed(popup.contentItem, "noRecentlyUsedPalettesLabel").visible)
            const buttons = [0, 1, 2, 3].map(i => TestSupport.findNamed(popup.contentItem, "recentlyUsedSelectionButton" + i))
            compare(buttons[0].readableName, "Rainbow")
            compare(buttons[0].width, 224)
            compare(buttons[0].height, 36)
            // Row by row: 0 and 1 above, 2 and 3 below.
            verify(buttons[1].x > buttons[0].x && buttons[1].y === buttons[0].y)
            verify(buttons[2].y > buttons[0].y && buttons[2].x === buttons[0].x)
            // Rainbow is in use: its recent button is framed blue.
            verify(TestSupport.findNamed(buttons[0], "paletteButtonFrame").visible)
            mouseMove(buttons[2], buttons[2].width / 2, buttons[2].height / 2)
            tryCompare(document, "paletteIndex", paletteIndexOf("Lava"))
            compare(TestSupport.findNamed(buttons[2], "paletteButtonFrame").border.color, ZyloColors.zyloAccentOrange)
            mouseClick(buttons[2])
            compare(document.paletteIndex, paletteIndexOf("Lava"))
            tryVerify(() => !popup.visible, 2000)
            const kept = []
            for (let i = 0; i < recent.size; ++i)
                kept.push(recent.at(i).internalName)
            compare(kept, ["Rainbow", "Ironbow", "Lava", "Flames"], "a recent click keeps the order")
        }

        // A module model without a document: no frames, no title, and
        // nothing written by hover, click or close.
        function test_paletteWithoutADocument() {
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/popups/PalettePopup.qml")
            verify(component.status === Component.Ready, component.errorString())
            const popup = createTemporaryObject(component, root, { backend: backend, model: null })
            verify(popup !== null)
            compare(popup.oldIndex, 0)
            popup.open()
            tryVerify(() => popup.opened, 2000)
            verify(!popup.previewingPalette)
            compare(TestSupport.findNamed(popup.contentItem, "palettePreviewName").getText(), "")
            popup.paletteHovered(true, 3)
            popup.paletteHovered(false, 3)
            verify(!popup.frameVisible(0))
            wait(150)
            popup.paletteClicked(3, null)
            tryVerify(() => !popup.visible, 2000)
        }

        // The category choice narrows the grid and is kept; the list of all
        // palettes gives every category its heading and its rows.
        function test_paletteCategoriesAndGrids() {
            const module = openStopped("palettecats", 2, 32, 24)
            const document = module.documentModel
            let popup = openPalettes(module)
            const combo = TestSupport.findNamed(popup.contentItem, "categoryComboBox")
            const list = TestSupport.findNamed(popup.contentItem, "allPalettesScrollView")
            const grid = TestSupport.findNamed(popup.contentItem, "palettesFromCategoryGridView")
            compare(combo.currentIndex, 0)
            compare(combo.model[0], "All")
            verify(list.visible && !grid.visible)
            const categories = backend.paletteCategories
            // Headings and rows per category, "All" without either.
            const repeater = TestSupport.findNamed(popup.contentItem, "allPalettesCategoryRepeater")
            compare(repeater.count, categories.size)
            verify(!repeater.itemAt(0).visible)
            for (let i = 1; i < categories.size; ++i) {
                const delegate = repeater.itemAt(i)
                const size = categories.at(i).paletteWrapperListModel.size
                compare(TestSupport.findNamed(delegate, "paletteCategoryLabel").text, categories.at(i).name)
                compare(TestSupport.findNamed(delegate, "allPalettesGridView").height, 70 * Math.ceil(size / 3), categories.at(i).name)
            }
            compare(categories.at(1).paletteWrapperListModel.size, 8)
            compare(TestSupport.findNamed(repeater.itemAt(1), "allPalettesGridView").height, 210)
            // The readable name on the button, the list's name in the title.
            const hc = entry(popup, "Rainbow HC")
            compare(TestSupport.findNamed(hc, "paletteButtonName").text, "Rainbow High Contrast")
            const swatch = TestSupport.findNamed(hc, "paletteButtonSwatch")
            tryCompare(swatch, "status", Image.Ready)
            compare(swatch.sourceSize, Qt.size(1, 256))
            // Names come from files: encoded into the swatch's address.
            compare(popup.swatchSource("Rainbow HC"), "image://palettes/Rainbow%20HC")
            compare(popup.swatchSource("a/b#c?d%"), "image://palettes/a%2Fb%23c%3Fd%25")
            hoverEntry(popup, hc)
            tryCompare(document, "paletteIndex", paletteIndexOf("Rainbow HC"))
            compare(TestSupport.findNamed(popup.contentItem, "palettePreviewName").text, "Rainbow HC (Previewing)")
            mouseMove(TestSupport.findNamed(popup.contentItem, "paletteTitleRectangle"), 5, 5)

            combo.currentIndex = 2
            verify(grid.visible && !list.visible)
            const wheels = categories.at(2).paletteWrapperListModel
            compare(grid.count, wheels.size)
            compare(grid.cellWidth, 140)
            // Three to a row from the top left, the category's order.
            const first = grid.itemAtIndex(0)
            const fourth = grid.itemAtIndex(3)
            compare(first.x, 0)
            compare(fourth.x, 0)
            compare(fourth.y, 70)
            compare(first.readableName, wheels.at(0).readableName)
            // A grid click keeps the palette and puts it first.
            const pick = grid.itemAtIndex(1)
            mouseMove(pick, pick.width / 2, pick.height / 2)
            tryCompare(document, "paletteIndex", wheels.at(1).originalIndex)
            mouseClick(pick)
            compare(document.paletteIndex, wheels.at(1).originalIndex)
            verify(backend.paletteRecentlyUsedModel.lastFourPalettesListModel.at(0) === wheels.at(1))
            tryVerify(() => !popup.visible, 2000)
            mouseMove(module.view, 5, 5)
            popup = openPalettes(module)
            compare(combo.currentIndex, 2, "the category is kept")
            verify(grid.visible)
            combo.currentIndex = 0
            verify(list.visible && !grid.visible)
            closeAndWait(popup)
        }
    }
}
