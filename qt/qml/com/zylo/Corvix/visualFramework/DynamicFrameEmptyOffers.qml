import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQuick.Window
import com.zylo.qorui
import com.zylo.Corvix

// What an empty frame offers: its message and the merges and collapses
// its tab allows, each a layout change pictured in a button with its
// caption.
Item {
    id: emptyFrameOffers

    // The frame view (`DynamicFrame`) this body belongs to.
    required property Item frameView
    readonly property Frame frame: frameView.frame
    readonly property Backend backend: frameView.backend

    ColumnLayout {
        id: noModulesButMergeActionsColumnLayout
        objectName: "noModulesButMergeActionsColumnLayout"
        anchors.centerIn: parent
        spacing: 15

        function getSafeTabModelLayoutType() {
            if (emptyFrameOffers.frameView.tabModel && emptyFrameOffers.frameView.tabModel.layoutType !== 0)
                return emptyFrameOffers.frameView.tabModel.layoutType
            return 0
        }

        Text {
            id: noModulesText
            objectName: "noModulesText"
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            //: Text inside a frame with no modules.
            text: qsTr("This frame doesn't contain any modules.")
            color: "#ffffff"
            font.pixelSize: emptyFrameOffers.frameView.underlayPrimaryTextPixelSize
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }

        RowLayout {
            id: canMergeActionsRowLayout
            objectName: "canMergeActionsRowLayout"
            Layout.alignment: Qt.AlignHCenter
            enabled: !(emptyFrameOffers.backend && (emptyFrameOffers.backend.moduleIsMoving
                                                     || emptyFrameOffers.backend.newModuleFramingInProgress
                                                     || emptyFrameOffers.backend.workspace.switchInProgress))

            MergeCell {
                buttonName: "mergeLeftButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canMergeLeft : false
                direction: "left"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.mergeLeftDestinationLayoutType : 0
                //: Button text. Merge this empty frame with the frame to the left.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Merge Left")
            }
            MergeCell {
                buttonName: "mergeUpButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canMergeUp : false
                direction: "up"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.mergeUpDestinationLayoutType : 0
                //: Button text. Merge this empty frame with the frame above it.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Merge Up")
            }
            MergeCell {
                buttonName: "mergeDownButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canMergeDown : false
                direction: "down"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.mergeDownDestinationLayoutType : 0
                //: Button text. Merge this empty frame with the frame underneath it.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Merge Down")
            }
            MergeCell {
                buttonName: "mergeRightButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canMergeRight : false
                direction: "right"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.mergeRightDestinationLayoutType : 0
                //: Button text. Merge this empty frame with the frame to the right.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Merge Right")
            }
            MergeCell {
                buttonName: "collapseLeftButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canCollapseLeft : false
                direction: "left"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.collapseLeftDestinationLayoutType : 0
                //: Button text. Collapse this empty frame to the left.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Collapse Left")
            }
            MergeCell {
                buttonName: "collapseUpButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canCollapseUp : false
                direction: "up"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.collapseUpDestinationLayoutType : 0
                //: Button text. Collapse this empty frame to the top.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Collapse Up")
            }
            MergeCell {
                buttonName: "collapseDownButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canCollapseDown : false
                direction: "down"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.collapseDownDestinationLayoutType : 0
                //: Button text. Collapse this empty frame down.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Collapse Down")
            }
            MergeCell {
                buttonName: "collapseRightButton"
                shown: emptyFrameOffers.frame ? emptyFrameOffers.frame.canCollapseRight : false
                direction: "right"
                destination: emptyFrameOffers.frame ? emptyFrameOffers.frame.collapseRightDestinationLayoutType : 0
                //: Button text. Collapse this empty frame to the right.
                captionPixelSize: emptyFrameOffers.frameView.underlaySecondaryTextPixelSize
                onActivated: destination => emptyFrameOffers.frameView.changeLayoutOfEmptyFrame(destination)
                caption: qsTr("Collapse Right")
            }
        }
    }

    // An offer of an empty frame: the layout change pictured in a button,
    // with its caption below.
    component MergeCell: ColumnLayout {
        id: mergeCellItem
        property string buttonName
        property bool shown
        property string direction
        property int destination
        property string caption
        property int captionPixelSize: 16
        signal activated(int destination)
        visible: shown
        Layout.alignment: Qt.AlignTop | Qt.AlignHCenter

        Button {
            id: mergeButton
            objectName: mergeCellItem.buttonName
            // The picture has a size but no implicit one: the button takes
            // it from there.
            contentItem: ColumnLayout {
                LayoutTransitionFromToIcon {
                    id: transitionIcon
                    objectName: mergeCellItem.buttonName + "Picture"
                    Layout.preferredWidth: interiorWidth + 2 * padding
                    Layout.preferredHeight: interiorHeight + 2 * padding
                    mergeDirection: mergeCellItem.direction
                    destinationLayoutType: mergeCellItem.destination
                }
            }
            background: Rectangle {
                anchors.fill: parent
                anchors.margins: 0
                radius: 5
                color: getBackgroundColor()
                function getBackgroundColor() {
                    return mergeButton.hovered ? ZyloColors.zyloAccentBlue : "#333333"
                }
            }
            onClicked: mergeCellItem.activated(mergeCellItem.destination)
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: mergeCellItem.caption
            color: "#ffffff"
            font.pixelSize: mergeCellItem.captionPixelSize
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
}
