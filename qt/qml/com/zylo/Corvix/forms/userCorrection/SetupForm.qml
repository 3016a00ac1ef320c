import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorcamui
import com.zylo.qorui
import "BadPixelDetection.js" as BadPixelDetection
import "CorrectionNumbers.js" as CorrectionNumbers

// The wizard's first step: which presets the correction affects, what the
// chosen process does and its settings, each written straight into the
// camera's correction model as the user edits it. This is the page's frame:
// the scrolling column, the values derived from the document and the
// camera, the texts and number rules its rows share, and which bad-pixel
// options show, then the rows: the preset warnings, what the process does,
// the frames to average, and every bad-pixel option. Every link to the
// camera may be missing: a missing one counts as no model or a mask of 0.
ScrollView {
    id: form

    required property ImageryViewModuleModel imageryViewModuleModel
    required property Qorir.DocumentModel documentModel

    readonly property UserCorrectionModel corrModel: documentModel && documentModel.realtime
                                                     && documentModel.realtime.userCorrection
                                                     ? documentModel.realtime.userCorrection : null
    readonly property int fontPixelSize: 15
    readonly property int designedWidth: Math.trunc(width)
    readonly property int paragraphWidth: designedWidth - 15
    readonly property int qmlIntMaxValue: 2000000000
    readonly property bool multiplePresetsHappening: documentModel ? (documentModel.isSequencing
                                                                      || documentModel.isSuperframing) : false
    readonly property var availableMaskedWithNucs: multiplePresetsHappening ? cameraNucMask()
                                                                              & (documentModel.availablePresets | 0)
                                                                            : undefined
    readonly property bool multiplePresetsAndAtLeastOneCamNucActive: multiplePresetsHappening
                                                                     && availableMaskedWithNucs > 0

    readonly property string numFramesToAcquireTxText: qsTr("Number of frames to acquire")
    readonly property string bpDetectOptionsTxText: qsTr("Bad Pixel Detection Options")
    readonly property string useCameraBPMap: qsTr("Use Camera's Factory Bad Pixel Map")
    readonly property string adCountLimitsTxText: qsTr("A/D Count Limits")
    readonly property string responsivityLimitTxText: qsTr("Responsivity Limit")
    readonly property string detectTwinklingPixelsTxText: qsTr("Detect Twinkling Pixels")
    readonly property string maxPixelDeltaTxText: qsTr("Maximum Pixel Delta (Counts)")
    readonly property string coldRecommendedTxText: qsTr("(cold source recommended)")

    // Shown and read in the user's number format, so that what a field
    // shows is what its validator accepts; rows write numbers, never text.
    readonly property IntValidator numFramesValidator: IntValidator {
        bottom: 1
        top: form.qmlIntMaxValue
    }
    readonly property IntValidator countsValidator: IntValidator {
        bottom: 0
        top: form.qmlIntMaxValue
    }
    readonly property DoubleValidator gtZeroDoubleValidator: DoubleValidator {
        bottom: 0.000001
        top: form.qmlIntMaxValue
    }

    // The camera's own correction mask, 0 when any link to it is missing.
    function cameraNucMask() {
        const realtime = documentModel ? documentModel.realtime : null
        const camera = realtime ? realtime.cameraModel : null
        return camera ? (camera.hasNucMask | 0) : 0
    }

    function safeGetVisibleFor(attr) {
        if (!corrModel)
            return false
        if (attr === "canDetectBadPixels")
            return corrModel.canDetectBadPixels
        if (attr === "canDetectTwinklingPixels")
            return corrModel.canDetectTwinklingPixels
        if (attr === "canDetectGainBadPixels")
            return corrModel.canDetectGainBadPixels
        if (attr === "canUseFactoryBadPixels")
            return corrModel.canUseFactoryBadPixels && corrModel.canDetectBadPixels
        return false
    }

    function anyBadPixelDetectionPerformed() {
        return BadPixelDetection.anyPerformed(corrModel)
    }

    // A number as the fields show it: the script's decimal point replaced by
    // the validators' locale's, so that what a field shows its validator
    // accepts.
    function numberText(value) {
        return CorrectionNumbers.text(Qt.locale(gtZeroDoubleValidator.locale), value)
    }
    // A field's text read in the same locale; NaN when it is no number.
    function numberOf(text) {
        try {
            return Number.fromLocaleString(Qt.locale(gtZeroDoubleValidator.locale), String(text))
        } catch (error) {
            return NaN
        }
    }
    // A finished edit of a field: its number written to the member when the
    // field holds one its validator accepts, in range (whole for counts);
    // nothing otherwise.
    function writeField(field, member, whole) {
        if (!corrModel || !field.acceptableInput)
            return
        const validator = field.validator
        const number = CorrectionNumbers.valueOf(Qt.locale(validator.locale), field.text, validator.bottom,
                                                 validator.top, whole)
        if (!isNaN(number))
            corrModel[member] = number
    }
    function modelFlag(member) {
        return corrModel ? Boolean(corrModel[member]) : false
    }
    function modelNumberText(member) {
        return corrModel ? numberText(corrModel[member]) : ""
    }

    anchors.fill: parent
    anchors.leftMargin: 14
    anchors.rightMargin: 14
    anchors.topMargin: 0
    anchors.bottomMargin: 0
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    contentHeight: column.height

    ColumnLayout {
        id: column
        objectName: "setupColumn"
        width: form.designedWidth - 48

        // ---- Preset warnings ----------------------------------------------

        RowLayout {
            id: multiPresetWarningRowLayout
            objectName: "multiPresetWarningRowLayout"

            readonly property int labelPadding: 8
            readonly property int presetFontPixelSize: form.fontPixelSize + 3

            Layout.preferredWidth: form.designedWidth - 48
            Layout.preferredHeight: 80
            spacing: 2
            visible: form.imageryViewModuleModel ? form.imageryViewModuleModel.effectivePresetNumber === -1 : false

            Label {
                objectName: "presetPrefixLabel"
                Layout.preferredWidth: 160
                Layout.preferredHeight: multiPresetWarningRowLayout.Layout.preferredHeight
                padding: multiPresetWarningRowLayout.labelPadding
                font.pixelSize: form.fontPixelSize
                font.bold: true
                //: The label in front of the presets shown on the image.
                text: qsTr("Presets")
                color: "white"
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideNone
                wrapMode: Text.WordWrap
                background: Rectangle {
                    color: "black"
                    border.width: 1
                    border.color: "#22222b"
                }
            }
            Rectangle {
                objectName: "presetListingRectangle"
                Layout.preferredWidth: 120
                Layout.preferredHeight: multiPresetWarningRowLayout.Layout.preferredHeight
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                color: "black"
                border.width: 1
                border.color: "#22222b"
                RowLayout {
                    anchors.centerIn: parent
                    Item {
                        Layout.fillWidth: true
                    }
                    Repeater {
                        // Presets from 4 up are never listed.
                        model: 4
                        Label {
                            required property int index
                            objectName: "presetDigit" + index
                            visible: form.documentModel ? ((form.documentModel.availablePresets | 0)
                                                           & (1 << index)) !== 0 : false
                            padding: multiPresetWarningRowLayout.labelPadding
                            font.pixelSize: multiPresetWarningRowLayout.presetFontPixelSize
                            font.bold: true
                            color: "white"
                            text: String(index)
                            background: Rectangle {
                                color: "black"
                                border.width: 0
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
            Label {
                objectName: "multiPresetWarningText"
                // Taken from the page's own width, which is wider than the
                // row: the row narrows it to fit, so that it never runs under
                // the scroll bar.
                Layout.preferredWidth: form.width - 160 - 120 - 2 * multiPresetWarningRowLayout.spacing
                Layout.fillWidth: true
                Layout.preferredHeight: multiPresetWarningRowLayout.Layout.preferredHeight
                padding: multiPresetWarningRowLayout.labelPadding
                font.pixelSize: form.fontPixelSize
                text: getText()
                color: "black"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideNone
                wrapMode: Text.WordWrap
                background: Rectangle {
                    color: ZyloColors.zyloAccentOrange
                    border.width: 2
                    border.color: "black"
                }

                function getText() {
                    let text = qsTr("Warning: Multiple presets are being shown.")
                    if (form.multiplePresetsAndAtLeastOneCamNucActive)
                        text += " " + qsTr("The camera's NUC is active for at least one of the presets.")
                    return text
                }
            }
        }
        Label {
            objectName: "singlePresetNucWarning"
            Layout.preferredWidth: form.designedWidth
            Layout.preferredHeight: 80
            padding: multiPresetWarningRowLayout.labelPadding
            font.pixelSize: form.fontPixelSize
            text: qsTr("Warning: The camera's NUC is active for this preset.")
            color: "black"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            background: Rectangle {
                color: ZyloColors.zyloAccentOrange
                border.width: 2
                border.color: "black"
            }
            visible: {
                const view = form.imageryViewModuleModel
                if (!view || view.effectivePresetNumber === -1)
                    return false
                const preset = view.effectivePresetNumber
                // Only presets 0 to 3 have a bit a warning can test.
                if (preset < 0 || preset > 3)
                    return false
                return (form.cameraNucMask() & (1 << preset)) !== 0
            }
        }

        // ---- What the process does, and its frames ------------------------

        Repeater {
            model: [
                { type: UserCorrectionModel.ONE_POINT,
                  text: qsTr("The One Point mode uses a single series of frames from the camera to compute a non-uniformity correction (NUC). An offset is computed, but the gain is kept at 1. Bad pixels can also be detected.") },
                { type: UserCorrectionModel.ONE_POINT,
                  text: qsTr("Best practice is to have the blackbody source temperature set as near to the actual target temperature that will be imaged using this NUC correction.") },
                { type: UserCorrectionModel.TWO_POINT,
                  text: qsTr("The Two Point correction uses two separate series of frames from the camera (hot and cold) to compute a Non-Uniformity Correction (NUC).  Both an offset and gain are computed.  Bad pixels can optionally be detected.") },
                { type: UserCorrectionModel.TWO_POINT,
                  text: qsTr("Best practice is for the hot and cold temperature points to cover as much of the A/D range as possible. For a typical 14-bit A/D camera, a cold source yielding 2,500 counts and a hot source yielding 12,000 counts is considered a good range.") },
                { type: UserCorrectionModel.TWO_POINT,
                  text: qsTr("If detecting twinkler pixels, it is recommended that the second source be \"cold\" as hotter blackbodies may create air turbulence that could be mistaken for twinkler pixels.") },
                { type: UserCorrectionModel.UPDATE_OFFSET,
                  text: qsTr("The Update Offset mode uses a single series of frames from the camera to update the existing non-uniformity correction. An offset is computed, but the gain is kept at 1.") },
                { type: UserCorrectionModel.UPDATE_OFFSET,
                  text: qsTr("If a Bad Pixel Map exists, it will not be modified.") },
                { type: UserCorrectionModel.BAD_PIXEL_DETECTION,
                  text: qsTr("The Bad Pixel Detection Only mode uses either one or two series of frames from the camera to compute a Bad Pixel Map.") },
                { type: UserCorrectionModel.BAD_PIXEL_DETECTION,
                  text: qsTr("If detecting twinkler pixels and two sources are used, it is recommended that the second source be \"cold\" as hotter black bodies sometimes create air turbulence that could be erroneously picked as twinkler pixels.") },
            ]
            Text {
                required property var modelData
                required property int index
                objectName: "modeParagraph" + index
                Layout.preferredWidth: form.paragraphWidth
                Layout.topMargin: 10
                font.pixelSize: form.fontPixelSize
                color: "white"
                wrapMode: Text.WordWrap
                text: modelData.text
                visible: form.corrModel ? form.corrModel.nucType === modelData.type : false
            }
        }
        CorrectionValueRow {
            objectName: "numFramesNucRow"
            Layout.preferredWidth: form.paragraphWidth
            Layout.preferredHeight: 32
            Layout.topMargin: 10
            label: qsTr("Number of frames to acquire and average for NUC")
            labelMaximumWidth: form.paragraphWidth - field.Layout.preferredWidth
            fontPixelSize: form.fontPixelSize
            fieldName: "numFramesNucTextField"
            validator: form.numFramesValidator
            fieldText: form.modelNumberText("numFrames")
            onEditingFinished: form.writeField(field, "numFrames", true)
        }

        // ---- Factory map, A/D counts and responsivity ---------------------

        Text {
            objectName: "bpDetectOptionsTitle"
            Layout.preferredWidth: form.paragraphWidth
            Layout.topMargin: 10
            font.pixelSize: form.fontPixelSize
            color: "white"
            wrapMode: Text.WordWrap
            text: form.bpDetectOptionsTxText
            visible: form.safeGetVisibleFor("canDetectBadPixels")
        }
        Switch {
            objectName: "useCameraBadPixelsSwitch"
            Layout.topMargin: 10
            font.pixelSize: form.fontPixelSize
            text: form.useCameraBPMap
            visible: form.safeGetVisibleFor("canUseFactoryBadPixels")
            checked: form.modelFlag("useFactoryBadPixels")
            onToggled: if (form.corrModel) form.corrModel.useFactoryBadPixels = checked
        }
        Switch {
            id: adCountLimitsSwitch
            objectName: "adCountLimitsSwitch"
            Layout.topMargin: 10
            font.pixelSize: form.fontPixelSize
            text: form.adCountLimitsTxText
            visible: form.safeGetVisibleFor("canDetectBadPixels")
            checked: form.modelFlag("detectADBadPixels")
            onToggled: if (form.corrModel) form.corrModel.detectADBadPixels = checked
        }
        BadPixelLimitsRow {
            objectName: "adCountLimitsRow"
            optionSwitch: adCountLimitsSwitch
            visible: form.safeGetVisibleFor("canDetectBadPixels")
            // The row follows the camera's flag; its fields and arrows the switch.
            enabled: form.modelFlag("detectADBadPixels")
            validator: form.countsValidator
            lowFieldName: "lowADCountLimitTextField"
            highFieldName: "highADCountLimitTextField"
            lowText: form.modelNumberText("adMin")
            highText: form.modelNumberText("adMax")
            onLowEditingFinished: form.writeField(lowField, "adMin", true)
            onHighEditingFinished: form.writeField(highField, "adMax", true)
        }
        Switch {
            id: responsivityLimitSwitch
            objectName: "responsivityLimitSwitch"
            Layout.topMargin: 10
            font.pixelSize: form.fontPixelSize
            text: getText()
            visible: form.safeGetVisibleFor("canDetectGainBadPixels")
            checked: form.modelFlag("detectGainBadPixels")
            onToggled: if (form.corrModel) form.corrModel.detectGainBadPixels = checked

            function getText() {
                if (form.corrModel && form.corrModel.nucType === UserCorrectionModel.BAD_PIXEL_DETECTION) {
                    //: An addendum to the "Responsivity Limit" label, shown only in the Bad Pixel
                    //: Detection mode.
                    return form.responsivityLimitTxText + " "
                           + qsTr("(when turned off, removes the need for a second source)")
                }
                return form.responsivityLimitTxText
            }
        }
        BadPixelLimitsRow {
            objectName: "responsivityLimitsRow"
            optionSwitch: responsivityLimitSwitch
            visible: form.safeGetVisibleFor("canDetectGainBadPixels")
            enabled: form.modelFlag("detectGainBadPixels")
            validator: form.gtZeroDoubleValidator
            lowFieldName: "lowResLimitTextField"
            highFieldName: "highResLimitTextField"
            lowText: form.modelNumberText("gainMin")
            highText: form.modelNumberText("gainMax")
            onLowEditingFinished: form.writeField(lowField, "gainMin", false)
            onHighEditingFinished: form.writeField(highField, "gainMax", false)
        }

        // ---- Twinkling pixels and the previous map ------------------------

        Switch {
            id: detectTwinklingSwitch
            objectName: "detectTwinklingSwitch"
            Layout.topMargin: 10
            font.pixelSize: form.fontPixelSize
            text: form.detectTwinklingPixelsTxText + " " + form.coldRecommendedTxText
            visible: form.safeGetVisibleFor("canDetectTwinklingPixels")
            checked: form.modelFlag("detectTwinklingPixels")
            onToggled: if (form.corrModel) form.corrModel.detectTwinklingPixels = checked
        }
        CorrectionValueRow {
            objectName: "twinklerFramesRow"
            Layout.leftMargin: detectTwinklingSwitch.indicator.implicitWidth
            visible: form.safeGetVisibleFor("canDetectTwinklingPixels")
            enabled: form.modelFlag("detectTwinklingPixels")
            label: form.numFramesToAcquireTxText
            labelMaximumWidth: form.paragraphWidth - 100
            fontPixelSize: form.fontPixelSize
            fieldName: "numFramesAcqTextField"
            validator: form.numFramesValidator
            fieldText: form.modelNumberText("twinklerNumFrames")
            onEditingFinished: form.writeField(field, "twinklerNumFrames", true)
        }
        CorrectionValueRow {
            objectName: "maxPixelDeltaRow"
            Layout.leftMargin: detectTwinklingSwitch.indicator.implicitWidth
            visible: form.safeGetVisibleFor("canDetectTwinklingPixels")
            enabled: form.modelFlag("detectTwinklingPixels")
            label: form.maxPixelDeltaTxText
            labelMaximumWidth: form.paragraphWidth - 100
            fontPixelSize: form.fontPixelSize
            fieldName: "maxPixelDeltaTextField"
            validator: form.countsValidator
            fieldText: form.modelNumberText("twinklingPixelDelta")
            onEditingFinished: form.writeField(field, "twinklingPixelDelta", true)
        }
        Text {
            objectName: "noneSelectedNotice"
            Layout.preferredWidth: form.paragraphWidth
            Layout.topMargin: 24
            font.pixelSize: form.fontPixelSize
            color: ZyloColors.zyloAccentOrange
            wrapMode: Text.WordWrap
            text: qsTr("(None selected. The Bad Pixel Detection process will be skipped.)")
            visible: form.safeGetVisibleFor("canDetectBadPixels") && !form.anyBadPixelDetectionPerformed()
        }
        Text {
            id: whatToDoWithNewBadPixelsText
            objectName: "whatToDoWithNewBadPixelsText"
            Layout.preferredWidth: form.paragraphWidth
            Layout.topMargin: 10
            font.pixelSize: form.fontPixelSize
            color: "white"
            wrapMode: Text.WordWrap
            text: qsTr("What should be done with the User Correction's previous Bad Pixel Map?")
            visible: form.corrModel !== null && form.safeGetVisibleFor("canDetectBadPixels")
                     && form.anyBadPixelDetectionPerformed()
        }
        RadioButton {
            objectName: "replaceBPMRadioButton"
            font.pixelSize: form.fontPixelSize
            text: qsTr("Replace it with the new one")
            visible: whatToDoWithNewBadPixelsText.visible
            checked: !form.modelFlag("keepExistingBadPixels")
            onClicked: if (form.corrModel) form.corrModel.keepExistingBadPixels = false
        }
        RadioButton {
            objectName: "mergeBPMRadioButton"
            font.pixelSize: form.fontPixelSize
            text: qsTr("Merge it with the new one")
            visible: whatToDoWithNewBadPixelsText.visible
            checked: form.modelFlag("keepExistingBadPixels")
            onClicked: if (form.corrModel) form.corrModel.keepExistingBadPixels = true
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
