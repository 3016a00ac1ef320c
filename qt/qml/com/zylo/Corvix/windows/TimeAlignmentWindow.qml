import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix as Corvix
import com.zylo.qorir
import com.zylo.qorui

// The time alignment wizard of an infrared and visible pair: made hidden by
// the fusion tools popup and kept; every showing starts a new time
// alignment run on the configuration step, closing it cancels the run and
// only hides it, and a close is refused while the run's start is busy. The
// banner, the page of the model's step and the step buttons follow the
// document's time alignment model; the information dialogs and the message
// dialog lie outside the busy lock.
ApplicationWindow {
    id: timeAlignmentWindow

    required property Corvix.Backend backend
    required property DocumentModel documentModel
    required property Corvix.ImageryViewModuleModel imageryViewModuleModel

    readonly property TimeAlignmentModel timeAlignment: documentModel ? documentModel.timeAlignment : null

    function getTitle() {
        //: The wizard's window title; BLIX stays untranslated.
        return qsTr("BLIX Time Alignment") + " - "
               + (imageryViewModuleModel ? imageryViewModuleModel.sourceCameraIdentity : "")
    }

    width: 960
    height: 768
    minimumWidth: 960
    minimumHeight: 768
    title: getTitle()

    onVisibleChanged: {
        if (visible && timeAlignment)
            timeAlignment.start()
    }
    onClosing: (close) => {
        if (timeAlignment && timeAlignment.busy) {
            close.accepted = false
            return
        }
        if (timeAlignment)
            timeAlignment.cancel()
    }
    // Gone with its module while shown: the run ends.
    Component.onDestruction: {
        if (visible && timeAlignment)
            timeAlignment.cancel()
    }

    // Finish closes the window before the worker has stored the alignment
    // with the recording: a store that failed brings the window back to say
    // so.
    Connections {
        target: timeAlignmentWindow.timeAlignment
        function onSaveFailed() {
            timeAlignmentWindow.show()
            timeAlignmentWindow.raise()
            messageDialog.title = qsTr("Time Alignment")
            messageDialog.text = qsTr("The alignment could not be saved with the recording; the document keeps it until it is closed.")
            messageDialog.open()
        }
    }

    Shortcut {
        objectName: "manufacturingModeShortcut"
        sequence: "Ctrl+Shift+M"
        context: Qt.WindowShortcut
        enabled: timeAlignmentWindow.visible
        onActivated: {
            if (timeAlignmentWindow.documentModel)
                timeAlignmentWindow.documentModel.alignment.mfgMode = !timeAlignmentWindow.documentModel.alignment.mfgMode
        }
    }

    ColumnLayout {
        objectName: "contentColumn"
        anchors.fill: parent
        spacing: 0
        enabled: !(timeAlignmentWindow.timeAlignment && timeAlignmentWindow.timeAlignment.busy)

        Corvix.TimeAlignmentProgressBanner {
            id: banner
            objectName: "progressBanner"
            Layout.fillWidth: true
            Layout.preferredHeight: designedHeight
            documentModel: timeAlignmentWindow.documentModel
            alignmentWindowWidth: timeAlignmentWindow.width
        }

        StackLayout {
            id: stepStack
            objectName: "stepStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: timeAlignmentWindow.timeAlignment ? timeAlignmentWindow.timeAlignment.step : 0

            Corvix.ConfigurationForm {
                objectName: "configurationForm"
                documentModel: timeAlignmentWindow.documentModel
                backend: timeAlignmentWindow.backend
                syncCableInfoDialog: syncCableInfoDialog
                transportLayerTimeInfoDialog: transportLayerTimeInfoDialog
                precisionTimeProtocolInfoDialog: precisionTimeProtocolInfoDialog
                genericMessageDialog: messageDialog
            }
            Corvix.AdjustConfirmOffsetForm {
                objectName: "adjustConfirmOffsetForm"
                documentModel: timeAlignmentWindow.documentModel
                backend: timeAlignmentWindow.backend
                genericMessageDialog: messageDialog
            }
        }

        RowLayout {
            objectName: "stepButtonsRow"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 8

            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: {
                    if (timeAlignmentWindow.timeAlignment)
                        timeAlignmentWindow.timeAlignment.cancel()
                    timeAlignmentWindow.close()
                }
            }
            Button {
                objectName: "previousButton"
                text: qsTr("Previous")
                enabled: timeAlignmentWindow.timeAlignment ? timeAlignmentWindow.timeAlignment.canPrev : false
                onClicked: timeAlignmentWindow.timeAlignment.prev()
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 10
            }
            Button {
                objectName: "nextButton"
                text: qsTr("Next")
                enabled: timeAlignmentWindow.timeAlignment ? timeAlignmentWindow.timeAlignment.canNext : false
                onClicked: timeAlignmentWindow.timeAlignment.next()
            }
            Button {
                objectName: "finishButton"
                text: qsTr("Finish")
                enabled: timeAlignmentWindow.timeAlignment ? timeAlignmentWindow.timeAlignment.canFinish : false
                onClicked: {
                    timeAlignmentWindow.timeAlignment.finish()
                    timeAlignmentWindow.close()
                }
            }
            Button {
                objectName: "applyButton"
                text: qsTr("Apply")
                enabled: timeAlignmentWindow.timeAlignment ? timeAlignmentWindow.timeAlignment.canFinish : false
                onClicked: timeAlignmentWindow.timeAlignment.apply()
            }
        }
    }

    Corvix.SyncCableInfoDialog {
        id: syncCableInfoDialog
        objectName: "syncCableInfoDialog"
    }
    Corvix.TransportLayerTimeInfoDialog {
        id: transportLayerTimeInfoDialog
        objectName: "transportLayerTimeInfoDialog"
    }
    Corvix.PrecisionTimeProtocolInfoDialog {
        id: precisionTimeProtocolInfoDialog
        objectName: "precisionTimeProtocolInfoDialog"
    }
    Corvix.GenericMessageDialog {
        id: messageDialog
        objectName: "messageDialog"
    }
}
