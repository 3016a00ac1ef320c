import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui

// The zoom of an alignment image view as a whole percentage (the scale in
// use, also while the view fits its picture); a click turns it into a field
// of 10 to 1000 per cent with a check that applies the number and a cross
// that leaves the zoom alone. Return or the keypad's Enter apply an
// acceptable number; losing the focus or Escape leaves the edit open, and a
// user may end it by writing false to `editInProgress`.
Item {
    id: editButton

    property AlignmentImageView alignmentImageView
    property bool editInProgress: false
    property int percentEditButtonOrTextFieldWidth: 63
    property int saveOrCancelButtonWidth: 45
    property int actionButtonsTotalWidth: saveOrCancelButtonWidth * 2 + 15
    property int designedShortWidth: percentEditButtonOrTextFieldWidth
    property int designedLongWidth: percentEditButtonOrTextFieldWidth + actionButtonsTotalWidth + 5
    property int designedHeight: 24
    property int textPixelSize: 15
    property int iconPixelSize: 16
    property color borderColor: ZyloColors.cameraBarForegroundColor

    // The scale in use in whole per cent, a half rounded up.
    function percentNumberText() {
        return alignmentImageView ? (alignmentImageView.actualZoom * 100).toFixed(0) : ""
    }

    function acceptEdit() {
        alignmentImageView.zoom = parseInt(zoomTextField.text, 10) / 100
        editInProgress = false
    }

    function cancelEdit() {
        editInProgress = false
    }

    function startEdit() {
        zoomTextField.text = percentNumberText()
        editInProgress = true
        zoomTextField.focus = true
        zoomTextField.forceActiveFocus()
    }

    RowLayout {
        Button {
            id: zoomPercentageButton
            objectName: "zoomPercentageButton"
            Layout.preferredWidth: editButton.percentEditButtonOrTextFieldWidth
            Layout.preferredHeight: editButton.designedHeight
            visible: !editButton.editInProgress
            padding: 0
            ToolTip.text: qsTr("Edit Zoom Percentage (10% - 1000%)")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.timeout: 2000
            onClicked: editButton.startEdit()
            contentItem: Label {
                objectName: "zoomPercentageLabel"
                anchors.fill: parent
                text: editButton.percentNumberText() + "%"
                color: ZyloColors.cameraBarForegroundColor
                font.pixelSize: editButton.textPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 4
                border.width: 1
                border.color: editButton.borderColor
                color: zoomPercentageButton.pressed ? "#555555" : zoomPercentageButton.hovered ? "#333333" : "#000000"
            }
        }

        TextField {
            id: zoomTextField
            objectName: "zoomTextField"
            Layout.preferredWidth: editButton.percentEditButtonOrTextFieldWidth
            Layout.preferredHeight: editButton.designedHeight
            visible: editButton.editInProgress
            topPadding: 0
            bottomPadding: 1
            validator: IntValidator { bottom: 10; top: 1000 }
            horizontalAlignment: TextInput.AlignHCenter
            color: "#FFFFFF"
            font.pixelSize: editButton.textPixelSize
            selectByMouse: true
            selectionColor: "#000080"
            Keys.priority: Keys.BeforeItem
            Keys.onPressed: (event) => {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && acceptableInput) {
                    editButton.acceptEdit()
                    event.accepted = true
                } else {
                    event.accepted = false
                }
            }
            background: Rectangle {
                objectName: "zoomTextFieldBackground"
                color: "#000000"
                radius: 4
                border.width: 1
                border.color: zoomTextField.acceptableInput ? "#FFFFFF" : "red"
                Label {
                    anchors.right: parent.right
                    anchors.rightMargin: 5
                    anchors.verticalCenter: parent.verticalCenter
                    text: "%"
                    color: "white"
                    font.pixelSize: editButton.textPixelSize
                }
            }
        }

        RowLayout {
            id: setZoomButtonsRowLayout
            objectName: "setZoomButtonsRowLayout"
            Layout.preferredWidth: editButton.actionButtonsTotalWidth
            Layout.preferredHeight: editButton.designedHeight
            visible: editButton.editInProgress
            spacing: 5

            Item {
                Layout.fillWidth: true
            }
            Button {
                id: setZoomButton
                objectName: "setZoomButton"
                Layout.preferredWidth: editButton.saveOrCancelButtonWidth
                Layout.preferredHeight: editButton.designedHeight
                topPadding: 0
                bottomPadding: 0
                enabled: zoomTextField.acceptableInput
                onClicked: editButton.acceptEdit()
                contentItem: Text {
                    text: "\uf00c"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: editButton.iconPixelSize
                    color: ZyloColors.corvixAccentGreen
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Button {
                id: cancelZoomButton
                objectName: "cancelZoomButton"
                Layout.preferredWidth: editButton.saveOrCancelButtonWidth
                Layout.preferredHeight: editButton.designedHeight
                topPadding: 0
                bottomPadding: 0
                onClicked: editButton.cancelEdit()
                contentItem: Text {
                    text: "\uf00d"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: editButton.iconPixelSize
                    color: ZyloColors.corvixAccentRed
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
