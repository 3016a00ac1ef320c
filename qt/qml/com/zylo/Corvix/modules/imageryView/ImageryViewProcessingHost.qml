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

    // The popups and dialogs are made by their loaders after the view's turn
    // (or at once by the first asker): made with the view, they held up the
    // click that placed it. The camera's correction menu and calibration
    // window wait for a live view's first use; a recording's view has
    // neither. A loader's `item` is null until then.
    readonly property alias blixActionsPopupLoader: blixActionsPopupLoader
    readonly property alias objectParametersPopupLoader: objectParametersPopupLoader
    readonly property alias imageEnhancementPopupLoader: imageEnhancementPopupLoader
    readonly property alias manageFiltersPopupLoader: manageFiltersPopupLoader
    readonly property alias spatialCalibrationWindowLoader: spatialCalibrationWindowLoader
    readonly property alias cocaPopupLoader: cocaPopupLoader
    // The correction menu, once a live view has made it.
    readonly property var cocaPopup: cocaPopupLoader.item
    readonly property alias badPixelInfoPopupLoader: badPixelInfoPopupLoader
    readonly property alias userCalibrationWindowLoader: userCalibrationWindowLoader
    // The module's calibration window, once a live view has made it.
    readonly property var userCalibrationWindow: userCalibrationWindowLoader.item

    // While a file's open is awaited for the useless-pair check.
    property bool uselessPairCheckPending: false

    anchors.fill: parent

    // ---- The camera's correction menu and calibration window ------------------

    // Both belong to a live view and are made the first time it asks for
    // them; a recording's view never makes them and gets null.
    function correctionMenu() {
        return ivModule.safeGetIsLive() ? cocaPopupLoader.make() : null
    }

    function calibrationWindow() {
        return ivModule.safeGetIsLive() ? userCalibrationWindowLoader.make() : null
    }

    // ---- Alignment guidance -------------------------------------------------

    // A question due while the view is in no window yet (made ahead for a
    // module that waits for its frame): asked once the view is in one.
    property bool guidancePending: false
    property bool timeGuidancePending: false

    Connections {
        target: ivModule
        function onAppChanged() {
            if (!ivModule.app)
                return
            if (processingHost.guidancePending) {
                processingHost.guidancePending = false
                processingHost.checkIfNeedToGuideUserTowardsAlignment()
            }
            if (processingHost.timeGuidancePending) {
                processingHost.timeGuidancePending = false
                processingHost.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly()
            }
        }
    }

    function checkIfNeedToGuideUserTowardsAlignment() {
        const doc = ivModule.documentModel
        if (!doc)
            return
        if (!ivModule.app) {
            guidancePending = true
            return
        }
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
        if (!ivModule.app) {
            timeGuidancePending = true
            return
        }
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
        }).then(() => blixActionsPopupLoader.make().showImageAlignmentWindow(), () => {})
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
        }).then(() => blixActionsPopupLoader.make().showTimeAlignmentWindow(), () => {})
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
            warningUselessDualOpenDialogLoader.make().open()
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
        const popup = blixActionsPopupLoader.item
        if (!popup)
            return
        if (popup.imageAlignmentWindow)
            popup.imageAlignmentWindow.destroy()
        if (popup.timeAlignmentWindow)
            popup.timeAlignmentWindow.destroy()
    }

    // ---- Fusion and alignment ----------------------------------------------

    FirstUseLoader {
        id: warningUselessDualOpenDialogLoader
        objectName: "warningUselessDualOpenDialogLoader"
        makeWhenIdle: true
        sourceComponent: WarningUselessDualOpenDialog {
            objectName: "warningUselessDualOpenDialog"
            // Centred on the module, not on the window.
            parent: processingHost.ivModule
            x: (processingHost.ivModule.width - width) / 2
            y: (processingHost.ivModule.height - height) / 2
            backend: processingHost.ivModule.backend
            documentModel: processingHost.ivModule.documentModel
            imageryViewModuleModel: processingHost.ivModule.model
        }
    }

    // Its help dialog is made with it.
    FirstUseLoader {
        id: blixActionsPopupLoader
        objectName: "blixActionsPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewBlixActionsPopup {
            objectName: "blixActionsPopup"
            parent: processingHost.ivModule.hostedPopupParent
            documentModel: processingHost.ivModule.documentModel
            backend: processingHost.ivModule.backend
            blixHelpDialog: blixHelpDialogLoader.make()
            imageryViewModuleModel: processingHost.ivModule.moduleModel
            needToRealignImage: false
            realignImageReason: ""
            needToRealignTime: processingHost.ivModule.documentModel
                               ? processingHost.ivModule.documentModel.timeAlignMayBeInvalid : false
            realignTimeReason: qsTr("Time Alignment may be invalid. Open the Time Alignment window and repeat the process.")
            onAboutToHide: processingHost.ivModule.clearFrameDimming()
            onClearAlignmentsRequested: processingHost.ivModule.askUserIfTheyWantToClearAlignments()
        }
    }

    FirstUseLoader {
        id: blixHelpDialogLoader
        objectName: "blixHelpDialogLoader"
        readonly property var actions: blixActionsPopupLoader.item
        sourceComponent: BlixHelpDialog {
            objectName: "blixHelpDialog"
            parent: processingHost.ivModule.hostedPopupParent
            blixActionsPopupButtonHeight: blixHelpDialogLoader.actions ? blixHelpDialogLoader.actions.buttonHeight : 40
            imageAlignmentWindowTxText: blixHelpDialogLoader.actions
                                        ? blixHelpDialogLoader.actions.performImageAlignmentWindowTxText : ""
            timeAlignmentWindowTxText: blixHelpDialogLoader.actions
                                       ? blixHelpDialogLoader.actions.performTimeAlignmentWindowTxText : ""
            irMonitorModuleTxText: blixHelpDialogLoader.actions ? blixHelpDialogLoader.actions.irMonitorModuleTxText : ""
            visibleMonitorModuleTxText: blixHelpDialogLoader.actions
                                        ? blixHelpDialogLoader.actions.visibleMonitorTxText : ""
            clearAlignmentsTxText: blixHelpDialogLoader.actions ? blixHelpDialogLoader.actions.clearAlignmentTxText : ""
        }
    }

    // ---- Object parameters, filters, enhancement ----------------------------

    FirstUseLoader {
        id: objectParametersPopupLoader
        objectName: "objectParametersPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewObjectParametersPopup {
            objectName: "objectParametersPopup"
            parent: processingHost.ivModule.hostedPopupParent
            backend: processingHost.ivModule.backend
            documentModel: processingHost.ivModule.documentModel
            onAboutToHide: processingHost.ivModule.clearFrameDimming()
        }
    }

    // Its add dialog is made with it.
    FirstUseLoader {
        id: manageFiltersPopupLoader
        objectName: "manageFiltersPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewManageFiltersPopup {
            objectName: "imageryViewManageFiltersPopup"
            parent: processingHost.ivModule.hostedPopupParent
            backend: processingHost.ivModule.backend
            ivmModel: processingHost.ivModule.model
            addFilterDlg: addFilterDialogLoader.make()
            onAboutToHide: processingHost.ivModule.clearFrameDimming()
        }
    }

    FirstUseLoader {
        id: addFilterDialogLoader
        objectName: "addFilterDialogLoader"
        sourceComponent: ImageryViewAddFilterDialog {
            objectName: "imageryViewAddFilterDialog"
            parent: processingHost.ivModule.hostedPopupParent
            documentModel: processingHost.ivModule.documentModel
            moduleModel: processingHost.ivModule.model
        }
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
    // the bad-pixel editor. Made the first time a live view asks for it
    // (correctionMenu()): a recording's view never shows it.
    FirstUseLoader {
        id: cocaPopupLoader
        objectName: "cocaPopupLoader"
        sourceComponent: ImageryViewCoCaPopup {
            objectName: "cocaPopup"
            parent: processingHost.ivModule.hostedPopupParent
            backend: processingHost.ivModule.backend
            imageryViewModuleModel: processingHost.ivModule.model
            bppModel: processingHost.ivModule.badPixelPickerModel
            onShowSuccessMessage: (message) => processingHost.ivModule.showMessageEx(message, 3000, ZyloColors.zyloAccentBlue)
            onShowFailureMessage: (message) => processingHost.ivModule.showMessageEx(message, 6000, ZyloColors.zyloAccentRed)
            onNewCal: {
                processingHost.calibrationWindow().newCal()
                if (processingHost.ivModule.model)
                    processingHost.ivModule.model.userCalibrationWindowModel.windowVisible = true
            }
            onEditCal: {
                processingHost.calibrationWindow().editCal()
                if (processingHost.ivModule.model)
                    processingHost.ivModule.model.userCalibrationWindowModel.windowVisible = true
            }
            // A window never made holds no calibration to clear.
            onClearCal: {
                if (userCalibrationWindowLoader.item)
                    userCalibrationWindowLoader.item.clearCal()
            }
        }
    }

    FirstUseLoader {
        id: badPixelInfoPopupLoader
        objectName: "badPixelInfoPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewBadPixelInfoPopup {
            objectName: "badPixelInfoPopup"
            parent: processingHost.ivModule.hostedPopupParent
            imageryViewModuleModel: processingHost.ivModule.model
            documentModel: processingHost.ivModule.documentModel
        }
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

    // One calibration window for the module's life, made the first time the
    // menu or the module model asks for it shown; its editor is made the
    // first time the window shows.
    FirstUseLoader {
        id: userCalibrationWindowLoader
        objectName: "userCalibrationWindowLoader"
        readonly property bool asked: processingHost.ivModule.model
                                      ? processingHost.ivModule.model.userCalibrationWindowModel.windowVisible : false
        onAskedChanged: {
            if (asked)
                processingHost.calibrationWindow()
        }
        Component.onCompleted: {
            if (asked)
                processingHost.calibrationWindow()
        }
        sourceComponent: UserCalibrationWindow {
            objectName: "userCalibrationWindow"
            imageryViewModuleModel: processingHost.ivModule.model
            backend: processingHost.ivModule.backend
        }
    }
}
