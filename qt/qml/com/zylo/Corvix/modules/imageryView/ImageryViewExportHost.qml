import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image view's export family: the command bar's export actions, the
// export dialog they open in a mode, the extract dialog (never loaded by
// the player), and the progress of a running export with its end. Export
// dialogs of the image view go here.
Item {
    id: exportHost

    // The module view (`ImageryViewModule`) whose popups these are.
    required property Item ivModule
    // The module's picture, which the export dialog writes from.
    required property RoiImageView pictureView

    // Made in a turn after the view's, or at once by its button (its
    // loader); null until then.
    readonly property alias exportActionsPopupLoader: exportActionsPopupLoader
    readonly property var imageryViewExportActionsPopup: exportActionsPopupLoader.item
    // Made in a turn after the view (see exportDialogLoader); null
    // until then: openers make it with makeExportDialog().
    readonly property ExportDialog exportDialog: exportDialogLoader.item
    readonly property alias extractDialogLoader: extractDialogLoader
    readonly property alias moduleProgressPopupLoader: moduleProgressPopupLoader
    // The edition as this family reads it; the tests of the other edition
    // set it, which offers the player package and the extract dialog.
    property bool isPlayer: ivModule.backend ? ivModule.backend.isPlayer : true

    anchors.fill: parent

    // The extract dialog is made once, for a file document outside the
    // player: when the module is complete, or when a test sets the other
    // edition afterwards.
    function prepareExtractDialog() {
        const doc = ivModule.documentModel
        if (isPlayer || !ivModule.backend || !doc || !doc.isFile || extractDialogLoader.source.toString() !== "")
            return
        extractDialogLoader.setSource(Qt.resolvedUrl("../../dialogs/ExtractDialog.qml"),
                                      { backend: ivModule.backend, documentModel: doc })
    }
    onIsPlayerChanged: prepareExtractDialog()

    function makeExportDialog() {
        return exportDialogLoader.make()
    }

    function showExportDialog(mode) {
        const dialog = makeExportDialog()
        if (dialog.visible)
            return
        dialog.model.exportMode = mode
        dialog.parent = ivModule.hostedPopupParent
        dialog.open()
    }

    // The model's export-image hotkey.
    function exportImageHotkey() {
        makeExportDialog().exportImageHotkey()
    }

    function showExtractDialog() {
        const dialog = extractDialogLoader.item
        if (!dialog || dialog.visible)
            return
        dialog.parent = ivModule.hostedPopupParent
        dialog.open()
    }

    function filePlayerExportProgress(current, total, pass, passes, useFrameNumbers, done) {
        const doc = ivModule.documentModel
        if (!doc || !doc.filePlayer || !doc.filePlayer.opened)
            return
        if (!doc.isFile || !ivModule.isMultipleFrameFile())
            return
        ivModule.model.allButtonsEnabled = current === total
        const moduleProgressPopup = moduleProgressPopupLoader.make()
        moduleProgressPopup.current = current
        moduleProgressPopup.total = total
        moduleProgressPopup.primaryActionText = passes > 1 ? qsTr("Exporting file pass %1 of %2").arg(pass).arg(passes)
                                                           : qsTr("Exporting file")
        if (!moduleProgressPopup.visible)
            moduleProgressPopup.open()
        if (done) {
            moduleProgressPopup.progressDetailsText = qsTr("Done.")
            moduleProgressPopup.close()
        } else if (current < total) {
            moduleProgressPopup.progressDetailsText = useFrameNumbers ? qsTr("Writing frame %1...").arg(current)
                                                                      : qsTr("Writing file...")
        } else {
            moduleProgressPopup.progressDetailsText = qsTr("Encoding and packaging images...")
        }
    }

    function exportDone(success, message) {
        const doc = ivModule.documentModel
        if (!doc)
            return
        // The export is over however it ended: an abort or a failure sends
        // no last report with `done`, so the progress state ends here.
        if (moduleProgressPopupLoader.shown)
            moduleProgressPopupLoader.item.close()
        if (!ivModule.fileOpenFailed && !ivModule.cameraConnectFailed)
            ivModule.model.allButtonsEnabled = true
        const color = success ? ZyloColors.zyloAccentBlue : ZyloColors.zyloAccentRed
        const liveSource = ivModule.liveSource
        if (doc.filePlayer && doc.filePlayer.opened) {
            ivModule.showMessageEx(message, doc.isFile && ivModule.isMultipleFrameFile() ? 10000 : 5000, color)
        } else if (liveSource && liveSource.connected && liveSource.cameraModel) {
            ivModule.showMessageEx(message, 5000, color)
        }
    }

    // On the module, not on the window.
    FirstUseLoader {
        id: moduleProgressPopupLoader
        objectName: "moduleProgressPopupLoader"
        makeWhenIdle: true
        sourceComponent: ModuleProgressPopup {
            objectName: "moduleProgressPopup"
            parent: exportHost.ivModule
            x: (exportHost.ivModule.width - width) / 2
            y: (exportHost.ivModule.height - height) / 2
            allowAbort: true
            onAbortCalled: {
                if (exportHost.ivModule.documentModel)
                    exportHost.ivModule.documentModel.stopExport()
            }
        }
    }

    FirstUseLoader {
        id: exportActionsPopupLoader
        objectName: "exportActionsPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewExportActionsPopup {
            objectName: "imageryViewExportActionsPopup"
            parent: exportHost.ivModule.hostedPopupParent
            backend: exportHost.ivModule.backend
            documentModel: exportHost.ivModule.documentModel
            playerEdition: exportHost.isPlayer
            onShowExportDialog: (mode) => exportHost.ivModule.showExportDialog(mode)
            onShowExtractDialog: exportHost.ivModule.showExtractDialog()
        }
    }

    // The heaviest part of the family (hundreds of objects): made in the
    // turns after the view, or at once by the first opener, so that placing
    // the view waits only for what it shows.
    FirstUseLoader {
        id: exportDialogLoader
        objectName: "exportDialogLoader"
        makeWhenIdle: true
        sourceComponent: ExportDialog {
            objectName: "exportDialog"
            parent: exportHost.ivModule.hostedPopupParent
            roiImageView: exportHost.pictureView
            documentModel: exportHost.ivModule.documentModel
            backend: exportHost.ivModule.backend
        }
    }

    // The player never loads it.
    Loader {
        id: extractDialogLoader
        objectName: "extractDialogLoader"
        asynchronous: true
        Component.onCompleted: exportHost.prepareExtractDialog()
        onLoaded: item.parent = exportHost.ivModule.hostedPopupParent
    }
}
