import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image view module: one document (a recording, an infrared and visible
// pair, or a camera) in a frame of a tab. The root holds the module's
// inputs, the functions every child reaches through `imageryViewModule`, and
// the wiring to the module model and the document made when the view is
// complete; its children are the message box, the failure overlay, the
// working column (the left bar, the picture, the colour bar, the histogram
// strip, the scrub bar, the command bar) and the hosts of the module's
// popups, dialogs and windows, one per family: display, processing, ROI,
// analysis, export, live. The bars and the hosts have their files in
// imageryView/ beside this one (`ImageryViewLeftBar`, `ImageryViewCommandBar`,
// `ImageryViewDisplayHost`, ...); a new popup or dialog goes to the host of
// its family, its opener to the bar that shows it.
FocusScope {
    id: imageryViewModule
    objectName: "imageryViewModule"

    required property ImageryViewModuleModel model
    required property ImageryViewModuleModel moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    // The module's window view, once every link to it is there.
    readonly property var app: (moduleModel && moduleModel.frame && moduleModel.frame.tab
                                && moduleModel.frame.tab.window) ? moduleModel.frame.tab.window.windowView : undefined
    readonly property DocumentModel documentModel: model ? model.documentModel : null
    readonly property int primaryButtonBarHeight: 34
    readonly property int primaryButtonWidth: 28
    readonly property int primaryButtonFontAwesomePixelSize: 22
    readonly property int primaryButtonTextPixelSize: 15
    readonly property int sidebarButtonFontAwesomePixelSize: 20
    readonly property int colorBarWidth: colorBar.showHistogram ? 128 : 96
    property bool fileOpenFailed: false
    property bool cameraConnectFailed: false
    property UserBadPixelPickerModel badPixelPickerModel: UserBadPixelPickerModel {
        roiImageView: view
        documentModel: imageryViewModule.model ? imageryViewModule.model.documentModel : null
    }

    // What the bindings read of the module model and the root object. While
    // the module closes, its model and root object go before the view does;
    // the bindings then read these plain stand-ins instead of failing. The
    // model's (`safeModel`) is for readers outside the view.
    readonly property var safeModel: model ? model : modelStandIn
    readonly property var modelStandIn: ({
        allButtonsEnabled: false, viewConfigModel: null, isothermsModel: null, roiListModel: null,
        documentModel: null, sliderDisplayUnit: 0, displayMessage: ""
    })
    // The bindings read the model through this, not through `safeModel`: a
    // property keeps the model's wrapper, which reads null as soon as the
    // model is deleted, before the property's own binding has turned to the
    // stand-in; `model` itself is already null then.
    function liveModel() {
        return model ? model : modelStandIn
    }
    readonly property var safeBackend: backend ? backend : ({
        roiMode: 0, showAllRois: false, dummyImage: emptyPicture,
        appSettingsModel: {
            drawRoiNames: false, drawRoiMaxMin: false, drawOnImageStat: false, defaultRoiLabelPosition: 0,
            defaultRoiOnImageStat: 0, roiLabelOpacity: 1, roiLabelPixelSize: 12, precisionRevision: 0,
            getPrecisionForUnitTypeAndField: (unit, field) => 1, getFormatForUnitTypeAndField: (unit, field) => "f"
        }
    })
    // The root object's empty picture, kept for the teardown.
    property var emptyPicture

    // The stored view (zoom, pan) has been put into the picture: from then on
    // the picture's own changes go back to the document, also a first zoom
    // step from the fitted picture, before the picture first moved its pan.
    property bool storedViewApplied: false
    // The record settings dialog and the record information popup of a
    // live document, from their loaders; null while nothing is loaded.
    readonly property Dialog recordSettingsDialog: liveHost.recordSettingsDialog
    readonly property ImageryViewRecordInfoPopup recordInfoPopup: liveHost.recordInfoPopup

    // The live source and the recorder of a camera document; absent on a
    // file document.
    readonly property var liveSource: documentModel && documentModel.isLive ? documentModel["realtime"] : null
    readonly property var recorder: documentModel && documentModel.isLive ? documentModel["record"] : null

    anchors.fill: parent

    // ---- Messages, export progress, failures, state queries -------------

    function respondToFocus() {
        if (colorBar.maxOrMinEditInProgress || scrubBar.editInProgress)
            return
        const focused = app ? app.activeFocusItem : null
        if (focused && (focused === imageryViewModule || backend.isItemOrDescendant(focused, imageryViewModule)))
            return
        view.forceActiveFocus()
    }

    function disconnectEventHandlers() {
        if (!model)
            return
        model.focusOnMe.disconnect(imageryViewModule, respondToFocus)
        view.disconnectEventHandlers()
        const doc = model.documentModel
        if (doc) {
            doc.sendMessageToUser.disconnect(imageryViewModule, showMessageFromDocModel)
            if (doc.filePlayer)
                doc.filePlayer.openFailed.disconnect(imageryViewModule, filePlayerOpenFailed)
            model.exportNonradioImageHotkeyPressed.disconnect(exportHost, exportHost.exportImageHotkey)
        }
        if (liveSource) {
            liveSource.connectFailed.disconnect(imageryViewModule, realtimeConnectFailed)
            if (recordSettingsDialog)
                model.openRecordSettingsHotkeyPressed.disconnect(imageryViewModule, openRecordSettingsDialogFromHotkey)
            model.showRecInfoPopup.disconnect(imageryViewModule, showRecInfoPopup)
            model.hideRecInfoPopup.disconnect(imageryViewModule, hideRecInfoPopup)
        }
        if (doc) {
            doc.exportDone.disconnect(imageryViewModule, exportDone)
            doc.exportProgress.disconnect(imageryViewModule, filePlayerExportProgress)
        }
        if (model.isothermsModel)
            model.isothermsModel.popupVisibleChanged.disconnect(imageryViewModule, showIsothermPopup)
    }

    function isMultipleFrameFile() {
        return !!(documentModel && documentModel.filePlayer && documentModel.filePlayer.hasMultipleFrames)
    }

    // A running export's progress and its end, shown by the export host.
    function filePlayerExportProgress(current, total, pass, passes, useFrameNumbers, done) {
        exportHost.filePlayerExportProgress(current, total, pass, passes, useFrameNumbers, done)
    }

    function exportDone(success, message) {
        exportHost.exportDone(success, message)
    }

    function showMessageFromDocModel(success, message) {
        showMessageEx(message, 5000, success ? ZyloColors.zyloAccentBlue : ZyloColors.zyloAccentRed)
    }

    function showMessage(message, interval) {
        showMessageEx(message, interval, ZyloColors.zyloAccentBlue)
    }

    function showMessageEx(message, interval, color) {
        if (interval === undefined || interval === null || interval === 0)
            interval = 5000
        if (message === undefined || message === null || message === "")
            return
        model.displayMessage = message
        moduleDisplayMessage.interval = interval
        moduleDisplayMessage.popupBackgroundColor = color
        moduleDisplayMessage.start()
    }

    function showImageEnhancementChangedIndicator() {
        primaryButtonBarRectangle.imageEnhancementButton.showChangedIndicatorAnimation()
    }

    function filePlayerOpenFailed() {
        fileOpenFailed = true
        model.allButtonsEnabled = false
        connectionOrFileFailedRectangle.visible = true
    }

    function realtimeConnectFailed() {
        cameraConnectFailed = true
        model.allButtonsEnabled = false
        connectionOrFileFailedRectangle.visible = true
    }

    function recordSettingsChanged() {
        if (!recorder || !recorder.settings)
            return
        const settings = recorder.settings
        settings.recordSettingsChanged.disconnect(imageryViewModule, recordSettingsChanged)
        corvixModel.finishRecordSettingsSetup(documentModel)
        backend.corvixModel.updateFuncConditionsForAllCameras()
        settings.recordSettingsChanged.connect(imageryViewModule, recordSettingsChanged)
    }

    function realtimeConnectedChanged() {
        if (!liveSource || !liveSource.connected || cameraConnectFailed)
            return
        model.allButtonsEnabled = true
        corvixModel.finishRecordSettingsSetup(documentModel)
        backend.corvixModel.updateFuncConditionsForAllCameras()
    }

    function realtimeConnectingChanged() {
        if (!liveSource || !liveSource.connecting)
            return
        cameraConnectFailed = false
        connectionOrFileFailedRectangle.visible = false
    }

    function showRecInfoPopup() {
        liveHost.showRecInfoPopup()
    }

    function hideRecInfoPopup() {
        liveHost.hideRecInfoPopup()
    }

    function showIsothermPopup() {
        if (!roiHost.isothermsPopupLoader.shown)
            leftBarRectangle.isothermsButton.toggleIsothermPopupShown()
    }

    function openRecordSettingsDialogFromHotkey() {
        liveHost.openRecordSettingsDialogFromHotkey()
    }

    // The file name with the extension appended unless its last occurrence
    // ends the name; an occurrence only at the first character does not
    // count. Text only: no path is built or looked at.
    function patchExtension(fname, ext) {
        const name = String(fname)
        const extension = String(ext)
        const p = name.lastIndexOf(extension)
        if (p <= 0)
            return name + extension
        if (p !== name.length - extension.length)
            return name + extension
        return name
    }

    function presetSelectionExists() {
        return !!(documentModel && (documentModel.isSequencing || documentModel.isSuperframing))
    }

    function blixExists() {
        return !!(documentModel && documentModel.isDual && (documentModel.canImageAlign || documentModel.canTimeAlign))
    }

    function visibleControllerExists() {
        return !!(liveSource && liveSource.visibleControllerQml !== undefined && liveSource.visibleControllerQml !== "")
    }

    // ---- Placement ---------------------------------------------------------

    function minimumFrameWidth() {
        return app && app.minimumFrameWidth !== undefined ? app.minimumFrameWidth : App.minimumFrameWidth
    }

    // The kind of a movable button, bar button or popup copy alike, by its
    // component's objectName; the fusion button, the one left without a
    // name, by its fusion state. Empty for any other item.
    function movableKindOf(button) {
        if (!button)
            return ""
        switch (button.objectName) {
        case "FiltersButton": return "filters"
        case "ObjectParametersButton": return "objectParameters"
        case "ImageEnhancementButton": return "imageEnhancement"
        case "SpatialCalibrationButton": return "spatialCalibration"
        case "PalettesButton": return "palettes"
        case "TablularActionsButton": return "tabularActions"
        case "": return button.hasStaticBlixVisibleFile !== undefined ? "blixActions" : ""
        }
        return ""
    }

    // The fusion buttons are offered at all: a pair that can be aligned, or
    // a still visible picture.
    function blixOffered() {
        return blixExists() || (documentModel !== null && documentModel.staticVisibleFileUrl !== "")
    }

    // The preset button's text: "A" for all presets, "SF" for superframes,
    // else the preset's number.
    function presetText(preset) {
        //: All presets; as short as possible
        if (preset === -1)
            return qsTr("A")
        //: Superframes; as short as possible
        if (preset === -2)
            return qsTr("SF")
        return String(preset)
    }

    function optionalButtonsWidth() {
        let extra = 0
        if (presetSelectionExists())
            extra += primaryButtonWidth
        if (blixExists())
            extra += primaryButtonWidth
        if (visibleControllerExists())
            extra += primaryButtonWidth
        return extra
    }

    function thereIsSpaceForThisHorizontalButton(button) {
        const kind = movableKindOf(button)
        if (kind === "")
            return true
        const w = width
        const m = minimumFrameWidth()
        const p = primaryButtonWidth
        const e = optionalButtonsWidth()
        if (safeGetIsLive()) {
            const thresholds = {
                "filters": m + 4 * p + e, "objectParameters": m + 4 * p + e, "imageEnhancement": m + 3 * p + e,
                "spatialCalibration": m + 2 * p + e, "palettes": m + p + e, "tabularActions": m + e,
                "blixActions": m + e - p
            }
            return w > thresholds[kind]
        }
        if (kind === "filters" || kind === "objectParameters")
            return w > m + 2 * p + e
        return true
    }

    function showHorizontalEllipsisButton() {
        const bar = primaryButtonBarRectangle
        return !bar.filtersButton.visible && !bar.objectParametersButton.visible
    }

    // The six bar buttons not shown, and the fusion copy while it shows;
    // 5 to spare on each side of the centred row.
    function calculateHorizontalEllipsisPopupWidth() {
        const bar = primaryButtonBarRectangle
        let cWidth = 0
        for (const button of [bar.filtersButton, bar.objectParametersButton, bar.imageEnhancementButton,
                              bar.spatialCalibrationButton, bar.palettesButton, bar.tabularActionsButton]) {
            if (!button.visible)
                cWidth += primaryButtonWidth
        }
        if (blixOffered() && !thereIsSpaceForThisHorizontalButton(bar.blixActionsButton))
            cWidth += primaryButtonWidth
        return cWidth + 10
    }

    function calculateHorizontalEllipsisPopupXOffset() {
        return -calculateHorizontalEllipsisPopupWidth() / 2 + primaryButtonWidth / 2 + 2
    }

    function alwaysShownLeftBarButtonsHeight() {
        const left = leftBarRectangle
        return left.zoomPercentageRectangle.fullHeight + left.roiActionsRectangle.Layout.preferredHeight
                + left.segIsoRectangle.Layout.preferredHeight + left.viewOptionsRectangle.Layout.preferredHeight
                + 3 * left.leftBarColumnLayout.spacing + 5
    }

    // The view configuration while the module has its document. Its
    // playback flag asks the document's player, which must not be asked
    // while the document is being deleted.
    function liveViewConfig() {
        return model && model.documentModel ? model.viewConfigModel : null
    }

    function showVerticalItem(item) {
        const config = model ? model.viewConfigModel : null
        const minimapOn = config ? config.minimapVisible === true : false
        const histogramOn = config ? config.levelAndSpanHistogramVisible === true : false
        const live = liveViewConfig()
        const controlsShown = live ? live.filePlayerControlsVisible === true : false
        const name = item ? item.objectName : ""
        if (name === "minimap" && !minimapOn)
            return false
        if (name === "levelAndSpanHistogramRectangle" && !histogramOn)
            return false
        let room = height
        if (safeGetIsFile() && controlsShown)
            room -= scrubBar.totalHeight
        const always = alwaysShownLeftBarButtonsHeight()
        const bar = primaryButtonBarRectangle.Layout.preferredHeight
        if (name === "minimap") {
            const histogram = histogramOn ? levelAndSpanHistogramRectangle.Layout.preferredHeight : 0
            return room - always - histogram - bar > leftBarRectangle.minimap.Layout.preferredHeight
        }
        if (name === "levelAndSpanHistogramRectangle")
            return room - always - bar - 8 > levelAndSpanHistogramRectangle.Layout.preferredHeight
        if (name === "zoomResetButton") {
            if (!controlsShown)
                return true
            const zoomBlock = leftBarRectangle.zoomPercentageRectangle
            return room - always + zoomBlock.shortHeight - bar > zoomBlock.fitButtonHeight
        }
        return false
    }

    // ---- Safe getters, unit names, alignment guidance -------------------

    function safeGetIsLive() {
        return !!(model && model.documentModel && model.documentModel.isLive)
    }

    function safeGetIsFile() {
        return !!(model && model.documentModel && model.documentModel.isFile)
    }

    function safeGetBadPixelPickerEnabled() {
        return safeGetIsLive() ? view.badPixelPickerEnabled : false
    }

    function safeGetUnit() {
        return model && model.documentModel ? model.documentModel.unit : null
    }

    function safeCompareUnit(docModelUnit) {
        return safeGetUnit() === docModelUnit
    }

    function easyCompareTemperature(docTempType, calibrationSourceType) {
        return safeGetUnit() === calibrationSourceType && documentModel.tempType === docTempType
    }

    // The name of a unit code with a temperature scale; empty for codes
    // without a name (the 24- and 48-bit colour codes, no unit).
    function unitNameFor(unit, tempType) {
        if (unit === DocumentModel.TEMPERATURE_FACTORY || unit === DocumentModel.TEMPERATURE_USER) {
            switch (tempType) {
            case DocumentModel.CELSIUS: return qsTr("Celsius")
            case DocumentModel.FAHRENHEIT: return qsTr("Fahrenheit")
            case DocumentModel.KELVIN: return qsTr("Kelvin")
            case DocumentModel.RANKINE: return qsTr("Rankine")
            }
            return ""
        }
        switch (unit) {
        case DocumentModel.COUNTS: return qsTr("Counts")
        case DocumentModel.RADIANCE_FACTORY:
        case DocumentModel.RADIANCE_USER: return qsTr("Radiance")
        case DocumentModel.OBJECT_SIGNAL: return qsTr("Object Signal")
        case DocumentModel.RGB_AVERAGE: return qsTr("RGB Average")
        case DocumentModel.RED_CHANNEL: return qsTr("Red Channel")
        case DocumentModel.GREEN_CHANNEL: return qsTr("Green Channel")
        case DocumentModel.BLUE_CHANNEL: return qsTr("Blue Channel")
        case DocumentModel.UNIT_ERROR: return qsTr("Invalid Unit")
        }
        return ""
    }

    function getUnitName() {
        const unit = safeGetUnit()
        if (unit === null || unit === undefined)
            return ""
        return unitNameFor(unit, documentModel.tempType)
    }

    // The alignment questions of a pair, asked by the processing host.
    function checkIfNeedToGuideUserTowardsAlignment() {
        processingHost.checkIfNeedToGuideUserTowardsAlignment()
    }

    function checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly() {
        processingHost.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly()
    }

    function askUserIfTheyWantToClearAlignments() {
        processingHost.askUserIfTheyWantToClearAlignments()
    }

    function alignmentQuestionText(firstLine, lastLine) {
        return processingHost.alignmentQuestionText(firstLine, lastLine)
    }

    // ---- Wiring --------------------------------------------------------------

    function useOpenedPlayer() {
        const player = documentModel.filePlayer
        if (model.viewConfigModel)
            player.loopPlayback = model.viewConfigModel.loopPlayback
    }

    Component.onCompleted: {
        if (backend)
            emptyPicture = backend.dummyImage
        const m = model
        if (!m)
            return
        // 1
        m.focusOnMe.connect(imageryViewModule, respondToFocus)
        // 2
        // The show-in-window requests are answered also when the view was
        // there before this view: the monitor module expects the window.
        if (m.irControllerView)
            liveHost.onIRControllerViewLoaded()
        else
            m.irControllerViewLoaded.connect(liveHost, liveHost.onIRControllerViewLoaded)
        m.showIRCameraControllerInWindow.connect(liveHost, liveHost.onShowIRCameraControllerInWindow)
        if (m.visibleControllerView)
            liveHost.onVisibleControllerViewLoaded()
        else
            m.visibleControllerViewLoaded.connect(liveHost, liveHost.onVisibleControllerViewLoaded)
        m.showVisibleCameraControllerInWindow.connect(liveHost, liveHost.onShowVisibleCameraControllerInWindow)
        // 3
        const doc = m.documentModel
        if (!doc)
            return
        doc.sendMessageToUser.connect(imageryViewModule, showMessageFromDocModel)
        if (doc.isFile && doc.filePlayer) {
            // 4
            const player = doc.filePlayer
            if (player.opened) {
                useOpenedPlayer()
                checkIfNeedToGuideUserTowardsAlignment()
            }
            // Every later open of a pair asks again, also when the view was
            // made after the pair had first opened. A view made before the
            // first open asks once it has opened: a pair in one file is
            // known to be one only then.
            if (doc.isDual || !player.opened)
                player.openedChanged.connect(imageryViewModule, checkIfNeedToGuideUserTowardsAlignment)
            doc.exportDone.connect(imageryViewModule, exportDone)
            doc.exportProgress.connect(imageryViewModule, filePlayerExportProgress)
            player.openFailed.connect(imageryViewModule, filePlayerOpenFailed)
            m.exportNonradioImageHotkeyPressed.connect(exportHost, exportHost.exportImageHotkey)
            if (!player.opening && !player.opened)
                filePlayerOpenFailed()
        } else if (liveSource) {
            // 5
            if (m.viewConfigModel)
                m.viewConfigModel.filePlayerControlsVisible = false
            doc.exportDone.connect(imageryViewModule, exportDone)
            liveSource.connectedChanged.connect(imageryViewModule, realtimeConnectedChanged)
            if (liveSource.connected)
                checkIfNeedToGuideUserTowardsAlignment()
            else
                liveSource.connectedChanged.connect(imageryViewModule, checkIfNeedToGuideUserTowardsAlignment)
            liveSource.connectingChanged.connect(imageryViewModule, realtimeConnectingChanged)
            liveSource.connectFailed.connect(imageryViewModule, realtimeConnectFailed)
            if (recorder && recorder.settings)
                recorder.settings.recordSettingsChanged.connect(imageryViewModule, recordSettingsChanged)
            if (!liveSource.connecting && !liveSource.connected)
                realtimeConnectFailed()
            m.showRecInfoPopup.connect(imageryViewModule, showRecInfoPopup)
            m.hideRecInfoPopup.connect(imageryViewModule, hideRecInfoPopup)
            liveHost.chooseRecordAndSnapshotFolders()
            corvixModel.finishRecordSettingsSetup(doc)
        }
        // 6
        if (m.isothermsModel)
            m.isothermsModel.popupVisibleChanged.connect(imageryViewModule, showIsothermPopup)
        // 7
        backend.reuniteRecordInfoModulesWithNewlyConnectedCameras()
        backend.corvixModel.updateFuncConditionsForAllCameras()
        // 8
        doc.showAutoFocusRoi.connect(view, view.showAutoFocusRoi)
        doc.hideAutoFocusRoi.connect(view, view.hideAutoFocusRoi)
        // 9
        m.checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly.connect(imageryViewModule,
                                                                   checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly)
        // 10
        if (doc.isDual && doc.isFile && doc.filePlayer) {
            processingHost.uselessPairCheckPending = true
            doc.filePlayer.openedChanged.connect(processingHost, processingHost.onUselessPairPlayerOpenedChanged)
            processingHost.checkUselessPair()
        }
    }

    Component.onDestruction: disconnectEventHandlers()

    // ---- Message box, activation, failure overlay --------------------------

    ModuleDisplayMessage {
        id: moduleDisplayMessage
        objectName: "moduleDisplayMessage"
        anchors.fill: undefined
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 10
        anchors.rightMargin: 10
        width: 0
        height: 0
        z: 1
        message: imageryViewModule.model ? imageryViewModule.liveModel().displayMessage : ""
        onComplete: {
            if (imageryViewModule.model)
                imageryViewModule.liveModel().displayMessage = ""
        }
    }

    MouseArea {
        anchors.fill: parent
        z: 0
        onClicked: {
            if (imageryViewModule.moduleModel)
                imageryViewModule.moduleModel.setFrameToActive()
        }
    }

    Rectangle {
        id: connectionOrFileFailedRectangle
        objectName: "connectionOrFileFailedRectangle"
        anchors.fill: parent
        z: 10
        color: "transparent"
        border.width: 15
        border.color: "transparent"
        visible: false

        function getSafeIsLive() {
            return !!(imageryViewModule.documentModel && imageryViewModule.documentModel.isLive)
        }
        function getSafeIsFile() {
            return !!(imageryViewModule.documentModel && imageryViewModule.documentModel.isFile)
        }
        function getSafeCameraIdentity() {
            const source = imageryViewModule.liveSource
            if (!source || !source.cameraInfo)
                return ""
            const identity = source.cameraInfo.identity
            return identity === undefined || identity === null ? "" : String(identity)
        }
        function getSafeFilename() {
            const doc = imageryViewModule.documentModel
            return doc && doc.filePlayer ? doc.filePlayer.filename : ""
        }

        // Clicks that no button takes make the frame the active one.
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (imageryViewModule.moduleModel)
                    imageryViewModule.moduleModel.setFrameToActive()
            }
        }

        Rectangle {
            id: failurePanel
            objectName: "failurePanel"
            anchors.fill: parent
            anchors.margins: 15
            color: "black"
            border.width: 5
            border.color: ZyloColors.zyloAccentOrange

            ColumnLayout {
                anchors.centerIn: parent
                spacing: 0

                Text {
                    id: typeOfSourceErrorMessageText
                    objectName: "typeOfSourceErrorMessageText"
                    function getText() {
                        let text = qsTr("Unknown error when opening module")
                        if (connectionOrFileFailedRectangle.getSafeIsLive())
                            text = qsTr("Connection failed")
                        else if (connectionOrFileFailedRectangle.getSafeIsFile())
                            text = qsTr("File open failed or unrecognized format")
                        return text
                    }
                    text: getText()
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 18
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: connectionOrFileFailedRectangle.width - 50
                    Layout.topMargin: 10
                    Layout.fillHeight: false
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
                Text {
                    id: sourceErrorMessageText
                    objectName: "sourceErrorMessageText"
                    function getText() {
                        let text = ""
                        if (connectionOrFileFailedRectangle.getSafeIsLive())
                            text = connectionOrFileFailedRectangle.getSafeCameraIdentity()
                        else if (connectionOrFileFailedRectangle.getSafeIsFile())
                            text = connectionOrFileFailedRectangle.getSafeFilename()
                        return text
                    }
                    text: getText()
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 15
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: connectionOrFileFailedRectangle.width - 50
                    Layout.topMargin: 10
                    Layout.fillHeight: false
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 40
                    Layout.topMargin: 10
                    Button {
                        id: retryButton
                        objectName: "retryButton"
                        text: qsTr("Retry")
                        leftPadding: 10
                        rightPadding: 10
                        visible: connectionOrFileFailedRectangle.getSafeIsLive()
                                 || connectionOrFileFailedRectangle.getSafeIsFile()
                        onClicked: {
                            if (connectionOrFileFailedRectangle.getSafeIsLive()) {
                                imageryViewModule.cameraConnectFailed = false
                                connectionOrFileFailedRectangle.visible = false
                                imageryViewModule.liveSource.reconnect()
                            } else if (connectionOrFileFailedRectangle.getSafeIsFile()) {
                                imageryViewModule.fileOpenFailed = false
                                connectionOrFileFailedRectangle.visible = false
                                imageryViewModule.documentModel.filePlayer.reopen()
                            }
                        }
                    }
                    Button {
                        id: closeModuleButton
                        objectName: "closeModuleButton"
                        text: qsTr("Ignore and Close Module")
                        leftPadding: 10
                        rightPadding: 10
                        onClicked: imageryViewModule.moduleModel.requestClose()
                    }
                }
            }
        }
    }

    // ---- Working column ------------------------------------------------------

    ColumnLayout {
        id: bodyColumnLayout
        objectName: "bodyColumnLayout"
        anchors.fill: parent
        spacing: 0
        visible: !connectionOrFileFailedRectangle.visible

        Rectangle {
            id: imageryRectangle
            color: "black"
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                id: imageryRowLayout
                objectName: "imageryRowLayout"
                property color sidebarsBackgroundColor: "#111111"
                anchors.fill: parent
                spacing: 0

                // Left bar: minimap, zoom, ROI, segmentation and isotherm,
                // view options.
                ImageryViewLeftBar {
                    id: leftBarRectangle
                    color: imageryRowLayout.sidebarsBackgroundColor
                    ivModule: imageryViewModule
                    pictureView: view
                    colorBar: colorBar
                    scrubBar: scrubBar
                    displayHost: displayHost
                    roiHost: roiHost
                }

                RoiImageView {
                    id: view
                    objectName: "imageryView"
                    z: 3
                    mode: imageryViewModule.safeBackend.roiMode
                    rois: imageryViewModule.liveModel().roiListModel
                    pipRoi: imageryViewModule.documentModel && imageryViewModule.documentModel.imageEnhancement
                            ? imageryViewModule.documentModel.imageEnhancement.quvoFusionPIPWindow : Qt.rect(0, 0, 0, 0)
                    autoEditAfterAdd: true
                    // Guarded also for the teardown, when the root's id is gone.
                    image: imageryViewModule && imageryViewModule.documentModel ? imageryViewModule.documentModel.image
                                                                                : imageryViewModule.backend ? imageryViewModule.backend.dummyImage
                                                                                                              : imageryViewModule.emptyPicture
                    realSize: imageryViewModule.documentModel ? imageryViewModule.documentModel.imageSize : Qt.size(0, 0)
                    centerWhenStretched: true
                    showRois: imageryViewModule.safeBackend.showAllRois && !view.badPixelPickerEnabled
                    drawRoiNames: imageryViewModule.safeBackend.appSettingsModel.drawRoiNames
                    drawMinMaxMarkers: imageryViewModule.safeBackend.appSettingsModel.drawRoiMaxMin
                    drawOnImageStat: imageryViewModule.safeBackend.appSettingsModel.drawOnImageStat
                    defaultNamePos: imageryViewModule.safeBackend.appSettingsModel.defaultRoiLabelPosition
                    defaultOnImageStat: imageryViewModule.safeBackend.appSettingsModel.defaultRoiOnImageStat
                    statTemperaturePrecision: imageryViewModule.safeBackend.appSettingsModel.getPrecisionForUnitTypeAndField(
                                                  DocumentModel.TEMPERATURE_FACTORY, AppSettingsPrecisionModel.IMG_VIEW_ROI_ON_IMAGE_STAT)
                    statRadiancePrecision: imageryViewModule.safeBackend.appSettingsModel.getPrecisionForUnitTypeAndField(
                                               DocumentModel.RADIANCE_FACTORY, AppSettingsPrecisionModel.IMG_VIEW_ROI_ON_IMAGE_STAT)
                    statCountPrecision: imageryViewModule.safeBackend.appSettingsModel.getPrecisionForUnitTypeAndField(
                                            DocumentModel.COUNTS, AppSettingsPrecisionModel.IMG_VIEW_ROI_ON_IMAGE_STAT)
                    textOpacity: imageryViewModule.safeBackend.appSettingsModel.roiLabelOpacity
                    textPixelSize: imageryViewModule.safeBackend.appSettingsModel.roiLabelPixelSize
                    hFlip: safeGetProperty("hFlip", false)
                    vFlip: safeGetProperty("vFlip", false)
                    angle: safeGetProperty("angle", 0.0)
                    enabled: imageryViewModule.liveModel().allButtonsEnabled && !colorBar.maxOrMinEditInProgress
                             && !scrubBar.editInProgress
                    opacity: colorBar.maxOrMinEditInProgress || scrubBar.editInProgress ? 0.4 : 1.0
                    Layout.fillHeight: true
                    Layout.fillWidth: true

                    // The picture's changes go to the document once its
                    // stored zoom and pan are in.
                    readonly property bool exchangeOpen: panAndZoomInitialized || imageryViewModule.storedViewApplied

                    function safeGetProperty(propName, defaultVal) {
                        const doc = imageryViewModule.model ? imageryViewModule.liveModel().documentModel : null
                        if (!doc)
                            return defaultVal
                        switch (propName) {
                        case "hFlip": return doc.imageViewHFlip
                        case "vFlip": return doc.imageViewVFlip
                        case "angle": return doc.imageViewAngle
                        case "pan": return doc.imageViewPan
                        case "zoom": return doc.imageViewZoom
                        }
                        return defaultVal
                    }
                    // The view follows the document's zoom, which the view
                    // limits (a step near the top writes 10.3 and the view
                    // shows 10): the limited zoom is not written back, so
                    // the document keeps what was set. The view's own
                    // changes (the wheel) go to the document.
                    property bool followingDocumentZoom: false
                    function updateZoom() {
                        followingDocumentZoom = true
                        zoom = safeGetProperty("zoom", 1.0)
                        followingDocumentZoom = false
                    }
                    // The document's pan is put in at once and once more after
                    // the event that brought it: restored settings report the
                    // pan before the zoom, and the zoom change moves the pan to
                    // keep the picture's centre. Until then the item's own
                    // corrections are not written back.
                    property bool panRestorePending: false
                    property point restoredPan: Qt.point(0, 0)
                    function updatePan() {
                        const value = safeGetProperty("pan", Qt.point(0, 0))
                        // The view's own write coming back: putting it in again
                        // later would undo a second write made meanwhile (the
                        // minimap writes x, then y).
                        if (!panRestorePending && value.x === pan.x && value.y === pan.y)
                            return
                        restoredPan = Qt.point(value.x, value.y)
                        pan = value
                        if (!panRestorePending) {
                            panRestorePending = true
                            Qt.callLater(finishPanRestore)
                        }
                    }
                    function finishPanRestore() {
                        panRestorePending = false
                        pan = restoredPan
                        const doc = imageryViewModule.model ? imageryViewModule.model.documentModel : null
                        if (exchangeOpen && doc && (doc.imageViewPan.x !== pan.x || doc.imageViewPan.y !== pan.y))
                            doc.imageViewPan = pan
                    }
                    function updatePrecisionValues() {
                        const b = imageryViewModule.backend
                        if (!b || !b.appSettingsModel)
                            return
                        const field = AppSettingsPrecisionModel.IMG_VIEW_ROI_ON_IMAGE_STAT
                        statTemperaturePrecision = b.appSettingsModel.getPrecisionForUnitTypeAndField(DocumentModel.TEMPERATURE_FACTORY, field)
                        statRadiancePrecision = b.appSettingsModel.getPrecisionForUnitTypeAndField(DocumentModel.RADIANCE_FACTORY, field)
                        statCountPrecision = b.appSettingsModel.getPrecisionForUnitTypeAndField(DocumentModel.COUNTS, field)
                    }
                    function disconnectEventHandlers() {
                        const m = imageryViewModule.model
                        if (m && m.documentModel) {
                            processingHost.destroyAlignmentWindows()
                            m.documentModel.imageViewPanChanged.disconnect(view, updatePan)
                            m.documentModel.imageViewZoomChanged.disconnect(view, updateZoom)
                        }
                        const b = imageryViewModule.backend
                        if (b && b.appSettingsModel)
                            b.appSettingsModel.precisionChanged.disconnect(view, updatePrecisionValues)
                    }
                    function cleanUpWhenModuleClosed() {
                        disconnectEventHandlers()
                        showRois = false
                        rois = null
                    }

                    onPanChanged: {
                        const doc = imageryViewModule.model ? imageryViewModule.liveModel().documentModel : null
                        if (!exchangeOpen || !doc || panRestorePending)
                            return
                        if (doc.imageViewPan.x !== pan.x || doc.imageViewPan.y !== pan.y)
                            doc.imageViewPan = pan
                    }
                    onZoomChanged: {
                        const doc = imageryViewModule.model ? imageryViewModule.liveModel().documentModel : null
                        if (!exchangeOpen || !doc || followingDocumentZoom)
                            return
                        if (doc.imageViewZoom !== zoom)
                            doc.imageViewZoom = zoom
                    }
                    onZoomChangedViaWheel: {
                        if (displayHost.zoomActionsPopupLoader.shown)
                            displayHost.zoomActionsPopup.close()
                    }
                    // The pointer and mode handlers also run while the module
                    // closes, when the root's links may be gone.
                    onModeChanged: {
                        if (imageryViewModule && imageryViewModule.backend)
                            imageryViewModule.safeBackend.roiMode = mode
                    }
                    // The pixel under the pointer goes to the document only while
                    // the pointer is over the picture: a cursor that other
                    // parts of the program set is left alone otherwise.
                    property bool pointerOverPicture: false
                    onCursorPosChanged: {
                        if (!pointerOverPicture)
                            return
                        if (imageryViewModule && imageryViewModule.model && imageryViewModule.liveModel().documentModel)
                            imageryViewModule.liveModel().documentModel.cursorPos = view.cursorPos
                    }
                    onHoverPosChanged: {
                        if (imageryViewModule && displayHost && displayHost.spotMeter)
                            imageryViewModule.placeSpotMeter()
                    }
                    onEntered: {
                        pointerOverPicture = true
                        if (displayHost && displayHost.spotMeter)
                            displayHost.spotMeter.visible = true
                        // The pixel entered is reported before `entered`.
                        if (imageryViewModule && imageryViewModule.model && imageryViewModule.liveModel().documentModel)
                            imageryViewModule.liveModel().documentModel.cursorPos = view.cursorPos
                    }
                    onExited: {
                        pointerOverPicture = false
                        if (displayHost && displayHost.spotMeter)
                            displayHost.spotMeter.visible = false
                    }
                    onPipRoiChanged: {
                        const m = imageryViewModule.model
                        if (m && m.documentModel && m.documentModel.imageEnhancement)
                            m.documentModel.imageEnhancement.quvoFusionPIPWindow = view.pipRoi
                    }

                    Component.onCompleted: {
                        const b = imageryViewModule.backend
                        if (b && b.appSettingsModel)
                            b.appSettingsModel.precisionChanged.connect(view, updatePrecisionValues)
                        if (b)
                            b.roiMode = RoiImageView.EDIT
                        const doc = imageryViewModule.model ? imageryViewModule.liveModel().documentModel : null
                        if (doc) {
                            updateZoom()
                            pan = safeGetProperty("pan", Qt.point(0, 0))
                            doc.imageViewPanChanged.connect(view, updatePan)
                            doc.imageViewZoomChanged.connect(view, updateZoom)
                            imageryViewModule.storedViewApplied = true
                        }
                    }
                    Component.onDestruction: disconnectEventHandlers()
                }

                Rectangle {
                    id: colorBarRectangle
                    objectName: "colorBarRectangle"
                    color: imageryRowLayout.sidebarsBackgroundColor
                    z: 5
                    Layout.preferredWidth: imageryViewModule.colorBarWidth
                    Layout.fillHeight: true

                    ColorBar {
                        id: colorBar
                        objectName: "colorBar"
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 7
                        width: imageryViewModule.colorBarWidth
                        enabled: (imageryViewModule.liveModel().allButtonsEnabled || colorBar.maxOrMinEditInProgress)
                                 && !scrubBar.editInProgress && !view.badPixelPickerEnabled
                        imageryViewModuleModel: imageryViewModule.model
                        isothermsModel: imageryViewModule.liveModel().isothermsModel
                        imageryViewSegmentationPopup: roiHost.segmentationPopup
                        imageryViewIsothermsPopup: roiHost.isothermsPopupLoader.item
                        imageryViewPlaybackScrubBar: scrubBar
                        showHistogram: imageryViewModule.liveModel().viewConfigModel
                                       ? imageryViewModule.liveModel().viewConfigModel.sidebarHistogramVisible : false
                        onSetMessageToShow: (message, delay) => imageryViewModule.showMessage(message, delay)
                        onShowImageEnhancementChangedIndicator: imageryViewModule.showImageEnhancementChangedIndicator()
                    }
                }
            }
        }

        Rectangle {
            id: levelAndSpanHistogramRectangle
            objectName: "levelAndSpanHistogramRectangle"
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            color: "#333333"
            border.width: 0
            visible: imageryViewModule.showVerticalItem(levelAndSpanHistogramRectangle)

            function revealToggle() {
                const m = imageryViewModule.model
                const isotherms = m && m.isothermsModel ? m.isothermsModel.isothermStringList.length : 0
                const colorBarOn = m && m.viewConfigModel ? m.viewConfigModel.levelAndSpanColorBarVisible : false
                if (isotherms < 2 || !colorBarOn)
                    return
                if (levelAndSpanHistogram.containsMouse || expandToggleButton.hovered) {
                    fadeOutExpandButtonPropertyAnimation.stop()
                    fadeInExpandButtonPropertyAnimation.start()
                } else {
                    fadeInExpandButtonPropertyAnimation.stop()
                    fadeOutExpandButtonPropertyAnimation.start()
                }
            }

            LevelAndSpanHistogram {
                id: levelAndSpanHistogram
                objectName: "levelAndSpanHistogram"
                anchors.fill: parent
                document: imageryViewModule.documentModel
                // The revision is read so that a saved or cancelled
                // precision change draws the labels again.
                numberFormat: imageryViewModule.documentModel
                              && imageryViewModule.safeBackend.appSettingsModel.precisionRevision >= 0
                              ? imageryViewModule.safeBackend.appSettingsModel.getFormatForUnitTypeAndField(
                                    imageryViewModule.documentModel.unit, AppSettingsPrecisionModel.IMG_VIEW_COLOR_BAR)
                              : "f"
                numberPrecision: imageryViewModule.documentModel
                                 && imageryViewModule.safeBackend.appSettingsModel.precisionRevision >= 0
                                 ? imageryViewModule.safeBackend.appSettingsModel.getPrecisionForUnitTypeAndField(
                                       imageryViewModule.documentModel.unit, AppSettingsPrecisionModel.IMG_VIEW_COLOR_BAR)
                                 : 1
                keepExpanded: imageryViewModule.liveModel().viewConfigModel
                              ? imageryViewModule.liveModel().viewConfigModel.keepMultipleHistogramsExpanded : false
                showColorBar: imageryViewModule.liveModel().viewConfigModel
                              ? imageryViewModule.liveModel().viewConfigModel.levelAndSpanColorBarVisible : false
                onContainsMouseChanged: levelAndSpanHistogramRectangle.revealToggle()
            }

            Button {
                id: expandToggleButton
                objectName: "expandToggleButton"
                z: 2
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: 8
                anchors.topMargin: levelAndSpanHistogramRectangle.Layout.preferredHeight / 9
                width: levelAndSpanHistogramRectangle.Layout.preferredHeight / 2
                height: width
                visible: false
                opacity: 0.0
                hoverEnabled: true
                padding: 0
                ToolTip.text: qsTr("Toggle to keep overlapping isotherms expanded when not being edited. When isotherms are expanded, modifying the level and span bounds is disabled.")
                ToolTip.visible: hovered
                ToolTip.delay: 700
                ToolTip.timeout: 8000
                readonly property bool expanded: imageryViewModule.liveModel().viewConfigModel
                                                 ? imageryViewModule.liveModel().viewConfigModel.keepMultipleHistogramsExpanded : false
                contentItem: Item {
                    anchors.fill: parent
                    IsothermsExpandedIcon {
                        objectName: "isothermsExpandedIcon"
                        anchors.fill: parent
                        visible: expandToggleButton.expanded
                    }
                    IsothermsCollapsedIcon {
                        objectName: "isothermsCollapsedIcon"
                        anchors.fill: parent
                        visible: !expandToggleButton.expanded
                    }
                }
                onClicked: {
                    const config = imageryViewModule.liveModel().viewConfigModel
                    if (config)
                        config.keepMultipleHistogramsExpanded = !config.keepMultipleHistogramsExpanded
                }
            }

            NumberAnimation {
                id: fadeInExpandButtonPropertyAnimation
                target: expandToggleButton
                property: "opacity"
                to: 1.0
                duration: 200
                onStarted: expandToggleButton.visible = true
            }
            NumberAnimation {
                id: fadeOutExpandButtonPropertyAnimation
                target: expandToggleButton
                property: "opacity"
                to: 0.0
                duration: 300
                onStopped: expandToggleButton.visible = false
            }
        }

        ImageryViewPlaybackScrubBar {
            id: scrubBar
            objectName: "scrubBar"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            color: ZyloColors.cameraBarBackgroundColor
            visible: imageryViewModule && imageryViewModule.liveViewConfig()
                     ? imageryViewModule.liveViewConfig().filePlayerControlsVisible : false
            filePlayer: imageryViewModule.liveModel().documentModel ? imageryViewModule.liveModel().documentModel.filePlayer : null
            imageryViewModuleModel: imageryViewModule.moduleModel
            backend: imageryViewModule.backend
            sliderDisplayUnit: imageryViewModule.liveModel().sliderDisplayUnit
            frameNumber: filePlayer ? filePlayer.frameNumber : 0
            numFrames: filePlayer ? filePlayer.numFrames : 0
            boundStart: filePlayer ? filePlayer.boundStart : 0
            boundEnd: filePlayer ? filePlayer.boundEnd : 0
            playSpeed: filePlayer ? filePlayer.playSpeed : 0
            isSuperframing: imageryViewModule.documentModel ? imageryViewModule.documentModel.isSuperframing : false
            isSequencing: imageryViewModule.documentModel ? imageryViewModule.documentModel.isSequencing : false
            availablePresets: imageryViewModule.documentModel ? imageryViewModule.documentModel.availablePresets : 0
        }

        // The bottom button bar.
        ImageryViewCommandBar {
            id: primaryButtonBarRectangle
            ivModule: imageryViewModule
            pictureView: view
            scrubBar: scrubBar
            displayHost: displayHost
            processingHost: processingHost
            analysisHost: analysisHost
            exportHost: exportHost
            liveHost: liveHost
        }
    }

    // ---- Placement shared by the module's openers ---------------------------

    // Places a popup of the left bar beside the module on the first free
    // side of its frame, or beside the group when the frame has none.
    function placeBesideModule(popup, group) {
        if (!app)
            return
        App.placePopup(popup, () => {
            const frame = moduleModel ? moduleModel.frame : null
            return App.frameOffersASide(frame) ? App.findXYToPlacePopupOutsideOfModule(popup, imageryViewModule, frame)
                                               : App.findXYToPlacePopupRightOfButton(popup, imageryViewModule, group, -2, 0)
        })
    }

    function dimOtherFrames() {
        const frame = moduleModel ? moduleModel.frame : null
        if (frame && frame.tab)
            frame.tab.dimAllFramesExcept(frame)
    }

    function clearFrameDimming() {
        const frame = moduleModel ? moduleModel.frame : null
        if (frame && frame.tab)
            frame.tab.clearDimmingOnAllFrames()
    }

    // The spot meter beside the pointer (the display host's).
    function placeSpotMeter() {
        displayHost.placeSpotMeter()
    }

    // ---- Hosted popups, dialogs and windows ---------------------------------
    // One of each that the module's controls open, held by the family hosts
    // at the end of the module. Popups draw on the window's overlay (the
    // module while it is in no window); the openers place them before each
    // opening or closing.

    // The overlay of the module's window, or the module while it has none.
    readonly property Item hostedPopupParent: app ? app.Overlay.overlay : imageryViewModule
    // The loaded extract dialog, or null.
    readonly property var extractDialog: exportHost.extractDialogLoader.item

    // The popup toggle of the command bar: placed for this click (also when
    // it closes), then closed when shown, else opened.
    function togglePopup(popup, button, xOffset, yOffset, leftAlign) {
        App.togglePlacedPopup(popup, () => App.findRelativeCoordsFromPopupToApp(popup, imageryViewModule, button,
                                                                                xOffset, yOffset, leftAlign === true))
    }

    // The chain of action and plot popups that led to a new module, closed
    // at once.
    function closeActionAndPlotPopups() {
        for (const popup of [analysisHost.imageryViewGenericPlotRoisPopup, analysisHost.imageryViewPlotActionsPopup,
                             analysisHost.imageryViewTabularActionsPopup, exportHost.imageryViewExportActionsPopup,
                             analysisHost.roiStatPopupLoader.item]) {
            if (popup && popup.visible)
                popup.close()
        }
    }

    function showExportDialog(mode) {
        exportHost.showExportDialog(mode)
    }

    function showExtractDialog() {
        exportHost.showExtractDialog()
    }

    // Up while a file is not open or a camera not connected; when it goes,
    // the buttons come back unless an open or a connection failed.
    Rectangle {
        id: busyIndicatorRectangle
        objectName: "busyIndicatorRectangle"
        anchors.fill: parent
        color: "#cc000000"
        z: 0
        visible: {
            const doc = imageryViewModule ? imageryViewModule.documentModel : null
            if (!doc)
                return false
            if (doc.isFile)
                return doc.filePlayer ? !doc.filePlayer.opened : false
            return imageryViewModule.liveSource ? !imageryViewModule.liveSource.connected : false
        }
        onVisibleChanged: {
            if (!imageryViewModule.model)
                return
            if (visible)
                imageryViewModule.liveModel().allButtonsEnabled = false
            else if (!imageryViewModule.fileOpenFailed && !imageryViewModule.cameraConnectFailed)
                imageryViewModule.liveModel().allButtonsEnabled = true
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: busyIndicatorRectangle.visible && !connectionOrFileFailedRectangle.visible
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    // ---- Hosts of the popups, dialogs and windows, one per family -------------
    // After the failure overlay and the working column: parts are looked up
    // by name from the module (tests, screenshot scenes), which finds the
    // first in declaration order, and the useless-pair warning holds a
    // "closeModuleButton" of its own beside the overlay's.

    ImageryViewLiveHost {
        id: liveHost
        objectName: "liveHost"
        ivModule: imageryViewModule
    }

    ImageryViewDisplayHost {
        id: displayHost
        objectName: "displayHost"
        ivModule: imageryViewModule
        pictureView: view
        minimapItem: leftBarRectangle.minimap
        histogramRectangle: levelAndSpanHistogramRectangle
    }

    ImageryViewRoiHost {
        id: roiHost
        objectName: "roiHost"
        ivModule: imageryViewModule
        histogramStrip: levelAndSpanHistogram
    }

    ImageryViewAnalysisHost {
        id: analysisHost
        objectName: "analysisHost"
        ivModule: imageryViewModule
    }

    ImageryViewExportHost {
        id: exportHost
        objectName: "exportHost"
        ivModule: imageryViewModule
        pictureView: view
    }

    ImageryViewProcessingHost {
        id: processingHost
        objectName: "processingHost"
        ivModule: imageryViewModule
        pictureView: view
    }
}
