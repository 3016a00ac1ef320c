import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The exports that fit an image view's document: the current image, a
// series of images and a movie of a multi-frame file, and outside the
// player a player package and an extract. A choice closes the popup, then
// asks the module for its dialog; a data-loss warning heads the list while
// the fused sources are not aligned.
Popup {
    id: exportActionsPopup

    required property Backend backend
    required property DocumentModel documentModel

    property int buttonWidth: 300
    readonly property bool isMultipleFrameFile: !!(documentModel && documentModel.isFile && documentModel.filePlayer
                                                   && (documentModel.filePlayer.opened || documentModel.filePlayer.opening)
                                                   && documentModel.filePlayer.numFrames > 1)
    readonly property bool hasStaticBlixVisibleFile: !!documentModel && String(documentModel.staticVisibleFileUrl) !== ""

    // The edition; its opener may say the other one (the tests do).
    property bool playerEdition: !backend || backend.isPlayer

    signal showExportDialog(int mode)
    signal showExtractDialog()

    // A missing document reads as a file that is not live: only the
    // current image is offered for it.
    function isLive() {
        return !!(documentModel && documentModel.isLive)
    }
    function isPlayer() {
        return playerEdition
    }
    // The document may go before the flag that follows it does.
    function isNotAlignedWarningVisible() {
        if (!documentModel)
            return false
        if (hasStaticBlixVisibleFile)
            return !documentModel.hasImageAlign
        if (documentModel.isDual)
            return !documentModel.hasTimeAlign || documentModel.timeAlignMayBeInvalid
        return false
    }
    function isExportMultipleImagesButtonVisible() {
        return !isLive() && isMultipleFrameFile
    }
    function isExportMovieButtonVisible() {
        return !isLive() && isMultipleFrameFile
    }
    function isExportOBXButtonVisible() {
        return !isPlayer() && !!documentModel && !isLive() && !documentModel.isObxFile
    }
    function isExtractButtonVisible() {
        return !isPlayer() && !!documentModel && !isLive()
    }
    // From the five rules, never from the rows' visible state: the opener
    // reads the height to place the popup before it opens.
    function computeHeight() {
        const s = columnLayout.spacing
        let h = 0
        if (isNotAlignedWarningVisible())
            h += warningTitle.Layout.preferredHeight + warningDescription.Layout.preferredHeight + 2 * s
        h += exportCurrentImageButton.Layout.preferredHeight + s
        const rows = [[isExportMultipleImagesButtonVisible(), exportMultipleImagesButton],
                      [isExportMovieButtonVisible(), exportMovieButton],
                      [isExportOBXButtonVisible(), exportOBXButton],
                      [isExtractButtonVisible(), extractButton]]
        for (const row of rows) {
            if (row[0])
                h += row[1].Layout.preferredHeight + s
        }
        return h - s + 2 * padding
    }
    function choose(mode) {
        close()
        showExportDialog(mode)
    }

    padding: 5
    width: buttonWidth + 2 * padding
    height: computeHeight()
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component ExportButton: FaIconWithTextButton {
        designedWidth: exportActionsPopup.buttonWidth
        Layout.preferredWidth: designedWidth
        Layout.preferredHeight: designedHeight
    }
    // The face of the two rows with a drawn icon: the style's four button
    // colours over the whole button, the icon, then the text.
    component DrawnFace: Rectangle {
        id: face
        required property Button button
        default property alias iconData: iconHolder.data
        anchors.fill: parent
        radius: 4
        color: button.down || (button.hovered && button.highlighted) ? "#2F2F37"
             : button.hovered ? "#48484F"
             : button.highlighted ? "#22222B" : "#3B3B43"
        Item {
            id: iconHolder
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 46
        }
        Text {
            anchors.left: iconHolder.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: face.button.designedWidth - iconHolder.width
            text: face.button.translatableText
            textFormat: Text.PlainText
            font: face.button.font
            color: face.button.highlighted ? "#5AABFF" : "#FAFAFA"
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
    }

    ColumnLayout {
        id: columnLayout
        objectName: "columnLayout"
        anchors.fill: parent
        spacing: 5

        Label {
            id: warningTitle
            objectName: "warningTitle"
            visible: exportActionsPopup.isNotAlignedWarningVisible()
            Layout.preferredWidth: exportActionsPopup.buttonWidth
            Layout.preferredHeight: 30
            padding: 4
            color: ZyloColors.zyloAccentOrange
            font.bold: true
            font.pixelSize: 16
            text: qsTr("Warning - Data Loss")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            background: Rectangle { color: "black"; border.width: 0 }
        }
        Label {
            id: warningDescription
            objectName: "warningDescription"
            visible: exportActionsPopup.isNotAlignedWarningVisible()
            Layout.preferredWidth: exportActionsPopup.buttonWidth
            Layout.preferredHeight: 120
            padding: 8
            color: ZyloColors.zyloAccentOrange
            font.pixelSize: 14
            text: qsTr("The sources are not fully aligned. Any products created from this menu will be incomplete and/or misaligned.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            background: Rectangle {
                color: "black"
                radius: 4
                border.width: 1
                border.color: Qt.darker(ZyloColors.zyloAccentOrange, 1.2)
            }
        }
        ExportButton {
            id: exportCurrentImageButton
            objectName: "exportCurrentImageButton"
            faIconText: "\uf1c5"
            translatableText: qsTr("Export Current Image...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_CURRENT_IMAGE)
        }
        ExportButton {
            id: exportMultipleImagesButton
            objectName: "exportMultipleImagesButton"
            visible: exportActionsPopup.isExportMultipleImagesButtonVisible()
            //: A series of images like a movie, each image a separate file
            translatableText: qsTr("Export Multiple Images...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_MULTIPLE_IMAGES)
            DrawnFace {
                button: exportMultipleImagesButton
                MultipleImagesIcon {
                    objectName: "multipleImagesIcon"
                    anchors.fill: parent
                    hovered: exportMultipleImagesButton.hovered
                }
            }
        }
        ExportButton {
            id: exportMovieButton
            objectName: "exportMovieButton"
            visible: exportActionsPopup.isExportMovieButtonVisible()
            faIconText: "\uf1c8"
            //: A video file that an ordinary computer plays
            translatableText: qsTr("Export Movie...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_MOVIE)
        }
        ExportButton {
            id: exportOBXButton
            objectName: "exportOBXButton"
            visible: exportActionsPopup.isExportOBXButtonVisible()
            //: A package file for the player edition; the product name stays untranslated
            translatableText: qsTr("Export for Orbanel Player...")
            onClicked: exportActionsPopup.choose(ExportModel.MODE_OBX_PLAYER)
            DrawnFace {
                button: exportOBXButton
                Item {
                    objectName: "exportObxIconItem"
                    anchors.fill: parent
                    ObxFileIcon { anchors.centerIn: parent }
                }
            }
        }
        ExportButton {
            id: extractButton
            objectName: "extractButton"
            visible: exportActionsPopup.isExtractButtonVisible()
            faIconText: "\uf0c4"
            //: Extracts a part of the open file and saves it as a new file
            translatableText: qsTr("Extract File...")
            onClicked: {
                exportActionsPopup.close()
                exportActionsPopup.showExtractDialog()
            }
        }
    }
}
