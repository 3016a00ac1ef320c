import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The export choices of an image view: the current image, several images, a
// movie, and outside the player a player package and an extract. Each
// choice closes the popup and asks the module for its dialog; a warning
// heads the list while the two sources of a pair are not aligned.
Popup {
    id: exportActionsPopup

    required property Backend backend
    required property DocumentModel documentModel

    signal showExportDialog(int mode)
    signal showExtractDialog()

    readonly property int buttonHeight: 40
    readonly property int itemSpacing: 5

    function notAligned() {
        const doc = documentModel
        if (!doc)
            return false
        if (doc.staticVisibleFileUrl !== "")
            return !doc.hasImageAlign
        return doc.isDual && (!doc.hasTimeAlign || doc.timeAlignMayBeInvalid)
    }
    function isLive() {
        return !!(documentModel && documentModel.isLive)
    }
    function hasSeveralFrames() {
        const player = documentModel ? documentModel.filePlayer : null
        return !!(player && !isLive() && player.numFrames > 1 && (player.opened || player.opening))
    }
    function isPlayer() {
        return backend ? backend.isPlayer : true
    }
    // The heights of the shown items with the spacing between them, from the
    // same conditions that show them.
    function shownItemsHeight() {
        const heights = []
        if (notAligned())
            heights.push(30, 120)
        heights.push(buttonHeight)
        if (hasSeveralFrames())
            heights.push(buttonHeight, buttonHeight)
        if (!isPlayer() && !isLive() && !(documentModel && documentModel.isObxFile))
            heights.push(buttonHeight)
        if (!isPlayer() && !isLive())
            heights.push(buttonHeight)
        let sum = 0
        for (const h of heights)
            sum += h
        return sum + itemSpacing * (heights.length - 1)
    }
    function choose(mode) {
        close()
        showExportDialog(mode)
    }

    padding: 5
    width: 310
    height: shownItemsHeight() + 2 * padding
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component ActionButton: Button {
        id: actionButton
        property string glyph: ""
        property string label: ""
        Layout.preferredWidth: 300
        Layout.preferredHeight: exportActionsPopup.buttonHeight
        padding: 0
        contentItem: RowLayout {
            spacing: 0
            Text {
                text: actionButton.glyph
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                color: ZyloColors.cameraBarForegroundColor
                horizontalAlignment: Text.AlignHCenter
                Layout.preferredWidth: 46
            }
            Text {
                text: actionButton.label
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                color: ZyloColors.cameraBarForegroundColor
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        spacing: exportActionsPopup.itemSpacing

        Label {
            objectName: "exportWarningTitle"
            visible: exportActionsPopup.notAligned()
            text: qsTr("Warning - Data Loss")
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 16
            color: ZyloColors.zyloAccentOrange
            Layout.preferredHeight: 30
        }
        Rectangle {
            visible: exportActionsPopup.notAligned()
            Layout.preferredWidth: 300
            Layout.preferredHeight: 120
            radius: 4
            color: "transparent"
            border.color: Qt.darker(ZyloColors.zyloAccentOrange, 1.2)
            Label {
                anchors.fill: parent
                anchors.margins: 6
                text: qsTr("The sources are not fully aligned. Any products created from this menu will be incomplete and/or misaligned.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                color: ZyloColors.zyloAccentOrange
            }
        }
        ActionButton {
            objectName: "exportCurrentImageButton"
            glyph: "\uf1c5"
            label: qsTr("Export Current Image...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_CURRENT_IMAGE)
        }
        ActionButton {
            objectName: "exportMultipleImagesButton"
            visible: exportActionsPopup.hasSeveralFrames()
            glyph: "\uf24d"
            label: qsTr("Export Multiple Images...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_MULTIPLE_IMAGES)
        }
        ActionButton {
            objectName: "exportMovieButton"
            visible: exportActionsPopup.hasSeveralFrames()
            glyph: "\uf1c8"
            label: qsTr("Export Movie...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_MOVIE)
        }
        ActionButton {
            objectName: "exportPlayerPackageButton"
            visible: !exportActionsPopup.isPlayer() && !exportActionsPopup.isLive()
                     && !(exportActionsPopup.documentModel && exportActionsPopup.documentModel.isObxFile)
            glyph: "\uf1c6"
            label: qsTr("Export for Orbanel Player...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_OBX_PLAYER)
        }
        ActionButton {
            objectName: "extractFileButton"
            visible: !exportActionsPopup.isPlayer() && !exportActionsPopup.isLive()
            glyph: "\uf0c4"
            label: qsTr("Extract File...")
            onClicked: {
                exportActionsPopup.close()
                exportActionsPopup.showExtractDialog()
            }
        }
    }
}
