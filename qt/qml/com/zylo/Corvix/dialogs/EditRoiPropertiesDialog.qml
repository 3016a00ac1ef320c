import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The properties of one ROI: its name, what is drawn beside it on the image,
// an isotherm's type and limits, its colour and its own emissivity and
// distance. The dialog works on a copy: every showing loads the ROI, Save
// writes it back in one fixed order, Cancel writes nothing. Only its own
// buttons and the emissivity calculator end a showing.
Dialog {
    id: dialog

    required property Backend backend
    required property WindowModel windowModel
    property var appWindow: windowModel && windowModel.windowView ? (windowModel.windowView as DynamicAppWindow) : null
    property GlobalRoiModel globalRoiModel: null
    property int columnOneWidth: 388
    property int columnTwoWidth: 388
    property bool drawName: false
    property bool drawMinMaxMarkers: false
    property bool usePaletteColor: true
    property int paletteIndex: 0
    property color rgbColor: "#000000"
    property bool isImageRoi: false
    property bool isCursorOrCrosshairRoi: false
    property bool isIsotherm: false
    property int minMaxFieldWidths: 120
    property int visibilityButtonSize: 32
    property DoubleValidator noLimitsDoubleValidator: DoubleValidator {}
    //: Button tooltip: show or hide the field
    property string showHideTooltipTranslatableText: qsTr("Show/Hide")

    property alias sourceName: sourceNameText.text
    property alias roiName: roiNameTextField.text
    property alias useEmissivity: emissivitySwitch.checked
    property alias emissivity: emissivityTextField.text
    property alias useDistance: distanceSwitch.checked
    property alias distance: distanceTextField.text
    property alias namePos: namePosCombo.currentIndex
    property alias onImageStat: onImageStatCombo.currentIndex

    readonly property alias roiColorPickerPopup: roiColorPickerPopup
    readonly property alias emissivityCalculatorDialog: emissivityCalculatorDialog

    // What the showing loaded, so that Save writes only what the user
    // changed: the number texts are rounded when shown, and writing them
    // back would move a stored limit or distance on a mere rename.
    property var loaded: ({})
    // One showing keeps the edits instead of reloading: after a calculated
    // emissivity that could not be saved with the other inputs as they are.
    property bool keepEditsAtNextShowing: false

    function safeGetRoiListModel() {
        return globalRoiModel && globalRoiModel.documentModel && globalRoiModel.documentModel.rois
                ? globalRoiModel.documentModel.rois : null
    }
    function safeGetPaletteColor() {
        const rois = safeGetRoiListModel()
        if (!rois)
            return "black"
        return isImageRoi ? rois.imageRoiColor : rois.getRoiColor(paletteIndex)
    }
    function safeGetPickingForImageRoi() {
        const rois = safeGetRoiListModel()
        return rois ? rois.imageRoi === globalRoiModel.roiModel : false
    }
    function safeGetCurrentPaletteName() {
        const doc = globalRoiModel ? globalRoiModel.documentModel : null
        if (!doc || !doc.palettes || doc.paletteIndex < 0)
            return "Grayscale"
        return doc.palettes.paletteNames[doc.paletteIndex] ?? "Grayscale"
    }
    function safeGetShouldParametersBeIgnored() {
        const chain = globalRoiModel && globalRoiModel.documentModel ? globalRoiModel.documentModel.filterChain : null
        return chain ? chain.enabled && chain.atLeastOneFilterInChainIsActive : false
    }
    function minMaxValuesAcceptable() {
        switch (isothermTypeComboBox.currentIndex) {
        case RoiModel.ISO_ABOVE:
        case RoiModel.ISO_BELOW:
            return true
        case RoiModel.ISO_INTERVAL:
        case RoiModel.ISO_INVERTED_INTERVAL: {
            const low = App.numberFromLocaleText(minimumTextField.text)
            const high = App.numberFromLocaleText(maximumTextField.text)
            return !isNaN(low) && !isNaN(high) && low < high
        }
        default:
            return false
        }
    }
    function nameIsUnique() {
        const doc = globalRoiModel ? globalRoiModel.documentModel : null
        const roi = globalRoiModel ? globalRoiModel.roiModel : null
        return backend.isRoiNameUniqueWithinSource(roiName, doc, roi)
    }
    function tellNameIsTaken() {
        //: A validation error shown in a smaller dialog when the user enters a duplicate ROI name and tries to save
        const text = qsTr("Another ROI from the same source uses this name. Please choose a different name.")
        if (appWindow)
            appWindow.showGenericMessageDialog(text)
    }
    function attemptToSave() {
        if (nameIsUnique())
            dialog.accept()
        else
            tellNameIsTaken()
    }

    // The picker opens under the colour button of the chosen source, in the
    // coordinates of whatever item the popup is placed in.
    function placeColorPicker() {
        const button = usePaletteColor ? paletteColorButton : userDefinedRgbColorButton
        if (!roiColorPickerPopup.parent)
            return
        App.placePopup(roiColorPickerPopup, () => {
            const target = roiColorPickerPopup.parent
            return target ? button.mapToItem(target, 0, button.height) : Qt.point(roiColorPickerPopup.x,
                                                                                   roiColorPickerPopup.y)
        })
    }

    function load() {
        const g = globalRoiModel
        const roi = g ? g.roiModel : null
        const doc = g ? g.documentModel : null
        if (!roi)
            return
        sourceName = backend.findDefaultNameOfImageryViewFromRoi(roi)
        roiName = roi.name
        useEmissivity = roi.useEmissivity
        emissivity = LocaleUtil.singleToFixedWithPrecisionRange(roi.emissivity, 2, 6)
        useDistance = roi.useDistance
        distance = backend.safeConvertFloatToLocaleString(roi.distance, 2)
        isIsotherm = roi.type === RoiModel.ISOTHERM
        isCursorOrCrosshairRoi = roi.type === RoiModel.CURSOR || roi.type === RoiModel.CROSSHAIR
        if (isIsotherm) {
            isothermTypeComboBox.currentIndex = roi.isothermType
            const unit = doc ? doc.unit : DocumentModel.UNIT_ERROR
            minimumTextField.text = App.precisionByUnitTypeAndField(unit, AppSettingsPrecisionModel.BASE, roi.isothermMin, backend)
            maximumTextField.text = App.precisionByUnitTypeAndField(unit, AppSettingsPrecisionModel.BASE, roi.isothermMax, backend)
        }
        namePos = roi.namePos
        onImageStat = roi.onImageStat
        drawName = roi.drawName
        drawMinMaxMarkers = roi.drawMinMaxMarkers
        isImageRoi = roi.type === RoiModel.IMAGE
        usePaletteColor = roi.paletteIndex >= 0
        const rois = doc ? doc.rois : null
        if (usePaletteColor) {
            paletteIndex = roi.paletteIndex
            if (isImageRoi) {
                g.loadOnlyImageRoiColorIntoColorPicker()
                rgbColor = rois ? rois.imageRoiColor : roi.color
            } else {
                g.loadDrawnRoiColorsIntoColorPicker()
                rgbColor = rois ? rois.getRoiColor(paletteIndex) : roi.color
            }
        } else {
            g.loadDefaultColorsIntoColorPicker()
            rgbColor = roi.color
        }
        height = isImageRoi || isIsotherm ? 400 : 540
        loaded = {
            "emissivity": emissivity,
            "distance": distance,
            "minimum": isIsotherm ? minimumTextField.text : undefined,
            "maximum": isIsotherm ? maximumTextField.text : undefined,
            "isothermType": isIsotherm ? isothermTypeComboBox.currentIndex : undefined,
            "namePos": namePos,
            "onImageStat": onImageStat
        }
    }

    function save() {
        const g = globalRoiModel
        const roi = g ? g.roiModel : null
        if (!roi)
            return
        g.roiName = roiName
        // The isotherm list finds its isotherm by name: it is rebuilt after
        // the rename and before any isotherm value is written.
        const module = backend.findModelOfImageryViewFromRoi(roi)
        if (module && module.isothermsModel)
            module.isothermsModel.rebuildIsothermStringList()
        const changed = (key, text) => loaded[key] === undefined || loaded[key] !== text
        const writeNumber = (key, text, write) => {
            if (!changed(key, text))
                return
            const value = App.numberFromLocaleText(text)
            if (!isNaN(value))
                write(value)
        }
        roi.useEmissivity = useEmissivity
        if (useEmissivity)
            writeNumber("emissivity", emissivity, v => roi.emissivity = v)
        roi.useDistance = useDistance
        if (useDistance)
            writeNumber("distance", distance, v => roi.distance = v)
        if (usePaletteColor && paletteIndex >= 0)
            roi.paletteIndex = paletteIndex
        else
            roi.color = rgbColor
        if (isIsotherm) {
            if (loaded.isothermType !== isothermTypeComboBox.currentIndex)
                roi.isothermType = isothermTypeComboBox.currentIndex
            writeNumber("minimum", minimumTextField.text, v => roi.isothermMin = v)
            writeNumber("maximum", maximumTextField.text, v => roi.isothermMax = v)
        }
        // A stored value that no entry lists shows as an empty box; it is
        // written back only when the user picked an entry.
        if (loaded.namePos !== namePos)
            roi.namePos = namePos
        if (loaded.onImageStat !== onImageStat)
            roi.onImageStat = onImageStat
        roi.drawName = drawName
        roi.drawMinMaxMarkers = drawMinMaxMarkers
    }

    width: 800
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    parent: windowModel && windowModel.windowView ? windowModel.windowView.Overlay.overlay : null
    //: The title of the dialog that edits one region of interest's properties
    title: qsTr("ROI Properties")
    modal: true
    closePolicy: Dialog.NoAutoClose
    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAboutToShow: {
        if (keepEditsAtNextShowing)
            keepEditsAtNextShowing = false
        else if (globalRoiModel)
            load()
        y = parent ? (parent.height - height) / 2 : 0
        roiNameTextField.forceActiveFocus()
    }
    // A closing calculator may take the focus back after the showing began.
    onOpened: roiNameTextField.forceActiveFocus()
    onAccepted: save()

    contentItem: RowLayout {
        width: parent ? parent.width : 0
        spacing: 0

        ColumnLayout {
            id: editRoiPropertiesColumnOneLayout
            objectName: "editRoiPropertiesColumnOneLayout"
            property int internalMaxWidth: dialog.columnOneWidth - 20
            implicitWidth: dialog.columnOneWidth
            Layout.preferredWidth: dialog.columnOneWidth
            Layout.fillHeight: true

            Label {
                //: Which camera or file the ROI belongs to
                text: qsTr("Source")
                color: "white"
                bottomPadding: 0
            }
            Text {
                id: sourceNameText
                objectName: "sourceNameText"
                Layout.preferredWidth: editRoiPropertiesColumnOneLayout.internalMaxWidth
                font.pixelSize: 13
                font.bold: true
                wrapMode: Text.NoWrap
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                color: "white"
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: ZyloColors.zyloSecondaryCoolGray
                Layout.alignment: Qt.AlignCenter
                Layout.topMargin: 2
                Layout.bottomMargin: 6
                Layout.leftMargin: 0
                Layout.rightMargin: 0
            }
            Label {
                id: nameLabel
                Layout.topMargin: 8
                //: The name of the ROI
                text: qsTr("Name")
                color: "white"
                bottomPadding: 0
            }
            RowLayout {
                objectName: "nameRow"
                TextField {
                    id: roiNameTextField
                    objectName: "roiNameTextField"
                    enabled: !dialog.isImageRoi
                    Layout.preferredWidth: editRoiPropertiesColumnOneLayout.internalMaxWidth
                    Layout.preferredHeight: dialog.visibilityButtonSize
                    Layout.fillWidth: true
                    topPadding: 0
                    bottomPadding: 0
                    font.pixelSize: 13
                    selectByMouse: true
                    validator: RegularExpressionValidator { regularExpression: /^\S[\S ]{0,29}$/ }
                    // Not onReturnPressed: that accepts the key, and the field
                    // would then see neither accepted nor editingFinished.
                    Keys.onPressed: event => {
                        if (!okButton.allFieldsValidate())
                            return
                        if (event.key === Qt.Key_Enter || event.key === Qt.Key_Return)
                            dialog.attemptToSave()
                    }
                }
                Item { Layout.fillWidth: true }
                VisibilityButton {
                    objectName: "nameVisibilityButton"
                    flag: dialog.drawName
                    visible: !dialog.isImageRoi && !dialog.isIsotherm && dialog.backend.appSettingsModel.drawRoiNames
                    onClicked: dialog.drawName = !dialog.drawName
                }
                GlobalVisibilityOffButton {
                    objectName: "nameVisibilityOffButton"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    visible: !dialog.isImageRoi && !dialog.backend.appSettingsModel.drawRoiNames
                }
            }
            Label {
                objectName: "onImageStatLabel"
                Layout.topMargin: 8
                visible: !dialog.isImageRoi && !dialog.isIsotherm
                //: Choosing the statistic shown next to the ROI on the image
                text: qsTr("On-Image Statistic")
            }
            RowLayout {
                objectName: "onImageStatRow"
                Layout.fillWidth: true
                visible: !dialog.isImageRoi && !dialog.isIsotherm
                ComboBox {
                    id: onImageStatCombo
                    objectName: "onImageStatCombo"
                    Layout.fillWidth: true
                    visible: !dialog.isCursorOrCrosshairRoi
                    model: dialog.backend.appSettingsModel.roiOnImageStatStringList
                    onActivated: index => dialog.onImageStat = index
                }
                ComboBox {
                    id: onImageStatCursorCrosshairCasesCombo
                    objectName: "onImageStatCursorCrosshairCasesCombo"
                    Layout.fillWidth: true
                    visible: dialog.isCursorOrCrosshairRoi
                    model: dialog.backend.appSettingsModel.roiOnImageValueStringList
                    // Never assigned from script: the binding is the link.
                    currentIndex: dialog.onImageStat
                    onActivated: dialog.onImageStat = currentIndex
                }
                Item { Layout.fillWidth: true }
                VisibilityButton {
                    objectName: "onImageStatVisibilityButton"
                    flag: dialog.onImageStat !== RoiModel.STAT_NONE
                    visible: dialog.backend.appSettingsModel.drawOnImageStat
                    onClicked: {
                        const next = dialog.onImageStat === RoiModel.STAT_NONE ? RoiModel.STAT_MEAN : RoiModel.STAT_NONE
                        dialog.onImageStat = next
                        onImageStatCombo.currentIndex = next
                    }
                }
                GlobalVisibilityOffButton {
                    objectName: "onImageStatVisibilityOffButton"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    visible: !dialog.backend.appSettingsModel.drawOnImageStat
                }
            }
            RowLayout {
                objectName: "markersRow"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !dialog.isIsotherm && !dialog.isCursorOrCrosshairRoi
                Label {
                    Layout.fillWidth: true
                    //: Next to the button that toggles the small triangles at the lowest and highest values in the ROI
                    text: qsTr("Indicators for Minimum and Maximum")
                    color: "white"
                    bottomPadding: 0
                }
                // One fixed cell for both, so that the one shown does not
                // jump when the preference switches.
                Item {
                    objectName: "markersCell"
                    Layout.preferredWidth: dialog.visibilityButtonSize
                    Layout.preferredHeight: dialog.visibilityButtonSize
                    VisibilityButton {
                        objectName: "markersVisibilityButton"
                        anchors.centerIn: parent
                        width: dialog.visibilityButtonSize
                        height: dialog.visibilityButtonSize
                        flag: dialog.drawMinMaxMarkers
                        visible: dialog.backend.appSettingsModel.drawRoiMaxMin
                        onClicked: dialog.drawMinMaxMarkers = !dialog.drawMinMaxMarkers
                    }
                    GlobalVisibilityOffButton {
                        objectName: "markersVisibilityOffButton"
                        anchors.centerIn: parent
                        visible: !dialog.backend.appSettingsModel.drawRoiMaxMin
                    }
                }
            }
            Label {
                objectName: "namePosLabel"
                Layout.topMargin: 16
                visible: !dialog.isImageRoi && !dialog.isIsotherm
                //: Where the text goes around the ROI
                text: qsTr("Label Position")
                color: "white"
                bottomPadding: 0
            }
            ComboBox {
                id: namePosCombo
                objectName: "namePosCombo"
                Layout.fillWidth: true
                visible: !dialog.isImageRoi && !dialog.isIsotherm
                model: dialog.backend.appSettingsModel.roiLabelPositionStringList
            }
            Label {
                objectName: "isothermTypeLabel"
                Layout.rightMargin: 12
                Layout.topMargin: 12
                visible: dialog.isIsotherm
                //: The kind of isotherm ROI
                text: qsTr("Isotherm Type")
                color: "white"
            }
            ComboBox {
                id: isothermTypeComboBox
                objectName: "isothermTypeComboBox"
                Layout.preferredWidth: editRoiPropertiesColumnOneLayout.internalMaxWidth
                Layout.preferredHeight: 34
                Layout.topMargin: 5
                visible: dialog.isIsotherm
                //: The range above a value
                model: [qsTr("Above Minimum"),
                    //: The range below a value
                    qsTr("Below Maximum"),
                    //: The range between two values
                    qsTr("Interval"),
                    //: The upper and lower ranges outside an interval
                    qsTr("Inverted Interval")]
            }
            LimitRow {
                objectName: "maximumRow"
                upper: true
                function safeGetVisible() {
                    if (!dialog.isIsotherm)
                        return false
                    const type = isothermTypeComboBox.currentIndex
                    return type === RoiModel.ISO_BELOW || type === RoiModel.ISO_INTERVAL
                            || type === RoiModel.ISO_INVERTED_INTERVAL
                }
                visible: safeGetVisible()
                TextField {
                    id: maximumTextField
                    objectName: "maximumTextField"
                    Layout.preferredWidth: dialog.minMaxFieldWidths
                    selectByMouse: true
                    validator: dialog.noLimitsDoubleValidator
                    extraValidatorAcceptableInput: dialog.minMaxValuesAcceptable()
                }
            }
            LimitRow {
                objectName: "minimumRow"
                upper: false
                function safeGetVisible() {
                    if (!dialog.isIsotherm)
                        return false
                    const type = isothermTypeComboBox.currentIndex
                    return type === RoiModel.ISO_ABOVE || type === RoiModel.ISO_INTERVAL
                            || type === RoiModel.ISO_INVERTED_INTERVAL
                }
                visible: safeGetVisible()
                TextField {
                    id: minimumTextField
                    objectName: "minimumTextField"
                    Layout.preferredWidth: dialog.minMaxFieldWidths
                    selectByMouse: true
                    validator: dialog.noLimitsDoubleValidator
                    extraValidatorAcceptableInput: dialog.minMaxValuesAcceptable()
                }
            }
            Item { Layout.fillHeight: true }
        }

        Rectangle {
            objectName: "columnSeparator"
            implicitWidth: 1
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignCenter
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            color: ZyloColors.zyloSecondaryCoolGray
        }

        ColumnLayout {
            id: editRoiPropertiesColumnTwoLayout
            objectName: "editRoiPropertiesColumnTwoLayout"
            property int internalMaxWidth: dialog.columnTwoWidth - 20
            implicitWidth: dialog.columnTwoWidth
            Layout.preferredWidth: dialog.columnTwoWidth
            Layout.fillHeight: true

            Label {
                //: A field label: the ROI's selected colour shown across the whole gradient of the current palette
                text: qsTr("Palette Contrast Preview")
                color: "white"
                Layout.topMargin: 14
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            }
            Label {
                objectName: "paletteNameLabel"
                text: dialog.safeGetCurrentPaletteName()
                font.pixelSize: 11
                color: "white"
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                Layout.topMargin: 3
                Layout.leftMargin: 1
            }
            Item {
                id: previewItem
                objectName: "previewItem"
                function safeGetColor() {
                    const rois = dialog.safeGetRoiListModel()
                    if (!rois)
                        return "#000000"
                    if (dialog.usePaletteColor)
                        return dialog.isImageRoi ? rois.imageRoiColor : rois.getRoiColor(dialog.paletteIndex)
                    return dialog.rgbColor
                }
                Layout.preferredWidth: editRoiPropertiesColumnTwoLayout.internalMaxWidth
                Layout.preferredHeight: 40
                Layout.topMargin: 2
                Rectangle {
                    objectName: "previewFrame"
                    anchors.fill: parent
                    color: previewItem.safeGetColor()
                    Image {
                        objectName: "previewImage"
                        anchors.fill: parent
                        anchors.margins: 1
                        // The name comes from a file: encoded, so that '#'
                        // or '%' in it cannot cut the address.
                        source: "image://palettes/" + encodeURIComponent(dialog.globalRoiModel ? dialog.safeGetCurrentPaletteName()
                                                                                              : "Grayscale")
                        sourceSize.width: editRoiPropertiesColumnTwoLayout.internalMaxWidth
                        sourceSize.height: 30
                    }
                }
                Rectangle {
                    objectName: "previewLine"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: editRoiPropertiesColumnTwoLayout.internalMaxWidth
                    height: 1
                    color: previewItem.safeGetColor()
                }
            }
            Label {
                //: A field label: the ROI's current colour
                text: qsTr("Color")
                color: "white"
                bottomPadding: 0
                Layout.topMargin: 14
            }
            GridLayout {
                id: colorSourceTypeGridLayout
                objectName: "colorSourceTypeGridLayout"
                property int paletteButtonWidth: 160
                rows: 2
                columns: 2
                Layout.preferredWidth: editRoiPropertiesColumnTwoLayout.internalMaxWidth
                Layout.fillWidth: true

                RadioButton {
                    id: usePaletteColorRadioButton
                    objectName: "usePaletteColorRadioButton"
                    Layout.leftMargin: 20
                    //: Continues the label Color: the colour comes from the palette
                    text: qsTr("From Palette")
                    checked: dialog.usePaletteColor
                    onClicked: {
                        dialog.usePaletteColor = true
                        if (dialog.isImageRoi) {
                            const rois = dialog.safeGetRoiListModel()
                            if (!rois)
                                return
                            dialog.paletteIndex = 0
                            dialog.rgbColor = rois.imageRoiColor
                        }
                    }
                }
                ColorWellButton {
                    id: paletteColorButton
                    objectName: "paletteColorButton"
                    wellName: "paletteColor"
                    wellColor: dialog.safeGetPaletteColor()
                    enabled: usePaletteColorRadioButton.checked
                    onClicked: {
                        const g = dialog.globalRoiModel
                        const rois = dialog.safeGetRoiListModel()
                        if (!rois || !g.colorPickerPopupModel)
                            return
                        if (dialog.isImageRoi) {
                            g.loadOnlyImageRoiColorIntoColorPicker()
                            g.colorPickerPopupModel.initialColorToSetIndexFrom = rois.imageRoiColor
                        } else {
                            g.loadDrawnRoiColorsIntoColorPicker()
                            g.colorPickerPopupModel.initialColorToSetIndexFrom = rois.getRoiColor(dialog.paletteIndex)
                        }
                        roiColorPickerPopup.globalRoiModel = g
                        roiColorPickerPopup.showUserDefinedRgbColorPickerOption = false
                        dialog.placeColorPicker()
                        roiColorPickerPopup.open()
                    }
                }
                RadioButton {
                    id: useRgbColorRadioButton
                    objectName: "useRgbColorRadioButton"
                    Layout.leftMargin: 20
                    //: Continues the label Color: a colour of the user's choosing
                    text: qsTr("Custom")
                    checked: !dialog.usePaletteColor
                    onClicked: {
                        if (!dialog.globalRoiModel)
                            return
                        dialog.usePaletteColor = false
                        dialog.globalRoiModel.loadDefaultColorsIntoColorPicker()
                    }
                }
                ColorWellButton {
                    id: userDefinedRgbColorButton
                    objectName: "userDefinedRgbColorButton"
                    wellName: "userDefinedRgbColor"
                    wellColor: dialog.rgbColor
                    enabled: useRgbColorRadioButton.checked
                    onClicked: {
                        const g = dialog.globalRoiModel
                        if (!g || !g.colorPickerPopupModel)
                            return
                        g.colorPickerPopupModel.initialColorToSetIndexFrom = dialog.rgbColor
                        roiColorPickerPopup.globalRoiModel = g
                        roiColorPickerPopup.showUserDefinedRgbColorPickerOption = true
                        dialog.placeColorPicker()
                        roiColorPickerPopup.open()
                    }
                }
            }

            Rectangle {
                objectName: "objectParametersSeparator"
                implicitHeight: 1
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignCenter
                Layout.topMargin: 4
                Layout.bottomMargin: 0
                Layout.leftMargin: 0
                Layout.rightMargin: 0
                color: ZyloColors.zyloSecondaryCoolGray
                visible: !dialog.isImageRoi && !dialog.isIsotherm
            }
            Label {
                objectName: "parametersIgnoredNote"
                visible: dialog.safeGetShouldParametersBeIgnored() && !dialog.isImageRoi && !dialog.isIsotherm
                //: A warning that the emissivity and distance below are ignored while at least one active filter exists for the ROI's source
                text: qsTr("The following parameters will be ignored while there is at least one active filter on the source.")
                Layout.preferredWidth: editRoiPropertiesColumnTwoLayout.internalMaxWidth
                Layout.topMargin: 13
                color: "white"
                bottomPadding: 0
                font.pixelSize: 13
                horizontalAlignment: Label.AlignHCenter
                verticalAlignment: Label.AlignVCenter
                wrapMode: Label.Wrap
            }
            ParameterHeading {
                objectName: "emissivityHeading"
                //: A field label: the ROI's own emissivity
                text: qsTr("Emissivity (0 to 1)")
            }
            RowLayout {
                objectName: "emissivityRow"
                visible: !dialog.isImageRoi && !dialog.isIsotherm
                Layout.preferredWidth: editRoiPropertiesColumnTwoLayout.internalMaxWidth
                Layout.fillWidth: true
                TextField {
                    id: emissivityTextField
                    objectName: "emissivityTextField"
                    Layout.alignment: Qt.AlignLeft
                    Layout.preferredWidth: 110
                    selectByMouse: true
                    font.pixelSize: 13
                    enabled: emissivitySwitch.checked && !dialog.safeGetShouldParametersBeIgnored()
                    validator: DoubleValidator { bottom: 0; top: 1.0; decimals: 6 }
                }
                Button {
                    id: calculateEmissivityButton
                    objectName: "calculateEmissivityButton"
                    //: The label of the button that opens the emissivity calculator
                    text: qsTr("Calculate")
                    padding: 0
                    font.pixelSize: 13
                    Layout.alignment: Qt.AlignLeft
                    Layout.preferredWidth: 110
                    Layout.preferredHeight: dialog.visibilityButtonSize
                    enabled: {
                        const doc = dialog.globalRoiModel ? dialog.globalRoiModel.documentModel : null
                        return doc ? doc.unit === DocumentModel.TEMPERATURE_FACTORY
                                     || doc.unit === DocumentModel.TEMPERATURE_USER : false
                    }
                    onClicked: {
                        dialog.visible = false
                        emissivityCalculatorDialog.globalRoiModel = dialog.globalRoiModel
                        emissivityCalculatorDialog.open()
                    }
                }
                Button {
                    id: calcEmissivityInfoButton
                    objectName: "calcEmissivityInfoButton"
                    Layout.preferredWidth: dialog.visibilityButtonSize
                    Layout.preferredHeight: dialog.visibilityButtonSize
                    Layout.alignment: Qt.AlignLeft
                    padding: 0
                    background: Rectangle { color: "transparent" }
                    contentItem: Item {
                        anchors.fill: parent
                        Text {
                            anchors.fill: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 28
                            text: "\uf05a"
                            color: "#cccccc"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                    //: The requirements for using the emissivity calculator
                    ToolTip.text: qsTr("To use the emissivity calculator, the source must have a calibration and be set to Temperature.")
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                }
                ParameterSwitch {
                    id: emissivitySwitch
                    objectName: "emissivitySwitch"
                }
            }
            ParameterHeading {
                objectName: "distanceHeading"
                //: A field label: the distance to a surface inside the ROI
                text: qsTr("Distance (m)")
            }
            RowLayout {
                objectName: "distanceRow"
                visible: !dialog.isImageRoi && !dialog.isIsotherm
                Layout.preferredWidth: editRoiPropertiesColumnTwoLayout.internalMaxWidth
                Layout.fillWidth: true
                TextField {
                    id: distanceTextField
                    objectName: "distanceTextField"
                    Layout.alignment: Qt.AlignLeft
                    Layout.preferredWidth: 110
                    selectByMouse: true
                    font.pixelSize: 13
                    enabled: distanceSwitch.checked && !dialog.safeGetShouldParametersBeIgnored()
                    validator: DoubleValidator { bottom: 0; decimals: 2 }
                }
                ParameterSwitch {
                    id: distanceSwitch
                    objectName: "distanceSwitch"
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    // A show/hide toggle: the eye while its flag is on.
    component VisibilityButton: Button {
        property bool flag: false
        Layout.preferredWidth: dialog.visibilityButtonSize
        Layout.preferredHeight: dialog.visibilityButtonSize
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: dialog.visibilityButtonSize - 8
        text: flag ? "\uf06e" : "\uf070"
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: dialog.showHideTooltipTranslatableText
    }

    // One isotherm limit: its label, its field (the row's child) and the
    // arrows saying which side of it the isotherm covers.
    component LimitRow: RowLayout {
        id: limitRow
        property bool upper: true
        default property alias fieldSlot: fieldHolder.data
        readonly property int type: isothermTypeComboBox.currentIndex
        readonly property bool inverted: type === RoiModel.ISO_INVERTED_INTERVAL
        readonly property color arrowColor: dialog.minMaxValuesAcceptable() ? "white" : "red"
        function safeGetText() {
            //: The upper bound of the isotherm
            let text = qsTr("Maximum")
            if (!upper)
                //: The lower bound of the isotherm
                text = qsTr("Minimum")
            if (inverted)
                //: The top limit above which values are tracked, or the bottom limit below which they are
                text = upper ? qsTr("Above") : qsTr("Below")
            return text
        }
        Layout.preferredWidth: editRoiPropertiesColumnOneLayout.internalMaxWidth
        Layout.leftMargin: 30
        Label {
            objectName: limitRow.objectName + "Label"
            Layout.preferredWidth: 80
            Layout.rightMargin: 10
            color: "white"
            text: limitRow.safeGetText()
        }
        RowLayout {
            id: fieldHolder
            spacing: 0
        }
        IsothermsBoundedArrowIcon {
            objectName: limitRow.objectName + "FirstArrow"
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            showMaximumAndDownArrow: limitRow.upper
            showMinimumAndUpArrow: !limitRow.upper
            iconColor: limitRow.arrowColor
            visible: limitRow.upper ? limitRow.type === RoiModel.ISO_BELOW || limitRow.type === RoiModel.ISO_INTERVAL
                                    : limitRow.type === RoiModel.ISO_ABOVE || limitRow.type === RoiModel.ISO_INTERVAL
        }
        IsothermsBoundedArrowIcon {
            objectName: limitRow.objectName + "SecondArrow"
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            showMinimumAndUpArrow: limitRow.upper
            showMaximumAndDownArrow: !limitRow.upper
            iconColor: limitRow.arrowColor
            visible: limitRow.inverted
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            border.width: 0
            color: "transparent"
        }
    }

    // A colour well: the colour framed in white beside a caret.
    component ColorWellButton: Button {
        id: wellButton
        property color wellColor: "black"
        property string wellName: ""
        Layout.preferredWidth: colorSourceTypeGridLayout.paletteButtonWidth
        Layout.alignment: Qt.AlignRight
        text: ""
        background: Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            border.width: 1
            border.color: "black"
            color: ZyloColors.cameraBarBackgroundColor
            Item {
                anchors.fill: parent
                anchors.margins: 1
                Rectangle {
                    objectName: wellButton.wellName + "PreviewRectangle"
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: caretRectangle.left
                    anchors.margins: 1
                    border.width: 1
                    border.color: "white"
                    color: wellButton.wellColor
                }
                Rectangle {
                    id: caretRectangle
                    objectName: wellButton.wellName + "FaCaretDownRectangle"
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.margins: 0
                    width: 26
                    color: ZyloColors.cameraBarBackgroundColor
                    Text {
                        objectName: wellButton.wellName + "FaCaretDownText"
                        anchors.centerIn: parent
                        color: ZyloColors.cameraBarForegroundColor
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 18
                        text: "\uf0d7"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }

    component ParameterHeading: Label {
        readonly property bool ignored: dialog.safeGetShouldParametersBeIgnored()
        visible: !dialog.isImageRoi && !dialog.isIsotherm
        color: "white"
        bottomPadding: 0
        Layout.topMargin: 14
        font.strikeout: ignored || dialog.isImageRoi
        enabled: !ignored && !dialog.isImageRoi
    }

    component ParameterSwitch: Switch {
        text: ""
        Layout.alignment: Qt.AlignRight
        Layout.preferredWidth: 50
        Layout.fillWidth: false
        enabled: !dialog.safeGetShouldParametersBeIgnored() && !dialog.isImageRoi
    }

    ColorPickerPopup {
        id: roiColorPickerPopup
        objectName: "roiColorPickerPopup"
        onClosed: {
            const model = dialog.globalRoiModel ? dialog.globalRoiModel.colorPickerPopupModel : null
            if (!model)
                return
            if (dialog.usePaletteColor) {
                // Only a swatch of the list is a palette entry: an empty
                // list's index names none, and -1 would make the ROI's
                // colour a custom one at Save.
                const index = model.selectedIndex
                if (index >= 0 && index < model.numberOfColors())
                    dialog.paletteIndex = index
            } else if (model.selectedIndex > -1) {
                dialog.rgbColor = model.selectedColor
            } else {
                dialog.rgbColor = model.userDefinedRgbColor
            }
        }
    }

    footer: DialogFooterRectangle {
        id: footerRectangle
        implicitWidth: parent ? parent.width : 0
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: okButton
                objectName: "okButton"
                // Whether every input shown holds an acceptable value.
                function allFieldsValidate() {
                    let valid = roiNameTextField.acceptableInput
                    if (dialog.isIsotherm) {
                        valid = valid && minimumTextField.acceptableInput && maximumTextField.acceptableInput
                                && dialog.minMaxValuesAcceptable()
                    } else {
                        if (distanceSwitch.checked && valid)
                            valid = distanceTextField.acceptableInput
                        if (emissivitySwitch.checked && valid)
                            valid = emissivityTextField.acceptableInput
                    }
                    return valid
                }
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                //: Saves the properties
                text: qsTr("Save")
                enabled: allFieldsValidate()
                onClicked: dialog.attemptToSave()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                //: Discards any changes to the properties
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }

    EmissivityCalculatorDialog {
        id: emissivityCalculatorDialog
        objectName: "emissivityCalculatorDialog"
        parent: dialog.parent
        onSetRoiEmissivityProperties: (accept, use, emissivity) => {
            if (!accept) {
                dialog.reject()
                dialog.visible = true
                return
            }
            dialog.useEmissivity = use
            dialog.emissivity = LocaleUtil.singleToFixedWithPrecisionRange(emissivity, 2, 6)
            // The calculated value goes in only with inputs Save would take;
            // otherwise the dialog shows again with the edits and the value.
            const valid = okButton.allFieldsValidate()
            const unique = valid && dialog.nameIsUnique()
            if (valid && unique) {
                dialog.accept()
                dialog.visible = true
                return
            }
            dialog.keepEditsAtNextShowing = true
            dialog.visible = true
            if (valid && !unique)
                dialog.tellNameIsTaken()
        }
    }
}
