import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.Corvix as Corvix

// The first step of the time alignment: frame or time synchronisation and,
// for time, which stamps. With live cameras also the sync cable, the
// network time protocol, the offsets they give (with their jitter in
// manufacturing mode) and their export. Every control shows the document's
// time alignment model and every action writes it.
Item {
    id: item

    required property DocumentModel documentModel
    required property var backend
    required property Corvix.SyncCableInfoDialog syncCableInfoDialog
    required property Corvix.TransportLayerTimeInfoDialog transportLayerTimeInfoDialog
    required property Corvix.PrecisionTimeProtocolInfoDialog precisionTimeProtocolInfoDialog
    required property Corvix.GenericMessageDialog genericMessageDialog

    readonly property TimeAlignmentModel timeAlignment: documentModel ? documentModel.timeAlignment : null
    readonly property bool isLive: timeAlignment ? timeAlignment.isLive : false
    readonly property bool useExtSyncCable: timeAlignment ? timeAlignment.useExtSyncCable : false
    readonly property int alignMode: timeAlignment ? timeAlignment.alignMode : TimeAlignmentModel.ALIGN_FRAME_COUNTER
    readonly property int timeSource: timeAlignment ? timeAlignment.timeSource : TimeAlignmentModel.TIME_TL
    readonly property bool tlTimeAvailable: timeAlignment ? timeAlignment.tlTimeAvailable : false
    readonly property bool mfgMode: documentModel && documentModel.alignment ? documentModel.alignment.mfgMode : false

    property int textPixelSize: 14
    property int radioIndentWidth: 10
    property int switchWidth: 60
    property int offsetsGridFirstColumnWidth: 200
    property int offsetsGridRestOfColumnsWidth: 120
    property int offsetsGridRowHeight: 25
    property int offsetsGridLeftInteriorMargin: 5

    readonly property string microsecondsText: " \u00b5s"
    //: Follows a number of frames in the offsets grid.
    readonly property string framesText: qsTr(" frames")

    // An offset in microseconds with three decimals; empty for a value that
    // is not a number.
    function timeText(value) {
        return isFinite(value) ? LocaleUtil.safeConvertFloatToLocaleString(value, 3) + microsecondsText : ""
    }
    // A frame count with one decimal, from the model's exact digits (a
    // 64-bit count is exact in a number only below 2^53).
    function framesCountText(digits) {
        return digits + LocaleUtil.safeConvertFloatToLocaleString(0, 1).slice(1) + framesText
    }

    // A cell of the offsets grid; the jitter column's cells take no place
    // outside manufacturing mode, so the grid flows in two columns then.
    component Cell: Label {
        property bool firstColumn: false
        property bool jitterColumn: false
        property int rowHeight: item.offsetsGridRowHeight
        visible: !jitterColumn || item.mfgMode
        Layout.preferredWidth: firstColumn ? item.offsetsGridFirstColumnWidth : item.offsetsGridRestOfColumnsWidth
        Layout.preferredHeight: rowHeight
        leftPadding: firstColumn ? item.offsetsGridLeftInteriorMargin : 0
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: item.textPixelSize
        background: OffsetGridCellBackground {}
    }
    component HeaderCell: Cell {
        font.bold: true
        background: OffsetGridHeaderBackground {}
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        RowLayout {
            objectName: "syncCableRow"
            visible: item.isLive
            Switch {
                objectName: "syncCableSwitch"
                text: qsTr("Use Sync Cable")
                font.pixelSize: item.textPixelSize
                checked: item.useExtSyncCable
                onToggled: item.timeAlignment.useExtSyncCable = checked
            }
            Corvix.QuestionMarkButton {
                objectName: "syncCableQuestionMark"
                onClicked: item.syncCableInfoDialog.open()
            }
        }

        Label {
            Layout.topMargin: 8
            wrapMode: Text.Wrap
            font.pixelSize: item.textPixelSize
            text: qsTr("Synchronization Method")
        }

        ButtonGroup {
            id: syncMethodButtonGroup
            exclusive: true
        }
        ButtonGroup {
            id: timeSouceButtonGroup
            exclusive: true
        }

        RadioButton {
            id: frameSyncRadioButton
            objectName: "frameSyncRadioButton"
            property int buttonWidthOnly: indicator.implicitWidth + spacing
            Layout.leftMargin: item.radioIndentWidth
            ButtonGroup.group: syncMethodButtonGroup
            font.pixelSize: item.textPixelSize
            text: qsTr("Frame Sync")
            checked: item.alignMode === TimeAlignmentModel.ALIGN_FRAME_COUNTER
            onClicked: item.timeAlignment.alignMode = TimeAlignmentModel.ALIGN_FRAME_COUNTER
        }
        Label {
            objectName: "frameSyncDescription"
            Layout.leftMargin: frameSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pixelSize: item.textPixelSize
            text: qsTr("Use this option if the visible frame rate can keep with the IR frame rate.")
        }
        Label {
            objectName: "frameCounterWarning"
            visible: item.isLive
            Layout.leftMargin: frameSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            Layout.rightMargin: 24
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: item.textPixelSize
            color: ZyloColors.zyloAccentOrange
            text: qsTr("Warning: Changing the image size and any other setting that restarts the stream will restart the frame counter. After the counter resets you will need to re-align the frames.")
        }

        RadioButton {
            id: timeSyncRadioButton
            objectName: "timeSyncRadioButton"
            property int buttonWidthOnly: indicator.implicitWidth + spacing
            Layout.leftMargin: item.radioIndentWidth
            ButtonGroup.group: syncMethodButtonGroup
            font.pixelSize: item.textPixelSize
            text: qsTr("Time Sync")
            checked: item.alignMode === TimeAlignmentModel.ALIGN_TIME
            onClicked: item.timeAlignment.alignMode = TimeAlignmentModel.ALIGN_TIME
        }
        Label {
            objectName: "timeSyncDescription"
            Layout.leftMargin: timeSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pixelSize: item.textPixelSize
            text: qsTr("Use this option if the visible source does not output a frame every time it gets a frame sync.")
        }
        Label {
            objectName: "liveTimeSourcesDescription"
            visible: item.isLive
            Layout.leftMargin: timeSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pixelSize: item.textPixelSize
            text: qsTr("You can sync either by the Transport Layer packet time or the local time from your PC.")
        }
        Label {
            objectName: "storedTimeSourcesDescription"
            visible: !item.isLive
            Layout.leftMargin: timeSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pixelSize: item.textPixelSize
            text: qsTr("You can sync either by the stored ransport Layer time or by the stored PC time when the frame was received.")
        }

        RadioButton {
            id: pcTimeRadioButton
            objectName: "pcTimeRadioButton"
            Layout.leftMargin: timeSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            ButtonGroup.group: timeSouceButtonGroup
            font.pixelSize: item.textPixelSize
            text: qsTr("Use PC Time")
            enabled: item.alignMode !== TimeAlignmentModel.ALIGN_FRAME_COUNTER && item.tlTimeAvailable
            checked: item.timeSource === TimeAlignmentModel.TIME_PC
            onClicked: item.timeAlignment.timeSource = checked ? TimeAlignmentModel.TIME_PC : TimeAlignmentModel.TIME_TL
        }
        RowLayout {
            Layout.leftMargin: timeSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            RadioButton {
                id: tlTimeRadioButton
                objectName: "tlTimeRadioButton"
                ButtonGroup.group: timeSouceButtonGroup
                font.pixelSize: item.textPixelSize
                text: qsTr("Use Transport Layer Time")
                enabled: pcTimeRadioButton.enabled
                checked: item.timeSource === TimeAlignmentModel.TIME_TL
                onClicked: item.timeAlignment.timeSource = checked ? TimeAlignmentModel.TIME_TL : TimeAlignmentModel.TIME_PC
            }
            Corvix.QuestionMarkButton {
                objectName: "transportLayerTimeQuestionMark"
                onClicked: item.transportLayerTimeInfoDialog.open()
            }
        }

        RowLayout {
            objectName: "ptpRow"
            visible: item.isLive
            Layout.leftMargin: 2 * timeSyncRadioButton.buttonWidthOnly + item.radioIndentWidth
            Switch {
                objectName: "ptpSwitch"
                text: qsTr("Use Precision Time Protocol")
                enabled: item.timeAlignment ? item.timeAlignment.ptpAvailable : false
                checked: item.timeAlignment ? item.timeAlignment.ptpEnabled : false
                onToggled: item.timeAlignment.ptpEnabled = checked
            }
            Corvix.QuestionMarkButton {
                objectName: "ptpQuestionMark"
                onClicked: item.precisionTimeProtocolInfoDialog.open()
            }
        }
        RowLayout {
            objectName: "ptpStatusRow"
            visible: item.isLive
            Layout.leftMargin: 2 * timeSyncRadioButton.buttonWidthOnly + item.switchWidth + item.radioIndentWidth
            readonly property bool ready: item.timeAlignment ? item.timeAlignment.ptpReady : false
            Label {
                objectName: "ptpReadyLabel"
                visible: parent.ready
                font.pixelSize: item.textPixelSize
                wrapMode: Text.Wrap
                color: ZyloColors.zyloAccentGreen
                text: qsTr("Ready")
            }
            Label {
                objectName: "ptpNotReadyLabel"
                visible: !parent.ready
                font.pixelSize: item.textPixelSize
                wrapMode: Text.Wrap
                color: ZyloColors.zyloAccentOrange
                text: qsTr("Not Ready")
            }
            Button {
                objectName: "ptpRefreshButton"
                Layout.leftMargin: 16
                text: qsTr("Refresh")
                onClicked: item.timeAlignment.refresh()
            }
        }

        Label {
            objectName: "liveInstruction"
            visible: item.isLive
            Layout.topMargin: 16
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: item.textPixelSize
            text: qsTr("If the cameras are synchronized, then the offsets can be calculated, and the process can finished on this step.")
        }

        RowLayout {
            objectName: "offsetActionsRow"
            visible: item.isLive
            Button {
                objectName: "calculateOffsetsButton"
                Layout.topMargin: 12
                Layout.bottomMargin: 6
                leftPadding: 20
                rightPadding: 20
                enabled: item.useExtSyncCable
                text: qsTr("Calculate Offsets")
                onClicked: item.timeAlignment.calculate()
            }
            Button {
                objectName: "exportConfigOffsetsButton"
                Layout.topMargin: 12
                Layout.bottomMargin: 6
                leftPadding: 20
                rightPadding: 20
                enabled: item.useExtSyncCable
                text: qsTr("Export Offsets to CSV")
                onClicked: exportCSVDialog.open()
            }
        }

        GridLayout {
            id: offsetsGrid
            objectName: "offsetsGrid"
            visible: item.isLive
            enabled: item.useExtSyncCable
            columns: item.mfgMode ? 3 : 2
            rowSpacing: 0
            columnSpacing: 0

            HeaderCell { objectName: "headerItemCell"; firstColumn: true; text: qsTr("Item") }
            HeaderCell { objectName: "headerOffsetCell"; text: qsTr("Offset") }
            HeaderCell { objectName: "headerJitterCell"; jitterColumn: true; text: qsTr("Jitter") }

            Cell { firstColumn: true; text: qsTr("Transport Layer Time") }
            Cell {
                objectName: "tlTimeOffsetCell"
                text: item.timeText(item.timeAlignment ? item.timeAlignment.tlTimeOffset : 0)
            }
            Cell {
                objectName: "tlTimeJitterCell"
                jitterColumn: true
                text: item.timeText(item.timeAlignment ? item.timeAlignment.tlTimeOffsetJitter : 0)
            }

            Cell { firstColumn: true; text: qsTr("Transport Layer Frame") }
            Cell {
                objectName: "tlFrameOffsetCell"
                text: item.framesCountText(item.timeAlignment ? item.timeAlignment.tlFrameOffsetText : "0")
            }
            Cell {
                objectName: "tlFrameJitterCell"
                jitterColumn: true
                text: item.framesCountText(item.timeAlignment ? item.timeAlignment.tlFrameOffsetJitterText : "0")
            }

            Cell { objectName: "spacerCell"; firstColumn: true; rowHeight: 8 }
            Cell { rowHeight: 8 }
            Cell { rowHeight: 8; jitterColumn: true }

            Cell { firstColumn: true; text: qsTr("PC Time") }
            Cell {
                objectName: "pcTimeOffsetCell"
                text: item.timeText(item.timeAlignment ? item.timeAlignment.pcTimeOffset : 0)
            }
            Cell {
                objectName: "pcTimeJitterCell"
                jitterColumn: true
                text: item.timeText(item.timeAlignment ? item.timeAlignment.pcTimeOffsetJitter : 0)
            }
        }

        Label {
            objectName: "errorLabel"
            visible: item.isLive
            textFormat: Text.PlainText
            color: ZyloColors.zyloAccentOrange
            text: item.timeAlignment ? item.timeAlignment.error : ""
        }

        Item {
            Layout.fillHeight: true
            Layout.preferredWidth: 10
        }
    }

    OffsetsExportFileDialog {
        id: exportCSVDialog
        objectName: "exportCSVDialog"
        backend: item.backend
        genericMessageDialog: item.genericMessageDialog
        lineBreaks: "\r\n\r\n"
        writeOffsets: (name) => item.timeAlignment.exportOffsetsFromConfigStep(name, item.mfgMode)
    }
}
