import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The zoom popup of an image view: a percentage field (10 to 1000) that
// zooms as it is edited, and Zoom to Fit. Closed without a confirmed choice
// it puts back the zoom it was opened with.
Popup {
    id: zoomActionsPopup

    required property Backend backend
    required property var documentModel
    required property var imageryViewModuleModel
    required property var roiImageView

    property real originalZoom: 1.0
    property bool keepZoomOnClose: false
    property alias zoomTextFieldText: zoomTextField.text

    function acceptable(text) {
        if (!/^[0-9]+$/.test(text))
            return false
        const value = Number(text)
        return value >= 10 && value <= 1000
    }

    width: 160
    height: 100
    padding: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    onAboutToShow: {
        backend.fileDropAreaVisible = false
        keepZoomOnClose = false
        zoomTextField.forceActiveFocus()
    }
    onAboutToHide: {
        backend.fileDropAreaVisible = true
        if (!keepZoomOnClose && documentModel)
            documentModel.imageViewZoom = originalZoom
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        RowLayout {
            TextField {
                id: zoomTextField
                objectName: "zoomTextField"
                property string previousText: ""
                Layout.preferredWidth: 70
                inputMethodHints: Qt.ImhDigitsOnly
                onTextChanged: {
                    if (text !== previousText && zoomActionsPopup.acceptable(text) && zoomActionsPopup.documentModel)
                        zoomActionsPopup.documentModel.imageViewZoom = Number(text) / 100
                    previousText = text
                }
                onAccepted: {
                    if (!zoomActionsPopup.acceptable(text))
                        return
                    zoomActionsPopup.keepZoomOnClose = true
                    zoomActionsPopup.close()
                }
            }
            Label {
                text: "%"
                color: "white"
            }
        }
        Button {
            objectName: "zoomPopupFitButton"
            Layout.fillWidth: true
            text: qsTr("Zoom to Fit")
            onClicked: {
                if (zoomActionsPopup.documentModel)
                    zoomActionsPopup.documentModel.imageViewZoom = 0
                zoomActionsPopup.keepZoomOnClose = true
                zoomActionsPopup.close()
            }
        }
    }
}
