import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The palette chooser of one image view: the recently used palettes, a
// category choice and the palettes of all categories (each under its
// heading) or of the chosen one. Resting on a palette shows it on the
// picture at once; a click keeps it and closes the popup; any other close
// puts back the palette in use at the opening. Every palette button of the
// three sections follows the same rules, told once below (paletteHovered,
// paletteClicked). Palette indices are positions in the application's
// palette list, never positions in a section.
Popup {
    id: palettePopup

    required property Backend backend
    required property ImageryViewModuleModel model

    property int numItemsWide: 3
    property int titlePixelSize: 16
    property int subtitlePixelSize: 14
    property int primaryLabelPixelSize: 14
    property int itemSquareSizePixels: 36
    property int delegateWidth: 140
    property int delegateHeight: 70
    property int paletteSwatchWidth: 22
    property int paletteSwatchHeight: 50
    property bool closing: false
    property bool previewingPalette: getPreviewingPalette()
    property int originalIndexWhichIsHovered: -1
    property color previewingBorderColor: ZyloColors.zyloAccentOrange
    property int hoveredCount: 0
    // The document, also where `model` names a delegate's own data.
    property var imageryModel: model ? model.documentModel : null
    // Follows the document until the first opening takes its value.
    property int oldIndex: model?.documentModel?.paletteIndex ?? 0
    property bool newIndexChosen: false

    readonly property var paletteNames: backend && backend.corvixModel && backend.corvixModel.palettes
                                        ? backend.corvixModel.palettes.paletteNames : []
    // The category chosen; 0 is "All".
    readonly property int categoryIndex: categoryComboBox.currentIndex

    function getPreviewingPalette() {
        return imageryModel ? imageryModel.paletteIndex !== oldIndex : false
    }

    function paletteName(index) {
        return index >= 0 && index < paletteNames.length ? String(paletteNames[index]) : ""
    }

    // The image source of a palette's strip; the name is encoded, as user
    // palettes are named by their files.
    function swatchSource(internalName) {
        return "image://palettes/" + encodeURIComponent(internalName)
    }

    function writePalette(index) {
        if (imageryModel)
            imageryModel.paletteIndex = index
    }

    // A palette button's hover state changed. Moving from one button to the
    // next enters the new one before it leaves the old one, so the count
    // never reaches 0 in between and the picture passes from preview to
    // preview without the palette in use.
    function paletteHovered(hovered, index) {
        if (closing) {
            originalIndexWhichIsHovered = -1
            hoveredCount = 0
            return
        }
        if (hovered) {
            hoveredCount += 1
            oldtimer.stop()
            originalIndexWhichIsHovered = index
            writePalette(index)
            return
        }
        // A leave whose enter came before the opening reset the count
        // must not leave it below 0, where it would never restart the
        // timer.
        hoveredCount = Math.max(0, hoveredCount - 1)
        if (hoveredCount === 0)
            oldtimer.restart()
    }

    // A palette button was clicked: it is kept. Only the grids' entries
    // move to the front of the recently used palettes.
    function paletteClicked(index, entry) {
        closing = true
        newIndexChosen = true
        close()
        writePalette(index)
        if (entry && backend && backend.paletteRecentlyUsedModel)
            backend.paletteRecentlyUsedModel.addAsMostRecent(entry)
    }

    function frameVisible(index) {
        return !!imageryModel && (index === imageryModel.paletteIndex || index === oldIndex)
    }

    function frameColor(index) {
        const previewed = !!imageryModel && originalIndexWhichIsHovered === index && imageryModel.paletteIndex !== oldIndex
        return previewed ? previewingBorderColor : ZyloColors.zyloAccentBlue
    }

    width: delegateWidth * numItemsWide + 40
    height: 480
    topPadding: 2
    bottomPadding: 8
    leftPadding: 8
    rightPadding: 8
    clip: true

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        objectName: "palettePopupBackground"
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    onAboutToShow: {
        oldIndex = model && model.documentModel ? model.documentModel.paletteIndex : 0
        closing = false
        newIndexChosen = false
        hoveredCount = 0
    }
    // A restore still pending would later undo a palette chosen elsewhere:
    // the restore happens here, and the timer stops.
    onAboutToHide: {
        if (!newIndexChosen && model && model.documentModel)
            model.documentModel.paletteIndex = oldIndex
        oldtimer.stop()
    }

    // A palette button of any section: its frame shows the palette in use
    // at the opening (blue) and the one shown now (orange while previewed).
    component PaletteButton: Button {
        id: paletteButton
        // The palette's index in the application's list.
        property int paletteIndex: 0
        // The catalogue entry a click puts first in the recently used
        // palettes; null for the recently used buttons themselves.
        property var recentEntry: null
        property string readableName: ""
        property string internalName: ""
        property int labelPixelSize: 14
        property int swatchHeight: palettePopup.paletteSwatchHeight

        // An entry whose palette is missing from the list chooses nothing.
        enabled: paletteIndex >= 0
        hoverEnabled: true
        padding: 0
        onHoveredChanged: palettePopup.paletteHovered(hovered, paletteIndex)
        onClicked: palettePopup.paletteClicked(paletteIndex, recentEntry)

        background: Rectangle {
            objectName: "paletteButtonFrame"
            anchors.fill: parent
            anchors.margins: 2
            color: "#000000"
            border.width: 2
            radius: 4
            visible: palettePopup.frameVisible(paletteButton.paletteIndex)
            border.color: palettePopup.frameColor(paletteButton.paletteIndex)
        }
        contentItem: Rectangle {
            color: "transparent"
            Label {
                objectName: "paletteButtonName"
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: paletteButton.width - palettePopup.itemSquareSizePixels - 6
                height: paletteButton.height - 6
                text: paletteButton.readableName
                font.pixelSize: paletteButton.labelPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
            Image {
                objectName: "paletteButtonSwatch"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: palettePopup.paletteSwatchWidth
                height: paletteButton.swatchHeight
                sourceSize.width: 1
                sourceSize.height: 256
                source: paletteButton.internalName !== "" ? palettePopup.swatchSource(paletteButton.internalName) : ""
            }
        }
    }

    Timer {
        id: oldtimer
        objectName: "paletteRestoreTimer"
        interval: 100
        running: false
        repeat: false
        onTriggered: palettePopup.writePalette(palettePopup.oldIndex)
    }

    Rectangle {
        id: titleRectangle
        objectName: "paletteTitleRectangle"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 26
        color: "black"

        Label {
            objectName: "palettePopupTitle"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            //: The popup's title; the colour scheme that represents measurement ranges on the image
            text: qsTr("Palettes")
            color: "white"
            font.pixelSize: palettePopup.titlePixelSize
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            objectName: "paletteInUseName"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !palettePopup.previewingPalette
            text: palettePopup.paletteName(palettePopup.oldIndex)
            textFormat: Text.PlainText
            font.pixelSize: palettePopup.subtitlePixelSize
            font.bold: true
            color: palettePopup.previewingPalette ? palettePopup.previewingBorderColor : ZyloColors.zyloAccentBlue
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "palettePreviewName"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: palettePopup.previewingPalette
            function getText() {
                let text = ""
                if (palettePopup.imageryModel) {
                    text = palettePopup.paletteName(palettePopup.imageryModel.paletteIndex)
                    if (palettePopup.previewingPalette)
                        //: Suffix of the name of the palette being previewed, chosen by resting the pointer on it
                        text += " " + qsTr("(Previewing)")
                }
                return text
            }
            text: getText()
            textFormat: Text.PlainText
            font.pixelSize: palettePopup.subtitlePixelSize
            font.bold: true
            color: palettePopup.previewingPalette ? palettePopup.previewingBorderColor : ZyloColors.zyloAccentBlue
            horizontalAlignment: Text.AlignRight
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            border.width: 0
            color: ZyloColors.cameraBarBackgroundColor
        }
    }

    // ---- recently used ------------------------------------------------------
    Rectangle {
        id: recentlyUsedRectangle
        objectName: "recentlyUsedRectangle"
        // Sizes of this section's own buttons.
        property int delegateWidth: 224
        property int delegateHeight: 36
        property int numItemsWide: 2
        readonly property var recentList: palettePopup.backend && palettePopup.backend.paletteRecentlyUsedModel
                                          ? palettePopup.backend.paletteRecentlyUsedModel.lastFourPalettesListModel
                                          : null
        anchors.top: titleRectangle.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 100
        color: "transparent"

        Label {
            id: recentlyUsedTitleLabel
            objectName: "recentlyUsedTitleLabel"
            anchors.top: parent.top
            anchors.topMargin: 3
            anchors.left: parent.left
            anchors.right: parent.right
            height: 18
            //: Section label, a list of recently used color palettes
            text: qsTr("Recently Used", "color palettes")
            font.pixelSize: palettePopup.primaryLabelPixelSize
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
        Label {
            objectName: "noRecentlyUsedPalettesLabel"
            anchors.top: recentlyUsedTitleLabel.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            visible: !recentlyUsedRectangle.recentList || recentlyUsedRectangle.recentList.size === 0
            //: None, as in, there are no recently used color palettes
            text: qsTr("(none)", "color palettes")
            color: ZyloColors.zyloSecondaryCoolGray
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        GridLayout {
            id: recentlyUsedPalettesGridLayout
            objectName: "recentlyUsedPalettesGridLayout"
            anchors.top: recentlyUsedTitleLabel.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            height: recentlyUsedRectangle.delegateHeight * 2
            visible: !!recentlyUsedRectangle.recentList && recentlyUsedRectangle.recentList.size > 0
            columns: 2
            rows: 2
            columnSpacing: 0
            rowSpacing: 0

            Repeater {
                objectName: "recentlyUsedRepeater"
                model: recentlyUsedRectangle.recentList
                PaletteButton {
                    id: recentlyUsedSelectionButton
                    required property var modelData
                    required property int index
                    function entry() {
                        const list = recentlyUsedRectangle.recentList
                        return index >= 0 && list && list.size > index ? list.at(index) : null
                    }
                    function getOriginalIndex() {
                        const e = entry()
                        return e ? e.originalIndex : 0
                    }
                    function safeGetText() {
                        const e = entry()
                        return e ? e.readableName : ""
                    }
                    function safeGetInternalName() {
                        const e = entry()
                        return e ? e.internalName : ""
                    }
                    objectName: "recentlyUsedSelectionButton" + index
                    Layout.preferredWidth: recentlyUsedRectangle.delegateWidth
                    Layout.preferredHeight: recentlyUsedRectangle.delegateHeight
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                    paletteIndex: getOriginalIndex()
                    readableName: safeGetText()
                    internalName: safeGetInternalName()
                    labelPixelSize: 12
                    swatchHeight: recentlyUsedRectangle.delegateHeight - 12
                }
            }
        }
    }

    // ---- category -----------------------------------------------------------
    Rectangle {
        id: lineRectangle
        anchors.top: recentlyUsedRectangle.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: "gray"
    }

    Rectangle {
        id: categoryRectangle
        objectName: "categoryRectangle"
        anchors.top: lineRectangle.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        height: 36
        color: "transparent"

        RowLayout {
            anchors.fill: parent
            spacing: 8

            Label {
                id: categoryLabel
                Layout.preferredHeight: 18
                //: ComboBox label. Selecting a category of color palettes.
                text: qsTr("Category:")
                font.pixelSize: palettePopup.primaryLabelPixelSize
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
            }
            ComboBox {
                id: categoryComboBox
                objectName: "categoryComboBox"
                Layout.fillWidth: true
                enabled: !!palettePopup.backend && palettePopup.backend.paletteCategories.size > 0
                model: palettePopup.backend ? palettePopup.backend.paletteCategoryStrings : []
                editable: false

                delegate: ItemDelegate {
                    id: categoryStringDelegate
                    required property var modelData
                    required property int index
                    width: categoryComboBox.width
                    highlighted: categoryComboBox.highlightedIndex === index
                    contentItem: Text {
                        width: categoryComboBox.width
                        height: 34
                        text: categoryStringDelegate.modelData
                        color: "#FAFAFA"
                        font: categoryComboBox.font
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                    }
                    background: Rectangle {
                        color: categoryStringDelegate.highlighted ? "#48484F" : "transparent"
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 4
                            color: "#18AAE2"
                            visible: categoryStringDelegate.highlighted
                        }
                    }
                }

                contentItem: Label {
                    width: categoryComboBox.width
                    height: 34
                    leftPadding: 8
                    rightPadding: 8
                    text: categoryComboBox.displayText
                    font: categoryComboBox.font
                    color: "#FAFAFA"
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    background: Rectangle {
                        visible: categoryComboBox.editable
                        color: "#3B3B43"
                        border.width: 1
                        border.color: "#22222B"
                        radius: 4
                    }
                }
            }
        }
    }

    // ---- grids --------------------------------------------------------------
    ScrollView {
        id: allPalettesScrollView
        objectName: "allPalettesScrollView"
        anchors.top: categoryRectangle.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        height: 284
        visible: palettePopup.categoryIndex === 0
        clip: true
        contentWidth: palettePopup.numItemsWide * palettePopup.delegateWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            width: palettePopup.numItemsWide * palettePopup.delegateWidth
            spacing: 8

            Repeater {
                objectName: "allPalettesCategoryRepeater"
                model: palettePopup.backend ? palettePopup.backend.paletteCategories : null

                Item {
                    id: allPalettesCategoryDelegate
                    required property var modelData
                    required property int index
                    objectName: "allPalettesCategoryDelegate" + index
                    // The first category, "All", holds no palettes.
                    visible: index > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: paletteCategoryLabel.height + allPalettesGridView.height + 12

                    ColumnLayout {
                        spacing: 8

                        Label {
                            id: paletteCategoryLabel
                            objectName: "paletteCategoryLabel"
                            Layout.topMargin: 7
                            Layout.fillWidth: true
                            Layout.preferredWidth: palettePopup.numItemsWide * palettePopup.delegateWidth
                            text: allPalettesCategoryDelegate.modelData ? allPalettesCategoryDelegate.modelData.name : ""
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            topPadding: 8
                            bottomPadding: 8
                            wrapMode: Text.WordWrap
                            elide: Text.ElideNone
                            background: Rectangle {
                                color: "#22222b"
                                radius: 4
                            }
                        }

                        GridLayout {
                            id: allPalettesGridView
                            objectName: "allPalettesGridView"
                            readonly property var entries: allPalettesCategoryDelegate.modelData
                                                           ? allPalettesCategoryDelegate.modelData.paletteWrapperListModel
                                                           : null
                            implicitWidth: palettePopup.numItemsWide * palettePopup.delegateWidth
                            Layout.preferredHeight: height
                            height: palettePopup.delegateHeight
                                    * Math.ceil((entries ? entries.size : 0) / palettePopup.numItemsWide)
                            columns: palettePopup.numItemsWide
                            columnSpacing: 0
                            rowSpacing: 0

                            Repeater {
                                model: allPalettesGridView.entries
                                PaletteButton {
                                    id: allPalettesSelectionButton
                                    required property var modelData
                                    required property int index
                                    function getOriginalIndex() {
                                        return modelData ? modelData.originalIndex : -1
                                    }
                                    objectName: "allPalettesSelectionButton_" + (modelData ? modelData.internalName : "")
                                    Layout.preferredWidth: palettePopup.delegateWidth
                                    Layout.preferredHeight: palettePopup.delegateHeight
                                    paletteIndex: getOriginalIndex()
                                    recentEntry: modelData
                                    readableName: modelData ? modelData.readableName : ""
                                    internalName: modelData ? modelData.internalName : ""
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    GridView {
        id: palettesFromCategoryGridView
        objectName: "palettesFromCategoryGridView"
        anchors.top: categoryRectangle.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        height: 284
        visible: palettePopup.categoryIndex > 0
        model: palettePopup.categoryIndex > 0 && palettePopup.backend
               ? palettePopup.backend.paletteCategories.at(palettePopup.categoryIndex).paletteWrapperListModel : null
        cellWidth: palettePopup.delegateWidth
        cellHeight: palettePopup.delegateHeight
        clip: true
        interactive: true
        ScrollBar.vertical: ScrollBar {
            anchors.right: parent.right
            anchors.rightMargin: 0
            orientation: Qt.Vertical
            policy: ScrollBar.AlwaysOn
        }

        delegate: PaletteButton {
            id: categoryPaletteSelectionButton
            required property var modelData
            required property int index
            function getOriginalIndex() {
                return modelData ? modelData.originalIndex : -1
            }
            objectName: "categoryPaletteSelectionButton_" + (modelData ? modelData.internalName : "")
            width: palettePopup.delegateWidth
            height: palettePopup.delegateHeight
            paletteIndex: getOriginalIndex()
            recentEntry: modelData
            readableName: modelData ? modelData.readableName : ""
            internalName: modelData ? modelData.internalName : ""
        }
    }
}
