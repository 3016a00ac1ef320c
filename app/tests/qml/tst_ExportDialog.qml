import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The image view's export dialog in the application window of a real root
// object, on recordings the project's writers made: which rows each mode
// and format shows, the selectors and their overwrite rule, the name
// filters, what a showing fills in, the number fields, the options and
// their dependents, the settings a mode reloads, and the user's road from
// the export button through the file and folder dialogs to the files the
// worker writes, with the overwrite question.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // A second model over the settings store, to leave values there as an
    // earlier export would have.
    Component {
        id: storeWriter
        ExportModel {}
    }

    TestCase {
        id: testCase
        name: "ExportDialog"
        when: windowShown

        property var backend: null
        property int serial: 0

        function init() {
            failOnWarning(/(ExportDialog|OverwriteCheckDialog|OutputLocationRow|DialogActionFooter|NumberTextField|ImageryViewExportActionsPopup)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            if (TestSupport.fileDialogShown())
                TestSupport.rejectFileDialog()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // ---- helpers -----------------------------------------------------

        function named(name) {
            return "export-" + name + "-" + (++serial)
        }
        function openRecording(name, frames) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, frames === undefined ? 10 : frames,
                                               64, 48)
            module.documentModel.filePlayer.playSpeed = 0
            return module
        }
        function windowView() {
            return backend.windows.at(0).windowView
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }
        function dialogOf(module) {
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            return findChild(module.view, "exportDialog")
        }
        function part(dialog, name) {
            return findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
        }
        function localPath(url) {
            return PathUtil.localPathAndFileFromQmlPath(url)
        }
        // The export actions popup opened by the command bar's button, then
        // the row of that name clicked; the dialog once it is open.
        function openThroughActions(module, rowName) {
            const view = module.view
            const popup = findChild(view, "imageryViewExportActionsPopup")
            tryVerify(() => module.allButtonsEnabled, 5000)
            mouseClick(findChild(view, "exportActionsButton"))
            tryVerify(() => popup.opened, 2000)
            const row = findChild(popup.contentItem, rowName)
            verify(row && row.visible, rowName)
            mouseClick(row)
            const dialog = dialogOf(module)
            tryVerify(() => dialog.opened, 2000)
            tryVerify(() => !popup.visible, 2000)
            return dialog
        }
        function closeDialog(dialog) {
            if (dialog.visible)
                dialog.close()
            tryVerify(() => !dialog.visible, 2000)
        }
        // The Export button pressed; the export's outcome once it arrived.
        function pressExportAndWait(dialog, done) {
            const before = done.count
            mouseClick(part(dialog, "exportButton"))
            tryVerify(() => done.count === before + 1, 30000, "the export ends")
            return done.signalArguments[done.count - 1]
        }
        // The field's text replaced as typing replaces it, then Return
        // pressed in its window (made active again as a click makes it
        // after a file dialog went).
        function typeAndReturn(field, text) {
            windowView().requestActivate()
            tryVerify(() => windowView().active, 2000)
            mouseClick(field)
            tryVerify(() => field.activeFocus, 2000)
            field.remove(0, field.length)
            field.insert(0, text)
            ImageViewSupport.keyClick(windowView(), Qt.Key_Return)
        }
        // Picks the entry of that text in a combo box as the user does.
        function pick(combo, text) {
            waitForRendering(combo)
            mouseClick(combo)
            tryVerify(() => combo.popup.opened)
            const list = combo.popup.contentItem
            const index = combo.find(text)
            verify(index >= 0, text)
            list.positionViewAtIndex(index, ListView.Contain)
            tryVerify(() => list.itemAtIndex(index) !== null)
            waitForRendering(list)
            mouseClick(list.itemAtIndex(index))
            tryVerify(() => !combo.popup.visible)
        }
        // The object names of the main column's rows that are shown.
        function shownRows(dialog) {
            const column = part(dialog, "mainColumn")
            const names = []
            for (let i = 0; i < column.children.length; ++i) {
                const row = column.children[i]
                if (row.visible && row.objectName !== "" && row.objectName !== "fillerItem")
                    names.push(row.objectName)
            }
            return names
        }
        // Each shown row stands right below the one before it: the column's
        // spacing and the rows' own margins apart, hidden rows taking none.
        function verifyStacked(dialog) {
            const column = part(dialog, "mainColumn")
            let previous = null
            for (let i = 0; i < column.children.length; ++i) {
                const row = column.children[i]
                if (!row.visible)
                    continue
                if (previous) {
                    const gap = row.y - (previous.y + previous.height)
                    const want = 6 + previous.Layout.bottomMargin + row.Layout.topMargin
                    compare(gap, want, row.objectName + " after " + previous.objectName)
                }
                previous = row
            }
            // Nothing reaches below the content area.
            verify(previous.y + previous.height <= column.height + 0.5, "the rows fit: " + (previous.y + previous.height)
                   + " of " + column.height)
        }

        // ---- rows per mode and format ---------------------------------------

        readonly property var overlayRows: ["includeRoisSwitch", "showRoiNamesSwitch", "showRoiMinMaxMarkersSwitch",
            "showRoiOnImageStatsSwitch", "includeColorBarSwitch", "colorBarLocationComboBox",
            "includeClassificationSwitch", "classificationTextField", "includeTimestampSwitch",
            "timestampLocationComboBox"]

        function test_rowsTitleAndHeight_data() {
            const CI = ExportModel.MODE_CURRENT_IMAGE
            const MI = ExportModel.MODE_MULTIPLE_IMAGES
            const MV = ExportModel.MODE_MOVIE
            const head = ["formatComboBox", "notMultipleOutputRow"]
            const series = ["formatComboBox", "multipleOutputRow", "baseFilenameRow"]
            const sideFiles = ["exportRoiBitmasksSwitch", "exportStatsSwitch"]
            const picture = (format) => ({ tag: "current image " + format, mode: CI, format: format,
                title: "Export Current Image", height: 700,
                rows: head.concat(format === ExportModel.FORMAT_JPEG || format === ExportModel.FORMAT_RADIOMETRIC_JPEG
                                  ? ["qualityRow"] : [], ["viewAndRangeGrid"], overlayRows, sideFiles),
                view: true, range: false })
            return [
                picture(ExportModel.FORMAT_JPEG), picture(ExportModel.FORMAT_RADIOMETRIC_JPEG),
                picture(ExportModel.FORMAT_PNG), picture(ExportModel.FORMAT_TIFF), picture(ExportModel.FORMAT_BMP),
                { tag: "current image csv", fits: true, mode: CI, format: ExportModel.FORMAT_CSV, title: "Export Current Image",
                  height: 700, rows: head.concat(["includeHeaderSwitch"], sideFiles) },
                { tag: "current image png counts", fits: true, mode: CI, format: ExportModel.FORMAT_PNG_DATA_COUNTS,
                  title: "Export Current Image", height: 700, rows: head.concat(sideFiles) },
                { tag: "current image tiff float", fits: true, mode: CI, format: ExportModel.FORMAT_TIFF_DATA,
                  title: "Export Current Image", height: 700, rows: head.concat(sideFiles) },
                { tag: "current image png scaled", fits: true, mode: CI, format: ExportModel.FORMAT_PNG_DATA_SCALED,
                  title: "Export Current Image", height: 700,
                  rows: head.concat(["scaleFactorRow", "scaleFactorNote"], sideFiles) },
                { tag: "current image tiff scaled", fits: true, mode: CI, format: ExportModel.FORMAT_TIFF_DATA_SCALED,
                  title: "Export Current Image", height: 700,
                  rows: head.concat(["scaleFactorRow", "scaleFactorNote"], sideFiles) },
                { tag: "multiple jpeg", mode: MI, format: ExportModel.FORMAT_JPEG, title: "Export Multiple Images",
                  height: 780, rows: series.concat(["qualityRow", "viewAndRangeGrid"], overlayRows, sideFiles),
                  view: true, range: true },
                { tag: "multiple tiff", mode: MI, format: ExportModel.FORMAT_TIFF, title: "Export Multiple Images",
                  height: 780, rows: series.concat(["viewAndRangeGrid"], overlayRows, sideFiles),
                  view: true, range: true },
                { tag: "movie webm", mode: MV, format: ExportModel.FORMAT_WEBM, title: "Export Movie", height: 740,
                  rows: head.concat(["qualityRow", "frameRateRow", "viewAndRangeGrid"], overlayRows,
                                    ["exportRoiBitmasksSwitch"]), view: true, range: true },
                { tag: "movie mp4", mode: MV, format: ExportModel.FORMAT_MP4, title: "Export Movie", height: 740,
                  rows: head.concat(["qualityRow", "frameRateRow", "viewAndRangeGrid"], overlayRows,
                                    ["exportRoiBitmasksSwitch"]), view: true, range: true },
                { tag: "movie avi", mode: MV, format: ExportModel.FORMAT_AVI, title: "Export Movie", height: 740,
                  rows: head.concat(["frameRateRow", "viewAndRangeGrid"], overlayRows, ["exportRoiBitmasksSwitch"]),
                  view: true, range: true },
                { tag: "movie tiff", mode: MV, format: ExportModel.FORMAT_TIFF, title: "Export Movie", height: 740,
                  rows: head.concat(["viewAndRangeGrid"], overlayRows, ["exportRoiBitmasksSwitch"]),
                  view: true, range: true },
                { tag: "player package", mode: ExportModel.MODE_OBX_PLAYER, format: ExportModel.FORMAT_OBX,
                  title: "Export for Orbanel Player", height: 182, rows: ["notMultipleOutputRow", "includeRoisSwitch"] }
            ]
        }

        function test_rowsTitleAndHeight(data) {
            const module = openRecording(named("rows"))
            const dialog = dialogOf(module)
            dialog.model.exportMode = data.mode
            dialog.model.exportFormat = data.format
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.title, data.title)
            // The mode's height, grown to the rows where the style's
            // controls need more (the rows' height settles once the column
            // has been laid out shown).
            if (data.fits)
                tryCompare(dialog, "height", data.height)
            tryVerify(() => dialog.height === Math.max(data.height, dialog.implicitHeight), 2000,
                      "height " + dialog.height + " implicit " + dialog.implicitHeight)
            compare(dialog.width, 548)
            compare(dialog.x, (dialog.parent.width - dialog.width) / 2, "centred")
            compare(dialog.y, (dialog.parent.height - dialog.height) / 2, "centred")
            compare(shownRows(dialog), data.rows)
            verify(!part(dialog, "modeComboBox").visible, "no opener shows the mode selector")
            verify(!part(dialog, "twoPassSwitch").visible)
            compare(part(dialog, "viewComboBox").visible, !!data.view)
            compare(part(dialog, "rangeComboBox").visible, !!data.range)
            waitForRendering(part(dialog, "mainColumn"))
            verifyStacked(dialog)
            // The position follows the height when the mode changes.
            dialog.model.exportMode = ExportModel.MODE_CURRENT_IMAGE
            compare(dialog.y, (dialog.parent.height - dialog.height) / 2)
            verify(dialog.height >= 700)
            closeDialog(dialog)
        }

        // The movie's rows in a window of the least height, lower than they
        // are, and in one that holds them: they end where the scroll bar
        // begins, or at the dialog's content edge when none shows, and no
        // part of a row (field, selector, arrow) lies under the bar.
        function test_rowsEndWhereTheScrollBarBegins_data() {
            return [
                { tag: "scrolled", height: 800, scrolls: true },
                { tag: "whole", height: 1100, scrolls: false }
            ]
        }

        function test_rowsEndWhereTheScrollBarBegins(data) {
            const window = windowView()
            window.width = 1400
            window.height = data.height
            tryCompare(window, "height", data.height)
            const module = openRecording(named("scroll"))
            const dialog = openThroughActions(module, "exportMovieButton")
            const flickable = part(dialog, "rowsFlickable")
            const column = part(dialog, "mainColumn")
            const bar = flickable.ScrollBar.vertical
            tryVerify(() => flickable.interactive === data.scrolls, 2000, "height " + dialog.height)
            compare(bar.visible, data.scrolls)
            const end = data.scrolls ? bar.mapToItem(null, 0, 0).x : flickable.mapToItem(null, flickable.width, 0).x
            compare(column.mapToItem(null, column.width, 0).x, end, "the rows' end")
            const under = []
            const walk = (item) => {
                if (!item.visible || item.width <= 0 || item.opacity <= 0)
                    return
                const right = item.mapToItem(null, item.width, 0).x
                if (right > end + 0.5)
                    under.push((item.objectName || String(item)) + " to " + right)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            for (let i = 0; i < column.children.length; ++i)
                walk(column.children[i])
            compare(under, [], "nothing under the bar at " + end)
            verify(part(dialog, "frameRateTextField").visible)
            closeDialog(dialog)
        }

        // ---- selectors, filters ---------------------------------------------

        function test_selectorsArmTheCheckWhenTheExtensionChanges() {
            const module = openRecording(named("selectors"))
            const dialog = dialogOf(module)
            dialog.model.exportFormat = ExportModel.FORMAT_JPEG
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            const formats = part(dialog, "formatComboBox")
            dialog.overwriteCheck = false
            pick(formats, "JPEG (Radiometric)")
            compare(dialog.model.exportFormat, ExportModel.FORMAT_RADIOMETRIC_JPEG)
            verify(!dialog.overwriteCheck, "both write .jpg")
            pick(formats, "JPEG")
            verify(!dialog.overwriteCheck)
            pick(formats, "TIFF")
            compare(dialog.model.outputExtension, ".tif")
            verify(dialog.overwriteCheck, ".jpg became .tif")
            // The mode selector, shown: a mode whose format writes another
            // extension arms it too.
            dialog.showMode = true
            dialog.overwriteCheck = false
            const modes = part(dialog, "modeComboBox")
            compare(modes.model, ["Current Image", "Multiple Images", "Movie"])
            pick(modes, "Movie")
            compare(dialog.model.exportMode, ExportModel.MODE_MOVIE)
            compare(dialog.model.exportFormat, ExportModel.FORMAT_TIFF, "TIFF is offered for movies too")
            verify(!dialog.overwriteCheck, "still .tif")
            pick(part(dialog, "formatComboBox"), "WebM Movie")
            verify(dialog.overwriteCheck)
            compare(dialog.title, "Export Movie")
            closeDialog(dialog)
        }

        function test_oneNameFilterPerFormat_data() {
            return [
                { tag: "jpeg", format: ExportModel.FORMAT_JPEG, filter: "JPEG files (*.jpg *.jpeg)" },
                { tag: "radiometric", format: ExportModel.FORMAT_RADIOMETRIC_JPEG,
                  filter: "Radiometric JPEG files (*.jpg *.jpeg)" },
                { tag: "png", format: ExportModel.FORMAT_PNG, filter: "PNG files (*.png)" },
                { tag: "png counts", format: ExportModel.FORMAT_PNG_DATA_COUNTS, filter: "All files (*)" },
                { tag: "png scaled", format: ExportModel.FORMAT_PNG_DATA_SCALED, filter: "All files (*)" },
                { tag: "tiff", format: ExportModel.FORMAT_TIFF, filter: "TIFF files (*.tif *.tiff)" },
                { tag: "tiff counts", format: ExportModel.FORMAT_TIFF_DATA_COUNTS, filter: "TIFF files (*.tif *.tiff)" },
                { tag: "tiff scaled", format: ExportModel.FORMAT_TIFF_DATA_SCALED, filter: "All files (*)" },
                { tag: "tiff float", format: ExportModel.FORMAT_TIFF_DATA, filter: "TIFF files (*.tif *.tiff)" },
                { tag: "csv", format: ExportModel.FORMAT_CSV, filter: "CSV files (*.csv)" },
                { tag: "mp4", format: ExportModel.FORMAT_MP4, filter: "MP4 files (*.mp4)" },
                { tag: "webm", format: ExportModel.FORMAT_WEBM, filter: "WebM files (*.webm)" },
                { tag: "obx", format: ExportModel.FORMAT_OBX, filter: "OBX files (*.obx)" },
                { tag: "bmp", format: ExportModel.FORMAT_BMP, filter: "BMP files (*.bmp)" },
                { tag: "avi", format: ExportModel.FORMAT_AVI, filter: "AVI files (*.avi)" }
            ]
        }

        function test_oneNameFilterPerFormat(data) {
            const module = openRecording(named("filters"))
            const dialog = dialogOf(module)
            dialog.model.exportFormat = data.format
            const files = findChild(module.view, "outFileDialog")
            compare(files.nameFilters, [data.filter])
            compare(files.selectedNameFilter, data.filter)
            compare(files.defaultSuffix, dialog.model.defaultOutputExtension)
            verify(!files.selectExisting && !files.selectFolder && !files.selectMultiple, "a save dialog")
            const folders = findChild(module.view, "outDirDialog")
            verify(folders.selectExisting && folders.selectFolder && !folders.selectMultiple, "a folder chooser")
        }

        // ---- what a showing fills in ------------------------------------------

        function test_aShowingOfAFile() {
            const module = openRecording(named("show") + ".run.2")
            const dialog = dialogOf(module)
            const folder = TestSupport.newFolder(named("last"))
            backend.lastDirectoryOpened = folder
            dialog.model.outputName = "before"
            verify(!dialog.overwriteCheck)
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.outputDirUri, folder)
            verify(dialog.model.outputName.endsWith(".run.2"), dialog.model.outputName)
            verify(dialog.model.outputName.startsWith("export-show-"))
            verify(dialog.overwriteCheck, "armed for a file")
            compare(part(dialog, "notMultipleOutputDirectoryText").text, dialog.model.outputPath)
            compare(part(dialog, "notMultipleOutputDirectoryText").textFormat, Text.PlainText)
            closeDialog(dialog)
            // A remembered folder that is gone: the Documents folder.
            backend.lastDirectoryOpened = folder + "/gone"
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.outputDirUri, backend.replacePathForWritingIfDoesNotExist(folder + "/gone"))
            verify(dialog.model.outputDirUri !== folder + "/gone")
            closeDialog(dialog)
        }

        function test_aShowingOfALiveDocument() {
            const folder = TestSupport.newFolder(named("live"))
            backend.lastDirectoryOpened = folder
            const module = ImageViewSupport.addCameraView(backend, true, false, "stand-in")
            verify(module !== null)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            const dialog = dialogOf(module)
            verify(module.documentModel.isLive)
            compare(dialog.model.availableExportModeStrings, ["Current Image"])
            dialog.model.outputName = "kept"
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.outputDirUri, folder)
            compare(dialog.model.outputName, "kept", "a live source has no file name")
            verify(!dialog.overwriteCheck, "left as it was")
            closeDialog(dialog)
            dialog.overwriteCheck = true
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            verify(dialog.overwriteCheck, "left as it was")
            closeDialog(dialog)
        }

        function test_theBaseNameIsCutTo127() {
            // A recording name of 140 characters.
            let longName = named("longName")
            while (longName.length < 140)
                longName += "x"
            const module = openRecording(longName)
            const dialog = dialogOf(module)
            dialog.model.exportMode = ExportModel.MODE_MULTIPLE_IMAGES
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.outputName, longName)
            const field = part(dialog, "baseFilenameTextField")
            compare(field.maximumLength, 127)
            compare(field.text, longName.slice(0, 127))
            typeAndReturn(field, field.text)
            compare(dialog.model.outputName, longName.slice(0, 127), "a finished edit stores the cut name")
            closeDialog(dialog)
        }

        // ---- number rows -----------------------------------------------------

        function test_qualitySliderAndLabel() {
            const module = openRecording(named("quality"))
            const dialog = dialogOf(module)
            dialog.model.exportFormat = ExportModel.FORMAT_JPEG
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            const slider = part(dialog, "qualitySlider")
            const label = part(dialog, "qualityText")
            compare(slider.value, 75)
            compare(label.text, "75%")
            waitForRendering(slider)
            // A drag writes every move, unrounded.
            const handle = slider.handle
            const start = handle.mapToItem(slider, handle.width / 2, handle.height / 2)
            mousePress(slider, start.x, start.y)
            const values = []
            for (let i = 1; i <= 5; ++i) {
                mouseMove(slider, start.x - 7 * i, start.y)
                wait(16)
                values.push(dialog.model.exportQuality)
            }
            mouseRelease(slider, start.x - 35, start.y)
            verify(values[4] < values[0] && values[0] < 75, "followed the drag: " + values)
            compare(dialog.model.exportQuality, slider.value)
            compare(label.text, Math.round(slider.value) + "%")
            // The label shows the model's value in whole numbers.
            dialog.model.exportQuality = 72.5
            compare(label.text, "73%")
            dialog.model.exportQuality = 73.25
            compare(label.text, "73%")
            compare(slider.value, 73.25)
            // The JPEG formats share one quality; the others have none.
            dialog.model.exportFormat = ExportModel.FORMAT_RADIOMETRIC_JPEG
            compare(label.text, "73%")
            dialog.model.exportFormat = ExportModel.FORMAT_PNG
            verify(!part(dialog, "qualityRow").visible)
            dialog.model.exportFormat = ExportModel.FORMAT_JPEG
            compare(slider.value, 73.25)
            dialog.model.exportMode = ExportModel.MODE_MOVIE
            dialog.model.exportFormat = ExportModel.FORMAT_WEBM
            compare(label.text, "84%")
            closeDialog(dialog)
        }

        // Typed into the frame-rate and scale-factor fields: what the model
        // keeps and what the field shows after Return. A text the export
        // cannot use leaves the model as it was, and the field shows it.
        function test_numberFields_data() {
            const rate = "frameRateTextField"
            const scale = "scaleFactorTextField"
            return [
                { tag: "rate 29.97", field: rate, typed: "29.97", value: 29.97, shown: "30.0" },
                { tag: "rate 12.5", field: rate, typed: "12.5", value: 12.5, shown: "12.5" },
                { tag: "rate blanks", field: rate, typed: " 24 ", value: 24, shown: "24.0" },
                { tag: "rate exponent", field: rate, typed: "1e2", value: 100, shown: "100.0" },
                { tag: "rate empty", field: rate, typed: "", value: 30, shown: "30.0" },
                { tag: "rate letters", field: rate, typed: "abc", value: 30, shown: "30.0" },
                { tag: "rate decimal comma", field: rate, typed: "29,97", value: 30, shown: "30.0" },
                { tag: "rate zero", field: rate, typed: "0", value: 30, shown: "30.0" },
                { tag: "rate negative", field: rate, typed: "-25", value: 30, shown: "30.0" },
                { tag: "rate infinite", field: rate, typed: "Infinity", value: 30, shown: "30.0" },
                { tag: "rate too high", field: rate, typed: "5000", value: 30, shown: "30.0" },
                { tag: "scale 100", field: scale, typed: "100", value: 100, shown: "100" },
                { tag: "scale 0.5", field: scale, typed: "0.5", value: 0.5, shown: "0.5" },
                { tag: "scale 0.1", field: scale, typed: "0.1", value: 0.10000000149011612,
                  shown: "0.10000000149011612" },
                { tag: "scale empty", field: scale, typed: "", value: 1, shown: "1" },
                { tag: "scale letters", field: scale, typed: "abc", value: 1, shown: "1" },
                { tag: "scale decimal comma", field: scale, typed: "0,5", value: 1, shown: "1" },
                { tag: "scale zero", field: scale, typed: "0", value: 1, shown: "1" },
                { tag: "scale negative", field: scale, typed: "-2", value: 1, shown: "1" },
                { tag: "scale infinite", field: scale, typed: "Infinity", value: 1, shown: "1" }
            ]
        }

        function test_numberFields(data) {
            const module = openRecording(named("numbers"))
            const dialog = dialogOf(module)
            if (data.field === "frameRateTextField") {
                dialog.model.exportMode = ExportModel.MODE_MOVIE
                dialog.model.exportFormat = ExportModel.FORMAT_AVI
            } else {
                dialog.model.exportFormat = ExportModel.FORMAT_TIFF_DATA_SCALED
            }
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            const field = part(dialog, data.field)
            verify(field.visible)
            typeAndReturn(field, data.typed)
            const value = data.field === "frameRateTextField" ? dialog.model.exportFrameRate : dialog.model.scaleFactor
            fuzzyCompare(value, data.value, 1e-5)
            compare(field.text, data.shown)
            // The field goes on following the model.
            if (data.field === "frameRateTextField") {
                dialog.model.exportFrameRate = 15
                compare(field.text, "15.0")
            } else {
                dialog.model.scaleFactor = 4
                compare(field.text, "4")
            }
            closeDialog(dialog)
        }

        // What the view's text-to-number step gives on this Qt, for the
        // record: the script's conversion of a text ("" is 0, a decimal
        // comma or letters NaN, blanks around a number ignored, "0x10" 16),
        // whose unusable results the model refuses; and what assigning the
        // text itself to the number property does.
        function test_textToNumberConversion() {
            const module = openRecording(named("conversion"))
            const dialog = dialogOf(module)
            const seen = {}
            for (const text of ["", "abc", "29,97", " 30 ", "1e3", "0x10", "Infinity"])
                seen[text] = dialog.numberOf(text)
            compare(seen[""], 0)
            verify(isNaN(seen["abc"]))
            verify(isNaN(seen["29,97"]))
            compare(seen[" 30 "], 30)
            compare(seen["1e3"], 1000)
            compare(seen["0x10"], 16)
            compare(seen["Infinity"], Infinity)
            // A text assigned to the number property itself: a number's
            // text converts on the way in, any other (letters, "") is
            // refused with "Cannot assign QString to float" on this Qt and
            // the model keeps its value. The fields convert first.
            for (const row of [["12.5", 12.5, false], [" 24 ", 24, false], ["abc", 30, true], ["", 30, true],
                               ["29,97", 30, true]]) {
                dialog.model.exportFrameRate = 30
                let thrown = ""
                try {
                    dialog.model.exportFrameRate = row[0]
                } catch (error) {
                    thrown = String(error)
                }
                compare(thrown.indexOf("Cannot assign QString to float") >= 0, row[2], "'" + row[0] + "': " + thrown)
                compare(dialog.model.exportFrameRate, row[1], "'" + row[0] + "'")
            }
        }

        // ---- options ----------------------------------------------------------

        function test_dependentOptionsAreDisabledWithTheirOwnStates() {
            const module = openRecording(named("options"))
            const dialog = dialogOf(module)
            dialog.model.exportFormat = ExportModel.FORMAT_PNG
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            // A fresh store: ROIs off, their three parts on.
            const rois = part(dialog, "includeRoisSwitch")
            verify(!rois.checked)
            for (const name of ["showRoiNamesSwitch", "showRoiMinMaxMarkersSwitch", "showRoiOnImageStatsSwitch"]) {
                const sub = part(dialog, name)
                verify(sub.visible && !sub.enabled && sub.checked, name)
                compare(sub.Layout.leftMargin, 24)
            }
            compare(part(dialog, "showRoiOnImageStatsSwitch").Layout.bottomMargin, 7)
            waitForRendering(rois)
            mouseClick(rois)
            verify(dialog.model.includeRois)
            verify(part(dialog, "showRoiNamesSwitch").enabled)
            mouseClick(part(dialog, "showRoiNamesSwitch"))
            verify(!dialog.model.showRoiNames)
            // Each switch with its dependent control.
            const groups = [["includeColorBarSwitch", "colorBarLocationComboBox", "includeColorBar"],
                            ["includeClassificationSwitch", "classificationTextField", "includeClassification"],
                            ["includeTimestampSwitch", "timestampLocationComboBox", "includeTimestamp"]]
            for (const group of groups) {
                const dependent = part(dialog, group[1])
                verify(dependent.visible && !dependent.enabled, group[1])
                compare(dependent.Layout.leftMargin, 24)
                compare(dependent.Layout.bottomMargin, 7)
                mouseClick(part(dialog, group[0]))
                verify(dialog.model[group[2]], group[2])
                verify(dependent.enabled, group[1])
            }
            const colorBar = part(dialog, "colorBarLocationComboBox")
            compare(colorBar.currentText, "Overlay")
            pick(colorBar, "Append")
            compare(dialog.model.colorBarLocation, ExportModel.COLORBAR_APPEND)
            const stamp = part(dialog, "timestampLocationComboBox")
            compare(stamp.model, ["Overlay", "Append", "Merge with header/footer"])
            pick(stamp, "Merge with header/footer")
            compare(dialog.model.timestampLocation, ExportModel.TIMESTAMP_MERGE_WITH_CLASSIFICATION)
            // The header/footer text as typed, kept in the model after Cancel
            // but not in the store.
            typeAndReturn(part(dialog, "classificationTextField"), "  <b>Secret</b> ")
            compare(dialog.model.classification, "  <b>Secret</b> ")
            mouseClick(part(dialog, "cancelButton"))
            tryVerify(() => !dialog.visible, 2000)
            compare(dialog.model.classification, "  <b>Secret</b> ")
            const fresh = createTemporaryObject(storeWriter, testCase)
            compare(fresh.classification, "", "nothing stored without an export")
            // Side files and the CSV header row.
            dialog.model.exportFormat = ExportModel.FORMAT_CSV
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            for (const [name, key] of [["includeHeaderSwitch", "includeHeader"], ["exportRoiBitmasksSwitch", "exportRoiBitmasks"],
                                       ["exportStatsSwitch", "exportStats"]]) {
                const control = part(dialog, name)
                waitForRendering(control)
                mouseClick(control)
                verify(dialog.model[key], key)
            }
            closeDialog(dialog)
        }

        // A mode's group reloads on every change of mode: from a fresh
        // store the values of the mode before stay, from a stored one they
        // come back.
        function test_aModeChangeReloadsItsGroup() {
            const module = openRecording(named("reload"))
            const dialog = dialogOf(module)
            const model = dialog.model
            model.includeColorBar = true
            model.exportMode = ExportModel.MODE_MOVIE
            compare(model.exportFormat, ExportModel.FORMAT_WEBM, "a fresh movie group")
            compare(model.exportQuality, 84)
            compare(model.exportFrameRate, 30)
            verify(model.includeColorBar, "a missing key keeps the value before")
            // The player package turns a missing "includeRois" on.
            verify(!model.includeRois)
            model.exportMode = ExportModel.MODE_OBX_PLAYER
            verify(model.includeRois)
            compare(model.exportFormat, ExportModel.FORMAT_OBX)

            // What an earlier movie export left in the store.
            const writer = createTemporaryObject(storeWriter, testCase)
            writer.exportMode = ExportModel.MODE_MOVIE
            writer.exportFormat = ExportModel.FORMAT_AVI
            writer.exportFrameRate = 12.5
            writer.restrictToBounds = true
            writer.includeTimestamp = true
            writer.timestampLocation = ExportModel.TIMESTAMP_APPEND
            writer.saveSettings()
            model.exportMode = ExportModel.MODE_CURRENT_IMAGE
            model.exportMode = ExportModel.MODE_MOVIE
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(part(dialog, "formatComboBox").currentText, "Uncompressed AVI")
            compare(part(dialog, "frameRateTextField").text, "12.5")
            compare(part(dialog, "rangeComboBox").currentText, "Play Limits")
            verify(part(dialog, "includeTimestampSwitch").checked)
            compare(part(dialog, "timestampLocationComboBox").currentText, "Append")
            closeDialog(dialog)
        }

        // ---- the user's road through the window -----------------------------

        // Export button -> "Export Current Image..." -> the save dialog ->
        // Export; again to the same name: the question, No keeps the dialog,
        // Yes writes.
        function test_currentImageThroughTheWindow() {
            const name = named("current")
            const module = openRecording(name)
            const document = module.documentModel
            const done = spy(document, "exportDone")
            const folder = TestSupport.newFolder(named("current-out"))
            const dialog = openThroughActions(module, "exportCurrentImageButton")
            compare(dialog.title, "Export Current Image")
            verify(dialog.height >= 700)
            const files = findChild(module.view, "outFileDialog")
            // The recording's name as a PNG in the folder.
            pick(part(dialog, "formatComboBox"), "Portable Network Graphic (PNG)")
            mouseClick(part(dialog, "notMultipleOpenButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            compare(files.defaultName, name)
            const target = folder + "/" + name + ".png"
            verify(TestSupport.acceptFileDialog(target))
            tryCompare(dialog.model, "outputPath", localPath(target))
            compare(backend.lastDirectoryOpened, folder + "/")
            verify(!dialog.overwriteCheck, "the save dialog asked already")
            const first = pressExportAndWait(dialog, done)
            verify(first[0], first[1])
            tryVerify(() => !dialog.visible, 2000)
            verify(ImageViewSupport.fileSize(localPath(target)) > 0, "the file is written")
            compare(module.displayMessage, first[1])

            // Shown again: the recording's name in the last folder, checked.
            const again = openThroughActions(module, "exportCurrentImageButton")
            verify(again.overwriteCheck)
            compare(again.model.outputPath, localPath(target))
            mouseClick(part(again, "exportButton"))
            const asking = findChild(module.view, "overwriteCheckDialog")
            tryVerify(() => asking.opened, 2000)
            compare(findChild(asking.contentItem, "overwriteQuestionText").text,
                    "Output file already exists, do you want to overwrite it?")
            verify(again.visible)
            // No: the question goes, the dialog stays with its settings.
            const no = asking.standardButton(Dialog.No)
            verify(no !== null)
            mouseClick(no)
            tryVerify(() => !asking.visible, 2000)
            verify(again.visible && again.overwriteCheck)
            compare(done.count, 1, "nothing was exported")
            // Yes: written over.
            mouseClick(part(again, "exportButton"))
            tryVerify(() => asking.opened, 2000)
            mouseClick(asking.standardButton(Dialog.Yes))
            tryVerify(() => done.count === 2, 30000)
            verify(done.signalArguments[1][0])
            tryVerify(() => !again.visible && !asking.visible, 2000)
        }

        // The save dialog's own question covers the file the export writes,
        // also for a name typed without an extension under "All files".
        function test_theSaveDialogAsksAboutTheWrittenFile() {
            const module = openRecording(named("save"))
            const dialog = dialogOf(module)
            const done = spy(module.documentModel, "exportDone")
            const folder = TestSupport.newFolder(named("save-out"))
            dialog.model.exportFormat = ExportModel.FORMAT_PNG_DATA_SCALED
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            // A first export to "bare.png", named without its extension.
            mouseClick(part(dialog, "notMultipleOpenButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            compare(TestSupport.acceptFileDialogAnswering(folder + "/bare", false), "", "nothing to replace yet")
            compare(dialog.model.outputPath, localPath(folder + "/bare.png"))
            const first = pressExportAndWait(dialog, done)
            verify(first[0], first[1])
            verify(ImageViewSupport.fileSize(localPath(folder + "/bare.png")) > 0)
            // The same bare name again: the save dialog asks about bare.png.
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            mouseClick(part(dialog, "notMultipleOpenButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            compare(TestSupport.acceptFileDialogAnswering(folder + "/bare", false),
                    "bare.png already exists.\nDo you want to replace it?")
            verify(TestSupport.fileDialogShown(), "No keeps the save dialog")
            compare(TestSupport.acceptFileDialogAnswering(folder + "/bare", true),
                    "bare.png already exists.\nDo you want to replace it?")
            verify(!TestSupport.fileDialogShown())
            verify(!dialog.overwriteCheck, "asked once, by the save dialog")
            const second = pressExportAndWait(dialog, done)
            verify(second[0], second[1])
            verify(findChild(module.view, "overwriteCheckDialog").visible === false)
        }

        // Export button -> "Export Multiple Images..." -> a folder -> a base
        // name -> Export: one file per frame; again: the plural question.
        function test_multipleImagesIntoAFolder() {
            const module = openRecording(named("series"), 6)
            const done = spy(module.documentModel, "exportDone")
            const folder = TestSupport.newFolder(named("series-out"))
            const dialog = openThroughActions(module, "exportMultipleImagesButton")
            compare(dialog.title, "Export Multiple Images")
            verify(dialog.height >= 780)
            verify(part(dialog, "multipleOutputRow").visible)
            verify(!part(dialog, "notMultipleOutputRow").visible)
            mouseClick(part(dialog, "multipleOpenButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(folder))
            tryCompare(dialog.model, "outputDir", localPath(folder))
            compare(backend.lastDirectoryOpened, folder)
            compare(part(dialog, "multipleOutputDirectoryText").text, localPath(folder))
            typeAndReturn(part(dialog, "baseFilenameTextField"), "f")
            compare(dialog.model.outputName, "f")
            // The click only hands the request over: the dialog closes and
            // the worker reports each frame; the module shows the progress.
            const progress = spy(module.documentModel, "exportProgress")
            const progressPopup = findChild(module.view, "moduleProgressPopup")
            const shown = spy(progressPopup, "aboutToShow")
            mouseClick(part(dialog, "exportButton"))
            verify(!dialog.visible, "closed as the request is handed over")
            tryVerify(() => done.count === 1, 30000, "the export ends")
            const result = done.signalArguments[0]
            verify(result[0], result[1])
            verify(progress.count >= 6, "reports: " + progress.count)
            compare(progress.signalArguments[progress.count - 1][1], 6, "of six frames")
            verify(shown.count >= 1, "the progress was shown")
            tryVerify(() => !progressPopup.visible, 2000)
            for (let k = 0; k < 6; ++k)
                verify(ImageViewSupport.fileSize(localPath(folder) + "/f_" + k + ".jpg") > 0, "frame " + k)
            compare(ImageViewSupport.fileSize(localPath(folder) + "/f_6.jpg"), -1)

            const again = openThroughActions(module, "exportMultipleImagesButton")
            compare(again.model.outputDir, localPath(folder), "the last folder")
            typeAndReturn(part(again, "baseFilenameTextField"), "f")
            mouseClick(part(again, "exportButton"))
            const asking = findChild(module.view, "overwriteCheckDialog")
            tryVerify(() => asking.opened, 2000)
            compare(findChild(asking.contentItem, "overwriteQuestionText").text,
                    "Output file(s) already exist, do you want to overwrite them?")
            mouseClick(asking.standardButton(Dialog.Yes))
            tryVerify(() => done.count === 2, 30000)
            verify(done.signalArguments[1][0])
        }

        // Export button -> "Export Movie..." -> AVI of the play range.
        function test_aMovieOfThePlayRange() {
            const module = openRecording(named("movie"), 10)
            const player = module.documentModel.filePlayer
            player.boundStart = 2
            player.boundEnd = 5
            const done = spy(module.documentModel, "exportDone")
            const folder = TestSupport.newFolder(named("movie-out"))
            const dialog = openThroughActions(module, "exportMovieButton")
            compare(dialog.title, "Export Movie")
            verify(dialog.height >= 740)
            pick(part(dialog, "formatComboBox"), "Uncompressed AVI")
            verify(part(dialog, "frameRateRow").visible && !part(dialog, "qualityRow").visible)
            typeAndReturn(part(dialog, "frameRateTextField"), "10")
            pick(part(dialog, "rangeComboBox"), "Play Limits")
            verify(dialog.model.restrictToBounds)
            mouseClick(part(dialog, "notMultipleOpenButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(TestSupport.acceptFileDialog(folder + "/clip.avi"))
            const result = pressExportAndWait(dialog, done)
            verify(result[0], result[1])
            const path = localPath(folder + "/clip.avi")
            const head = ImageViewSupport.fileHead(path, 64)
            compare(head.slice(0, 4), "RIFF")
            compare(head.slice(8, 12), "AVI ")
            // The main header's frame count and time per frame.
            const word = (at) => head.charCodeAt(at) | head.charCodeAt(at + 1) << 8 | head.charCodeAt(at + 2) << 16
                         | head.charCodeAt(at + 3) << 24
            compare(head.slice(24, 28), "avih")
            compare(word(48), 4, "frames 2 to 5")
            compare(word(32), 100000, "10 Hz")
        }

        // The export-image hotkey opens the current-image mode, also over
        // another mode; the popup's opening does nothing while it is shown.
        function test_theExportHotkey() {
            const module = openRecording(named("hotkey"))
            const dialog = dialogOf(module)
            dialog.model.exportMode = ExportModel.MODE_MOVIE
            const image = findChild(module.view, "imageryView")
            mouseClick(image)
            ImageViewSupport.keyClick(windowView(), Qt.Key_F8)
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.exportMode, ExportModel.MODE_CURRENT_IMAGE)
            compare(dialog.title, "Export Current Image")
            dialog.model.exportMode = ExportModel.MODE_MULTIPLE_IMAGES
            module.view.showExportDialog(ExportModel.MODE_MOVIE)
            compare(dialog.model.exportMode, ExportModel.MODE_MULTIPLE_IMAGES, "the popup's road changes nothing")
            dialog.exportImageHotkey()
            compare(dialog.model.exportMode, ExportModel.MODE_CURRENT_IMAGE)
            compare(dialog.height, Math.max(700, dialog.implicitHeight))
            closeDialog(dialog)
        }

        // An export into a folder that cannot be written fails, says so in
        // the module's note and leaves no file there.
        function test_aFailedExportIsSaid() {
            const module = openRecording(named("failed"))
            const done = spy(module.documentModel, "exportDone")
            const dialog = dialogOf(module)
            // A file where the folder should be: nothing can be made in it,
            // for any user.
            const blocker = TestSupport.writeTextFile(named("blocker"), "not a folder")
            dialog.model.exportFormat = ExportModel.FORMAT_PNG
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            dialog.model.outputDir = localPath(blocker)
            dialog.model.outputName = "never"
            dialog.overwriteCheck = false
            const result = pressExportAndWait(dialog, done)
            verify(!result[0])
            verify(result[1].startsWith("Export failed."), result[1])
            compare(module.displayMessage, result[1])
            compare(ImageViewSupport.fileSize(localPath(blocker)), 12, "the blocking file is untouched")
            // A real folder whose file name a folder holds: the picture
            // cannot be put there, for any user; nothing is left beside it.
            const taken = TestSupport.newFolder(named("taken"))
            verify(TestSupport.newFolder(taken.slice(TestSupport.recordingsFolderUrl().length + 1) + "/never.png") !== "")
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            dialog.model.outputDirUri = taken
            dialog.model.outputName = "never"
            dialog.overwriteCheck = false
            const again = pressExportAndWait(dialog, done)
            verify(!again[0])
            verify(again[1].startsWith("Export failed."), again[1])
            compare(TestSupport.folderEntries(taken), ["never.png"], "nothing left beside the folder")
            compare(TestSupport.folderEntries(taken + "/never.png"), [], "nothing put into the folder")
        }
    }
}
