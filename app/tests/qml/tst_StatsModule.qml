import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The statistics module's table in the application window of a real root
// object, on recordings the project's writers made: reached from the image
// view's table button, its sizes per text size, its two sides level and
// scrolling together, its titles over their cells, its cells by unit,
// column and ROI, its clicks and its names column's expanders.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: area
        width: 1200
        height: 600
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // What a view that is in no window reaches of its module: a formatting
    // that counts its calls.
    Component {
        id: countingWindowChain
        QtObject {
            id: chain
            // Counted without a change signal: a formatting call must not
            // make the cell's binding depend on the count.
            property var counter: ({ calls: 0 })
            property var frame: QtObject {
                property var tab: QtObject {
                    property var window: QtObject {
                        property var windowView: QtObject {
                            function precisionByUnitTypeAndField(unit, field, value) {
                                ++chain.counter.calls
                                return "F" + field + ":" + value
                            }
                            function unitNameAndSuffixFromUnitAndSubUnit(unit, subUnit, source) {
                                return "U" + unit
                            }
                        }
                    }
                }
            }
        }
    }

    TestCase {
        id: testCase
        name: "StatsModule"
        when: windowShown

        property var backend: null

        function init() {
            failOnWarning(/(StatsModule|DocumentNamesListDelegate|DocumentStatsListDelegate|StatsLeftSideHeader|StatsRightSideHeader|DeltaNamesListDelegate|DeltaStatsListDelegate)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            for (let i = area.children.length - 1; i >= 0; --i)
                area.children[i].destroy()
            wait(0)
            // The image views go while their window still renders, which
            // frees what they drew with (an active ROI's icon font).
            if (backend) {
                backend.closeAllOpenFiles()
                wait(100)
            }
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function openRecording(name, frames) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, frames === undefined ? 10 : frames,
                                       64, 48)
        }

        // Three drawn ROIs: a rectangle over the travelling disc's path, an
        // ellipse and a line.
        function drawRois(document) {
            const box = (left, top, right, bottom) => [Qt.point(left, top), Qt.point(right, top),
                                                        Qt.point(right, bottom), Qt.point(left, bottom)]
            const rect = document.rois.createRoi(RoiModel.RECT)
            rect.points = box(4, 14, 24, 34)
            const ellipse = document.rois.createRoi(RoiModel.ELLIPSE)
            ellipse.points = box(2, 2, 20, 12)
            const line = document.rois.createRoi(RoiModel.LINE)
            line.points = [Qt.point(5, 40), Qt.point(50, 44)]
            return [rect, ellipse, line]
        }

        // Table button -> "Statistics Module" -> "All ROIs" -> a new frame:
        // the placed module, once its view shows.
        function placeStatistics(view) {
            const tables = findChild(view, "imageryViewTabularActionsPopup")
            const chooser = findChild(view, "imageryViewGenericPlotRoisPopup")
            const button = Flows.barButton(testCase, view, "TablularActionsButton")
            verify(button.visible, "the table button is in the bar")
            mouseClick(button)
            tryVerify(() => tables.opened, 2000)
            mouseClick(findChild(tables.contentItem, "openStatsButton"))
            tryVerify(() => chooser.opened, 2000)
            mouseClick(findChild(chooser.contentItem, "showAllRoisFromDocumentButton"))
            tryVerify(() => !tables.visible && !chooser.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            compare(waiting.kind, ModuleKind.STATS)
            const place = findChild(backend.windows.at(0).windowView.contentItem, "placeModuleAsNewButton")
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            verify(waiting.frame !== null, "placed in a frame")
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }

        // A statistics module of all the document's ROIs, placed as a user
        // places one, with the image view it came from.
        function statisticsOf(name, frames) {
            const image = openRecording(name, frames)
            const rois = drawRois(image.documentModel)
            const stats = placeStatistics(image.view)
            return { image: image, document: image.documentModel, rois: rois, stats: stats }
        }

        // Another view of the module in `area`; statsModel may stand for the
        // module (a chain to a window view of the test's own).
        function viewOf(module, statsModel) {
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/modules/StatsModule.qml")
            verify(component.status === Component.Ready, component.errorString())
            const view = component.createObject(area, {
                model: statsModel === undefined ? module : statsModel, moduleModel: module, backend: backend,
                corvixModel: backend.corvixModel })
            verify(view !== null)
            return view
        }

        function itemsNamed(parent, name) {
            const found = []
            const walk = item => {
                if (item.objectName === name && item.visible)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
                if (item.contentItem && item.contentItem !== item && item.contentItem.parent === item)
                    return
            }
            walk(parent)
            return found
        }

        // The rows of each side's first section, top to bottom.
        function namesRows(view) {
            const rows = itemsNamed(findChild(view, "documentNamesListDelegate"), "docNamesListViewDelegate")
            return rows.sort((a, b) => a.mapToItem(view, 0, 0).y - b.mapToItem(view, 0, 0).y)
        }
        function valueRows(view) {
            const rows = itemsNamed(findChild(view, "documentStatsListDelegate"), "statsViewRoiListDelegate")
            return rows.sort((a, b) => a.mapToItem(view, 0, 0).y - b.mapToItem(view, 0, 0).y)
        }

        function cellOf(row, name) {
            return findChild(row, name)
        }

        function textOf(row, name) {
            return findChild(cellOf(row, name), "cellText").text
        }

        // ---- reached from the window --------------------------------------
        // One row per ROI of the document's list, whose mean cells read each
        // ROI's mean as the window formats it and follow playback; a row
        // click makes its ROI the active one; an expander drag widens the
        // names column, which the workspace keeps; remove takes a row out.
        function test_reachedFromTheImageView() {
            const s = statisticsOf("reach", 50)
            const view = s.stats.view
            const document = s.document
            const app = backend.windows.at(0).windowView
            tryVerify(() => valueRows(view).length === document.rois.rois.size, 5000)
            compare(namesRows(view).length, document.rois.rois.size)
            const meanTexts = () => valueRows(view).map(row => textOf(row, "meanCell"))
            const expected = () => {
                const texts = []
                for (let i = 0; i < document.rois.rois.size; ++i)
                    texts.push(app.precisionByUnitTypeAndField(document.unit, AppSettingsPrecisionModel.STATS_MEAN,
                                                               document.rois.rois.at(i).mean))
                return texts
            }
            tryVerify(() => s.rois[0].mean > 0, 10000, "the rectangle is measured")
            wait(100) // the cells follow the statistics' signal
            compare(meanTexts(), expected())
            // Playback moves the disc through the rectangle.
            const before = textOf(valueRows(view)[1], "meanCell")
            document.filePlayer.jumpTo(40)
            tryVerify(() => textOf(valueRows(view)[1], "meanCell") !== before, 10000, "the mean follows the frame")
            compare(meanTexts(), expected())

            // A click on the ellipse's name row makes it the active ROI.
            const names = namesRows(view)
            mouseClick(names[2], 40, names[2].height / 2)
            verify(document.rois.activeRoi === s.rois[1])
            verify(s.rois[1].isSelected && !s.rois[0].isSelected)
            const marker = findChild(names[2], "roiSelectedIndicator")
            verify(marker.visible)
            // A click on a value row does the same for its ROI.
            mouseClick(valueRows(view)[3], 10, 5)
            verify(document.rois.activeRoi === s.rois[2])

            // Dragging the main expander to the right widens the names column.
            const expander = findChild(view, "mainExpanderRectangle")
            const widthBefore = s.stats.nameColumnWidth
            mousePress(expander, 2, 20)
            for (let dx = 10; dx <= 80; dx += 10)
                mouseMove(expander, 2 + dx, 20)
            mouseRelease(expander, 2 + 80, 20)
            verify(s.stats.nameColumnWidth > widthBefore + 60, "width " + s.stats.nameColumnWidth)
            verify(backend.workspaceDirty)
            const url = TestSupport.newFolder("saved") + "/stats.obxwsp"
            verify(backend.workspace.save(url))
            const saved = TestSupport.readTextFile(url)
            verify(saved.indexOf("<namecolumnwidth>" + s.stats.nameColumnWidth + "</namecolumnwidth>") >= 0)

            // Remove takes the line's row out (the section now lists the
            // others explicitly).
            const rowsBefore = valueRows(view).length
            mouseClick(findChild(namesRows(view)[3], "removeRoiButton"))
            tryVerify(() => valueRows(view).length === rowsBefore - 1, 3000)
            compare(namesRows(view).length, rowsBefore - 1)
            const tracker = s.stats.statsMixedDisplayListModel.at(0).roiTrackerModel
            verify(!tracker.useAllRoisInDocument)
            verify(tracker.roisTracked.indexOf(s.rois[2]) < 0)
        }

        // ---- sizes ----------------------------------------------------------
        function test_sizesPerTextSize_data() {
            return [
                { tag: "small", size: 16, line: 24, header: 28, delta: 44, asterisk: 19, swatch: 13, swatchArea: 22,
                  center: 234, min: 132, max: 660, right: 2093 },
                { tag: "medium", size: 21, line: 38, header: 44, delta: 70, asterisk: 27, swatch: 18, swatchArea: 30,
                  center: 319, min: 180, max: 900, right: 2854 },
                { tag: "large", size: 26, line: 50, header: 58, delta: 92, asterisk: 36, swatch: 24, swatchArea: 40,
                  center: 426, min: 240, max: 1200, right: 3806 },
                { tag: "other", size: 18, line: 48, header: 56, delta: 88, asterisk: 36, swatch: 24, swatchArea: 40,
                  center: 426, min: 240, max: 1200, right: 3806 }
            ]
        }

        function test_sizesPerTextSize(data) {
            const s = statisticsOf("sizes" + data.tag)
            s.stats.pixelSize = data.size
            const view = viewOf(s.stats)
            compare(view.lineHeight, data.line)
            compare(view.headerHeight, data.header)
            compare(view.deltasLineHeight, data.delta)
            compare(view.docNameAsteriskPixelSize, data.asterisk)
            compare(view.roiSwatchWidthHeight, data.swatch)
            compare(view.roiFullSwatchAreaWidth, data.swatchArea)
            compare(view.centerPosWidth, data.center)
            compare(view.nameColumnMinWidth, data.min)
            compare(view.nameColumnMaxWidth, data.max)
            compare(view.findRightSideContentWidth(), data.right)
            compare(view.findLeftSideContentWidth(), data.swatchArea + s.stats.nameColumnWidth + 2 * view.idkWidth)
            compare(view.findContentWidth(), view.findLeftSideContentWidth() + 8 + data.right)
            s.stats.showSum = false
            compare(view.findRightSideContentWidth(), data.right - view.sumWidth)
        }

        function test_sizesWithoutAModuleModel() {
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/modules/StatsModule.qml")
            const view = component.createObject(area, { model: null, moduleModel: null, backend: backend,
                                                        corvixModel: backend.corvixModel })
            verify(view !== null)
            compare(view.fieldWidthMultiplier, 1.1)
            compare(view.fieldHeightMultiplier, 1)
            compare(view.lineHeight, 24)
            compare(view.findLeftSideContentWidth(), 88)
            compare(view.findRightSideContentWidth(), 0)
            verify(!view.neededModelsExist())
        }

        // ---- the names column's width ----------------------------------------
        function test_updateNameColumnWidth_data() {
            return [
                { tag: "a fraction below the minimum", size: 16, start: 120, add: 0.4, end: 132 },
                { tag: "far left", size: 16, start: 300, add: -500, end: 132 },
                { tag: "past the maximum", size: 16, start: 650, add: 20, end: 660 },
                { tag: "truncated", size: 16, start: 200, add: 10.9, end: 210 },
                { tag: "truncated toward zero", size: 16, start: 200, add: -10.9, end: 189 },
                { tag: "medium minimum", size: 21, start: 120, add: 1, end: 180 },
                { tag: "large maximum", size: 26, start: 1100, add: 500, end: 1200 }
            ]
        }

        function test_updateNameColumnWidth(data) {
            const s = statisticsOf("width")
            s.stats.pixelSize = data.size
            s.stats.nameColumnWidth = data.start
            backend.workspaceDirty = false
            s.stats.view.updateNameColumnWidth(data.add)
            compare(s.stats.nameColumnWidth, data.end)
            verify(backend.workspaceDirty)
        }

        // ---- the two sides level ---------------------------------------------
        function bands(view, name) {
            const found = itemsNamed(view, name)
            return found.sort((a, b) => a.mapToItem(view, 0, 0).y - b.mapToItem(view, 0, 0).y)
                        .map(band => band.height)
        }

        function test_bandsAreLevel_data() {
            return [ { tag: "small", size: 16 }, { tag: "medium", size: 21 }, { tag: "large", size: 26 } ]
        }

        // A section of all ROIs, one of chosen ROIs and the delta section:
        // each band as high on both sides, a line per row and one for the
        // header, plus the separator.
        function test_bandsAreLevel(data) {
            const s = statisticsOf("bands" + data.tag)
            const other = backend.corvixModel.createDocument(
                              ImageViewSupport.writeRecording("bandsother" + data.tag, 3, 32, 24))
            tryVerify(() => other.filePlayer.opened, 20000)
            const otherRoi = other.rois.createRoi(RoiModel.RECT)
            s.stats.attachDocumentAndRoiModel(other, otherRoi)
            s.stats.addDeltaMeasurement(0, 1, 0, 2, false)
            s.stats.pixelSize = data.size
            const view = s.stats.view
            compare(s.stats.statsMixedDisplayListModel.size, 3)
            tryVerify(() => bands(view, "leftSideSplitDelegate").length === 3, 3000)
            const left = bands(view, "leftSideSplitDelegate")
            const right = bands(view, "rightSideSplitDelegate")
            compare(left, right)
            const line = view.lineHeight
            compare(left, [line * (s.document.rois.rois.size + 1) + 10, line * 2 + 10, view.deltasLineHeight * 2 + 10])
            // Removing a ROI from the all-ROIs section keeps both sides level.
            s.stats.removeRoiFromStats(s.stats.statsMixedDisplayListModel.at(0).roiTrackerModel, s.rois[0])
            tryVerify(() => bands(view, "leftSideSplitDelegate")[0] === line * s.document.rois.rois.size + 10, 2000)
            compare(bands(view, "leftSideSplitDelegate"), bands(view, "rightSideSplitDelegate"))
        }

        // ---- scrolling together ----------------------------------------------
        function test_aWheelOverEitherListMovesBoth() {
            const s = statisticsOf("wheel")
            for (let i = 0; i < 40; ++i)
                s.document.rois.createRoi(RoiModel.RECT)
            const view = s.stats.view
            const left = findChild(view, "leftSideListView")
            const right = findChild(view, "rightSideListView")
            tryVerify(() => right.contentHeight > right.height, 3000)
            mouseWheel(right, right.width / 2, right.height / 2, 0, -120)
            tryVerify(() => right.contentY > right.originY, 2000)
            tryCompare(left, "contentY", right.contentY)
            const afterFirst = right.contentY
            mouseWheel(left, left.width / 2, left.height / 2, 0, -120)
            tryVerify(() => left.contentY > afterFirst, 2000)
            tryCompare(right, "contentY", left.contentY)
            // Sideways the titles follow the values; the names stay.
            const header = findChild(view, "headerValueListView")
            const bar = findChild(view, "horizontalScrollBar")
            bar.position = 0.5 - bar.size / 2
            tryVerify(() => right.contentX > 0, 2000)
            compare(header.contentX, right.contentX)
            compare(left.contentX, 0)
        }

        // A section of many ROIs makes only the rows in view (and a few
        // lines around them), on both sides alike; scrolled to its end, the
        // last ROI's row is made and level on both sides.
        function test_onlyTheRowsInViewAreMade() {
            const s = statisticsOf("many")
            for (let i = 0; i < 200; ++i)
                s.document.rois.createRoi(RoiModel.RECT)
            const view = s.stats.view
            const right = findChild(view, "rightSideListView")
            tryVerify(() => right.contentHeight > 200 * view.lineHeight, 3000)
            wait(50)
            const inView = Math.ceil(right.height / view.lineHeight)
            verify(valueRows(view).length <= inView + 10, "value rows made: " + valueRows(view).length)
            compare(namesRows(view).length, valueRows(view).length)
            findChild(view, "verticalScrollBar").position = 1.0 - findChild(view, "verticalScrollBar").size
            tryVerify(() => valueRows(view).length > 0 && valueRows(view)[valueRows(view).length - 1].modelData
                            === s.document.rois.rois.at(s.document.rois.rois.size - 1), 3000)
            const names = namesRows(view)
            const values = valueRows(view)
            compare(names.length, values.length)
            compare(names[names.length - 1].mapToItem(view, 0, 0).y, values[values.length - 1].mapToItem(view, 0, 0).y)
            verify(values.length <= inView + 10)
        }

        // ---- titles over their cells -------------------------------------------
        function test_titlesStandOverTheirCells_data() {
            return [
                { tag: "all, small", size: 16, hidden: [] },
                { tag: "none, small", size: 16, hidden: ["showMean", "showSum", "showIntensity", "showStdDev",
                    "showMinimumPosition", "showMaximumPosition", "showCenterPosition", "showNumPixels",
                    "showSinglePixelArea", "showArea", "showLength", "showEmissivity", "showDistance"] },
                { tag: "middle off, medium", size: 21, hidden: ["showStdDev"] },
                { tag: "some off, large", size: 26, hidden: ["showMean", "showCenterPosition", "showLength"] }
            ]
        }

        function test_titlesStandOverTheirCells(data) {
            const s = statisticsOf("titles")
            s.stats.pixelSize = data.size
            for (const flag of data.hidden)
                s.stats[flag] = false
            const view = s.stats.view
            const pairs = [["headerMeanRectangle", "meanCell", "showMean"], ["headerSumRectangle", "sumCell", "showSum"],
                           ["headerIntensityRectangle", "intensityCell", "showIntensity"],
                           ["headerStdDevRectangle", "stdDevCell", "showStdDev"],
                           ["headerMinimumPositionRectangle", "minimumCell", "showMinimumPosition"],
                           ["headerMaximumPositionRectangle", "maximumCell", "showMaximumPosition"],
                           ["headerCenterPositionRectangle", "centerCell", "showCenterPosition"],
                           ["headerNumPixelsRectangle", "numPixelsCell", "showNumPixels"],
                           ["headerSinglePixelAreaRectangle", "pixelAreaCell", "showSinglePixelArea"],
                           ["headerAreaRectangle", "areaCell", "showArea"],
                           ["headerLengthRectangle", "lengthCell", "showLength"],
                           ["headerEmissivityRectangle", "emissivityCell", "showEmissivity"],
                           ["headerDistanceRectangle", "distanceCell", "showDistance"]]
            tryVerify(() => valueRows(view).length > 0, 3000)
            wait(50)
            const row = valueRows(view)[0]
            let shown = 0
            for (const [title, cell, flag] of pairs) {
                const t = findChild(view, title)
                const c = cellOf(row, cell)
                compare(t.visible, s.stats[flag], title)
                compare(c.visible, s.stats[flag], cell)
                if (!s.stats[flag])
                    continue
                ++shown
                compare(t.mapToItem(view, 0, 0).x, c.mapToItem(view, 0, 0).x, title)
                compare(t.width, c.width, title)
            }
            compare(shown, 13 - data.hidden.length)
            // The names side's titles over the names side's cells.
            const names = namesRows(view)[0]
            compare(findChild(view, "headerNameRectangle").mapToItem(view, 0, 0).x,
                    findChild(names, "roiNameCell").mapToItem(view, 0, 0).x)
            compare(findChild(view, "headerNameRectangle").width, s.stats.nameColumnWidth)
            compare(findChild(view, "headerRemoveRoiRectangle").mapToItem(view, 0, 0).x,
                    findChild(names, "removeRoiButton").mapToItem(view, 0, 0).x)
        }

        // ---- cells ------------------------------------------------------------
        // unit x shape, read through a formatting that tells what it was
        // asked (field:value) and counts its calls. The project's generated
        // recordings carry no field of view, so every ROI's is invalid.
        function test_cells_data() {
            return [
                { tag: "counts", unit: DocumentModel.COUNTS, fov: false },
                { tag: "radiance", unit: DocumentModel.RADIANCE_FACTORY, fov: false },
                { tag: "user radiance", unit: DocumentModel.RADIANCE_USER, fov: false },
                { tag: "temperature", unit: DocumentModel.TEMPERATURE_FACTORY, fov: false },
                { tag: "unit error", unit: DocumentModel.UNIT_ERROR, fov: false }
            ]
        }

        function test_cells(data) {
            const s = statisticsOf("cells")
            s.document.filePlayer.jumpTo(3)
            tryVerify(() => s.rois[0].numPixels > 0 && s.rois[2].numPixels > 0, 10000)
            compare(s.rois[0].fovValid, data.fov)
            s.document.unit = data.unit
            s.rois[1].useEmissivity = true
            s.rois[1].emissivity = 0.5
            const chain = createTemporaryObject(countingWindowChain, testCase)
            const view = viewOf(s.stats, chain)
            tryVerify(() => valueRows(view).length === s.document.rois.rois.size, 3000)
            const rows = valueRows(view)
            const na = view.notAvailableTranslatableText
            const f = (field, value) => "F" + field + ":" + value
            const isRadiance = data.unit === DocumentModel.RADIANCE_FACTORY || data.unit === DocumentModel.RADIANCE_USER
            for (let i = 1; i <= 3; ++i) {
                const roi = s.document.rois.rois.at(i)
                const row = rows[i]
                compare(textOf(row, "meanCell"), f(AppSettingsPrecisionModel.STATS_MEAN, roi.mean))
                compare(textOf(row, "sumCell"),
                        data.unit === DocumentModel.COUNTS ? f(AppSettingsPrecisionModel.STATS_SUM, roi.sum) : na)
                compare(textOf(row, "intensityCell"),
                        data.fov && isRadiance ? f(AppSettingsPrecisionModel.STATS_INTENSITY, roi.intensity) : na)
                compare(textOf(row, "minimumCell"),
                        "(" + roi.minPos.x + ", " + roi.minPos.y + ") " + f(AppSettingsPrecisionModel.STATS_MIN, roi.minValue))
                compare(textOf(row, "centerCell"), "(" + roi.centerPos.x + ", " + roi.centerPos.y + ") "
                        + f(AppSettingsPrecisionModel.STATS_CENTER, roi.centerValue))
                compare(textOf(row, "numPixelsCell"), "" + roi.numPixels)
                compare(textOf(row, "pixelAreaCell"),
                        data.fov ? f(AppSettingsPrecisionModel.STATS_PIXEL_AREA, roi.pixelArea) : na)
                compare(textOf(row, "areaCell"),
                        data.fov && roi.isFilled ? f(AppSettingsPrecisionModel.STATS_AREA, roi.area) : na)
                compare(textOf(row, "lengthCell"),
                        data.fov && !roi.isFilled ? f(AppSettingsPrecisionModel.STATS_LENGTH, roi.length) : na)
                compare(textOf(row, "emissivityCell"), f(AppSettingsPrecisionModel.STATS_EMISSIVITY,
                        roi.useEmissivity ? roi.emissivity : s.document.objectParameters.emissivity))
                compare(textOf(row, "distanceCell"), f(AppSettingsPrecisionModel.STATS_DISTANCE,
                        Number(s.document.objectParameters.distance)))
            }
            verify(!s.rois[2].isFilled, "the line is an open shape")
            compare(textOf(rows[2], "emissivityCell"), f(AppSettingsPrecisionModel.STATS_EMISSIVITY, 0.5))
            // The header names the unit through the window's helper.
            compare(findChild(view, "unitsLabel").text, "U" + data.unit)
        }

        // Without a window: only the pixel counts; sum and intensity N/A.
        function test_cellsWithoutTheWindow() {
            const s = statisticsOf("nowindow")
            const view = viewOf(s.stats, {})
            tryVerify(() => valueRows(view).length === s.document.rois.rois.size, 3000)
            const row = valueRows(view)[1]
            const na = view.notAvailableTranslatableText
            compare(textOf(row, "meanCell"), "")
            compare(textOf(row, "sumCell"), na)
            compare(textOf(row, "intensityCell"), na)
            compare(textOf(row, "minimumCell"), "")
            compare(textOf(row, "pixelAreaCell"), "")
            compare(textOf(row, "distanceCell"), "")
            compare(textOf(row, "numPixelsCell"), "" + s.rois[0].numPixels)
            compare(findChild(view, "unitsLabel").text, "")
        }

        // Hidden columns format nothing, also when the statistics change.
        function test_hiddenColumnsMakeNoFormattingCall() {
            const s = statisticsOf("counting", 20)
            for (const flag of ["showMean", "showSum", "showIntensity", "showStdDev", "showMinimumPosition",
                                "showMaximumPosition", "showCenterPosition", "showNumPixels", "showSinglePixelArea",
                                "showArea", "showLength", "showEmissivity", "showDistance"])
                s.stats[flag] = false
            const chain = createTemporaryObject(countingWindowChain, testCase)
            const view = viewOf(s.stats, chain)
            Flows.waitForWorkers(testCase, [s.document])
            const before = chain.counter.calls
            const spy = createTemporaryObject(spyComponent, testCase, { target: s.rois[0], signalName: "statsChanged" })
            s.document.filePlayer.jumpTo(15)
            tryVerify(() => spy.count > 0, 10000)
            // Every ROI's new statistics are in.
            Flows.waitForWorkers(testCase, [s.document])
            compare(chain.counter.calls, before)
            s.stats.showMean = true
            verify(chain.counter.calls > before, "a shown column formats")
        }

        // The system locale's decimal sign, group separators omitted.
        function test_meanInTheSystemLocale() {
            const s = statisticsOf("locale")
            backend.appSettingsModel.countsAndColorsPrecisionModel.statsMean = 3
            s.document.filePlayer.jumpTo(5)
            const view = s.stats.view
            tryVerify(() => valueRows(view).length > 1 && s.rois[0].mean > 0, 10000)
            tryVerify(() => textOf(valueRows(view)[1], "meanCell") === backend.safeConvertFloatToLocaleString(s.rois[0].mean, 3), 5000)
            const text = textOf(valueRows(view)[1], "meanCell")
            verify(text.indexOf(Qt.locale().decimalPoint) > 0, text)
            compare(text.length - text.indexOf(Qt.locale().decimalPoint) - 1, 3)
        }

        // ---- clicks -------------------------------------------------------------
        function test_clicks() {
            const s = statisticsOf("clicks")
            const view = s.stats.view
            const frame = s.stats.frame
            const frames = backend.windows.at(0).tabs.at(0).frames
            let other = null
            for (let i = 0; i < frames.size && !other; ++i)
                if (frames.at(i) !== frame)
                    other = frames.at(i)
            const elsewhere = () => backend.setActiveFrame(other)
            tryVerify(() => namesRows(view).length === s.document.rois.rois.size, 3000)
            elsewhere()
            verify(!frame.isActive)
            // A header click passes on to the module: the frame is active.
            const header = findChild(view, "statsViewRoiListHeaderRectangle")
            mouseClick(header, 3, 3)
            verify(frame.isActive)
            // A click on the document name does nothing: it only shows the tooltip.
            elsewhere()
            mouseClick(findChild(view, "documentTextMouseArea"))
            verify(!frame.isActive)
            // A row click: frame, active ROI, single selection.
            s.rois[1].isSelected = true
            mouseClick(namesRows(view)[1], 30, 5)
            verify(frame.isActive)
            verify(s.document.rois.activeRoi === s.rois[0])
            verify(s.rois[0].isSelected && !s.rois[1].isSelected)
            // The remove button takes its ROI out and marks the workspace.
            backend.workspaceDirty = false
            const remove = findChild(namesRows(view)[2], "removeRoiButton")
            verify(remove.enabled && remove.visible && remove.width > 0, "remove " + remove.enabled + " " + remove.width)
            mouseClick(remove)
            verify(backend.workspaceDirty)
            const tracker = s.stats.statsMixedDisplayListModel.at(0).roiTrackerModel
            verify(tracker.roisTracked.indexOf(s.rois[1]) < 0 && tracker.roisTracked.size === 3)
            // Once the section lists its ROIs, a removal takes one row.
            s.document.rois.createRoi(RoiModel.RECT)
            tryVerify(() => namesRows(view).length === 3, 2000)
            // The row's own click does not run (the frame itself becomes
            // active as the button takes the focus inside it).
            backend.workspaceDirty = false
            s.document.rois.activeRoi = s.document.rois.rois.at(0)
            mouseClick(findChild(namesRows(view)[2], "removeRoiButton"))
            verify(backend.workspaceDirty)
            verify(s.document.rois.activeRoi === s.document.rois.rois.at(0), "the remove button keeps its click")
            compare(tracker.roisTracked.size, 2)
            verify(tracker.roisTracked.indexOf(s.rois[2]) < 0)
            // A disabled remove button (an expander held) passes the click
            // to the row.
            const expander = findChild(view, "headerExpanderRectangle")
            view.nameExpanderLineIsBeingDragged = true
            const button = findChild(namesRows(view)[1], "removeRoiButton")
            verify(!button.enabled)
            mouseClick(button)
            compare(tracker.roisTracked.size, 2)
            verify(s.document.rois.activeRoi === s.rois[0], "the row took the click")
            view.nameExpanderLineIsBeingDragged = false
        }

        // A hostile name shows as typed, in the row and in the tooltip.
        function test_namesArePlainText() {
            const s = statisticsOf("plain")
            s.rois[0].name = "<img src=\"file:///dev/zero\"><b>x</b>"
            const view = s.stats.view
            tryVerify(() => namesRows(view).length > 1, 3000)
            const text = findChild(namesRows(view)[1], "roiNameText")
            compare(text.text, "<img src=\"file:///dev/zero\"><b>x</b>")
            compare(text.textFormat, Text.PlainText)
            compare(findChild(view, "documentNameLabel").textFormat, Text.PlainText)
            verify(findChild(view, "documentTextMouseArea").getToolTipText().indexOf(s.document.name) === 0)
        }

        // ---- expanders ----------------------------------------------------------
        function test_expanderPressDragReleaseAndLimits() {
            const s = statisticsOf("expander")
            const view = s.stats.view
            const expander = findChild(view, "headerExpanderRectangle")
            const main = findChild(view, "mainExpanderRectangle")
            const names = findChild(view, "leftSideListView")
            s.stats.nameColumnWidth = 200
            wait(50)
            // A press without moving widens by the press point's distance.
            mousePress(expander, 3, 5)
            verify(view.nameExpanderLineIsBeingDragged)
            compare(Qt.colorEqual(expander.color, ZyloColors.zyloAccentBlue), true)
            compare(s.stats.nameColumnWidth, 203)
            mouseRelease(expander, 3, 5)
            verify(!view.nameExpanderLineIsBeingDragged)
            // Far right stops at the maximum; the strips stay at the column.
            mousePress(main, 2, 40)
            for (let dx = 50; dx <= 800; dx += 50)
                mouseMove(main, 2 + dx, 40)
            compare(s.stats.nameColumnWidth, view.nameColumnMaxWidth)
            verify(view.nameExpanderLineIsBeingDragged)
            wait(20)
            compare(main.mapToItem(view, 0, 0).x, names.width)
            compare(expander.mapToItem(view, 0, 0).x, main.mapToItem(view, 0, 0).x)
            mouseRelease(main, 802, 40)
            verify(!view.nameExpanderLineIsBeingDragged)
            // Far left stops at the minimum.
            mousePress(main, 2, 40)
            mouseMove(main, -300, 40)
            mouseMove(main, -900, 40)
            compare(s.stats.nameColumnWidth, view.nameColumnMinWidth)
            mouseRelease(main, -900, 40)
            wait(20)
            compare(main.mapToItem(view, 0, 0).x, names.width)
            verify(!view.nameExpanderLineIsBeingDragged)
            for (const button of itemsNamed(view, "removeRoiButton"))
                verify(button.enabled)
        }

        // ---- lifecycle -----------------------------------------------------------
        function test_roiListChangesAfterTheViewIsGone() {
            const s = statisticsOf("gone")
            const view = viewOf(s.stats)
            view.destroy()
            wait(0)
            s.document.rois.createRoi(RoiModel.RECT)
            s.stats.attachDocumentAndRoiModel(s.document, null)
            wait(0)
        }

        function test_aMessageFadesInAndOut() {
            const s = statisticsOf("message")
            const view = s.stats.view
            const overlay = findChild(view, "moduleDisplayMessage")
            s.stats.attachDocumentAndRoiModel(s.document, null)
            compare(s.stats.displayMessage, "All ROIs are already being tracked for this imagery source.")
            tryVerify(() => overlay.visible, 2000)
            overlay.interval = 50
            tryCompare(s.stats, "displayMessage", "", 5000)
            tryVerify(() => !overlay.visible, 3000)
        }
    }
}
