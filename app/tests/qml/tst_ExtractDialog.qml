import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The extract dialog of an image view, in the application window of a real
// root object whose export family is told it runs outside the player (the
// player never makes the dialog): reached through the export actions, what
// a showing fills in, the stream choices per document, the rule of the
// Extract button, the suffixes kept in the settings store and the
// overwrite question.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: extractModelComponent
        ExtractModel {}
    }

    TestCase {
        id: testCase
        name: "ExtractDialog"
        when: windowShown

        property var backend: null
        property int serial: 0

        function init() {
            failOnWarning(/(ExtractDialog|OverwriteCheckDialog|OutputLocationRow|DialogActionFooter|ImageryViewExportHost|ImageryViewExportActionsPopup)\.qml/)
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
            return "extract-" + name + "-" + (++serial)
        }
        function windowView() {
            return backend.windows.at(0).windowView
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }
        function localPath(url) {
            return PathUtil.localPathAndFileFromQmlPath(url)
        }
        function part(dialog, name) {
            return findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
        }
        function openRecording(name) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, 6, 64, 48)
            module.documentModel.filePlayer.playSpeed = 0
            return module
        }
        // The module shown first in the window once its document opened.
        function openPair(name, together) {
            const urls = ImageViewSupport.writePairRecording(name, 4, 4)
            verify(urls.ir !== "" && urls.visible !== "", "pair written")
            if (together)
                backend.openFile(urls.ir, urls.visible)
            else
                backend.openFile(urls.ir)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            return module
        }
        // The module's export family told it runs outside the player: its
        // extract dialog once loaded.
        function extractDialogOf(module) {
            const host = findChild(module.view, "exportHost")
            verify(host.isPlayer, "this edition is the player")
            const loader = findChild(module.view, "extractDialogLoader")
            compare(loader.item, null, "the player makes no extract dialog")
            host.isPlayer = false
            tryVerify(() => loader.status === Loader.Ready, 5000)
            return loader.item
        }
        function openDialog(dialog) {
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
        }
        function closeDialog(dialog) {
            if (dialog.visible)
                dialog.close()
            tryVerify(() => !dialog.visible, 2000)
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
        function replaceText(field, text) {
            field.remove(0, field.length)
            field.insert(0, text)
        }

        // ---- reached, shown --------------------------------------------------

        // Export button -> "Extract File..." -> the dialog, filled in from
        // the last folder and the recording's name; Extract hands the
        // request to the document, which writes nothing here and says so.
        function test_reachedThroughTheExportActions() {
            const name = named("reach") + ".run.001"
            const module = openRecording(name)
            const dialog = extractDialogOf(module)
            const folder = TestSupport.newFolder(named("out"))
            backend.lastDirectoryOpened = folder
            const popup = findChild(module.view, "imageryViewExportActionsPopup")
            tryVerify(() => module.allButtonsEnabled, 5000)
            mouseClick(findChild(module.view, "exportActionsButton"))
            tryVerify(() => popup.opened, 2000)
            const extractRow = findChild(popup.contentItem, "extractButton")
            verify(extractRow.visible, "the other edition's row")
            mouseClick(extractRow)
            tryVerify(() => dialog.opened, 2000)
            tryVerify(() => !popup.visible, 2000)
            compare(dialog.title, "Extract File")
            compare(dialog.width, 600)
            compare(dialog.x, (dialog.parent.width - dialog.width) / 2)
            compare(dialog.y, (dialog.parent.height - dialog.height) / 2)
            compare(dialog.parent, module.view.hostedPopupParent)
            compare(dialog.model.outputDirUri, folder)
            compare(part(dialog, "outputDirectoryText").text, localPath(folder))
            compare(part(dialog, "outputDirectoryText").textFormat, Text.PlainText)
            compare(dialog.model.outputName, name.slice(0, name.length), "the recording's name without .obx")
            compare(part(dialog, "baseFilenameTextField").text, name)
            compare(part(dialog, "presetComboBox").currentText, "Active")
            compare(part(dialog, "rangeComboBox").currentText, "Play Limits")
            const done = spy(module.documentModel, "exportDone")
            mouseClick(part(dialog, "extractButton"))
            tryVerify(() => !dialog.visible, 2000)
            tryVerify(() => done.count === 1, 10000)
            verify(!done.signalArguments[0][0], "extraction is not available here")
            // Reopened: the folder and the name anew, the choices kept.
            dialog.model.preset = ExtractModel.PRESET_ALL
            dialog.model.outputName = "typed"
            const other = TestSupport.newFolder(named("other"))
            backend.lastDirectoryOpened = other
            module.view.showExtractDialog()
            tryVerify(() => dialog.opened, 2000)
            compare(dialog.model.outputDirUri, other)
            compare(dialog.model.outputName, name)
            compare(part(dialog, "presetComboBox").currentText, "All")
            closeDialog(dialog)
        }

        function test_aFolderChosenBecomesTheLastFolder() {
            const module = openRecording(named("folder"))
            const dialog = extractDialogOf(module)
            openDialog(dialog)
            const folder = TestSupport.newFolder(named("chosen"))
            mouseClick(part(dialog, "openButton"))
            tryVerify(() => TestSupport.fileDialogShown(), 5000)
            verify(findChild(dialog, "outDirDialog").selectFolder, "a folder chooser")
            verify(TestSupport.acceptFileDialog(folder))
            tryCompare(dialog.model, "outputDirUri", folder)
            compare(backend.lastDirectoryOpened, folder)
            compare(part(dialog, "outputDirectoryText").text, localPath(folder))
            closeDialog(dialog)
        }

        // ---- streams ---------------------------------------------------------

        function test_streamChoicesOfOneStream() {
            const single = openRecording(named("single"))
            const singleDialog = extractDialogOf(single)
            openDialog(singleDialog)
            const streams = part(singleDialog, "streamComboBox")
            compare(streams.model, ["All"])
            compare(streams.currentText, "All")
            verify(!part(singleDialog, "irFileSuffixTextField").visible)
            closeDialog(singleDialog)
        }

        // A pair of files, which these recordings cannot combine.
        function test_streamChoicesOfAPair() {
            const pair = openPair(named("pair"), true)
            verify(pair.documentModel.isDual)
            verify(pair.documentModel.filePlayer.visibleFilename !== "")
            const pairDialog = extractDialogOf(pair)
            openDialog(pairDialog)
            const pairStreams = part(pairDialog, "streamComboBox")
            tryCompare(pairStreams, "model", ["IR Only", "Visible Only"])
            compare(pairStreams.currentText, "IR Only")
            pick(pairStreams, "Visible Only")
            compare(pairDialog.model.stream, ExtractModel.STREAM_SECONDARY)
            verify(!pairDialog.model.showSuffixes)
            closeDialog(pairDialog)
        }

        // A recording that carries both streams in itself offers the two
        // files with their suffixes.
        function test_twoStreamsOfOneRecording() {
            const module = openRecording(named("streams"))
            const dialog = extractDialogOf(module)
            // As the worker reports a recording with two streams.
            ImageViewSupport.reportTwoStreams(module.documentModel)
            tryVerify(() => module.documentModel.isDual, 5000)
            openDialog(dialog)
            const streams = part(dialog, "streamComboBox")
            compare(streams.model, ["IR + Visible, single file", "IR + Visible, two separate files", "IR Only",
                                    "Visible Only"])
            compare(streams.currentText, "IR + Visible, single file")
            pick(streams, "IR + Visible, two separate files")
            verify(dialog.model.showSuffixes)
            const ir = part(dialog, "irFileSuffixTextField")
            const vis = part(dialog, "visFileSuffixTextField")
            verify(ir.visible && vis.visible)
            compare(ir.text, "_IR")
            compare(vis.text, "_VIS")
            pick(streams, "IR Only")
            verify(!ir.visible)
            closeDialog(dialog)
        }

        // ---- the Extract rule, suffixes, the question --------------------------

        function test_theExtractRule_data() {
            return [
                { tag: "defaults", ir: "_IR", vis: "_VIS", can: true },
                { tag: "equal", ir: "_X", vis: "_X", can: false },
                { tag: "letter case differs", ir: "_x", vis: "_X", can: true },
                { tag: "ir empty", ir: "", vis: "_VIS", can: false },
                { tag: "visible empty", ir: "_IR", vis: "", can: false }
            ]
        }

        function test_theExtractRule(data) {
            const module = openRecording(named("rule"))
            const dialog = extractDialogOf(module)
            ImageViewSupport.reportTwoStreams(module.documentModel)
            tryVerify(() => module.documentModel.isDual, 5000)
            openDialog(dialog)
            const extract = part(dialog, "extractButton")
            // Hidden suffixes: Extract whatever the base name holds.
            replaceText(part(dialog, "baseFilenameTextField"), "")
            verify(extract.enabled)
            dialog.model.stream = ExtractModel.STREAM_ALL_SEPARATE_FILES
            const ir = part(dialog, "irFileSuffixTextField")
            const vis = part(dialog, "visFileSuffixTextField")
            replaceText(ir, data.ir)
            replaceText(vis, data.vis)
            compare(dialog.canExtract(), data.can)
            compare(extract.enabled, data.can)
            // Texts in the fields decide, not the model's.
            compare(dialog.model.irFileSuffix, "_IR")
            closeDialog(dialog)
        }

        function test_suffixFieldsRefuseBlanksAndOutliveTheirModel() {
            const module = openRecording(named("suffix"))
            const dialog = extractDialogOf(module)
            ImageViewSupport.reportTwoStreams(module.documentModel)
            tryVerify(() => module.documentModel.isDual, 5000)
            dialog.model.stream = ExtractModel.STREAM_ALL_SEPARATE_FILES
            openDialog(dialog)
            const ir = part(dialog, "irFileSuffixTextField")
            windowView().requestActivate()
            tryVerify(() => windowView().active, 2000)
            waitForRendering(ir)
            mouseClick(ir)
            tryVerify(() => ir.activeFocus, 2000)
            ir.selectAll()
            ImageViewSupport.keyClick(windowView(), Qt.Key_Minus)
            ImageViewSupport.keyClick(windowView(), Qt.Key_T)
            ImageViewSupport.keyClick(windowView(), Qt.Key_Space)
            ImageViewSupport.keyClick(windowView(), Qt.Key_H)
            compare(ir.text, "-th", "the blank is refused")
            ImageViewSupport.keyClick(windowView(), Qt.Key_Return)
            compare(dialog.model.irFileSuffix, "-th")
            // Cleared: not acceptable, the stored suffix stays.
            replaceText(ir, "")
            ImageViewSupport.keyClick(windowView(), Qt.Key_Return)
            verify(!part(dialog, "extractButton").enabled)
            compare(dialog.model.irFileSuffix, "-th")
            closeDialog(dialog)
            // A new model reads the stored suffixes.
            const fresh = createTemporaryObject(extractModelComponent, testCase)
            compare(fresh.irFileSuffix, "-th")
            compare(fresh.visFileSuffix, "_VIS")
        }

        // The question before existing output is replaced: singular for one
        // file, plural for two separate files even when one exists.
        function test_theOverwriteQuestion() {
            const module = openRecording(named("ask"))
            const dialog = extractDialogOf(module)
            const folder = TestSupport.newFolder(named("ask-out"))
            backend.lastDirectoryOpened = folder
            openDialog(dialog)
            // The file the extraction would write: the base name with the
            // extension of the worker's writer for these recordings.
            const extension = ".ats"
            const base = localPath(dialog.model.outputDirUri) + "/" + dialog.model.outputName
            verify(!dialog.model.checkIfOutputExists())
            verify(ImageViewSupport.touchFile(base + extension))
            verify(dialog.model.checkIfOutputExists())
            const done = spy(module.documentModel, "exportDone")
            mouseClick(part(dialog, "extractButton"))
            const overwrite = findChild(dialog, "overwriteCheckDialog")
            verify(overwrite, "the question")
            tryVerify(() => overwrite.opened, 2000)
            compare(overwrite.title, "Overwrite?")
            compare(findChild(overwrite.contentItem, "overwriteQuestionText").text,
                    "The output file already exists. Do you want to overwrite it?")
            mouseClick(overwrite.standardButton(Dialog.No))
            tryVerify(() => !overwrite.visible, 2000)
            verify(dialog.visible, "No returns to the dialog")
            compare(done.count, 0)
            // Two separate files, only the infrared one there.
            ImageViewSupport.reportTwoStreams(module.documentModel)
            tryVerify(() => module.documentModel.isDual, 5000)
            dialog.model.stream = ExtractModel.STREAM_ALL_SEPARATE_FILES
            dialog.model.outputName = "pair"
            const pairBase = localPath(dialog.model.outputDirUri) + "/pair"
            verify(!dialog.model.checkIfOutputExists())
            verify(ImageViewSupport.touchFile(pairBase + "_IR" + extension))
            verify(dialog.model.checkIfOutputExists())
            mouseClick(part(dialog, "extractButton"))
            tryVerify(() => overwrite.opened, 2000)
            compare(findChild(overwrite.contentItem, "overwriteQuestionText").text,
                    "At least one output file already exists. Do you want to overwrite them?")
            mouseClick(overwrite.standardButton(Dialog.Yes))
            tryVerify(() => !overwrite.visible && !dialog.visible, 2000)
            tryVerify(() => done.count === 1, 10000, "handed to the document")
        }
    }
}
