import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// How an image view's document is displayed: the infrared/visible fusion
// with its range, blend or edge strength and the picture-in-picture editing;
// where level and span come from, the scaling mode and its strength, the
// scale lock and a reset; and a still visible image to blend with an
// infrared source that has none. Every control shows a value of the
// document's image enhancement model and writes only the user's own change.
Popup {
    id: popup

    required property Backend backend
    required property DocumentModel documentModel
    required property bool pipRoiEditorEnabled
    required property string unitName
    required property var windowModel

    readonly property var enhancement: documentModel ? documentModel.imageEnhancement : null
    readonly property DynamicAppWindow app: windowModel && windowModel.windowView
                                            ? (windowModel.windowView as DynamicAppWindow) : null
    readonly property int lineHeight: 32
    readonly property int paragraphPixelSize: 13
    readonly property int comboBoxMinimumWidth: 140
    readonly property int sfLineSpacing: 5
    readonly property int sfBrowseButtonWidth: 80
    readonly property int sfClearButtonWidth: 52
    readonly property int sfFilenameRectangleWidth: Math.trunc(width - sfBrowseButtonWidth - sfClearButtonWidth
                                                               - 2 * sfLineSpacing - 20)
    readonly property int sfLineHeight: 30
    readonly property int headerHeight: 28
    readonly property int sideButtonWidth: 52

    readonly property bool typeinShown: enhancement !== null && enhancement.typeinsVisibleForFusionMinMax
    readonly property bool fusionAvailable: enhancement !== null && enhancement.quvoFusionAvailable
    readonly property int fusionMode: enhancement ? enhancement.quvoFusionMode : 0
    readonly property bool staticSectionShown: documentModel !== null && !documentModel.isDual
                                               && documentModel.canUseStaticFusion

    // A Blend switch asked for with a first still image, before the document
    // offers its fusion modes; applied once it does, dropped on rejection.
    property bool pendingBlendSwitch: false

    property alias helpDialog: blixHelpDialog
    property alias visibleFileDialog: visibleBlixFileDlg

    function safeGetWidth() {
        return 550
    }

    function safeGetHeight() {
        let h = 230
        if (documentModel) {
            if (documentModel.imageEnhancement.quvoFusionAvailable)
                h += 80
            if (!documentModel.isDual && documentModel.canUseStaticFusion)
                h += 70
        }
        return h
    }

    function getValidWidth() {
        width = implicitWidth > safeGetWidth() ? implicitWidth : safeGetWidth()
    }

    function safeConvertFloatToLocaleStringBasedOnUnit(value) {
        if (!documentModel)
            return ""
        const settings = backend.appSettingsModel
        const temperature = settings.getPrecisionForUnitTypeAndField(DocumentModel.TEMPERATURE_FACTORY,
                                                                     AppSettingsPrecisionModel.BASE)
        const radiance = settings.getPrecisionForUnitTypeAndField(DocumentModel.RADIANCE_FACTORY,
                                                                  AppSettingsPrecisionModel.BASE)
        const counts = settings.getPrecisionForUnitTypeAndField(DocumentModel.COUNTS, AppSettingsPrecisionModel.BASE)
        switch (documentModel.unit) {
        case DocumentModel.TEMPERATURE_FACTORY:
        case DocumentModel.TEMPERATURE_USER:
            return LocaleUtil.safeConvertFloatToLocaleString(value, temperature)
        case DocumentModel.COUNTS:
            return LocaleUtil.safeConvertFloatToLocaleString(value, counts)
        case DocumentModel.RADIANCE_FACTORY:
        case DocumentModel.RADIANCE_USER:
            return LocaleUtil.safeConvertFloatToLocaleExponentialString(value, radiance)
        case DocumentModel.OBJECT_SIGNAL:
        case DocumentModel.RGB_AVERAGE:
            return LocaleUtil.safeConvertFloatToLocaleString(value, temperature)
        case DocumentModel.RED_CHANNEL:
        case DocumentModel.GREEN_CHANNEL:
        case DocumentModel.BLUE_CHANNEL:
            return LocaleUtil.safeConvertFloatToLocaleString(value, 0)
        default:
            //: Measurement type and unit, button text, The unit set is invalid or unknown due to an generic error case.
            return qsTr("Invalid Unit")
        }
    }

    // A number the user typed, read in the system locale; NaN unless finite.
    function parseTyped(text) {
        let number = NaN
        try {
            number = Number.fromLocaleString(Qt.locale(), text)
        } catch (error) {
            number = NaN
        }
        return isFinite(number) ? number : NaN
    }

    // A value restored from elsewhere shown inside the control's range; a
    // value that is not finite shows the default.
    function shownInRange(value, from, to, fallback) {
        if (!isFinite(value))
            return fallback
        return Math.min(Math.max(value, Math.min(from, to)), Math.max(from, to))
    }

    width: 550
    height: safeGetHeight()
    topPadding: 2
    bottomPadding: 8
    leftPadding: 8
    rightPadding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    onAboutToShow: {
        getValidWidth()
        backend.fileDropAreaVisible = false
    }
    onAboutToHide: backend.fileDropAreaVisible = true
    onVisibleChanged: {
        if (enhancement)
            enhancement.typeinsVisibleForFusionMinMax = false
    }

    // A list index, or -1 (no entry shown) for one the list does not hold.
    function shownIndex(index, count) {
        return index >= 0 && index < count ? index : -1
    }

    Connections {
        target: popup.enhancement
        function onQuvoFusionAvailableChanged() {
            if (popup.pendingBlendSwitch && popup.enhancement.quvoFusionAvailable)
                Qt.callLater(popup.applyPendingBlendSwitch)
        }
    }
    Connections {
        target: popup.documentModel
        function onStaticVisibleFileUrlChanged() {
            if (popup.documentModel.staticVisibleFileUrl === "")
                popup.pendingBlendSwitch = false
        }
    }

    // A drop opens its file only when it carries exactly one URL.
    function takeDroppedUrls(urls) {
        // A drop's list arrives as a sequence without a length: counted by
        // index, three being enough to tell one from several.
        const list = []
        for (let i = 0; urls && i < 3 && urls[i] !== undefined; ++i)
            list.push(String(urls[i]))
        if (list.length !== 1)
            return false
        visibleBlixFileDlg.openFile(list[0])
        return true
    }

    function applyPendingBlendSwitch() {
        if (!pendingBlendSwitch || !enhancement || !documentModel || documentModel.staticVisibleFileUrl === "")
            return
        pendingBlendSwitch = false
        if (enhancement.availableQUVOFusionModeStrings.length >= 2)
            enhancement.quvoFusionModeIndex = 1
    }

    ImageEnhancementHelpDialog {
        id: blixHelpDialog
        objectName: "blixHelpDialog"
        parent: popup.app ? popup.app.Overlay.overlay : null
    }

    WidgetFileDialog {
        id: visibleBlixFileDlg
        objectName: "visibleBlixFileDlg"
        //: Title bar text of the open-file dialog for a still visible image.
        title: qsTr("Open Visible File")
        //: First option of the name filter list, followed in the dialog by the list of supported file types.
        readonly property string supportedFilesTranslatableText: qsTr("Supported Files")
        //: Second option of the name filter list, followed by an asterisk in parentheses.
        readonly property string allFilesTranslatableText: qsTr("All Files")
        readonly property string supportedFileTypesText: " (*.sfimg *.png *.bmp *.jpg *.jpeg *.tif *.tiff *.ats *.obx)"
        readonly property string allFileTypesText: " (*)"
        folder: popup.backend.lastDirectoryOpened
        selectFolder: false
        selectExisting: true
        selectMultiple: false
        nameFilters: [supportedFilesTranslatableText + supportedFileTypesText, allFilesTranslatableText + allFileTypesText]
        selectedNameFilterIndex: 0
        onAccepted: openFile(String(fileUrl))

        function openFile(url) {
            // Only a local regular file of a picture's size reaches the
            // worker; the document tells the user about any other.
            if (!popup.documentModel)
                return
            if (!PathUtil.isReadableStillPicture(url)) {
                popup.documentModel.sendMessageToUser(false,
                    qsTr("Only files that contain a single frame visible image can be used with Static BLIX."))
                return
            }
            popup.backend.lastDirectoryOpened = popup.backend.directoryFromFullPath(url)
            // With the mode list present the mode goes first, so that the
            // worker reports Blend with the loaded image; without it the
            // switch waits until the document offers fusion.
            if (popup.enhancement.availableQUVOFusionModeStrings.length >= 2) {
                popup.enhancement.quvoFusionModeIndex = 1
                popup.pendingBlendSwitch = false
            } else {
                popup.pendingBlendSwitch = true
            }
            popup.documentModel.openVisibleFile(url)
        }
    }

    ColumnLayout {
        id: mainColumn
        anchors.fill: parent

        // ---- header ---------------------------------------------------
        Item {
            Layout.preferredHeight: popup.headerHeight
            Layout.fillWidth: true

            Label {
                objectName: "imageEnhancementPopupTitle"
                anchors.fill: parent
                //: Popup title text. The tools for adjust the perception of the image with scaling and the scale mode
                text: qsTr("Image Enhancement")
                color: "white"
                font.pixelSize: 16
                fontSizeMode: Text.Fit
                verticalAlignment: Label.AlignVCenter
                background: Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    border.width: 0
                    color: ZyloColors.cameraBarBackgroundColor
                }
            }
            Button {
                id: blixHelpButton
                objectName: "blixHelpButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 2
                width: popup.sideButtonWidth
                height: popup.headerHeight - 4
                // Without a window there is no overlay to open the help on.
                enabled: popup.app !== null
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 20
                text: "\uf128"
                onClicked: blixHelpDialog.open()
            }
        }

        // ---- fusion mode row ------------------------------------------
        RowLayout {
            objectName: "fusionModeRow"
            Layout.fillWidth: true
            visible: popup.fusionAvailable

            Label {
                //: Label of the fusion mode list; both words are brand terms and may stay untranslated.
                text: qsTr("QUVO/Fusion:")
                font.pixelSize: popup.paragraphPixelSize
            }
            ComboBox {
                id: fusionModeCombo
                objectName: "fusionModeCombo"
                Layout.minimumWidth: popup.comboBoxMinimumWidth
                model: popup.enhancement ? popup.enhancement.availableQUVOFusionModeStrings : []
                currentIndex: popup.enhancement ? popup.shownIndex(popup.enhancement.quvoFusionModeIndex, count) : 0
                enabled: !popup.typeinShown
                onActivated: (index) => {
                    if (!popup.enhancement)
                        return
                    popup.enhancement.quvoFusionModeIndex = index
                    if (popup.enhancement.quvoFusionMode !== ImageEnhancementModel.QUVO_FUSION_PICTURE_IN_PICTURE)
                        popup.pipRoiEditorEnabled = false
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "editRangeButton"
                Layout.preferredHeight: popup.lineHeight
                //: Edit the measurement range (temperature, radiance or counts).
                text: qsTr("Edit Range")
                visible: popup.enhancement !== null
                         && popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_THERMAL_FUSION && !popup.typeinShown
                onClicked: popup.enhancement.typeinsVisibleForFusionMinMax = true
            }
            Button {
                id: pipButton
                objectName: "pipButton"
                //: Start the editing of the picture-in-picture; use the target language's acronym.
                readonly property string startEditPipTxText: qsTr("Start Editing PIP")
                //: End the editing of the picture-in-picture; use the target language's acronym.
                readonly property string endEditPipTxText: qsTr("End Editing PIP")
                Layout.preferredHeight: popup.lineHeight
                leftPadding: 20
                rightPadding: 20
                text: popup.pipRoiEditorEnabled ? endEditPipTxText : startEditPipTxText
                highlighted: popup.pipRoiEditorEnabled
                visible: popup.enhancement !== null
                         && popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_PICTURE_IN_PICTURE
                ToolTip.text: qsTr("Turn on and off the editing of the Picture In Picture (PIP)")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    if (!popup.fusionAvailable)
                        return
                    popup.pipRoiEditorEnabled = !popup.pipRoiEditorEnabled
                    if (popup.pipRoiEditorEnabled)
                        popup.close()
                }
            }
        }

        // ---- fusion information label ---------------------------------
        Label {
            objectName: "fusionInfoLabel"
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.preferredHeight: popup.lineHeight
            //: Why no control is offered for the fusion mode.
            text: qsTr("No incremental adjustment for this mode")
            font.italic: true
            font.pixelSize: popup.paragraphPixelSize
            color: ZyloColors.zyloSecondaryCoolGray
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            visible: popup.fusionAvailable && !popup.typeinShown
                     && popup.fusionMode !== ImageEnhancementModel.QUVO_FUSION_THERMAL_FUSION
                     && popup.fusionMode !== ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING
                     && popup.fusionMode !== ImageEnhancementModel.QUVO_FUSION_THERMAL_QUVO
        }

        // ---- fusion adjustment row ------------------------------------
        RowLayout {
            id: quvoFusionAdjustmentRowLayout
            objectName: "quvoFusionAdjustmentRowLayout"
            Layout.fillWidth: true
            Layout.preferredHeight: popup.lineHeight
            visible: popup.fusionAvailable && !popup.typeinShown
                     && (popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_THERMAL_FUSION
                         || popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING
                         || popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_THERMAL_QUVO)

            readonly property bool rangeShown: popup.enhancement !== null
                                               && popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_THERMAL_FUSION
            readonly property bool blendShown: popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING
            readonly property bool edgeShown: popup.enhancement !== null
                                              && popup.fusionMode !== ImageEnhancementModel.QUVO_FUSION_THERMAL_BLENDING
                                              && popup.fusionMode !== ImageEnhancementModel.QUVO_FUSION_THERMAL_FUSION

            Label {
                visible: quvoFusionAdjustmentRowLayout.rangeShown
                text: qsTr("Low %1").arg(popup.unitName)
                textFormat: Text.PlainText
            }
            RangeSlider {
                id: fusionRangeSlider
                objectName: "fusionRangeSlider"
                Layout.fillWidth: true
                visible: quvoFusionAdjustmentRowLayout.rangeShown
                from: 0.0
                to: 1.0
                stepSize: 0
                first.value: popup.enhancement ? popup.shownInRange(popup.enhancement.quvoFusionLevelAndSpanMinScaled, -1e9, 1e9, 0) : 0
                second.value: popup.enhancement ? popup.shownInRange(popup.enhancement.quvoFusionLevelAndSpanMaxScaled, -1e9, 1e9, 1) : 0
                // Only the end the user holds is written; bound changes move
                // the handles without a write.
                first.onValueChanged: {
                    if (popup.enhancement && (first.pressed || gutterPressed))
                        popup.enhancement.quvoFusionLevelAndSpanMinScaled = first.value
                }
                second.onValueChanged: {
                    if (popup.enhancement && (second.pressed || gutterPressed))
                        popup.enhancement.quvoFusionLevelAndSpanMaxScaled = second.value
                }
                ToolTip.visible: enabled && (hovered || first.pressed || second.pressed || gutterPressed)
                ToolTip.text: !popup.documentModel ? ""
                    : qsTr("Fusion Range Selection (%1, %2) in %3")
                        .arg(popup.backend.precisionByUnitTypeAndField(popup.documentModel.unit, AppSettingsPrecisionModel.BASE,
                                                                       popup.enhancement.quvoFusionLevelAndSpanMin))
                        .arg(popup.backend.precisionByUnitTypeAndField(popup.documentModel.unit, AppSettingsPrecisionModel.BASE,
                                                                       popup.enhancement.quvoFusionLevelAndSpanMax))
                        .arg(popup.unitName)
            }
            Label {
                visible: quvoFusionAdjustmentRowLayout.rangeShown
                text: qsTr("High %1").arg(popup.unitName)
                textFormat: Text.PlainText
            }

            Label {
                visible: quvoFusionAdjustmentRowLayout.blendShown
                Layout.leftMargin: 5
                text: qsTr("Infrared")
            }
            Slider {
                id: blendPercentageSlider
                objectName: "blendPercentageSlider"
                Layout.fillWidth: true
                visible: quvoFusionAdjustmentRowLayout.blendShown
                from: 1.0
                to: 0.0
                stepSize: 0.01
                snapMode: Slider.SnapAlways
                value: popup.enhancement ? Math.round(popup.shownInRange(popup.enhancement.quvoFusionBlend, 0, 1, 0.5) * 100) / 100 : 0.5
                onMoved: if (popup.enhancement) popup.enhancement.quvoFusionBlend = value
                ToolTip.visible: enabled && (hovered || pressed)
                ToolTip.delay: 0
                ToolTip.text: qsTr("Infrared %1%, Visible %2%")
                    .arg(LocaleUtil.safeConvertFloatToLocaleString(value * 100, 0))
                    .arg(LocaleUtil.safeConvertFloatToLocaleString(100 - value * 100, 0))
            }
            Label {
                visible: quvoFusionAdjustmentRowLayout.blendShown
                Layout.rightMargin: 6
                text: qsTr("Visible")
            }

            Label {
                visible: quvoFusionAdjustmentRowLayout.edgeShown
                text: qsTr("Less Edges") + " (" + LocaleUtil.safeConvertFloatToLocaleString(0, 1) + ")"
            }
            Slider {
                id: hcfAlphaSlider
                objectName: "hcfAlphaSlider"
                Layout.fillWidth: true
                visible: quvoFusionAdjustmentRowLayout.edgeShown
                from: 0.0
                to: 6.0
                stepSize: 0.01
                snapMode: Slider.SnapAlways
                enabled: popup.fusionMode === ImageEnhancementModel.QUVO_FUSION_THERMAL_QUVO
                value: popup.enhancement ? popup.shownInRange(popup.enhancement.quvoFusionHcfAlpha, 0, 6, 2) : 0
                onMoved: if (popup.enhancement) popup.enhancement.quvoFusionHcfAlpha = value
                ToolTip.visible: enabled && (hovered || pressed)
                ToolTip.delay: 0
                ToolTip.text: !popup.documentModel ? ""
                    : qsTr("Thermal/Photo Balance Adjustment (%1)").arg(LocaleUtil.safeConvertFloatToLocaleString(value, 2))
            }
            Label {
                visible: quvoFusionAdjustmentRowLayout.edgeShown
                text: qsTr("More Edges") + " (" + LocaleUtil.safeConvertFloatToLocaleString(6, 1) + ")"
            }
        }

        // ---- fusion range type-in row ---------------------------------
        RowLayout {
            id: typeinFusionRangeRowLayout
            objectName: "typeinFusionRangeRowLayout"
            Layout.fillWidth: true
            visible: popup.typeinShown

            readonly property int textfieldWidth: 100
            readonly property int lineHeight: 32
            readonly property bool valid: bothAreNumbersAndMinLessThanMax()

            function bothAreNumbersAndMinLessThanMax() {
                const low = popup.parseTyped(minTextField.text)
                const high = popup.parseTyped(maxTextField.text)
                return !isNaN(low) && !isNaN(high) && low < high
            }

            function commitChanges() {
                if (!bothAreNumbersAndMinLessThanMax() || !popup.enhancement)
                    return
                const low = popup.parseTyped(minTextField.text)
                const high = popup.parseTyped(maxTextField.text)
                popup.enhancement.quvoFusionLevelAndSpanMin = low
                popup.enhancement.quvoFusionLevelAndSpanMax = high
                popup.enhancement.typeinsVisibleForFusionMinMax = false
            }

            // Each showing fills the fields from the model again.
            onVisibleChanged: {
                if (!visible)
                    return
                minTextField.text = popup.safeConvertFloatToLocaleStringBasedOnUnit(
                            popup.enhancement ? popup.enhancement.quvoFusionLevelAndSpanMin : 0.0)
                maxTextField.text = popup.safeConvertFloatToLocaleStringBasedOnUnit(
                            popup.enhancement ? popup.enhancement.quvoFusionLevelAndSpanMax : 0.0)
            }

            Label {
                text: qsTr("Fusion Range:")
                font.pixelSize: popup.paragraphPixelSize
            }
            Item { Layout.fillWidth: true }
            IsothermsBoundedArrowIcon {
                objectName: "fusionMinimumIcon"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                showMinimumAndUpArrow: true
                iconColor: typeinFusionRangeRowLayout.valid ? "white" : "red"
            }
            TextField {
                id: minTextField
                objectName: "minTextField"
                Layout.preferredWidth: typeinFusionRangeRowLayout.textfieldWidth
                Layout.preferredHeight: typeinFusionRangeRowLayout.lineHeight
                Keys.onReturnPressed: typeinFusionRangeRowLayout.commitChanges()
                Keys.onEnterPressed: typeinFusionRangeRowLayout.commitChanges()
            }
            Item { Layout.fillWidth: true }
            IsothermsBoundedArrowIcon {
                objectName: "fusionMaximumIcon"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                showMaximumAndDownArrow: true
                iconColor: typeinFusionRangeRowLayout.valid ? "white" : "red"
            }
            TextField {
                id: maxTextField
                objectName: "maxTextField"
                Layout.preferredWidth: typeinFusionRangeRowLayout.textfieldWidth
                Layout.preferredHeight: typeinFusionRangeRowLayout.lineHeight
                Keys.onReturnPressed: typeinFusionRangeRowLayout.commitChanges()
                Keys.onEnterPressed: typeinFusionRangeRowLayout.commitChanges()
            }
            Item { Layout.fillWidth: true }
            FaIconButton {
                objectName: "fusionRangeCheckButton"
                Layout.preferredWidth: 1.3 * 32
                Layout.preferredHeight: 32
                Layout.leftMargin: 5
                enabled: typeinFusionRangeRowLayout.valid
                faIconPixelSize: 22
                faIconColor: ZyloColors.corvixAccentGreen
                faIconText: "\uf00c"
                onClicked: typeinFusionRangeRowLayout.commitChanges()
            }
            FaIconButton {
                objectName: "fusionRangeCancelButton"
                Layout.preferredWidth: 1.3 * 32
                Layout.preferredHeight: 32
                faIconPixelSize: 22
                faIconColor: Qt.lighter(ZyloColors.corvixAccentRed, 1.1)
                faIconText: "\uf00d"
                onClicked: if (popup.enhancement) popup.enhancement.typeinsVisibleForFusionMinMax = false
            }
        }

        // ---- scaling ----------------------------------------------------
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: 3
            Layout.bottomMargin: 3
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 0
            visible: popup.fusionAvailable
        }

        RowLayout {
            objectName: "levelAndSpanRow"
            Layout.fillWidth: true
            spacing: 10
            enabled: popup.documentModel !== null && !popup.typeinShown
            opacity: popup.typeinShown ? 0.5 : 1.0

            Label {
                font.pixelSize: popup.paragraphPixelSize
                //: Label for the ComboBox containing the Level & Span modes, where the minimum & maximum values to adjust the image are taken from. Level & Span is used to reduce the flicker of the image's automatic contrast that is thwarted by outlier data / twinkling pixels.
                text: qsTr("Level & Span:")
            }
            ComboBox {
                objectName: "levelAndSpanCombo"
                Layout.minimumWidth: popup.comboBoxMinimumWidth + 50
                font.pixelSize: 13
                model: popup.enhancement ? popup.enhancement.levelAndSpanStrings : []
                currentIndex: popup.enhancement ? popup.shownIndex(popup.enhancement.levelAndSpanIndex, count) : 0
                onActivated: (index) => { if (popup.enhancement) popup.enhancement.levelAndSpanIndex = index }
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            objectName: "scalingModeRow"
            Layout.fillWidth: true
            spacing: 10
            enabled: popup.documentModel !== null && !popup.typeinShown
            opacity: popup.typeinShown ? 0.5 : 1.0
            readonly property bool kivu: popup.enhancement !== null && popup.enhancement.scaleMode === ImageEnhancementModel.SCALE_KIVU

            Label {
                font.pixelSize: popup.paragraphPixelSize
                //: Label for ComboBox. These are automatic gain control modes. They control how the colors from the palette are applied to the data.
                text: qsTr("Scaling Mode:")
            }
            ComboBox {
                objectName: "scalingModeCombo"
                Layout.minimumWidth: popup.comboBoxMinimumWidth + 80
                font.pixelSize: 13
                model: popup.enhancement ? popup.enhancement.availableScaleModeStrings : []
                currentIndex: popup.enhancement ? popup.shownIndex(popup.enhancement.scaleModeIndex, count) : 0
                onActivated: (index) => { if (popup.enhancement) popup.enhancement.scaleModeIndex = index }
            }
            Item { Layout.fillWidth: true }
            Label {
                visible: parent.kivu
                font.pixelSize: popup.paragraphPixelSize
                //: This is a sharpness factor to apply to the image. It is only enabled when the Scaling Mode is set to KIVU Scale.
                text: qsTr("KIVU Sharpness:")
            }
            ComboBox {
                objectName: "kivuSharpnessCombo"
                visible: parent.kivu
                Layout.preferredWidth: 64
                Layout.rightMargin: 10
                font.pixelSize: 14
                model: ["1", "2", "3", "4", "5", "6", "7"]
                currentIndex: popup.enhancement ? popup.shownIndex(popup.enhancement.kivuSharpness - 1, count) : 0
                onActivated: (index) => { if (popup.enhancement) popup.enhancement.kivuSharpness = index + 1 }
            }
        }

        RowLayout {
            objectName: "strengthRow"
            Layout.fillWidth: true
            spacing: 10
            enabled: popup.documentModel !== null && !popup.typeinShown
            opacity: popup.typeinShown ? 0.5 : 1.0
            readonly property bool linear: popup.enhancement !== null
                                           && popup.enhancement.scaleMode === ImageEnhancementModel.SCALE_LINEAR
            readonly property bool plateau: popup.enhancement !== null
                                            && popup.enhancement.scaleMode !== ImageEnhancementModel.SCALE_LINEAR

            Label {
                visible: parent.linear
                font.pixelSize: popup.paragraphPixelSize
                //: When the Linear Scale is chosen for Scaling Mode, thee Linear Ignore slider replaces the Plateau slider. Like the other slider, it controls the strength of the scaling algoritm.
                text: qsTr("Linear Ignore:")
            }
            Label {
                visible: linearSlider.visible
                Layout.leftMargin: 8
                text: LocaleUtil.safeConvertFloatToLocaleString(linearSlider.from, 1)
            }
            Slider {
                id: linearSlider
                objectName: "linearSlider"
                visible: parent.linear
                Layout.fillWidth: true
                from: 0
                to: 100
                value: popup.enhancement ? popup.shownInRange(popup.enhancement.linearIgnore, 0, 100, 0) : 0
                onMoved: if (popup.enhancement) popup.enhancement.linearIgnore = Math.trunc(value)
                ToolTip.visible: enabled && (hovered || pressed)
                ToolTip.delay: 0
                //: Tooltip for slider, what value of "linear ignore" to use
                ToolTip.text: !popup.documentModel ? ""
                    : qsTr("Linear Ignore Value (%1)").arg(LocaleUtil.safeConvertFloatToLocaleString(value, 2))
            }
            Label {
                visible: linearSlider.visible
                Layout.rightMargin: 10
                text: LocaleUtil.safeConvertFloatToLocaleString(linearSlider.to, 1)
            }
            Label {
                visible: parent.plateau
                font.pixelSize: popup.paragraphPixelSize
                //: When anything other than Linear Scale is chosen for Scaling Mode, then the Plateau slider is available. This controls how agressive the scaling algorithm is.
                text: qsTr("Plateau:")
            }
            Label {
                visible: plateauSlider.visible
                Layout.leftMargin: 8
                text: LocaleUtil.safeConvertFloatToLocaleString(plateauSlider.from, 1)
            }
            Slider {
                id: plateauSlider
                objectName: "plateauSlider"
                visible: parent.plateau
                Layout.fillWidth: true
                from: 2
                to: 200
                value: popup.enhancement ? popup.shownInRange(popup.enhancement.plateauP, 2, 200, 2) : 0
                onMoved: if (popup.enhancement) popup.enhancement.plateauP = Math.trunc(value)
                ToolTip.visible: enabled && (hovered || pressed)
                ToolTip.delay: 0
                //: Tooltip for slider, the plateau "P" value
                ToolTip.text: !popup.documentModel ? ""
                    : qsTr("Plateau Value (%1)").arg(LocaleUtil.safeConvertFloatToLocaleString(value, 2))
            }
            Label {
                visible: plateauSlider.visible
                Layout.rightMargin: 10
                text: LocaleUtil.safeConvertFloatToLocaleString(plateauSlider.to, 1)
            }
        }

        Switch {
            objectName: "lockScaleSwitch"
            Layout.preferredHeight: popup.lineHeight
            // Nothing to lock without a document.
            enabled: !popup.typeinShown && popup.documentModel !== null
            //: Tooltip for button. Locks the color bar scale, but also may slow down the video feed.
            text: qsTr("Lock Scale (may reduce frame rate)")
            checked: popup.enhancement ? popup.enhancement.lockScale : false
            onToggled: {
                if (popup.enhancement)
                    popup.enhancement.lockScale = !popup.enhancement.lockScale
                checked = Qt.binding(() => popup.enhancement ? popup.enhancement.lockScale : false)
            }
        }

        Button {
            objectName: "resetToDefaultsButton"
            Layout.preferredHeight: popup.lineHeight
            leftPadding: 20
            rightPadding: 20
            enabled: !popup.typeinShown && popup.documentModel !== null
            //: Tooltip for button. Reset the scaling to the default settings.
            text: qsTr("Reset to Defaults")
            onClicked: if (popup.enhancement) popup.enhancement.reset()
        }

        // ---- still visible image ----------------------------------------
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: 3
            Layout.bottomMargin: 0
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 0
            visible: popup.staticSectionShown
            enabled: !popup.typeinShown
        }

        RowLayout {
            objectName: "staticBlixTitleRow"
            Layout.fillWidth: true
            visible: popup.staticSectionShown
            enabled: !popup.typeinShown
            Label {
                //: The section's label; BLIX stays untranslated; static means stationary: the visible image added is a single frame, a still image.
                text: qsTr("Static BLIX")
                font.pixelSize: popup.paragraphPixelSize
                verticalAlignment: Text.AlignVCenter
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            id: staticBlixRowLayout
            objectName: "staticBlixRowLayout"
            Layout.fillWidth: true
            Layout.preferredHeight: popup.sfLineHeight
            spacing: popup.sfLineSpacing
            visible: popup.staticSectionShown
            enabled: !popup.typeinShown

            readonly property bool attached: popup.documentModel !== null && popup.documentModel.staticVisibleFileUrl !== ""
            readonly property color stateColor: fileDropArea.containsDrag ? ZyloColors.zyloAccentBlue
                                                : removeStaticBlixButton.hovered && staticBlixRowLayout.enabled
                                                  ? ZyloColors.zyloAccentRed : ZyloColors.zyloAccentCoolGray

            Rectangle {
                id: fileRectangle
                objectName: "fileRectangle"
                Layout.fillWidth: true
                Layout.minimumWidth: popup.sfFilenameRectangleWidth
                Layout.preferredHeight: 30
                color: "black"
                radius: 4
                border.width: 1
                border.color: staticBlixRowLayout.stateColor

                DropArea {
                    id: fileDropArea
                    objectName: "fileDropArea"
                    anchors.fill: parent
                    enabled: staticBlixRowLayout.enabled
                    onDropped: (drop) => {
                        if (popup.takeDroppedUrls(drop.hasUrls ? drop.urls : []))
                            drop.accept()
                    }
                }
                Label {
                    objectName: "filenameOnlyLabel"
                    anchors.centerIn: parent
                    width: popup.sfFilenameRectangleWidth
                    height: popup.sfLineHeight
                    font.pixelSize: popup.paragraphPixelSize
                    font.bold: staticBlixRowLayout.attached
                    wrapMode: Text.NoWrap
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: staticBlixRowLayout.stateColor
                    //: The area onto which a file can be dropped; it tells the user that they can browse for a file or drag one onto it.
                    text: !staticBlixRowLayout.attached ? qsTr("Browse or Drag File") : popup.documentModel.staticVisibleFilenameOnly
                }
            }
            Button {
                objectName: "browseStaticBlixButton"
                Layout.preferredWidth: popup.sfBrowseButtonWidth
                Layout.preferredHeight: popup.sfLineHeight
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 20
                text: "\uf115"
                ToolTip.text: qsTr("Choose Visible File")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: visibleBlixFileDlg.open()
            }
            Button {
                id: removeStaticBlixButton
                objectName: "removeStaticBlixButton"
                Layout.preferredWidth: popup.sfClearButtonWidth
                Layout.preferredHeight: popup.sfLineHeight
                enabled: staticBlixRowLayout.attached
                contentItem: Item {
                    Text {
                        anchors.centerIn: parent
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 20
                        text: "\uf00d"
                        color: removeStaticBlixButton.hovered ? "black" : "white"
                    }
                }
                background: Rectangle {
                    radius: 4
                    color: removeStaticBlixButton.pressed ? "#2F2F37"
                           : removeStaticBlixButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
                }
                ToolTip.text: qsTr("Remove Visible File")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: if (popup.documentModel) popup.documentModel.clearVisibleFile()
            }
        }

        Item { Layout.fillHeight: true }
    }
}
