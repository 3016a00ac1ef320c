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

    // The value columns (display order), the switch texts among them.
    readonly property var columns: StatsColumns.columns
    // Flag names in the order the model is compared and written.
    readonly property var commitOrder: StatsColumns.flagsInModelOrder

    function columnOf(flag) {
        for (const column of columns) {
            if (column.flag === flag)
                return column
        }
        return null
    }

    function switchOf(flag) {
        const column = columnOf(flag)
        return column ? dialog[column.switchName] : null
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
        for (const column of columns)
            dialog[column.switchName].checked = on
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

    // The switch of a column's flag with its label on one row. Each
    // switch starts bound to its flag of the model, off without one.
    component SingleEntry: RowLayout {
        id: singleEntry
        required property string flag
        readonly property var column: dialog.columnOf(flag)
        property alias toggle: entrySwitch
        property alias label: entryLabel
        Layout.preferredHeight: dialog.lineHeight
        Switch {
            id: entrySwitch
            objectName: singleEntry.column.switchName
            checked: dialog.model ? dialog.model[singleEntry.flag] : false
            Layout.preferredWidth: dialog.switchWidth
            Layout.preferredHeight: dialog.lineHeight
        }
        Label {
            id: entryLabel
            text: singleEntry.column.label
            Layout.preferredWidth: dialog.switchLabelWidth
            Layout.preferredHeight: dialog.lineHeight
            font.pixelSize: dialog.textPixelSize
            verticalAlignment: Text.AlignVCenter
            color: "white"
            bottomPadding: 2
        }
    }

    // The same with, below the label, the column's note.
    component TwoRowEntry: GridLayout {
        id: twoRowEntry
        required property string flag
        readonly property var column: dialog.columnOf(flag)
        property alias toggle: entrySwitch
        property alias label: entryLabel
        property alias subLabel: entrySubLabel
        Layout.minimumHeight: 2 * dialog.lineHeight
        rowSpacing: 2
        columnSpacing: 5
        Switch {
            id: entrySwitch
            objectName: twoRowEntry.column.switchName
            checked: dialog.model ? dialog.model[twoRowEntry.flag] : false
            Layout.row: 0
            Layout.column: 0
            Layout.preferredWidth: dialog.switchWidth
        }
        Label {
            id: entryLabel
            text: twoRowEntry.column.label
            Layout.row: 0
            Layout.column: 1
            Layout.preferredWidth: dialog.switchLabelWidth
            font.pixelSize: dialog.textPixelSize
            verticalAlignment: Text.AlignVCenter
            color: "white"
        }
        Label {
            id: entrySubLabel
            text: twoRowEntry.column.subLabel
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
                flag: "showMean"
                label.color: "#FAFAFA"
            }
            TwoRowEntry {
                id: sumEntry
                flag: "showSum"
            }
            TwoRowEntry {
                id: intensityEntry
                flag: "showIntensity"
            }
            SingleEntry {
                id: stdDevEntry
                flag: "showStdDev"
            }
            SingleEntry {
                id: minimumEntry
                flag: "showMinimumPosition"
            }
            SingleEntry {
                id: maximumEntry
                flag: "showMaximumPosition"
            }
            SingleEntry {
                id: centerEntry
                flag: "showCenterPosition"
            }
            SingleEntry {
                id: numPixelsEntry
                flag: "showNumPixels"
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
                flag: "showSinglePixelArea"
                toggle.bottomPadding: 2
                label.bottomPadding: 0
            }
            SingleEntry {
                id: areaEntry
                flag: "showArea"
                label.bottomPadding: 0
            }
            TwoRowEntry {
                id: lengthEntry
                flag: "showLength"
                toggle.Layout.preferredHeight: dialog.lineHeight
                label.Layout.preferredHeight: dialog.lineHeight
                subLabel.Layout.preferredHeight: dialog.lineHeight - 4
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
                flag: "showEmissivity"
            }
            SingleEntry {
                id: distanceEntry
                flag: "showDistance"
                toggle.Layout.alignment: Qt.AlignVCenter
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
