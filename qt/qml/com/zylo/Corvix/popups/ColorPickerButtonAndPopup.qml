import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.platform as Platform
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorui

// A button that shows a chosen colour and opens 40 fixed swatches, one
// swatch of the user's own and the colour dialog. It holds the choice itself:
// the embedding view sets `selectedQmlColor` (then calls
// `syncSelectedToQmlColor()`) and reads it back.
Item {
    id: root

    property int buttonWidth: 160
    property int buttonHeight: 30
    property color selectedQmlColor: "#993300"
    property string selectedColorString: "#993300"
    property int selectedIndex: 1
    property bool showUserDefinedRgbColorPickerOption: true
    property bool popupAlignToLeftInstead: false
    property bool popupAboveButtonInstead: true
    property var defaultColors: [
        "#000000", "#993300", "#333300", "#003300", "#003366", "#000080", "#333399", "#333333",
        "#800000", "#ff6600", "#808000", "#008000", "#008080", "#0000ff", "#666699", "#808080",
        "#ff0000", "#ff9900", "#99cc00", "#339966", "#33cccc", "#3366ff", "#800080", "#999999",
        "#ff00ff", "#ffcc00", "#ffff00", "#00ff00", "#00ffff", "#00ccff", "#993366", "#c0c0c0",
        "#ff99cc", "#ffcc99", "#ffff99", "#ffccff", "#ccffff", "#99ccff", "#cc99ff", "#ffffff"]
    readonly property alias popup: colorSwatchPickerPopup
    readonly property alias colorDialog: userDefinedRgbColorDialog

    // The first of the candidates (rows 3 and 4 and the first of row 5) that
    // no entry of `usedColors` equals as text; the first candidate when all are.
    function nextBestUnusedColor(usedColors) {
        const used = usedColors ? usedColors : []
        for (let index = 16; index <= 32; ++index) {
            if (used.indexOf(defaultColors[index]) < 0)
                return defaultColors[index]
        }
        return defaultColors[16]
    }
    function syncSelectedToQmlColor() {
        selectedColorString = selectedQmlColor.toString()
        selectedIndex = defaultColors.indexOf(selectedColorString)
    }

    width: buttonWidth
    height: buttonHeight

    Button {
        id: paletteColorButton
        objectName: "colorPickerButton"
        anchors.top: parent.top
        anchors.left: parent.left
        width: root.buttonWidth
        height: root.buttonHeight
        text: ""
        onClicked: colorSwatchPickerPopup.open()
        background: Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 1
            border.color: "black"
            Item {
                anchors.fill: parent
                anchors.margins: 1
                Rectangle {
                    objectName: "userDefinedRgbColorPreviewRectangle"
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: caret.left
                    anchors.margins: 1
                    color: root.selectedQmlColor
                    border.width: 1
                    border.color: "white"
                }
                Rectangle {
                    id: caret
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

    component Swatch: Button {
        id: swatch
        property color swatchColor: "black"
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

    Popup {
        id: colorSwatchPickerPopup
        objectName: "colorSwatchPickerPopup"
        property int swatchSize: 40
        property int swatchesPerRow: 8
        width: 10 + swatchSize * swatchesPerRow
        height: 16 + swatchSize * (root.defaultColors.length / swatchesPerRow)
                + (root.showUserDefinedRgbColorPickerOption ? swatchSize : 0)
        x: root.popupAlignToLeftInstead ? 3 : root.width - width - 2
        y: root.popupAboveButtonInstead ? -height : root.height
        background: Rectangle {
            color: "black"
            border.width: 1
            border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2.0)
        }
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 0
            GridLayout {
                Layout.alignment: Qt.AlignHCenter
                columns: colorSwatchPickerPopup.swatchesPerRow
                rowSpacing: 0
                columnSpacing: 0
                Repeater {
                    id: swatchRepeater
                    model: root.defaultColors.length
                    delegate: Swatch {
                        required property int index
                        objectName: "swatch" + index
                        swatchColor: root.defaultColors[index]
                        selected: index === root.selectedIndex
                        onClicked: {
                            root.selectedQmlColor = root.defaultColors[index]
                            root.selectedIndex = index
                            colorSwatchPickerPopup.close()
                        }
                    }
                }
            }
            Rectangle {
                visible: root.showUserDefinedRgbColorPickerOption
                Layout.preferredWidth: colorSwatchPickerPopup.width - 8
                Layout.preferredHeight: 1
                Layout.topMargin: 3
                Layout.bottomMargin: 3
                color: "black"
            }
            RowLayout {
                visible: root.showUserDefinedRgbColorPickerOption
                Layout.alignment: Qt.AlignLeft
                Swatch {
                    objectName: "userDefinedRgbColorButton"
                    Layout.leftMargin: 1
                    swatchColor: root.selectedQmlColor
                    selected: root.selectedIndex === -1
                    onClicked: {
                        root.selectedIndex = -1
                        colorSwatchPickerPopup.close()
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
            color: root.selectedQmlColor
            onAccepted: {
                root.selectedQmlColor = Qt.rgba(color.r, color.g, color.b, 1)
                root.syncSelectedToQmlColor()
                colorSwatchPickerPopup.close()
            }
        }
    }
}
