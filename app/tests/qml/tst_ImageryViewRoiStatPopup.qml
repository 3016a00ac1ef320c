import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The statistic popup of the image view in the application window of a real
// root object, on a generated recording with real ROIs: its size, header and
// buttons per destination and ROI, what each of its fifteen buttons writes
// and asks for and in which order, the ROI changing or going away while it
// shows, its dismissal; the slice-direction icon's forms, shapes and sizes;
// the glyphs' two placements; and the user's paths through the window.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: iconComponent
        RoiShapeSliceDirectionIcon {}
    }

    // Writes to the options and the root object's request, in the order they
    // came, until the chain of popups is asked to close.
    Component {
        id: recorderComponent
        Item {
            id: recorder
            property var options: null
            property var backend: null
            property var popup: null
            property var log: []
            property bool closed: false
            // The root object clears every option at once when it makes a
            // module, the statistic's flag first; one entry for all.
            property bool clearing: false
            function note(what) {
                if (!closed && !clearing)
                    log.push(what)
            }
            Connections {
                target: recorder.options
                function onHasStatisticChanged() {
                    if (recorder.options.hasStatistic) {
                        recorder.note("hasStatistic")
                    } else {
                        recorder.note("clear")
                        recorder.clearing = true
                    }
                }
                function onStatisticChanged() { recorder.note("statistic") }
                function onHasSliderDisplayUnitChanged() { recorder.note("hasSliderDisplayUnit") }
                function onSliderDisplayUnitChanged() { recorder.note("sliderDisplayUnit") }
                function onHasThickProfileTypeChanged() { recorder.note("hasThickProfileType") }
                function onThickProfileTypeChanged() { recorder.note("thickProfileType") }
                function onHasThickProfileStatisticChanged() { recorder.note("hasThickProfileStatistic") }
                function onThickProfileStatisticChanged() { recorder.note("thickProfileStatistic") }
                function onHasPlotOptionsChanged() { recorder.note("hasPlotOptions") }
            }
            Connections {
                target: recorder.backend
                function onNewModuleWaitingToBeFramedByUserChanged() {
                    recorder.clearing = false
                    if (recorder.backend.newModuleWaitingToBeFramedByUser)
                        recorder.note("request")
                }
            }
            Connections {
                target: recorder.popup
                function onCloseActionsPlotRoisPopups() {
                    recorder.note("close")
                    recorder.closed = true
                }
            }
        }
    }

    TestCase {
        id: testCase
        name: "ImageryViewRoiStatPopup"
        when: windowShown

        property var backend: null
        property var module: null

        readonly property var plainNames: ["plotMinStatButton", "plotMaxStatButton", "plotMeanStatButton",
                                           "plotSumStatButton", "plotStdDevStatButton"]
        readonly property var rowNames: ["plotMinStatFilledButtonsItem", "plotMaxStatFilledButtonsItem",
                                         "plotMeanStatFilledButtonsItem", "plotSumStatFilledButtonsItem",
                                         "plotStdDevStatFilledButtonsItem"]
        readonly property var verticalNames: ["verticalPlotMinFilledButton", "verticalPlotMaxFilledButton",
                                              "verticalPlotMeanFilledButton", "verticalPlotSumStatFilledButton",
                                              "plotStdDevStatFilledVerticalButton"]
        readonly property var horizontalNames: ["horizontalPlotMinFilledButton", "horizontalPlotMaxFilledButton",
                                                "horizontalPlotMeanFilledButton", "horizontalPlotSumFilledButton",
                                                "horizontalPlotStdDevFilledButton"]

        function init() {
            // No binding or click of these views may throw or warn.
            failOnWarning(/(ImageryViewGenericPlotRois(Stat)?Popup|RoiShapeSliceDirectionIcon|RoiShapeIcon|ArrowIcon|ArrowsIcon|CanvasShapeIcon)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            wait(0)
            module = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        function openRecording(name) {
            module = Flows.openRecording(testCase, ImageViewSupport, backend, name, 20, 64, 48)
            return module
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        // The module's popup, made as a user first makes it: the ROI
        // chooser of a temporal plot hands all ROIs over; then the chain is
        // closed again.
        function statPopup() {
            const view = module.view
            compare(findChild(view, "imageryViewGenericPlotRoisStatPopup"), null, "made by the first hand-over")
            const chooser = openPlotChooser(view, "openTemporalPlotButton")
            mouseClick(findChild(chooser.contentItem, "temporalPlotAllRoisIncludingImageButton"))
            const popup = findChild(view, "imageryViewGenericPlotRoisStatPopup")
            verify(popup !== null)
            tryVerify(() => popup.opened, 2000)
            view.closeActionAndPlotPopups()
            tryVerify(() => !popup.visible && !chooser.visible, 2000)
            // The abandoned choice's options go; each test hands over anew.
            backend.newModuleOptions.clear()
            return popup
        }

        function part(popup, name) {
            return findChild(popup.contentItem, name)
        }

        // The ROIs the table names: the image ROI and one of each kind.
        function makeRois(document) {
            const rois = document.rois
            return {
                none: null,
                image: rois.rois.at(0),
                line: rois.createRoi(RoiModel.LINE),
                multiLine: rois.createRoi(RoiModel.MULTI_LINE),
                rect: rois.createRoi(RoiModel.RECT),
                isotherm: rois.createIsothermRoi("Iso", RoiModel.ISO_BELOW, 10, 20, true, 2, "red"),
                cursor: rois.createRoi(RoiModel.CURSOR),
            }
        }

        // As the ROI chooser hands over: ROI, document and kind, then open.
        function handOver(popup, roi, kind) {
            popup.roiModel = roi
            popup.documentModel = module.documentModel
            popup.destinationModuleKind = kind
            popup.open()
            tryVerify(() => popup.opened, 2000)
        }

        function closeAndWait(popup) {
            if (popup.visible)
                popup.close()
            tryVerify(() => !popup.visible, 2000)
        }

        function shownOf(popup, names) {
            const shown = []
            for (const name of names) {
                if (part(popup, name).visible)
                    shown.push(name)
            }
            return shown
        }

        // ---- destination x ROI -> size, header, buttons ----------------------
        function test_sizeHeaderAndButtons_data() {
            const T = ModuleKind.TEMPORAL_PLOT, L = ModuleKind.LINE_PROFILE_PLOT
            const plain4 = "plain4", plain5 = "plain5", rows = "rows"
            const rowsFor = (kind, roi, set) => {
                const size = set === rows ? [383, 290] : set === plain5 ? [233, 260] : [233, 216]
                return { tag: kind + ", " + roi, kind: kind, roi: roi, set: set, size: size,
                         header: set === rows ? "Statistics by Thickness Orientation" : "Statistics" }
            }
            const table = []
            for (const roi of ["none", "image", "line", "multiLine", "rect", "isotherm", "cursor"]) {
                table.push(rowsFor(T, roi, plain4))
                table.push(rowsFor(L, roi, ["none", "line", "multiLine"].includes(roi) ? plain5 : rows))
                table.push(rowsFor(0, roi, plain4))
                table.push(rowsFor(ModuleKind.HISTOGRAM_PLOT, roi, plain4))
            }
            return table
        }

        function test_sizeHeaderAndButtons(data) {
            openRecording("sizes")
            const rois = makeRois(module.documentModel)
            const popup = statPopup()
            handOver(popup, rois[data.roi], data.kind)
            compare([popup.width, popup.height], data.size)
            compare(part(popup, "headerLabel").text, data.header)
            const plain = { plain4: plainNames.slice(0, 4), plain5: plainNames, rows: [] }
            compare(shownOf(popup, plainNames), plain[data.set])
            compare(shownOf(popup, rowNames), data.set === "rows" ? rowNames : [])
            compare(popup.buttonWidth, data.size[0] - 10)
            // Every shown button or row is as the formula says and inside.
            for (const name of plainNames.concat(rowNames)) {
                const item = part(popup, name)
                if (!item.visible)
                    continue
                compare([item.width, item.height], [data.size[0] - 10, data.set === "rows" ? 46 : 40], name)
                const bottom = item.mapToItem(popup.contentItem, 0, item.height).y
                verify(bottom <= popup.availableHeight, name + " fits in the popup")
            }
            if (data.set === "rows") {
                // The icons follow the ROI's type and isotherm kind.
                const icon = part(popup, "verticalPlotMeanFilledButton").contentItem
                compare(icon.roiType, rois[data.roi].type)
                compare(icon.roiIsoType, rois[data.roi].isothermType)
                verify(icon.sliceDirectionVertical)
                verify(!part(popup, "horizontalPlotMeanFilledButton").contentItem.sliceDirectionVertical)
            }
            closeAndWait(popup)
            verify(popup.roiModel === null, "the closing clears the ROI")
        }

        // ---- each button -> options in order, one request, one close ---------
        function test_buttonsWriteTheirOptionsThenRequestThenClose_data() {
            const T = ModuleKind.TEMPORAL_PLOT, L = ModuleKind.LINE_PROFILE_PLOT
            const temporal = ["hasStatistic", "statistic", "hasSliderDisplayUnit", "sliderDisplayUnit", "clear",
                              "request", "close"]
            const thick = ["hasThickProfileType", "thickProfileType", "hasThickProfileStatistic",
                           "thickProfileStatistic", "clear", "request", "close"]
            const table = [
                { tag: "temporal minimum", kind: T, roi: "rect", button: "plotMinStatButton", log: temporal, stat: 0 },
                { tag: "temporal maximum", kind: T, roi: "rect", button: "plotMaxStatButton", log: temporal, stat: 1 },
                { tag: "temporal mean", kind: T, roi: "rect", button: "plotMeanStatButton", log: temporal, stat: 2 },
                { tag: "temporal sum", kind: T, roi: "rect", button: "plotSumStatButton", log: temporal, stat: 3 },
                { tag: "temporal sum, all ROIs", kind: T, roi: "none", button: "plotSumStatButton", log: temporal,
                  stat: 3 },
                { tag: "line profile, standard deviation", kind: L, roi: "line", button: "plotStdDevStatButton",
                  log: ["clear", "request", "close"] },
                { tag: "line profile, plain minimum", kind: L, roi: "multiLine", button: "plotMinStatButton",
                  log: ["clear", "request", "close"] },
            ]
            for (let s = 0; s < 5; ++s) {
                table.push({ tag: "vertical " + s, kind: L, roi: "rect", button: verticalNames[s], log: thick,
                             direction: LineProfileItemModel.TYPE_VERT, stat: s })
                table.push({ tag: "horizontal " + s, kind: L, roi: "isotherm", button: horizontalNames[s], log: thick,
                             direction: LineProfileItemModel.TYPE_HORZ, stat: s })
            }
            return table
        }

        function test_buttonsWriteTheirOptionsThenRequestThenClose(data) {
            openRecording("clicks")
            const rois = makeRois(module.documentModel)
            const roi = rois[data.roi]
            const popup = statPopup()
            const options = backend.newModuleOptions
            module.sliderDisplayUnit = 1
            // Values unlike the ones each button writes, so that every write
            // shows as a change.
            options.statistic = data.stat === 0 ? 1 : 0
            options.sliderDisplayUnit = 0
            options.thickProfileType = data.direction === LineProfileItemModel.TYPE_VERT ? 0 : 1
            options.thickProfileStatistic = data.stat === 0 ? 1 : 0
            handOver(popup, roi, data.kind)
            const recorder = createTemporaryObject(recorderComponent, testCase, {
                options: options, backend: backend, popup: popup })
            const closes = spy(popup, "closeActionsPlotRoisPopups")
            const requests = spy(backend, "newModuleWaitingToBeFramedByUserChanged")
            const button = part(popup, data.button)
            verify(button.visible, data.button)
            mouseClick(button)
            compare(recorder.log, data.log)
            compare(closes.count, 1)
            compare(requests.count, 1, "one request")
            tryVerify(() => !popup.visible, 2000)
            verify(popup.roiModel === null)
            const placed = backend.newModuleWaitingToBeFramedByUser
            verify(placed !== null)
            compare(placed.kind, data.kind)
            verify(placed.documentModel === module.documentModel)
            verify(placed.name !== "None", "plot modules take their own numbered names")
            if (data.kind === ModuleKind.TEMPORAL_PLOT) {
                const items = placed.temporalPlotModel.items
                if (roi) {
                    compare(items.size, 1)
                    verify(items.at(0).roi === roi)
                }
                for (let i = 0; i < items.size; ++i)
                    compare(items.at(i).stat, data.stat)
                compare(placed.temporalPlotModel.axisUnitIndex, 1)
            } else {
                const items = placed.lineProfileModel.items
                compare(items.size, 1)
                verify(items.at(0).roi === roi, "the ROI went to the module before the closing cleared it")
                if (data.direction !== undefined) {
                    compare(items.at(0).thickProfileType, data.direction)
                    compare(items.at(0).thickProfileStat, data.stat)
                }
            }
            // The options served this module alone.
            verify(!options.hasStatistic && !options.hasSliderDisplayUnit)
            verify(!options.hasThickProfileType && !options.hasThickProfileStatistic)
        }

        // Another destination: four plain buttons, no option written, the
        // kind passed on as it is; the chain closes all the same.
        function test_anotherDestinationPassesItsKindOn() {
            openRecording("otherkind")
            const rois = makeRois(module.documentModel)
            const popup = statPopup()
            const options = backend.newModuleOptions
            handOver(popup, rois.rect, ModuleKind.HISTOGRAM_PLOT)
            const recorder = createTemporaryObject(recorderComponent, testCase, {
                options: options, backend: backend, popup: popup })
            mouseClick(part(popup, "plotMeanStatButton"))
            compare(recorder.log, ["clear", "request", "close"])
            const placed = backend.newModuleWaitingToBeFramedByUser
            verify(placed !== null)
            compare(placed.kind, ModuleKind.HISTOGRAM_PLOT)
            tryVerify(() => !popup.visible, 2000)
        }

        // ---- the ROI changing or going away while the popup shows ---------------
        function test_filledRoiBecomingALineWhileOpen() {
            openRecording("becomeline")
            const rois = makeRois(module.documentModel)
            const popup = statPopup()
            handOver(popup, rois.rect, ModuleKind.LINE_PROFILE_PLOT)
            compare([popup.width, popup.height], [383, 290])
            popup.roiModel = rois.line
            compare([popup.width, popup.height], [233, 260])
            compare(shownOf(popup, plainNames), plainNames)
            compare(shownOf(popup, rowNames), [])
            compare(part(popup, "headerLabel").text, "Statistics")
            popup.roiModel = rois.isotherm
            compare([popup.width, popup.height], [383, 290])
            compare(part(popup, "verticalPlotMinFilledButton").contentItem.roiType, RoiModel.ISOTHERM)
            rois.isotherm.isothermType = RoiModel.ISO_INVERTED_INTERVAL
            compare(part(popup, "horizontalPlotSumFilledButton").contentItem.roiIsoType, RoiModel.ISO_INVERTED_INTERVAL)
            closeAndWait(popup)
        }

        function test_roiDeletedWhileOpenTurnsToThePlainForm() {
            openRecording("deleted")
            const rois = makeRois(module.documentModel)
            const popup = statPopup()
            handOver(popup, rois.rect, ModuleKind.LINE_PROFILE_PLOT)
            const rect = rois.rect
            module.documentModel.rois.removeRoi(rect)
            tryVerify(() => popup.roiModel === null, 2000, "the deleted ROI reads as none")
            compare([popup.width, popup.height], [233, 260])
            compare(shownOf(popup, plainNames), plainNames)
            const icon = part(popup, "verticalPlotMinFilledButton").contentItem
            compare(icon.roiType, RoiModel.IMAGE)
            compare(icon.roiIsoType, RoiModel.ISO_INTERVAL)
            verify(popup.visible, "the popup stays for another choice")
            closeAndWait(popup)
        }

        // Escape and a press outside write nothing and start nothing.
        function test_dismissalWritesNoOption_data() {
            return [{ tag: "escape", key: true }, { tag: "press outside", key: false }]
        }

        function test_dismissalWritesNoOption(data) {
            openRecording("dismiss")
            const rois = makeRois(module.documentModel)
            const popup = statPopup()
            const options = backend.newModuleOptions
            const window = module.view.Window.window
            window.requestActivate()
            tryVerify(() => window.active, 2000)
            for (const kind of [ModuleKind.TEMPORAL_PLOT, ModuleKind.LINE_PROFILE_PLOT]) {
                handOver(popup, rois.rect, kind)
                const recorder = createTemporaryObject(recorderComponent, testCase, {
                    options: options, backend: backend, popup: popup })
                if (data.key)
                    keyClick(Qt.Key_Escape)
                else
                    mouseClick(popup.parent, popup.parent.width - 4, popup.parent.height - 4)
                tryVerify(() => !popup.visible, 2000)
                compare(recorder.log, [])
                verify(popup.roiModel === null)
                verify(!backend.newModuleFramingInProgress)
                verify(!options.hasStatistic && !options.hasThickProfileType)
            }
        }

        // Drawn shapes made while their icon was hidden paint when it shows,
        // and a shape that shows later paints then.
        function test_drawnShapesPaintWhenShown() {
            const icon = createTemporaryObject(iconComponent, root, { x: 10, y: 10, visible: false,
                                                                      roiType: RoiModel.POLYGON,
                                                                      sliceDirectionVertical: true })
            const inkIn = (name) => {
                const holder = findChild(icon, name)
                const picture = grabImage(icon)
                const p = holder.mapToItem(icon, 0, 0)
                let ink = 0
                for (let y = Math.max(0, p.y); y < Math.min(icon.height, p.y + holder.height); ++y) {
                    for (let x = Math.max(0, p.x); x < Math.min(icon.width, p.x + holder.width); ++x)
                        ink += Qt.colorEqual(picture.pixel(x, y), "white") ? 1 : 0
                }
                return ink
            }
            wait(50)
            icon.visible = true
            waitForRendering(icon)
            tryVerify(() => inkIn("verticalPolygonHolder") > 20, 2000, "the polygon is drawn once shown")
            icon.roiType = RoiModel.CIRCLE
            waitForRendering(icon)
            tryVerify(() => inkIn("verticalCircleHolder") > 20, 2000, "the circle is drawn once it shows")
            icon.sliceDirectionVertical = false
            waitForRendering(icon)
            tryVerify(() => inkIn("horizontalCircleHolder") > 20, 2000, "and in the other form")
        }

        // ---- row geometry and tool tips ---------------------------------------
        function test_rowGeometryAndToolTips() {
            openRecording("rows")
            const rois = makeRois(module.documentModel)
            const popup = statPopup()
            handOver(popup, rois.rect, ModuleKind.LINE_PROFILE_PLOT)
            for (let s = 0; s < 5; ++s) {
                const row = part(popup, rowNames[s])
                compare([row.width, row.height], [373, 46])
                const vertical = part(popup, verticalNames[s])
                const horizontal = part(popup, horizontalNames[s])
                const v = vertical.mapToItem(row, 0, 0), h = horizontal.mapToItem(row, 0, 0)
                compare([v.x, v.y, vertical.width, vertical.height], [245, 0, 60, 46], verticalNames[s])
                compare([h.x, h.y, horizontal.width, horizontal.height], [313, 0, 60, 46], horizontalNames[s])
                compare(vertical.ToolTip.text, "Vertical")
                compare(horizontal.ToolTip.text, "Horizontal")
                compare(vertical.ToolTip.delay, 500)
                // The icon keeps its pixel sizes and is centred in the button.
                const icon = vertical.contentItem
                const c = icon.mapToItem(vertical, icon.width / 2, icon.height / 2)
                compare([c.x, c.y], [30, 23])
            }
            const label = findChild(part(popup, "plotMinStatFilledButtonsItem"), "plotMinStatFilledLabel")
            const l = label.mapToItem(part(popup, "plotMinStatFilledButtonsItem"), 0, 0)
            compare([l.x, label.width, label.height], [50, 195, 46])
            compare(label.wrapMode, Text.WordWrap)
            compare(label.font.pixelSize, 14)
            // The tool tip shows after its delay while the pointer stays.
            const horizontal = part(popup, "horizontalPlotMeanFilledButton")
            mouseMove(horizontal, 30, 23)
            verify(horizontal.hovered)
            tryVerify(() => horizontal.ToolTip.toolTip.visible && horizontal.ToolTip.toolTip.text === "Horizontal",
                      2000)
            mouseMove(popup.parent, 2, 2)
            tryVerify(() => !horizontal.ToolTip.toolTip.visible, 2000)
            closeAndWait(popup)
        }

        // ---- the glyphs in both placements -------------------------------------
        function test_glyphPlacements() {
            openRecording("glyphs")
            const rois = makeRois(module.documentModel)
            const popup = statPopup()
            const designs = [["min", "Min"], ["max", "Max"], ["mean", "Mean"], ["sum", "Sum"], ["stdDev", "StdDev"]]
            const letters = { mean: "x\u0304", sum: "\u01a9", stdDev: "\u03bb" }
            for (const form of ["plain", "rows"]) {
                handOver(popup, form === "plain" ? rois.line : rois.rect, ModuleKind.LINE_PROFILE_PLOT)
                for (let s = 0; s < 5; ++s) {
                    const key = designs[s][0]
                    const box = part(popup, key + (form === "plain" ? "IconItem" : "FilledIconItem"))
                    const text = part(popup, key + (form === "plain" ? "Text" : "FilledText"))
                    const holder = part(popup, form === "plain" ? plainNames[s] : rowNames[s])
                    compare([box.width, box.height], [30, 30])
                    const p = box.mapToItem(holder, 0, 0)
                    compare([p.x, p.y], form === "plain" ? [10, 4] : [10, 8], key + " " + form)
                    if (letters[key] !== undefined) {
                        compare(text.text, letters[key])
                        verify(text.font.bold)
                        compare(text.font.pixelSize, 22)
                        verify(text.font.family !== ZyloFonts.fontAwesome.name, "the default family")
                        // Centred, on whole pixels.
                        const c = text.mapToItem(box, text.width / 2, text.height / 2)
                        verify(Math.abs(c.x - 15) <= 0.5 && Math.abs(c.y - 15) <= 0.5, key + " centred")
                        continue
                    }
                    compare(text.font.family, ZyloFonts.fontAwesome.name)
                    compare(text.font.pixelSize, 18)
                    const bar = findChild(box, key + (form === "plain" ? "Bar" : "FilledBar"))
                    compare([bar.x, bar.width], [4, 22])
                    if (key === "min") {
                        compare(text.text, "\uf063")
                        compare(text.y, 4)
                        // The bar starts where the arrow's line box ends,
                        // whatever height the font gives it.
                        compare(bar.y, text.y + text.height)
                        compare(bar.y + bar.height, 26)
                    } else {
                        compare(text.text, "\uf062")
                        compare(text.y + text.height, 27)
                        compare(bar.y, 4)
                        compare(bar.y + bar.height, text.y - 1)
                    }
                    verify(bar.height > 0, "the bar has room beside the arrow's line")
                }
                // The label: 10 right of the glyph, as high as its container.
                const label = part(popup, form === "plain" ? "plotSumStatLabel" : "plotSumStatFilledLabel")
                const box = part(popup, form === "plain" ? "sumIconItem" : "sumFilledIconItem")
                compare(label.mapToItem(box, 0, 0).x, 40)
                closeAndWait(popup)
            }
        }

        // ---- the slice-direction icon -------------------------------------------
        // Shape item per type and isotherm kind, and the layout size of each
        // form.
        function test_iconShapesAndLayoutSizes_data() {
            const I = RoiModel.ISOTHERM
            return [
                { tag: "image", type: RoiModel.IMAGE, iso: 0, shape: "Picture", v: [34, 22], h: [22, 29] },
                { tag: "rectangle", type: RoiModel.RECT, iso: 3, shape: "FilledSquare", v: [32, 22], h: [22, 31] },
                { tag: "ellipse", type: RoiModel.ELLIPSE, iso: 0, shape: "FilledCircle", v: [38, 26], h: [26, 33] },
                { tag: "multi-line", type: RoiModel.MULTI_LINE, iso: 0, shape: "MultiLine", v: [38, 26], h: [26, 37] },
                { tag: "circle", type: RoiModel.CIRCLE, iso: 0, shape: "CircleHolder", v: [38, 26], h: [26, 31] },
                { tag: "square", type: RoiModel.SQUARE, iso: 0, shape: "SquareHolder", v: [38, 26], h: [26, 31] },
                { tag: "freehand", type: RoiModel.FREEHAND, iso: 0, shape: "FreehandHolder", v: [38, 26], h: [27, 29] },
                { tag: "polygon", type: RoiModel.POLYGON, iso: 0, shape: "PolygonHolder", v: [38, 26], h: [30, 30] },
                { tag: "isotherm above", type: I, iso: RoiModel.ISO_ABOVE, shape: "IsoAbove", v: [38, 26], h: [26, 31] },
                { tag: "isotherm below", type: I, iso: RoiModel.ISO_BELOW, shape: "IsoBelow", v: [38, 26], h: [26, 31] },
                { tag: "isotherm interval", type: I, iso: RoiModel.ISO_INTERVAL, shape: "IsoInterval", v: [38, 26],
                  h: [26, 31] },
                { tag: "isotherm inverted", type: I, iso: RoiModel.ISO_INVERTED_INTERVAL,
                  shape: "IsoInvertedInterval", v: [38, 26], h: [26, 31] },
                { tag: "isotherm, unknown kind", type: I, iso: 9, shape: "", v: [12, 22], h: [22, 11] },
                { tag: "isotherm, negative kind", type: I, iso: -1, shape: "", v: [12, 22], h: [22, 11] },
                { tag: "line", type: RoiModel.LINE, iso: 2, shape: "", v: [12, 22], h: [22, 11] },
                { tag: "cursor", type: RoiModel.CURSOR, iso: 2, shape: "", v: [12, 22], h: [22, 11] },
                { tag: "measurement cursor", type: RoiModel.MEASUREMENT_CURSOR, iso: 2, shape: "", v: [12, 22],
                  h: [22, 11] },
                { tag: "crosshair", type: RoiModel.CROSSHAIR, iso: 2, shape: "", v: [12, 22], h: [22, 11] },
                { tag: "unknown type", type: 42, iso: 2, shape: "", v: [12, 22], h: [22, 11] },
            ]
        }

        function test_iconShapesAndLayoutSizes(data) {
            const icon = createTemporaryObject(iconComponent, root, { x: 100, y: 100, roiType: data.type,
                                                                      roiIsoType: data.iso })
            compare([icon.width, icon.height], [36, 36])
            for (const vertical of [true, false]) {
                icon.sliceDirectionVertical = vertical
                const prefix = vertical ? "vertical" : "horizontal"
                const shown = findChild(icon, vertical ? "verticalLayout" : "horizontalLayout")
                const hidden = findChild(icon, vertical ? "horizontalLayout" : "verticalLayout")
                verify(shown.visible && !hidden.visible, "exactly one form")
                const visible = []
                for (let i = 0; i < shown.children.length; ++i) {
                    const child = shown.children[i]
                    if (child.visible && child.objectName !== prefix + "Arrow")
                        visible.push(child.objectName)
                }
                compare(visible, data.shape === "" ? [] : [prefix + data.shape])
                verify(findChild(icon, prefix + "Arrow").visible)
                // The layout settles on its next polish.
                tryCompare(shown, "width", (vertical ? data.v : data.h)[0])
                compare(shown.height, (vertical ? data.v : data.h)[1])
                const p = shown.mapToItem(icon, 0, 0)
                // Centred on whole pixels.
                compare([p.x, p.y], [Math.floor((36 - shown.width) / 2), Math.floor((36 - shown.height) / 2)], "centred")
            }
        }

        // The worked examples of the two forms, in the icon's coordinates.
        function test_iconWorkedExamples() {
            const icon = createTemporaryObject(iconComponent, root, { roiType: RoiModel.RECT,
                                                                      sliceDirectionVertical: true })
            const row = findChild(icon, "verticalLayout")
            tryCompare(row, "width", 32)
            const rect = (name) => {
                const item = findChild(icon, name)
                const p = item.mapToItem(icon, 0, 0)
                return [p.x, p.y, p.x + item.width, p.y + item.height]
            }
            compare(rect("verticalLayout"), [2, 7, 34, 29])
            compare(rect("verticalArrow"), [2, 7, 14, 29])
            compare(rect("verticalFilledSquare"), [14, 8, 34, 28])
            icon.roiType = RoiModel.POLYGON
            icon.sliceDirectionVertical = false
            const column = findChild(icon, "horizontalLayout")
            tryCompare(column, "height", 30)
            compare(rect("horizontalLayout"), [3, 3, 33, 33])
            compare(rect("horizontalPolygonHolder"), [7, 3, 33, 29])
            compare(rect("horizontalArrow"), [7, 22, 29, 33])
        }

        // The drawn shapes' sizes, from their holders' and layouts' sizes.
        function test_iconDrawnShapeSizes() {
            const icon = createTemporaryObject(iconComponent, root, {})
            const check = (type, vertical, name, property, value) => {
                icon.roiType = type
                icon.sliceDirectionVertical = vertical
                const item = findChild(icon, name)
                tryCompare(item, property, value, 2000, name)
            }
            // The circle is drawn 3 pixels under its derived height.
            check(RoiModel.CIRCLE, true, "verticalCircle", "circleHeight", 24)
            check(RoiModel.CIRCLE, false, "horizontalCircle", "circleHeight", 23)
            check(RoiModel.SQUARE, true, "verticalSquare", "squareHeight", 20)
            check(RoiModel.SQUARE, false, "horizontalSquare", "squareHeight", 20)
            check(RoiModel.POLYGON, true, "verticalPolygon", "polygonWidth", 21)
            check(RoiModel.POLYGON, false, "horizontalPolygon", "polygonHeight", 21)
            check(RoiModel.MULTI_LINE, true, "verticalMultiLine", "rectangleHeight", 20)
            check(RoiModel.MULTI_LINE, false, "horizontalMultiLine", "rectangleHeight", 28)
            const freehand = findChild(icon, "verticalFreehand")
            icon.roiType = RoiModel.FREEHAND
            compare([freehand.width, freehand.height], [26, 26])
            // The 28-pixel square is centred on the 26 x 26 item.
            icon.roiType = RoiModel.MULTI_LINE
            const canvas = findChild(findChild(icon, "horizontalMultiLine"), "multiLineCanvas")
            compare([canvas.x, canvas.y, canvas.width], [-1, -1, 28])
        }

        // With nothing set: the horizontal form, the picture over the arrow.
        // A colour reaches the drawn icons only.
        function test_iconDefaultsAndColour() {
            const icon = createTemporaryObject(iconComponent, root, { x: 20, y: 20 })
            verify(findChild(icon, "horizontalLayout").visible)
            verify(findChild(icon, "horizontalPicture").visible)
            icon.iconColor = "#ff8000"
            for (const name of ["verticalMultiLine", "verticalCircle", "verticalSquare", "verticalFreehand",
                                "verticalPolygon", "verticalIsoAbove", "horizontalIsoInvertedInterval"])
                verify(Qt.colorEqual(findChild(icon, name).iconColor, "#ff8000"), name)
            for (const name of ["verticalArrow", "horizontalArrow", "verticalPicture", "horizontalFilledCircle"])
                verify(Qt.colorEqual(findChild(icon, name).color, "white"), name)
            verify(Qt.colorEqual(findChild(icon, "verticalFilledSquare").color, "white"))
            // The drawn square repaints in the new colour.
            icon.roiType = RoiModel.SQUARE
            icon.sliceDirectionVertical = true
            waitForRendering(icon)
            const square = findChild(findChild(icon, "verticalSquare"), "rectangleRectangle")
            const p = square.mapToItem(icon, 0, square.height / 2)
            const picture = grabImage(icon)
            verify(Qt.colorEqual(picture.pixel(Math.round(p.x), Math.round(p.y)), "#ff8000"), "the outline's colour")
        }

        // Multipliers that would draw past the parent: the size that 1 gives
        // at completion is kept, the multiplier itself stays.
        Component {
            id: tooLargeShapes
            Item {
                width: 26
                height: 26
                property alias square: square
                property alias freehand: freehand
                property alias polygon: polygon
                SquareRoiShapeIcon { id: square; sizeMultiplier: 2.5 }
                FreehandRoiShapeIcon { id: freehand; sizeMultiplier: 1.2 }
                PolygonRoiShapeIcon { id: polygon; sizeMultiplier: 1.5 }
            }
        }

        function test_shapeMultipliersThatAreTooLargeAreReset() {
            const shapes = createTemporaryObject(tooLargeShapes, root)
            compare(shapes.square.sizeMultiplier, 2.5)
            compare(shapes.square.squareHeight, 13)
            compare(shapes.freehand.sizeMultiplier, 1.2)
            compare(shapes.freehand.freehandHeight, 26)
            compare(shapes.polygon.sizeMultiplier, 1.5)
            compare(shapes.polygon.polygonWidth, 18)
        }

        // ---- reachable: the user's paths through the window ----------------------
        function openPlotChooser(view, buttonName) {
            const plots = findChild(view, "imageryViewPlotActionsPopup")
            const chooser = findChild(view, "imageryViewGenericPlotRoisPopup")
            mouseClick(findChild(view, "plotActionsButton"))
            tryVerify(() => plots.opened, 2000, "the plot actions open for " + buttonName)
            mouseClick(findChild(plots.contentItem, buttonName))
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

        // Placed in a new frame beside the image view, which stays shown.
        function placeWaitingModule(buttonName) {
            const waiting = backend.newModuleWaitingToBeFramedByUser
            verify(waiting !== null, "a module waits to be placed")
            const window = backend.windows.at(0).windowView
            const place = findChild(window.contentItem, buttonName)
            tryVerify(() => place.visible, 2000)
            mouseClick(place)
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            verify(waiting.frame !== null, "placed in a frame")
            return waiting
        }

        function test_plotsOfADrawnRoiArePlacedFromTheWindow() {
            openRecording("reach")
            const document = module.documentModel
            const rect = document.rois.createRoi(RoiModel.RECT)
            const line = document.rois.createRoi(RoiModel.LINE)
            module.sliderDisplayUnit = 1
            const view = module.view
            compare(findChild(view, "imageryViewGenericPlotRoisStatPopup"), null, "made by the first hand-over")

            // Temporal plot of the rectangle, statistic Sum.
            let chooser = openPlotChooser(view, "openTemporalPlotButton")
            mouseClick(chooserRow(chooser, rect))
            const popup = findChild(view, "imageryViewGenericPlotRoisStatPopup")
            verify(popup !== null)
            compare(popup.parent, view.app.Overlay.overlay, "over the window's overlay")
            tryVerify(() => popup.opened, 2000)
            compare([popup.width, popup.height], [233, 216])
            mouseClick(part(popup, "plotSumStatButton"))
            tryVerify(() => !popup.visible && !chooser.visible, 2000)
            const temporal = placeWaitingModule("placeModuleAsNewOnBottomButton")
            compare(temporal.kind, ModuleKind.TEMPORAL_PLOT)
            compare(temporal.temporalPlotModel.items.size, 1)
            verify(temporal.temporalPlotModel.items.at(0).roi === rect)
            compare(temporal.temporalPlotModel.items.at(0).stat, TemporalPlotItemModel.STAT_SUM)
            compare(temporal.temporalPlotModel.axisUnitIndex, 1, "the module's slider unit")

            // The line: a line profile of it is placed at once; its temporal
            // plot gets the plain buttons.
            chooser = openPlotChooser(view, "openLineProfilePlotButton")
            mouseClick(chooserRow(chooser, line))
            tryVerify(() => !chooser.visible, 2000)
            verify(!popup.visible)
            const lineProfile = backend.newModuleWaitingToBeFramedByUser
            compare(lineProfile.kind, ModuleKind.LINE_PROFILE_PLOT)
            verify(lineProfile.lineProfileModel.items.at(0).roi === line)
            backend.cancelNewModuleInsertOnAllTabs()
            chooser = openPlotChooser(view, "openTemporalPlotButton")
            mouseClick(chooserRow(chooser, line))
            tryVerify(() => popup.opened, 2000)
            compare(shownOf(popup, plainNames), plainNames.slice(0, 4))
            compare(shownOf(popup, rowNames), [])
            view.Window.window.requestActivate()
            tryVerify(() => view.Window.window.active, 2000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible, 2000)
            verify(!backend.newModuleFramingInProgress)
            // The chooser and the plot actions stay; a press outside closes
            // them.
            mouseClick(view, 4, 4)
            tryVerify(() => !chooser.visible && !findChild(view, "imageryViewPlotActionsPopup").visible, 2000)

            // Line profile of the rectangle, Vertical in the Mean row.
            chooser = openPlotChooser(view, "openLineProfilePlotButton")
            mouseClick(chooserRow(chooser, rect))
            tryVerify(() => popup.opened, 2000)
            compare([popup.width, popup.height], [383, 290])
            compare(part(popup, "headerLabel").text, "Statistics by Thickness Orientation")
            mouseClick(part(popup, "verticalPlotMeanFilledButton"))
            tryVerify(() => !popup.visible && !chooser.visible, 2000)
            const profile = placeWaitingModule("placeModuleAsNewOnRightButton")
            compare(profile.kind, ModuleKind.LINE_PROFILE_PLOT)
            const item = profile.lineProfileModel.items.at(0)
            verify(item.roi === rect)
            compare(item.thickProfileType, LineProfileItemModel.TYPE_VERT)
            compare(item.thickProfileStat, LineProfileItemModel.STAT_MEAN)
        }
    }
}
