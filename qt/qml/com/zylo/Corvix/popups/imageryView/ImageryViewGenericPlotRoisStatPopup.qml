import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The statistic of a new plot, for the ROI the ROI chooser handed over (no
// ROI: all ROIs, as the options say). Least form until the popup with its
// full list exists: the statistics as plain buttons; a pick writes its
// options, starts the module's placement and closes the chain of popups.
Popup {
    id: genericPlotRoisStatPopup

    required property Backend backend
    required property ImageryViewModuleModel ivmModel

    property DocumentModel documentModel: ivmModel ? ivmModel.documentModel : null
    property int destinationModuleKind: ModuleKind.TEMPORAL_PLOT
    property var roiModel: null
    readonly property bool thickProfile: destinationModuleKind === ModuleKind.LINE_PROFILE_PLOT
                                         && !!roiModel && roiModel.isFilled

    signal closeActionsPlotRoisPopups()

    function statistics() {
        const list = [{ name: qsTr("Minimum"), value: 0 }, { name: qsTr("Maximum"), value: 1 },
                      { name: qsTr("Mean"), value: 2 }, { name: qsTr("Sum"), value: 3 }]
        if (thickProfile)
            list.push({ name: qsTr("Standard Deviation"), value: 4 })
        return list
    }
    function choose(statistic) {
        const options = backend.newModuleOptions
        if (destinationModuleKind === ModuleKind.TEMPORAL_PLOT) {
            options.hasStatistic = true
            options.statistic = statistic
            options.hasSliderDisplayUnit = true
            options.sliderDisplayUnit = ivmModel ? ivmModel.sliderDisplayUnit : 0
        } else if (thickProfile) {
            options.hasThickProfileType = true
            options.thickProfileType = 1
            options.hasThickProfileStatistic = true
            options.thickProfileStatistic = statistic
        }
        backend.beginNewModuleInsertOnAllTabs(destinationModuleKind, documentModel, qsTr("None"), roiModel, null, false)
        closeActionsPlotRoisPopups()
    }

    width: thickProfile ? 383 : 233
    height: destinationModuleKind === ModuleKind.TEMPORAL_PLOT ? 216 : (thickProfile ? 290 : 260)
    padding: 5
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    onAboutToHide: roiModel = null
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        Label {
            objectName: "statPopupTitle"
            Layout.fillWidth: true
            text: genericPlotRoisStatPopup.roiModel ? genericPlotRoisStatPopup.roiModel.name : qsTr("All ROIs")
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: "white"
            font.pixelSize: 14
        }
        Repeater {
            model: genericPlotRoisStatPopup.statistics()
            delegate: Button {
                required property var modelData
                objectName: "statButton" + modelData.value
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                text: modelData.name
                onClicked: genericPlotRoisStatPopup.choose(modelData.value)
            }
        }
    }
}
