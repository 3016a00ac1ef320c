import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image enhancement popup reached as a user reaches it: the image
// view's enhancement button in the real window, a real root object and a
// recording the project's writer made, so the model, the worker and the
// picture are the real ones; a still picture generated beside it.
Item {
    id: root
    width: 600
    height: 400

    TestCase {
        id: testCase
        name: "ImageEnhancementPopup"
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
            wait(0)
            backend = null
            TestSupport.release()
        }

        function openStopped(name, width, height) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, 4, width || 64, height || 48)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            tryVerify(() => module.documentModel.canUseStaticFusion, 5000)
            tryVerify(() => module.documentModel.imageEnhancement.availableScaleModeStrings.length > 0, 5000)
            return module
        }

        function openPopup(module) {
            mouseClick(Flows.barButton(testCase, module.view, "ImageEnhancementButton"))
            const popup = findChild(module.view, "imageEnhancementPopup")
            verify(popup !== null, "the button makes the image enhancement popup")
            tryVerify(() => popup.opened, 2000, "the image enhancement popup opens")
            return popup
        }

        function part(popup, name) {
            return findChild(popup.contentItem, name)
        }

        function settledPicture(image) {
            let before = grabImage(image)
            tryVerify(() => {
                wait(250)
                const now = grabImage(image)
                const still = now.equals(before)
                before = now
                return still
            }, 10000, "the picture holds still")
            return before
        }

        // Picks the entry of that text in a combo box as the user does.
        function pick(combo, text) {
            // A row shown just now has its place once it has been drawn, as
            // the user sees it.
            waitForRendering(combo)
            mouseClick(combo)
            tryVerify(() => combo.popup.opened)
            const list = combo.popup.contentItem
            const index = combo.find(text)
            verify(index >= 0, text)
            list.positionViewAtIndex(index, ListView.Contain)
            wait(0)
            tryVerify(() => list.itemAtIndex(index) !== null)
            const item = list.itemAtIndex(index)
            // A list made just now takes no click until it has been drawn
            // once.
            waitForRendering(list)
            mouseClick(item)
            tryVerify(() => !combo.popup.visible)
        }

        // Drags a slider's handle from its place by `dx` pixels.
        function dragHandle(slider, dx) {
            const handle = slider.handle
            const start = handle.mapToItem(slider, handle.width / 2, handle.height / 2)
            mousePress(slider, start.x, start.y)
            for (let i = 1; i <= 10; ++i) {
                mouseMove(slider, start.x + dx * i / 10, start.y)
                wait(16)
            }
            mouseRelease(slider, start.x + dx, start.y)
        }

        // ---- the user's path ---------------------------------------------

        // Nothing of the popup exists before the button asks for it; the
        // button shows it open, and the one popup is kept between openings.
        function test_madeWhenTheButtonFirstOpensIt() {
            const module = openStopped("made", 64, 48)
            const button = Flows.barButton(testCase, module.view, "ImageEnhancementButton")
            compare(findChild(module.view, "imageEnhancementPopup"), null)
            verify(!findChild(button, "imageEnhancementBackground").selected)
            const popup = openPopup(module)
            compare(popup.parent, module.view.app.Overlay.overlay)
            verify(findChild(button, "imageEnhancementBackground").selected)
            compare(part(popup, "scalingModeCombo").currentText,
                    module.documentModel.imageEnhancement.availableScaleModeStrings[
                        module.documentModel.imageEnhancement.scaleModeIndex])
            mouseClick(button)
            tryVerify(() => !popup.visible, 2000, "a second click closes it")
            verify(!findChild(button, "imageEnhancementBackground").selected)
            compare(openPopup(module), popup)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible)
        }

        function test_scalingModeAndStrengthChangeThePicture() {
            const module = openStopped("scaling", 640, 512)
            const enhancement = module.documentModel.imageEnhancement
            const image = findChild(module.view, "imageryView")
            const popup = openPopup(module)
            compare(popup.width, 550)
            compare(popup.height, 300)
            verify(!backend.fileDropAreaVisible)
            verify(!part(popup, "fusionModeRow").visible)
            verify(part(popup, "staticBlixRowLayout").visible)
            const plateau = part(popup, "plateauSlider")
            verify(plateau.visible)
            pick(part(popup, "scalingModeCombo"), "Linear Scale")
            compare(enhancement.scaleMode, ImageEnhancementModel.SCALE_LINEAR)
            const linear = part(popup, "linearSlider")
            verify(linear.visible && !plateau.visible)
            const before = settledPicture(image)
            dragHandle(linear, linear.availableWidth * 0.4)
            verify(enhancement.linearIgnore > 20, enhancement.linearIgnore)
            compare(enhancement.linearIgnore, Math.trunc(enhancement.linearIgnore))
            tryVerify(() => !grabImage(image).equals(before), 5000, "the stronger scale reaches the picture")
            // The lock and the reset.
            const lock = part(popup, "lockScaleSwitch")
            mouseClick(lock)
            verify(enhancement.lockScale)
            verify(lock.checked)
            mouseClick(part(popup, "resetToDefaultsButton"))
            verify(!enhancement.lockScale)
            verify(!lock.checked)
            compare(enhancement.linearIgnore, 0)
            verify(enhancement.scaleMode !== ImageEnhancementModel.SCALE_LINEAR)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible)
            verify(backend.fileDropAreaVisible)
        }

        function test_stillPictureBlendsAndGoes() {
            const module = openStopped("still", 640, 512)
            const document = module.documentModel
            const enhancement = document.imageEnhancement
            const image = findChild(module.view, "imageryView")
            const thermal = settledPicture(image)
            const popup = openPopup(module)
            const still = ImageViewSupport.writeStillPicture("stripes", 640, 512)
            verify(still !== "")
            mouseClick(part(popup, "browseStaticBlixButton"))
            verify(TestSupport.acceptFileDialog(still), "the file dialog is shown")
            compare(document.staticVisibleFileUrl, still)
            compare(part(popup, "filenameOnlyLabel").text, "stripes.png")
            verify(part(popup, "filenameOnlyLabel").font.bold)
            tryVerify(() => enhancement.quvoFusionAvailable, 10000)
            tryVerify(() => part(popup, "fusionModeRow").visible)
            compare(popup.height, 380)
            // The first still picture switches to Blend once fusion is there.
            tryCompare(enhancement, "quvoFusionMode", ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING, 5000)
            compare(part(popup, "fusionModeCombo").currentText, "Blend")
            const blend = part(popup, "blendPercentageSlider")
            tryVerify(() => blend.visible)
            verify(!grabImage(image).equals(thermal), "the blend shows")
            const blended = settledPicture(image)
            dragHandle(blend, blend.availableWidth * 0.3)
            verify(enhancement.quvoFusionBlend < 0.4, enhancement.quvoFusionBlend)
            tryVerify(() => !grabImage(image).equals(blended), 5000, "the blend's share reaches the picture")
            // Removed: nothing attached, nothing blended.
            mouseClick(part(popup, "removeStaticBlixButton"))
            compare(document.staticVisibleFileUrl, "")
            compare(part(popup, "filenameOnlyLabel").text, "Browse or Drag File")
            verify(!part(popup, "removeStaticBlixButton").enabled)
            tryVerify(() => !enhancement.quvoFusionAvailable, 5000)
            compare(popup.height, 300)
            tryVerify(() => !grabImage(image).equals(blended), 5000, "the blend leaves the picture")
        }

        // The fusion rows follow the mode; the type-in takes finite numbers
        // only and writes the minimum, then the maximum.
        function test_fusionRowsAndTypeIn() {
            const module = openStopped("fusion")
            const document = module.documentModel
            const enhancement = document.imageEnhancement
            const popup = openPopup(module)
            popup.visibleFileDialog.openFile(ImageViewSupport.writeStillPicture("fusionstill", 64, 48))
            tryVerify(() => enhancement.quvoFusionAvailable, 10000)
            tryCompare(enhancement, "quvoFusionMode", 1, 5000)
            const combo = part(popup, "fusionModeCombo")
            const rows = { info: part(popup, "fusionInfoLabel"), adjust: part(popup, "quvoFusionAdjustmentRowLayout"),
                           edit: part(popup, "editRangeButton"), pip: part(popup, "pipButton"),
                           range: part(popup, "fusionRangeSlider"), blend: part(popup, "blendPercentageSlider"),
                           edge: part(popup, "hcfAlphaSlider") }
            const table = [["Thermal", ["info"]], ["Blend", ["adjust", "blend"]], ["Fusion", ["adjust", "edit", "range"]],
                           ["PIP", ["info", "pip"]], ["QUVO", ["adjust", "edge"]], ["Visual", ["info"]]]
            for (const [mode, shown] of table) {
                pick(combo, mode)
                for (const key in rows)
                    compare(rows[key].visible, shown.indexOf(key) >= 0, mode + " " + key)
            }
            pick(combo, "QUVO")
            verify(rows.edge.enabled)
            // PIP editing: on closes the popup, choosing another mode ends it.
            pick(combo, "PIP")
            mouseClick(rows.pip)
            verify(popup.pipRoiEditorEnabled)
            tryVerify(() => !popup.visible)
            mouseClick(Flows.barButton(testCase, module.view, "ImageEnhancementButton"))
            tryVerify(() => popup.opened)
            compare(rows.pip.text, "End Editing PIP")
            verify(rows.pip.highlighted)
            pick(combo, "Fusion")
            verify(!popup.pipRoiEditorEnabled)

            // The type-in.
            mouseClick(rows.edit)
            verify(enhancement.typeinsVisibleForFusionMinMax)
            const row = part(popup, "typeinFusionRangeRowLayout")
            verify(row.visible)
            verify(!rows.adjust.visible && !combo.enabled)
            compare(part(popup, "levelAndSpanRow").opacity, 0.5)
            verify(!part(popup, "levelAndSpanRow").enabled)
            verify(!part(popup, "lockScaleSwitch").enabled)
            compare(part(popup, "lockScaleSwitch").opacity, 1.0)
            const minField = part(popup, "minTextField")
            const maxField = part(popup, "maxTextField")
            const check = part(popup, "fusionRangeCheckButton")
            const cases = [["10", "20", true], ["20", "10", false], ["10", "10", false], ["", "20", false],
                           ["abc", "20", false], ["-inf", "20", false], ["10", "inf", false], ["nan", "20", false],
                           ["-5" + Qt.locale().decimalPoint + "5",
                            "1" + Qt.locale().groupSeparator + "000" + Qt.locale().decimalPoint + "5", true]]
            for (const [low, high, valid] of cases) {
                minField.text = low
                maxField.text = high
                compare(row.valid, valid, low + " " + high)
                compare(check.enabled, valid, low + " " + high)
                verify(Qt.colorEqual(part(popup, "fusionMinimumIcon").iconColor, valid ? "white" : "red"))
            }
            // Enter on an invalid pair writes nothing; on a valid one both.
            const writes = []
            const recordMin = () => writes.push("min")
            const recordMax = () => writes.push("max")
            enhancement.quvoFusionLevelAndSpanMinChanged.connect(recordMin)
            enhancement.quvoFusionLevelAndSpanMaxChanged.connect(recordMax)
            minField.text = "30"
            maxField.text = "12"
            minField.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(row.visible)
            compare(writes.length, 0)
            maxField.text = "40"
            keyClick(Qt.Key_Return)
            enhancement.quvoFusionLevelAndSpanMinChanged.disconnect(recordMin)
            enhancement.quvoFusionLevelAndSpanMaxChanged.disconnect(recordMax)
            compare(writes, ["min", "max"])
            compare(enhancement.quvoFusionLevelAndSpanMin, 30)
            compare(enhancement.quvoFusionLevelAndSpanMax, 40)
            verify(!enhancement.typeinsVisibleForFusionMinMax)
            // Shown again, the fields are refilled from the model.
            mouseClick(rows.edit)
            compare(minField.text, popup.safeConvertFloatToLocaleStringBasedOnUnit(30))
            compare(maxField.text, popup.safeConvertFloatToLocaleStringBasedOnUnit(40))
            mouseClick(part(popup, "fusionRangeCancelButton"))
            verify(!row.visible)
            // Closing the popup closes the type-in.
            mouseClick(rows.edit)
            popup.close()
            tryVerify(() => !popup.visible)
            verify(!enhancement.typeinsVisibleForFusionMinMax)
        }

        // Values that the lists do not hold and values from a damaged
        // workspace: no entry or the range's end shown, nothing written.
        function test_outOfRangeValuesWriteNothing() {
            const module = openStopped("range")
            const enhancement = module.documentModel.imageEnhancement
            const popup = openPopup(module)
            enhancement.scaleMode = ImageEnhancementModel.SCALE_CUSTOM
            compare(part(popup, "scalingModeCombo").currentIndex, -1)
            verify(part(popup, "plateauSlider").visible)
            enhancement.levelAndSpanIndex = ImageEnhancementModel.LS_FROM_SEGMENTATION
            compare(part(popup, "levelAndSpanCombo").currentIndex, -1)
            enhancement.scaleMode = ImageEnhancementModel.SCALE_KIVU
            enhancement.kivuSharpness = 9
            compare(part(popup, "kivuSharpnessCombo").currentIndex, -1)
            verify(part(popup, "kivuSharpnessCombo").visible)
            enhancement.scaleMode = ImageEnhancementModel.SCALE_PE
            enhancement.plateauP = 500
            compare(part(popup, "plateauSlider").value, 200)
            compare(enhancement.plateauP, 500)
            enhancement.plateauP = 0
            compare(part(popup, "plateauSlider").value, 2)
            compare(enhancement.plateauP, 0)
        }

        // Drops of no URL or two URLs do nothing; one opens as a choice
        // does; an address that is no local regular file is refused.
        function test_drops() {
            const module = openStopped("drops")
            const document = module.documentModel
            const popup = openPopup(module)
            const one = ImageViewSupport.writeStillPicture("dropone", 64, 48)
            const two = ImageViewSupport.writeStillPicture("droptwo", 64, 48)
            verify(!popup.takeDroppedUrls([]))
            verify(!popup.takeDroppedUrls([one, two]))
            compare(document.staticVisibleFileUrl, "")
            // Taken, but refused before the worker: a pipe, a remote address.
            const fifo = TestSupport.makeFifo("still.png")
            const taken = popup.takeDroppedUrls([fifo])
            verify(taken, "fifo " + fifo)
            verify(popup.takeDroppedUrls(["http://example.invalid/still.png"]))
            compare(document.staticVisibleFileUrl, "")
            verify(popup.takeDroppedUrls([one]))
            compare(document.staticVisibleFileUrl, one)
            compare(part(popup, "filenameOnlyLabel").text, "dropone.png")
            compare(backend.lastDirectoryOpened, backend.directoryFromFullPath(one))
            tryVerify(() => document.imageEnhancement.quvoFusionAvailable, 10000)
        }

        // Number texts by unit; the locale's own decimal sign.
        function test_formatting() {
            const module = openStopped("format")
            const document = module.documentModel
            const popup = openPopup(module)
            const point = Qt.locale().decimalPoint
            const settings = backend.appSettingsModel
            const counts = settings.getPrecisionForUnitTypeAndField(DocumentModel.COUNTS, AppSettingsPrecisionModel.BASE)
            document.unit = DocumentModel.COUNTS
            compare(popup.safeConvertFloatToLocaleStringBasedOnUnit(1234.5),
                    LocaleUtil.safeConvertFloatToLocaleString(1234.5, counts))
            document.unit = DocumentModel.RED_CHANNEL
            compare(popup.safeConvertFloatToLocaleStringBasedOnUnit(127.6), "128")
            compare(part(popup, "plateauSlider") !== null, true)
            document.unit = DocumentModel.UNIT_ERROR
            compare(popup.safeConvertFloatToLocaleStringBasedOnUnit(1), "Invalid Unit")
            // The slider end labels in the system locale.
            const labels = []
            const row = part(popup, "strengthRow")
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].visible && row.children[i].text !== undefined)
                    labels.push(row.children[i].text)
            compare(labels, ["Plateau:", "2" + point + "0", "200" + point + "0"])
        }

        // The help: topics collapsed at first, each opened by its title with
        // its lines at their indents, kept open across closing.
        function test_help() {
            const module = openStopped("help")
            const popup = openPopup(module)
            const window = backend.windows.at(0).windowView
            const help = popup.helpDialog
            compare(help.parent, window.Overlay.overlay)
            mouseClick(part(popup, "blixHelpButton"))
            tryVerify(() => help.opened)
            compare(help.x, (window.Overlay.overlay.width - 600) / 2)
            compare(help.title, "Image Enhancement Help")
            const topics = [["quvoFusionSwitchButton", 8, [20, 20, 40, 40, 40, 40, 40, 40], 10],
                            ["levelSpanSwitchButton", 5, [20, 20, 40, 40, 40], 10],
                            ["scalingModeSwitchButton", 5, [20, 20, 20, 20, 20], 10],
                            ["lockScaleSwitchButton", 1, [20], 10],
                            ["staticBlixSwitchButton", 3, [20, 20, 20], 5]]
            for (const [name, count, indents, spacing] of topics) {
                const body = findChild(help.contentItem, name + "Body")
                verify(!body.visible, name)
                mouseClick(findChild(help.contentItem, name + "Header"))
                tryVerify(() => body.visible, 1000, name)
                const lines = []
                for (let i = 0; i < body.children.length; ++i)
                    if (body.children[i].text !== undefined)
                        lines.push(body.children[i])
                compare(lines.length, count, name)
                compare(lines.map(l => l.x), indents, name)
                compare(body.spacing, spacing, name)
                for (const line of lines) {
                    compare(line.elide, Text.ElideNone)
                    verify(line.width <= help.labelWidth, name)
                }
            }
            compare(findChild(help.contentItem, "scalingModeSwitchButtonBody").children[0].text,
                    "The scaling mode chosen affects the contrast and edge detail of the image. ")
            mouseClick(findChild(help.footer, "helpCloseButton"))
            tryVerify(() => !help.visible)
            mouseClick(part(popup, "blixHelpButton"))
            tryVerify(() => help.opened)
            verify(findChild(help.contentItem, "staticBlixSwitchButtonBody").visible, "kept open")
            help.close()
            tryVerify(() => !help.visible)
        }

        // A later still picture while the modes are offered: the Blend mode
        // goes out before the picture, so the worker blends what the combo
        // shows. A refused picture clears the one before it.
        function test_laterAndRefusedStillPictures() {
            const module = openStopped("later", 640, 512)
            const document = module.documentModel
            const enhancement = document.imageEnhancement
            const image = findChild(module.view, "imageryView")
            const popup = openPopup(module)
            popup.visibleFileDialog.openFile(ImageViewSupport.writeStillPicture("first", 640, 512))
            tryCompare(enhancement, "quvoFusionMode", 1, 10000)
            const firstBlend = settledPicture(image)
            pick(part(popup, "fusionModeCombo"), "Thermal")
            compare(enhancement.quvoFusionMode, 0)
            tryVerify(() => !grabImage(image).equals(firstBlend), 5000, "the infrared picture alone")
            const alone = settledPicture(image)
            popup.visibleFileDialog.openFile(ImageViewSupport.writeStillPicture("second", 640, 512))
            compare(enhancement.quvoFusionMode, 1)
            // The load's own report, which comes before the picture it
            // blends, keeps the mode the interface shows.
            tryVerify(() => !grabImage(image).equals(alone), 10000, "the worker blends too")
            compare(enhancement.quvoFusionMode, 1)
            compare(part(popup, "fusionModeCombo").currentText, "Blend")
            const secondBlend = settledPicture(image)
            // A file the readers refuse: nothing attached, nothing blended.
            const bad = TestSupport.writeTextFile("bad.png", "no picture")
            popup.visibleFileDialog.openFile(bad)
            tryCompare(document, "staticVisibleFileUrl", "", 5000)
            tryVerify(() => !enhancement.quvoFusionAvailable, 5000)
            compare(part(popup, "filenameOnlyLabel").text, "Browse or Drag File")
            tryVerify(() => !grabImage(image).equals(secondBlend), 5000, "the blend is gone")
        }
    }
}
