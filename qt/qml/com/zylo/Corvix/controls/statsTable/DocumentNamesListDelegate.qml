import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The names side of one document's section of the statistics table: a
// header strip with the document's name (an asterisk while the section
// follows all of the document's ROIs), then per ROI its colour, the active
// marker, its name and a button that takes it out of the section. A click
// on a row makes its ROI the document's active and only selected ROI. The
// section's height is the values side's: a line per ROI and one for the
// header, plus the separator. The host row's display entry is read by the
// name `modelData` from the row that holds this list.
ListView {
    id: docNamesListView

    required property var statsModel
    required property StatsModuleModel moduleModel
    required property StatsRoiTrackerModel roiTrackerModel
    required property Backend backend
    required property int headerHeight
    required property int docNameAsteriskPixelSize
    required property int roiFullSwatchAreaWidth
    required property int roiSwatchWidthHeight
    required property int roiSelectedIndicatorWidth
    required property int idkWidth
    required property int removeRoiWidth
    required property int lineHeight
    required property int sectionSeparatorHeight
    required property bool nameExpanderLineIsBeingDragged

    readonly property var documentModel: roiTrackerModel ? roiTrackerModel.documentModel : null
    // The module's text size; 16 without a module model.
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 16
    readonly property int rowCount: {
        const rows = model
        return rows && rows.size !== undefined ? rows.size : 0
    }

    function safeGetListWidth() {
        return roiFullSwatchAreaWidth + (moduleModel ? moduleModel.nameColumnWidth : 0) + idkWidth + removeRoiWidth
    }

    function safeGetModel() {
        const empty = []
        if (typeof modelData === "undefined" || !modelData || !roiTrackerModel)
            return empty
        if (roiTrackerModel.useAllRoisInDocument) {
            const document = roiTrackerModel.documentModel
            return document && document.rois && document.rois.rois ? document.rois.rois : empty
        }
        return roiTrackerModel.roisTracked
    }

    // The part of the section the table shows, in the section's own
    // coordinates (the host follows its list's scrolling): rows further
    // than a few lines outside it are not made, so a section of thousands
    // of ROIs costs what its rows in view cost. Without a host's word, all.
    property real shownTop: 0
    property real shownBottom: implicitHeight

    z: 1
    spacing: 0
    // The list never moves by itself: its height holds it whole, and a drag
    // or a wheel belongs to the table's lists.
    interactive: false
    currentIndex: -1
    cacheBuffer: 0
    displayMarginBeginning: -Math.max(0, shownTop - 4 * lineHeight)
    displayMarginEnd: -Math.max(0, height - shownBottom - 4 * lineHeight)
    boundsBehavior: Flickable.StopAtBounds
    model: safeGetModel()
    implicitWidth: safeGetListWidth()
    implicitHeight: lineHeight * (rowCount + 1) + sectionSeparatorHeight

    header: MouseArea {
        z: 100
        implicitWidth: docNamesListView.safeGetListWidth()
        implicitHeight: docNamesListView.headerHeight
        propagateComposedEvents: true

        Rectangle {
            id: docNamesListViewHeaderRectangle
            objectName: "docNamesListViewHeaderRectangle"
            z: 2
            implicitWidth: docNamesListView.safeGetListWidth()
            implicitHeight: docNamesListView.headerHeight
            color: "black"

            Rectangle {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: 1
                color: "#3B3B43"
                border.width: 0
            }

            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: 1
                color: "#3B3B43"
                border.width: 0
            }

            RowLayout {
                z: 2
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                Label {
                    id: allRoisIndicator
                    objectName: "allRoisIndicator"
                    Layout.topMargin: 1
                    Layout.leftMargin: 2
                    Layout.preferredWidth: docNamesListView.roiFullSwatchAreaWidth
                    visible: docNamesListView.roiTrackerModel ? docNamesListView.roiTrackerModel.useAllRoisInDocument
                                                              : false
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: docNamesListView.docNameAsteriskPixelSize
                    text: "\uf069"
                    color: documentTextMouseArea.ToolTip.visible ? ZyloColors.zyloAccentBlue : "#FAFAFA"

                    MouseArea {
                        id: allRoisIndicatorMouseArea
                        anchors.fill: parent
                        hoverEnabled: true
                    }
                }

                Label {
                    id: documentNameLabel
                    objectName: "documentNameLabel"

                    property int shrinkageToFitForElidedText: allRoisIndicator.visible
                                                              ? docNamesListView.roiFullSwatchAreaWidth + 3 + 3 : 0

                    Layout.preferredHeight: docNamesListView.headerHeight
                    Layout.preferredWidth: docNamesListView.safeGetListWidth() - shrinkageToFitForElidedText
                    font.bold: true
                    font.pixelSize: docNamesListView.pixelSize
                    leftPadding: allRoisIndicator.visible ? 0 : 4
                    text: docNamesListView.documentModel ? docNamesListView.documentModel.name : ""
                    color: documentTextMouseArea.ToolTip.visible ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                    elide: Text.ElideMiddle
                    verticalAlignment: Text.AlignVCenter

                    MouseArea {
                        id: documentTextMouseArea
                        objectName: "documentTextMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true

                        // A file's name is shown as typed, never as markup:
                        // the style's tool tip is plain text.
                        function getToolTipText() {
                            const tracker = docNamesListView.roiTrackerModel
                            const document = docNamesListView.documentModel
                            let text = document ? document.name : ""
                            if (tracker && tracker.useAllRoisInDocument)
                                //: A tooltip shown next to the source name when all ROIs of a camera or file are shown in the statistics module
                                text += "\n\n" + qsTr("All ROIs are being tracked from this source.")
                            return text
                        }

                        ToolTip.visible: containsMouse || allRoisIndicatorMouseArea.containsMouse
                        ToolTip.delay: 0
                        ToolTip.timeout: 0
                        ToolTip.text: getToolTipText()
                    }
                }
            }
        }
    }

    delegate: MouseArea {
        id: docNamesListViewDelegate
        objectName: "docNamesListViewDelegate"

        required property RoiModel modelData

        z: 100
        height: docNamesListView.lineHeight
        width: childrenRect.width
        propagateComposedEvents: true

        onClicked: {
            if (docNamesListView.moduleModel)
                docNamesListView.moduleModel.setFrameToActive()
            const document = docNamesListView.documentModel
            if (!document || !document.rois || !modelData)
                return
            document.rois.activeRoi = modelData
            document.rois.singleSelectRoi(modelData)
        }

        RowLayout {
            spacing: 0
            height: docNamesListView.lineHeight

            Rectangle {
                objectName: "roiSwatchCell"
                Layout.preferredWidth: docNamesListView.roiFullSwatchAreaWidth
                Layout.preferredHeight: docNamesListView.lineHeight
                color: "#3B3B43"

                Rectangle {
                    objectName: "roiSwatch"
                    anchors.centerIn: parent
                    width: docNamesListView.roiSwatchWidthHeight
                    height: docNamesListView.roiSwatchWidthHeight
                    color: docNamesListViewDelegate.modelData ? docNamesListViewDelegate.modelData.color : "white"
                }

                Rectangle {
                    objectName: "roiSelectedIndicator"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: docNamesListView.roiSelectedIndicatorWidth
                    height: docNamesListView.lineHeight
                    color: "#1780EC"
                    visible: {
                        const document = docNamesListView.documentModel
                        return document && document.rois && docNamesListViewDelegate.modelData
                               ? document.rois.activeRoi === docNamesListViewDelegate.modelData : false
                    }
                }
            }

            Rectangle {
                objectName: "roiNameCell"
                Layout.preferredWidth: docNamesListView.moduleModel ? docNamesListView.moduleModel.nameColumnWidth : 0
                Layout.preferredHeight: docNamesListView.lineHeight
                color: "#3B3B43"

                Text {
                    objectName: "roiNameText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: docNamesListView.lineHeight
                    leftPadding: 4
                    text: docNamesListViewDelegate.modelData ? docNamesListViewDelegate.modelData.name : ""
                    font.pixelSize: docNamesListView.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }

            Rectangle {
                Layout.preferredWidth: docNamesListView.idkWidth
                Layout.preferredHeight: docNamesListView.lineHeight
                color: "#3B3B43"
            }

            Button {
                id: removeRoiButton
                objectName: "removeRoiButton"
                z: 100
                Layout.preferredWidth: docNamesListView.removeRoiWidth
                Layout.preferredHeight: docNamesListView.lineHeight
                enabled: !docNamesListView.nameExpanderLineIsBeingDragged
                //: Tooltip of the button on each line of the table, which removes the ROI from the table
                ToolTip.text: qsTr("Remove from list")
                ToolTip.visible: hovered
                ToolTip.delay: 500

                contentItem: Item {
                    Text {
                        anchors.centerIn: parent
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: docNamesListView.pixelSize + 5
                        text: "\uf00d"
                        color: removeRoiButton.hovered ? "black" : "white"
                    }
                }

                background: Rectangle {
                    anchors.fill: parent
                    color: !removeRoiButton.enabled ? "#3B3B43"
                         : removeRoiButton.pressed ? "#2F2F37"
                         : removeRoiButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                         : "#3B3B43"
                }

                // The removal may take this row (a section switched to its
                // listed ROIs) or the whole section: everything it needs is
                // read first.
                onClicked: {
                    const backend = docNamesListView.backend
                    const model = docNamesListView.moduleModel
                    const tracker = docNamesListView.roiTrackerModel
                    const roi = docNamesListViewDelegate.modelData
                    model.removeRoiFromStats(tracker, roi)
                    backend.workspaceDirty = true
                }
            }
        }
    }
}
