import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The line profile module in the application window of a real root object,
// over generated recordings with a line ROI and a filled ROI, one of them
// spatially calibrated: placed from the image view, its curves and merges,
// titles and number formats, unit and length conflicts, the configuration
// popup (length unit, thick and thin rows), the two exports and a saved
// workspace.
Item {
    id: root
    width: 1000
    height: 800

    TestCase {
        id: testCase
        name: "LineProfilePlotModule"
        when: windowShown

        property var backend: null
        property var imageModule: null

        function init() {
            failOnWarning(/LineProfilePlotModule\.qml/)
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

        Component {
            id: itemComponent
            Item {}
        }

        Component {
            id: noModelComponent
            QtObject {
                property var lineProfileModel: null
            }
        }

        function openUrl(url) {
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

        // A second recording opened beside the first, without a view.
        function openSecond(url) {
            verify(url !== "", "recording written")
            const document = backend.corvixModel.createDocument(url)
            verify(document !== null)
            tryVerify(() => document.filePlayer.opened, 20000)
            return document
        }

        function lineRoi(doc, x0, y0, x1, y1) {
            const roi = doc.rois.createRoi(RoiModel.LINE)
            roi.points = [Qt.point(x0, y0), Qt.point(x1, y1)]
            return roi
        }

        function rectRoi(doc, left, top, right, bottom) {
            const roi = doc.rois.createRoi(RoiModel.RECT)
            roi.points = [Qt.point(left, top), Qt.point(right, top), Qt.point(right, bottom), Qt.point(left, bottom)]
            return roi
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

        // Plot button -> line profile -> the ROI (-> a slice button for a
        // filled one) -> placed under the image view.
        function placeProfile(view, roi, sliceButton) {
            tryVerify(() => TestSupport.laterPartsMade(view), 5000, "the view's later parts are made")
            const plots = findChild(view, "imageryViewPlotActionsPopup")
            const chooser = findChild(view, "imageryViewGenericPlotRoisPopup")
            mouseClick(findChild(view, "plotActionsButton"))
            tryVerify(() => plots.opened, 2000)
            mouseClick(findChild(plots.contentItem, "openLineProfilePlotButton"))
            tryVerify(() => chooser.opened, 2000)
            mouseClick(chooserRow(chooser, roi))
            // The statistic popup is made by the first ROI handed to it.
            const stats = findChild(view, "imageryViewGenericPlotRoisStatPopup")
            if (sliceButton !== undefined) {
                tryVerify(() => stats.opened, 2000)
                mouseClick(findChild(stats.contentItem, sliceButton))
            }
            tryVerify(() => !chooser.visible && !(stats && stats.visible), 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting !== null, "a module waits to be placed")
            const window = backend.windows.at(0).windowView
            const place = findChild(window.contentItem, "placeModuleAsNewOnBottomButton")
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

        function graphOf(module) {
            return part(module, "lineProfileGraphView")
        }

        function hasData(graph, index) {
            const line = graph.items.at(index)
            return line && line.xData && line.xData.size > 1 && line.yData && line.yData.size === line.xData.size
        }

        function firstProfile() {
            imageModule = openUrl(ImageViewSupport.writeTimedRecording("profile", 3, 0, 40))
            const doc = imageModule.documentModel
            const roi = lineRoi(doc, 2, 3, 28, 20)
            const module = placeProfile(imageModule.view, roi)
            return { doc: doc, roi: roi, module: module, model: module.lineProfileModel }
        }

        function openConfig(t) {
            const popup = findChild(t.module.view, "lineProfileConfigPopup")
            mouseClick(part(t.module, "lineProfileConfigButton"))
            tryVerify(() => popup.opened, 2000)
            return popup
        }

        function closePopup(popup) {
            popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        function rowsOf(popup) {
            const list = findChild(popup.contentItem, "lineProfileRoiList")
            const rows = []
            for (let i = 0; i < list.count; ++i)
                rows.push(list.itemAtIndex(i))
            return rows
        }

        function colorFound(image, rect, color, tolerance) {
            let found = 0
            for (let y = rect.y; y < rect.y + rect.height; y += 1) {
                for (let x = rect.x; x < rect.x + rect.width; x += 1) {
                    const c = image.pixel(x, y)
                    if (Math.abs(c.r - color.r) < tolerance && Math.abs(c.g - color.g) < tolerance
                            && Math.abs(c.b - color.b) < tolerance)
                        ++found
                }
            }
            return found
        }

        // ---- reachable: a line ROI and a filled ROI placed, curves drawn ------
        function test_placedFromTheImageView() {
            const t = firstProfile()
            const graph = graphOf(t.module)
            compare(t.model.items.size, 1)
            compare(graph.items.size, 1)
            const line = graph.items.at(0)
            verify(line.ref === t.model.items.at(0) && line.valid && line.enabled)
            compare(line.color, t.roi.color)
            verify(!line.ref.isThick)
            tryVerify(() => hasData(graph, 0), 20000, "the worker fills the curve")
            compare(graph.xAxisTitle, "Pixel")
            compare(graph.xAxisFormat, "%d")
            compare(graph.yAxisLeftTitle, "Counts")
            wait(150)
            const img = grabImage(graph)
            verify(colorFound(img, Qt.rect(50, 10, graph.width - 100, graph.height - 50), t.roi.color, 40) > 10,
                   "the curve in the ROI's colour")
        }

        // A filled ROI through its slice button: a thick profile with the
        // direction and statistic chosen.
        function test_thickPlacedThroughItsSliceButton() {
            imageModule = openUrl(ImageViewSupport.writeTimedRecording("thick", 3, 0, 40))
            const filled = rectRoi(imageModule.documentModel, 4, 4, 20, 18)
            const thick = placeProfile(imageModule.view, filled, "horizontalPlotMaxFilledButton")
            const item = thick.lineProfileModel.items.at(0)
            verify(item.isThick)
            compare(item.thickProfileTypeIndex, LineProfileItemModel.TYPE_HORZ)
            compare(item.thickProfileStatIndex, LineProfileItemModel.STAT_MAX)
            tryVerify(() => hasData(graphOf(thick), 0), 20000)
        }

        // ---- merges x options -> plots, lines, dirty --------------------------
        function test_mergesNeedBothThickFlags() {
            const t = firstProfile()
            const graph = graphOf(t.module)
            const merge = (roi, doc, hasType, type, hasStat, stat) => {
                t.module.roiModelToBeAdded = null
                t.module.documentModelToBeAdded = null
                t.module.options.hasThickProfileType = hasType
                t.module.options.thickProfileType = type
                t.module.options.hasThickProfileStatistic = hasStat
                t.module.options.thickProfileStatistic = stat
                t.module.roiModelToBeAdded = roi
                t.module.documentModelToBeAdded = doc
            }
            const a = rectRoi(t.doc, 2, 2, 10, 10)
            const b = rectRoi(t.doc, 12, 2, 20, 10)
            const c = rectRoi(t.doc, 2, 12, 10, 20)
            const H = LineProfileItemModel.TYPE_HORZ, V = LineProfileItemModel.TYPE_VERT
            const rows = [
                { tag: "both flags", roi: a, doc: t.doc, hasType: true, type: H, hasStat: true, stat: LineProfileItemModel.STAT_SUM,
                  lines: 2, wantType: H, wantStat: LineProfileItemModel.STAT_SUM, dirty: true },
                { tag: "type flag only", roi: b, doc: t.doc, hasType: true, type: H, hasStat: false, stat: LineProfileItemModel.STAT_MIN,
                  lines: 3, wantType: V, wantStat: LineProfileItemModel.STAT_MEAN, dirty: true },
                { tag: "statistic flag only", roi: c, doc: t.doc, hasType: false, type: H, hasStat: true, stat: LineProfileItemModel.STAT_MIN,
                  lines: 4, wantType: V, wantStat: LineProfileItemModel.STAT_MEAN, dirty: true },
                { tag: "the same plot again", roi: c, doc: t.doc, hasType: false, type: H, hasStat: false, stat: 0,
                  lines: 4, dirty: true },
                { tag: "no document", roi: c, doc: null, hasType: false, type: H, hasStat: false, stat: 0,
                  lines: 4, dirty: false },
                { tag: "no ROI", roi: null, doc: t.doc, hasType: false, type: H, hasStat: false, stat: 0,
                  lines: 4, dirty: true },
            ]
            for (const row of rows) {
                backend.workspaceDirty = false
                merge(row.roi, row.doc, row.hasType, row.type, row.hasStat, row.stat)
                compare(graph.items.size, row.lines, row.tag)
                compare(t.model.items.size, row.lines, row.tag)
                compare(backend.workspaceDirty, row.dirty, row.tag + ": dirty")
                if (row.wantType !== undefined) {
                    const item = t.model.items.at(row.lines - 1)
                    compare(item.thickProfileTypeIndex, row.wantType, row.tag)
                    compare(item.thickProfileStatIndex, row.wantStat, row.tag)
                }
            }
        }

        // ---- completion: each flag alone, saved visibility, no model ----------
        function test_completion() {
            const t = firstProfile()
            const filled = rectRoi(t.doc, 4, 4, 20, 18)
            t.module.view.addPlot(t.doc, filled)
            t.model.items.at(0).visible = false
            // A second view of the module, as after a workspace, with only the
            // statistic flag set: applied alone.
            t.module.options.hasThickProfileType = false
            t.module.options.hasThickProfileStatistic = true
            t.module.options.thickProfileStatistic = LineProfileItemModel.STAT_MIN
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/modules/LineProfilePlotModule.qml")
            verify(component.status === Component.Ready, component.errorString())
            const area = createTemporaryObject(itemComponent, root, { width: 700, height: 400 })
            const view = component.createObject(area, { model: t.module, moduleModel: t.module,
                                                        backend: backend, corvixModel: backend.corvixModel })
            verify(view !== null)
            const graph2 = findChild(view, "lineProfileGraphView")
            compare(graph2.items.size, 2)
            verify(!graph2.items.at(0).enabled, "hidden where the item says so")
            verify(graph2.items.at(1).enabled)
            compare(t.model.items.at(1).thickProfileStatIndex, LineProfileItemModel.STAT_MIN)
            compare(t.model.items.at(1).thickProfileTypeIndex, LineProfileItemModel.TYPE_VERT)
            view.destroy()
            t.module.options.hasThickProfileStatistic = false
            // Without a line profile model: only the background; a document
            // handed over adds nothing.
            const none = createTemporaryObject(noModelComponent, root)
            const bare = component.createObject(area, { model: none, moduleModel: t.module,
                                                        backend: backend, corvixModel: backend.corvixModel })
            verify(bare !== null)
            verify(!findChild(bare, "emptyPlotText").visible)
            verify(!findChild(bare, "plotRowLayout").visible)
            verify(!findChild(bare, "exportButton").visible)
            verify(Qt.colorEqual(findChild(bare, "lineProfileConfigButton").glyphColor, "#EE4545"))
            compare(findChild(bare, "lineProfileGraphView").xAxisTitle, "")
            backend.workspaceDirty = false
            bare.addPlot(t.doc, filled)
            verify(!backend.workspaceDirty)
            const combo = findChild(findChild(bare, "lineProfileConfigPopup").contentItem, "plotVersusComboBox")
            verify(!combo.enabled)
            compare(combo.currentIndex, 0)
            bare.destroy()
        }

        // ---- titles and number formats ------------------------------------------
        function test_labelsAndFormats() {
            const t = firstProfile()
            const view = t.module.view
            const lengthRows = [
                { unit: LineProfileItemModel.LENGTH_PIXEL, conflict: true, title: "Pixel", format: "%d" },
                { unit: LineProfileItemModel.LENGTH_METERS, conflict: false, title: "Meters", format: "%0.2f" },
                { unit: LineProfileItemModel.LENGTH_METERS, conflict: true, title: "Meters*", format: "%0.2f" },
                { unit: LineProfileItemModel.LENGTH_CENTIMETERS, conflict: true, title: "Centimeters*", format: "%0.2f" },
                { unit: LineProfileItemModel.LENGTH_FEET, conflict: false, title: "Feet", format: "%0.2f" },
                { unit: LineProfileItemModel.LENGTH_INCHES, conflict: true, title: "Inches*", format: "%0.2f" },
                { unit: 9, conflict: true, title: "Unknown Length Unit: 9", format: "%d" },
            ]
            for (const row of lengthRows) {
                compare(view.labelForLengthUnit(row.unit, row.conflict), row.title)
                compare(view.numberFormatForLengthUnit(row.unit), row.format, row.title)
            }
            const unitRows = [
                { unit: DocumentModel.COUNTS, temp: 0, conflict: false, title: "Counts", format: "%d" },
                { unit: DocumentModel.COUNTS, temp: 0, conflict: true, title: "Counts *", format: "%d" },
                { unit: DocumentModel.RADIANCE_USER, temp: 0, conflict: false, title: "Radiance [ W/cm²/sr ]", format: "%0.2:1e" },
                { unit: DocumentModel.RADIANCE_FACTORY, temp: 0, conflict: false, title: "Radiance [ W/cm²/sr ]", format: "%0.2:1e" },
                { unit: DocumentModel.TEMPERATURE_FACTORY, temp: 0, conflict: false, title: "Temperature [ °C ]", format: "%0.2f" },
                { unit: DocumentModel.TEMPERATURE_USER, temp: 2, conflict: true, title: "Temperature [ K ] *", format: "%0.2f" },
                { unit: DocumentModel.OBJECT_SIGNAL, temp: 0, conflict: false, title: "Object Signal", format: "%0.2f" },
                { unit: 8, temp: 0, conflict: false, title: "Red Channel", format: "%d" },
                { unit: 12, temp: 0, conflict: false, title: "Unit error", format: "%d" },
            ]
            for (const row of unitRows) {
                compare(view.labelForUnit(row.unit, row.conflict, row.temp), row.title)
                compare(view.numberFormatForUnit(row.unit), row.format, row.title)
            }
        }

        // ---- a Y-axis unit conflict ------------------------------------------------
        function test_yAxisUnitConflict() {
            const t = firstProfile()
            const graph = graphOf(t.module)
            const message = part(t.module, "moduleDisplayMessage")
            const doc2 = openSecond(MeasureSupport.writeCalibratedRecording("profilecal", 2, 64, 48))
            tryVerify(() => doc2.unit === DocumentModel.TEMPERATURE_FACTORY, 5000)
            const roi2 = lineRoi(doc2, 2, 2, 60, 40)
            t.module.view.addPlot(doc2, roi2)
            tryVerify(() => t.model.leftUnitConflict, 5000)
            verify(t.module.displayMessage.startsWith("There are multiple units assigned to one of the Y-axes."))
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentOrange))
            verify(graph.yAxisLeftTitle.endsWith(" *"), graph.yAxisLeftTitle)
            const wrench = part(t.module, "lineProfileConfigButton")
            verify(Qt.colorEqual(wrench.glyphColor, ZyloColors.zyloAccentOrange))
            message.complete()
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            // The rows on the conflicting axis are marked.
            const popup = openConfig(t)
            const rows = rowsOf(popup)
            compare(rows.length, 2)
            const side = findChild(rows[1], "yAxisLabelSideButton")
            const sideText = findChild(rows[1], "yAxisLabelSideText")
            verify(Qt.colorEqual(sideText.color, ZyloColors.zyloAccentOrange))
            compare(side.ToolTip.delay, 0)
            compare(side.ToolTip.text, side.toggleYAxisTxText + "\n" + side.unitsConflictTxText)
            // Moving it to the right axis ends the conflict; no message.
            backend.workspaceDirty = false
            mouseClick(side)
            compare(t.model.items.at(1).axis, GraphViewItem.AXIS_RIGHT)
            compare(graph.items.at(1).axis, GraphViewItem.AXIS_RIGHT)
            verify(backend.workspaceDirty)
            tryVerify(() => !t.model.leftUnitConflict, 2000)
            compare(t.module.displayMessage, "")
            verify(Qt.colorEqual(sideText.color, "#FAFAFA"))
            compare(side.ToolTip.delay, 500)
            verify(Qt.colorEqual(wrench.glyphColor, ZyloColors.zyloAccentBlue))
            verify(!graph.yAxisLeftTitle.endsWith("*"))
            verify(graph.yAxisRightTitle.startsWith("Temperature"), graph.yAxisRightTitle)
            compare(graph.yAxisRightFormat, "%0.2f")
            closePopup(popup)
        }

        // ---- the length unit: window carried over, a conflict closes the popup -----
        function test_lengthUnitChange() {
            const t = firstProfile()
            const graph = graphOf(t.module)
            verify(ImageViewSupport.calibrateSpatially(t.doc, 1000, 1000, 2))
            // A new frame shown makes the worker sample the profile again.
            t.doc.filePlayer.jumpTo(1)
            tryVerify(() => t.model.lengthValid, 20000, "the calibrated profile has a length")
            tryVerify(() => hasData(graph, 0), 5000)
            const popup = openConfig(t)
            const combo = findChild(popup.contentItem, "plotVersusComboBox")
            verify(combo.enabled)
            compare(combo.model, ["Pixel", "Length (m)", "Length (cm)", "Length (ft)", "Length (in)"])
            // A window of the user's, as a zoom leaves one: no longer fitted.
            t.model.autoScale = false
            graph.xViewMin = 2
            graph.xViewMax = 10
            const expected = t.model.rescaleView(0, Qt.point(2, 10), LineProfileItemModel.LENGTH_METERS)
            backend.workspaceDirty = false
            // Picked with the mouse from the box's list.
            mouseClick(combo)
            tryVerify(() => combo.popup.opened, 2000)
            const entries = combo.popup.contentItem
            entries.positionViewAtIndex(LineProfileItemModel.LENGTH_METERS, ListView.Contain)
            wait(0)
            tryVerify(() => entries.itemAtIndex(LineProfileItemModel.LENGTH_METERS) !== null, 2000)
            tryVerify(() => combo.popup.height >= entries.contentHeight && combo.popup.height > 0, 2000)
            // The pointer comes onto the entry before it clicks, as a hand's
            // does: a click straight after the one that opened the list can
            // be lost.
            const entry = entries.itemAtIndex(LineProfileItemModel.LENGTH_METERS)
            // Only hovered (handled within the move): the window stays the
            // user's.
            mouseMove(entry)
            compare([graph.xViewMin, graph.xViewMax], [2, 10], "the window stays the user's")
            // The list drawn since: a press sent before it has been drawn
            // with the pointer over it can miss the entry.
            waitForRendering(entries)
            mouseClick(entry)
            tryVerify(() => !combo.popup.visible, 2000)
            compare(t.model.lengthUnitIndex, LineProfileItemModel.LENGTH_METERS)
            compare(graph.xViewMin, expected.x)
            compare(graph.xViewMax, expected.y)
            verify(backend.workspaceDirty)
            compare(graph.xAxisTitle, "Meters")
            compare(graph.xAxisFormat, "%0.2f")
            compare(combo.currentIndex, LineProfileItemModel.LENGTH_METERS)
            // The unit already shown: the window stays, still dirty.
            backend.workspaceDirty = false
            combo.activated(LineProfileItemModel.LENGTH_METERS)
            compare(graph.xViewMin, expected.x)
            compare(graph.xViewMax, expected.y)
            verify(backend.workspaceDirty)
            // A second, uncalibrated source; pixels, then metres again: a
            // length conflict closes the popup before its message.
            combo.activated(LineProfileItemModel.LENGTH_PIXEL)
            compare(graph.xAxisTitle, "Pixel")
            const other = openSecond(ImageViewSupport.writeTimedRecording("profileplain", 2, 0, 40))
            t.module.view.addPlot(other, lineRoi(other, 1, 1, 20, 20))
            tryVerify(() => hasData(graph, 1), 20000)
            closePopup(popup)
            const popup2 = openConfig(t)
            verify(imageModule.frame.dimmed)
            combo.activated(LineProfileItemModel.LENGTH_CENTIMETERS)
            tryVerify(() => t.model.lengthUnitConflict, 5000)
            tryVerify(() => !popup2.visible, 2000, "the popup closed")
            compare(t.module.displayMessage, "At least one ROI has an invalid length.")
            compare(graph.xAxisTitle, "Centimeters*")
            verify(!imageModule.frame.dimmed)
            verify(t.module.frame.actionBarEnabled)
        }

        // ---- rows: thick and thin aligned, combos, visibility, removal -------------
        function test_configRowsThickAndThin() {
            const t = firstProfile()
            const graph = graphOf(t.module)
            const filled = rectRoi(t.doc, 4, 4, 20, 18)
            t.module.view.addPlot(t.doc, filled)
            const popup = openConfig(t)
            compare([popup.width, popup.height], [625, 280])
            const list = findChild(popup.contentItem, "lineProfileRoiList")
            tryVerify(() => list.count === 2, 2000)
            const [thin, thick] = rowsOf(popup)
            verify(!findChild(thin, "thickProfileStatComboBox").visible)
            verify(findChild(thin, "thinProfileSpacer").visible)
            verify(findChild(thick, "thickProfileStatComboBox").visible)
            verify(!findChild(thick, "thinProfileSpacer").visible)
            for (const name of ["yAxisLabelSideButton", "removeRoiButton"]) {
                const a = findChild(thin, name), b = findChild(thick, name)
                compare(a.mapToItem(list, 0, 0).x, b.mapToItem(list, 0, 0).x, name + " in one column")
            }
            compare(findChild(thick, "roiNameLabel").text, filled.name)
            compare(findChild(thick, "documentNameLabel").text, t.doc.name)
            // The combos write the item's indexes.
            backend.workspaceDirty = false
            const stat = findChild(thick, "thickProfileStatComboBox")
            compare(stat.model, ["Min", "Max", "Mean", "Sum", "Std. Dev."])
            stat.activated(LineProfileItemModel.STAT_STD_DEV)
            compare(t.model.items.at(1).thickProfileStatIndex, LineProfileItemModel.STAT_STD_DEV)
            verify(backend.workspaceDirty)
            backend.workspaceDirty = false
            const type = findChild(thick, "thickProfileTypeComboBox")
            compare(type.model, ["Horizontal", "Vertical"])
            type.activated(LineProfileItemModel.TYPE_HORZ)
            compare(t.model.items.at(1).thickProfileTypeIndex, LineProfileItemModel.TYPE_HORZ)
            verify(backend.workspaceDirty)
            // An index out of range is kept within the list by the item;
            // the box shows what the item holds.
            t.model.items.at(1).thickProfileStatIndex = 9
            compare(stat.currentIndex, t.model.items.at(1).thickProfileStatIndex)
            t.model.items.at(1).thickProfileStatIndex = LineProfileItemModel.STAT_MEAN
            // Off: the item's visible and the line's enabled, from visible.
            const eye = findChild(thick, "visibilityButton")
            graph.items.at(1).enabled = false
            mouseClick(eye)
            verify(!t.model.items.at(1).visible)
            verify(!graph.items.at(1).enabled)
            verify(!stat.enabled && !type.enabled && !findChild(thick, "yAxisLabelSideButton").enabled)
            verify(findChild(thick, "roiNameLabel").font.strikeout)
            compare(eye.ToolTip.text, "Off")
            mouseClick(findChild(thin, "visibilityButton"))
            tryVerify(() => part(t.module, "allHiddenText").visible, 5000)
            verify(!graph.visible)
            verify(part(t.module, "sideToolbarColumnLayout").visible)
            mouseClick(eye)
            verify(t.model.items.at(1).visible && graph.items.at(1).enabled)
            tryVerify(() => !part(t.module, "allHiddenText").visible, 5000)
            // Remove: the last closes the popup. The remaining row is clicked
            // once it has moved into the first row's place.
            const firstRowY = thin.y
            mouseClick(findChild(thin, "removeRoiButton"))
            tryVerify(() => list.count === 1, 2000)
            verify(popup.visible)
            tryVerify(() => list.itemAtIndex(0) === thick && thick.y === firstRowY, 2000)
            mouseClick(findChild(thick, "removeRoiButton"))
            tryVerify(() => !popup.visible, 2000)
            tryVerify(() => part(t.module, "emptyPlotText").visible, 2000)
            verify(!part(t.module, "plotRowLayout").visible)
            verify(t.module.frame.actionBarEnabled)
        }

        // ---- reset view keeps the graph following the model ------------------------
        function test_resetViewKeepsTheBinding() {
            const t = firstProfile()
            const graph = graphOf(t.module)
            t.model.autoScale = false
            verify(!graph.autoScale)
            backend.workspaceDirty = false
            mouseClick(part(t.module, "resetViewButton"))
            verify(t.model.autoScale && graph.autoScale)
            verify(backend.workspaceDirty)
            t.model.autoScale = false
            verify(!graph.autoScale, "the graph still follows the model")
            t.model.autoScale = true
            verify(graph.autoScale)
            // The graph's own switch (a pan or zoom) reaches the model.
            graph.xAutoScale = false
            tryVerify(() => !t.model.autoScale, 2000)
        }

        // ---- export flows ------------------------------------------------------------
        function test_exports() {
            const t = firstProfile()
            const graph = graphOf(t.module)
            tryVerify(() => hasData(graph, 0), 20000)
            const view = t.module.view
            const csv = ImageViewSupport.artifactPath("plots", "lineprofile-export.csv")
            ImageViewSupport.removeFile(csv)
            verify(view.exportCsvTo("file://" + csv))
            verify(ImageViewSupport.fileSize(csv) > 0)
            compare(t.module.displayMessage, "CSV file saved.\r\n" + csv)
            const box = findChild(backend.windows.at(0).windowView, "genericMessageDialog")
            verify(!view.exportCsvTo("file://" + ImageViewSupport.artifactPath("plots", "")))
            tryCompare(box, "opened", true)
            verify(box.text.startsWith("Cannot write to file or directory.\r\n"), box.text)
            mouseClick(findChild(box.footer, "okButton"))
            tryCompare(box, "visible", false)
            // PNG: the toolbar hidden for the grab and back; the flash; the
            // dimming restored once the message ends.
            const png = ImageViewSupport.artifactPath("plots", "lineprofile-export.png")
            const bar = part(t.module, "sideToolbarColumnLayout")
            const message = part(t.module, "moduleDisplayMessage")
            ImageViewSupport.removeFile(png)
            message.popupBackgroundColor = ZyloColors.zyloAccentOrange
            verify(view.exportPngTo("file://" + png))
            verify(!bar.visible)
            tryVerify(() => t.module.displayMessage.startsWith("PNG file saved."), 5000)
            compare(t.module.displayMessage, "PNG file saved.\r\n" + png)
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            verify(bar.visible)
            verify(Qt.colorEqual(message.dimmedBackgroundColor, "transparent"))
            compare(ImageViewSupport.fileHead(png, 4), "\u0089PNG")
            message.complete()
            verify(Qt.colorEqual(message.dimmedBackgroundColor, message.designedDimmedBackgroundColor))
            view.exportPngTo("file://" + png + ".txt")
            tryVerify(() => bar.visible, 5000)
            compare(ImageViewSupport.fileSize(png + ".txt"), -1)
            tryCompare(box, "opened", true)
            verify(box.text.startsWith("Failed to create PNG file.\r\n"), box.text)
            mouseClick(findChild(box.footer, "okButton"))
            tryCompare(box, "visible", false)
            // Through the window: Export -> CSV opens the dialog.
            mouseClick(part(t.module, "exportButton"))
            const exportPopup = findChild(view, "exportPopup")
            tryVerify(() => exportPopup.opened, 2000)
            const dialog = findChild(view, "saveLineProfilePlotCSVDialog")
            const chosen = ImageViewSupport.artifactPath("plots", "lineprofile-window.csv")
            ImageViewSupport.removeFile(chosen)
            mouseClick(findChild(exportPopup.contentItem, "exportCsvButton"))
            tryVerify(() => !exportPopup.visible, 2000)
            verify(dialog.visible)
            verify(TestSupport.acceptFileDialog("file://" + chosen), "the save dialog is shown")
            tryVerify(() => t.module.displayMessage === "CSV file saved.\r\n" + chosen, 5000)
            verify(ImageViewSupport.fileSize(chosen) > 0)
        }

        // ---- save, reopen -> the same items and unit ---------------------------------
        function findProfile() {
            const tabs = backend.windows.at(0).tabs
            for (let t = 0; t < tabs.size; ++t) {
                const frames = tabs.at(t).frames
                for (let f = 0; f < frames.size; ++f) {
                    const m = frames.at(f).selectedModule
                    if (m && m.kind === ModuleKind.LINE_PROFILE_PLOT)
                        return m
                }
            }
            return null
        }

        function test_savedAndReopened() {
            const t = firstProfile()
            const filled = rectRoi(t.doc, 4, 4, 20, 18)
            t.module.view.addPlot(t.doc, filled)
            t.model.items.at(1).thickProfileStatIndex = LineProfileItemModel.STAT_SUM
            t.model.items.at(1).axis = GraphViewItem.AXIS_RIGHT
            t.model.items.at(0).visible = false
            t.model.lengthUnitIndex = LineProfileItemModel.LENGTH_FEET
            const url = TestSupport.newFolder("profileworkspace") + "/profile.obxwsp"
            verify(backend.workspace.save(url))
            backend.workspace.newUntitled()
            tryCompare(backend.openFilesOverviewListModel, "size", 0, 5000)
            imageModule = null
            backend.windows.at(0).windowView.mainMenu.hamburgerIconAndPopup.externalOpenExistingWorkspace(url)
            tryVerify(() => findProfile() !== null && findProfile().view !== null, 20000, "the profile comes back")
            const back = findProfile()
            const g = findChild(back.view, "lineProfileGraphView")
            tryVerify(() => g.items.size === 2, 5000)
            compare(back.lineProfileModel.lengthUnitIndex, LineProfileItemModel.LENGTH_FEET)
            compare(g.items.at(1).ref.thickProfileStatIndex, LineProfileItemModel.STAT_SUM)
            compare(g.items.at(1).axis, GraphViewItem.AXIS_RIGHT)
            verify(!g.items.at(0).enabled, "the hidden curve comes back hidden")
        }
    }
}
