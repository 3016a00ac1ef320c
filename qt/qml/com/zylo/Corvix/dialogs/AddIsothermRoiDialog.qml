import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// One new isotherm ROI for the document of an image view: its name, its
// type, its one or two limits and a colour from the document's ROI palette
// or of the user's choosing. Every field reads and writes the new-isotherm
// properties of the module's isotherms model; Save checks the name is free
// in the document (in any letter case) and has the model add the ROI.
Dialog {
    id: dialog

    required property var documentModel
    required property Backend backend
    required property var imageryViewModuleModel

    readonly property var app: imageryViewModuleModel?.frame?.tab?.window?.windowView
    readonly property var isothermsModel: imageryViewModuleModel ? imageryViewModuleModel.isothermsModel : null
    readonly property GlobalRoiModel globalRoiModel: isothermsModel && isothermsModel.globalRoiModel
                                                     ? isothermsModel.globalRoiModel : null
    property int columnOneWidth: 388
    property int columnTwoWidth: 388
    property int minMaxFieldWidths: 120
    property int visibilityButtonSize: 32
    property DoubleValidator noLimitsDoubleValidator: DoubleValidator {}
    readonly property alias roiColorPickerPopup: roiColorPickerPopup

    function isothermModelExists() {
        return !!(imageryViewModuleModel && imageryViewModuleModel.isothermsModel)
    }
    function newType() {
        return isothermModelExists() ? isothermsModel.selectedNewIsothermTypeIndex : -1
    }
    function roiColor(index) {
        return documentModel && documentModel.rois ? documentModel.rois.getRoiColor(index) : "black"
    }
    function safeGetPaletteColor() {
        return isothermModelExists() ? roiColor(isothermsModel.paletteIndex) : "black"
    }
    function safeGetCurrentPaletteName() {
        const doc = globalRoiModel ? globalRoiModel.documentModel : null
        if (!doc || !doc.palettes || doc.paletteIndex < 0)
            return "Grayscale"
        return doc.palettes.paletteNames[doc.paletteIndex] ?? "Grayscale"
    }
    function limitText(value) {
        if (!isothermModelExists() || !imageryViewModuleModel.documentModel || !app)
            return "0"
        if (!isFinite(value))
            return ""
        return app.precisionByUnitTypeAndField(imageryViewModuleModel.documentModel.unit,
                                               AppSettingsPrecisionModel.BASE, value)
    }
    function minMaxValuesAcceptable() {
        if (!isothermModelExists())
            return false
        const type = isothermsModel.selectedNewIsothermTypeIndex
        if (type === RoiModel.ISO_ABOVE || type === RoiModel.ISO_BELOW)
            return true
        if (type === RoiModel.ISO_INTERVAL || type === RoiModel.ISO_INVERTED_INTERVAL)
            return isothermsModel.newMinimum < isothermsModel.newMaximum
        return false
    }
    function writeLimit(field, isMinimum) {
        if (!field.acceptableInput || !isothermModelExists())
            return
        // The stored limit as shown is no edit: writing it back would round
        // a limit entered with more decimals than the precision shows.
        if (field.text === limitText(isMinimum ? isothermsModel.newMinimum : isothermsModel.newMaximum))
            return
        let value = NaN
        try {
            value = Number.fromLocaleString(Qt.locale(), field.text)
        } catch (e) {
            return
        }
        if (!isFinite(value))
            return
        if (isMinimum)
            isothermsModel.newMinimum = value
        else
            isothermsModel.newMaximum = value
    }
    function attemptToSave() {
        if (!isothermModelExists())
            return
        if (backend.isRoiNameUniqueWithinSource(isothermsModel.newName, imageryViewModuleModel.documentModel, null)) {
            accept()
            return
        }
        //: Shown in a smaller dialog when the user tries to save a name already in use
        const text = qsTr("Another ROI from the same source uses this name. Please choose a different name.")
        if (app && app.showGenericMessageDialog !== undefined)
            app.showGenericMessageDialog(text)
    }

    //: Title of the dialog that adds a new isotherm ROI to the image
    title: qsTr("Add Isotherm ROI")
    width: 800
    height: 380
    modal: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Dialog.NoAutoClose
    bottomPadding: 42
    parent: app ? app.Overlay.overlay : null
    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAboutToShow: roiNameTextField.forceActiveFocus()
    onAccepted: {
        if (isothermModelExists())
            isothermsModel.addIsotherm()
    }

    contentItem: RowLayout {
        width: parent ? parent.width : 0
        spacing: 0

        ColumnLayout {
            id: addRoiPropertiesColumnOneLayout
            property int internalMaxWidth: dialog.columnOneWidth
            Layout.preferredWidth: dialog.columnOneWidth
            Layout.fillHeight: true

            //: Labels the camera or file the ROI belongs to
            Label { text: qsTr("Source"); color: "white"; bottomPadding: 0; Layout.preferredWidth: parent.internalMaxWidth }
            Text {
                id: sourceNameText
                objectName: "sourceNameText"
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth
                font.pixelSize: 13
                font.bold: true
                color: "white"
                wrapMode: Text.NoWrap
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                text: dialog.imageryViewModuleModel?.defaultName ?? ""
            }
            Rectangle {
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth
                Layout.preferredHeight: 1
                Layout.topMargin: 2
                Layout.bottomMargin: 6
                color: ZyloColors.zyloSecondaryCoolGray
            }
            Label {
                id: nameLabel
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth
                Layout.topMargin: 8
                //: Labels the ROI's name
                text: qsTr("Name")
                color: "white"
                bottomPadding: 0
            }
            TextField {
                id: roiNameTextField
                objectName: "roiNameTextField"
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth
                Layout.preferredHeight: dialog.visibilityButtonSize
                topPadding: 0
                bottomPadding: 0
                font.pixelSize: 13
                selectByMouse: true
                text: dialog.isothermsModel?.newName ?? ""
                validator: RegularExpressionValidator { regularExpression: /^\S[\S ]{0,29}$/ }
                onEditingFinished: {
                    if (acceptableInput && dialog.isothermModelExists())
                        dialog.isothermsModel.newName = text
                }
            }
            Label {
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth
                Layout.rightMargin: 12
                Layout.topMargin: 12
                //: Labels the kind of isotherm ROI being added
                text: qsTr("Isotherm Type")
                color: "white"
            }
            ComboBox {
                id: isothermTypeComboBox
                objectName: "isothermTypeComboBox"
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth
                Layout.topMargin: 5
                model: dialog.isothermsModel?.isothermTypeStringList ?? []
                currentIndex: dialog.isothermsModel?.selectedNewIsothermTypeIndex ?? -1
                onActivated: {
                    if (dialog.isothermModelExists())
                        dialog.isothermsModel.selectedNewIsothermTypeIndex = currentIndex
                }
            }
            RowLayout {
                objectName: "upperRow"
                function safeGetVisible() {
                    const type = isothermTypeComboBox.currentIndex
                    return type === RoiModel.ISO_BELOW || type === RoiModel.ISO_INTERVAL
                            || type === RoiModel.ISO_INVERTED_INTERVAL
                }
                visible: safeGetVisible()
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth - 30
                Layout.leftMargin: 30
                Label {
                    objectName: "upperLabel"
                    Layout.preferredWidth: 80
                    Layout.rightMargin: 10
                    color: "white"
                    //: The top limit above which an inverted isotherm tracks values, or the upper bound
                    text: dialog.newType() === RoiModel.ISO_INVERTED_INTERVAL ? qsTr("Above") : qsTr("Maximum")
                }
                TextField {
                    id: maximumTextField
                    objectName: "maximumTextField"
                    Layout.preferredWidth: dialog.minMaxFieldWidths
                    font.pixelSize: 13
                    selectByMouse: true
                    validator: dialog.noLimitsDoubleValidator
                    text: dialog.limitText(dialog.isothermsModel ? dialog.isothermsModel.newMaximum : 0)
                    extraValidatorAcceptableInput: dialog.minMaxValuesAcceptable()
                    onEditingFinished: dialog.writeLimit(maximumTextField, false)
                }
                IsothermsBoundedArrowIcon {
                    objectName: "upperMaximumMark"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    showMaximumAndDownArrow: true
                    iconColor: dialog.minMaxValuesAcceptable() ? "white" : "red"
                    visible: dialog.newType() === RoiModel.ISO_BELOW || dialog.newType() === RoiModel.ISO_INTERVAL
                }
                IsothermsBoundedArrowIcon {
                    objectName: "upperMinimumMark"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    showMinimumAndUpArrow: true
                    iconColor: dialog.minMaxValuesAcceptable() ? "white" : "red"
                    visible: dialog.newType() === RoiModel.ISO_INVERTED_INTERVAL
                }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 32; color: "transparent"; border.width: 0 }
            }
            RowLayout {
                objectName: "lowerRow"
                function safeGetVisible() {
                    const type = dialog.newType()
                    return type === RoiModel.ISO_ABOVE || type === RoiModel.ISO_INTERVAL
                            || type === RoiModel.ISO_INVERTED_INTERVAL
                }
                visible: safeGetVisible()
                Layout.preferredWidth: addRoiPropertiesColumnOneLayout.internalMaxWidth - 30
                Layout.leftMargin: 30
                Label {
                    objectName: "lowerLabel"
                    Layout.preferredWidth: 80
                    Layout.rightMargin: 10
                    color: "white"
                    //: The bottom limit below which an inverted isotherm tracks values, or the lower bound
                    text: !dialog.isothermModelExists() ? ""
                          : dialog.newType() === RoiModel.ISO_INVERTED_INTERVAL ? qsTr("Below") : qsTr("Minimum")
                }
                TextField {
                    id: minimumTextField
                    objectName: "minimumTextField"
                    Layout.preferredWidth: dialog.minMaxFieldWidths
                    font.pixelSize: 13
                    selectByMouse: true
                    validator: dialog.noLimitsDoubleValidator
                    text: dialog.limitText(dialog.isothermsModel ? dialog.isothermsModel.newMinimum : 0)
                    extraValidatorAcceptableInput: dialog.minMaxValuesAcceptable()
                    onEditingFinished: dialog.writeLimit(minimumTextField, true)
                }
                IsothermsBoundedArrowIcon {
                    objectName: "lowerMinimumMark"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    showMinimumAndUpArrow: true
                    iconColor: dialog.minMaxValuesAcceptable() ? "white" : "red"
                    visible: dialog.newType() === RoiModel.ISO_ABOVE || dialog.newType() === RoiModel.ISO_INTERVAL
                }
                IsothermsBoundedArrowIcon {
                    objectName: "lowerMaximumMark"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    showMaximumAndDownArrow: true
                    iconColor: dialog.minMaxValuesAcceptable() ? "white" : "red"
                    visible: dialog.newType() === RoiModel.ISO_INVERTED_INTERVAL
                }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 32; color: "transparent"; border.width: 0 }
            }
            Rectangle { Layout.fillHeight: true; Layout.preferredWidth: 1; color: "transparent"; border.width: 0 }
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            color: ZyloColors.zyloSecondaryCoolGray
        }

        ColumnLayout {
            id: addRoiPropertiesColumnTwoLayout
            property int internalMaxWidth: dialog.columnTwoWidth - 20
            Layout.preferredWidth: dialog.columnTwoWidth
            Layout.fillHeight: true

            Label {
                Layout.topMargin: 14
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                color: "white"
                //: Shows the chosen colour across the whole gradient of the current palette
                text: qsTr("Palette Contrast Preview")
            }
            Label {
                objectName: "paletteNameLabel"
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                Layout.topMargin: 3
                Layout.leftMargin: 1
                font.pixelSize: 11
                color: "white"
                text: dialog.safeGetCurrentPaletteName()
            }
            Item {
                id: previewItem
                objectName: "previewItem"
                function safeGetColor() {
                    if (!dialog.documentModel || !dialog.documentModel.rois || !dialog.isothermModelExists())
                        return "#000000"
                    return dialog.isothermsModel.usePaletteIndex ? dialog.roiColor(dialog.isothermsModel.paletteIndex)
                                                                 : dialog.isothermsModel.color
                }
                Layout.preferredWidth: addRoiPropertiesColumnTwoLayout.internalMaxWidth
                Layout.preferredHeight: 40
                Layout.topMargin: 2
                Rectangle {
                    anchors.fill: parent
                    color: previewItem.safeGetColor()
                    Image {
                        objectName: "previewImage"
                        anchors.fill: parent
                        anchors.margins: 1
                        // The name comes from a document: it goes into the URL encoded.
                        source: "image://palettes/" + encodeURIComponent(dialog.globalRoiModel ? dialog.safeGetCurrentPaletteName()
                                                                                              : "Grayscale")
                        sourceSize.width: addRoiPropertiesColumnTwoLayout.internalMaxWidth
                        sourceSize.height: 30
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 1
                    color: previewItem.safeGetColor()
                }
            }
            Label {
                Layout.topMargin: 14
                color: "white"
                bottomPadding: 0
                //: Labels the ROI's colour, completed by From Palette or Custom
                text: qsTr("Color")
            }
            GridLayout {
                id: colorSourceTypeGridLayout
                property int paletteButtonWidth: 160
                rows: 2
                columns: 2
                Layout.preferredWidth: addRoiPropertiesColumnTwoLayout.internalMaxWidth
                Layout.fillWidth: true

                RadioButton {
                    id: usePaletteColorRadioButton
                    objectName: "usePaletteColorRadioButton"
                    Layout.leftMargin: 20
                    text: qsTr("From Palette")
                    checked: dialog.isothermsModel ? dialog.isothermsModel.usePaletteIndex : true
                    onClicked: {
                        if (dialog.isothermModelExists())
                            dialog.isothermsModel.usePaletteIndex = true
                    }
                }
                ColorSwatchButton {
                    id: paletteColorButton
                    objectName: "paletteColorButton"
                    swatchColor: dialog.safeGetPaletteColor()
                    enabled: usePaletteColorRadioButton.checked
                    onClicked: {
                        if (!dialog.globalRoiModel || !dialog.isothermModelExists())
                            return
                        dialog.globalRoiModel.loadDrawnRoiColorsIntoColorPicker()
                        dialog.globalRoiModel.colorPickerPopupModel.initialColorToSetIndexFrom
                                = dialog.roiColor(dialog.isothermsModel.paletteIndex)
                        roiColorPickerPopup.globalRoiModel = dialog.globalRoiModel
                        roiColorPickerPopup.showUserDefinedRgbColorPickerOption = false
                        roiColorPickerPopup.open()
                    }
                }
                RadioButton {
                    id: useRgbColorRadioButton
                    objectName: "useRgbColorRadioButton"
                    Layout.leftMargin: 20
                    text: qsTr("Custom")
                    checked: dialog.isothermsModel ? !dialog.isothermsModel.usePaletteIndex : false
                    onClicked: {
                        if (!dialog.isothermModelExists())
                            return
                        dialog.isothermsModel.usePaletteIndex = false
                        if (dialog.globalRoiModel)
                            dialog.globalRoiModel.loadDefaultColorsIntoColorPicker()
                    }
                }
                ColorSwatchButton {
                    id: userDefinedRgbColorButton
                    objectName: "userDefinedRgbColorButton"
                    swatchColor: dialog.isothermsModel?.color ?? "black"
                    enabled: useRgbColorRadioButton.checked
                    onClicked: {
                        if (!dialog.globalRoiModel || !dialog.isothermModelExists())
                            return
                        dialog.globalRoiModel.colorPickerPopupModel.initialColorToSetIndexFrom = dialog.isothermsModel.color
                        roiColorPickerPopup.globalRoiModel = dialog.globalRoiModel
                        roiColorPickerPopup.showUserDefinedRgbColorPickerOption = true
                        roiColorPickerPopup.open()
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    component ColorSwatchButton: Button {
        id: swatchButton
        property color swatchColor: "black"
        Layout.preferredWidth: colorSourceTypeGridLayout.paletteButtonWidth
        Layout.alignment: Qt.AlignRight
        text: ""
        background: Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            border.color: "black"
            border.width: 1
            color: ZyloColors.cameraBarBackgroundColor
            Item {
                anchors.fill: parent
                anchors.margins: 1
                Rectangle {
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: caretBox.left
                    anchors.margins: 1
                    border.color: "white"
                    border.width: 1
                    color: swatchButton.swatchColor
                }
                Rectangle {
                    id: caretBox
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    width: 26
                    color: ZyloColors.cameraBarBackgroundColor
                    Text {
                        anchors.centerIn: parent
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 18
                        color: ZyloColors.cameraBarForegroundColor
                        text: "\uf0d7"
                    }
                }
            }
        }
    }

    ColorPickerPopup {
        id: roiColorPickerPopup
        objectName: "roiColorPickerPopup"
        function safeGetYOffset() {
            if (!dialog.isothermModelExists())
                return 0
            return dialog.isothermsModel.usePaletteIndex ? paletteColorButton.y + paletteColorButton.height
                                                         : userDefinedRgbColorButton.y + userDefinedRgbColorButton.height
        }
        x: dialog.width - width / 2 - 16
        y: colorSourceTypeGridLayout.y + safeGetYOffset()
        onClosed: {
            const model = dialog.globalRoiModel ? dialog.globalRoiModel.colorPickerPopupModel : null
            if (!model || !dialog.isothermModelExists())
                return
            if (dialog.isothermsModel.usePaletteIndex) {
                // Nothing picked (an empty palette) keeps the colour in use.
                if (model.selectedIndex >= 0)
                    dialog.isothermsModel.paletteIndex = model.selectedIndex
            } else if (model.selectedIndex > -1) {
                dialog.isothermsModel.color = model.selectedColor
            } else {
                dialog.isothermsModel.color = model.userDefinedRgbColor
            }
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: parent ? parent.width : 0
        color: "#22222b"
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: okButton
                objectName: "okButton"
                function allFieldsValidate() {
                    return roiNameTextField.acceptableInput && dialog.minMaxValuesAcceptable()
                            && minimumTextField.acceptableInput && maximumTextField.acceptableInput
                }
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                //: Saves the properties of the new isotherm ROI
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
                //: Discards the changes
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
}
