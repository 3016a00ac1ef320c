import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The isotherm ROIs of an image view's document: pick one by name, add one
// through the add dialog, open the chosen one in the ROI properties dialog,
// delete it, and set its type and limits in place. The popup keeps no data:
// the names and the selection are the isotherms model's, the type and the
// limits the selected ROI's, and every change is written there at once.
Popup {
    id: popup

    required property Backend backend
    required property var documentModel
    required property var imageryViewModuleModel

    readonly property var app: imageryViewModuleModel?.frame?.tab?.window?.windowView
    property DoubleValidator noLimitsDoubleValidator: DoubleValidator {}

    readonly property var isothermsModel: imageryViewModuleModel ? imageryViewModuleModel.isothermsModel : null
    readonly property alias addDialog: addDialog
    readonly property alias infoPopup: infoPopup

    function isothermModelExists() {
        return !!(imageryViewModuleModel && imageryViewModuleModel.isothermsModel)
    }
    function selectedIsothermExists() {
        return isothermModelExists() ? isothermsModel.selectedIsotherm : null
    }
    function atLeastOneIsothermExists() {
        return isothermModelExists() && isothermsModel.isothermStringList.length > 0
    }
    function safeGetEnabled() {
        return atLeastOneIsothermExists() && isothermsModel.selectedIsothermIndex >= 0
    }
    function selectedType() {
        const roi = selectedIsothermExists()
        return roi ? roi.isothermType : -1
    }
    function typeIn(types) {
        return types.indexOf(selectedType()) >= 0
    }
    // A field's text as a finite number of the system locale, or NaN.
    function parsedField(text) {
        try {
            const value = Number.fromLocaleString(Qt.locale(), text)
            return isFinite(value) ? value : NaN
        } catch (e) {
            return NaN
        }
    }
    // A stored limit as the field shows it; a non-finite one shows empty.
    function limitText(value) {
        if (!isFinite(value) || !app || !imageryViewModuleModel || !imageryViewModuleModel.documentModel)
            return ""
        return app.precisionByUnitTypeAndField(imageryViewModuleModel.documentModel.unit,
                                               AppSettingsPrecisionModel.BASE, value)
    }
    // The pair the fields hold now, for the selected isotherm's type.
    function minMaxValuesAcceptable() {
        const type = selectedType()
        if (type === RoiModel.ISO_ABOVE || type === RoiModel.ISO_BELOW)
            return true
        if (type !== RoiModel.ISO_INTERVAL && type !== RoiModel.ISO_INVERTED_INTERVAL)
            return false
        const first = parsedField(firstTextField.text)
        const second = parsedField(secondTextField.text)
        return !isNaN(first) && !isNaN(second) && first < second
    }
    // Writes the finished field's own limit when the pair is acceptable.
    function commitLimit(field, isMinimum) {
        const roi = selectedIsothermExists()
        if (!roi || !field.acceptableInput || !minMaxValuesAcceptable())
            return
        // The stored limit as shown is no edit: writing it back would round
        // a limit entered with more decimals than the precision shows.
        if (field.text === limitText(isMinimum ? roi.isothermMin : roi.isothermMax))
            return
        const value = parsedField(field.text)
        if (isNaN(value))
            return
        if (isMinimum)
            roi.isothermMin = value
        else
            roi.isothermMax = value
    }

    width: 510
    height: 110
    topPadding: 2
    bottomPadding: 2
    leftPadding: 8
    rightPadding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Keys reach the popup, so that Escape closes it.
    focus: true
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 125 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 125 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    onOpened: {
        if (isothermModelExists()) {
            isothermsModel.updateActiveRoiWithSelected()
            isothermsModel.recalcColorBarIsoButtonColumns()
        }
    }
    onAboutToHide: {
        const tab = imageryViewModuleModel?.frame?.tab
        if (tab)
            tab.clearDimmingOnAllFrames()
        if (isothermModelExists())
            isothermsModel.popupVisible = false
    }
    onClosed: {
        const roi = selectedIsothermExists()
        if (roi && !minMaxValuesAcceptable()) {
            roi.isothermMinChanged()
            roi.isothermMaxChanged()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        Label {
            Layout.preferredHeight: 26
            Layout.fillWidth: true
            text: qsTr("Isotherm ROIs")
            color: "white"
            font.pixelSize: 16
            verticalAlignment: Text.AlignVCenter
            background: Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                border.width: 0
                color: ZyloColors.cameraBarBackgroundColor
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            ComboBox {
                id: isothermStringsComboBox
                objectName: "isothermStringsComboBox"
                function safeGetModel() {
                    return popup.isothermModelExists() ? popup.isothermsModel.isothermStringList : []
                }
                function safeGetCurrentIndex() {
                    return popup.isothermModelExists() ? popup.isothermsModel.selectedIsothermIndex : -1
                }
                function safeGetDisplayText() {
                    if (popup.atLeastOneIsothermExists() && popup.isothermsModel.selectedIsothermIndex >= 0)
                        return popup.isothermsModel.isothermStringList[popup.isothermsModel.selectedIsothermIndex] ?? ""
                    return qsTr("No Isotherms Available")
                }
                Layout.preferredWidth: 240
                Layout.preferredHeight: 32
                model: safeGetModel()
                currentIndex: safeGetCurrentIndex()
                displayText: safeGetDisplayText()
                enabled: popup.atLeastOneIsothermExists()
                contentItem: Label {
                    objectName: "isothermNameLabel"
                    width: isothermStringsComboBox.width - 16
                    text: isothermStringsComboBox.displayText
                    font: isothermStringsComboBox.font
                    color: "#FAFAFA"
                    leftPadding: 8
                    rightPadding: 8
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }
                onActivated: {
                    if (popup.isothermModelExists())
                        popup.isothermsModel.selectedIsothermIndex = currentIndex
                }
            }

            Button {
                id: addButton
                objectName: "addIsothermButton"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                text: "\uf0fe"
                background: ModeButtonBackgroundRectangle { radius: 3 }
                ToolTip.visible: hovered && !addDialog.visible
                ToolTip.delay: 300
                ToolTip.text: qsTr("Add Isotherm ROI")
                onClicked: {
                    if (!popup.isothermModelExists())
                        return
                    popup.isothermsModel.prepareForTheUserToEnterNewIsotherm()
                    addDialog.open()
                    popup.close()
                }
            }
            Button {
                id: editIsothermButton
                objectName: "editIsothermButton"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                enabled: popup.atLeastOneIsothermExists()
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                text: "\uf14b"
                background: ModeButtonBackgroundRectangle { radius: 3 }
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Edit Isotherm ROI")
                onClicked: {
                    if (!popup.isothermModelExists() || isothermStringsComboBox.currentIndex < 0 || !popup.app)
                        return
                    popup.app.openEditRoiPropertiesWithSelectedRoi()
                    popup.close()
                }
            }
            Button {
                id: deleteButton
                objectName: "deleteIsothermButton"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                enabled: popup.atLeastOneIsothermExists()
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                text: "\uf2d3"
                background: ModeButtonBackgroundRectangle { radius: 3 }
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Delete Isotherm ROI")
                onClicked: {
                    if (popup.isothermModelExists())
                        popup.isothermsModel.deleteSelectedIsotherm()
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                id: infoButton
                objectName: "isothermsInfoButton"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                text: "\uf05a"
                background: ModeButtonBackgroundRectangle {
                    radius: 3
                    selected: infoPopup.visible
                }
                onClicked: infoPopup.visible ? infoPopup.close() : infoPopup.open()
            }
        }

        RowLayout {
            objectName: "isothermLimitsRow"
            spacing: 5
            enabled: popup.safeGetEnabled()

            ComboBox {
                id: isothermTypeComboBox
                objectName: "isothermTypeComboBox"
                function safeGetModel() {
                    return popup.isothermModelExists() ? popup.isothermsModel.isothermTypeStringList : []
                }
                function safeGetCurrentIndex() {
                    return popup.selectedType()
                }
                Layout.preferredWidth: 180
                Layout.preferredHeight: 32
                visible: popup.atLeastOneIsothermExists()
                model: safeGetModel()
                currentIndex: safeGetCurrentIndex()
                contentItem: Label {
                    width: 164
                    text: isothermTypeComboBox.displayText
                    font: isothermTypeComboBox.font
                    color: "#FAFAFA"
                    leftPadding: 8
                    rightPadding: 8
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                    fontSizeMode: Text.Fit
                }
                onActivated: {
                    const roi = popup.selectedIsothermExists()
                    if (roi)
                        roi.isothermType = currentIndex
                }
            }
            IsothermsBoundedArrowIcon {
                objectName: "minimumMark"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                showMinimumAndUpArrow: true
                visible: popup.typeIn([RoiModel.ISO_ABOVE, RoiModel.ISO_INTERVAL])
            }
            IsothermsBoundedArrowIcon {
                objectName: "maximumMark"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                showMaximumAndDownArrow: true
                visible: popup.typeIn([RoiModel.ISO_BELOW, RoiModel.ISO_INVERTED_INTERVAL])
            }
            TextField {
                id: firstTextField
                objectName: "firstTextField"
                function safeGetText() {
                    const roi = popup.selectedIsothermExists()
                    return roi ? popup.limitText(roi.isothermMin) : ""
                }
                Layout.preferredWidth: 100
                visible: popup.typeIn([RoiModel.ISO_ABOVE, RoiModel.ISO_INTERVAL, RoiModel.ISO_INVERTED_INTERVAL])
                text: safeGetText()
                validator: popup.noLimitsDoubleValidator
                extraValidatorAcceptableInput: popup.minMaxValuesAcceptable()
                selectByMouse: true
                onEditingFinished: popup.commitLimit(firstTextField, true)
            }
            TextField {
                id: secondTextField
                objectName: "secondTextField"
                function safeGetText() {
                    const roi = popup.selectedIsothermExists()
                    return roi ? popup.limitText(roi.isothermMax) : ""
                }
                Layout.preferredWidth: 100
                visible: popup.typeIn([RoiModel.ISO_BELOW, RoiModel.ISO_INTERVAL, RoiModel.ISO_INVERTED_INTERVAL])
                text: safeGetText()
                validator: popup.noLimitsDoubleValidator
                extraValidatorAcceptableInput: popup.minMaxValuesAcceptable()
                selectByMouse: true
                onEditingFinished: popup.commitLimit(secondTextField, false)
            }
            IsothermsBoundedArrowIcon {
                objectName: "endMark"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                visible: popup.typeIn([RoiModel.ISO_INTERVAL, RoiModel.ISO_INVERTED_INTERVAL])
                showMinimumAndUpArrow: popup.selectedType() === RoiModel.ISO_INVERTED_INTERVAL
                showMaximumAndDownArrow: popup.selectedType() === RoiModel.ISO_INTERVAL
            }
        }

        Item { Layout.fillHeight: true }
    }

    AddIsothermRoiDialog {
        id: addDialog
        objectName: "addIsothermRoiDialog"
        parent: popup.app ? popup.app.Overlay.overlay : popup.parent
        imageryViewModuleModel: popup.imageryViewModuleModel
        documentModel: popup.documentModel
        backend: popup.backend
    }

    Popup {
        id: infoPopup
        objectName: "isothermsInfoPopup"
        parent: popup.app ? popup.app.Overlay.overlay : popup.parent
        x: popup.x
        y: popup.y - height
        width: popup.width
        height: 80
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 125 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 125 } }
        Label {
            objectName: "isothermsInfoText"
            anchors.centerIn: parent
            width: infoPopup.width - 20
            height: infoPopup.height - 20
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Isotherms are ROIs that track a specific range of measurements. They can be added to the statistics and plots like regular ROIs.")
        }
    }
}
