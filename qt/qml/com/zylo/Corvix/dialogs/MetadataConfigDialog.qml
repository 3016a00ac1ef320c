import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The metadata fields dialog: one switch per frame-information field of a
// document, on while the field's name is in the document's filter. Every
// toggle changes the filter at once, so the metadata module follows while
// the dialog is open; OK keeps the edits, Cancel restores the selection of
// the opening from the document's backup. Every edit marks the workspace
// changed. Without a document (never given, or destroyed while open) every
// handler returns at once. Field names come from recordings: shown plain.
Dialog {
    id: dialog
    objectName: "metadataConfigDialog"

    required property Backend backend
    property DocumentModel document: null

    signal updateSwitches()

    width: 500
    height: 700
    //: Metadata configuration dialog, title text
    title: qsTr("Metadata Fields")
    modal: true
    clip: true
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

    onAboutToShow: {
        if (!document)
            return
        document.backupFrameInfoFilterBeforeEditing()
        updateSwitches()
    }
    onAccepted: {
        if (document)
            document.clearBackupFrameInfoFilter()
    }
    onRejected: {
        if (!document)
            return
        document.revertToBackupFrameInfoFilter()
        document.clearBackupFrameInfoFilter()
    }

    function selectAll(on) {
        if (!document)
            return
        if (on)
            document.frameInfoFilter.selectAll()
        else
            document.frameInfoFilter.unselectAll()
        updateSwitches()
        backend.workspaceDirty = true
    }

    contentItem: ColumnLayout {
        spacing: 10

        RowLayout {
            id: selectUnselectRowLayout
            spacing: 4
            Button {
                objectName: "selectAllButton"
                leftPadding: 10
                rightPadding: 10
                //: Metadata configuration dialog, button text
                text: qsTr("Select All")
                onClicked: dialog.selectAll(true)
            }
            Button {
                objectName: "unselectAllButton"
                leftPadding: 10
                rightPadding: 10
                //: Metadata configuration dialog, button text
                text: qsTr("Unselect All")
                onClicked: dialog.selectAll(false)
            }
            Item {
                Layout.fillWidth: true
            }
        }

        ListView {
            id: frameInfoEnabledList
            objectName: "frameInfoEnabledList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: dialog.document ? dialog.document.frameInfo : null
            ScrollBar.vertical: ScrollBar {
                id: verticalScrollBar
                objectName: "verticalScrollBar"
                policy: ScrollBar.AlwaysOn
                width: 14
                visible: frameInfoEnabledList.contentHeight > frameInfoEnabledList.height
            }

            delegate: Item {
                id: frameInfoDelegateItem
                objectName: "frameInfoDelegateItem"

                required property var model

                implicitHeight: 32
                implicitWidth: frameInfoEnabledList.width - (verticalScrollBar.visible ? 14 : 0)

                Switch {
                    id: frameInfoSwitch
                    objectName: "frameInfoSwitch"
                    anchors.fill: parent
                    text: dialog.backend.translateFromMetadataModuleContext(frameInfoDelegateItem.model.name)
                    checkable: true
                    checked: dialog.document ? dialog.document.frameInfoFilter.isInFilter(frameInfoDelegateItem.model.name)
                                             : false
                    onToggled: {
                        if (!dialog.document)
                            return
                        if (checked)
                            dialog.document.frameInfoFilter.addToFilter(frameInfoDelegateItem.model.name)
                        else
                            dialog.document.frameInfoFilter.removeFromFilter(frameInfoDelegateItem.model.name)
                        dialog.backend.workspaceDirty = true
                    }
                }

                Connections {
                    target: dialog
                    function onUpdateSwitches() {
                        if (dialog.document)
                            frameInfoSwitch.checked = dialog.document.frameInfoFilter.isInFilter(frameInfoDelegateItem.model.name)
                    }
                }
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
                font.pixelSize: 14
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
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                //: Button text to reject any changes and close the dialog
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
}
