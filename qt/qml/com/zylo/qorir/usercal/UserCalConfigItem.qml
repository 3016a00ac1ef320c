import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// The user calibration editor: a column of tabs, the selected tab's form
// and, when asked for, its tutorial. The item makes and keeps its own
// calibration model, bound to the hosting window's document (or none) and
// to the application's bridge, and offers the window the editor's file
// operations, each of which reports its outcome in the message popup.
Item {
    id: userCalConfigItem

    required property DocumentModel documentModel
    required property bool showTutorialPane
    required property UserCalibrationBridgeModel bridgeModel

    property int designedWidth: width
    property int designedHeight: height

    property alias model: ucModelObject
    property alias ucModel: ucModelObject

    property int leftTabSelectedIndex: 0
    property int listViewColumnWidth: 240
    readonly property int columnSpacing: 4
    property int tutorialColumnWidth: Math.round(width * 0.22)
    property int configColumnWidth: width - listViewColumnWidth
                                    - (showTutorialPane ? tutorialColumnWidth + 2 * columnSpacing : columnSpacing) - 24
    property int maxDialogWidth: Math.min((Window.window ? Window.window.width : width) - 40, 1400)
    property int maxDialogHeight: Math.min((Window.window ? Window.window.height : height) - 40, 900)

    // The shared texts, precisions, validators and filters, as the forms
    // and the hosting window read them from the editor.
    readonly property string notAvailableTxText: UserCalShared.notAvailableTxText
    readonly property string notAvailableTranslatedString: UserCalShared.notAvailableTranslatedString
    readonly property string temperatureTxText: UserCalShared.temperatureTxText
    readonly property string emissivityTxText: UserCalShared.emissivityTxText
    readonly property string loadOkTxText: UserCalShared.loadOkTxText
    readonly property string loadFailedTxText: UserCalShared.loadFailedTxText
    readonly property string replacementOkTxText: UserCalShared.replacementOkTxText
    readonly property string replacementFailedTxText: UserCalShared.replacementFailedTxText
    readonly property string importOkTxText: UserCalShared.importOkTxText
    readonly property string importFailedTxText: UserCalShared.importFailedTxText
    readonly property string exportOkTxText: UserCalShared.exportOkTxText
    readonly property string exportFailedTxText: UserCalShared.exportFailedTxText
    readonly property string extractOkTxText: UserCalShared.extractOkTxText
    readonly property string extractFailedTxText: UserCalShared.extractFailedTxText
    readonly property string saveFailedTxText: UserCalShared.saveFailedTxText
    readonly property string noPresetsAvailableTxText: UserCalShared.noPresetsAvailableTxText
    readonly property string resetGraphViewTxText: UserCalShared.resetGraphViewTxText
    readonly property string showTutorialTranslatableString: UserCalShared.showTutorialTranslatableString
    readonly property int temperaturePrecision: UserCalShared.temperaturePrecision
    readonly property int emissivityPrecision: UserCalShared.emissivityPrecision
    readonly property int radiancePrecision: UserCalShared.radiancePrecision
    readonly property int countsPrecision: UserCalShared.countsPrecision
    readonly property DoubleValidator temperatureDblValidator: UserCalShared.temperatureDblValidator
    readonly property DoubleValidator emissivityDblValidator: UserCalShared.emissivityDblValidator
    readonly property DoubleValidator radianceDblValidator: UserCalShared.radianceDblValidator
    readonly property DoubleValidator coeffDblValidator: UserCalShared.coeffDblValidator
    readonly property DoubleValidator bareDoubleValidator: UserCalShared.bareDoubleValidator
    readonly property DoubleValidatorEx countsDoubleValidator: UserCalShared.countsDoubleValidator
    readonly property string supportedFilesFilterTxText: UserCalShared.supportedFilesFilterTxText
    readonly property string calFilterTxText: UserCalShared.calFilterTxText
    readonly property string sfmovFilterTxText: UserCalShared.sfmovFilterTxText
    readonly property string atsFilterTxText: UserCalShared.atsFilterTxText
    readonly property string seqFilterTxText: UserCalShared.seqFilterTxText
    readonly property string fitsFilterTxText: UserCalShared.fitsFilterTxText
    readonly property string ptwFilterTxText: UserCalShared.ptwFilterTxText
    readonly property string csvFilesFilterTxText: UserCalShared.csvFilesFilterTxText
    readonly property string pngFilesFilterTxText: UserCalShared.pngFilesFilterTxText
    readonly property string incFilesFilterTxText: UserCalShared.incFilesFilterTxText
    readonly property string nucFilesFilterTxText: UserCalShared.nucFilesFilterTxText
    readonly property string imageryFilesTxText: qsTr("Imagery Files") + " (*.sfmov *.sfimg *.ats *.seq)"
    readonly property string allFilesFilterTxText: UserCalShared.allFilesFilterTxText

    // The three graphs the radiometric forms show, made at every start.
    property var specRespGraph: null
    property var modtranGraph: null
    property var responsesGraph: null

    // The config pages: the shown one is made with the editor, then the
    // tutorials and the other pages one to a turn (together they held the
    // interface thread too long when the calibration window first showed);
    // a page asked for before its turn is made at once, and a page once
    // made stays.
    readonly property int pageCount: 8
    property int pagesMadeCount: 0
    readonly property bool pagesMade: pagesMadeCount === pageCount
    property int nextPageToMake: 0

    component PageLoader: Loader {
        active: false
        onLoaded: userCalConfigItem.pagesMadeCount += 1
    }

    // The page of a tab, made now if it was not yet; null past the tabs.
    function makePage(index) {
        const loader = index >= 0 && index < configStack.children.length ? configStack.children[index] : null
        if (!loader)
            return null
        if (!loader.active)
            loader.active = true
        return loader.item
    }

    // A turn each: first the tutorials, then each page not yet made.
    Timer {
        id: pageMaker
        interval: 1
        repeat: true
        running: true
        onTriggered: {
            if (!tutorialLoader.active) {
                tutorialLoader.active = true
                return
            }
            while (userCalConfigItem.nextPageToMake < userCalConfigItem.pageCount
                   && configStack.children[userCalConfigItem.nextPageToMake].active)
                userCalConfigItem.nextPageToMake += 1
            if (userCalConfigItem.nextPageToMake < userCalConfigItem.pageCount)
                userCalConfigItem.makePage(userCalConfigItem.nextPageToMake)
            else
                stop()
        }
    }

    UserCalibrationModel {
        id: ucModelObject
        document: userCalConfigItem.documentModel
        bridge: userCalConfigItem.bridgeModel
    }

    // ---- Functions for the hosting window ----

    function showMessage(message, interval) {
        showMessageEx(message, interval, ZyloColors.zyloAccentBlue)
    }

    function showMessageEx(message, interval, color) {
        if (!message || message.length === 0)
            return
        messagePopup.interval = (interval === undefined || interval === 0) ? 5000 : interval
        messagePopup.popupBackgroundColor = color === undefined ? ZyloColors.zyloAccentBlue : color
        messagePopup.message = message
        messagePopup.show()
    }

    function showFailure(message) {
        showMessageEx(message, 5000, ZyloColors.zyloAccentRed)
    }

    function report(ok, okText, failedText) {
        if (ok)
            showMessageEx(okText, 2200, ZyloColors.zyloAccentBlue)
        else
            showFailure(failedText)
        return ok
    }

    function configNewCalWithoutDocumentModel() {
        model.create()
        createGraphs()
    }

    function configWithDocumentModel(isNew) {
        if (!documentModel)
            return
        model.document = documentModel
        model.create()
        createGraphs()
    }

    function createGraphs() {
        specRespGraph = model.createGraph()
        modtranGraph = model.createGraph()
        responsesGraph = model.createGraph()
    }

    // A failed load is said; what loaded shows in the tabs.
    function load(url) {
        var ok = model.load(String(url))
        if (!ok)
            showFailure(loadFailedTxText)
        return ok
    }

    // A failed save is said and returned, so that the window stays open.
    function save() {
        var ok = model.save()
        if (!ok)
            showFailure(saveFailedTxText)
        return ok
    }

    function saveAs(url) {
        var ok = model.saveAs(String(url))
        if (!ok)
            showFailure(saveFailedTxText)
        return ok
    }

    function prepareToEdit() { model.prepareToEdit() }
    function apply() { model.apply() }
    function revert() { model.revert() }
    function convertToPack() { return model.convertToPack() }

    function exportTemplate(url) {
        return report(model.exportTemplate(String(url)), exportOkTxText, exportFailedTxText)
    }

    function replaceCalibration(url) {
        return report(model.replaceCal(String(url)), replacementOkTxText, replacementFailedTxText)
    }

    function extractAllPresets(urlDir, urlBase) {
        return report(model.extractAllPages(String(urlDir), String(urlBase)), extractOkTxText, extractFailedTxText)
    }

    function extractSinglePreset(presetNumber, url) {
        return report(model.extractPage(presetNumber, String(url)), extractOkTxText, extractFailedTxText)
    }

    // The source preset is chosen in the import dialog, which imports it.
    function importPreset(presetNumber, url) {
        importPresetDialog.importCalSourceUrl = String(url)
        importPresetDialog.destinationPreset = presetNumber
        importPresetDialog.open()
    }

    function startApplyCalProcess() {
        applyCalDialog.open()
    }

    function editNumPresets() {
        editNumPresetsDialog.open()
    }

    function getNumPresets() {
        return model ? model.numPages : 4
    }

    function getPresetRanges() {
        return model ? model.readRangesFromCurrentCal() : []
    }

    function unload() {
        model.clear()
    }

    function safeGetTabSelectable(kind) {
        if (!model)
            return false
        if (kind === "forCalConfig")
            return model.fileType === UserCalibrationModel.Cal || model.fileType === UserCalibrationModel.CalPack
                   || model.fileType === UserCalibrationModel.ImagerFile
        if (kind === "forNucConfig")
            return model.canContainNucs
        return false
    }

    function documentModelExists() {
        return documentModel !== null
    }

    function documentModelUnit() {
        return documentModel ? documentModel.unit : -1
    }

    function setDocumentModelUnitToCounts() {
        if (!documentModel)
            return -1
        documentModel.unit = DocumentModel.COUNTS
        return documentModel.unit
    }

    // ---- Layout ----

    Rectangle {
        width: userCalConfigItem.designedWidth
        height: userCalConfigItem.designedHeight
        color: "#111111"

        Row {
            anchors.fill: parent
            spacing: userCalConfigItem.columnSpacing

            // Tabs.
            Item {
                id: tabColumn
                width: userCalConfigItem.listViewColumnWidth + 4
                height: parent.height

                Column {
                    id: tabButtons
                    objectName: "tabButtons"
                    x: 4
                    y: 6
                    width: userCalConfigItem.listViewColumnWidth
                    spacing: 2

                    Repeater {
                        id: tabRepeater
                        model: [
                            {text: qsTr("Introduction"), kind: "", withDocument: true},
                            {text: qsTr("Camera Spectral Response"), kind: "forCalConfig", withDocument: true},
                            {text: qsTr("Atmospheric Compensation") + " (MODTRAN)", kind: "forCalConfig", withDocument: true},
                            {text: qsTr("Additional Spectral Responses"), kind: "forCalConfig", withDocument: true},
                            {text: qsTr("Calibration Points"), kind: "forCalConfig", withDocument: true},
                            {text: qsTr("Coefficients"), kind: "forCalConfig", withDocument: true},
                            {text: qsTr("ZEZ Tags"), kind: "forCalConfig", withDocument: true},
                            {text: qsTr("Non-Uniformity Corrections"), kind: "forNucConfig", withDocument: false},
                        ]
                        LeftTabButton {
                            required property var modelData
                            required property int index
                            objectName: "tab" + index
                            width: tabButtons.width
                            height: 50
                            buttonText: modelData.text
                            selected: userCalConfigItem.leftTabSelectedIndex === index
                            visible: modelData.withDocument || !userCalConfigItem.documentModel
                            // Re-read whenever the file kind changes.
                            enabled: {
                                var kind = ucModelObject.fileType
                                var nucs = ucModelObject.canContainNucs
                                return modelData.kind === "" || userCalConfigItem.safeGetTabSelectable(modelData.kind)
                            }
                            onClicked: userCalConfigItem.leftTabSelectedIndex = index
                        }
                    }
                }

                Rectangle {
                    objectName: "fileSummary"
                    x: 4
                    width: userCalConfigItem.listViewColumnWidth
                    height: 96
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    visible: !userCalConfigItem.documentModel
                    color: Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.3)
                    Text {
                        objectName: "fileSummaryText"
                        anchors.fill: parent
                        anchors.margins: 6
                        font.bold: true
                        font.pixelSize: 14
                        color: "#aaaaaa"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: {
                            var n = ucModelObject.numPages
                            var presets = n === 0 ? qsTr("No Calibration") : n === 1 ? qsTr("1 Preset") : qsTr("%1 Presets").arg(n)
                            return ucModelObject.fileTypeString + "\n" + presets
                        }
                    }
                }
            }

            // Forms.
            Rectangle {
                id: configColumn
                width: userCalConfigItem.configColumnWidth + 16
                height: parent.height
                color: "black"

                StackLayout {
                    id: configStack
                    objectName: "configStack"
                    anchors.fill: parent
                    anchors.margins: 8
                    currentIndex: userCalConfigItem.leftTabSelectedIndex
                    onCurrentIndexChanged: userCalConfigItem.makePage(currentIndex)
                    Component.onCompleted: userCalConfigItem.makePage(currentIndex)

                    // The pages in the order of the tabs, each made by makePage.
                    PageLoader {
                        sourceComponent: IntroConfig {
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                        }
                    }
                    PageLoader {
                        sourceComponent: CamSpecResponseConfig {
                            objectName: "camSpecResponseConfig"
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                            specRespGraph: userCalConfigItem.specRespGraph
                        }
                    }
                    PageLoader {
                        sourceComponent: AtmoCompensationConfig {
                            objectName: "atmoCompensationConfig"
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                            modtranGraph: userCalConfigItem.modtranGraph
                        }
                    }
                    PageLoader {
                        sourceComponent: AdditionalSpecRespConfig {
                            objectName: "additionalSpecRespConfig"
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                            responsesGraph: userCalConfigItem.responsesGraph
                            onErrorMessageChanged: userCalConfigItem.showFormError(qsTr("Error"), errorMessage)
                        }
                    }
                    PageLoader {
                        sourceComponent: CalPointsConfig {
                            objectName: "calPointsConfig"
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                            onShowMessage: (message, interval) => userCalConfigItem.showMessage(message, interval)
                            onShowMessageEx: (message, interval, color) => userCalConfigItem.showMessageEx(message, interval, color)
                        }
                    }
                    PageLoader {
                        sourceComponent: CoefficientsConfig {
                            objectName: "coefficientsConfig"
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                            onShowErrorMessage: (title, message) => userCalConfigItem.showFormError(title, message)
                        }
                    }
                    PageLoader {
                        sourceComponent: ZezTagsConfig {
                            objectName: "zezTagsConfig"
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                            onShowMessage: (message, interval) => userCalConfigItem.showMessage(message, interval)
                            onShowMessageEx: (message, interval, color) => userCalConfigItem.showMessageEx(message, interval, color)
                        }
                    }
                    PageLoader {
                        sourceComponent: NucConfig {
                            objectName: "nucConfig"
                            designedWidth: configStack.width
                            designedHeight: configStack.height
                            ucModel: ucModelObject
                            onShowMessage: (message, interval) => userCalConfigItem.showMessage(message, interval)
                            onShowMessageEx: (message, interval, color) => userCalConfigItem.showMessageEx(message, interval, color)
                        }
                    }
                }
            }

            // Tutorials.
            Rectangle {
                id: tutorialColumn
                objectName: "tutorialColumn"
                width: userCalConfigItem.tutorialColumnWidth
                height: parent.height
                color: "black"
                visible: userCalConfigItem.showTutorialPane

                // The tutorials are made a turn after the rest of the
                // editor (by pageMaker): together they held the interface
                // thread too long when the calibration window first showed.
                Loader {
                    id: tutorialLoader
                    objectName: "tutorialLoader"
                    anchors.fill: parent
                    anchors.margins: 8
                    anchors.rightMargin: 13
                    active: false
                    sourceComponent: Component {
                    StackLayout {
                        id: tutorialStack
                        currentIndex: userCalConfigItem.leftTabSelectedIndex

                        IntroTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                            ucModel: ucModelObject
                        }
                        CamSpecResponseTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                        }
                        AtmoCompensationTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                        }
                        AdditionalSpecRespTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                        }
                        CalPointsTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                        }
                        CoefficientsTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                        }
                        ZezTagsTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                        }
                        NucTutorial {
                            designedWidth: tutorialStack.width
                            designedHeight: tutorialStack.height
                        }
                    }
                    }
                }
            }
        }
    }

    MessagePopup {
        id: messagePopup
        objectName: "messagePopup"
    }

    Qorir.GenericMessageDialog {
        id: genericMessageDialog
        objectName: "genericMessageDialog"
        // The additional responses form's error is shown until this closes.
        onClosed: {
            const page = userCalConfigItem.makePage(3)
            if (page)
                page.errorMessage = ""
        }
    }

    // A form's error in the message dialog; an empty message clears it.
    function showFormError(title, message) {
        if (!message || message.length === 0) {
            genericMessageDialog.title = ""
            genericMessageDialog.text = ""
            return
        }
        genericMessageDialog.title = title
        genericMessageDialog.text = message
        genericMessageDialog.open()
    }

    ImportPresetChooseSourceDialog {
        id: importPresetDialog
        objectName: "importPresetDialog"
        ucModel: ucModelObject
        onImported: ok => userCalConfigItem.report(ok, userCalConfigItem.importOkTxText,
                                                   userCalConfigItem.importFailedTxText)
    }

    EditNumPresetsDialog {
        id: editNumPresetsDialog
        objectName: "editNumPresetsDialog"
        ucModel: ucModelObject
    }

    ApplyCalToImageryFilesDialog {
        id: applyCalDialog
        objectName: "applyCalDialog"
        ucModel: ucModelObject
    }
}
