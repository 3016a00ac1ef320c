import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The progress of an installer's download, as the update model reports it:
// the percentage beside a bar and "Cancel" while it runs; at 100 % a green
// bar with a check mark, "Open File Location" and "Close"; after a failure
// the model's error text and "Close". Only its buttons close it (and the
// first end of a download in its life); each closes it before it tells the
// model.
Popup {
    id: downloadProgressPopup

    required property Backend backend
    // The model the view follows: the root object's update model.
    property QtObject updateModel: backend ? backend.appUpdateModel : null

    readonly property real percentage: updateModel ? Number(updateModel.downloadPercentage) : 0
    readonly property bool failed: updateModel ? updateModel.errorOccurred === true : false

    width: 450
    height: 160
    closePolicy: Popup.NoAutoClose
    modal: false

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175; easing.type: Easing.Linear }
    }

    // Serves once: the first end of a download during the popup's life
    // closes it.
    function downloadingFileChangedHandler() {
        const model = backend ? backend.appUpdateModel : null
        if (!model || model.downloadingFile)
            return
        close()
        model.downloadingFileChanged.disconnect(downloadingFileChangedHandler)
    }

    function cancel() {
        close()
        if (updateModel)
            updateModel.cancelDownloadOfSelectedVersion()
    }

    // The folder is opened only when it is an existing local folder.
    function openFileLocation() {
        close()
        if (!updateModel)
            return
        const target = String(updateModel.targetLocalFile)
        updateModel.userDoneWithDownloadOfSelectedVersion()
        backend.openLocalFolder(PathUtil.directoryFromFullPath(target))
    }

    function finish() {
        close()
        if (updateModel)
            updateModel.userDoneWithDownloadOfSelectedVersion()
    }

    Component.onCompleted: {
        if (backend && backend.appUpdateModel)
            backend.appUpdateModel.downloadingFileChanged.connect(downloadingFileChangedHandler)
    }

    contentItem: ColumnLayout {
        Text {
            Layout.preferredWidth: downloadProgressPopup.width - 20
            Layout.preferredHeight: 16
            Layout.bottomMargin: 8
            text: qsTr("Download Progress")
            textFormat: Text.PlainText
            color: ZyloColors.cameraBarForegroundColor
            font.pixelSize: 15
            wrapMode: Text.NoWrap
        }
        RowLayout {
            objectName: "progressRow"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            visible: !downloadProgressPopup.failed
            Text {
                id: percentDoneText
                objectName: "percentDoneText"
                Layout.preferredWidth: 50
                Layout.preferredHeight: 20
                text: downloadProgressPopup.percentage + "%"
                textFormat: Text.PlainText
                color: ZyloColors.cameraBarForegroundColor
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            ProgressBar {
                id: progressBar
                objectName: "progressBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 30
                Layout.rightMargin: 5
                from: 0
                to: 1
                value: downloadProgressPopup.percentage / 100
                visible: downloadProgressPopup.percentage < 100
            }
            Rectangle {
                objectName: "completeBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 30
                Layout.rightMargin: 2
                color: ZyloColors.corvixAccentGreen
                border.width: 0
                visible: downloadProgressPopup.percentage === 100
                Text {
                    anchors.centerIn: parent
                    text: "\uf00c"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 26
                    color: "black"
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Text {
            objectName: "errorText"
            Layout.preferredWidth: downloadProgressPopup.width - 20
            Layout.fillHeight: true
            Layout.bottomMargin: 8
            visible: downloadProgressPopup.failed
            text: downloadProgressPopup.updateModel ? String(downloadProgressPopup.updateModel.errorMessage) : ""
            textFormat: Text.PlainText
            color: ZyloColors.zyloAccentOrange
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        Item {
            Layout.fillHeight: true
            visible: downloadProgressPopup.failed
        }
        Button {
            id: cancelButton
            objectName: "cancelButton"
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 4
            Layout.bottomMargin: 2
            leftPadding: 10
            rightPadding: 10
            text: qsTr("Cancel")
            visible: downloadProgressPopup.percentage < 100 && !downloadProgressPopup.failed
            onClicked: downloadProgressPopup.cancel()
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.rightMargin: 4
            Layout.bottomMargin: 2
            visible: !cancelButton.visible
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "openFolderButton"
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Open File Location")
                visible: !downloadProgressPopup.failed
                onClicked: downloadProgressPopup.openFileLocation()
            }
            Button {
                objectName: "closeButton"
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Close")
                onClicked: downloadProgressPopup.finish()
            }
        }
    }
}
