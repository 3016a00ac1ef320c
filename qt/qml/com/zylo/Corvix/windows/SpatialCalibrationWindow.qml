pragma ComponentBehavior: Bound
import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// How the document of one image view turns pixels into angles: a method, the
// inputs it needs, the resulting fields of view of one pixel in
// microradians and whether the document's calibration is set, with Apply,
// Save and Cancel. Everything shown is the calibration model's; every choice
// is written to it at once. The window's visibility is the model's
// windowVisible, which the host binds; the window only writes it.
ApplicationWindow {
    id: spatialCalibrationWindow

    required property ImageryViewModuleModel imageryViewModuleModel
    required property SpatialCalibrationModel spatialCalModel

    readonly property var fovModel: imageryViewModuleModel?.documentModel?.fovModel ?? null

    property int textPixelSize: 13
    property int middleAreaFirstColumnWidth: 160
    property int middleAreaLongerFirstColumnWidth: 220
    property int textFieldWidth: 120
    property int textFieldAndComboBoxHeight: 32
    property int shortComboBoxWidth: 120
    property int longComboBoxWidth: 200
    property color textColor: "white"
    property color separatorRectangleColor: Qt.darker(ZyloColors.cameraBarForegroundColor, 1.5)
    property int precision: 4
    //: Generic abbreviation for not available or not applicable.
    property string notAvailableTranslatableText: qsTr("N/A")
    property int qmlIntMaxValue: 2000000000

    property IntValidator gtZeroIntValidator: IntValidator { bottom: 1; top: spatialCalibrationWindow.qmlIntMaxValue }
    property DoubleValidator fovDoubleValidator: DoubleValidator { bottom: 0.1; top: 360.0 }
    property DoubleValidator gtZeroDoubleValidator: DoubleValidator {
        bottom: 0.000001
        top: spatialCalibrationWindow.qmlIntMaxValue
    }
    property DoubleValidator geqZeroDoubleValidator: DoubleValidator {
        bottom: 0.0
        top: spatialCalibrationWindow.qmlIntMaxValue
    }
    property DoubleValidator focalLengthDoubleValidator: DoubleValidator { bottom: 1.0; top: 10000 }

    // Whether the entries of the chosen method may be applied or saved: the
    // chosen section's fields hold acceptable text, and every computing
    // method has a result (the model refuses to commit one without).
    function choicesValidToApplyOrSave() {
        const resultsSet = spatialCalModel?.resultsAreSet ?? false
        switch (methodComboBox.currentIndex) {
        case SpatialCalibrationModel.SCM_CALC_FROM_FOV:
            return fpaWidthInPixelsTextField.acceptableInput && horizontalFovTextField.acceptableInput && resultsSet
        case SpatialCalibrationModel.SCM_CALC_FROM_FOCAL_LENGTH:
            return pixelPitchInMicronsTextField.acceptableInput && focalLengthInMillimetersTextField.acceptableInput
                   && resultsSet
        case SpatialCalibrationModel.SCM_ENTER_MANUALLY:
            return manualIhFovTextField.acceptableInput && manualIvFovTextField.acceptableInput && resultsSet
        case SpatialCalibrationModel.SCM_MEASURE_FROM_ROI:
            return measuredDistanceTextField.acceptableInput && measuredLineRoiLengthTextField.acceptableInput
                   && lineRoiComboBox.currentIndex >= 0 && resultsSet
        case SpatialCalibrationModel.SCM_AUTO_READ_FROM_CAMERA:
            return (fovModel?.autoFovValid ?? false) && resultsSet
        default:
            return true
        }
    }

    // A number typed in the user's locale; NaN for text that is none.
    function parsed(text) {
        try {
            return Number.fromLocaleString(Qt.locale(), text)
        } catch (error) {
            return NaN
        }
    }
    function shown(value) {
        return LocaleUtil.safeConvertFloatToLocaleString(value ?? 0, precision)
    }

    function apply() {
        if (spatialCalModel)
            spatialCalModel.commitToDocModel(false)
    }
    // A commit the model refused stores nothing: the window stays open and
    // the workspace unchanged.
    function save() {
        if (!spatialCalModel || !spatialCalModel.commitToDocModel(true))
            return
        spatialCalModel.windowVisible = false
        if (imageryViewModuleModel && imageryViewModuleModel.backend)
            imageryViewModuleModel.backend.workspaceDirty = true
    }
    function cancel() {
        if (!spatialCalModel)
            return
        spatialCalModel.cancel()
        spatialCalModel.windowVisible = false
    }

    width: 480
    height: 650
    minimumWidth: 480
    maximumWidth: 480
    minimumHeight: 650
    maximumHeight: 650
    //: The window's title.
    title: qsTr("Spatial Calibration")

    background: Rectangle {
        color: ZyloColors.cameraBarBackgroundColor
        border.width: 0
    }

    // A label of a method section's first column.
    component RowText: Text {
        Layout.preferredWidth: spatialCalibrationWindow.middleAreaFirstColumnWidth
        font.pixelSize: spatialCalibrationWindow.textPixelSize
        color: spatialCalibrationWindow.textColor
        wrapMode: Text.WordWrap
    }
    component ValueField: TextField {
        Layout.preferredWidth: spatialCalibrationWindow.textFieldWidth
        Layout.preferredHeight: spatialCalibrationWindow.textFieldAndComboBoxHeight
        font.pixelSize: spatialCalibrationWindow.textPixelSize
        color: spatialCalibrationWindow.textColor
    }
    // A unit choice; a pick writes the index, then marks the change.
    component UnitComboBox: ComboBox {
        id: unitBox
        property string indexProperty: ""
        function modelIndex() {
            const model = spatialCalibrationWindow.spatialCalModel
            return model ? model[indexProperty] : -1
        }
        Layout.preferredHeight: spatialCalibrationWindow.textFieldAndComboBoxHeight
        currentIndex: modelIndex()
        onActivated: (index) => {
            const model = spatialCalibrationWindow.spatialCalModel
            if (!model)
                return
            model[indexProperty] = index
            model.userMadeChanges = true
            currentIndex = Qt.binding(() => unitBox.modelIndex())
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12

        Text {
            objectName: "sourceLabel"
            Layout.fillWidth: true
            Layout.preferredHeight: spatialCalibrationWindow.textPixelSize + 7
            verticalAlignment: Text.AlignVCenter
            color: spatialCalibrationWindow.textColor
            font.pixelSize: spatialCalibrationWindow.textPixelSize
            //: Label for the name of the camera or file used for the spatial calibration.
            text: qsTr("Source:")
        }
        // A file name: plain text, at most two lines; what does not fit
        // ends in an ellipsis.
        Text {
            objectName: "sourceNameText"
            Layout.preferredWidth: spatialCalibrationWindow.width - 70
            Layout.maximumHeight: 2 * spatialCalibrationWindow.textPixelSize + 7
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: spatialCalibrationWindow.textPixelSize
            font.bold: true
            color: spatialCalibrationWindow.textColor
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            text: spatialCalibrationWindow.imageryViewModuleModel?.defaultName ?? ""
        }
        Rectangle {
            Layout.preferredHeight: 1
            Layout.fillWidth: true
            Layout.topMargin: 3
            Layout.bottomMargin: 3
            color: spatialCalibrationWindow.separatorRectangleColor
            border.width: 0
        }

        RowLayout {
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            Layout.fillWidth: true

            Text {
                color: spatialCalibrationWindow.textColor
                font.pixelSize: spatialCalibrationWindow.textPixelSize
                //: Combo box label, the spatial calibration method.
                text: qsTr("Method:")
            }
            ComboBox {
                id: methodComboBox
                objectName: "methodComboBox"
                Layout.fillWidth: true
                font.pixelSize: spatialCalibrationWindow.textPixelSize
                model: spatialCalibrationWindow.spatialCalModel?.methodStringList ?? []
                currentIndex: spatialCalibrationWindow.spatialCalModel?.selectedMethodIndex ?? -1
                onActivated: (index) => {
                    const model = spatialCalibrationWindow.spatialCalModel
                    if (!model)
                        return
                    model.selectedMethodIndex = index
                    model.userMadeChanges = true
                    model.userUpdatedMethodViaWindow = true
                    currentIndex = Qt.binding(() => spatialCalibrationWindow.spatialCalModel?.selectedMethodIndex ?? -1)
                }
                delegate: Basic.ItemDelegate {
                    id: methodComboDelegate
                    required property string modelData
                    required property int index
                    width: methodComboBox.width
                    height: methodComboBox.height
                    highlighted: methodComboBox.highlightedIndex === index
                    contentItem: Text {
                        text: methodComboDelegate.modelData
                        color: "#FAFAFA"
                        font: methodComboBox.font
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                    }
                    background: Rectangle {
                        color: methodComboDelegate.highlighted ? "#48484F" : "transparent"
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 4
                            color: "#18AAE2"
                            visible: methodComboDelegate.highlighted
                        }
                    }
                }
            }
        }

        // Calculate from FOV.
        ColumnLayout {
            objectName: "fovSection"
            visible: (spatialCalibrationWindow.spatialCalModel?.selectedMethodIndex ?? -1)
                     === SpatialCalibrationModel.SCM_CALC_FROM_FOV
            RowLayout {
                RowText {
                    //: Text field label, the camera sensor width in pixels.
                    text: qsTr("FPA Width (pixels):")
                }
                ValueField {
                    id: fpaWidthInPixelsTextField
                    objectName: "fpaWidthInPixelsTextField"
                    validator: spatialCalibrationWindow.gtZeroIntValidator
                    text: spatialCalibrationWindow.spatialCalModel
                          ? String(spatialCalibrationWindow.spatialCalModel.fpaWidthInPixels) : ""
                    // Read in the user's locale, so a width written with
                    // group separators is the number it shows.
                    onEditingFinished: {
                        const model = spatialCalibrationWindow.spatialCalModel
                        if (!model)
                            return
                        const width = spatialCalibrationWindow.parsed(text)
                        if (!Number.isInteger(width) || width < 1 || width > spatialCalibrationWindow.qmlIntMaxValue)
                            return
                        model.fpaWidthInPixels = width
                        model.userMadeChanges = true
                    }
                }
            }
            RowLayout {
                RowText {
                    //: Text field label, the horizontal field of view.
                    text: qsTr("Horizontal FOV:")
                }
                ValueField {
                    id: horizontalFovTextField
                    objectName: "horizontalFovTextField"
                    validator: spatialCalibrationWindow.fovDoubleValidator
                    text: spatialCalibrationWindow.shown(spatialCalibrationWindow.spatialCalModel?.horizontalFov)
                    onEditingFinished: {
                        const model = spatialCalibrationWindow.spatialCalModel
                        if (!model)
                            return
                        model.horizontalFov = spatialCalibrationWindow.parsed(text)
                        model.userMadeChanges = true
                    }
                }
                UnitComboBox {
                    objectName: "horizontalFovUnitComboBox"
                    Layout.preferredWidth: spatialCalibrationWindow.shortComboBoxWidth
                    indexProperty: "selectedHorizontalFovUnitIndex"
                    model: spatialCalibrationWindow.spatialCalModel?.horizontalFovUnitStringList ?? []
                }
            }
        }

        // Calculate from focal length.
        ColumnLayout {
            objectName: "focalLengthSection"
            visible: (spatialCalibrationWindow.spatialCalModel?.selectedMethodIndex ?? -1)
                     === SpatialCalibrationModel.SCM_CALC_FROM_FOCAL_LENGTH
            RowLayout {
                RowText {
                    Layout.preferredWidth: spatialCalibrationWindow.middleAreaLongerFirstColumnWidth
                    //: Text field label.
                    text: qsTr("Pixel pitch (microns):")
                }
                ValueField {
                    id: pixelPitchInMicronsTextField
                    objectName: "pixelPitchInMicronsTextField"
                    validator: spatialCalibrationWindow.gtZeroDoubleValidator
                    text: spatialCalibrationWindow.shown(spatialCalibrationWindow.spatialCalModel?.pixelPitchInMicrons)
                    onTextEdited: if (spatialCalibrationWindow.spatialCalModel)
                                      spatialCalibrationWindow.spatialCalModel.userMadeChanges = true
                    onEditingFinished: if (spatialCalibrationWindow.spatialCalModel)
                                           spatialCalibrationWindow.spatialCalModel.pixelPitchInMicrons
                                               = spatialCalibrationWindow.parsed(text)
                }
            }
            RowLayout {
                RowText {
                    Layout.preferredWidth: spatialCalibrationWindow.middleAreaLongerFirstColumnWidth
                    //: Text field label.
                    text: qsTr("Focal length (mm):")
                }
                ValueField {
                    id: focalLengthInMillimetersTextField
                    objectName: "focalLengthInMillimetersTextField"
                    validator: spatialCalibrationWindow.focalLengthDoubleValidator
                    text: spatialCalibrationWindow.shown(
                              spatialCalibrationWindow.spatialCalModel?.focalLengthInMillimeters)
                    onTextEdited: if (spatialCalibrationWindow.spatialCalModel)
                                      spatialCalibrationWindow.spatialCalModel.userMadeChanges = true
                    onEditingFinished: if (spatialCalibrationWindow.spatialCalModel)
                                           spatialCalibrationWindow.spatialCalModel.focalLengthInMillimeters
                                               = spatialCalibrationWindow.parsed(text)
                }
            }
        }

        // Entered by hand.
        ColumnLayout {
            objectName: "manualSection"
            visible: (spatialCalibrationWindow.spatialCalModel?.selectedMethodIndex ?? -1)
                     === SpatialCalibrationModel.SCM_ENTER_MANUALLY
            RowLayout {
                RowText {
                    //: Text field label, horizontal field of view.
                    text: qsTr("IHFOV:")
                }
                ValueField {
                    id: manualIhFovTextField
                    objectName: "manualIhFovTextField"
                    validator: spatialCalibrationWindow.geqZeroDoubleValidator
                    text: spatialCalibrationWindow.shown(spatialCalibrationWindow.spatialCalModel?.manualIhFov)
                    onTextEdited: if (spatialCalibrationWindow.spatialCalModel)
                                      spatialCalibrationWindow.spatialCalModel.userMadeChanges = true
                    onEditingFinished: if (spatialCalibrationWindow.spatialCalModel)
                                           spatialCalibrationWindow.spatialCalModel.manualIhFov
                                               = spatialCalibrationWindow.parsed(text)
                }
            }
            RowLayout {
                RowText {
                    //: Text field label, vertical field of view.
                    text: qsTr("IVFOV:")
                }
                ValueField {
                    id: manualIvFovTextField
                    objectName: "manualIvFovTextField"
                    validator: spatialCalibrationWindow.geqZeroDoubleValidator
                    text: spatialCalibrationWindow.shown(spatialCalibrationWindow.spatialCalModel?.manualIvFov)
                    onTextEdited: if (spatialCalibrationWindow.spatialCalModel)
                                      spatialCalibrationWindow.spatialCalModel.userMadeChanges = true
                    onEditingFinished: if (spatialCalibrationWindow.spatialCalModel)
                                           spatialCalibrationWindow.spatialCalModel.manualIvFov
                                               = spatialCalibrationWindow.parsed(text)
                }
            }
            RowLayout {
                RowText {
                    //: Label of the unit choice.
                    text: qsTr("Units:")
                }
                UnitComboBox {
                    objectName: "manualFovUnitComboBox"
                    Layout.preferredWidth: spatialCalibrationWindow.longComboBoxWidth
                    indexProperty: "selectedManualFovUnitIndex"
                    model: spatialCalibrationWindow.spatialCalModel?.manualFovUnitStringList ?? []
                }
            }
        }

        // Measured from a line ROI of known length at a known distance.
        ColumnLayout {
            id: measureSection
            objectName: "measureSection"

            readonly property bool hasLineRois: (spatialCalibrationWindow.spatialCalModel?.lineRoiStringList.length
                                                 ?? 0) > 0

            visible: (spatialCalibrationWindow.spatialCalModel?.selectedMethodIndex ?? -1)
                     === SpatialCalibrationModel.SCM_MEASURE_FROM_ROI
            RowLayout {
                RowText {
                    //: A text-field label, the distance to the object in view.
                    text: qsTr("Distance from Focal Plane")
                }
                ValueField {
                    id: measuredDistanceTextField
                    objectName: "measuredDistanceTextField"
                    validator: spatialCalibrationWindow.gtZeroDoubleValidator
                    text: spatialCalibrationWindow.shown(spatialCalibrationWindow.spatialCalModel?.measuredDistance)
                    onTextEdited: if (spatialCalibrationWindow.spatialCalModel)
                                      spatialCalibrationWindow.spatialCalModel.userMadeChanges = true
                    onEditingFinished: if (spatialCalibrationWindow.spatialCalModel)
                                           spatialCalibrationWindow.spatialCalModel.measuredDistance
                                               = spatialCalibrationWindow.parsed(text)
                }
                UnitComboBox {
                    objectName: "distanceUnitComboBox"
                    Layout.preferredWidth: spatialCalibrationWindow.shortComboBoxWidth
                    indexProperty: "selectedDistanceUnitIndex"
                    model: spatialCalibrationWindow.spatialCalModel?.measureUnitStringList ?? []
                }
            }
            Label {
                objectName: "noLineRoisWarning"
                Layout.topMargin: 10
                Layout.fillWidth: true
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                color: ZyloColors.zyloAccentOrange
                visible: !measureSection.hasLineRois
                //: A warning, the camera or file has no ROIs that can be measured.
                text: qsTr("The source does not contain any Line ROIs.")
            }
            RowLayout {
                id: lineRoiRow
                Layout.topMargin: 10
                enabled: measureSection.hasLineRois
                RowText {
                    objectName: "lineRoiLabel"
                    color: lineRoiRow.enabled ? spatialCalibrationWindow.textColor : "gray"
                    //: A label, the line ROI to which a length is applied.
                    text: qsTr("Line ROI")
                }
                ComboBox {
                    id: lineRoiComboBox
                    objectName: "lineRoiComboBox"
                    Layout.preferredWidth: 2 * spatialCalibrationWindow.shortComboBoxWidth + lineRoiRow.spacing
                    Layout.preferredHeight: spatialCalibrationWindow.textFieldAndComboBoxHeight
                    model: spatialCalibrationWindow.spatialCalModel?.lineRoiStringList ?? []
                    currentIndex: spatialCalibrationWindow.spatialCalModel?.selectedLineRoiIndex ?? -1
                    onActivated: (index) => {
                        const model = spatialCalibrationWindow.spatialCalModel
                        if (!model)
                            return
                        model.selectedLineRoiIndex = index
                        model.userMadeChanges = true
                        currentIndex = Qt.binding(() => spatialCalibrationWindow.spatialCalModel?.selectedLineRoiIndex
                                                        ?? -1)
                    }
                }
            }
            RowLayout {
                id: lineRoiLengthRow
                enabled: measureSection.hasLineRois
                RowText {
                    objectName: "lineRoiLengthLabel"
                    color: lineRoiLengthRow.enabled ? spatialCalibrationWindow.textColor : "gray"
                    //: A label, the length of the line ROI in the real world as measured by hand by the user.
                    text: qsTr("Line ROI Length")
                }
                ValueField {
                    id: measuredLineRoiLengthTextField
                    objectName: "measuredLineRoiLengthTextField"
                    validator: spatialCalibrationWindow.gtZeroDoubleValidator
                    text: spatialCalibrationWindow.shown(
                              spatialCalibrationWindow.spatialCalModel?.measuredLineRoiLength)
                    onTextEdited: if (spatialCalibrationWindow.spatialCalModel)
                                      spatialCalibrationWindow.spatialCalModel.userMadeChanges = true
                    onEditingFinished: if (spatialCalibrationWindow.spatialCalModel)
                                           spatialCalibrationWindow.spatialCalModel.measuredLineRoiLength
                                               = spatialCalibrationWindow.parsed(text)
                }
                UnitComboBox {
                    objectName: "lineRoiLengthUnitComboBox"
                    Layout.preferredWidth: spatialCalibrationWindow.shortComboBoxWidth
                    indexProperty: "selectedLineRoiLengthUnitIndex"
                    model: spatialCalibrationWindow.spatialCalModel?.measureUnitStringList ?? []
                }
            }
        }

        // Read from the camera. The camera's values are microradians, as
        // the results below.
        ColumnLayout {
            id: cameraSection
            objectName: "cameraSection"

            readonly property bool cameraSet: spatialCalibrationWindow.fovModel?.autoFovValid ?? false

            Layout.fillWidth: true
            visible: (spatialCalibrationWindow.spatialCalModel?.selectedMethodIndex ?? -1)
                     === SpatialCalibrationModel.SCM_AUTO_READ_FROM_CAMERA
            Text {
                objectName: "cameraSetMessage"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                font.pixelSize: spatialCalibrationWindow.textPixelSize
                font.bold: true
                color: spatialCalibrationWindow.textColor
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                visible: cameraSection.cameraSet
                //: A section label, the message when the camera already has a valid spatial calibration.
                text: qsTr("The calibration has been set by the camera.\n To override, select another method.")
            }
            Text {
                objectName: "noCameraCalibrationMessage"
                function safeGetVisible() {
                    const fov = spatialCalibrationWindow.fovModel
                    return fov ? !fov.autoFovValid : false
                }
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                font.pixelSize: spatialCalibrationWindow.textPixelSize
                font.bold: true
                color: ZyloColors.zyloAccentOrange
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                visible: safeGetVisible()
                //: A section label, the message when the camera does not have an automatic calibration.
                text: qsTr("There is no automatic calibration for this camera.\n Please select a different method.")
            }
            RowLayout {
                Layout.bottomMargin: 10
                visible: cameraSection.cameraSet
                RowText {
                    //: A text-field label.
                    text: qsTr("IHFOV (microradians):")
                }
                Text {
                    objectName: "cameraIhFovText"
                    font.pixelSize: spatialCalibrationWindow.textPixelSize
                    color: spatialCalibrationWindow.textColor
                    text: spatialCalibrationWindow.fovModel ? String(spatialCalibrationWindow.fovModel.autoIhFov) : ""
                }
            }
            RowLayout {
                Layout.bottomMargin: 10
                visible: cameraSection.cameraSet
                RowText {
                    //: A text-field label.
                    text: qsTr("IVFOV (microradians):")
                }
                Text {
                    objectName: "cameraIvFovText"
                    font.pixelSize: spatialCalibrationWindow.textPixelSize
                    color: spatialCalibrationWindow.textColor
                    text: spatialCalibrationWindow.fovModel ? String(spatialCalibrationWindow.fovModel.autoIvFov) : ""
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            color: "transparent"
            border.width: 0
        }

        RowLayout {
            objectName: "lensReminderRow"
            Layout.preferredHeight: 50
            visible: methodComboBox.currentIndex !== SpatialCalibrationModel.SCM_DISABLED
            Text {
                id: infoIconText
                Layout.preferredWidth: 50
                Layout.preferredHeight: 50
                font.pixelSize: 30
                font.family: ZyloFonts.fontAwesome.name
                color: spatialCalibrationWindow.textColor
                text: "\uf05a"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                objectName: "lensReminderText"
                Layout.preferredWidth: spatialCalibrationWindow.width - infoIconText.Layout.preferredWidth - 30
                font.pixelSize: spatialCalibrationWindow.textPixelSize
                color: spatialCalibrationWindow.textColor
                wrapMode: Text.WordWrap
                //: An information line that reminds the user when the values entered in this window must be changed.
                text: qsTr("When a lens is changed, these values need to be re-calculated.")
            }
        }
        Rectangle {
            Layout.preferredHeight: 1
            Layout.fillWidth: true
            Layout.topMargin: 3
            Layout.bottomMargin: 12
            color: spatialCalibrationWindow.separatorRectangleColor
            border.width: 0
        }
        RowLayout {
            Layout.bottomMargin: 10
            Text {
                font.pixelSize: spatialCalibrationWindow.textPixelSize
                color: spatialCalibrationWindow.textColor
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignVCenter
                //: The heading above the calculated IHFOV and IVFOV.
                text: qsTr("Result in microradians:")
            }
        }
        RowLayout {
            Layout.bottomMargin: 10
            ColumnLayout {
                RowLayout {
                    Layout.bottomMargin: 10
                    RowText {
                        //: Label, horizontal field of view.
                        text: qsTr("IHFOV:")
                    }
                    Text {
                        objectName: "resultIhFovText"
                        font.pixelSize: spatialCalibrationWindow.textPixelSize
                        font.bold: true
                        color: spatialCalibrationWindow.textColor
                        wrapMode: Text.WordWrap
                        text: (spatialCalibrationWindow.spatialCalModel?.resultsAreSet ?? false)
                              ? spatialCalibrationWindow.shown(spatialCalibrationWindow.spatialCalModel.resultingIhFov)
                              : spatialCalibrationWindow.notAvailableTranslatableText
                    }
                }
                RowLayout {
                    Layout.bottomMargin: 10
                    RowText {
                        //: Label, vertical field of view.
                        text: qsTr("IVFOV:")
                    }
                    Text {
                        objectName: "resultIvFovText"
                        font.pixelSize: spatialCalibrationWindow.textPixelSize
                        font.bold: true
                        color: spatialCalibrationWindow.textColor
                        wrapMode: Text.WordWrap
                        text: (spatialCalibrationWindow.spatialCalModel?.resultsAreSet ?? false)
                              ? spatialCalibrationWindow.shown(spatialCalibrationWindow.spatialCalModel.resultingIvFov)
                              : spatialCalibrationWindow.notAvailableTranslatableText
                    }
                }
            }
        }
        RowLayout {
            objectName: "statusRow"
            Layout.bottomMargin: 10
            visible: spatialCalibrationWindow.choicesValidToApplyOrSave()
            Label {
                id: statusIconLabel
                objectName: "statusIconLabel"
                function getText() {
                    let glyph = "\uf00d"
                    if (spatialCalibrationWindow.spatialCalModel?.userMadeChanges ?? false)
                        glyph = "\uf071"
                    else if (spatialCalibrationWindow.fovModel?.valid ?? false)
                        glyph = "\uf058"
                    return glyph
                }
                function getColor() {
                    let colour = ZyloColors.zyloSecondaryCoolGray
                    if (text === "\uf00d")
                        colour = ZyloColors.zyloSecondaryCoolGray
                    else if (text === "\uf071")
                        colour = "yellow"
                    else if (text === "\uf058")
                        colour = ZyloColors.corvixAccentGreen
                    return colour
                }
                Layout.leftMargin: 0
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 26
                text: getText()
                color: getColor()
                horizontalAlignment: Label.AlignLeft
                verticalAlignment: Label.AlignVCenter
            }
            Label {
                objectName: "statusText"
                function getText() {
                    if (statusIconLabel.text === "\uf00d")
                        //: There is no calibration, or it is wrong.
                        return qsTr("Spatial calibration is not set.")
                    if (statusIconLabel.text === "\uf071")
                        //: The user has changes that have not been saved.
                        return qsTr("Changes have not been saved.")
                    if (statusIconLabel.text === "\uf058")
                        //: The calibration is set and working.
                        return qsTr("Spatial calibration is set.")
                    return ""
                }
                Layout.leftMargin: 14
                font.pixelSize: spatialCalibrationWindow.textPixelSize
                color: spatialCalibrationWindow.textColor
                text: getText()
                horizontalAlignment: Label.AlignLeft
                verticalAlignment: Label.AlignVCenter
            }
        }

        RowLayout {
            id: buttonBarRowLayout
            objectName: "buttonBarRowLayout"
            property int minButtonWidth: 100
            Rectangle {
                Layout.fillWidth: true
                color: "transparent"
                border.width: 0
            }
            Button {
                objectName: "applyButton"
                Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                //: Applies the spatial calibration and leaves the window open.
                text: qsTr("Apply")
                enabled: spatialCalibrationWindow.choicesValidToApplyOrSave()
                onClicked: spatialCalibrationWindow.apply()
            }
            Button {
                objectName: "saveButton"
                Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                //: Saves the spatial calibration and closes the window.
                text: qsTr("Save")
                enabled: spatialCalibrationWindow.choicesValidToApplyOrSave()
                onClicked: spatialCalibrationWindow.save()
            }
            Button {
                objectName: "cancelButton"
                Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                //: Discards the changes and closes the window.
                text: qsTr("Cancel")
                onClicked: spatialCalibrationWindow.cancel()
            }
        }
    }
}
