import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The names side of the statistics table's delta section: a header strip,
// then per delta its name, a marker while the two documents' units do not
// agree (the name then bold and orange) and a button that removes the
// delta. As high as the values side, so that both sides stay level. Names
// come from ROIs and documents and are shown as plain text.
ListView {
    id: deltaNamesListView

    required property var statsModel
    required property StatsModuleModel moduleModel
    required property var deltaListModel
    required property int headerHeight
    required property int roiFullSwatchAreaWidth
    required property int idkWidth
    required property int removeRoiWidth
    required property int lineHeight
    required property int sectionSeparatorHeight
    required property bool nameExpanderLineIsBeingDragged
    // The root object: a removed delta changes what a saved workspace
    // holds. Null leaves the flag alone.
    property var backend: null

    // The module's text size; 10 without a module model.
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 10

    function safeGetListWidth() {
        return roiFullSwatchAreaWidth + (moduleModel ? moduleModel.nameColumnWidth : 0) + idkWidth + removeRoiWidth
    }

    z: 1
    spacing: 0
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    model: typeof modelData !== "undefined" && modelData && modelData.deltaListModel ? modelData.deltaListModel : null
    implicitWidth: safeGetListWidth()
    implicitHeight: lineHeight * ((deltaListModel ? deltaListModel.size : 0) + 1) + sectionSeparatorHeight

    header: MouseArea {
        z: 100
        implicitWidth: deltaNamesListView.safeGetListWidth()
        implicitHeight: deltaNamesListView.headerHeight
        propagateComposedEvents: true

        Rectangle {
            z: 2
            implicitWidth: deltaNamesListView.safeGetListWidth()
            implicitHeight: deltaNamesListView.headerHeight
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
                anchors.left: parent.left
                spacing: 5

                Text {
                    objectName: "deltaHeaderText"
                    font.weight: Font.Bold
                    leftPadding: 4
                    //: Statistics table section header, a list of statistics that are a result of one ROI's statistics being subtracted from another's
                    text: qsTr("Delta Measurements")
                    font.pixelSize: deltaNamesListView.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    delegate: MouseArea {
        id: mouseAreaDelegate
        objectName: "deltaNamesRow"

        required property StatsDeltaModel modelData
        readonly property bool unitsAgree: modelData ? modelData.hasDocUnitsAgreement : false
        readonly property int nameCellWidth: deltaNamesListView.roiFullSwatchAreaWidth
                                             + (deltaNamesListView.moduleModel ? deltaNamesListView.moduleModel.nameColumnWidth : 0)
                                             + deltaNamesListView.idkWidth

        z: 100
        implicitHeight: deltaNamesListView.lineHeight
        width: childrenRect.width
        propagateComposedEvents: true

        onClicked: {
            if (deltaNamesListView.moduleModel)
                deltaNamesListView.moduleModel.setFrameToActive()
        }

        RowLayout {
            spacing: 0
            height: deltaNamesListView.lineHeight

            Rectangle {
                objectName: "deltaNameCell"
                Layout.preferredWidth: mouseAreaDelegate.nameCellWidth
                Layout.preferredHeight: deltaNamesListView.lineHeight
                color: "#3B3B43"

                Label {
                    id: deltaNameLabel
                    objectName: "deltaNameLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    height: deltaNamesListView.lineHeight
                    width: mouseAreaDelegate.unitsAgree ? mouseAreaDelegate.nameCellWidth
                                                        : mouseAreaDelegate.nameCellWidth - 21
                    leftPadding: 4
                    verticalAlignment: Label.AlignVCenter
                    wrapMode: Label.WordWrap
                    elide: Label.ElideRight
                    textFormat: Text.PlainText
                    text: mouseAreaDelegate.modelData ? mouseAreaDelegate.modelData.name : ""
                    font.pixelSize: deltaNamesListView.pixelSize
                    font.bold: !mouseAreaDelegate.unitsAgree
                    color: mouseAreaDelegate.unitsAgree ? "#FAFAFA" : Qt.lighter(ZyloColors.zyloAccentOrange, 1.1)
                }

                Button {
                    id: unitsDisagreeFakeButton
                    objectName: "unitsDisagreeFakeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 1
                    width: 20
                    height: deltaNamesListView.lineHeight
                    visible: !mouseAreaDelegate.unitsAgree
                    //: Warning tooltip.  Means that the the data used to make these difference calculations have different measurement units.
                    ToolTip.text: qsTr("The sources do not have the same units.")
                    ToolTip.visible: hovered
                    ToolTip.delay: 50

                    contentItem: Item {
                        anchors.fill: parent
                        Text {
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 20
                            text: "\uf12a"
                            color: unitsDisagreeFakeButton.hovered ? ZyloColors.zyloAccentOrange : "black"
                        }
                    }

                    background: Rectangle {
                        anchors.fill: parent
                        color: unitsDisagreeFakeButton.hovered ? "black" : ZyloColors.zyloAccentOrange
                    }
                }
            }

            Button {
                id: removeDeltaButton
                objectName: "removeDeltaButton"
                z: 100
                Layout.preferredWidth: deltaNamesListView.removeRoiWidth
                Layout.preferredHeight: deltaNamesListView.lineHeight
                enabled: !deltaNamesListView.nameExpanderLineIsBeingDragged
                //: Tooltip for button on each line of the table.  Removes the Region Of Interest from the table.
                ToolTip.text: qsTr("Remove from list")
                ToolTip.visible: hovered
                ToolTip.delay: 500

                contentItem: Item {
                    anchors.fill: parent
                    Text {
                        anchors.centerIn: parent
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: (deltaNamesListView.moduleModel ? deltaNamesListView.moduleModel.pixelSize : 0) + 5
                        text: "\uf00d"
                        color: removeDeltaButton.hovered ? "black" : "white"
                    }
                }

                background: Rectangle {
                    anchors.fill: parent
                    color: !removeDeltaButton.enabled ? "#3B3B43"
                         : removeDeltaButton.pressed || (removeDeltaButton.hovered && removeDeltaButton.highlighted) ? "#2F2F37"
                         : removeDeltaButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                         : "#3B3B43"
                }

                // The removal may take the whole section with this row:
                // everything it needs is read first.
                onClicked: {
                    const model = deltaNamesListView.moduleModel
                    const backend = deltaNamesListView.backend
                    const delta = mouseAreaDelegate.modelData
                    if (!model || !delta)
                        return
                    model.removeDeltaFromStats(delta)
                    if (backend)
                        backend.workspaceDirty = true
                }
            }
        }
    }
}
