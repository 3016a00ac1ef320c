import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The statistics module's button bar, its two dialogs and its delta
// section, in the application window of a real root object on two
// calibrated recordings the project's writers made: a delta added through
// the add-delta dialog, struck out while the units disagree, removed; the
// columns chosen; the text size changed.
Item {
    id: root
    width: 1400
    height: 900

    TestCase {
        id: testCase
        name: "StatsDeltas"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(StatsModule|DeltaNamesListDelegate|DeltaStatsListDelegate|StatsConfigDialog|StatsAddDeltaDialog|TextSizeButtonAndPopup)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            if (backend) {
                backend.closeAllOpenFiles()
                wait(100)
            }
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // A calibrated recording in the window: its image view module.
        function openCalibrated(name) {
            const url = MeasureSupport.writeCalibratedRecording(name, 3, 64, 48)
            verify(url !== "", "recording written")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            return module
        }

        // A second calibrated recording, opened beside the first.
        function openSecond(name) {
            const url = MeasureSupport.writeCalibratedRecording(name, 3, 64, 48)
            verify(url !== "", "recording written")
            const document = backend.corvixModel.createDocument(url)
            verify(document !== null)
            tryVerify(() => document.filePlayer.opened, 20000)
            return document
        }

        function drawRois(document) {
            const box = (left, top, right, bottom) => [Qt.point(left, top), Qt.point(right, top),
                                                        Qt.point(right, bottom), Qt.point(left, bottom)]
            document.rois.createRoi(RoiModel.RECT).points = box(4, 14, 24, 34)
            document.rois.createRoi(RoiModel.ELLIPSE).points = box(2, 2, 20, 12)
            document.rois.createRoi(RoiModel.LINE).points = [Qt.point(5, 40), Qt.point(50, 44)]
        }

        // Table button -> "Statistics Module" -> "All ROIs" -> a new frame.
        function placeStatistics(view) {
            tryVerify(() => TestSupport.laterPartsMade(view), 5000, "the view's later parts are made")
            const tables = findChild(view, "imageryViewTabularActionsPopup")
            const chooser = findChild(view, "imageryViewGenericPlotRoisPopup")
            mouseClick(Flows.barButton(testCase, view, "TablularActionsButton"))
            tryVerify(() => tables.opened, 2000)
            mouseClick(findChild(tables.contentItem, "openStatsButton"))
            tryVerify(() => chooser.opened, 2000)
            mouseClick(findChild(chooser.contentItem, "showAllRoisFromDocumentButton"))
            tryVerify(() => !tables.visible && !chooser.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            const place = findChild(backend.windows.at(0).windowView.contentItem, "placeModuleAsNewButton")
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }

        // Two recordings in degrees Celsius with three ROIs each (after
        // the whole-image ROI), one statistics module tracking both.
        function twoRecordings() {
            const image = openCalibrated("first")
            const first = image.documentModel
            const second = openSecond("second")
            drawRois(first)
            drawRois(second)
            const stats = placeStatistics(image.view)
            stats.attachDocumentAndRoiModel(second, null)
            tryVerify(() => stats.statsMixedDisplayListModel.size === 2, 3000)
            const documents = backend.corvixModel.documents
            compare(documents.at(0), first)
            compare(documents.at(1), second)
            return { image: image, first: first, second: second, stats: stats, view: stats.view }
        }

        function shown(parent, name) {
            const found = []
            const visit = item => {
                if (!item || !item.visible)
                    return
                if (item.objectName === name)
                    found.push(item)
                const children = item.children
                for (let i = 0; i < children.length; ++i)
                    visit(children[i])
            }
            visit(parent)
            return found
        }

        // Picks the row of a combo box as a user does.
        function pick(combo, index) {
            tryVerify(() => combo.visible && combo.width > 0)
            waitForRendering(combo)
            mouseClick(combo)
            tryVerify(() => combo.popup.opened, 2000)
            const list = combo.popup.contentItem
            tryVerify(() => list.itemAtIndex(index) !== null, 2000)
            const row = list.itemAtIndex(index)
            list.positionViewAtIndex(index, ListView.Contain)
            waitForRendering(row)
            mouseClick(row)
            tryVerify(() => !combo.popup.visible, 2000)
        }

        // The button makes the dialog the first time it opens it.
        function openAddDelta(view) {
            mouseClick(findChild(view, "addDeltaButton"))
            const dialog = findChild(view, "statsAddDeltaDialog")
            verify(dialog !== null)
            tryVerify(() => dialog.opened, 2000)
            return dialog
        }

        function part(dialog, name) {
            return findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
        }

        // The image view shown again in its frame (as its module tab does),
        // its units popup's scale picked, the statistics shown again.
        function setScale(image, scaleIndex) {
            const frame = image.frame
            const shownBefore = frame.selectedModuleIndex
            for (let i = 0; i < frame.modules.size; ++i) {
                if (frame.modules.at(i) === image)
                    frame.selectedModuleIndex = i
            }
            const view = image.view
            tryVerify(() => view.visible, 3000)
            const popup = findChild(view, "unitsPopup")
            const button = findChild(view, "unitsButton")
            tryVerify(() => button.visible, 3000)
            waitForRendering(button)
            mouseClick(button)
            tryVerify(() => popup.opened, 2000)
            pick(findChild(popup.contentItem, "tempSelectorComboBox"), scaleIndex)
            popup.close()
            tryVerify(() => !popup.visible, 2000)
            frame.selectedModuleIndex = shownBefore
        }

        // ---- the user's path ------------------------------------------------
        function test_reachable() {
            const s = twoRecordings()
            const view = s.view
            const app = backend.windows.at(0).windowView
            backend.workspaceDirty = false

            // "a-b": the first pair preset, the second ROI to choose.
            const dialog = openAddDelta(view)
            const addButton = findChild(view, "addDeltaButton")
            verify(addButton.background.selected)
            compare(dialog.parent, app.Overlay.overlay)
            compare([dialog.firstDocIndex, dialog.firstRoiIndex, dialog.secondDocIndex, dialog.secondRoiIndex],
                    [0, 0, 0, -1])
            verify(findChild(part(dialog, "secondRoiComboBox"), "noRoiSelectedLabel").visible)
            compare(part(dialog, "previewLabel").text, App.notAvailableTranslatableText)
            verify(!part(dialog, "okButton").enabled)
            pick(part(dialog, "firstRoiComboBox"), 1)
            pick(part(dialog, "secondDocComboBox"), 1)
            pick(part(dialog, "secondRoiComboBox"), 2)
            verify(!findChild(part(dialog, "secondRoiComboBox"), "noRoiSelectedLabel").visible)
            const firstRoi = s.first.rois.rois.at(1)
            const secondRoi = s.second.rois.rois.at(2)
            compare(part(dialog, "previewLabel").text, "[" + firstRoi.name + "] - [" + secondRoi.name + "]")
            verify(part(dialog, "okButton").enabled)
            mouseClick(part(dialog, "okButton"))
            tryVerify(() => !dialog.visible, 2000)
            verify(!findChild(view, "addDeltaButton").background.selected)
            tryVerify(() => s.stats.statsMixedDisplayListModel.size === 3, 2000)
            verify(backend.workspaceDirty, "a delta is kept by the workspace")
            const deltas = s.stats.statsMixedDisplayListModel.at(2).deltaListModel
            compare(deltas.size, 1)
            compare(deltas.at(0).name, "[" + firstRoi.name + "] - [" + secondRoi.name + "]")
            tryVerify(() => shown(view, "deltaNamesRow").length === 1, 2000)
            const nameRow = () => shown(view, "deltaNamesRow")[0]
            const valueRow = () => shown(view, "deltaStatsRow")[0]
            const meanText = () => findChild(findChild(valueRow(), "meanCell"), "cellText")
            verify(!findChild(nameRow(), "unitsDisagreeFakeButton").visible)
            verify(!meanText().font.strikeout)
            tryVerify(() => meanText().text === app.precisionByUnitTypeAndField(
                          s.first.unit, AppSettingsPrecisionModel.STATS_MEAN, deltas.at(0).mean), 5000)

            // The first recording in Fahrenheit: struck out, marked, orange.
            setScale(s.image, 1)
            tryVerify(() => meanText().font.strikeout, 3000)
            verify(findChild(nameRow(), "unitsDisagreeFakeButton").visible)
            const label = findChild(nameRow(), "deltaNameLabel")
            verify(label.font.bold)
            compare(String(label.color), String(Qt.lighter(ZyloColors.zyloAccentOrange, 1.1)))
            // Back in Celsius: the strikeout goes.
            setScale(s.image, 0)
            tryVerify(() => !meanText().font.strikeout, 3000)
            verify(!findChild(nameRow(), "unitsDisagreeFakeButton").visible)

            // The cog, "Sum" off, OK: the column and its title go.
            backend.workspaceDirty = false
            mouseClick(findChild(view, "statsConfigButton"))
            const config = findChild(view, "statsConfigDialog")
            tryVerify(() => config.opened, 2000)
            verify(findChild(view, "statsConfigButton").background.selected)
            const sum = findChild(config.contentItem, "showSumSwitch")
            verify(sum.checked)
            mouseClick(sum)
            verify(!sum.checked)
            verify(s.stats.showSum, "nothing reaches the model before OK")
            mouseClick(findChild(config.footer, "okButton"))
            tryVerify(() => !config.visible, 2000)
            verify(!s.stats.showSum)
            verify(backend.workspaceDirty)
            verify(!findChild(view, "headerSumRectangle").visible)
            verify(!findChild(valueRow(), "sumCell").visible)

            // Text size large: the rows rebuild at the large line height.
            backend.workspaceDirty = false
            const sizes = findChild(view, "textSizePopup")
            mouseClick(findChild(view, "textSizeButton"))
            tryVerify(() => sizes.opened, 2000)
            mouseClick(findChild(sizes.contentItem, "largeTextSizeButton"))
            compare(s.stats.pixelSize, 26)
            verify(backend.workspaceDirty)
            tryVerify(() => nameRow().height === view.deltasLineHeight && view.deltasLineHeight === 92, 2000)
            sizes.close()
            tryVerify(() => !sizes.visible, 2000)

            // The remove button takes the delta and its section (scrolled
            // into view: the rows are taller now).
            const vertical = findChild(view, "verticalScrollBar")
            vertical.position = 1 - vertical.size
            wait(100)
            waitForRendering(view)
            backend.workspaceDirty = false
            mouseClick(findChild(nameRow(), "removeDeltaButton"))
            tryVerify(() => s.stats.statsMixedDisplayListModel.size === 2, 2000)
            verify(backend.workspaceDirty, "a removed delta changes the workspace")
        }

        // ---- the bar ----------------------------------------------------------
        function test_barEnablingAndScrollHome() {
            const s = twoRecordings()
            const view = s.view
            const home = findChild(view, "scrollHomeButton")
            const vertical = findChild(view, "verticalScrollBar")
            const horizontal = findChild(view, "horizontalScrollBar")
            verify(findChild(view, "addDeltaButton").enabled)
            verify(findChild(view, "statsConfigButton").enabled)
            compare(home.enabled, vertical.position !== 0 || horizontal.position !== 0)
            horizontal.position = 0.2
            verify(home.enabled)
            mouseClick(home)
            compare(horizontal.position, 0)
            compare(vertical.position, 0)
            verify(!home.enabled)
            // The four controls from the right edge.
            const bar = findChild(view, "primaryButtonBarRowLayout")
            const right = bar.width
            const controls = [["statsConfigButton", 30], ["textSizeButtonAndPopup", 64], ["addDeltaButton", 94],
                              ["scrollHomeButton", 124]]
            for (const [name, fromRight] of controls)
                compare(findChild(bar, name).x, right - fromRight, name)
        }

        // ---- the add-delta dialog's checks --------------------------------
        function test_addDeltaValidity_data() {
            const C = DocumentModel.CELSIUS, F = DocumentModel.FAHRENHEIT
            const TF = DocumentModel.TEMPERATURE_FACTORY, TU = DocumentModel.TEMPERATURE_USER
            const RF = DocumentModel.RADIANCE_FACTORY, RU = DocumentModel.RADIANCE_USER
            const N = DocumentModel.COUNTS, O = DocumentModel.OBJECT_SIGNAL
            return [
                { tag: "same ROI", units: [TF, C, TF, C], idx: [0, 1, 0, 1], same: true, agree: true, ok: false },
                { tag: "same index other document", units: [TF, C, TF, C], idx: [0, 1, 1, 1], same: false, agree: true, ok: true },
                { tag: "factory and user, one scale", units: [TF, C, TU, C], idx: [0, 1, 1, 2], same: false, agree: true, ok: true },
                { tag: "Celsius and Fahrenheit", units: [TF, C, TF, F], idx: [0, 1, 1, 2], same: false, agree: false, ok: false },
                { tag: "radiance factory and user", units: [RF, C, RU, F], idx: [0, 1, 1, 2], same: false, agree: true, ok: true },
                { tag: "temperature and radiance", units: [TF, C, RF, C], idx: [0, 1, 1, 2], same: false, agree: false, ok: false },
                { tag: "counts and object signal", units: [N, C, O, C], idx: [0, 1, 1, 2], same: false, agree: false, ok: false },
                { tag: "counts and counts", units: [N, C, N, C], idx: [0, 1, 1, 2], same: false, agree: true, ok: true },
                { tag: "one document, any unit", units: [TF, C, RF, F], idx: [0, 1, 0, 2], same: false, agree: true, ok: true },
                { tag: "no second ROI", units: [TF, C, TF, C], idx: [0, 1, 1, -1], same: false, agree: true, ok: false },
                { tag: "a ROI beyond the list", units: [TF, C, TF, C], idx: [0, 1, 1, 9], same: false, agree: true, ok: false },
                { tag: "a document beyond the list", units: [TF, C, TF, F], idx: [0, 1, 5, 0], same: false, agree: true, ok: false },
            ]
        }

        function test_addDeltaValidity(data) {
            const s = twoRecordings()
            const dialog = openAddDelta(s.view)
            s.first.unit = data.units[0]
            s.first.tempType = data.units[1]
            s.second.unit = data.units[2]
            s.second.tempType = data.units[3]
            dialog.firstDocIndex = data.idx[0]
            dialog.firstRoiIndex = data.idx[1]
            dialog.secondDocIndex = data.idx[2]
            dialog.secondRoiIndex = data.idx[3]
            compare(dialog.firstAndSecondRoisAreTheSame(), data.same)
            compare(dialog.firstAndSecondDocsUnitsAgree(), data.agree)
            compare(dialog.selectionsValid(), data.ok)
            compare(part(dialog, "okButton").enabled, data.ok)
            compare(part(dialog, "sameRoiWarning").visible, data.same)
            compare(part(dialog, "unitsWarning").visible, !data.agree)
            compare(part(dialog, "previewLabel").font.strikeout, data.same)
            const pairsExist = dialog.documentAndRoiIndiciesExist(data.idx[0], data.idx[1])
                && dialog.documentAndRoiIndiciesExist(data.idx[2], data.idx[3])
            if (!pairsExist)
                compare(part(dialog, "previewLabel").text, App.notAvailableTranslatableText)
            // Escape and a press outside leave it open.
            keyClick(Qt.Key_Escape)
            mouseClick(s.view, 2, 2)
            verify(dialog.opened)
            mouseClick(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible, 2000)
            compare(s.stats.statsMixedDisplayListModel.size, 2, "Cancel adds nothing")
        }

        function test_addDeltaPreviewAndImageRoiName() {
            const s = twoRecordings()
            const dialog = openAddDelta(s.view)
            const imageRoi = s.first.rois.rois.at(0)
            compare(imageRoi.name, dialog.imageTranslatableText)
            compare(findChild(part(dialog, "firstRoiComboBox"), "roiContentText").text, "Image ROI")
            dialog.secondDocIndex = 1
            dialog.secondRoiIndex = 1
            const second = s.second.rois.rois.at(1)
            compare(part(dialog, "previewLabel").text, "[Image] - [" + second.name + "]")
            part(dialog, "prefixSourceNameSwitch").toggle()
            compare(part(dialog, "previewLabel").text, "[" + s.first.name + "].[Image] - [" + s.second.name + "].["
                    + second.name + "]")
            mouseClick(part(dialog, "okButton"))
            tryVerify(() => !dialog.visible, 2000)
            const deltas = s.stats.statsMixedDisplayListModel.at(2).deltaListModel
            compare(deltas.at(0).name, "[" + s.first.name + "].[Image] - [" + s.second.name + "].[" + second.name + "]")
            // The switch keeps its state; the indexes are preset again.
            openAddDelta(s.view)
            verify(dialog.prefixSourceName)
            compare(dialog.secondRoiIndex, -1)
            mouseClick(part(dialog, "cancelButton"))
        }

        // A document closed while the dialog is open: its indexes name
        // nothing, the checks read no null and OK stays off.
        function test_addDeltaDocumentClosedWhileOpen() {
            const s = twoRecordings()
            const dialog = openAddDelta(s.view)
            dialog.secondDocIndex = 1
            dialog.secondRoiIndex = 2
            verify(dialog.selectionsValid())
            backend.corvixModel.deleteDocument(s.second)
            tryVerify(() => backend.corvixModel.documents.size === 1, 5000)
            verify(!dialog.selectionsValid())
            verify(!part(dialog, "okButton").enabled)
            verify(dialog.firstAndSecondDocsUnitsAgree())
            compare(part(dialog, "previewLabel").text, App.notAvailableTranslatableText)
            mouseClick(part(dialog, "cancelButton"))
        }

        // ---- the columns dialog ---------------------------------------------
        function test_columnsDialog() {
            const s = twoRecordings()
            // Neither dialog is made before its button asks for it.
            compare(findChild(s.view, "statsConfigDialog"), null)
            compare(findChild(s.view, "statsAddDeltaDialog"), null)
            let config = null
            const sw = name => findChild(config.contentItem, name)
            const flags = ["showMean", "showSum", "showIntensity", "showStdDev", "showMinimumPosition",
                           "showMaximumPosition", "showCenterPosition", "showNumPixels", "showSinglePixelArea",
                           "showArea", "showLength", "showEmissivity", "showDistance"]
            const spy = Qt.createQmlObject("import QtTest; SignalSpy {}", testCase)
            spy.target = s.stats
            spy.signalName = "showMeanChanged"
            backend.workspaceDirty = false

            // OK without a change: not dirty, no change signal.
            const cog = findChild(s.view, "statsConfigButton")
            verify(!cog.background.selected)
            mouseClick(cog)
            config = findChild(s.view, "statsConfigDialog")
            verify(config !== null)
            tryVerify(() => config.opened, 2000)
            verify(cog.background.selected)
            keyClick(Qt.Key_Escape)
            verify(config.opened, "Escape leaves it open")
            mouseClick(findChild(config.footer, "okButton"))
            tryVerify(() => !config.visible, 2000)
            verify(!backend.workspaceDirty)
            compare(spy.count, 0)

            // A toggle there and back: not dirty.
            config.open()
            mouseClick(sw("showMeanSwitch"))
            mouseClick(sw("showMeanSwitch"))
            mouseClick(findChild(config.footer, "okButton"))
            tryVerify(() => !config.visible, 2000)
            verify(!backend.workspaceDirty)

            // Unselect All, Cancel: the model unchanged, the switches back.
            config.open()
            mouseClick(findChild(config.contentItem, "unselectAllButton"))
            for (const flag of flags)
                verify(!sw(flag + "Switch").checked, flag)
            mouseClick(findChild(config.footer, "cancelButton"))
            tryVerify(() => !config.visible, 2000)
            for (const flag of flags) {
                verify(s.stats[flag], flag)
                verify(sw(flag + "Switch").checked, flag)
            }
            verify(!backend.workspaceDirty)

            // Unselect All, OK: every flag off, dirty, no value column.
            config.open()
            mouseClick(findChild(config.contentItem, "unselectAllButton"))
            mouseClick(findChild(config.footer, "okButton"))
            tryVerify(() => !config.visible, 2000)
            for (const flag of flags)
                verify(!s.stats[flag], flag)
            verify(backend.workspaceDirty)
            compare(spy.count, 1)
            compare(s.view.findRightSideContentWidth(), 0)

            // Select All, OK: all back.
            config.open()
            mouseClick(findChild(config.contentItem, "selectAllButton"))
            mouseClick(findChild(config.footer, "okButton"))
            tryVerify(() => !config.visible, 2000)
            for (const flag of flags)
                verify(s.stats[flag], flag)
            compare(config.columnWidth, 380)
        }

        // ---- delta cells ------------------------------------------------------
        // Unit pairs to texts and strikeout, through the real window view.
        function test_deltaCells_data() {
            const C = DocumentModel.CELSIUS, F = DocumentModel.FAHRENHEIT
            const TF = DocumentModel.TEMPERATURE_FACTORY, RF = DocumentModel.RADIANCE_FACTORY,
                  RU = DocumentModel.RADIANCE_USER, N = DocumentModel.COUNTS
            return [
                { tag: "Celsius both", units: [TF, C, TF, C], struck: false, sum: false, intensity: false },
                { tag: "Celsius and Fahrenheit", units: [TF, C, TF, F], struck: true, sum: false, intensity: false },
                { tag: "counts both", units: [N, C, N, C], struck: false, sum: true, intensity: false },
                { tag: "radiance factory and user", units: [RF, C, RU, C], struck: false, sum: false, intensity: false },
                { tag: "temperature and counts", units: [TF, C, N, C], struck: true, sum: false, intensity: false },
            ]
        }

        function test_deltaCells(data) {
            const s = twoRecordings()
            const app = backend.windows.at(0).windowView
            // rectangle minus rectangle, line minus line, rectangle minus line
            s.stats.addDeltaMeasurement(0, 1, 1, 1, false)
            s.stats.addDeltaMeasurement(0, 3, 1, 3, false)
            s.stats.addDeltaMeasurement(0, 1, 1, 3, false)
            s.first.unit = data.units[0]
            s.first.tempType = data.units[1]
            s.second.unit = data.units[2]
            s.second.tempType = data.units[3]
            const deltas = s.stats.statsMixedDisplayListModel.at(2).deltaListModel
            tryVerify(() => shown(s.view, "deltaStatsRow").length === 3, 3000)
            tryVerify(() => deltas.at(0).firstDoc.rois.rois.at(1).statsValid, 5000)
            wait(200)
            const na = s.view.notAvailableTranslatableText
            const rows = shown(s.view, "deltaStatsRow").sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y)
            for (let i = 0; i < 3; ++i) {
                const delta = deltas.at(i)
                const text = name => findChild(findChild(rows[i], name), "cellText")
                const unit = delta.firstDoc.unit
                compare(text("meanCell").text,
                        app.precisionByUnitTypeAndField(unit, AppSettingsPrecisionModel.STATS_MEAN, delta.mean))
                compare(text("minimumCell").text,
                        app.precisionByUnitTypeAndField(unit, AppSettingsPrecisionModel.STATS_MIN, delta.min))
                compare(text("numPixelsCell").text, String(delta.numPixels))
                compare(text("sumCell").text, data.sum
                        ? app.precisionByUnitTypeAndField(unit, AppSettingsPrecisionModel.STATS_SUM, delta.sum) : na)
                compare(text("intensityCell").text, na)
                compare(text("emissivityCell").text, na)
                compare(text("distanceCell").text, na)
                for (const cell of ["meanCell", "sumCell", "numPixelsCell", "areaCell", "distanceCell"])
                    compare(text(cell).font.strikeout, data.struck, cell)
                const marker = findChild(shown(s.view, "deltaNamesRow")[i], "unitsDisagreeFakeButton")
                compare(marker.visible, data.struck)
            }
            // Area for two filled ROIs only, length for two lines only.
            compare(deltas.at(0).hasArea, deltas.at(0).bothDocsHaveFovValid)
            verify(!deltas.at(0).hasLength)
            verify(!deltas.at(1).hasArea)
            compare(deltas.at(1).hasLength, deltas.at(1).bothDocsHaveFovValid)
            verify(!deltas.at(2).hasArea && !deltas.at(2).hasLength)
            const areaText = i => findChild(findChild(rows[i], "areaCell"), "cellText").text
            const lengthText = i => findChild(findChild(rows[i], "lengthCell"), "cellText").text
            compare(areaText(2), na)
            compare(lengthText(2), na)
            compare(areaText(1), na)
            compare(lengthText(0), na)
        }

        // Names from recordings are plain text.
        function test_deltaNamesArePlain() {
            const s = twoRecordings()
            s.first.rois.rois.at(1).name = "<img src=\"file:///nothing.png\">"
            s.stats.addDeltaMeasurement(0, 1, 1, 1, false)
            tryVerify(() => shown(s.view, "deltaNamesRow").length === 1, 3000)
            const label = findChild(shown(s.view, "deltaNamesRow")[0], "deltaNameLabel")
            compare(label.textFormat, Text.PlainText)
            verify(label.text.indexOf("<img") >= 0)
        }
    }
}
