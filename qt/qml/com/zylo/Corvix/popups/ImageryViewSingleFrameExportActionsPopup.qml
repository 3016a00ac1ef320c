import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The exports of a single frame: the current image and, outside the player
// for a file, a player package. A click closes the export actions popup and
// opens the export dialog in the button's mode unless it already shows.
Popup {
    id: singleFrameExportActionsPopup

    required property Backend backend
    required property var exportActionsPopup
    required property var exportDialog
    property int primaryLabelPixelSize: 12
    property int buttonHeight: 40
    property int buttonWidth: 230

    // Tested in this order, so that a missing model or document reads as
    // no package.
    function isExportOBXButtonVisible() {
        if (!backend || backend.isPlayer)
            return false
        if (!exportDialog || !exportDialog.model)
            return false
        const doc = exportDialog.model.documentModel
        if (!doc)
            return false
        return !doc.isLive
    }
    function choose(mode) {
        exportActionsPopup.close()
        if (exportDialog.visible)
            return
        exportDialog.model.exportMode = mode
        exportDialog.open()
    }

    padding: 5
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component ChoiceButton: Button {
        id: choiceButton
        Layout.preferredHeight: singleFrameExportActionsPopup.buttonHeight
        Layout.preferredWidth: singleFrameExportActionsPopup.buttonWidth
        onHoveredChanged: highlighted = hovered
        background: Rectangle {
            radius: 4
            color: choiceButton.highlighted ? "#48484F" : "#3B3B43"
        }
        contentItem: RowLayout {
            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                text: choiceButton.text
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: singleFrameExportActionsPopup.primaryLabelPixelSize
                fontSizeMode: Text.Fit
                wrapMode: Text.WordWrap
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        ChoiceButton {
            objectName: "exportCurrentImageButton"
            text: qsTr("Export Current Image...")
            onClicked: singleFrameExportActionsPopup.choose(ExportModel.MODE_CURRENT_IMAGE)
        }
        ChoiceButton {
            objectName: "exportOBXButton"
            visible: singleFrameExportActionsPopup.isExportOBXButtonVisible()
            text: qsTr("Export for Orbanel Player...")
            onClicked: singleFrameExportActionsPopup.choose(ExportModel.MODE_OBX_PLAYER)
        }
    }
}
