import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The names side of the statistics table's delta section, in its least
// form: the header strip and one band per delta, as high as the values
// side's, so that the sections after it stay level. Its names, markers and
// remove buttons come with the delta measurements.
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

    header: Rectangle {
        implicitWidth: deltaNamesListView.safeGetListWidth()
        implicitHeight: deltaNamesListView.headerHeight
        color: "black"
    }

    delegate: Rectangle {
        required property StatsDeltaModel modelData

        width: deltaNamesListView.safeGetListWidth()
        height: deltaNamesListView.lineHeight
        color: "#3B3B43"
    }
}
