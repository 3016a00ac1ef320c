import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorcamui
import "BadPixelDetection.js" as BadPixelDetection

// The wizard's first step: which presets the correction affects, what the
// chosen process does and its settings, each written straight into the
// camera's correction model as the user edits it. This is the page's frame:
// the scrolling column, the values derived from the document and the
// camera, the texts and number rules its rows share, and which bad-pixel
// options show. Every link to the camera may be missing: a missing one
// counts as no model or a mask of 0.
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
        const locale = Qt.locale(gtZeroDoubleValidator.locale)
        return String(Number(value)).replace(".", locale.decimalPoint)
    }
    // A field's text read in the same locale; NaN when it is no number.
    function numberOf(text) {
        try {
            return Number.fromLocaleString(Qt.locale(gtZeroDoubleValidator.locale), String(text))
        } catch (error) {
            return NaN
        }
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

        // The option rows follow with the process's settings.
        Item {
            Layout.fillHeight: true
        }
    }
}
