import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// The queue of recordings the calibration is written into: files are added
// and removed, then applied one after the other while the queue shows each
// one's outcome and the counts. While a run goes on only Stop is offered;
// it ends the run after the current recording. When the editor holds no
// calibration (corrections only), applying would remove the recordings'
// calibrations: the dialog says so and asks first.
Dialog {
    id: applyDialog

    required property UserCalibrationModel ucModel
    readonly property var queue: ucModel ? ucModel.batchApply : null
    readonly property bool applying: queue ? queue.applying : false
    readonly property int queueSize: queue ? queue.entries.size : 0

    title: qsTr("Apply Calibration To Imagery Files")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 900
    height: 700
    anchors.centerIn: parent
    padding: 12

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    onAboutToShow: if (queue) queue.removeAll()

    function addFiles(urls) {
        if (urls.length > 0)
            queue.addMultiple(urls)
    }

    // Starts the run, after asking when it would remove calibrations.
    function requestStart() {
        if (queue.removesCalibrations())
            removalConfirmation.open()
        else
            queue.start()
    }

    function statusGlyph(status) {
        switch (status) {
        case UserCalibrationBatchApplyEntry.STATUS_APPLYING: return "\uf254"
        case UserCalibrationBatchApplyEntry.STATUS_FAILED:
        case UserCalibrationBatchApplyEntry.STATUS_PARTIALLY_APPLIED: return "\uf00d"
        case UserCalibrationBatchApplyEntry.STATUS_SUCCEEDED: return "\uf00c"
        }
        return ""
    }

    function statusColor(status) {
        switch (status) {
        case UserCalibrationBatchApplyEntry.STATUS_FAILED:
        case UserCalibrationBatchApplyEntry.STATUS_PARTIALLY_APPLIED: return ZyloColors.corvixAccentRed
        case UserCalibrationBatchApplyEntry.STATUS_SUCCEEDED: return ZyloColors.corvixAccentGreen
        }
        return "grey"
    }

    contentItem: Column {
        spacing: 8

        Row {
            id: topRow
            width: parent.width
            height: 40
            spacing: 8
            Label {
                height: 40
                text: qsTr("Queue")
                font.pixelSize: 16
                font.bold: true
                verticalAlignment: Text.AlignVCenter
            }
            Item { width: topRow.width - 90 - 70 - 60 - 3 * topRow.spacing; height: 1 }
            FaIconButton {
                objectName: "addFilesButton"
                width: 90
                height: 40
                faIconText: "\uf067"
                enabled: !applyDialog.applying
                onClicked: filesDialog.start()
            }
            Button {
                id: emptyQueueButton
                objectName: "emptyQueueButton"
                width: 70
                height: 40
                enabled: !applyDialog.applying && applyDialog.queueSize > 0
                onClicked: applyDialog.queue.removeAll()
                background: Rectangle {
                    radius: 4
                    color: emptyQueueButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
                    opacity: emptyQueueButton.enabled ? 1 : 0.25
                }
                contentItem: Text {
                    text: "\uf03a \uf00d"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 18
                    color: emptyQueueButton.hovered ? "black" : "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        Rectangle {
            width: parent.width
            height: parent.height - topRow.height - progressRow.height - 2 * parent.spacing
            color: "transparent"
            border.color: "#22222f"

            Rectangle {
                objectName: "emptyQueueText"
                visible: applyDialog.queueSize === 0
                anchors.centerIn: parent
                width: emptyText.implicitWidth + 40
                height: emptyText.implicitHeight + 24
                radius: 6
                color: "transparent"
                border.color: "#22222f"
                Text {
                    id: emptyText
                    anchors.centerIn: parent
                    text: qsTr("No files in the queue")
                    font.pixelSize: 20
                    color: "white"
                }
            }

            ListView {
                id: queueList
                objectName: "queueList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: applyDialog.queue ? applyDialog.queue.entries : null
                delegate: Rectangle {
                    id: line
                    required property var item
                    required property int index
                    width: queueList.width
                    height: 36
                    color: (index & 1) === 0 ? "#22222f" : "transparent"
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.right: statusText.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.item.file
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: "white"
                        elide: Text.ElideMiddle
                    }
                    Text {
                        id: statusText
                        objectName: "statusGlyph"
                        anchors.right: removeButton.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        text: applyDialog.statusGlyph(line.item.status)
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 24
                        color: applyDialog.statusColor(line.item.status)
                        horizontalAlignment: Text.AlignHCenter
                    }
                    FaIconButton {
                        id: removeButton
                        objectName: "removeEntryButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        faIconText: "\uf00d"
                        faIconPixelSize: 18
                        enabled: !applyDialog.applying
                        onClicked: applyDialog.queue.remove(line.index)
                    }
                }
            }
        }

        Row {
            id: progressRow
            objectName: "progressRow"
            height: 36
            spacing: 10
            enabled: applyDialog.queueSize > 0
            opacity: enabled ? 1 : 0.3
            ProgressBar {
                objectName: "progressBar"
                anchors.verticalCenter: parent.verticalCenter
                width: 520
                from: 0
                to: 1
                value: applyDialog.queue ? applyDialog.queue.progress : 0
            }
            Text {
                objectName: "countText"
                anchors.verticalCenter: parent.verticalCenter
                text: (applyDialog.queue ? Math.max(0, applyDialog.queue.numSucceeded) : 0) + " / " + applyDialog.queueSize
                font.pixelSize: 16
                font.bold: true
                color: "white"
            }
            Rectangle {
                objectName: "failedBox"
                visible: applyDialog.queue ? applyDialog.queue.numFailed > 0 : false
                anchors.verticalCenter: parent.verticalCenter
                width: failedText.implicitWidth + 12
                height: failedText.implicitHeight + 6
                color: "transparent"
                border.width: 2
                border.color: ZyloColors.zyloAccentRed
                Text {
                    id: failedText
                    objectName: "failedText"
                    anchors.centerIn: parent
                    text: qsTr("%1 failed").arg(applyDialog.queue ? applyDialog.queue.numFailed : 0)
                    font.pixelSize: 16
                    font.bold: true
                    color: ZyloColors.zyloAccentRed
                }
            }
        }
    }

    footer: Rectangle {
        implicitHeight: 40
        color: "#22222b"
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Button {
                objectName: "applyButton"
                width: Math.max(150, implicitWidth)
                text: qsTr("Apply To Files")
                enabled: applyDialog.queueSize > 0 && !applyDialog.applying
                onClicked: applyDialog.requestStart()
            }
            Button {
                id: stopButton
                objectName: "stopButton"
                visible: applyDialog.applying
                text: qsTr("Stop")
                onClicked: applyDialog.queue.cancel()
                contentItem: Text {
                    text: stopButton.text
                    color: "black"
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: 4
                    color: stopButton.down ? Qt.darker(ZyloColors.corvixAccentDestructiveButtonBackground, 1.3)
                                           : ZyloColors.corvixAccentDestructiveButtonBackground
                }
            }
            Button {
                objectName: "closeButton"
                visible: !applyDialog.applying
                text: qsTr("Close")
                onClicked: applyDialog.accept()
            }
        }
    }

    BridgeFileDialog {
        id: filesDialog
        objectName: "filesDialog"
        ucModel: applyDialog.ucModel
        title: qsTr("Select Files To Receive Calibration")
        selectExisting: true
        selectMultiple: true
        nameFilters: [UserCalShared.imageryFilesTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onChosen: (url, urls) => applyDialog.addFiles(urls)
    }

    Qorir.ConfirmationDialog {
        id: removalConfirmation
        objectName: "removalConfirmation"
        parent: Overlay.overlay
        title: qsTr("Confirm")
        text: qsTr("This calibration holds corrections only. Applying it will remove the calibration stored in every file of the queue.")
        confirmButtonText: qsTr("Remove and Apply")
        denyButtonText: qsTr("Don't Apply")
        onAccepted: applyDialog.queue.start()
    }
}
