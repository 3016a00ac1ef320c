import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image view's analysis and export actions in the application window of
// a real root object, on recordings the project's writers made: the plot and
// table actions, the ROI chooser with its tiles and its hand-over to the
// statistic popup, the module each pick starts, the exports that fit the
// document and the progress of an export with its abort.
Item {
    id: root
    width: 1000
    height: 800

    Item {
        id: sizedArea
        width: 800
        height: 600
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // A chooser without a ROI list: the fallbacks of every binding.
    Component {
        id: listlessChooser
        ImageryViewGenericPlotRoisPopup {
            roiListModel: null
        }
    }

    // The export choices outside the player edition.
    Component {
        id: editorExportPopup
        ImageryViewExportActionsPopup {
            function isPlayer() { return false }
        }
    }

    Component {
        id: singleFrameExportPopup
        ImageryViewSingleFrameExportActionsPopup {}
    }

    Component {
        id: tileComponent
        RoiColorShapeIcon {}
    }

    Component {
        id: progressComponent
        ModuleProgressPopup {}
    }

    TestCase {
        id: testCase
        name: "ImageryViewActions"
        when: windowShown

        property var backend: null

        function init() {
            // No click or binding of these views may throw or warn.
            failOnWarning(/(ImageryViewGenericPlotRois(Stat)?Popup|ImageryViewPlotActionsPopup|ImageryViewTabularActionsPopup|ImageryViewExportActionsPopup|ImageryViewSingleFrameExportActionsPopup|ModuleProgressPopup|RoiColorShapeIcon|RoiShapeIcon|ArrowIcon|ArrowsIcon|MultipleImagesIcon|ObxFileIcon)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            for (let i = sizedArea.children.length - 1; i >= 0; --i)
                sizedArea.children[i].destroy()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function openRecording(name, frames) {
            return Flows.openRecording(testCase, ImageViewSupport, backend, name, frames === undefined ? 10 : frames,
                                       64, 48)
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function popupsOf(view) {
            tryVerify(() => TestSupport.laterPartsMade(view), 5000, "the view's later parts are made")
            return {
                chooser: findChild(view, "imageryViewGenericPlotRoisPopup"),
                // Made when the chooser first hands a ROI over.
                get stat() { return findChild(view, "imageryViewGenericPlotRoisStatPopup") },
                plots: findChild(view, "imageryViewPlotActionsPopup"),
                tables: findChild(view, "imageryViewTabularActionsPopup"),
                exports: findChild(view, "imageryViewExportActionsPopup"),
                progress: findChild(view, "moduleProgressPopup")
            }
        }

        // ROIs of these types after the image ROI, in order.
        function addRois(document, types) {
            const made = []
            for (const type of types)
                made.push(document.rois.createRoi(type))
            return made
        }

        function part(popup, name) {
            return findChild(popup.contentItem, name)
        }

        function rowsOf(chooser) {
            const repeater = part(chooser, "plotThisRoiRepeater")
            const rows = []
            for (let i = 0; i < repeater.count; ++i)
                rows.push(repeater.itemAtIndex(i))
            return rows
        }

        function openAndWait(popup) {
            popup.open()
            tryVerify(() => popup.opened, 2000)
        }

        function closeAndWait(popup) {
            if (popup.visible)
                popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        // The module waiting to be placed, then the insertion ended.
        function takeWaitingModule() {
            verify(backend.newModuleFramingInProgress, "a module waits to be placed")
            const module = backend.newModuleWaitingToBeFramedByUser
            return module
        }

        // The plot action buttons open the chooser beside themselves, as the
        // plot button of the analysis row opens the plot actions popup.
        function openPlotActions(view) {
            const p = popupsOf(view)
            const button = findChild(view, "plotActionsButton")
            verify(button.visible, "the plot button is in the bar")
            mouseClick(button)
            tryVerify(() => p.plots.opened, 2000)
            return p
        }

        function openTableActions(view) {
            const p = popupsOf(view)
            const button = Flows.barButton(testCase, view, "TablularActionsButton")
            verify(button.visible, "the table button is in the bar")
            mouseClick(button)
            tryVerify(() => p.tables.opened, 2000)
            return p
        }

        // ---- the chooser: kind x option x ROI list --------------------------
        function test_chooserRowsCountsEnablingAndHeight_data() {
            const T = ModuleKind.TEMPORAL_PLOT, H = ModuleKind.HISTOGRAM_PLOT
            const L = ModuleKind.LINE_PROFILE_PLOT, S = ModuleKind.STATS
            const image = [], cursors = [RoiModel.CURSOR, RoiModel.CROSSHAIR]
            const measurement = [RoiModel.MEASUREMENT_CURSOR], line = [RoiModel.LINE]
            const filled = [RoiModel.RECT, RoiModel.ELLIPSE]
            // shown: the whole-document buttons shown, each with its text
            // and enabled state; rows: the enabled state of each ROI row.
            return [
                { tag: "temporal, image only", kind: T, option: true, rois: image, height: 175 + 45 + 55,
                  shown: { temporalPlotAllRoisWithoutImageButton: ["All ROIs Without Image (0)", false],
                           temporalPlotAllRoisIncludingImageButton: ["All ROIs Including Image (1)", true] },
                  rows: [true], active: true },
                { tag: "temporal, cursors", kind: T, option: true, rois: cursors, height: 175 + 135 + 55,
                  shown: { temporalPlotAllRoisWithoutImageButton: ["All ROIs Without Image (2)", true],
                           temporalPlotAllRoisIncludingImageButton: ["All ROIs Including Image (3)", true] },
                  rows: [true, true, true], active: true },
                { tag: "histogram, filled", kind: H, option: true, rois: filled, height: 175 + 135 + 55,
                  shown: { histogramPlotAllRoisWithoutImageButton: ["All ROIs Without Image (2)", true],
                           histogramPlotAllRoisIncludingImageButton: ["All ROIs Including Image (3)", true] },
                  rows: [true, true, true], active: true },
                { tag: "statistics, line", kind: S, option: true, rois: line, height: 130 + 90 + 55,
                  shown: { showAllRoisFromDocumentButton: ["All ROIs (2)", true] },
                  rows: [true, true], active: true },
                { tag: "line profile, cursors", kind: L, option: false, rois: cursors, height: 125 + 135 + 5,
                  shown: {}, rows: [true, false, false], active: true },
                { tag: "line profile, measurement cursor", kind: L, option: false, rois: measurement,
                  height: 125 + 90 + 5, shown: {}, rows: [true, false], active: true },
                { tag: "line profile, line", kind: L, option: false, rois: line, height: 125 + 90 + 5,
                  shown: {}, rows: [true, true], active: true },
                { tag: "no kind", kind: 0, option: false, rois: image, height: 130 + 45 + 5, shown: {},
                  rows: [true], active: true, title: "" },
            ]
        }

        function test_chooserRowsCountsEnablingAndHeight(data) {
            const module = openRecording("rows")
            const view = module.view
            const chooser = popupsOf(view).chooser
            addRois(module.documentModel, data.rois)
            chooser.destinationModuleKind = data.kind
            chooser.showAllRoisOption = data.option
            compare(chooser.height, data.height, "the height is right before the opening")
            openAndWait(chooser)
            for (const name of ["temporalPlotAllRoisWithoutImageButton", "temporalPlotAllRoisIncludingImageButton",
                                "histogramPlotAllRoisWithoutImageButton", "histogramPlotAllRoisIncludingImageButton",
                                "showAllRoisFromDocumentButton"]) {
                const button = part(chooser, name)
                const expected = data.shown[name]
                compare(button.visible, expected !== undefined, name)
                if (expected) {
                    compare(button.label, expected[0], name)
                    compare(button.enabled, expected[1], name)
                }
            }
            compare(part(chooser, "acitveRoiLabelDividerRectangle").visible, data.option)
            verify(part(chooser, "roiLabelDividerRectangle").visible)
            const rows = rowsOf(chooser)
            compare(rows.length, data.rows.length)
            for (let i = 0; i < rows.length; ++i)
                compare(rows[i].enabled, data.rows[i], "row " + i)
            compare(part(chooser, "plotActiveRoiButton").enabled, data.active)
            if (data.title !== undefined)
                compare(part(chooser, "plotRoisTitle").text, data.title)
            compare(chooser.width, 320)
        }

        // Counts follow the opening, rows and height the list at once; the
        // height stops at three quarters of the window and the list scrolls.
        function test_chooserFollowsTheListAndStopsAtItsCap() {
            const module = openRecording("live")
            const chooser = popupsOf(module.view).chooser
            chooser.destinationModuleKind = ModuleKind.TEMPORAL_PLOT
            chooser.showAllRoisOption = true
            openAndWait(chooser)
            compare(chooser.numRois, 1)
            const added = addRois(module.documentModel, [RoiModel.RECT])
            compare(rowsOf(chooser).length, 2)
            compare(chooser.height, 175 + 90 + 55)
            compare(part(chooser, "temporalPlotAllRoisIncludingImageButton").label, "All ROIs Including Image (1)")
            verify(!part(chooser, "temporalPlotAllRoisWithoutImageButton").enabled)
            closeAndWait(chooser)
            openAndWait(chooser)
            compare(part(chooser, "temporalPlotAllRoisIncludingImageButton").label, "All ROIs Including Image (2)")
            verify(part(chooser, "temporalPlotAllRoisWithoutImageButton").enabled)
            // A name from a ROI file is plain text, in the row and the
            // active-ROI row alike.
            added[0].name = "<b>hot</b> & cold"
            compare(findChild(rowsOf(chooser)[1], "roiNameText").text, "<b>hot</b> & cold")
            compare(findChild(rowsOf(chooser)[1], "roiNameText").textFormat, Text.PlainText)
            const types = []
            for (let i = 0; i < 20; ++i)
                types.push(RoiModel.ELLIPSE)
            addRois(module.documentModel, types)
            const window = module.view.Window.window
            compare(chooser.height, Math.trunc(window.height * 0.75))
            const scroll = part(chooser, "scrollView")
            tryVerify(() => scroll.contentHeight > scroll.height, 2000, "the list scrolls")
            verify(!scroll.ScrollBar.horizontal.visible)
            closeAndWait(chooser)
            // Reopened for another kind, it starts at its title.
            chooser.destinationModuleKind = ModuleKind.LINE_PROFILE_PLOT
            chooser.showAllRoisOption = false
            openAndWait(chooser)
            const title = part(chooser, "plotRoisTitle")
            compare(title.mapToItem(chooser.contentItem, 0, 0).y, 0)
            closeAndWait(chooser)
        }

        function test_chooserWithoutAListShowsItsFallbacks() {
            const module = openRecording("nolist")
            const chooser = createTemporaryObject(listlessChooser, root, {
                backend: backend, ivmModel: module, statPopupLoader: findChild(module.view, "roiStatPopupLoader") })
            chooser.destinationModuleKind = ModuleKind.TEMPORAL_PLOT
            chooser.showAllRoisOption = true
            openAndWait(chooser)
            compare(chooser.numRois, 0)
            compare(chooser.height, 175)
            compare(part(chooser, "temporalPlotAllRoisIncludingImageButton").label, "All ROIs Including Image")
            verify(!part(chooser, "temporalPlotAllRoisIncludingImageButton").enabled)
            compare(rowsOf(chooser).length, 0)
            const active = part(chooser, "plotActiveRoiButton")
            compare(active.tile.roiType, 0)
            verify(Qt.colorEqual(active.tile.roiColor, "transparent"))
            compare(findChild(active, "roiNameText").text, "")
            // A plot without a ROI takes nothing: the row is disabled.
            verify(!active.enabled)
            chooser.destinationModuleKind = ModuleKind.STATS
            verify(active.enabled, "statistics take no ROI")
            chooser.destinationModuleKind = ModuleKind.LINE_PROFILE_PLOT
            verify(!active.enabled)
            verify(!part(chooser, "activeRoiLabel").enabled)
            closeAndWait(chooser)
        }

        // ---- each pick to the module it starts --------------------------------
        function test_picksStartTheirModules_data() {
            return [
                { tag: "histogram, a rectangle row", kind: ModuleKind.HISTOGRAM_PLOT, option: true, row: 1,
                  plots: ["rect"] },
                { tag: "histogram, all without image", kind: ModuleKind.HISTOGRAM_PLOT, option: true,
                  button: "histogramPlotAllRoisWithoutImageButton", plots: ["rect", "cursor", "line"] },
                { tag: "histogram, all with image", kind: ModuleKind.HISTOGRAM_PLOT, option: true,
                  button: "histogramPlotAllRoisIncludingImageButton", plots: ["image", "rect", "cursor", "line"] },
                { tag: "temporal, a cursor row", kind: ModuleKind.TEMPORAL_PLOT, option: true, row: 2,
                  plots: ["cursor"], stat: TemporalPlotItemModel.STAT_MEAN },
                { tag: "line profile, a line row", kind: ModuleKind.LINE_PROFILE_PLOT, option: false, row: 3 },
                { tag: "statistics, a row", kind: ModuleKind.STATS, option: true, row: 1 },
                { tag: "statistics, all", kind: ModuleKind.STATS, option: true, button: "showAllRoisFromDocumentButton" },
            ]
        }

        function test_picksStartTheirModules(data) {
            const module = openRecording("picks")
            const document = module.documentModel
            const made = addRois(document, [RoiModel.RECT, RoiModel.CURSOR, RoiModel.LINE])
            const byName = { image: document.rois.rois.at(0), rect: made[0], cursor: made[1], line: made[2] }
            const p = popupsOf(module.view)
            const closes = spy(p.chooser, "closeActionsPlotRoisPopups")
            p.chooser.destinationModuleKind = data.kind
            p.chooser.showAllRoisOption = data.option
            openAndWait(p.chooser)
            mouseClick(data.button ? part(p.chooser, data.button) : rowsOf(p.chooser)[data.row])
            compare(closes.count, 1)
            tryVerify(() => !p.chooser.visible, 2000)
            compare(p.stat, null, "nothing handed over")
            const placed = takeWaitingModule()
            compare(placed.kind, data.kind)
            if (data.plots) {
                const items = data.kind === ModuleKind.HISTOGRAM_PLOT ? placed.histogramModel.items
                                                                      : placed.temporalPlotModel.items
                compare(items.size, data.plots.length)
                for (let i = 0; i < data.plots.length; ++i) {
                    verify(items.at(i).roi === byName[data.plots[i]], data.plots[i])
                    if (data.stat !== undefined)
                        compare(items.at(i).stat, data.stat)
                }
            }
            // The options served this module alone.
            verify(!backend.newModuleOptions.hasPlotOptions)
            verify(!backend.newModuleOptions.hasSliderDisplayUnit)
        }

        // A temporal row hands its ROI over; the statistic picked there ends
        // in the module, with the slider's unit on its axis.
        function test_temporalRowHandsOverToTheStatisticPopup() {
            const module = openRecording("handover")
            const made = addRois(module.documentModel, [RoiModel.RECT])
            const p = popupsOf(module.view)
            module.sliderDisplayUnit = 1
            p.chooser.destinationModuleKind = ModuleKind.TEMPORAL_PLOT
            p.chooser.showAllRoisOption = true
            openAndWait(p.chooser)
            const row = rowsOf(p.chooser)[1]
            mouseClick(row)
            tryVerify(() => p.stat.opened, 2000)
            verify(p.chooser.visible, "the chooser stays beside it")
            verify(p.stat.roiModel === made[0])
            compare(p.stat.destinationModuleKind, ModuleKind.TEMPORAL_PLOT)
            verify(p.stat.documentModel === module.documentModel)
            verify(backend.newModuleOptions.hasSliderDisplayUnit)
            compare(backend.newModuleOptions.sliderDisplayUnit, 1)
            // Beside the row: right of it, 4 px away.
            const rowRight = row.mapToItem(p.stat.parent, row.width, 0)
            compare(p.stat.x, rowRight.x + 4)
            verify(row.highlighted)
            verify(!part(p.chooser, "plotActiveRoiButton").highlighted, "the same ROI lights one button")
            mouseClick(findChild(p.stat.contentItem, "plotMaxStatButton"))
            tryVerify(() => !p.stat.visible && !p.chooser.visible, 2000)
            const placed = takeWaitingModule()
            compare(placed.kind, ModuleKind.TEMPORAL_PLOT)
            const items = placed.temporalPlotModel.items
            compare(items.size, 1)
            verify(items.at(0).roi === made[0])
            compare(items.at(0).stat, TemporalPlotItemModel.STAT_MAX)
            compare(placed.temporalPlotModel.axisUnitIndex, 1)
        }

        // Highlights step by step: without-image lasts until the chooser
        // hides, including-image ends with the statistic popup, and a row
        // and the active-ROI row showing one ROI never light together.
        function test_highlightsStepByStep() {
            const module = openRecording("lights")
            const made = addRois(module.documentModel, [RoiModel.RECT])
            module.documentModel.rois.activeRoi = made[0]
            const p = popupsOf(module.view)
            p.chooser.destinationModuleKind = ModuleKind.TEMPORAL_PLOT
            p.chooser.showAllRoisOption = true
            openAndWait(p.chooser)
            const without = part(p.chooser, "temporalPlotAllRoisWithoutImageButton")
            const including = part(p.chooser, "temporalPlotAllRoisIncludingImageButton")
            const active = part(p.chooser, "plotActiveRoiButton")
            mouseClick(without)
            tryVerify(() => p.stat.opened, 2000)
            verify(without.highlighted)
            verify(findChild(without, "highlightBar").visible)
            verify(Qt.colorEqual(findChild(without, "allRoisButtonText").color, ZyloColors.zyloAccentBlue))
            closeAndWait(p.stat)
            verify(without.highlighted, "until the chooser hides")
            mouseClick(including)
            tryVerify(() => p.stat.opened, 2000)
            verify(including.highlighted)
            verify(!without.highlighted)
            closeAndWait(p.stat)
            verify(!including.highlighted, "ends with the statistic popup")
            mouseClick(active)
            tryVerify(() => p.stat.opened, 2000)
            verify(active.highlighted)
            verify(!rowsOf(p.chooser)[1].highlighted)
            closeAndWait(p.stat)
            verify(!active.highlighted)
            mouseClick(rowsOf(p.chooser)[1])
            tryVerify(() => p.stat.opened, 2000)
            verify(rowsOf(p.chooser)[1].highlighted)
            verify(!active.highlighted)
            closeAndWait(p.stat)
            closeAndWait(p.chooser)
            compare([p.chooser.activeRoiButtonChosen, p.chooser.allRoisNoImageChosen, p.chooser.allRoisWithImageChosen],
                    [false, false, false])
        }

        // A dismissed all-ROIs hand-over leaves its options; the next single
        // pick must plot its own ROI alone.
        function test_aDismissedAllRoisChoiceDoesNotLeakIntoTheNextPick() {
            const module = openRecording("stale")
            const made = addRois(module.documentModel, [RoiModel.RECT, RoiModel.ELLIPSE])
            const p = popupsOf(module.view)
            p.chooser.destinationModuleKind = ModuleKind.TEMPORAL_PLOT
            p.chooser.showAllRoisOption = true
            openAndWait(p.chooser)
            mouseClick(part(p.chooser, "temporalPlotAllRoisWithoutImageButton"))
            tryVerify(() => p.stat.opened, 2000)
            verify(backend.newModuleOptions.plotAllRois)
            closeAndWait(p.stat)
            closeAndWait(p.chooser)
            p.chooser.destinationModuleKind = ModuleKind.HISTOGRAM_PLOT
            openAndWait(p.chooser)
            mouseClick(rowsOf(p.chooser)[2])
            const placed = takeWaitingModule()
            compare(placed.histogramModel.items.size, 1)
            verify(placed.histogramModel.items.at(0).roi === made[1])
        }

        // Temporal without image: only cursors and crosshairs besides the
        // image ROI insert at once; a measurement cursor hands over.
        function test_temporalWithoutImageByMultiPixelRois() {
            const module = openRecording("multipixel")
            const p = popupsOf(module.view)
            addRois(module.documentModel, [RoiModel.CURSOR, RoiModel.CROSSHAIR])
            p.chooser.destinationModuleKind = ModuleKind.TEMPORAL_PLOT
            p.chooser.showAllRoisOption = true
            openAndWait(p.chooser)
            mouseClick(part(p.chooser, "temporalPlotAllRoisWithoutImageButton"))
            tryVerify(() => !p.chooser.visible, 2000)
            compare(p.stat, null)
            const placed = takeWaitingModule()
            compare(placed.temporalPlotModel.items.size, 2)
            backend.cancelNewModuleInsertOnAllTabs()
            addRois(module.documentModel, [RoiModel.MEASUREMENT_CURSOR])
            openAndWait(p.chooser)
            mouseClick(part(p.chooser, "temporalPlotAllRoisWithoutImageButton"))
            tryVerify(() => p.stat.opened, 2000)
            verify(p.stat.roiModel === null)
            verify(!backend.newModuleFramingInProgress)
            closeAndWait(p.stat)
            closeAndWait(p.chooser)
        }

        // Without an active ROI statistics start without a ROI and the plot
        // rows refuse; no click throws.
        function test_noActiveRoi() {
            const module = openRecording("noactive")
            const p = popupsOf(module.view)
            const rois = module.documentModel.rois
            rois.activeRoi = null
            if (rois.activeRoi !== null)
                skip("the ROI list keeps an active ROI")
            p.chooser.destinationModuleKind = ModuleKind.STATS
            p.chooser.showAllRoisOption = true
            openAndWait(p.chooser)
            const active = part(p.chooser, "plotActiveRoiButton")
            verify(active.enabled)
            mouseClick(active)
            const placed = takeWaitingModule()
            compare(placed.kind, ModuleKind.STATS)
        }

        // ---- the plot and table actions -----------------------------------------
        function test_plotActionsOpenTheChooserAndCloseItOnASecondClick_data() {
            return [
                { tag: "histogram", button: "openHistogramPlotButton", kind: ModuleKind.HISTOGRAM_PLOT, option: true },
                { tag: "line profile", button: "openLineProfilePlotButton", kind: ModuleKind.LINE_PROFILE_PLOT,
                  option: false },
                { tag: "temporal", button: "openTemporalPlotButton", kind: ModuleKind.TEMPORAL_PLOT, option: true },
            ]
        }

        function test_plotActionsOpenTheChooserAndCloseItOnASecondClick(data) {
            const module = openRecording("plotactions")
            const p = openPlotActions(module.view)
            const button = part(p.plots, data.button)
            verify(!button.highlighted)
            mouseClick(button)
            tryVerify(() => p.chooser.opened, 2000)
            compare(p.chooser.destinationModuleKind, data.kind)
            compare(p.chooser.showAllRoisOption, data.option)
            verify(p.chooser.parentPopup === p.plots)
            verify(button.highlighted)
            verify(findChild(button, "highlightBar").visible)
            // Beside the button: right of it where the window has room,
            // else left of it (the plot button sits at the bar's right end).
            const right = button.mapToItem(p.chooser.parent, button.width, 0)
            const left = button.mapToItem(p.chooser.parent, 0, 0)
            const window = backend.windows.at(0).windowView
            const globalRight = button.mapToGlobal(button.width, 0).x
            if (globalRight + p.chooser.width < window.x + window.width)
                compare(p.chooser.x, right.x + 4)
            else
                compare(p.chooser.x, left.x - p.chooser.width - 4)
            // Any button while the chooser shows only closes it.
            const other = part(p.plots, data.button === "openHistogramPlotButton" ? "openTemporalPlotButton"
                                                                                 : "openHistogramPlotButton")
            mouseClick(other)
            tryVerify(() => !p.chooser.visible, 2000)
            compare(p.chooser.destinationModuleKind, data.kind)
            verify(!button.highlighted)
            // The statistic popup open: the column takes nothing.
            findChild(module.view, "roiStatPopupLoader").make().open()
            tryVerify(() => p.stat.opened, 2000)
            verify(!p.plots.plotRoisStatPopupVisible)
            verify(!findChild(p.plots.contentItem, "plotActionsColumn").enabled)
            closeAndWait(p.stat)
            closeAndWait(p.plots)
        }

        function test_temporalPlotNeedsSeveralFrames() {
            const module = openRecording("oneframe", 1)
            const p = popupsOf(module.view)
            verify(!p.plots.temporalPlotEnabled)
            verify(!part(p.plots, "openTemporalPlotButton").enabled)
            verify(part(p.plots, "openHistogramPlotButton").enabled)
        }

        function test_tableActions_data() {
            return [
                { tag: "source info", button: "openSourceInfoButton", kind: ModuleKind.SOURCE_INFO },
                { tag: "metadata", button: "openMetadataButton", kind: ModuleKind.METADATA },
                { tag: "functions", button: "openMeasurementFunctionsButton", kind: ModuleKind.MEASUREMENT_FUNCTIONS },
            ]
        }

        function test_tableActions(data) {
            const module = openRecording("tables")
            const p = openTableActions(module.view)
            mouseClick(part(p.tables, data.button))
            tryVerify(() => !p.tables.visible, 2000)
            compare(takeWaitingModule().kind, data.kind)
        }

        function test_tableStatisticsEntryHighlightsWhileTheChooserShows() {
            const module = openRecording("tablestats")
            const p = openTableActions(module.view)
            const stats = part(p.tables, "openStatsButton")
            mouseClick(stats)
            tryVerify(() => p.chooser.opened, 2000)
            verify(stats.highlighted)
            compare(p.chooser.destinationModuleKind, ModuleKind.STATS)
            verify(p.chooser.showAllRoisOption)
            verify(p.tables.visible, "the table actions stay open")
            mouseClick(stats)
            tryVerify(() => !p.chooser.visible, 2000)
            verify(!stats.highlighted, "the chooser's hiding clears it")
            verify(p.tables.visible)
            // Closing the table actions clears it and leaves the chooser.
            mouseClick(stats)
            tryVerify(() => p.chooser.opened, 2000)
            p.tables.close()
            verify(!stats.highlighted)
            verify(p.chooser.visible)
            closeAndWait(p.chooser)
            closeAndWait(p.tables)
        }

        // ---- reachable: the user's paths in the window ------------------------
        // Plot button -> temporal plot -> a rectangle's row -> statistic ->
        // a frame click places the plot of that ROI.
        function test_temporalPlotOfAChosenRoiIsPlacedFromTheWindow() {
            const module = openRecording("reach")
            const made = addRois(module.documentModel, [RoiModel.RECT, RoiModel.ELLIPSE])
            const p = openPlotActions(module.view)
            mouseClick(part(p.plots, "openTemporalPlotButton"))
            tryVerify(() => p.chooser.opened, 2000)
            mouseClick(rowsOf(p.chooser)[1])
            tryVerify(() => p.stat.opened, 2000)
            mouseClick(findChild(p.stat.contentItem, "plotMinStatButton"))
            tryVerify(() => !p.plots.visible && !p.chooser.visible && !p.stat.visible, 2000)
            verify(backend.newModuleFramingInProgress)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            const window = backend.windows.at(0).windowView
            const place = findChild(window.contentItem, "placeModuleAsNewButton")
            verify(place !== null)
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            const found = waiting
            verify(found.frame !== null, "the plot is placed in a frame")
            compare(found.kind, ModuleKind.TEMPORAL_PLOT)
            compare(found.temporalPlotModel.items.size, 1)
            verify(found.temporalPlotModel.items.at(0).roi === made[0])
            compare(found.temporalPlotModel.items.at(0).stat, TemporalPlotItemModel.STAT_MIN)
        }

        // Table button -> statistics -> All ROIs -> placed.
        function test_statisticsOfAllRoisArePlacedFromTheWindow() {
            const module = openRecording("reachstats")
            addRois(module.documentModel, [RoiModel.RECT])
            const p = openTableActions(module.view)
            mouseClick(part(p.tables, "openStatsButton"))
            tryVerify(() => p.chooser.opened, 2000)
            mouseClick(part(p.chooser, "showAllRoisFromDocumentButton"))
            tryVerify(() => !p.tables.visible && !p.chooser.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            compare(waiting.kind, ModuleKind.STATS)
            const window = backend.windows.at(0).windowView
            const place = findChild(window.contentItem, "placeModuleAsNewButton")
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            verify(waiting.frame !== null, "placed in a frame")
        }

        // Export button -> "Export Movie..." -> the dialog in movie mode.
        function test_exportMovieOpensTheDialogInMovieMode() {
            const module = openRecording("reachexport")
            const view = module.view
            const p = popupsOf(view)
            const button = findChild(view, "exportActionsButton")
            tryVerify(() => module.allButtonsEnabled)
            mouseClick(button)
            tryVerify(() => p.exports.opened, 2000)
            compare(p.exports.height, 140)
            const dialog = findChild(view, "exportDialog")
            mouseClick(part(p.exports, "exportMovieButton"))
            tryVerify(() => dialog.opened, 2000)
            tryVerify(() => !p.exports.visible, 2000)
            compare(dialog.model.exportMode, ExportModel.MODE_MOVIE)
            compare(dialog.title, "Export Movie")
            dialog.close()
            tryVerify(() => !dialog.visible, 2000)
        }

        // The export button's popup: the multiple-images symbol on the
        // button's face, its backing and dots taking the face's hover colour.
        function test_exportSymbolFollowsTheHover() {
            const module = openRecording("exportsymbols")
            const view = module.view
            const p = popupsOf(view)
            tryVerify(() => module.allButtonsEnabled)
            mouseClick(findChild(view, "exportActionsButton"))
            tryVerify(() => p.exports.opened, 2000)
            const button = part(p.exports, "exportMultipleImagesButton")
            const icon = TestSupport.findNamed(button, "multipleImagesIcon")
            const backing = TestSupport.findNamed(icon, "inbetweenIconsBackgroundRectangle")
            const dots = TestSupport.findNamed(icon, "ellipsisLabel")
            const front = TestSupport.findNamed(icon, "topFileLabel")
            compare([icon.width, icon.height], [46, button.height])
            compare(icon.mapToItem(button, 0, 0).x, 0)
            const content = view.Window.window.contentItem
            // The gap right of the front page: the backing, in the face's colour.
            const gapPixel = () => {
                waitForRendering(content)
                const q = front.mapToItem(content, front.width + 1, front.height / 2)
                return grabImage(content).pixel(q.x, q.y)
            }
            const expect = (colour, tag) => {
                verify(Qt.colorEqual(backing.color, colour) && Qt.colorEqual(dots.color, colour), tag)
                tryVerify(() => { const c = gapPixel(), e = Qt.color(colour)
                                  return Math.abs(c.r - e.r) < 0.02 && Math.abs(c.g - e.g) < 0.02 && Math.abs(c.b - e.b) < 0.02 },
                          3000, tag + " in the picture")
            }
            mouseMove(view, 2, 2)
            tryVerify(() => !button.hovered)
            expect("#3B3B43", "not hovered")
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => button.hovered)
            verify(icon.hovered)
            expect("#48484F", "hovered")
            mouseMove(view, 2, 2)
            tryVerify(() => !icon.hovered)
            expect("#3B3B43", "left again")
            // The player's popup offers no package row.
            verify(!part(p.exports, "exportOBXButton").visible)
            closeAndWait(p.exports)
        }

        // An export started through its model shows its progress, which
        // grows; Abort asks once and the popup closes when the export ends.
        function test_multiFrameExportShowsProgressAndStopsOnAbort() {
            const url = ImageViewSupport.writeRecording("reachprogress", 400, 320, 256)
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            module.documentModel.filePlayer.playSpeed = 0
            const view = module.view
            const p = popupsOf(view)
            const dialog = findChild(view, "exportDialog")
            const aborts = spy(p.progress, "abortCalled")
            const done = spy(module.documentModel, "exportDone")
            const model = dialog.model
            model.exportMode = ExportModel.MODE_MULTIPLE_IMAGES
            model.exportFormat = ExportModel.FORMAT_PNG
            model.outputDir = ImageViewSupport.artifactPath("actions-export", "")
            model.outputName = "frames"
            model.start()
            tryVerify(() => p.progress.visible, 10000, "the progress shows")
            const first = p.progress.current
            tryVerify(() => p.progress.current > first, 10000, "the progress grows")
            verify(p.progress.total === 400)
            const abort = part(p.progress, "abortButton")
            compare(abort.text, "Abort")
            const atAbort = p.progress.current
            mouseClick(abort)
            compare(aborts.count, 1)
            compare(abort.text, "Aborting...")
            verify(!abort.enabled)
            tryVerify(() => done.count === 1, 20000, "the export ends")
            tryVerify(() => !p.progress.visible, 2000)
            verify(atAbort < 400, "aborted before the end")
            verify(!done.signalArguments[0][0], "an aborted export is no success")
        }

        // ---- the export rows per document ---------------------------------------
        function test_exportRowsAndHeightPerDocument() {
            const module = openRecording("exportrows")
            const p = popupsOf(module.view)
            // A multi-frame file in the player: three rows.
            compare(p.exports.height, 140)
            openAndWait(p.exports)
            verify(part(p.exports, "exportMultipleImagesButton").visible)
            verify(!part(p.exports, "warningTitle").visible)
            compare(part(p.exports, "columnLayout").height, 130, "the rows fill the computed height")
            closeAndWait(p.exports)
            compare(p.exports.width, 310)
            // Outside the player: the extract row too (this edition's files
            // are all containers, so no package row).
            const editor = createTemporaryObject(editorExportPopup, root, {
                backend: backend, documentModel: module.documentModel })
            verify(editor.isExtractButtonVisible())
            compare(editor.isExportOBXButtonVisible(), !module.documentModel.isObxFile)
            compare(editor.height, module.documentModel.isObxFile ? 185 : 230)
            // No document: the current image alone, a finite height.
            editor.documentModel = null
            compare(editor.height, 50)
            verify(!editor.isNotAlignedWarningVisible())
        }

        // A still picture fused in, then the document gone: the warning
        // row reads the document no more, whichever rule hears of it first.
        function test_exportRowsOfAStillWhoseDocumentGoes() {
            const module = openRecording("exportstill")
            const editor = createTemporaryObject(editorExportPopup, root, {
                backend: backend, documentModel: module.documentModel })
            module.documentModel.openVisibleFile(ImageViewSupport.writeStillPicture("exportstill", 64, 48))
            tryVerify(() => editor.hasStaticBlixVisibleFile, 10000, "the still is fused in")
            verify(editor.isNotAlignedWarningVisible())
            editor.documentModel = null
            compare(editor.height, 50)
            verify(!editor.isNotAlignedWarningVisible())
        }

        function test_exportRowsOfASingleFrame() {
            const single = openRecording("exportsingle", 1)
            compare(popupsOf(single.view).exports.height, 50)
        }

        // A live source: the current image alone, inside and outside the
        // player; its table and plot actions take the live document.
        function test_exportRowsOfALiveSource() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            const view = Flows.sizedView(testCase, TestSupport, sizedArea, backend, module, 900, 700)
            const p = popupsOf(view)
            compare(p.exports.height, 50)
            verify(!part(p.exports, "exportMovieButton").visible)
            const editor = createTemporaryObject(editorExportPopup, root, {
                backend: backend, documentModel: module.documentModel })
            compare(editor.height, 50)
            verify(!editor.isExtractButtonVisible())
            verify(p.plots.temporalPlotEnabled, "a live source plots over time")
        }

        function test_exportWarningForAnUnalignedPair() {
            const pair = ImageViewSupport.writePairRecording("exportpair", 4, 4)
            backend.openFile(pair.ir)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const popup = popupsOf(module.view).exports
            if (!module.documentModel.isDual)
                skip("the pair opened as one recording")
            verify(popup.isNotAlignedWarningVisible())
            compare(popup.height, 300)
            verify(ImageViewSupport.storeAlignments(module.documentModel, false, true))
            tryVerify(() => module.documentModel.hasTimeAlign, 5000)
            compare(popup.height, 140)
        }

        function test_singleFrameExportActions() {
            const module = openRecording("singleframe")
            const p = popupsOf(module.view)
            const dialog = findChild(module.view, "exportDialog")
            const popup = createTemporaryObject(singleFrameExportPopup, root, {
                backend: backend, exportActionsPopup: p.exports, exportDialog: dialog })
            verify(!part(popup, "exportOBXButton").visible, "the player offers no package")
            verify(!popup.isExportOBXButtonVisible())
            openAndWait(p.exports)
            openAndWait(popup)
            mouseClick(part(popup, "exportCurrentImageButton"))
            tryVerify(() => !p.exports.visible, 2000)
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.exportMode, ExportModel.MODE_CURRENT_IMAGE)
            // A click while the dialog shows keeps its mode.
            dialog.model.exportMode = ExportModel.MODE_MOVIE
            mouseClick(part(popup, "exportOBXButton").visible ? part(popup, "exportOBXButton")
                                                              : part(popup, "exportCurrentImageButton"))
            compare(dialog.model.exportMode, ExportModel.MODE_MOVIE)
            dialog.close()
            closeAndWait(popup)
        }

        // ---- progress pairs ---------------------------------------------------------
        function test_progressPercentages_data() {
            return [
                { tag: "nothing", current: 0, total: 0, text: "0%", fraction: 0 },
                { tag: "negative", current: -3, total: 10, text: "0%", fraction: 0 },
                { tag: "a third", current: 1, total: 3, text: "33%", fraction: 1 / 3 },
                { tag: "two thirds, down", current: 2, total: 3, text: "66%", fraction: 2 / 3 },
                { tag: "almost", current: 999, total: 1000, text: "99%", fraction: 0.999 },
                { tag: "all", current: 40, total: 40, text: "100%", fraction: 1 },
                { tag: "no total", current: 5, total: 0, text: "0%", fraction: 0 },
                { tag: "negative total", current: 5, total: -2, text: "0%", fraction: 0 },
                { tag: "past the total", current: 12, total: 10, text: "100%", fraction: 1 },
            ]
        }

        function test_progressPercentages(data) {
            const popup = createTemporaryObject(progressComponent, root, { current: data.current, total: data.total })
            compare(findChild(popup.contentItem, "percentDoneText").text, data.text)
            fuzzyCompare(findChild(popup.contentItem, "progressBar").value, data.fraction, 1e-9)
        }

        function test_progressAbortOncePerOpeningAndLiteralTexts() {
            const popup = createTemporaryObject(progressComponent, root, {
                primaryActionText: "Exporting <b>file</b> with a very long action text that never fits its line",
                progressDetailsText: "Writing <i>frame</i> 3..." })
            const aborts = spy(popup, "abortCalled")
            openAndWait(popup)
            const action = findChild(popup.contentItem, "primaryActionText")
            compare(action.textFormat, Text.PlainText)
            verify(action.truncated, "one line, elided")
            compare(findChild(popup.contentItem, "progressDetailsText").textFormat, Text.PlainText)
            const abort = findChild(popup.contentItem, "abortButton")
            mouseClick(abort)
            mouseClick(abort)
            compare(aborts.count, 1)
            compare(abort.text, "Aborting...")
            // Escape and a press outside it, in the window that holds it.
            const window = root.Window.window
            window.requestActivate()
            tryVerify(() => window.active, 2000)
            const presses = spy(root.Overlay.overlay, "pressed")
            ImageViewSupport.keyClick(window, Qt.Key_Escape)
            const outside = popup.background.mapToItem(root, popup.background.width + 20, popup.background.height + 20)
            verify(outside.x < root.width && outside.y < root.height, "room outside the popup")
            mouseClick(root, outside.x, outside.y)
            compare(presses.count, 1, "the press reached the popup's layer")
            verify(popup.opened, "only the opener closes it")
            popup.close()
            tryVerify(() => !popup.visible, 2000)
            popup.open()
            tryVerify(() => popup.opened, 2000)
            compare(abort.text, "Abort")
            verify(abort.enabled)
            popup.allowAbort = false
            verify(!abort.visible)
            popup.close()
        }

        // ---- the tile -----------------------------------------------------------------
        function test_tileShowsOneGlyphPerType_data() {
            return [
                { tag: "image", type: RoiModel.IMAGE, iso: RoiModel.ISO_INTERVAL, glyph: "imageGlyph" },
                { tag: "rectangle", type: RoiModel.RECT, iso: RoiModel.ISO_ABOVE, glyph: "rectGlyph" },
                { tag: "ellipse", type: RoiModel.ELLIPSE, iso: 0, glyph: "ellipseGlyph" },
                { tag: "line", type: RoiModel.LINE, iso: 0, glyph: "lineGlyph" },
                { tag: "cursor", type: RoiModel.CURSOR, iso: 0, glyph: "cursorGlyph" },
                { tag: "measurement cursor", type: RoiModel.MEASUREMENT_CURSOR, iso: 0, glyph: "measurementCursorGlyph" },
                { tag: "multi-line", type: RoiModel.MULTI_LINE, iso: 0, glyph: "multiLineGlyph" },
                { tag: "circle", type: RoiModel.CIRCLE, iso: 0, glyph: "circleGlyph" },
                { tag: "square", type: RoiModel.SQUARE, iso: 0, glyph: "squareGlyph" },
                { tag: "crosshair", type: RoiModel.CROSSHAIR, iso: 0, glyph: "crosshairGlyph" },
                { tag: "freehand", type: RoiModel.FREEHAND, iso: 0, glyph: "freehandGlyph" },
                { tag: "polygon", type: RoiModel.POLYGON, iso: 0, glyph: "polygonGlyph" },
                { tag: "isotherm above", type: RoiModel.ISOTHERM, iso: RoiModel.ISO_ABOVE, glyph: "isoAboveGlyph" },
                { tag: "isotherm below", type: RoiModel.ISOTHERM, iso: RoiModel.ISO_BELOW, glyph: "isoBelowGlyph" },
                { tag: "isotherm interval", type: RoiModel.ISOTHERM, iso: RoiModel.ISO_INTERVAL, glyph: "isoIntervalGlyph" },
                { tag: "isotherm inverted", type: RoiModel.ISOTHERM, iso: RoiModel.ISO_INVERTED_INTERVAL,
                  glyph: "isoInvertedIntervalGlyph" },
                { tag: "isotherm, unknown kind", type: RoiModel.ISOTHERM, iso: 7, glyph: "" },
                { tag: "no ROI", type: -1, iso: 0, glyph: "" },
            ]
        }

        function test_tileShowsOneGlyphPerType(data) {
            const tile = createTemporaryObject(tileComponent, root, { roiType: data.type, roiIsoType: data.iso,
                                                                      roiColor: "#ff00ff" })
            compare(tile.width, 48)
            compare(tile.height, 30)
            const box = findChild(tile, "roiShapeBox")
            const visible = []
            for (let i = 0; i < box.children.length; ++i) {
                if (box.children[i].visible)
                    visible.push(box.children[i].objectName)
            }
            compare(visible, data.glyph === "" ? [] : [data.glyph])
            if (data.glyph !== "") {
                const glyph = findChild(box, data.glyph)
                if (data.glyph !== "imageGlyph") {
                    compare(glyph.width, data.glyph === "polygonGlyph" ? 28 : 30)
                    compare(glyph.height, 30)
                }
            }
            verify(Qt.colorEqual(findChild(tile, "roiColorFill").color, "#ff00ff"))
        }

        function test_tilePixels() {
            const tile = createTemporaryObject(tileComponent, root, { x: 10, y: 10, roiType: RoiModel.CROSSHAIR,
                                                                      roiColor: "#00ff00" })
            waitForRendering(tile)
            const picture = grabImage(tile)
            // Outline on the left, the ring of the background, the colour.
            verify(Qt.colorEqual(picture.pixel(0, 15), "white"))
            verify(Qt.colorEqual(picture.pixel(1, 15), "black"))
            verify(Qt.colorEqual(picture.pixel(8, 15), "#00ff00"))
            // The crosshair stays inside its box.
            verify(Qt.colorEqual(picture.pixel(17, 15), "#00ff00") || Qt.colorEqual(picture.pixel(17, 15), "black"))
            verify(Qt.colorEqual(picture.pixel(33, 4), "white"), "the crosshair's line")
            verify(Qt.colorEqual(picture.pixel(33, 15), "black"), "the ring's centre")
            tile.iconColor = "red"
            waitForRendering(tile)
            verify(Qt.colorEqual(grabImage(tile).pixel(33, 4), "red"), "the glyph takes the new colour")
        }
    }
}
