import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The strip of the main menu through which the user picks one ROI of all
// ROIs of all open documents and works on it: the shapes and tools popup,
// the chooser, the properties dialog, delete and the numeric data export.
// The chooser follows the ROI a document made active last; a pick makes the
// chosen ROI active in its document and, picked with the pointer, brings its
// image view forward.
Item {
    id: roiSelectionToolbar

    required property Backend backend
    required property WindowModel windowModel
    property bool enableButtons: true
    property int roiSourceNameRightMargin: 30
    property int buttonWidth: 40
    property int comboBoxWidth: 394
    readonly property alias roiComboBoxCurrentIndex: roiComboBox.currentIndex
    property alias editRoiPropertiesDialog: editRoiPropertiesDialog
    property alias roiEllipsisPopup: roiEllipsisPopup
    property alias roiExportActionsPopup: roiExportActionsPopup
    property alias roiComboBox: roiComboBox
    //: Name of the ROI that covers the whole image
    property string imageTranslatableText: qsTr("Image")
    //: How the ROI chooser at the top of the app shows the ROI that covers the whole image
    property string imageRoiTranslatableText: qsTr("Image ROI")

    // Null-safe reads: the root object may go before the toolbar does.
    readonly property int safeRoiMode: backend ? backend.roiMode : -1
    readonly property bool safeShowAllRois: backend ? backend.showAllRois : true
    readonly property int safeDocumentCount: backend ? backend.corvixModel.documents.size : 0
    readonly property var safeGlobalRoiList: backend ? backend.globalRoiListModel : null

    // The name a ROI shows: the whole-image ROI, known by its type (its
    // stored name is the untranslated "Image"), as "Image ROI".
    function shownRoiName(entry) {
        if (!entry)
            return ""
        return entry.roiType === RoiModel.IMAGE ? imageRoiTranslatableText : entry.roiName
    }

    // The source-name line of a document.
    function sourceName(documentModel) {
        return documentModel ? documentModel.name : ""
    }

    function entryAt(index) {
        const list = safeGlobalRoiList
        return list && index >= 0 && index < list.size ? list.at(index) : null
    }

    width: comboBoxWidth + 3 * buttonWidth + showRoisEllipsisPopupButton.Layout.preferredWidth
    height: 46
    implicitWidth: width
    implicitHeight: 46

    Rectangle {
        anchors.top: parent.top
        anchors.left: parent.left
        width: parent.width
        height: roiSelectionToolbar.height
        color: ZyloColors.cameraBarBackgroundColor

        RowLayout {
            anchors.top: parent.top
            anchors.left: parent.left
            height: roiSelectionToolbar.height
            spacing: 0

            Button {
                id: showRoisEllipsisPopupButton
                objectName: "showRoisEllipsisPopupButton"
                Layout.fillHeight: true
                Layout.preferredWidth: roiSelectionToolbar.buttonWidth
                Layout.margins: 0
                enabled: roiSelectionToolbar.safeDocumentCount > 0
                padding: 0
                focusPolicy: Qt.NoFocus
                //: Tooltip for the vertical ellipsis icon at top of app that opens the ROI shapes and tools popup
                ToolTip.text: qsTr("More ROI Shapes and Functions")
                ToolTip.visible: hovered && !roiEllipsisPopup.visible
                ToolTip.delay: 500
                onClicked: App.togglePlacedPopup(roiEllipsisPopup, () => Qt.point(
                                                     x + width - roiEllipsisPopup.width + 30, y + height))
                background: ModeButtonBackgroundRectangle {
                    id: ellipsisModeButtonBackgroundRectangle
                    objectName: "ellipsisModeButtonBackgroundRectangle"
                    // Point editing first, then hidden ROIs, then the open
                    // popup; else the default.
                    function getColor(defaultColor) {
                        if (roiSelectionToolbar.safeRoiMode === RoiImageView.ADD_REMOVE_POINT)
                            return ZyloColors.zyloAccentGreen
                        if (!roiSelectionToolbar.safeShowAllRois)
                            return ZyloColors.zyloAccentOrange
                        if (roiEllipsisPopup.visible)
                            return ZyloColors.zyloAccentBlue
                        return defaultColor
                    }
                    selected: roiEllipsisPopup.visible
                              || roiSelectionToolbar.safeRoiMode === RoiImageView.ADD_REMOVE_POINT
                              || !roiSelectionToolbar.safeShowAllRois
                    selectedIndicatorColor: getColor("transparent")
                }
                contentItem: RoiButtonText {
                    objectName: "ellipsisGlyph"
                    fontAwesomeUnicode: "\uf142"
                    font.pixelSize: 28
                    color: ellipsisModeButtonBackgroundRectangle.getColor(ZyloColors.cameraBarForegroundColor)
                }
            }

            ComboBox {
                id: roiComboBox
                objectName: "roiComboBox"
                property bool itemDelegateWasSelectedManually: false

                Layout.preferredWidth: roiSelectionToolbar.comboBoxWidth
                Layout.fillHeight: true
                enabled: roiSelectionToolbar.enableButtons
                model: roiSelectionToolbar.safeGlobalRoiList
                currentIndex: roiSelectionToolbar.backend ? roiSelectionToolbar.backend.selectedGlobalRoiModelIndex : -1
                padding: 0
                // The face spans the whole chooser, the caret over its right
                // end, which the text column keeps clear.
                leftPadding: 0
                rightPadding: 0
                hoverEnabled: true
                //: Tooltip for the ROI chooser at top of app, listing the ROIs of every open file
                ToolTip.text: qsTr("Select ROI")
                ToolTip.visible: hovered && !down
                ToolTip.delay: 500

                onCurrentIndexChanged: {
                    if (currentIndex < 0)
                        return
                    const entry = roiSelectionToolbar.entryAt(currentIndex)
                    if (!entry || !entry.roiModel)
                        return
                    entry.roiModel.isActive = true
                    if (itemDelegateWasSelectedManually) {
                        itemDelegateWasSelectedManually = false
                        roiSelectionToolbar.backend.highlightImageryViewModule(entry.documentModel)
                    }
                }

                // A press on a row that changed nothing leaves no mark for a
                // later, unrelated change to act on.
                Connections {
                    target: roiComboBox.popup
                    function onClosed() { roiComboBox.itemDelegateWasSelectedManually = false }
                }

                contentItem: Item {
                    id: roiComboBoxContentItem
                    objectName: "roiComboBoxContentItem"
                    function roiModelExistsForCurrentIndex() {
                        return roiSelectionToolbar.entryAt(roiComboBox.currentIndex) !== null
                    }
                    readonly property var currentEntry: roiSelectionToolbar.entryAt(roiComboBox.currentIndex)

                    Rectangle {
                        anchors.fill: parent
                        color: Qt.darker(ZyloColors.cameraBarBackgroundColor, 1.5)
                        border.width: 0
                    }
                    RoiColorShapeIcon {
                        id: contentItemRoiColorShapeIcon
                        objectName: "contentItemRoiColorShapeIcon"
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        visible: roiComboBoxContentItem.currentEntry !== null
                        readonly property var entry: roiComboBoxContentItem.currentEntry
                        roiType: entry ? entry.roiType : RoiModel.IMAGE
                        roiIsoType: entry && entry.roiModel ? entry.roiModel.isothermType : RoiModel.ISO_INTERVAL
                        roiColor: entry && entry.roiModel ? entry.roiModel.color : "transparent"
                        outlineAndBorderColor: "white"
                    }
                    ColumnLayout {
                        id: contentItemColumnLayout
                        anchors.left: contentItemRoiColorShapeIcon.right
                        anchors.leftMargin: 7
                        anchors.right: parent.right
                        anchors.rightMargin: roiSelectionToolbar.roiSourceNameRightMargin + 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0

                        Text {
                            id: contentItemRoiName
                            objectName: "contentItemRoiName"
                            function getTextWithImageRoiRename() {
                                return roiSelectionToolbar.shownRoiName(roiComboBoxContentItem.currentEntry)
                            }
                            Layout.preferredWidth: contentItemColumnLayout.width
                            text: getTextWithImageRoiRename()
                            textFormat: QQ.Text.PlainText
                            color: "#FAFAFA"
                            font.pixelSize: 15
                            fontSizeMode: QQ.Text.Fit
                            elide: QQ.Text.ElideMiddle
                            verticalAlignment: QQ.Text.AlignBottom
                            horizontalAlignment: QQ.Text.AlignLeft
                            topPadding: 0
                            bottomPadding: 1
                            leftPadding: 0
                            rightPadding: 0
                        }
                        Text {
                            id: contentItemCameraIdentity
                            objectName: "contentItemCameraIdentity"
                            function getText() {
                                const entry = roiComboBoxContentItem.currentEntry
                                return entry ? roiSelectionToolbar.sourceName(entry.documentModel) : ""
                            }
                            Layout.preferredWidth: contentItemColumnLayout.width - 5
                            text: getText()
                            textFormat: QQ.Text.PlainText
                            color: "#FAFAFA"
                            font.pixelSize: 12
                            elide: QQ.Text.ElideMiddle
                            verticalAlignment: QQ.Text.AlignTop
                            horizontalAlignment: QQ.Text.AlignLeft
                            padding: 0
                        }
                    }
                }

                delegate: Basic.ItemDelegate {
                    id: roiComboBoxItemDelegate
                    objectName: "roiComboBoxItemDelegate"
                    required property var modelData
                    required property int index

                    width: roiComboBox.width
                    height: 60
                    highlighted: roiComboBox.highlightedIndex === index
                    hoverEnabled: true
                    onPressed: roiComboBox.itemDelegateWasSelectedManually = true

                    background: Rectangle {
                        color: roiComboBoxItemDelegate.highlighted ? "#48484F" : "transparent"
                        Rectangle {
                            width: 4
                            height: parent.height
                            color: "#18AAE2"
                            visible: roiComboBoxItemDelegate.highlighted
                        }
                    }
                    contentItem: Item {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8

                        RoiColorShapeIcon {
                            id: delegateItemRoiColorShapeIcon
                            objectName: "delegateItemRoiColorShapeIcon"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            readonly property var entry: roiComboBoxItemDelegate.modelData
                            roiType: entry ? entry.roiType : RoiModel.IMAGE
                            roiIsoType: entry && entry.roiModel ? entry.roiModel.isothermType : RoiModel.ISO_INTERVAL
                            roiColor: entry && entry.roiModel ? entry.roiModel.color : "transparent"
                            outlineAndBorderColor: "white"
                        }
                        ColumnLayout {
                            anchors.left: delegateItemRoiColorShapeIcon.right
                            anchors.leftMargin: 7
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 0

                            Text {
                                id: delegateItemRoiName
                                objectName: "delegateItemRoiName"
                                function getTextWithImageRoiRename() {
                                    return roiSelectionToolbar.shownRoiName(roiComboBoxItemDelegate.modelData)
                                }
                                Layout.fillWidth: true
                                text: getTextWithImageRoiRename()
                                textFormat: QQ.Text.PlainText
                                font.pixelSize: 16
                                color: "white"
                                elide: QQ.Text.ElideMiddle
                                verticalAlignment: QQ.Text.AlignBottom
                                horizontalAlignment: QQ.Text.AlignLeft
                                topPadding: 0
                                bottomPadding: 1
                                leftPadding: 0
                                rightPadding: 0
                            }
                            Text {
                                id: delegateItemCameraIdentity
                                objectName: "delegateItemCameraIdentity"
                                function getText() {
                                    const entry = roiComboBoxItemDelegate.modelData
                                    return entry ? roiSelectionToolbar.sourceName(entry.documentModel) : ""
                                }
                                Layout.fillWidth: true
                                text: getText()
                                textFormat: QQ.Text.PlainText
                                color: "white"
                                font.pixelSize: 13
                                elide: QQ.Text.ElideMiddle
                                verticalAlignment: QQ.Text.AlignTop
                                horizontalAlignment: QQ.Text.AlignLeft
                                padding: 0
                            }
                        }
                    }
                }
            }

            Button {
                id: editRoiPropertiesButton
                objectName: "editRoiPropertiesButton"
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.preferredWidth: roiSelectionToolbar.buttonWidth
                Layout.fillHeight: true
                Layout.margins: 0
                enabled: roiSelectionToolbar.enableButtons && roiComboBox.currentIndex >= 0
                padding: 0
                focusPolicy: Qt.NoFocus
                //: Tooltip for the pencil icon at top of app, and title of the dialog it opens, that edits the chosen ROI
                ToolTip.text: qsTr("ROI Properties")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    if (roiComboBox.currentIndex < 0)
                        return
                    editRoiPropertiesDialog.globalRoiModel = roiSelectionToolbar.entryAt(roiComboBox.currentIndex)
                    editRoiPropertiesDialog.open()
                }
                background: Rectangle {
                    color: editRoiPropertiesButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.8)
                                                           : "transparent"
                }
                contentItem: RoiButtonText {
                    fontAwesomeUnicode: "\uff9d"
                    font.family: ZyloFonts.zyloCustom.name
                    font.pixelSize: 22
                }
            }

            Button {
                id: deleteRoiButton
                objectName: "deleteRoiButton"
                function getSafeCanBeDeleted() {
                    const entry = roiSelectionToolbar.entryAt(roiComboBox.currentIndex)
                    return entry !== null && entry.roiModel !== null && entry.roiModel.type !== RoiModel.IMAGE
                }
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.preferredWidth: roiSelectionToolbar.buttonWidth
                Layout.fillHeight: true
                Layout.margins: 0
                enabled: roiSelectionToolbar.enableButtons && roiComboBox.currentIndex >= 0 && getSafeCanBeDeleted()
                padding: 0
                focusPolicy: Qt.NoFocus
                //: Tooltip for the cross icon at top of app that deletes the chosen ROI
                ToolTip.text: qsTr("Delete ROI")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    const entry = roiSelectionToolbar.entryAt(roiComboBox.currentIndex)
                    if (entry && entry.documentModel && entry.documentModel.rois && entry.roiModel
                            && entry.roiModel.type !== RoiModel.IMAGE)
                        entry.documentModel.rois.removeRoi(entry.roiModel)
                }
                background: Rectangle {
                    color: deleteRoiButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "transparent"
                }
                contentItem: RoiButtonText {
                    fontAwesomeUnicode: "\uf00d"
                    font.pixelSize: 22
                    color: deleteRoiButton.hovered ? "black" : ZyloColors.cameraBarForegroundColor
                }
            }

            Button {
                id: exportROIActionsButton
                objectName: "exportROIActionsButton"
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.preferredWidth: roiSelectionToolbar.buttonWidth
                Layout.fillHeight: true
                Layout.margins: 0
                enabled: roiSelectionToolbar.enableButtons && roiComboBox.currentIndex >= 0
                padding: 0
                focusPolicy: Qt.NoFocus
                //: Tooltip for the share icon at top of app, and title of the file dialog, that exports the values of the chosen ROI
                ToolTip.text: qsTr("Export ROI Numeric Data")
                ToolTip.visible: hovered && !roiExportActionsPopup.visible
                ToolTip.delay: 500
                onClicked: {
                    if (roiComboBox.currentIndex < 0)
                        return
                    const entry = roiSelectionToolbar.entryAt(roiComboBox.currentIndex)
                    roiExportActionsPopup.documentModel = entry ? entry.documentModel : null
                    App.togglePlacedPopup(roiExportActionsPopup, () => Qt.point(
                                              x + width - roiExportActionsPopup.width + 2, y + height))
                }
                background: ModeButtonBackgroundRectangle {
                    selected: roiExportActionsPopup.visible
                }
                contentItem: RoiButtonText {
                    fontAwesomeUnicode: "\uf064"
                    font.pixelSize: 22
                    color: roiExportActionsPopup.visible ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
                }
            }
        }
    }

    RoiEllipsisPopup {
        id: roiEllipsisPopup
        objectName: "roiEllipsisPopup"
        buttonColumnWidth: roiSelectionToolbar.buttonWidth
        buttonRowHeight: roiSelectionToolbar.height
        backend: roiSelectionToolbar.backend
    }

    RoiExportActionsPopup {
        id: roiExportActionsPopup
        objectName: "roiExportActionsPopup"
        backend: roiSelectionToolbar.backend
        windowModel: roiSelectionToolbar.windowModel
    }

    EditRoiPropertiesDialog {
        id: editRoiPropertiesDialog
        objectName: "editRoiPropertiesDialog"
        backend: roiSelectionToolbar.backend
        windowModel: roiSelectionToolbar.windowModel
    }
}
