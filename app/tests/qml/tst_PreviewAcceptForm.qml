import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui
import com.zylo.CorvixTest

// The correction wizard's last page over the stand-in camera's correction
// model: how the run ended, the per-preset bad-pixel report, the switches
// that put the run into force on the document, and the report's file
// dialog; and on a recording, which has no correction model, a blank page
// that logs nothing.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: pageArea
        width: 860
        height: 700
    }

    Component {
        id: pageComponent
        PreviewAcceptForm {}
    }

    // The order in which the folder and the report call arrive.
    QtObject {
        id: order
        property var log: []
    }
    Component {
        id: folderWatch
        Connections {
            function onLastDirectoryOpenedChanged() {
                order.log.push("folder " + target.lastDirectoryOpened)
            }
        }
    }
    Component {
        id: reportWatch
        Connections {
            function onBadPixelReportAsked(fullPathFilename) {
                order.log.push("report " + fullPathFilename)
            }
        }
    }

    TestCase {
        id: testCase
        name: "PreviewAcceptForm"
        when: windowShown

        property var backend: null

        function init() {
            // Every read of the model goes through `?.`: nothing is logged.
            failOnWarning(/TypeError|ReferenceError|Unable to assign|undefined/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            order.log = []
        }

        function cleanup() {
            for (let i = pageArea.children.length - 1; i >= 0; --i)
                pageArea.children[i].destroy()
            pageArea.width = 860
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function cameraModule() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam 3")
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0 && module.allButtonsEnabled, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const model = module.documentModel.realtime.userCorrection
            model.autoAdvance = false
            return module
        }

        function pageOver(module) {
            const page = pageComponent.createObject(pageArea, {
                backend: backend, imageryViewModuleModel: module, documentModel: module.documentModel })
            verify(page !== null)
            tryVerify(() => !isPolishScheduled(page), 5000)
            return page
        }

        function named(object, name) {
            const found = TestSupport.findNamed(object, name)
            verify(found !== null, name)
            return found
        }

        function shown(page, name) {
            return named(page, name).visible
        }

        function setOptions(model, options) {
            model.useFactoryBadPixels = !!options.factory
            model.detectADBadPixels = !!options.ad
            model.detectGainBadPixels = !!options.gain
            model.detectTwinklingPixels = !!options.twinkle
        }

        readonly property var outcomeNames: ["acquisitionCompleteText", "processFailedText", "checkImageryViewText",
                                             "factoryListFailedText", "framesFailedText", "noDetectionText"]

        // Every outcome: result, whether detection ran (by type
        // and options), the state; what the page shows.
        function test_outcomes_data() {
            const ad = { ad: true }
            const gainOnly = { gain: true }
            const all = { factory: true, ad: true, gain: true, twinkle: true }
            const S = UserCorrectionModel.SUCCESS
            const F = UserCorrectionModel.FAILED_TO_DOWNLOAD_FACTORY_BPL
            const A = UserCorrectionModel.FAILED_TO_ACQUIRE_FRAMES
            const O = UserCorrectionModel.FAILED_TO_COMPUTE
            const done = UserCorrectionModel.DONE
            const computing = UserCorrectionModel.COMPUTING_COEFFS
            return [
                { tag: "success with detection", type: UserCorrectionModel.TWO_POINT, options: ad, result: S,
                  state: done, texts: [0, 2], top: false, report: true, grid: true },
                { tag: "success, gain only, two point", type: UserCorrectionModel.TWO_POINT, options: gainOnly,
                  result: S, state: done, texts: [0, 2], top: false, report: true, grid: true },
                { tag: "success, gain only, bad pixels only", type: UserCorrectionModel.BAD_PIXEL_DETECTION,
                  options: gainOnly, result: S, state: done, texts: [0, 2], top: false, report: true, grid: true },
                { tag: "success, gain only, one point", type: UserCorrectionModel.ONE_POINT, options: gainOnly,
                  result: S, state: done, texts: [0, 2, 5], top: true, report: false, grid: true },
                { tag: "success, offset update with every option", type: UserCorrectionModel.UPDATE_OFFSET,
                  options: all, result: S, state: done, texts: [0, 2, 5], top: true, report: false, grid: true },
                { tag: "factory list failed", type: UserCorrectionModel.TWO_POINT, options: ad, result: F,
                  state: done, texts: [1, 3], top: true, report: false, grid: false },
                { tag: "frames failed, no detection", type: UserCorrectionModel.TWO_POINT, options: {}, result: A,
                  state: done, texts: [1, 4], top: true, report: false, grid: false },
                { tag: "frames failed while not done", type: UserCorrectionModel.TWO_POINT, options: ad, result: A,
                  state: computing, texts: [1, 4], top: false, report: false, grid: false },
                { tag: "another result, no detection", type: UserCorrectionModel.TWO_POINT, options: {}, result: O,
                  state: done, texts: [], top: true, report: false, grid: false },
                { tag: "another result with detection", type: UserCorrectionModel.TWO_POINT, options: ad, result: O,
                  state: done, texts: [], top: false, report: false, grid: false },
            ]
        }
        function test_outcomes(data) {
            const module = cameraModule()
            const model = module.documentModel.realtime.userCorrection
            model.nucType = data.type
            setOptions(model, data.options)
            model.setResultForTest(data.result)
            model.setStateForTest(data.state)
            const page = pageOver(module)
            const texts = outcomeNames.filter(name => shown(page, name))
            compare(JSON.stringify(texts), JSON.stringify(data.texts.map(i => outcomeNames[i])))
            compare(shown(page, "topFiller"), data.top)
            compare(shown(page, "reportBox"), data.report)
            compare(shown(page, "switchesGridLayout"), data.grid)
            verify(shown(page, "bottomFiller"))
            for (const name of ["processFailedText", "factoryListFailedText", "framesFailedText"])
                verify(Qt.colorEqual(named(page, name).color, ZyloColors.zyloAccentOrange), name)
            compare(named(page, "acquisitionCompleteText").font.pixelSize, 18)
            compare(named(page, "noDetectionText").font.pixelSize, 14)
            // Shown texts sit midway when the top filler shows, at the top
            // otherwise.
            if (data.texts.length > 0) {
                const first = named(page, outcomeNames[data.texts[0]])
                if (data.top)
                    verify(first.y > 100, data.tag + ": " + first.y)
                else
                    compare(first.y, 16)
            }
            // The page follows a change while shown.
            setOptions(model, {})
            model.setResultForTest(UserCorrectionModel.SUCCESS)
            tryVerify(() => shown(page, "noDetectionText") && !shown(page, "reportBox"), 2000)
        }

        function test_recordingGivesABlankPage() {
            const url = ImageViewSupport.writeRecording("plain", 1, 16, 12)
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            const page = pageOver(module)
            compare(page.corrModel, null)
            verify(shown(page, "topFiller"))
            for (const name of outcomeNames.concat(["reportBox", "switchesGridLayout"]))
                verify(!shown(page, name), name)
            compare(presetCells(page, "presetHeader").length, 0)
        }

        function test_sizesFromAFractionalWidth() {
            const module = cameraModule()
            const model = module.documentModel.realtime.userCorrection
            model.setResultForTest(UserCorrectionModel.SUCCESS)
            pageArea.width = 859.9
            const page = pageOver(module)
            compare(page.designedWidth, 859)
            compare(page.tableWidth, 819)
            const grid = named(page, "switchesGridLayout")
            compare(grid.Layout.preferredWidth, 739)
            compare(grid.switchColumnWidth, 369)
            compare(named(page, "reportBox").Layout.preferredWidth, 819)
            compare(String(page.darkerBackground), "#131313")
            compare(page.reportFileTranslatableText, "Report files (*.html)")
        }

        // ---- the switches ---------------------------------------------------------
        function test_switchRows_data() {
            return [
                { tag: "both", nuc: 1, options: { ad: true }, use: [0, 0], replace: [1, 0], display: [0, 2] },
                { tag: "no correction for the presets", nuc: 2, options: { ad: true }, use: null, replace: [0, 0],
                  display: [0, 2] },
                { tag: "no detection", nuc: 1, options: {}, use: [0, 0], replace: null, display: null },
                { tag: "neither", nuc: 0, options: {}, use: null, replace: null, display: null },
            ]
        }
        function test_switchRows(data) {
            const module = cameraModule()
            const doc = module.documentModel
            const model = doc.realtime.userCorrection
            model.nucType = UserCorrectionModel.TWO_POINT
            setOptions(model, data.options)
            model.setResultForTest(UserCorrectionModel.SUCCESS)
            ImageViewSupport.reportPresets(doc, 0x01, false, false, 0)
            doc.updateNucMaskWorker(data.nuc, 1)
            const page = pageOver(module)
            verify(shown(page, "switchesGridLayout"))
            const cases = [["useCorrectionSwitch", data.use], ["replaceBadPixelsSwitch", data.replace],
                           ["displayBadPixelsSwitch", data.display]]
            for (const [name, place] of cases) {
                const control = named(page, name)
                compare(control.visible, place !== null, name)
                if (place !== null)
                    compare([control.Layout.row, control.Layout.column], place, name)
                compare(control.font.pixelSize, 14, name)
            }
        }

        function test_switchesAndDocumentBothWays() {
            const module = cameraModule()
            const doc = module.documentModel
            const model = doc.realtime.userCorrection
            model.nucType = UserCorrectionModel.TWO_POINT
            setOptions(model, { ad: true })
            model.setResultForTest(UserCorrectionModel.SUCCESS)
            ImageViewSupport.reportPresets(doc, 0x01, false, false, 0)
            doc.updateNucMaskWorker(1, 1)
            doc.initNucConfigWorker(true, true)
            doc.showBadPixels = false
            const page = pageOver(module)
            const rows = [
                { name: "useCorrectionSwitch", flag: "applyNuc" },
                { name: "replaceBadPixelsSwitch", flag: "applyBP" },
                { name: "displayBadPixelsSwitch", flag: "showBadPixels" },
            ]
            for (const row of rows) {
                const control = named(page, row.name)
                const before = doc[row.flag]
                compare(control.checked, before, row.name)
                mouseClick(control)
                compare(doc[row.flag], !before, row.name + ": the click writes the document")
                compare(control.checked, !before, row.name)
                // A change made elsewhere moves the switch, also after a click.
                doc[row.flag] = before
                compare(control.checked, before, row.name + ": follows the document")
            }
            // The image view's toggle and the page's switch show one flag.
            const toggle = named(module.view, "nucToggleButton")
            mouseClick(named(page, "useCorrectionSwitch"))
            compare(doc.applyNuc, false)
            compare(toggle.conflictState, NucToggleButton.UserNucOff)
        }

        // ---- the report's file dialog -----------------------------------------------
        function test_saveReportRemembersTheFolderFirst() {
            const module = cameraModule()
            const model = module.documentModel.realtime.userCorrection
            model.nucType = UserCorrectionModel.TWO_POINT
            setOptions(model, { ad: true })
            model.setResultForTest(UserCorrectionModel.SUCCESS)
            const page = pageOver(module)
            const button = named(page, "saveReportButton")
            const box = named(page, "reportBox")
            const border = named(page, "borderReportRectangle")
            compare(border.height, 400 - button.height)
            compare(button.y, border.height + 3)
            compare(button.x + button.width, box.width)
            const folderSpy = folderWatch.createObject(page, { target: backend })
            const reportSpy = reportWatch.createObject(page, { target: module.userCorrectionWindowModel })
            const dialog = named(page, "saveReportDialog")
            compare(dialog.title, "Save Report File")
            compare(JSON.stringify(dialog.nameFilters), JSON.stringify(["Report files (*.html)"]))
            const file = TestSupport.newFolder("reports") + "/bad-pixels.html"

            // Cancelled: nothing changes.
            const before = backend.lastDirectoryOpened
            mouseClick(button)
            verify(TestSupport.rejectFileDialog(), "a file dialog on screen")
            compare(backend.lastDirectoryOpened, before)
            compare(order.log.length, 0)

            mouseClick(button)
            verify(TestSupport.acceptFileDialog(file), "a file dialog on screen")
            tryVerify(() => order.log.length === 2, 5000)
            compare(order.log[0], "folder " + PathUtil.directoryFromFullPath(file))
            verify(order.log[0].endsWith("/"), order.log[0])
            compare(order.log[1], "report " + file)
            compare(backend.lastDirectoryOpened, PathUtil.directoryFromFullPath(file))
            // The next dialog starts there.
            compare(String(dialog.folder), backend.lastDirectoryOpened)
            folderSpy.destroy()
            reportSpy.destroy()
        }

        // ---- the user's path over the stand-in camera -------------------------------
        function test_twoPointRunToTheReportAndItsSwitches() {
            const module = cameraModule()
            const doc = module.documentModel
            ImageViewSupport.reportPresets(doc, 0x07, false, false, 0)
            ImageViewSupport.reportCorrections(doc, 0x07, 0x07, false)
            tryCompare(doc, "hasNucMask", 0x07, 5000)
            const model = doc.realtime.userCorrection
            model.numFrames = 20
            model.detectADBadPixels = true
            model.setPresetsForTest([0, 1, 2])
            model.autoAdvance = true
            // From the image view's correction menu, as a user starts a run.
            const cocaButton = named(module.view, "cocaButton")
            tryVerify(() => cocaButton.visible && cocaButton.enabled, 5000)
            mouseClick(cocaButton)
            const coca = named(module.view, "cocaPopup")
            tryVerify(() => coca.opened, 5000, "menu " + cocaButton.visible + " " + cocaButton.enabled + " "
                      + cocaButton.width + " " + module.view.width)
            mouseClick(named(coca, "performNewButton"))
            const process = named(coca, "correctionPopup")
            tryVerify(() => process.opened, 5000)
            mouseClick(named(process, "twoPointButton"))
            const window = named(module.view, "userCorrectionWindowLoader").item
            tryVerify(() => window.visible, 5000)
            for (const step of ["nextButton", "acquireButton", "acquireButton"]) {
                const button = named(window, step)
                tryVerify(() => button.visible && button.enabled, 10000, step)
                mouseClick(button)
                wait(0)
            }
            tryCompare(model, "nucState", UserCorrectionModel.DONE, 15000)
            const stack = named(window, "stackView")
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "previewAcceptPage"
                            && stack.currentItem.status === Loader.Ready, 5000)
            const page = stack.currentItem.item
            verify(shown(page, "acquisitionCompleteText"))
            verify(shown(page, "reportBox"))
            tryCompare(presetCells(page, "presetHeader"), "length", 3)
            compare(presetCells(page, "presetHeader").map(cell => cell.text).join(","),
                    "Preset 0,Preset 1,Preset 2")
            // "Use Correction" off: the image view's toggle shows it off.
            const toggle = named(module.view, "nucToggleButton")
            compare(toggle.conflictState, NucToggleButton.OnlyUserNucOn)
            mouseClick(named(page, "useCorrectionSwitch"))
            compare(doc.applyNuc, false)
            compare(toggle.conflictState, NucToggleButton.UserNucOff)
            verify(String(findChild(toggle, "nucIcon").source).endsWith("User_NUC_button_bare.png"))
            // Save Report: the folder chosen is remembered.
            const folder = TestSupport.newFolder("runReports")
            mouseClick(named(page, "saveReportButton"))
            verify(TestSupport.acceptFileDialog(folder + "/run.html"), "a file dialog on screen")
            tryCompare(backend, "lastDirectoryOpened", folder + "/", 5000)
            module.userCorrectionWindowModel.windowVisible = false
            tryVerify(() => !window.visible, 5000)
        }

        // ---- the report ------------------------------------------------------------
        // A successful Two Point run over the presets, its options and
        // capabilities as given, on a page of the camera view.
        function reportPage(presets, flags) {
            const module = cameraModule()
            const model = module.documentModel.realtime.userCorrection
            model.nucType = UserCorrectionModel.TWO_POINT
            model.detectADBadPixels = !!flags.ad
            model.canDetectADBadPixels = flags.canAd ?? true
            model.detectGainBadPixels = !!flags.gain
            model.canDetectGainBadPixels = flags.canGain ?? true
            model.detectTwinklingPixels = !!flags.twinkle
            model.canDetectTwinklingPixels = flags.canTwinkle ?? true
            model.setSourcesForTest(true, !!flags.two, !!flags.twinkle)
            model.setPresetsForTest(presets)
            model.setResultForTest(UserCorrectionModel.SUCCESS)
            const page = pageOver(module)
            return { page: page, model: model }
        }

        readonly property var optionalRows: [
            ["adTitle", "adCell"], ["firstSourceTitle", "firstSourceCell"], ["secondSourceTitle", "secondSourceCell"],
            ["responsivityTitle", "responsivityCell"], ["twinklerTitle", "twinklerCell"]]

        // Which rows and cells the options, the capabilities and a second
        // source show (0: neither, 1: the title alone, 2: title and cells).
        function test_reportRows_data() {
            return [
                { tag: "A/D, one source", flags: { ad: true }, rows: [2, 0, 0, 0, 0] },
                { tag: "A/D, two sources", flags: { ad: true, two: true }, rows: [1, 2, 2, 0, 0] },
                { tag: "A/D asked for, not possible", flags: { ad: true, two: true, canAd: false, gain: true },
                  rows: [0, 0, 0, 2, 0] },
                { tag: "responsivity", flags: { gain: true }, rows: [0, 0, 0, 2, 0] },
                { tag: "responsivity not possible", flags: { gain: true, canGain: false, twinkle: true },
                  rows: [0, 0, 0, 0, 2] },
                { tag: "twinkling", flags: { twinkle: true }, rows: [0, 0, 0, 0, 2] },
                { tag: "twinkling not possible", flags: { twinkle: true, canTwinkle: false, ad: true },
                  rows: [2, 0, 0, 0, 0] },
                { tag: "everything, two sources", flags: { ad: true, two: true, gain: true, twinkle: true },
                  rows: [1, 2, 2, 2, 2] },
            ]
        }
        function test_reportRows(data) {
            const made = reportPage([0, 3], data.flags)
            const page = made.page
            verify(shown(page, "reportBox"))
            for (const name of ["totalTitle", "existingTitle", "newTitle", "classificationBand"])
                verify(shown(page, name), name)
            for (const name of ["presetHeader", "totalCell", "existingCell", "newCell"])
                compare(presetCells(page, name).filter(cell => cell.visible).length, 2, name)
            for (let i = 0; i < optionalRows.length; ++i) {
                const [title, cell] = optionalRows[i]
                compare(shown(page, title), data.rows[i] > 0, data.tag + ": " + title)
                const cells = presetCells(page, cell)
                compare(cells.length, 2, cell)
                compare(cells.filter(c => c.visible).length, data.rows[i] === 2 ? 2 : 0, data.tag + ": " + cell)
            }
            compare(named(page, "firstSourceTitle").Layout.leftMargin, 40)
            // The titles are the window model's.
            compare(named(page, "adTitle").text, "A/D Count Low/High")
            compare(named(page, "twinklerTitle").text, "Twinkler Pixels")
            // Shown rows pack at the top: the last one ends well above the
            // box's bottom, and every cell lies inside the box.
            const border = named(page, "borderReportRectangle")
            for (const name of ["presetHeader", "totalCell", "existingCell", "newCell", "adCell", "firstSourceCell",
                                "secondSourceCell", "responsivityCell", "twinklerCell"]) {
                for (const cell of presetCells(page, name).filter(c => c.visible)) {
                    const r = cell.mapToItem(border, 0, 0)
                    verify(r.x >= 10 && r.y >= 10 && r.x + cell.width <= border.width - 10
                           && r.y + cell.height <= border.height - 10, name + " inside the box: " + r)
                }
            }
        }

        // The columns follow the list: headed by each entry's own preset, one
        // cell per row each, the band over all of them, also as entries come
        // and go while the page shows.
        function test_reportColumnsFollowThePresets() {
            const made = reportPage([], { ad: true, gain: true, twinkle: true })
            const page = made.page
            const model = made.model
            const band = named(page, "classificationBand")
            const rows = ["presetHeader", "totalCell", "existingCell", "newCell", "adCell", "firstSourceCell",
                          "secondSourceCell", "responsivityCell", "twinklerCell"]
            const steps = [
                { tag: "none", presets: [] },
                { tag: "three", presets: [7, 0, 1] },
                { tag: "one added", presets: [7, 0, 1, 2] },
                { tag: "the first removed", presets: [0, 1, 2] },
            ]
            for (const step of steps) {
                model.setPresetsForTest(step.presets)
                const grid = named(page, "reportGrid")
                tryVerify(() => !isPolishScheduled(grid), 2000)
                for (const name of rows)
                    compare(presetCells(page, name).length, step.presets.length, step.tag + ": " + name)
                const headers = presetCells(page, "presetHeader")
                compare(headers.map(h => h.text).join(","), step.presets.map(p => "Preset " + p).join(","), step.tag)
                compare(headers.map(h => h.Layout.column).join(","), step.presets.map((p, i) => i + 1).join(","),
                        step.tag)
                compare(band.Layout.columnSpan, step.presets.length + 1, step.tag)
                if (step.presets.length > 0) {
                    // The band reaches over the last column.
                    const last = presetCells(page, "totalCell")[step.presets.length - 1]
                    compare(band.x + band.width, last.x + last.width, step.tag)
                } else {
                    compare(headers.length, 0)
                }
            }
        }

        // Counts and their shares of the frame: digits without separators,
        // two decimals, the existing and factory counts added first.
        function test_reportCounts_data() {
            return [
                { tag: "a few", pixels: 640, counts: { numBadPixels: 5, numExistingBadPixels: 2,
                  numFactoryBadPixels: 3, numNewBadPixels: 0 }, total: ["5", "(0.78%)"], existing: ["5", "(0.78%)"],
                  fresh: ["0", "(0.00%)"] },
                { tag: "all", pixels: 640, counts: { numBadPixels: 640, numExistingBadPixels: 640,
                  numNewBadPixels: 1 }, total: ["640", "(100.00%)"], existing: ["640", "(100.00%)"],
                  fresh: ["1", "(0.16%)"] },
                { tag: "a tie rounds up", pixels: 800, counts: { numBadPixels: 1 }, total: ["1", "(0.13%)"],
                  existing: ["0", "(0.00%)"], fresh: ["0", "(0.00%)"] },
                { tag: "large counts", pixels: 2000000, counts: { numBadPixels: 1234567, numExistingBadPixels: 1000,
                  numFactoryBadPixels: 1000000 }, total: ["1234567", "(61.73%)"], existing: ["1001000", "(50.05%)"],
                  fresh: ["0", "(0.00%)"] },
            ]
        }
        function test_reportCounts(data) {
            const made = reportPage([0], { ad: true, twinkle: true })
            const counts = Object.assign({ numPixelsBelowADMinSrc1: 4, numPixelsAboveADMaxSrc1: 0,
                                           numTwinklingPixels: 3 }, data.counts)
            made.model.setNumPixelsForTest(data.pixels)
            verify(made.model.setCountsForTest(0, counts))
            const page = made.page
            const cellTexts = name => {
                const cell = presetCells(page, name)[0]
                return [named(cell, "countText").text, named(cell, "percentText").text]
            }
            compare(cellTexts("totalCell"), data.total)
            compare(cellTexts("existingCell"), data.existing)
            compare(cellTexts("newCell"), data.fresh)
            compare(presetCells(page, "adCell")[0].text, "4 / 0")
            compare(cellTexts("twinklerCell")[0], "3")
            // The count at the left of its cell, the share at its right.
            const cell = presetCells(page, "existingCell")[0]
            compare(cell.width, 118)
            const share = named(cell, "percentText")
            compare(share.x + share.width, cell.width)
            compare(named(cell, "countText").x, 0)
        }

        // A frame whose size the page does not know (no camera model gives it)
        // has no share to show: "N/A", never the result of a division by 0.
        function test_shareOfAnUnknownFrame() {
            const url = ImageViewSupport.writeRecording("noCamera", 1, 16, 12)
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            const page = pageOver(module)
            compare(page.percentText(0), "(N/A)")
            compare(page.percentText(5), "(N/A)")
            compare(page.countText(5), "5")
        }

        function presetCells(page, name) {
            const cells = TestSupport.findAllNamed(page, name)
            cells.sort((a, b) => a.Layout.column - b.Layout.column)
            return cells
        }
    }
}
