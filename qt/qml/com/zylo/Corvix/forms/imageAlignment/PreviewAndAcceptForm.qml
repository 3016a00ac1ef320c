import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The alignment wizard's last page: the aligned pair fused in the mode the
// user previews (blend, QUVO or the visible image alone) and its strength,
// and whether that mode goes to the image view when the alignment is
// applied (the window reads the switch after Finish and Apply).
Item {
    id: item

    required property DocumentModel documentModel
    required property Backend backend

    readonly property AlignmentModel alignment: documentModel ? documentModel.alignment : null
    property alias useQuvoFusionPreviewModeAsActual: useQuvoFusionPreviewModeOnImageryViewSwitch.checked
    property int firstColumnTextWidth: 420
    property int secondColumnTextWidth: width - firstColumnTextWidth - 20
    property int windowHeaderHeight: 32
    property int topButtonWidth: 26
    property int topButtonHeight: 26
    property int textPixelSize: 14
    property int iconPixelSize: 20

    // A computed size as a whole number: the fraction dropped, and what is
    // no finite number (a division by an empty image's 0) is 0.
    function wholePixels(value) {
        return isFinite(value) ? Math.trunc(value) : 0
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 0

        ColumnLayout {
            objectName: "previewTextColumn"
            Layout.fillHeight: true
            Layout.preferredWidth: item.firstColumnTextWidth
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            spacing: 8
            visible: !previewNavBar.maximized

            Label {
                Layout.preferredWidth: 420
                Layout.topMargin: 10
                font.pixelSize: item.textPixelSize
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                //: The instructions of the final preview.
                text: qsTr("Verify the alignment in the final image. If it is not acceptable, go back through the process and make adjustments.")
            }
            Label {
                Layout.topMargin: 20
                Layout.preferredWidth: 420
                font.pixelSize: 14
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                //: The caption of the mode list.
                text: qsTr("Select the QUVO/Fusion mode to preview:")
            }
            RowLayout {
                Layout.topMargin: 4
                spacing: 12

                ComboBox {
                    objectName: "previewModeComboBox"
                    Layout.preferredWidth: 150
                    model: [qsTr("Blend"), "QUVO", qsTr("Visible")]
                    currentIndex: item.alignment ? item.alignment.fusionMode : 0
                    onActivated: (index) => {
                        if (!item.alignment)
                            return
                        item.alignment.fusionMode = index
                        item.backend.appSettingsModel.alignmentPreviewFusionMode = index
                    }
                }
                Slider {
                    objectName: "blendSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    visible: item.alignment ? item.alignment.fusionMode !== AlignmentModel.FUSION_QUVO : true
                    enabled: item.alignment ? item.alignment.fusionMode === AlignmentModel.FUSION_BLENDING : true
                    value: item.alignment ? item.alignment.fusionBlend : 0
                    onMoved: if (item.alignment) item.alignment.fusionBlend = value
                }
                Slider {
                    objectName: "alphaSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 6
                    visible: item.alignment ? item.alignment.fusionMode === AlignmentModel.FUSION_QUVO : false
                    value: item.alignment ? item.alignment.fusionAlpha : 0
                    onMoved: if (item.alignment) item.alignment.fusionAlpha = value
                }
            }
            RowLayout {
                Layout.preferredWidth: 420
                Layout.bottomMargin: 20
                spacing: 5

                Switch {
                    id: useQuvoFusionPreviewModeOnImageryViewSwitch
                    objectName: "useQuvoFusionPreviewModeOnImageryViewSwitch"
                    Layout.preferredWidth: 60
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                    checked: true
                }
                Label {
                    Layout.preferredWidth: item.firstColumnTextWidth - 60 - 5
                    font.pixelSize: 14
                    wrapMode: Label.WordWrap
                    elide: Label.ElideNone
                    //: The caption of the switch: use the mode chosen here on the imagery view when the
                    //: process is done.
                    text: qsTr("Use mode on Imagery View when alignment is applied")
                }
            }
            Label {
                Layout.preferredWidth: 420
                font.pixelSize: 14
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: qsTr("Click Finish to update the Imagery View and close this window.  Click Apply if you wish to update but keep this window open.")
            }
            Item {
                Layout.fillHeight: true
            }
        }

        Rectangle {
            id: windowRectangle
            objectName: "windowRectangle"
            property int headerHeight: 32
            // The column as laid out: its wish leaves out the row's margins,
            // so the row gives it up to 16 pixels less, and the bar and the
            // picture keep inside what it got.
            readonly property int shownWidth: Math.min(Layout.preferredWidth, width)
            color: "#272727"
            Layout.fillHeight: true
            Layout.preferredWidth: previewNavBar.maximized ? item.width - 20 : item.secondColumnTextWidth
            // Free to give up what the row lacks, never to grow past its wish.
            Layout.fillWidth: true
            Layout.maximumWidth: Layout.preferredWidth

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                AlignmentImageViewNavBar {
                    id: previewNavBar
                    objectName: "previewNavBar"
                    Layout.preferredWidth: windowRectangle.shownWidth - 5
                    Layout.preferredHeight: item.windowHeaderHeight
                    imageView: previewImageView
                    //: The header of the image panel.
                    name: qsTr("Aligned Data")
                    alignWindowWidth: windowRectangle.shownWidth - 5
                    maximizedWidth: windowRectangle.shownWidth - 5
                    topButtonWidth: 26
                    topButtonHeight: 26
                    iconPixelSize: 20
                    showBlixOptions: false
                }
                AlignmentImageView {
                    id: previewImageView
                    objectName: "previewImageView"

                    readonly property size alignedSize: item.alignment ? item.alignment.alignedImageSize : Qt.size(4, 4)
                    property int maxWidth: windowRectangle.shownWidth
                    property int maxHeight: item.height - windowRectangle.headerHeight - 20
                    property int attemptWidth: item.wholePixels((maxHeight / alignedSize.height) * alignedSize.width)
                    property int attemptHeight: item.wholePixels((maxWidth / alignedSize.width) * alignedSize.height)
                    property int calcWidth: Math.min(maxWidth, attemptWidth)
                    property int calcHeight: Math.min(maxHeight, attemptHeight)
                    property int secondColumnSlackSpace: item.width - (previewNavBar.maximized ? 0 : item.firstColumnTextWidth)
                                                         - calcWidth - 34

                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: calcWidth
                    Layout.maximumWidth: maxWidth
                    Layout.preferredHeight: calcHeight
                    Layout.maximumHeight: maxHeight
                    implicitWidth: calcWidth
                    implicitHeight: calcHeight
                    Layout.leftMargin: secondColumnSlackSpace > 1 ? secondColumnSlackSpace / 2 : 0
                    Layout.rightMargin: 0
                    image: item.alignment ? item.alignment.alignedImage : item.backend.dummyImage
                    interactive: false
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }
}
