import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui
import "../forms/userCorrection/CorrectionNumbers.js" as CorrectionNumbers

// Finds the bad pixels again, with changed options, in the frames the
// camera already acquired. The dialog edits copies: the nine options are
// loaded into its controls each time it is about to show, and only
// "Recompute" writes them back, all nine, before the opener's own handler
// of `accepted` asks the camera to recompute. An option whose frames were
// never acquired cannot be changed: its rows are hidden and it is named in
// the notice instead.
Dialog {
    id: dialog

    required property UserCorrectionModel corrModel

    readonly property int designedWidth: 700
    readonly property int designedTextWidth: designedWidth - 2 * rbpColumnLayout.anchors.margins - 10
    readonly property int fontPixelSize: 15
    readonly property int messageIndentWidth: 26
    readonly property int qmlIntMaxValue: 2000000000
    readonly property IntValidator countsValidator: IntValidator {
        bottom: 0
        top: dialog.qmlIntMaxValue
    }
    readonly property DoubleValidator gtZeroDoubleValidator: DoubleValidator {
        bottom: 0.000001
        top: dialog.qmlIntMaxValue
    }

    //: Section title
    readonly property string bpDetectOptionsTxText: qsTr("Bad Pixel Detection Options")
    //: Switch label, one of the Bad Pixel Detection options
    readonly property string useCameraBPMap: qsTr("Use Camera's Factory Bad Pixel Map")
    //: Bad Pixel Detection option.  A/D is analog to digital.
    readonly property string adCountLimitsTxText: qsTr("A/D Count Limits")
    //: One of the Bad Pixel Detection options
    readonly property string responsivityLimitTxText: qsTr("Responsivity Limit")
    //: One of the Bad Pixel Detection options
    readonly property string detectTwinklingPixelsTxText: qsTr("Detect Twinkling Pixels")
    //: TextField label, maximum number of counts that a pixel can vary by before it is considered to be
    //: twinkling
    readonly property string maxPixelDeltaTxText: qsTr("Maximum Pixel Delta (Counts)")

    // Every field shown and enabled holds a number its option can take.
    readonly property bool fieldsAcceptable: [adCountLimitsRow.lowField, adCountLimitsRow.highField,
                                              responsivityLimitsRow.lowField, responsivityLimitsRow.highField,
                                              twinklingRow.field].every(field => !field.visible
                                                                            || !field.enabled
                                                                            || fieldNumber(field) !== null)

    // The nine options and the controls that hold them while the dialog is
    // open, in the order they are exchanged: [member, control, whole].
    // `whole` is null for a switch.
    function exchangeRows() {
        return [["useFactoryBadPixels", useCameraBadPixelsSwitch, null],
                ["detectADBadPixels", adCountLimitsSwitch, null],
                ["adMin", adCountLimitsRow.lowField, true],
                ["adMax", adCountLimitsRow.highField, true],
                ["detectGainBadPixels", responsivityLimitSwitch, null],
                ["gainMin", responsivityLimitsRow.lowField, false],
                ["gainMax", responsivityLimitsRow.highField, false],
                ["detectTwinklingPixels", detectTwinklingSwitch, null],
                ["twinklingPixelDelta", twinklingRow.field, true]]
    }
    // A field's number, checked against its validator's range (and whole
    // for counts); null for any text that is no such number.
    function fieldNumber(field) {
        if (!field.acceptableInput)
            return null
        const validator = field.validator
        const whole = validator === countsValidator
        const number = CorrectionNumbers.valueOf(Qt.locale(validator.locale), field.text, validator.bottom,
                                                 validator.top, whole)
        return isNaN(number) ? null : number
    }
    function copyValuesFromModel() {
        const model = corrModel
        if (!model)
            return
        for (const [member, control, whole] of exchangeRows()) {
            if (whole === null)
                control.checked = Boolean(model[member])
            else
                control.text = CorrectionNumbers.text(Qt.locale(control.validator.locale), model[member])
        }
    }
    // Every row is written that can be: a field without an acceptable
    // number leaves its member as it was, and the rows after it are still
    // written, so no later option is silently lost before a recompute.
    function commitValuesToModel() {
        const model = corrModel
        if (!model)
            return
        for (const [member, control, whole] of exchangeRows()) {
            if (whole === null) {
                model[member] = control.checked
            } else {
                const number = fieldNumber(control)
                if (number !== null)
                    model[member] = number
            }
        }
    }
    function modelFlag(member) {
        return corrModel ? Boolean(corrModel[member]) : false
    }

    // One line of the notice: an option that cannot be changed.
    component NoticeLine: Text {
        Layout.preferredWidth: dialog.designedTextWidth
        Layout.leftMargin: dialog.messageIndentWidth
        font.pixelSize: dialog.fontPixelSize
        wrapMode: Text.WordWrap
        color: "white"
    }

    width: designedWidth
    height: 700
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    clip: true
    transformOrigin: Item.Top
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 }
    }

    onAboutToShow: copyValuesFromModel()
    onAccepted: {
        commitValuesToModel()
        close()
    }
    onRejected: close()

    ColumnLayout {
        id: rbpColumnLayout
        objectName: "rbpColumnLayout"
        anchors.fill: parent
        anchors.margins: 12

        Text {
            Layout.preferredWidth: dialog.designedTextWidth
            font.pixelSize: dialog.fontPixelSize
            wrapMode: Text.WordWrap
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            //: Description of options below this piece of text
            text: qsTr("The bad pixels will be recomputed from the changes made below.")
        }
        Text {
            objectName: "framesAcquiredText"
            Layout.preferredWidth: dialog.designedTextWidth
            font.pixelSize: dialog.fontPixelSize
            wrapMode: Text.WordWrap
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            //: How many frames have already been captured
            text: qsTr("%1 frames were already acquired from each combination of preset and source.")
                      .arg(dialog.corrModel && dialog.corrModel.numFrames !== undefined
                           && dialog.corrModel.numFrames !== null ? String(dialog.corrModel.numFrames) : "0")
        }
        Rectangle {
            Layout.preferredWidth: dialog.designedTextWidth
            Layout.preferredHeight: 1
            Layout.topMargin: 12
            border.width: 0
            color: ZyloColors.cameraBarForegroundColor
        }
        Text {
            Layout.preferredWidth: dialog.designedTextWidth
            Layout.topMargin: 16
            font.pixelSize: dialog.fontPixelSize
            wrapMode: Text.WordWrap
            color: "white"
            text: dialog.bpDetectOptionsTxText
        }

        // ---- The options ---------------------------------------------------

        Switch {
            id: useCameraBadPixelsSwitch
            objectName: "useCameraBadPixelsSwitch"
            Layout.topMargin: 10
            font.pixelSize: dialog.fontPixelSize
            text: dialog.useCameraBPMap
            visible: dialog.modelFlag("canUseFactoryBadPixels")
        }
        Switch {
            id: adCountLimitsSwitch
            objectName: "adCountLimitsSwitch"
            Layout.topMargin: 10
            font.pixelSize: dialog.fontPixelSize
            text: dialog.adCountLimitsTxText
            visible: dialog.modelFlag("haveSourceOne")
        }
        BadPixelLimitsRow {
            id: adCountLimitsRow
            objectName: "adCountLimitsRow"
            optionSwitch: adCountLimitsSwitch
            visible: dialog.modelFlag("haveSourceOne")
            enabled: adCountLimitsSwitch.checked
            validator: dialog.countsValidator
            lowFieldName: "lowADCountLimitTextField"
            highFieldName: "highADCountLimitTextField"
        }
        Switch {
            id: responsivityLimitSwitch
            objectName: "responsivityLimitSwitch"
            Layout.topMargin: 10
            font.pixelSize: dialog.fontPixelSize
            text: getText()
            visible: dialog.modelFlag("haveSourceTwo")

            function getText() {
                if (dialog.corrModel && dialog.corrModel.nucType === UserCorrectionModel.BAD_PIXEL_DETECTION) {
                    //: The addendum to the "Responsivity Limit" label, shown only in the Bad Pixel
                    //: Detection mode
                    return dialog.responsivityLimitTxText + " "
                           + qsTr("(when turned off, removes the need for a second source)")
                }
                return dialog.responsivityLimitTxText
            }
        }
        BadPixelLimitsRow {
            id: responsivityLimitsRow
            objectName: "responsivityLimitsRow"
            optionSwitch: responsivityLimitSwitch
            visible: dialog.modelFlag("haveSourceTwo")
            enabled: responsivityLimitSwitch.checked
            validator: dialog.gtZeroDoubleValidator
            lowFieldName: "lowResLimitTextField"
            highFieldName: "highResLimitTextField"
        }
        Switch {
            id: detectTwinklingSwitch
            objectName: "detectTwinklingSwitch"
            Layout.topMargin: 10
            font.pixelSize: dialog.fontPixelSize
            text: dialog.detectTwinklingPixelsTxText
            visible: dialog.modelFlag("haveTwinklerSource")
        }
        CorrectionValueRow {
            id: twinklingRow
            objectName: "twinklingRow"
            Layout.leftMargin: detectTwinklingSwitch.indicator.implicitWidth
            visible: dialog.modelFlag("haveTwinklerSource")
            enabled: detectTwinklingSwitch.checked
            label: dialog.maxPixelDeltaTxText
            labelMaximumWidth: dialog.designedWidth - field.Layout.preferredWidth
            fontPixelSize: dialog.fontPixelSize
            fieldName: "maxPixelDeltaTextField"
            validator: dialog.countsValidator
        }

        // ---- What cannot be changed ---------------------------------------

        Text {
            objectName: "cannotChangeNotice"
            Layout.preferredWidth: dialog.designedTextWidth
            Layout.topMargin: 30
            font.pixelSize: dialog.fontPixelSize
            wrapMode: Text.WordWrap
            color: "white"
            //: Section title
            text: qsTr("These options cannot be changed. They were initially turned off, so no frames were collected.")
            visible: !dialog.modelFlag("haveSourceOne") || !dialog.modelFlag("haveSourceTwo")
                     || !dialog.modelFlag("haveTwinklerSource")
        }
        NoticeLine {
            objectName: "cannotChangeLine_haveSourceOne"
            text: " - " + dialog.adCountLimitsTxText
            visible: !dialog.modelFlag("haveSourceOne")
        }
        NoticeLine {
            objectName: "cannotChangeLine_haveSourceTwo"
            text: " - " + dialog.responsivityLimitTxText
            visible: !dialog.modelFlag("haveSourceTwo")
        }
        NoticeLine {
            objectName: "cannotChangeLine_haveTwinklerSource"
            text: " - " + dialog.detectTwinklingPixelsTxText
            visible: !dialog.modelFlag("haveTwinklerSource")
        }
        Item {
            Layout.fillHeight: true
        }
        Text {
            id: atLeastOneSelectedWarningText
            objectName: "atLeastOneSelectedWarningText"
            Layout.preferredWidth: dialog.designedTextWidth
            font.pixelSize: dialog.fontPixelSize
            wrapMode: Text.WordWrap
            color: ZyloColors.zyloAccentOrange
            //: Reminder message about propert configuration
            text: qsTr("At least one option must be selected.")
            visible: safeGetVisible()

            // A hidden switch counts by what was loaded into it.
            function safeGetVisible() {
                if (!dialog.corrModel)
                    return false
                return !useCameraBadPixelsSwitch.checked && !adCountLimitsSwitch.checked
                       && !responsivityLimitSwitch.checked && !detectTwinklingSwitch.checked
            }
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: parent ? parent.width : 0

        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: recomputeButton
                objectName: "recomputeConfirmButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                //: Button text to start the re-computation of which pixels are bad
                text: qsTr("Recompute")
                // Nothing to recompute without a camera, and nothing is
                // recomputed with a limit the camera would not get.
                enabled: dialog.corrModel !== null && !atLeastOneSelectedWarningText.safeGetVisible()
                         && dialog.fieldsAcceptable
                onClicked: dialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "recomputeCancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                //: Button text to reject any changes and close the dialog
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
}
