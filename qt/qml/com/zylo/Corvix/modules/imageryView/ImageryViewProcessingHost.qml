import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image view's processing family: what changes the values or the
// picture of the document. Fusion and alignment (the fusion tools popup
// with its help, the alignment questions, the warning about a pair that
// cannot be fused), object parameters, the filter chain with its add
// dialog, image enhancement, spatial calibration, and the camera's user
// correction and calibration (the correction menu, the bad-pixel legend,
// the user calibration and user correction windows). Fusion tools,
// alignment windows and correction or calibration dialogs go here.
Item {
    id: processingHost

    // The module view (`ImageryViewModule`) whose popups these are.
    required property Item ivModule
    // The module's picture, whose picture-in-picture editor the image
    // enhancement popup switches.
    required property RoiImageView pictureView

    readonly property alias blixActionsPopup: blixActionsPopup
    readonly property alias blixHelpDialog: blixHelpDialog
    readonly property alias objectParametersPopup: objectParametersPopup
    readonly property alias imageEnhancementPopupLoader: imageEnhancementPopupLoader
    readonly property alias imageryViewManageFiltersPopup: imageryViewManageFiltersPopup
    readonly property alias imageryViewAddFilterDialog: imageryViewAddFilterDialog
    readonly property alias spatialCalibrationWindowLoader: spatialCalibrationWindowLoader
    readonly property alias warningUselessDualOpenDialog: warningUselessDualOpenDialog
    readonly property alias cocaPopup: cocaPopup
    readonly property alias badPixelInfoPopup: badPixelInfoPopup
    readonly property alias userCalibrationWindowLoader: userCalibrationWindowLoader
    // The module's calibration window (made with the host).
    readonly property var userCalibrationWindow: userCalibrationWindowLoader.item

    // While a file's open is awaited for the useless-pair check.
    property bool uselessPairCheckPending: false

    anchors.fill: parent

    // ---- Alignment guidance -------------------------------------------------

    function checkIfNeedToGuideUserTowardsAlignment() {
        const doc = ivModule.documentModel
        if (!doc)
            return
        const liveSource = ivModule.liveSource
        if (doc.isFile && doc.filePlayer) {
            if (!doc.filePlayer.opened)
                return
        } else if (doc.isLive && liveSource) {
            if (!liveSource.connected)
                return
        } else {
            return
        }
        if (doc.canImageAlign && !doc.hasImageAlign)
            askUserIfTheyWantToImageAlign()
        else if (doc.canImageAlign && doc.hasImageAlign && doc.canTimeAlign && !doc.hasTimeAlign)
            askUserIfTheyWantToTimeAlign()
    }

    function checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly() {
        const doc = ivModule.documentModel
        if (doc && doc.canTimeAlign && !doc.hasTimeAlign)
            askUserIfTheyWantToTimeAlign()
    }

    // The text of an alignment question: its first line, the two sources
    // and its last line, joined by CR LF.
    function alignmentQuestionText(firstLine, lastLine) {
        const doc = ivModule.documentModel
        const alignment = doc ? doc.alignment : null
        const irName = alignment ? alignment.irDisplayName : ""
        const visName = alignment ? alignment.visDisplayName : ""
        return [firstLine, "", "  - " + irName, "  - " + visName, "", lastLine].join("\r\n")
    }

    function askUserIfTheyWantToImageAlign() {
        const app = ivModule.app
        if (!app)
            return
        app.showConfirmationDialog({
            title: qsTr("BLIX Image Alignment"),
            text: alignmentQuestionText(qsTr("These sources have not had their images aligned with BLIX:"),
                                        qsTr("Align their images now?")),
            confirmButtonText: qsTr("Align Images"),
            denyButtonText: qsTr("Don't Align")
        }).then(() => blixActionsPopup.showImageAlignmentWindow(), () => {})
    }

    function askUserIfTheyWantToTimeAlign() {
        const app = ivModule.app
        if (!app)
            return
        app.showConfirmationDialog({
            title: qsTr("BLIX Time Alignment"),
            text: alignmentQuestionText(qsTr("These sources have not had their time aligned with BLIX:"),
                                        qsTr("Align their time now?")),
            confirmButtonText: qsTr("Align Time"),
            denyButtonText: qsTr("Don't Align")
        }).then(() => blixActionsPopup.showTimeAlignmentWindow(), () => {})
    }

    function askUserIfTheyWantToClearAlignments() {
        const app = ivModule.app
        if (!app)
            return
        app.showConfirmationDialog({
            title: qsTr("Confirm"),
            text: qsTr("Are you sure that you want to clear the Image Alignment and Time Alignment?"),
            confirmButtonText: qsTr("Clear Alignments"),
            denyButtonText: qsTr("Keep Alignments")
        }).then(() => {
            const doc = ivModule.documentModel
            if (!doc)
                return
            doc.timeAlignment.clear()
            doc.alignment.clear()
        }, () => {})
    }

    // A visible recording of one frame cannot be fused; asked once the pair
    // has opened, since before that its frame count reads 0.
    function checkUselessPair() {
        const doc = ivModule.documentModel
        if (!doc || !doc.isDual || !doc.isFile || !doc.filePlayer || !doc.filePlayer.opened)
            return
        uselessPairCheckPending = false
        if (doc.filePlayer.visNumFrames <= 1) {
            warningUselessDualOpenDialog.open()
            // Paused before the first picture came: the frame it stands on
            // is shown under the warning.
            doc.filePlayer.jumpTo(doc.filePlayer.frameNumber)
        }
    }

    function onUselessPairPlayerOpenedChanged() {
        if (uselessPairCheckPending)
            checkUselessPair()
    }

    // The alignment windows the fusion tools opened go with the module.
    function destroyAlignmentWindows() {
        if (blixActionsPopup.imageAlignmentWindow)
            blixActionsPopup.imageAlignmentWindow.destroy()
        if (blixActionsPopup.timeAlignmentWindow)
            blixActionsPopup.timeAlignmentWindow.destroy()
    }

    // ---- Fusion and alignment ----------------------------------------------

    WarningUselessDualOpenDialog {
        id: warningUselessDualOpenDialog
        objectName: "warningUselessDualOpenDialog"
        // Centred on the module, not on the window.
        parent: processingHost.ivModule
        x: (processingHost.ivModule.width - width) / 2
        y: (processingHost.ivModule.height - height) / 2
        backend: processingHost.ivModule.backend
        documentModel: processingHost.ivModule.documentModel
        imageryViewModuleModel: processingHost.ivModule.model
    }

    ImageryViewBlixActionsPopup {
        id: blixActionsPopup
        objectName: "blixActionsPopup"
        parent: processingHost.ivModule.hostedPopupParent
        documentModel: processingHost.ivModule.documentModel
        backend: processingHost.ivModule.backend
        blixHelpDialog: blixHelpDialog
        imageryViewModuleModel: processingHost.ivModule.moduleModel
        needToRealignImage: false
        realignImageReason: ""
        needToRealignTime: processingHost.ivModule.documentModel
                           ? processingHost.ivModule.documentModel.timeAlignMayBeInvalid : false
        realignTimeReason: qsTr("Time Alignment may be invalid. Open the Time Alignment window and repeat the process.")
        onAboutToHide: processingHost.ivModule.clearFrameDimming()
        onClearAlignmentsRequested: processingHost.ivModule.askUserIfTheyWantToClearAlignments()
    }

    BlixHelpDialog {
        id: blixHelpDialog
        objectName: "blixHelpDialog"
        parent: processingHost.ivModule.hostedPopupParent
        blixActionsPopupButtonHeight: blixActionsPopup.buttonHeight
        imageAlignmentWindowTxText: blixActionsPopup.performImageAlignmentWindowTxText
        timeAlignmentWindowTxText: blixActionsPopup.performTimeAlignmentWindowTxText
        irMonitorModuleTxText: blixActionsPopup.irMonitorModuleTxText
        visibleMonitorModuleTxText: blixActionsPopup.visibleMonitorTxText
        clearAlignmentsTxText: blixActionsPopup.clearAlignmentTxText
    }

    // ---- Object parameters, filters, enhancement ----------------------------

    ImageryViewObjectParametersPopup {
        id: objectParametersPopup
        objectName: "objectParametersPopup"
        parent: processingHost.ivModule.hostedPopupParent
        backend: processingHost.ivModule.backend
        documentModel: processingHost.ivModule.documentModel
        onAboutToHide: processingHost.ivModule.clearFrameDimming()
    }

    ImageryViewManageFiltersPopup {
        id: imageryViewManageFiltersPopup
        objectName: "imageryViewManageFiltersPopup"
        parent: processingHost.ivModule.hostedPopupParent
        backend: processingHost.ivModule.backend
        ivmModel: processingHost.ivModule.model
        addFilterDlg: imageryViewAddFilterDialog
        onAboutToHide: processingHost.ivModule.clearFrameDimming()
    }

    ImageryViewAddFilterDialog {
        id: imageryViewAddFilterDialog
        objectName: "imageryViewAddFilterDialog"
        parent: processingHost.ivModule.hostedPopupParent
        documentModel: processingHost.ivModule.documentModel
        moduleModel: processingHost.ivModule.model
    }

    // Made the first time its button opens it.
    FirstUseLoader {
        id: imageEnhancementPopupLoader
        objectName: "imageEnhancementPopupLoader"
        sourceComponent: ImageEnhancementPopup {
            objectName: "imageEnhancementPopup"
            parent: processingHost.ivModule.hostedPopupParent
            backend: processingHost.ivModule.backend
            documentModel: processingHost.ivModule.documentModel
            pipRoiEditorEnabled: processingHost.pictureView.pipRoiEditorEnabled
            unitName: processingHost.ivModule.getUnitName()
            windowModel: {
                const model = processingHost.ivModule.model
                return model && model.frame && model.frame.tab ? model.frame.tab.window : null
            }
            onAboutToHide: processingHost.ivModule.clearFrameDimming()
            onPipRoiEditorEnabledChanged: processingHost.pictureView.pipRoiEditorEnabled = pipRoiEditorEnabled
        }
    }

    // ---- Calibration and correction ------------------------------------------

    // Made the first time the calibration model asks for it shown.
    FirstUseLoader {
        id: spatialCalibrationWindowLoader
        objectName: "spatialCalibrationWindowLoader"
        readonly property bool asked: processingHost.ivModule.model
                                      ? processingHost.ivModule.model.spatialCalibrationModel.windowVisible : false
        onAskedChanged: {
            if (asked)
                make()
        }
        Component.onCompleted: {
            if (asked)
                make()
        }
        sourceComponent: SpatialCalibrationWindow {
            objectName: "spatialCalibrationWindow"
            visible: processingHost.ivModule.model ? processingHost.ivModule.model.spatialCalibrationModel.windowVisible
                                                   : false
            imageryViewModuleModel: processingHost.ivModule.model
            spatialCalModel: processingHost.ivModule.model ? processingHost.ivModule.model.spatialCalibrationModel : null
            onClosing: {
                if (spatialCalModel)
                    spatialCalModel.windowVisible = false
            }
        }
    }

    // The camera's correction menu: user correction, user calibration and
    // the bad-pixel editor.
    ImageryViewCoCaPopup {
        id: cocaPopup
        objectName: "cocaPopup"
        parent: processingHost.ivModule.hostedPopupParent
        backend: processingHost.ivModule.backend
        imageryViewModuleModel: processingHost.ivModule.model
        bppModel: processingHost.ivModule.badPixelPickerModel
        onShowSuccessMessage: (message) => processingHost.ivModule.showMessageEx(message, 3000, ZyloColors.zyloAccentBlue)
        onShowFailureMessage: (message) => processingHost.ivModule.showMessageEx(message, 6000, ZyloColors.zyloAccentRed)
        onNewCal: {
            userCalibrationWindowLoader.make().newCal()
            if (processingHost.ivModule.model)
                processingHost.ivModule.model.userCalibrationWindowModel.windowVisible = true
        }
        onEditCal: {
            userCalibrationWindowLoader.make().editCal()
            if (processingHost.ivModule.model)
                processingHost.ivModule.model.userCalibrationWindowModel.windowVisible = true
        }
        // A window never made holds no calibration to clear.
        onClearCal: {
            if (userCalibrationWindowLoader.item)
                userCalibrationWindowLoader.item.clearCal()
        }
    }

    ImageryViewBadPixelInfoPopup {
        id: badPixelInfoPopup
        objectName: "badPixelInfoPopup"
        parent: processingHost.ivModule.hostedPopupParent
        imageryViewModuleModel: processingHost.ivModule.model
        documentModel: processingHost.ivModule.documentModel
    }

    // Only a camera document loads it, decided once when the module is
    // complete: a camera that drops later must not destroy a wizard in the
    // middle of a correction.
    Loader {
        objectName: "userCorrectionWindowLoader"
        asynchronous: false
        Component.onCompleted: {
            if (processingHost.ivModule.safeGetIsLive())
                setSource(Qt.resolvedUrl("../../windows/UserCorrectionWindow.qml"),
                          { backend: processingHost.ivModule.backend,
                            imageryViewModuleModel: processingHost.ivModule.model })
        }
    }

    // One calibration window for the module's life; its editor is made the
    // first time the window shows: most image views never show one.
    FirstUseLoader {
        id: userCalibrationWindowLoader
        objectName: "userCalibrationWindowLoader"
        Component.onCompleted: make()
        sourceComponent: UserCalibrationWindow {
            objectName: "userCalibrationWindow"
            imageryViewModuleModel: processingHost.ivModule.model
            backend: processingHost.ivModule.backend
        }
    }
}
