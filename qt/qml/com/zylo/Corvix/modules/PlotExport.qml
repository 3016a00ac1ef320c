import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// What the plot modules share around their graph: the dark background that
// flashes white once a picture is saved, the export popup with its CSV and
// PNG actions, the two save dialogs, the checks and messages of both
// exports, and the module's timed messages. A module declares it before its
// other parts, so that they lie above the background, and gives what
// differs: the model that writes the CSV (`save(urlText)` answering whether
// the file was written), the text of a failed CSV, the dialogs' names, what
// happens to a chosen CSV file (csvFileChosen: most write it at once with
// exportCsvTo) and what the picture leaves out (grabStarting, grabEnded).
// Files are named by their local path in every message.
Rectangle {
    id: plotExport
    objectName: "grabToImageBackgroundHelperRectangle"

    // The module: what the picture shows.
    required property Item module
    required property var moduleModel
    required property Backend backend
    required property var plotModel
    required property ModuleDisplayMessage message
    // The window view, for its message box; null outside a window.
    required property var app

    property alias csvDialogName: saveCsvDialog.objectName
    property alias pngDialogName: savePngDialog.objectName
    //: Title of the CSV save dialog. Keep "CSV" untranslated.
    property string csvDialogTitle: qsTr("Save CSV file")
    //: Title of the PNG save dialog. Keep "PNG" untranslated.
    property string pngDialogTitle: qsTr("Save PNG file")
    // The message of a CSV file the model could not write.
    property string csvFailedText: qsTr("Cannot write to file or directory.")

    readonly property alias popup: exportPopup

    // The popup's CSV action, before its dialog opens.
    signal csvExportRequested()
    // The file accepted in the CSV dialog, as its URL text.
    signal csvFileChosen(string urlText)
    // Around the picture: the module hides what the picture leaves out and
    // shows it again afterwards, whether or not the picture was saved.
    signal grabStarting()
    signal grabEnded()

    anchors.fill: parent
    color: "#333333"
    border.width: 0

    // ---- messages -------------------------------------------------------------

    function showMessage(text) {
        if (text === undefined || text === null || text === "")
            return
        moduleModel.displayMessage = text
        message.start()
    }

    function showConflictMessage(text) {
        message.popupBackgroundColor = ZyloColors.zyloAccentOrange
        showMessage(text)
    }

    function showMessageBox(text) {
        if (app)
            app.showMessageBoxWithText(text)
    }

    // ---- popups of the module's bar ---------------------------------------------

    // The export popup of the module's export button: left of the button,
    // placed on every click, also the one that closes it.
    function toggleExportPopup(button) {
        if (!app)
            return
        exportPopup.parent = button.Overlay.overlay
        App.togglePlacedPopup(exportPopup, () => App.findXYToPlacePopupLeftOfButton(exportPopup, module, button, 0, 4))
    }

    // A configuration popup of the module's wrench: over a neighbouring
    // frame when the module's frame has one, else left of the button; while
    // it shows, the tab's other frames dim and the frame's action bar is off
    // (the popup gives both back as it hides).
    function toggleConfigPopup(popup, button) {
        const frame = moduleModel ? moduleModel.frame : null
        if (!frame || !app)
            return
        popup.parent = button.Overlay.overlay
        const opened = App.togglePlacedPopup(popup, () => App.frameOffersASide(frame)
                                                 ? App.findXYToPlacePopupOutsideOfModule(popup, module, frame)
                                                 : App.findXYToPlacePopupLeftOfButton(popup, module, button, 0, 1))
        if (!opened)
            return
        if (frame.tab)
            frame.tab.dimAllFramesExcept(frame)
        frame.actionBarEnabled = false
    }

    // ---- export -------------------------------------------------------------

    // The accepted CSV dialog's flow, given the chosen file's URL text.
    function exportCsvTo(urlText) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(urlText)
        const shown = backend.localPathAndFileFromQmlPath(urlText)
        if (!backend.fileIsWritableOrDoesntExist(urlText)) {
            showMessageBox(qsTr("Cannot write to file or directory.") + "\r\n" + shown)
            return false
        }
        if (plotModel && plotModel.save(urlText)) {
            showMessage(qsTr("CSV file saved.") + "\r\n" + shown)
            return true
        }
        showMessageBox(csvFailedText + "\r\n" + shown)
        return false
    }

    function restoreDimmingOnce() {
        message.complete.disconnect(restoreDimmingOnce)
        message.dimmedBackgroundColor = message.designedDimmedBackgroundColor
    }

    // The saved picture's flash and message; the message does not dim the
    // module, so that the flash shows through it.
    function pngSaved(fname) {
        flashAnimation.restart()
        message.complete()
        message.dimmedBackgroundColor = "transparent"
        message.complete.disconnect(restoreDimmingOnce)
        message.complete.connect(restoreDimmingOnce)
        showMessage(qsTr("PNG file saved.") + "\r\n" + fname)
    }

    // The accepted PNG dialog's flow, given the chosen file's URL text.
    function exportPngTo(urlText) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(urlText)
        savePngDialog.fname = backend.localPathAndFileFromQmlPath(urlText)
        const fname = savePngDialog.fname
        if (!backend.fileIsWritableOrDoesntExist(urlText)) {
            showMessageBox(qsTr("Cannot write to file or directory.") + "\r\n" + fname)
            return false
        }
        grabStarting()
        const started = module.grabToImage(function(result) {
            const ok = backend.saveImageToFile(result.image, fname)
            plotExport.grabEnded()
            if (ok)
                plotExport.pngSaved(fname)
            else
                plotExport.showMessageBox(qsTr("Failed to create PNG file.") + "\r\n" + fname)
        })
        if (!started) {
            grabEnded()
            showMessageBox(qsTr("Failed to create PNG file.") + "\r\n" + fname)
        }
        return started
    }

    // ---- children, in order ----------------------------------------------------

    SequentialAnimation {
        id: flashAnimation
        loops: 1
        running: false
        alwaysRunToEnd: true
        PropertyAction {
            target: plotExport
            property: "color"
            value: "white"
        }
        ColorAnimation {
            target: plotExport
            property: "color"
            from: "white"
            to: "#333333"
            easing.type: Easing.InCurve
            duration: 800
        }
    }

    WidgetFileDialog {
        id: saveCsvDialog
        folder: plotExport.backend.lastDirectoryOpened
        selectExisting: false
        selectMultiple: false
        selectFolder: false
        title: plotExport.csvDialogTitle
        nameFilters: [plotExport.backend.fileDialogHelper.csvFilter]
        selectedNameFilter: plotExport.backend.fileDialogHelper.csvFilter
        onAccepted: plotExport.csvFileChosen(fileUrl.toString())
    }

    WidgetFileDialog {
        id: savePngDialog
        // The local path of the file last chosen.
        property string fname: "default"
        folder: plotExport.backend.lastDirectoryOpened
        selectExisting: false
        selectMultiple: false
        selectFolder: false
        title: plotExport.pngDialogTitle
        nameFilters: [plotExport.backend.fileDialogHelper.pngFilter]
        selectedNameFilter: plotExport.backend.fileDialogHelper.pngFilter
        onAccepted: plotExport.exportPngTo(fileUrl.toString())
    }

    Popup {
        id: exportPopup
        objectName: "exportPopup"
        parent: plotExport.app ? Overlay.overlay : null
        padding: 4
        clip: true
        background: Rectangle {
            color: "black"
            border.width: 1
            border.color: "#22222b"
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

        ColumnLayout {
            spacing: 4
            FaIconWithTextButton {
                objectName: "exportCsvButton"
                Layout.preferredWidth: designedWidth
                Layout.preferredHeight: designedHeight
                faIconText: "\uf0f6"
                //: Keep "CSV" untranslated.
                translatableText: qsTr("Export measurements to CSV")
                onClicked: {
                    plotExport.csvExportRequested()
                    if (!saveCsvDialog.visible) {
                        saveCsvDialog.folder = plotExport.backend.lastDirectoryOpened
                        saveCsvDialog.open()
                    }
                    exportPopup.close()
                }
            }
            FaIconWithTextButton {
                objectName: "exportPngButton"
                Layout.preferredWidth: designedWidth
                Layout.preferredHeight: designedHeight
                faIconText: "\uf1c5"
                //: Keep "PNG" untranslated.
                translatableText: qsTr("Export image to PNG")
                onClicked: {
                    if (!savePngDialog.visible) {
                        savePngDialog.folder = plotExport.backend.lastDirectoryOpened
                        savePngDialog.open()
                    }
                    exportPopup.close()
                }
            }
        }
    }
}
