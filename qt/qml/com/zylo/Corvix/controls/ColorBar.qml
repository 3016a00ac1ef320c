import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The colour bar beside an image view's picture: the document's palette as
// a scale with its values and, on request, the histogram beside it, and the
// upper and lower display limits as two value buttons. A click on a value
// button opens its limit for typing: playback pauses and the rest of the
// module is disabled until the set or cancel button (or Enter with a number
// within range) ends the edit. Drags, the wheel and a double-click on the
// scale change the limits too; a change into manual or back to from-image
// is told to the host.
Item {
    id: item

    required property ImageryViewModuleModel imageryViewModuleModel
    required property var isothermsModel
    required property var imageryViewSegmentationPopup
    required property var imageryViewIsothermsPopup
    required property var imageryViewPlaybackScrubBar

    property alias showHistogram: colorBar.showHistogram
    property DocumentModel document: imageryViewModuleModel ? imageryViewModuleModel.documentModel : null
    property int textFieldWidth: Math.floor(width)
    property int oldPlaySpeed: 1
    property bool maxOrMinEditInProgress: false
    property bool maxEditInProgress: false
    property bool minEditInProgress: false
    property int previousLevelAndSpanIndexBeforeEdit: 0
    property double maxColorBarValue: 1000000000.0
    property double minColorBarValue: -maxColorBarValue

    signal setMessageToShow(string message, int delay)
    signal showImageEnhancementChangedIndicator()

    // The printed limits (empty without a module model).
    readonly property string printedMax: imageryViewModuleModel ? imageryViewModuleModel.precisionPrintedLevelAndSpanMax : ""
    readonly property string printedMin: imageryViewModuleModel ? imageryViewModuleModel.precisionPrintedLevelAndSpanMin : ""
    readonly property bool analysisPopupShown: !!((imageryViewSegmentationPopup && imageryViewSegmentationPopup.visible)
                                                  || (imageryViewIsothermsPopup && imageryViewIsothermsPopup.visible))

    function enhancement() {
        return document ? document.imageEnhancement : null
    }

    function rememberLevelAndSpanBeforeEdit() {
        previousLevelAndSpanIndexBeforeEdit = document.imageEnhancement.levelAndSpanIndex
    }

    function notifyUserIfLevelAndSpanChangedToManualFromSomethingElse() {
        if (item.parent && previousLevelAndSpanIndexBeforeEdit !== ImageEnhancementModel.LS_MANUAL) {
            setMessageToShow(qsTr("Level & Span switched to Manual"), 3000)
            showImageEnhancementChangedIndicator()
        }
    }

    // The live source of a camera document (none on a file).
    function liveSource() {
        return document && document.isLive && document["realtime"] ? document["realtime"] : null
    }

    // Playback paused for the edit; the speed before it kept only when no
    // edit is already open.
    function pausePlayback() {
        if (document.isFile) {
            const player = document.filePlayer
            if (player) {
                if (!maxOrMinEditInProgress)
                    oldPlaySpeed = player.playSpeed
                player.playSpeed = 0
            }
        } else if (document.isLive) {
            const source = liveSource()
            if (source) {
                if (!maxOrMinEditInProgress)
                    oldPlaySpeed = source.isPaused ? 0 : 1
                source.stop()
            }
        }
    }

    function restorePlayback() {
        if (document.isFile) {
            if (document.filePlayer)
                document.filePlayer.playSpeed = oldPlaySpeed
        } else if (document.isLive) {
            const source = liveSource()
            if (source && oldPlaySpeed !== 0)
                source.start()
        }
    }

    function startEdit(field, isMax) {
        if (!document)
            return
        rememberLevelAndSpanBeforeEdit()
        pausePlayback()
        if (isMax)
            maxEditInProgress = true
        else
            minEditInProgress = true
        maxOrMinEditInProgress = true
        imageryViewModuleModel.allButtonsEnabled = false
        field.focus = true
        field.forceActiveFocus()
        field.select(0, 0)
    }

    // The field's number in the validator's locale; NaN for anything that is
    // not a finite number there.
    function typedValue(field) {
        let value = NaN
        try {
            value = Number.fromLocaleString(Qt.locale(field.validator.locale), field.text)
        } catch (error) {
            value = NaN
        }
        return Number.isFinite(value) ? value : NaN
    }

    function finishEdit(accepted, field, limitName) {
        if (document) {
            const value = accepted && field.acceptableInput ? typedValue(field) : NaN
            if (!isNaN(value)) {
                document.imageEnhancement.levelAndSpanIndex = ImageEnhancementModel.LS_MANUAL
                document.imageEnhancement[limitName] = value
                notifyUserIfLevelAndSpanChangedToManualFromSomethingElse()
            }
            restorePlayback()
        }
        if (limitName === "levelAndSpanMax")
            maxEditInProgress = false
        else
            minEditInProgress = false
        maxOrMinEditInProgress = false
        if (imageryViewModuleModel)
            imageryViewModuleModel.allButtonsEnabled = true
    }

    function editMaxDone(accepted) {
        finishEdit(accepted, maxLevelAndSpanTextField, "levelAndSpanMax")
    }

    function editMinDone(accepted) {
        finishEdit(accepted, minLevelAndSpanTextField, "levelAndSpanMin")
    }

    // A cancelled edit undoes its last step; whatever typing is left goes
    // too, so that the next edit starts from the printed limit.
    function cancelEdit(field, isMax) {
        field.undo()
        const printed = isMax ? printedMax : printedMin
        if (field.text !== printed)
            field.text = printed
        if (isMax)
            editMaxDone(false)
        else
            editMinDone(false)
    }

    Component.onCompleted: {
        if (isothermsModel)
            isothermsModel.recalcColorBarIsoButtonColumns()
    }

    // A value button: the printed limit on black, lighter when hovered or
    // pressed.
    component ValueButton: Button {
        id: valueButton
        property string valueText: ""
        width: item.textFieldWidth
        contentItem: Label {
            text: valueButton.valueText
            textFormat: Text.PlainText
            fontSizeMode: Text.Fit
            elide: Text.ElideNone
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            opacity: 0.75
            radius: 4
            border.width: 1
            border.color: "#FFFFFF"
            color: valueButton.pressed || (valueButton.hovered && valueButton.highlighted) ? "#555555"
                   : valueButton.hovered || valueButton.highlighted ? "#333333" : "#000000"
        }
    }

    component LimitField: TextField {
        id: limitField
        width: item.textFieldWidth
        color: "#FFFFFF"
        horizontalAlignment: TextInput.AlignHCenter
        selectByMouse: true
        selectionColor: "#000080"
        background: Rectangle {
            objectName: "limitFieldBackground"
            opacity: 0.75
            color: "#000000"
            radius: 4
            border.width: 1
            border.color: limitField.acceptableInput ? "#FFFFFF" : "red"
        }
    }

    component ReadOnlyValue: Label {
        width: item.textFieldWidth - 6
        height: 28
        visible: item.analysisPopupShown
        textFormat: Text.PlainText
        color: "white"
        fontSizeMode: Text.Fit
        elide: Text.ElideNone
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        background: Rectangle {
            color: "#000000"
            radius: 4
        }
    }

    component GlyphButton: Button {
        id: glyphButton
        property string glyph: ""
        property color glyphColor: "white"
        Layout.fillHeight: true
        Layout.preferredWidth: 40
        topPadding: 0
        bottomPadding: 0
        contentItem: Text {
            text: glyphButton.glyph
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 16
            color: glyphButton.glyphColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // ---- Upper limit -------------------------------------------------------
    ValueButton {
        id: maxEditButton
        objectName: "maxEditButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 4
        anchors.topMargin: 4
        visible: !item.maxEditInProgress
        enabled: !item.minEditInProgress && !item.analysisPopupShown
        valueText: item.printedMax
        onClicked: item.startEdit(maxLevelAndSpanTextField, true)
    }

    LimitField {
        id: maxLevelAndSpanTextField
        objectName: "maxLevelAndSpanTextField"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 4
        anchors.topMargin: 4
        z: 5
        visible: item.maxEditInProgress
        // The shown limit until the user edits: a picture that arrives while
        // the user types must not replace what is typed.
        Binding on text {
            when: !item.maxEditInProgress
            value: item.printedMax
            restoreMode: Binding.RestoreNone
        }
        validator: DoubleValidator {
            id: maxValidator
            top: item.maxColorBarValue
            bottom: safeGetBottom()
            function safeGetBottom() {
                const levels = item.enhancement()
                return levels ? levels.levelAndSpanMin : 0
            }
        }
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && acceptableInput) {
                item.editMaxDone(true)
                event.accepted = true
            }
        }
    }

    ReadOnlyValue {
        objectName: "maxReadOnlyValue"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 6
        anchors.topMargin: 6
        text: item.printedMax
    }

    RowLayout {
        id: setMaxButtonsRowLayout
        objectName: "setMaxButtonsRowLayout"
        z: 1
        visible: item.maxEditInProgress
        anchors.right: maxLevelAndSpanTextField.left
        anchors.rightMargin: 6
        anchors.top: parent.top
        anchors.topMargin: 4
        height: setMaxButton.implicitHeight

        GlyphButton {
            id: setMaxButton
            objectName: "setMaxButton"
            Layout.leftMargin: 5
            enabled: maxLevelAndSpanTextField.acceptableInput
            glyph: "\uf00c"
            glyphColor: ZyloColors.corvixAccentGreen
            onClicked: item.editMaxDone(true)
        }
        GlyphButton {
            id: cancelMaxButton
            objectName: "cancelMaxButton"
            glyph: "\uf00d"
            glyphColor: ZyloColors.corvixAccentRed
            onClicked: item.cancelEdit(maxLevelAndSpanTextField, true)
        }
    }

    // ---- The scale -----------------------------------------------------------
    ColorBarHistogram {
        id: colorBar
        objectName: "colorBarHistogram"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: maxLevelAndSpanTextField.bottom
        anchors.topMargin: 6
        anchors.bottom: minLevelAndSpanTextField.top
        anchors.bottomMargin: 6
        // No layer of its own: under the software renderer a layer kept
        // showing the scale's former labels after a unit switch; the labels
        // keep one node whose picture is replaced instead.
        document: item.document
        // Without a module model or a document the last ones stay.
        // The revision is read so that a saved or cancelled precision
        // change draws the labels again.
        numberFormat: item.imageryViewModuleModel && item.document
                      && item.imageryViewModuleModel.backend.appSettingsModel.precisionRevision >= 0
                      ? item.imageryViewModuleModel.backend.appSettingsModel.getFormatForUnitTypeAndField(
                            item.document.unit, AppSettingsPrecisionModel.IMG_VIEW_COLOR_BAR)
                      : colorBar.numberFormat
        numberPrecision: item.imageryViewModuleModel && item.document
                         && item.imageryViewModuleModel.backend.appSettingsModel.precisionRevision >= 0
                         ? item.imageryViewModuleModel.backend.appSettingsModel.getPrecisionForUnitTypeAndField(
                               item.document.unit, AppSettingsPrecisionModel.IMG_VIEW_COLOR_BAR)
                         : colorBar.numberPrecision
        minColorBarValue: item.minColorBarValue
        maxColorBarValue: item.maxColorBarValue
        // The host's colour under the scale, inside its layer: with a layer
        // of transparent pixels, the software renderer has been seen to
        // show them white after the module moved to another frame.
        Rectangle {
            objectName: "colorBarScaleBackground"
            z: -1
            anchors.fill: parent
            color: item.parent && item.parent.color !== undefined ? item.parent.color : "#111111"
        }
        onLevelAndSpanSetToManual: {
            item.setMessageToShow(qsTr("Level & Span switched to Manual"), 3000)
            item.showImageEnhancementChangedIndicator()
        }
        onLevelAndSpanSetToFromImage: {
            item.setMessageToShow(qsTr("Level & Span switched to From Image"), 3000)
            item.showImageEnhancementChangedIndicator()
        }
    }

    // ---- Lower limit -------------------------------------------------------
    ValueButton {
        id: minEditButton
        objectName: "minEditButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 4
        anchors.bottomMargin: 4
        visible: !item.minEditInProgress
        enabled: !item.maxEditInProgress && !item.analysisPopupShown
        valueText: item.printedMin
        onClicked: item.startEdit(minLevelAndSpanTextField, false)
    }

    LimitField {
        id: minLevelAndSpanTextField
        objectName: "minLevelAndSpanTextField"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 4
        anchors.bottomMargin: 4
        visible: item.minEditInProgress
        // The shown limit until the user edits: a picture that arrives while
        // the user types must not replace what is typed.
        Binding on text {
            when: !item.minEditInProgress
            value: item.printedMin
            restoreMode: Binding.RestoreNone
        }
        validator: DoubleValidator {
            id: minValidator
            top: safeGetTop()
            bottom: item.minColorBarValue
            function safeGetTop() {
                const levels = item.enhancement()
                return levels ? levels.levelAndSpanMax : 0
            }
        }
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && acceptableInput) {
                item.editMinDone(true)
                event.accepted = true
            }
        }
    }

    ReadOnlyValue {
        objectName: "minReadOnlyValue"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 6
        anchors.bottomMargin: 6
        text: item.printedMin
    }

    RowLayout {
        id: setMinButtonsRowLayout
        objectName: "setMinButtonsRowLayout"
        z: 1
        visible: item.minEditInProgress
        anchors.right: minLevelAndSpanTextField.left
        anchors.rightMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        height: setMinButton.implicitHeight

        GlyphButton {
            id: setMinButton
            objectName: "setMinButton"
            Layout.leftMargin: 5
            enabled: minLevelAndSpanTextField.acceptableInput
            glyph: "\uf00c"
            glyphColor: ZyloColors.corvixAccentGreen
            onClicked: item.editMinDone(true)
        }
        GlyphButton {
            id: cancelMinButton
            objectName: "cancelMinButton"
            glyph: "\uf00d"
            glyphColor: ZyloColors.corvixAccentRed
            onClicked: item.cancelEdit(minLevelAndSpanTextField, false)
        }
    }
}
