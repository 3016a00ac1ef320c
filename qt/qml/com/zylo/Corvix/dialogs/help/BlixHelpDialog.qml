import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The help of the fusion tools, in two columns: what each tool of the
// fusion tools popup does, under the popup's own icons and captions, and
// what each state of the image view's fusion button means. Fixed in size;
// nothing scrolls and nothing is drawn outside it.
Dialog {
    id: dialog

    required property int blixActionsPopupButtonHeight
    required property string imageAlignmentWindowTxText
    required property string timeAlignmentWindowTxText
    required property string irMonitorModuleTxText
    required property string visibleMonitorModuleTxText
    required property string clearAlignmentsTxText
    property int outerSideMargins: 10
    property int outerColumnWidth: width / 2 - outerSideMargins
    property int innerLineMargins: 10
    property int innerColumnWidth: outerColumnWidth - innerLineMargins - 16
    property int sectionTopMargin: 12
    property int iconAreaWidth: 30
    property int horizontalSubheaderSpacing: 10
    property int descriptionIndent: iconAreaWidth + horizontalSubheaderSpacing + 2
    property int indentedDescriptionWidth: innerColumnWidth - descriptionIndent - innerLineMargins
    property int headerPixelSize: 16
    property int descriptionPixelSize: 14

    //: The title of the fusion help; BLIX and its expansion stay untranslated.
    title: qsTr("BLIX Help - Blended Layer Infrared eXchange")
    modal: true
    clip: true
    // The keyboard is its while it shows, so that Escape reaches it.
    focus: true
    transformOrigin: Item.Top
    bottomPadding: 8
    width: 1000
    height: 770
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    // A column's header; an underline goes under it.
    component ColumnHeader: Label {
        Layout.preferredWidth: dialog.innerColumnWidth
        Layout.alignment: Qt.AlignHCenter
        font.pixelSize: dialog.headerPixelSize
        horizontalAlignment: Text.AlignHCenter
    }

    component Underline: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: ZyloColors.cameraBarBackgroundColor
        border.width: 0
    }

    // A section's first line: the icon centred in its cell, then the bold
    // caption.
    component SectionRow: RowLayout {
        default property alias icon: iconCell.data
        property alias caption: captionLabel.text
        Layout.topMargin: dialog.sectionTopMargin
        Layout.preferredWidth: dialog.innerColumnWidth
        spacing: dialog.horizontalSubheaderSpacing
        Item {
            id: iconCell
            objectName: "iconCell"
            Layout.preferredWidth: dialog.iconAreaWidth
        }
        Label {
            id: captionLabel
            objectName: "caption"
            // Wrapped at this width before the layout asks its height.
            width: dialog.indentedDescriptionWidth - dialog.horizontalSubheaderSpacing
            Layout.preferredWidth: dialog.indentedDescriptionWidth - dialog.horizontalSubheaderSpacing
            font.pixelSize: dialog.descriptionPixelSize
            font.bold: true
            elide: Text.ElideNone
            wrapMode: Text.WordWrap
        }
        // Takes the row's free width, so that the icon and the caption keep
        // their places at its left.
        Item {
            Layout.fillWidth: true
        }
    }

    component Description: Label {
        objectName: "description"
        // Wrapped at this width before the layout asks its height.
        width: dialog.indentedDescriptionWidth
        Layout.preferredWidth: dialog.indentedDescriptionWidth
        Layout.leftMargin: dialog.descriptionIndent
        font.pixelSize: dialog.descriptionPixelSize
        elide: Text.ElideNone
        wrapMode: Text.WordWrap
    }

    component GlyphIcon: Label {
        anchors.centerIn: parent
        width: 32
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 26
        horizontalAlignment: Text.AlignHCenter
    }

    component StateIcon: BlixStateIcon {
        anchors.centerIn: parent
    }

    contentItem: RowLayout {
        objectName: "helpColumns"

        ColumnLayout {
            objectName: "toolsColumn"
            Layout.preferredWidth: dialog.innerColumnWidth
            Layout.leftMargin: dialog.outerSideMargins
            Layout.fillWidth: false
            Layout.fillHeight: true

            ColumnHeader {
                objectName: "toolsHeader"
                //: The header of the help's column about the fusion tools; BLIX stays untranslated.
                text: qsTr("BLIX Tools")
            }
            Underline {}

            SectionRow {
                objectName: "imageAlignmentSectionRowLayout"
                caption: dialog.imageAlignmentWindowTxText
                ImageAlignmentIcon {
                    objectName: "imageAlignmentIcon"
                    anchors.centerIn: parent
                    designedWidth: dialog.blixActionsPopupButtonHeight - 8
                    designedHeight: dialog.blixActionsPopupButtonHeight - 4
                    iconColor: "white"
                }
            }
            Description { text: qsTr("Use the Image Alignment tool to set up the spatial scene between the infrared and visible cameras.") }
            Description { text: qsTr("Repeat this process when either one of the cameras has moved, the distance to the measurement target has changed, or the lens has changed.") }

            SectionRow {
                objectName: "timeAlignmentSectionRowLayout"
                caption: dialog.timeAlignmentWindowTxText
                TimeAlignmentIcon {
                    objectName: "timeAlignmentIcon"
                    anchors.centerIn: parent
                    designedWidth: dialog.blixActionsPopupButtonHeight - 12
                    designedHeight: dialog.blixActionsPopupButtonHeight - 4
                    iconColor: "white"
                }
            }
            Description { text: qsTr("Use the Time Alignment tool to set up the timing offset between the infrared and visible cameras.") }
            Description { text: qsTr("Repeat this process if the cameras have been restarted since the original time alignment. Also, if using Frame Sync and the frame rate is changed, then this process should be repeated.") }

            SectionRow {
                objectName: "irMonitorModuleSectionRowLayout"
                caption: dialog.irMonitorModuleTxText
                GlyphIcon { text: "\uf26c" }
            }
            Description { text: qsTr("The IR Monitor Module shows only the infrared camera's source image used for BLIX.") }

            SectionRow {
                objectName: "visibleMonitorModuleSectionRowLayout"
                caption: dialog.visibleMonitorModuleTxText
                GlyphIcon { text: "\uf26c" }
            }
            Description { text: qsTr("The Visible Monitor Module shows only the visible camera's source image used for BLIX.") }

            SectionRow {
                objectName: "clearAlignmentsSectionRowLayout"
                caption: dialog.clearAlignmentsTxText
                GlyphIcon {
                    text: "\uf00d"
                    anchors.horizontalCenterOffset: -1
                }
            }
            Description { text: qsTr("This will remove all BLIX alignment information for the pair of sources.") }

            Item { Layout.fillHeight: true }
        }

        Rectangle {
            objectName: "columnSeparator"
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.fillWidth: false
            Layout.leftMargin: dialog.innerLineMargins
            Layout.rightMargin: dialog.innerLineMargins
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 0
        }

        ColumnLayout {
            objectName: "indicatorsColumn"
            Layout.preferredWidth: dialog.innerColumnWidth
            Layout.rightMargin: dialog.outerSideMargins
            Layout.fillWidth: false
            Layout.fillHeight: true

            ColumnHeader {
                objectName: "indicatorsHeader"
                //: The header of the help's column about the states of the fusion button; BLIX stays untranslated.
                text: qsTr("BLIX Button Indicators")
            }
            Underline {}

            SectionRow {
                objectName: "bothAlignmentsSectionRowLayout"
                caption: qsTr("Both Alignments Are Configured")
                StateIcon {
                    fillOverlap: true
                    iconColor: ZyloColors.corvixAccentGreen
                }
            }
            Description { text: qsTr("Both the Image Alignment and the Time Alignment have been configured by the user.") }
            Description { text: qsTr("For Static BLIX, this will show when only Image Alignment has been set since it will not have a Time Alignment.") }

            SectionRow {
                objectName: "oneAlignmentSectionRowLayout"
                caption: qsTr("Only One Alignment is Configured (Image or Time)")
                StateIcon { iconColor: ZyloColors.zyloSecondaryGold }
            }
            Description { text: qsTr("Only one kind of alignment has been set by the user. BLIX setup is incomplete without it.") }

            SectionRow {
                objectName: "notConfiguredSectionRowLayout"
                caption: qsTr("BLIX Is Not Configured")
                StateIcon { iconColor: ZyloColors.cameraBarForegroundColor }
            }
            Description { text: qsTr("This is the starting state of BLIX. No image or time alignment has been configured.") }

            SectionRow {
                objectName: "invalidSectionRowLayout"
                caption: qsTr("BLIX Alignment Invalid")
                StateIcon {
                    crossout: true
                    iconColor: ZyloColors.cameraBarForegroundColor
                }
            }
            Description { text: qsTr("An event was detected that has invalidated the BLIX alignment.") }

            Item { Layout.fillHeight: true }
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: dialog.width
        RowLayout {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: closeButton
                objectName: "closeButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Close")
                onClicked: dialog.close()
            }
        }
    }
}
