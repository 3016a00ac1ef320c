import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The statistics-columns dialog: one switch per value column of a
// statistics module's table. The switches are edited freely; OK writes all
// thirteen into the module model's flags (marking the workspace changed when
// any differs) and Cancel sets the switches back from the model. Only OK
// and Cancel close it. `backend` is the one of the view that declares it.
Dialog {
    id: dialog
    objectName: "statsConfigDialog"

    property var model: null
    property int switchWidth: 60
    property int switchLabelWidth: 300
    property int textPixelSize: 15
    property int subTextPixelSize: 14
    property int columnWidth: width / 2 - 20
    property int lineHeight: 24

    // Flag names in the order the model is compared and written.
    readonly property var commitOrder: ["showMean", "showSum", "showIntensity", "showStdDev", "showCenterPosition",
        "showMinimumPosition", "showMaximumPosition", "showNumPixels", "showSinglePixelArea", "showArea",
        "showLength", "showEmissivity", "showDistance"]

    function switchOf(flag) {
        switch (flag) {
        case "showMean": return showMeanSwitch
        case "showSum": return showSumSwitch
        case "showIntensity": return showIntensitySwitch
        case "showStdDev": return showStdDevSwitch
        case "showMinimumPosition": return showMinimumPositionSwitch
        case "showMaximumPosition": return showMaximumPositionSwitch
        case "showCenterPosition": return showCenterPositionSwitch
        case "showNumPixels": return showNumPixelsSwitch
        case "showSinglePixelArea": return showSinglePixelAreaSwitch
        case "showArea": return showAreaSwitch
        case "showLength": return showLengthSwitch
        case "showEmissivity": return showEmissivitySwitch
        case "showDistance": return showDistanceSwitch
        }
        return null
    }

    function commitChangesToModel() {
        if (!model)
            return
        for (let i = 0; i < commitOrder.length; ++i) {
            if (model[commitOrder[i]] !== switchOf(commitOrder[i]).checked) {
                backend.workspaceDirty = true
                break
            }
        }
        for (let i = 0; i < commitOrder.length; ++i)
            model[commitOrder[i]] = switchOf(commitOrder[i]).checked
    }

    function revertChangesOnDialog() {
        if (!model)
            return
        for (let i = 0; i < commitOrder.length; ++i)
            switchOf(commitOrder[i]).checked = model[commitOrder[i]]
    }

    // Select All and Unselect All, in the display order.
    function setAll(on) {
        const shown = [showMeanSwitch, showSumSwitch, showIntensitySwitch, showStdDevSwitch,
            showMinimumPositionSwitch, showMaximumPositionSwitch, showCenterPositionSwitch, showNumPixelsSwitch,
            showSinglePixelAreaSwitch, showAreaSwitch, showLengthSwitch, showEmissivitySwitch, showDistanceSwitch]
        for (let i = 0; i < shown.length; ++i)
            shown[i].checked = on
    }

    width: 800
    height: 600
    //: Dialog title text
    title: qsTr("Statistics Columns")
    modal: true
    transformOrigin: Dialog.Top
    closePolicy: Dialog.NoAutoClose
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 }
    }

    onAccepted: dialog.commitChangesToModel()
    onRejected: dialog.revertChangesOnDialog()

    // A switch with its label on one row.
    component SingleEntry: RowLayout {
        property alias toggle: entrySwitch
        property alias label: entryLabel
        Layout.preferredHeight: dialog.lineHeight
        Switch {
            id: entrySwitch
            Layout.preferredWidth: dialog.switchWidth
            Layout.preferredHeight: dialog.lineHeight
        }
        Label {
            id: entryLabel
            Layout.preferredWidth: dialog.switchLabelWidth
            Layout.preferredHeight: dialog.lineHeight
            font.pixelSize: dialog.textPixelSize
            verticalAlignment: Text.AlignVCenter
            color: "white"
            bottomPadding: 2
        }
    }

    // A switch with its label and, below the label, a note.
    component TwoRowEntry: GridLayout {
        property alias toggle: entrySwitch
        property alias label: entryLabel
        property alias subLabel: entrySubLabel
        Layout.minimumHeight: 2 * dialog.lineHeight
        rowSpacing: 2
        columnSpacing: 5
        Switch {
            id: entrySwitch
            Layout.row: 0
            Layout.column: 0
            Layout.preferredWidth: dialog.switchWidth
        }
        Label {
            id: entryLabel
            Layout.row: 0
            Layout.column: 1
            Layout.preferredWidth: dialog.switchLabelWidth
            font.pixelSize: dialog.textPixelSize
            verticalAlignment: Text.AlignVCenter
            color: "white"
        }
        Label {
            id: entrySubLabel
            Layout.row: 1
            Layout.column: 1
            Layout.preferredWidth: dialog.switchLabelWidth
            font.pixelSize: dialog.subTextPixelSize
            verticalAlignment: Text.AlignVCenter
            wrapMode: Label.WordWrap
            color: "white"
        }
    }

    property alias showMeanSwitch: meanEntry.toggle
    property alias showSumSwitch: sumEntry.toggle
    property alias showIntensitySwitch: intensityEntry.toggle
    property alias showStdDevSwitch: stdDevEntry.toggle
    property alias showMinimumPositionSwitch: minimumEntry.toggle
    property alias showMaximumPositionSwitch: maximumEntry.toggle
    property alias showCenterPositionSwitch: centerEntry.toggle
    property alias showNumPixelsSwitch: numPixelsEntry.toggle
    property alias showSinglePixelAreaSwitch: pixelAreaEntry.toggle
    property alias showAreaSwitch: areaEntry.toggle
    property alias showLengthSwitch: lengthEntry.toggle
    property alias showEmissivitySwitch: emissivityEntry.toggle
    property alias showDistanceSwitch: distanceEntry.toggle

    contentItem: GridLayout {
        columns: 2

        RowLayout {
            id: selectUnselectRowLayout
            Layout.columnSpan: 2
            Layout.preferredHeight: 35
            spacing: 5
            Button {
                objectName: "selectAllButton"
                font.pixelSize: dialog.textPixelSize
                leftPadding: 20
                rightPadding: 20
                //: Statistics configuration dialog, button text
                text: qsTr("Select All")
                onClicked: dialog.setAll(true)
            }
            Button {
                objectName: "unselectAllButton"
                font.pixelSize: dialog.textPixelSize
                leftPadding: 20
                rightPadding: 20
                //: Statistics configuration dialog, button text
                text: qsTr("Unselect All")
                onClicked: dialog.setAll(false)
            }
        }

        ColumnLayout {
            id: leftColumnLayout
            Layout.preferredWidth: dialog.columnWidth
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 8
            Layout.leftMargin: 5
            spacing: 16

            SingleEntry {
                id: meanEntry
                toggle.objectName: "showMeanSwitch"
                toggle.checked: dialog.model ? dialog.model.showMean : false
                label.color: "#FAFAFA"
                //: Switch label for a statistics column, mean as in average value
                label.text: qsTr("Mean")
            }
            TwoRowEntry {
                id: sumEntry
                toggle.objectName: "showSumSwitch"
                toggle.checked: dialog.model ? dialog.model.showSum : false
                //: Switch label for a statistics column
                label.text: qsTr("Sum")
                //: Switch label for a statistics column, used only for the Counts units on the source
                subLabel.text: qsTr("Counts Only")
            }
            TwoRowEntry {
                id: intensityEntry
                toggle.objectName: "showIntensitySwitch"
                toggle.checked: dialog.model ? dialog.model.showIntensity : false
                //: Switch label for a statistics column
                label.text: qsTr("Intensity")
                //: Switch sub text for a statistics column, used only for the Radiance units when there is a Spatial Calibration on the source
                subLabel.text: qsTr("Radiance Only with Spatial Calibration")
            }
            SingleEntry {
                id: stdDevEntry
                toggle.objectName: "showStdDevSwitch"
                toggle.checked: dialog.model ? dialog.model.showStdDev : false
                //: Switch label for a statistics column
                label.text: qsTr("Standard Deviation")
            }
            SingleEntry {
                id: minimumEntry
                toggle.objectName: "showMinimumPositionSwitch"
                toggle.checked: dialog.model ? dialog.model.showMinimumPosition : false
                //: Switch label for a statistics column, refers to the minimum measurement in the entire Region Of Interest
                label.text: qsTr("Minimum")
            }
            SingleEntry {
                id: maximumEntry
                toggle.objectName: "showMaximumPositionSwitch"
                toggle.checked: dialog.model ? dialog.model.showMaximumPosition : false
                //: Switch label for a statistics column, refers to the maximum measurement in the entire Region Of Interest
                label.text: qsTr("Maximum")
            }
            SingleEntry {
                id: centerEntry
                toggle.objectName: "showCenterPositionSwitch"
                toggle.checked: dialog.model ? dialog.model.showCenterPosition : false
                //: Switch label for a statistics column, refers to the center position of the Region Of Interest AND the measurement of that position
                label.text: qsTr("Center")
            }
            SingleEntry {
                id: numPixelsEntry
                toggle.objectName: "showNumPixelsSwitch"
                toggle.checked: dialog.model ? dialog.model.showNumPixels : false
                //: Switch label for a statistics column
                label.text: qsTr("Number of Pixels")
            }
            Item {
                Layout.fillHeight: true
            }
        }

        ColumnLayout {
            id: rightColumnLayout
            Layout.preferredWidth: dialog.columnWidth
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 8
            spacing: 16

            Label {
                Layout.preferredWidth: dialog.columnWidth
                Layout.minimumHeight: dialog.lineHeight
                color: "white"
                font.pixelSize: dialog.textPixelSize
                wrapMode: Label.WordWrap
                // Wrapped whole: the layout may hand it one line's height.
                elide: Label.ElideNone
                Layout.preferredHeight: implicitHeight
                verticalAlignment: Text.AlignVCenter
                bottomPadding: 2
                //: Description for a set of switches underneath
                text: qsTr("These values are available only when Spatial Calibration is set on the source:")
            }
            SingleEntry {
                id: pixelAreaEntry
                toggle.objectName: "showSinglePixelAreaSwitch"
                toggle.checked: dialog.model ? dialog.model.showSinglePixelArea : false
                toggle.bottomPadding: 2
                label.bottomPadding: 0
                //: Switch label for a statistics column, refers to the physical area a single pixel covers (if a distance is known)
                label.text: qsTr("Single Pixel Area")
            }
            SingleEntry {
                id: areaEntry
                toggle.objectName: "showAreaSwitch"
                toggle.checked: dialog.model ? dialog.model.showArea : false
                label.bottomPadding: 0
                //: Switch label for a statistics column, refers to the physical area the entire Region Of Interest covers (if a distance is known)
                label.text: qsTr("Area")
            }
            TwoRowEntry {
                id: lengthEntry
                toggle.objectName: "showLengthSwitch"
                toggle.checked: dialog.model ? dialog.model.showLength : false
                toggle.Layout.preferredHeight: dialog.lineHeight
                label.Layout.preferredHeight: dialog.lineHeight
                subLabel.Layout.preferredHeight: dialog.lineHeight - 4
                //: Switch label for a statistics column, refers to the length of the Region of Interest (if a distance is known)
                label.text: qsTr("Length")
                //: Switch label for a statistics column, refers to the length of the Region of Interest (if a distance is known)
                subLabel.text: qsTr("Line and Multi-Line ROIs Only")
            }
            Label {
                Layout.preferredWidth: dialog.columnWidth
                Layout.minimumHeight: dialog.lineHeight
                Layout.topMargin: 14
                color: "white"
                font.pixelSize: dialog.textPixelSize
                wrapMode: Label.WordWrap
                verticalAlignment: Text.AlignVCenter
                //: Description for a set of switches underneath
                text: qsTr("These values are set globally on the Object Parameters, though each can be overridden in the ROI Properties:")
            }
            SingleEntry {
                id: emissivityEntry
                toggle.objectName: "showEmissivitySwitch"
                toggle.checked: dialog.model ? dialog.model.showEmissivity : false
                //: Switch label for a statistics column
                label.text: qsTr("Emissivity")
            }
            SingleEntry {
                id: distanceEntry
                toggle.objectName: "showDistanceSwitch"
                toggle.checked: dialog.model ? dialog.model.showDistance : false
                toggle.Layout.alignment: Qt.AlignVCenter
                //: Switch label for a statistics column, refers to the distance the Region Of Interest is from the camera
                label.text: qsTr("Distance")
            }
            Item {
                Layout.fillHeight: true
            }
        }

        Label {
            Layout.columnSpan: 2
            Layout.preferredWidth: dialog.width - 20
            elide: Label.ElideNone
            wrapMode: Label.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            padding: 10
            //: Reminder text that the digits of precision (after the decimal) can be edited
            text: qsTr("Precision for each column can be changed in the Application Settings.")
            background: Rectangle {
                color: "#111111"
                border.color: "#222222"
                border.width: 1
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
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                font.pixelSize: dialog.textPixelSize
                leftPadding: 10
                rightPadding: 10
                //: Button text to save the changes and close the dialog
                text: qsTr("OK")
                onClicked: dialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: dialog.textPixelSize
                leftPadding: 10
                rightPadding: 10
                //: Button text to reject any changes and close the dialog
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
}
