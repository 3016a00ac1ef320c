import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The histogram module in the application window of a real root object,
// over generated recordings and real ROIs: placed from the image view, its
// bars and merges, the unit conflict, the configuration popup (bins, rows,
// dragging the layer order), the help dialog, the two exports and a saved
// workspace.
Item {
    id: root
    width: 1000
    height: 800

    TestCase {
        id: testCase
        name: "HistogramModule"
        when: windowShown

        property var backend: null
        property var imageModule: null

        function init() {
            failOnWarning(/(HistogramModule|HistogramConfigPopup|HistogramConfigHelpDialog)\.qml/)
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

        function boxRoi(doc, kind, left, top, right, bottom) {
            const roi = doc.rois.createRoi(kind)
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

        // Plot button -> histogram -> the ROI -> placed under the image view.
        function placeHistogram(view, roi) {
            tryVerify(() => TestSupport.laterPartsMade(view), 5000, "the view's later parts are made")
            const plots = findChild(view, "imageryViewPlotActionsPopup")
            const chooser = findChild(view, "imageryViewGenericPlotRoisPopup")
            mouseClick(findChild(view, "plotActionsButton"))
            tryVerify(() => plots.opened, 2000)
            mouseClick(findChild(plots.contentItem, "openHistogramPlotButton"))
            tryVerify(() => chooser.opened, 2000)
            mouseClick(chooserRow(chooser, roi))
            tryVerify(() => !chooser.visible, 2000)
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
            return part(module, "histogramGraphView")
        }

        function firstHistogram() {
            imageModule = openUrl(ImageViewSupport.writeTimedRecording("hist", 3, 0, 40))
            const doc = imageModule.documentModel
            const roi = boxRoi(doc, RoiModel.RECT, 2, 2, 20, 16)
            const histogram = placeHistogram(imageModule.view, roi)
            return { doc: doc, roi: roi, module: histogram, model: histogram.histogramModel }
        }

        function filled(graph, index, classes) {
            const line = graph.items.at(index)
            return line && line.yData && line.yData.size === classes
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

        // The wrench makes the popup the first time it opens it.
        function openConfig(t) {
            mouseClick(part(t.module, "configButton"))
            const popup = findChild(t.module.view, "histogramConfigPopup")
            verify(popup !== null)
            tryVerify(() => popup.opened, 2000)
            return popup
        }

        function closePopup(popup) {
            popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        function rowsOf(popup) {
            const list = findChild(popup.contentItem, "histogramRoiListView")
            const rows = []
            for (let i = 0; i < list.count; ++i)
                rows.push(list.itemAtIndex(i))
            return rows
        }

        // ---- reachable: placed from the image view, bars drawn ----------------
        function test_placedFromTheImageViewShowsBars() {
            const t = firstHistogram()
            const graph = graphOf(t.module)
            compare(t.model.items.size, 1)
            compare(graph.items.size, 1, "one graph item per plot at completion")
            const line = graph.items.at(0)
            verify(line.ref === t.model.items.at(0))
            verify(line.valid && line.enabled)
            compare(line.color, t.roi.color)
            compare(graph.plotType, GraphView.PLOT_BAR)
            compare(graph.yAxisLeftTitle, "Number of Occurrances")
            compare(graph.xAxisTitle, t.model.xAxisTitle)
            verify(graph.xAxisTitle.endsWith(" in " + t.model.numClasses + " bins"), graph.xAxisTitle)
            tryVerify(() => filled(graph, 0, t.model.numClasses), 20000, "the worker fills the bars")
            verify(!t.module.options.plotAllRois, "the options were for the creation only")
            verify(part(t.module, "sideToolbarColumnLayout").visible)
            verify(!part(t.module, "emptyPlotText").visible)
            wait(150)
            const img = grabImage(graph)
            verify(colorFound(img, Qt.rect(50, 10, graph.width - 100, graph.height - 50), t.roi.color, 40) > 20,
                   "bars in the ROI's colour")
            // Reset view: every auto-scale flag, the workspace changed.
            graph.xAutoScale = false
            graph.yLeftAutoScale = false
            backend.workspaceDirty = false
            mouseClick(part(t.module, "resetViewButton"))
            verify(graph.xAutoScale && graph.autoScale && graph.yLeftAutoScale && graph.yRightAutoScale)
            verify(backend.workspaceDirty)
            // A click on the background makes the frame the active one.
            backend.setActiveFrame(imageModule.frame)
            verify(!t.module.frame.isActive)
            t.model.removePlot(t.model.items.at(0))
            tryVerify(() => part(t.module, "emptyPlotText").visible, 2000)
            verify(!graph.visible)
            verify(!part(t.module, "sideToolbarColumnLayout").visible)
            mouseClick(part(t.module, "emptyPlotText"))
            verify(t.module.frame.isActive, "the module's frame became active")
        }

        // ---- merges x options -> plots and graph items ------------------------
        function test_mergesFollowTheOptions() {
            const t = firstHistogram()
            const graph = graphOf(t.module)
            const second = boxRoi(t.doc, RoiModel.ELLIPSE, 4, 4, 18, 14)
            backend.workspaceDirty = false
            // The tab's merge order: references to null, options, ROI, document.
            const merge = (roi, doc, allRois, withImage, plotOptions) => {
                t.module.roiModelToBeAdded = null
                t.module.documentModelToBeAdded = null
                t.module.options.plotAllRois = allRois
                t.module.options.plotAllRoisIncludesImageRoi = withImage
                t.module.options.hasPlotOptions = plotOptions
                t.module.roiModelToBeAdded = roi
                t.module.documentModelToBeAdded = doc
            }
            const rows = [
                { tag: "one ROI", roi: second, doc: t.doc, all: false, image: false, options: false, plots: 2 },
                { tag: "the same pair again", roi: second, doc: t.doc, all: false, image: false, options: false, plots: 2 },
                { tag: "no ROI", roi: null, doc: t.doc, all: false, image: false, options: true, plots: 2 },
                { tag: "no document", roi: second, doc: null, all: true, image: true, options: false, plots: 2 },
                { tag: "all ROIs without the image", roi: null, doc: t.doc, all: true, image: false, options: false, plots: 2 },
                { tag: "all ROIs with the image", roi: null, doc: t.doc, all: true, image: true, options: false, plots: 3 },
            ]
            for (const row of rows) {
                merge(row.roi, row.doc, row.all, row.image, row.options)
                compare(t.model.items.size, row.plots, row.tag)
                compare(graph.items.size, row.plots, row.tag + ": one graph item per plot")
            }
            const image = graph.items.at(2).ref.roi
            compare(image.type, RoiModel.IMAGE)
            compare(graph.items.at(1).color, second.color)
            verify(!backend.workspaceDirty, "merging marks nothing")
        }

        // ---- conflicts on and off ------------------------------------------------
        function test_unitConflictOnAndOff() {
            const t = firstHistogram()
            const graph = graphOf(t.module)
            const message = part(t.module, "moduleDisplayMessage")
            const glyph = part(t.module, "configGlyph")
            verify(Qt.colorEqual(glyph.color, "#FAFAFA"))
            compare(findChild(t.module.view, "histogramConfigPopup"), null, "made before the wrench asks")
            const popup = openConfig(t)
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentBlue), "the wrench shows it open")
            const header = findChild(popup.contentItem, "headerConfigRowLayout")
            const warning = findChild(popup.contentItem, "unitConflictWarning")
            verify(!warning.visible)
            const headerTop = header.y
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentBlue), "blue while the popup is open")
            closePopup(popup)
            // A second source in temperatures beside the counts.
            const doc2 = openSecond(MeasureSupport.writeCalibratedRecording("histcal", 2, 64, 48))
            const roi2 = boxRoi(doc2, RoiModel.RECT, 4, 4, 40, 30)
            tryVerify(() => doc2.unit === DocumentModel.TEMPERATURE_FACTORY, 5000)
            t.module.view.addPlot(doc2, roi2)
            tryVerify(() => t.model.xAxisUnitConflict, 5000)
            verify(t.module.displayMessage.startsWith("There are multiple units plotted on the X-axis."), t.module.displayMessage)
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentOrange))
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentOrange))
            verify(graph.xAxisTitle.endsWith(" *"), graph.xAxisTitle)
            // The popup's warning pushes the header and the list down.
            const popup2 = openConfig(t)
            verify(warning.visible)
            compare(header.y, headerTop + 70 + 5)
            verify(Qt.colorEqual(glyph.color, ZyloColors.zyloAccentOrange), "orange over blue")
            closePopup(popup2)
            // Every later change while the conflict lasts shows it again.
            message.complete()
            t.module.displayMessage = "another message"
            t.model.numClasses = 64
            verify(t.module.displayMessage.startsWith("There are multiple units"))
            // Removing the conflicting plot hides any message at once.
            t.model.removePlot(t.model.items.at(1))
            tryVerify(() => !t.model.xAxisUnitConflict, 2000)
            verify(!message.visible, "hidden at once")
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            verify(Qt.colorEqual(glyph.color, "#FAFAFA"))
            verify(!graph.xAxisTitle.endsWith(" *"))
            // The next warning shows again.
            t.module.view.addPlot(doc2, roi2)
            tryVerify(() => message.visible && t.module.displayMessage.startsWith("There are multiple units"), 2000)
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentOrange))
        }

        // ---- bins: accepted, refused, untypeable -> written or not, dirty -------
        function test_binCountEntries() {
            const t = firstHistogram()
            const graph = graphOf(t.module)
            tryVerify(() => filled(graph, 0, t.model.numClasses), 20000)
            const popup = openConfig(t)
            const field = findChild(popup.contentItem, "binsTextField")
            compare(field.text, String(t.model.numClasses))
            compare([field.validator.bottom, field.validator.top],
                    [backend.appSettingsModel.histogramBinsMinimum, backend.appSettingsModel.histogramBinsMaximum])
            const start = t.model.numClasses
            const rows = [
                { tag: "two", typed: "2", classes: 2, dirty: true },
                { tag: "the same again", typed: "2", classes: 2, dirty: false },
                { tag: "the largest", typed: "8192", classes: 8192, dirty: true },
                { tag: "below the least", typed: "1", classes: 8192, dirty: false },
                // The keystroke that goes past the top is refused, the
                // digits before it stand.
                { tag: "above the largest cannot be typed", typed: "9000", classes: 900, dirty: true, shown: "900" },
                { tag: "one past the largest cannot be typed", typed: "8193", classes: 819, dirty: true, shown: "819" },
                { tag: "a middle count", typed: "100", classes: 100, dirty: true },
            ]
            for (const row of rows) {
                backend.workspaceDirty = false
                mouseClick(field)
                field.selectAll()
                keyClick(Qt.Key_Backspace)
                for (const c of row.typed)
                    keyClick(c)
                if (row.shown !== undefined)
                    compare(field.text, row.shown, row.tag)
                keyClick(Qt.Key_Return)
                compare(t.model.numClasses, row.classes, row.tag)
                compare(backend.workspaceDirty, row.dirty, row.tag + ": dirty")
            }
            verify(start !== 100)
            compare(field.text, "100")
            // The bars re-bin.
            tryVerify(() => filled(graph, 0, 100), 20000, "the histogram has the new count of bars")
            verify(graph.xAxisTitle.endsWith(" in 100 bins"), graph.xAxisTitle)
            // The handler itself refuses what the validator refuses.
            verify(!popup.applyBinsText("1", false))
            verify(!popup.applyBinsText("", true))
            compare(t.model.numClasses, 100)
            // Digits in the locale's groups are the one count they read as.
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const c of "4" + Qt.locale().groupSeparator + "096")
                keyClick(c)
            if (field.acceptableInput) {
                keyClick(Qt.Key_Return)
                compare(t.model.numClasses, 4096, "grouped digits: " + field.text)
            }
            closePopup(popup)
        }

        // ---- rows: on/off, axis side, remove; the last closes the popup ----------
        function test_rowsSwitchSideAndRemove() {
            const t = firstHistogram()
            const graph = graphOf(t.module)
            t.module.view.addPlot(t.doc, boxRoi(t.doc, RoiModel.ELLIPSE, 4, 4, 18, 14))
            const popup = openConfig(t)
            const imageFrame = imageModule.frame
            verify(imageFrame.dimmed && !t.module.frame.actionBarEnabled)
            const list = findChild(popup.contentItem, "histogramRoiListView")
            tryVerify(() => list.count === 2, 2000)
            let rows = rowsOf(popup)
            compare(findChild(rows[0], "roiNameLabel").text, t.roi.name)
            compare(findChild(rows[0], "documentNameLabel").text, t.doc.name)
            compare(findChild(rows[0], "colorSwatch").color, t.roi.color)
            compare(findChild(rows[0], "histogramRoiListViewDelegate").roiSourceWidth, 348)
            // Off: the struck eye, orange names, the side button disabled;
            // only the graph item changes.
            backend.workspaceDirty = false
            const eye = findChild(rows[0], "visibilityButton")
            mouseClick(eye)
            verify(!graph.items.at(0).enabled)
            compare(eye.text, "\uf070")
            compare(eye.ToolTip.text, "Off")
            verify(findChild(rows[0], "roiNameLabel").font.strikeout)
            verify(Qt.colorEqual(findChild(rows[0], "roiNameLabel").color, ZyloColors.zyloAccentOrange))
            verify(!findChild(rows[0], "yAxisLabelSideButton").enabled)
            verify(backend.workspaceDirty)
            mouseClick(findChild(rows[1], "visibilityButton"))
            tryVerify(() => part(t.module, "allHiddenText").visible, 5000, "every item hidden")
            mouseClick(findChild(rows[1], "visibilityButton"))
            tryVerify(() => !part(t.module, "allHiddenText").visible, 5000)
            mouseClick(eye)
            verify(graph.items.at(0).enabled)
            compare(eye.ToolTip.text, "On")
            // The other axis, through the plot's axis.
            backend.workspaceDirty = false
            const side = findChild(rows[1], "yAxisLabelSideButton")
            mouseClick(side)
            compare(t.model.items.at(1).axis, GraphViewItem.AXIS_RIGHT)
            compare(graph.items.at(1).axis, GraphViewItem.AXIS_RIGHT)
            compare(side.text, "\uf038")
            verify(backend.workspaceDirty)
            // Remove one: the popup stays; the last: it closes and undims.
            mouseClick(findChild(rows[1], "removeRoiButton"))
            tryVerify(() => list.count === 1 && graph.items.size === 1, 2000)
            verify(popup.visible)
            rows = rowsOf(popup)
            mouseClick(findChild(rows[0], "removeRoiButton"))
            tryVerify(() => !popup.visible, 2000)
            verify(!imageFrame.dimmed)
            verify(t.module.frame.actionBarEnabled)
            tryVerify(() => part(t.module, "emptyPlotText").visible, 2000)
        }

        // ---- reordering by dragging rows ---------------------------------------
        function orderOf(model) {
            const names = []
            for (let i = 0; i < model.items.size; ++i)
                names.push(model.items.at(i).roi.name)
            return names
        }

        function graphOrderOf(graph) {
            const names = []
            for (let i = 0; i < graph.items.size; ++i)
                names.push(graph.items.at(i).ref.roi.name)
            return names
        }

        function visualOrderOf(popup) {
            const list = findChild(popup.contentItem, "histogramRoiListView")
            const rows = []
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                rows.push({ y: row.y, name: findChild(row, "roiNameLabel").text })
            }
            rows.sort((a, b) => a.y - b.y)
            return rows.map(r => r.name)
        }

        // Presses row `from`, drags over the centres of the rows listed (list
        // coordinates, or a point outside the list), releases at the last.
        function drag(popup, from, path) {
            const list = findChild(popup.contentItem, "histogramRoiListView")
            const rows = rowsOf(popup)
            const centre = (row) => row.mapToItem(list, row.width / 2, row.height / 2)
            // The places on screen before anything moves.
            const ends = path.map(target => typeof target === "number" ? centre(rows[target]) : target)
            const start = centre(rows[from])
            mousePress(list, start.x, start.y)
            wait(30)
            let at = start
            for (const end of ends) {
                const steps = 8
                for (let s = 1; s <= steps; ++s)
                    mouseMove(list, at.x, at.y + (end.y - at.y) * s / steps)
                at = Qt.point(at.x, end.y)
                wait(20)
            }
            mouseRelease(list, at.x, at.y)
            wait(50)
        }

        function test_reorderByDragging() {
            const t = firstHistogram()
            const graph = graphOf(t.module)
            const b = boxRoi(t.doc, RoiModel.ELLIPSE, 4, 4, 18, 14)
            const c = boxRoi(t.doc, RoiModel.RECT, 6, 6, 12, 12)
            const a = t.roi
            const popup = openConfig(t)
            const reorder = findChild(popup.contentItem, "reorderButton")
            const help = findChild(popup.contentItem, "helpButton")
            verify(!reorder.enabled, "one item: nothing to reorder")
            t.module.view.addPlot(t.doc, b)
            verify(reorder.enabled)
            t.module.view.addPlot(t.doc, c)
            const list = findChild(popup.contentItem, "histogramRoiListView")
            tryVerify(() => list.count === 3 && list.itemAtIndex(2) !== null, 2000)
            // Outside reorder mode a press drags nothing.
            drag(popup, 0, [2])
            compare(orderOf(t.model), [a.name, b.name, c.name])
            // Entering marks nothing, leaving marks the workspace.
            backend.workspaceDirty = false
            mouseClick(reorder)
            verify(popup.reorderingActive)
            verify(!backend.workspaceDirty)
            verify(!help.enabled)
            verify(!findChild(popup.contentItem, "binsTextField").enabled)
            const rows = rowsOf(popup)
            verify(!findChild(rows[0], "visibilityButton").visible)
            verify(findChild(rows[0], "moveIconLabel").visible)
            compare(findChild(rows[0], "histogramRoiListViewDelegate").roiSourceWidth, 436)
            const table = [
                { tag: "forward over two rows", from: 0, path: [1, 2], order: [b.name, c.name, a.name] },
                { tag: "away and back", from: 1, path: [2, 1], order: [b.name, c.name, a.name] },
                { tag: "last to first", from: 2, path: [1, 0], order: [a.name, b.name, c.name] },
                { tag: "released below the list, the last row entered", from: 0,
                  path: [1, Qt.point(list.width / 2, list.height + 60)], order: [b.name, c.name, a.name] },
            ]
            for (const row of table) {
                backend.workspaceDirty = false
                graph.autoScale = false
                drag(popup, row.from, row.path)
                compare(orderOf(t.model), row.order, row.tag + ": the model's order")
                compare(graphOrderOf(graph), row.order, row.tag + ": the graph's drawing order")
                tryVerify(() => JSON.stringify(visualOrderOf(popup)) === JSON.stringify(row.order), 2000,
                          row.tag + ": the rows on screen")
                verify(backend.workspaceDirty, row.tag + ": dirty")
                verify(graph.autoScale, row.tag + ": rescaled")
                for (const r of rowsOf(popup))
                    compare(findChild(r, "rowContent").height, 48)
            }
            // A press and release on one row moves nothing, even after a
            // drag that ended elsewhere.
            drag(popup, 1, [])
            compare(orderOf(t.model), [b.name, c.name, a.name])
            // The mode survives closing; leaving it marks the workspace.
            closePopup(popup)
            const popup2 = openConfig(t)
            verify(popup2.reorderingActive)
            backend.workspaceDirty = false
            mouseClick(reorder)
            verify(!popup2.reorderingActive)
            verify(backend.workspaceDirty)
            verify(help.enabled)
            closePopup(popup2)
        }

        // ---- help: modal, centred, the texts ------------------------------------
        function test_helpDialogIsModal() {
            const t = firstHistogram()
            t.module.view.addPlot(t.doc, boxRoi(t.doc, RoiModel.ELLIPSE, 4, 4, 18, 14))
            const popup = openConfig(t)
            const help = findChild(popup, "histogramConfigHelpDialog")
            verify(help !== null)
            mouseClick(findChild(popup.contentItem, "helpButton"))
            tryVerify(() => help.opened, 2000)
            verify(help.modal)
            compare(help.title, "Histogram Help")
            compare(help.width, 500)
            const overlay = help.parent
            compare(help.x, (overlay.width - help.width) / 2)
            compare(help.y, (overlay.height - help.height) / 2)
            const first = findChild(help.contentItem, "helpParagraph0")
            verify(first.text.startsWith("A histogram is a graph that shows the data distribution of an ROI by counting the occurances"))
            compare(first.width, 464)
            verify(findChild(help.contentItem, "helpParagraph4").text.indexOf("difference sources") >= 0)
            verify(help.implicitHeight > first.height * 3, "the height follows the wrapped texts")
            // Modal: the popup's reorder button takes no click.
            const reorder = findChild(popup.contentItem, "reorderButton")
            mouseClick(reorder)
            verify(!popup.reorderingActive)
            mouseClick(findChild(help.footer, "helpCloseButton"))
            tryVerify(() => !help.visible, 2000)
            verify(popup.visible, "the popup stays open under it")
            mouseClick(reorder)
            verify(popup.reorderingActive, "the popup takes input again")
            mouseClick(reorder)
            closePopup(popup)
        }

        // ---- export flows, as functions of the chosen URL ----------------------
        function test_exportCsv() {
            const t = firstHistogram()
            tryVerify(() => filled(graphOf(t.module), 0, t.model.numClasses), 20000)
            const view = t.module.view
            const path = ImageViewSupport.artifactPath("plots", "histogram-export.csv")
            ImageViewSupport.removeFile(path)
            verify(view.exportCsvTo("file://" + path))
            verify(ImageViewSupport.fileSize(path) > 0)
            compare(t.module.displayMessage, "CSV file saved.\r\n" + path)
            verify(backend.lastDirectoryOpened !== "")
            // A folder cannot be written to; the folder is remembered all the same.
            const dir = ImageViewSupport.artifactPath("plots", "")
            backend.lastDirectoryOpened = ""
            verify(!view.exportCsvTo("file://" + dir))
            verify(backend.lastDirectoryOpened !== "")
            const box = findChild(backend.windows.at(0).windowView, "genericMessageDialog")
            tryCompare(box, "opened", true)
            verify(box.text.startsWith("Cannot write to file or directory.\r\n"), box.text)
            verify(box.text.indexOf("file://") < 0)
            mouseClick(findChild(box.footer, "okButton"))
            tryCompare(box, "visible", false)
            // Through the window: Export -> CSV opens the dialog; a second
            // click with the dialog open only closes the popup.
            mouseClick(part(t.module, "exportButton"))
            const exportPopup = findChild(view, "exportPopup")
            tryVerify(() => exportPopup.opened, 2000)
            const b = part(t.module, "exportButton").mapToItem(exportPopup.parent, 0, 0)
            compare(exportPopup.y, b.y - 4)
            compare(exportPopup.x + exportPopup.width, b.x)
            const dialog = findChild(view, "saveCSVDialog")
            const chosen = ImageViewSupport.artifactPath("plots", "histogram-window.csv")
            ImageViewSupport.removeFile(chosen)
            mouseClick(findChild(exportPopup.contentItem, "exportCsvButton"))
            tryVerify(() => !exportPopup.visible, 2000)
            verify(dialog.visible)
            verify(TestSupport.acceptFileDialog("file://" + chosen), "the save dialog is shown")
            tryVerify(() => t.module.displayMessage === "CSV file saved.\r\n" + chosen, 5000)
            verify(ImageViewSupport.fileSize(chosen) > 0)
        }

        function test_exportPngFlowAndBindingsAfter() {
            const t = firstHistogram()
            const graph = graphOf(t.module)
            tryVerify(() => filled(graph, 0, t.model.numClasses), 20000)
            const view = t.module.view
            const path = ImageViewSupport.artifactPath("plots", "histogram-export.png")
            const bar = part(t.module, "sideToolbarColumnLayout")
            const message = part(t.module, "moduleDisplayMessage")
            ImageViewSupport.removeFile(path)
            // An orange warning showing gives way to the blue message.
            message.popupBackgroundColor = ZyloColors.zyloAccentOrange
            verify(view.exportPngTo("file://" + path))
            verify(!bar.visible)
            tryVerify(() => t.module.displayMessage.startsWith("PNG file saved."), 5000)
            compare(t.module.displayMessage, "PNG file saved.\r\n" + path)
            verify(Qt.colorEqual(message.popupBackgroundColor, ZyloColors.zyloAccentBlue))
            verify(bar.visible)
            const background = part(t.module, "grabToImageBackgroundHelperRectangle")
            verify(!Qt.colorEqual(background.color, "#333333"), "the background flashes")
            tryVerify(() => Qt.colorEqual(background.color, "#333333"), 3000, "and returns")
            verify(Qt.colorEqual(message.dimmedBackgroundColor, "transparent"))
            compare(ImageViewSupport.fileHead(path, 4), "\u0089PNG")
            message.complete()
            verify(Qt.colorEqual(message.dimmedBackgroundColor, message.designedDimmedBackgroundColor))
            // A name without an image suffix fails; nothing is left.
            view.exportPngTo("file://" + path + ".txt")
            tryVerify(() => bar.visible, 5000)
            compare(ImageViewSupport.fileSize(path + ".txt"), -1)
            const box = findChild(backend.windows.at(0).windowView, "genericMessageDialog")
            tryCompare(box, "opened", true)
            verify(box.text.startsWith("Failed to create PNG file.\r\n"), box.text)
            mouseClick(findChild(box.footer, "okButton"))
            tryCompare(box, "visible", false)
            // The toolbar's rule holds again: no plots, no toolbar.
            t.model.removePlot(t.model.items.at(0))
            tryVerify(() => !bar.visible, 2000)
        }

        // ---- save, reopen -> the same items and bin count ------------------------
        function findHistogram() {
            const tabs = backend.windows.at(0).tabs
            for (let t = 0; t < tabs.size; ++t) {
                const frames = tabs.at(t).frames
                for (let f = 0; f < frames.size; ++f) {
                    const m = frames.at(f).selectedModule
                    if (m && m.kind === ModuleKind.HISTOGRAM_PLOT)
                        return m
                }
            }
            return null
        }

        function test_savedAndReopenedWithTheSameItemsAndBins() {
            const t = firstHistogram()
            const second = boxRoi(t.doc, RoiModel.ELLIPSE, 4, 4, 18, 14)
            t.module.view.addPlot(t.doc, second)
            t.model.numClasses = 77
            t.model.items.at(1).axis = GraphViewItem.AXIS_RIGHT
            const names = [t.roi.name, second.name]
            const url = TestSupport.newFolder("histogramworkspace") + "/histogram.obxwsp"
            verify(backend.workspace.save(url))
            backend.workspace.newUntitled()
            tryCompare(backend.openFilesOverviewListModel, "size", 0, 5000)
            imageModule = null
            backend.windows.at(0).windowView.mainMenu.hamburgerIconAndPopup.externalOpenExistingWorkspace(url)
            tryVerify(() => findHistogram() !== null && findHistogram().view !== null, 20000, "the histogram comes back")
            const back = findHistogram()
            const g = findChild(back.view, "histogramGraphView")
            tryVerify(() => g.items.size === 2, 5000)
            compare(back.histogramModel.numClasses, 77)
            compare([g.items.at(0).ref.roi.name, g.items.at(1).ref.roi.name], names)
            compare(g.items.at(1).axis, GraphViewItem.AXIS_RIGHT)
            tryVerify(() => filled(g, 0, 77), 20000, "and is computed again")
        }
    }
}
