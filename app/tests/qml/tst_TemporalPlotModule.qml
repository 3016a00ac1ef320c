import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The temporal plot module in the application window of a real root
// object, over generated recordings with frame times and real ROIs: placed
// from the image view, its lines and merges, the slider, the toolbar, the
// configuration popup with its rows, the view modes, and the two exports.
Item {
    id: root
    width: 1000
    height: 800

    TestCase {
        id: testCase
        name: "TemporalPlotModule"
        when: windowShown

        property var backend: null
        property var imageModule: null

        function init() {
            failOnWarning(/(TemporalPlotModule|TemporalPlotViewModeIcon)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            wait(0)
            imageModule = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // A recording of `frames` frames 40 ms apart, opened through the
        // root object as the file toolbar does; its image view module.
        function openTimed(name, frames) {
            const url = ImageViewSupport.writeTimedRecording(name, frames, 0, 40)
            verify(url !== "", "recording written")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size >= 1 && tabs.at(tabs.size - 1).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(tabs.size - 1).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            return module
        }

        function openPlotChooser(view) {
            tryVerify(() => TestSupport.laterPartsMade(view), 5000, "the view's later parts are made")
            const plots = findChild(view, "imageryViewPlotActionsPopup")
            const chooser = findChild(view, "imageryViewGenericPlotRoisPopup")
            mouseClick(findChild(view, "plotActionsButton"))
            tryVerify(() => plots.opened, 2000)
            mouseClick(findChild(plots.contentItem, "openTemporalPlotButton"))
            tryVerify(() => chooser.opened, 2000)
            return chooser
        }

        function chooserRow(chooser, roi) {
            const list = findChild(chooser.contentItem, "plotThisRoiRepeater")
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.roi === roi)
                    return row
            }
            return null
        }

        // Plot button -> temporal plot -> the ROI -> the statistic -> placed
        // by the placement overlay's button `placeName`.
        function placeTemporal(view, roi, statButton, placeName) {
            const chooser = openPlotChooser(view)
            mouseClick(chooserRow(chooser, roi))
            // The statistic popup is made by the first ROI handed to it.
            const popup = findChild(view, "imageryViewGenericPlotRoisStatPopup")
            tryVerify(() => popup.opened, 2000)
            mouseClick(findChild(popup.contentItem, statButton))
            tryVerify(() => !popup.visible && !chooser.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting !== null, "a module waits to be placed")
            const window = backend.windows.at(0).windowView
            const place = findChild(window.contentItem, placeName)
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view !== undefined && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }

        function part(module, name) {
            return findChild(module.view, name)
        }

        // Equal in 8-bit channels.
        function expectColour(actual, expected, what) {
            const a = Qt.color(actual), e = Qt.color(expected)
            verify(["r", "g", "b", "a"].every(c => Math.round(a[c] * 255) === Math.round(e[c] * 255)),
                   what + ": " + actual + ", not " + expected)
        }

        function popupPart(popup, name) {
            return findChild(popup.contentItem, name)
        }

        function graphOf(module) {
            return part(module, "temporalGraphView")
        }

        function firstTemporal(roiKind) {
            imageModule = openTimed("tp", 30)
            const doc = imageModule.documentModel
            const roi = doc.rois.createRoi(roiKind === undefined ? RoiModel.RECT : roiKind)
            const temporal = placeTemporal(imageModule.view, roi, "plotMeanStatButton", "placeModuleAsNewOnBottomButton")
            return { doc: doc, roi: roi, module: temporal, model: temporal.temporalPlotModel }
        }

        function lineColorFound(image, rect, color, tolerance) {
            for (let y = rect.y; y < rect.y + rect.height; y += 1) {
                for (let x = rect.x; x < rect.x + rect.width; x += 1) {
                    const c = image.pixel(x, y)
                    if (Math.abs(c.r - color.r) < tolerance && Math.abs(c.g - color.g) < tolerance
                            && Math.abs(c.b - color.b) < tolerance)
                        return true
                }
            }
            return false
        }

        // ---- reachable: placed from the image view, the line grows ----------
        function test_placedFromTheImageViewAndTheLineGrows() {
            const t = firstTemporal()
            compare(t.model.items.size, 1)
            const graph = graphOf(t.module)
            compare(graph.items.size, 1, "one line per plot at completion")
            const line = graph.items.at(0)
            verify(line.ref === t.model.items.at(0))
            verify(line.valid)
            compare(line.color, t.roi.color)
            tryVerify(() => line.xData && line.xData.size === 30, 20000, "the build fills the line")
            compare(line.yData.size, 30)
            // The reference line follows playback.
            verify(graph.showRefLine)
            const before = t.model.xTarget
            t.doc.filePlayer.playSpeed = 1
            tryVerify(() => t.model.xTarget !== before, 10000, "the reference line moves while playing")
            t.doc.filePlayer.playSpeed = 0
            // The options were for the creation only.
            verify(!t.module.options.hasStatistic)
            // Drawn in the ROI's colour inside the graph.
            wait(100)
            graph.forceCurrentPicture()
            const img = grabImage(graph)
            verify(lineColorFound(img, Qt.rect(60, 20, graph.width - 120, graph.height - 60), t.roi.color, 40),
                   "the line is drawn in the ROI's colour")
        }

        // ---- merges x options -> plots, lines, dirty ------------------------
        function test_mergesAddPlotsAndLines() {
            const t = firstTemporal()
            const view = t.module.view
            const graph = graphOf(t.module)
            const second = t.doc.rois.createRoi(RoiModel.ELLIPSE)
            backend.workspaceDirty = false
            // The tab's merge order: references to null, options, then ROI,
            // document, function.
            const merge = (roi, doc, func, stat) => {
                t.module.roiModelToBeAdded = null
                t.module.documentModelToBeAdded = null
                t.module.functionModelToBeAdded = null
                t.module.options.hasStatistic = stat !== undefined
                if (stat !== undefined)
                    t.module.options.statistic = stat
                t.module.roiModelToBeAdded = roi
                t.module.documentModelToBeAdded = doc
                t.module.functionModelToBeAdded = func
            }
            merge(second, t.doc, null, TemporalPlotItemModel.STAT_MAX)
            compare(t.model.items.size, 2)
            compare(graph.items.size, 2)
            compare(t.model.items.at(1).stat, TemporalPlotItemModel.STAT_MAX)
            verify(backend.workspaceDirty)
            // The same ROI and statistic again: refused, no line, still dirty.
            backend.workspaceDirty = false
            merge(second, t.doc, null, TemporalPlotItemModel.STAT_MAX)
            compare(graph.items.size, 2)
            verify(backend.workspaceDirty)
            // A null ROI adds nothing and leaves the flag alone.
            backend.workspaceDirty = false
            merge(null, null, null)
            compare(graph.items.size, 2)
            verify(!backend.workspaceDirty)
            // All ROIs: the whole-image ROI only on request.
            t.module.roiModelToBeAdded = null
            t.module.documentModelToBeAdded = null
            t.module.options.hasPlotOptions = true
            t.module.options.plotAllRoisIncludesImageRoi = false
            t.module.options.hasStatistic = true
            t.module.options.statistic = TemporalPlotItemModel.STAT_MIN
            t.module.documentModelToBeAdded = t.doc
            compare(t.model.items.size, 4, "rect and ellipse with Min, no image ROI")
            t.module.options.hasPlotOptions = false
            // A function merged twice: one plot, two lines of it.
            const func = backend.corvixModel.measurementFunctions.createFunction(
                "F1", "green", "1", 0)
            verify(func !== null)
            merge(null, null, func)
            merge(null, null, func)
            compare(t.model.items.size, 5)
            compare(graph.items.size, 6)
            verify(graph.items.at(4).ref === graph.items.at(5).ref)
            compare(graph.items.at(5).color, func.color)
            // Removing that plot removes both lines.
            t.model.removePlot(graph.items.at(4).ref)
            tryVerify(() => graph.items.size === 4, 2000)
        }

        // ---- completion: a hidden restored plot, an empty model ----------------
        function test_completionCopiesVisibilityAndEmptyModel() {
            const t = firstTemporal()
            const graph = graphOf(t.module)
            tryVerify(() => graph.items.at(0).xData.size > 0, 20000)
            // A second view of the same module, as after a workspace: the
            // plot restored hidden comes back hidden.
            t.model.items.at(0).visible = false
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/modules/TemporalPlotModule.qml")
            verify(component.status === Component.Ready, component.errorString())
            const area = createTemporaryObject(itemComponent, root, { width: 700, height: 400 })
            const view = component.createObject(area, { model: t.module, moduleModel: t.module,
                                                        backend: backend, corvixModel: backend.corvixModel })
            verify(view !== null)
            const graph2 = findChild(view, "temporalGraphView")
            compare(graph2.items.size, 1)
            verify(!graph2.items.at(0).enabled, "hidden where the workspace says so")
            tryVerify(() => findChild(view, "allHiddenText").visible, 2000)
            verify(!graph2.visible)
            verify(!findChild(view, "temporalPlotSlider").visible)
            // Its base time follows the item in C++, all 64 bits.
            compare(String(graph2.items.at(0).baseTime), String(t.model.items.at(0).baseTime))
            view.destroy()
            // Removing every plot: the empty text, auto-scaling, follow.
            t.model.yLeftAutoScale = false
            t.model.viewModeIndex = TemporalPlotModel.VIEW_MANUAL
            t.model.removePlot(t.model.items.at(0))
            tryVerify(() => part(t.module, "emptyPlotText").visible, 2000)
            verify(!part(t.module, "plotRowLayout").visible)
            verify(t.model.yLeftAutoScale && t.model.yRightAutoScale)
            compare(t.model.viewModeIndex, TemporalPlotModel.VIEW_FOLLOW)
            const empty = part(t.module, "emptyPlotText")
            compare([empty.width, empty.height], [490, 190])
        }

        Component {
            id: itemComponent
            Item {}
        }

        // ---- the slider's handlers per view mode ------------------------------
        function test_sliderHandlersPerViewMode() {
            const t = firstTemporal()
            const graph = graphOf(t.module)
            tryVerify(() => graph.items.at(0).xData.size === 30, 20000)
            const slider = part(t.module, "temporalPlotSlider")
            const icon = part(t.module, "viewModeToolButtonIcon")
            // Follow: the left handle keeps the mode.
            t.model.viewModeIndex = TemporalPlotModel.VIEW_FOLLOW
            t.model.resetView()
            slider.first.value = 0.2
            slider.first.moved()
            compare(t.model.viewModeIndex, TemporalPlotModel.VIEW_FOLLOW)
            // Too narrow: the model is not told.
            const min = t.model.xViewMin
            slider.first.value = slider.second.value - 0.001
            slider.first.moved()
            compare(t.model.xViewMin, min)
            // Fit: the left handle turns only the x scaling off.
            t.model.viewModeIndex = TemporalPlotModel.VIEW_FIT
            verify(t.model.xAutoScale)
            slider.first.value = 0.1
            slider.first.moved()
            verify(!t.model.xAutoScale)
            compare(t.model.viewModeIndex, TemporalPlotModel.VIEW_FIT)
            // The gutter switches to manual.
            t.model.viewModeIndex = TemporalPlotModel.VIEW_FOLLOW
            t.model.resetView()
            slider.first.value = 0.1
            slider.second.value = 0.5
            slider.gutterMoved(0.1, 0.5)
            compare(t.model.viewModeIndex, TemporalPlotModel.VIEW_MANUAL)
            // Drag the right handle in the real window: manual, and the
            // view-mode button shows it.
            t.model.viewModeIndex = TemporalPlotModel.VIEW_FOLLOW
            t.model.resetView()
            tryVerify(() => icon.index === TemporalPlotModel.VIEW_FOLLOW, 1000)
            const handle = slider.second.handle
            const p = handle.mapToItem(slider, handle.width / 2, handle.height / 2)
            mousePress(slider, p.x, p.y)
            verify(slider.ToolTip.visible, "the span tooltip shows while a handle is held")
            verify(/^Span: .+ (seconds|frames)$/.test(slider.ToolTip.text), slider.ToolTip.text)
            mouseMove(slider, p.x - 40, p.y)
            mouseMove(slider, p.x - 80, p.y)
            mouseRelease(slider, p.x - 80, p.y)
            compare(t.model.viewModeIndex, TemporalPlotModel.VIEW_MANUAL)
            compare(icon.index, TemporalPlotModel.VIEW_MANUAL)
        }

        // ---- tooltip texts of the slider -------------------------------------
        function test_spanTooltipTexts() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const slider = part(t.module, "temporalPlotSlider")
            t.model.axisUnitIndex = TemporalPlotItemModel.AXIS_REL_TIME
            t.model.viewModeIndex = TemporalPlotModel.VIEW_MANUAL
            t.model.xViewMin = 0
            t.model.xViewMax = 5000000
            compare(slider.spanText, "Span: " + backend.safeConvertFloatToLocaleString(0.5, 6) + " seconds")
            verify(/^Span: 0[.,]500000 seconds$/.test(slider.spanText), slider.spanText)
            t.model.axisUnitIndex = TemporalPlotItemModel.AXIS_FRAME
            compare(slider.spanText, "Span: " + t.model.frameCountViewSpan + " frames")
        }

        // ---- span entries, in the system locale -------------------------------
        function test_spanEntries() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const view = t.module.view
            const popup = findChild(view, "temporalPlotConfigPopup")
            t.model.viewModeIndex = TemporalPlotModel.VIEW_MANUAL
            // Through the wrench and the combo box: the frames field.
            mouseClick(part(t.module, "temporalPlotConfigButton"))
            tryVerify(() => popup.opened, 2000)
            const unitBox = popupPart(popup, "axisUnitComboBox")
            unitBox.currentIndex = TemporalPlotItemModel.AXIS_FRAME
            unitBox.activated(TemporalPlotItemModel.AXIS_FRAME)
            compare(t.model.axisUnitIndex, TemporalPlotItemModel.AXIS_FRAME)
            const frames = popupPart(popup, "framesSpanField")
            verify(frames.visible && frames.enabled)
            verify(!popupPart(popup, "secondsSpanField").visible)
            view.writeFramesSpan("10")
            compare(t.model.frameCountViewSpan, 10)
            for (const bad of ["", "abc", "NaN", "Infinity", "-5", "0"]) {
                view.writeFramesSpan(bad)
                compare(t.model.frameCountViewSpan, 10, "refused: " + bad)
            }
            compare(frames.text, "10")
            // Seconds, written in the system locale.
            t.model.axisUnitIndex = TemporalPlotItemModel.AXIS_REL_TIME
            const seconds = popupPart(popup, "secondsSpanField")
            verify(seconds.visible)
            const half = Number(0.5).toLocaleString(Qt.locale(), "f", 1)
            view.writeSecondsSpan(half)
            compare(t.model.timeViewSpanInSeconds.toFixed(3), "0.500")
            for (const bad of ["", "x", "Infinity", "-1"]) {
                view.writeSecondsSpan(bad)
                compare(t.model.timeViewSpanInSeconds.toFixed(3), "0.500", "refused: " + bad)
            }
            compare(seconds.text, backend.safeConvertFloatToLocaleString(0.5, 3))
            popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        // ---- configure glyph and tooltips ---------------------------------------
        function test_glyphColoursAndToolTips() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const button = part(t.module, "temporalPlotConfigButton")
            const popup = findChild(t.module.view, "temporalPlotConfigPopup")
            const flash = part(t.module, "dflash")
            verify(Qt.colorEqual(button.glyphColor, "#FAFAFA"))
            compare(button.ToolTip.text, "Configure")
            // Dirty: red while the flash is on, the tooltip asks to rebuild.
            t.model.items.at(0).statIndex = TemporalPlotItemModel.STAT_MAX
            tryVerify(() => t.model.dirty, 5000)
            flash.on = true
            verify(Qt.colorEqual(button.glyphColor, "#EE4545"))
            compare(button.ToolTip.text, "Configure (Need Rebuild)")
            compare(part(t.module, "buildAllButton").ToolTip.text, "Build (Need Rebuild)")
            compare(part(t.module, "exportButton").ToolTip.text, "")
            flash.on = false
            verify(Qt.colorEqual(button.glyphColor, "#FAFAFA"))
            // Open: blue.
            mouseClick(button)
            tryVerify(() => popup.opened, 2000)
            verify(Qt.colorEqual(button.glyphColor, ZyloColors.zyloAccentBlue))
            popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        // ---- the dirty flash ------------------------------------------------
        function test_dflashSequence() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const flash = part(t.module, "dflash")
            verify(!flash.running)
            const seen = []
            const record = () => seen.push(flash.on)
            flash.triggered.connect(record)
            t.model.items.at(0).statIndex = TemporalPlotItemModel.STAT_MIN
            tryVerify(() => t.model.dirty && flash.running, 5000)
            tryVerify(() => !flash.running, 5000, "a sequence ends by itself")
            flash.triggered.disconnect(record)
            compare(seen, [false, true, false, true, false, true, false, true, false, true])
            compare(flash.count, 10)
            verify(flash.on)
        }

        // ---- wrench -> hide the row -> all hidden; rows of both kinds -----------
        function test_configPopupRows() {
            const t = firstTemporal()
            const graph = graphOf(t.module)
            tryVerify(() => graph.items.at(0).xData.size === 30, 20000)
            const func = backend.corvixModel.measurementFunctions.createFunction("F2", "blue", "2", 0)
            t.module.functionModelToBeAdded = func
            compare(graph.items.size, 2)
            const popup = findChild(t.module.view, "temporalPlotConfigPopup")
            // Placed under the image view: the popup opens over it, the
            // image view's frame is dimmed and this frame's action bar off.
            const frame = t.module.frame
            const imageFrame = imageModule.frame
            verify(frame.canDisplayPopupAboveFrame)
            mouseClick(part(t.module, "temporalPlotConfigButton"))
            tryVerify(() => popup.opened, 2000)
            const moduleTop = t.module.view.mapToItem(popup.parent, 0, 0).y
            compare(popup.y + popup.height, Math.max(0, moduleTop), "above the module, over its neighbour")
            verify(imageFrame.dimmed)
            verify(!frame.dimmed)
            verify(!frame.actionBarEnabled)
            // Escape undoes both, as the wrench does.
            t.module.view.Window.window.requestActivate()
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible, 2000)
            verify(!imageFrame.dimmed)
            verify(frame.actionBarEnabled)
            mouseClick(part(t.module, "temporalPlotConfigButton"))
            tryVerify(() => popup.opened, 2000)
            const list = popupPart(popup, "temporalPlotRoiList")
            tryVerify(() => list.count === 2, 2000)
            const roiRow = list.itemAtIndex(0)
            const funcRow = list.itemAtIndex(1)
            compare(findChild(roiRow, "roiNameLabel").text, t.roi.name)
            compare(findChild(roiRow, "documentNameLabel").text, t.doc.name)
            verify(findChild(roiRow, "statComboBox").visible)
            verify(!findChild(funcRow, "statComboBox").visible)
            compare(findChild(funcRow, "funcNameLabel").text, "F2")
            compare(findChild(funcRow, "colorSwatch").color, func.color)
            // Hide both: the all-hidden text.
            backend.workspaceDirty = false
            mouseClick(findChild(roiRow, "visibilityButton"))
            verify(!t.model.items.at(0).visible)
            verify(!graph.items.at(0).enabled)
            verify(backend.workspaceDirty)
            verify(findChild(roiRow, "roiNameLabel").font.strikeout)
            mouseClick(findChild(funcRow, "visibilityButton"))
            popup.close()
            tryVerify(() => !popup.visible, 2000)
            // The function's constant line has data once built; the ROI line
            // is hidden either way.
            tryVerify(() => part(t.module, "allHiddenText").visible || graph.items.at(1).xData.size === 0, 10000)
            // Show again; move an item to the right axis.
            mouseClick(part(t.module, "temporalPlotConfigButton"))
            tryVerify(() => popup.opened, 2000)
            mouseClick(findChild(list.itemAtIndex(0), "visibilityButton"))
            verify(graph.items.at(0).enabled)
            mouseClick(findChild(list.itemAtIndex(0), "yAxisLabelSideButton"))
            compare(t.model.items.at(0).axis, GraphViewItem.AXIS_RIGHT)
            compare(graph.items.at(0).axis, GraphViewItem.AXIS_RIGHT)
            // Remove both: the last closes the popup.
            mouseClick(findChild(list.itemAtIndex(1), "removeRoiButton"))
            tryVerify(() => list.count === 1, 2000)
            verify(popup.visible)
            mouseClick(findChild(list.itemAtIndex(0), "removeRoiButton"))
            tryVerify(() => !popup.visible, 2000)
            tryVerify(() => part(t.module, "emptyPlotText").visible, 2000)
        }

        // ---- a row with neither a ROI nor a function --------------------------
        function test_rowFunctionsWithoutReferences() {
            const t = firstTemporal()
            const graph = graphOf(t.module)
            // A line whose ref is some other object: the row's functions fall back.
            const stray = createTemporaryObject(itemComponent, root)
            graph.addLineItem(stray)
            const popup = findChild(t.module.view, "temporalPlotConfigPopup")
            mouseClick(part(t.module, "temporalPlotConfigButton"))
            tryVerify(() => popup.opened, 2000)
            const list = popupPart(popup, "temporalPlotRoiList")
            tryVerify(() => list.count === 2, 2000)
            const row = list.itemAtIndex(1)
            compare(findChild(row, "colorSwatch").color, "#ffffff")
            compare(findChild(row, "roiNameLabel").text, "")
            compare(findChild(row, "funcNameLabel").text, "")
            verify(!findChild(row, "statComboBox").visible)
            verify(findChild(row, "buildButton").visible)
            popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        // ---- view-mode selector and combo box ----------------------------------
        function test_viewModeSelectorAndCombo() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const selector = findChild(t.module.view, "viewModeSelectorPopup")
            const button = part(t.module, "viewModeToolButton")
            const icon = part(t.module, "viewModeToolButtonIcon")
            const content = t.module.view.Window.window.contentItem
            // The tool button's glyph as drawn: the icon's square in the window.
            const glyphPicture = () => {
                waitForRendering(content)
                const shot = grabImage(content)
                const q = icon.mapToItem(content, 0, 0)
                const lit = []
                for (let y = 0; y < icon.height; ++y)
                    for (let x = 0; x < icon.width; ++x)
                        lit.push(shot.pixel(q.x + x, q.y + y).r > 0.6 ? 1 : 0)
                return lit
            }
            compare([icon.width, icon.height], [28, 28])
            compare(icon.index, 0)
            verify(TestSupport.findNamed(icon, "followGlyph").visible)
            let followPicture = []
            tryVerify(() => { followPicture = glyphPicture(); return followPicture.some(v => v === 1) }, 5000,
                      "the follow glyph drawn")
            mouseClick(button)
            tryVerify(() => selector.opened, 2000)
            expectColour(icon.iconColor, ZyloColors.zyloAccentBlue, "blue while the selector shows")
            compare([selector.width, selector.height], [144, 48])
            const b = button.mapToItem(selector.parent, 0, 0)
            compare(selector.y, b.y - 4)
            compare(selector.x + selector.width, b.x, "its right edge at the strip")
            backend.workspaceDirty = false
            mouseClick(findChild(selector.contentItem, "viewModeSelectorButton1"))
            tryVerify(() => !selector.visible, 2000)
            compare(t.model.viewModeIndex, TemporalPlotModel.VIEW_FIT)
            verify(backend.workspaceDirty)
            compare(icon.index, 1)
            expectColour(icon.iconColor, "#FAFAFA", "light again once closed")
            verify(TestSupport.findNamed(icon, "fitGlyph").visible && !TestSupport.findNamed(icon, "followGlyph").visible)
            tryVerify(() => glyphPicture().join("") !== followPicture.join(""), 3000, "the fit glyph drawn in its place")
            // The combo box also writes on keyboard activation.
            const popup = findChild(t.module.view, "temporalPlotConfigPopup")
            mouseClick(part(t.module, "temporalPlotConfigButton"))
            tryVerify(() => popup.opened, 2000)
            const combo = popupPart(popup, "viewModeComboBox")
            combo.activated(2)
            compare(t.model.viewModeIndex, TemporalPlotModel.VIEW_MANUAL)
            compare(combo.currentIndex, 2)
            // Reset view: both value axes auto-scale.
            popup.close()
            tryVerify(() => !popup.visible, 2000)
            t.model.yLeftAutoScale = false
            mouseClick(part(t.module, "resetViewButton"))
            verify(t.model.yLeftAutoScale && t.model.yRightAutoScale)
            verify(!t.model.xAutoScale)
        }

        // ---- conflict colour, then blue ----------------------------------------
        function test_unitConflictMessageThenBlue() {
            const t = firstTemporal()
            const message = part(t.module, "moduleDisplayMessage")
            // A function in Kelvin on the left axis beside the counts.
            const func = backend.corvixModel.measurementFunctions.createFunction("K", "red", "300", 11)
            t.module.functionModelToBeAdded = func
            tryVerify(() => t.model.leftUnitConflict, 5000)
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentOrange))
            verify(t.module.displayMessage.indexOf("multiple units") >= 0)
            verify(t.model.leftAxisLabel.endsWith(" *"))
            verify(graphOf(t.module).yAxisLeftTitle.endsWith(" *"), "the graph's title shows the asterisk")
            verify(Qt.colorEqual(part(t.module, "temporalPlotConfigButton").glyphColor, ZyloColors.zyloAccentOrange))
            message.complete()
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            compare(t.module.displayMessage, "")
            t.module.view.showMessage("next")
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            compare(t.module.displayMessage, "next")
        }

        // ---- save, reopen -> the same lines --------------------------------------
        function findTemporal() {
            const tabs = backend.windows.at(0).tabs
            for (let t = 0; t < tabs.size; ++t) {
                const frames = tabs.at(t).frames
                for (let f = 0; f < frames.size; ++f) {
                    const m = frames.at(f).selectedModule
                    if (m && m.kind === ModuleKind.TEMPORAL_PLOT)
                        return m
                }
            }
            return null
        }

        function test_savedAndReopenedWithTheSameLines() {
            const t = firstTemporal()
            const graph = graphOf(t.module)
            tryVerify(() => graph.items.at(0).xData.size === 30, 20000)
            const second = t.doc.rois.createRoi(RoiModel.ELLIPSE)
            t.module.view.addPlot(t.doc, second)
            t.model.items.at(1).axis = GraphViewItem.AXIS_RIGHT
            t.model.items.at(1).visible = false
            graph.items.at(1).enabled = false
            const url = TestSupport.newFolder("temporalworkspace") + "/temporal.obxwsp"
            verify(backend.workspace.save(url))
            backend.workspace.newUntitled()
            tryCompare(backend.openFilesOverviewListModel, "size", 0, 5000)
            imageModule = null
            backend.windows.at(0).windowView.mainMenu.hamburgerIconAndPopup.externalOpenExistingWorkspace(url)
            tryVerify(() => findTemporal() !== null && findTemporal().view !== null, 20000, "the plot comes back")
            const back = findTemporal()
            const g = findChild(back.view, "temporalGraphView")
            tryVerify(() => g.items.size === 2, 5000)
            compare(back.temporalPlotModel.items.at(0).stat, TemporalPlotItemModel.STAT_MEAN)
            compare(g.items.at(1).axis, GraphViewItem.AXIS_RIGHT)
            verify(g.items.at(0).enabled)
            verify(!g.items.at(1).enabled, "the hidden line comes back hidden")
            tryVerify(() => g.items.at(0).xData && g.items.at(0).xData.size === 30, 20000, "and is built again")
        }

        // ---- export flows, as functions of the chosen URL ----------------------
        function test_exportCsv() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const view = t.module.view
            const dir = ImageViewSupport.artifactPath("plots", "")
            const url = "file://" + ImageViewSupport.artifactPath("plots", "temporal-export.csv")
            ImageViewSupport.removeFile(ImageViewSupport.artifactPath("plots", "temporal-export.csv"))
            verify(view.exportCsvTo(url))
            verify(ImageViewSupport.fileSize(ImageViewSupport.artifactPath("plots", "temporal-export.csv")) > 0)
            verify(t.module.displayMessage.startsWith("CSV file saved.\r\n"))
            verify(t.module.displayMessage.indexOf("file://") < 0, "the local path, not the URL")
            verify(backend.lastDirectoryOpened !== "")
            // A folder cannot be written to.
            verify(!view.exportCsvTo("file://" + dir))
            const box = findChild(backend.windows.at(0).windowView, "genericMessageDialog")
            tryCompare(box, "opened", true)
            verify(box.text.startsWith("Cannot write to file or directory.\r\n"), box.text)
            mouseClick(findChild(box.footer, "okButton"))
            tryCompare(box, "visible", false)
        }

        // An export accepted while the curves are being built again (the
        // export of a plot that needs a rebuild starts one) waits for them:
        // the file holds every point, not the header alone.
        function test_exportCsvWaitsForTheBuild() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const view = t.module.view
            const path = ImageViewSupport.artifactPath("plots", "temporal-export-built.csv")
            ImageViewSupport.removeFile(path)
            t.model.buildAll()
            verify(view.curvesBuilding())
            view.exportCsvWhenBuilt("file://" + path)
            compare(view.pendingCsvUrl, "file://" + path)
            compare(ImageViewSupport.fileSize(path), -1, "nothing written while building")
            tryVerify(() => ImageViewSupport.fileSize(path) > 0, 20000)
            compare(view.pendingCsvUrl, "")
            const lines = ImageViewSupport.fileHead(path, 1000000).split("\r\n").filter(l => l.length > 0)
            compare(lines.length, 1 + 30, "the header and a row per frame")
        }

        function test_exportPngFlowAndBindingsAfter() {
            const t = firstTemporal()
            tryVerify(() => graphOf(t.module).items.at(0).xData.size === 30, 20000)
            const view = t.module.view
            const path = ImageViewSupport.artifactPath("plots", "temporal-export.png")
            const bar = part(t.module, "sideToolbarColumnLayout")
            const slider = part(t.module, "temporalPlotSlider")
            const message = part(t.module, "moduleDisplayMessage")
            ImageViewSupport.removeFile(path)
            verify(view.exportPngTo("file://" + path))
            verify(!bar.visible && !slider.visible)
            tryVerify(() => t.module.displayMessage.startsWith("PNG file saved."), 5000)
            verify(bar.visible && slider.visible, "shown again")
            const background = part(t.module, "grabToImageBackgroundHelperRectangle")
            verify(!Qt.colorEqual(background.color, "#333333"), "the background flashes")
            tryVerify(() => Qt.colorEqual(background.color, "#333333"), 3000, "and returns")
            verify(Qt.colorEqual(message.dimmedBackgroundColor, "transparent"))
            compare(ImageViewSupport.fileHead(path, 4), "\u0089PNG")
            // The slider's rule holds again: hiding every line hides it.
            graphOf(t.module).items.at(0).enabled = false
            tryVerify(() => !slider.visible, 2000)
            graphOf(t.module).items.at(0).enabled = true
            // The overlay's next end restores the dimming, once.
            message.complete()
            verify(Qt.colorEqual(message.dimmedBackgroundColor, message.designedDimmedBackgroundColor))
            // A name without an image suffix fails, bindings come back and
            // no file is left.
            message.complete()
            view.exportPngTo("file://" + path + ".txt")
            tryVerify(() => bar.visible && slider.visible, 5000)
            compare(ImageViewSupport.fileSize(path + ".txt"), -1)
            verify(!t.module.displayMessage.startsWith("PNG file saved."))
            const box = findChild(backend.windows.at(0).windowView, "genericMessageDialog")
            tryCompare(box, "opened", true)
            verify(box.text.startsWith("Failed to create PNG file.\r\n"), box.text)
            mouseClick(findChild(box.footer, "okButton"))
            tryCompare(box, "visible", false)
            // Through the window: Export -> PNG opens the dialog.
            mouseClick(part(t.module, "exportButton"))
            const exportPopup = findChild(view, "exportPopup")
            tryVerify(() => exportPopup.opened, 2000)
            compare([exportPopup.width, exportPopup.height], [258, 92])
            const dialog = findChild(view, "saveTemporalPlotPNGDialog")
            mouseClick(findChild(exportPopup.contentItem, "exportPngButton"))
            tryVerify(() => !exportPopup.visible, 2000)
            verify(dialog.visible)
            dialog.close()
        }
    }
}
