import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// The ROIs panel: how the labels beside every ROI look (text size, opacity,
// names, on-image statistic, minimum and maximum markers), staged and shown
// at once in the preview, and the label position and statistic new ROIs
// start with, which are stored the moment they are picked.
AppSettingsPanel {
    id: roiSettingsScrollView
    objectName: "roiSettingsScrollView"
    fullEditionIndex: 3
    playerEditionIndex: 3

    readonly property var model: dialog.model
    property alias textSizeButtonGroup: textSizeButtonGroup
    property alias opacitySlider: opacitySlider
    property alias roiLabelSettingsPreview: roiLabelSettingsPreview

    AppSettingsSectionTitle {
        panelWidth: roiSettingsScrollView.width
        text: qsTr("ROI Labels")
    }

    RowLayout {
        ColumnLayout {
            id: mostlyLeftColumnLayout
            objectName: "mostlyLeftColumnLayout"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: roiSettingsScrollView.secondColumnWidth - roiLabelSettingsPreview.designedWidth - 30

            Text {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: mostlyLeftColumnLayout.Layout.preferredWidth
                Layout.bottomMargin: 6
                font.pixelSize: 13
                color: "white"
                textFormat: Text.PlainText
                text: qsTr("Label Size")
            }
            TextSizeButtonGroup {
                id: textSizeButtonGroup
                Layout.bottomMargin: 14
            }
            Text {
                objectName: "opacityCaption"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: mostlyLeftColumnLayout.Layout.preferredWidth
                font.pixelSize: 13
                color: "white"
                textFormat: Text.PlainText
                text: qsTr("Label Opacity (%1%)").arg(Math.round(opacitySlider.value * 100))
            }
            Slider {
                id: opacitySlider
                objectName: "opacitySlider"
                Layout.preferredWidth: 260
                from: 0.1
                to: 1.0
                stepSize: 0.1
                snapMode: Slider.NoSnap
                value: dialog.roiLabelOpacity
                onMoved: dialog.roiLabelOpacity = value
            }
            Text {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 8
                Layout.preferredWidth: mostlyLeftColumnLayout.Layout.preferredWidth - 10
                font.pixelSize: 13
                color: "white"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                text: qsTr("Global visibility for labels shown next to each ROI:")
            }
            Switch {
                objectName: "drawRoiNamesSwitch"
                Layout.topMargin: 6
                Layout.preferredWidth: mostlyLeftColumnLayout.Layout.preferredWidth
                text: qsTr("Show names")
                checked: dialog.drawRoiNames
                onToggled: dialog.drawRoiNames = checked
            }
            Switch {
                objectName: "drawOnImageStatSwitch"
                Layout.preferredWidth: mostlyLeftColumnLayout.Layout.preferredWidth
                text: qsTr("Show on-image statistics")
                checked: dialog.drawOnImageStat
                onToggled: dialog.drawOnImageStat = checked
            }
            Switch {
                objectName: "drawRoiMaxMinSwitch"
                Layout.preferredWidth: mostlyLeftColumnLayout.Layout.preferredWidth
                text: qsTr("Show indicators for minimum and maximum values")
                checked: dialog.drawRoiMaxMin
                onToggled: dialog.drawRoiMaxMin = checked
            }
        }
        RoiLabelSettingsPreview {
            id: roiLabelSettingsPreview
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            roiLabelOpacity: dialog.roiLabelOpacity
            roiLabelPixelSize: textSizeButtonGroup.pixelSize
            drawRoiName: dialog.drawRoiNames
            drawOnImageStat: dialog.drawOnImageStat
            drawMinMaxMarkers: dialog.drawRoiMaxMin
        }
    }

    Label {
        Layout.topMargin: 12
        text: qsTr("Defaults for new ROIs:")
    }
    GridLayout {
        id: roiDefaultsGridLayout
        objectName: "roiDefaultsGridLayout"
        property int secondColWidth: 200
        Layout.fillWidth: true
        Layout.leftMargin: 25
        columns: 3

        Label {
            Layout.row: 0
            Layout.column: 0
            text: qsTr("Label Position:")
        }
        // Bound to the stored default and written the moment the user picks.
        ComboBox {
            objectName: "defaultRoiLabelPositionComboBox"
            Layout.row: 0
            Layout.column: 1
            Layout.preferredWidth: roiDefaultsGridLayout.secondColWidth
            model: roiSettingsScrollView.model ? roiSettingsScrollView.model.roiLabelPositionStringList : []
            currentIndex: roiSettingsScrollView.model ? roiSettingsScrollView.model.defaultRoiLabelPosition : 0
            onActivated: index => roiSettingsScrollView.model.defaultRoiLabelPosition = index
        }
        Label {
            Layout.row: 1
            Layout.column: 0
            text: qsTr("On-Image Statistic:")
        }
        ComboBox {
            objectName: "defaultRoiOnImageStatComboBox"
            Layout.row: 1
            Layout.column: 1
            Layout.preferredWidth: roiDefaultsGridLayout.secondColWidth
            model: roiSettingsScrollView.model ? roiSettingsScrollView.model.roiOnImageStatStringList : []
            currentIndex: roiSettingsScrollView.model ? roiSettingsScrollView.model.defaultRoiOnImageStat : 0
            onActivated: index => roiSettingsScrollView.model.defaultRoiOnImageStat = index
        }
        Label {
            Layout.row: 2
            Layout.column: 0
            Layout.columnSpan: 3
            Layout.topMargin: 8
            Layout.preferredWidth: roiDefaultsGridLayout.secondColWidth + 300
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: qsTr("Note: Cursor and Crosshair ROIs will only show the value of their single pixel.")
        }
    }
    Item {
        Layout.preferredHeight: 20
    }
}
