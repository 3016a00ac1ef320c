import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The table-based analysis modules an image view adds: source information,
// metadata and measurement functions at once; statistics after the ROI
// chooser, which this popup opens beside its statistics button (a second
// click closes it).
Popup {
    id: tabularActionsPopup

    required property Backend backend
    required property DocumentModel documentModel
    required property var genericPlotRoisPopup
    property int descriptionColumnWidthInButton: 210

    function clearHighlighting() {
        openStatsButton.highlighted = false
    }
    function addModule(kind) {
        backend.beginNewModuleInsertOnAllTabs(kind, documentModel, qsTr("None"), null, null, true)
        close()
    }
    function openStatsChooser() {
        const chooser = genericPlotRoisPopup
        if (chooser.visible) {
            chooser.close()
            return
        }
        openStatsButton.highlighted = true
        chooser.destinationModuleKind = ModuleKind.STATS
        chooser.showAllRoisOption = true
        chooser.parentPopup = tabularActionsPopup
        const window = ApplicationWindow.window ? ApplicationWindow.window
                       : (parent && parent.Window ? parent.Window.window : null)
        if (window)
            App.placeRightOrLeftOfControl(chooser, openStatsButton, window, { x: 4, aboveY: 5, belowY: 5 })
        chooser.open()
    }

    width: 300
    topPadding: 2
    bottomPadding: 5
    leftPadding: 5
    rightPadding: 5
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    onAboutToHide: clearHighlighting()
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component TableButton: FaIconWithTextButton {
        designedWidth: tabularActionsPopup.descriptionColumnWidthInButton
        Layout.preferredWidth: designedWidth
        Layout.preferredHeight: 40
        faIconText: "\uf0ce"
        faIconTextPixelSize: 26
    }

    ColumnLayout {
        anchors.fill: parent

        Label {
            objectName: "tabularActionsPopupTitle"
            Layout.preferredHeight: 26
            Layout.fillWidth: true
            text: qsTr("Add Table-Based Analysis")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            fontSizeMode: Text.Fit
            verticalAlignment: Text.AlignVCenter
            background: Item {
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    border.width: 0
                    color: ZyloColors.cameraBarBackgroundColor
                }
            }
        }
        TableButton {
            objectName: "openSourceInfoButton"
            translatableText: qsTr("Source Info Module")
            onClicked: tabularActionsPopup.addModule(ModuleKind.SOURCE_INFO)
        }
        TableButton {
            objectName: "openMetadataButton"
            translatableText: qsTr("Metadata Module")
            onClicked: tabularActionsPopup.addModule(ModuleKind.METADATA)
        }
        TableButton {
            id: openStatsButton
            objectName: "openStatsButton"
            translatableText: qsTr("Statistics Module")
            onClicked: tabularActionsPopup.openStatsChooser()
        }
        TableButton {
            objectName: "openMeasurementFunctionsButton"
            translatableText: qsTr("Measurement Functions Module")
            onClicked: tabularActionsPopup.addModule(ModuleKind.MEASUREMENT_FUNCTIONS)
        }
    }
}
