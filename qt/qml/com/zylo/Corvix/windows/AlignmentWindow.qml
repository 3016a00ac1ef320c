import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.Corvix as Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image alignment wizard of an infrared and visible pair: made hidden
// by the fusion tools popup and kept. Showing it starts the document's
// image alignment and keeps both its pictures coming; closing it cancels
// the alignment and only hides it, and a close is refused while the model
// is busy. Its pages are the model's steps; the button row drives them.
ApplicationWindow {
    id: alignmentWindow

    required property DocumentModel documentModel
    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel

    readonly property AlignmentModel alignment: documentModel ? documentModel.alignment : null
    property int originalPaletteIndex: 0
    property int grayscalePaletteIndex: 0
    // Whether this window holds the document's two pictures: one guard, so
    // every push has its pop and the document's counts never drift.
    property bool holdsPictures: false
    // The points page is current (the palette follows it).
    readonly property bool pointsFormCurrent: stepStack.currentIndex === AlignmentModel.STEP_ALIGN
    readonly property bool anyPaneMaximized: alignmentPointsForm !== null
                                             && (alignmentPointsForm.irAlignWindowMaximized
                                                 || alignmentPointsForm.visAlignWindowMaximized
                                                 || alignmentPointsForm.alignedAlignWindowMaximized)
    // The step pages: the current one is made with the window, the others
    // one to a turn after it shows, so that the first show does not hold
    // the interface for all six; a page once made stays.
    property int nextPageToMake: 0
    readonly property Item alignmentPointsForm: alignmentPointsLoader.item
    readonly property Item previewAndAcceptForm: previewAndAcceptLoader.item
    // The information dialogs the pages open, named apart from the pages'
    // own properties (a page made by its loader would read its own).
    readonly property alias plateInfoDialog: alignmentPlateInfoDialog
    readonly property alias realignInfoDialog: whenToRealignInfoDialog
    readonly property alias placingInfoDialog: whatToConsiderInfoDialog

    function makePage(index) {
        const page = index >= 0 && index < stepStack.children.length ? stepStack.children[index] : null
        if (page && !page.active)
            page.active = true
    }

    function getTitle() {
        //: The wizard's window title; BLIX stays untranslated.
        return qsTr("BLIX Image Alignment") + " - "
               + (imageryViewModuleModel ? imageryViewModuleModel.sourceCameraIdentity : "")
    }

    function holdPictures(hold) {
        if (!documentModel || hold === holdsPictures)
            return
        holdsPictures = hold
        if (hold) {
            documentModel.pushWantIR()
            documentModel.pushWantVisible()
        } else {
            documentModel.popWantIR()
            documentModel.popWantVisible()
        }
    }

    function showConfirmationDialog(params) {
        return confirmationPromiseDialog.show(params)
    }

    // The preview's modes in the image view's terms: blend, QUVO and the
    // visible image; anything else blends.
    function convertPreviewFusionModeToFullOptionedMode(previewModeIndex) {
        switch (previewModeIndex) {
        case AlignmentModel.FUSION_QUVO:
            return ImageEnhancementModel.QUVO_FUSION_THERMAL_QUVO
        case AlignmentModel.FUSION_VISIBLE:
            return ImageEnhancementModel.QUVO_FUSION_DIGITAL_IMAGE
        default:
            return ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING
        }
    }

    function copyPreviewFusionModeToImageEnhancement() {
        if (!alignment)
            return
        const enhancement = documentModel.imageEnhancement
        enhancement.quvoFusionMode = convertPreviewFusionModeToFullOptionedMode(alignment.fusionMode)
        enhancement.quvoFusionBlend = alignment.fusionBlend
        enhancement.quvoFusionHcfAlpha = alignment.fusionAlpha
    }

    function switchManufacturingMode() {
        if (!alignment)
            return
        alignment.mfgMode = !alignment.mfgMode
        if (!alignment.mfgMode) {
            alignment.method = AlignmentModel.ALIGN_POINTS
            alignment.numPoints = 3
            alignment.numDistances = 1
        }
    }

    function restart() {
        showConfirmationDialog(restartAlignmentProcessParams).then(() => {
            if (alignment) {
                alignment.cancel()
                alignment.start()
            }
        }, () => {})
    }

    function nextOrFinish() {
        if (!alignment)
            return
        if (alignment.canFinish) {
            alignment.finish()
            // The process has ended (the store may still be running): the
            // window goes, there is nothing left to cancel.
            visible = false
            if (previewAndAcceptForm && previewAndAcceptForm.useQuvoFusionPreviewModeAsActual)
                copyPreviewFusionModeToImageEnhancement()
            if (imageryViewModuleModel)
                imageryViewModuleModel.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly()
        } else {
            alignment.next()
        }
    }

    function applyAlignment() {
        if (!alignment)
            return
        alignment.apply()
        if (previewAndAcceptForm && previewAndAcceptForm.useQuvoFusionPreviewModeAsActual)
            copyPreviewFusionModeToImageEnhancement()
    }

    function cancelAndClose() {
        if (alignment)
            alignment.cancel()
        closeNow()
    }

    // What a close does, done at once: a platform may deliver a window's
    // close later, and what follows a close here must find it hidden.
    function closeNow() {
        if (alignment && alignment.busy)
            return
        if (alignment)
            alignment.cancel()
        visible = false
    }

    // The application window's message dialog: a store that fails after
    // Finish is told there, this window being hidden by then.
    function tellApplicationWindow(text) {
        const appWindow = transientParent
        if (appWindow && typeof appWindow.showGenericMessageDialog === "function")
            appWindow.showGenericMessageDialog(text)
        else
            messageDialog.show(text)
    }

    function importFrom(url) {
        if (alignment && !alignment.importAlignment(String(url)))
            messageDialog.show(qsTr("The image alignment could not be read from this file."))
    }

    function exportTo(url) {
        if (alignment && !alignment.exportAlignment(String(url)))
            messageDialog.show(qsTr("The image alignment could not be written to this file."))
    }

    width: 1000
    height: 768
    minimumWidth: 1000
    minimumHeight: 768
    title: getTitle()

    onVisibleChanged: {
        if (visible) {
            if (alignment)
                alignment.start()
            holdPictures(true)
            if (alignment)
                alignment.fusionMode = backend.appSettingsModel.alignmentPreviewFusionMode
            if (documentModel) {
                originalPaletteIndex = documentModel.paletteIndex
                grayscalePaletteIndex = documentModel.palettes.indexOf("Grayscale")
            }
            pageMaker.start()
        } else {
            holdPictures(false)
        }
    }
    onPointsFormCurrentChanged: {
        if (documentModel)
            documentModel.paletteIndex = pointsFormCurrent ? grayscalePaletteIndex : originalPaletteIndex
    }
    onClosing: (close) => {
        if (alignment && alignment.busy) {
            close.accepted = false
            return
        }
        if (alignment)
            alignment.cancel()
    }
    // Gone with its module while shown: a started alignment is cancelled and
    // the pictures are given back.
    Component.onDestruction: {
        if (visible && alignment && alignment.started)
            alignment.cancel()
        holdPictures(false)
    }

    // A page a turn (a repeating timer of no interval would never fire).
    Timer {
        id: pageMaker
        interval: 1
        repeat: true
        onTriggered: {
            alignmentWindow.makePage(alignmentWindow.nextPageToMake)
            alignmentWindow.nextPageToMake += 1
            if (alignmentWindow.nextPageToMake >= stepStack.count)
                stop()
        }
    }

    Shortcut {
        objectName: "manufacturingModeShortcut"
        sequence: "Ctrl+Shift+M"
        enabled: alignmentWindow.visible
        onActivated: alignmentWindow.switchManufacturingMode()
    }

    Connections {
        target: alignmentWindow.alignment
        function onAlignmentFailed() {
            alignmentFailedBanner.visible = true
        }
        function onAlignmentDone() {
            alignmentFailedBanner.visible = false
        }
        // A camera that refused the window of a step: the wizard goes on with
        // the window it has, which the user should know.
        function onWindowApplyFailed(infrared) {
            messageDialog.show(infrared ? qsTr("The infrared camera did not take the window chosen.")
                                        : qsTr("The visible camera did not take the window chosen."))
        }
        function onSaveFailed() {
            alignmentWindow.tellApplicationWindow(qsTr("The image alignment could not be stored with the recording."))
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        enabled: !(alignmentWindow.alignment && alignmentWindow.alignment.busy)

        Rectangle {
            id: alignmentFailedBanner
            objectName: "alignmentFailedBanner"
            visible: false
            Layout.fillWidth: true
            implicitHeight: 40
            color: "orange"
            Text {
                anchors.centerIn: parent
                //: A notice that the alignment process did not succeed.
                text: qsTr("Alignment failed")
                color: "black"
            }
        }

        ImageAlignmentProgressBanner {
            id: progressBanner
            objectName: "progressBanner"
            Layout.fillWidth: true
            Layout.preferredHeight: designedHeight
            documentModel: alignmentWindow.documentModel
            alignmentWindowWidth: alignmentWindow.width
        }

        StackLayout {
            id: stepStack
            objectName: "stepStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: alignmentWindow.alignment ? alignmentWindow.alignment.step : 0
            onCurrentIndexChanged: alignmentWindow.makePage(currentIndex)
            Component.onCompleted: alignmentWindow.makePage(currentIndex)

            // Pages in the order of the steps, each made by makePage.
            Loader {
                active: false
                sourceComponent: InfraredWindowForm {
                    objectName: "infraredWindowForm"
                    documentModel: alignmentWindow.documentModel
                    backend: alignmentWindow.backend
                    alignmentPlateInfoDialog: alignmentWindow.plateInfoDialog
                    whenToRealignInfoDialog: alignmentWindow.realignInfoDialog
                }
            }
            Loader {
                active: false
                sourceComponent: VisibleWindowForm {
                    objectName: "visibleWindowForm"
                    documentModel: alignmentWindow.documentModel
                    backend: alignmentWindow.backend
                }
            }
            Loader {
                active: false
                sourceComponent: AlignmentMethodForm {
                    objectName: "alignmentMethodForm"
                    documentModel: alignmentWindow.documentModel
                }
            }
            Loader {
                id: alignmentPointsLoader
                active: false
                sourceComponent: AlignmentPointsForm {
                    objectName: "alignmentPointsForm"
                    documentModel: alignmentWindow.documentModel
                    backend: alignmentWindow.backend
                    whatToConsiderInfoDialog: alignmentWindow.placingInfoDialog
                    windowHeight: alignmentWindow.height
                    originalPaletteIndex: alignmentWindow.originalPaletteIndex
                    grayscalePaletteIndex: alignmentWindow.grayscalePaletteIndex
                }
            }
            Loader {
                active: false
                sourceComponent: OptimizeWindowForm {
                    objectName: "optimizeWindowForm"
                    documentModel: alignmentWindow.documentModel
                    backend: alignmentWindow.backend
                }
            }
            Loader {
                id: previewAndAcceptLoader
                active: false
                sourceComponent: PreviewAndAcceptForm {
                    objectName: "previewAndAcceptForm"
                    documentModel: alignmentWindow.documentModel
                    backend: alignmentWindow.backend
                }
            }
        }

        RowLayout {
            objectName: "buttonRow"
            Layout.fillWidth: true
            Layout.margins: 8
            visible: !alignmentWindow.anyPaneMaximized

            WidgetFileDialog {
                id: importDlg
                selectExisting: true
                folder: shortcuts.documents
                nameFilters: ["Json Files (*.json)", "All files (*)"]
                selectedNameFilterIndex: 0
                onAccepted: alignmentWindow.importFrom(fileUrl)
            }
            WidgetFileDialog {
                id: exportDlg
                selectExisting: false
                folder: shortcuts.documents
                nameFilters: ["Json Files (*.json)", "All files (*)"]
                selectedNameFilterIndex: 0
                onAccepted: alignmentWindow.exportTo(fileUrl)
            }

            Button {
                objectName: "importButton"
                text: "Import"
                visible: alignmentWindow.alignment ? alignmentWindow.alignment.mfgMode : false
                onClicked: importDlg.open()
            }
            Button {
                objectName: "exportButton"
                text: "Export"
                visible: alignmentWindow.alignment ? alignmentWindow.alignment.mfgMode : false
                onClicked: exportDlg.open()
            }
            Button {
                objectName: "testButton"
                text: "Test"
                visible: alignmentWindow.alignment ? alignmentWindow.alignment.mfgMode : false
                onClicked: alignmentWindow.alignment.runTest()
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: alignmentWindow.cancelAndClose()
            }
            Button {
                objectName: "previousButton"
                //: Step back in the process.
                text: qsTr("Previous")
                enabled: alignmentWindow.alignment ? alignmentWindow.alignment.canPrev : false
                onClicked: alignmentWindow.alignment.prev()
            }
            Button {
                objectName: "restartButton"
                //: Restart the entire process.
                text: qsTr("Restart")
                enabled: alignmentWindow.alignment ? alignmentWindow.alignment.canPrev : false
                onClicked: alignmentWindow.restart()
            }
            ConfirmationDialogParams {
                id: restartAlignmentProcessParams
                title: qsTr("Confirm")
                text: qsTr("Revert changes in this window and restart the Image Alignment process?")
                confirmButtonText: qsTr("Restart")
                //: The choice that keeps things as they are.
                denyButtonText: qsTr("Don't Restart")
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 10
            }
            Button {
                objectName: "nextFinishButton"
                text: alignmentWindow.alignment && alignmentWindow.alignment.canFinish ? qsTr("Finish") : qsTr("Next")
                enabled: alignmentWindow.alignment
                         ? alignmentWindow.alignment.canNext || alignmentWindow.alignment.canFinish : false
                onClicked: alignmentWindow.nextOrFinish()
            }
            Button {
                objectName: "applyButton"
                //: Apply the alignment but keep the window open.
                text: qsTr("Apply")
                enabled: alignmentWindow.alignment ? alignmentWindow.alignment.canApply : false
                onClicked: alignmentWindow.applyAlignment()
            }
        }
    }

    AlignmentPlateInfoDialog {
        id: alignmentPlateInfoDialog
        objectName: "alignmentPlateInfoDialog"
    }
    WhenToRealignInfoDialog {
        id: whenToRealignInfoDialog
        objectName: "whenToRealignInfoDialog"
    }
    WhatToConsiderInfoDialog {
        id: whatToConsiderInfoDialog
        objectName: "whatToConsiderInfoDialog"
    }
    ConfirmationPromiseDialog {
        id: confirmationPromiseDialog
        objectName: "confirmationPromiseDialog"
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
    }
    Corvix.GenericMessageDialog {
        id: messageDialog
        objectName: "messageDialog"
    }
}
