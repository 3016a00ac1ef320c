import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.platform as Platform
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorui

// A grid of colour swatches for a ROI's colour, and, when the opener allows
// it, one colour of the user's own set through the colour dialog. The
// colours and the choice live in the picker model of `globalRoiModel`; the
// popup only shows them and writes the pick back. The opener reads the
// choice when the popup has closed.
Popup {
    id: colorPickerPopup

    property GlobalRoiModel globalRoiModel: null
    property int swatchSize: 40
    property int swatchesPerRow: 8
    property bool showUserDefinedRgbColorPickerOption: false

    readonly property var pickerModel: globalRoiModel ? globalRoiModel.colorPickerPopupModel : null
    readonly property alias userDefinedRgbColorDialog: userDefinedRgbColorDialog

    function colorCount() {
        return pickerModel ? pickerModel.numberOfColors() : 0
    }
    function calculateWidth() {
        const n = colorCount()
        if (n > 2)
            return 10 + swatchSize * swatchesPerRow
        if (n > 1)
            return 10 + swatchSize * 2
        return 10 + swatchSize
    }
    function calculateHeight() {
        const n = colorCount()
        let height = 10 + swatchSize
        if (n > 1)
            height = 10 + swatchSize * Math.ceil(n / swatchesPerRow)
        if (showUserDefinedRgbColorPickerOption)
            height += 8 + swatchSize
        return height
    }
    function safeGetUserDefinedRgbColor() {
        return pickerModel ? pickerModel.userDefinedRgbColor : ZyloColors.cameraBarBackgroundColor
    }
    function opaque(color) {
        return Qt.rgba(color.r, color.g, color.b, 1)
    }

    padding: 8
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2.0)
    }

    onOpened: {
        height = calculateHeight()
        width = calculateWidth()
        swatchRepeater.model = colorCount()
        // Without a model there is nothing to select and nothing to write.
        if (!pickerModel)
            return
        const index = pickerModel.findIndexByColor(pickerModel.initialColorToSetIndexFrom)
        pickerModel.selectedIndex = index
        if (index === -1) {
            if (showUserDefinedRgbColorPickerOption) {
                pickerModel.selectedIndex = -1
                pickerModel.userDefinedRgbColor = opaque(pickerModel.initialColorToSetIndexFrom)
            } else if (colorCount() > 0) {
                pickerModel.selectedIndex = 0
            }
        }
    }

    component Swatch: Button {
        id: swatch
        property color swatchColor: "#ff0000"
        property bool selected: false
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        Layout.margins: 0
        hoverEnabled: true
        background: Rectangle {
            color: swatch.swatchColor
            border.width: 1
            border.color: swatch.hovered || swatch.selected ? "black" : swatch.swatchColor
            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                color: swatch.swatchColor
                border.width: 1
                border.color: swatch.hovered || swatch.selected ? "white" : swatch.swatchColor
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    color: swatch.swatchColor
                    border.width: 1
                    border.color: swatch.hovered ? "black" : swatch.swatchColor
                    Rectangle {
                        objectName: "selectedBadge"
                        visible: swatch.selected
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        radius: 5
                        color: "black"
                        border.width: 0
                        Text {
                            anchors.fill: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 20
                            color: "white"
                            text: "\uf14a"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 0

        GridLayout {
            Layout.alignment: Qt.AlignHCenter
            columns: colorPickerPopup.swatchesPerRow
            rowSpacing: 0
            columnSpacing: 0
            Repeater {
                id: swatchRepeater
                objectName: "swatchRepeater"
                model: 0
                delegate: Swatch {
                    required property int index
                    objectName: "swatch" + index
                    function safeGetSwatchColor() {
                        return colorPickerPopup.pickerModel ? colorPickerPopup.pickerModel.getColor(index) : "#ff0000"
                    }
                    function isColorSelected() {
                        return colorPickerPopup.pickerModel ? index === colorPickerPopup.pickerModel.selectedIndex : false
                    }
                    swatchColor: safeGetSwatchColor()
                    selected: isColorSelected()
                    onClicked: {
                        if (colorPickerPopup.pickerModel)
                            colorPickerPopup.pickerModel.selectedIndex = index
                        colorPickerPopup.close()
                    }
                }
            }
        }
        Rectangle {
            visible: colorPickerPopup.showUserDefinedRgbColorPickerOption
            Layout.preferredWidth: colorPickerPopup.width - 8
            Layout.preferredHeight: 1
            Layout.topMargin: 3
            Layout.bottomMargin: 3
            color: "black"
        }
        RowLayout {
            visible: colorPickerPopup.showUserDefinedRgbColorPickerOption
            Layout.alignment: Qt.AlignLeft
            Swatch {
                objectName: "userDefinedRgbColorButton"
                Layout.leftMargin: 1
                swatchColor: colorPickerPopup.safeGetUserDefinedRgbColor()
                selected: colorPickerPopup.pickerModel ? colorPickerPopup.pickerModel.selectedIndex === -1 : false
                onClicked: {
                    if (colorPickerPopup.pickerModel)
                        colorPickerPopup.pickerModel.selectedIndex = -1
                    colorPickerPopup.close()
                }
            }
            Button {
                objectName: "moreColorsButton"
                text: qsTr("More Colors...")
                onClicked: userDefinedRgbColorDialog.open()
            }
        }
    }

    Platform.ColorDialog {
        id: userDefinedRgbColorDialog
        objectName: "userDefinedRgbColorDialog"
        color: colorPickerPopup.safeGetUserDefinedRgbColor()
        // Only the user's own changes while the dialog is shown are picks: the
        // binding also moves when a new model is set, which must not echo back.
        onColorChanged: {
            if (visible && colorPickerPopup.pickerModel) {
                colorPickerPopup.pickerModel.selectedIndex = -1
                colorPickerPopup.pickerModel.userDefinedRgbColor = colorPickerPopup.opaque(color)
            }
        }
        onAccepted: {
            if (colorPickerPopup.pickerModel) {
                colorPickerPopup.pickerModel.selectedIndex = -1
                colorPickerPopup.pickerModel.userDefinedRgbColor = colorPickerPopup.opaque(color)
            }
            colorPickerPopup.close()
        }
    }
}
